/*
 * Tests the writer that adds a recordset as one sheet to an xlsx workbook, be it new or already
 * there. The tests build disconnected recordsets, call addSheet on files in a temporary folder and
 * compare what independent readers then find: openpyxl run through python, and the CSV export of a
 * spreadsheet program. Where python or that program is not found, a test returns early and the
 * checks that need it are skipped without a failure. The tests of refusals, failures and stops
 * compare raw file bytes and folder listings instead, to show that such a call leaves the folder
 * as it was.
 */
#include "core/WorkbookFile.h"

#include "core/FieldValue.h"
#include "core/TextLiterals.h"
#include "core/db/Recordset.h"
#include "testsupport/TestData.h"
#include "testsupport/WorkbookCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives empty bytes, so a workbook that vanished compares unequal to
// the bytes read from it before.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT returns from this function only, which is why it has to be void; the calling
// test is marked as failed but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A find list as a query gives it: every kind of field, a Null in each.
Recordset findRows()
{
    // The fields are declared before open(); rows can be added only to the opened recordset.
    Recordset rs = Recordset::disconnected();
    rs.appendField(u("FundNr"), QMetaType::Int);
    rs.appendField(u("Gewicht"), QMetaType::Double);
    rs.appendField(u("Beschreibung"), QMetaType::QString);
    rs.appendField(u("Datum"), QMetaType::QDateTime);
    rs.appendField(u("Gezeichnet"), QMetaType::Bool);
    rs.appendField(u("Fläche/Profil"), QMetaType::QString, 255);
    rs.open();
    // The six values go in by position, in the order of the appendField calls above. Each row is
    // begun by addNew and stored by update.
    auto row = [&](FieldValue a, FieldValue b, FieldValue c, FieldValue d, FieldValue e,
                   FieldValue f) {
        rs.addNew();
        rs.setValue(0, a);
        rs.setValue(1, b);
        rs.setValue(2, c);
        rs.setValue(3, d);
        rs.setValue(4, e);
        rs.setValue(5, f);
        rs.update();
    };
    // Quotes, an ampersand and angle brackets need escaping in XML, and the CR LF has to come out
    // as a single line break.
    row(FieldValue(17), FieldValue(12.75),
        FieldValue(u("Scherbe, \"grün\" & <glasiert>\r\nzweite Zeile")),
        FieldValue(QDateTime(QDate(2026, 12, 24), QTime(13, 45))), FieldValue(true),
        FieldValue(u("Fläche 3")));
    // Only the number is set. The five Nulls must leave their cells out altogether, unlike the
    // empty text in the next row.
    row(FieldValue(18), FieldValue::null(), FieldValue::null(), FieldValue::null(),
        FieldValue::null(), FieldValue::null());
    // The awkward values: blanks at both ends, a lone CR, a text that reads N/A without being
    // Null, a date before the first usable serial number, and an empty text.
    row(FieldValue(19), FieldValue(-0.1), FieldValue(u(" N/A\rEnde ")),
        FieldValue(QDateTime(QDate(1871, 5, 2), QTime(0, 0))), FieldValue(false),
        FieldValue(u("")));
    // The text of 40000 characters is longer than a cell may hold, and the last field has both a
    // control character and a text that already looks like an escape.
    row(FieldValue(20), FieldValue(1e300), FieldValue(QString(40000, QLatin1Char('x'))),
        FieldValue(QDateTime(QDate(1900, 3, 1), QTime(6, 0))), FieldValue(true),
        FieldValue(u("Steuer\u0001zeichen _x0041_")));
    // The writer starts at the current row, so without this step the rows before the cursor would
    // be missing from the sheet.
    rs.moveFirst();
    return rs;
}

// The values count from 0, so record n, counted from 1, holds n - 1. The tests of stopping and of
// the starting row rely on this.
Recordset oneColumn(const QString &name, int rows)
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(name, QMetaType::Int);
    rs.open();
    for (int i = 0; i < rows; ++i) {
        rs.addNew();
        rs.setValue(0, FieldValue(i));
        rs.update();
    }
    rs.moveFirst();
    return rs;
}

// Row and column count from 0, and row 0 is the head row. A cell is an array of type name and
// value, such as "int" and 17; an empty array stands for a cell that is not there.
QJsonArray cell(const QJsonObject &book, const QString &sheet, int row, int column)
{
    return book[u("cells")].toObject()[sheet].toArray()[row].toArray()[column].toArray();
}

