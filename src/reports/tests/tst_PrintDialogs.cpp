// The print dialog's answers and printer choice, and the category choice
// dialog of the object documentations.
#include "core/Navigation_context.h"
#include "core/TextLiterals.h"
#include "reports/BeschreibungLayout.h"
#include "reports/ObjDoc.h"
#include "reports/frmBeschreibung.h"
#include "core_ui/ListView.h"
#include "core/Navigation_values.h"
#include "core_ui/PrinterService.h"
#include "reports/PrintSurface.h"
#include "reports/frmChkRestKat.h"
#include "reports/frmPrint.h"
#include "PrintQString.h"
#include "reports/mPrint.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTextEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

// With SEDIMO_SHOT_DIR set, a window looked at is shown and saved there to
// be viewed: its own picture and, on a desktop, the whole screen.
void shot(QWidget *w, const QString &name)
{
    // An unset variable and an empty one both read as an empty string, so in either case nothing
    // is shown or saved.
    const QString dir = qEnvironmentVariable("SEDIMO_SHOT_DIR");
    if (dir.isEmpty())
        return;
    // Remembered so that only a window this helper showed itself is hidden again at the end; one
    // already open stays open for the caller's further checks.
    const bool wasVisible = w->isVisible();
    w->show();
    QElapsedTimer t;
    t.start();
    // Layout and painting happen in the event loop, so events are run for 400 ms before the
    // picture is taken.
    while (t.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    w->grab().save(dir + u("/") + name + u(".png"));
    // grab() draws the widget itself and needs no desktop. The whole-screen picture needs an X
    // server and the external import tool, hence the check for the xcb platform.
    if (QGuiApplication::platformName() == u("xcb"))
        QProcess::execute(u("import"), {u("-window"), u("root"), dir + u("/") + name + u("-screen.png")});
    if (!wasVisible)
        w->hide();
}

// Gives each test two printers, A and B, with A current. The printer list, the current name and
// the dialog handler outlive a single test, so TearDown resets all three.
class PrintDialog : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test works with a printer
        // that has no directory.
        ASSERT_TRUE(m_a.isValid() && m_b.isValid());
        PrinterService::setPrintersForTests({{u("A"), m_a.path()}, {u("B"), m_b.path()}});
        PrinterService::setCurrentPrinterName(u("A"));
    }
    void TearDown() override
    {
        // Handlers set by the tests may hold references to their local variables, which are gone
        // once the test body has ended.
        dialogs().setDialogHandler(u("frmPrint"), {});
        PrinterService::setPrintersForTests({});
        PrinterService::setCurrentPrinterName(QString());
        SedimoTest::TearDown();
    }
    // The directories are deleted with the fixture object, after TearDown has already taken the
    // printers that point to them out of the list.
    QTemporaryDir m_a, m_b;
};

} // namespace

// The comma is the decimal sign and the dot groups thousands. A tie goes to the even neighbour:
// 12,5 gives 12, but 13,5 gives 14, and 1.234,5 gives 1234. Results outside the 16-bit range are
// held at its ends, so 99999 becomes 32767. Empty or unreadable text gives 3, while a typed 0
// stays 0.
TEST(PrintDialogCount, IsAGermanNumberRoundedHalfToEvenOrThreeWhenNoNumber)
{
    const struct
    {
        const char *typed;
        int answer;
    } cases[] = {
        {"8", 8},       {"12", 12},     {"12,5", 12}, {"13,5", 14}, {"1.234,5", 1234},
        {"-2", -2},     {"", 3},        {"abc", 3},   {"99999", 32767},
        {"-99999", -32768},             {" 7 ", 7},   {"0", 0},
    };
    for (const auto &c : cases) {
        // Names the row in a failure message, since all rows share the same EXPECT line.
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(frmPrint::countAnswer(u(c.typed)), c.answer);
    }
}

