/*
 * Tests the group editor and the group display dialog on a database with seven shapes, once for
 * each backend. The dialogs work on a FakeMap, which holds the filter switch, the display list and
 * the selection in plain fields. A test creates groups with member, lines up the answers to the
 * coming message, error and colour dialogs with script, and only then triggers the action that
 * asks for them. It then compares the stored rows, the widgets and the redraw count. Colours are
 * stored with red in the lowest byte, so #ff0000 is 255.
 */
#include "map/MapGroupView.h"
#include "map/frmTagFilter.h"
#include "map/frmTags.h"

#include "core/ErrPtnr.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

QString s8(const char *s)
{
    return QString::fromUtf8(s);
}

// The map as the dialogs see it, counting its redraws.
class FakeMap : public MapGroupView
{
public:
    bool CheckShowMe() const override { return showFilter; }
    void setCheckShowMe(bool on) override { showFilter = on; }
    QString txtTags() const override { return tags; }
    void setTxtTags(const QString &t) override { tags = t; }
    QList<qint32> SSLShapes() const override { return selection; }
    void ReloadDrawing() override { ++redraws; }

    bool showFilter = false;
    QString tags;
    QList<qint32> selection;
    int redraws = 0;
};

// Shapes 1 (with the inner contour 2), 3, 4, 5, 6 and 7.
class GroupDialogTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        // Shape 2 is the only row with a ParentID, which lets the tests see whether an inner
        // contour follows its outer shape 1.
        execRaw(s8("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                  "ShapeColor, ParentID) VALUES (1, 3, 40, 1, 5, 0, 0), (2, 3, 40, 5, 5, 0, 1), "
                  "(3, 3, 41, 1, 5, 0, 0), (4, 3, 42, 1, 5, 0, 0), (5, 3, 43, 1, 5, 0, 0), "
                  "(6, 3, 44, 1, 5, 0, 0), (7, 3, 45, 1, 5, 0, 0)"));
    }

    // Puts one shape into a group. A group exists only as its rows in tbShapeTags, and each row
    // carries its own colours and show flag, so two members of one group can differ.
    void member(int shapeID, const QString &tag, int fore = 10, int back = 20, int showMe = 1)
    {
        conn().execute(s8("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, ShowMe) "
                      "VALUES (?, ?, ?, ?, ?)"),
                    {shapeID, tag, fore, back, showMe});
    }

    qint64 number(const QString &sql, const QVariantList &binds = {})
    {
        Recordset rs = conn().query(sql, binds);
        // A query without rows gives -99, so a missing row is not taken for a stored 0.
        return rs.isEOF() ? -99 : rs.field(0).toLongLong();
    }
    qint64 drawMe(int shapeID)
    {
        return number(s8("SELECT DrawMe FROM tbShapes WHERE ShapeID = ?"), {shapeID});
    }
    // The group's rows as "shape:fore/back/show", in shape order.
    QStringList rows(const QString &tag)
    {
        Recordset rs = conn().query(s8("SELECT ShapeID, ForeColor, BackColor, ShowMe FROM "
                                      "tbShapeTags WHERE Tag = ? ORDER BY ShapeID"),
                                    {tag});
        QStringList out;
        for (; !rs.isEOF(); rs.moveNext())
            out << s8("%1:%2/%3/%4")
                       .arg(rs.field(0).toLongLong())
                       .arg(rs.field(1).toLongLong())
                       .arg(rs.field(2).toLongLong())
                       .arg(rs.field(3).toLongLong());
        return out;
    }
    QStringList shapeGroups(int shapeID)
    {
        Recordset rs = conn().query(
            s8("SELECT Tag FROM tbShapeTags WHERE ShapeID = ? ORDER BY Tag"), {shapeID});
        QStringList out;
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }
    // Searches the transcript from its end and passes over entries of other kinds, such as colour
    // choices, so the result is the latest message box. It is empty when there was none.
    QString lastMessage()
    {
        for (int i = int(dialogs().transcript().size()) - 1; i >= 0; --i)
            if (dialogs().transcript()[i].value(s8("kind")).toString() == s8("msgbox"))
                return dialogs().transcript()[i].value(s8("text")).toString();
        return QString();
    }

    template <typename T> static T *child(QWidget *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        // A missing widget is recorded as a failure, but the null pointer is still returned to the
        // caller.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Reads the rows by their numbered object names and stops at the first number that is missing.
    // It relies on the widgets of removed rows no longer being children of the window, as they
    // would otherwise still be found.
    static QStringList names(QWidget *w)
    {
        QStringList out;
        for (int i = 0;; ++i) {
            auto *t = w->findChild<QLineEdit *>(s8("txtName(%1)").arg(i));
            if (!t)
                return out;
            out << t->text();
        }
    }
    // A row's change marker is visible as its enabled save button.
    static bool marked(QWidget *w, int i)
    {
        return child<QPushButton>(w, s8("cmdEdit(%1)").arg(i))->isEnabled();
    }
    static QStringList items(ListView *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
    // Selects exactly the items whose whole text is in the list and deselects the others.
    static void select(ListView *list, const QStringList &texts)
    {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (texts.contains(list->topLevelItem(i)->text(0)))
                list->topLevelItem(i)->setSelected(true);
    }

    FakeMap map;
};

// ---- the group editor ----

TEST_P(GroupDialogTest, WithoutGroupsTheEditorAnswersMinusOneAndTheMapSaysSo)
{
    frmTags editor(&map);
    EXPECT_EQ(editor.fillTags(), -1);
    // The answer has to be waiting before the call, because openFromMap shows its message while it
    // runs.
    script({s8("msgbox: OK")});
    frmTags::openFromMap(&map);
    EXPECT_EQ(lastMessage(), s8("Sie haben noch keine Gruppen angelegt"));
}

TEST_P(GroupDialogTest, TheFilterMatchesAnywhereAndOneWithoutMatchIsEmptied)
{
    member(1, s8("Gruben Phase 2"));
    member(3, s8("Fundkonzentration"));
    member(4, s8("O'Brien"));
    frmTags editor(&map);
    auto *filter = child<QLineEdit>(&editor, s8("txtFilter"));
    // The text matches in the middle of a name and without regard to case: "phase" finds "Gruben
    // Phase 2".
    filter->setText(s8("phase"));
    ASSERT_EQ(editor.fillTags(), 1);
    EXPECT_EQ(names(&editor), QStringList{s8("Gruben Phase 2")});
    // The apostrophe must reach the query as an ordinary character and not end a string in it.
    filter->setText(s8("'b"));
    editor.fillTags();
    EXPECT_EQ(names(&editor), QStringList{s8("O'Brien")});
    // No group contains this text, so fillTags empties the filter and lists all three groups.
    filter->setText(s8("Keine"));
    editor.fillTags();
    EXPECT_EQ(filter->text(), QString());
    EXPECT_EQ(names(&editor).size(), 3);
    // Filling the rows sets their texts and boxes from code, which must not count as a change by
    // the user.
    EXPECT_FALSE(marked(&editor, 0));
}

TEST_P(GroupDialogTest, AGroupWithTwoColourPairsIsListedTwiceAndMergedOnSave)
{
    // The editor lists one row for each colour pair, so this one group appears as 10/20 and as
    // 30/40.
    member(1, s8("Gruben"), 10, 20);
    member(3, s8("Gruben"), 30, 40);
    frmTags editor(&map);
    ASSERT_EQ(editor.fillTags(), 1);
    EXPECT_EQ(names(&editor), (QStringList{s8("Gruben"), s8("Gruben")}));
    child<QLineEdit>(&editor, s8("txtName(1)"))->setText(s8("Gruben neu"));
    script({s8("msgbox: Ja")});
    editor.cmdEdit_Click(1);
    // The save finds the group by its old name and so reaches both shapes. The saved row's colours
    // 30/40 replace 10/20 on shape 1, and with a single pair left the group is listed once.
    EXPECT_EQ(rows(s8("Gruben neu")), (QStringList{s8("1:30/40/1"), s8("3:30/40/1")}));
    EXPECT_EQ(names(&editor), QStringList{s8("Gruben neu")});
}

TEST_P(GroupDialogTest, ARenameRefusedByTheKeyShowsTheRefusalAndKeepsItsMarkerAndTheRows)
{
    // Shape 1 is in both groups, so renaming A to B would give it a second B row, which the key
    // forbids. Shape 3 could be renamed on its own; its unchanged A row at the end shows that the
    // statement was undone as a whole.
    member(1, s8("A"));
    member(1, s8("B"));
    member(3, s8("A"));
    frmTags editor(&map);
    ASSERT_EQ(editor.fillTags(), 1);
    child<QLineEdit>(&editor, s8("txtName(0)"))->setText(s8("B"));
    // The database's refusal in the error dialog; the user leaves it.
    const int before = mark();
    script({s8("msgbox: Ja"), s8("error: 2")});
    editor.cmdEdit_Click(0);
    EXPECT_EQ(kindsSince(before), (QStringList{s8("msgbox"), s8("error")}));
    // The report must carry the error number 3022 on either backend.
    EXPECT_TRUE(ErrPtnr::lastReport().label0.startsWith(s8("3022 ")))
        << ErrPtnr::lastReport().label0.toStdString();
    EXPECT_TRUE(marked(&editor, 0));
    EXPECT_EQ(child<QLineEdit>(&editor, s8("txtName(0)"))->text(), s8("B"));
    EXPECT_EQ(rows(s8("A")), (QStringList{s8("1:10/20/1"), s8("3:10/20/1")}));
    EXPECT_EQ(rows(s8("B")), QStringList{s8("1:10/20/1")});
}

// A shape the database refuses to change: the group's rename or removal that
// goes with it is not stored either.
TEST_P(GroupDialogTest, ARefusedShapeUpdateKeepsTheGroupAsItWasOnSaveAndDelete)
{
    member(1, s8("A"));
    // PostgreSQL needs a function for the trigger to call, while SQLite takes the body in the
    // trigger itself.
    if (isPostgres()) {
        execRaw(s8("CREATE OR REPLACE FUNCTION refuse_shape() RETURNS trigger AS $$ BEGIN "
                   "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        execRaw(s8("CREATE TRIGGER refused_shape BEFORE UPDATE ON tbShapes FOR EACH ROW "
                   "EXECUTE FUNCTION refuse_shape()"));
    } else {
        // An SQLite trigger that is not temporary belongs to the same attached database as its
        // table, hence the schema in front of its name.
        execRaw(s8("CREATE TRIGGER %1.refused_shape BEFORE UPDATE ON tbShapes BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END")
                    .arg(sqliteSchemaOf(s8("tbShapes"))));
    }
    frmTags editor(&map);
    ASSERT_EQ(editor.fillTags(), 1);
    child<QLineEdit>(&editor, s8("txtName(0)"))->setText(s8("B"));
    // The refusal is reported; the user leaves the statement.
    script({s8("msgbox: Ja"), s8("error: 2")});
    // Saving changes tbShapeTags and tbShapes. The trigger lets the first through and refuses the
    // second, so finding A and no B afterwards proves that the two changes stand or fall together.
    editor.cmdEdit_Click(0);
    EXPECT_TRUE(marked(&editor, 0));
    EXPECT_EQ(rows(s8("A")), QStringList{s8("1:10/20/1")});
    EXPECT_TRUE(rows(s8("B")).isEmpty());
    // The delete asks again and meets the same trigger, so it needs its own pair of answers.
    script({s8("msgbox: Ja"), s8("error: 2")});
    editor.cmdDelete_Click(0);
    EXPECT_EQ(rows(s8("A")), QStringList{s8("1:10/20/1")});
}

TEST_P(GroupDialogTest, DeletingAfterAnUnsavedRenameDeletesTheListedGroupAndShowsItsShapes)
{
    // Read as a LIKE pattern, Fund_1 would also match FundX1, so a delete by pattern would remove
    // both groups.
    member(1, s8("Fund_1"), 10, 20, 0);
    member(3, s8("FundX1"), 10, 20, 0);
    // Shapes 1 and 3 and the inner contour 2 start hidden, in line with the show flag 0 of their
    // groups.
    execRaw(s8("UPDATE tbShapes SET DrawMe = 0 WHERE ShapeID IN (1, 2, 3)"));
    frmTags editor(&map);
    ASSERT_EQ(editor.fillTags(), 1);
    ASSERT_EQ(names(&editor), (QStringList{s8("Fund_1"), s8("FundX1")}));
    // No stored group is called "Anders". The delete has to go by the name the row was listed
    // with, not by the text in the field.
    child<QLineEdit>(&editor, s8("txtName(0)"))->setText(s8("Anders"));
    script({s8("msgbox: Ja")});
    editor.cmdDelete_Click(0);
    EXPECT_TRUE(rows(s8("Fund_1")).isEmpty());
    EXPECT_EQ(rows(s8("FundX1")).size(), 1); // "_" is no wildcard
    // Shape 1 is no longer in a hidden group and is drawn again together with its inner contour 2.
    // Shape 3 stays hidden through FundX1.
    EXPECT_EQ(drawMe(1), 1);
    EXPECT_EQ(drawMe(2), 1);
    EXPECT_EQ(drawMe(3), 0);
    EXPECT_EQ(names(&editor), QStringList{s8("FundX1")});
}

TEST_P(GroupDialogTest, ClosingWithThreeChangedRowsSavesEachOnYesAndNothingOnNo)
{
    // The same three changes, a name, a show box and a colour, are made once for each answer.
    // Groups and redraw count are reset in each pass, since the database and the map outlive the
    // editor.
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        execRaw(s8("DELETE FROM tbShapeTags"));
        member(1, s8("A"));
        member(3, s8("B"));
        member(4, s8("C"));
        map.showFilter = true;
        map.redraws = 0;
        frmTags editor(&map);
        ASSERT_EQ(editor.fillTags(), 1);
        child<QLineEdit>(&editor, s8("txtName(0)"))->setText(s8("A2"));
        child<QCheckBox>(&editor, s8("CheckShowMe(1)"))->setChecked(false);
        script({s8("color: #0000ff")});
        editor.swatchClick(child<QFrame>(&editor, s8("FrameBackColor(2)")), 2);
        // One answer is lined up for three changed rows: the question is asked once for all of
        // them.
        script({yes ? s8("msgbox: Ja") : s8("msgbox: Nein")});
        child<QPushButton>(&editor, s8("cmdConfirm(0)"))->click();
        // The map is redrawn once, however many rows were saved, and also when the changes were
        // discarded.
        EXPECT_EQ(map.redraws, 1);
        if (yes) {
            EXPECT_EQ(rows(s8("A2")), QStringList{s8("1:10/20/1")});
            EXPECT_EQ(rows(s8("B")), QStringList{s8("3:10/20/0")});
            // The chosen #0000ff has its 255 in the highest of the three bytes: 255 * 65536 =
            // 16711680.
            EXPECT_EQ(rows(s8("C")), QStringList{s8("4:10/16711680/1")});
            // Saving the group as hidden also takes its shape out of the drawing.
            EXPECT_EQ(drawMe(3), 0);
        } else {
            EXPECT_EQ(rows(s8("A")), QStringList{s8("1:10/20/1")});
            EXPECT_EQ(rows(s8("B")), QStringList{s8("3:10/20/1")});
            EXPECT_EQ(rows(s8("C")), QStringList{s8("4:10/20/1")});
        }
    }
}

