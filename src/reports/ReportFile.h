#pragma once

#include <QString>

#include <memory>

class FieldValue;
class QObject;
class QSaveFile;
struct FieldInfo;

// The file steps every list and page shares: the save dialog, the
// extension, the old file into the trash, the closing question, the cell
// texts of a list and the atomic write. A failed or left run keeps the old
// file and leaves no half-written one behind.
namespace ReportFile {

// The save dialog of the main window for a file of this kind ("Txt-Datei",
// "txt"), started in the start folder (the data folder when none is given);
// the chosen name, or "" when the user cancels or gives no name.
QString askSaveName(const QString &description, const QString &ext,
                    const QString &startFolder = QString());
// The name with "." + ext appended unless it already ends so, in any letter
// case ("a.csv" -> "a.csv.txt", "A.TXT" kept).
QString withExtension(const QString &name, const QString &ext);
// An existing file at the path goes to the trash; true when none is left.
bool replaceExisting(const QString &path);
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
class ListFile
{
public:
    // Throws SedimoError when the file cannot be started.
    explicit ListFile(const QString &path);
    ~ListFile(); // without commit(): no file, the old one untouched
    ListFile(const ListFile &) = delete;
    ListFile &operator=(const ListFile &) = delete;
    // Writes the bytes; throws SedimoError when the write fails.
    void write(const QByteArray &bytes);
    // The text and CR LF in Windows-1252 (the text must be encodable).
    void writeLine(const QString &text);
    // Throws SedimoError when the file cannot take its place.
    void commit();

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
};

// Writes the whole text as the file: Windows-1252 when every character has
// a byte there, else UTF-8 with a byte-order mark. Throws SedimoError.
void writeListFile(const QString &path, const QString &text);

} // namespace ReportFile
