/*
 * Links tables of other SQLite files into the program's connection and alters the database files
 * themselves. The static list behind links() is the lasting record, while the attached schemas and
 * temporary views are rebuilt from it by setUpLinks on a new connection or after the source paths
 * change. A view has to go before its file is detached, and a link has to leave the list before
 * detachUnusedLinkFiles can judge its file unneeded. Column and type changes take a file path and
 * go through mDBHelper instead of the linked connection.
 */
#include "core/db/Module1_jetfiles.h"

#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/SqlDialect.h"
#include "core/db/mDBHelper_schema.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <memory>

namespace Module1 {

namespace {

// Source name carried by the errors raised here.
const QString kJetFilesModule = QStringLiteral("Module1");
// Schemas of the files attached for links: "lnk1", "lnk2", ...
const QString kLinkSchema = QStringLiteral("lnk");
// Help context of "item not found in this collection".
constexpr qint32 kHelpItemNotFound = 5003265;

// The link as it was requested. applyLink looks up the stored spelling of sourceTable each time,
// so the entry stays usable when the file is exchanged.
struct Link
{
    QString name;
    QString sourcePath;
    QString sourceTable;
};

// Returns the list itself, so callers change the shared state directly. As a local static it is
// built on first use and outlives every single connection.
QList<Link> &links()
{
    static QList<Link> l;
    return l;
}

// Brings two spellings of one file to the same text, so that paths can be compared with ==.
QString cleanPath(const QString &path)
{
    const QFileInfo fi(path);
    // canonicalFilePath resolves symbolic links but returns an empty string for a file that does
    // not exist; the cleaned absolute path then stands in.
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

// The help context sits in the DbError entry, where helpContextOf finds it; deleteTableDef thereby
// returns 5003265 for a missing table.
SedimoError notFound(const QString &text)
{
    DbError entry;
    entry.source = kJetFilesModule;
    entry.description = text;
    entry.number = 3265;
    entry.helpContext = kHelpItemNotFound;
    SedimoError e(3265, text, kJetFilesModule, DbErrorList{entry});
    e.setDbFailure(DbFailure::MissingObject);
    return e;
}

SedimoError unsupported()
{
    return SedimoError(3251, QStringLiteral("Der Vorgang wird vom Provider nicht unterstützt."),
                       kJetFilesModule);
}

QStringList column(Connection &c, const QString &sql, const QVariantList &binds = {})
{
    return c.queryColumn(sql, binds);
}

QString quoted(Connection &c, const QString &name)
{
    return c.dialect().quoteIdentifier(name);
}

// The schema of the connection that holds the file; "" when none does.
QString schemaOfFile(Connection &c, const QString &path)
{
    const QString wanted = cleanPath(path);
    // Temporary and in-memory databases report an empty file name and are passed over. The first
    // match wins, although the loop reads on to the last row.
    QSqlQuery q = c.run(QStringLiteral("SELECT name, file FROM pragma_database_list"), {}, true, true);
    QString found;
    while (q.next()) {
        const QString file = q.value(1).toString();
        if (found.isEmpty() && !file.isEmpty() && cleanPath(file) == wanted)
            found = q.value(0).toString();
    }
    return found;
}

// The table's name as stored in one schema of the connection; "" when the
// schema has no table of that name.
QString tableIn(Connection &c, const QString &schema, const QString &table, bool viewsToo = false)
{
    // SQLite keeps the temporary schema's catalogue under a name of its own; every other schema
    // has its own sqlite_master.
    const QString master = schema == QLatin1String("temp") ? QStringLiteral("sqlite_temp_master")
                                                           : quoted(c, schema) + QStringLiteral(".sqlite_master");
    // Table names are case-insensitive in SQLite, so both sides are lowered and the stored
    // spelling is returned for use in later statements. value(0) of an empty list gives the empty
    // string that callers test for.
    return column(c,
                  QStringLiteral("SELECT name FROM ") + master + QStringLiteral(" WHERE type IN ('table'")
                      + (viewsToo ? QStringLiteral(", 'view'") : QString())
                      + QStringLiteral(") AND lower(name) = lower(?)"),
                  {table})
        .value(0);
}

bool isLinkName(const Link &l, const QString &name)
{
    return l.name.compare(name, Qt::CaseInsensitive) == 0;
}

// Attaches the link's file (once per file) and creates its view.
void applyLink(Connection &c, const Link &l)
{
    // By default ATTACH creates an empty database for a path that does not exist, so the file is
    // checked first.
    if (!QFileInfo(l.sourcePath).isFile())
        throw SedimoError::fileNotFound(l.sourcePath, kJetFilesModule);
    // A file that is already attached, under whatever schema, is reused; several links to one file
    // therefore share one schema.
    QString schema = schemaOfFile(c, l.sourcePath);
    if (schema.isEmpty()) {
        const QStringList used = column(c, QStringLiteral("SELECT name FROM pragma_database_list"));
        // Takes the lowest free number: with lnk1 and lnk3 attached, the loop stops at n = 2 and
        // the file becomes lnk2.
        int n = 1;
        while (used.contains(kLinkSchema + QString::number(n), Qt::CaseInsensitive))
            ++n;
        schema = kLinkSchema + QString::number(n);
        // The schema name can go in unquoted because it is only the fixed prefix and digits; the
        // path is bound as a parameter, so quotes in it do no harm.
        c.executeRaw(QStringLiteral("ATTACH DATABASE ? AS ") + schema, {l.sourcePath});
    }
    // The source may also be a view of the other file, hence the last argument.
    const QString source = tableIn(c, schema, l.sourceTable, true);
    if (source.isEmpty())
        throw notFound(QStringLiteral("Die Tabelle '%1' ist in '%2' nicht vorhanden.")
                           .arg(l.sourceTable, l.sourcePath));
    // The view must be temporary, because SQLite does not let an ordinary view refer to a table of
    // another attached database.
    c.executeRaw(QStringLiteral("CREATE TEMP VIEW ") + quoted(c, l.name) + QStringLiteral(" AS SELECT * FROM ")
                 + quoted(c, schema) + QLatin1Char('.') + quoted(c, source));
    c.clearCatalogCache();
}

// Detaches the link files no view needs any more.
void detachUnusedLinkFiles(Connection &c)
{
    // The schemas are gathered first and the query is finished before the first DETACH, so no open
    // read stands in the way of detaching.
    QSqlQuery q = c.run(QStringLiteral("SELECT name, file FROM pragma_database_list"), {}, true, true);
    QList<QPair<QString, QString>> attached;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Only schemas with the link prefix are candidates; main and files attached under other
        // names stay.
        if (name.startsWith(kLinkSchema))
            attached.append({name, cleanPath(q.value(1).toString())});
    }
    q.finish();
    for (const auto &a : attached) {
        bool needed = false;
        // Need is decided by file and not by schema, since one file can serve several links. With
        // the paths in links() already changed, the former file counts as unneeded.
        for (const Link &l : links())
            needed = needed || cleanPath(l.sourcePath) == a.second;
        if (!needed)
            c.executeRaw(QStringLiteral("DETACH DATABASE ") + a.first);
    }
}

// Sets every link up on the connection (views of earlier set-ups replaced).
// dropFailing: a link that cannot be set up is forgotten; otherwise its
// error goes to the caller.
void setUpLinks(Connection &c, bool dropFailing)
{
    // All views go before any file is detached, because they refer to the attached schemas.
    for (const Link &l : links()) {
        if (!tableIn(c, QStringLiteral("temp"), l.name, true).isEmpty())
            c.executeRaw(QStringLiteral("DROP VIEW temp.") + quoted(c, l.name));
    }
    detachUnusedLinkFiles(c);
    // The index moves on only after success. When link 1 of three is removed, the former link 2
    // slides to index 1 and is tried next.
    for (int i = 0; i < links().size();) {
        try {
            applyLink(c, links()[i]);
            ++i;
        } catch (const SedimoError &) {
            // The links handled before the failing one stay set up, and the whole list is kept.
            if (!dropFailing)
                throw;
            links().removeAt(i);
        }
    }
    c.clearCatalogCache();
}

// Gives the program's connection only when it is open and of kind 0, the file database; otherwise
// null, which callers take as "work without it".
std::shared_ptr<Connection> programFileConnection()
{
    const std::shared_ptr<Connection> g = dbConnection();
    return g && g->isOpen() && g->kind() == 0 ? g : nullptr;
}

// Removes a link or a table of the main file of the connection; throws when
// there is neither. programConnection: the links of the run live on it.
void removeDefinition(Connection &c, const QString &table, bool programConnection)
{
    // Links are searched before tables, so a link hides a main table of the same name from
    // deletion.
    if (programConnection) {
        for (int i = 0; i < links().size(); ++i) {
            if (!isLinkName(links()[i], table))
                continue;
            // The entry is copied out and leaves the list at once; if it were still listed,
            // detachUnusedLinkFiles would regard its file as needed.
            const Link l = links().takeAt(i);
            if (!tableIn(c, QStringLiteral("temp"), l.name, true).isEmpty())
                c.executeRaw(QStringLiteral("DROP VIEW temp.") + quoted(c, l.name));
            detachUnusedLinkFiles(c);
            c.clearCatalogCache();
            return;
        }
    }
    // Only real tables of the main schema are looked up, and the DROP names that schema, so an
    // equally named table in an attached file is not touched.
    const QString stored = tableIn(c, QStringLiteral("main"), table);
    if (stored.isEmpty())
        throw notFound(QStringLiteral("Die Tabelle '%1' ist in der Datenbank nicht vorhanden.").arg(table));
    c.executeRaw(QStringLiteral("DROP TABLE main.") + quoted(c, stored));
    c.clearCatalogCache();
}

// The first entry with a help context decides. Without one the code is built from the error
// number: 3704 gives 5003704.
qint32 helpContextOf(const SedimoError &e)
{
    for (const DbError &d : e.dbErrors()) {
        if (d.helpContext != 0)
            return d.helpContext;
    }
    return 5000000 + e.number();
}

} // namespace

void relinkStammTables()
{
    const QString mainPath = dbFolder() + kMainFile;
    const QString stammPath = dbFolder() + kStammFile;
    // Both files are checked before the links or the main file are changed.
    if (!QFileInfo(mainPath).isFile())
        throw SedimoError::fileNotFound(mainPath, kJetFilesModule);
    if (!QFileInfo(stammPath).isFile())
        throw SedimoError::fileNotFound(stammPath, kJetFilesModule);

    // Every link is redirected, wherever it pointed before. Without an open file connection only
    // the list changes, and restoreLinkedTables applies it to the next connection.
    for (Link &l : links())
        l.sourcePath = stammPath;
    if (const std::shared_ptr<Connection> c = programFileConnection())
        setUpLinks(*c, false);

    const QString table = QStringLiteral("tbQuelle");
    const QString calib = QStringLiteral("QuellCalib");
    QStringList columns;
    try {
        // A missing table is tolerated: columns stays empty, the search below finds nothing and
        // the function returns. Other errors go on to the caller.
        columns = mDBHelper::fileTableColumns(mainPath, table);
    } catch (const SedimoError &e) {
        if (e.dbFailure() != DbFailure::MissingObject)
            throw;
    }
    qsizetype found = -1;
    for (qsizetype i = 0; i < columns.size() && found < 0; ++i) {
        if (columns[i].compare(calib, Qt::CaseInsensitive) == 0)
            found = i;
    }
    // An older main file without the column gets it from the schema checks.
    if (found < 0)
        return;
    mDBHelper::redefineFileTableColumn(mainPath, table, calib, 0, true);
    if (found == 13) {
        const QString moved = columns.takeAt(13);
        // The target index counts in the list without the moved column. With 20 columns, 19 remain
        // and the column lands at 16; with 15, 14 remain and qMin puts it at the end, as inserting
        // beyond the size is not allowed.
        columns.insert(qMin<qsizetype>(16, columns.size()), moved);
        mDBHelper::reorderFileTableColumns(mainPath, table, columns);
    }
}

void createJetDB(const QString &path)
{
    if (QFileInfo::exists(path)) {
        SedimoError e(3204, QStringLiteral("Datenbank ist bereits vorhanden: %1").arg(path),
                      kJetFilesModule);
        e.setDbFailure(DbFailure::Duplicate);
        throw e;
    }
    // createJetDatabase reports failure by its return value, which is turned into an error here.
    if (!mDBHelper::createJetDatabase(path, 5, QString(), false))
        throw SedimoError(
            3051, QStringLiteral("Die Datenbank '%1' kann nicht angelegt werden.").arg(path),
            kJetFilesModule);
}

void addLinkedTable(const QString &sourcePath, const QString &linkName, const QString &sourceTable)
{
    const std::shared_ptr<Connection> g = dbConnection();
    if (!g || !g->isOpen())
        throw SedimoError(
            3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
            kJetFilesModule);
    if (g->kind() != 0)
        throw unsupported();
    if (g->tableExists(linkName)) {
        SedimoError e(3010, QStringLiteral("Die Tabelle '%1' ist bereits vorhanden.").arg(linkName),
                      kJetFilesModule);
        e.setDbFailure(DbFailure::Duplicate);
        throw e;
    }
    const Link l{linkName, sourcePath, sourceTable};
    try {
        applyLink(*g, l);
    } catch (...) {
        // A file attached for the link alone goes again.
        detachUnusedLinkFiles(*g);
        throw;
    }
    // The link is recorded only after its view exists, so a failed attempt is never repeated on
    // later connections.
    links().append(l);
}

qint32 deleteTableDef(const QString &table)
{
    try {
        const QString mainPath = dbFolder() + kMainFile;
        std::shared_ptr<Connection> c = programFileConnection();
        // The open connection may belong to a main file in another folder. It is then put aside
        // and the file is opened separately.
        if (c && cleanPath(c->params().mainFile) != cleanPath(mainPath))
            c.reset();
        // Links live on the program's connection alone, so a separate connection leads
        // removeDefinition straight to the tables of the file.
        const bool program = c != nullptr;
        if (!c) {
            if (!QFileInfo(mainPath).isFile())
                throw SedimoError::fileNotFound(mainPath, kJetFilesModule);
            ConnectionParams p;
            p.kind = 0;
            p.mainFile = mainPath;
            c = std::make_shared<Connection>(p);
            c->open();
        }
        removeDefinition(*c, table, program);
        if (!program)
            c->close();
        else if (const std::shared_ptr<Connection> g = dbConnection())
            g->clearCatalogCache();
        return 1;
    } catch (const SedimoError &e) {
        return helpContextOf(e);
    } catch (const std::exception &) {
        // Errors of other types carry no number, so they share the fixed code 5000005.
        return 5000000 + 5;
    }
}

bool dropLinkedTable(const QString &table)
{
    try {
        const std::shared_ptr<Connection> g = dbConnection();
        if (!g || !g->isOpen())
            return false;
        if (g->kind() == 0) {
            removeDefinition(*g, table, true);
            return true;
        }
        // Links exist only on kind 0. On kind 2 the name can only mean a table, which is dropped
        // directly; any other kind gives false.
        if (g->kind() == 2 && g->tableExists(table)) {
            g->executeRaw(QStringLiteral("DROP TABLE ") + quoted(*g, table));
            g->clearCatalogCache();
            return true;
        }
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

void moveColumnBefore(const QString &table, const QString &column, const QString &target,
                      const QString &position, const QString &myDB)
{
    const QString path = dbFolder() + myDB;
    QStringList columns = mDBHelper::fileTableColumns(path, table);
    // Captures columns by reference, so a call after takeAt searches the shortened list.
    auto indexOf = [&columns](const QString &name) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype m = indexOf(column);
    const qsizetype t = indexOf(target);
    if (m < 0 || t < 0)
        throw notFound(QStringLiteral("Das Feld '%1' ist in der Tabelle '%2' nicht vorhanden.")
                           .arg(m < 0 ? column : target, table));
    if (m == t)
        return;
    const QString moved = columns.takeAt(m);
    // The target is searched again because taking the column out may have shifted it. Moving A
    // before D in A, B, C, D leaves B, C, D with D at 2, and the insert gives B, C, A, D; the
    // earlier index 3 would put A behind D.
    const qsizetype at = indexOf(target);
    const bool before = position.toUpper() == QLatin1String("BEFORE");
    columns.insert(before ? at : at + 1, moved);
    mDBHelper::reorderFileTableColumns(path, table, columns);
}

void alterColumnType(const QString &table, const QString &column, qint32 adoType, const QString &myDB)
{
    mDBHelper::redefineFileTableColumn(dbFolder() + myDB, table, column, adoType, false);
}

void restoreLinkedTables(Connection &connection)
{
    // Acts on the connection passed in, not on dbConnection(). A link that fails here is lost for
    // the rest of the run, but it does not make opening the connection fail.
    if (connection.kind() != 0 || links().isEmpty())
        return;
    setUpLinks(connection, true);
}

} // namespace Module1
