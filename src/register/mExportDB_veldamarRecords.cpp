// The Veldamar sections of the excavation's structure and history: trenches
// and plans, profiles, feature complexes with their assignments, phases, the
// diary and the stratigraphic relations.
#include "mExportDB_veldamar.h"

#include "VeldamarForms.h"
#include "VeldamarSectionWriter.h"

#include "core/FieldValue.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"

namespace {
using Column = VeldamarColumn;
using Form = VeldamarColumn::Form;
using Source = VeldamarColumn::Source;

// A plain element with the default form of `Column::element`. `field` must be an alias of the
// section's query, which need not equal the column name.
Column text(const char *name, const char *field)
{
    return Column::element(u(name), u(field));
}

// Differs from `text` by the Date form. It is also used on LastChange, which the feature complexes
// select a second time as their date.
Column date(const char *name, const char *field)
{
    return Column::element(u(name), u(field), Form::Date);
}

// The number comes from the writer and not from a field, so it follows the ORDER BY of the query.
// Changing a section's sort order renumbers its records.
Column counter(const char *name)
{
    Column c;
    c.name = u(name);
    c.source = Source::RunningNumber;
    return c;
}

// The function receives the current row and may combine several fields; the form is applied to
// what it returns. The callers pass lambdas that return a FieldValue, which may be Null.
Column computed(const char *name, Form form, std::function<FieldValue(const Recordset &)> f)
{
    Column c;
    c.name = u(name);
    c.form = form;
    c.source = Source::Function;
    c.value = std::move(f);
    return c;
}

// A feature reference: the placeholder feature 0 is named by the nil GUID,
// any other by its own id (Null there stays Null for the column's form).
Column featureRef(const char *name, const char *guidField, const char *idField, Form form)
{
    // The names are converted once and captured by value, so the lambda does not depend on the
    // pointers passed in and does not convert them again for each row.
    const QString g = u(guidField), id = u(idField);
    return computed(name, form, [g, id](const Recordset &rs) -> FieldValue {
        const FieldValue n = rs.field(id);
        // The test is on the number and not on the GUID, because the placeholder feature may have
        // a GUID of its own in the table. With number 0 the result is the nil GUID; with number 17
        // it is whatever `guidField` holds. A Null number is not taken for 0 and falls through to
        // the GUID as well.
        if (!n.isNull() && n.isNumeric() && n.toDouble() == 0)
            return VeldamarForms::kNilGuid;
        return rs.field(g);
    });
}

// The row's own id, the four common attributes, then the elements.
QList<Column> row(const char *idName, QList<Column> elements)
{
    // `idName` is both the column name and the query alias, so a section's SELECT has to name its
    // id exactly like that, for example mGUID AS phase_id for `phase_id`.
    QList<Column> all{Column::ownId(u(idName), u(idName))};
    all += Column::commonAttributes();
    all += elements;
    return all;
}

// Gathers the parts of a section with a single source. It binds one value, the excavation, so the
// SQL must contain exactly one placeholder.
VeldamarSection section(const char *writer, const char *sectionName, const char *rowName,
                        const char *sql, qint32 asgId, QList<Column> columns)
{
    VeldamarSection sec;
    sec.writer = u(writer);
    sec.section = u(sectionName);
    sec.row = u(rowName);
    sec.sql = u(sql);
    sec.binds = {asgId};
    sec.columns = std::move(columns);
    return sec;
}

// Plans (kind 1) and profiles (kind 2) lie in a trench of the excavation;
// they follow their trench's order, then their own.
const char *const kAreasOfKind =
    "FROM tbFlaeche, tbSchnitt WHERE tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID "
    "AND tbFlaeche.FlaecheArt = %1 AND tbSchnitt.SchnittAsgNr = ? AND tbSchnitt.SchnittID <> 0 "
    "ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbFlaeche.Sort1, "
    "tbFlaeche.Sort2, tbFlaeche.Sort3, tbFlaeche.FlaecheID";

// Completes a SELECT list with the shared FROM, WHERE and ORDER BY. The caller's list must take
// its fields from tbFlaeche and tbSchnitt, the two tables joined there.
QString areasOfKind(const char *select, int kind)
{
    // `arg` applies to the shared part alone, so a percent sign in the caller's list would stay
    // untouched. Kind 2 turns the condition into FlaecheArt = 2, while the question mark remains
    // for the bound excavation id.
    return u(select) + QLatin1Char(' ') + u(kAreasOfKind).arg(kind);
}

// The relation code of a kind's parent entry: 949 "2", 950 and 951 "3",
// 952 "1".
FieldValue relationCode(const FieldValue &parent)
{
    // The query of exportVeldamarStrat lets through numbers from 949 to 952 inclusive. The default
    // is for a value outside the four cases and gives Null, not an invented code.
    switch (parent.toLong()) {
    case 949:
        return u("2");
    case 950:
    // Two kinds of relation share one code here, so the written value alone no longer tells 950
    // from 951.
    case 951:
        return u("3");
    case 952:
        return u("1");
    default:
        return FieldValue::null();
    }
}
} // namespace

