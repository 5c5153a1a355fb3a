// Result id lists: the file "Ergebnis speichern" writes, and every kind of
// list file "Liste laden" turns into a condition that runs on both
// database kinds.
#include "search/ResultIdList.h"
#include "search/tests/SearchExecFixture.h"

#include "core/TextLiterals.h"

#include <QProcess>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

using ResultIdList::Kind;

// The file name is part of the input, since the loader also goes by it. An empty condition means
// that the list yields no condition at all.
struct LoadCase
{
    const char *name;
    QByteArray bytes;
    const char *fileName;
    Kind kind;
    const char *condition;
};

class ResultIdListLoad : public SedimoTest
{
};

TEST_F(ResultIdListLoad, FileHoldsTheHeaderAndOneIdPerCrLfLineInResultOrder)
{
    const QString path = dataPath(u("ids.txt"));
    // The file exists beforehand with other text, so the comparison fails if the writer appends or
    // leaves a remainder.
    writeBytes(path, "old content that is replaced");
    // Order and repetition are kept, and a null id is written as "N/A" instead of being skipped,
    // so four results give four lines after the header.
    ResultIdList::write(path, {QVariant(7), QVariant(3), QVariant(7), QVariant()});
    EXPECT_EQ(readBytes(path), QByteArray("Export_ID\r\n7\r\n3\r\n7\r\nN/A\r\n"));
    // What was written loads back as the same ids.
    EXPECT_EQ(ResultIdList::loadCondition(path, Kind::Features), u(" tbBefund.BfnID IN (7, 3, 7) "));
    // A spreadsheet or script reading the list as CSV sees one column of ids.
    QProcess py;
    // newline='' hands the CR LF line ends to the csv module unchanged, so the module itself
    // judges the file's line format.
    py.start(u("/usr/bin/python3"),
             {u("-c"), u("import csv,sys\n"
                         "r=csv.DictReader(open(sys.argv[1],newline=''))\n"
                         "print(r.fieldnames, [row['Export_ID'] for row in r])"),
              path});
    // The wait also returns false when the interpreter could not be started, so the test stops
    // here before it reads an exit code.
    ASSERT_TRUE(py.waitForFinished(10000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().constData();
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              u("['Export_ID'] ['7', '3', '7', 'N/A']"));
}

TEST_F(ResultIdListLoad, FileTextGivesItsCondition)
{
    // One entry of 256 characters; its case expects it to be left out while the shorter "B1" after
    // it is kept.
    const QByteArray longEntry(256, '7');
    // The first line decides first: exactly "Export_ID" makes the rest ids. Otherwise a name
    // containing tmp_Bef.txt or tmp_F_Nr.txt makes them ids, but on its own tab alone, so "B2"
    // from tmp_F_Nr.txt is a number on the feature tab. Anything else is a list of record numbers,
    // split at tabs, CR and LF and written as quoted texts.
    const LoadCase cases[] = {
        {"result id list", "Export_ID\r\n1\r\n3\r\n", "ids.txt", Kind::Features,
         " tbBefund.BfnID IN (1, 3) "},
        {"result id list on the find-group tab", "Export_ID\r\n10\r\n12\r\n", "ids.txt",
         Kind::FindGroups, " tbFundGrp.FndGrpID IN (10, 12) "},
        {"feature temporary list", "2\r\n3\r\n", "tmp_Bef.txt", Kind::Features,
         " tbBefund.BfnID IN (2, 3) "},
        {"find-group temporary list", "11\r\n", "tmp_F_Nr.txt", Kind::FindGroups,
         " tbFundGrp.FndGrpID IN (11) "},
        {"a temporary list's name inside a longer one", "2\r\n", "copy_of_tmp_Bef.txt.txt",
         Kind::Features, " tbBefund.BfnID IN (2) "},
        {"the other kind's temporary list holds numbers", "B2\r\n", "tmp_F_Nr.txt",
         Kind::Features, " tbBefund.BfnNr IN ('B2') "},
        {"numbers by tabs", "B1\tB3", "list.txt", Kind::Features,
         " tbBefund.BfnNr IN ('B1', 'B3') "},
        {"numbers by CR LF", "B1\r\nB3\r\n", "list.txt", Kind::Features,
         " tbBefund.BfnNr IN ('B1', 'B3') "},
        {"numbers by tabs and CR LF", "F10\tF11\r\nF12\tF13\r\n", "list.txt", Kind::FindGroups,
         " tbFundGrp.FndNr IN ('F10', 'F11', 'F12', 'F13') "},
        {"numbers by LF alone", "B1\nB2", "list.txt", Kind::Features,
         " tbBefund.BfnNr IN ('B1', 'B2') "},
        {"numbers by CR alone", "B1\rB2\r", "list.txt", Kind::Features,
         " tbBefund.BfnNr IN ('B1', 'B2') "},
        {"blank lines", "\r\nB1\r\n\r\n\r\nB2\r\n\r\n", "list.txt", Kind::Features,
         " tbBefund.BfnNr IN ('B1', 'B2') "},
        {"a quote in a number", "O'1\r\nB1", "list.txt", Kind::Features,
         " tbBefund.BfnNr IN ('O''1', 'B1') "},
        {"a 256-character entry", longEntry + "\r\nB1", "list.txt", Kind::Features,
         " tbBefund.BfnNr IN ('B1') "},
        {"ids that are no whole numbers", "Export_ID\r\n5 OR 1=1\r\n12a\r\n2\r\n", "ids.txt",
         Kind::Features, " tbBefund.BfnID IN (2) "},
        {"a header in other letters is a number", "export_id\r\nB1\r\n", "ids.txt",
         Kind::Features, " tbBefund.BfnNr IN ('export_id', 'B1') "},
        {"a header without ids", "Export_ID\r\n", "ids.txt", Kind::Features, ""},
        {"an empty file", "", "list.txt", Kind::Features, ""},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dataPath(u(c.fileName));
        writeBytes(path, c.bytes);
        // Where no usable entry remains the result is empty, so an "IN ()" that no database
        // accepts cannot arise.
        EXPECT_EQ(ResultIdList::loadCondition(path, c.kind), u(c.condition));
    }
    // A missing file gives the same empty result as an empty one.
    EXPECT_EQ(ResultIdList::loadCondition(dataPath(u("missing.txt")), Kind::Features), QString());
}

class ResultIdListDb : public SearchExecFixture
{
};

TEST_P(ResultIdListDb, ConditionsFindTheListedRecords)
{
    // The expected ids are in sorted order, whatever the order in the file: the list 3, 1 gives 1,
    // 3. "O'1" has no record, so its case shows that the doubled quote keeps the statement
    // runnable and that B2 is still found.
    const struct
    {
        const char *list;
        const char *fileName;
        Kind kind;
        QStringList ids;
    } cases[] = {
        {"Export_ID\r\n3\r\n1\r\n", "ids.txt", Kind::Features, {u("1"), u("3")}},
        {"B2\tB3\r\nB1", "list.txt", Kind::Features, {u("1"), u("2"), u("3")}},
        {"O'1\r\nB2", "list.txt", Kind::Features, {u("2")}},
        {"11\r\n13\r\n", "tmp_F_Nr.txt", Kind::FindGroups, {u("11"), u("13")}},
        {"F12\nF10\n", "list.txt", Kind::FindGroups, {u("10"), u("12")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        const QString path = dataPath(u(c.fileName));
        writeBytes(path, c.list);
        const QString cond = ResultIdList::loadCondition(path, c.kind);
        // The condition comes without WHERE or parentheses of its own, so the caller adds both,
        // with the table that fits the kind.
        const QString sql = c.kind == Kind::Features
                                ? u("SELECT BfnID FROM tbBefund WHERE (") + cond + u(")")
                                : u("SELECT FndGrpID FROM tbFundGrp WHERE (") + cond + u(")");
        EXPECT_EQ(sortedIds(sql), c.ids);
    }
}

// A list saved by a spreadsheet as "Unicode text", by an editor or by this
// program finds its records; an entry holding a control character (a NUL
// of a list read in another encoding) is left out, never sent to the
// database.
TEST_P(ResultIdListDb, ListsInEveryTextEncodingFindTheListedRecords)
{
    // The number needs a letter outside ASCII, because "B1" has the same bytes in UTF-8 and
    // Windows-1252 and could not reveal a wrong decoding.
    exec(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1) VALUES (7, 'Ö7', 1, 7)"));
    const QString list = u("B1\r\nÖ7\r\n");
    // With its byte-order mark, as a spreadsheet saves "Unicode text".
    const auto utf16 = [](const QString &text, bool littleEndian) -> QByteArray {
        // encode() returns a proxy that refers to the temporary encoder. The lambda's declared
        // return type converts it to bytes while that encoder still exists.
        return QStringEncoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                              QStringConverter::Flag::WriteBom)
            .encode(text);
    };
    const QStringList both{u("1"), u("7")};
    // The NUL case passes its length, 11, because a plain literal would end at the NUL; the entry
    // "B", NUL, "2" is dropped and its neighbours stay. Splitting "\xD6" "7" keeps the 7 from
    // being read as part of the hex escape.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList ids;
    } cases[] = {
        {"UTF-16 LE with its mark", utf16(list, true), both},
        {"UTF-16 BE with its mark", utf16(list, false), both},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + list.toUtf8(), both},
        {"UTF-8 without a mark", list.toUtf8(), both},
        {"Windows-1252", "B1\r\n\xD6" "7\r\n", both},
        {"an entry with a NUL", QByteArray("B1\r\nB\0" "2\r\n\xD6" "7", 11), both},
        // Read as Windows-1252, every entry holds a NUL.
        {"UTF-16 LE without its mark", utf16(list, true).mid(2), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dataPath(u("list.txt"));
        writeBytes(path, c.bytes);
        const QString cond = ResultIdList::loadCondition(path, Kind::Features);
        // With all entries dropped there is no condition to run, and an empty pair of parentheses
        // after WHERE would be an error.
        if (c.ids.isEmpty()) {
            EXPECT_EQ(cond, QString());
            continue;
        }
        EXPECT_EQ(sortedIds(u("SELECT BfnID FROM tbBefund WHERE (") + cond + u(")")), c.ids);
    }
}

SEDIMO_DB_BACKENDS(ResultIdListDb);

} // namespace
