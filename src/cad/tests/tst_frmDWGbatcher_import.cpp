// The polyline import of older drawings: the trenches, areas and features
// its layer names give, the duplicate and parent tests of the outlines, and
// the import itself.

#include "cad/DxfCad.h"
#include "cad/frmDWGbatcher.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/mACAD_state.h"
#include "map/Module1_shapeTags.h"
#include "map/Module1_shapes.h"
#include "testsupport/FakeCad.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Decodes as UTF-8, which matters for the group name with an umlaut in the log file test.
QString impU(const char *s)
{
    return QString::fromUtf8(s);
}

// Shared base of the import tests: excavation 1 is present and current, and helpers read results
// back and store outlines through the same Module1 functions for all suites.
class DwgImportBase : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // The base may have skipped or failed without ending this function, and there would then
        // be no usable database for the insert.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(impU("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Markt', 1)"));
        Navigation::setAktAsgID(1);
    }
    qint64 count(const QString &sql) { return scalarRaw(sql).toLongLong(); }
    // The rows as the database's own shell prints them, one a line.
    std::string rows(const QString &sql)
    {
        // Reading through the shell checks what is really stored, independent of the program's own
        // connection. The expected strings use "|" between columns and a line break between rows,
        // with none at the end.
        QStringList out;
        EXPECT_TRUE(shellRows(sql, out));
        return out.join(QLatin1Char('\n')).toStdString();
    }
    // An outline stored as the import stores one: kind 5 of the feature,
    // its vertices, its measures, in the group.
    qint32 outline(qint32 bfnID, const QList<double> &xy, qint32 typ, const QString &tag,
                   qint32 parent = 0)
    {
        // The call takes the colour and the created flag as variables; neither is looked at here.
        // In these tests type 1 is an outer outline and type 5 a hole, for which the parent is
        // given.
        qint32 color = 255;
        bool created = false;
        const qint32 id =
            Module1::getShapeIDForObject(1, bfnID, 5, color, impU("o"), typ, true, created, parent);
        // The list is flat, x and y in turn. The condition i + 1 < size ends the loop at the last
        // complete pair.
        for (qsizetype i = 0; i + 1 < xy.size(); i += 2)
            EXPECT_TRUE(Module1::addShapeKoord(id, xy[i], xy[i + 1], 0));
        // Takes only the id and so works from the stored vertices, which means they must all be
        // written before this call. The duplicate test depends on the extent of the outline.
        Module1::InsertShapeAreaAndCentroid(id);
        // An empty tag leaves the outline outside every group, which is enough for the duplicate
        // tests because shapeExists is not given a group.
        if (!tag.isEmpty()) {
            qint32 fore = 0, back = 0;
            EXPECT_TRUE(Module1::addShapeToTag(id, tag, fore, back));
        }
        return id;
    }
};

// ---- records ----

class DwgImportRecords : public DwgImportBase
{
protected:
    // A row for a pair the table links already is refused loudly (an error
    // of its own, not the unique key's silent duplicate), so that a
    // statement that tries to write one is seen.
    void refuseDuplicateLinks(const char *table, const char *column)
    {
        const QString t = impU(table), c = impU(column);
        // The check runs before the insert, so the row being written is not found by its own
        // EXISTS. PostgreSQL needs a function behind the trigger, and RETURN NEW lets a first link
        // through; SQLite can put the condition into the trigger itself.
        if (isPostgres()) {
            execRaw(impU("CREATE FUNCTION refuse_%1() RETURNS trigger AS $$ BEGIN IF EXISTS "
                         "(SELECT 1 FROM %1 WHERE BfnID = NEW.BfnID AND %2 = NEW.%2) THEN RAISE "
                         "EXCEPTION 'linked twice'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                        .arg(t, c));
            execRaw(impU("CREATE TRIGGER twice_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE "
                         "FUNCTION refuse_%1()")
                        .arg(t));
        } else {
            // In SQLite a trigger lives in the same database as its table. The table may be in an
            // attached one, so the schema is put before the trigger name.
            execRaw(impU("CREATE TRIGGER %3.twice_%1 BEFORE INSERT ON %1 WHEN EXISTS (SELECT 1 "
                         "FROM %1 WHERE BfnID = new.BfnID AND %2 = new.%2) BEGIN SELECT "
                         "RAISE(ABORT, 'linked twice'); END")
                        .arg(t, c, sqliteSchemaOf(t)));
        }
    }
};

TEST_P(DwgImportRecords, AnEmptyNumberGivesZeroAndWritesNothing)
{
    // The table need not be empty at the start, so the count is compared with itself and not with
    // zero.
    const qint64 before = count(impU("SELECT COUNT(*) FROM tbBefund"));
    EXPECT_EQ(frmDWGbatcher::getOrCreateSchnitt(1, QString()), 0);
    EXPECT_EQ(frmDWGbatcher::getOrCreateFlaeche(QString(), 3), 0);
    // Trench 3 and area 4 are given on purpose: without a feature number no link to them may be
    // written either.
    EXPECT_EQ(frmDWGbatcher::getOrCreateBefund(1, QString(), 3, 4), 0);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID <> 0")), 0);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheID <> 0")), 0);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbBefund")), before);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbSchnittZuordnung")), 0);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(DwgImportRecords, APresentRecordIsUsedWithoutNewRowOrAuditRow)
{
    // Trench number 1 exists in both excavations, so the lookup must use number and excavation
    // together to give 5 and not 6.
    execRaw(impU("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES (5, '1', 1), "
                 "(6, '1', 2)"));
    // A profile of that number is taken for the area.
    execRaw(impU("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt) "
                 "VALUES (8, 'Planum 2', 5, 2)"));
    EXPECT_EQ(frmDWGbatcher::getOrCreateSchnitt(1, impU("1")), 5);
    // The lookup goes by number and trench and does not ask for the kind, so the record with
    // FlaecheArt 2 is returned, although new areas are created with FlaecheArt 1.
    EXPECT_EQ(frmDWGbatcher::getOrCreateFlaeche(impU("Planum 2"), 5), 8);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID <> 0")), 2);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheID <> 0")), 1);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(DwgImportRecords, ANewRecordGetsSortKeysRemarkAndOneAuditRow)
{
    const qint32 schnitt = frmDWGbatcher::getOrCreateSchnitt(1, impU("12A"));
    ASSERT_NE(schnitt, 0);
    const qint32 flaeche = frmDWGbatcher::getOrCreateFlaeche(impU("Planum 2"), schnitt);
    ASSERT_NE(flaeche, 0);
    // Ten leading digits test the limit of the first sort key, which keeps nine of them:
    // 123456789. The letter follows as X and 05 becomes 5. Trench and area are 0, so no link is
    // written.
    const qint32 befund = frmDWGbatcher::getOrCreateBefund(1, impU("1234567890x05"), 0, 0);
    ASSERT_NE(befund, 0);
    // Read back by the database's own shell.
    EXPECT_EQ(rows(impU("SELECT SchnittID, SchnittNr, SchnittAsgNr, SchnittBemerkung, Sort1, "
                        "Sort2, Sort3 FROM tbSchnitt WHERE SchnittID <> 0")),
              QString(QString::number(schnitt) + impU("|12A|1|Erzeugt durch DWG-Import|12|A|0"))
                  .toStdString());
    // "Planum 2" has no leading digits, so Sort1 is 0, the text goes into Sort2 in capitals and
    // the trailing number into Sort3. For the trench above, "12A" gives 12, A and 0.
    EXPECT_EQ(rows(impU("SELECT FlaecheNr, FlaecheSchnittNr, FlaecheBemerkung, FlaecheArt, Sort1, "
                        "Sort2, Sort3 FROM tbFlaeche WHERE FlaecheID <> 0")),
              impU("Planum 2|%1|Erzeugt durch DWG-Import|1|0|PLANUM|2").arg(schnitt).toStdString());
    EXPECT_EQ(rows(impU("SELECT BfnNr, BfnMemo, BfnKurzansprache, BfnDatierung, Sort1, Sort2, "
                        "Sort3 FROM tbBefund WHERE BfnAsgNr = 1")),
              "1234567890x05|Erzeugt durch DWG-Import|0|0|123456789|X|5");
    // Ordered by ProtID, so this also fixes the sequence: one row for each created record, trench
    // first, then area, then feature.
    EXPECT_EQ(rows(impU("SELECT ProtTable, ID, Bezeichnung, Vorgang FROM tbProtokoll ORDER BY "
                        "ProtID")),
              impU("tbSchnitt|%1|12A|angelegt\ntbFlaeche|%2|Planum 2|angelegt\n"
                   "tbBefund|%3|1234567890x05|angelegt")
                  .arg(schnitt)
                  .arg(flaeche)
                  .arg(befund)
                  .toStdString());
    // Found again, nothing more written.
    EXPECT_EQ(frmDWGbatcher::getOrCreateSchnitt(1, impU("12A")), schnitt);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbProtokoll")), 3);
}

