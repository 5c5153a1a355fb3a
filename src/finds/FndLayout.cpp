/*
 * Works out where the controls of the finds window go for a given window size, without touching a
 * widget. layout copies the current places into a Work, sets the two header controls and hands the
 * copy to the branch chosen by the key: findTicket, singleFinds (for two keys) or findArchive. The
 * branches read back what they have just written, so many lines depend on the ones before them and
 * cannot be reordered freely. kDesign holds the starting places, which designed offers as a hash.
 * A control that a branch does not write keeps its current place, even one that an earlier call
 * for another mode gave it.
 */
#include "FndLayout.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// Whole twips: a half goes to the even neighbour.
int roundWhole(double x)
{
    // nearbyint follows the current rounding mode, by default half to even: 1812.5 gives 1812 and
    // 1813.5 gives 1814.
    return static_cast<int>(std::nearbyint(x));
}

struct Design
{
    const char *name;
    // Left and top count from the parent control, not from the window: FrameFndAufnahme has left 0
    // because it stands inside FrameFundAuswertung.
    int left, top, width, height;
};

// The names must match the controls' object names letter for letter, the index in brackets
// included, since widgets and layout rules are both looked up by them. Values that no branch
// writes act as fixed inputs, such as the left edge of CBMaterialHaupt (150), which serves as the
// inner margin on both sides.
const Design kDesign[] = {
    {"FrameFndBeschreibung", 240, 450, 14685, 1425},
    {"txtBemerkung", 11355, 360, 3165, 945},
    {"TabStripZettel", 240, 1830, 6855, 435},
    {"FrameFundAuswertung", 240, 2340, 14865, 6315},
    {"FrameFndAufnahme", 0, 120, 14685, 4695},
    {"FrameFndAufnahmeKoord", 0, 4860, 14685, 1410},
    {"txtAngabe(0)", 240, 540, 2100, 945},
    {"txtAngabe(1)", 240, 1905, 2100, 945},
    {"txtAngabe(2)", 240, 3360, 2100, 945},
    {"txtAngabe(3)", 2970, 540, 2100, 945},
    {"txtAngabe(4)", 2970, 1905, 2100, 945},
    {"txtAngabe(5)", 2970, 3360, 2100, 945},
    {"lblAngabe(0)", 240, 315, 690, 210},
    {"lblAngabe(1)", 240, 1680, 450, 210},
    {"lblAngabe(2)", 240, 3135, 525, 210},
    {"lblAngabe(3)", 2970, 315, 870, 210},
    {"lblAngabe(4)", 2970, 1680, 480, 210},
    {"lblAngabe(5)", 2970, 3135, 840, 210},
    {"txtSonstiges", 5490, 540, 3240, 3780},
    {"lblSonst", 5490, 315, 1155, 255},
    {"LVQuellenGrp", 8910, 540, 1935, 3780},
    {"lblQuelleLabel(21)", 8910, 315, 1635, 210},
    {"TVFunde", 11010, 540, 3495, 3780},
    {"lblFieldLabel(2)", 10980, 315, 1905, 210},
    {"TabStrip1", 240, 2370, 14715, 7365},
    {"FrameF", 330, 2700, 14595, 6075},
    {"Frame(4)", 150, 60, 11265, 855},
    {"Frame(1)", 150, 960, 3045, 1245},
    {"CBMaterialHaupt", 150, 300, 2775, 330},
    {"CBMaterialUnter", 150, 810, 2535, 330},
    {"cmdWA", 2640, 810, 255, 330},
    {"Frame(3)", 3270, 960, 2715, 1245},
    {"CBMasse", 150, 300, 2415, 330},
    {"Frame(5)", 8970, 960, 2430, 1245},
    {"CBDatierung", 150, 300, 1400, 285},
    {"CBDatierung2", 150, 750, 1400, 285},
    {"Label10(1)", 525, 330, 270, 210},
    {"Label10(0)", 570, 780, 210, 210},
    {"txtDatVon", 990, 300, 1275, 285},
    {"txtDatBis", 990, 750, 1275, 285},
    {"Frame(0)", 150, 2250, 3045, 3675},
    {"CBEigensHaupt", 150, 450, 2775, 330},
    {"CBEigensUnter", 150, 900, 2775, 330},
    {"LVDetail", 120, 1515, 2775, 2010},
    {"FrameNutzung", 3270, 2250, 2715, 3675},
    {"CBNutzung", 150, 450, 2415, 330},
    {"CBNutzung_Unter", 150, 900, 2415, 330},
    {"LVDetailNutzung", 150, 1515, 2415, 2055},
    {"Frame(2)", 6090, 960, 2805, 4890},
    {"txtMemo", 150, 450, 2535, 1005},
    {"txtLiteratur", 150, 1935, 2535, 645},
    {"txtHerstellung", 150, 2895, 2535, 645},
    {"txtWeitereMassnahmen", 150, 3930, 2535, 645},
    {"Label12", 150, 1695, 825, 210},
    {"Label2", 150, 2655, 1215, 210},
    {"Label9", 150, 3690, 1725, 210},
    {"Frame(6)", 8970, 2250, 2415, 3675},
    {"LVFundBeziehung", 150, 450, 2115, 1485},
    {"LVQuellen", 150, 2100, 2115, 1455},
    {"Frame(7)", 11460, 60, 2895, 5865},
    {"DCBearbeitung", 150, 420, 2625, 330},
    {"LVFundDetails", 150, 840, 2625, 3285},
    {"txtRestBemerk", 150, 4515, 2625, 1230},
    {"FrameRestDaten", 135, 135, 14415, 5820},
    {"txtFndRestBeschreibung(0)", 405, 720, 6675, 4875},
    {"txtFndRestBeschreibung(1)", 7290, 720, 6675, 4875},
    {"lblRestDat(0)", 405, 210, 3120, 210},
    {"lblRestDat(1)", 7290, 210, 2940, 210},
    {"FrameArchiv", 240, 2340, 14715, 6360},
    {"LVFndArchivListe", 315, 1125, 4095, 4950},
    {"txtRegalPlatzArchiv", 5040, 495, 5955, 690},
    {"txtKartonNr", 5040, 1545, 5955, 330},
    {"txtStOBemerkungen", 5040, 2235, 5955, 690},
    {"txtLeihnehmer", 5040, 3285, 5955, 690},
    {"txtAusstellungen", 5040, 4335, 5955, 690},
    {"txtSonderAusstellungen", 5040, 5385, 5955, 690},
    {"lblLeihnehmer", 5040, 3045, 840, 210},
    {"lblAusstellungen", 5040, 4095, 1035, 210},
    {"lblSonderAusstellungen", 5040, 5145, 1530, 210},
    {"txtVersW", 8760, 3285, 2235, 330},
    {"lblVersW", 8760, 3045, 1425, 210},
    {"DCStandortBis2003", 11385, 495, 3400, 330},
    {"DCStandortAb2004", 11385, 480, 3400, 330},
    {"DCStandortRest", 11385, 1425, 3400, 330},
    {"DCStandortSonst", 11385, 2325, 3400, 330},
    {"lblstandort(1)", 11385, 240, 615, 210},
    {"lblstandort(2)", 11385, 1185, 2460, 210},
    {"lblstandort(3)", 11385, 2085, 1335, 210},
    {"tvStandort", 11385, 480, 3180, 5025},
    {"chkStandortChange", 13800, 240, 855, 195},
    {"optAktuell(0)", 12120, 210, 615, 255},
    {"optAktuell(1)", 12780, 210, 975, 255},
    {"btnSearchArchiv", 11385, 5700, 1365, 375},
    {"btnArchivSpeichern", 13185, 5700, 1365, 375},
    {"Frame3", 240, 8640, 14685, 855},
};

