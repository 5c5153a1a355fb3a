// Whether and how often records refer to a pick-list entry, on both
// backends: for every column that may hold an entry id, which in-use kinds
// see a reference and which usage codes count it, for the entry itself and
// for one of its sub-entries.
#include "core/db/Navigation_auswahlusage.h"

#include "core/Module1_schema_flags.h"
#include "core/TextLiterals.h"
#include "testsupport/TestDb.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

namespace {

constexpr qint32 kEntry = 7001;
constexpr qint32 kSubEntry = 7002;
constexpr qint32 kOther = 7003; // an unrelated entry, for columns a row must fill

const char *const kCodes[] = {"AI 1",   "AI 9",   "AI 6",   "AI 7",   "AI 12", "AI 2", "AI 250",
                              "AI 400", "AI 700", "AI 350", "AI 300", "AI 34", "AI 99", "ai 1"};

// One column that may hold an entry id, the row around it, the in-use kinds
// that see the entry there, and the usage counts (code -> index) that count
// it, once for the entry itself and once for a sub-entry in that column.
struct Placement
{
    const char *table;
    const char *column;
    const char *otherColumns; // further columns the row must fill ("" = none)
    const char *otherValues;
    QSet<int> kinds;
    QMap<QString, int> counts;
    QMap<QString, int> subCounts;
};

QList<Placement> placements()
{
    const QString ai1 = QStringLiteral("AI 1");
    return {
        {"tbBefund", "BfnDatierung", "", "", {3}, {{ai1, 0}}, {{ai1, 0}}},
        {"tbEFund", "FndDatierung", "", "", {3}, {{ai1, 1}}, {{ai1, 1}}},
        {"tbAusgrab", "AsgDatierung", "", "", {3}, {{ai1, 2}}, {{ai1, 2}}},
        {"tbFundGrp", "FndDatierungVon", "", "", {3}, {{ai1, 3}}, {{ai1, 3}}},
        {"tbFundGrp", "FndDatierungBis", "", "", {3}, {{ai1, 3}}, {{ai1, 3}}},
        {"tbBauphase", "BauPhaseDatierung", "", "", {3}, {{ai1, 4}}, {{ai1, 4}}},
        {"tbBefund", "BfnKurzansprache", "", "", {4}, {{"AI 9", 0}}, {{"AI 9", 0}}},
        {"tbAusgrab", "AsgGrabungsart", "", "", {6}, {{"AI 2", 0}}, {}},
        {"tbQuelle", "QuellenkatID", "", "", {5}, {{"AI 6", 0}}, {}},
        {"tbBefAngabe", "BefAngabe", "", "", {8}, {{"AI 7", 0}}, {}},
        {"tbStrat", "StratAuswahlID", "", "", {}, {{"AI 12", 0}}, {}},
        {"tbMitarbeiter", "MAStatus", "", "", {7}, {}, {}},
        {"tbEFund", "FndForm", "", "", {0}, {{"AI 300", 0}}, {{"AI 300", 0}}},
        {"tbEFund", "FndMaterialHaupt", "", "", {0}, {{"AI 34", 0}}, {{"AI 34", 0}}},
        {"tbEFund", "FndMaterialUnter", "", "", {0}, {{"AI 34", 0}}, {}},
        {"tbFundDetails", "FndDetailAuswahlHauptID", "FndDetailFndID, FndDetailAuswahlID", "1, 7003",
         {0}, {{"AI 250", 0}, {"AI 400", 0}}, {{"AI 250", 0}, {"AI 400", 0}}},
        {"tbFundDetails", "FndDetailAuswahlID", "FndDetailFndID, FndDetailAuswahlHauptID", "1, 7003",
         {0}, {{"AI 250", 0}, {"AI 400", 0}}, {}},
        {"tbFundRestDetails", "FndDetailAuswahlHauptID", "FndDetailFndID, FndDetailAuswahlID",
         "1, 7003", {0}, {{"AI 700", 0}}, {{"AI 700", 0}}},
        {"tbFundRestDetails", "FndDetailAuswahlID", "FndDetailFndID, FndDetailAuswahlHauptID",
         "1, 7003", {0}, {{"AI 700", 0}}, {}},
        {"tbFndMasse", "MasseBezeichnungID", "FndMasseFndID", "1", {0}, {{"AI 350", 0}}, {}},
        {"tbArchiv", "ZEB2004", "FndID, FndArt", "1, 2", {9}, {}, {}},
        {"tbArchiv", "ZEB2003", "FndID, FndArt", "1, 2", {9}, {}, {}},
        {"tbArchiv", "StORestaurierung", "FndID, FndArt", "1, 2", {9}, {}, {}},
        {"tbArchiv", "StOSonst", "FndID, FndArt", "1, 2", {9}, {}, {}},
    };
}

class AuswahlUsageTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        m_hadRest = Module1::hasRest();
        Module1::setHasRest(true);
        execRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, "
                               "Sortierung, AuswahlKategorie) VALUES (7001, 1, NULL, 0, 'Eintrag'), "
                               "(7002, 1, 7001, 0, 'Untereintrag'), (7003, 1, NULL, 1, 'Anderer')"));
    }
    void TearDown() override
    {
        Module1::setHasRest(m_hadRest);
        FullSchemaDbTest::TearDown();
    }

    void place(const Placement &p, qint32 value)
    {
        const QString others = u(p.otherColumns);
        const QString sql = QStringLiteral("INSERT INTO ") + u(p.table) + QStringLiteral(" (")
                            + (others.isEmpty() ? QString() : others + QStringLiteral(", "))
                            + u(p.column) + QStringLiteral(") VALUES (")
                            + (others.isEmpty() ? QString() : u(p.otherValues) + QStringLiteral(", "))
                            + QString::number(value) + QLatin1Char(')');
        ASSERT_NO_THROW(conn().execute(sql)) << sql.toStdString();
    }
    void clear(const Placement &p) { execRaw(QStringLiteral("DELETE FROM ") + u(p.table)); }

    // The counts every code should give when only `expected` counts one row.
    void expectCounts(const QMap<QString, int> &expected, qint32 entry, int rows = 1)
    {
        for (const char *code : kCodes) {
            SCOPED_TRACE(code);
            QList<qint32> want(QLatin1String(code) == QLatin1String("AI 1") ? 5 : 1, 0);
            if (expected.contains(u(code)))
                want[expected.value(u(code))] = rows;
            EXPECT_EQ(DBZugriff::getLookupUsage(entry, u(code)), want);
        }
    }

    bool m_hadRest = false;
};

