// The list and the page of the sources of an excavation, the page with the
// sources' thumbnails.
#include "reports/mExportDB_quellen.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_sourcelinks.h"
#include "core/mHelper_system.h"
#include "core/mStringFunctions.h"
#include "pictures/ArchivePaths.h"
#include "pictures/mHelpPic_thumbs.h"
#include "reports/BatchedLookup.h"
#include "reports/ListReportRun.h"
#include "reports/ReportFile.h"
#include "reports/mDB2HTML.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <iterator>

namespace mExportDB {

namespace {

// The link kinds of the columns "Schnitt" to "Phase", in column order.
constexpr qint32 kQuelleLinkColumns[] = {394, 396, 391, 392, 395, 393, 397};
constexpr int kQuelleLinkKinds = int(std::size(kQuelleLinkColumns));
// Sources whose links one statement per kind reads together.
constexpr int kQuelleLinkBatch = 500;

ListReport quelleReport(bool page)
{
    ListReport r =
        listReportOf(page, QStringLiteral("QuelleToList"), QStringLiteral("QuelleToHTML"));
    // The source list names its separator only.
    if (!page)
        r.note = QStringLiteral("Die Datei wurde erstellt. Das Feldtrennzeichen ist der "
                                "senkrechte Strich | ");
    const auto S = QMetaType::QString;
    r.columns = {{QStringLiteral("Massnahme"), S, 255}, {QStringLiteral("Bezeichnung"), S, 255},
                 {QStringLiteral("Art"), S, 255},       {QStringLiteral("Beschreibung"), S, 0},
                 {QStringLiteral("Herkunft"), S, 0},    {QStringLiteral("Pfad"), S, 0},
                 {QStringLiteral("Dateiname"), S, 255}, {QStringLiteral("Groesse"), S, 255}};
    for (const char *name :
         {"Schnitt", "Flaeche_Profil", "Befunde", "Funde", "Einzelfunde", "Komplex", "Phase"})
        r.columns.append({QString::fromLatin1(name), S, 0});
    r.columns.append({QStringLiteral("Letzte_Bearbeitung"), QMetaType::QDateTime, 0});
    if (page) {
        r.columns.append({QStringLiteral("Thumb"), S, 0});
        r.rawColumns << QStringLiteral("Thumb");
    }
    return r;
}

// The seven link texts of each source, as getQRelated gives them one by
// one: a batch of sources read with one statement per kind.
QHash<qint32, QStringList> quelleLinksOf(const QList<qint32> &ids)
{
    QHash<qint32, QStringList> out;
    for (qint32 id : ids)
        out.insert(id, QStringList(kQuelleLinkKinds, QString()));
    for (int k = 0; k < kQuelleLinkKinds; ++k) {
        const qint32 kind = kQuelleLinkColumns[k];
        const bool pairs = kind == 395 || kind == 396;
        QVariantList binds;
        boundIdList(ids, &binds);
        Recordset rs =
            Navigation::executeSQL(mDBHelper::getQuellBezugBatchSQL(kind, int(ids.size())), binds);
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(QStringLiteral("mExportDB"));
        for (; !rs.isEOF(); rs.moveNext()) {
            QString &text = out[qint32(rs.field(0).toLongLong())][k];
            if (!text.isEmpty())
                text += QStringLiteral(", ");
            text += ReportFile::valueText(rs.fieldInfo(1), rs.field(1));
            if (pairs)
                text += QLatin1Char('-') + ReportFile::valueText(rs.fieldInfo(2), rs.field(2));
        }
    }
    return out;
}

QString quelleCell(const FieldValue &v)
{
    return Module1::nzValue(v).toString();
}

// The pictures folder beside the page: the page's folder and "Bilder/".
QString picturesFolder(const QString &page)
{
    const QString folder = page.contains(QLatin1Char('/')) || page.contains(QLatin1Char('\\'))
                               ? mStringFunctions::getPathPart(page, true)
                               : QFileInfo(page).absolutePath();
    return mStringFunctions::addBackslash(folder) + QStringLiteral("Bilder/");
}

// Copies the source's thumbnail from the archive into the pictures folder,
// replacing an older copy. Nothing happens without a thumbnail in the
// archive; a name from a stored or imported row that is no bare file name
// ("../x.jpg") is never followed out of the two folders.
void copyThumb(const QString &fileName, const QString &pictures)
{
    const QString thumb = mHelpPic::thumbName(fileName);
    const QString archive = Module1::quellenarchivPath;
    if (thumb.isEmpty() || !ArchivePaths::isBareName(thumb) || archive.isEmpty() ||
        archive == QLatin1String("False"))
        return;
    const QString from = mStringFunctions::addBackslash(archive) + thumb;
    if (!Navigation::FileExists(from))
        return;
    const QString to = pictures + thumb;
    const QFileInfo target(to);
    if ((target.exists() || target.isSymLink()) && !QFile::remove(to))
        throw SedimoError::fileAccess(to, QStringLiteral("mExportDB"));
    if (!QFile::copy(from, to))
        throw SedimoError::fileAccess(to, QStringLiteral("mExportDB"));
}

void runQuelleList(bool page, qint32 asgId, QString &fileName)
{
    ListReport report = quelleReport(page);
    // The links are read for a batch of the listed sources at a time.
    BatchedLookup<QStringList> links(kQuelleLinkBatch, quelleLinksOf);
    auto prepare = [&](Recordset &query) {
        QList<qint32> ids;
        Recordset c = query.clone();
        for (c.moveFirst(); !c.isEOF(); c.moveNext())
            ids << qint32(c.field(0).toLongLong());
        links.expect(ids);
    };
    QString pictures;
    bool picturesReady = false;
    if (page) {
        report.settled = [&](const QString &path) {
            pictures = picturesFolder(path);
            mHelper::createFolderIfMissing(pictures);
            picturesReady = QFileInfo(pictures).isDir();
        };
        report.afterRow = [&](const Recordset &q) {
            if (picturesReady)
                copyThumb(quelleCell(q.field(7)), pictures);
        };
    }
    runListReport(report, quelleSql(asgId), fileName, prepare,
                  [&](const Recordset &q, Recordset &t) {
                      for (int i = 1; i <= 8; ++i)
                          t.setValue(i - 1, quelleCell(q.field(i)));
                      const QStringList linked = links.value(qint32(q.field(0).toLongLong()));
                      for (int k = 0; k < kQuelleLinkKinds; ++k)
                          t.setValue(8 + k, linked.value(k));
                      t.setValue(15, listMoment(q.field(9)));
                      if (page)
                          t.setValue(16, quelleThumbCell(quelleCell(q.field(7))));
                  });
}

} // namespace

QString quelleSql(qint32 asgId)
{
    QString sql = QStringLiteral(
        "SELECT tbQuelle.QuelleID, tbAusgrab.AsgTxt, tbQuelle.BezName, "
        "tbAuswahl.AuswahlKategorie, tbQuelle.Beschreibung, tbQuelle.Herkunft, "
        "tbQuelle.Laufwerk & tbQuelle.Pfad AS Pfad, tbQuelle.Name, tbQuelle.Groesse, "
        "tbQuelle.LastChange FROM tbAusgrab INNER JOIN (tbQuelle INNER JOIN tbAuswahl ON "
        "tbQuelle.QuellenkatID = tbAuswahl.AuswahlID) ON tbAusgrab.AsgID = tbQuelle.AsgNr");
    if (asgId != 0)
        sql +=
            QStringLiteral(" WHERE tbAusgrab.AsgID = ") + QString::number(asgId) + QLatin1Char(' ');
    return sql + QStringLiteral(" ORDER BY AsgTxt, tbQuelle.Sort1, tbQuelle.Sort2, "
                                "tbQuelle.Sort3, tbQuelle.BezName");
}

QString quelleThumbCell(const QString &fileName)
{
    const QString thumb = mHelpPic::thumbName(fileName);
    if (thumb.isEmpty())
        return mDB2HTML::escape(fileName);
    // The address is percent-encoded: a quote, a slash or a "#" in a stored
    // name stays part of the one file name in the pictures folder.
    return QStringLiteral("<img src=\"Bilder/") +
           QString::fromLatin1(QUrl::toPercentEncoding(thumb)) + QStringLiteral("\" alt=\"") +
           mDB2HTML::escape(fileName) + QStringLiteral("\">");
}

void QuelleToList(qint32 asgId, QString &fileName)
{
    runQuelleList(false, asgId, fileName);
}

void QuelleToHTML(qint32 asgId, QString &fileName)
{
    runQuelleList(true, asgId, fileName);
}

} // namespace mExportDB