TEST_P(GroupDialogTest, ARefusedSaveOnClosingKeepsTheEditorOpen)
{
    member(1, s8("A"));
    member(1, s8("B"));
    frmTags editor(&map);
    ASSERT_EQ(editor.fillTags(), 1);
    // The window has to be shown first, or isVisible would be false whether or not the close was
    // refused.
    editor.show();
    // Shape 1 already has a B row, so this rename is refused by the key when closing tries to save
    // it.
    child<QLineEdit>(&editor, s8("txtName(0)"))->setText(s8("B"));
    script({s8("msgbox: Ja"), s8("error: 2")});
    child<QPushButton>(&editor, s8("cmdConfirm(0)"))->click();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(marked(&editor, 0));
    // The redraw belongs to a completed close, so a refused one leaves the count at 0.
    EXPECT_EQ(map.redraws, 0);
    // Answering no gives up the unsaved name, and the editor can close without another attempt to
    // save.
    script({s8("msgbox: Nein")});
    editor.close();
    EXPECT_FALSE(editor.isVisible());
}

TEST_P(GroupDialogTest, TheScrollBarShowsAtNineGroupsAndNotAtEight)
{
    for (int n : {8, 9}) {
        SCOPED_TRACE(n);
        execRaw(s8("DELETE FROM tbShapeTags"));
        // All groups are put on shape 1: the number of rows depends on the groups, not on the
        // shapes in them.
        for (int i = 0; i < n; ++i)
            member(1, s8("Gruppe %1").arg(i));
        frmTags editor(&map);
        ASSERT_EQ(editor.fillTags(), 1);
        editor.show();
        // The scroll bar's visibility is settled only after the pending show and layout events
        // have been handled.
        QApplication::processEvents();
        EXPECT_EQ(editor.rowCount(), n);
        auto *frame = child<QScrollArea>(&editor, s8("FrameOut"));
        EXPECT_EQ(frame->verticalScrollBar()->isVisible(), n == 9);
        if (n == 9) {
            expectCaptionsFit(&editor);
            // Scrolled to its end, the last row is in view.
            frame->verticalScrollBar()->setValue(frame->verticalScrollBar()->maximum());
            auto *last = child<QLineEdit>(&editor, s8("txtName(8)"));
            // Tests the lowest pixel row of the last name field, so a field cut off at the bottom
            // edge would fail.
            EXPECT_TRUE(frame->viewport()->rect().contains(
                last->mapTo(frame->viewport(), QPoint(0, last->height() - 1))));
        }
    }
}

