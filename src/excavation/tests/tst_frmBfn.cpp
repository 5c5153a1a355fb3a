// The feature window driven headless on both database kinds, opened as the
// program opens it (document 3 in the real main window): opening with and
// without a filter, reading, the checks of SchreibeDaten, saving, the change
// question, moves, the go-to and the pick lists.
#include "ExcavationTestIds.h"
#include "MainFrame.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmBfn.h"

#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/RowWrites.h"
#include "core_ui/LockableComboBox.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "shell/frmMain.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload must sit in the namespace
// QString belongs to, which these macros open when Qt is built with one. A failed comparison then
// prints the text in quotes, so an empty or blank-ended string can be recognised.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The tests compare these texts with the dialog texts as whole strings, so line ends, umlauts and
// the blanks before some \r\n count. A changed wording in the window must be changed here too.
const char *const M1 = "Bitte erst eine Befundnummer eingeben.\r\nDrücken Sie OK, um es zu "
                       "wiederholen.";
const char *const M2 = "Die Befundnummer existiert schon, geben Sie bitte eine andere "
                       "ein.\r\nDrücken Sie OK, um es zu wiederholen.";
// A question rather than a refusal: with OK the check of the number passes, with Abbrechen
// SchreibeDaten returns false. It is expected when the number differs from the stored one and is
// still free in the excavation.
const char *const Q1 = "Sie haben die Befundnummer geändert.\r\nWenn Sie das beabsichtigen, "
                       "klicken Sie auf 'OK', wenn Sie einen neuen \r\nDatensatz anlegen wollen, "
                       "klicken Sie auf 'Abbrechen' und klicken Sie auf \r\ndie Schaltfläche "
                       "'neuen Datensatz anlegen'";
const char *const M3 = "Bitte im Bis-Feld eine gültige Jahresangabe eingeben!";
const char *const M4 = "Die Von-Jahresangabe muss niederiger als die Bis-Jahresangabe sein!";
const char *const M5 = "Bitte im Von-Feld eine gültige Jahresangabe eingeben!";
const char *const M6 = "Sie müssen bei der Datumsangabe ein gültiges Datum eingeben!";
// Ja returns to editing, so SchreibeDaten gives false; Nein cuts the text to 4000 characters and
// the write goes on.
const char *const Q2 = "Die Beschreibung hat mehr als die maximalen 4000 Zeichen.\r\nMöchten "
                       "Sie den Text nochmal bearbeiten oder sollen die \r\nersten 4000 Zeichen "
                       "gespeichert werden?";
const char *const Changed = "Sie haben den Datensatz geändert, aber nicht gespeichert.\r\n"
                            "Drücken Sie Ja, um zu speichern.\r\n"
                            "Drücken Sie Nein, um die Änderungen zu verwerfen.";

// Fixture for all tests here. A test grants the right if it needs it, inserts features by plain
// SQL, queues the dialog answers with script(), opens the window and then compares the dialog
// texts since a mark(). An answer has to be queued before the step that raises its dialog. The
// database, the main window and the global Navigation state are set up again for each test.
class FeatureWindow : public FullSchemaDbTest
{
protected:
    // GoogleTest does not leave this override when the base SetUp skips or fails fatally, so the
    // state is checked before any SQL runs. TearDown is called even then.
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Tests start with a user who has no rights at all; those that write call
        // mayWriteFeatures(). User id 1 comes back later as the value expected in BfnAenID and
        // BfnBearbeiterIn.
        execRaw(u("DELETE FROM tbUserRights"));
        Navigation::setAktUserID(1);
        // Several tests write 40 directly into their SQL, so these ids must agree with the
        // constants Testgrabung and Burgberg. AsgZeit is 1 for both; the test of the quadrant
        // caption sets it to 0.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (40, 'Testgrabung', 1), "
                  "(41, 'Burgberg', 1)"));
        // Short descriptions: two main entries (alphabetical against their
        // Sortierung) and a sub entry; datings likewise.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                  "AuswahlKategorie, UFG, MA, NZ) VALUES "
                  "(9001, 9, NULL, 2, 'Grube', 1, 1, 1), (9002, 9, NULL, 1, 'Mauer', 1, 1, 1), "
                  "(9011, 9, 9001, 1, 'Pfostengrube', 1, 1, 1), "
                  "(1001, 1, NULL, 2, 'Mittelalter', 1, 1, 1), "
                  "(1002, 1, NULL, 1, 'Bronzezeit', 1, 1, 1), "
                  "(1011, 1, 1001, 1, 'Hochmittelalter', 1, 1, 1)"));
        Navigation::setAktAsgID(Testgrabung);
        Excavation::registerWindows();
        main = MainFrame::open();
    }
    // The main window goes first, because closing a feature window sets the current excavation
    // again and would overwrite a value cleared earlier. The database goes last, after the windows
    // that hold record sets on it.
    void TearDown() override
    {
        MainFrame::close(main);
        Navigation::setBfnFilterSQL(QString());
        Navigation::setGotoID(QString());
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }

    // Gives user 1 the right number 1, with which the add and delete buttons are enabled. The
    // tests call it before the window opens.
    void mayWriteFeatures()
    {
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) "
                  "VALUES (1, 1, 1)"));
    }
    // A feature with the sort keys the program derives from its number.
    void feature(qint32 id, const char *nr, qint32 asg, int sort1, const char *sort2, int sort3,
                 const QString &more = QString(), const QString &values = QString())
    {
        // Extra columns come in as a pair, such as ", BfnMemo" and ", 'text'", each with its
        // leading comma. The %2 stands twice, so feature(201, "10", 40, 10, " ", 0) ends in VALUES
        // (201, '10', 40, 10, ' ', 0, 'g201'). The values argument is filled in last, so a percent
        // sign with a digit in it is not taken for a placeholder; the texts go in without escaping
        // quotes.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID%1) "
                  "VALUES (%2, '%3', %4, %5, '%6', %7, 'g%2'%8)")
                    .arg(more)
                    .arg(id)
                    .arg(u(nr))
                    .arg(asg)
                    .arg(sort1)
                    .arg(u(sort2))
                    .arg(sort3)
                    .arg(values));
    }
    // Inserts four rows: three in Testgrabung and 204 in Burgberg, whose number "2" also exists in
    // Testgrabung. By sort keys the three run 202 ("2"), 203 ("2a"), 201 ("10"), which is neither
    // the order of the ids nor the plain text order "10", "2", "2a". Many expected values below
    // rest on this order.
    void threeFeatures()
    {
        feature(201, "10", Testgrabung, 10, " ", 0);
        feature(202, "2", Testgrabung, 2, " ", 0);
        feature(203, "2a", Testgrabung, 2, "A", 0);
        feature(204, "2", Burgberg, 2, " ", 0);
    }
    // The window on three features of the current excavation, for a user
    // who may write them.
    frmBfn *openOnThreeFeatures()
    {
        mayWriteFeatures();
        threeFeatures();
        return open();
    }
    // The window may close itself while it opens, for example on an empty excavation without the
    // right. The QPointer turns null if it is deleted meanwhile, and the cast then returns null
    // instead of a dangling pointer.
    frmBfn *open()
    {
        QPointer<QWidget> w = Navigation::LoadNewDoc(3);
        QCoreApplication::processEvents();
        return qobject_cast<frmBfn *>(w.data());
    }
    // Looks a control up by object name and type, so a right name with the wrong T is reported as
    // missing too. Text boxes are the default and need no template argument.
    template <class T = QLineEdit> static T *ctl(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Lists the go-to box from top to bottom, which lets a test check the entries and their order
    // in one comparison.
    static QStringList gotoEntries(QWidget *w)
    {
        QStringList out;
        auto *cb = ctl<QComboBox>(w, "CBBfnGeheZu");
        for (int i = 0; i < cb->count(); ++i)
            out << cb->itemText(i);
        return out;
    }
    // Reads the first value of any query as a number, not just a COUNT. A NULL comes out as 0, so
    // NULL and 0 cannot be told apart with it.
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }

    QPointer<frmMain> main;
};