// Printing answers the count and takes over the chosen printer; cancelling answers -1 and takes
// over nothing. With small set the count comes from txtSeite by the countAnswer rules, so 13,5
// answers 14 and abc answers 3. In the rows without small the answer is 8. The name Z is not in
// the list, so A stays current.
TEST_F(PrintDialog, ButtonsAnswerAndChoosePrinterByMode)
{
    const struct
    {
        const char *line;
        bool noButtons, small;
        int answer;
        // The service's current printer once the dialog has gone. Rows that pick B but expect A
        // show that the choice was not taken over.
        const char *printerAfter;
    } cases[] = {
        {"dialog: frmPrint cbPrinter=B; click btnPrint", false, false, 8, "B"},
        {"dialog: frmPrint cbPrinter=B; txtSeite=13,5; click btnPrint", false, true, 14, "B"},
        {"dialog: frmPrint txtSeite=abc; click btnPrint", false, true, 3, "A"},
        {"dialog: frmPrint txtSeite=-2; click btnPrint", false, true, -2, "A"},
        {"dialog: frmPrint cbPrinter=B; click btnCancel", false, true, -1, "A"},
        {"dialog: frmPrint cbPrinter=B; click btnPrint", true, false, 8, "B"},
        {"dialog: frmPrint cbPrinter=Z; click btnPrint", true, false, 8, "A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // A row before may have left B current, so every row starts from A again.
        PrinterService::setCurrentPrinterName(u("A"));
        // The answer has to be queued before GetPrinter, which returns only when the dialog has
        // been answered.
        script({u(c.line)});
        EXPECT_EQ(frmPrint::GetPrinter(c.noButtons, c.small), c.answer);
        EXPECT_EQ(PrinterService::currentPrinterName(), u(c.printerAfter));
    }
    // The close box answers -1 and keeps the printer.
    dialogs().setDialogHandler(u("frmPrint"), [](QDialog *d) {
        // B is picked before closing, so that a current printer of A afterwards shows the pick was
        // dropped. The last row of the table left A current.
        d->findChild<QComboBox *>(u("cbPrinter"))->setCurrentText(u("B"));
        d->close();
    });
    EXPECT_EQ(frmPrint::GetPrinter(false, true), -1);
    EXPECT_EQ(PrinterService::currentPrinterName(), u("A"));
}

TEST_F(PrintDialog, ModesSetCaptionAndVisibleControls)
{
    // What the handler notes while the dialog is open. options and fourth start with the opposite
    // of the expected values and title starts empty, so a dialog that never appears fails the
    // checks.
    struct Seen
    {
        QString title;
        bool preview = false, count = false, options = true, fourth = false;
        QString align;
    };
    const struct
    {
        bool noButtons, small;
        const char *title;
        bool preview, count;
    } cases[] = {
        {false, false, "Fundzettel drucken", true, false},
        {false, true, "Fundzettel drucken", true, true},
        {true, false, "Drucken", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        Seen seen;
        dialogs().setDialogHandler(u("frmPrint"), [&](QDialog *d) {
            seen.title = d->windowTitle();
            // isHidden() tells whether the control itself was hidden, whether or not its window is
            // on the screen at that moment.
            seen.preview = !d->findChild<QPushButton *>(u("btnPreview"))->isHidden();
            auto *txt = d->findChild<QLineEdit *>(u("txtSeite"));
            // The count counts as offered only when both the field and its label are there.
            seen.count = !txt->isHidden() && !d->findChild<QWidget *>(u("lblSeiten"))->isHidden();
            EXPECT_EQ(txt->text(), u("8"));
            EXPECT_TRUE(txt->alignment() & Qt::AlignRight);
            // Turns true as soon as one of the four option buttons is not hidden or begins above
            // the dialog's lower edge. The expected false therefore needs each button to be both
            // hidden and placed at or below that edge.
            seen.options = false;
            for (int i = 0; i < 4; ++i) {
                auto *o = d->findChild<QRadioButton *>(u("optPrint(%1)").arg(i));
                seen.options = seen.options || !o->isHidden() || o->y() < d->height();
            }
            seen.fourth = d->findChild<QRadioButton *>(u("optPrint(3)"))->isChecked();
            EXPECT_EQ(d->findChild<QLabel *>(u("Label1"))->text(), u("Drucker wählen"));
            expectCaptionsFit(d);
            shot(d, u("frmPrint-%1-%2").arg(c.noButtons).arg(c.small));
            // Ends the dialog so that GetPrinter returns. The answer is of no interest here, only
            // what was noted in seen.
            d->reject();
        });
        frmPrint::GetPrinter(c.noButtons, c.small);
        EXPECT_EQ(seen.title, u(c.title));
        EXPECT_EQ(seen.preview, c.preview);
        EXPECT_EQ(seen.count, c.count);
        EXPECT_FALSE(seen.options);
        EXPECT_TRUE(seen.fourth);
    }
}

// Two printers share the name B, so the list may not merge equal names, and the current name B
// selects the first of them, index 1. The comparison is case-sensitive: b matches nothing and
// leaves the index at -1.
TEST_F(PrintDialog, PrinterListInServiceOrderWithTheCurrentOneSelectedExactly)
{
    PrinterService::setPrintersForTests(
        {{u("A"), m_a.path()}, {u("B"), m_a.path()}, {u("B"), m_b.path()}});
    const struct
    {
        const char *current;
        int index;
    } cases[] = {{"A", 0}, {"B", 1}, {"b", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        PrinterService::setCurrentPrinterName(u(c.current));
        QComboBox list;
        // An entry from before the filling. It has to be gone afterwards, so the count is 3 and
        // not 4.
        list.addItem(u("alt"));
        mPrint::fillPrinterList(list);
        EXPECT_EQ(list.count(), 3);
        EXPECT_EQ(list.itemText(0), u("A"));
        EXPECT_EQ(list.itemText(2), u("B"));
        EXPECT_EQ(list.currentIndex(), c.index);
    }
}

TEST_F(PrintDialog, WithoutPrintersTheMessageComesOnLoadAndOnPrint)
{
    PrinterService::setPrintersForTests({});
    // An empty test list does not rule out printers of the machine itself. With one of those
    // present the message would not come, so the test is skipped.
    if (!PrinterService::printerNames().isEmpty())
        GTEST_SKIP() << "this machine has printers installed";
    // The order follows the run: the message on loading, then the dialog, then the message again
    // when btnPrint is clicked.
    script({u("msgbox: OK"), u("dialog: frmPrint click btnPrint"), u("msgbox: OK")});
    // Only texts recorded after this mark are counted, which keeps the expected number at exactly
    // two.
    const int m = mark();
    EXPECT_EQ(frmPrint::GetPrinter(true, false), 8);
    const QStringList texts = textsSince(m);
    EXPECT_EQ(texts.count(u("Sie haben keinen Drucker installiert.")), 2) << texts.join(u("|")).toStdString();
}

// The object list, its flag and the category text stay readable through static getters after the
// dialog has closed, even when it was cancelled. A later call without the object list resets the
// flag but leaves the old list, so keptObjects() belongs to the last call only while keptObjL() is
// true.
TEST_F(PrintDialog, KeepsTheObjectListUntilTheNextCall)
{
    script({u("dialog: frmPrint click btnCancel")});
    frmPrint::GetPrinter(false, false, true, {7, 3}, u("1;0;0"));
    EXPECT_TRUE(frmPrint::keptObjL());
    // The outer parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma inside the braces.
    EXPECT_EQ(frmPrint::keptObjects(), (QList<qint32>{7, 3}));
    EXPECT_EQ(frmPrint::keptRestKat(), u("1;0;0"));
    script({u("dialog: frmPrint click btnCancel")});
    frmPrint::GetPrinter(true, false);
    EXPECT_FALSE(frmPrint::keptObjL());
    // Only a call for the object documentation replaces the list.
    EXPECT_EQ(frmPrint::keptObjects(), (QList<qint32>{7, 3}));
}

// The object list flag decides first, whatever the mode. Next comes the mode Restaurierung, which
// ignores small, and only then does small choose between the two label runs. The mode is compared
// case-sensitively, so restaurierung falls through to FundZettel3.
TEST(PrintDialogPreview, RunChosenByObjectListModeAndLabelKind)
{
    using R = frmPrint::PreviewRun;
    const struct
    {
        bool objL;
        const char *modus;
        bool small;
        R run;
    } cases[] = {
        {true, "Restaurierung", true, R::ObjDoc},   {true, "Zettel", false, R::ObjDoc},
        {false, "Restaurierung", true, R::RestBericht},
        {false, "Restaurierung", false, R::RestBericht},
        {false, "Zettel", true, R::FundZettelKlein}, {false, "Zettel", false, R::FundZettel3},
        {false, "restaurierung", false, R::FundZettel3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.modus);
        EXPECT_EQ(frmPrint::previewRunFor(c.objL, u(c.modus), c.small), c.run);
    }
}

// The answer is the checked ids joined by a comma and a space, then the switches as 1 or 0, all
// separated by semicolons. The ids keep the order of the rows, so 15 before 12 stays that way.
// With nothing checked the first field is empty but its semicolon remains.
TEST(CategoryChoice, TextsFromTheRowsInListOrder)
{
    using Row = frmChkRestKat::Row;
    EXPECT_EQ(frmChkRestKat::getRestChoice({{u("12"), true}, {u("9"), false}, {u("15"), true}},
                                           true, false),
              u("12, 15;1;0"));
    EXPECT_EQ(frmChkRestKat::getRestChoice({{u("15"), true}, {u("12"), true}}, false, true),
              u("15, 12;0;1"));
    EXPECT_EQ(frmChkRestKat::getRestChoice({{u("12"), false}}, false, false), u(";0;0"));
    EXPECT_EQ(frmChkRestKat::getRestChoice({}, false, false), u(";0;0"));
    // Rows with the text 0 are no ids but section switches, each giving one field in row order.
    // Here 31 and 33 are checked and the four switches are on, on, off, on, which gives 31,
    // 33;1;1;0;1.
    const QList<Row> museum = {{u("31"), true}, {u("32"), false}, {u("33"), true},
                               {u("0"), true},  {u("0"), true},  {u("0"), false},
                               {u("0"), true}};
    EXPECT_EQ(frmChkRestKat::getMusObjChoice(museum), u("31, 33;1;1;0;1"));
    EXPECT_EQ(frmChkRestKat::getMusObjChoice({{u("31"), false}, {u("0"), false}, {u("0"), false},
                                              {u("0"), false}, {u("0"), true}}),
              u(";0;0;0;1"));
}

namespace {

// Runs the dialog against a database with two entries for the restoration list (type 700) and two
// for the museum list (type 800), once for each database backend.
class CategoryDialog : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // Sortierung runs against the ids for type 700: 705 comes before 701. An order by id would
        // therefore be noticed.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung) "
                  "VALUES (705, 'Reinigung', 700, 1), (701, 'Festigung', 700, 2), "
                  "(31, 'Leihvertrag', 800, 1), (33, 'Fotos', 800, 2)"));
        // The same user id as in the rights row that loansRight writes; the right would not apply
        // to another user.
        Navigation::setAktUserID(5);
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture object and must not outlive it.
        dialogs().setDialogHandler(u("frmChkRestKat"), {});
        SedimoTest::TearDown();
        FullSchemaDbTest::TearDown();
    }
    void loansRight(bool on)
    {
        // Clearing first lets a test switch the right back and forth. The right is taken away by
        // having no row at all, not by a row with the value 0.
        execRaw(u("DELETE FROM tbUserRights"));
        if (on)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (5, 24, 1)"));
    }
    struct Seen
    {
        QStringList entries;
        bool switchesShown = false, versW = false, eigentuemer = false;
    };
    // The next showing of the dialog is looked at (into seen) and then
    // answered by act.
    void look(std::function<void(QDialog *)> act)
    {
        // act is copied into the handler, because the handler runs only later, when getList or
        // getMusObjList opens the dialog, and by then the caller's temporary is gone.
        dialogs().setDialogHandler(u("frmChkRestKat"), [this, act](QDialog *d) {
            Seen &s = seen;
            // One test can look at several showings; without the reset the entries of the earlier
            // ones would pile up in the list.
            s = Seen();
            const auto *list = d->findChild<ListView *>(u("lvRestList"));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *it = list->topLevelItem(i);
                // Each row becomes name, id and check mark in one string, such as Reinigung=705+
                // for a checked row. This is taken before act runs, so it shows the dialog as it
                // opened.
                s.entries << it->text(0) + u("=") + it->text(1) +
                                 (it->checkState(0) == Qt::Checked ? u("+") : u("-"));
            }
            auto *v = d->findChild<QCheckBox *>(u("chkVersW"));
            auto *e = d->findChild<QCheckBox *>(u("chkEigentuemer"));
            s.switchesShown = !v->isHidden() && !e->isHidden();
            expectCaptionsFit(d);
            // Backend, row count and switches go into the name so that the pictures of different
            // cases do not overwrite each other: SQLite with two rows and the switches visible
            // gives frmChkRestKat-s2r.
            shot(d, u("frmChkRestKat-") + u(GetParam() == DbBackend::SQLite ? "s" : "p") +
                        QString::number(list->topLevelItemCount()) + (s.switchesShown ? u("r") : u("")));
            act(d);
            s.versW = v->isChecked();
            s.eigentuemer = e->isChecked();
        });
    }
    Seen seen;
    static void click(QDialog *d, const char *name)
    {
        // The lookup is by object name, and an index in parentheses, as in btnAuswahl(0), is part
        // of that name. The button must exist, since the result is used without a check.
        d->findChild<QPushButton *>(u(name))->click();
    }
};

} // namespace

