#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The statements behind the pick lists of the global search window's
// criteria tabs: the record lists (excavations, features, trenches, areas,
// complexes, phases, find groups, single finds, owners) and the lookup lists
// of tbAuswahl. Each statement is a function of what its list depends on:
// the choices of the lists above it (its parents), the user-interface
// variant, the museum right and the period filter, the material and the
// usage kind. Nothing here touches a widget; the window binds what it gets.
namespace SearchPickLists {

// What a list reads of one parent combo: whether its text matches an entry
// of its list, and the window's kept value for it (the bound value its last
// change read).
struct Parent
{
    bool matched = false;
    QString kept;
};

// The kept value as a whole number; 0 when it is empty, "0" or anything but
// a whole number ("5 OR 1=1", "abc", "1.5").
qint64 wholeNumber(const QString &kept);
// The id of a chosen parent: its text matches an entry and its kept value
// reads as a whole number other than 0. 0 when the parent is not chosen.
qint64 chosenId(const Parent &parent);

// What the statements depend on besides the parents.
struct Settings
{
    bool extendedMode = false;
    bool mode4 = false;
    // The user lacks the museum right (28) while the museum-object table
    // exists: the excavations of the museum's new entries (FndStID -1) are
    // left out.
    bool hideMuseumEntries = false;
    // " AND (...)" on the period flags, or "".
    QString periodFilter;

    // As the running program stands. The museum rule costs two queries and
    // is asked only where it matters (the excavation lists).
    static Settings current(bool withMuseumRule);
};

// One fill of a data-bound combo. A fill without statement leaves the combo
// without rows; so does a statement that yields no recordset.
struct Fill
{
    QString sql;
    QString listField;
    // "" in a distinct list: each row's shown text is its bound value.
    QString boundColumn;
};

// --- record lists ---

struct RecordFiller
{
    QString name;        // "fillDCSchnitt"
    QString combo;       // "DCSchnitt"
    QStringList parents; // the parent combos, in the order tested
    // The filler reports its own failures (under the window's name);
    // the others leave them to their caller.
    bool registers = false;
};
// The record fillers of every tab (the owner list aside).
const QList<RecordFiller> &recordFillers();
// The filler of that name; nullptr for an unknown one.
const RecordFiller *recordFiller(const QString &name);
// The fill of a record list for its parents (in the order of its parents
// list; a missing one counts as not chosen). The first chosen parent decides.
Fill recordFill(const QString &filler, const QList<Parent> &parents, const Settings &settings);

// The owner list of the sources tab (column 1 shown, the user id as the
// entry's data); the master-password row is never offered.
QString ownerListSQL();

// --- lookup lists (list field AuswahlKategorie, bound column AuswahlID) ---

Fill stratKinds();                         // DCStratBFN: every level of kind 12
Fill featureDetailKinds();                 // DCAngabeBFN: kind 7
Fill shortDescriptions(const Settings &s); // DCKurzAnspracheBFN
// DCKurzAnspracheUnterBFN: the sub entries of the chosen main entry; no
// statement without one (0).
Fill shortDescriptionSubs(qint64 mainId, const Settings &s);
Fill measures(const Settings &s); // DCMasse(i): those with a definition row
Fill restorationSteps();          // DCEigensHaupt: kind 700, top level
// DCGattung(0): the genus of the material box 0-5; -1 (or any other
// number) leaves only the placeholder entry 0.
Fill genus(int materialIndex, const Settings &s);
// DCForm(0), DCDetailAuswahl(0): top-level forms (300) or properties (400),
// for a material box 0-5 only those its definition row admits.
Fill forms(int materialIndex, const Settings &s);
Fill properties(int materialIndex, const Settings &s);
// DCDetailAuswahl(2) for the usage kind: 1 the forms of the material class
// (100 ... 150; any other class, no material filter), 2 the functions (250);
// no statement for any other kind.
Fill usageEntries(int usageKind, qint32 materialKlasse, const Settings &s);
// The source categories (kind 6) of the check lists; the single-find
// tab's query is written with two blanks before its AND.
QString sourceCategoriesSQL(bool singleFindTab);
Fill sourceCategories(); // DCKategorieQ
// The sub-datings of a main dating: with the period filter on the
// single-find tab, all of them on the feature tab. No statement without a
// main dating (0).
Fill subDatings(qint64 mainId, bool withPeriodFilter, const Settings &s);

} // namespace SearchPickLists
