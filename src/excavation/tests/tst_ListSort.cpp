// The column sort of the record windows' lists.
#include "excavation/ListSort.h"

#include "core/db/Navigation_sort.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

TEST(ListSort, ComparesByColumnKind)
{
    const struct
    {
        const char *caption, *a, *b;
        int expected;
    } cases[] = {
        {"BefundNr", "2", "10", -1},   {"BefundNr", "2", "2a", -1},
        {"BefundNr", "2a", "10", -1},  {"BefundNr", "2a", "2B", -1},
        {"BefundNr", "A1", "2", -1},   {"BefundNr", "12a3", "12a10", -1},
        {"BefundNr", "7", "7", 0},     {"ID", "9", "10", -1},
        {"BfnID", "100", "20", 1},     {"Name", "apfel", "Äpfel", -1},
        {"Name", "Zebra", "apfel", 1}, {"Kategorie", "foto", "Foto", 0},
        {"Name", "", "a", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.a + " " + c.b);
        EXPECT_EQ(sign(ListSort::compareForColumn(u(c.caption), u(c.a), u(c.b))), c.expected);
        EXPECT_EQ(sign(ListSort::compareForColumn(u(c.caption), u(c.b), u(c.a))), -c.expected);
    }
}

// The list orders record numbers as the stored sort keys order the records.
TEST(ListSort, RecordNumbersFollowTheStoredSortKeys)
{
    const QStringList numbers = {u("2"),   u("10"),   u("2a"),         u("2 a "),       u("A1"),
                                 u("a2"),  u("12a3"), u("12a10"),      u("12a3b7"),     u(""),
                                 u("  7"), u("0"),    u("1234567891"), u("1234567890"), u("Ü5"),
                                 u("u5"),  u("3-4"),  u("3/4")};
    auto keyOrder = [](const QString &a, const QString &b) {
        const QStringList ka = Navigation::getSortKeys(a);
        const QStringList kb = Navigation::getSortKeys(b);
        if (ka.at(0).toLongLong() != kb.at(0).toLongLong())
            return ka.at(0).toLongLong() < kb.at(0).toLongLong() ? -1 : 1;
        if (const int c = sign(ListSort::compareGermanText(ka.at(1), kb.at(1))))
            return c;
        if (ka.at(2).toLongLong() != kb.at(2).toLongLong())
            return ka.at(2).toLongLong() < kb.at(2).toLongLong() ? -1 : 1;
        return 0;
    };
    for (const QString &a : numbers) {
        for (const QString &b : numbers) {
            const int keys = keyOrder(a, b);
            if (keys == 0)
                continue; // equal keys: the whole texts decide
            SCOPED_TRACE(QString(u("'") + a + u("' vs '") + b + u("'")).toStdString());
            EXPECT_EQ(sign(ListSort::compareRecordNumbers(a, b)), keys);
        }
    }
}

TEST(ListSort, HeaderClicksAlternateAndKeepEqualItemsInOrder)
{
    QTreeWidget list;
    list.setColumnCount(3);
    list.setHeaderLabels({u("ID"), u("Name"), u("Kategorie")});
    const char *const rows[][3] = {
        {"1", "beta", "Foto"}, {"2", "Alpha", "Zeichnung"}, {"3", "alpha", "Foto"}};
    for (const auto &r : rows)
        new QTreeWidgetItem(&list, {u(r[0]), u(r[1]), u(r[2])});
    auto ids = [&list] {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            out << list.topLevelItem(i)->text(0);
        return out;
    };
    EXPECT_EQ(ListSort::sortOrder(&list), 0);
    ListSort::sortByHeaderClick(&list, 1);
    EXPECT_EQ(ids(), (QStringList{u("2"), u("3"), u("1")})); // equal names keep their order
    EXPECT_EQ(ListSort::sortOrder(&list), 1);
    ListSort::sortByHeaderClick(&list, 1);
    EXPECT_EQ(ids(), (QStringList{u("1"), u("2"), u("3")}));
    ListSort::sortByHeaderClick(&list, 2);
    EXPECT_EQ(ids(), (QStringList{u("1"), u("3"), u("2")}));
    // A column that is not there changes nothing.
    ListSort::sortByHeaderClick(&list, 7);
    EXPECT_EQ(ids(), (QStringList{u("1"), u("3"), u("2")}));
}

} // namespace
