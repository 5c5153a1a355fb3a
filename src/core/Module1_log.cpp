/*
 * Writes log and report files into the data folder and turns an exception into a message box, an
 * optional report file and log entries. Log text and the box text pass through redactSecrets
 * first; file text is encoded as Cp1252 and handed to appendBytes, which throws when it cannot
 * write. protokollException drives the rest: it takes the log text from getADOErrorText and, when
 * the message names E_FAIL, calls the connection hooks in the order close, repair, reopen.
 */
#include "Module1_log.h"

#include "Cp1252.h"
#include "DialogService.h"
#include "Module1_connection.h"
#include "TextLiterals.h"
#include "mHelper.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace Module1 {
namespace {

// Compared before an entry is written, so a log of exactly this many bytes still grows by one more
// entry before it is moved.
constexpr qint64 kLogLimit = 2000000;

QString generalDateTime(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// A short write counts as a failure just like a failed open. Without append the old content is
// gone as soon as the file opens.
void appendBytes(const QString &path, const QByteArray &bytes, bool append)
{
    QFile f(path);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!f.open(mode) || f.write(bytes) != bytes.size())
        throw SedimoError::fileAccess(path, QStringLiteral("Module1"));
}

// No leading zeros are added: 10 gives "A". Callers cast signed numbers to quint32 first, so a
// negative code shows its 32-bit pattern instead of a minus sign.
QString hexUpper(quint32 v)
{
    return QString::number(v, 16).toUpper();
}

} // namespace

QString productName()
{
    return QStringLiteral("Sedimo");
}

QString redactSecrets(const QString &text)
{
    // Three groups: key, separator, value. The first two are put back and the value becomes "***",
    // so "Server=x;PWD=abc;Db=y" turns into "Server=x;PWD=***;Db=y". The quoted forms are tried
    // before the bare one, because a bare value ends at the first semicolon, blank, comma or
    // closing bracket.
    static const QRegularExpression keyValue(
        // Also names that merely contain a password word ("strPwd",
        // "UserPasswort"): a parameter entry of the call trace carries the
        // parameter's own name. A quoted value may hold doubled quotes.
        QStringLiteral("\\b(\\w*(?:password|passwort|kennwort|passwd|pwd|pwhash)\\w*)(\\s*[=:]\\s*)"
                       "('(?:[^']|'')*'|\"(?:[^\"]|\"\")*\"|[^;\\s,)]*)"),
        QRegularExpression::CaseInsensitiveOption);
    // Keeps the user name and masks what stands between the colon and the "@": "://user:abc@host"
    // becomes "://user:***@host".
    static const QRegularExpression urlPassword(QStringLiteral("(://[^:/@\\s]+:)[^@\\s]+@"));
    QString out = text;
    out.replace(keyValue, QStringLiteral("\\1\\2***"));
    out.replace(urlPassword, QStringLiteral("\\1***@"));
    return out;
}

void writeLogLine(const QString &text, int kind, const QString &fileName, bool append)
{
    const QString safe = redactSecrets(text);
    const QString data = mHelper::dataFolder();
    // With a file name, kind has no effect: there is no time stamp, no size check and no empty
    // line after the text. Only this branch looks at append; the two standing logs are always
    // appended to.
    if (!fileName.isEmpty()) {
        appendBytes(data + QLatin1Char('/') + fileName, Cp1252::encode(safe + kCrLf), append);
        return;
    }
    const QString base = data + QLatin1Char('/') + productName() + (kind == 2 ? QStringLiteral("debug") : QString());
    const QString path = base + QStringLiteral(".log");
    const QFileInfo info(path);
    if (info.exists() && info.size() > kLogLimit) {
        const QString old = base + QStringLiteral(".old");
        // QFile::copy does not overwrite, so the previous .old must go first; one older generation
        // is kept.
        QFile::remove(old);
        // Copying before removing leaves the log in place when the copy fails. Either failure
        // throws, and the entry is then not written.
        if (!QFile::copy(path, old) || !QFile::remove(path))
            throw SedimoError::fileAccess(path, QStringLiteral("Module1"));
    }
    QString entry = safe + kCrLf + kCrLf; // every entry is followed by an empty line
    if (kind == 1)
        entry = generalDateTime(QDateTime::currentDateTime()) + QLatin1Char('\t') + entry;
    appendBytes(path, Cp1252::encode(entry), true);
}

