#include "Schema_def.h"

// Excavation records: excavations, trenches, areas, features and everything
// hanging off a feature, the diary, the photo log, staff, the audit and
// deletion logs, and the users with their rights (master-data file).
//
// Column order is part of the format: the audit log and the deletion log take
// a row's first column as its id and its second as its label, and the exchange
// import reads the key columns of the link tables by position. Link tables
// that the exchange import fills row by row may hold the same pair twice, so
// they get a plain index and no key.

namespace Schema::def {

namespace {

using namespace types;

const DbFile Main = DbFile::Main;
const DbFile Stamm = DbFile::Stamm;

} // namespace

void addExcavationTables(QList<Table> &out)
{
    out << table("tbMassnahmeTyp", Main, {
        col("IDNr", L, 0, false),
        col("Typ", T, 255),
    }, {"IDNr"});

    out << table("tbMitarbeiter", Main, {
        col("MitarbeiterID", C, 0, false),
        col("MAVorname", T, 255),
        col("MANachname", T, 255),
        col("MAStrasse", T, 255),
        col("MAPlz", T, 255),
        col("MAOrt", T, 255),
        col("MAMobil", T, 255),
        col("MATelefon", T, 255),
        col("MAEmail", T, 255),
        col("MAStatus", L, 0, true, "0"),
        guid(),
        lastChange(),
    }, {"MitarbeiterID"});

    // The museum and registry variants give FndStID other meanings (-1, a
    // registry id), so it carries no foreign key.
    out << table("tbAusgrab", Main, {
        col("AsgID", C, 0, false),
        col("AsgTxt", T, 255),
        col("AsgAusgraeber", T, 255),
        col("AsgOrt", T, 255),
        col("AsgRegBez", T, 255),
        col("AsgStadt", T, 255),
        col("AsgStr", T, 255),
        col("AsgKreis", T, 255),
        col("AsgBis", Dt),
        col("AsgVon", Dt),
        col("AsgJahrVon", L),
        col("AsgJahrBis", L),
        col("AsgKNr", T, 255),
        col("AsgMKZ", T, 50),
        col("AsgFoNr", T, 255),
        col("AsgGrabungsart", L, 0, true, "0"),
        col("AsgDatierung", L, 0, true, "0"),
        col("AsgArt", L, 0, true, "0"),
        col("AsgZeit", B),
        col("FndStID", L),
        col("AsgAenId", L),
        col("AsgBearbeiterIn", L),
        guid(),
        lastChange(),
        col("HochLokal1", D),
        col("RechtsLokal1", D),
        col("HochLokal2", D),
        col("RechtsLokal2", D),
        col("HochGauss1", D),
        col("RechtsGauss1", D),
        col("HochGauss2", D),
        col("RechtsGauss2", D),
        col("Trans1", D),
        col("Trans2", D),
        col("LokaleHoehe", D, 0, true, "0"),
        col("EPSG", L, 0, false, "0"),
        col("AsgBemerkung", M),
        col("FuPuID", T, 255),
    }, {"AsgID"}, {
        idx("tbAusgrab_FndStID", {"FndStID"}),
    });

    out << table("tbAusgrabZusatz", Main, {
        col("AsgZusatzID", C, 0, false),
        col("AsgZusatzTxt", T, 255),
        col("AsgID", L),
        guid(),
        lastChange(),
    }, {"AsgZusatzID"}, {
        idx("tbAusgrabZusatz_AsgID", {"AsgID"}),
    });

    out << table("tbMitarbeiterZuordnung", Main, {
        col("MAID", L, 0, false),
        col("AsgID", L, 0, false),
        guid(),
        lastChange(),
    }, {}, {
        idx("tbMitarbeiterZuordnung_MAID_AsgID", {"MAID", "AsgID"}),
        idx("tbMitarbeiterZuordnung_AsgID", {"AsgID"}),
    });

    // An open end of a period is the far date 01.01.5000.
    out << table("tbMitarbeiterZuordnungN", Main, {
        col("MAID", L, 0, false),
        col("AsgID", L, 0, false),
        col("StartDate", Dt, 0, false, "#01/01/5000#"),
        col("EndDate", Dt, 0, false, "#01/01/5000#"),
        col("mGUID", G, 0, false),
        col("lastChange", Dt, 0, false, "Now()"),
    }, {"MAID", "AsgID", "StartDate", "EndDate"}, {
        idx("tbMitarbeiterZuordnungN_AsgID", {"AsgID"}),
    });

    out << table("tbSchnitt", Main, {
        col("SchnittID", C, 0, false),
        col("SchnittNr", T, 255),
        col("SchnittAsgNr", L),
        col("SchnittBemerkung", M),
        col("SchnittAnlage", Dt),
        col("SchnittKoord1X", D),
        col("SchnittKoord2X", D),
        col("SchnittKoord3X", D),
        col("SchnittKoord4X", D),
        col("SchnittKoord1Y", D),
        col("SchnittKoord2Y", D),
        col("SchnittKoord3Y", D),
        col("SchnittKoord4Y", D),
        col("Sort1", L, 0, true, "0"),
        col("Sort2", T, 255),
        col("Sort3", L, 0, true, "0"),
        guid(),
        lastChange(),
    }, {"SchnittID"}, {
        idx("tbSchnitt_SchnittAsgNr", {"SchnittAsgNr"}),
    });

    // FlaecheArt: 1 area (planum), 2 profile.
    out << table("tbFlaeche", Main, {
        col("FlaecheID", C, 0, false),
        col("FlaecheNr", T, 255),
        col("FlaecheBemerkung", M),
        col("FlaecheAnlage", Dt),
        col("FlaecheKoord1X", D),
        col("FlaecheKoord1Y", D),
        col("FlaecheKoord2X", D),
        col("FlaecheKoord2Y", D),
        col("FlaecheKoord3X", D),
        col("FlaecheKoord3Y", D),
        col("FlaecheKoord4X", D),
        col("FlaecheKoord4Y", D),
        col("FlaecheNiveau", D),
        col("FlaecheSchnittNr", L),
        col("FlaecheArt", L),
        col("Sort1", L, 0, true, "0"),
        col("Sort2", T, 255),
        col("Sort3", L, 0, true, "0"),
        guid(),
        lastChange(),
    }, {"FlaecheID"}, {
        idx("tbFlaeche_FlaecheSchnittNr", {"FlaecheSchnittNr"}),
    });

    // The batch creation writes only a few columns; the rest rely on these
    // defaults. No foreign key: the start-up drops any it finds here.
    out << table("tbBefund", Main, {
        col("BfnID", C, 0, false),
        col("BfnNr", T, 255),
        col("BfnAsgNr", L),
        col("BfnMemo", M),
        col("BfnLage", T, 255),
        col("BfnKurzansprache", L, 0, true, "0"),
        col("BfnDatierung", L, 0, true, "0"),
        col("BfnJahrVon", L),
        col("BfnJahrBis", L),
        col("BfnErstellDatum", Dt),
        col("BfnBearbeiterIn", L),
        col("BfnAenID", L),
        col("Sort1", L, 0, true, "0"),
        col("Sort2", T, 255),
        col("Sort3", L, 0, true, "0"),
        guid(),
        lastChange(),
    }, {"BfnID"}, {
        idx("tbBefund_BfnAsgNr", {"BfnAsgNr"}),
        // A feature looked up by its number in its excavation.
        idx("tbBefund_BfnAsgNr_BfnNr", {"BfnAsgNr", "BfnNr"}),
        // The global search's criteria over all excavations.
        idx("tbBefund_BfnKurzansprache", {"BfnKurzansprache"}),
        idx("tbBefund_BfnDatierung", {"BfnDatierung"}),
        idx("tbBefund_Sort1", {"Sort1"}),
        idx("tbBefund_Sort3", {"Sort3"}),
        idx("tbBefund_LastChange", {"LastChange"}),
    });

    out << table("tbSchnittZuordnung", Main, {
        col("BfnID", L, 0, false),
        col("SchnittID", L, 0, false),
        guid(),
        lastChange(),
    }, {}, {
        // One link per feature and trench, even when two users add it at once.
        idx("tbSchnittZuordnung_BfnID_SchnittID", {"BfnID", "SchnittID"}, true),
        idx("tbSchnittZuordnung_SchnittID", {"SchnittID"}),
    });

    out << table("tbFlaechenZuordnung", Main, {
        col("BfnID", L, 0, false),
        col("FlaecheID", L, 0, false),
        guid(),
        lastChange(),
    }, {}, {
        idx("tbFlaechenZuordnung_BfnID_FlaecheID", {"BfnID", "FlaecheID"}, true),
        idx("tbFlaechenZuordnung_FlaecheID", {"FlaecheID"}),
    });

    // BefAngabe 961 is the coordinate point; GlobalLokal 1 local, 2 global.
    out << table("tbBefAngabe", Main, {
        col("BfnAngabeID", C, 0, false),
        col("BfnID", L),
        col("BefAngabe", L, 0, true, "0"),
        col("Wert", D),
        col("Hoehe", D),
        col("XKoord", D),
        col("YKoord", D),
        col("GlobalLokal", I16),
        col("Reihenfolge", L),
        guid(),
        lastChange(),
    }, {"BfnAngabeID"}, {
        idx("tbBefAngabe_BfnID", {"BfnID"}),
    });

    out << table("tbQuadrant", Main, {
        col("BfnQuadrantID", C, 0, false),
        col("BfnQuadrantBezeichnung", T, 255),
        col("BfnQuadrantBfnID", L),
        col("BfnQuadrantBeschreibung", M),
        guid(),
        lastChange(),
    }, {"BfnQuadrantID"}, {
        idx("tbQuadrant_BfnQuadrantBfnID", {"BfnQuadrantBfnID"}),
    });

    // BfnFlaecheArt: 1 area, otherwise profile.
    out << table("tbBfnFlaeche", Main, {
        col("BfnFlaecheID", C, 0, false),
        col("BfnFlaecheBezeichnung", T, 255),
        col("BfnFlaecheBfnID", L),
        col("BfnFlaecheQuadID", L),
        col("BfnFlaecheArt", I16),
        col("BfnFlaecheBeschreibung", M),
        guid(),
        lastChange(),
    }, {"BfnFlaecheID"}, {
        idx("tbBfnFlaeche_BfnFlaecheQuadID", {"BfnFlaecheQuadID"}),
        idx("tbBfnFlaeche_BfnFlaecheBfnID", {"BfnFlaecheBfnID"}),
    });

    out << table("tbBauphase", Main, {
        col("BauPhaseID", C, 0, false),
        col("Bezeichnung", T, 255),
        col("BauPhaseAsg", L),
        col("BauPhaseDatierung", L, 0, true, "0"),
        col("BauphaseMemo", M),
        col("Sort1", L, 0, true, "0"),
        col("Sort2", T, 255),
        col("Sort3", L, 0, true, "0"),
        guid(),
        lastChange(),
    }, {"BauPhaseID"}, {
        idx("tbBauphase_BauPhaseAsg", {"BauPhaseAsg"}),
    });

    out << table("tbBfnBauBezug", Main, {
        col("BfnID", L, 0, false),
        col("BauPhaseID", L, 0, false),
        guid(),
        lastChange(),
    }, {}, {
        idx("tbBfnBauBezug_BfnID_BauPhaseID", {"BfnID", "BauPhaseID"}),
        idx("tbBfnBauBezug_BauPhaseID", {"BauPhaseID"}),
    });

    out << table("tbBfnKomplex", Main, {
        col("BfnKomplexID", C, 0, false),
        col("BfnKomplexNr", T, 255),
        col("BfnKomplexAsg", L),
        col("BfnKomplexMemo", M),
        col("BfnKomplexLage", M),
        col("Sort1", L, 0, true, "0"),
        col("Sort2", T, 255),
        col("Sort3", L, 0, true, "0"),
        guid(),
        lastChange(),
    }, {"BfnKomplexID"}, {
        idx("tbBfnKomplex_BfnKomplexAsg", {"BfnKomplexAsg"}),
    });

    out << table("tbBfnKomplexzuordnung", Main, {
        col("BfnID", L, 0, false),
        col("BfnKomplexID", L, 0, false),
        guid(),
        lastChange(),
    }, {}, {
        idx("tbBfnKomplexzuordnung_BfnID_BfnKomplexID", {"BfnID", "BfnKomplexID"}),
        idx("tbBfnKomplexzuordnung_BfnKomplexID", {"BfnKomplexID"}),
    });

    out << table("tbSchnittKomplexZO", Main, {
        col("SchnittID", L, 0, false),
        col("KomplexID", L, 0, false),
        col("mGUID", G, 0, false),
        col("lastChange", Dt, 0, false, "Now()"),
    }, {"SchnittID", "KomplexID"}, {
        idx("tbSchnittKomplexZO_KomplexID", {"KomplexID"}),
    });

    // One directed relation per row; the relation kind is a lookup id.
    out << table("tbStrat", Main, {
        col("StratID", C, 0, false),
        col("StratBfnID", L),
        col("StratBezugBfnID", L),
        col("StratAuswahlID", L),
        guid(),
        lastChange(),
    }, {"StratID"}, {
        idx("tbStrat_StratBfnID", {"StratBfnID", "StratBezugBfnID", "StratAuswahlID"}),
        idx("tbStrat_StratBezugBfnID", {"StratBezugBfnID"}),
    });

    // The derived lists are comma-separated feature ids of any length.
    out << table("tbStratum", Main, {
        col("StratumID", C, 0, false),
        col("BfnID", L),
        col("StratumName", T, 255),
        col("StratumVor", M),
        col("StratumGleichzeitig", M),
        col("StratumGleich", M),
        col("StratumNach", M),
    }, {"StratumID"}, {
        idx("tbStratum_BfnID", {"BfnID"}),
    });

    // Deletion log replayed by the server synchronisation. mGUID here is a
    // copy of the deleted row's identity (possibly empty), not this row's own,
    // so it is plain text without a generated value.
    out << table("tbStratDelProt", Main, {
        col("ProtTable", T, 255),
        col("BFN1ID", L),
        col("BFN1NAME", T, 255),
        col("BEZUGID", L),
        col("BEZUGNAME", T, 255),
        col("BFN2ID", L),
        col("BFN2NAME", T, 255),
        col("mGUID", T, 255),
        lastChange(),
    }, {}, {
        idx("tbStratDelProt_LastChange", {"LastChange"}),
    });

    // Body heights are kept as entered ("172.5"), so they stay text.
    out << table("tbBestattungen", Main, {
        col("BestattungID", C, 0, false),
        col("BfnID", L),
        col("BestattName", T, 255),
        col("Erhaltung", M),
        col("GeschlechtBestimmung", L),
        col("AlterFN", L),
        col("AlterInMonatenVon", I16),
        col("AlterInMonatenBis", I16),
        col("KHoeheVon", T, 50),
        col("KHoeheBis", T, 50),
        col("SchaedelFT", M),
        col("ZahnKieferbefund", M),
        col("Skelett", M),
        col("Bemerkungen", M),
        guid(),
        lastChange(),
    }, {"BestattungID"}, {
        idx("tbBestattungen_BfnID", {"BfnID"}),
    });

    // Drawing index; the exchange import matches rows by content, not by
    // mGUID, and appends a missing one with its GUID as sent. The text-label
    // import leaves the heights empty, so they stay nullable. No LastChange:
    // drawing rows are never merged by time.
    out << table("tbCad", Main, {
        col("tbCADID", C, 0, false),
        col("tbCADBfnID", L),
        col("tbCADPfad", T, 255),
        col("tbCADName", T, 255),
        col("tbCADXMin", D),
        col("tbCADYMin", D),
        col("tbCADXMax", D),
        col("tbCADYMax", D),
        col("tbCADZMax", D, 0, true, "0"),
        col("tbCADZMin", D, 0, true, "0"),
        guid(),
    }, {"tbCADID"}, {
        idx("tbCad_tbCADBfnID", {"tbCADBfnID"}),
    });

    // Times of day are date values on day zero.
    out << table("tbTagebuch", Main, {
        col("TagebuchID", C, 0, false),
        col("TagebuchDatum", Dt),
        col("TagebuchAsg", L),
        col("TagebuchBeginn", Dt),
        col("TagebuchEnde", Dt),
        col("TagebuchFPauseAnfang", Dt),
        col("TagebuchFPauseEnde", Dt),
        col("TagebuchMPauseAnfang", Dt),
        col("TagebuchMPauseEnde", Dt),
        col("TagebuchArbeiten", M),
        col("TagebuchBemerkungen", M),
        col("TagebuchBesucher", M),
        col("TagebuchWetter", T, 255),
        col("TagebuchDatAenderung", Dt),
        col("TagebuchMitarbeiter", M),
        guid(),
        lastChange(),
    }, {"TagebuchID"}, {
        idx("tbTagebuch_TagebuchAsg", {"TagebuchAsg"}),
    });

    // Urlaub "U" / Krank "K" or empty.
    out << table("tbTagebuchMAZuordnung", Main, {
        col("TagebuchID", L, 0, false),
        col("MAID", L, 0, false),
        col("Urlaub", T, 255),
        col("Krank", T, 255),
        guid(),
        lastChange(),
    }, {}, {
        idx("tbTagebuchMAZuordnung_TagebuchID_MAID", {"TagebuchID", "MAID"}),
        idx("tbTagebuchMAZuordnung_MAID", {"MAID"}),
    });

    // A photo entry starts unlinked (0) so that the picture link can be set.
    out << table("tbFotobuch", Main, {
        col("FotobuchID", C, 0, false),
        col("FotobuchName", T, 255),
        col("FotobuchAsg", L),
        col("FotobuchArt", T, 255),
        col("FotobuchDatum", Dt),
        col("FotobuchBeschreibung", M),
        col("FotobuchBemerkung", M),
        col("FotobuchQuellID", L, 0, true, "0"),
        col("Sort1", L, 0, true, "0"),
        col("Sort2", T, 255),
        col("Sort3", L, 0, true, "0"),
        guid(),
        lastChange(),
    }, {"FotobuchID"}, {
        idx("tbFotobuch_FotobuchAsg_FotobuchName", {"FotobuchAsg", "FotobuchName"}),
    });

    out << table("tbBesprechung", Main, {
        col("BespID", C, 0, false),
        col("BespNr", L),
        col("AsgNr", L),
        col("QuelleID", L),
        col("BespDatum", Dt),
        col("Bearbeiter", L),
        col("Lage", M),
        col("Befunde", M),
        col("Interpretation", M),
        guid(),
        lastChange(),
    }, {"BespID"}, {
        idx("tbBesprechung_QuelleID", {"QuelleID"}),
        idx("tbBesprechung_AsgNr", {"AsgNr"}),
    });

    // Audit log. A user without a user row is logged with an empty name.
    out << table("tbProtokoll", Main, {
        col("ProtID", C, 0, false),
        col("ProtTable", T, 255, false),
        col("ID", L, 0, false),
        col("Bezeichnung", T, 255, false),
        col("UserID", L, 0, false),
        col("UserName", T, 255, false, "''"),
        col("Vorgang", T, 255, false),
        col("mGUID", G, 0, false),
        col("lastChange", Dt, 0, false, "Now()"),
    }, {"ProtID"});

    out << table("tbSoftVer", Main, {
        col("SoftVer_ID", C, 0, false),
        col("SoftVer_V", T, 255),
        col("SoftVer_Date", Dt, 0, false, "Now()"),
    }, {"SoftVer_ID"});

    // User 1 is the administrator; the row with UserID -1 and UserRights -1
    // holds the master password.
    out << table("tbUser", Stamm, {
        col("UserID", C, 0, false),
        col("UserName", T, 255),
        col("UserPwd", T, 255),
        col("UserRights", L, 0, true, "0"),
        lastChange(),
        guid(),
        col("PWHash", T, 255),
    }, {"UserID"});

    // Right rows (RightValue 0/1, UserRight = right number) and release rows
    // (RightValue -10, UserRight = AsgID) share the UserRight numbers, so the
    // value is part of the key: releasing excavation n must not refuse or
    // replace the row of right n.
    out << table("tbUserRights", Stamm, {
        col("UserID", L, 0, false),
        col("UserRight", L, 0, false),
        col("RightValue", L, 0, false),
        col("mGUID", G, 0, false),
        col("lastChange", Dt, 0, false, "Now()"),
    }, {"UserID", "UserRight", "RightValue"});
}

} // namespace Schema::def
