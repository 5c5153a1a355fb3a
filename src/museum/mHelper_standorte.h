#pragma once

#include <QString>

// The maintenance of the store-location tree tbStandort: creating locations
// below a location (by hand, level by level, or from a list file), renaming
// one and deleting one with everything below it. Each operation changes the
// table completely or not at all.
namespace mHelper {

// Asks how the new locations are to be made and makes them below the
// location id (a whole number as text; anything else does nothing).
void createStandorte(const QString &id);
// Reads the list file at path and adds its locations below parentId; says
// "Standorte erzeugt." also when the file is missing (and nothing was read).
void createStandorteByList(const QString &path, qint32 parentId);
// Asks for a new name of the location and stores it.
void renameStandort(const QString &id);
// Deletes the location and every location below it; false (and nothing
// deleted) when an archive row names one of them as its current or
// standard place, or the id names no location.
bool deleteStandort(const QString &id);

// The counts the manual creation accepts: levels and entries per level.
constexpr qint32 kMaxStandortLevels = 14;
constexpr qint32 kMaxStandortEntries = 10000;

} // namespace mHelper
