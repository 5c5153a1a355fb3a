/*
 * Drives the Kartierung window through its members and simulated input and checks view, controls,
 * status texts and message boxes. A test usually writes its rows or server list first, opens the
 * window with openMap(), acts on it and reads back the state. Message boxes are answered from a
 * script() set up beforehand, and their texts are read with mark() and textsSince(). Redrawing is
 * deferred to LayerTimer and ZoomTimer, so tests look at the timers and at reloadPending, or call
 * the timer's handler, instead of waiting.
 */
#include "tst_MapWindow.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/mHelper.h"
#include "core/GermanFormat.h"
#include "core/mHelper_system.h"
#include "findspots/frmFndKoord.h"
#include "testsupport/CaptionCheck.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class MapWindow : public MapWindowTest
{
};

// A window that asks the map for a point, as the find ticket and the
// feature detail dialog do.
class PickProbe : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The map cannot know this class, so the point has to arrive by a call by name through the
    // meta-object. That needs Q_INVOKABLE, Q_OBJECT and the moc include at the end.
    Q_INVOKABLE void takeMapPoint(double x, double y) { points.append({x, y}); }
    QList<QPointF> points;
};

} // namespace

TEST_P(MapWindow, OpeningOnAFreshDataFolderMakesTheDefaultServerAndDrawsTheBlankView)
{
    int pressed = -1;
    const mHelper::ToolbarButtonHandler old =
        mHelper::setToolbarButtonHandler([&pressed](int number) { pressed = number; });
    frmKartierungLayer *w = openMap();
    // The handler writes to a local by reference, so the old one has to be back before the test
    // can return, hence ahead of the first ASSERT.
    mHelper::setToolbarButtonHandler(old);
    ASSERT_NE(w, nullptr);
    // Opening itself writes the file: one line for the default server, tab-separated, with the
    // German word for false.
    EXPECT_EQ(readBytes(dataPath(u("MapLayer"))),
              QByteArray("-\t\t\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100"));
    EXPECT_EQ(w->cbMapLayer->count(), 1);
    EXPECT_EQ(w->cbMapLayer->currentText(), u("-"));
    EXPECT_EQ(pressed, 16);
    EXPECT_EQ(Navigation::statusText(2), u("Maßstab = 1:178571,43  EPSG: 0"));
    EXPECT_EQ(Navigation::statusText(3), u("Fang(F4) - nicht aktiv"));
    EXPECT_EQ(lastPos("X"), u("0"));
    EXPECT_EQ(lastPos("Y"), u("0"));
    EXPECT_EQ(lastPos("Zoom"), u("50"));
    EXPECT_EQ(w->view.worldArray, (mHelpPic::WorldArray{50, 0, 0, -50, 0, 0}));
    // Blank background, no request, no message; the scale bar at the lower left.
    EXPECT_TRUE(w->lastRequestUrl.isEmpty());
    EXPECT_TRUE(w->wmsImageFile.isEmpty());
    // Sampled 5 pixels from the upper right corner, away from the scale bar at the lower left, so
    // that background is found there.
    EXPECT_EQ(canvasAt(w, w->PictureSrc->width() - 5, 5), QColor(250, 250, 245));
    EXPECT_EQ(w->PictureSrc->picture().size(), w->PicShow->size());
    // 9 kinds and their labels, no WMS layer, search and inner contours.
    ASSERT_EQ(w->LVDetail->count(), 20);
    // Rows 0 to 17 are the 9 kinds and their 9 labels, so the search entry has index 18. Other
    // tests use the same index.
    EXPECT_EQ(w->LVDetail->item(18)->text(), u("Objekte aus Suche"));
    EXPECT_TRUE(w->windowTitle().startsWith(u("Kartierung")));
    // Creating waits for the object choice; the export button is ready.
    EXPECT_FALSE(w->cmdShapeAnlegen->isEnabled());
    EXPECT_FALSE(w->cmdCancelShape->isEnabled());
    EXPECT_TRUE(w->btnBildSpeichern->isEnabled());
    EXPECT_TRUE(w->btnBildSpeichern->toolTip().isEmpty());
}

