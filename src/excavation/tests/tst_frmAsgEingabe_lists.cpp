// The excavation window's lists driven headless: pick lists and their keys,
// supplement numbers, staff and unlinked sources, the release to users with
// the change of owner, and the find-point registry address.
#include "AsgWindowFixture.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Module1_switches.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ExListView.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/RegistryPages.h"
#include "core_ui/UrlOpener.h"
#include "shell/frmMain.h"
#include "testsupport/TestDb.h"
#include "users/frmMaZuordnung.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace {

// Looks up a control by its object name, at any depth below `w`. The result is null when no child
// of that name is a `T`, so a test that would rather fail than dereference null asserts on it
// first.
template <class T> T *ctl(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// Texts in list order. An empty entry appears as an empty string and duplicates are kept, so
// comparing with an expected list checks order and count as well.
QStringList comboTexts(const QComboBox *cb)
{
    QStringList out;
    for (int i = 0; i < cb->count(); ++i)
        out << cb->itemText(i);
    return out;
}

// Texts of one column over the top-level rows, in the order currently displayed. The sorting
// checks rely on this: after a sort the same call returns the new order.
QStringList column(const QTreeWidget *list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// ------------------------------------------------------- registry address

TEST(AsgRegistryAddress, TheNumberIsOneEncodedValueOfAWebAddress)
{
    // Each row gives a base address, the typed number and the address expected from them. In
    // "12&x=1" the "&" must become %26 and the "=" %3D, otherwise the page would receive a second
    // parameter x; the comma in "1234,12" stays as it is. The last five rows have a base that is
    // no complete http or https address and expect nothing.
    const struct
    {
        const char *base;
        const char *number;
        const char *address; // "" = nothing may open
    } cases[] = {
        {"https://register.example/fupu/", "1234,12",
         "https://register.example/fupu/anzeigen.php?fupunr=1234,12"},
        {"http://register.example/", "1234a", "http://register.example/anzeigen.php?fupunr=1234a"},
        {"https://register.example/fupu/", "12&x=1",
         "https://register.example/fupu/anzeigen.php?fupunr=12%26x%3D1"},
        {"https://register.example/fupu/", "12#top",
         "https://register.example/fupu/anzeigen.php?fupunr=12%23top"},
        {"https://register.example/fupu/", "12?a=b",
         "https://register.example/fupu/anzeigen.php?fupunr=12%3Fa%3Db"},
        {"https://register.example/fupu/", "12 3",
         "https://register.example/fupu/anzeigen.php?fupunr=12%203"},
        // A web server reads a raw "+" in a query as a blank.
        {"https://register.example/fupu/", "12+3",
         "https://register.example/fupu/anzeigen.php?fupunr=12%2B3"},
        {"file:///etc/", "1", ""},
        {"javascript:alert(1)//", "1", ""},
        {"ftp://register.example/", "1", ""},
        {"register.example/fupu/", "1", ""},
        {"", "1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.base) + " | " + c.number);
        const QUrl url = UrlOpener::registryAddress(u(c.base), u("fupunr"), u(c.number));
        // Compared fully encoded, because Qt's default form turns some escapes back into
        // characters, such as %20 into a blank, and would hide a difference. An empty QUrl yields
        // an empty string and so matches the rows without an address.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), u(c.address));
        if (!url.isEmpty()) {
            // Reads the address back the way a receiver would: one parameter whose decoded value
            // is the typed number, and no fragment. This holds however the encoding was done, so
            // it complements the literal comparison above.
            const QUrlQuery q(url);
            EXPECT_EQ(q.queryItems().size(), 1);
            EXPECT_EQ(q.queryItemValue(u("fupunr"), QUrl::FullyDecoded), u(c.number));
            EXPECT_TRUE(url.fragment().isEmpty());
        }
    }
}

// Replaces the handler that opens registry pages with one that records the addresses in `opened`,
// so a test can compare what would have been opened. The handler and both registry settings are
// global and are put back after each test.
class AsgRegistryButton : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        // The lambda captures `this`, so it must not stay installed beyond the fixture's life. The
        // handler returned here is kept for TearDown to reinstall.
        m_previous = RegistryPages::install([this](const QUrl &url) {
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
        Module1::setUseFuPu(true);
        Module1::setFupuPath(u("https://register.example/fupu/"));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the own handler and settings go first, the base
        // fixture last.
        RegistryPages::install(m_previous);
        Module1::setUseFuPu(false);
        Module1::setFupuPath(QString());
        SedimoTest::TearDown();
    }
    // The text of each recorded dialog since the test began. The transcript is not emptied between
    // cases, so callers remember the size and look at what follows it.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &e : dialogs().transcript())
            out << e.value(u("text")).toString();
        return out;
    }
    QStringList opened;
    RegistryPages::Handler m_previous;
};

TEST_F(AsgRegistryButton, OpensThePageOfTheNumberOrSaysWhatIsMissing)
{
    const QString prefix = u("Bitte geben Sie das entprechende Kürzel für den Fundpunkt vor der "
                             "Nummer ein. (M(A,D)KZ 1234,12)");
    const QString missing = u("Sie müssen erst eine gültige Fundpunktnummer eingeben.");
    // The messages depend on how much of the number is there. "1234,12" lacks the letters in front
    // and gives two messages, the hint about the prefix and then the missing number. "MKZ" lacks
    // the digits and gives the second one alone. An empty box, or the link switched off, gives
    // neither message nor page.
    const struct
    {
        const char *mark;
        bool linkOn;
        const char *path;
        QStringList messages;
        const char *opened; // "" = nothing
    } cases[] = {
        {"MKZ 1234,12",
         true,
         "https://register.example/fupu/",
         {},
         "https://register.example/fupu/anzeigen.php?fupunr=1234,12"},
        {"MKZ 12a7",
         true,
         "https://register.example/fupu/",
         {},
         "https://register.example/fupu/anzeigen.php?fupunr=12a7"},
        {"1234,12", true, "https://register.example/fupu/", {prefix, missing}, ""},
        {"MKZ", true, "https://register.example/fupu/", {missing}, ""},
        {"MKZ 12&x=1",
         true,
         "https://register.example/fupu/",
         {},
         "https://register.example/fupu/anzeigen.php?fupunr=12%26x%3D1"},
        {"", true, "https://register.example/fupu/", {}, ""},
        {"MKZ 1234", false, "https://register.example/fupu/", {}, ""},
        {"MKZ 1234",
         true,
         "file:///home/",
         {u("Die eingestellte Adresse des "
            "Fundpunktregisters ist keine Web-Adresse (http "
            "oder https).")},
         ""},
    };
    // One window serves all cases while the settings change underneath it, so the click has to
    // read the switch and the path anew each time instead of keeping what was set at construction.
    frmAsgEingabe w;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mark);
        Module1::setUseFuPu(c.linkOn);
        Module1::setFupuPath(u(c.path));
        opened.clear();
        const int from = messages().size();
        QStringList script;
        // One OK for each expected message. The check after the loop then requires that no dialog
        // came up beyond the scripted ones.
        for (int i = 0; i < c.messages.size(); ++i)
            script << u("msgbox: OK");
        dialogs().addScript(script);
        ctl<QLineEdit>(&w, "txtMKZNummer")->setText(u(c.mark));
        w.cmdShowFupu_Click();
        EXPECT_EQ(messages().mid(from), c.messages);
        // `*c.opened` is the first character, so "" stands for an empty list and anything else for
        // exactly one opened address.
        EXPECT_EQ(opened, *c.opened ? QStringList{u(c.opened)} : QStringList{});
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// ------------------------------------------------------------ the database

class AsgListsDb : public AsgWindowDb
{
protected:
    void beforeMainWindow() override
    {
        // Replaces the users with a known set. The ids return throughout the tests below: 1 is the
        // administrator, 7 owns both excavations of `two()`, and 8 and 9 are the people that
        // releases and ownership are passed to.
        execRaw(u("DELETE FROM tbUser"));
        execRaw(u("INSERT INTO tbUser (UserID, UserName) VALUES (1, 'Admin'), (-1, 'Master'), "
                  "(7, 'Gerd'), (8, 'Anna'), (9, 'Bert')"));
    }
    void TearDown() override
    {
        // A failed test may leave an assignment dialog behind as a top-level widget.
        // `topLevelWidgets()` returns a list of its own, so deleting while walking through it is
        // possible.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmMaZuordnung *>(w))
                delete w;
        // The source test registers a function that refers to one of its local variables, so the
        // registration must not outlive the test. The jump target and the supplement switch are
        // global too and would carry over into the next test.
        Navigation::registerWindow(u("frmQuelle"), {});
        Navigation::setGotoID(QString());
        Module1::setHasAusgrabZusatz(false);
        AsgWindowDb::TearDown();
    }
    // Two excavations of Gerd (7), the second one current.
    void two()
    {
        // The last argument is the owner, stored in AsgAenID. The release tests start from this 7.
        excavation(10, "Alpha", 7);
        excavation(20, "Beta", 7);
        Navigation::setAktAsgID(20);
    }
    // Hides the base class's `open()` and additionally makes the sub-window holding the new window
    // the active one in the MDI area.
    frmAsgEingabe *open()
    {
        frmAsgEingabe *asg = AsgWindowDb::open();
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            if (sub->widget() == asg)
                main->mdiArea()->setActiveSubWindow(sub);
        return asg;
    }
};

TEST_P(AsgListsDb, CoordinatesButtonOpensTheTransformationOfTheCurrentExcavation)
{
    two();
    frmAsgEingabe *w = open();
    auto *b = ctl<QPushButton>(w, "btnKoordinaten");
    ASSERT_NE(b, nullptr);
    // Whether it may be pressed is the edit rights' matter alone.
    EXPECT_FALSE(b->toolTip().startsWith(u("Nicht verfügbar")));
    // `mark()` gives the current position in the dialog transcript, and `textsSince(from)` returns
    // what was recorded after it. Taking the mark before the click keeps earlier dialogs out of
    // the comparison.
    const int from = mark();
    // The answer must be scripted before the click: the dialog is closed through its cancel
    // button, and control then comes back to the test.
    dialogs().addScript({u("dialog: frmTransformKoord click btnCancel")});
    w->btnKoordinaten_Click();
    EXPECT_EQ(textsSince(from), QStringList{u("frmTransformKoord")});
}

// ------------------------------------------------------------- pick lists

TEST_P(AsgListsDb, PeriodSwitchesFilterThePickListsButKeepTheEmptyEntry)
{
    // AuswahlTypNr 1 holds datings and 2 kinds of object. AuswahlNr names the parent entry, so 611
    // and 612 are sub-datings of 601. The last three columns say in which periods an entry is
    // offered; 612 belongs to MA alone although its parent belongs to UFG.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie, UFG, MA, NZ) VALUES "
              "(601, 1, NULL, 1, 'Bronzezeit', 1, 0, 0), (602, 1, NULL, 2, 'Hochmittelalter', 0, "
              "1, 0), (611, 1, 601, 1, 'Frühe Bronzezeit', 1, 0, 0), (612, 1, 601, 2, 'Späte "
              "Bronzezeit', 0, 1, 0), (701, 2, NULL, 1, 'Siedlung', 1, 0, 0), (702, 2, NULL, 2, "
              "'Burg', 0, 1, 0)"));
    two();
    // With UFG alone, 602, 612 and 702 drop out, because their UFG flag is 0. The empty first
    // entry belongs to no period and must survive the filter, while the sub-dating list has no
    // such entry in either case.
    const struct
    {
        bool prehistoric;
        QStringList dating, subDating, kinds;
    } cases[] = {
        {false,
         {u(""), u("Bronzezeit"), u("Hochmittelalter")},
         {u("Frühe Bronzezeit"), u("Späte Bronzezeit")},
         {u(""), u("Siedlung"), u("Burg")}},
        {true, {u(""), u("Bronzezeit")}, {u("Frühe Bronzezeit")}, {u(""), u("Siedlung")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prehistoric);
        // The switches are set before the window opens, and each case gets a window of its own, so
        // the lists are filled under the switches of that case.
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::UFG, true);
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::MA, !c.prehistoric);
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::NZ, !c.prehistoric);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        auto *dating = ctl<QComboBox>(w, "CBDatierung");
        auto *kinds = ctl<QComboBox>(w, "CBObjektArt");
        EXPECT_EQ(comboTexts(dating), c.dating);
        EXPECT_EQ(comboTexts(kinds), c.kinds);
        // The empty entry carries the key 0, which none of the inserted entries uses.
        EXPECT_EQ(dating->itemData(0).toInt(), 0);
        // Index 0 is the empty entry, so index 1 is Bronzezeit with the key 601. The sub-list is
        // looked at after the key release that a user's arrow key would cause, and must then hold
        // the children of 601.
        dating->setCurrentIndex(1);
        QTest::keyRelease(dating, Qt::Key_Down);
        EXPECT_EQ(comboTexts(ctl<QComboBox>(w, "CBDatierung2")), c.subDating);
        // Clearing the mark leaves no pending change when the form unloads. Deleting the parent,
        // the MDI sub-window, deletes the form with it, so the next case does not meet the old
        // window.
        w->contentChanged = false;
        w->unloadForm();
        delete w->parentWidget();
    }
}

