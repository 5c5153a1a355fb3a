#include "LockableComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

LockableComboBox::LockableComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void LockableComboBox::setLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    // A read-only edit field refuses typing, Delete, pasting and dropping,
    // but unlike a disabled box it is drawn as before and can be copied from.
    if (QLineEdit *edit = lineEdit()) {
        if (locked) {
            m_editWasReadOnly = edit->isReadOnly();
            edit->setReadOnly(true);
        } else {
            edit->setReadOnly(m_editWasReadOnly);
        }
    }
    if (locked)
        hidePopup();
}

void LockableComboBox::showPopup()
{
    if (m_locked)
        return;
    QComboBox::showPopup();
}

void LockableComboBox::keyPressEvent(QKeyEvent *event)
{
    if (!m_locked) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // Delete, Backspace and typed characters end here, so that no handler
    // above acts on them; every other key (arrows, Page, F4, Enter, Escape)
    // is left to the window without changing the choice.
    const QString text = event->text();
    const bool types = !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127;
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace
        || (types && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))
        event->accept();
    else
        event->ignore();
}

void LockableComboBox::wheelEvent(QWheelEvent *event)
{
    // The wheel would change the choice; let the window scroll instead.
    if (m_locked) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

#include "moc_LockableComboBox.cpp"
