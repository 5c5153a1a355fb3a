/*
 * Fills list views, combo boxes and a bound combo from recordsets and value tables, then reads the
 * widgets back to check texts, widths, item data and error handling. A list test inserts rows,
 * describes the columns in a table built by headers(), and hands both to the fill under test. That
 * table goes both ways: the fill reads captions and widths in twips from it and writes cut widths
 * back. Where an error is expected, script() must supply the answer before the call, "error: 1" to
 * go on and "error: 2" to leave.
 */
#include "testsupport/TestDb.h"

#include "core_ui/DataCombo.h"
#include "core/ErrPtnr.h"
#include "core_ui/ExListView.h"
#include "core_ui/Twips.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/mComboBoxTooltip.h"
#include "core/mHelper.h"
#include "core/db/Navigation_sql.h"
#include "core/TextLiterals.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QTreeWidgetItem>
#include <utility>
#include <vector>

namespace {

// The colour expected for the extra first row of a plain ListView; the ExListView test checks that
// its own extra row does not have it.
const QColor kNavy(0, 0, 128);

// A column description: one row per column plus the unused last row.
mHelper::ValueTable headers(const std::vector<std::pair<const char *, double>> &columns)
{
    // Bounds are inclusive, so n columns give rows 0 to n. In each row, index 0 holds the caption
    // and index 1 the width in twips.
    mHelper::ValueTable t;
    t.resize(0, int(columns.size()), 0, 1);
    for (int i = 0; i < int(columns.size()); ++i) {
        t.at(i, 0) = FieldValue(u(columns[i].first));
        t.at(i, 1) = FieldValue(columns[i].second);
    }
    // The extra row carries a caption and a width no test expects, so a fill that took it for a
    // column would show up in the column count or the widths.
    t.at(int(columns.size()), 0) = FieldValue(QStringLiteral("unbenutzt"));
    t.at(int(columns.size()), 1) = FieldValue(99999);
    return t;
}

// Expected widths go through the same conversion as the list. At 15 twips to the pixel, 1500 twips
// are 100 pixels.
int px(int twips)
{
    return Twips::toPixels(twips);
}

// Collects the texts of the columns the list has, so a text stored past the last column stays
// unseen here. The row must exist, because topLevelItem gives null for an index out of range.
QStringList rowTexts(const QTreeWidget &list, int row)
{
    QStringList out;
    const QTreeWidgetItem *item = list.topLevelItem(row);
    for (int c = 0; c < list.columnCount(); ++c)
        out << item->text(c);
    return out;
}

// A cell without a foreground brush reports black, so an ordinary cell fails the colour half of
// the test.
bool isNavyBold(const QTreeWidgetItem *item, int column)
{
    return item->foreground(column).color() == kNavy && ListView::isCellBold(item, column);
}

// Gives every parameterized test a fresh pair of tables: tbListe with one column for each field
// type the lists format, and tbWahl with ids and texts for the combo boxes.
class ListFilling : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // tables would still be created after a skip.
        if (IsSkipped())
            return;
        // The field type decides how a number is shown. REAL is single precision in PostgreSQL and
        // would lose the fixed two decimals, and PostgreSQL knows no DATETIME.
        const QString dbl = isPostgres() ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
        const QString dt = isPostgres() ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME");
        execRaw(QStringLiteral("CREATE TABLE tbListe (id INTEGER PRIMARY KEY, name VARCHAR(50), wert ")
                + dbl + QStringLiteral(", anzahl INTEGER, datum ") + dt + QLatin1Char(')'));
        execRaw(QStringLiteral("CREATE TABLE tbWahl (AuswahlID INTEGER PRIMARY KEY, "
                               "AuswahlKategorie VARCHAR(50))"));
    }
    // The texts go into the statement as SQL, so a string brings its own quotes, as in "'a'",
    // while NULL is passed without any.
    void addRow(int id, const char *nameSql, const char *wert, const char *anzahl, const char *datum)
    {
        // The id fills %1 first. The four texts then fill %2 to %5 in a single pass, so a percent
        // sign with a digit inside a value is not taken for a placeholder.
        execRaw(QStringLiteral("INSERT INTO tbListe VALUES (%1, %2, %3, %4, %5)")
                    .arg(id)
                    .arg(u(nameSql), u(wert), u(anzahl), u(datum)));
    }
    // Id 0 with an empty text is a real row, which lets the tests compare a chosen id 0 with no
    // choice at all.
    void addChoices()
    {
        execRaw(QStringLiteral("INSERT INTO tbWahl VALUES (0, '')"));
        execRaw(u("INSERT INTO tbWahl VALUES (5001, 'Latène')"));
        execRaw(QStringLiteral("INSERT INTO tbWahl VALUES (5002, 'Karolingisch')"));
    }
    // Uses the default cursor. The forward-only test calls executeSQL itself, because it needs a
    // server cursor.
    static Recordset rows(const QString &sql) { return Navigation::executeSQL(sql); }

    // A list 600 pixels (9000 twips) wide.
    static void sized(QWidget &w) { w.resize(600, 300); }
};