TEST_P(AsgListsDb, OnlyTheMainDatingAndObjectListsStartEmpty)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie, UFG, MA, NZ) VALUES (601, 1, NULL, 1, 'Bronzezeit', 1, 1, 1), "
              "(611, 1, 601, 1, 'Frühe Bronzezeit', 1, 1, 1)"));
    two();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *dating = ctl<QComboBox>(w, "CBDatierung");
    // Looked up by text, so the test does not depend on the position of the entry. The key release
    // below then fills the second dating list.
    dating->setCurrentIndex(dating->findText(u("Bronzezeit")));
    QTest::keyRelease(dating, Qt::Key_Up);
    // The first two lists must begin with an empty text. The other three must not contain one at
    // any position, hence the search through all their texts.
    for (const char *name : {"CBDatierung", "CBObjektArt"})
        EXPECT_EQ(ctl<QComboBox>(w, name)->itemText(0), QString()) << name;
    for (const char *name : {"CBDatierung2", "CBMassnahme", "CBEPSG"})
        EXPECT_FALSE(comboTexts(ctl<QComboBox>(w, name)).contains(QString())) << name;
    EXPECT_EQ(comboTexts(ctl<QComboBox>(w, "CBDatierung2")), QStringList{u("Frühe Bronzezeit")});
}

