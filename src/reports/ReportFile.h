#pragma once

#include "core/OutputFile.h"

#include <QString>

class FieldValue;
class QObject;
struct FieldInfo;

// The file steps every list and page shares: the save dialog, the
// extension, the closing question and the cell texts of a list. The file
// itself is an OutputFile whose earlier file goes to the trash: a failed or
// left run keeps the old file and leaves no half-written one behind.
namespace ReportFile {

// The save dialog of the main window for a file of this kind ("Txt-Datei",
// "txt"), started in the start folder (the data folder when none is given);
// the chosen name, or "" when the user cancels or gives no name.
QString askSaveName(const QString &description, const QString &ext,
                    const QString &startFolder = QString());
// The name with "." + ext appended unless it already ends so, in any letter
// case ("a.csv" -> "a.csv.txt", "A.TXT" kept).
QString withExtension(const QString &name, const QString &ext);
// The note, a line break and "Möchten Sie sich die Datei anzeigen lassen?";
// Yes opens the file with the desktop's program.
void offerToOpen(const QString &path, const QString &title, const QString &note);
// The map exports' closing question: "<path> wurde gespeichert." and
// "Möchten Sie die Datei öffnen?" (question, Yes and No, the program's
// title); Yes opens the file with the desktop's program in its folder.
void offerSavedFile(const QString &path, QObject *owner = nullptr);
// Every line break of the text (CR LF, LF or CR alone) becomes one
// replacement.
QString oneLine(const QString &text, const QString &replacement);
// One value as a text list writes it: Null and Empty as nullText, whole
// numbers as digits, other numbers in the general number form, moments in
// the general date form, texts unchanged but on one line (" [CRLF] ").
QString cellText(const FieldInfo &field, const FieldValue &value, const QString &nullText);
// The same text with its line breaks kept; "" for Null and Empty.
QString valueText(const FieldInfo &field, const FieldValue &value);

// A list or page file being written: nothing reaches the path before
// commit(), which first moves an old file there into the trash.
class ListFile : public OutputFile
{
public:
    explicit ListFile(const QString &path);
};

// Writes the whole text as the file (OutputFile::textBytes), an earlier file
// to the trash. Throws SedimoError.
void writeListFile(const QString &path, const QString &text);

} // namespace ReportFile
