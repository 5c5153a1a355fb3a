// The import of one member table: which path a table takes (the fast
// import, a merge by GUID, row by row), how the member's columns map to the
// stored ones, and the run through its rows.
#include "frmImEx.h"
#include "frmImEx_idmap.h"
#include "frmImEx_sources.h"
#include "frmImEx_state.h"

#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/mDBHelper_binary.h"
#include "sources/mDBHelper_previews.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVariantList>

int frmImEx::getFieldIndex(const QString &name, const Recordset &rs)
{
    // The first column of the name counts: a member may carry a name twice
    // in two spellings, and the recordset's own lookup answers the last.
    for (int i = 0; i < rs.fieldCount(); ++i) {
        if (rs.fieldInfo(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

const QString kStagingFile = QStringLiteral("KelvasaImp.mdb");

enum class Bulk { Cad, FindDetails, KeyedLink, TwoFields, ServerSources, Audit, Default };
enum class PerRow { Cad, KeyCount, Exists, DatedExists, RecordRow, ServerSource, Shape, None };

// How the rows of one table come in: the bulk step with the positions of
// its key columns, and what is done with each row it hands back.
struct ImportPath
{
    QStringList tables; // empty: every table
    Bulk bulk;
    int firstKey;
    int keyCount; // key names for the bulk step; 0: the step takes none
    PerRow perRow;
    int rowKeyCount; // chkDataExistNewZO's key count
    bool serverOnly = false;
};

// Tried in order; the first that fits decides. The key columns come first
// in the stored column order of these tables (after the row's own id in the
// relations).
const QList<ImportPath> &importPaths()
{
    static const QList<ImportPath> paths{
        {{QStringLiteral("tbCad")}, Bulk::Cad, 0, 2, PerRow::Cad, 0},
        {{QStringLiteral("tbFundDetails"), QStringLiteral("tbFundRestDetails")},
         Bulk::FindDetails, 0, 3, PerRow::KeyCount, 3},
        {{QStringLiteral("tbSchnittKomplexZO"), QStringLiteral("tbShapeTags"),
          QStringLiteral("tbShapeKoordinaten"), QStringLiteral("tbFndZettelMengen"),
          QStringLiteral("tbFndMasse"), QStringLiteral("tbArchiv")},
         Bulk::KeyedLink, 0, 2, PerRow::KeyCount, 2},
        {{QStringLiteral("tbFndStObj")}, Bulk::TwoFields, 0, 2, PerRow::KeyCount, 2},
        {{QStringLiteral("tbMitarbeiterZuordnungN")}, Bulk::KeyedLink, 0, 4, PerRow::DatedExists,
         0},
        {{QStringLiteral("tbMitarbeiterZuordnung"), QStringLiteral("tbTagebuchMAZuordnung"),
          QStringLiteral("tbSchnittZuordnung"), QStringLiteral("tbFndzuordnung"),
          QStringLiteral("tbFlaechenZuordnung"), QStringLiteral("tbBfnKomplexZuordnung"),
          QStringLiteral("tbBfnBauBezug")},
         Bulk::KeyedLink, 0, 2, PerRow::Exists, 0},
        {{QStringLiteral("tbStrat"), QStringLiteral("tbQuellenBezug")}, Bulk::KeyedLink, 1, 3,
         PerRow::Exists, 0},
        {{QStringLiteral("tbFndEigenschaftenBild")}, Bulk::KeyedLink, 0, 1, PerRow::KeyCount, 1},
        {{QStringLiteral("tbQuelle")}, Bulk::ServerSources, 0, 0, PerRow::ServerSource, 0, true},
        {{QStringLiteral("tbShapes")}, Bulk::Default, 0, 0, PerRow::Shape, 0},
        // The audit log only grows: its rows come under fresh ids, none
        // merged into another.
        {{QStringLiteral("tbProtokoll")}, Bulk::Audit, 0, 0, PerRow::None, 0},
        {{}, Bulk::Default, 0, 0, PerRow::RecordRow, 0},
    };
    return paths;
}

const ImportPath &pathFor(const QString &table)
{
    for (const ImportPath &p : importPaths()) {
        if (p.serverOnly && !mDBHelper::keepsServerCopies())
            continue;
        if (p.tables.isEmpty() || p.tables.contains(table))
            return p;
    }
    return importPaths().constLast();
}

} // namespace

bool importMergesByGuid(const QString &table)
{
    const PerRow perRow = pathFor(table).perRow;
    return perRow == PerRow::RecordRow || perRow == PerRow::Shape ||
           perRow == PerRow::ServerSource;
}

namespace {

QString bulkName(Bulk b)
{
    switch (b) {
    case Bulk::Cad:
        return QStringLiteral("importFastCAD");
    case Bulk::FindDetails:
        return QStringLiteral("importFastFndEigen");
    case Bulk::KeyedLink:
        return QStringLiteral("importFast");
    case Bulk::TwoFields:
        return QStringLiteral("importFastTwoFields");
    case Bulk::ServerSources:
        return QStringLiteral("importFastQuellenOra");
    case Bulk::Audit:
        return QStringLiteral("importFastProtokoll");
    case Bulk::Default:
        break;
    }
    return QStringLiteral("importFastDefault");
}

QString perRowName(const ImportPath &p)
{
    switch (p.perRow) {
    case PerRow::Cad:
        return QStringLiteral("chkDataExistCAD");
    case PerRow::KeyCount:
        return QStringLiteral("chkDataExistNewZO %1").arg(p.rowKeyCount);
    case PerRow::Exists:
        return QStringLiteral("exists %1-%2").arg(p.firstKey).arg(p.firstKey + p.keyCount - 1);
    case PerRow::DatedExists:
        return QStringLiteral("exists 0-1 dated 2-3");
    case PerRow::ServerSource:
        return QStringLiteral("chkDataExistNewTB SavePicsToOracle");
    case PerRow::Shape:
        return QStringLiteral("chkDataExistShapes");
    case PerRow::None:
        return QString();
    case PerRow::RecordRow:
        break;
    }
    return QStringLiteral("chkDataExistNewTB");
}

std::function<void(const QString &)> &pathObserver()
{
    static std::function<void(const QString &)> observer;
    return observer;
}

QList<int> columnMap(const Recordset &rsMDB, const Recordset &rsXML)
{
    QList<int> map;
    map.reserve(rsMDB.fieldCount());
    for (int i = 0; i < rsMDB.fieldCount(); ++i)
        map << frmImEx::getFieldIndex(rsMDB.fieldInfo(i).name, rsXML);
    return map;
}

QVariant stagedValue(const Recordset &rsXML, const QList<int> &FieldStrukt, int column)
{
    const int at = column < FieldStrukt.size() ? FieldStrukt.at(column) : -1;
    return at < 0 ? QVariant() : rsXML.field(at).toVariant();
}

} // namespace

void frmImEx::setImportPathObserver(std::function<void(const QString &)> observer)
{
    pathObserver() = std::move(observer);
}

namespace {

// True when the table holds the staged link row's key already (or the
// question could not be asked: nothing is added on a guess).
bool linkRowStored(const QString &table, const Recordset &rsMDB, const Recordset &rsXML,
                   const QList<int> &FieldStrukt, int firstKey, int keyCount, bool dated)
{
    // The keys are numbers and compared as such; a period end left open is
    // Null and matches an open end, so an assignment is not added twice.
    QStringList parts;
    QVariantList binds;
    for (int i = firstKey; i < firstKey + keyCount && i < rsMDB.fieldCount(); ++i) {
        parts << rsMDB.fieldInfo(i).name + QStringLiteral(" = ?");
        binds << stagedValue(rsXML, FieldStrukt, i);
    }
    if (dated) {
        for (int i = 2; i < 4 && i < rsMDB.fieldCount(); ++i) {
            const QVariant v = stagedValue(rsXML, FieldStrukt, i);
            if (v.isNull()) {
                parts << rsMDB.fieldInfo(i).name + QStringLiteral(" IS NULL");
            } else {
                parts << rsMDB.fieldInfo(i).name + QStringLiteral(" = ?");
                binds << v;
            }
        }
    }
    Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT ") + rsMDB.fieldInfo(0).name +
                                    QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                                    parts.join(QStringLiteral(" AND ")),
                                binds);
    return !rs.isOpen() || !rs.isEOF();
}

} // namespace

qint16 frmImEx::importXmlTable(const QString &folder, const QString &memberFile,
                               const QString &table, bool syncMode)
{
    State &s = state();
    s.overwrite = Navigation::aktUserID() != 1 ? 1 : 0;

    Recordset rsXML;
    Recordset rsMDB;
    clearRecordKeys();
    const auto closing = qScopeGuard([&] {
        if (rsXML.isOpen())
            rsXML.close();
        if (rsMDB.isOpen())
            rsMDB.close();
        clearRecordKeys();
        // Rows written with their staged ids leave a PostgreSQL sequence
        // behind; the next local record would collide with them.
        const QSet<QString> explicitIds = takeExplicitIdTables();
        if (!explicitIds.isEmpty()) {
            if (const std::shared_ptr<Connection> conn = Module1::dbConnection();
                conn && conn->kind() == 2) {
                for (const QString &t : explicitIds) {
                    const QString key = conn->generatedKey(t);
                    if (!key.isEmpty())
                        conn->syncSequence(t, key);
                }
            }
        }
        if (progressData)
            progressData->setValue(0);
        if (lblVerarbeiteData) {
            lblVerarbeiteData->setText(
                QStringLiteral("Verarbeitung beendet. L\u00f6sche tempor\u00e4re Dateien..."));
            lblVerarbeiteData->repaint();
        }
    });

    // The writer and the runs do not agree on the letter case of every
    // member's name.
    const QString path = memberPath(folder, memberFile);
    if (!Module1::tableExists(table) || path.isEmpty() || !Navigation::FileExists(path))
        return 0;
    rsXML = RowsetXml::open(path);
    if (rsXML.isBOF() && rsXML.isEOF())
        return 0;

    rsXML.moveFirst();
    const auto setMaximum = [this](long count, int extra) {
        if (progressData)
            progressData->setMaximum(count > 0 ? int(count) + extra : 1);
    };
    if (progressData) {
        progressData->setMinimum(0);
        setMaximum(rsXML.recordCount(), 0);
        progressData->setValue(0);
    }
    if (lblVerarbeiteData) {
        lblVerarbeiteData->setText(QStringLiteral("Verarbeite ") + table.mid(2) +
                                   QStringLiteral(" ..."));
        lblVerarbeiteData->repaint();
    }

    rsMDB = Navigation::executeSQL(QStringLiteral("SELECT * FROM ") + table +
                                   QStringLiteral(" WHERE 1 = 0"));
    const int columnCount = rsMDB.isOpen() ? rsMDB.fieldCount() : 0;
    QList<int> FieldStrukt = columnMap(rsMDB, rsXML);

    const ImportPath &p = pathFor(table);
    QStringList keyNames;
    for (int i = p.firstKey; i < p.firstKey + p.keyCount && i < columnCount; ++i)
        keyNames << rsMDB.fieldInfo(i).name;
    if (pathObserver())
        pathObserver()(table + QLatin1Char('|') + bulkName(p.bulk) + QLatin1Char('|') +
                       keyNames.join(QLatin1Char(',')) + QLatin1Char('|') + perRowName(p));

    // A staged geometry the bulk step drops (the stored one is as new or
    // newer) keeps the stored outline; its staged vertices must not follow
    // into the stored one. The stored geometries are read before the bulk
    // step adds the new ones.
    QHash<qint32, QString> storedShapes;
    if (p.perRow == PerRow::Shape) {
        const QHash<QString, qint32> &keys = recordKeys(table);
        const int guidAt = getFieldIndex(QStringLiteral("mGUID"), rsXML);
        const int idAt = FieldStrukt.value(0, -1);
        if (guidAt >= 0 && idAt >= 0) {
            for (; !rsXML.isEOF(); rsXML.moveNext()) {
                const QString guid = rsXML.field(guidAt).toString().toUpper();
                if (!guid.isEmpty() && keys.contains(guid))
                    storedShapes.insert(qint32(rsXML.field(idAt).toLongLong()), guid);
            }
            rsXML.moveFirst();
        }
        clearRecordKeys();
    }

    switch (p.bulk) {
    case Bulk::Cad:
        rsXML = importFastCAD(rsXML, kStagingFile, table, keyNames);
        break;
    case Bulk::FindDetails:
        rsXML = importFastFndEigen(rsXML, kStagingFile, table, keyNames);
        break;
    case Bulk::KeyedLink:
        rsXML = importFast(rsXML, kStagingFile, table, keyNames);
        break;
    case Bulk::TwoFields:
        rsXML = importFastTwoFields(rsXML, kStagingFile, table, keyNames);
        break;
    case Bulk::ServerSources:
        rsXML = importFastQuellenOra(rsXML, kStagingFile, table, syncMode);
        break;
    case Bulk::Audit:
        rsXML = importFastProtokoll(rsXML, kStagingFile, table);
        break;
    case Bulk::Default:
        rsXML = importFastDefault(rsXML, kStagingFile, table);
        break;
    }
    if (!rsXML.isOpen())
        return 0;

    FieldStrukt = columnMap(rsMDB, rsXML);
    const long count = rsXML.recordCount();
    if (p.perRow == PerRow::ServerSource) {
        setMaximum(count, 1);
        if (progressData)
            progressData->setValue(1);
    } else {
        setMaximum(count, 0);
    }

    if (p.perRow == PerRow::Shape && !storedShapes.isEmpty()) {
        const int idAt = FieldStrukt.value(0, -1);
        if (idAt >= 0 && !rsXML.isEOF()) {
            for (; !rsXML.isEOF(); rsXML.moveNext())
                storedShapes.remove(qint32(rsXML.field(idAt).toLongLong()));
            rsXML.moveFirst();
        }
        for (auto it = storedShapes.cbegin(); it != storedShapes.cend(); ++it) {
            qint32 id = it.key();
            removeStagedRows(id, QStringLiteral("ShapeKoordinaten.xml"));
        }
    }

    const bool clearsFindDetails = table == QStringLiteral("tbEFund") && Module1::isMode4();
    const QString name = QStringLiteral("name");
    const QString sourceId = QStringLiteral("QuelleID");
    QElapsedTimer sinceEvents;
    // A row's merge left in its error dialog ends the member, and with it
    // the run: no later row is merged.
    const quint64 leaves = ErrPtnr::leaveCount();
    while (!rsXML.isEOF() && ErrPtnr::leaveCount() == leaves) {
        switch (p.perRow) {
        case PerRow::Cad:
            chkDataExistCAD(table, rsXML, memberFile, FieldStrukt, columnCount);
            break;
        case PerRow::KeyCount:
            chkDataExistNewZO(table, rsXML, memberFile, p.rowKeyCount, FieldStrukt, columnCount);
            break;
        case PerRow::Exists:
        case PerRow::DatedExists:
            if (!linkRowStored(table, rsMDB, rsXML, FieldStrukt,
                               p.perRow == PerRow::DatedExists ? 0 : p.firstKey,
                               p.perRow == PerRow::DatedExists ? 2 : p.keyCount,
                               p.perRow == PerRow::DatedExists))
                AddRecordSetEX(rsMDB, rsXML, FieldStrukt, 0);
            break;
        case PerRow::ServerSource: {
            chkDataExistNewTB(table, rsXML, memberFile, FieldStrukt);
            const int nameAt = getFieldIndex(name, rsXML);
            const int idAt = getFieldIndex(sourceId, rsXML);
            const QString fileName = nameAt < 0 ? QString() : rsXML.field(nameAt).toString();
            // A source without a file name has no picture to store; the
            // previews would refuse the empty name with a message per row.
            if (!fileName.isEmpty())
                mDBHelper::SavePicsToOracle(ImExSources::exchangedFolder(), fileName,
                                            idAt < 0 ? 0 : qint32(rsXML.field(idAt).toLongLong()),
                                            syncMode);
            break;
        }
        case PerRow::Shape:
            chkDataExistShapes(table, rsXML, memberFile, FieldStrukt);
            break;
        case PerRow::None:
            break;
        case PerRow::RecordRow:
            if (clearsFindDetails) {
                // The find's properties of category 3 come anew with
                // "Funddetails.xml" later in the run.
                Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbFundDetails WHERE "
                                                     "FndDetailFndID = ? AND FndDetailsKat = 3"),
                                      QVariantList{rsXML.field(0).toVariant()});
            }
            chkDataExistNewTB(table, rsXML, memberFile, FieldStrukt);
            break;
        }
        rsXML.moveNext();
        if (progressData) {
            progressData->setValue(progressData->value() + 1);
            progressData->setToolTip(QString::number(progressData->value()) + QLatin1Char('/') +
                                     QString::number(rsXML.recordCount()));
        }
        // The window stays alive without a long member spending its time
        // repainting.
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= 50) {
            QCoreApplication::processEvents();
            sinceEvents.start();
        }
    }
    return 0;
}
