/*
 * Works on a copy of the current places and overwrites them one after another, so the order of the
 * steps matters: later steps read places that earlier ones have just set. The trees come first,
 * then the lines under them, then the lower buttons from right to left and the legend from bottom
 * to top.
 */
#include "KonkordanzLayout.h"

namespace KonkordanzLayout {

Rects layoutKonkordanz(int W, int H, const Rects &current)
{
    Rects r = current;
    auto place = [&r](const char *name, int left, int top, int width, int height) {
        r[QLatin1String(name)] = QRect(left, top, width, height);
    };
    // Reads the working copy, so it gives the new place once a control has been placed. An unknown
    // name gives an empty rectangle with width and height 0.
    auto get = [&r](const char *name) { return r.value(QLatin1String(name)); };

    // The trees take what the lines below them leave.
    const QRect tva0 = get("TVAnsprachen");
    // The 480 twips are four gaps of 120. With W = 12480 each tree is 6000 wide: the first spans
    // 120 to 6120, the second 6240 to 12240.
    place("TVAnsprachen", 120, tva0.top(), (W - 480) / 2,
          H - (tva0.top() + get("txtSearch(0)").height() + get("lblAnsprachen").height() +
               2 * get("lblColorDesc(1)").height() + 960));
    const QRect tva = get("TVAnsprachen");
    // Left plus width is used because QRect::right() is one less than that sum.
    place("TVKonkordanz", tva.left() + tva.width() + 120, tva.top(), tva.width(), tva.height());
    const QRect tvk = get("TVKonkordanz");

    // Search line and label line under each tree.
    const struct
    {
        QRect tree;
        const char *button, *text, *label;
    } sides[] = {{tva, "btnSearch(0)", "txtSearch(0)", "lblAnsprachen"},
                 {tvk, "btnSearch(1)", "txtSearch(1)", "lblDesc"}};
    for (const auto &s : sides) {
        const QRect b0 = get(s.button);
        place(s.button, s.tree.left() + s.tree.width() - b0.width(),
              s.tree.top() + s.tree.height() + 120, b0.width(), b0.height());
        // Read again after placing: the text field takes its top and its remaining width from the
        // button's new place.
        const QRect b = get(s.button);
        place(s.text, s.tree.left(), b.top(), s.tree.width() - (b.width() + 120),
              get(s.text).height());
        place(s.label, s.tree.left(), b.top() + b.height() + 120, s.tree.width(),
              get(s.label).height());
    }

    // The buttons along the lower edge, from the right.
    const QRect c0 = get("cmdClose");
    place("cmdClose", W - (c0.width() + 240), H - (c0.height() + 120 + 400), c0.width(),
          c0.height());
    const QRect close = get("cmdClose");
    const QRect k0 = get("cmdKonk(0)");
    place("cmdKonk(0)", close.left() - (k0.width() + 120), close.top(), k0.width(), k0.height());
    const QRect assign = get("cmdKonk(0)");
    const QRect k1 = get("cmdKonk(1)");
    place("cmdKonk(1)", assign.left() - (k1.width() + 120), close.top(), k1.width(), k1.height());

    // The legend above the lower edge; its texts keep their left edges.
    const QRect l1 = get("lblColor(1)");
    place("lblColor(1)", tva.left(), H - (l1.height() + 120 + 400), l1.width(), l1.height());
    const QRect line1 = get("lblColor(1)");
    const QRect l0 = get("lblColor(0)");
    // The upper legend line hangs 60 twips above the lower one, which therefore has to be placed
    // first.
    place("lblColor(0)", tva.left(), line1.top() - (l0.height() + 60), l0.width(), l0.height());
    for (int i = 0; i < 2; ++i) {
        const QString desc = QStringLiteral("lblColorDesc(%1)").arg(i);
        const QRect d = r.value(desc);
        r[desc] = QRect(d.left(), get(i == 0 ? "lblColor(0)" : "lblColor(1)").top(), d.width(),
                        d.height());
    }
    return r;
}

bool laysOut(int widthPixels, int heightPixels, bool minimised)
{
    // Both limits are exclusive: 501 x 451 is laid out, 500 x 451 is not.
    return !minimised && widthPixels > 500 && heightPixels > 450;
}

} // namespace KonkordanzLayout
