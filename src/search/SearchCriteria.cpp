/*
 * Runs the criteria builders of the search tabs over one shared SQL builder and one shared list of
 * text lines. collectSearchCriteria clears that state first, and the builders then add to it in a
 * fixed order, which is also the order of the lines. The other functions here append lines and
 * keep one empty element at index CritCount.
 */
#include "search/SearchCriteria.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_values.h"
#include "core_ui/Navigation_status.h"
#include "search/SearchFormState.h"

void SearchCriteria::collectSearchCriteria(const SearchFormState &state)
{
    Navigation::resetStatus();
    // The single empty element must be there before a builder runs, because addCriteriaText
    // assigns to CritText[CritCount] before it appends.
    CritText = QStringList{QString()};
    CritCount = 0;
    SearchSQL = clsSmartSQL();
    saveEnabled = false;
    getSearchCriteriaBFN(state);
    getSearchCriteriaAufnahme(state);
    getSearchCriteriaEFund(state);
    getSearchCriteriaQuellen(state);
    if (Module1::existsMusObj())
        getSearchCriteriaObj(state);
}

void SearchCriteria::suchBfnSQL(const SearchFormState &state)
{
    getSearchCriteriaBFN(state);
}

void SearchCriteria::addCriteriaText(const QString &label, const QString &value)
{
    // The element after the last line stays the empty one readers stop at.
    CritText[CritCount] = label + QStringLiteral(": ") + value;
    ++CritCount;
    CritText.append(QString());
}

void SearchCriteria::appendReadyLines(const SearchFormState &state, const QString &listName)
{
    const QList<SearchFormState::KeyedEntry> list = state.keyedList(listName);
    QList<FieldValue> items;
    for (const SearchFormState::KeyedEntry &e : list)
        items.append(FieldValue(e.item));
    // The items are judged together as one list value; if that counts as empty, no line is added.
    if (list.isEmpty() || Navigation::isEmptyValue(FieldValue(items)))
        return;
    for (const SearchFormState::KeyedEntry &e : list) {
        CritText[CritCount] = e.item;
        ++CritCount;
        CritText.append(QString());
    }
}

void SearchCriteria::addDetailCriteriaText(const SearchFormState &state)
{
    appendReadyLines(state, QStringLiteral("colFndEigen"));
    appendReadyLines(state, QStringLiteral("colRestBearbStr"));
}

void SearchCriteria::addObjCriteriaText(const SearchFormState &state)
{
    appendReadyLines(state, QStringLiteral("colMusAnforderungTxt"));
}
