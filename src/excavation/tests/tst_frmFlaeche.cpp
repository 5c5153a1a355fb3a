// The area and profile window driven headless on both database kinds
// through the window opener: its kind, its fields and commands, its two
// lists with their events, the switching to the other kind and to the
// trench, and its resize layout.
#include "ExcavationTestIds.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/ListSort.h"
#include "excavation/frmFlaeche.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sort.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "sources/frmThumb.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

// Folds a comparator's result of whatever size into -1, 0 or 1, so that two comparators can be
// compared for direction alone. 7 gives 1 - 0 = 1, -3 gives 0 - 1 = -1, and 0 stays 0.
int signOf(int v)
{
    return (v > 0) - (v < 0);
}

// SetUp stores this trench with the same number as trench 101 but under excavation 41. A query
// that goes by the trench number, or forgets the excavation, would mix the two.
constexpr qint32 TrenchB = 103; // "1" of Burgberg

// What an opened stand-in window found in the context when it was made.
struct OpenedArea
{
    QString windowClass;
    // Copied while the factory runs, because the tests clear the pending id again afterwards.
    QString gotoID;
    qint32 asg = 0;
    bool gotoNew = false;
};

class AreaWindow : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so that the size is already in place when the base
        // prepares its main window.
        m_mainSize = QSize(1400, 1000);
        RecordWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the statements below would still run, against a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The write right the tests rely on. Tests for a user without it empty tbUserRights and
        // switch to user 2.
        rights(1, {6});
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        // Trenches 101 and 102 belong to excavation 40 and trench 103 to 41. The number "1" occurs
        // in both excavations on purpose.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, Sort3) "
                  "VALUES (101, '1', 40, 1, ' ', 0), (102, '2', 40, 2, ' ', 0), "
                  "(103, '1', 41, 1, ' ', 0)"));
        Navigation::setAktAsgID(Testgrabung);
        // AWaitingRecordOfTheOtherKindIsNotFound looks this action up by name and follows its Tag,
        // so it has to exist before a window opens.
        mainEntry("mnuPopUpGehezuFlaeche", u("1"));
        mainMenu("mnuWerteuebernehmen");
        Excavation::registerWindows();
        for (const char *cls : {"frmBfn", "frmQuelle", "frmSchnitt"})
            stub(cls);
    }
    void TearDown() override
    {
        // The installed callbacks may hold references to local variables of a test body that has
        // already returned. They are dropped first, before the rest of the teardown can trigger
        // one.
        Navigation::installThumbPopup({});
        frmThumb::unload();
        RecordWindowTest::TearDown();
    }

    // A stand-in for a window of another part of the program.
    void stub(const char *cls)
    {
        const QString name = u(cls);
        // The factory outlives this call, so it holds its own copy of the name. It also holds the
        // fixture pointer, through which each opened window is noted.
        Navigation::registerWindow(name, [this, name](qint16) -> QWidget * {
            // The context is read at the moment the window is made. This is what a real window
            // would find there, before anything else can change it.
            opened.append(
                {name, Navigation::gotoID(), Navigation::aktAsgID(), Navigation::gotoNew()});
            auto *w = new QWidget;
            w->setObjectName(name);
            return w;
        });
    }

    // Inserts one area (art 1) or profile (art 2). The number goes into the SQL text as it is, so
    // it must not contain an apostrophe. sort1 is not derived from nr: a caller that cares about
    // the order passes a fitting value, such as 2 for "2a".
    void row(qint32 id, const char *nr, qint32 trench, qint32 art, int sort1 = 0)
    {
        // The marker %1 stands twice and arg() replaces both, so the GUID follows from the id:
        // record 202 gets 'g202', which the delete test looks for.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt, "
                  "Sort1, Sort2, Sort3, mGUID) VALUES (%1, '%2', %3, %4, %5, ' ', 0, 'g%1')")
                    .arg(id)
                    .arg(u(nr))
                    .arg(trench)
                    .arg(art)
                    .arg(sort1));
    }
    // Areas "3" and "5" and profile "3" of trench 1, area "3" of trench 2.
    void someRecords()
    {
        // The number "3" occurs three times, differing in trench or kind. A window on Trench1 must
        // therefore find two records for kind 1 and one for kind 2, and a filter that ignores
        // either column shows up in the counts.
        row(201, "3", Trench1, 1, 3);
        row(202, "5", Trench1, 1, 5);
        row(203, "3", Trench1, 2, 3);
        row(204, "3", Trench2, 1, 3);
    }
    // Opens the window the way the program does: the request goes into the navigation context
    // first, then the opener makes the window, which reads the request. Returns null if the window
    // was destroyed while opening or if the opener delivered something else, so callers check the
    // result before using it.
    frmFlaeche *openWindow(qint32 trench, qint32 art, bool isNew = false, qint32 id = 0)
    {
        Navigation::setGotoFlaeche(trench, art, isNew, id);
        // A guarded pointer, because a window with nothing to show may close itself during the
        // event processing that follows. A raw pointer could dangle then.
        QPointer<QWidget> w = Navigation::LoadNewDoc(28);
        QCoreApplication::processEvents();
        return qobject_cast<frmFlaeche *>(w.data());
    }
    // Lists the area windows the user could see. A closed sub-window can stay in the list of the
    // MDI area until it is deleted, so hidden ones are left out.
    QList<frmFlaeche *> areaWindows() const
    {
        QList<frmFlaeche *> out;
        for (QMdiSubWindow *sub : area->subWindowList())
            if (auto *f = qobject_cast<frmFlaeche *>(sub->widget()))
                if (sub->isVisible())
                    out << f;
        return out;
    }
    // Turns each row into one string with its columns joined by "|", so that a whole list can be
    // compared at once. The first column holds the record id: feature 502 with number B2 becomes
    // "502|B2".
    static QStringList rows(QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(u("|"));
        }
        return out;
    }

    QList<OpenedArea> opened;
};

