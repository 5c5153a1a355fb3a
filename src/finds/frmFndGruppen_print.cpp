// What the printed labels read of the finds window: the ticket's texts as
// shown, the current find group, the place in the list and the moves.
#include "frmFndGruppen.h"

#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "frmFndGruppen_zettel_queries.h"

#include "core_ui/DataCombo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <iterator>

namespace {

// A box's lines end with CR LF, as the printed texts split them.
QString shownText(const QPlainTextEdit *box)
{
    // Qt separates the lines with a bare LF, so "a", LF, "b" becomes "a", CR LF, "b". A missing
    // box gives an empty text, as in the other two overloads.
    return box ? box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")) : QString();
}

QString shownText(const QLineEdit *box)
{
    return box ? box->text() : QString();
}

QString shownText(const QComboBox *box)
{
    return box ? box->currentText() : QString();
}

} // namespace

// Reads the controls and not the record, so a ticket carries what is on screen, including input
// not yet stored.
FindsWindowPrintSource::TicketTexts frmFndGruppen::ticketTexts() const
{
    TicketTexts t;
    t.fndNr = shownText(txtFndNr);
    t.datum = shownText(txtFndGrpDatum);
    t.lage = shownText(txtFndLage);
    t.sonstiges = shownText(txtSonstiges);
    t.bemerkung = shownText(txtBemerkung);
    t.schnitt = shownText(CBSchnitt);
    t.flaeche = shownText(CBFlaeche);
    t.bfnNr = shownText(CBBfnNr);
    for (int i = 0; i < 6; ++i) {
        t.angabe[i] = shownText(txtAngabe[i]);
        t.angabeCaption[i] = lblAngabe[i] ? lblAngabe[i]->text() : QString();
        t.koord[i] = shownText(txtKoord[i]);
    }
    return t;
}

// Zero tells the caller that no find group is current; the other number getters here use it the
// same way.
qint32 frmFndGruppen::printFndGrpID() const
{
    return onRow(rs) ? Module1::nzLong(rs.field(QStringLiteral("FndGrpID"))) : 0;
}

qint32 frmFndGruppen::printFndAsgNr() const
{
    return onRow(rs) ? Module1::nzLong(rs.field(QStringLiteral("FndAsgNr"))) : 0;
}

int frmFndGruppen::printListCount() const
{
    return ID_Rs.isOpen() ? int(ID_Rs.recordCount()) : 0;
}

int frmFndGruppen::printListPosition() const
{
    if (!ID_Rs.isOpen())
        return 0;
    // Positions count from 1; values below that mean the list stands on no record and are reported
    // as 0.
    const long at = ID_Rs.absolutePosition();
    return at > 0 ? int(at) : 0;
}

// Takes the same way as the button, including the question about pending changes. If that is
// refused the window does not move, and the caller gets no sign of it.
void frmFndGruppen::nextRecord()
{
    moveButton_Click(QStringLiteral("btnVor"));
}

