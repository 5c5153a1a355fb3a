/*
 * Runs SQL text on the global connection or on one the caller names, and turns failures into
 * result codes or a closed recordset. Queries meet in openStatement and action statements in
 * runUpdate; both drop a final semicolon, hand the error scope a masked copy of the text and loop
 * until the statement succeeds or the scope's answer ends the loop. The small lookups put a SELECT
 * together from text parts and go through executeSQL, so they meet the same dialog. updateSQLWConn
 * stands apart: it opens its own connection and answers by number. The connection text is the only
 * changeable state kept here.
 */
#include "Navigation_sql.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/SqlDialect.h"

#include <QRegularExpression>

namespace Navigation {
namespace {

// How often executeSQL runs a statement again after the error reporter has
// reopened a lost connection; a server that keeps dropping it ends in the
// error dialog's "leave".
constexpr int kMaxReconnectRetries = 3;

// Help contexts of the errors that UpdateSQL answers without a dialog.
constexpr qint32 kHelpDuplicate = 5003022;
constexpr qint32 kHelpMissingObject = 5003011;
constexpr qint32 kHelpNoEngineCode = 1000440;

// A function-local static exists from the first call on, whichever part of the program asks first
// during start-up. The setter writes through the returned reference.
QString &connectionText()
{
    static QString text;
    return text;
}

// One ";" at the very end is dropped; a ";" followed by a blank or a line
// break stays, and of two only the last goes.
QString withoutFinalSemicolon(const QString &sql)
{
    if (sql.endsWith(QLatin1Char(';')))
        return sql.left(sql.size() - 1);
    return sql;
}

// The given connection wins. The global one is looked up anew at each call, so a repeated
// statement uses whatever connection is in place by then. Callers keep this call inside their try
// block: the 3704 for a missing connection then reaches the error reporter like a database
// failure.
Connection &connectionOf(Connection *given)
{
    if (given)
        return *given;
    Connection *global = Module1::dbConnection().get();
    if (!global)
        throw SedimoError(3704,
                          QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
                          QStringLiteral("Navigation"));
    return *global;
}

// Only the first database error counts. 0 also stands for an error that carries no database errors
// at all.
qint32 helpContextOf(const SedimoError &e)
{
    return e.dbErrors().isEmpty() ? 0 : e.dbErrors().first().helpContext;
}

QString affectedText(qint64 count)
{
    return QString::number(count) + QStringLiteral(" DS betroffen");
}

// Shared body of both UpdateSQL overloads. Each pass returns or, when the scope answers "repeat",
// runs the statement again. Unlike openStatement it does not run again after a reconnect: an
// INSERT may have taken effect before the connection broke, and a second run would store the row
// twice. outText and outCount stay untouched for Failed and for the negative codes.
qint32 runUpdate(const QString &SQLString, const QVariantList &binds, QString *outText,
                 Connection *connection, qint64 *outCount)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Function updateSQL(ByVal SQLString As String, Optional "
                                        "ByVal cursorLoc As Long = 2, Optional ByRef retText As "
                                        "String, Optional ByRef myConn As Connection, "
                                        "Optional ByRef retCount As Long) As Long"));
    // Only the statement text is recorded, masked where needed; the bound values are not handed to
    // the scope.
    scope.param(QStringLiteral("SQLString"), statementForTrace(SQLString));
    const QString prepared = withoutFinalSemicolon(SQLString);
    for (;;) {
        try {
            const qint64 count = connectionOf(connection).execute(prepared, binds);
            if (outText)
                *outText = affectedText(count);
            if (outCount)
                *outCount = count;
            return UpdateResult::Done;
        } catch (const std::exception &e) {
            // Exceptions of other types carry no failure kind and go straight to the reporter
            // below.
            if (const auto *se = dynamic_cast<const SedimoError *>(&e)) {
                // The callers react to these themselves; no dialog.
                if (se->dbFailure() == DbFailure::Duplicate)
                    return UpdateResult::Duplicate;
                if (se->dbFailure() == DbFailure::MissingObject)
                    return UpdateResult::MissingObject;
                // A lost connection is kept out of this code even when it carries the same help
                // context, because the reporter must see it to be able to reopen the connection.
                if (se->dbFailure() != DbFailure::LostConnection
                    && helpContextOf(*se) == kHelpNoEngineCode)
                    return UpdateResult::NoEngineCode;
            }
            if (scope.fail(e))
                continue; // repeat
            // Continuing counts as done with 0 rows, so a caller cannot tell it from a statement
            // that ran and matched nothing.
            if (scope.lastAnswer() == ErrPtnr::Continue) {
                if (outText)
                    *outText = affectedText(0);
                if (outCount)
                    *outCount = 0;
                return UpdateResult::Done;
            }
            // Leave, end, or a reconnect: the statement is not run again.
            return UpdateResult::Failed;
        }
    }
}

