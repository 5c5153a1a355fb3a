// A record window showing a row that the map or another command of the
// program stores: read again at once without edits, and with edits its save
// stores them over the newer row without losing the other writer's columns.
#include "MapEditingFixture.h"

#include "excavation/frmBfn.h"
#include "finds/frmFndGruppen.h"
#include "findspots/FindSpotsWindows.h"
#include "findspots/frmFndKoord.h"
#include "map/Module1_shapes.h"
#include "search/SearchReplaceEngine.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Lets one test body drive single-line and multi-line boxes alike, and holds the steps that the
// cases share for opening, clicking and closing.
class ShownRecordWrites : public MapEditing
{
protected:
    static void shiftClick(frmKartierungLayer *w, const QPoint &at)
    {
        QTest::mouseClick(w->PictureSrc, Qt::LeftButton, Qt::ShiftModifier, at);
    }
    // The find-spot window of the find-spot variant.
    QWidget *openFindSpot(qint32 id)
    {
        // openDocument is not told which record to show, so the current find spot has to be set
        // before the window opens.
        Navigation::setAktFndStID(id);
        return openDocument(8);
    }
    void TearDown() override
    {
        // The mode is global and would outlive the test. Resetting it here also covers a test that
        // a failed ASSERT has ended early.
        Module1::setIsFndStMode(false);
        MapEditing::TearDown();
    }
    // Closes a record window at the end of a case that showed no unexpected
    // dialog.
    void closeCase(QWidget *w)
    {
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        // Closes the widget around the record window, not the window itself. The flush lets the
        // pending events run before the next round opens another window; w must not be used after
        // this.
        w->parentWidget()->close();
        flush();
    }
    static QString boxText(QWidget *box)
    {
        // A box that is no QPlainTextEdit is taken for a QLineEdit without a check, so pass only
        // these two kinds and no null. The tests assert their findChild results for this reason.
        if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
            return memo->toPlainText();
        return static_cast<QLineEdit *>(box)->text();
    }
    // Replaces the whole text. For a QLineEdit, setText emits textChanged but not textEdited; the
    // tests assert the window's change flag afterwards to be sure that it counted as an edit.
    static void type(QWidget *box, const QString &text)
    {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
            memo->setPlainText(text);
        else
            static_cast<QLineEdit *>(box)->setText(text);
    }
};

enum class Writer { MapPoint, MapPointRemoved, SearchReplace };
// The position is the number in the trace: "state 1" is EditsInOtherField.
enum class State { NoEdits, EditsInOtherField, EditsInSameField };

