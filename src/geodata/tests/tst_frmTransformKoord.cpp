/*
 * Tests the coordinate transformation window against a full database schema: two reference points
 * in the local and the global grid yield the coefficients Trans1 and Trans2, with which the finds
 * of the current excavation are recomputed. The fixture seeds two excavations with find groups and
 * single finds and selects excavation 1. A test then either scripts the dialog's answers and opens
 * it through showTransform, or sets the coefficients through mHelper and calls the window's
 * methods directly. Results are read back by plain SQL, so they show what was stored. The current
 * excavation and the coefficients outlive a window, which is why TearDown sets them to 0.
 */
#include "geodata/frmTransformKoord.h"

#include "core/mHelper.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper_koord.h"
#include "map/tests/RefusingTrigger.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// The worked example: local (0,0) and (100,0) are global (1000,2000) and
// (1100,2100), local height 0 is 100 above sea level.
const char *const kExample =
    "dialog: frmTransformKoord txtKoord(2)=0; txtKoord(0)=0; txtKoord(3)=100; txtKoord(1)=0; "
    "txtKoord(6)=1000; txtKoord(4)=2000; txtKoord(7)=1100; txtKoord(5)=2100; txtKoord(8)=100; "
    "click btnTrans";
// Must match the LastChange literal in the INSERT statements below. A row that still carries it
// was not written by the code under test, and a differing stamp proves a write.
const char *const kOld = "2001-02-03 04:05:06";

