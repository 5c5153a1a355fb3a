/*
 * Follows an error from the moment it is thrown to what the user and the disk get: the dialog, the
 * debug log, the protocol file, the mail link, the printout and the end of the process. Most tests
 * queue script lines that press dialog buttons or answer message boxes, then let a Scope step
 * throw, and afterwards read the files and the dialog transcript. The lines must be queued in the
 * order in which the dialogs appear, before the error is raised. The fixture sets module-wide
 * state such as the database folder, the connection hooks and the link opener, and clears these
 * again at the end.
 */
#include "core/Cp1252.h"
#include "core/ErrPtnr.h"
#include "core_ui/ErrPtnrDialog.h"
#include "core/Module1_connection.h"
#include "core/Module1_log.h"
#include "core/Module1_settings.h"
#include "core/mHelper.h"
#include "core_ui/mHelper_print.h"
#include "core/mHelper_system.h"
#include "testsupport/TestFixtures.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <cstdlib>

namespace {

// Rule and indent are compared character by character with the protocol, so their lengths of 70
// and 10 are part of the expected layout.
const QString kRule = QString(70, QLatin1Char('-'));
const QString kIndent = QString(10, QLatin1Char(' '));

QString text(const QByteArray &bytes)
{
    // The log and the protocol file hold Windows-1252 bytes; reading them as UTF-8 would spoil the
    // umlauts.
    return Cp1252::decode(bytes);
}

// The answers the error dialog's script lines give.
QString clickLine(const char *button)
{
    // The button is given by its object name with its index, such as cmdProtocol(1), and the
    // dialog by its object name ErrPtnr.
    return QStringLiteral("dialog: ErrPtnr click ") + QLatin1String(button);
}

} // namespace

class ErrorProtocolTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        Module1::setDbKind(0);
        // Shows up in the protocol's database line, which the full protocol test expects as
        // /daten/grabung/Kelvasa.mdb.
        Module1::setDbFolder(QStringLiteral("/daten/grabung/"));
        Module1::ConnectionHooks hooks;
        hooks.isOpen = [] { return true; };
        Module1::setConnectionHooks(hooks);
        mHelper::setPrintToPdfForTests(QString());
        // Collects the links instead of starting a mail program; returning true reports the link
        // as opened.
        ErrPtnrDialog::setUrlOpener([this](const QUrl &u) {
            m_opened.append(u);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener holds a pointer to this fixture and so has to go before the fixture is
        // destroyed.
        ErrPtnrDialog::setUrlOpener({});
        mHelper::setPrintToPdfForTests(QString());
        Module1::setConnectionHooks({});
        Module1::setDbFolder(QString());
        SedimoTest::TearDown();
    }

    // A procedure whose second step fails with the given error; returns the
    // procedure's scope state through the out parameters.
    qint16 failingProcedure(const SedimoError &err, bool *secondStepRan = nullptr)
    {
        ErrPtnr::Scope scope(QStringLiteral("mTest"),
                             QStringLiteral("Function work(n As Long) As Long"));
        // Recorded below the procedure's trace entry, where the protocol shows it as n, a tab and
        // 7.
        scope.param(QStringLiteral("n"), 7);
        scope.step([] {});
        // The dialog runs inside this call: the step returns only after the scripted answer has
        // been given.
        scope.step([&] { throw err; });
        bool ran = false;
        // Runs after the answer Continue but is skipped after Leave, which is how callers tell the
        // two apart.
        scope.step([&] { ran = true; });
        if (secondStepRan)
            *secondStepRan = ran;
        // The answer is read while the scope still exists; it ends with this function.
        return scope.lastAnswer();
    }

    QString debugLog() const
    {
        return text(readBytes(dataPath(QStringLiteral("Sedimodebug.log"))));
    }
    QString protocolFile() const { return dataPath(QStringLiteral("Sedimo.ERR")); }

    // Picks out the message boxes alone. The error dialog has its own transcript entry of another
    // kind, so it does not disturb the counts.
    QStringList messageTexts() const
    {
        QStringList out;
        for (const QJsonObject &e : dialogs().transcript())
            if (e.value(QStringLiteral("kind")).toString() == QLatin1String("msgbox"))
                out.append(e.value(QStringLiteral("text")).toString());
        return out;
    }

    QList<QUrl> m_opened;
};

