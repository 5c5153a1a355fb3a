// The excavation list and page, and the run every list report shares: the
// file choice, no rows, the old file, errors in a row, stop and refusal.
#include "reports/ListReportRun.h"
#include "reports/mExportDB_asg.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/OutputRun.h"
#include "reports/frmAusgabeStop.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestDb.h"
#include "ListReportDbTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The column names in file order, joined by the separator the list uses. The longer header has
// four more names, XKoord to EPSG, just before the last one, so indexes up to 22 mean the same
// column in both.
const char *const kHeader24 =
    "Massnahme|Grabungsart|Kennzeichen|LfdNr|Nummern|Objektart|Beginn|Ende|Addr1|Addr2|Addr3|"
    "Addr4|Addr5|Leitung|Datierung|DatVon|DatBis|Beschreibung|Anzahl_Schnitt|Anzahl_Flaechen|"
    "Anzahl_Befunde|Anzahl_Funde|Anzahl_Einzelfunde|Letzte_Bearbeitung";
const char *const kHeader28 =
    "Massnahme|Grabungsart|Kennzeichen|LfdNr|Nummern|Objektart|Beginn|Ende|Addr1|Addr2|Addr3|"
    "Addr4|Addr5|Leitung|Datierung|DatVon|DatBis|Beschreibung|Anzahl_Schnitt|Anzahl_Flaechen|"
    "Anzahl_Befunde|Anzahl_Funde|Anzahl_Einzelfunde|XKoord|YKoord|ZKoord|EPSG|Letzte_Bearbeitung";

// The rows laid down in SetUp carry the numbers the tests expect, so a change to them has to be
// followed through the expected lists, the counts and the row order.
class ExcavationList : public ListReportDbTest
{
protected:
    void SetUp() override
    {
        ListReportDbTest::SetUp();
        // A skip in the base class ends just its own SetUp. Without this return the inserts would
        // go on without a database.
        if (IsSkipped())
            return;

        execRaw(u("INSERT INTO tbMassnahmeTyp (IDNr, Typ) VALUES (901, 'Grabung')"));
        // Excavation 1 points to these entries: 9501 must come out as its kind of object and 9502
        // as its dating.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
                  "(9501, 'Siedlung'), (9502, 'Eisenzeit')"));
        // 1: everything filled; 2: no dating, no name, unknown kind, no
        // years, no outline; 3: a name of the column's full 255 characters (257 with its quotes).
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgArt, AsgMKZ, AsgFoNr, AsgGrabungsart, "
                  "AsgVon, AsgBis, AsgOrt, AsgStadt, AsgKreis, AsgRegBez, AsgStr, AsgAusgraeber, "
                  "AsgDatierung, AsgJahrVon, AsgJahrBis, AsgBemerkung, EPSG, LastChange) VALUES "
                  "(1, 'Nord \"Feld\"', 901, 'MK-1', '7', 9501, '2024-02-01 00:00:00', "
                  "'2024-03-05 14:30:00', 'Ober\nstadt', 'Köln', 'K', 'R', 'Weg 1', 'Dr. Ä', "
                  "9502, -800, 200, '<b>x</b> & y', 25832, '2024-04-01 08:00:00')"));
        // 99 and 777 have no entry laid down here; the list must then show an empty text instead
        // of dropping the row.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgArt, AsgGrabungsart, AsgDatierung, "
                  "EPSG) VALUES (2, '', 99, 777, NULL, 0)"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgDatierung, EPSG) VALUES (3, '%1', 12345, 0)")
                    .arg(QString(255, QLatin1Char('z'))));
        // B-2 is stored before A-1, while the list is expected to read "A-1, B-2". The order must
        // come from sorting, not from storage.
        execRaw(u("INSERT INTO tbAusgrabZusatz (AsgZusatzID, AsgZusatzTxt, AsgID) VALUES "
                  "(1, 'B-2', 1), (2, 'A-1', 1), (3, 'C', 3)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES "
                  "(11, '1', 1), (12, '2', 1), (13, '1', 3)"));
        // Excavation 1 has 11 and 12 below it, with two entries in 11 and one in 12, so the count
        // has to reach 3 by way of tbSchnitt.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr) "
                  "VALUES (21, '1', 1, 11), (22, '2', 2, 11), (23, '1', 1, 12)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (31, '1', 1)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr) VALUES (41, '1', 1), "
                  "(42, '2', 1)"));
        // Three entries spread over the groups 41 and 42, both of excavation 1, give 3 where the
        // groups themselves give 2.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr) VALUES (51, '1', 41), "
                  "(52, '2', 41), (53, '1', 42)"));
        // The outline of 1, its vertices stored out of order.
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                  "ShapeColor) VALUES (61, 0, 1, 5, 7, 0), (62, 0, 2, 5, 4, 0)"));
        // For shape 61 vertex 1 is expected although vertex 2 is stored first. Shape 62 belongs to
        // number 2 but has another ShapeArt, so excavation 2 must still show zeros.
        execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                  "ShapeKoordY, ShapeKoordZ) VALUES (61, 2, 9, 9, 9), (61, 1, 355000.5, "
                  "5650000.25, 51.5), (62, 1, 1, 2, 3)"));
    }
};