// Opens the window once per kind and checks what depends on it. Kind 7 must find the same two
// records as kind 1, which shows that an unknown kind is turned into areas before the records are
// read, not just for the labels.
TEST_P(AreaWindow, KindDecidesButtonsLevelIconHelpAndWording)
{
    const struct
    {
        const char *what;
        qint32 trench, art;
        bool areaButton, profileButton, level;
        qint32 help;
        const char *word;
        int records;
    } cases[] = {
        {"areas", Trench1, 1, false, true, true, 1015, "Fläche", 2},
        {"profiles", Trench1, 2, true, false, false, 10152, "Profil", 1},
        {"any other kind is areas", Trench1, 7, false, true, true, 1015, "Fläche", 2},
    };
    someRecords();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frmFlaeche *w = openWindow(c.trench, c.art);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u("Fläche- und Profilverwaltung "));
        EXPECT_EQ(w->rs.recordCount(), c.records);
        EXPECT_FALSE(w->UpdateModus);
        // isVisibleTo asks whether the button would show if the window did. The answer depends on
        // the button's own state and not on whether the main window is on screen.
        EXPECT_EQ(ctl<QPushButton>(w, "btnflaeche(0)")->isVisibleTo(w), c.areaButton);
        EXPECT_EQ(ctl<QPushButton>(w, "btnflaeche(1)")->isVisibleTo(w), c.profileButton);
        EXPECT_TRUE(ctl<QPushButton>(w, "btnflaeche(2)")->isVisibleTo(w));
        EXPECT_EQ(ctl<QPushButton>(w, "btnflaeche(2)")->text(), u("Schnitt"));
        EXPECT_EQ(ctl(w, "txtNiveau")->isVisibleTo(w), c.level);
        EXPECT_EQ(ctl<QLabel>(w, "lblFieldLabel(6)")->isVisibleTo(w), c.level);
        EXPECT_EQ(w->helpContextID(), c.help);
        // Icons have no comparison of their own, so both are drawn at the same size and compared
        // pixel by pixel. The check after the loop makes sure that the two kinds differ, without
        // which this one would prove little.
        EXPECT_EQ(w->windowIcon().pixmap(16).toImage(),
                  frmFlaeche::kindIcon(c.level ? 1 : 2).pixmap(16).toImage());
        // Remembers the present end of the dialog transcript. textsSince(m) then returns just the
        // messages of the step under test.
        const int m = mark();
        // The answer has to be queued before the call, because the message box is answered while
        // geheZu is still running.
        script({u("msgbox: OK")});
        // Id 0 stands for no choice in the go-to list, so the window asks for one instead of
        // searching.
        w->geheZu(0);
        EXPECT_EQ(textsSince(m), QStringList{u("Erst %1 auswählen!").arg(u(c.word))});
        // The change question carries the kind word as its title.
        ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("geändert"));
        const int q = mark();
        script({u("msgbox: Nein")});
        // True lets the caller go on, also after the answer No, which gives up the changes.
        EXPECT_TRUE(w->checkChanged());
        ASSERT_EQ(textsSince(q).size(), 1);
        EXPECT_EQ(dialogs().transcript().at(q).value(u("title")).toString(), u(c.word));
        // The answer No leaves the change flag set. It is cleared by hand so that unloadForm does
        // not ask once more with no answer queued.
        w->contentChanged = false;
        expectCaptionsFit(w);
        w->unloadForm();
        flush();
    }
    EXPECT_NE(frmFlaeche::kindIcon(1).pixmap(16).toImage(),
              frmFlaeche::kindIcon(2).pixmap(16).toImage());
}

TEST_P(AreaWindow, ShowsOnlyTheRecordsOfItsTrenchAndKindInNumberOrder)
{
    someRecords();
    row(205, "10", Trench1, 1, 10);
    // Inserted last but with the lowest sort value, so neither insertion order nor id order would
    // put it first.
    row(206, "2a", Trench1, 1, 2);
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    QComboBox *goTo = ctl<QComboBox>(w, "CBFlPGeheZu");
    QStringList numbers;
    for (int i = 0; i < goTo->count(); ++i)
        numbers << goTo->itemText(i);
    // Plain text order would put "10" first. The expected order follows Sort1: 2, 3, 5, 10.
    EXPECT_EQ(numbers, (QStringList{u("2a"), u("3"), u("5"), u("10")}));
    EXPECT_EQ(ctl(w, "txtFlaecheName")->text(), u("2a"));
    EXPECT_EQ(ctl<QLabel>(w, "LabelAusgrabung")->text(), u("Testgrabung - Fläche 2a in Schnitt 1"));
    EXPECT_EQ(Navigation::statusText(2), u("Anzahl Datensätze: 4    Aktueller Datensatz Nr: 1"));
    // The profile and the other trench's area of the same number are not
    // in this window.
    const int m = mark();
    // One answer for each of the two searches that follow.
    script({u("msgbox: OK"), u("msgbox: OK")});
    w->geheZu(203);
    w->geheZu(204);
    EXPECT_EQ(textsSince(m),
              (QStringList{u("Leider nichts gefunden!"), u("Leider nichts gefunden!")}));
    // A search that finds nothing leaves the shown record where it was.
    EXPECT_EQ(ctl(w, "txtFlaecheName")->text(), u("2a"));
}

// Saving must rebuild the go-to list from the database, not just patch the entry of the saved
// record. The third case proves it: another user's record appears although this window never added
// it.
TEST_P(AreaWindow, SaveReadsTheGoToListAgain)
{
    const struct
    {
        const char *what;
        const char *number;
        bool otherUserAdds;
        QStringList listed;
    } cases[] = {
        {"unchanged", "3", false, {u("3"), u("5")}},
        {"renamed", "4", false, {u("4"), u("5")}},
        {"added elsewhere", "3", true, {u("3"), u("4a"), u("5")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case inserts the same ids again, so the rows of the case before have to go first.
        execRaw(u("DELETE FROM tbFlaeche"));
        someRecords();
        frmFlaeche *w = openWindow(Trench1, 1);
        ASSERT_NE(w, nullptr);
        // Written straight to the table after the window has read its records. The window can
        // learn of it only by reading again.
        if (c.otherUserAdds)
            row(207, "4a", Trench1, 1, 4);
        ctl(w, "txtFlaecheName")->setText(u(c.number));
        ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("neu beschrieben"));
        // The question comes only when the number has changed, so an answer is queued only for the
        // renaming case.
        if (u(c.number) != u("3"))
            script({u("msgbox: OK")}); // the rename question
        ctl<QPushButton>(w, "btnSpeichern")->click();
        auto *goTo = ctl<QComboBox>(w, "CBFlPGeheZu");
        QStringList numbers;
        for (int i = 0; i < goTo->count(); ++i)
            numbers << goTo->itemText(i);
        EXPECT_EQ(numbers, c.listed);
        // Each entry carries its record id as item data. Record 201 stays first also as "4",
        // because that still comes before "5".
        EXPECT_EQ(goTo->itemData(0).toInt(), 201);
        // The rebuilt list has no entry chosen, so it does not point at a record the user never
        // picked.
        EXPECT_EQ(goTo->currentIndex(), -1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheID = 201 AND "
                          "FlaecheBemerkung = 'neu beschrieben'")),
                  1);
        w->unloadForm();
        flush();
    }
}

