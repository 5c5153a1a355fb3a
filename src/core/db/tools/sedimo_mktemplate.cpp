// sedimo_mktemplate: the installer's part of the databases.
//
//   sedimo_mktemplate <Ordner>    the template database pair Kelvasa.mdb and
//                                 KelvasaStamm.mdb from the schema definition
//   sedimo_mktemplate --server    turns a PostgreSQL database into a Sedimo
//                                 database (see usage() below)
//
// The server password is never an option and never stored: the client
// library takes it from PGPASSWORD or ~/.pgpass, or the tool asks for it on
// the terminal when the server wants one.
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sqlfile.h"
#include "core/db/Schema.h"
#include "core/db/ServerSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>

#include <termios.h>
#include <unistd.h>

namespace {

const char *const kUsage =
    "Aufruf:\n"
    "  sedimo_mktemplate <Ordner>\n"
    "      legt die leere Vorlagendatenbank (Kelvasa.mdb und KelvasaStamm.mdb) im Ordner an;\n"
    "      vorhandene Dateien werden nicht überschrieben.\n"
    "  sedimo_mktemplate --server [--host=<Rechner>] [--port=<Port>] [--dbname=<Datenbank>]\n"
    "                    [--username=<Benutzer>] [--schema=<Schema>]\n"
    "      richtet eine PostgreSQL-Datenbank als Sedimo-Datenbank ein: alle Tabellen, die\n"
    "      Grunddaten mit dem Administrator (ohne Kennwort: der erste Start von Sedimo fragt\n"
    "      danach) und die Koordinatensysteme. Vorhandene Sedimo-Tabellen und Tabellen\n"
    "      anderer Programme bleiben, wie sie sind; ein zweiter Aufruf ändert nichts.\n"
    "      Nicht angegebene Werte nimmt der PostgreSQL-Client aus PGHOST, PGPORT,\n"
    "      PGDATABASE und PGUSER oder seinen Vorgaben. Das Kennwort kommt aus PGPASSWORD\n"
    "      oder ~/.pgpass oder wird abgefragt, wenn der Server eines verlangt; es wird\n"
    "      nirgends gespeichert.\n"
    "  sedimo_mktemplate --help\n"
    "      zeigt diese Hilfe.\n";

// What parse() makes of the command line. When it succeeds without help, exactly one of server and
// folder is set, and main() relies on that to choose the job.
struct Options
{
    bool help = false;
    bool server = false;
    QString folder;
    // Values not given stay unset; the help text promises that the PostgreSQL client then fills
    // them in.
    ConnectionParams serverParams;
};

// Only prints to stderr; the caller still has to return its own error.
void fail(const QString &text)
{
    std::fprintf(stderr, "sedimo_mktemplate: %s\n", text.toLocal8Bit().constData());
}

// Reads the arguments. An unknown option or a missing value is an error;
// nothing that starts with "-" is ever taken for the folder.
std::optional<Options> parse(const QStringList &args)
{
    Options o;
    // The same kind number that setUpServer() hands to setDbKind(); the file database uses 0.
    o.serverParams.kind = 2;
    // Remembered until the loop ends, because --server may come after the options that need it.
    bool connectionOption = false;
    const QStringList valued{QStringLiteral("--host"), QStringLiteral("--port"),
                             QStringLiteral("--dbname"), QStringLiteral("--username"),
                             QStringLiteral("--schema")};
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // Does not end the loop, so an unknown option elsewhere on the line is still an error.
            o.help = true;
            continue;
        }
        if (a == QLatin1String("--server")) {
            o.server = true;
            continue;
        }
        if (!a.startsWith(QLatin1Char('-'))) {
            if (!o.folder.isEmpty()) {
                fail(QStringLiteral("nur ein Ordner kann angegeben werden"));
                return std::nullopt;
            }
            o.folder = a;
            continue;
        }
        // Splits at the first "=" only: "--port=5433" gives "--port" and "5433", and a value may
        // itself contain "=".
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? a : a.left(eq);
        if (!valued.contains(name)) {
            fail(QStringLiteral("unbekannte Option ") + name);
            return std::nullopt;
        }
        QString value;
        if (eq >= 0) {
            value = a.mid(eq + 1);
        } else if (i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1Char('-'))) {
            value = args.at(++i); // never the next option
        }
        // Catches "--host=" as well as "--host --server", where the next argument is an option and
        // so was not taken as the value.
        if (value.isEmpty()) {
            fail(QStringLiteral("zur Option ") + name + QStringLiteral(" fehlt der Wert"));
            return std::nullopt;
        }
        ConnectionParams &p = o.serverParams;
        if (name == QLatin1String("--host")) {
            p.host = value;
        } else if (name == QLatin1String("--port")) {
            bool ok = false;
            p.port = value.toInt(&ok);
            // ok is false for text such as "5432x" and for numbers too large for an int; the range
            // check then leaves 1 to 65535.
            if (!ok || p.port <= 0 || p.port > 65535) {
                fail(QStringLiteral("ungültiger Port ") + value);
                return std::nullopt;
            }
        } else if (name == QLatin1String("--dbname")) {
            p.database = value;
        } else if (name == QLatin1String("--username")) {
            p.user = value;
        } else {
            // Only --schema is left here, because the name was checked against the list above. An
            // option added to that list needs its own branch before this one, or its value would
            // end up as the schema.
            p.schema = value;
        }
        connectionOption = true;
    }
    // Help skips the checks on combinations below, so "--help" works without a folder.
    if (o.help)
        return o;
    if (connectionOption && !o.server) {
        fail(QStringLiteral("die Verbindungsangaben gelten nur mit --server"));
        return std::nullopt;
    }
    if (o.server && !o.folder.isEmpty()) {
        fail(QStringLiteral("--server nimmt keinen Ordner"));
        return std::nullopt;
    }
    if (!o.server && o.folder.isEmpty()) {
        fail(QStringLiteral("kein Ordner angegeben"));
        return std::nullopt;
    }
    return o;
}