// The parts of the archive whose bytes differ between the two reads, and
// the parts only one of them has.
QStringList changedParts(const QJsonObject &before, const QJsonObject &after)
{
    // A changed part is listed by its bare name, an added one with a plus in front and a removed
    // one with a minus. A second sheet thus shows up as "+xl/worksheets/sheet2.xml".
    QStringList out;
    const QJsonObject a = before[u("parts")].toObject();
    const QJsonObject b = after[u("parts")].toObject();
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (!a.contains(it.key()))
            out << u("+") + it.key();
        else if (a[it.key()] != it.value())
            out << it.key();
    }
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()))
            out << u("-") + it.key();
    // Expected lists have to be written in this order: the plus sorts before the bracket of
    // [Content_Types].xml, and that before the lower-case names.
    out.sort();
    return out;
}

class WorkbookFileTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test writes to a folder that
    // was never made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name = u("Export.xlsx")) const { return m_dir.filePath(name); }
    // Temporary files the writer left in the folder.
    QStringList leftovers() const
    {
        QStringList out;
        // Names that begin with a dot are hidden on Unix and are listed only with QDir::Hidden;
        // without the flag a forgotten temporary file would go unseen there.
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (name.startsWith(QLatin1Char('.')))
                out << name;
        return out;
    }
    // Deleted with its contents along with the fixture. Every test has a fixture of its own, so
    // none sees the files of another.
    QTemporaryDir m_dir;
};

TEST_F(WorkbookFileTest, ANewWorkbookHoldsTheHeadRowAndCellsTypedByTheirFields)
{
    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    Recordset rs = findRows();
    QString why;
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Funde"), rs, &why)) << why.toStdString();
    // Writing leaves the recordset behind its last row; a caller who wants the rows again has to
    // move back first.
    EXPECT_TRUE(rs.isEOF());

    const QJsonObject book = readWorkbook(python, path());
    // Stops here with the reader's own message; the comparisons below would otherwise fail without
    // naming the cause.
    ASSERT_FALSE(book.contains(u("error"))) << book[u("error")].toString().toStdString();
    EXPECT_EQ(book[u("sheets")].toArray(), QJsonArray({u("Funde")}));
    // The head row and the four records of findRows.
    EXPECT_EQ(book[u("rows")].toObject()[u("Funde")].toInt(), 5);
    const QJsonArray head = book[u("cells")].toObject()[u("Funde")].toArray()[0].toArray();
    EXPECT_EQ(head.size(), 6);
    // The slash is allowed in a head cell, although the name of a sheet may not contain one.
    EXPECT_EQ(head[5].toArray(), QJsonArray({u("str"), u("Fläche/Profil")}));

    const struct
    {
        const char *what;
        int row, column;
        // The type name is compared along with the value, so a number or date that was written as
        // text fails even if it looks the same.
        QJsonArray expected;
    } cases[] = {
        {"whole number", 1, 0, {u("int"), 17}},
        {"double", 1, 1, {u("float"), 12.75}},
        {"text with CR LF as LF",
         1,
         2,
         {u("str"), u("Scherbe, \"grün\" & <glasiert>\nzweite Zeile")}},
        {"date and time", 1, 3, {u("datetime"), u("2026-12-24T13:45:00")}},
        {"true", 1, 4, {u("bool"), true}},
        {"negative double", 3, 1, {u("float"), -0.1}},
        {"blanks kept, CR as LF, a value's own N/A", 3, 2, {u("str"), u(" N/A\nEnde ")}},
        {"date before March 1900 as text", 3, 3, {u("str"), u("02.05.1871")}},
        {"false", 3, 4, {u("bool"), false}},
        {"empty text", 3, 5, {u("str"), u("")}},
        {"large double", 4, 1, {u("float"), 1e300}},
        {"first day of serials read without the leap day",
         4,
         3,
         {u("datetime"), u("1900-03-01T06:00:00")}},
    };
    // Serial numbers of this format count a 29 February 1900 that never existed. From 1 March 1900
    // on, serial 61, readers agree on the date; the one of 1871 lies before that and therefore
    // stands as text, without a time because it is midnight.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cell(book, u("Funde"), c.row, c.column), c.expected);
    }
    // Row 2 is the record 18, of which only column 0 has a value.
    for (int column = 1; column < 6; ++column) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(cell(book, u("Funde"), 2, column).isEmpty()); // Null: no cell
    }
    // The text is cut to the limit; a value that is too long does not make the whole sheet fail.
    EXPECT_EQ(cell(book, u("Funde"), 4, 2)[1].toString().size(), WorkbookFile::MaxCellTextLength);
    // The temporary file has to be gone after a success as well.
    EXPECT_EQ(leftovers(), QStringList());
}

