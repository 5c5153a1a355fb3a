/*
 * Runs mExportDB::exportDBEX against a seeded tbQuelle table and checks each kind of output it can
 * write: delimited text, HTML page, rowset XML, workbook sheet and rows appended to another
 * database. The fixture supplies three rows chosen for their edge cases, and the tests compare
 * files read back from the data folder, partly with outside tools when these are found. Dialog
 * answers are scripted before the call that raises the dialog, and the transcript is inspected
 * afterwards. State that spans several exports, such as the target connection and the stop signal,
 * lives in an ExportRun, so its scope in a test decides when that state begins and ends. The plain
 * tests at the end cover the value formatting and the table naming without an export.
 */
#include "testsupport/TestDb.h"

#include "core/Cp1252.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/WorkbookFile.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/RowsetXml.h"
#include "core/db/mExportDB_export.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/WorkbookCheck.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QXmlStreamReader>

#include "core/db/Connection.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// Row 1 carries an umlaut, quotes and all three kinds of line break, row 2 is Null in everything
// but its key, and row 3 holds the literal text N/A and a date at midnight. Many expected strings
// below spell these values out, so a changed seed has to be followed through all of them.
class TextExport : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the inserts would run although the test has been skipped.
        if (IsSkipped())
            return;
        // The doubled quotes are SQL escapes for one quote each, while \r and \n are C++ escapes,
        // so the statement itself contains the real control characters.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, QuellCalib, LastChange) "
                  "VALUES (1, 'Grube ä ''Süd''', 'Zeile 1\r\nZeile 2\nZeile 3\rEnde', 1.5, "
                  "'2026-12-24 13:45:00')"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, QuellCalib, LastChange) "
                  "VALUES (2, NULL, NULL, NULL, NULL)"));
        // The stored N/A equals the marker the HTML page uses for Null, and the midnight time lets
        // the tests see that the text forms drop it.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, QuellCalib, LastChange) "
                  "VALUES (3, 'N/A', 'a\nb', -0.25, '2026-03-01 00:00:00')"));
    }
    QString exportFile() const { return dataPath(u("Ausgabe.txt")); }
    QString base() const { return dataPath(u("Ausgabe")); }
    // Covers the two plain file outputs only; tests of the other outputs call exportDBEX directly.
    static void exportAs(const QString &base, const QString &sql, const QString &delimiter,
                         bool text, bool html)
    {
        // The flags after the delimiter select, in this order, text, HTML page, rowset XML,
        // database and workbook. The last three stay off here.
        mExportDB::exportDBEX(base, sql, false, delimiter, text, html, false, false, false);
    }
    // The bytes of the folder's workbook after the statement's rows became
    // its one sheet.
    QByteArray workbookOfOneSheet(const QString &sheet) const
    {
        // The base name Ausgabe only contributes its folder here: the sheet goes to Export.xlsx
        // beside it, and the sheet's name is passed separately.
        mExportDB::exportDBEX(base(), statement(), false, u("|"), false, false, false, false, true,
                              sheet);
        return readBytes(dataPath(u("Export.xlsx")));
    }
    QString statement() const
    {
        // The fixed order matters because the tests address rows by position, and the five columns
        // give the field count that the checks expect.
        return u("SELECT QuelleID, BezName, Beschreibung, QuellCalib, LastChange FROM tbQuelle "
                 "ORDER BY QuelleID");
    }
};

