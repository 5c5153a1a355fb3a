// The find-spot filter on both database kinds: the statement the dialog
// builds from its criteria (conditions with bound values) and the find spots
// it selects for the register and for the map list, the dialog's refusals,
// switching the window's filter on and off, and the export database.
#include "FindSpotWindowTest.h"
#include "findspots/FindSpotsWindows.h"
#include "findspots/frmFndStFilter.h"
#include "findspots/frmFndStelle.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mExportDB_fndst.h"
#include "core_ui/ScriptedDialogService.h"
#include "testsupport/CaptionCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

// The map list's statement (centre points with a monument type), as the map
// reads it.
const char *const kMapList =
    "SELECT tbFundstellen.FndStID, tbFundstellen.FndStNr, tbFundstellen.Beschreibung, "
    "tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY, tbSignaturen.ASCIIzeichenNr FROM "
    "tbFundstellen, tbFndStKoord, tbSignaturen WHERE FndStKoordArt = 1069749512 AND "
    "tbFndStKoord.FndStID = tbFundstellen.FndStID AND tbSignaturen.SigID = tbFundstellen.SignatID";

// The same number is written out in kMapList. If the two differ, the centre points inserted here
// no longer turn up in the map list.
constexpr int kCentre = 1069749512;
// Points of this kind count for the register's coordinate search but never appear in the map list,
// which is what sets the two expected results apart.
constexpr int kOutline = 1069749513;

class FindSpotFilterTest : public FindSpotWindowTest
{
protected:
    void SetUp() override
    {
        FindSpotWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fixture();
    }
    void TearDown() override
    {
        // The handlers capture local variables of the test by reference, so the handler is taken
        // out before another test can open the dialog.
        dialogs().setDialogHandler(u("frmFndStFilter"), {});
        FindSpotWindowTest::TearDown();
    }

    void exec(const QString &sql) { execRaw(sql); }
    // Inserts one find spot; community, parcel and the last three marks are the same for all of
    // them. Apostrophes are doubled only in "eins", so "nr" and "zwei" must come without any.
    void spot(int id, const char *nr, int regBez, int kreis, int sig, int zu1, const char *eins,
              const char *zwei)
    {
        // The chained arg() calls also look at text already filled in, so a value must not contain
        // a percent sign followed by a digit. "50% Scherben" is fine because a space follows.
        exec(u("INSERT INTO tbFundstellen (FndStID, FndStNr, Reg_BezkNr, LdkkNr, GemeindeNr, "
               "SignatID, Beschreibung, Flur, Flurstueck, eins, zwei, ObjZu1, ObjZu2, ObjZu3, "
               "ObjZu4, mGUID) VALUES (%1, '%2', %3, %4, 100, %5, 'B%1', '3', '17/2', '%6', "
               "'%7', %8, 0, 0, 0, 'g%1')")
                 .arg(id)
                 .arg(u(nr))
                 .arg(regBez)
                 .arg(kreis)
                 .arg(sig)
                 .arg(u(eins).replace(u("'"), u("''")))
                 .arg(u(zwei))
                 .arg(zu1));
    }
    // The coordinates are given as text and go into the statement as they stand, so they need a
    // decimal point, not a comma.
    void coord(int id, int fndSt, int art, const char *x, const char *y)
    {
        exec(u("INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordArt, FndStKoordX, "
               "FndStKoordY, mGUID) VALUES (%1, %2, %3, %4, %5, 'k%1')")
                 .arg(id)
                 .arg(fndSt)
                 .arg(art)
                 .arg(u(x), u(y)));
    }
    // Four find spots: FS 01 (north, grave mound, mark X, "O'Hara", a centre
    // point and an outline point at the same easting), FS 02 (north, other
    // district, settlement, "50% Scherben", centre point), FS 03 (south,
    // "O'Hara", no coordinate), FS 04 (north, an outline point inside the
    // window and its centre point far away).
    void fixture()
    {
        // Regions, districts, community and monument types come first, as the find spots refer to
        // them by ID.
        exec(u("INSERT INTO tbRegBez (RegBezID, RegBez) VALUES (1, 'Nord'), (2, 'Süd')"));
        exec(u("INSERT INTO TbLandKreis (LandkreisID, Landkreis, RegBezID) VALUES (10, 'Kreis "
               "A', 1), (11, 'Kreis B', 1)"));
        exec(u("INSERT INTO tbGemeinde (GemeindeID, Gemeinde, LandkreisID) VALUES (100, "
               "'Dorf', 10)"));
        exec(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr, Gruppe) VALUES "
               "(5, 'Grabhügel', 65, 0), (6, 'Siedlung', 66, 0)"));
        spot(11, "FS 01", 1, 10, 5, 1, "Fund von O'Hara", "");
        spot(12, "FS 02", 1, 11, 6, 0, "", "50% Scherben");
        spot(13, "FS 03", 2, 10, 5, 0, "O'Hara", "");
        spot(14, "FS 04", 1, 10, 5, 0, "", "");
        coord(1, 11, kCentre, "3500.5", "5000");
        coord(2, 11, kOutline, "3500.5", "5000.25");
        coord(3, 12, kCentre, "4000", "6000");
        // FS 04 is the spot that tells the two lists apart: its outline point matches a search for
        // 3500,5, while its centre point at 9999 does not.
        coord(4, 14, kOutline, "3500.5", "5000");
        coord(5, 14, kCentre, "9999", "9999");
    }

    // The designations of the rows of a statement with its bound values.
    static QStringList numbers(const QString &sql, const QVariantList &values)
    {
        Recordset r = Navigation::executeSQL(sql, values);
        QStringList out;
        for (; r.isOpen() && !r.isEOF(); r.moveNext())
            out << r.field(QStringLiteral("FndStNr")).toString();
        return out;
    }
    // The condition is joined with AND to a statement that already has its WHERE, so it must be a
    // bare condition, and its placeholders must match f.values in number and order. A find spot
    // without a centre point, such as FS 03, drops out through the join.
    static QStringList mapNumbers(const FindSpotFilter &f)
    {
        QString sql = u(kMapList);
        if (!f.mapCondition.isEmpty())
            sql += u(" AND ") + f.mapCondition;
        return numbers(sql + u(" ORDER BY tbFundstellen.FndStNr"), f.values);
    }
};

