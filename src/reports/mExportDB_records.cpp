// The flat exports of the records (excavations, features, single finds,
// find numbers) into text, HTML, XML, workbook sheets and a file database.
#include "reports/mExportDB_records.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core/modShellKill.h"
#include "core/db/Connection.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlDialect.h"
#include "core/db/mExportDB_export.h"
#include "exchange/mDBHelper_exportdb.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace mExportDB {

namespace {

const QString kModule = QStringLiteral("mExportDB");

// Marks a caption as a quoted column name, so that it may hold blanks, slashes or umlauts:
// "Schnitt" becomes "#[Schnitt]#". A caption that itself contains "]#" would close the mark too
// early; unquotableTerm screens the domain terms for that.
QString m(const QString &caption)
{
    return QStringLiteral("#[") + caption + QStringLiteral("]#");
}

// The scope filter: " WHERE tbAusgrab.AsgID = n " or, after a WHERE of the
// query's own, the same with AND; nothing for all excavations.
QString scope(bool all, qint32 asgId, bool afterWhere)
{
    // The flag alone decides about "all": an id of 0 with the flag off filters for excavation 0.
    if (all)
        return QString();
    // The condition names tbAusgrab, so a query that uses this filter must join that table under
    // its own name. The blanks at both ends let it stand directly between a join and an ORDER BY:
    // scope(false, 7, true) gives " AND tbAusgrab.AsgID = 7 ".
    return (afterWhere ? QStringLiteral(" AND") : QStringLiteral(" WHERE")) +
           QStringLiteral(" tbAusgrab.AsgID = ") + QString::number(asgId) + QLatin1Char(' ');
}

// The stored sort keys of each record kind, placed ahead of its number in the ORDER BY lists. The
// fragments carry no comma at either end, so the caller adds it. They name the plain table; a
// table joined under an alias needs its keys spelled out, as in the stratigraphy query.
const QString kSortBfn = QStringLiteral("tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3");
const QString kSortSchnitt = QStringLiteral("tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3");
const QString kSortFlaeche = QStringLiteral("tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3");
const QString kSortGrp = QStringLiteral("tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3");
const QString kSortEFund = QStringLiteral("tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3");

// The column captions that depend on the domain terms, already marked as quoted names. They are
// read when an object is created, so each export uses the terms valid at that moment. Every term
// used here must also be in the list of unquotableTerm.
struct Terms
{
    QString asg = m(Module1::ncAusgrabungsbezeichnung());
    QString schnitt = m(Module1::ncSchnitt());
    QString flaeche = m(Module1::ncFlaeche() + QStringLiteral("/Profil"));
    QString bfnNotiz = m(Module1::ncBefundnotiz());
    QString lage = m(Module1::ncFundlage());
    QString fndNotiz = m(Module1::ncFundnotiz());
};

// Fills the struct by position, so the order here must follow its fields. The literals are read as
// UTF-8 because some names contain "ß", which a Latin-1 reading would split into two characters.
RecordExportOutput out(const char *base, const char *sheet, const char *make, const char *server,
                       const QString &sql)
{
    return {QString::fromUtf8(base), QString::fromUtf8(sheet), QString::fromUtf8(make),
            QString::fromUtf8(server), sql};
}

// A single output with one row per excavation. tbAuswahl is joined twice, as Art for the object
// kind and as Dat for the dating, since both ids point into the same table. The nested
// parentheses, one pair for every join but the last, are what the file database's SQL asks for;
// the other queries follow the same pattern.
QList<RecordExportOutput> excavations(bool all, qint32 id)
{
    // Excavations without a kind, object kind or dating (0 for none) stay in.
    const QString sql =
        QStringLiteral(
            "SELECT tbAusgrab.AsgTxt AS Massnahme, tbMassnahmeTyp.Typ AS Grabungsart, "
            "tbAusgrab.AsgMKZ AS Kennzeichen, tbAusgrab.AsgFoNr AS LfdNr, Art.AuswahlKategorie AS "
            "Objektart, tbAusgrab.AsgVon AS Beginn, tbAusgrab.AsgBis AS Ende, tbAusgrab.AsgOrt AS "
            "Addr1, tbAusgrab.AsgStadt AS Addr2, tbAusgrab.AsgKreis AS Addr3, tbAusgrab.AsgRegBez "
            "AS Addr4, tbAusgrab.AsgStr AS Addr5, tbAusgrab.AsgAusgraeber AS Leitung, "
            "Dat.AuswahlKategorie AS Datierung, tbAusgrab.AsgJahrVon AS Jahr_Von, "
            "tbAusgrab.AsgJahrBis AS Jahr_Bis, tbAusgrab.AsgBemerkung AS Beschreibung FROM "
            "((tbAusgrab LEFT JOIN tbMassnahmeTyp ON tbAusgrab.AsgArt = tbMassnahmeTyp.IDNr) LEFT "
            "JOIN tbAuswahl AS Art ON tbAusgrab.AsgGrabungsart = Art.AuswahlID) LEFT JOIN "
            "tbAuswahl AS Dat ON tbAusgrab.AsgDatierung = Dat.AuswahlID") +
        scope(all, id, false) + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt");
    return {out("Export_Ausgrabungen", "Ausgrabungen", "tbAusgrabungen", "tbAusgrabungen", sql)};
}

// Nine outputs: the features and the trenches, the areas and profiles, and one table for each kind
// of link. Because links have tables of their own, a feature in three trenches is one row in
// "Befunde" and three rows in "Befunde_Schnitte".
QList<RecordExportOutput> features(bool all, qint32 id)
{
    const Terms t;
    // The filter for the queries without a condition of their own. The first query already has a
    // WHERE and asks for the AND form instead.
    const QString f = scope(all, id, false);
    QList<RecordExportOutput> list;
    // Record 0 is left out. The left joins keep a feature whose short designation, dating or
    // excavation names no record. Without an excavation it appears only in the export of all,
    // since the filter compares tbAusgrab.AsgID, which is Null in that row.
    list << out("Export_Befunde", "Befunde", "tbBefunde", "tbBefunde",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(", tbBefund.BfnNr AS Befund, Kurz.AuswahlKategorie AS Ansprache, "
                                   "tbBefund.BfnLage AS ") +
                    t.bfnNotiz +
                    QStringLiteral(", tbBefund.BfnMemo AS Beschreibung, Dat.AuswahlKategorie AS "
                                   "Datierung FROM ((tbBefund LEFT JOIN tbAusgrab ON "
                                   "tbBefund.BfnAsgnr = tbAusgrab.AsgID) LEFT JOIN tbAuswahl AS "
                                   "Kurz ON tbBefund.BfnKurzansprache = Kurz.AuswahlID) LEFT JOIN "
                                   "tbAuswahl AS Dat ON tbBefund.BfnDatierung = Dat.AuswahlID "
                                   "WHERE tbBefund.BfnID <> 0") +
                    scope(all, id, true) + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") + kSortBfn +
                    QStringLiteral(", tbBefund.BfnNr"));
    // The inner join leaves out a trench whose excavation names no record. The four coordinate
    // pairs are always four pairs of columns, with X as "Rechts" and Y as "Hoch".
    list << out("Export_Schnitte", "Schnitte", "tbSchnitte", "tbSchnitte",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(", tbSchnitt.SchnittNr AS ") + t.schnitt +
                    QStringLiteral(
                        ", tbSchnitt.SchnittKoord1X AS Rechts1, tbSchnitt.SchnittKoord1Y AS Hoch1, "
                        "tbSchnitt.SchnittKoord2X AS Rechts2, tbSchnitt.SchnittKoord2Y AS Hoch2, "
                        "tbSchnitt.SchnittKoord3X AS Rechts3, tbSchnitt.SchnittKoord3Y AS Hoch3, "
                        "tbSchnitt.SchnittKoord4X AS Rechts4, tbSchnitt.SchnittKoord4Y AS Hoch4, "
                        "tbSchnitt.SchnittBemerkung AS Bemerkung FROM tbSchnitt INNER JOIN "
                        "tbAusgrab ON tbSchnitt.SchnittAsgNr = tbAusgrab.AsgID") +
                    f + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") + kSortSchnitt +
                    QStringLiteral(", tbSchnitt.SchnittNr"));
    // Shared by two queries. The last join is not enclosed, so a query that joins further tables
    // must put the whole fragment in parentheses, as the one for features with areas does.
    const QString fromSchnittBfn = QStringLiteral(
        "((tbAusgrab INNER JOIN tbSchnitt ON tbAusgrab.AsgID = tbSchnitt.SchnittAsgNr) INNER "
        "JOIN tbSchnittZuordnung ON tbSchnitt.SchnittID = tbSchnittZuordnung.SchnittID) INNER "
        "JOIN tbBefund ON tbSchnittZuordnung.BfnID = tbBefund.BfnID");
    // One row per assignment of a feature to a trench, ordered by trench first. Trenches without
    // features and features without a trench do not appear.
    list << out("Export_Befunde_Schnitte", "Befunde_Schnitte", "tbBefunde_Schnitte",
                "tbBefunde_Schnitte",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(", tbSchnitt.SchnittNr AS ") + t.schnitt +
                    QStringLiteral(", tbBefund.BfnNr AS Befund FROM ") + fromSchnittBfn + f +
                    QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") + kSortSchnitt +
                    QStringLiteral(", tbSchnitt.SchnittNr, ") + kSortBfn);
    // An area has no excavation of its own in this query; it is reached through the trench. An
    // area whose trench names no record is therefore not listed.
    list << out("Export_Flaechen_Profile", "Flaechen_Profile", "tbFlaechen_Profile",
                "tbFlaechen_Profile",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(", tbSchnitt.SchnittNr AS ") + t.schnitt +
                    QStringLiteral(", tbFlaeche.FlaecheNr AS ") + t.flaeche +
                    QStringLiteral(
                        ", tbFlaeche.FlaecheBemerkung AS FlaecheBemerkung, tbFlaeche.FlaecheNiveau "
                        "AS FlaecheNiveau FROM (tbFlaeche INNER JOIN tbSchnitt ON "
                        "tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID) INNER JOIN tbAusgrab "
                        "ON tbSchnitt.SchnittAsgNr = tbAusgrab.AsgID") +
                    f + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") + kSortSchnitt +
                    QStringLiteral(", tbSchnitt.SchnittNr, ") + kSortFlaeche +
                    QStringLiteral(", tbFlaeche.FlaecheNr"));
    // The area must belong to the trench of the row as well as to the feature. With the assignment
    // alone, a feature in trenches 1 and 2 with one area in trench 1 would list that area under
    // trench 2 too. The two parentheses opened after FROM close after the shared fragment and
    // after the join of tbFlaechenZuordnung.
    list << out("Export_Befunde_Flaechen_Profile", "Befunde_Flaechen_Profile",
                "tbBefunde_Flaeche_Profile", "tbBefunde_Flaechen_Profile",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(", tbSchnitt.SchnittNr AS ") + t.schnitt +
                    QStringLiteral(", tbFlaeche.FlaecheNr AS ") + t.flaeche +
                    QStringLiteral(", tbBefund.BfnNr AS BfnNr FROM ((") + fromSchnittBfn +
                    QStringLiteral(") INNER JOIN tbFlaechenZuordnung ON tbBefund.BfnID = "
                                   "tbFlaechenZuordnung.BfnID) INNER JOIN tbFlaeche ON "
                                   "(tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID AND "
                                   "tbFlaechenZuordnung.FlaecheID = tbFlaeche.FlaecheID)") +
                    f + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") + kSortSchnitt +
                    QStringLiteral(", tbSchnitt.SchnittNr, ") + kSortFlaeche +
                    QStringLiteral(", tbFlaeche.FlaecheNr, ") + kSortBfn);
    // Shared by the queries on complexes, phases and specifications. It is open at its end like
    // fromSchnittBfn, and each of the three encloses it before joining on.
    const QString fromAsgBfn =
        QStringLiteral("tbAusgrab INNER JOIN tbBefund ON tbAusgrab.AsgID = tbBefund.BfnAsgnr");
    // One row per pair of complex and feature, with the features of a complex together. A feature
    // that belongs to two complexes appears twice, one without a complex not at all.
    list << out("Export_Befunde_Komplex", "Befunde_BefundKomplexe", "tbBefunde_Komplex",
                "tbBefunde_Komplex",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(", tbBfnKomplex.BfnKomplexNr AS Befundkomplex, tbBefund.BfnNr "
                                   "AS Befund FROM ((") +
                    fromAsgBfn +
                    QStringLiteral(") INNER JOIN tbBfnKomplexzuordnung ON tbBefund.BfnID = "
                                   "tbBfnKomplexzuordnung.BfnID) INNER JOIN tbBfnKomplex ON "
                                   "tbBfnKomplexzuordnung.BfnKomplexID = tbBfnKomplex.BfnKomplexID") +
                    f +
                    QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, tbBfnKomplex.Sort1, "
                                   "tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, "
                                   "tbBfnKomplex.BfnKomplexNr, ") +
                    kSortBfn + QStringLiteral(", tbBefund.BfnNr"));
    // Built like the complexes: one row per link, ordered by phase and then by feature, and only
    // features that have a phase.
    list << out("Export_Befunde_Bauphasen", "Befunde_Bauphasen", "tbBefunde_Bauphasen",
                "tbBefunde_Bauphasen",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(", tbBauphase.Bezeichnung AS Phase, tbBefund.BfnNr AS Befund "
                                   "FROM ((") +
                    fromAsgBfn +
                    QStringLiteral(") INNER JOIN tbBfnBauBezug ON tbBefund.BfnID = "
                                   "tbBfnBauBezug.BfnID) INNER JOIN tbBauphase ON "
                                   "tbBfnBauBezug.BauPhaseID = tbBauphase.BauPhaseID") +
                    f +
                    QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, tbBauphase.Sort1, "
                                   "tbBauphase.Sort2, tbBauphase.Sort3, tbBauphase.Bezeichnung, ") +
                    kSortBfn + QStringLiteral(", tbBefund.BfnNr"));
    // One row per specification of a feature. The join to tbAuswahl is an inner one, so a
    // specification whose category names no record is left out.
    list << out("Export_Befunde_Angaben", "Befunde_Angaben", "tbBefunde_Angaben",
                "tbBefunde_Angaben",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(
                        ", tbBefund.BfnNr AS Befund, tbAuswahl.AuswahlKategorie AS Angabe, "
                        "tbBefAngabe.xKoord AS Rechts, tbBefAngabe.yKoord AS Hoch, "
                        "tbBefAngabe.Hoehe AS Hoehe, tbBefAngabe.Wert AS Wert, "
                        "tbBefAngabe.GlobalLokal AS GlobalLokal FROM ((") +
                    fromAsgBfn +
                    QStringLiteral(") INNER JOIN tbBefAngabe ON tbBefund.BfnID = "
                                   "tbBefAngabe.BfnID) INNER JOIN tbAuswahl ON "
                                   "tbBefAngabe.BefAngabe = tbAuswahl.AuswahlID") +
                    f + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") + kSortBfn +
                    QStringLiteral(", tbBefund.BfnNr, tbAuswahl.AuswahlKategorie"));
    // tbBefund takes part twice: under its own name as the feature described, and as Bezug as the
    // feature it relates to. The excavation column and the filter go by the first one only. A
    // relation is listed in the direction in which it is stored; the reverse appears only if it
    // has a row of its own.
    list << out("Export_Befunde_Stratigraphie", "Befunde_Stratigraphie",
                "tbBefunde_Stratigraphie", "tbBefunde_Stratigraphie",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(
                        ", tbBefund.BfnNr AS Befund, tbAuswahl.AuswahlKategorie AS Bezug, "
                        "Bezug.BfnNr AS Befund2 FROM (((tbStrat INNER JOIN tbAuswahl ON "
                        "tbStrat.StratAuswahlID = tbAuswahl.AuswahlID) INNER JOIN tbBefund ON "
                        "tbStrat.StratBfnID = tbBefund.BfnID) INNER JOIN tbAusgrab ON "
                        "tbBefund.BfnAsgnr = tbAusgrab.AsgID) INNER JOIN tbBefund AS Bezug ON "
                        "tbStrat.StratBezugBfnID = Bezug.BfnID") +
                    f + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") + kSortBfn +
                    QStringLiteral(", tbBefund.BfnNr, tbAuswahl.AuswahlKategorie, Bezug.Sort1, "
                                   "Bezug.Sort2, Bezug.Sort3, Bezug.BfnNr"));
    return list;
}

