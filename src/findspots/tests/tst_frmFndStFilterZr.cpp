// The city register's filter dialog on both database kinds: the statements
// its criteria give and the rows they select, the refusal of a bound that is
// no number, the list output into a document window, closing without a
// filter, and the register filtered through the dialog.
#include "CityRegisterTest.h"
#include "findspots/frmFndStFilterZr.h"

#include "core/db/Navigation_sql.h"
#include "core/Navigation_progress.h"
#include "reports/ReportsWindows.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/ProgressStandIn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

class CityFilter : public CityRegisterTest
{
protected:
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Reports::registerWindows();
        // The list writer shows its progress.
        Navigation::installProgressWindow(progress.service());
        execRaw(u("INSERT INTO tbGemarkung (GemarkungID, GemarkNr, Gemarkung) VALUES "
                  "(8, '4568', 'Altdorf')"));
        execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
                  "(12, 'Wallanlage', 0, 72), (13, 'Grabhügel', 0, 71), (14, 'Intern', 1, 70)"));
        // FS 1: district 7, a find spot, object type 12 twice, three points
        // in the window; FS 2: district 8, neither flag; BD 3: a monument
        // without object type of the list.
        spot(21, "FS 1", 7, 0, 1, 12, "Hof O'Brien");
        spot(22, "FS 2", 8, 0, 0, 13, "Schlüssel 5012");
        spot(23, "BD 3", 7, 1, 0, 99, "Wall");
        execRaw(u("INSERT INTO tbFndStObj (FndStID, ObjID, mGUID) VALUES (21, 12, 'o1'), "
                  "(21, 12, 'o2'), (22, 13, 'o3')"));
        point(21, 1, 3565000.5, 5800000.0);
        point(21, 2, 3565000.5, 5800001.0);
        point(21, 3, 3565000.5, 5800002.0);
        point(22, 4, 3570000.0, 5810000.0);
    }
    void TearDown() override
    {
        Navigation::installProgressWindow({});
        CityRegisterTest::TearDown();
    }
    void spot(qint32 id, const char *nr, qint32 gemark, int bd, int fndSt, qint32 sig,
              const char *text)
    {
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, GemarkNr, ObjZu1, ObjZu2, "
                  "BDZuordnung, SignatID, Beschreibung, Schluesselnummer, mGUID) VALUES (%1, "
                  "'%2', %3, %4, %5, 0, %6, '%7', '%8', 'z%1')")
                    .arg(id)
                    .arg(u(nr))
                    .arg(gemark)
                    .arg(bd)
                    .arg(fndSt)
                    .arg(sig)
                    .arg(u(text).replace(u("'"), u("''")))
                    .arg(id == 22 ? u("5012") : u("")));
    }
    void point(qint32 id, int n, double x, double y)
    {
        execRaw(u("INSERT INTO tbFndStKoord (FndStID, FndStKoordArt, FndStKoordX, FndStKoordY, "
                  "mGUID) VALUES (%1, %2, %3, %4, 'k%5')")
                    .arg(id)
                    .arg(n == 1 || n == 4 ? 1069749512 : 7)
                    .arg(x, 0, 'f', 1)
                    .arg(y, 0, 'f', 1)
                    .arg(n));
    }
    static QStringList numbers(const FindSpotFilter &f)
    {
        QStringList out;
        for (Recordset r = Navigation::executeSQL(f.sql, f.values); !r.isEOF(); r.moveNext())
            out << r.field(QStringLiteral("FndStNr")).toString();
        return out;
    }

    ProgressStandIn progress;
};

struct ZrBuildCase
{
    const char *what;
    std::function<void(FndStZrCriteria &)> set;
    QStringList rows;
};

