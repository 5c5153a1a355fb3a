#include "CodeModule.h"

#include "CGUnzipFiles.h"
#include "ZipErrors.h"

#include "core/DialogService.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <zip.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace {

struct ModuleState
{
    QString lastMessage;
    QString unzipInfo;
    bool passwordRefused = false;
};

ModuleState &module()
{
    static ModuleState s;
    return s;
}

void addMessage(const QString &text)
{
    QString &m = module().lastMessage;
    if (!m.isEmpty())
        m += QLatin1Char('\n');
    m += text;
}

// An extraction's lines go into the information text, and the message is
// that text.
void addUnzipLine(const QString &text)
{
    QString &info = module().unzipInfo;
    if (!info.isEmpty())
        info += QLatin1Char('\n');
    info += text;
    module().lastMessage = info;
}

// A long archive run must not freeze the window; the caller has disabled
// what could start a second run.
void letEventsThrough()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void progressCallback(zip_t *, double, void *)
{
    letEventsThrough();
}

struct ZipDiscard
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

QString libraryText(zip_t *z)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(z)));
}

qint32 libraryCode(zip_t *z, qint32 fallback)
{
    const int code = zip_error_code_zip(zip_get_error(z));
    return code != 0 ? code : fallback;
}

bool isPattern(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// "*" any run and "?" one character, letters compared without regard to
// case; every other character stands for itself.
QRegularExpression patternExpression(const QString &pattern)
{
    QString rx;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            rx += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption);
}

// The regular files of folder whose names match (dot-files and links left
// out), in name order; with recurse also those of its subfolders.
void collectMatches(const QString &folder, const QRegularExpression &rx, bool recurse,
                    QStringList &out)
{
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &f : files) {
        if (rx.match(f.fileName()).hasMatch())
            out.append(f.absoluteFilePath());
    }
    if (!recurse)
        return;
    const QFileInfoList dirs =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &d : dirs)
        collectMatches(d.absoluteFilePath(), rx, recurse, out);
}

QString resolved(const QString &name, const QString &rootDirectory)
{
    QString n = name;
    if (QDir::isAbsolutePath(n))
        return n;
    QString root = rootDirectory;
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(root.isEmpty() ? QStringLiteral("/") : root).filePath(n);
}

// The files the names stand for; false (message set) when a name finds
// nothing.
bool expandNames(const QStringList &names, bool recurse, const QString &rootDirectory,
                 QStringList &files, qint32 &status)
{
    for (const QString &name : names) {
        const QString path = resolved(name, rootDirectory);
        if (!isPattern(QFileInfo(path).fileName())) {
            // A missing file would only be noticed when the archive is
            // closed; name it here so the message says which one.
            if (!QFileInfo(path).isFile()) {
                addMessage(path + QStringLiteral(": ") + zipErrorText(ZIP_ER_NOENT));
                status = ZIP_ER_NOENT;
                return false;
            }
            files.append(path);
            continue;
        }
        const QFileInfo info(path);
        const qsizetype before = files.size();
        collectMatches(info.path(), patternExpression(info.fileName()), recurse, files);
        if (files.size() == before) {
            addMessage(path + QStringLiteral(": ") + zipErrorText(ZIP_ER_NOENT));
            status = ZIP_ER_NOENT;
            return false;
        }
    }
    return true;
}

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

// What the replace question allows for one existing file.
enum class Replace { ThisOne, NotThisOne, NoneFurther };

Replace askReplace(const QString &target)
{
    const int answer = DialogService::msgBox(
        QStringLiteral("Overwrite ") + QDir::toNativeSeparators(target) + QStringLiteral("?"),
        MsgStyle::YesNoCancel | MsgStyle::Exclamation,
        QStringLiteral("Unzip - File Already Exists!"));
    if (answer == MsgResult::Yes)
        return Replace::ThisOne;
    if (answer == MsgResult::No)
        return Replace::NotThisOne;
    return Replace::NoneFurther;
}

