/*
 * Makes a line edit overwrite instead of insert by selecting the character behind the caret just
 * before a key press reaches the box, which then replaces the selection itself.
 * attachOverwriteTyping installs a filter that passes each key press with text to
 * overwriteKeyPress.
 */
#include "modTBOverWriteMode.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>

namespace modTBOverWriteMode {
namespace {

// Names the filter among the box's children, which is how a second attach finds it.
const char *const kFilterName = "overwriteTypingFilter";

class OverwriteFilter : public QObject
{
public:
    explicit OverwriteFilter(QLineEdit *box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (!text.isEmpty())
                overwriteKeyPress(m_box, qint16(text.at(0).unicode()));
        }
        return false; // the box inserts the character itself
    }

private:
    QLineEdit *m_box;
};

} // namespace

void overwriteKeyPress(QLineEdit *textBox, qint16 keyAscii, std::optional<bool> overwrite)
{
    // The code is a UTF-16 unit; above 0x7FFF the 16-bit value is negative.
    if (!textBox || quint16(keyAscii) < 32)
        return;
    // A box without the property reads as 0, so overwriting is off.
    const bool on = overwrite ? *overwrite
                              : textBox->property(OverwriteProperty).toLongLong() != 0;
    if (!on || textBox->hasSelectedText())
        return;
    const int pos = textBox->cursorPosition();
    if (pos < textBox->text().size())
        textBox->setSelection(pos, 1);
}

void attachOverwriteTyping(QLineEdit *textBox)
{
    if (!textBox
        || textBox->findChild<QObject *>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly))
        return;
    // The box is the filter's parent and deletes it.
    auto *filter = new OverwriteFilter(textBox);
    filter->setObjectName(QLatin1String(kFilterName));
    textBox->installEventFilter(filter);
}

} // namespace modTBOverWriteMode
