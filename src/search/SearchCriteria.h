#pragma once

#include <QHash>

#include "core/db/clsSmartSQL.h"

#include <QString>
#include <QStringList>
#include <optional>

class QDate;
struct SearchFormState;

// The criteria half of the global search: the collect run turns the
// criteria controls of every tab (a SearchFormState) into one shared query
// builder and one list of readable criteria lines. Each tab has a builder
// that adds its tables, conditions and lines and, when it found a set
// criterion, its base table and id column; the search commands copy
// SearchSQL afterwards, add the base table of the kind searched and the
// joins between kinds, and run it.
//
// Every builder registers with the error reporter as a procedure of
// frmSucheGlobal and runs its criteria as numbered steps: a failing step is
// repeated (answer 0), skipped with what it added so far left in place (1),
// or ends this builder while the later builders of the run still run (2).
class SearchCriteria
{
public:
    // The shared builder; replaced at the start of every collect run.
    clsSmartSQL SearchSQL;
    // The criteria lines: elements 0 to CritCount - 1 hold the lines in the
    // order written, the element CritCount after them is always empty.
    QStringList CritText{QString()};
    qint16 CritCount = 0;
    // Whether "Suche speichern" may be pressed: off at the start of every
    // collect run, on once a builder found a set criterion.
    bool saveEnabled = false;

    // The collect run: status text back to "Status ", lines and builder
    // emptied, saving disabled, then the builders of features, find groups,
    // single finds and sources, and of museum objects where their table
    // exists, in this order.
    void collectSearchCriteria(const SearchFormState &state);
    // The feature builder alone on the current builder and lines, without
    // any reset (its criteria stand there twice after a collect run).
    void suchBfnSQL(const SearchFormState &state);

    void getSearchCriteriaBFN(const SearchFormState &state);
    void getSearchCriteriaAufnahme(const SearchFormState &state);
    void getSearchCriteriaEFund(const SearchFormState &state);
    void getSearchCriteriaQuellen(const SearchFormState &state);
    void getSearchCriteriaObj(const SearchFormState &state);

    // Appends the line label + ": " + value.
    void addCriteriaText(const QString &label, const QString &value);
    // Appends the ready lines of the ticked single-find details
    // (colFndEigen), then of the restoration steps (colRestBearbStr).
    void addDetailCriteriaText(const SearchFormState &state);
    // Appends the ready lines of the ticked loan requirements
    // (colMusAnforderungTxt).
    void addObjCriteriaText(const SearchFormState &state);

private:
    void appendReadyLines(const SearchFormState &state, const QString &listName);

    // The criteria the find-group and single-find tabs share: both ask for
    // the find group's context in the same columns, each through combos of
    // its own and lines with its own prefix. Each returns whether the
    // criterion was set (and so added).
    enum class GroupContext { Excavation, Trench, Area, Complex, Phase };
    bool addGroupContext(const SearchFormState &state, GroupContext what, const QString &combo,
                         const QString &prefix);
    // The feature of the find group: tbBefund joined, the feature's id.
    bool addGroupFeature(const SearchFormState &state, const QString &combo, const QString &label);
    // X, Y and height ranges over <table>.FndKoord... (local when the option
    // box optLocal is on, else the global columns); the boxes are
    // <boxVon>(i) and <boxBis>(i).
    bool addCoordinates(const SearchFormState &state, const QString &optLocal, const QString &boxVon,
                        const QString &boxBis, const QString &table, const QString &prefix);
    // A main entry of a two-level lookup list, or its sub entry, on one column.
    bool addMainSub(const SearchFormState &state, const QString &mainCombo, const QString &subCombo,
                    const QString &column, const QString &mainLabel, const QString &subLabel);
    // The last-change range of a tab: check box, the two pickers, the
    // base table's column.
    bool addLastChange(const SearchFormState &state, const QString &check, const QString &pickerVon,
                       const QString &pickerBis, const QString &column, const QString &prefix);
    // The archive text search over the archive row of the record (its id
    // column ownId, FndArt 1 a find group, 2 a single find) and the three
    // store-location entries (aliases <alias>1, 3, 4).
    bool addArchiveSearch(const QString &typed, const QString &alias, const QString &ownId,
                          int fndArt, const QString &label);
};

