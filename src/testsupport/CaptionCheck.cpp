#include "CaptionCheck.h"

#include "core_ui/Twips.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString captionOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *box = qobject_cast<const QGroupBox *>(w))
        return box->title();
    return QString();
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(),
                                         QString::fromLatin1(w->metaObject()->className()));
}

// The pixels a group box lacks to show its title whole: the title is drawn
// from its left edge on, and what passes the right edge is cut.
int titleShortfall(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return 0;
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    opt.textAlignment = box->alignment();
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    return std::max(0, label.right() + 1 - box->width());
}

int shortfallOf(const QWidget *w)
{
    if (auto *box = qobject_cast<const QGroupBox *>(w))
        return titleShortfall(box);
    return Twips::captionShortfall(w);
}

// How much of the caption the control's own container hides: a control
// wide enough for its caption still loses the part beyond the right edge of
// the frame that holds it.
int cutAtFrameEdge(QWidget *w)
{
    const QWidget *frame = w->parentWidget();
    if (!frame || w->isWindow() || captionOf(w).isEmpty())
        return 0;
    const int visible = frame->width() - w->x();
    if (visible >= w->width())
        return 0;
    if (visible <= 0)
        return w->width();
    const QSize whole = w->size();
    w->resize(visible, whole.height());
    const int cut = shortfallOf(w);
    w->resize(whole);
    return cut;
}

// The window and every control under it, parents before their children,
// with the window's layouts applied as its first showing would: each layout
// works with the room its parent's layout gave it. None for no window.
QList<QWidget *> laidOut(QWidget *window)
{
    if (!window)
        return {};
    QList<QWidget *> controls{window};
    controls += window->findChildren<QWidget *>();
    window->ensurePolished();
    for (QWidget *w : std::as_const(controls)) {
        if (w->layout())
            w->layout()->activate();
    }
    return controls;
}

// Qt's own parts of a composite control (a list's viewport and scroll bars,
// a combo's line edit, a tab widget's stack) carry no name or one of Qt's
// own, and Qt lays them over each other; a control a layout sizes cannot
// overlap its neighbours. What is left are the controls the window places.
bool placedByTheWindow(const QWidget *w)
{
    return !w->isWindow() && !w->objectName().isEmpty() &&
           !w->objectName().startsWith(QLatin1String("qt_")) && !Twips::sizedByLayout(w);
}

// A tab strip draws tabs and nothing else, and a picture is a background:
// the frames of a strip's pages and the texts on a picture stand on them by
// design, as a map's own controls on the map picture.
bool isBackdrop(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->pixmap().isNull();
    return w->inherits("MapCanvas") || qobject_cast<const QTabBar *>(w) != nullptr ||
           qobject_cast<const QTabWidget *>(w) != nullptr;
}

// What of a control a sibling over it would hide, in its parent's
// coordinates: the text of a label (its empty margin hides nothing), the
// controls inside a frame and its title (a frame's empty edge hides
// nothing), the whole of any other control.
QRect contentOf(const QWidget *w, const QWidget *window)
{
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        // The mark and the caption, standing in the middle of the control's
        // height.
        const auto *b = static_cast<const QAbstractButton *>(w);
        const int high = std::max(b->fontMetrics().height(), b->iconSize().height());
        const int top = (w->height() - high) / 2;
        return QRect(w->x(), w->y() + std::max(0, top), w->width(), std::min(high, w->height()));
    }
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (!label->pixmap().isNull())
            return w->geometry();
        if (label->text().isEmpty())
            return QRect(); // shows nothing yet
        const QRect text = label->fontMetrics().boundingRect(
            label->contentsRect(),
            int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
        return text.translated(w->pos()) & w->geometry();
    }
    const bool frame =
        qobject_cast<const QFrame *>(w) && !qobject_cast<const QAbstractScrollArea *>(w);
    auto *box = qobject_cast<const QGroupBox *>(w);
    if (frame || box) {
        QRect inside;
        for (const QObject *o : w->children()) {
            const auto *c = qobject_cast<const QWidget *>(o);
            if (c && !c->isWindow() && c->isVisibleTo(window))
                inside |= c->geometry();
        }
        if (box && !box->title().isEmpty())
            inside |= QRect(0, 0, box->width(), box->fontMetrics().height());
        if (!inside.isEmpty())
            return inside.translated(w->pos()) & w->geometry();
    }
    return w->geometry();
}

