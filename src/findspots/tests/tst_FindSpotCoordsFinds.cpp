// The coordinate dialog of single finds on both database kinds: opened from
// the finds window's summary list, what "OK" writes into either measuring
// network, the single find's map point, a refused write, and the map
// buttons without the map window.
#include "findspots/frmFndKoord.h"
#include "finds/FindsWindows.h"
#include "finds/tests/FindsWindowTest.h"

#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"

#include <QDialog>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

// The pointers belong to the dialog and are good only inside its handler. A member stays null when
// no child of that type and object name exists, so renaming a widget in the dialog breaks these
// tests at the first use of the pointer.
struct FndKoordControls
{
    QRadioButton *local = nullptr, *global = nullptr;
    QLineEdit *x = nullptr, *y = nullptr, *z = nullptr;
    QPushButton *ok = nullptr, *cancel = nullptr, *fromMap = nullptr, *showInMap = nullptr;
};

FndKoordControls fndKoordControlsOf(QDialog *d)
{
    FndKoordControls c;
    c.local = d->findChild<QRadioButton *>(QStringLiteral("OptKoordSys(0)"));
    c.global = d->findChild<QRadioButton *>(QStringLiteral("OptKoordSys(1)"));
    c.x = d->findChild<QLineEdit *>(QStringLiteral("txtXKoordinate"));
    c.y = d->findChild<QLineEdit *>(QStringLiteral("txtYKoordinate"));
    c.z = d->findChild<QLineEdit *>(QStringLiteral("txtHoehe"));
    c.ok = d->findChild<QPushButton *>(QStringLiteral("btnAktualisieren"));
    c.cancel = d->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    c.fromMap = d->findChild<QPushButton *>(QStringLiteral("btnAusKarte"));
    c.showInMap = d->findChild<QPushButton *>(QStringLiteral("cmdShowInMap"));
    return c;
}

class SingleFindCoords : public FindsWindowTest
{
protected:
    // A skip or a fatal failure in the base class only leaves the base class's SetUp, so it has to
    // be asked for here before any row is inserted into a database that may not be there.
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setDefaultColors();
        group(1, "7");
        single(11, "7.3", 1, 100);
        rights({2, 11});
    }
    // Map availability and the schema flags are state of Module1 that outlives a test. One test
    // switches the map on and another drops the shape tables, so both are put back here for the
    // test that follows.
    void TearDown() override
    {
        Module1::setMapAvailable(false);
        Module1::resetSchemaFlagsForTests();
        FindsWindowTest::TearDown();
    }

    // Shows the dialog for single find 11 (kind 1) on the grid; the handler
    // plays the user. The result of showFndKoord, and whether it showed.
    bool show(int grid, const std::function<void(QDialog *, FndKoordControls &)> &h,
              bool *shown = nullptr, int kind = 1)
    {
        // Stays false when showFndKoord returns without opening the dialog, which lets a caller
        // tell "refused to open" from "opened and cancelled", since both return false.
        bool ran = false;
        dialogs().setDialogHandler(u("frmFndKoord"), [&](QDialog *d) {
            ran = true;
            FndKoordControls c = fndKoordControlsOf(d);
            h(d, c);
        });
        const bool result = frmFndKoord::showFndKoord(11, grid, kind);
        flush();
        if (shown)
            *shown = ran;
        return result;
    }
    // Fills and confirms the dialog in one go. The radio button decides the network written, not
    // the grid the dialog was opened on. It is set before the texts, so nothing the dialog does on
    // the switch can replace what was typed.
    bool save(int grid, const char *x, const char *y, const char *z, bool selectGlobal)
    {
        return show(grid, [&](QDialog *, FndKoordControls &c) {
            (selectGlobal ? c.global : c.local)->setChecked(true);
            c.x->setText(u(x));
            c.y->setText(u(y));
            c.z->setText(u(z));
            c.ok->click();
        });
    }
    // The single find's map point as "x|y|z", "" when none.
    QString mapPoint(QString *name = nullptr)
    {
        const QVariant id =
            value(u("SELECT ShapeID FROM tbShapes WHERE ShapeBezID = 11 AND ShapeArt = 10"));
        // No shape row for the find means no map point. The name is then left untouched.
        if (!id.isValid())
            return QString();
        if (name)
            *name = value(u("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeID = %1")
                              .arg(id.toInt()))
                        .toString();
        // Fifteen significant digits in 'g' form drop trailing zeros, so 3500.25 reads "3500.25"
        // and 1.0 reads "1" on either database.
        QStringList v;
        for (const char *c : {"ShapeKoordX", "ShapeKoordY", "ShapeKoordZ"})
            v << QString::number(value(u("SELECT %1 FROM tbShapeKoordinaten WHERE ShapeID = %2")
                                           .arg(u(c))
                                           .arg(id.toInt()))
                                     .toDouble(),
                                 'g', 15);
        return v.join(u("|"));
    }
    // An unset column converts to 0, so a find without coordinates reads "0|0|0" and an empty box
    // that was saved cannot be told from a typed 0.
    QString columns(const char *a, const char *b, const char *c)
    {
        QStringList v;
        for (const char *col : {a, b, c})
            v << QString::number(
                value(u("SELECT %1 FROM tbEFund WHERE FndID = 11").arg(u(col))).toDouble(), 'g',
                15);
        return v.join(u("|"));
    }
    QString local() { return columns("FndKoordX", "FndKoordY", "FndKoordZ"); }
    QString global() { return columns("FndKoordRechts", "FndKoordHoch", "FndKoordHueNN"); }
};