// ------------------------------------------------------------------ opening

TEST_P(FeatureWindow, OpensOnTheFirstFeatureInNumberOrder)
{
    // Sort1 puts 2 before 10, and the blank in Sort2 puts "2" before the "A" of "2a". Burgberg's
    // own "2" must not show up in the list.
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2"));
    EXPECT_EQ(gotoEntries(w), QStringList({u("2"), u("2a"), u("10")}));
    auto *label = ctl<QLabel>(w, "LabelAusgrabung");
    EXPECT_EQ(label->text(), u("Testgrabung - Befunde"));
    // Blue marks the unfiltered list; a filtered one has a red heading.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
    EXPECT_TRUE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
    EXPECT_EQ(w->windowTitle(), u("Befund Verwaltung "));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(w->parentWidget())->isMaximized());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FeatureWindow, EmptyExcavationWithoutRightSaysSoAndCloses)
{
    // The message comes up inside open(), so its answer is queued beforehand.
    script({u("msgbox: OK")});
    const int from = mark();
    QPointer<frmBfn> w = open();
    // A processEvents() call outside a running event loop does not deliver deferred deletions, so
    // they are sent explicitly. Without this the closed subwindow could still be in the list
    // checked below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(textsSince(from),
              QStringList(u("Es ist kein Datensatz vorhanden und Sie haben nicht die "
                            "Berechtigung einen neuen anzulegen.\r\nDas Fenster wird "
                            "geschlossen.")));
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    // The window must not have created a first feature on its own before it closed.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr = 40")), 0);
}

