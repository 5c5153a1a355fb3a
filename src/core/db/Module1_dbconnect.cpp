#include "core/db/Module1_dbconnect.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/modInputForm.h"

#include <QFileInfo>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace Module1 {

namespace {

const QString kOracle = QStringLiteral("Oracle");
const QString kPostgres = QStringLiteral("Postgres");
const QString kOracleProvider = QStringLiteral("OraOLEDB.Oracle.1");
const QString kPostgresProvider = QStringLiteral("PostgreSQL ANSI");
// The file database's engine user and password of the connection text; the
// SQLite files themselves carry no password.
const QString kJetUser = QStringLiteral("Admin");
const QString kJetPassword = QStringLiteral("Vux");
constexpr qint16 kDefaultTimeOut = 15;
// How long the start waits for another program's lock on a database file,
// as long as the program's connection waits for one.
int fileCheckBusyMs = 5000;

const QString kRequired = QStringLiteral("Angabe erforderlich");
const QString kOptional = QStringLiteral("Angabe optional");
const QString kPasswordPrompt = QStringLiteral("Geben Sie bitte das Passwort an");

struct ServerValues
{
    QString provider;
    QString host2;
    QString port;
    QString dbName;
    QString user;
    QString password;
    QString schema;
    qint16 timeOut = 0;
    QString likeOpen;
    QString likeClose;
    // Connections replaced by getConnection. Recordsets that callers still
    // hold point at the connection they were opened on; it stays a valid
    // (closed) object for the rest of the run.
    QList<std::shared_ptr<Connection>> retired;
};

ServerValues &sv()
{
    static ServerValues s;
    return s;
}

// Escapes the step helper of the error reporter: a failed server connection
// goes to the switch question, not to the error dialog.
struct ServerFailure
{
    SedimoError error;
};

// The user chose to end the program inside a step.
struct EndOfRun
{
};

bool isServerKind(int kind)
{
    return kind == 1 || kind == 2;
}

// Asks with the program's input box; "" when left empty or cancelled.
QString askValue(const QString &prompt, const QString &title, const QString &proposal, bool masked)
{
    InputBoxArgs args;
    args.prompt = prompt;
    args.title = title;
    args.defaultText = proposal;
    if (masked)
        args.passwordChar = QStringLiteral("*");
    return modInputForm::InputBoxEx(args);
}

QString askPassword()
{
    return askValue(kPasswordPrompt, kRequired, sv().password, true);
}

// [Oracle] SQLTimeOut: 15 when missing, empty or "0"; otherwise a 16-bit
// whole number (anything else is an error of the caller).
qint16 readTimeOut()
{
    const QString text = Read_INI(kOracle, QStringLiteral("SQLTimeOut")).trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return kDefaultTimeOut;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(QStringLiteral("Module1"));
    if (value < -32768 || value > 32767)
        throw SedimoError::overflow(QStringLiteral("Module1"));
    return qint16(value);
}

QString settingOr(const QString &key, const QString &fallback)
{
    const QString v = Read_INI(kPostgres, key).trimmed();
    return v.isEmpty() ? fallback : v;
}

// The PostgreSQL address from [Postgres]; the password stays what memory
// holds (empty: the client library looks into the user's .pgpass).
void readPostgresSettings()
{
    ServerValues &s = sv();
    s.provider = kPostgresProvider;
    setServerHost(settingOr(QStringLiteral("Host"), QStringLiteral("localhost")));
    s.port = settingOr(QStringLiteral("Port"), QStringLiteral("5432"));
    s.dbName = settingOr(QStringLiteral("DBName"), QStringLiteral("kelvasa"));
    s.user = settingOr(QStringLiteral("UserName"), QStringLiteral("Kelvasa"));
    s.schema = Read_INI(kPostgres, QStringLiteral("Schema")).trimmed();
}

ConnectionParams paramsForKind(int kind)
{
    ConnectionParams p;
    p.kind = kind;
    const ServerValues &s = sv();
    if (kind == 0) {
        p.mainFile = dbFolder() + kMainFile;
        p.stammFile = dbFolder() + kStammFile;
        return p;
    }
    p.host = serverHost();
    p.port = s.port.toInt();
    p.database = s.dbName;
    p.user = s.user;
    p.password = s.password;
    if (kind == 1) {
        p.timeoutSeconds = s.timeOut > 0 ? s.timeOut : kDefaultTimeOut;
    } else {
        p.schema = s.schema;
    }
    return p;
}

// Oracle: reads the values and, while they are incomplete, asks whether to
// enter them again; No ends the run.
void completeOracleValues(bool askAll)
{
    bool ask = askAll;
    while (!readOracleSettings(ask)) {
        const int answer = DialogService::msgBox(
            QStringLiteral("Die Zugangsdaten sind nicht vollständig.\r\n"
                           "Möchten Sie noch einmal die Zugangsdaten eingeben (Ja)\r\n"
                           "oder möchten Sie Sedimo schließen? (Nein)"),
            MsgStyle::YesNo | MsgStyle::Question,
            QStringLiteral("Datenbankzugangsinformationen"));
        if (answer != MsgResult::Yes) {
            ErrPtnr::endProgram();
            throw EndOfRun{};
        }
    }
}

// Opens a new connection; on PostgreSQL a connection refused for want of a
// password is tried once more with a password the user gives. A server that
// cannot be reached is not asked for a password.
std::shared_ptr<Connection> openNew(ConnectionParams p, bool askAll)
{
    const bool pg = p.kind == 2;
    bool asked = false;
    if (pg && askAll) {
        asked = true;
        const QString answer = askPassword();
        if (!answer.isEmpty()) {
            sv().password = answer;
            p.password = answer;
        }
    }
    auto conn = std::make_shared<Connection>(p);
    setDbConnection(conn);
    try {
        conn->open();
        return conn;
    } catch (const SedimoError &e) {
        if (!isServerKind(p.kind))
            throw;
        if (!pg || asked || !p.password.isEmpty() || !serverWantsPassword(e))
            throw ServerFailure{e};
        const QString answer = askPassword();
        if (answer.isEmpty())
            throw ServerFailure{e};
        sv().password = answer;
        p.password = answer;
    }
    conn = std::make_shared<Connection>(p);
    setDbConnection(conn);
    try {
        conn->open();
    } catch (const SedimoError &e) {
        throw ServerFailure{e};
    }
    return conn;
}

// The failure of a server connection: the user switches to the local
// database, or the connection stays closed and the caller ends (the start
// ends the run). Asked once: a refusal is final, so no answer, an escaped
// box or a dialog script that ran out can make it ask again.
bool askSwitchToLocal(ErrPtnr::Scope &scope, const SedimoError &e)
{
    const int answer = DialogService::msgBox(
        e.description() + QStringLiteral("\r\nMöchten Sie auf die lokale Datenbank umschalten?"),
        MsgStyle::YesNo | MsgStyle::Question,
        QStringLiteral("Fehler bei der Verbindung zum Datenbankserver"));
    if (answer != MsgResult::Yes)
        return false;
    saveDBConn(QStringLiteral("Jet"));
    DialogService::msgBox(QStringLiteral("Sedimo wird neu gestartet."));
    // A server switch on the command line would choose the server again.
    scope.step([] { restartProgram(argumentsWithoutServerSwitches()); });
    // The reporter has ended the run already when the user chose so.
    if (scope.lastAnswer() != ErrPtnr::End)
        ErrPtnr::endProgram();
    return false;
}

// The problem an SQLite error stands for (its primary result code); the
// fallback for any other failure.
FileDbProblem problemOf(const QSqlError &e, FileDbProblem fallback)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return fallback;
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return FileDbProblem::Locked;
    case 8: // SQLITE_READONLY
        return FileDbProblem::ReadOnly;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return FileDbProblem::NotADatabase;
    default:
        return fallback;
    }
}

