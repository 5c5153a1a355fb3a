/*
 * Drives the map window through mouse clicks, key codes and direct method calls, then checks the
 * outcome in the database rows, in the window's edit state and in the pixels of its canvas. A
 * typical test opens the window, sets the transform from pixels to map coordinates, chooses a kind
 * and a record, presses the create button and places vertices with shift-clicks. Answers to
 * dialogs are scripted before the action that raises them, and a mark taken just before that
 * action limits the later check to the dialogs it caused. Failures are produced by triggers in the
 * database itself, so the window's own error handling and undoing of partial work is what runs.
 * Several tests also rely on process-wide state, such as the current excavation, the city register
 * switch and the log of the opener stub, and set it before they use it.
 */
#include "MapEditingFixture.h"
#include "RefusingTrigger.h"

#include "core/ErrPtnr.h"
#include "core/Navigation_context.h"
#include "shapes/clsRectangle.h"
#include "shapes/clsShapes.h"
#include "testsupport/OpenerStub.h"

#include <QCursor>
#include <QDateTime>
#include <QLocale>
#include <QTimer>
#include <random>

namespace {

// Adds to the base fixture what these tests share: building geometries, making the database refuse
// rows, and reading the canvas. A geometry can exist as rows, as an object in the view, or as
// both. Hover and marker tests need just the object, while binding needs the rows as well.
class MapActions : public MapEditing
{
protected:
    // Sends press and release with Shift held to the canvas widget, in canvas pixels. Shift is
    // what makes the click place a vertex: the last test sends a plain click during a drawing and
    // expects the vertex count to stay as it was.
    static void shiftClick(frmKartierungLayer *w, const QPoint &at)
    {
        QTest::mouseClick(w->PictureSrc, Qt::LeftButton, Qt::ShiftModifier, at);
    }
    // A drawn polygon of the view (canvas pixels) as the layers keep it.
    static std::shared_ptr<clsPolygon> drawn(frmKartierungLayer *w, qint32 id, qint16 kind,
                                             const PointList &points, qint32 fndSt = 3,
                                             qint32 bez = 17, qint32 parent = 0)
    {
        // The window may not hold a shape list yet, so one is made on first use. Later calls
        // append to it, and the order of the calls matters to the hover test, where the geometry
        // added last wins.
        if (!w->mShapes)
            w->mShapes = std::make_shared<clsShapes>();
        auto p = std::make_shared<clsPolygon>();
        // A parent id turns the polygon into an inner contour: type 5 with a parent, type 1
        // without. These are the same ShapeTyp values that outlineWithContour writes to the
        // database. Nothing is stored in tbShapes here.
        p->Create(points, id, kind, -1, 0, fndSt, bez, QString(), parent ? 5 : 1, true, -1, -1, 0,
                  -1, -1, 1, 0, 0, parent);
        w->mShapes->Add(p);
        return p;
    }
    // Area outline 50 of record 18 with its inner contour 51 (kind 3), both
    // named "alt", as the view shows the outline.
    std::shared_ptr<clsPolygon> outlineWithContour(frmKartierungLayer *w)
    {
        // Row 50 is the outline (type 1, kind 4, no parent) and row 51 its contour (type 5, kind
        // 3, parent 50). Just the outline is also added to the view and returned, so a test checks
        // the contour through its row.
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                  "ShapeColor, ParentID, ShapeBezeichnung) VALUES (50, 3, 18, 1, 4, 0, 0, "
                  "'alt'), (51, 3, 18, 5, 3, 0, 50, 'alt')"));
        addVertices(50, 4);
        return drawn(w, 50, 4, {{0, 0}, {10, 0}, {10, 10}}, 3, 18);
    }
    // Counts the canvas pixels of exactly this colour. The mask drops the alpha byte, so an opaque
    // and a transparent pixel of the same red, green and blue count alike, while a blended shade
    // at the edge of a line does not count.
    int pixels(frmKartierungLayer *w, QRgb rgb)
    {
        const QImage img = w->PictureSrc->picture();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }
    // The database refuses the rows of event on table where when holds.
    void refuse(const char *table, const char *event, const char *when)
    {
        // The helper returns a list of statements because a trigger can take more than one to set
        // up, and they are run in the order given. The refusal lasts until the matching drop
        // statement runs, which a test needs before it can store such rows again.
        for (const QString &sql :
             MapTests::refusingTrigger(isPostgres(), u(table), u(event), u(when)).create)
            execRaw(sql);
    }
    // The one error dialog shown since m names the window's procedure.
    static void expectOneReportBy(int m, const char *proc)
    {
        // Comparing the whole list, and not just its last entry, makes a second report or an
        // additional message box fail the test. The mark must therefore be taken after all
        // preparation and directly before the action under test.
        EXPECT_EQ(kindsSince(m), QStringList{u("error")});
        EXPECT_EQ(ErrPtnr::lastReport().modul, u("frmKartierungLayer"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, u(proc));
    }
    // Starts an inner contour of feature outline 60 and places two vertices
    // of it; its id.
    qint32 drawInnerContourOf60(frmKartierungLayer *w)
    {
        // Outline 60 must already be stored, and the unit view must be set. The parent id has to
        // be in place before the button is pressed, since the new geometry takes its parent from
        // it. In the unit view map y is 100 minus pixel y, so the vertices land at (10, 10) and
        // (20, 10). The result is 0 when no geometry could be created, so callers check it first.
        choose(w, 5, 3, 17);
        w->edit.parentShapeID = 60;
        w->cmdShapeAnlegen->click();
        shiftClick(w, QPoint(10, 90));
        shiftClick(w, QPoint(20, 90));
        return w->editShapeID;
    }
    int vertexRows(qint32 shapeID)
    {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = %1").arg(shapeID));
    }
    // Accepts a time stamp as text with either a blank or a T between date and time. Cutting it to
    // 19 characters removes fractions of a second and a zone suffix. The stamp is read as local
    // time and may differ from now by less than two minutes in either direction; text that fits
    // neither pattern counts as not fresh.
    bool fresh(const QString &stamp)
    {
        const QDateTime t = QDateTime::fromString(stamp.left(19), u("yyyy-MM-dd hh:mm:ss"));
        const QDateTime t2 = QDateTime::fromString(stamp.left(19), u("yyyy-MM-ddThh:mm:ss"));
        const QDateTime at = t.isValid() ? t : t2;
        return at.isValid() && qAbs(at.secsTo(QDateTime::currentDateTime())) < 120;
    }
};

