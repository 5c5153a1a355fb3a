/*
 * Clicks two buttons on an opened map window and checks the outcome through seeded tag rows,
 * scripted dialogs and the window's tag text. Message box answers and dialog handlers are
 * registered before the click that needs them, because the dialog comes up while the click is
 * being handled.
 */
#include "tst_MapWindow.h"

#include "map/frmTagFilter.h"
#include "map/frmTags.h"

#include "core_ui/ListView.h"

#include <QJsonObject>
#include <QPushButton>

namespace {

class MapGroupButtonsTest : public MapWindowTest
{
};

TEST_P(MapGroupButtonsTest, GruppenReportsMissingGroupsAndOpensTheEditorOtherwise)
{
    frmKartierungLayer *map = openMap();
    ASSERT_NE(map, nullptr);
    script({u("msgbox: OK")});
    map->cmdGroup->click();
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(),
              u("Sie haben noch keine Gruppen angelegt"));

    // The map is already open here, so the second click passes only if the button looks up the
    // groups afresh.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor, ParentID) VALUES (1, 3, 40, 1, 5, 0, 0)"));
    execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, ShowMe) VALUES "
              "(1, 'Gruben', 1, 2, 1)"));
    int opened = 0;
    dialogs().setDialogHandler(u("frmTags"), [&](QDialog *d) {
        ++opened;
        EXPECT_EQ(qobject_cast<frmTags *>(d)->rowCount(), 1);
        // Rejecting ends the dialog; the counter then shows it opened exactly once.
        d->reject();
    });
    map->cmdGroup->click();
    EXPECT_EQ(opened, 1);
}

TEST_P(MapGroupButtonsTest, AnzeigeWritesTheMapsDisplayList)
{
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor, ParentID) VALUES (1, 3, 40, 1, 5, 0, 0)"));
    execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, ShowMe) VALUES "
              "(1, 'Gruben 1', 1, 2, 1), (1, 'Funde', 3, 4, 1)"));
    frmKartierungLayer *map = openMap();
    ASSERT_NE(map, nullptr);
    map->setTxtTags(u("Gruben*"));
    dialogs().setDialogHandler(u("frmTagFilter"), [](QDialog *d) {
        auto *left = d->findChild<ListView *>(u("LVTags(0)"));
        // "Gruben*" already covers "Gruben 1", so of the two seeded tags only "Funde" is left to
        // move. A failed ASSERT leaves just this lambda, before item 0 is touched.
        ASSERT_EQ(left->topLevelItemCount(), 1);
        left->topLevelItem(0)->setSelected(true);
        d->findChild<QPushButton *>(u("cmdMove(0)"))->click();
        d->findChild<QCheckBox *>(u("chkBack"))->setChecked(true);
        d->findChild<QPushButton *>(u("cmdConfirm(0)"))->click();
    });
    map->cmdAnzeige->click();
    // The typed pattern stays unexpanded and first, then the moved tag, then "hintergrund" from
    // the checked box.
    EXPECT_EQ(map->txtTags(), u("Gruben*,Funde,hintergrund"));
}

SEDIMO_DB_BACKENDS(MapGroupButtonsTest);

} // namespace
