// The find ticket's database side on both database kinds: quantities per
// category matched by their number, totals per material class, coordinates
// as typed and shown, the push of the group's coordinates to its single
// finds and the group's map point.
#include "finds/frmFndGruppen_zettel_queries.h"

#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper_koord.h"
#include "testsupport/TestDb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVariant>

#include <cmath>

namespace {

// Several SQL strings below spell this number out as 7, so changing it means changing them as
// well.
constexpr qint32 Grp = 7;

// Needs no window: the tests write rows, call the ticket's functions and read the tables back.
class FindTicket : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Grabung')"));
        Navigation::setAktAsgID(40);
        group(Grp, "7");
    }
    void TearDown() override
    {
        // The current excavation outlives the test, so it is set back for whichever test runs
        // next.
        Navigation::setAktAsgID(0);
        FullSchemaDbTest::TearDown();
    }
    void group(qint32 id, const char *nr)
    {
        // arg replaces every occurrence of the same marker, so the id also ends up in the GUID:
        // group 7 gets 'g7'.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (%1, '%2', 40, 1, ' ', 0, 'g%1')")
                    .arg(id)
                    .arg(u(nr)));
    }
    void quantity(int cat, const char *text)
    {
        execRaw(u("INSERT INTO tbFndZettelMengen (FundGrpID, FundzettelKatNr, FndzettelKatMenge) "
                  "VALUES (%1, %2, '%3')")
                    .arg(Grp)
                    .arg(cat)
                    .arg(u(text)));
    }
    void single(qint32 id, qint32 material, const QString &menge, const QString &koord = u("0"))
    {
        // menge and koord go in as bare SQL, so "NULL" stores a real null. koord fills FndKoordX
        // alone; the other five coordinates are 0. Both are passed in one arg call, which keeps
        // their text from being searched for markers.
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndMenge, Sort1, "
                  "Sort2, Sort3, FndKoordX, FndKoordY, FndKoordZ, FndKoordRechts, FndKoordHoch, "
                  "FndKoordHueNN, mGUID) VALUES (%1, '%1', %2, %3, %4, 1, ' ', 0, %5, 0, 0, 0, "
                  "0, 0, 'e%1')")
                    .arg(id)
                    .arg(Grp)
                    .arg(material)
                    .arg(menge, koord));
    }
    // Also used for plain values. A null turns into 0 here, so a test that cares about null has to
    // ask scalarRaw directly.
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
};

TEST_P(FindTicket, QuantitiesOfAGroupWithoutRowsAreEmptyAndCreateNoRows)
{
    // Six empty texts come back, but a group without rows stays without rows; missing categories
    // are added only when at least one is already stored.
    EXPECT_EQ(FndTicket::readQuantities(Grp), QStringList(6));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen")), 0);
}

struct Completion
{
    const char *name;
    std::vector<int> stored;
    // Rows that the first reading has to add to bring the group to six, for example five when
    // category 3 alone is stored.
    int inserted;
};

TEST_P(FindTicket, MissingCategoriesAreInsertedOnceAndTextsStayInTheirBoxes)
{
    const Completion cases[] = {
        {"zero to four", {0, 1, 2, 3, 4}, 1},
        {"one to five", {1, 2, 3, 4, 5}, 1},
        {"all six", {0, 1, 2, 3, 4, 5}, 0},
        {"only three", {3}, 5},
    };
    for (const Completion &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbFndZettelMengen"));
        QStringList expected(6);
        for (int cat : c.stored) {
            // Held in a variable because constData points into it and must stay valid during the
            // call.
            const QByteArray text = "Text " + QByteArray::number(cat);
            quantity(cat, text.constData());
            // Placed by category number, not by row position. With categories 1 to 5 stored, box 0
            // must stay empty and "Text 1" must not slide into it.
            expected[cat] = QString::fromLatin1(text);
        }
        EXPECT_EQ(FndTicket::readQuantities(Grp), expected);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen")),
                  int(c.stored.size()) + c.inserted);
        // A second reading finds all six and inserts nothing more.
        EXPECT_EQ(FndTicket::readQuantities(Grp), expected);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen")), 6);
        for (int cat = 0; cat < 6; ++cat) {
            if (expected[cat].isEmpty() == false)
                continue;
            const QVariant added = scalarRaw(
                u("SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundzettelKatNr = %1")
                    .arg(cat));
            // The added row's empty quantity is null on the server and an empty text in the file
            // database, and the test holds each kind to its own form.
            if (isPostgres())
                EXPECT_TRUE(added.isNull()) << cat;
            else
                EXPECT_EQ(added, QVariant(u(""))) << cat;
        }
    }
}