// The user table holds the login and master passwords: none of its values
// may reach the call trace, the error protocol or a log.
bool mentionsUserTable(const QString &text)
{
    // The word boundaries accept the name inside brackets, as in "#[TBUSER]#", but not as the
    // start of a longer name such as "tbUserGroup".
    static const QRegularExpression userTable(QStringLiteral("\\btbUser\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    return userTable.match(text).hasMatch();
}

const QString kMasked = QStringLiteral("***");

// Every text literal masked (an unterminated one to the end of the text).
QString withoutLiterals(const QString &sql)
{
    // A doubled quote belongs to the literal, so 'it''s' becomes a single '***'. The last quote is
    // optional, which is how an unterminated literal is matched through to the end.
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'?"));
    QString out = sql;
    out.replace(literal, QLatin1Char('\'') + kMasked + QLatin1Char('\''));
    return out;
}

QString quotedFilterValue(const QString &value)
{
    return sqlQuote(value);
}

} // namespace

QString connectionString()
{
    return connectionText();
}

void setConnectionString(const QString &text)
{
    connectionText() = text;
}

// One mention of the user table masks every literal of the statement, including those that belong
// to other tables in it.
QString statementForTrace(const QString &sql)
{
    return mentionsUserTable(sql) ? withoutLiterals(sql) : sql;
}

Recordset executeSQL(const QString &SQLString, Connection *connection, CursorLocation location)
{
    return executeSQL(SQLString, QVariantList(), connection, location);
}

namespace {

// Shared body of the executeSQL forms. It gives back a closed recordset instead of throwing when
// the reporter ends the loop, so callers must test isOpen() before they read; isEOF() on a closed
// recordset throws 3704.
Recordset openStatement(const QString &SQLString, const QVariantList &binds,
                        Connection *connection, CursorLocation location, bool asGiven)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Function executeSQL(ByVal SQLString As String, Optional "
                                        "ByRef myConn As Connection, Optional ByVal "
                                        "cursorLoc As Long = 3) As Recordset"));
    scope.param(QStringLiteral("SQLString"), statementForTrace(SQLString));
    const QString prepared = withoutFinalSemicolon(SQLString);
    // Counts only the reruns after a reconnect, not the repeats the user asks for. With a limit of
    // 3 a statement that loses its connection every time runs four times, then the closed
    // recordset is returned.
    int reconnects = 0;
    for (;;) {
        try {
            Connection &c = connectionOf(connection);
            return asGiven ? c.queryRaw(prepared, binds, location)
                           : c.query(prepared, binds, location);
        } catch (const std::exception &e) {
            if (scope.fail(e))
                continue; // repeat
            // The reporter reopened a lost connection: run it again, on the
            // same connection with the caller's own cursor, a few times.
            if (scope.lastAnswer() == ErrPtnr::Reconnected && reconnects < kMaxReconnectRetries) {
                ++reconnects;
                continue;
            }
            // Continue gives the unopened recordset, leave gives none: both
            // are a closed recordset here.
            return Recordset();
        }
    }
}

} // namespace

Recordset executeSQL(const QString &SQLString, const QVariantList &binds, Connection *connection,
                     CursorLocation location)
{
    return openStatement(SQLString, binds, connection, location, false);
}

// "As given" concerns the translation only: one final semicolon is still dropped.
Recordset executeSQLAsGiven(const QString &SQLString, Connection *connection,
                            CursorLocation location)
{
    return openStatement(SQLString, {}, connection, location, true);
}

qint32 UpdateSQL(const QString &SQLString, int cursorLocation, QString *outText,
                 Connection *connection, qint64 *outCount)
{
    // The cursor location matters only for an Oracle server, which has no
    // driver on this system.
    Q_UNUSED(cursorLocation);
    return runUpdate(SQLString, QVariantList(), outText, connection, outCount);
}

qint32 UpdateSQL(const QString &SQLString, const QVariantList &binds, QString *outText,
                 Connection *connection, qint64 *outCount)
{
    return runUpdate(SQLString, binds, outText, connection, outCount);
}

// The scope only records the parameters here; its fail() is not called, so no question is asked.
// The connection is a local object and lasts for this one call. The statement goes to executeRaw
// unchanged, a final semicolon included.
qint32 updateSQLWConn(const QString &myDB, const QString &SQLString)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Function updateSQLWConn(myDB As String, SQLString As "
                                        "String) As Long"));
    scope.param(QStringLiteral("SQLString"), statementForTrace(SQLString));
    scope.param(QStringLiteral("myDB"), myDB);
    try {
        ConnectionParams p;
        // Kind 0 is the SQLite file database, as Recordset::fromQuery tests it.
        p.kind = 0;
        // Joined without a separator: the folder text has to end in one, or myDB has to begin with
        // one.
        p.mainFile = Module1::dbFolder() + myDB;
        Connection c(p);
        c.open();
        c.executeRaw(SQLString);
        return 1;
    } catch (const SedimoError &e) {
        const qint32 help = helpContextOf(e);
        return help == kHelpDuplicate ? -10 : help;
    } catch (const std::exception &) {
        return 0;
    }
}