// Collects the label texts for up to count groups, starting with the shown one, without moving the
// window. False means that no group list is available; true may still come with fewer rows than
// asked for when the list ends early.
bool frmFndGruppen::labelRows(int count, QList<LabelRow> &rows)
{
    rows.clear();
    // Only a list of find groups; the single-find modes step through the
    // single finds of one group.
    if ((m_fndModus != QLatin1String("Zettel") && m_fndModus != QLatin1String("Archiv")) ||
        !ID_Rs.isOpen() || !onRow(rs) || ID_Rs.absolutePosition() < 1)
        return false;
    // Asking for no labels is not a failure: the result is true with an empty list.
    if (count < 1)
        return true;
    // The shown group as it is shown; the others from their rows, read on
    // from the window's state.
    rows.append({printFndGrpID(), printFndAsgNr(), ticketTexts()});
    // The clone is set to the window's position and moves on alone, so ID_Rs stays on the shown
    // group.
    Recordset list = ID_Rs.clone();
    list.setAbsolutePosition(ID_Rs.absolutePosition());
    QList<qint32> ids;
    // The added 1 counts the shown group, already in rows. With count 4 the loop stops after three
    // IDs, or earlier at the end of the list.
    for (list.moveNext(); !list.isEOF() && ids.size() + 1 < count; list.moveNext())
        ids.append(Module1::nzLong(list.field(0)));
    // The entries of CBFlaeche are passed along as pairs of ID and name, so the area names come
    // from the list already loaded.
    QList<QPair<qint32, QString>> areas;
    for (int i = 0; i < CBFlaeche->count(); ++i)
        areas.append({qint32(CBFlaeche->itemData(i, Qt::UserRole).toLongLong()),
                      CBFlaeche->itemText(i)});
    const QList<FndTicket::LabelTicket> tickets =
        FndTicket::labelTickets(ids, m_filterSuche, Navigation::aktAsgID(), areas);
    for (const FndTicket::LabelTicket &t : tickets) {
        LabelRow row;
        row.fndGrpID = t.grpId;
        row.fndAsgNr = t.asgId;
        TicketTexts &texts = row.texts;
        texts.fndNr = t.fndNr;
        texts.datum = t.datum;
        texts.lage = t.lage;
        texts.sonstiges = t.sonstiges;
        texts.bemerkung = t.bemerkung;
        texts.schnitt = t.schnitt;
        texts.flaeche = t.flaeche;
        texts.bfnNr = t.bfnNr;
        // Copies every element of the source array, so the target must be at least as long.
        std::copy(std::begin(t.koord), std::end(t.koord), std::begin(texts.koord));
        rows.append(row);
    }
    return true;
}

// Like ticketTexts, this takes the texts from the controls as they stand. Controls that do not
// exist give empty texts.
FindsWindowPrintSource::RestorationTexts frmFndGruppen::restorationTexts() const
{
    RestorationTexts t;
    t.fndEinzelNr = shownText(txtFndEinzelNr);
    t.datVon = shownText(txtDatVon);
    t.datBis = shownText(txtDatBis);
    t.formHaupt = DCFormHaupt ? DCFormHaupt->text() : QString();
    t.formUnter = DCFormUnter ? DCFormUnter->text() : QString();
    t.materialHaupt = shownText(CBMaterialHaupt);
    t.materialUnter = shownText(CBMaterialUnter);
    t.memo = shownText(txtMemo);
    // The restoration tab keeps the condition in txtHerstellung and the
    // manufacturing technique in txtLiteratur.
    t.zustand = shownText(txtHerstellung);
    t.herstellung = shownText(txtLiteratur);
    t.weitereMassnahmen = shownText(txtWeitereMassnahmen);
    t.restBemerk = shownText(txtRestBemerk);
    t.verbleib = shownText(txtFndVerbleib);
    t.altBeschreibung = shownText(txtFndRestBeschreibung[0]);
    t.altBemerkung = shownText(txtFndRestBeschreibung[1]);
    return t;
}

qint32 frmFndGruppen::printFndID() const
{
    return onRow(oRsFnd) ? Module1::nzLong(oRsFnd.field(QStringLiteral("FndID"))) : 0;
}

// Returns field values and not screen texts, in the order dating, year from, year to. Without a
// current single find all three are null, so the caller can tell "no value" from an empty text or
// a zero.
FindsWindowPrintSource::FindDating frmFndGruppen::printFndDating() const
{
    if (!onRow(oRsFnd))
        return {FieldValue::null(), FieldValue::null(), FieldValue::null()};
    return {oRsFnd.field(QStringLiteral("FndDatierung")),
            oRsFnd.field(QStringLiteral("FndJahrVon")), oRsFnd.field(QStringLiteral("FndJahrBis"))};
}

QWidget *frmFndGruppen::printWindow()
{
    return this;
}