// Four outputs: single finds, their properties, their measures and the find groups. The archive
// flag changes the first and the last. These two must keep their places, since runRecordExport
// writes the statements of the first and the last output to SQLOut.sql.
QList<RecordExportOutput> finds(bool all, qint32 id, bool archive)
{
    const Terms t;
    QList<RecordExportOutput> list;
    // A find without an archive row of its kind keeps its row, with the
    // archive columns empty.
    const QString archiveJoin = QStringLiteral(
        "LEFT JOIN tbArchiv ON (%1 = tbArchiv.FndID AND tbArchiv.FndArt = %2)) LEFT JOIN "
        "tbAuswahl AS Zeb ON tbArchiv.ZEB2004 = Zeb.AuswahlID) LEFT JOIN tbAuswahl AS Rest ON "
        "tbArchiv.StORestaurierung = Rest.AuswahlID) LEFT JOIN tbAuswahl AS Sonst ON "
        "tbArchiv.StOSonst = Sonst.AuswahlID");
    // The archive columns read without a further join, shared by the single finds and the find
    // groups. The former put them before the three location names, the latter after them, so the
    // column order of the two outputs differs.
    const QString archivePlain = QStringLiteral(
        "tbArchiv.RegalPlatzArchiv AS RegalPlatzArchiv, tbArchiv.KartonNr AS KartonNr, "
        "tbArchiv.StOBemerkungen AS StOBemerkungen, tbArchiv.Leihnehmer AS Leihnehmer, "
        "tbArchiv.Ausstellungen AS Ausstellungen, tbArchiv.SonderAusstellungen AS "
        "SonderAusstellungen");

    QString efund =
        QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
        QStringLiteral(", tbFundGrp.FndNr AS Fundnummer, tbEFund.FndNr AS Einzelfund, "
                       "tbBefund.BfnNr AS Befund, tbSchnitt.SchnittNr AS ") +
        t.schnitt + QStringLiteral(", tbFlaeche.FlaecheNr AS ") + t.flaeche +
        QStringLiteral(
            ", tbEFund.FndKoordRechts AS Rechtswert, tbEFund.FndKoordHoch AS Hochwert, "
            "tbEFund.FndKoordHueNN AS #[Höhe]#, tbEFund.FndMenge AS Menge, tbEFund.FndMemo AS "
            "Beschreibung, tbAuswahlTyp.AuswahlTypText AS Material, Haupt.AuswahlKategorie AS "
            "MaterialHaupt, Unter.AuswahlKategorie AS MaterialUnter, Form.AuswahlKategorie AS "
            "Form, Dat.AuswahlKategorie AS Datierung, tbEFund.FndJahrVon AS #[Jahr von]#, "
            "tbEFund.FndJahrBis AS #[Jahr bis]#");
    // These columns name tables that are joined only with the archive. The flag must therefore
    // rule the column list, the opening parentheses and the join alike; a column without its join
    // would make the statement fail.
    if (archive)
        efund += QStringLiteral(", ") + archivePlain +
                 QStringLiteral(", Zeb.AuswahlKategorie AS Standort, Rest.AuswahlKategorie AS "
                                "#[Standort Restaurierung]#, Sonst.AuswahlKategorie AS #[Standort "
                                "Sonstiger]#");
    // The archive adds four joins and so needs four more opening parentheses at the front. One is
    // closed just before archiveJoin and three within it; the last join closes none. Whoever adds
    // or removes a join here has to change the count.
    efund += QStringLiteral(" FROM ") + (archive ? QStringLiteral("((((") : QString()) +
             QStringLiteral(
                 "(((((((((tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) "
                 "LEFT JOIN tbBefund ON tbFundGrp.FndBfnNr = tbBefund.BfnID) LEFT JOIN tbFlaeche "
                 "ON tbFundGrp.FndFlaeche = tbFlaeche.FlaecheID) LEFT JOIN tbSchnitt ON "
                 "tbFundGrp.FndSchnitt = tbSchnitt.SchnittID) LEFT JOIN tbAuswahl AS Haupt ON "
                 "tbEFund.FndMaterialHaupt = Haupt.AuswahlID) LEFT JOIN tbAuswahl AS Unter ON "
                 "tbEFund.FndMaterialUnter = Unter.AuswahlID) LEFT JOIN tbAuswahl AS Form ON "
                 "tbEFund.FndForm = Form.AuswahlID) LEFT JOIN tbAuswahl AS Dat ON "
                 "tbEFund.FndDatierung = Dat.AuswahlID) LEFT JOIN tbAuswahlTyp ON "
                 "tbEFund.FndMaterial = tbAuswahlTyp.AuswahlTypID) INNER JOIN tbAusgrab ON "
                 "tbFundGrp.FndAsgNr = tbAusgrab.AsgID");
    // The first arg puts in the key column, the second the record kind. Kind 2 stands for single
    // finds and 1 for find groups: both use the same archive table, and without the kind a find
    // and a group with the same id would get each other's rows.
    if (archive)
        efund += QStringLiteral(") ") + archiveJoin.arg(QStringLiteral("tbEFund.FndID")).arg(2);
    // The group's keys and number come before those of the find, so the finds of one group stay
    // together.
    efund += scope(all, id, false) + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") + kSortGrp +
             QStringLiteral(", tbFundGrp.FndNr, ") + kSortEFund +
             QStringLiteral(", tbEFund.FndNr, tbEFund.FndMaterial");
    list << out("Export_EinzelFunde", "Einzelfunde", "tbFunde", "tbEinzelFunde", efund);

    // One row per property of a find; a find without properties is not listed. The three levels
    // are left joins, so a missing level stays Null and the row remains. The top level is the
    // parent of the middle one, so it is empty as well when the middle one names no record. The
    // type number of the middle level sorts ahead of the find group, which groups the rows by type
    // and not by find.
    list << out(
        "Export_EinzelFunde_Eigenschaften", "EinzelFunde_Eigenschaften", "tbFunde_Eigenschaften",
        "tbEinzelFunde_Eigenschaften",
        QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
            QStringLiteral(
                ", tbFundGrp.FndNr AS Fundnummer, tbEFund.FndNr AS Einzelfund, "
                "Eltern.AuswahlKategorie AS EigenschaftH1, Haupt.AuswahlKategorie AS "
                "EigenschaftH2, Detail.AuswahlKategorie AS EigenschaftH3 FROM (((((tbEFund INNER "
                "JOIN tbFundDetails ON tbEFund.FndID = tbFundDetails.FndDetailFndID) LEFT JOIN "
                "tbAuswahl AS Haupt ON tbFundDetails.FndDetailAuswahlHauptID = Haupt.AuswahlID) "
                "LEFT JOIN tbAuswahl AS Detail ON tbFundDetails.FndDetailAuswahlID = "
                "Detail.AuswahlID) LEFT JOIN tbAuswahl AS Eltern ON Haupt.AuswahlNr = "
                "Eltern.AuswahlID) INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) "
                "INNER JOIN tbAusgrab ON tbFundGrp.FndAsgNr = tbAusgrab.AsgID") +
            scope(all, id, false) +
            QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, Haupt.AuswahlTypNr, ") + kSortGrp +
            QStringLiteral(", tbFundGrp.FndNr, ") + kSortEFund);

    // The unit comes from the measure's definition, found by the same id as its name. All joins
    // are inner ones, so a measure without a definition or without a name is left out. The file
    // and the sheet carry the "ß", while the table names are spelled with "ss".
    list << out("Export_EinzelFunde_Maße", "EinzelFunde_Maße", "tbFunde_Masse",
                "tbEinzelFunde_Masse",
                QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
                    QStringLiteral(
                        ", tbFundGrp.FndNr AS Fundnummer, tbEFund.FndNr AS Einzelfund, "
                        "tbAuswahl.AuswahlKategorie AS #[Maß]#, tbFndMasse.FndMasseWert AS Wert, "
                        "tbFndMasseDef.Einheit AS Einheit FROM ((((tbEFund INNER JOIN tbFundGrp "
                        "ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) INNER JOIN tbAusgrab ON "
                        "tbFundGrp.FndAsgNr = tbAusgrab.AsgID) INNER JOIN tbFndMasse ON "
                        "tbEFund.FndID = tbFndMasse.FndMasseFndID) INNER JOIN tbAuswahl ON "
                        "tbFndMasse.MasseBezeichnungID = tbAuswahl.AuswahlID) INNER JOIN "
                        "tbFndMasseDef ON tbFndMasse.MasseBezeichnungID = "
                        "tbFndMasseDef.DefBezeichnung") +
                    scope(all, id, false) + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") +
                    kSortGrp + QStringLiteral(", tbFundGrp.FndNr, ") + kSortEFund +
                    QStringLiteral(", tbEFund.FndNr, tbAuswahl.AuswahlKategorie"));

    // Each quantity category is a join of its own, so a find group without
    // a quantity row of one category keeps its row with that quantity Null.
    QString grp =
        QStringLiteral("SELECT tbAusgrab.AsgTxt AS ") + t.asg +
        QStringLiteral(", tbFundGrp.FndNr AS Fundnummer, tbFundGrp.FndDatum AS FndDatum, "
                       "tbBefund.BfnNr AS Befund, tbSchnitt.SchnittNr AS ") +
        t.schnitt + QStringLiteral(", tbFlaeche.FlaecheNr AS ") + t.flaeche +
        QStringLiteral(
            ", tbFundGrp.FndKoordRechts AS Rechtswert, tbFundGrp.FndKoordHoch AS Hochwert, "
            "tbFundGrp.FndKoordHueNN AS #[HöheNN]#, tbFundGrp.FndKoordX AS RechtswertLokal, "
            "tbFundGrp.FndKoordY AS HochwertLokal, tbFundGrp.FndKoordZ AS #[HöheLokal]#, "
            "DatVon.AuswahlKategorie AS #[Datierung von]#, DatBis.AuswahlKategorie AS "
            "#[Datierung bis]#, tbFundGrp.FndMemo AS Beschreibung, M0.FndzettelKatMenge AS "
            "Keramik, M1.FndzettelKatMenge AS Glas, M2.FndzettelKatMenge AS Metall, "
            "M3.FndzettelKatMenge AS Organisch, M4.FndzettelKatMenge AS Stein, "
            "M5.FndzettelKatMenge AS Sonstiges, tbFundGrp.FndLage AS ") +
        t.lage + QStringLiteral(", tbFundGrp.FndSonstiges AS ") + t.fndNotiz;
    // Depends on the same flag as the joins added below; here the location names come first.
    if (archive)
        grp += QStringLiteral(", Zeb.AuswahlKategorie AS Standort, Rest.AuswahlKategorie AS "
                              "#[Standort Restaurierung]#, Sonst.AuswahlKategorie AS #[Standort "
                              "sonstiges]#, ") +
               archivePlain;
    // Eleven parentheses are open before tbFundGrp. Six are closed by the joins in this text, five
    // by the first five quantity joins of the loop. With the archive four more stand in front,
    // closed as for the single finds.
    grp += QStringLiteral(" FROM ") + (archive ? QStringLiteral("((((") : QString()) +
           QStringLiteral("(((((((((((tbFundGrp LEFT JOIN tbAuswahl AS DatVon ON "
                          "tbFundGrp.FndDatierungVon = DatVon.AuswahlID) LEFT JOIN tbAuswahl AS "
                          "DatBis ON tbFundGrp.FndDatierungBis = DatBis.AuswahlID) LEFT JOIN "
                          "tbBefund ON tbFundGrp.FndBfnNr = tbBefund.BfnID) LEFT JOIN tbFlaeche ON "
                          "tbFundGrp.FndFlaeche = tbFlaeche.FlaecheID) LEFT JOIN tbAusgrab ON "
                          "tbFundGrp.FndAsgNr = tbAusgrab.AsgID) LEFT JOIN tbSchnitt ON "
                          "tbFundGrp.FndSchnitt = tbSchnitt.SchnittID)");
    // The numbers 0 to 5 belong to the aliases M0 to M5 in the column list, from "Keramik" to
    // "Sonstiges", so both places must change together. arg replaces every %1 at once: for 3 the
    // join reads "AS M3 ON (tbFundGrp.FndGrpID = M3.FundGrpID AND M3.FundZettelKatNr = 3))". The
    // category is tested in the ON part because a WHERE would drop the groups without such a row.
    for (int k = 0; k <= 5; ++k)
        grp += QStringLiteral(" LEFT JOIN tbFndZettelMengen AS M%1 ON (tbFundGrp.FndGrpID = "
                              "M%1.FundGrpID AND M%1.FundZettelKatNr = %1))")
                   .arg(k);
    grp.chop(1); // the last join closes no parenthesis
    // The parenthesis just cut off returns here, since with the archive the sixth quantity join is
    // no longer the last.
    if (archive)
        grp += QStringLiteral(") ") + archiveJoin.arg(QStringLiteral("tbFundGrp.FndGrpID")).arg(1);
    grp += scope(all, id, false) + QStringLiteral(" ORDER BY tbAusgrab.AsgTxt, ") + kSortGrp +
           QStringLiteral(", tbFundGrp.FndNr");
    list << out("Export_Fundnummern", "Fundnummern", "tbFundnummern", "tbFundnummern", grp);
    return list;
}

