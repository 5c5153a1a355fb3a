/*
 * Writes a recordset as an XML rowset, a schema followed by one element per row, and reads such a
 * file back into a disconnected recordset. Saving first gives each column an attribute name, then
 * writes the schema and the rows under those names. Reading goes through a Reader, which must have
 * the schema before the data, because the schema decides how each attribute of a row is parsed.
 * What a file declared about its columns travels along in FieldInfo (declaredColumn and
 * declaredType), so a recordset that was read is saved with the same declarations.
 */
#include "core/db/RowsetXml.h"

#include "core/NumberText.h"
#include "core/FieldValue.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/XmlText.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>

namespace RowsetXml {

namespace {

const QString kModule = QStringLiteral("RowsetXml");

// The format's namespaces, recognised by URI whatever prefix a file gives them.
const QString kSchemaNs = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kTypeNs = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString kRowsetNs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kRowNs = QStringLiteral("#RowsetSchema");

// The attributes of a column's data type kept as read, with the prefixes
// they are written with.
struct KeptAttribute
{
    const QString *ns;
    const char *local;
    const char *written;
};
// Serves both directions of reading a column: readColumn() collects these attributes under their
// written names, and columnAttributeName() leaves the same ones out of the column's own list. An
// attribute missing here would be kept as one of the column instead of its data type.
const KeptAttribute kDatatypeAttributes[] = {
    {&kTypeNs, "type", "dt:type"},
    {&kRowsetNs, "dbtype", "rs:dbtype"},
    {&kTypeNs, "maxLength", "dt:maxLength"},
    {&kRowsetNs, "long", "rs:long"},
    {&kRowsetNs, "precision", "rs:precision"},
    {&kRowsetNs, "scale", "rs:scale"},
    {&kRowsetNs, "fixedlength", "rs:fixedlength"},
    {&kRowsetNs, "maybenull", "rs:maybenull"},
};

// A missing attribute and one with an empty value give the same result, so callers cannot tell
// them apart.
QString declaredIn(const QList<QPair<QString, QString>> &attributes, const QString &name)
{
    for (const auto &a : attributes) {
        if (a.first == name)
            return a.second;
    }
    return QString();
}

QString declared(const FieldInfo &field, const QString &name)
{
    return declaredIn(field.declaredType, name);
}

// A name usable as an attribute name without a prefix.
bool isXmlName(const QString &name)
{
    // At least one character is needed, so an empty name fails too. "Feld x" fails for its blank,
    // "1a" for its leading digit and "a:b" for the colon, which would be read as a prefix. Names
    // that begin with xml, in whatever case, are reserved by the XML standard.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_\\x{C0}-\\x{FFFF}]"
                                                      "[A-Za-z0-9_.\\-\\x{B7}\\x{C0}-\\x{FFFF}]*$"));
    return !name.startsWith(QStringLiteral("xml"), Qt::CaseInsensitive) &&
           re.match(name).hasMatch();
}

struct Column
{
    // The name of the column's attribute in the row elements. When renamed is set it differs from
    // the field's name, and the schema must carry the real one as rs:name.
    QString attribute;
    bool renamed = false;
};

// The columns a file holds: the fields, then the hidden columns.
QList<FieldInfo> savedColumns(const Recordset &rs)
{
    // The order is relied on in save(), which takes an index from fieldCount() on as a hidden
    // column.
    QList<FieldInfo> out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out << rs.fieldInfo(i);
    for (int i = 0; i < rs.hiddenFieldCount(); ++i)
        out << rs.hiddenFieldInfo(i);
    return out;
}

// Each column's attribute name in the rows: the one its file gave it, else
// its own name where that can be one, else c<index>.
QList<Column> columns(const QList<FieldInfo> &fields)
{
    QList<Column> out;
    // Holds the names in lower case, so two columns whose names differ only in case do not share
    // one. The fields "BfnNr", "Feld x" and "bfnnr" become BfnNr, c1 and c2: the second is no XML
    // name, the third is already taken.
    QSet<QString> used;
    for (int i = 0; i < fields.size(); ++i) {
        const QString name = fields[i].name;
        const QString alias = declaredIn(fields[i].declaredColumn, QStringLiteral("name"));
        Column c;
        if (isXmlName(alias) && !used.contains(alias.toLower())) {
            c.attribute = alias;
            c.renamed = alias != name;
        } else if (isXmlName(name) && !used.contains(name.toLower())) {
            c.attribute = name;
        } else {
            c.renamed = true;
            c.attribute = QStringLiteral("c%1").arg(i);
            // An earlier column may itself be called c1; the column with index 1 then becomes c1_.
            while (used.contains(c.attribute.toLower()))
                c.attribute += QLatin1Char('_');
        }
        used.insert(c.attribute.toLower());
        out << c;
    }
    return out;
}

