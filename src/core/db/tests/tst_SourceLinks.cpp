#include "testsupport/TestDb.h"

#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_sourcelinks.h"

#include <QStringList>

namespace {

TEST(SourceLinkStatement, FeatureLinksGiveTheExactStatement)
{
    EXPECT_EQ(mDBHelper::getQuellBezugSQL(17, 391),
              u("SELECT tbBefund.BfnNr FROM tbBefund, tbQuellenBezug WHERE "
                "tbQuellenBezug.QuellenID = 17 AND tbBefund.BfnID = tbQuellenBezug.BezugID AND "
                "tbQuellenBezug.QuellenBezugKategorie = 391 ORDER BY tbBefund.Sort1, "
                "tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr"));
}

TEST(SourceLinkStatement, SourceIdIsWrittenAsGivenAndUnknownKindsGiveNothing)
{
    EXPECT_TRUE(mDBHelper::getQuellBezugSQL(0, 394).contains(u("QuellenID = 0 AND")));
    EXPECT_TRUE(mDBHelper::getQuellBezugSQL(-5, 397).contains(u("QuellenID = -5 AND")));
    EXPECT_EQ(mDBHelper::getQuellBezugSQL(17, 390), QString());
    EXPECT_EQ(mDBHelper::getQuellBezugSQL(17, 398), QString());
}

class SourceLinksTest : public FullSchemaDbTest
{
protected:
    // Records 1 and 2 of every kind are linked to source 17 in their own
    // category, record 3 to source 18; record 2 sorts first everywhere.
    void seed()
    {
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, Sort1) VALUES "
                  "(1, 'B-b', 2), (2, 'B-a', 1), (3, 'B-c', 0)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, Sort1) VALUES "
                  "(1, 'F-b', 2), (2, 'F-a', 1), (3, 'F-c', 0)"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, Sort1) VALUES "
                  "(1, 'K-b', 2), (2, 'K-a', 1), (3, 'K-c', 0)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, Sort1) VALUES "
                  "(1, 'S-b', 2), (2, 'S-a', 1), (3, 'S-c', 0)"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, Sort1) VALUES "
                  "(1, 1, 'e1', 0), (2, 2, 'e2', 9), (3, 3, 'e3', 0)"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheSchnittNr, FlaecheNr, Sort1) VALUES "
                  "(1, 1, 'P1', 0), (2, 2, 'P2', 0), (3, 3, 'P3', 0)"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, Sort1) VALUES "
                  "(1, 'Ph-b', 2), (2, 'Ph-a', 1), (3, 'Ph-c', 0)"));
        for (int kind = 391; kind <= 397; ++kind) {
            const QString k = QString::number(kind);
            execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                      "VALUES (17, 1, ") + k + u("), (17, 2, ") + k + u("), (18, 3, ") + k
                    + u(")"));
        }
    }

    QStringList rows(const QString &sql)
    {
        QStringList out;
        Recordset rs = Navigation::executeSQL(sql);
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cols << rs.field(i).toString();
            out << cols.join(QLatin1Char('/'));
        }
        return out;
    }
};

TEST_P(SourceLinksTest, EachKindListsTheLinkedNumbersInSortOrder)
{
    seed();
    struct Case
    {
        qint32 kind;
        QStringList expected;
    };
    const Case cases[] = {
        {391, {u("B-a"), u("B-b")}},
        {392, {u("F-a"), u("F-b")}},
        {393, {u("K-a"), u("K-b")}},
        {394, {u("S-a"), u("S-b")}},
        // the find group's order first, then the single find's
        {395, {u("F-a/e2"), u("F-b/e1")}},
        // trench first, joined through the plan's trench
        {396, {u("S-a/P2"), u("S-b/P1")}},
        {397, {u("Ph-a"), u("Ph-b")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(rows(mDBHelper::getQuellBezugSQL(17, c.kind)), c.expected);
    }
}

SEDIMO_DB_BACKENDS(SourceLinksTest);

} // namespace