TEST_P(CategoryDialog, RestorationListInSortOrderAllCheckedAndSwitchesByRight)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        loansRight(right);
        // btnAuswahl(0) turns on the two switches as well as the rows. With the right the answer
        // ends in 1;1; without it the switches are hidden and count as 0.
        look([](QDialog *d) {
            click(d, "btnAuswahl(0)");
            click(d, "Command1");
        });
        const QString answer = frmChkRestKat::getList();
        EXPECT_EQ(seen.entries, (QStringList{u("Reinigung=705+"), u("Festigung=701+")}));
        EXPECT_EQ(seen.switchesShown, right);
        EXPECT_EQ(answer, right ? u("705, 701;1;1") : u("705, 701;0;0"));
        look([](QDialog *d) {
            // One switch is set by hand first, so that the answer ;0;0 shows btnAuswahl(1)
            // clearing the switches along with the rows.
            d->findChild<QCheckBox *>(u("chkVersW"))->setChecked(true);
            click(d, "btnAuswahl(1)");
            click(d, "Command1");
        });
        EXPECT_EQ(frmChkRestKat::getList(), u(";0;0"));
    }
}

TEST_P(CategoryDialog, TheCloseBoxAnswersEmptyAfterAnEarlierChoice)
{
    loansRight(true);
    // Confirmed without touching anything: the rows start checked and the switches unchecked,
    // which gives 705, 701;0;0.
    look([](QDialog *d) { click(d, "Command1"); });
    EXPECT_EQ(frmChkRestKat::getList(), u("705, 701;0;0"));
    look([](QDialog *d) { d->close(); });
    // Closing answers an empty text, not ;0;0, so giving up can be told from confirming with
    // nothing chosen. The choice made just before must not come back either.
    EXPECT_EQ(frmChkRestKat::getList(), QString());
    look([](QDialog *d) { d->close(); });
    EXPECT_EQ(frmChkRestKat::getMusObjList(), QString());
}

