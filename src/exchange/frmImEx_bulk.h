#pragma once

#include "StagingDb.h"
#include "frmImEx.h"

#include "core/ErrPtnr.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>

// A local table's columns as the bulk import stages them: under the column
// name in capitals, its type code (3 long integer, 7 date, 11 truth value,
// 72 GUID, 202 text, 203 long text, ...) and -1 when it belongs to the
// table's own primary key, else 0. Types and keys come from the schema,
// the columns are those the live table has.
struct frmImEx::TableStructure
{
    struct Entry
    {
        qint32 type = 0;
        qint32 key = 0;
        QString name; // the schema's spelling
        Schema::ColType colType = Schema::ColType::Long;
    };
    QHash<QString, Entry> entries;
    QStringList columns; // the schema's spelling, in the table's order

    const Entry *entry(const QString &name) const;
};

// The type code of a schema column type.
qint32 bulkTypeCode(Schema::ColType type);

// A value in the one form the staging tables compare byte for byte: GUIDs
// braced in capitals, dates "yyyy-MM-dd hh:mm:ss" in whole seconds, numbers
// as numbers, truth values -1/0, an empty text in a column that is no text
// as Null.
QVariant canonicalValue(const FieldValue &value, Schema::ColType type);

// The named steps of the bulk import of one table, shared by its routines:
// the staging tables T_Src, T_Dst (dropped at the end) and T_SrcUpd,
// T_SrcDblKey, T_TxtToLng (kept until the next run's createImportDB). The
// staging statements run on a connection of the staging file; the target
// table is written on the program's connection, in the transaction the
// routine holds there. Failures throw; the routines run the steps under
// their error scope.
class BulkStaging
{
public:
    // What happens to a row that a table refuses in a copy: skipped
    // silently, or named in the error dialog (whose "continue" skips it).
    enum class Refused { Skip, Report };

    BulkStaging(const QString &table, const frmImEx::TableStructure &structure,
                const QString &stagingFile, Connection &main, ErrPtnr::Scope &scope);
    ~BulkStaging();

    QString table() const { return m_table; }
    QString name(const char *suffix) const { return m_table + QLatin1String(suffix); }
    const QList<StagingDb::Column> &stagedColumns() const { return m_src; }
    // The staged column of that name (letter case ignored), nullptr.
    const StagingDb::Column *staged(const QString &column) const;
    Connection &staging() { return *m_staging; }
    Connection &main() { return m_main; }
    // True once a reported refusal was answered with "leave".
    bool left() const;

    // Staging connection, then staging columns: T_Src with the exchange
    // columns the structure holds, in the exchange order; GUID columns
    // unique (unless guidIndex is false), key columns and the given primary
    // key required but for nullableKeys. Leftovers of an earlier call on this
    // table are dropped first.
    void stageColumns(const Recordset &rows, const QStringList &primaryKey, bool guidIndex = true,
                      const QStringList &nullableKeys = {});
    // A staging table (created here) with those columns and key.
    void createStagingTable(const QString &name, const QList<StagingDb::Column> &columns,
                            const QStringList &primaryKey = {});
    // Row copy: rows from their current row to their end into the staging
    // table, its columns read by name, in one staging transaction.
    // newGuids: a GUID column that arrives empty gets a new GUID.
    void copyRows(Recordset &rows, const QString &stagingTable,
                  const QList<StagingDb::Column> &columns, Refused refused, bool newGuids);
    // The local rows' identifying columns (dst), read once, forward only,
    // into T_Dst keyed by key. False when the local table has no rows; T_Src
    // then stays as it is and, with emptyResult, T_SrcUpd is made empty.
    // where (program text over the local table's columns, values bound)
    // narrows the local rows read.
    bool stageLocalRows(const QList<StagingDb::Column> &dst, const QStringList &key,
                        Refused refused, bool emptyResult = true, const QString &where = QString(),
                        const QVariantList &binds = {});
    // The exchange rows into T_Src as the tables merged by id and GUID take
    // them: staging columns, row copy (refusals to the error dialog, missing
    // GUIDs made) and, where the server's text limit applies, the long-text
    // step. False when the routine was left.
    bool stageMemberRows(Recordset &rows);
    // Their matching with the local rows by idColumn, mGUID and LastChange:
    // id conflicts to T_SrcDblKey and its list, newer versions to T_SrcUpd,
    // every known record out of T_Src. False when the routine was left.
    bool matchByIdAndGuid(const QString &idColumn);
    // The columns T_Dst takes of the local table: the key columns in their
    // order, required, then those of extras the structure holds; GUID
    // columns unique unless guidIndex is false.
    QList<StagingDb::Column> localColumns(const QStringList &keys, const QStringList &extras,
                                          bool guidIndex) const;
    // The key columns as the structure spells them (a name it lacks as given).
    QStringList schemaNames(const QStringList &keys) const;
    // The staged rows whose key values a local row has leave T_Src.
    void dropKnownByKeys(const QStringList &keys);
    // Runs a staging statement.
    void exec(const QString &sql);
    // The number of rows of a staging table.
    qint64 count(const QString &stagingTable);
    // An empty T_SrcUpd with the columns of T_Src.
    void emptyResultTable();
    // Long-text step: rows with a value over 3,999 characters in one of the
    // columns go to T_TxtToLng and into the list "_FliesstextZuLang.txt".
    void longTextStep(const QStringList &columns);
    // T_SrcUpd made of the exchange rows newer than the local row with
    // their GUID (empty when GUIDs or times cannot be matched).
    void newerByGuid(bool matchable);
    // Exchange rows whose id a local row of another record uses go from
    // T_Src to T_SrcDblKey (by GUID; without GUIDs none).
    void idConflicts(const QString &idColumn, bool byGuid);
    // Key-conflict list: the rows of T_SrcDblKey into "_SchluesselKonflikt.txt".
    void keyConflictList();
    // Deletes the local rows whose column holds one of the values (bound, in
    // chunks, on the program's connection).
    void deleteLocalRows(const QString &column, const QVariantList &values);
    // Column check: the staged columns the live table has, in staged order
    // (the others are left out of the insert and stay in the result), but
    // the one left to the target.
    QStringList columnCheck();
    // The insert of new rows leaves this column to the target, which gives
    // each new row a fresh value of its own (its generated key).
    void leaveToTarget(const QString &column) { m_leftToTarget = column; }
    // Insert of new rows: what is left in T_Src into the live table, those
    // columns only, in bound multi-row inserts; refusals go to the error
    // dialog. On PostgreSQL the generated key's sequence follows.
    void insertNewRows(const QStringList &columns);
    // Result and clean-up (in finish): a staging table's rows as a disconnected recordset with the
    // columns of T_Src as first staged.
    Recordset stagedRows(const QString &stagingTable);
    // T_Src and T_Dst dropped.
    void cleanUp();

