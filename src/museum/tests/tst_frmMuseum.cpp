// The museum object window driven headless on both database kinds: opening
// on all objects, on a search result and on an empty table, the save of the
// object's own fields with its checks, the unsaved-changes question, the
// go-to with its chooser, the delete, and the layout maximised on the
// program's screens.
#include "MuseumFixture.h"
#include "core_ui/Twips.h"
#include "museum/MuseumLayout.h"
#include "shell/frmMain.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

namespace {

using namespace MuseumTest;

// The window with the places it reads before laying itself out.
class LaidOutMuseum : public frmMuseum
{
public:
    using frmMuseum::currentPlaces;
};

// The room of the program's window area when its main window fills a
// screen: the menu, tool and status bars take their share.
QSize programAreaOn(QSize screen)
{
    frmMain frame;
    frame.load();
    frame.resize(screen);
    frame.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return frame.mdiArea()->size();
}

std::string pixels(const QRect &r)
{
    return QStringLiteral("%1, %2, %3 x %4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

bool isQtsOwn(const QWidget *c)
{
    return c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"));
}

// A tab frame: its strip, not the layout, gives it its place.
bool isTabFrame(const QWidget *c)
{
    return qobject_cast<const QStackedWidget *>(c->parentWidget()) != nullptr;
}

// The controls the window names, in frames it names, and its tab frames;
// sorted by name.
QList<QWidget *> namedControls(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *c : window->findChildren<QWidget *>())
        if (!isQtsOwn(c) && (!isQtsOwn(c->parentWidget()) || isTabFrame(c)))
            out.append(c);
    std::stable_sort(out.begin(), out.end(), [](const QWidget *a, const QWidget *b) {
        return a->objectName() < b->objectName();
    });
    return out;
}

// The frame a control stands in as the window names it: a tab frame's is
// its strip.
QWidget *namedFrame(const QWidget *c)
{
    QWidget *frame = c->parentWidget();
    while (isQtsOwn(frame))
        frame = frame->parentWidget();
    return frame;
}

TEST_P(MuseumWindow, OpensOnAllObjectsInTheOrderOfTheirSortKeys)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Museum "));
    EXPECT_EQ(shownName(w), u("Gamma"));
    EXPECT_EQ(ctl(w, "txtMuseum(102)")->text(), u("I-1"));
    EXPECT_EQ(panel(2), u("Anzahl Datensätze: 3    Aktueller Datensatz Nr: 1"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAktualisieren")->isVisible());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "cmdPrint")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_TRUE(w->filterStr().isEmpty());
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(shownName(w), u("Alpha"));
    ctl<QPushButton>(w, "btnEnde")->click();
    EXPECT_EQ(shownName(w), u("Beta"));
    EXPECT_EQ(panel(2), u("Anzahl Datensätze: 3    Aktueller Datensatz Nr: 3"));
    // The chooser lists every object by its designation.
    auto *chooser = ctl<QComboBox>(w, "CBMusObj");
    ASSERT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->itemText(0), u("Alpha"));
    EXPECT_EQ(chooser->itemData(0).toInt(), 11);
    expectCaptionsFit(w);
}

TEST_P(MuseumWindow, ASearchResultOpensFilteredAndLockedAndAReloadBringsAllBack)
{
    threeObjects();
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) VALUES "
              "(501, 1, 'K7', 'a1'), (502, 2, 'K8', 'a2')"));
    const QString sql =
        u("SELECT DISTINCT tbMusObj.*, tbArchiv.KartonNr FROM tbMusObj, tbArchiv WHERE "
          "tbArchiv.FndID = tbMusObj.MusObj_FndID AND tbArchiv.FndArt = tbMusObj.MusObj_FndArt "
          "ORDER BY tbMusObj.Sort1, tbMusObj.Sort2, tbMusObj.Sort3");
    Navigation::setMuseumFilterSQL(sql);
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Navigation::museumFilterSQL().isEmpty());
    EXPECT_EQ(w->filterStr(), sql);
    EXPECT_TRUE(w->showsHandOver(sql, {}));
    EXPECT_FALSE(w->showsHandOver(sql + u(" "), {}));
    EXPECT_EQ(w->rs.recordCount(), 2);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
    w->geheZu(12);
    EXPECT_EQ(shownName(w), u("Beta"));

    // An object outside the result: the shown one stays.
    script({u("msgbox: OK")});
    const int m = mark();
    w->geheZu(13);
    EXPECT_EQ(textsSince(m), QStringList{u("Leider nichts gefunden!")});
    EXPECT_EQ(shownName(w), u("Beta"));

    // The save writes the object's own row, also over the search's query.
    ctl(w, "txtMuseum(102)")->setText(u("neu"));
    save(w);
    EXPECT_EQ(stored("MusObj_SonstInvNr", 12), u("neu"));
    EXPECT_EQ(shownName(w), u("Beta"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());

    w->reloadAndGotoRS(13);
    EXPECT_EQ(w->rs.recordCount(), 3);
    EXPECT_EQ(shownName(w), u("Gamma"));
    EXPECT_EQ(w->filterStr(), sql);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
}