// The working copy of the places: every write remembers the control, so
// that only moved controls are handed back.
class Work
{
public:
    // Works on a copy, so the caller's places stay as they were.
    explicit Work(const QHash<QString, QRect> &current) : m_r(current) {}

    // An unknown name reads as an empty rectangle, 0 for all four values, without an error.
    const QRect get(const char *name) const { return m_r.value(QLatin1String(name)); }
    int L(const char *n) const { return get(n).left(); }
    int T(const char *n) const { return get(n).top(); }
    int W(const char *n) const { return get(n).width(); }
    int H(const char *n) const { return get(n).height(); }

    // moveLeft and moveTop shift the rectangle and keep its size, whereas QRect::setLeft would
    // move one edge and change the width. Positions may go negative; only sizes are held at 0.
    void left(const char *n, double v) { at(n).moveLeft(roundWhole(v)); }
    void top(const char *n, double v) { at(n).moveTop(roundWhole(v)); }
    // The left edge stays where it is. In a very small window the sums turn negative, for example
    // 500 - 855 = -355, and the width becomes 0.
    void width(const char *n, double v) { at(n).setWidth(std::max(0, roundWhole(v))); }
    void height(const char *n, double v) { at(n).setHeight(std::max(0, roundWhole(v))); }
    // Only noted for the result; a control that is not named here is left out of it and so keeps
    // its visibility.
    void show(const char *n, bool on) { m_visible.insert(QLatin1String(n), on); }

