/*
 * Drives the dialog that shows a temporary record list, with the list file and the database
 * prepared beforehand. A test writes IDs through Module1, picks an entry in the combo box, and the
 * dialog then fills its list view with the records found for those IDs. The tests compare the rows
 * on screen with the file on disk, because deleting and removing have to change both. The fixture
 * creates a new window for each test after the database is ready.
 */
#include "testsupport/TestDb.h"

#include "core_ui/ListView.h"
#include "core/Module1_tmpobj.h"
#include "core_ui/frmShowTmpObj.h"
#include "core/TextLiterals.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

namespace {

class ShowTmpObj : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skipped or failed base setup leaves window, combo and list null; TearDown copes with
        // that, since resetting an empty pointer does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Domplatz')"));
        // Sort1 runs against the IDs: 21 has 4 and 20 has 5, so the expected order 21, 20 shows
        // sorting by number rather than by ID or file order.
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(20, '5', 1, 5, '', 0), (21, '4', 1, 4, '', 0)"));
        window = std::make_unique<frmShowTmpObj>();
        window->show();
        combo = window->findChild<QComboBox *>(u("CBauswahl"));
        list = window->findChild<ListView *>(u("LVResult"));
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // The window goes before the base class tears down the database. combo and list are its
        // children and are invalid from here on.
        window.reset();
        FullSchemaDbTest::TearDown();
    }

    // Column 0 carries the record ID, so the result gives the rows in display order.
    QStringList ids() const
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
    // visualItemRect answers in viewport coordinates, so the mouse events have to go to
    // list->viewport() and not to the list itself.
    QPoint rowCentre(int row) const
    {
        return list->visualItemRect(list->topLevelItem(row)).center();
    }

    std::unique_ptr<frmShowTmpObj> window;
    QComboBox *combo = nullptr;
    ListView *list = nullptr;
};

TEST_P(ShowTmpObj, OpensWithTheThreeListsAndNothingChosen)
{
    EXPECT_EQ(window->windowTitle(), u("Temporäre Liste anzeigen"));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), u("Fundnummern"));
    EXPECT_EQ(combo->itemText(1), u("Einzelfunde"));
    EXPECT_EQ(combo->itemText(2), u("Befunde"));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST_P(ShowTmpObj, ChoosingAListShowsItsRecordsWithoutASelectedRow)
{
    // 77 has no row in tbBefund and drops out of the display. Combo index 2 belongs to list kind
    // 3.
    ASSERT_TRUE(Module1::writeTmpObjFile(3, u("20\r\n21\r\n77")));
    combo->setCurrentIndex(2);
    EXPECT_EQ(ids(), (QStringList{u("21"), u("20")}));
    ASSERT_GE(list->columnCount(), 3);
    EXPECT_EQ(list->headerItem()->text(1), u("Ausgrabung"));
    EXPECT_EQ(list->headerItem()->text(2), u("Befund"));
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_P(ShowTmpObj, DeletingTheListNeedsAChosenEntryAndAsksNothing)
{
    ASSERT_TRUE(Module1::writeTmpObjFile(3, u("20")));
    auto *cmdDelete = window->findChild<QPushButton *>(u("cmdDelete"));
    ASSERT_NE(cmdDelete, nullptr);
    // With no entry chosen the click must leave the file alone.
    cmdDelete->click();
    EXPECT_TRUE(QFile::exists(Module1::tmpObjFilePath(3)));

    combo->setCurrentIndex(2);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    cmdDelete->click();
    EXPECT_FALSE(QFile::exists(Module1::tmpObjFilePath(3)));
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST_P(ShowTmpObj, RightClickOnARowRemovesItsRecordThroughTheListMenu)
{
    ASSERT_TRUE(Module1::writeTmpObjFile(3, u("20\r\n21\r\n20")));
    combo->setCurrentIndex(2);
    ASSERT_EQ(ids(), (QStringList{u("21"), u("20")}));

    // The menu answer is queued before the mouse events, because the menu opens while they are
    // being handled.
    script({u("menu: mnuDelFromBefList")});
    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, rowCentre(1));
    EXPECT_EQ(list->selectedItems().size(), 1);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, Qt::NoModifier, rowCentre(1));
    // 20 stood in the file twice and was shown once; removing its single row drops both lines.
    EXPECT_EQ(readBytes(Module1::tmpObjFilePath(3)), QByteArray("21"));
    EXPECT_EQ(ids(), QStringList{u("21")});

    // Over empty space no row is selected, and no menu appears.
    const QPoint below(5, list->viewport()->height() - 3);
    // One row is left at the top, so a point 3 pixels above the lower edge lies below it. The
    // press also has to clear any earlier selection.
    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, below);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    QTest::mouseRelease(list->viewport(), Qt::RightButton, Qt::NoModifier, below);
    EXPECT_EQ(readBytes(Module1::tmpObjFilePath(3)), QByteArray("21"));
}

INSTANTIATE_TEST_SUITE_P(, ShowTmpObj, ::testing::Values(DbBackend::SQLite), DbTest::backendName);

} // namespace
