// The fast import of whole tables: an exchange file's rows are staged in a
// work database once and written into the database in multi-row statements,
// with their dates and values in the stored form, instead of row by row.
#include "frmImEx_bulk.h"

#include "frmImEx_state.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqliteBulk.h"

#include <QUuid>
#include <algorithm>
#include <cmath>

namespace {

// Each import brings a member's rows into a work table whose name ends in _Src, puts the local
// rows they may match beside them in _Dst, and lets SQL set statements sort them out. Newer
// versions of known records are copied to _SrcUpd for the caller to merge, known rows are deleted
// from _Src, and finish inserts what is left there. The order matters: staging, conflicts, newer
// versions, removal of known rows, insert, then commit. BulkRoutine ties the error scope, the
// staging and one transaction on the main database together, and a run that the user leaves ends
// before the commit with an empty Recordset.
const QString kModule = QStringLiteral("frmImEx");
const QString kSrc = QStringLiteral("S");
const QString kDst = QStringLiteral("D");
// A negative value means no override, so serverTextLimit asks the database kind; 1 forces the
// limit on and any other non-negative value forces it off.
int serverTextLimitOverride = -1;

// Cuts the milliseconds off instead of rounding: 10:15:59.900 becomes 10:15:59. The value is
// rebuilt from its date and time of day alone, so the result counts as local time.
QDateTime wholeSeconds(const QDateTime &dt)
{
    const QTime t = dt.time();
    return QDateTime(dt.date(), QTime(t.hour(), t.minute(), t.second()));
}

// True for a text that is already "yyyy-MM-dd hh:mm:ss", as the file
// database stores dates and the member files mostly carry them.
bool isCanonicalDate(const QString &t)
{
    // A '0' in the shape stands for any digit, and every other character must match exactly. Only
    // the form is tested, not the calendar: "2024-13-45 99:00:00" passes, while "2024-3-5
    // 10:00:00" fails on its length.
    static const char shape[] = "0000-00-00 00:00:00";
    if (t.size() != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const QChar c = t.at(i);
        if (shape[i] == '0' ? !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                            : c != QLatin1Char(shape[i]))
            return false;
    }
    return true;
}

// Tries the forms in order and takes the first that fits the whole text. "05.03.2024" fails the
// year-first forms and is read by the last one as 5 March 2024, midnight. The final ISO attempt
// may return an invalid value, so the caller has to test isValid.
QDateTime parseDate(const QString &text)
{
    static const QStringList forms = {
        QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-ddThh:mm:ss"), QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-dd"),          QStringLiteral("dd.MM.yyyy hh:mm:ss"),
        QStringLiteral("dd.MM.yyyy"),
    };
    for (const QString &form : forms) {
        const QDateTime dt = QDateTime::fromString(text, form);
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// The rows of a recordset from its current row on, as the staging table's
// columns take them.
QList<QVariantList> rowValues(Recordset &rows, const QList<StagingDb::Column> &columns,
                              bool newGuids)
{
    // The field positions are looked up once, not per row. A negative position marks a column the
    // recordset lacks, which then gives null in every row.
    QList<int> at;
    for (const StagingDb::Column &c : columns)
        at << rows.fieldIndex(c.name);
    QList<QVariantList> out;
    if (!rows.isOpen())
        return out;
    // Only a recordset standing before its first row is moved; one already on a row is read from
    // there. The loop leaves it at its end, so the caller cannot read the same rows again without
    // moving back.
    if (rows.isBOF() && !rows.isEOF())
        rows.moveFirst();
    for (; !rows.isEOF(); rows.moveNext()) {
        QVariantList values;
        values.reserve(columns.size());
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const StagingDb::Column &c = columns.at(i);
            // Values are brought into the stored form here, on their way into staging, because the
            // later comparisons of GUIDs and times are plain text comparisons. A GUID made below
            // has the same form, braces and capitals, as one that canonicalValue returns.
            QVariant v = at.at(i) < 0 ? QVariant() : canonicalValue(rows.field(at.at(i)), c.type);
            // A row that arrives without a GUID gets a new one, as a GUID
            // column fills itself.
            if (newGuids && c.type == Schema::ColType::Guid && v.isNull())
                v = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
            values << v;
        }
        out << values;
    }
    return out;
}

// Dates are asked for first, so that they come out as real date values although staging holds them
// as text. For the others the declared staging type decides, and whatever is not a number or
// binary is handed on as text.
QMetaType::Type resultType(Schema::ColType type)
{
    if (type == Schema::ColType::Date)
        return QMetaType::QDateTime;
    const QString declared = StagingDb::declaredType(type);
    if (declared == QLatin1String("INTEGER"))
        return QMetaType::Int;
    if (declared == QLatin1String("REAL"))
        return QMetaType::Double;
    if (declared == QLatin1String("BLOB"))
        return QMetaType::QByteArray;
    return QMetaType::QString;
}

SedimoError missingColumn(const QString &table, const QString &column)
{
    return SedimoError(
        3265, QStringLiteral("Die Spalte '%1' fehlt in der Tabelle '%2'.").arg(column, table),
        kModule);
}

} // namespace

// ---------------------------------------------------------------------------

const frmImEx::TableStructure::Entry *frmImEx::TableStructure::entry(const QString &name) const
{
    // getTblStruct files the entries under upper-case names, so the lookup ignores case. The
    // pointer leads into the structure's own map and holds only while that map is unchanged.
    const auto it = entries.constFind(name.toUpper());
    return it == entries.constEnd() ? nullptr : &it.value();
}

// Long and Counter share one code, so the code alone cannot tell them apart; an entry therefore
// also carries its colType, which the staging works with. The switch has no default, and 0 is what
// a value outside the listed types gives.
qint32 bulkTypeCode(Schema::ColType type)
{
    using T = Schema::ColType;
    switch (type) {
    case T::Long:
    case T::Counter:
        return 3;
    case T::Int16:
        return 2;
    case T::Byte:
        return 17;
    case T::Double:
        return 5;
    case T::Single:
        return 4;
    case T::Currency:
        return 6;
    case T::Date:
        return 7;
    case T::Guid:
        return 72;
    case T::Text:
        return 202;
    case T::Memo:
        return 203;
    case T::Bit:
        return 11;
    case T::Binary:
        return 205;
    }
    return 0;
}

