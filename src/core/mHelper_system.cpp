/*
 * Wraps work with the operating system (user name, file details, folders, file search, running
 * programs) and lays out XML documents. The file search collects its hits in a caller's list that
 * ends in an empty slot, which each new hit fills. For XML, indentXml puts the line ends and
 * blanks into the tree as text nodes, and xmlBytes then writes that tree and restores the line
 * ends the writer has escaped. The toolbar handler is the one value kept between calls.
 */
#include "mHelper_system.h"

#include "DialogService.h"
#include "SedimoError.h"
#include "modShellKill.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace mHelper {
namespace {

ToolbarButtonHandler &toolbarHandler()
{
    static ToolbarButtonHandler h;
    return h;
}

bool endsWithSeparator(const QString &s)
{
    return s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\'));
}

// Upper case per character, so that "ß" keeps its length and the ending is
// compared over the right number of characters.
QString upperPerChar(const QString &s)
{
    QString u = s;
    for (QChar &c : u)
        c = c.toUpper();
    return u;
}

void addEntry(QStringList &list, const QString &entry)
{
    // The last element is an open slot: the entry fills it and a new empty one follows. After the
    // first hit "a" the list is "a", "".
    if (list.isEmpty())
        list.append(QString());
    list.last() = entry;
    list.append(QString());
}

// Expects ending in upper case already. A folder that is missing or unreadable is passed over
// without a message, and the hits come in no fixed order.
void searchFolder(const QString &folderIn, QStringList &list, const QString &ending,
                  bool withFolders)
{
    const QString folder = endsWithSeparator(folderIn) ? folderIn : folderIn + QLatin1Char('/');
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Unsorted);
    for (const QFileInfo &e : entries) {
        const QString name = e.fileName();
        if (e.isDir()) {
            // The folder's own entry comes before those of its contents; the sign in front tells
            // it from a file.
            if (withFolders)
                addEntry(list, QStringLiteral("°") + folder + name);
            // A link to a folder is listed but not followed: it may point to
            // one of its own parents and the search would never end.
            if (!e.isSymLink())
                searchFolder(folder + name, list, ending, withFolders);
        } else if (ending == QLatin1String("*") || upperPerChar(name).endsWith(ending)) {
            // Reached for every file when the ending is "*"; otherwise both sides are in upper
            // case, so ".jpg" also finds "A.JPG".
            addEntry(list, folder + name);
        }
    }
}

QDomText textNode(QDomNode &near, const QString &text)
{
    return near.ownerDocument().createTextNode(text);
}

} // namespace

