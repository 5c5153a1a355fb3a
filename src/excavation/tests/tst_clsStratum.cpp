// Entering relations into the per-feature stratum lists and reporting direct
// contradictions, on both database kinds.
#include "StratFixture.h"

#include "excavation/BfnNumbers.h"
#include "excavation/HarrisMatrix.h"
#include "excavation/clsStratum.h"

#include "core/SedimoError.h"

#include <QTextCursor>
#include <QTextEdit>

using namespace StratIds;

class ClsStratum : public StratDbTest
{
protected:
    void SetUp() override
    {
        StratDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(QStringLiteral("INSERT INTO tbStratum (BfnID, StratumName) SELECT BfnID, BfnNr "
                               "FROM tbBefund WHERE BfnAsgNr = 40 ORDER BY BfnID"));
    }
    // "Vor|Gleichzeitig|Gleich|Nach" of the feature; Null shows as "~".
    QString lists(qint32 id)
    {
        QStringList out;
        for (const char *c : {"StratumVor", "StratumGleichzeitig", "StratumGleich", "StratumNach"}) {
            const QVariant v = scalarRaw(QStringLiteral("SELECT ") + QLatin1String(c) +
                                         QStringLiteral(" FROM tbStratum WHERE BfnID = %1").arg(id));
            out << (v.isNull() ? QStringLiteral("~") : v.toString());
        }
        return out.join(QLatin1Char('|'));
    }
    QString enter(qint32 own, qint32 kind, qint32 related)
    {
        stratum.initialize(own, related, kind);
        return stratum.pruefeStratum();
    }
    QStringList reportLines() const
    {
        return report.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QTextEdit report;
    clsStratum stratum{&report};
};

TEST_P(ClsStratum, EarlierRelationFillsBothListsAndCounterRelationAddsNothing)
{
    // 12 liegt unter 7: 12 is earlier, 7 lies above it.
    EXPECT_EQ(enter(F12, 397, F7), QString());
    EXPECT_EQ(lists(F12), QStringLiteral("|||501"));
    EXPECT_EQ(lists(F7), QStringLiteral("500|||"));
    // The counter-relation says the same: no report, no second copy.
    EXPECT_EQ(enter(F7, 398, F12), QString());
    EXPECT_EQ(lists(F12), QStringLiteral("|||501"));
    EXPECT_EQ(lists(F7), QStringLiteral("500|||"));
    EXPECT_TRUE(reportLines().isEmpty());
    // Other features' rows keep their Null lists.
    EXPECT_EQ(lists(F9), QStringLiteral("~|~|~|~"));
}

TEST_P(ClsStratum, ContradictionIsReportedAndEnteredAllTheSame)
{
    enter(F12, 397, F7);
    // 7 liegt unter 12 contradicts: reported with 7 first, entered anyway.
    EXPECT_EQ(enter(F7, 397, F12), QStringLiteral("Fehler!"));
    EXPECT_EQ(reportLines(),
              QStringList{QStringLiteral("Sie haben einen Widerspruch bei Befund 7 und Befund 12")});
    EXPECT_EQ(lists(F12), QStringLiteral("501|||501"));
    EXPECT_EQ(lists(F7), QStringLiteral("500|||500"));
    // The same relation again: "Fehler!" without a second line.
    EXPECT_EQ(enter(F7, 397, F12), QStringLiteral("Fehler!"));
    EXPECT_EQ(reportLines().size(), 1);
}

TEST_P(ClsStratum, LineAboutOneFeatureDoesNotHideLineAboutAnotherWithSharedDigits)
{
    enter(F12, 397, F13);
    // " 12" now stands in the report, in a line about feature 13.
    EXPECT_EQ(enter(F13, 397, F12), QStringLiteral("Fehler!"));
    enter(F7, 397, F12);
    EXPECT_EQ(enter(F12, 397, F7), QStringLiteral("Fehler!"));
    // Another kind, same two features: the same line is not written twice.
    EXPECT_EQ(enter(F12, 866, F7), QStringLiteral("Fehler!"));
    EXPECT_EQ(reportLines(),
              QStringList({QStringLiteral("Sie haben einen Widerspruch bei Befund 13 und Befund 12"),
                           QStringLiteral("Sie haben einen Widerspruch bei Befund 12 und Befund 7")}));
}

// Two relations from 12 to 7 of different kinds, each object fresh.
struct KindPairCase
{
    const char *name;
    qint32 firstKind, secondKind;
    const char *secondAnswer;
    bool reported;
};

const KindPairCase kKindPairCases[] = {
    {"EarlierThenContemporary", 397, 866, "Fehler!", true},
    {"EarlierThenEqual", 397, 402, "Fehler!", true},
    {"EarlierThenLater", 397, 398, "Fehler!", true},
    {"EqualThenContemporary", 402, 866, "Fehler!", true},
    {"LaterThenEarlier", 398, 401, "Fehler!", true},
    {"ContemporaryThenEqual", 866, 402, "Fehler!", true},
    // The same parent by another kind is the same key: answered as tested
    // before, without a line.
    {"EarlierByTwoKinds", 397, 864, "Fehler!", false},
    {"LaterByTwoKinds", 403, 398, "Fehler!", false},
    // A kind without parent is neither tested nor entered.
    {"EarlierThenKindWithoutParent", 397, 949, "", false},
};

TEST_P(ClsStratum, SecondRelationBetweenTheSameFeaturesByKindPair)
{
    for (const KindPairCase &c : kKindPairCases) {
        SCOPED_TRACE(c.name);
        execRaw(QStringLiteral("UPDATE tbStratum SET StratumVor = NULL, StratumGleichzeitig = "
                               "NULL, StratumGleich = NULL, StratumNach = NULL"));
        QTextEdit box;
        clsStratum fresh(&box);
        fresh.initialize(F12, F7, c.firstKind);
        EXPECT_EQ(fresh.pruefeStratum(), QString());
        fresh.initialize(F12, F7, c.secondKind);
        EXPECT_EQ(fresh.pruefeStratum(), QString::fromUtf8(c.secondAnswer));
        EXPECT_EQ(box.toPlainText().trimmed(),
                  c.reported ? QStringLiteral("Sie haben einen Widerspruch bei Befund 12 und Befund 7")
                             : QString());
    }
}

TEST_P(ClsStratum, SingleTestReadsTheStoredListsAndTestsEachKeyOnce)
{
    enter(F12, 397, F7);
    // 12 stands in 7's earlier list: 12 later than 7 contradicts it.
    EXPECT_FALSE(stratum.checkEinzelStratus(F12, QStringLiteral("Nachfolger"), F7));
    EXPECT_FALSE(stratum.checkEinzelStratus(F12, QStringLiteral("Nachfolger"), F7));
    EXPECT_EQ(reportLines(),
              QStringList{QStringLiteral("Sie haben einen Widerspruch bei Befund 12 und Befund 7")});
    EXPECT_TRUE(stratum.checkEinzelStratus(F9, QString::fromUtf8("Vorgänger"), F7));
    // Another text is not tested: the last answer stands.
    EXPECT_TRUE(stratum.checkEinzelStratus(F12, QStringLiteral("Sonstiges"), F7));
}

TEST_P(ClsStratum, SelfRelationAndKindWithoutParentChangeNothing)
{
    EXPECT_EQ(enter(F12, 397, F12), clsStratum::selfRelationMessage);
    // 949 is a parent entry itself: it has no parent text.
    EXPECT_EQ(enter(F12, 949, F7), QString());
    EXPECT_EQ(lists(F12), QStringLiteral("~|~|~|~"));
    EXPECT_EQ(lists(F7), QStringLiteral("~|~|~|~"));
}

TEST_P(ClsStratum, StoredListsWithEmptyPartsAndZeroIdsAreCleanedOnWrite)
{
    execRaw(QStringLiteral("UPDATE tbStratum SET StratumVor = ',,502,', StratumNach = '0,503' "
                           "WHERE BfnID = 500"));
    EXPECT_EQ(enter(F12, 866, F7), QString());
    EXPECT_EQ(lists(F12), QStringLiteral("502|501||503"));
}

TEST_P(ClsStratum, EmptiedListIsStoredAsEmptyTextNotNull)
{
    enter(F12, 397, F7);
    stratum.initialize(F12, F7, 397);
    EXPECT_EQ(stratum.deleteStratum(), QString());
    EXPECT_EQ(lists(F12), QStringLiteral("|||"));
    EXPECT_EQ(lists(F7), QStringLiteral("|||"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbStratum WHERE BfnID IN (500, 501) AND "
                                   "StratumNach IS NULL")),
              0);
}

