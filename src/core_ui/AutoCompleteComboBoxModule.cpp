#include "AutoCompleteComboBoxModule.h"

#include "core/ErrPtnr.h"
#include "core/SedimoError.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <exception>

namespace AutoCompleteComboBoxModule {
namespace {

constexpr qint16 kBackspace = 8;
constexpr qint16 kEnter = 13;
constexpr qint16 kEscape = 27;
const char *const kFilterName = "typeAheadFilter";

// The list search of the drop-down combo box: the first entry from the top
// whose text begins with the given text, without regard to case. A hit
// chooses the entry and puts its full text into the edit field, also when
// the entry was already chosen and the edit text had been shortened since.
int selectString(QComboBox *combo, const QString &text)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QString entry = combo->itemText(i);
        if (!entry.startsWith(text, Qt::CaseInsensitive))
            continue;
        combo->setCurrentIndex(i);
        combo->setEditText(entry);
        // An open list highlights the same entry, so that Enter in the list
        // takes this one and not the one the list had before.
        if (QAbstractItemView *view = combo->view())
            view->setCurrentIndex(
                combo->model()->index(i, combo->modelColumn(), combo->rootModelIndex()));
        return i;
    }
    return -1;
}

qint64 itemDataOf(const QComboBox *combo, int i)
{
    bool ok = false;
    const qint64 v = combo->itemData(i, Qt::UserRole).toLongLong(&ok);
    return ok ? v : 0;
}

qint16 keyPress(QComboBox *combo, qint16 keyAscii, bool freeText)
{
    QLineEdit *edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        throw SedimoError::objectNotSet(QStringLiteral("AutoCompleteComboBoxModule"));
    const QString text = edit->text();
    const int l = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    const int s = l > 0 ? edit->selectionStart() : edit->cursorPosition();
    // The code is a UTF-16 unit; above 0x7FFF the 16-bit value is negative.
    const quint16 code = quint16(keyAscii);

    if (code >= 32) {
        // With a selection the typed character replaces it (the completed
        // tail); without one it is appended wherever the caret stands.
        const QString t = (l > 0 ? text.left(s) : text) + QChar(code);
        showDropDown(combo);
        if (selectString(combo, t) >= 0) {
            // The completed part stays highlighted, so the next character
            // replaces it.
            edit->setSelection(int(t.size()), int(edit->text().size() - t.size()));
        } else if (freeText) {
            combo->setCurrentIndex(-1);
            combo->setEditText(t);
            edit->setCursorPosition(int(t.size()));
        } else {
            // Only texts that begin an entry can be typed: the character is
            // dropped.
            edit->setCursorPosition(int(edit->text().size()));
        }
        return 0;
    }

    edit->setCursorPosition(s); // selection length 0, the caret stays
    switch (code) {
    case kBackspace: {
        // Right after a completion only the completed tail goes; the typed
        // character before the caret stays.
        QString cut = text;
        if (l > 0)
            cut = text.left(s);
        else if (!cut.isEmpty())
            cut.chop(1);
        if (cut != text)
            combo->setEditText(cut);
        edit->setCursorPosition(int(edit->text().size()));
        return 0;
    }
    case kEnter:
        edit->setCursorPosition(int(text.size()));
        selectString(combo, edit->text());
        return kEnter;
    default:
        return 0;
    }
}

// Stands in front of the combo box, its edit field and its open list. The
// combo box holds the focus for its edit field and hands keys to it
// directly, past any filter of the edit field; the list gets the keys while
// it is open. So all three go through the type-ahead.
class TypeAheadFilter : public QObject
{
public:
    explicit TypeAheadFilter(QComboBox *combo) : QObject(combo), m_combo(combo) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || m_forwarding || !m_combo)
            return false;
        if (m_combo->property("locked").toBool())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = keyAsciiOf(key);
        if (code < 0)
            return false;
        const qint16 result = autoCompleteKeyPress(m_combo, qint16(code), false);
        if (result == 0)
            return code != kEscape; // Escape still closes the list or the dialog
        if (result == kEnter && code == kEnter && watched == m_combo->view()) {
            // Enter in the open list closes it and reaches the edit field, so
            // the window sees the Enter in one place.
            m_combo->hidePopup();
            if (QLineEdit *edit = m_combo->lineEdit()) {
                QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
                m_forwarding = true;
                QCoreApplication::sendEvent(edit, &again);
                m_forwarding = false;
            }
            return true;
        }
        return false;
    }

private:
    QPointer<QComboBox> m_combo;
    bool m_forwarding = false;
};

} // namespace

qint16 autoCompleteKeyPress(QComboBox *combo, qint16 keyAscii, bool freeText)
{
    // A failure here must never cost the user the key: the combo box then
    // handles it itself.
    try {
        return keyPress(combo, keyAscii, freeText);
    } catch (...) {
        return keyAscii;
    }
}

qint32 selectMatchingEntry(QComboBox *combo)
{
    if (!combo)
        throw SedimoError::objectNotSet(QStringLiteral("AutoCompleteComboBoxModule"));
    return selectString(combo, combo->currentText());
}

void showDropDown(QComboBox *combo)
{
    if (!combo)
        throw SedimoError::objectNotSet(QStringLiteral("AutoCompleteComboBoxModule"));
    if (!combo->view() || !combo->view()->isVisible())
        combo->showPopup();
}

void SetListIndexByItemData(QComboBox *combo, qint32 itemData)
{
    ErrPtnr::Scope scope(QStringLiteral("AutoCompleteComboBoxModule"),
                         QStringLiteral("Sub SetListIndexByItemData()  "));
    scope.step([&] {
        if (!combo)
            throw SedimoError::objectNotSet(QStringLiteral("AutoCompleteComboBoxModule"));
        // The upper of two entries with the same item data wins.
        int found = -1;
        for (int i = 0; i < combo->count(); ++i) {
            if (itemDataOf(combo, i) == itemData) {
                found = i;
                break;
            }
        }
        combo->setCurrentIndex(found);
    });
}

int keyAsciiOf(const QKeyEvent *event)
{
    if (!event)
        return -1;
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1; // moves the focus, types nothing
    default:
        break;
    }
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return -1;
    if (mods & Qt::ControlModifier) {
        // The clipboard and other Ctrl shortcuts arrive as control codes.
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
            return event->key() - Qt::Key_A + 1;
        return -1;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return -1;
    const ushort u = text.at(0).unicode();
    return (u >= 32 && u != 127) ? int(u) : -1;
}

void attachTypeAhead(QComboBox *combo)
{
    if (!combo)
        throw SedimoError::objectNotSet(QStringLiteral("AutoCompleteComboBoxModule"));
    if (combo->findChild<QObject *>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new TypeAheadFilter(combo);
    filter->setObjectName(QLatin1String(kFilterName));
    combo->installEventFilter(filter);
    if (QLineEdit *edit = combo->lineEdit())
        edit->installEventFilter(filter);
    if (QAbstractItemView *view = combo->view())
        view->installEventFilter(filter);
}

void emptyChoice(QComboBox *combo)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace AutoCompleteComboBoxModule
