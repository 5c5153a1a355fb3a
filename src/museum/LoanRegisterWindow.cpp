/*
 * Drives a register of named records through the base class RecordWindow, working on the inherited
 * recordset rs with the id in column 0 and the name in column 1. Loading opens rs, fills the lists
 * and then shows a record or starts adding; activation shows the record again unless edits or a
 * new row are pending. Work that can fail runs as steps of an ErrPtnr::Scope. Derived windows
 * supply the go-to list and the test that decides whether a record may be deleted.
 */
#include "LoanRegisterWindow.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_status.h"
#include "museum/LoanWindowParts.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>

LoanRegisterWindow::LoanRegisterWindow(const QString &table, QWidget *parent)
    : RecordWindow(parent), m_table(table)
{
}

void LoanRegisterWindow::loadRegister(const QString &idColumn, const QString &nameColumn,
                                      const std::function<void()> &lists)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        rs = Module1::openMyDatabase(m_table, false, QStringLiteral("WHERE ") + idColumn +
                                                         QStringLiteral(" <> 0"),
                                     QStringLiteral("ORDER BY ") + nameColumn);
    });
    // The lists are filled whether or not rs opened; the steps after the check below need an open
    // rs.
    scope.step([&] { lists(); });
    if (!rs.isOpen())
        return;
    scope.step([&] {
        if (rs.isBOF() && rs.isEOF())
            btnAdd_Click();
        else
            rs.setSort(nameColumn);
    });
    scope.step([&] { showRecord(); });
    scope.step([&] {
        Navigation::resetStatus();
        if (rs.isOpen())
            Navigation::showCountRs(rs, 0);
    });
    // Cleared last, so that nothing the showing steps did to the flag counts as an edit by the
    // user.
    contentChanged = false;
}

void LoanRegisterWindow::activateRegister()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Activate()"));
    if (rs.isOpen()) {
        bool leave = true;
        // If this step fails, leave stays true and the record is read again.
        scope.step([&] { leave = checkChanged(); });
        if (leave && !isAdding())
            scope.step([&] { showRecord(); });
        if (rs.isOpen())
            scope.step([&] { Navigation::showCountRs(rs, 0); });
    }
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
}

bool LoanRegisterWindow::loanNames(const QString &column)
{
    return Navigation::existsRecord(QStringLiteral("tbLeihvertrag"),
                                    QStringLiteral(" WHERE ") + column + QStringLiteral(" = ") +
                                        QString::number(Module1::nzLong(rs.field(0))));
}

void LoanRegisterWindow::btnSpeichern_Click()
{
    storeEdits(changeAuditTable());
}

void LoanRegisterWindow::btnAktualisieren_Click()
{
    // The checks write what passes into the new row before one refuses; the
    // row keeps none of it, the boxes keep everything typed.
    std::shared_ptr<const Recordset::PendingWrite> before;
    if (rs.isOpen() && rs.editMode() == EditMode::Add)
        before = rs.pendingWrite();
    // The base handler can end with the window destroyed, so alive is tested before the member rs
    // is touched again.
    QPointer<LoanRegisterWindow> alive(this);
    RecordWindow::btnAktualisieren_Click();
    // Still being in Add mode means the new row was not stored; after a successful store the old
    // snapshot must not come back.
    if (alive && before && rs.isOpen() && rs.editMode() == EditMode::Add)
        rs.restorePending(before);
}

bool LoanRegisterWindow::renameCancelled(const QString &typed)
{
    if (!rs.isOpen() || rs.editMode() == EditMode::Add)
        return false;
    // The comparison is exact and case-sensitive: stored "Stadtmuseum" against typed "stadtmuseum"
    // asks, while an empty stored name never does.
    const QString stored = Module1::nzValue(rs.field(1)).toString();
    if (stored.isEmpty() || stored == typed)
        return false;
    return !renameConfirmed();
}

// Deletion needs a clear "not referenced": if the query step fails, the answer is false without
// the refusal message.
bool LoanRegisterWindow::mayDelete()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    bool named = true;
    if (!scope.step([&] { named = isReferenced(); }))
        return false;
    if (named) {
        DialogService::msgBox(referencedText());
        return false;
    }
    return true;
}

void LoanRegisterWindow::btnDelete_Click()
{
    QPointer<LoanRegisterWindow> alive(this);
    RecordForm::btnDelete_Click();
    if (alive && rs.isOpen())
        fillGoTo();
}

void LoanRegisterWindow::writeWithSave(bool added)
{
    if (added)
        mHelper::writeProtokoll(m_table, rs.field(0).toLong(), rs.field(1).toString(),
                                QStringLiteral("angelegt"));
}

void LoanRegisterWindow::afterSave(bool added)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    if (!added)
        return;
    scope.step([&] { showRecord(); });
    scope.step([&] { fillGoTo(); });
}

void LoanRegisterWindow::showEvent(QShowEvent *event)
{
    RecordWindow::showEvent(event);
    // m_maximized lets this act once, so a size the user chooses later survives hiding and
    // showing.
    LoanWindowParts::maximiseOnFirstShow(this, m_maximized);
}

void LoanRegisterWindow::closeEvent(QCloseEvent *event)
{
    RecordWindow::closeEvent(event);
    if (event->isAccepted())
        UpdateModus = false;
}

#include "moc_LoanRegisterWindow.cpp"
