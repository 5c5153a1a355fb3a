// The excavation window's go-to list by its five keys, the positioning on
// an excavation by id, the go-to button's three commands and the merge of
// one excavation into another, on both database kinds.
#include "AsgWindowFixture.h"

#include "core/TextLiterals.h"
#include "core/db/Module1_asgmerge.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Entry = std::pair<QString, qint32>;
using Entries = QList<Entry>;

// Test fixture for the go-to part of the excavation window. Rows go into the database by raw SQL,
// the window is driven through its real widgets, and results are read back from the controls, from
// Navigation and from the tables. Most tests call four() before open(), because the window picks
// its first excavation from the current id on opening.
class AsgGotoDb : public AsgWindowDb
{
protected:
    // An excavation with its keys; a null pointer stores Null.
    void excavation(qint32 id, const char *name, const char *knr, const char *mkz,
                    const char *regBez = "R", const char *stadt = "S", const char *fndSt = "0")
    {
        // The values are put between quotes without escaping, so a name or key passed in must not
        // contain an apostrophe. A null pointer gives the bare word NULL, while "" gives '', and
        // the tests rely on that difference.
        auto lit = [](const char *v) { return v ? u("'") + u(v) + u("'") : u("NULL"); };
        // The order of the arg() calls matters, since each call fills the lowest place markers
        // still left: the id takes %1, the five texts %2 to %6 and the find spot %7. The find spot
        // goes in unquoted, so "-1" becomes a number and "NULL" a real Null. The fixed 'K' and 'O'
        // turn up again in the expected location texts.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgKNr, AsgMKZ, AsgRegBez, AsgKreis, "
                  "AsgStadt, AsgOrt, FndStID, AsgZeit) VALUES (%1, %2, %3, %4, %5, 'K', %6, 'O', "
                  "%7, 1)")
                    .arg(id)
                    .arg(lit(name), lit(knr), lit(mkz), lit(regBez), lit(stadt))
                    .arg(u(fndSt)));
    }
    // One excavation may get several numbers, each a row of its own. The text is quoted without
    // escaping here too.
    void number(qint32 asgId, const char *text)
    {
        execRaw(u("INSERT INTO tbAusgrabZusatz (AsgZusatzTxt, AsgID) VALUES ('%1', %2)")
                    .arg(u(text))
                    .arg(asgId));
    }
    // Four excavations with keys of every kind; Beta is the current one.
    void four()
    {
        // The ids rise in the order of insertion but the names do not: sorted by name the ids run
        // 10, 20, 40, 30. A list left in id order would therefore fail. Beta has an empty AsgKNr
        // and a Null AsgMKZ, Gamma the reverse, so both kinds of missing key are met in both
        // columns.
        excavation(10, "Alpha", "K2", "M-9", "A-Bez", "Stadt A");
        excavation(20, "Beta", "", nullptr, "B-Bez", "Stadt B");
        excavation(30, "Gamma", nullptr, "", "C-Bez", "Stadt C");
        excavation(40, "Delta", "K1", "M-1", "D-Bez", nullptr);
        // The numbers go in unsorted and alternate between two excavations, so the expected order
        // Z-1, Z-2, Z-3 can come neither from the insertion nor from a grouping by excavation.
        number(10, "Z-2");
        number(40, "Z-3");
        number(10, "Z-1");
        Navigation::setAktAsgID(20);
    }
    static Entries entries(QWidget *w)
    {
        // Text and id are read together in list order, so a comparison checks the sorting and the
        // id behind each text at once. An entry without an id would show up as 0.
        Entries out;
        auto *cb = ctl<QComboBox>(w, "CBAsgNr");
        for (int i = 0; i < cb->count(); ++i)
            out << Entry(cb->itemText(i), cb->itemData(i).toInt());
        return out;
    }
    static void pressEnter(QWidget *w)
    {
        // The key goes to the line edit inside the combo box, as that is the widget holding the
        // typed text.
        QTest::keyClick(ctl<QComboBox>(w, "CBAsgNr")->lineEdit(), Qt::Key_Return);
    }
    static void typeInto(QWidget *w, const char *text)
    {
        // Index and text are cleared first, so that the letters do not join on to an old entry.
        // Single key clicks are used because the completion of the combo box reacts to typing and
        // not to setEditText(): "ga" becomes "Gamma" only this way.
        auto *cb = ctl<QComboBox>(w, "CBAsgNr");
        cb->setCurrentIndex(-1);
        cb->setEditText(QString());
        QTest::keyClicks(cb->lineEdit(), u(text));
    }
    static void release(QWidget *w, Qt::MouseButton button,
                        Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // mouseClick sends a press and a release, with the modifiers given, so one helper covers
        // the left, the right and the Ctrl+right command.
        QTest::mouseClick(ctl<QPushButton>(w, "btnGehZu"), button, mods);
    }
};

