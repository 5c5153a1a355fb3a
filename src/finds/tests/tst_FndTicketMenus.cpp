// The find ticket's ways out and its edit marks, in the window with the real
// main window and its pop-up menus: the label menus hand the chosen record
// to its window (and leave nothing pending when dismissed), the find date
// opens the diary, the quantity labels show their text, the additional
// numbers fill the find number, the global coordinates reach the map and
// come back from it, the find tree's single finds show their description,
// and typing marks the find group and warns about over-long texts.
#include "FindsWindowTest.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_tmpobj.h"
#include "core/db/Module1_materials.h"
#include "core/mHelper.h"
#include "core_ui/Twips.h"
#include "excavation/AsgTree.h"
#include "shell/frmMain.h"
#include "sources/frmThumb.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

// A record window as the ticket reaches it: it notes the pending go-to id
// and hand-overs when it is made, the record a feature jump names, the map's
// pick mode and the point the map is asked to centre on.
class WindowProbe : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Q_INVOKABLE makes the method callable by name through the meta-object, so a caller needs no
    // knowledge of this class. It is found by its name and parameter types, which therefore must
    // not change. Just the id is kept.
    Q_INVOKABLE void loadSpecialNumber(qint32 id, qint32, const QString &) { special = id; }
    Q_INVOKABLE void WMSMoveTo(double x, double y, bool reload)
    {
        // Fixed six decimals make the point comparable as text, without a tolerance. The last
        // figure is the reload flag: 3500005.5 and 5599990 with reload give "3500005.500000
        // 5599990.000000 1".
        movedTo = QStringLiteral("%1 %2 %3").arg(x, 0, 'f', 6).arg(y, 0, 'f', 6).arg(int(reload));
    }
    qint32 special = 0;
    QString movedTo;
};

// A snapshot taken while the window is being made. The go-to id may be taken back right
// afterwards, so reading Navigation later would miss what the window was offered.
struct Opened
{
    QString window;
    QString gotoID;
    qint32 flaecheSchnittID = 0;
    qint32 flaecheArt = 0;
    // Becomes null when the window is deleted, which the tests do between cases. They check it
    // before they use it.
    QPointer<WindowProbe> probe;
};

// Runs the ticket beside a real frmMain, so that the real menus and handlers act, while the record
// windows they open are probes. A test scripts the answer to a menu or message, clicks, and then
// looks into opened, Navigation or the dialog transcript.
class TicketMenus : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The pop-up menus and their handlers are the main window's own.
        for (qint16 doc : {3, 5, 7, 27, 28, 29})
            stub(doc);
        // The pointer is taken back before the old main window is deleted, so that Module1 does
        // not point to a dead object in between. The new window is registered before load() runs.
        Module1::setMainWindow(nullptr);
        delete main.data();
        auto *frame = new frmMain;
        main = frame;
        Module1::setMainWindow(frame);
        frame->load();
        group(1, "1");
        // The second group gives the Next button somewhere to go, which the tests on saving need.
        group(2, "2");
        rights({2});
        m_hadModOracle = mHelper::modOracle();
        // Turns the length guard off. The test on long texts switches it on itself; the earlier
        // state is restored at the end.
        mHelper::setModOracle(false);
    }
    void TearDown() override
    {
        // The description window is reached through static functions and would otherwise outlive
        // the test that showed it.
        frmThumb::unload();
        // The cast gives null when the set-up ended before frmMain was made, and the loop is then
        // left out.
        if (auto *frame = qobject_cast<frmMain *>(main.data()))
            for (QMdiSubWindow *sub : frame->mdiArea()->subWindowList())
                delete sub;
        mHelper::setModOracle(m_hadModOracle);
        // These switches live in Module1 and not in the fixture, so they are put back for the
        // tests that follow.
        Module1::setHasGemarkung(false);
        Module1::setIsFndStMode(false);
        Module1::setAsgZeit(0);
        FindsWindowTest::TearDown();
    }

    void stub(qint16 document)
    {
        const QString cls = Navigation::documentWindowClass(document);
        Navigation::registerWindow(cls, [this, cls](qint16) -> QWidget * {
            auto *w = new WindowProbe;
            w->setObjectName(cls);
            // The hand-overs are read here, inside the factory, because this is the moment at
            // which a real window would find them.
            opened.append({cls, Navigation::gotoID(), Navigation::flaecheSchnittID(),
                           Navigation::flaecheArt(), w});
            return w;
        });
    }
    template <class T = QAction> T *mainChild(const char *name)
    {
        T *c = main->findChild<T *>(u(name));
        // A missing child is recorded as a failure, and nullptr is still returned.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // One entry of the combo, chosen, whose item data is the record's id.
    static void choose(QComboBox *combo, const char *text, qint32 id)
    {
        // On the feature and trench combos this also runs the ticket's own follow-up, so callers
        // have to choose the feature before the trench and the trench before the area.
        combo->clear();
        combo->addItem(u(text), id);
        combo->setCurrentIndex(0);
    }

    // Filled by the factories in the order of opening. Tests with several cases clear it before
    // each one, so its size is the number of windows that case opened.
    QList<Opened> opened;
    bool m_hadModOracle = false;
};

