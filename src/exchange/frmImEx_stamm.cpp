// The exchange of master data: each master-data table written to its own
// file or read from it, on the file database or the server.
#include "frmImEx.h"
#include "frmImEx_state.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Module1_schema_flags.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/SqlDialect.h"
#include "core/mHelper.h"
#include "core_ui/Module1_openwindows.h"
#include "core_ui/Navigation_opener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kStammObject = QStringLiteral("frmImEx");

// The restoration tables travel only where restoration records are kept
// and the features are switched on; the flags are those of the connection
// in force.
bool stammWithRestoration()
{
    return Module1::hasRest() && mHelper::modRestaurierung();
}

Connection &stammConnection()
{
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || !c->isOpen())
        throw SedimoError::objectNotSet(kStammObject);
    return *c;
}

// Opens the program's connection anew for kind and reads the table
// switches of that database; true when it is open.
bool switchStammKind(int kind)
{
    Module1::setDbKind(kind);
    if (!Module1::getConnection(false, false))
        return false;
    const std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c || !c->isOpen())
        return false;
    Module1::checkModuleTables();
    return true;
}

// The transfer's values of one row: the file's value of each shared column.
QVariant stammValue(const FieldValue &v)
{
    return v.isNull() || v.isEmpty() ? QVariant() : v.toVariant();
}

} // namespace

QStringList frmImEx::stammTables(bool withRestoration)
{
    QStringList tables{QStringLiteral("tbAuswahl"),     QStringLiteral("tbAuswahlTyp"),
                       QStringLiteral("tbUser"),        QStringLiteral("tbUserRights"),
                       QStringLiteral("tbFndDef"),      QStringLiteral("tbFndMasseDef"),
                       QStringLiteral("tbFndZettelKat")};
    if (withRestoration)
        tables << QStringLiteral("tbRestBearbSchritte")
               << QStringLiteral("tbRestBearbSchritteDetails");
    tables << QStringLiteral("tbWarenart") << QStringLiteral("tbWarenDetails");
    return tables;
}

QString frmImEx::stammTableFile(const QString &table)
{
    return mHelper::dataFolder() + QStringLiteral("/Tmp/Export/") + table + QStringLiteral(".xml");
}

void frmImEx::exportStammTable(const QString &table)
{
    // Only the fixed names of stammTables() come here.
    if (!stammTables(true).contains(table))
        throw SedimoError(3265, QStringLiteral("Keine Stammdatentabelle: ") + table, kStammObject);
    Recordset rs = stammConnection().query(QStringLiteral("SELECT * FROM ") + table);
    const QString file = stammTableFile(table);
    QDir().mkpath(QFileInfo(file).absolutePath());
    RowsetXml::save(rs, file);
}

void frmImEx::importStammTable(const QString &table)
{
    if (!stammTables(true).contains(table))
        throw SedimoError(3265, QStringLiteral("Keine Stammdatentabelle: ") + table, kStammObject);
    const QString file = stammTableFile(table);
    Recordset rows = RowsetXml::open(file);
    if (rows.isEOF()) {
        QFile::remove(file);
        return;
    }
    Connection &conn = stammConnection();
    // The columns both sides have, in the file's order.
    const Recordset local = conn.query(QStringLiteral("SELECT * FROM ") + table
                                       + QStringLiteral(" WHERE 1 = 0"));
    QStringList columns;
    QList<int> at;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const QString name = rows.fieldInfo(i).name;
        const int l = local.fieldIndex(name);
        if (l < 0)
            continue;
        columns << local.fieldInfo(l).name;
        at << i;
    }
    if (columns.isEmpty())
        throw SedimoError(3265,
                          QStringLiteral("Die Datei ") + file
                              + QStringLiteral(" hat keine Spalte der Tabelle ") + table,
                          kStammObject);
    QList<QVariantList> values;
    for (rows.moveFirst(); !rows.isEOF(); rows.moveNext()) {
        QVariantList row;
        row.reserve(at.size());
        for (int i : at)
            row << stammValue(rows.field(i));
        values << row;
    }
    QStringList marks(columns.size(), QStringLiteral("?"));
    const QString rowText = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString head = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                         + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
    // The old rows go only together with the new ones arriving: a refused
    // row leaves the table as it was, and the file for a later run.
    {
        Transaction tx(conn);
        conn.execute(QStringLiteral("DELETE FROM ") + table);
        for (const SqlDialect::RowsChunk &chunk :
             SqlDialect::rowChunks(rowText, values, conn.valuesPerStatement()))
            conn.executeRaw(head + chunk.rows, chunk.values);
        // The server's counters go on after the ids that came with the rows.
        for (int l = 0; l < local.fieldCount(); ++l) {
            if (local.fieldInfo(l).autoIncrement && columns.contains(local.fieldInfo(l).name))
                conn.syncSequence(table, local.fieldInfo(l).name);
        }
        tx.commit();
    }
    QFile::remove(file);
}

void frmImEx::ExportStammServer()
{
    ErrPtnr::Scope scope(kStammObject, QStringLiteral("Public Sub ExportStammServer()"));
    const int startKind = Module1::dbKind();

    scope.step([] { Module1::closeOpenWindows(true); });
    if (scope.left())
        return;
    bool restoration = false;
    scope.step([&] { restoration = stammWithRestoration(); });
    // Only what this run saved is put in place: a file of an earlier run,
    // or none at all, must not stand in for the server's table.
    QStringList saved;
    bool allSaved = true;
    for (const QString &table : stammTables(restoration)) {
        if (scope.left())
            return;
        if (scope.step([&] { exportStammTable(table); }))
            saved << table;
        else
            allSaved = false;
    }
    if (scope.left())
        return;

    bool localOpen = false;
    scope.step([&] { localOpen = switchStammKind(0); });
    if (scope.left())
        return;
    bool replaced = false;
    if (localOpen) {
        // Without its way back no local table is replaced.
        bool backedUp = false;
        scope.step([&] {
            backedUp = backedUpBeforeWriting(
                2, QStringLiteral("Die Stammdaten wurden nicht \u00fcbernommen."));
        });
        if (scope.left())
            return;
        scope.step([&] { restoration = stammWithRestoration(); });
        replaced = backedUp;
        for (const QString &table : stammTables(restoration)) {
            if (!backedUp)
                break;
            if (scope.left())
                return;
            if (!saved.contains(table))
                continue;
            if (!scope.step([&] { importStammTable(table); }))
                replaced = false;
        }
        // A table that could not be saved was not replaced either.
        replaced = replaced && allSaved;
        if (scope.left())
            return;
    }
    state().restartNeeded = true;
    if (replaced)
        DialogService::msgBox(QStringLiteral("Die Stammdaten wurden gespeichert."), MsgStyle::OKOnly);

    bool serverOpen = false;
    scope.step([&] { serverOpen = switchStammKind(startKind); });
    if (scope.left())
        return;
    scope.step([&] {
        if (serverOpen) {
            Navigation::LoadNewDoc(4);
            if (frmImEx *w = openWindow())
                w->close();
        } else {
            Module1::restartProgram();
        }
    });
}
