// The Veldamar sections of the finds: find groups and single finds with
// their dating and form terms, the material terms of single finds, and the
// place of every find in its trench, plan or cut and feature.
#include "mExportDB_veldamar.h"

#include "VeldamarForms.h"
#include "VeldamarSectionWriter.h"

#include "core/FieldValue.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"

namespace {
using FindColumn = VeldamarColumn;
using FindForm = VeldamarColumn::Form;

FindColumn findText(const char *name, const char *field)
{
    return FindColumn::element(u(name), u(field));
}

// The columns both kinds of find write; `bezeichnung`, `bemerkung`, `datum`,
// `von` and `bis` name the query columns of the kind.
QList<FindColumn> findColumns()
{
    QList<FindColumn> all{FindColumn::ownId(u("fund_id"), u("fund_id"))};
    all += FindColumn::commonAttributes();
    all << findText("fundbezeichnung", "bezeichnung") << findText("bemerkung", "bemerkung")
        << FindColumn::constant(u("anzahl"), u("1")) << FindColumn::constant(u("gewicht"), u("0"))
        << FindColumn::element(u("fund_datum"), u("datum"), FindForm::Date)
        << FindColumn::runningNumber(u("fundnummer")) << findText("datierung_xtree_von", "von")
        << findText("datierung_xtree_bis", "bis") << FindColumn::timestamp()
        << FindColumn::leader() << FindColumn::constant(u("historische_daten"), u("kein Wert"));
    return all;
}

bool isProfile(const Recordset &rs)
{
    const FieldValue art = rs.field(u("flaecheart"));
    return !art.isNull() && art.isNumeric() && art.toDouble() == 2;
}

// The three placements of a find group. Id 0 is the placeholder for "none"
// in every one of them: it joins nothing, so such a group names no trench,
// plan or feature (the nil GUID) rather than a record no file holds.
const char *const kPlacement =
    "FROM ((tbFundGrp LEFT JOIN tbFlaeche ON tbFundGrp.FndFlaeche = tbFlaeche.FlaecheID "
    "AND tbFlaeche.FlaecheID <> 0) "
    "LEFT JOIN tbBefund ON tbFundGrp.FndBfnNr = tbBefund.BfnID AND tbBefund.BfnID <> 0) "
    "LEFT JOIN tbSchnitt ON tbFundGrp.FndSchnitt = tbSchnitt.SchnittID "
    "AND tbSchnitt.SchnittID <> 0 ";
const char *const kPlacementColumns =
    "tbSchnitt.mGUID AS flaeche_id, tbFlaeche.mGUID AS flaechenplanum_id, "
    "tbBefund.mGUID AS befund_id, tbFlaeche.FlaecheArt AS flaecheart, "
    "tbFundGrp.Sort1 AS g1, tbFundGrp.Sort2 AS g2, tbFundGrp.Sort3 AS g3, "
    "tbFundGrp.FndGrpID AS gid, ";
} // namespace