TEST_P(GroupDialogTest, TheDisplayFilterEnablesTheShowBoxesAndRedrawsOnce)
{
    member(1, s8("A"));
    frmTags editor(&map);
    ASSERT_EQ(editor.fillTags(), 1);
    auto *show = child<QCheckBox>(&editor, s8("CheckShowMe(0)"));
    // The show boxes can be used only while the map's display filter is on, and FakeMap starts
    // with it off.
    EXPECT_FALSE(show->isEnabled());
    child<QCheckBox>(&editor, s8("chkShowFilter"))->click();
    EXPECT_TRUE(map.showFilter);
    EXPECT_TRUE(show->isEnabled());
    EXPECT_EQ(map.redraws, 1);
    // Enabling the boxes is not an edit, so the row must stay without a marker.
    EXPECT_FALSE(marked(&editor, 0));
}

TEST_P(GroupDialogTest, ACancelledColourChoiceKeepsTheSwatchAndMarksNothing)
{
    member(1, s8("A"), 10, 20);
    frmTags editor(&map);
    ASSERT_EQ(editor.fillTags(), 1);
    auto *fore = child<QFrame>(&editor, s8("FrameForeColor(0)"));
    // A colour answer without a value stands for a cancelled choice.
    script({s8("color:")});
    editor.swatchClick(fore, 0);
    EXPECT_FALSE(marked(&editor, 0));
    EXPECT_EQ(fore->property("swatchColor").toInt(), 10);
    script({s8("color: #0a0000")}); // the same colour again
    editor.swatchClick(fore, 0);
    EXPECT_FALSE(marked(&editor, 0));
    // A different colour marks the row; #ff0000 is stored as 255 below.
    script({s8("color: #ff0000")});
    editor.swatchClick(fore, 0);
    EXPECT_TRUE(marked(&editor, 0));
    // No message is scripted for this click: the second confirm button saves the changed row
    // without asking.
    child<QPushButton>(&editor, s8("cmdConfirm(1)"))->click();
    EXPECT_EQ(rows(s8("A")), QStringList{s8("1:255/20/1")});
    EXPECT_EQ(map.redraws, 1);
}

