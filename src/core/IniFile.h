#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// A sectioned profile file ("Settings.ini", "Schema.ini") kept by the rules of
// the Windows profile functions, so that the files stay interchangeable with
// Windows peers:
// - section and key names are matched without regard to case;
// - comments, blank lines, other sections and lines that are no entry are
//   kept as they are when a value is written;
// - every write rewrites the file (atomically, so a failed write leaves the
//   old file);
// - the file is Windows-1252 with CR LF line ends; a name or value with a
//   character outside that code page is refused, never stored as "?";
// - a value comes back trimmed of surrounding blanks, without a pair of
//   enclosing quotes, and cut to 254 characters.
//
// A file is read once and kept in memory, shared by every IniFile of the same
// path, until it changes: each read compares the file's identity, size and
// change times with those of the copy in memory, so a change by another
// program is seen at the next read, and our own writes update the copy.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    // The stored value; "" when the file, the section or the key is missing
    // or the file cannot be read.
    QString read(const QString &section, const QString &key) const;
    // The lines of the first section of that name as they stand, in file
    // order, without comments and blank lines; none when the file or the
    // section is missing.
    QStringList sectionEntries(const QString &section) const;
    // Stores the value, creating the file, the section or the key as needed:
    // an existing key's line is replaced (its spelling kept), a new key goes
    // after the last entry of its section, a new section is appended at the
    // end. False when the file cannot be written, when a name or the value
    // cannot be stored as it is (see canStore), or when a name would break
    // the file's line structure ("]" in the section name, "=" in the key, an
    // empty name); the file is then unchanged.
    bool write(const QString &section, const QString &key, const QString &value);
    // Stores the (key, value) entries of one section in one rewrite of the
    // file, as writing them one after the other would, or leaves the file as
    // it stands when none of them changes a value. False, and the file
    // unchanged, when the file cannot be written or any entry could not be.
    bool write(const QString &section, const QList<std::pair<QString, QString>> &entries);

    const QString &path() const { return m_path; }

    // True when the text can be written into a profile file and read back
    // unchanged in its characters: every character has a Windows-1252 byte and
    // there is no line break.
    static bool canStore(const QString &text);
    // True when a value written reads back as the very same text: it can be
    // stored (canStore), has no blank at either end (reading trims), is not
    // enclosed in a pair of quotes (reading takes them off) and is at most
    // MaxValueLength characters long (reading cuts the rest).
    static bool readsBackUnchanged(const QString &value);

    // How many times the content of any profile file was read from disk since
    // the program started (reads served from memory do not count).
    static quint64 fileLoads();

    // The longest value a read returns.
    static constexpr int MaxValueLength = 254;

private:
    QString m_path;
};