TEST_P(CategoryDialog, MuseumSectionsFollowTheLookupEntries)
{
    look([](QDialog *d) {
        auto *list = d->findChild<ListView *>(u("lvRestList"));
        // Rows 0 and 1 are the lookup entries, and the fixed sections follow from row 2.
        // Unchecking rows 1 and 4 drops Fotos and turns off Weitere Maßnahmen, the third section,
        // hence 31;1;1;0;1.
        list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        list->topLevelItem(4)->setCheckState(0, Qt::Unchecked);
        click(d, "Command1");
    });
    EXPECT_EQ(frmChkRestKat::getMusObjList(), u("31;1;1;0;1"));
    // The two rows unchecked above still carry a plus here, because the entries were noted before
    // act changed them.
    EXPECT_EQ(seen.entries,
              (QStringList{u("Leihvertrag=31+"), u("Fotos=33+"), u("Objektbeschreibung=0+"),
                           u("Zustand=0+"), u("Weitere Maßnahmen=0+"),
                           u("Versicherungswert=0+")}));
    EXPECT_FALSE(seen.switchesShown);
    // Without lookup entries the four fixed sections remain, so the answer keeps all its fields
    // and only the id field is empty.
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 800"));
    look([](QDialog *d) { click(d, "Command1"); });
    EXPECT_EQ(frmChkRestKat::getMusObjList(), u(";1;1;1;1"));
    EXPECT_EQ(seen.entries.size(), 4);
}

