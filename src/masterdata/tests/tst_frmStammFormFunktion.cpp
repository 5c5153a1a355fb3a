// The form-and-function editor: change handling of its two lists, where new
// entries land, dating years, measures' units, deleting behind the usage
// test of each category, and list files.
#include "masterdata/frmStammFormFunktion.h"

#include "StammWindowFixture.h"
#include "core/TextLiterals.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// Runs the form once per test on a fresh run state. open() destroys the previous window, puts the
// category into the static run state and then constructs the form. The tests type into the combos
// DCDetailHaupt and DCDetailUnter, click the buttons by their indexed names, and compare the
// widgets with the rows of tbAuswahl and its neighbour tables. An entry there has a type number
// that depends on the category, a parent (0 for a main entry) and a position within its siblings.
// Answers to message boxes are queued with script() before the click that raises them.
class FormFunktionTest : public StammWindowFixture
{
protected:
    void SetUp() override
    {
        StammWindowFixture::SetUp();
        // The run state is static and outlives the windows, so a category or position left by the
        // test before has to be wiped here.
        frmStammFormFunktion::runState() = frmStammFormFunktion::RunState();
    }
    void TearDown() override
    {
        // The form goes first, so that no window outlives what the base fixture set up.
        window.reset();
        StammWindowFixture::TearDown();
    }
    frmStammFormFunktion *open(qint16 kategorie)
    {
        // The old window is destroyed before the new one is made, so a pointer from an earlier
        // open() is dangling afterwards and has to be replaced by the one returned here.
        window.reset();
        frmStammFormFunktion::runState().startKategorie = kategorie;
        window = std::make_unique<frmStammFormFunktion>();
        return window.get();
    }
    QLineEdit *box(const char *name)
    {
        // Looks in the window opened last, so open() has to be called before box().
        return child<QLineEdit>(window.get(), QString::fromLatin1(name));
    }
    std::unique_ptr<frmStammFormFunktion> window;
};

TEST_P(FormFunktionTest, MainListChangeSetsButtonsPositionAndDefaultFlags)
{
    // The arguments are the ID, type, parent, position and text: "flach" has parent 10 and so
    // belongs to the sub list of "Schale".
    add(10, 300, 0, 4, QStringLiteral("Schale"));
    add(11, 300, 10, 1, QStringLiteral("flach"));
    // Material2 is the one flag set. The first material box unticked therefore proves that the
    // stored flags of "Schale" were read, because a text without an entry shows that box ticked.
    execRaw(QStringLiteral("INSERT INTO tbFndDef (DefBezeichnung, Material1, Material2, Material3, "
                           "Material4, Material5, Material6) VALUES (10, 0, 1, 0, 0, 0, 0)"));
    frmStammFormFunktion *w = open(0);
    DataCombo *main = dc(w, "DCDetailHaupt");
    const QStringList names{"btnFndNeu(3)", "btnEditFnd(3)",      "btnLoeschenFndMat(3)",
                            "btnFndNeu(4)", "btnHoch(0)",         "btnRunter(0)",
                            "cmdSort(1)",   "btnListeEinlesen(4)"};
    const struct
    {
        const char *text;
        QStringList usable;
        const char *sort;
        QStringList subRows;
        bool keramik;
        // The entry the flag boxes write to. It stays 10 when setText() brings a text that matches
        // nothing, whereas typing by key detaches it, as the next test shows.
        qint32 flagOwner;
    } steps[] = {
        {"Schale",
         {"btnEditFnd(3)", "btnLoeschenFndMat(3)", "btnHoch(0)", "btnRunter(0)", "cmdSort(1)",
          "btnListeEinlesen(4)"},
         "4",
         {"flach"},
         false,
         10},
        // A new text keeps the position of the entry chosen before.
        {"Teller", {"btnFndNeu(3)"}, "4", {}, true, 10},
        {"0", {"btnFndNeu(3)"}, "4", {}, true, 10},
    };
    // The steps share one window and build on each other: position "4" and owner 10 in the last
    // two come from "Schale" having been chosen in the first.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.text);
        main->setText(u(s.text));
        // Both sides are joined into one string, so each usable list has to keep the order of
        // names.
        EXPECT_EQ(usable(w, names).join(QLatin1Char(' ')).toStdString(),
                  s.usable.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(box("txtSort(0)")->text(), u(s.sort));
        EXPECT_EQ(rows(dc(w, "DCDetailUnter")), s.subRows);
        EXPECT_EQ(chk(w, "chkFormMaterial(0)")->isChecked(), s.keramik);
        EXPECT_EQ(w->flagAuswahlID(), s.flagOwner);
    }
}