// The expected positions follow from global easting = RechtsGauss1 + Trans1 * Y + Trans2 * X and
// global northing = HochGauss1 + Trans2 * Y - Trans1 * X, with X and Y measured from a first local
// point at (0,0). The global height is LokaleHoehe plus the local height.
class TransformKoord : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip raised in the base SetUp leaves that function only, so without this check the
        // INSERTs below would run for a test that is being skipped.
        if (IsSkipped())
            return;
        // Each find starts with the global values 7, 8 and 9, which no expected result equals;
        // expectUntouched relies on exactly these numbers.
        const char *rows[] = {
            "INSERT INTO tbAusgrab (AsgID, AsgTxt, LastChange) VALUES (1, 'Nord', "
            "'2001-02-03 04:05:06')",
            "INSERT INTO tbAusgrab (AsgID, AsgTxt, LastChange) VALUES (2, 'Süd', "
            "'2001-02-03 04:05:06')",
            // 21 to be moved, 22 without easting, 23 without height, 24 another excavation's
            "INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, FndKoordX, FndKoordY, FndKoordZ, "
            "FndKoordRechts, FndKoordHoch, FndKoordHueNN, LastChange) VALUES "
            "(21, 1, '1', 50, 50, 1.5, 7, 8, 9, '2001-02-03 04:05:06')",
            "INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, FndKoordX, FndKoordY, FndKoordZ, "
            "FndKoordRechts, FndKoordHoch, FndKoordHueNN, LastChange) VALUES "
            "(22, 1, '2', 0, 5, 1, 7, 8, 9, '2001-02-03 04:05:06')",
            "INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, FndKoordX, FndKoordY, FndKoordZ, "
            "FndKoordRechts, FndKoordHoch, FndKoordHueNN, LastChange) VALUES "
            "(23, 1, '3', 100, 100, NULL, 7, 8, 9, '2001-02-03 04:05:06')",
            "INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, FndKoordX, FndKoordY, FndKoordZ, "
            "FndKoordRechts, FndKoordHoch, FndKoordHueNN, LastChange) VALUES "
            "(24, 2, '4', 50, 50, 1.5, 7, 8, 9, '2001-02-03 04:05:06')",
            // 31 moved, 32 without northing (Null), 33 in the other excavation's group
            "INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndKoordX, FndKoordY, FndKoordZ, "
            "FndKoordRechts, FndKoordHoch, FndKoordHueNN, LastChange) VALUES "
            "(31, 22, '1', 10, 20, 2, 7, 8, 9, '2001-02-03 04:05:06')",
            "INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndKoordX, FndKoordY, FndKoordZ, "
            "FndKoordRechts, FndKoordHoch, FndKoordHueNN, LastChange) VALUES "
            "(32, 21, '2', 10, NULL, 2, 7, 8, 9, '2001-02-03 04:05:06')",
            "INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndKoordX, FndKoordY, FndKoordZ, "
            "FndKoordRechts, FndKoordHoch, FndKoordHueNN, LastChange) VALUES "
            "(33, 24, '1', 10, 20, 2, 7, 8, 9, '2001-02-03 04:05:06')",
        };
        for (const char *sql : rows)
            execRaw(u(sql));
        // Makes excavation 1 the one the window loads, stores and transforms; the rows of
        // excavation 2 serve as the control group.
        Navigation::setAktAsgID(1);
    }
    void TearDown() override
    {
        Navigation::setAktAsgID(0);
        // These values are held outside the fixture, so a test that leaves Trans1 at -1 would
        // otherwise hand it on to the next test in the same process.
        for (auto set : {mHelper::setHochLokal1, mHelper::setHochLokal2, mHelper::setRechtsLokal1,
                         mHelper::setRechtsLokal2, mHelper::setHochGauss1, mHelper::setHochGauss2,
                         mHelper::setRechtsGauss1, mHelper::setRechtsGauss2, mHelper::setTrans1,
                         mHelper::setTrans2, mHelper::setLokaleHoehe})
            set(0);
        FullSchemaDbTest::TearDown();
    }

    // A Null turns into 0 here, so a check that must tell Null from 0 has to go through value() or
    // global().
    double num(const QString &sql) { return scalarRaw(sql).toDouble(); }
    QVariant value(const char *sql) { return scalarRaw(u(sql)); }
    // Brings the stamp of one row into the form of kOld, whichever type the database driver
    // delivers, so that both can be compared as text.
    QString lastChange(const QString &table, const QString &key, int id)
    {
        const QVariant v = scalarRaw(QStringLiteral("SELECT LastChange FROM ") + table +
                                     QStringLiteral(" WHERE ") + key + QStringLiteral(" = ") +
                                     QString::number(id));
        // A server hands back a moment, the file database its text.
        const QString text = v.metaType().id() == QMetaType::QDateTime
                                 ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                 : v.toString();
        // 19 characters are the length of "yyyy-MM-dd hh:mm:ss"; fractions of a second or a zone
        // behind them are cut off, and an ISO "T" becomes the blank kOld has.
        return text.left(19).replace(QLatin1Char('T'), QLatin1Char(' '));
    }
    // The global coordinates of a find row.
    QList<QVariant> global(const QString &table, const QString &key, int id)
    {
        // The order is easting, northing, height, and callers index it as 0, 1, 2. The values stay
        // QVariants so that a Null height remains recognisable.
        QList<QVariant> v;
        for (const char *c : {"FndKoordRechts", "FndKoordHoch", "FndKoordHueNN"})
            v << scalarRaw(QStringLiteral("SELECT ") + QLatin1String(c) + QStringLiteral(" FROM ") +
                           table + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ") +
                           QString::number(id));
        return v;
    }
    // Checks the seeded 7, 8, 9 and the old stamp together: a row rewritten with its own values
    // would still fail on LastChange.
    void expectUntouched(const char *table, const char *key, int id)
    {
        SCOPED_TRACE(std::string(table) + " " + std::to_string(id));
        const QList<QVariant> g = global(u(table), u(key), id);
        EXPECT_EQ(g.at(0).toDouble(), 7);
        EXPECT_EQ(g.at(1).toDouble(), 8);
        EXPECT_EQ(g.at(2).toDouble(), 9);
        EXPECT_EQ(lastChange(u(table), u(key), id), u(kOld));
    }
    // Reads from excavation 1 whatever excavation is current, and gives 0 for a Null column.
    double coefficient(const char *column)
    {
        return num(QStringLiteral("SELECT ") + QLatin1String(column) +
                   QStringLiteral(" FROM tbAusgrab WHERE AsgID = 1"));
    }
};