TEST_P(DwgImportRecords, AFeatureIsLinkedOncePerPairAndOnlyWithItsTrench)
{
    execRaw(impU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (40, '5', 1), "
                 "(41, '6', 1), (42, '7', 1)"));
    // With these triggers a repeated link raises an error dialog, so the test can tell a link that
    // was looked up first from one that was tried and dropped.
    refuseDuplicateLinks("tbSchnittZuordnung", "SchnittID");
    refuseDuplicateLinks("tbFlaechenZuordnung", "FlaecheID");
    const int m = mark();
    // Three situations: feature 5 has a trench only and gets that link, feature 6 has an area but
    // no trench and gets no link at all, and feature 7 has both.
    EXPECT_EQ(frmDWGbatcher::getOrCreateBefund(1, impU("5"), 7, 0), 40);
    EXPECT_EQ(frmDWGbatcher::getOrCreateBefund(1, impU("6"), 0, 9), 41);
    // The second round must find both links present. An attempt to insert them again would hit the
    // triggers and show up in kindsSince.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(frmDWGbatcher::getOrCreateBefund(1, impU("7"), 7, 9), 42);
    EXPECT_TRUE(kindsSince(m).isEmpty()) << kindsSince(m).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(rows(impU("SELECT BfnID, SchnittID, COUNT(*) FROM tbSchnittZuordnung GROUP BY BfnID, "
                        "SchnittID ORDER BY BfnID")),
              "40|7|1\n42|7|1");
    // Only feature 42 appears. Area 9 was also given for feature 41, but with trench 0 the area
    // link is left out.
    EXPECT_EQ(rows(impU("SELECT BfnID, FlaecheID, COUNT(*) FROM tbFlaechenZuordnung GROUP BY "
                        "BfnID, FlaecheID")),
              "42|9|1");
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

TEST_P(DwgImportRecords, AnInsertTheDatabaseRefusesGivesZeroAndNoAuditRow)
{
    refuseInserts("tbSchnitt");
    // The answer has to be queued before the call, since the dialog appears inside it.
    script({impU("error: 1")}); // the refused statement's dialog: "weiter"
    EXPECT_EQ(frmDWGbatcher::getOrCreateSchnitt(1, impU("3")), 0);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID <> 0")), 0);
    // The audit row is written only after a successful insert, so the refused trench leaves none.
    EXPECT_EQ(rows(impU("SELECT COUNT(*) FROM tbProtokoll")), "0");
}

SEDIMO_DB_BACKENDS(DwgImportRecords);

// ---- duplicate test ----

class DwgImportShapeTests : public DwgImportBase
{
};

TEST_P(DwgImportShapeTests, AnOutlineIsADuplicateOnlyWithItsExtentTypeAndVerticesToThreeDecimals)
{
    using L = QList<double>;
    // The vertex (5, 5.0001) lies inside the box from 0 to 10. Changing it leaves the extent
    // alone, so these cases are decided by the vertices and not already by the extent.
    const L pentagon{0, 0, 10, 0, 10, 10, 5, 5.0001, 0, 10};
    struct Case
    {
        const char *name;
        L stored;
        qint32 storedTyp;
        L asked;
        qint32 askedTyp;
        bool duplicate;
    };
    // Vertices are compared after rounding to three decimals, with halves going to the even digit:
    // 5.0001 and 5.0004 both give 5.000, 5.0005 gives 5.000 and 5.0015 gives 5.002. The extent is
    // compared unrounded, so 10.0001 against 10 is no duplicate although the vertices would agree.
    // The outline below zero has a negative maximum, which a search starting from zero would miss.
    const Case cases[] = {
        {"differs beyond the third decimal", pentagon, 1, L{0, 0, 10, 0, 10, 10, 5, 5.0004, 0, 10},
         1, true},
        {"differs in the third decimal", pentagon, 1, L{0, 0, 10, 0, 10, 10, 5, 5.002, 0, 10}, 1,
         false},
        {"a half rounds down to even", L{0, 0, 10, 0, 10, 10, 5, 5.0005, 0, 10}, 5,
         L{0, 0, 10, 0, 10, 10, 5, 5, 0, 10}, 5, true},
        {"a half rounds up to even", L{0, 0, 10, 0, 10, 10, 5, 5.0015, 0, 10}, 1,
         L{0, 0, 10, 0, 10, 10, 5, 5.002, 0, 10}, 1, true},
        {"a half is not rounded down when odd", L{0, 0, 10, 0, 10, 10, 5, 5.0015, 0, 10}, 1,
         L{0, 0, 10, 0, 10, 10, 5, 5.001, 0, 10}, 1, false},
        {"same vertices in another order", pentagon, 1, L{10, 0, 10, 10, 5, 5.0001, 0, 10, 0, 0}, 1,
         false},
        {"the other type", pentagon, 1, pentagon, 5, false},
        {"one vertex fewer", pentagon, 1, L{0, 0, 10, 0, 10, 10, 0, 10}, 1, false},
        {"an extent that differs in one value", L{0, 0, 10.0001, 0, 10, 10, 5, 5.0001, 0, 10}, 1,
         pentagon, 1, false},
        {"wholly below zero", L{-20, -20, -10, -20, -10, -10, -20, -10}, 1,
         L{-20, -20, -10, -20, -10, -10, -20, -10}, 1, true},
    };
    qint32 bfn = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a feature of its own, 101 to 110, so that an outline stored for an
        // earlier case cannot answer. The copies for other features lie at 1101 to 1110 and never
        // collide with them.
        ++bfn;
        const qint32 id = outline(bfn, c.stored, c.storedTyp, QString());
        // Another feature's identical outline is never the answer.
        outline(bfn + 1000, c.asked, c.askedTyp, QString());
        // The answer is the id of the stored outline, not just a yes, and 0 means that none
        // agrees.
        EXPECT_EQ(frmDWGbatcher::shapeExists(bfn, c.asked, c.askedTyp), c.duplicate ? id : 0);
    }
}

