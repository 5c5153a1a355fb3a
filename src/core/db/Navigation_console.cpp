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
#include <QSqlDatabase>
#include <QSqlError>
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

enum class Compaction { Done, InUse, Failed };

// Compacts the file in place on a connection of its own. VACUUM takes the
// file's exclusive lock itself and gives up at once (no busy wait) while
// another connection reads or writes it; an idle connection of another
// program keeps working on the same file afterwards, since the file is
// rewritten, never replaced.
Compaction vacuumInPlace(const QString &path)
{
    static int counter = 0;
    const QString name = QStringLiteral("sedimo-compact-") + QString::number(++counter);
    Compaction result = Compaction::Failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (db.open()) {
            // Indexes that name the program's collation are rebuilt with it.
            registerSqliteFunctions(db);
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("VACUUM"))) {
                result = Compaction::Done;
            } else {
                const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
                // SQLITE_BUSY, SQLITE_LOCKED: another connection uses the file.
                if (code == 5 || code == 6)
                    result = Compaction::InUse;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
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
            mExportDB::exportDBEX(mHelper::dataFolderBs() + QStringLiteral("SQL_Ausgabe"), sql,
                                  false, QStringLiteral("|"), true, false, false, false, false);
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

    if (!QFileInfo(dbFilename).isFile() || openOnProgramConnection(dbFilename))
        return false;
    if (TReadOnly)
        QFile::setPermissions(dbFilename, QFile::permissions(dbFilename) | QFileDevice::ReadOwner
                                              | QFileDevice::WriteOwner);
    // Earlier versions compacted into a work file of the data folder; one
    // left by an interrupted run is of no use any more.
    scope.step([] { deleteQuietly(mHelper::dataFolderBs() + QStringLiteral("Tempdb.mdb")); });

    switch (vacuumInPlace(dbFilename)) {
    case Compaction::Done:
        return true;
    case Compaction::InUse:
        // Nothing is wrong with the file: a later start compacts it.
        Module1::writeLogLine(QStringLiteral("Die Datenbank wird von einem anderen Programm "
                                             "benutzt und wird diesmal nicht komprimiert."));
        return true;
    case Compaction::Failed:
        break;
    }
    return false;
}

} // namespace Navigation
