/*
 * Turns the tab-separated server list into entries and back. Reading runs from read through parse
 * to fromFields, writing from write through format into an OutputFile that is committed last. One
 * list of default fields serves both a new file's text and the padding of short lines. Reading
 * answers trouble with default values, while write returns false and gives the reason.
 */
#include "MapLayerFile.h"

#include "core/Cp1252.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Navigation_files.h"
#include "core/NumberText.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"

#include <QFile>
#include <QStringList>

namespace MapLayerFile {

namespace {

const QString kFileName = QStringLiteral("MapLayer");
// Must equal the number of strings in defaultFields: fromFields pads up to this count and then
// reads the positions 0 to 11.
constexpr int kFields = 12;

QStringList defaultFields()
{
    return {QStringLiteral("-"),   QString(),           QString(),           QString(),
            QStringLiteral("0"),   QStringLiteral("image/png"), QStringLiteral("png"),
            QStringLiteral("Falsch"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("100"), QStringLiteral("100")};
}

bool readBool(const QString &text)
{
    // Any exception from the conversion counts as false, so one unreadable flag does not stop the
    // whole list from loading.
    try {
        return FieldValue(text).toBool();
    } catch (...) {
        return false;
    }
}

// A reserved number in the user's form, also with a point; the default
// line's value when it is none, or when it is "inf" or "nan".
double readNumber(const QString &text, double fallback)
{
    bool ok = false;
    const double d = GermanFormat::toDouble(text, &ok);
    if (ok)
        return d;
    double c = 0;
    return NumberText::parse(text, c) ? c : fallback;
}

MapLayerEntry fromFields(QStringList f)
{
    const QStringList defaults = defaultFields();
    // Only missing fields are filled. A line of three fields gets the defaults from position 3 on
    // (empty Style, EPSG "0", Format "image/png" and so on), while a field that is present but
    // empty stays empty.
    for (int i = int(f.size()); i < kFields; ++i)
        f.append(defaults.at(i));
    MapLayerEntry e;
    e.Name = f.at(0);
    e.URL = f.at(1);
    e.Layer = f.at(2);
    e.Style = f.at(3);
    e.EPSG = f.at(4);
    e.Format = f.at(5);
    e.FileExt = f.at(6);
    e.Graustufe = readBool(f.at(7));
    e.Reserve1 = readNumber(f.at(8), 0);
    e.Reserve2 = readNumber(f.at(9), 0);
    e.Reserve3 = readNumber(f.at(10), 100);
    e.Reserve4 = readNumber(f.at(11), 100);
    return e;
}

} // namespace

QByteArray defaultBytes()
{
    return Cp1252::encode(defaultFields().join(QLatin1Char('\t')));
}

MapLayerEntry defaultEntry()
{
    return fromFields(defaultFields());
}

QString locate()
{
    // Folder and name are joined as they stand, so the folder must bring its own trailing
    // separator. An empty folder is ruled out below because the bare name would be looked up in
    // the working directory.
    const QString inDb = Module1::dbFolder() + kFileName;
    if (!Module1::dbFolder().isEmpty() && Navigation::FileExists(inDb))
        return inDb;
    return mHelper::dataFolderBs() + kFileName;
}

QString locateOrCreate()
{
    // locate does not check its second path, so the file's existence is tested here before
    // anything is written.
    const QString path = locate();
    if (Navigation::FileExists(path))
        return path;
    try {
        OutputFile::writeWhole(path, defaultBytes(), OutputFile::Earlier::Replace,
                               QStringLiteral("MapLayerFile"));
    } catch (const SedimoError &) {
        return {};
    }
    return path;
}

namespace {

// Shared by all calls of write; it stays set until failCommitsForTests(false).
bool g_failCommits = false;

QString field(QString text)
{
    // Each character is replaced by itself, so a CR LF inside a field becomes two blanks.
    for (QChar c : {QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n')})
        text.replace(c, QLatin1Char(' '));
    return text;
}

} // namespace

QByteArray format(const QList<MapLayerEntry> &entries)
{
    // An empty list gives empty bytes, which parse reads back as the default entry. EPSGSysKind
    // has no field in the file and is not written.
    QStringList lines;
    for (const MapLayerEntry &e : entries)
        lines.append(QStringList{field(e.Name), field(e.URL), field(e.Layer), field(e.Style),
                                 field(e.EPSG), field(e.Format), field(e.FileExt),
                                 e.Graustufe ? QStringLiteral("Wahr") : QStringLiteral("Falsch"),
                                 GermanFormat::number(e.Reserve1),
                                 GermanFormat::number(e.Reserve2),
                                 GermanFormat::number(e.Reserve3),
                                 GermanFormat::number(e.Reserve4)}
                         .join(QLatin1Char('\t')));
    return Cp1252::encode(lines.join(QStringLiteral("\r\n")));
}

bool write(const QList<MapLayerEntry> &entries, const QString &path, QString *error)
{
    // Only a SedimoError becomes false; another exception type reaches the caller. *error is left
    // untouched on success.
    try {
        OutputFile f(path, OutputFile::Earlier::Replace, QStringLiteral("MapLayerFile"));
        f.write(format(entries));
        if (g_failCommits)
            f.fail();
        f.commit();
    } catch (const SedimoError &e) {
        if (error)
            *error = e.description();
        return false;
    }
    return true;
}

void failCommitsForTests(bool fail)
{
    g_failCommits = fail;
}

QList<MapLayerEntry> parse(const QByteArray &bytes)
{
    QList<MapLayerEntry> entries;
    const QString text = Cp1252::decode(bytes);
    for (QString line : text.split(QStringLiteral("\r\n"))) {
        // A file edited on Linux may end its lines with LF alone.
        line.remove(QLatin1Char('\r'));
        // A CR that stands alone is dropped above and is no line break: "a", CR, "b" reads as
        // "ab". Splitting at LF here also copes with files that mix both line endings.
        const QStringList lines = line.split(QLatin1Char('\n'));
        for (const QString &l : lines) {
            // Only a line without any character is skipped; one that holds just a TAB becomes an
            // entry with an empty name.
            if (l.isEmpty())
                continue;
            entries.append(fromFields(l.split(QLatin1Char('\t')).mid(0, kFields)));
        }
    }
    // The result has at least one entry, so a caller may take the first without a check.
    if (entries.isEmpty())
        entries.append(defaultEntry());
    return entries;
}

QList<MapLayerEntry> read(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {defaultEntry()};
    return parse(f.readAll());
}

qint32 epsgCode(const MapLayerEntry &entry)
{
    bool ok = false;
    // The whole text must be a decimal number: " 31467 " gives 31467, but "EPSG:31467", an empty
    // field or a number beyond the int range gives 0.
    const qint32 code = entry.EPSG.trimmed().toInt(&ok);
    return ok ? code : 0;
}

QString pictureExtension(const MapLayerEntry &entry)
{
    // Blanks around the format and letter case do not matter, so "IMAGE/JPEG " gives "jpg".
    const QString format = entry.Format.trimmed().toLower();
    if (format == QLatin1String("image/jpeg") || format == QLatin1String("image/jpg"))
        return QStringLiteral("jpg");
    if (format == QLatin1String("image/gif"))
        return QStringLiteral("gif");
    return QStringLiteral("png");
}

MapLayerEntry entryByName(const QList<MapLayerEntry> &entries, const QString &name)
{
    for (const MapLayerEntry &e : entries)
        if (e.Name == name)
            return e;
    MapLayerEntry none;
    none.Format.clear();
    return none;
}

} // namespace MapLayerFile
