#include "mComboBoxTooltip.h"

#include "core/SedimoError.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace mComboBoxTooltip {

void adjustDropDownWidth(QComboBox *combo)
{
    if (!combo)
        throw SedimoError::objectNotSet(QStringLiteral("mComboBoxTooltip"));
    // The entry with the most characters stands for the widest; on a tie the
    // earlier one is measured.
    QString longest;
    qsizetype longestLen = 0;
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        if (text.size() > longestLen) {
            longestLen = text.size();
            longest = text;
        }
    }
    qint32 w = longest.isEmpty() ? 0 : textWidthInControl(combo, longest);
    if (w == 0)
        w = 1;
    w += 2;
    const int v = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
    if (v != 0)
        w += v + 4;
    const QScreen *screen = combo->screen() ? combo->screen() : QGuiApplication::primaryScreen();
    const int f = screen ? screen->availableGeometry().width() : 0;
    if (f != 0 && w > f)
        w = f;
    // The popup is never narrower than the combo box, so this only widens it.
    combo->view()->setMinimumWidth(w);
}

qint32 textWidthInControl(const QWidget *ctl, const QString &text)
{
    if (!ctl)
        throw SedimoError::objectNotSet(QStringLiteral("mComboBoxTooltip"));
    return QFontMetrics(ctl->font()).horizontalAdvance(text);
}

} // namespace mComboBoxTooltip