// With no records the extra row is the only one. A key width of 1 hides the first column, so the
// text has to appear in the second column too, or the user would see a blank row.
TEST_P(ListFilling, EmptyRecordsetWithNewEntryGivesOnlyTheNavyBoldRow)
{
    const struct
    {
        double keyWidth;
        bool hiddenKey;
    } cases[] = {{1, true}, {1500, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keyWidth);
        ListView lv;
        sized(lv);
        auto h = headers({{"ID", c.keyWidth}, {"Name", 2000}, {"Wert", 1000}});
        // After the column table come the offset into it, the text of the extra row, and three
        // flags: append, leave room for a scroll bar, and keep the given widths. The number after
        // them is the background colour.
        EXPECT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT id, name, wert FROM tbListe")),
                                                 &lv, h, 0, QStringLiteral("Neu..."), false, false,
                                                 false, 0, true, true));
        ASSERT_EQ(lv.topLevelItemCount(), 1);
        const QTreeWidgetItem *item = lv.topLevelItem(0);
        EXPECT_EQ(item->text(0), QStringLiteral("Neu..."));
        EXPECT_TRUE(isNavyBold(item, 0));
        EXPECT_EQ(item->text(1), c.hiddenKey ? QStringLiteral("Neu...") : QString());
        EXPECT_EQ(isNavyBold(item, 1), c.hiddenKey);
        // The given width of 1 twip becomes 0 pixels, while 1500 twips stay as they are.
        EXPECT_EQ(lv.columnWidth(0), c.hiddenKey ? 0 : px(1500));
        // Drawing has to be on again when the fill returns, or the list would no longer repaint.
        EXPECT_TRUE(lv.updatesEnabled());
    }
}

// Each row mixes values and gaps, so that every column is seen both with a value and with a Null
// or empty one.
TEST_P(ListFilling, CellsShowGermanFormsByFieldType)
{
    // The time is midnight, so the cell shows the date alone; the next row has 14:30 and shows the
    // time as well.
    addRow(1, "NULL", "2.5", "2", "'2024-03-05 00:00:00'");
    addRow(2, "''", "-1234.567", "NULL", "'2024-03-05 14:30:00'");
    addRow(3, "'Grube'", "3", "0", "NULL");
    ListView lv;
    sized(lv);
    auto h = headers({{"Name", 1500}, {"Wert", 1500}, {"Anzahl", 1500}, {"Datum", 1500}});
    ASSERT_TRUE(Navigation::fillListWithRsOH(
        rows(QStringLiteral("SELECT name, wert, anzahl, datum FROM tbListe ORDER BY id")), &lv, h, 0,
        QString(), false, false, false, 0, false, false));
    ASSERT_EQ(lv.topLevelItemCount(), 3);
    // Null or an empty first field starts the row with one blank; a double
    // field always has two decimals, an integer field none.
    EXPECT_EQ(rowTexts(lv, 0), (QStringList{u(" "), u("2,50"), u("2"), u("05.03.2024")}));
    // -1234.567 is rounded to two decimals and gets a decimal comma but no thousands separator. A
    // Null in a later column shows as one blank, just as in the first.
    EXPECT_EQ(rowTexts(lv, 1), (QStringList{u(" "), u("-1234,57"), u(" "), u("05.03.2024 14:30:00")}));
    EXPECT_EQ(rowTexts(lv, 2), (QStringList{u("Grube"), u("3,00"), u("0"), u(" ")}));
}

// A disconnected recordset fixes each field type exactly, without a database in between, so double
// and single precision can be compared side by side.
TEST(ListFillingTypes, OnlyDoubleFieldsGetTwoDecimals)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("dbl"), QMetaType::Double);
    rs.appendField(QStringLiteral("sgl"), QMetaType::Float);
    rs.appendField(QStringLiteral("lng"), QMetaType::Int);
    rs.appendField(QStringLiteral("txt"), QMetaType::QString, 20);
    rs.open();
    rs.addNew();
    rs.setValue(QStringLiteral("dbl"), 2.5);
    rs.setValue(QStringLiteral("sgl"), 2.5);
    rs.setValue(QStringLiteral("lng"), 2);
    // A text that looks like a number keeps its point, since the field type decides the format and
    // not the content.
    rs.setValue(QStringLiteral("txt"), QStringLiteral("2.5"));
    rs.update();
    rs.addNew();
    rs.setValue(QStringLiteral("dbl"), 0.1);
    // 0.1 has no exact single precision form; widened to double it is about 0.10000000149. The
    // expected "0,1" therefore needs formatting at single precision.
    rs.setValue(QStringLiteral("sgl"), 0.1);
    rs.setValue(QStringLiteral("lng"), -7);
    rs.setValue(QStringLiteral("txt"), QStringLiteral("x"));
    rs.update();
    ListView lv;
    lv.resize(600, 300);
    auto h = headers({{"dbl", 1000}, {"sgl", 1000}, {"lng", 1000}, {"txt", 1000}});
    ASSERT_TRUE(Navigation::fillListWithRsOH(rs, &lv, h, 0, QString(), false, false, false, 0,
                                             false, true));
    EXPECT_EQ(rowTexts(lv, 0), (QStringList{u("2,50"), u("2,5"), u("2"), u("2.5")}));
    EXPECT_EQ(rowTexts(lv, 1), (QStringList{u("0,10"), u("0,1"), u("-7"), u("x")}));
    // The fill has closed the caller's recordset, so it cannot be read again afterwards.
    EXPECT_FALSE(rs.isOpen());
}

