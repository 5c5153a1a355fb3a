/*
 * Tests the mDBHelper functions that query a delimited text file as if it were a table. Most tests
 * write a small file into the data folder, call queryTextFile with the format, the decimal symbol
 * and the header setting, and read the returned Recordset. The call also stores these settings in
 * a Schema.ini next to the file, so the folder must be writable, and one test replaces that file
 * by a folder to provoke the failure. Other tests check the statement text, the typing of columns,
 * bound values, the search for the first cell that is no number, and the building of an OR
 * condition.
 */
#include "testsupport/TestFixtures.h"

#include "core/Cp1252.h"
#include "core/IniFile.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_textquery.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

namespace {

class TextFileQuery : public SedimoTest
{
protected:
    // Encodes as Windows-1252, so umlauts in the test data reach the disk as single bytes and the
    // query has to decode them.
    void writeText(const QString &name, const QString &text)
    {
        writeBytes(dataPath(name), Cp1252::encode(text));
    }
};

TEST_F(TextFileQuery, DelimitedFileWithHeaderAndDecimalCommaIsFilteredAndSorted)
{
    // Windows-1252 text, CR LF, a quoted field holding the separator and a
    // text that would be SQL if it were pasted into a statement.
    writeText(QStringLiteral("punkte.csv"),
              u("Punkt;Rechts;Hoch;Bemerkung\r\n"
                "P3;4500,25;30,5;\"Mauer; Süd\"\r\n"
                "P1;4500,75;120,25;Grube\r\n"
                "P2;4499,5;200;\"x'); DROP TABLE csv; --\"\r\n"
                "P4;4501;;\r\n"));
    // Passed by reference: the call uses it up and leaves it empty, which is checked below, and
    // the second query can then reuse the variable.
    QString modifier = QStringLiteral("TOP 25");
    // The 2 is the sort column, counted from 1. Hoch > 100 keeps P1 with 120.25 and P2 with 200,
    // and drops P3 with 30.5 as well as P4, whose Hoch is empty.
    Recordset rs = mDBHelper::queryTextFile(dataDir(), QStringLiteral("punkte.csv"), 2,
                                            QStringLiteral("Hoch > 100"), QStringLiteral("Delimited(;)"),
                                            QStringLiteral(","), true, modifier, QStringLiteral("*"));
    EXPECT_TRUE(modifier.isEmpty());
    ASSERT_TRUE(rs.isOpen());
    ASSERT_EQ(rs.recordCount(), 2);
    ASSERT_EQ(rs.fieldCount(), 4);
    // fieldInfo counts from 0, so index 1 is the column that the sort argument calls 2.
    EXPECT_EQ(rs.fieldInfo(1).name, QStringLiteral("Rechts"));
    // Sorted by the second column: P2 (4499.5) before P1 (4500.75).
    EXPECT_EQ(rs.field(QStringLiteral("Punkt")).toString(), QStringLiteral("P2"));
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Rechts")).toDouble(), 4499.5);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Hoch")).toDouble(), 200.0);
    EXPECT_EQ(rs.field(QStringLiteral("Bemerkung")).toString(), u("x'); DROP TABLE csv; --"));
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("Punkt")).toString(), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Hoch")).toDouble(), 120.25);

    Recordset all = mDBHelper::queryTextFile(dataDir(), QStringLiteral("punkte.csv"), 1, QString(),
                                             QStringLiteral("Delimited(;)"), QStringLiteral(","), true,
                                             modifier, QStringLiteral("Punkt, Bemerkung, Hoch"));
    ASSERT_EQ(all.recordCount(), 4);
    // Sorted by Punkt, two steps from the first record lead to P3, whose quoted separator must not
    // have split the field.
    all.move(2);
    EXPECT_EQ(all.field(QStringLiteral("Bemerkung")).toString(), u("Mauer; Süd"));
    all.moveNext();
    // An empty cell is read as Null in the number column and in the text column alike.
    EXPECT_TRUE(all.field(QStringLiteral("Hoch")).isNull());
    EXPECT_TRUE(all.field(QStringLiteral("Bemerkung")).isNull());
}