TEST_P(MuseumWindow, AnEmptyTableOffersTheNewObjectWindowThenCloses)
{
    int runs = 0;
    dialogs().setDialogHandler(u("frmNewEntryMuseum"), [&runs](QDialog *d) {
        ++runs;
        d->reject(); // closed at its first question
    });
    QPointer<QWidget> w = Navigation::LoadNewDoc(44);
    ASSERT_FALSE(w.isNull());
    // Not inside the opener's call: once the window is shown.
    EXPECT_EQ(runs, 0);
    for (int i = 0; i < 5 && w; ++i)
        flush();
    EXPECT_EQ(runs, 1);
    dialogs().setDialogHandler(u("frmNewEntryMuseum"), {});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusObj")), 0);
}

TEST_P(MuseumWindow, TheSaveStoresTheFieldsWithSortKeysStampAndAuditRow)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    designation(w)->setText(u("12b Krug"));
    ctl<QPlainTextEdit>(w, "txtMuseum(301)")->setPlainText(u("erste\nzweite"));
    ctl(w, "txtMuseum(400)")->setText(u("Vitrine 3"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    script({u("msgbox: OK")});
    save(w);
    EXPECT_EQ(lastTitle(), u("Änderung Fundnummer"));
    EXPECT_EQ(stored("MusObj_Bezeichnung", 12), u("12b Krug"));
    EXPECT_EQ(stored("Sort1", 12), u("12"));
    EXPECT_EQ(stored("Sort2", 12), u("B KRUG"));
    EXPECT_EQ(stored("Sort3", 12), u("0"));
    EXPECT_EQ(stored("MusObj_Protokoll", 12), u("erste\r\nzweite"));
    EXPECT_EQ(stored("MusObj_Akt_Standort", 12), u("Vitrine 3"));
    EXPECT_EQ(stored("lastChangeUserID", 12), u("2"));
    EXPECT_GE(value(u("SELECT LastChange FROM tbMusObj WHERE MusObj_ID = 12")).toDateTime(),
              before);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMusObj' AND ID = 12 "
                      "AND Bezeichnung = '12b Krug - 2' AND Vorgang = 'geändert'")),
              1);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
}