TEST_P(TransformKoord, WorkedExampleStoresTheCoefficientsAndMovesTheFindsOfThisExcavationOnly)
{
    // The entries answer in the order in which the windows appear: the filled dialog, the question
    // about the finds, and then the dialog again, which is still open and has to be closed.
    script({u(kExample), u("msgbox: Ja"), u("dialog: frmTransformKoord click btnCancel")});
    frmTransformKoord::showTransform(nullptr);

    // Over a local run of 100 in easting the global easting grows by 100, so Trans2 is 100 / 100 =
    // 1. The northing grows by 100 as well, and as Trans1 enters it with a minus sign, Trans1 is
    // -1.
    EXPECT_DOUBLE_EQ(coefficient("Trans1"), -1);
    EXPECT_DOUBLE_EQ(coefficient("Trans2"), 1);
    EXPECT_EQ(coefficient("RechtsGauss2"), 1100);
    EXPECT_EQ(coefficient("LokaleHoehe"), 100);
    EXPECT_NE(lastChange(u("tbAusgrab"), u("AsgID"), 1), u(kOld));

    // Local (50, 50, 1.5) gives 1000 - 50 + 50 = 1000, 2000 + 50 + 50 = 2100 and 100 + 1.5 =
    // 101.5.
    const QList<QVariant> g = global(u("tbFundGrp"), u("FndGrpID"), 21);
    EXPECT_DOUBLE_EQ(g.at(0).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(g.at(1).toDouble(), 2100);
    EXPECT_DOUBLE_EQ(g.at(2).toDouble(), 101.5);
    EXPECT_NE(lastChange(u("tbFundGrp"), u("FndGrpID"), 21), u(kOld));

    // Easting 0: not transformed; another excavation's group and single find.
    expectUntouched("tbFundGrp", "FndGrpID", 22);
    expectUntouched("tbFundGrp", "FndGrpID", 24);
    // Find 32 stays although its group 21 is moved: its own missing northing decides, not the
    // state of its group.
    expectUntouched("tbEFund", "FndID", 32);
    expectUntouched("tbEFund", "FndID", 33);

    // Height Null: the global height is Null too.
    const QList<QVariant> g23 = global(u("tbFundGrp"), u("FndGrpID"), 23);
    // Local (100, 100) gives 1000 - 100 + 100 and 2000 + 100 + 100; the missing height does not
    // keep the plane coordinates from being computed.
    EXPECT_DOUBLE_EQ(g23.at(0).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(g23.at(1).toDouble(), 2200);
    EXPECT_TRUE(g23.at(2).isNull());

    // The single find in group 22 (easting 0) still belongs to this excavation.
    const QList<QVariant> g31 = global(u("tbEFund"), u("FndID"), 31);
    // The subtracted 20 is the local northing times Trans1 = -1, the added 10 the local easting
    // times Trans2 = 1.
    EXPECT_DOUBLE_EQ(g31.at(0).toDouble(), 1000 - 20 + 10);
    EXPECT_DOUBLE_EQ(g31.at(1).toDouble(), 2000 + 20 + 10);
    EXPECT_DOUBLE_EQ(g31.at(2).toDouble(), 102);
    EXPECT_NE(lastChange(u("tbEFund"), u("FndID"), 31), u(kOld));

    // The map points follow: group 21 and single find 31.
    EXPECT_DOUBLE_EQ(num(u("SELECT k.ShapeKoordX FROM tbShapeKoordinaten k INNER JOIN tbShapes s "
                           "ON s.ShapeID = k.ShapeID WHERE s.ShapeArt = 9 AND s.ShapeBezID = 21")),
                     1000);
    // ShapeArt 9 marks the point of a find group and 10 that of a single find, with ShapeBezID
    // holding the find's own key. The fixture seeds no points, so these rows were created by the
    // transformation.
    EXPECT_DOUBLE_EQ(num(u("SELECT k.ShapeKoordY FROM tbShapeKoordinaten k INNER JOIN tbShapes s "
                           "ON s.ShapeID = k.ShapeID WHERE s.ShapeArt = 9 AND s.ShapeBezID = 21")),
                     2100);
    EXPECT_DOUBLE_EQ(num(u("SELECT k.ShapeKoordZ FROM tbShapeKoordinaten k INNER JOIN tbShapes s "
                           "ON s.ShapeID = k.ShapeID WHERE s.ShapeArt = 9 AND s.ShapeBezID = 21")),
                     101.5);
    EXPECT_DOUBLE_EQ(num(u("SELECT k.ShapeKoordX FROM tbShapeKoordinaten k INNER JOIN tbShapes s "
                           "ON s.ShapeID = k.ShapeID WHERE s.ShapeArt = 10 AND s.ShapeBezID = 31")),
                     990);

    // The checks inside the loop run only for a matching entry; without the flag a question that
    // never appeared would pass unnoticed.
    bool asked = false;
    for (const QJsonObject &e : dialogs().transcript())
        if (e.value(u("text")).toString() ==
            u("Möchten Sie alle Koordinaten der Funde neu transformieren?")) {
            asked = true;
            EXPECT_EQ(e.value(u("title")).toString(),
                      u("Alle Fundkoordinaten neu transformieren?"));
            EXPECT_EQ(e.value(u("icon")).toString(), u("question"));
        }
    EXPECT_TRUE(asked);
}

// A find without a local height keeps its global height empty, and its point
// on the map follows its two plane coordinates like every other find's; the
// transformation shows no error report.
TEST_P(TransformKoord, FindsWithoutAHeightMoveTheirPointsWithoutAnErrorReport)
{
    // Find 34 has both plane coordinates but no height, the single find counterpart to group 23.
    execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndKoordX, FndKoordY, FndKoordZ, "
              "FndKoordRechts, FndKoordHoch, FndKoordHueNN, LastChange) VALUES (34, 21, '3', 30, "
              "40, NULL, 7, 8, 9, '2001-02-03 04:05:06')"));
    // The finds' points where the old coordinates put them.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor) VALUES (61, 1, 23, 1, 9, 0), (62, 1, 34, 1, 10, 0)"));
    // Both points start at the old 7, 8, 9, so this test covers moving an existing point, while
    // those of group 21 and find 31 have yet to be created.
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ) VALUES (61, 1, 7, 8, 9), (62, 1, 7, 8, 9)"));
    // Explicit ShapeIDs do not advance a PostgreSQL sequence, and the transformation inserts
    // further shapes; without the sync the sequence could hand out an ID that is already taken.
    if (isPostgres())
        conn().syncSequence(u("tbShapes"), u("ShapeID"));
    // Taken before the dialog opens, so that kindsSince and textsSince report this run's messages
    // only.
    const int m = mark();
    script({u(kExample), u("msgbox: Ja"), u("dialog: frmTransformKoord click btnCancel")});
    frmTransformKoord::showTransform(nullptr);
    EXPECT_FALSE(kindsSince(m).contains(u("error"))) << textsSince(m).join(u(" | ")).toStdString();

    EXPECT_TRUE(global(u("tbEFund"), u("FndID"), 34).at(2).isNull());
    // Find 34 at local (30, 40) comes to 1000 - 40 + 30 = 990 and 2000 + 40 + 30 = 2070. The z of
    // 0 stands for a missing height; as num() reads Null as 0, either form in the column satisfies
    // it, but the seeded 9 does not.
    const struct
    {
        int kind, record;
        double x, y, z;
    } points[] = {
        {9, 21, 1000, 2100, 101.5},
        {9, 23, 1000, 2200, 0},
        {10, 31, 990, 2030, 102},
        {10, 34, 990, 2070, 0},
    };
    for (const auto &p : points) {
        SCOPED_TRACE(p.record);
        const QString where = u(" FROM tbShapeKoordinaten k INNER JOIN tbShapes s ON s.ShapeID = "
                                "k.ShapeID WHERE s.ShapeArt = %1 AND s.ShapeBezID = %2")
                                  .arg(p.kind)
                                  .arg(p.record);
        // Exactly one point per find: an existing one is moved rather than joined by a second, and
        // a missing one is added once.
        EXPECT_EQ(num(u("SELECT COUNT(*)") + where), 1);
        EXPECT_DOUBLE_EQ(num(u("SELECT k.ShapeKoordX") + where), p.x);
        EXPECT_DOUBLE_EQ(num(u("SELECT k.ShapeKoordY") + where), p.y);
        EXPECT_DOUBLE_EQ(num(u("SELECT k.ShapeKoordZ") + where), p.z);
    }
}