// Each inserted link either belongs in a list or differs in one respect that must keep it out. The
// expected rows thus check the joins and filters as well as the order.
TEST_P(AreaWindow, ListsShowTheRecordsFeaturesAndSources)
{
    row(201, "3", Trench1, 1, 3);
    row(203, "3", Trench1, 2, 3);
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(501, 'B10', 40, 10, ' ', 0), (502, 'B2', 40, 2, ' ', 0), "
              "(503, 'B7', 40, 7, ' ', 0)"));
    // 503 belongs to the trench only.
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (501, 201), (502, 201), "
              "(999, 201)"));
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (503, 101)"));
    // The category text of the third source column. All the sources below point to this entry.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie) VALUES "
              "(9001, 39, 'Foto')"));
    // Source 3 belongs to excavation 41 and must not appear. Sources 1, 2 and 4 share the same
    // sort keys, while source 5 has Sort1 = 1 and so comes last.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, AsgNr, Sort1, Sort2, "
              "Sort3) VALUES (1, 'Zeta', 'a.jpg', 9001, 40, 0, ' ', 0), "
              "(2, 'Alpha', 'b.jpg', 9001, 40, 0, ' ', 0), "
              "(3, 'Fremd', 'c.jpg', 9001, 41, 0, ' ', 0), "
              "(4, 'Schnittlink', 'd.jpg', 9001, 40, 0, ' ', 0), "
              "(5, NULL, 'e.jpg', 9001, 40, 1, ' ', 0)"));
    // The link of source 4 has category 394 instead of 396, so it does not count for an area
    // although its BezugID matches. Source 1 is linked to both the area and the profile.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
              "(1, 201, 396), (2, 201, 396), (3, 201, 396), (4, 201, 394), (5, 201, 396), "
              "(1, 203, 396)"));
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    auto *features = ctl<QTreeWidget>(w, "LVBfn");
    auto *sources = ctl<QTreeWidget>(w, "LVQuellen");
    // Sort1 puts B2 (2) before B10 (10). Feature 999 has a link but no record in tbBefund, so it
    // gives no row.
    EXPECT_EQ(rows(features), (QStringList{u("502|B2"), u("501|B10")}));
    // Equal sort keys: file names decide, not designations; Null shows " ".
    EXPECT_EQ(rows(sources), (QStringList{u("1|Zeta|Foto"), u("2|Alpha|Foto"), u("5| |Foto")}));
    EXPECT_EQ(features->headerItem()->text(1), u("BefundNr"));
    EXPECT_EQ(sources->headerItem()->text(2), u("Kategorie"));
    w->unloadForm();
    flush();
    // The same link kind names profiles too.
    w = openWindow(Trench1, 2);
    ASSERT_NE(w, nullptr);
    // The feature links name area 201 only. The profile has the same number and trench but its own
    // id, so its list is empty.
    EXPECT_TRUE(rows(ctl<QTreeWidget>(w, "LVBfn")).isEmpty());
    EXPECT_EQ(rows(ctl<QTreeWidget>(w, "LVQuellen")), QStringList{u("1|Zeta|Foto")});
}

TEST_P(AreaWindow, NumbersAreUniquePerTrenchAndKind)
{
    someRecords();
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    ctl<QPushButton>(w, "btnAdd")->click();
    // The add button switches the window to entering a new record. UpdateModus stays true until
    // the record is stored or the entry is cancelled.
    ASSERT_TRUE(w->UpdateModus);
    QLineEdit *nr = ctl(w, "txtFlaecheName");
    QPushButton *ok = ctl<QPushButton>(w, "btnAktualisieren");

    int m = mark();
    script({u("msgbox: OK")});
    // First attempt with an empty number, which is refused before the uniqueness check has
    // anything to compare.
    ok->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Sie müssen eine Bezeichnung eingeben.\r\nDrücken Sie "
                                           "OK, um es zu wiederholen.")});
    nr->setText(u("3"));
    m = mark();
    script({u("msgbox: OK")});
    ok->click();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Fläche 3 existiert schon, geben Sie bitte eine andere Bezeichnung "
                            "ein.\r\nDrücken Sie OK, um es zu wiederholen.")});
    // A refused number keeps the window in add mode, so the user can correct it without losing the
    // other input.
    EXPECT_TRUE(w->UpdateModus);
    // Still the three records of someRecords: 201, 203 and 204.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheNr = '3'")), 3);
    script({u("msgbox: Nein")}); // no new record when the window closes
    w->unloadForm();
    flush();

    // Beside an area "3" of the trench, and in a trench with an area "3"
    // of another trench, a profile "3" is new.
    execRaw(u("DELETE FROM tbFlaeche WHERE FlaecheID = 203"));
    // With profile 203 gone the trench has no profile left. The window opens straight in add mode
    // because a new record is requested.
    w = openWindow(Trench1, 2, true);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->UpdateModus);
    ctl(w, "txtFlaecheName")->setText(u("3"));
    ctl<QPushButton>(w, "btnAktualisieren")->click();
    // No answer was queued, so the number must be accepted without a message.
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheNr = '3' AND FlaecheArt = 2 "
                      "AND FlaecheSchnittNr = 101")),
              1);
}

// Follows one new profile from the request to the stored row, then checks the log entry, the
// status line with the next free number, and the buttons that are locked while adding.
TEST_P(AreaWindow, OkStoresTheNewProfileUnderTheWindowsTrenchAndKind)
{
    row(301, "3", Trench1, 2, 3);
    row(302, "12", Trench2, 2, 12);
    // If the hint counted other excavations it would read 41. Limited to excavation 40 the highest
    // number is 12, so the next is 12 + 1 = 13.
    row(303, "40", TrenchB, 2, 40); // another excavation's profile
    frmFlaeche *w = openWindow(Trench1, 2, true);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->UpdateModus);
    // The window takes the request for a new record out of the context when it opens. Left there,
    // the next window would start in add mode too.
    EXPECT_FALSE(Navigation::gotoNew());
    EXPECT_EQ(ctl<QLabel>(w, "LabelAusgrabung")->text(), u("Profil von Schnitt 1"));
    // Leaving for another record or window is locked while the new record is not stored yet.
    for (const char *name : {"btnflaeche(0)", "btnflaeche(2)", "btnGehZu"})
        EXPECT_FALSE(ctl<QPushButton>(w, name)->isEnabled()) << name;
    // The apostrophe checks the quoting of the insert and of the log entry. The queries below
    // write it doubled, as SQL requires.
    ctl(w, "txtFlaecheName")->setText(u("O'Brien"));
    // A date typed without separators is read as day, month and year: 01 02 2020 becomes 1
    // February 2020.
    ctl(w, "txtAngelegt")->setText(u("01022020"));
    // Typed with a decimal point, whereas CommandsAndKeys types a comma. Both must give the right
    // number.
    ctl(w, "txtKoord2Y")->setText(u("2.25"));
    ctl<QPushButton>(w, "btnAktualisieren")->click();

    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheNr = 'O''Brien' AND "
                      "FlaecheArt = 2 AND FlaecheSchnittNr = 101")),
              1);
    EXPECT_DOUBLE_EQ(
        scalarRaw(u("SELECT FlaecheKoord2Y FROM tbFlaeche WHERE FlaecheNr = 'O''Brien'"))
            .toDouble(),
        2.25);
    EXPECT_EQ(scalarRaw(u("SELECT FlaecheAnlage FROM tbFlaeche WHERE FlaecheNr = 'O''Brien'"))
                  .toDateTime()
                  .date(),
              QDate(2020, 2, 1));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt' AND "
                      "Bezeichnung = 'O''Brien'")),
              1);
    // Profiles of this excavation: 3 and 12 (and the new one, Sort1 0).
    EXPECT_EQ(Navigation::statusText(1),
              u("Datensatz wurde hinzugefügt   -  Nächste Profil-Nummer: 13"));
    for (const char *name : {"btnflaeche(0)", "btnflaeche(2)", "btnGehZu"})
        EXPECT_TRUE(ctl<QPushButton>(w, name)->isEnabled()) << name;

    // Save shows the record again: the hint is replaced, not doubled.
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("Süd"));
    ctl<QPushButton>(w, "btnSpeichern")->click();
    // Showing the record again writes the status line anew. Appending the hint to the old text
    // would make the count 2.
    EXPECT_EQ(Navigation::statusText(1).count(u("Nächste Profil-Nummer")), 1);
    EXPECT_TRUE(Navigation::statusText(1).endsWith(u("Nächste Profil-Nummer: 13")));
}

