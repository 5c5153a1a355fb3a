/*
 * Checks the program log, the database error text and the exception report by the files, texts and
 * dialogs they produce. The fixture tests write through Module1::writeLogLine or
 * Module1::protokollException into the data folder, then read the files back and compare them, by
 * pattern where a time stamp makes the content vary. An exception also opens a message box, so its
 * answer has to be scripted before the call. Connection hooks and database folder are state of
 * Module1 that outlasts a test, so the fixture resets them.
 */
#include "core/Cp1252.h"
#include "core/Module1_connection.h"
#include "core/Module1_log.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Unanchored on purpose, so that it can be joined with the text that follows it. It checks the
// layout of the digits, not whether the date exists.
const QString kDateTime = QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d");

// Anchors with \A and \z because "$" would also match before a final line feed, and log entries
// end in one. The anchors are joined on directly, so a pattern with a top-level "|" needs its own
// group.
bool matchesWhole(const QString &pattern, const QString &text)
{
    return QRegularExpression(QStringLiteral("\\A") + pattern + QStringLiteral("\\z"))
        .match(text)
        .hasMatch();
}

// Takes the number as 64 bits so that codes such as 0x80004005 can be written as they are,
// although they exceed the signed 32-bit range.
DbError dbError(qint64 number, qint32 native = 0, const QString &state = QString(),
                qint32 helpContext = 0)
{
    DbError e;
    e.source = QStringLiteral("Microsoft OLE DB Provider");
    e.description = QStringLiteral("Fehler beim Öffnen");
    // Going through quint32 keeps the bit pattern: 0x80004005 is 2147500037 and becomes
    // -2147467259, the E_FAIL value used further down.
    e.number = qint32(quint32(number));
    e.nativeError = native;
    e.sqlState = state;
    // Set for every error, while the context is 0 by default. The rows with context 0 expect no
    // help line, so the file name alone must not produce one.
    e.helpFile = QStringLiteral("hilfe.chm");
    e.helpContext = helpContext;
    return e;
}

} // namespace

class ProgramLogTest : public SedimoTest
{
protected:
    void TearDown() override
    {
        // Hooks set by a test capture its local variables by reference. They have to go before
        // anything could call them after the test body has ended.
        Module1::setConnectionHooks({});
        Module1::setDbFolder(QString());
        SedimoTest::TearDown();
    }
    // Decodes the file for text comparisons; tests that are about the exact bytes use readBytes
    // directly.
    QString log(const char *name) const
    {
        return Cp1252::decode(readBytes(dataPath(QLatin1String(name))));
    }
};

TEST_F(ProgramLogTest, LogAboveTwoMillionBytesIsMovedAsideFirst)
{
    struct Case
    {
        int kind;
        const char *log;
        const char *old;
        qint64 size;
        bool rotates;
    };
    // The limit is exclusive and is compared with the size before writing: at 2000000 bytes the
    // entry is still appended, which takes the file over the limit, and one byte more moves it
    // aside.
    const Case cases[] = {
        {1, "Sedimo.log", "Sedimo.old", 2000000, false},
        {1, "Sedimo.log", "Sedimo.old", 2000001, true},
        {2, "Sedimodebug.log", "Sedimodebug.old", 2000000, false},
        {2, "Sedimodebug.log", "Sedimodebug.old", 2000001, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.log)).arg(c.size).toStdString());
        const QString path = dataPath(QLatin1String(c.log));
        const QString old = dataPath(QLatin1String(c.old));
        // Both rows of a kind use the same two files, so a leftover .old file would spoil the
        // check for its absence.
        QFile::remove(old);
        QByteArray before(c.size, 'x');
        // Marks the start of the old content. Six letters replace six bytes, so the size stays
        // exactly the one under test.
        before.replace(0, 6, "ERSTER");
        writeBytes(path, before);

        Module1::writeLogLine(QStringLiteral("neu"), c.kind);

        const QByteArray after = readBytes(path);
        // Kind 1 puts date and tab before the text, kind 2 writes the text alone; both close with
        // an empty line.
        const QString entry = (c.kind == 1 ? kDateTime + QStringLiteral("\t") : QString()) +
                              QStringLiteral("neu\r\n\r\n");
        if (c.rotates) {
            EXPECT_EQ(readBytes(old), before);
            EXPECT_TRUE(matchesWhole(entry, QString::fromLatin1(after)));
        } else {
            EXPECT_FALSE(QFile::exists(old));
            EXPECT_TRUE(after.startsWith(before));
            // Cutting off the old bytes leaves just what this call appended.
            EXPECT_TRUE(matchesWhole(entry, QString::fromLatin1(after.mid(before.size()))));
        }
    }
}