// Creates both database files, then fills the coordinate systems through a normal connection.
// Errors are thrown, and main() turns them into exit code 1.
int makeTemplate(const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    // Also creates missing parent folders, and succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw SedimoError::fileAccess(folder, QStringLiteral("sedimo_mktemplate"));
    const QDir dir(folder);
    ConnectionParams p;
    p.mainFile = dir.filePath(QStringLiteral("Kelvasa.mdb"));
    p.stammFile = dir.filePath(QStringLiteral("KelvasaStamm.mdb"));
    Schema::createFileDatabase(p.mainFile, p.stammFile);
    // The coordinate systems delivered with the program, as the start
    // loads them into a database that lacks the table.
    auto conn = std::make_shared<Connection>(p);
    conn->open();
    // runInsertFile() is given no connection, so the kind and the connection have to be set in
    // Module1 before the call.
    Module1::setDbKind(0);
    Module1::setDbConnection(conn);
    // Any result but Applied is an error here, because a template without its coordinate systems
    // would be incomplete.
    if (Navigation::runInsertFile(QStringLiteral("TBEPSG.sql"), {QStringLiteral("tbEPSG")})
        != Navigation::InsertFileResult::Applied)
        throw SedimoError::fileNotFound(QStringLiteral("TBEPSG.sql"),
                                        QStringLiteral("sedimo_mktemplate"));
    // Module1 lets go of the connection before it is closed, so that no closed connection stays
    // behind as the current one.
    Module1::setDbConnection(nullptr);
    conn->close();
    std::printf("Vorlage mit %lld Tabellen in %s erstellt: %lld ms\n",
                static_cast<long long>(Schema::tables().size()),
                QDir::toNativeSeparators(folder).toLocal8Bit().constData(),
                static_cast<long long>(timer.elapsed()));
    return 0;
}