TEST_P(ExcavationList, ListHoldsEveryExcavationWithItsLookupsAndCounts)
{
    QString path = out(u("asg.txt"));
    const int from = mark();
    mExportDB::AsgToList(mExportDB::asgListSQL(), path);
    // A path given beforehand makes the run silent: no file choice and no closing question.
    EXPECT_TRUE(kindsSince(from).isEmpty()) << textsSince(from).join(u("; ")).toStdString();
    // The path is passed by reference and may be changed by the run; a name with its extension has
    // to come back as it was.
    EXPECT_EQ(path, out(u("asg.txt")));
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.startsWith(QByteArray(QByteArray(kHeader28) + "\r\n")));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 5); // header, 3 rows, the empty last line
    // As many line feeds as CRLF pairs means the break stored in "Ober\nstadt" did not reach the
    // file. It appears as " [CRLF] " instead.
    EXPECT_EQ(bytes.count('\n'), 5);   // no lone line feed
    EXPECT_TRUE(bytes.contains("\"Nord \"\"Feld\"\"\""));
    EXPECT_TRUE(bytes.contains("\"Ober [CRLF] stadt\""));

    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    // The reader also returns the empty last line, so three excavations give five rows.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].join(u("|")), u(kHeader28));
    EXPECT_EQ(rows[4], QStringList());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(rows[i].size(), 28) << i;
    // Ordered by name: "", "Nord ...", "zzz...".
    const QStringList empty = rows[1], nord = rows[2], longName = rows[3];
    // A date at midnight is written without its time, as in 01.02.2024, while 14:30:00 is kept.
    // Decimals use the German comma.
    EXPECT_EQ(nord, (QStringList{u("Nord \"Feld\""), u("Grabung"), u("MK-1"), u("7"),
                                 u("A-1, B-2"), u("Siedlung"), u("01.02.2024"),
                                 u("05.03.2024 14:30:00"), u("Ober [CRLF] stadt"), u("Köln"),
                                 u("K"), u("R"), u("Weg 1"), u("Dr. Ä"), u("Eisenzeit"),
                                 u("-800"), u("200"), u("<b>x</b> & y"), u("2"), u("3"), u("1"),
                                 u("2"), u("3"), u("355000,5"), u("5650000,25"), u("51,5"),
                                 u("25832"), u("01.04.2024 08:00:00")}));
    // No dating, no name, unknown kind and lookup, no years, no outline.
    EXPECT_EQ(empty.mid(0, 7), (QStringList{u(""), u(""), u(""), u(""), u(""), u(""), u("-")}));
    EXPECT_EQ(empty[14], u(""));
    EXPECT_EQ(empty.mid(15, 2), (QStringList{u("0"), u("0")}));
    // Five counts, three coordinates and the EPSG number: all of them are written as 0 and not
    // left empty.
    EXPECT_EQ(empty.mid(18, 9),
              (QStringList{u("0"), u("0"), u("0"), u("0"), u("0"), u("0"), u("0"), u("0"), u("0")}));
    EXPECT_EQ(longName[0], QString(255, QLatin1Char('z')));
    EXPECT_EQ(longName[4], u("C"));
    EXPECT_EQ(longName[18], u("1"));
}