// Three writers times three states make nine rounds. Each resets the rows, opens the window, types
// or not, lets the writer store its value, checks the row and the screen, saves, and checks the
// row and the screen again.
TEST_P(ShownRecordWrites, AFindGroupStoredElsewhereIsShownAndItsSaveKeepsBothWrites)
{
    // The box texts are compared with a decimal comma, as in 3512,125000. The default locale holds
    // for the whole process, so the test ends by setting it back to C.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The finds window lists groups by their full sort keys.
    execRaw(u("UPDATE tbFundGrp SET Sort2 = ' ', Sort3 = 0"));
    frmKartierungLayer *map = openMap();
    ASSERT_NE(map, nullptr);
    // The map point (3512.125, 5800.5) lies at pixel (20, 40).
    map->view.worldArray = {0.125, 0, 0, -0.125, 3509.625, 5805.5};
    // Goes with the 0.125 in worldArray: pixel (20, 40) gives 3509.625 + 20 * 0.125 = 3512.125 and
    // 5805.5 - 40 * 0.125 = 5800.5. Eighths are exact in binary, so the stored values can be
    // compared for equality.
    map->view.pixelSize = 0.125;
    struct Case
    {
        Writer writer;
        const char *name;
        const char *column;    // what the writer stores
        const char *box;       // the box that shows it
        QString written;       // the writer's value as the box shows it
        QVariant stored;       // and as the row holds it
        const char *otherBox;  // a box the writer leaves alone, and its column
        const char *otherColumn;
    };
    // The box names do not follow the columns: txtSonstiges shows FndMemo and txtBemerkung shows
    // FndSonstiges. Search and replace writes FndMemo, so its untouched box has to be
    // txtBemerkung, while the map cases can use txtSonstiges.
    const Case writers[] = {
        {Writer::MapPoint, "map point", "FndKoordRechts", "txtKoord(3)", u("3512,125000"), 3512.125,
         "txtSonstiges", "FndMemo"},
        {Writer::MapPointRemoved, "map point removed", "FndKoordRechts", "txtKoord(3)", u("0"), 0.0,
         "txtSonstiges", "FndMemo"},
        {Writer::SearchReplace, "search and replace", "FndMemo", "txtSonstiges", u("Scherbe neu"),
         u("Scherbe neu"), "txtBemerkung", "FndSonstiges"},
    };
    const State states[] = {State::NoEdits, State::EditsInOtherField, State::EditsInSameField};
    for (const Case &c : writers) {
        for (State state : states) {
            SCOPED_TRACE(std::string(c.name) + " / state " + std::to_string(int(state)));
            // The map point case leaves a shape for group 21 behind, which would otherwise still
            // be there in the next round.
            execRaw(u("DELETE FROM tbShapeKoordinaten"));
            execRaw(u("DELETE FROM tbShapes"));
            // Only the removal starts with a placed group: the row and shape 90 both stand at
            // (100, 200), and deleting the shape has to bring the columns back to 0. The others
            // start at 0, so 3512.125 can come only from the click.
            const bool placed = c.writer == Writer::MapPointRemoved;
            execRaw(u("UPDATE tbFundGrp SET FndKoordRechts = %1, FndKoordHoch = %2, FndMemo = "
                      "'Scherbe alt', FndSonstiges = 'Notiz' WHERE FndGrpID = 21")
                        .arg(placed ? 100 : 0)
                        .arg(placed ? 200 : 0));
            if (placed)
                addShape(90, 9, 21, {{100, 200}});

            // Closing the finds window went back to the last stored excavation.
            Navigation::setAktAsgID(3);
            auto *finds = new frmFndGruppen;
            showInArea(finds);
            // With false as the second argument, 21 is the FndGrpID of a group; the single-find
            // test passes true and a FndID.
            finds->GotoFund(21, false, false);
            ASSERT_EQ(ctl(finds, "txtFndNr")->text(), u("12"));
            QWidget *box = finds->findChild<QWidget *>(QLatin1String(c.box));
            QWidget *other = finds->findChild<QWidget *>(QLatin1String(c.otherBox));
            ASSERT_TRUE(box && other);
            if (state == State::EditsInOtherField)
                type(other, u("Randscherbe"));
            // 1000 is valid in either kind of box. In FndMemo it is stored as text, in
            // FndKoordRechts as 1000.0, which the easting box shows as 1000,000000 once the save
            // has filled it again from the row.
            if (state == State::EditsInSameField)
                type(box, u("1000"));
            // Loading alone must not count as an edit, or the first state would test the same path
            // as the other two.
            ASSERT_EQ(finds->contentChanged, state != State::NoEdits);

            // Remembers the place in the dialog log, so that kindsSince(from) reports just what
            // the writer and the save have opened.
            const int from = mark();
            switch (c.writer) {
            case Writer::MapPoint:
                // The order matters: first the object is chosen, then the button starts a new
                // shape for it, then the click gives the point.
                choose(map, 9, 3, 21);
                map->cmdShapeAnlegen->click();
                shiftClick(map, QPoint(20, 40));
                break;
            case Writer::MapPointRemoved: {
                qint32 bez = 0, fndSt = 0, kind = 0;
                ASSERT_EQ(Module1::deleteShape(90, true, false, bez, fndSt, kind, 0), 1);
                break;
            }
            case Writer::SearchReplace: {
                clsSearchTable hit;
                // A hit filled in by hand, as a search for "alt" would give it. TableName goes
                // without the tb of tbFundGrp, and itemText is the text the row holds now;
                // replacing "alt" by "neu" makes it "Scherbe neu".
                hit.fieldName = u("FndMemo");
                hit.itemID = 21;
                hit.itemName = u("12");
                hit.itemText = u("Scherbe alt");
                hit.TableName = u("FundGrp");
                hit.tbIDName = u("FndGrpID");
                ASSERT_EQ(SearchReplace::SearchReplaceEngine::writeHit(hit, u("alt"), u("neu"), false),
                          SearchReplace::HitWrite::Written);
                break;
            }
            }
            // Whatever the write has set off must have reached the window before its boxes are
            // read.
            flush();
            // Makes sure that the writer has stored its value. Without it, the checks after the
            // save could not tell a lost write from one that never happened.
            ASSERT_EQ(value(u("SELECT %1 FROM tbFundGrp WHERE FndGrpID = 21")
                                .arg(QLatin1String(c.column))),
                      c.stored);
            if (state == State::NoEdits) {
                // Shown at once; then a typed description is saved with it.
                EXPECT_EQ(boxText(box), c.written);
                // From here on this state has an edit as well, so the save has something to store
                // in all three.
                type(other, u("Randscherbe"));
            } else {
                // The edits stay on screen.
                EXPECT_EQ(boxText(state == State::EditsInSameField ? box : other),
                          state == State::EditsInSameField ? u("1000") : u("Randscherbe"));
            }
            ctl<QPushButton>(finds, "btnSpeichern")->click();
            flush();
            EXPECT_EQ(kindsSince(from), QStringList());
            // In the same field the typed value wins, because the save comes last. In the other
            // two states the writer's value has to survive, although the window was loaded before
            // it was written.
            const QVariant own = state == State::EditsInSameField
                                     ? (c.writer == Writer::SearchReplace ? QVariant(u("1000"))
                                                                          : QVariant(1000.0))
                                     : c.stored;
            EXPECT_EQ(value(u("SELECT %1 FROM tbFundGrp WHERE FndGrpID = 21")
                                .arg(QLatin1String(c.column))),
                      own);
            // In the remaining state the other box was never typed in, so there is no second value
            // to look for.
            if (state != State::EditsInSameField) {
                EXPECT_EQ(value(u("SELECT %1 FROM tbFundGrp WHERE FndGrpID = 21")
                                    .arg(QLatin1String(c.otherColumn)))
                              .toString(),
                          u("Randscherbe"));
            }
            // The map's northing stays whatever the window's easting was.
            if (c.writer != Writer::SearchReplace) {
                // Holds for a typed easting too: after the map point and 1000 in the box, the row
                // ends as (1000, 5800.5), half from the window and half from the map.
                EXPECT_EQ(value(u("SELECT FndKoordHoch FROM tbFundGrp WHERE FndGrpID = 21"))
                              .toDouble(),
                          c.writer == Writer::MapPoint ? 5800.5 : 0.0);
            }
            // After the save the window shows the record as stored.
            EXPECT_EQ(boxText(box), state == State::EditsInSameField
                                        ? (c.writer == Writer::SearchReplace ? u("1000")
                                                                             : u("1000,000000"))
                                        : c.written);
            EXPECT_FALSE(finds->contentChanged);
            closeCase(finds);
        }
    }
    QLocale::setDefault(QLocale::c());
}

