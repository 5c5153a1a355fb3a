/*
 * Builds the SELECT statements that fill the pick lists of the search tabs and returns them as
 * Fill values, together with the column to show and the column to bind; nothing is executed here.
 * The record lists are driven by the table kRows: recordFill finds the row by its filler name,
 * takes the first parent with a chosen id and otherwise uses the row's rule for no parent.
 * recordFillers publishes the same rows, and its parents list gives the order in which recordFill
 * expects its parents argument. The other functions build statements over tbAuswahl and the user
 * table. Settings::current reads the program state once, so that the builders depend on their
 * arguments alone.
 */
#include "search/SearchPickLists.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_auswahl.h"

#include <QHash>

namespace SearchPickLists {

namespace {

constexpr qint32 kMuseumRight = 28;

// How a record list behaves without a chosen parent.
enum class Without {
    Excavations,   // no parents: every excavation, as the museum right allows
    All,           // the fixed statement
    Nothing,       // no statement: the list stays empty
    Mode4Distinct, // in UI mode 4 each complex number once, without ids
    ExtDistinct,   // in the extended variant or UI mode 4 each phase name once
};

// A parent combo and the start of the statement used when it has a choice. The parent's id is
// appended directly, so head must end right after the "= " of its condition. Entries left out in
// an initialiser have a null parent.
struct Head
{
    const char *parent;
    const char *head;
};

// One record list. With a parent chosen the statement is head + id + order, so order must begin
// with a blank; withoutParent is a complete statement of its own. The members point to string
// literals, which live as long as the program.
struct Row
{
    const char *filler;
    const char *combo;
    const char *listField;
    const char *boundColumn;
    // In order of priority, the narrowest parent first. Used entries must stand in front without
    // gaps, because recordFill stops at the first null parent.
    Head heads[3];
    const char *order;
    const char *withoutParent;
    Without without;
    // Has no influence on the statement; recordFillers just hands it on to the caller.
    bool registers;
};

// The feature and trench heads of the link tables; the blank after "AND "
// is doubled as the statements have always been written.
const char kSchnittByBfn[] =
    "SELECT tbSchnitt.SchnittNr, tbSchnitt.SchnittID FROM tbSchnitt, tbSchnittZuordnung WHERE "
    "tbSchnittZuordnung.SchnittID = tbSchnitt.SchnittId AND  tbSchnittZuordnung.BfnID = ";
const char kSchnittByAsg[] = "SELECT SchnittNr, SchnittID FROM tbSchnitt WHERE SchnittAsgNr = ";
const char kSchnittOrder[] =
    " ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr;";
const char kSchnittAll[] = "SELECT SchnittNr, SchnittID FROM tbSchnitt ORDER BY SchnittAsgNr, "
                           "tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr;";

const char kBfnByAsg[] = "SELECT BfnID, BfnNr FROM tbBefund WHERE BfnAsgnr = ";
const char kBfnOrder[] = " ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, BfnNr";
const char kBfnAll[] = "SELECT BfnID, BfnNr FROM tbBefund ORDER BY tbBefund.Sort1, tbBefund.Sort2, "
                       "tbBefund.Sort3, BfnNr";

const char kKomplexByBfn[] =
    "SELECT tbBfnKomplex.BfnKomplexNr, tbBfnKomplex.BfnKomplexID FROM tbBfnKomplexZuordnung, "
    "tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID = tbBfnKomplexZuordnung.BfnKomplexID AND  "
    "tbBfnKomplexZuordnung.BfnID = ";
const char kKomplexByAsg[] =
    "SELECT BfnKomplexNr, BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexAsg = ";
const char kKomplexOrder[] =
    " ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, "
    "tbBfnKomplex.BfnKomplexNr;";
// Record 0 is left out here, whereas the statements that start from a parent rely on the parent
// condition alone.
const char kKomplexAll[] =
    "SELECT BfnKomplexNr, BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexID <> 0 ORDER BY "
    "tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr;";
const char kKomplexOrderShort[] =
    " ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, BfnKomplexNr;";
const char kKomplexAllShort[] =
    "SELECT BfnKomplexNr, BfnKomplexID FROM tbBfnKomplex WHERE BfnKomplexID <> 0 ORDER BY "
    "tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3, BfnKomplexNr;";
// The sort columns are selected too because many databases accept ORDER BY with DISTINCT only on
// selected columns. DISTINCT thus works on the number plus its sort values, so a number stored
// with differing sort values appears more than once. No id is selected, which is why recordFill
// leaves the bound column empty for it.
const char kKomplexDistinct[] =
    "SELECT DISTINCT BfnKomplexNr, tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, tbBfnKomplex.Sort3 "
    "FROM tbBfnKomplex WHERE BfnKomplexID <> 0 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, "
    "tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr;";

const char kPhaseByAsg[] = "SELECT Bezeichnung, BauPhaseID FROM tbBauPhase WHERE BauphaseAsg = ";
const char kPhaseOrder[] =
    " ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, Bezeichnung;";
const char kPhaseAll[] =
    "SELECT Bezeichnung, BauPhaseID FROM tbBauPhase ORDER BY tbBauphase.Sort1, "
    "tbBauphase.Sort2, tbBauphase.Sort3, Bezeichnung;";
// Built like kKomplexDistinct: names without ids, with the sort columns selected for the sake of
// ORDER BY.
const char kPhaseDistinct[] =
    "SELECT DISTINCT Bezeichnung, tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3 FROM "
    "tbBauPhase ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, tbBauphase.Sort3, Bezeichnung;";

const char kFlaecheBySchnitt[] =
    "SELECT FlaecheNr, FlaecheID FROM tbFlaeche WHERE FlaecheSchnittNr = ";
const char kFlaecheOrder[] = " ORDER BY Sort1, Sort2, Sort3, FlaecheNr;";

const char kAsgAll[] = "SELECT AsgID, AsgTxt FROM tbAusgrab ORDER BY AsgTxt;";
// In SQL a comparison with NULL is not true, so an excavation whose FndStID is NULL drops out here
// as well as one with -1.
const char kAsgWithoutMuseum[] =
    "SELECT AsgID, AsgTxt FROM tbAusgrab WHERE FndStID <> -1 ORDER BY AsgTxt ;";

// The rows that differ by their tab only.
constexpr Row excavations(const char *filler, const char *combo)
{
    // heads and order stay empty because recordFill returns for Without::Excavations before it
    // looks at parents.
    return {filler, combo, "AsgTxt", "AsgID", {}, "", kAsgAll, Without::Excavations, false};
}
constexpr Row areas(const char *filler, const char *combo, const char *trench)
{
    // An area list needs its trench: without one, Without::Nothing gives an empty statement, so
    // withoutParent is never used.
    return {filler,        combo, "FlaecheNr",      "FlaecheID", {{trench, kFlaecheBySchnitt}},
            kFlaecheOrder, "",    Without::Nothing, true};
}
// The complexes of a chosen feature (through its links), else of a chosen
// excavation; on the feature and sources tabs of the excavation only.
constexpr Row complexesOf(const char *filler, const char *combo, const char *feature,
                          const char *excavation)
{
    // The feature stands before the excavation, so a chosen feature narrows the list to its linked
    // complexes even if an excavation is chosen as well.
    return {filler,
            combo,
            "BfnKomplexNr",
            "BfnKomplexID",
            {{feature, kKomplexByBfn}, {excavation, kKomplexByAsg}},
            kKomplexOrder,
            kKomplexAll,
            Without::Mode4Distinct,
            true};
}
constexpr Row complexesOfExcavation(const char *filler, const char *combo, const char *excavation)
{
    return {filler,
            combo,
            "BfnKomplexNr",
            "BfnKomplexID",
            {{excavation, kKomplexByAsg}},
            kKomplexOrderShort,
            kKomplexAllShort,
            Without::Mode4Distinct,
            true};
}
constexpr Row phases(const char *filler, const char *combo, const char *excavation)
{
    // A chosen excavation gives phases with their ids in every mode; the names without ids come up
    // only when none is chosen.
    return {filler,      combo,     "Bezeichnung",        "BauPhaseID", {{excavation, kPhaseByAsg}},
            kPhaseOrder, kPhaseAll, Without::ExtDistinct, false};
}

// The filler name is the key and must be unique, since a later duplicate would replace the earlier
// row in rowOf's index. Filler and combo names do not follow from each other: "fillFndNrQ" fills
// "DCFundGrpQ". Spelling counts down to the letter case, as in "DCBauPhaseBFN" beside
// "DCBauphaseFnd".
const Row kRows[] = {
    excavations("fillDCAsg", "DCAsg"),
    excavations("fillDCAsgBFN", "DCAsgBFN"),
    excavations("fillDCAsgFnd", "DCAsgFnd"),
    excavations("fillDCAsgQ", "DCAsgQ"),
    {"fillDCBfnNr",
     "DCBfnNr",
     "BfnNr",
     "BfnID",
     {{"DCAsg", kBfnByAsg}},
     kBfnOrder,
     kBfnAll,
     Without::All,
     false},
    {"fillDCBefStratBFN",
     "DCBefStratBFN",
     "BfnNr",
     "BfnID",
     {{"DCAsgBFN", kBfnByAsg}},
     " ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, BfnNr;",
     "SELECT BfnID, BfnNr FROM tbBefund ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, "
     "BfnNr;",
     Without::All,
     false},
    {"fillDCBfnNrFnd",
     "DCBfnNrFnd",
     "BfnNr",
     "BfnID",
     {{"DCAsgFnd", kBfnByAsg}},
     kBfnOrder,
     kBfnAll,
     Without::All,
     false},
    {"fillDCBfnNrQ",
     "DCBfnNrQ",
     "BfnNr",
     "BfnID",
     {{"DCSchnittQ",
       "SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund, tbSchnittZuordnung WHERE "
       "tbBefund.BfnID = tbSchnittZuordnung.BfnID AND tbSchnittZuordnung.SchnittID = "},
      {"DCAsgQ", "SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund WHERE BfnAsgnr = "}},
     " ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, Bfnnr;",
     "SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund ORDER BY tbBefund.Sort1, "
     "tbBefund.Sort2, tbBefund.Sort3, Bfnnr;",
     Without::All,
     false},
    {"fillDCSchnitt",
     "DCSchnitt",
     "SchnittNr",
     "SchnittID",
     {{"DCBfnNr", kSchnittByBfn}, {"DCAsg", kSchnittByAsg}},
     kSchnittOrder,
     kSchnittAll,
     Without::All,
     false},
    {"fillDCSchnittBFN",
     "DCSchnittBFN",
     "SchnittNr",
     "SchnittID",
     {{"DCAsgBFN", kSchnittByAsg}},
     " ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, SchnittNr",
     "SELECT SchnittNr, SchnittID FROM tbSchnitt ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, "
     "tbSchnitt.Sort3, SchnittNr;",
     Without::All,
     true},
    {"fillDCSchnittFnd",
     "DCSchnittFnd",
     "SchnittNr",
     "SchnittID",
     {{"DCBfnNrFnd", kSchnittByBfn}, {"DCAsgFnd", kSchnittByAsg}},
     kSchnittOrder,
     kSchnittAll,
     Without::All,
     false},
    {"fillDCSchnittQ",
     "DCSchnittQ",
     "SchnittNr",
     "SchnittID",
     {{"DCAsgQ", "SELECT SchnittNr, SchnittID FROM tbSchnitt WHERE SchnittasgNr = "}},
     " ORDER BY Sort1, Sort2, Sort3, SchnittNr;",
     "SELECT SchnittNr, SchnittID FROM tbSchnitt ORDER BY Sort1, Sort2, Sort3, SchnittNr;",
     Without::All,
     false},
    areas("fillDCFlaeche", "DCFlaeche", "DCSchnitt"),
    areas("fillDCFlaecheBFN", "DCFlaecheBFN", "DCSchnittBFN"),
    areas("fillDCFlaecheFnd", "DCFlaecheFnd", "DCSchnittFnd"),
    areas("fillDCFlaecheQ", "DCFlaecheQ", "DCSchnittQ"),
    complexesOf("fillDCKomplex", "DCBfnKomplex", "DCBfnNr", "DCAsg"),
    complexesOfExcavation("fillDCKomplexBFN", "DCBfnKomplexBFN", "DCAsgBFN"),
    complexesOf("fillDCKomplexFnd", "DCBfnKomplexFnd", "DCBfnNrFnd", "DCAsgFnd"),
    complexesOfExcavation("fillDCKomplexQ", "DCBfnKomplexQ", "DCAsgQ"),
    phases("fillDCBauPhase", "DCBauPhase", "DCAsg"),
    phases("fillDCBauPhaseBFN", "DCBauPhaseBFN", "DCAsgBFN"),
    phases("fillDCBauphaseFnd", "DCBauphaseFnd", "DCAsgFnd"),
    phases("fillDCPhaseQ", "DCPhaseQ", "DCAsgQ"),
    {"fillFndNrQ",
     "DCFundGrpQ",
     "FndNr",
     "FndGrpID",
     {{"DCBfnNrQ", "SELECT FndNr, FndGrpID FROM tbFundGrp WHERE FndBfnNr = "},
      {"DCSchnittQ", "SELECT FndNr, FndGrpID FROM tbFundGrp WHERE FndSchnitt = "},
      {"DCAsgQ", "SELECT FndNr, FndGrpID FROM tbFundGrp WHERE FndAsgNr = "}},
     " ORDER BY Sort1, Sort2, Sort3, FndNr;",
     "SELECT FndNr, FndGrpID FROM tbFundGrp ORDER BY Sort1, Sort2, Sort3, FndNr;",
     Without::All,
     true},
    {"fillDCEFund",
     "DCEFundQ",
     "FndNr",
     "FndID",
     {{"DCFundGrpQ", "SELECT FndNr, FndID FROM tbEFund WHERE FndGrpNr = "}},
     " ORDER BY Sort1, Sort2, Sort3, FndNr;",
     "",
     Without::Nothing,
     true},
};

// Finds a row by its exact filler name, or gives a null pointer for an unknown one. The index is
// built on the first call and points into kRows, whose rows stay in place for the whole run.
const Row *rowOf(const QString &filler)
{
    static const QHash<QString, const Row *> index = [] {
        QHash<QString, const Row *> h;
        for (const Row &r : kRows)
            h.insert(QLatin1String(r.filler), &r);
        return h;
    }();
    return index.value(filler);
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// QString::number writes plain digits without group separators, whatever the locale, so the result
// can go straight into SQL.
QString id(qint64 value)
{
    return QString::number(value);
}

const QString kKat = QStringLiteral("AuswahlKategorie");
const QString kAuswahlID = QStringLiteral("AuswahlID");

// Wraps a statement over tbAuswahl with its usual two columns. Callers pass an empty statement for
// a list that is to stay empty.
Fill lookup(const QString &sql)
{
    return Fill{sql, kKat, kAuswahlID};
}

// The top-level entries of a kind, for a material box only those whose
// definition row admits it (Material1 ... Material6 = 1).
Fill materialTopLevel(int kind, int materialIndex, const Settings &settings)
{
    // The WHERE clause opens two parentheses: the inner one closes before the period filter, the
    // outer one after it. The filter must therefore be empty or continue a condition, for example
    // with AND. Kind 300 with material index 2 asks for AuswahlTypNr = 300 and Material3 = 1.
    const QString k = QString::number(kind);
    QString sql;
    // An index outside 0 to 5 means no material: tbFndDef is not joined and entries without a
    // definition row are listed too.
    if (materialIndex < 0 || materialIndex > 5)
        sql = QStringLiteral(
                  "SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE ((AuswahlTypNr = ") +
              k + QStringLiteral(" AND AuswahlNr IS NULL ) ");
    else
        sql = QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE "
                             "((AuswahlTypNr = ") +
              k +
              QStringLiteral(" AND AuswahlNr IS NULL AND AuswahlID = DefBezeichnung AND Material") +
              QString::number(materialIndex + 1) + QStringLiteral(" = 1) ");
    return lookup(sql + settings.periodFilter +
                  QStringLiteral(" ) ORDER BY Sortierung,  AuswahlKategorie"));
}

} // namespace

// Reads a kept value as a whole number. "12" gives 12; an empty text, "abc", "3.5" or a number too
// large for 64 bits gives 0, which the callers treat as nothing chosen. A negative number is kept
// as it is and counts as a choice.
qint64 wholeNumber(const QString &kept)
{
    bool ok = false;
    const qint64 value = kept.toLongLong(&ok);
    return ok ? value : 0;
}

// The kept id counts only while the combo's text matches an entry; otherwise an id left from an
// earlier choice would still narrow the dependent list.
qint64 chosenId(const Parent &parent)
{
    return parent.matched ? wholeNumber(parent.kept) : 0;
}

// Takes the modes and the period filter as they are at the time of the call; a later change of
// mode needs new Settings.
Settings Settings::current(bool withMuseumRule)
{
    Settings s;
    s.extendedMode = Module1::isExtendedMode();
    s.mode4 = Module1::isMode4();
    s.periodFilter = Module1::getZeitFilterSQL();
    // Entries are hidden only if the user lacks the right and museum objects exist; existsMusObj
    // is not asked when the right is there. Without withMuseumRule neither question is asked and
    // hideMuseumEntries keeps its default.
    if (withMuseumRule)
        s.hideMuseumEntries = !Module1::getUserRight(kMuseumRight) && Module1::existsMusObj();
    return s;
}

// The list is built once on the first call and not changed afterwards, so references to it and
// pointers into it stay valid until the program ends.
const QList<RecordFiller> &recordFillers()
{
    static const QList<RecordFiller> all = [] {
        QList<RecordFiller> out;
        for (const Row &r : kRows) {
            RecordFiller f;
            f.name = QLatin1String(r.filler);
            f.combo = QLatin1String(r.combo);
            // Unused heads are skipped, so parents holds just the names in use, at the same
            // positions as in the row.
            for (const Head &h : r.heads) {
                if (h.parent)
                    f.parents << QLatin1String(h.parent);
            }
            f.registers = r.registers;
            out << f;
        }
        return out;
    }();
    return all;
}

// The result points into the static list and must not be deleted; an unknown name gives a null
// pointer.
const RecordFiller *recordFiller(const QString &name)
{
    for (const RecordFiller &f : recordFillers()) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

// Expects parents in the order of RecordFiller::parents. For "fillDCSchnittFnd" with no feature
// chosen and excavation 7 matched, the first head is passed over and the second gives "... WHERE
// SchnittAsgNr = 7" followed by kSchnittOrder. An unknown filler gives an empty Fill.
Fill recordFill(const QString &filler, const QList<Parent> &parents, const Settings &settings)
{
    const Row *r = rowOf(filler);
    if (!r)
        return {};
    // The columns are set before the statement is chosen, so they are also named for a list that
    // stays empty.
    Fill f{QString(), s(r->listField), s(r->boundColumn)};
    if (r->without == Without::Excavations) {
        f.sql = s(settings.hideMuseumEntries ? kAsgWithoutMuseum : kAsgAll);
        return f;
    }
    // The test i < 3 must come first, as a row with three parents has no null entry to end the
    // loop.
    for (int i = 0; i < 3 && r->heads[i].parent; ++i) {
        // A parent missing from a shorter list counts as not chosen instead of being read out of
        // range.
        const qint64 parent = i < parents.size() ? chosenId(parents.at(i)) : 0;
        if (parent != 0) {
            // The id goes in as the digits of the whole number it was read as.
            f.sql = s(r->heads[i].head) + id(parent) + s(r->order);
            return f;
        }
    }
    // Reached only when no parent has a chosen id. The cases that break go on to the row's fixed
    // statement below.
    switch (r->without) {
    case Without::Nothing:
        return Fill{QString(), f.listField, f.boundColumn};
    // The empty bound column tells the caller that the list has no ids; the search then has to go
    // by the text, as getSearchCriteriaQuellen does for complexes in mode 4.
    case Without::Mode4Distinct:
        if (settings.mode4)
            return Fill{s(kKomplexDistinct), f.listField, QString()};
        break;
    // Also covers the extended variant, unlike the complexes, and agrees with the mode test of the
    // phase step in getSearchCriteriaQuellen.
    case Without::ExtDistinct:
        if (settings.mode4 || settings.extendedMode)
            return Fill{s(kPhaseDistinct), f.listField, QString()};
        break;
    case Without::Excavations:
    case Without::All:
        break;
    }
    f.sql = s(r->withoutParent);
    return f;
}

QString ownerListSQL()
{
    return QStringLiteral(
        "SELECT UserID, UserName From TbUser WHERE UserRights <> -1 ORDER BY UserName;");
}

Fill stratKinds()
{
    return lookup(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE "
                                 "AuswahlTypNr = 12 ORDER BY Sortierung, AuswahlKategorie;"));
}

Fill featureDetailKinds()
{
    return lookup(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE "
                                 "(AuswahlTypNr = 7) ORDER BY Sortierung, AuswahlKategorie;"));
}

