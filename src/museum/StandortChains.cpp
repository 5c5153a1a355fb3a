/*
 * Builds SQL text for the location tree level by level, and turns a list file into rows that name
 * their parents. The statements share chainTables and chainCondition, which must be called with
 * the same depth, since the condition names the copies that the table list declares. The list
 * parser works on text alone: a row's parent is an index into the result and always points to an
 * earlier row, so rows can be created from first to last.
 */
#include "museum/StandortChains.h"

#include "core/FieldValue.h"
#include "core/Module1_split.h"
#include "core/db/mExportDB_sql.h"

#include <QDate>

namespace StandortChains {

namespace {
QString copyName(qint32 k)
{
    return QStringLiteral("s") + QString::number(k);
}
} // namespace

QString chainTables(qint32 depth)
{
    QStringList copies;
    // The depth itself is included: depth 2 gives the three copies s0, s1 and s2. The commas alone
    // would combine every row with every other; only chainCondition ties the copies together.
    for (qint32 k = 0; k <= depth; ++k)
        copies << QStringLiteral("tbStandort ") + copyName(k);
    return copies.join(QStringLiteral(", "));
}

QString chainCondition(qint32 depth)
{
    // Holds the chain's only placeholder. Depth 0 leaves just this term, depth 2 adds the links s1
    // to s0 and s2 to s1.
    QString out = QStringLiteral("s0.ID_Standort = ?");
    for (qint32 k = 1; k <= depth; ++k)
        out += QStringLiteral(" AND ") + copyName(k) + QStringLiteral(".Standort_Nr = ") +
               copyName(k - 1) + QStringLiteral(".ID_Standort");
    return out;
}

QString archivedBelow(qint32 depth)
{
    const QString last = copyName(depth) + QStringLiteral(".ID_Standort");
    // The brackets around the two IN tests are needed: AND binds tighter than OR, so without them
    // the second test would accept locations outside the chain.
    return QStringLiteral("SELECT ") + last + QStringLiteral(" FROM ") + chainTables(depth) +
           QStringLiteral(" WHERE ") + chainCondition(depth) + QStringLiteral(" AND (") + last +
           QStringLiteral(" IN (SELECT ZEB2004 FROM tbArchiv WHERE ZEB2004 IS NOT NULL) OR ") +
           last + QStringLiteral(" IN (SELECT ZEB2003 FROM tbArchiv WHERE ZEB2003 IS NOT NULL))");
}

QString deleteBelow(qint32 depth)
{
    const QString last = copyName(depth) + QStringLiteral(".ID_Standort");
    // Removes one level only. The chain runs through the levels between, so a deeper level has to
    // be deleted before the ones above it, or it can no longer be reached.
    return QStringLiteral("DELETE FROM tbStandort WHERE EXISTS (SELECT ") + last +
           QStringLiteral(" FROM ") + chainTables(depth) + QStringLiteral(" WHERE ") +
           chainCondition(depth) + QStringLiteral(" AND ") + last +
           QStringLiteral(" = tbStandort.ID_Standort)");
}

QString creationMarker()
{
    return mExportDB::getSQLDate(FieldValue(QDate(1900, 1, 1)), false, false, true);
}

QString insertBelowMarked(qint32 depth)
{
    // The placeholders for name, level and place stand in the SELECT list, ahead of the one in the
    // condition, so the location is bound last. The marker is tested on s1, whatever the depth.
    return QStringLiteral("INSERT INTO tbStandort (Standort_Bezeichnung, Standort_Kat, "
                          "Standort_Nr, Sortierung) SELECT ?, ?, ") +
           copyName(depth) + QStringLiteral(".ID_Standort, ? FROM ") + chainTables(depth) +
           QStringLiteral(" WHERE ") + chainCondition(depth) +
           QStringLiteral(" AND s1.LastChange = ") + creationMarker();
}

} // namespace StandortChains

namespace StandortList {

// The lines "A;B", ";C" and "D;E" give A (place 1) with B and C below it at places 1 and 2, then D
// (place 2) with E below it at place 1 again.
Result parse(const QString &text)
{
    // Every list reader takes the line ends of any system alike.
    QString normal = text;
    // The pairs must be replaced first; otherwise a CR LF would become two line ends and the
    // reported line numbers would be wrong.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normal.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const Module1::TextTable table = Module1::SplitStringLines(normal, QStringLiteral(";"));

    Result out;
    QList<qint32> lastRow;   // per column: the row written last there, -1: none yet
    QList<qint32> nextPlace; // per column: the running number
    for (qsizetype line = 0; line < table.size(); ++line) {
        const QStringList &cells = table.at(line);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            // Both lists grow together when a line reaches a new column, so that c is a valid
            // index in each.
            if (lastRow.size() <= c) {
                lastRow.resize(c + 1, -1);
                nextPlace.resize(c + 1, 1);
            }
            // An empty cell leaves lastRow as it is, which is how a later line can add to a name
            // written further up.
            if (cells.at(c).isEmpty())
                continue;
            qint32 parent = -1;
            if (c > 0) {
                parent = lastRow.at(c - 1);
                if (parent < 0) {
                    // A fresh result is returned, so the rows gathered so far aren't passed on.
                    Result refused;
                    refused.problem = Problem::NoParent;
                    refused.line = qint32(line) + 1;
                    refused.column = qint32(c) + 1;
                    return refused;
                }
            }
            Row row;
            row.column = qint32(c);
            row.name = cells.at(c);
            row.parent = parent;
            row.place = nextPlace[c]++;
            lastRow[c] = qint32(out.rows.size());
            out.rows.append(row);
            // The next column numbers its names below this new location
            // from 1 again.
            if (c + 1 < nextPlace.size())
                nextPlace[c + 1] = 1;
        }
    }
    return out;
}

QString problemText(const Result &r)
{
    return QStringLiteral("Die Liste kann nicht eingelesen werden: In Zeile ") +
           QString::number(r.line) + QStringLiteral(", Spalte ") + QString::number(r.column) +
           QStringLiteral(" steht ein Standort ohne übergeordneten Standort.");
}

} // namespace StandortList