TEST_P(TicketMenus, FindNumberLabelPutsTheGroupOnTheFindList)
{
    frmFndGruppen *w = openWindow();
    ASSERT_EQ(w->txtFndNr->text(), u("1"));
    // The left button offers nothing.
    const int m = mark();
    QTest::mouseClick(w->Label1, Qt::LeftButton);
    EXPECT_EQ(mark(), m);
    // The answer has to be in place before the click, since the menu is answered while the click
    // is still being handled.
    script({u("menu: mnuAddToFndList")});
    QTest::mouseClick(w->Label1, Qt::RightButton);
    ASSERT_EQ(mark(), m + 1);
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("mnuPopUpFndListe"));
    EXPECT_EQ(mainChild<QMenu>("mnuPopUpFndListe")->defaultAction(), mainChild("mnuAddToFndList"));
    EXPECT_EQ(Module1::readTmpObjFile(2), u("1"));
    // The menu's Tag is empty again, so nothing of this choice is left for the next use of the
    // menu.
    EXPECT_EQ(mainChild<QMenu>("mnuPopUpFndListe")->property("Tag").toString(), QString());
    script({u("menu: mnuDelFromFndList")});
    QTest::mouseClick(w->Label1, Qt::RightButton);
    EXPECT_EQ(Module1::readTmpObjFile(2), QString());
}

