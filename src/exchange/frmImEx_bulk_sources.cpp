// The fast import of sources: their rows, the files that came with the
// exchange and the previews still to be made for them.
#include "frmImEx.h"

#include "frmImEx_bulk.h"
#include "frmImEx_sources.h"
#include "frmImEx_state.h"

#include "core/mStringFunctions.h"
#include "sources/mDBHelper_previews.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSet>

namespace {

const QString kSourceId = QStringLiteral("QuelleID");
const QString kPreviewIds = QStringLiteral("QuellData_Dst");

StagingDb::Column stagingColumn(const char *name, Schema::ColType type, bool notNull = false)
{
    StagingDb::Column c;
    c.name = QLatin1String(name);
    c.type = type;
    c.notNull = notNull;
    return c;
}

// One source of the preview loop: the id the server holds it under and the
// file name of its member row.
struct PreviewSource
{
    qint32 id = 0;
    QString name;
};

// The staged sources that may get a preview, with their GUIDs, taken before
// the matching removes the known ones from T_Src. Which id each of them has
// on the server is known only after the insert.
void stagePreviewCandidates(BulkStaging &bulk)
{
    const QString pic = bulk.name("_Pic");
    bulk.exec(QStringLiteral("DROP TABLE IF EXISTS ") + BulkStaging::q(pic));
    bulk.createStagingTable(pic, {stagingColumn("QuelleID", Schema::ColType::Long),
                                  stagingColumn("Name", Schema::ColType::Text),
                                  stagingColumn("mGUID", Schema::ColType::Guid)});
    // Without GUIDs no source can be told apart from another one on the
    // server: none gets a preview.
    if (!bulk.staged(kSourceId) || !bulk.staged(QStringLiteral("Name")) ||
        !bulk.staged(QStringLiteral("mGUID")))
        return;
    bulk.exec(QStringLiteral("INSERT INTO ") + BulkStaging::q(pic) +
              QStringLiteral(" (QuelleID, Name, mGUID) SELECT QuelleID, Name, mGUID FROM ") +
              BulkStaging::q(bulk.name("_Src")));
}

// The preview list: every candidate whose GUID the server now holds (new or
// known before), under the server's id, unless that source has a preview
// already or no file name. A row refused as a key conflict, by the long-text
// step or by the server's insert is not on the server and gets none, and a
// known source never gets a preview under an id the member file gave it.
QList<PreviewSource> previewList(BulkStaging &bulk)
{
    const QString pic = BulkStaging::q(bulk.name("_Pic"));
    const QString dst = BulkStaging::q(bulk.name("_Dst"));
    const QString held = BulkStaging::q(kPreviewIds);
    QList<StagingDb::Column> keys = {stagingColumn("QuelleID", Schema::ColType::Long, true),
                                     stagingColumn("mGUID", Schema::ColType::Guid)};
    keys[1].unique = true;
    bulk.stageLocalRows(keys, {kSourceId}, BulkStaging::Refused::Skip, false);

    bulk.exec(QStringLiteral("DROP TABLE IF EXISTS ") + held);
    const QList<StagingDb::Column> ids = {stagingColumn("QuellID", Schema::ColType::Long, true)};
    bulk.createStagingTable(kPreviewIds, ids, {QStringLiteral("QuellID")});
    Recordset previews = bulk.main().query(
        QStringLiteral("SELECT QuellID FROM tbQuellData WHERE Kind = 1"), {},
        CursorLocation::Server);
    bulk.copyRows(previews, kPreviewIds, ids, BulkStaging::Refused::Skip, false);
    previews = Recordset();

    bulk.exec(QStringLiteral("UPDATE ") + pic + QStringLiteral(" SET QuelleID = (SELECT D.QuelleID FROM ") +
              dst + QStringLiteral(" D WHERE D.mGUID = ") + pic + QStringLiteral(".mGUID)"));
    bulk.exec(QStringLiteral("DELETE FROM ") + pic +
              QStringLiteral(" WHERE QuelleID IS NULL OR Name IS NULL OR Name = '' OR EXISTS "
                             "(SELECT 1 FROM ") +
              held + QStringLiteral(" Q WHERE Q.QuellID = ") + pic + QStringLiteral(".QuelleID)"));
    bulk.exec(QStringLiteral("DROP TABLE IF EXISTS ") + dst);

    QList<PreviewSource> out;
    Recordset rs = bulk.staging().queryRaw(QStringLiteral("SELECT QuelleID, Name FROM ") + pic +
                                               QStringLiteral(" ORDER BY rowid"),
                                           {}, CursorLocation::Server);
    for (; !rs.isEOF(); rs.moveNext())
        out.append({qint32(rs.field(0).toLongLong()), rs.field(1).toString()});
    return out;
}

} // namespace