TEST_P(MapWindow, CaptionsFitAndTheControlsStandApartWithTheLayerListClosed)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The layer list opens over the map like a drop-down; "Layer" closes it.
    EXPECT_TRUE(w->LVDetail->isVisible());
    w->cmdLayer->click();
    EXPECT_FALSE(w->LVDetail->isVisible());
    expectCaptionsFit(w);
}

TEST_P(MapWindow, InTheMainWindowAtItsDefaultSizeEveryControlIncludingTheModeTabsLiesInside)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The main window at its default size, the map maximised in it.
    main->resize(1000, 748);
    // The map sits inside an MDI subwindow, and it is this parent that has to be maximised.
    w->parentWidget()->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_LT(w->width(), 1000);
    if (!qEnvironmentVariableIsEmpty("SEDIMO_SHOT_DIR"))
        w->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + u("/map-default-size.png"));
    EXPECT_EQ(controlsBeyondTheirFrame(w).join(u"; ").toStdString(), "");
    EXPECT_EQ(clippedCaptions(w).join(u"; ").toStdString(), "");
    // The position of the tabs is relative to their own parent, so their corner is mapped into
    // window coordinates before the comparison.
    const QRect tabs(w->TSKartierungsmodus->mapTo(w, QPoint(0, 0)),
                     w->TSKartierungsmodus->size());
    EXPECT_TRUE(w->rect().contains(tabs));
}