TEST_P(AreaWindow, AreaWindowShowsNoProfileHint)
{
    row(201, "3", Trench1, 1, 3);
    // A profile exists in the same trench, so the area window has something it could show by
    // mistake. The profile window then names 12 + 1 = 13.
    row(301, "12", Trench1, 2, 12);
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Navigation::statusText(1).contains(u("Profil-Nummer")));
    w->unloadForm();
    flush();
    w = openWindow(Trench1, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Navigation::statusText(1).endsWith(u("  -  Nächste Profil-Nummer: 13")));
}

TEST_P(AreaWindow, DeleteRemovesOutlinesAndProfileLinesWithTheRecord)
{
    someRecords();
    // All three outlines point to record 202 and differ in ShapeArt. Those with 4 and 11 go with
    // the record, the one with 3 stays, so the deletion must not go by ShapeBezID alone.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (1, 0, 202, 5, 4, 0), (2, 0, 202, 5, 11, 0), "
              "(3, 0, 202, 5, 3, 0)"));
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ) VALUES (1, 1, 0, 0, 0), (2, 1, 1, 1, 0), "
              "(3, 1, 5, 5, 0)"));
    // Feature 999 has no record, so this link does not block the deletion but has to be removed
    // with it. A link to an existing feature does block, as the next test shows.
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (999, 202)"));
    // The mode and the database kind are set before the deletion, because the entry expected in
    // tbStratDelProt is written in the course of it.
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    // Opens directly on record 202, the second of the list, so that a neighbour is left to show
    // after the deletion.
    frmFlaeche *w = openWindow(Trench1, 1, false, 202);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(ctl(w, "txtFlaecheName")->text(), u("5"));
    const int m = mark();
    script({u("msgbox: Ja")});
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Möchten Sie diesen Eintrag löschen?")});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheID = 202")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeID IN (1, 2)")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID IN (1, 2)")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 3")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 3")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaechenZuordnung")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht' AND "
                      "ProtTable = 'tbFlaeche' AND ID = 202")),
              1);
    // The GUID is kept with the id of the deleted record. It has to be read before the row is
    // gone.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt WHERE ProtTable = 'tbFlaeche' AND "
                      "BFN1ID = 202 AND mGUID = 'g202'")),
              1);
    // The window moves on to the remaining record, and the go-to list shrinks from two entries to
    // one.
    EXPECT_EQ(ctl(w, "txtFlaecheName")->text(), u("3"));
    EXPECT_EQ(Navigation::statusText(1), u("Datensatz wurde gelöscht "));
    EXPECT_EQ(ctl<QComboBox>(w, "CBFlPGeheZu")->count(), 1);
}

// Each blocking row must be enough by itself to refuse the deletion. The window is opened before
// these rows exist, so the check has to query the database at the click and not rely on what was
// loaded.
TEST_P(AreaWindow, DeleteIsRefusedWhileAnythingStillRefersToTheRecord)
{
    const struct
    {
        const char *what;
        const char *sql;
    } blocking[] = {
        {"assigned feature",
         "INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (501, 203)"},
        {"source of another excavation",
         "INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
         "VALUES (1, 203, 396)"},
        {"find group", "INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, "
                       "FndFlaeche) VALUES (1, '1', 40, 1, ' ', 0, 203)"},
    };
    someRecords();
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(501, 'B1', 40, 1, ' ', 0)"));
    frmFlaeche *w = openWindow(Trench1, 2);
    ASSERT_NE(w, nullptr);
    for (const auto &b : blocking) {
        SCOPED_TRACE(b.what);
        execRaw(u(b.sql));
        const int m = mark();
        // Only the refusal is answered. The question whether to delete must not come before it.
        script({u("msgbox: OK")});
        ctl<QPushButton>(w, "btnDelete")->click();
        EXPECT_EQ(textsSince(m), QStringList{u("Es stehen noch andere Daten mit Profil in "
                                               "Beziehung. Löschen Sie erst die Bezüge!")});
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheID = 203")), 1);
        // All three tables are emptied so that the next case is refused for its own reason and not
        // for a leftover row.
        execRaw(u("DELETE FROM tbFlaechenZuordnung"));
        execRaw(u("DELETE FROM tbQuellenBezug"));
        execRaw(u("DELETE FROM tbFundGrp"));
    }
    // Answered No, everything stays.
    script({u("msgbox: Nein")});
    // With nothing referring to the record any more the question does appear, and No must leave
    // both the record and the log untouched.
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheID = 203")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'")), 0);
}

TEST_P(AreaWindow, DeletingTheLastRecordClosesTheWindowAlsoWithoutShapeTables)
{
    row(203, "3", Trench1, 2, 3);
    // The coordinates refer to the shapes by ShapeID, so their table is dropped first.
    execRaw(u("DROP TABLE tbShapeKoordinaten"));
    execRaw(u("DROP TABLE tbShapes"));
    // Deleting the only record closes the window, so the pointer has to notice its destruction.
    QPointer<frmFlaeche> w = openWindow(Trench1, 2);
    ASSERT_FALSE(w.isNull());
    script({u("msgbox: Ja")});
    ctl<QPushButton>(w, "btnDelete")->click();
    flush();
    // Closing may destroy the window at once or only hide it for now. Either counts as closed.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'")), 1);
}

