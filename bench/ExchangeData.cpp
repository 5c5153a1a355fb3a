/*
 * Fills the exchange tables with a large and a small excavation, letting the database compute the
 * rows from a running number i. fill empties the tables, writes the two excavations and calls
 * fillBlock once for each; fillBlock puts together one INSERT ... SELECT per table, and insert
 * adapts it to the database kind. The values depend on i and the block's numbers alone, without
 * any random draw. The second block's ids follow on from the first's, so both fit in the same
 * tables.
 */
#include "ExchangeData.h"

#include "BenchDatabases.h"
#include "core/db/Connection.h"

#include <QStringList>

namespace ExchangeData {

namespace {

// fill empties these tables and tables() names them, so a table that fillBlock writes must be
// listed here as well.
const QStringList kTables{
    QStringLiteral("tbAusgrab"),   QStringLiteral("tbBefund"),  QStringLiteral("tbStrat"),
    QStringLiteral("tbFundGrp"),   QStringLiteral("tbFndZettelMengen"),
    QStringLiteral("tbEFund"),     QStringLiteral("tbQuelle"),  QStringLiteral("tbQuellenBezug")};

// A memo of row i: umlauts and a line break, Null for every tenth row.
QString memo(const char *word)
{
    // Returns an SQL expression, not a text: i is evaluated per row, so row 10 gets Null and row
    // 11 a text with "11" in it. The word goes in as Latin-1 between single quotes and must
    // therefore be plain ASCII without a quote.
    return QStringLiteral("CASE WHEN i % 10 = 0 THEN NULL ELSE '") + QLatin1String(word) +
           QStringLiteral(" ' || i || ' dunkelbraun, Verfärbung mit Holzkohle' || CHAR_CRLF || "
                          "'Lage: nördlich der Straße' END");
}

// Runs an insert over the numbers 1 .. count; "CHAR_CRLF" is the line break
// of the kind at hand.
void insert(Connection &c, int kind, const QString &head, int count, QString select)
{
    // select is a copy, so the placeholder can be replaced in place. char(13, 10) with two
    // arguments is SQLite's form; kind 2 needs two chr calls joined.
    select.replace(QStringLiteral("CHAR_CRLF"), kind == 2 ? QStringLiteral("chr(13) || chr(10)")
                                                          : QStringLiteral("char(13, 10)"));
    c.executeRaw(head + QLatin1Char(' ') + BenchDatabases::numbers(count) + select);
}

// The rows of one excavation: ids start after the given offsets.
struct Block
{
    // fill initialises this struct by position, so moving or inserting a field shifts the numbers
    // given there.
    qint32 asg;
    int features, strat, groups, counts, finds, sources, links;
    // Ticket counts and source links have no first id of their own: they reuse the ids of the
    // groups and sources, so counts must not exceed groups, nor links sources.
    int firstFeature, firstStrat, firstGroup, firstFind, firstSource;
};

// References wrap round inside the block by modulo. With 10,000 features starting at 1, relation 3
// ties feature (2 % 10000) + 1 = 3 to feature (21 % 10000) + 1 = 22. The two sides differ by 6i +
// 1, which is odd, so with an even number of features none is tied to itself.
void fillBlock(Connection &c, int kind, const Block &b)
{
    const QString asg = QString::number(b.asg);
    // i starts at 1, so a block whose first id is 10001 adds 10000.
    const auto off = [](int first) { return QString::number(first - 1); };
    // The visible number BfnNr restarts at 1 in each excavation while BfnID runs on. Memo and
    // BfnLage are Null in different rows (i % 10 = 0 and 1).
    insert(c, kind,
           QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, BfnLage, Sort1, "
                          "Sort2, Sort3)"),
           b.features,
           QStringLiteral("SELECT i + ") + off(b.firstFeature) +
               QStringLiteral(", CAST(i AS TEXT), ") + asg + QStringLiteral(", ") + memo("Grube") +
               QStringLiteral(", CASE WHEN i % 10 = 1 THEN NULL ELSE 'Süd' END, i, ' ', 0 FROM n"));
    // Each relation ties a feature to another of the same excavation.
    insert(c, kind,
           QStringLiteral("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, "
                          "StratAuswahlID)"),
           b.strat,
           QStringLiteral("SELECT i + ") + off(b.firstStrat) + QStringLiteral(", ((i - 1) % ") +
               QString::number(b.features) + QStringLiteral(") + ") +
               QString::number(b.firstFeature) + QStringLiteral(", ((i * 7) % ") +
               QString::number(b.features) + QStringLiteral(") + ") +
               QString::number(b.firstFeature) + QStringLiteral(", 0 FROM n"));
    insert(c, kind,
           QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo, FndLage, "
                          "Sort1, Sort2, Sort3)"),
           b.groups,
           QStringLiteral("SELECT i + ") + off(b.firstGroup) +
               QStringLiteral(", CAST(i AS TEXT), ") + asg + QStringLiteral(", ") +
               memo("Scherben") +
               QStringLiteral(", CASE WHEN i % 10 = 1 THEN NULL ELSE 'Ost' END, i, ' ', 0 FROM n"));
    insert(c, kind,
           QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                          "FndzettelKatMenge)"),
           b.counts,
           QStringLiteral("SELECT i + ") + off(b.firstGroup) + QStringLiteral(", 1, ") +
               memo("Menge") + QStringLiteral(" FROM n"));
    // Finds go round the groups in turn: with 60,000 finds and 20,000 groups, find 20001 is back
    // at the first group and each group ends up with three.
    insert(c, kind,
           QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMemo, Sort1, Sort2, "
                          "Sort3)"),
           b.finds,
           QStringLiteral("SELECT i + ") + off(b.firstFind) +
               QStringLiteral(", CAST(i AS TEXT), ((i - 1) % ") + QString::number(b.groups) +
               QStringLiteral(") + ") + QString::number(b.firstGroup) + QStringLiteral(", ") +
               memo("Randscherbe") + QStringLiteral(", i, ' ', 0 FROM n"));
    // No file lies at the stored places: a run copies nothing.
    insert(c, kind,
           QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Laufwerk, Pfad, Name, "
                          "Beschreibung, AsgNr, Sort1, Sort2, Sort3)"),
           b.sources,
           QStringLiteral("SELECT i + ") + off(b.firstSource) +
               QStringLiteral(", 'Foto ' || i, '', '/nicht/vorhanden/', 'foto' || i || '.jpg', ") +
               memo("Aufnahme") + QStringLiteral(", ") + asg +
               QStringLiteral(", i, ' ', 0 FROM n"));
    insert(c, kind,
           QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                          "QuellenBezugKategorie)"),
           b.links,
           QStringLiteral("SELECT i + ") + off(b.firstSource) + QStringLiteral(", i + ") +
               off(b.firstSource) + QStringLiteral(", ((i - 1) % ") +
               QString::number(b.features) + QStringLiteral(") + ") +
               QString::number(b.firstFeature) + QStringLiteral(", 391 FROM n"));
}

} // namespace

