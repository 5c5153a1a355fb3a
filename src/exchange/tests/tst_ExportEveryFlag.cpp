/*
 * Runs a single exportDBEX call that writes text, HTML, XML, a workbook and rows in an export
 * database, then reads each result with an outside program. The fixture puts three awkward records
 * into tbQuelle. The test creates the export database, opens it and hands the connection to
 * mExportDB before it exports. The reading needs the outside programs, and the test ends early
 * where one isn't found.
 */
#include "testsupport/TestDb.h"

#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/mExportDB_export.h"
#include "exchange/mDBHelper_exportdb.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/WorkbookCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <memory>

namespace {

class ExportEveryFlag : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here
        // before the database is used.
        if (IsSkipped())
            return;
        // The records differ in what is hard to carry over: a comma, umlauts and a CR LF inside a
        // text, then Null beside the plain text N/A, then a negative number, a lone line feed and
        // a time of midnight.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, QuellCalib, LastChange) "
                  "VALUES (1, 'Grube Süd, Öfen', 'erste Zeile\r\nzweite Zeile', 12.75, "
                  "'2026-12-24 13:45:00')"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, QuellCalib, LastChange) "
                  "VALUES (2, NULL, 'N/A', NULL, NULL)"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Beschreibung, QuellCalib, LastChange) "
                  "VALUES (3, 'Maß ä', 'a\nb', -0.25, '2026-03-01 00:00:00')"));
    }
    // Gives -1 if the program doesn't start or runs longer than 30 seconds, so neither passes for
    // the success code 0.
    static int exitCode(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.start(program, arguments);
        return p.waitForFinished(30000) ? p.exitCode() : -1;
    }
};

