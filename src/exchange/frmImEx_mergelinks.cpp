// Merging imported link rows (tables with a composite key) into the stored
// ones: a row already there is updated, a new one added, values left at
// their default stay as they are.
#include "frmImEx.h"
#include "frmImEx_mergekeys.h"

#include "frmImEx_state.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

#include <QStringList>
#include <QVariantList>

namespace {

const QString kLinksObject = QStringLiteral("frmImEx");

// "ORDER BY" of the rows sharing one key: the primary key, or on a table
// without one the order in which the rows were stored.
QString storedOrder(const Schema::Table &t)
{
    if (!t.primaryKey.isEmpty())
        return QStringLiteral(" ORDER BY ") + t.primaryKey.join(QStringLiteral(", "));
    return Module1::dbKind() == 0 ? QStringLiteral(" ORDER BY rowid")
                                  : QStringLiteral(" ORDER BY ctid");
}

// The staged row alone, in a recordset of its own columns, for the list of
// refused rows.
Recordset currentRowOnly(const Recordset &rsXML)
{
    Recordset one = Recordset::disconnected();
    for (int i = 0; i < rsXML.fieldCount(); ++i)
        one.appendField(rsXML.fieldInfo(i));
    one.open();
    one.addNew();
    for (int i = 0; i < rsXML.fieldCount(); ++i)
        one.setValue(i, rsXML.field(i));
    one.update();
    one.moveFirst();
    return one;
}

// A staged value the statement insert leaves to the column's default:
// Null, never set, the empty text and the zero date.
bool leftToDefault(const FieldValue &v)
{
    if (v.isNull() || v.isEmpty())
        return true;
    if (v.isText())
        return v.toString().isEmpty();
    if (v.isDate())
        return v.toDateTime() == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return false;
}

} // namespace

void frmImEx::chkDataExistNewZO(const QString &table, Recordset &rsXML, const QString &memberFile,
                                int keyCount, const QList<int> &FieldStrukt, int columnCount)
{
    Q_UNUSED(memberFile);
    Q_UNUSED(columnCount);
    ErrPtnr::Scope scope(kLinksObject,
                         QStringLiteral("Private Sub chkDataExistNewZO(strTable As String, "
                                        "rsXML As ADODB.Recordset, xmlTable As String, "
                                        "ByVal AnzKey As Integer, FieldStrukt() As Integer, "
                                        "ByVal anzFields As Long)"));
    const Schema::Table *t = nullptr;
    QVariantList keys;
    bool nullKey = false;
    Recordset rsMDB;

    // 1: the key values, by position in the staged row, under the names of
    // the table's leading columns.
    if (!scope.step([&] {
            t = &mergeTable(table);
            if (keyCount < 1 || keyCount > t->columns.size() || keyCount > rsXML.fieldCount())
                throw SedimoError::invalidArgument(kLinksObject);
            for (int i = 0; i < keyCount; ++i) {
                const FieldValue v = rsXML.field(i);
                nullKey = nullKey || v.isNull() || v.isEmpty();
                keys.append(v.toVariant());
            }
        }))
        return;
    // 2: a row without its whole key links nothing: it is listed with the
    // run's refused rows.
    if (nullKey) {
        scope.step([&] {
            Recordset one = currentRowOnly(rsXML);
            writeRefusedRows(t->name, QStringLiteral("_SchluesselKonflikt.txt"), one);
            state().keyConflictsRejected = true;
        });
        return;
    }
    // 3: the stored rows of the key.
    scope.step([&] {
        QStringList where;
        for (int i = 0; i < keyCount; ++i)
            where << t->columns.at(i).name + QStringLiteral(" = ?");
        rsMDB = Navigation::executeSQL(QStringLiteral("SELECT * FROM ") + t->name +
                                           QStringLiteral(" WHERE ") +
                                           where.join(QStringLiteral(" AND ")) + storedOrder(*t),
                                       keys);
    });
    if (scope.left() || !rsMDB.isOpen())
        return;
    // 4: appended with every mapped column, or merged into the first row.
    scope.step([&] {
        if (isEmptySet(rsMDB))
            AddRecordSetEX(rsMDB, rsXML, FieldStrukt, 0);
        else
            UpdateRecordSetZO(rsXML, rsMDB, keyCount, t->name, FieldStrukt);
    });
    // 5
    scope.step([&] {
        if (rsMDB.isOpen())
            rsMDB.close();
    });
}

void frmImEx::UpdateRecordSetZO(Recordset &rsXML, Recordset &rsMDB, int keyCount,
                                const QString &table, const QList<int> &FieldStrukt)
{
    ErrPtnr::Scope scope(kLinksObject,
                         QStringLiteral("Private Sub UpdateRecordSetZO(rsXML As ADODB.Recordset, "
                                        "rsMDB As ADODB.Recordset, ByVal AnzKey As Integer, "
                                        "strTable As String, FieldStrukt() As Integer)"));
    bool linkOnly = true;

    // 1: a link of its key and two more columns exists or it does not.
    if (!scope.step([&] { linkOnly = rsMDB.fieldCount() <= keyCount + 2; }) || linkOnly)
        return;
    // 2, 3: the time rule, an older staged row only on the administrator's
    // answer.
    const bool write = stagedRowWins(scope, table, rsXML, rsMDB);
    // 4: the key stays as stored.
    if (write)
        scope.step([&] { updateXMLIntoDatabase(rsMDB, rsXML, FieldStrukt, keyCount); });
}

void frmImEx::AddRecordSetZO(const QString &table, Recordset &rsXML, int columnCount,
                             const QList<int> &FieldStrukt)
{
    ErrPtnr::Scope scope(kLinksObject,
                         QStringLiteral("Private Sub AddRecordSetZO(strTable As String, "
                                        "rsXML As ADODB.Recordset, ByVal anzFields As Long, "
                                        "FieldStrukt() As Integer)"));
    const Schema::Table *t = nullptr;
    QStringList names;
    QStringList marks;
    QVariantList values;

    // 1: the mapped columns whose staged value is set, with that value.
    if (!scope.step([&] {
            t = &mergeTable(table);
            const int last =
                qMin(qMin(columnCount, int(t->columns.size())), int(FieldStrukt.size()));
            for (int i = 0; i < last; ++i) {
                const int from = FieldStrukt.at(i);
                if (from < 0)
                    continue;
                const FieldValue v = rsXML.field(from);
                if (leftToDefault(v))
                    continue;
                names << t->columns.at(i).name;
                marks << QStringLiteral("?");
                values << v.toVariant();
            }
        }))
        return;
    if (names.isEmpty())
        return;
    // 2: one statement; a refusal is reported where it happens.
    scope.step([&] {
        Navigation::UpdateSQL(QStringLiteral("INSERT INTO ") + t->name + QStringLiteral(" (") +
                                  names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                  marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                              values);
    });
}