    // An empty disconnected recordset with the live table's columns.
    Recordset liveColumns();

    // What a routine hands back: the newer versions (T_SrcUpd), the rows
    // left staged (T_Src, nothing inserted), or none (liveColumns).
    enum class Result { Newer, Staged, None };
    // Column check and insert of new rows (not for Result::Staged), the
    // result and clean-up, then the routine's transaction on the program's
    // connection is committed. No recordset when the routine was left.
    Recordset finish(Transaction &tx, Result what = Result::Newer);

    // "IFNULL(<alias>.LastChange, '')": a missing time counts as the zero
    // date, earlier than any other.
    static QString timeOf(const QString &alias);
    // "S.K1 = D.K1 AND S.K2 = D.K2" over the given aliases.
    static QString keyCondition(const QStringList &keys, const QString &src, const QString &dst);
    static QString q(const QString &name) { return StagingDb::quoted(name); }

private:
    // "INSERT [OR IGNORE] INTO table (columns) VALUES ", names quoted on the
    // staging connection, and the marks of one row: "(?, ?, ...)".
    QString insertHead(Connection &conn, const QString &table, const QStringList &columns,
                       bool orIgnore) const;
    static QString rowMarks(qsizetype columns);
    // One row by the one-row statement, in a savepoint: a refusal skipped
    // silently or named in the error dialog; false once the routine is left.
    bool insertOne(Connection &conn, const QString &sql, const QVariantList &values,
                   Refused refused, bool orIgnore);
    // Inserts rows of values into table (columns named) on conn in chunks;
    // a chunk that fails is tried row by row to name the row. On the file
    // database rowids (when given) receives the row ids inserted.
    void insertChunks(Connection &conn, const QString &table, const QStringList &columns,
                      const QList<QVariantList> &rows, Refused refused, bool orIgnore,
                      QList<qint64> *rowids = nullptr);

    QString m_table;
    const frmImEx::TableStructure &m_structure;
    QString m_stagingFile;
    Connection &m_main;
    ErrPtnr::Scope &m_scope;
    std::unique_ptr<Connection> m_staging;
    QList<StagingDb::Column> m_src;
    bool m_left = false;
    QString m_leftToTarget;
};

// What a bulk routine holds for its run: its error scope (procedure named by
// declaration), the program's connection with the transaction in which the
// target table is written, and the staging steps.
struct BulkRoutine
{
    BulkRoutine(const QString &table, frmImEx::TableStructure structure, const QString &stagingFile,
                const QString &declaration);
    // A routine left in its error dialog tells the run (State::stagingLeft).
    ~BulkRoutine();
    // The start of a routine (with key columns unless keyed is false): the
    // table structure, then the routine under procedure's name; nullptr
    // (after the structure's box) when the table is missing, and the caller
    // hands the rows back.
    static std::unique_ptr<BulkRoutine> start(const QString &table, const QString &stagingFile,
                                              const char *procedure, bool keyed = true);
    frmImEx::TableStructure structure;
    ErrPtnr::Scope scope;
    std::shared_ptr<Connection> main;
    BulkStaging bulk;
    Transaction tx;
};