TEST_P(AsgGotoDb, GotoListShowsTheChosenKeyOfEveryExcavationInScope)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    const bool server = isPostgres();
    // Each row pairs a search option and the LVX flag with the full expected list. Option 4 builds
    // its text from several columns, and the flag changes their choice and order: Alpha is "A-Bez
    // - K - Stadt A - O - M-9 - Alpha" without it and "Stadt A - O - Alpha - M-9" with it. Delta
    // has a Null town, so its LVX text starts with a blank and sorts first.
    const struct
    {
        int option;
        bool lvx;
        Entries expected;
    } cases[] = {
        {0, false, {{u("Alpha"), 10}, {u("Beta"), 20}, {u("Delta"), 40}, {u("Gamma"), 30}}},
        // An empty text is a key on the server only; Null never is.
        {1, false,
         server ? Entries{{u(""), 20}, {u("K1"), 40}, {u("K2"), 10}}
                : Entries{{u("K1"), 40}, {u("K2"), 10}}},
        {2, false,
         server ? Entries{{u(""), 30}, {u("M-1"), 40}, {u("M-9"), 10}}
                : Entries{{u("M-1"), 40}, {u("M-9"), 10}}},
        // One entry per number, in the numbers' order; Beta and Gamma have
        // none.
        {3, false, {{u("Z-1"), 10}, {u("Z-2"), 10}, {u("Z-3"), 40}}},
        // A missing part is an empty text, never a Null entry.
        {4,
         false,
         {{u("A-Bez - K - Stadt A - O - M-9 - Alpha"), 10},
          {u("B-Bez - K - Stadt B - O -  - Beta"), 20},
          {u("C-Bez - K - Stadt C - O -  - Gamma"), 30},
          {u("D-Bez - K -  - O - M-1 - Delta"), 40}}},
        {4,
         true,
         {{u(" - O - Delta - M-1"), 40},
          {u("Stadt A - O - Alpha - M-9"), 10},
          {u("Stadt B - O - Beta - "), 20},
          {u("Stadt C - O - Gamma - "), 30}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        SCOPED_TRACE(c.lvx);
        Module1::setIsLVX(c.lvx);
        // setProperty() returns true only for a property declared in the class. For an unknown
        // name Qt would add a dynamic property and return false, and fillAsgNr() would go on with
        // the old option.
        ASSERT_TRUE(w->setProperty("SearchOpt", c.option));
        w->fillAsgNr();
        EXPECT_EQ(entries(w), c.expected);
        // Filling must leave nothing selected, otherwise the first entry would look like the
        // user's choice.
        EXPECT_EQ(ctl<QComboBox>(w, "CBAsgNr")->currentIndex(), -1);
    }
}

TEST_P(AsgGotoDb, WindowOpensWithTheNameListAndTheLocationListInTheLvxVariant)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SearchOpt, 0);
    EXPECT_EQ(entries(w).size(), 4);
    EXPECT_EQ(entries(w).first(), Entry(u("Alpha"), 10));
    // Deleting the parent deletes the window with it, so the next open() has to build a new one.
    // The LVX flag is set before that, because the starting option is chosen while the window
    // opens.
    delete w->parentWidget();
    Module1::setIsLVX(true);
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SearchOpt, 4);
    EXPECT_EQ(entries(w).first(), Entry(u(" - O - Delta - M-1"), 40));
}

