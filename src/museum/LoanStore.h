#pragma once

#include <QString>
#include <QtGlobal>

class Recordset;

// What the museum window's loan tab stores for the shown object: the
// exhibition's addresses (or a new exhibition), the object's loan to it and
// the free text of one requirement sub-section. The texts as typed; the
// window has checked the period and the insurance value before.
struct LoanInput
{
    qint32 objectId = 0;
    // The chosen exhibition; 0: a new one of the name newExhibition.
    qint32 exhibitionId = 0;
    QString newExhibition;
    QString borrowerAddress, deliveryAddress, borrowerContact, transportContact;
    // The loan shown; 0: a new loan of the object to the exhibition.
    qint32 loanId = 0;
    QString protocol, remarks, requirements;
    bool finished = false;
    // The period as typed (German dates, optionally with a time).
    QString from, to;
    double insuranceValue = 0;
    // The sub-section whose free text is stored (withSectionText); an empty
    // text removes the sub-section's text.
    bool withSectionText = false;
    qint32 section = 0;
    QString sectionText;
};

struct LoanSaved
{
    qint32 loanId = 0;
    qint32 exhibitionId = 0;
    // A new loan: the object's museum protocol with the loan's line first;
    // empty when an existing loan was stored.
    QString protocolEntry;
};

namespace LoanStore {

// Stores the input in one transaction on the program's connection: a new
// exhibition with the addresses or the chosen one's addresses; a new loan
// (the requirements and their free texts of the object's previous loan
// copied to it, the loan's line put first in the object's protocol) or the
// shown loan's fields; the sub-section's free text. Throws, with nothing
// stored, when the database refuses any of it.
LoanSaved save(const LoanInput &in);

// True when the exhibition of that id is stored (the separator entry 0 is
// none).
bool exhibitionExists(qint32 exhibitionId);

// The reads of the loan tab. The exhibitions the object was lent to, and
// the others, each as (id, name), the one changed last first.
Recordset lentExhibitions(qint32 objectId);
Recordset otherExhibitions(qint32 objectId);
// The exhibition's row.
Recordset exhibition(qint32 exhibitionId);
// The object's loan to the exhibition; no row for none (an exhibition 0
// gives an empty recordset of the loan's columns).
Recordset loanOf(qint32 exhibitionId, qint32 objectId);
// The requirement catalogue's sub-sections as (id, "section - sub-section").
Recordset requirementSections();

} // namespace LoanStore