TEST_P(TicketMenus, LabelMenusOpenTheChosenRecordAndLeaveNothingPendingWhenLeft)
{
    // Under scheme 1 the trench and area labels stand for real trenches and areas, and so have
    // menus.
    Module1::setAsgZeit(1);
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (91, '4', 40)"));
    // The area is of kind 2 and belongs to trench 91. These are the two values that the area menu
    // has to hand over below.
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) VALUES "
              "(62, 'B', 2, 91)"));
    frmFndGruppen *w = openWindow();
    for (const char *menu : {"mnuPopUpQuelleBfn", "mnuPopUpSchnitt", "mnuPopUpFlaeche",
                             "mnuPopUpQuellePhase", "mnuPopUpQuelleBfnK"})
        mainChild<QMenu>(menu)->addAction(u("Anderes"))->setObjectName(u("mnuAnderes"));
    const struct
    {
        // Index into lblFieldLabel. Each label is tried three ways: its entry chosen, another
        // entry chosen, and the menu closed without a choice.
        int label;
        const char *entry;
        bool chosen;
        const char *window;
        const char *pending; // the go-to id after the menu
        bool dismissed = false; // not chosen: the menu closed without a choice
    } cases[] = {
        {1, "mnuGehezuQuelleBfn", true, "frmBfn", ""},
        {1, "mnuGehezuQuelleBfn", false, nullptr, ""},
        {1, "mnuGehezuQuelleBfn", false, nullptr, "", true},
        {17, "mnuSchnittSuchen", true, "frmSchnitt", "91"},
        {17, "mnuSchnittSuchen", false, nullptr, ""},
        {17, "mnuSchnittSuchen", false, nullptr, "", true},
        {18, "mnuPopUpGehezuFlaeche", true, "frmFlaeche", "62"},
        {18, "mnuPopUpGehezuFlaeche", false, nullptr, ""},
        {18, "mnuPopUpGehezuFlaeche", false, nullptr, "", true},
        {19, "mnuGehezuQuellePhase", true, "frmBauPhaseEingabe", "73"},
        {19, "mnuGehezuQuellePhase", false, nullptr, ""},
        {19, "mnuGehezuQuellePhase", false, nullptr, "", true},
        {20, "mnuGehezuQuelleBfnK", true, "frmBfnKomplex", "84"},
        {20, "mnuGehezuQuelleBfnK", false, nullptr, ""},
        {20, "mnuGehezuQuelleBfnK", false, nullptr, "", true},
    };
    // The feature comes first and the trench before the area, because choosing a feature refills
    // the lists below it and choosing a trench refills the areas. In another order an entry set
    // here could be cleared again.
    choose(w->CBBfnNr, "12", 501);
    choose(w->CBSchnitt, "4", 91);
    choose(w->CBFlaeche, "B", 62);
    choose(w->CBFndPhase, "Phase II", 73);
    choose(w->CBFndKomplex, "K 3", 84);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.label) + (c.chosen      ? " chosen"
                                                : c.dismissed ? " dismissed"
                                                              : " left"));
        // Without the reset, an id left pending by the previous case, such as 91, would still be
        // there when the next one checks for an empty id.
        Navigation::resetContextForTests();
        opened.clear();
        // The mark of an earlier choice, not yet taken back by its window.
        mainChild(c.entry)->setProperty("Tag", u("1"));
        // The added entry mnuAnderes stands for a choice that has nothing to do with the go-to, so
        // the "left" cases close the menu with a real choice.
        script({u("menu: ") + u(c.chosen ? c.entry : c.dismissed ? "<cancel>" : "mnuAnderes")});
        QTest::mouseClick(w->lblFieldLabel[c.label], Qt::RightButton);
        // The transcript's title is the menu's object name, which leads back to the menu itself.
        // Its default action must be the go-to entry.
        EXPECT_EQ(
            mainChild<QMenu>(
                dialogs().transcript().last().value(u("title")).toString().toUtf8().constData())
                ->defaultAction(),
            mainChild(c.entry));
        ASSERT_EQ(opened.size(), c.window ? 1 : 0);
        if (c.window) {
            EXPECT_EQ(opened.first().window, u(c.window));
            // The feature window is offered 501 when it is made, but nothing is pending
            // afterwards. For the other labels the id is still pending at the end, since a probe
            // does not take it.
            EXPECT_EQ(opened.first().gotoID, c.label == 1 ? u("501") : u(c.pending));
        }
        if (c.label == 1 && c.chosen) {
            ASSERT_TRUE(opened.first().probe);
            EXPECT_EQ(opened.first().probe->special, 501);
        }
        if (c.label == 18) {
            // Checked for all three ways of leaving the area menu: trench and kind are handed over
            // even when the go-to entry is not chosen. Just the go-to id depends on the choice.
            EXPECT_EQ(Navigation::flaecheSchnittID(), 91);
            EXPECT_EQ(Navigation::flaecheArt(), 2);
        }
        EXPECT_EQ(Navigation::gotoID(), u(c.pending));
        if (c.label == 1 || c.label == 20) {
            // The Tag set to "1" before the click must be gone even when the entry was not chosen,
            // or it would count as a choice at the next opening.
            EXPECT_EQ(mainChild(c.entry)->property("Tag").toString(), QString());
        }
        // subWindowList returns a list of its own, so deleting the windows does not disturb the
        // loop. The next case then starts with an empty main window.
        for (QMdiSubWindow *sub : static_cast<frmMain *>(main.data())->mdiArea()->subWindowList())
            delete sub;
    }
}