// Deletes and creates Export.mdb of the folder and opens the export
// connection on it, once per export run and only for database output.
// Throws when the file cannot be replaced or opened; false when the
// server's layout could not be made (already reported by its maker).
bool openExportDatabase(const QString &folder, bool database)
{
    // The flag outlives this call. A further export of the same run finds it set and adds its
    // tables to the open file instead of deleting those already made.
    if (exportDBOpen() || !database)
        return true;
    const QString path = QDir(folder).filePath(QStringLiteral("Export.mdb"));
    if (QFileInfo::exists(path))
        modShellKill::shellDeleteFiles(path);
    // Whether the old file is gone is read from the disk. Going on with a file that could not be
    // deleted would leave its old tables among the new ones.
    if (QFileInfo::exists(path))
        throw SedimoError::fileAccess(path, kModule);
    // Kind 0 is the file database, where an empty file is enough because makeExportTable creates
    // the tables. For a server the file is made with its layout.
    if (Module1::dbKind() == 0) {
        Module1::createJetDB(path);
    } else {
        mDBHelper::CreateDatabaseForExp(path);
        if (!QFileInfo::exists(path))
            return false;
    }
    if (!QFileInfo::exists(path))
        throw SedimoError::fileAccess(path, kModule);
    // The export file is opened as a file database even when the program itself works on a server.
    ConnectionParams params;
    params.kind = 0;
    params.mainFile = path;
    auto connection = std::make_shared<Connection>(params);
    // Opened before it is made known: if this throws, neither the connection nor the flag is set,
    // and the next export starts over.
    connection->open();
    setExportConnection(connection);
    setExportDBOpen(true);
    return true;
}