// The staging tables rely on this form: equal values must become equal texts or numbers, whichever
// exchange file or database they come from. A value that cannot be read as its type is kept as
// text instead of being dropped, so that it is the insert that accepts or refuses it.
QVariant canonicalValue(const FieldValue &value, Schema::ColType type)
{
    using T = Schema::ColType;
    if (value.isNull() || value.isEmpty())
        return QVariant();
    switch (type) {
    case T::Guid: {
        // Braces are taken off only as a pair and then put back, so " {ab12} " and "ab12" both
        // become "{AB12}". An empty pair of braces counts as no GUID and gives null, which lets
        // rowValues make a new one where that is asked for.
        QString g = value.toString().trimmed();
        if (g.startsWith(QLatin1Char('{')) && g.endsWith(QLatin1Char('}')))
            g = g.mid(1, g.size() - 2).trimmed();
        if (g.isEmpty())
            return QVariant();
        return QString(QLatin1Char('{') + g.toUpper() + QLatin1Char('}'));
    }
    case T::Date: {
        if (value.isText()) {
            const QString t = value.toString();
            if (t.trimmed().isEmpty())
                return QVariant();
            // Such a text is its own form (an impossible date stays as it
            // came, as a text that cannot be read does).
            if (isCanonicalDate(t))
                return t;
        }
        // "05.03.2024" becomes "2024-03-05 00:00:00". In this form the order of the texts is the
        // order of the times, which the comparisons of LastChange need. Text that no form can read
        // is returned untrimmed, just as it came.
        const QDateTime dt =
            value.isDate() ? value.toDateTime() : parseDate(value.toString().trimmed());
        if (!dt.isValid())
            return value.toString();
        return wholeSeconds(dt).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case T::Text:
    case T::Memo:
        // A date value in a text column is written out in the same form as in a date column,
        // independent of any regional setting.
        return value.isDate() ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                              : value.toString();
    case T::Binary:
        return value.toVariant();
    case T::Bit:
        // Blank text is an unknown value, not false, and has to be caught before toBool. True is
        // stored as -1, not 1.
        if (value.isText() && value.toString().trimmed().isEmpty())
            return QVariant();
        return value.toBool() ? -1 : 0;
    case T::Double:
    case T::Single:
    case T::Currency: {
        bool ok = false;
        // When the value does not read as a number, the break leads to the text fallback behind
        // the switch.
        const double d = value.toDouble(&ok);
        if (ok)
            return d;
        break;
    }
    case T::Long:
    case T::Int16:
    case T::Byte:
    case T::Counter: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // Fractions are rounded to the nearest whole number with halves going away from zero: 2.5
        // gives 3 and -2.5 gives -3.
        if (ok)
            return qlonglong(std::llround(d));
        break;
    }
    }
    // Reached only by numeric columns whose value did not convert. Blank text becomes null; other
    // text goes on unchanged.
    const QString text = value.toString();
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

// ---------------------------------------------------------------------------

BulkStaging::BulkStaging(const QString &table, const frmImEx::TableStructure &structure,
                         const QString &stagingFile, Connection &main, ErrPtnr::Scope &scope)
    : m_table(table), m_structure(structure), m_stagingFile(stagingFile), m_main(main),
      m_scope(scope)
{
}

BulkStaging::~BulkStaging() = default;

// Finds a column that was really staged, meaning that the incoming rows have it and the table's
// structure knows it. Null means it is in neither _Src nor the insert. The pointer leads into
// m_src and is void once stageColumns fills that list anew.
const StagingDb::Column *BulkStaging::staged(const QString &column) const
{
    for (const StagingDb::Column &c : m_src) {
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// Two signs count: m_left, set when the user leaves at a refused row, and the scope's own state
// after any other step.
bool BulkStaging::left() const
{
    return m_left || m_scope.left();
}

// A missing time becomes '', which sorts before every date text. A dated row is therefore newer
// than an undated one, and of two undated rows neither is newer. The alias may also be a quoted
// table name, as importFast uses it in its DELETE.
QString BulkStaging::timeOf(const QString &alias)
{
    return QStringLiteral("IFNULL(") + alias + QStringLiteral(".LastChange, '')");
}

// Runs on the staging database, which stageColumns opens; nothing may be executed here before that
// call.
void BulkStaging::exec(const QString &sql)
{
    m_staging->executeRaw(sql);
}

qint64 BulkStaging::count(const QString &stagingTable)
{
    Recordset rs = m_staging->queryRaw(QStringLiteral("SELECT COUNT(*) FROM ") + q(stagingTable));
    return rs.isEOF() ? 0 : rs.field(0).toLongLong();
}

// Decides which incoming fields take part and creates _Src for them. m_src keeps the order of the
// incoming fields, and that order carries meaning: the first column is taken as the id by
// importFastDefault and importFastProtokoll. The staging file is opened on the first call and kept
// for later ones.
void BulkStaging::stageColumns(const Recordset &rows, const QStringList &primaryKey, bool guidIndex,
                               const QStringList &nullableKeys)
{
    if (!m_staging)
        m_staging = StagingDb::open(m_stagingFile);
    m_src.clear();
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const frmImEx::TableStructure::Entry *e = m_structure.entry(rows.fieldInfo(i).name);
        // Fields the structure does not know are left out, and of two fields differing only in
        // case the first counts. From here on the column has the schema's spelling, not the
        // exchange file's.
        if (!e || staged(e->name))
            continue;
        StagingDb::Column c;
        c.name = e->name;
        c.type = e->colType;
        // A key column of the table itself may not be null in any case. A column that is a key
        // only by the caller's list may be null if it is also named in nullableKeys.
        c.notNull = e->key != 0 || (primaryKey.contains(e->name, Qt::CaseInsensitive) &&
                                    !nullableKeys.contains(e->name, Qt::CaseInsensitive));
        // A unique index in SQLite admits any number of nulls, so a unique GUID column is made not
        // null as well.
        c.unique = guidIndex && c.type == Schema::ColType::Guid;
        if (c.unique)
            c.notNull = true;
        m_src << c;
    }
    if (m_src.isEmpty())
        throw SedimoError(
            3265, QStringLiteral("Die Tabelle '%1' hat keine bekannte Spalte.").arg(m_table),
            kModule);
    // Checked before any table is created, so that a key absent from the exchange file is reported
    // by its name and not as an SQL error.
    for (const QString &k : primaryKey) {
        if (!staged(k))
            throw missingColumn(name("_Src"), k);
    }
    // An earlier call on this table that was left halfway leaves its tables.
    for (const char *suffix : {"_Src", "_Dst", "_SrcUpd", "_SrcDblKey", "_TxtToLng"})
        exec(QStringLiteral("DROP TABLE IF EXISTS ") + q(name(suffix)));
    createStagingTable(name("_Src"), m_src, primaryKey);
}

void BulkStaging::createStagingTable(const QString &table, const QList<StagingDb::Column> &columns,
                                     const QStringList &primaryKey)
{
    exec(StagingDb::createTable(table, columns, primaryKey));
}

// Names are quoted for the staging database and go plain to the main one. The text ends behind
// VALUES, so the caller can append the marks of one row or of many. OR IGNORE is SQLite's own
// clause, and insertNewRows accordingly passes false for the main database.
QString BulkStaging::insertHead(Connection &conn, const QString &table,
                                const QStringList &columns, bool orIgnore) const
{
    const bool staging = &conn == m_staging.get();
    QStringList names;
    for (const QString &c : columns)
        names << (staging ? q(c) : c);
    return QStringLiteral("INSERT ") + (orIgnore ? QStringLiteral("OR IGNORE ") : QString()) +
           QStringLiteral("INTO ") + (staging ? q(table) : table) + QStringLiteral(" (") +
           names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
}

// Three columns give "(?, ?, ?)".
QString BulkStaging::rowMarks(qsizetype columns)
{
    return QLatin1Char('(') + QStringList(columns, QStringLiteral("?")).join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

// Returns false only when the user has left the routine. A refused row that the user passes over,
// or that Skip swallows, still returns true, so the caller goes on with the next row. Each attempt
// has a Transaction of its own, which keeps a failed row from spoiling the rows written before it.
bool BulkStaging::insertOne(Connection &conn, const QString &sql, const QVariantList &values,
                            Refused refused, bool orIgnore)
{
    const auto one = [&] {
        Transaction sp(conn);
        conn.executeRaw(sql, values);
        sp.commit();
    };
    if (refused == Refused::Skip) {
        // A row that even "OR IGNORE" cannot insert is no refusal.
        if (orIgnore) {
            // Not caught on purpose: the clause has already passed over duplicates and nulls, so
            // an exception here is a failure of another sort and goes up to the caller's step.
            one();
            return true;
        }
        try {
            one();
        } catch (const std::exception &) {
        }
        return true;
    }
    m_scope.step(one);
    if (m_scope.left()) {
        // Kept in a member because the callers in between return nothing; left() brings the
        // decision to copyRows, insertNewRows and finish.
        m_left = true;
        return false;
    }
    return true;
}

// Tries the quickest way first and falls back: one prepared statement for the file database, then
// statements of many rows, then single rows for a chunk that failed. The rowids are collected on
// the first way only, and the fallback leaves the list as it was.
void BulkStaging::insertChunks(Connection &conn, const QString &table, const QStringList &columns,
                               const QList<QVariantList> &rows, Refused refused, bool orIgnore,
                               QList<qint64> *rowids)
{
    if (rows.isEmpty() || columns.isEmpty())
        return;
    const QString head = insertHead(conn, table, columns, orIgnore);
    const QString row = rowMarks(columns.size());
    const QString oneRowSql = head + row;
    // One row at a time, so that the dialog names the row refused; false
    // once the routine is left.
    const auto oneRow = [&](qsizetype i) {
        return insertOne(conn, oneRowSql, rows.at(i), refused, orIgnore);
    };
    // The file database takes one prepared statement bound by position.
    if (SqliteBulk::insertRows(conn, oneRowSql, rows, oneRow, rowids))
        return;
    for (const SqlDialect::RowsChunk &chunk :
         SqlDialect::rowChunks(row, rows, conn.valuesPerStatement())) {
        // A chunk goes in whole or not at all. Without its own Transaction, rows of a half-done
        // statement could remain and then clash with themselves when they are tried one by one
        // below.
        try {
            Transaction sp(conn);
            conn.executeRaw(head + chunk.rows, chunk.values);
            sp.commit();
            continue;
        } catch (const std::exception &) {
            // With OR IGNORE the refused rows were already passed over inside the statement, so a
            // chunk that still fails has another cause, which single inserts would not cure.
            if (refused == Refused::Skip && orIgnore)
                throw;
        }
        // Only the failed chunk is repeated: with firstRow 200 and rowCount 100 these are the rows
        // 200 to 299. The insert stops altogether once the user leaves.
        for (qsizetype i = chunk.firstRow; i < chunk.firstRow + chunk.rowCount; ++i) {
            if (!oneRow(i))
                return;
        }
    }
}

// Reads all rows into memory, then writes them in one transaction. Under Skip the insert ignores
// rows that break a key or a not-null rule, so of several rows with one key the first stays. Under
// Report each refused row goes through the error scope.
void BulkStaging::copyRows(Recordset &rows, const QString &stagingTable,
                           const QList<StagingDb::Column> &columns, Refused refused, bool newGuids)
{
    QStringList names;
    for (const StagingDb::Column &c : columns)
        names << c.name;
    const QList<QVariantList> values = rowValues(rows, columns, newGuids);
    Transaction tx(*m_staging);
    insertChunks(*m_staging, stagingTable, names, values, refused, refused == Refused::Skip);
    // A run that was left commits nothing, so no half-filled staging table is taken for a complete
    // one.
    if (!left())
        tx.commit();
}

// WHERE 0 copies the columns without any row. The later steps and finish can then read _SrcUpd
// without asking whether there was anything to compare.
void BulkStaging::emptyResultTable()
{
    exec(QStringLiteral("CREATE TABLE ") + q(name("_SrcUpd")) +
         QStringLiteral(" AS SELECT * FROM ") + q(name("_Src")) + QStringLiteral(" WHERE 0"));
}

// Moves rows with a text over the limit out of _Src before they can reach the main database, and
// lists them in a file for the user. A text of 3999 characters stays and one of 4000 goes. One
// long column is enough to reject the whole row.
void BulkStaging::longTextStep(const QStringList &columns)
{
    if (columns.isEmpty())
        return;
    QStringList parts;
    for (const QString &c : columns)
        parts << QStringLiteral("length(") + q(c) + QStringLiteral(") > 3999");
    // A null column has no length and makes its own part unknown, but the OR still catches the row
    // when another column is too long.
    const QString condition = parts.join(QStringLiteral(" OR "));
    exec(QStringLiteral("CREATE TABLE ") + q(name("_TxtToLng")) +
         QStringLiteral(" AS SELECT * FROM ") + q(name("_Src")) + QStringLiteral(" WHERE ") +
         condition);
    if (count(name("_TxtToLng")) == 0)
        return;
    exec(QStringLiteral("DELETE FROM ") + q(name("_Src")) + QStringLiteral(" WHERE ") + condition);
    Recordset rs = m_staging->queryRaw(QStringLiteral("SELECT * FROM ") + q(name("_TxtToLng")));
    frmImEx::writeRefusedRows(m_table, QStringLiteral("_FliesstextZuLang.txt"), rs);
    // A flag of the whole exchange run, not of this table; it is only ever set here.
    frmImEx::state().longTextsRejected = true;
}

// Needs the table _SrcDblKey, so idConflicts has to run first; that one creates it even when it
// finds no conflict. Without conflicts neither the file nor the flag is touched.
void BulkStaging::keyConflictList()
{
    Recordset rs = m_staging->queryRaw(QStringLiteral("SELECT * FROM ") + q(name("_SrcDblKey")));
    if (rs.isEOF())
        return;
    frmImEx::writeRefusedRows(m_table, QStringLiteral("_SchluesselKonflikt.txt"), rs);
    frmImEx::state().keyConflictsRejected = true;
}

// The ids are split over several statements because a database limits the bound values of one. The
// deletes run on the main connection and so belong to the transaction of the routine.
void BulkStaging::deleteLocalRows(const QString &column, const QVariantList &values)
{
    for (const SqlDialect::InChunk &chunk : SqlDialect::inChunks(values)) {
        m_main.executeRaw(QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") +
                              column + QStringLiteral(" IN ") + chunk.placeholders,
                          chunk.values);
    }
}

// Asks the live table for its columns without fetching rows and keeps those that are staged as
// well. The column named by leaveToTarget is left out, which makes the database assign its own
// value there.
QStringList BulkStaging::columnCheck()
{
    const Recordset live =
        m_main.query(QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE 1 = 0"));
    QStringList columns;
    for (const StagingDb::Column &c : m_src) {
        if (frmImEx::getFieldIndex(c.name, live) >= 0 &&
            c.name.compare(m_leftToTarget, Qt::CaseInsensitive) != 0)
            columns << c.name;
    }
    return columns;
}

// Writes what the matching left in _Src into the main table. It must run after all known and
// conflicting rows are gone from there, because it does no comparison of its own and a known id
// would be refused by the table.
void BulkStaging::insertNewRows(const QStringList &columns)
{
    // Nothing new (a table imported again): the table and its indexes stay
    // untouched.
    const Recordset any = m_staging->queryRaw(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") +
                                              q(name("_Src")) + QLatin1Char(')'));
    if (columns.isEmpty() || any.isEOF() || any.field(0).toLongLong() == 0)
        return;
    QStringList names;
    for (const QString &c : columns)
        names << q(c);
    const QString select = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ") + q(name("_Src"));
    // On the file database a trigram or extent index entry written per row
    // costs more than the row (the text index writes itself out at every
    // statement): the new rows' entries are written at once after them, in
    // a savepoint that a failure rolls back whole.
    SqliteBulk::DeferredIndexes indexes(m_main, m_table);
    QList<qint64> rowids;
    // The rowids serve only to add the postponed index entries, so they are not collected when no
    // index was deferred.
    QList<qint64> *inserted = indexes.deferred() ? &rowids : nullptr;
    // Between two file databases the staged values go over as they are
    // stored; a refused row is named in the dialog.
    const QString sql = insertHead(m_main, m_table, columns, false) + rowMarks(columns.size());
    // A false result means that the direct copy does not apply to these two connections. The rows
    // are then read into memory and sent through insertChunks.
    if (!SqliteBulk::copyRows(
            *m_staging, select, m_main, sql,
            [&](const QVariantList &values) {
                return insertOne(m_main, sql, values, Refused::Report, false);
            },
            inserted)) {
        Recordset rs = m_staging->queryRaw(select, {}, CursorLocation::Server);
        QList<QVariantList> rows;
        for (; !rs.isEOF(); rs.moveNext()) {
            QVariantList values;
            values.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                values << rs.field(i).toVariant();
            rows << values;
        }
        // Closes the reading cursor on the staging database before the inserts begin.
        rs = Recordset();
        insertChunks(m_main, m_table, columns, rows, Refused::Report, false, inserted);
    }
    // The index entries are not completed for a run that was left, as finish does not commit it.
    if (m_left)
        return;
    indexes.finish(rowids);
    // Rows that bring their own ids do not advance the counter behind a generated key. With ids
    // inserted up to 120 and the counter at 100, a later new record could be given a used id. When
    // the id is left to the database, it is not among the columns and nothing needs adjusting.
    if (m_main.kind() == 2) {
        const QString key = m_main.generatedKey(m_table);
        if (!key.isEmpty() && columns.contains(key, Qt::CaseInsensitive))
            m_main.syncSequence(m_table, key);
    }
}

// Copies a staging table into a recordset held in memory, so that the result outlives the tables
// that cleanUp drops. Values are taken by position, which works because _Src is created from m_src
// and _SrcUpd takes over all its columns in order.
Recordset BulkStaging::stagedRows(const QString &stagingTable)
{
    Recordset upd = m_staging->queryRaw(QStringLiteral("SELECT * FROM ") + q(stagingTable), {},
                                        CursorLocation::Server);
    Recordset result = Recordset::disconnected();
    for (const StagingDb::Column &c : m_src)
        result.appendField(c.name, resultType(c.type), c.type == Schema::ColType::Text ? 255 : 0);
    result.open();
    for (; !upd.isEOF(); upd.moveNext()) {
        result.addNew();
        for (int i = 0; i < m_src.size(); ++i) {
            const FieldValue v = upd.field(i);
            // Staging holds dates as text; the caller gets real date values, read with the very
            // form that canonicalValue writes.
            if (m_src.at(i).type == Schema::ColType::Date && v.isText())
                result.setValue(i, FieldValue(QDateTime::fromString(
                                       v.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
            else
                result.setValue(i, v.isEmpty() ? FieldValue::null() : v);
        }
        result.update();
    }
    // SQLite refuses to drop a table while a statement is still reading it, so the cursor is
    // closed before the caller goes on to cleanUp.
    upd = Recordset();
    if (result.recordCount() > 0)
        result.moveFirst();
    return result;
}

// Drops only the two large tables. The others stay in the staging file until stageColumns runs for
// the same table again.
void BulkStaging::cleanUp()
{
    exec(QStringLiteral("DROP TABLE IF EXISTS ") + q(name("_Src")));
    exec(QStringLiteral("DROP TABLE IF EXISTS ") + q(name("_Dst")));
}

// ---------------------------------------------------------------------------

bool frmImEx::serverTextLimit()
{
    if (serverTextLimitOverride >= 0)
        return serverTextLimitOverride == 1;
    return Module1::dbKind() == 1;
}

// The setting holds for the whole program until the next call; a negative value gives the decision
// back to the database kind.
void frmImEx::setServerTextLimitForTests(int on)
{
    serverTextLimitOverride = on;
}

bool frmImEx::isInCollection(const QString &key, const TableStructure &structure)
{
    return structure.entry(key) != nullptr;
}

// Describes the columns that both the program's schema and the live table have. When found comes
// back false the structure is not to be used: either the table is missing, which the user has been
// told, or the user left after an error. The import routines then hand the rows back for the
// slower way.
frmImEx::TableStructure frmImEx::getTblStruct(const QString &table, bool &found)
{
    ErrPtnr::Scope scope(
        kModule, QStringLiteral(
                     "Function getTblStruct(strTable As String, bFound As Boolean) As Collection"));
    found = false;
    TableStructure structure;
    const Schema::Table *def = Schema::table(table);
    bool live = false;
    Recordset columns;
    scope.step([&] {
        std::shared_ptr<Connection> conn = Module1::dbConnection();
        // A table the schema does not know ends here as well, since the test stops before its name
        // is read through a null pointer.
        live = def && conn && conn->tableExists(def->name);
        if (live)
            columns = conn->query(QStringLiteral("SELECT * FROM ") + def->name +
                                  QStringLiteral(" WHERE 1 = 0"));
    });
    if (scope.left())
        return structure;
    if (!live) {
        DialogService::msgBox(
            QStringLiteral("Ihre lokale Datenbank enthält nicht die Tabelle: ") + table +
            QStringLiteral("\r\nBitte wenden Sie sich an den Sedimo-Support.\r\n"
                           "Die Tabelle wird mit einer langsameren Methode importiert."));
        return structure;
    }
    for (const Schema::Column &c : def->columns) {
        // A column that an older or smaller database lacks is left out, so it gets into neither
        // the staging nor the insert. The list of columns keeps the schema's order, which
        // importFast relies on for the first column.
        if (getFieldIndex(c.name, columns) < 0)
            continue;
        TableStructure::Entry e;
        e.name = c.name;
        e.colType = c.type;
        e.type = bulkTypeCode(c.type);
        e.key = def->primaryKey.contains(c.name, Qt::CaseInsensitive) ? -1 : 0;
        structure.entries.insert(c.name.toUpper(), e);
        structure.columns << c.name;
    }
    found = true;
    return structure;
}

namespace {

bool sameName(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The common start of both routines: tbCad goes to its own routine and a
// table the database lacks to the core's row merge, untouched.
bool bulkStart(const QString &table, frmImEx::TableStructure &structure)
{
    if (sameName(table, "tbCad"))
        return false;
    bool found = false;
    structure = frmImEx::getTblStruct(table, found);
    return found;
}

} // namespace

// The table must be known to the schema and the database reachable, as both pointers are used
// unchecked; the callers make sure by going through getTblStruct first. bulk is given the member
// structure, because the parameter structure_ has been moved from by then. The transaction opens
// here, so everything the routine does to the main database lies within it.
BulkRoutine::BulkRoutine(const QString &table, frmImEx::TableStructure structure_,
                         const QString &stagingFile, const QString &declaration)
    : structure(std::move(structure_)), scope(kModule, declaration), main(Module1::dbConnection()),
      bulk(Schema::table(table)->name, structure, stagingFile, *main, scope), tx(*main)
{
}

// Placed in the destructor so that every way out of an import routine is covered, the early
// returns included.
BulkRoutine::~BulkRoutine()
{
    // "Leave" is the user's word for the whole run, not for this member
    // alone: the run must not go on without the member's rows.
    if (bulk.left())
        frmImEx::state().stagingLeft = true;
}

// Returns null when getTblStruct does not find the table, and the caller then gives the rows back
// unchanged. Unlike bulkStart it does not turn tbCad away. The flag keyed only adds the key
// parameter to the declaration shown in error reports.
std::unique_ptr<BulkRoutine> BulkRoutine::start(const QString &table, const QString &stagingFile,
                                                const char *procedure, bool keyed)
{
    bool found = false;
    frmImEx::TableStructure structure = frmImEx::getTblStruct(table, found);
    if (!found)
        return nullptr;
    return std::make_unique<BulkRoutine>(
        table, std::move(structure), stagingFile,
        QStringLiteral("Function ") + QLatin1String(procedure) +
            QStringLiteral("(rsSrc As Recordset, strDB As String, strTable As String") +
            (keyed ? QStringLiteral(", arrKeys As Variant") : QString()) +
            QStringLiteral(") As Recordset"));
}

// For the keys A and B this gives S.A = D.A AND S.B = D.B, with the column names quoted. A null
// key matches nothing, not even another null. At least one key is needed, since an empty list
// gives an empty condition.
QString BulkStaging::keyCondition(const QStringList &keys, const QString &src, const QString &dst)
{
    QStringList parts;
    for (const QString &k : keys)
        parts << src + QLatin1Char('.') + q(k) + QStringLiteral(" = ") + dst + QLatin1Char('.') +
                     q(k);
    return parts.join(QStringLiteral(" AND "));
}

// Fills _Dst with the columns the comparison needs, optionally only with the rows that where
// admits. False means there are no local rows, so the caller can skip the matching and treat all
// staged rows as new. The table _Dst exists either way.
bool BulkStaging::stageLocalRows(const QList<StagingDb::Column> &dst, const QStringList &key,
                                 Refused refused, bool emptyResult, const QString &where,
                                 const QVariantList &binds)
{
    createStagingTable(name("_Dst"), dst, key);
    QStringList names;
    for (const StagingDb::Column &c : dst)
        names << c.name;
    Recordset local = m_main.query(
        QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
            m_table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
        binds, CursorLocation::Server);
    if (local.isEOF()) {
        if (emptyResult)
            emptyResultTable();
        return false;
    }
    // Local rows get no made-up GUID: a row without one has to be seen as such by the comparison.
    copyRows(local, name("_Dst"), dst, refused, false);
    return true;
}

// Takes the keys first and then the extras, each column once, in the schema's spelling. Names the
// structure does not know are dropped silently. Only the keys are made not null, so a call without
// keys admits nulls everywhere.
QList<StagingDb::Column> BulkStaging::localColumns(const QStringList &keys,
                                                   const QStringList &extras, bool guidIndex) const
{
    QList<StagingDb::Column> out;
    for (const QString &name : keys + extras) {
        const frmImEx::TableStructure::Entry *e = m_structure.entry(name);
        if (!e || std::any_of(out.cbegin(), out.cend(), [&](const StagingDb::Column &c) {
                return c.name.compare(e->name, Qt::CaseInsensitive) == 0;
            }))
            continue;
        StagingDb::Column col;
        col.name = e->name;
        col.type = e->colType;
        col.notNull = keys.contains(name, Qt::CaseInsensitive);
        col.unique = guidIndex && col.type == Schema::ColType::Guid;
        out << col;
    }
    return out;
}

// An unknown name is passed on as it is, so that stageColumns can name it in its error.
QStringList BulkStaging::schemaNames(const QStringList &keys) const
{
    QStringList out;
    for (const QString &k : keys) {
        const frmImEx::TableStructure::Entry *e = m_structure.entry(k);
        out << (e ? e->name : k);
    }
    return out;
}

// Deletes matching rows whatever their time of change. Newer versions must therefore have been
// copied to _SrcUpd before, or they would be lost.
void BulkStaging::dropKnownByKeys(const QStringList &keys)
{
    const QString src = q(name("_Src"));
    exec(QStringLiteral("DELETE FROM ") + src + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ") +
         q(name("_Dst")) + QStringLiteral(" D WHERE ") + keyCondition(keys, src, kDst) +
         QLatin1Char(')'));
}

// Copies and does not move: the newer rows are still in _Src afterwards and have to be deleted
// there before the insert. Equal times do not count as newer, so importing the same file twice
// gives no updates. When GUID or time is missing, the result table is still created, but empty.
void BulkStaging::newerByGuid(bool matchable)
{
    if (!matchable) {
        emptyResultTable();
        return;
    }
    exec(QStringLiteral("CREATE TABLE ") + q(name("_SrcUpd")) +
         QStringLiteral(" AS SELECT S.* FROM ") + q(name("_Src")) + QStringLiteral(" S JOIN ") +
         q(name("_Dst")) + QStringLiteral(" D ON S.mGUID = D.mGUID WHERE ") +
         timeOf(QStringLiteral("S")) + QStringLiteral(" > ") + timeOf(QStringLiteral("D")));
}

// Say a row comes with id 7 and GUID A while the local id 7 has GUID B. Without a local A this is
// a conflict; with A here under id 12 it is a version of that record and stays. IS NOT also counts
// a local row without a GUID as another record, where <> would overlook it.
void BulkStaging::idConflicts(const QString &idColumn, bool byGuid)
{
    const QString src = q(name("_Src"));
    const QString dst = q(name("_Dst"));
    const QString dbl = q(name("_SrcDblKey"));
    const QString id = q(idColumn);
    // An id that a local row of another record uses is a conflict; a row
    // whose record is here under another id is a version of it, which the
    // core merges under the local id. Without GUIDs nothing tells.
    exec(QStringLiteral("CREATE TABLE ") + dbl + QStringLiteral(" AS SELECT S.* FROM ") + src +
         QStringLiteral(" S WHERE ") +
         (byGuid
              ? QStringLiteral("EXISTS (SELECT 1 FROM ") + dst + QStringLiteral(" D WHERE D.") +
                    id + QStringLiteral(" = S.") + id +
                    QStringLiteral(" AND D.mGUID IS NOT S.mGUID) AND NOT EXISTS (SELECT 1 FROM ") +
                    dst + QStringLiteral(" D WHERE D.mGUID = S.mGUID)")
              : QStringLiteral("0")));
    // The conflicting rows leave _Src so that they are not inserted; their copies remain in
    // _SrcDblKey for keyConflictList.
    if (byGuid)
        exec(QStringLiteral("DELETE FROM ") + src +
             QStringLiteral(" WHERE mGUID IN (SELECT mGUID FROM ") + dbl + QLatin1Char(')'));
}

// Gives an open recordset without rows but with the live table's columns. The caller can go
// through it like any other result and finds nothing to merge, unlike the closed Recordset that a
// left run returns.
Recordset BulkStaging::liveColumns()
{
    const Recordset live =
        m_main.query(QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE 1 = 0"));
    Recordset out = Recordset::disconnected();
    for (int i = 0; i < live.fieldCount(); ++i) {
        const FieldInfo &f = live.fieldInfo(i);
        const frmImEx::TableStructure::Entry *e = m_structure.entry(f.name);
        out.appendField(e ? e->name : f.name, f.type, f.definedSize);
    }
    out.open();
    return out;
}

// The common end of the routines. Staged returns the rows of _Src without inserting them, Newer
// inserts them and returns the newer versions, and None inserts and returns no rows. An empty
// Recordset means that the user left and nothing was committed.
Recordset BulkStaging::finish(Transaction &tx, Result what)
{
    if (left())
        return Recordset();
    if (what != Result::Staged) {
        QStringList columns;
        m_scope.step([&] { columns = columnCheck(); });
        m_scope.step([&] { insertNewRows(columns); });
    }
    if (left())
        return Recordset();
    Recordset result;
    // The result is copied out first, because cleanUp drops the table that Staged reads.
    m_scope.step([&] {
        result = what == Result::Newer    ? stagedRows(name("_SrcUpd"))
                 : what == Result::Staged ? stagedRows(name("_Src"))
                                          : liveColumns();
        cleanUp();
    });
    if (left())
        return Recordset();
    // The commit comes last, so a failure while the result is built still leaves the main database
    // without the new rows. If the commit itself fails and the user leaves, no result is returned
    // either.
    m_scope.step([&] { tx.commit(); });
    return left() ? Recordset() : result;
}

// Imports a table whose records are known by key columns, by GUID, or by both. The rows come back
// untouched when the table has a routine of its own or is missing here, and the caller then has to
// import them another way. Otherwise only the newer versions of known records are left for it.
Recordset frmImEx::importFast(Recordset &rows, const QString &stagingFile, const QString &table,
                              const QStringList &keyColumns)
{
    TableStructure structure;
    if (!bulkStart(table, structure))
        return rows;
    BulkRoutine routine(table, structure, stagingFile,
                        QStringLiteral("Function importFast(rsSrc As Recordset, strDB As String, "
                                       "strTable As String, arrKeys As Variant) As Recordset"));
    ErrPtnr::Scope &scope = routine.scope;
    BulkStaging &bulk = routine.bulk;
    const std::shared_ptr<Connection> &main = routine.main;
    const QString T = bulk.table();
    // These two tables have an id of their own beside the keys. All their columns are staged on
    // the local side, and id conflicts are looked for, which the other tables skip.
    const bool stratLike = sameName(T, "tbQuellenBezug") || sameName(T, "tbStrat");

    const QStringList keys = bulk.schemaNames(keyColumns);
    scope.step([&] { bulk.stageColumns(rows, keys); });
    scope.step([&] {
        bulk.copyRows(rows, bulk.name("_Src"), bulk.stagedColumns(), BulkStaging::Refused::Skip,
                      true);
    });
    // Local duplicates go first, whatever the exchange holds: of the links
    // with the same source, record and kind, and of the find properties with
    // the same GUID, the one with the highest id stays.
    if (sameName(T, "tbQuellenBezug"))
        scope.step([&] {
            // Of two links with ids 4 and 9 that agree in all three columns, 4 is deleted. Links
            // with a null in one of them are equal to none and stay.
            main->execute(QStringLiteral(
                "DELETE FROM tbQuellenBezug WHERE EXISTS(SELECT X.QUELLENBEZUGID FROM "
                "tbQuellenBezug X "
                "WHERE  X.QUELLENID = tbQuellenBezug.QUELLENID AND X.BEZUGID = "
                "tbQuellenBezug.BEZUGID "
                "AND X.QUELLENBEZUGKATEGORIE = tbQuellenBezug.QUELLENBEZUGKATEGORIE  "
                "AND tbQuellenBezug.QUELLENBEZUGID < X.QUELLENBEZUGID)"));
        });
    if (sameName(T, "tbFndEigenschaftenBild"))
        scope.step([&] {
            main->execute(QStringLiteral("DELETE FROM tbFndEigenschaftenBild WHERE EXISTS(SELECT "
                                         "X.AuswahlID FROM tbFndEigenschaftenBild X "
                                         "WHERE  X.mGuid = tbFndEigenschaftenBild.mGUID "
                                         "AND tbFndEigenschaftenBild.AuswahlID < X.AuswahlID)"));
        });

    QList<StagingDb::Column> dst;
    for (const QString &c : structure.columns) {
        const bool isKey = keys.contains(c, Qt::CaseInsensitive);
        // Apart from the two tables above, only the keys, the GUID and the time of change are
        // fetched from the local table, as the comparison reads nothing else.
        if (!stratLike && !isKey && !sameName(c, "mGUID") && !sameName(c, "LastChange"))
            continue;
        const TableStructure::Entry *e = structure.entry(c);
        StagingDb::Column col;
        col.name = e->name;
        col.type = e->colType;
        col.notNull = isKey;
        // For the two tables with an id, the first column of the schema is that id and is made
        // unique too. With Refused::Skip, a local row that repeats an id or a GUID is passed over
        // without a message.
        col.unique = col.type == Schema::ColType::Guid || (stratLike && dst.isEmpty());
        dst << col;
    }
    // T_Dst is keyed by the key columns in their order: the local rows may
    // hold a pair twice (the link tables have no key), the first one counts.
    bool localRows = false;
    scope.step([&] { localRows = bulk.stageLocalRows(dst, keys, BulkStaging::Refused::Skip); });

    // Both sides need the column, or the statements below would name one that does not exist. The
    // same holds for the time of change.
    const bool guid = bulk.staged(QStringLiteral("mGUID")) != nullptr &&
                      std::any_of(dst.cbegin(), dst.cend(), [](const StagingDb::Column &c) {
                          return sameName(c.name, "mGUID");
                      });
    const bool time = bulk.staged(QStringLiteral("LastChange")) != nullptr &&
                      std::any_of(dst.cbegin(), dst.cend(), [](const StagingDb::Column &c) {
                          return sameName(c.name, "LastChange");
                      });
    const QString src = BulkStaging::q(bulk.name("_Src"));
    const QString dstT = BulkStaging::q(bulk.name("_Dst"));
    const QString upd = BulkStaging::q(bulk.name("_SrcUpd"));
    // The column that identifies a local row in idConflicts and in the delete: the id for the two
    // special tables, else the first key.
    const QString F = stratLike ? dst.value(0).name : keys.value(0);
    const QString qF = BulkStaging::q(F);
    const QString newer =
        BulkStaging::timeOf(kSrc) + QStringLiteral(" > ") + BulkStaging::timeOf(kDst);

    if (localRows && stratLike && guid) {
        // An id that a local row of another record uses is a conflict; a row
        // whose record is here under another id is a version of it.
        scope.step([&] { bulk.idConflicts(F, true); });
        if (time) {
            // Drops the incoming rows that are not newer than the local record with the same GUID.
            // Every row still matching by GUID after this is strictly newer, and the next step
            // replaces its local row.
            scope.step([&] {
                bulk.exec(QStringLiteral("DELETE FROM ") + src +
                          QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ") + dstT +
                          QStringLiteral(" D WHERE D.mGUID = ") + src +
                          QStringLiteral(".mGUID AND ") + BulkStaging::timeOf(src) +
                          QStringLiteral(" <= ") + BulkStaging::timeOf(kDst) + QLatin1Char(')'));
            });
            // The local rows with a newer version leave the table in its
            // transaction, which the core's merge of the newer versions
            // shares.
            scope.step([&] {
                // The ids are read from the local side, not from the incoming rows, since the same
                // record may have another id there.
                Recordset ids = bulk.staging().queryRaw(
                    QStringLiteral("SELECT D.") + qF + QStringLiteral(" FROM ") + dstT +
                        QStringLiteral(" D JOIN ") + src +
                        QStringLiteral(" S ON S.mGUID = D.mGUID WHERE ") + newer,
                    {}, CursorLocation::Server);
                QVariantList values;
                for (; !ids.isEOF(); ids.moveNext())
                    values << ids.field(0).toVariant();
                ids = Recordset();
                bulk.deleteLocalRows(F, values);
            });
        }
        scope.step([&] { bulk.keyConflictList(); });
    }
    if (localRows) {
        // Has to come before the two deletions below, which remove from _Src the very rows that
        // are copied here.
        scope.step([&] { bulk.newerByGuid(guid && time); });
        if (time)
            scope.step([&] {
                // A row found newer by its GUID is in the result already.
                bulk.exec(QStringLiteral("INSERT INTO ") + upd +
                          QStringLiteral(" SELECT S.* FROM ") + src + QStringLiteral(" S JOIN ") +
                          dstT + QStringLiteral(" D ON ") +
                          BulkStaging::keyCondition(keys, kSrc, kDst) + QStringLiteral(" WHERE ") +
                          newer +
                          (guid ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + upd +
                                      QStringLiteral(" U WHERE U.mGUID = S.mGUID)")
                                : QString()));
            });
        if (guid)
            scope.step([&] {
                bulk.exec(QStringLiteral("DELETE FROM ") + src +
                          QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ") + dstT +
                          QStringLiteral(" D WHERE D.mGUID = ") + src + QStringLiteral(".mGUID)"));
            });
        // Takes out the rest that the database holds under the same keys, older versions included.
        // What remains in _Src is new by GUID and by key and is inserted by finish.
        scope.step([&] { bulk.dropKnownByKeys(keys); });
    }
    return bulk.finish(routine.tx);
}

// Stages a member without key columns from the caller, and refused rows are reported instead of
// skipped. The check for long texts comes last because it measures the values as staged, and only
// where the database has that limit. False means the user left and the caller must stop.
bool BulkStaging::stageMemberRows(Recordset &rows)
{
    m_scope.step([&] { stageColumns(rows, {}); });
    if (left())
        return false;
    m_scope.step([&] { copyRows(rows, name("_Src"), m_src, Refused::Report, true); });
    if (left())
        return false;
    if (frmImEx::serverTextLimit()) {
        QStringList longTexts;
        for (const StagingDb::Column &c : m_src) {
            if (c.type == Schema::ColType::Memo)
                longTexts << c.name;
        }
        m_scope.step([&] { longTextStep(longTexts); });
    }
    return !left();
}

// Sorts the staged rows against the local ones for tables with one id column. Afterwards _Src
// holds only records unknown here, _SrcUpd the newer versions and _SrcDblKey the conflicts. False
// means the user left, or the id column is missing from the exchange.
bool BulkStaging::matchByIdAndGuid(const QString &idColumn)
{
    // The local rows by id, GUID and time of change.
    const StagingDb::Column *idStaged = staged(idColumn);
    if (!idStaged) {
        m_scope.step([&] { throw missingColumn(name("_Src"), idColumn); });
        return false;
    }
    const StagingDb::Column first = *idStaged;
    QList<StagingDb::Column> dst;
    StagingDb::Column id = first;
    // The id is the primary key of _Dst, so it needs no second unique index.
    id.notNull = true;
    id.unique = false;
    dst << id;
    for (const char *column : {"mGUID", "LastChange"}) {
        const frmImEx::TableStructure::Entry *e = m_structure.entry(QLatin1String(column));
        if (!e || sameName(e->name, first.name.toUtf8().constData()))
            continue;
        StagingDb::Column col;
        col.name = e->name;
        col.type = e->colType;
        col.unique = col.type == Schema::ColType::Guid;
        dst << col;
    }
    bool localRows = false;
    m_scope.step([&] { localRows = stageLocalRows(dst, {first.name}, Refused::Report); });
    if (left())
        return false;
    // With an empty local table there is nothing to conflict with, and all staged rows are new.
    if (!localRows)
        return true;

    const bool guid = staged(QStringLiteral("mGUID")) && m_structure.entry(QStringLiteral("mGUID"));
    const bool time =
        staged(QStringLiteral("LastChange")) && m_structure.entry(QStringLiteral("LastChange"));
    const QString src = q(name("_Src"));
    const QString dstT = q(name("_Dst"));
    const QString qF = q(first.name);
    // The conflicts go first: a foreign record under a used id would otherwise survive both
    // following steps and be inserted with that id.
    m_scope.step([&] { idConflicts(first.name, guid); });
    // Runs before the known rows are deleted, as it reads them from _Src. Without GUIDs it finds
    // nothing, so a row with a known id is dropped below whatever its time of change.
    m_scope.step([&] { newerByGuid(guid && time); });
    m_scope.step([&] {
        // A record known here is never inserted; without GUIDs its id
        // tells.
        if (guid)
            exec(QStringLiteral("DELETE FROM ") + src +
                 QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ") + dstT +
                 QStringLiteral(" D WHERE D.mGUID = ") + src + QStringLiteral(".mGUID)"));
        else
            exec(QStringLiteral("DELETE FROM ") + src + QStringLiteral(" WHERE ") + qF +
                 QStringLiteral(" IN (SELECT ") + qF + QStringLiteral(" FROM ") + dstT +
                 QLatin1Char(')'));
    });
    m_scope.step([&] { keyConflictList(); });
    return !left();
}

// Takes the first incoming column known to the structure as the id, so the exchange file has to
// list its id first. The list cannot be empty at that point, because stageColumns refuses a table
// without any known column.
Recordset frmImEx::importFastDefault(Recordset &rows, const QString &stagingFile,
                                     const QString &table)
{
    TableStructure structure;
    if (!bulkStart(table, structure))
        return rows;
    BulkRoutine routine(
        table, structure, stagingFile,
        QStringLiteral("Function importFastDefault(rsSrc As Recordset, strDB As String, "
                       "strTable As String) As Recordset"));
    BulkStaging &bulk = routine.bulk;
    if (!bulk.stageMemberRows(rows))
        return Recordset();
    if (!bulk.matchByIdAndGuid(bulk.stagedColumns().value(0).name))
        return Recordset();
    return bulk.finish(routine.tx);
}

Recordset frmImEx::importFastProtokoll(Recordset &rows, const QString &stagingFile,
                                       const QString &table)
{
    const auto routine = BulkRoutine::start(table, stagingFile, "importFastProtokoll", false);
    if (!routine)
        return rows;
    ErrPtnr::Scope &scope = routine->scope;
    BulkStaging &bulk = routine->bulk;
    if (!bulk.stageMemberRows(rows))
        return Recordset();
    // An audit row is what it says, not its id: the id is the other
    // installation's and may be one of the log's own here, and its GUID may
    // have been made on the way (a row that came without one). Every other
    // column tells whether the log holds the row already.
    const QString id = bulk.stagedColumns().value(0).name;
    QStringList content;
    for (const StagingDb::Column &c : bulk.stagedColumns()) {
        if (c.name != id && !sameName(c.name, "mGUID"))
            content << c.name;
    }
    // With nothing but an id and a GUID there is no content to compare, so the rows go straight to
    // the insert.
    if (content.isEmpty())
        return bulk.finish(routine->tx, BulkStaging::Result::None);
    const QString src = BulkStaging::q(bulk.name("_Src"));
    const QString dstT = BulkStaging::q(bulk.name("_Dst"));

    // The log's rows of the days the member spans are all that can match
    // (whole days: a stored time in another text form still falls in).
    QString where;
    QVariantList binds;
    const StagingDb::Column *time = bulk.staged(QStringLiteral("LastChange"));
    if (time && content.contains(time->name)) {
        scope.step([&] {
            // MIN and MAX pass over nulls and compare as text, which for the stored date form is
            // the order of time.
            Recordset span =
                bulk.staging().queryRaw(QStringLiteral("SELECT MIN(") + BulkStaging::q(time->name) +
                                        QStringLiteral("), MAX(") + BulkStaging::q(time->name) +
                                        QStringLiteral(") FROM ") + src);
            const auto day = [&](int i) {
                return span.isEOF() ? QDate()
                                    : QDate::fromString(span.field(i).toString().left(10),
                                                        QStringLiteral("yyyy-MM-dd"));
            };
            const QDate first = day(0);
            const QDate last = day(1);
            // Without two readable days the condition stays empty, and the whole log is staged for
            // the comparison: slower, but complete.
            if (!first.isValid() || !last.isValid())
                return;
            where = time->name + QStringLiteral(" >= ? AND ") + time->name + QStringLiteral(" < ?");
            // A member from 2024-03-05 08:00:00 to 2024-03-07 17:30:00 gives the bounds 2024-03-05
            // and 2024-03-08. The upper one is the day after and excluded, so that all times of
            // the last day fall in.
            binds = {first.toString(QStringLiteral("yyyy-MM-dd")),
                     last.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))};
        });
    }
    // Without the log's rows to compare with, nothing is added on a guess.
    bool localRows = false;
    if (!scope.step([&] {
            // No keys are given, so _Dst takes the log's rows as they are, nulls and repetitions
            // included. No result table is wanted either, since this import returns no newer
            // versions.
            localRows = bulk.stageLocalRows(bulk.localColumns({}, content, false), {},
                                            BulkStaging::Refused::Skip, false, where, binds);
        }))
        return Recordset();
    if (localRows) {
        QStringList same;
        QStringList indexed;
        for (const QString &c : content) {
            // IS treats two nulls as equal. With = a row with any empty column would match nothing
            // and be added again at every import.
            same << QStringLiteral("D.") + BulkStaging::q(c) + QStringLiteral(" IS ") + src +
                        QLatin1Char('.') + BulkStaging::q(c);
            indexed << BulkStaging::q(c);
        }
        if (!scope.step([&] {
                // Without the index each incoming row would be compared with every staged log row.
                // It belongs to _Dst and disappears with it.
                bulk.exec(QStringLiteral("CREATE INDEX ") +
                          BulkStaging::q(bulk.name("_DstContent")) + QStringLiteral(" ON ") + dstT +
                          QStringLiteral(" (") + indexed.join(QStringLiteral(", ")) +
                          QLatin1Char(')'));
                bulk.exec(QStringLiteral("DELETE FROM ") + src +
                          QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ") + dstT +
                          QStringLiteral(" D WHERE ") + same.join(QStringLiteral(" AND ")) +
                          QLatin1Char(')'));
            }))
            return Recordset();
    }
    // The rows the log lacks are new rows of its own, under fresh ids.
    bulk.leaveToTarget(id);
    // The call above must come first, as columnCheck reads the column left to the database while
    // finish runs. Log rows are only added and not updated, so the caller gets no rows to merge.
    return bulk.finish(routine->tx, BulkStaging::Result::None);
}