TEST_P(ClsStratum, ListsKeepEntryOrder)
{
    enter(F12, 397, F9);
    enter(F12, 397, F3);
    enter(F12, 397, F7);
    EXPECT_EQ(lists(F12), QStringLiteral("|||502,503,501"));
}

// An export run keeps the rows in memory: the table sees nothing until the
// rows are written back, and then holds what entering the relations one by
// one into the table gives, with the same report.
TEST_P(ClsStratum, RunInMemoryEndsWithTheRowsAndReportOfTheDirectRun)
{
    // Feature 12 of the other excavation has a row; its number is not among
    // the excavation's.
    execRaw(QStringLiteral("INSERT INTO tbStratum (BfnID, StratumName) VALUES (600, '12')"));
    execRaw(QStringLiteral("UPDATE tbStratum SET StratumGleich = '503' WHERE BfnID = 504"));
    const qint32 relations[][3] = {
        {F12, 397, F7},  {F7, 398, F12},      {F7, 397, F12},     {F7, 397, F12},
        {F3, 402, F5},   {F5, 866, F3},       {F9, 866, F12},     {F12, 949, F9},
        {F13, 397, F13}, {F13, 397, Other12}, {Other12, 397, F13}, {F15, 403, F17},
    };
    auto runAll = [&](clsStratum &object) {
        QStringList answers;
        for (const auto &r : relations) {
            object.initialize(r[0], r[2], r[1]);
            answers << object.pruefeStratum();
        }
        return answers;
    };
    auto table = [&] {
        QStringList out;
        for (const qint32 id : {F12, F7, F9, F3, F5, F13, F15, F17, Other12})
            out << lists(id);
        return out;
    };
    const QStringList untouched = table();
    const QStringList directAnswers = runAll(stratum);
    const QStringList directTable = table();
    const QString directReport = report.toPlainText();
    ASSERT_NE(directTable, untouched);
    ASSERT_FALSE(directReport.isEmpty());

    // The same run again on the untouched lists, in memory.
    execRaw(QStringLiteral("UPDATE tbStratum SET StratumVor = NULL, StratumGleichzeitig = NULL, "
                           "StratumGleich = NULL, StratumNach = NULL"));
    execRaw(QStringLiteral("UPDATE tbStratum SET StratumGleich = '503' WHERE BfnID = 504"));
    QTextEdit box;
    clsStratum inMemory(&box);
    BfnNumbers numbers;
    numbers.add(HarrisMatrix::readFeatures(40));
    inMemory.keepInMemory(40, numbers);
    EXPECT_EQ(runAll(inMemory), directAnswers);
    EXPECT_EQ(table(), untouched);
    inMemory.writeBack();
    EXPECT_EQ(table(), directTable);
    EXPECT_EQ(box.toPlainText(), directReport);
}

