// The hourglass of long work: shown for a scope or from show(), put back once, and never taking
// away a pointer that someone else set before.
#include "core_ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

Qt::CursorShape shownShape()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

TEST(WaitCursor, AScopeShowsTheHourglassAndPutsBackWhatWasShownBefore)
{
    QGuiApplication::setOverrideCursor(Qt::CrossCursor); // another window's pointer
    {
        WaitCursor wait;
        EXPECT_TRUE(wait.isShown());
        EXPECT_EQ(shownShape(), Qt::WaitCursor);
        wait.release();
        wait.release(); // a second release changes nothing
        EXPECT_EQ(shownShape(), Qt::CrossCursor);
        wait.show();
        wait.show(); // shown once, so one release puts it back
        EXPECT_EQ(shownShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(shownShape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, ALaterOneShowsNothingUntilAskedAndPutsBackWhenTheScopeIsLeftByAnException)
{
    try {
        WaitCursor wait(WaitCursor::Later);
        EXPECT_FALSE(wait.isShown());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        wait.show();
        EXPECT_EQ(shownShape(), Qt::WaitCursor);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