// The control character with code 1 becomes _x0001_. The literal text _x0041_ would be read back
// as the letter A, so its first underscore is written as _x005F_, which gives _x005F_x0041_.
TEST_F(WorkbookFileTest, ControlCharactersAndTextLikeAnEscapeAreWrittenAsTheFormatsEscapes)
{
    Recordset rs = findRows();
    // The sheet is written before python is looked for, so at least the success of the call is
    // checked on a machine without it.
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Funde"), rs));
    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    // openpyxl shows the escapes as they stand; a spreadsheet program reads
    // them back as the control character and the literal "_x0041_".
    EXPECT_EQ(cell(readWorkbook(python, path()), u("Funde"), 4, 5),
              QJsonArray({u("str"), u("Steuer_x0001_zeichen _x005F_x0041_")}));
}

// Adding a sheet may change only the parts that list the sheets. The part of the first sheet must
// not be written anew, since that could lose what the writer does not know about.
TEST_F(WorkbookFileTest, ASecondSheetIsAddedLastAndTheFirstSheetsPartStaysByteForByte)
{
    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    Recordset first = findRows();
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Funde"), first));
    // The workbook of one sheet is read from a copy of its bytes, in the same start of python.
    const QString oneSheet = path(u("Eine.xlsx"));
    // The copy has to be made before the second call, which replaces the workbook of one sheet.
    ASSERT_TRUE(QFile::copy(path(), oneSheet));
    Recordset second = oneColumn(u("BfnNr"), 3);
    QString why;
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Befunde"), second, &why)) << why.toStdString();
    // The results come in the order of the paths: first the copy with one sheet, then the workbook
    // with two.
    const QList<QJsonObject> books = readWorkbooks(python, {oneSheet, path()});
    const QJsonObject &before = books[0];
    const QJsonObject &after = books[1];
    ASSERT_FALSE(before.contains(u("error"))) << before[u("error")].toString().toStdString();
    ASSERT_FALSE(after.contains(u("error"))) << after[u("error")].toString().toStdString();

    EXPECT_EQ(after[u("sheets")].toArray(), QJsonArray({u("Funde"), u("Befunde")}));
    // The head row and three records.
    EXPECT_EQ(after[u("rows")].toObject()[u("Befunde")].toInt(), 4);
    EXPECT_EQ(after[u("cells")].toObject()[u("Funde")], before[u("cells")].toObject()[u("Funde")]);
    // The date format is there already: the style sheet stays as it was.
    EXPECT_EQ(changedParts(before, after),
              QStringList({u("+xl/worksheets/sheet2.xml"), u("[Content_Types].xml"),
                           u("xl/_rels/workbook.xml.rels"), u("xl/workbook.xml")}));
    EXPECT_EQ(leftovers(), QStringList());

    // A spreadsheet program opens both sheets with their values.
    const QString soffice = calcOffice();
    if (soffice.isEmpty())
        return;
    // The CSV files go to a folder of their own, apart from the workbook.
    QTemporaryDir work;
    const QMap<QString, QString> csv = calcSheetsAsCsv(soffice, path(), work.path());
    // QMap sorts its keys, so this shows which sheets exist but not their order in the workbook,
    // where Befunde is the second.
    EXPECT_EQ(csv.keys(), QStringList({u("Befunde"), u("Funde")}));
    EXPECT_EQ(csv.value(u("Befunde")), u("BfnNr\n0\n1\n2\n"));
    // Only the start of the text is compared: the head, the first record and the record of Nulls,
    // whose line is 18 and five commas. CSV puts a text with commas, quotes or line breaks in
    // quotes and doubles the quotes inside it.
    EXPECT_TRUE(csv.value(u("Funde"))
                    .startsWith(u("FundNr,Gewicht,Beschreibung,Datum,Gezeichnet,Fläche/Profil\n"
                                  "17,12.75,\"Scherbe, \"\"grün\"\" & <glasiert>\nzweite "
                                  "Zeile\",12/24/2026 13:45:00,TRUE,"
                                  "Fläche 3\n18,,,,,\n")))
        << csv.value(u("Funde")).toStdString();
}