TEST_P(AsgListsDb, DeleteKeyEmptiesTheDatingAndMarksTheRecordExceptWhileAdding)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie, UFG, MA, NZ) VALUES (601, 1, NULL, 1, 'Bronzezeit', 1, 1, 1), "
              "(611, 1, 601, 1, 'Frühe Bronzezeit', 1, 1, 1), (701, 2, NULL, 1, 'Siedlung', 1, "
              "1, 1)"));
    two();
    // The record stores the key of the sub-dating, 611, and not that of its parent 601. The second
    // box must therefore show the stored entry as soon as the window opens.
    execRaw(u("UPDATE tbAusgrab SET AsgDatierung = 611, AsgGrabungsart = 701 WHERE AsgID = 20"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *dating = ctl<QComboBox>(w, "CBDatierung");
    auto *sub = ctl<QComboBox>(w, "CBDatierung2");
    auto *save = ctl<QPushButton>(w, "btnSpeichern");
    ASSERT_EQ(sub->currentText(), u("Frühe Bronzezeit"));
    // The mark has to be clear at this point; otherwise the check after the Delete key would prove
    // nothing about the key.
    ASSERT_FALSE(w->contentChanged);

    // Emptying the main dating must take the sub-datings with it, since they belong to the parent
    // that is no longer chosen. The count of 0 shows that the second list itself is empty, not
    // merely its text.
    QTest::keyRelease(dating, Qt::Key_Delete);
    EXPECT_EQ(dating->currentText(), QString());
    EXPECT_EQ(sub->count(), 0);
    EXPECT_TRUE(w->contentChanged);
    EXPECT_TRUE(save->isEnabled());

    // A key that selects nothing in the other lists leaves the mark alone.
    w->leseDaten();
    auto *kinds = ctl<QComboBox>(w, "CBObjektArt");
    QTest::keyRelease(kinds, Qt::Key_Delete);
    EXPECT_EQ(kinds->currentText(), QString());
    EXPECT_TRUE(w->contentChanged);

    // Cleared before the add begins, so that a mark found at the end can only have been set after
    // this point.
    w->contentChanged = false;
    w->btnAdd_Click();
    ASSERT_TRUE(w->UpdateModus);
    // Clearing the boxes for the add may have enabled saving already; only
    // what the keys do while adding is looked at.
    save->setEnabled(false);
    // Index 1 is a real entry in both lists, so there is something to delete. Outside an add the
    // Delete key marks the record, as shown above; during an add neither key may set the mark or
    // enable saving.
    for (QComboBox *cb : {dating, kinds}) {
        cb->setCurrentIndex(1);
        QTest::keyRelease(cb, Qt::Key_Delete);
        QTest::keyRelease(cb, Qt::Key_Down);
    }
    EXPECT_FALSE(w->contentChanged);
    EXPECT_FALSE(save->isEnabled());
}

TEST_P(AsgListsDb, LeavingAPickListChoosesTheEntryItsTextBegins)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie, UFG, MA, NZ) VALUES (701, 2, NULL, 1, 'Siedlung', 1, 1, 1)"));
    two();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *kinds = ctl<QComboBox>(w, "CBObjektArt");
    // `setEditText` changes the text without choosing an entry. The lower-case "sied" also shows
    // that upper and lower case make no difference when the beginning is compared.
    kinds->setEditText(u("sied"));
    // Sent directly to the box, because a headless run cannot count on a window really having and
    // losing the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(kinds, &out);
    EXPECT_EQ(kinds->currentText(), u("Siedlung"));
    // The text alone is not enough: the current index must have moved too, since the key 701 is
    // read from the item at that index.
    EXPECT_EQ(kinds->itemData(kinds->currentIndex()).toInt(), 701);
}