TEST_P(FeatureWindow, EmptyExcavationWithRightOpensAdding)
{
    // The right is the one difference from the test before: the same empty excavation now leads
    // into adding instead of a message and closing.
    mayWriteFeatures();
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isAdding());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FeatureWindow, HandedOverFilterShowsOnlyItsFeaturesMarkedRed)
{
    mayWriteFeatures();
    threeFeatures();
    // The filter reaches across two excavations: 204 is "2" in Burgberg and 201 is "10" in
    // Testgrabung. 204 comes first, so Burgberg is expected in the heading and as the current
    // excavation, although Testgrabung was current before.
    Navigation::setBfnFilterSQL(u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID "
                                  "IN (204, 201) ORDER BY BfnID DESC"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // The window takes the filter over once and empties the global text, so a window opened later
    // is not filtered by it.
    EXPECT_TRUE(Navigation::bfnFilterSQL().isEmpty());
    EXPECT_EQ(gotoEntries(w), QStringList({u("2"), u("10")}));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    auto *label = ctl<QLabel>(w, "LabelAusgrabung");
    EXPECT_EQ(label->text(), u("Burgberg - Befunde (gefiltert)"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Reading a feature of another excavation makes it the current one.
    EXPECT_EQ(Navigation::aktAsgID(), Burgberg);
    // Ctrl+N does nothing while the add button is off.
    QTest::keyClick(ctl(w, "txtBfn"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(w->isAdding());
}

TEST_P(FeatureWindow, FilterWithoutResultSaysSoAndCloses)
{
    mayWriteFeatures();
    threeFeatures();
    // Id 999 belongs to no row. The filter must be used up in this case as well, which the last
    // check of the test confirms.
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID = 999"));
    script({u("msgbox: OK")});
    const int from = mark();
    open();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(textsSince(from), QStringList(u("Leider nichts gefunden!")));
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(Navigation::bfnFilterSQL().isEmpty());
}

// ------------------------------------------------------------------ reading

TEST_P(FeatureWindow, FeatureWithoutNumberShowsNoneInsteadOfThePreviousOne)
{
    mayWriteFeatures();
    feature(201, "1", Testgrabung, 1, " ", 0);
    // The number is an empty text, not NULL, and the lower year is 0; both have to show as empty
    // boxes. Sort1 5 places the feature behind number "1", so one step forward reaches it and any
    // text left over from "1" would be seen.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, BfnJahrVon) "
              "VALUES (202, '', 40, 5, ' ', 0, 0)"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("1"));
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(ctl(w, "txtBfn")->text(), QString());
    EXPECT_EQ(ctl(w, "txtDatVon")->text(), QString());
    // Filling the boxes while reading must not count as an edit by the user.
    EXPECT_FALSE(w->contentChanged);
}

// kurz is the id stored in BfnKurzansprache, the two texts are what the main and sub lists show
// for it. A subCount of -1 leaves the length of the sub list unchecked.
struct PickCase
{
    const char *name;
    qint32 kurz;
    const char *mainText, *subText;
    int subCount;
};

TEST_P(FeatureWindow, StoredPicksShowInTheirPairsAndAreWrittenBack)
{
    mayWriteFeatures();
    const PickCase cases[] = {
        {"sub entry", 9011, "Grube", "Pfostengrube", 1},
        {"main entry", 9001, "Grube", "", 1},
        {"none", 0, "", "", -1},
        {"unknown id", 777, "", "", -1},
    };
    qint32 id = 300;
    // Each feature gets its id as number and as Sort1, from 301 upwards. The list order is
    // therefore the order of the cases, and one forward step per round keeps window and case in
    // line.
    for (const PickCase &c : cases) {
        ++id;
        feature(id, QByteArray::number(id).constData(), Testgrabung, id, " ", 0,
                u(", BfnKurzansprache"), u(", %1").arg(c.kurz));
    }
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // This local name hides the fixture's main window for the rest of the test.
    auto *main = ctl<QComboBox>(w, "CBBfnKurzHaupt");
    auto *sub = ctl<QComboBox>(w, "CBBfnKurzUnter");
    // Alphabetical, with the empty placeholder first.
    ASSERT_GE(main->count(), 3);
    EXPECT_EQ(main->itemData(0).toInt(), 0);
    EXPECT_LT(main->findText(u("Grube")), main->findText(u("Mauer")));
    for (const PickCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(main->currentText(), u(c.mainText));
        EXPECT_EQ(sub->currentText(), u(c.subText));
        // For the main entry 9001 the sub list still holds its one entry, Pfostengrube, but shows
        // nothing, because no sub entry was stored.
        if (c.subCount >= 0) {
            EXPECT_EQ(sub->count(), c.subCount);
        }
        EXPECT_FALSE(w->contentChanged);
        // SchreibeDaten writes the boxes into the fields of the current row and leaves the row in
        // edit, so the result can be read from rs without saving.
        ASSERT_TRUE(w->SchreibeDaten());
        // Id 777 is in neither list, so nothing is picked and 0 is written back in its place. The
        // other ids come back unchanged, the sub entry as 9011 and not as its main entry 9001.
        const qint32 expected = c.kurz == 777 ? 0 : c.kurz;
        EXPECT_EQ(Module1::nzLong(w->rs.field(u("BfnKurzansprache"))), expected);
        // Drops the row edit that SchreibeDaten began before the window moves on; nothing of these
        // rounds reaches the table.
        w->rs.cancelUpdate();
        ctl<QPushButton>(w, "btnVor")->click();
    }
    // The dating list keeps the lookup's own order.
    auto *dating = ctl<QComboBox>(w, "CBDatierung");
    EXPECT_LT(dating->findText(u("Bronzezeit")), dating->findText(u("Mittelalter")));
}

TEST_P(FeatureWindow, PickingMarksChangedButDeleteInLockedComboDoesNothing)
{
    mayWriteFeatures();
    feature(201, "1", Testgrabung, 1, " ", 0, u(", BfnKurzansprache"), u(", 9001"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *main = ctl<LockableComboBox>(w, "CBBfnKurzHaupt");
    main->setLocked(true);
    QTest::keyClick(main, Qt::Key_Delete);
    EXPECT_EQ(main->currentText(), u("Grube"));
    EXPECT_FALSE(w->contentChanged);
    // The same key on the same box now works, which shows that the lock stopped it before and not
    // a missing focus. Clearing the main entry also empties the sub list that depends on it.
    main->setLocked(false);
    QTest::keyClick(main, Qt::Key_Delete);
    EXPECT_EQ(main->currentText(), QString());
    EXPECT_EQ(ctl<QComboBox>(w, "CBBfnKurzUnter")->count(), 0);
    EXPECT_TRUE(w->contentChanged);
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
}

// ------------------------------------------------------------------ SchreibeDaten

struct WriteCase
{
    const char *name;
    const char *nr, *von, *bis, *datum;
    int memoLength;
    QStringList answers;
    QStringList texts;
    bool result;
};

// All cases run on one window and one feature, number "2" with id 202. The checks do not stop at
// the first refusal: an empty number together with the upper year "1.200" brings M1 and then M3,
// and the result is false just once at the end.
TEST_P(FeatureWindow, SchreibeDatenChecksInOrder)
{
    const QString ok = u("msgbox: OK");
    // "2A" meets the stored "2a", so case does not make a number different. "7" exists in Burgberg
    // alone, so it is free here and brings just the question Q1. 1200 to 1100 is refused with M4
    // twice, while 1200 to 1200 passes and negative years are allowed. 4294967296 is 2 to the
    // power of 32, which a 32-bit conversion would wrap to 0; it has to be refused instead.
    const WriteCase cases[] = {
        {"empty number with a bad upper year",
         "",
         "",
         "1.200",
         "",
         0,
         {ok, ok},
         {u(M1), u(M3)},
         false},
        {"number of another feature here", "2a", "", "", "", 0, {ok}, {u(M2)}, false},
        {"own number", "2", "", "", "", 0, {}, {}, true},
        {"number only used in another excavation", "7", "", "", "", 0, {ok}, {u(Q1)}, true},
        {"changed number confirmed", "12_1", "", "", "", 0, {ok}, {u(Q1)}, true},
        {"number of another feature but for its case", "2A", "", "", "", 0, {ok}, {u(M2)}, false},
        {"changed number cancelled", "99", "", "", "", 0, {u("msgbox: Abbrechen")}, {u(Q1)}, false},
        {"years in the wrong order", "2", "1200", "1100", "", 0, {ok, ok}, {u(M4), u(M4)}, false},
        {"equal years", "2", "1200", "1200", "", 0, {}, {}, true},
        {"lower year with a comma", "2", "12,5", "", "", 0, {ok}, {u(M5)}, false},
        {"year beyond the column", "2", "", "4294967296", "", 0, {ok}, {u(M3)}, false},
        {"negative years", "2", "-500", "-100", "", 0, {}, {}, true},
        {"eight-digit date", "2", "", "", "01022000", 0, {}, {}, true},
        {"impossible date", "2", "", "", "31.02.2000", 0, {ok}, {u(M6)}, false},
        {"description too long, edit again",
         "2",
         "",
         "",
         "",
         4001,
         {u("msgbox: Ja")},
         {u(Q2)},
         false},
        {"description too long, cut", "2", "", "", "", 4001, {u("msgbox: Nein")}, {u(Q2)}, true},
    };
    mayWriteFeatures();
    threeFeatures();
    // Makes "7" a number that is taken, but in the other excavation.
    feature(205, "7", Burgberg, 7, " ", 0);
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // The cases named after the own number and a changed number hold only while the window shows
    // "2".
    ASSERT_EQ(ctl(w, "txtBfn")->text(), u("2"));
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Reading the feature again puts the stored values back into all boxes, so a case does not
        // inherit the input of the one before.
        w->leseDaten();
        ctl(w, "txtBfn")->setText(u(c.nr));
        ctl(w, "txtDatVon")->setText(u(c.von));
        ctl(w, "txtDatBis")->setText(u(c.bis));
        ctl(w, "txtBfnDatum")->setText(u(c.datum));
        // The length guard warns while such a text is typed.
        if (c.memoLength > 4000)
            script({ok});
        // A text above 4000 characters raises the length warning as soon as it is set. That
        // happens before mark(), so this warning is not among the texts compared for
        // SchreibeDaten.
        ctl<QPlainTextEdit>(w, "txtBfnMemo")->setPlainText(QString(c.memoLength, QLatin1Char('x')));
        script(c.answers);
        const int from = mark();
        EXPECT_EQ(w->SchreibeDaten(), c.result);
        EXPECT_EQ(textsSince(from), c.texts);
        // The cut reaches both sides: the row and the box hold 4000 of the 4001 characters, so
        // what is shown equals what would be stored.
        if (c.result && QByteArray(c.name) == "description too long, cut") {
            EXPECT_EQ(w->rs.field(u("BfnMemo")).toString().size(), 4000);
            EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBfnMemo")->toPlainText().size(), 4000);
        }
        // Eight digits without dots are read as day, month and year: 01022000 becomes 1 February
        // 2000.
        if (c.result && QByteArray(c.name) == "eight-digit date") {
            EXPECT_EQ(w->rs.field(u("BfnErstellDatum")).toDateTime().date(), QDate(2000, 2, 1));
        }
        // With all other boxes empty, the date falls back to today, the id of the current user is
        // entered as the one who changed the row, and the description is an empty text rather than
        // NULL.
        if (c.result && QByteArray(c.name) == "own number") {
            EXPECT_EQ(w->rs.field(u("BfnErstellDatum")).toDateTime().date(), QDate::currentDate());
            EXPECT_EQ(w->rs.field(u("BfnAenID")).toLong(), 1);
            EXPECT_EQ(w->rs.field(u("BfnMemo")).toString(), QString());
            EXPECT_FALSE(w->rs.field(u("BfnMemo")).isNull());
        }
        // Whether a row edit is open depends on the outcome of the case, so it is dropped only
        // when there is one. The next leseDaten() then starts on an untouched row.
        if (w->rs.editMode() == EditMode::InProgress)
            w->rs.cancelUpdate();
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// The two stored years are those in the row after SchreibeDaten; vonShownAfter is the text the
// lower box then holds.
struct YearCase
{
    const char *name;
    const char *von, *bis;
    int storedVon, storedBis;
    const char *vonShownAfter;
};

// One year given alone is stored as both ends of the range. The boxes differ, though: with just
// the upper year 1200 the lower box is filled in as well, while with just the lower year the upper
// box stays empty.
TEST_P(FeatureWindow, SingleYearGoesIntoBothColumns)
{
    const YearCase cases[] = {
        {"upper year only", "", "1200", 1200, 1200, "1200"},
        {"lower year only", "1200", "", 1200, 1200, "1200"},
        {"zero as text", "0", "", 0, 0, "0"},
    };
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    for (const YearCase &c : cases) {
        SCOPED_TRACE(c.name);
        w->leseDaten();
        ctl(w, "txtDatVon")->setText(u(c.von));
        ctl(w, "txtDatBis")->setText(u(c.bis));
        ASSERT_TRUE(w->SchreibeDaten());
        EXPECT_EQ(Module1::nzLong(w->rs.field(u("BfnJahrVon"))), c.storedVon);
        EXPECT_EQ(Module1::nzLong(w->rs.field(u("BfnJahrBis"))), c.storedBis);
        EXPECT_EQ(ctl(w, "txtDatVon")->text(), u(c.vonShownAfter));
        if (QByteArray(c.name) == "lower year only") {
            EXPECT_EQ(ctl(w, "txtDatBis")->text(), QString());
        }
        w->rs.cancelUpdate();
    }
}

// A lone "0" in either text is turned into an empty text, not into NULL and not kept. The box
// txtBfnTxt belongs to the column BfnLage.
TEST_P(FeatureWindow, ZeroAsTextIsStoredAsEmptyText)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ctl<QPlainTextEdit>(w, "txtBfnMemo")->setPlainText(u("0"));
    ctl<QPlainTextEdit>(w, "txtBfnTxt")->setPlainText(u("0"));
    ASSERT_TRUE(w->SchreibeDaten());
    for (const char *column : {"BfnMemo", "BfnLage"}) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(w->rs.field(u(column)).isNull());
        EXPECT_EQ(w->rs.field(u(column)).toString(), QString());
    }
    w->rs.cancelUpdate();
}

TEST_P(FeatureWindow, NewFeatureWithoutCurrentExcavationGoesToExcavationOne)
{
    mayWriteFeatures();
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isAdding());
    // Without a shown feature there is nothing to delete.
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
    // Cleared after opening, because the window has to get into adding on the empty Testgrabung
    // first. SchreibeDaten then falls back to excavation 1.
    Navigation::setAktAsgID(0);
    ctl(w, "txtBfn")->setText(u("5"));
    ASSERT_TRUE(w->SchreibeDaten());
    EXPECT_EQ(Module1::nzLong(w->rs.field(u("BfnAsgNr"))), 1);
    EXPECT_EQ(Module1::nzLong(w->rs.field(u("BfnBearbeiterIn"))), 1);
}

TEST_P(FeatureWindow, CtrlASelectsTheWholeTextOfATextBox)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    QLineEdit *box = ctl(w, "txtBfn");
    box->setText(u("12b"));
    box->setFocus();
    // Setting the text and the cursor leaves nothing selected, so the full selection checked below
    // can come from the key alone.
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), u("12b"));
}

TEST_P(FeatureWindow, EnterInTheGotoBoxGoesThereOnce)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    auto *box = ctl<QComboBox>(w, "CBBfnGeheZu");
    box->setFocus();
    box->setEditText(QString());
    // Of "2", "2a" and "10" just the last begins with 1, so Return has a single target. A further
    // go-to that raised a message would appear among the unexpected dialogs.
    QTest::keyClicks(box, u("1"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("10"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// ------------------------------------------------------------------ saving

TEST_P(FeatureWindow, SaveStoresTheEditsOnce)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    // Taken before the save, so the later comparison shows that one save writes exactly one row to
    // tbProtokoll, whatever the table held already.
    const int audits = count(u("SELECT COUNT(*) FROM tbProtokoll"));
    ctl(w, "txtBfn")->setText(u("17b"));
    auto choose = [w](const char *combo, const char *text) {
        auto *cb = ctl<QComboBox>(w, combo);
        cb->setCurrentIndex(cb->findText(u(text)));
    };
    // The main entry has to be chosen first, since it fills the sub list. In the other order
    // findText would give -1 and no sub entry would be picked.
    choose("CBBfnKurzHaupt", "Grube");
    choose("CBBfnKurzUnter", "Pfostengrube");
    choose("CBDatierung", "Mittelalter");
    ctl(w, "txtDatVon")->setText(u("1100"));
    ctl(w, "txtDatBis")->setText(u("1250"));
    ctl(w, "txtBfnDatum")->setText(u("03.04.2021"));
    ctl<QPlainTextEdit>(w, "txtBfnMemo")->setPlainText(u("Grube mit Holzkohle, 'dunkel'"));
    ctl<QPlainTextEdit>(w, "txtBfnTxt")->setPlainText(u("Südprofil"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    // Answers the question about the changed number, as "2" becomes "17b".
    script({u("msgbox: OK")});
    ctl<QPushButton>(w, "btnSpeichern")->click();
    const QString row = u(" FROM tbBefund WHERE BfnID = 202");
    EXPECT_EQ(scalarRaw(u("SELECT BfnNr") + row).toString(), u("17b"));
    // The sort keys are derived anew from the number: "17b" gives 17 in Sort1 and the capital "B"
    // in Sort2. Without that the feature would keep its old place in the list.
    EXPECT_EQ(count(u("SELECT Sort1") + row), 17);
    EXPECT_EQ(scalarRaw(u("SELECT Sort2") + row).toString(), u("B"));
    EXPECT_EQ(count(u("SELECT BfnKurzansprache") + row), 9011);
    EXPECT_EQ(count(u("SELECT BfnDatierung") + row), 1001);
    EXPECT_EQ(count(u("SELECT BfnJahrVon") + row), 1100);
    EXPECT_EQ(count(u("SELECT BfnJahrBis") + row), 1250);
    // The quotes in the text must arrive unchanged, neither doubled nor breaking the statement.
    EXPECT_EQ(scalarRaw(u("SELECT BfnMemo") + row).toString(), u("Grube mit Holzkohle, 'dunkel'"));
    EXPECT_EQ(scalarRaw(u("SELECT BfnLage") + row).toString(), u("Südprofil"));
    EXPECT_EQ(count(u("SELECT BfnAenID") + row), 1);
    EXPECT_FALSE(scalarRaw(u("SELECT LastChange") + row).isNull());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), audits + 1);
    // The highest ProtID is the newest entry. A change is logged as "geändert", a completed add as
    // "angelegt".
    EXPECT_EQ(scalarRaw(u("SELECT Vorgang FROM tbProtokoll WHERE ProtID = (SELECT MAX(ProtID) "
                          "FROM tbProtokoll)"))
                  .toString(),
              u("geändert"));
    EXPECT_TRUE(gotoEntries(w).contains(u("17b")));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
    EXPECT_EQ(ctl(w, "txtBfnDatum")->text(), u("03.04.2021"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FeatureWindow, RefusedSaveStoresNothingAndKeepsTheInput)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtBfn")->setText(QString());
    ctl(w, "txtDatBis")->setText(u("1.200"));
    // Two answers, because the empty number and the bad upper year are both reported in one save.
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int from = mark();
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(from), QStringList({u(M1), u(M3)}));
    EXPECT_EQ(scalarRaw(u("SELECT BfnNr FROM tbBefund WHERE BfnID = 202")).toString(), u("2"));
    // The refused text stays in the box for correcting, and the window remains marked as changed
    // so that leaving it still asks.
    EXPECT_EQ(ctl(w, "txtDatBis")->text(), u("1.200"));
    EXPECT_TRUE(w->contentChanged);
}

TEST_P(FeatureWindow, SaveDuringAddCompletesTheAdd)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->isAdding());
    ctl(w, "txtBfn")->setText(u("30"));
    // With an add under way the save button finishes it instead of updating the feature shown
    // before. No question about a changed number is scripted, as a new row has no earlier number.
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_FALSE(w->isAdding());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = '30' AND BfnAsgNr = 40")), 1);
    EXPECT_EQ(scalarRaw(u("SELECT Vorgang FROM tbProtokoll WHERE ProtID = (SELECT MAX(ProtID) "
                          "FROM tbProtokoll)"))
                  .toString(),
              u("angelegt"));
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("30"));
    // A later click on Add starts a new add; it cannot drop the stored row.
    EXPECT_TRUE(gotoEntries(w).contains(u("30")));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// No drops what was written into the row; the feature stays marked until the
// next one is read, so leaving it asks again and stores nothing unasked.
TEST_P(FeatureWindow, ChangeQuestionNoDropsTheRowEditAndKeepsTheMark)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtDatVon")->setText(u("1300"));
    script({u("msgbox: Nein")});
    const int from = mark();
    // The return value true tells the caller that it may go on; Nein is an answer, not a cancel.
    EXPECT_TRUE(w->checkChanged());
    EXPECT_EQ(textsSince(from), QStringList(u(Changed)));
    EXPECT_TRUE(w->contentChanged);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_NE(w->rs.editMode(), EditMode::InProgress);
    script({u("msgbox: Nein")});
    ctl<QPushButton>(w, "btnVor")->click();
    // The mark dates from before the first question, so both questions are in the list.
    EXPECT_EQ(textsSince(from), QStringList({u(Changed), u(Changed)}));
    EXPECT_FALSE(w->contentChanged) << "the next feature is read";
    EXPECT_EQ(scalarRaw(u("SELECT BfnJahrVon FROM tbBefund WHERE BfnID = 202")).toInt(), 0);
}

