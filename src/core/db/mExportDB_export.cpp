#include "core/db/mExportDB_export.h"

#include "core/Cp1252.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_files.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/mStringFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QVariant>

namespace mExportDB {

namespace {

const QString kModule = QStringLiteral("mExportDB");
const QString kCrLf = QStringLiteral("\r\n");

struct RunState
{
    std::shared_ptr<Connection> connection;
    bool databaseOpen = false;
};

RunState &runState()
{
    static RunState state;
    return state;
}

// A present value in its general form, line breaks kept.
QString plainText(const FieldValue &value)
{
    const QVariant v = value.toVariant();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case QMetaType::Double:
    case QMetaType::Float:
        return GermanFormat::generalNumber(value.toDouble());
    default:
        break;
    }
    if (value.isFlag())
        return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    if (value.isDate())
        return GermanFormat::generalDate(value.toDateTime());
    return value.toString();
}

bool missing(const FieldValue &value)
{
    return value.isNull() || value.isEmpty();
}

// Writes the bytes as the file at path: nothing reaches the path until the
// whole file is written; an old file there is deleted just before.
void writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw SedimoError::fileAccess(path, kModule);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw SedimoError::fileAccess(path, kModule);
    if (!file.commit())
        throw SedimoError::fileAccess(path, kModule);
}

QStringList columnNames(const Recordset &rs)
{
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldInfo(i).name;
    return names;
}

void writeText(Recordset &rs, const QString &path, const QString &delimiter)
{
    QString out = columnNames(rs).join(delimiter) + kCrLf;
    QStringList row;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        row.clear();
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << exportText(rs.field(i));
        out += row.join(delimiter) + kCrLf;
    }
    writeWhole(path, Cp1252::canEncode(out) ? Cp1252::encode(out)
                                            : QByteArray("\xEF\xBB\xBF") + out.toUtf8());
}

void writeHtml(Recordset &rs, const QString &path)
{
    QString out;
    for (const QString &line : mStringFunctions::htmlPageHead())
        out += line + kCrLf;
    QStringList names;
    for (const QString &name : columnNames(rs))
        names << QStringLiteral("<b>") + mStringFunctions::htmlEscape(name) + QStringLiteral("</b>");
    out += QStringLiteral("<TABLE CELLPADDING=1 CELLSPACING=1 Border=1><TR><TD>") +
           names.join(QStringLiteral("<TD>")) + kCrLf + QStringLiteral("<TR><TD>") + kCrLf;
    QStringList row;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        row.clear();
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << exportHtml(rs.field(i));
        out += row.join(QStringLiteral(" <TD> ")) + kCrLf + QStringLiteral("<TR><TD>");
    }
    out += QStringLiteral("</TABLE>") + kCrLf + QStringLiteral("</BODY>") + kCrLf +
           QStringLiteral("</HTML>") + kCrLf;
    writeWhole(path, Cp1252::encode(out));
}

} // namespace

QString exportText(const FieldValue &value)
{
    if (missing(value))
        return QString();
    return mStringFunctions::oneLine(plainText(value), QStringLiteral("; "));
}

QString exportHtml(const FieldValue &value)
{
    if (missing(value))
        return QStringLiteral("N/A");
    return mStringFunctions::oneLine(mStringFunctions::htmlEscape(plainText(value)), QStringLiteral("<br>"));
}

void exportDBEX(const QString &basePath, const QString &sql, bool openAfter,
                const QString &delimiter, bool text, bool html, bool xml, bool database,
                bool spreadsheet, const QString &sheetName)
{
    Q_UNUSED(sheetName);
    if (database || spreadsheet)
        throw SedimoError(5,
                          QStringLiteral("Diese Ausgabeart wird nicht unterstützt; es wurde "
                                         "nichts ausgegeben."),
                          kModule);
    ErrPtnr::Scope scope(kModule, QStringLiteral("Sub exportDBEX(strPath As String, strSQL As "
                                                 "String, bolOpen As Boolean, strDelimiter As "
                                                 "String, bolText As Boolean, bolHTML As Boolean, "
                                                 "bolXML As Boolean, bolDB As Boolean, bolXLS As "
                                                 "Boolean, strSheet As String)"));
    Recordset rs = Navigation::executeSQL(sql, nullptr, CursorLocation::Client);
    if (!rs.isOpen())
        return; // the statement's failure was reported and the user left
    if (rs.isBOF() && rs.isEOF()) {
        rs.close();
        return;
    }
    // A failed step lets the user go on with the next output or leave.
    if (text)
        scope.step([&] { writeText(rs, basePath + QStringLiteral(".txt"), delimiter); });
    if (html && !scope.left())
        scope.step([&] { writeHtml(rs, basePath + QStringLiteral(".html")); });
    if (xml && !scope.left())
        scope.step([&] {
            rs.moveFirst();
            RowsetXml::save(rs, basePath + QStringLiteral(".xml"));
        });
    if (scope.left())
        return;
    rs.close();
    if (openAfter) {
        for (const QString &ext : {QStringLiteral(".html"), QStringLiteral(".txt"),
                                   QStringLiteral(".xml")}) {
            if (QFileInfo::exists(basePath + ext)) {
                openFileWithShell(basePath + ext);
                break;
            }
        }
    }
}

bool openFileWithShell(const QString &path)
{
    Module1::openFileWithShell(nullptr, path, QFileInfo(path).absolutePath());
    return true;
}

std::shared_ptr<Connection> exportConnection()
{
    return runState().connection;
}

void setExportConnection(std::shared_ptr<Connection> connection)
{
    runState().connection = std::move(connection);
}

bool exportDBOpen()
{
    return runState().databaseOpen;
}

void setExportDBOpen(bool open)
{
    runState().databaseOpen = open;
}

ExportRun::ExportRun()
{
    setExportDBOpen(false);
}

ExportRun::~ExportRun()
{
    setExportConnection();
}

} // namespace mExportDB