QStringList faultsNow(QWidget *window)
{
    return clippedCaptions(window) + overlappingControls(window) +
           controlsBeyondTheirFrame(window);
}

// A development aid: with SEDIMO_SHOT_DIR set, each window checked is saved
// there as a picture, named after the window and the size it was checked at
// (and the tab page it was checked on).
void saveShot(QWidget *window, const QString &page = QString())
{
    const QString dir = qEnvironmentVariable("SEDIMO_SHOT_DIR");
    if (dir.isEmpty())
        return;
    const QString file = QStringLiteral("%1_%2x%3%4.png")
                             .arg(window->objectName())
                             .arg(window->width())
                             .arg(window->height())
                             .arg(page.isEmpty() ? QString() : QLatin1Char('_') + page);
    const QString name = dir + QLatin1Char('/') + file;
    window->grab().save(name);
}

// The window whose size follows the screen, or nullptr: a record window
// maximised in its area, or a window of its own that is no dialog.
QWidget *followsTheScreen(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub->isMaximized() ? window->window() : nullptr;
    if (!window->isWindow() || qobject_cast<QDialog *>(window))
        return nullptr;
    return window->minimumSize() == window->maximumSize() ? nullptr : window;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Checks the pages of the tab controls under root that the test left
// unopened, each brought to the front without the window learning of it
// (its handlers might fill lists or ask questions), and the tab controls on
// every page in turn. A fault already reported is not reported again.
void checkHiddenPages(QWidget *window, QWidget *root, QSet<QString> &reported)
{
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        // Only the outermost ones: those on a page come with that page.
        bool onAPage = false;
        for (QWidget *p = tabs->parentWidget(); p && p != root; p = p->parentWidget())
            onAPage = onAPage || qobject_cast<QTabWidget *>(p);
        if (onAPage || !tabs->isVisibleTo(window))
            continue;
        const int shown = tabs->currentIndex();
        const QSignalBlocker quiet(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            const std::string page = QStringLiteral(" on page \"%1\" of %2")
                                         .arg(tabs->tabText(i), tabs->objectName())
                                         .toStdString();
            if (i != shown)
                saveShot(window, tabs->objectName() + QLatin1Char('_') + QString::number(i));
            for (const QString &fault : faultsNow(window)) {
                if (reported.contains(fault))
                    continue;
                reported.insert(fault);
                ADD_FAILURE() << window->objectName().toStdString() << page << ": "
                              << fault.toStdString();
            }
            checkHiddenPages(window, tabs->widget(i), reported);
        }
        tabs->setCurrentIndex(shown);
    }
}

} // namespace

QStringList clippedCaptions(QWidget *window)
{
    QStringList out;
    for (const QWidget *w : laidOut(window)) {
        if (w->isHidden() && Twips::sizedByLayout(w))
            continue;
        const QString name = describe(w) + QStringLiteral(" \"%1\"").arg(captionOf(w));
        const int shortfall = shortfallOf(w);
        if (shortfall > 0) {
            out.append(name + QStringLiteral(": %1 pixels too narrow").arg(shortfall));
            continue;
        }
        // What lies beyond its frame's edge while hidden is out of sight.
        const int cut = w->isVisibleTo(window) ? cutAtFrameEdge(const_cast<QWidget *>(w)) : 0;
        if (cut > 0)
            out.append(name + QStringLiteral(": %1 pixels cut at its frame's edge").arg(cut));
    }
    return out;
}

QStringList clippedColumnCaptions(QWidget *window)
{
    QStringList out;
    QList<QTreeView *> lists = window->findChildren<QTreeView *>();
    if (auto *self = qobject_cast<QTreeView *>(window))
        lists.prepend(self);
    for (const QTreeView *list : lists) {
        const QHeaderView *header = list->header();
        if (!header || header->isHidden() || !header->model())
            continue;
        for (int i = 0; i < header->count(); ++i) {
            const int shortfall = Twips::columnCaptionShortfall(header, i);
            if (shortfall <= 0)
                continue;
            const QString caption =
                header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            out.append(describe(list) + QStringLiteral(" column %1 \"%2\": %3 pixels too narrow")
                                            .arg(i)
                                            .arg(caption)
                                            .arg(shortfall));
        }
    }
    return out;
}

