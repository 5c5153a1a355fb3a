// Every caption of the shared windows and dialogs fits its control at this
// platform's font, at the window's design size.
#include "controls/TransparentImage.h"
#include "core_ui/ErrPtnrDialog.h"
#include "core_ui/frmCheck.h"
#include "core_ui/frmColorPick.h"
#include "core_ui/frmInput.h"
#include "core_ui/frmProt.h"
#include "core_ui/frmShowTmpObj.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestFixtures.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest-spi.h>
#include <memory>

namespace {

class WindowCaptions : public SedimoTest
{
};

TEST_F(WindowCaptions, EveryCaptionFitsAtTheDesignSize)
{
    ErrPtnr::ErrorReport report;
    report.windowTitle = QStringLiteral("Sedimo  V1.6.790 - Fehlermeldung");
    report.label0 = QStringLiteral("3021 (Kein aktueller Datensatz.)");
    report.text1 = report.label0;
    report.modul = QStringLiteral("frmMitarbeiter");
    report.proc = QStringLiteral("SchreibeDaten");
    report.line = QStringLiteral("3");
    report.contBits = 255;
    const struct
    {
        const char *name;
        std::function<QWidget *()> make;
    } windows[] = {
        {"frmCheck", [] { return new frmCheck; }},
        {"frmColorPick", [] { return new frmColorPick; }},
        {"frmInput", [] { return new frmInput; }},
        {"frmProt", [] { return new frmProt; }},
        {"frmShowTmpObj", [] { return new frmShowTmpObj; }},
        {"ErrPtnr", [&] { return new ErrPtnrDialog(report); }},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QWidget> window(w.make());
        expectCaptionsFit(window.get());
    }
}

// A control that passes its frame's edge loses what lies beyond (its border,
// part of its caption); the window check reports it, but not what a scroll
// area holds beyond the edges it scrolls along.
TEST_F(WindowCaptions, TheWindowCheckReportsAControlBeyondItsFrame)
{
    QDialog window; // checked at its own size only
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(300, 200);
    auto *frame = new QFrame(&window);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(10, 10, 120, 80);
    auto *inside = new QPushButton(QStringLiteral("OK"), frame);
    inside->setObjectName(QStringLiteral("cmdInside"));
    inside->setGeometry(10, 10, 60, 24);
    auto *scroll = new QScrollArea(&window);
    scroll->setObjectName(QStringLiteral("scrList"));
    scroll->setGeometry(140, 10, 150, 120);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("picRows"));
    rows->resize(400, 600);
    scroll->setWidget(rows);
    expectCaptionsFit(&window);

    auto *beyond = new QPushButton(QStringLiteral("Ab"), frame);
    beyond->setObjectName(QStringLiteral("cmdBeyond"));
    beyond->setGeometry(90, 50, 40, 24);
    EXPECT_NONFATAL_FAILURE(expectCaptionsFit(&window),
                            "cmdBeyond (QPushButton) passes its frame's right edge by 10 pixels");
}

// A page the test never opens is a page the user opens: its controls are
// checked too, and the window keeps the page it showed.
TEST_F(WindowCaptions, TheWindowCheckLooksAtTabPagesLeftUnopened)
{
    QDialog window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(300, 200);
    auto *tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("SSTabTest"));
    tabs->setGeometry(10, 10, 280, 180);
    auto *first = new QWidget;
    auto *second = new QWidget;
    tabs->addTab(first, QStringLiteral("Eins"));
    tabs->addTab(second, QStringLiteral("Zwei"));
    auto *beyond = new QPushButton(QStringLiteral("Ab"), second);
    beyond->setObjectName(QStringLiteral("cmdBeyond"));
    window.show();
    tabs->setCurrentIndex(1);
    beyond->setGeometry(10, second->height() - 10, 40, 24);
    tabs->setCurrentIndex(0);
    int pageChanges = 0;
    QObject::connect(tabs, &QTabWidget::currentChanged, [&pageChanges] { ++pageChanges; });
    EXPECT_NONFATAL_FAILURE(expectCaptionsFit(&window),
                            "on page \"Zwei\" of SSTabTest: cmdBeyond (QPushButton) passes its "
                            "frame's bottom edge by 14 pixels");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(pageChanges, 0);
}

TEST_F(WindowCaptions, ThePictureControlsAboutBoxFits)
{
    TransparentImage image;
    bool checked = false;
    QTimer::singleShot(0, [&checked] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        expectCaptionsFit(box);
        checked = true;
        box->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    image.DisplayAbout();
    EXPECT_TRUE(checked);
}

} // namespace