// SELECT * works here because the shown and bound columns are picked by name through lookup, not
// by position.
Fill shortDescriptions(const Settings &settings)
{
    return lookup(
        QStringLiteral("SELECT * FROM tbAuswahl WHERE ((AuswahlTypNr = 9 AND AuswahlNr IS "
                       "NULL) ") +
        settings.periodFilter + QStringLiteral(" ) ORDER BY Sortierung, AuswahlKategorie;"));
}

// 0 is what wholeNumber gives for no choice, so without a main entry the list stays empty rather
// than asking for children of entry 0.
Fill shortDescriptionSubs(qint64 mainId, const Settings &settings)
{
    if (mainId == 0)
        return lookup(QString());
    return lookup(
        QStringLiteral("SELECT * FROM tbAuswahl WHERE ((AuswahlTypNr = 9 AND AuswahlNr = ") +
        id(mainId) + QStringLiteral(") ") + settings.periodFilter +
        QStringLiteral(" ) ORDER BY Sortierung, AuswahlKategorie;"));
}

// The join to tbFndMasseDef keeps only the measures that have a definition row.
Fill measures(const Settings &settings)
{
    return lookup(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndMasseDef "
                                 "WHERE ((AuswahlTypNr = 350 AND AuswahlNr IS NULL AND AuswahlID = "
                                 "DefBezeichnung) ") +
                  settings.periodFilter +
                  QStringLiteral(" ) ORDER BY Sortierung, AuswahlKategorie"));
}