// The password of the extraction, asked once; empty when refused.
QString askPassword()
{
    InputRequest r;
    r.prompt = QStringLiteral("Please Enter The Password!");
    r.masked = true;
    const InputAnswer a = DialogService::instance().input(r);
    if (a.cancelled || a.text.isEmpty())
        module().passwordRefused = true;
    return a.cancelled ? QString() : a.text;
}

// The most the entries of an archive may make on disk together, besides
// what the disk has free: an archive of a few megabytes may not become
// gigabytes, neither in one entry nor in many.
constexpr qint64 kUnpackedPerArchiveByte = 20;

qint64 &unpackedBeyond()
{
    static qint64 bytes = 1024LL * 1024 * 1024;
    return bytes;
}

std::function<qint64(const QString &)> &freeSpaceProbe()
{
    static std::function<qint64(const QString &)> probe;
    return probe;
}

// The free bytes of the folder's disk; where the system cannot tell, only
// the bound of the archive's size holds.
qint64 freeSpace(const QString &folder)
{
    if (freeSpaceProbe())
        return std::max<qint64>(0, freeSpaceProbe()(folder));
    QStorageInfo storage(folder);
    storage.refresh();
    return storage.isValid() && storage.bytesAvailable() >= 0
               ? storage.bytesAvailable()
               : std::numeric_limits<qint64>::max();
}

QString tooLarge(const QString &name)
{
    return QStringLiteral("Der Eintrag „") + name +
           QStringLiteral("“ ist entpackt größer als erlaubt und wird nicht entpackt.");
}

// Reads the whole entry into out (nullptr: only read, as a test); false
// with the message set when it fails. An entry that brings more than limit
// bytes (< 0: no limit) is refused: the size its header announces may be
// false, and the library hands out what the entry really holds. brought
// (when given) counts the bytes read.
bool copyEntry(zip_file_t *in, const QString &name, OutputFile *out, qint32 &status,
               qint64 limit = -1, qint64 *brought = nullptr)
{
    char buffer[65536];
    qint64 local = 0;
    qint64 &total = brought ? *brought : local;
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(in));
            addUnzipLine(name + QStringLiteral(": ") + zipErrorText(code));
            status = code != 0 ? code : ZIP_ER_READ;
            return false;
        }
        if (n == 0)
            return true;
        total += n;
        if (limit >= 0 && total > limit) {
            addUnzipLine(tooLarge(name));
            status = ZIP_ER_INVAL;
            return false;
        }
        if (out) {
            try {
                out->write(QByteArray::fromRawData(buffer, int(n)));
            } catch (const SedimoError &e) {
                addUnzipLine(e.description());
                status = ZIP_ER_WRITE;
                return false;
            }
        }
    }
}

} // namespace

qint64 CodeModule::setUnpackedBeyond(qint64 bytes)
{
    std::swap(unpackedBeyond(), bytes);
    return bytes;
}

CodeModule::FreeSpaceProbe CodeModule::setFreeSpaceProbe(FreeSpaceProbe probe)
{
    std::swap(freeSpaceProbe(), probe);
    return probe;
}

QString CodeModule::lastMessage()
{
    return module().lastMessage;
}

QString CodeModule::unzipInfo()
{
    return module().unzipInfo;
}

bool CodeModule::passwordRefused()
{
    return module().passwordRefused;
}