TEST_P(CityFilter, EachCriterionSelectsItsFindSpotsOnceWithEveryValueBound)
{
    const ZrBuildCase cases[] = {
        {"nothing", [](FndStZrCriteria &) {}, {u("BD 3"), u("FS 1"), u("FS 2")}},
        {"district 7 and object type 12",
         [](FndStZrCriteria &c) {
             c.gemarkung = 7;
             c.object = 12;
         },
         {u("FS 1")}},
        {"class with both boxes off", [](FndStZrCriteria &c) { c.classOn = true; }, {u("FS 2")}},
        {"class with only the monument box (BD) ticked",
         [](FndStZrCriteria &c) {
             c.classOn = true;
             c.bd = true;
         },
         {u("BD 3")}},
        {"class with only the find-spot box (FndSt.) ticked",
         [](FndStZrCriteria &c) {
             c.classOn = true;
             c.fndSt = true;
         },
         {u("FS 1")}},
        {"an apostrophe is data", [](FndStZrCriteria &c) { c.text = u("O'Brien"); }, {u("FS 1")}},
        {"a typed wildcard stays one", [](FndStZrCriteria &c) { c.text = u("50%2"); }, {u("FS 2")}},
        {"SELECT is searched", [](FndStZrCriteria &c) { c.text = u("SELECT"); }, {}},
        {"Rechts von alone with a decimal comma",
         [](FndStZrCriteria &c) { c.von[0] = u("3565000,5"); },
         {u("FS 1")}},
        {"Hoch bis alone", [](FndStZrCriteria &c) { c.bis[1] = u("5810000"); }, {u("FS 2")}},
        {"low above high matches nothing",
         [](FndStZrCriteria &c) {
             c.von[0] = u("3570000");
             c.bis[0] = u("3560000");
         },
         {}},
        {"0 is empty",
         [](FndStZrCriteria &c) { c.von[1] = u("0"); },
         {u("BD 3"), u("FS 1"), u("FS 2")}},
    };
    for (const ZrBuildCase &c : cases) {
        SCOPED_TRACE(c.what);
        FndStZrCriteria criteria;
        c.set(criteria);
        int bad = 7;
        const FindSpotFilter f = frmFndStFilterZr::build(criteria, true, &bad);
        EXPECT_EQ(bad, -1);
        EXPECT_EQ(numbers(f), c.rows);
        EXPECT_TRUE(f.sql.startsWith(u("SELECT tbFundstellen.* FROM tbFundstellen")));
        EXPECT_TRUE(f.sql.endsWith(u(" ORDER BY tbFundstellen.FndStNr")));
        EXPECT_EQ(f.sql.count(u("WHERE")) > 0, !f.isEmpty());
        EXPECT_FALSE(f.sql.contains(u("O'Brien")));
    }
    FndStZrCriteria window;
    window.von[0] = u("3565000,5");
    const FindSpotFilter f = frmFndStFilterZr::build(window, false);
    EXPECT_EQ(f.values, (QVariantList{3565000.5, 3565000.5}));
    FndStZrCriteria wrong;
    wrong.von[0] = u("abc");
    int bad = -1;
    EXPECT_TRUE(frmFndStFilterZr::build(wrong, true, &bad).sql.isEmpty());
    EXPECT_EQ(bad, 0);
}

TEST_P(CityFilter, ABoundThatIsNoNumberIsRefusedAndTheDialogStays)
{
    bool stayed = false;
    dialogs().setDialogHandler(u("frmFndStFilterZr"), [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u("Fundstellen-Filter"));
        expectCaptionsFit(d);
        auto *district = ctl<QComboBox>(d, "CBGemarkung");
        EXPECT_EQ(district->currentIndex(), -1);
        EXPECT_EQ(district->count(), 2);
        EXPECT_EQ(ctl<QComboBox>(d, "CBObject")->count(), 2); // group 0 only
        ctl(d, "txtKoordVon(0)")->setText(u("abc"));
        script({u("msgbox: OK")});
        ctl<QPushButton>(d, "btnFilterOn")->click();
        stayed = d->isVisible() && d->result() == 0;
        ctl(d, "txtKoordVon(0)")->clear();
        // A text set to an entry's whole text chooses it.
        district->setEditText(u("Sandfeld"));
        EXPECT_EQ(district->toolTip(), u("Sandfeld"));
        ctl<QPushButton>(d, "btnFilterOn")->click();
    });
    const int shown = mark();
    const FindSpotFilter f = frmFndStFilterZr::getFilterString();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(textsSince(shown),
              (QStringList{u("Bitte eine gültige Nummer eingeben!"), u("frmFndStFilterZr")}));
    EXPECT_EQ(numbers(f), (QStringList{u("BD 3"), u("FS 1")}));
}

