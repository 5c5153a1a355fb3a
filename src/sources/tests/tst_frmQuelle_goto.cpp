// Go-to and the category filter of the source window, on both database
// kinds: the plain and the bound go-to list, typing into it, "gehe zu" and
// the filter's ticks and captions.
#include "tst_frmQuelle.h"

#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Fixture for the go-to tests. It stores four sources in excavation 40 whose sort values 1 to 4
// give the order the list must show. Two carry category 601, one 602 and one none, so a filter on
// either category has something to keep and something to drop. The helpers read the go-to list,
// set the filter's ticks and make the right press that opens the filter.
class SourceGoto : public SourceWindowTest
{
protected:
    void SetUp() override
    {
        SourceWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function, so it has to be
        // asked for here before records are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        source(501, "Foto 1", 40, 1, 601);
        source(502, "Plan Nord", 40, 2, 602);
        source(503, "Foto 2", 40, 3, 601);
        // Category 0 means no main entry: "Skizze" shows up while no filter is set and drops out
        // once one category is ticked.
        source(504, "Skizze", 40, 4, 0);
    }
    QComboBox *combo(frmQuelle *w) { return ctl<QComboBox>(w, "CBQuGeheZu"); }
    QStringList entries(frmQuelle *w)
    {
        QStringList texts;
        for (int i = 0; i < combo(w)->count(); ++i)
            texts << combo(w)->itemText(i);
        return texts;
    }
    // Sets the state of every row, so ids left out are unticked and an empty list clears the
    // filter. The category id is text in column 1 and is trimmed before it becomes a number.
    void tick(frmQuelle *w, const QList<qint32> &ids)
    {
        auto *list = ctl<ListView>(w, "LVKatFilter");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            item->setCheckState(0, ids.contains(item->text(1).trimmed().toInt()) ? Qt::Checked
                                                                                   : Qt::Unchecked);
        }
    }
    void rightPress(QWidget *button)
    {
        QTest::mousePress(button, Qt::RightButton);
        QTest::mouseRelease(button, Qt::RightButton);
    }
};

TEST_P(SourceGoto, GoToListHoldsTheScopeInListOrder)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(entries(w), (QStringList{u("Foto 1"), u("Plan Nord"), u("Foto 2"), u("Skizze")}));
    // Four sources are far below the limit for the bound list, so the plain combo box must be in
    // use and the other hidden.
    EXPECT_FALSE(w->usesDataCombo());
    // isVisibleTo asks about the control relative to the window, so the answer does not depend on
    // the window itself being on screen.
    EXPECT_TRUE(combo(w)->isVisibleTo(w));
    EXPECT_FALSE(ctl<DataCombo>(w, "DCQuelleNr")->isVisibleTo(w));
}

TEST_P(SourceGoto, PrefixGoesToTheFirstMatchAndEnterDoesNotMove)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    QComboBox *cb = combo(w);
    cb->setFocus();
    // The window opens with a text in the box; emptying it makes the typed letters a prefix of
    // their own.
    cb->setEditText(QString());
    QTest::keyClicks(cb, u("fo"));
    // A key that would match no entry is refused.
    QTest::keyClick(cb, Qt::Key_X);
    EXPECT_EQ(cb->currentText(), u("Foto 1"));
    QTest::keyClick(cb, Qt::Key_Return);
    EXPECT_EQ(shownId(w), 501);
    // Set directly and in lower case: the lookup has to find "Foto 2" regardless of case and
    // without the completion that typing gives.
    cb->setEditText(u("foto 2"));
    click(w, "btnGehZu");
    EXPECT_EQ(shownId(w), 503);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtEingabeName")->text(), u("Foto 2"));
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 4    Aktueller Datensatz Nr: 3"));
    cb->setEditText(u("Zeichnung"));
    // The answer is queued before the click because the message box opens during it. The mark
    // taken next limits textsSince to this one box.
    script({u("msgbox: OK")});
    const int m = mark();
    click(w, "btnGehZu");
    EXPECT_EQ(textsSince(m), QStringList{u("Leider nichts gefunden!")});
    EXPECT_EQ(shownId(w), 503);
}