// ----------------------------------------------------- supplement numbers

TEST_P(AsgListsDb, EnterAddsATypedNumberOnceAndNeverWhileAddingOrEmpty)
{
    Module1::setHasAusgrabZusatz(true);
    two();
    // A number of the other excavation. It must not be listed here, and it is the reason why the
    // total at the end is 2 and not 1.
    execRaw(u("INSERT INTO tbAusgrabZusatz (AsgZusatzID, AsgZusatzTxt, AsgID) VALUES (40, "
              "'Alt-1', 10)"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *box = ctl<DataCombo>(w, "DCAsgZusatz");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 0) << "another excavation's numbers are not listed";
    // Asks the database on each call, so every check sees what is stored at that moment.
    auto rows = [&] { return count(u("SELECT COUNT(*) FROM tbAusgrabZusatz WHERE AsgID = 20")); };

    // The apostrophe would end an SQL text literal if it were put into a statement as it is, and
    // the umlaut shows that the text survives storing and reading. After the insert the number is
    // listed and the box is empty for the next one.
    box->setText(u("Z'17/ä"));
    QTest::keyRelease(box, Qt::Key_Return);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(scalarRaw(u("SELECT AsgZusatzTxt FROM tbAusgrabZusatz WHERE AsgID = 20")).toString(),
              u("Z'17/ä"));
    EXPECT_EQ(comboTexts(box), QStringList{u("Z'17/ä")});
    EXPECT_EQ(box->text(), QString());
    // The row carries its exchange identity.
    EXPECT_FALSE(scalarRaw(u("SELECT mGUID FROM tbAusgrabZusatz WHERE AsgID = 20")).isNull());

    // Three attempts that must add nothing: the same number again, an empty box, and a new number
    // left with Tab instead of Return. One count after all three is enough, because any of them
    // getting through would raise it above 1.
    box->setText(u("Z'17/ä"));
    QTest::keyRelease(box, Qt::Key_Return);
    box->setText(QString());
    QTest::keyRelease(box, Qt::Key_Return);
    box->setText(u("Z-18"));
    QTest::keyRelease(box, Qt::Key_Tab);
    EXPECT_EQ(rows(), 1);

    w->btnAdd_Click();
    ASSERT_TRUE(w->UpdateModus);
    box->setText(u("Z-19"));
    QTest::keyRelease(box, Qt::Key_Return);
    // Counted over all excavations: 'Alt-1' and the number added above. A row stored during the
    // add would show up here under whatever excavation number it had been given.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrabZusatz")), 2);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(AsgListsDb, RightButtonOffersTheDeleteMenuOnlyForAListedNumber)
{
    Module1::setHasAusgrabZusatz(true);
    two();
    execRaw(u("INSERT INTO tbAusgrabZusatz (AsgZusatzID, AsgZusatzTxt, AsgID) VALUES (40, "
              "'Z-1', 20), (41, 'Z-2', 20)"));
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 0, 1)"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *box = ctl<DataCombo>(w, "DCAsgZusatz");

    int from = mark();
    box->setText(u("Z-9"));
    // Sent to the line edit inside the box, because that child widget is the one that receives the
    // mouse there. The unlisted text opens no menu and is removed from the box.
    QTest::mouseRelease(box->lineEdit(), Qt::RightButton);
    EXPECT_EQ(mark(), from) << "no menu for a text that is not listed";
    EXPECT_EQ(box->text(), QString());

    box->setText(u("Z-1"));
    // Setting the text of a listed number also binds its key. The deletion below must hit this row
    // and leave 41 in place.
    EXPECT_EQ(w->DcAsgZusatz_BoundText, u("40"));
    // Two answers in the order in which they are asked for: the menu entry, then Yes to the
    // question that follows.
    script({u("menu: mnuDeleteAsgZusatz"), u("msgbox: Ja")});
    from = mark();
    QTest::mouseRelease(box->lineEdit(), Qt::RightButton);
    // An assertion, because `at(from)` below needs the entry to exist. The first entry after the
    // mark must be the menu itself, ahead of the question.
    ASSERT_GT(mark(), from);
    EXPECT_EQ(dialogs().transcript().at(from).value(u("kind")).toString(), u("menu"));
    EXPECT_EQ(dialogs().transcript().at(from).value(u("title")).toString(), u("mnuPopDelete"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrabZusatz WHERE AsgZusatzID = 40")), 0);
    EXPECT_EQ(comboTexts(box), QStringList{u("Z-2")});
    EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(AsgListsDb, RightButtonOnTheCoordinateCaptionOffersTheMapOfTheExcavation)
{
    two();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // The object name includes the index in parentheses, so it has to be looked up exactly as
    // written here.
    QWidget *caption = ctl<QWidget>(w, "lblFieldLabel(18)");
    // The map window is not part of this build: the entry stands in for it.
    auto *toExtent = main->findChild<QAction *>(u("mnuPopUpGeheZuKoord_1"));
    ASSERT_NE(toExtent, nullptr);
    // Removes all receivers of `triggered`, so choosing the entry runs the counter below and
    // nothing else.
    QObject::disconnect(toExtent, &QAction::triggered, nullptr, nullptr);
    toExtent->setEnabled(true);
    int chosen = 0;
    QObject::connect(toExtent, &QAction::triggered, [&chosen] { ++chosen; });
    // Without a map neither mouse button may bring up a menu, and so nothing is scripted for that
    // pass. With a map, a single new transcript entry for the two clicks shows that the left
    // button still does nothing.
    for (const bool map : {false, true}) {
        SCOPED_TRACE(map);
        Module1::setMapAvailable(map);
        if (map)
            script({u("menu: mnuPopUpGeheZuKoord_1")});
        const int from = mark();
        QTest::mouseRelease(caption, Qt::LeftButton);
        QTest::mouseRelease(caption, Qt::RightButton);
        ASSERT_EQ(mark() - from, map ? 1 : 0);
        if (!map)
            continue;
        const QJsonObject menu = dialogs().transcript().at(from);
        EXPECT_EQ(menu.value(u("title")).toString(), u("mnuPopUpKartierung"));
        QStringList entries;
        for (const auto &e : menu.value(u("buttons")).toArray())
            entries << e.toString();
        EXPECT_EQ(entries, QStringList{u("mnuPopUpGeheZuKoord_1")});
    }
    // Counted over both passes, so the action ran once, in the pass with the map.
    EXPECT_EQ(chosen, 1);
    // The setting is global and would otherwise still be on for the tests that follow.
    Module1::setMapAvailable(false);
}

// ------------------------------------------------------------------ staff

TEST_P(AsgListsDb, StaffListShowsThePeopleAndANewEntryRowLast)
{
    two();
    execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname) VALUES "
              "(5, 'Eva', 'Zorn'), (6, 'Kai', 'Adler'), (11, 'Ute', 'Nebel')"));
    // People 5 and 6 belong to the current excavation and 11 to the other one. This table is the
    // source of the list without dates.
    execRaw(
        u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (5, 20), (6, 20), (11, 10)"));
    // The dated table holds two spans for person 5, who therefore fills two rows, and none for
    // person 6, who is missing from the dated list although the undated table has an entry.
    execRaw(u("INSERT INTO tbMitarbeiterZuordnungN (MAID, AsgID, StartDate, EndDate) VALUES "
              "(5, 20, '2020-03-01 00:00:00', '5000-01-01 00:00:00'), "
              "(5, 20, '2019-01-02 00:00:00', '2019-02-03 00:00:00'), "
              "(11, 10, '2020-01-01 00:00:00', '2020-02-01 00:00:00')"));
    // Without dates the people come by surname, Adler before Zorn, and not by id or order of
    // insertion. With dates the span of 2019 comes before the one of 2020, although it was
    // inserted second. The row for a new entry is last in both.
    const struct
    {
        bool dated;
        QStringList headers;
        QStringList ids, surnames, starts;
    } cases[] = {
        {false,
         {u("ID"), u("Vorname"), u("Nachname")},
         {u("6"), u("5"), u("Neu...")},
         {u("Adler"), u("Zorn"), QString()},
         {}},
        {true,
         {u("ID"), u("Vorname"), u("Nachname"), u("Beginn"), u("Ende")},
         {u("5"), u("5"), u("Neu...")},
         {u("Zorn"), u("Zorn"), QString()},
         {u("02.01.2019"), u("01.03.2020"), QString()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dated);
        Module1::setHasMAZuordnungN(c.dated);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        auto *list = ctl<ListView>(w, "LVMA");
        ASSERT_NE(list, nullptr);
        QStringList headers;
        for (int i = 0; i < list->columnCount(); ++i)
            headers << list->headerItem()->text(i);
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(column(list, 0), c.ids);
        // Limited to the first two rows, the people. The third is the new-entry row, which is
        // examined separately below.
        EXPECT_EQ(column(list, 2).mid(0, 2), c.surnames.mid(0, 2));
        QTreeWidgetItem *last = list->topLevelItem(list->topLevelItemCount() - 1);
        EXPECT_EQ(last->text(1), u("Neu..."));
        EXPECT_TRUE(ListView::isCellBold(last, 1));
        if (c.dated) {
            EXPECT_EQ(column(list, 3).mid(0, 2), c.starts.mid(0, 2));
            // Row 1 is the span beginning in 2020. Its end in the year 5000 is shown as an
            // ordinary date.
            EXPECT_EQ(list->topLevelItem(1)->text(4), u("01.01.5000"));
        }
        // The assignment dialog refreshes the list by name when it closes.
        execRaw(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (11, 20)"));
        // Entered in both tables, so the refreshed list must gain the person whichever table the
        // current case reads.
        execRaw(u("INSERT INTO tbMitarbeiterZuordnungN (MAID, AsgID, StartDate, EndDate) VALUES "
                  "(11, 20, '2021-01-01 00:00:00', '2021-02-01 00:00:00')"));
        // Called by its name at run time. `invokeMethod` returns false if Qt's meta-object system
        // knows no such method, which the compiler would not notice after a renaming.
        EXPECT_TRUE(QMetaObject::invokeMethod(w, "MAListFuellen"));
        EXPECT_TRUE(column(list, 1).contains(u("Ute")));
        // Takes the extra person out again, because the next case expects the same starting data.
        execRaw(u("DELETE FROM tbMitarbeiterZuordnung WHERE MAID = 11 AND AsgID = 20"));
        execRaw(u("DELETE FROM tbMitarbeiterZuordnungN WHERE MAID = 11 AND AsgID = 20"));
        w->unloadForm();
        delete w->parentWidget();
    }
}

TEST_P(AsgListsDb, StaffDoubleClickNeedsTheWriteRightAndRightSixteen)
{
    two();
    execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname) VALUES "
              "(5, 'Eva', 'Zorn')"));
    execRaw(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (5, 20)"));
    Navigation::setAktUserID(7);
    Module1::setUseUserRights(true);
    // The user is 7, the owner of the excavation. Right 0, right 16 and the release are each left
    // out once, and each gap alone must keep the dialog from opening, for the existing row as well
    // as for the new-entry row.
    const struct
    {
        const char *name;
        bool right0, right16, released;
        bool opens;
    } cases[] = {
        {"all three", true, true, true, true},
        {"without right 16", true, false, true, false},
        {"not released", true, true, false, false},
        {"without right 0", false, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty rights table and gets its rights before the window opens,
        // so nothing carries over from the case before.
        execRaw(u("DELETE FROM tbUserRights"));
        if (c.right0)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (7, 0, 1)"));
        if (c.right16)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (7, 16, "
                      "1)"));
        // A release is stored in the rights table as well: RightValue is -10 and UserRight holds
        // the number of the excavation, here 20.
        if (c.released)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (7, 20, "
                      "-10)"));
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        auto *list = ctl<ListView>(w, "LVMA");
        // One person and the new-entry row. The loop below uses exactly these two indexes.
        ASSERT_EQ(list->topLevelItemCount(), 2);
        for (int row : {0, 1}) {
            // The rectangle is in coordinates of the viewport, so the mouse events must go to the
            // viewport and not to the list.
            const QRect r = list->visualItemRect(list->topLevelItem(row));
            // A double-click starts with a press, which chooses the row.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            // The dialog is modal and runs through the dialog service, which
            // hands it to the test and records it.
            bool ran = false;
            const int before = int(dialogs().transcript().size());
            // Installed anew for each row, since it refers to `ran` and `row` of this pass. Row 0
            // must open on the assignment of person 5; row 1 must open in the mode for adding.
            dialogs().setDialogHandler(u("frmMaZuordnung"), [&](QDialog *shown) {
                auto *d = qobject_cast<frmMaZuordnung *>(shown);
                ASSERT_NE(d, nullptr);
                ran = true;
                if (row == 0)
                    EXPECT_EQ(d->rs.field(u("MAID")).toLong(), 5);
                else
                    EXPECT_TRUE(d->UpdateModus) << "the Neu... row adds an assignment";
                // Hiding the dialog ends its modal run, so the double-click below returns.
                d->hide();
            });
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
            // Deletions requested through `deleteLater` wait for the event loop. Carrying them out
            // here keeps a finished dialog from turning up in the search for open ones below.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(ran, c.opens) << row;
            // Checked apart from `ran`: when the dialog may not open, the transcript must not grow
            // either, so no message takes its place.
            EXPECT_EQ(int(dialogs().transcript().size()) > before, c.opens) << row;
        }
        // Empty space below the rows selects nothing and opens nothing.
        const QPoint below(5, list->viewport()->height() - 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
        // Looks for any dialog of this type that still exists, whether from the empty space or
        // from one of the rows.
        for (QWidget *t : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<frmMaZuordnung *>(t), nullptr);
        w->unloadForm();
        delete w->parentWidget();
    }
}

// ---------------------------------------------------------------- sources

TEST_P(AsgListsDb, SourceListShowsOnlyUnlinkedSourcesOfTheExcavation)
{
    two();
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie) VALUES (500, 5, NULL, 1, 'Foto'), (501, 5, NULL, 2, "
              "'Zeichnung')"));
    // Three of the five must stay out: 2 is linked through tbQuellenBezug, 3 belongs to excavation
    // 10, and the category 999 of 4 does not exist in tbAuswahl. That leaves 5 and 1.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenkatID, AsgNr, Sort1) VALUES "
              "(1, 'Planum Süd', 500, 20, 2), (2, 'verknüpft', 500, 20, 1), (3, 'fremd', 500, "
              "10, 1), (4, 'ohne Kategorie', 999, 20, 1), (5, 'Ansicht', 501, 20, 1)"));
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
              "QuellenBezugKategorie) VALUES (1, 2, 77, 394)"));
    QString opened;
    // Notes the jump target at the moment the window is requested and hands back a bare widget, so
    // the test needs no real source window.
    Navigation::registerWindow(u("frmQuelle"), [&opened](qint16) {
        opened = Navigation::gotoID();
        return new QWidget;
    });
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = ctl<ExListView>(w, "LVQuellen");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(column(list, 0), (QStringList{u("5"), u("1")}));
    EXPECT_EQ(column(list, 1), (QStringList{u("Ansicht"), u("Planum Süd")}));
    EXPECT_EQ(column(list, 2), (QStringList{u("Zeichnung"), u("Foto")}));

    // The first click on the category column sorts it ascending, the second reverses it. The
    // second one also brings 5 back above 1, and the steps below depend on that order.
    emit list->header()->sectionClicked(2);
    EXPECT_EQ(column(list, 2), (QStringList{u("Foto"), u("Zeichnung")}));
    emit list->header()->sectionClicked(2);
    EXPECT_EQ(column(list, 2), (QStringList{u("Zeichnung"), u("Foto")}));

    // Moving through the list shows each source's thumbnail once; a click
    // beside the items closes the pop-up.
    QList<qint32> shown;
    Navigation::ThumbPopup popup;
    // Reports the id shown last, or -1 before the first one. This is how the caller can tell that
    // a picture is already up.
    popup.lastNr = [&shown] { return shown.isEmpty() ? -1 : shown.last(); };
    popup.showPic = [&shown](qint32 id, float, float) { shown << id; };
    Navigation::installThumbPopup(popup);
    // Rows 0 and 1 are the sources 5 and 1. Choosing row 1 a second time shows nothing new, and
    // the click beside the items passes the id 0, which gives 5, 1, 0.
    list->setCurrentItem(list->topLevelItem(0));
    list->setCurrentItem(list->topLevelItem(1));
    list->setCurrentItem(list->topLevelItem(1));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {},
                        QPoint(5, list->viewport()->height() - 2));
    // The callbacks refer to the local list `shown`, so they are taken out before the test ends.
    Navigation::installThumbPopup({});
    EXPECT_EQ(shown, (QList<qint32>{5, 1, 0}));

    // Row 1 is still the current item after the click into the empty space, so Return opens source
    // 1.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(opened, u("1"));
    // The source window is open now and takes the next source on activation.
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    // Read from the navigation state and not from `opened`, which is written only when the window
    // is created.
    EXPECT_EQ(Navigation::gotoID(), u("5"));
}