// Tests written with TEST_P run only for the parameters they are instantiated with.
SEDIMO_DB_BACKENDS(CategoryDialog);

// A bar's maximum is the picture size less the pane size, its small step a third of the pane,
// rounded. The large step comes from the last argument instead. Showing one bar shrinks the pane
// and can thereby call for the other.
TEST(ViewerLayout, BarsAndPaneForThePictureSize)
{
    using BeschreibungLayout::layout;
    const QSize bars(17, 17);
    // Smaller than the pane: no bars, the pane the whole window.
    auto r = layout({500, 320}, {0, 0}, {200, 100}, bars, {497, 321});
    EXPECT_FALSE(r.hbar.shown);
    EXPECT_FALSE(r.vbar.shown);
    EXPECT_EQ(r.pane, QRect(0, 0, 500, 320));
    // Wider only.
    r = layout({500, 320}, {0, 0}, {800, 100}, bars, {497, 321});
    EXPECT_TRUE(r.hbar.shown);
    EXPECT_FALSE(r.vbar.shown);
    // The bar lies along the lower edge: 320 - 17 = 303, which is also the height left for the
    // pane.
    EXPECT_EQ(r.hbar.rect, QRect(0, 303, 500, 17));
    EXPECT_EQ(r.hbar.maximum, 300);
    // A third of the pane's width, 500 / 3 = 166.7, rounded to 167; the 497 of the last argument
    // would give 166.
    EXPECT_EQ(r.hbar.smallStep, 167);
    EXPECT_EQ(r.hbar.largeStep, 497);
    EXPECT_EQ(r.pane, QRect(0, 0, 500, 303));
    // Wider, and the horizontal bar's height takes the room the picture's
    // height needed: both bars.
    r = layout({500, 320}, {0, 0}, {800, 310}, bars, {497, 321});
    EXPECT_TRUE(r.hbar.shown);
    EXPECT_TRUE(r.vbar.shown);
    // The upright bar ends at 303, where the other one begins, so the two do not overlap in the
    // corner.
    EXPECT_EQ(r.vbar.rect, QRect(483, 0, 17, 303));
    // The height of 310 fits into 320 but not into the 303 left above the horizontal bar, which
    // leaves 7 to scroll.
    EXPECT_EQ(r.vbar.maximum, 7);
    EXPECT_EQ(r.vbar.smallStep, 101);
    // The pane is now 500 - 17 = 483 wide, so 800 - 483 = 317 instead of the 300 with one bar.
    EXPECT_EQ(r.hbar.maximum, 317);
    // Taller, and the vertical bar's width makes it too wide.
    r = layout({500, 320}, {0, 0}, {490, 600}, bars, {497, 321});
    EXPECT_TRUE(r.hbar.shown);
    EXPECT_TRUE(r.vbar.shown);
    // 490 would fit into 500, but not into the 483 left beside the vertical bar.
    EXPECT_EQ(r.pane, QRect(0, 0, 483, 303));
    // A tiny window: the pane keeps 120 x 120.
    r = layout({50, 40}, {0, 0}, {800, 900}, bars, {50, 40});
    EXPECT_EQ(r.pane, QRect(0, 0, 120, 120));
    // The bar is placed by the enlarged pane, not by the window, so it starts at 120 although the
    // window is only 50 wide.
    EXPECT_EQ(r.vbar.rect.left(), 120);
    EXPECT_EQ(r.hbar.maximum, 680);
    // A third of the width, rounded: 301 / 3 gives 100, 302 / 3 gives 101.
    r = layout({301, 100}, {0, 0}, {900, 10}, bars, {0, 0});
    EXPECT_EQ(r.hbar.smallStep, 100);
    r = layout({302, 100}, {0, 0}, {900, 10}, bars, {0, 0});
    EXPECT_EQ(r.hbar.smallStep, 101);
}

