#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One web map service of the server list file MapLayer.
struct MapLayerEntry
{
    QString Name;
    QString URL;
    QString Layer; // layer names separated by ","
    QString Style;
    QString EPSG;
    QString Format; // "image/png", "image/jpeg" or "image/gif"
    QString FileExt;
    bool Graustufe = false;
    double Reserve1 = 0;
    double Reserve2 = 0;
    double Reserve3 = 0;
    double Reserve4 = 0;
    // Completed by the map window from tbEPSG ("" when unknown).
    QString EPSGSysKind;
};

// The server list file: one server a line, twelve TAB-separated fields,
// lines separated by CR LF, Windows-1252, no line break after the last line.
// Here it is located, created with its default line, read and written.
namespace MapLayerFile {

// The single default line, as it is written to a new file.
QByteArray defaultBytes();
// The default entry "-" (no address: a view without background).
MapLayerEntry defaultEntry();

// The file in the database folder when one exists there, else the one in
// the data folder (which need not exist).
QString locate();
// Locates the file, creating the data folder's one with the default line
// when neither exists. The path; "" when it could not be written.
QString locateOrCreate();

// The entries of the file's text in file order. Empty lines are skipped; a
// line with fewer than twelve fields takes the default line's values for the
// missing ones, fields past the twelfth are ignored. A text without entries
// gives the default entry alone.
QList<MapLayerEntry> parse(const QByteArray &bytes);
// parse of the file's content (the default entry when it cannot be read).
QList<MapLayerEntry> read(const QString &path);

// The file's bytes for the entries: TAB, CR and LF inside a field become a
// blank, so every entry reads back as one line; the Boolean as "Wahr" or
// "Falsch", the numbers in German form.
QByteArray format(const QList<MapLayerEntry> &entries);
// Rewrites the file at path through a save file: the old file stays whole
// when the write fails. False then, with the reason in *error.
bool write(const QList<MapLayerEntry> &entries, const QString &path, QString *error = nullptr);
// Makes every later write fail at its commit (tests; file modes do not stop
// root).
void failCommitsForTests(bool fail);

// The first entry whose name equals name exactly (letter case counts); an
// all-empty entry (no address, no format, Boolean false, numbers 0) when
// none does.
MapLayerEntry entryByName(const QList<MapLayerEntry> &entries, const QString &name);

// The entry's EPSG code as a whole number; 0 for anything else, so that the
// file's text never reaches a statement.
qint32 epsgCode(const MapLayerEntry &entry);
// The extension of the downloaded picture, from the entry's picture format
// alone: "jpg" for image/jpeg, "gif" for image/gif, else "png". The file's
// own extension field is never used to form a path.
QString pictureExtension(const MapLayerEntry &entry);

} // namespace MapLayerFile
