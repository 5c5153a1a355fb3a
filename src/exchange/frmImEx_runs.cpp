#include "frmImEx.h"
#include "frmImEx_idmap.h"

#include "frmImEx_state.h"

#include "core/DialogService.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"

namespace {

using M = frmImEx::MemberTable;

bool findSpotObjects()
{
    return Module1::checkGemarkung() && Module1::hasFndStObj();
}

M member(const char *file, const char *table, bool (*enabled)() = nullptr)
{
    return M{QString::fromLatin1(file), QString::fromLatin1(table), enabled};
}

} // namespace

const QList<frmImEx::MemberTable> &dataRunMembers()
{
    static const QList<M> members = {
        member("Fundstellen.xml", "tbFundstellen", &Module1::checkGemarkung),
        member("FundstellenKoord.xml", "tbFndstKoord", &Module1::checkGemarkung),
        member("FndStObj.xml", "tbFndStObj", &findSpotObjects),
        member("Shapes.xml", "tbShapes", &Module1::existsShapes),
        member("ShapeKoordinaten.xml", "tbShapeKoordinaten", &Module1::existsShapes),
        member("ShapeGroups.xml", "tbShapeTags", &Module1::existsShapes),
        member("GeoPics.xml", "tbGeoPic", &Module1::existsShapes),
        member("Ausgrabung.xml", "tbAusgrab"),
        member("AusgrabZusatz.xml", "tbAusgrabZusatz", &Module1::hasAusgrabZusatz),
        member("Schnitte.xml", "tbSchnitt"),
        member("Flaeche.xml", "tbFlaeche"),
        member("Befundkomplex.xml", "tbBfnKomplex"),
        member("Bauphase.xml", "tbBauphase"),
        member("Befund.xml", "tbBefund"),
        member("Bestattungen.xml", "tbBestattungen", &Module1::hasBestattungen),
        member("Strat.xml", "tbStrat"),
        member("Befundangabe.xml", "tbBefAngabe"),
        member("Fund.xml", "tbFundGrp"),
        member("Einzelfunde.xml", "tbEFund"),
        member("Funddetails.xml", "tbFundDetails"),
        member("Quellen.xml", "tbQuelle"),
        member("Tagebuch.xml", "tbTagebuch"),
        member("Fotobuch.xml", "tbFotobuch"),
        member("Mitarbeiter.xml", "tbMitarbeiter"),
        member("Bauphasenzuordnung.xml", "tbBfnBauBezug"),
        member("Befundkomplexzuordnung.xml", "tbBfnKomplexZuordnung"),
        member("Schnittzuordnung.xml", "tbSchnittZuordnung"),
        member("SchnittKomplexzuordnung.xml", "tbSchnittKomplexZO", &Module1::isExtendedMode),
        member("Quellenzuordnung.xml", "tbQuellenBezug"),
        member("Besprechung.xml", "tbBesprechung", &Module1::existsBesprechung),
        member("Flaechenzuordnung.xml", "tbFlaechenZuordnung"),
        member("Quadrant.xml", "tbQuadrant"),
        member("BfnFlaeche.xml", "tbBfnFlaeche"),
        member("CAD.xml", "tbCad", &Module1::hasCAD),
        member("Mitarbeiterzuordnung.xml", "tbMitarbeiterZuordnung"),
        member("MitarbeiterzuordnungN.xml", "tbMitarbeiterZuordnungN", &Module1::hasMAZuordnungN),
        member("TagebuchMitarbeiter.xml", "tbTagebuchMAZuordnung"),
        member("Fundzuordnung.xml", "tbFndzuordnung"),
        member("FundMasse.xml", "tbFndMasse"),
        member("FundMengen.xml", "tbFndZettelMengen"),
        member("Archiv.xml", "tbArchiv", &Module1::hasArchiv),
        member("FundRestdetails.xml", "tbFundRestDetails", &Module1::hasRest),
        member("FundEBilder.xml", "tbFndEigenschaftenBild"),
        member("Protokoll.xml", "tbProtokoll"),
    };
    return members;
}

const QList<frmImEx::MemberTable> &findSpotRunMembers()
{
    // The data run's find spots and geometries, without the georeferenced
    // pictures, under the same switches.
    static const QList<M> members = [] {
        QList<M> out;
        for (const M &m : dataRunMembers()) {
            if (m.member == QLatin1String("Ausgrabung.xml"))
                break;
            if (m.member != QLatin1String("GeoPics.xml"))
                out << m;
        }
        return out;
    }();
    return members;
}

// The import runs are not built yet: "Importieren" says so for the window's
// mode, reads no file, writes nothing and asks for no restart.
void frmImEx::btnImport_Click()
{
    static const char *const kRuns[] = {"Datenimport", "Import der Bestattungen",
                                        "Import der Fundstellen"};
    const qint32 mode = state().exchangeMode;
    const char *run = kRuns[mode >= 0 && mode <= 2 ? mode : 0];
    DialogService::msgBox(QStringLiteral("Nicht verfügbar: ") + QString::fromUtf8(run) +
                              QStringLiteral(" (in dieser Ausgabe noch nicht enthalten)"),
                          MsgStyle::OKOnly | MsgStyle::Information, QString(), this);
}