// One call with every output, each file read by the program a user opens it
// with.
TEST_P(ExportEveryFlag, EveryOutputOfOneCallIsReadBackByItsOwnReader)
{
    const QString folder = dataPath(u("Aus]ga'be#"));
    QDir().mkpath(folder);
    const QString base = folder + u("/Export_Befunde");
    const QString database = folder + u("/Export.mdb");
    {
        mExportDB::ExportRun run;
        // The file must exist with its tables before the connection is opened on it.
        // CreateDatabaseForExp refuses a file that is already there, so this comes first.
        mDBHelper::CreateDatabaseForExp(database);
        ConnectionParams params;
        params.kind = 0;
        params.mainFile = database;
        auto target = std::make_shared<Connection>(params);
        target->open();
        mExportDB::setExportConnection(target);
        // BezName is selected twice: once under a caption with a slash, which needs the brackets,
        // and once as Notiz, a column that tbBefunde has too.
        mExportDB::exportDBEX(base,
                              u("SELECT QuelleID, BezName AS [Fläche/Profil], Beschreibung, "
                                "QuellCalib, LastChange, BezName AS Notiz FROM tbQuelle ORDER BY "
                                "QuelleID"),
                              false, u("||"), true, true, true, true, true, u("Befunde"));
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    // The expected sizes below follow from this. The text file has 4 lines, the head and three
    // records, and [6] means that each splits into the six selected columns. The script splits at
    // CR LF only, so the CR LF inside the first record must not reach the file, or there would be
    // a fifth line.
    const int rows = 3;

    const QString python = outsideChecker(u("/usr/bin/python3"));
    const QString iconv = outsideChecker(u("iconv"));
    const QString xmllint = outsideChecker(u("xmllint"));
    const QString sqlite3 = outsideChecker(u("sqlite3"));
    const QString openpyxl = openpyxlPython();
    if (python.isEmpty() || iconv.isEmpty() || xmllint.isEmpty() || sqlite3.isEmpty() ||
        openpyxl.isEmpty())
        return;

    // Text: as many fields on every line, readable as Windows-1252.
    EXPECT_EQ(
        checkerOutput(python, {u("-c"),
                               u("import sys\n"
                                 "t = open(sys.argv[1], encoding='cp1252', newline='').read()\n"
                                 "lines = t.split('\\r\\n')[:-1]\n"
                                 "print(len(lines), sorted({len(l.split('||')) for l in lines}))"),
                               base + u(".txt")})
            .trimmed(),
        u("4 [6]"));
    EXPECT_EQ(exitCode(iconv, {u("-f"), u("WINDOWS-1252"), u("-t"), u("UTF-8"), base + u(".txt")}),
              0);

    // Page: the head row, one row per record and the empty last row.
    EXPECT_EQ(
        checkerOutput(xmllint, {u("--html"), u("--xpath"), u("count(//tr)"), base + u(".html")})
            .trimmed(),
        QString::number(rows + 2));

    // Rowset XML: well-formed, one row element per record, the caption kept.
    EXPECT_EQ(exitCode(xmllint, {u("--noout"), base + u(".xml")}), 0);
    // local-name() matches the element without its namespace prefix, which xmllint would otherwise
    // need to have declared.
    EXPECT_EQ(checkerOutput(xmllint,
                            {u("--xpath"), u("count(//*[local-name()=\"row\"])"), base + u(".xml")})
                  .trimmed(),
              QString::number(rows));
    // A slash can't stand in an XML name, so the caption has to be kept in an attribute. string()
    // takes the first match in document order.
    EXPECT_EQ(checkerOutput(
                  xmllint, {u("--xpath"),
                            u("string(//*[local-name()=\"AttributeType\"]/@*[name()=\"rs:name\"])"),
                            base + u(".xml")})
                  .trimmed(),
              u("Fläche/Profil"));

    // Workbook: the sheet by its name, typed cells, the two-line text.
    const QJsonObject book = readWorkbook(openpyxl, folder + u("/Export.xlsx"));
    ASSERT_FALSE(book.contains(u("error"))) << book[u("error")].toString().toStdString();
    EXPECT_EQ(book[u("sheets")].toArray(), QJsonArray({u("Befunde")}));
    const QJsonArray sheet = book[u("cells")].toObject()[u("Befunde")].toArray();
    // The head row comes on top of the records, so sheet[1] is the first record. A filled cell is
    // a pair of type and value.
    ASSERT_EQ(sheet.size(), rows + 1);
    EXPECT_EQ(sheet[0].toArray()[1].toArray(), QJsonArray({u("str"), u("Fläche/Profil")}));
    EXPECT_EQ(sheet[1].toArray()[1].toArray(), QJsonArray({u("str"), u("Grube Süd, Öfen")}));
    EXPECT_EQ(sheet[1].toArray()[2].toArray(),
              QJsonArray({u("str"), u("erste Zeile\nzweite Zeile")}));
    EXPECT_EQ(sheet[1].toArray()[3].toArray(), QJsonArray({u("float"), 12.75}));
    EXPECT_EQ(sheet[1].toArray()[4].toArray(),
              QJsonArray({u("datetime"), u("2026-12-24T13:45:00")}));
    // Null becomes an empty cell, while the text N/A in the same record must stay a string.
    EXPECT_TRUE(sheet[2].toArray()[1].isNull());
    EXPECT_EQ(sheet[2].toArray()[2].toArray(), QJsonArray({u("str"), u("N/A")}));

    // The workbook as a spreadsheet program opens it.
    const QString soffice = calcOffice();
    if (soffice.isEmpty())
        return;
    const QMap<QString, QString> csv =
        calcSheetsAsCsv(soffice, folder + u("/Export.xlsx"), dataPath(u("calc")));
    EXPECT_EQ(csv.keys(), QStringList({u("Befunde")}));
    // Compares the head and the first two records only. In the second, Null leaves nothing between
    // the commas, giving 2,,N/A,,, with four empty fields.
    EXPECT_TRUE(
        csv.value(u("Befunde"))
            .startsWith(u("QuelleID,Fläche/Profil,Beschreibung,QuellCalib,LastChange,Notiz\n"
                          "1,\"Grube Süd, Öfen\",\"erste Zeile\nzweite Zeile\",12.75,"
                          "12/24/2026 13:45:00,\"Grube Süd, Öfen\"\n2,,N/A,,,\n")))
        << csv.value(u("Befunde")).toStdString();

    // Export database: the rows in the table of the base name, its columns
    // named by the terms.
    EXPECT_EQ(checkerOutput(sqlite3, {database, u("SELECT count(*) FROM tbBefunde")}),
              QString::number(rows) + u("\n"));
    // The columns are still those the table was created with: a selected column it lacks, such as
    // QuelleID, adds none.
    EXPECT_EQ(checkerOutput(sqlite3, {database, u("SELECT group_concat(name, ',') FROM "
                                                  "pragma_table_info('tbBefunde')")}),
              u("Ausgrabung,Befund,Ansprache,Notiz,Beschreibung,Datierung\n"));
}

SEDIMO_DB_BACKENDS(ExportEveryFlag);

} // namespace