QString getWindowsUser()
{
    // The effective user id decides, and the environment is asked only when the account database
    // has no entry. The name is copied at once, because getpwuid's storage may be overwritten by a
    // later call.
    if (const passwd *pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QDateTime getFileDate(const QString &path, int kind)
{
    const QString shortPath = getShortPath(path);
    QFile f(shortPath);
    // The file must be readable as well as present; one that cannot be opened gives an invalid
    // date.
    if (!QFileInfo(shortPath).isFile() || !f.open(QIODevice::ReadOnly))
        return QDateTime();
    const QFileInfo fi(f);
    f.close();
    QDateTime t;
    switch (kind) {
    case FileDateKind::Created:
        t = fi.birthTime();
        // Some file systems record no creation time, so the last change of the file's metadata
        // stands in for it.
        if (!t.isValid())
            t = fi.metadataChangeTime();
        break;
    case FileDateKind::LastAccess:
        t = fi.lastRead();
        break;
    case FileDateKind::LastWrite:
        t = fi.lastModified();
        break;
    default:
        return QDateTime();
    }
    if (!t.isValid())
        return QDateTime();
    t = t.toLocalTime();
    // Rebuilt from whole seconds: 10:15:30.750 becomes 10:15:30.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

bool giveNewFilePermissions(const QString &path)
{
    // The mask as the kernel reports it; asking umask() itself would change it for a moment
    // under the other threads' feet.
    mode_t mask = 022;
    // When the status file cannot be opened or holds no readable mask, 022 stays in force.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The kernel writes the mask in octal, hence base 8.
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    // The same rule the system applies to a new file: with mask 027, 0666 becomes 0640, so the
    // owner reads and writes, the group reads and others get nothing.
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions p;
    if (mode & 0400) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0040) p |= QFileDevice::ReadGroup;
    if (mode & 0020) p |= QFileDevice::WriteGroup;
    if (mode & 0004) p |= QFileDevice::ReadOther;
    if (mode & 0002) p |= QFileDevice::WriteOther;
    return QFile::setPermissions(path, p);
}

qint64 getFileSize(const QString &path)
{
    const QFileInfo fi(path);
    // -1 stands for a missing path or a folder, which keeps them apart from an empty file with
    // size 0.
    return fi.isFile() ? fi.size() : -1;
}

QString getShortPath(const QString &path)
{
    // An existing path comes back unchanged. A missing or empty one gives the text "Fehler", so a
    // caller has to compare with that and not with "".
    if (!path.isEmpty() && QFileInfo::exists(path))
        return path;
    return QStringLiteral("Fehler");
}

bool createFolderIfMissing(const QString &path)
{
    // True means that this call created the folder. False covers both a folder that was already
    // there and, after a message, a missing parent.
    if (QFileInfo(path).isDir())
        return false;
    QString p = path;
    // With a separator left at the end, absoluteDir would name the folder itself and not its
    // parent. A lone "/" is kept.
    while (p.size() > 1 && endsWithSeparator(p))
        p.chop(1);
    const QFileInfo fi(p);
    if (p.isEmpty() || !fi.absoluteDir().exists()) {
        DialogService::msgBox(QStringLiteral("Fehler: Der Ordner ") + path
                                  + QStringLiteral(" konnte nicht angelegt werden.\r\nEntweder "
                                                   "existiert das Laufwerk nicht oder Sie haben "
                                                   "keine Berechtigung, einen Ordner zu erstellen."),
                              MsgStyle::Critical);
        return false;
    }
    // mkdir creates a single level, which is why the parent was tested first. It also fails when a
    // file has that name or the rights are missing.
    if (!QDir().mkdir(p))
        throw SedimoError::fileAccess(path, QStringLiteral("mHelper"));
    return true;
}

bool deleteFolder(QString &path)
{
    // path is a reference, so the caller's own string loses the separator too, even when the
    // deletion is then refused.
    if (endsWithSeparator(path))
        path.chop(1);
    if (modShellKill::isRefusedDeletePath(path))
        return false;
    const QFileInfo fi(path);
    if (!fi.isDir() || fi.isSymLink())
        return false;
    // The disk is looked at again afterwards: only a folder that is really gone counts as deleted.
    return modShellKill::shellDeleteFiles(path) && !QFileInfo::exists(path);
}

qint32 findFilesRecursive(const QString &folder, QStringList &list, const QString &ending,
                          bool withFolders)
{
    // Provides the open slot, so a search without hits returns 0. A list filled by an earlier
    // search is continued, and the count then covers both.
    if (list.isEmpty())
        list.append(QString());
    searchFolder(folder, list, upperPerChar(ending), withFolders);
    return qint32(list.size() - 1);
}

qint32 shellAndWait(const QString &program, const QStringList &arguments, int /*windowStyle*/,
                    bool keepResponsive)
{
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(arguments);
    // The child's output goes straight to this program's own channels instead of being collected
    // in proc.
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    proc.start();
    if (!proc.waitForStarted(-1))
        throw SedimoError::fileNotFound(program, QStringLiteral("mHelper"));
    while (proc.state() != QProcess::NotRunning) {
        // Waits in slices of 100 ms when events are to be handled in between, otherwise until the
        // program ends.
        if (proc.waitForFinished(keepResponsive ? 100 : -1))
            break;
        // Other handlers of this program can run here, so callers must expect their state to
        // change before the call returns.
        if (keepResponsive)
            QCoreApplication::processEvents();
    }
    // A crashed program has no usable exit code, so -1 stands for it.
    if (proc.exitStatus() != QProcess::NormalExit)
        return -1;
    return proc.exitCode();
}

qint32 shellAndWait(const QString &commandLine, int windowStyle, bool keepResponsive)
{
    // Double quotes hold a name with blanks together: "my tool" -v gives the program my tool and
    // one argument.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        throw SedimoError::fileNotFound(commandLine, QStringLiteral("mHelper"));
    const QString program = parts.takeFirst();
    return shellAndWait(program, parts, windowStyle, keepResponsive);
}

void initCommonControls()
{
    // The widget toolkit needs no library initialisation before the first window.
}

qint32 apiMsgBox(const QString &text, int typeFlags, const QString &title)
{
    return DialogService::msgBox(text, typeFlags, title);
}

void setToolbarButton(int number)
{
    if (toolbarHandler())
        toolbarHandler()(number);
}

ToolbarButtonHandler setToolbarButtonHandler(ToolbarButtonHandler handler)
{
    // The former handler is handed back, so that a caller can put it in place again later.
    ToolbarButtonHandler old = std::move(toolbarHandler());
    toolbarHandler() = std::move(handler);
    return old;
}

void indentXml(QDomDocument &document)
{
    indentXmlNode(document.documentElement(), 0);
}

// A QDomNode is a handle on the shared tree, so changes through this copy reach the document.
void indentXmlNode(QDomNode node, int level)
{
    if (node.isNull() || node.isText())
        return;
    // True when at least one child is not text. An element with text alone gets no blanks inside,
    // since they would become part of its value.
    bool mixed = false;
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
        if (!c.isText()) {
            mixed = true;
            break;
        }
    if (node.hasChildNodes()) {
        if (mixed)
            node.insertBefore(textNode(node, QStringLiteral("\r\n")), node.firstChild());
        // Each call adds text nodes beside c. The loop then meets the new line end, which returns
        // at once as text, so it still comes to an end.
        for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
            indentXmlNode(c, level + 4);
    }
    // The root gets nothing around it, because XML allows no text node beside the document
    // element.
    if (level == 0)
        return;
    QDomNode parent = node.parentNode();
    // An element b holding "1" inside the root a ends up on a line of its own, four blanks in,
    // with the closing tag of a on the next line.
    parent.insertBefore(textNode(node, QString(level, QLatin1Char(' '))), node);
    // Indents the closing tag; the line end of the last child already stands before it.
    if (mixed)
        node.appendChild(textNode(node, QString(level, QLatin1Char(' '))));
    // insertAfter puts the line end before the next sibling or, for the last
    // child, at the end of the parent.
    parent.insertAfter(textNode(node, QStringLiteral("\r\n")), node);
}

QByteArray xmlBytes(const QDomDocument &document)
{
    // With -1 the writer adds no white space of its own, so the layout comes from the text nodes
    // alone.
    QByteArray bytes = document.toByteArray(-1);
    // Attribute values never hold a raw line feed (the writer escapes it), so
    // an escaped CR before a raw LF is always a line end in text content.
    bytes.replace(QByteArrayLiteral("&#xd;\n"), QByteArrayLiteral("\r\n"));
    return bytes;
}

} // namespace mHelper
