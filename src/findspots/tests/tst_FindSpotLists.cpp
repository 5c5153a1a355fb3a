/*
 * Tests the linked lookup lists of a find spot, where a choice in one list refills the list below
 * it, sets labels and tooltips and reports a change. The fixture inserts the lookup rows first,
 * then builds bare combo boxes and labels, hands them to FindSpotLists and fills them, so every
 * test starts with full lists and no choice. Tests act through choose() for a choice from code and
 * through key events for a choice by the user, then read the boxes, the labels and the report
 * counter. Expected entries and counts follow from the seeded rows, so a new row there changes
 * them in several tests.
 */
#include "testsupport/TestDb.h"

#include "core/ErrPtnr.h"
#include "core/TextLiterals.h"
#include "findspots/FindSpotLists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace {

// Reads the entries in display order, so comparing the result checks the sorting along with the
// contents.
QStringList entriesOf(const QComboBox *cb)
{
    QStringList out;
    for (int i = 0; i < cb->count(); ++i)
        out << cb->itemText(i);
    return out;
}

// The seven lists on a plain widget, as the window and the filter hold them,
// over a small set of lookup rows.
class FindSpotListsTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base class only returns from that function. It has to be
        // asked for here, or seeding would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        seed();
        m_form = std::make_unique<QWidget>();
        FindSpotLists::Combos c;
        // Goes over the addresses of the members, so that each pointer in the struct receives a
        // box of its own. The form is the parent and deletes the boxes.
        for (QComboBox **slot : {&c.CBRegBez, &c.CBKreis, &c.CBGemeinde, &c.CBGemarkung, &c.CBTK25,
                                 &c.CBDGK5, &c.CBObject})
            *slot = new QComboBox(m_form.get());
        lblTK25 = new QLabel(m_form.get());
        lblDGK5 = new QLabel(m_form.get());
        lblSig = new QLabel(m_form.get());
        // The fixed width makes the shortened sheet name predictable;
        // SheetLabelsShowNameDashOrShortenedNameWithTooltip relies on a long name not fitting.
        for (QLabel *l : {lblTK25, lblDGK5})
            l->setFixedWidth(120);
        // The name given here comes back in the error trace as "[frmFndStelle]", which
        // AFailingFillIsReportedInsideTheWindowsFiller looks for.
        m_lists = new FindSpotLists(c, u("frmFndStelle"), m_form.get());
        m_lists->setLabels(lblTK25, lblDGK5, lblSig);
        // Connected before the first fill, so that the first test can show that filling alone
        // reports no change.
        m_lists->setMarkChanged([this] { ++marks; });
        m_lists->fillAll();
    }
    void TearDown() override
    {
        // The form and its child widgets go first, while the base fixture is still standing.
        m_form.reset();
        FullSchemaDbTest::TearDown();
    }

    void seed()
    {
        // The ids run against the alphabet, so a list ordered by id would be noticed. Bielefeld
        // and Bonn share their first letter for the typing tests, and Bielefeld has no district.
        execRaw(u("INSERT INTO tbRegBez (RegBezID, RegBez) VALUES (1, 'Detmold'), "
                  "(2, 'Bonn'), (3, 'Arnsberg'), (4, 'Bielefeld')"));
        execRaw(u("INSERT INTO TbLandKreis (LandkreisID, Landkreis, RegBezID) VALUES "
                  "(11, 'Lippe', 1), (12, 'Höxter', 1), (21, 'Rhein-Sieg', 2), "
                  "(31, 'Olpe', 3)"));
        execRaw(u("INSERT INTO tbGemeinde (GemeindeID, Gemeinde, LandkreisID) VALUES "
                  "(111, 'Lemgo', 11), (112, 'Blomberg', 11), (121, 'Brakel', 12)"));
        execRaw(u("INSERT INTO tbGemarkung (GemarkungID, Gemarkung, GemeindeID) VALUES "
                  "(1111, 'Brake', 111), (1121, 'Istrup', 112)"));
        // TK25 10 spans x 0..100, its eastern neighbour 11 x 100..200.
        execRaw(u("INSERT INTO tbTK25 (ID, Blattnr, Bezeichnung, Rechts_von, Rechts_bis, "
                  "Hoch_von, Hoch_bis) VALUES "
                  "(10, 3714, 'Ein sehr langer Blattname', 0, 100, 0, 100), "
                  "(11, 3715, NULL, 100, 200, 0, 100), (12, 3613, 'Nord', 0, 100, 100, 200)"));
        execRaw(u("INSERT INTO tbDGK5 (ID, Tk25, DGK5, Bezeichnung, Rechtsvon, RechtsBis, "
                  "Hochvon, Hochbis) VALUES "
                  "(20, 3714, 2, 'Mitte', 10, 20, 10, 20), "     // inside
                  "(21, 3714, 1, 'Ecke', 90, 100, 90, 100), "    // inside up to the corner
                  "(22, 3715, 1, 'Nachbar', 100, 110, 50, 60), " // neighbour on the border
                  "(23, 3715, 5, 'Fern', 101, 110, 50, 60), "    // neighbour off the border
                  "(24, 3714, 9, 'Quer', -10, 110, 40, 60), "    // overlaps, no corner inside
                  "(25, 3613, 3, NULL, 95, 105, 100, 105)"));    // corner on the top border
        // The symbol numbers 74, 65 and 0 run against both the ids and the names, so the order of
        // the object list shows which column sorts it.
        execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
                  "(1, 'Burg', 0, 74), (2, 'Grab', 0, 65), (3, 'Villa', 1, 66), "
                  "(4, 'Wall', 0, 0)"));
    }

    QComboBox *cb(FindSpotLists::List which) { return m_lists->combo(which); }
    // Sends the keys to the line edit one at a time, so the completion runs after each of them.
    // The list is closed afterwards so that an open one cannot take the keys of the next step.
    void type(FindSpotLists::List which, const QString &keys)
    {
        QTest::keyClicks(cb(which)->lineEdit(), keys);
        cb(which)->hidePopup();
    }

    std::unique_ptr<QWidget> m_form;
    FindSpotLists *m_lists = nullptr;
    QLabel *lblTK25 = nullptr;
    QLabel *lblDGK5 = nullptr;
    QLabel *lblSig = nullptr;
    // Changes reported since the fixture was built or since a test last set this to 0.
    int marks = 0;
};

