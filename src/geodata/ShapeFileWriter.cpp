#include "ShapeFileWriter.h"

#include "core/Cp1252.h"
#include "core/Module1_schema_flags.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper_system.h"
#include "core/mStringFunctions.h"
#include "core/modShellKill.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <shapefil.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

const QString kShpSource = QStringLiteral("ShapeFileWriter");
// The layout of a decimal-number column (code 20).
constexpr int kDecimalWidth = 24;
constexpr int kDecimalPlaces = 10;

bool knownShapeType(int type)
{
    return type == SHPT_POINT || type == SHPT_POINTZ || type == SHPT_ARCZ || type == SHPT_POLYGONZ;
}

SedimoError shpWriterError(const QString &text)
{
    return SedimoError(5, text, kShpSource);
}

struct ShpCloser
{
    void operator()(SHPInfo *h) const { SHPClose(h); }
};
struct DbfCloser
{
    void operator()(DBFInfo *h) const { DBFClose(h); }
};
struct ObjectDestroyer
{
    void operator()(SHPObject *o) const { SHPDestroyObject(o); }
};

// shapelib seeks before every record it writes, also when it appends right
// where it stands; a real seek empties the stream's buffer each time (a
// system call per record and file). These hooks keep the position and seek
// only when it changes, so appended records stay buffered.
struct TrackedFile
{
    FILE *file = nullptr;
    SAOffset position = 0;
    QByteArray name;
};

// The files of which a write, a flush or the closing failed (a full disk):
// shapelib does not check the last of these, so the writer asks here before
// such a set takes the place of an earlier one.
QSet<QByteArray> &shpFailedFiles()
{
    static QSet<QByteArray> failed;
    return failed;
}

void shpNoteResult(TrackedFile *t, bool ok)
{
    if (!ok)
        shpFailedFiles().insert(t->name);
}

TrackedFile *shpTracked(SAFile f)
{
    return reinterpret_cast<TrackedFile *>(f);
}

QString &lastLibraryMessage()
{
    static QString message;
    return message;
}

SAFile shpOpenFile(const char *name, const char *access)
{
    FILE *f = std::fopen(name, access);
    if (!f)
        return nullptr;
    std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    return reinterpret_cast<SAFile>(new TrackedFile{f, 0, QByteArray(name)});
}

SAOffset shpReadFile(void *p, SAOffset size, SAOffset count, SAFile f)
{
    const SAOffset n = std::fread(p, size, count, shpTracked(f)->file);
    shpTracked(f)->position += n * size;
    return n;
}

SAOffset shpWriteFile(void *p, SAOffset size, SAOffset count, SAFile f)
{
    // The library writes an empty record part with a null pointer.
    if (size == 0 || count == 0)
        return 0;
    const SAOffset n = std::fwrite(p, size, count, shpTracked(f)->file);
    shpTracked(f)->position += n * size;
    shpNoteResult(shpTracked(f), n == count);
    return n;
}

SAOffset shpSeekFile(SAFile f, SAOffset offset, int whence)
{
    TrackedFile *t = shpTracked(f);
    if (whence == SEEK_SET && offset == t->position)
        return 0;
    if (std::fseek(t->file, long(offset), whence) != 0)
        return SAOffset(-1);
    t->position = SAOffset(std::ftell(t->file));
    return 0;
}

SAOffset shpTellFile(SAFile f)
{
    return shpTracked(f)->position;
}

int shpFlushFile(SAFile f)
{
    const int result = std::fflush(shpTracked(f)->file);
    shpNoteResult(shpTracked(f), result == 0);
    return result;
}

int shpCloseFile(SAFile f)
{
    TrackedFile *t = shpTracked(f);
    const int result = std::fclose(t->file);
    shpNoteResult(t, result == 0);
    delete t;
    return result;
}

int shpRemoveFile(const char *name)
{
    return std::remove(name);
}

void shpLibraryMessage(const char *message)
{
    // Said with the error the writer throws, not on the console.
    lastLibraryMessage() = QString::fromLocal8Bit(message);
}

double shpToNumber(const char *text)
{
    return std::atof(text);
}

SAHooks *shpHooks()
{
    static SAHooks h = [] {
        SAHooks x;
        SASetupDefaultHooks(&x);
        x.FOpen = shpOpenFile;
        x.FRead = shpReadFile;
        x.FWrite = shpWriteFile;
        x.FSeek = shpSeekFile;
        x.FTell = shpTellFile;
        x.FFlush = shpFlushFile;
        x.FClose = shpCloseFile;
        x.Remove = shpRemoveFile;
        x.Error = shpLibraryMessage;
        x.Atof = shpToNumber;
        return x;
    }();
    return &h;
}

