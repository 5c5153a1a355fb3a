#include "CGZipFiles.h"

#include "ZipErrors.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace {

struct ZipDiscard
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

QString zipErrorText(zip_error_t *e)
{
    return QString::fromUtf8(zip_error_strerror(e));
}

} // namespace

void CGZipFiles::AddFile(const QString &path)
{
    m_files.append(path);
}

qint32 CGZipFiles::MakeZipFile()
{
    m_lastMessage.clear();
    if (m_files.isEmpty()) {
        m_lastMessage = ZipFileName + QStringLiteral(": ") + zipErrorText(ZIP_ER_INVAL);
        return ZIP_ER_INVAL;
    }

    int openError = 0;
    const QByteArray target = QFile::encodeName(ZipFileName);
    ZipHandle zip(zip_open(target.constData(), UpdatingZip ? ZIP_CREATE : ZIP_CREATE | ZIP_TRUNCATE,
                           &openError));
    if (!zip) {
        m_lastMessage = ZipFileName + QStringLiteral(": ") + zipErrorText(openError);
        return openError;
    }

    for (const QString &path : std::as_const(m_files)) {
        const QFileInfo info(path);
        // A missing file would only be noticed when the archive is closed;
        // name it here so the message says which one.
        if (!info.isFile()) {
            m_lastMessage = path + QStringLiteral(": ") + zipErrorText(ZIP_ER_NOENT);
            return ZIP_ER_NOENT;
        }
        const QByteArray file = QFile::encodeName(path);
        zip_source_t *src = zip_source_file(zip.get(), file.constData(), 0, -1);
        if (!src) {
            m_lastMessage = path + QStringLiteral(": ") + zipErrorText(zip_get_error(zip.get()));
            return zip_error_code_zip(zip_get_error(zip.get()));
        }
        const QByteArray entry = info.fileName().toUtf8();
        zip_flags_t flags = ZIP_FL_ENC_UTF_8;
        if (UpdatingZip)
            flags |= ZIP_FL_OVERWRITE;
        if (zip_file_add(zip.get(), entry.constData(), src, flags) < 0) {
            zip_source_free(src);
            m_lastMessage = path + QStringLiteral(": ") + zipErrorText(zip_get_error(zip.get()));
            return zip_error_code_zip(zip_get_error(zip.get()));
        }
    }

    // The library writes into a temporary file and renames it on success.
    if (zip_close(zip.get()) != 0) {
        m_lastMessage = ZipFileName + QStringLiteral(": ") + zipErrorText(zip_get_error(zip.get()));
        const int code = zip_error_code_zip(zip_get_error(zip.get()));
        return code != 0 ? code : ZIP_ER_WRITE;
    }
    zip.release(); // closed: nothing left to discard
    return 0;
}
