#pragma once

#include <QString>

// A sectioned profile file ("Settings.ini", "Schema.ini") kept by the rules of
// the Windows profile functions, so that the files stay interchangeable with
// Windows peers:
// - section and key names are matched without regard to case;
// - comments, blank lines, other sections and lines that are no entry are
//   kept as they are when a value is written;
// - nothing is cached: every read reads the file, every write rewrites it
//   (atomically, so a failed write leaves the old file);
// - the file is Windows-1252 with CR LF line ends;
// - a value comes back trimmed of surrounding blanks, without a pair of
//   enclosing quotes, and cut to 254 characters.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    // The stored value; "" when the file, the section or the key is missing
    // or the file cannot be read.
    QString read(const QString &section, const QString &key) const;
    // Stores the value, creating the file, the section or the key as needed:
    // an existing key's line is replaced (its spelling kept), a new key goes
    // after the last entry of its section, a new section is appended at the
    // end. False when the file cannot be written, or when a name or the
    // value would break the file's line structure (a line break in any of
    // them, "]" in the section name, "=" in the key, an empty name); the
    // file is then unchanged.
    bool write(const QString &section, const QString &key, const QString &value);

    const QString &path() const { return m_path; }

    // The longest value a read returns.
    static constexpr int MaxValueLength = 254;

private:
    QString m_path;
};
