/*
 * Feeds key codes to the map window's key handlers and checks what comes out of them: rows in the
 * two shape tables, the status panels, the recorded dialogs and the window's own selection and
 * drawing fields. The fixture stores four small geometries, while the tests build map objects with
 * matching ids in memory and hand them to the window as the selection or the current geometry. A
 * handler's effect on the database is therefore read back by id and not from the object. Answers
 * to dialogs are queued with script() before the key that opens the dialog.
 */
#include "tst_MapWindow.h"

#include "core/Navigation_values.h"
#include "core_ui/ScriptedDialogService.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsPolyline.h"
#include "shapes/clsShapes.h"
#include "testsupport/TestFixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QTabBar>

namespace {

// Excavation 3 with feature outline 10 (feature 17), its inner contours 11
// and 12, and outline 13 of feature 18; every geometry has three vertices.
class MapKeys : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // A skip or a fatal assertion in the base SetUp returns from that function alone, so
        // without this check the inserts below would still run on a database that was not
        // prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (3, 'K3', 'Westhang')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (17, '17', 3, 17)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (18, '3', 3, 3)"));
        Navigation::setAktAsgID(3);
        allRights();
        // The arguments are id, feature, type and parent; type 1 is an outline, type 5 an inner
        // contour, and parent 0 means none. Contour 12 starts under outline 13 with feature 18, so
        // moving it to outline 10 has to change both its parent and its feature.
        addRow(10, 17, 1, 0);
        addRow(11, 17, 5, 10);
        addRow(12, 18, 5, 13);
        addRow(13, 18, 1, 0);
    }
    // Puts back the full list after a test has narrowed it to {0}, the setting under which F10,
    // F12 and Delete refuse to touch the rows.
    void allRights() { rights(1, {0, 1, 2, 5, 6, 11, 21}); }
    void addRow(int id, int bez, int typ, int parent)
    {
        execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezeichnung, "
                               "ShapeBezID, ShapeTyp, ShapeArt, ShapeColor, ParentID) VALUES (%1, "
                               "3, 'G%1', %2, %3, 5, 0, %4)")
                    .arg(id)
                    .arg(bez)
                    .arg(typ)
                    .arg(parent));
        // Gives the vertices (10,10), (20,0) and (30,10). First and last differ, so the outline is
        // still open, which the test of the S key relies on.
        for (int i = 1; i <= 3; ++i)
            execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                   "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, "
                                   "%4, 0)")
                        .arg(id)
                        .arg(i)
                        .arg(10 * i)
                        .arg(i == 2 ? 0 : 10));
    }
    // The map object of a stored geometry as the layer draws it.
    static std::shared_ptr<IShape> object(int id, int bez, int typ, int parent = 0)
    {
        // Nothing is stored here, and the points differ from those addRow writes. An id without a
        // row, such as 99, can therefore play a geometry that has vanished from the database.
        auto shape = std::make_shared<clsPolygon>();
        shape->Create(PointList{{0, 0}, {10, 0}, {10, 10}}, id, 5, -1, 0, 3, bez,
                      QStringLiteral("G%1").arg(id), qint16(typ), true, -1, -1, 0, -1, -1, 2, 0,
                      0, parent);
        return shape;
    }
    frmKartierungLayer *openDrawing()
    {
        frmKartierungLayer *w = openMap();
        if (!w)
            return nullptr;
        // Mode 2 is the drawing mode. In mode 1, the viewing mode, F10 and Delete leave the
        // geometries alone.
        w->mapMode = 2;
        return w;
    }
    static void select(frmKartierungLayer *w, const QList<std::shared_ptr<IShape>> &shapes)
    {
        // The window keeps its selection twice, as shape objects and as a list of ids. Both are
        // emptied and filled together here, because a handler that read one and a check that read
        // the other would otherwise disagree.
        w->selectedShapes = std::make_shared<clsShapes>();
        w->SSLShapes.clear();
        for (const auto &s : shapes) {
            w->selectedShapes->Add(s);
            w->SSLShapes << s->ShapeID();
        }
    }
    QString row(int id)
    {
        // Joins type, parent and feature, so contour 11 reads "5;10;17" at the start and one
        // comparison covers the three columns.
        return value(QStringLiteral("SELECT ShapeTyp || ';' || ParentID || ';' || ShapeBezID FROM "
                                    "tbShapes WHERE ShapeID = %1")
                         .arg(id))
            .toString();
    }
    int rowsOf(int id)
    {
        // An intact geometry counts 4, one shape row plus three vertices. Adding the two tables
        // shows a half-done deletion as well: 3 would mean orphaned vertices, 1 a shape without
        // any.
        return count(QStringLiteral("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = %1").arg(id)) +
               count(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = %1")
                         .arg(id));
    }
    static QString lastText()
    {
        const auto &t = dialogs().transcript();
        // last() must not be called on an empty list, so a run without any dialog yields an empty
        // text.
        return t.isEmpty() ? QString() : t.last().value(u("text")).toString();
    }
    // The codes are Windows virtual key codes, in which F1 is 112; F4 is thus 115 and F12 is 123.
    // The handler is called directly, so neither keyboard focus nor event delivery plays a part.
    static void key(frmKartierungLayer *w, int code, int shift = 0)
    {
        w->PictureSrc_KeyDown(code, shift);
    }
};

} // namespace