TEST_P(ListFilling, AppendKeepsColumnsAddsEmptyRowAndLeavesTheBackground)
{
    addRow(1, "'a'", "1", "1", "NULL");
    addRow(2, "'b'", "2", "2", "NULL");
    ListView lv;
    sized(lv);
    auto h = headers({{"Name", 2000}, {"Anzahl", 2000}});
    // The colour has red in its lowest byte: 0x00FFEEDD is red DD, green EE and blue FF, which is
    // the order the QColor below gives.
    ASSERT_TRUE(Navigation::fillListWithRsOH(
        rows(QStringLiteral("SELECT name, anzahl FROM tbListe WHERE id = 1")), &lv, h, 0,
        QStringLiteral("Maße"), false, false, false, 0x00FFEEDD, false, true));
    EXPECT_EQ(lv.palette().color(QPalette::Base), QColor(0xDD, 0xEE, 0xFF));

    auto h2 = headers({{"Name", 500}, {"Anzahl", 500}});
    // Appending ignores what describes the list as a whole: neither the widths of 500 nor the
    // colour 0x000000FF, pure red, may take effect.
    ASSERT_TRUE(Navigation::fillListWithRsOH(
        rows(QStringLiteral("SELECT name, anzahl FROM tbListe WHERE id = 2")), &lv, h2, 0,
        QStringLiteral("Koordinaten"), true, false, false, 0x000000FF, false, true));
    EXPECT_EQ(lv.palette().color(QPalette::Base), QColor(0xDD, 0xEE, 0xFF));
    ASSERT_EQ(lv.columnCount(), 2);
    EXPECT_EQ(lv.headerItem()->text(1), QStringLiteral("Anzahl"));
    EXPECT_EQ(lv.columnWidth(0), px(2000));
    // The first fill gives the heading and one record. The second adds an empty row, its own
    // heading and one record, so 2 + 3 = 5.
    ASSERT_EQ(lv.topLevelItemCount(), 5);
    const QStringList firstColumn{lv.topLevelItem(0)->text(0), lv.topLevelItem(1)->text(0),
                                  lv.topLevelItem(2)->text(0), lv.topLevelItem(3)->text(0),
                                  lv.topLevelItem(4)->text(0)};
    EXPECT_EQ(firstColumn, (QStringList{u("Maße"), u("a"), u(""), u("Koordinaten"), u("b")}));
    EXPECT_TRUE(isNavyBold(lv.topLevelItem(3), 0));
    EXPECT_EQ(lv.topLevelItem(4)->text(1), QStringLiteral("2"));
}

// Records and columns may differ in number. The column table decides how many columns there are,
// not the query.
TEST_P(ListFilling, FieldsBeyondTheColumnsAreNotShownAndShortRecordsAreFilled)
{
    addRow(1, "'a'", "1.5", "4", "NULL");
    ListView lv;
    sized(lv);
    auto two = headers({{"Name", 2000}, {"Wert", 2000}});
    ASSERT_TRUE(Navigation::fillListWithRsOH(
        rows(QStringLiteral("SELECT name, wert, anzahl, id FROM tbListe")), &lv, two, 0, QString(),
        false, false, false, 0, false, false));
    ASSERT_EQ(lv.columnCount(), 2);
    EXPECT_EQ(rowTexts(lv, 0), (QStringList{u("a"), u("1,50")}));
    // Asked of the item directly, because rowTexts stops at the last column and would miss a
    // stored third text.
    EXPECT_EQ(lv.topLevelItem(0)->text(2), QString());

    auto four = headers({{"Name", 1000}, {"Wert", 1000}, {"Anzahl", 1000}, {"Id", 1000}});
    ASSERT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name FROM tbListe")), &lv,
                                             four, 0, QString(), false, false, false, 0, false,
                                             false));
    // A column without a field stays an empty string, unlike a Null field, which shows one blank.
    EXPECT_EQ(rowTexts(lv, 0), (QStringList{u("a"), u(""), u(""), u("")}));
}