TEST_F(ProgramLogTest, ProgramLogEntriesCarryDateAndEndWithAnEmptyLine)
{
    Module1::writeLogLine(QStringLiteral("a"), 1);
    Module1::writeLogLine(QStringLiteral("b"), 1);
    EXPECT_TRUE(matchesWhole(kDateTime + QStringLiteral("\ta\r\n\r\n") + kDateTime +
                                 QStringLiteral("\tb\r\n\r\n"),
                             log("Sedimo.log")));
    Module1::writeLogLine(QStringLiteral("c"), 2);
    EXPECT_EQ(readBytes(dataPath(QStringLiteral("Sedimodebug.log"))), QByteArray("c\r\n\r\n"));
}

TEST_F(ProgramLogTest, NamedFileIgnoresKindDateAndLimit)
{
    const QString acad = dataPath(QStringLiteral("ACAD.log"));
    // The last argument chooses between replacing (false) and appending (true): "zwei" lands
    // behind "eins", and "drei" then removes both. Entries in a named file end in a single CR LF.
    Module1::writeLogLine(QStringLiteral("eins"), 1, QStringLiteral("ACAD.log"), false);
    Module1::writeLogLine(QStringLiteral("zwei"), 2, QStringLiteral("ACAD.log"), true);
    EXPECT_EQ(readBytes(acad), QByteArray("eins\r\nzwei\r\n"));
    Module1::writeLogLine(QStringLiteral("drei"), 1, QStringLiteral("ACAD.log"), false);
    EXPECT_EQ(readBytes(acad), QByteArray("drei\r\n"));

    // One byte over the limit that moves the program logs aside.
    const QByteArray big(2000001, 'x');
    writeBytes(acad, big);
    Module1::writeLogLine(QStringLiteral("vier"), 1, QStringLiteral("ACAD.log"), true);
    EXPECT_EQ(readBytes(acad), big + "vier\r\n");
    // The complete listing shows that neither a moved file nor one of the program logs was created
    // along the way.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files), QStringList{QStringLiteral("ACAD.log")});
}

TEST_F(ProgramLogTest, LogTextIsWindows1252)
{
    Module1::writeLogLine(QStringLiteral("Schlüssel ä"), 2);
    // Each umlaut must be one byte; UTF-8 would write two. The escape \xfc ends at "s" because
    // that is no hex digit, whereas a letter from a to f would be taken into it.
    EXPECT_EQ(readBytes(dataPath(QStringLiteral("Sedimodebug.log"))),
              QByteArray("Schl\xfcssel \xe4\r\n\r\n"));
}