// The three texts become part of the statement as they are, so quoting a value inside WhereClause
// is the caller's task. Query, read and close are separate steps, each with its own answer to a
// failure.
QString getSQLResult(const QString &Field, const QString &Table, const QString &WhereClause)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Function getSQLResult(sField As String, sTable As "
                                        "String, sWhereClause As String) As String"));
    scope.param(QStringLiteral("sField"), Field);
    scope.param(QStringLiteral("sTable"), Table);
    scope.param(QStringLiteral("sWhereClause"),
                mentionsUserTable(Table) || mentionsUserTable(WhereClause)
                    ? withoutLiterals(WhereClause)
                    : WhereClause);
    QString result;
    Recordset rs;
    scope.step([&] {
        QString sql = QStringLiteral("SELECT ") + Field + QStringLiteral(" FROM ") + Table;
        if (!WhereClause.isEmpty())
            sql += QStringLiteral(" WHERE ") + WhereClause;
        rs = executeSQL(sql);
    });
    // Left in the statement's own dialog: no value, and no second question.
    if (!rs.isOpen())
        return result;
    scope.step([&] {
        // BOF and EOF are both true only for an empty result; result then keeps its empty text.
        if (!(rs.isEOF() && rs.isBOF()))
            result = Module1::nzValue(rs.field(0), FieldValue(QString())).toString();
    });
    // The value is already in result, so a failure to close cannot lose it.
    scope.step([&] {
        if (rs.isOpen())
            rs.close();
    });
    return result;
}

// rest is appended directly to the table name and must bring its own leading blank, as in " WHERE
// ID = 5".
bool existsRecord(const QString &table, const QString &rest, const QString &fieldList)
{
    const QString sql = fieldList.isEmpty()
                            ? QString(QStringLiteral("SELECT * FROM ") + table + rest)
                            : QString(QStringLiteral("SELECT ") + fieldList
                                      + QStringLiteral(" FROM ") + table + rest);
    Recordset rs = executeSQL(sql);
    // This is where a failed query reaches the caller: executeSQL then gave back a closed
    // recordset, and isEOF() throws 3704 on it.
    const bool found = !(rs.isEOF() && rs.isBOF());
    if (rs.isOpen())
        rs.close();
    return found;
}

// The handle is passed by value, but copies share one cursor, so the caller's own recordset is
// filtered and moved to the first matching row as well.
Recordset FilterField(Recordset rstTemp, const QString &strField, const QString &strFilter,
                      const FieldValue &strField2, const FieldValue &strFilter2,
                      const FieldValue &strField3, const FieldValue &strFilter3)
{
    ErrPtnr::Scope scope(QStringLiteral("Navigation"),
                         QStringLiteral("Public Function FilterField(rstTemp As Recordset, "
                                        "strField As String, strFilter As String, Optional "
                                        "strField2 = \"\", Optional strFilter2 = \"\", Optional "
                                        "strField3 = \"\", Optional strFilter3 = \"\") As "
                                        "Recordset"));
    bool secret = false;
    try {
        // Decided by the statement the recordset was opened with, not by the filter fields.
        secret = rstTemp.isOpen() && mentionsUserTable(rstTemp.source());
    } catch (const std::exception &) {
    }
    scope.param(QStringLiteral("strFilter2"), secret ? FieldValue(kMasked) : strFilter2);
    scope.param(QStringLiteral("strField2"), strField2);
    scope.param(QStringLiteral("strFilter"), secret ? kMasked : strFilter);
    scope.param(QStringLiteral("strField"), strField);
    scope.param(QStringLiteral("rstTemp"), FieldValue(QStringLiteral("[TYPE]")));

    QString filter = strField + QStringLiteral(" = ") + quotedFilterValue(strFilter);
    auto appendPair = [&filter](const FieldValue &field, const FieldValue &value) {
        // A pair with a field name and an empty value still counts and narrows the rows to those
        // where the field equals the empty text.
        if (isEmptyValue(field) && isEmptyValue(value))
            return;
        filter += QStringLiteral(" and ") + field.toString() + QStringLiteral(" = ")
                  + quotedFilterValue(value.toString());
    };
    appendPair(strField2, strFilter2);
    appendPair(strField3, strFilter3);

    // setFilter compiles the text before it changes anything. If the text does not compile and the
    // user goes on, the recordset comes back with its earlier filter.
    scope.step([&] { rstTemp.setFilter(filter); });
    if (scope.left())
        return Recordset();
    return rstTemp;
}

// An open recordset without rows passes; only a closed one is an error.
Recordset openRowsOrFail(const QString &SQLString)
{
    Recordset rs = executeSQL(SQLString);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("Navigation"));
    return rs;
}

} // namespace Navigation
