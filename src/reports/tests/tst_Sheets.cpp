// Query results and result lists as workbook sheets: the statement kept for
// the file database, the column types and cell values, the list's texts, the
// names, the trash and the closing question, read back by openpyxl and
// LibreOffice.
#include "reports/mExportDB_excel.h"

#include "ListReportDbTest.h"
#include "PrintQString.h"
#include "core/TextLiterals.h"
#include "core/WorkbookFile.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/ListView.h"
#include "testsupport/StopAfterSteps.h"
#include "testsupport/WorkbookCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

// FndID follows its comma without a blank, the form in which the left-out column is found and
// removed. The order by FndID makes sheet row i the record i.
const char *const kQuery = "SELECT tbEFund.FndNr,tbEFund.FndID, tbEFund.FndKoordX, "
                           "tbEFund.FundEingang, tbEFund.FndMemo, tbEFund.FndLiteratur "
                           "FROM tbEFund ORDER BY tbEFund.FndID";

TEST(SheetStatement, TheMakeTableTextIsBuiltAroundTheFirstUpperCaseFrom)
{
    struct Case
    {
        // leaveOut is removed together with the comma directly before it, whatever its case:
        // "a,tbEfund.FndID" loses the column. After a comma and a blank, or as the first column,
        // it stays. The blank before FROM is kept and INTO brings its own, hence the two blanks.
        // Only the first FROM is split at, so a subquery stays whole; without an upper-case FROM
        // the statement is empty.
        const char *query, *leaveOut, *statement;
    } const cases[] = {
        {"SELECT a, b FROM t", "", "SELECT a, b  INTO [Excel 8.0;Database=P].[S] FROM t"},
        {"SELECT a, tbEfund.FndID FROM t", "tbEFund.FndID",
         "SELECT a  INTO [Excel 8.0;Database=P].[S] FROM t"},
        {"SELECT a, tbEFund.FndID FROM t", "tbEFund.FndID",
         "SELECT a, tbEFund.FndID  INTO [Excel 8.0;Database=P].[S] FROM t"},
        {"SELECT tbEFund.FndID, a FROM t", "tbEFund.FndID",
         "SELECT tbEFund.FndID, a  INTO [Excel 8.0;Database=P].[S] FROM t"},
        {"SELECT a from t", "", ""},
        {"SELECT a FROM t WHERE x IN (SELECT y FROM u)", "",
         "SELECT a  INTO [Excel 8.0;Database=P].[S] FROM t WHERE x IN (SELECT y FROM u)"},
    };
    // The second case has no blank after its comma, the third one has.
    const char *const queries[] = {"SELECT a, b FROM t",
                                   "SELECT a,tbEfund.FndID FROM t",
                                   "SELECT a, tbEFund.FndID FROM t",
                                   "SELECT tbEFund.FndID, a FROM t",
                                   "SELECT a from t",
                                   "SELECT a FROM t WHERE x IN (SELECT y FROM u)"};
    // Both arrays are read with the same index and must keep the same order and length.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(queries[i]);
        EXPECT_EQ(
            mExportDB::excelIntoStatement(u(queries[i]), u("P"), u("S"), u(cases[i].leaveOut)),
            u(cases[i].statement));
    }
}

TEST(SheetTypes, ColumnTypesMapAsTheWindowsPeersMadeThem)
{
    // The next test shows the targets at work: 5 takes numbers and 7 takes dates, while texts go
    // through as 202 or 203. A type that already is a target, like 5, maps to itself.
    EXPECT_EQ(mExportDB::mapFieldType(5), 5);
    EXPECT_EQ(mExportDB::mapFieldType(131), 5);
    EXPECT_EQ(mExportDB::mapFieldType(135), 7);
    EXPECT_EQ(mExportDB::mapFieldType(202), 203);
}

