#include "Module1_folders.h"

#include "BrowseFolderEX.h"
#include "DialogService.h"
#include "FieldValue.h"
#include "IniFile.h"
#include "Module1_connection.h"
#include "Module1_settings.h"
#include "Module1_state.h"
#include "Navigation_values.h"
#include "db/Navigation_sql.h"
#include "db/Recordset.h"
#include "db/SqlDialect.h"
#include "mHelper.h"
#include "mStringFunctions.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace Module1 {

namespace {

constexpr int RecentCount = 10;

const QString &pathSection()
{
    static const QString s = QStringLiteral("Path");
    return s;
}

// A [Path] folder whose default applies only to the empty text.
QString pathSetting(const QString &key, const QString &defaultSubfolder)
{
    const QString stored = Read_INI(pathSection(), key);
    return stored.isEmpty() ? mHelper::dataFolderBs() + defaultSubfolder : stored;
}

QObject *ownerWindow(bool noOwner)
{
    return noOwner ? nullptr : mainWindow();
}

// Whether each of the settings values made from a chosen folder reads back
// as written. A name the file cannot hold would come back as another folder;
// the user is told why and the setting stays as it was.
bool storable(std::initializer_list<QString> values)
{
    if (std::all_of(values.begin(), values.end(), IniFile::readsBackUnchanged))
        return true;
    DialogService::msgBox(
        QStringLiteral("Der Name des gewählten Ordners enthält Zeichen, die in den "
                       "Einstellungen nicht gespeichert werden können.\r\n"
                       "Bitte wählen Sie einen Ordner, dessen Name nur Zeichen des "
                       "westeuropäischen Zeichensatzes enthält. Die bisherige Einstellung "
                       "bleibt erhalten."),
        MsgStyle::OKOnly | MsgStyle::Exclamation);
    return false;
}

// Stores a chosen folder; false, after telling the user, when it could not.
bool storeFolder(const QString &section, const QString &key, const QString &folder)
{
    if (!storable({folder}))
        return false;
    if (Write_INI(section, key, folder))
        return true;
    DialogService::msgBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden. "
                                         "Die bisherige Einstellung bleibt erhalten."),
                          MsgStyle::OKOnly | MsgStyle::Exclamation);
    return false;
}

// Asks for a folder; a taken one is stored under [Path] key with "/".
void chooseInto(const QString &key, const QString &title, const QString &startFolder)
{
    const QString folder = BrowseFolderEX::browseForFolder(title, startFolder, ownerWindow(false));
    if (!folder.isEmpty())
        storeFolder(pathSection(), key, folder + QLatin1Char('/'));
}

} // namespace

bool readDBFolder()
{
    const QString stored = Read_INI(pathSection(), QStringLiteral("DBFolder"));
    setDbFolder(Navigation::isEmptyValue(FieldValue(stored)) ? mHelper::dataFolderBs() : stored);
    return QFileInfo(dbFolder() + QStringLiteral("Kelvasa.mdb")).isFile();
}

QString getQuellenarchivPath()
{
    const QString folder =
        pathSetting(QStringLiteral("Quellenarchiv"), QStringLiteral("Quellenarchiv/"));
    return QFileInfo::exists(folder) ? folder : QStringLiteral("False");
}

QString getDWGPath()
{
    return pathSetting(QStringLiteral("DWG"), QStringLiteral("DWG/"));
}

QString readMapPathDGK5()
{
    return pathSetting(QStringLiteral("Map_DGK5"), QStringLiteral("Map_DGK5/"));
}

QString readMapPathLuBi()
{
    return pathSetting(QStringLiteral("Map_LuBi"), QStringLiteral("Map_LuBi/"));
}

QString readMapPathTK25()
{
    return pathSetting(QStringLiteral("Map_TK25"), QStringLiteral("Map_TK25/"));
}

QString getExtPDFFolder()
{
    const QString folder = pathSetting(QStringLiteral("ExtPDFFolder"), QStringLiteral("PDF/"));
    return QFileInfo::exists(folder) ? folder : QString();
}

QString asgPDFFolder()
{
    const QString folder =
        Read_INI(QStringLiteral("PDFPath"), QString::number(Navigation::aktAsgID()));
    return folder.isEmpty() ? mHelper::dataFolderBs() + QStringLiteral("PDF/") : folder;
}

QString getAsgPDFPath()
{
    const QString folder = asgPDFFolder();
    return QFileInfo::exists(folder) ? folder : QStringLiteral("False");
}

bool selectDBFolder(bool noOwner, const QString &folder)
{
    QString chosen = folder;
    if (chosen.isEmpty())
        chosen = BrowseFolderEX::browseForFolder(QStringLiteral("Wählen Sie den Datenbankordner"),
                                                 dbFolder(), ownerWindow(noOwner));
    if (chosen.isEmpty())
        return false;
    return addLastDBPath(chosen);
}

bool folderNameStorable(const QString &folder)
{
    return storable({folder, folder + QLatin1Char('/')});
}