TEST_P(TextExport, WritesHeaderAndRowsWithNullEmptyAndLineBreaksJoined)
{
    // Older content is put in place first, so an export that appended or left the file alone would
    // fail the full comparison below.
    writeBytes(exportFile(), "eine frühere Ausgabe, die ersetzt wird\r\n1\r\n2\r\n3\r\n4\r\n");
    exportAs(base(), statement(), u("||"), true, false);

    const QByteArray bytes = readBytes(exportFile());
    // Null becomes an empty field, so row 2 is its key followed by four two-character delimiters,
    // which makes eight bars. A CR LF pair counts as one break and gives a single "; ", decimals
    // use a comma, and the midnight date of row 3 loses its time.
    EXPECT_EQ(Cp1252::decode(bytes),
              u("QuelleID||BezName||Beschreibung||QuellCalib||LastChange\r\n"
                "1||Grube ä 'Süd'||Zeile 1; Zeile 2; Zeile 3; Ende||1,5||24.12.2026 13:45:00\r\n"
                "2||||||||\r\n"
                "3||N/A||a; b||-0,25||01.03.2026\r\n"));
    // Windows-1252 on disk: the umlaut is one byte.
    EXPECT_TRUE(bytes.contains("Grube \xe4 'S\xfc"
                               "d'"));
    EXPECT_FALSE(QFileInfo::exists(base() + u(".html")));

    // Read as a spreadsheet user would: every line has as many fields.
    const QString python = outsideChecker(u("/usr/bin/python3"));
    // Without the interpreter the test ends here, after the byte comparisons have already been
    // made.
    if (python.isEmpty())
        return;
    // newline='' keeps Python from translating CR LF. The [:-1] drops the empty piece behind the
    // last line end, and the set of field counts collapses to [5] only if the head and every row
    // split into five fields.
    EXPECT_EQ(checkerOutput(python, {u("-c"), u("import sys\n"
                                                "t = open(sys.argv[1], encoding='cp1252', newline='').read()\n"
                                                "print(sorted({len(l.split('||')) for l in t.split('\\r\\n')[:-1]}), "
                                                "t.endswith('\\r\\n'))"),
                                     exportFile()})
                  .trimmed(),
              u("[5] True"));
}

TEST_P(TextExport, ValueWithoutWindows1252ByteMakesTheTextFileUtf8WithBom)
{
    // The letters U+0141 and U+017A have no Windows-1252 byte, while U+00F3 has one. A single such
    // value is enough to switch the encoding of the whole file.
    execRaw(u("UPDATE tbQuelle SET BezName = 'Grube \u0141\u00f3d\u017a' WHERE QuelleID = 3"));
    exportAs(base(), statement(), u("|"), true, false);
    const QByteArray bytes = readBytes(exportFile());
    // The mark is three bytes long, and the mid(3) below relies on it being there, hence the
    // assertion.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(QString::fromUtf8(bytes.mid(3)).contains(u("3|Grube \u0141\u00f3d\u017a|a; b|")));
}