    FndLayout::Places result() const
    {
        FndLayout::Places p;
        for (const QString &n : m_moved)
            p.rects.insert(n, m_r.value(n));
        p.visible = m_visible;
        return p;
    }

private:
    // The setters for place and size all go through here. operator[] creates an empty entry for a
    // name the copy lacks, so such a name is handed back as a moved control.
    QRect &at(const char *name)
    {
        const QString n = QLatin1String(name);
        m_moved.insert(n);
        return m_r[n];
    }

    QHash<QString, QRect> m_r;
    QSet<QString> m_moved;
    QHash<QString, bool> m_visible;
};

// Anchors the button bar to the lower edge: with H 11010, g 240 and a bar height of 855 its top is
// 11010 - (240 + 855 + 500) = 9415. The width is the same sum as for the header, 15195 - 580 =
// 14615. The ticket and archive branches call this first because they take their heights from the
// top set here.
void bottomBar(Work &w, int W, int H, int g)
{
    w.left("Frame3", g);
    w.top("Frame3", H - (g + w.H("Frame3") + 500));
    w.width("Frame3", W - (2 * g + 100));
}

// Works from the bottom up: the bar's top fixes the height of FrameFundAuswertung, the coordinates
// stand at that frame's lower edge, and FrameFndAufnahme gets the rest. For W 15195 and H 11010
// the outer height is 6835, the coordinates start at 5425 and the ticket frame is 5065 high.
void findTicket(Work &w, int W, int H, int g, int m)
{
    bottomBar(w, W, H, g);
    w.width("FrameFundAuswertung", w.W("FrameFndBeschreibung"));
    w.height("FrameFundAuswertung", w.T("Frame3") - (g + w.T("FrameFundAuswertung")));
    w.left("FrameFndAufnahmeKoord", 0);
    w.top("FrameFndAufnahmeKoord", w.H("FrameFundAuswertung") - w.H("FrameFndAufnahmeKoord"));
    w.width("FrameFndAufnahmeKoord", W - (2 * g + 100));
    w.left("FrameFndAufnahme", 0);
    w.width("FrameFndAufnahme", W - (2 * g + 100));
    w.height("FrameFndAufnahme", w.T("FrameFndAufnahmeKoord") - (g + w.T("FrameFndAufnahme")));
    // The tree keeps its width and hangs on the right edge: 14615 - (240 + 3495) = 10880. It has
    // to be placed before c is worked out, which divides the room to its left.
    w.left("TVFunde", w.W("FrameFndAufnahme") - (g + w.W("TVFunde")));
    w.left("lblFieldLabel(2)", w.L("TVFunde"));
    w.height("TVFunde", w.H("FrameFndAufnahme") - (g + w.T("TVFunde")));
    // The column step: (10880 - 240) / 5 = 2128. The six boxes take two columns, txtSonstiges
    // takes two and LVQuellenGrp the fifth, each ending 240 before the next one starts.
    const int c = roundWhole((w.L("TVFunde") - w.L("txtAngabe(0)")) / 5.0);
    // The row step: 4285 / 3 = 1428. A box is r - 250 high and the gap for the next caption is
    // 375, so three boxes and two gaps need 3 * 1178 + 2 * 375 = 4284 and end level with the tree.
    const int r = roundWhole(w.H("TVFunde") / 3.0);
    const int boxW = c - w.L("txtAngabe(0)");
    w.width("txtAngabe(0)", boxW);
    w.height("txtAngabe(0)", r - 250);
    w.top("txtAngabe(1)", w.T("txtAngabe(0)") + w.H("txtAngabe(0)") + 375);
    w.width("txtAngabe(1)", c - w.L("txtAngabe(0)"));
    w.height("txtAngabe(1)", r - 250);
    w.top("txtAngabe(2)", w.T("txtAngabe(1)") + w.H("txtAngabe(1)") + 375);
    w.width("txtAngabe(2)", c - w.L("txtAngabe(0)"));
    w.height("txtAngabe(2)", r - 250);
    static const char *const box[6] = {"txtAngabe(0)", "txtAngabe(1)", "txtAngabe(2)",
                                       "txtAngabe(3)", "txtAngabe(4)", "txtAngabe(5)"};
    static const char *const lbl[6] = {"lblAngabe(0)", "lblAngabe(1)", "lblAngabe(2)",
                                       "lblAngabe(3)", "lblAngabe(4)", "lblAngabe(5)"};
    // A caption stands 30 above its box, so it can be placed only after the box has its final top.
    for (int i = 0; i < 3; ++i)
        w.top(lbl[i], w.T(box[i]) - (w.H(lbl[i]) + 30));
    // 2 * 240 + 1888 = 2368, which is c + 240: the second column starts one step after the first.
    w.left("txtAngabe(3)", 2 * w.L("txtAngabe(0)") + w.W("txtAngabe(0)"));
    for (int i = 3; i < 6; ++i) {
        if (i > 3)
            w.left(box[i], w.L("txtAngabe(3)"));
        // Box i takes the row of its left neighbour i - 3, so 3, 4 and 5 line up with 0, 1 and 2.
        w.top(box[i], w.T(box[i - 3]));
        w.width(box[i], w.W("txtAngabe(0)"));
        w.height(box[i], w.H("txtAngabe(0)"));
    }
    for (int i = 3; i < 6; ++i) {
        w.left(lbl[i], w.L("txtAngabe(3)"));
        w.top(lbl[i], w.T(box[i]) - (w.H(lbl[i]) + 30));
    }
    // Follows the second column at a distance of g: 240 + 2368 + 1888 = 4496. With a width of 4016
    // here, the source list starts at 8752 and ends at 10640, 240 before the tree.
    w.left("txtSonstiges", g + w.L("txtAngabe(3)") + w.W("txtAngabe(3)"));
    w.width("txtSonstiges", 2 * c - w.L("txtAngabe(0)"));
    w.height("txtSonstiges", w.H("TVFunde"));
    w.left("LVQuellenGrp", g + w.L("txtSonstiges") + w.W("txtSonstiges"));
    w.top("LVQuellenGrp", w.T("txtSonstiges"));
    w.width("LVQuellenGrp", c - w.L("txtAngabe(0)"));
    w.height("LVQuellenGrp", w.H("TVFunde"));
    w.left("lblSonst", w.L("txtSonstiges"));
    w.left("lblQuelleLabel(21)", w.L("LVQuellenGrp"));
    w.width("FrameArchiv", w.W("Frame3"));
    w.height("FrameArchiv", w.T("FrameFndAufnahmeKoord") - (m + w.T("FrameArchiv")));
}