SedimoError shpFileError(const QString &path)
{
    SedimoError e = SedimoError::fileAccess(path, kShpSource);
    if (!lastLibraryMessage().isEmpty())
        e = SedimoError(e.number(), e.description() + QStringLiteral(" (") + lastLibraryMessage() +
                                        QLatin1Char(')'),
                        kShpSource);
    lastLibraryMessage().clear();
    return e;
}

} // namespace

struct ShapeFileWriter::Handles
{
    std::unique_ptr<SHPInfo, ShpCloser> shp;
    std::unique_ptr<DBFInfo, DbfCloser> dbf;
};

// --- ShapeField ---------------------------------------------------------------

void ShapeField::setValue(const FieldValue &value)
{
    if (!m_writer || m_index < 0 || m_index >= m_writer->m_values.size())
        throw SedimoError::objectNotSet(kShpSource);
    m_writer->m_values[m_index] = value;
}

const QString &ShapeField::name() const
{
    static const QString none;
    if (!m_writer || m_index < 0 || m_index >= m_writer->m_columns.size())
        return none;
    return m_writer->m_columns.at(m_index).name;
}

// --- ShapeFieldList -------------------------------------------------------------

ShapeField ShapeFieldList::Add(const QString &name, int code, int width, int decimals)
{
    ShapeFileWriter &w = *m_writer;
    w.requireOpen();
    if (w.m_fieldsFixed)
        throw shpWriterError(QStringLiteral("Die Spalten der Shape-Datei sind bereits festgelegt."));
    for (const ShapeFileWriter::Column &c : w.m_columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            throw shpWriterError(QStringLiteral("Die Spalte ") + name +
                              QStringLiteral(" ist bereits vorhanden."));
    DBFFieldType type = FTString;
    int dbfWidth = width;
    int dbfDecimals = 0;
    switch (code) {
    case 10:
        if (width < 1 || width > 254)
            throw shpWriterError(QStringLiteral("Ungültige Breite der Textspalte ") + name);
        break;
    case 19:
        if (width < 1 || width > 19 || decimals < 0 || decimals >= width)
            throw shpWriterError(QStringLiteral("Ungültige Breite der Zahlenspalte ") + name);
        type = decimals > 0 ? FTDouble : FTInteger;
        dbfDecimals = decimals;
        break;
    case 4:
        // Every 32-bit value with its sign fits in 11 places.
        type = FTInteger;
        dbfWidth = 11;
        break;
    case 3:
        // -32768 takes six places.
        type = FTInteger;
        dbfWidth = 6;
        break;
    case 20:
        // Thirteen places before the point hold every coordinate of a
        // projected system; ten after it keep what a double carries there.
        type = FTDouble;
        dbfWidth = kDecimalWidth;
        dbfDecimals = kDecimalPlaces;
        break;
    default:
        throw shpWriterError(QStringLiteral("Nicht unterstützter Spaltentyp ") +
                          QString::number(code) + QStringLiteral(" der Spalte ") + name);
    }
    const QByteArray dbfName = Cp1252::encode(name);
    if (dbfName.isEmpty() ||
        DBFAddField(w.m_handles->dbf.get(), dbfName.constData(), type, dbfWidth, dbfDecimals) <
            0)
        throw shpWriterError(QStringLiteral("Die Spalte ") + name +
                          QStringLiteral(" kann nicht angelegt werden."));
    // Values follow the deletion flag, each at the end of the one before.
    const int offset = w.m_columns.isEmpty()
                           ? 1
                           : w.m_columns.last().offset + w.m_columns.last().width;
    w.m_columns.append({name, code, dbfWidth, dbfDecimals, offset});
    w.m_values.append(FieldValue::null());
    return ShapeField(m_writer, int(w.m_columns.size()) - 1);
}

ShapeField ShapeFieldList::Item(const QString &name)
{
    const QList<ShapeFileWriter::Column> &columns = m_writer->m_columns;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return ShapeField(m_writer, i);
    throw SedimoError(9, QStringLiteral("Index außerhalb des gültigen Bereichs: ") + name, kShpSource);
}

int ShapeFieldList::count() const
{
    return int(m_writer->m_columns.size());
}

// --- ShapeVertexList ------------------------------------------------------------

void ShapeVertexList::Add(double x, double y, double z)
{
    m_x.append(x);
    m_y.append(y);
    m_z.append(z);
}

namespace {

// A file of the set: the main file's name with its three-letter ending
// exchanged.
QString shpCompanion(const QString &mainPath, const char *ext)
{
    return mainPath.left(mainPath.size() - 3) + QLatin1String(ext);
}

} // namespace

// --- ShapeFileWriter ------------------------------------------------------------

ShapeFileWriter::ShapeFileWriter() = default;

ShapeFileWriter::~ShapeFileWriter()
{
    try {
        close();
    } catch (const SedimoError &) {
        // A destructor must not throw: the set that cannot take its place
        // is dropped, the earlier files stay.
        dropTemporaries();
    }
}

void ShapeFileWriter::Create(const QString &name, int mode, int type)
{
    if (mode != 1)
        throw shpWriterError(QStringLiteral("Nicht unterstützter Modus ") + QString::number(mode));
    if (!knownShapeType(type))
        throw shpWriterError(QStringLiteral("Nicht unterstützter Shape-Typ ") +
                          QString::number(type));
    close();
    m_columns.clear();
    m_values.clear();
    m_fieldsFixed = false;
    m_records = 0;
    clearPending();

    // The set is written under a hidden name of its own beside the target
    // and takes its place when complete (close): a run that dies on the way
    // leaves the earlier files whole. shapelib strips the extension and adds
    // its own ones.
    m_temporary = QFileInfo(name).absolutePath() + QStringLiteral("/.") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".shp");
    const QByteArray path = QFile::encodeName(m_temporary);
    auto handles = std::make_unique<Handles>();
    lastLibraryMessage().clear();
    handles->shp.reset(SHPCreateLL(path.constData(), type, shpHooks()));
    if (!handles->shp) {
        dropTemporaries();
        throw shpFileError(name);
    }
    // Language driver 3 ("Windows ANSI") marks the table as Windows-1252,
    // also for the characters 0x80 to 0x9F (driver 87 is read by GDAL as
    // ISO-8859-1, which turns "€" or "–" into control characters). No .cpg.
    handles->dbf.reset(DBFCreateLL(path.constData(), "LDID/3", shpHooks()));
    if (!handles->dbf) {
        handles.reset();
        dropTemporaries();
        throw shpFileError(name);
    }
    // The end-of-file mark after every record would make each next record
    // seek back over it; it is written once, after the last record (close).
    DBFSetWriteEndOfFileChar(handles->dbf.get(), 0);
    m_handles = std::move(handles);
    m_path = name;
    m_type = type;
}

