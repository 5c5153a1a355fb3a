/*
 * Writes and reads what the loan tab works with: exhibitions, loans, requirement texts and the
 * object's protocol. save() does its writes inside one transaction and in a fixed order,
 * exhibition, loan, section text, because each later write needs an id settled by the one before.
 * An id of 0 in the input selects an insert, another value an update. The remaining functions are
 * single queries that hand their Recordset, or a yes or no drawn from it, to the caller.
 */
#include "LoanStore.h"

#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QVariant>
#include <QVariantList>

namespace {

// Text that does not parse as a date becomes a null variant, so the period column receives no
// value instead of an invalid date.
QVariant loanDateOf(const QString &typed)
{
    const QDateTime at = GermanFormat::typedDateTime(typed);
    return at.isValid() ? QVariant(at) : QVariant();
}

// The object's previous loan's requirements and their free texts, for the
// new loan, by the current user.
void copyRequirements(Connection &c, qint32 loanId, const QString &previous)
{
    // One value list serves both statements, so their placeholders must keep this order: new loan,
    // user, previous loan. With 12, 3 and 9, the rows of loan 9 are inserted again for loan 12
    // under user 3.
    const QVariantList copy{loanId, Navigation::aktUserID(), previous.toInt()};
    c.execute(QStringLiteral("INSERT INTO tbMusAnforderung(MusAnforderung_AuswahlID,"
                             "MusAnforderung_AusleihID,MusAnforderung_AuswahlNr,"
                             "lastChangeUserID) SELECT src.MusAnforderung_AuswahlID, "
                             "?, src.MusAnforderung_AuswahlNr, ? FROM "
                             "tbMusAnforderung src WHERE src.MusAnforderung_AusleihID "
                             "= ?"),
              copy);
    c.execute(QStringLiteral("INSERT INTO tbMusAnforderungTxt(MusAnforderung_AuswahlID,"
                             "MusAnforderung_AusleihID,MusAnforderung_Txt,"
                             "lastChangeUserID) SELECT src.MusAnforderung_AuswahlID, "
                             "?, src.MusAnforderung_Txt, ? FROM tbMusAnforderungTxt "
                             "src WHERE src.MusAnforderung_AusleihID = ?"),
              copy);
}

// The object's protocol with the new loan's line first.
QString protocolWithLoan(Connection &c, const LoanInput &in, qint32 exhibitionId)
{
    // The name is read by id because for a chosen exhibition the input carries no name. A new
    // exhibition must therefore be inserted before this runs.
    const QString name = Navigation::getSQLResult(
        QStringLiteral("MusAus_Bezeichnung"), QStringLiteral("tbMusAusstellung"),
        QStringLiteral("MusAus_ID = ") + QString::number(exhibitionId));
    const QString old = Navigation::getSQLResult(
        QStringLiteral("MusObj_Protokoll"), QStringLiteral("tbMusObj"),
        QStringLiteral("MusObj_ID = ") + QString::number(in.objectId));
    // Only the date part of the period is printed; a typed time is dropped. A date that does not
    // parse prints as nothing, leaving its place beside "bis" blank. The older text follows after
    // an empty line.
    const QString protocol =
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
        QStringLiteral(" - Leihvorgang Ausstellung: ") + name + QStringLiteral(" - Zeitraum: ") +
        GermanFormat::typedDateTime(in.from).date().toString(QStringLiteral("dd.MM.yyyy")) +
        QStringLiteral(" bis ") +
        GermanFormat::typedDateTime(in.to).date().toString(QStringLiteral("dd.MM.yyyy")) +
        QStringLiteral("\r\n\r\n") + old;
    c.execute(QStringLiteral("UPDATE tbMusObj SET MusObj_Protokoll = ? WHERE MusObj_ID = ?"),
              {protocol, in.objectId});
    return protocol;
}

// Keeps at most one write path per call: empty text deletes the row, other text updates it, and an
// update that reports 0 rows is followed by an insert. The text goes before the key for the
// UPDATE, whose SET placeholder comes first, and after it for the INSERT.
void storeSectionText(Connection &c, const LoanInput &in, qint32 loanId)
{
    const QVariantList key{loanId, in.section};
    if (in.sectionText.isEmpty()) {
        c.execute(QStringLiteral("DELETE FROM tbMusAnforderungTxt WHERE "
                                 "MusAnforderung_AusleihID = ? AND "
                                 "MusAnforderung_AuswahlID = ?"),
                  key);
    } else if (c.execute(QStringLiteral("UPDATE tbMusAnforderungTxt SET "
                                        "MusAnforderung_Txt = ? WHERE "
                                        "MusAnforderung_AusleihID = ? AND "
                                        "MusAnforderung_AuswahlID = ?"),
                         QVariantList{in.sectionText} + key)
               == 0) {
        c.execute(QStringLiteral("INSERT INTO tbMusAnforderungTxt "
                                 "(MusAnforderung_AusleihID, MusAnforderung_AuswahlID, "
                                 "MusAnforderung_Txt) VALUES (?, ?, ?)"),
                  key + QVariantList{in.sectionText});
    }
}

} // namespace