TEST_P(FindTicket, DuplicateCategoryDoesNotShiftTheTextsAndTheFirstRowWins)
{
    quantity(0, "erste");
    quantity(0, "zweite");
    for (int cat = 1; cat <= 5; ++cat)
        quantity(cat, QByteArray("K" + QByteArray::number(cat)).constData());
    EXPECT_EQ(FndTicket::readQuantities(Grp),
              (QStringList{u("erste"), u("K1"), u("K2"), u("K3"), u("K4"), u("K5")}));
    // Category 0 twice plus categories 1 to 5 make seven rows. As all six categories are present,
    // reading adds nothing, and the surplus row is not removed either.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen")), 7);
}

TEST_P(FindTicket, FirstWriteInsertsSixRowsEmptyAsTextOnFileAndNullOnServer)
{
    FndTicket::writeQuantities(Grp, {u("3 Scherben"), u(""), u(""), u(""), u(""), u("")});
    // Boxes left empty get a row too, so one filled box still makes six rows.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = 7")), 6);
    EXPECT_EQ(scalarRaw(u("SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE "
                          "FundzettelKatNr = 0"))
                  .toString(),
              u("3 Scherben"));
    const QVariant empty =
        scalarRaw(u("SELECT FndzettelKatMenge FROM tbFndZettelMengen WHERE FundzettelKatNr = 3"));
    if (isPostgres()) {
        EXPECT_TRUE(empty.isNull());
        EXPECT_EQ(count(u("SELECT COUNT(DISTINCT mGUID) FROM tbFndZettelMengen")), 6);
    } else {
        // Asked separately because a null would also turn into an empty string in the next check.
        EXPECT_FALSE(empty.isNull());
        EXPECT_EQ(empty.toString(), u(""));
    }
}

TEST_P(FindTicket, QuantityTextsWithApostropheAndAmpersandRoundTrip)
{
    const QStringList texts{
        u("2 'große' & 3 kleine"), u("O'Neill"), u("a&b"), u(""), u(""), u("x")};
    FndTicket::writeQuantities(Grp, texts);
    EXPECT_EQ(FndTicket::readQuantities(Grp), texts);
    QStringList changed = texts;
    // The leading apostrophe would end a quoted SQL literal, so the text comes back unchanged only
    // if it is stored as plain data.
    changed[1] = u("'; DROP TABLE tbEFund; --");
    FndTicket::writeQuantities(Grp, changed);
    EXPECT_EQ(FndTicket::readQuantities(Grp), changed);
    // Still six after two writes: the second one changes the existing rows instead of adding new
    // ones.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen")), 6);
}

TEST_P(FindTicket, TotalsPerClassGiveNoIdWhenTheSumIsZero)
{
    single(1, 100, u("2"));
    single(2, 100, u("1"));
    single(3, 110, u("4"));
    single(4, 120, u("NULL")); // metal only without quantity: 0 and no id
    single(5, 150, u("0"));
    const FndTicket::Totals t = FndTicket::totals(Grp);
    EXPECT_EQ(t[0][0], 3);
    // The second figure is the id of one of the class's finds. Which one is left open, so 1 and 2
    // are both accepted.
    EXPECT_TRUE(t[0][1] == 1 || t[0][1] == 2);
    EXPECT_EQ(t[1][0], 4);
    EXPECT_EQ(t[1][1], 3);
    // Index 2 has a find with a null quantity, index 5 one with quantity 0, and 3 and 4 have no
    // finds at all. All must look the same: sum 0 and id 0.
    for (int i : {2, 3, 4, 5}) {
        EXPECT_EQ(t[i][0], 0) << i;
        EXPECT_EQ(t[i][1], 0) << i;
    }
}