TEST_P(DwgImportShapeTests, TheFirstStoredOutlineThatAgreesWins)
{
    const QList<double> square{0, 0, 4, 0, 4, 4, 0, 4};
    // Stored first but with a top edge at 4.01, so it has to be passed over before the two equal
    // squares are reached.
    outline(7, QList<double>{0, 0, 4, 0, 4, 4, 0, 4.01}, 1, QString()); // extent differs
    const qint32 first = outline(7, square, 1, QString());
    outline(7, square, 1, QString());
    EXPECT_EQ(frmDWGbatcher::shapeExists(7, square, 1), first);
}

// ---- parent search ----

TEST_P(DwgImportShapeTests, TheFirstVertexInsideACandidateOfTheGroupDecidesTheParent)
{
    using L = QList<double>;
    // The group ties a hole to the outlines of the same trench and area. Feature and group must
    // both agree before an outline is a candidate.
    const QString tag = impU("GK2006_S1_F2");
    struct Candidate
    {
        L xy;
        qint32 id = 0;
    };
    // The first two squares overlap between 40 and 100, so a vertex there tests the choice between
    // two parents. The third stands apart, and the fourth has its left edge at 1100.01 for the
    // rounding cases.
    Candidate candidates[] = {{L{0, 0, 100, 0, 100, 100, 0, 100}},
                              {L{40, 40, 200, 40, 200, 200, 40, 200}},
                              {L{300, 0, 400, 0, 400, 100, 300, 100}},
                              {L{1100.01, 0, 1200, 0, 1200, 100, 1100.01, 100}}};
    // Stored in array order, so the ids rise with the index and the first square has the lowest
    // one.
    for (Candidate &c : candidates)
        c.id = outline(9, c.xy, 1, tag);
    const qint32 big = candidates[0].id, overlapping = candidates[1].id, right = candidates[2].id,
                 offset = candidates[3].id;
    // Neither a hole (a parent set), nor another group, nor another feature.
    outline(9, L{500, 0, 600, 0, 600, 100, 500, 100}, 5, tag, big);
    outline(9, L{700, 0, 800, 0, 800, 100, 700, 100}, 1, impU("GK2006_S1_F3"));
    outline(10, L{900, 0, 1000, 0, 1000, 100, 900, 100}, 1, tag);

    struct Case
    {
        const char *name;
        L hole;
        qint32 parent;
        bool onEdge; // decided by the library's edge rule, not by the geometry
    };
    // Vertices are tried in order and the first one inside any candidate settles it. For (150,
    // 150), (50, 50) only the second square holds the first vertex, so it wins although the later
    // vertex lies in the first square too. For (250, 50), (350, 50) the first vertex is in none
    // and the second finds the right square.
    const Case cases[] = {
        {"both hold the first vertex: the lower id", L{50, 50, 60, 50, 60, 60}, big, false},
        {"first vertex outside, second inside", L{250, 50, 350, 50, 350, 60}, right, false},
        {"first vertex in the second only", L{150, 150, 50, 50, 60, 60}, overlapping, false},
        {"inside a hole only", L{550, 50, 560, 50, 560, 60}, 0, false},
        {"inside an outline of another group only", L{750, 50, 760, 50, 760, 60}, 0, false},
        {"inside an outline of another feature only", L{950, 50, 960, 50, 960, 60}, 0, false},
        // The library's even-odd test counts the left edge in.
        {"on the left edge", L{300, 50, -50, -50}, right, true},
        // 1100.005 is 2100.005 from the reference point: 2100.00, left of
        // the edge at 2100.01; 2100.015 gives 2100.02, inside.
        {"a half hundredth rounds down to even", L{1100.005, 50, -50, -50}, 0, true},
        {"a half hundredth rounds up to even", L{1100.015, 50, -50, -50}, offset, true},
    };
    // Collects the candidates as polygons and the vertices as points, so that a program outside
    // the project can decide the same cases. The properties carry the ids, the case number and the
    // position of the vertex.
    QJsonArray features;
    auto feature = [&](const char *role, qint32 cid, int kase, int n, const QJsonObject &geometry) {
        features.append(QJsonObject{{impU("type"), impU("Feature")},
                                    {impU("properties"), QJsonObject{{impU("role"), impU(role)},
                                                                     {impU("cid"), cid},
                                                                     {impU("kase"), kase},
                                                                     {impU("n"), n}}},
                                    {impU("geometry"), geometry}});
    };
    for (const Candidate &c : candidates) {
        QJsonArray ring;
        // Runs one pair past the end and wraps round by the remainder, because a GeoJSON ring must
        // end with its first point. With 8 values the last step i = 8 gives the indexes 0 and 1
        // again.
        for (qsizetype i = 0; i <= c.xy.size(); i += 2)
            ring.append(QJsonArray{c.xy[i % c.xy.size()], c.xy[(i + 1) % c.xy.size()]});
        feature(
            "c", c.id, 0, 0,
            QJsonObject{{impU("type"), impU("Polygon")}, {impU("coordinates"), QJsonArray{ring}}});
    }
    QStringList expected;
    for (int k = 0; k < int(std::size(cases)); ++k) {
        const Case &c = cases[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frmDWGbatcher::getParentShapeID(9, c.hole, tag), c.parent);
        // Edge cases stay out of the outside check: ST_Within does not count a point on the
        // boundary as inside, and the rounding cases depend on the hundredths and not on the exact
        // coordinates.
        if (c.onEdge)
            continue;
        for (qsizetype i = 0; i + 1 < c.hole.size(); i += 2)
            feature("p", 0, k + 1, int(i / 2),
                    QJsonObject{{impU("type"), impU("Point")},
                                {impU("coordinates"), QJsonArray{c.hole[i], c.hole[i + 1]}}});
        // The outer query returns no row for a case without a parent, so only cases with one may
        // be expected.
        if (c.parent != 0)
            expected << impU("%1:%2").arg(k + 1).arg(c.parent);
    }
    // The same decisions by the geometry of an outside reader.
    const QString ogrinfo = outsideChecker(impU("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // The reader names the layer after the file, and the statement below selects from eltern, so
    // the file name and the query must change together.
    QFile json(dataPath(impU("eltern.geojson")));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(QJsonDocument(QJsonObject{{impU("type"), impU("FeatureCollection")},
                                         {impU("features"), features}})
                   .toJson());
    // Closed before the checker starts, so that everything written is on disk when another process
    // reads it.
    json.close();
    // The inner query finds the lowest vertex number that lies within any candidate, and
    // MIN(c.cid) then picks the lowest id among the squares holding that vertex. This is the same
    // two-step rule as in getParentShapeID.
    const QString out = checkerOutput(
        ogrinfo,
        {impU("-q"), impU("-dialect"), impU("SQLite"), impU("-sql"),
         impU("SELECT p.kase, MIN(c.cid) AS parent FROM eltern p JOIN eltern c ON c.role = 'c' "
              "AND ST_Within(p.geometry, c.geometry) WHERE p.role = 'p' AND p.n = (SELECT "
              "MIN(q.n) FROM eltern q JOIN eltern d ON d.role = 'c' AND ST_Within(q.geometry, "
              "d.geometry) WHERE q.role = 'p' AND q.kase = p.kase) GROUP BY p.kase ORDER BY "
              "p.kase"),
         json.fileName()});
    QStringList decided;
    const QRegularExpression row(
        impU("kase \\(Integer\\) = (\\d+)\\s+parent \\(Integer\\) = (\\d+)"));
    for (auto it = row.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        decided << m.captured(1) + QLatin1Char(':') + m.captured(2);
    }
    EXPECT_EQ(decided.join(QLatin1Char(' ')).toStdString(),
              expected.join(QLatin1Char(' ')).toStdString())
        << out.toStdString();
}

TEST_P(DwgImportShapeTests, AMissWritesOneLinePerCaseSeparatedByCrLf)
{
    // Features 12 and 13 have no outlines at all, so each call is a miss and adds one line to the
    // file.
    EXPECT_EQ(frmDWGbatcher::getParentShapeID(12, QList<double>{1, 1, 2, 2}, impU("GK2006_S1_F2")),
              0);
    EXPECT_EQ(frmDWGbatcher::getParentShapeID(13, QList<double>{1, 1, 2, 2}, impU("GK2006_SÄ_F")),
              0);
    const QByteArray bytes = readBytes(dataPath(impU("ParentID.txt")));
    const QList<QByteArray> lines = bytes.split('\n');
    // Two parts after splitting at the line feed mean one separator between the lines and none
    // after the second. The separator is therefore written before a further line, not after each.
    ASSERT_EQ(lines.size(), 2) << bytes.toStdString();
    EXPECT_TRUE(lines[0].endsWith('\r'));
    EXPECT_FALSE(bytes.endsWith('\n'));
    const QRegularExpression first(impU(
        "^BezID: 12,Tag: GK2006_S1_F2,Date: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\r$"));
    EXPECT_TRUE(first.match(QString::fromLatin1(lines[0])).hasMatch()) << lines[0].toStdString();
    // Windows-1252: the umlaut is one byte.
    EXPECT_TRUE(lines[1].startsWith("BezID: 13,Tag: GK2006_S\xC4_F,Date: "))
        << lines[1].toStdString();
    const QString iconv = outsideChecker(impU("iconv"));
    if (iconv.isEmpty())
        return;
    EXPECT_TRUE(checkerOutput(iconv, {impU("-f"), impU("WINDOWS-1252"), impU("-t"), impU("UTF-8"),
                                      dataPath(impU("ParentID.txt"))})
                    .contains(impU("\r\nBezID: 13,Tag: GK2006_SÄ_F,Date: ")));
}

TEST_P(DwgImportShapeTests, ACoordinateBeyondTheLibrarysRangeGivesNoParent)
{
    const QString tag = impU("G");
    outline(9, QList<double>{0, 0, 100, 0, 100, 100, 0, 100}, 1, tag);
    // The second vertex (50, 50) lies inside the stored square. The answer is still 0, because the
    // first vertex is out of range and ends the search for the whole outline, and the miss is
    // logged as usual.
    EXPECT_EQ(frmDWGbatcher::getParentShapeID(9, QList<double>{5e7, 50, 50, 50}, tag), 0);
    EXPECT_EQ(readBytes(dataPath(impU("ParentID.txt"))).count('\n'), 0);
    EXPECT_TRUE(readBytes(dataPath(impU("ParentID.txt"))).startsWith("BezID: 9,Tag: G,"));
    // A candidate that far away in the group: no answer for the near one either.
    outline(11, QList<double>{0, 0, 100, 0, 100, 100, 0, 100}, 1, tag);
    outline(11, QList<double>{5e7, 0, 5e7 + 100, 0, 5e7 + 100, 100, 5e7, 100}, 1, tag);
    EXPECT_EQ(frmDWGbatcher::getParentShapeID(11, QList<double>{50, 50, 60, 50}, tag), 0);
    // One line feed means two lines, so this second miss was logged as well.
    EXPECT_EQ(readBytes(dataPath(impU("ParentID.txt"))).count('\n'), 1);
}

SEDIMO_DB_BACKENDS(DwgImportShapeTests);

// ---- polylines of older drawings ----

TEST(DwgOldLayerName, TheLayerNameGivesTrenchAreaFeatureAndGroup)
{
    struct Case
    {
        const char *layer;
        int parts;
        const char *schnitt, *flaeche, *befund, *tag;
    };
    // The first part loses its first letter and its leading zeros and gives the trench, so "S01"
    // becomes "1" and "Umriss" becomes "mriss". The second part gives the area in the same way,
    // and the last part is the feature without leading zeros, so "0000" becomes empty. A name of
    // one part has no area and gets no group, while four parts still get one; whether a layer is
    // imported is decided elsewhere by the count of parts.
    const Case cases[] = {
        {"S01_F02_0123", 3, "1", "Planum 2", "123", "GK2006_S1_F2"},
        {"A_B_C_D", 4, "", "Planum ", "D", "GK2006_S_F"},
        {"0", 1, "", "Planum ", "", ""},
        {"Umriss", 1, "mriss", "Planum ", "Umriss", ""},
        {"S_F07_0000", 3, "", "Planum 7", "", "GK2006_S_F7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layer);
        const frmDWGbatcher::OldLayerName n = frmDWGbatcher::OldLayerName::parse(impU(c.layer));
        EXPECT_EQ(n.parts.size(), c.parts);
        EXPECT_EQ(n.schnitt.toStdString(), c.schnitt);
        EXPECT_EQ(n.flaeche.toStdString(), c.flaeche);
        EXPECT_EQ(n.befund.toStdString(), c.befund);
        EXPECT_EQ(n.tag.toStdString(), c.tag);
    }
}

// The window on a drawing of the scripted CAD program.
class DwgImportPolylines : public DwgImportBase
{
protected:
    void SetUp() override
    {
        DwgImportBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The feature colour is shared state of Module1 and outlives the test, so it is kept here
        // and put back in TearDown. The value 4321 reappears in the stored shape row.
        savedColor = Module1::colorBfnPoly();
        Module1::setColorBfnPoly(4321);
        mACAD::setCadProgID(impU("AutoCAD.Application"));
        window = std::make_unique<frmDWGbatcher>(1);
    }
    void TearDown() override
    {
        // The window goes before the fake program it may still hold a reference to, and the
        // database of the base class goes last.
        window.reset();
        FakeCad::uninstall();
        Module1::setColorBfnPoly(savedColor);
        DwgImportBase::TearDown();
    }
    static CadModelEntityPtr poly(const char *layer, qint32 color, const QVector<double> &coords,
                                  bool closed = true, bool threeD = false)
    {
        // In the drawings below an entity with colour 1 is imported as an outer outline and one
        // with colour 3 as a hole. Coordinates are x, y pairs for the flat polyline and x, y, z
        // triples for the three-dimensional one.
        auto e = std::make_shared<CadModelEntity>();
        e->type = threeD ? impU("POLYLINE") : impU("LWPOLYLINE");
        e->entityName = threeD ? impU("AcDb3dPolyline") : impU("AcDbPolyline");
        e->layer = impU(layer);
        e->color = color;
        e->coordinates = coords;
        e->isClosed = closed;
        return e;
    }
    // Opens a drawing of these entities (layers on, but "Eis" frozen and
    // "Aus" off) in a running program and imports it.
    void import(const QVector<CadModelEntityPtr> &model)
    {
        CadDrawing d;
        for (const char *name : {"S01_F02_0123", "S01_F03_0123", "S02_F01_0005", "Umriss",
                                 "A_B_C_D", "0", "S05_F01_1"})
            d.layers << std::make_shared<CadModelLayer>(impU(name), true, false);
        // Without their leading zeros S05_F01_0001 and S05_F01_1 name the same trench, area and
        // feature, and so do the two S06 layers. An invisible layer thus shares its group with a
        // visible one, and a hole on it would find a parent if visibility were not checked.
        d.layers << std::make_shared<CadModelLayer>(impU("S05_F01_0001"), true, true)
                 << std::make_shared<CadModelLayer>(impU("S06_F01_0001"), false, false)
                 << std::make_shared<CadModelLayer>(impU("S06_F01_1"), true, false);
        d.model = model;
        s.drawings.insert(impU("/alt.dwg"), d);
        // Installed at the first import and not in SetUp, so that a test can prepare the script
        // first, and only once although a test may import several times.
        if (!installed) {
            FakeCad::install(s);
            installed = true;
        }
        // Opened again: the drawing as it is now.
        CadConnector::getRunning(impU("AutoCAD.Application"))->DocumentsOpen(impU("/alt.dwg"));
        window->ImportShapesFromOldDoc();
    }
    // Gives the id of a feature of excavation 1 by its number, or 0 when there is none.
    qint32 feature(const char *nr)
    {
        return scalarRaw(impU("SELECT BfnID FROM tbBefund WHERE BfnAsgNr = 1 AND BfnNr = '%1'")
                             .arg(impU(nr)))
            .toInt();
    }
    // Each shape: "type parent vertices tags", in id order.
    std::string shapes()
    {
        return rows(
            impU("SELECT s.ShapeTyp, s.ParentID, (SELECT COUNT(*) FROM tbShapeKoordinaten k "
                 "WHERE k.ShapeID = s.ShapeID), (SELECT COUNT(*) FROM tbShapeTags t WHERE "
                 "t.ShapeID = s.ShapeID) FROM tbShapes s ORDER BY s.ShapeID"));
    }
    FakeCad::Script s;
    bool installed = false;
    std::unique_ptr<frmDWGbatcher> window;
    qint32 savedColor = 0;
};

// The triangle lies wholly inside the square, so imported as a hole it has the square as its
// parent whenever feature and group agree.
const QVector<double> kOldSquare{0, 0, 100, 0, 100, 100, 0, 100};
const QVector<double> kOldTriangle{10, 10, 50, 10, 30, 40};

TEST_P(DwgImportPolylines, OuterOutlinesOfVisibleThreePartLayersAreStoredInTheirGroup)
{
    import({poly("S01_F02_0123", 1, kOldSquare),
            poly("S01_F02_0123", 1, {0, 0, 5, 5}),                   // two vertices
            poly("Umriss", 1, kOldSquare), poly("0", 2, kOldSquare), // one part
            poly("A_B_C_D", 1, kOldSquare),                          // four parts
            poly("S05_F01_0001", 1, kOldSquare),                     // frozen
            poly("S06_F01_0001", 1, kOldSquare)});                   // off
    const qint32 bfn = feature("123");
    ASSERT_NE(bfn, 0);
    // Exactly one row, so the other six entities were all left out. The columns are excavation,
    // feature, kind 5, type 1 for an outer outline, the feature number as label, the colour set in
    // SetUp, and no parent.
    EXPECT_EQ(rows(impU("SELECT ShapeFndStID, ShapeBezID, ShapeArt, ShapeTyp, ShapeBezeichnung, "
                        "ShapeColor, ParentID FROM tbShapes")),
              impU("1|%1|5|1|123|4321|0").arg(bfn).toStdString());
    EXPECT_EQ(
        rows(impU("SELECT ShapeKoordNumber, CAST(ShapeKoordX AS INTEGER), CAST(ShapeKoordY AS "
                  "INTEGER), CAST(ShapeKoordZ AS INTEGER) FROM tbShapeKoordinaten ORDER BY "
                  "ShapeKoordNumber")),
        "1|0|0|0\n2|100|0|0\n3|100|100|0\n4|0|100|0");
    EXPECT_EQ(rows(impU("SELECT Tag FROM tbShapeTags")), "GK2006_S1_F2");
    // Only trench 1 exists: a layer that is skipped does not create its trench either, as S05 and
    // S06 would have.
    EXPECT_EQ(rows(impU("SELECT SchnittNr FROM tbSchnitt WHERE SchnittID <> 0")), "1");
    EXPECT_EQ(rows(impU("SELECT FlaecheNr FROM tbFlaeche WHERE FlaecheID <> 0")), "Planum 2");
    EXPECT_EQ(window->txtAusgabe->toPlainText(), impU("Fertig"));
}

// The server knows the rows an import made: it took the statistics of the
// tables the import filled (the next import is planned for them).
TEST_P(DwgImportPolylines, TheServerTakesTheStatisticsOfTheTablesTheImportFilled)
{
    import({poly("S01_F02_0123", 1, kOldSquare), poly("S01_F03_0123", 1, kOldTriangle)});
    // The names are in lower case because PostgreSQL folds unquoted names and its catalogue is
    // searched by the folded form.
    for (const char *table : {"tbshapes", "tbshapekoordinaten", "tbshapetags", "tbbefund"}) {
        SCOPED_TRACE(table);
        // reltuples stays below 1 for a table whose statistics were never taken, so a value of at
        // least 1 shows that they were. SQLite creates sqlite_stat1 only when statistics are
        // gathered, so its absence shows that the import leaves that step out there.
        if (isPostgres())
            EXPECT_GE(scalarRaw(impU("SELECT reltuples FROM pg_class c JOIN pg_namespace n ON "
                                     "n.oid = c.relnamespace WHERE c.relname = '%1' AND "
                                     "n.nspname = current_schema()")
                                    .arg(impU(table)))
                          .toDouble(),
                      1.0);
        else
            EXPECT_FALSE(conn().tableExists(impU("sqlite_stat1")));
    }
}

TEST_P(DwgImportPolylines, ADuplicateIsOnlyPutIntoItsGroupAgain)
{
    import({poly("S01_F02_0123", 1, kOldSquare)});
    const int m = mark();
    // Once more, and the same outline of the same feature on another area's layer.
    import({poly("S01_F02_0123", 1, kOldSquare), poly("S01_F03_0123", 1, kOldSquare)});
    // The outline is already in group S1_F2, so adding it a second time must be found out
    // beforehand and not through an error.
    EXPECT_TRUE(kindsSince(m).isEmpty()) << kindsSince(m).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapes")), 1);
    // Both layers name feature 123, so the second outline is a duplicate whatever its area. It
    // adds no shape, only the tag of the other group to the existing one.
    EXPECT_EQ(rows(impU("SELECT Tag FROM tbShapeTags ORDER BY Tag")), "GK2006_S1_F2\nGK2006_S1_F3");
}

TEST_P(DwgImportPolylines, AnAreaNumberOfTwoTrenchesIsTwoAreasAndANewImportLooksEachUpAgain)
{
    // Planum 1 occurs in trench 2 and in trench 5, so an area looked up by its number alone would
    // be shared between them.
    const QVector<CadModelEntityPtr> drawing{poly("S01_F02_0123", 1, kOldSquare),
                                             poly("S02_F01_0005", 1, kOldSquare),
                                             poly("S05_F01_1", 1, kOldSquare)};
    import(drawing);
    // Follows feature to area to trench by inner joins, so a link to an area or trench that no
    // longer exists drops the feature from the result.
    const char *links = "SELECT b.BfnNr, s.SchnittNr, f.FlaecheNr FROM tbBefund b JOIN "
                        "tbFlaechenZuordnung z ON z.BfnID = b.BfnID JOIN tbFlaeche f ON "
                        "f.FlaecheID = z.FlaecheID JOIN tbSchnitt s ON s.SchnittID = "
                        "f.FlaecheSchnittNr ORDER BY b.BfnNr";
    // The feature numbers are sorted as text, hence 1, 123, 5.
    EXPECT_EQ(rows(impU(links)), "1|5|Planum 1\n123|1|Planum 2\n5|2|Planum 1");
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbFlaeche WHERE FlaecheID <> 0")), 3);
    // Trench 2 and its area gone: the next import makes them anew.
    execRaw(impU("DELETE FROM tbFlaeche WHERE FlaecheSchnittNr IN (SELECT SchnittID FROM "
                 "tbSchnitt WHERE SchnittNr = '2')"));
    // Deleted after its area, because the statement before finds the area through this row.
    execRaw(impU("DELETE FROM tbSchnitt WHERE SchnittNr = '2'"));
    execRaw(impU("DELETE FROM tbFlaechenZuordnung"));
    import(drawing);
    // If ids were kept from the first import, feature 5 would be linked to the deleted area and be
    // missing here. The outlines themselves are duplicates by now, so the links come back without
    // a new shape.
    EXPECT_EQ(rows(impU(links)), "1|5|Planum 1\n123|1|Planum 2\n5|2|Planum 1");
}

TEST_P(DwgImportPolylines, AnErrorPartWayThroughAnOutlineLeavesNoneOfItAndTheNextIsImported)
{
    // Refuses the third vertex of the square, when the shape row and two vertices have already
    // been written. The second outline has no vertex at (100, 100) and passes.
    refuseInserts("tbShapeKoordinaten", impU("new.ShapeKoordX = 100 AND new.ShapeKoordY = 100"));
    script({impU("error: 1")}); // "weiter"
    import({poly("S01_F02_0123", 1, kOldSquare),
            poly("S02_F01_0005", 1, {200, 0, 300, 0, 300, 100, 200, 100})});
    EXPECT_EQ(rows(impU("SELECT b.BfnNr, COUNT(*) FROM tbShapes s INNER JOIN tbShapeKoordinaten k "
                        "ON k.ShapeID = s.ShapeID INNER JOIN tbBefund b ON b.BfnID = s.ShapeBezID "
                        "GROUP BY b.BfnNr")),
              "5|4");
    // The one remaining shape belongs to feature 5, so the shape row and the first two vertices of
    // the failed outline were taken back together.
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapes")), 1);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapeTags")), 1);
    EXPECT_EQ(window->txtAusgabe->toPlainText(), impU("Fertig"));
}