namespace mExportDB {

qint32 exportVeldamarFunde(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    VeldamarSection s;
    s.writer = u("exportVeldamarFunde");
    s.section = u("fundobjekte");
    s.row = u("fund");
    // Both datings are inner joins: a group without a row for either is
    // left out.
    s.sql = u("SELECT tbFundGrp.mGUID AS fund_id, '' AS bezeichnung, "
              "tbFundGrp.FndSonstiges AS bemerkung, tbFundGrp.FndDatum AS datum, "
              "datierungVon.xtree_id AS von, datierungBis.xtree_id AS bis, "
              "tbFundGrp.LastChange AS timestampz "
              "FROM tbFundGrp, tbVeldamarKonkordanz AS datierungVon, "
              "tbVeldamarKonkordanz AS datierungBis "
              "WHERE tbFundGrp.FndDatierungVon = datierungVon.id "
              "AND (datierungVon.type = 1 OR datierungVon.type = 0) "
              "AND tbFundGrp.FndDatierungBis = datierungBis.id "
              "AND (datierungBis.type = 1 OR datierungBis.type = 0) AND tbFundGrp.FndAsgNr = ? "
              "ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndGrpID");
    s.binds = {asgId};
    s.columns = findColumns();
    // A single find of a group of the excavation, whether or not its group
    // was written; its one dating gives both terms. The running number goes
    // on from the groups.
    s.more = {{u("SELECT tbEFund.mGUID AS fund_id, xtreeBez.xtree_id AS bezeichnung, "
                 "tbEFund.FndVerbleib AS bemerkung, tbEFund.FundEingang AS datum, "
                 "datierung.xtree_id AS von, datierung.xtree_id AS bis, "
                 "tbEFund.LastChange AS timestampz "
                 "FROM tbEFund, tbFundGrp, tbVeldamarKonkordanz AS datierung, "
                 "tbVeldamarKonkordanz AS xtreeBez "
                 "WHERE tbEFund.FndDatierung = datierung.id "
                 "AND (datierung.type = 1 OR datierung.type = 0) "
                 "AND tbEFund.FndForm = xtreeBez.id AND (xtreeBez.type = 10 OR xtreeBez.type = 0) "
                 "AND tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbFundGrp.FndAsgNr = ? "
                 "ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndGrpID, "
                 "tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndID"),
               {asgId},
               findColumns()}};
    return VeldamarSectionWriter::write(s, parent);
}

qint32 exportVeldamarFundMaterial(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // The most specific term there is: sub material, main material, class.
    const FindColumn material =
        FindColumn::computed(u("material"), FindForm::Text, [](const Recordset &rs) {
            for (const char *level : {"material_3", "material_2", "material_1"}) {
                const QString term = VeldamarForms::text(rs.field(u(level)));
                if (!term.isEmpty())
                    return FieldValue(term);
            }
            return FieldValue(QString());
        });
    VeldamarSection s;
    s.writer = u("exportVeldamarFundMaterial");
    s.section = u("fundmaterial");
    s.row = u("fundmaterial");
    // The class term is the concordance row 1050 + (class - 100) / 10, a
    // division that keeps its fraction, so a class between the tens finds
    // none. All three rows are inner joins; a single find whose three terms
    // are all empty has nothing to say and writes no row.
    s.sql = u("SELECT tbEFund.mGUID AS fund_id, Mat1.xtree_id AS material_1, "
              "Mat2.xtree_id AS material_2, Mat3.xtree_id AS material_3, "
              "tbEFund.LastChange AS timestampz "
              "FROM tbEFund, tbFundGrp, tbVeldamarKonkordanz AS Mat1, "
              "tbVeldamarKonkordanz AS Mat2, tbVeldamarKonkordanz AS Mat3 "
              "WHERE Mat1.id = ((tbEFund.FndMaterial - 100) / 10) + 1050 "
              "AND (Mat1.type = 5 OR Mat1.type = 0) "
              "AND Mat2.id = tbEFund.FndMaterialHaupt AND (Mat2.type = 5 OR Mat2.type = 0) "
              "AND Mat3.id = tbEFund.FndMaterialUnter AND (Mat3.type = 5 OR Mat3.type = 0) "
              "AND (Mat3.xtree_id <> '' OR Mat2.xtree_id <> '' OR Mat1.xtree_id <> '') "
              "AND tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbFundGrp.FndAsgNr = ? "
              "ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndGrpID, "
              "tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndID");
    s.binds = {asgId};
    s.columns = {FindColumn::newIdAttribute(u("fundmaterial_id"))};
    s.columns += FindColumn::commonAttributes();
    s.columns << FindColumn::element(u("fund_id"), u("fund_id"), FindForm::Guid) << material
              << FindColumn::timestamp() << FindColumn::leader();
    return VeldamarSectionWriter::write(s, parent);
}

qint32 exportVeldamarFundkontext(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // On a profile the find is reached through the profile's cut, looked up
    // under the group's own trench; a group without a trench finds none.
    const FindColumn planum = FindColumn::computed(
        u("flaechenplanum_id"), FindForm::GuidOrNil, [](const Recordset &rs) {
            return isProfile(rs) ? FieldValue::null() : rs.field(u("flaechenplanum_id"));
        });
    const FindColumn cut =
        FindColumn::computed(u("anschnitt_id"), FindForm::GuidOrNil, [](const Recordset &rs) {
            if (!isProfile(rs))
                return FieldValue::null();
            const QString trench = VeldamarForms::text(rs.field(u("flaeche_id")));
            const QString profile = VeldamarForms::text(rs.field(u("flaechenplanum_id")));
            if (trench.isEmpty() || profile.isEmpty())
                return FieldValue::null();
            return FieldValue(mExportDB::rsAnschnitte().lookup(trench, profile));
        });
    const auto zero = [](const char *name) { return FindColumn::constant(u(name), u("0")); };

    VeldamarSection s;
    s.writer = u("exportVeldamarFundkontext");
    s.section = u("fundkontext");
    s.row = u("fundkontext");
    // Every group of the excavation, each followed by its single finds,
    // which take the group's placement.
    s.sql = u("SELECT tbFundGrp.mGUID AS fund_id, ") + u(kPlacementColumns) +
            u("0 AS kind, 0 AS e1, '' AS e2, 0 AS e3, 0 AS eid, "
              "tbFundGrp.LastChange AS timestampz ") +
            u(kPlacement) + u("WHERE tbFundGrp.FndAsgNr = ? UNION SELECT tbEFund.mGUID AS fund_id, ") +
            u(kPlacementColumns) +
            u("1 AS kind, tbEFund.Sort1 AS e1, tbEFund.Sort2 AS e2, tbEFund.Sort3 AS e3, "
              "tbEFund.FndID AS eid, tbEFund.LastChange AS timestampz ") +
            u(kPlacement) +
            u("INNER JOIN tbEFund ON tbFundGrp.FndGrpID = tbEFund.FndGrpNr "
              "WHERE tbFundGrp.FndAsgNr = ? "
              "ORDER BY g1, g2, g3, gid, kind, e1, e2, e3, eid");
    s.binds = {asgId, asgId};
    s.columns = {FindColumn::newIdAttribute(u("fundkontext_id"))};
    s.columns += FindColumn::commonAttributes();
    s.columns << FindColumn::element(u("fund_id"), u("fund_id"), FindForm::GuidOrNil)
              << FindColumn::element(u("flaeche_id"), u("flaeche_id"), FindForm::GuidOrNil)
              << planum << FindColumn::nil(u("grobraster_id")) << zero("flaechen_zeile")
              << zero("flaechen_spalte")
              << FindColumn::element(u("befund_id"), u("befund_id"), FindForm::GuidOrNil)
              << FindColumn::nil(u("befundplanum_id")) << FindColumn::nil(u("befundsektor_id"))
              << zero("befund_zeile") << zero("befund_spalte") << cut
              << FindColumn::nil(u("schicht_id")) << FindColumn::timestamp()
              << FindColumn::leader() << FindColumn::nil(u("stadtkernbefund_id"));
    return VeldamarSectionWriter::write(s, parent);
}

} // namespace mExportDB