qint32 CodeModule::runZip(const QStringList &names, const QString &archive, bool recurse,
                          bool update, const QString &rootDirectory)
{
    module().lastMessage.clear();
    if (names.isEmpty()) {
        addMessage(archive + QStringLiteral(": ") + zipErrorText(ZIP_ER_INVAL));
        return ZIP_ER_INVAL;
    }
    QStringList files;
    qint32 status = 0;
    if (!expandNames(names, recurse, rootDirectory, files, status))
        return status;

    int openError = 0;
    const QByteArray target = QFile::encodeName(archive);
    ZipHandle zip(
        zip_open(target.constData(), update ? ZIP_CREATE : ZIP_CREATE | ZIP_TRUNCATE, &openError));
    if (!zip) {
        addMessage(archive + QStringLiteral(": ") + zipErrorText(openError));
        return openError != 0 ? openError : ZIP_ER_OPEN;
    }
    zip_register_progress_callback_with_state(zip.get(), 0.01, progressCallback, nullptr, nullptr);

    for (const QString &path : std::as_const(files)) {
        const QFileInfo info(path);
        const QByteArray entry = info.fileName().toUtf8();
        if (update) {
            // An entry stays unless the file is newer (the archive keeps
            // times to two seconds).
            const zip_int64_t index =
                zip_name_locate(zip.get(), entry.constData(), ZIP_FL_ENC_UTF_8);
            zip_stat_t st;
            zip_stat_init(&st);
            if (index >= 0 && zip_stat_index(zip.get(), zip_uint64_t(index), 0, &st) == 0 &&
                (st.valid & ZIP_STAT_MTIME) &&
                (info.lastModified().toSecsSinceEpoch() & ~qint64(1)) <= qint64(st.mtime))
                continue;
        }
        const QByteArray file = QFile::encodeName(path);
        zip_source_t *src = zip_source_file(zip.get(), file.constData(), 0, -1);
        if (!src) {
            addMessage(path + QStringLiteral(": ") + libraryText(zip.get()));
            return libraryCode(zip.get(), ZIP_ER_READ);
        }
        zip_flags_t flags = ZIP_FL_ENC_UTF_8;
        if (update)
            flags |= ZIP_FL_OVERWRITE;
        if (zip_file_add(zip.get(), entry.constData(), src, flags) < 0) {
            zip_source_free(src);
            addMessage(path + QStringLiteral(": ") + libraryText(zip.get()));
            return libraryCode(zip.get(), ZIP_ER_INVAL);
        }
    }

    // The library writes into a temporary file beside the archive and
    // renames it on success: a failed run leaves the old file as it was.
    if (zip_close(zip.get()) != 0) {
        addMessage(archive + QStringLiteral(": ") + libraryText(zip.get()));
        return libraryCode(zip.get(), ZIP_ER_WRITE);
    }
    zip.release(); // closed: nothing left to discard
    // An update with nothing newer leaves an archive that never existed
    // unwritten; only an archive on disk is a success.
    if (!QFileInfo(archive).isFile()) {
        addMessage(archive + QStringLiteral(": ") + zipErrorText(ZIP_ER_NOENT));
        return ZIP_ER_NOENT;
    }
    return 0;
}