TEST_P(TextExport, PageHasBoldHeadCellsOneRowPerRecordAndEscapedValues)
{
    // Row 2 gets text that would act as markup if it were written raw. Its remaining columns stay
    // Null and show up as N/A.
    execRaw(u("UPDATE tbQuelle SET BezName = '<b>A & B</b>' WHERE QuelleID = 2"));
    writeBytes(base() + u(".html"), "alt");
    exportAs(base(), statement(), u("|"), false, true);

    // The layout is compared byte for byte, including its irregular parts: the first record starts
    // on a line of its own after <TR><TD>, the later ones follow directly, and a last <TR><TD> is
    // left open before the table ends. Line breaks inside values become <br> here instead of the
    // "; " of the text file.
    EXPECT_EQ(Cp1252::decode(readBytes(base() + u(".html"))),
              u("<HTML>\r\n<HEAD>\r\n"
                "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
                "<STYLE TYPE=\"Text/css\">\r\n<!--\r\n"
                "TABLE {font-family: Verdana; font-size: 8pt;}\r\n"
                "TH {background: #FFFFC0; color: #000000;}\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n"
                "<BODY>\r\n"
                "<TABLE CELLPADDING=1 CELLSPACING=1 Border=1><TR><TD><b>QuelleID</b><TD><b>BezName"
                "</b><TD><b>Beschreibung</b><TD><b>QuellCalib</b><TD><b>LastChange</b>\r\n"
                "<TR><TD>\r\n"
                "1 <TD> Grube ä 'Süd' <TD> Zeile 1<br>Zeile 2<br>Zeile 3<br>Ende <TD> 1,5 <TD> "
                "24.12.2026 13:45:00\r\n"
                "<TR><TD>2 <TD> &lt;b&gt;A &amp; B&lt;/b&gt; <TD> N/A <TD> N/A <TD> N/A\r\n"
                "<TR><TD>3 <TD> N/A <TD> a<br>b <TD> -0,25 <TD> 01.03.2026\r\n"
                "<TR><TD></TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
    EXPECT_FALSE(QFileInfo::exists(exportFile()));

    // A browser's parser sees the head row, the three rows and the empty last row.
    const QString xmllint = outsideChecker(u("xmllint"));
    if (xmllint.isEmpty())
        return;
    // The HTML parser closes the open TR and TD elements and lowers the tag names, so //tr
    // matches. The five are one head row, three records and the empty last row.
    EXPECT_EQ(checkerOutput(xmllint, {u("--html"), u("--xpath"), u("count(//tr)"),
                                      base() + u(".html")})
                  .trimmed(),
              u("5"));
}

TEST_P(TextExport, StatementWithoutRowsWritesNothingAndKeepsOlderFiles)
{
    // The older text file must survive and no page with only a head may appear: with an empty
    // result, neither file is opened for writing.
    writeBytes(exportFile(), "alt");
    exportAs(base(), u("SELECT QuelleID, BezName FROM tbQuelle WHERE QuelleID = 99"), u(";"),
             true, true);
    EXPECT_EQ(readBytes(exportFile()), QByteArray("alt"));
    EXPECT_FALSE(QFileInfo::exists(base() + u(".html")));
}

TEST_P(TextExport, SpreadsheetOutputAddsOneSheetPerCallToTheWorkbookOfTheFolder)
{
    // A folder that would end a bracketed name or a statement, and a query
    // whose FROM is in small letters: the sheet is written without SQL.
    const QString folder = dataPath(u("Aus]ga'be#"));
    QDir().mkpath(folder);
    // The two calls use different base names in one folder, and both sheets land in the same
    // Export.xlsx. The second call therefore has to extend the workbook and keep the first sheet.
    mExportDB::exportDBEX(folder + u("/Export_Quellen"),
                          u("select QuelleID, BezName, QuellCalib, LastChange from tbQuelle "
                            "order by QuelleID"),
                          false, u("|"), false, false, false, false, true, u("Quellen"));
    mExportDB::exportDBEX(folder + u("/Export_Befunde"), statement(), false, u("|"), false, false,
                          false, false, true, u("Fläche Süd"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    // Hidden files are listed too, so a temporary file left behind by the export would fail this
    // check.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({u("Export.xlsx")}));

    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    const QJsonObject book = readWorkbook(python, folder + u("/Export.xlsx"));
    // The checks below index into the parsed workbook, so a read error stops the test here and
    // prints its reason.
    ASSERT_FALSE(book.contains(u("error"))) << book[u("error")].toString().toStdString();
    EXPECT_EQ(book[u("sheets")].toArray(), QJsonArray({u("Quellen"), u("Fläche Süd")}));
    const QJsonArray rows = book[u("cells")].toObject()[u("Quellen")].toArray();
    // One head row and three records. Each filled cell is a pair of type and value, which lets the
    // checks tell a real number or date from text that looks like one.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toArray()[3].toArray(), QJsonArray({u("str"), u("LastChange")}));
    EXPECT_EQ(rows[1].toArray()[1].toArray(), QJsonArray({u("str"), u("Grube ä 'Süd'")}));
    EXPECT_EQ(rows[1].toArray()[2].toArray(), QJsonArray({u("float"), 1.5}));
    EXPECT_EQ(rows[1].toArray()[3].toArray(), QJsonArray({u("datetime"), u("2026-12-24T13:45:00")}));
    // Null leaves the cell empty; neither the N/A of the page nor an empty text is written.
    EXPECT_TRUE(rows[2].toArray()[1].isNull());
    // In a sheet CR LF and lone CR are both turned into LF, so the four parts stay on separate
    // lines within one cell.
    EXPECT_EQ(book[u("cells")].toObject()[u("Fläche Süd")].toArray()[1].toArray()[2].toArray(),
              QJsonArray({u("str"), u("Zeile 1\nZeile 2\nZeile 3\nEnde")}));
}

TEST_P(TextExport, RefusedSheetIsTheStepsErrorAndTheOtherOutputsAreStillWritten)
{
    const QString workbook = dataPath(u("Export.xlsx"));
    // These bytes are the reference for the later check that a refused sheet leaves the existing
    // workbook unchanged.
    const QByteArray before = workbookOfOneSheet(u("Quellen"));
    ASSERT_FALSE(before.isEmpty());
    script({u("error: 1")}); // go on with the next step
    // QUELLEN differs from the existing Quellen only in case and still counts as a duplicate. Text
    // and rowset XML are requested as well, to show that the refusal ends just the workbook step.
    mExportDB::exportDBEX(base(), statement(), false, u("|"), true, false, true, false, true,
                          u("QUELLEN"));
    // last() must not be called on an empty list, so this has to be an assertion.
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    const QJsonObject box = dialogs().transcript().last();
    EXPECT_EQ(box.value(u("kind")).toString(), u("error"));
    EXPECT_EQ(box.value(u("module")).toString(), u("mExportDB"));
    EXPECT_EQ(box.value(u("procedure")).toString(), u("exportDBEX"));
    EXPECT_TRUE(box.value(u("text")).toString().contains(u("schon ein Tabellenblatt")))
        << box.value(u("text")).toString().toStdString();
    EXPECT_EQ(readBytes(workbook), before);
    EXPECT_TRUE(QFileInfo::exists(exportFile()));
    EXPECT_TRUE(QFileInfo::exists(base() + u(".xml")));
}

TEST_P(TextExport, AStoppedSheetKeepsTheWorkbookSaysSoAndEndsTheRunsLaterExports)
{
    const QString workbook = dataPath(u("Export.xlsx"));
    const QByteArray before = workbookOfOneSheet(u("Quellen"));
    ASSERT_FALSE(before.isEmpty());
    // Adds the keys 4 to 10003, which is 10000 rows; with the three seeded ones the statement
    // returns 10003 records.
    execRaw(u("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 10003) "
              "INSERT INTO tbQuelle (QuelleID, BezName) SELECT i, 'Q' || i FROM n"));
    QList<qint64> told;
    qint64 count = 0;
    {
        // The run takes two callbacks. The first receives the number of the record reached and
        // stops the sheet by returning false, here at 6000; the second receives the total. Both
        // capture locals by reference, so those locals are declared outside the run's scope.
        mExportDB::ExportRun run(
            [&](qint64 n) {
                told << n;
                return n < 6000;
            },
            [&](qint64 c) { count = c; });
        script({u("msgbox: OK")});
        // Limits the dialog checks below to what appears after this point.
        const int from = mark();
        // The sheet comes after the text, before the rowset file.
        mExportDB::exportDBEX(base(), statement(), false, u("|"), true, false, true, false, true,
                              u("Viele"));
        // Exactly one message box and no error dialog: a stop is reported as a message, not as a
        // failure. The assertion also protects the last() that follows.
        ASSERT_EQ(kindsSince(from), QStringList{u("msgbox")});
        EXPECT_EQ(textsSince(from).last(), WorkbookFile::stoppedReason());
        // One call came per record, from 1 to the 6000 that returned false, and none after it.
        EXPECT_EQ(told.size(), 6000);
        EXPECT_EQ(count, 10003) << "the sheet's records are told first";
        EXPECT_EQ(readBytes(workbook), before);
        EXPECT_TRUE(QFileInfo::exists(exportFile()));
        // The text was written before the stop and remains, whereas the rowset step comes after
        // the sheet and is skipped.
        EXPECT_FALSE(QFileInfo::exists(base() + u(".xml")));
        // The run's next export writes nothing.
        mExportDB::exportDBEX(dataPath(u("Danach")), statement(), false, u("|"), true, false,
                              false, false, true, u("Danach"));
        // The stop holds for the whole run, so even the text output of a later export is left out,
        // and without a second message.
        EXPECT_FALSE(QFileInfo::exists(dataPath(u("Danach.txt"))));
        EXPECT_EQ(kindsSince(from), QStringList{u("msgbox")});
    }
    // The next run starts unstopped.
    mExportDB::ExportRun next;
    mExportDB::exportDBEX(dataPath(u("Danach")), statement(), false, u("|"), true, false, false,
                          false, false);
    EXPECT_TRUE(QFileInfo::exists(dataPath(u("Danach.txt"))));
    // The ended run's callback was not called again, so its list has not grown.
    EXPECT_EQ(told.size(), 6000);
}

TEST_P(TextExport, StatementWithoutRowsAddsNoSheet)
{
    // With no records there is not even a workbook holding only the head row, which matches the
    // text and page outputs.
    mExportDB::exportDBEX(base(), u("SELECT QuelleID FROM tbQuelle WHERE QuelleID = 99"), false,
                          u("|"), false, false, false, false, true, u("Leer"));
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("Export.xlsx"))));
}

TEST_P(TextExport, FailedStatementLeftInTheErrorDialogWritesNoFile)
{
    // This answer leaves the procedure, unlike "error: 1", which goes on with the next step. It is
    // therefore what keeps both requested outputs from being written.
    script({u("error: 2")});
    exportAs(base(), u("SELECT Fehlt FROM tbGibtEsNicht"), u("|"), true, true);
    EXPECT_FALSE(QFileInfo::exists(exportFile()));
    EXPECT_FALSE(QFileInfo::exists(base() + u(".html")));
}

TEST_P(TextExport, UnwritableFileGoesToTheErrorDialogAndTheNextOutputIsStillWritten)
{
    // A folder of that name makes opening the file fail regardless of the user's rights, so the
    // failure can be reproduced everywhere.
    QDir().mkpath(exportFile()); // a folder where the text file belongs
    script({u("error: 1")});     // go on with the next step
    exportAs(base(), statement(), u("|"), true, true);
    EXPECT_TRUE(QFileInfo(exportFile()).isDir());
    EXPECT_TRUE(QFileInfo::exists(base() + u(".html")));
}

// The schema's attribute types by their name, and the rows' attributes.
struct ReadRowset
{
    // Keyed by the attribute name that the rows use, which may be a substitute such as c1 and not
    // the column's own name.
    QMap<QString, QXmlStreamAttributes> types;
    // Type and maximum length joined by a blank, such as "float 8". Without a length the blank
    // stays, as in "dateTime ".
    QMap<QString, QString> dataTypes;
    QList<QXmlStreamAttributes> rows;
    // Empty when the whole document was parsed without an error.
    QString error;
};

// Makes a single pass over the stream and picks out three element kinds by their prefixed names,
// so the prefixes s, dt, rs and z are part of what is tested.
ReadRowset readRowset(const QByteArray &bytes)
{
    ReadRowset out;
    QXmlStreamReader xml(bytes);
    // A datatype element does not carry the column's name, so the name of the AttributeType last
    // opened is remembered for it.
    QString current;
    while (!xml.atEnd()) {
        if (!xml.readNext() || !xml.isStartElement())
            continue;
        if (xml.qualifiedName() == u("s:AttributeType")) {
            current = xml.attributes().value(u("name")).toString();
            out.types.insert(current, xml.attributes());
        } else if (xml.qualifiedName() == u("s:datatype")) {
            out.dataTypes.insert(current, xml.attributes().value(u("dt:type")).toString() + u(" ") +
                                              xml.attributes().value(u("dt:maxLength")).toString());
        } else if (xml.qualifiedName() == u("z:row")) {
            out.rows << xml.attributes();
        }
    }
    // A parse error also ends the loop above, so it has to be asked for separately; otherwise a
    // broken file would look like a short one.
    if (xml.hasError())
        out.error = xml.errorString();
    return out;
}

TEST_P(TextExport, RowsetXmlHoldsTypesNullsEmptyTextsBreaksAndNamesThatAreNoXmlNames)
{
    // Gives row 3 an empty text, to be told apart from the Null in row 2.
    execRaw(u("UPDATE tbQuelle SET BezName = '' WHERE QuelleID = 3"));
    writeBytes(base() + u(".xml"), "alt");
    // Two aliases contain a blank or a slash and cannot be XML attribute names. They are replaced
    // by c and the column's position counted from 0, while rs:number counts from 1, so the fourth
    // column is c3 with number 4.
    mExportDB::exportDBEX(base(),
                          u("SELECT QuelleID, BezName AS [Name mit Blank], Beschreibung, "
                            "QuellCalib AS [Fläche/Profil], LastChange FROM tbQuelle ORDER BY "
                            "QuelleID"),
                          false, u("|"), false, false, true, false, false);
    const QByteArray bytes = readBytes(base() + u(".xml"));
    const ReadRowset r = readRowset(bytes);
    ASSERT_EQ(r.error, QString());
    ASSERT_EQ(r.types.size(), 5);
    EXPECT_EQ(r.types[u("QuelleID")].value(u("rs:number")), u("1"));
    EXPECT_EQ(r.types[u("c1")].value(u("rs:name")), u("Name mit Blank"));
    EXPECT_EQ(r.types[u("c3")].value(u("rs:name")), u("Fläche/Profil"));
    EXPECT_EQ(r.types[u("c3")].value(u("rs:number")), u("4"));
    // A column whose name is already valid in XML keeps it and needs no rs:name.
    EXPECT_FALSE(r.types[u("Beschreibung")].hasAttribute(u("rs:name")));
    EXPECT_EQ(r.dataTypes[u("QuelleID")].section(QLatin1Char(' '), 0, 0), u("int"));
    EXPECT_EQ(r.dataTypes[u("c3")], u("float 8"));
    EXPECT_EQ(r.dataTypes[u("LastChange")], u("dateTime "));
    EXPECT_TRUE(r.dataTypes[u("c1")].startsWith(u("string ")));

    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows[0].value(u("c1")), u("Grube ä 'Süd'"));
    // An XML parser turns raw line breaks in attribute values into blanks. Reading the original CR
    // and LF back therefore shows that they were written as character references.
    EXPECT_EQ(r.rows[0].value(u("Beschreibung")), u("Zeile 1\r\nZeile 2\nZeile 3\rEnde"));
    // The rowset uses a decimal point and ISO dates, independent of the comma and the German dates
    // in the text and page outputs.
    EXPECT_EQ(r.rows[0].value(u("c3")), u("1.5"));
    EXPECT_EQ(r.rows[0].value(u("LastChange")), u("2026-12-24T13:45:00"));
    EXPECT_EQ(r.rows[1].size(), 1); // Null values are left out
    // value() returns an empty text for a missing attribute too, so only hasAttribute separates an
    // empty text from Null.
    EXPECT_TRUE(r.rows[2].hasAttribute(u("c1")));
    EXPECT_EQ(r.rows[2].value(u("c1")), u(""));

    const QString xmllint = outsideChecker(u("xmllint"));
    if (xmllint.isEmpty())
        return;
    // local-name() avoids having to declare the z prefix for the XPath expression.
    EXPECT_EQ(checkerOutput(xmllint, {u("--xpath"), u("count(//*[local-name()=\"row\" and "
                                                       "@QuelleID])"),
                                      base() + u(".xml")})
                  .trimmed(),
              u("3"));
}

