#include "mHelper_password.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

namespace {

constexpr qint32 KeyBackspace = 8;
constexpr qint32 KeyDelete = 46;
constexpr qint32 KeyV = 86;
constexpr qint32 ShiftCtrl = 2;
constexpr QChar Filler = QLatin1Char('*');

// The selection or, without one, the caret as an empty range.
void selectionOf(const QLineEdit *box, int *start, int *length)
{
    if (box->hasSelectedText()) {
        *start = box->selectionStart();
        *length = box->selectionLength();
    } else {
        *start = box->cursorPosition();
        *length = 0;
    }
}

qint32 shiftBits(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// Keys whose edit the tag could not follow (paste, cut, undo, word and line
// deletion): refused in masked-entry mode.
bool isRefusedEdit(const QKeyEvent *e)
{
    static const QKeySequence::StandardKey refused[] = {QKeySequence::Paste,
                                                        QKeySequence::Cut,
                                                        QKeySequence::Copy,
                                                        QKeySequence::Undo,
                                                        QKeySequence::Redo,
                                                        QKeySequence::DeleteStartOfWord,
                                                        QKeySequence::DeleteEndOfWord,
                                                        QKeySequence::DeleteEndOfLine,
                                                        QKeySequence::DeleteCompleteLine};
    for (QKeySequence::StandardKey k : refused)
        if (e->matches(k))
            return true;
    return false;
}

} // namespace

PasswordLineEdit::PasswordLineEdit(QWidget *parent) : QLineEdit(parent) {}

void PasswordLineEdit::setMaskedEntry(bool on)
{
    if (on == m_masked)
        return;
    m_masked = on;
    if (on) {
        m_acceptedDrops = acceptDrops();
        setAcceptDrops(false);
    } else {
        setAcceptDrops(m_acceptedDrops);
    }
    setAttribute(Qt::WA_InputMethodEnabled, !on);
}

void PasswordLineEdit::setMaskChar(const QString &c)
{
    m_maskChar = c.left(1);
    if (m_maskChar.isEmpty()) {
        setEchoMode(QLineEdit::Normal);
        setStyleSheet(QString());
        return;
    }
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                      .arg(m_maskChar.at(0).unicode()));
}

QString PasswordLineEdit::value() const
{
    return m_masked ? m_tag : text();
}

void PasswordLineEdit::setValue(const QString &v)
{
    if (!m_masked) {
        setText(v);
        return;
    }
    m_tag = v.left(maxLength());
    setText(QString(m_tag.size(), QLatin1Char(' ')));
}

void PasswordLineEdit::typeText(const QString &text)
{
    for (QChar ch : text) {
        qint32 key = ch.unicode();
        mHelper::passwordKeyPress(this, key);
        if (key == Filler.unicode())
            insert(QString(Filler));
    }
}

void PasswordLineEdit::keyPressEvent(QKeyEvent *e)
{
    if (!m_masked) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const qint32 shift = shiftBits(mods);
    if (e->key() == Qt::Key_V && shift == ShiftCtrl)
        mHelper::passwordKeyDown(this, KeyV, shift);
    if (isRefusedEdit(e)) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Backspace && !(mods & ~Qt::ShiftModifier)) {
        qint32 key = KeyBackspace;
        mHelper::passwordKeyPress(this, key);
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        mHelper::passwordKeyDown(this, KeyDelete, 0);
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0) != QChar(0x7f) &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        typeText(t);
        e->accept();
        return;
    }
    // Moving the caret, selecting, Enter, Escape, Tab and function keys.
    // Should the line edit change the text on any other key, the change is
    // taken back: the box and the tag must stay the same length.
    const QString before = text();
    const int caret = cursorPosition();
    QLineEdit::keyPressEvent(e);
    if (text() != before) {
        setText(before);
        setCursorPosition(caret);
    }
}

void PasswordLineEdit::inputMethodEvent(QInputMethodEvent *e)
{
    if (!m_masked) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    typeText(e->commitString());
    e->accept();
}

void PasswordLineEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // The standard menu offers paste, cut and undo, none of which the tag
    // can follow.
    if (m_masked) {
        e->accept();
        return;
    }
    QLineEdit::contextMenuEvent(e);
}

void PasswordLineEdit::mouseReleaseEvent(QMouseEvent *e)
{
    // The middle button pastes the selection clipboard.
    if (m_masked && e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

namespace mHelper {

void passwordKeyPress(PasswordLineEdit *textBox, qint32 &keyAscii)
{
    int start = 0, length = 0;
    selectionOf(textBox, &start, &length);
    QString tag = textBox->tag();
    if (keyAscii == KeyBackspace) {
        if (length > 0)
            tag.remove(start, length);
        else if (start > 0)
            tag.remove(start - 1, 1);
        textBox->setTag(tag);
        return;
    }
    if (keyAscii < 32)
        return;
    // The box takes no character beyond its length limit; neither does the
    // tag, or the two would no longer line up.
    if (textBox->text().size() - length >= textBox->maxLength())
        return;
    tag.replace(start, length, QString(QChar(char16_t(keyAscii))));
    textBox->setTag(tag);
    keyAscii = Filler.unicode();
}

void passwordKeyDown(PasswordLineEdit *textBox, qint32 keyCode, qint32 shift)
{
    Q_UNUSED(shift)
    if (keyCode != KeyDelete)
        return;
    int start = 0, length = 0;
    selectionOf(textBox, &start, &length);
    QString tag = textBox->tag();
    if (length > 0)
        tag.remove(start, length);
    else if (start < tag.size())
        tag.remove(start, 1);
    textBox->setTag(tag);
}

} // namespace mHelper

#include "moc_mHelper_password.cpp"
