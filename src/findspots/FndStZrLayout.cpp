/*
 * Computes the new rectangles of the city register's controls from the window size and their
 * present rectangles. resizeControls works from the outside in: navigation bar, content frame,
 * bottom button row, then the tree, description boxes and map, which take the room left over.
 * Later steps read rectangles that earlier ones have already put into the result, so their order
 * matters. Heights divided among boxes and centred positions go through one rounding helper, and
 * layerBoxes places its row independently of the window size.
 */
#include "FndStZrLayout.h"

#include <cmath>

namespace {

// Half to even, as the layout's heights and centred places are rounded.
int zrLayoutRound(double v)
{
    // floor keeps the fraction between 0 and 1 for negative values too: 2.5 gives 2, 3.5 gives 4,
    // and -2.5 goes down to -3, which is odd, and so gives -2.
    const double down = std::floor(v);
    const double frac = v - down;
    if (frac > 0.5)
        return int(down) + 1;
    if (frac < 0.5)
        return int(down);
    return int(down) % 2 == 0 ? int(down) : int(down) + 1;
}

QString zrLayoutIndexed(const char *name, int i)
{
    // Builds the key of a control array's element, such as "chkLayerShape(2)"; it must match the
    // keys of the caller's hash exactly.
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

// The room between two layer boxes and before the first.
constexpr int kZrLayerBoxGap = 60;

} // namespace

namespace FndStZrLayout {

bool laysOut(int widthPixels, int heightPixels, bool minimised)
{
    // Both limits are exclusive: a window exactly 1000 pixels wide is not laid out.
    return !minimised && widthPixels > 1000 && heightPixels > 650;
}

int unit(int buttonTop, int box0Top)
{
    // 308 is the eleven gaps of 28. With the button at 5000 and box 0 at 500, 5000 - 200 - 808 =
    // 3992 is left, and a eleventh of it, 362.9, rounds to 363.
    return zrLayoutRound(double(buttonTop - 200 - (box0Top + 308)) / 11.0);
}

Rects layerBoxes(const Rects &current)
{
    Rects r;
    const QRect slider = current.value(QStringLiteral("SliderSymbSize"));
    const int top = current.value(QStringLiteral("chkFndStAnzeigeAlle")).top();
    int left = slider.left() + slider.width() + kZrLayerBoxGap;
    for (int i = 0; i < 4; ++i) {
        const QString name = zrLayoutIndexed("chkLayerShape", i);
        // A missing box takes no room: the next one moves up into its place.
        if (!current.contains(name))
            continue;
        QRect box = current.value(name);
        box.moveTo(left, top);
        r.insert(name, box);
        left += box.width() + kZrLayerBoxGap;
    }
    return r;
}

Rects resizeControls(int W, int H, int frameMargin, const Rects &current)
{
    Rects r;
    // Looks in the result first and falls back to the present rectangles, so each step sees what
    // the earlier steps have placed.
    auto cur = [&](const QString &name) { return r.contains(name) ? r.value(name) : current.value(name); };
    auto at = [&](const char *name) { return cur(QLatin1String(name)); };
    auto put = [&](const char *name, const QRect &rect) { r.insert(QLatin1String(name), rect); };

    // The show button's left edge serves as the margin for the other controls in the frame. The
    // button is later moved only vertically, so the value holds throughout.
    const int m = at("btnShowBeschreibung").left();

    QRect nav = at("FrameNavigation");
    // With H = 10000 and a bar 600 high at left 100, the top is 10000 - (600 + 100 + 500) = 8800.
    // The width leaves the bar's left margin on both sides and the frame margin besides.
    nav = QRect(nav.left(), H - (nav.height() + nav.left() + 500),
                W - (2 * nav.left() + frameMargin), nav.height());
    put("FrameNavigation", nav);

    QRect frame = at("Frame1");
    frame = QRect(nav.left(), frame.top(), nav.width(), nav.top() - (frame.top() + 100));
    put("Frame1", frame);

    QRect show = at("btnShowBeschreibung");
    // Positions inside the frame count from its own top, hence its new height and not H. The other
    // buttons of the row take their top from this one.
    show.moveTop(frame.height() - (show.height() + 200));
    put("btnShowBeschreibung", show);

    QRect print = at("btnDrucken");
    print.moveTo(frame.width() - (print.width() + m), show.top());
    put("btnDrucken", print);

    QRect refresh = at("btnTvAsgAkualisieren");
    refresh.moveTo(print.left() - (refresh.width() + m), show.top());
    put("btnTvAsgAkualisieren", refresh);

    QRect tree = at("TVAsg");
    // Fixes the search row above the button row first, as the tree's height ends 50 twips above
    // it.
    const int searchTop = refresh.top() - (refresh.height() + 200);
    tree.setWidth(frame.width() - (tree.left() + m));
    tree.setHeight(searchTop - (tree.top() + 50));
    put("TVAsg", tree);

    QRect search = at("btnSearch(0)");
    search.moveTo(frame.width() - (search.width() + m), searchTop);
    put("btnSearch(0)", search);
    QRect text = at("txtSearch(0)");
    text.moveTop(searchTop);
    // Needs the tree's new width: text box, a gap of 50 and the search button together are as wide
    // as the tree.
    text.setWidth(tree.width() - (search.width() + 50));
    put("txtSearch(0)", text);

    // The description boxes, one unit high and 28 twips apart, the short
    // description two units high below them.
    const QRect box0 = at("txtBeschreibung(0)");
    // Uses the show button's new top, so the boxes grow and shrink with the window.
    const int A = unit(show.top(), box0.top());
    const QRect box1 = at("txtBeschreibung(1)");
    QRect box(box0.left(), box0.top(), box0.width(), A);
    QRect boxes[9];
    boxes[0] = box;
    for (int i = 1; i < 9; ++i) {
        // Each box starts A + 28 below the one before. With A = 363 and box 0 at 500, box 1 lies
        // at 891, box 8 at 3628 and the short description at 4019. Left and width come from box 1,
        // box 0 keeps its own.
        box = QRect(box1.left(), box.top() + A + 28, box1.width(), A);
        boxes[i] = box;
    }
    const QRect shortText(box1.left(), boxes[8].top() + A + 28, box1.width(), 2 * A);
    for (int i = 0; i < 9; ++i)
        r.insert(zrLayoutIndexed("txtBeschreibung", i), boxes[i]);
    put("txtKurzBeschr", shortText);
    QRect whole = at("TxtBeschreibungGesamt");
    // Spans the whole stack from the top of box 0 to the bottom of the short description; in the
    // example above 4019 + 726 - 500 = 4245.
    whole.setHeight(shortText.top() + shortText.height() - box0.top());
    put("TxtBeschreibungGesamt", whole);

    // Each marker centred on its box.
    for (int i = 0; i < 10; ++i) {
        const QString name = zrLayoutIndexed("ImageInfo", i);
        QRect marker = current.value(name);
        // Marker 9 belongs to the short description, which is not in boxes.
        const QRect &beside = i < 9 ? boxes[i] : shortText;
        // Dividing by 2.0 keeps half twips for the rounding: a marker 240 high beside a box at 891
        // of height 363 comes to 952.5 and is set to 952.
        marker.moveTop(
            zrLayoutRound(beside.top() + beside.height() / 2.0 - marker.height() / 2.0));
        r.insert(name, marker);
    }

    // The map tools on the bottom button row, the map frame above them.
    QRect tools = at("frameControlButtons");
    tools.moveTo(frame.width() - (m + tools.width()),
                 zrLayoutRound(print.top() + print.height() / 2.0 - tools.height() / 2.0));
    put("frameControlButtons", tools);

    QRect pic = at("PicShow");
    pic.setWidth(frame.width() - (m + pic.left()));
    // The tools must have been placed before, since their top limits the map frame's height.
    pic.setHeight(tools.top() - (pic.top() + 180));
    put("PicShow", pic);

    const int zoomTop = at("cbMapLayer").top();
    QRect out = at("btnZoomOut");
    out.moveTo(pic.left() + pic.width() - out.width(), zoomTop);
    put("btnZoomOut", out);
    QRect in = at("btnZoomIn");
    in.moveTo(out.left() - (out.width() + 40), out.top());
    put("btnZoomIn", in);

    // The present rectangles are enough here: none of the controls layerBoxes reads has been moved
    // above.
    const Rects layer = layerBoxes(current);
    for (auto it = layer.cbegin(); it != layer.cend(); ++it)
        r.insert(it.key(), it.value());

    // The map picture fills the frame, which has no border.
    put("PictureSrc", QRect(at("PictureSrc").topLeft(), pic.size()));
    return r;
}

} // namespace FndStZrLayout
