#include "LoanRegisterWindow.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/db/mHelper_protokoll.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>

LoanRegisterWindow::LoanRegisterWindow(const QString &table, QWidget *parent)
    : RecordWindow(parent), m_table(table)
{
}

void LoanRegisterWindow::btnSpeichern_Click()
{
    storeEdits(changeAuditTable());
}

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
    if (m_maximized)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        m_maximized = true;
        sub->showMaximized();
    }
}

void LoanRegisterWindow::closeEvent(QCloseEvent *event)
{
    RecordWindow::closeEvent(event);
    if (event->isAccepted())
        UpdateModus = false;
}

#include "moc_LoanRegisterWindow.cpp"