// The workbook made here has a bold font, a number format, a formula and shared strings. Cells
// refer to styles and shared strings by their position, so anything the writer adds to the style
// sheet must leave the positions of the existing entries as they are.
TEST_F(WorkbookFileTest, ASheetAddedToAnotherProgramsWorkbookKeepsItsCellsStylesAndSharedStrings)
{
    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    // openpyxl writes its texts inline; the script moves them into a shared
    // strings part as spreadsheet programs store them.
    const QString made = checkerOutput(
        python,
        {u("-c"),
         u("import sys, re, zipfile, openpyxl\n"
           "from openpyxl.styles import Font\n"
           "wb = openpyxl.Workbook()\n"
           "ws = wb.active\n"
           "ws.title = 'Liste'\n"
           "ws['A1'] = 'Grube Süd'\n"
           "ws['A1'].font = Font(bold=True)\n"
           "ws['A2'] = 'Grube Nord'\n"
           "ws['B2'] = 3.5\n"
           "ws['B2'].number_format = '0.00'\n"
           "ws2 = wb.create_sheet('Zweites')\n"
           "ws2['C3'] = '=1+2'\n"
           "wb.save(sys.argv[1] + '.tmp')\n"
           "z = zipfile.ZipFile(sys.argv[1] + '.tmp')\n"
           "parts = {n: z.read(n) for n in z.namelist()}\n"
           "strings = []\n"
           "def shared(m):\n"
           "    strings.append(m.group(1))\n"
           "    return 't=\"s\"><v>%d</v>' % (len(strings) - 1)\n"
           "name = 'xl/worksheets/sheet1.xml'\n"
           "parts[name] = re.sub(r't=\"inlineStr\"><is><t>(.*?)</t></is>', shared,\n"
           "                     parts[name].decode()).encode()\n"
           "parts['xl/sharedStrings.xml'] = ('<sst xmlns=\"http://schemas.openxmlformats.org/'\n"
           "    'spreadsheetml/2006/main\">' + ''.join('<si><t>%s</t></si>' % s for s in strings)\n"
           "    + '</sst>').encode()\n"
           "parts['[Content_Types].xml'] = parts['[Content_Types].xml'].replace(b'</Types>',\n"
           "    b'<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/'\n"
           "    b'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>')\n"
           "name = 'xl/_rels/workbook.xml.rels'\n"
           "parts[name] = parts[name].replace(b'</Relationships>', b'<Relationship Id=\"rId9\" '\n"
           "    b'Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/'\n"
           "    b'sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>')\n"
           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as out:\n"
           "    for n, b in parts.items():\n"
           "        out.writestr(n, b)\n"
           "print('ok')"),
         path()});
    // The script prints this as its last step, so any other output means the workbook was not
    // finished.
    ASSERT_EQ(made.trimmed(), u("ok"));
    // The state before the sheet is added, against which cells, bold fonts and bytes are compared
    // below.
    const QJsonObject before = readWorkbook(python, path());
    // Without this part in the workbook the test would say nothing about shared strings.
    ASSERT_TRUE(before[u("parts")].toObject().contains(u("xl/sharedStrings.xml")));

    Recordset rs = findRows();
    QString why;
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Funde"), rs, &why)) << why.toStdString();
    const QJsonObject after = readWorkbook(python, path());
    ASSERT_FALSE(after.contains(u("error"))) << after[u("error")].toString().toStdString();

    // The new sheet goes behind both existing ones.
    EXPECT_EQ(after[u("sheets")].toArray(), QJsonArray({u("Liste"), u("Zweites"), u("Funde")}));
    for (const QString &sheet : {u("Liste"), u("Zweites")}) {
        SCOPED_TRACE(sheet.toStdString());
        EXPECT_EQ(after[u("cells")].toObject()[sheet], before[u("cells")].toObject()[sheet]);
        // Had the style positions shifted, A1 could lose its bold font while its text stayed the
        // same, which the comparison of cells would not show.
        EXPECT_EQ(after[u("bold")].toObject()[sheet], before[u("bold")].toObject()[sheet]);
    }
    // The comparison above would also hold if the reader found no bold cell in either workbook, so
    // the one that must be there is named.
    EXPECT_EQ(after[u("bold")].toObject()[u("Liste")].toArray(), QJsonArray({u("A1")}));
    // A date is stored as a plain number; it reads back as a date only if its cell refers to a
    // style with a date format.
    EXPECT_EQ(cell(after, u("Funde"), 1, 3), QJsonArray({u("datetime"), u("2026-12-24T13:45:00")}));
    // No date format of its own: the style sheet gains one; every other
    // part, the shared strings among them, keeps its bytes.
    EXPECT_EQ(
        changedParts(before, after),
        QStringList({u("+xl/worksheets/sheet3.xml"), u("[Content_Types].xml"),
                     u("xl/_rels/workbook.xml.rels"), u("xl/styles.xml"), u("xl/workbook.xml")}));

    // A spreadsheet program opens the changed workbook with all three sheets.
    const QString soffice = calcOffice();
    if (soffice.isEmpty())
        return;
    QTemporaryDir work;
    const QMap<QString, QString> csv = calcSheetsAsCsv(soffice, path(), work.path());
    EXPECT_EQ(csv.keys(), QStringList({u("Funde"), u("Liste"), u("Zweites")}));
    // The sheet is two columns wide, so the first line ends with an empty field. The number
    // appears as 3.5 although its cell is formatted with two decimals.
    EXPECT_EQ(csv.value(u("Liste")), u("Grube Süd,\nGrube Nord,3.5\n"));
    // C3 is the only cell in use: two empty lines and two empty fields come before it, and 3 is
    // the result of the formula =1+2, which thus still works.
    EXPECT_EQ(csv.value(u("Zweites")), u(",,\n,,\n,,3\n"));
    EXPECT_TRUE(csv.value(u("Funde")).contains(u("\n18,,,,,\n")))
        << csv.value(u("Funde")).toStdString();
}