TEST_P(FeatureWindow, ChangeQuestionYesWithRefusedChecksKeepsTheFeature)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtBfn")->setText(QString());
    // Ja starts the save, which fails on the empty number with M1. The move is then given up and
    // the window stays on 202 with its edits.
    script({u("msgbox: Ja"), u("msgbox: OK")});
    const int from = mark();
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(textsSince(from), QStringList({u(Changed), u(M1)}));
    EXPECT_TRUE(w->contentChanged);
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled()) << "the edits can be saved";
    EXPECT_EQ(Module1::nzLong(w->rs.field(u("BfnID"))), 202);
}

TEST_P(FeatureWindow, TypingDescriptionCountsWithoutDiscardingEdits)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtBfn")->setText(u("2x"));
    auto *memo = ctl<QPlainTextEdit>(w, "txtBfnMemo");
    // The warning comes up while setPlainText runs, so the answer must be waiting by then.
    script({u("msgbox: OK")});
    memo->setPlainText(QString(4001, QLatin1Char('a')));
    auto *counter = ctl<QLabel>(w, "lblBeschreibLen");
    // The counter shows 4000 minus the length and may go below zero: 4000 - 4001 = -1, in red. The
    // text is neither cut nor refused at this point, and the edited number survives the warning.
    EXPECT_EQ(counter->text(), u("-1 Zeichen verbleibend"));
    EXPECT_EQ(counter->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2x"));
    EXPECT_EQ(memo->toPlainText().size(), 4001);
    EXPECT_TRUE(w->contentChanged);
}

