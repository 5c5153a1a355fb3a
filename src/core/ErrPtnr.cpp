/*
 * Keeps a call trace and the current error in one shared state and turns an exception into a
 * report, a protocol text and a choice by the user. A Scope puts its procedure on the trace;
 * step() runs a piece of work and handles what it throws, while fail() serves callers that catch
 * for themselves. Both go through Scope::report(), which stores the current error before OnError()
 * reads it. OnError() first tries to reopen a lost connection, otherwise it builds and logs the
 * report and asks the dialog service. The answer decides whether the work is repeated, skipped,
 * left or the program ended.
 */
#include "ErrPtnr.h"

#include "DialogService.h"
#include "Module1_connection.h"
#include "Module1_log.h"
#include "Module1_settings.h"
#include "TextLiterals.h"
#include "mHelper.h"
#include "mHelper_system.h"

#include <QDateTime>
#include <QObject>
#include <QSysInfo>
#include <cstdlib>

namespace ErrPtnr {
namespace {

// One entry of the call trace. A call entry keeps the moment it was made and
// gets its "hh:mm:ss " only when the trace is read: every procedure opens an
// entry, and the local time of a moment costs a look at the time zone.
struct Entry
{
    QString text;
    qint64 msecs = -1; // since the epoch; -1 for a parameter entry (no time)
};

struct State
{
    QList<Entry> entries; // index 0 = newest
    QString progLine;
    // Read by OnError(), so it has to be set before that call; it stays until the next error
    // replaces it.
    SedimoError current;
    ErrorReport last;
    EndHook endHook;
    // Counts the times OnError() returned Leave or Reconnected. resetForTests() does not clear it,
    // so compare two readings instead of expecting it to start at zero.
    quint64 leaves = 0;
};

State &state()
{
    // Created on first use, so a call made during the static initialisation of another source file
    // already finds it ready.
    static State s;
    return s;
}

void trim()
{
    // The newest entry is at index 0, so the oldest ones fall off the end.
    QList<Entry> &e = state().entries;
    while (e.size() > MaxEntries)
        e.removeLast();
}

// "hh:mm:ss " of the moment in local time, the zone's offset taken as given.
QString timeText(qint64 msecs, int offsetSecs)
{
    constexpr qint64 Day = 24 * 60 * 60 * 1000;
    // The second addition of Day keeps the result in 0 to Day - 1 for negative values too: moment
    // 0 with an offset of -3600 seconds gives 82800000, which is 23:00:00.
    const qint64 local = ((msecs + qint64(offsetSecs) * 1000) % Day + Day) % Day;
    return QTime::fromMSecsSinceStartOfDay(int(local)).toString(QStringLiteral("hh:mm:ss")) +
           QLatin1Char(' ');
}

// The contact is what the installation set up; nothing is built in, since
// any built-in address or number may belong to someone else.
QString supportSetting(const QString &key)
{
    // Stays empty when reading throws a SedimoError, so callers get an empty text and no exception
    // of that type.
    QString v;
    try {
        v = Module1::Read_INI(QStringLiteral("Support"), key).trimmed();
    } catch (const SedimoError &) {
        // An unreadable settings file leaves the delivered contact.
    }
    return v;
}

// Counted with the blank that follows each word, so a first line holds at most 72 characters of
// text plus that blank, unless a single word is longer.
constexpr int kPrintColumns = 73;
constexpr int kContinuationIndent = 20;

const QString kRule = QString(70, QLatin1Char('-'));
const QString kIndent = QString(10, QLatin1Char(' '));

// The patch number is padded to three digits: 2, 1 and 7 give "2.1.007".
QString versionText()
{
    return QString::number(SEDIMO_VERSION_MAJOR) + QLatin1Char('.')
           + QString::number(SEDIMO_VERSION_MINOR) + QLatin1Char('.')
           + QStringLiteral("%1").arg(SEDIMO_VERSION_PATCH, 3, 10, QLatin1Char('0'));
}

// Kinds 1 and 2 name the server, and the product name before it is empty when no hook supplies it.
// Any other kind names the database file; the folder is joined as it is and must bring its own
// separator.
QString databaseText()
{
    const int kind = Module1::dbKind();
    if (kind == 1 || kind == 2) {
        const auto &hooks = Module1::connectionHooks();
        const QString dbms = hooks.dbmsName ? hooks.dbmsName() : QString();
        return dbms + QStringLiteral(" auf ") + Module1::serverHost();
    }
    return Module1::dbFolder() + QStringLiteral("Kelvasa.mdb");
}

} // namespace

// Chosen for a modifiable string, which gets the time put in front. Constants and temporaries,
// such as the text built in the Scope constructor, take the other overload and save the time zone
// lookup.
void CallStack(QString &a)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Stored before the time is added to a; otherwise entries() would show the time twice.
    state().entries.prepend({a, now});
    trim();
    a = timeText(now, QDateTime::fromMSecsSinceEpoch(now).offsetFromUtc()) + a;
}