// The underscore in register_ is needed because "register" is a reserved word in C++. The map list
// is shorter wherever a find spot has no centre point or only its outline point meets the bounds.
struct StatementCase
{
    const char *name;
    std::function<void(FindSpotCriteria &)> set;
    QStringList register_;
    QStringList map;
};

TEST_P(FindSpotFilterTest, StatementSelectsTheFindSpotsOfEachCriterion)
{
    // A single bound, von or bis, means exactly that value: bis 4000 finds FS 02 at 4000 but not
    // FS 01 at 3500.5. A von of 0 counts as not set, so 0 with 4000 gives the same. With both
    // bounds set, 3500 to 4000 and 5000 to 5000,1 take in FS 01 by its centre point and FS 04 by
    // its outline point. FS 02 fails on its northing of 6000.
    const QList<StatementCase> cases = {
        {"region",
         [](FindSpotCriteria &c) { c.listIds[0] = 1; },
         {u("FS 01"), u("FS 02"), u("FS 04")},
         {u("FS 01"), u("FS 02"), u("FS 04")}},
        {"district", [](FindSpotCriteria &c) { c.listIds[1] = 11; }, {u("FS 02")}, {u("FS 02")}},
        {"monument type",
         [](FindSpotCriteria &c) { c.listIds[6] = 6; },
         {u("FS 02")},
         {u("FS 02")}},
        {"state, all four cleared",
         [](FindSpotCriteria &c) { c.stateOn = true; },
         {u("FS 02"), u("FS 03"), u("FS 04")},
         {u("FS 02"), u("FS 04")}},
        {"state X",
         [](FindSpotCriteria &c) {
             // stateOn switches the criterion on and the four flags say which marks are wanted.
             // With all flags off it asks for find spots without a mark, which leaves out FS 01
             // alone.
             c.stateOn = true;
             c.state[0] = true;
         },
         {u("FS 01")},
         {u("FS 01")}},
        {"text with an apostrophe, any letter case",
         [](FindSpotCriteria &c) { c.text = u("o'hara"); },
         {u("FS 01"), u("FS 03")},
         {u("FS 01")}},
        {"text with a percent sign",
         [](FindSpotCriteria &c) { c.text = u("50%"); },
         {u("FS 02")},
         {u("FS 02")}},
        {"underscore as a wildcard",
         [](FindSpotCriteria &c) { c.text = u("O_Hara"); },
         {u("FS 01"), u("FS 03")},
         {u("FS 01")}},
        {"von only, decimal comma",
         [](FindSpotCriteria &c) { c.von[0] = u("3500,5"); },
         {u("FS 01"), u("FS 04")},
         {u("FS 01")}},
        {"bis only", [](FindSpotCriteria &c) { c.bis[0] = u("4000"); }, {u("FS 02")}, {u("FS 02")}},
        {"von 0 with bis",
         [](FindSpotCriteria &c) {
             c.von[0] = u("0");
             c.bis[0] = u("4000");
         },
         {u("FS 02")},
         {u("FS 02")}},
        {"window on both axes",
         [](FindSpotCriteria &c) {
             c.von[0] = u("3500");
             c.bis[0] = u("4000");
             c.von[1] = u("5000");
             c.bis[1] = u("5000,1");
         },
         {u("FS 01"), u("FS 04")},
         {u("FS 01")}},
        {"region and text and easting",
         [](FindSpotCriteria &c) {
             c.listIds[0] = 1;
             c.text = u("O'Hara");
             c.von[0] = u("3500,5");
         },
         {u("FS 01")},
         {u("FS 01")}},
    };
    for (const StatementCase &c : cases) {
        SCOPED_TRACE(c.name);
        FindSpotCriteria criteria;
        c.set(criteria);
        // Starts at a value build() has no reason to return, so the -1 for "no bad box" must have
        // been written by the call.
        int bad = 7;
        const FindSpotFilter f = frmFndStFilter::build(criteria, true, &bad);
        EXPECT_EQ(bad, -1);
        // An empty filter would select everything, and the comparisons below would say little
        // about the criterion.
        ASSERT_FALSE(f.isEmpty());
        EXPECT_TRUE(f.sql.startsWith(u("SELECT tbFundstellen.* FROM tbFundstellen WHERE (")));
        EXPECT_TRUE(f.sql.endsWith(u(") ORDER BY tbFundstellen.FndStNr")));
        // Typed values never stand in the statement.
        EXPECT_FALSE(f.sql.contains(u("Hara"), Qt::CaseInsensitive));
        // Typed text and bounds travel in f.values, which is why an apostrophe as in O'Hara cannot
        // break the statement.
        EXPECT_FALSE(f.sql.contains(u("3500")));
        EXPECT_EQ(numbers(f.sql, f.values), c.register_);
        EXPECT_EQ(mapNumbers(f), c.map);
    }
}