ShapeFieldList &ShapeFileWriter::Fields()
{
    return m_fields;
}

void ShapeFileWriter::EndFieldDefinitions()
{
    requireOpen();
    if (m_fieldsFixed)
        throw shpWriterError(QStringLiteral("Die Spalten der Shape-Datei sind bereits festgelegt."));
    m_fieldsFixed = true;
}

ShapeVertexList &ShapeFileWriter::Vertices()
{
    return m_vertices;
}

void ShapeFileWriter::clearPending()
{
    m_vertices.m_x.clear();
    m_vertices.m_y.clear();
    m_vertices.m_z.clear();
    for (FieldValue &v : m_values)
        v = FieldValue::null();
}

void ShapeFileWriter::requireOpen() const
{
    if (!m_handles)
        throw SedimoError::objectNotSet(kShpSource);
}

void ShapeFileWriter::buildRecord()
{
    // A new record is blanks, the deletion flag among them; a Null value
    // fills its column with the table's Null mark, a text is copied up to
    // its first zero byte, a number right-aligned in its width.
    const Column &last = m_columns.last();
    m_record.fill(' ', last.offset + last.width);
    char *record = m_record.data();
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        const FieldValue &v = m_values.at(i);
        char *field = record + c.offset;
        if (v.isNull() || v.isEmpty()) {
            if (c.code != 10)
                std::memset(field, '*', size_t(c.width));
            continue;
        }
        if (c.code == 10) {
            const QString text = v.toString();
            if (text.size() > c.width)
                throw shpWriterError(QStringLiteral("Der Wert der Spalte ") + c.name +
                                  QStringLiteral(" ist länger als ") + QString::number(c.width) +
                                  QStringLiteral(" Zeichen."));
            Cp1252::encodeTo(text, field);
            if (void *zero = std::memchr(field, 0, size_t(text.size())))
                std::memset(zero, ' ', size_t(field + text.size() - static_cast<char *>(zero)));
            continue;
        }
        double d = 0;
        if (c.code == 4) {
            d = v.toLong(); // 13 for a non-number, 6 outside 32 bits
        } else if (c.code == 3) {
            const qint32 n = v.toLong();
            if (n < -32768 || n > 32767)
                throw SedimoError::overflow(kShpSource);
            d = n;
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok)
                throw SedimoError::typeMismatch(kShpSource);
            if (!std::isfinite(d))
                throw SedimoError::overflow(kShpSource);
        }
        char text[XBASE_FLD_MAX_WIDTH + 2];
        const int n = std::snprintf(text, sizeof text, "%*.*f", c.width, c.decimals, d);
        if (n < 0 || n > c.width)
            throw SedimoError::overflow(kShpSource);
        std::memcpy(field, text, size_t(n));
    }
}