// Single finds: rest selects the restoration branch, else the evaluation.
// Returns the tab width.
int singleFinds(Work &w, int H, int g, int m, bool rest, bool cmdWAVisible)
{
    // The strip is as wide as the header, so layout must have sized FrameFndBeschreibung before.
    // With W 15195 and H 11010 it becomes 14615 wide and 11010 - (2370 + 500) = 8140 high.
    w.width("TabStrip1", w.W("FrameFndBeschreibung"));
    w.height("TabStrip1", H - (w.T("TabStrip1") + 500));
    // Here the bar is inset from the strip by g on both sides, so bottomBar does not fit: left
    // 480, width 14615 - 480 = 14135. Its top follows the same sum as there.
    w.left("Frame3", g + w.L("TabStrip1"));
    w.top("Frame3", H - (g + w.H("Frame3") + 500));
    w.width("Frame3", w.W("TabStrip1") - 2 * g);
    w.width("FrameF", w.W("TabStrip1") - 140);
    w.height("FrameF", w.H("TabStrip1") - (w.H("Frame3") + 240));
    if (rest) {
        w.left("FrameRestDaten", 150);
        w.top("FrameRestDaten", 150);
        w.width("FrameRestDaten", w.W("Frame3"));
        w.height("FrameRestDaten", w.H("TabStrip1") - (w.H("Frame3") + 720));
        w.left("txtFndRestBeschreibung(0)", 240);
        w.top("txtFndRestBeschreibung(0)", 480);
        // Two equal columns and three margins of 240 share the width, hence 720. In the height 720
        // is the 480 above the boxes plus 240 below.
        w.width("txtFndRestBeschreibung(0)", (w.W("FrameRestDaten") - 720) / 2.0);
        w.height("txtFndRestBeschreibung(0)", w.H("FrameRestDaten") - 720);
        w.left("txtFndRestBeschreibung(1)",
               w.L("txtFndRestBeschreibung(0)") + w.W("txtFndRestBeschreibung(0)") + 240);
        w.top("txtFndRestBeschreibung(1)", w.T("txtFndRestBeschreibung(0)"));
        w.width("txtFndRestBeschreibung(1)", w.W("txtFndRestBeschreibung(0)"));
        w.height("txtFndRestBeschreibung(1)", w.H("txtFndRestBeschreibung(0)"));
        w.left("lblRestDat(0)", w.L("txtFndRestBeschreibung(0)"));
        w.left("lblRestDat(1)", w.L("txtFndRestBeschreibung(1)"));
    }
    // The column step inside the margins: (14475 - 300) / 5 = 2835. Groups start at m plus whole
    // steps of c and end m before the next step, which leaves m between them; only Frame(7), the
    // fifth column, is c - 60 wide.
    const int c = roundWhole((w.W("FrameF") - 2.0 * m) / 5.0);
    w.width("Frame(4)", 4 * c - m);
    w.left("Frame(7)", m + w.W("Frame(4)") + m);
    w.width("Frame(7)", c - 60);
    w.height("Frame(7)", w.H("FrameF") - 480);
    w.width("Frame(1)", c - m);
    w.width("Frame(0)", w.W("Frame(1)"));
    // Frame(0) starts lower than Frame(7) but has to end level with it: 6565 - (2250 - 60) = 4375,
    // so both end at 6625.
    w.height("Frame(0)", w.H("Frame(7)") - (w.T("Frame(0)") - w.T("Frame(7)")));
    w.left("Frame(3)", w.L("Frame(1)") + c);
    w.width("Frame(3)", c - m);
    w.left("FrameNutzung", w.L("Frame(3)"));
    w.top("FrameNutzung", w.T("Frame(0)"));
    w.width("FrameNutzung", w.W("Frame(0)"));
    w.height("FrameNutzung", w.H("Frame(0)"));
    if (!rest) {
        // The evaluation lays Frame(5) over columns three and four, with Frame(2) and Frame(6)
        // side by side below it. Its width 2 * 2835 - 150 = 5520 ends at 11340, level with
        // Frame(4).
        w.left("Frame(5)", w.L("Frame(3)") + c);
        w.top("Frame(5)", w.T("Frame(1)"));
        w.width("Frame(5)", 2 * c - m);
        w.left("Frame(2)", w.L("Frame(5)"));
        w.top("Frame(2)", w.T("Frame(0)"));
        w.width("Frame(2)", c - m);
        w.height("Frame(2)", w.H("Frame(0)"));
        w.left("Frame(6)", w.L("Frame(2)") + c);
        w.top("Frame(6)", w.T("Frame(0)"));
        w.width("Frame(6)", c - m);
        w.height("Frame(6)", w.H("Frame(0)"));
    } else {
        // The restoration gives Frame(2) the whole height of column three, 6565 - (960 - 60) =
        // 5665, which makes room for a fourth text box. Frame(5) shrinks to one column and stands
        // above Frame(6).
        w.left("Frame(2)", w.L("Frame(3)") + c);
        w.top("Frame(2)", w.T("Frame(1)"));
        w.width("Frame(2)", c - m);
        w.height("Frame(2)", w.H("Frame(7)") - (w.T("Frame(1)") - w.T("Frame(7)")));
        w.left("Frame(5)", w.L("Frame(2)") + c);
        w.top("Frame(5)", w.T("Frame(1)"));
        w.width("Frame(5)", c - m);
        w.left("Frame(6)", w.L("Frame(2)") + c);
        w.top("Frame(6)", w.T("Frame(0)"));
        w.width("Frame(6)", c - m);
        w.height("Frame(6)", w.H("Frame(0)"));
    }
    // Inside a group that is c - m wide, the chooser's left edge of 150 is kept free on both
    // sides: 2835 - (150 + 300) = 2385. The same width then serves the boxes and lists of the
    // other one-column groups.
    w.width("CBMaterialHaupt", c - (m + 2 * w.L("CBMaterialHaupt")));
    const int cw = w.W("CBMaterialHaupt");
    for (const char *n : {"CBMaterialUnter", "CBEigensHaupt", "CBEigensUnter", "CBNutzung",
                          "CBNutzung_Unter", "CBMasse"})
        w.width(n, cw);
    w.width("txtMemo", cw);
    // The boxes share what is left after the top offset, the lower margin and a gap of 480 for
    // each further caption: two gaps (960) for three boxes here, three (1440) for four in the
    // restoration. Evaluation: (4375 - 450 - 150 - 960) / 3 = 938. The offset is read from
    // CBEigensHaupt, designed at the same 450 as txtMemo.
    if (!rest)
        w.height("txtMemo", (w.H("Frame(2)") - w.T("CBEigensHaupt") - m - 960) / 3.0);
    else
        w.height("txtMemo", (w.H("Frame(2)") - w.T("CBEigensHaupt") - m - 1440) / 4.0);
    w.left("txtLiteratur", w.L("txtMemo"));
    w.top("txtLiteratur", w.T("txtMemo") + w.H("txtMemo") + 480);
    w.width("txtLiteratur", cw);
    w.height("txtLiteratur", w.H("txtMemo"));
    w.left("txtHerstellung", w.L("txtMemo"));
    w.top("txtHerstellung", w.T("txtLiteratur") + w.H("txtLiteratur") + 480);
    w.width("txtHerstellung", cw);
    w.height("txtHerstellung", w.H("txtLiteratur"));
    w.width("txtWeitereMassnahmen", cw);
    if (rest) {
        w.left("txtWeitereMassnahmen", w.L("txtMemo"));
        w.top("txtWeitereMassnahmen", w.T("txtHerstellung") + w.H("txtHerstellung") + 480);
        w.height("txtWeitereMassnahmen", w.H("txtHerstellung"));
    }
    w.top("Label12", w.T("txtLiteratur") - (w.H("Label12") + 20));
    w.top("Label2", w.T("txtHerstellung") - (w.H("Label2") + 20));
    if (rest)
        w.top("Label9", w.T("txtWeitereMassnahmen") - (w.H("Label9") + 20));
    // Set for both branches, so that changing from the restoration to the evaluation hides the two
    // again.
    w.show("Label9", rest);
    w.show("txtWeitereMassnahmen", rest);

    // Steps that read nothing another of them sets; the restoration branch
    // runs the two detail lists last.
    auto relationLists = [&] {
        w.top("LVFundBeziehung", w.T("CBEigensHaupt"));
        w.width("LVFundBeziehung", cw);
        // Half the room below the top edge, less m: (4375 - 450) / 2 - 150 = 1812.5, rounded to
        // 1812. Both lists and the gap between them end at 4224, about m above the frame's edge.
        w.height("LVFundBeziehung", (w.H("Frame(6)") - w.T("CBEigensHaupt")) / 2.0 - m);
        w.left("LVQuellen", w.L("LVFundBeziehung"));
        w.top("LVQuellen", w.T("LVFundBeziehung") + w.H("LVFundBeziehung") + m);
        w.width("LVQuellen", cw);
        w.height("LVQuellen", w.H("LVFundBeziehung"));
    };
    auto detailLists = [&] {
        w.width("LVDetail", cw);
        w.height("LVDetail", w.H("Frame(0)") - (m + w.T("LVDetail")));
        w.left("LVDetailNutzung", w.L("LVDetail"));
        w.top("LVDetailNutzung", w.T("LVDetail"));
        w.width("LVDetailNutzung", cw);
        w.height("LVDetailNutzung", w.H("Frame(0)") - (m + w.T("LVDetail")));
    };
    auto column7 = [&] {
        const int inner = w.W("Frame(7)") - 2 * w.L("LVFundDetails");
        // In the evaluation the list fills the group (6565 - 360 = 6205). The restoration has to
        // put back the designed 840 and 3285, as the current places may still hold the
        // evaluation's values.
        if (!rest) {
            w.top("LVFundDetails", 210);
            w.width("LVFundDetails", inner);
            w.height("LVFundDetails", w.H("Frame(7)") - (m + 210));
        } else {
            w.top("LVFundDetails", 840);
            w.width("LVFundDetails", inner);
            w.height("LVFundDetails", 3285);
        }
        w.width("DCBearbeitung", inner);
        w.width("txtRestBemerk", inner);
        w.height("txtRestBemerk", w.H("Frame(7)") - (m + w.T("txtRestBemerk")));
    };
    relationLists();
    if (!rest)
        detailLists();
    column7();
    if (rest)
        detailLists();

    // Must come before the chooser widths below, which reach up to Label10(1): 3540 - (150 + 150)
    // = 3240. With the restoration's 140 the same sum would be negative.
    w.left("Label10(0)", rest ? 140 : 3540);
    w.left("Label10(1)", rest ? 140 : 3540);
    w.left("txtDatBis", rest ? 990 : 3900);
    w.left("txtDatVon", rest ? 990 : 3900);
    // The evaluation's two dating choosers take the room before the year
    // captions, so that the names of periods show whole; the restoration
    // hides them.
    if (!rest) {
        for (const char *n : {"CBDatierung", "CBDatierung2"})
            w.width(n, w.L("Label10(1)") - (m + w.L(n)));
    }
    // One tab's share of the strip less 20: 14615 / 6 - 20 gives 2416; with seven shares in the
    // restoration it gives 2068.
    const int tabWidth = roundWhole(w.W("TabStrip1") / (rest ? 7.0 : 6.0) - 20);
    if (cmdWAVisible) {
        // The button goes to the right end of the column, at 150 + 2385 - 255 = 2280, and the
        // lower chooser gives up its width and ends there. Nothing has to undo this once the
        // button is hidden, as the loop above sets the full width on each call.
        w.left("cmdWA", w.L("CBMaterialHaupt") + w.W("CBMaterialHaupt") - w.W("cmdWA"));
        w.width("CBMaterialUnter", w.W("CBMaterialHaupt") - w.W("cmdWA"));
    }
    return tabWidth;
}