namespace LoanStore {

LoanSaved save(const LoanInput &in)
{
    LoanSaved out;
    out.exhibitionId = in.exhibitionId;
    out.loanId = in.loanId;
    Connection &c = *Module1::dbConnection();
    // Opened ahead of the first write; an exception from a later statement leaves the function
    // before commit() is reached.
    Transaction tx(c);
    // The order matches the address columns in both the INSERT and the UPDATE below.
    const QVariantList addresses{in.borrowerAddress, in.deliveryAddress, in.borrowerContact,
                                 in.transportContact};
    if (out.exhibitionId == 0) {
        c.execute(QStringLiteral("INSERT INTO tbMusAusstellung (MusAus_Bezeichnung, "
                                 "MusAus_LN_Adresse, MusAus_Lieferadresse, MusAus_LN_Kontakt, "
                                 "MusAus_Transp_Kontakt) VALUES (?, ?, ?, ?, ?)"),
                  QVariantList{in.newExhibition} + addresses);
        // Must be read before another insert runs on this connection, or it would give that row's
        // id.
        out.exhibitionId = c.lastInsertId().toInt();
    } else {
        // The addresses belong to the exhibition, not to the loan, so this change shows in every
        // loan that points to the exhibition.
        c.execute(QStringLiteral("UPDATE tbMusAusstellung SET MusAus_LN_Adresse = ?, "
                                 "MusAus_Lieferadresse = ?, MusAus_LN_Kontakt = ?, "
                                 "MusAus_Transp_Kontakt = ? WHERE MusAus_ID = ?"),
                  addresses + QVariantList{out.exhibitionId});
    }
    // Built only now because a new exhibition's id has just become known. The ten values follow
    // the column order of both statements below; the UPDATE appends the loan id as an eleventh for
    // its WHERE.
    const QVariantList loan{in.objectId,
                            out.exhibitionId,
                            in.protocol,
                            in.remarks,
                            in.requirements,
                            in.finished ? 1 : 0,
                            loanDateOf(in.from),
                            loanDateOf(in.to),
                            in.insuranceValue,
                            Navigation::lastChangeNow()};
    if (out.loanId == 0) {
        // Looked up before the INSERT; afterwards the new loan, with the latest change time, could
        // be found as its own predecessor. "Previous" means the loan changed last, not the one
        // with the latest period.
        const QString previous = Navigation::getSQLResult(
            QStringLiteral("MusAusleihe_ID"), QStringLiteral("tbMusAusleihe"),
            QStringLiteral("MusAusleihe_MusObjID = ") + QString::number(in.objectId) +
                QStringLiteral(" ORDER BY lastChange DESC"));
        c.execute(QStringLiteral("INSERT INTO tbMusAusleihe (MusAusleihe_MusObjID, "
                                 "MusAusleihe_AusstellungID, MusAusleihe_Protokoll, "
                                 "MusAusleihe_Bemerkungen, MusAusleihe_Anforderungen, "
                                 "MusAusleihe_Fertig, MusAusleihe_Von, MusAusleihe_Bis, "
                                 "MusAusleihe_VWert, LastChange) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?)"),
                  loan);
        out.loanId = c.lastInsertId().toInt();
        // An object's first loan has no predecessor and so starts without requirements.
        if (!previous.isEmpty())
            copyRequirements(c, out.loanId, previous);
        out.protocolEntry = protocolWithLoan(c, in, out.exhibitionId);
    } else {
        c.execute(QStringLiteral("UPDATE tbMusAusleihe SET MusAusleihe_MusObjID = ?, "
                                 "MusAusleihe_AusstellungID = ?, MusAusleihe_Protokoll = ?, "
                                 "MusAusleihe_Bemerkungen = ?, MusAusleihe_Anforderungen = ?, "
                                 "MusAusleihe_Fertig = ?, MusAusleihe_Von = ?, "
                                 "MusAusleihe_Bis = ?, MusAusleihe_VWert = ?, LastChange = ? "
                                 "WHERE MusAusleihe_ID = ?"),
                  loan + QVariantList{out.loanId});
    }
    // Runs after the loan branch because it needs the final loan id, and because the text typed
    // for this section must win over one just copied from the previous loan.
    if (in.withSectionText)
        storeSectionText(c, in, out.loanId);
    tx.commit();
    return out;
}

bool exhibitionExists(qint32 exhibitionId)
{
    // Id 0 is answered without a query.
    return exhibitionId != 0
           && onRow(Navigation::executeSQL(
               QStringLiteral("SELECT MusAus_ID FROM tbMusAusstellung WHERE MusAus_ID <> 0 AND "
                              "MusAus_ID = ?"),
               {exhibitionId}));
}

// The join gives one row for each loan of the object, so an exhibition appears as often as the
// object has loans to it.
Recordset lentExhibitions(qint32 objectId)
{
    return Navigation::executeSQL(
        QStringLiteral("SELECT MusAus_ID, MusAus_Bezeichnung FROM tbMusAusstellung, "
                       "tbMusAusleihe WHERE MusAusleihe_MusObjID = ? AND MusAus_ID = "
                       "MusAusleihe_AusstellungID ORDER BY tbMusAusstellung.lastChange DESC, "
                       "MusAus_Bezeichnung"),
        {objectId});
}

// The counterpart of lentExhibitions: NOT EXISTS drops an exhibition as soon as one loan of this
// object points to it. Id 0 is not filtered out here, so a stored separator entry comes along in
// the list.
Recordset otherExhibitions(qint32 objectId)
{
    return Navigation::executeSQL(
        QStringLiteral("SELECT MusAus_ID, MusAus_Bezeichnung FROM tbMusAusstellung WHERE NOT "
                       "EXISTS( SELECT MusAus_ID FROM tbMusAusleihe WHERE "
                       "MusAusleihe_MusObjID = ? AND MusAus_ID = MusAusleihe_AusstellungID) "
                       "ORDER BY tbMusAusstellung.lastChange DESC, MusAus_Bezeichnung"),
        {objectId});
}

Recordset exhibition(qint32 exhibitionId)
{
    return Navigation::executeSQL(
        QStringLiteral("SELECT * FROM tbMusAusstellung WHERE MusAus_ID = ?"), {exhibitionId});
}

Recordset loanOf(qint32 exhibitionId, qint32 objectId)
{
    // The condition 0 = 1 is never true, so the caller still gets the loan's columns and can treat
    // this like a search that found nothing.
    if (exhibitionId == 0)
        return Navigation::executeSQL(QStringLiteral("SELECT * FROM tbMusAusleihe WHERE 0 = 1"));
    return Navigation::executeSQL(
        QStringLiteral("SELECT tbMusAusleihe.* FROM tbMusAusleihe, tbMusAusstellung WHERE "
                       "MusAus_ID = ? AND MusAusleihe_MusObjID = ? AND MusAus_ID = "
                       "MusAusleihe_AusstellungID"),
        {exhibitionId, objectId});
}

// Joins tbAuswahl with itself: Haupt supplies the sections, rows without an AuswahlNr, and Unter
// the rows whose AuswahlNr holds a section's AuswahlID. A section "Klima" with the sub-section
// "Licht" reads "Klima - Licht". Sections without sub-sections do not appear.
Recordset requirementSections()
{
    return Navigation::executeSQL(QStringLiteral(
        "SELECT Unter.AuswahlID, Haupt.AuswahlKategorie & ' - ' & Unter.AuswahlKategorie "
        "FROM tbAuswahl Haupt, tbAuswahl Unter WHERE ((Haupt.AuswahlTypNr = 800 AND "
        "Haupt.AuswahlNr IS NULL)) AND Haupt.AuswahlID = Unter.AuswahlNr ORDER BY "
        "Haupt.Sortierung, Unter.Sortierung"));
}

} // namespace LoanStore