// Offset 1 leaves out the row for "ID", so the first field lands under "Name". The fields
// themselves are not shifted.
TEST_P(ListFilling, OffsetSkipsHeaderRowsAndStartsTheFieldsThere)
{
    addRow(1, "'a'", "1", "4", "NULL");
    ListView lv;
    sized(lv);
    auto h = headers({{"ID", 1}, {"Name", 2000}, {"Anzahl", 2000}});
    ASSERT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name, anzahl FROM tbListe")),
                                             &lv, h, 1, QString(), false, false, false, 0, false,
                                             false));
    ASSERT_EQ(lv.columnCount(), 2);
    EXPECT_EQ(lv.headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(rowTexts(lv, 0), (QStringList{u("a"), u("4")}));
}

TEST_P(ListFilling, ColumnWidthsAreFittedToTheListAndWrittenBack)
{
    // The scroll bar extent depends on the style in use, so it is measured here and turned into
    // twips, the unit the widths are reckoned in.
    const int sb = Twips::fromPixels(ListView().style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    ListView lv;
    sized(lv); // 9000 twips

    // Seven rows give six columns; the sixth fills the rest less 80 twips.
    auto seven = headers({{"A", 1000}, {"B", 1000}, {"C", 1000}, {"D", 1000}, {"E", 1000}, {"F", 1000}});
    // Six captions take rows 0 to 5 and the filler takes row 6, so the upper bound equals the
    // number of columns.
    ASSERT_EQ(seven.colHigh(), 6);
    ASSERT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name FROM tbListe")), &lv,
                                             seven, 0, QString(), false, false, false, 0, false,
                                             false));
    ASSERT_EQ(lv.columnCount(), 6);
    EXPECT_EQ(lv.columnWidth(4), px(1000));
    // The last column gets 9000 - 5000 - 80 = 3920 twips instead of its given 1000.
    EXPECT_EQ(lv.columnWidth(5), px(9000 - 5000 - 80));

    // With a scroll bar allowance; with keepWidths the widths stay as given.
    ASSERT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name FROM tbListe")), &lv,
                                             seven, 0, QString(), false, true, false, 0, false,
                                             false));
    EXPECT_EQ(lv.columnWidth(5), px(9000 - 5000 - 80 - sb));
    // The same table serves for the third time. Its last width must still be 1000, so the
    // stretching done by the two fills before may not have been written back.
    ASSERT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name FROM tbListe")), &lv,
                                             seven, 0, QString(), false, true, true, 0, false,
                                             false));
    EXPECT_EQ(lv.columnWidth(5), px(1000));

    // A column wider than the room left is cut, and the caller sees the cut.
    auto wide = headers({{"A", 3000}, {"B", 8000}, {"C", 1000}});
    ASSERT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name FROM tbListe")), &lv,
                                             wide, 0, QString(), false, false, false, 0, false,
                                             false));
    // The first column fits and keeps its width, here and in the caller's table.
    EXPECT_EQ(wide.at(0, 1).toLong(), 3000);
    // The room left is 9000 - (3000 + 80 + 1) = 5919 twips. With the margin of 80 that leaves 1
    // twip for the last column, so its width cannot become zero or negative.
    EXPECT_EQ(wide.at(1, 1).toLong(), 9000 - (3000 + 80 + 1));
    EXPECT_EQ(lv.columnWidth(1), px(5919));
    EXPECT_EQ(wide.at(2, 1).toLong(), 1000); // the last column's width is not used
}

// The first two widths add up to 40000, which a signed 16-bit sum cannot hold: it would wrap to
// -25536 and give a wrong last column.
TEST_P(ListFilling, WideListsAddUpWidthsBeyondSixteenBits)
{
    ListView lv;
    lv.resize(3000, 300); // 45,000 twips
    auto h = headers({{"A", 20000}, {"B", 20000}, {"C", 1000}});
    ASSERT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name FROM tbListe")), &lv,
                                             h, 0, QString(), false, false, false, 0, false, false));
    ASSERT_EQ(lv.columnCount(), 3);
    // 45000 - 40000 - 80 leaves 4920 twips, or 328 pixels.
    EXPECT_EQ(lv.columnWidth(2), px(45000 - 40000 - 80));
}

// Captions must be unique within a list. The second "Name" raises an error in the middle of
// building the columns, and the scripted answer decides whether the fill stops or goes on.
TEST_P(ListFilling, DuplicateCaptionIsReportedAndLeavingGivesFalseWithDrawingOn)
{
    addRow(1, "'a'", "1", "1", "NULL");
    ListView lv;
    sized(lv);
    auto h = headers({{"Name", 1000}, {"Name", 1000}, {"Wert", 1000}});
    // The answer must be in place before the call, as the error is raised and answered inside the
    // fill.
    script({QStringLiteral("error: 2")});
    EXPECT_FALSE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name FROM tbListe")), &lv,
                                              h, 0, QString(), false, false, false, 0, true, true));
    EXPECT_EQ(ErrPtnr::lastReport().modul, QStringLiteral("Navigation"));
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("fillListWithRsOH"));
    EXPECT_TRUE(ErrPtnr::lastReport().label0.startsWith(QStringLiteral("35602"))) << qPrintable(ErrPtnr::lastReport().label0);
    // The first "Name" had been added before the duplicate failed. Leaving does not take it back,
    // so the list stays partly built.
    EXPECT_EQ(lv.columnCount(), 1);
    EXPECT_EQ(lv.topLevelItemCount(), 0);
    EXPECT_TRUE(lv.updatesEnabled());

    // Going on past the duplicate fills the rest of the list.
    script({QStringLiteral("error: 1")});
    EXPECT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name, wert FROM tbListe")),
                                             &lv, h, 0, QString(), false, false, false, 0, true,
                                             true));
    // Only the duplicate is dropped: of Name, Name and Wert, two columns remain and "Wert" moves
    // up to index 1.
    EXPECT_EQ(lv.columnCount(), 2);
    EXPECT_EQ(lv.headerItem()->text(1), QStringLiteral("Wert"));
    EXPECT_EQ(lv.topLevelItemCount(), 1);
}