// A trigger makes the removal of the outlines fail. The record, its outline and the log must then
// be as before, since a half-done deletion would leave outlines without a record.
TEST_P(AreaWindow, FailedOutlineRemovalKeepsTheRecord)
{
    someRecords();
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (1, 0, 201, 5, 4, 0)"));
    // Kind 0 is SQLite, where the trigger body can raise the error itself. PostgreSQL needs a
    // separate trigger function.
    if (kind() == 0) {
        execRaw(u("CREATE TRIGGER shapes_locked BEFORE DELETE ON tbShapes BEGIN "
                  "SELECT RAISE(ABORT, 'locked'); END"));
    } else {
        execRaw(u("CREATE FUNCTION shapes_locked() RETURNS trigger AS $$ BEGIN "
                  "RAISE EXCEPTION 'locked'; END $$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER shapes_locked BEFORE DELETE ON tbShapes FOR EACH ROW "
                  "EXECUTE FUNCTION shapes_locked()"));
    }
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    // The user agrees to the deletion, then the database error is reported and answered.
    script({u("msgbox: Ja"), u("error: 1")});
    ctl<QPushButton>(w, "btnDelete")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheID = 201")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht'")), 0);
}

TEST_P(AreaWindow, AddCancelledOnAnEmptyListClosesTheWindow)
{
    row(201, "3", Trench1, 1, 3);
    Navigation::setGotoNew(true);
    QPointer<frmFlaeche> w = openWindow(Trench1, 2, true);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->UpdateModus);
    // The request was this window's, whether it used it or not.
    EXPECT_FALSE(Navigation::gotoNew());
    // In add mode the add button cancels. The list of profiles is empty, so there is no record to
    // return to and the window closes.
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche")), 1);
}

TEST_P(AreaWindow, AddCancelledShowsThePreviousRecordAgain)
{
    someRecords();
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    // Moves to the second record first. A cancel that just showed the first record would otherwise
    // look right.
    ctl<QPushButton>(w, "btnVor")->click();
    ASSERT_EQ(ctl(w, "txtFlaecheName")->text(), u("5"));
    ctl<QPushButton>(w, "btnAdd")->click();
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_EQ(ctl(w, "txtFlaecheName")->text(), QString());
    // The same button that started the entry ends it.
    ctl<QPushButton>(w, "btnAdd")->click();
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(Navigation::statusText(1), u("Hinzufügen abgebrochen "));
    EXPECT_EQ(ctl(w, "txtFlaecheName")->text(), u("5"));
    EXPECT_EQ(ctl<QLabel>(w, "LabelAusgrabung")->text(), u("Testgrabung - Fläche 5 in Schnitt 1"));
    for (const char *name : {"btnflaeche(1)", "btnflaeche(2)", "btnGehZu"})
        EXPECT_TRUE(ctl<QPushButton>(w, name)->isEnabled()) << name;
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche")), 4);
    // A cancelled entry leaves no trace in the log.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

// 4001 characters are one more than the limit. With the guard on, one warning comes while typing
// and one on saving, and 4000 characters are stored. With it off there is no warning and all 4001
// are kept.
TEST_P(AreaWindow, OverlongDescriptionWarnsWhileTypingAndIsCutOnSave)
{
    const struct
    {
        bool guard;
        int warnings;
        int stored;
    } cases[] = {{true, 2, 4000}, {false, 0, 4001}};
    someRecords();
    // The setting is shared by the whole process, so its old value is kept and put back after the
    // loop.
    const bool before = mHelper::modOracle();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guard);
        mHelper::setModOracle(c.guard);
        frmFlaeche *w = openWindow(Trench1, 1);
        ASSERT_NE(w, nullptr);
        const int m = mark();
        // Answers are queued only where warnings are expected.
        if (c.guard)
            script({u("msgbox: OK"), u("msgbox: OK")});
        ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(QString(4001, QLatin1Char('x')));
        ctl<QPushButton>(w, "btnSpeichern")->click();
        const QStringList texts = textsSince(m);
        ASSERT_EQ(texts.size(), c.warnings);
        for (const QString &t : texts)
            EXPECT_TRUE(t.startsWith(u("Die Beschreibung ist länger als 4000 Zeichen")))
                << t.toStdString();
        EXPECT_EQ(scalarRaw(u("SELECT FlaecheBemerkung FROM tbFlaeche WHERE FlaecheID = 201"))
                      .toString()
                      .size(),
                  c.stored);
        w->unloadForm();
        flush();
    }
    mHelper::setModOracle(before);
}

TEST_P(AreaWindow, WithoutTrenchNothingIsAddedAndTheEmptyWindowCloses)
{
    const int m = mark();
    // The message appears while the window is still opening, so its answer is queued before
    // openWindow.
    script({u("msgbox: OK")});
    QPointer<frmFlaeche> w = openWindow(0, 1, true);
    flush();
    // value(0) gives an empty string when there was no message, so the comparison fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(textsSince(m).value(0), u("Bitte erst eine(n) Schnitt auswählen!"));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche")), 0);
}

TEST_P(AreaWindow, WithoutTrenchBothKindButtonsAreHidden)
{
    // An existing record under trench 0 keeps the window open, which the test before could not do.
    // The buttons can then be looked at.
    row(201, "0-1", 0, 1);
    frmFlaeche *w = openWindow(0, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnflaeche(0)")->isVisibleTo(w));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnflaeche(1)")->isVisibleTo(w));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnflaeche(2)")->isVisibleTo(w));
    const int m = mark();
    script({u("msgbox: OK")});
    ctl<QPushButton>(w, "btnAdd")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte erst eine(n) Schnitt auswählen!")});
    EXPECT_FALSE(w->UpdateModus);
}

TEST_P(AreaWindow, WithoutWriteRightAnEmptyListClosesTheWindow)
{
    // Both steps are needed before opening: no stored rights are left, and the current user is no
    // longer the one SetUp prepared.
    execRaw(u("DELETE FROM tbUserRights"));
    Navigation::setAktUserID(2);
    const int m = mark();
    script({u("msgbox: OK")});
    QPointer<frmFlaeche> w = openWindow(Trench1, 1);
    flush();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Es ist kein Datensatz vorhanden und Sie haben nicht die "
                            "Berechtigung einen neuen anzulegen.\r\nDas Fenster "
                            "wird geschlossen.")});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_P(AreaWindow, AWaitingRecordOfTheOtherKindIsNotFound)
{
    someRecords();
    // Set to "1" so that the "0" expected below can only come from the window opening.
    main->findChild<QAction *>(u("mnuPopUpGehezuFlaeche"))->setProperty("Tag", u("1"));
    const int m = mark();
    script({u("msgbox: OK")});
    // 203 is a profile, but the window is opened for areas. The id exists in the table and still
    // must not be found.
    frmFlaeche *w = openWindow(Trench1, 1, false, 203);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(textsSince(m), QStringList{u("Leider nichts gefunden!")});
    // Unlike a failed search from a shown record, there is nothing to fall back on here, so the
    // fields stay empty.
    EXPECT_EQ(ctl(w, "txtFlaecheName")->text(), QString());
    // The id is used up even though the search failed. Otherwise the next activation would repeat
    // the message.
    EXPECT_TRUE(Navigation::gotoID().isEmpty());
    EXPECT_EQ(main->findChild<QAction *>(u("mnuPopUpGehezuFlaeche"))->property("Tag").toString(),
              u("0"));
    // The records are loaded all the same, so moving to the last one works.
    ctl<QPushButton>(w, "btnEnde")->click();
    EXPECT_EQ(ctl(w, "txtFlaecheName")->text(), u("5"));
}

