/*
 * Turns a list of ids into an export text, and turns such a text or another list file back into an
 * SQL condition. Reading takes two steps, which loadCondition joins: entriesOf settles whether the
 * entries are ids or record numbers, and condition picks the column and the literal form by that
 * answer. The header line written on export is what lets the reading side recognise ids whatever
 * the file is called.
 */
#include "search/ResultIdList.h"

#include "core/NumberListFile.h"
#include "core/db/SqlQuote.h"
#include "core/mStringFunctions.h"

#include <QFileInfo>

namespace ResultIdList {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

QString fileText(const QList<QVariant> &ids)
{
    QString text = header() + kLineEnd;
    for (const QVariant &id : ids)
        text += (id.isNull() ? QStringLiteral("N/A") : id.toString()) + kLineEnd;
    return text;
}

void write(const QString &path, const QList<QVariant> &ids)
{
    mStringFunctions::writeTextFile(fileText(ids), path, false);
}

Entries entriesOf(const QString &fileText, const QString &path, Kind kind)
{
    Entries result;
    const qsizetype firstEnd = fileText.indexOf(kLineEnd);
    const QString firstLine = firstEnd < 0 ? fileText : fileText.left(firstEnd);
    // The match is exact: a trailing blank or another letter case in the header leaves the choice
    // to the path.
    if (firstLine == header()) {
        result.ids = true;
        result.entries =
            NumberListFile::entries(firstEnd < 0 ? QString() : fileText.mid(firstEnd + 2));
        return result;
    }
    const QString tempList =
        kind == Kind::Features ? QStringLiteral("tmp_Bef.txt") : QStringLiteral("tmp_F_Nr.txt");
    result.ids = path.indexOf(tempList, 1) >= 1;
    result.entries = NumberListFile::entries(fileText);
    return result;
}

QString condition(const Entries &entries, Kind kind)
{
    QStringList taken;
    for (const QString &entry : entries.entries) {
        if (entry.isEmpty() || entry.size() > 255)
            continue;
        if (entries.ids) {
            bool ok = false;
            // An "N/A" line of an export fails this conversion and drops out, and "007" becomes 7,
            // so ids can stand unquoted in the statement.
            const qint64 id = entry.trimmed().toLongLong(&ok);
            if (ok && !entry.trimmed().isEmpty())
                taken.append(QString::number(id));
        } else {
            taken.append(Navigation::sqlQuote(entry));
        }
    }
    // Without this the result would be "IN ()", which standard SQL does not accept.
    if (taken.isEmpty())
        return {};
    const bool features = kind == Kind::Features;
    const QString column = entries.ids
                               ? (features ? QStringLiteral("tbBefund.BfnID")
                                           : QStringLiteral("tbFundGrp.FndGrpID"))
                               : (features ? QStringLiteral("tbBefund.BfnNr")
                                           : QStringLiteral("tbFundGrp.FndNr"));
    return QLatin1Char(' ') + column + QStringLiteral(" IN (") + taken.join(QStringLiteral(", "))
           + QStringLiteral(") ");
}

QString loadCondition(const QString &path, Kind kind)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    const QString text = mStringFunctions::readTextFile(path);
    return condition(entriesOf(text, path, kind), kind);
}

} // namespace ResultIdList
