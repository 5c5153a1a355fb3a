/*
 * Checks the diary report from single values up to whole documents: how a field becomes text, how
 * a caption line is laid out, and how a run over a recordset of days fills the RTF window or a
 * word processor document. The database tests share a fixture that sets a current excavation, lets
 * each test add days and staff, and passes the open recordset from days() to the writer. After a
 * run the recordset must be closed, the text control enabled and the cursor restored, also after a
 * stop. The tests for stops and errors step in through a timer while the writer is still working.
 */
#include "reports/DiaryReport.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core_ui/RichTextSink.h"
#include "core/Module1_files.h"
#include "core_ui/OutputRun.h"
#include "reports/WordProcessor.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QJsonObject>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Finds the window by object name among the top-level widgets. A hidden one does not count, so
// after a run nullptr means "not shown", whether or not the window object still exists.
QWidget *visibleProgressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u("frmAusgabeStop") && w->isVisible())
            return w;
    return nullptr;
}

// The document's text with CR LF between its paragraphs.
QString textOf(frmRtf &doc)
{
    return doc.sink().plainText();
}

TEST(DiaryValues, TimesDatesNumbersAndEmptyValuesPrintAsTheDiaryShowsThem)
{
    // Times without a date are stored on 30.12.1899, the zero day of OLE dates. This value is
    // therefore day and time zero, and as a time it has to print as nothing.
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    struct Case
    {
        FieldValue value;
        bool time;
        QString text;
    } cases[] = {
        {FieldValue(QDateTime(QDate(1899, 12, 30), QTime(7, 5))), true, u("7:05 Uhr")},
        {FieldValue(u("07:05:00")), true, u("7:05 Uhr")},
        {FieldValue(u("1899-12-30 13:40:00")), true, u("13:40 Uhr")},
        {FieldValue(base), true, QString()},
        {FieldValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0, 30))), true, QString()},
        {FieldValue::null(), true, QString()},
        {FieldValue(QDateTime(QDate(2024, 1, 2), QTime(0, 0))), false, u("02.01.2024")},
        {FieldValue(2.5), false, u("2,5")},
        {FieldValue(12000.0), false, u("12000")},
        {FieldValue(0.0), false, QString()},
        {FieldValue(u("0")), false, QString()},
        {FieldValue(QString()), false, QString()},
        {FieldValue(u("sonnig")), false, u("sonnig")},
    };
    // Only hours and minutes count for a time: 0:00:30 prints as empty just like midnight, and
    // 7:05 has no leading zero. Zero is empty outside time columns too, both as the number 0.0 and
    // as the text "0".
    for (const Case &c : cases)
        EXPECT_EQ(DiaryReport::valueText(c.value, c.time), c.text) << c.value.toString().toStdString();

    // The match is case-sensitive: "Arbeitsbeginn" counts as a time column, "ArbeitsBeginn" does
    // not. The alias in a query therefore decides whether a value is printed as a time.
    EXPECT_TRUE(DiaryReport::isTimeColumn(u("Arbeitsbeginn")));
    EXPECT_TRUE(DiaryReport::isTimeColumn(u("Arbeitsende")));
    EXPECT_FALSE(DiaryReport::isTimeColumn(u("ArbeitsBeginn")));
    EXPECT_FALSE(DiaryReport::isTimeColumn(u("ArbeitsENDE")));
}

TEST(DiaryFieldLines, CaptionTabValueUpperCasedAndFurtherLinesContinuedAfterATab)
{
    RichTextDocument docu;
    RichTextSink sink(&docu);
    writeFieldLine(sink, u("Wetter"), u("sonnig"), true);
    writeFieldLine(sink, u("Arbeiten"), u("3 Schnitte"), true);
    writeFieldLine(sink, u("Bemerkungen"), u("zeile eins\r\nzeile zwei\nzeile drei"), true);
    // An empty value writes nothing at all, not even the caption, which is why "Besucher" is
    // absent from the expected text.
    writeFieldLine(sink, u("Besucher"), QString(), true);
    // Only the first letter of the whole value is raised, so "zeile zwei" stays lower case and "3
    // Schnitte" is unchanged. CR LF and a lone LF both become a break followed by a tab, which
    // puts further lines into the value column.
    EXPECT_EQ(sink.plainText(), u("Wetter: \tSonnig\r\nArbeiten: \t3 Schnitte\r\nBemerkungen: "
                                  "\tZeile eins\r\n\tzeile zwei\r\n\tzeile drei\r\n"));
    // Captions bold, values regular.
    QTextCursor c(&docu);
    // charFormat() describes the character before the cursor, so position 2 looks at the "e" of
    // "Wetter".
    c.setPosition(2);
    EXPECT_TRUE(c.charFormat().fontWeight() >= QFont::Bold);
    // "Wetter: " and the tab take up positions 0 to 8 and the value starts at 9, so position 11
    // looks at the "o" of "Sonnig".
    c.setPosition(11);
    EXPECT_FALSE(c.charFormat().fontWeight() >= QFont::Bold);

    // A CR before CR LF is one break in the document.
    RichTextDocument other;
    RichTextSink s2(&other);
    // If the extra CR counted as a break of its own, the document would have three blocks instead
    // of two.
    s2.selText(u("a\r\r\n\tb"));
    EXPECT_EQ(other.blockCount(), 2);
}