// The coefficients are stored whatever the answer is; the question decides only about the finds
// and their map points.
TEST_P(TransformKoord, AnswerNoStoresTheTransformationButMovesNoFind)
{
    script({u(kExample), u("msgbox: Nein"), u("dialog: frmTransformKoord click btnCancel")});
    frmTransformKoord::showTransform(nullptr);

    EXPECT_DOUBLE_EQ(coefficient("Trans1"), -1);
    EXPECT_DOUBLE_EQ(coefficient("Trans2"), 1);
    expectUntouched("tbFundGrp", "FndGrpID", 21);
    expectUntouched("tbEFund", "FndID", 31);
    EXPECT_EQ(num(u("SELECT COUNT(*) FROM tbShapes")), 0);
}

TEST_P(TransformKoord, ARefusedSingleFindLeavesTheFindGroupsWhereTheyWere)
{
    // The worked example's transformation, then the single finds' statement
    // refused by the database after the groups' statement has run.
    mHelper::setRechtsGauss1(1000);
    // Set directly because TransformFndKoord takes its numbers from these values and not from the
    // text boxes, so no dialog has to be run.
    mHelper::setHochGauss1(2000);
    mHelper::setTrans1(-1);
    mHelper::setTrans2(1);
    mHelper::setLokaleHoehe(100);
    // The trigger refuses find 31 alone. The groups' statement runs through first, which is what
    // makes a partial result possible and the rollback observable.
    const MapTests::RefusingTrigger t =
        MapTests::refusingTrigger(isPostgres(), u("tbEFund"), u("UPDATE"), u("NEW.FndID = 31"));
    for (const QString &sql : t.create)
        execRaw(sql);
    script({u("error: 2")});
    frmTransformKoord window;
    window.TransformFndKoord();
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("TransformFndKoord"));
    // Groups 21 and 23 would both be at new positions had the groups' statement been kept; their
    // old values and stamps show that both statements share one transaction.
    expectUntouched("tbFundGrp", "FndGrpID", 21);
    expectUntouched("tbFundGrp", "FndGrpID", 23);
    expectUntouched("tbEFund", "FndID", 31);

    // Without the refusal the same call moves both: the failed call left no
    // transaction behind.
    execRaw(t.drop);
    // Uses the same window object on purpose, so anything the failed call had left open on the
    // connection or in the window would show here.
    window.TransformFndKoord();
    EXPECT_DOUBLE_EQ(global(u("tbFundGrp"), u("FndGrpID"), 21).at(0).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(global(u("tbEFund"), u("FndID"), 31).at(0).toDouble(), 990);
}