TEST_P(DwgImportPolylines, AnOutlineWhoseShapeRowIsNotStoredIsSkippedSilently)
{
    // The database drops every new shape row without an error.
    if (isPostgres()) {
        // A BEFORE trigger that returns NULL makes PostgreSQL skip the row and report success.
        // RAISE(IGNORE) does the same in SQLite, so on both the import has to notice by itself
        // that no shape was stored.
        execRaw(impU("CREATE OR REPLACE FUNCTION dropped_row() RETURNS trigger AS $$ BEGIN RETURN "
                     "NULL; END $$ LANGUAGE plpgsql"));
        execRaw(impU("CREATE TRIGGER dropped_shapes BEFORE INSERT ON tbShapes FOR EACH ROW "
                     "EXECUTE FUNCTION dropped_row()"));
    } else {
        execRaw(impU("CREATE TRIGGER dropped_shapes BEFORE INSERT ON tbShapes BEGIN SELECT "
                     "RAISE(IGNORE); END"));
    }
    const int m = mark();
    import({poly("S01_F02_0123", 1, kOldSquare)});
    EXPECT_TRUE(kindsSince(m).isEmpty()) << kindsSince(m).join(QLatin1Char(',')).toStdString();
    // Without a shape id neither vertices nor a tag may be written, as they would belong to no
    // shape.
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapeKoordinaten")), 0);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapeTags")), 0);
    // The feature is created before its outline is stored, so it stays even though the shape was
    // dropped.
    EXPECT_NE(feature("123"), 0);
    EXPECT_EQ(window->txtAusgabe->toPlainText(), impU("Fertig"));
}