// Fixture for whole runs: excavation 1 is the current one, and five members cover the kinds of
// status that the staff line sorts and prints differently.
class DiaryReportTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // Runs show their progress in this window, and the stop test needs its real button.
        // TearDown takes it out again.
        frmAusgabeStop::install();
        QList<Schema::Table> tables;
        for (const char *name :
             {"tbTagebuch", "tbMitarbeiter", "tbTagebuchMAZuordnung", "tbAuswahl", "tbAusgrab"})
            tables.append(*Schema::table(u(name)));
        createTables(tables);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Nordfeld')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES "
                  "(10, 'Leiter', 40)"));
        // A status that exists but has an empty text. Carl Dorn has it, and he must be printed
        // like someone without a status.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES "
                  "(11, '', 40)"));
        // Shared by Eva and Bea Abel, so that status and last name are equal and only the first
        // name decides their order.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES "
                  "(12, 'Helfer', 40)"));
        // Jan Ott's status has no lookup entry.
        execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname, MAStatus) "
                  "VALUES (1, 'Anna', 'Berg', 10), (2, 'Jan', 'Ott', 99), (3, 'Carl', 'Dorn', 11), "
                  "(4, 'Eva', 'Abel', 12), (5, 'Bea', 'Abel', 12)"));
        Navigation::setAktAsgID(1);
    }
    // Progress window and stop flag belong to Navigation and not to the fixture, so they outlive a
    // test. A stop left set would carry over into the next run.
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        DbTest::TearDown();
    }

    // Apart from the date, the texts go into the statement as they are: callers pass NULL or a
    // literal with its own quotes, such as 'sonnig' in single quotes.
    void addDay(int id, const QString &date, const QString &begin, const QString &end,
                const QString &staff, const QString &weather, const QString &remarks)
    {
        // The ID fills %1 first; the call with six texts then fills %2 to %7 in one pass, so a
        // percent sign inside a value is not taken for a place marker.
        execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchBeginn, "
                  "TagebuchEnde, TagebuchMitarbeiter, TagebuchWetter, TagebuchBemerkungen) VALUES "
                  "(%1, 1, '%2', %3, %4, %5, %6, %7)")
                    .arg(id)
                    .arg(date, begin, end, staff, weather, remarks));
    }
    // krank and urlaub are SQL literals as well. The text '-1' sets the mark, while '0' and NULL
    // both leave it unset.
    void assign(int day, int member, const QString &krank, const QString &urlaub)
    {
        execRaw(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID, Krank, Urlaub) VALUES "
                  "(%1, %2, %3, %4)")
                    .arg(day)
                    .arg(member)
                    .arg(krank, urlaub));
    }
    // The aliases are what the report prints as captions, and the two for the times have the
    // spelling isTimeColumn() accepts. Excavation 1 is fixed in the condition, independent of the
    // current excavation.
    static Recordset days()
    {
        return Navigation::executeSQL(
            u("SELECT TagebuchID, TagebuchDatum AS Datum, TagebuchBeginn AS Arbeitsbeginn, "
              "TagebuchEnde AS Arbeitsende, TagebuchMitarbeiter AS Mitarbeiter, TagebuchWetter AS "
              "Wetter, TagebuchBemerkungen AS Bemerkungen FROM tbTagebuch WHERE TagebuchAsg = 1 "
              "ORDER BY TagebuchDatum"));
    }
    // Day i gets ID i, the i-th of January and the weather "Tag i", so a test can tell from the
    // text how far a run has come. The dates are valid up to 31.
    void someDays(int count)
    {
        for (int i = 1; i <= count; ++i)
            addDay(i, u("2024-01-%1 00:00:00").arg(i, 2, 10, QLatin1Char('0')), u("NULL"),
                   u("NULL"), u("NULL"), u("'Tag %1'").arg(i), u("NULL"));
    }
};