// ------------------------------------------------------------ placing vertices

TEST_P(MapActions, APointIsWrittenIntoItsRecordAndFinishedAtOnce)
{
    // German writes a decimal comma, so a coordinate turned into SQL text with the default locale
    // would become 3512,125 and no longer be one number. The stored values below show that the
    // locale does not reach the statements.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // The map point (3512.125, 5800.5) lies at pixel (20, 40).
    w->view.worldArray = {0.125, 0, 0, -0.125, 3509.625, 5805.5};
    // Pixel (20, 40) gives x = 20 * 0.125 + 3509.625 = 3512.125 and y = 40 * -0.125 + 5805.5 =
    // 5800.5. Steps of one eighth are exact in binary, which is why the queries can compare the
    // coordinates with = and need no tolerance.
    w->view.pixelSize = 0.125;
    struct Case
    {
        qint32 kind, record;
        const char *check;
    };
    // Each query names both the record and the expected coordinate, so a count of 1 means that the
    // right record was written. For kind 8 it also shows that the second round left a single
    // matching row in tbBefAngabe.
    const Case cases[] = {
        {9, 21, "SELECT COUNT(*) FROM tbFundGrp WHERE FndGrpID = 21 AND FndKoordRechts = "
                "3512.125 AND FndKoordHoch = 5800.5"},
        {10, 31, "SELECT COUNT(*) FROM tbEFund WHERE FndID = 31 AND FndKoordRechts = 3512.125 "
                 "AND FndKoordHoch = 5800.5"},
        {8, 17, "SELECT COUNT(*) FROM tbBefAngabe WHERE BfnID = 17 AND BefAngabe = 961 AND "
                "XKoord = 3512.125 AND YKoord = 5800.5 AND GlobalLokal = 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // Twice: the second time the record's coordinate is updated, not
        // added again.
        for (int round = 0; round < 2; ++round) {
            choose(w, c.kind, 3, c.record);
            w->cmdShapeAnlegen->click();
            ASSERT_EQ(w->cmdShapeAnlegen->text(), u("Fertig"));
            // The id has to be read before the click: a point is complete with one vertex, so the
            // click finishes the drawing and sets editShapeID back to 0.
            const qint32 id = w->editShapeID;
            shiftClick(w, QPoint(20, 40));
            EXPECT_EQ(w->editShapeID, 0);
            EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE "
                                           "ShapeID = %1 AND ShapeKoordX = 3512.125 AND "
                                           "ShapeKoordY = 5800.5")
                                .arg(id)),
                      1);
            // Still 1 after the second round, so placing the point again for the same record does
            // not leave two geometries of that kind on the map.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = %1")
                                .arg(c.kind)),
                      1);
            EXPECT_EQ(count(QString::fromLatin1(c.check)), 1);
        }
    }
    EXPECT_TRUE(fresh(value(u("SELECT LastChange FROM tbFundGrp WHERE FndGrpID = 21")).toString()));
    EXPECT_TRUE(fresh(value(u("SELECT LastChange FROM tbEFund WHERE FndID = 31")).toString()));
    EXPECT_TRUE(fresh(value(u("SELECT LastChange FROM tbBefAngabe WHERE BfnID = 17")).toString()));
    // The default locale belongs to the whole process, so it is set back for the tests that run
    // afterwards.
    QLocale::setDefault(QLocale::c());
}

// A point is placed in its record and on the map together: when the record
// refuses the coordinate, the map point keeps its place and the drawing
// stays open.
TEST_P(MapActions, APointWhoseRecordRefusesTheCoordinateStaysWhereItWas)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->view.worldArray = {0.125, 0, 0, -0.125, 3509.625, 5805.5};
    w->view.pixelSize = 0.125;
    choose(w, 9, 3, 21);
    w->cmdShapeAnlegen->click();
    const qint32 id = w->editShapeID;
    ASSERT_NE(id, 0);
    // The trigger sits on the record's table and not on the vertex table. The vertex row itself
    // would be accepted, so a count of 0 below means that storing the vertex and updating the
    // record succeed or fail together.
    for (const QString &sql : MapTests::refusingTrigger(isPostgres(), u("tbFundGrp"), u("UPDATE"),
                                                        u("OLD.FndGrpID = 21"))
                                  .create)
        execRaw(sql);
    script({u("error: 1")});
    shiftClick(w, QPoint(20, 40));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = %1")
                        .arg(id)),
              0);
    EXPECT_EQ(w->editShapeID, id) << "the point is not finished";
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Fertig"));
    // The script held one answer, so a second dialog about the same refusal would show up here.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// A vertex the database refuses is reported once, by the placing, whatever
