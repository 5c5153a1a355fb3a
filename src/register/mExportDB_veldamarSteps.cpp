// The Veldamar documentation steps of memos and find fields: the step
// record, its step-data row and step-list row, the writers of the feature
// and find memos, find-ticket amounts and single-find fields, and the step
// folders made after the backup is saved.
#include "mExportDB_veldamar.h"

#include "VeldamarDocument.h"
#include "VeldamarForms.h"
#include "VeldamarSectionWriter.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Recordset.h"
#include "core/mHelper_system.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

// Where a position of the step record goes and where its value comes from.
enum class StepTo { Step, Data, Both };
enum class StepValue {
    Constant,   // `constant` (an empty one is Null)
    StepId,     // the step's new id
    DataId,     // the step-data row's new id
    Common,     // vorgang_id, version_pool, version_lokal, deprecated
    Number,     // the running step number
    Description,
    Changed,    // the record's lastChange
    Leader,
    Befund,     // the feature's mGUID
    Fund,       // the find's mGUID
    Erst,       // erstzuweisung
    Typ,        // the step type
    Extension,  // dokuschritt_erweiterung_id
};
// Attribute sets an attribute on the element; the four other forms make a child element and differ
// in how positionText formats the value.
enum class StepForm { Attribute, Text, GuidOrNil, Date, Timestamp };

struct StepPosition
{
    const char *name;
    StepTo to;
    StepForm form;
    StepValue value;
    // Used by Constant and Common alone. Empty means Null for Constant, and the current Vorgang id
    // for Common.
    const char *constant;
};