// Both files go through the same steps and get two sheets one after the other. The second addition
// therefore meets a workbook in which the writer's own entries already stand among the foreign
// line breaks.
TEST_F(WorkbookFileTest, ASheetAddedToAWorkbookWithLineBreaksBetweenItsElementsLeavesEverySheetReadable)
{
    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    // Spreadsheet programs write text between the elements of a part:
    // LibreOffice a line break before the end tags of the relations and
    // content types (the file was saved by "soffice --convert-to xlsx"),
    // a pretty-printer an indented line before every tag (openpyxl's
    // workbook, every part but the sheets indented, so the style sheet,
    // which lacks a date format, gains one behind such a line too).
    const QString calc = path(u("Calc.xlsx"));
    // The test changes the workbook, so it works on a copy and leaves the test data alone.
    ASSERT_TRUE(QFile::copy(testDataPath("/workbook/calc_two_sheets.xlsx"), calc));
    // QFile::copy takes over the permissions of its source; a copy of a read-only file could not
    // be opened for writing.
    QFile::setPermissions(calc, QFile::ReadOwner | QFile::WriteOwner);
    const QString pretty = path(u("Eingerückt.xlsx"));
    const QString made = checkerOutput(
        python,
        {u("-c"),
         u("import sys, datetime, zipfile, openpyxl\n"
           "from xml.dom import minidom\n"
           "wb = openpyxl.Workbook()\n"
           "ws = wb.active\n"
           "ws.title = 'Liste'\n"
           "ws['A1'] = 'Grube Süd'\n"
           "ws['B1'] = 3.5\n"
           "ws['A2'] = 'Grube Nord'\n"
           "ws['B2'] = datetime.datetime(2026, 12, 24, 13, 45)\n"
           "wb.create_sheet('Zweites')['A1'] = 7\n"
           "wb.save(sys.argv[1] + '.tmp')\n"
           "z = zipfile.ZipFile(sys.argv[1] + '.tmp')\n"
           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as out:\n"
           "    for n in z.namelist():\n"
           "        b = z.read(n)\n"
           "        if '/worksheets/' not in n:\n"
           "            b = minidom.parseString(b).toprettyxml(indent='  ', encoding='UTF-8')\n"
           "        out.writestr(n, b)\n"
           "print('ok')"),
         pretty});
    ASSERT_EQ(made.trimmed(), u("ok"));

    // Each reader reads both files in one start.
    const QStringList files = {calc, pretty};
    // Read before the loop below changes the files. In all the lists that follow, entry i belongs
    // to files[i].
    const QList<QJsonObject> before = readWorkbooks(python, files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        ASSERT_FALSE(before[i].contains(u("error")))
            << before[i][u("error")].toString().toStdString();
        // Both files must start from the same sheets, because the expectations after the loop are
        // shared by them.
        ASSERT_EQ(before[i][u("sheets")].toArray(), QJsonArray({u("Liste"), u("Zweites")}));
        Recordset rs = findRows();
        QString why;
        ASSERT_TRUE(WorkbookFile::addSheet(files[i], u("Funde"), rs, &why)) << why.toStdString();
        Recordset more = oneColumn(u("BfnNr"), 2);
        ASSERT_TRUE(WorkbookFile::addSheet(files[i], u("Befunde"), more, &why))
            << why.toStdString();
        EXPECT_EQ(leftovers(), QStringList());
    }
    const QList<QJsonObject> after = readWorkbooks(python, files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        ASSERT_FALSE(after[i].contains(u("error")))
            << after[i][u("error")].toString().toStdString();
        // The added sheets stand in the order of the calls, behind those already there.
        EXPECT_EQ(after[i][u("sheets")].toArray(),
                  QJsonArray({u("Liste"), u("Zweites"), u("Funde"), u("Befunde")}));
        for (const QString &sheet : {u("Liste"), u("Zweites")}) {
            SCOPED_TRACE(sheet.toStdString());
            EXPECT_EQ(after[i][u("cells")].toObject()[sheet],
                      before[i][u("cells")].toObject()[sheet]);
        }
        EXPECT_EQ(cell(after[i], u("Funde"), 1, 3),
                  QJsonArray({u("datetime"), u("2026-12-24T13:45:00")}));
        // The head row and two records.
        EXPECT_EQ(after[i][u("rows")].toObject()[u("Befunde")].toInt(), 3);
    }

    const QString soffice = calcOffice();
    if (soffice.isEmpty())
        return;
    QTemporaryDir work;
    const QList<QMap<QString, QString>> csvs = calcSheetsAsCsvOfEach(soffice, files, work.path());
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const QMap<QString, QString> &csv = csvs[i];
        EXPECT_EQ(csv.keys(), QStringList({u("Befunde"), u("Funde"), u("Liste"), u("Zweites")}));
        // Compared as std::string, which a failing check prints as readable text. Both files must
        // give the same lines although they were made by different programs.
        EXPECT_EQ(csv.value(u("Liste")).toStdString(),
                  "Grube Süd,3.5\nGrube Nord,2026-12-24 13:45:00\n");
        EXPECT_EQ(csv.value(u("Zweites")).toStdString(), "7\n");
        EXPECT_EQ(csv.value(u("Befunde")).toStdString(), "BfnNr\n0\n1\n");
        // The line of the record with the Nulls: its number and five empty fields.
        EXPECT_TRUE(csv.value(u("Funde")).contains(u("\n18,,,,,\n")))
            << csv.value(u("Funde")).toStdString();
    }
}