TEST_P(DwgImportPolylines, AHoleIsClosedAndStoredUnderTheOuterContourThatHoldsIt)
{
    import({poly("S01_F02_0123", 3, kOldTriangle), // closed: first repeated
            poly("S01_F02_0123", 1, kOldSquare),
            poly("S01_F02_0123", 3, {20, 20, 30, 20, 30, 30, 20, 20}), // closed already
            poly("S01_F02_0123", 3, {60, 60, 70, 70}, false),          // open, two vertices
            // Frozen and off, holes of an outline of their group and feature.
            poly("S05_F01_0001", 3, kOldTriangle), poly("S06_F01_0001", 3, kOldTriangle),
            poly("S05_F01_1", 1, kOldSquare), poly("S06_F01_1", 1, kOldSquare)});
    // The triangle comes before the square in the drawing, yet the square has the lowest id,
    // because the outer outlines are stored in a pass of their own before the holes look for a
    // parent.
    const QString square = scalarRaw(impU("SELECT MIN(ShapeID) FROM tbShapes")).toString();
    // The second row has two tags: the squares on S05_F01_1 and S06_F01_1 are the same outline of
    // feature 1, stored once and put into both groups. Of the holes, the triangle has 4 vertices
    // because its first is repeated, the one closed already keeps its 4, and the open one keeps
    // its 2. The holes on the frozen and the switched-off layer are missing.
    EXPECT_EQ(shapes(),
              impU("1|0|4|1\n1|0|4|2\n5|%1|4|1\n5|%1|4|1\n5|%1|2|1").arg(square).toStdString());
    EXPECT_EQ(rows(impU("SELECT CAST(ShapeKoordX AS INTEGER), CAST(ShapeKoordY AS INTEGER) FROM "
                        "tbShapeKoordinaten WHERE ShapeID = "
                        "(SELECT MIN(ShapeID) FROM tbShapes WHERE ShapeTyp = 5) ORDER BY "
                        "ShapeKoordNumber")),
              "10|10\n50|10\n30|40\n10|10");
    EXPECT_EQ(rows(impU("SELECT DISTINCT Tag FROM tbShapeTags ORDER BY Tag")),
              "GK2006_S1_F2\nGK2006_S5_F1\nGK2006_S6_F1");
    // The counter of the inner pass counts every entity.
    EXPECT_EQ(window->txtAusgabe->toPlainText(), impU("Fertig"));
    // Importing again stores none of them twice.
    import({poly("S01_F02_0123", 3, kOldTriangle), poly("S01_F02_0123", 1, kOldSquare)});
    // The triangle is recognised although the drawing has 3 vertices and the table 4, so the
    // duplicate test has to see the hole after it was closed.
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapes")), 5);
}