// A default-constructed Recordset has nothing to read. The fill reports that as an error, and with
// the answer to leave it returns false.
TEST_P(ListFilling, MissingRecordsetIsReported)
{
    ListView lv;
    sized(lv);
    auto h = headers({{"Name", 1000}});
    script({QStringLiteral("error: 2")});
    EXPECT_FALSE(Navigation::fillListWithRsOH(Recordset(), &lv, h, 0, QString(), false, false,
                                              false, 0, false, false));
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("fillListWithRsOH"));
    EXPECT_EQ(lv.columnCount(), 1); // the columns were built before the rows were read
}

TEST_P(ListFilling, ClearListViewRemovesColumnsAndItemsAndSwitchesToReport)
{
    addRow(1, "'a'", "1", "1", "NULL");
    ListView lv;
    sized(lv);
    auto h = headers({{"Name", 1000}, {"Wert", 1000}});
    ASSERT_TRUE(Navigation::fillListWithRsOH(rows(QStringLiteral("SELECT name FROM tbListe")), &lv,
                                             h, 0, QString(), false, false, false, 0, false, false));
    // Starting from the List view, which hides the header, lets the test see that clearing brings
    // back both the Report view and the header.
    lv.setView(ListView::List);
    EXPECT_TRUE(lv.isHeaderHidden());
    Navigation::clearListView(&lv);
    EXPECT_EQ(lv.columnCount(), 0);
    EXPECT_EQ(lv.topLevelItemCount(), 0);
    EXPECT_EQ(lv.view(), int(ListView::Report));
    EXPECT_FALSE(lv.isHeaderHidden());
    // The lookup by caption must forget the removed columns too, or it would return an index into
    // a list that has none.
    EXPECT_EQ(lv.columnIndex(QStringLiteral("Name")), -1);
}

// The ExListView fill follows the plain one, with three differences checked here: no 80-twip
// margin, its own emphasis for the extra row, and columns that survive clearing.
TEST_P(ListFilling, ExplorerListHandsWidthsInPixelsWithoutMarginAndClosesTheRecordset)
{
    addRow(1, "'a'", "2.5", "3", "NULL");
    addRow(2, "'b'", "NULL", "4", "NULL");
    ExListView lv;
    sized(lv);
    lv.setView(ExListView::List);
    auto h = headers({{"ID", 1}, {"Name", 1000}, {"Wert", 20000}, {"Anzahl", 1000}});
    // The query has five fields for four columns; the last one, datum, is not shown.
    Recordset rs = rows(QStringLiteral("SELECT id, name, wert, anzahl, datum FROM tbListe ORDER BY id"));
    ASSERT_TRUE(Navigation::fillExListWithRsOH(rs, &lv, h, 0, QStringLiteral("Neu..."), false, false,
                                               false, 0));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(lv.view(), int(ExListView::Details));
    ASSERT_EQ(lv.columnCount(), 4);
    EXPECT_EQ(lv.columnWidth(0), 0);
    EXPECT_EQ(lv.columnWidth(1), px(1000));
    // Cut to the room left, no 80-twip margin.
    EXPECT_EQ(h.at(2, 1).toLong(), 9000 - (1 + 1000 + 1));
    // After the cut, 9000 - 8999 = 1 twip remains for the last column.
    EXPECT_EQ(lv.columnWidth(3), px(9000 - (1 + 1000 + 7998)));
    ASSERT_EQ(lv.topLevelItemCount(), 3);
    const QTreeWidgetItem *neu = lv.topLevelItem(0);
    // The key column is hidden, so the second column is emphasized and carries the text as well.
    EXPECT_TRUE(ExListView::isEmphasized(neu, 0));
    EXPECT_TRUE(ExListView::isEmphasized(neu, 1));
    EXPECT_EQ(neu->text(1), QStringLiteral("Neu..."));
    EXPECT_NE(neu->foreground(0).color(), kNavy);
    EXPECT_EQ(rowTexts(lv, 1), (QStringList{u("1"), u("a"), u("2,50"), u("3")}));
    EXPECT_EQ(rowTexts(lv, 2), (QStringList{u("2"), u("b"), u(" "), u("4")}));
    EXPECT_TRUE(lv.updatesEnabled());

    // Appending keeps the columns; clearing keeps them too.
    ASSERT_TRUE(Navigation::fillExListWithRsOH(rows(QStringLiteral("SELECT id, name FROM tbListe WHERE id = 1")),
                                               &lv, h, 0, QString(), true, false, false, 0));
    // Three rows were there. The empty separating row and one record make five; the separator
    // comes even though no heading text is given.
    ASSERT_EQ(lv.topLevelItemCount(), 5);
    EXPECT_EQ(rowTexts(lv, 3), (QStringList{u(""), u(""), u(""), u("")}));
    EXPECT_EQ(rowTexts(lv, 4), (QStringList{u("1"), u("a"), u(""), u("")}));
    // Unlike clearListView, this takes away the rows and leaves the columns in place.
    Navigation::clearExListView(&lv);
    EXPECT_EQ(lv.topLevelItemCount(), 0);
    EXPECT_EQ(lv.columnCount(), 4);
}

