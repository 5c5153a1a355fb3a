#include "core/db/RowsetXml.h"

#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamWriter>

namespace RowsetXml {

namespace {

const QString kModule = QStringLiteral("RowsetXml");

// A name usable as an attribute name without a prefix.
bool isXmlName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_\\x{C0}-\\x{FFFF}]"
                                                      "[A-Za-z0-9_.\\-\\x{B7}\\x{C0}-\\x{FFFF}]*$"));
    return !name.startsWith(QStringLiteral("xml"), Qt::CaseInsensitive) &&
           re.match(name).hasMatch();
}

struct Column
{
    QString attribute;
    bool renamed = false;
};

QList<Column> columns(const Recordset &rs)
{
    QList<Column> out;
    QSet<QString> used;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldInfo(i).name;
        Column c;
        if (isXmlName(name) && !used.contains(name.toLower())) {
            c.attribute = name;
        } else {
            c.renamed = true;
            c.attribute = QStringLiteral("c%1").arg(i);
            while (used.contains(c.attribute.toLower()))
                c.attribute += QLatin1Char('_');
        }
        used.insert(c.attribute.toLower());
        out << c;
    }
    return out;
}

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

QString valueText(const FieldInfo &field, const FieldValue &value)
{
    const QVariant v = value.toVariant();
    switch (field.type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (value.isNumeric())
            return QString::number(value.toLongLong());
        break;
    case QMetaType::Double:
        if (value.isNumeric())
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::Bool:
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

void save(Recordset &rows, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw SedimoError::fileAccess(path, kModule);
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("xml"));
    xml.writeNamespace(QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"),
                       QStringLiteral("s"));
    xml.writeNamespace(QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"),
                       QStringLiteral("dt"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:rowset"), QStringLiteral("rs"));
    xml.writeNamespace(QStringLiteral("#RowsetSchema"), QStringLiteral("z"));

    const QList<Column> cols = columns(rows);
    xml.writeStartElement(QStringLiteral("s:Schema"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    xml.writeStartElement(QStringLiteral("s:ElementType"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    for (int i = 0; i < cols.size(); ++i) {
        const FieldInfo field = rows.fieldInfo(i);
        xml.writeStartElement(QStringLiteral("s:AttributeType"));
        xml.writeAttribute(QStringLiteral("name"), cols[i].attribute);
        if (cols[i].renamed)
            xml.writeAttribute(QStringLiteral("rs:name"), field.name);
        xml.writeAttribute(QStringLiteral("rs:number"), QString::number(i + 1));
        xml.writeAttribute(QStringLiteral("rs:nullable"),
                           field.nullable ? QStringLiteral("true") : QStringLiteral("false"));
        writeDatatype(xml, field);
        xml.writeEndElement();
    }
    xml.writeEmptyElement(QStringLiteral("s:extends"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    xml.writeEndElement(); // s:ElementType
    xml.writeEndElement(); // s:Schema

    xml.writeStartElement(QStringLiteral("rs:data"));
    for (; !rows.isEOF(); rows.moveNext()) {
        xml.writeEmptyElement(QStringLiteral("z:row"));
        for (int i = 0; i < cols.size(); ++i) {
            const FieldValue value = rows.field(i);
            if (value.isNull() || value.isEmpty())
                continue;
            xml.writeAttribute(cols[i].attribute, valueText(rows.fieldInfo(i), value));
        }
    }
    xml.writeEndElement(); // rs:data
    xml.writeEndElement(); // xml
    xml.writeEndDocument();
    if (xml.hasError())
        throw SedimoError::fileAccess(path, kModule);
    // An old file goes only once the new one is complete.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw SedimoError::fileAccess(path, kModule);
    if (!file.commit())
        throw SedimoError::fileAccess(path, kModule);
}

} // namespace RowsetXml