TEST_P(GroupDialogTest, TheEditorStaysOpenAndModalAroundAColourChoice)
{
    member(1, s8("A"), 10, 20);
    frmTags editor(&map);
    ASSERT_EQ(editor.fillTags(), 1);
    bool openAfter = false;
    // exec blocks until the editor closes, so the steps have to run from timers inside its event
    // loop.
    QTimer::singleShot(0, &editor, [&] {
        script({s8("color: #ff0000")});
        editor.swatchClick(child<QFrame>(&editor, s8("FrameForeColor(0)")), 0);
        // The check waits for another turn of the event loop, so an editor that the colour choice
        // had hidden or ended would show up here.
        QTimer::singleShot(0, &editor, [&] {
            openAfter = editor.isVisible() && editor.isModal();
            // The new colour is still unsaved, so rejecting asks about it. The answer no lets the
            // editor close and exec return.
            script({s8("msgbox: Nein")});
            editor.reject();
        });
    });
    // The modal run of the real program.
    editor.exec();
    EXPECT_TRUE(openAfter);
}

// ---- the group display dialog ----

TEST_P(GroupDialogTest, TheDisplayListIsBuiltFromTheRightListAndTheBackgroundBox)
{
    member(1, s8("A"));
    member(3, s8("B"));
    const struct
    {
        const char *before;
        const char *right;
        bool back;
        const char *after;
    } cases[] = {
        {"A,B,hintergrund", "A|B", true, "A,B,hintergrund"},
        {"A,B", "A|B", false, "A,B"},
        {"hintergrund", "", true, "hintergrund"},
        {"", "", false, ""},
    };
    // Each case opens the dialog on one display list and confirms it without a change, so the text
    // must come back as it was. The entry "hintergrund" is shown as the box and not as a list
    // item.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        map.tags = s8(c.before);
        map.redraws = 0;
        frmTagFilter dialog(1, {}, &map);
        auto *right = child<ListView>(&dialog, s8("LVTags(1)"));
        EXPECT_EQ(items(right).join(s8("|")), s8(c.right));
        EXPECT_EQ(child<QCheckBox>(&dialog, s8("chkBack"))->isChecked(), c.back);
        // Two groups exist, and the left list holds those that are not on the right: for "A,B"
        // none, for an empty list both.
        EXPECT_EQ(items(child<ListView>(&dialog, s8("LVTags(0)"))).size(),
                  2 - items(right).size());
        child<QPushButton>(&dialog, s8("cmdConfirm(0)"))->click();
        EXPECT_EQ(map.tags, s8(c.after));
        // Confirming redraws even when the list has not changed.
        EXPECT_EQ(map.redraws, 1);
    }
}