void CallStack(const QString &a)
{
    state().entries.prepend({a, QDateTime::currentMSecsSinceEpoch()});
    trim();
}

QString paramValueText(const FieldValue &v)
{
    switch (v.kind()) {
    case FieldValue::Kind::List:
        return QStringLiteral("[ARRAY]");
    case FieldValue::Kind::Null:
        return QStringLiteral("[NULL]");
    case FieldValue::Kind::Empty:
        return QStringLiteral("[EMPTY]");
    case FieldValue::Kind::Object:
        // Has to be tested before the class name is read, since that goes through the object
        // pointer.
        if (v.isNothing())
            return QStringLiteral("[NOTHING]");
        return QStringLiteral("[OBJECT:") + QString::fromLatin1(v.toObject()->metaObject()->className())
               + QLatin1Char(']');
    default:
        return v.toString();
    }
}

// Files a parameter directly behind the newest call, so parameters must be recorded before another
// procedure opens its entry. With two parameters the trace reads call, second, first, then the
// older call.
void CallStackParam(const QString &paramName, const FieldValue &v)
{
    const QString entry = QLatin1Char('\t') + paramName + QStringLiteral(":\t") + paramValueText(v);
    QList<Entry> &e = state().entries;
    // The time of -1 makes entries() print this line without a clock time.
    e.insert(e.isEmpty() ? 0 : 1, {entry, -1});
    trim();
}

QStringList entries()
{
    // The zone's offset is read once for the whole trace.
    const int offset = QDateTime::currentDateTime().offsetFromUtc();
    QStringList out;
    out.reserve(state().entries.size());
    for (const Entry &e : std::as_const(state().entries))
        out.append(e.msecs < 0 ? e.text : timeText(e.msecs, offset) + e.text);
    return out;
}

void setCurrentError(const SedimoError &e)
{
    state().current = e;
}

const SedimoError &currentError()
{
    return state().current;
}

void SetProgInfo(const QString &text)
{
    state().progLine = text;
}

QString progInfo()
{
    return state().progLine;
}

// Escapes a text with percent codes. The result is both returned and written back to the argument.
QString SetSyntax(QString &str1)
{
    QString s = str1;
    // The percent sign must come first, or the codes inserted below would be escaped again and a
    // blank would end as %2520.
    s.replace(QLatin1String("%"), QLatin1String("%25"));
    // The pair is replaced before the single CR; the other way round, each CR LF would leave a
    // stray LF behind its %0A.
    s.replace(QLatin1String("\r\n"), QLatin1String("%0A"));
    s.replace(QLatin1String("\r"), QLatin1String("%0A"));
    static const char *const pairs[][2] = {
        {" ", "%20"}, {"!", "%21"}, {"#", "%23"}, {"*", "%2A"}, {"/", "%2F"}, {"?", "%3F"}};
    for (const auto &p : pairs)
        s.replace(QLatin1String(p[0]), QLatin1String(p[1]));
    // These are the one-byte Latin-1 codes, not UTF-8 sequences.
    static const struct { char16_t c; const char *code; } umlauts[] = {
        {u'Ä', "%C4"}, {u'Ö', "%D6"}, {u'Ü', "%DC"}, {u'ß', "%DF"},
        {u'ä', "%E4"}, {u'ö', "%F6"}, {u'ü', "%FC"}};
    for (const auto &u : umlauts)
        s.replace(QChar(u.c), QLatin1String(u.code));
    str1 = s;
    return s;
}

