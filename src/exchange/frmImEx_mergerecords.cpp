// Merging imported records into the stored ones: by key or GUID, the newer
// change time wins, and where the stored row is the newer one the user is
// asked.
#include "frmImEx.h"
#include "frmImEx_mergekeys.h"

#include "frmImEx_state.h"
#include "mHelper_dsstring.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/TextLiterals.h"
#include "core/frmMsgBox.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

namespace {

const QString kMergeObject = QStringLiteral("frmImEx");

// A time stamp as the merges compare it, in whole seconds; Null and the
// empty text are the zero date.
qint64 changeSeconds(const Recordset &rs)
{
    const FieldValue v = Module1::nzValue(rs.field(QStringLiteral("LastChange")), FieldValue());
    const QDateTime dt = v.isEmpty() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                     : v.toDateTime();
    if (!dt.isValid())
        throw SedimoError::typeMismatch(kMergeObject);
    return dt.toSecsSinceEpoch();
}

} // namespace

frmImEx::TimeOrder frmImEx::stagedTimeOrder(const Recordset &rsXML, const Recordset &rsMDB)
{
    const qint64 staged = changeSeconds(rsXML);
    const qint64 local = changeSeconds(rsMDB);
    if (staged > local)
        return TimeOrder::StagedLater;
    return staged == local ? TimeOrder::Equal : TimeOrder::StagedEarlier;
}

bool frmImEx::askOlderRow(const QString &table, const Recordset &rsMDB, const Recordset &rsXML)
{
    const QString text = mHelper::getDSString(table, rsMDB, rsXML) + kCrLf +
                         u("Soll der ältere Datensatz trotzdem importiert werden?");
    switch (frmMsgBox::MsgBoxEX(text, QStringLiteral("Import-Assistent"))) {
    case 1:
        state().overwrite = 0;
        return true;
    case 2:
        state().overwrite = 3;
        return true;
    case 4:
        state().overwrite = 1;
        return false;
    default:
        state().overwrite = 0;
        return false;
    }
}

const QHash<QString, qint32> &frmImEx::recordKeys(const QString &table)
{
    const Schema::Table &t = mergeTable(table);
    const QString cacheKey = t.name.toUpper();
    if (!m_merge)
        m_merge = std::make_shared<MergeCache>();
    const auto found = m_merge->keys.constFind(cacheKey);
    if (found != m_merge->keys.constEnd())
        return *found;
    QHash<QString, qint32> keys;
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT ") + t.columns.first().name +
                                              QStringLiteral(", mGUID FROM ") + t.name,
                                          nullptr, CursorLocation::Server);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(kMergeObject);
    QString guid;
    double id = 0;
    for (; !rs.isEOF(); rs.moveNext()) {
        rs.text(1, guid);
        if (guid.isEmpty() || !rs.number(0, id))
            continue;
        const QString key = mergeGuidKey(guid);
        const auto it = keys.find(key);
        if (it == keys.end())
            keys.insert(key, qint32(id));
        else if (qint32(id) < *it)
            *it = qint32(id);
    }
    return *m_merge->keys.insert(cacheKey, keys);
}

void frmImEx::clearRecordKeys()
{
    m_merge.reset();
}

void frmImEx::chkDataExistNewTB(const QString &table, Recordset &rsXML, const QString &memberFile,
                                const QList<int> &FieldStrukt)
{
    ErrPtnr::Scope scope(kMergeObject,
                         QStringLiteral("Private Sub chkDataExistNewTB(strTable As String, "
                                        "rsXML As ADODB.Recordset, xmlTable As String, "
                                        "FieldStrukt() As Integer)"));
    mergeByGuid(scope, table, rsXML, FieldStrukt, [&](const QString &name, Recordset &rsMDB) {
        UpdateRecordSet(name, rsXML, rsMDB, memberFile, FieldStrukt);
    });
}