namespace mExportDB {

// Writes the trenches of the excavation, leaving out the placeholder with id 0. The `flaeche_id`
// is the trench's mGUID, the value that plans, cuts and contexts write as their reference to it.
qint32 exportVeldamarFlaeche(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    return VeldamarSectionWriter::write(
        section("exportVeldamarFlaeche", "flaechen", "flaeche",
                "SELECT mGUID AS flaeche_id, SchnittNr AS flaechenbezeichnung, "
                "SchnittBemerkung AS bemerkung, SchnittAnlage AS flaeche_datum, "
                "LastChange AS timestampz FROM tbSchnitt WHERE SchnittAsgNr = ? "
                "AND SchnittID <> 0 ORDER BY Sort1, Sort2, Sort3, SchnittID",
                asgId,
                row("flaeche_id", {text("flaechenbezeichnung", "flaechenbezeichnung"),
                                   text("bemerkung", "bemerkung"),
                                   date("flaeche_datum", "flaeche_datum"), Column::timestamp(),
                                   Column::leader()})),
        parent);
}

// Writes the areas of kind 1 as plans, each with a reference to its trench. An area whose trench
// belongs to another excavation or is the placeholder 0 does not pass the filter.
qint32 exportVeldamarFlaechenPlana(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // The SQL starts empty and is set just below, because `areasOfKind` returns a QString while
    // `section` takes a character pointer.
    VeldamarSection sec = section(
        "exportVeldamarFlaechenPlana", "flaechenplana", "flaechenplanum", "", asgId,
        row("flaechenplanum_id",
            {Column::element(u("flaeche_id"), u("flaeche_id"), Form::Guid),
             text("flaechenplanumsbezeichnung", "flaechenplanumsbezeichnung"),
             text("bemerkung", "bemerkung"),
             date("flaechenplanum_datum", "flaechenplanum_datum"), Column::timestamp(), Column::leader()}));
    // The aliases must match the columns given above, with the id as `flaechenplanum_id`. The last
    // argument selects kind 1.
    sec.sql = areasOfKind("SELECT tbFlaeche.mGUID AS flaechenplanum_id, tbSchnitt.mGUID AS "
                          "flaeche_id, tbFlaeche.FlaecheNr AS flaechenplanumsbezeichnung, "
                          "tbFlaeche.FlaecheBemerkung AS bemerkung, tbFlaeche.FlaecheAnlage AS "
                          "flaechenplanum_datum, tbFlaeche.LastChange AS timestampz",
                          1);
    return VeldamarSectionWriter::write(sec, parent);
}

// Writes the areas of kind 2 as profiles. The `profil_id` is tbFlaeche.mGUID, the same value the
// cuts and the profile data refer to, so the references meet without any mapping.
qint32 exportVeldamarProfil(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // The designation uses the AsIs form, unlike that of the plans, which goes through `text`.
    // `profilnummer` is counted in the order of the query, by trench and then by profile.
    VeldamarSection sec = section(
        "exportVeldamarProfil", "profile", "profil", "", asgId,
        row("profil_id", {Column::element(u("profilbezeichnung"), u("profilbezeichnung"),
                                          Form::AsIs),
                          counter("profilnummer"), Column::constant(u("blickrichtung"), u("5")),
                          text("bemerkung", "bemerkung"), date("profil_datum", "profil_datum"),
                          Column::timestamp(), Column::leader()}));
    // The trench is joined for the filter and the order, but its GUID is not selected. A profile's
    // link to its trench is written with the cuts and the profile data.
    sec.sql = areasOfKind("SELECT tbFlaeche.mGUID AS profil_id, tbFlaeche.FlaecheNr AS "
                          "profilbezeichnung, tbFlaeche.FlaecheBemerkung AS bemerkung, "
                          "tbFlaeche.FlaecheAnlage AS profil_datum, tbFlaeche.LastChange AS "
                          "timestampz",
                          2);
    return VeldamarSectionWriter::write(sec, parent);
}

// Writes the feature complexes without the placeholder 0. LastChange is selected under two
// aliases, once for the date and once for the time stamp.
qint32 exportVeldamarBefundkomplexe(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // The query has no dating for a complex. Both terms are constants with a null QString, which
    // keeps the two columns in their place in the list.
    Column none = Column::constant(u("datierung_xtree_von"), QString());
    Column none2 = Column::constant(u("datierung_xtree_bis"), QString());
    return VeldamarSectionWriter::write(
        section("exportVeldamarBefundkomplexe", "befundkomplexe", "befundkomplex",
                "SELECT mGUID AS befundkomplex_id, BfnKomplexNr AS befundkomplexbezeichnung, "
                "BfnKomplexMemo AS interpretation, BfnKomplexLage AS bemerkung, "
                "LastChange AS befundkomplex_datum, LastChange AS timestampz FROM tbBfnKomplex "
                "WHERE BfnKomplexAsg = ? AND BfnKomplexID <> 0 "
                "ORDER BY Sort1, Sort2, Sort3, BfnKomplexID",
                asgId,
                row("befundkomplex_id",
                    {counter("befundkomplexnummer"),
                     text("befundkomplexbezeichnung", "befundkomplexbezeichnung"),
                     text("interpretation", "interpretation"), text("bemerkung", "bemerkung"),
                     none, none2, date("befundkomplex_datum", "befundkomplex_datum"), Column::timestamp(),
                     Column::leader(),
                     Column::constant(u("historische_daten"), u("kein Wert"))})),
        parent);
}

// Writes one row per assignment of a feature to a complex. `befund_nr` is selected only so that
// `featureRef` can recognise the placeholder feature 0. The three joined tables must all have a
// matching row for an assignment to appear.
qint32 exportVeldamarBfnKPKontext(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // The complex's excavation decides; a feature of another excavation in
    // it is written all the same.
    return VeldamarSectionWriter::write(
        section("exportVeldamarBfnKPKontext", "befundkomplexkontexte", "befundkomplexkontext",
                "SELECT tbBfnKomplexzuordnung.mGUID AS befundkomplexkontext_id, "
                "tbBfnKomplex.mGUID AS befundkomplex_id, tbBefund.mGUID AS befund_id, "
                "tbBefund.BfnID AS befund_nr, tbBfnKomplexzuordnung.LastChange AS timestampz "
                "FROM tbBfnKomplexzuordnung, tbBfnKomplex, tbBefund "
                "WHERE tbBfnKomplexzuordnung.BfnKomplexID = tbBfnKomplex.BfnKomplexID "
                "AND tbBefund.BfnID = tbBfnKomplexzuordnung.BfnID "
                "AND tbBfnKomplex.BfnKomplexAsg = ? AND tbBfnKomplex.BfnKomplexID <> 0 "
                "ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, "
                "tbBfnKomplex.BfnKomplexID, tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, "
                "tbBefund.BfnID",
                asgId,
                row("befundkomplexkontext_id",
                    {Column::element(u("befundkomplex_id"), u("befundkomplex_id"),
                                     Form::GuidOrNilZero),
                     featureRef("befund_id", "befund_id", "befund_nr", Form::GuidOrNilZero),
                     [] {
                         // The form has to be changed after the constant is built, which an
                         // initializer list cannot do in place. The lambda is called on the spot
                         // and yields the finished column.
                         Column c = Column::constant(u("befundkomplex_in_komplex_id"), u("0"));
                         c.form = Form::GuidOrNilZero;
                         return c;
                     }(),
                     Column::leader(), Column::timestamp()})),
        parent);
}

// Writes the phases with a number counted in their sort order. The `phase_id` is tbBauphase.mGUID,
// the value exportVeldamarBefunde writes as a feature's `phase`, so the two sections must keep
// using the same field.
qint32 exportVeldamarPhase(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    return VeldamarSectionWriter::write(
        section("exportVeldamarPhase", "phasen", "phase",
                "SELECT mGUID AS phase_id, Bezeichnung AS phasebezeichnung, "
                "LastChange AS timestampz FROM tbBauphase WHERE BauPhaseAsg = ? "
                "ORDER BY Sort1, Sort2, Sort3, BauPhaseID",
                asgId,
                row("phase_id", {counter("phasenummer"),
                                 text("phasebezeichnung", "phasebezeichnung"), Column::timestamp(),
                                 Column::leader()})),
        parent);
}

// Joins four diary fields into one text, with the labels always written even where a field has no
// text. With weather "Regen" the entry begins "Wetter: Regen", followed by an empty line and " &
// Arbeiten: ".
QString veldamarDiaryEntry(const FieldValue &weather, const FieldValue &works,
                           const FieldValue &visitors, const FieldValue &remarks)
{
    // Two line feeds end a part and leave an empty line before the next label. The last part gets
    // none, so the entry ends with the remarks.
    const QString lf2 = QStringLiteral("\n\n");
    return u("Wetter: ") + VeldamarForms::text(weather) + lf2 + u(" & Arbeiten: ") +
           VeldamarForms::text(works) + lf2 + u(" & Besucher: ") +
           VeldamarForms::text(visitors) + lf2 + u(" & Bemerkungen: ") +
           VeldamarForms::text(remarks);
}

// Writes one row per diary record, ordered by date, with the id deciding between records of the
// same day.
qint32 exportVeldamarTB(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // The four aliases read here are not columns of their own; they reach the export only as parts
    // of this entry. Renaming one in the query therefore means changing it here too.
    const Column entry = computed("tagebucheintrag", Form::Text, [](const Recordset &rs) {
        return FieldValue(veldamarDiaryEntry(rs.field(u("wetter")), rs.field(u("arbeiten")),
                                             rs.field(u("besucher")), rs.field(u("bemerkungen"))));
    });
    return VeldamarSectionWriter::write(
        section("exportVeldamarTB", "tagebuch", "tagebuch",
                "SELECT mGUID AS tagebuch_id, TagebuchDatum AS tagebuch_datum, "
                "TagebuchWetter AS wetter, TagebuchArbeiten AS arbeiten, "
                "TagebuchBesucher AS besucher, TagebuchBemerkungen AS bemerkungen, "
                "LastChange AS timestampz FROM tbTagebuch WHERE TagebuchAsg = ? "
                "ORDER BY TagebuchDatum, TagebuchID",
                asgId,
                row("tagebuch_id", {date("tagebuch_datum", "tagebuch_datum"), entry, Column::timestamp(),
                                    Column::leader()})),
        parent);
}

// Writes one row per relation between two features. tbBefund is joined twice, as Befund1 and
// Befund2, so each side gets its own GUID and number. A relation appears only if both features and
// the kind's entry are found.
qint32 exportVeldamarStrat(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    // The first feature's excavation decides; the relation kind by its parent
    // entry alone. No time stamp.
    Column leader = Column::leader();
    // `leader` is a local copy, so the AsIs form applies to this section alone and the other
    // sections keep the form that `Column::leader` sets.
    leader.form = Form::AsIs;
    // Each side passes its number along with its GUID, so a relation to feature 0 is written with
    // the nil GUID. Here the form is Guid, not one of the GuidOrNil forms used for references
    // elsewhere.
    return VeldamarSectionWriter::write(
        section("exportVeldamarStrat", "stratigraphie", "stratigraphie",
                "SELECT tbStrat.mGUID AS stratigraphie_id, Befund1.mGUID AS "
                "stadtkernbefund_id_1, Befund1.BfnID AS befund_nr_1, tbAuswahl.AuswahlNr AS "
                "bezug, Befund2.mGUID AS stadtkernbefund_id_2, Befund2.BfnID AS befund_nr_2 "
                "FROM tbStrat, tbAuswahl, tbBefund AS Befund1, tbBefund AS Befund2 "
                "WHERE tbAuswahl.AuswahlID = tbStrat.StratAuswahlID "
                "AND Befund1.BfnID = tbStrat.StratBfnID "
                "AND Befund2.BfnID = tbStrat.StratBezugBfnID "
                "AND tbAuswahl.AuswahlNr BETWEEN 949 AND 952 AND Befund1.BfnAsgNr = ? "
                "ORDER BY Befund1.Sort1, Befund1.Sort2, Befund1.Sort3, tbStrat.StratID",
                asgId,
                row("stratigraphie_id",
                    {featureRef("stadtkernbefund_id_1", "stadtkernbefund_id_1", "befund_nr_1",
                                Form::Guid),
                     computed("bezug", Form::AsIs,
                              [](const Recordset &rs) {
                                  // Turns the entry number into the code written, so a row with
                                  // 951 gets "3". The alias `bezug` holds the number in the query,
                                  // while the column of the same name holds the code.
                                  return relationCode(rs.field(u("bezug")));
                              }),
                     featureRef("stadtkernbefund_id_2", "stadtkernbefund_id_2", "befund_nr_2",
                                Form::Guid),
                     leader})),
        parent);
}

} // namespace mExportDB