TEST_P(TransformKoord, ARepeatedRecomputationRecomputesAndStampsEveryRowAgain)
{
    mHelper::setRechtsGauss1(1000);
    mHelper::setHochGauss1(2000);
    mHelper::setTrans1(-1);
    mHelper::setTrans2(1);
    mHelper::setLokaleHoehe(100);
    frmTransformKoord window;
    window.TransformFndKoord();
    // Puts the old stamp back after the first run; otherwise the stamps checked below could stem
    // from that run and would say nothing about the second.
    execRaw(u("UPDATE tbFundGrp SET LastChange = '2001-02-03 04:05:06'"));
    execRaw(u("UPDATE tbEFund SET LastChange = '2001-02-03 04:05:06'"));
    // Group 21 moved locally, find 31's height overwritten, the rest as
    // the first run left it (group 23 with its Null height included).
    execRaw(u("UPDATE tbFundGrp SET FndKoordY = 60 WHERE FndGrpID = 21"));
    execRaw(u("UPDATE tbEFund SET FndKoordHueNN = 5 WHERE FndID = 31"));
    window.TransformFndKoord();

    // With the northing raised from 50 to 60 the easting becomes 1000 - 60 + 50 = 990 instead of
    // 1000.
    EXPECT_DOUBLE_EQ(global(u("tbFundGrp"), u("FndGrpID"), 21).at(0).toDouble(), 990);
    EXPECT_NE(lastChange(u("tbFundGrp"), u("FndGrpID"), 21), u(kOld));
    EXPECT_DOUBLE_EQ(global(u("tbEFund"), u("FndID"), 31).at(2).toDouble(), 102);
    EXPECT_NE(lastChange(u("tbEFund"), u("FndID"), 31), u(kOld));
    EXPECT_TRUE(global(u("tbFundGrp"), u("FndGrpID"), 23).at(2).isNull());
    // Group 23 gets the same coordinates as in the first run and is stamped all the same: the
    // stamp follows the recomputation, not a difference in values.
    EXPECT_NE(lastChange(u("tbFundGrp"), u("FndGrpID"), 23), u(kOld));
    EXPECT_DOUBLE_EQ(global(u("tbFundGrp"), u("FndGrpID"), 23).at(1).toDouble(), 2200);
}