TEST(SheetTypes, CellValuesPassNumbersAndDatesAndTurnTheRestIntoOneLfText)
{
    const QDateTime moment(QDate(2021, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(mExportDB::getCleanField(5, FieldValue(2.5)).toDouble(), 2.5);
    // A null number stays null and leaves its cell empty. A null text, checked at the end, becomes
    // an empty string that is not null.
    EXPECT_TRUE(mExportDB::getCleanField(5, FieldValue::null()).isNull());
    EXPECT_EQ(mExportDB::getCleanField(7, FieldValue(moment)).toDateTime(), moment);
    // The pair \r\n has to count as one break; replacing each character by itself would give two.
    for (const char *text : {"a\r\nb", "a\nb", "a\rb"})
        EXPECT_EQ(mExportDB::getCleanField(203, FieldValue(u(text))).toString(), u("a\nb")) << text;
    const FieldValue nullText = mExportDB::getCleanField(202, FieldValue::null());
    EXPECT_FALSE(nullText.isNull());
    EXPECT_EQ(nullText.toString(), u(""));
}

class Sheets : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        // A skip in the base SetUp leaves only that function. Without this check the insert below
        // would run without a database.
        if (IsSkipped())
            return;
        QStringList rows;
        // Record i has the coordinate i + 0.25 and the i-th of May as its date, with the day
        // padded to two digits. Record 1 holds F1, 1.25, 2020-05-01, a memo with a \r\n inside,
        // and NULL as literature. The tests compare against these values.
        for (int i = 1; i <= 12; ++i)
            rows << QStringLiteral(
                        "(%1, 'F%1', %2, '2020-05-%3 00:00:00', 'Zeile %1\r\nzwei', NULL)")
                        .arg(i)
                        .arg(i + 0.25)
                        .arg(i, 2, 10, QLatin1Char('0'));
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndKoordX, FundEingang, FndMemo, "
                  "FndLiteratur) VALUES ") +
                rows.join(u(", ")));
    }
    // Returns the sheet's rows, the heading first; a cell is a pair of type name and value, or
    // null when empty. A book that cannot be read fails the check here but still returns an empty
    // array, so callers assert the row count before they index.
    QJsonArray sheetCells(const QString &path, const QString &sheet)
    {
        const QJsonObject book = readWorkbook(m_python, path);
        EXPECT_FALSE(book.contains(u("error"))) << QJsonDocument(book).toJson().constData();
        return book.value(u("cells")).toObject().value(sheet).toArray();
    }
    bool havePython()
    {
        // Sets the interpreter that sheetCells and readWorkbook use, so a test has to call this
        // first. Where none is found, the tests that need it return early.
        m_python = openpyxlPython();
        return !m_python.isEmpty();
    }
    // The list of the search window, filled like the result of the query.
    void fillList(ListView &list, const QStringList &captions)
    {
        list.setColumnCount(int(captions.size()));
        list.setHeaderLabels(captions);
        Recordset rs = Navigation::executeSQL(u(kQuery));
        for (; !rs.isEOF(); rs.moveNext()) {
            // The list given to the constructor takes the item in at its end and owns it, so
            // nothing is deleted here.
            auto *item = new QTreeWidgetItem(&list);
            // The shorter side decides: a test that passes two captions gets the first two columns
            // of the query.
            for (int c = 0; c < rs.fieldCount() && c < captions.size(); ++c)
                item->setText(c, rs.field(c).toString());
        }
    }
    QString m_python;
};