TEST_F(TextFileQuery, FileWithoutHeaderNamesItsColumnsByPosition)
{
    writeText(QStringLiteral("tachy.txt"), QStringLiteral("10\t1.5\tA\r\n7\t2\tB\r\n"));
    QString modifier;
    // The condition holds only if F1 was read as a number: 7 < 10 is true, whereas as texts
    // neither "7" nor "10" sorts before "10".
    Recordset rs = mDBHelper::queryTextFile(dataDir(), QStringLiteral("tachy.txt"), 0, QStringLiteral("F1 < 10"),
                                            QStringLiteral("TabDelimited"), QStringLiteral("."), false, modifier,
                                            QStringLiteral("*"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("F1")).toLong(), 7);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("F2")).toDouble(), 2.0);
    EXPECT_EQ(rs.field(QStringLiteral("F3")).toString(), QStringLiteral("B"));
}

TEST_F(TextFileQuery, StatementCarriesConditionAndOrderColumnOnlyWhenGiven)
{
    // The two blanks after Select belong to the expected text. Zero means no sorting, and so does
    // a negative column, as the last case shows.
    EXPECT_EQ(mDBHelper::textFileStatement(QStringLiteral("*"), QStringLiteral("p.csv"), QString(), 0),
              QStringLiteral("Select  * FROM p.csv"));
    EXPECT_EQ(mDBHelper::textFileStatement(QStringLiteral("F1"), QStringLiteral("p.csv"), QStringLiteral("F1 > 2"), 3),
              QStringLiteral("Select  F1 FROM p.csv WHERE F1 > 2 ORDER BY 3"));
    EXPECT_EQ(mDBHelper::textFileStatement(QStringLiteral("*"), QStringLiteral("p.csv"), QString(), -1),
              QStringLiteral("Select  * FROM p.csv"));
}

TEST_F(TextFileQuery, SchemaIniGetsTheFourKeysAndKeepsTheRest)
{
    const QString ini = dataPath(QStringLiteral("Schema.ini"));
    // The section starts with the opposite header setting and a key the query does not set, and a
    // second section belongs to another file. This shows what is overwritten and what must be
    // preserved.
    writeBytes(ini, "[liste.csv]\r\nColNameHeader=True\r\nCol1=Nr Integer\r\n\r\n[andere.txt]\r\nFormat=TabDelimited\r\n");
    writeText(QStringLiteral("liste.csv"), QStringLiteral("1,2\r\n"));
    QString modifier;
    Recordset rs = mDBHelper::queryTextFile(dataDir(), QStringLiteral("liste.csv"), 0, QString(),
                                            QStringLiteral("CSVDelimited"), QStringLiteral(","), false, modifier,
                                            QStringLiteral("*"));
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.recordCount(), 1); // the header setting read back: the only line is data

    // Opened after the query, so it reads what the call wrote.
    const IniFile f(ini);
    const QString s = QStringLiteral("liste.csv");
    EXPECT_EQ(f.read(s, QStringLiteral("ColNameHeader")), QStringLiteral("False"));
    EXPECT_EQ(f.read(s, QStringLiteral("Format")), QStringLiteral("CSVDelimited"));
    EXPECT_EQ(f.read(s, QStringLiteral("DecimalSymbol")), QStringLiteral(","));
    EXPECT_EQ(f.read(s, QStringLiteral("MaxScanRows")), QStringLiteral("0"));
    EXPECT_EQ(f.read(s, QStringLiteral("Col1")), QStringLiteral("Nr Integer"));
    EXPECT_EQ(f.read(QStringLiteral("andere.txt"), QStringLiteral("Format")), QStringLiteral("TabDelimited"));
    const QByteArray bytes = readBytes(ini);
    // Every CR LF contains one LF, so equal counts mean that no line ends in a bare LF.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
}

