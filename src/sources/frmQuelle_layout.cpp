/*
 * Computes where the source window's controls stand in a large window, as plain rectangles and
 * without touching a widget. layoutFor starts from the design rectangles, stores each new one
 * under the control's name and reads it back where another control depends on it. The order of its
 * blocks therefore matters: the bottom frame comes first, then the left frame that ends above it,
 * then the frame beside that, then their contents. appliesTo is a separate test in pixels, which
 * layoutFor does not call.
 */
#include "frmQuelle.h"

#include "core_ui/Twips.h"

#include <cmath>

namespace {

// Halves go to the even neighbour, as everywhere in the window's arithmetic.
int quelleRoundEven(double v)
{
    // nearbyint follows the floating-point rounding mode, by default to nearest even: 2.5 gives 2
    // and 3.5 gives 4.
    return int(std::nearbyint(v));
}

// The list controls of the grid, left column first, row by row, and the
// labels standing over them.
struct QuelleGridRow
{
    const char *left;
    const char *right;
    const char *leftLabel;
    const char *rightLabel;
};

// These four rows and the description make the five rows and four gaps of 375 by which layoutFor
// divides the height. Another entry means changing its 5.0 and 1500 too.
const QuelleGridRow kQuelleGrid[] = {
    {"txtHerkunft", "lvKomplex", "Label2", "Label7"},
    {"lvSchnitt", "LVPhase", "Label6", "Label9"},
    {"LVFlaeche", "lvFund(0)", "Label8", "Label5(0)"},
    {"lvBefund", "lvFund(1)", "Label4", "Label5(1)"},
};

} // namespace

