// The excavation chooser of the exports: the condition it hands back for
// the ticks, on both database kinds.
#include "search/frmGetAsg.h"

#include "core/Module1_cmdline.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QDialog>
#include <QHeaderView>
#include <QJsonObject>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <functional>

namespace {

// Drives the chooser through a dialog handler that ticks rows and presses buttons, then compares
// the SQL condition text it returns. choose() is the hub: it registers the handler under the
// dialog's name, calls getAsgString, which runs the handler on the open dialog, and takes the
// handler away again. The set-up leaves both tables empty, so each test inserts its own
// excavations before it calls choose(). Rows are ticked either by list position or by the id in
// the second column.
QString txt(const char *s)
{
    return QString::fromUtf8(s);
}

class ExcavationChooser : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base set-up only leaves that function, so it has to be
        // asked for here before a table is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTables({*Schema::table(txt("tbAusgrab")), *Schema::table(txt("tbUserRights"))});
        Navigation::setAktUserID(1);
    }
    // Excavations 1..n named "Grabung 0001" ...
    void excavations(int n)
    {
        QStringList rows;
        // Four digits with leading zeros make the order by name equal the order by number, so the
        // first 1000 rows of the list are the ids 1 to 1000.
        for (int i = 1; i <= n; ++i)
            rows << QStringLiteral("(%1, 'Grabung %2')").arg(i).arg(i, 4, 10, QLatin1Char('0'));
        // One statement carries all the rows, so 1200 excavations cost a single round trip.
        execRaw(txt("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES ") + rows.join(txt(", ")));
    }
    // Runs the chooser; the handler ticks and presses.
    QString choose(const std::function<void(frmGetAsg *)> &act)
    {
        // The lambda holds act by reference, which is why the handler must not outlive this call
        // and is replaced by an empty one below.
        dialogs().setDialogHandler(txt("frmGetAsg"), [&](QDialog *d) {
            act(static_cast<frmGetAsg *>(d));
        });
        const QString out = frmGetAsg::getAsgString();
        dialogs().setDialogHandler(txt("frmGetAsg"), {});
        return out;
    }
    // Counts in list order, not id order. The count must not exceed the rows, because topLevelItem
    // gives null past the end.
    static void tick(frmGetAsg *d, int count)
    {
        for (int i = 0; i < count; ++i)
            d->lvAsgList->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // Finds the row by the hidden id column, so it does not depend on the sorting. An id that is
    // not listed ticks nothing.
    static void tickId(frmGetAsg *d, const QString &id)
    {
        for (int i = 0; i < d->lvAsgList->topLevelItemCount(); ++i)
            if (d->lvAsgList->topLevelItem(i)->text(1) == id)
                d->lvAsgList->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
};

TEST_P(ExcavationChooser, ListsTheExcavationsUntickedUnderTheTermWithoutTheirIds)
{
    execRaw(txt("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (5, 'Domplatz'), (3, 'Abtei'), "
              "(7, 'Zeche')"));
    int rows = -1;
    QStringList names;
    choose([&](frmGetAsg *d) {
        EXPECT_EQ(d->windowTitle(), txt("Maßnahmen wählen"));
        rows = d->lvAsgList->topLevelItemCount();
        for (int i = 0; i < rows; ++i) {
            names << d->lvAsgList->topLevelItem(i)->text(0);
            EXPECT_EQ(d->lvAsgList->topLevelItem(i)->checkState(0), Qt::Unchecked);
        }
        EXPECT_EQ(d->lvAsgList->headerItem()->text(0), txt("Ausgrabung"));
        EXPECT_TRUE(d->lvAsgList->isColumnHidden(1));
        expectCaptionsFit(d);
        // Ticked only after the loop has seen the rows unticked, so the optional picture shows one
        // ticked row.
        d->lvAsgList->topLevelItem(1)->setCheckState(0, Qt::Checked);
        if (qEnvironmentVariableIsSet("SEDIMO_SHOT_DIR"))
            d->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + txt("/frmGetAsg.png"));
        d->btnSelect->click();
    });
    // The names stay empty if the handler never ran, so this also proves that the dialog was
    // opened.
    EXPECT_EQ(names, QStringList({txt("Abtei"), txt("Domplatz"), txt("Zeche")}));
}

TEST_P(ExcavationChooser, TheConditionFollowsTheTicks)
{
    execRaw(txt("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (5, 'Domplatz'), (3, 'Abtei'), "
              "(12, 'Zeche'), (7, 'Mühle')"));
    // Selecting without a tick and closing the dialog give the same empty text; a caller cannot
    // tell them apart.
    EXPECT_EQ(choose([](frmGetAsg *d) { d->btnSelect->click(); }), txt(""));
    EXPECT_EQ(choose([](frmGetAsg *d) { d->reject(); }), txt("")); // the close box
    EXPECT_EQ(choose([](frmGetAsg *d) {
                  tickId(d, txt("5"));
                  d->btnSelect->click();
              }),
              txt("AND TbAusgrab.AsgID IN ( 5)"));
    // In list order: Abtei 3, Domplatz 5, Mühle 7.
    EXPECT_EQ(choose([](frmGetAsg *d) {
                  tick(d, 3);
                  d->btnSelect->click();
              }),
              txt("AND TbAusgrab.AsgID IN ( 3, 5, 7)"));
    // With everything ticked the condition names no ids but takes all except 0, so its length does
    // not grow with the list.
    EXPECT_EQ(choose([](frmGetAsg *d) {
                  d->btnAuswahl[0]->click();
                  d->btnSelect->click();
              }),
              txt("AND tbAusgrab.AsgID <> 0 "));
    // Only the ticks at the moment of selecting count: the second button takes back what the first
    // one ticked.
    EXPECT_EQ(choose([](frmGetAsg *d) {
                  d->btnAuswahl[0]->click();
                  d->btnAuswahl[1]->click();
                  d->btnSelect->click();
              }),
              txt(""));
}

