// Small services of the exchange window: newer source files and PDFs copied
// over, and the remaining time a run shows.
#include "frmImEx.h"

#include "core/Module1_files.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_folders.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper_system.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

QString text(const Recordset &rs, const char *column)
{
    const FieldValue v = rs.field(QString::fromLatin1(column));
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

} // namespace

void frmImEx::copyNewerFile(QString &recordFile, QString &pdfFile)
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"),
                         QStringLiteral("Sub copyNewerFile(recordFile As String, pdfFile As "
                                        "String)"));
    scope.step([&] {
        const QDateTime a = mHelper::getFileDate(recordFile, mHelper::FileDateKind::LastWrite);
        const QDateTime b = mHelper::getFileDate(pdfFile, mHelper::FileDateKind::LastWrite);
        if (a == b) // both missing too
            return;
        // The copy keeps its source's time: otherwise the next alignment
        // would take it for the newer file and copy it back.
        if (!a.isValid())
            Module1::copyFileWhole(pdfFile, recordFile, true);
        else if (!b.isValid())
            Module1::copyFileWhole(recordFile, pdfFile, true);
        else if (a > b)
            Module1::copyFileWhole(recordFile, pdfFile, true);
        else
            Module1::copyFileWhole(pdfFile, recordFile, true);
    });
}

void frmImEx::syncPDFQuellen()
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"), QStringLiteral("Sub syncPDFQuellen()"));
    Recordset rs;
    if (!scope.step([&] {
            rs = Navigation::executeSQL(
                QStringLiteral("SELECT * FROM tbQuelle WHERE QuellenKatID = ? OR QuellenKatID = ?"),
                QVariantList{480089422, 1264517025});
        }))
        return;
    if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()))
        return;
    const QString pdfFolder = Module1::getExtPDFFolder();
    if (pdfFolder.isEmpty())
        return;
    for (rs.moveFirst(); !rs.isEOF() && !scope.left(); rs.moveNext()) {
        const QString name = text(rs, "name");
        // The names come with the imported rows: only a file directly in
        // the two folders is ever compared or written.
        if (!Navigation::isBareQuellName(name))
            continue;
        QString recordFile = text(rs, "Laufwerk") + text(rs, "Pfad") + name;
        if (!Navigation::FileExists(recordFile))
            recordFile = Module1::quellenarchivPath + name;
        QString pdfFile = pdfFolder + name;
        copyNewerFile(recordFile, pdfFile);
    }
}

qint32 frmImEx::tickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<qint32>(clock.elapsed());
}

QString frmImEx::getRemainingTime(qint32 startTick, qint32 done, qint32 total, qint16 timed)
{
    // Whole numbers as the old text showed them: halves go to the even one.
    const double elapsed = static_cast<double>(tickCount()) - startTick;
    const double perStep = std::nearbyint(elapsed / std::max<qint16>(timed, 1));
    const double seconds = std::nearbyint(perStep * (static_cast<double>(total) - done) / 1000.0);
    return QStringLiteral(" - verbleibende Zeit: ca. ") + QString::number(seconds, 'f', 0) +
           QStringLiteral(" s");
}
