// The counter-relation of a relation, added to a recordset over tbStrat, and
// the import of a long Stratify list, on both database kinds.
#include "StratFixture.h"

#include "excavation/mStrat.h"

#include "core/Cp1252.h"
#include "core/SedimoError.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Recordset.h"

using namespace StratIds;

namespace {

struct CounterCase
{
    qint32 kind;
    qint32 counterKind; // 0: no counter-row is added
};

const CounterCase kCounterCases[] = {
    {397, 398}, {398, 397}, {400, 401}, {401, 400}, {402, 402}, {864, 865},
    {865, 864}, {866, 866}, {403, 0},   {949, 0},   {0, 0},     {12345, 0},
};

} // namespace

class InsertOppositeStratRow : public StratDbTest
{
protected:
    Recordset openAll()
    {
        return Module1::openMyDatabase(QStringLiteral("tbStrat"), false, QString(), QString());
    }
};

TEST_P(InsertOppositeStratRow, AddsTheCounterRowOfEachKindAndNothingForKindsWithoutOne)
{
    for (const CounterCase &c : kCounterCases) {
        SCOPED_TRACE(c.kind);
        execRaw(QStringLiteral("DELETE FROM tbStrat"));
        relate(F12, c.kind, F7);
        Recordset rs = openAll();
        mStrat::insertOppositeStratRow(rs, F12, F7, c.kind);
        EXPECT_TRUE(rs.filter().isEmpty());
        QStringList expected{QStringLiteral("500,%1,501").arg(c.kind)};
        if (c.counterKind != 0)
            expected << QStringLiteral("501,%1,500").arg(c.counterKind);
        EXPECT_EQ(relations(), expected);
        EXPECT_EQ(mStrat::oppositeKind(c.kind), c.counterKind);
    }
}

TEST_P(InsertOppositeStratRow, PresentCounterRowIsNotAddedTwiceAndFilterIsRemoved)
{
    relate(F12, 864, F7);
    relate(F7, 865, F12);
    // A counter-row of another feature pair and kind does not count.
    relate(F9, 865, F12);
    Recordset rs = openAll();
    mStrat::insertOppositeStratRow(rs, F12, F7, 864);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbStrat")), 3);
    EXPECT_TRUE(rs.filter().isEmpty());
    EXPECT_EQ(rs.recordCount(), 3);
    // The equal-unit kind is its own counter-kind: the mirrored row counts.
    relate(F3, 402, F12);
    relate(F12, 402, F3);
    Recordset again = openAll();
    mStrat::insertOppositeStratRow(again, F3, F12, 402);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbStrat WHERE StratAuswahlID = 402")), 2);
}

TEST_P(InsertOppositeStratRow, CounterRowCarriesIdentityAndTimeStamp)
{
    relate(F12, 866, F13);
    Recordset rs = openAll();
    mStrat::insertOppositeStratRow(rs, F12, F13, 866);
    // The server gets a new GUID from the program, the file database from
    // its column default: either way the row has its identity for exchange.
    const QString guid =
        scalarRaw(QStringLiteral("SELECT mGUID FROM tbStrat WHERE StratBfnID = 505")).toString();
    EXPECT_EQ(guid.size(), 38) << guid.toStdString();
    EXPECT_TRUE(guid.startsWith(QLatin1Char('{')) && guid.endsWith(QLatin1Char('}')));
    EXPECT_FALSE(scalarRaw(QStringLiteral("SELECT LastChange FROM tbStrat WHERE StratBfnID = 505"))
                     .toString()
                     .isEmpty());
}

SEDIMO_DB_BACKENDS(InsertOppositeStratRow);

class StratifyListImport : public StratDbTest
{
};

// A list of more rows than go into one statement: every row in file order,
// and a file cut inside a record keeps every row before the cut.
TEST_P(StratifyListImport, LongListKeepsFileOrderAndACutKeepsTheRowsBeforeIt)
{
    constexpr int kUnits = 60;
    QStringList values;
    for (int i = 1; i <= kUnits; ++i)
        values << QStringLiteral("(%1, 'n%2', 40)").arg(1000 + i).arg(i);
    execRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES ") +
            values.join(QStringLiteral(", ")));
    QString text = QStringLiteral("Stratigraphic Dataset Testgrabung\r\n\r\n  Name\r\n");
    QStringList expected;
    int rowsBeforeLastRecord = 0;
    for (int i = 1; i <= kUnits; ++i) {
        const auto nr = [](int k) { return QStringLiteral("n%1").arg((k - 1 + kUnits) % kUnits + 1); };
        const auto id = [](int k) { return (k - 1 + kUnits) % kUnits + 1 + 1000; };
        text += nr(i) + QStringLiteral("\r\n            above: ") + nr(i + 1) +
                QStringLiteral(", ") + nr(i + 2) +
                QStringLiteral("\r\n            contemporary with: \r\n            equal to: "
                               "\r\n            below: ") +
                nr(i - 1) + QStringLiteral("\r\n");
        if (i == kUnits)
            rowsBeforeLastRecord = int(expected.size());
        expected << QStringLiteral("%1,864,%2").arg(1000 + i).arg(id(i + 1))
                 << QStringLiteral("%1,864,%2").arg(1000 + i).arg(id(i + 2))
                 << QStringLiteral("%1,865,%2").arg(1000 + i).arg(id(i - 1));
    }
    const QString whole = dataPath(QStringLiteral("lang.lst"));
    writeBytes(whole, Cp1252::encode(text));
    EXPECT_EQ(mStrat::importStratifyList(whole, 40).inserted, expected.size());
    EXPECT_EQ(relations(), expected);

    execRaw(QStringLiteral("DELETE FROM tbStrat"));
    const QString cut = dataPath(QStringLiteral("abgeschnitten.lst"));
    writeBytes(cut, Cp1252::encode(text.left(text.lastIndexOf(QStringLiteral("equal to:")))));
    try {
        mStrat::importStratifyList(cut, 40);
        ADD_FAILURE() << "no error";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 62);
    }
    EXPECT_EQ(relations(), expected.mid(0, rowsBeforeLastRecord));
}

SEDIMO_DB_BACKENDS(StratifyListImport);