FileDbProblem checkOpenFile(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
        return problemOf(q.lastError(), FileDbProblem::NotADatabase);
    if (q.value(0).toLongLong() == 0)
        return FileDbProblem::Empty;
    q.finish();
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return problemOf(q.lastError(), FileDbProblem::NotADatabase);
    const QString version = QString::number(q.value(0).toLongLong());
    q.finish();
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return problemOf(q.lastError(), FileDbProblem::ReadOnly);
    // Writing the value it holds changes nothing, and the transaction is
    // rolled back; a file the program cannot write fails here.
    FileDbProblem problem = FileDbProblem::None;
    if (!q.exec(QStringLiteral("PRAGMA user_version = ") + version))
        problem = problemOf(q.lastError(), FileDbProblem::ReadOnly);
    q.exec(QStringLiteral("ROLLBACK"));
    return problem;
}

QString problemText(FileDbProblem problem, const QString &file)
{
    const QString end = QStringLiteral("\r\nSedimo wird beendet.");
    switch (problem) {
    case FileDbProblem::None:
        break;
    case FileDbProblem::Missing:
        return QStringLiteral("Die Datenbankdatei ") + file
               + QStringLiteral(" fehlt im Datenbankordner.") + end;
    case FileDbProblem::Empty:
        return QStringLiteral("Die Datenbankdatei ") + file
               + QStringLiteral(" ist leer und enthält keine Sedimo-Datenbank.") + end;
    case FileDbProblem::NotADatabase:
        return QStringLiteral("Die Datei ") + file
               + QStringLiteral(" ist keine Datenbank oder ist beschädigt.") + end;
    case FileDbProblem::ReadOnly:
        return QStringLiteral("Die Datenbank ") + file
               + QStringLiteral(" ist schreibgeschützt; Sedimo kann darin nichts speichern.") + end;
    case FileDbProblem::Locked:
        return QStringLiteral("Die Datenbank ") + file
               + QStringLiteral(" wird gerade von einem anderen Programm benutzt.\r\n"
                                "Bitte versuchen Sie es später noch einmal.")
               + end;
    }
    return QString();
}

} // namespace

