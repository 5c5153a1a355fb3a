// Writing one staged row into the database: a new row added or a stored one
// updated, and the tables whose ids were given explicitly.
#include "frmImEx.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

#include <QStringList>

namespace {

const QString kWritersObject = QStringLiteral("frmImEx");

// What both writers do: the staged columns mapped onto the target columns
// from startField on, written in one update of rsMDB (after addNew when
// appending), the row read back on the file database. explicitKey tells
// whether a generated key column received a staged value.
bool writeStagedRow(ErrPtnr::Scope &scope, Recordset &rsMDB, Recordset &rsXML,
                    const QList<int> &FieldStrukt, int startField, bool append, bool &explicitKey)
{
    bool noRow = false;
    int columnCount = 0;
    QStringList names;
    QList<int> targets;
    QList<FieldValue> values;
    bool written = false;
    explicitKey = false;

    // 1: a member file without rows writes nothing.
    scope.step([&] { noRow = rsXML.isBOF() && rsXML.isEOF(); });
    if (noRow || scope.left())
        return false;
    // 2
    scope.step([&] { columnCount = rsMDB.fieldCount(); });
    // 3: the written columns by their staged names, in target order.
    scope.step([&] {
        names.clear();
        targets.clear();
        for (int i = qMax(startField, 0); i < columnCount; ++i) {
            const int from = i < FieldStrukt.size() ? FieldStrukt.at(i) : -1;
            if (from < 0)
                continue;
            names.append(rsXML.fieldInfo(from).name);
            targets.append(i);
        }
    });
    // 4: their staged values.
    scope.step([&] {
        values.clear();
        for (int i : targets)
            values.append(rsXML.field(FieldStrukt.at(i)));
    });
    // 5: one write; a refusal leaves the row unwritten (the scope's clean-up
    // drops the pending add or edit before the dialog).
    scope.step([&] {
        if (names.size() != values.size())
            return;
        if (append)
            rsMDB.addNew();
        for (int k = 0; k < names.size(); ++k)
            rsMDB.setValue(names.at(k), values.at(k));
        rsMDB.update();
        written = true;
    });
    if (!written)
        return false;
    for (int i : targets)
        explicitKey = explicitKey || (append && rsMDB.fieldInfo(i).autoIncrement);
    // 6: the file database gives the row back as stored; the servers' write
    // already returned it.
    if (Module1::dbKind() == 0)
        scope.step([&] { rsMDB.resync(AffectRecords::Current); });
    return written;
}

std::function<void()> dropPendingWrite(Recordset &rs)
{
    return [&rs] {
        if (rs.isOpen() && rs.editMode() != EditMode::None)
            rs.cancelUpdate();
    };
}

} // namespace

bool frmImEx::AddRecordSetEX(Recordset &rsMDB, Recordset &rsXML, const QList<int> &FieldStrukt,
                             int startField)
{
    ErrPtnr::Scope scope(kWritersObject,
                         QStringLiteral("Public Sub AddRecordSetEX(rsMDB As ADODB.Recordset, "
                                        "rsXML As ADODB.Recordset, FieldStrukt() As Integer, "
                                        "ByVal startField As Integer)"),
                         dropPendingWrite(rsMDB));
    bool explicitKey = false;
    const bool written =
        writeStagedRow(scope, rsMDB, rsXML, FieldStrukt, startField, true, explicitKey);
    if (written && explicitKey) {
        if (const Schema::Table *t = Schema::table(rsMDB.fieldInfo(0).baseTable))
            m_explicitIdTables.insert(t->name);
    }
    return written;
}

bool frmImEx::updateXMLIntoDatabase(Recordset &rsMDB, Recordset &rsXML,
                                    const QList<int> &FieldStrukt, int startField)
{
    ErrPtnr::Scope scope(kWritersObject,
                         QStringLiteral("Public Sub updateXMLIntoDatabase(rsMDB As "
                                        "ADODB.Recordset, rsXML As ADODB.Recordset, "
                                        "FieldStrukt() As Integer, ByVal startField As Integer)"),
                         dropPendingWrite(rsMDB));
    bool explicitKey = false;
    return writeStagedRow(scope, rsMDB, rsXML, FieldStrukt, startField, false, explicitKey);
}

QSet<QString> frmImEx::takeExplicitIdTables()
{
    QSet<QString> out;
    out.swap(m_explicitIdTables);
    return out;
}