TEST_P(ExcavationList, WithoutTheCoordinateTableTheListHas24Columns)
{
    // The table's presence decides on the coordinate columns, so the drop must come before the
    // list is written.
    execRaw(u("DROP TABLE tbEPSG"));
    QString path = out(u("asg.txt"));
    mExportDB::AsgToList(mExportDB::asgListSQL(), path);
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].join(u("|")), u(kHeader24));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(rows[i].size(), 24) << i;
    // The last change is still the last column, so the four columns are gone from before it and
    // nothing has shifted out of place.
    EXPECT_EQ(rows[2].last(), u("01.04.2024 08:00:00"));
}

TEST_P(ExcavationList, ACharacterOutsideWindows1252MakesTheListUtf8)
{
    // Ł and ź have no place in Windows-1252. The row order stays the same because the list is
    // sorted by name and just the place changes.
    execRaw(u("UPDATE tbAusgrab SET AsgOrt = 'Łódź' WHERE AsgID = 1"));
    QString path = out(u("asg.txt"));
    mExportDB::AsgToList(mExportDB::asgListSQL(), path);
    // The file opens with the UTF-8 byte order mark, which tells a reader that it is not in the
    // usual code page.
    EXPECT_TRUE(readBytes(path).startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = csvRows(path, "utf-8-sig");
    if (rows.isEmpty())
        return;
    EXPECT_EQ(rows[2][8], u("Łódź"));
    // The umlaut in a field that was not changed shows that the whole file is written in UTF-8,
    // not just the one field.
    EXPECT_EQ(rows[2][9], u("Köln"));
}

TEST_P(ExcavationList, PageReadsBackAsTheTextsStored)
{
    QString path = out(u("asg.html"));
    mExportDB::AsgToHtml(mExportDB::asgListSQL(), path);
    const QString xmllint = outsideChecker(u("xmllint"));
    if (xmllint.isEmpty())
        return;
    // xmllint ends its answer with a line break, so the result is trimmed before it is compared.
    auto xpath = [&](const QString &expr) {
        return checkerOutput(xmllint, {u("--html"), u("--xpath"), expr, path}).trimmed();
    };
    // The heading row counts as a tr. Excavation 1, second by name, is therefore tr[3].
    EXPECT_EQ(xpath(u("count(//tr)")), u("4"));
    // XPath counts from 1, so td[18] is the column with index 17 in the list. The stored markup
    // must come back as text, which the count of b elements below confirms.
    EXPECT_EQ(xpath(u("string(//tr[3]/td[18])")), u("<b>x</b> & y"));
    EXPECT_EQ(xpath(u("string(//tr[3]/td[1])")), u("Nord \"Feld\""));
    // The page turns the stored line break into one br, where the list writes [CRLF].
    EXPECT_EQ(xpath(u("count(//tr[3]/td[9]/br)")), u("1"));
    EXPECT_EQ(xpath(u("string(//tr[1]/th[28])")), u("Letzte_Bearbeitung"));
    EXPECT_EQ(xpath(u("string(//tr[3]/td[24])")), u("355000,5"));
    EXPECT_EQ(xpath(u("count(//b)")), u("0"));
    // Nothing but the notes of the unterminated "&nbsp".
    QProcess lint;
    // Started directly because the parser's notes arrive on standard error and are read from
    // there.
    lint.start(xmllint, {u("--html"), u("--noout"), path});
    ASSERT_TRUE(lint.waitForFinished(30000));
    for (const QString &line : QString::fromUtf8(lint.readAllStandardError()).split(u("\n"))) {
        if (line.contains(u("error")) || line.contains(u("warning")))
            EXPECT_TRUE(line.contains(u("expecting ';'"))) << line.toStdString();
    }
}

TEST_P(ExcavationList, GroupedReadsGiveTheSingleReadsValues)
{
    QString path = out(u("asg.txt"));
    mExportDB::AsgToList(mExportDB::asgListSQL(), path);
    const QList<QStringList> rows = csvRows(path, "cp1252");
    if (rows.isEmpty())
        return;
    const qint32 ids[] = {2, 1, 3}; // the list's order
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        const QStringList &row = rows[i + 1];
        EXPECT_EQ(row[4], mExportDB::GetAsgZusatzNr(ids[i]));
        // The sevens show whether the call writes its results. For excavations 2 and 3 it returns
        // false, yet the list holds 0, so k must have been set to 0 as well.
        double k[3] = {7, 7, 7};
        const bool has = mExportDB::GetAsgKoord(ids[i], k);
        EXPECT_EQ(has, ids[i] == 1);
        EXPECT_EQ(row[23], GermanFormat::generalNumber(k[0]));
        EXPECT_EQ(row[24], GermanFormat::generalNumber(k[1]));
        EXPECT_EQ(row[25], GermanFormat::generalNumber(k[2]));
        const QString single = Navigation::getSQLResult(
            u("COUNT(FlaecheID)"), u("tbSchnitt, tbFlaeche"),
            u("FlaecheSchnittNr = SchnittID AND SchnittAsgNr = %1").arg(ids[i]));
        // The single read may give an empty text, which stands for the 0 in the list.
        EXPECT_EQ(row[19], single.isEmpty() ? u("0") : single);
        EXPECT_EQ(row[17], Navigation::getSQLResult(u("AsgBemerkung"), u("tbAusgrab"),
                                                    u("AsgID = %1").arg(ids[i])));
    }
}