// A save that moves the object in the sort order: the window stays on that
// object, and the next save writes it again, never the object that now
// stands at its former place. Over all objects and over a search's result.
TEST_P(MuseumWindow, ASaveThatMovesTheObjectKeepsTheWindowOnThatObject)
{
    object(21, "Amphore", 1, 501, 0, "A-1");
    object(22, "Fibel", 2, 502, 0, "F-1");
    execRaw(u("UPDATE tbMusObj SET Sort2 = UPPER(MusObj_Bezeichnung)"));
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) VALUES "
              "(501, 1, 'K7', 'a1'), (502, 2, 'K8', 'a2')"));
    const QString search =
        u("SELECT DISTINCT tbMusObj.*, tbArchiv.KartonNr FROM tbMusObj, tbArchiv WHERE "
          "tbArchiv.FndID = tbMusObj.MusObj_FndID AND tbArchiv.FndArt = tbMusObj.MusObj_FndArt "
          "ORDER BY tbMusObj.Sort1, tbMusObj.Sort2, tbMusObj.Sort3");
    for (const QString &filter : {QString(), search}) {
        SCOPED_TRACE(filter.isEmpty() ? "all objects" : "search result");
        execRaw(u("UPDATE tbMusObj SET MusObj_Bezeichnung = 'Fibel', Sort2 = 'FIBEL', "
                  "MusObj_SonstInvNr = 'F-1' WHERE MusObj_ID = 22"));
        execRaw(u("DELETE FROM tbProtokoll"));
        Navigation::setMuseumFilterSQL(filter);
        QPointer<frmMuseum> w = open();
        ASSERT_FALSE(w.isNull());
        w->geheZu(22);
        ASSERT_EQ(shownName(w), u("Fibel"));
        designation(w)->setText(u("Abel"));
        script({u("msgbox: OK")});
        save(w);
        EXPECT_EQ(shownName(w), u("Abel"));
        ctl(w, "txtMuseum(102)")->setText(u("F-2"));
        save(w);
        EXPECT_EQ(stored("MusObj_Bezeichnung", 21), u("Amphore"));
        EXPECT_EQ(stored("MusObj_SonstInvNr", 21), u("A-1"));
        EXPECT_EQ(stored("MusObj_Bezeichnung", 22), u("Abel"));
        EXPECT_EQ(stored("MusObj_SonstInvNr", 22), u("F-2"));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMusObj' AND "
                          "ID = 21")),
                  0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMusObj' AND "
                          "ID = 22 AND Vorgang = 'geändert'")),
                  2);
        // The window stands on the object it shows.
        EXPECT_EQ(w->rs.field(0).toLong(), 22);
        EXPECT_EQ(panel(2), u("Anzahl Datensätze: 2    Aktueller Datensatz Nr: %1")
                                .arg(w->rs.absolutePosition()));
        EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
        w->parentWidget()->close();
        flush();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
    }
}

TEST_P(MuseumWindow, TheSaveChecksTheDesignation)
{
    threeObjects();
    object(14, "Be%", 1, 504, 4);
    const struct
    {
        const char *typed;
        QStringList answers;
        QStringList texts;   // first lines of the dialogs shown
        const char *stored;  // the designation of object 12 afterwards
        bool saved;
    } cases[] = {
        {"ALPHA", {u("msgbox: OK")},
         {refusal("Die Objektbezeichnung existiert schon, geben Sie bitte eine andere ein.")},
         "Beta", false},
        {"0", {u("msgbox: OK")}, {refusal("Bitte erst eine Objektbezeichnung eingeben.")}, "Beta",
         false},
        // A case-only change of its own designation is no duplicate.
        {"bETA", {u("msgbox: OK")}, {u("Sie haben die Objektbezeichnung geändert.")}, "bETA",
         true},
        // Wildcards are plain characters: "B_ta" and "B%" name no object.
        {"B_ta", {u("msgbox: OK")}, {u("Sie haben die Objektbezeichnung geändert.")}, "B_ta",
         true},
        {"B%", {u("msgbox: OK")}, {u("Sie haben die Objektbezeichnung geändert.")}, "B%", true},
        {"Gelb", {u("msgbox: Abbrechen")}, {u("Sie haben die Objektbezeichnung geändert.")}, "Beta",
         false},
    };
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        execRaw(u("UPDATE tbMusObj SET MusObj_Bezeichnung = 'Beta', MusObj_SonstInvNr = 'I-3' "
                  "WHERE MusObj_ID = 12"));
        w->contentChanged = false;
        w->reloadAndGotoRS(12);
        designation(w)->setText(QString::fromUtf8(c.typed));
        ctl(w, "txtMuseum(102)")->setText(u("getippt"));
        script(c.answers);
        const int m = mark();
        save(w);
        QStringList firsts;
        for (const QString &t : textsSince(m))
            firsts << (t.startsWith(u("Sie haben")) ? t.section(u("\r\n"), 0, 0) : t);
        EXPECT_EQ(firsts, c.texts);
        EXPECT_EQ(stored("MusObj_Bezeichnung", 12), QString::fromUtf8(c.stored));
        EXPECT_EQ(stored("MusObj_SonstInvNr", 12), c.saved ? u("getippt") : u("I-3"));
        EXPECT_EQ(ctl<QPushButton>(w, "btnSpeichern")->isEnabled(),
                  !c.saved && QString::fromUtf8(c.typed) != u("Gelb"));
        if (QString::fromUtf8(c.typed) == u("Gelb")) {
            // Cancel puts every stored value back into the fields.
            EXPECT_EQ(shownName(w), u("Beta"));
            EXPECT_EQ(ctl(w, "txtMuseum(102)")->text(), u("I-3"));
        }
    }
    w->contentChanged = false;
}

