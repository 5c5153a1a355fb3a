#include "StartupWindows.h"

#include "cad/DxfCad.h"
#include "core/Module1_instance.h"
#include "core/Module1_state.h"
#include "core/StartupServices.h"
#include "core_ui/Navigation_opener.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmConvetrSort.h"
#include "exchange/ExchangeWindows.h"
#include "finds/FindsWindows.h"
#include "findspots/FindSpotsWindows.h"
#include "map/MapWindows.h"
#include "map/Module1_shapes.h"
#include "masterdata/MasterDataWindows.h"
#include "museum/MuseumWindows.h"
#include "pictures/PicturesWindows.h"
#include "pictures/mHelpPic.h"
#include "reports/ReportsWindows.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mExportDB_settings.h"
#include "search/SearchWindows.h"
#include "shell/frmMain.h"
#include "sources/SourcesWindows.h"
#include "sources/frmThumb.h"
#include "sources/mDBHelper_fhnames.h"
#include "users/UsersStartup.h"
#include "users/UsersWindows.h"

#include <QApplication>
#include <cstdio>

namespace StartupWindows {

void installDocumentOpener()
{
    // The tool bar opens record windows through the window opener.
    frmMain::setDocumentOpener([](int document, bool reopen) {
        Navigation::LoadNewDoc(qint16(document), reopen);
    });
    frmMain::setDocumentAvailability(
        [](int document) { return Navigation::hasDocumentWindow(qint16(document)); });
}

void registerProgramWindows()
{
    Users::registerWindows();
    MasterData::registerWindows();
    Museum::registerWindows();
    Excavation::registerWindows();
    Finds::registerWindows();
    FindSpots::registerWindows();
    Pictures::registerWindows();
    Sources::registerWindows();
    Reports::registerWindows();
    Map::registerWindows();
    Search::registerWindows();
    Exchange::registerWindows();
}

void registerServices()
{
    // The drawings of both CAD programs are read by this platform's own.
    DxfCad::registerBackend();
    StartupServices s;
    s.login = [] { return Users::runLogin(); };
    s.showSplash = [] { Users::showSplash(); };
    s.closeSplash = [] { Users::closeSplash(); };
    s.showMainWindow = [] {
        installDocumentOpener();
        auto *main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
        // The first window's import restarted the program: this run ends
        // without its main window.
        if (Module1::restartStarted())
            return;
        main->show();
        // A scripted start shows which commands the user can reach.
        const QString dump = qEnvironmentVariable("SEDIMO_MENU_DUMP");
        if (!dump.isEmpty() && !main->writeMenuDump(dump))
            std::fprintf(stderr, "sedimo: cannot write the menu dump to %s\n",
                         dump.toLocal8Bit().constData());
    };
    s.convertSort = [](int task, const QString &asgID) { frmConvetrSort::start(task, asgID); };
    s.fillShapes = [](qint32 kind, qint32 asgID) { return Module1::fillShapes(kind, asgID); };
    s.insertAllShpArea = [] { Module1::insertAllShpArea(); };
    s.readK4KSetting = [] { mExportDB::readK4KSetting(); };
    s.setWriteMetaDataToPic = [](bool value) { mHelpPic::setWriteMetaDataToPic(value); };
    s.replaceFhQuellNames = [] { mDBHelper::replaceFhQuellNames(); };
    s.closeAllWindows = [] {
        QApplication::closeAllWindows();
        // Closing passes over hidden windows: the main window hidden during
        // an exchange run would keep this process alive beside the new one.
        // exit, not quit: a window that refuses to close must not either.
        QCoreApplication::exit(0);
    };
    Startup::installServices(s);
    frmAusgabeStop::install();
    registerProgramWindows();
    // Password checks, password hashes and the rights display of the
    // main window come from the users' folder.
    Users::installServices();
    // The lists' hover previews show their pictures in the thumbnail pop-up.
    frmThumb::install();
}

} // namespace StartupWindows
