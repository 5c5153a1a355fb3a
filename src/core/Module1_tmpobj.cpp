/*
 * Keeps lists of record IDs in text files, one file for each kind, and turns a list into a
 * database query. Adding appends to the file, while removing reads the whole list, filters it and
 * writes it back. For a query the text is reduced to whole numbers, which become the condition of
 * a SELECT chosen by kind. The files are the only state: each call works out the path anew and
 * keeps nothing in memory afterwards.
 */
#include "Module1_tmpobj.h"

#include "OutputFile.h"
#include "Cp1252.h"
#include "ErrPtnr.h"
#include "FieldValue.h"
#include "SedimoError.h"
#include "TextLiterals.h"
#include "db/Navigation_sql.h"
#include "db/Recordset.h"
#include "mHelper.h"
#include "mStringFunctions.h"
#include "modShellKill.h"

#include <QFile>
#include <QSet>

namespace Module1 {
namespace {

const QString kTmpObjModule = QStringLiteral("Module1");
constexpr int kMaxLineLength = 255;

bool isKnownKind(qint16 kind)
{
    return kind >= 1 && kind <= 3;
}

// A line the readers keep at all: not empty and not over-long.
bool isUsableLine(const QString &line)
{
    return !line.isEmpty() && line.size() <= kMaxLineLength;
}

// The line as a record ID: only a plain decimal integer counts, so that
// nothing else in the file ever reaches a query.
bool idOfLine(const QString &line, qint32 &id)
{
    if (!isUsableLine(line))
        return false;
    const int start = line.startsWith(QLatin1Char('-')) ? 1 : 0;
    // A lone minus sign has no digits and is no ID.
    if (start == line.size())
        return false;
    // toInt alone would also accept blanks around the number or a leading plus sign, so each
    // character is checked first.
    for (int i = start; i < line.size(); ++i) {
        if (line.at(i) < QLatin1Char('0') || line.at(i) > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    // Digits alone do not make a valid ID: 3000000000 passes the loop but exceeds 32 bits, so ok
    // becomes false.
    id = line.toInt(&ok, 10);
    return ok;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Written aside and renamed, so that a failed write leaves the old list.
    OutputFile::writeWhole(path, bytes, OutputFile::Earlier::Replace, kTmpObjModule);
}

} // namespace

QString tmpObjFilePath(qint16 kind)
{
    switch (kind) {
    case 1:
        return mHelper::dataFolderBs() + QStringLiteral("tmp_F_obj.txt");
    case 2:
        return mHelper::dataFolderBs() + QStringLiteral("tmp_F_Nr.txt");
    case 3:
        return mHelper::dataFolderBs() + QStringLiteral("tmp_Bef.txt");
    default:
        // The empty path is the sign for an unknown kind; the callers test for it before they
        // touch the disk.
        return QString();
    }
}

QString readTmpObjFile(qint16 kind)
{
    ErrPtnr::Scope scope(
        kTmpObjModule, QStringLiteral("Public Function readTmpObjFile(typ As Integer) As String"));
    scope.param(QStringLiteral("typ"), FieldValue(int(kind)));
    QString text;
    scope.step([&] {
        const QString path = tmpObjFilePath(kind);
        // This return leaves only the lambda; the function goes on and returns the still empty
        // text.
        if (path.isEmpty() || !QFile::exists(path))
            return;
        text = mStringFunctions::readTextFile(path);
    });
    return text;
}

bool writeTmpObjFile(qint16 kind, const QString &text)
{
    ErrPtnr::Scope scope(kTmpObjModule,
                         QStringLiteral("Public Function writeTmpObjFile(typ As Integer, "
                                        "txt As String) As Boolean"));
    scope.param(QStringLiteral("typ"), FieldValue(int(kind)));
    bool result = false;
    scope.step([&] {
        const QString path = tmpObjFilePath(kind);
        if (path.isEmpty())
            return;
        writeFile(path, Cp1252::encode(text));
        // Reached only when writeFile has returned normally, so an exception from it leaves the
        // result false.
        result = true;
    });
    return result;
}

// Does not look for the ID in the list first: an ID added twice stands there twice. getTmpObjRs
// drops the repeat, and removeTmpObj takes out both lines.
bool addTmpObj(qint32 id, qint16 kind)
{
    ErrPtnr::Scope scope(kTmpObjModule,
                         QStringLiteral("Public Function addTmpObj(ID As Long, typ As "
                                        "Integer) As Boolean"));
    scope.param(QStringLiteral("ID"), FieldValue(id)).param(QStringLiteral("typ"),
                                                            FieldValue(int(kind)));
    bool result = false;
    scope.step([&] {
        const QString path = tmpObjFilePath(kind);
        if (path.isEmpty())
            return;
        QFile f(path);
        // Append mode creates a missing file and puts the new bytes at its end, so the existing
        // lines are not rewritten.
        if (!f.open(QIODevice::ReadWrite | QIODevice::Append))
            throw SedimoError::fileAccess(path, kTmpObjModule);
        QByteArray bytes;
        // The line break goes before the new ID, not after it: adding 7 to a file holding "12"
        // gives "12", CR LF, "7". A break after each ID would leave an empty last line.
        if (f.size() > 0)
            bytes = "\r\n";
        bytes += QByteArray::number(id);
        // QFile buffers its writes, so a full disk may show only when the buffer is flushed;
        // without the flush the write could look successful here.
        if (f.write(bytes) != bytes.size() || !f.flush())
            throw SedimoError::fileAccess(path, kTmpObjModule);
        f.close();
        // Asked after close, because closing can fail as well.
        result = f.error() == QFileDevice::NoError;
    });
    return result;
}

bool removeTmpObj(qint16 kind, qint32 id)
{
    ErrPtnr::Scope scope(kTmpObjModule,
                         QStringLiteral("Public Function removeTmpObj(typ As Integer, ID "
                                        "As Long) As Boolean"));
    scope.param(QStringLiteral("typ"), FieldValue(int(kind))).param(QStringLiteral("ID"),
                                                                    FieldValue(id));
    bool result = false;
    scope.step([&] {
        // An empty text may mean an unknown kind, a missing file or an empty file; in each case
        // there is nothing to remove and nothing is written.
        const QString text = readTmpObjFile(kind);
        if (text.isEmpty())
            return;
        const QString idText = QString::number(id);
        QStringList kept;
        for (const QString &line : mStringFunctions::splitToArray(text, kCrLf)) {
            if (line != idText && isUsableLine(line))
                kept << line;
        }
        // When no line is left this writes an empty file instead of deleting it; addTmpObj then
        // finds size 0 and starts without a line break. An ID that was not in the list still
        // causes a rewrite and gives the same answer.
        result = writeTmpObjFile(kind, kept.join(kCrLf));
    });
    return result;
}

bool clearTmpObj(qint16 kind)
{
    ErrPtnr::Scope scope(kTmpObjModule,
                         QStringLiteral("Public Function clearTmpObj(typ As Integer) As Boolean"));
    scope.param(QStringLiteral("typ"), FieldValue(int(kind)));
    bool result = false;
    scope.step([&] {
        const QString path = tmpObjFilePath(kind);
        if (path.isEmpty())
            return;
        result = modShellKill::shellDeleteFiles(path);
    });
    return result;
}

QList<qint32> tmpObjIds(const QString &text)
{
    QList<qint32> ids;
    for (const QString &line : mStringFunctions::splitToArray(text, kCrLf)) {
        qint32 id = 0;
        if (idOfLine(line, id))
            ids << id;
    }
    return ids;
}

Recordset getTmpObjRs(qint16 kind)
{
    ErrPtnr::Scope scope(kTmpObjModule,
                         QStringLiteral("Public Function getTmpObjRs(typ As Integer) As "
                                        "ADODB.Recordset"));
    scope.param(QStringLiteral("typ"), FieldValue(int(kind)));
    Recordset rs;
    scope.step([&] {
        // The switch below treats every kind other than 1 and 2 as features, so an unknown kind
        // has to stop here; rs then stays as constructed.
        if (!isKnownKind(kind))
            return;
        // Only whole numbers reach the statement, each written by us.
        QStringList idTexts;
        QSet<qint32> seen;
        for (qint32 id : tmpObjIds(readTmpObjFile(kind))) {
            // Names each ID once, at its first place: 5, 7, 5 becomes 5, 7. The order of the rows
            // comes from ORDER BY, not from this list.
            if (!seen.contains(id)) {
                seen.insert(id);
                idTexts << QString::number(id);
            }
        }
        QString sql;
        QString idColumn;
        QString order;
        switch (kind) {
        case 1:
            // A single find reaches its excavation through its find group, hence two joins. As
            // inner joins they drop a find without a matching group or excavation. Rows are sorted
            // by group first, then by find within the group.
            sql = QStringLiteral(
                "SELECT tbEFund.FndID, tbAusgrab.AsgTxt, tbFundGrp.FndNr, tbEFund.FndNr "
                "FROM (tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) "
                "INNER JOIN tbAusgrab ON tbFundGrp.FndAsgNr = tbAusgrab.AsgID");
            idColumn = QStringLiteral("tbEFund.FndID");
            order = QStringLiteral("tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                                   "tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3");
            break;
        case 2:
            sql = QStringLiteral("SELECT tbFundGrp.FndGrpID, tbAusgrab.AsgTxt, tbFundGrp.FndNr "
                                 "FROM tbFundGrp INNER JOIN tbAusgrab "
                                 "ON tbFundGrp.FndAsgNr = tbAusgrab.AsgID");
            idColumn = QStringLiteral("tbFundGrp.FndGrpID");
            order = QStringLiteral("tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3");
            break;
        default:
            sql = QStringLiteral("SELECT tbBefund.BfnID, tbAusgrab.AsgTxt, tbBefund.BfnNr "
                                 "FROM tbBefund INNER JOIN tbAusgrab "
                                 "ON tbBefund.BfnAsgNr = tbAusgrab.AsgID");
            idColumn = QStringLiteral("tbBefund.BfnID");
            order = QStringLiteral("tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3");
            break;
        }
        // With no IDs there is nothing to put between the brackets of IN; the condition that is
        // never true still yields the columns. IDs 5 and 7 of kind 2 give "tbFundGrp.FndGrpID IN
        // (5, 7)".
        const QString condition = idTexts.isEmpty()
                                      ? QStringLiteral("1 = 0")
                                      : idColumn + QStringLiteral(" IN (")
                                            + idTexts.join(QStringLiteral(", ")) + QLatin1Char(')');
        rs = Navigation::executeSQL(sql + QStringLiteral(" WHERE ") + condition
                                    + QStringLiteral(" ORDER BY ") + order);
    });
    return rs;
}

} // namespace Module1