TEST_P(DiaryReportTest, WritesTheTitleTheFilledFieldsAndTheStaffOfEachDay)
{
    // The end time is midnight and counts as empty, so no "Arbeitsende" line is expected for this
    // day.
    addDay(1, u("2024-01-02 00:00:00"), u("'1899-12-30 07:05:00'"), u("'1899-12-30 00:00:00'"),
           u("NULL"), u("'sonnig'"), u("'Schnitt 1 geputzt\r\nProfil gezeichnet'"));
    // The column's own text 'x' must not appear. The staff line comes from the assignments, as day
    // 1 shows, where the column is NULL and the line is still written.
    addDay(2, u("2024-01-03 00:00:00"), u("NULL"), u("NULL"), u("'x'"), u("NULL"), u("NULL"));
    addDay(3, u("2024-01-04 00:00:00"), u("NULL"), u("NULL"), u("NULL"), u("NULL"), u("NULL"));
    assign(1, 1, u("'-1'"), u("NULL"));
    assign(1, 2, u("NULL"), u("NULL"));
    // Without a status text the bracket starts with the blank before the mark: "( Urlaub)". With
    // one it reads "(Leiter, Krank)". Carl's '0' for krank prints nothing.
    assign(1, 3, u("'0'"), u("'-1'"));
    assign(2, 4, u("NULL"), u("NULL"));
    assign(2, 5, u("NULL"), u("NULL"));

    frmRtf doc;
    Recordset rs = days();
    ASSERT_TRUE(rs.isOpen());
    EXPECT_TRUE(doc.TGBAusgabeRTF(rs));
    // The writer closes the caller's recordset, so it cannot be used for a second run.
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(textOf(doc).toStdString(),
              std::string("Grabungstagebuch der Ausgrabung Nordfeld\r\n\r\n\r\n"
                "Datum: \t02.01.2024\r\n"
                "Arbeitsbeginn: \t7:05 Uhr\r\n"
                // Empty or missing status first, then status, last and first name.
                "Mitarbeiter:\tCarl Dorn ( Urlaub), Jan Ott, Anna Berg (Leiter, Krank)\r\n"
                "Wetter: \tSonnig\r\n"
                "Bemerkungen: \tSchnitt 1 geputzt\r\n\tProfil gezeichnet\r\n\r\n\r\n"
                "Datum: \t03.01.2024\r\n"
                "Mitarbeiter:\tBea Abel (Helfer), Eva Abel (Helfer)\r\n\r\n\r\n"
                "Datum: \t04.01.2024\r\n\r\n\r\n"));

    // The title bold in 13 pt, the days in 11 pt, captions and values in two
    // columns at 2500 twips.
    QTextCursor c(doc.rtfTextControl->document());
    c.setPosition(3);
    EXPECT_TRUE(c.charFormat().fontWeight() >= QFont::Bold);
    EXPECT_DOUBLE_EQ(c.charFormat().fontPointSize(), 13);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), u("Arial"));
    // Block 0 is the title and blocks 1 and 2 are the empty lines after it, so block 3 is the
    // first "Datum" line.
    const QTextBlock day = doc.rtfTextControl->document()->findBlockByNumber(3);
    QTextCursor d(day);
    d.setPosition(day.position() + 2);
    EXPECT_DOUBLE_EQ(d.charFormat().fontPointSize(), 11);
    const RichTextFormat::Indents in = RichTextFormat::indents(day.blockFormat());
    // A first line at -2500 against a left indent of 2500 puts the caption at the margin. The tab
    // stop at 2500 puts the value in line with the continued lines, 125 pt in.
    EXPECT_EQ(in.first, -2500);
    EXPECT_EQ(in.left, 2500);
    EXPECT_EQ(in.tabs, QList<int>{2500});
    EXPECT_EQ(doc.rtfTextControl->document()->findBlockByNumber(0).blockFormat().property(
                  RichTextFormat::FirstTw).toInt(),
              -2500);
    EXPECT_TRUE(doc.rtfTextControl->isEnabled());
}