void frmImEx::mergeByGuid(ErrPtnr::Scope &scope, const QString &table, Recordset &rsXML,
                          const QList<int> &FieldStrukt, const KnownRowMerge &mergeKnown)
{
    const Schema::Table *t = nullptr;
    QString guid;
    qint32 localId = 0;
    bool known = false;
    Recordset rsMDB;

    // 1: the staged mGUID among the table's record keys. Without them the
    // row cannot be told new or known: its merge ends here.
    const bool keysRead = scope.step([&] {
        t = &mergeTable(table);
        guid = stagedGuidKey(rsXML);
        const QHash<QString, qint32> &keys = recordKeys(t->name);
        const auto it = guid.isEmpty() ? keys.constEnd() : keys.constFind(guid);
        known = it != keys.constEnd();
        localId = known ? *it : 0;
    });
    if (!keysRead || scope.left())
        return;
    // 2: the stored row by its id, or the recordset new records are
    // appended through.
    scope.step([&] {
        const QString select = QStringLiteral("SELECT * FROM ") + t->name;
        if (known) {
            rsMDB = Navigation::executeSQL(select + QStringLiteral(" WHERE ") +
                                               t->columns.first().name + QStringLiteral(" = ?"),
                                           QVariantList{localId});
            // Deleted since the keys were read: a new record after all.
            known = !rsMDB.isOpen() || !isEmptySet(rsMDB);
            if (known)
                return;
        }
        Recordset &append = m_merge->appendTargets[t->name.toUpper()];
        if (!append.isOpen())
            append = Navigation::executeSQL(select + QStringLiteral(" WHERE 1 = 0"));
        rsMDB = append;
    });
    // A query given up on in its error dialog merges nothing.
    if (scope.left() || !rsMDB.isOpen())
        return;
    // 3: a new record keeps its staged id.
    scope.step([&] {
        if (known)
            return;
        if (AddRecordSetEX(rsMDB, rsXML, FieldStrukt, 0) && !guid.isEmpty())
            m_merge->keys[t->name.toUpper()].insert(guid, rsMDB.field(0).toLong());
    });
    // 4: a known one is merged into its stored row.
    scope.step([&] {
        if (known)
            mergeKnown(t->name, rsMDB);
    });
    // 5
    scope.step([&] {
        if (known && rsMDB.isOpen())
            rsMDB.close();
    });
}

bool stagedRowWins(ErrPtnr::Scope &scope, const QString &table, const Recordset &rsXML,
                   const Recordset &rsMDB)
{
    frmImEx::TimeOrder order = frmImEx::TimeOrder::Equal;
    if (!scope.step([&] { order = frmImEx::stagedTimeOrder(rsXML, rsMDB); }))
        return false;
    const qint16 mode = frmImEx::state().overwrite;
    bool write = order == frmImEx::TimeOrder::StagedLater || mode == 3;
    if (!write && order == frmImEx::TimeOrder::StagedEarlier && mode == 0)
        scope.step([&] { write = frmImEx::askOlderRow(table, rsMDB, rsXML); });
    return write && !scope.left();
}

void frmImEx::UpdateRecordSet(const QString &table, Recordset &rsXML, Recordset &rsMDB,
                              const QString &memberFile, const QList<int> &FieldStrukt)
{
    ErrPtnr::Scope scope(kMergeObject,
                         QStringLiteral("Private Sub UpdateRecordSet(strTable As String, "
                                        "rsXML As ADODB.Recordset, rsMDB As ADODB.Recordset, "
                                        "xmlTable As String, FieldStrukt() As Integer)"));
    qint32 stagedId = 0;
    qint32 localId = 0;
    bool translated = true;

    // 1: the record ids; a row whose ids cannot be read is not merged.
    if (!scope.step([&] {
            stagedId = rsXML.field(0).toLong();
            localId = rsMDB.field(0).toLong();
        }))
        return;
    // 2, 3: under another staged id the staged record moves to the local id
    // in its member file first.
    if (!scope.step([&] {
            if (stagedId != localId)
                translated = renumberStagedRecord(stagedId, localId, memberFile);
        }))
        return;
    // 4: and so do the references to it in the other member files; the row
    // in memory takes the local id as well.
    const bool renumbered = scope.step([&] {
        if (stagedId == localId)
            return;
        if (!translated) {
            DialogService::msgBox(QStringLiteral("Es gibt einen ID-Konflikt bei ") + table,
                                  MsgStyle::OKOnly);
            return;
        }
        renumberStagedReferences(table, stagedId, localId);
        rsXML.setValue(0, localId);
        rsXML.update();
    });
    if (!translated || !renumbered)
        return;
    // 5, 6: the time rule, an older staged row only on the administrator's
    // answer.
    if (stagedRowWins(scope, table, rsXML, rsMDB))
        scope.step([&] { updateXMLIntoDatabase(rsMDB, rsXML, FieldStrukt, 1); });
}