TEST_P(AuswahlUsageTest, EachColumnIsSeenByItsKindsAndCountedByItsCodes)
{
    for (const Placement &p : placements()) {
        SCOPED_TRACE(std::string(p.table) + "." + p.column);
        place(p, kEntry);
        for (int kind = -1; kind <= 10; ++kind) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(Module1::IstAuswahlInVerwendung(kind, kEntry), p.kinds.contains(kind));
            EXPECT_FALSE(Module1::IstAuswahlInVerwendung(kind, kOther + 1));
        }
        expectCounts(p.counts, kEntry);
        expectCounts({}, kOther + 1);
        clear(p);
    }
}

TEST_P(AuswahlUsageTest, ASubEntryCountsForItsMainEntryButIsNotInUseAsIt)
{
    for (const Placement &p : placements()) {
        SCOPED_TRACE(std::string(p.table) + "." + p.column);
        place(p, kSubEntry);
        for (int kind = -1; kind <= 10; ++kind) {
            SCOPED_TRACE(kind);
            EXPECT_FALSE(Module1::IstAuswahlInVerwendung(kind, kEntry));
        }
        expectCounts(p.subCounts, kEntry);
        clear(p);
    }
}

TEST_P(AuswahlUsageTest, CountsAddUpRowsOfTheEntryAndItsSubEntries)
{
    const Placement feature = {"tbBefund", "BfnKurzansprache", "", "", {4}, {{"AI 9", 0}}, {}};
    place(feature, kEntry);
    place(feature, kEntry);
    place(feature, kSubEntry);
    place(feature, kOther);
    expectCounts(feature.counts, kEntry, 3);

    // A find group dated from the entry to one of its sub-entries is one row.
    const Placement group = {"tbFundGrp", "FndDatierungVon", "FndDatierungBis", "7002", {3}, {{"AI 1", 3}}, {}};
    place(group, kEntry);
    EXPECT_EQ(DBZugriff::getLookupUsage(kEntry, QStringLiteral("AI 1")), (QList<qint32>{0, 0, 0, 1, 0}));
}

TEST_P(AuswahlUsageTest, WithoutRestorationTablesTheRestorationStepsAreNotAsked)
{
    const Placement rest = placements().at(17);
    ASSERT_STREQ(rest.table, "tbFundRestDetails");
    place(rest, kEntry);
    Module1::setHasRest(false);
    EXPECT_FALSE(Module1::IstAuswahlInVerwendung(0, kEntry));
    // The table is gone in a database without restoration: no dialog either.
    execRaw(QStringLiteral("DROP TABLE tbFundRestDetails"));
    EXPECT_FALSE(Module1::IstAuswahlInVerwendung(0, kEntry));
    const Placement find = placements().at(12);
    ASSERT_STREQ(find.column, "FndForm");
    place(find, kEntry);
    EXPECT_TRUE(Module1::IstAuswahlInVerwendung(0, kEntry));
}

TEST_P(AuswahlUsageTest, LeavingTheErrorDialogAnswersInUse)
{
    // Without the table of the only check the check fails; leaving the
    // dialog must not let a deletion go ahead.
    execRaw(QStringLiteral("DROP TABLE tbQuelle"));
    script({QStringLiteral("error: 2"), QStringLiteral("error: 2")});
    EXPECT_TRUE(Module1::IstAuswahlInVerwendung(5, kEntry));
}

} // namespace

SEDIMO_DB_BACKENDS(AuswahlUsageTest);
