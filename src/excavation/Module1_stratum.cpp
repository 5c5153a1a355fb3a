/*
 * Builds the list export as one text in memory and writes it in one go. WriteStratum asks for the
 * file name, stratumFileName completes it, and writeStratumFile gets the bytes from
 * stratumListBytes before it hands them to OutputFile. The stored lists hold feature ids, so the
 * rows are read first, then the numbers of the ids they name, and only then is the text put
 * together.
 */
#include "Module1_stratum.h"

#include "core/OutputFile.h"
#include "BfnNumbers.h"

#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_diary.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mHelper.h"

#include <QWidget>

namespace {

const QString kIndent = QString(12, QLatin1Char(' '));

// The ids of a stored list as the number list reads them: every part
// between the commas, an empty one as 0; no ids for an empty list.
QList<qint32> listIds(const QString &stored)
{
    QList<qint32> ids;
    // Splitting an empty string gives one empty part, which would read as id 0. Within a list
    // empty parts are kept: "3,,7" gives 3, 0, 7.
    if (stored.isEmpty())
        return ids;
    for (const QString &part : stored.split(QLatin1Char(',')))
        ids << Module1::nzLong(FieldValue(part));
    return ids;
}

// The numbers of the ids, ", "-joined.
QString numberList(const QList<qint32> &ids, const BfnNumbers &numbers)
{
    QStringList out;
    out.reserve(ids.size());
    for (const qint32 id : ids)
        out << numbers.number(id);
    return out.join(QStringLiteral(", "));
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
    // A failed read must not pass for an excavation without stratum rows, which gives empty bytes
    // below.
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
    // The rows first, then the numbers of every id they name, read a few
    // statements at a time: the excavation's features, then any others.
    struct Row
    {
        QString name;
        QList<qint32> vor, gleichzeitig, gleich, nach;
    };
    QList<Row> rows;
    rows.reserve(int(rs.recordCount()));
    QList<qint32> named;
    for (; !rs.isEOF(); rs.moveNext()) {
        // The indexes follow the SELECT's column order: name, Vor, Gleichzeitig, Gleich, Nach.
        rows.append({rs.field(0).toString(), listIds(rs.field(1).toString()),
                     listIds(rs.field(2).toString()), listIds(rs.field(3).toString()),
                     listIds(rs.field(4).toString())});
        const Row &row = rows.last();
        // Collects the ids of all four lists; an id named by several rows is in here several
        // times.
        named << row.vor << row.gleichzeitig << row.gleich << row.nach;
    }
    rs.close();
    BfnNumbers numbers;
    numbers.add(HarrisMatrix::readFeatures(asgId));
    numbers.read(named);
    for (const Row &row : rows) {
        // The labels say how the row's own unit lies to those listed: it is above the ones in nach
        // and below the ones in vor, so the pairing is crossed on purpose.
        const QString above = numberList(row.nach, numbers),
                      contemporary = numberList(row.gleichzeitig, numbers),
                      equal = numberList(row.gleich, numbers), below = numberList(row.vor, numbers);
        if (above.isEmpty() && contemporary.isEmpty() && equal.isEmpty() && below.isEmpty())
            continue;
        // Once one list has entries, all four lines are written, the empty ones with their label
        // alone.
        text += row.name + kCrLf + kIndent + QStringLiteral("above: ") + above + kCrLf + kIndent +
                QStringLiteral("contemporary with: ") + contemporary + kCrLf + kIndent +
                QStringLiteral("equal to: ") + equal + kCrLf + kIndent + QStringLiteral("below: ") +
                below + kCrLf;
    }
    return Cp1252::encode(text);
}

QString stratumFileName(const QString &chosen)
{
    // "plan.LST" stays as it is, while "plan.txt" becomes "plan.txt.lst".
    if (chosen.endsWith(QLatin1String(".lst"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".lst");
}

void writeStratumFile(const QString &path, qint32 asgId)
{
    // Built before the path is touched, so a failed read throws with an earlier file unchanged.
    const QByteArray bytes = stratumListBytes(asgId);
    OutputFile::writeWhole(path, bytes, OutputFile::Earlier::Replace,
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
    // Comes before the test for a cancelled dialog, so that the window is activated again in that
    // case too.
    if (focusBack)
        focusBack->activateWindow();
    if (chosen.isEmpty())
        return;
    writeStratumFile(stratumFileName(chosen), asgId);
}

} // namespace Module1
