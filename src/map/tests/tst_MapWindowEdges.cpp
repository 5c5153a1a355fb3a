// The small windows of the map at their design size: every control they
// place lies inside the window (and inside the frame that holds it), so
// that no list edge, scroll bar or row is cut off.
#include "map/frmShapeList.h"
#include "map/frmTags.h"

#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestFixtures.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidgetItem>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

class MapWindowEdges : public SedimoTest
{
};

TEST_F(MapWindowEdges, EveryControlLiesInsideItsWindowAtTheDesignSize)
{
    const struct
    {
        const char *window;
        QSize design;
        std::function<std::unique_ptr<QWidget>()> open;
    } cases[] = {
        {"frmShapeList", QSize(240, 318),
         [] {
             auto list = std::make_unique<frmShapeList>();
             list->showlist({{QStringLiteral("17"), QStringLiteral("18")},
                             {QStringLiteral("Grube 12"), QStringLiteral("Mauer")}});
             return std::unique_ptr<QWidget>(std::move(list));
         }},
        {"frmTags", QSize(549, 526),
         [] {
             auto tags = std::make_unique<frmTags>(nullptr);
             tags->show();
             return std::unique_ptr<QWidget>(std::move(tags));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> w = c.open();
        QApplication::processEvents();
        EXPECT_EQ(w->objectName(), QLatin1String(c.window));
        EXPECT_EQ(w->size(), c.design);
        EXPECT_EQ(controlsBeyondTheirFrame(w.get()).join(u"; ").toStdString(), "");
        if (!qEnvironmentVariableIsEmpty("SEDIMO_SHOT_DIR"))
            w->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + QLatin1Char('/') +
                           QLatin1String(c.window) + QStringLiteral(".png"));
    }
}

TEST_F(MapWindowEdges, TheGroupRowsKeepClearOfTheScrollBar)
{
    frmTags tags(nullptr);
    tags.show();
    QApplication::processEvents();
    auto *frame = tags.findChild<QScrollArea *>(QStringLiteral("FrameOut"));
    ASSERT_NE(frame, nullptr);
    auto *rows = frame->widget();
    // The rows' frame is as wide as the room beside the bar, whether the bar
    // shows or not, and ends inside the window.
    EXPECT_EQ(rows->width() + frame->verticalScrollBar()->sizeHint().width(), frame->width());
    EXPECT_LT(frame->geometry().right(), tags.width() - 1);
    const QWidget *last = tags.findChild<QWidget *>(QStringLiteral("cmdDelete(0)"));
    ASSERT_NE(last, nullptr);
    EXPECT_LE(last->geometry().right(), rows->width() - 1);
}

TEST_F(MapWindowEdges, AGeometryListAlreadyOpenComesToTheFrontActive)
{
    frmShapeList list;
    list.showlist({{QStringLiteral("17")}, {QStringLiteral("Grube 12")}});
    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(list.isActiveWindow());
    list.showlist({{QStringLiteral("18")}, {QStringLiteral("Mauer")}});
    QApplication::processEvents();
    EXPECT_TRUE(list.isActiveWindow());
    ASSERT_EQ(list.LVAnzeige->topLevelItemCount(), 1);
    EXPECT_EQ(list.LVAnzeige->topLevelItem(0)->text(1), QStringLiteral("Mauer"));
}

} // namespace