TEST_P(Sheets, SearchQueryBecomesTypedRowsWithoutTheLeftOutColumn)
{
    if (!havePython())
        return;
    // The answers are queued before the call and used in order: the path without an extension,
    // then "Nein" to the question whether to show the file.
    script({u("file: ") + out(u("sel")), u("msgbox: Nein")});
    const int from = mark();
    QString query = u(kQuery);
    mExportDB::searchResultToExcel(query, u("Selektierte Funde"), u("tbEFund.FndID"));
    EXPECT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
              u("Excel-Datei erstellt"));
    EXPECT_EQ(textsSince(from).last(),
              u("Die Excel-Datei wurde erstellt.\r\nMöchten Sie sich die Datei anzeigen lassen?"));
    const QJsonObject book = readWorkbook(m_python, out(u("sel.xlsx")));
    EXPECT_EQ(book.value(u("sheets")).toArray(), QJsonArray({u("Selektierte Funde")}));
    const QJsonArray rows =
        book.value(u("cells")).toObject().value(u("Selektierte Funde")).toArray();
    // One heading and twelve records.
    ASSERT_EQ(rows.size(), 13);
    const QJsonArray head = rows[0].toArray();
    // Six columns in the query, less the one left out. The loop below makes sure that it is the
    // right one that is missing.
    ASSERT_EQ(head.size(), 5);
    for (const QJsonValue &h : head)
        EXPECT_NE(h.toArray()[1].toString().toLower(), u("fndid"));
    // With FndID gone the order is number, coordinate, date, memo, literature; the indexes below
    // follow it. Each value has to keep its type, so the coordinate arrives as a float and the
    // date as a datetime, not as text.
    const QJsonArray first = rows[1].toArray();
    EXPECT_EQ(first[0].toArray()[0].toString(), u("str"));
    EXPECT_EQ(first[1].toArray()[0].toString(), u("float"));
    EXPECT_DOUBLE_EQ(first[1].toArray()[1].toDouble(), 1.25);
    EXPECT_EQ(first[2].toArray()[0].toString(), u("datetime"));
    EXPECT_EQ(first[2].toArray()[1].toString(), u("2020-05-01T00:00:00"));
    EXPECT_EQ(first[3].toArray()[1].toString(), u("Zeile 1\nzwei"));
    // The last column is NULL; the reader may give an empty cell or a shorter row, and both are
    // right.
    EXPECT_TRUE(first.size() < 5 || first[4].isNull());

    // LibreOffice opens it as well and finds the twelve rows.
    const QString soffice = calcOffice();
    // Without LibreOffice the test ends here, after the openpyxl part has been checked.
    if (soffice.isEmpty())
        return;
    const QMap<QString, QString> csv =
        calcSheetsAsCsv(soffice, out(u("sel.xlsx")), dataPath(u("calc")));
    ASSERT_TRUE(csv.contains(u("Selektierte Funde"))) << csv.keys().join(u(",")).toStdString();
    EXPECT_TRUE(csv.value(u("Selektierte Funde")).contains(u("F12")));
}

TEST_P(Sheets, ResultListBecomesTextRowsUnderDotFreeCaptions)
{
    if (!havePython())
        return;
    ListView list;
    // The captions do not name the query's columns. "F.Nr" stands over FndID, and "Memo" over the
    // literature, which is NULL in the table.
    fillList(list, {u("Nr."), u("F.Nr"), u("Id"), u("X.Koord"), u("Eingang"), u("Memo")});
    // 300 characters in the last column; the sheet gets the first 255.
    list.topLevelItem(0)->setText(5, QString(300, QLatin1Char('m')));
    script({u("file: ") + out(u("liste.XLSX")), u("msgbox: Nein")});
    // With true the first list column stays out, so "Nr." is missing from the heading and each
    // sheet row begins with the list's second column.
    EXPECT_TRUE(mExportDB::searchResultToExcelRs(&list, u("Selektierte Funde"), true));
    const QJsonArray rows = sheetCells(out(u("liste.XLSX")), u("Selektierte Funde"));
    ASSERT_EQ(rows.size(), 13);
    QStringList head;
    for (const QJsonValue &h : rows[0].toArray())
        head << h.toArray()[1].toString();
    // The dots are taken out of the captions: "X.Koord" becomes "XKoord".
    EXPECT_EQ(head, (QStringList{u("FNr"), u("Id"), u("XKoord"), u("Eingang"), u("Memo")}));
    for (int r = 1; r < rows.size(); ++r)
        for (const QJsonValue &c : rows[r].toArray())
            if (!c.isNull())
                EXPECT_EQ(c.toArray()[0].toString(), u("str"));
    // The first cell is FndID, as text: "1" in the first record and "12" in the last. The list
    // holds only texts, so no number comes back.
    EXPECT_EQ(rows[1].toArray()[0].toArray()[1].toString(), u("1"));
    EXPECT_EQ(rows[1].toArray()[4].toArray()[1].toString(), QString(255, QLatin1Char('m')));
    EXPECT_EQ(rows[12].toArray()[0].toArray()[1].toString(), u("12"));
}

