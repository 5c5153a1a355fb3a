/*
 * Checks the temporary ID lists kept as text files in the data folder, and the records read for
 * them from the database. The first fixture works on files alone and compares their exact bytes
 * after adding, removing, writing and clearing. The second fills a small database, writes a list
 * file and compares the rows that getTmpObjRs() returns for it. Both rely on the same rule: only
 * lines that are whole numbers count as IDs, and other text is passed over without an error.
 */
#include "testsupport/TestDb.h"

#include "core/Module1_tmpobj.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"

#include <QDir>
#include <QFile>

namespace {

class TmpObjFiles : public SedimoTest
{
protected:
    // The kind is the index into the names and must be 1 to 3; entry 0 only fills the gap. The
    // names are spelled out here so that a changed file name in Module1 is noticed.
    QString fileOf(qint16 kind) const
    {
        static const char *const names[] = {"", "tmp_F_obj.txt", "tmp_F_Nr.txt", "tmp_Bef.txt"};
        return dataPath(u(names[kind]));
    }
};

TEST_F(TmpObjFiles, EachKindHasItsOwnFileInTheDataFolder)
{
    for (qint16 kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        // Each kind gets its own ID, 101 to 103, so a mix-up of two files would show in the
        // content.
        ASSERT_TRUE(Module1::addTmpObj(100 + kind, kind));
        EXPECT_EQ(readBytes(fileOf(kind)), QByteArray::number(100 + kind));
    }
}

TEST_F(TmpObjFiles, AddingWritesIdsSeparatedByCrLfWithoutATrailingLineBreak)
{
    EXPECT_FALSE(QFile::exists(fileOf(1)));
    ASSERT_TRUE(Module1::addTmpObj(17, 1));
    EXPECT_EQ(readBytes(fileOf(1)), QByteArray("17"));
    ASSERT_TRUE(Module1::addTmpObj(4711, 1));
    EXPECT_EQ(readBytes(fileOf(1)), QByteArray("17\r\n4711"));
    // Adding does not look for duplicates: 17 is appended a second time.
    ASSERT_TRUE(Module1::addTmpObj(17, 1));
    EXPECT_EQ(readBytes(fileOf(1)), QByteArray("17\r\n4711\r\n17"));
    EXPECT_EQ(Module1::readTmpObjFile(1), u("17\r\n4711\r\n17"));
}

TEST_F(TmpObjFiles, AddingToAnEmptyFileWritesNoLeadingLineBreak)
{
    // An existing file of zero length has to behave like a missing one, with no separator before
    // the first ID.
    writeBytes(fileOf(3), QByteArray());
    ASSERT_TRUE(Module1::addTmpObj(8, 3));
    EXPECT_EQ(readBytes(fileOf(3)), QByteArray("8"));
}

TEST_F(TmpObjFiles, RemovingDropsEveryLineOfTheIdAndLeavesAnEmptyFileAtTheEnd)
{
    writeBytes(fileOf(2), "5\r\n6\r\n5");
    ASSERT_TRUE(Module1::removeTmpObj(2, 5));
    EXPECT_EQ(readBytes(fileOf(2)), QByteArray("6"));
    // Removing the last ID leaves an empty file, whereas clearTmpObj() deletes it.
    ASSERT_TRUE(Module1::removeTmpObj(2, 6));
    EXPECT_TRUE(QFile::exists(fileOf(2)));
    EXPECT_EQ(readBytes(fileOf(2)), QByteArray());
    EXPECT_EQ(Module1::readTmpObjFile(2), QString());
}

TEST_F(TmpObjFiles, RemovingAnIdThatIsNotThereStillRewritesTheKeptLines)
{
    // ID 3 is not in the list, yet the call succeeds and the blank line disappears, because the
    // file is rebuilt from the lines that are kept.
    writeBytes(fileOf(1), "1\r\n\r\n2");
    ASSERT_TRUE(Module1::removeTmpObj(1, 3));
    EXPECT_EQ(readBytes(fileOf(1)), QByteArray("1\r\n2"));
}

TEST_F(TmpObjFiles, RemovingDropsEmptyAndOverlongLinesButKeepsOtherText)
{
    // These two lines mark the length limit: 256 characters are dropped, 255 are kept. \"abc\"
    // stays too, so removing does not require a line to be a number.
    const QByteArray longLine(256, '7');
    const QByteArray longestKept(255, '8');
    writeBytes(fileOf(3), "12\r\n\r\nabc\r\n" + longLine + "\r\n" + longestKept + "\r\n12\r\n13");
    ASSERT_TRUE(Module1::removeTmpObj(3, 12));
    EXPECT_EQ(readBytes(fileOf(3)), "abc\r\n" + longestKept + "\r\n13");
}

TEST_F(TmpObjFiles, RemovingFromAMissingOrEmptyListAnswersFalseAndWritesNothing)
{
    // False means that there was no content to work on, not that the ID was absent. A missing file
    // must not be created by the attempt.
    EXPECT_FALSE(Module1::removeTmpObj(1, 5));
    EXPECT_FALSE(QFile::exists(fileOf(1)));
    writeBytes(fileOf(1), QByteArray());
    EXPECT_FALSE(Module1::removeTmpObj(1, 5));
    EXPECT_EQ(readBytes(fileOf(1)), QByteArray());
}

TEST_F(TmpObjFiles, WritingReplacesTheContentExactly)
{
    writeBytes(fileOf(2), "1\r\n2\r\n3");
    ASSERT_TRUE(Module1::writeTmpObjFile(2, u("9\r\n8")));
    EXPECT_EQ(readBytes(fileOf(2)), QByteArray("9\r\n8"));
    ASSERT_TRUE(Module1::writeTmpObjFile(2, QString()));
    EXPECT_EQ(readBytes(fileOf(2)), QByteArray());
}

TEST_F(TmpObjFiles, ClearingDeletesTheFileWithoutAsking)
{
    ASSERT_TRUE(Module1::addTmpObj(1, 1));
    ASSERT_TRUE(Module1::addTmpObj(2, 2));
    // Only the file of the given kind goes. Reading it afterwards gives an empty text, just as for
    // an empty file.
    EXPECT_TRUE(Module1::clearTmpObj(1));
    EXPECT_FALSE(QFile::exists(fileOf(1)));
    EXPECT_TRUE(QFile::exists(fileOf(2)));
    EXPECT_EQ(Module1::readTmpObjFile(1), QString());
}

TEST_F(TmpObjFiles, AnUnknownKindIsRefusedEverywhere)
{
    // 0 and 4 lie directly outside the valid range of 1 to 3.
    for (qint16 kind : {0, 4, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Module1::readTmpObjFile(kind), QString());
        EXPECT_FALSE(Module1::writeTmpObjFile(kind, u("1")));
        EXPECT_FALSE(Module1::addTmpObj(1, kind));
        EXPECT_FALSE(Module1::removeTmpObj(kind, 1));
        EXPECT_FALSE(Module1::clearTmpObj(kind));
        EXPECT_FALSE(Module1::getTmpObjRs(kind).isOpen());
    }
    // None of the refused calls may have left a file behind, under any name.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files), QStringList());
}

TEST_F(TmpObjFiles, AWriteThatFailsIsNotReportedAsSuccess)
{
    // A folder in the file's place cannot be replaced by a file.
    ASSERT_TRUE(QDir(dataDir()).mkdir(u("tmp_F_Nr.txt")));
    // Both calls below fail and report an error, so an answer is queued for each.
    script({u("error: 2"), u("error: 2")});
    EXPECT_FALSE(Module1::writeTmpObjFile(2, u("1")));
    EXPECT_FALSE(Module1::addTmpObj(1, 2));
}

TEST_F(TmpObjFiles, OnlyWholeNumbersOfUsableLinesCountAsIds)
{
    // Only 5, -3 and 42 remain. \"1 OR 1=1\" is not cut down to 1, \"7.5\" and \" 8\" are not pure
    // whole numbers, the line of 256 digits is too long, and 99999999999 exceeds the qint32
    // maximum of 2147483647.
    const QString text = u("5\r\n\r\n-3\r\n1 OR 1=1\r\n7.5\r\n 8\r\n") + QString(256, QLatin1Char('1'))
                         + u("\r\n99999999999\r\n42");
    EXPECT_EQ(Module1::tmpObjIds(text), (QList<qint32>{5, -3, 42}));
    EXPECT_EQ(Module1::tmpObjIds(QString()), QList<qint32>());
}

class TmpObjRecords : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Domplatz')"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (2, 'Mühlenberg')"));
        // Groups 11 and 12 share Sort1 = 3 and differ only in Sort2, so the second sort key
        // decides between them.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(10, '12', 1, 12, '', 0), (11, '3a', 2, 3, 'A', 0), (12, '3', 1, 3, '', 0)"));
        // A single find has no excavation of its own; it is reached through its group in FndGrpNr.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3) VALUES "
                  "(100, '2', 10, 2, '', 0), (101, '1', 10, 1, '', 0), (102, '7', 12, 7, '', 0)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(20, '5', 1, 5, '', 0), (21, '4', 2, 4, '', 0)"));
    }

    static QList<QStringList> rows(Recordset rs)
    {
        QList<QStringList> out;
        // A closed recordset gives the same empty list as one without rows, so a test that must
        // tell them apart checks isOpen() itself.
        if (!rs.isOpen())
            return out;
        while (!rs.isEOF()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.field(i).toString();
            out << row;
            rs.moveNext();
        }
        return out;
    }
};

