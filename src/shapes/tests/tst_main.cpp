#include <QGuiApplication>

#include <gtest/gtest.h>

// Text drawing needs the fonts of a GUI application; the shapes need nothing
// else of one.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
