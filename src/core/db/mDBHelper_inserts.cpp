/*
 * Exports tables of the program's connection as scripts of INSERT statements, one line for each
 * row, for the file database or for Oracle. The two copy commands ask for the SQL dialect and hand
 * each table to InsertIntoTable, which opens it, builds the column list once and has insertLiteral
 * write each value. The literals depend on the value, on the column's type and on the dialect, so
 * the schema definition is consulted where the recordset's type does not show a GUID.
 */
#include "mDBHelper_inserts.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_log.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/SqlQuote.h"
#include "core/db/mExportDB_sql.h"
#include "core/mHelper.h"
#include "core/modShellKill.h"

#include <QFileInfo>

namespace mDBHelper {

namespace {

const QString kInsertsObject = QStringLiteral("mDBHelper");

// A GUID column is recognised through the schema definition, by the base column or, where that is
// empty, by the field's own name. A computed column has no base table and counts as not a GUID.
bool isGuidColumn(const FieldInfo &field)
{
    if (field.baseTable.isEmpty())
        return false;
    const Schema::Table *t = Schema::table(field.baseTable);
    const Schema::Column *c =
        t ? t->column(field.baseColumn.isEmpty() ? field.name : field.baseColumn) : nullptr;
    return c && c->type == Schema::ColType::Guid;
}

// A quoted text; CR and LF become character codes joined to the text, as a
// script statement must stay on one line to load back.
QString textLiteral(const QString &text, qint32 dialect)
{
    // Both the operator and the function name depend on the dialect. A text of a, line feed, b
    // becomes 'a' & Chr(10) & 'b' for the file database and 'a' || CHR(10) || 'b' for Oracle.
    const QString join = dialect == DialectOracle ? QStringLiteral(" || ") : QStringLiteral(" & ");
    const QString chr = dialect == DialectOracle ? QStringLiteral("CHR(") : QStringLiteral("Chr(");
    QStringList parts;
    QString run;
    bool runOpen = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            // A run is closed only if it holds characters, so CR LF gives Chr(13) & Chr(10) with
            // no empty literal between them.
            if (runOpen)
                parts << QLatin1Char('\'') + run + QLatin1Char('\'');
            run.clear();
            runOpen = false;
            parts << chr + QString::number(ch.unicode()) + QLatin1Char(')');
            continue;
        }
        runOpen = true;
        // A quote inside the text is doubled, so it's becomes 'it''s' and the literal does not end
        // early.
        if (ch == QLatin1Char('\''))
            run += QLatin1Char('\'');
        run += ch;
    }
    // Closes the last run. An empty text has produced no parts and still needs its pair of quotes,
    // or the value list would have a gap.
    if (runOpen || parts.isEmpty())
        parts << QLatin1Char('\'') + run + QLatin1Char('\'');
    return parts.join(join);
}

// The script file's name must stay a name inside the data folder.
void checkScriptName(const QString &name)
{
    // The name arrives with ".sql" already added, so an empty table name shows up as ".sql" and is
    // refused by the leading dot.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('.')))
        throw SedimoError::invalidArgument(kInsertsObject);
}

// The question both copy commands ask; true for the file database.
bool askFileDatabase()
{
    // Any answer other than Yes selects Oracle.
    return DialogService::msgBox(
               QString::fromUtf8(
                   "Sollen die Daten in Access (JA) oder in Oracle (NEIN) importiert werden?"),
               MsgStyle::YesNo | MsgStyle::Question,
               QString::fromUtf8("Welche SQL-Sprache")) == MsgResult::Yes;
}

// The tables of the program's connection, in name order, spelt as the
// schema definition spells them (the server folds unquoted names to lower
// case).
QStringList databaseTables()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::objectNotSet(kInsertsObject);
    const QString sql =
        c->kind() == 2
            ? QStringLiteral(
                  "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                  "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name")
            : QStringLiteral(
                  "SELECT name FROM pragma_table_list WHERE type = 'table' AND schema <> "
                  "'temp' ORDER BY name");
    QStringList names;
    for (const QString &name : c->queryColumn(sql)) {
        const Schema::Table *t = Schema::table(name);
        // A table unknown to the schema definition keeps the name the database gives.
        names << (t ? t->name : name);
    }
    return names;
}

} // namespace