TEST(FindTicketCoordinates, TypedFormsGiveTheSameNumber)
{
    struct Case
    {
        const char *typed;
        double value;
        bool ok;
    };
    const Case cases[] = {
        {"1.234,5", 1234.5, true}, {"1234,5", 1234.5, true}, {"1234.5", 1234.5, true},
        {"", 0.0, true},           {"  ", 0.0, true},        {"abc", 0.0, false},
    };
    for (const Case &c : cases) {
        bool ok = false;
        EXPECT_DOUBLE_EQ(FndTicket::coordinateNumber(u(c.typed), &ok), c.value) << c.typed;
        EXPECT_EQ(ok, c.ok) << c.typed;
    }
}

TEST(FindTicketCoordinates, StoredValuesShowSixDecimalsWithComma)
{
    EXPECT_EQ(FndTicket::coordinateText(FieldValue()), u("0"));
    EXPECT_EQ(FndTicket::coordinateText(FieldValue(0.0)), u("0"));
    // The seventh decimal is a 4, so the value is rounded down, and the trailing zero stays. Zero
    // and null are the exceptions that show no decimals.
    EXPECT_EQ(FndTicket::coordinateText(FieldValue(1234.56789049)), u("1234,567890"));
    EXPECT_EQ(FndTicket::coordinateText(FieldValue(3500005.0)), u("3500005,000000"));
    EXPECT_EQ(FndTicket::coordinateText(FieldValue(-0.5)), u("-0,500000"));
}

TEST_P(FindTicket, PushReachesOnlySingleFindsWhoseSixCoordinatesAreZero)
{
    execRaw(u("UPDATE tbFundGrp SET FndKoordX = 1, FndKoordY = 2, FndKoordZ = 3, FndKoordRechts "
              "= 3500000, FndKoordHoch = 5600000, FndKoordHueNN = 50 WHERE FndGrpID = 7"));
    single(1, 100, u("1"));
    single(2, 100, u("1"), u("9"));
    // A null is not a zero: this find counts as not empty and must be left alone, just like find 2
    // with its single 9.
    single(3, 100, u("1"), u("NULL"));
    FndTicket::pushCoordinates(Grp);
    EXPECT_EQ(count(u("SELECT FndKoordHoch FROM tbEFund WHERE FndID = 1")), 5600000);
    EXPECT_EQ(count(u("SELECT FndKoordX FROM tbEFund WHERE FndID = 2")), 9);
    // Find 2 must not be filled up in part; its remaining zeros stay although the group has values
    // for them.
    EXPECT_EQ(count(u("SELECT FndKoordHoch FROM tbEFund WHERE FndID = 2")), 0);
    EXPECT_TRUE(scalarRaw(u("SELECT FndKoordX FROM tbEFund WHERE FndID = 3")).isNull());
    EXPECT_EQ(count(u("SELECT FndKoordHoch FROM tbEFund WHERE FndID = 3")), 0);
}

TEST_P(FindTicket, MapPointIsCreatedMovedAndRemovedWithTheEasting)
{
    FndTicket::placeMapPoint(Grp, u("Grabung / 7"), 3500000, 5600000, 50);
    const QString shapes = u("SELECT COUNT(*) FROM tbShapes WHERE ShapeBezID = 7 AND ShapeArt = 9");
    const QString vertices =
        u("SELECT COUNT(*) FROM tbShapeKoordinaten k JOIN tbShapes s ON s.ShapeID = k.ShapeID "
          "WHERE s.ShapeBezID = 7 AND s.ShapeArt = 9");
    EXPECT_EQ(count(shapes), 1);
    EXPECT_EQ(count(vertices), 1);
    // A second call for the same group moves the existing point, so the counts stay at one.
    FndTicket::placeMapPoint(Grp, u("Grabung / 7"), 3500010, 5600020, 51);
    EXPECT_EQ(count(shapes), 1);
    EXPECT_EQ(count(vertices), 1);
    EXPECT_EQ(count(u("SELECT k.ShapeKoordX FROM tbShapeKoordinaten k JOIN tbShapes s ON "
                      "s.ShapeID = k.ShapeID WHERE s.ShapeBezID = 7")),
              3500010);
    // An easting of 0 removes the point even though the northing and the height are still given.
    FndTicket::placeMapPoint(Grp, u("Grabung / 7"), 0, 5600020, 51);
    EXPECT_EQ(count(shapes), 0);
    EXPECT_EQ(count(vertices), 0);
}