// The pieces every builder makes its conditions of. Typed and picked texts
// reach the statement only through the one quoting helper; remembered ids
// and typed numbers only as digits.
namespace SearchPattern {

// Oracle compares text with regard to letter case: there the column and the
// pattern of a text search are each wrapped in UPPER( ); the other kinds
// compare without regard to case by themselves.
struct CaseFolding
{
    QString open;
    QString close;
    QString wrap(const QString &text) const { return open + text + close; }
};
CaseFolding caseFolding();

// A typed text as the text searches read it: a text beginning with "!="
// asks for records none of whose columns contains the rest, whose blanks at
// the start (and, with trimEnd, at the end) are dropped.
struct TypedText
{
    QString text;
    bool negated = false;
    // The value of the criteria line: 'text' or nicht enthalten: 'text'.
    QString lineValue() const;
};
TypedText typedText(const QString &typed, bool trimEnd);

// The quoted LIKE pattern that finds the text anywhere ('%text%'), and the
// text itself as the whole pattern ('text'); the user's own % and _ keep
// their meaning in both.
QString containsPattern(const QString &text);
QString exactPattern(const QString &text);
// folded column, "LIKE ", folded contains pattern: the column text carries
// its own trailing blanks.
QString contains(const CaseFolding &u, const QString &column, const QString &text);

// The set tests: a lookup combo whose text matches a list entry and whose
// remembered value is neither empty nor 0; a text that is neither empty nor
// a zero.
bool comboSet(const SearchFormState &state, const QString &name);
bool textSet(const QString &text);

// A remembered value (or a typed whole number) as digits: anything but a
// whole number is the conversion error 13, so it never reaches a statement.
qint32 wholeNumber(const QString &text);
QString idText(const QString &remembered);

// A typed decimal in the German form, when the text is set and reads as
// one; written into SQL in C form and shown in the German form.
std::optional<double> decimalValue(const QString &text);
QString sqlNumber(double value);
QString shownNumber(double value);

// The range over the sort keys of two typed record numbers: Sort1 by the
// leading digits, else Sort3 by the trailing digits of the von number, the
// bis number read by the same key; empty when either value is 0.
struct NumberRange
{
    int key = 1;
    qint64 von = 0;
    qint64 bis = 0;
};
std::optional<NumberRange> recordNumberRange(const QString &vonText, const QString &bisText);
// "<table>.Sort<key> BETWEEN <von> AND <bis>"
QString rangeCondition(const QString &table, const NumberRange &range);

// The last-change filter: set when ticked and both dates are there, von not
// after bis; the condition takes in every moment of the von day to the end
// of the bis day.
bool lastChangeSet(bool ticked, const QDate &von, const QDate &bis);
QString lastChangeCondition(const QString &column, const QDate &von, const QDate &bis);
// A date of a criteria line: "dd-MM-yyyy".
QString lineDate(const QDate &date);

// Main and sub entry of a two-level lookup list: with the main entry alone
// the column is the main entry or one of its sub entries; with a sub entry
// ("" when none counts) the column is that entry.
QString mainSubCondition(const QString &column, const QString &mainRemembered,
                         const QString &subRemembered);

// A bound box of a coordinate or year range: a number that is not 0. A text
// that is no number is reported to the user and counts as not given.
std::optional<double> boundBox(const QString &text);
// A bound read as a whole number: a decimal goes to the nearest one, a half
// to the even one; beyond 32 bits it is the conversion error.
qint32 roundedWhole(double value);

// The three conditions of a span of years (columns <jahrVon>, <jahrBis>):
// the record's span overlaps the one asked for in either order of the
// bounds, and a record without years never matches.
QStringList yearConditions(const QString &jahrVon, const QString &jahrBis, qint32 von, qint32 bis);

// Several columns searched for one typed text: any of them contains it, or
// (negated) none of them does, a column without a value included.
// A contains condition over the columns may take its candidate rows from
// the tables' trigram indexes: `linked` names, for a column of another table
// than the first column's, how the first table's rows reach it
// ("tbFundGrp" -> "tbEFund.FndGrpNr", the key it points to).
QString anyColumnCondition(const CaseFolding &u, const QStringList &columns, const TypedText &t,
                           const QHash<QString, QString> &linked = {});

// "<first table>.<key> IN (<candidate rows>) AND (condition)", the rows
// that may contain `text` in one of the columns (table.column, tables as in
// anyColumnCondition) taken from the trigram indexes; the condition alone
// where the indexes cannot narrow them (see TextIndex::candidates). On
// PostgreSQL, whose LIKE reads the index itself, the condition alone over
// one table, and over linked tables "(<the first table's LIKEs> OR <link> =
// ANY (ARRAY(<linked candidates>))) AND (condition)", so the planner
// chooses between the indexes and the statement's other conditions.
QString narrowedByTextIndex(const QString &condition, const QStringList &columns,
                            const QString &text, const QHash<QString, QString> &linked = {});

} // namespace SearchPattern