void fill(Connection &c)
{
    const int kind = c.kind();
    for (const QString &t : kTables)
        c.executeRaw(QStringLiteral("DELETE FROM ") + t);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (%1, 'Großgrabung "
                                "Nord'), (%2, 'Sondage Süd')")
                     .arg(kMainAsg)
                     .arg(kSmallAsg));
    fillBlock(c, kind,
              {kMainAsg, kFeatures, kStratRelations, kFindGroups, kTicketCounts, kSingleFinds,
               kSources, kSourceLinks, 1, 1, 1, 1, 1});
    // Every first id is one past the large block's count; starting at 1 again would repeat ids
    // already written. Here each group has one ticket count and each source one link.
    fillBlock(c, kind,
              {kSmallAsg, kSmallFeatures, 2 * kSmallFeatures, kSmallFindGroups, kSmallFindGroups,
               kSmallSingleFinds, kSmallSources, kSmallSources, kFeatures + 1,
               kStratRelations + 1, kFindGroups + 1, kSingleFinds + 1, kSources + 1});
}

QString tables()
{
    return kTables.join(QStringLiteral(", "));
}

QString mainFilter()
{
    // Starts with AND, so it has to follow a condition that already stands in the WHERE clause.
    return QStringLiteral("AND TbAusgrab.AsgID IN (%1)").arg(kMainAsg);
}

} // namespace ExchangeData