// the user answers; nothing of it is stored and the drawing stays open.
TEST_P(MapActions, ARefusedVertexIsReportedOnceByThePlacingAndTheDrawingStaysOpen)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->view.worldArray = {0.125, 0, 0, -0.125, 3509.625, 5805.5};
    w->view.pixelSize = 0.125;
    struct Case
    {
        const char *name;
        qint32 kind, record;
        const char *answer;
    };
    // A point also writes its coordinate into a record, while an outline stores just the vertex.
    // Both answers to the error dialog are tried for both kinds, since the answer must not change
    // what is stored or whether the drawing stays open.
    const Case cases[] = {
        {"find group point, leave", 9, 21, "error: 2"},
        {"find group point, go on", 9, 21, "error: 1"},
        {"feature outline, leave", 5, 17, "error: 2"},
        {"feature outline, go on", 5, 17, "error: 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choose(w, c.kind, 3, c.record);
        w->cmdShapeAnlegen->click();
        const qint32 id = w->editShapeID;
        ASSERT_NE(id, 0);
        // Set after the create button, and on the vertex table alone, so the geometry row exists
        // and the vertex is the first thing to be refused.
        refuse("tbShapeKoordinaten", "INSERT", "1 = 1");
        script({u(c.answer)});
        const int m = mark();
        shiftClick(w, QPoint(20, 40));
        expectOneReportBy(m, "placeVertex");
        EXPECT_EQ(vertexRows(id), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundGrp WHERE FndKoordRechts <> 0")), 0)
            << "the record keeps its coordinate";
        EXPECT_EQ(w->editShapeID, id) << "the drawing is not finished";
        EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Fertig"));
        // The next pass installs the same trigger again, so this one has to go first. Cancelling
        // afterwards ends the drawing that the refused vertex left open, and the next case starts
        // from an idle window.
        execRaw(MapTests::refusingTrigger(isPostgres(), u("tbShapeKoordinaten"), u("INSERT"),
                                          u("1 = 1"))
                    .drop);
        w->cmdCancelShape->click();
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// S closes an outline with its first vertex; when the database refuses it,
// the key's procedure reports it once and the outline stays open.
TEST_P(MapActions, ARefusedClosingVertexIsReportedOnceAndTheOutlineStaysOpen)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    choose(w, 5, 3, 17);
    w->cmdShapeAnlegen->click();
    const qint32 id = w->editShapeID;
    ASSERT_NE(id, 0);
    // These three vertices are stored before the trigger exists. Closing would add a fourth row
    // that repeats the first vertex, so a count still at 3 after the key shows that the refused
    // row left nothing behind.
    for (const QPoint &at : {QPoint(10, 90), QPoint(50, 90), QPoint(50, 50)})
        shiftClick(w, at);
    ASSERT_EQ(vertexRows(id), 3);
    refuse("tbShapeKoordinaten", "INSERT", "1 = 1");
    script({u("error: 2")});
    const int m = mark();
    w->PictureSrc_KeyDown(83, 0);
    expectOneReportBy(m, "closeDrawnOutline");
    EXPECT_EQ(vertexRows(id), 3);
    EXPECT_EQ(w->editShapeID, id);
}

// A geometry row the database refuses is reported once by its creation; the
// drawing state is entered without a geometry, and the chain of inner
// contours says no contour was added.
TEST_P(MapActions, ARefusedNewGeometryIsReportedOnceAndLeavesNoGeometryBeingDrawn)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    addShape(60, 5, 3, {{0, 0}, {80, 0}, {80, 80}});
    // Counted after outline 60 is stored, so the later comparisons cover just the rows that the
    // drawing adds.
    const int before = shapeRows();
    refuse("tbShapes", "INSERT", "1 = 1");
    choose(w, 5, 3, 17);
    script({u("error: 2")});
    int m = mark();
    w->cmdShapeAnlegen->click();
    expectOneReportBy(m, "newShapeForObject");
    // The button already reads "Fertig" although there is no geometry: id 0 is how the window says
    // that nothing is being drawn. Cancelling from this state must not delete a row, which the
    // repeated count checks.
    EXPECT_EQ(w->editShapeID, 0);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Fertig"));
    EXPECT_EQ(shapeRows(), before);
    w->cmdCancelShape->click();
    EXPECT_EQ(shapeRows(), before);

    // The next inner contour of an outline cannot be made either.
    execRaw(MapTests::refusingTrigger(isPostgres(), u("tbShapes"), u("INSERT"), u("1 = 1")).drop);
    // This contour must be created while the table accepts rows again. The trigger returns right
    // after it, so Enter can finish the first contour but cannot create its successor.
    const qint32 first = drawInnerContourOf60(w);
    ASSERT_NE(first, 0);
    refuse("tbShapes", "INSERT", "1 = 1");
    // The status text is emptied first, so a message left by an earlier step cannot be mistaken
    // for one written by the Enter key.
    Navigation::setStatusText(2, QString());
    script({u("error: 2")});
    m = mark();
    w->PictureSrc_KeyDown(13, 0);
    expectOneReportBy(m, "newShapeForObject");
    EXPECT_EQ(w->editShapeID, 0);
    EXPECT_NE(Navigation::statusText(2), u("Binnenkontur hinzugefügt"));
    EXPECT_EQ(shapeRows(), before + 1) << "the finished contour stays";
    EXPECT_EQ(vertexRows(first), 2);
}

TEST_P(MapActions, AnOutlineIsPaintedFromItsSecondVertexAndSnapsOntoAMarker)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    addShape(60, 5, 18, {{7.25, 8.5}, {40, 8.5}, {40, 30}});
    choose(w, 5, 3, 17);
    w->cmdShapeAnlegen->click();
    const qint32 id = w->editShapeID;
    ASSERT_NE(id, 0);
    // Clearing the canvas removes whatever was painted before, so the red pixels counted below
    // come from the new outline.
    w->PictureSrc->cls();
    shiftClick(w, QPoint(10, 90));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = %1")
                        .arg(id)),
              1);
    EXPECT_EQ(pixels(w, qRgb(255, 0, 0)), 0);
    shiftClick(w, QPoint(50, 90));
    // The two vertices are 40 pixels apart on one row, so a line between them yields about 40 red
    // pixels. The limit of 30 leaves room for how its ends are painted.
    EXPECT_GT(pixels(w, qRgb(255, 0, 0)), 30);
    // Snapping on, the pointer on the marker of vertex 1 of geometry 60.
    w->snapping = true;
    auto marker = std::make_shared<clsRectangle>();
    // The rectangle starts at (3, 87) and is 9 pixels wide and high, so it covers the click at (8,
    // 92). Without snapping that pixel would give the map point (8, 8); the stored vertex must be
    // exactly (7.25, 8.5), the coordinate of the vertex behind the marker.
    marker->Create(3, 87, 9, 9, 60, 101, 3, 200, 1);
    w->edit.aktKoordMarker = marker;
    shiftClick(w, QPoint(8, 92));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = %1 "
                                   "AND ShapeKoordNumber = 3 AND ShapeKoordX = 7.25 AND "
                                   "ShapeKoordY = 8.5")
                        .arg(id)),
              1);
}