TEST_F(ErrorProtocolTest, LeaveAnswerAppendsTheFullProtocolToTheDebugLog)
{
    // Entered before the failing procedure, so the protocol must list it below that procedure and
    // its parameter.
    ErrPtnr::CallStack(QStringLiteral("[frmMain] Sub MDIForm_Load()"));
    script({QStringLiteral("error: 2")});
    // Starts as true, so that the false expected below must have been written by the procedure.
    bool secondRan = true;
    EXPECT_EQ(failingProcedure(SedimoError(11, QStringLiteral("Division durch Null")), &secondRan),
              ErrPtnr::Leave);
    EXPECT_FALSE(secondRan);

    // The raw bytes are needed here, because the line ends are checked before the text is decoded.
    const QByteArray bytes = readBytes(dataPath(QStringLiteral("Sedimodebug.log")));
    ASSERT_FALSE(bytes.isEmpty());
    // Every line ends with CR LF: no bare LF and no bare CR.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    // Equal counts mean that each CR belongs to a CR LF pair; the check before it does the same
    // for the line feeds.
    EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
    ASSERT_TRUE(bytes.endsWith("\r\n\r\n\r\n")); // the entry is followed by an empty line

    // The three line ends after the last rule leave three empty strings at the end of the split,
    // matching the last three expected items.
    const QStringList l = text(bytes).split(QStringLiteral("\r\n"));
    const QString time = QStringLiteral("\\d\\d:\\d\\d:\\d\\d");
    // Items that begin with RE: are patterns for parts that change from run to run or between
    // machines, such as times and system data. The others must match literally, tabs included.
    const QStringList expected = {
        kRule,
        QStringLiteral("F E H L E R P R O T O K O L L "),
        kRule,
        QStringLiteral("Sedimo  V1.6.790 - Fehlermeldung"),
        kRule,
        QStringLiteral("FEHLERBESCHREIBUNG:"),
        QString(),
        kIndent + QStringLiteral("Fehler-Nr:\t11 (Division durch Null)"),
        kIndent + QStringLiteral("Modul:\tmTest"),
        kIndent + QStringLiteral("Prozedur:\twork"),
        kIndent + QStringLiteral("Zeilen-Nr.:\t0"),
        QStringLiteral("RE:") + kIndent + QStringLiteral("Datum/Zeit:\t\\d\\d-\\d\\d-\\d{4} / ") +
            time,
        kRule,
        QStringLiteral("CALLSTACK:"),
        QStringLiteral("RE:") + kIndent + time +
            QStringLiteral(" \\[mTest\\] Function work\\(n As Long\\) As Long"),
        kIndent + QStringLiteral("\tn:\t7"),
        QStringLiteral("RE:") + kIndent + time +
            QStringLiteral(" \\[frmMain\\] Sub MDIForm_Load\\(\\)"),
        kRule,
        QStringLiteral("SYSTEMINFO:"),
        QStringLiteral("RE:") + kIndent + QStringLiteral("Plattform:\t.*"),
        QStringLiteral("RE:") + kIndent + QStringLiteral("Version:\t.*"),
        QStringLiteral("RE:") + kIndent + QStringLiteral("Build:\t.*   .*"),
        kRule,
        QStringLiteral("PROGRAMMINFO:"),
        kIndent + QStringLiteral("Version:\t1.6.790"),
        kIndent + QStringLiteral("Benutzer:\t") + mHelper::getWindowsUser(),
        kIndent + QStringLiteral("Datenbank:\t/daten/grabung/Kelvasa.mdb"),
        kRule,
        QString(), // the protocol's own line end, then the log's line end and empty line
        QString(),
        QString(),
    };
    // Stops the test when the counts differ, since the loop below uses one index for both lists
    // and would run past the shorter one.
    ASSERT_EQ(l.size(), expected.size()) << text(bytes).toStdString();
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        if (expected[i].startsWith(QLatin1String("RE:"))) {
            // The RE: mark is cut off and the pattern anchored at both ends, so extra text in a
            // line counts as a difference.
            const QRegularExpression re(QLatin1Char('^') + expected[i].mid(3) + QLatin1Char('$'));
            EXPECT_TRUE(re.match(l[i]).hasMatch()) << l[i].toStdString();
        } else {
            EXPECT_EQ(l[i], expected[i]);
        }
    }
}