// The ids travel as item data beside the shown text, and getComboItemData reads back the one of
// the current entry.
TEST_P(ListFilling, ComboFromRecordsetKeepsIdsAsItemData)
{
    addChoices();
    QComboBox cb;
    cb.addItem(QStringLiteral("alt"), 99);
    EXPECT_EQ(Navigation::getComboItemData(&cb), 99);
    Recordset rs = rows(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbWahl ORDER BY AuswahlID"));
    // The number is the zero-based field to show, here AuswahlKategorie. The last flag is append;
    // being false, it makes the old entry "alt" go.
    EXPECT_TRUE(Navigation::fillComboWithRs(rs, &cb, 1, true, false, false));
    EXPECT_FALSE(rs.isOpen());
    ASSERT_EQ(cb.count(), 3);
    EXPECT_EQ(cb.itemText(0), QString());
    EXPECT_EQ(cb.itemText(1), u("Latène"));
    cb.setCurrentIndex(-1);
    // No choice gives 0, and so does the entry with id 0 below. A caller that must tell them apart
    // has to look at currentIndex.
    EXPECT_EQ(Navigation::getComboItemData(&cb), 0);
    cb.setCurrentIndex(2);
    EXPECT_EQ(Navigation::getComboItemData(&cb), 5002);
    cb.setCurrentIndex(0);
    EXPECT_EQ(Navigation::getComboItemData(&cb), 0);

    // The id is the first field whose name holds "id" in any case; without
    // one the entries carry no datum. add keeps the present entries.
    EXPECT_TRUE(Navigation::fillComboWithRs(
        rows(QStringLiteral("SELECT AuswahlKategorie AS Bez, AuswahlID + 1 AS neueId FROM tbWahl "
                            "WHERE AuswahlID = 5001")),
        &cb, 0, false, false, true));
    // Three entries stay and one is added. Its id comes from neueId, 5001 + 1 = 5002, which shows
    // that the field is found by its name and not by its position.
    ASSERT_EQ(cb.count(), 4);
    cb.setCurrentIndex(3);
    EXPECT_EQ(cb.currentText(), u("Latène"));
    EXPECT_EQ(Navigation::getComboItemData(&cb), 5002);
    EXPECT_TRUE(Navigation::fillComboWithRs(
        rows(QStringLiteral("SELECT AuswahlKategorie AS Bez FROM tbWahl WHERE AuswahlID = 5002")),
        &cb, 0, false, false, false));
    ASSERT_EQ(cb.count(), 1);
    cb.setCurrentIndex(0);
    // Bez does not contain "id", so the entry has no datum and reads as 0.
    EXPECT_EQ(Navigation::getComboItemData(&cb), 0);
}

// A fill offers entries and chooses none: Qt would make the first entry of
// an empty box current, a value nobody chose that a save then stores. An
// entry chosen before an appending fill stays chosen; no fill raises a
// change of choice while its entries come in.
TEST_P(ListFilling, FillingAComboChoosesNoEntry)
{
    addChoices();
    enum Filler { FromRecordset, From2DArray, FromArray };
    const struct
    {
        const char *what;
        Filler filler;
        bool editable;
        bool append;
        int chosenAfter; // -1: none
    } cases[] = {
        {"recordset into a list box", FromRecordset, false, false, -1},
        {"recordset into a box with an edit field", FromRecordset, true, false, -1},
        {"recordset appended keeps the entry chosen before", FromRecordset, false, true, 0},
        {"two-dimensional array", From2DArray, false, false, -1},
        {"two-dimensional array appended", From2DArray, true, true, 0},
        {"one-dimensional array", FromArray, true, false, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QComboBox cb;
        cb.setEditable(c.editable);
        cb.addItem(QStringLiteral("vorher"), 42);
        cb.setCurrentIndex(0);
        int changes = 0;
        // Connected only after the first entry has been chosen, so the counter sees nothing but
        // changes made by the fill.
        QObject::connect(&cb, &QComboBox::currentIndexChanged, &cb, [&] { ++changes; });
        const int changesBefore = c.append ? 0 : 1; // clearing drops the choice made before
        switch (c.filler) {
        case FromRecordset:
            // Descending order puts id 5002 first. With id 0 and its empty text in front, a
            // wrongly chosen first entry would look the same as no choice.
            EXPECT_TRUE(Navigation::fillComboWithRs(
                rows(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbWahl ORDER BY "
                                    "AuswahlID DESC")),
                &cb, 1, false, false, c.append));
            break;
        case From2DArray: {
            mHelper::ValueTable t;
            t.resize(0, 1, 0, 1);
            t.at(0, 0) = FieldValue(7);
            t.at(0, 1) = FieldValue(QStringLiteral("Ausstellung A"));
            t.at(1, 0) = FieldValue(8);
            t.at(1, 1) = FieldValue(QStringLiteral("Ausstellung B"));
            EXPECT_TRUE(Navigation::fillComboWith2DArray(t, &cb, false, c.append));
            break;
        }
        case FromArray:
            Navigation::fillComboWithArray({QStringLiteral("a"), QStringLiteral("b")}, &cb, false);
            break;
        }
        // Makes sure entries did come in, since an empty box would pass the checks for no choice
        // as well.
        ASSERT_GE(cb.count(), 2);
        EXPECT_EQ(cb.currentIndex(), c.chosenAfter);
        // In a box with an edit field this is the text of that field, so it must be emptied along
        // with the index.
        EXPECT_EQ(cb.currentText(), c.chosenAfter < 0 ? QString() : QStringLiteral("vorher"));
        EXPECT_EQ(Navigation::getComboItemData(&cb), c.chosenAfter < 0 ? 0 : 42);
        EXPECT_EQ(changes, changesBefore) << "no change of choice while the entries come in";
    }
}

TEST_P(ListFilling, ComboFromForwardOnlyRecordsetAddsNothingButClosesIt)
{
    addChoices();
    QComboBox cb;
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbWahl"),
                                          nullptr, CursorLocation::Server);
    ASSERT_TRUE(rs.isOpen());
    // True means that no error occurred, not that entries were added. A caller who needs entries
    // has to look at the count.
    EXPECT_TRUE(Navigation::fillComboWithRs(rs, &cb, 1, false, false, false));
    EXPECT_EQ(cb.count(), 0);
    EXPECT_FALSE(rs.isOpen());
}