TEST_F(TextFileQuery, MissingFileOrFolderIsAnError)
{
    QString modifier;
    // Caught by hand because the error's number is checked, which EXPECT_THROW alone cannot do.
    try {
        mDBHelper::queryTextFile(dataDir(), QStringLiteral("fehlt.csv"), 0, QString(), QStringLiteral("CSVDelimited"),
                                 QStringLiteral(","), true, modifier, QStringLiteral("*"));
        FAIL() << "no error for a missing file";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_THROW(mDBHelper::queryTextFile(dataPath(QStringLiteral("nicht/da")), QStringLiteral("a.csv"), 0, QString(),
                                          QStringLiteral("CSVDelimited"), QStringLiteral(","), true, modifier,
                                          QStringLiteral("*")),
                 SedimoError);
    // The call must not create the missing folder in order to store its settings.
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("nicht/da/Schema.ini"))));
}

TEST_F(TextFileQuery, UnwritableSchemaIniIsReportedAndGivesAClosedRecordset)
{
    // A folder in the place of Schema.ini cannot be written, whoever runs the test.
    ASSERT_TRUE(QDir(dataDir()).mkdir(QStringLiteral("Schema.ini")));
    writeText(QStringLiteral("a.csv"), QStringLiteral("1\r\n"));
    script({QStringLiteral("msgbox: OK")});
    QString modifier;
    Recordset rs = mDBHelper::queryTextFile(dataDir(), QStringLiteral("a.csv"), 0, QString(),
                                            QStringLiteral("CSVDelimited"), QStringLiteral(","), false, modifier,
                                            QStringLiteral("*"));
    // This failure is shown to the user and does not throw, unlike a missing file, so callers have
    // to test isOpen() before reading.
    EXPECT_FALSE(rs.isOpen());
    // Guards the first() below and makes sure that the message appears once.
    ASSERT_EQ(dialogs().transcript().size(), 1);
    const QJsonObject e = dialogs().transcript().first();
    EXPECT_EQ(e.value(QStringLiteral("title")).toString(), QStringLiteral("Kein Schreibzugriff in dem Ordner"));
    EXPECT_EQ(e.value(QStringLiteral("text")).toString(),
              QStringLiteral("Bitte kopieren Sie die Datei an einen Ort, in dem Sie Schreibzugriff haben.\r\n"
                             "Versuchen Sie es dann erneut."));
    EXPECT_EQ(e.value(QStringLiteral("buttons")).toArray(), QJsonArray{QStringLiteral("OK")});
}

TEST_F(TextFileQuery, ADigitColumnWithALeadingZeroStaysText)
{
    // One cell with a zero followed by another digit turns the whole column into text, even after
    // a minus sign and even if the next cell is a plain number. A lone 0 or a 0 before the decimal
    // comma does not count.
    const struct
    {
        const char *cells;
        bool text;
    } cases[] = {{"0815|0816", true}, {"12|13", false}, {"0|7", false}, {"0,5|2", false},
                 {"007|8", true}, {"-012|3", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cells);
        const QStringList cells = u(c.cells).split(QLatin1Char('|'));
        // join() adds no line end after the last cell, so the query must also read an unterminated
        // last line.
        writeText(QStringLiteral("nr.csv"), QStringLiteral("Nr\r\n") + cells.join(QStringLiteral("\r\n")));
        QString modifier;
        Recordset rs = mDBHelper::queryTextFile(dataDir(), QStringLiteral("nr.csv"), 0, QString(),
                                                QStringLiteral("Delimited(;)"), QStringLiteral(","),
                                                true, modifier, QStringLiteral("Nr"));
        ASSERT_TRUE(rs.isOpen());
        EXPECT_EQ(rs.fieldInfo(0).type == QMetaType::QString, c.text);
        // The digits must come back as written: 0815 read as a number would lose its zero.
        if (c.text)
            EXPECT_EQ(rs.field(0).toString(), cells.first());
    }
}