// ------------------------------------------------------ release and owner

class AsgReleaseDb : public AsgListsDb
{
protected:
    void SetUp() override
    {
        AsgListsDb::SetUp();
        // Returning from the base SetUp does not stop this one. If the test was skipped or has
        // failed there, the statements below must not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setUseUserRights(true);
        two();
        // At the start 7 and 8 have the release for excavation 20 and 9 has none. User 8 also has
        // one for excavation 10, which must outlast a withdrawal for 20. Users 7 and 8 have right
        // 0 as well.
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (8, 20, -10), "
                  "(8, 10, -10), (7, 20, -10), (1, 20, -10), (7, 0, 1), (8, 0, 1)"));
        // Source 1 belongs to the owner and lies in the excavation, 2 lies there but belongs to 9,
        // and 3 belongs to the owner but lies in excavation 10. A change of owner of excavation 20
        // may therefore move source 1 alone.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenkatID, AsgNr, Owner) VALUES "
                  "(1, 'eigene', 0, 20, 7), (2, 'fremde', 0, 20, 9), (3, 'andere Grabung', 0, "
                  "10, 7)"));
    }
    // The user is set before the window opens. The button switches the list on and off, so this
    // one click leaves it open. Returns null if there is no window.
    frmAsgEingabe *openList(qint32 user)
    {
        Navigation::setAktUserID(user);
        frmAsgEingabe *w = open();
        if (!w)
            return nullptr;
        ctl<QPushButton>(w, "btnFreigabe")->click();
        return w;
    }
    // Searched by name in the first column, because the order may change when the list is filled
    // again. Null if the user is not listed.
    QTreeWidgetItem *row(frmAsgEingabe *w, const char *name)
    {
        auto *list = ctl<ListView>(w, "LVBenutzer");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == u(name))
                return list->topLevelItem(i);
        return nullptr;
    }
    // The ids among 7, 8 and 9 that have the release for excavation 20, as stored, for example
    // "7,8" at the start. User 1 has one too but is not asked about here.
    QString released()
    {
        QStringList out;
        for (int user : {7, 8, 9})
            if (count(u("SELECT COUNT(*) FROM tbUserRights WHERE RightValue = -10 AND UserRight = "
                        "20 AND UserID = %1")
                          .arg(user)) > 0)
                out << QString::number(user);
        return out.join(u(","));
    }
    // Presses Return with the named user's row current and selected. With a null name no row is
    // selected.
    void pressEnter(frmAsgEingabe *w, const char *name)
    {
        auto *list = ctl<ListView>(w, "LVBenutzer");
        list->clearSelection();
        if (name) {
            list->setCurrentItem(row(w, name));
            row(w, name)->setSelected(true);
        }
        QTest::keyClick(list, Qt::Key_Return);
    }
    // The owners of the sources 1, 2 and 3 in that order, "7,9,7" at the start. One string thus
    // shows both what moved and what stayed.
    QString owners()
    {
        QStringList out;
        for (int id : {1, 2, 3})
            out << scalarRaw(u("SELECT Owner FROM tbQuelle WHERE QuelleID = %1").arg(id))
                       .toString();
        return out.join(u(","));
    }
};