TEST_P(ClsStratum, RunInMemoryRefusesAFeatureWithoutRowAsTheDirectWriteDoes)
{
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "direct");
        clsStratum object;
        if (inMemory)
            object.keepInMemory(40, BfnNumbers());
        object.initialize(F12, Other7, 397);
        try {
            object.pruefeStratum();
            ADD_FAILURE() << "no error";
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.number(), 3021);
        }
    }
}

TEST_P(ClsStratum, LineAlreadyInTheReportIsNotRepeatedWhoeverWroteIt)
{
    report.setPlainText(QStringLiteral("Kopf\nSie haben einen Widerspruch bei Befund 7 und Befund 12\n"));
    report.moveCursor(QTextCursor::End);
    enter(F12, 397, F7);
    EXPECT_EQ(enter(F7, 397, F12), QStringLiteral("Fehler!"));
    EXPECT_EQ(reportLines().size(), 2);
    enter(F12, 397, F13);
    EXPECT_EQ(enter(F13, 397, F12), QStringLiteral("Fehler!"));
    EXPECT_EQ(reportLines().size(), 3);
    // Someone else writes the next line before the object would.
    report.moveCursor(QTextCursor::End);
    report.insertPlainText(QStringLiteral("Sie haben einen Widerspruch bei Befund 15 und Befund 12\n"));
    enter(F12, 397, F15);
    EXPECT_EQ(enter(F15, 397, F12), QStringLiteral("Fehler!"));
    EXPECT_EQ(reportLines(),
              QStringList({QStringLiteral("Kopf"),
                           QStringLiteral("Sie haben einen Widerspruch bei Befund 7 und Befund 12"),
                           QStringLiteral("Sie haben einen Widerspruch bei Befund 13 und Befund 12"),
                           QStringLiteral("Sie haben einen Widerspruch bei Befund 15 und Befund 12")}));
}

SEDIMO_DB_BACKENDS(ClsStratum);
