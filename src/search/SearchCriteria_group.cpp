/*
 * Turns the group, coordinate, main/sub, last-change and archive fields of a search form into SQL
 * conditions on SearchSQL and readable lines for the criteria text. Every add method takes the
 * same path: it reads the form or the typed text, returns false with nothing added when the field
 * does not count, and otherwise adds both outputs and returns true. The checks, patterns and
 * number texts come from SearchPattern. Control names and labels are mostly handed in by the
 * caller, so one method can serve several sets of controls.
 */
#include "search/SearchCriteria.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "search/SearchFormState.h"

using namespace SearchPattern;

namespace {

// The literals hold UTF-8 bytes; the umlaut in "Höhe von" would be garbled if they were read as
// Latin-1.
QString u8g(const char *text)
{
    return QString::fromUtf8(text);
}

// The coordinate axes: column names (local, global) and the line labels
// shared by both systems.
struct Axis
{
    const char *local;
    const char *global;
    const char *vonLabel;
    const char *bisLabel;
};

// The row index is also the control index: addCoordinates reads box 0 for X, 1 for Y and 2 for Z.
// The order here must match the form's boxes, and the loop bound of 3 there must match the number
// of rows.
const Axis kAxes[] = {
    {"FndKoordX", "FndKoordRechts", "X-Koordinate von", "X-Koordinate bis"},
    {"FndKoordY", "FndKoordHoch", "Y-Koordinate von", "Y-Koordinate bis"},
    {"FndKoordZ", "FndKoordHueNN", "Höhe von", "Höhe bis"},
};

// The archive columns after the three store locations, in search order.
const char *const kArchiveColumns[] = {"RegalPlatzArchiv", "KartonNr",     "StOBemerkungen",
                                       "Leihnehmer",       "Ausstellungen", "SonderAusstellungen"};

} // namespace

// The switch picks the column and the way of matching, and the two lambdas do the adding. By
// default the id remembered for the chosen entry is compared, so the combo must match an entry. In
// extended mode or mode 4 some combos are matched by their text through a subselect instead, and
// then any non-empty text counts.
bool SearchCriteria::addGroupContext(const SearchFormState &state, GroupContext what,
                                     const QString &combo, const QString &prefix)
{
    const SearchFormState::Lookup l = state.lookup(combo);
    const auto byId = [&](const char *column, const QString &label) {
        if (!comboSet(state, combo))
            return false;
        // idText throws on a remembered value that is no whole number. It runs before the clause
        // is added, so a failure leaves neither a condition nor a text line behind.
        SearchSQL.AddComplexWhereClause(u8g(column) + idText(l.remembered), 0);
        addCriteriaText(prefix + label, l.text);
        return true;
    };
    // A combo matched by its typed name over every excavation: the
    // condition is built around the quoted pattern.
    const auto byName = [&](const char *head, const QString &pattern, const QString &label) {
        if (l.text.isEmpty())
            return false;
        // The head opens the bracket of the IN subselect; it is closed here, after the pattern.
        SearchSQL.AddComplexWhereClause(u8g(head) + pattern + QStringLiteral(") "), 0);
        addCriteriaText(prefix + label, l.text);
        return true;
    };
    switch (what) {
    case GroupContext::Excavation:
        return byId("tbFundGrp.FndAsgNr = ", Module1::ncAusgrabungsbezeichnung());
    case GroupContext::Area:
        return byId("tbFundGrp.FndFlaeche = ", Module1::ncFlaeche());
    case GroupContext::Trench:
        // By name, the trench is a contains search: "12" also finds "112" and "12a". Complex and
        // phase use the text without added wildcards.
        if (!Module1::isExtendedMode())
            return byId("tbFundGrp.FndSchnitt = ", Module1::ncSchnitt());
        return byName("tbFundGrp.FndSchnitt IN (SELECT tbSchnitt.SchnittID FROM tbSchnitt WHERE "
                      "SchnittNr LIKE ",
                      containsPattern(l.text), Module1::ncSchnitt());
    case GroupContext::Complex:
        // Mode 4 alone switches the complex to its name; extended mode by itself keeps the id. The
        // phase below switches in either mode.
        if (!Module1::isMode4())
            return byId("tbFundGrp.FndKomplex = ", Module1::ncNameKomplex());
        return byName("tbFundGrp.FndKomplex IN (SELECT tbBfnKomplex.BfnKomplexID FROM tbBfnKomplex "
                      "WHERE BfnKomplexNr LIKE ",
                      exactPattern(l.text), Module1::ncNameKomplex());
    case GroupContext::Phase:
        if (!Module1::isExtendedMode() && !Module1::isMode4())
            return byId("tbFundGrp.FndPhase = ", Module1::ncNamePhase());
        return byName("tbFundGrp.FndPhase IN (SELECT tbBauphase.BauPhaseID FROM tbBauphase WHERE "
                      "Bezeichnung LIKE ",
                      exactPattern(l.text), Module1::ncNamePhase());
    }
    // Reached for a value that no case handles; nothing has been added then.
    return false;
}