TEST_P(ExcavationChooser, CurrentTicksOnlyTheCurrentExcavation)
{
    execRaw(txt("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (5, 'Domplatz'), (3, 'Abtei')"));
    Navigation::setAktAsgID(5);
    EXPECT_EQ(choose([](frmGetAsg *d) {
                  // Both rows are ticked first, so the button has to untick Abtei (3) as well as
                  // leave Domplatz (5) ticked.
                  tick(d, 2);
                  d->btnAuswahl[2]->click();
                  d->btnSelect->click();
              }),
              txt("AND TbAusgrab.AsgID IN ( 5)"));
    // No row has the id 99: the button still removes the old tick, nothing is left and the
    // condition is empty.
    Navigation::setAktAsgID(99);
    EXPECT_EQ(choose([](frmGetAsg *d) {
                  tick(d, 1);
                  d->btnAuswahl[2]->click();
                  d->btnSelect->click();
              }),
              txt(""));
}

TEST_P(ExcavationChooser, AThousandSingleExcavationsAtMostUnlessAllAreTicked)
{
    excavations(1200);
    EXPECT_EQ(choose([](frmGetAsg *d) {
                  d->btnAuswahl[0]->click();
                  d->btnSelect->click();
              }),
              txt("AND tbAusgrab.AsgID <> 0 "));
    // Exactly 1000 ids are still listed one by one; 1001 in the next step is the first number
    // refused.
    const QString thousand = choose([](frmGetAsg *d) {
        tick(d, 1000);
        d->btnSelect->click();
    });
    EXPECT_TRUE(thousand.startsWith(txt("AND TbAusgrab.AsgID IN ( 1, 2, 3,")));
    EXPECT_TRUE(thousand.endsWith(txt(", 1000)")));
    script({txt("msgbox: OK")});
    EXPECT_EQ(choose([](frmGetAsg *d) {
                  tick(d, 1001);
                  d->btnSelect->click();
              }),
              txt(""));
    QJsonObject box;
    // Each message box overwrites the one before, so box ends up as the last one in the
    // transcript.
    for (const QJsonObject &e : dialogs().transcript())
        if (e.value(txt("kind")).toString() == txt("msgbox"))
            box = e;
    EXPECT_EQ(box.value(txt("title")).toString(), txt("Maximale Anzahl überschritten"));
    EXPECT_EQ(box.value(txt("text")).toString(),
              txt("Es können maximal 1000 einzelne Maßnahmen ausgewählt werden.\r\n"
                "Sie haben allerdings 1001 gewählt. \r\n"
                "Sie müssen 1 abwählen oder alle auswählen."));
    EXPECT_EQ(box.value(txt("icon")).toString(), txt("warning"));
}

TEST_P(ExcavationChooser, AUserSeesTheExcavationsReleasedToHim)
{
    execRaw(txt("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (5, 'Domplatz'), (3, 'Abtei'), "
              "(7, 'Zeche')"));
    // Excavation 3 must stay out for two reasons: user 2 has it with the value 1 instead of -10,
    // and the -10 row for it belongs to user 4.
    execRaw(txt("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (2, 5, -10), "
              "(2, 7, -10), (2, 3, 1), (4, 3, -10)"));
    Navigation::setAktUserID(2);
    Module1::setUseUserRights(true);
    QStringList names;
    // All offered rows are ticked, yet the ids are listed: the general condition would also let in
    // excavation 3, which this user does not see.
    EXPECT_EQ(choose([&](frmGetAsg *d) {
                  for (int i = 0; i < d->lvAsgList->topLevelItemCount(); ++i)
                      names << d->lvAsgList->topLevelItem(i)->text(0);
                  d->btnAuswahl[0]->click();
                  d->btnSelect->click();
              }),
              txt("AND TbAusgrab.AsgID IN ( 5, 7)"));
    EXPECT_EQ(names, QStringList({txt("Domplatz"), txt("Zeche")}));
    // Without per-user rights every excavation is offered.
    Module1::setUseUserRights(false);
    // The same user and the same presses now give the general condition, so only the switch makes
    // the difference.
    EXPECT_EQ(choose([](frmGetAsg *d) {
                  d->btnAuswahl[0]->click();
                  d->btnSelect->click();
              }),
              txt("AND tbAusgrab.AsgID <> 0 "));
}

SEDIMO_DB_BACKENDS(ExcavationChooser);

} // namespace
