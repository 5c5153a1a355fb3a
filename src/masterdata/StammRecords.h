#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The record work of the two master-data editors on the pick lists
// (tbAuswahl) and their dependent rows, apart from any window: creating,
// renaming, deleting, moving and sorting entries, their period and material
// flags, the year rows of datings and the cutting of list files.
//
// Every change that writes more than one statement runs in one transaction
// on the program's connection: it either happens whole or, on a failure,
// not at all, and the failure is thrown to the caller (whose error report
// then finds the database as it was).
namespace StammRecords {

// The table that holds an entry's material flags: properties (400) and forms
// (300) in tbFndDef, measures (350) in tbFndMasseDef.
enum class MaterialTable { None, FndDef, FndMasseDef };

// Material1 .. Material6 (1 set, 0 not), in the order of the material
// classes 100 .. 150.
using MaterialFlags = std::array<int, 6>;
// UFG, MA, NZ (1 set, 0 not).
using PeriodFlags = std::array<int, 3>;

constexpr MaterialFlags AllMaterials{1, 1, 1, 1, 1, 1};

struct NewEntry
{
    QString text;
    qint32 category = 0;
    qint32 parentID = 0; // 0: top level
    qint32 position = 0;
    // False: stored at the position without moving its siblings.
    bool shiftSiblings = true;
    // The group's entry of the same text (letter case aside) is taken instead
    // of a second one; its one material row takes the flags.
    bool reuseSameText = false;
    std::optional<PeriodFlags> periods;
    MaterialTable material = MaterialTable::None;
    MaterialFlags materials = AllMaterials;
    QString unit; // tbFndMasseDef only
    // Datings: the first and last year (rows 801 and 802 under the entry).
    bool writeYears = false;
    QString firstYear;
    QString lastYear;
};

// Creates the entry (or takes the existing one, see reuseSameText) with its
// siblings shifted, flags, material row and years; returns its AuswahlID.
qint32 createEntry(const NewEntry &entry);

struct Rename
{
    qint32 auswahlID = 0;
    QString text;
    qint32 position = -1; // negative: the position stays
    MaterialTable material = MaterialTable::None;
    MaterialFlags materials = AllMaterials;
    bool writeUnit = false;
    QString unit;
    bool writeYears = false;
    QString firstYear;
    QString lastYear;
};
void renameEntry(const Rename &rename);

// Writes the year rows 801 (first) and 802 (last) under a dating entry: a
// year that reads as a number is stored (every row of its kind changed
// together), any other text removes that kind's rows.
void saveDatierungJahre(qint32 datingID, const QString &firstYear, const QString &lastYear);
// The stored first and last year of a dating entry ("" when none).
std::pair<QString, QString> datierungJahre(qint32 datingID);

// True when any tbAuswahl row hangs below the entry (year rows included).
bool hasSubEntries(qint32 auswahlID);

struct Removal
{
    qint32 auswahlID = 0;
    // The siblings among which the gap closes.
    qint32 category = 0;
    qint32 parentID = 0; // 0: top level
    bool closeGap = true;
    MaterialTable material = MaterialTable::None;
    bool propertyPictures = false; // tbFndEigenschaftenBild
    bool wareType = false;         // tbWarenart and tbWarenDetails
    bool yearRows = false;         // the rows 801 and 802 below a dating
};
// Deletes the entry with its dependent rows and closes the gap it leaves.
void removeEntry(const Removal &removal);

// Swaps the entry at position with the sibling at position - 1 (up) or + 1
// (down); only the entry moves where no sibling stands there. Nothing moves
// outside minSort .. maxSort or below 0. True when it moved.
bool moveEntry(qint32 auswahlID, qint32 category, qint32 parentID, qint32 position, bool up,
               qint32 minSort, qint32 maxSort);

// Numbers a group 0, 1, 2 ... by its texts.
void sortGroup(qint32 category, qint32 parentID, bool topLevelOnly);

// The period flags of an entry; none when there is no such entry.
std::optional<PeriodFlags> periodFlags(qint32 auswahlID);
void writePeriodFlags(qint32 auswahlID, const PeriodFlags &flags);
// The material flags of an entry, its default row (all set; a measure's unit
// "-") created first when it has none.
MaterialFlags materialFlags(MaterialTable table, qint32 auswahlID);
// Sets one material flag (index 0 .. 5) of the entry's row.
void writeMaterialFlag(MaterialTable table, qint32 auswahlID, int index, bool set);
// The stored unit of a measure; "keine Maßeinheit" when none.
QString masseinheit(qint32 auswahlID);

// True when the text reads as a number (a sign, digits, one decimal mark).
bool isNumberText(const QString &text);

// The items of a list file, read as Windows-1252: with a tab anywhere the
// line breaks (CR LF) are taken out and the tabs separate, otherwise CR LF
// does. Empty items are kept; nothing is trimmed; an empty file has none.
QStringList listFileItems(const QByteArray &content);
// Items of 256 characters or more are passed over.
constexpr int MaxListItemLength = 255;

} // namespace StammRecords