TEST_P(GroupDialogTest, APatternKeepsItsGroupsOutOfTheLeftListAndNamesWithApostrophesWork)
{
    for (const char *g : {"Befund 1", "bef 2", "Grube", "O'Brien", "O'Neill"})
        member(1, s8(g));
    // "Bef*" covers "Befund 1" and also "bef 2", since case is ignored, and O'Brien is named in
    // full. Only Grube and O'Neill remain for the left list.
    map.tags = s8("Bef*,O'Brien");
    frmTagFilter dialog(1, {}, &map);
    auto *left = child<ListView>(&dialog, s8("LVTags(0)"));
    EXPECT_EQ(items(left), (QStringList{s8("Grube"), s8("O'Neill")}));
    auto *filter = child<QLineEdit>(&dialog, s8("txtFilter"));
    filter->setText(s8("o'n"));
    // Setting the text from code sends no key event, so the handler is called directly.
    dialog.txtFilter_KeyUp();
    EXPECT_EQ(items(left), QStringList{s8("O'Neill")});
    // A statement broken by an apostrophe would bring up an error dialog that no script expects.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    expectCaptionsFit(&dialog);
}

TEST_P(GroupDialogTest, AFilterWithoutMatchEmptiesTheLeftListAndShorteningBringsItBack)
{
    member(1, s8("Grube"));
    member(3, s8("Graben"));
    frmTagFilter dialog(1, {}, &map);
    auto *left = child<ListView>(&dialog, s8("LVTags(0)"));
    auto *filter = child<QLineEdit>(&dialog, s8("txtFilter"));
    filter->setText(s8("grx"));
    dialog.txtFilter_KeyUp();
    // Here the filter keeps its text when nothing matches, unlike in the group editor, so the user
    // can shorten it.
    EXPECT_TRUE(items(left).isEmpty());
    filter->setText(s8("gr"));
    dialog.txtFilter_KeyUp();
    EXPECT_EQ(items(left), (QStringList{s8("Graben"), s8("Grube")}));
}