qint32 CodeModule::runUnzip(const QString &archive, const QString &folder,
                            const UnzipOptions &options)
{
    ModuleState &s = module();
    s.lastMessage.clear();
    s.unzipInfo.clear();
    s.passwordRefused = false;

    int openError = 0;
    const QByteArray archiveName = QFile::encodeName(archive);
    ZipHandle zip(zip_open(archiveName.constData(), ZIP_RDONLY, &openError));
    if (!zip) {
        addUnzipLine(archive + QStringLiteral(": ") + zipErrorText(openError));
        return openError != 0 ? openError : ZIP_ER_OPEN;
    }
    const bool writes = !options.testOnly && !options.listOnly;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    if (writes && !QDir().mkpath(root)) {
        addUnzipLine(folder + QStringLiteral(": ") + zipErrorText(ZIP_ER_OPEN));
        return ZIP_ER_OPEN;
    }

    // What the entries still may make on disk, all together.
    qint64 unpackable = kUnpackedPerArchiveByte * QFileInfo(archive).size() + unpackedBeyond();
    qint32 status = 0;
    bool replaceNone = false;
    bool passwordAsked = false;
    QString password;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        letEventsThrough();
        const char *raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (options.listOnly) {
            addUnzipLine(name);
            continue;
        }
        QString rel = name;
        rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const bool folderEntry = rel.endsWith(QLatin1Char('/'));
        // The whole stored name is checked also when the entry lands flat.
        const QString stored = QDir::cleanPath(root + QLatin1Char('/') + rel);
        const QString target = options.honorDirectories || folderEntry
                                   ? stored
                                   : root + QLatin1Char('/') + QFileInfo(stored).fileName();
        // The second test catches what the name test might miss.
        const QString inside = root + QLatin1Char('/');
        if (!CGUnzipFiles::isSafeEntryName(name) ||
            !QString(stored + QLatin1Char('/')).startsWith(inside) ||
            !QString(target + QLatin1Char('/')).startsWith(inside) ||
            leadsThroughLink(root, target)) {
            addUnzipLine(
                QStringLiteral("Der Eintrag \"") + name +
                QStringLiteral("\" liegt außerhalb des Zielordners und wird nicht entpackt."));
            status = ZIP_ER_INVAL;
            continue;
        }
        if (folderEntry) {
            if (writes && options.honorDirectories && !QDir().mkpath(target)) {
                addUnzipLine(target + QStringLiteral(": ") + zipErrorText(ZIP_ER_WRITE));
                status = ZIP_ER_WRITE;
            }
            continue;
        }

        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st);
        // Refused before anything of it is written: more than the disk has
        // free, or more than an archive of its size may make.
        const qint64 allowed = writes ? std::min(unpackable, freeSpace(root)) : -1;
        if (writes && (st.valid & ZIP_STAT_SIZE) && st.size > quint64(allowed)) {
            addUnzipLine(tooLarge(name));
            status = ZIP_ER_INVAL;
            continue;
        }
        const QFileInfo onDisk(target);
        if (writes && onDisk.exists()) {
            if (options.onlyNewer && (st.valid & ZIP_STAT_MTIME) &&
                qint64(st.mtime) <= onDisk.lastModified().toSecsSinceEpoch())
                continue;
            if (!options.overwrite) {
                if (replaceNone)
                    continue;
                const Replace answer = askReplace(target);
                if (answer == Replace::NoneFurther)
                    replaceNone = true;
                if (answer != Replace::ThisOne)
                    continue;
            }
        }

        const bool encrypted =
            (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        if (encrypted && !passwordAsked && !s.passwordRefused) {
            password = askPassword();
            passwordAsked = true;
        }
        if (encrypted && s.passwordRefused) {
            addUnzipLine(name + QStringLiteral(": ") + zipErrorText(ZIP_ER_NOPASSWD));
            status = ZIP_ER_NOPASSWD;
            continue;
        }
        const QByteArray pw = password.toLatin1();
        std::unique_ptr<zip_file_t, ZipFileClose> in(
            encrypted ? zip_fopen_index_encrypted(zip.get(), zip_uint64_t(i), 0, pw.constData())
                      : zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        if (!in) {
            addUnzipLine(name + QStringLiteral(": ") + libraryText(zip.get()));
            status = libraryCode(zip.get(), ZIP_ER_READ);
            continue;
        }
        if (!writes) {
            copyEntry(in.get(), name, nullptr, status);
            continue;
        }
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            addUnzipLine(target + QStringLiteral(": ") + zipErrorText(ZIP_ER_WRITE));
            status = ZIP_ER_WRITE;
            continue;
        }
        // The file appears only when the entry was read whole.
        try {
            OutputFile out(target, OutputFile::Earlier::Replace, QStringLiteral("CodeModule"));
            qint64 brought = 0;
            if (copyEntry(in.get(), name, &out, status, allowed, &brought)) {
                out.commit();
                unpackable -= brought;
            }
        } catch (const SedimoError &e) {
            addUnzipLine(e.description());
            status = ZIP_ER_WRITE;
        }
    }
    return status;
}
