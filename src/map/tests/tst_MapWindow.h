#pragma once

#include "testsupport/ImageBytes.h"
#include "testsupport/RecordWindowTest.h"

#include "core/Cp1252.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "http/HTTP.h"
#include "map/MapCanvas.h"
#include "map/MapFetch.h"
#include "map/MapWindows.h"
#include "map/frmKartierungLayer.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTcpServer>
#include <QTimer>

// The map window on a database, opened through the window opener as
// document 43 in the stand-in main window; the server list written into the
// data folder by the test (or created by the window).
// While it lives the server's views are read in parts however small the vertex table
// (the program reads a small one by one statement): for the cases of the parts.
struct ServerPartsAlways
{
    ServerPartsAlways() { MapFetch::setServerSplitFrom(0); }
    ~ServerPartsAlways() { MapFetch::setServerSplitFrom(MapFetch::kServerSplitFromBytes); }
    ServerPartsAlways(const ServerPartsAlways &) = delete;
    ServerPartsAlways &operator=(const ServerPartsAlways &) = delete;
};

class MapWindowTest : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Map::registerWindows();
        // The layer colours the program sets at start.
        Module1::setDefaultColors();
    }
    frmKartierungLayer *openMap()
    {
        auto *w = qobject_cast<frmKartierungLayer *>(openDocument(43));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The map window on a server entry whose port takes no connection: no
    // background, each request given up after 150 ms.
    frmKartierungLayer *openOnSilentServer()
    {
        QTcpServer closed;
        if (!closed.listen(QHostAddress::LocalHost, 0))
            return nullptr;
        const QString url = QStringLiteral("http://127.0.0.1:%1/wms?").arg(closed.serverPort());
        closed.close();
        writeServers({serverLine(u("Aus"), url, u("Flur"))});
        frmKartierungLayer *w = openMap();
        if (w)
            w->wmsClient->setRequestTimeout(150);
        return w;
    }
    // One server line of the list file.
    static QString serverLine(const QString &name, const QString &url,
                              const QString &layers = QString(), const QString &epsg = u("0"),
                              const QString &format = u("image/png"), bool grey = false)
    {
        return QStringList{name,   url,    layers,
                           QString(), epsg, format,
                           format == u("image/jpeg") ? u("jpg") : u("png"),
                           grey ? u("Wahr") : u("Falsch"),
                           u("0"), u("0"), u("100"), u("100")}
            .join(QLatin1Char('\t'));
    }
    void writeServers(const QStringList &lines)
    {
        writeBytes(dataPath(u("MapLayer")), Cp1252::encode(lines.join(u("\r\n"))));
    }
    static QByteArray png(const QSize &size, const QColor &color)
    {
        return pngBytes(size, color);
    }
    static QColor canvasAt(const frmKartierungLayer *w, int x, int y)
    {
        return QColor(w->PictureSrc->picture().pixel(x, y));
    }
    static QString lastPos(const char *key)
    {
        return Module1::Read_INI(u("LastPos"), QString::fromLatin1(key));
    }
    // A geometry whose vertices are the corners of its box, with its area,
    // centroid and box stored.
    void addBox(int id, int art, int fndSt, int bez, int typ, int parent, const QString &name,
                double x0, double y0, double x1, double y1)
    {
        execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezeichnung, "
                               "ShapeBezID, ShapeTyp, ShapeArt, ShapeColor, Area, CentroidX, "
                               "CentroidY, MinX, MinY, MaxX, MaxY, ParentID, DrawMe) VALUES (%1, "
                               "%2, '%3', %4, %5, %6, 0, %7, %8, %9, %10, %11, %12, %13, %14, 1)")
                    .arg(id)
                    .arg(fndSt)
                    .arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''")))
                    .arg(bez)
                    .arg(typ)
                    .arg(art)
                    .arg((x1 - x0) * (y1 - y0))
                    .arg((x0 + x1) / 2)
                    .arg((y0 + y1) / 2)
                    .arg(x0)
                    .arg(y0)
                    .arg(x1)
                    .arg(y1)
                    .arg(parent));
        const QPointF corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int i = 0; i < 4; ++i)
            execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                   "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, "
                                   "%4, 0)")
                        .arg(id)
                        .arg(i + 1)
                        .arg(corners[i].x())
                        .arg(corners[i].y()));
    }
    // Exactly these kinds are checked in the layer list.
    static void checkKinds(frmKartierungLayer *w, const QList<int> &kinds)
    {
        for (int i = 0; i <= w->layerKindLast; ++i) {
            QListWidgetItem *item = w->LVDetail->item(i);
            item->setCheckState(kinds.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                               : Qt::Unchecked);
        }
    }
    // A geometry of kind art with its vertices.
    void addShape(int id, int art, int owner, const QList<QPointF> &points)
    {
        execRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                               "ShapeArt, ShapeColor) VALUES (%1, %2, %2, 1, %3, 0)")
                    .arg(id)
                    .arg(owner)
                    .arg(art));
        for (int i = 0; i < points.size(); ++i)
            execRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                                   "ShapeKoordX, ShapeKoordY, ShapeKoordZ) VALUES (%1, %2, %3, "
                                   "%4, 0)")
                        .arg(id)
                        .arg(i + 1)
                        .arg(points[i].x(), 0, 'f', 3)
                        .arg(points[i].y(), 0, 'f', 3));
    }
};