TEST_P(AsgReleaseDb, ListShowsEveryUserButTheAdministratorWithTheReleases)
{
    frmAsgEingabe *w = openList(7);
    ASSERT_NE(w, nullptr);
    auto *list = ctl<ListView>(w, "LVBenutzer");
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(ctl<QPushButton>(w, "btnFreigabe")->text(), u("Zurück"));
    // Sorted by name, which gives the ids 8, 9, 7. The users 1 and -1 are absent, although 1 even
    // has a release.
    EXPECT_EQ(column(list, 0), (QStringList{u("Anna"), u("Bert"), u("Gerd")}));
    EXPECT_EQ(column(list, 1), (QStringList{u("8"), u("9"), u("7")}));
    EXPECT_TRUE(list->isColumnHidden(1)) << "the user id is a key, not shown";
    QStringList checks;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        checks << (list->topLevelItem(i)->checkState(0) == Qt::Checked ? u("x") : u("-"));
    EXPECT_EQ(checks, (QStringList{u("x"), u("-"), u("x")}));

    // Closing and opening again reads the releases anew.
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (9, 20, -10)"));
    // The first click closes the list, the second opens it again. Bert's row must then show the
    // release that was written to the database in between.
    ctl<QPushButton>(w, "btnFreigabe")->click();
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(ctl<QPushButton>(w, "btnFreigabe")->text(), u("Freigabe"));
    ctl<QPushButton>(w, "btnFreigabe")->click();
    EXPECT_EQ(row(w, "Bert")->checkState(0), Qt::Checked);
}