// Reads a password from the terminal without showing it; nullopt when there
// is no terminal to ask on.
std::optional<QString> askPassword(const QString &user)
{
    // Opens the terminal itself, so the question still works when standard input or output is
    // redirected.
    FILE *tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    const int fd = fileno(tty);
    termios saved{};
    // The settings can be read only from a real terminal; they are also what is put back
    // afterwards.
    const bool isTerminal = tcgetattr(fd, &saved) == 0;
    if (isTerminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // Switches off the echo and nothing else, so correcting the line still works. TCSAFLUSH
        // drops keys pressed before the prompt, which would otherwise become part of the password.
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    std::fprintf(tty, "Kennwort für %s: ",
                 (user.isEmpty() ? QStringLiteral("den Datenbankbenutzer") : user).toLocal8Bit().constData());
    // The prompt has no line end, and C requires a flush between writing to and reading from the
    // same stream.
    std::fflush(tty);
    char buffer[1024] = {};
    const bool read = std::fgets(buffer, sizeof buffer, tty) != nullptr;
    // Comes before every return below; otherwise the user's terminal would stay without echo.
    if (isTerminal)
        tcsetattr(fd, TCSAFLUSH, &saved);
    // The user's Enter was not shown, so the line is ended here.
    std::fprintf(tty, "\n");
    std::fclose(tty);
    if (!isTerminal || !read)
        return std::nullopt;
    QString password = QString::fromLocal8Bit(buffer);
    // Removes only the line end; spaces belong to the password. Just pressing Enter gives an empty
    // password, not nullopt.
    while (password.endsWith(QLatin1Char('\n')) || password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    return password;
}

// Opens the server connection; a server that wants a password the client
// library could not find is asked once more with one typed at the terminal.
std::shared_ptr<Connection> openServer(ConnectionParams p)
{
    auto conn = std::make_shared<Connection>(p);
    try {
        conn->open();
        return conn;
    } catch (const SedimoError &e) {
        // Only a missing password is worth a second try; a wrong host or an unknown database goes
        // straight to the caller.
        if (!Module1::serverWantsPassword(e))
            throw;
        const std::optional<QString> typed = askPassword(p.user);
        if (!typed)
            throw SedimoError(e.number(),
                              QStringLiteral("Der Server verlangt ein Kennwort: PGPASSWORD setzen, "
                                             "~/.pgpass anlegen oder das Programm an einem Terminal "
                                             "aufrufen."),
                              e.source());
        p.password = *typed;
    }
    // The parameters are given when a connection is constructed, so the typed password needs a new
    // one. It is stored in this function's own copy of them, and the caller's stay without it. A
    // second refusal is not caught here.
    conn = std::make_shared<Connection>(p);
    conn->open();
    return conn;
}

// Returns the exit code. Connection and set-up errors are reported here, so that a failed
// connection gets its own wording.
int setUpServer(const ConnectionParams &params)
{
    std::shared_ptr<Connection> conn;
    try {
        conn = openServer(params);
    } catch (const SedimoError &e) {
        fail(QStringLiteral("keine Verbindung zur Datenbank: ") + e.description());
        return 1;
    }
    // Asks the server, because the name may have come from PGDATABASE or a default and then is not
    // in the parameters.
    const QString database = conn->queryColumn(QStringLiteral("SELECT current_database()")).value(0);
    Module1::setDbKind(2);
    Module1::setDbConnection(conn);
    ServerSetup::Outcome done;
    try {
        done = ServerSetup::setUp();
    } catch (const SedimoError &e) {
        // The failing path has to release the shared connection too, just as the normal path does
        // below.
        Module1::setDbConnection(nullptr);
        fail(e.description());
        return 1;
    }
    Module1::setDbConnection(nullptr);
    conn->close();
    // A second run on a finished database ends here with exit code 0, so calling the tool again is
    // not an error.
    if (!done.changed()) {
        std::printf("Die Datenbank %s ist bereits eine Sedimo-Datenbank; es wurde nichts geändert.\n",
                    database.toLocal8Bit().constData());
        return 0;
    }
    std::printf("Die Datenbank %s ist als Sedimo-Datenbank eingerichtet: %d Tabellen angelegt, "
                "%lld Zeilen eingetragen (davon %lld Koordinatensysteme).\n",
                database.toLocal8Bit().constData(), done.tablesCreated,
                static_cast<long long>(done.rowsAdded),
                static_cast<long long>(done.coordinateSystems));
    return 0;
}

} // namespace

// Exit code 2 stands for wrong arguments, 1 for a job that failed and 0 for success or help.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<Options> options = parse(QCoreApplication::arguments().mid(1));
    if (!options) {
        std::fprintf(stderr, "Aufruf: sedimo_mktemplate --help\n");
        return 2;
    }
    if (options->help) {
        std::printf("%s", kUsage);
        return 0;
    }
    try {
        // parse() has already refused a line with neither --server nor a folder, so the folder is
        // never empty here.
        return options->server ? setUpServer(options->serverParams) : makeTemplate(options->folder);
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
        return 1;
    }
}