// The map's point of a feature is a row of its details, that of a find spot
// a row of its coordinates: the record window lists it at once, or, while it
// holds typed edits, with the record as the save stored it.
TEST_P(ShownRecordWrites, AMapPointOfARecordsOwnRowsIsListedAtOnceOrAfterTheSaveOfTypedEdits)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Adds a list entry only where its AuswahlID is not there yet, so a schema that already has it
    // causes no duplicate. %1 occurs twice, and the first arg call fills both.
    for (const char *sql : {"INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                            "Sortierung) SELECT %1, '%2', 0, 1 WHERE NOT EXISTS (SELECT 1 FROM "
                            "tbAuswahl WHERE AuswahlID = %1)"}) {
        execRaw(u(sql).arg(961).arg(u("Koordinate")));
        execRaw(u(sql).arg(1069749512).arg(u("Mittelpunkt")));
    }
    FindSpots::registerWindows();
    // The find-spot variant, where the map offers find spots too.
    Module1::setIsFndStMode(true);
    frmKartierungLayer *map = openMap();
    ASSERT_NE(map, nullptr);
    // The same view as for the find group, so pixel (20, 40) is again (3512.125, 5800.5).
    map->view.worldArray = {0.125, 0, 0, -0.125, 3509.625, 5805.5};
    map->view.pixelSize = 0.125;
    struct Case
    {
        const char *name;
        qint32 kind, place, record;  // the map's object choice
        const char *list, *box;      // the window's list of rows and a typed box
        int xColumn;                 // the list's column of the easting
        const char *stored;          // the record's typed column, and its key
        const char *pointRows;       // the map point's row
    };
    // For the feature the record is BfnID 17 at place 3; for the find spot the place is itself the
    // object, FndStID 40, and the record stays 0. The lists differ in layout, hence the easting in
    // column 4 or 2.
    const Case cases[] = {
        {"feature window", 8, 3, 17, "LVBefAngabe", "txtBfnMemo", 4,
         "SELECT BfnMemo FROM tbBefund WHERE BfnID = 17",
         "SELECT COUNT(*) FROM tbBefAngabe WHERE BfnID = 17 AND XKoord = 3512.125"},
        {"find-spot window", 6, 40, 0, "LVFndStKoord", "txtBezeichnung", 2,
         "SELECT Beschreibung FROM tbFundstellen WHERE FndStID = 40",
         "SELECT COUNT(*) FROM tbFndStKoord WHERE FndStID = 40 AND FndStKoordX = 3512.125"},
    };
    for (const Case &c : cases) {
        for (const bool edits : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (edits ? ", typed edits" : ", no edits"));
            // Empties both tables of point rows as well, so that the list starts without the point
            // and the count after the click can be exactly 1.
            for (const char *sql : {"DELETE FROM tbShapeKoordinaten", "DELETE FROM tbShapes",
                                    "DELETE FROM tbBefAngabe", "DELETE FROM tbFndStKoord"})
                execRaw(u(sql));
            Navigation::setAktAsgID(3);
            QWidget *w = nullptr;
            if (c.kind == 8) {
                auto *f = new frmBfn;
                showInArea(f);
                f->GotoBefund(17);
                w = f;
            } else {
                w = openFindSpot(40);
            }
            ASSERT_NE(w, nullptr);
            // The windows are handled as QWidget, and contentChanged belongs to RecordForm. The
            // cast gives null for a window that is no RecordForm, which the ASSERT below catches.
            auto *form = dynamic_cast<RecordForm *>(w);
            auto *list = w->findChild<QTreeWidget *>(QLatin1String(c.list));
            auto *box = w->findChild<QWidget *>(QLatin1String(c.box));
            ASSERT_TRUE(form && list && box);
            // Reads the list anew on each call. Comparing only the start of the text leaves the
            // number of decimals open.
            auto listsPoint = [&] {
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->text(c.xColumn).startsWith(u("3512")))
                        return true;
                return false;
            };
            ASSERT_FALSE(listsPoint());
            if (edits)
                type(box, u("Grube mit Holzkohle"));
            const int from = mark();
            choose(map, c.kind, c.place, c.record);
            map->cmdShapeAnlegen->click();
            shiftClick(map, QPoint(20, 40));
            flush();
            ASSERT_EQ(count(u(c.pointRows)), 1);
            // With typed edits the list is not checked yet; what counts until the save is that the
            // typed text is still there.
            if (!edits) {
                EXPECT_TRUE(listsPoint());
                type(box, u("Grube mit Holzkohle"));
            } else {
                EXPECT_EQ(boxText(box), u("Grube mit Holzkohle"));
            }
            ctl<QPushButton>(w, "btnSpeichern")->click();
            flush();
            EXPECT_EQ(kindsSince(from), QStringList());
            EXPECT_EQ(value(u(c.stored)).toString(), u("Grube mit Holzkohle"));
            // Still exactly one: a save from a window that was loaded before the click must
            // neither delete the map's row nor store it a second time.
            EXPECT_EQ(count(u(c.pointRows)), 1);
            EXPECT_TRUE(listsPoint());
            EXPECT_FALSE(form->contentChanged);
            closeCase(w);
        }
    }
    QLocale::setDefault(QLocale::c());
}

