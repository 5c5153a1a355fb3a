#include "Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTreeView>
#include <algorithm>
#include <cmath>

namespace Twips {

namespace {

// The caption as drawn: "&&" shows one ampersand, a single one marks the
// mnemonic and is not drawn.
QString withoutMnemonics(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                out.append(QLatin1Char('&'));
                ++i;
            }
            continue;
        }
        out.append(text.at(i));
    }
    return out;
}

int textWidth(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// A caption that wraps at word boundaries: the pixels of width it lacks to
// fit the room's height too (a word wider than the room counts as well).
int wrappedShortfall(const QFontMetrics &fm, const QString &text, int flags, const QSize &room)
{
    const int single = textWidth(fm, text);
    auto fits = [&](int width) {
        const QRect r =
            fm.boundingRect(QRect(0, 0, width, 1 << 20), flags | Qt::TextWordWrap, text);
        return r.width() <= width && r.height() <= room.height();
    };
    if (fits(room.width()))
        return 0;
    for (int width = room.width() + 1; width < single; ++width) {
        if (fits(width))
            return width - room.width();
    }
    return std::max(1, single - room.width());
}

int labelShortfall(const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull())
        return 0;
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich)
        return 0;
    const QFontMetrics fm(label->font());
    // A label shows its mnemonic only when it names a buddy control.
    const int needed = textWidth(fm, label->buddy() ? withoutMnemonics(text) : text);
    // The room QLabel paints its text in: the contents less the margin on
    // both sides and the indent on the side the text is aligned to.
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    const int available = label->contentsRect().width() - 2 * label->margin() - std::max(indent, 0);
    if (label->wordWrap()) {
        const QSize room(available, label->contentsRect().height() - 2 * label->margin());
        return wrappedShortfall(fm, text, label->buddy() ? Qt::TextShowMnemonic : 0, room);
    }
    return std::max(0, needed - available);
}

int buttonShortfall(const QAbstractButton *button)
{
    const QString text = withoutMnemonics(button->text());
    if (text.isEmpty())
        return 0;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton *>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
    } else {
        return 0;
    }
    const QRect area = button->style()->subElementRect(contents, &opt, button);
    int available = area.width();
    if (!opt.icon.isNull())
        available -= opt.iconSize.width() + 4;
    const QFontMetrics fm(button->font());
    if (button->property("wordWrap").toBool())
        return wrappedShortfall(fm, button->text(), Qt::TextShowMnemonic,
                                QSize(available, area.height()));
    return std::max(0, textWidth(fm, text) - available);
}

bool layoutHolds(const QLayout *layout, const QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && layoutHolds(item->layout(), w))
            return true;
    }
    return false;
}

bool sharesRow(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The free pixels left and right of w up to its nearest neighbours in its
// row, or up to the edges of its parent.
void roomBeside(const QWidget *w, int *left, int *right)
{
    const QRect r = w->geometry();
    const QRect area = w->parentWidget()->contentsRect();
    int leftEdge = area.left();
    int rightEdge = area.right() + 1;
    for (const QObject *o : w->parentWidget()->children()) {
        const auto *s = qobject_cast<const QWidget *>(o);
        if (!s || s == w || s->isWindow())
            continue;
        const QRect g = s->geometry();
        if (!sharesRow(r, g))
            continue;
        if (g.left() >= r.right() + 1)
            rightEdge = std::min(rightEdge, g.left());
        else if (g.right() + 1 <= r.left())
            leftEdge = std::max(leftEdge, g.right() + 1);
    }
    *left = std::max(0, r.left() - leftEdge);
    *right = std::max(0, rightEdge - (r.right() + 1));
}

Qt::Alignment horizontalAlignment(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->alignment() & Qt::AlignHorizontal_Mask;
    if (qobject_cast<const QPushButton *>(w))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

void grow(QWidget *w, int shortfall)
{
    int left = 0;
    int right = 0;
    roomBeside(w, &left, &right);
    const Qt::Alignment align = horizontalAlignment(w);
    int toLeft = 0;
    int toRight = 0;
    if (align & Qt::AlignRight) {
        toLeft = std::min(shortfall, left);
    } else if (align & Qt::AlignHCenter) {
        // Both sides alike keep the text where it was; what one side lacks
        // the other gives.
        toLeft = std::min((shortfall + 1) / 2, left);
        toRight = std::min(shortfall - toLeft, right);
        toLeft = std::min(shortfall - toRight, left);
    } else {
        toRight = std::min(shortfall, right);
    }
    if (toLeft == 0 && toRight == 0)
        return;
    const QRect r = w->geometry();
    w->setGeometry(r.x() - toLeft, r.y(), r.width() + toLeft + toRight, r.height());
}

} // namespace

int toPixels(int twips)
{
    return static_cast<int>(std::lround(twips / double(PerPixel)));
}

int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips / PerPixel));
}