TEST_P(GroupDialogTest, InModeThreeAMoveTakesEveryShapeOfTheSelectionInAndOut)
{
    // Shape 7 is outside the selection. It makes the group exist and shows later that a removal
    // spares other members.
    member(7, s8("Gruben"));
    map.selection = {1, 3, 4, 5, 6};
    frmTagFilter dialog(3, map.selection, &map);
    EXPECT_EQ(dialog.windowTitle(), s8("Gruppenzuordnung Selektion"));
    auto *left = child<ListView>(&dialog, s8("LVTags(0)"));
    auto *right = child<ListView>(&dialog, s8("LVTags(1)"));
    EXPECT_TRUE(items(right).isEmpty());
    select(left, {s8("Gruben")});
    dialog.cmdMove_Click(0);
    // The five selected shapes join shape 7, which makes six rows.
    EXPECT_EQ(rows(s8("Gruben")).size(), 6);
    EXPECT_EQ(items(right), QStringList{s8("Gruben")});
    EXPECT_TRUE(items(left).isEmpty());
    select(right, {s8("Gruben")});
    // The argument gives the direction: 0 moves from left to right and stores the memberships, 1
    // moves back and deletes them.
    dialog.cmdMove_Click(1);
    EXPECT_EQ(rows(s8("Gruben")), QStringList{s8("7:10/20/1")});
    EXPECT_EQ(items(left), QStringList{s8("Gruben")});
}