// The button reads "gehe zu" at first, "OK" while the filter is open and "gehe Zu" after it
// closes. The comparisons are case-sensitive, so the capital Z counts.
TEST_P(SourceGoto, CategoryFilterNarrowsTheListWithItsThreeCaptions)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    auto *btn = ctl<QPushButton>(w, "btnGehZu");
    auto *list = ctl<ListView>(w, "LVKatFilter");
    EXPECT_EQ(btn->text(), u("gehe zu"));
    EXPECT_FALSE(list->isVisibleTo(w));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Checked);
    struct Case
    {
        const char *what;
        QList<qint32> ticked;
        QStringList listed;
    };
    // The ids are read from the filter itself, so the "all" case holds whatever main entries the
    // database has.
    QList<qint32> all;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        all << list->topLevelItem(i)->text(1).trimmed().toInt();
    const Case cases[] = {
        {"two", {601, 602}, {u("Foto 1"), u("Plan Nord"), u("Foto 2")}},
        {"one", {602}, {u("Plan Nord")}},
        {"none", {}, {u("Foto 1"), u("Plan Nord"), u("Foto 2"), u("Skizze")}},
        // Every main entry ticked still leaves out a source without one.
        {"all", all, {u("Foto 1"), u("Plan Nord"), u("Foto 2")}},
    };
    // The rounds share one window, so each starts from the ticks of the one before; tick()
    // overwrites them completely.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        rightPress(btn);
        EXPECT_TRUE(list->isVisibleTo(w));
        EXPECT_EQ(btn->text(), u("OK"));
        tick(w, c.ticked);
        // The ordinary click applies the ticks and closes the list, where the right press opened
        // it.
        btn->click();
        EXPECT_FALSE(list->isVisibleTo(w));
        EXPECT_EQ(btn->text(), u("gehe Zu"));
        EXPECT_EQ(entries(w), c.listed);
    }
    // One condition per id, joined by OR. No ids give an empty condition, which matches the "none"
    // case listing all four sources.
    EXPECT_EQ(frmQuelle::katFilterOf({12, 15}), u("QuellenKatID = 12 OR QuellenKatID = 15"));
    EXPECT_EQ(frmQuelle::katFilterOf({}), QString());
}

// An emptied name is a change that cannot be saved. Answering "Ja" leads to a second message, and
// the go-to is dropped, so 501 stays. Answering "Nein" lets checkChanged() return true, and the
// way is free.
TEST_P(SourceGoto, AnEditThatCannotBeStoredKeepsTheWindowOnItsSource)
{
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    ctl<QLineEdit>(w, "txtEingabeName")->setText(QString());
    combo(w)->setEditText(u("Skizze"));
    script({u("msgbox: Ja"), u("msgbox: OK")});
    click(w, "btnGehZu");
    EXPECT_EQ(shownId(w), 501);
    script({u("msgbox: Nein")});
    EXPECT_TRUE(w->checkChanged());
}

TEST_P(SourceGoto, MoreThan32767SourcesUseTheBoundList)
{
    struct Case
    {
        int sources;
        bool bound;
    };
    // The two counts sit on either side of the switch: 32767 is the last for the plain list, 32768
    // the first for the bound one.
    for (const Case &c : {Case{32767, false}, Case{32768, true}}) {
        SCOPED_TRACE(c.sources);
        execRaw(u("DELETE FROM tbQuelle"));
        // The recursive query counts i from 1 to the wanted number, so one statement creates them
        // all: id 1000 + i, name "Q" plus i, sort value i.
        execRaw(u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  "INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, AsgNr, Sort1, Sort2, "
                  "Sort3, mGUID) SELECT 1000 + i, 'Q' || i, 601, 40, i, ' ', 0, 'g' || i FROM n")
                    .arg(c.sources));
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->usesDataCombo(), c.bound);
        auto *dc = ctl<DataCombo>(w, "DCQuelleNr");
        EXPECT_EQ(dc->isVisibleTo(w), c.bound);
        EXPECT_EQ(combo(w)->isVisibleTo(w), !c.bound);
        if (!c.bound) {
            EXPECT_EQ(combo(w)->count(), c.sources);
            continue;
        }
        EXPECT_EQ(dc->count(), c.sources);
        // Q32768 is the last row made, so its id is 1000 + 32768 = 33768.
        dc->pickText(u("Q32768"));
        click(w, "btnGehZu");
        EXPECT_EQ(shownId(w), 1000 + 32768);
        // Delete empties the choice; "gehe zu" then finds nothing.
        dc->setFocus();
        QTest::keyClick(dc, Qt::Key_Delete);
        script({u("msgbox: OK")});
        const int m = mark();
        click(w, "btnGehZu");
        EXPECT_EQ(textsSince(m), QStringList{u("Leider nichts gefunden!")});
        EXPECT_EQ(dc->text(), QString());
        EXPECT_EQ(shownId(w), 1000 + 32768);
    }
}

// Supplies the database kinds as parameters; TEST_P bodies run only for a suite that is
// instantiated.
SEDIMO_DB_BACKENDS(SourceGoto);

} // namespace