TEST_P(FeatureWindow, LongStoredDescriptionReadsUnmarked)
{
    mayWriteFeatures();
    feature(201, "1", Testgrabung, 1, " ", 0, u(", BfnMemo"),
            u(", '%1'").arg(QString(5000, QLatin1Char('b'))));
    // The length guard warns once, as the stored text is shown; on the file
    // database the offer to move the text into a source is declined.
    script({u("msgbox: OK")});
    if (!isPostgres())
        script({u("msgbox: Nein")});
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // Reading does not shorten a stored text above the limit; the question about cutting belongs
    // to SchreibeDaten.
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBfnMemo")->toPlainText().size(), 5000);
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
}

// ------------------------------------------------------------------ moves and go-to

TEST_P(FeatureWindow, MovesStopAtTheEndsOfTheList)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ctl<QPushButton>(w, "btnEnde")->click();
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("10"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnVor")->isEnabled());
    // The blank at the end belongs to the status text.
    EXPECT_EQ(Navigation::statusText(1), u("Ende der Datensatzgruppe erreicht "));
    ctl<QPushButton>(w, "btnAnfang")->click();
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnZurueck")->isEnabled());
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2a"));
    // The count covers the three features of Testgrabung; the fourth row, in Burgberg, is not part
    // of this list.
    EXPECT_TRUE(Navigation::statusText(2).contains(u("Anzahl Datensätze: 3")));
}