TEST_P(AsgGotoDb, MuseumExcavationsStayOutOfTheListOfUsersWithoutTheMuseumRight)
{
    excavation(10, "Alpha", "K1", "M1");
    // The find spot -1 is what makes this a museum excavation; the other two have 0 and Null.
    excavation(50, "Museum", "K5", "M5", "R", "S", "-1");
    // No find spot at all is no museum excavation.
    excavation(60, "Ohne Fundstelle", "K6", "M6", "R", "S", "NULL");
    // Each excavation gets exactly one number, so that option 3 lists each id once and the same
    // expected ids hold for all five options.
    number(10, "Z-1");
    number(50, "Z-5");
    number(60, "Z-6");
    Navigation::setAktAsgID(10);
    mHelper::setModMuseum(true);
    // Only user 8 gets a row for right 28. Users 7 and 1 have none, and user 1 is in the table to
    // show that this account gets no exception.
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (8, 28, 1)"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    const struct
    {
        qint32 user;
        bool museumShown;
    } users[] = {{7, false}, {8, true}, {1, false}};
    // The window stays open while the user changes, so fillAsgNr() has to look at the current user
    // on each call and not keep what it found on opening.
    for (const auto &user : users) {
        Navigation::setAktUserID(user.user);
        for (int option = 0; option <= 4; ++option) {
            SCOPED_TRACE(user.user);
            SCOPED_TRACE(option);
            w->SearchOpt = option;
            w->fillAsgNr();
            QList<qint32> ids;
            for (const Entry &e : entries(w))
                ids << e.second;
            // The order of the entries depends on the option, and only the set of ids matters
            // here, so they are sorted before the comparison.
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(ids,
                      user.museumShown ? QList<qint32>({10, 50, 60}) : QList<qint32>({10, 60}));
        }
    }
}

TEST_P(AsgGotoDb, EnterInTheGotoListShowsTheExcavationTypedAndNothingForANonMatchingText)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    // Two small letters are enough: the completion ignores case and fills in the rest of the name
    // before Enter is pressed.
    typeInto(w, "ga");
    EXPECT_EQ(ctl<QComboBox>(w, "CBAsgNr")->currentText(), u("Gamma"));
    pressEnter(w);
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Gamma"));
    EXPECT_EQ(Navigation::aktAsgID(), 30);

    // An entry chosen before, then a text that begins none: Enter stays.
    auto *cb = ctl<QComboBox>(w, "CBAsgNr");
    // setEditText() leaves the current index where it was, so index 0 still points to Alpha while
    // the text reads "Zzz". Enter must go by the text; going by the index would jump to Alpha.
    cb->setCurrentIndex(0);
    cb->setEditText(u("Zzz"));
    const int before = mark();
    pressEnter(w);
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Gamma"));
    EXPECT_EQ(Navigation::aktAsgID(), 30);
    // Enter gives no message when nothing matches, unlike the go-to button, which reports it.
    EXPECT_TRUE(textsSince(before).isEmpty());
}

TEST_P(AsgGotoDb, EnterOnTheShownExcavationReadsItAgain)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // The row is changed behind the window's back, so the new place can appear only if Enter reads
    // the record again although Beta is already shown.
    execRaw(u("UPDATE tbAusgrab SET AsgOrt = 'Neu gelesen' WHERE AsgID = 20"));
    typeInto(w, "Beta");
    pressEnter(w);
    EXPECT_EQ(ctl(w, "txtAsgOrt")->text(), u("Neu gelesen"));
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(AsgGotoDb, EnterAfterAnEditAsksTwiceWhenTheAnswerIsNo)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    ctl(w, "txtAsgOrt")->setText(u("geändert"));
    ASSERT_TRUE(w->contentChanged);
    typeInto(w, "Del");
    // Both questions need an answer of their own in the script. The first "Nein" does not settle
    // the matter, and the same text is asked once more before Delta is shown.
    script({u("msgbox: Nein"), u("msgbox: Nein")});
    const int before = mark();
    pressEnter(w);
    const QStringList texts = textsSince(before);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.at(0).startsWith(u("Sie haben den Datensatz geändert")));
    EXPECT_EQ(texts.at(1), texts.at(0));
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Delta"));
    // The place is still the fixture's 'O', so neither of the two refusals wrote the edit.
    EXPECT_EQ(scalarRaw(u("SELECT AsgOrt FROM tbAusgrab WHERE AsgID = 20")).toString(), u("O"));
}