TEST_P(TmpObjRecords, SingleFindsComeWithExcavationAndBothNumbersInSortOrder)
{
    // 999 has no record, \"x\" is no ID, and the repeated 100 gives one row. Sorting goes by group
    // number first: 102 in group \"3\", then 101 and 100 in group \"12\" with finds 1 and 2.
    ASSERT_TRUE(Module1::writeTmpObjFile(1, u("100\r\n999\r\n102\r\n101\r\n100\r\nx")));
    Recordset rs = Module1::getTmpObjRs(1);
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 4);
    EXPECT_EQ(rows(rs), (QList<QStringList>{{u("102"), u("Domplatz"), u("3"), u("7")},
                                            {u("101"), u("Domplatz"), u("12"), u("1")},
                                            {u("100"), u("Domplatz"), u("12"), u("2")}}));
}

TEST_P(TmpObjRecords, FindGroupsAndFeaturesComeWithTheirExcavation)
{
    ASSERT_TRUE(Module1::writeTmpObjFile(2, u("10\r\n11\r\n12")));
    // \"3\" comes before \"3a\", and the group from Mühlenberg stands between two from Domplatz,
    // so the order follows the number and not the excavation.
    EXPECT_EQ(rows(Module1::getTmpObjRs(2)),
              (QList<QStringList>{{u("12"), u("Domplatz"), u("3")},
                                  {u("11"), u("Mühlenberg"), u("3a")},
                                  {u("10"), u("Domplatz"), u("12")}}));
    ASSERT_TRUE(Module1::writeTmpObjFile(3, u("20\r\n21")));
    EXPECT_EQ(rows(Module1::getTmpObjRs(3)), (QList<QStringList>{{u("21"), u("Mühlenberg"), u("4")},
                                                                  {u("20"), u("Domplatz"), u("5")}}));
}

TEST_P(TmpObjRecords, AnEmptyOrMissingListGivesTheColumnsWithoutRows)
{
    for (qint16 kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        // No list file has been written yet. The recordset must still be open with its columns;
        // single finds have one more, for the group number.
        Recordset rs = Module1::getTmpObjRs(kind);
        ASSERT_TRUE(rs.isOpen());
        EXPECT_EQ(rs.fieldCount(), kind == 1 ? 4 : 3);
        EXPECT_TRUE(rs.isEOF());
    }
    // Only text that is no ID: no rows either, and no error.
    ASSERT_TRUE(Module1::writeTmpObjFile(3, u("20 OR 1=1\r\n'")));
    // Feature 20 exists, so a row would appear if the line were read as far as its leading number
    // or passed into the query as text.
    Recordset rs = Module1::getTmpObjRs(3);
    ASSERT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.isEOF());
}

SEDIMO_DB_BACKENDS(TmpObjRecords);

} // namespace