TEST_P(MapWindow, TheLayoutFollowsTheWindowSizeAboveItsLowerBound)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The controls handed to the layout, at first with empty rectangles. LVDetail, PictureSrc and
    // chkLayerShape(0) stay empty in the start values, so what is checked of them is worked out by
    // the layout.
    const QHash<QString, QRect> designed = [&] {
        QHash<QString, QRect> r;
        for (const char *n : {"Frame1", "PicShow", "frameControlButtons", "TSKartierungsmodus",
                              "btnZoomIn", "btnZoomOut", "cbMapLayer", "cmdLayer", "LVDetail",
                              "chkFndStAnzeigeAlle", "lblSliderSymbSize", "SliderSymbSize",
                              "lblTxtSize", "SliderTxtSize", "lblSlider", "SliderOpacity",
                              "btnBildSpeichern", "cmdGroup", "cmdAnzeige", "TVKoordinaten",
                              "PictureSrc", "chkLayerShape(0)"})
            r.insert(QString::fromLatin1(n), QRect());
        return r;
    }();
    // Sizes and places are in twips, 15 to a pixel.
    QHash<QString, QRect> start = designed;
    start[u("Frame1")] = QRect(0, 0, 19200, 10500);
    start[u("PicShow")] = QRect(100, 900, 19000, 9500);
    start[u("frameControlButtons")] = QRect(100, 9850, 19000, 450);
    start[u("TSKartierungsmodus")] = QRect(0, 30, 3100, 390);
    start[u("btnZoomIn")] = QRect(0, 45, 450, 345);
    start[u("btnZoomOut")] = QRect(0, 45, 450, 345);
    start[u("cbMapLayer")] = QRect(0, 0, 2400, 315);
    start[u("cmdLayer")] = QRect(0, 60, 900, 330);
    start[u("chkFndStAnzeigeAlle")] = QRect(0, 0, 2100, 255);
    start[u("lblSliderSymbSize")] = QRect(0, 90, 1000, 255);
    start[u("SliderSymbSize")] = QRect(0, 60, 1300, 330);
    start[u("lblTxtSize")] = QRect(0, 90, 850, 255);
    start[u("SliderTxtSize")] = QRect(0, 60, 1300, 330);
    start[u("lblSlider")] = QRect(0, 90, 1000, 255);
    start[u("SliderOpacity")] = QRect(0, 60, 1300, 330);
    start[u("btnBildSpeichern")] = QRect(0, 60, 1100, 330);
    start[u("cmdGroup")] = QRect(0, 60, 1000, 330);
    start[u("cmdAnzeige")] = QRect(0, 60, 1000, 330);
    start[u("TVKoordinaten")] = QRect(100, 2550, 2800, 100);
    const struct
    {
        QSize window;
        // Taken off the window's width to get the frame's: 15015 - 120 = 14895.
        int margin;
    } sizes[] = {{{19200, 11000}, 0}, {{15015, 9000}, 120}, {{28800, 16000}, 60}};
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.window.width());
        const QHash<QString, QRect> r =
            frmKartierungLayer::arrangeControls(s.window, start, s.margin);
        const QRect frame = r[u("Frame1")];
        // For a window 11000 high the frame gets 10500, the strip starts at 10500 - 650 = 9850 and
        // the map is 9850 - 60 - 900 = 8890 high.
        EXPECT_EQ(frame.height(), s.window.height() - 500);
        EXPECT_EQ(frame.width(), s.window.width() - s.margin);
        const QRect pic = r[u("PicShow")];
        EXPECT_EQ(pic.top(), 900);
        const QRect fcb = r[u("frameControlButtons")];
        // The map ends 60 twips above the strip at its foot.
        EXPECT_EQ(pic.height(), fcb.top() - 60 - 900);
        EXPECT_EQ(pic.width(), frame.width() - 200);
        EXPECT_EQ(r[u("PictureSrc")].size(), pic.size());
        EXPECT_EQ(fcb.top(), frame.height() - 100 - 450 - 100);
        EXPECT_EQ(fcb.width(), frame.width() - 200);
        const QRect tabs = r[u("TSKartierungsmodus")];
        // The right-hand group hangs on the strip's right end. For a window 19200 wide the strip
        // has 19000, the tabs start at 15885, btnZoomOut at 15285 and btnZoomIn at 14820.
        EXPECT_EQ(tabs.left(), fcb.width() - 3115);
        EXPECT_EQ(r[u("btnZoomOut")].left(), tabs.left() - 600);
        EXPECT_EQ(r[u("btnZoomIn")].left(), tabs.left() - 600 - 465);
        // The controls from here to cmdAnzeige have the same places at all three widths; they do
        // not move with the window's right edge.
        EXPECT_EQ(r[u("cbMapLayer")].topLeft(), QPoint(100, 465));
        EXPECT_EQ(r[u("chkFndStAnzeigeAlle")].topLeft(), QPoint(2750, 525));
        EXPECT_EQ(r[u("chkLayerShape(0)")].top(), 525);
        EXPECT_EQ(r[u("cmdLayer")].left(), 2700);
        EXPECT_EQ(r[u("LVDetail")].topLeft(), QPoint(2700, 420));
        EXPECT_EQ(r[u("lblSliderSymbSize")].left(), 3750);
        // Label start, label width and a gap of 45: 3750 + 1000 + 45 = 4795.
        EXPECT_EQ(r[u("SliderSymbSize")].left(), 4795);
        EXPECT_EQ(r[u("SliderTxtSize")].left(), 7125);
        EXPECT_EQ(r[u("SliderOpacity")].left(), 9605);
        EXPECT_EQ(r[u("btnBildSpeichern")].left(), 11055);
        EXPECT_EQ(r[u("cmdGroup")].left(), 12555);
        EXPECT_EQ(r[u("cmdAnzeige")].left(), 13755);
        EXPECT_EQ(r[u("TVKoordinaten")].bottom(), pic.bottom());
    }
    // The window itself: no layout below 14400 twips, or minimised.
    w->parentWidget()->showNormal();
    QCoreApplication::processEvents();
    const QRect before = w->PicShow->geometry();
    // 14385 twips are 959 pixels, one below the bound of 960, so nothing may move.
    w->resize(14385 / 15, 650);
    EXPECT_EQ(w->PicShow->geometry(), before);
    w->resize(1300, 700);
    const QRect laidOut = w->PicShow->geometry();
    EXPECT_NE(laidOut, before);
    // Clears the remembered width, so that an unchanged width cannot be the reason why
    // applyLayout(true) moves nothing.
    w->lastWidth = 0;
    EXPECT_FALSE(w->applyLayout(true));
    EXPECT_EQ(w->PicShow->geometry(), laidOut);
    // Clears what the earlier resizes left behind; otherwise the checks after the next resize
    // could pass without it.
    w->LayerTimer->stop();
    w->reloadPending = false;
    w->resize(1400, 760);
    // 200 twips are 13.33 pixels, so rounding needs a tolerance of one pixel.
    EXPECT_NEAR(w->PicShow->width(), w->Frame1->width() - 200 / 15.0, 1);
    EXPECT_TRUE(w->LayerTimer->isActive());
    EXPECT_TRUE(w->reloadPending);
    EXPECT_EQ(w->PictureSrc->size(), w->PicShow->size());
}

