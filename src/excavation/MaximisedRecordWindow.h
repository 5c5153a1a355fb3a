#pragma once

#include "core_ui/RecordForm.h"

// A record window of the excavation that fills the window area: maximised
// the first time it is shown there, its controls placed again on each
// resize while it is large enough, its go-to controls off while a new
// record is added, and the record keys of its key preview (Ctrl+N adds,
// Ctrl+S stores a new record with OK and the edits of a stored one with
// Speichern's work).
class MaximisedRecordWindow : public RecordWindow
{
    Q_OBJECT
public:
    explicit MaximisedRecordWindow(QWidget *parent = nullptr);
    ~MaximisedRecordWindow() override;

    // Speichern: stores the edits of the shown record.
    virtual void btnSpeichern_Click() = 0;
    // Starts an add, or cancels the pending one; the go-to controls follow.
    void btnAdd_Click() override;

protected:
    // Places the controls that follow the window's size.
    virtual void applyLayout() = 0;
    // The go-to controls, and what else is off while a new record is added.
    virtual void enableGoTo(bool on) { Q_UNUSED(on) }
    // Loading a window whose list is empty: an empty record is opened and
    // its add started.
    void addWhenListEmpty();

    bool previewKey(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_maximized = false;
};