// Two identical local points span no distance from which scale and rotation could be derived, so
// the window reports this and the question about the finds does not follow.
TEST_P(TransformKoord, EqualLocalPointsStoreZeroCoefficientsAndSaySo)
{
    // Starts from values other than 0, so that the zeros below show that the old coefficients were
    // overwritten and not merely absent.
    execRaw(u("UPDATE tbAusgrab SET Trans1 = 5, Trans2 = 6 WHERE AsgID = 1"));
    // Both local points are (3, 4) while the global ones differ. The single message box is
    // answered with OK, as there is nothing to decide.
    script({u("dialog: frmTransformKoord txtKoord(2)=3; txtKoord(0)=4; txtKoord(3)=3; "
              "txtKoord(1)=4; txtKoord(6)=1000; txtKoord(4)=2000; txtKoord(7)=1100; "
              "txtKoord(5)=2100; txtKoord(8)=0; click btnTrans"),
            u("msgbox: OK"), u("dialog: frmTransformKoord click btnCancel")});
    frmTransformKoord::showTransform(nullptr);

    EXPECT_EQ(coefficient("Trans1"), 0);
    EXPECT_EQ(coefficient("Trans2"), 0);
    expectUntouched("tbFundGrp", "FndGrpID", 21);
    bool said = false;
    for (const QJsonObject &e : dialogs().transcript())
        if (e.value(u("text")).toString() ==
            u("Die Transformation konnte nicht durchgeführt werden")) {
            said = true;
            // The program's title, as its sibling refusal "… sind nicht numerisch!" carries.
            EXPECT_EQ(e.value(u("title")).toString(), mHelper::appTitle());
        }
    EXPECT_TRUE(said);
}