Fill restorationSteps()
{
    return lookup(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE "
                                 "(((AuswahlTypNr = 700) AND AuswahlNr IS NULL)) ORDER BY "
                                 "Sortierung,  AuswahlKategorie"));
}

Fill genus(int materialIndex, const Settings &settings)
{
    // The genus lists hang below the fixed entries 1050 (Keramik) ... 1055
    // (Sonstiges); no material gives a parent no entry has.
    const qint32 parent = materialIndex >= 0 && materialIndex <= 5 ? 1050 + materialIndex : -1;
    // The OR stands outside the parentheses, so entry 0 is listed whatever the parent or the
    // period filter. With parent -1 it is the only entry that can remain.
    return lookup(QStringLiteral("SELECT * FROM tbAuswahl WHERE (AuswahlNr = ") + id(parent) +
                  QStringLiteral(" AND AuswahlTypNr <> 900 ") + settings.periodFilter +
                  QStringLiteral(" ) OR AuswahlID = 0 ORDER BY Sortierung"));
}

Fill forms(int materialIndex, const Settings &settings)
{
    return materialTopLevel(300, materialIndex, settings);
}

Fill properties(int materialIndex, const Settings &settings)
{
    return materialTopLevel(400, materialIndex, settings);
}

// Chooses the list by usage kind; a kind other than 1 or 2 gives an empty statement.
Fill usageEntries(int usageKind, qint32 materialKlasse, const Settings &settings)
{
    if (usageKind == 1) {
        // Class 100 + 10 x box; anything else is no material.
        const bool isClass =
            materialKlasse >= 100 && materialKlasse <= 150 && materialKlasse % 10 == 0;
        // Class 120 gives box 2 and thus Material3. 125 fails the test for whole tens; without
        // that test the integer division would turn it into box 2 as well. Class 0 gives -1, the
        // list not limited by material.
        return forms(isClass ? (materialKlasse - 100) / 10 : -1, settings);
    }
    // This kind does not depend on the material, so materialKlasse is ignored.
    if (usageKind == 2)
        return lookup(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE "
                                     "((AuswahlTypNr = 250 AND AuswahlNr IS NULL ) ") +
                      settings.periodFilter +
                      QStringLiteral(" ) ORDER BY Sortierung,  AuswahlKategorie"));
    return lookup(QString());
}

