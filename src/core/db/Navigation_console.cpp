#include "core/db/Navigation_console.h"

#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_log.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqliteFunctions.h"
#include "core/db/mDBHelper_inserts.h"
#include "core/db/mExportDB_export.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core/modInputForm.h"
#include "core/modShellKill.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <memory>

namespace Navigation {

namespace {

const QString kObject = QStringLiteral("Navigation");

QString returnLine(qint32 code, const QString &affected)
{
    return QStringLiteral("SQL-Rückgabe = ") + QString::number(code) + QStringLiteral(" - ") + affected;
}

QString countLine(const Recordset &rs)
{
    return QStringLiteral("Anzahl Datensätze: ") + QString::number(rs.recordCount())
           + QStringLiteral(" - ");
}

// The console and the scripts run whatever the user wrote, so every statement
// is kept in the program log with the user who ran it; passwords written into
// the user table are masked as in the call trace.
void logStatement(const QString &origin, const QString &sql)
{
    Module1::writeLogLine(origin + QStringLiteral(", Benutzer ") + QString::number(aktUserID())
                          + QStringLiteral(": ") + statementForTrace(sql));
}

// The lines of a script as line input reads them: CR LF, CR or LF end a line,
// and a line break at the very end opens no further line.
QStringList readScriptLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(path, kObject);
    const QString text = Cp1252::decode(f.readAll());
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        lines.removeLast();
    return lines;
}

QString withoutLeadingBlanks(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// A silent, permanent delete; a failure throws.
void deleteQuietly(const QString &path)
{
    if (QFileInfo::exists(path) && !modShellKill::shellDeleteFiles(path))
        throw SedimoError::fileAccess(path, kObject);
}

// True when the program's own connection has the file open, as main file or
// as the attached master-data file: replacing it under that connection would
// send its later writes into the replaced file.
bool openOnProgramConnection(const QString &path)
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || c->kind() != 0 || !c->isOpen())
        return false;
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QString &f : {c->params().mainFile, c->params().stammFile}) {
        if (!f.isEmpty() && QFileInfo(f).canonicalFilePath() == target)
            return true;
    }
    return false;
}

// A connection of the compaction's own to the database file that takes the
// file's lock and keeps it until it is closed, so that no other connection
// writes between the compaction and the replacing of the file.
class LockedFile
{
public:
    explicit LockedFile(const QString &path)
        : m_name(QStringLiteral("sedimo-compact-") + QString::number(++s_counter))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Another connection's lock means the file is in use: no waiting.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        m_open = db.open();
        // The schema's collation and functions must be known to copy it.
        if (m_open)
            registerSqliteFunctions(db);
    }
    ~LockedFile()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    // False when another connection holds a lock on the file or it is no
    // database. In exclusive locking mode the lock taken here is never given
    // back before the connection closes.
    bool lock()
    {
        return m_open && run(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))
               && run(QStringLiteral("BEGIN EXCLUSIVE")) && run(QStringLiteral("COMMIT"))
               && run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    bool vacuumInto(const QString &target)
    {
        return run(QStringLiteral("VACUUM INTO ?"), {target});
    }

private:
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.prepare(sql))
            return false;
        for (const QVariant &v : binds)
            q.addBindValue(v);
        const bool ok = q.exec();
        q.finish();
        return ok;
    }

    static inline int s_counter = 0;
    QString m_name;
    bool m_open = false;
};

// Puts a copy of source in place of target in one rename next to the target,
// so the target is either the old or the whole new file.
void replaceFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(source, kObject);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw SedimoError::fileAccess(target, kObject);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            throw SedimoError::fileAccess(target, kObject);
        }
    }
    if (!out.commit())
        throw SedimoError::fileAccess(target, kObject);
}

} // namespace

bool isPlainSelect(const QString &sql)
{
    return sql.left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0
           && !sql.contains(QLatin1String("INTO"), Qt::CaseInsensitive);
}