bool serverWantsPassword(const SedimoError &e)
{
    // The client library names its own procedure in this refusal
    // ("fe_sendauth: no password supplied"), whatever language it speaks.
    return e.description().contains(QLatin1String("fe_sendauth"));
}

FileDbProblem checkDatabaseFile(const QString &path)
{
    const QFileInfo info(path);
    // Opening a missing file would create it.
    if (!info.isFile())
        return FileDbProblem::Missing;
    if (info.size() == 0)
        return FileDbProblem::Empty;
    const QString name = QStringLiteral("sedimo-file-check");
    FileDbProblem problem = FileDbProblem::NotADatabase;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") +
                             QString::number(fileCheckBusyMs));
        if (db.open())
            problem = checkOpenFile(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

int setFileCheckBusyWait(int msecs)
{
    const int previous = fileCheckBusyMs;
    fileCheckBusyMs = msecs;
    return previous;
}

bool fileDatabaseUsable()
{
    for (const QString &file : {kMainFile, kStammFile}) {
        const FileDbProblem problem = checkDatabaseFile(dbFolder() + file);
        if (problem == FileDbProblem::None)
            continue;
        DialogService::msgBox(problemText(problem, file), MsgStyle::OKOnly | MsgStyle::Critical,
                              QStringLiteral("Datenbank nicht verwendbar"));
        return false;
    }
    return true;
}

QString serverProvider() { return sv().provider; }
void setServerProvider(const QString &value) { sv().provider = value; }
QString serverHost2() { return sv().host2; }
void setServerHost2(const QString &value) { sv().host2 = value; }
QString serverPort() { return sv().port; }
void setServerPort(const QString &value) { sv().port = value; }
QString serverDBName() { return sv().dbName; }
void setServerDBName(const QString &value) { sv().dbName = value; }
QString serverUser() { return sv().user; }
void setServerUser(const QString &value) { sv().user = value; }
QString serverPassword() { return sv().password; }
void setServerPassword(const QString &value) { sv().password = value; }
QString serverSchema() { return sv().schema; }
void setServerSchema(const QString &value) { sv().schema = value; }
qint16 sqlTimeOut() { return sv().timeOut; }
void setSqlTimeOut(qint16 seconds) { sv().timeOut = seconds; }
QString likeOpen() { return sv().likeOpen; }
void setLikeOpen(const QString &value) { sv().likeOpen = value; }
QString likeClose() { return sv().likeClose; }
void setLikeClose(const QString &value) { sv().likeClose = value; }

bool readOracleSettings(bool &askAll)
{
    struct Key
    {
        const char *key;
        const char *prompt;
        bool optional;
        std::function<void(const QString &)> set;
    };
    ServerValues &s = sv();
    const Key keys[] = {
        {"SQLServer", "Geben Sie bitte den Oracle-Host an", false,
         [](const QString &v) { setServerHost(v); }},
        {"SQLServer2", "Geben Sie bitte den sekundären Oracle-Host an", true,
         [&s](const QString &v) { s.host2 = v; }},
        {"Port", "Geben Sie bitte den Port an", false, [&s](const QString &v) { s.port = v; }},
        {"DBName", "Geben Sie bitte den Datenbanknamen (SID) an", false,
         [&s](const QString &v) { s.dbName = v; }},
        {"UserName", "Geben Sie bitte den Benutzernamen an", false,
         [&s](const QString &v) { s.user = v; }},
    };
    bool complete = true;
    for (const Key &k : keys) {
        const QString key = QLatin1String(k.key);
        const QString stored = Read_INI(kOracle, key);
        if (!askAll && !Navigation::isEmptyValue(FieldValue(stored))) {
            k.set(stored);
            continue;
        }
        QString answer = askValue(QString::fromUtf8(k.prompt), k.optional ? kOptional : kRequired,
                                  stored, false);
        if (answer.isEmpty()) {
            if (!k.optional) {
                complete = false;
                break;
            }
            answer = QStringLiteral("?");
        }
        k.set(answer);
        Write_INI(kOracle, key, answer);
    }
    // The password is held in memory only; a value stored by older versions
    // is not read.
    if (complete && (askAll || s.password.isEmpty())) {
        const QString answer = askPassword();
        if (answer.isEmpty())
            complete = false;
        else
            s.password = answer;
    }
    s.timeOut = readTimeOut();
    return complete;
}

QString jetConnectionText(bool withPassword)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID = ") + kJetUser
           + QStringLiteral(";Data Source=") + dbFolder() + kMainFile
           + QStringLiteral(";Mode=ReadWrite|Share Deny None;Persist Security Info=False;")
           + (withPassword ? QString(QStringLiteral("Jet OLEDB:Database Password=") + kJetPassword
                                     + QLatin1Char(';'))
                           : QString());
}