// Covers the way from one kind to the other with an unsaved coordinate. The switch opens the
// window of the other kind and closes the old one, except when the user wants to save and the
// input is invalid. Then the old window stays and nothing is stored.
TEST_P(AreaWindow, KindButtonWithUnsavedChanges)
{
    const struct
    {
        const char *what;
        const char *x1;
        QStringList answers;
        bool switched;
        int stored;
    } cases[] = {
        // No: the closing for the switch asks a second time.
        {"no", "5", {u("msgbox: Nein"), u("msgbox: Nein")}, true, 0},
        {"yes, valid", "5", {u("msgbox: Ja")}, true, 1},
        {"yes, invalid", "5a", {u("msgbox: Ja"), u("msgbox: OK")}, false, 0},
    };
    someRecords();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Back to 0, so that a 5 stored by an earlier case does not count for this one.
        execRaw(u("UPDATE tbFlaeche SET FlaecheKoord1X = 0"));
        // A switch leaves the new window open. It is closed before the next case, with the flag
        // cleared first so that no question comes up.
        for (frmFlaeche *old : areaWindows()) {
            old->contentChanged = false;
            old->unloadForm();
        }
        flush();
        frmFlaeche *w = openWindow(Trench1, 1);
        ASSERT_NE(w, nullptr);
        ctl(w, "txtKoord1X")->setText(u(c.x1));
        ASSERT_TRUE(w->contentChanged);
        script(c.answers);
        ctl<QPushButton>(w, "btnflaeche(1)")->click();
        flush();
        const QList<frmFlaeche *> now = areaWindows();
        // Exactly one window: the old one must be gone after a switch, and no second one may
        // appear after a refused switch.
        ASSERT_EQ(now.size(), 1);
        EXPECT_EQ(now.first()->art(), c.switched ? 2 : 1);
        EXPECT_EQ(now.first()->schnittID(), Trench1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheKoord1X = 5")), c.stored);
    }
}

TEST_P(AreaWindow, ActivationFromAnotherWindowAsksAboutUnsavedChanges)
{
    someRecords();
    frmFlaeche *w = openWindow(Trench1, 2);
    ASSERT_NE(w, nullptr);
    ctl(w, "txtKoord1X")->setText(u("7"));
    Navigation::LoadNewDoc(3); // another window becomes the active one
    flush();
    // Precondition of the test: if the area window were still the active one, activating it would
    // be no change and raise no question.
    ASSERT_NE(area->activeSubWindow()->widget(), w);
    const int m = mark();
    script({u("msgbox: Ja")});
    // The parent of a widget shown in an MDI area is its sub-window, which is what can be
    // activated. The question about the changes comes out of this call.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    flush();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_EQ(dialogs().transcript().at(m).value(u("title")).toString(), u("Profil"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheID = 203 AND "
                      "FlaecheKoord1X = 7")),
              1);
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(AreaWindow, TrenchButtonOpensTheTrenchWindowAndStaysOpen)
{
    someRecords();
    Navigation::setAktAsgID(Burgberg); // changed by another window after the load
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    // Trench 101 belongs to excavation 40. The window keeps to that although 41 is the current
    // one.
    EXPECT_EQ(w->excavation(), Testgrabung);
    ctl<QPushButton>(w, "btnflaeche(2)")->click();
    flush();
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(opened.last().windowClass, u("frmSchnitt"));
    EXPECT_EQ(opened.last().gotoID, u("101"));
    // The window sets the current excavation back to its own before opening the trench. With 41
    // left in place the trench window would look for trench 101 in the wrong excavation.
    EXPECT_EQ(opened.last().asg, Testgrabung);
    EXPECT_FALSE(opened.last().gotoNew);
    EXPECT_EQ(areaWindows().size(), 1);
}