TEST_P(FormFunktionTest, TypingDetachesTheFlagBoxesBeforeTheNewEntryShows)
{
    add(10, 250, 0, 1, QStringLiteral("Gefäß"));
    frmStammFormFunktion *w = open(1);
    DataCombo *main = dc(w, "DCDetailHaupt");
    main->setText(u("Gefäß"));
    EXPECT_EQ(w->flagAuswahlID(), 10);
    // The window is shown, activated and focused so that the key click reaches the line edit as a
    // user's typing would. Changing the text with setText() takes another path.
    w->show();
    QApplication::setActiveWindow(w);
    main->lineEdit()->setFocus();
    QApplication::processEvents();
    // The focus may rest on the combo or on its inner line edit; with neither, the key click would
    // prove nothing about typing.
    ASSERT_TRUE(w->focusWidget() == main || w->focusWidget() == main->lineEdit());
    // Typing in the list detaches the boxes: a click then writes nothing.
    QTest::keyClicks(main->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(w->flagAuswahlID(), 0);
    chk(w, "chkZeit(0)")->click();
    // One digit for each period box, all three still set: the click on the detached box reached no
    // entry.
    EXPECT_EQ(periods(10), QStringLiteral("111"));
    // Matching the entry again shows it, and clicks write to it.
    main->setText(u("Gefäß"));
    EXPECT_EQ(w->flagAuswahlID(), 10);
    chk(w, "chkZeit(0)")->click();
    // The match shows the stored 111 again, so this click unticks the first box and writes 0 as
    // the first digit.
    EXPECT_EQ(periods(10), QStringLiteral("011"));
}

TEST_P(FormFunktionTest, NewMainEntryGoesRightAfterTheChosenOne)
{
    for (int i = 1; i <= 6; ++i)
        add(20 + i, 250, 0, i, QStringLiteral("F") + QString::number(i));
    frmStammFormFunktion *w = open(1);
    DataCombo *main = dc(w, "DCDetailHaupt");
    // Two texts are needed. "F5" matches and sets the position to 5; "Neu" matches nothing and
    // keeps it. The new entry then gets 5 + 1 = 6, and "F6" moves from 6 to 7.
    main->setText(QStringLiteral("F5"));
    main->setText(QStringLiteral("Neu"));
    btn(w, "btnFndNeu(3)")->click();
    EXPECT_EQ(group(250, 0),
              (QStringList{"F1=1", "F2=2", "F3=3", "F4=4", "F5=5", "Neu=6", "F6=7"}));
    EXPECT_EQ(main->text(), QStringLiteral("Neu"));
    EXPECT_TRUE(main->isMatched());

    // Nothing chosen since the opening: the first place.
    w = open(1);
    dc(w, "DCDetailHaupt")->setText(QStringLiteral("Erst"));
    btn(w, "btnFndNeu(3)")->click();
    EXPECT_EQ(group(250, 0).first(), QStringLiteral("Erst=1"));
}

TEST_P(FormFunktionTest, DatingYearsAreWrittenWithTheEntryAndFollowTheBoxesOnRename)
{
    // Category 3 edits entries of type 1. The years of a dating are entries of their own below it,
    // type 801 for the first year and 802 for the last.
    add(30, 1, 0, 1, QStringLiteral("Bronzezeit"));
    frmStammFormFunktion *w = open(3);
    EXPECT_TRUE(box("txtVon(0)")->isVisibleTo(w));
    dc(w, "DCDetailHaupt")->setText(u("Latène"));
    box("txtVon(0)")->setText(QStringLiteral("-450"));
    box("txtBis(0)")->setText(QStringLiteral("-15"));
    btn(w, "btnFndNeu(3)")->click();
    const qint32 id = idOf(u("Latène"), 1);
    EXPECT_EQ(StammRecords::datierungJahre(id),
              std::make_pair(QStringLiteral("-450"), QStringLiteral("-15")));
    // The box still shows the year after the new entry was saved and selected.
    EXPECT_EQ(box("txtVon(0)")->text(), QStringLiteral("-450"));

    // Renamed with the first year emptied: its row goes.
    btn(w, "btnEditFnd(3)")->click();
    box("txtVon(0)")->clear();
    // The new name goes into txtAendern, while the years are taken from their boxes at the same
    // OK. The ID stays the same, which is why the years can be read again under id.
    child<QLineEdit>(w, QStringLiteral("txtAendern"))->setText(u("Latènezeit"));
    btn(w, "btnOkAendern")->click();
    EXPECT_EQ(StammRecords::datierungJahre(id), std::make_pair(QString(), QStringLiteral("-15")));
    EXPECT_EQ(dc(w, "DCDetailHaupt")->text(), u("Latènezeit"));

    // "Fehlende Eingabe" writes no year.
    dc(w, "DCDetailHaupt")->setText(QString());
    box("txtVon(0)")->setText(QStringLiteral("-800"));
    script({QStringLiteral("msgbox: OK")});
    btn(w, "btnFndNeu(3)")->click();
    EXPECT_EQ(lastTitle(), QStringLiteral("Fehlende Eingabe"));
    // A zero here proves two things: the refused entry wrote no -800, and the rename above really
    // removed the -450 row instead of emptying its text.
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlTypNr = 801")), 0);
}

TEST_P(FormFunktionTest, MeasureUnitsAreShownAndWritten)
{
    add(40, 350, 0, 1, u("Länge"));
    frmStammFormFunktion *w = open(2);
    dc(w, "DCDetailHaupt")->setText(u("Länge"));
    EXPECT_EQ(box("txtMasseinheit(0)")->text(), QStringLiteral("-"));
    dc(w, "DCDetailHaupt")->setText(QStringLiteral("Gewicht"));
    // An emptied unit box on a new entry is stored as the text "keine Masseinheit", in exactly one
    // row for that entry.
    box("txtMasseinheit(0)")->clear();
    btn(w, "btnFndNeu(3)")->click();
    const qint32 id = idOf(QStringLiteral("Gewicht"), 350);
    EXPECT_EQ(
        scalarRaw(QStringLiteral("SELECT Einheit FROM tbFndMasseDef WHERE DefBezeichnung = ") +
                  QString::number(id))
            .toString(),
        QStringLiteral("keine Masseinheit"));
    EXPECT_EQ(count(QStringLiteral("tbFndMasseDef"),
                    QStringLiteral("DefBezeichnung = ") + QString::number(id)),
              1);
    // NULL in the column is a different case from the emptied box: it is shown as "keine
    // Maßeinheit", spelt with ß, and not as the stored text with ss.
    execRaw(QStringLiteral("UPDATE tbFndMasseDef SET Einheit = NULL"));
    dc(w, "DCDetailHaupt")->setText(u("Länge"));
    EXPECT_EQ(box("txtMasseinheit(0)")->text(), u("keine Maßeinheit"));
}

TEST_P(FormFunktionTest, EntryStillUsedIsNotDeletedInAnyCategory)
{
    // Each row names a category, its entry type and a table column in which an entry of that type
    // can be in use. others and values fill a further column where the table needs one.
    const struct
    {
        int kategorie;
        qint32 type;
        const char *table;
        const char *column;
        const char *others;
        const char *values;
    } cases[] = {
        {0, 300, "tbEFund", "FndForm", "", ""},
        {2, 350, "tbFndMasse", "MasseBezeichnungID", "FndMasseFndID", "1"},
        {3, 1, "tbBefund", "BfnDatierung", "", ""},
        {5, 40, "tbMitarbeiter", "MAStatus", "", ""},
        {6, 2, "tbAusgrab", "AsgGrabungsart", "", ""},
        {7, 7, "tbBefAngabe", "BefAngabe", "", ""},
        {8, 9, "tbBefund", "BfnKurzansprache", "", ""},
        {9, 6, "tbQuelle", "QuellenkatID", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        add(50, c.type, 0, 1, QStringLiteral("benutzt"));
        const QString others = u(c.others);
        // Builds for example INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID) VALUES (1,
        // 50); with others empty, only the column under test is named.
        execRaw(QStringLiteral("INSERT INTO ") + u(c.table) + QStringLiteral(" (") +
                (others.isEmpty() ? QString() : others + QStringLiteral(", ")) + u(c.column) +
                QStringLiteral(") VALUES (") +
                (others.isEmpty() ? QString() : u(c.values) + QStringLiteral(", ")) +
                QStringLiteral("50)"));
        frmStammFormFunktion *w = open(qint16(c.kategorie));
        dc(w, "DCDetailHaupt")->setText(QStringLiteral("benutzt"));
        script({QStringLiteral("msgbox: OK")});
        btn(w, "btnLoeschenFndMat(3)")->click();
        EXPECT_EQ(lastTitle(), QStringLiteral("Löschen nicht möglich!"));
        EXPECT_EQ(lastMessage(),
                  u("Sie beabsichtigen, eine Bezeichnung zu löschen, die noch in Verwendung ist."));
        // The refusal has to leave the entry itself in place, not just show the message.
        EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlID = 50")), 1);
        // The use is removed before the entry it points to, and both have to go because the next
        // round adds ID 50 again.
        execRaw(QStringLiteral("DELETE FROM ") + u(c.table));
        execRaw(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID = 50"));
    }
}

TEST_P(FormFunktionTest, DeletedSubDatingTakesItsYearsAndClosesTheGap)
{
    add(60, 1, 0, 1, QStringLiteral("Eisenzeit"));
    add(61, 1, 60, 1, QStringLiteral("Hallstatt"));
    add(62, 1, 60, 2, u("Latène"));
    add(63, 1, 60, 3, QStringLiteral("Kaiserzeit"));
    // The years of "Latène" have 62 as their parent, so they would be orphaned if the entry were
    // deleted alone.
    add(64, 801, 62, INT_MIN, QStringLiteral("-450"));
    add(65, 802, 62, INT_MIN, QStringLiteral("-15"));
    frmStammFormFunktion *w = open(3);
    dc(w, "DCDetailHaupt")->setText(QStringLiteral("Eisenzeit"));
    // The main entry has entries below it: refused.
    script({QStringLiteral("msgbox: OK")});
    btn(w, "btnLoeschenFndMat(3)")->click();
    EXPECT_EQ(lastTitle(), QStringLiteral("Löschen nicht möglich"));
    dc(w, "DCDetailUnter")->setText(u("Latène"));
    // Index 1 is the year box of the sub list; index 0 belongs to the main list.
    EXPECT_EQ(box("txtVon(1)")->text(), QStringLiteral("-450"));
    script({QStringLiteral("msgbox: Ja")});
    btn(w, "btnLoeschenFndMat(4)")->click();
    // "Latène" held position 2, so "Kaiserzeit" moves up from 3 to 2 and the positions stay
    // without a gap.
    EXPECT_EQ(group(1, 60), (QStringList{"Hallstatt=1", "Kaiserzeit=2"}));
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlNr = 62")), 0);
    EXPECT_EQ(dc(w, "DCDetailHaupt")->text(), QStringLiteral("Eisenzeit"));
}

TEST_P(FormFunktionTest, StorageLocationsAreCreatedUnderTheirKind)
{
    // Here the two lists have different types: the kinds in the main list are type 602, the
    // locations below them type 600 with the kind's ID as parent.
    add(70, 602, 0, 1, QStringLiteral("Magazin"));
    add(71, 600, 70, 1, QStringLiteral("Regal 1"));
    frmStammFormFunktion *w = open(4);
    EXPECT_EQ(w->getTypNr(), 600);
    dc(w, "DCDetailHaupt")->setText(QStringLiteral("Magazin"));
    EXPECT_EQ(rows(dc(w, "DCDetailUnter")), QStringList{"Regal 1"});
    dc(w, "DCDetailUnter")->setText(QStringLiteral("Regal 2"));
    btn(w, "btnFndNeu(4)")->click();
    // No location was chosen before the new text, so "Regal 2" takes position 1 and "Regal 1"
    // moves to 2.
    EXPECT_EQ(group(600, 70), (QStringList{"Regal 2=1", "Regal 1=2"}));
    EXPECT_EQ(dc(w, "DCDetailUnter")->text(), QStringLiteral("Regal 2"));
}

TEST_P(FormFunktionTest, FixedSourceCategoriesKeepTheirText)
{
    // Neither text is added by the test, so it counts on the fixture's database holding both as
    // entries of this category.
    frmStammFormFunktion *w = open(9);
    for (const char *text : {"Fundliste", "Holzbefundbogen"}) {
        SCOPED_TRACE(text);
        dc(w, "DCDetailHaupt")->setText(u(text));
        const bool fixed = QByteArray(text) == "Fundliste";
        EXPECT_EQ(btn(w, "btnEditFnd(3)")->isEnabled(), !fixed);
        EXPECT_EQ(btn(w, "btnLoeschenFndMat(3)")->isEnabled(), !fixed);
    }
}

TEST_P(FormFunktionTest, ListFilePassesEveryNameOn)
{
    add(80, 250, 0, 1, QStringLiteral("A"));
    frmStammFormFunktion *w = open(1);
    script({QStringLiteral("file: ") + listFile("B\r\nA\r\nC\r\n"), QStringLiteral("msgbox: OK")});
    btn(w, "btnListeEinlesen(3)")->click();
    // The trailing line break gives one empty name, refused with its message.
    EXPECT_EQ(lastTitle(), QStringLiteral("Fehlende Eingabe"));
    // A name the list holds goes on too (a second "A"), and moves the place
    // of the next behind the entry it matches.
    EXPECT_EQ(group(250, 0), (QStringList{"B=1", "A=2", "C=3", "A=4"}));
}

// TEST_P cases do not run until their suite is instantiated, so each fixture needs a line of this
// kind.
SEDIMO_DB_BACKENDS(FormFunktionTest);

} // namespace