// The shared run on a simple list of names, its fill failing where a test
// says so.
struct NameList
{
    // Rows count from 1 and the counter rises before the comparison, so 0 means that no row fails.
    int failAt = 0;   // row that fails (once when failOnce)
    bool failOnce = false;
    // Counts each call of the fill, including failed and repeated ones, so a test can see how far
    // a run went.
    int fills = 0;

    void run(const QString &sql, QString &path)
    {
        ListReport r;
        r.declaration = u("Public Sub NameList(strSQL As String, strFile As String)");
        r.note = u("Namen.");
        r.columns = {{u("Name"), QMetaType::QString, 255}, {u("ID"), QMetaType::LongLong, 0}};
        // Local to one run, so a NameList used twice counts its rows from the start again.
        int row = 0;
        runListReport(
            r, sql, path, [](Recordset &) {},
            [&](const Recordset &q, Recordset &t) {
                ++fills;
                ++row;
                // With failOnce the row is taken back: at failAt 2 the counter falls to 1, the
                // repeated call raises it to 2 again and passes, because failAt is now 0. Without
                // the step back the rows after it would be numbered one too high.
                if (row == failAt) {
                    if (failOnce)
                        failAt = 0, --row;
                    // Thrown before a value is set, so the failed row has no half-filled fields.
                    throw SedimoError(5, u("Ungültiger Prozeduraufruf oder ungültiges Argument"));
                }
                // The query gives the ID first and the name second, while the list has the name
                // first, hence the crossed indexes.
                t.setValue(0, q.field(1));
                t.setValue(1, q.field(0));
            });
    }
};

// Ordered by ID, so row number and AsgID agree for the first three: failAt 2 hits excavation 2.
const QString kNames = u("SELECT AsgID, AsgTxt FROM tbAusgrab ORDER BY AsgID");