TEST_P(ListFilling, ComboIdThatIsNoNumberIsReported)
{
    // Serves both halves of the test: wert is Null and name is the text 'x', and neither can be
    // read as an id.
    execRaw(QStringLiteral("INSERT INTO tbListe VALUES (1, 'x', NULL, NULL, NULL)"));
    QComboBox cb;
    script({QStringLiteral("error: 1")}); // go on: the entry stays without its datum
    EXPECT_TRUE(Navigation::fillComboWithRs(
        rows(QStringLiteral("SELECT name, wert AS WertID FROM tbListe")), &cb, 0, false, false, false));
    EXPECT_EQ(ErrPtnr::lastReport().proc, QStringLiteral("fillComboWithRs"));
    EXPECT_EQ(ErrPtnr::lastReport().modul, QStringLiteral("Navigation"));
    ASSERT_EQ(cb.count(), 1);
    cb.setCurrentIndex(0);
    EXPECT_EQ(Navigation::getComboItemData(&cb), 0);

    // This time the id field holds 'x'. Leaving instead of going on makes the fill return false.
    script({QStringLiteral("error: 2")});
    EXPECT_FALSE(Navigation::fillComboWithRs(
        rows(QStringLiteral("SELECT name, name AS NameID FROM tbListe")), &cb, 0, false, false, false));
}