// The least room between the store-location caption and the switches beside
// it (twips).
constexpr int LocationRowGap = 120;

void findArchive(Work &w, int W, int H, int g, int m, bool isLVX,
                 const std::function<bool()> &right24)
{
    bottomBar(w, W, H, g);
    w.width("FrameArchiv", w.W("Frame3"));
    w.height("FrameArchiv", w.T("Frame3") - (m + w.T("FrameArchiv")));
    w.height("LVFndArchivListe", w.H("FrameArchiv") - (m + w.T("LVFndArchivListe")));
    // A fifth of the room right of the text boxes' left edge: (14615 - (150 + 5040)) / 5 = 1885.
    // That is not above 3400, so the column keeps its current width.
    const int a = roundWhole((w.W("FrameArchiv") - (m + w.L("txtKartonNr"))) / 5.0);
    // The location column only ever grows with the window.
    if (a > 3400)
        w.width("DCStandortAb2004", a);
    // In the customer variant its caption and the switches beside it (lined
    // up from the right) share the row above it: the column is at least as
    // wide as they need together, so that no switch covers the caption.
    if (isLVX) {
        // With the designed widths the row needs 615 + 120 + 615 + 975 + 855 = 3180, less than the
        // designed 3400; the rule acts once wider captions push the sum past the column.
        const int row = w.W("lblstandort(1)") + LocationRowGap + w.W("optAktuell(0)") +
                        w.W("optAktuell(1)") + w.W("chkStandortChange");
        if (w.W("DCStandortAb2004") < row)
            w.width("DCStandortAb2004", row);
    }
    // The column hangs on the right margin, 14615 - (150 + 3400) = 11065, so its width must be
    // final by now. Tree, choosers, captions and buttons take their places from colLeft and
    // colWidth.
    w.left("DCStandortAb2004", w.W("FrameArchiv") - (m + w.W("DCStandortAb2004")));
    const int colLeft = w.L("DCStandortAb2004");
    const int colWidth = w.W("DCStandortAb2004");
    w.left("lblstandort(1)", colLeft);
    w.left("DCStandortRest", colLeft);
    for (const char *n : {"DCStandortBis2003", "DCStandortSonst", "DCStandortRest"})
        w.width(n, colWidth);
    for (const char *n : {"lblstandort(2)", "DCStandortSonst", "lblstandort(3)"})
        w.left(n, colLeft);
    w.left("tvStandort", colLeft);
    w.width("tvStandort", colWidth);
    // Leaves room for the button row and a margin above and below it: 6925 - (300 + 480 + 375) =
    // 5770. The tree ends at 6250 and the buttons start at 6400.
    w.height("tvStandort",
             w.H("FrameArchiv") - (2 * m + w.T("tvStandort") + w.H("btnSearchArchiv")));
    w.left("chkStandortChange", w.W("FrameArchiv") - (m + w.W("chkStandortChange")));
    w.left("optAktuell(1)", w.L("chkStandortChange") - w.W("optAktuell(1)"));
    w.left("optAktuell(0)", w.L("optAktuell(1)") - w.W("optAktuell(0)"));
    // The text boxes end 2 * m before the location column: 11065 - (300 + 5040) = 5725. A wider
    // column makes them narrower.
    w.width("txtRegalPlatzArchiv", colLeft - (2 * m + w.L("txtRegalPlatzArchiv")));
    const int boxW = w.W("txtRegalPlatzArchiv");
    w.width("txtKartonNr", boxW);
    // The height of one of four stacked boxes with three caption gaps of 480 (1440): (6925 - (150
    // + 2235 + 1440)) / 4 = 775. The variants below merge some of these slots.
    const int b = roundWhole((w.H("FrameArchiv") - (m + w.T("txtStOBemerkungen") + 1440)) / 4.0);
    w.width("txtStOBemerkungen", boxW);
    w.height("txtStOBemerkungen", b);
    w.left("txtLeihnehmer", w.L("txtStOBemerkungen"));
    w.top("txtLeihnehmer", w.T("txtStOBemerkungen") + b + 480);
    w.width("txtLeihnehmer", boxW);
    w.height("txtLeihnehmer", b);
    w.top("lblLeihnehmer", w.T("txtLeihnehmer") - w.H("lblLeihnehmer") - 20);
    const int left = w.L("txtStOBemerkungen");
    if (isLVX && right24()) {
        // txtVersW shares the row of txtLeihnehmer: it is right-aligned at 8530, and the other box
        // shrinks to 5725 - 2335 = 3390, which leaves 100 between them. As txtLeihnehmer got the
        // full width again above, repeated calls do not shrink it further.
        w.left("txtVersW", left + w.W("txtStOBemerkungen") - w.W("txtVersW"));
        w.top("txtVersW", w.T("txtLeihnehmer"));
        w.width("txtLeihnehmer", w.W("txtLeihnehmer") - (w.W("txtVersW") + 100));
        w.left("lblVersW", w.L("txtVersW"));
        w.top("lblVersW", w.T("txtVersW") - w.H("lblVersW") - 20);
        w.left("txtAusstellungen", left);
        w.top("txtAusstellungen", w.T("txtLeihnehmer") + b + 480);
        w.width("txtAusstellungen", boxW);
        // Covers the third and fourth slot and the gap between them: 2 * 775 + 480 = 2030.
        w.height("txtAusstellungen", 2 * b + 480);
        w.top("lblAusstellungen", w.T("txtAusstellungen") - w.H("lblAusstellungen") - 20);
        w.show("txtSonderAusstellungen", false);
        w.show("lblSonderAusstellungen", false);
    } else if (isLVX) {
        // The exhibitions start in the second slot, at 2235 + 775 + 480 = 3490, and reach over the
        // rest: 3 * 775 + 940 = 3265.
        w.left("txtAusstellungen", left);
        w.top("txtAusstellungen", w.T("txtStOBemerkungen") + b + 480);
        w.width("txtAusstellungen", boxW);
        w.height("txtAusstellungen", 3 * b + 940);
        w.top("lblAusstellungen", w.T("txtAusstellungen") - w.H("lblAusstellungen") - 20);
        w.show("txtVersW", false);
        w.show("lblVersW", false);
        w.show("txtSonderAusstellungen", false);
        w.show("lblSonderAusstellungen", false);
    } else {
        // Four equal slots; the last box runs from 6000 to 6775, m above the frame's edge.
        w.left("txtAusstellungen", left);
        w.top("txtAusstellungen", w.T("txtLeihnehmer") + b + 480);
        w.width("txtAusstellungen", boxW);
        w.height("txtAusstellungen", b);
        w.top("lblAusstellungen", w.T("txtAusstellungen") - w.H("lblAusstellungen") - 20);
        w.left("txtSonderAusstellungen", left);
        w.top("txtSonderAusstellungen", w.T("txtAusstellungen") + b + 480);
        w.width("txtSonderAusstellungen", boxW);
        w.height("txtSonderAusstellungen", b);
        w.top("lblSonderAusstellungen",
              w.T("txtSonderAusstellungen") - w.H("lblSonderAusstellungen") - 20);
    }
    const int buttonTop = w.H("FrameArchiv") - (m + w.H("btnSearchArchiv"));
    w.left("btnSearchArchiv", colLeft);
    w.top("btnSearchArchiv", buttonTop);
    w.left("btnArchivSpeichern", colLeft + colWidth - w.W("btnArchivSpeichern"));
    w.top("btnArchivSpeichern", buttonTop);
}

} // namespace