TEST_P(TextExport, DatabaseOutputAppendsTheLeadingColumnsToTheTableOfTheBaseName)
{
    // A folder whose name would end a quoted name or a statement.
    const QString folder = dataPath(u("Aus]ga'be#"));
    QDir().mkpath(folder);
    const QString file = folder + u("/Export.mdb");
    Module1::createJetDB(file);
    ConnectionParams params;
    params.kind = 0;
    params.mainFile = file;
    {
        // The inner scope ends the run, and with it the hold on the connection, before sqlite3
        // reads the file.
        mExportDB::ExportRun run;
        auto target = std::make_shared<Connection>(params);
        target->open();
        // Three columns face a query of five, so only the first three values of each record are
        // stored. The next table has six, one more than the query delivers.
        target->executeRaw(u("CREATE TABLE tbEinzelFunde_Masse (A INTEGER, B VARCHAR(255), C TEXT)"));
        target->executeRaw(u("CREATE TABLE tbBefunde (A INTEGER, B VARCHAR(255), C TEXT, D DOUBLE, "
                             "E DATETIME, F TEXT)"));
        mExportDB::setExportConnection(target);
        mExportDB::exportDBEX(folder + u("/Export_EinzelFunde_Maße"), statement(), false, u("|"),
                              false, false, false, true, false);
        script({u("error: 2")}); // a destination wider than the query is refused
        mExportDB::exportDBEX(folder + u("/Export_Befunde"), statement(), false, u("|"), false,
                              false, false, true, false);
    }
    const QString sqlite3 = outsideChecker(u("sqlite3"));
    if (sqlite3.isEmpty())
        return;
    // quote() shows Null as NULL and text in quotes. CR is displayed as + and LF as /, so the
    // expected Zeile 1+/Zeile 2/Zeile 3+Ende proves that the breaks reach the database unchanged.
    EXPECT_EQ(checkerOutput(sqlite3, {file, u("SELECT A, quote(B), replace(replace(C, char(13), "
                                              "'+'), char(10), '/') FROM tbEinzelFunde_Masse "
                                              "ORDER BY A")}),
              u("1|'Grube ä ''Süd'''|Zeile 1+/Zeile 2/Zeile 3+Ende\n2|NULL|\n3|'N/A'|a/b\n"));
    // The refusal happens before any row is inserted, so the wider table stays empty.
    EXPECT_EQ(checkerOutput(sqlite3, {file, u("SELECT count(*) FROM tbBefunde")}), u("0\n"));
}

