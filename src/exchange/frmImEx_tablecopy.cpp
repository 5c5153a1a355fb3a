// Copying a table within the database or into another database file, with
// its columns and rows.
#include "frmImEx.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"

#include <QRegularExpression>

namespace {

const QString kCopyObject = QStringLiteral("frmImEx");

// A table name that may go into the statement: a table of the schema, or a
// plain identifier. Anything else never reaches SQL.
QString checkedName(const QString &name)
{
    if (const Schema::Table *t = Schema::table(name))
        return t->name;
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (plain.match(name).hasMatch())
        return name;
    throw SedimoError(3125, QStringLiteral("'") + name
                                + QStringLiteral("' ist kein gültiger Tabellenname."),
                      kCopyObject);
}

Connection &copyConnection()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || !c->isOpen())
        throw SedimoError::objectNotSet(kCopyObject);
    return *c;
}

void copyFailed(const SedimoError &e)
{
    DialogService::msgBox(QStringLiteral("Fehler beim Kopieren der DB-Tabelle!") + kCrLf
                              + QString::number(e.number()) + QStringLiteral(", ")
                              + e.description(),
                          MsgStyle::OKOnly);
}

// The column type of the copy in the destination file.
QString fileType(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return QStringLiteral("INTEGER");
    case QMetaType::Double:
        return QStringLiteral("REAL");
    case QMetaType::QByteArray:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

} // namespace

bool frmImEx::dbCopyTableExtern(const QString &sTableName, const QString &sDestDatabaseName,
                                const QString &sNewTableName, const QString &WhereClause)
{
    ErrPtnr::Scope scope(kCopyObject, QStringLiteral("Public Function dbCopyTableExtern(sTableName As "
                                                 "String, sDestDatabaseName As String, "
                                                 "sNewTableName As String, WhereClause As String) "
                                                 "As Boolean"));
    try {
        const QString source = checkedName(sTableName);
        const QString target = checkedName(sNewTableName.isEmpty() ? sTableName : sNewTableName);
        Connection &conn = copyConnection();
        Recordset rows = conn.query(QStringLiteral("SELECT ") + source + QStringLiteral(".* FROM ")
                                    + source + QLatin1Char(' ') + WhereClause);
        // The destination is a file database of its own: a file path is no
        // table prefix in any dialect, so the rows go over a second
        // connection.
        ConnectionParams p;
        p.kind = 0;
        p.mainFile = sDestDatabaseName;
        Connection dest(p);
        dest.open();
        const SqlDialect &d = dest.dialect();
        QStringList defs;
        QStringList names;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const FieldInfo &f = rows.fieldInfo(i);
            names << d.quoteIdentifier(f.name);
            defs << d.quoteIdentifier(f.name) + QLatin1Char(' ') + fileType(f.type);
        }
        QList<QVariantList> values;
        if (!rows.isEOF()) {
            for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
                QVariantList row;
                for (int i = 0; i < rows.fieldCount(); ++i) {
                    const FieldValue v = rows.field(i);
                    row << (v.isNull() || v.isEmpty() ? QVariant() : v.toVariant());
                }
                values << row;
            }
        }
        Transaction tx(dest);
        dest.executeRaw(QStringLiteral("CREATE TABLE ") + d.quoteIdentifier(target)
                        + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
                        + QStringLiteral(")"));
        const QStringList marks(names.size(), QStringLiteral("?"));
        const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        for (const SqlDialect::RowsChunk &chunk : SqlDialect::rowChunks(row, values, dest.valuesPerStatement()))
            dest.executeRaw(QStringLiteral("INSERT INTO ") + d.quoteIdentifier(target)
                                + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                                + QStringLiteral(") VALUES ") + chunk.rows,
                            chunk.values);
        tx.commit();
        dest.close();
        return true;
    } catch (const SedimoError &e) {
        copyFailed(e);
        return false;
    }
}

bool frmImEx::dbCopyTable(const QString &sTableName, const QString &sNewTableName,
                          const QString &WhereClause)
{
    ErrPtnr::Scope scope(kCopyObject, QStringLiteral("Public Function dbCopyTable(sTableName As String, "
                                                 "sNewTableName As String, WhereClause As String) "
                                                 "As Boolean"));
    try {
        const QString source = checkedName(sTableName);
        const QString target = checkedName(sNewTableName.isEmpty() ? sTableName : sNewTableName);
        // A copy never takes the place of a table: on the file database it
        // would be made beside a master table of that name and hide it.
        if (copyConnection().tableExists(target))
            throw SedimoError(3010,
                              QStringLiteral("Die Tabelle '%1' ist bereits vorhanden.").arg(target),
                              kCopyObject);
        // A refused statement is a failed copy, never a success.
        copyConnection().execute(QStringLiteral("SELECT ") + source + QStringLiteral(".* INTO ")
                                    + target + QStringLiteral(" FROM ") + source
                                    + QLatin1Char(' ') + WhereClause);
        copyConnection().clearCatalogCache();
        return true;
    } catch (const SedimoError &e) {
        copyFailed(e);
        return false;
    }
}