TEST_P(TicketMenus, LabelMenusStayClosedInASearchSetWithoutAChoiceOrForQuadrants)
{
    Module1::setAsgZeit(1);
    frmFndGruppen *w = openWindow();
    // Taken once for the whole test and compared at its end, so one menu too many at any step
    // fails it.
    const int m = mark();
    // Nothing chosen in the combo.
    w->CBBfnNr->clear();
    QTest::mouseClick(w->lblFieldLabel[1], Qt::RightButton);
    // From here the combos hold valid choices, so what keeps a menu closed is the button, the
    // label, the search set or the scheme, and no longer a missing choice.
    choose(w->CBBfnNr, "12", 501);
    choose(w->CBSchnitt, "Q1", 91);
    choose(w->CBFlaeche, "Fl 2", 62);
    // The left button, and labels without a menu.
    QTest::mouseClick(w->lblFieldLabel[1], Qt::LeftButton);
    QTest::mouseClick(w->lblFieldLabel[16], Qt::RightButton);
    // A search set.
    w->setFilterSuche(true);
    QTest::mouseClick(w->lblFieldLabel[1], Qt::RightButton);
    w->setFilterSuche(false);
    // Feature quadrants: the trench and area labels hold quadrants and
    // feature areas, which the trench and area windows do not know.
    Module1::setAsgZeit(0);
    // With valid ids in both combos, the scheme alone must keep these two menus shut.
    QTest::mouseClick(w->lblFieldLabel[17], Qt::RightButton);
    QTest::mouseClick(w->lblFieldLabel[18], Qt::RightButton);
    EXPECT_EQ(mark(), m);
    EXPECT_EQ(Navigation::gotoID(), QString());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(TicketMenus, FindDateOpensTheDiaryOnThatDay)
{
    // The entry of 5 May belongs to the other excavation. For that day the diary must therefore
    // open with id 0 and not with 8.
    execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum) VALUES (7, 40, "
              "'2023-05-04 00:00:00'), (8, 41, '2023-05-05 00:00:00')"));
    frmFndGruppen *w = openWindow();
    const struct
    {
        // The date is read with or without dots. A day that does not exist, an empty box or a word
        // is no date, and the diary stays closed.
        const char *date;
        const char *diary; // nullptr: the diary does not open
    } cases[] = {
        {"04.05.2023", "7"},     {"04052023", "7"}, {"05.05.2023", "0"},
        {"31.02.2023", nullptr}, {"", nullptr},     {"gestern", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        opened.clear();
        w->txtFndGrpDatum->setText(u(c.date));
        QTest::mouseDClick(w->Label6, Qt::LeftButton);
        ASSERT_EQ(opened.size(), c.diary ? 1 : 0);
        if (c.diary) {
            EXPECT_EQ(opened.first().window, u("frmTagebuch"));
            EXPECT_EQ(opened.first().gotoID, u(c.diary));
        }
        for (QMdiSubWindow *sub : static_cast<frmMain *>(main.data())->mdiArea()->subWindowList())
            delete sub;
    }
}

TEST_P(TicketMenus, QuantityLabelShowsItsTextUntilClickedAgainOrThePointerMoves)
{
    frmFndGruppen *w = openWindow();
    w->txtAngabe[2]->setPlainText(u("3 Nägel\n1 Fibel"));
    QTest::mouseClick(w->lblAngabe[2], Qt::LeftButton);
    ASSERT_TRUE(frmThumb::shown());
    EXPECT_EQ(frmThumb::descriptionText(), u("3 Nägel\n1 Fibel"));
    EXPECT_EQ(frmThumb::window()->size(), Twips::size(3500, 4000));
    // A second click on the same label hides the text; the third shows it again for the pointer
    // test below.
    QTest::mouseClick(w->lblAngabe[2], Qt::LeftButton);
    EXPECT_FALSE(frmThumb::shown());
    QTest::mouseClick(w->lblAngabe[2], Qt::LeftButton);
    ASSERT_TRUE(frmThumb::shown());
    // The event is built and sent directly, so the test does not depend on where the real pointer
    // is or on mouse tracking.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w->FrameFndAufnahme, &move);
    EXPECT_FALSE(frmThumb::shown());
    // An empty box shows nothing.
    QTest::mouseClick(w->lblAngabe[0], Qt::LeftButton);
    EXPECT_FALSE(frmThumb::shown());
}