// For a column without a declared type. Each type name written here is one that typeColumn() maps
// back to the same field type, so a new case needs its counterpart there.
void writeDatatype(QXmlStreamWriter &xml, const FieldInfo &field)
{
    xml.writeStartElement(QStringLiteral("s:datatype"));
    switch (field.type) {
    case QMetaType::Int:
        xml.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("int"));
        xml.writeAttribute(QStringLiteral("dt:maxLength"), QStringLiteral("4"));
        break;
    case QMetaType::LongLong:
        xml.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("i8"));
        xml.writeAttribute(QStringLiteral("dt:maxLength"), QStringLiteral("8"));
        break;
    case QMetaType::Double:
        xml.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("float"));
        xml.writeAttribute(QStringLiteral("dt:maxLength"), QStringLiteral("8"));
        break;
    case QMetaType::QDateTime:
        xml.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("dateTime"));
        break;
    case QMetaType::Bool:
        xml.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("boolean"));
        break;
    case QMetaType::QByteArray:
        xml.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("bin.hex"));
        xml.writeAttribute(QStringLiteral("dt:maxLength"), QStringLiteral("2147483647"));
        xml.writeAttribute(QStringLiteral("rs:long"), QStringLiteral("true"));
        break;
    default:
        xml.writeAttribute(QStringLiteral("dt:type"), QStringLiteral("string"));
        // A text column without a defined size is declared as a long one.
        if (field.definedSize > 0) {
            xml.writeAttribute(QStringLiteral("dt:maxLength"), QString::number(field.definedSize));
        } else {
            xml.writeAttribute(QStringLiteral("dt:maxLength"), QStringLiteral("1073741823"));
            xml.writeAttribute(QStringLiteral("rs:long"), QStringLiteral("true"));
        }
        break;
    }
    xml.writeEndElement();
}

// A column read from a rowset file: its attribute type's attributes as the
// file gave them (its name in the rows as the rows are written), its data
// type's after them.
void writeReadColumn(QXmlStreamWriter &xml, const FieldInfo &field, const Column &column)
{
    // Two values are not copied from the file but taken from the present state: the attribute
    // name, which must be the one used in the rows, and the real name. The rest goes out in the
    // order it was read.
    bool realName = false;
    for (const auto &a : field.declaredColumn) {
        if (a.first == u"name") {
            xml.writeAttribute(a.first, column.attribute);
        } else if (a.first == u"rs:name") {
            realName = true;
            xml.writeAttribute(a.first, field.name);
        } else {
            xml.writeAttribute(a.first, a.second);
        }
    }
    // Needed when columns() had to give up the file's name. With the attributes "a" and "A" the
    // second becomes c1, and without this line its name "A" would be lost. It must come before the
    // data type's element starts, since attributes can only follow their own start tag.
    if (!realName && column.renamed)
        xml.writeAttribute(QStringLiteral("rs:name"), field.name);
    xml.writeStartElement(QStringLiteral("s:datatype"));
    for (const auto &a : field.declaredType)
        xml.writeAttribute(a.first, a.second);
    xml.writeEndElement();
}

// A column with a declared type but no attributes of its own as read.
void writeDeclaredColumn(QXmlStreamWriter &xml, const FieldInfo &field)
{
    // The column's "not nullable" is left out when the data type says it already: with no
    // rs:nullable, readColumn() falls back to rs:maybenull and arrives at the same answer.
    const bool nullSaidByType = declared(field, QStringLiteral("rs:maybenull")) == u"false";
    if (field.nullable)
        xml.writeAttribute(QStringLiteral("rs:nullable"), QStringLiteral("true"));
    else if (!nullSaidByType)
        xml.writeAttribute(QStringLiteral("rs:nullable"), QStringLiteral("false"));
    xml.writeAttribute(QStringLiteral("rs:writeunknown"), QStringLiteral("true"));
    if (!field.baseTable.isEmpty())
        xml.writeAttribute(QStringLiteral("rs:basetable"), field.baseTable);
    if (!field.baseColumn.isEmpty())
        xml.writeAttribute(QStringLiteral("rs:basecolumn"), field.baseColumn);
    if (field.key)
        xml.writeAttribute(QStringLiteral("rs:keycolumn"), QStringLiteral("true"));
    if (field.autoIncrement)
        xml.writeAttribute(QStringLiteral("rs:autoincrement"), QStringLiteral("true"));
    xml.writeStartElement(QStringLiteral("s:datatype"));
    for (const auto &a : field.declaredType)
        xml.writeAttribute(a.first, a.second);
    xml.writeEndElement();
}

// The text must be one that the reader's parser for the column's type accepts. The declared type
// is asked first, since date, time and dateTime columns share the field type QDateTime and only
// the declaration tells which part to write. A number column whose value is not numeric falls
// through to the value's plain text.
QString valueText(const FieldInfo &field, const FieldValue &value)
{
    const QVariant v = value.toVariant();
    if (value.isDate() && !field.declaredType.isEmpty()) {
        const QString type = declared(field, QStringLiteral("dt:type"));
        if (type.compare(u"date", Qt::CaseInsensitive) == 0)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        if (type.compare(u"time", Qt::CaseInsensitive) == 0)
            return value.toDateTime().toString(QStringLiteral("HH:mm:ss"));
    }
    switch (field.type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (value.isNumeric())
            return QString::number(value.toLongLong());
        break;
    case QMetaType::Double:
        if (value.isNumeric())
            return NumberText::shortest(value.toDouble());
        break;
    case QMetaType::Bool:
        // The reader compares truth values without regard to case, so these two come back as
        // written.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex());
    default:
        break;
    }
    if (value.isDate())
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return value.toString();
}

} // namespace