TEST_P(MapActions, EnterKeepsTheInnerContourAndStartsTheNext)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    addShape(60, 5, 3, {{0, 0}, {80, 0}, {80, 80}});
    const qint32 first = drawInnerContourOf60(w);
    ASSERT_NE(first, 0);
    w->PictureSrc_KeyDown(13, 0);
    // Enter finishes one contour and begins another in the same step, so editShapeID already
    // belongs to the successor. The query below finds both rows with the same parent and owner,
    // although the second has no vertex yet.
    const qint32 second = w->editShapeID;
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID IN (%1, %2) AND "
                                   "ShapeTyp = 5 AND ParentID = 60 AND ShapeBezID = 17")
                        .arg(first)
                        .arg(second)),
              2);
    // The new row has its extent filled in once the contour is finished.
    EXPECT_GT(shapeValue(first, "MaxX").toDouble(), 0);
    // One vertex only: that contour goes, the next one starts.
    shiftClick(w, QPoint(30, 90));
    w->PictureSrc_KeyDown(13, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = %1").arg(second)),
              0);
    // The contour with a single vertex is deleted, yet the chain goes on: a new geometry is open
    // although the last one was discarded.
    EXPECT_NE(w->editShapeID, 0);
}

// ------------------------------------------------------------ binding

TEST_P(MapActions, BindingGivesTheOutlineAndItsContoursTheChosenOwner)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    auto outline = outlineWithContour(w);
    // Binding creates a template row for the chosen record and removes it again on every path
    // tested here. An unchanged row count is therefore the check that no template is left over,
    // whether the user agrees, declines or is not asked.
    const int shapesBefore = shapeRows();

    // No: nothing changes, the template row is gone.
    choose(w, 5, 3, 17);
    // Set after choose, so that the outline is the current geometry when the binding starts.
    w->edit.aktShape = outline;
    script({u("msgbox: Nein")});
    w->bindShapeToObject(5, 5);
    EXPECT_EQ(shapeRows(), shapesBefore);
    EXPECT_EQ(shapeValue(50, "ShapeBezID").toInt(), 18);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));

    // A kind that does not fit: no question, the template row is gone.
    choose(w, 11, 3, 7);
    w->edit.aktShape = outline;
    w->bindShapeToObject(5, 5);
    EXPECT_EQ(shapeRows(), shapesBefore);
    EXPECT_EQ(w->editShapeID, 0);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));

    // Yes: owner, name and kind of the template; the contour gets the owner
    // and the name but keeps its kind.
    choose(w, 5, 3, 17);
    w->edit.aktShape = outline;
    script({u("msgbox: Ja")});
    w->bindShapeToObject(5, 5);
    EXPECT_EQ(shapeRows(), shapesBefore);
    EXPECT_EQ(shapeValue(50, "ShapeBezID").toInt(), 17);
    // The kind changes from 4 to 5 with the binding, while the contour below stays at kind 3.
    EXPECT_EQ(shapeValue(50, "ShapeArt").toInt(), 5);
    EXPECT_EQ(shapeValue(51, "ShapeBezID").toInt(), 17);
    EXPECT_EQ(shapeValue(51, "ShapeArt").toInt(), 3);
    EXPECT_EQ(shapeValue(51, "ShapeBezeichnung").toString(),
              shapeValue(50, "ShapeBezeichnung").toString());
    // Equal names alone would also hold if both were still "alt", so this line shows that the name
    // really was replaced.
    EXPECT_NE(shapeValue(50, "ShapeBezeichnung").toString(), u("alt"));

    // A geometry the user may not change: nothing at all.
    rights(1, {0});
    w->edit.aktShape = outline;
    w->bindShapeToObject(5, 5);
    EXPECT_EQ(shapeRows(), shapesBefore);
}