TEST_P(FeatureWindow, MoveResetsTheFindsOrderToNumber)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    // The parentheses and index are part of the object name, not a call. Button 0 is the order by
    // number, to which each move returns.
    auto *lage = ctl<QRadioButton>(w, "optTVFnd(1)");
    lage->setChecked(true);
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_TRUE(ctl<QRadioButton>(w, "optTVFnd(0)")->isChecked());
}

struct GotoCase
{
    const char *name;
    qint32 id;
    const char *message; // "" when it goes there
    const char *shownAfter;
};

TEST_P(FeatureWindow, GotoBefundPositionsOrSaysWhy)
{
    // The order matters: the first case moves to 201, and the three that fail must leave the
    // window there, which is why all expect "10". Feature 204 exists, but in Burgberg, and gets
    // the same message as an id that does not exist.
    const GotoCase cases[] = {
        {"feature of the list", 201, "", "10"},
        {"no id", 0, "Bitte erst eine Befundnummer eingeben!", "10"},
        {"feature of another excavation", 204, "Leider nichts gefunden!", "10"},
        {"unknown id", 999, "Leider nichts gefunden!", "10"},
    };
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    for (const GotoCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.message)
            script({u("msgbox: OK")});
        const int from = mark();
        w->GotoBefund(c.id);
        EXPECT_EQ(textsSince(from), *c.message ? QStringList(u(c.message)) : QStringList());
        EXPECT_EQ(ctl(w, "txtBfn")->text(), u(c.shownAfter));
        EXPECT_FALSE(ctl<QPushButton>(w, "btnFinden")->isDefault());
    }
}

TEST_P(FeatureWindow, FilteredWindowRefusesForeignFeature)
{
    mayWriteFeatures();
    threeFeatures();
    // Feature 202 belongs to the current excavation and exists, but it is outside this filter. The
    // refusal therefore names the filter instead of saying that nothing was found.
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID IN (201, 203)"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    const QString shown = ctl(w, "txtBfn")->text();
    script({u("msgbox: OK")});
    const int from = mark();
    w->GotoBefund(202);
    EXPECT_EQ(textsSince(from),
              QStringList(u("Die Auswahl ist gefiltert, bitte erst einmal schließen.")));
    EXPECT_EQ(ctl(w, "txtBfn")->text(), shown);
}

