// The coordinate-system list delivered in the data folder: every line is one
// statement that the program's SQL layer runs against the schema on both
// database kinds, and the systems the program relies on are there.
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <QStringList>

namespace {

// The lines as the start-up splits the file: at CR LF, empty lines left out.
QStringList statementLines(QString *error)
{
    QFile f(testBuildDir() + u("/share/sedimo/TBEPSG.sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = u("cannot read ") + f.fileName();
        return {};
    }
    const QByteArray bytes = f.readAll();
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            *error = u("a byte outside ASCII; the file's encoding would matter");
            return {};
        }
    }
    QStringList lines;
    for (const QString &line : QString::fromLatin1(bytes).split(u("\r\n"))) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

} // namespace

class EpsgList : public FullSchemaDbTest
{
protected:
    QString text(const QString &column, int code)
    {
        return scalarRaw(u("SELECT ") + column + u(" FROM tbEPSG WHERE EPSGID = ")
                         + QString::number(code))
            .toString();
    }
};

TEST_P(EpsgList, EveryLineInsertsOneRowThroughTheSqlLayer)
{
    QString error;
    const QStringList lines = statementLines(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(lines.size(), 100);

    // As the refill does it: empty the table first, whatever the schema put there.
    ASSERT_EQ(Navigation::UpdateSQL(u("DELETE FROM tbEPSG")), Navigation::UpdateResult::Done);
    for (const QString &line : lines) {
        SCOPED_TRACE(line.left(120).toStdString());
        ASSERT_TRUE(line.startsWith(u("INSERT INTO tbEPSG (")));
        ASSERT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
        qint64 count = -1;
        ASSERT_EQ(Navigation::UpdateSQL(line, 2, nullptr, nullptr, &count),
                  Navigation::UpdateResult::Done);
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbEPSG")).toLongLong(), lines.size());
    // Only the two kinds the map's scale bar tells apart.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbEPSG WHERE EPSG_SYS_KIND NOT IN "
                          "('projected', 'geographic') OR EPSG_SYS_KIND IS NULL"))
                  .toLongLong(),
              0);
    // Every row can give a .prj and a projection.
    EXPECT_EQ(scalarRaw(conn().translate(
                  u("SELECT COUNT(*) FROM tbEPSG WHERE srText IS NULL OR srText = '' "
                    "OR proj4Text IS NULL OR proj4Text NOT LIKE '+proj=%'")))
                  .toLongLong(),
              0);
}

TEST_P(EpsgList, HoldsTheSystemsTheProgramAndGermanOfficesUse)
{
    QString error;
    const QStringList lines = statementLines(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    for (const QString &line : lines)
        ASSERT_EQ(Navigation::UpdateSQL(line), Navigation::UpdateResult::Done) << line.toStdString();

    struct Case
    {
        int code;
        const char *kind;
    };
    const Case cases[] = {
        {4326, "geographic"}, {4258, "geographic"}, {4314, "geographic"},
        {31466, "projected"}, {31467, "projected"}, {31468, "projected"}, {31469, "projected"},
        {25831, "projected"}, {25832, "projected"}, {25833, "projected"}, {5650, "projected"},
        {3044, "projected"},  {3045, "projected"},  {4647, "projected"},  {5676, "projected"},
        {5677, "projected"},  {5678, "projected"},  {2397, "projected"},  {2398, "projected"},
        {2399, "projected"},  {3857, "projected"},  {32631, "projected"}, {32632, "projected"},
        {32633, "projected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(text(u("EPSG_SYS_KIND"), c.code), u(c.kind));
        EXPECT_FALSE(text(u("EPSGName"), c.code).isEmpty());
    }

    // The program's fixed system: Gauss-Krueger zone 3 on the Bessel
    // ellipsoid, with the datum shift to WGS 84 that maps need.
    const QString wkt = text(u("srText"), 31467);
    // The quotes inside the text reach the table unchanged.
    EXPECT_TRUE(wkt.startsWith(u("PROJCS[\"DHDN_3_Degree_Gauss_Zone_3\",GEOGCS[")))
        << wkt.toStdString();
    EXPECT_TRUE(wkt.contains(u("Bessel"))) << wkt.toStdString();
    EXPECT_TRUE(wkt.contains(u("3500000"))) << wkt.toStdString();
    const QString proj4 = text(u("proj4Text"), 31467);
    for (const char *part : {"+proj=tmerc", "+lon_0=9", "+x_0=3500000", "+ellps=bessel", "+towgs84="})
        EXPECT_TRUE(proj4.contains(u(part))) << part << " in " << proj4.toStdString();
    EXPECT_EQ(text(u("EPSGName"), 31467), u("DHDN / 3-degree Gauss-Kruger zone 3"));
}

SEDIMO_DB_BACKENDS(EpsgList);
