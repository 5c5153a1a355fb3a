// The museum-object tab: its exhibition and requirement lists, the
// requirement check list below the requirement combo, and the boxes whose
// change recounts.
#include "search/frmSucheGlobal.h"

#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopedValueRollback>

// The two combos report through two signals each: editTextChanged for a change of the text and
// activated for a choice by the user. Picking the entry that is already shown changes no text, so
// activated alone reports it, while a pick that does change the text can run the handler twice.
// The check boxes use clicked, which setChecked from code does not emit.
void frmSucheGlobal::wireMuseumTab()
{
    auto *exhibitions = c<QComboBox>("CBAusstellungen_O");
    connect(exhibitions, &QComboBox::editTextChanged, this, [this] { CBAusstellungen_O_Change(); });
    connect(exhibitions, &QComboBox::activated, this, [this] { CBAusstellungen_O_Click(); });
    auto *requirements = c<QComboBox>("CBAnforderung_O");
    AutoCompleteComboBoxModule::attachTypeAhead(requirements);
    connect(requirements, &QComboBox::editTextChanged, this, [this] { CBAnforderung_O_Change(); });
    connect(requirements, &QComboBox::activated, this, [this] { CBAnforderung_O_Click(); });
    connect(c<QCheckBox>("chkWurdeVerliehen_O"), &QCheckBox::clicked, this,
            [this] { chkWurdeVerliehen_O_Click(); });
    connect(c<QCheckBox>("chkIstVerliehen_O"), &QCheckBox::clicked, this,
            [this] { chkIstVerliehen_O_Click(); });
    connect(c<QCheckBox>("chkExtern_O"), &QCheckBox::clicked, this, [this] { chkExtern_O_Click(); });
}

// Fills the exhibition combo and leaves nothing chosen. The result is 0 whatever happens, so it
// tells a caller neither a row count nor a failure.
qint32 frmSucheGlobal::fillAusstellungen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function fillAusstellungen() l Long"));
    scope.step([&] {
        // A counter rather than a flag: a fill inside another fill goes 0, 1, 2, 1, 0, and the
        // change handlers stay quiet until the outermost one has ended.
        QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
        Navigation::fillComboWithRs(
            Navigation::executeSQL(QStringLiteral("SELECT MusAus_ID, MusAus_Bezeichnung FROM "
                                                  "tbMusAusstellung ORDER BY  MusAus_Bezeichnung")),
            c<QComboBox>("CBAusstellungen_O"), 1, false, true, false);
        // This must stay within the raised counter, since clearing the choice can change the text
        // and would then run CBAusstellungen_O_Change.
        c<QComboBox>("CBAusstellungen_O")->setCurrentIndex(-1);
    });
    return 0;
}

void frmSucheGlobal::fillCBAnforderung()
{
    // One statement form: the text join is translated for the servers.
    QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
    // The table is joined with itself. Haupt supplies the head rows, Unter the rows whose
    // AuswahlNr is a head's AuswahlID, so a head "A" with a child "B" appears as "A - B" with the
    // id of B. A head without children gives no entry.
    Navigation::fillComboWithRs(
        Navigation::executeSQL(
            QStringLiteral("SELECT Unter.AuswahlID, Haupt.AuswahlKategorie & ' - ' & "
                           "Unter.AuswahlKategorie FROM tbAuswahl Haupt, tbAuswahl Unter WHERE "
                           "((Haupt.AuswahlTypNr = 800 AND Haupt.AuswahlNr IS NULL)) AND "
                           "Haupt.AuswahlID = Unter.AuswahlNr ORDER BY Haupt.Sortierung, "
                           "Unter.Sortierung")),
        c<QComboBox>("CBAnforderung_O"), 1, false, true, false);
    c<QComboBox>("CBAnforderung_O")->setCurrentIndex(-1);
}

// Turns the combo's text into a group id and refills the check list with the rows of that group.
// It runs for typed text as well as for a pick.
void frmSucheGlobal::CBAnforderung_O_Change()
{
    if (m_pickListSetting > 0)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub CBAnforderung_O_Change()"));
    scope.step([&] {
        auto *combo = c<QComboBox>("CBAnforderung_O");
        auto *list = c<ListView>("LVAnforderungen_O");
        const QString text = combo->currentText();
        // A text that is no entry of the list chooses none.
        const int index = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchExactly);
        // Text typed only part of the way ends here with an empty list. The ticks kept in
        // colAnforderungen are not touched on this path.
        if (index < 0) {
            QScopedValueRollback<int> ticks(m_tickSetting, m_tickSetting + 1);
            list->clearAll();
            return;
        }
        // The conversion through a number lets only digits into the statement. Item data 57 gives
        // "(AuswahlNr = 57 AND AuswahlTypNr = 820)", and data that is no number gives 0.
        const QString group = QString::number(combo->itemData(index).toLongLong());
        fillCheckList(list, QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE") +
                                QStringLiteral(" (AuswahlNr = ") + group +
                                QStringLiteral(" AND AuswahlTypNr = 820) ORDER BY Sortierung, "
                                               "AuswahlKategorie"));
        // Comes after the fill because it works with the new rows and the collection together.
        leseDetails(collections[QStringLiteral("colAnforderungen")], list);
    });
}

void frmSucheGlobal::CBAnforderung_O_Click()
{
    CBAnforderung_O_Change();
}

void frmSucheGlobal::CBAusstellungen_O_Change()
{
    if (m_pickListSetting == 0)
        updateCriteria();
}

void frmSucheGlobal::CBAusstellungen_O_Click()
{
    CBAusstellungen_O_Change();
}

void frmSucheGlobal::chkWurdeVerliehen_O_Click()
{
    updateCriteria();
}

void frmSucheGlobal::chkIstVerliehen_O_Click()
{
    updateCriteria();
}

void frmSucheGlobal::chkExtern_O_Click()
{
    updateCriteria();
}