namespace QuelleLayout {

// Both limits are exclusive: 1000 by 650 still fails, 1001 by 651 passes.
bool appliesTo(int widthPixels, int heightPixels)
{
    return widthPixels > 1000 && heightPixels > 650;
}

// width, height and margin must be in the unit of the design rectangles, because they are
// subtracted from one another. design itself stays unchanged.
QHash<QString, QRect> layoutFor(int width, int height, bool isFndStQuelle, int margin,
                                const QHash<QString, QRect> &design)
{
    QHash<QString, QRect> r;
    // A rectangle already placed wins over its design; a name found in neither gives an empty
    // rectangle at 0, 0.
    auto at = [&](const char *name) {
        const QString key = QLatin1String(name);
        return r.contains(key) ? r.value(key) : design.value(key);
    };
    auto put = [&](const char *name, const QRect &rect) { r.insert(QLatin1String(name), rect); };

    QRect frame1 = at("Frame1");
    const int e = frame1.left();
    frame1.moveTop(height - (frame1.height() + e + 500));
    frame1.setWidth(width - (2 * e + margin));
    put("Frame1", frame1);

    QRect frame4 = at("Frame4");
    frame4.setWidth(frame1.width());
    put("Frame4", frame4);
    QRect name = at("lblQuellName");
    name.setWidth(frame4.width() - 2 * frame4.left());
    put("lblQuellName", name);

    QRect frame2 = at("Frame2");
    // With width 15000 and e 120, w is 14640 / 3 = 4880 and Frame2 becomes 1.2 * 4880 = 5856 wide.
    const int w = quelleRoundEven((width - 3 * e) / 3.0);
    frame2.setWidth(quelleRoundEven(1.2 * w));
    frame2.setHeight(quelleRoundEven(double(frame1.top() - (e + frame2.top()))));
    put("Frame2", frame2);

    QRect anzeige = at("FrameAnzeige");
    anzeige.moveLeft(2 * frame2.left() + frame2.width());
    // Brings the right edge to that of Frame1, whose left edge is e.
    anzeige.setWidth(frame1.width() - (anzeige.left() - e));
    anzeige.setHeight(frame2.height());
    put("FrameAnzeige", anzeige);

    // The texts and the seven lists.
    QRect beschreibung = at("txtBeschreibung");
    const int d = beschreibung.left();
    // A frame height of 7860 with d 120 leaves 7860 - 1860 = 6000, so each of the five rows is
    // 1200 high.
    const int rowHeight = quelleRoundEven((frame2.height() - (3.0 * d + 1500)) / 5.0);
    const int colWidth = quelleRoundEven((frame2.width() - 3.0 * d) / 2.0);
    const int herkunftLeft = at("txtHerkunft").left();
    if (!isFndStQuelle) {
        beschreibung.setWidth(frame2.width() - 2 * d);
        beschreibung.setHeight(rowHeight);
        put("txtBeschreibung", beschreibung);
        int top = beschreibung.top() + rowHeight + 375;
        for (const QuelleGridRow &row : kQuelleGrid) {
            const QRect left(herkunftLeft, top, colWidth, rowHeight);
            const QRect right(2 * herkunftLeft + colWidth, top, colWidth, rowHeight);
            put(row.left, left);
            put(row.right, right);
            QRect leftLabel = at(row.leftLabel);
            leftLabel.moveTop(top - (leftLabel.height() + 30));
            put(row.leftLabel, leftLabel);
            QRect rightLabel = at(row.rightLabel);
            rightLabel.moveTopLeft(QPoint(right.left(), leftLabel.top()));
            put(row.rightLabel, rightLabel);
            top += rowHeight + 375;
        }
    } else {
        beschreibung.setWidth(frame2.width() - 2 * d);
        beschreibung.setHeight(frame2.height() - (beschreibung.top() + d));
        put("txtBeschreibung", beschreibung);
        // The description now takes the whole frame, so the other controls shrink to small
        // rectangles at top 1000.
        put("txtHerkunft", QRect(herkunftLeft, 1000, 100, 100));
        for (const QuelleGridRow &row : kQuelleGrid) {
            for (const char *list : {row.left, row.right}) {
                if (QLatin1String(list) != QLatin1String("txtHerkunft"))
                    put(list, QRect(herkunftLeft, 1000, 1000, 100));
            }
            for (const char *label : {row.leftLabel, row.rightLabel}) {
                QRect l = at(label);
                const bool origin = QLatin1String(label) == QLatin1String("Label2") ||
                                    QLatin1String(label) == QLatin1String("Label7");
                l.moveTop(origin ? 1000 : 1000 - (l.height() + 30));
                put(label, l);
            }
        }
    }

    // The preview frame: the button row at its bottom, the picture above.
    const QRect recreate = at("cmdRecreateThumbs");
    QRect voll = at("btnVollAnzeige");
    voll.moveLeft(anzeige.width() - (recreate.left() + voll.width()));
    voll.moveTop(anzeige.height() - (recreate.left() + voll.height()));
    put("btnVollAnzeige", voll);
    QRect recreateNew = recreate;
    recreateNew.moveTop(voll.top());
    put("cmdRecreateThumbs", recreateNew);
    QRect listQ = at("cmdListQ");
    listQ.moveTop(voll.top());
    put("cmdListQ", listQ);
    QRect print = at("chkPrintIT");
    // Centres the box on the button: top 5000, heights 375 and 240 give 5067.5, rounded to 5068.
    print.moveTop(quelleRoundEven(voll.top() + voll.height() / 2.0 - print.height() / 2.0));
    put("chkPrintIT", print);
    QRect lead = at("LEAD1");
    lead.setWidth(anzeige.width() - 2 * lead.left());
    lead.setHeight(listQ.top() - (lead.top() + recreate.left()));
    put("LEAD1", lead);
    // The text view shares the picture's rectangle exactly, so both must change together.
    put("rtfThumbView", lead);

    QRect filter = at("LVKatFilter");
    // Keeps the height and puts the lower edge 200 below the top of Frame1.
    filter.moveTop(frame1.top() + 200 - filter.height());
    put("LVKatFilter", filter);
    return r;
}

} // namespace QuelleLayout