QString folderPath(const QString &folder, const QString &base)
{
    return QDir(folder).filePath(base);
}

// One record export: the export database opened, each table made on the
// file database, the files (and the server's tables) written.
bool runRecordExport(ErrPtnr::Scope &scope, RecordGroup group, const QString &folder, bool all,
                     bool html, bool text, bool database, const QString &delimiter, bool xml,
                     bool spreadsheet)
{
    // Checked before the export database is touched, so a refused export leaves an existing
    // Export.mdb as it was. It also ensures that the list of outputs below is not empty.
    const QString bad = unquotableTerm();
    if (!bad.isEmpty()) {
        DialogService::msgBox(
            QStringLiteral("Die Bezeichnung \"%1\" enthält \"]#\" und kann keine Spaltenüberschrift "
                           "werden. Es wurde nichts exportiert.")
                .arg(bad));
        return false;
    }
    // Two ways to fail meet here: a step that ended in an error, and a layout that could not be
    // made, which leaves the flag false without an error.
    bool opened = false;
    if (!scope.step([&] { opened = openExportDatabase(folder, database); }) || !opened)
        return false;
    const bool fileDb = Module1::dbKind() == 0;
    // The archive columns need both the module and the archive in the database; without either the
    // finds are exported in their plain form.
    const bool archive = group == RecordGroup::Finds && mHelper::modArchiv() && Module1::hasArchiv();
    // The current excavation's id is handed over in any case but counts only when not all are
    // exported.
    const QList<RecordExportOutput> outputs =
        recordExportOutputs(group, all, Navigation::aktAsgID(), archive);
    // On the file database the tables are made here, in a pass of their own before the files. On a
    // server exportDBEX writes them together with the files, so only one of the two ways runs.
    if (database && fileDb) {
        for (const RecordExportOutput &o : outputs) {
            // One bad table does not stop the others.
            scope.step([&] { makeExportTable(o.sql, o.makeTable); });
            // Once the scope has been left, neither the remaining tables nor the files follow.
            if (scope.left())
                return false;
        }
    }
    const bool serverDb = database && !fileDb;
    // With nothing but tables on a file database the work is already done.
    if (html || text || xml || spreadsheet || serverDb) {
        for (const RecordExportOutput &o : outputs)
            exportDBEX(folderPath(folder, o.baseName), o.sql, false, delimiter, text, html, xml,
                       serverDb, spreadsheet, o.sheetName);
    }
    // Keeps the statements of the single finds and the find groups in the data folder. The first
    // write replaces the file of the previous export, the second appends to it.
    if (group == RecordGroup::Finds) {
        scope.step([&] {
            const QString sqlOut = QDir(mHelper::dataFolder()).filePath(QStringLiteral("SQLOut.sql"));
            mStringFunctions::writeTextFile(outputs.first().sql, sqlOut);
            mStringFunctions::writeTextFile(outputs.last().sql, sqlOut, true);
        });
    }
    return !scope.left();
}

} // namespace

