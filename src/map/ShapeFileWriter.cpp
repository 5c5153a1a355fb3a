/*
 * Writes a shapefile set, geometry and dBASE table, through shapelib, one record at a time. Create
 * opens the files, columns are added through Fields() and fixed by EndFieldDefinitions, and then
 * each record is built from Vertices() and the field values and written by WriteRecord. Vertices
 * and values wait in the writer until that call and are emptied after it, whether it succeeds or
 * throws. File access runs through hooks defined here, and shapelib's last message travels through
 * a shared string into the thrown error. The set is complete only after close, which the
 * destructor also calls.
 */
#include "ShapeFileWriter.h"

#include "core/Cp1252.h"
#include "core/SedimoError.h"

#include <QFile>
#include <QVarLengthArray>

#include <shapefil.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kSource = QStringLiteral("ShapeFileWriter");

SedimoError writerError(const QString &text)
{
    return SedimoError(5, text, kSource);
}

// unique_ptr calls these deleters only for a non-null handle, so a create that failed closes
// nothing.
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

// The text of a value as the table stores it: Windows-1252 bytes.
QByteArray textBytes(const FieldValue &value)
{
    return Cp1252::encode(value.toString());
}

// shapelib seeks before every record it writes, also when it appends right
// where it stands; a real seek empties the stream's buffer each time (a
// system call per record and file). These hooks keep the position and seek
// only when it changes, so appended records stay buffered.
struct TrackedFile
{
    FILE *file = nullptr;
    // Read, write and seek below must keep this up to date: tellFile answers from it, and seekFile
    // decides by it whether to seek at all.
    SAOffset position = 0;
};

// The handle shapelib carries around is really a TrackedFile pointer, not a FILE pointer. The
// hooks that take a handle therefore have to be replaced together; a default one would treat the
// pointer as a FILE.
TrackedFile *tracked(SAFile f)
{
    return reinterpret_cast<TrackedFile *>(f);
}

// One message is shared by all writers, because the error hook receives only a text and nothing
// that tells which file it belongs to.
QString &lastLibraryMessage()
{
    static QString message;
    return message;
}

SAFile openFile(const char *name, const char *access)
{
    FILE *f = std::fopen(name, access);
    if (!f)
        return nullptr;
    // The buffer size has to be set before the first read or write on the stream. It is 65,536
    // bytes, allocated by the C library because no buffer is passed.
    std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    return reinterpret_cast<SAFile>(new TrackedFile{f, 0});
}

SAOffset readFile(void *p, SAOffset size, SAOffset count, SAFile f)
{
    const SAOffset n = std::fread(p, size, count, tracked(f)->file);
    // fread returns whole items, so three items of 8 bytes move the position by 24.
    tracked(f)->position += n * size;
    return n;
}

SAOffset writeFile(void *p, SAOffset size, SAOffset count, SAFile f)
{
    const SAOffset n = std::fwrite(p, size, count, tracked(f)->file);
    tracked(f)->position += n * size;
    return n;
}

SAOffset seekFile(SAFile f, SAOffset offset, int whence)
{
    TrackedFile *t = tracked(f);
    // Only an absolute offset can be compared with the position. After 100 bytes written at offset
    // 200 the position is 300, and a seek to 300 returns without touching the stream. Other seeks
    // are carried out, and ftell supplies the new absolute offset, also for those relative to the
    // current place or the end.
    if (whence == SEEK_SET && offset == t->position)
        return 0;
    if (std::fseek(t->file, long(offset), whence) != 0)
        return SAOffset(-1);
    t->position = SAOffset(std::ftell(t->file));
    return 0;
}

SAOffset tellFile(SAFile f)
{
    return tracked(f)->position;
}

int flushFile(SAFile f)
{
    return std::fflush(tracked(f)->file);
}

int closeFile(SAFile f)
{
    // fclose writes out what is still buffered, so a late write failure shows in its result. The
    // TrackedFile made by openFile is freed in either case, and the handle must not be used again.
    TrackedFile *t = tracked(f);
    const int result = std::fclose(t->file);
    delete t;
    return result;
}

int removeFile(const char *name)
{
    return std::remove(name);
}

void libraryMessage(const char *message)
{
    // Said with the error the writer throws, not on the console.
    lastLibraryMessage() = QString::fromLocal8Bit(message);
}

double toNumber(const char *text)
{
    return std::atof(text);
}

SAHooks *hooks()
{
    // Starting from shapelib's defaults gives members that are not replaced here a valid value.
    // The table is static, so the pointer handed to shapelib stays valid.
    static SAHooks h = [] {
        SAHooks x;
        SASetupDefaultHooks(&x);
        x.FOpen = openFile;
        x.FRead = readFile;
        x.FWrite = writeFile;
        x.FSeek = seekFile;
        x.FTell = tellFile;
        x.FFlush = flushFile;
        x.FClose = closeFile;
        x.Remove = removeFile;
        x.Error = libraryMessage;
        x.Atof = toNumber;
        return x;
    }();
    return &h;
}