QStringList overlappingControls(QWidget *window)
{
    QStringList out;
    for (const QWidget *parent : laidOut(window)) {
        QList<const QWidget *> placed;
        for (const QObject *o : parent->children()) {
            const auto *w = qobject_cast<const QWidget *>(o);
            if (w && w->isVisibleTo(window) && placedByTheWindow(w) && !isBackdrop(w) &&
                !w->geometry().isEmpty())
                placed.append(w);
        }
        for (qsizetype i = 0; i < placed.size(); ++i) {
            for (qsizetype j = i + 1; j < placed.size(); ++j) {
                // A control in front that covers another whole stands in for
                // it (the OK button over Save while adding, a frame raised
                // over the one it replaces); only a partial cover hides part
                // of a caption or a box. Later siblings stand in front.
                const QRect common = placed[i]->geometry() & placed[j]->geometry();
                if (common.isEmpty() || placed[j]->geometry().contains(placed[i]->geometry()))
                    continue;
                // Covering a label's empty margin or a frame's empty edge
                // hides nothing of it.
                if ((common & contentOf(placed[i], window)).isEmpty() ||
                    (common & contentOf(placed[j], window)).isEmpty())
                    continue;
                out.append(QStringLiteral("%1 overlaps %2 by %3 x %4 pixels")
                               .arg(describe(placed[i]), describe(placed[j]))
                               .arg(common.width())
                               .arg(common.height()));
            }
        }
    }
    return out;
}

QStringList controlsBeyondTheirFrame(QWidget *window)
{
    QStringList out;
    for (const QWidget *w : laidOut(window)) {
        const QWidget *frame = w->parentWidget();
        if (!frame || !w->isVisibleTo(window) || !placedByTheWindow(w) || w->geometry().isEmpty())
            continue;
        // What a scroll area holds passes its edges along a direction it
        // scrolls in: that is what the scroll bar is for.
        bool acrossScrolls = false, upDownScrolls = false;
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(frame->parentWidget());
            area && area->viewport() == frame) {
            acrossScrolls = area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            upDownScrolls = area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        }
        const QRect r = w->geometry();
        const struct
        {
            const char *edge;
            int by;
            bool scrolls;
        } edges[] = {{"left", -r.left(), acrossScrolls},
                     {"top", -r.top(), upDownScrolls},
                     {"right", r.right() + 1 - frame->width(), acrossScrolls},
                     {"bottom", r.bottom() + 1 - frame->height(), upDownScrolls}};
        for (const auto &e : edges)
            if (e.by > 0 && !e.scrolls)
                out.append(QStringLiteral("%1 passes its frame's %2 edge by %3 pixels")
                               .arg(describe(w), QLatin1String(e.edge))
                               .arg(e.by));
    }
    return out;
}

void expectCaptionsFit(QWidget *window)
{
    const QString name = window ? window->objectName() : QStringLiteral("(none)");
    if (!window) {
        ADD_FAILURE() << "no window to check";
        return;
    }
    saveShot(window);
    QSet<QString> reported;
    for (const QString &fault : faultsNow(window)) {
        reported.insert(fault);
        ADD_FAILURE() << name.toStdString() << ": " << fault.toStdString();
    }
    checkHiddenPages(window, window, reported);

    QWidget *sized = followsTheScreen(window);
    if (!sized)
        return;
    // The frame around the window (title bar, menus, tool bar) keeps its
    // size; the window gets the rest of the screen.
    const QSize before = sized->size();
    const QSize chrome = before - window->size();
    sized->resize(CheckScreenSize + chrome);
    settle();
    const std::string at =
        QStringLiteral(" at %1 x %2").arg(window->width()).arg(window->height()).toStdString();
    saveShot(window);
    for (const QString &fault : faultsNow(window))
        ADD_FAILURE() << name.toStdString() << at << ": " << fault.toStdString();
    sized->resize(before);
    settle();
}