TEST_P(DiaryReportTest, AnEmptyResultSaysSoAndLeavesTheWindowEmpty)
{
    frmRtf doc;
    // No day has been added, so the recordset is open but has no rows.
    Recordset rs = days();
    const int from = mark();
    script({u("msgbox: OK")});
    EXPECT_FALSE(doc.TGBAusgabeRTF(rs));
    EXPECT_EQ(textsSince(from), QStringList{u("Keine Datensätze vorhanden!")});
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Hinweis"));
    EXPECT_EQ(textOf(doc), QString());
    EXPECT_FALSE(rs.isOpen());
    // A null cursor means that no override is left on the application's stack, even on this early
    // way out.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(DiaryReportTest, AMissingExcavationLeavesTwoBlanksAtTheTitlesEnd)
{
    someDays(1);
    // Excavation 7 has no row. Only the title depends on this, since days() still returns the day
    // of excavation 1 and the run does not end as empty.
    Navigation::setAktAsgID(7);
    frmRtf doc;
    Recordset rs = days();
    EXPECT_TRUE(doc.TGBAusgabeRTF(rs));
    EXPECT_TRUE(textOf(doc).startsWith(u("Grabungstagebuch der Ausgrabung  \r\n")));
}

TEST_P(DiaryReportTest, StopDuringTheThirdDayKeepsThreeDaysAndUndoesThePreparations)
{
    someDays(8);
    frmRtf doc;
    Recordset rs = days();
    QStringList status;
    QTimer poll;
    // With interval 0 the timer fires each time events are processed, so it can step in only when
    // the running writer lets the event loop work.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Waits until the third day's weather is in the document, so that the click falls into
        // that day and not between two runs of the loop.
        if (textOf(doc).contains(u("Tag 3")))
            if (QWidget *p = visibleProgressWindow())
                p->findChild<QPushButton *>(u("btnStopAusgabe"))->click();
    });
    poll.start();
    // A stopped run still counts as a success. The day in progress is finished with its two empty
    // lines, and the fourth is not begun.
    EXPECT_TRUE(doc.TGBAusgabeRTF(rs));
    poll.stop();
    EXPECT_EQ(textOf(doc).count(u("Datum: ")), 3);
    EXPECT_TRUE(textOf(doc).endsWith(u("Wetter: \tTag 3\r\n\r\n\r\n")));
    EXPECT_TRUE(doc.rtfTextControl->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(visibleProgressWindow(), nullptr);
    EXPECT_FALSE(OutputRun::active());
    EXPECT_FALSE(rs.isOpen());
}

TEST_P(DiaryReportTest, AnErrorLeftEndsTheRunWithItsClosingStepsAndReportsFailure)
{
    someDays(5);
    frmRtf doc;
    Recordset rs = days();
    // The recordset goes away under the writer after the second day.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The isOpen() check makes the timer close the recordset once only, although it keeps
        // firing until the run ends.
        if (textOf(doc).contains(u("Tag 2")) && rs.isOpen())
            rs.close();
    });
    script({u("error: 2")});
    const int from = mark();
    poll.start();
    EXPECT_FALSE(doc.TGBAusgabeRTF(rs));
    poll.stop();
    // Exactly one error dialog: the answer given ends the run, with no second attempt on the
    // closed recordset. The two days already written stay in the document.
    EXPECT_EQ(kindsSince(from), QStringList{u("error")});
    EXPECT_EQ(textOf(doc).count(u("Datum: ")), 2);
    EXPECT_TRUE(doc.rtfTextControl->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(visibleProgressWindow(), nullptr);
    EXPECT_FALSE(OutputRun::active());
}

TEST_P(DiaryReportTest, TheStaffLineOfADayIsWrittenAtTheInsertionPointOrNotAtAll)
{
    someDays(2);
    // Only day 2 has staff. Day 1 must therefore add nothing, not even an empty "Mitarbeiter:"
    // line.
    assign(2, 2, u("NULL"), u("'-1'"));
    frmRtf doc;
    // Text already in the document shows that the staff line is added after it and does not
    // replace it.
    doc.sink().selText(u("vorher\r\n"));
    qint32 day = 1;
    doc.TGBDetailAusgabeRTF(day);
    EXPECT_EQ(textOf(doc), u("vorher\r\n"));
    day = 2;
    doc.TGBDetailAusgabeRTF(day);
    EXPECT_EQ(textOf(doc), u("vorher\r\nMitarbeiter:\tJan Ott ( Urlaub)\r\n"));
}