namespace {

// The window is one shared instance, so it is unloaded after each test and the next one does not
// meet its text, picture or size.
class Viewer : public SedimoTest
{
protected:
    void TearDown() override
    {
        dialogs().setDialogHandler(u("frmBeschreibung"), {});
        frmBeschreibung::unload();
        SedimoTest::TearDown();
    }
};

} // namespace

TEST_F(Viewer, TextFaceClearsTheGoToAndShownFollowsLoadAndUnload)
{
    // Unloading first gives a known start, whichever tests ran before.
    frmBeschreibung::unload();
    EXPECT_FALSE(frmBeschreibung::shown());
    // A value that is not empty, so that the empty one after showBeschreibung shows it was
    // cleared.
    Navigation::setGotoID(u("17"));
    frmBeschreibung *v = frmBeschreibung::instance();
    // Fetching the instance already counts as shown, before any of the show methods has been
    // called.
    EXPECT_TRUE(frmBeschreibung::shown());
    v->showBeschreibung(QString());
    EXPECT_EQ(Navigation::gotoID(), QString());
    EXPECT_EQ(v->windowTitle(), u("Beschreibung"));
    EXPECT_TRUE(v->RTFBeschreibung->isVisible());
    EXPECT_TRUE(v->RTFBeschreibung->isReadOnly());
    EXPECT_TRUE(v->RTFBeschreibung->toPlainText().isEmpty());
    EXPECT_FALSE(v->picScroller->isVisible());
    v->showBeschreibung(u("Grube\nmit Brandschicht"));
    EXPECT_EQ(v->RTFBeschreibung->toPlainText(), u("Grube\nmit Brandschicht"));
    shot(v, u("frmBeschreibung-text"));
    expectCaptionsFit(v);
    v->resize(400, 300);
    // The text field keeps a margin of 8 on every side: 400 - 16 = 384 and 300 - 16 = 284.
    EXPECT_EQ(v->RTFBeschreibung->geometry(), QRect(8, 8, 384, 284));
    frmBeschreibung::unload();
    EXPECT_FALSE(frmBeschreibung::shown());
}