TEST_P(MuseumWindow, AnEmptyStoredDesignationIsReplacedWithoutTheQuestion)
{
    object(15, "", 1, 505, 0);
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    designation(w)->setText(u("Fibel"));
    const int m = mark();
    save(w);
    EXPECT_TRUE(textsSince(m).isEmpty());
    EXPECT_EQ(stored("MusObj_Bezeichnung", 15), u("Fibel"));
}

TEST_P(MuseumWindow, OverlongTextsAreCutOnlyWhileTheServerLimitsAreOn)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    const QString longName(256, QLatin1Char('x'));
    const QString longMemo(4001, QLatin1Char('p'));

    mHelper::setModOracle(true);
    script({u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    // The designation's box holds no more than its column: nothing to cut.
    designation(w)->setText(longName);
    ctl<QPlainTextEdit>(w, "txtMuseum(301)")->setPlainText(longMemo);
    save(w);
    const QStringList texts = textsSince(m);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts.at(0).startsWith(u("Das Protokoll ist länger als 4000 Zeichen. ")));
    EXPECT_TRUE(texts.at(1).startsWith(u("Sie haben die Objektbezeichnung geändert.")));
    EXPECT_EQ(texts.at(2), u("Das Protokoll ist länger als 4000 Zeichen und wird daher gekürzt."));
    EXPECT_EQ(stored("MusObj_Bezeichnung", 13), longName.left(255));
    EXPECT_EQ(stored("MusObj_Protokoll", 13), longMemo.left(4000));

    mHelper::setModOracle(false);
    const int m2 = mark();
    ctl<QPlainTextEdit>(w, "txtMuseum(306)")->setPlainText(longMemo);
    save(w);
    EXPECT_TRUE(textsSince(m2).isEmpty());
    EXPECT_EQ(stored("MusObj_Museales", 13), longMemo);
}

// The object's own one-line boxes take no more than their columns hold, on
// every kind and whether or not the server limits are on: a pasted text of
// 300 characters is stored as its first 255, not refused by the server.
TEST_P(MuseumWindow, TheOwnBoxesHoldNoMoreThanTheirColumns)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    const QString typed = QString(299, QLatin1Char('n')) + u("Z");
    const char *columns[] = {"MusObj_Bezeichnung", "MusObj_SonstInvNr", "MusObj_Akt_Standort"};
    const char *boxes[] = {"txtMuseum(100)", "txtMuseum(102)", "txtMuseum(400)"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *box = ctl(w, boxes[i]);
        box->selectAll();
        QGuiApplication::clipboard()->setText(typed);
        box->paste();
        EXPECT_EQ(box->text(), typed.left(255)) << boxes[i];
    }
    script({u("msgbox: OK")});
    const int m = mark();
    save(w);
    EXPECT_EQ(kindsSince(m), QStringList{u("msgbox")}) << "only the rename question";
    for (const char *column : columns)
        EXPECT_EQ(stored(column, 13), typed.left(255)) << column;
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
}

