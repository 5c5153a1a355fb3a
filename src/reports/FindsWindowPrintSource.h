#pragma once

#include "core/FieldValue.h"

#include <QList>
#include <QString>

class QWidget;

// What the find labels need of the finds window: the texts its ticket
// shows (unsaved edits included), its current find group, its place in the
// list and its moves. The finds window implements it; the labels never
// reach into its controls.
class FindsWindowPrintSource
{
public:
    struct TicketTexts
    {
        QString fndNr;            // txtFndNr
        QString datum;            // txtFndGrpDatum
        QString lage;             // txtFndLage
        QString sonstiges;        // txtSonstiges (description)
        QString bemerkung;        // txtBemerkung (note)
        QString schnitt;          // CBSchnitt (trench, or quadrant)
        QString flaeche;          // CBFlaeche
        QString bfnNr;            // CBBfnNr
        QString angabe[6];        // txtAngabe(0..5), the quantities
        QString angabeCaption[6]; // lblAngabe(0..5)
        QString koord[6];         // txtKoord(0..5) as shown
    };

    // The restoration tab's texts as shown, for the restoration report.
    struct RestorationTexts
    {
        QString fndEinzelNr;                  // txtFndEinzelNr
        QString datVon, datBis;               // txtDatVon, txtDatBis (entry, exit)
        QString formHaupt, formUnter;         // DCFormHaupt, DCFormUnter
        QString materialHaupt, materialUnter; // CBMaterialHaupt, CBMaterialUnter
        QString memo;                         // txtMemo (description)
        QString zustand;                      // txtHerstellung: the condition
        QString herstellung;                  // txtLiteratur: the manufacturing technique
        QString weitereMassnahmen;            // txtWeitereMassnahmen
        QString restBemerk;                   // txtRestBemerk (remarks)
        QString verbleib;                     // txtFndVerbleib
        QString altBeschreibung;              // txtFndRestBeschreibung(0)
        QString altBemerkung;                 // txtFndRestBeschreibung(1)
    };
    // The current single find's dating as stored: Null kept apart from 0.
    struct FindDating
    {
        FieldValue datierung, jahrVon, jahrBis;
    };

    // A small label of a find group that follows in the list.
    struct LabelRow
    {
        qint32 fndGrpID = 0;
        qint32 fndAsgNr = 0;
        TicketTexts texts; // as the window shows the group; no quantities
    };

    virtual ~FindsWindowPrintSource() = default;

    // The small labels of up to count find groups from the shown one on, in
    // the list's order, each with the texts the window shows for it, read
    // at once instead of stepping the window to each. False when the window
    // has no such rows (its list is not of find groups): the run steps it.
    virtual bool labelRows(int count, QList<LabelRow> &rows)
    {
        Q_UNUSED(count)
        Q_UNUSED(rows)
        return false;
    }

    virtual TicketTexts ticketTexts() const = 0;
    // FndGrpID and FndAsgNr of the current find group; 0 when none.
    virtual qint32 printFndGrpID() const = 0;
    virtual qint32 printFndAsgNr() const = 0;
    // The record count of the window's list and the 1-based position in it.
    virtual int printListCount() const = 0;
    virtual int printListPosition() const = 0;
    virtual QString FndModus() const = 0;
    // The next-record command as the button runs it (the save question
    // included).
    virtual void nextRecord() = 0;
    virtual void GotoFund(qint32 lId, bool einzelFund, bool Rest) = 0;
    virtual RestorationTexts restorationTexts() const = 0;
    // FndID of the current single find; 0 when none.
    virtual qint32 printFndID() const = 0;
    virtual FindDating printFndDating() const = 0;
    // Reloads the legacy restoration texts of the current find group.
    virtual void leseDatenAltRest() = 0;
    // The window the print dialogs belong to.
    virtual QWidget *printWindow() = 0;
};
