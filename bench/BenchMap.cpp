/*
 * Opens the map window in a repeatable state for timing. Both openOnBlankServer and openSignedIn
 * choose the database and the user before they call openWindow.
 */
#include "BenchMap.h"

#include "BenchWindows.h"
#include "core/Cp1252.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "map/MapCanvas.h"
#include "map/frmKartierungLayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace BenchMap {

void writeServers(const QString &lines)
{
    QFile f(mHelper::dataFolderBs() + QStringLiteral("MapLayer"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(Cp1252::encode(lines));
    f.close();
}

QString blankServer()
{
    // Twelve tab-separated fields, of which the second to fourth are empty.
    return QStringLiteral("-\t\t\t\t0\timage/png\tpng\tFalsch\t0\t0\t100\t100");
}

std::unique_ptr<frmKartierungLayer> openWindow()
{
    auto window = std::make_unique<frmKartierungLayer>();
    window->resize(1700, 1150);
    window->show();
    // Events from showing the window run first, so that they don't undo the sizes set next.
    QCoreApplication::processEvents();
    window->PicShow->resize(kCanvas);
    window->PictureSrc->resize(kCanvas);
    window->LayerTimer->stop();
    return window;
}

std::unique_ptr<frmKartierungLayer> openOnBlankServer(const BenchDb *db)
{
    BenchDatabases::use(*db);
    Navigation::setAktUserID(1);
    writeServers(blankServer());
    auto window = openWindow();
    window->settAllLayer(true);
    // Layers are checked after openWindow stopped the timer, so it is stopped again and a waiting
    // reload is cancelled.
    window->LayerTimer->stop();
    window->reloadPending = false;
    return window;
}

std::unique_ptr<frmKartierungLayer> openSignedIn(const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchWindows::signIn(1);
    Module1::setDefaultColors();
    return openWindow();
}

} // namespace BenchMap
