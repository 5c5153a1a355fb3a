#include "mStrat.h"

#include "core/Cp1252.h"
#include "core/Module1_connection.h"
#include "core/Module1_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace mStrat {

namespace {

QString collapsed(const QString &line)
{
    return Module1::collapseRepeats(line, QStringLiteral(" ")).trimmed();
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SedimoError(53, QStringLiteral("Die Datei kann nicht gelesen werden."),
                          QStringLiteral("mStrat"));
    QStringList lines =
        Cp1252::decode(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The line end after the last line starts no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The relation lines of a record: their kind and the length of their label.
struct ListLine
{
    qint32 kind;
    int labelLength;
};
constexpr ListLine kListLines[] = {
    {Kind::Unterhalb, 7},     // "above: "
    {Kind::Gleichzeitig, 19}, // "contemporary with: "
    {Kind::Gleich, 10},       // "equal to: "
    {Kind::Oberhalb, 7},      // "below: "
};

} // namespace

QString duplicateRelationsSQL()
{
    // The first row of a relation stays: the one the user or the first
    // import entered, whatever was added again later.
    return QStringLiteral(
        "DELETE FROM tbStrat WHERE StratBfnID IN "
        "(SELECT BfnID FROM tbBefund WHERE BfnAsgNr = ?) AND EXISTS "
        "(SELECT 1 FROM tbStrat s2 WHERE s2.StratAuswahlID = tbStrat.StratAuswahlID "
        "AND s2.StratBfnID = tbStrat.StratBfnID AND s2.StratBezugBfnID = tbStrat.StratBezugBfnID "
        "AND s2.StratID < tbStrat.StratID)");
}

void removeDuplicateRelations(qint32 asgId)
{
    Navigation::UpdateSQL(duplicateRelationsSQL(), QVariantList{asgId});
}

StratifyImportResult importStratifyList(const QString &path, qint32 asgId)
{
    const QStringList lines = fileLines(path);
    StratifyImportResult result;
    // The excavation's numbers are read once (compared without regard to
    // case); a number not among them is looked up by the program's own rule,
    // once: a list names the same features again and again.
    QHash<QString, qint32> known;
    {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT BfnID, BfnNr FROM tbBefund WHERE BfnAsgNr = ? ORDER BY BfnID"),
            QVariantList{asgId});
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
            const QString key = rs.field(1).toString().toCaseFolded();
            if (!known.contains(key))
                known.insert(key, rs.field(0).toLong());
        }
    }
    QHash<QString, qint32> ids;
    auto idOf = [&](const QString &number) {
        auto it = ids.constFind(number);
        if (it == ids.constEnd()) {
            const qint32 id = known.value(number.toCaseFolded());
            it = ids.insert(number, id != 0 ? id : Navigation::getBfnID(number, asgId));
        }
        if (*it == 0 && !number.isEmpty() && !result.unknownNumbers.contains(number))
            result.unknownNumbers << number;
        return *it;
    };

    // The rows go in a hundred to a statement.
    const QStringList columns{QStringLiteral("StratAuswahlID"), QStringLiteral("StratBezugBfnID"),
                              QStringLiteral("StratBfnID")};
    QList<QVariantList> pending;
    auto insertPending = [&] {
        if (pending.isEmpty())
            return;
        QVariantList binds;
        const QString sql = insertRowsStatement(columns, pending, binds);
        if (Navigation::UpdateSQL(sql, binds) == Navigation::UpdateResult::Done)
            result.inserted += int(pending.size());
        pending.clear();
    };

    std::shared_ptr<Connection> conn = Module1::dbConnection();
    Transaction tx(*conn);
    try {
        int i = 0;
        const int n = int(lines.size());
        bool nameFound = false;
        while (i < n && !nameFound)
            nameFound = collapsed(lines[i++]).startsWith(QLatin1String("Name"));
        while (i < n) {
            if (i + 5 > n)
                throw SedimoError(
                    62,
                    QStringLiteral("Die Datei endet innerhalb eines Eintrags: nach Zeile %1 "
                                   "fehlen %2 Zeilen.")
                        .arg(n)
                        .arg(i + 5 - n),
                    QStringLiteral("mStrat"));
            const QString unit = collapsed(lines[i]);
            for (int k = 0; k < 4; ++k) {
                const QString line = collapsed(lines[i + 1 + k]);
                if (line.size() <= kListLines[k].labelLength)
                    continue;
                const QStringList numbers =
                    line.mid(kListLines[k].labelLength).split(QLatin1Char(','));
                for (const QString &element : numbers) {
                    const QString number = element.trimmed();
                    if (number.isEmpty())
                        continue;
                    const qint32 related = idOf(number);
                    const qint32 own = idOf(unit);
                    if (related == 0 || own == 0)
                        continue;
                    pending.append({kListLines[k].kind, related, own});
                    if (pending.size() >= kRowsPerInsert)
                        insertPending();
                }
            }
            i += 5;
        }
        insertPending();
    } catch (...) {
        // The rows read before the failure stay.
        insertPending();
        tx.commit();
        throw;
    }
    tx.commit();
    return result;
}

} // namespace mStrat