// A go-to whose feature another user deleted finds nothing; the window
// stays on the feature it shows, and so does its record: saving, moving and
// closing work on it as before.
TEST_P(FeatureWindow, GotoOfAFeatureAnotherUserDeletedLeavesTheShownFeatureWorking)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(ctl(w, "txtBfn")->text(), u("2"));
    // Marks the window as changed, so the go-to first asks the change question. Nein drops this
    // text, and the check for an empty description below shows that the stored one was read again.
    ctl<QPlainTextEdit>(w, "txtBfnMemo")->setPlainText(u("verworfen"));
    // Deleted behind the window's back: its go-to list still offers "2a", and the missing row is
    // noticed only when the window tries to go there.
    execRaw(u("DELETE FROM tbBefund WHERE BfnID = 203"));
    auto *box = ctl<QComboBox>(w, "CBBfnGeheZu");
    box->setEditText(u("2a"));
    script({u("msgbox: Nein"), u("msgbox: OK")});
    const int from = mark();
    ctl<QPushButton>(w, "btnFinden")->click();
    // Position 1 is the second dialog; the first is the change question. value() gives an empty
    // text instead of failing hard if there was just one.
    EXPECT_EQ(textsSince(from).value(1), u("Leider nichts gefunden!"));
    EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("msgbox")}));
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2"));
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBfnMemo")->toPlainText(), QString());
    ASSERT_TRUE(onRow(w->rs));
    EXPECT_EQ(Module1::nzLong(w->rs.field(u("BfnID"))), 202);

    // From here on no dialog may appear: saving, moving to the end and closing have to run as if
    // the failed go-to had not happened.
    const int later = mark();
    ctl<QPlainTextEdit>(w, "txtBfnMemo")->setPlainText(u("gespeichert"));
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(scalarRaw(u("SELECT BfnMemo FROM tbBefund WHERE BfnID = 202")).toString(),
              u("gespeichert"));
    ctl<QPushButton>(w, "btnEnde")->click();
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("10"));
    w->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kindsSince(later), QStringList());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FeatureWindow, TypedPrefixGoesToTheFirstMatchingNumber)
{
    mayWriteFeatures();
    threeFeatures();
    // A number that starts with a letter has 0 in Sort1, the letter in Sort2 and its digits in
    // Sort3.
    feature(205, "A12", Testgrabung, 0, "A", 12);
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    auto *box = ctl<QComboBox>(w, "CBBfnGeheZu");
    // Typed in lower case, it still finds "A12". The search for "1" further down then goes to
    // "10", as the text must match from the start of a number and not somewhere inside it.
    box->setEditText(u("a1"));
    ctl<QPushButton>(w, "btnFinden")->click();
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("A12"));
    box->setEditText(u("1"));
    ctl<QPushButton>(w, "btnFinden")->click();
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("10"));
    // A character that continues no number is not taken into the box.
    box->setEditText(QString());
    box->setFocus();
    QTest::keyClicks(box, u("2x"));
    EXPECT_EQ(box->currentText().left(1), u("2"));
    EXPECT_FALSE(box->currentText().contains(u("x")));
}

