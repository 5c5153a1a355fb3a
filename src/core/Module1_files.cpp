/*
 * Copies, deletes, classifies and opens files. Bulk copying and deleting list a folder once and
 * then run the work on each file as its own step of an ErrPtnr::Scope, inside which the small
 * helpers throw SedimoError. A document is opened only after it has passed as a regular file, not
 * a program, with a registered default program; it then goes to openWithDesktop, the one place
 * that hands a target to the desktop. The opener and the program starter are process-wide
 * replaceable functions; while one is set, xdg-open or the PATH lookup is bypassed.
 */
#include "Module1_files.h"

#include "DialogService.h"
#include "ErrPtnr.h"
#include "OutputFile.h"
#include "SedimoError.h"
#include "mHelper_system.h"
#include "TextLiterals.h"
#include "modShellKill.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Module1 {
namespace {

// Built on first use, so it can be read or set even during static initialisation. While it is
// empty, openWithDesktop falls back to xdg-open.
DesktopOpener &openerValue()
{
    static DesktopOpener f;
    return f;
}

ProgramStarter &starterValue()
{
    static ProgramStarter f;
    return f;
}

bool openWithDesktop(const QString &target, const QString &workingFolder)
{
    if (openerValue())
        return openerValue()(target, workingFolder);
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return false;
    // The target is a single argument and no shell is involved, so spaces or quotes in a name need
    // no escaping. True means only that xdg-open started, not that a program showed the target.
    return QProcess::startDetached(xdgOpen, {target}, workingFolder);
}

// The ordinary files of a folder: no folders, no hidden entries.
QStringList ordinaryFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// True when both files hold the same bytes.
bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    // Files of different size are told apart without reading them. A file that cannot be opened
    // counts as different.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    }
    return true;
}

// Callers run this first in their step, before the folder is listed. When it throws, their name
// list stays empty and the loop that follows has nothing to do.
void refuseDeleteFolder(const QString &folder)
{
    if (modShellKill::isRefusedDeletePath(folder))
        throw SedimoError(5,
                          QStringLiteral("Der Ordner \"%1\" ist kein gültiger absoluter Ordner; "
                                         "es wird nichts gelöscht.")
                              .arg(folder),
                          QStringLiteral("Module1"));
}

// Turns a false result into an exception that names the path, so the surrounding step sees the
// failure.
void deleteFileForGood(const QString &path)
{
    if (!modShellKill::shellDeleteFiles(path))
        throw SedimoError::fileAccess(path, QStringLiteral("Module1"));
}

// Deletes the ordinary files of the folder for which deleteIt() holds, one
// step per file, so that "continue" after a failure goes on with the next file.
void deleteFilesWhere(ErrPtnr::Scope &scope, const QString &folder,
                      const std::function<bool(const QString &ext)> &deleteIt)
{
    QStringList names;
    scope.step([&] {
        refuseDeleteFolder(folder);
        names = ordinaryFiles(folder);
    });
    const QDir dir(folder);
    for (const QString &name : std::as_const(names)) {
        // The case is kept: "a.JPG" gives "JPG", which does not equal "jpg".
        if (!deleteIt(name.right(3)))
            continue;
        scope.step([&] { deleteFileForGood(dir.filePath(name)); });
    }
}

bool isExecutableFile(const QFileInfo &fi)
{
    if (fi.isExecutable())
        return true;
    // The permission bit alone is not enough, since a Windows program or a copied script may lack
    // it. The types below are therefore checked as well, and inherits() also accepts types derived
    // from them.
    static const char *const programTypes[] = {
        "application/x-executable",       "application/x-pie-executable",
        "application/x-sharedlib",        "application/x-shellscript",
        "application/x-desktop",          "application/x-ms-dos-executable",
        "application/x-msdownload",       "application/vnd.microsoft.portable-executable",
        "application/x-msi"};
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(fi);
    for (const char *t : programTypes)
        if (mime.inherits(QLatin1String(t)))
            return true;
    return false;
}

// True when the desktop's MIME database names a default program for the type
// or one of the types it derives from.
bool hasDefaultProgram(const QString &path)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(path);
    QStringList types{mime.name()};
    // A special text type may have no default program of its own while text/plain has one. The
    // file's own type comes first in the list, and the first hit ends the search.
    types += mime.allAncestors();
    for (const QString &type : std::as_const(types)) {
        QProcess p;
        p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
        // A query can block the caller for up to five seconds. After kill() the second wait lets
        // the process end before p is destroyed; the timeout counts as no answer and the next type
        // is tried.
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished();
            continue;
        }
        // xdg-mime prints the name of the default's desktop entry. A type without a default gives
        // empty output, so the exit code alone would not tell.
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
            && !p.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

qint64 getFileLength(const QString &path)
{
    return mHelper::getFileSize(path);
}