TEST_P(CityFilter, ClosingTheDialogGivesNoFilter)
{
    dialogs().setDialogHandler(u("frmFndStFilterZr"), [](QDialog *d) {
        ctl(d, "txtSuche")->setText(u("Hof"));
        d->reject();
    });
    EXPECT_TRUE(frmFndStFilterZr::getFilterString().isEmpty());
}

TEST_P(CityFilter, AusgebenListsTheFindSpotsWithAnObjectTypeOnceInANewDocument)
{
    dialogs().setDialogHandler(u("frmFndStFilterZr"), [](QDialog *d) {
        // A find spot with three points in the window is one block.
        ctl(d, "txtKoordVon(0)")->setText(u("3565000,5"));
        ctl(d, "txtKoordBis(0)")->setText(u("3570000"));
        ctl<QPushButton>(d, "btnFilterToMDB")->click();
    });
    const int shown = mark();
    const FindSpotFilter f = frmFndStFilterZr::getFilterString();
    EXPECT_TRUE(f.isEmpty());
    EXPECT_EQ(textsSince(shown), QStringList{u("frmFndStFilterZr")});
    QMdiSubWindow *active = area->activeSubWindow();
    ASSERT_NE(active, nullptr);
    QObject *rtf = active->widget()->findChild<QObject *>(u("rtfTextControl"));
    ASSERT_NE(rtf, nullptr);
    const QString text = rtf->property("Text").toString();
    EXPECT_TRUE(text.startsWith(u("Denkmäler und Fundstellen"))) << text.toStdString();
    EXPECT_EQ(text.count(u("Bezeichnung: ")), 2) << text.toStdString();
    EXPECT_LT(text.indexOf(u("FS 1")), text.indexOf(u("FS 2")));
    EXPECT_FALSE(text.contains(u("BD 3")));
}

TEST_P(CityFilter, TheRegisterFiltersThroughTheDialog)
{
    frmFndStelleZr *w = open(22);
    ASSERT_NE(w, nullptr);
    dialogs().setDialogHandler(u("frmFndStFilterZr"), [](QDialog *d) {
        auto *district = ctl<QComboBox>(d, "CBGemarkung");
        district->setCurrentIndex(district->findData(7));
        auto *object = ctl<QComboBox>(d, "CBObject");
        object->setCurrentIndex(object->findData(12));
        ctl<QPushButton>(d, "btnFilterOn")->click();
    });
    ctl<QPushButton>(w, "btnFilter")->click();
    flush();
    EXPECT_EQ(ctl<QPushButton>(w, "btnFilter")->text(), u("Filter AUS"));
    EXPECT_EQ(w->rs.recordCount(), 1);
    EXPECT_EQ(ctl(w, "txtFSTNr")->text(), u("FS 1"));
    EXPECT_EQ(value(u("SELECT COUNT(*) FROM tbFndStKoorTMP")).toInt(), 1);
    EXPECT_EQ(value(u("SELECT FndStID FROM tbFndStKoorTMP")).toInt(), 21);
}

// The class boxes of the dialog: "BD" asks for monuments, "FndSt." for find
// spots, each alone with the other box off.
TEST_P(CityFilter, TheClassBoxesOfTheDialogSelectMonumentsOrFindSpots)
{
    const struct
    {
        const char *box;
        const char *shown;
    } cases[] = {{"chkZustand(0)", "BD 3"}, {"chkZustand(1)", "FS 1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        frmFndStelleZr *w = open(22);
        ASSERT_NE(w, nullptr);
        const char *box = c.box;
        dialogs().setDialogHandler(u("frmFndStFilterZr"), [box](QDialog *d) {
            ctl<QCheckBox>(d, "chkZustand(4)")->setChecked(true);
            ctl<QCheckBox>(d, box)->setChecked(true);
            ctl<QPushButton>(d, "btnFilterOn")->click();
        });
        ctl<QPushButton>(w, "btnFilter")->click();
        flush();
        EXPECT_EQ(w->rs.recordCount(), 1);
        EXPECT_EQ(ctl(w, "txtFSTNr")->text(), u(c.shown));
        closeWindow(w);
    }
}

} // namespace

SEDIMO_DB_BACKENDS(CityFilter);
