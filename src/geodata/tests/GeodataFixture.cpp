#include "GeodataFixture.h"

#include "core/db/Navigation_sql.h"

#include "core/TextLiterals.h"
#include "geodata/tests/ShapefileReadBack.h"

#include <QDir>

void GeodataFixture::SetUp()
{
    FullSchemaDbTest::SetUp();
    // A skip or fatal failure in the base leaves only the base's own function, so it has to be
    // asked for here; otherwise the inserts would run without a ready database.
    if (IsSkipped() || HasFatalFailure())
        return;
    Navigation::installProgressWindow(progress.service());
    Navigation::setStopAusgabe(false);
    QDir(dataDir()).mkpath(QStringLiteral("out"));
    addRecords();
}

void GeodataFixture::TearDown()
{
    // The installed service comes from the member progress, which dies with the fixture, so it is
    // taken out first. googletest calls TearDown even when SetUp returned early.
    Navigation::installProgressWindow({});
    Navigation::setStopAusgabe(false);
    FullSchemaDbTest::TearDown();
}

void GeodataFixture::addRecords()
{
    // The master data may hold rows of these ids: the fixture's texts replace them.
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlID IN (901, 902, 903, 904, 905, 990, 991, "
              "992, 993, 999)"));
    // Type 121 is cleared and not inserted again, and so are the ids 990 to 993 and 999: records
    // that name them must find no lookup row.
    execRaw(u("DELETE FROM tbAuswahlTyp WHERE AuswahlTypID IN (120, 121)"));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES "
              "(901, 'Flächengrabung'), (902, 'Grube'), (903, 'Römisch'), (904, 'Randscherbe'), "
              "(905, 'Latène')"));
    execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (120, 'Keramik')"));
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, EPSG, AsgGrabungsart, mGUID, AsgBemerkung) "
              "VALUES (1, 'Grabung Süd', 31467, 901, '{A0000000-0000-0000-0000-000000000001}', "
              "'Bemerkung'), (2, 'Ärchen', 25832, 901, "
              "'{A0000000-0000-0000-0000-000000000002}', NULL)"));
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, mGUID) VALUES "
              "(11, '1', 1, '{B0000000-0000-0000-0000-000000000011}'), "
              "(12, '12a3', 1, '{B0000000-0000-0000-0000-000000000012}'), "
              "(13, 'A', 2, '{B0000000-0000-0000-0000-000000000013}')"));
    execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
              "FlaecheBemerkung, mGUID) VALUES "
              "(21, '1', 1, 11, 'Planum & <Sohle>', '{C0000000-0000-0000-0000-000000000021}'), "
              "(22, 'P1', 2, 11, NULL, '{C0000000-0000-0000-0000-000000000022}')"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, BfnDatierung, "
              "mGUID) VALUES (31, '17', 1, 902, 903, '{D0000000-0000-0000-0000-000000000031}'), "
              "(32, '18', 1, 902, 999, '{D0000000-0000-0000-0000-000000000032}')"));
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndDatierungVon, "
              "FndDatierungBis, FndMemo, mGUID) VALUES (41, '4711', 1, 905, 903, 'Scherben', "
              "'{E0000000-0000-0000-0000-000000000041}')"));
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, FndForm, FndDatierung, "
              "mGUID) VALUES (51, '2', 41, 120, 904, 903, "
              "'{F0000000-0000-0000-0000-000000000051}')"));
    // The first x has five decimals, one more than a DXF number keeps: it is written there as
    // 3500000.1234.
    addShape(1, 2, 1, 1, {{3500000.12345, 5600000, 100}, {3500010, 5600000, 100},
                          {3500010, 5600010, 100}});
    addShape(2, 7, 1, 1, {{3500005, 5600005, 101}});
    addShape(3, 3, 1, 11, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    // Stored with its first vertex repeated at the end, unlike the other outlines, so a ring that
    // is already closed is among the data.
    addShape(4, 3, 1, 12, {{10, 10, 0}, {14, 10, 0}, {14, 14, 0}, {10, 10, 0}});
    addShape(5, 4, 1, 21, {{1, 1, 1}, {2, 1, 1}, {2, 2, 1}});
    addShape(6, 11, 1, 22, {{1, 2, 3}, {4, 5, 6}});
    addShape(7, 5, 1, 31, {{12.5, 12, -0.25}, {20, 12, 0}, {20, 20, 0}}, 10, 10);
    addShape(8, 5, 5, 31, {{14, 14, 0}, {15, 15, 0}, {14, 15, 0}});
    execRaw(u("UPDATE tbShapes SET ParentID = 7 WHERE ShapeID = 8"));
    // A point of kind 8 with a second vertex: the shapefile export keeps the first of kinds 6 to
    // 10, so 99 must not turn up in its output.
    addShape(9, 8, 1, 31, {{16, 16, 0}, {99, 99, 99}});
    addShape(10, 5, 1, 32, {{30, 30, 0}, {31, 30, 0}, {31, 31, 0}});
    addShape(11, 9, 1, 41, {{17, 17, 0.5}});
    addShape(12, 10, 1, 51, {{18, 18, 0.75}});
    addShape(13, 3, 1, 13, {{500, 500, 0}, {501, 500, 0}, {501, 501, 0}});
    execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, mGUID) VALUES "
              "(7, 'Grube', 255, 0, '{70000000-0000-0000-0000-000000000007}'), "
              "(11, 'Funde', 0, 255, '{70000000-0000-0000-0000-000000000011}')"));
}