TEST_P(AsgGotoDb, GeheZuAnswersForAnEmptyAForeignAndAKnownId)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // Id 0 means that nothing was chosen and has its own message, different from the one for an id
    // that is not found. After either message the window stays on Beta. The ids 10 and 30 are the
    // two ends of the list sorted by name.
    const struct
    {
        qint32 id;
        const char *message; // "" = none
        const char *shown;
        qint32 current;
    } cases[] = {
        {0, "Erst eine Ausgrabung auswählen!", "Beta", 20},
        {99, "Leider nichts gefunden!", "Beta", 20},
        {10, "", "Alpha", 10}, // the first of the list
        {40, "", "Delta", 40},
        {30, "", "Gamma", 30}, // the last of the list
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        if (*c.message)
            script({u("msgbox: OK")});
        const int before = mark();
        w->geheZu(c.id);
        EXPECT_EQ(textsSince(before), *c.message ? QStringList{u(c.message)} : QStringList());
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u(c.shown));
        EXPECT_EQ(Navigation::aktAsgID(), c.current);
        // Three positions have to agree after each go-to: the current id in Navigation, the loaded
        // record in rs and the row in the id list ID_Rs. This also holds when the go-to was
        // refused.
        EXPECT_EQ(w->rs.field(QStringLiteral("AsgID")).toLong(), c.current);
        EXPECT_EQ(w->ID_Rs.field(0).toLong(), c.current);
        if (!*c.message) {
            // The four move buttons stay enabled even on the first and the last excavation.
            for (const char *b : {"btnAnfang", "btnZurueck", "btnVor", "btnEnde"})
                EXPECT_TRUE(ctl<QPushButton>(w, b)->isEnabled()) << b;
            EXPECT_EQ(ctl<QPushButton>(w, "btnTvAsgAkualisieren")->text(), u("Anzeigen"));
        }
        // Going back to Beta gives each case the same start, which the "shown" and "current"
        // values of the table assume.
        w->geheZu(20);
    }
}

// A go-to while a new excavation is being added asks first: Yes keeps the
// new excavation pending, No drops it and goes on to the excavation asked for.
TEST_P(AsgGotoDb, GeheZuDuringAnAddAsksWhetherToKeepTheNewExcavation)
{
    const struct
    {
        const char *answer;
        bool adding;
        const char *shown;
        qint32 current;
    } cases[] = {
        {"Ja", true, "Halb", 20},
        {"Nein", false, "Alpha", 10},
    };
    four();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        Navigation::setAktAsgID(20);
        frmAsgEingabe *w = open();
        ASSERT_NE(w, nullptr);
        // The explicit go-to puts the window on Beta before the add begins, so that the "Ja" case
        // has a known excavation to stay on.
        w->geheZu(20);
        w->btnAdd_Click();
        ASSERT_TRUE(w->UpdateModus);
        ctl(w, "txtAsgTxt")->setText(u("Halb"));
        script({u("msgbox: ") + u(c.answer)});
        const int before = mark();
        w->geheZu(10);
        const QStringList shown = textsSince(before);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(
            u("Sie sollten erst entweder einen neuen Datensatz anlegen")));
        EXPECT_EQ(w->UpdateModus, c.adding);
        // While an add is pending the button reads "Cancel", so its text must change together with
        // UpdateModus.
        EXPECT_EQ(ctl<QPushButton>(w, "btnAdd")->text() == u("Cancel"), c.adding);
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u(c.shown));
        EXPECT_EQ(Navigation::aktAsgID(), c.current);
        // Neither answer stores the half-filled excavation: "Ja" only keeps it in the window,
        // "Nein" throws it away, and the table keeps its four rows.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrab")), 4);
        // After "Ja" the add is still pending. Clicking the button now cancels it, so the next
        // case does not start in the middle of an add.
        if (w->UpdateModus)
            ctl<QPushButton>(w, "btnAdd")->click();
        EXPECT_FALSE(w->UpdateModus);
    }
}

// "Nein" discards the edit although the go-to then finds nothing: the stored
// record is shown again (the change mark stays), and a later "Ja" stores
// nothing of the discarded text.
TEST_P(AsgGotoDb, GeheZuWithAnIdOutsideTheListShowsTheStoredRecordAfterNo)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    const QString stored = ctl(w, "txtAsgOrt")->text();
    ctl(w, "txtAsgOrt")->setText(u("ungespeichert"));
    // Two boxes follow each other: first the question about the changed record, then the message
    // that nothing was found. That is why only the last text is compared below.
    script({u("msgbox: Nein"), u("msgbox: OK")});
    const int before = mark();
    w->geheZu(99);
    EXPECT_EQ(textsSince(before).last(), u("Leider nichts gefunden!"));
    EXPECT_EQ(ctl(w, "txtAsgOrt")->text(), stored);
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    EXPECT_EQ(w->ID_Rs.field(0).toLong(), 20);
    EXPECT_TRUE(w->contentChanged);
    // The change mark is still set, so checkChanged() asks again. "Ja" then stores what the
    // controls hold, which is the restored record, and the count for the discarded text stays 0.
    script({u("msgbox: Ja")});
    EXPECT_TRUE(w->checkChanged());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrab WHERE AsgOrt = 'ungespeichert'")), 0);
}