QString getADOErrorText(const DbErrorList *errors, const QString &currentDescription)
{
    if (!errors)
        return QStringLiteral("Laufzeitfehler (keine Datenbankverbindung):") + kCrLf
               + currentDescription + kCrLf;
    if (errors->isEmpty())
        return QString();
    const QString t3 = QStringLiteral("\t\t\t");
    QString s = generalDateTime(QDateTime::currentDateTime()) + kCrLf;
    for (int i = 0; i < errors->size(); ++i) {
        const DbError &e = errors->at(i);
        s += t3 + QLatin1Char('(') + QString::number(i) + QStringLiteral(") ") + e.source
             + QStringLiteral(": ") + e.description + QLatin1Char(' ') + kCrLf;
        if (!e.sqlState.isEmpty())
            s += t3 + QStringLiteral("(SQLState: ") + e.sqlState + QStringLiteral(") ") + kCrLf;
        // Unsigned, so that the shift yields the plain high word. 0x800A0BB9 splits into 0x800A
        // and 0x0BB9 and is shown as ADO number 3001; a number with another high word than the two
        // tested is shown whole in hexadecimal.
        const auto n = static_cast<quint32>(e.number);
        const quint32 upper = n >> 16, lower = n & 0xFFFF;
        QString numberPart;
        if (upper == 0x800A)
            numberPart = QStringLiteral("(ADO-Fehlernummer: ") + QString::number(lower);
        else if (upper == 0x8004)
            numberPart = QStringLiteral("(OLEDB-Fehlernummer: ") + QString::number(lower);
        else
            numberPart = QStringLiteral("(Fehlercode (hexadezimal): ") + hexUpper(n);
        QString nativePart;
        // Zero means there is no native error. Otherwise it appears in decimal, in hexadecimal and
        // as its low 16 bits: 70000 gives "70000 / &H11170 / 4464".
        if (e.nativeError != 0) {
            const auto m = static_cast<quint32>(e.nativeError);
            nativePart = QStringLiteral("; NativeError: ") + QString::number(e.nativeError)
                         + QStringLiteral(" / &H") + hexUpper(m) + QStringLiteral(" / ")
                         + QString::number(m & 0xFFFF);
        }
        // Closes the bracket that numberPart opened; nativePart therefore has to stay between the
        // two.
        s += t3 + numberPart + nativePart + QLatin1Char(')') + kCrLf;
        if (e.helpContext != 0)
            s += t3 + QStringLiteral("Hilfedatei: ") + e.helpFile + QStringLiteral(" ID: ")
                 + QString::number(e.helpContext) + kCrLf;
    }
    s += kCrLf;
    return s;
}

void protokollException(const SedimoError &err, const QString &procName, bool writeFile,
                        const QString &trailerText)
{
    const QString exe = productName();
    const QString cr = QStringLiteral("\r");
    QString msg = exe + QStringLiteral(" Ausnahme") + cr
                  + QStringLiteral("Ein Fehler ist aufgetreten. Der Befehl konnte nicht normal "
                                   "ausgeführt werden. Falls das Problem weiterhin auftritt, "
                                   "kontaktieren Sie bitte den Sedimo Support")
                  + cr + QStringLiteral("Ausnahme Nummer : ") + QString::number(err.number()) + cr
                  + QStringLiteral("Betroffene Prozedur: ") + procName + cr
                  + QStringLiteral("Ausnahme Details: ") + err.description();
    // The trailer is added before the masking below, so it is masked as well.
    msg += cr + trailerText;
    msg = redactSecrets(msg); // the box shows a database error's connection text too

    if (writeFile) {
        const QTime now = QTime::currentTime();
        // At 12:34:56.789 this is 45296.789; seven significant digits with the German decimal
        // comma, the group point removed, give "45296,79Error.log".
        const float seconds = now.msecsSinceStartOfDay() / 1000.0f;
        const QString name = QLocale(QLocale::German, QLocale::Germany)
                                 .toString(seconds, 'g', 7)
                                 .remove(QLocale(QLocale::German).groupSeparator())
                             + QStringLiteral("Error.log");
        const QStringList items = {
            QStringLiteral("Fehler erkannt in Programm : ") + exe,
            QStringLiteral("Datum : ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
            QStringLiteral("Zeit  : ") + now.toString(QStringLiteral("hh:mm:ss")),
            QStringLiteral("Fehler Nummer : ") + QString::number(err.number()),
            QStringLiteral("Fehler Beschreibung : ") + redactSecrets(err.description()),
            QStringLiteral("Betroffene Prozedur : ") + procName,
            QString(50, QLatin1Char('-'))};
        QString body;
        // The line break sits inside the quotes, so each closing quote stands at the start of the
        // next line.
        for (const QString &item : items)
            body += QLatin1Char('"') + item + kCrLf + QLatin1Char('"') + kCrLf;
        appendBytes(mHelper::dataFolder() + QLatin1Char('/') + name, Cp1252::encode(body), false);
    }

    DialogService::msgBox(msg, MsgStyle::Information | MsgStyle::OKOnly, exe);

    // With a connection the text comes from the error's database list, without one from its
    // description.
    writeLogLine(hasDbConnection() ? getADOErrorText(&err.dbErrors())
                                   : getADOErrorText(nullptr, err.description()),
                 1);

    // Searches the whole box text, so E_FAIL in the trailer or the procedure name also starts the
    // reconnection.
    if (msg.contains(QLatin1String("E_FAIL"))) {
        const ConnectionHooks &h = connectionHooks();
        writeLogLine(QStringLiteral("E_FAIL wurde zurückgegeben - Verbindung wird geschlossen!"), 1);
        if (h.close)
            h.close();
        writeLogLine(QStringLiteral("Es wird versucht, die Datenbak zu reparieren..."), 1);
        // The file is closed before the repair and reopened whatever the repair returned. An unset
        // repair hook counts as not repaired.
        const bool repaired = h.repair && h.repair(dbFolder() + QStringLiteral("Kelvasa.mdb"));
        // A repair that could not run is not reported as done.
        writeLogLine(repaired ? QStringLiteral("Datenbank repariert.")
                              : QStringLiteral("Datenbank konnte nicht repariert werden."),
                     1);
        writeLogLine(QStringLiteral("E_FAIL wurde zurückgegeben - Verbindung wird neu geöffnet!"), 1);
        if (h.reopen)
            h.reopen();
    }
}

} // namespace Module1