TEST_F(ErrorProtocolTest, ServerDatabaseLineNamesProductAndHost)
{
    Module1::ConnectionHooks hooks;
    hooks.isOpen = [] { return true; };
    // Supplies the product name in front of "auf"; the host after it comes from setServerHost().
    hooks.dbmsName = [] { return QStringLiteral("PostgreSQL"); };
    Module1::setConnectionHooks(hooks);
    Module1::setDbKind(2);
    Module1::setServerHost(QStringLiteral("grabungsserver"));
    script({QStringLiteral("error: 2")});
    failingProcedure(SedimoError(5, QStringLiteral("x")));
    // Kind and host go back to the values for a file database. The log is already written by now,
    // so this does not affect the check below.
    Module1::setDbKind(0);
    Module1::setServerHost(QString());
    EXPECT_TRUE(debugLog().contains(
        kIndent + QStringLiteral("Datenbank:\tPostgreSQL auf grabungsserver\r\n")));
}

TEST_F(ErrorProtocolTest, SaveButtonWritesTheProtocolFileAndTheDialogStaysForAnAnswer)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The save button leaves the dialog open, so three answers are needed: the click, the OK for
    // the notice about the written file, and the button that ends the dialog.
    script(
        {clickLine("cmdProtocol(1)"), QStringLiteral("msgbox: OK"), clickLine("cmdContinue(2)")});
    EXPECT_EQ(failingProcedure(SedimoError(5, QStringLiteral("Ungültiger Prozeduraufruf"))),
              ErrPtnr::Leave);
    // The busy pointer of a long operation is gone when the dialog shows.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    const QByteArray file = readBytes(protocolFile());
    // The file holds the protocol followed by one more CR LF, so the protocol text alone would not
    // match.
    EXPECT_EQ(file, Cp1252::encode(ErrPtnr::lastReport().protocol + QStringLiteral("\r\n")));
    EXPECT_TRUE(file.contains("Ung\xfcltiger")); // Windows-1252, not UTF-8
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(messageTexts().first(), QStringLiteral("Das Fehlerprotokoll wurde in die Datei '") +
                                          protocolFile() + QStringLiteral("' geschrieben !"));
    // The error itself is recorded with the answer given in the dialog.
    const QJsonObject last = dialogs().transcript().last();
    EXPECT_EQ(last.value(QStringLiteral("kind")).toString(), QStringLiteral("error"));
    EXPECT_EQ(last.value(QStringLiteral("answer")).toInt(), 2);
}

TEST_F(ErrorProtocolTest, SaveOverAnExistingFileAsksFirst)
{
    struct Case
    {
        const char *answer;
        bool replaced;
    };
    for (const Case &c : {Case{"Nein", false}, Case{"Ja", true}}) {
        SCOPED_TRACE(c.answer);
        // Written anew for each case, so that both start from the same old content.
        writeBytes(protocolFile(), "alter Inhalt");
        // The transcript keeps growing across the cases; entries from this index on belong to the
        // present one.
        const int before = int(dialogs().transcript().size());
        QStringList lines = {clickLine("cmdProtocol(1)"),
                             QStringLiteral("msgbox: ") + QLatin1String(c.answer)};
        // Only a replaced file brings up the second box with the confirmation, so only then is
        // there a further answer to queue.
        if (c.replaced)
            lines.append(QStringLiteral("msgbox: OK"));
        lines.append(clickLine("cmdContinue(2)"));
        script(lines);
        failingProcedure(SedimoError(5, QStringLiteral("x")));

        QStringList shown;
        for (int i = before; i < dialogs().transcript().size(); ++i)
            if (dialogs().transcript()[i].value(QStringLiteral("kind")).toString() ==
                QLatin1String("msgbox"))
                shown.append(dialogs().transcript()[i].value(QStringLiteral("text")).toString());
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), QStringLiteral("Vorhandene Datei '") + protocolFile() +
                                     QStringLiteral("' überschreiben ?"));
        EXPECT_EQ(shown.size(), c.replaced ? 2 : 1); // no confirmation after "Nein"
        if (c.replaced)
            EXPECT_EQ(readBytes(protocolFile()),
                      Cp1252::encode(ErrPtnr::lastReport().protocol + QStringLiteral("\r\n")));
        else
            EXPECT_EQ(readBytes(protocolFile()), QByteArray("alter Inhalt"));
    }
}