TEST_P(DwgImportPolylines, AClosedHoleIsClosedWhenItsEndDiffersFromItsStartInOneCoordinate)
{
    struct Case { const char *what; QVector<double> hole; const char *stored; };
    // The first two holes end in a point that shares one coordinate with the start, (20, 30) and
    // (30, 20) against (20, 20). Closing must therefore happen when either coordinate differs; a
    // test asking for both would leave these two open. The last hole already ends at its start and
    // gets no further vertex.
    const Case cases[] = {
        {"only y", {20, 20, 30, 20, 20, 30}, "20|20\n30|20\n20|30\n20|20"},
        {"only x", {20, 20, 20, 30, 30, 20}, "20|20\n20|30\n30|20\n20|20"},
        {"both", {20, 20, 30, 20, 30, 30}, "20|20\n30|20\n30|30\n20|20"},
        {"neither", {20, 20, 30, 20, 30, 30, 20, 20}, "20|20\n30|20\n30|30\n20|20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied before each round, vertices and tags ahead of the shapes they belong to, so that
        // the query below finds only the hole of this round.
        execRaw(impU("DELETE FROM tbShapeKoordinaten"));
        execRaw(impU("DELETE FROM tbShapeTags"));
        execRaw(impU("DELETE FROM tbShapes"));
        import({poly("S01_F02_0123", 3, c.hole), poly("S01_F02_0123", 1, kOldSquare)});
        EXPECT_EQ(rows(impU("SELECT CAST(ShapeKoordX AS INTEGER), CAST(ShapeKoordY AS INTEGER) "
                            "FROM tbShapeKoordinaten WHERE ShapeID = (SELECT MIN(ShapeID) FROM "
                            "tbShapes WHERE ShapeTyp = 5) ORDER BY ShapeKoordNumber")),
                  c.stored);
    }
}

TEST_P(DwgImportPolylines, AHoleWithoutOuterContourInItsGroupIsLoggedNotImported)
{
    import({poly("S01_F03_0123", 1, kOldSquare), poly("S01_F02_0123", 3, kOldTriangle)});
    // The square surrounds the triangle and belongs to the same feature, but it is in group S1_F3
    // and the hole asks in S1_F2, so it is no candidate.
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapes WHERE ShapeTyp = 5")), 0);
    EXPECT_TRUE(
        readBytes(dataPath(impU("ParentID.txt")))
            .startsWith(impU("BezID: %1,Tag: GK2006_S1_F2,Date: ").arg(feature("123")).toLatin1()));
}

TEST_P(DwgImportPolylines, AHoleOnALayerWithoutAreaPartReachesTheErrorDialog)
{
    script({impU("error: 1")});
    import({poly("Umriss", 3, kOldTriangle), poly("S01_F02_0123", 1, kOldSquare)});
    // The failing hole is left out and the square is stored, so the error ends only that one
    // entity and the import runs on to its end.
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapes")), 1);
    EXPECT_EQ(window->txtAusgabe->toPlainText(), impU("Fertig"));
}

TEST_P(DwgImportPolylines, AThreeDimensionalPolylineIsStoredWithoutItsHeights)
{
    import({poly("S01_F02_0123", 1, {10, 20, 5, 30, 20, 7, 30, 40, 9}, false, true)});
    // The coordinates are read in steps of three: (10, 20, 5) gives the vertex 10, 20 with height
    // 0. Read in pairs, the heights would turn up as x or y values.
    EXPECT_EQ(rows(impU("SELECT CAST(ShapeKoordX AS INTEGER), CAST(ShapeKoordY AS INTEGER), "
                        "CAST(ShapeKoordZ AS INTEGER) FROM tbShapeKoordinaten ORDER BY "
                        "ShapeKoordNumber")),
              "10|20|0\n30|20|0\n30|40|0");
}

TEST_P(DwgImportPolylines, ADrawingWithoutPolylinesWritesNothing)
{
    import({FakeCad::text(impU("S01_F02_0123"), impU("12"), 1, 2)});
    // The text stands on a layer whose name would give a trench, so the records follow from
    // polylines only and not from layer names as such.
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapes")), 0);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID <> 0")), 0);
    EXPECT_EQ(window->txtAusgabe->toPlainText(), impU("Fertig"));
}

