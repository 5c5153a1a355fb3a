// The Veldamar sections that place features: the cuts of profiles and of
// their feature links (with the cut index), the profile data, the features
// with their dating term and phase, and the feature contexts.
#include "mExportDB_veldamar.h"

#include "VeldamarForms.h"
#include "VeldamarSectionWriter.h"

#include "core/FieldValue.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <memory>

namespace {
using Column = VeldamarColumn;
using Form = VeldamarColumn::Form;
using Source = VeldamarColumn::Source;
using ColumnKind = VeldamarColumn::Kind;

// Builds a column whose value is computed by `f` from the current row. The kind defaults to
// Element; `freshId` passes Attribute, and the index step in `cutColumns` passes Step with an
// empty name.
Column fn(const char *name, Form form, std::function<FieldValue(const Recordset &)> f,
          ColumnKind kind = ColumnKind::Element)
{
    Column c;
    c.name = u(name);
    c.kind = kind;
    c.form = form;
    c.source = Source::Function;
    c.value = std::move(f);
    return c;
}

// A reference that has no source field in this section. The constant carries a null QString, so
// what is written rests on the GuidOrNil form alone.
Column nilRef(const char *name)
{
    Column c = Column::constant(u(name), QString());
    c.form = Form::GuidOrNil;
    return c;
}

// `name` is the column written and `field` the alias in the query. The form is the one `nilRef`
// uses, so a real reference and its empty counterpart can take the same place in two column lists.
Column ref(const char *name, const char *field)
{
    return Column::element(u(name), u(field), Form::GuidOrNil);
}

// Puts the id first, then the common attributes, then the section's own columns. `cutColumns`
// depends on the id being in front, since its index step reads the id made for the same row.
QList<Column> withCommon(Column id, const QList<Column> &rest)
{
    QList<Column> all{std::move(id)};
    all += Column::commonAttributes();
    all += rest;
    return all;
}

// Profiles with their trench (A) and the links of features to profiles,
// reached through the profile's trench (B); each in the trench's, the
// profile's and then the feature's order.
const char *const kProfiles =
    "SELECT tbSchnitt.mGUID AS flaeche_id, tbFlaeche.mGUID AS profil_id, "
    "tbFlaeche.FlaecheAnlage AS anschnitt_datum, tbFlaeche.LastChange AS timestampz "
    "FROM tbFlaeche, tbSchnitt WHERE tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID "
    "AND tbFlaeche.FlaecheArt = 2 AND tbSchnitt.SchnittAsgNr = ? AND tbSchnitt.SchnittID <> 0 "
    "ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbFlaeche.Sort1, "
    "tbFlaeche.Sort2, tbFlaeche.Sort3, tbFlaeche.FlaecheID";
// One row per pair of profile and linked feature, so a profile with three features gives three
// rows. The aliases mirror `kProfiles`: this query selects `befund_id` but no `flaeche_id`, the
// other the reverse, and so each needs its own column list. Date and time stamp both come from the
// link's LastChange, whereas `kProfiles` takes the date from FlaecheAnlage.
const char *const kProfileLinks =
    "SELECT tbBefund.mGUID AS befund_id, tbFlaeche.mGUID AS profil_id, "
    "tbFlaechenZuordnung.LastChange AS anschnitt_datum, "
    "tbFlaechenZuordnung.LastChange AS timestampz "
    "FROM tbSchnitt, tbFlaeche, tbBefund, tbFlaechenZuordnung "
    "WHERE tbBefund.BfnID = tbFlaechenZuordnung.BfnID "
    "AND tbFlaeche.FlaecheID = tbFlaechenZuordnung.FlaecheID "
    "AND tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID AND tbFlaeche.FlaecheArt = 2 "
    "AND tbSchnitt.SchnittAsgNr = ? AND tbSchnitt.SchnittID <> 0 "
    "ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbFlaeche.Sort1, "
    "tbFlaeche.Sort2, tbFlaeche.Sort3, tbFlaeche.FlaecheID, tbBefund.Sort1, tbBefund.Sort2, "
    "tbBefund.Sort3, tbBefund.BfnID";

// Describes a section fed by both queries: `kProfiles` as the main source and `kProfileLinks` as a
// further one. The cuts and the profile data share it and differ in names and columns.
// `profileColumns` may use only aliases of the first query and `linkColumns` only those of the
// second.
VeldamarSection twoSources(const char *writer, const char *section, const char *row,
                           qint32 asgId, QList<Column> profileColumns,
                           QList<Column> linkColumns)
{
    VeldamarSection s;
    s.writer = u(writer);
    s.section = u(section);
    s.row = u(row);
    s.sql = u(kProfiles);
    s.binds = {asgId};
    s.columns = std::move(profileColumns);
    // A further source consists of its SQL, its binds and its columns. The binds are given again
    // because this query has a placeholder of its own for the excavation.
    s.more = {{u(kProfileLinks), {asgId}, std::move(linkColumns)}};
    return s;
}

// A fresh id per row, kept for the index step of the same row.
Column freshId(const char *name, const std::shared_ptr<QString> &current)
{
    // The lambda holds its own copy of the shared pointer, so the string lives as long as the
    // column does. Each evaluation overwrites it, so `*current` is the id of the latest row only
    // and has to be read before the next row begins.
    return fn(name, Form::AsIs,
              [current](const Recordset &) {
                  *current = VeldamarForms::newId();
                  return FieldValue(*current);
              },
              ColumnKind::Attribute);
}

Column fixedText(const char *name, const char *text)
{
    return Column::constant(u(name), u(text));
}

// Builds the list for one of the two sources: true for the rows of `kProfiles`, false for those of
// `kProfileLinks`. Either way both `flaeche_id` and `befund_id` are present in the same order, one
// as a real reference and the other as `nilRef`.
QList<Column> cutColumns(bool profileCut, const std::shared_ptr<QString> &current)
{
    QList<Column> rest;
    if (profileCut) {
        // The profile's own cut goes into the index under its trench and
        // itself; a Null GUID there has no text and goes to the dialog.
        rest << fn("", Form::Text,
                   [current](const Recordset &rs) {
                       // The key is trench first, then profile, the same order that the lookups in
                       // exportVeldamarBefundkontext and exportVeldamarFundkontext use. Swapping
                       // the two here would make those lookups miss. The cuts of feature links are
                       // not added, because they belong to the same trench and profile and would
                       // compete with the profile's own cut for one key.
                       mExportDB::rsAnschnitte().add(
                           VeldamarForms::guid(rs.field(u("flaeche_id"))),
                           VeldamarForms::guid(rs.field(u("profil_id"))), *current);
                       return FieldValue();
                   },
                   ColumnKind::Step);
        rest << ref("flaeche_id", "flaeche_id") << nilRef("befund_id");
    } else {
        // A cut made for a feature link names the feature and leaves the trench open. The trench
        // only takes part in this query's filter and order.
        rest << nilRef("flaeche_id") << ref("befund_id", "befund_id");
    }
    rest << ref("profil_id", "profil_id") << fixedText("anschnittbezeichnung", "Anschnitt 1")
         << fixedText("bemerkung", "kein Wert")
         << Column::element(u("anschnitt_datum"), u("anschnitt_datum"), Form::Date) << Column::timestamp()
         << Column::leader();
    // `freshId` goes in as the id and so stands ahead of the index step in `rest`. When the step
    // reads `*current`, it finds the id of its own row.
    return withCommon(freshId("anschnitt_id", current), rest);
}

// The profile data rows follow the same pattern as the cuts: a profile row names its trench, a
// link row its feature. Their new ids are not kept, since no other section here refers to them.
QList<Column> profileDataColumns(bool profileRow)
{
    return withCommon(Column::newIdAttribute(u("profildaten_id")), {ref("profil_id", "profil_id"),
                           profileRow ? ref("flaeche_id", "flaeche_id") : nilRef("flaeche_id"),
                           profileRow ? nilRef("befund_id") : ref("befund_id", "befund_id"),
                           Column::timestamp(), Column::leader()});
}

// True for kind 1, which covers plans and also trench links, as the second half of the context
// query supplies a literal 1. Kind 2 gives false, and so do Null and non-numeric values, which
// makes the callers treat such a row as a profile link.
bool isPlanOrTrench(const Recordset &rs)
{
    const FieldValue art = rs.field(u("flaecheart"));
    return !art.isNull() && art.isNumeric() && art.toDouble() == 1;
}
} // namespace