TEST_F(ErrorProtocolTest, MailButtonWritesFileCopiesProtocolAndOpensTheSupportLink)
{
    writeBytes(protocolFile(), "alter Inhalt"); // replaced without asking
    // The blanks around the address are there on purpose: the link checked below must come out
    // without them.
    ASSERT_TRUE(Module1::Write_INI(QStringLiteral("Support"), QStringLiteral("EMail"),
                                   QStringLiteral("  hilfe@grabung.example  ")));
    // Some other text goes in first, so that the later comparison proves the clipboard was
    // overwritten.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    script(
        {clickLine("cmdProtocol(2)"), QStringLiteral("msgbox: OK"), clickLine("cmdContinue(1)")});
    bool secondRan = false;
    EXPECT_EQ(failingProcedure(SedimoError(5, QStringLiteral("x")), &secondRan), ErrPtnr::Continue);
    EXPECT_TRUE(secondRan);

    const QString protocol = ErrPtnr::lastReport().protocol;
    EXPECT_EQ(readBytes(protocolFile()), Cp1252::encode(protocol + QStringLiteral("\r\n")));
    ASSERT_EQ(messageTexts().size(), 1);
    // The notice has its own CR LF breaks; the count of six is asserted first because lines are
    // then picked by index.
    const QStringList notice = messageTexts().first().split(QStringLiteral("\r\n"));
    ASSERT_EQ(notice.size(), 6);
    EXPECT_EQ(notice[1],
              QStringLiteral("wurden zu Ihrer Bequemlichkeit in die Zwischenablage kopiert."));
    EXPECT_EQ(notice[2], QString());
    EXPECT_EQ(notice[5], QStringLiteral("einfügen, indem Sie den Befehl 'Einfügen' aus dem Menü "
                                        "'Bearbeiten' ausführen."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), protocol);
    // One link exactly: the button must not open the mail program twice.
    ASSERT_EQ(m_opened.size(), 1);
    // The subject carries the short version 1.6, whereas the protocol itself shows 1.6.790.
    EXPECT_EQ(
        m_opened.first(),
        QUrl(QStringLiteral("mailto:hilfe@grabung.example?Subject=Sedimo 1.6 Fehlermeldung")));
    EXPECT_EQ(m_opened.first().scheme(), QStringLiteral("mailto"));
}

