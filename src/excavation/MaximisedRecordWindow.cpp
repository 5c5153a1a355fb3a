/*
 * Adds to RecordWindow the steps its derived windows share at the start of an add, the end of a
 * load or read, and on showing and resizing. Derived windows supply the layout, the storing and
 * the edit rights that these steps call.
 */
#include "MaximisedRecordWindow.h"

#include "SpatialLayout.h"
#include "SpatialRecords.h"
#include "SpatialWindow.h"
#include "core/ErrPtnr.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"

#include <QPointer>

MaximisedRecordWindow::MaximisedRecordWindow(QWidget *parent) : RecordWindow(parent) {}

MaximisedRecordWindow::~MaximisedRecordWindow() = default;

void MaximisedRecordWindow::btnAdd_Click()
{
    // Must be read before the base call, which starts or cancels the add and so changes the
    // answer.
    const bool cancelling = isAdding();
    QPointer<QWidget> alive(this);
    RecordWindow::btnAdd_Click();
    // The base call may end with this window destroyed; no member may be touched then.
    if (!alive)
        return;
    if (cancelling)
        enableGoTo(true);
    else if (isAdding())
        enableGoTo(false);
}

void MaximisedRecordWindow::addWhenListEmpty()
{
    if (ID_Rs.recordCount() >= 1)
        return;
    rs = openRecord(FieldValue());
    btnAdd_Click();
}

void MaximisedRecordWindow::endLoad(ErrPtnr::Scope &scope, Recordset &listed)
{
    scope.step([&] {
        Navigation::resetStatus();
        Navigation::showCountRs(listed, 0);
    });
    contentChanged = false;
}

void MaximisedRecordWindow::endRead(ErrPtnr::Scope &scope, bool wasReading)
{
    scope.step([&] {
        Navigation::lockWindowRedraw(btnSpeichern, false);
        btnSpeichern->setEnabled(false);
    });
    // Restored rather than cleared, so a read nested in another leaves the outer one still marked
    // as reading.
    isReading = wasReading;
    contentChanged = false;
    setEditRights();
}

bool MaximisedRecordWindow::previewKey(QKeyEvent *event)
{
    return SpatialRecords::previewRecordKeys(event, *this, [this] { btnSpeichern_Click(); });
}

void MaximisedRecordWindow::showEvent(QShowEvent *event)
{
    RecordWindow::showEvent(event);
    SpatialWindow::maximiseOnce(this, m_maximized);
}

void MaximisedRecordWindow::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    // A minimised or very small window keeps its controls where they are.
    if (SpatialLayout::laysOut(this))
        applyLayout();
}

#include "moc_MaximisedRecordWindow.cpp"
