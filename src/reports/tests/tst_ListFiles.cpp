// The page and list format shared by every list report: cells, escaping,
// the two page layouts, the list text and the atomic file write.
#include "reports/mDB2HTML.h"
#include "reports/ReportFile.h"
#include "reports/ListReportRun.h"
#include "core/mStringFunctions.h"

#include "core/Cp1252.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "core/Navigation_progress.h"
#include "reports/frmAusgabeStop.h"
#include "testsupport/TestData.h"
#include "testsupport/TestFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Navigation keeps its progress display and stop flag outside the fixture object, so TearDown
// hides the progress, sets an empty progress window hook and clears the flag. Otherwise a test
// that left one of them set would change how the next one runs.
class ListFiles : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        frmAusgabeStop::install();
    }
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        SedimoTest::TearDown();
    }
};

TEST_F(ListFiles, GeneralNumberAndDateForms)
{
    // Doubles show up to 15 significant digits, so 0.1 + 0.2, stored as 0.30000000000000004, reads
    // 0,3. 123456789012345 has 15 digits and is written out, while 1e15 has 16 and turns to the
    // exponent form. On the small side 1e-5 is written out and 1.5e-6 gets an exponent of two
    // digits.
    const struct { double v; const char *text; } numbers[] = {
        {3.5, "3,5"}, {-7, "-7"}, {0.1 + 0.2, "0,3"}, {1e15, "1E+15"}, {1e-5, "0,00001"},
        {123456789012345.0, "123456789012345"}, {1.5e-6, "1,5E-06"}, {0, "0"},
        {1234.5, "1234,5"}, {2.0 / 3, "0,666666666666667"},
    };
    for (const auto &c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GermanFormat::generalNumber(c.v), QString::fromUtf8(c.text));
    }
    // A time of midnight is left out, so a pure date has no 00:00:00 behind it.
    EXPECT_EQ(GermanFormat::generalDate(QDateTime(QDate(2024, 3, 7), QTime(0, 0))),
              u("07.03.2024"));
    EXPECT_EQ(GermanFormat::generalDate(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2))),
              u("07.03.2024 09:05:02"));
    // 30 December 1899 is day zero of the OLE date count; a value on that day stands for a time
    // alone.
    EXPECT_EQ(GermanFormat::generalDate(QDateTime(QDate(1899, 12, 30), QTime(14, 30))),
              u("14:30:00"));
}

TEST_F(ListFiles, AdoTypeFollowsTheFieldType)
{
    // For text the defined size decides: 1 and 255 give 202, while 0 and 256 give 203, so a size
    // of 0 counts as long text. The server flag turns a date from 7 into 135.
    const struct { QMetaType::Type t; int size; bool server; int ado; } cases[] = {
        {QMetaType::Double, 0, false, 5},     {QMetaType::Int, 0, false, 3},
        {QMetaType::LongLong, 0, false, 20},  {QMetaType::QDateTime, 0, false, 7},
        {QMetaType::QDateTime, 0, true, 135}, {QMetaType::Bool, 0, false, 11},
        {QMetaType::QString, 1, false, 202},  {QMetaType::QString, 255, false, 202},
        {QMetaType::QString, 0, false, 203},  {QMetaType::QString, 256, false, 203},
        {QMetaType::QByteArray, 0, false, 205},
    };
    for (const auto &c : cases) {
        FieldInfo f;
        f.type = c.t;
        f.definedSize = c.size;
        EXPECT_EQ(adoType(f, c.server), c.ado) << int(c.t) << " " << c.size;
    }
}