TEST_P(MuseumWindow, TheQuestionStopsAtARefusedSaveAndTakesTheLoanSavesOwnResult)
{
    threeObjects();
    auto *w = new MuseumWithSaves;
    showInArea(w);
    ASSERT_TRUE(w->rs.isOpen());
    enum Group { Record, Standort, Loan };
    enum Answer { Saved, Refused, No };
    const struct
    {
        Group group;
        Answer answer;
        bool result;
        bool stillMarked;
    } cases[] = {
        {Record, Saved, true, false},    {Record, Refused, false, true},
        {Record, No, true, true},        {Standort, Saved, true, false},
        {Standort, Refused, false, true}, {Standort, No, true, true},
        {Loan, Saved, true, true},       {Loan, Refused, false, true},
        {Loan, No, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.group) * 10 + int(c.answer));
        execRaw(u("UPDATE tbMusObj SET MusObj_Bezeichnung = 'Beta', MusObj_SonstInvNr = 'I-3' "
                  "WHERE MusObj_ID = 12"));
        w->reloadAndGotoRS(12);
        // A later group is marked too: its question must not decide for a
        // refused save before it.
        w->mark(c.group == Standort, true);
        if (c.group == Record) {
            designation(w)->setText(c.answer == Refused ? u("alpha") : u("Beta"));
            ctl(w, "txtMuseum(102)")->setText(u("geändert"));
        }
        w->standortSaves = c.answer != Refused;
        w->ausleiheSaves = c.answer != Refused;
        QStringList answers{c.answer == No ? u("msgbox: Nein") : u("msgbox: Ja")};
        if (c.answer == Refused && c.group == Record)
            answers << u("msgbox: OK");
        // The questions after a non-refused answer: the loan one (Yes).
        if (c.answer != Refused && c.group != Loan)
            answers << u("msgbox: Ja");
        w->ausleiheSaves = c.group == Loan ? c.answer != Refused : true;
        script(answers);
        const int m = mark();
        EXPECT_EQ(w->checkChanged(), c.result);
        EXPECT_EQ(dialogs().remaining(), QStringList());
        const QStringList texts = textsSince(m);
        ASSERT_FALSE(texts.isEmpty());
        for (int i = m; i < m + texts.size(); ++i) {
            if (texts.at(i - m).startsWith(u("Sie haben den")) || texts.at(i - m).contains(u("Ausleihe")))
                EXPECT_EQ(dialogs().transcript().at(i).value(u("title")).toString(),
                          u("Museumsobjekt"));
        }
        switch (c.group) {
        case Record:
            EXPECT_EQ(w->contentChanged, c.stillMarked);
            EXPECT_EQ(stored("MusObj_SonstInvNr", 12), c.answer == Saved ? u("geändert") : u("I-3"));
            EXPECT_EQ(ctl<QPushButton>(w, "btnSpeichern")->isEnabled(), c.answer == Refused);
            if (c.answer == Refused) {
                EXPECT_EQ(designation(w)->text(), u("alpha"));
                EXPECT_TRUE(w->ausleiheMarked());
            }
            break;
        case Standort:
            EXPECT_EQ(w->standortMarked(), c.stillMarked);
            EXPECT_EQ(w->standortCalls > 0, c.answer != No);
            break;
        case Loan:
            EXPECT_EQ(w->ausleiheMarked(), c.stillMarked);
            break;
        }
        w->standortCalls = w->ausleiheCalls = 0;
        w->contentChanged = false;
        w->mark(false, false);
    }
    delete w->parentWidget();
}

TEST_P(MuseumWindow, TheGoToFindsTheFirstEntryByItsBeginning)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    goTo(w, u("be"));
    EXPECT_EQ(shownName(w), u("Beta"));
    // Nothing begins with it: the entry chosen before.
    goTo(w, u("zz"));
    EXPECT_EQ(shownName(w), u("Beta"));

    script({u("msgbox: OK")});
    int m = mark();
    w->geheZu(0);
    EXPECT_EQ(textsSince(m), QStringList{u("Erst ein Museumsobjekt auswählen!")});

    // An empty chooser only asks about the edits.
    ctl(w, "txtMuseum(102)")->setText(u("x"));
    script({u("msgbox: Nein")});
    m = mark();
    goTo(w, QString());
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).first().startsWith(u("Sie haben den Datensatz geändert")));
    w->contentChanged = false;
}

TEST_P(MuseumWindow, WithoutAChoiceTheGoToSaysNoObjectIsChosen)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    ctl<QComboBox>(w, "CBMusObj")->setCurrentIndex(-1);
    script({u("msgbox: OK")});
    const int m = mark();
    goTo(w, u("zz"));
    EXPECT_EQ(textsSince(m), QStringList{u("Kein Objekt gewählt!")});
    EXPECT_EQ(shownName(w), u("Gamma"));
}