// The outline and its inner contours change owner together: when the
// contours cannot follow, the outline keeps its owner too.
TEST_P(MapActions, ABindingWhoseInnerContoursCannotFollowChangesNothing)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    auto outline = outlineWithContour(w);
    const int shapesBefore = shapeRows();
    // The condition matches row 51 but not row 50. The outline's own update is accepted first or
    // last without trouble, and it keeps its old owner just because the refused contour undoes the
    // whole change.
    for (const QString &sql :
         MapTests::refusingTrigger(isPostgres(), u("tbShapes"), u("UPDATE"), u("OLD.ParentID = 50"))
             .create)
        execRaw(sql);

    choose(w, 5, 3, 17);
    w->edit.aktShape = outline;
    // Three dialogs in this order: the question whether to bind, the database error, and the
    // closing message that the assignment failed.
    script({u("msgbox: Ja"), u("error: 1"), u("msgbox: OK")});
    const int m = mark();
    w->bindShapeToObject(5, 5);
    EXPECT_EQ(textsSince(m).last(), u("Fehler beim zuweisen"));
    EXPECT_EQ(shapeRows(), shapesBefore) << "the template row is gone";
    for (int id : {50, 51}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(shapeValue(id, "ShapeBezID").toInt(), 18);
        EXPECT_EQ(shapeValue(id, "ShapeBezeichnung").toString(), u("alt"));
    }
    EXPECT_EQ(shapeValue(50, "ShapeArt").toInt(), 4);
    EXPECT_EQ(w->editShapeID, 0);
}

// A template that cannot be read is reported once by the binding, which
// binds nothing and discards the template.
TEST_P(MapActions, ABindingWhoseTemplateCannotBeReadIsReportedOnceAndChangesNothing)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    auto outline = outlineWithContour(w);
    // The trigger is installed after outline and contour are stored, so those two keep the name
    // "alt" and the template row alone loses its name.
    const int shapesBefore = shapeRows();
    // New rows lose their name: the template is no geometry that can be read.
    if (isPostgres()) {
        execRaw(u("CREATE FUNCTION map_nameless() RETURNS trigger AS $$ BEGIN "
                  "NEW.ShapeBezeichnung := NULL; RETURN NEW; END $$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER map_nameless BEFORE INSERT ON tbShapes FOR EACH ROW EXECUTE "
                  "FUNCTION map_nameless()"));
    } else {
        // A SQLite trigger cannot assign to NEW as the PostgreSQL function does, so the row is
        // inserted first and its name cleared by an update. The outcome is the same in both
        // databases.
        execRaw(u("CREATE TRIGGER main.map_nameless AFTER INSERT ON tbShapes BEGIN UPDATE "
                  "tbShapes SET ShapeBezeichnung = NULL WHERE ShapeID = NEW.ShapeID; END"));
    }

    choose(w, 5, 3, 17);
    w->edit.aktShape = outline;
    script({u("msgbox: Ja"), u("error: 2")});
    const int m = mark();
    w->bindShapeToObject(5, 5);
    // The question comes before the template is read, so the user has already agreed when the
    // error appears. After it there is just one report and no further message.
    EXPECT_EQ(kindsSince(m), (QStringList{u("msgbox"), u("error")}));
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("bindShapeToObject"));
    EXPECT_EQ(shapeRows(), shapesBefore) << "the template row is gone";
    EXPECT_EQ(shapeValue(50, "ShapeBezID").toInt(), 18);
    EXPECT_EQ(shapeValue(50, "ShapeBezeichnung").toString(), u("alt"));
    EXPECT_EQ(w->editShapeID, 0);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));
}

// ------------------------------------------------------------ double-click

