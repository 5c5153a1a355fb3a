/*
 * Connects the viewer and the source records to their callers through registered functions: a
 * window factory for frmBild and one writer pointer shared by setGeoPicSourceWriter and
 * addGeoPicSource.
 */
#include "PicturesWindows.h"

#include "core/SedimoError.h"
#include "core_ui/Navigation_opener.h"
#include "frmBild.h"

namespace Pictures {

namespace {
GeoPicSourceWriter g_geoPicWriter = nullptr;
}

void registerWindows()
{
    // The picture viewer (document 2): a fresh one per opening, loaded before it is shown.
    Navigation::registerWindow(QStringLiteral("frmBild"), [](qint16) {
        auto *w = new frmBild;
        w->Form_Load();
        return w;
    });
}

// A later call replaces the writer, and null unregisters it, so addGeoPicSource then raises error
// 5.
void setGeoPicSourceWriter(GeoPicSourceWriter writer)
{
    g_geoPicWriter = writer;
}

qint32 addGeoPicSource(const QString &fileName, qint32 quellenKatID, qint32 epsg,
                       const QString &groesse)
{
    if (!g_geoPicWriter)
        throw SedimoError(5, QStringLiteral("Die Quellenverwaltung ist nicht verfügbar."),
                          QStringLiteral("frmBild"));
    return g_geoPicWriter(fileName, quellenKatID, epsg, groesse);
}

} // namespace Pictures