// The 47 positions of the record, 0 to 46, in the order the two elements
// write them.
constexpr std::array<StepPosition, 47> kRecord{{
    {"dokuschritt_id", StepTo::Step, StepForm::Attribute, StepValue::StepId, ""},
    {"vorgang_id", StepTo::Both, StepForm::Attribute, StepValue::Common, ""},
    {"version_pool", StepTo::Both, StepForm::Attribute, StepValue::Common, "0"},
    {"version_lokal", StepTo::Both, StepForm::Attribute, StepValue::Common, "1"},
    {"deprecated", StepTo::Both, StepForm::Attribute, StepValue::Common, "0"},
    {"typ", StepTo::Step, StepForm::Text, StepValue::Typ, ""},
    {"dokuschritt_nummer", StepTo::Step, StepForm::Text, StepValue::Number, ""},
    {"ansichtvon", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"beschreibung", StepTo::Step, StepForm::Text, StepValue::Description, ""},
    {"massstab", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"messart", StepTo::Step, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"punktkennung", StepTo::Step, StepForm::Text, StepValue::Constant, "kein Wert"},
    {"zeichenblattnr", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_groesse", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_form", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_abgrenzbarkeit", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_koernung", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_farbe", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_konsistenz", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_gefuege", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_organik", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_einschluesse", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"chk_stratigraphie", StepTo::Step, StepForm::Text, StepValue::Constant, "0"},
    {"timestamp", StepTo::Both, StepForm::Timestamp, StepValue::Changed, ""},
    {"grabungsleiter", StepTo::Step, StepForm::GuidOrNil, StepValue::Leader, ""},
    {"bearbeiter", StepTo::Step, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"zeichenblattnrbis", StepTo::Step, StepForm::GuidOrNil, StepValue::Constant, "0"},
    {"metadata", StepTo::Step, StepForm::GuidOrNil, StepValue::Constant, "0"},
    {"doku_datum", StepTo::Step, StepForm::Date, StepValue::Changed, ""},
    {"dokuschritt_erweiterung_id", StepTo::Step, StepForm::GuidOrNil, StepValue::Extension, ""},
    {"dokuschrittdaten_id", StepTo::Data, StepForm::Attribute, StepValue::DataId, ""},
    {"flaeche_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"flaechenplanum_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"grobraster_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"flaechenzeile_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, "0"},
    {"flaechenspalte_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, "0"},
    {"befund_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Befund, ""},
    {"befundplanum_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"befundsektor_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"befundzeile_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, "0"},
    {"befundspalte_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, "0"},
    {"profil_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"schicht_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"fund_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Fund, ""},
    {"probe_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"anschnitt_id", StepTo::Data, StepForm::GuidOrNil, StepValue::Constant, ""},
    {"erstzuweisung", StepTo::Data, StepForm::GuidOrNil, StepValue::Erst, ""},
}};
// This and kFirstData are indexes into kRecord and have to move with it: a position inserted near
// the top shifts both, and likewise the range 1 to 4 in writeDokuSchritt, which picks the four
// attributes shared by step and data row.
constexpr std::size_t kTimestamp = 23;
// Splits the table: 0 to 29 make up the step element, 30 to 46 the data row. Positions 1 to 4 and
// 23 lie in the first part and are written to the data row as well.
constexpr std::size_t kFirstData = 30;

// The ids are filled in while a step is being written, so a position that uses one must come after
// the line that sets it. writeDokuSchrittElement leaves data empty, as it stops before position
// 30.
struct StepIds
{
    QString step;
    QString data;
};

FieldValue positionValue(const StepPosition &p, const mExportDB::VeldamarStepRecord &rec,
                         const StepIds &ids)
{
    switch (p.value) {
    case StepValue::Constant:
        // An empty constant such as that of messart gives Null, while "0" as for massstab is a
        // real value.
        return *p.constant ? FieldValue(u(p.constant)) : FieldValue::null();
    case StepValue::StepId:
        return ids.step;
    case StepValue::DataId:
        return ids.data;
    case StepValue::Common:
        // Of the four common positions vorgang_id alone has no constant and takes the current id;
        // version_pool, version_lokal and deprecated give "0", "1" and "0".
        return *p.constant ? FieldValue(u(p.constant)) : FieldValue(mExportDB::aktVorgangID());
    case StepValue::Number:
        // Read at the moment of writing, so the counter has to stay unchanged until the whole step
        // element is done.
        return QString::number(mExportDB::dokuSchrittNr());
    case StepValue::Description:
        return rec.beschreibung;
    case StepValue::Changed:
        return rec.lastChange;
    case StepValue::Leader:
        return mExportDB::aktGrabungsleiter();
    case StepValue::Befund:
        return rec.befundId;
    case StepValue::Fund:
        return rec.fundId;
    case StepValue::Erst:
        return rec.erstzuweisung;
    case StepValue::Typ:
        return rec.typ;
    case StepValue::Extension:
        return rec.erweiterung;
    }
    return FieldValue::null();
}

// The form of the position decides the text, with one exception that has to be tested before the
// switch: the extension has the form GuidOrNil, which would handle the value from DS_List.txt as a
// GUID.
QString positionText(const StepPosition &p, const mExportDB::VeldamarStepRecord &rec,
                     const StepIds &ids)
{
    const FieldValue v = positionValue(p, rec, ids);
    // A source step's extension is written as it stands, "" included.
    if (p.value == StepValue::Extension && rec.erweiterungAsIs)
        return VeldamarForms::text(v);
    switch (p.form) {
    case StepForm::Attribute:
        return VeldamarForms::asIs(v);
    case StepForm::Text:
        return VeldamarForms::text(v);
    case StepForm::GuidOrNil:
        return VeldamarForms::guidOrNil(v);
    case StepForm::Date:
        return VeldamarForms::date(v);
    case StepForm::Timestamp:
        return VeldamarForms::timestamp(v);
    }
    return QString();
}

// One position into an element: an attribute, or a child element that
// stands even when its value fails.
bool writePosition(ErrPtnr::Scope &scope, VeldamarElement e, const StepPosition &p,
                   const mExportDB::VeldamarStepRecord &rec, const StepIds &ids)
{
    const QString name = u(p.name);
    if (p.form == StepForm::Attribute) {
        // Value and attribute share one step, so a value that fails leaves the attribute out.
        scope.step([&] { e.setAttribute(name, positionText(p, rec, ids)); });
    } else {
        VeldamarElement child;
        // Appending and filling are separate steps, so a value that fails and is continued leaves
        // an empty element; if appending itself fails, no text is tried.
        if (scope.step([&] { child = e.appendChild(name); }))
            scope.step([&] { child.appendText(positionText(p, rec, ids)); });
    }
    // True also after an error that was continued; false just when the scope was left, which the
    // callers take as the signal to stop.
    return !scope.left();
}

// The single-find fields the run writes as steps, with their labels; only
// these names ever go into a statement.
constexpr std::array<std::pair<const char *, const char *>, 7> kFindFields{{
    {"FndProvenienz", "Provenienz"},
    {"FndLiteratur", "Literatur"},
    {"RestBeschreibung", "Restaurierung-Beschreibung"},
    {"RestBemerkung", "Restaurierung-Bemerkung"},
    {"RestHerstellung", "Restaurierung-Herstellung"},
    {"RestZustand", "Restaurierung-Zustand"},
    {"RestMassnahmen", "Restaurierung-Maßnahmen"},
}};

using Describe = std::function<FieldValue(const Recordset &)>;

// Writes one step per row of the query: columns `guid` (the record's mGUID)
// and `timestampz`, and what describe reads. The number goes up after each
// step.
bool writeSteps(ErrPtnr::Scope &scope, mExportDB::VeldamarStepSections sections,
                const QString &sql, const QVariantList &binds, const Describe &describe,
                bool feature, const char *erstzuweisung)
{
    Recordset rs;
    bool hasRows = false;
    scope.step([&] { rs = VeldamarSectionWriter::openForward(sql, binds); });
    scope.step([&] { hasRows = !rs.isEOF(); });
    while (hasRows && !scope.left()) {
        // A fresh record per row keeps a GUID or text of the previous row from carrying over.
        mExportDB::VeldamarStepRecord rec;
        // feature chooses the one GUID field that is filled: befundId for features, fundId for
        // finds. The other keeps its default, and both positions, 36 and 43, are written in either
        // case.
        scope.step([&] {
            rec.beschreibung = describe(rs);
            rec.lastChange = rs.field(u("timestampz"));
            (feature ? rec.befundId : rec.fundId) = rs.field(u("guid"));
            rec.erstzuweisung = u(erstzuweisung);
        });
        if (scope.left() || !mExportDB::writeDokuSchritt(scope, sections, rec))
            break;
        bool more = false;
        if (!VeldamarSectionWriter::moveNext(scope, rs, more))
            break;
        // Raised after the row move, also behind the last row, so the next writer carries on with
        // an unused number. With three rows starting at 1 the counter ends at 4.
        mExportDB::setDokuSchrittNr(mExportDB::dokuSchrittNr() + 1);
        hasRows = more;
    }
    return !scope.left();
}

// Gets both sections by their paths, the ones the source writers use too, so that the steps gather
// in the same two places.
mExportDB::VeldamarStepSections findSections(ErrPtnr::Scope &scope, VeldamarDocument &doc)
{
    mExportDB::VeldamarStepSections s;
    scope.step([&] { s.steps = doc.section(u("/request/dokumentationsschritte")); });
    scope.step([&] { s.data = doc.section(u("/request/dokuschrittdaten")); });
    return s;
}

// The source file into its step folder under its own file name, never
// outside that folder; a file of that name is replaced.
void copySourceFile(const QString &name, const QString &folder)
{
    const QString fileName = QFileInfo(name).fileName();
    // A path ending in a slash gives an empty name; that, "." and ".." would make the target the
    // folder itself or its parent.
    if (fileName.isEmpty() || fileName == u(".") || fileName == u(".."))
        throw SedimoError::fileNotFound(name, u("mExportDB"));
    const QString target = folder + u("/") + fileName;
    // Checked before the old target is removed, so a missing source does not cost the copy that is
    // already there.
    if (!QFileInfo(name).isFile())
        throw SedimoError::fileNotFound(name, u("mExportDB"));
    // QFile::copy does not overwrite, so a target of that name has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw SedimoError::fileAccess(target, u("mExportDB"));
    if (!QFile::copy(name, target))
        throw SedimoError::fileAccess(target, u("mExportDB"));
}

QString fieldText(const Recordset &rs, const char *field)
{
    return VeldamarForms::text(rs.field(u(field)));
}

} // namespace

namespace mExportDB {

// Writes a memo or find-field step as a whole: the step element, its row in the step list and its
// data row. The caller raises the step number afterwards. False means that the scope was left, and
// what was written up to then stays in the document.
bool writeDokuSchritt(ErrPtnr::Scope &scope, VeldamarStepSections sections,
                      const VeldamarStepRecord &rec)
{
    StepIds ids;
    VeldamarElement step;
    if (!scope.step([&] { step = sections.steps.appendChild(u("dokuschritt")); }) && scope.left())
        return false;
    scope.step([&] { ids.step = VeldamarForms::newId(); });
    if (!writePosition(scope, step, kRecord[0], rec, ids))
        return false;
    // With file name "X" and step number 5 the folder is "X_B_5". quellid is not set here;
    // writeDokuSchrittFolders copies a file just where it is neither Null nor 0.
    scope.step([&] {
        Recordset &list = rsDokuSchritte();
        list.addNew();
        list.setValue(u("schrittnr"), dokuSchrittNr());
        list.setValue(u("foldername"),
                      QString(asgDateiName() + u("_B_") + QString::number(dokuSchrittNr())));
        list.update();
    });
    VeldamarElement data;
    scope.step([&] { data = sections.data.appendChild(u("dokuschrittdaten")); });
    scope.step([&] { ids.data = VeldamarForms::newId(); });
    if (scope.left() || !writePosition(scope, data, kRecord[kFirstData], rec, ids))
        return false;
    for (std::size_t pos = 1; pos <= 4; ++pos)
        if (!writePosition(scope, step, kRecord[pos], rec, ids) ||
            !writePosition(scope, data, kRecord[pos], rec, ids))
            return false;
    VeldamarElement link;
    // In the data row the step id is a child element, not an attribute as in position 0 of the
    // step, so it is written by hand and not through the table. It ties the row to its step.
    if (scope.step([&] { link = data.appendChild(u("dokuschritt_id")); }))
        scope.step([&] { link.appendText(ids.step); });
    if (scope.left())
        return false;
    for (std::size_t pos = 5; pos < kFirstData; ++pos)
        if (!writePosition(scope, step, kRecord[pos], rec, ids))
            return false;
    for (std::size_t pos = kFirstData + 1; pos < kRecord.size(); ++pos)
        if (!writePosition(scope, data, kRecord[pos], rec, ids))
            return false;
    // Position 23 has already gone into the step with the loop above; the data row gets it after
    // erstzuweisung, the place it also has in stepDataColumns.
    if (!writePosition(scope, data, kRecord[kTimestamp], rec, ids))
        return false;
    // The data row names the leader as text, braces and all.
    VeldamarElement leader;
    if (scope.step([&] { leader = data.appendChild(u("grabungsleiter")); }))
        scope.step([&] { leader.appendText(aktGrabungsleiter()); });
    return !scope.left();
}

// Writes just the step element, for callers that bring their own id and add the step-list row
// themselves, as exportVeldamarDS does for sources. The data rows of such a step come from the
// link writers, tied by the same id.
bool writeDokuSchrittElement(ErrPtnr::Scope &scope, VeldamarElement steps,
                             const VeldamarStepRecord &rec, const QString &stepId)
{
    StepIds ids;
    ids.step = stepId;
    VeldamarElement step;
    if (!scope.step([&] { step = steps.appendChild(u("dokuschritt")); }) && scope.left())
        return false;
    for (std::size_t pos = 0; pos < kFirstData; ++pos)
        if (!writePosition(scope, step, kRecord[pos], rec, ids))
            return false;
    return true;
}

// Starts the numbering: it appends both sections under parent and sets the step number to 1. The
// other step writers carry on from the number they find, so a run of this one after them would
// give out numbers a second time, and with them folder names. Features with a Null or empty memo
// get no step.
qint32 exportVeldamarDSBfnMemo(qint32 asgId, VeldamarDocument &, VeldamarElement parent)
{
    ErrPtnr::Scope scope(u("mExportDB"), u("Function exportVeldamarDSBfnMemo() l Long"));
    VeldamarStepSections sections;
    scope.step([&] { sections.steps = parent.appendSection(u("dokumentationsschritte")); });
    scope.step([&] { sections.data = parent.appendSection(u("dokuschrittdaten")); });
    setDokuSchrittNr(1);
    if (scope.left())
        return 0;
    // A memo of blanks is text and makes a step.
    writeSteps(scope, sections,
               u("SELECT tbBefund.BfnMemo AS beschreibung, tbBefund.LastChange AS timestampz, "
                 "tbBefund.mGUID AS guid FROM tbBefund WHERE tbBefund.BfnMemo IS NOT NULL "
                 "AND tbBefund.BfnMemo <> '' AND tbBefund.BfnAsgNr = ? "
                 "ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnID"),
               {asgId}, [](const Recordset &rs) { return FieldValue(fieldText(rs, "beschreibung")); },
               true, "1");
    return scope.left() ? 0 : 1;
}

// Groups and single finds get a step even with an empty memo, since the query does not filter on
// it. The two halves of the UNION need the same columns, so a group fills the sort keys of a find
// with constants, and asgId is bound once for each half. kind sorts a group (0) before its finds
// (1).
qint32 exportVeldamarDSFndMemo(qint32 asgId, VeldamarDocument &doc, VeldamarElement)
{
    ErrPtnr::Scope scope(u("mExportDB"), u("Function exportVeldamarDSFndMemo() l Long"));
    const VeldamarStepSections sections = findSections(scope, doc);
    if (scope.left())
        return 0;
    // Each group by its sort keys, followed by its single finds by theirs.
    writeSteps(scope, sections,
               u("SELECT tbFundGrp.FndNr AS gruppe, NULL AS einzel, 0 AS kind, "
                 "tbFundGrp.FndMemo AS memo, tbFundGrp.LastChange AS timestampz, "
                 "tbFundGrp.mGUID AS guid, tbFundGrp.Sort1 AS g1, tbFundGrp.Sort2 AS g2, "
                 "tbFundGrp.Sort3 AS g3, tbFundGrp.FndGrpID AS gid, 0 AS e1, '' AS e2, 0 AS e3, "
                 "0 AS eid FROM tbFundGrp WHERE tbFundGrp.FndAsgNr = ? "
                 "UNION SELECT tbFundGrp.FndNr AS gruppe, tbEFund.FndNr AS einzel, 1 AS kind, "
                 "tbEFund.FndMemo AS memo, tbEFund.LastChange AS timestampz, "
                 "tbEFund.mGUID AS guid, tbFundGrp.Sort1 AS g1, tbFundGrp.Sort2 AS g2, "
                 "tbFundGrp.Sort3 AS g3, tbFundGrp.FndGrpID AS gid, tbEFund.Sort1 AS e1, "
                 "tbEFund.Sort2 AS e2, tbEFund.Sort3 AS e3, tbEFund.FndID AS eid "
                 "FROM tbFundGrp, tbEFund WHERE tbEFund.FndGrpNr = tbFundGrp.FndGrpID "
                 "AND tbFundGrp.FndAsgNr = ? "
                 "ORDER BY g1, g2, g3, gid, kind, e1, e2, e3, eid"),
               {asgId, asgId},
               [](const Recordset &rs) {
                   // Group 12 gives "Fundnummer: 12"; its single find 3 gives "Fundnummer: 12-3".
                   // Two line feeds and the memo follow.
                   QString number = fieldText(rs, "gruppe");
                   if (rs.field(u("kind")).toLongLong() == 1)
                       number += u("-") + fieldText(rs, "einzel");
                   return FieldValue(u("Fundnummer: ") + number + u("\n\n") + fieldText(rs, "memo"));
               },
               false, "1");
    return scope.left() ? 0 : 1;
}

// sql has to deliver guid, timestampz and wert, and also bezeichnung if label is null. The GUID
// lands in fund_id, so it must be that of a find group or single find. erstzuweisung is "0" here,
// whereas the memo writers give "1".
qint32 exportVeldamarDSFndSonst(qint32, VeldamarDocument &doc, VeldamarElement,
                                const QString &sql, const QVariantList &binds,
                                const QString &label)
{
    ErrPtnr::Scope scope(u("mExportDB"), u("Function exportVeldamarDSFndSonst() l Long"));
    const VeldamarStepSections sections = findSections(scope, doc);
    if (scope.left())
        return 0;
    writeSteps(scope, sections, sql, binds,
               [label](const Recordset &rs) {
                   // The test is for a null string, not an empty one: an empty label would give a
                   // text that begins with the colon. Label "Literatur" and value "S. 5" give
                   // "Literatur: S. 5".
                   const QString name = label.isNull() ? fieldText(rs, "bezeichnung") : label;
                   return FieldValue(name + u(": ") + fieldText(rs, "wert"));
               },
               false, "0");
    return scope.left() ? 0 : 1;
}

// Writes a step for each find-ticket amount that is neither Null nor empty, so one group can give
// several steps with the same fund_id. The null label makes exportVeldamarDSFndSonst take the name
// from bezeichnung, row by row.
qint32 exportVeldamarDSFndZettelB(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent)
{
    ErrPtnr::Scope scope(u("mExportDB"), u("Function exportVeldamarDSFndZettelB() l Long"));
    // Stays 0 if the call below throws and the error is continued, so that case does not pass for
    // success.
    qint32 result = 0;
    scope.step([&] {
        result = exportVeldamarDSFndSonst(
            asgId, doc, parent,
            u("SELECT tbFndZettelKat.FndZettelBezeichnung AS bezeichnung, "
              "tbFndZettelMengen.FndzettelKatMenge AS wert, tbFundGrp.LastChange AS timestampz, "
              "tbFundGrp.mGUID AS guid FROM tbFundGrp, tbFndZettelKat, tbFndZettelMengen "
              "WHERE tbFndZettelKat.FundZettelKatNr = tbFndZettelMengen.FundZettelKatNr "
              "AND tbFndZettelMengen.FundGrpID = tbFundGrp.FndGrpID "
              "AND tbFndZettelMengen.FndzettelKatMenge IS NOT NULL "
              "AND tbFndZettelMengen.FndzettelKatMenge <> '' AND tbFundGrp.FndAsgNr = ? "
              "ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndGrpID, "
              "tbFndZettelKat.FundZettelKatNr"),
            {asgId}, QString());
    });
    return scope.left() ? 0 : result;
}

qint32 exportVeldamarDSFndOther(qint32 asgId, VeldamarDocument &doc, VeldamarElement parent,
                                const QString &column, const QString &label)
{
    ErrPtnr::Scope scope(u("mExportDB"), u("Function exportVeldamarDSFndOther() l Long"));
    QString field;
    // Only a field of the fixed list reaches the statement; any other name
    // is refused before anything runs.
    scope.step([&] {
        // field is taken from the table and not from the argument; it goes into the SQL as text
        // because a column name cannot be bound.
        for (const auto &f : kFindFields)
            if (column == QLatin1String(f.first))
                field = u(f.first);
        if (field.isEmpty())
            throw SedimoError(5, u("Ungültiges Feld: ") + column, u("mExportDB"));
    });
    // A refused name also ends here if its error was continued, since there is no column to query.
    if (scope.left() || field.isEmpty())
        return 0;
    qint32 result = 0;
    const QString f = u("tbEFund.") + field;
    scope.step([&] {
        result = exportVeldamarDSFndSonst(
            asgId, doc, parent,
            u("SELECT ") + f + u(" AS wert, tbEFund.LastChange AS timestampz, "
                                 "tbEFund.mGUID AS guid FROM tbFundGrp, tbEFund "
                                 "WHERE tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND ") +
                f + u(" IS NOT NULL AND ") + f +
                u(" <> '' AND tbFundGrp.FndAsgNr = ? "
                  "ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                  "tbFundGrp.FndGrpID, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, "
                  "tbEFund.FndID"),
            {asgId}, label);
    });
    return scope.left() ? 0 : result;
}

// Turns entry 0 to 6 of kFindFields into a ready writer, 1 for example into FndLiteratur with the
// label Literatur. An index outside that range gives an empty writer instead of an error.
VeldamarWriter veldamarFindFieldCall(int index)
{
    if (index < 0 || index >= int(kFindFields.size()))
        return {};
    const QString column = u(kFindFields[std::size_t(index)].first);
    const QString label = u(kFindFields[std::size_t(index)].second);
    return [column, label](qint32 asgId, VeldamarDocument &doc, VeldamarElement parent) {
        return exportVeldamarDSFndOther(asgId, doc, parent, column, label);
    };
}

// Works through the step list once the writers have filled it: one folder per row, plus the
// source's file where the row names a source. outputFolder has to end with a slash: "C:/out/"
// gives "C:/out/dokumentationsschritte/", while "C:/out" would give
// "C:/outdokumentationsschritte/".
bool writeDokuSchrittFolders(ErrPtnr::Scope &scope, const QString &outputFolder)
{
    Recordset &list = rsDokuSchritte();
    // A list that is not open holds no steps to work through, so there is nothing to make and the
    // call succeeds.
    if (!list.isOpen())
        return true;
    const QString base = outputFolder + u("dokumentationsschritte/");
    scope.step([&] { list.moveFirst(); });
    while (!scope.left()) {
        bool end = true;
        if (!scope.step([&] { end = list.isEOF(); }) || end)
            break;
        const QString folder = base + VeldamarForms::text(list.field(u("foldername")));
        scope.step([&] { mHelper::createFolderIfMissing(folder); });
        const FieldValue source = list.field(u("quellid"));
        if (!scope.left() && !source.isNull() && source.toLongLong() != 0) {
            QString name;
            scope.step([&] {
                name = Navigation::getQuellFullName(qint32(source.toLongLong()), false, false);
            });
            // An empty name is treated like the mark "(n.v.)": nothing is copied, no error is
            // raised and the folder stays.
            if (name.isEmpty())
                name = u("(n.v.)");
            if (!scope.left() && !name.contains(u("(n.v.)")))
                scope.step([&] { copySourceFile(name, folder); });
        }
        if (scope.left())
            break;
        // A move that fails ends the loop even when it is continued; otherwise the same row could
        // come round again without end.
        if (!scope.step([&] { list.moveNext(); }))
            break;
    }
    return !scope.left();
}

} // namespace mExportDB