// A single find whose point the map places (its coordinates and time stamp)
// or whose coordinates the coordinate dialog stores: the finds window lists
// them at once, or keeps typed edits and stores them over the newer row.
TEST_P(ShownRecordWrites, ASingleFindStoredElsewhereIsListedAndItsSaveKeepsBothWrites)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    execRaw(u("UPDATE tbFundGrp SET Sort2 = ' ', Sort3 = 0"));
    // A single find of material 100 as the finds window lists it.
    execRaw(u("UPDATE tbEFund SET Sort2 = ' ', Sort3 = 0, FndMaterial = 100, FndMenge = 2, "
              "FndBearbeiterin = 0, mGUID = 'e31' WHERE FndID = 31"));
    frmKartierungLayer *map = openMap();
    ASSERT_NE(map, nullptr);
    map->view.worldArray = {0.125, 0, 0, -0.125, 3509.625, 5805.5};
    map->view.pixelSize = 0.125;
    enum class SingleWriter { MapPoint, CoordinateDialog };
    for (const SingleWriter writer : {SingleWriter::MapPoint, SingleWriter::CoordinateDialog}) {
        for (const bool edits : {false, true}) {
            SCOPED_TRACE(std::string(writer == SingleWriter::MapPoint ? "map point"
                                                                      : "coordinate dialog") +
                         (edits ? ", typed edits" : ", no edits"));
            execRaw(u("DELETE FROM tbShapeKoordinaten"));
            execRaw(u("DELETE FROM tbShapes"));
            // Both writers aim at the same coordinates, so they are cleared in each round;
            // otherwise the second writer would find its result already stored.
            execRaw(u("UPDATE tbEFund SET FndKoordRechts = 0, FndKoordHoch = 0, FndMemo = NULL, "
                      "LastChange = NULL WHERE FndID = 31"));
            Navigation::setAktAsgID(3);
            auto *finds = new frmFndGruppen;
            showInArea(finds);
            finds->selectModeTab(u("Fundauswertung"));
            finds->GotoFund(31, true, false);
            ASSERT_EQ(ctl(finds, "txtFndEinzelNr")->text(), u("3"));
            auto *memo = ctl<QPlainTextEdit>(finds, "txtMemo");
            auto *list = ctl<QTreeWidget>(finds, "LVFundDetails");
            // Each detail is one line of label and value, compared as a whole except for blanks at
            // its ends. The comma in 3512,125 depends on the German locale set above.
            auto listsPoint = [&] {
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->text(0).trimmed() == u("GL Rechtswert: 3512,125"))
                        return true;
                return false;
            };
            ASSERT_FALSE(listsPoint());
            if (edits)
                memo->setPlainText(u("Randscherbe"));
            // A single find has a change flag of its own, apart from the contentChanged that the
            // group test reads.
            ASSERT_EQ(finds->eFundChanged, edits);

            const int from = mark();
            if (writer == SingleWriter::MapPoint) {
                // Kind 10 with a FndID selects a single find, where the group test uses kind 9
                // with a FndGrpID.
                choose(map, 10, 3, 31);
                map->cmdShapeAnlegen->click();
                shiftClick(map, QPoint(20, 40));
            } else {
                // Plays the user and has to be in place before showFndKoord opens the dialog. The
                // numbers are typed with a comma, as the locale reads them, and give the same
                // point as the click on the map.
                dialogs().setDialogHandler(u("frmFndKoord"), [](QDialog *d) {
                    d->findChild<QRadioButton *>(u("OptKoordSys(1)"))->setChecked(true);
                    d->findChild<QLineEdit *>(u("txtXKoordinate"))->setText(u("3512,125"));
                    d->findChild<QLineEdit *>(u("txtYKoordinate"))->setText(u("5800,5"));
                    d->findChild<QPushButton *>(u("btnAktualisieren"))->click();
                });
                EXPECT_TRUE(frmFndKoord::showFndKoord(31, 1, 1));
                // An empty handler takes the old one away, so that it cannot fill in a dialog of a
                // later round.
                dialogs().setDialogHandler(u("frmFndKoord"), {});
            }
            flush();
            ASSERT_EQ(count(u("SELECT COUNT(*) FROM tbEFund WHERE FndID = 31 AND FndKoordRechts "
                              "= 3512.125 AND FndKoordHoch = 5800.5")),
                      1);
            if (!edits) {
                EXPECT_TRUE(listsPoint());
                memo->setPlainText(u("Randscherbe"));
            } else {
                EXPECT_EQ(memo->toPlainText(), u("Randscherbe"));
            }
            ctl<QPushButton>(finds, "btnSpeichern")->click();
            flush();
            // The coordinate dialog itself, and no message or error.
            EXPECT_EQ(kindsSince(from), writer == SingleWriter::CoordinateDialog
                                            ? QStringList{u("dialog")}
                                            : QStringList());
            // One condition for all three columns: the coordinates of the other writer and the
            // typed memo have to stand together in the row.
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbEFund WHERE FndID = 31 AND FndKoordRechts "
                              "= 3512.125 AND FndKoordHoch = 5800.5 AND FndMemo = "
                              "'Randscherbe'")),
                      1);
            EXPECT_TRUE(listsPoint());
            EXPECT_FALSE(finds->eFundChanged);
            closeCase(finds);
        }
    }
    QLocale::setDefault(QLocale::c());
}

SEDIMO_DB_BACKENDS(ShownRecordWrites);

} // namespace