bool SearchCriteria::addGroupFeature(const SearchFormState &state, const QString &combo,
                                     const QString &label)
{
    if (!comboSet(state, combo))
        return false;
    const SearchFormState::Lookup l = state.lookup(combo);
    // The table and its join condition belong together: without the join, each group would be
    // paired with every row of tbBefund.
    SearchSQL.AddTable(QStringLiteral("tbBefund"));
    SearchSQL.AddComplexWhereClause(QStringLiteral("tbBefund.BfnID = tbFundGrp.FndBfnNr"), 0);
    SearchSQL.AddComplexWhereClause(QStringLiteral("tbFundGrp.FndBfnNr =  ") + idText(l.remembered), 0);
    addCriteriaText(label, l.text);
    return true;
}

// Adds one BETWEEN for each axis with at least one usable box. The option decides once for all
// three axes whether the local or the global columns are searched. A box for which boundBox gives
// no value is treated as not filled in.
bool SearchCriteria::addCoordinates(const SearchFormState &state, const QString &optLocal,
                                    const QString &boxVon, const QString &boxBis,
                                    const QString &table, const QString &prefix)
{
    const bool local = state.checked(optLocal);
    bool any = false;
    for (int axis = 0; axis < 3; ++axis) {
        const Axis &a = kAxes[axis];
        // Each box is examined once, the von box first.
        const std::optional<double> vonValue = boundBox(state.text(SearchFormState::indexed(boxVon, axis)));
        const std::optional<double> bisValue = boundBox(state.text(SearchFormState::indexed(boxBis, axis)));
        if (!vonValue && !bisValue)
            continue;
        // A lone bound serves as both ends and so asks for that exact value: only a bis of 12.5
        // gives BETWEEN 12.5 AND 12.5. von must be settled first because bis falls back on it.
        const double von = vonValue ? *vonValue : *bisValue;
        const double bis = bisValue ? *bisValue : von;
        SearchSQL.AddComplexWhereClause(table + QLatin1Char('.') + u8g(local ? a.local : a.global) +
                                            QStringLiteral(" BETWEEN ") + sqlNumber(von) +
                                            QStringLiteral(" AND ") + sqlNumber(bis),
                                        0);
        // Both lines are written even for a lone bound. They show the numbers in the German form,
        // while the condition above takes sqlNumber's form.
        addCriteriaText(prefix + u8g(a.vonLabel), shownNumber(von));
        addCriteriaText(prefix + u8g(a.bisLabel), shownNumber(bis));
        any = true;
    }
    return any;
}

// The main combo must hold a chosen entry; a sub entry alone adds nothing. With a sub entry the
// condition asks for that entry, otherwise for the main entry and those filed under it.
bool SearchCriteria::addMainSub(const SearchFormState &state, const QString &mainCombo,
                                const QString &subCombo, const QString &column,
                                const QString &mainLabel, const QString &subLabel)
{
    if (!comboSet(state, mainCombo))
        return false;
    const SearchFormState::Lookup main = state.lookup(mainCombo);
    const SearchFormState::Lookup sub = state.lookup(subCombo);
    // mainSubCondition tests for an empty string, but a remembered value can count as unset
    // without being empty. Such a value is therefore passed on as an empty string.
    const bool withSub = textSet(sub.remembered);
    SearchSQL.AddComplexWhereClause(
        mainSubCondition(column, main.remembered, withSub ? sub.remembered : QString()), 0);
    addCriteriaText(mainLabel, main.text);
    if (withSub)
        addCriteriaText(subLabel, sub.text);
    return true;
}

