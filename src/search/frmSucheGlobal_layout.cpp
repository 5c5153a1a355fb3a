#include "search/frmSucheGlobal.h"

#include "core/mHelper.h"
#include "core_ui/Twips.h"

#include <algorithm>

namespace {

const char *const kSearchArranged[] = {"FrameButtons",         "FrameFndResult", "LVFndAnzeige",
                                 "FrameframeSearchCrit", "txtSearchCritAusgabe",
                                 "FrameEFPrint",         "FrameSort",      "FrameSortBFN",
                                 "lblDBSResult"};

} // namespace

frmSucheGlobal::Arrangement frmSucheGlobal::arrangeControls(const QSize &win, Arrangement p,
                                                            int twipsPerPixel, int frameMargin)
{
    QRect &buttons = p[QStringLiteral("FrameButtons")];
    QRect &result = p[QStringLiteral("FrameFndResult")];
    QRect &list = p[QStringLiteral("LVFndAnzeige")];
    QRect &crit = p[QStringLiteral("FrameframeSearchCrit")];
    QRect &critText = p[QStringLiteral("txtSearchCritAusgabe")];
    const int m = buttons.left();
    const int px8 = 8 * twipsPerPixel;

    buttons.moveTop(win.height() - (buttons.height() + m + 500));
    buttons.setWidth(win.width() - (2 * m + frameMargin));
    const auto fitResult = [&] {
        result.setWidth(buttons.width() - (result.left() - m));
        list.setWidth(result.width() - 2 * list.left());
    };
    fitResult();
    result.setHeight(buttons.top() - (m + result.top()));
    list.setHeight(result.height() - (list.top() + list.left()));
    crit.setHeight(result.height());
    critText.setHeight(list.height());
    if (result.left() == px8) {
        // The wide result view.
        fitResult();
    } else if (crit.left() != px8) {
        // Criteria mode: the criteria text lies over the result list.
        crit.setWidth(result.width());
        critText.setWidth(list.width());
    } else {
        // Result mode: the criteria text stands beside the list.
        crit.setWidth(result.left() - crit.left() * 3 / 2);
        critText.setWidth(crit.width() - 2 * critText.left());
    }
    for (const char *frame : {"FrameEFPrint", "FrameSort", "FrameSortBFN"}) {
        QRect &r = p[QLatin1String(frame)];
        r.moveTop(buttons.top() - (r.height() + m));
    }
    QRect &count = p[QStringLiteral("lblDBSResult")];
    count.moveLeft(result.left() + result.width() - count.width());
    return p;
}

void frmSucheGlobal::arrangeControls()
{
    Arrangement places;
    for (const char *name : kSearchArranged)
        places.insert(QLatin1String(name), Twips::fromPixels(control(QLatin1String(name))->geometry()));
    // The layout serves windows wider than 1000 and higher than 650 pixels;
    // a smaller one is laid out as at that size, so that no width or height
    // comes out below zero.
    const QSize laidOut(std::max(width(), 1001), std::max(height(), 651));
    const Arrangement out = arrangeControls(
        QSize(Twips::fromPixels(laidOut.width()), Twips::fromPixels(laidOut.height())), places,
        Twips::PerPixel, int(mHelper::frameMargin()));
    for (auto it = out.cbegin(); it != out.cend(); ++it)
        control(it.key())->setGeometry(Twips::toPixels(it.value()));
    // The output frames float over the result list: in a window narrower than the layout's
    // width (the main window's area at its first size) they move left until they fit whole.
    for (const char *name : {"FrameEFPrint", "FrameSort", "FrameSortBFN"}) {
        QWidget *frame = control(QLatin1String(name));
        const int right = width() - Twips::toPixels(places.value(QStringLiteral("FrameButtons")).left());
        if (frame->geometry().right() >= right)
            frame->move(std::max(0, right - frame->width()), frame->y());
    }
}