TEST(FindTicketTree, SharesRoundHalfToEvenWithTheDecimalComma)
{
    struct Case
    {
        qint32 quantity;
        qint64 total;
        const char *share;
    };
    const Case cases[] = {
        {2, 3, "66,67"},    {1, 3, "33,33"}, {0, 3, "0"}, {1, 800, "0,12"}, {3, 800, "0,38"},
        {796, 800, "99,5"}, {5, 5, "100"},   {0, 0, "0"}, {3, -1, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FndTicket::shareText(c.quantity, c.total), u(c.share))
            << c.quantity << "/" << c.total;
}

TEST(FindTicketTree, OnlyASingleFindKeyNamesAFind)
{
    EXPECT_EQ(FndTicket::singleFindOfKey(u("EFN 4711")), 4711);
    // Class and main-material keys carry a find's id as well, yet they stand for a whole node and
    // must give 0.
    EXPECT_EQ(FndTicket::singleFindOfKey(u("HK 4711")), 0);
    EXPECT_EQ(FndTicket::singleFindOfKey(u("HB 4711 500")), 0);
    EXPECT_EQ(FndTicket::singleFindOfKey(QString()), 0);
}

// Class entries sorted so that their position is not their class: the
// tree must still put each class's figures on its own entry.
class FindTree : public FindTicket
{
protected:
    void SetUp() override
    {
        FindTicket::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Removes the entries whose ids or type number are used below, so that the inserts do not
        // collide and the tree holds nothing else.
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 34 OR AuswahlID IN (500, 501, "
                  "510, 511)"));
        const char *names[6] = {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"};
        // Glas and Metall swap places: Metall is third by id but second in the list. Code that
        // matched figures by position would give Glas the quantity of Metall.
        const int sort[6] = {1, 3, 2, 4, 5, 6};
        for (int i = 0; i < 6; ++i)
            execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                      "Sortierung) VALUES (%1, '%2', 34, %3)")
                        .arg(1050 + i)
                        .arg(u(names[i]))
                        .arg(sort[i]));
        // AuswahlNr names the parent: 500 and 501 hang below Keramik (1050), and 510 and 511 below
        // Irdenware (500).
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
                  "Sortierung) VALUES (500, 'Irdenware', 34, 1050, 1), (501, 'Steinzeug', 34, "
                  "1050, 2), (510, 'rot', 34, 500, 1), (511, 'grau', 34, 500, 2)"));
    }
    void find(qint32 id, qint32 material, qint32 menge, qint32 main, qint32 sub)
    {
        // single writes neither the main nor the sub material, so both are added afterwards; a sub
        // of 0 means none.
        single(id, material, QString::number(menge));
        execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = %1, FndMaterialUnter = %2 WHERE FndID "
                  "= %3")
                    .arg(main)
                    .arg(sub)
                    .arg(id));
    }
    static QStringList texts(const QList<FndTicket::TreeLine> &lines)
    {
        QStringList out;
        for (const auto &l : lines)
            out << l.text;
        return out;
    }
};

TEST_P(FindTree, ClassesCarryTheirOwnFiguresAndOnlyClassesWithAQuantityExpand)
{
    find(1, 100, 2, 500, 510);
    find(2, 120, 1, 500, 0);
    find(3, 150, 0, 500, 0);
    find(4, 150, 0, 501, 0);
    const QList<FndTicket::TreeLine> lines = FndTicket::classLines(Grp);
    // The group's total is 2 + 1 = 3, hence 66,67% and 33,33%. Finds 3 and 4 have quantity 0 and
    // add nothing to their class.
    EXPECT_EQ(texts(lines),
              (QStringList{u("Keramik: 2 (66,67%)"), u("Metall: 1 (33,33%)"), u("Glas: 0 (0%)"),
                           u("Organisch: 0 (0%)"), u("Stein: 0 (0%)"), u("Sonstiges: 0 (0%)")}));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].key, u("HK 1"));
    EXPECT_EQ(lines[0].tag, u("HN 100"));
    EXPECT_EQ(lines[1].key, u("HK 2"));
    EXPECT_EQ(lines[1].tag, u("HN 120"));
    // Class 150 has two finds but a sum of 0, so it gets no key. Its tag is still set, because
    // that comes from the class and not from a find.
    EXPECT_TRUE(lines[5].key.isEmpty());
    EXPECT_EQ(lines[5].tag, u("HN 150"));
}