namespace mExportDB {

// Writes the cuts and fills the index returned by `rsAnschnitte()`. It has to run before
// exportVeldamarBefundkontext and exportVeldamarFundkontext, which look up the cut ids there
// instead of making their own.
qint32 exportVeldamarAnschnitt(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // Both column lists share this one string. In the list for feature links it is written but not
    // read back, because that list has no index step.
    auto current = std::make_shared<QString>();
    VeldamarSection s = twoSources("exportVeldamarAnschnitt", "anschnitte", "anschnitt", asgId,
                                   cutColumns(true, current), cutColumns(false, current));
    // The index has to be set up before the first row's step adds to it, so this is handed to the
    // writer as preparation of the section.
    s.prepare = [] { createAnschnittRs(); };
    return VeldamarSectionWriter::write(s, parent);
}

// Reads the same rows as the cuts but neither fills nor consults the index, so its place relative
// to exportVeldamarAnschnitt does not matter to the lookups.
qint32 exportVeldamarProfildaten(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    return VeldamarSectionWriter::write(
        twoSources("exportVeldamarProfildaten", "profildaten", "profildaten", asgId,
                   profileDataColumns(true), profileDataColumns(false)),
        parent);
}

// Writes one row per feature that survives the joins. The phase is not joined into the main query,
// because a feature with several phases would then appear several times; it comes from a map keyed
// by BfnID.
qint32 exportVeldamarBefunde(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // Each feature's phase: the first of its phases by their sort keys, read
    // once for the whole excavation.
    auto phases = std::make_shared<QHash<qint64, QString>>();
    // The lambda and the preparation below hold the same map. It is still empty when this column
    // is built and has to be filled before the first row is written. The query selects `bfnid`
    // just for this lookup; a feature without a phase gives Null, which the GuidOrNil form then
    // handles.
    Column phase = fn("phase", Form::GuidOrNil, [phases](const Recordset &rs) -> FieldValue {
        const auto it = phases->constFind(rs.field(u("bfnid")).toLongLong());
        return it == phases->constEnd() ? FieldValue::null() : FieldValue(it.value());
    });
    Column number;
    number.name = u("befundnummer");
    number.source = Source::RunningNumber;
    const Column xtree = Column::element(u("datierung_xtree_von"), u("xtree"));
    // A feature has a single dating, so both ends of the range read the same `xtree` field and
    // differ only in the column name.
    Column xtreeBis = xtree;
    xtreeBis.name = u("datierung_xtree_bis");

    VeldamarSection s;
    s.writer = u("exportVeldamarBefunde");
    s.section = u("befunde");
    s.row = u("befunde");
    // Both lookups are inner joins: a feature without its short-description
    // entry or without a concordance row for its dating is left out.
    s.sql = u("SELECT tbBefund.mGUID AS befund_id, tbBefund.BfnNr AS befundbezeichnung, "
              "ansprache.AuswahlKategorie AS interpretation, tbBefund.BfnLage AS bemerkung, "
              "datierung.xtree_id AS xtree, tbBefund.BfnErstellDatum AS befund_datum, "
              "tbBefund.LastChange AS timestampz, tbBefund.BfnID AS bfnid "
              "FROM tbBefund, tbAuswahl AS ansprache, tbVeldamarKonkordanz AS datierung "
              "WHERE datierung.id = tbBefund.BfnDatierung "
              "AND (datierung.type = 1 OR datierung.type = 0) "
              "AND tbBefund.BfnKurzansprache = ansprache.AuswahlID AND tbBefund.BfnAsgNr = ? "
              "AND tbBefund.BfnID <> 0 "
              "ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnID");
    s.binds = {asgId};
    s.columns = withCommon(Column::ownId(u("befund_id"), u("befund_id")),
                           {number, Column::element(u("befundbezeichnung"), u("befundbezeichnung")),
                            Column::element(u("interpretation"), u("interpretation")),
                            Column::element(u("bemerkung"), u("bemerkung")), xtree, xtreeBis,
                            Column::element(u("befund_datum"), u("befund_datum"), Form::Date),
                            Column::timestamp(), Column::leader(), phase,
                            fixedText("historische_daten", "kein Wert")});
    // Clearing first makes the preparation repeatable, since entries left from an earlier run
    // would otherwise win over the new ones.
    s.prepare = [phases, asgId] {
        phases->clear();
        // The rows are ordered by phase, not by feature. Each feature therefore meets its phases
        // in sort order, and the first row that names it carries the phase wanted.
        Recordset rs = VeldamarSectionWriter::openForward(
            u("SELECT tbBfnBauBezug.BfnID, tbBauphase.mGUID FROM tbBfnBauBezug, tbBauphase, "
              "tbBefund WHERE tbBauphase.BauPhaseID = tbBfnBauBezug.BauPhaseID "
              "AND tbBefund.BfnID = tbBfnBauBezug.BfnID AND tbBefund.BfnAsgNr = ? "
              "ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, "
              "tbBauphase.BauPhaseID"),
            {asgId});
        for (; !rs.isEOF(); rs.moveNext()) {
            // Fields are read by position here: 0 is BfnID and 1 the phase's mGUID. Changing the
            // order of the SELECT list would mix up key and value.
            const qint64 feature = rs.field(0).toLongLong();
            // The check keeps the first phase, because QHash::insert replaces the value of an
            // existing key. With rows (7, A), (9, A), (7, B), feature 7 keeps A and B is skipped.
            if (!phases->contains(feature))
                phases->insert(feature, rs.field(1).toString());
        }
    };
    return VeldamarSectionWriter::write(s, parent);
}

// Writes one row per place of a feature. A plan link fills `flaechenplanum_id`, a profile link
// fills `anschnitt_id` instead, and a trench link has neither. The cut comes from the index, so
// exportVeldamarAnschnitt must have run before.
qint32 exportVeldamarBefundkontext(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    const Column id = Column::newIdAttribute(u("befundkontext_id"));
    // For a trench link the query itself supplies NULL as the plan, so passing the field through
    // gives Null there too.
    const auto planum = fn("flaechenplanum_id", Form::GuidOrNil, [](const Recordset &rs) {
        return isPlanOrTrench(rs) ? rs.field(u("flaechenplanum_id")) : FieldValue::null();
    });
    // A profile link finds its profile's cut; a Null GUID of trench or
    // profile has no key and goes to the dialog.
    const auto cut = fn("anschnitt_id", Form::GuidOrNil, [](const Recordset &rs) {
        // Plans and trenches return before the lookup, since the index holds profiles only and a
        // plan's GUID would not be a key in it.
        if (isPlanOrTrench(rs))
            return FieldValue::null();
        // On a profile link the alias `flaechenplanum_id` holds the profile's GUID, because the
        // query selects tbFlaeche.mGUID whatever the kind. It therefore serves as the second part
        // of the key.
        return FieldValue(mExportDB::rsAnschnitte().lookup(
            VeldamarForms::guid(rs.field(u("flaeche_id"))),
            VeldamarForms::guid(rs.field(u("flaechenplanum_id")))));
    });
    VeldamarSection s;
    s.writer = u("exportVeldamarBefundkontext");
    s.section = u("befundkontext");
    s.row = u("befundkontext");
    // Plan and profile links through the plan's or profile's trench, and
    // trench links, rows that agree in everything merged.
    s.sql = u("SELECT tbBefund.mGUID AS befund_id, tbSchnitt.mGUID AS flaeche_id, "
              "tbFlaeche.mGUID AS flaechenplanum_id, tbFlaechenZuordnung.LastChange AS timestampz, "
              "tbFlaeche.FlaecheArt AS flaecheart, tbSchnitt.Sort1 AS s1, tbSchnitt.Sort2 AS s2, "
              "tbSchnitt.Sort3 AS s3, tbSchnitt.SchnittID AS sid, tbFlaeche.Sort1 AS f1, "
              "tbFlaeche.Sort2 AS f2, tbFlaeche.Sort3 AS f3, tbFlaeche.FlaecheID AS fid, "
              "tbBefund.Sort1 AS b1, tbBefund.Sort2 AS b2, tbBefund.Sort3 AS b3, "
              "tbBefund.BfnID AS bid "
              "FROM tbFlaechenZuordnung, tbBefund, tbFlaeche, tbSchnitt "
              "WHERE tbFlaechenZuordnung.BfnID = tbBefund.BfnID "
              "AND tbFlaechenZuordnung.FlaecheID = tbFlaeche.FlaecheID "
              "AND tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID "
              "AND tbSchnitt.SchnittAsgNr = ? AND tbSchnitt.SchnittID <> 0 "
              "UNION "
              "SELECT tbBefund.mGUID AS befund_id, tbSchnitt.mGUID AS flaeche_id, "
              "NULL AS flaechenplanum_id, tbSchnittZuordnung.LastChange AS timestampz, "
              "1 AS flaecheart, tbSchnitt.Sort1 AS s1, tbSchnitt.Sort2 AS s2, "
              "tbSchnitt.Sort3 AS s3, tbSchnitt.SchnittID AS sid, 0 AS f1, '' AS f2, 0 AS f3, "
              "0 AS fid, tbBefund.Sort1 AS b1, tbBefund.Sort2 AS b2, tbBefund.Sort3 AS b3, "
              "tbBefund.BfnID AS bid "
              "FROM tbSchnittZuordnung, tbBefund, tbSchnitt "
              "WHERE tbSchnittZuordnung.BfnID = tbBefund.BfnID "
              "AND tbSchnittZuordnung.SchnittID = tbSchnitt.SchnittID "
              "AND tbSchnitt.SchnittAsgNr = ? AND tbSchnitt.SchnittID <> 0 "
              "ORDER BY s1, s2, s3, sid, f1, f2, f3, fid, b1, b2, b3, bid");
    // One value for the placeholder in each half of the UNION. The sort keys are in the SELECT
    // list because the ORDER BY of a compound query works on result columns. The trench half fills
    // the area keys with 0 and '' so that both halves have the same number of columns.
    s.binds = {asgId, asgId};
    Column zero = fixedText("flaechen_zeile", "0");
    Column zero2 = fixedText("flaechen_spalte", "0");
    // `planum` and `cut` test the same kind, so at most one of them carries a reference in any
    // row. The order of this list is separate from that of the SELECT, as the columns find their
    // fields by alias.
    s.columns = withCommon(id, {ref("befund_id", "befund_id"), ref("flaeche_id", "flaeche_id"),
                                planum, nilRef("grobraster_id"), zero, zero2, cut,
                                nilRef("schicht_id"), Column::timestamp(), Column::leader()});
    return VeldamarSectionWriter::write(s, parent);
}

} // namespace mExportDB
