// The find data of the shown museum object: its excavation, the find group
// or single find with its archive row, the single find's form and function.
// The data are only shown; a find whose rows are incomplete shows what is
// there and empty boxes for the rest.
#include "frmMuseum.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_lookup.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

// The text of a dating entry; nothing for no entry.
QString musDatingText(const FieldValue &id)
{
    // A null, an empty value and an empty string all end here as an empty text, so no entry is
    // looked up for a dating nobody chose.
    if (id.isNull() || id.isEmpty() || id.toString().isEmpty())
        return QString();
    return Module1::nzValue(FieldValue(Navigation::getAuswahlText(Module1::nzLong(id))))
        .toString();
}

// The name must be the one the query yields, so an alias counts and not the table's column: the
// main material of a single find is read as "Mat_2", not as "AuswahlKategorie".
QString musText(const Recordset &r, const char *column)
{
    return Module1::nzValue(r.field(QLatin1String(column))).toString();
}

} // namespace

// Empties the boxes filled from the find. The list has to cover what both readers set: a group
// fills fewer boxes than a single find, so a box left out here, such as 307, would keep the
// previous object's text when a group follows. The excavation's boxes 0, 1, 103, 104 and 105 are
// emptied by leseDatenMassnahme instead.
void frmMuseum::clearFundTxtBoxes()
{
    for (int i : {106, 107, 5, 101, 6, 7, 2, 3, 4, 109, 110, 300, 302, 303, 304, 305, 307, 308})
        setBoxText(i, QString());
}

// Shows the excavation with the key asgID. The boxes and fundAsgID are reset before the query, so
// a key without a row, or a query that breaks off, leaves empty boxes and 0 instead of the last
// object's excavation.
void frmMuseum::leseDatenMassnahme(qint32 asgID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function leseDatenMassnahme() l Long"));
    fundAsgID = 0;
    for (int i : {0, 1, 103, 104, 105})
        setBoxText(i, QString());
    scope.step([&] {
        const Recordset r = Navigation::executeSQL(
            QStringLiteral("SELECT AsgTxt, AsgMKZ, AsgJahrVon, AsgJahrBis, AsgOrt FROM tbAusgrab "
                           "WHERE AsgID = ?"),
            {asgID});
        if (!onRow(r))
            return;
        // Set once the row is known to exist; the link images jump to the excavation by this
        // value.
        fundAsgID = asgID;
        setBoxText(0, musText(r, "AsgTxt"));
        setBoxText(1, musText(r, "AsgMKZ"));
        setBoxText(103, musText(r, "AsgJahrVon"));
        setBoxText(104, musText(r, "AsgJahrBis"));
        setBoxText(105, musText(r, "AsgOrt"));
    });
}

// First half of both find readers: resets the find's boxes and fundBfnID, then runs sql with id as
// its one parameter. If the query breaks off, the caller gets the recordset as it was constructed,
// and readFindRow decides by onRow whether there is anything to show.
Recordset frmMuseum::openFindRow(ErrPtnr::Scope &scope, qint32 id, const QString &sql)
{
    clearFundTxtBoxes();
    fundBfnID = 0;
    Recordset r;
    scope.step([&] { r = Navigation::executeSQL(sql, {id}); });
    return r;
}

// Second half of both readers: shows what a group and a single find have in common. Both queries
// must therefore deliver FndAsgNr, FndBfnNr, FndMemo and KartonNr. numberColumn is "FndNr" for a
// group and "Name" for a single find. False means there is no find row, and the caller stops.
bool frmMuseum::readFindRow(ErrPtnr::Scope &scope, const Recordset &r, const char *numberColumn)
{
    const bool found = onRow(r);
    scope.step([&] {
        // This runs without a find row too: the 0 then passed makes leseDatenMassnahme empty the
        // excavation's boxes, which openFindRow does not touch.
        leseDatenMassnahme(found ? Module1::nzLong(r.field(QStringLiteral("FndAsgNr"))) : 0);
    });
    if (!found)
        return false;
    scope.step([&] {
        fundBfnID = Module1::nzLong(r.field(QStringLiteral("FndBfnNr")));
        setBoxText(106, musText(r, numberColumn));
        setBoxText(5, musText(r, "FndMemo"));
        setBoxText(101, musText(r, "KartonNr"));
    });
    return true;
}