TEST_P(FindTree, ClassChildrenAreMainMaterialsWithAQuantityThenAllItsFinds)
{
    find(1, 100, 3, 500, 510);
    find(2, 100, 1, 500, 511);
    find(3, 100, 0, 501, 0);
    find(4, 110, 4, 500, 0);
    const QList<FndTicket::TreeLine> lines = FndTicket::childLines(Grp, u("HN 100"));
    // The total is 3 + 1 + 0 + 4 = 8. Irdenware counts 4 here, not 8, since find 4 belongs to
    // class 110. Steinzeug has no quantity and gets no line of its own, but find 3 is still
    // listed.
    EXPECT_EQ(texts(lines), (QStringList{u("Irdenware: 4 (50%)"), u("Fund-Nr: 1  Irdenware"),
                                         u("Fund-Nr: 2  Irdenware"), u("Fund-Nr: 3  Steinzeug")}));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].key == u("HB 1 500") || lines[0].key == u("HB 2 500"))
        << lines[0].key.toStdString();
    EXPECT_EQ(lines[0].tag, u("MM 500 100"));
    EXPECT_EQ(lines[1].key, u("EFN 1"));
    // Shares stay relative to the whole group: 3 of 8 is 37,5%, not 3 of the 4 in the parent node.
    EXPECT_EQ(texts(FndTicket::childLines(Grp, u("MM 500 100"))),
              (QStringList{u("rot: 3 (37,5%)"), u("grau: 1 (12,5%)")}));
    // A tag that is unknown, empty or lacks its number gives no children instead of an error.
    for (const char *other : {"FF", "FN", "NOWAY", "", "HN"})
        EXPECT_TRUE(FndTicket::childLines(Grp, u(other)).isEmpty()) << other;
}

// --- coordinates: the two-point transformation of "Berechnen" ---

class FindTicketTransform : public ::testing::Test
{
protected:
    // Reference point (100, 200) -> (3500000, 5600000), rotation and scale
    // given as angle and factor; local height offset 50.
    void setUp(double degrees, double scale)
    {
        const double rad = degrees * M_PI / 180.0;
        mHelper::setRechtsLokal1(100);
        mHelper::setHochLokal1(200);
        mHelper::setRechtsGauss1(3500000);
        mHelper::setHochGauss1(5600000);
        // The first factor is the sine part and the second the cosine part, both multiplied by the
        // scale. At 90 degrees and scale 1 they are 1 and practically 0.
        mHelper::setTrans1(scale * std::sin(rad));
        mHelper::setTrans2(scale * std::cos(rad));
        mHelper::setLokaleHoehe(50);
    }
    void TearDown() override
    {
        // These values are shared by the whole program, so each one set above goes back to 0 for
        // the tests that follow.
        for (auto set : {mHelper::setRechtsLokal1, mHelper::setHochLokal1, mHelper::setRechtsGauss1,
                         mHelper::setHochGauss1, mHelper::setTrans1, mHelper::setTrans2,
                         mHelper::setLokaleHoehe})
            set(0);
    }
    // The same similarity as an affine for PROJ's cct; empty when cct is
    // not installed.
    static QStringList cct(const QString &x, const QString &y, const QString &z)
    {
        const double a = mHelper::Trans2(), b = mHelper::Trans1();
        // Folds the reference point into a plain offset. At 90 degrees and scale 1 this is 3500000
        // - 200 = 3499800, and a local northing of 205 then gives 3500005.
        const double xoff =
            mHelper::RechtsGauss1() - a * mHelper::RechtsLokal1() - b * mHelper::HochLokal1();
        const double yoff =
            mHelper::HochGauss1() - a * mHelper::HochLokal1() + b * mHelper::RechtsLokal1();
        QProcess p;
        // Seventeen significant digits carry a double without loss, so a difference in the result
        // cannot come from the parameters handed over.
        p.start(u("cct"), {u("-d"), u("6"), u("+proj=affine"), u("+xoff=%1").arg(xoff, 0, 'f', 9),
                           u("+yoff=%1").arg(yoff, 0, 'f', 9),
                           u("+zoff=%1").arg(mHelper::lokaleHoehe(), 0, 'f', 9),
                           u("+s11=%1").arg(a, 0, 'g', 17), u("+s12=%1").arg(b, 0, 'g', 17),
                           u("+s21=%1").arg(-b, 0, 'g', 17), u("+s22=%1").arg(a, 0, 'g', 17)});
        if (!p.waitForStarted())
            return {};
        p.write((x + u(" ") + y + u(" ") + z + u(" 0\n")).toLatin1());
        // Ends the input so that cct finishes; otherwise it would go on waiting for more points.
        p.closeWriteChannel();
        p.waitForFinished();
        const QStringList parts = QString::fromLatin1(p.readAllStandardOutput())
                                      .split(QRegularExpression(u("\\s+")), Qt::SkipEmptyParts);
        QStringList out;
        // Takes x, y and z, leaves out the time field that follows, and writes the comma that the
        // ticket's own texts use.
        for (int i = 0; i < 3 && i < parts.size(); ++i)
            out << QString(parts[i]).replace(QLatin1Char('.'), QLatin1Char(','));
        return out;
    }
};