TEST_P(MapWindow, TagsAndTheDrawMeFilterShowOnTheirButtons)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The text drives both the bold type and the tooltip of the button, and clearing it has to
    // take back both.
    w->setProperty("txtTags", u("Keramik,Metall*"));
    EXPECT_TRUE(w->cmdAnzeige->font().bold());
    EXPECT_EQ(w->cmdAnzeige->toolTip(), u("Keramik,Metall*"));
    w->setProperty("txtTags", QString());
    EXPECT_FALSE(w->cmdAnzeige->font().bold());
    EXPECT_TRUE(w->cmdAnzeige->toolTip().isEmpty());
    w->setProperty("CheckShowMe", true);
    EXPECT_TRUE(w->cmdGroup->font().bold());
    EXPECT_TRUE(w->property("CheckShowMe").toBool());
    w->setProperty("CheckShowMe", false);
    EXPECT_FALSE(w->cmdGroup->font().bold());
}

TEST_P(MapWindow, EditRightsDependOnTheKindOfTheGeometry)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (7, 'K7', 'Nordfeld')"));
    Module1::setUseUserRights(true);
    const struct
    {
        int kind;
        // The rights user 5 holds in this case. Holding some right is not enough: released kind 10
        // passes with right 11 and fails with right 2.
        std::initializer_list<int> rights;
        // True adds the release row. Kind 2 with right 0 passes only with it, kind 6 with right 21
        // passes without it.
        bool released;
        bool allowed;
    } cases[] = {
        {2, {0}, true, true},   {2, {0}, false, false}, {2, {1}, true, false},
        {3, {5}, true, true},   {4, {6}, true, true},   {11, {6}, true, true},
        {5, {1}, true, true},   {8, {1}, false, false}, {9, {2}, true, true},
        {10, {11}, true, true}, {10, {2}, true, false},
        // Find-spot kinds ask right 21 alone, whatever the release.
        {6, {21}, false, true}, {1, {21}, false, true}, {6, {0}, true, false},
        {12, {0, 1, 2, 5, 6, 11, 21}, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // Has to start the user afresh, release row included, or the second case would inherit the
        // release of the first and be allowed. The release row is therefore inserted after this
        // call.
        rights(5, c.rights);
        if (c.released)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 7, "
                      "-10)"));
        // The excavation is the owner (kinds 2, 7) or the container's id.
        EXPECT_EQ(frmKartierungLayer::mayEditShape(c.kind, 7, 7), c.allowed);
    }
}