// Returns the text before the first NUL character. A text without any NUL gives an empty result,
// not the whole text.
QString lpstrToString(const QString &s)
{
    const qsizetype nul = s.indexOf(QChar(0));
    return nul < 0 ? QString() : s.left(nul);
}

// Writes the report's fields as they are, so they must be filled and redacted before, as OnError()
// does. The protocol field itself is not read.
QString buildProtocol(const ErrorReport &r)
{
    QString p;
    auto line = [&p](const QString &text) { p += text + kCrLf; };
    line(kRule);
    line(QStringLiteral("F E H L E R P R O T O K O L L "));
    line(kRule);
    line(r.windowTitle);
    line(kRule);
    line(QStringLiteral("FEHLERBESCHREIBUNG:"));
    line(QString());
    line(kIndent + QStringLiteral("Fehler-Nr:\t") + r.text1);
    line(kIndent + QStringLiteral("Modul:\t") + r.modul);
    line(kIndent + QStringLiteral("Prozedur:\t") + r.proc);
    line(kIndent + QStringLiteral("Zeilen-Nr.:\t") + r.line);
    // Taken once, so that date and time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    line(kIndent + QStringLiteral("Datum/Zeit:\t") + now.toString(QStringLiteral("MM-dd-yyyy"))
         + QStringLiteral(" / ") + now.toString(QStringLiteral("hh:mm:ss")));
    line(kRule);
    line(QStringLiteral("CALLSTACK:"));
    for (const QString &e : r.callStack)
        line(kIndent + e);
    line(kRule);
    line(QStringLiteral("SYSTEMINFO:"));
    line(kIndent + QStringLiteral("Plattform:\t") + QSysInfo::prettyProductName());
    // Only major and minor number are shown, the minor one cut at a hyphen: "5.10-rc1" gives
    // "5.10". Missing parts come out empty.
    const QStringList kernel = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    line(kIndent + QStringLiteral("Version:\t") + kernel.value(0) + QLatin1Char('.')
         + kernel.value(1).section(QLatin1Char('-'), 0, 0));
    line(kIndent + QStringLiteral("Build:\t") + QSysInfo::kernelVersion() + QStringLiteral("   ")
         + QSysInfo::kernelType());
    line(kRule);
    line(QStringLiteral("PROGRAMMINFO:"));
    line(kIndent + QStringLiteral("Version:\t") + versionText());
    line(kIndent + QStringLiteral("Benutzer:\t") + mHelper::getWindowsUser());
    line(kIndent + QStringLiteral("Datenbank:\t") + databaseText());
    line(kRule);
    return p;
}

const ErrorReport &lastReport()
{
    return state().last;
}

// Breaks each line at blanks to fit the print width and starts continuation lines with an indent.
// Words are never split.
QStringList wrapProtocolForPrint(const QString &protocol)
{
    QStringList lines = QString(protocol + kCrLf).split(kCrLf);
    lines.removeLast(); // what follows the final CR LF is no line
    QStringList out;
    for (const QString &line : std::as_const(lines)) {
        // The added blank ends the last word, so the search below always finds one. It also turns
        // an empty line into a single blank, which keeps it in the output.
        const QString s = line + QLatin1Char(' ');
        int c = 0;
        QString o;
        qsizetype from = 0;
        while (from < s.size()) {
            const qsizetype blank = s.indexOf(QLatin1Char(' '), from);
            const QString w = s.mid(from, blank - from + 1); // the word keeps its blank
            from = blank + 1;
            c += int(w.size());
            // Words of 40 and 39 characters count 41 + 40 = 81 with their blanks, more than 73:
            // the first is put out and the second opens a continuation line with c at 40.
            if (c > kPrintColumns) {
                // Nothing is collected yet when the very first word is too long; it then stays
                // whole, without an empty line or indent before it.
                if (!o.isEmpty()) {
                    out.append(o);
                    o = QString(kContinuationIndent, QLatin1Char(' '));
                }
                c = int(w.size());
            }
            o += w;
        }
        if (!o.isEmpty())
            out.append(o);
    }
    return out;
}