// The two statements differ only in a doubled blank before AND and select the same rows.
QString sourceCategoriesSQL(bool singleFindTab)
{
    return singleFindTab
               ? QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE "
                                "(AuswahlTypNr = 6  AND AuswahlNr IS NULL) ORDER BY Sortierung, "
                                "AuswahlKategorie;")
               : QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE "
                                "(AuswahlTypNr = 6 AND AuswahlNr IS NULL) ORDER BY Sortierung, "
                                "AuswahlKategorie;");
}

Fill sourceCategories()
{
    return lookup(sourceCategoriesSQL(false));
}

// Without a main dating the list stays empty, with or without the period filter.
Fill subDatings(qint64 mainId, bool withPeriodFilter, const Settings &settings)
{
    if (mainId == 0)
        return lookup(QString());
    // The filter sits inside the parentheses and the type test outside, so the type still holds if
    // the filter contains an OR.
    if (withPeriodFilter)
        return lookup(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE "
                                     "(AuswahlNr = ") +
                      id(mainId) + QStringLiteral(" ") + settings.periodFilter +
                      QStringLiteral(" ) AND AuswahlTypNr = 1 ORDER BY Sortierung"));
    // Here settings is not used at all: the sub-datings are listed whatever period is set.
    return lookup(
        QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlNr = ") +
        id(mainId) + QStringLiteral(" AND AuswahlTypNr = 1 ORDER BY Sortierung"));
}

} // namespace SearchPickLists