TEST_P(GroupDialogTest, MovesInModeTwoStayAfterClosing)
{
    member(1, s8("A"));
    member(3, s8("B"), 5, 6);
    {
        // The inner block destroys the dialog before the database is read, so what is found there
        // was stored by then.
        frmTagFilter dialog(2, {1}, &map);
        auto *right = child<ListView>(&dialog, s8("LVTags(1)"));
        EXPECT_EQ(items(right), QStringList{s8("A")});
        // The dialog is never shown, so isVisible would be false for each of its buttons;
        // isVisibleTo tells whether this one would appear with it.
        EXPECT_FALSE(child<QPushButton>(&dialog, s8("cmdConfirm(0)"))->isVisibleTo(&dialog));
        select(child<ListView>(&dialog, s8("LVTags(0)")), {s8("B")});
        dialog.cmdMove_Click(0);
        // The move was stored when it was made, and leaving by the second button does not take it
        // back.
        child<QPushButton>(&dialog, s8("cmdConfirm(1)"))->click();
    }
    EXPECT_EQ(shapeGroups(1), (QStringList{s8("A"), s8("B")}));
    // Shape 1 takes the colours 5/6 that the group already has.
    EXPECT_EQ(rows(s8("B")), (QStringList{s8("1:5/6/1"), s8("3:5/6/1")}));
    EXPECT_EQ(drawMe(2), 1);
}