TEST_P(FindSpotFilterTest, StatementWithoutCriterionHasNoCondition)
{
    FindSpotCriteria none;
    // Neither entry is a criterion: a von of 0 counts as empty, and a state flag has no effect
    // while stateOn is off.
    none.von[0] = u("0");
    none.state[2] = true;
    const FindSpotFilter f = frmFndStFilter::build(none, true);
    EXPECT_TRUE(f.isEmpty());
    EXPECT_EQ(f.sql, u("SELECT tbFundstellen.* FROM tbFundstellen ORDER BY tbFundstellen.FndStNr"));
    EXPECT_FALSE(f.sql.contains(u("WHERE")));
    EXPECT_TRUE(f.values.isEmpty());
    // The second argument decides about the ORDER BY. With false the statement ends after the
    // table name.
    EXPECT_EQ(frmFndStFilter::build(none, false).sql,
              u("SELECT tbFundstellen.* FROM tbFundstellen"));
}

TEST_P(FindSpotFilterTest, BoundThatIsNoNumberNamesItsBox)
{
    const struct
    {
        int box;
        // Boxes 0 and 1 are the two von bounds, 2 and 3 the two bis bounds. Box 3, for example,
        // gives bis[3 % 2], the northing's upper bound.
        const char *text;
    } cases[] = {{0, "3500a"}, {1, "x"}, {2, "1.234"}, {3, "5 000"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        FindSpotCriteria criteria;
        // A valid region is set as well, to show that one unreadable bound empties the whole
        // filter instead of being skipped.
        criteria.listIds[0] = 1;
        (c.box < 2 ? criteria.von : criteria.bis)[c.box % 2] = u(c.text);
        int bad = -1;
        EXPECT_TRUE(frmFndStFilter::build(criteria, true, &bad).isEmpty());
        EXPECT_EQ(bad, c.box);
    }
}

// ---- The dialog -------------------------------------------------------------

TEST_P(FindSpotFilterTest, DialogIgnoresATypedListTextAndRefusesABoundThatIsNoNumber)
{
    int runs = 0;
    FindSpotFilter afterRefusal;
    bool stayedOpen = false;
    // One run of the dialog covers both clicks: the first is refused and leaves it open, the
    // second goes through and closes it. What the refusal left behind is therefore stored before
    // the box is cleared.
    dialogs().setDialogHandler(u("frmFndStFilter"), [&](QDialog *d) {
        ++runs;
        auto *dlg = static_cast<frmFndStFilter *>(d);
        EXPECT_EQ(d->windowTitle(), u("Fundstellen-Filter"));
        expectCaptionsFit(d);
        auto *kreis = ctl<QComboBox>(d, "CBKreis");
        EXPECT_EQ(kreis->count(), 2);   // every district without a region chosen
        kreis->setEditText(u("Kreis")); // typed, no entry chosen
        ctl(d, "txtKoordBis(1)")->setText(u("viel"));
        // Queued before the click, since the message box is answered while click() is still
        // running.
        script({u("msgbox: OK")});
        ctl<QPushButton>(d, "btnFilterOn")->click();
        stayedOpen = d->isVisible();
        afterRefusal = dlg->result();
        ctl(d, "txtKoordBis(1)")->clear();
        ctl(d, "txtSuche")->setText(u("Hara"));
        ctl<QPushButton>(d, "btnFilterOn")->click();
    });
    const int shown = mark();
    const FindSpotFilter f = frmFndStFilter::getFilterString();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(stayedOpen);
    // The refusal must not leave a half-built filter in the dialog.
    EXPECT_TRUE(afterRefusal.sql.isEmpty());
    // The refusal, then the dialog itself once it closed.
    EXPECT_EQ(textsSince(shown),
              (QStringList{u("Bitte eine gültige Nummer eingeben!"), u("frmFndStFilter")}));
    EXPECT_EQ(numbers(f.sql, f.values), (QStringList{u("FS 01"), u("FS 03")}));
    // "Kreis" was only typed and matches no entry, so no district condition may appear in the
    // filter.
    EXPECT_FALSE(f.condition.contains(u("LdkkNr")));
}

TEST_P(FindSpotFilterTest, DialogClosedWithoutFilteringGivesNoFilter)
{
    dialogs().setDialogHandler(u("frmFndStFilter"), [](QDialog *d) {
        ctl(d, "txtSuche")->setText(u("Hara"));
        // Closed without the filter button, the typed search text must not count.
        d->reject();
    });
    EXPECT_TRUE(frmFndStFilter::getFilterString().sql.isEmpty());
}

// ---- The window ---------------------------------------------------------------

class FindSpotFilterWindow : public FindSpotFilterTest
{
protected:
    // Opens on FS 02. The tests rely on this: a filter that leaves FS 02 out has to move the
    // window, and lifting an empty filter has to end on it again.
    frmFndStelle *open()
    {
        return openFindSpot(12);
    }
    static QStringList rows(frmFndStelle *w)
    {
        QStringList out;
        // Walks a copy, so the window stays on its current find spot while its rows are listed.
        Recordset copy = w->rs.clone();
        for (copy.moveFirst(); !copy.isEOF(); copy.moveNext())
            out << copy.field(QStringLiteral("FndStNr")).toString();
        return out;
    }
    void filterWith(const std::function<void(QDialog *)> &fill)
    {
        // The fill function is captured by value because the handler runs long after this method
        // has returned.
        dialogs().setDialogHandler(u("frmFndStFilter"), [fill](QDialog *d) {
            fill(d);
            ctl<QPushButton>(d, "btnFilterOn")->click();
        });
    }
};

TEST_P(FindSpotFilterWindow, FilterNarrowsRegisterAndMapListAndFilterAusBringsAllBack)
{
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    auto *button = ctl<QPushButton>(w, "btnFilter");
    EXPECT_EQ(button->text(), u("Filtern"));
    filterWith([](QDialog *d) {
        auto *region = ctl<QComboBox>(d, "CBRegBez");
        // The entry is chosen by the region's ID in its item data, not by its position in the
        // list.
        region->setCurrentIndex(region->findData(1));
        ctl(d, "txtSuche")->setText(u("O'Hara"));
        ctl(d, "txtKoordVon(0)")->setText(u("3500,5"));
    });
    button->click();
    flush();
    EXPECT_EQ(button->text(), u("Filter AUS"));
    EXPECT_EQ(rows(w), QStringList{u("FS 01")});
    // FS 02 is not in the result, so the window has moved to the find spot that is.
    EXPECT_EQ(ctl(w, "txtFSTNr")->text(), u("FS 01"));
    EXPECT_FALSE(w->m_filterCondition.isEmpty());
    // Puts together from the window's members what it keeps for the map, and runs that against the
    // map's statement. Condition and values have to belong to the same filter.
    FindSpotFilter handed;
    handed.mapCondition = w->m_filterMapCondition;
    handed.values = w->m_filterValues;
    EXPECT_EQ(mapNumbers(handed), QStringList{u("FS 01")});

    // With a filter set the same button lifts it. The condition, the map condition and the values
    // must all go, since values left without their placeholders would no longer fit the statement.
    button->click();
    flush();
    EXPECT_EQ(button->text(), u("Filtern"));
    EXPECT_EQ(rows(w), (QStringList{u("FS 01"), u("FS 02"), u("FS 03"), u("FS 04")}));
    EXPECT_TRUE(w->m_filterCondition.isEmpty());
    EXPECT_TRUE(w->m_filterMapCondition.isEmpty());
    EXPECT_TRUE(w->m_filterValues.isEmpty());
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FindSpotFilterWindow, EmptyResultLiftsTheFilterWithAMessage)
{
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    filterWith([](QDialog *d) { ctl(d, "txtSuche")->setText(u("nirgends")); });
    // Answers the message that follows the dialog. The transcript below lists the dialog first
    // because it has closed by the time the message appears.
    script({u("msgbox: OK")});
    const int shown = mark();
    ctl<QPushButton>(w, "btnFilter")->click();
    flush();
    EXPECT_EQ(textsSince(shown),
              (QStringList{u("frmFndStFilter"),
                           u("Keine Datensätze vorhanden. Der Filter wird aufgehoben.")}));
    EXPECT_EQ(ctl<QPushButton>(w, "btnFilter")->text(), u("Filtern"));
    EXPECT_EQ(rows(w).size(), 4);
    // The window is back on the find spot it showed before the failed filter.
    EXPECT_EQ(ctl(w, "txtFSTNr")->text(), u("FS 02"));
    EXPECT_TRUE(w->m_filterCondition.isEmpty());
}

TEST_P(FindSpotFilterWindow, NoCriterionChangesNothing)
{
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    // Presses the filter button with nothing filled in, so the dialog hands back a filter without
    // a condition.
    filterWith([](QDialog *) {});
    const int shown = mark();
    ctl<QPushButton>(w, "btnFilter")->click();
    flush();
    EXPECT_EQ(ctl<QPushButton>(w, "btnFilter")->text(), u("Filtern"));
    EXPECT_EQ(rows(w).size(), 4);
    EXPECT_EQ(textsSince(shown).size(), 1); // the dialog alone
}

// ---- The export database -------------------------------------------------------

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000))
        return QStringLiteral("(%1 did not finish)").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class FindSpotExport : public FindSpotFilterTest
{
protected:
    // Reads the file with the sqlite3 command line tool, independently of the program's own
    // database code. No order is asked for, so the rows come as they were written.
    QString exportRows(const QString &file)
    {
        return run(u("sqlite3"), {u("-separator"), u("|"), file, u("SELECT * FROM tbFundstellen")});
    }
};