bool SearchCriteria::addLastChange(const SearchFormState &state, const QString &check,
                                   const QString &pickerVon, const QString &pickerBis,
                                   const QString &column, const QString &prefix)
{
    const QDate von = state.date(pickerVon);
    const QDate bis = state.date(pickerBis);
    // The tick alone is not enough: an invalid date or a von after bis drops the criterion without
    // an error.
    if (!lastChangeSet(state.checked(check), von, bis))
        return false;
    SearchSQL.AddComplexWhereClause(lastChangeCondition(column, von, bis), 0);
    addCriteriaText(prefix + QStringLiteral("letzte Änderung von"), lineDate(von));
    addCriteriaText(prefix + QStringLiteral("letzte Änderung bis"), lineDate(bis));
    return true;
}

// Searches one text in nine columns: the category names of three store locations and six columns
// of tbArchiv. A leading "!=" asks instead that none of the nine contains it. ownId goes into the
// SQL as it stands, so it must be a valid expression for the record's id.
bool SearchCriteria::addArchiveSearch(const QString &typed, const QString &alias,
                                      const QString &ownId, int fndArt, const QString &label)
{
    if (typed.isEmpty())
        return false;
    const QString a1 = alias + QLatin1Char('1');
    const QString a3 = alias + QLatin1Char('3');
    const QString a4 = alias + QLatin1Char('4');
    SearchSQL.AddTable(QStringLiteral("tbArchiv"));
    // The list table is joined once per store location, so each join needs its own name: alias "x"
    // gives x1, x3 and x4.
    SearchSQL.AddTable(QStringLiteral("tbAuswahl ") + a1);
    SearchSQL.AddTable(QStringLiteral("tbAuswahl ") + a3);
    SearchSQL.AddTable(QStringLiteral("tbAuswahl ") + a4);
    const CaseFolding u = caseFolding();
    const TypedText t = typedText(typed, true);
    // The pattern is folded like the columns below; folding one side alone would lose matches.
    const QString pattern = u.wrap(containsPattern(t.text));
    QStringList columns = {a1 + QStringLiteral(".AuswahlKategorie"),
                           a3 + QStringLiteral(".AuswahlKategorie"),
                           a4 + QStringLiteral(".AuswahlKategorie")};
    for (const char *c : kArchiveColumns)
        columns << QStringLiteral("tbArchiv.") + u8g(c);
    const int n = int(columns.size());
    // One bracket stays open past the loop and is closed after the joins, so the joins apply to
    // the whole group and not just to its last OR term. Negated, four are opened, each term closes
    // two, the next opens two, and the last closes three.
    QString condition = t.negated ? QStringLiteral("((((") : QStringLiteral("(((");
    for (int i = 0; i < n; ++i) {
        const QString &column = columns.at(i);
        // The third column differs by one extra blank, which SQL ignores.
        const bool third = i == 2;
        const bool last = i + 1 == n;
        if (t.negated) {
            // NOT LIKE on NULL is not true, so NULL is accepted explicitly; otherwise one empty
            // column would exclude the record.
            condition += u.wrap(column) +
                         (third ? QStringLiteral(" NOT  LIKE ") : QStringLiteral(" NOT LIKE ")) +
                         pattern + QStringLiteral(" OR ") + column +
                         (last ? QStringLiteral(" IS NULL))) ") : QStringLiteral(" IS NULL)) "));
            if (!last)
                condition += QStringLiteral("AND ((");
        } else {
            condition += u.wrap(column) + (third ? QStringLiteral("  LIKE ") : QStringLiteral(" LIKE ")) +
                         pattern + (last ? QStringLiteral(")) ") : QStringLiteral(") OR ("));
        }
    }
    // Only a complete archive row links the record: its three store
    // locations must name entries of the list.
    condition += QStringLiteral("AND tbArchiv.FndID = ") + ownId + QStringLiteral(" AND FndArt = ") +
                 QString::number(fndArt) + QStringLiteral(" AND ") + a1 +
                 QStringLiteral(".AuswahlID = tbArchiv.ZEB2004 AND ") + a3 +
                 QStringLiteral(".AuswahlID = tbArchiv.StORestaurierung AND ") + a4 +
                 QStringLiteral(".AuswahlID = tbArchiv.StOSonst)");
    SearchSQL.AddComplexWhereClause(condition, 0);
    // The line keeps the negation visible: "!= Depot" is shown as nicht enthalten: 'Depot'.
    addCriteriaText(label, t.lineValue());
    return true;
}