SedimoError fileError(const QString &path)
{
    SedimoError e = SedimoError::fileAccess(path, kSource);
    // The library's text is added in parentheses behind the description. It is cleared afterwards,
    // so that a later failure without a message of its own does not repeat this one.
    if (!lastLibraryMessage().isEmpty())
        e = SedimoError(e.number(), e.description() + QStringLiteral(" (") + lastLibraryMessage() +
                                        QLatin1Char(')'),
                        kSource);
    lastLibraryMessage().clear();
    return e;
}

} // namespace

struct ShapeFileWriter::Handles
{
    // Members are destroyed in reverse order, so the table is closed before the geometry file.
    std::unique_ptr<SHPInfo, ShpCloser> shp;
    std::unique_ptr<DBFInfo, DbfCloser> dbf;
};

// --- ShapeField ---------------------------------------------------------------

void ShapeField::setValue(const FieldValue &value)
{
    // A ShapeField holds only a writer and a column position. Create empties the columns, so a
    // field kept from an earlier set fails here until a column exists again at its position. The
    // value is merely stored; WriteRecord checks it against the column's type and width.
    if (!m_writer || m_index < 0 || m_index >= m_writer->m_values.size())
        throw SedimoError::objectNotSet(kSource);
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
        throw writerError(QStringLiteral("Die Spalten der Shape-Datei sind bereits festgelegt."));
    // Names are compared without regard to case, just as Item does, so a lookup can match one
    // column at most.
    for (const ShapeFileWriter::Column &c : w.m_columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            throw writerError(QStringLiteral("Die Spalte ") + name +
                              QStringLiteral(" ist bereits vorhanden."));
    DBFFieldType type = FTString;
    int dbfWidth = width;
    int dbfDecimals = 0;
    switch (code) {
    case 10:
        if (width < 1 || width > 254)
            throw writerError(QStringLiteral("Ungültige Breite der Textspalte ") + name);
        break;
    case 19:
        // The width counts the whole text with sign and point: width 8 with 2 decimals leaves 5
        // places before the point.
        if (width < 1 || width > 19 || decimals < 0 || decimals >= width)
            throw writerError(QStringLiteral("Ungültige Breite der Zahlenspalte ") + name);
        type = decimals > 0 ? FTDouble : FTInteger;
        dbfDecimals = decimals;
        break;
    case 4:
        // Every 32-bit value with its sign fits in 11 places.
        type = FTInteger;
        dbfWidth = 11;
        break;
    default:
        throw writerError(QStringLiteral("Nicht unterstützter Spaltentyp ") +
                          QString::number(code) + QStringLiteral(" der Spalte ") + name);
    }
    const QByteArray dbfName = Cp1252::encode(name);
    if (dbfName.isEmpty() ||
        DBFAddField(w.m_handles->dbf.get(), dbfName.constData(), type, dbfWidth, dbfDecimals) <
            0)
        throw writerError(QStringLiteral("Die Spalte ") + name +
                          QStringLiteral(" kann nicht angelegt werden."));
    // Appended only after shapelib has accepted the column, so a position in m_columns and
    // m_values is also the table's field index. WriteRecord relies on this when it writes column
    // i.
    w.m_columns.append({name, code, dbfWidth, dbfDecimals});
    w.m_values.append(FieldValue::null());
    return ShapeField(m_writer, int(w.m_columns.size()) - 1);
}

ShapeField ShapeFieldList::Item(const QString &name)
{
    const QList<ShapeFileWriter::Column> &columns = m_writer->m_columns;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return ShapeField(m_writer, i);
    throw SedimoError(9, QStringLiteral("Index außerhalb des gültigen Bereichs: ") + name, kSource);
}

int ShapeFieldList::count() const
{
    return int(m_writer->m_columns.size());
}

// --- ShapeVertexList ------------------------------------------------------------

void ShapeVertexList::Add(double x, double y, double z)
{
    // Three parallel lists instead of one list of points, because shapelib takes x, y and z as
    // separate arrays.
    m_x.append(x);
    m_y.append(y);
    m_z.append(z);
}

// --- ShapeFileWriter ------------------------------------------------------------

ShapeFileWriter::ShapeFileWriter() = default;

ShapeFileWriter::~ShapeFileWriter()
{
    close();
}

void ShapeFileWriter::Create(const QString &name, int mode, int type)
{
    // Mode and type are checked before close, so a refused call leaves a set that is still open
    // and its pending record untouched.
    if (mode != 1)
        throw writerError(QStringLiteral("Nicht unterstützter Modus ") + QString::number(mode));
    if (type != SHPT_POINTZ && type != SHPT_POLYGONZ)
        throw writerError(QStringLiteral("Nicht unterstützter Shape-Typ ") +
                          QString::number(type));
    close();
    m_columns.clear();
    m_values.clear();
    m_fieldsFixed = false;
    m_records = 0;
    clearPending();

    // shapelib strips the extension and adds its own ones.
    const QByteArray path = QFile::encodeName(name);
    // The handles stay local until both files exist. If the table cannot be created, leaving the
    // function closes the geometry file, and m_handles remains null, so later calls fail in
    // requireOpen.
    auto handles = std::make_unique<Handles>();
    lastLibraryMessage().clear();
    handles->shp.reset(SHPCreateLL(path.constData(), type, hooks()));
    if (!handles->shp)
        throw fileError(name);
    // Language driver 3 ("Windows ANSI") marks the table as Windows-1252,
    // also for the characters 0x80 to 0x9F (driver 87 is read by GDAL as
    // ISO-8859-1, which turns "€" or "–" into control characters). No .cpg.
    handles->dbf.reset(DBFCreateLL(path.constData(), "LDID/3", hooks()));
    if (!handles->dbf)
        throw fileError(name);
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
        throw writerError(QStringLiteral("Die Spalten der Shape-Datei sind bereits festgelegt."));
    // From here on Add refuses further columns and WriteRecord accepts records, so the records of
    // a set share the same columns.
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
    // The values are set to null rather than removed, since the list must stay as long as
    // m_columns.
    for (FieldValue &v : m_values)
        v = FieldValue::null();
}

void ShapeFileWriter::requireOpen() const
{
    if (!m_handles)
        throw SedimoError::objectNotSet(kSource);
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
        throw writerError(QStringLiteral("Die Spalten der Shape-Datei sind nicht festgelegt."));

    // The values are checked before anything is written, so a value that
    // does not fit leaves the set as it was.
    QVarLengthArray<QByteArray, 32> texts(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        const FieldValue &v = m_values.at(i);
        if (v.isNull() || v.isEmpty())
            continue;
        if (c.code == 10) {
            // The encoded text is kept for the second loop. Windows-1252 uses one byte per
            // character, so the byte count can be compared with the column width.
            texts[i] = textBytes(v);
            if (texts[i].size() > c.width)
                throw writerError(QStringLiteral("Der Wert der Spalte ") + c.name +
                                  QStringLiteral(" ist länger als ") + QString::number(c.width) +
                                  QStringLiteral(" Zeichen."));
        } else if (c.code == 4) {
            (void)v.toLong(); // 13 for a non-number, 6 outside 32 bits
        } else {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                throw SedimoError::typeMismatch(kSource);
            // Formatting the number shows the room it needs. With width 6 and 2 decimals, 123.456
            // becomes "123.46" and fits, while 1234.5 becomes "1234.50", seven characters, and
            // overflows. Infinity and NaN need their own test because their texts are short enough
            // to pass the width check.
            const QByteArray text = QByteArray::number(d, 'f', c.decimals);
            if (!std::isfinite(d) || text.size() > c.width)
                throw SedimoError::overflow(kSource);
        }
    }

    const int n = m_vertices.count();
    std::unique_ptr<SHPObject, ObjectDestroyer> object;
    if (n == 0) {
        // shapelib cannot write an empty point; a Null shape keeps the
        // table in step with the geometries.
        object.reset(SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr));
    } else if (m_type == SHPT_POLYGONZ) {
        // The vertices form a single ring starting at index 0, in the order they were added; no
        // closing vertex is appended here.
        const int partStart = 0;
        const int partType = SHPP_RING;
        object.reset(SHPCreateObject(SHPT_POLYGONZ, -1, 1, &partStart, &partType, n,
                                     m_vertices.m_x.constData(), m_vertices.m_y.constData(),
                                     m_vertices.m_z.constData(), nullptr));
    } else {
        // The count is fixed at 1, so a point record uses the first vertex even when more were
        // added.
        object.reset(SHPCreateSimpleObject(SHPT_POINTZ, 1, m_vertices.m_x.constData(),
                                           m_vertices.m_y.constData(),
                                           m_vertices.m_z.constData()));
    }
    if (!object)
        throw writerError(QStringLiteral("Der Datensatz kann nicht angelegt werden."));
    // -1 appends the shape. The index returned is then used as the table row, which keeps each
    // geometry and its values under the same number.
    const int record = SHPWriteObject(m_handles->shp.get(), -1, object.get());
    if (record < 0)
        throw fileError(m_path);

    DBFInfo *dbf = m_handles->dbf.get();
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        const FieldValue &v = m_values.at(i);
        int ok = 0;
        if (v.isNull() || v.isEmpty())
            ok = DBFWriteNULLAttribute(dbf, record, i);
        else if (c.code == 10)
            ok = DBFWriteStringAttribute(dbf, record, i, texts[i].constData());
        else if (c.code == 4)
            ok = DBFWriteIntegerAttribute(dbf, record, i, v.toLong());
        else
            ok = DBFWriteDoubleAttribute(dbf, record, i, v.toDouble());
        if (!ok)
            throw fileError(m_path);
    }
    // Reached only when the shape and all its values were accepted, so a failed record is not
    // counted.
    ++m_records;
}

void ShapeFileWriter::close()
{
    // Closing writes the headers that make the set complete, and the
    // table's end-of-file mark after its last record.
    if (m_handles && m_handles->dbf)
        DBFSetWriteEndOfFileChar(m_handles->dbf.get(), 1);
    // The deleters close both files here. m_handles is null afterwards, so a second call, such as
    // the destructor's after an explicit close, does nothing.
    m_handles.reset();
}