void ShapeFileWriter::WriteRecord()
{
    // Whatever happens, the next record starts empty.
    struct Clear
    {
        ShapeFileWriter *w;
        ~Clear() { w->clearPending(); }
    } clear{this};

    requireOpen();
    if (!m_fieldsFixed)
        throw shpWriterError(QStringLiteral("Die Spalten der Shape-Datei sind nicht festgelegt."));

    // The record is built before anything is written, so a value that does
    // not fit leaves the set as it was.
    if (!m_columns.isEmpty())
        buildRecord();

    const int n = m_vertices.count();
    std::unique_ptr<SHPObject, ObjectDestroyer> object;
    if (n == 0) {
        // shapelib cannot write an empty point; a Null shape keeps the
        // table in step with the geometries.
        object.reset(SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr));
    } else if (m_type == SHPT_POLYGONZ || m_type == SHPT_ARCZ) {
        const int partStart = 0;
        const int partType = SHPP_RING; // read for polygons only
        object.reset(SHPCreateObject(m_type, -1, 1, &partStart, &partType, n,
                                     m_vertices.m_x.constData(), m_vertices.m_y.constData(),
                                     m_vertices.m_z.constData(), nullptr));
    } else if (m_type == SHPT_POINT) {
        object.reset(SHPCreateSimpleObject(SHPT_POINT, 1, m_vertices.m_x.constData(),
                                           m_vertices.m_y.constData(), nullptr));
    } else {
        object.reset(SHPCreateSimpleObject(SHPT_POINTZ, 1, m_vertices.m_x.constData(),
                                           m_vertices.m_y.constData(),
                                           m_vertices.m_z.constData()));
    }
    if (!object)
        throw shpWriterError(QStringLiteral("Der Datensatz kann nicht angelegt werden."));
    const int record = SHPWriteObject(m_handles->shp.get(), -1, object.get());
    if (record < 0)
        throw shpFileError(m_path);

    // The whole record at once: one copy instead of one library call per
    // column.
    if (!m_columns.isEmpty() && !DBFWriteTuple(m_handles->dbf.get(), record, m_record.data()))
        throw shpFileError(m_path);
    ++m_records;
}

void ShapeFileWriter::close()
{
    // Closing writes the headers that make the set complete, and the
    // table's end-of-file mark after its last record.
    if (!m_handles)
        return;
    if (m_handles->dbf)
        DBFSetWriteEndOfFileChar(m_handles->dbf.get(), 1);
    m_handles.reset();
    bool complete = true;
    for (const char *ext : {"shp", "shx", "dbf"})
        complete = !shpFailedFiles().remove(QFile::encodeName(shpCompanion(m_temporary, ext))) &&
                   complete;
    if (!complete) {
        dropTemporaries();
        throw shpFileError(m_path);
    }
    // Each file takes its place whole, the main file last.
    for (const char *ext : {"dbf", "shx", "shp"}) {
        const QString target = std::strcmp(ext, "shp") == 0 ? m_path : shpCompanion(m_path, ext);
        const QString written = shpCompanion(m_temporary, ext);
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(written.toStdU16String()),
                                std::filesystem::path(target.toStdU16String()), ec);
        if (ec || !mHelper::giveNewFilePermissions(target)) {
            dropTemporaries();
            throw shpFileError(m_path);
        }
    }
    m_temporary.clear();
}

void ShapeFileWriter::dropTemporaries()
{
    if (m_temporary.isEmpty())
        return;
    for (const char *ext : {"shp", "shx", "dbf"})
        QFile::remove(shpCompanion(m_temporary, ext));
    m_temporary.clear();
}


void ShapeFileWriter::writeProjection(qint32 epsg) const
{
    if (!Module1::existsEPSGSrText())
        return;
    const QString text = Navigation::getSQLResult(QStringLiteral("srText"),
                                                  QStringLiteral("tbEPSG"),
                                                  QStringLiteral("EPSGID = ") +
                                                      QString::number(epsg));
    mStringFunctions::writeTextFile(text, shpCompanion(m_path, "prj"));
}

void ShapeFileWriter::removeCompanions(const QString &mainPath)
{
    for (const char *ext : {"dbf", "shx", "prj"})
        modShellKill::shellDeleteFiles(shpCompanion(mainPath, ext), true);
}