TEST_P(Sheets, CollidingCaptionsWriteNothing)
{
    ListView list;
    // "A.B" and "AB" are the same heading once the dot is gone. The export refuses such a list
    // with a message and returns false before a file exists.
    fillList(list, {u("Nr"), u("A.B"), u("AB")});
    script({u("file: ") + out(u("doppelt")), u("msgbox: OK")});
    EXPECT_FALSE(mExportDB::searchResultToExcelRs(&list, u("S"), false));
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_P(Sheets, NamesGetTheWorkbookExtensionAndCancelTouchesNothing)
{
    const struct
    {
        // The extension is looked for without regard to case, so "Y.XLSX" stays as typed. Another
        // extension is not replaced: "z.xls" gets the new one behind it.
        const char *typed, *written;
    } cases[] = {{"x", "x.xlsx"},
                 {"Y.XLSX", "Y.XLSX"},
                 {"z.xls", "z.xls.xlsx"},
                 // Brackets and a semicolon are only a file name here.
                 {"a];DROP TABLE tbEFund;[", "a];DROP TABLE tbEFund;[.xlsx"}};
    for (const auto &c : cases) {
        script({u("file: ") + out(u(c.typed)), u("msgbox: Nein")});
        QString query = u(kQuery);
        mExportDB::searchResultToExcel(query, u("S"), QString());
        EXPECT_TRUE(QFile::exists(out(u(c.written)))) << c.written;
    }
    // All twelve records are still there after a file name that contains a DROP TABLE.
    EXPECT_EQ(Navigation::executeSQL(u("SELECT COUNT(*) FROM tbEFund")).field(0).toLongLong(), 12);
    const QStringList before = outFiles();
    // An empty path is the cancelled file dialog. Both exports must then end without a message, a
    // new file or anything in the trash.
    script({u("file: ")});
    const int from = mark();
    QString query = u(kQuery);
    mExportDB::searchResultToExcel(query, u("S"), QString());
    ListView list;
    fillList(list, {u("a"), u("b")});
    script({u("file: ")});
    EXPECT_FALSE(mExportDB::searchResultToExcelRs(&list, u("S"), false));
    // One file dialog per export and nothing after it; filling the list in between asks nothing.
    EXPECT_EQ(kindsSince(from), (QStringList{u("file"), u("file")}));
    EXPECT_EQ(outFiles(), before);
    EXPECT_TRUE(trashed().isEmpty());

    // A lower-case "from" ends after the dialog without a file.
    script({u("file: ") + out(u("klein"))});
    // The statement can only be built around an upper-case FROM, so this query has none to split
    // at.
    QString lower = u("SELECT tbEFund.FndNr from tbEFund");
    const int at = mark();
    mExportDB::searchResultToExcel(lower, u("S"), QString());
    EXPECT_EQ(kindsSince(at), QStringList{u("file")});
    EXPECT_FALSE(QFile::exists(out(u("klein.xlsx"))));
}

TEST_P(Sheets, AnOldFileGoesToTheTrashOnlyAfterAGoodWrite)
{
    // Three plain bytes, not a workbook, so it is easy to tell whether the old file or a new one
    // is there.
    writeBytes(out(u("alt.xlsx")), "alt");
    // A refused sheet name fails the write: the message, the old file kept.
    script({u("file: ") + out(u("alt")), u("msgbox: OK")});
    int from = mark();
    QString query = u(kQuery);
    // A sheet name may not contain a colon, so the write fails although path and query are good.
    mExportDB::searchResultToExcel(query, u("a:b"), QString());
    ASSERT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
    EXPECT_TRUE(
        textsSince(from).last().startsWith(u("Die Excel-Datei konnte nicht geschrieben werden: ")));
    EXPECT_EQ(readBytes(out(u("alt.xlsx"))), QByteArray("alt"));
    // The failed write must leave no half-written file beside the old one.
    EXPECT_EQ(outFiles(), QStringList{u("alt.xlsx")});
    EXPECT_TRUE(trashed().isEmpty());

    // A folder that is not there: the message, nothing written.
    script({u("file: ") + out(u("fehlt/neu")), u("msgbox: OK")});
    from = mark();
    ListView list;
    fillList(list, {u("a"), u("b")});
    EXPECT_FALSE(mExportDB::searchResultToExcelRs(&list, u("S"), false));
    EXPECT_TRUE(
        textsSince(from).last().startsWith(u("Die Excel-Datei konnte nicht geschrieben werden: ")));

    // The same path, this time with a valid sheet name. The old file goes to the trash under its
    // own name, and the new workbook takes its place.
    script({u("file: ") + out(u("alt")), u("msgbox: Nein")});
    mExportDB::searchResultToExcel(query, u("S"), QString());
    EXPECT_EQ(trashed(), QStringList{u("alt.xlsx")});
    EXPECT_NE(readBytes(out(u("alt.xlsx"))), QByteArray("alt"));
    EXPECT_EQ(WorkbookFile::sheetNames(out(u("alt.xlsx"))), QStringList{u("S")});
}

TEST_P(Sheets, AStopDuringATenThousandRowSheetKeepsTheOldFileAndSaysSo)
{
    // Adds the ids 13 to 10012, which is 10000 records on top of the twelve. The statement has to
    // run on both database backends.
    execRaw(u("WITH RECURSIVE n(i) AS (SELECT 13 UNION ALL SELECT i + 1 FROM n WHERE i < 10012) "
              "INSERT INTO tbEFund (FndID, FndNr) SELECT i, 'F' || i FROM n"));
    writeBytes(out(u("alt.xlsx")), "alt");
    StopAfterSteps progress;
    // 6000 lies well inside the sheet, so the stop comes when many rows have been handed over and
    // the file is not yet complete.
    progress.stopAtValue = 6000;
    Navigation::installProgressWindow(progress.service());
    script({u("file: ") + out(u("alt")), u("msgbox: OK")});
    const int from = mark();
    QString query = u(kQuery);
    mExportDB::searchResultToExcel(query, u("Viele"), QString());
    ASSERT_EQ(kindsSince(from), (QStringList{u("file"), u("msgbox")}));
    EXPECT_EQ(textsSince(from).last(), u("Die Excel-Datei konnte nicht geschrieben werden: ") +
                                           WorkbookFile::stoppedReason());
    // The progress must not go on after the stop; a later value would mean that more rows were
    // worked through.
    EXPECT_EQ(progress.shownValue, 6000);
    EXPECT_EQ(readBytes(out(u("alt.xlsx"))), QByteArray("alt"));
    // Hidden files are listed too, so that a temporary file left behind under a dotted name would
    // be seen.
    EXPECT_EQ(QDir(dataPath(u("out"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{u("alt.xlsx")});
    EXPECT_TRUE(trashed().isEmpty());
}

TEST_P(Sheets, RecordsetSheetJoinsAnOpenpyxlWorkbookWithTypedColumns)
{
    if (!havePython())
        return;
    const QString path = out(u("buch.xlsx"));
    // The workbook is made by openpyxl, not by the code under test, with a bold cell and a number
    // format that must survive when a sheet is added.
    const QString made = checkerOutput(
        m_python, {u("-c"),
                   u("import sys, openpyxl\n"
                     "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Eigen'\n"
                     "ws['A1'] = 'Kopf'; ws['A1'].font = openpyxl.styles.Font(bold=True)\n"
                     "ws['B2'] = 3.5; ws['B2'].number_format = '0.00'\n"
                     "wb.save(sys.argv[1]); print('ok')\n"),
                   path});
    ASSERT_EQ(made.trimmed(), u("ok"));
    // The state before the export, which the comparisons below use for the old sheet.
    const QJsonObject before = readWorkbook(m_python, path);
    Recordset rs = Navigation::executeSQL(
        u("SELECT FndKoordX, FundEingang, FndID, FndMemo FROM tbEFund ORDER BY FndID"));
    // The integer and the long text have no counterpart; so has the file
    // database's date, which is no server timestamp.
    const QStringList boxes(isPostgres() ? 2 : 3, u("anderer Typ"));
    // Each column without a counterpart brings one message box, so the script needs as many
    // answers as there are boxes.
    const QStringList answers(boxes.size(), u("msgbox: OK"));
    script(answers);
    const int from = mark();
    EXPECT_TRUE(mExportDB::rsToExcel(rs, path, u("Abfrage")));
    EXPECT_EQ(textsSince(from), boxes);
    const QJsonObject after = readWorkbook(m_python, path);
    EXPECT_EQ(after.value(u("sheets")).toArray(), QJsonArray({u("Eigen"), u("Abfrage")}));
    EXPECT_EQ(after.value(u("cells")).toObject().value(u("Eigen")),
              before.value(u("cells")).toObject().value(u("Eigen")));
    EXPECT_EQ(after.value(u("bold")).toObject().value(u("Eigen")),
              before.value(u("bold")).toObject().value(u("Eigen")));
    const QJsonObject oldParts = before.value(u("parts")).toObject();
    const QJsonObject newParts = after.value(u("parts")).toObject();
    // Cells alone would not show a lost format, so the stored parts are compared as well: the old
    // sheet and the document properties must come through unchanged.
    for (const QString &part : {u("xl/worksheets/sheet1.xml"), u("docProps/app.xml")})
        EXPECT_EQ(newParts.value(part), oldParts.value(part)) << part.toStdString();
    const QJsonArray rows = after.value(u("cells")).toObject().value(u("Abfrage")).toArray();
    ASSERT_EQ(rows.size(), 13);
    QStringList types;
    for (const QJsonValue &c : rows[1].toArray())
        types << c.toArray()[0].toString();
    // The message does not drop a column: the integer and the long text are still written, each
    // with the type of its values.
    EXPECT_EQ(types, (QStringList{u("float"), u("datetime"), u("int"), u("str")}));
    EXPECT_EQ(rows[1].toArray()[3].toArray()[1].toString(), u("Zeile 1\nzwei"));

    // The same name again: refused, the bytes unchanged; another name: a third sheet.
    const QByteArray bytes = readBytes(path);
    script(answers);
    EXPECT_FALSE(mExportDB::rsToExcel(rs, path, u("Abfrage")));
    EXPECT_EQ(readBytes(path), bytes);
    script(answers);
    EXPECT_TRUE(mExportDB::rsToExcel(rs, path, u("Zwei")));
    // These answers are for the last call, which aims at a folder that is not there and has to
    // return false.
    script(answers);
    EXPECT_EQ(WorkbookFile::sheetNames(path), (QStringList{u("Eigen"), u("Abfrage"), u("Zwei")}));
    EXPECT_FALSE(mExportDB::rsToExcel(rs, out(u("fehlt/x.xlsx")), u("S")));
}

TEST_P(Sheets, EachColumnWithoutASheetTypeIsNamedOnceAndNullsStayEmpty)
{
    if (!havePython())
        return;
    // Built by hand, so the column types are the same on each backend. The number and the text
    // with a length have a sheet type; the two integers and the text without a length do not,
    // which makes three messages for five columns.
    Recordset rs = Recordset::disconnected();
    rs.appendField(u("Gewicht"), QMetaType::Double);
    rs.appendField(u("Name"), QMetaType::QString, 100);
    rs.appendField(u("Anzahl"), QMetaType::Int);
    rs.appendField(u("Notiz"), QMetaType::QString);
    rs.appendField(u("Gross"), QMetaType::LongLong);
    // These nulls carry a type, as a database driver returns them. The last value, 1 << 40, does
    // not fit into 32 bits.
    rs.appendRow({QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::QString)),
                  7, u("a\r\nb"), qlonglong(1) << 40});
    rs.appendRow({2.5, u("x\ry"), QVariant(QMetaType(QMetaType::Int)),
                  QVariant(QMetaType(QMetaType::QString)),
                  QVariant(QMetaType(QMetaType::LongLong))});
    rs.open();
    script({u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK")});
    const int from = mark();
    EXPECT_TRUE(mExportDB::rsToExcel(rs, out(u("typen.xlsx")), u("Typen")));
    // Three messages for two records: they come once per column, not once per cell.
    EXPECT_EQ(textsSince(from), QStringList(3, u("anderer Typ")));
    const QJsonArray rows = sheetCells(out(u("typen.xlsx")), u("Typen"));
    // One heading and two records; the asserted size protects the indexes below.
    ASSERT_EQ(rows.size(), 3);
    const QJsonArray first = rows[1].toArray(), second = rows[2].toArray();
    EXPECT_TRUE(first[0].isNull()); // no number
    EXPECT_EQ(first[2].toArray(), QJsonArray({u("int"), 7}));
    // The line breaks of a text without a sheet type are turned into a single \n too, like the
    // lone \r of the second record.
    EXPECT_EQ(first[3].toArray(), QJsonArray({u("str"), u("a\nb")}));
    EXPECT_EQ(first[4].toArray()[0].toString(), u("int"));
    EXPECT_EQ(second[0].toArray(), QJsonArray({u("float"), 2.5}));
    EXPECT_EQ(second[1].toArray(), QJsonArray({u("str"), u("x\ny")}));
    // A null integer at the end of a record may come back as an empty cell or as a shorter row.
    EXPECT_TRUE(second.size() < 3 || second[2].isNull());
}

} // namespace

// Runs the TEST_P cases above for the database backends. Without an instantiation googletest would
// run none of them.
SEDIMO_DB_BACKENDS(Sheets);