TEST_P(GroupDialogTest, ANewGroupAsksBothColoursOnlyWhenTheNameIsNew)
{
    member(3, s8("Gruben"), 5, 6);
    frmTagFilter dialog(2, {1}, &map);
    auto *filter = child<QLineEdit>(&dialog, s8("txtFilter"));
    auto *newTag = child<QPushButton>(&dialog, s8("cmdNewTag"));
    EXPECT_FALSE(newTag->isEnabled());
    filter->setText(s8("gruben")); // the existing group, letter case aside
    EXPECT_TRUE(newTag->isEnabled());
    // No answers are scripted: the group is known, so its colours 5/6 are taken over without a
    // question.
    dialog.cmdNewTag_Click();
    EXPECT_EQ(number(s8("SELECT COUNT(*) FROM tbShapeTags WHERE ShapeID = 1 AND ForeColor = 5 "
                       "AND BackColor = 6")),
              1);
    EXPECT_FALSE(newTag->isEnabled());

    filter->setText(s8("Funde"));
    // The first colour choice is cancelled, so neither the second question nor a new row may
    // follow.
    script({s8("msgbox: OK"), s8("color:")});
    dialog.cmdNewTag_Click();
    EXPECT_TRUE(rows(s8("Funde")).isEmpty());
    // A message announces each of the two colours. #000001 has its 1 in the blue byte and is
    // stored as 65536; #ffff00 gives 255 + 255 * 256 = 65535.
    script({s8("msgbox: OK"), s8("color: #000001"), s8("msgbox: OK"), s8("color: #ffff00")});
    dialog.cmdNewTag_Click();
    EXPECT_EQ(rows(s8("Funde")), QStringList{s8("1:65536/65535/1")});
    EXPECT_EQ(items(child<ListView>(&dialog, s8("LVTags(1)"))).size(), 2);
    // The last message asks for the fill colour, so the line colour was the one asked first.
    EXPECT_EQ(lastMessage(), s8("Bitte die Füllfarbe wählen"));
}

TEST_P(GroupDialogTest, DroppingReordersTheDisplayList)
{
    member(1, s8("A"));
    const struct
    {
        int from, onto;
        const char *after;
    } cases[] = {
        {0, 2, "B|C|A|D"}, // down: after the target
        {3, 1, "A|D|B|C"}, // up: before it
        {1, 3, "A|C|D|B"}, // onto the last: after it
        {2, 2, "A|B|C|D"}, // onto itself: unchanged
    };
    // In each case the dragged item ends at the index its target had: with A, B, C, D, moving A
    // onto C puts it at index 2.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after);
        // Only A exists as a group in the database, so the right list must take its names from the
        // map's text alone.
        map.tags = s8("A,B,C,D");
        frmTagFilter dialog(1, {}, &map);
        auto *right = child<ListView>(&dialog, s8("LVTags(1)"));
        right->clearSelection();
        // The dragged item is the current one, as it would be after pressing the mouse on it.
        right->setCurrentItem(right->topLevelItem(c.from));
        frmTagFilter::dropListItem(right, right->topLevelItem(c.onto));
        EXPECT_EQ(items(right).join(s8("|")), s8(c.after));
    }
}

// Creates the runs of the tests above, one for each database backend.
SEDIMO_DB_BACKENDS(GroupDialogTest);

} // namespace