TEST_P(MapKeys, F4TogglesSnappingInPanelThree)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->snapping);
    key(w, 115);
    EXPECT_EQ(Navigation::statusText(3), u("Fang(F4) - aktiv"));
    key(w, 115);
    EXPECT_EQ(Navigation::statusText(3), u("Fang(F4) - nicht aktiv"));
    EXPECT_FALSE(w->snapping);
}

TEST_P(MapKeys, F9PutsTheCurrentGeometrysIdsOnTheClipboard)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    key(w, 120);
    EXPECT_EQ(Navigation::statusText(2), u("Nichts gewählt"));
    w->edit.aktShape = object(10, 17, 1);
    script({u("msgbox: OK")});
    key(w, 120);
    // The values are those object() passes to Create: excavation 3, the name built from the id,
    // and parent 0 by default. Clipboard and message box must carry the identical text.
    const QString info = u("ShapeID: 10  FndStID: 3  BezID: 17  Bezeichnung: G10  Typ: 1  "
                           "ParentID: 0");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), info);
    EXPECT_EQ(lastText(), info);
    EXPECT_EQ(Navigation::statusText(2), u("Info in die Zwischenablage kopiert"));
}

TEST_P(MapKeys, F10MakesAnOutlineOnlyOfAGeometryTheUserMayChangeAndOnlyWhenWritten)
{
    frmKartierungLayer *w = openDrawing();
    ASSERT_NE(w, nullptr);
    w->edit.aktShape = object(11, 17, 5, 10);
    // Refused: unchanged, and panel 2 says why.
    rights(1, {0});
    key(w, 121);
    EXPECT_EQ(row(11), u("5;10;17"));
    EXPECT_EQ(Navigation::statusText(2),
              u("Keine Geometrie geändert – 1 ohne Berechtigung übersprungen"));
    allRights();
    script({u("msgbox: OK")});
    key(w, 121);
    // Type goes from 5 to 1 and the parent from 10 to 0, while feature 17 stays.
    EXPECT_EQ(row(11), u("1;0;17"));
    EXPECT_EQ(lastText(), u("Geometrie in Kontur umgewandelt"));
    EXPECT_EQ(Navigation::statusText(2), u("Geometrie in Kontur umgewandelt"));
    // A geometry whose row is gone: the reporter, no success.
    Navigation::setStatusText(2, QString());
    // No row has id 99, so the change cannot be written. Panel 2 was emptied first because the
    // success text of the previous press would otherwise still stand there and spoil the last
    // check of this step.
    w->edit.aktShape = object(99, 17, 5, 10);
    script({u("error: 2")});
    key(w, 121);
    EXPECT_NE(lastText(), u("Geometrie in Kontur umgewandelt"));
    EXPECT_NE(Navigation::statusText(2), u("Geometrie in Kontur umgewandelt"));
    // In the viewing mode nothing.
    w->mapMode = 1;
    w->edit.aktShape = object(12, 18, 5, 13);
    key(w, 121);
    EXPECT_EQ(row(12), u("5;13;18"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(MapKeys, F12MovesOnlyTheSelectedInnerContoursTheUserMayChange)
{
    frmKartierungLayer *w = openDrawing();
    ASSERT_NE(w, nullptr);
    // Outline 13 is mixed in on purpose: F12 has to pass over it and still move the two inner
    // contours.
    select(w, {object(11, 17, 5, 10), object(12, 18, 5, 13), object(13, 18, 1)});
    script({u("msgbox: OK")});
    key(w, 123);
    EXPECT_EQ(lastText(), u("Erst mit F11 die Hauptkontur wählen"));
    EXPECT_EQ(row(11), u("5;10;17"));
    // F11 on outline 10 of feature 17.
    w->edit.aktShape = object(10, 17, 1);
    // F11 remembers the id and the feature of the current geometry. F12 later writes the first to
    // ParentID and the second to ShapeBezID of the contours it moves.
    key(w, 122);
    EXPECT_EQ(w->edit.clipShapeID, 10);
    EXPECT_EQ(w->edit.clipBezID, 17);
    EXPECT_EQ(Navigation::statusText(2),
              u("ID der Kontur in den Zwischenspeicher kopiert. ID: 10"));
    key(w, 123);
    EXPECT_EQ(row(11), u("5;10;17"));
    // Contour 12 goes from "5;13;18" to "5;10;17". Contour 11 already had these values, so this
    // row is the one that proves the move.
    EXPECT_EQ(row(12), u("5;10;17"));
    EXPECT_EQ(row(13), u("1;0;18"));
    EXPECT_EQ(Navigation::statusText(2), u("ParentID zugewiesen. Neue ParentID: 10"));
    EXPECT_TRUE(w->SSLShapes.isEmpty());
    // Refused contours stay where they are.
    execRaw(u("UPDATE tbShapes SET ParentID = 13, ShapeBezID = 18 WHERE ShapeID = 12"));
    // The row was set back by hand beforehand; had it stayed under outline 10, a refused move and
    // a performed one would look the same.
    rights(1, {0});
    select(w, {object(12, 18, 5, 13)});
    key(w, 123);
    EXPECT_EQ(row(12), u("5;13;18"));
    EXPECT_EQ(Navigation::statusText(2),
              u("Keine ParentID zugewiesen – 1 ohne Berechtigung übersprungen"));
    // Without a selection the current geometry must be an inner contour.
    allRights();
    w->clearSelection();
    // The id from F11 is still 10, so the message that follows is due to geometry 13 being an
    // outline, not to a missing target.
    w->edit.aktShape = object(13, 18, 1);
    script({u("msgbox: OK")});
    key(w, 123);
    EXPECT_EQ(lastText(),
              u("Keine übergeordnete Geometrie gewählt oder keine Binnenkontur gewählt"));
    w->edit.aktShape = object(12, 18, 5, 13);
    key(w, 123);
    EXPECT_EQ(row(12), u("5;10;17"));
    // Moving the current geometry reports with its own text, beginning in lower case, which tells
    // this path from the one for a selection.
    EXPECT_EQ(Navigation::statusText(2), u("neue ParentID zugewiesen. Neue ParentID: 10"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(MapKeys, DeleteRemovesTheSelectionAfterTheQuestionWhereTheUserMay)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    select(w, {object(11, 17, 5, 10), object(12, 18, 5, 13)});
    // The viewing mode deletes nothing and asks nothing.
    key(w, 46);
    EXPECT_EQ(rowsOf(11), 4);
    w->mapMode = 2;
    script({u("msgbox: Nein")});
    key(w, 46);
    EXPECT_EQ(lastText(), u("Möchten Sie die ausgewählten Geometrien wirklich löschen?"));
    EXPECT_EQ(rowsOf(11), 4);
    // A user without the feature right keeps the rows.
    rights(1, {0});
    script({u("msgbox: Ja")});
    key(w, 46);
    // The question was answered with Ja, so it is the missing right that keeps the rows; the panel
    // counts both geometries as skipped.
    EXPECT_EQ(rowsOf(11), 4);
    EXPECT_EQ(rowsOf(12), 4);
    EXPECT_EQ(Navigation::statusText(2),
              u("Keine Geometrie gelöscht – 2 ohne Berechtigung übersprungen"));
    allRights();
    // Selecting again makes this step independent of what the refused attempt left selected.
    select(w, {object(11, 17, 5, 10), object(12, 18, 5, 13)});
    script({u("msgbox: Ja")});
    key(w, 46);
    EXPECT_EQ(rowsOf(11), 0);
    EXPECT_EQ(rowsOf(12), 0);
    // Deleting inner contour 11 must not take its parent outline with it.
    EXPECT_EQ(rowsOf(10), 4);
    EXPECT_EQ(Navigation::statusText(2), u("Selektierte Geometrien gelöscht"));
    EXPECT_TRUE(w->SSLShapes.isEmpty());
    // The current geometry alone, asked for by its own question.
    w->edit.aktShape = object(13, 18, 1);
    execRaw(u("UPDATE tbShapes SET ParentID = 0 WHERE ShapeID = 13"));
    // The selection is empty after the previous deletion, so Delete turns to the current geometry
    // and reports with a different text.
    script({u("msgbox: Ja")});
    key(w, 46);
    EXPECT_EQ(rowsOf(13), 0);
    EXPECT_EQ(Navigation::statusText(2), u("Gewählte Geometrie gelöscht"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(MapKeys, HeldSpacePansUntilItsRealReleaseAndEscKeepsTheDrawing)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // Goes through Qt's event delivery instead of key(), because the auto-repeat flag exists on
    // the QKeyEvent and not in the handler's two numbers.
    auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(w->PictureSrc, &e);
    };
    send(QEvent::KeyPress, false);
    EXPECT_TRUE(w->edit.panMode);
    // A held key can arrive as pairs of release and press marked as auto-repeat. Taking such a
    // release for the real one would end the panning while the key is still down.
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    EXPECT_TRUE(w->edit.panMode);
    send(QEvent::KeyRelease, false);
    EXPECT_FALSE(w->edit.panMode);

    w->editShapeID = 12;
    w->edit.clipShapeID = 10;
    key(w, 27);
    // Esc forgets the outline picked with F11, here 10, but the geometry being drawn stays 12.
    EXPECT_EQ(w->editShapeID, 12);
    EXPECT_EQ(w->edit.clipShapeID, 0);
    EXPECT_EQ(Navigation::statusText(2), u("ESCAPE"));
}

TEST_P(MapKeys, F8TogglesTheCurrentGeometryAndCtrlFAsksForAName)
{
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    auto drawn = object(10, 17, 1);
    w->mShapes = std::make_shared<clsShapes>();
    w->mShapes->Add(drawn);
    w->edit.aktShape = drawn;
    key(w, 119);
    EXPECT_EQ(w->SSLShapes, QList<qint32>{10});
    key(w, 119);
    EXPECT_TRUE(w->SSLShapes.isEmpty());
    script({u("input: <cancel>")});
    // 70 is the F key and shift value 2 stands for Ctrl. Cancelling is enough, as the dialog's
    // title already shows that the search was opened.
    key(w, 70, 2);
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Suche"));
    // F without Ctrl is no command.
    const int shown = dialogs().transcript().size();
    key(w, 70, 0);
    EXPECT_EQ(dialogs().transcript().size(), shown);
}

// GoogleTest applies the parameters of a suite to tests defined before and after its
// instantiation, so the test that follows runs as well.
SEDIMO_DB_BACKENDS(MapKeys);

TEST_P(MapKeys, SClosesAnOutlineOfThreeVerticesAndBackspaceReleaseTakesTheLastBack)
{
    frmKartierungLayer *w = openDrawing();
    ASSERT_NE(w, nullptr);
    auto vertices = [&](int id) {
        return value(QStringLiteral("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = %1")
                         .arg(id))
            .toInt();
    };
    w->editShapeID = 10;
    key(w, 83);
    // S appends a fourth vertex that repeats the first, (10,10). The count is asserted because the
    // comparison below needs vertex 4 to exist.
    ASSERT_EQ(vertices(10), 4);
    EXPECT_EQ(value(u("SELECT ShapeKoordX || ';' || ShapeKoordY FROM tbShapeKoordinaten WHERE "
                      "ShapeID = 10 AND ShapeKoordNumber = 4")),
              value(u("SELECT ShapeKoordX || ';' || ShapeKoordY FROM tbShapeKoordinaten WHERE "
                      "ShapeID = 10 AND ShapeKoordNumber = 1")));
    // Two vertices: nothing.
    execRaw(u("DELETE FROM tbShapeKoordinaten WHERE ShapeID = 13 AND ShapeKoordNumber = 3"));
    w->editShapeID = 13;
    key(w, 83);
    EXPECT_EQ(vertices(13), 2);
    // Backspace released while a feature outline is drawn.
    const int feature = w->cbObjektAuswahl->findData(5);
    // findData returns -1 for an unknown code, and setting that index would leave the combo
    // without a choice.
    ASSERT_GE(feature, 0);
    w->cbObjektAuswahl->setCurrentIndex(feature);
    w->editShapeID = 10;
    w->PictureSrc_KeyUp(8, 0);
    // The count falls from 4 to 3, so the release takes back the closing vertex that S had added.
    EXPECT_EQ(vertices(10), 3);
    // Without drawing Backspace's release changes nothing.
    w->editShapeID = 0;
    w->PictureSrc_KeyUp(8, 0);
    EXPECT_EQ(vertices(10), 3);
}