// One coefficient of 0 is a valid result and must not be mistaken for the failed case above, in
// which both are 0.
TEST_P(TransformKoord, ParallelAndRightAngledGridsAreOffered)
{
    const char *grids[] = {
        // parallel: Trans1 0
        "dialog: frmTransformKoord txtKoord(2)=0; txtKoord(0)=0; txtKoord(3)=10; txtKoord(1)=0; "
        "txtKoord(6)=500; txtKoord(4)=600; txtKoord(7)=510; txtKoord(5)=600; txtKoord(8)=0; "
        "click btnTrans",
        // right angle: Trans2 0
        "dialog: frmTransformKoord txtKoord(2)=0; txtKoord(0)=0; txtKoord(3)=10; txtKoord(1)=0; "
        "txtKoord(6)=500; txtKoord(4)=600; txtKoord(7)=500; txtKoord(5)=590; txtKoord(8)=0; "
        "click btnTrans",
    };
    for (const char *grid : grids) {
        SCOPED_TRACE(grid);
        // A fresh mark for each grid keeps the question asked for the first one from satisfying
        // the check for the second.
        const int m = mark();
        script({u(grid), u("msgbox: Nein"), u("dialog: frmTransformKoord click btnCancel")});
        frmTransformKoord::showTransform(nullptr);
        const QStringList texts = textsSince(m);
        EXPECT_TRUE(texts.contains(u("Möchten Sie alle Koordinaten der Funde neu transformieren?")))
            << texts.join(u(" | ")).toStdString();
    }
    // What is stored now comes from the second grid: over a local run of 10 the easting stays at
    // 500, so Trans2 is 0, and the northing falls from 600 to 590, so Trans1 is 10 / 10 = 1.
    EXPECT_EQ(coefficient("Trans2"), 0);
    EXPECT_DOUBLE_EQ(coefficient("Trans1"), 1);
}

TEST_P(TransformKoord, BoxesShowTwoDecimalsRoundedOnTheShownDigits)
{
    // The boxes are filled while the window is constructed, so the German locale has to be in
    // place before that line. It is reset right after it, ahead of the assertions, because a
    // failing ASSERT leaves the test at once and would carry the locale into later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    execRaw(u("UPDATE tbAusgrab SET HochLokal1 = 12.125, HochLokal2 = 2.675, RechtsLokal1 = 0, "
              "RechtsLokal2 = NULL, HochGauss1 = 1234.5, LokaleHoehe = NULL WHERE AsgID = 1"));
    frmTransformKoord w;
    QLocale::setDefault(QLocale::c());
    // Ties go to the even digit of the decimal number as shown: 12.125 becomes 12,12 and 2.675
    // becomes 2,68, although the double nearest to 2.675 lies slightly below it. Null appears as
    // 0,00, and thousands get no separator.
    const struct
    {
        int box;
        const char *shown;
    } cases[] = {{0, "12,12"}, {1, "2,68"}, {2, "0,00"}, {3, "0,00"}, {4, "1234,50"}, {8, "0,00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = w.findChild<QLineEdit *>(QStringLiteral("txtKoord(%1)").arg(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), u(c.shown));
    }
}

TEST_P(TransformKoord, TypedNumbersAreReadInGermanAndEnglishForm)
{
    frmTransformKoord w;
    // A lone comma or a lone dot is the decimal sign. In "1.234,5" the dot stands before a comma
    // and therefore groups thousands, which gives 1234.5.
    const char *typed[] = {"12,5", "12.5", "1.234,5"};
    const double stored[] = {12.5, 12.5, 1234.5};
    for (int i = 0; i < 3; ++i)
        w.findChild<QLineEdit *>(QStringLiteral("txtKoord(%1)").arg(i))->setText(u(typed[i]));
    // The other boxes need a number too, since SchreibeDaten reports an error for an empty one.
    for (int i = 3; i < 9; ++i)
        w.findChild<QLineEdit *>(QStringLiteral("txtKoord(%1)").arg(i))->setText(u("1"));
    w.SchreibeDaten();
    EXPECT_EQ(coefficient("HochLokal1"), stored[0]);
    EXPECT_EQ(coefficient("HochLokal2"), stored[1]);
    EXPECT_EQ(coefficient("RechtsLokal1"), stored[2]);
}