TEST_P(MuseumWindow, TheBoxNumberOptionListsOnlyObjectsWithAnArchiveRow)
{
    threeObjects();
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) VALUES "
              "(501, 1, 'K7', 'a1'), (503, 2, 'K1', 'a3'), (502, 1, 'K9', 'a2')"));
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->setProperty("SearchOpt", 1);
    w->fillMusObjNr();
    auto *chooser = ctl<QComboBox>(w, "CBMusObj");
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->itemText(0), u("K1"));
    EXPECT_EQ(chooser->itemData(0).toInt(), 13);
    EXPECT_EQ(chooser->itemText(1), u("K7"));
    // A right click changes the option without asking about edits.
    ctl(w, "txtMuseum(102)")->setText(u("x"));
    dialogs().setDialogHandler(u("frmAsgSucheOpt"), [](QDialog *d) {
        d->findChild<QAbstractButton *>(u("optSearch(2)"))->click();
        d->findChild<QPushButton *>(u("btnOK"))->click();
    });
    const int m = mark();
    QTest::mouseClick(ctl<QPushButton>(w, "btnGehZu"), Qt::RightButton);
    EXPECT_FALSE(kindsSince(m).contains(u("msgbox"))) << kindsSince(m).join(u(",")).toStdString();
    EXPECT_EQ(w->SearchOpt(), 2);
    EXPECT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->itemText(0), u("I-1"));
    w->contentChanged = false;
}

TEST_P(MuseumWindow, DeletingTheLastObjectAuditsItAndClosesTheWindow)
{
    object(11, "Alpha", 1, 501, 1);
    QPointer<frmMuseum> w = open();
    ASSERT_FALSE(w.isNull());
    ctl(w, "txtMuseum(102)")->setText(u("ungespeichert"));
    script({u("msgbox: Ja")});
    const int m = mark();
    ctl<QPushButton>(w, "btnDelete")->click();
    flush();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Möchten Sie diesen Eintrag aus den Museumsobjekten löschen?")});
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
              u("Bitte Löschoperation bestätigen!"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusObj")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMusObj' AND ID = 11 "
                      "AND Bezeichnung = 'Alpha' AND Vorgang = 'gelöscht'")),
              1);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_P(MuseumWindow, MaximisedOnTheProgramsScreensItStandsWhereTheLayoutPutsIt)
{
    threeObjects();
    // The frame margin and the menu bar (it takes the maximised window's
    // title bar) of the program.
    mHelper::initFrameMargin();
    main->menuBar();
    auto *w = new LaidOutMuseum;
    QMdiSubWindow *sub = showInArea(w);
    ASSERT_TRUE(w->rs.isOpen());
    sub->showMaximized();
    flush();
    const QString shots = qEnvironmentVariable("SEDIMO_SHOT_DIR");
    const struct
    {
        const char *strip;
        int index;
        const char *name;
    } tabs[] = {{"TabStripObjekte", 0, "objektdaten"},
                {"TabStripObjekte", 1, "ausleihe"},
                {"TabStripAusgabe", 0, "bilder"},
                {"TabStripAusgabe", 1, "eigenschaften"}};
    for (const QSize screen : {QSize(1280, 900), QSize(1600, 1000)}) {
        SCOPED_TRACE(screen.width());
        const QSize room = programAreaOn(screen);
        main->resize(main->size() + room - area->size());
        flush();
        ASSERT_EQ(area->size(), room);
        ASSERT_EQ(w->size(), room);

        // A second pass at the size gives what the window applied.
        const QSize outer = sub->frameGeometry().size();
        const MuseumLayout::Places places = MuseumLayout::moveControls(
            QSizeF(Twips::fromPixels(outer.width()), Twips::fromPixels(outer.height())),
            w->currentPlaces(), mHelper::frameMargin(), QString());
        const QList<QWidget *> controls = namedControls(w);
        for (const QWidget *c : controls) {
            const auto it = places.constFind(c->objectName());
            if (it == places.constEnd() || isTabFrame(c))
                continue;
            const QRectF &r = it.value();
            EXPECT_EQ(pixels(c->geometry()),
                      pixels(Twips::rect(qRound(r.left()), qRound(r.top()), qRound(r.width()),
                                         qRound(r.height()))))
                << c->objectName().toStdString();
        }

        for (const auto &tab : tabs) {
            SCOPED_TRACE(tab.name);
            ctl<QTabWidget>(w, tab.strip)->setCurrentIndex(tab.index);
            flush();
            for (const QWidget *c : controls)
                if (c->isVisibleTo(w) && !c->geometry().isEmpty())
                    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry()))
                        << c->objectName().toStdString() << " beyond its frame";
            if (!shots.isEmpty())
                w->grab().save(QStringLiteral("%1/layout-%2-%3-headless.png")
                                   .arg(shots)
                                   .arg(screen.width())
                                   .arg(QLatin1String(tab.name)));
        }
        if (!shots.isEmpty()) {
            // One line per control: name, frame, x, y (in the frame), width,
            // height in pixels, and whether it is shown when its tab is in
            // front.
            QFile rects(QStringLiteral("%1/layout-%2-rects.txt").arg(shots).arg(screen.width()));
            ASSERT_TRUE(rects.open(QIODevice::WriteOnly | QIODevice::Text));
            for (const QWidget *c : controls) {
                const QWidget *frame = namedFrame(c);
                const QRect g(c->mapTo(frame, QPoint(0, 0)), c->size());
                const bool shown = isTabFrame(c) || !c->isHidden();
                rects.write(QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                                .arg(c->objectName(), frame->objectName())
                                .arg(g.x())
                                .arg(g.y())
                                .arg(g.width())
                                .arg(g.height())
                                .arg(QLatin1String(shown ? "visible" : "hidden"))
                                .toUtf8());
            }
        }
        expectCaptionsFit(w);
    }
}

