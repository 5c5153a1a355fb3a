/*
 * Checks the calls that turn a file into a row of tbQuelle: a record sheet, a moved description,
 * and a georeferenced picture. Each test hands a path to an mDBHelper function, or to the picture
 * viewer's entry that reaches the same code through a registered writer, then reads the stored
 * columns back with raw SQL. The fixture fixes the current excavation and user beforehand, because
 * those values end up in the row. Link rows in tbQuellenBezug and the dialog transcript are
 * checked next to the row, since the calls differ in whether they write a link and whether they
 * tell the user.
 */
#include "pictures/tests/ArchiveDbTest.h"

#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sort.h"
#include "pictures/PicturesWindows.h"
#include "sources/SourcesWindows.h"
#include "sources/mDBHelper_pdf.h"

#include <QDateTime>
#include <QJsonObject>

namespace {

// The current excavation is 3 and user 9 is signed in.
class SourceCreators : public ArchiveDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up may skip the test. A skip only returns from the base function, so it has
        // to be asked for again before going on.
        ArchiveDbTest::SetUp();
        if (IsSkipped())
            return;
        Navigation::setAktAsgID(3);
        Navigation::setAktUserID(9);
    }
    // Both arguments go into the SQL as they stand, so a caller has to quote text itself.
    QVariant value(const QString &column, const QString &where)
    {
        return scalarRaw(u("SELECT ") + column + u(" FROM tbQuelle WHERE ") + where);
    }
    // A NULL and an empty string both come back as "" here. Tests that must tell them apart call
    // value() and ask isNull().
    QString text(const QString &column, qint64 id)
    {
        return value(column, u("QuelleID = ") + QString::number(id)).toString();
    }
    // Doubles single quotes, so O'Brien Befund 3.txt is looked up as 'O''Brien Befund 3.txt'.
    // Without a matching row the result is 0, which is why callers first assert an id above 0.
    qint64 idOfName(const QString &name)
    {
        return value(u("QuelleID"), u("Name = '") + QString(name).replace(u("'"), u("''")) + u("'"))
            .toLongLong();
    }
    // The links of kind 391 as "source>record" pairs, in source order.
    QStringList featureLinks()
    {
        QStringList out;
        // Reads one row per query by raising the offset until it passes the last row and the value
        // is invalid. Ordering by both columns keeps the offsets consistent from one query to the
        // next.
        for (int i = 0;; ++i) {
            const QVariant v = scalarRaw(
                u("SELECT CAST(QuellenID AS VARCHAR(20)) || '>' || CAST(BezugID AS VARCHAR(20)) "
                  "FROM tbQuellenBezug WHERE QuellenBezugKategorie = 391 ORDER BY QuellenID, "
                  "BezugID LIMIT 1 OFFSET ") +
                QString::number(i));
            if (!v.isValid())
                return out;
            out << v.toString();
        }
    }
    qint64 count(const QString &table)
    {
        return scalarRaw(u("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    // LastChange of the row as "yyyy-MM-dd hh:mm:ss.zzz".
    QString stamp(qint64 id)
    {
        // The column may arrive as a date-time or as text, depending on the database. Only the
        // first form is sure to carry milliseconds here, so callers have to accept both lengths.
        const QVariant v = value(u("LastChange"), u("QuelleID = ") + QString::number(id));
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(u("yyyy-MM-dd hh:mm:ss.zzz"));
        return v.toString();
    }
};

TEST_P(SourceCreators, RecordSheetBecomesALinkedSourceOfTheCurrentExcavationAndTheUserIsTold)
{
    const QString folder = dataPath(u("PDF/"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    script({u("msgbox: OK")});
    ASSERT_TRUE(mDBHelper::addPDFToQuellen(folder + u("FhK12_HBB_Bef7.pdf"), 41,
                                           u("Holzbefundbogen zu Befund-Nr. 7"), 480089422));
    const qint64 id = idOfName(u("FhK12_HBB_Bef7.pdf"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(text(u("Laufwerk"), id), u(""));
    // text() would also give "" for NULL, so this proves that an empty drive is stored as an empty
    // string.
    EXPECT_FALSE(value(u("Laufwerk"), u("QuelleID = ") + QString::number(id)).isNull());
    EXPECT_EQ(text(u("Pfad"), id), folder);
    EXPECT_EQ(text(u("altName"), id), u("FhK12_HBB_Bef7.pdf"));
    EXPECT_EQ(text(u("BezName"), id), u("FhK12_HBB_Bef7"));
    EXPECT_EQ(text(u("QuellenKatID"), id), u("480089422"));
    EXPECT_EQ(text(u("Beschreibung"), id), u("Holzbefundbogen zu Befund-Nr. 7"));
    EXPECT_EQ(text(u("AsgNr"), id), u("3"));
    EXPECT_EQ(text(u("Owner"), id), u("9"));
    EXPECT_EQ(text(u("LastEditor"), id), u("9"));
    EXPECT_EQ(text(u("PrintIt"), id), u("0"));
    const QStringList keys = Navigation::getSortKeys(u("FhK12_HBB_Bef7"));
    EXPECT_EQ(QStringList({text(u("Sort1"), id), text(u("Sort2"), id), text(u("Sort3"), id)}),
              keys);
    // The time stamp is taken to the second.
    const QString written = stamp(id);
    // Nineteen characters is the form without milliseconds; the longer form must end in zeros.
    EXPECT_TRUE(written.size() == 19 || written.endsWith(u(".000"))) << written.toStdString();
    const QDateTime at = QDateTime::fromString(written.left(19), u("yyyy-MM-dd hh:mm:ss"));
    // The stamp has no fraction, so the lower bound loses its own: 12:00:04.700 becomes
    // 12:00:04.000 before the comparison.
    EXPECT_GE(at, before.addMSecs(-before.time().msec()));
    EXPECT_LE(at, QDateTime::currentDateTime());

    EXPECT_EQ(featureLinks(), QStringList{QString::number(id) + u(">41")});
    // Exactly one message is expected, the one answered by the scripted OK.
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().first().value(u("text")).toString(),
              u("Holzbefundbogen zu Befund-Nr. 7 wurde als Quelle hinzugefügt."));
}

TEST_P(SourceCreators, FileNameSplitsIntoStoredPlaceBaseNameAndSortKeys)
{
    struct Case
    {
        const char *fileName, *drive, *path, *name, *bezName;
    };
    // The expected base name is the file name less its last four characters: plan7.pdf gives
    // plan7, while luftbild.tiff gives "luftbild." with the dot kept. Drive, path and name joined
    // give the input again, whether the drive is a share, a letter or empty.
    const Case cases[] = {
        {"\\\\srv\\archiv\\Grabung\\plan7.pdf", "\\\\srv\\archiv", "\\Grabung\\", "plan7.pdf",
         "plan7"},
        {"D:\\Daten\\PDF\\plan7a.pdf", "D:", "\\Daten\\PDF\\", "plan7a.pdf", "plan7a"},
        {"/daten/luftbild.tiff", "", "/daten/", "luftbild.tiff", "luftbild."},
        {"/daten/O'Brien Befund 3.txt", "", "/daten/", "O'Brien Befund 3.txt", "O'Brien Befund 3"},
        {"/daten/1234.txt", "", "/daten/", "1234.txt", "1234"},
        {"/daten/Ä 100_%b.txt", "", "/daten/", "Ä 100_%b.txt", "Ä 100_%b"},
    };
    // Grows by one per case, so each link can be matched to its own source.
    qint32 bfn = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName);
        ASSERT_TRUE(mDBHelper::addBfnToQuellen(u(c.fileName), bfn,
                                               u("Vollständige "
                                                 "Befundbeschreibung zu "
                                                 "Befund 3"),
                                               351));
        const qint64 id = idOfName(u(c.name));
        ASSERT_GT(id, 0);
        EXPECT_EQ(text(u("Laufwerk"), id), u(c.drive));
        EXPECT_EQ(text(u("Pfad"), id), u(c.path));
        EXPECT_EQ(text(u("altName"), id), u(c.name));
        EXPECT_EQ(text(u("BezName"), id), u(c.bezName));
        const QStringList keys = Navigation::getSortKeys(u(c.bezName));
        EXPECT_EQ(QStringList({text(u("Sort1"), id), text(u("Sort2"), id), text(u("Sort3"), id)}),
                  keys);
        // Neither owner nor last editor is written for a moved description.
        EXPECT_EQ(text(u("Owner"), id), u("0"));
        EXPECT_EQ(text(u("LastEditor"), id), u("0"));
        EXPECT_EQ(text(u("QuellenKatID"), id), u("351"));
        EXPECT_TRUE(featureLinks().contains(QString::number(id) + u(">") + QString::number(bfn)));
        ++bfn;
    }
    // A number-only base name has no text part.
    EXPECT_EQ(text(u("Sort2"), idOfName(u("1234.txt"))), u(""));
    EXPECT_FALSE(value(u("Sort2"), u("Name = '1234.txt'")).isNull());
    // One link per case, six in all. The empty transcript shows that this call, unlike the one for
    // record sheets, tells the user nothing.
    EXPECT_EQ(count(u("tbQuellenBezug")), 6);
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(SourceCreators, SourcesOfOneSecondWithLikeMatchingNamesEachGetTheirOwnLink)
{
    // "_" would match "x" in a LIKE look-up; both rows land in one second.
    ASSERT_TRUE(mDBHelper::addBfnToQuellen(u("/d/IMG_0001.jpg"), 1, u("eins"), 351));
    ASSERT_TRUE(mDBHelper::addBfnToQuellen(u("/d/IMGx0001.jpg"), 2, u("zwei"), 351));
    const qint64 first = idOfName(u("IMG_0001.jpg"));
    const qint64 second = idOfName(u("IMGx0001.jpg"));
    ASSERT_NE(first, second);
    // The list is sorted by source id, so this also expects the second source to have the higher
    // id.
    EXPECT_EQ(featureLinks(),
              (QStringList{QString::number(first) + u(">1"), QString::number(second) + u(">2")}));

    // Read as a LIKE pattern, IMG%0001.jpg would also match the two names already stored, so the
    // returned id has to come from the new row itself.
    const qint32 geo =
        mDBHelper::addGeoPicToQuellen(u("/d/IMG%0001.jpg"), 965, 31467, u("640 x 480 Pixel"));
    EXPECT_EQ(geo, idOfName(u("IMG%0001.jpg")));
    EXPECT_NE(geo, first);
}

TEST_P(SourceCreators, GeoreferencedPictureReturnsItsNewIdAndIsMarkedForPrinting)
{
    const qint32 id = mDBHelper::addGeoPicToQuellen(u("/karten/plan_ost.tif"), 965, 31467,
                                                    u("4000 x 3000 Pixel"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(id, idOfName(u("plan_ost.tif")));
    // The third argument is worked into the description, while the size text goes unchanged into a
    // column of its own.
    EXPECT_EQ(text(u("Beschreibung"), id), u("Georeferenziertes Bild\r\nEPSG: 31467"));
    EXPECT_EQ(text(u("Groesse"), id), u("4000 x 3000 Pixel"));
    EXPECT_EQ(text(u("PrintIt"), id), u("1"));
    EXPECT_EQ(text(u("QuellenKatID"), id), u("965"));
    EXPECT_EQ(text(u("Owner"), id), u("9"));
    EXPECT_EQ(text(u("LastEditor"), id), u("9"));
    EXPECT_EQ(text(u("AsgNr"), id), u("3"));
    EXPECT_EQ(text(u("BezName"), id), u("plan_ost"));
    // The call takes no record to refer to, and no link row is written.
    EXPECT_EQ(count(u("tbQuellenBezug")), 0);
    EXPECT_TRUE(dialogs().transcript().isEmpty());
}

TEST_P(SourceCreators, TheViewersGeoreferencedPictureBecomesASourceOnceTheSourcesRegister)
{
    // Takes away the writer that an earlier test may have registered, so the error case does not
    // depend on test order.
    Pictures::setGeoPicSourceWriter(nullptr);
    try {
        Pictures::addGeoPicSource(u("/karten/plan_west.tif"), 965, 31467, u("10 x 10 Pixel"));
        ADD_FAILURE() << "no source writer, yet no error";
    } catch (const SedimoError &e) {
        EXPECT_EQ(e.number(), 5);
    }
    // The failed call must not leave a row behind.
    EXPECT_EQ(count(u("tbQuelle")), 0);

    // Registering the source windows supplies the writer, so the same call now succeeds and
    // returns the new row's id.
    Sources::registerWindows();
    const qint32 id =
        Pictures::addGeoPicSource(u("/karten/plan_west.tif"), 965, 31467, u("10 x 10 Pixel"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(id, idOfName(u("plan_west.tif")));
    EXPECT_EQ(text(u("Beschreibung"), id), u("Georeferenziertes Bild\r\nEPSG: 31467"));
    EXPECT_EQ(text(u("Groesse"), id), u("10 x 10 Pixel"));
}

SEDIMO_DB_BACKENDS(SourceCreators);

} // namespace