int fromPixels(int pixels)
{
    return pixels * PerPixel;
}

QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

QRect toPixels(const QRect &twips)
{
    return rect(twips.x(), twips.y(), twips.width(), twips.height());
}

QRect fromPixels(const QRect &pixels)
{
    return QRect(fromPixels(pixels.x()), fromPixels(pixels.y()), fromPixels(pixels.width()),
                 fromPixels(pixels.height()));
}

QSize size(int width, int height)
{
    return QSize(toPixels(width), toPixels(height));
}

bool sizedByLayout(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    return parent && parent->layout() && layoutHolds(parent->layout(), control);
}

int captionShortfall(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return labelShortfall(label);
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return buttonShortfall(button);
    return 0;
}

int textBoxWidth(const QLineEdit *box, const QString &text)
{
    // As the box lays its text out: Qt's two pixels beside the text on each
    // side, the text margins, one pixel for the cursor, then the frame.
    const QMargins margins = box->textMargins();
    const int inner = box->fontMetrics().horizontalAdvance(text) + 2 * 2 + margins.left()
                      + margins.right() + 1;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                    &option, box)
                                       : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return box->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, box->height()), box)
        .width();
}

int columnCaptionShortfall(const QHeaderView *header, int logicalIndex)
{
    if (!header || header->isSectionHidden(logicalIndex))
        return 0;
    const int width = header->sectionSize(logicalIndex);
    if (width <= 0)
        return 0;
    return std::max(0, header->sectionSizeHint(logicalIndex) - width);
}

void fitColumnCaptions(QTreeView *list)
{
    if (!list)
        return;
    QHeaderView *header = list->header();
    const int last = header->count() - 1;
    int grown = 0;
    for (int i = 0; i < last; ++i) {
        const int shortfall = columnCaptionShortfall(header, i);
        if (shortfall > 0)
            header->resizeSection(i, header->sectionSize(i) + shortfall);
        grown += shortfall;
    }
    if (last < 0)
        return;
    // The last column, which fills the rest of the list, gives the room back
    // as far as its own caption allows; one that lacks room itself grows.
    const int lastWidth = header->sectionSize(last);
    if (lastWidth <= 0 || header->isSectionHidden(last))
        return;
    const int needed = header->sectionSizeHint(last);
    header->resizeSection(last, std::max(needed, lastWidth - grown));
}

void fitCaption(QWidget *control)
{
    if (!control || control->isWindow() || sizedByLayout(control))
        return;
    const int shortfall = captionShortfall(control);
    if (shortfall > 0)
        grow(control, shortfall);
}

void fitCaptions(QWidget *window)
{
    if (!window)
        return;
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    QList<QRect> designed;
    designed.reserve(controls.size());
    for (const QWidget *w : controls)
        designed.append(w->geometry());
    for (QWidget *w : controls)
        fitCaption(w);
    // Controls designed at one place take turns there (the OK of a new record
    // stands in for the save button): they keep one place, as wide as the
    // widest of them needs, so that the one in front covers the other whole.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QRect shared = controls[i]->geometry();
        QList<QWidget *> group{controls[i]};
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (designed[j] == designed[i] && !designed[i].isEmpty() &&
                controls[j]->parentWidget() == controls[i]->parentWidget() &&
                !sizedByLayout(controls[j])) {
                shared |= controls[j]->geometry();
                group.append(controls[j]);
            }
        }
        if (group.size() > 1 && !sizedByLayout(controls[i])) {
            for (QWidget *w : group)
                w->setGeometry(shared);
        }
    }
}

} // namespace Twips