// Returns the first domain term that cannot be used as a quoted caption, or "" when all can. The
// term "A]#B" would become "#[A]#B]#", where the mark ends after the A. An empty term does not
// contain "]#", so the result "" has one meaning only. The list must cover every term that Terms
// uses.
QString unquotableTerm()
{
    for (const QString &term :
         {Module1::ncAusgrabungsbezeichnung(), Module1::ncSchnitt(), Module1::ncFlaeche(),
          Module1::ncBefundnotiz(), Module1::ncFundlage(), Module1::ncFundnotiz()}) {
        if (term.contains(QStringLiteral("]#")))
            return term;
    }
    return QString();
}

QList<RecordExportOutput> recordExportOutputs(RecordGroup group, bool allExcavations,
                                              qint32 asgId, bool archive)
{
    // Tested here again for callers that do not come through runRecordExport: an empty list means
    // that the terms allow no statement.
    if (!unquotableTerm().isEmpty())
        return {};
    switch (group) {
    case RecordGroup::Excavations:
        return excavations(allExcavations, asgId);
    case RecordGroup::Features:
        return features(allExcavations, asgId);
    case RecordGroup::Finds:
        return finds(allExcavations, asgId, archive);
    }
    return {};
}

// Reads with the program's own connection and writes the rows into a table on the export
// connection. openExportDatabase must have run before, otherwise there is no target and the call
// throws.
void makeExportTable(const QString &sql, const QString &table)
{
    const std::shared_ptr<Connection> target = exportConnection();
    if (!target)
        throw SedimoError(3704, QStringLiteral("Die Exportdatenbank ist nicht geöffnet."), kModule);
    Recordset rs = Navigation::executeSQL(sql, nullptr, CursorLocation::Client);
    if (!rs.isOpen())
        return; // reported by the SQL layer
    writeRowsAsTable(rs, *target, table);
}