// Whether a box shows its text from its first character (nothing scrolled
// away to the left) once the cursor stands at the text's end.
bool showsWhole(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->end(false);
    box->grab(); // the box works out its scrolling when it paints
    const QMargins m = box->textMargins();
    return box->cursorPositionAt(QPoint(box->contentsRect().left() + m.left() + 3,
                                        box->height() / 2))
           == 0;
}

// A typed date of the loan period, and the protocol line's date with its
// time, shows whole in its box on the program's screens and, for the line's
// date, at the window's design size: "31.05.2027", not "1.05.2027".
TEST_P(MuseumWindow, TypedDatesShowWholeInTheirBoxes)
{
    threeObjects();
    mHelper::initFrameMargin();
    main->menuBar();
    auto *w = new frmMuseum;
    QMdiSubWindow *sub = showInArea(w);
    ctl<QTabWidget>(w, "TabStripObjekte")->setCurrentIndex(1);
    flush();
    EXPECT_TRUE(showsWhole(ctl(w, "txtMuseum(208)"), u("31.05.2027 23:59")))
        << "design size " << w->width();
    sub->showMaximized();
    for (const QSize screen : {QSize(1280, 900), QSize(1600, 1000)}) {
        SCOPED_TRACE(screen.width());
        const QSize room = programAreaOn(screen);
        main->resize(main->size() + room - area->size());
        flush();
        ASSERT_EQ(w->size(), room);
        EXPECT_TRUE(showsWhole(ctl(w, "txtMuseum(205)"), u("31.05.2027")));
        EXPECT_TRUE(showsWhole(ctl(w, "txtMuseum(206)"), u("31.05.2027")));
        EXPECT_TRUE(showsWhole(ctl(w, "txtMuseum(208)"), u("31.05.2027 23:59")));
        // The status chooser beside it keeps its place in the row.
        EXPECT_LT(ctl<QComboBox>(w, "ComboBox200(1)")->geometry().right(),
                  ctl(w, "txtMuseum(208)")->x());
    }
    for (int i : {205, 206, 208})
        ctl(w, QStringLiteral("txtMuseum(%1)").arg(i).toLatin1().constData())->clear();
    w->contentChanged = false;
}

SEDIMO_DB_BACKENDS(MuseumWindow);

