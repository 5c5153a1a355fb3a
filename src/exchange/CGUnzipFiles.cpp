#include "CGUnzipFiles.h"

#include "ZipErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace {

struct ZipClose
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileClose
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// True when a link already stands on the way from the root to the target
// (a folder on the way, or the target itself): writing there would write
// wherever the link points, also outside the target folder. A dangling link
// counts as well.
bool leadsThroughLink(const QString &root, const QString &target)
{
    QString path = root;
    const QStringList steps = target.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        path += QLatin1Char('/') + step;
        const QFileInfo info(path);
        if (info.isSymbolicLink())
            return true;
        if (!info.exists())
            return false; // nothing exists below a missing step
    }
    return false;
}

} // namespace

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
        if (p == QLatin1String(".."))
            return false;
    }
    return true;
}

void CGUnzipFiles::addMessage(const QString &text)
{
    if (!m_lastMessage.isEmpty())
        m_lastMessage += QLatin1Char('\n');
    m_lastMessage += text;
}

qint32 CGUnzipFiles::Unzip(const QString &zipPath, const QString &targetFolder)
{
    m_lastMessage.clear();
    int openError = 0;
    const QByteArray archive = QFile::encodeName(zipPath);
    std::unique_ptr<zip_t, ZipClose> zip(zip_open(archive.constData(), ZIP_RDONLY, &openError));
    if (!zip) {
        addMessage(zipPath + QStringLiteral(": ") + zipErrorText(openError));
        return openError;
    }
    const QString root = QDir::cleanPath(QDir(targetFolder).absolutePath());
    if (!QDir().mkpath(root)) {
        addMessage(targetFolder + QStringLiteral(": ") + zipErrorText(ZIP_ER_OPEN));
        return ZIP_ER_OPEN;
    }

    qint32 status = 0;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        QString rel = name;
        rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + rel);
        // The second test catches what the name test might miss.
        const QString inside = root + QLatin1Char('/');
        if (!isSafeEntryName(name) || !QString(target + QLatin1Char('/')).startsWith(inside) ||
            leadsThroughLink(root, target)) {
            addMessage(QStringLiteral("Der Eintrag \"") + name
                       + QStringLiteral("\" liegt außerhalb des Zielordners und wird nicht entpackt."));
            status = ZIP_ER_INVAL;
            continue;
        }
        if (rel.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(target)) {
                addMessage(target + QStringLiteral(": ") + zipErrorText(ZIP_ER_WRITE));
                status = ZIP_ER_WRITE;
            }
            continue;
        }
        if (QFileInfo::exists(target) && !OverWriteFiles)
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            addMessage(target + QStringLiteral(": ") + zipErrorText(ZIP_ER_WRITE));
            status = ZIP_ER_WRITE;
            continue;
        }

        std::unique_ptr<zip_file_t, ZipFileClose> in(zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        if (!in) {
            const int code = zip_error_code_zip(zip_get_error(zip.get()));
            addMessage(name + QStringLiteral(": ") + zipErrorText(code));
            status = code;
            continue;
        }
        // The file appears only when the entry was read whole.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly)) {
            addMessage(target + QStringLiteral(": ") + out.errorString());
            status = ZIP_ER_WRITE;
            continue;
        }
        char buffer[65536];
        bool ok = true;
        for (;;) {
            const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
            if (n < 0) {
                const int code = zip_error_code_zip(zip_file_get_error(in.get()));
                addMessage(name + QStringLiteral(": ") + zipErrorText(code));
                status = code;
                ok = false;
                break;
            }
            if (n == 0)
                break;
            if (out.write(buffer, n) != n) {
                addMessage(target + QStringLiteral(": ") + out.errorString());
                status = ZIP_ER_WRITE;
                ok = false;
                break;
            }
        }
        if (!ok) {
            out.cancelWriting();
            continue;
        }
        if (!out.commit()) {
            addMessage(target + QStringLiteral(": ") + out.errorString());
            status = ZIP_ER_WRITE;
        }
    }
    return status;
}
