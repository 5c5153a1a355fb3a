// The header sort of the linked-record lists: record numbers in their
// natural order, texts in German order, and each click reversing.
#include "core/TextLiterals.h"
#include "excavation/ListSort.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

int sign(int v)
{
    // Reduces a comparison result to -1, 0 or 1, so that the cases check the direction and not the
    // size: 5 gives 1 - 0 = 1, and -5 gives 0 - 1 = -1.
    return (v > 0) - (v < 0);
}

TEST(ListSort, RecordNumbersCompareByLeadingNumberTextPartAndTrailingNumber)
{
    // "2" and "10" differ in the leading number, "2a1" and "2a10" in the trailing one. "007" and
    // "7a" both lead with 7, and the empty text part goes before "a". "A1" has no leading number
    // and precedes "2". 12345678901 does not fit 32 bits.
    const struct
    {
        const char *a, *b;
        int expected;
    } cases[] = {
        {"2", "10", -1},     {"2a", "10", -1},        {"2", "2a", -1},   {"2a", "2b", -1},
        {"2a", "2B", -1},    {"A1", "2", -1},         {"A2", "A10", -1}, {"007", "7a", -1},
        {"10", "10", 0},     {"12345678901", "9", 1}, {"", "1", -1},     {"Ä1", "B1", -1},
        {"2a1", "2a10", -1}, {"10", "2", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(sign(ListSort::compareRecordNumbers(u(c.a), u(c.b))), c.expected);
        // The swapped pair must give the opposite sign, and 0 must stay 0; a sort needs that
        // symmetry.
        EXPECT_EQ(sign(ListSort::compareRecordNumbers(u(c.b), u(c.a))), -c.expected);
    }
}

TEST(ListSort, TextComparesInGermanOrderWithoutRegardToCase)
{
    EXPECT_LT(ListSort::compareText(u("apfel"), u("Birne")), 0);
    // By code point "Ä" would come after every plain letter, so this fails without a
    // language-aware order.
    EXPECT_LT(ListSort::compareText(u("Äpfel"), u("birne")), 0);
    EXPECT_LT(ListSort::compareText(u("birne"), u("Zebra")), 0);
    EXPECT_EQ(ListSort::compareText(u("Name"), u("name")), 0);
}

QStringList column(const QTreeWidget &list, int c)
{
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->text(c);
    return out;
}

TEST(ListSort, HeaderClicksSortAscendingFirstThenReverse)
{
    const struct
    {
        const char *caption;
        QStringList values, ascending;
    } cases[] = {
        {"BefundNr", {u("2a"), u("10"), u("2")}, {u("2"), u("2a"), u("10")}},
        {"Name", {u("zebra"), u("Äpfel"), u("birne")}, {u("Äpfel"), u("birne"), u("zebra")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        QTreeWidget list;
        list.setHeaderLabels({u("ID"), u(c.caption)});
        int id = 1;
        for (const QString &v : c.values)
            new QTreeWidgetItem(&list, {QString::number(id++), v});
        // The second row changes its place in both cases: "10" goes from index 1 to 2, "Äpfel"
        // from 1 to 0. The pointer kept here shows that the sort moves the items and does not
        // rebuild them.
        list.setCurrentItem(list.topLevelItem(1));
        QTreeWidgetItem *current = list.currentItem();

        ListSort::headerClick(&list, 1);
        EXPECT_EQ(column(list, 1), c.ascending);
        EXPECT_EQ(ListSort::sortOrder(&list), 1);
        EXPECT_EQ(list.currentItem(), current) << "the current item stays current";

        ListSort::headerClick(&list, 1);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(column(list, 1), descending);
        EXPECT_EQ(ListSort::sortOrder(&list), 0);

        ListSort::headerClick(&list, 1);
        EXPECT_EQ(column(list, 1), c.ascending);
    }
}

TEST(ListSort, SortKeepsTheIdsWithTheirRows)
{
    QTreeWidget list;
    list.setHeaderLabels({u("BfnID"), u("BefundNr")});
    new QTreeWidgetItem(&list, {u("7"), u("10")});
    new QTreeWidgetItem(&list, {u("8"), u("2")});
    // The rows swap as a whole: 2 comes before 10, so id 8 comes before id 7.
    ListSort::headerClick(&list, 1);
    EXPECT_EQ(column(list, 0), (QStringList{u("8"), u("7")}));
}

} // namespace