TEST_P(MapWindow, GoingToAnExcavationReportsWhatItCannotFind)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (3, 'K3', 'Westhang')"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->CBAsgNr->count(), 1);
    EXPECT_EQ(w->CBAsgNr->itemData(0).toInt(), 3);
    // Remembers the place in the message log, so that textsSince() returns what was shown after
    // it.
    const int m = mark();
    // Three answers for four attempts, since excavation 3 is found and brings up no message.
    script({u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK")});
    w->geheZu(FieldValue(0), true);
    w->geheZu(FieldValue(99), true);
    w->geheZu(FieldValue(3), true);
    EXPECT_EQ(w->asgRs.field(u("AsgID")).toLongLong(), 3);
    // Text that no excavation carries, entered as if typed, so the button ends in its own
    // not-found message.
    w->CBAsgNr->setEditText(u("Osthang"));
    w->btnGehZu->click();
    EXPECT_EQ(textsSince(m), (QStringList{u("Erst eine(n) Ausgrabung auswählen!"),
                                          u("Leider nichts gefunden!"),
                                          u("Keine Ausgrabung gefunden!")}));
}

TEST_P(MapWindow, ASearchResultIsShownFittedWithItsBoundValues)
{
    // Built directly and not through openMap(), so it starts hidden; it has no parent and is
    // deleted by hand below.
    frmKartierungLayer *w = new frmKartierungLayer;
    addShape(11, 5, 1, {{1000, 2000}, {1100, 2000}, {1100, 2300}});
    // Belongs to owner 2, so the query bound to owner 1 must leave it out and return the three
    // vertices of shape 11.
    addShape(12, 5, 2, {{5000, 5000}});
    const QString sql = u("SELECT tbShapes.*, tbShapeKoordinaten.* FROM tbShapes, "
                          "tbShapeKoordinaten WHERE tbShapes.ShapeID = tbShapeKoordinaten.ShapeID "
                          "AND tbShapes.ShapeFndStID = ?");
    // No row: the window is not even shown.
    w->FndKartierung(sql, false, {42});
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->foundShown);
    delete w;

    w = openMap();
    ASSERT_NE(w, nullptr);
    QListWidgetItem *search = w->LVDetail->item(18);
    // Unchecked first, so that the check mark seen later can only come from FndKartierung().
    search->setCheckState(Qt::Unchecked);
    w->FndKartierung(sql, true, {1});
    EXPECT_TRUE(w->foundShown);
    EXPECT_TRUE(w->foundAreEinzelFunde);
    EXPECT_EQ(search->checkState(), Qt::Checked);
    EXPECT_EQ(w->foundRs.recordCount(), 3);
    // The border is a fixed 10 map units on each side and not a share of the extent: 1000 to 1100
    // becomes 990 to 1110, and 2000 to 2300 becomes 1990 to 2310.
    EXPECT_DOUBLE_EQ(w->view.zoomMinX, 990);
    EXPECT_DOUBLE_EQ(w->view.zoomMaxX, 1110);
    EXPECT_DOUBLE_EQ(w->view.zoomMinY, 1990);
    EXPECT_DOUBLE_EQ(w->view.zoomMaxY, 2310);
    const MapView::Box box = w->view.visibleBox(w->viewSize());
    EXPECT_LE(box.minX, 990);
    EXPECT_GE(box.maxX, 1110);
    EXPECT_LE(box.minY, 1990);
    EXPECT_GE(box.maxY, 2310);
    EXPECT_TRUE(w->view.viewMoved);
}

TEST_P(MapWindow, ASearchResultChecksItsEntryAlsoBeforeTheGeoPictures)
{
    // Set before the window opens, so that the layer list is filled with the GeoPics row at its
    // end.
    Module1::setHasGeoPic(true);
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    addShape(11, 5, 1, {{10, 20}});
    ASSERT_EQ(w->LVDetail->count(), 21);
    EXPECT_EQ(w->LVDetail->item(20)->text(), u("GeoPics"));
    // With GeoPics at the end, row 18 is no longer the last but one, so an index counted back from
    // the end would hit the wrong entry.
    w->LVDetail->item(18)->setCheckState(Qt::Unchecked);
    // The rows as the search windows hand them: the geometry and its vertices.
    w->FndKartierung(u("SELECT tbShapes.*, tbShapeKoordinaten.* FROM tbShapes, tbShapeKoordinaten "
                       "WHERE tbShapes.ShapeID = tbShapeKoordinaten.ShapeID"),
                     false);
    EXPECT_EQ(w->LVDetail->item(18)->checkState(), Qt::Checked);
    // A single point is fitted with 10 map units around it.
    EXPECT_DOUBLE_EQ(w->view.zoomMinX, 0);
    EXPECT_DOUBLE_EQ(w->view.zoomMaxX, 20);
}

