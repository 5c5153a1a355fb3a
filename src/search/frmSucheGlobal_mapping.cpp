// "Kartierung": the result on the map, its geometries exported, or its
// shapes put into a named shape group.
#include "search/frmSucheGlobal.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core/mMsgBoxEx.h"
#include "core/modInputForm.h"
#include "core_ui/Navigation_opener.h"
#include "geodata/mExportDB_geodata.h"
#include "map/Module1_shapeTags.h"
#include "map/frmKartierungLayer.h"
#include "reports/mExportDB_lists.h"

#include <QPointer>

#include <array>

namespace {

constexpr qint16 kMapDocument = 43;

using GeodataExport = bool (*)(const QString &, const QString &, const QString &, const QString &);

// The number is the position, counted from 1, of the format in the filter text of
// cmdKartierung_Click(): GML, Shape, DXF. A format added there needs its case here at the same
// position; for other numbers the null result makes the caller stop.
GeodataExport mapExportOf(int filterIndex)
{
    switch (filterIndex) {
    case 1:
        return &mExportDB::createGMLQuery;
    case 2:
        return &mExportDB::createSHPQuery;
    case 3:
        return &mExportDB::createDXFQuery;
    default:
        return nullptr;
    }
}

// A colour of the main window's colour box; false when it was cancelled.
bool mapAskColor(QObject *owner, const char *prompt, qint64 *color)
{
    DialogService::msgBox(QString::fromUtf8(prompt), MsgStyle::OKOnly, QString(), owner);
    const qint64 chosen = DialogService::instance().color(QString::fromUtf8(prompt), 0, owner);
    // Only a negative value means cancelled. 0 is a valid colour, black, and on a cancel the
    // caller's variable stays unchanged.
    if (chosen < 0)
        return false;
    *color = chosen;
    return true;
}

} // namespace

// With the registry in use and no map available, the click goes to the registry page and MapSQL is
// not looked at. Otherwise the answers 1, 2 and 3 follow the order of the three button captions,
// and a different answer does nothing.
void frmSucheGlobal::cmdKartierung_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("cmdKartierung_Click"));
    if (Module1::useFuPu() && !Module1::mapAvailable()) {
        showResultsInFuPu();
        return;
    }
    if (MapSQL.isEmpty())
        return;
    // Starts at 0, so a question that fails leads into none of the branches below.
    qint16 answer = 0;
    scope.step([&] {
        answer = mMsgBoxEx::msgBoxOwnButtons(
            this,
            QStringLiteral("Möchten Sie die Suchergebnisse in Sedimo anzeigen lassen") +
                QLatin1Char('\r') + QStringLiteral("oder die Geometrien exportieren??"),
            QStringLiteral("Kartierung"), QStringLiteral("Anzeigen"), QStringLiteral("Exportieren"),
            QStringLiteral("Gruppieren"), MsgStyle::Question);
    });
    if (answer == 1) {
        scope.step([&] {
            // The cast gives null for a missing window as well as for one of another type, and
            // then nothing is mapped.
            const QPointer<QWidget> map = Navigation::LoadNewDoc(kMapDocument, false);
            if (auto *layer = qobject_cast<frmKartierungLayer *>(map.data()))
                layer->FndKartierung(MapSQL, false);
        });
    } else if (answer == 2) {
        scope.step([&] {
            FileRequest r;
            r.title = QStringLiteral("Geben Sie bitte den Namen der Datei an.");
            r.folder = mHelper::dataFolderBs();
            r.filter = QStringLiteral("Geography Markup Language(*.gml);;ESRI-Shapefile(*.shp);;"
                                      "Drawing Interchange Format(*.dxf)");
            r.save = true;
            r.owner = this;
            const QString chosen = DialogService::instance().file(r);
            if (chosen.isEmpty())
                return;
            // The request is read again after the dialog, which notes the picked format in it.
            // Without one, format 1, GML, applies.
            const int filter = r.chosenFilter > 0 ? r.chosenFilter : 1;
            const QString name = OutputStatements::exportFileName(chosen, filter);
            const GeodataExport exportTo = mapExportOf(filter);
            if (name.isEmpty() || !exportTo)
                return;
            // One choice writes two exports in the same format: the geometries of getFoundAsgIDs()
            // under the chosen name, then those of the found records under a name derived from it.
            exportTo(getFoundAsgIDs(), QStringLiteral("All"), name, QString());
            exportTo(getFoundIDs(), OutputStatements::exportKindWord(SearchKind),
                     OutputStatements::selectedFileName(name), QString());
        });
    } else if (answer == 3) {
        scope.step([&] {
            // A result without shapes cannot be grouped: say so before asking.
            const OutputStatements::GroupInsert probe =
                OutputStatements::groupInsert(MapSQL, SearchKind, QString(), 0, 0);
            // The trial statement with no name and zero colours is never run; an empty one only
            // tells that grouping is impossible, and its error text says why.
            if (probe.sql.isEmpty()) {
                DialogService::msgBox(probe.error, MsgStyle::Information, QString(), this);
                return;
            }
            const QString name = modInputForm::InputBoxEx(QStringLiteral("Name der Gruppe"));
            if (name.isEmpty())
                return;
            const std::array<qint32, 2> known = Module1::getTagColors(name);
            qint64 fore = known[0];
            qint64 back = known[1];
            // Two zeros count as a group without colours, so the user is asked. A pair such as 0
            // and 255 is taken over without a question.
            if (fore == 0 && back == 0) {
                // Cancelling the outline colour skips the question for the fill colour, and
                // cancelling either one leaves before anything is written.
                if (!mapAskColor(this, "Bitte die Konturfarbe wählen", &fore) ||
                    !mapAskColor(this, "Bitte die Füllfarbe wählen", &back))
                    return;
            }
            // Built a second time, now with the real name and colours; its bind values must travel
            // with it to the update.
            const OutputStatements::GroupInsert g =
                OutputStatements::groupInsert(MapSQL, SearchKind, name, fore, back);
            Navigation::UpdateSQL(g.sql, g.binds);
        });
    }
}