TEST_P(AreaWindow, CommandsAndKeys)
{
    someRecords();
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    // Key events and the focus need an active window, also in a headless run.
    main->activateWindow();
    QLineEdit *nr = ctl(w, "txtFlaecheName");
    nr->setFocus();
    // Ctrl+S without a change stores the record once more.
    QTest::keyClick(nr, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND ID = 201")),
              1);
    QTest::keyClick(nr, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(w->UpdateModus);
    nr->setText(u("7"));
    // A decimal comma is accepted on input. The value is stored as 12.5 and shown again with six
    // decimals as "12,500000".
    ctl(w, "txtNiveau")->setText(u("12,5"));
    // While adding, the save key does what the OK button does: it stores the new record and leaves
    // add mode.
    QTest::keyClick(nr, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_DOUBLE_EQ(
        scalarRaw(u("SELECT FlaecheNiveau FROM tbFlaeche WHERE FlaecheNr = '7'")).toDouble(), 12.5);
    EXPECT_EQ(scalarRaw(u("SELECT FlaecheSchnittNr FROM tbFlaeche WHERE FlaecheNr = '7'")).toInt(),
              Trench1);
    EXPECT_EQ(ctl(w, "txtNiveau")->text(), u("12,500000"));

    // A level typed wrong is refused before anything is stored.
    ctl(w, "txtNiveau")->setText(u("12a"));
    int m = mark();
    script({u("msgbox: OK")});
    ctl<QPushButton>(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte eine gültige Zahl eingeben!")});
    // The one entry is from the first Ctrl+S. The new record was logged as added, not as changed,
    // and the refused save logged nothing.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert'")), 1);

    // Rename question: Cancel shows the stored record again.
    ctl(w, "txtNiveau")->setText(QString());
    // The level was emptied first, because the invalid "12a" would stop the save before the rename
    // question is reached.
    nr->setText(u("8"));
    m = mark();
    script({u("msgbox: Abbrechen")});
    ctl<QPushButton>(w, "btnSpeichern")->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).value(0).startsWith(u("Sie haben die Bezeichnung geändert.")));
    EXPECT_EQ(nr->text(), u("7"));
    EXPECT_EQ(ctl(w, "txtNiveau")->text(), u("12,500000"));

    // Without the write right both keys do nothing.
    execRaw(u("DELETE FROM tbUserRights"));
    Navigation::setAktUserID(2);
    // Showing a record again makes the window apply the rights of the new user. The assertion that
    // follows confirms that the button is locked before the keys are tried.
    w->geheZu(201);
    ASSERT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    nr->setFocus();
    const int before = count(u("SELECT COUNT(*) FROM tbProtokoll"));
    QTest::keyClick(nr, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(nr, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), before);
}

// First opens records from both lists by mouse and keyboard and checks which window gets which id.
// Then it hovers over the items to check the source thumbnails and the feature description.
TEST_P(AreaWindow, ListItemsOpenTheirRecordsAndPreviewSources)
{
    row(201, "3", Trench1, 1, 3);
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(501, 'B1', 40, 1, ' ', 0)"));
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (501, 201)"));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie) VALUES "
              "(9001, 39, 'Foto')"));
    // The feature's lookup entries, so that the pop-up can describe it.
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID = 0"));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (0, '')"));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, QuellenKatID, AsgNr, Sort1, Sort2, "
              "Sort3) VALUES (7, 'Planum', 'p.jpg', 9001, 40, 0, ' ', 0)"));
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
              "(7, 201, 396)"));
    QList<qint32> shown;
    qint32 last = 0;
    // Stands in for the real thumbnail. The first callback reports the id last shown and the
    // second records each new one, so the window can tell that a source is already on display.
    Navigation::installThumbPopup({[&last] { return last; },
                                   [&](qint32 id, float, float) {
                                       shown << id;
                                       last = id;
                                   },
                                   {}});
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    // Leaves free space below the single item of each list. The clicks and moves off the items aim
    // there.
    w->resize(1300, 900);
    auto *features = ctl<QTreeWidget>(w, "LVBfn");
    auto *sources = ctl<QTreeWidget>(w, "LVQuellen");
    ASSERT_EQ(features->topLevelItemCount(), 1);
    ASSERT_EQ(sources->topLevelItemCount(), 1);
    // The result is in viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the list.
    auto centre = [](QTreeWidget *list, int row) {
        return list->visualItemRect(list->topLevelItem(row)).center();
    };
    const struct
    {
        const char *what;
        QTreeWidget *list;
        bool onItem;
        bool enter;
        QString cls;
        QString id;
    } cases[] = {
        {"double-click on a feature", features, true, false, u("frmBfn"), u("501")},
        {"double-click on a source", sources, true, false, u("frmQuelle"), u("7")},
        {"Enter on a source", sources, true, true, u("frmQuelle"), u("7")},
        {"double-click off the items", features, false, false, QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        Navigation::setGotoID(QString());
        if (c.enter) {
            c.list->setCurrentItem(c.list->topLevelItem(0));
            QTest::keyClick(c.list, Qt::Key_Return);
        } else {
            // Five pixels above the lower edge of the viewport, well below the only row.
            const QPoint at =
                c.onItem ? centre(c.list, 0) : QPoint(5, c.list->viewport()->height() - 5);
            QTest::mouseDClick(c.list->viewport(), Qt::LeftButton, {}, at);
        }
        flush();
        if (c.cls.isEmpty()) {
            EXPECT_TRUE(opened.isEmpty());
            continue;
        }
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first().windowClass, c.cls);
        EXPECT_EQ(opened.first().gotoID, c.id);
        // The opened window takes the id and is closed again.
        Navigation::setGotoID(QString());
        // Closes everything except the area window, so that each case starts from the same state.
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->widget() != w)
                sub->close();
        flush();
        // Closing the others does not have to leave this window active, so it is activated again.
        // The pending id was cleared before that, or the window would try to go to it.
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    }

    // Hovering the source shows its thumbnail once, however long the mouse
    // stays on it.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre(sources, 0)), QPointF(), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(sources->viewport(), &move);
    // One pixel further, still on the same item. A second event at another place must not show the
    // thumbnail again.
    QMouseEvent again(QEvent::MouseMove, QPointF(centre(sources, 0) + QPoint(1, 0)), QPointF(),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(sources->viewport(), &again);
    EXPECT_EQ(shown, QList<qint32>{7});

    // Hovering the feature describes it; the frame around the lists and
    // the empty part of the feature list close the description.
    auto moveTo = [](QWidget *target, const QPoint &at) {
        // The global position is given too, so that code working with screen coordinates gets a
        // matching point.
        QMouseEvent e(QEvent::MouseMove, QPointF(at), target->mapToGlobal(QPointF(at)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    };
    QWidget *frame1 = w->findChild<QWidget *>(u("Frame1"));
    ASSERT_NE(frame1, nullptr);
    const struct
    {
        const char *what;
        QWidget *leaveTo;
        QPoint at;
    } leaving[] = {
        {"onto the frame", frame1, QPoint(2, 2)},
        {"off the items", features->viewport(), QPoint(5, features->viewport()->height() - 5)},
    };
    for (const auto &l : leaving) {
        SCOPED_TRACE(l.what);
        moveTo(features->viewport(), centre(features, 0));
        EXPECT_TRUE(frmThumb::shown());
        EXPECT_TRUE(frmThumb::descriptionText().contains(u("Befund: B1")))
            << frmThumb::descriptionText().toStdString();
        moveTo(l.leaveTo, l.at);
        EXPECT_FALSE(frmThumb::shown());
        // Ends each round off the items, so that the next hover enters the feature anew instead of
        // staying on it.
        moveTo(features->viewport(), QPoint(5, features->viewport()->height() - 5));
    }
}

// A record window that cannot open must not leave its id pending: the area
// window, active again after the message, would go to the area of that id.
TEST_P(AreaWindow, WindowThatDoesNotOpenLeavesNoIdPending)
{
    row(201, "3", Trench1, 1, 3);
    row(202, "5", Trench1, 1, 5);
    // The feature has the same id as area "5". If the id stayed pending after the failed opening,
    // the area window would jump from "3" to "5", which the last check of the loop would catch.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(202, 'B1', 40, 1, ' ', 0)"));
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (202, 201)"));
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    auto *features = ctl<QTreeWidget>(w, "LVBfn");
    ASSERT_EQ(features->topLevelItemCount(), 1);
    const struct
    {
        const char *window;
        std::function<void()> open;
    } cases[] = {
        {"frmBfn",
         [&] {
             QTest::mouseDClick(features->viewport(), Qt::LeftButton, {},
                                features->visualItemRect(features->topLevelItem(0)).center());
         }},
        {"frmSchnitt", [&] { ctl<QPushButton>(w, "btnflaeche(2)")->click(); }},
        {"frmFlaeche", [&] { ctl<QPushButton>(w, "btnflaeche(1)")->click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        // An empty factory replaces the registered one, so the opener reports an error. The area
        // window's own entry comes last in the table, after it has been used to open w.
        Navigation::registerWindow(u(c.window), {});
        const int m = mark();
        script({u("error: 2")});
        c.open();
        flush();
        ASSERT_EQ(textsSince(m).size(), 1) << textsSince(m).join(u(" / ")).toStdString();
        EXPECT_EQ(kindsSince(m), QStringList{u("error")});
        EXPECT_TRUE(textsSince(m).first().contains(u("keine Fensterfabrik registriert")));
        EXPECT_TRUE(Navigation::gotoID().isEmpty());
        EXPECT_EQ(ctl(w, "txtFlaecheName")->text(), u("3"));
    }
}

// The stored sort keys are chosen to disagree with the numbers: "10" has Sort1 = 0 and comes first
// on loading. The order after a click can then come only from sorting by the number text.
TEST_P(AreaWindow, HeaderClicksSortBothWays)
{
    row(201, "3", Trench1, 1, 3);
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(501, '10', 40, 0, ' ', 0), (502, '2a', 40, 2, 'a', 0), "
              "(503, '2', 40, 2, ' ', 0)"));
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (501, 201), (502, 201), "
              "(503, 201)"));
    frmFlaeche *w = openWindow(Trench1, 1);
    ASSERT_NE(w, nullptr);
    auto *features = ctl<QTreeWidget>(w, "LVBfn");
    // Reads the second column. The first one holds the ids.
    auto numbers = [features] {
        QStringList out;
        for (int i = 0; i < features->topLevelItemCount(); ++i)
            out << features->topLevelItem(i)->text(1);
        return out;
    };
    ASSERT_EQ(numbers(), (QStringList{u("10"), u("2"), u("2a")})) << "stored sort keys";
    // Emits the header's signal directly, without needing the position of the section on screen.
    // The first click sorts upwards and the second one reverses the order.
    features->header()->sectionClicked(1);
    EXPECT_EQ(numbers(), (QStringList{u("2"), u("2a"), u("10")}));
    features->header()->sectionClicked(1);
    EXPECT_EQ(numbers(), (QStringList{u("10"), u("2a"), u("2")}));
}