TEST_P(FeatureWindow, PendingGotoIdIsUsedOnActivation)
{
    mayWriteFeatures();
    threeFeatures();
    // The pending value is the id of the feature as text, not its number: 203 is the feature "2a".
    // The window uses it up, so a later activation does not jump again.
    Navigation::setGotoID(u("203"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2a"));
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
}

TEST_P(FeatureWindow, GotoMenuEntryOpensTheWindowOnThePendingFeature)
{
    mayWriteFeatures();
    threeFeatures();
    QAction *entry = main->findChild<QAction *>(u("mnuGehezuQuelleBfn"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->toolTip().contains(u("Nicht verfügbar")));
    Navigation::setGotoID(u("203"));
    // The menu entry opens the window itself, so this test does not use open() and fetches the
    // window from the active subwindow instead.
    entry->trigger();
    QCoreApplication::processEvents();
    auto *sub = main->mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto *w = qobject_cast<frmBfn *>(sub->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2a"));
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// ------------------------------------------------------------------ adding, keys, locking

TEST_P(FeatureWindow, CtrlSDuringAddCompletesTheAdd)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(ctl(w, "txtBfn"), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(w->isAdding());
    EXPECT_EQ(ctl(w, "txtBfn")->text(), QString());
    ctl(w, "txtBfn")->setText(u("31"));
    QTest::keyClick(ctl(w, "txtBfn"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->isAdding());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = '31'")), 1);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FeatureWindow, PicksWhileAddingLeaveSaveOff)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->isAdding());
    auto *sub = ctl<QComboBox>(w, "CBBfnKurzUnter");
    auto *main = ctl<QComboBox>(w, "CBBfnKurzHaupt");
    // The same kind of pick marks a shown feature as changed, but while adding it must leave both
    // the mark and the save button alone.
    main->setCurrentIndex(main->findText(u("Grube")));
    sub->setCurrentIndex(0);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
    // Cancelling the add shows the feature shown before.
    ctl<QPushButton>(w, "btnAdd")->click();
    EXPECT_FALSE(w->isAdding());
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2"));
}

// closes says whether the window is gone after the answer.
struct CloseCase
{
    const char *name;
    const char *answer;
    bool closes;
};

TEST_P(FeatureWindow, ClosingDuringAddFollowsTheAnswer)
{
    const CloseCase cases[] = {{"keep adding", "msgbox: Ja", false},
                               {"drop the new feature", "msgbox: Nein", true}};
    mayWriteFeatures();
    threeFeatures();
    // This is the excavation the window goes back to when it really closes.
    Module1::saveLastAsg(Testgrabung);
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        frmBfn *w = open();
        ASSERT_NE(w, nullptr);
        // After the first case the window is still there and still adding. A click on Add would
        // cancel that add, so it is pressed only when none is running.
        if (!w->isAdding())
            ctl<QPushButton>(w, "btnAdd")->click();
        ASSERT_TRUE(w->isAdding());
        // Burgberg serves as a marker: if the window stays open it remains the current excavation,
        // and if it closes Testgrabung is set again.
        Navigation::setAktAsgID(Burgberg);
        script({u(c.answer)});
        const int from = mark();
        // Closing may delete the subwindow, so the pointer has to turn null by itself for the
        // check that follows.
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        sub->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(textsSince(from).size(), 1);
        EXPECT_EQ(sub.isNull() || !sub->isVisible(), c.closes);
        EXPECT_EQ(Navigation::aktAsgID(), c.closes ? Testgrabung : Burgberg);
        Navigation::setAktAsgID(Testgrabung);
    }
    // Nothing was stored by either answer (row 0 is the schema's placeholder).
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID <> 0")), 4);
}

TEST_P(FeatureWindow, LockingMakesTheFieldsReadOnly)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    auto *lock = ctl<QCheckBox>(w, "chkLocked");
    lock->setChecked(true);
    EXPECT_EQ(lock->text(), u("Gesperrt"));
    EXPECT_TRUE(ctl(w, "txtBfn")->isReadOnly());
    EXPECT_TRUE(ctl<QPlainTextEdit>(w, "txtBfnMemo")->isReadOnly());
    EXPECT_TRUE(ctl<LockableComboBox>(w, "CBDatierung2")->isLocked());
    // The go-to box is left out of the lock, as it chooses a feature and does not edit one.
    EXPECT_FALSE(ctl<QComboBox>(w, "CBBfnGeheZu")->property("locked").toBool());
    QTest::keyClicks(ctl(w, "txtBfn"), u("9"));
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2"));
    lock->setChecked(false);
    EXPECT_EQ(lock->text(), u("Sperren"));
    EXPECT_FALSE(ctl(w, "txtBfn")->isReadOnly());
    EXPECT_FALSE(ctl<LockableComboBox>(w, "CBDatierung2")->isLocked());
}

TEST_P(FeatureWindow, UserWithoutRightCannotLockAddOrDelete)
{
    // The features are needed here: on an empty excavation the window would close at once for a
    // user without the right, and there would be no buttons to check.
    threeFeatures();
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(ctl<QCheckBox>(w, "chkLocked")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
}

TEST_P(FeatureWindow, NewFeatureStartsWithTheDescriptionTemplate)
{
    mayWriteFeatures();
    threeFeatures();
    // The inner block ends before the window opens, so the file is closed and its content written
    // out by the time the template is read.
    QDir().mkpath(Module1::dbFolder());
    {
        QFile f(Module1::dbFolder() + u("BfnBeschreibungVlg.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Farbe:\nForm:");
    }
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ctl<QPushButton>(w, "btnAdd")->click();
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBfnMemo")->toPlainText(), u("Farbe:\nForm:"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    // The template lies in a folder and not in a table, so it is deleted by hand; otherwise it
    // would fill the description of features added later.
    QFile::remove(Module1::dbFolder() + u("BfnBeschreibungVlg.txt"));
}

// ------------------------------------------------------------------ closing and menus

TEST_P(FeatureWindow, ActivationSetsTheFeatureTakeOverMenu)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    QAction *lage = main->findChild<QAction *>(u("mnuBfnLage"));
    ASSERT_NE(lage, nullptr);
    EXPECT_EQ(lage->text(), Module1::ncBefundnotiz());
    EXPECT_TRUE(lage->isEnabled());
    QAction *wu5 = main->findChild<QAction *>(u("mnuBfnWU_5"));
    ASSERT_NE(wu5, nullptr);
    EXPECT_EQ(wu5->text(), u("Datum"));
    auto *menu = main->findChild<QMenu *>(u("mnuWerteuebernehmen"));
    ASSERT_NE(menu, nullptr);
    // The menu is enabled through its menuAction(), which is the entry shown in the menu above it.
    EXPECT_TRUE(menu->menuAction()->isEnabled());
    // Another window becoming the active one disables the take-over menu.
    QMdiSubWindow *other = main->mdiArea()->addSubWindow(new QWidget);
    other->show();
    main->mdiArea()->setActiveSubWindow(other);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->menuAction()->isEnabled());
    EXPECT_FALSE(lage->isEnabled());
}

TEST_P(FeatureWindow, ClosingRestoresTheExcavationFromTheSettings)
{
    mayWriteFeatures();
    threeFeatures();
    Navigation::setAktAsgID(Testgrabung);
    // Three different values are in play: 0 in the settings, Testgrabung as the current excavation
    // and Burgberg, set by reading feature 204. After closing it must be Testgrabung again, not
    // the 0 stored here and not Burgberg.
    Module1::saveLastAsg(0);
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID = 204"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Navigation::aktAsgID(), Burgberg);
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Navigation::aktAsgID(), Testgrabung);
}

// ------------------------------------------------------------------ layout

struct ResizeCase
{
    int width, height;
    bool moves;
};

// The layout runs only above 1000 x 650 pixels.
TEST_P(FeatureWindow, ResizeMovesOnlyAboveTheThreshold)
{
    // Both sides must be exceeded, not just reached: 1000 x 800 fails on the width, 1280 x 650 on
    // the height, and 1001 x 651 is the smallest size at which the layout moves anything.
    const ResizeCase cases[] = {
        {1000, 800, false}, {1280, 650, false}, {1001, 651, true}, {1280, 800, true}};
    mayWriteFeatures();
    threeFeatures();
    for (const ResizeCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Built directly and not through open(), so the size can be set freely without the
        // maximised subwindow around it.
        frmBfn w;
        auto *f3 = w.findChild<QFrame *>(QStringLiteral("Frame3"));
        ASSERT_NE(f3, nullptr);
        // Kept before resizing and showing, as the positions from the design are the measure for
        // whether the layout ran.
        const QRect designed = f3->geometry();
        w.resize(c.width, c.height);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(f3->geometry() != designed, c.moves);
        w.hide();
        w.rs = Recordset();
    }
}

TEST_P(FeatureWindow, NoCaptionIsCutAtTwoSizes)
{
    mayWriteFeatures();
    threeFeatures();
    // Both sizes lie above 1000 x 650, so the captions are measured after the layout has moved the
    // controls.
    for (QSize s : {QSize(1280, 800), QSize(1920, 1080)}) {
        frmBfn w;
        w.resize(s);
        w.show();
        QCoreApplication::processEvents();
        expectCaptionsFit(&w);
        w.hide();
    }
}

TEST_P(FeatureWindow, QuadrantCaptionOfThePositionListIsNotCut)
{
    // Changed before the window opens, so that it reads the excavation with AsgZeit 0 and shows
    // the long caption checked below.
    execRaw(u("UPDATE tbAusgrab SET AsgZeit = 0 WHERE AsgID = 40"));
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl<QLabel>(w, "lblSchnitt")->text(), u("Befundeinteilung"));
    expectCaptionsFit(w);
}

TEST_P(FeatureWindow, AFeatureCreatedElsewhereJoinsTheListOnTheFeatureShown)
{
    frmBfn *w = openOnThreeFeatures();
    ASSERT_NE(w, nullptr);
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2a"));
    ASSERT_EQ(w->ID_Rs.recordCount(), 3);
    // Created by the DWG batch, which announces each feature it creates.
    feature(205, "1", Testgrabung, 1, " ", 0);
    // The row is inserted by plain SQL, which the window does not notice; the announcement is what
    // makes it take the id into its list.
    RowWrites::announce(u("tbBefund"), 205);
    feature(206, "3", Testgrabung, 3, " ", 0);
    RowWrites::announce(u("tbBefund"), 206);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ID_Rs.recordCount(), 5);
    EXPECT_EQ(ctl(w, "txtBfn")->text(), u("2a"));
    // The list now runs "1", "2", "2a", "3", "10". The shown "2a" has moved from place 2 of 3 to
    // place 3 of 5, because "1" was sorted in before it, yet the window must stay on it.
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 5    Aktueller Datensatz Nr: 3"));
    // A feature the list holds already changes nothing in it.
    RowWrites::announce(u("tbBefund"), 202);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ID_Rs.recordCount(), 5);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// GoogleTest runs TEST_P tests only for the parameters a suite is instantiated with, here the
// database kinds, so without this line none of the tests above would run.
SEDIMO_DB_BACKENDS(FeatureWindow);

} // namespace