QString ImExSources::exchangedFolder()
{
    const QString path = frmImEx::state().sQuellExportPath;
    const QString base = path.isEmpty() ? QString() : mStringFunctions::addBackslash(path);
    const QString found = frmImEx::memberPath(base, QStringLiteral("Quellenexport"));
    return (found.isEmpty() ? base + QStringLiteral("Quellenexport") : found) + QLatin1Char('/');
}

Recordset frmImEx::importFastQuellenOra(Recordset &rows, const QString &stagingFile,
                                        const QString &tableName, bool syncMode)
{
    bool found = false;
    const TableStructure structure = getTblStruct(tableName, found);
    if (!found)
        return rows;
    BulkRoutine routine(tableName, structure, stagingFile,
                        QStringLiteral("Function importFastQuellenOra(rsSrc As Recordset, strDB As "
                                       "String, strTable As String, bSync As Boolean) As "
                                       "Recordset"));
    ErrPtnr::Scope &scope = routine.scope;
    BulkStaging &bulk = routine.bulk;

    if (!bulk.stageMemberRows(rows))
        return Recordset();
    // "Quellen" is kept disabled while the run lasts, so the box reads the
    // same here and at the previews.
    const bool pictures = state().chkBilder;
    if (pictures)
        scope.step([&] { stagePreviewCandidates(bulk); });
    if (!bulk.matchByIdAndGuid(kSourceId))
        return Recordset();
    Recordset result = bulk.finish(routine.tx);
    if (bulk.left() || !pictures)
        return bulk.left() ? Recordset() : result;

    QList<PreviewSource> list;
    scope.step([&] { list = previewList(bulk); });
    if (bulk.left())
        return Recordset();
    if (list.isEmpty())
        return result;

    QPointer<frmImEx> window = openWindow();
    const int count = int(list.size());
    if (window) {
        window->lblVerarbeiteData->setText(
            QStringLiteral("Erzeuge Bildvorschauen in Oracle..."));
        window->lblVerarbeiteData->repaint();
        window->progressData->setMaximum(count + 1);
        window->progressData->setValue(1);
    }
    const QString folder = ImExSources::exchangedFolder();
    // From the exchange only a source whose picture or ready preview lies in
    // the folder has anything to store: the folder is listed once rather
    // than the database and the disk asked for every source without files.
    QSet<QString> exchangedFiles;
    if (!syncMode) {
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        exchangedFiles = QSet<QString>(files.cbegin(), files.cend());
    }
    for (const PreviewSource &source : list) {
        if (syncMode || exchangedFiles.contains(source.name) ||
            exchangedFiles.contains(QString::number(source.id) + QStringLiteral("PREV_1024.jpg")))
            mDBHelper::SavePicsToOracle(folder, source.name, source.id, syncMode);
        if (!window)
            continue;
        QProgressBar *bar = window->progressData;
        bar->setToolTip(QString::number(bar->value()) + QLatin1Char('/') + QString::number(count));
        bar->setValue(bar->value() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return result;
}
