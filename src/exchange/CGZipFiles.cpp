#include "CGZipFiles.h"

#include "CodeModule.h"

#include "core/SedimoError.h"

namespace {

// The list starts with an entry that is never a file, so no file may take
// its name.
const QString kPlaceholder = QStringLiteral("querty");
// The names one archive run takes, the placeholder included.
constexpr qsizetype kMaxEntries = 100;

} // namespace

CGZipFiles::CGZipFiles() : m_files{kPlaceholder} {}

qsizetype CGZipFiles::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CGZipFiles::AddFile(const QString &sFileName)
{
    if (indexOf(sFileName) >= 0)
        throw SedimoError(qint32(0x800407D1u), QStringLiteral("File is already in Zip List"),
                          QStringLiteral("CGZip::AddFile"));
    m_files.append(sFileName);
}

void CGZipFiles::RemoveFile(const QString &sFileName)
{
    const qsizetype i = indexOf(sFileName);
    if (i <= 0) // the placeholder is no list entry to remove
        throw SedimoError(qint32(0x800407D2u), QStringLiteral("File is not in Zip List"),
                          QStringLiteral("CGZip::RemoveFile"));
    m_files.removeAt(i);
}

qint32 CGZipFiles::MakeZipFile()
{
    if (m_files.size() > kMaxEntries)
        throw SedimoError::outOfRange(QStringLiteral("CGZipFiles::MakeZipFile"));
    return CodeModule::runZip(m_files.mid(1), ZipFileName, RecurseFolders, UpdatingZip,
                              m_rootDirectory);
}

QString CGZipFiles::GetLastMessage() const
{
    return CodeModule::lastMessage();
}