// Records what a writer typed, paragraphs as "¶".
class TypedDocument : public WordProcessorDocument
{
public:
    // Breaks inside a text stay CR LF while paragraphs are recorded as "¶", so a test can see
    // which of the two ways the writer used.
    void typeText(const QString &text) override { typed += text; }
    void typeParagraph() override { typed += u("¶"); }
    void setVisible(bool visible) override { shown = visible; }
    QString typed;
    bool shown = false;
};

TEST_P(DiaryReportTest, TheWordProcessorGetsTitleAndFieldLinesButNoStaff)
{
    addDay(1, u("2024-01-02 00:00:00"), u("'1899-12-30 07:05:00'"), u("NULL"), u("'x'"),
           u("'regen'"), u("'erste\r\nzweite'"));
    addDay(2, u("2024-01-03 00:00:00"), u("NULL"), u("NULL"), u("NULL"), u("NULL"), u("NULL"));
    // Day 1 has both a text in the staff column and an assigned member; neither may reach the word
    // processor.
    assign(1, 1, u("NULL"), u("NULL"));
    frmRtf doc;
    Recordset rs = days();
    TypedDocument wp;
    EXPECT_TRUE(doc.TGBAusgabeWORD(rs, wp));
    // The title and a value's continued lines bring their breaks along as CR LF in the text, while
    // each field ends with a paragraph. Of the three "¶" after a day, the first ends its last
    // field and the other two are the empty lines.
    EXPECT_EQ(wp.typed.toStdString(),
              std::string("Grabungstagebuch der Ausgrabung Nordfeld\r\n\r\n\r\n"
                          "Datum: \t02.01.2024¶Arbeitsbeginn: \t7:05 Uhr¶Wetter: \tRegen¶"
                          "Bemerkungen: \tErste\r\n\tzweite¶¶¶"
                          "Datum: \t03.01.2024¶¶¶"));
    EXPECT_TRUE(wp.shown);
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(doc.rtfTextControl->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The run starts from the RTF window but must leave that window's own document empty.
    EXPECT_EQ(textOf(doc), QString());

    // No days: the message, and the empty document is still shown.
    Recordset none = Navigation::executeSQL(u("SELECT TagebuchID FROM tbTagebuch WHERE 1 = 0"));
    TypedDocument empty;
    script({u("msgbox: OK")});
    const int from = mark();
    EXPECT_FALSE(doc.TGBAusgabeWORD(none, empty));
    EXPECT_EQ(textsSince(from), QStringList{u("Keine Datensätze vorhanden!")});
    EXPECT_TRUE(empty.shown);
    EXPECT_EQ(empty.typed, QString());
}

TEST_P(DiaryReportTest, TheWordProcessorDocumentIsAnOpenDocumentTextOpenedOnTheDesktop)
{
    someDays(2);
    // The desktop has a program for OpenDocument texts.
    const QString bin = dataPath(u("bin"));
    ASSERT_TRUE(QDir().mkdir(bin));
    const QString tool = bin + u("/xdg-mime");
    // Stands in for the desktop's lookup tool. It names a program for "query default" and ends any
    // other call successfully without output, so the test does not depend on what is installed.
    writeBytes(tool, "#!/bin/sh\n[ \"$1 $2\" = \"query default\" ] && echo writer.desktop\nexit 0\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front so that this script is found before an installed xdg-mime.
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    QStringList opened;
    const Module1::DesktopOpener previous =
        Module1::setDesktopOpener([&](const QString &target, const QString &) {
            opened << target;
            return true;
        });
    frmRtf doc;
    Recordset rs = days();
    EXPECT_TRUE(doc.TGBAusgabeWORD(rs));
    // Opener and PATH are restored before the first ASSERT. A failed ASSERT leaves the test at
    // once, and the opener would then keep a reference to the local list opened.
    Module1::setDesktopOpener(previous);
    qputenv("PATH", path);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(u(".odt")));
    QProcess unzip;
    // An OpenDocument text is a zip archive with its body in content.xml. The option -p writes
    // that member to standard output, so nothing has to be unpacked to disk.
    unzip.start(u("unzip"), {u("-p"), opened.first(), u("content.xml")});
    ASSERT_TRUE(unzip.waitForFinished(5000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    QFile::remove(opened.first());
    EXPECT_TRUE(xml.contains(u("Grabungstagebuch der Ausgrabung Nordfeld"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u("Tag 2")));
}

// Covers only the TEST_P cases of the fixture. The two plain TESTs at the top need no database and
// run once.
SEDIMO_DB_BACKENDS(DiaryReportTest);

} // namespace
