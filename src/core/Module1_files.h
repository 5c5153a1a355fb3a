#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// File and folder helpers of Module1: sizes, copying and deleting a folder's
// files by extension, file kinds and opening files with their program.
//
// The "extension" of these helpers is a file name's last three characters,
// whatever precedes them (".jpeg" gives "peg", ".ai" gives ".ai").
namespace Module1 {

// The file's size in bytes, -1 when no file is at the path.
qint64 getFileLength(const QString &path);
// Creates the folder; every failure (it exists, no parent, no right) is ignored.
void createDir(const QString &path);

// Copies every ordinary file of the source folder (no hidden entries, no
// folders) whose extension differs from the given one (exact case) into the
// target folder, each written whole or not at all; with move the source file
// is deleted afterwards. A file of the same name and the same bytes is left
// as it is; one with other bytes goes to the user's trash first, and when it
// cannot, it stays, that file is not copied and the error goes to the
// reporter. Returns the names it replaced. Registers with the error
// reporter.
QStringList copyFromDirWExeption(const QString &sourceFolder, const QString &targetFolder,
                                 const QString &extension, bool move);
// Copies from to to through a save file: to appears whole or not at all;
// keepTime gives it from's modification time. Throws SedimoError.
void copyFileWhole(const QString &from, const QString &to, bool keepTime = false);
// Opens a folder in the desktop's file manager (through the desktop opener,
// the folder as one argument); false when it is no folder or the opener
// failed.
bool openFolder(const QString &path);
// Deletes for good every ordinary file of the folder whose extension equals
// the given one. Registers with the error reporter.
void KillInDirExtension(const QString &folder, const QString &extension);
// Deletes for good every ordinary file of the folder whose extension differs
// from the given one; "" empties the folder. Registers with the error reporter.
void KillInDirWExeption(const QString &folder, const QString &extension);

// File kinds by the last three characters of a name.
namespace FileKind {
constexpr qint16 Isf = 1, Picture = 2, RichText = 3, PlainText = 4, ShortExtension = 5,
                 Other = 7;
}
// The file kind of a name (see FileKind); every name beginning with "http"
// is Other. Registers with the error reporter.
qint16 checkExtension(const QString &checkName);
// 1 when the desktop has a program for the file; 2 (after a message) when no
// file is at the path; 3 (after a message) when no program is registered for
// its type.
qint16 checkFileAssociation(const QString &filePath, const QString &extension);
// Opens an http(s) address (result False) or an existing, not executable
// file (result True once its program was started) with the desktop's
// program; anything else is refused with a message.
bool openFileWithShell(QObject *owner, const QString &file, const QString &folder = QString());
// Hands an existing, not executable file to the desktop's program for its
// type, as openFileWithShell does, but without any message: false when it
// is no such file, no program is registered or the opener failed.
bool openDocumentQuietly(const QString &path);

// What starts the desktop's program for a file or address (default:
// xdg-open as a program with one argument). Tests replace it; returns the
// previous one.
using DesktopOpener = std::function<bool(const QString &target, const QString &workingFolder)>;
DesktopOpener setDesktopOpener(DesktopOpener opener);

// Starts a program of the desktop by its name on the PATH, detached from this run and
// without a shell, so that nothing in the arguments is read as a command. False when it is
// not installed or could not be started. Tests replace how it is started; returns the
// previous starter (an empty one starts programs for real).
bool startDesktopProgram(const QString &program, const QStringList &args = {});
using ProgramStarter = std::function<bool(const QString &program, const QStringList &args)>;
ProgramStarter setProgramStarter(ProgramStarter starter);

} // namespace Module1
