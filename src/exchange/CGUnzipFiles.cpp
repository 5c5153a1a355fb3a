/*
 * Hands the fields to CodeModule::runUnzip as options; that runner calls back isSafeEntryName
 * before it unpacks or tests an entry.
 */
#include "CGUnzipFiles.h"

#include "CodeModule.h"

#include <QStringList>

bool CGUnzipFiles::isSafeEntryName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')))
        return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':'))
        return false;
    const QStringList parts = n.split(QLatin1Char('/'));
    for (const QString &p : parts) {
        // Whole steps are compared: "a..b/c" passes, while "a/../b" is refused although it would
        // stay inside.
        if (p == QLatin1String(".."))
            return false;
    }
    return true;
}

qint32 CGUnzipFiles::Unzip(const QString &sZipFileName, const QString &sExtractDir)
{
    // The argument stays in the field, so a later call without one uses the same archive.
    if (!sZipFileName.isEmpty())
        ZipFileName = sZipFileName;
    if (!sExtractDir.isEmpty())
        ExtractDir = sExtractDir;
    CodeModule::UnzipOptions o;
    o.overwrite = OverWriteFiles;
    o.honorDirectories = HonorDirectories;
    o.testOnly = TestZip;
    o.listOnly = ExtractList != 0;
    o.onlyNewer = ExtractOnlyNewer || ExtractNewer;
    return CodeModule::runUnzip(ZipFileName, ExtractDir, o);
}

QString CGUnzipFiles::GetLastMessage() const
{
    return CodeModule::lastMessage();
}