TEST_P(SingleFindCoords, DoubleClickOnAGlobalLineOpensTheDialogAndOkWritesAndListsTheValues)
{
    Finds::registerWindows();
    auto *w = qobject_cast<frmFndGruppen *>(openDocument(1));
    ASSERT_NE(w, nullptr);
    w->GotoFund(11, true, false);
    flush();
    auto *list = ctl<ListView>(w, "LVFundDetails");
    QTreeWidgetItem *row = nullptr;
    // The line is found by its caption because it carries the value behind it. The find has no
    // coordinates yet, but the line is listed all the same and can be clicked.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).startsWith(u("GL Rechtswert: ")))
            row = list->topLevelItem(i);
    ASSERT_NE(row, nullptr);
    list->setCurrentItem(row);
    bool ran = false;
    dialogs().setDialogHandler(u("frmFndKoord"), [&](QDialog *d) {
        ran = true;
        FndKoordControls c = fndKoordControlsOf(d);
        EXPECT_EQ(d->windowTitle(), u("Koordinaten zu Fund : 7.3"));
        EXPECT_TRUE(c.global->isChecked());
        EXPECT_EQ(c.x->text(), u("0,000000"));
        EXPECT_FALSE(c.fromMap->isVisible()); // no map display here
        expectCaptionsFit(d);
        c.x->setText(u("3500,25"));
        c.y->setText(u("5800,5"));
        c.z->setText(u("12,5"));
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    // The slot is called directly and acts on the current item, so the row has to be made current
    // first.
    w->LVFundDetails_DblClick();
    flush();
    EXPECT_TRUE(ran);
    // The decimal comma typed in the box is stored as a number: "3500,25" becomes 3500.25. The map
    // point must carry the same three values as the columns.
    EXPECT_EQ(global().toStdString(), "3500.25|5800.5|12.5");
    QString name;
    EXPECT_EQ(mapPoint(&name).toStdString(), "3500.25|5800.5|12.5");
    // The point's name ends in the group's number and the find's number, 7 and 7.3 here.
    EXPECT_EQ(name, u("Grabung / 7-7.3"));
    QStringList texts;
    // Read from the same window without opening it again, so this also proves that the list is
    // refreshed after OK. The values appear without the padding zeros the dialog shows.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0).trimmed();
    EXPECT_TRUE(texts.contains(u("GL Rechtswert: 3500,25"))) << texts.join(u(", ")).toStdString();
    EXPECT_TRUE(texts.contains(u("GL Hochwert: 5800,5")));
    EXPECT_TRUE(texts.contains(u("Höhe über NN: 12,5")));
}

// One save and what must be found afterwards. The height is 1 throughout and so is not part of the
// case.
struct WriteCase
{
    const char *name;
    bool global;
    const char *x, *y;
    bool shapes;
    const char *columns; // of the network written
    const char *point;   // "" for none, "keep" for the one before
};

TEST_P(SingleFindCoords, OkWritesTheSelectedNetworkAndKeepsTheMapPointInStep)
{
    // The cases run in this order on one find, each starting from what the last one left. The
    // removal has to come before "global with easting 0", or that case would move a point instead
    // of making one. The two 0/0 cases then expect its 0|4|1 untouched, although the columns
    // become 0|0|1. The case that drops the tables must stay last.
    const WriteCase cases[] = {
        {"local, both set: made", false, "5", "6", true, "5|6|1", "5|6|1"},
        {"local, again: moved", false, "7", "8", true, "7|8|1", "7|8|1"},
        {"global moves the same point", true, "9", "10", true, "9|10|1", "9|10|1"},
        {"local with easting 0: removed", false, "0", "6", true, "0|6|1", ""},
        {"global with easting 0: made", true, "0", "4", true, "0|4|1", "0|4|1"},
        {"global 0/0: none made, none removed", true, "", "0", true, "0|0|1", "0|4|1"},
        {"local 0/0: none removed", false, "0", "", true, "0|0|1", "0|4|1"},
        {"without a shape store only the columns", false, "2", "3", false, "2|3|1", ""},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.shapes) {
            execRaw(u("DROP TABLE tbShapeKoordinaten"));
            execRaw(u("DROP TABLE tbShapes"));
            // The flags describe the schema as it was before the drop. Without the reset the save
            // could still go by them and reach for tables that are gone.
            Module1::resetSchemaFlagsForTests();
        }
        EXPECT_TRUE(save(0, c.x, c.y, "1", c.global));
        EXPECT_EQ((c.global ? global() : local()).toStdString(), c.columns);
        // Without the shape tables mapPoint() has nothing to query, so only the columns are
        // compared.
        if (c.shapes) {
            EXPECT_EQ(mapPoint().toStdString(), c.point);
        }
    }
}

TEST_P(SingleFindCoords, TheBoxesShowTheChosenNetworkAndTheOtherKindIsNotServed)
{
    // The seventh decimal of 1.0000005 must not show, as the boxes hold six decimals. The height
    // is left unset and shows as zero.
    execRaw(u("UPDATE tbEFund SET FndKoordX = 1.0000005, FndKoordY = 2.5, FndKoordRechts = "
              "3500005.25 WHERE FndID = 11"));
    show(0, [&](QDialog *d, FndKoordControls &c) {
        EXPECT_TRUE(c.local->isChecked());
        EXPECT_EQ(c.x->text() + u(" ") + c.y->text() + u(" ") + c.z->text(),
                  u("1,000000 2,500000 0,000000"));
        d->findChild<QPushButton *>(u("btnCancel"))->click();
    });
    show(1, [&](QDialog *, FndKoordControls &c) {
        EXPECT_EQ(c.x->text(), u("3500005,250000"));
        c.cancel->click();
    });
    // Starts as true so that the false checked below can only come from show(). With kind 2 the
    // call returns false and the handler never runs.
    bool shown = true;
    EXPECT_FALSE(show(0, [](QDialog *, FndKoordControls &) {}, &shown, 2));
    EXPECT_FALSE(shown);
}

TEST_P(SingleFindCoords, CancelAfterAnEarlierSaveReturnsFalseAndWritesNothing)
{
    EXPECT_TRUE(save(0, "5", "6", "", false));
    // The true result of the save before must not carry over into this call. The empty height of
    // that save is stored as 0, hence "5|6|0".
    EXPECT_FALSE(show(0, [](QDialog *, FndKoordControls &c) {
        c.x->setText(u("99"));
        c.cancel->click();
    }));
    EXPECT_EQ(local().toStdString(), "5|6|0");
}

TEST_P(SingleFindCoords, ARefusedWriteKeepsTheDialogOpenAndTheMapPointWhereItWas)
{
    EXPECT_TRUE(save(0, "5", "6", "", false));
    // Each database refuses the value 999 in its own way, a check constraint or an aborting
    // trigger. The 5 saved before meets the constraint, which matters because PostgreSQL tests the
    // existing rows when a constraint is added.
    if (isPostgres())
        execRaw(u("ALTER TABLE tbEFund ADD CONSTRAINT refused_value CHECK (FndKoordX IS NULL OR "
                  "FndKoordX <> 999)"));
    else
        execRaw(u("CREATE TRIGGER refused_value BEFORE UPDATE ON tbEFund WHEN NEW.FndKoordX = 999 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Leaving the error or going on past it: either way nothing was stored,
    // so the map point, which follows only a stored row, stays.
    for (const char *answer : {"error: 2", "error: 1"}) {
        SCOPED_TRACE(answer);
        const int m = mark();
        EXPECT_FALSE(show(0, [&](QDialog *d, FndKoordControls &c) {
            c.x->setText(u("999"));
            // The answer is queued before the click because the error box opens and is answered
            // while click() is still running.
            script({u(answer)});
            c.ok->click();
            EXPECT_TRUE(d->isVisible());
            c.cancel->click();
        }));
        EXPECT_EQ(local().toStdString(), "5|6|0");
        EXPECT_EQ(mapPoint().toStdString(), "5|6|0");
        bool error = false;
        const auto &t = dialogs().transcript();
        // Searches the entries since the mark instead of comparing the list, because the
        // coordinate dialog leaves an entry of its own there too.
        for (int i = m; i < t.size(); ++i)
            error = error || t.at(i).value(u("kind")).toString() == u("error");
        EXPECT_TRUE(error);
    }
}

// A map point the database refuses is reported once, by the dialog's save;
// the coordinates are not stored without it and the dialog stays open.
TEST_P(SingleFindCoords, ARefusedMapPointIsReportedOnceAndKeepsTheStoredCoordinates)
{
    EXPECT_TRUE(save(0, "5", "6", "", false));
    // Set up only after the first save, which needs the insert to make the point. Moving that
    // point from 5 to 9 must run into the refusal too.
    refuseInserts("tbShapeKoordinaten");
    EXPECT_FALSE(show(0, [&](QDialog *d, FndKoordControls &c) {
        c.x->setText(u("9"));
        script({u("error: 2")});
        // Marked inside the handler so that only what the OK click brings up is counted. The
        // dialog's own entry is added when it closes, after this check.
        const int m = mark();
        c.ok->click();
        EXPECT_EQ(kindsSince(m), QStringList{u("error")});
        EXPECT_EQ(ErrPtnr::lastReport().modul, u("frmFndKoord"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, u("SchreibeDaten"));
        EXPECT_TRUE(d->isVisible());
        c.cancel->click();
    }));
    // The column write and the map point stand or fall together: 9 reaches neither of them.
    EXPECT_EQ(local().toStdString(), "5|6|0");
    EXPECT_EQ(mapPoint().toStdString(), "5|6|0");
}

TEST_P(SingleFindCoords, OkWithATextThatIsNoNumberSaysSoAndWritesNothing)
{
    const int m = mark();
    EXPECT_FALSE(show(1, [&](QDialog *d, FndKoordControls &c) {
        c.x->setText(u("5"));
        // A dot is not accepted as decimal separator. The easting of 5 is valid, but one bad box
        // keeps all three from being written.
        c.z->setText(u("1.234"));
        script({u("msgbox: OK")});
        c.ok->click();
        EXPECT_TRUE(d->isVisible());
        c.cancel->click();
    }));
    EXPECT_EQ(textsSince(m).value(0), u("Bitte eine gültige Nummer eingeben!"));
    EXPECT_EQ(global().toStdString(), "0|0|0");
}

TEST_P(SingleFindCoords, TheMapButtonsWithoutTheMapWindowAreReportedAndWriteNothing)
{
    // Makes the two map buttons visible although no map window is registered here, so their clicks
    // end in an error report.
    Module1::setMapAvailable(true);
    const int m = mark();
    show(0, [&](QDialog *d, FndKoordControls &c) {
        EXPECT_TRUE(c.fromMap->isVisible());
        EXPECT_TRUE(c.showInMap->isVisible());
        expectCaptionsFit(d);
        // Empty or no number: "in Karte anzeigen" does nothing.
        for (const char *x : {"", "abc"}) {
            c.x->setText(u(x));
            c.y->setText(u("5"));
            c.showInMap->click();
            EXPECT_TRUE(d->isVisible());
        }
        EXPECT_EQ(textsSince(m).size(), 0);
        c.x->setText(u("4"));
        // One answer for each button, used up in the order of the clicks.
        script({u("error: 2"), u("error: 2")});
        c.showInMap->click();
        c.fromMap->click();
        EXPECT_TRUE(d->isVisible());
        c.cancel->click();
    });
    EXPECT_EQ(textsSince(m).size(), 3); // the two error reports and the dialog
    EXPECT_EQ(kindsSince(m).mid(0, 2), (QStringList{u("error"), u("error")}));
    EXPECT_TRUE(textsSince(m).value(0).contains(u("Kartierung")));
    EXPECT_EQ(local().toStdString(), "0|0|0");
}

// TEST_P bodies run only for a suite that is instantiated with parameters. This line does that for
// the database kinds.
SEDIMO_DB_BACKENDS(SingleFindCoords);

} // namespace