TEST_P(AsgGotoDb, GeheZuFindsAnExcavationAddedAfterTheWindowOpened)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // The row is added after the window has read its id list. The go-to can find it only by
    // reading the list again, which is why ID_Rs then holds five records and not four.
    excavation(70, "Epsilon", "K7", "M7");
    w->geheZu(70);
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Epsilon"));
    EXPECT_EQ(w->ID_Rs.recordCount(), 5);
}

TEST_P(AsgGotoDb, LeftReleaseOnTheGotoButtonGoesToTheEntryBeginningWithTheText)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    auto *cb = ctl<QComboBox>(w, "CBAsgNr");
    // setEditText() starts no completion, so the text is still "del" when the button is released.
    // The button itself has to find Delta by its beginning, without regard to case.
    cb->setEditText(u("del"));
    release(w, Qt::LeftButton);
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Delta"));

    cb->setEditText(u("Zeta"));
    script({u("msgbox: OK")});
    const int before = mark();
    release(w, Qt::LeftButton);
    EXPECT_EQ(textsSince(before), QStringList{u("Keine Ausgrabung gefunden!")});
    EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Delta"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnGehZu")->isDefault());
}

TEST_P(AsgGotoDb, RightReleaseOpensTheOptionsAlsoWithCtrlForAnOrdinaryUser)
{
    four();
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // User 1 without a modifier and user 7 with Ctrl must both reach the options dialog. Ctrl
    // alone does not start a merge for user 7. The option number is also the index of the radio
    // button clicked in the dialog.
    const struct
    {
        qint32 user;
        Qt::KeyboardModifiers mods;
        int option;
    } cases[] = {{1, Qt::NoModifier, 2}, {7, Qt::ControlModifier, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        Navigation::setAktUserID(c.user);
        script({u("dialog: frmAsgSucheOpt click optSearch(%1); click btnOK").arg(c.option)});
        release(w, Qt::RightButton, c.mods);
        EXPECT_EQ(w->SearchOpt, c.option);
        // The last thing recorded must be a dialog; a merge question would have been recorded as a
        // message box.
        EXPECT_EQ(dialogs().transcript().last().value(u("kind")).toString(), u("dialog"));
    }
    // The numbers are listed, and nothing was merged.
    EXPECT_EQ(entries(w).first(), Entry(u("Z-1"), 10));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbAusgrabZusatz WHERE AsgID = 20")), 0);
}

TEST_P(AsgGotoDb, MergeQuestionNamesTheChosenEntryAndYesMovesTheData)
{
    four();
    execRaw(u("INSERT INTO tbSchnitt (SchnittNr, SchnittAsgNr) VALUES ('S1', 20)"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // "Nein" has to come first: it leaves the trench on 20, so the "Ja" pass still has something
    // to move to 30.
    const struct
    {
        const char *answer;
        qint32 trenchAt;
    } cases[] = {{"Nein", 20}, {"Ja", 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        ctl<QComboBox>(w, "CBAsgNr")->setEditText(u("gam"));
        QStringList answers{u("msgbox: ") + u(c.answer)};
        // A merge that is carried out ends with a second box saying that the data are processed.
        // After "Nein" there is only the question, so only one answer is scripted.
        if (QByteArray(c.answer) == "Ja")
            answers << u("msgbox: OK");
        script(answers);
        const int before = mark();
        release(w, Qt::RightButton, Qt::ControlModifier);
        const QStringList texts = textsSince(before);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(),
                  u("Sollen die Daten der Massnahme Beta in die Massnahme Gamma integriert "
                    "werden?"));
        EXPECT_EQ(dialogs().transcript().at(before).value(u("title")).toString(),
                  u("Maßnahmen vereinen"));
        // The query returns the excavation id stored with the trench, so the value compared is an
        // id and not a number of rows.
        EXPECT_EQ(count(u("SELECT SchnittAsgNr FROM tbSchnitt WHERE SchnittNr = 'S1'")),
                  c.trenchAt);
        // The window stays on the source.
        EXPECT_EQ(ctl(w, "txtAsgTxt")->text(), u("Beta"));
    }
}

TEST_P(AsgGotoDb, MergeWithAnEmptyOrNonMatchingTextEndsWithoutAQuestion)
{
    four();
    execRaw(u("INSERT INTO tbSchnitt (SchnittNr, SchnittAsgNr) VALUES ('S1', 20)"));
    frmAsgEingabe *w = open();
    ASSERT_NE(w, nullptr);
    // An empty text is the beginning of every entry, so it must not be taken as a match for the
    // first one. "Zeta" matches none. In both cases the merge ends without any box, whereas the
    // left button reports a text that is not found.
    for (const char *text : {"", "Zeta"}) {
        SCOPED_TRACE(text);
        ctl<QComboBox>(w, "CBAsgNr")->setEditText(u(text));
        const int before = mark();
        release(w, Qt::RightButton, Qt::ControlModifier);
        EXPECT_TRUE(textsSince(before).isEmpty());
        EXPECT_EQ(count(u("SELECT SchnittAsgNr FROM tbSchnitt WHERE SchnittNr = 'S1'")), 20);
    }
}

SEDIMO_DB_BACKENDS(AsgGotoDb);

// The rows of every table that names an excavation, for the merge tests.
struct Owned
{
    const char *table;
    const char *column;
    const char *insert; // %1 = the excavation id
};
// This table drives the fixture, the snapshot and the checks after a merge, so a table added here
// is covered by all three. Dated staff, rights and shapes are not in it because they follow rules
// of their own and are seeded separately. The column names are used unquoted, so their letter case
// does not matter to either database.
const Owned kOwned[] = {
    {"tbAusgrabZusatz", "AsgID",
     "INSERT INTO tbAusgrabZusatz (AsgZusatzTxt, AsgID) VALUES ('n', %1)"},
    {"tbBauphase", "BauPhaseAsg", "INSERT INTO tbBauphase (BauPhaseAsg) VALUES (%1)"},
    {"tbBefund", "BfnAsgnr", "INSERT INTO tbBefund (BfnNr, BfnAsgNr) VALUES ('1', %1)"},
    {"tbBfnKomplex", "BfnKomplexAsg", "INSERT INTO tbBfnKomplex (BfnKomplexAsg) VALUES (%1)"},
    {"tbFotobuch", "FotobuchAsg", "INSERT INTO tbFotobuch (FotobuchAsg) VALUES (%1)"},
    {"tbFundGrp", "FndAsgNr", "INSERT INTO tbFundGrp (FndAsgNr) VALUES (%1)"},
    {"tbMitarbeiterZuordnung", "AsgID",
     "INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (3, %1)"},
    {"tbQuelle", "AsgNr", "INSERT INTO tbQuelle (AsgNr) VALUES (%1)"},
    {"tbSchnitt", "SchnittAsgNr", "INSERT INTO tbSchnitt (SchnittAsgNr) VALUES (%1)"},
    {"tbTagebuch", "TagebuchAsg", "INSERT INTO tbTagebuch (TagebuchAsg) VALUES (%1)"},
};

// Fixture for the merge itself: the tests call Module1::moveAsgData(source, target) directly,
// without a window, and compare the rows before and after.
class AsgMergeDb : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp() leaves only that function, so this one
        // must stop by itself before it uses a connection that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The table is emptied so that the counts over rights see nothing but the rows inserted
        // below.
        execRaw(u("DELETE FROM tbUserRights"));
        // Each of the three excavations gets one row per table. Merging 10 into 20 must then give
        // 0, 2 and 1 rows, with 30 as the bystander that shows whether too much was moved.
        for (qint32 asg : {10, 20, 30}) {
            for (const Owned &o : kOwned)
                execRaw(u(o.insert).arg(asg));
            dated(asg, 3, "2020-01-01");
        }
        // Releases (-10) hold excavation ids; right rows (1) right numbers.
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (4, 10, -10), "
                  "(4, 10, 1), (5, 30, -10)"));
        // Find-spot shape (1), outline (2), excavation outline (7), a
        // feature shape (3) whose ShapeBezID is a feature's id.
        for (const auto &s : {std::pair{1, 10}, {2, 10}, {7, 10}, {3, 10}, {2, 30}})
            execRaw(u("INSERT INTO tbShapes (ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                      "ShapeColor) VALUES (%1, %1, 1, %2, 0)")
                        .arg(s.second)
                        .arg(s.first));
    }
    void TearDown() override
    {
        // The flag is static and would outlive the test, so it is reset here for those that expect
        // it to be off.
        Module1::setHasMAZuordnungN(false);
        FullSchemaDbTest::TearDown();
    }
    // The mGUID needs a form each database accepts. On PostgreSQL the sum of both ids completes
    // the last group, so it must have two digits: excavation 10 and person 3 end in 13. The other
    // database gets "{g-10-3}".
    void dated(qint32 asg, qint32 person, const char *start)
    {
        execRaw(u("INSERT INTO tbMitarbeiterZuordnungN (MAID, AsgID, StartDate, EndDate, mGUID) "
                  "VALUES (%1, %2, '%3 00:00:00', '5000-01-01 00:00:00', '%4')")
                    .arg(person)
                    .arg(asg)
                    .arg(u(start))
                    .arg(isPostgres() ? u("00000000-0000-0000-0000-0000000000%1").arg(asg + person)
                                      : u("{g-%1-%2}").arg(asg).arg(person)));
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    int rowsOf(const char *table, const char *column, qint32 asg)
    {
        return count(u("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(u(table), u(column)).arg(asg));
    }
    // Counts per table and excavation, to compare before and after.
    QStringList snapshot()
    {
        // The ten tables times three excavations give 30 lines, and four more cover the dated
        // staff, rights and shapes of excavation 10. Each line names its table or query, so a
        // failed comparison shows where rows moved.
        QStringList out;
        for (const Owned &o : kOwned)
            for (qint32 asg : {10, 20, 30})
                out << u("%1 %2: %3").arg(u(o.table)).arg(asg).arg(rowsOf(o.table, o.column, asg));
        for (const char *sql : {"SELECT COUNT(*) FROM tbMitarbeiterZuordnungN WHERE AsgID = 10",
                                "SELECT COUNT(*) FROM tbUserRights WHERE UserRight = 10",
                                "SELECT COUNT(*) FROM tbShapes WHERE ShapeFndStID = 10",
                                "SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = 10"})
            out << u(sql) + u(": ") + QString::number(count(u(sql)));
        return out;
    }
    static QStringList texts()
    {
        // Unlike textsSince(), this returns all texts since the start of the test.
        QStringList out;
        for (const auto &e : dialogs().transcript())
            out << e.value(u("text")).toString();
        return out;
    }
};

TEST_P(AsgMergeDb, EveryTableOfTheSourceMovesAndNothingElse)
{
    script({u("msgbox: OK")});
    EXPECT_TRUE(Module1::moveAsgData(10, 20));
    EXPECT_EQ(texts(), QStringList{u("Die Daten sind verarbeitet.")});
    for (const Owned &o : kOwned) {
        SCOPED_TRACE(o.table);
        EXPECT_EQ(rowsOf(o.table, o.column, 10), 0);
        EXPECT_EQ(rowsOf(o.table, o.column, 20), 2);
        EXPECT_EQ(rowsOf(o.table, o.column, 30), 1);
    }
    // Releases move, the right with the same number stays.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 4 AND UserRight = 20 AND "
                      "RightValue = -10")),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 4 AND UserRight = 10 AND "
                      "RightValue = 1")),
              1);
    // The find spot's shape stays; outlines move by both ids; the feature
    // shape moves to the excavation but keeps its feature.
    const struct
    {
        int art;
        // All four shapes began with 10 in both columns. The table shows what becomes of them:
        // kind 1 keeps both ids, kinds 2 and 7 change both, and kind 3 changes only ShapeFndStID.
        qint32 fndSt, bez;
    } shapes[] = {{1, 10, 10}, {2, 20, 20}, {7, 20, 20}, {3, 20, 10}};
    for (const auto &s : shapes) {
        SCOPED_TRACE(s.art);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = %1 AND ShapeFndStID = "
                          "%2 AND ShapeBezID = %3")
                            .arg(s.art)
                            .arg(s.fndSt)
                            .arg(s.bez)),
                  1);
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeFndStID = 30")), 1);
}