TEST(ExportTableName, TheTableIsNamedAfterTheBaseNameWithoutExportAndWithSsForSharpS)
{
    // Folders are cut off at either kind of slash, the leading Export_ gives way to tb, and later
    // underscores are kept.
    const struct {
        const char *base;
        const char *table;
    } cases[] = {
        {"/daten/Export_Befunde", "tbBefunde"},
        {"C:\\daten\\Export_EinzelFunde_Maße", "tbEinzelFunde_Masse"},
        {"/daten/Export_EinzelFunde_Eigenschaften", "tbEinzelFunde_Eigenschaften"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(mExportDB::exportTableName(QString::fromUtf8(c.base)), QString::fromUtf8(c.table));
    }
}

TEST(ExportRunState, RunStartsWithTheFlagFalseAndReleasesTheConnectionAtItsEnd)
{
    // Set beforehand, so that the false seen inside the run must come from the run's own start.
    mExportDB::setExportDBOpen(true);
    ConnectionParams params;
    params.kind = 0;
    auto connection = std::make_shared<Connection>(params);
    // A weak pointer watches the connection without keeping it alive.
    std::weak_ptr<Connection> watch = connection;
    {
        mExportDB::ExportRun run;
        EXPECT_FALSE(mExportDB::exportDBOpen());
        // Moved, not copied: a strong reference left in the test would keep the connection from
        // expiring when the run ends.
        mExportDB::setExportConnection(std::move(connection));
        mExportDB::setExportDBOpen(true);
        EXPECT_TRUE(mExportDB::exportConnection());
    }
    EXPECT_FALSE(mExportDB::exportConnection());
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(mExportDB::exportDBOpen()); // the flag stays until the next run starts
}

TEST(TextExportValue, ValuesAsTheTextExportWritesThem)
{
    // The text with four breaks, CR LF twice, then CR, then LF, yields four separators, including
    // one for the empty line and one at the very end. Null and a default-constructed value both
    // give an empty text.
    const struct {
        const char *name;
        FieldValue value;
        QString text;
    } cases[] = {
        {"Null", FieldValue::null(), u("")},
        {"Empty", FieldValue(), u("")},
        {"whole number", FieldValue(qint64(1234567)), u("1234567")},
        {"decimal", FieldValue(-0.25), u("-0,25")},
        {"date at midnight", FieldValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0))), u("01.03.2026")},
        {"breaks of every kind", FieldValue(u("a\r\n\r\nb\rc\n")), u("a; ; b; c; ")},
        {"a value's own N/A", FieldValue(u("N/A")), u("N/A")},
        {"true", FieldValue(true), u("Wahr")},
        {"false", FieldValue(false), u("Falsch")},
        {"large decimal", FieldValue(1e15), u("1E+15")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mExportDB::exportText(c.value), c.text);
    }
}

TEST(TextExportValue, ValuesAsThePageWritesThem)
{
    // Null and Empty become N/A and cannot be told from a stored N/A. A character without a
    // Windows-1252 byte becomes a decimal reference, U+0141 being 321, so the page can keep its
    // declared charset where the text file changes to UTF-8.
    const struct {
        const char *name;
        FieldValue value;
        QString html;
    } cases[] = {
        {"Null", FieldValue::null(), u("N/A")},
        {"Empty", FieldValue(), u("N/A")},
        {"a value's own N/A", FieldValue(u("N/A")), u("N/A")},
        {"breaks of every kind", FieldValue(u("a\r\nb\rc\nd")), u("a<br>b<br>c<br>d")},
        {"markup and a character outside Windows-1252", FieldValue(u("<i>\u0141\"&")),
         u("&lt;i&gt;&#321;&quot;&amp;")},
        {"true", FieldValue(true), u("Wahr")},
        {"decimal", FieldValue(2.5), u("2,5")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mExportDB::exportHtml(c.value), c.html);
    }
}

// Value-parameterised tests run only once their suite is instantiated, which happens here for the
// TEST_P cases; the plain TEST cases do not depend on it.
SEDIMO_DB_BACKENDS(TextExport);

} // namespace
