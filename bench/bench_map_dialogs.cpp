// Speed of the map's group dialogs and of the server list file:
//
//   bench_map_dialogs [--benchmark_filter=...]
//
// <Kind>/FillTags500: the group editor lists 500 of the 2,000 groups (its
//   filter text chooses them; target 300 ms).
// <Kind>/FilterKey: one key in the group display dialog's filter over 2,000
//   groups narrows the left list (target 50 ms).
// <Kind>/ReadServers200, <Kind>/WriteServers200: the server list file with
//   200 entries read and written (target 10 ms each).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_* name a server.

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "map/MapGroupView.h"
#include "map/MapLayerFile.h"
#include "map/frmTagFilter.h"
#include "map/frmTags.h"

#include <QLineEdit>

namespace {

// Ids 1 to kListed are named "Gruppe", the other 1,500 "Fund"; fill() and the row check in
// FillTags500 both rest on this split.
constexpr int kGroups = 2000;
constexpr int kListed = 500;

// A map that shows nothing: no selected shapes, no tag text, and a redraw that does nothing, so
// the rows measure the dialogs and not a map. The dialogs get a pointer to it, so it is declared
// before them and destroyed after them.
class BenchMap : public MapGroupView
{
public:
    bool CheckShowMe() const override { return true; }
    void setCheckShowMe(bool) override {}
    QString txtTags() const override { return QString(); }
    void setTxtTags(const QString &) override {}
    QList<qint32> SSLShapes() const override { return {}; }
    void ReloadDrawing() override {}
};

void FillTags500(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchMap map;
    frmTags editor(&map);
    // Set once ahead of the loop, so each pass lists the same 500 groups.
    editor.findChild<QLineEdit *>(QStringLiteral("txtFilter"))->setText(QStringLiteral("Gruppe"));
    for (auto _ : state)
        if (editor.fillTags() != 1)
            state.SkipWithError("no groups listed");
    // Checked after the loop, outside the measured time: a filter that let all 2,000 groups
    // through would make the figure meaningless.
    if (editor.rowCount() != kListed)
        state.SkipWithError("the filter listed another number of groups");
}

void FilterKey(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    BenchMap map;
    frmTagFilter dialog(1, {}, &map);
    auto *filter = dialog.findChild<QLineEdit *>(QStringLiteral("txtFilter"));
    int k = 0;
    for (auto _ : state) {
        // The text alternates so that every pass has a changed filter to apply. "Gruppe 01" begins
        // the names 0100 to 0199 (100 groups), "Fund 1" the names 1000 to 1999 (1,000 groups).
        filter->setText(k++ % 2 ? QStringLiteral("Fund 1") : QStringLiteral("Gruppe 01"));
        dialog.txtFilter_KeyUp();
    }
}

QList<MapLayerEntry> servers()
{
    QList<MapLayerEntry> entries;
    for (int i = 0; i < 200; ++i) {
        // Fields not set below keep the default entry's values.
        MapLayerEntry e = MapLayerFile::defaultEntry();
        e.Name = QStringLiteral("Landesamt %1").arg(i);
        e.URL = QStringLiteral("http://wms.example/dop%1?").arg(i);
        e.Layer = QStringLiteral("dop,grenzen,gewaesser");
        e.EPSG = QStringLiteral("25832");
        entries.append(e);
    }
    return entries;
}

void WriteServers200(benchmark::State &state, const BenchDb *)
{
    // Built before the loop, so only the writing is timed.
    const QList<MapLayerEntry> entries = servers();
    const QString path = mHelper::dataFolderBs() + QStringLiteral("MapLayer");
    for (auto _ : state)
        if (!MapLayerFile::write(entries, path))
            state.SkipWithError("the list was not written");
}

void ReadServers200(benchmark::State &state, const BenchDb *)
{
    const QString path = mHelper::dataFolderBs() + QStringLiteral("MapLayer");
    // Writes its own file first, since this row is registered ahead of WriteServers200 and can
    // also be run alone through the filter.
    MapLayerFile::write(servers(), path);
    for (auto _ : state)
        if (MapLayerFile::read(path).size() != 200)
            state.SkipWithError("the list did not read back");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "FillTags500", FillTags500, db);
    BenchDatabases::addRow(kind, "FilterKey", FilterKey, db);
    BenchDatabases::addRow(kind, "ReadServers200", ReadServers200, db);
    BenchDatabases::addRow(kind, "WriteServers200", WriteServers200, db);
}

void fill(Connection &c)
{
    QStringList rows;
    // The number is padded to four digits, which the filter texts of FilterKey depend on: 7 gives
    // 'Gruppe 0007', 501 gives 'Fund 0501'. Unpadded, no name would begin with "Gruppe 01".
    for (int i = 1; i <= kGroups; ++i)
        rows.append(QStringLiteral("(%1, '%2 %3', 1, 2, 1)")
                        .arg(i)
                        .arg(i <= kListed ? QStringLiteral("Gruppe") : QStringLiteral("Fund"))
                        .arg(i, 4, 10, QLatin1Char('0')));
    // All rows go in as one statement.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, "
                                "ShowMe) VALUES ") +
                 rows.join(QLatin1Char(',')));
}

} // namespace

int main(int argc, char **argv)
{
    // Targets are in seconds, under the same names that registerRows gives its rows, without the
    // kind.
    BenchDatabases::setTargets({{"FillTags500", 0.300},
                                {"FilterKey", 0.050},
                                {"ReadServers200", 0.010},
                                {"WriteServers200", 0.010}});
    return BenchWindows::runOnBoth("bench_map_dialogs", argc, argv, fill,
                                   QStringLiteral("tbShapeTags"), registerRows);
}