QString oracleConnectionText(bool withPassword)
{
    const ServerValues &s = sv();
    const bool oneHost = s.host2.isEmpty() || s.host2 == QLatin1String("?");
    const QString address1 = QStringLiteral("(ADDRESS=(PROTOCOL=TCP)(HOST=") + serverHost()
                             + QStringLiteral(")(PORT=") + s.port + QStringLiteral("))");
    QString text = QStringLiteral("Provider=") + s.provider + QStringLiteral(";User ID=") + s.user
                   + QStringLiteral(";Data Source=(DESCRIPTION=(ADDRESS_LIST=") + address1;
    if (oneHost) {
        text += QStringLiteral(")(LOAD_BALANCE = yes)(CONNECT_DATA=(SID=") + s.dbName;
    } else {
        text += QStringLiteral("(ADDRESS=(PROTOCOL=TCP)(HOST=") + s.host2 + QStringLiteral(")(PORT=")
                + s.port + QStringLiteral(")))(LOAD_BALANCE = yes)(CONNECT_DATA=(SERVICE_NAME=")
                + s.dbName;
    }
    text += QStringLiteral(")(SERVER=DEDICATED)))");
    if (withPassword)
        text += QStringLiteral(";Password=") + s.password;
    text += QStringLiteral(";ChunkSize=65535;AutoCommit=True");
    return text;
}