// Each refused call returns false, gives a reason and leaves no trace in the folder. At the end
// the same workbook still takes a sheet with an unusual but allowed name.
TEST_F(WorkbookFileTest, RefusedSheetsAndFilesLeaveTheFileAsItWasAndSayWhy)
{
    Recordset first = oneColumn(u("Nr"), 2);
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Befunde"), first));
    const QByteArray workbook = fileBytes(path());
    writeFile(path(u("Notiz.xlsx")), "kein Archiv");
    writeFile(path(u("Archiv.xlsx")),
              QByteArray::fromBase64(
                  // a zip archive whose one entry is "a.txt"
                  "UEsDBBQAAAAAAAAAIQCsKpPYAgAAAAIAAAAFAAAAYS50eHRoaVBLAQIUAxQAAAAAAAAAIQCsKpPYAgAA"
                  "AAIAAAAF"
                  "AAAAAAAAAAAAAACAAQAAAABhLnR4dFBLBQYAAAAAAQABADMAAAAlAAAAAAA="));
    // These bytes are taken once before all the cases, so a change made by any single refusal
    // shows in the comparison after the loop.
    const QByteArray notes = fileBytes(path(u("Notiz.xlsx")));
    const QByteArray archive = fileBytes(path(u("Archiv.xlsx")));

    // The rules for names: unlike every existing name even when case is ignored, at most 31
    // characters, not empty, none of the seven characters listed in the message, no control
    // character and no apostrophe at the start. The last three cases are about the file.
    const struct
    {
        const char *what;
        // The last text is a fragment that the reason must contain; the words around it are not
        // fixed.
        QString file, sheet, reasonHolds;
    } cases[] = {
        {"a name already there in another case", path(), u("BEFUNDE"),
         u("schon ein Tabellenblatt")},
        {"a name of 32 characters", path(), QString(32, QLatin1Char('a')), u("länger als 31")},
        {"an empty name", path(), u(""), u("leer")},
        {"a [", path(), u("Fläche [3]"), u("[ ] : * ? / \\")},
        {"a :", path(), u("a:b"), u("[ ] : * ? / \\")},
        {"a *", path(), u("a*"), u("[ ] : * ? / \\")},
        {"a ?", path(), u("a?"), u("[ ] : * ? / \\")},
        {"a /", path(), u("Fläche/Profil"), u("[ ] : * ? / \\")},
        {"a \\", path(), u("a\\b"), u("[ ] : * ? / \\")},
        {"a control character", path(), u("a\tb"), u("Steuerzeichen")},
        {"an apostrophe at the start", path(), u("'a"), u("Apostroph")},
        {"a text file", path(u("Notiz.xlsx")), u("Neu"), u("keine Arbeitsmappe")},
        {"a zip archive without a workbook", path(u("Archiv.xlsx")), u("Neu"),
         u("keine Arbeitsmappe")},
        {"a folder that is not there", path(u("fehlt/Export.xlsx")), u("Neu"),
         u("nicht geschrieben")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh recordset for each case, so none starts from a cursor that an earlier call has
        // moved.
        Recordset rs = oneColumn(u("Nr"), 2);
        QString why;
        EXPECT_FALSE(WorkbookFile::addSheet(c.file, c.sheet, rs, &why));
        EXPECT_TRUE(why.contains(c.reasonHolds)) << why.toStdString();
        // A missing folder is reported and must not be created on the way.
        EXPECT_FALSE(QFileInfo::exists(path(u("fehlt"))));
    }
    EXPECT_EQ(fileBytes(path()), workbook);
    EXPECT_EQ(fileBytes(path(u("Notiz.xlsx"))), notes);
    EXPECT_EQ(fileBytes(path(u("Archiv.xlsx"))), archive);
    EXPECT_EQ(WorkbookFile::sheetNames(path()), QStringList({u("Befunde")}));
    // The complete listing, sorted by name and with hidden files, so a leftover temporary file
    // would show here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({u("Archiv.xlsx"), u("Export.xlsx"), u("Notiz.xlsx")}));

    // Characters XML or a text template give a meaning of their own are
    // names like any other.
    Recordset more = oneColumn(u("Nr"), 1);
    // Ampersand, quotes and angle brackets must be escaped in XML. The %3 and %4 would be replaced
    // by other values if the name were put into a template before its remaining arguments were
    // filled in.
    const QString name = u("Süd & \"Nord\" <1> %3 %4");
    ASSERT_TRUE(WorkbookFile::addSheet(path(), name, more));
    // The name reads back as it was given, without any trace of the escaping.
    EXPECT_EQ(WorkbookFile::sheetNames(path()), QStringList({u("Befunde"), name}));
}

TEST_F(WorkbookFileTest, AFailureWhileTheSheetIsWrittenLeavesTheWorkbookAndNoTemporaryFile)
{
    Recordset first = oneColumn(u("Nr"), 2);
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Befunde"), first));
    const QByteArray workbook = fileBytes(path());
    // More columns than a sheet has: refused once the sheet's file is begun.
    Recordset wide = Recordset::disconnected();
    // A sheet ends at column 16384, so 16385 is the smallest number of columns that is too many.
    // No rows are needed: the head row alone is too wide.
    for (int c = 0; c < 16385; ++c)
        wide.appendField(u("S%1").arg(c), QMetaType::Int);
    wide.open();
    QString why;
    EXPECT_FALSE(WorkbookFile::addSheet(path(), u("Breit"), wide, &why));
    // The reason names the limit, so the user can tell what to reduce.
    EXPECT_TRUE(why.contains(u("16384"))) << why.toStdString();
    EXPECT_EQ(fileBytes(path()), workbook);
    // The sheet's file that was already begun has to be removed on this path too.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({u("Export.xlsx")}));
}

TEST_F(WorkbookFileTest, AStopDuringATenThousandRowSheetLeavesTheWorkbookByteForByte)
{
    Recordset first = oneColumn(u("Nr"), 2);
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Befunde"), first));
    const QByteArray workbook = fileBytes(path());
    const struct
    {
        const char *what;
        QString file;
    } cases[] = {{"an existing workbook", path()}, {"a new workbook", path(u("Neu.xlsx"))}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Enough rows for the stop to fall well inside the sheet, when much of it has been
        // written.
        Recordset rows = oneColumn(u("Nr"), 10000);
        QList<qint64> told;
        QString why;
        // The progress function gets the number of each record, counted from 1, and ends the
        // writing by returning false.
        EXPECT_FALSE(WorkbookFile::addSheet(c.file, u("Viele"), rows, &why, [&](qint64 n) {
            told << n;
            return n < 6000; // stop pressed while record 6000 is written
        }));
        // A stop has a reason text of its own, by which a caller can tell it from a failure.
        EXPECT_EQ(why, WorkbookFile::stoppedReason());
        // Fatal, because first() and last() must not be called on an empty list. The 6000 entries
        // also show that no record was skipped and none was reported after the stop.
        ASSERT_EQ(told.size(), 6000);
        EXPECT_EQ(told.first(), 1);
        EXPECT_EQ(told.last(), 6000);
        // Record 6000 holds 5999, as the values count from 0. The cursor has not moved on past the
        // record at which the stop was asked for.
        EXPECT_EQ(rows.field(0).toLongLong(), 5999) << "the recordset stays at the stopped record";
        EXPECT_EQ(fileBytes(path()), workbook);
        // In the second case this also shows that Neu.xlsx was never created.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({u("Export.xlsx")}));
    }
    EXPECT_EQ(WorkbookFile::sheetNames(path()), QStringList({u("Befunde")}));

    // A progress that never stops sees every record and the sheet is added.
    Recordset rows = oneColumn(u("Nr"), 10000);
    qint64 last = 0;
    // The reason is optional; nullptr is passed for it here.
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Viele"), rows, nullptr, [&](qint64 n) {
        last = n;
        return true;
    }));
    EXPECT_EQ(last, 10000);
    EXPECT_EQ(WorkbookFile::sheetNames(path()), QStringList({u("Befunde"), u("Viele")}));
}