void createDir(const QString &path)
{
    // Makes only the last level: with "a" missing, "a/b" is not created. A relative path counts
    // from the current directory.
    QDir().mkdir(path);
}

// Copying a file and deleting its source are separate steps, so a failed deletion is not taken for
// a failed copy.
QStringList copyFromDirWExeption(const QString &sourceFolder, const QString &targetFolder,
                                 const QString &extension, bool move)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"), QStringLiteral("Public Sub copyFromDirWExeption()"));
    QStringList names;
    scope.step([&] {
        // Only a move deletes from the source folder, so only then must the folder pass the check
        // for deletions.
        if (move)
            refuseDeleteFolder(sourceFolder);
        names = ordinaryFiles(sourceFolder);
    });
    const QDir src(sourceFolder);
    const QDir dst(targetFolder);
    QStringList replaced;
    for (const QString &name : std::as_const(names)) {
        // Asked before each file, so that leaving after an error ends the run and the remaining
        // sources stay untouched.
        if (scope.left())
            break;
        if (name.right(3) == extension)
            continue;
        bool skipped = false;
        const bool copied = scope.step([&] {
            // Reset inside the step, so that running it again would not inherit the mark of an
            // earlier attempt.
            skipped = false;
            const QString from = src.filePath(name);
            const QString to = dst.filePath(name);
            bool replacing = false;
            if (QFileInfo::exists(to)) {
                // Returning ends the step without an error: with move the source still goes on to
                // be deleted, and the name does not enter the returned list.
                if (sameBytes(from, to))
                    return; // nothing to take over
                // Another file of the same name is not lost: it goes to the
                // user's trash, as a deleted source does.
                if (!modShellKill::shellDeleteFiles(to, true)) {
                    // Set before the throw, this keeps the source from being deleted whatever
                    // step() returns.
                    skipped = true;
                    throw SedimoError::fileAccess(to, QStringLiteral("Module1"));
                }
                replacing = true;
            }
            copyFileWhole(from, to);
            // Reached only when the copy did not throw, so the list names finished replacements.
            if (replacing)
                replaced << name;
        });
        // A source whose copy failed is kept, even when the user chose to go on.
        if (move && copied && !skipped)
            scope.step([&] { modShellKill::shellDeleteFiles(src.filePath(name)); });
    }
    return replaced;
}

void KillInDirExtension(const QString &folder, const QString &extension)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"), QStringLiteral("Public Sub KillInDirExtension()"));
    deleteFilesWhere(scope, folder, [&](const QString &ext) { return ext == extension; });
}

void KillInDirWExeption(const QString &folder, const QString &extension)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"), QStringLiteral("Public Sub KillInDirWExeption()"));
    deleteFilesWhere(scope, folder, [&](const QString &ext) { return ext != extension; });
}

qint16 checkExtension(const QString &checkName)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"),
                         QStringLiteral("Public Function checkExtension(checkName As String) As Integer"));
    scope.param(QStringLiteral("checkName"), checkName);
    qint16 kind = 0;
    scope.step([&] {
        // Lower case makes "A.JPG" a Picture, unlike the exact comparison used for copying and
        // deleting. "photo.jpeg" gives "peg" and ends as Other (7), "data.gz" gives ".gz" and ends
        // as ShortExtension (5), while ".ai" is exempt from that branch and becomes Other.
        const QString ext = checkName.right(3).toLower();
        static const char *const pictures[] = {"tif", "jpg", "bmp", "png", "gif", "psd"};
        if (ext == QLatin1String("isf")) {
            kind = FileKind::Isf;
        } else if (std::any_of(std::begin(pictures), std::end(pictures),
                               [&](const char *p) { return ext == QLatin1String(p); })) {
            kind = FileKind::Picture;
        } else if (ext == QLatin1String("rtf")) {
            kind = FileKind::RichText;
        } else if (ext == QLatin1String("txt")) {
            kind = FileKind::PlainText;
        } else if (ext.contains(QLatin1Char('.')) && ext != QLatin1String(".ai")) {
            kind = FileKind::ShortExtension;
        } else {
            kind = FileKind::Other;
        }
        // Must come last, because it overrides the branch taken above: "httpd.txt" is first
        // PlainText (4) and ends as Other (7). This test does regard letter case.
        if (checkName.startsWith(QLatin1String("http")))
            kind = FileKind::Other;
    });
    return kind;
}