TEST_P(MapActions, ADoubleClickOpensTheRecordOfItsKind)
{
    // Stands in for the listed forms, so the double-click opens no real window and its calls can
    // be read from a log.
    OpenerStub::standIn({"frmAsgEingabe", "frmBfn", "frmFndGruppen", "frmSchnitt", "frmFlaeche"});
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        qint16 kind;
        qint32 fndSt, bez;
        const char *call;
    };
    const Case cases[] = {
        {5, 4, 19, "GotoBefund 19"},
        {8, 3, 18, "GotoBefund 18"},
        {9, 3, 21, "GotoFund 21 0 0"},
        {10, 3, 31, "GotoFund 31 1 0"},
        {3, 3, 5, "geheZu 5"},
        // The plan of trench 5: the opener is told trench and kind.
        {4, 3, 6, "open 28 goto="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        // The first case lies in excavation 4 and the others in 3. Starting from 3 each time makes
        // the first case a change of excavation and the rest none, whatever the pass before left
        // behind.
        Navigation::setAktAsgID(3);
        OpenerStub::calls().clear();
        w->edit.aktShape = drawn(w, 70, c.kind, {{0, 0}, {10, 0}, {10, 10}}, c.fndSt, c.bez);
        // Five seconds is far longer than the call takes, so an inactive timer afterwards was
        // stopped by the double-click and did not just run out.
        w->LayerTimer->start(5000);
        w->PictureSrc_DblClick();
        EXPECT_FALSE(w->LayerTimer->isActive());
        EXPECT_EQ(Navigation::aktAsgID(), c.fndSt);
        // Joined into one text so that part of an entry is enough to match. The check for "geheZu
        // 4" further down asks the list itself and needs a whole entry.
        const QString calls = OpenerStub::calls().join(u(" | "));
        EXPECT_TRUE(calls.contains(QString::fromLatin1(c.call))) << calls.toStdString();
        if (c.kind == 4) {
            EXPECT_TRUE(calls.contains(u("schnitt=5 art=1"))) << calls.toStdString();
        }
        // Another excavation is made current and positioned first.
        EXPECT_EQ(OpenerStub::calls().contains(u("geheZu 4")), c.fndSt == 4);
    }
    // An empty spot asks for a coordinate.
    w->edit.aktShape.reset();
    script({u("input: <cancel>")});
    w->PictureSrc_DblClick();
    // An answer left in the script would mean that the double-click on the empty spot never asked
    // for a coordinate.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

TEST_P(MapActions, ADoubleClickOnAFindSpotShowsItInTheCityRegister)
{
    Module1::setIsZr(true);
    OpenerStub::standIn({"frmFndStelleZr"});
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    for (qint16 kind : {1, 6}) {
        SCOPED_TRACE(kind);
        // Reset before each kind, so the 7 found afterwards comes from this double-click and not
        // from the pass before.
        Navigation::setAktFndStID(0);
        OpenerStub::calls().clear();
        w->edit.aktShape = drawn(w, 70, kind, {{0, 0}, {10, 0}, {10, 10}}, 7, 0);
        w->PictureSrc_DblClick();
        EXPECT_EQ(Navigation::aktFndStID(), 7);
        EXPECT_TRUE(OpenerStub::calls().contains(u("geheZu 7")))
            << OpenerStub::calls().join(u(" | ")).toStdString();
    }
    // The switch is global, so it is turned off again for the tests that follow.
    Module1::setIsZr(false);
}

TEST_P(MapActions, AFindSpotPointPlacedWhileTheCityRegisterIsOpenFillsItsList)
{
    Module1::setIsZr(true);
    OpenerStub::standIn({"frmFndStelleZr"});
    // The register has to be open before the point is placed, as it is the open form whose list is
    // refilled. The log is cleared after the loading, so the count of 1 below covers the placing
    // alone.
    ASSERT_NE(Navigation::LoadNewDoc(8), nullptr);
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    OpenerStub::calls().clear();
    choose(w, 6, 40, 0);
    w->cmdShapeAnlegen->click();
    shiftClick(w, QPoint(20, 40));
    // Pixel (20, 40) is the map point (20, 60) in the unit view, because map y runs upwards from
    // the bottom of the canvas.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoord WHERE FndStID = 40 AND FndStKoordArt "
                      "= 1069749512 AND FndStKoordX = 20 AND FndStKoordY = 60")),
              1);
    EXPECT_EQ(OpenerStub::calls().count(u("KoordinatenFuellen")), 1)
        << OpenerStub::calls().join(u(" | ")).toStdString();
    Module1::setIsZr(false);
}

// ------------------------------------------------------------ markers

TEST_P(MapActions, TheCurrentGeometryShowsAMarkerOnEveryVertex)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->PictureSrc->cls();
    auto square = drawn(w, 80, 4, {{20, 20}, {60, 20}, {60, 60}, {20, 60}});
    w->highlightShape(80);
    ASSERT_TRUE(w->edit.koordMarkers);
    ASSERT_EQ(w->edit.koordMarkers->Count(), 4);
    const PointList vertices = square->ShapePointList();
    for (qint32 i = 1; i <= 4; ++i) {
        // Markers are numbered from 1, like the vertices in the database, while the point list
        // starts at 0. A marker carries its vertex number as BezID and the id of its geometry as
        // ShapeID, which is how a marker leads back to the vertex it stands for.
        const std::shared_ptr<IShape> m = w->edit.koordMarkers->Item(i);
        EXPECT_EQ(m->BezID(), i);
        EXPECT_EQ(m->ShapeKind(), 101);
        EXPECT_EQ(m->ShapeID(), 80);
        EXPECT_EQ(canvasAt(w, vertices[i - 1].x - 4, vertices[i - 1].y - 4), QColor(200, 0, 0));
        EXPECT_EQ(canvasAt(w, vertices[i - 1].x + 4, vertices[i - 1].y + 4), QColor(200, 0, 0));
    }
    // The corners lie 4 pixels to each side of the vertex, so a marker is 9 by 9 pixels, and its
    // outline has 4 * 9 - 4 = 32 pixels. The vertices are 40 pixels apart, so no two markers share
    // a pixel.
    EXPECT_EQ(pixels(w, qRgb(200, 0, 0)), 4 * 32);
    // SEDIMO_SHOT_DIR keeps the canvas for a person to look at.
    if (!qEnvironmentVariableIsEmpty("SEDIMO_SHOT_DIR"))
        w->PictureSrc->picture().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") +
                                      u("/map-markers.png"));

    // A symbol has no markers; a marker as current geometry keeps the old.
    auto symbol = drawn(w, 81, 9, {{5, 5}});
    w->highlightShape(81);
    EXPECT_EQ(w->edit.koordMarkers->Count(), 0);
    w->highlightShape(80);
    // Makes a marker itself the current geometry. Rebuilding from it would replace the four
    // markers with those of a marker, so showKoordMarkers leaves the list alone.
    w->edit.aktShape = w->edit.koordMarkers->Item(1);
    w->showKoordMarkers();
    EXPECT_EQ(w->edit.koordMarkers->Count(), 4);
    // Not drawn: no current geometry, the markers stay.
    w->highlightShape(999);
    EXPECT_FALSE(w->edit.aktShape);
    EXPECT_EQ(w->edit.koordMarkers->Count(), 4);
}