TEST_F(FindTicketTransform, MatchesPROJsAffineForRotationAndScale)
{
    struct Case
    {
        double degrees, scale;
        const char *x, *y, *z;
        QStringList expected; // empty: only against cct
    };
    const Case cases[] = {
        {90, 1, "110", "205", "1.5", {u("3500005,000000"), u("5599990,000000"), u("51,500000")}},
        {90, 1, "100", "200", "0", {u("3500000,000000"), u("5600000,000000"), u("50,000000")}},
        {90, 2, "110", "205", "1,5", {}},
        {30, 1, "123,456", "789.012", "2", {}},
        {0, 1, "0,000000", "0,000000", "0", {}},
    };
    const bool haveCct = !QStandardPaths::findExecutable(u("cct")).isEmpty();
    // Three cases have no fixed result and rest on cct alone. On the CI its absence is a failure,
    // so that this comparison cannot drop out unnoticed.
    if (qEnvironmentVariableIsSet("CI")) {
        ASSERT_TRUE(haveCct) << "cct (proj-bin) is needed for this check";
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.y + " " + c.z);
        setUp(c.degrees, c.scale);
        const FndTicket::GlobalComputation g = FndTicket::computeGlobal(u(c.x), u(c.y), u(c.z));
        ASSERT_TRUE(g.ok);
        const QStringList got{g.global[0], g.global[1], g.global[2]};
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(got, c.expected);
        }
        if (haveCct) {
            QString x = u(c.x), y = u(c.y), z = u(c.z);
            // cct reads a dot as the decimal sign, while the cases are typed in both forms.
            for (QString *t : {&x, &y, &z})
                t->replace(QLatin1Char(','), QLatin1Char('.'));
            EXPECT_EQ(got, cct(x, y, z));
        }
    }
}

TEST_F(FindTicketTransform, MissingOrGroupedLocalValuesAreRefusedAndEmptyHeightKeepsTheBox)
{
    setUp(90, 1);
    struct Case
    {
        const char *x, *y;
        bool ok;
    };
    // A bare "0" counts as not filled in, but "0,000000" is a real coordinate, so the typed text
    // decides and not its value. Grouped thousands are refused here, although coordinateNumber
    // accepts them.
    const Case cases[] = {{"0", "205", false},
                          {"110", "", false},
                          {"1.234,5", "205", false},
                          {"0,000000", "205", true},
                          {"110", "205,25", true}};
    for (const Case &c : cases)
        EXPECT_EQ(FndTicket::computeGlobal(u(c.x), u(c.y), u("1")).ok, c.ok) << c.x << " " << c.y;
    const FndTicket::GlobalComputation g = FndTicket::computeGlobal(u("110"), u("205.5"), u(""));
    ASSERT_TRUE(g.ok);
    // The local value comes back in the display form, whichever decimal sign was typed.
    EXPECT_EQ(g.local[1], u("205,500000"));
    EXPECT_EQ(g.global[0], u("3500005,500000"));
    EXPECT_TRUE(g.local[2].isEmpty());
    // An empty text, not "0", tells the caller that there is no new height to put in the box.
    EXPECT_TRUE(g.global[2].isEmpty());
}

// FindTree inherits the fixture but not its tests: those of FindTicket belong to that suite and
// are instantiated separately below.
INSTANTIATE_TEST_SUITE_P(Backends, FindTree,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

INSTANTIATE_TEST_SUITE_P(Backends, FindTicket,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

} // namespace