TEST_P(AsgMergeDb, DatedStaffMoveOnlyWhileTheirTableIsInUse)
{
    for (const bool inUse : {false, true}) {
        SCOPED_TRACE(inUse);
        Module1::setHasMAZuordnungN(inUse);
        script({u("msgbox: OK")});
        // The first pass has already emptied excavation 10 of its other rows, so the second takes
        // the untouched 20. The target 40 owns nothing in the fixture, so no staff period there
        // can clash with the one moved.
        const qint32 from = inUse ? 20 : 10;
        EXPECT_TRUE(Module1::moveAsgData(from, 40));
        EXPECT_EQ(
            count(u("SELECT COUNT(*) FROM tbMitarbeiterZuordnungN WHERE AsgID = %1").arg(from)),
            inUse ? 0 : 1);
    }
}

TEST_P(AsgMergeDb, ShapesAreLeftAloneWithoutTheShapeTable)
{
    execRaw(u("DROP TABLE tbShapes"));
    // The connection keeps what it knows about the tables. Without clearing that, the merge could
    // still believe that tbShapes exists and run a statement against it.
    conn().clearCatalogCache();
    script({u("msgbox: OK")});
    EXPECT_TRUE(Module1::moveAsgData(10, 20));
    EXPECT_EQ(rowsOf("tbSchnitt", "SchnittAsgNr", 20), 2);
}

