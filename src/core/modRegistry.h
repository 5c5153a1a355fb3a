#pragma once

#include <QString>

class FieldValue;

// Reads, writes and deletes single named values either in the registry
// locations ("HKCU", "HKLM", "HKU", "HKCC", "HKDD", "HKCR", without regard to
// case) or, for any other location text that names an existing file, in that
// INI file. This system has no registry: the registry locations live in a
// per-user store, "Registry.ini" in the data folder, keyed by location, key
// path and value name (without regard to case, as the registry matches them).
// Type letters: "S" text, "B" flag, "D" 32-bit number.
namespace modRegistry {

// Status of an address that is neither a registry location nor an existing file.
constexpr qint32 InvalidLocation = 99;
// Statuses of the registry store, the codes the system would give.
constexpr qint32 ErrorNotFound = 2;
constexpr qint32 ErrorAccessDenied = 5;
constexpr qint32 ErrorInvalidData = 13;
constexpr qint32 ErrorInvalidParameter = 87;

// The root handle of a registry location, 1 for an existing INI file, else 0.
quint32 rootKeyOf(const QString &location);
// Sets value to def, then reads. Registry: status 0 and the value read, or
// the error code with value left at def. INI "S": the text read (def when
// the entry is missing or empty) and its length as status; INI other types:
// the number read (0 when missing) as status, value left at def.
qint32 readValue(const QString &location, const QString &keyPath, const QString &valueName,
                 const QString &type, const FieldValue &def, FieldValue &value);
// Registry: status 0 or an error code; type letters other than S/B/D write
// nothing. INI "S": 1 when written, 0 when not (the profile-call result).
qint32 writeValue(const QString &location, const QString &keyPath, const QString &valueName,
                  const QString &type, const FieldValue &value);
// Registry: a missing value counts as deleted (0). INI: the entry is set to
// the empty text; status 0.
qint32 deleteValue(const QString &location, const QString &keyPath, const QString &valueName);
// True only when the file manager's "Hidden" setting holds 1.
bool showsHiddenFiles();

} // namespace modRegistry