TEST_F(TextFileQuery, BoundValuesSelectRowsAndNeverBecomeStatementText)
{
    writeText(QStringLiteral("codes.csv"), u("Nr;Code\r\nA;10\r\nB;11\r\nC;10\r\n"));
    // The third value would match every row if it were pasted into the condition between quotes.
    // Bound to the placeholder it is compared as one value and matches none.
    const struct
    {
        const char *code;
        const char *rows;
    } cases[] = {{"10", "A,C"}, {"11", "B"}, {"10' OR 'x'='x", ""}, {"12", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        QString modifier;
        // Column names stand between #[ and ]# here, and the value for the question mark is passed
        // separately as the last argument.
        Recordset rs = mDBHelper::queryTextFile(
            dataDir(), QStringLiteral("codes.csv"), 0, QStringLiteral("#[Code]# = ?"),
            QStringLiteral("Delimited(;)"), QStringLiteral(","), true, modifier,
            QStringLiteral("#[Nr]#"), {u(c.code)});
        QStringList got;
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            got << rs.field(0).toString();
        EXPECT_EQ(got.join(QLatin1Char(',')), u(c.rows));
    }
}

TEST_F(TextFileQuery, AValueThatIsNoNumberIsNamedWithTheLineOfTheFileItStandsOn)
{
    const struct
    {
        const char *what;
        const char *text;
        bool header;
        int line;
        const char *value;
    } cases[] = {
        {"CR LF", "Nr;Hoehe\r\nA;1,5\r\nB; abc \r\nC;x\r\n", true, 3, "abc"},
        {"blank lines", "\r\n\r\nA;1\r\n\r\nB;n/a\r\n", false, 5, "n/a"},
        {"a quoted line break", "Nr;Hoehe\n\"zwei\nZeilen\";1\n\"B\";2,5,1\n", true, 4, "2,5,1"},
        {"lone CR", "Nr;Hoehe\rA;1\rB;--\r", true, 3, "--"},
        {"numbers only", "Nr;Hoehe\r\nA;1,5\r\nB;\r\nC;-2\r\n", true, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeText(QStringLiteral("zeilen.csv"), u(c.text));
        QString modifier;
        Recordset rs = mDBHelper::queryTextFile(
            dataDir(), QStringLiteral("zeilen.csv"), 0, QString(), QStringLiteral("Delimited(;)"),
            QStringLiteral(","), c.header, modifier, QStringLiteral("*"));
        ASSERT_TRUE(rs.isOpen());
        // The header name is matched regardless of case, hoehe for Hoehe, and without a header the
        // column is addressed by position as F2. Format and decimal symbol are not passed here;
        // the query above has stored them in the folder's Schema.ini.
        const mDBHelper::TextFileValue v = mDBHelper::firstNonNumber(
            dataDir(), QStringLiteral("zeilen.csv"), c.header ? u("hoehe") : u("F2"));
        EXPECT_EQ(v.line, c.line);
        EXPECT_EQ(v.text, u(c.value));
    }
}

TEST(OrClause, JoinsTheValuesAsTheyStand)
{
    struct Case
    {
        const char *values;
        const char *expected;
    };
    // The list is split at commas and nothing is trimmed, so the blank in "1, 2" survives as a
    // second blank after the equals sign. An empty list gives an empty condition and not a
    // comparison without a value.
    const Case cases[] = {
        {"", ""},
        {"3", "QuellenKatID = 3"},
        {"3,7", "QuellenKatID = 3 OR QuellenKatID = 7"},
        {"1, 2", "QuellenKatID = 1 OR QuellenKatID =  2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values);
        EXPECT_EQ(mDBHelper::buildOrClause(QStringLiteral("QuellenKatID"), QString::fromUtf8(c.values)),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
