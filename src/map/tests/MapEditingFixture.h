/*
 * Sets up a small excavation in the test database and gives the editing tests their tools for
 * working the map window. SetUp runs before each test and ends with the rights granted and
 * excavation 3 as the current one. A test then picks entries in the combo boxes with choose, adds
 * vertices to shapes, clicks on the drawing with release and reads the result back from tbShapes.
 * unitView fixes the relation of pixels to map units, so that the coordinates of a click can be
 * worked out by hand.
 */
#pragma once

// The map window over a small excavation, for the editing tests.
#include "tst_MapWindow.h"
#include <QComboBox>
#include <QPoint>
#include <QPointF>
#include <QStringList>

#include "core/DialogService.h"
#include "core/GermanFormat.h"
#include "core/Navigation_values.h"
#include "core/Module1_cmdline.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ScriptedDialogService.h"
#include "shapes/clsPolygon.h"
#include "shapes/clsSymb.h"
#include "testsupport/TestFixtures.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The map on a small excavation: Westhang (3, find spot 40) with trench 1,
// its area and profile, features 17 and 3, find groups 12 and 2 with a
// single find each; Osthang (4) without a find spot and with feature 9.
class MapEditing : public MapWindowTest
{
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Parents come before the rows that refer to them. Keys and sort values run against each
        // other: feature 17 has Sort1 17 and feature 18 has Sort1 3, so a list ordered by key
        // differs from one ordered by Sort1.
        for (const char *sql : {
                 "INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (40, 'FS 40')",
                 "INSERT INTO tbFundstellen (FndStID, FndStNr) VALUES (41, 'FS 41')",
                 "INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt, FndStID) VALUES (3, 'K3', "
                 "'Westhang', 40)",
                 "INSERT INTO tbAusgrab (AsgID, AsgKNr, AsgTxt) VALUES (4, 'K4', 'Osthang')",
                 "INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1) VALUES "
                 "(5, '1', 3, 1)",
                 "INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                 "VALUES (6, 'Pl 1', 1, 5)",
                 "INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                 "VALUES (7, 'Pr 1', 2, 5)",
                 "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (17, '17', 3, 17)",
                 "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (18, '3', 3, 3)",
                 "INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (19, '9', 4, 9)",
                 "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1) VALUES (21, '12', "
                 "3, 12)",
                 "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1) VALUES (22, '2', 3, "
                 "2)",
                 "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1) VALUES (31, '3', 21, 3)",
                 "INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1) VALUES (32, '1', 22, 1)",
             })
            execRaw(QString::fromUtf8(sql));
        allRights();
        Navigation::setAktAsgID(3);
    }
    void allRights() { rights(1, {0, 1, 2, 5, 6, 11, 21}); }

    // The user's choice of the entry with this item data.
    static void pick(QComboBox *combo, qint32 itemData)
    {
        const int i = combo->findData(itemData);
        // A failed assertion leaves only this function; the calling test goes on.
        ASSERT_GE(i, 0) << combo->objectName().toStdString() << " " << itemData;
        combo->setCurrentIndex(i);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so slots
        // connected to it would not run without this line.
        emit combo->activated(i);
    }
    static QStringList texts(const QComboBox *combo)
    {
        QStringList t;
        for (int i = 0; i < combo->count(); ++i)
            t << combo->itemText(i);
        return t;
    }
    static qint32 chosenData(const QComboBox *combo)
    {
        // Without a chosen item the data would convert to 0, which could be mistaken for an item
        // whose data is 0; -1 keeps the two apart.
        return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
    }
    void choose(frmKartierungLayer *w, qint32 kind, qint32 place, qint32 record)
    {
        // The kind is picked first, then the place, then the record. A place or record of 0 leaves
        // that box as it is.
        pick(w->cbObjektAuswahl, kind);
        if (place)
            pick(w->CBMassnahmeObj, place);
        if (record)
            pick(w->cbObjekte, record);
    }
    // One unit a pixel, north up, the map point (0, 0) at pixel (0, 100).
    static void unitView(frmKartierungLayer *w)
    {
        // Map x equals pixel x and map y is 100 minus pixel y, so pixel (30, 40) is the map point
        // (30, 60).
        w->view.worldArray = {1, 0, 0, -1, 0, 100};
        w->view.pixelSize = 1;
    }
    void addVertices(qint32 shapeID, int n)
    {
        // The corners of a square with side 10, moved by (100, 200) below: the first vertex is
        // (100, 200), the third (110, 210). The corners repeat after four, so a fifth vertex
        // closes the ring on the first. Vertex numbers start at 1.
        const QPointF corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        for (int i = 0; i < n; ++i)
            execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                   "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, "
                                   "%4, 2.5)")
                        .arg(shapeID)
                        .arg(i + 1)
                        .arg(corners[i % 4].x() + 100)
                        .arg(corners[i % 4].y() + 200));
    }
    int shapeRows() { return count(u("SELECT COUNT(*) FROM tbShapes")); }
    QVariant shapeValue(qint32 id, const char *column)
    {
        // The column name is put into the text of the statement, since a bind value cannot stand
        // for a column.
        return value(QStringLiteral("SELECT %1 FROM tbShapes WHERE ShapeID = %2")
                         .arg(QString::fromLatin1(column))
                         .arg(id));
    }
    static void release(frmKartierungLayer *w, const QPoint &at, Qt::MouseButton b = Qt::LeftButton)
    {
        // Sends a press and a release at the same pixel of the picture.
        QTest::mouseClick(w->PictureSrc, b, {}, at);
    }
};

