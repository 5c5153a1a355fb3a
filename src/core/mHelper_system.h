#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDateTime;
class QDomDocument;
class QDomNode;

// System-facing helpers of mHelper: files, folders, processes, the user.
namespace mHelper {

// The operating-system user name; "" when it cannot be found.
QString getWindowsUser();

// Kinds of file times for getFileDate.
namespace FileDateKind {
constexpr int Created = 1, LastAccess = 2, LastWrite = 4;
}
// The file's creation (1; the file system's birth time where it records one,
// else the last change of its metadata), last-access (2) or last-write (4)
// time in local time, to the second. An invalid (empty) date when the file
// cannot be opened for reading or the kind is none of these.
QDateTime getFileDate(const QString &path, int kind);
// The file's length in bytes, -1 when no file is at the path.
qint64 getFileSize(const QString &path);
// Gives a file written under a temporary name (which only its owner may read) the
// permissions a file the user creates gets: read and write as the user's file-creation mask
// allows. False when they could not be set.
bool giveNewFilePermissions(const QString &path);
// There are no short names here: the path itself when it exists, else "Fehler".
QString getShortPath(const QString &path);
// False when the folder exists; otherwise creates it (the last level only)
// and returns True. A missing parent shows the error message and gives False;
// any other failure throws SedimoError 75.
bool createFolderIfMissing(const QString &path);
// Removes one trailing separator from the caller's path, then deletes the
// folder with everything in it (read-only entries included). True when it is
// gone afterwards; False when it did not exist, was not deleted, or is an
// empty, relative or root path (refused). Never reports errors.
bool deleteFolder(QString &path);
// Adds every file under the folder (recursively) whose upper-cased name ends
// with the upper-cased ending, or every file for "*", and, with withFolders,
// every sub-folder as "°" + its path before its content. The list keeps one
// empty spare element at its end: each entry is written into it and a new
// spare appended. Returns the list's upper bound.
qint32 findFilesRecursive(const QString &folder, QStringList &list, const QString &ending,
                          bool withFolders);
// Runs a program with its arguments (never through a shell) and waits for it;
// with keepResponsive the program's pending events are processed between
// waits. Returns the exit code (-1 for a crashed program). Throws
// SedimoError 53 when the program cannot be started. windowStyle has no
// meaning here (programs open their own windows).
qint32 shellAndWait(const QString &program, const QStringList &arguments, int windowStyle = 1,
                    bool keepResponsive = false);
// The same for a command line, split into program and arguments by the
// usual quoting rules (QProcess::splitCommand).
qint32 shellAndWait(const QString &commandLine, int windowStyle = 1, bool keepResponsive = false);

// Nothing to initialise on this system; kept for the start-up sequence.
void initCommonControls();
// A message box by type flags (MsgStyle values); an empty title is the
// program's title. Returns the pressed button's code.
qint32 apiMsgBox(const QString &text, int typeFlags, const QString &title = QString());

// Clears the pressed mark of the main window's tool-bar buttons 1 to 17 and
// sets it on button number (0 = none). The main window installs the handler;
// without one there is no tool bar and nothing happens.
void setToolbarButton(int number = 0);
using ToolbarButtonHandler = std::function<void(int number)>;
ToolbarButtonHandler setToolbarButtonHandler(ToolbarButtonHandler handler);

// Makes an XML document readable before it is saved: each nesting level is
// indented by four more blanks with CR LF line ends, elements holding only
// text stay on one line, the document element is not indented.
void indentXml(QDomDocument &document);
// The recursive step of indentXml for one node at the given indent level.
void indentXmlNode(QDomNode node, int level);
// The document as UTF-8 bytes for saving, without added whitespace; the line
// ends of the layout are written as CR LF (the DOM writer would escape the CR).
QByteArray xmlBytes(const QDomDocument &document);

} // namespace mHelper