TEST_P(TransformKoord, AnEmptyBoxIsReportedAndContinuingKeepsItsColumn)
{
    // Gives the column of the box that will be emptied a recognisable value, so keeping it can be
    // told apart from writing 0 or Null.
    execRaw(u("UPDATE tbAusgrab SET HochGauss1 = 77 WHERE AsgID = 1"));
    frmTransformKoord w;
    for (int i = 0; i < 9; ++i)
        w.findChild<QLineEdit *>(QStringLiteral("txtKoord(%1)").arg(i))->setText(u("3"));
    w.findChild<QLineEdit *>(u("txtKoord(4)"))->setText(QString());
    w.findChild<QLineEdit *>(u("txtKoord(5)"))->setText(u("abc"));
    // One answer for each unreadable box: the empty box 4 and the "abc" in box 5 are reported
    // separately, and the script lets the method carry on after both.
    script({u("error: 1"), u("error: 1")});
    w.SchreibeDaten();

    EXPECT_EQ(ErrPtnr::lastReport().modul, u("frmTransformKoord"));
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("SchreibeDaten"));
    EXPECT_EQ(coefficient("HochGauss1"), 77);
    // Read with value(), because coefficient() would turn the Null into 0 and hide whether
    // something had been written.
    EXPECT_TRUE(value("SELECT HochGauss2 FROM tbAusgrab WHERE AsgID = 1").isNull());
    // Boxes 6 and 8 come after the faulty ones and are still stored, so an error costs its own
    // column only.
    EXPECT_EQ(coefficient("RechtsGauss1"), 3);
    EXPECT_EQ(coefficient("LokaleHoehe"), 3);
}

TEST_P(TransformKoord, WithoutTheExcavationsRowTheBoxesStayEmptyAndNothingIsStored)
{
    // No tbAusgrab row has this ID. The boxes then stay blank, unlike those of an existing row
    // with Null columns, which show 0,00.
    Navigation::setAktAsgID(9);
    frmTransformKoord w;
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(
            w.findChild<QLineEdit *>(QStringLiteral("txtKoord(%1)").arg(i))->text().isEmpty());
    // All boxes get valid numbers, so the false returned below can only be due to the absent row
    // and not to unreadable input.
    for (int i = 0; i < 9; ++i)
        w.findChild<QLineEdit *>(QStringLiteral("txtKoord(%1)").arg(i))->setText(u("3"));
    EXPECT_FALSE(w.SchreibeDaten());
    EXPECT_EQ(num(u("SELECT COUNT(*) FROM tbAusgrab WHERE AsgID = 9")), 0);
    // Guards against the values landing in another excavation's row when the current one does not
    // exist.
    EXPECT_TRUE(value("SELECT HochLokal1 FROM tbAusgrab WHERE AsgID = 1").isNull());
}

TEST_P(TransformKoord, WindowShowsItsControlsUnderTheirNamesAndCaptionsFit)
{
    // The object names with an index in brackets are what findChild and the dialog scripts
    // address, so renaming a control breaks both.
    frmTransformKoord w;
    EXPECT_EQ(w.windowTitle(), u("Koordinatentransformation"));
    const struct
    {
        const char *name;
        const char *caption;
    } labels[] = {{"lblKoord(3)", "Lokales Meßnetz:"},
                  {"lblKoord(8)", "Globales Meßnetz:"},
                  {"lblKoord(10)", "Lokale Bezugshöhe"},
                  {"lblKoord(0)", "Rechtswert 1"},
                  {"lblKoord(2)", "Hochwert 2"}};
    for (const auto &l : labels) {
        auto *label = w.findChild<QLabel *>(u(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), u(l.caption));
    }
    auto *cancel = w.findChild<QPushButton *>(u("btnCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), u("Schließen"));
    EXPECT_EQ(cancel->toolTip(), u("Abbrechen"));
    EXPECT_TRUE(w.findChild<QLabel *>(u("lblKoord(8)"))->font().bold());
    expectCaptionsFit(&w);
}

// Cases written with TEST_P run only once their suite is instantiated with parameters; the tests
// above branch on the backend through isPostgres().
SEDIMO_DB_BACKENDS(TransformKoord);

} // namespace