// Shows a single find. It relies on rs standing on a museum object, whose MusObj_FndID is here the
// key of tbEFund.
void frmMuseum::leseDatenEFund()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function leseDatenEFund() l Long"));
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("MusObj_FndID")));
    // The joins are LEFT joins, so a find without group, material or archive row still yields its
    // row, with nulls in those columns. FndArt = 2 stands in the ON clause for the same reason: in
    // the WHERE it would drop finds that have no archive row. It is needed because tbArchiv keeps
    // groups (1) and single finds (2) under the same FndID column. Name joins both numbers: find 3
    // of group 12 reads "12: 3".
    const Recordset r = openFindRow(scope, id,
            QStringLiteral(
                "SELECT tbFundGrp.FndNr & ': ' & tbEFund.FndNr AS Name, FndMenge, "
                "tbEFund.FndMemo, AuswahlTypText AS Mat_1, mat2.AuswahlKategorie AS Mat_2, "
                "mat3.AuswahlKategorie AS Mat_3, FndDatierung, FndJahrVon, FndJahrBis, "
                "FndLiteratur, RestBeschreibung, RestZustand, RestMassnahmen, "
                "tbArchiv.Ausstellungen, tbArchiv.KartonNr, tbArchiv.ZEB2003, "
                "tbFundGrp.FndAsgNr, tbFundGrp.FndBfnNr "
                "FROM ((((tbEFund LEFT JOIN tbFundGrp ON tbFundGrp.FndGrpID = tbEFund.FndGrpNr) "
                "LEFT JOIN tbAuswahlTyp ON tbAuswahlTyp.AuswahlTypID = tbEFund.FndMaterial) "
                "LEFT JOIN tbAuswahl mat2 ON mat2.AuswahlID = tbEFund.FndMaterialHaupt) "
                "LEFT JOIN tbAuswahl mat3 ON mat3.AuswahlID = tbEFund.FndMaterialUnter) "
                "LEFT JOIN tbArchiv ON (tbArchiv.FndID = tbEFund.FndID AND tbArchiv.FndArt = 2) "
                "WHERE tbEFund.FndID = ?"));
    if (!readFindRow(scope, r, "Name"))
        return;
    // From here the boxes are filled in separate steps, so that one that breaks off does not keep
    // the following ones from running.
    scope.step([&] { setBoxText(107, musText(r, "FndMenge")); });
    scope.step([&] {
        const FieldValue dating = r.field(QStringLiteral("FndDatierung"));
        // Leaves this step alone; boxes 6 and 7 stay empty as openFindRow left them.
        if (Navigation::isEmptyValue(dating))
            return;
        // A dating below another is shown in two boxes. With dating 57 under parent 12, box 6 gets
        // the text of 12 and box 7 that of 57; with parent 0 the dating itself goes into box 6 and
        // box 7 stays empty.
        const qint32 parent = Navigation::getAuswahlParentID(Module1::nzLong(dating));
        if (parent != 0) {
            setBoxText(6, musDatingText(FieldValue(parent)));
            setBoxText(7, musDatingText(dating));
        } else {
            setBoxText(6, musDatingText(dating));
        }
    });
    scope.step([&] {
        setBoxText(2, musText(r, "Mat_1"));
        setBoxText(3, musText(r, "Mat_2"));
        setBoxText(4, musText(r, "Mat_3"));
        setBoxText(109, musText(r, "FndJahrVon"));
        setBoxText(110, musText(r, "FndJahrBis"));
        setBoxText(300, musText(r, "Ausstellungen"));
        setBoxText(302, musText(r, "FndLiteratur"));
        setBoxText(303, musText(r, "RestBeschreibung"));
        setBoxText(304, musText(r, "RestZustand"));
        setBoxText(305, musText(r, "RestMassnahmen"));
    });
    scope.step([&] { searchStandort(Module1::nzLong(r.field(QStringLiteral("ZEB2003"))), true); });
    scope.step([&] { leseDatenBilder(395); });
    // The form and the function: the entry recorded first.
    for (const auto &[kat, box] : {std::pair{3, 307}, std::pair{2, 308}}) {
        // kat and box are copied by name because a structured binding cannot be captured by plain
        // reference before C++20. Category 3 goes to box 307, category 2 to box 308.
        scope.step([&, kat = kat, box = box] {
            const Recordset d = Navigation::executeSQL(
                QStringLiteral("SELECT AuswahlKategorie FROM tbFundDetails, tbAuswahl WHERE "
                               "FndDetailAuswahlID = AuswahlID AND FndDetailFndID = ? AND "
                               "FndDetailsKat = ? ORDER BY tbFundDetails.lastChange"),
                {id, kat});
            setBoxText(box, onRow(d) ? musText(d, "AuswahlKategorie") : QString());
        });
    }
}