// Passes on the result of the run: False when a term was refused, the export database could not be
// prepared or the scope was left.
bool getAsgExport(const QString &folder, bool allExcavations, bool html, bool text, bool database,
                  const QString &delimiter, bool xml, bool spreadsheet)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Function getAsgExport() As Boolean"));
    return runRecordExport(scope, RecordGroup::Excavations, folder, allExcavations, html, text,
                           database, delimiter, xml, spreadsheet);
}

bool getBfnExport(const QString &folder, bool allExcavations, bool html, bool text, bool database,
                  const QString &delimiter, bool xml, bool spreadsheet)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Function getBfnExport() As Boolean"));
    runRecordExport(scope, RecordGroup::Features, folder, allExcavations, html, text, database,
                    delimiter, xml, spreadsheet);
    // True on every return, unlike getAsgExport, so a caller cannot tell from it whether anything
    // was written. getFndExport answers the same way.
    return true;
}

bool getFndExport(const QString &folder, bool allExcavations, bool html, bool text, bool database,
                  const QString &delimiter, bool xml, bool spreadsheet)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Function getFndExport() As Boolean"));
    runRecordExport(scope, RecordGroup::Finds, folder, allExcavations, html, text, database,
                    delimiter, xml, spreadsheet);
    return true;
}

} // namespace mExportDB