TEST_F(ListFiles, PageCellsFollowTheTypeTable)
{
    const QString r = u("<TD nowrap align=\"right\">"), ce = u("<TD nowrap align=\"center\">");
    // Under types 7 and 135 the zero of the OLE date count is treated like null and gives an empty
    // cell, not 30.12.1899.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime noon(QDate(2024, 3, 7), QTime(12, 0));
    // The type number picks the form: the same noon gives 07.03.2024 under 7, 12:00 under 134 and
    // both parts under 135. Type 6 adds grouping and two decimals. In texts, characters of
    // Windows-1252 such as € or ó stay, and others become decimal references: Ł is U+0141, so 321.
    // The emoji takes two UTF-16 units in a QString but has to come out as one reference, 128512.
    const struct { int type; FieldValue v; QString cell; } cases[] = {
        {5, 3.5, r + u("3,5</TD>")},
        {20, -7, r + u("-7</TD>")},
        {5, 0.1 + 0.2, r + u("0,3</TD>")},
        {5, 1e15, r + u("1E+15</TD>")},
        {5, FieldValue::null(), r + u("&nbsp</TD>")},
        {6, 1234.5, r + u("1.234,50</TD>")},
        {7, noon, r + u("07.03.2024</TD>")},
        {134, noon, r + u("12:00</TD>")},
        {135, noon, r + u("07.03.2024 12:00:00</TD>")},
        {135, QDateTime(QDate(2024, 3, 7), QTime(0, 0)), r + u("07.03.2024</TD>")},
        {7, zero, r + u("&nbsp</TD>")},
        {135, zero, r + u("&nbsp</TD>")},
        {7, FieldValue::null(), r + u("&nbsp</TD>")},
        {11, true, ce + u("X</TD>")},
        {11, false, ce + u("&nbsp</TD>")},
        {11, FieldValue::null(), ce + u("&nbsp</TD>")},
        {202, u("a\r\nb"), u("<TD>a<br>b</TD>")},
        {202, u("a\nb"), u("<TD>a<br>b</TD>")},
        {203, u("a\rb"), u("<TD>a<br>b</TD>")},
        {202, u("<b>& \"q\""), u("<TD>&lt;b&gt;&amp; &quot;q&quot;</TD>")},
        {202, FieldValue::null(), u("<TD>&nbsp</TD>")},
        {202, u(""), u("<TD>&nbsp</TD>")},
        {202, u("€ äß"), u("<TD>€ äß</TD>")},
        {202, u("Łódź"), u("<TD>&#321;ód&#378;</TD>")},
        {202, QString::fromUcs4(U"\U0001F600"), u("<TD>&#128512;</TD>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        EXPECT_EQ(mDB2HTML::cellHtml(c.type, c.v), c.cell);
    }
    // With true as third argument the text goes into the cell unescaped, so its markup stays
    // markup.
    EXPECT_EQ(mDB2HTML::cellHtml(202, u("<img src=x>"), true), u("<TD><img src=x></TD>"));
}

// Builds a recordset without a database. The markup in the first column name puts header escaping
// to work. Column two holds 1.5 + i, so row 3001 (i = 3000) carries 3001,5, the value the plain
// page must end with.
Recordset twoByRows(int rows, bool withSpecials)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(u("Name <a>"), QMetaType::QString, 255);
    rs.appendField(u("Zahl"), QMetaType::Double);
    rs.open();
    for (int i = 0; i < rows; ++i) {
        rs.addNew();
        rs.setValue(0, u("Zeile %1").arg(i + 1));
        rs.setValue(1, 1.5 + i);
        rs.update();
    }
    // The special values replace the names of rows 1 to 3, so this branch needs at least three
    // rows.
    if (withSpecials) {
        rs.moveFirst();
        rs.setValue(0, FieldValue::null());
        rs.update();
        rs.moveNext();
        rs.setValue(0, u(""));
        rs.update();
        rs.moveNext();
        rs.setValue(0, u("#DELL# N/A #CRLF#"));
        rs.update();
    }
    // Callers get the recordset on its first row. With rows = 0, as one of the golden pages uses
    // it, moveFirst runs on an empty recordset and has to accept that.
    rs.moveFirst();
    return rs;
}

QByteArray golden(const char *name)
{
    // Opened without the Text flag, so CR LF pairs arrive as stored and the comparison covers the
    // line ends too.
    QFile f(testDataPath() + u("/golden/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

TEST_F(ListFiles, PageGoldensByteForByte)
{
    Navigation::setStopAusgabe(false);
    struct Case { const char *golden; int rows; bool header; };
    for (const Case &c : {Case{"page_formatted_header.html", 1, true},
                          Case{"page_formatted_noheader.html", 1, false},
                          Case{"page_formatted_norows.html", 0, true}}) {
        SCOPED_TRACE(c.golden);
        Recordset rs = twoByRows(c.rows, false);
        const QString path = dataPath(u("p.html"));
        const QString result = mDB2HTML::RstToHTML(&rs, c.header, path);
        EXPECT_EQ(readBytes(path), golden(c.golden));
        EXPECT_TRUE(result.startsWith(u("<TABLE CELLPADDING=4 CELLSPACING=0 BORDER=1>\r\n")));
    }
}

TEST_F(ListFiles, PlainPageWritesEachCellAsItStands)
{
    // More than 3000 rows: the question; Yes writes the plain table.
    Recordset rs = twoByRows(3001, true);
    // The answer has to be queued before the call, because the question comes up inside RstToHTML.
    script({u("msgbox: Ja")});
    const QString path = dataPath(u("fast.html"));
    const int from = mark();
    const QString result = mDB2HTML::RstToHTML(&rs, true, path);
    ASSERT_EQ(textsSince(from).size(), 1);
    EXPECT_TRUE(textsSince(from).first().startsWith(u("Der Export enthält 3001 Datensätze.\r\n")));
    const QByteArray bytes = readBytes(path);
    const QByteArray head = golden("page_plain_head.html");
    EXPECT_TRUE(bytes.startsWith(head)) << bytes.left(head.size() + 40).toStdString();
    EXPECT_TRUE(bytes.endsWith("<TR><TD>Zeile 3001</TD><TD>3001,5</TD></TR>\r\n</TABLE>\r\n"
                               "</BODY>\r\n</HTML>\r\n"));
    // 3001 data rows and the header row.
    EXPECT_EQ(bytes.count("<TR>"), 3002);
    // The caller gets the table alone, while the file goes on to the end of the HTML page. Border
    // in mixed case without a line break after the tag marks the plain layout; the formatted one
    // writes BORDER and breaks the line.
    EXPECT_TRUE(result.startsWith(u("<TABLE CELLPADDING=4 CELLSPACING=0 Border=1><TR><TH")));
    EXPECT_TRUE(result.endsWith(u("</TABLE>")));
    EXPECT_TRUE(rs.absolutePosition() == 1);
}

TEST_F(ListFiles, OnlyMoreThan3000RowsBringTheQuestion)
{
    // 3000 rows is the largest count exported without a question. With 3001 the answer decides: No
    // keeps the formatted layout, Yes takes the plain one.
    const struct { int rows; const char *answer; bool plain; } cases[] = {
        {3000, nullptr, false}, {3001, "msgbox: Nein", false}, {3001, "msgbox: Ja", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        Recordset rs = twoByRows(c.rows, false);
        if (c.answer)
            script({u(c.answer)});
        const int from = mark();
        const QString path = dataPath(u("q.html"));
        mDB2HTML::RstToHTML(&rs, true, path);
        EXPECT_EQ(kindsSince(from).size(), c.answer ? 1 : 0);
        const QByteArray bytes = readBytes(path);
        EXPECT_EQ(bytes.contains("Border=1><TR><TH nowrap>"), c.plain);
        // Zahl is a Double, so the formatted page has one right-aligned cell per row, while the
        // plain page aligns none.
        EXPECT_EQ(bytes.count("<TD nowrap align=\"right\">"), c.plain ? 0 : c.rows);
        EXPECT_EQ(bytes.count("<TR>"), c.rows + 1);
    }
}

TEST_F(ListFiles, MissingRecordsetWritesNothing)
{
    const QString path = dataPath(u("none.html"));
    EXPECT_EQ(mDB2HTML::RstToHTML(nullptr, true, path), QString());
    EXPECT_FALSE(QFile::exists(path));
    // A Recordset that was never opened counts as missing, just like the null pointer.
    Recordset closed;
    EXPECT_EQ(mDB2HTML::RstToHTML(&closed, true, path), QString());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ListFiles, ListCellsKeepValuesAndPutBreaksOnOneLine)
{
    FieldInfo text, dbl, date, big;
    text.type = QMetaType::QString;
    dbl.type = QMetaType::Double;
    date.type = QMetaType::QDateTime;
    big.type = QMetaType::LongLong;
    // A line break in any of its three forms becomes one marker, so CR LF must not count twice.
    // Null takes the text given as third argument. The 17-digit integer lies beyond 2^53 and would
    // lose its last digit if it went through a double.
    const struct { const FieldInfo *f; FieldValue v; const char *out; } cases[] = {
        {&text, u("N/A"), "N/A"},
        {&text, u("#DELL#|#CRLF#"), "#DELL#|#CRLF#"},
        {&text, u("a\r\nb\nc\rd"), "a [CRLF] b [CRLF] c [CRLF] d"},
        {&text, FieldValue::null(), "-"},
        {&date, FieldValue::null(), "-"},
        {&dbl, 0.1 + 0.2, "0,3"},
        {&dbl, -2.25, "-2,25"},
        {&big, qint64(12345678901234567), "12345678901234567"},
        {&date, QDateTime(QDate(2024, 1, 2), QTime(0, 0)), "02.01.2024"},
        {&date, QDateTime(QDate(2024, 1, 2), QTime(8, 1, 0)), "02.01.2024 08:01:00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(ReportFile::cellText(*c.f, c.v, u("-")), QString::fromUtf8(c.out));
    }
}

TEST_F(ListFiles, ExtensionIsAddedUnlessPresentInAnyCase)
{
    // The whole wanted ending counts: .csv stays part of the name, and .htm is not taken for
    // .html.
    EXPECT_EQ(ReportFile::withExtension(u("a"), u("txt")), u("a.txt"));
    EXPECT_EQ(ReportFile::withExtension(u("a.csv"), u("txt")), u("a.csv.txt"));
    EXPECT_EQ(ReportFile::withExtension(u("A.TXT"), u("txt")), u("A.TXT"));
    EXPECT_EQ(ReportFile::withExtension(u("a.htm"), u("html")), u("a.htm.html"));
    EXPECT_EQ(ReportFile::withExtension(u("a.Html"), u("html")), u("a.Html"));
}

TEST_F(ListFiles, ListFileIsWindows1252OrUtf8WithBomAndAtomic)
{
    const QString path = dataPath(u("l.txt"));
    // These characters all exist in Windows-1252, so ü is the single byte FC and there is no byte
    // order mark.
    ReportFile::writeListFile(path, u("Grün|\"x\"\r\n"));
    EXPECT_EQ(readBytes(path), QByteArray("Gr\xFCn|\"x\"\r\n"));
    // Ł has no place in Windows-1252, and one such character switches the whole file to UTF-8.
    ReportFile::writeListFile(path, u("Łódź\r\n"));
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF") + u("Łódź\r\n").toUtf8());
    {
        // A file left before its commit leaves the old one as it was.
        ReportFile::ListFile f(path);
        f.writeLine(u("halb"));
    }
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF") + u("Łódź\r\n").toUtf8());
    // An abandoned write must leave no temporary file in the folder either.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files), QStringList{u("l.txt")});
}

TEST_F(ListFiles, TextListGoldenKeepsEveryValueOnItsLine)
{
    Recordset t = Recordset::disconnected();
    t.appendField(u("Name"), QMetaType::QString, 255);
    t.appendField(u("Wert"), QMetaType::Double);
    t.appendField(u("Datum"), QMetaType::QDateTime);
    t.open();
    // Longer than the column's defined size of 255, so a cut at that size would show in the file.
    const QString longName(300, QLatin1Char('n'));
    const struct { QString name; FieldValue wert, datum; } rows[] = {
        {u("Sagte \"ja\""), 3.5, QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {u(""), -0.25, QDateTime(QDate(2024, 1, 2), QTime(13, 4, 5))},
        {u("N/A #DELL# #CRLF#"), 1e15, FieldValue::null()},
        {longName, 0.1 + 0.2, FieldValue::null()},
        {u("a\r\nb\nc\rd"), 0, FieldValue::null()},
    };
    for (const auto &r : rows) {
        t.addNew();
        // Stored as the list run stores texts: quoted.
        t.setValue(0, mStringFunctions::quoteCSV(r.name));
        t.setValue(1, r.wert);
        t.setValue(2, r.datum);
        t.update();
    }
    const QString path = dataPath(u("t.txt"));
    mExportDB::writeTextList(t, path, u("-"));
    // The quotes come from the stored text and not from the writer, so an empty name shows as two
    // quotes while a null date shows as the dash. The export ends with an extra empty line.
    EXPECT_EQ(readBytes(path),
              QByteArray("Name|Wert|Datum\r\n"
                         "\"Sagte \"\"ja\"\"\"|3,5|02.01.2024\r\n"
                         "\"\"|-0,25|02.01.2024 13:04:05\r\n"
                         "\"N/A #DELL# #CRLF#\"|1E+15|-\r\n"
                         "\"") + QByteArray(300, 'n') + QByteArray("\"|0,3|-\r\n"
                         "\"a [CRLF] b [CRLF] c [CRLF] d\"|0|-\r\n"
                         "\r\n"));
    // The edit must hit row 1, so the position is set again after the write. As ł is not in
    // Windows-1252, the second file starts with the byte order mark and holds ł as C5 82.
    t.moveFirst();
    t.setValue(0, u("\"ł\""));
    t.update();
    mExportDB::writeTextList(t, path, u("-"));
    EXPECT_TRUE(readBytes(path).startsWith("\xEF\xBB\xBFName|Wert|Datum\r\n\"\xC5\x82\"|3,5|"));
}

} // namespace