TEST_P(MapActions, SelectingByIdMarksTheFeatureOutlineForInnerContours)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    drawn(w, 90, 5, {{0, 0}, {30, 0}, {30, 30}});
    drawn(w, 91, 5, {{5, 5}, {10, 5}, {10, 10}}, 3, 17, 90);
    drawn(w, 92, 9, {{50, 50}});
    w->cmdShapeAnlegen->setText(u("Anlegen"));
    w->selectShapeByID(90);
    EXPECT_EQ(w->edit.parentShapeID, 90);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("BK anlegen"));
    w->selectShapeByID(91);
    // Selecting the contour gives the id of its outline and not its own, so a further contour is
    // added beside it and contours are not nested.
    EXPECT_EQ(w->edit.parentShapeID, 90);
    w->selectShapeByID(92);
    EXPECT_EQ(w->edit.parentShapeID, 0);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));
    // Selects the outline once more so that the unknown id has a parent, markers and a button text
    // to reset.
    w->selectShapeByID(90);
    w->selectShapeByID(999);
    EXPECT_EQ(w->edit.parentShapeID, 0);
    EXPECT_FALSE(w->edit.koordMarkers);
    EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Anlegen"));
}

// ------------------------------------------------------------ snapping

TEST_P(MapActions, SnappingTakesTheNearestStoredVertexInTheMapsSystem)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    execRaw(u("UPDATE tbAusgrab SET EPSG = 25832 WHERE AsgID = 3"));
    execRaw(u("UPDATE tbAusgrab SET EPSG = 31467 WHERE AsgID = 4"));
    addShape(1, 5, 3, {{100, 100}, {100.3, 100}, {100, 100.4}});
    addShape(2, 5, 4, {{100.1, 100}});
    // A second vertex at the same place.
    addShape(3, 5, 3, {{100.3, 100}});
    // Compares results as text, which puts "nothing found" and a coordinate into one comparison.
    // Geometries 1 and 3 share the place (100.3, 100), and since no id appears in the text it does
    // not matter which of them is found.
    const auto at = [](std::optional<QPointF> p) -> QString {
        return p ? QString::number(p->x()) + u(",") + QString::number(p->y()) : u("none");
    };
    // From 100.18 the vertex at 100.1 is 0.08 away and the one at 100.3 is 0.12 away. From 100.22
    // the distances are swapped. The point (100, 101) is 0.6 from its nearest vertex (100, 100.4),
    // beyond the radius of 0.5.
    EXPECT_EQ(at(frmKartierungLayer::nearestStoredKoord(100.18, 100, 0.5, 0)), u("100.1,100"));
    EXPECT_EQ(at(frmKartierungLayer::nearestStoredKoord(100.22, 100, 0.5, 25832)),
              u("100.3,100"));
    EXPECT_EQ(at(frmKartierungLayer::nearestStoredKoord(100, 101, 0.5, 0)), u("none"));

    // The box around the circle finds what the distance alone finds.
    std::mt19937 rng(1000);
    // The fixed seed gives the same points on each run. The range reaches more than 0.5 beyond the
    // stored vertices, so the comparison also covers points near the edge of the circle and points
    // that find nothing.
    std::uniform_real_distribution<double> d(99.0, 101.5);
    for (int i = 0; i < 500; ++i) {
        const double x = d(rng), y = d(rng);
        for (qint32 epsg : {0, 25832})
            ASSERT_EQ(at(frmKartierungLayer::nearestStoredKoord(x, y, 0.5, epsg, true)),
                      at(frmKartierungLayer::nearestStoredKoord(x, y, 0.5, epsg, false)))
                << x << " " << y;
    }

    // The window: radius 10 pixels of 0.05 = 0.5; off leaves the point.
    w->view.worldArray = {0.05, 0, 0, -0.05, 95, 105};
    w->view.pixelSize = 0.05;
    // x and y are passed by reference and overwritten when a vertex is found. Here 100.3 is 0.12
    // away, well inside the radius of 0.5, so the value staying at 100.42 at first is due to the
    // switch alone.
    double x = 100.42, y = 100.0;
    w->snapping = false;
    w->snapToNearestKoord(x, y, 10);
    EXPECT_EQ(x, 100.42);
    w->snapping = true;
    w->PictureSrc->cls();
    w->snapToNearestKoord(x, y, 10);
    EXPECT_EQ(x, 100.3);
    EXPECT_EQ(y, 100.0);
    const int squares = pixels(w, qRgb(20, 20, 20));
    EXPECT_EQ(squares, 36);
    // The same vertex again: no second square.
    w->PictureSrc->cls();
    x = 100.35;
    w->snapToNearestKoord(x, y, 10);
    EXPECT_EQ(x, 100.3);
    EXPECT_EQ(pixels(w, qRgb(20, 20, 20)), 0);
    // A radius of 0.5 does not reach 0.6.
    x = 100.9;
    y = 100.0;
    w->snapToNearestKoord(x, y, 10);
    EXPECT_EQ(x, 100.9);
}