QString protocolFilePath()
{
    return mHelper::dataFolderBs() + Module1::productName() + QStringLiteral(".ERR");
}

// Uses the same file name as protocolFilePath(), so the two must be changed together.
void writeProtocolFile(const QString &protocol)
{
    Module1::writeLogLine(protocol, 0, Module1::productName() + QStringLiteral(".ERR"), false);
}

QString supportPhone()
{
    return supportSetting(QStringLiteral("Telefon"));
}

QString supportMail()
{
    return supportSetting(QStringLiteral("EMail"));
}

QString makerWebAddress()
{
    return supportSetting(QStringLiteral("Web"));
}

// Handles the error last stored by setCurrentError() and returns how to go on. contBits is only
// passed on in the report.
qint16 OnError(const QString &aktModul, const QString &aktProc, quint8 contBits)
{
    const SedimoError &err = state().current;
    ErrorReport r;
    r.label0 = QString::number(err.number()) + QStringLiteral(" (") + err.description()
               + QLatin1Char(')');
    // With a connection its own error list is the source of the text, without one only the
    // description is.
    const QString adoText = Module1::hasDbConnection()
                                ? Module1::getADOErrorText(&err.dbErrors())
                                : Module1::getADOErrorText(nullptr, err.description());

    const QString lost = QStringLiteral("ORA-03114");
    // The code may stand in either text, so both are searched.
    if (err.description().contains(lost) || adoText.contains(lost)) {
        // A lost server connection is repaired without a dialog. Without a way
        // to reopen it the error is shown like any other.
        const auto &hooks = Module1::connectionHooks();
        if (hooks.reopen) {
            if (hooks.close)
                hooks.close();
            if (hooks.reopen()) {
                // A successful reopening also counts as leaving: the failed work is not repeated,
                // and Scope::step() gives up the procedure. If reopening fails, the normal report
                // follows with the old connection already closed.
                ++state().leaves;
                return Reconnected;
            }
        }
    }

    // Nothing the dialog shows or the protocol keeps may carry a password.
    r.label0 = Module1::redactSecrets(r.label0);
    r.text1 = Module1::redactSecrets(adoText.isEmpty() ? r.label0 : adoText);
    r.modul = aktModul;
    r.proc = aktProc;
    r.line = QString::number(err.line());
    // The default title is stored, not just used here, so progInfo() returns it from now on until
    // SetProgInfo() changes it.
    if (state().progLine.isEmpty())
        state().progLine = QStringLiteral("Sedimo  V") + versionText();
    r.windowTitle = state().progLine + QStringLiteral(" - Fehlermeldung");
    // The trace itself keeps the recorded text; secrets are removed only in this copy for the
    // report.
    for (const QString &entry : entries())
        r.callStack.append(Module1::redactSecrets(entry));
    r.contBits = contBits;
    // Built last, since it reads the title, trace and error fields set above.
    r.protocol = buildProtocol(r);
    // Stored before logging and before the dialog opens, so lastReport() already gives this error
    // in the meantime.
    state().last = r;
    try {
        Module1::writeLogLine(r.protocol, 2);
    } catch (const SedimoError &) {
        // A debug log that cannot be written (no data folder yet, a full
        // disk) must not swallow the error itself: the user still sees it
        // and chooses how to go on.
    }

    const int answer = DialogService::instance().error(r);
    // An answer outside 0 to 3 is treated as Leave, so callers never see an unknown value from the
    // dialog.
    if (answer < 0 || answer > 3 || answer == Leave) {
        ++state().leaves;
        return Leave;
    }
    return static_cast<qint16>(answer);
}

quint64 leaveCount()
{
    return state().leaves;
}

// An empty hook brings back the immediate exit in endProgram().
void setEndHook(EndHook hook)
{
    state().endHook = std::move(hook);
}