void GeodataFixture::addShape(qint32 id, qint32 art, qint32 typ, qint32 owner,
                              const QList<QList<double>> &vertices, qint32 firstNumber,
                              qint32 step)
{
    // The id padded to twelve digits ends the mGUID, so each shape gets its own: id 7 gives
    // 90000000-0000-0000-0000-000000000007.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor, mGUID) VALUES (%1, 1, %2, %3, %4, 0, '{90000000-0000-0000-0000-%5}')")
                .arg(id)
                .arg(owner)
                .arg(typ)
                .arg(art)
                .arg(id, 12, 10, QLatin1Char('0')));
    qint32 number = firstNumber;
    for (const QList<double> &v : vertices) {
        // Seventeen significant digits bring a double back unchanged; the default six would turn
        // 3500000.12345 into 3.5e+06. The mGUID joins shape and number: shape 7, vertex 10 ends in
        // 0007-000000000010.
        execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                  "ShapeKoordY, ShapeKoordZ, mGUID) VALUES (%1, %2, %3, %4, %5, "
                  "'{80000000-0000-0000-%6-%7}')")
                    .arg(id)
                    .arg(number)
                    .arg(QString::number(v.at(0), 'g', 17), QString::number(v.at(1), 'g', 17),
                         QString::number(v.at(2), 'g', 17))
                    .arg(id, 4, 10, QLatin1Char('0'))
                    .arg(number, 12, 10, QLatin1Char('0')));
        number += step;
    }
}

// Works on rows addRecords has inserted, and relies on it having cleared the ids named here from
// the lookup tables.
void GeodataFixture::nameMissingLookups()
{
    execRaw(u("UPDATE tbAusgrab SET AsgGrabungsart = 990 WHERE AsgID = 1"));
    execRaw(u("UPDATE tbFundGrp SET FndDatierungVon = 991 WHERE FndGrpID = 41"));
    execRaw(u("UPDATE tbEFund SET FndDatierung = 992, FndForm = 993, FndMaterial = 121 WHERE "
              "FndID = 51"));
}

void GeodataFixture::clearShapes()
{
    execRaw(u("DELETE FROM tbShapeKoordinaten"));
    execRaw(u("DELETE FROM tbShapes"));
}

void GeodataFixture::expectKeptRecords(const QString &ogrinfo, const QList<KeptRecord> &records,
                                       const QString &descriptionField,
                                       const QStringList &openOptions) const
{
    for (const KeptRecord &r : records) {
        SCOPED_TRACE(r.file);
        const MapTests::OgrLayer l = MapTests::readOgr(ogrinfo, outPath(u(r.file)), openOptions);
        // The count starts at -1 in OgrLayer, so a file ogrinfo could not open fails here.
        EXPECT_EQ(l.featureCount, r.count) << l.raw.toStdString();
        const QList<MapTests::OgrFeature> found =
            MapTests::featuresWith(l, u("name"), QString::fromUtf8(r.name));
        // Must stop this function on a wrong count, as first() on an empty list is not allowed.
        // The files after this one then go unchecked.
        ASSERT_EQ(found.size(), 1) << l.raw.toStdString();
        EXPECT_FALSE(found.first().geometry.isEmpty());
        EXPECT_EQ(found.first().values.value(descriptionField).trimmed(),
                  QString::fromUtf8(r.description).trimmed());
        EXPECT_EQ(found.first().values.value(u("dating")).trimmed(),
                  QString::fromUtf8(r.dating).trimmed());
    }
}

// Filters by no ending: each plain file counts, and only names come back, which outPath turns into
// paths.
QStringList GeodataFixture::outFiles() const
{
    return QDir(dataPath(QStringLiteral("out")))
        .entryList(QDir::Files, QDir::Name);
}

QString GeodataFixture::outPath(const QString &name) const
{
    return dataPath(QStringLiteral("out/") + name);
}