qint32 sqlConsole()
{
    const QString memory = mHelper::dataFolderBs() + QStringLiteral("SQL.txt");
    const QString preset = QFileInfo::exists(memory) ? mStringFunctions::readTextFile(memory) : QString();
    const QString sql = modInputForm::InputBoxEx(QStringLiteral("SQL-Text"), programTitle(), preset);
    if (sql.isEmpty())
        return 0;
    mStringFunctions::writeTextFile(sql, memory);

    logStatement(QStringLiteral("SQL-Konsole"), sql);
    if (sql.left(4).compare(QLatin1String("SAVE"), Qt::CaseInsensitive) == 0) {
        const bool fileDb = DialogService::msgBox(
                                QStringLiteral("Sollen die Daten in Access (JA) oder in Oracle (NEIN) importiert werden?"),
                                MsgStyle::YesNo | MsgStyle::Question,
                                QStringLiteral("Welche SQL-Sprache"))
                            == MsgResult::Yes;
        // "SAVE <table>[ <condition>]": the condition keeps its leading blank.
        const qsizetype blank = sql.indexOf(QLatin1Char(' '), 5);
        const QString table = blank < 0 ? sql.mid(5) : sql.mid(5, blank - 5);
        const QString condition = blank < 0 ? QString() : sql.mid(blank);
        mDBHelper::InsertIntoTable(table, fileDb ? mDBHelper::DialectFileDb : mDBHelper::DialectOracle,
                                   QString(), fileDb, condition);
        return 0;
    }
    if (!isPlainSelect(sql)) {
        QString affected;
        const qint32 code = UpdateSQL(sql, 2, &affected);
        DialogService::msgBox(returnLine(code, affected), MsgStyle::OKOnly, programTitle());
        return code;
    }
    Recordset rs = executeSQL(sql, nullptr, CursorLocation::Client);
    if (rs.isOpen()) {
        DialogService::msgBox(countLine(rs), MsgStyle::OKOnly, programTitle());
        rs.close();
        // A statement ended by ";" also sends its rows to a text file.
        if (sql.endsWith(QLatin1Char(';')))
            mExportDB::exportDBEX(mHelper::dataFolderBs() + QStringLiteral("SQL_Ausgabe"), sql, 0,
                                  QStringLiteral("|"), true);
    }
    return 0;
}

qint32 performSQLScript(const QString &scriptPath)
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Function performSQLScript(strFile As String) As Long"));
    qint32 result = 0;
    if (!QFileInfo::exists(scriptPath))
        return result;

    const QString logPath = mHelper::dataFolderBs() + QStringLiteral("SQLScript.log");
    QStringList lines;
    scope.step([&] { lines = readScriptLines(scriptPath); });
    scope.step([&] { deleteQuietly(logPath); });

    qsizetype next = 0;
    auto appendLog = [&](const QString &line) {
        scope.step([&] { mStringFunctions::writeTextFile(line, logPath, true); });
    };
    while (!scope.left() && next < lines.size()) {
        QString sql;
        scope.step([&] { sql = withoutLeadingBlanks(lines.at(next++)); });
        // A quoted text may span lines; a script that ends inside one fails
        // on reading past its end.
        while (!scope.left() && mStringFunctions::countOccurrences(sql, QStringLiteral("'")) % 2 != 0) {
            const bool read = scope.step([&] {
                if (next >= lines.size())
                    throw SedimoError(62, QStringLiteral("Einlesen hinter Dateiende."), kObject);
                sql += QStringLiteral("\r\n") + lines.at(next++);
            });
            if (!read)
                break;
        }
        if (scope.left())
            break;

        logStatement(QStringLiteral("SQL-Skript"), sql);
        if (isPlainSelect(sql)) {
            Recordset rs = executeSQL(sql, nullptr, CursorLocation::Client);
            if (rs.isOpen()) {
                const QString line = countLine(rs);
                rs.close();
                appendLog(line);
            }
        } else {
            QString affected;
            result = UpdateSQL(sql, 2, &affected);
            appendLog(returnLine(result, affected));
        }
    }
    return result;
}

bool RepairDataBase(const QString &dbFilename, bool TReadOnly)
{
    ErrPtnr::Scope scope(kObject, QStringLiteral("Function RepairDataBase(dbFilename As String, "
                                                 "Optional TReadOnly As Boolean = False) As Boolean"));
    scope.param(QStringLiteral("TReadOnly"), FieldValue(TReadOnly))
        .param(QStringLiteral("dbFilename"), FieldValue(dbFilename));

    // Up to the replacing of the file, failures only give false.
    if (!QFileInfo(dbFilename).isFile() || openOnProgramConnection(dbFilename))
        return false;
    if (TReadOnly)
        QFile::setPermissions(dbFilename, QFile::permissions(dbFilename) | QFileDevice::ReadOwner
                                              | QFileDevice::WriteOwner);

    auto lock = std::make_unique<LockedFile>(dbFilename);
    if (!lock->lock())
        return false;
    const QString work = mHelper::dataFolderBs() + QStringLiteral("Tempdb.mdb");
    if (!lock->vacuumInto(work)) {
        // A work file left by an earlier run blocks the compaction: remove
        // it and try once more.
        if (!QFileInfo::exists(work) || !modShellKill::shellDeleteFiles(work)
            || !lock->vacuumInto(work))
            return false;
    }

    // The file is replaced while the lock is still held.
    bool replaced = false;
    scope.step([&] {
        replaceFile(work, dbFilename);
        replaced = true;
    });
    lock.reset();
    if (scope.left())
        return false;
    scope.step([&] { deleteQuietly(work); });
    if (scope.left())
        return false;
    // A copy that failed and was passed over did not replace the file.
    return replaced;
}

} // namespace Navigation
