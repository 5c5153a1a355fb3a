// The lookup pick lists of the criteria tabs (tbAuswahl): datings, short
// descriptions, relation and detail kinds, measures, restoration steps,
// genus, forms, properties, functions and the source categories. The
// statements come from SearchPickLists.
#include "search/frmSucheGlobal.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <QScopedValueRollback>

namespace {

// Asked for again at each fill; the form keeps no copy of these settings.
SearchPickLists::Settings lookupSettings()
{
    return SearchPickLists::Settings::current(false);
}

} // namespace

void frmSucheGlobal::fillDCStratBFN()
{
    bindPickList(QStringLiteral("DCStratBFN"), SearchPickLists::stratKinds());
}

// m_pickListSetting is above zero while code changes a combo, and the handler of cbNutzung, for
// one, stays quiet then. It is a counter, so nested fills work (0, 1, 2, 1, 0), and the rollback
// restores it even when the fill throws.
void frmSucheGlobal::fillDatierung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub fillDatierung()"));
    scope.step([&] {
        QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
        Module1::fillDCDatierung(*c<DataCombo>("DCDatierungBFN(0)"));
    });
}

void frmSucheGlobal::fillDCDatierungFnd()
{
    QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
    Module1::fillDCDatierung(*c<DataCombo>("DCDatierungFnd(0)"));
}

// Has no error scope of its own, unlike fillDatierung(): an exception passes to the caller, with
// the counter already restored.
void frmSucheGlobal::fillDCDatierung()
{
    QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
    Module1::fillDCDatierung(*c<DataCombo>("DCDatierung(0)"));
}

void frmSucheGlobal::fillDCAngabeBFN()
{
    bindPickList(QStringLiteral("DCAngabeBFN"), SearchPickLists::featureDetailKinds());
}

void frmSucheGlobal::fillDCBfnHauptKatBFN()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub fillDCBfnHauptKatBFN()"));
    // Lives outside the steps so that the second one can bind what the first one built.
    SearchPickLists::Fill fill;
    scope.step([&] { fill = SearchPickLists::shortDescriptions(lookupSettings()); });
    scope.step([&] { bindPickList(QStringLiteral("DCKurzAnspracheBFN"), fill); });
}

// The sub-descriptions hang on the main description, which is read from storedChoices and not from
// the combo. The choice must be stored before this runs, or the list is built for the former one.
void frmSucheGlobal::fillDCBfnUnterKatBFN()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub fillDCBfnUnterKatBFN()"));
    SearchPickLists::Fill fill;
    scope.step([&] {
        const qint64 main =
            SearchPickLists::wholeNumber(storedChoices.value(QStringLiteral("DCKurzAnspracheBFN")));
        fill = SearchPickLists::shortDescriptionSubs(main, lookupSettings());
    });
    scope.step([&] { bindPickList(QStringLiteral("DCKurzAnspracheUnterBFN"), fill); });
}

void frmSucheGlobal::fillDCMasse()
{
    // Built once for all three combos, which differ only in the index of their name.
    const SearchPickLists::Fill fill = SearchPickLists::measures(lookupSettings());
    // Each measure combo gets its own rows.
    for (int i = 0; i < 3; ++i)
        bindPickList(SearchFormState::indexed(QStringLiteral("DCMasse"), i), fill);
}

void frmSucheGlobal::fillDCEigensHaupt()
{
    bindPickList(QStringLiteral("DCEigensHaupt"), SearchPickLists::restorationSteps());
}

void frmSucheGlobal::fillGattung(qint16 materialIndex)
{
    ErrPtnr::Scope scope = ErrPtnr::Scope::withoutEntry(QStringLiteral("frmSucheGlobal"),
                                                        QStringLiteral("fillGattung"));
    scope.step([&] {
        bindPickList(QStringLiteral("DCGattung(0)"),
                     SearchPickLists::genus(materialIndex, lookupSettings()));
    });
}

void frmSucheGlobal::fillDCForm(qint16 materialIndex)
{
    bindPickList(QStringLiteral("DCForm(0)"),
                 SearchPickLists::forms(materialIndex, lookupSettings()));
}

void frmSucheGlobal::fillDCDetailAuswahl(qint16 materialIndex)
{
    bindPickList(QStringLiteral("DCDetailAuswahl(0)"),
                 SearchPickLists::properties(materialIndex, lookupSettings()));
}

// The usage kind is the row number of cbNutzung: 0 for the blank row, 1 for "Form", 2 for
// "Funktion". cbNutzung_Change() deals with -1 itself. MaterialKlasse goes in as well, so the rows
// fit the material chosen at the time of the fill.
void frmSucheGlobal::fillDCDetailNutzung(qint16 usageKind)
{
    bindPickList(QStringLiteral("DCDetailAuswahl(2)"),
                 SearchPickLists::usageEntries(usageKind, MaterialKlasse, lookupSettings()));
}

// Each category starts ticked. A refill therefore also sets back what the user had unticked.
void frmSucheGlobal::fillCategoryList(const char *list, bool singleFindTab)
{
    auto *lv = c<ListView>(list);
    fillCheckList(lv, SearchPickLists::sourceCategoriesSQL(singleFindTab), QStringLiteral("Kategorie"));
    // The ticks belong to the rows, so they can be set only after the list has been filled; an
    // empty list passes through untouched.
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        lv->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

// Both lists show the same categories but are filled apart, so that each has its own rows and
// ticks.
void frmSucheGlobal::fillLVQKategorien()
{
    fillCategoryList("LVQKategorieBilder", true);
    fillCategoryList("LVQKatEF", true);
}

// The feature tab's list; false selects the other form of the category statement.
void frmSucheGlobal::fillLVQKatEFBFN()
{
    fillCategoryList("LVQKatEFBFN", false);
}

void frmSucheGlobal::fillDCKategorieQ()
{
    bindPickList(QStringLiteral("DCKategorieQ"), SearchPickLists::sourceCategories());
}