// Runs the AreaWindow tests above on the database kinds. The tests that follow need neither a
// window nor a database and are therefore plain tests.
SEDIMO_DB_BACKENDS(AreaWindow);

// The list orders record numbers as the stored sort keys order the records.
TEST(AreaListSort, RecordNumbersFollowTheStoredSortKeys)
{
    // Mixes plain numbers, letters before and after digits, spaces, an empty text, ten-digit
    // numbers, an umlaut and separators, so that each of the three keys decides some of the pairs.
    const QStringList numbers = {u("2"),   u("10"),   u("2a"),         u("2 a "),       u("A1"),
                                 u("a2"),  u("12a3"), u("12a10"),      u("12a3b7"),     u(""),
                                 u("  7"), u("0"),    u("1234567891"), u("1234567890"), u("Ü5"),
                                 u("u5"),  u("3-4"),  u("3/4")};
    // Compares as the stored keys do: first the leading number, then the text, then the second
    // number. The numbers are compared by value, since as text "10" would come before "2".
    auto keyOrder = [](const QString &a, const QString &b) {
        const QStringList ka = Navigation::getSortKeys(a);
        const QStringList kb = Navigation::getSortKeys(b);
        if (ka.at(0).toLongLong() != kb.at(0).toLongLong())
            return ka.at(0).toLongLong() < kb.at(0).toLongLong() ? -1 : 1;
        if (const int c = signOf(ListSort::compareText(ka.at(1), kb.at(1))))
            return c;
        if (ka.at(2).toLongLong() != kb.at(2).toLongLong())
            return ka.at(2).toLongLong() < kb.at(2).toLongLong() ? -1 : 1;
        return 0;
    };
    for (const QString &a : numbers) {
        // All 18 x 18 = 324 ordered pairs are tried. Each pair thus comes up both ways round,
        // which also shows that swapping the arguments turns the sign.
        for (const QString &b : numbers) {
            const int keys = keyOrder(a, b);
            if (keys == 0)
                continue; // equal keys: the whole texts decide
            SCOPED_TRACE(QString(u("'") + a + u("' vs '") + b + u("'")).toStdString());
            // The comparator may return any positive or negative value, so only its sign is
            // compared with the order of the keys.
            EXPECT_EQ(signOf(ListSort::compareRecordNumbers(a, b)), keys);
        }
    }
}

// Checks the layout at two window sizes. With c = (W - 405) / 3 the expected values follow: Frame3
// is 2c wide, Frame1 starts at 2c + 270 and is c - 1710 wide, Frame4 starts at W - 1710 and Frame2
// at H - 1370. For W = 15240 that gives 9890, 10160, 3235 and 13530, and for H = 9825 it gives
// 8455.
TEST(AreaLayout, FollowsTheWindowSize)
{
    const struct
    {
        int W, H;
        // The values that differ per size are written out as plain numbers. Those below that hang
        // on another frame are computed from it, so a wrong frame and a wrong offset fail
        // separately.
        int frame3Width, frame2Top, frame4Left, frame1Left, frame1Width;
    } cases[] = {
        // c = (15240 - 405) / 3 = 4945
        {15240, 9825, 9890, 8455, 13530, 10160, 3235},
        // c = (19200 - 405) / 3 = 6265
        {19200, 13500, 12530, 12130, 17490, 12800, 4555},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.W);
        const SpatialLayout::Rects l = frmFlaeche::layoutFor(c.W, c.H, 0);
        EXPECT_EQ(l.Frame3.width(), c.frame3Width);
        EXPECT_EQ(l.Frame2.top(), c.frame2Top);
        EXPECT_EQ(l.Frame2.width(), c.W - 270);
        // The upper frames end a fixed distance above Frame2: 8455 - 375 = 8080 in the first case.
        // Frame4 must have the same height.
        EXPECT_EQ(l.Frame3.height(), c.frame2Top - 375);
        EXPECT_EQ(l.Frame4.left(), c.frame4Left);
        EXPECT_EQ(l.Frame4.height(), l.Frame3.height());
        EXPECT_EQ(l.Frame1.left(), c.frame1Left);
        // Frame1 ends 135 before Frame4 begins: 10160 + 3235 = 13395 against 13530. A change to
        // one of the widths must keep this gap, or the frames overlap.
        EXPECT_EQ(l.Frame1.width(), c.frame1Width);
        // The description takes all the growth of Frame3 because the fields beside it keep their
        // width: 9890 - 5160 = 4730 in the first case and 12530 - 5160 = 7370 in the second.
        EXPECT_EQ(l.txtBeschreibung.width(), c.frame3Width - 5160);
        EXPECT_EQ(l.txtBeschreibung.height(), l.Frame3.height() - 2415);
        EXPECT_EQ(l.LVBfn.width(), c.frame1Width - 420);
        EXPECT_EQ(l.LVQuellen.height(), l.Frame1.height() - 3795 - 360);
        EXPECT_EQ(l.LabelAusgrabung.width(), c.frame3Width - 720);
    }
}

} // namespace