TEST_P(MapWindow, AMapWhoseSystemNoExcavationUsesIsDrawnWithAWarning)
{
    // Has to be on disk before openMap(), so that the window opens with this server.
    writeServers({serverLine(u("Land"), QString(), QString(), u("25832"))});
    script({u("msgbox: OK")});
    const int m = mark();
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(textsSince(m), QStringList{u("Im Koordinatensystem der gewählten Karte kann keine "
                                           "Maßnahme kartiert werden.")});
    EXPECT_EQ(Navigation::statusText(2), u("Maßstab = 1:178571,43  EPSG: 25832"));
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, EPSG) VALUES (4, 'K4', 'Ost', 25832)"));
    // An excavation with EPSG 25832 now exists, so this second check stays silent and the count
    // remains 1.
    w->checkMapEPSG();
    EXPECT_EQ(textsSince(m).size(), 1);
}

TEST_P(MapWindow, CentringAndFittingAnExcavationMoveTheView)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (3, 'K3', 'Westhang')"));
    addShape(21, 2, 3, {{3500000, 5600000}, {3500400, 5600000}, {3500400, 5600300}});
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The canvas size depends on the layout, so the expected values are worked out from it instead
    // of being written down.
    const QSize v = w->viewSize();
    // False moves the view without redrawing, and the stored last position does not change before
    // a redraw.
    w->WMSMoveTo(3500000.5, 5600000.25, false);
    EXPECT_EQ(lastPos("X"), u("0")); // not redrawn yet
    w->WMSMoveTo(3500000.5, 5600000.25, true);
    const QPointF centre = w->view.toMap(v.width() / 2.0, v.height() / 2.0);
    EXPECT_NEAR(centre.x(), 3500000.5, 1e-6);
    EXPECT_NEAR(centre.y(), 5600000.25, 1e-6);
    EXPECT_EQ(w->view.A(), 50);
    // Cleared here so that the check further down shows that fitting an excavation does not set
    // it, whereas showing a search result does.
    w->view.viewMoved = false;
    w->WMSSetAsgExtens(3);
    // The larger quotient is needed to get both sides of the 400 by 300 triangle in. No border is
    // added here, unlike with a search result.
    EXPECT_DOUBLE_EQ(w->view.A(), std::max(400.0 / v.width(), 300.0 / v.height()));
    const QPointF fitted = w->view.toMap(v.width() / 2.0, v.height() / 2.0);
    EXPECT_NEAR(fitted.x(), 3500200, 1e-6);
    EXPECT_NEAR(fitted.y(), 5600150, 1e-6);
    EXPECT_FALSE(w->view.viewMoved);
    // An excavation without geometries leaves the view.
    const mHelpPic::WorldArray before = w->view.worldArray;
    w->WMSSetAsgExtens(99);
    EXPECT_EQ(w->view.worldArray, before);
}

