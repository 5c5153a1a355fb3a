#pragma once

#include <QLineEdit>

// An entry line for passwords. In masked-entry mode the real text is kept
// apart from the box (its "tag"): the box itself holds only filler
// characters, one per character of the tag, so the password never stands in
// the widget's text, is never copied out and never pasted in. Outside that
// mode it is an ordinary line edit.
//
// Its value (the user property a "dialog:" script line sets) is the tag in
// masked-entry mode and the text otherwise.
class PasswordLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue USER true)

public:
    explicit PasswordLineEdit(QWidget *parent = nullptr);

    bool isMaskedEntry() const { return m_masked; }
    void setMaskedEntry(bool on);

    // The character the box shows for each character ("" = the text as it
    // stands; the box then shows its filler characters themselves).
    QString maskChar() const { return m_maskChar; }
    void setMaskChar(const QString &c);

    // The real text of a masked entry.
    const QString &tag() const { return m_tag; }
    void setTag(const QString &t) { m_tag = t; }

    QString value() const;
    // Masked: the tag becomes v (cut to the length limit) and the box shows
    // one filler per character; otherwise the text becomes v.
    void setValue(const QString &v);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void typeText(const QString &text);

    bool m_masked = false;
    QString m_maskChar;
    QString m_tag;
    bool m_acceptedDrops = true;
};

namespace mHelper {

// Key-press part of a masked entry: edits the tag for Backspace (8: the
// selection, else the character before the caret, nothing at the start) and
// for a printable character (replaces the selection or is inserted at the
// caret); a printable character is then passed on as "*" (42) so that the box
// shows a filler. A character the full box would not take is left out of the
// tag too. Other keys leave the tag alone.
void passwordKeyPress(PasswordLineEdit *textBox, qint32 &keyAscii);

// Key-down part: Delete (46) removes the selection from the tag, else the
// character after the caret. Ctrl+V (86 with shift 2) changes nothing here:
// the box refuses every paste itself, so the user's clipboard stays as it is.
// shift: 1 Shift, 2 Ctrl, 4 Alt.
void passwordKeyDown(PasswordLineEdit *textBox, qint32 keyCode, qint32 shift);

} // namespace mHelper