// The file's MIME type decides the result; extension is used only in the text of the message.
qint16 checkFileAssociation(const QString &filePath, const QString &extension)
{
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile()) {
        DialogService::msgBox(QStringLiteral("Datei kann nicht gefunden werden!"),
                              MsgStyle::OKOnly | MsgStyle::Critical);
        return 2;
    }
    if (hasDefaultProgram(filePath))
        return 1;
    DialogService::msgBox(QStringLiteral("Es gibt kein Programm, mit der *.") + extension
                              + QStringLiteral("-Dateien verknüpft sind.\r\nSie müssen entweder "
                                               "das entsprechende Programm installieren\r\noder "
                                               "eine Dateiverknüpfung erstellen, um die Datei "
                                               "anzuzeigen."),
                          MsgStyle::OKOnly | MsgStyle::Information);
    return 3;
}

bool openFileWithShell(QObject *owner, const QString &file, const QString &folder)
{
    // A plain name such as "httpd.conf" also enters this branch. It has neither scheme nor host,
    // so it ends in the message.
    if (file.startsWith(QLatin1String("http"))) {
        const QUrl url(file);
        const QString scheme = url.scheme();
        if (url.isValid() && !url.host().isEmpty()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            openWithDesktop(url.toString(QUrl::FullyEncoded), QString());
        else
            DialogService::msgBox(QStringLiteral("Die Adresse ") + file
                                      + QStringLiteral(" kann nicht geöffnet werden."),
                                  MsgStyle::OKOnly | MsgStyle::Exclamation, QString(), owner);
        return false;
    }
    const QFileInfo fi(file);
    // A missing file or a folder passes this test and is reported by checkFileAssociation below.
    if (fi.isFile() && isExecutableFile(fi)) {
        // A program is never started from here: only documents are opened.
        DialogService::msgBox(QStringLiteral("Die Datei ") + file
                                  + QStringLiteral(" ist ein Programm und wird nicht geöffnet."),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QString(), owner);
        return false;
    }
    // For "plan.tar.gz" dot is 8 and the extension "gz". Without a dot lastIndexOf gives -1, and
    // mid(0) takes the whole text.
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString extension = file.mid(dot + 1);
    if (checkFileAssociation(file, extension) != 1)
        return false;
    // Made absolute because xdg-open runs in folder, from where a relative path would point
    // elsewhere.
    return openWithDesktop(fi.absoluteFilePath(), folder);
}

bool openDocumentQuietly(const QString &path)
{
    const QFileInfo fi(path);
    // The order saves work: the query for a default program starts other processes, so it runs
    // only for an existing file that is not a program.
    if (!fi.isFile() || isExecutableFile(fi) || !hasDefaultProgram(path))
        return false;
    return openWithDesktop(fi.absoluteFilePath(), fi.absolutePath());
}

void copyFileWhole(const QString &from, const QString &to, bool keepTime)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(from, QStringLiteral("Module1"));
    const QDateTime modified = QFileInfo(in).lastModified();
    OutputFile out(to, OutputFile::Earlier::Replace, QStringLiteral("Module1"));
    while (!in.atEnd()) {
        // Copies in blocks of 1 MiB (1 << 20 bytes), so a file of 2.5 MiB takes three reads and
        // memory use does not grow with its size.
        const QByteArray chunk = in.read(1 << 20);
        // An empty block is a failure only together with an error. The throw skips commit(), so no
        // partial copy takes the place of the target.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw SedimoError::fileAccess(from, QStringLiteral("Module1"));
        out.write(chunk);
    }
    // Written out before the time is set, so that no later write moves it.
    auto &written = static_cast<QFileDevice &>(out.device());
    // The time is set only after a successful flush and only with keepTime; if either call fails,
    // out.fail() runs ahead of the commit.
    if (!written.flush() ||
        (keepTime && !written.setFileTime(modified, QFileDevice::FileModificationTime)))
        out.fail();
    out.commit();
}

bool openFolder(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return false;
    // The folder is also the working folder, so a relative "sub" would be looked up as "sub/sub".
    const QString folder = QDir(path).absolutePath();
    return openWithDesktop(folder, folder);
}

DesktopOpener setDesktopOpener(DesktopOpener opener)
{
    // A moved-from std::function has an unspecified state, so the slot is assigned again at once.
    // Passing the returned value back later restores the earlier opener; an empty one brings back
    // xdg-open.
    DesktopOpener old = std::move(openerValue());
    openerValue() = std::move(opener);
    return old;
}

bool startDesktopProgram(const QString &program, const QStringList &args)
{
    // A set starter receives the bare program name, without any lookup on the PATH.
    if (starterValue())
        return starterValue()(program, args);
    const QString path = QStandardPaths::findExecutable(program);
    // An empty path means the program was not found, and nothing is started.
    return !path.isEmpty() && QProcess::startDetached(path, args);
}

ProgramStarter setProgramStarter(ProgramStarter starter)
{
    // Swaps as setDesktopOpener does: the old starter is handed to the caller, who can put it
    // back.
    ProgramStarter old = std::move(starterValue());
    starterValue() = std::move(starter);
    return old;
}

} // namespace Module1