namespace FndLayout {

const QHash<QString, QRect> &designed()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QHash<QString, QRect> places = [] {
        QHash<QString, QRect> h;
        for (const Design &d : kDesign)
            h.insert(QLatin1String(d.name), QRect(d.left, d.top, d.width, d.height));
        return h;
    }();
    return places;
}

Places layout(int W, int H, const QString &key, bool cmdWAVisible, bool isLVX,
              const std::function<bool()> &right24, const QHash<QString, QRect> &current)
{
    Work w(current);
    // The margins come from the left edges of FrameFndBeschreibung (240) and Frame(4) (150). No
    // branch moves these two edges, so the margins stay the same from call to call.
    const int g = w.L("FrameFndBeschreibung");
    const int m = w.L("Frame(4)");
    w.width("FrameFndBeschreibung", W - (2 * g + 100));
    w.width("txtBemerkung", w.W("FrameFndBeschreibung") - (g + w.L("txtBemerkung")));
    // Stays -1 for the ticket, the archive and an unknown key; an unknown key hands back only the
    // two header controls set above.
    int tabWidth = -1;
    if (key == QLatin1String("Fundaufnahme"))
        findTicket(w, W, H, g, m);
    else if (key == QLatin1String("Fundauswertung"))
        tabWidth = singleFinds(w, H, g, m, false, cmdWAVisible);
    else if (key == QLatin1String("Restaurierung"))
        tabWidth = singleFinds(w, H, g, m, true, cmdWAVisible);
    else if (key == QLatin1String("Fundarchiv"))
        findArchive(w, W, H, g, m, isLVX, right24);
    Places p = w.result();
    p.tabWidth = tabWidth;
    return p;
}

} // namespace FndLayout