// Shows a find group. It fills a part of the boxes leseDatenEFund fills; the others stay empty
// from openFindRow. The archive row is joined with FndArt = 1 here.
void frmMuseum::leseDatenFundGrp()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function leseDatenFundGrp() l Long"));
    const qint32 id = Module1::nzLong(rs.field(QStringLiteral("MusObj_FndID")));
    const Recordset r = openFindRow(scope, id,
            QStringLiteral("SELECT FndNr, FndAsgNr, FndDatierungVon, FndDatierungBis, FndMemo, "
                           "RestAltBeschreibung, FndBfnNr, tbArchiv.Ausstellungen, "
                           "tbArchiv.KartonNr, tbArchiv.ZEB2003 FROM tbFundGrp LEFT JOIN tbArchiv "
                           "ON (tbArchiv.FndID = tbFundGrp.FndGrpID AND tbArchiv.FndArt = 1) "
                           "WHERE FndGrpID = ?"));
    if (!readFindRow(scope, r, "FndNr"))
        return;
    // A group stores its dating as two entries of its own, from and to, so no parent is looked up
    // as it is for a single find.
    scope.step([&] {
        setBoxText(6, musDatingText(r.field(QStringLiteral("FndDatierungVon"))));
        setBoxText(7, musDatingText(r.field(QStringLiteral("FndDatierungBis"))));
        setBoxText(300, musText(r, "Ausstellungen"));
    });
    scope.step([&] { searchStandort(Module1::nzLong(r.field(QStringLiteral("ZEB2003"))), true); });
    scope.step([&] { leseDatenBilder(392); });
}

// Chooses the reader for the current object and adjusts the link images to it. rs must stand on a
// row; leseDaten sees to that.
void frmMuseum::readFundDaten()
{
    LVFundDetails->clear();
    LVFundDetails->setColumnCount(0);
    // Just the value 1 means a group; the other values are read as a single find.
    const bool group = Module1::nzLong(rs.field(QStringLiteral("MusObj_FndArt"))) == 1;
    LinkImage[4]->setEnabled(!group);
    LinkImage[5]->setEnabled(!group);
    if (group)
        leseDatenFundGrp();
    else
        leseDatenEFund();
    lblFund->setText(group ? QStringLiteral("Fund") : QStringLiteral("Einzelfund"));
    // The image is moved sideways to fit the shorter or longer caption set above; its height in
    // the window is kept.
    const QRect place = LinkImage[1]->geometry();
    LinkImage[1]->move(Twips::toPixels(group ? 750 : 1100), place.y());
    LinkImage[1]->raise();
    // This has to follow the readers, since they set fundBfnID: without a feature there is nothing
    // to jump to.
    LinkImage[2]->setEnabled(fundBfnID != 0);
}

// The mouse position comes in pixels and is handed on in twips, hence the conversion of both
// coordinates.
void frmMuseum::LVFundDetails_MouseMove(const QPoint &pos)
{
    Navigation::LVAutoTool(LVFundDetails, float(Twips::fromPixels(pos.x())),
                           float(Twips::fromPixels(pos.y())),
                           QStringLiteral("Hier finden Sie weitere Angaben zu dem Objekt"), false);
}