TEST_P(TicketMenus, CtrlPressOnTheFindNumberOffersTheExcavationsAdditionalNumbers)
{
    // B-7 goes in before A-12, so the list has to be sorted by its text. N-1 belongs to excavation
    // 41 and must not be offered, which leaves two entries.
    execRaw(u("INSERT INTO tbAusgrabZusatz (AsgZusatzID, AsgZusatzTxt, AsgID) VALUES (3, 'B-7', "
              "40), (4, 'A-12', 40), (5, 'N-1', 41)"));
    frmFndGruppen *w = openWindow();
    QComboBox *numbers = ctl<QComboBox>(w, "CBInventarnummern");
    ASSERT_NE(numbers, nullptr);
    // Without the cadastral list in use, or without Ctrl, nothing is offered.
    QTest::mouseClick(w->txtFndNr, Qt::LeftButton, Qt::ControlModifier);
    Module1::setHasGemarkung(true);
    QTest::mouseClick(w->txtFndNr, Qt::LeftButton);
    // Covers both clicks above: Ctrl without the cadastral switch, and the switch without Ctrl.
    EXPECT_FALSE(numbers->isVisible());
    QTest::mouseClick(w->txtFndNr, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(numbers->isVisible());
    ASSERT_EQ(numbers->count(), 2);
    EXPECT_EQ(numbers->itemText(0), u("A-12"));
    EXPECT_EQ(numbers->itemData(0).toInt(), 4);
    EXPECT_EQ(numbers->itemText(1), u("B-7"));
    numbers->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
    // sends the signal itself.
    emit numbers->activated(1);
    // The former number 1 is replaced, not extended. The additional number ends with " / ", ready
    // for the find number to follow.
    EXPECT_EQ(w->txtFndNr->text(), u("B-7 / "));
    EXPECT_FALSE(numbers->isVisible());
    EXPECT_TRUE(w->btnSpeichern->isEnabled());
    // Esc takes the list away without a choice.
    QTest::mouseClick(w->txtFndNr, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(numbers->isVisible());
    QTest::keyClick(numbers, Qt::Key_Escape);
    EXPECT_FALSE(numbers->isVisible());
    EXPECT_EQ(w->txtFndNr->text(), u("B-7 / "));
}

TEST_P(TicketMenus, LeavingTheFindNumberTakesTheDefaultFromTheOkButton)
{
    frmFndGruppen *w = openWindow();
    w->btnAktualisieren->setDefault(true);
    w->txtFndNr->setFocus();
    QFocusEvent out(QEvent::FocusOut);
    // Sent straight to the box, so the result does not depend on whether the test window is active
    // on the desktop.
    QCoreApplication::sendEvent(w->txtFndNr, &out);
    EXPECT_FALSE(w->btnAktualisieren->isDefault());
}

// Each text box gets its own round in a new window: type, see the mark, move on, answer the
// question with yes, and read the text from its table.
TEST_P(TicketMenus, EveryTicketTextMarksTheGroupSoThatLeavingAsksAndStores)
{
    const struct
    {
        const char *box;
        const char *stored; // the statement that reads the edit back
    } cases[] = {
        {"txtFndLage", "SELECT FndLage FROM tbFundGrp WHERE FndGrpID = 1"},
        {"txtBemerkung", "SELECT FndSonstiges FROM tbFundGrp WHERE FndGrpID = 1"},
        {"txtSonstiges", "SELECT FndMemo FROM tbFundGrp WHERE FndGrpID = 1"},
        {"txtAngabe(0)", "SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundGrpID = 1 AND "
                         "FundzettelKatNr = 0"},
        {"txtAngabe(5)", "SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundGrpID = 1 AND "
                         "FundzettelKatNr = 5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        frmFndGruppen *w = openWindow();
        ASSERT_EQ(w->txtFndNr->text(), u("1"));
        // Save has to be off at the start, or finding it on after the typing would prove nothing.
        ASSERT_FALSE(w->btnSpeichern->isEnabled());
        QWidget *box = ctl<QWidget>(w, c.box);
        box->setFocus();
        QTest::keyClicks(box, u("Scherbe"));
        EXPECT_TRUE(w->contentChanged);
        EXPECT_TRUE(w->btnSpeichern->isEnabled());
        const int m = mark();
        // Prepared before Next is clicked, because the question about unsaved changes comes up
        // within that click.
        script({u("msgbox: Ja")});
        ctl<QPushButton>(w, "btnVor")->click();
        ASSERT_EQ(textsSince(m).size(), 1);
        EXPECT_TRUE(textsSince(m).first().startsWith(
            u("Sie haben den Datensatz geändert, aber nicht gespeichert.")));
        // The check asks for the typed part, so text that the box already held does not disturb
        // it.
        EXPECT_TRUE(value(c.stored).toString().contains(u("Scherbe")));
        // After storing, the move that raised the question is still carried out.
        EXPECT_EQ(w->txtFndNr->text(), u("2"));
        delete area.data();
        // Objects left to deleteLater go when such events are handled. The test does not return to
        // an event loop between rounds, so it handles them here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The number and the date mark the group just as well.
    frmFndGruppen *w = openWindow();
    for (QLineEdit *box : {w->txtFndNr, w->txtFndGrpDatum}) {
        // The mark is reset for each box, so the number's edit cannot stand in for the date's.
        w->contentChanged = false;
        w->btnSpeichern->setEnabled(false);
        box->setFocus();
        QTest::keyClicks(box, u("1"));
        EXPECT_TRUE(w->contentChanged) << box->objectName().toStdString();
        EXPECT_TRUE(w->btnSpeichern->isEnabled());
    }
}

TEST_P(TicketMenus, LongTextsWarnWhileTypingUnderTheLengthGuardAndStayAsTyped)
{
    frmFndGruppen *w = openWindow();
    const QString limit = u(" ist länger als 4000 Zeichen. \r\nDer Text wird beim Speichern auf "
                            "4000 Zeichen gekürzt.");
    // Without the guard every length passes.
    int m = mark();
    // One character over the limit, with the guard off: no message may come up.
    w->txtSonstiges->setPlainText(QString(4001, QLatin1Char('x')));
    EXPECT_EQ(mark(), m);
    mHelper::setModOracle(true);
    const struct
    {
        QPlainTextEdit *box;
        QString name;
    } cases[] = {
        {w->txtSonstiges, u("Die Beschreibung")},
        {w->txtBemerkung, Module1::ncFundnotiz()},
        {w->txtAngabe[2], Module1::materialNames.value(2, u("Metall"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // Exactly at the limit, so that the single key typed below is what crosses it: 4000
        // becomes 4001.
        c.box->setPlainText(QString(4000, QLatin1Char('y')));
        w->contentChanged = false;
        m = mark();
        script({u("msgbox: OK")});
        // setPlainText leaves the cursor at the start, so it is moved to type at the end.
        c.box->moveCursor(QTextCursor::End);
        QTest::keyClicks(c.box, u("z"));
        EXPECT_EQ(textsSince(m), QStringList{c.name + limit});
        // The warning does not shorten the box: the text still has its 4001 characters.
        EXPECT_EQ(c.box->toPlainText().size(), 4001);
        EXPECT_TRUE(w->contentChanged);
        // Still too long: every further change warns again.
        script({u("msgbox: OK")});
        QTest::keyClicks(c.box, u("z"));
        // m was not renewed, so the count holds both warnings, the one at 4001 and the one at 4002
        // characters.
        EXPECT_EQ(textsSince(m).size(), 2);
        EXPECT_EQ(c.box->toPlainText().size(), 4002);
        c.box->clear();
    }
}

TEST_P(TicketMenus, DoubleClickOnAGlobalPositionStartsTheMapPickWhichFillsBothBoxes)
{
    // The map is registered here and not in the set-up, because another test needs it to be
    // absent.
    stub(43);
    frmFndGruppen *w = openWindow();
    // The local boxes and the height ignore the double-click; so does the
    // find-spot mode.
    for (int i : {0, 1, 2, 5})
        QTest::mouseDClick(w->txtKoord[i], Qt::LeftButton);
    // A global position is double-clicked in find-spot mode, so the mode alone must keep the map
    // closed.
    Module1::setIsFndStMode(true);
    QTest::mouseDClick(w->txtKoord[3], Qt::LeftButton);
    Module1::setIsFndStMode(false);
    EXPECT_TRUE(opened.isEmpty());
    for (int i : {3, 4}) {
        SCOPED_TRACE(i);
        opened.clear();
        QTest::mouseDClick(w->txtKoord[i], Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1);
        ASSERT_TRUE(opened.first().probe);
        EXPECT_EQ(opened.first().probe->property("gettingCoordinate").toInt(), 1);
        for (QMdiSubWindow *sub : static_cast<frmMain *>(main.data())->mdiArea()->subWindowList())
            delete sub;
    }
    // Starting a pick is not an edit. The mark may come with the point, not with the double-click.
    ASSERT_FALSE(w->contentChanged);
    // The seventh decimal is there to be lost: the box shows 3500123,456789 with six decimals and
    // a comma, and that is also the number stored below.
    w->takeMapPoint(3500123.4567891, 5600000);
    EXPECT_EQ(w->txtKoord[3]->text(), u("3500123,456789"));
    EXPECT_EQ(w->txtKoord[4]->text(), u("5600000,000000"));
    EXPECT_TRUE(w->contentChanged);
    EXPECT_TRUE(w->btnSpeichern->isEnabled());
    script({u("msgbox: Ja")});
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_DOUBLE_EQ(value("SELECT FndKoordRechts FROM tbFundGrp WHERE FndGrpID = 1").toDouble(),
                     3500123.456789);
    EXPECT_DOUBLE_EQ(value("SELECT FndKoordHoch FROM tbFundGrp WHERE FndGrpID = 1").toDouble(),
                     5600000.0);
}

TEST_P(TicketMenus, WithoutTheMapWindowThePickIsAnErrorReportAndChangesNothing)
{
    frmFndGruppen *w = openWindow();
    const int m = mark();
    // The map's document number has no probe in this test, so opening it ends in an error report,
    // whose answer is set here.
    script({u("error: 2")});
    QTest::mouseDClick(w->txtKoord[3], Qt::LeftButton);
    EXPECT_EQ(kindsSince(m), QStringList{u("error")});
    EXPECT_TRUE(textsSince(m).value(0).contains(u("Für das Fenster \"Kartierung\"")))
        << textsSince(m).value(0).toStdString();
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(TicketMenus, ShowInMapCentresOnlyOnTwoPositiveNumbers)
{
    stub(43);
    frmFndGruppen *w = openWindow();
    const struct
    {
        // A comma is the decimal sign and the dots before it group thousands, so "3.500.005,5" is
        // 3500005.5. A single dot without a comma is read as decimal: "5599990.25" keeps its
        // fraction.
        const char *east, *north;
        const char *movedTo; // nullptr: the map is not asked
    } cases[] = {
        {"3500005,5", "5599990", "3500005.500000 5599990.000000 1"},
        {"3.500.005,5", "5599990.25", "3500005.500000 5599990.250000 1"},
        {"", "5599990", nullptr},
        {"0", "5599990", nullptr},
        {"3500005", "-1", nullptr},
        {"3500005", "Nord", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.east) + " / " + c.north);
        opened.clear();
        w->txtKoord[3]->setText(u(c.east));
        w->txtKoord[4]->setText(u(c.north));
        w->btnShowInMap->click();
        // One unusable value is enough to keep the map from being asked: an empty box, zero, a
        // negative number or a word.
        ASSERT_EQ(opened.size(), c.movedTo ? 1 : 0);
        if (c.movedTo) {
            ASSERT_TRUE(opened.first().probe);
            EXPECT_EQ(opened.first().probe->movedTo, u(c.movedTo));
        }
        for (QMdiSubWindow *sub : static_cast<frmMain *>(main.data())->mdiArea()->subWindowList())
            delete sub;
    }
}

TEST_P(TicketMenus, PressOnASingleFindShowsItsDescriptionAndOpeningItHidesIt)
{
    // Clears the entries of this category and the three ids used below, so that the inserts do not
    // collide and the tree has just the six classes made here.
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 34 OR AuswahlID IN (500, 510, 520)"));
    // Metall sorts before Glas: each class keeps its own picture.
    const char *names[6] = {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"};
    // Belongs to names by position: Glas gets 3 and Metall 2, so Metall comes second in the tree
    // although its id, 1052, is higher than that of Glas.
    const int sort[6] = {1, 3, 2, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        auswahl(1050 + i, names[i], 34);
    for (int i = 0; i < 6; ++i)
        execRaw(u("UPDATE tbAuswahl SET Sortierung = %1 WHERE AuswahlID = %2")
                    .arg(sort[i])
                    .arg(1050 + i));
    // A chain under Keramik: 1050, then 500, then 510. The find is given 500 and 510 as materials
    // and 520 as its form.
    auswahl(500, "Irdenware", 34, 1050);
    auswahl(510, "rot", 34, 500);
    auswahl(520, "Topf", 300);
    single(11, "1.1", 1, 100);
    execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = 500, FndMaterialUnter = 510, FndForm = 520 "
              "WHERE FndID = 11"));
    rights({2, 11});
    frmFndGruppen *w = openWindow();
    QTreeWidget *tree = w->TVFunde;
    ASSERT_EQ(tree->topLevelItemCount(), 6);
    QTreeWidgetItem *ceramics = tree->topLevelItem(0);
    EXPECT_EQ(ceramics->text(0), u("Keramik: 2 (100%)"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), u("Metall: 0 (0%)"));
    // The picture follows the class and not its place in the tree. Metall stands second but has
    // icon 8, Glas stands third with icon 7. QIcon has no comparison of its own, so the cache keys
    // are compared.
    EXPECT_EQ(tree->topLevelItem(1)->icon(0).cacheKey(), AsgTree::icon(8).cacheKey());
    EXPECT_EQ(tree->topLevelItem(2)->icon(0).cacheKey(), AsgTree::icon(7).cacheKey());
    // A child of a closed branch has no visible rectangle, and the presses below aim at the centre
    // of one.
    ceramics->setExpanded(true);
    ASSERT_EQ(ceramics->childCount(), 2);
    QTreeWidgetItem *mainMaterial = ceramics->child(0);
    QTreeWidgetItem *find = ceramics->child(1);
    EXPECT_EQ(find->text(0), u("Fund-Nr: 1.1  Irdenware"));
    EXPECT_EQ(ceramics->icon(0).cacheKey(), AsgTree::icon(6).cacheKey());
    EXPECT_EQ(find->icon(0).cacheKey(), AsgTree::icon(5).cacheKey());
    EXPECT_EQ(mainMaterial->icon(0).cacheKey(), AsgTree::icon(5).cacheKey());

    auto press = [&](QTreeWidgetItem *item) {
        // Without an item the press goes near the lower edge of the viewport, meant for the free
        // space below the last row.
        const QPoint at =
            item ? tree->visualItemRect(item).center() : QPoint(5, tree->viewport()->height() - 3);
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    };
    press(find);
    ASSERT_TRUE(frmThumb::shown());
    EXPECT_TRUE(frmThumb::descriptionText().contains(u("Einzelfund: 1 - 1.1")));
    EXPECT_EQ(tree->currentItem(), find);
    // The main material's line describes no single find, so pressing it hides the text, as
    // pressing the free space does further down.
    press(mainMaterial);
    EXPECT_FALSE(frmThumb::shown());
    press(find);
    ASSERT_TRUE(frmThumb::shown());
    press(nullptr);
    EXPECT_FALSE(frmThumb::shown());
    press(find);
    ASSERT_TRUE(frmThumb::shown());
    // Opening the find takes the description away and turns the ticket to the single find, whose
    // number 1.1 then stands in its own box.
    w->openTreeFind(find);
    EXPECT_FALSE(frmThumb::shown());
    EXPECT_EQ(w->FndModus(), u("Auswertung"));
    EXPECT_EQ(w->txtFndEinzelNr->text(), u("1.1"));
}

SEDIMO_DB_BACKENDS(TicketMenus);

} // namespace

#include "tst_FndTicketMenus.moc"