// The combo shows one field and offers another as its value. The two stay in step both ways:
// choosing a row changes the value, and setting a value moves the choice.
TEST_P(ListFilling, DataComboOffersTheBoundValueOfTheChosenRow)
{
    addChoices();
    DataCombo dc;
    dc.setRowSource(rows(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbWahl ORDER BY AuswahlID")),
                    QStringLiteral("AuswahlKategorie"), QStringLiteral("AuswahlID"));
    ASSERT_EQ(dc.count(), 3);
    EXPECT_EQ(dc.itemText(2), QStringLiteral("Karolingisch"));
    // Setting the row source chooses no row, and without a row the value is Null rather than 0.
    EXPECT_TRUE(dc.boundValue().isNull());
    dc.setCurrentIndex(1);
    EXPECT_EQ(dc.boundValue(), FieldValue(5001));
    dc.setBoundValue(FieldValue(5002));
    EXPECT_EQ(dc.currentIndex(), 2);
    // No row has this id. The choice is dropped instead of staying on 5002, so the box never shows
    // a row that does not match the value.
    dc.setBoundValue(FieldValue(4711));
    EXPECT_EQ(dc.currentIndex(), -1);
    EXPECT_EQ(dc.boundColumn(), QStringLiteral("AuswahlID"));
    // An unopened recordset throws to the caller here, while the list fill reports it and returns
    // false.
    EXPECT_THROW(dc.setRowSource(Recordset(), QStringLiteral("a"), QStringLiteral("b")), SedimoError);
}

TEST(ListFillingCombos, TwoDimensionalArrayGivesTextsWithIds)
{
    QComboBox cb;
    mHelper::ValueTable t;
    // The rows run from 1 to 2, so the fill has to go by the bounds of the table and may not start
    // at 0.
    t.resize(1, 2, 0, 1);
    t.at(1, 0) = FieldValue(7);
    t.at(1, 1) = FieldValue(QStringLiteral("Ausstellung A"));
    t.at(2, 0) = FieldValue(8);
    // A Null text still gives an entry, empty but with its id 8; leaving it out would shift the
    // entries after it.
    t.at(2, 1) = FieldValue::null();
    EXPECT_TRUE(Navigation::fillComboWith2DArray(t, &cb, false, false));
    mHelper::ValueTable sep;
    sep.resize(0, 0, 0, 1);
    sep.at(0, 0) = FieldValue(0);
    sep.at(0, 1) = FieldValue(QStringLiteral("--------------------"));
    // The last flag appends, so the separator goes below the two entries. With its id 0 it reads
    // like no choice.
    EXPECT_TRUE(Navigation::fillComboWith2DArray(sep, &cb, false, true));
    ASSERT_EQ(cb.count(), 3);
    EXPECT_EQ(cb.itemText(1), QString());
    cb.setCurrentIndex(1);
    EXPECT_EQ(Navigation::getComboItemData(&cb), 8);
    cb.setCurrentIndex(2);
    EXPECT_EQ(cb.itemText(2), QStringLiteral("--------------------"));
    EXPECT_EQ(Navigation::getComboItemData(&cb), 0);
}

// A plain array has no ids, so a chosen entry gives 0 as its datum. An empty array still clears
// the box.
TEST(ListFillingCombos, ArrayReplacesEntriesAndAnEmptyArrayLeavesNone)
{
    QComboBox cb;
    Navigation::fillComboWithArray({QStringLiteral("a"), QStringLiteral("b")}, &cb, false);
    ASSERT_EQ(cb.count(), 2);
    cb.setCurrentIndex(1);
    EXPECT_EQ(Navigation::getComboItemData(&cb), 0);
    Navigation::fillComboWithArray({}, &cb, false);
    EXPECT_EQ(cb.count(), 0);
    EXPECT_EQ(Navigation::getComboItemData(&cb), 0);
}

TEST(ListFillingCombos, DropDownFitsTheEntryWithTheMostCharacters)
{
    QComboBox cb;
    const int v = cb.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &cb);
    ASSERT_GT(v, 0);
    mComboBoxTooltip::adjustDropDownWidth(&cb);
    // With no entry to measure, a fixed 3 takes the place of the text width and its margin of 2.
    EXPECT_EQ(cb.view()->minimumWidth(), 3 + v + 4);

    const QFontMetrics fm(cb.font());
    const struct
    {
        QStringList entries;
        const char *measured;
    } cases[] = {
        {{u("WWWWW"), u("iiiiii")}, "iiiiii"}, // characters count, not pixels
        {{u("ab"), u("WW")}, "ab"},            // the first of equal length
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.measured);
        // The last argument makes the fill adjust the drop-down width itself, so no separate call
        // is needed here.
        Navigation::fillComboWithArray(c.entries, &cb, true);
        // Text width, 2 for the margin, the scroll bar and another 4, with the screen width as
        // upper limit.
        const int expected = std::min(fm.horizontalAdvance(u(c.measured)) + 2 + v + 4,
                                      cb.screen()->availableGeometry().width());
        EXPECT_EQ(cb.view()->minimumWidth(), expected);
        EXPECT_EQ(mComboBoxTooltip::textWidthInControl(&cb, u(c.measured)),
                  fm.horizontalAdvance(u(c.measured)));
    }
    // Never wider than the screen.
    Navigation::fillComboWithArray({QString(5000, QLatin1Char('W'))}, &cb, true);
    EXPECT_EQ(cb.view()->minimumWidth(), cb.screen()->availableGeometry().width());
}

// The flag says whether to lock, so it is the reverse of updatesEnabled.
TEST(ListFillingCombos, RedrawLockSwitchesDrawingOffAndOn)
{
    ListView lv;
    Navigation::lockWindowRedraw(&lv, true);
    EXPECT_FALSE(lv.updatesEnabled());
    Navigation::lockWindowRedraw(&lv, false);
    EXPECT_TRUE(lv.updatesEnabled());
}

// Supplies the database backends as parameters for the TEST_P cases. The plain TEST cases above
// run without them.
SEDIMO_DB_BACKENDS(ListFilling);

} // namespace