TEST_P(MapWindow, DraggingTheCanvasPansAndTheWheelZoomsOverTheMapOnly)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    const double c = w->view.C(), f = w->view.F();
    QTest::mousePress(w->PictureSrc, Qt::LeftButton, {}, QPoint(200, 200));
    // Built by hand so that it carries the left button as held down, which is what makes the move
    // a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 250), w->PictureSrc->mapToGlobal(QPointF(300, 250)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->PictureSrc, &move);
    // In mid-drag the canvas widget itself is shifted by the pointer's way, 300 - 200 and 250 -
    // 200. The release puts it back and pans the view instead.
    EXPECT_EQ(w->PictureSrc->pos(), QPoint(100, 50));
    QTest::mouseRelease(w->PictureSrc, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(w->PictureSrc->pos(), QPoint(0, 0));
    EXPECT_DOUBLE_EQ(w->view.C(), c - 100 * 50);
    EXPECT_DOUBLE_EQ(w->view.F(), f + 50 * 50);

    // MouseWheel() takes screen coordinates, so each target point is mapped to the screen first.
    const QPoint overMap = w->PictureSrc->mapToGlobal(QPoint(50, 50));
    w->MouseWheel(0, 120, overMap.x(), overMap.y());
    EXPECT_DOUBLE_EQ(w->view.pixelSize, 50 / 1.2);
    EXPECT_TRUE(w->ZoomTimer->isActive());
    // Called directly instead of waiting for the timer, so the zoom that is pending since the
    // wheel turn is applied at once.
    w->ZoomTimer_Timer();
    EXPECT_DOUBLE_EQ(w->view.A(), 50 / 1.2);
    // The layer list lies over the map: it takes the wheel there. The press
    // on the map closed it; "Layer" opens it again.
    EXPECT_FALSE(w->LVDetail->isVisible());
    w->cmdLayer->click();
    const QPoint overList = w->LVDetail->mapToGlobal(QPoint(20, 200));
    // A notch towards the user over the map would bring the size back to 50; the unchanged value
    // shows that the map ignored it.
    w->MouseWheel(0, -120, overList.x(), overList.y());
    EXPECT_DOUBLE_EQ(w->view.pixelSize, 50 / 1.2);
    const QPoint overCombo = w->cbMapLayer->mapToGlobal(QPoint(5, 5));
    w->MouseWheel(0, -120, overCombo.x(), overCombo.y());
    EXPECT_DOUBLE_EQ(w->view.pixelSize, 50 / 1.2);
    const QPoint nowhere = w->Frame1->mapToGlobal(QPoint(1, 1));
    w->MouseWheel(0, -120, nowhere.x(), nowhere.y());
    EXPECT_TRUE(w->windowTitle().startsWith(u("Kartierung")));
    // F4 switches snapping, shown in panel 3.
    QTest::keyClick(w->PictureSrc, Qt::Key_F4);
    EXPECT_TRUE(w->snapping);
    EXPECT_EQ(Navigation::statusText(3), u("Fang(F4) - aktiv"));
}

TEST_P(MapWindow, CtrlAndTheRightButtonAnswerTheWindowThatAskedForAPoint)
{
    // The QPointer turns null when the window is deleted, which the ASSERT further down checks
    // before the points are read.
    QPointer<PickProbe> ticket = new PickProbe;
    Navigation::registerWindow(u("frmFndGruppen"), [ticket](qint16) { return ticket.data(); });
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // Made a child of the main window and given the dialog's name, so that the map takes it for
    // the dialog that asked in mode 2.
    auto *single = new PickProbe(qobject_cast<QWidget *>(main.data()));
    single->setObjectName(u("frmFndKoord"));
    w->WMSMoveTo(3500000, 5600000, true);
    const QPoint at(100, 80);
    const QPointF expected = w->view.toMap(at.x(), at.y());
    // The map hands over the point rounded to six decimals, so the expected one is rounded alike.
    const QPointF rounded(std::round(expected.x() * 1e6) / 1e6,
                          std::round(expected.y() * 1e6) / 1e6);
    auto pick = [&](int mode) {
        w->setProperty("gettingCoordinate", mode);
        QTest::mouseClick(w->PictureSrc, Qt::RightButton, Qt::ControlModifier, at);
        EXPECT_EQ(w->property("gettingCoordinate").toInt(), 0);
    };
    // Mode 0: nothing pending, nobody answered.
    pick(0);
    // Mode 2: the single find's coordinate dialog, a child of the main window.
    pick(2);
    ASSERT_EQ(single->points.size(), 1);
    EXPECT_EQ(single->points[0], rounded);
    // Without Ctrl the right button picks nothing.
    w->setProperty("gettingCoordinate", 2);
    QTest::mouseClick(w->PictureSrc, Qt::RightButton, {}, at);
    // The request stays open: a plain right click does not use it up.
    EXPECT_EQ(w->property("gettingCoordinate").toInt(), 2);
    EXPECT_EQ(single->points.size(), 1);
    // Mode 3: the feature detail dialog is not open; nothing answers and the
    // pick is over.
    pick(3);
    // Mode 1: the find ticket, found through the opener.
    ASSERT_TRUE(Navigation::LoadNewDoc(1));
    pick(1);
    ASSERT_TRUE(ticket);
    ASSERT_EQ(ticket->points.size(), 1);
    EXPECT_EQ(ticket->points[0], rounded);
    EXPECT_EQ(single->points.size(), 1);
    // Deleting a child takes it out of its parent's list, so the main window will not delete it
    // again.
    delete single;
}