TEST_P(AsgMergeDb, MergingAnExcavationIntoItselfChangesNothing)
{
    Module1::setHasMAZuordnungN(true);
    const QStringList before = snapshot();
    script({u("msgbox: OK")});
    EXPECT_TRUE(Module1::moveAsgData(10, 10));
    EXPECT_EQ(snapshot(), before);
    // With source and target the same, each release has a match in the target, namely itself.
    // Removing doubles before the move would delete it, so the release row is checked on its own.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 4 AND UserRight = 10 AND "
                      "RightValue = -10")),
              1);
    EXPECT_EQ(texts(), QStringList{u("Die Daten sind verarbeitet.")});
}

TEST_P(AsgMergeDb, ReleasesAndStaffPeriodsHeldByBothExcavationsBecomeOne)
{
    Module1::setHasMAZuordnungN(true);
    // Person 3 has the same period on both excavations from the fixture.
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (4, 20, -10)"));
    script({u("msgbox: OK")});
    EXPECT_TRUE(Module1::moveAsgData(10, 20));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 4 AND RightValue = -10")),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 4 AND UserRight = 20 AND "
                      "RightValue = -10")),
              1);
    // The two rows for person 3 differ in mGUID but have the same start and end, and that is
    // enough for them to become one.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMitarbeiterZuordnungN WHERE AsgID = 20")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMitarbeiterZuordnungN WHERE AsgID = 10")), 0);
    // Ordinary rows are never joined: the features of both excavations remain as two rows.
    EXPECT_EQ(rowsOf("tbBefund", "BfnAsgnr", 20), 2);
}

