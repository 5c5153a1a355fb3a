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
#include <QPushButton>
#include <QTimer>
#include <functional>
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