TEST_P(DwgImportPolylines, WithoutACadProgramOnlyTheMessageAppears)
{
    // Both ways to a program are closed: none is running to attach to, and starting one fails.
    s.noRunningInstance = true;
    s.createFails = true;
    FakeCad::install(s);
    script({impU("msgbox: OK"), impU("msgbox: OK")});
    const int m = mark();
    // Each of the two calls shows the message once and returns, which accounts for the two queued
    // answers.
    window->ImportShapesFromOldDoc();
    window->getLayerList();
    EXPECT_EQ(textsSince(m),
              (QStringList{impU("Kann CAD nicht erreichen"), impU("Kann CAD nicht erreichen")}));
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapes")), 0);
    // The layer list file is not even created, as the program is reached before the file is
    // opened.
    EXPECT_FALSE(QFile::exists(dataPath(impU("LayerListeDxf.txt"))));
}

// The checked-in older drawing through the DXF backend, read back by the
// database's shell and by outside readers of the drawing.
TEST_P(DwgImportPolylines, TheOldDrawingBecomesOutlinesAndHolesOnce)
{
    const QString drawing = testDataPath("/old.dwg");
    // This test uses the DXF backend in place of the fake program, so a real drawing file is read.
    DxfCad::registerBackend();
    CadApplicationPtr app = CadConnector::reach(impU("AutoCAD.Application"));
    ASSERT_TRUE(app);
    app->DocumentsOpen(drawing);
    window->ImportShapesFromOldDoc();
    EXPECT_EQ(window->txtAusgabe->toPlainText(), impU("Fertig"));

    EXPECT_EQ(rows(impU("SELECT SchnittNr, SchnittBemerkung FROM tbSchnitt WHERE SchnittID <> 0")),
              "1|Erzeugt durch DWG-Import");
    EXPECT_EQ(rows(impU("SELECT FlaecheNr, FlaecheBemerkung, FlaecheArt FROM tbFlaeche WHERE "
                        "FlaecheID <> 0")),
              "Planum 2|Erzeugt durch DWG-Import|1");
    // Three audit rows although the drawing also holds S_F07_0000: that layer gives neither a
    // trench nor a feature number, and an empty number creates no record.
    EXPECT_EQ(rows(impU("SELECT ProtTable, Bezeichnung, Vorgang FROM tbProtokoll ORDER BY ProtID")),
              "tbSchnitt|1|angelegt\ntbFlaeche|Planum 2|angelegt\ntbBefund|123|angelegt");
    const qint32 bfn = feature("123");
    ASSERT_NE(bfn, 0);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = %1").arg(bfn)), 1);
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbFlaechenZuordnung WHERE BfnID = %1").arg(bfn)), 1);
    // Square, the S_F07_0000 square of feature 0, the 3D polyline, the
    // triangle; nothing of the frozen layer.
    const QString square = scalarRaw(impU("SELECT MIN(ShapeID) FROM tbShapes")).toString();
    // In the second row the feature is 0, since an empty feature number does not stop the outline
    // from being stored. Its group is GK2006_S_F7, without a trench number. The triangle has 4
    // vertices with the repeated first one and names the square as its parent.
    EXPECT_EQ(rows(impU("SELECT s.ShapeBezID, s.ShapeTyp, s.ParentID, (SELECT COUNT(*) FROM "
                        "tbShapeKoordinaten k WHERE k.ShapeID = s.ShapeID), t.Tag FROM tbShapes s "
                        "INNER JOIN tbShapeTags t ON t.ShapeID = s.ShapeID ORDER BY s.ShapeID")),
              impU("%1|1|0|4|GK2006_S1_F2\n0|1|0|4|GK2006_S_F7\n%1|1|0|3|GK2006_S1_F2\n"
                   "%1|5|%2|4|GK2006_S1_F2")
                  .arg(bfn)
                  .arg(square)
                  .toStdString());
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeKoordZ <> 0 OR "
                         "ShapeKoordX >= 400")),
              0);
    EXPECT_EQ(rows(impU("SELECT CAST(k.ShapeKoordX AS INTEGER), CAST(k.ShapeKoordY AS INTEGER) "
                        "FROM tbShapeKoordinaten k INNER JOIN tbShapes s ON s.ShapeID = k.ShapeID "
                        "WHERE s.ShapeTyp = 5 ORDER BY k.ShapeKoordNumber")),
              "10|10\n50|10\n30|40\n10|10");

    // Once more: nothing new.
    app->DocumentsOpen(drawing);
    window->ImportShapesFromOldDoc();
    // The outline of feature 0 is recognised as well, so the duplicate test also works without a
    // feature record.
    EXPECT_EQ(count(impU("SELECT COUNT(*) FROM tbShapes")), 4);

    // The stored parent is the square the drawing's triangle lies within.
    EXPECT_EQ(scalarRaw(impU("SELECT MIN(ShapeID) FROM tbShapeKoordinaten WHERE ShapeKoordX = 100 "
                             "AND ShapeKoordY = 100"))
                  .toString(),
              square);
    const QString ogrinfo = outsideChecker(impU("ogrinfo"));
    if (ogrinfo.isEmpty())
        return;
    // The square and the triangle are told apart by their points, 5 and 4, as each closed line
    // repeats its first point. ST_MakePolygon needs such closed lines.
    EXPECT_TRUE(checkerOutput(ogrinfo, {impU("-q"), impU("-dialect"), impU("SQLite"), impU("-sql"),
                                        impU("SELECT ST_Within(ST_MakePolygon(b.geometry), "
                                             "ST_MakePolygon(a.geometry)) AS within FROM entities "
                                             "a, entities b WHERE a.Layer = 'S01_F02_0123' AND "
                                             "ST_NPoints(a.geometry) = 5 AND b.Layer = "
                                             "'S01_F02_0123' AND ST_NPoints(b.geometry) = 4"),
                                        drawing})
                    .contains(impU("within (Integer) = 1")));

    // The layer list in the drawing's table order, as ezdxf reads the table.
    window->getLayerList();
    const QByteArray list = readBytes(dataPath(impU("LayerListeDxf.txt")));
    const QString python = outsideChecker(impU("/usr/bin/python3"));
    if (python.isEmpty())
        return;
    // The script writes CR and LF after every name, as the list file has them, so the two can be
    // compared byte by byte. The doubled backslashes leave the escapes for Python to resolve.
    const QString names = checkerOutput(
        python, {impU("-c"),
                 impU("import ezdxf, sys\nfor l in ezdxf.readfile(sys.argv[1]).layers: "
                      "sys.stdout.write(l.dxf.name + '\\r\\n')"),
                 drawing});
    // Makes sure that the reader really delivered names before the comparison, so that two empty
    // texts cannot pass as equal.
    EXPECT_TRUE(names.startsWith(impU("0\r\n")));
    EXPECT_EQ(list.toStdString(), names.toStdString());
    EXPECT_EQ(window->txtAusgabe->toPlainText(), impU("Modelspace"));
}

SEDIMO_DB_BACKENDS(DwgImportPolylines);

} // namespace