TEST_P(MapWindow, TheSingleFindsCoordinateDialogGetsThePointItAskedTheMapFor)
{
    Module1::setMapAvailable(true);
    // Counts the showings, because the handler runs twice: once to start the pick and once to read
    // the result.
    int shown = 0;
    QString x, y;
    dialogs().setDialogHandler(u("frmFndKoord"), [&](QDialog *d) {
        ++shown;
        if (shown == 1) {
            // "von Karte": the dialog hides and the map opens.
            d->findChild<QPushButton *>(u("btnAusKarte"))->click();
            // Returns without rejecting, as the hidden dialog is still to receive the point.
            return;
        }
        x = d->findChild<QLineEdit *>(u("txtXKoordinate"))->text();
        y = d->findChild<QLineEdit *>(u("txtYKoordinate"))->text();
        d->reject();
    });
    frmFndKoord::showFndKoord(1, 0, 1);
    // Lets pending events run, so that the map window is there to be looked up.
    flush();
    auto *w = qobject_cast<frmKartierungLayer *>(Navigation::openDocumentWindow(43).data());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->property("gettingCoordinate").toInt(), 2);
    w->WMSMoveTo(3500000, 5600000, true);
    const QPointF at = w->view.toMap(120, 90);
    // This click answers the request and brings the dialog back, which runs the handler a second
    // time with the fields filled.
    QTest::mouseClick(w->PictureSrc, Qt::RightButton, Qt::ControlModifier, QPoint(120, 90));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(x, GermanFormat::number(at.x(), 6));
    EXPECT_EQ(y, GermanFormat::number(at.y(), 6));
    EXPECT_EQ(w->property("gettingCoordinate").toInt(), 0);
}

TEST_P(MapWindow, TheLayerListsPopUpChecksOrUnchecksEveryEntry)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // Both directions are tried, so that entries already in the wanted state at the start cannot
    // hide a row that was skipped.
    w->settAllLayer(false);
    for (int i = 0; i < w->LVDetail->count(); ++i)
        EXPECT_EQ(w->LVDetail->item(i)->checkState(), Qt::Unchecked) << i;
    // Changing all entries touches more than the kinds and asks for a reload, whereas the single
    // kind entry below only starts the timer.
    EXPECT_TRUE(w->reloadPending);
    EXPECT_TRUE(w->LayerTimer->isActive());
    w->settAllLayer(true);
    for (int i = 0; i < w->LVDetail->count(); ++i)
        EXPECT_EQ(w->LVDetail->item(i)->checkState(), Qt::Checked) << i;
    // A user's check of a kind entry is remembered and asks for a layer redraw.
    w->LayerTimer->stop();
    // With the timer stopped and the flag cleared, what is seen next can only come from the single
    // change.
    w->reloadPending = false;
    w->LVDetail->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w->layerState.layerChecks[3]);
    EXPECT_FALSE(w->reloadPending);
    EXPECT_TRUE(w->LayerTimer->isActive());
}

// GoogleTest runs no TEST_P without an instantiation; this one supplies the database backends as
// parameters.
SEDIMO_DB_BACKENDS(MapWindow);

#include "tst_MapWindow.moc"