// The order of the checks matters: null first, then the column's declared type, then GUID columns,
// and last the value's own kind. Numbers and flags stay unquoted; what is left is written as text.
QString insertLiteral(const FieldValue &value, const FieldInfo &field, qint32 dialect, bool force)
{
    const FieldValue v = Module1::nzValue(value, FieldValue(QStringLiteral("NULL")));
    if (v.isText() && v.toString() == QLatin1String("NULL"))
        return QStringLiteral("NULL");
    switch (field.type) {
    case QMetaType::QDateTime:
        return mExportDB::getSQLDate(v, dialect == DialectOracle, force, false);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // The value's own text form has "." as decimal point whatever the
        // user's number format.
        if (v.isNumber())
            return v.toString();
        // SQLite lets a number column hold text. Such a value leaves the switch here and is quoted
        // further down, so that it does not stand bare in the statement.
        break;
    default:
        break;
    }
    if (isGuidColumn(field)) {
        // A stored value is not trusted to have the GUID form (any tool may
        // have written the file): it must never end its literal early.
        return dialect == DialectFileDb ? Navigation::sqlGuidLiteral(v.toString())
                                        : Navigation::sqlQuote(v.toString());
    }
    if (v.isNumber())
        return v.toString();
    if (v.isFlag())
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return textLiteral(v.toString(), dialect);
}

// Returns true for an empty table as well, without writing a line. When it stops at a failing row,
// the lines already written remain in the file.
bool InsertIntoTable(const QString &tableName, qint32 dialect, const QString &targetName,
                     bool force, const QString &condition)
{
    ErrPtnr::Scope scope(kInsertsObject,
                         QStringLiteral("Public Function InsertIntoTable(strTable, intDialect, "
                                        "strTarget, bForce, strCondition) As Boolean"));
    Recordset rs;
    const QString fileName =
        (targetName.isEmpty() ? tableName : targetName) + QStringLiteral(".sql");
    scope.step([&] {
        checkScriptName(fileName);
        rs = Module1::openMyDatabase(tableName, false, condition, QString());
    });
    if (scope.left() || !rs.isOpen())
        return false;
    scope.step([&] {
        const QString path = mHelper::dataFolder() + QLatin1Char('/') + fileName;
        // An old script is removed only when the file is named after the table; with a target name
        // the existing file is left as it is. This comes before the check for an empty table, so
        // that a table without rows does not keep its previous script.
        if (targetName.isEmpty() && QFileInfo::exists(path) &&
            !modShellKill::shellDeleteFiles(path))
            throw SedimoError::fileAccess(path, kInsertsObject);
    });
    if (scope.left())
        return false;
    if (rs.isBOF() && rs.isEOF()) {
        rs.close();
        return true;
    }
    if (tableName.toUpper() == QLatin1String("TBAUSWAHL"))
        rs.setSort(QStringLiteral("AuswahlTypNr, AuswahlNr, Sortierung"));
    // The copy is needed because replace changes the string it is called on. Spaces become
    // underscores in the target's name, while the table was opened under its real one.
    QString head = QStringLiteral("insert into ") +
                   QString(tableName).replace(QLatin1Char(' '), QLatin1Char('_')) +
                   QLatin1Char('(');
    QStringList columns;
    // Columns and values are both taken by field index, which keeps each value under its column.
    for (int i = 0; i < rs.fieldCount(); ++i)
        columns << rs.fieldInfo(i).name;
    head += columns.join(QLatin1Char(',')) + QStringLiteral(") values (");
    // moveFirst comes after the sort, so the export begins with the first row in the new order.
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        scope.step([&] {
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i)
                values << insertLiteral(rs.field(i), rs.fieldInfo(i), dialect, force);
            Module1::writeLogLine(head + values.join(QLatin1Char(',')) + QStringLiteral(");"), 1,
                                  fileName, true);
        });
        if (scope.left()) {
            rs.close();
            return false;
        }
    }
    rs.close();
    return true;
}

void copyAllTables()
{
    // Listed before the question is asked, so without a connection this throws before the user has
    // to answer.
    const QStringList tables = databaseTables();
    const bool fileDb = askFileDatabase();
    for (const QString &name : tables) {
        // Compared in upper case, since the names may be spelt as the schema definition has them
        // or as the database does.
        const QString upper = name.toUpper();
        if (!upper.startsWith(QLatin1String("TB")) || upper == QLatin1String("TBQUELLDATA"))
            continue;
        // The user table is exported for user 1 alone; for others it is passed over without a
        // message.
        if (upper == QLatin1String("TBUSER") && Navigation::aktUserID() != 1)
            continue;
        // The file database answer serves twice, as the dialect and as the force flag that
        // insertLiteral passes on for dates.
        InsertIntoTable(name, fileDb ? DialectFileDb : DialectOracle, QString(), fileDb, QString());
    }
}

void copyTableAsk(const QString &tableName)
{
    const bool fileDb = askFileDatabase();
    InsertIntoTable(tableName, fileDb ? DialectFileDb : DialectOracle, QString(), fileDb,
                    QString());
}

} // namespace mDBHelper
