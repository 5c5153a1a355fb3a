#include "mExportDB_text.h"

#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/SedimoError.h"
#include "core/db/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mExportDB {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QByteArray kBom("\xEF\xBB\xBF");

QString fieldText(const FieldValue &value)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    QString text = value.isDate()
                       ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                       : value.toString();
    text.replace(kCrLf, QStringLiteral(" [CRLF] "));
    text.replace(QLatin1Char('\n'), QStringLiteral(" [CRLF] "));
    text.replace(QLatin1Char('\r'), QStringLiteral(" [CRLF] "));
    return text;
}

} // namespace

QString textLines(Recordset &rs, const QString &delimiter, bool header)
{
    QString out;
    QStringList fields;
    if (header) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << rs.fieldInfo(i).name;
        out += fields.join(delimiter) + kCrLf;
    }
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        fields.clear();
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << fieldText(rs.field(i));
        out += fields.join(delimiter) + kCrLf;
    }
    return out;
}

QByteArray textFileBytes(const QString &lines)
{
    return Cp1252::canEncode(lines) ? Cp1252::encode(lines) : kBom + lines.toUtf8();
}

QString textFileText(const QByteArray &bytes)
{
    if (bytes.startsWith(kBom))
        return QString::fromUtf8(bytes.mid(kBom.size()));
    return Cp1252::decode(bytes);
}

bool ExportRsToTxt(Recordset &rs, const QString &path, bool message, const QString &delimiter)
{
    if (message || path.isEmpty()) {
        DialogService::msgBox(QStringLiteral("Nicht verfügbar: Text-Datei mit Rückfrage "
                                             "(in dieser Ausgabe noch nicht enthalten)"));
        return false;
    }
    if (!rs.isOpen() || rs.recordCount() == 0) {
        DialogService::msgBox(QStringLiteral("Keine Datensätze vorhanden"));
        return false;
    }
    QString target = path;
    if (!target.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        target += QStringLiteral(".txt");
    const QByteArray bytes = textFileBytes(textLines(rs, delimiter, true));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SedimoError::fileAccess(target, QStringLiteral("mExportDB"));
    return true;
}

} // namespace mExportDB
