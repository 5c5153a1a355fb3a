#pragma once

#include "core_ui/RecordForm.h"

namespace ErrPtnr {
class Scope;
}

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
    // The rights of the current user on the shown record: what may be changed.
    virtual void setEditRights() = 0;
    // The end of a load, as the load's last steps: the status line cleared
    // and the count of the listed records shown; nothing changed yet.
    void endLoad(ErrPtnr::Scope &scope, Recordset &listed);
    // The end of leseDaten, as its last step: Speichern drawn again and off,
    // the reading flag back to wasReading, nothing changed yet and the edit
    // rights applied to the record now shown.
    void endRead(ErrPtnr::Scope &scope, bool wasReading);

    bool previewKey(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_maximized = false;
};