TEST_P(FindSpotListsTest, AfterLoadingEveryListHoldsItsWholeLevelWithoutChoice)
{
    using L = FindSpotLists;
    struct Case
    {
        L::List list;
        QStringList entries;
    };
    const Case cases[] = {
        {L::RegBez, {u("Arnsberg"), u("Bielefeld"), u("Bonn"), u("Detmold")}},
        {L::Kreis, {u("Höxter"), u("Lippe"), u("Olpe"), u("Rhein-Sieg")}},
        {L::Gemeinde, {u("Blomberg"), u("Brakel"), u("Lemgo")}},
        {L::Gemarkung, {u("Brake"), u("Istrup")}},
        {L::TK25, {u("3613"), u("3714"), u("3715")}},
        // All sheets by TK25 number and DGK5 number, as "3714/5".
        {L::DGK5, {u("3613/3"), u("3714/1"), u("3714/2"), u("3714/9"), u("3715/1"), u("3715/5")}},
        // Only types of group 0, in the order of their symbol numbers.
        {L::Object, {u("Wall"), u("Grab"), u("Burg")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entries.join(u(",")).toStdString());
        EXPECT_EQ(entriesOf(cb(c.list)), c.entries);
        EXPECT_EQ(cb(c.list)->currentIndex(), -1);
        EXPECT_TRUE(cb(c.list)->currentText().isEmpty());
        // 0 stands for no choice. It cannot be mistaken for an entry, since the seeded ids begin
        // at 1.
        EXPECT_EQ(m_lists->chosenId(c.list), 0);
    }
    EXPECT_TRUE(lblTK25->text().isEmpty());
    EXPECT_TRUE(lblDGK5->text().isEmpty());
    EXPECT_EQ(marks, 0);
}

TEST_P(FindSpotListsTest, ChoosingATk25SheetListsTheDgk5SheetsWithACornerInside)
{
    // Sheet 10 covers 0 to 100 both ways, borders included. Row 22 touches it with the corner
    // (100, 50) and row 25 with (95, 100), while row 23 begins at 101 and has no corner inside.
    m_lists->choose(FindSpotLists::TK25, 10);
    // The neighbour's sheet on the border is in, the crossing sheet and the
    // neighbour's sheet off the border are not; the own Tk25 number is not asked.
    EXPECT_EQ(entriesOf(cb(FindSpotLists::DGK5)),
              (QStringList{u("3613/3"), u("3714/1"), u("3714/2"), u("3715/1")}));
    // Entry 3 is "3715/1". The item data carries the row id 22, not the number that is shown.
    EXPECT_EQ(cb(FindSpotLists::DGK5)->itemData(3).toInt(), 22);
    EXPECT_EQ(cb(FindSpotLists::DGK5)->currentIndex(), -1);
    EXPECT_TRUE(lblDGK5->text().isEmpty());

    // The crossing sheet reaches into the eastern neighbour with two corners.
    m_lists->choose(FindSpotLists::TK25, 11);
    // Sheet 11 covers 100 to 200 across. Row 21 touches it at (100, 90), row 24 reaches in with
    // (110, 40) and (110, 60), and row 25 has (105, 100) on the top border. Row 20 ends at 20 and
    // drops out.
    EXPECT_EQ(entriesOf(cb(FindSpotLists::DGK5)),
              (QStringList{u("3613/3"), u("3714/1"), u("3714/9"), u("3715/1"), u("3715/5")}));
}

TEST_P(FindSpotListsTest, ChoosingFromCodeRefillsOnlyTheNextLowerList)
{
    m_lists->choose(FindSpotLists::RegBez, 1);
    EXPECT_EQ(cb(FindSpotLists::RegBez)->currentText(), u("Detmold"));
    EXPECT_EQ(entriesOf(cb(FindSpotLists::Kreis)), (QStringList{u("Höxter"), u("Lippe")}));
    EXPECT_EQ(cb(FindSpotLists::Kreis)->currentIndex(), -1);
    // The municipalities are not refilled by the region.
    EXPECT_EQ(cb(FindSpotLists::Gemeinde)->count(), 3);
    // Each list is filtered by its direct parent only, so the chain has to be walked down:
    // district 11 leaves 111 and 112, and municipality 112 leaves 1121.
    m_lists->choose(FindSpotLists::Kreis, 11);
    EXPECT_EQ(entriesOf(cb(FindSpotLists::Gemeinde)), (QStringList{u("Blomberg"), u("Lemgo")}));
    m_lists->choose(FindSpotLists::Gemeinde, 112);
    EXPECT_EQ(entriesOf(cb(FindSpotLists::Gemarkung)), QStringList{u("Istrup")});
    // A choice from code sets the tooltip; a typed one does not, as
    // TypedChoiceRefillsAndMarksChangedWithoutTooltip shows.
    EXPECT_EQ(cb(FindSpotLists::RegBez)->toolTip(), u("Detmold"));

    // An id that is no entry, and 0, leave no choice and the whole level below.
    for (qint32 none : {0, 99}) {
        SCOPED_TRACE(none);
        m_lists->choose(FindSpotLists::RegBez, none);
        EXPECT_TRUE(cb(FindSpotLists::RegBez)->currentText().isEmpty());
        EXPECT_EQ(m_lists->chosenId(FindSpotLists::RegBez), 0);
        EXPECT_EQ(cb(FindSpotLists::Kreis)->count(), 4);
    }
}

TEST_P(FindSpotListsTest, TypingChoosesTheFirstMatchingEntryAndDropsOtherKeys)
{
    QComboBox *reg = cb(FindSpotLists::RegBez);
    type(FindSpotLists::RegBez, u("b"));
    EXPECT_EQ(reg->currentText(), u("Bielefeld"));
    // The completed tail is selected, so the next key replaces it: "B" followed by "O" makes "BO",
    // which leads to Bonn although Bielefeld comes first in the list.
    EXPECT_EQ(reg->lineEdit()->selectedText(), u("ielefeld"));
    type(FindSpotLists::RegBez, u("O"));
    EXPECT_EQ(reg->currentText(), u("Bonn"));
    EXPECT_EQ(m_lists->chosenId(FindSpotLists::RegBez), 2);
    // No region begins with "Box": the key is dropped, the choice stays.
    type(FindSpotLists::RegBez, u("x"));
    EXPECT_EQ(reg->currentText(), u("Bonn"));
    EXPECT_EQ(m_lists->chosenId(FindSpotLists::RegBez), 2);
    // Four is the length of "Bonn": after the dropped key the cursor stands at the end of the
    // text.
    EXPECT_EQ(reg->lineEdit()->cursorPosition(), 4);
}

TEST_P(FindSpotListsTest, TypedChoiceRefillsAndMarksChangedWithoutTooltip)
{
    type(FindSpotLists::RegBez, u("d"));
    EXPECT_EQ(entriesOf(cb(FindSpotLists::Kreis)), (QStringList{u("Höxter"), u("Lippe")}));
    EXPECT_TRUE(cb(FindSpotLists::RegBez)->toolTip().isEmpty());
    EXPECT_EQ(marks, 1);
    // A key that changes nothing marks nothing and keeps the district.
    m_lists->choose(FindSpotLists::Kreis, 12);
    // choose() reports a change as well, so the counter is cleared before the key under test.
    marks = 0;
    type(FindSpotLists::RegBez, u("q"));
    EXPECT_EQ(marks, 0);
    // A refill leaves the lower list without a choice, so a district that is still chosen proves
    // that none took place.
    EXPECT_EQ(m_lists->chosenId(FindSpotLists::Kreis), 12);
}

TEST_P(FindSpotListsTest, PickingAnEntryWithTheArrowKeySetsTooltipAndMarksChanged)
{
    QComboBox *reg = cb(FindSpotLists::RegBez);
    // The key goes to the box and not to its line edit, which makes it a pick from the list. From
    // index -1 it reaches the first entry.
    QTest::keyClick(reg, Qt::Key_Down);
    EXPECT_EQ(reg->currentText(), u("Arnsberg"));
    EXPECT_EQ(reg->toolTip(), u("Arnsberg"));
    EXPECT_EQ(entriesOf(cb(FindSpotLists::Kreis)), QStringList{u("Olpe")});
    EXPECT_EQ(marks, 1);
}

TEST_P(FindSpotListsTest, EmptyingTheRegionTextListsAllDistrictsAgain)
{
    m_lists->choose(FindSpotLists::RegBez, 2);
    ASSERT_EQ(cb(FindSpotLists::Kreis)->count(), 1);
    QLineEdit *edit = cb(FindSpotLists::RegBez)->lineEdit();
    edit->selectAll();
    // Deleting the selected text empties the box in one edit. An empty text is no choice, so the
    // districts are no longer filtered and all four return.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_TRUE(cb(FindSpotLists::RegBez)->currentText().isEmpty());
    EXPECT_EQ(cb(FindSpotLists::Kreis)->count(), 4);
}

TEST_P(FindSpotListsTest, BackspaceCutsTheChoiceAsAnEdit)
{
    type(FindSpotLists::RegBez, u("Bon"));
    ASSERT_EQ(cb(FindSpotLists::RegBez)->currentText(), u("Bonn"));
    marks = 0;
    // The completed tail goes: "Bon" begins an entry but is none, so no choice.
    QTest::keyClick(cb(FindSpotLists::RegBez)->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(cb(FindSpotLists::RegBez)->currentText(), u("Bon"));
    EXPECT_EQ(m_lists->chosenId(FindSpotLists::RegBez), 0);
    EXPECT_EQ(cb(FindSpotLists::Kreis)->count(), 4);
    // How often a single edit reports is left open; it must report at least once.
    EXPECT_GE(marks, 1);
}

TEST_P(FindSpotListsTest, SheetLabelsShowNameDashOrShortenedNameWithTooltip)
{
    m_lists->choose(FindSpotLists::TK25, 10);
    // "Ein sehr langer Blattname" is wider than the label.
    EXPECT_EQ(lblTK25->text(), u("Ein sehr lange..."));
    EXPECT_EQ(lblTK25->toolTip(), u("Ein sehr langer Blattname"));
    // The long name must be cut to the label and not widen it.
    EXPECT_EQ(lblTK25->width(), 120);

    m_lists->choose(FindSpotLists::TK25, 11);
    EXPECT_EQ(lblTK25->text(), u("-"));
    EXPECT_TRUE(lblTK25->toolTip().isEmpty());

    m_lists->choose(FindSpotLists::DGK5, 22);
    EXPECT_EQ(lblDGK5->text(), u("Nachbar"));
    // A new TK25 choice empties the DGK5 label with the refill.
    m_lists->choose(FindSpotLists::TK25, 12);
    EXPECT_EQ(lblTK25->text(), u("Nord"));
    EXPECT_TRUE(lblDGK5->text().isEmpty());
    m_lists->choose(FindSpotLists::DGK5, 25);
    EXPECT_EQ(lblDGK5->text(), u("-"));
}

TEST_P(FindSpotListsTest, SymbolLabelShowsTheTypesCharacter)
{
    m_lists->choose(FindSpotLists::Object, 1);
    EXPECT_EQ(lblSig->text(), QString(QChar(74)));
    m_lists->choose(FindSpotLists::Object, 4);
    // Symbol number 0 still gives a text of one character, the null character. The label is empty
    // only when no type is chosen.
    EXPECT_EQ(lblSig->text(), QString(QChar(0)));
    m_lists->choose(FindSpotLists::Object, 0);
    EXPECT_TRUE(lblSig->text().isEmpty());
}

TEST_P(FindSpotListsTest, LookupsByIdAnswerTheirDefaults)
{
    execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
              "(20, 'Ohne Zeichen', 0, NULL)"));
    struct Case
    {
        const char *what;
        QString value, expected;
    };
    // A Null column and a missing row give the same answer, "-" for names and 0 for the symbol, so
    // callers cannot tell them apart. The numbers are turned into text to fit one table.
    const Case cases[] = {
        {"TK25 named", FindSpotLookups::getTK25Name(12), u("Nord")},
        {"TK25 without a name", FindSpotLookups::getTK25Name(11), u("-")},
        {"TK25 missing", FindSpotLookups::getTK25Name(999), u("-")},
        {"DGK5 named", FindSpotLookups::getDGK5Name(20), u("Mitte")},
        {"DGK5 without a name", FindSpotLookups::getDGK5Name(25), u("-")},
        {"DGK5 missing", FindSpotLookups::getDGK5Name(999), u("-")},
        {"symbol", QString::number(FindSpotLookups::getSignatChar(1)), u("74")},
        {"symbol Null", QString::number(FindSpotLookups::getSignatChar(20)), u("0")},
        {"symbol missing", QString::number(FindSpotLookups::getSignatChar(999)), u("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value, c.expected);
    }
}

TEST_P(FindSpotListsTest, ChoicesWhileReadingAreLeftToTheWindowsMark)
{
    // The lists always report; the window's markChanged leaves out reading
    // and adding. Here the counter sees each Click from code.
    m_lists->choose(FindSpotLists::Gemarkung, 1111);
    m_lists->choose(FindSpotLists::Object, 2);
    EXPECT_EQ(marks, 2);
    EXPECT_EQ(cb(FindSpotLists::Object)->toolTip(), u("Grab"));
}

TEST_P(FindSpotListsTest, EnterChoosesTheEntryThatBeginsWithTheText)
{
    type(FindSpotLists::RegBez, u("Bon"));
    QTest::keyClick(cb(FindSpotLists::RegBez)->lineEdit(), Qt::Key_Backspace);
    // One backspace has removed the completed "n", so the text is "Bon" and nothing is chosen.
    // Enter has to find the entry from that.
    ASSERT_EQ(m_lists->chosenId(FindSpotLists::RegBez), 0);
    QTest::keyClick(cb(FindSpotLists::RegBez)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(cb(FindSpotLists::RegBez)->currentText(), u("Bonn"));
    EXPECT_EQ(m_lists->chosenId(FindSpotLists::RegBez), 2);
    EXPECT_EQ(entriesOf(cb(FindSpotLists::Kreis)), QStringList{u("Rhein-Sieg")});
}

TEST_P(FindSpotListsTest, AFailingFillIsReportedInsideTheWindowsFiller)
{
    execRaw(u("DROP TABLE tbDGK5"));
    // The query reports its failure, the fill then finds no rows to read.
    script({u("error: 2"), u("error: 2")});
    m_lists->fillDGK5();
    const auto &shown = dialogs().transcript();
    // One report comes from the query and one from the fill. The size is asserted because first()
    // needs an element.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.first().value(u("procedure")).toString(), u("executeSQL"));
    const QStringList trace = ErrPtnr::entries();
    // Only the end of each entry is compared, so whatever stands before the procedure does not
    // matter.
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const QString &e) {
        return e.endsWith(u("[frmFndStelle] Public Sub fillDGK5()"));
    }));
    // A failed fill leaves the list empty and does not keep the six entries from before.
    EXPECT_EQ(cb(FindSpotLists::DGK5)->count(), 0);
    // The other lists still fill.
    m_lists->fillRegBez();
    EXPECT_EQ(cb(FindSpotLists::RegBez)->count(), 4);
}

SEDIMO_DB_BACKENDS(FindSpotListsTest);

} // namespace