// Rows are written from the recordset's current position on, and the recordset stands at its end
// afterwards.
void save(Recordset &rows, const QString &path)
{
    OutputFile file(path, OutputFile::Earlier::Replace, kModule);
    QXmlStreamWriter xml(&file.device());
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("xml"));
    // The elements and attributes below are written with their prefix as part of the name, so the
    // root must declare exactly these four prefixes.
    xml.writeNamespace(QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"),
                       QStringLiteral("s"));
    xml.writeNamespace(QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"),
                       QStringLiteral("dt"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:rowset"), QStringLiteral("rs"));
    xml.writeNamespace(QStringLiteral("#RowsetSchema"), QStringLiteral("z"));

    // fields and cols run in parallel: the same index means the same column in both, in the schema
    // as in the rows.
    const QList<FieldInfo> fields = savedColumns(rows);
    const QList<Column> cols = columns(fields);
    xml.writeStartElement(QStringLiteral("s:Schema"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    xml.writeStartElement(QStringLiteral("s:ElementType"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    if (rows.declaredUpdatable())
        xml.writeAttribute(QStringLiteral("rs:updatable"), QStringLiteral("true"));
    for (int i = 0; i < cols.size(); ++i) {
        const FieldInfo &field = fields[i];
        xml.writeStartElement(QStringLiteral("s:AttributeType"));
        // There are three kinds of column: one with the attributes of the file it was read from,
        // which brings its own number and flags; one with a declared data type only; and one
        // described by its field alone.
        if (!field.declaredColumn.isEmpty()) {
            writeReadColumn(xml, field, cols[i]);
            xml.writeEndElement();
            continue;
        }
        xml.writeAttribute(QStringLiteral("name"), cols[i].attribute);
        if (cols[i].renamed)
            xml.writeAttribute(QStringLiteral("rs:name"), field.name);
        // Numbers start at 1 and run on through the hidden columns. They give the reader the
        // column order.
        xml.writeAttribute(QStringLiteral("rs:number"), QString::number(i + 1));
        if (field.declaredType.isEmpty()) {
            xml.writeAttribute(QStringLiteral("rs:nullable"),
                               field.nullable ? QStringLiteral("true") : QStringLiteral("false"));
            writeDatatype(xml, field);
        } else {
            writeDeclaredColumn(xml, field);
        }
        xml.writeEndElement();
    }
    // The attribute after writeEmptyElement() still belongs to that element, which the writer
    // closes by itself when something else follows.
    xml.writeEmptyElement(QStringLiteral("s:extends"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    xml.writeEndElement(); // s:ElementType
    xml.writeEndElement(); // s:Schema

    xml.writeStartElement(QStringLiteral("rs:data"));
    for (; !rows.isEOF(); rows.moveNext()) {
        xml.writeEmptyElement(QStringLiteral("z:row"));
        for (int i = 0; i < cols.size(); ++i) {
            const FieldInfo &field = fields[i];
            // The hidden columns have their own count from 0: with five fields, index 6 is
            // hiddenField(1).
            const bool hidden = i >= rows.fieldCount();
            const FieldValue value =
                hidden ? rows.hiddenField(i - rows.fieldCount()) : rows.field(i);
            // No attribute is written for such a value. On reading, emptyRow() has already put a
            // null of the column's type in its place.
            if (value.isNull() || value.isEmpty())
                continue;
            if (field.type == QMetaType::QByteArray) // as bytes: not every value is UTF-8
                xml.writeAttribute(cols[i].attribute,
                                   QString::fromLatin1((hidden ? value.toVariant().toByteArray()
                                                               : rows.bytes(i))
                                                           .toHex()));
            else
                xml.writeAttribute(cols[i].attribute, XmlText::filtered(valueText(field, value)));
        }
    }
    xml.writeEndElement(); // rs:data
    xml.writeEndElement(); // xml
    xml.writeEndDocument();
    // The XML writer keeps a failed write to itself, so it is passed on to the file before the
    // commit.
    if (xml.hasError())
        file.fail();
    // The commit replaces an old file in one step: until then it stays whole.
    file.commit();
}

// ---- reading -----------------------------------------------------------------

namespace {

// How a column's values are read.
enum class ValueKind { Integer, Real, Flag, DateTime, Date, Time, Text, Uuid, Hex };

// One column of the schema while a file is read. Only field goes into the recordset; the rest
// steers the matching and parsing of row attributes and the order of the columns.
struct ReadColumn
{
    FieldInfo field;
    QString attribute; // its name in the rows
    QString typeName;  // dt:type as declared, for messages
    ValueKind kind = ValueKind::Text;
    // The limits of the declared type, which can be narrower than the field type: a ui1 column is
    // held as an int but takes 0 to 255 only.
    qint64 min = 0, max = 0; // of an integer
    int number = -1;         // rs:number, -1 when missing
    bool hidden = false;
};

// Recognises the format's elements and attributes by namespace and name.
bool is(QStringView ns, QStringView name, const QString &wantNs, const char *wantName)
{
    // The namespace is compared without regard to case, the local name exactly.
    return name == QLatin1String(wantName) && ns.compare(wantNs, Qt::CaseInsensitive) == 0;
}

// An attribute of an attribute type as it is written again, with the
// format's prefix of its namespace; "" for one of its data type (kept with
// the data type) and for one of a namespace the format does not know.
QString columnAttributeName(const QXmlStreamAttribute &a)
{
    // Without this test a data type attribute given on the column itself would be written twice,
    // once there and once on the data type.
    for (const KeptAttribute &k : kDatatypeAttributes) {
        if (is(a.namespaceUri(), a.name(), *k.ns, k.local))
            return QString();
    }
    const QStringView ns = a.namespaceUri();
    const QString local = a.name().toString();
    if (ns.isEmpty())
        return local;
    // The prefix comes from this table and not from the file, because save() declares its own
    // prefixes whatever the file called them.
    const struct
    {
        const QString *ns;
        const char *prefix;
    } known[] = {{&kRowsetNs, "rs:"}, {&kTypeNs, "dt:"}, {&kSchemaNs, "s:"}};
    for (const auto &k : known) {
        if (ns.compare(*k.ns, Qt::CaseInsensitive) == 0)
            return QLatin1String(k.prefix) + local;
    }
    return QString();
}

bool isTrue(QStringView v)
{
    // Anything else, an empty text included, counts as false. That suits the schema's flags; the
    // values of a truth column are checked more strictly in readRow().
    return v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"1" || v == u"-1";
}

void typeColumn(ReadColumn &c)
{
    // Type names are compared in lower case, so "dateTime" arrives here as "datetime". The name as
    // declared stays in typeName for messages.
    const QString t = c.typeName.toLower();
    // An unsigned type is held in a signed field type; the limits reject what the declared type
    // does not allow. In a ui2 column the value 70000 fails although an int could hold it.
    auto integer = [&c](QMetaType::Type type, qint64 min, qint64 max) {
        c.kind = ValueKind::Integer;
        c.field.type = type;
        c.min = min;
        c.max = max;
    };
    constexpr qint64 kLongMax = std::numeric_limits<qint64>::max();
    if (t == u"int" || t == u"i4")
        integer(QMetaType::Int, std::numeric_limits<qint32>::min(),
                std::numeric_limits<qint32>::max());
    else if (t == u"i2")
        integer(QMetaType::Int, -32768, 32767);
    else if (t == u"i1")
        integer(QMetaType::Int, -128, 127);
    else if (t == u"ui1")
        integer(QMetaType::Int, 0, 255);
    else if (t == u"ui2")
        integer(QMetaType::Int, 0, 65535);
    else if (t == u"i8")
        integer(QMetaType::LongLong, std::numeric_limits<qint64>::min(), kLongMax);
    else if (t == u"ui4")
        integer(QMetaType::LongLong, 0, 4294967295LL);
    else if (t == u"ui8") // beyond the largest signed 64-bit number it does not fit
        integer(QMetaType::LongLong, 0, kLongMax);
    else if (t == u"r4" || t == u"r8" || t == u"float" || t == u"number") {
        c.kind = ValueKind::Real;
        c.field.type = QMetaType::Double;
    } else if (t == u"boolean") {
        c.kind = ValueKind::Flag;
        c.field.type = QMetaType::Bool;
    } else if (t == u"datetime") {
        c.kind = ValueKind::DateTime;
        c.field.type = QMetaType::QDateTime;
    } else if (t == u"date") {
        c.kind = ValueKind::Date;
        c.field.type = QMetaType::QDateTime;
    } else if (t == u"time") {
        c.kind = ValueKind::Time;
        c.field.type = QMetaType::QDateTime;
    } else if (t == u"uuid") {
        c.kind = ValueKind::Uuid;
        c.field.type = QMetaType::QString;
    } else if (t == u"bin.hex") {
        c.kind = ValueKind::Hex;
        c.field.type = QMetaType::QByteArray;
    } else { // string, a missing or an unknown type: the text as written
        c.kind = ValueKind::Text;
        c.field.type = QMetaType::QString;
    }
}

// Reads exactly n ASCII digits from position at. It checks the length itself, so callers may ask
// beyond the end; out is of use only when the result is true.
bool digitsAt(QStringView v, qsizetype at, int n, int &out)
{
    if (at + n > v.size())
        return false;
    out = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t ch = v[at + i].unicode();
        if (ch < u'0' || ch > u'9')
            return false;
        out = out * 10 + (ch - u'0');
    }
    return true;
}

// hh:mm:ss with an optional fraction, which is dropped.
bool parseTime(QStringView v, QTime &out)
{
    // The order of the tests matters: the length is checked before v[2] and v[5] are touched.
    // "12:30:05.250" gives 12:30:05, while "12:30:05." is refused for its point without digits.
    int h, m, sec;
    if (!digitsAt(v, 0, 2, h) || v.size() < 8 || v[2] != u':' || !digitsAt(v, 3, 2, m) ||
        v[5] != u':' || !digitsAt(v, 6, 2, sec))
        return false;
    if (v.size() > 8) {
        if (v[8] != u'.' || v.size() == 9)
            return false;
        int digit;
        for (qsizetype i = 9; i < v.size(); ++i) {
            if (!digitsAt(v, i, 1, digit))
                return false;
        }
    }
    out = QTime(h, m, sec);
    // Digits in the right places are not enough: 25:00:00 passes the tests above and fails here.
    return out.isValid();
}

bool parseDate(QStringView v, QDate &out)
{
    // The length test comes first and guards the indexing behind it. A day that the calendar
    // lacks, such as 2023-02-30, has the right form and is refused by isValid().
    int y, mo, d;
    if (v.size() != 10 || !digitsAt(v, 0, 4, y) || v[4] != u'-' || !digitsAt(v, 5, 2, mo) ||
        v[7] != u'-' || !digitsAt(v, 8, 2, d))
        return false;
    out = QDate(y, mo, d);
    return out.isValid();
}

// The local time yyyy-mm-ddThh:mm:ss[.fraction] (no zone); a date type also
// takes the bare date, a time type the bare time. A local time costs a
// time-zone lookup (a file-system check unless TZ is set), and the rows of a
// member share their dates a lot: seen keeps the dates made so far.
bool parseDateTime(QStringView v, ValueKind kind, QHash<qint64, QDateTime> &seen, QDateTime &out)
{
    // The day that a bare time of day is put on, so that a time column can be held as a date
    // value.
    static const QDate kZeroDay(1899, 12, 30);
    QDate date;
    QTime time(0, 0);
    // The full form is tried first and is taken for each of the three kinds. A bare time is taken
    // for a time column only; a bare date for the other two, with midnight as its time.
    if (v.size() > 10 && v[10] == u'T') {
        if (!parseDate(v.first(10), date) || !parseTime(v.sliced(11), time))
            return false;
    } else if (kind == ValueKind::Time && parseTime(v, time)) {
        date = kZeroDay;
    } else if (kind != ValueKind::Time && parseDate(v, date)) {
    } else {
        return false;
    }
    // The full form may bring a part that the column's type does not have. It is replaced, so
    // equal dates or times compare as equal whatever form the file used.
    if (kind == ValueKind::Date)
        time = QTime(0, 0);
    else if (kind == ValueKind::Time)
        date = kZeroDay;
    // The digits of date and time in a row make the key: 2024-03-05T07:08:09 becomes
    // 20240305070809. Distinct times to the second so have distinct keys.
    const qint64 key = ((qint64(date.year()) * 100 + date.month()) * 100 + date.day()) * 1000000 +
                       (time.hour() * 100 + time.minute()) * 100 + time.second();
    auto it = seen.constFind(key);
    if (it == seen.constEnd())
        it = seen.insert(key, QDateTime(date, time));
    out = it.value();
    return out.isValid();
}

// The digits are gathered as an unsigned number and the sign is applied last, because the smallest
// signed 64-bit number has a magnitude one larger than the largest. A sign alone and an empty text
// are refused.
bool parseInteger(QStringView v, qint64 min, qint64 max, qint64 &out)
{
    qsizetype i = 0;
    const bool negative = !v.isEmpty() && v[0] == u'-';
    if (!v.isEmpty() && (v[0] == u'-' || v[0] == u'+'))
        ++i;
    if (i == v.size())
        return false;
    quint64 value = 0;
    for (; i < v.size(); ++i) {
        const char16_t ch = v[i].unicode();
        if (ch < u'0' || ch > u'9')
            return false;
        const unsigned digit = ch - u'0';
        // Tests before multiplying, since an unsigned overflow would wrap around unnoticed. After
        // 1844674407370955161 a digit 5 still fits, a digit 6 does not.
        if (value > (std::numeric_limits<quint64>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    if (negative) {
        if (value > quint64(std::numeric_limits<qint64>::max()) + 1)
            return false;
        // This one magnitude cannot be converted to a signed number and then negated, so it is
        // given directly.
        out = value == quint64(std::numeric_limits<qint64>::max()) + 1
                  ? std::numeric_limits<qint64>::min()
                  : -qint64(value);
    } else {
        if (value > quint64(std::numeric_limits<qint64>::max()))
            return false;
        out = qint64(value);
    }
    return out >= min && out <= max;
}

// A decimal with a point and an optional exponent; a comma, blanks and
// words such as "inf" are no number here.
bool parseReal(QStringView v, double &out)
{
    qsizetype i = 0;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+'))
        ++i;
    // Counts the digits on both sides of the point together: a number may lack one side, but "."
    // or "-" alone is refused. The test for codes below 128 is there because isDigit() also
    // accepts the digits of other scripts.
    int digits = 0;
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i)
        ++digits;
    if (i < v.size() && v[i] == u'.') {
        for (++i; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < v.size() && (v[i] == u'e' || v[i] == u'E')) {
        ++i;
        if (i < v.size() && (v[i] == u'-' || v[i] == u'+'))
            ++i;
        int expDigits = 0;
        for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i)
            ++expDigits;
        if (expDigits == 0)
            return false;
    }
    if (i != v.size())
        return false;
    // The form is settled by now; the conversion can still fail for a number too large for a
    // double, such as 1e999.
    bool ok = false;
    out = v.toDouble(&ok);
    return ok;
}

int hexDigit(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return -1;
}

// Strict, unlike QByteArray::fromHex(), which skips characters that are no hex digits: an odd
// length or a foreign character makes the value unreadable. "1F" gives 1 * 16 + 15 = 31.
bool parseHex(QStringView v, QByteArray &out)
{
    if (v.size() % 2 != 0)
        return false;
    out.resize(v.size() / 2);
    for (qsizetype i = 0; i < v.size(); i += 2) {
        const int hi = hexDigit(v[i].unicode());
        const int lo = hexDigit(v[i + 1].unicode());
        if (hi < 0 || lo < 0)
            return false;
        out[i / 2] = char(hi * 16 + lo);
    }
    return true;
}

// Reads one file, once. read() walks the root element and hands its children to readSchema() and
// readData(). The schema's columns are gathered in m_declared, put in order in m_cols, and each
// row is then a list of values in the order of m_cols. An error leaves by exception, at whatever
// depth it occurs.
class Reader
{
public:
    explicit Reader(const QString &path) : m_path(path) {}
    Recordset read();

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw SedimoError(321,
                          QStringLiteral("Die Datei \"%1\" ist keine lesbare Datensatzdatei: %2")
                              .arg(QDir::toNativeSeparators(m_path), what),
                          kModule);
    }
    [[noreturn]] void failXml() const
    {
        fail(QStringLiteral("%1 (Zeile %2, Spalte %3).")
                 .arg(m_xml.errorString())
                 .arg(m_xml.lineNumber())
                 .arg(m_xml.columnNumber()));
    }
    // readNextStartElement() returns false both at the end of the parent element and at an XML
    // error. Each loop over it is therefore followed by this check, or a broken file would pass as
    // a short one.
    void checkXml() const
    {
        if (m_xml.hasError())
            failXml();
    }
    void readSchema();
    void readRowType();
    void readColumn();
    void readData();
    void readRow(QList<QVariant> &row);
    void finishRow(QList<QVariant> &row);
    QList<QVariant> emptyRow() const;

    QString m_path;
    QXmlStreamReader m_xml;
    bool m_haveSchema = false;
    bool m_updatable = false;
    QList<ReadColumn> m_declared; // in document order, hidden ones too
    QList<ReadColumn> m_cols;     // in column order, the hidden ones last
    int m_visible = 0;            // the columns before the hidden ones
    // From a row's attribute name to the index in m_cols, case-sensitive as XML names are.
    QHash<QString, int> m_byAttribute;
    QList<QList<QVariant>> m_rows;
    // The cache of parseDateTime(), shared by all rows and date columns of the file.
    QHash<qint64, QDateTime> m_dates;
};

// Called with the reader on an AttributeType element and returns behind its end. The element's own
// attributes come first, then those of its datatype child; only when both are gathered can name,
// nullability and value kind be settled.
void Reader::readColumn()
{
    ReadColumn c;
    QString nullable, maybeNull, typeOnColumn;
    QList<QPair<QString, QString>> kept;
    auto keep = [&kept](const QXmlStreamAttributes &attrs) {
        for (const QXmlStreamAttribute &a : attrs) {
            for (const KeptAttribute &k : kDatatypeAttributes) {
                if (!is(a.namespaceUri(), a.name(), *k.ns, k.local))
                    continue;
                // Given on the attribute type and its data type both: the
                // data type's, read last, holds.
                const QString name = QString::fromLatin1(k.written);
                // A repeated attribute keeps its place in the list and takes the later value:
                // dt:type "string" on the column and "i4" on its data type leave a single dt:type,
                // "i4".
                auto same = std::find_if(kept.begin(), kept.end(),
                                         [&name](const auto &e) { return e.first == name; });
                if (same != kept.end())
                    same->second = a.value().toString();
                else
                    kept.append({name, a.value().toString()});
            }
        }
    };
    const QXmlStreamAttributes attrs = m_xml.attributes();
    QString alias, realName;
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView ns = a.namespaceUri(), n = a.name(), v = a.value();
        // Kept beside the evaluation below, so that writeReadColumn() can give back attributes
        // this code makes no use of. The name is empty for those that belong to the data type or
        // to an unknown namespace.
        if (const QString written = columnAttributeName(a); !written.isEmpty())
            c.field.declaredColumn.append({written, v.toString()});
        // The plain name is what the rows use; rs:name is the field's real name, given where that
        // cannot serve as an attribute.
        if (ns.isEmpty() && n == u"name")
            alias = v.toString();
        else if (is(ns, n, kRowsetNs, "name"))
            realName = v.toString();
        else if (is(ns, n, kRowsetNs, "number")) {
            bool ok = false;
            const int number = v.toInt(&ok);
            c.number = ok ? number : -1;
        } else if (is(ns, n, kRowsetNs, "nullable"))
            nullable = v.toString();
        else if (is(ns, n, kRowsetNs, "hidden"))
            c.hidden = isTrue(v);
        else if (is(ns, n, kRowsetNs, "basetable"))
            c.field.baseTable = v.toString();
        else if (is(ns, n, kRowsetNs, "basecolumn"))
            c.field.baseColumn = v.toString();
        else if (is(ns, n, kRowsetNs, "keycolumn"))
            c.field.key = isTrue(v);
        else if (is(ns, n, kRowsetNs, "autoincrement"))
            c.field.autoIncrement = isTrue(v);
    }
    // Must run before the loop, since keep() lets the later value win.
    keep(attrs); // a type given on the attribute type itself
    while (m_xml.readNextStartElement()) {
        if (is(m_xml.namespaceUri(), m_xml.name(), kSchemaNs, "datatype"))
            keep(m_xml.attributes());
        // Goes to the end of the child, so that the loop sees direct children only.
        m_xml.skipCurrentElement();
    }
    // Comes before the test for a name, so that a broken file is reported as an XML error with its
    // position.
    checkXml();
    if (alias.isEmpty())
        fail(QStringLiteral("Eine Spalte des Schemas hat keinen Namen (Zeile %1).")
                 .arg(m_xml.lineNumber()));
    c.attribute = alias;
    c.field.name = realName.isEmpty() ? alias : realName;
    c.field.declaredType = kept;
    // An unreadable or negative maxLength counts as 0, which stands for no defined size when the
    // column is written.
    for (const auto &k : kept) {
        if (k.first == u"dt:type")
            c.typeName = k.second;
        else if (k.first == u"rs:maybenull")
            maybeNull = k.second;
        else if (k.first == u"dt:maxLength")
            c.field.definedSize = std::max(0, k.second.toInt());
    }
    // rs:nullable decides where it is given, then rs:maybenull, and a column with neither is
    // nullable. With only rs:maybenull="false" the column is not nullable.
    c.field.nullable =
        !nullable.isEmpty() ? isTrue(nullable) : maybeNull.isEmpty() || isTrue(maybeNull);
    typeColumn(c);
    m_declared.append(c);
}

void Reader::readRowType()
{
    for (const QXmlStreamAttribute &a : m_xml.attributes()) {
        if (is(a.namespaceUri(), a.name(), kRowsetNs, "updatable"))
            m_updatable = isTrue(a.value());
    }
    while (m_xml.readNextStartElement()) {
        if (is(m_xml.namespaceUri(), m_xml.name(), kSchemaNs, "AttributeType"))
            readColumn();
        else
            m_xml.skipCurrentElement();
    }
    checkXml();
}

void Reader::readSchema()
{
    while (m_xml.readNextStartElement()) {
        if (is(m_xml.namespaceUri(), m_xml.name(), kSchemaNs, "ElementType") &&
            m_xml.attributes().value(QString(), QStringLiteral("name")) == u"row")
            readRowType();
        else
            m_xml.skipCurrentElement();
    }
    checkXml();
    // Columns in the order of their numbers where every column has one; the
    // hidden ones after them, likewise.
    m_cols.clear();
    QList<ReadColumn> hidden;
    for (const ReadColumn &c : m_declared)
        (c.hidden ? hidden : m_cols).append(c);
    // Each group is ordered by itself. A single column without a number leaves its group in
    // document order, as a partial numbering gives no full order; columns with equal numbers also
    // keep their document order.
    auto order = [](QList<ReadColumn> &cols) {
        const bool numbered = std::all_of(cols.cbegin(), cols.cend(),
                                          [](const ReadColumn &c) { return c.number >= 0; });
        if (numbered)
            std::stable_sort(
                cols.begin(), cols.end(),
                [](const ReadColumn &a, const ReadColumn &b) { return a.number < b.number; });
    };
    order(m_cols);
    order(hidden);
    // Taken before the hidden columns are added; from here on the index alone tells whether a
    // column is hidden.
    m_visible = int(m_cols.size());
    m_cols += hidden;
    // When two columns declare the same attribute name, the first in column order gets its values.
    for (int i = 0; i < m_cols.size(); ++i) {
        if (!m_byAttribute.contains(m_cols[i].attribute))
            m_byAttribute.insert(m_cols[i].attribute, i);
    }
    m_haveSchema = true;
}

QList<QVariant> Reader::emptyRow() const
{
    // A typed null for each column, so that a row has a value at each index of m_cols even when
    // its element gives few attributes. readRow() depends on that size, as it assigns by index.
    QList<QVariant> row;
    row.reserve(m_cols.size());
    for (const ReadColumn &c : m_cols)
        row.append(QVariant(QMetaType(c.field.type)));
    return row;
}

// Sets the columns the row element gives; attributes the schema does not
// declare are left alone.
void Reader::readRow(QList<QVariant> &row)
{
    // Only the columns named by the element are changed. That makes it usable on a fresh row as
    // well as on one already filled, which an update element needs.
    const QXmlStreamAttributes attrs = m_xml.attributes();
    // The index expected next, which saves a lookup for most attributes. If a row gives the
    // columns 0, 1, 4 and 5, the first two are met directly, 4 is looked up, and 5 is met directly
    // again.
    int guess = 0;
    for (const QXmlStreamAttribute &a : attrs) {
        if (!a.namespaceUri().isEmpty())
            continue;
        const QStringView name = a.name();
        int i = -1;
        // Rows name their columns in column order as a rule.
        if (guess < m_cols.size() && name == m_cols[guess].attribute)
            i = guess;
        else
            i = m_byAttribute.value(name.toString(), -1);
        if (i < 0)
            continue;
        guess = i + 1;
        const ReadColumn &c = m_cols[i];
        const QStringView v = a.value();
        // The number and date parsers would refuse an empty value. A text column keeps it as a
        // text, any other kind gets a null of its type.
        if (v.isEmpty()) {
            row[i] = c.kind == ValueKind::Text ? QVariant(QStringLiteral(""))
                                               : QVariant(QMetaType(c.field.type));
            continue;
        }
        bool ok = true;
        switch (c.kind) {
        case ValueKind::Integer: {
            qint64 n = 0;
            ok = parseInteger(v, c.min, c.max, n);
            // The narrowing to int loses nothing for a valid value, because the limits of an Int
            // column lie within the range of an int. After a failed parse the value does not
            // matter, since the throw below gives up the whole file.
            row[i] = c.field.type == QMetaType::Int ? QVariant(int(n)) : QVariant(n);
            break;
        }
        case ValueKind::Real: {
            double d = 0;
            ok = parseReal(v, d);
            row[i] = d;
            break;
        }
        // An unknown word is an error here and not false, so that a damaged value does not pass as
        // a real one.
        case ValueKind::Flag:
            if (v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"1" || v == u"-1")
                row[i] = true;
            else if (v.compare(u"false", Qt::CaseInsensitive) == 0 || v == u"0")
                row[i] = false;
            else
                ok = false;
            break;
        case ValueKind::DateTime:
        case ValueKind::Date:
        case ValueKind::Time: {
            QDateTime dt;
            ok = parseDateTime(v, c.kind, m_dates, dt);
            row[i] = dt;
            break;
        }
        case ValueKind::Hex: {
            QByteArray bytes;
            ok = parseHex(v, bytes);
            row[i] = bytes;
            break;
        }
        case ValueKind::Text:
        case ValueKind::Uuid:
            row[i] = v.toString();
            break;
        }
        if (!ok) {
            constexpr qsizetype kShown = 60;
            // A long value, such as a big hex column, is cut to its first 60 characters to keep
            // the message readable.
            const QString shown =
                v.size() > kShown ? v.first(kShown).toString() + u"…" : v.toString();
            // The row being read is not in m_rows yet, hence the + 1: with 4 finished rows the
            // message names record 5.
            throw SedimoError(
                13,
                QStringLiteral("Die Datei \"%1\" enthält in Datensatz %2, Spalte \"%3\" den Wert "
                               "\"%4\", der nicht zum Typ %5 der Spalte passt (Zeile %6).")
                    .arg(QDir::toNativeSeparators(m_path))
                    .arg(m_rows.size() + 1)
                    .arg(c.field.name, shown,
                         c.typeName.isEmpty() ? QStringLiteral("string") : c.typeName)
                    .arg(m_xml.lineNumber()),
                kModule);
        }
    }
}

void Reader::finishRow(QList<QVariant> &row)
{
    // Takes the values out of the caller's list, which must not be used again without a new
    // emptyRow().
    m_rows.append(std::move(row));
}

void Reader::readData()
{
    // The rows cannot be parsed without the columns' types, so a schema that only follows the data
    // is of no use.
    if (!m_haveSchema)
        fail(QStringLiteral("Sie enthält kein Schema \"RowsetSchema\" vor ihren Daten."));
    auto isRow = [this] { return is(m_xml.namespaceUri(), m_xml.name(), kRowNs, "row"); };
    while (m_xml.readNextStartElement()) {
        // These views belong to the current element and hold only until the reader moves on; the
        // inner loops therefore ask the reader again.
        const QStringView ns = m_xml.namespaceUri(), n = m_xml.name();
        if (isRow()) {
            QList<QVariant> row = emptyRow();
            readRow(row);
            m_xml.skipCurrentElement();
            finishRow(row);
        } else if (is(ns, n, kRowsetNs, "insert")) {
            while (m_xml.readNextStartElement()) {
                if (isRow()) {
                    QList<QVariant> row = emptyRow();
                    readRow(row);
                    finishRow(row);
                }
                m_xml.skipCurrentElement();
            }
        } else if (is(ns, n, kRowsetNs, "update")) {
            // The row as it was, then a row of the changed columns over it.
            QList<QVariant> row = emptyRow();
            bool any = false;
            while (m_xml.readNextStartElement()) {
                if (is(m_xml.namespaceUri(), m_xml.name(), kRowsetNs, "original")) {
                    while (m_xml.readNextStartElement()) {
                        if (isRow()) {
                            readRow(row);
                            any = true;
                        }
                        m_xml.skipCurrentElement();
                    }
                } else if (isRow()) {
                    readRow(row);
                    any = true;
                    m_xml.skipCurrentElement();
                } else {
                    m_xml.skipCurrentElement();
                }
            }
            // An update without a row element adds no record, where an empty row would otherwise
            // appear.
            if (any)
                finishRow(row);
        } else { // rs:delete and anything unknown: not rows of the file
            m_xml.skipCurrentElement();
        }
        checkXml();
    }
    checkXml();
}

Recordset Reader::read()
{
    QFile file(m_path);
    // Asked separately, so that a missing file and one that cannot be opened give different
    // errors.
    if (!QFileInfo::exists(m_path))
        throw SedimoError::fileNotFound(m_path, kModule);
    if (!file.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(m_path, kModule);
    m_xml.setDevice(&file);
    // A DOCTYPE is refused below before it takes effect; no entity of one
    // may be expanded either way.
    m_xml.setEntityExpansionLimit(0);
    bool rootSeen = false;
    // Passes over what stands around the root element, such as the XML declaration and comments.
    // The children of the root are consumed by the inner loop, so a start element met here is a
    // root.
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::DTD)
            fail(QStringLiteral("Sie enthält eine Dokumenttypdeklaration (DOCTYPE), die hier nicht "
                                "gelesen wird."));
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (rootSeen)
            fail(QStringLiteral("Sie hat mehr als ein Wurzelelement."));
        rootSeen = true;
        if (!m_xml.namespaceUri().isEmpty() || m_xml.name() != u"xml")
            fail(QStringLiteral("Ihr Wurzelelement ist \"%1\", nicht \"xml\".")
                     .arg(m_xml.qualifiedName().toString()));
        while (m_xml.readNextStartElement()) {
            const QStringView ns = m_xml.namespaceUri(), n = m_xml.name();
            // The first matching schema holds; a later one is skipped, so the columns cannot
            // change between the rows.
            if (is(ns, n, kSchemaNs, "Schema") && !m_haveSchema &&
                m_xml.attributes().value(QString(), QStringLiteral("id")) == u"RowsetSchema")
                readSchema();
            else if (is(ns, n, kRowsetNs, "data"))
                readData();
            else
                m_xml.skipCurrentElement();
            checkXml();
        }
        checkXml();
    }
    // Before the two tests below, so that a file broken early is reported with its XML error and
    // position and not as one without elements or schema.
    checkXml();
    if (!rootSeen)
        fail(QStringLiteral("Sie enthält kein Element."));
    if (!m_haveSchema)
        fail(QStringLiteral("Sie enthält kein Schema \"RowsetSchema\"."));

    // The fields are added in the order of m_cols, visible ones first, because the rows below hold
    // their values in that order. All fields and rows are in place before open() is called.
    Recordset rs = Recordset::disconnected();
    for (int i = 0; i < m_cols.size(); ++i) {
        if (i < m_visible)
            rs.appendField(m_cols[i].field);
        else
            rs.appendHiddenField(m_cols[i].field);
    }
    for (QList<QVariant> &row : m_rows)
        rs.appendRow(std::move(row));
    // The values were moved out above; what remains are emptied lists.
    m_rows.clear();
    // Kept so that save() can write the same rs:updatable again.
    rs.setDeclaredUpdatable(m_updatable);
    rs.open();
    return rs;
}

} // namespace

// Either a complete recordset comes back or an exception leaves; rows read before an error are
// dropped together with the Reader.
Recordset open(const QString &path)
{
    return Reader(path).read();
}

} // namespace RowsetXml
