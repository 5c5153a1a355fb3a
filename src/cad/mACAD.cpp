#include "mACAD.h"

#include "core/CadApplication.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_files.h"

namespace mACAD {

namespace {

// Runs one call into the CAD program; a failing call is passed over.
template <typename F>
void macadTry(F &&call)
{
    try {
        call();
    } catch (const std::exception &) {
    }
}

void macadShow(const QString &declaration, const QString &progID, const QString &program,
               const QString &folder, const QString &file, const Corner &lower,
               const Corner &upper, bool scaledZoom)
{
    ErrPtnr::Scope scope(QStringLiteral("mACAD"), declaration);
    // 1: the running program, else a new one.
    CadApplicationPtr app = CadConnector::reach(progID);
    if (!app) {
        DialogService::msgBox(QStringLiteral("Kann ") + program + QStringLiteral(" nicht erreichen"),
                              MsgStyle::OKOnly, QStringLiteral("Abbruch"));
        return;
    }
    // 2: shown even when the file turns out to be missing.
    macadTry([&] { app->setVisible(true); });
    // 3: the drawing folder in force wins over the stored folder.
    QString chosen;
    if (Navigation::FileExists(Module1::dwgPath + file))
        chosen = Module1::dwgPath + file;
    else if (Navigation::FileExists(folder + file))
        chosen = folder + file;
    // 4
    if (chosen.isEmpty()) {
        DialogService::msgBox(QStringLiteral("Kann Datei: ") + folder + file
                                  + QStringLiteral(" nicht finden"),
                              MsgStyle::OKOnly);
        return;
    }
    // 5: a drawing of that name already open is shown again, not read again.
    CadDocumentPtr doc;
    macadTry([&] { doc = app->DocumentsItem(file); });
    if (!doc) {
        macadTry([&] { app->DocumentsOpen(chosen); });
        macadTry([&] { doc = app->DocumentsItem(file); });
    }
    if (doc) {
        // 6, 7
        macadTry([&] { doc->Hwnd(); });
        macadTry([&] { doc->Activate(); });
        macadTry([&] { doc->setActiveLayout(doc->ModelSpaceLayout()); });
        // 8, 9
        macadTry([&] { app->ZoomWindow(lower, upper); });
        if (scaledZoom)
            macadTry([&] { app->ZoomScaled(0.1, 1); });
    }
    // 10
    macadTry([&] { app->Activate(); });
}

} // namespace

void showBefInAcad(const QString &folder, const QString &file, const Corner &lower,
                   const Corner &upper)
{
    macadShow(QStringLiteral("Sub showBefInAcad()  "), QStringLiteral("AutoCAD.Application"),
              QStringLiteral("AutoCAD"), folder, file, lower, upper, true);
}

void showBefInNanoCad(const QString &folder, const QString &file, const Corner &lower,
                      const Corner &upper)
{
    macadShow(QStringLiteral("Sub showBefInNanoCad()  "), QStringLiteral("NanoCAD.Application"),
              QStringLiteral("NanoCAD"), folder, file, lower, upper, false);
}

} // namespace mACAD