QString postgresConnectionText(bool withPassword)
{
    const ServerValues &s = sv();
    return QStringLiteral("DRIVER={") + s.provider + QStringLiteral("};SERVER=") + serverHost()
           + QStringLiteral(";PORT=") + s.port + QStringLiteral(";DATABASE=") + s.dbName
           + QStringLiteral(";UID=") + s.user + QLatin1Char(';')
           + (withPassword ? QString(QStringLiteral("PWD=") + s.password + QLatin1Char(';'))
                           : QString());
}

bool getConnection(bool askAll, bool reopenOnly)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Function getConnection() obj ADODB.Connection"));
    const int kind = dbKind();
    try {
        if (reopenOnly) {
            scope.step([&] {
                const std::shared_ptr<Connection> c = dbConnection();
                if (!c)
                    throw SedimoError::objectNotSet(QStringLiteral("Module1"));
                try {
                    c->open();
                } catch (const SedimoError &e) {
                    if (isServerKind(c->kind()))
                        throw ServerFailure{e};
                    throw;
                }
            });
            return false;
        }

        scope.step([&] {
            if (const std::shared_ptr<Connection> old = dbConnection()) {
                if (old->isOpen())
                    old->close();
                sv().retired.append(old);
            }
        });

        QString storedText;
        scope.step([&] {
            switch (kind) {
            case 0:
                storedText = jetConnectionText(false);
                break;
            case 1:
                sv().provider = kOracleProvider;
                completeOracleValues(askAll);
                storedText = oracleConnectionText(false);
                break;
            case 2:
                readPostgresSettings();
                storedText = postgresConnectionText(false);
                break;
            default:
                throw SedimoError(3706,
                                  QStringLiteral("Unbekannte Datenbankart ") + QString::number(kind),
                                  QStringLiteral("Module1"));
            }
            Navigation::setConnectionString(storedText);
            sv().likeOpen = QStringLiteral("'%");
            sv().likeClose = QStringLiteral("%'");
        });

        std::shared_ptr<Connection> conn;
        scope.step([&] {
            try {
                conn = openNew(paramsForKind(kind), askAll);
            } catch (const SedimoError &e) {
                if (isServerKind(kind))
                    throw ServerFailure{e};
                throw;
            }
        });
        if (scope.left() || !conn || !conn->isOpen())
            return false;
        // Links added in this run live on the connection, not in the file.
        if (kind == 0 && !scope.step([&] { restoreLinkedTables(*conn); }))
            return false;
        return true;
    } catch (const ServerFailure &f) {
        return askSwitchToLocal(scope, f.error);
    } catch (const EndOfRun &) {
        return false;
    }
}

QString openMyDatabaseSql(const QString &table, bool structureOnly, const QString &condition,
                          const QString &order)
{
    QString sql = QStringLiteral("SELECT * FROM ") + table + QLatin1Char(' ') + condition
                  + QLatin1Char(' ') + order;
    if (structureOnly)
        sql += QStringLiteral(" WHERE 1 = 0");
    return sql;
}

Recordset openMyDatabase(const QString &table, bool structureOnly, const QString &condition,
                         const QString &order)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Function openMyDatabase() obj adodb.Recordset"));
    Recordset rs;
    scope.step([&] {
        rs = Navigation::executeSQL(openMyDatabaseSql(table, structureOnly, condition, order),
                                    nullptr, CursorLocation::Client);
    });
    return rs;
}

void closeDbConnection()
{
    if (const std::shared_ptr<Connection> c = dbConnection())
        c->close();
    setDbConnection(nullptr);
    for (const std::shared_ptr<Connection> &old : sv().retired)
        old->close();
    sv().retired.clear();
}

} // namespace Module1
