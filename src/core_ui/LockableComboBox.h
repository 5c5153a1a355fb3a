#pragma once

#include <QComboBox>

// The drop-down combo box of a record window (editable, typed texts are
// never added to the list). While locked, as on a record the user may not
// change, it refuses typing, its list, the Delete key, the arrow keys and the
// mouse wheel, but stays enabled and keeps its look, so the value stays
// readable and selectable. The type-ahead (AutoCompleteComboBoxModule)
// reads the property "locked" and leaves a locked box alone.
class LockableComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool locked READ isLocked WRITE setLocked)
public:
    explicit LockableComboBox(QWidget *parent = nullptr);

    bool isLocked() const { return m_locked; }
    // Locking closes an open list; it applies to the edit field the box has
    // at that moment.
    void setLocked(bool locked);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_locked = false;
    bool m_editWasReadOnly = false;
};
