// The map half of the city register as far as the register needs it: the
// coordinate list and the reload of the map's data. Drawing, centring, the
// enlarged map and the printed sheet are not part of this edition: they
// draw nothing and say so where the user asks for them.
#include "frmFndStelleZr.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"

#include <QPushButton>

namespace {

QString zrMapNotYet(const char *what)
{
    return QStringLiteral("Nicht verfügbar: ") + QString::fromUtf8(what)
           + QStringLiteral(" (in dieser Ausgabe noch nicht enthalten)");
}

} // namespace

void frmFndStelleZr::KoordinatenFuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub KoordinatenFuellen()"));
    scope.step([&] {
        const bool onRow = rs.isOpen() && !rs.isBOF() && !rs.isEOF();
        const FieldValue id = onRow ? rs.field(0) : FieldValue();
        if (Navigation::isEmptyValue(id)) {
            Navigation::clearListView(LVFndStKoord);
            return;
        }
        mHelper::ValueTable headers;
        headers.resize(0, 4, 0, 2);
        const char *const heads[4] = {"ID", "Art", "X", "Y"};
        const int widths[4] = {1, 1200, 1300, 1300};
        for (int c = 0; c < 4; ++c) {
            headers.at(c, 0) = FieldValue(QString::fromUtf8(heads[c]));
            headers.at(c, 1) = FieldValue(widths[c]);
        }
        Navigation::fillListWithRsOH(
            Navigation::executeSQL(
                QStringLiteral("SELECT FndStKoordID, tbAuswahl.AuswahlKategorie, FndStKoordX, "
                               "FndStKoordY FROM tbFndStKoord, tbAuswahl WHERE FndStKoordArt = "
                               "tbAuswahl.AuswahlID AND tbFndStKoord.FndStID = ? ORDER BY "
                               "tbAuswahl.Sortierung, AuswahlKategorie, FndStKoordCount"),
                QVariantList{Module1::nzLong(id)}),
            LVFndStKoord, headers, 0, QStringLiteral("neu..."), false, true, false, 0, true, true);
    });
}

void frmFndStelleZr::zeichneKoord(const QString &Art, bool justErase, qint32 FndStID)
{
    // No map is drawn in this edition.
    Q_UNUSED(Art)
    Q_UNUSED(justErase)
    Q_UNUSED(FndStID)
}

void frmFndStelleZr::WriteSignat(bool highlighted, bool marker)
{
    Q_UNUSED(highlighted)
    Q_UNUSED(marker)
}

void frmFndStelleZr::RefreshMapKoord()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub RefreshMapKoord()"));
    scope.step([&] { loadMapData(); });
    scope.step([&] { KoordinatenFuellen(); });
}

void frmFndStelleZr::centerMapOn(double x, double y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
}

void frmFndStelleZr::ImageAV_Click()
{
    DialogService::msgBox(zrMapNotYet("vergrößerte Karte"));
}

void frmFndStelleZr::btnPrint_Click()
{
    DialogService::msgBox(zrMapNotYet("Fundstellenblatt"));
}

void frmFndStelleZr::CheckMP(const QString &koordArt)
{
    Q_UNUSED(koordArt)
    // A centre point derived from corners comes with the map half; the list
    // shows what is stored.
    KoordinatenFuellen();
}