TEST_P(AsgReleaseDb, MarksReleaseAndWithdrawButTheOwnRowStoresNothing)
{
    frmAsgEingabe *w = openList(7);
    ASSERT_NE(w, nullptr);
    // Setting the mark from code sends the same change signal as a click on the box, so the
    // release is stored at once, without a further button.
    row(w, "Bert")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(released(), u("7,8,9"));
    row(w, "Anna")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(released(), u("7,9"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 8 AND UserRight = 10")), 1)
        << "other excavations keep their releases";
    // The current user's own row: neither the release nor the other rights of user 7 may change,
    // and the last check shows that no message appears either.
    row(w, "Gerd")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(released(), u("7,9"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 7 AND UserRight = 0")), 1);
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(AsgReleaseDb, AFormerOwnerCanNoLongerChangeReleasesOrOwner)
{
    frmAsgEingabe *w = openList(7);
    ASSERT_NE(w, nullptr);
    // Another session hands the excavation to Bert meanwhile.
    execRaw(u("UPDATE tbAusgrab SET AsgAenID = 9 WHERE AsgID = 20"));
    script({u("msgbox: OK")});
    int from = mark();
    row(w, "Bert")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(released(), u("7,8"));
    // The refused mark is taken back in the list too, so it again agrees with the database.
    // Setting it back must not count as another change, since exactly one message is expected.
    EXPECT_EQ(row(w, "Bert")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(textsSince(from),
              QStringList{u("Nur der Besitzer der Maßnahme oder der Administrator kann die "
                            "Freigabe ändern.")});

    from = mark();
    // Unlike the mark, the attempt to pass on the ownership is dropped without a message. User 9
    // stays the owner and no source moves.
    pressEnter(w, "Anna");
    EXPECT_EQ(mark(), from);
    EXPECT_EQ(scalarRaw(u("SELECT AsgAenID FROM tbAusgrab WHERE AsgID = 20")).toInt(), 9);
    EXPECT_EQ(owners(), u("7,9,7"));
}

TEST_P(AsgReleaseDb, OwnerChangeMovesTheOwnersSourcesAndClosesTheListForTheFormerOwner)
{
    frmAsgEingabe *w = openList(7);
    ASSERT_NE(w, nullptr);
    int from = mark();
    // Return without a selected row, and another key without one. No answer is scripted, and the
    // mark must not have moved.
    pressEnter(w, nullptr);
    QTest::keyClick(ctl<ListView>(w, "LVBenutzer"), Qt::Key_A);
    EXPECT_EQ(mark(), from) << "no row or another key does nothing";

    script({u("msgbox: OK")});
    pressEnter(w, "Anna");
    EXPECT_EQ(textsSince(from),
              QStringList{u("Der Benutzer Anna ist der neue Besitzer der Maßnahme Beta")});
    EXPECT_EQ(scalarRaw(u("SELECT AsgAenID FROM tbAusgrab WHERE AsgID = 20")).toInt(), 8);
    // Source 1 goes from 7 to 8. Source 2 keeps 9 because it was not the former owner's, and
    // source 3 keeps 7 because it belongs to the other excavation.
    EXPECT_EQ(owners(), u("8,9,7"));
    // The change of owner leaves the releases alone: 7 keeps the one it had. Without ownership,
    // though, the list closes and its button is disabled.
    EXPECT_EQ(released(), u("7,8"));
    EXPECT_TRUE(ctl<ListView>(w, "LVBenutzer")->isHidden());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnFreigabe")->isEnabled());
}

TEST_P(AsgReleaseDb, AdministratorHandsOnAndKeepsTheRefreshedListOpen)
{
    frmAsgEingabe *w = openList(1);
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    pressEnter(w, "Bert");
    // The administrator may pass on an excavation that belongs to someone else. The source that
    // moves is still that of the former owner 7, not one of the user who is acting.
    EXPECT_EQ(scalarRaw(u("SELECT AsgAenID FROM tbAusgrab WHERE AsgID = 20")).toInt(), 9);
    EXPECT_EQ(owners(), u("9,9,7"));
    EXPECT_FALSE(ctl<ListView>(w, "LVBenutzer")->isHidden());
    EXPECT_EQ(ctl<QPushButton>(w, "btnFreigabe")->text(), u("Zurück"));
    // The refreshed list shows what another session released meanwhile.
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (9, 20, -10)"));
    script({u("msgbox: OK")});
    pressEnter(w, "Gerd");
    EXPECT_EQ(row(w, "Bert")->checkState(0), Qt::Checked);
}

TEST_P(AsgReleaseDb, OwnerChangeOfAnExcavationWithoutOwnerMovesNoSource)
{
    execRaw(u("UPDATE tbAusgrab SET AsgAenID = NULL WHERE AsgID = 20"));
    // A missing owner read as a number is 0, and a source with the owner 0 would match it. Such a
    // source must not be moved, so "0" stays in first place while the excavation itself gets its
    // new owner.
    execRaw(u("UPDATE tbQuelle SET Owner = 0 WHERE QuelleID = 1"));
    frmAsgEingabe *w = openList(1);
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    pressEnter(w, "Anna");
    EXPECT_EQ(scalarRaw(u("SELECT AsgAenID FROM tbAusgrab WHERE AsgID = 20")).toInt(), 8);
    EXPECT_EQ(owners(), u("0,9,7"));
}

TEST_P(AsgReleaseDb, AFailedSourceTransferLeavesTheOwnerAsItWas)
{
    frmAsgEingabe *w = openList(7);
    ASSERT_NE(w, nullptr);
    // Makes every statement on tbQuelle fail. Done after the window has opened, so that opening is
    // not affected and the failure strikes during the transfer.
    execRaw(u("ALTER TABLE tbQuelle RENAME TO tbQuelleWeg"));
    script({u("msgbox: OK")});
    const int from = mark();
    pressEnter(w, "Anna");
    // Looks at the last message, since others may come before it. `value()` returns an empty
    // string for an index outside the list, so a run without any message fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(textsSince(from).value(textsSince(from).size() - 1),
              u("Bei der Besitzübergabe der Maßnahme ist ein Fehler aufgetreten."));
    // Excavation and sources change owner together or not at all: if the sources cannot follow, 7
    // must still be the owner.
    EXPECT_EQ(scalarRaw(u("SELECT AsgAenID FROM tbAusgrab WHERE AsgID = 20")).toInt(), 7);
}

// Parameterised tests need an instantiation for their own suite. AsgReleaseDb is a suite of its
// own despite being derived from AsgListsDb, so it has its own line.
SEDIMO_DB_BACKENDS(AsgListsDb);
SEDIMO_DB_BACKENDS(AsgReleaseDb);

} // namespace