TEST_F(WorkbookFileTest, TheSheetBeginsAtTheRecordsetsCurrentRow)
{
    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    Recordset rs = oneColumn(u("Nr"), 5);
    // Three steps on from the first row, whose value is 0, lead to the row with the value 3. The
    // sheet then holds the head row, 3 and 4.
    rs.move(3);
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Rest"), rs));
    const QJsonObject book = readWorkbook(python, path());
    // The whole sheet is compared, so a row too many fails as well as one too few.
    EXPECT_EQ(book[u("cells")].toObject()[u("Rest")].toArray(),
              QJsonArray({QJsonArray({QJsonArray({u("str"), u("Nr")})}),
                          QJsonArray({QJsonArray({u("int"), 3})}),
                          QJsonArray({QJsonArray({u("int"), 4})})}));
}

TEST_F(WorkbookFileTest, ASheetOfFiftyThousandRowsReadsBackWithItsRowCount)
{
    const QString python = openpyxlPython();
    if (python.isEmpty())
        return;
    Recordset rs = oneColumn(u("Nr"), 50000);
    ASSERT_TRUE(WorkbookFile::addSheet(path(), u("Viele"), rs));
    const QJsonObject book = readWorkbook(python, path(), true);
    ASSERT_FALSE(book.contains(u("error"))) << book[u("error")].toString().toStdString();
    // The head row and 50000 records.
    EXPECT_EQ(book[u("rows")].toObject()[u("Viele")].toInt(), 50001);
}

} // namespace