TEST_P(AsgMergeDb, AFailingStatementLeavesBothExcavationsAsTheyWere)
{
    Module1::setHasMAZuordnungN(true);
    // The diary comes late in the merge: everything before it must go back.
    if (isPostgres()) {
        // PostgreSQL needs a function for the trigger, while the other database takes the RAISE in
        // the trigger body. ABORT there undoes only the failing statement, so the earlier updates
        // go back only if the merge rolls back its whole transaction.
        execRaw(u("CREATE FUNCTION refuse_move() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                  "'gesperrt'; END $$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER refuse_move BEFORE UPDATE ON tbTagebuch FOR EACH ROW EXECUTE "
                  "FUNCTION refuse_move()"));
    } else {
        execRaw(u("CREATE TRIGGER refuse_move BEFORE UPDATE ON tbTagebuch BEGIN SELECT "
                  "RAISE(ABORT, 'gesperrt'); END"));
    }
    const QStringList before = snapshot();
    // Leaving the procedure and going on past the failure alike.
    for (const char *answer : {"2", "1"}) {
        SCOPED_TRACE(answer);
        script({u("error: ") + u(answer)});
        EXPECT_FALSE(Module1::moveAsgData(10, 20));
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(texts().contains(u("Die Daten sind verarbeitet.")));
    }
}

SEDIMO_DB_BACKENDS(AsgMergeDb);

} // namespace
