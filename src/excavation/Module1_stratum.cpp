#include "Module1_stratum.h"

#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_diary.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"

#include <QSaveFile>
#include <QWidget>

namespace {

const QString kIndent = QString(12, QLatin1Char(' '));

// The numbers of a stored id list, ", "-joined; "" for an empty list.
QString numberList(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    return Module1::getBfnNrList(stored.split(QLatin1Char(',')));
}

} // namespace

namespace Module1 {

QByteArray stratumListBytes(qint32 asgId)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT s.StratumName, s.StratumVor, s.StratumGleichzeitig, "
                       "s.StratumGleich, s.StratumNach FROM tbStratum s INNER JOIN tbBefund b "
                       "ON b.BfnID = s.BfnID WHERE b.BfnAsgNr = ? ORDER BY s.StratumID"),
        QVariantList{asgId});
    if (!rs.isOpen())
        throw SedimoError(91, QStringLiteral("Die Stratum-Listen konnten nicht gelesen werden."),
                          QStringLiteral("WriteStratum"));
    if (rs.isEOF())
        return QByteArray();
    QString name = Navigation::getAsgName(asgId);
    if (name.isEmpty())
        name = QStringLiteral(" ");
    QString text = QStringLiteral("Stratigraphic Dataset ") + name + kCrLf + kCrLf +
                   QStringLiteral("  Name") + kCrLf;
    for (; !rs.isEOF(); rs.moveNext()) {
        const QString vor = rs.field(1).toString();
        const QString gleichzeitig = rs.field(2).toString();
        const QString gleich = rs.field(3).toString();
        const QString nach = rs.field(4).toString();
        const QString above = numberList(nach), contemporary = numberList(gleichzeitig),
                      equal = numberList(gleich), below = numberList(vor);
        if (above.isEmpty() && contemporary.isEmpty() && equal.isEmpty() && below.isEmpty())
            continue;
        text += rs.field(0).toString() + kCrLf + kIndent + QStringLiteral("above: ") + above +
                kCrLf + kIndent + QStringLiteral("contemporary with: ") + contemporary + kCrLf +
                kIndent + QStringLiteral("equal to: ") + equal + kCrLf + kIndent +
                QStringLiteral("below: ") + below + kCrLf;
    }
    rs.close();
    return Cp1252::encode(text);
}

QString stratumFileName(const QString &chosen)
{
    if (chosen.endsWith(QLatin1String(".lst"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".lst");
}

void writeStratumFile(const QString &path, qint32 asgId)
{
    const QByteArray bytes = stratumListBytes(asgId);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SedimoError(75,
                          QStringLiteral("Die Datei konnte nicht geschrieben werden: ") +
                              file.errorString(),
                          QStringLiteral("WriteStratum"));
}

void WriteStratum(qint32 asgId, QWidget *focusBack)
{
    FileRequest r;
    r.title = QStringLiteral("Speichern");
    r.folder = mHelper::dataFolder();
    r.fileName = mHelper::dataFolderBs() + QStringLiteral("SedimoStratum.lst");
    r.filter = QStringLiteral("LST-Format (*.lst)");
    r.save = true;
    r.owner = focusBack;
    const QString chosen = DialogService::instance().file(r);
    if (focusBack)
        focusBack->activateWindow();
    if (chosen.isEmpty())
        return;
    writeStratumFile(stratumFileName(chosen), asgId);
}

} // namespace Module1