TEST_F(Viewer, PreviewScrollsThePictureAndAnswersTrueAfterTheCloseBox)
{
    frmBeschreibung *v = frmBeschreibung::instance();
    QPixmap page(700, 1100);
    page.fill(Qt::white);
    v->picGraphiz->setPixmap(page);
    // Both start with the opposite of what is expected, so a handler that never runs makes the
    // checks fail.
    bool hShown = true, vShown = false;
    QPoint moved;
    dialogs().setDialogHandler(u("frmBeschreibung"), [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u("Fundzettelvorschau"));
        // Visibility has to be read while the dialog is open, since child widgets of a closed
        // window are no longer visible.
        hShown = v->hbar->isVisible();
        vShown = v->vbar->isVisible();
        shot(d, u("frmBeschreibung-preview"));
        // Scrolling moves the picture inside its pane, so the value 40 puts its top edge at -40.
        v->vbar->setValue(40);
        moved = v->picGraphiz->pos();
        d->close();
    });
    EXPECT_TRUE(v->showPPreview());
    EXPECT_FALSE(hShown);
    EXPECT_TRUE(vShown);
    EXPECT_EQ(moved, QPoint(0, -40));
}

TEST_F(Viewer, AWideGraphInASmallWindowGetsBothBars)
{
    frmBeschreibung *v = frmBeschreibung::instance();
    QPixmap graph(1600, 900);
    graph.fill(Qt::yellow);
    v->picGraphiz->setPixmap(graph);
    // Unlike the preview this returns while the window stays open, so the test can go on resizing
    // and scrolling it.
    v->showGraphiz();
    EXPECT_EQ(v->windowTitle(), u("Stratigrafischer Zusammenhang"));
    v->resize(600, 400);
    EXPECT_TRUE(v->hbar->isVisible());
    EXPECT_TRUE(v->vbar->isVisible());
    // Measured against the pane, not the window's 600, because the vertical bar takes part of the
    // width.
    EXPECT_EQ(v->hbar->maximum(), 1600 - v->picScroller->width());
    shot(v, u("frmBeschreibung-graph"));
    // Scrolled to the far right first; otherwise the position 0, 0 after growing would not show
    // that the graph was moved back.
    v->hbar->setValue(v->hbar->maximum());
    EXPECT_EQ(v->picGraphiz->x(), -v->hbar->maximum());
    // Grown to hold the whole graph, the bars go and the graph is back left.
    v->resize(1700, 1000);
    EXPECT_FALSE(v->hbar->isVisible());
    EXPECT_EQ(v->picGraphiz->pos(), QPoint(0, 0));
}

