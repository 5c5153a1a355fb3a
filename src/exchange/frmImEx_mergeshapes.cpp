// Merging imported map geometries and CAD rows into the stored ones.
#include "frmImEx.h"
#include "frmImEx_mergekeys.h"

#include "frmImEx_state.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

#include <QStringList>
#include <QVariantList>

namespace {

const QString kShapesObject = QStringLiteral("frmImEx");
const QString kVertexFile = QStringLiteral("ShapeKoordinaten.xml");
const QString kTagFile = QStringLiteral("ShapeGroups.xml");

// The content of a drawing row that tells it from another: the owning
// feature, the file name and the extent, by position.
constexpr int kDrawingContent[] = {1, 3, 4, 5, 6, 7};

} // namespace

void frmImEx::chkDataExistShapes(const QString &table, Recordset &rsXML, const QString &memberFile,
                                 const QList<int> &FieldStrukt)
{
    ErrPtnr::Scope scope(kShapesObject,
                         QStringLiteral("Private Sub chkDataExistShapes(strTable As String, "
                                        "rsXML As ADODB.Recordset, xmlTable As String, "
                                        "FieldStrukt() As Integer)"));
    mergeByGuid(scope, table, rsXML, FieldStrukt, [&](const QString &name, Recordset &rsMDB) {
        UpdateRecordSetShapes(name, rsXML, rsMDB, memberFile, FieldStrukt);
    });
}

void frmImEx::UpdateRecordSetShapes(const QString &table, Recordset &rsXML, Recordset &rsMDB,
                                    const QString &memberFile, const QList<int> &FieldStrukt)
{
    Q_UNUSED(memberFile);
    ErrPtnr::Scope scope(kShapesObject,
                         QStringLiteral("Private Sub UpdateRecordSetShapes(strTable As String, "
                                        "rsXML As ADODB.Recordset, rsMDB As ADODB.Recordset, "
                                        "xmlTable As String, FieldStrukt() As Integer)"));
    qint32 stagedId = 0;
    qint32 localId = 0;

    // 1: the ids; a shape whose ids cannot be read is not merged.
    if (!scope.step([&] {
            stagedId = rsXML.field(0).toLong();
            localId = rsMDB.field(0).toLong();
        }))
        return;
    // 2: a shape stored under another id is not renumbered. Its staged
    // vertices and tags would land on whatever geometry holds the staged id
    // here, so they leave their member files too.
    if (stagedId != localId) {
        scope.step([&] {
            DialogService::msgBox(QStringLiteral("Es gibt einen ID-Konflikt bei ") + table,
                                  MsgStyle::OKOnly);
        });
        scope.step([&] { removeStagedRows(stagedId, kVertexFile); });
        scope.step([&] { removeStagedRows(stagedId, kTagFile); });
        return;
    }
    // 3, 4: the time rule, an older staged shape only on the
    // administrator's answer.
    const bool write = stagedRowWins(scope, table, rsXML, rsMDB);
    if (scope.left())
        return;
    // 5: the staged shape takes the place of the stored one, and its staged
    // vertices arrive into an empty outline. A shape that could not be
    // written keeps its local vertices.
    bool written = false;
    if (write &&
        !scope.step([&] { written = updateXMLIntoDatabase(rsMDB, rsXML, FieldStrukt, 1); }))
        return;
    if (written) {
        scope.step([&] {
            Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbShapeKoordinaten WHERE ShapeID = ? "
                                                 "AND EXISTS (SELECT 1 FROM tbShapes WHERE "
                                                 "ShapeID = ?)"),
                                  QVariantList{stagedId, stagedId});
        });
        return;
    }
    // 6: the local shape stays with its own outline.
    scope.step([&] { removeStagedRows(stagedId, kVertexFile); });
}

void frmImEx::chkDataExistCAD(const QString &table, Recordset &rsXML, const QString &memberFile,
                              const QList<int> &FieldStrukt, int columnCount)
{
    Q_UNUSED(memberFile);
    ErrPtnr::Scope scope(kShapesObject,
                         QStringLiteral("Private Sub chkDataExistCAD(strTable As String, "
                                        "rsXML As ADODB.Recordset, xmlTable As String, "
                                        "FieldStrukt() As Integer, ByVal anzFields As Long)"));
    const Schema::Table *t = nullptr;
    bool stored = true;

    // 1: a stored row of the same content; text "=" ignores letter case. A
    // part the staged row lacks (Null, or an empty text, which is stored as
    // Null) matches a stored row that lacks it too: "= ?" never matches Null.
    if (!scope.step([&] {
            t = &mergeTable(table);
            QStringList where;
            QVariantList values;
            for (int i : kDrawingContent) {
                const int from = i < FieldStrukt.size() ? FieldStrukt.at(i) : -1;
                const FieldValue v = from < 0 ? FieldValue::null() : rsXML.field(from);
                const QString &column = t->columns.at(i).name;
                if (v.isNull() || v.isEmpty() || (v.isText() && v.toString().isEmpty())) {
                    const bool text = t->columns.at(i).type == Schema::ColType::Text;
                    where << (text ? QStringLiteral("(") + column + QStringLiteral(" IS NULL OR ") +
                                         column + QStringLiteral(" = '')")
                                   : QString(column + QStringLiteral(" IS NULL")));
                    continue;
                }
                where << column + QStringLiteral(" = ?");
                values << v.toVariant();
            }
            Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT * FROM ") + t->name +
                                                      QStringLiteral(" WHERE ") +
                                                      where.join(QStringLiteral(" AND ")),
                                                  values);
            if (!rs.isOpen())
                return;
            stored = !isEmptySet(rs);
            rs.close();
        }))
        return;
    // 2: a new drawing row keeps its staged id.
    if (!stored)
        scope.step([&] { AddRecordSetZO(t->name, rsXML, columnCount, FieldStrukt); });
}