TEST_P(FindSpotExport, WritesTheFilteredFindSpotsWithACentrePointInOrder)
{
    // The blank and the apostrophe are there on purpose: the export has to cope with both in the
    // path of its database.
    const QString folder = dataPath(u("Aus gabe O'Brien"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + u("/FndStExport.mdb");
    struct Case
    {
        const char *name;
        std::function<void(FindSpotCriteria &)> set;
        const char *rows;
    } cases[] = {
        {"no criterion: every find spot with a centre point", [](FindSpotCriteria &) {},
         "11|FS 01|Grabhügel|65|B11|Kreis A|Nord|Dorf||3|17/2|3500.5|5000.0\n"
         "12|FS 02|Siedlung|66|B12|Kreis B|Nord|Dorf||3|17/2|4000.0|6000.0\n"
         "14|FS 04|Grabhügel|65|B14|Kreis A|Nord|Dorf||3|17/2|9999.0|9999.0\n"},
        {"region and easting: the centre point decides",
         [](FindSpotCriteria &c) {
             c.listIds[0] = 1;
             c.von[0] = u("3500,5");
         },
         "11|FS 01|Grabhügel|65|B11|Kreis A|Nord|Dorf||3|17/2|3500.5|5000.0\n"},
        {"text", [](FindSpotCriteria &c) { c.text = u("O'Hara"); },
         "11|FS 01|Grabhügel|65|B11|Kreis A|Nord|Dorf||3|17/2|3500.5|5000.0\n"},
    };
    // A file left from before is replaced.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kein SQLite");
    old.close();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FindSpotCriteria criteria;
        c.set(criteria);
        const FindSpotFilter f = frmFndStFilter::build(criteria, false);
        // Reset before each export, so that the true checked afterwards comes from this call and
        // not from the one before.
        mExportDB::setExportDBOpen(false);
        // The return value is the number of rows written, three for the first case. The export
        // gets the map condition and the values, not the register's statement.
        EXPECT_EQ(mExportDB::getFndStExport(folder, f.mapCondition, f.values),
                  qint64(QString::fromUtf8(c.rows).count(QLatin1Char('\n'))));
        EXPECT_TRUE(mExportDB::exportDBOpen());
        EXPECT_EQ(exportRows(file).toStdString(), c.rows);
    }
    // The table takes the names and types of the columns read.
    EXPECT_EQ(run(u("sqlite3"), {u("-separator"), u(" "), file,
                                 u("SELECT name, type FROM pragma_table_info('tbFundstellen')")})
                  .simplified()
                  .toStdString(),
              "FndStID INTEGER FndStNr VARCHAR(255) Denkmaltyp VARCHAR(255) ASCIIzeichenNr "
              "INTEGER Beschreibung VARCHAR(255) Landkreis VARCHAR(255) RegBez VARCHAR(255) "
              "Gemeinde VARCHAR(255) Gemarkung VARCHAR(255) Flur VARCHAR(255) Flurstueck "
              "VARCHAR(255) FndStKoordX DOUBLE FndStKoordY DOUBLE");
    // Opens the export read-only with GDAL's ogrinfo, to show that other GIS tools can read the
    // table despite the .mdb ending.
    const QString ogr = run(u("ogrinfo"), {u("-ro"), u("-q"), file});
    EXPECT_TRUE(ogr.contains(u("tbFundstellen"))) << ogr.toStdString();
}

TEST_P(FindSpotExport, ExportButtonWritesTheFileAndTheDialogStaysOpen)
{
    const QString folder = dataPath(u("ziel"));
    ASSERT_TRUE(QDir().mkpath(folder));
    bool open = false;
    QString caption;
    dialogs().setDialogHandler(u("frmFndStFilter"), [&](QDialog *d) {
        ctl(d, "txtSuche")->setText(u("Scherben"));
        // Answers the folder dialog that the export button opens. The file name is added by the
        // export itself.
        script({u("folder: ") + folder});
        ctl<QPushButton>(d, "btnFilterToMDB")->click();
        open = d->isVisible();
        caption = ctl<QPushButton>(d, "btnFilterToMDB")->text();
        d->reject();
    });
    const FindSpotFilter f = frmFndStFilter::getFilterString();
    EXPECT_TRUE(open);
    EXPECT_EQ(caption, u("Fertig"));
    // The second field of the row is the find spot's number: "12|FS 02|..." gives "FS 02".
    EXPECT_EQ(exportRows(folder + u("/FndStExport.mdb")).section(QLatin1Char('|'), 1, 1),
              u("FS 02"));
    // Closed by its close box, the dialog hands over the export's filter.
    EXPECT_EQ(numbers(f.sql, f.values), QStringList{u("FS 02")});
    // Shows that this filter was built for the export, without sorting, and not by the filter
    // button.
    EXPECT_FALSE(f.sql.contains(u("ORDER BY")));
}

} // namespace

// Each fixture class needs its own line. A derived class takes over the helpers of
// FindSpotFilterTest but not its tests, so nothing runs twice.
SEDIMO_DB_BACKENDS(FindSpotFilterTest);
SEDIMO_DB_BACKENDS(FindSpotFilterWindow);
SEDIMO_DB_BACKENDS(FindSpotExport);