// The text needs its three fields, else the status is None. In a switch field a number other than
// 0, such as -1 or 2, means on, and x means off. One item that is no whole number refuses the
// entire text: 701, x;1;1 yields no categories and both switches off, and names x as the refused
// item. An empty id field is valid.
TEST(ObjDocChoiceText, FieldsAreReadAndAnyOtherItemThanAWholeNumberIsRefused)
{
    using S = ObjDocChoice::Status;
    const struct
    {
        const char *text;
        S status;
        QList<qint32> categories;
        bool versW, eigentuemer;
        const char *refused;
    } cases[] = {
        {"701, 705;1;0", S::Ok, {701, 705}, true, false, ""},
        {";0;0", S::Ok, {}, false, false, ""},
        {"701;0;1", S::Ok, {701}, false, true, ""},
        {";-1;2", S::Ok, {}, true, true, ""},
        {";x;0", S::Ok, {}, false, false, ""},
        {"", S::None, {}, false, false, ""},
        {"1;0", S::None, {}, false, false, ""},
        {"1) OR (1=1;0;0", S::Refused, {}, false, false, "1) OR (1=1"},
        {"701, x;1;1", S::Refused, {}, false, false, "x"},
        {"7.5;1;1", S::Refused, {}, false, false, "7.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const ObjDocChoice got = ObjDocChoice::parse(u(c.text));
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.categories, c.categories);
        EXPECT_EQ(got.versW, c.versW);
        EXPECT_EQ(got.eigentuemer, c.eigentuemer);
        EXPECT_EQ(got.refusedItem, u(c.refused));
    }
}
