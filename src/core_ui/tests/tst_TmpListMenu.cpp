// The temporary-list pop-up of one record, as the record windows and the
// search window show it over the main window's menus.
#include "testsupport/StandInMain.h"
#include "testsupport/TestFixtures.h"

#include "core/TextLiterals.h"
#include "core_ui/Navigation_tmplistmenu.h"
#include "core_ui/ScriptedDialogService.h"

#include <QAction>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenu>

namespace {

class TmpListMenu : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        main = StandInMain::open();
        const struct { const char *menu, *add, *remove; } menus[] = {
            {"mnuPopUpEFListe", "mnuAddToEFList", "mnuDelFromEFList"},
            {"mnuPopUpFndListe", "mnuAddToFndList", "mnuDelFromFndList"},
            {"mnuPopUpBefListe", "mnuAddToBefList", "mnuDelFromBefList"}};
        for (const auto &m : menus) {
            auto *menu = new QMenu(main);
            menu->setObjectName(u(m.menu));
            for (const char *entry : {m.add, m.remove}) {
                QAction *a = menu->addAction(u(entry));
                a->setObjectName(u(entry));
                // What the entry's handler sees: the menu's Tag.
                QObject::connect(a, &QAction::triggered, menu, [this, menu, a] {
                    // The Tag is read at the moment the entry fires, which is what lets a test
                    // tell whether the id was in place in time. A line reads like "mnuAddToEFList
                    // 4711".
                    seen << a->objectName() + u(" ") + menu->property("Tag").toString();
                });
            }
        }
    }
    void TearDown() override
    {
        StandInMain::close(main);
        SedimoTest::TearDown();
    }
    // Finds a menu by its object name among the main window's children; the result is null once
    // that menu has been deleted.
    QMenu *menu(const char *name) const { return main->findChild<QMenu *>(u(name)); }

    QMainWindow *main = nullptr;
    QStringList seen;
};

TEST_F(TmpListMenu, EachKindShowsItsMenuWithTheIdInTheTagAndTheAddEntryAsDefault)
{
    // Kind 2 picks the remove entry although the add entry is the default, so the default is
    // checked apart from the user's choice.
    const struct { qint16 kind; const char *menu, *add, *chosen; } cases[] = {
        {1, "mnuPopUpEFListe", "mnuAddToEFList", "mnuAddToEFList"},
        {2, "mnuPopUpFndListe", "mnuAddToFndList", "mnuDelFromFndList"},
        {3, "mnuPopUpBefListe", "mnuAddToBefList", "mnuAddToBefList"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        seen.clear();
        script({u("menu: ") + u(c.chosen)});
        EXPECT_TRUE(Navigation::popupTmpListMenu(c.kind, u("4711")));
        EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u(c.menu));
        EXPECT_EQ(menu(c.menu)->defaultAction()->objectName(), u(c.add));
        // Exactly one entry may have fired, with the id still in the Tag; the Tag may be emptied
        // only after the handler has run.
        EXPECT_EQ(seen, QStringList{u(c.chosen) + u(" 4711")});
        // Afterwards the Tag holds nothing a later handler could take.
        EXPECT_EQ(menu(c.menu)->property("Tag").toString(), QString());
    }
}

TEST_F(TmpListMenu, ADismissedMenuEmptiesTheTagToo)
{
    script({u("menu: <cancel>")});
    // True means that the menu was shown, not that an entry was chosen.
    EXPECT_TRUE(Navigation::popupTmpListMenu(3, u("12")));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(menu("mnuPopUpBefListe")->property("Tag").toString(), QString());
}

TEST_F(TmpListMenu, NoMenuForAnotherKindAnEmptyIdOrAMissingMenu)
{
    const int m = mark();
    EXPECT_FALSE(Navigation::popupTmpListMenu(4, u("12")));
    EXPECT_FALSE(Navigation::popupTmpListMenu(0, u("12")));
    EXPECT_FALSE(Navigation::popupTmpListMenu(1, QString()));
    // Deleting the menu takes it out of the main window's children, so the valid kind 2 now has
    // nothing to show.
    delete menu("mnuPopUpFndListe");
    EXPECT_FALSE(Navigation::popupTmpListMenu(2, u("12")));
    // The mark is compared with the one taken before the four refused calls and must not have
    // moved.
    EXPECT_EQ(mark(), m);
}

} // namespace