// ------------------------------------------------------------ hover

TEST_P(MapActions, HoverFindsTheLastDrawnGeometryAndResetsWhenLeft)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->mapMode = 1;
    // Geometries 100 and 101 overlap between 30 and 60 in both directions, so the point (40, 40)
    // lies in both and the later one must win. Geometry 103 lies wholly inside its outline 102.
    drawn(w, 100, 4, {{10, 10}, {60, 10}, {60, 60}, {10, 60}});
    drawn(w, 101, 3, {{30, 30}, {90, 30}, {90, 90}, {30, 90}});
    drawn(w, 102, 5, {{120, 10}, {190, 10}, {190, 80}, {120, 80}});
    drawn(w, 103, 5, {{140, 30}, {160, 30}, {160, 50}, {140, 50}}, 3, 17, 102);
    w->PictureSrc->cls();
    w->getFndStInfoFromMap(40, 40, false);
    ASSERT_TRUE(w->edit.aktShape);
    EXPECT_EQ(w->edit.aktShape->ShapeID(), 101);
    EXPECT_EQ(w->hoverShapeID, 101);
    EXPECT_EQ(w->PictureSrc->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_GT(pixels(w, qRgb(0, 255, 255)), 100);

    // Over an inner contour in the viewing mode: the outline with its
    // contours.
    w->getFndStInfoFromMap(150, 40, false);
    EXPECT_EQ(w->edit.aktShape->ShapeID(), 102);
    // (150, 30) is on the upper edge of the contour and (120, 40) on the left edge of the outline.
    // Both being cyan shows that the two were highlighted together, though the current geometry is
    // the outline.
    EXPECT_EQ(canvasAt(w, 150, 30), QColor(0, 255, 255));
    EXPECT_EQ(canvasAt(w, 120, 40), QColor(0, 255, 255));
    // In the drawing mode the contour itself.
    w->mapMode = 2;
    w->getFndStInfoFromMap(150, 40, false);
    EXPECT_EQ(w->edit.aktShape->ShapeID(), 103);

    // A marker of the current geometry: red, width 3.
    w->highlightShape(100);
    // (60, 60) is the third vertex of geometry 100 but also lies inside 101, which was added
    // later. The marker takes precedence, so the current geometry stays 100. The pixel (56, 60)
    // checked below is on the left edge of the marker, 4 pixels from its centre.
    w->getFndStInfoFromMap(60, 60, false);
    ASSERT_TRUE(w->edit.aktKoordMarker);
    EXPECT_EQ(w->edit.aktKoordMarker->BezID(), 3);
    EXPECT_EQ(w->edit.aktShape->ShapeID(), 100);
    EXPECT_EQ(canvasAt(w, 56, 60), QColor(255, 0, 0));
    if (!qEnvironmentVariableIsEmpty("SEDIMO_SHOT_DIR"))
        w->PictureSrc->picture().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") +
                                      u("/map-hover-marker.png"));

    // Nothing under the pointer.
    w->clearSelectionObjects();
    // Switched on by hand, so that finding it off afterwards is the work of the hover over the
    // empty spot.
    w->setFndInfoShown(true);
    w->getFndStInfoFromMap(300, 200, false);
    EXPECT_FALSE(w->edit.aktShape);
    EXPECT_EQ(w->hoverShapeID, 0);
    EXPECT_FALSE(w->FndInfoShown());
    EXPECT_NE(w->PictureSrc->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(pixels(w, qRgb(0, 255, 255)), 0);
}

TEST_P(MapActions, APlainClickOnAGeometryBeforeTheFirstVertexDoesWhatItDoesAfterTwo)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    unitView(w);
    addShape(60, 5, 18, {{10, 10}, {60, 10}, {60, 60}, {10, 60}});
    // Outline 60 was written to the database, and reloading brings it into the view, where the
    // pointer can find it.
    w->ReloadDrawing();
    choose(w, 5, 3, 17);
    w->cmdShapeAnlegen->click();
    const qint32 id = w->editShapeID;
    ASSERT_NE(id, 0);
    // The drawing stays open between the passes: the first click comes before any vertex, the
    // second after two. The shift-clicks land at map points (80, 10) and (90, 10), outside outline
    // 60.
    for (int placed : {0, 2}) {
        SCOPED_TRACE(placed);
        if (placed == 2) {
            shiftClick(w, QPoint(80, 90));
            shiftClick(w, QPoint(90, 90));
        }
        const int m = mark();
        // Pixel (30, 70) is the map point (30, 30), inside outline 60. The pointer is moved there
        // first so that the geometry is under it when the click arrives. The click must then raise
        // no dialog, add no vertex and leave the same drawing open.
        QTest::mouseMove(w->PictureSrc, QPoint(30, 70));
        release(w, QPoint(30, 70));
        EXPECT_EQ(kindsSince(m), QStringList());
        EXPECT_EQ(w->editShapeID, id);
        EXPECT_EQ(w->cmdShapeAnlegen->text(), u("Fertig"));
        EXPECT_EQ(vertexRows(id), placed);
    }
}

// Bodies written with TEST_P run for the parameters their suite is instantiated with. Some tests
// here branch on isPostgres(), so SQL added to a shared path has to be valid in both dialects.
SEDIMO_DB_BACKENDS(MapActions);

} // namespace