// Returns to the caller when a hook is set, so code after the call must still be correct; without
// a hook it does not return.
void endProgram()
{
    if (state().endHook) {
        state().endHook();
        return;
    }
    // No close handlers, no clean-up: the user chose to end at once.
    std::_Exit(3);
}

void resetForTests()
{
    // The end hook and the leave count are kept.
    State &s = state();
    s.entries.clear();
    s.progLine.clear();
    s.current = SedimoError();
    s.last = ErrorReport();
}

QString procNameOf(const QString &declaration)
{
    // "Public Function checkExtension(checkName As String) As Integer" -> checkExtension
    const qsizetype paren = declaration.indexOf(QLatin1Char('('));
    // Cut at the parenthesis first: the last blank of the whole declaration would lead to the
    // return type instead of the name.
    const QString head = (paren < 0 ? declaration : declaration.left(paren)).trimmed();
    const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? head : head.mid(blank + 1);
}

// The full declaration goes on the trace, the bare name into reports. The cleanup is run by
// report() at each error, so with repeated work it may run several times.
Scope::Scope(const QString &object, const QString &declaration, std::function<void()> cleanup)
    : m_object(object), m_proc(procNameOf(declaration)), m_cleanup(std::move(cleanup))
{
    CallStack(QLatin1Char('[') + object + QStringLiteral("] ") + declaration);
}

// An object without a name appears under its class name, a null object under an empty one.
Scope::Scope(const QObject *object, const QString &declaration, std::function<void()> cleanup)
    : Scope(object ? (object->objectName().isEmpty()
                          ? QString::fromLatin1(object->metaObject()->className())
                          : object->objectName())
                   : QString(),
            declaration, std::move(cleanup))
{
}

// Leaves the trace alone and sets no cleanup; the name is taken as given, not cut from a
// declaration.
Scope::Scope(NoEntry, const QString &object, const QString &procName)
    : m_object(object), m_proc(procName)
{
}

Scope Scope::withoutEntry(const QString &object, const QString &procName)
{
    return Scope(NoEntry{}, object, procName);
}

// Returns the scope so that calls can be chained.
Scope &Scope::param(const QString &name, const FieldValue &v)
{
    CallStackParam(name, v);
    return *this;
}

qint16 Scope::report(const std::exception &e)
{
    // Runs before the dialog opens, so whatever it restores is in place while the user decides.
    if (m_cleanup)
        m_cleanup();
    // Any other standard exception becomes error 5 with its message read as UTF-8, since OnError()
    // works on a SedimoError.
    if (const auto *se = dynamic_cast<const SedimoError *>(&e))
        setCurrentError(*se);
    else
        setCurrentError(SedimoError(5, QString::fromUtf8(e.what())));
    m_lastAnswer = OnError(m_object, m_proc, 255);
    return m_lastAnswer;
}

// Returns true only when f ran to its end. False means skipped or left, which left() tells apart.
// On Repeat f starts from its beginning, so it must cope with what a failed run already changed.
bool Scope::step(const std::function<void()> &f)
{
    // After leaving, later steps do nothing, so a row of steps needs no check in between.
    if (m_left)
        return false;
    for (;;) {
        try {
            f();
            return true;
        } catch (const std::exception &e) {
            switch (report(e)) {
            case Repeat:
                // Goes on with the for loop, not the switch, and so calls f again.
                continue;
            case Continue:
                return false;
            case End:
                // Set before endProgram(), because a hook may return or look at this scope; the
                // remaining steps are then skipped.
                m_left = true;
                endProgram();
                return false;
            // Takes both Leave and Reconnected.
            default:
                m_left = true;
                return false;
            }
        }
    }
}

// For a caller with its own catch block: true asks it to run its work again, false to return.
bool Scope::fail(const std::exception &e)
{
    switch (report(e)) {
    case Repeat:
        return true;
    case End:
        m_left = true;
        endProgram();
        return false;
    // Continue ends here as well, since there is no single step that could be skipped.
    default:
        m_left = true;
        return false;
    }
}

} // namespace ErrPtnr