TEST_P(MuseumFindData, EachObjectShowsItsFindAndEmptyBoxesForWhatIsMissing)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    const struct
    {
        int object;
        std::map<int, const char *> boxes; // the boxes checked, by index
        const char *kind;                   // the caption beside the find
        bool feature;                       // the feature link is enabled
    } cases[] = {
        {12,
         {{0, "Marktplatz"}, {1, "MP"}, {103, "1990"}, {104, "1992"}, {105, "Altstadt"},
          {106, "12: 3"}, {107, "2"}, {5, "Scherbe"}, {101, "K9"}, {2, "Keramik"},
          {3, "Irdenware"}, {4, "grau"}, {6, "Mittelalter"}, {7, "Spätmittelalter"},
          {109, "1300"}, {110, "1350"}, {300, "Schau 2020"}, {302, "Lit."}, {304, "gut"},
          {307, "Topf"}, {308, "Vorrat"}},
         "Einzelfund", true},
        // The group after a single find: the single find's boxes are empty.
        {11,
         {{0, "Marktplatz"}, {106, "12"}, {5, "Gruppe"}, {101, "K1"}, {6, "Mittelalter"},
          {7, "Spätmittelalter"}, {107, ""}, {2, ""}, {109, ""}, {302, ""}, {307, ""},
          {300, "Schau 2019"}},
         "Fund", true},
        // No sub material, form, dating or archive row: what is there.
        {13,
         {{0, "Marktplatz"}, {106, "12: 4"}, {5, "Rest"}, {2, "Keramik"}, {3, "Irdenware"},
          {4, ""}, {6, ""}, {7, ""}, {101, ""}, {300, ""}, {307, ""}},
         "Einzelfund", true},
        // Another kind reads a single find.
        {14, {{106, "12: 3"}, {307, "Topf"}}, "Einzelfund", true},
        // A group that is gone: every box empty, no excavation.
        {15, {{0, ""}, {1, ""}, {106, ""}, {5, ""}, {101, ""}}, "Fund", false},
        // A group without feature or dating, its "bis" naming no entry.
        {16, {{106, "13"}, {6, ""}, {7, "-"}, {101, ""}}, "Fund", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.object);
        const int m = mark();
        w->geheZu(c.object);
        EXPECT_TRUE(textsSince(m).isEmpty()) << textsSince(m).join(u("|")).toStdString();
        for (const auto &[index, text] : c.boxes)
            EXPECT_EQ(box(w, index), QString::fromUtf8(text)) << "txtMuseum(" << index << ")";
        EXPECT_EQ(ctl<QLabel>(w, "lblFieldLabel(108)")->text(), QString::fromUtf8(c.kind));
        EXPECT_EQ(ctl<QLabel>(w, "LinkImage(2)")->isEnabled(), c.feature);
        EXPECT_EQ(ctl<QLabel>(w, "LinkImage(4)")->isEnabled(), QString::fromUtf8(c.kind) != u("Fund"));
        EXPECT_FALSE(w->contentChanged);
    }
}

// What the window shows of the find it never writes back: those boxes take
// no typing and look so; a box the window stores marks the object changed.
TEST_P(MuseumFindData, TheFindsBoxesTakeNoTypingAndTheObjectsOwnBoxesMarkItChanged)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    auto *save = ctl<QPushButton>(w, "btnSpeichern");
    const QColor editable = designation(w)->palette().color(QPalette::Base);
    const int findBoxes[] = {101, 0,   1,   103, 104, 105, 106, 107, 2,   3,  4,
                             6,   7,   109, 110, 307, 308, 5,   300, 302, 303, 304, 305};
    for (int index : findBoxes) {
        SCOPED_TRACE(index);
        const QString name = QStringLiteral("txtMuseum(%1)").arg(index);
        QWidget *box = w->findChild<QWidget *>(name);
        ASSERT_NE(box, nullptr);
        const QString before = this->box(w, index);
        box->setFocus();
        QTest::keyClicks(box, u("xyz"));
        EXPECT_EQ(this->box(w, index), before);
        EXPECT_NE(box->palette().color(QPalette::Base), editable) << "it looks read-only";
        EXPECT_FALSE(save->isEnabled());
        EXPECT_FALSE(w->contentChanged);
    }
    for (int index : {100, 102, 301, 306, 400}) {
        SCOPED_TRACE(index);
        w->geheZu(12);
        ASSERT_FALSE(save->isEnabled());
        QWidget *box = w->findChild<QWidget *>(QStringLiteral("txtMuseum(%1)").arg(index));
        ASSERT_NE(box, nullptr);
        const QString before = this->box(w, index);
        QTest::keyClicks(box, u("xyz"));
        EXPECT_EQ(this->box(w, index), before + u("xyz"));
        EXPECT_TRUE(save->isEnabled());
        EXPECT_TRUE(w->contentChanged);
        w->contentChanged = false;
    }
}

TEST_P(MuseumFindData, ThePropertiesListExplainsItselfOverEmptySpace)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = w->findChild<QTreeWidget *>(u("LVFundDetails"));
    ASSERT_NE(list, nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), list->viewport()->mapToGlobal(QPointF(20, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->toolTip(), u("Hier finden Sie weitere Angaben zu dem Objekt"));
}

SEDIMO_DB_BACKENDS(MuseumFindData);

} // namespace