TEST_P(ExcavationList, TypedNameGetsItsExtensionAndTheQuestionFollows)
{
    // The extension is added unless the name already ends in it, whatever its case: "a.csv"
    // becomes "a.csv.txt" and "A.TXT" stays.
    const struct { const char *typed; const char *written; } cases[] = {
        {"liste", "liste.txt"}, {"a.csv", "a.csv.txt"}, {"A.TXT", "A.TXT"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        script({u("file: ") + out(u(c.typed)), u("msgbox: Nein")});
        const int from = mark();
        // An empty path makes the run interactive. Afterwards it holds the name that was really
        // written.
        QString path;
        NameList().run(kNames, path);
        EXPECT_EQ(path, out(u(c.written)));
        EXPECT_TRUE(QFile::exists(path));
        const QJsonObject box = dialogs().transcript().last();
        EXPECT_EQ(box.value(u("title")).toString(), u("Text-Datei erstellt"));
        EXPECT_EQ(textsSince(from).last(),
                  u("Namen.\r\nMöchten Sie sich die Datei anzeigen lassen?"));
    }
    // Texts are quoted, with inner quotes doubled, and numbers are not. An empty name is written
    // as a pair of quotes, so the column does not vanish.
    EXPECT_EQ(readBytes(out(u("liste.txt"))),
              QByteArray("Name|ID\r\n\"Nord \"\"Feld\"\"\"|1\r\n\"\"|2\r\n\"") +
                  QByteArray(255, 'z') + "\"|3\r\n\r\n");
}

TEST_P(ExcavationList, CancelEmptyNameAndNoRowsWriteNothing)
{
    writeBytes(out(u("alt.txt")), "alt");
    // The first answer is a cancelled choice, the second a folder without a file name. Both must
    // end the run after the one dialog and leave the path empty.
    for (const QString &answer : QStringList{u("file: "), u("file: ") + dataPath(u("out/"))}) {
        SCOPED_TRACE(answer.toStdString());
        script({answer});
        const int from = mark();
        QString path;
        NameList().run(kNames, path);
        EXPECT_EQ(kindsSince(from), QStringList{u("file")});
        EXPECT_EQ(path, QString());
    }
    // No rows, interactive: the message, no dialog.
    script({u("msgbox: OK")});
    // No file answer is scripted here, because an empty result has to be noticed before the file
    // choice.
    int from = mark();
    QString path;
    NameList().run(u("SELECT AsgID, AsgTxt FROM tbAusgrab WHERE 1 = 0"), path);
    EXPECT_EQ(textsSince(from), QStringList{u("Keine Daten vorhanden!")});
    // Silent: nothing shown, the old file untouched.
    from = mark();
    // With a path given, an empty result ends without a message, so a caller learns of it just by
    // the file staying as it was.
    path = out(u("alt.txt"));
    NameList().run(u("SELECT AsgID, AsgTxt FROM tbAusgrab WHERE 1 = 0"), path);
    EXPECT_TRUE(kindsSince(from).isEmpty());
    EXPECT_EQ(readBytes(out(u("alt.txt"))), QByteArray("alt"));
    EXPECT_EQ(outFiles(), QStringList{u("alt.txt")});
    EXPECT_TRUE(trashed().isEmpty());
}

TEST_P(ExcavationList, AnOldFileGoesToTheTrashWhenTheNewOneIsComplete)
{
    writeBytes(out(u("n.txt")), "alt");
    QString path = out(u("n.txt"));
    NameList().run(kNames, path);
    EXPECT_TRUE(readBytes(path).startsWith("Name|ID\r\n"));
    // The old file is moved away, not overwritten, so its contents can still be got back.
    EXPECT_EQ(trashed(), QStringList{u("n.txt")});

}

TEST_P(ExcavationList, AnErrorInARowIsAnsweredRowByRow)
{
    struct Case { const char *answer; bool once; const char *rows; };
    // Answer 1 leaves out the failed row, giving 1|3. Answer 0 tries it again and needs a fill
    // that fails just once, otherwise the same error would come up a second time.
    for (const Case &c : {Case{"error: 1", false, "1|3"}, Case{"error: 0", true, "1|2|3"}}) {
        SCOPED_TRACE(c.answer);
        writeBytes(out(u("e.txt")), "alt");
        script({u(c.answer)});
        NameList list;
        list.failAt = 2;
        list.failOnce = c.once;
        QString path = out(u("e.txt"));
        list.run(kNames, path);
        QStringList ids;
        const QList<QByteArray> lines = readBytes(path).split('\n');
        // Splitting at the line feed yields the header first and two leftovers last, the empty
        // line and the text after the final feed. With rows 1 and 3 there are five parts, of which
        // 1 and 2 are read.
        for (int i = 1; i < lines.size() - 2; ++i)
            ids << QString::fromLatin1(lines[i].trimmed().split('|').last());
        EXPECT_EQ(ids.join(u("|")), u(c.rows));
    }
    // Leave: no new file, the old one as it was.
    writeBytes(out(u("e.txt")), "alt");
    script({u("error: 2")});
    NameList list;
    list.failAt = 2;
    QString path = out(u("e.txt"));
    list.run(kNames, path);
    EXPECT_EQ(readBytes(out(u("e.txt"))), QByteArray("alt"));
    EXPECT_EQ(outFiles(), QStringList{u("e.txt")});
    // Row 1 and the failed row 2 were filled; row 3 must not be reached after leaving.
    EXPECT_EQ(list.fills, 2);
}

// A progress window that presses stop when row 3 shows, and then tries a
// second list.
class StoppingProgress : public ProgressWindow
{
public:
    std::function<void()> atRow3;
    void showAusgabe() override {}
    void showAsgDelete(int) override {}
    int maximum() const override { return m_max; }
    void setMaximum(int m) override { m_max = m; }
    int value() const override { return m_value; }
    void setBarValue(int v) override { m_value = v; }
    void setMax(int count) override { m_max = count; }
    int setValue(int v) override
    {
        m_value = v;
        // The stop is set before the second list is tried. If the refused run cleared it, the
        // first list would go on past row 3 and the line count of the test would show it.
        if (v == 3 && atRow3) {
            Navigation::setStopAusgabe(true);
            atRow3();
        }
        return m_max;
    }
    void setLabelText(const QString &) override {}
    void repaintNow() override {}

private:
    int m_max = 0, m_value = 0;
};

TEST_P(ExcavationList, StopAtRowThreeWritesThoseRowsAndASecondListIsRefused)
{
    // Six rows in all, so that stopping at row 3 differs from reaching the end.
    for (int i = 4; i <= 6; ++i)
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgDatierung, EPSG) VALUES (%1, 'n%1', "
                  "0, 0)")
                    .arg(i));
    StoppingProgress progress;
    bool loaded = false;
    // The three functions load the window, give the loaded one or null, and unload it. The loaded
    // flag lets the run see the same state as with a real window.
    Navigation::installProgressWindow({[&]() -> ProgressWindow * {
                                           loaded = true;
                                           return &progress;
                                       },
                                       [&]() -> ProgressWindow * {
                                           return loaded ? &progress : nullptr;
                                       },
                                       [&] { loaded = false; }});
    int refusals = 0;
    bool tried = false;
    progress.atRow3 = [&] {
        // Keeps the attempt to a single one even if value 3 is reported again.
        if (tried)
            return;
        tried = true;
        const int from = mark();
        // A path is given, so the second run asks for no file; its refusal is shown nevertheless
        // and uses up the OK of the script.
        QString second = out(u("zwei.txt"));
        NameList().run(kNames, second);
        const QStringList texts = textsSince(from);
        refusals = int(texts.count(u("Es läuft bereits eine Ausgabe. Bitte warten Sie, bis sie "
                                     "beendet ist, oder stoppen Sie sie.")));
    };
    // Answers in the order the boxes appear: the file choice of the first list, the refusal in the
    // middle of it, and the question at its end.
    script({u("file: ") + out(u("s.txt")), u("msgbox: OK"), u("msgbox: Nein")});
    QString path;
    NameList().run(kNames, path);
    EXPECT_EQ(refusals, 1);
    // The refused list must not leave a file, not even an empty one.
    EXPECT_EQ(outFiles(), QStringList{u("s.txt")});
    const QList<QByteArray> lines = readBytes(out(u("s.txt"))).split('\n');
    EXPECT_EQ(lines.size(), 6); // header, 3 rows, the empty line, after the last LF
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
              u("Text-Datei erstellt"));
    // The mark of a running output is released after a stop too; otherwise each later list would
    // be refused.
    EXPECT_FALSE(OutputRun::active());
}

// TEST_P only defines the tests. Without an instantiation for the database backends none of them
// would run.
SEDIMO_DB_BACKENDS(ExcavationList);

} // namespace