bool addLastDBPath(const QString &folder)
{
    if (!folderNameStorable(folder))
        return false;
    // The folder of the next start first: a list entry that is not in force
    // would mislead less than a folder in force that the list does not show.
    if (!storeFolder(pathSection(), QStringLiteral("DBFolder"), folder + QLatin1Char('/')))
        return false;
    const QString section = QStringLiteral("LastDBPath");
    QStringList entries;
    int found = -1;
    for (int i = 0; i < RecentCount; ++i) {
        entries << Read_INI(section, QString::number(i + 1));
        if (entries.last() == folder)
            found = i; // the last equal entry counts
    }
    Write_INI(section, QStringLiteral("1"), folder);
    // Everything above the old place of the folder moves down by one; with
    // no old place the whole list does and the tenth entry drops out.
    const int moved = found >= 0 ? found : RecentCount - 1;
    for (int i = 0; i < moved; ++i)
        Write_INI(section, QString::number(i + 2), entries.at(i));
    return true;
}

void selectDWGFolder()
{
    chooseInto(QStringLiteral("DWG"), QStringLiteral("Wählen Sie den DWG-Ordner"), dwgPath);
}

void selectMapPathDGK5()
{
    chooseInto(QStringLiteral("Map_DGK5"), QStringLiteral("Wählen Sie den Map-Ordner"),
               mapPathDGK5());
}

void selectMapPathLuBi()
{
    chooseInto(QStringLiteral("Map_LuBi"), QStringLiteral("Wählen Sie den Map-Ordner"),
               mapPathLuBi());
}

void selectMapPathTK25()
{
    chooseInto(QStringLiteral("Map_TK25"), QStringLiteral("Wählen Sie den Map-Ordner"),
               mapPathTK25());
}

void selectAsgPDFPath(const QString &startFolder)
{
    const QString folder =
        BrowseFolderEX::browseForFolder(QStringLiteral("Wählen Sie den PDF-Ordner der Ausgrabung"),
                                        startFolder, ownerWindow(false));
    if (!folder.isEmpty())
        storeFolder(QStringLiteral("PDFPath"), QString::number(Navigation::aktAsgID()),
                    folder + QLatin1Char('/'));
}

DriveAndRest splitDriveAndRest(const QString &folder)
{
    const QChar bs = QLatin1Char('\\');
    qsizetype driveEnd = 0;
    if (folder.contains(QStringLiteral("\\\\"))) {
        // A share: the drive part is "\\server\share", up to the separator
        // that follows the share name.
        const qsizetype afterServer = folder.indexOf(bs, 2);
        const qsizetype afterShare = afterServer < 0 ? -1 : folder.indexOf(bs, afterServer + 1);
        driveEnd = afterShare < 0 ? folder.size() : afterShare;
    } else if (folder.size() >= 2 && folder.at(1) == QLatin1Char(':') && folder.at(0).isLetter()) {
        driveEnd = 2;
    }
    // Anything else ("/home/...") has no drive part: the whole folder is the rest.
    return {folder.left(driveEnd), folder.mid(driveEnd)};
}

void selectQuellenarchiv(bool noOwner)
{
    QString oldFolder = Read_INI(pathSection(), QStringLiteral("Quellenarchiv"));
    if (oldFolder.isEmpty())
        oldFolder = mHelper::dataFolderBs() + QStringLiteral("Quellenarchiv/");
    const DriveAndRest oldParts = splitDriveAndRest(oldFolder);
    const QString taken =
        BrowseFolderEX::browseForFolder(QStringLiteral("Wählen Sie den Quellenarchiv-Ordner"),
                                        oldParts.drive + oldParts.rest, ownerWindow(noOwner));
    if (taken.isEmpty())
        return;
    const QString newFolder = mStringFunctions::addBackslash(taken);
    // The sources move only along with the setting.
    if (!storeFolder(pathSection(), QStringLiteral("Quellenarchiv"), newFolder))
        return;
    const DriveAndRest newParts = splitDriveAndRest(newFolder);
    // The stored location is compared as text, not as a LIKE pattern: a "_"
    // or "%" in a folder name must not move the sources of other folders.
    // A source without drive part may hold Null there. The database compares
    // texts without regard to letter case, but folders that differ only in
    // case are different folders here: only an exact match moves.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT QuelleID, Pfad, Laufwerk FROM tbQuelle WHERE Nz(Pfad, '') = ? "
                       "AND Nz(Laufwerk, '') = ?"),
        {oldParts.rest, oldParts.drive});
    QVariantList moving;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        if (rs.field(1).toString() == oldParts.rest && rs.field(2).toString() == oldParts.drive)
            moving.append(rs.field(0).toVariant());
    }
    for (const SqlDialect::InChunk &chunk : SqlDialect::inChunks(moving)) {
        Navigation::UpdateSQL(QStringLiteral("UPDATE tbQuelle SET Pfad = ?, Laufwerk = ? "
                                             "WHERE QuelleID IN ") + chunk.placeholders,
                              QVariantList{newParts.rest, newParts.drive} + chunk.values);
    }
}

} // namespace Module1