TEST(ProgramLogAdo, DatabaseErrorText)
{
    // A null list falls back to the given text. The section call drops the first line before the
    // comparison.
    EXPECT_EQ(Module1::getADOErrorText(nullptr, QStringLiteral("Objekt erforderlich"))
                  .section(QStringLiteral("\r\n"), 1),
              QStringLiteral("Objekt erforderlich\r\n"));
    const DbErrorList none;
    // An empty list is not the same as a null one: the result is completely empty, without even a
    // time stamp.
    EXPECT_EQ(Module1::getADOErrorText(&none), QString());

    const QString t3 = QStringLiteral("\t\t\t");
    struct Case
    {
        const char *name;
        DbError error;
        QString numberLine;
        QString extra; // further lines between the source line and the number line, or after it
    };
    // The upper 16 bits choose the label: 0x800A and 0x8004 show the lower half in decimal, other
    // codes appear whole in hexadecimal. A native error other than 0 is given in decimal, in
    // hexadecimal and as its lower 16 bits, so 70000 is &H11170 and then 70000 - 65536 = 4464.
    const Case cases[] = {
        {"database access library", dbError(0x800A0000 | 3001),
         QStringLiteral("(ADO-Fehlernummer: 3001)"), QString()},
        {"provider interface", dbError(0x80040000 | 3604),
         QStringLiteral("(OLEDB-Fehlernummer: 3604)"), QString()},
        {"any other code in hexadecimal", dbError(0x80004005),
         QStringLiteral("(Fehlercode (hexadezimal): 80004005)"), QString()},
        {"small code without leading zeros", dbError(0x2A),
         QStringLiteral("(Fehlercode (hexadezimal): 2A)"), QString()},
        {"native error", dbError(0x80004005, 1017),
         QStringLiteral("(Fehlercode (hexadezimal): 80004005; NativeError: 1017 / &H3F9 / 1017)"),
         QString()},
        {"native error above 16 bits", dbError(0x80004005, 70000),
         QStringLiteral(
             "(Fehlercode (hexadezimal): 80004005; NativeError: 70000 / &H11170 / 4464)"),
         QString()},
        {"SQL state", dbError(0x80004005, 0, QStringLiteral("42P01")),
         QStringLiteral("(Fehlercode (hexadezimal): 80004005)"), QStringLiteral("sqlstate")},
        {"help context", dbError(0x80004005, 0, QString(), 4711),
         QStringLiteral("(Fehlercode (hexadezimal): 80004005)"), QStringLiteral("help")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DbErrorList list{c.error};
        const QStringList l = Module1::getADOErrorText(&list).split(QStringLiteral("\r\n"));
        QStringList expected{t3 +
                             QStringLiteral("(0) Microsoft OLE DB Provider: Fehler beim Öffnen ")};
        // The order of the appends is the expected line order: SQL state before the number line,
        // help after it.
        if (c.extra == QLatin1String("sqlstate"))
            expected.append(t3 + QStringLiteral("(SQLState: 42P01) "));
        expected.append(t3 + c.numberLine);
        if (c.extra == QLatin1String("help"))
            expected.append(t3 + QStringLiteral("Hilfedatei: hilfe.chm ID: 4711"));
        expected.append(QString()); // the closing empty line
        expected.append(QString()); // after its CR LF
        // The one line more is the time stamp in front, which changes with each run and is
        // therefore matched by pattern.
        ASSERT_EQ(l.size(), expected.size() + 1);
        EXPECT_TRUE(matchesWhole(kDateTime, l.first())) << l.first().toStdString();
        EXPECT_EQ(l.mid(1), expected);
    }

    const DbErrorList two{dbError(0x80004005), dbError(0x800A0000 | 3021)};
    const QString both = Module1::getADOErrorText(&two);
    // Errors are numbered from 0 in list order.
    EXPECT_LT(both.indexOf(t3 + QStringLiteral("(0) ")), both.indexOf(t3 + QStringLiteral("(1) ")));
    EXPECT_TRUE(both.contains(QStringLiteral("(ADO-Fehlernummer: 3021)")));
}

TEST_F(ProgramLogTest, ExceptionWithEFailRepairsTheDatabaseBetweenItsLogLines)
{
    struct Case
    {
        const char *name;
        bool repairHook;
        const char *repairLine;
    };
    const Case cases[] = {
        {"with a repair", true, "Datenbank repariert."},
        {"without a way to repair", false, "Datenbank konnte nicht repariert werden."},
    };
    // The repair is expected to receive this folder joined with the database file name.
    Module1::setDbFolder(QStringLiteral("/daten/"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with a fresh log, otherwise the count of five entries would include
        // those of the row before.
        QFile::remove(dataPath(QStringLiteral("Sedimo.log")));
        // Records the order of the hook calls. The lambdas refer to this list, so each row
        // installs its own hooks before it triggers the exception.
        QStringList calls;
        Module1::ConnectionHooks hooks;
        hooks.isOpen = [] { return true; };
        hooks.close = [&] { calls.append(QStringLiteral("close")); };
        hooks.reopen = [&] {
            calls.append(QStringLiteral("reopen"));
            return true;
        };
        // Without this hook the repair step is skipped and logged as failed, but the connection
        // must still be closed and reopened.
        if (c.repairHook)
            hooks.repair = [&](const QString &path) {
                calls.append(QStringLiteral("repair ") + path);
                return true;
            };
        Module1::setConnectionHooks(hooks);
        script({QStringLiteral("msgbox: OK")});

        Module1::protokollException(
            SedimoError(-2147467259, QStringLiteral("Unbekannter Fehler E_FAIL")),
            QStringLiteral("frmInfo.Form_Load"), false);

        QStringList expectedCalls{QStringLiteral("close")};
        if (c.repairHook)
            expectedCalls.append(QStringLiteral("repair /daten/Kelvasa.mdb"));
        expectedCalls.append(QStringLiteral("reopen"));
        EXPECT_EQ(calls, expectedCalls);

        // Entries are separated by their empty line, and the part up to the first tab is the date.
        // The first entry counts towards the five but its text is not compared; the other four
        // must frame the repair in this order.
        QStringList lines;
        for (const QString &entry :
             log("Sedimo.log").split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts))
            lines.append(entry.section(QLatin1Char('\t'), 1));
        ASSERT_EQ(lines.size(), 5) << log("Sedimo.log").toStdString();
        EXPECT_EQ(
            lines.mid(1),
            (QStringList{
                QStringLiteral("E_FAIL wurde zurückgegeben - Verbindung wird geschlossen!"),
                QStringLiteral("Es wird versucht, die Datenbak zu reparieren..."),
                QString::fromUtf8(c.repairLine),
                QStringLiteral("E_FAIL wurde zurückgegeben - Verbindung wird neu geöffnet!")}));
    }
}

TEST_F(ProgramLogTest, ExceptionReportFileAndMessage)
{
    script({QStringLiteral("msgbox: OK")});
    // The text carries a password so that its masking can be checked in the message box and in the
    // report file.
    Module1::protokollException(
        SedimoError(91, QStringLiteral("Objektvariable nicht festgelegt (Password=Geheim;)")),
        QStringLiteral("frmInfo.Form_Load"), true, QStringLiteral("Hinweis"));

    ASSERT_EQ(dialogs().transcript().size(), 1);
    const QJsonObject box = dialogs().transcript().first();
    EXPECT_EQ(box.value(QStringLiteral("title")).toString(), QStringLiteral("Sedimo"));
    // The lines of the message are separated by a bare CR, unlike the CR LF in the files.
    const QStringList msg = box.value(QStringLiteral("text")).toString().split(QLatin1Char('\r'));
    ASSERT_EQ(msg.size(), 6);
    EXPECT_EQ(msg[0], QStringLiteral("Sedimo Ausnahme"));
    EXPECT_EQ(msg[2], QStringLiteral("Ausnahme Nummer : 91"));
    EXPECT_EQ(msg[3], QStringLiteral("Betroffene Prozedur: frmInfo.Form_Load"));
    EXPECT_FALSE(msg[4].contains(QStringLiteral("Geheim")));
    EXPECT_EQ(msg[5], QStringLiteral("Hinweis"));

    const QStringList reports =
        QDir(dataDir()).entryList({QStringLiteral("*Error.log")}, QDir::Files);
    // The file name depends on the time of day, so the report is found by wildcard, and there must
    // be exactly one.
    ASSERT_EQ(reports.size(), 1);
    // Seconds since midnight in German number form, up to seven digits.
    EXPECT_TRUE(matchesWhole(QStringLiteral("\\d{1,5}(,\\d{1,6})?Error\\.log"), reports.first()))
        << reports.first().toStdString();
    const QString body = Cp1252::decode(readBytes(dataPath(reports.first())));
    // These are pattern fragments, so literal dots, brackets and asterisks are escaped. The
    // password must appear as three asterisks.
    const QStringList item = {
        QStringLiteral("Fehler erkannt in Programm : Sedimo"),
        QStringLiteral("Datum : \\d{4}-\\d\\d-\\d\\d"),
        QStringLiteral("Zeit  : \\d\\d:\\d\\d:\\d\\d"),
        QStringLiteral("Fehler Nummer : 91"),
        QStringLiteral(
            "Fehler Beschreibung : Objektvariable nicht festgelegt \\(Password=\\*\\*\\*;\\)"),
        QStringLiteral("Betroffene Prozedur : frmInfo\\.Form_Load"),
        QString(50, QLatin1Char('-')),
    };
    QString pattern;
    // Each item's text already ends in CR LF inside the quotes, so the closing quote stands on a
    // line of its own, followed by another CR LF.
    for (const QString &i : item)
        pattern += QLatin1Char('"') + i + QStringLiteral("\r\n\"\r\n");
    EXPECT_TRUE(matchesWhole(pattern, body)) << body.toStdString();
    // Without a connection object the program log keeps the run-time error text.
    EXPECT_TRUE(log("Sedimo.log").contains(QStringLiteral("Objektvariable nicht festgelegt")));
}