TEST(ErrorProtocolPrint, WordWrapOfProtocolLines)
{
    // Builds words from successive letters, so a moved word can be recognised: words(3, 2) gives
    // "aa bb cc".
    auto words = [](int count, int letters) {
        QStringList w;
        for (int i = 0; i < count; ++i)
            w.append(QString(letters, QChar(u'a' + i)));
        return w.join(QLatin1Char(' '));
    };
    const QString blanks20(20, QLatin1Char(' '));
    const QString line72 = words(8, 8); // 8 words of 8 letters and 7 blanks = 71
    ASSERT_EQ((line72 + QLatin1Char('x')).size(), 72);
    const QString line73 = words(8, 8) + QStringLiteral("xx"); // last word 10 letters
    ASSERT_EQ(line73.size(), 73);
    const QString longWord(80, QLatin1Char('w'));
    // 15 times 9 letters and 14 blanks between them make 149 characters.
    const QString line149 = words(15, 9); // 15 words of 10 with their blanks

    struct Case
    {
        const char *name;
        QString protocol;
        QStringList printed;
    };
    // A line takes up to 72 characters, not counting the blank printed after its last word. At 73
    // the last word moves down: seven words of 8 letters with 6 blanks stay, and the ten-letter
    // word follows behind a 20-blank indent. In the 149-character case the first line holds seven
    // words, the second the next seven (characters 70 to 139), and the third the last word. With
    // its indent the second line is 90 wide, which shows that the indent is left out of the count.
    const Case cases[] = {
        {"72 characters print on one line",
         line72 + QLatin1Char('x'),
         {line72 + QStringLiteral("x ")}},
        {"73 characters put the last word on a continuation line",
         line73,
         {words(7, 8) + QLatin1Char(' '),
          blanks20 + QString(8, QChar(u'h')) + QStringLiteral("xx ")}},
        {"a word longer than a line prints unbroken", longWord, {longWord + QLatin1Char(' ')}},
        {"a long word after a short one moves whole",
         QStringLiteral("ab ") + longWord,
         {QStringLiteral("ab "), blanks20 + longWord + QLatin1Char(' ')}},
        {"an empty line prints as one blank", QString(), {QStringLiteral(" ")}},
        {"continuation lines do not count their indent",
         line149,
         {words(7, 9) + QLatin1Char(' '), blanks20 + line149.mid(70, 70),
          blanks20 + QString(9, QChar(u'a' + 14)) + QLatin1Char(' ')}},
        {"lines are cut at CR LF and the final one prints blank",
         QStringLiteral("eins\r\n\r\nzwei\r\n"),
         {QStringLiteral("eins "), QStringLiteral(" "), QStringLiteral("zwei "),
          QStringLiteral(" ")}},
        {"a lone line feed does not cut", QStringLiteral("a\nb"), {QStringLiteral("a\nb ")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the complete list, so a missing or an additional line also fails.
        EXPECT_EQ(ErrPtnr::wrapProtocolForPrint(c.protocol), c.printed);
    }
}

TEST_F(ErrorProtocolTest, PrintButtonPrintsTheWrappedProtocol)
{
    const QString pdf = dataPath(QStringLiteral("druck.pdf"));
    // Sends the printout to a file, which lets the test run without a printer and read the result.
    mHelper::setPrintToPdfForTests(pdf);
    // A call-trace entry long enough to need a continuation line.
    ErrPtnr::CallStack(
        QStringLiteral("[frmBfn] Function SchreibeDaten() As Boolean Fortsetzungswort"));
    script({clickLine("cmdProtocol(0)"), clickLine("cmdContinue(2)")});
    failingProcedure(SedimoError(5, QStringLiteral("x")));

    const QByteArray bytes = readBytes(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    const QStringList wrapped = ErrPtnr::wrapProtocolForPrint(ErrPtnr::lastReport().protocol);
    // Ten blanks of indent, nine characters for the time and its blank, and 44 for the entry up to
    // "Boolean" make 63. Another blank and the 16 letters of the last word would make 80, over the
    // limit of 72, so the word moves down.
    const auto cont = std::find_if(wrapped.begin(), wrapped.end(), [](const QString &l) {
        return l.contains(QLatin1String("Fortsetzungswort"));
    });
    // The iterator is dereferenced next, so a search without a hit has to stop the test here.
    ASSERT_NE(cont, wrapped.end());
    EXPECT_TRUE(
        cont->startsWith(QString(20, QLatin1Char(' ')) + QStringLiteral("Fortsetzungswort")));

    const QString pdftotext = outsideChecker(QStringLiteral("pdftotext"));
    // Without the outside program the test ends here, with the checks on the file and the wrapped
    // lines already done.
    if (pdftotext.isEmpty())
        return;
    QProcess p;
    // The layout option keeps the printed lines apart as on the page, and the final dash sends the
    // text to standard output.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList printed =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Gives the index of the first printed line that contains the text, or -1 when there is none.
    auto lineWith = [&](const char *what) {
        for (int i = 0; i < printed.size(); ++i)
            if (printed[i].contains(QLatin1String(what)))
                return i;
        return -1;
    };
    EXPECT_GE(lineWith("FEHLERBESCHREIBUNG:"), 0) << printed.join(QLatin1Char('\n')).toStdString();
    const int head = lineWith("SchreibeDaten()");
    const int tail = lineWith("Fortsetzungswort");
    ASSERT_GE(head, 0);
    EXPECT_EQ(tail, head + 1); // the last word went onto the next printed line
}

TEST_F(ErrorProtocolTest, PrintWithoutPrinterOnlyTellsTheUser)
{
    // The outcome depends on the machine: with a default printer there is no message to expect, so
    // only the positive answer is checked.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_TRUE(mHelper::isPrinterInstalled());
        return;
    }
    script({QStringLiteral("msgbox: OK")});
    EXPECT_FALSE(mHelper::isPrinterInstalled());
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(messageTexts().first(), QStringLiteral("Sie haben keinen Drucker installiert."));
}

TEST_F(ErrorProtocolTest, EndAnswerEndsTheProcessWithoutAnotherLogLine)
{
    // In this style the child is forked and goes straight on from here, instead of starting the
    // test program again.
    GTEST_FLAG_SET(death_test_style, "fast"); // the child shares this data folder
    // The block runs in the child process. Had the step returned, the two log lines would be
    // written and the exit code would be 0; code 3 shows that the answer ended the process inside
    // the step.
    EXPECT_EXIT(
        {
            ErrPtnr::setEndHook({}); // the real end, not the test's counter
            dialogs().setUnexpectedCallback({});
            dialogs().addScript({QStringLiteral("error: 3")});
            ErrPtnr::Scope scope(QStringLiteral("mTest"), QStringLiteral("Sub beenden()"));
            scope.step([] { throw SedimoError(7, QStringLiteral("Nicht genügend Speicher")); });
            Module1::writeLogLine(QStringLiteral("nach dem Ende"), 2);
            Module1::writeLogLine(QStringLiteral("nach dem Ende"), 1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    // Back in the parent, which reads what the child left on disk.
    const QString log = debugLog();
    EXPECT_EQ(log.count(QStringLiteral("F E H L E R P R O T O K O L L")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("7 (Nicht genügend Speicher)")));
    // The last rule and its three line ends close the log, so nothing was added after the
    // protocol.
    EXPECT_TRUE(log.endsWith(kRule + QStringLiteral("\r\n\r\n\r\n")));
    EXPECT_FALSE(log.contains(QStringLiteral("nach dem Ende")));
    EXPECT_FALSE(QFile::exists(dataPath(QStringLiteral("Sedimo.log"))));
}

TEST_F(ErrorProtocolTest, LostServerConnectionIsReopenedSilently)
{
    struct Case
    {
        const char *name;
        SedimoError error;
    };
    DbError lost;
    lost.source = QStringLiteral("OraOLEDB");
    lost.description = QStringLiteral("ORA-03114: not connected to ORACLE");
    // As a signed 32-bit number this is -2147467259, the same value that both cases below use as
    // the error number.
    lost.number = qint32(0x80004005);
    // The lost connection must be recognised from either place. In the second case the main text
    // says just "Fehler", and the ORA code stands in the attached database error.
    const Case cases[] = {
        {"in the description",
         SedimoError(-2147467259, QStringLiteral("ORA-03114: not connected"))},
        {"in the database errors",
         SedimoError(-2147467259, QStringLiteral("Fehler"), QString(), {lost})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int closed = 0, reopened = 0;
        Module1::ConnectionHooks hooks;
        hooks.isOpen = [] { return true; };
        hooks.close = [&] { ++closed; };
        hooks.reopen = [&] {
            ++reopened;
            return true;
        };
        // Set again for each case, because the hooks refer to the counters of the current pass.
        Module1::setConnectionHooks(hooks);
        // OnError gets only the place and the button mask, so the error itself has to be stored
        // beforehand.
        ErrPtnr::setCurrentError(c.error);
        EXPECT_EQ(ErrPtnr::OnError(QStringLiteral("mDB"), QStringLiteral("query"), 255),
                  ErrPtnr::Reconnected);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(reopened, 1);
        // Silent means no dialog in the transcript and, as checked next, no debug log on disk.
        EXPECT_TRUE(dialogs().transcript().isEmpty());
        EXPECT_FALSE(QFile::exists(dataPath(QStringLiteral("Sedimodebug.log"))));
    }
    // A reopen that fails is not passed off as repaired: the user sees the error.
    Module1::ConnectionHooks failing;
    failing.isOpen = [] { return false; };
    failing.reopen = [] { return false; };
    // Also replaces the hooks from the loop, whose counters no longer exist at this point.
    Module1::setConnectionHooks(failing);
    script({QStringLiteral("error: 2")});
    ErrPtnr::setCurrentError(SedimoError(1, QStringLiteral("ORA-03114: not connected")));
    EXPECT_EQ(ErrPtnr::OnError(QStringLiteral("mDB"), QStringLiteral("query"), 255),
              ErrPtnr::Leave);
    EXPECT_TRUE(debugLog().contains(QStringLiteral("ORA-03114")));
}

TEST_F(ErrorProtocolTest, PasswordsReachNeitherDebugLogNorProtocolFile)
{
    // One of four places with a password: this database error, the two parameters and the
    // connection text of the error itself. They all begin with "Geheim", so a single search covers
    // them.
    DbError db;
    db.source = QStringLiteral("Provider");
    db.description = QStringLiteral("Anmeldung fehlgeschlagen (PWD=Geheim3; UID=admin)");
    db.number = qint32(0x80004005);
    script(
        {clickLine("cmdProtocol(1)"), QStringLiteral("msgbox: OK"), clickLine("cmdContinue(2)")});
    {
        ErrPtnr::Scope scope(QStringLiteral("frmLogin"),
                             QStringLiteral("Function openDb(strPwd As String) As Boolean"));
        scope.param(QStringLiteral("strPwd"), QStringLiteral("Geheim1"));
        scope.param(QStringLiteral("Passwort"), QStringLiteral("Geheim4"));
        scope.step([&] {
            throw SedimoError(-2147217843,
                              QStringLiteral("Provider=PostgreSQL;User ID=admin;Password=Geheim2;"),
                              QString(), {db});
        });
    }
    const QString log = debugLog();
    const QString saved = text(readBytes(protocolFile()));
    // Shows that both files really hold a protocol; an empty text would pass the search below
    // without proving anything.
    ASSERT_TRUE(log.contains(QStringLiteral("CALLSTACK:")));
    ASSERT_TRUE(saved.contains(QStringLiteral("CALLSTACK:")));
    // The parameter's name stays readable and its value alone is replaced.
    EXPECT_TRUE(log.contains(QStringLiteral("strPwd:\t***")));
    for (const QString &where : {log, saved}) {
        EXPECT_FALSE(where.contains(QStringLiteral("Geheim"))) << where.toStdString();
    }
    // The texts recorded for the dialogs must be free of the passwords too, not just the files.
    for (const QJsonObject &e : dialogs().transcript())
        EXPECT_FALSE(e.value(QStringLiteral("text")).toString().contains(QStringLiteral("Geheim")));
}

TEST_F(ErrorProtocolTest, DialogLayoutAndButtonMask)
{
    // With a number set, the notice gets its contact sentence, whose end is compared further down.
    ASSERT_TRUE(Module1::Write_INI(QStringLiteral("Support"), QStringLiteral("Telefon"),
                                   QStringLiteral("+49 30 1234567")));
    ErrPtnr::ErrorReport r;
    r.windowTitle = QStringLiteral("Sedimo  V1.6.790 - Fehlermeldung");
    r.label0 = QStringLiteral("5 (x)");
    r.text1 = QStringLiteral("Zeile 1\r\nZeile 2");
    r.modul = QStringLiteral("mTest");
    r.proc = QStringLiteral("work");
    r.line = QStringLiteral("0");
    r.callStack = {QStringLiteral("12:00:00 [mTest] Sub work()")};

    struct Case
    {
        quint8 mask;
        bool shown[4];
    };
    // Bit i of the mask shows button i. 6 is binary 0110 and shows buttons 1 and 2; 0xF9 ends in
    // 1001 and shows 0 and 3. The four upper bits make no difference here.
    for (const Case &c : {Case{6, {false, true, true, false}}, Case{255, {true, true, true, true}},
                          Case{0xF9, {true, false, false, true}}}) {
        SCOPED_TRACE(int(c.mask));
        r.contBits = c.mask;
        ErrPtnrDialog dlg(r);
        EXPECT_EQ(dlg.objectName(), QStringLiteral("ErrPtnr"));
        for (int i = 0; i < 4; ++i) {
            auto *b = dlg.findChild<QAbstractButton *>(QStringLiteral("cmdContinue(%1)").arg(i));
            ASSERT_NE(b, nullptr);
            // The dialog is not shown in this test, so isVisible() would be false throughout;
            // isVisibleTo() tells whether the button would appear along with the dialog.
            EXPECT_EQ(b->isVisibleTo(&dlg), c.shown[i]) << i;
        }
        // Printing, saving and mailing do not depend on the mask.
        for (int i = 0; i < 3; ++i) {
            auto *b = dlg.findChild<QAbstractButton *>(QStringLiteral("cmdProtocol(%1)").arg(i));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisibleTo(&dlg));
        }
    }

    r.contBits = 255;
    ErrPtnrDialog dlg(r);
    EXPECT_EQ(dlg.windowTitle(), r.windowTitle);
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    // Frames stacked from the top, each as high as given in twips / 15 and as
    // wide as the window (the notice frame's wider design would pass the
    // window's right edge and lose its border there).
    const char *frames[] = {"framComment", "framFehler", "framProtocol", "framCallStack",
                            "framContinue"};
    const int heights[] = {81, 153, 49, 177, 57};
    // Running top edge: the frames start at 0, 81, 234, 283 and 460, and the sum of 517 is the
    // window's height.
    int y = 0;
    for (int i = 0; i < 5; ++i) {
        auto *f = dlg.findChild<QGroupBox *>(QLatin1String(frames[i]));
        ASSERT_NE(f, nullptr) << frames[i];
        EXPECT_EQ(f->geometry(), QRect(0, y, 585, heights[i])) << frames[i];
        y += heights[i];
    }
    EXPECT_EQ(dlg.size(), QSize(585, y));
    EXPECT_EQ(dlg.findChild<QGroupBox *>(QStringLiteral("framFehler"))->title(),
              QStringLiteral("Fehlerbeschreibung:"));
    // A label that is not found yields a marker text with its name, so the comparison fails
    // readably instead of using a null pointer.
    auto label = [&](const QString &name) {
        auto *l = dlg.findChild<QLabel *>(name);
        return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
    };
    EXPECT_EQ(label(QStringLiteral("lblErrTitel(3)")), QStringLiteral("Zeilen-Nr.:"));
    EXPECT_EQ(label(QStringLiteral("lblError(0)")), QStringLiteral("5 (x)"));
    EXPECT_EQ(label(QStringLiteral("lblError(1)")), QStringLiteral("mTest"));
    EXPECT_TRUE(label(QStringLiteral("lblComment"))
                    .endsWith(QStringLiteral("telefonisch unter ") + ErrPtnr::supportPhone() +
                              QStringLiteral(", oder benutzen Sie die EMail-Funktion. ")));
    EXPECT_EQ(dlg.findChild<QAbstractButton *>(QStringLiteral("cmdContinue(1)"))->text(),
              QStringLiteral("Fortsetzen mit &nächsten Befehl"));
}

// No contact is built in: the notice names a support number only when the
// installation set one up, and leaves the contact line out otherwise.
TEST_F(ErrorProtocolTest, TheNoticeNamesASupportNumberOnlyWhenOneIsSetUp)
{
    const QString problem = QStringLiteral("Es liegt ein Problem vor, mit dem Sie sich an den "
                                           "technischen Support von Sedimo\nwenden sollten.");
    // The order matters: the settings carry over from one case to the next, so the case without a
    // key has to come first. A number made of blanks counts as not set, and blanks around a number
    // are dropped.
    const struct
    {
        const char *phone; // nullptr: no key at all
        QString notice;
    } cases[] = {
        {nullptr, problem},
        {"   ", problem},
        {" 0800 123456 ", problem + QStringLiteral(" Bitte melden Sie den Fehler telefonisch "
                                                  "unter 0800 123456, oder benutzen Sie die "
                                                  "EMail-Funktion. ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.phone ? c.phone : "(none)");
        if (c.phone) {
            ASSERT_TRUE(Module1::Write_INI(QStringLiteral("Support"), QStringLiteral("Telefon"),
                                           QString::fromUtf8(c.phone)));
        }
        // The setting is read at the time of the call, so the notice follows a change without a
        // restart.
        EXPECT_EQ(ErrPtnrDialog::supportNotice(), c.notice);
        ErrPtnr::ErrorReport r;
        r.contBits = 255;
        ErrPtnrDialog dlg(r);
        auto *comment = dlg.findChild<QLabel *>(QStringLiteral("lblComment"));
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->text(), c.notice);
    }
    // Without a mail address the mail link names no recipient.
    EXPECT_EQ(ErrPtnr::supportMail(), QString());
    // The question mark directly after the colon shows that the place for the recipient is left
    // empty.
    EXPECT_TRUE(ErrPtnrDialog::mailLink().startsWith(QStringLiteral("mailto:?Subject=")));
    EXPECT_EQ(ErrPtnr::makerWebAddress(), QString());
}

TEST_F(ErrorProtocolTest, OnlyAnAnswerButtonEndsTheDialog)
{
    ErrPtnr::ErrorReport r;
    // Shows buttons 1 and 2, so button 0 exists but is hidden.
    r.contBits = 6;
    ErrPtnrDialog dlg(r);
    QSignalSpy finished(&dlg, &QDialog::finished);
    // The dialog must be on screen, or the visibility checks below would say nothing.
    dlg.show();
    // Escape, Return and close() would normally end a dialog; here it stays open and its answer
    // remains -1.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QTest::keyClick(&dlg, Qt::Key_Return);
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.answer(), -1);
    dlg.cmdContinue_Click(0); // hidden by the mask: not an answer
    EXPECT_EQ(dlg.answer(), -1);
    // Goes through the visible button itself, which sets the answer and closes the dialog.
    dlg.findChild<QAbstractButton *>(QStringLiteral("cmdContinue(1)"))->click();
    EXPECT_EQ(dlg.answer(), 1);
    EXPECT_FALSE(dlg.isVisible());
    // One signal for the whole test, so the ignored attempts above did not emit it either.
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ErrorProtocolTest, ErrorIsShownEvenWhenTheDebugLogCannotBeWritten)
{
    // Points to a folder that does not exist, which makes writing the log fail.
    mHelper::setDataFolder(dataPath(QStringLiteral("fehlt/noch")));
    script({QStringLiteral("error: 0")});
    ErrPtnr::setCurrentError(SedimoError(53, QStringLiteral("Datei nicht gefunden")));
    // The scripted answer 0 still arrives as Repeat, so the failed log neither suppresses the
    // dialog nor changes its result.
    EXPECT_EQ(ErrPtnr::OnError(QStringLiteral("Module1"), QStringLiteral("Main"), 255),
              ErrPtnr::Repeat);
    // The attempt to write must not create the missing folder either.
    EXPECT_FALSE(QFile::exists(dataPath(QStringLiteral("fehlt"))));
}
