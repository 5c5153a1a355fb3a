/*
 * Creates and edits ware types, each belonging to a main group. Both are rows of tbAuswahl: a ware
 * type's AuswahlNr holds the AuswahlID of its main group. The entry points for creating and
 * editing build a dialog, preset its fields and members, and return 1 if the entry was stored,
 * otherwise 0. Both rely on cmdWGSpeichern_Click for the writing, where m_editID decides between
 * insert (0) and update, so the presets must be in place before it runs.
 */
#include "frmWarenart.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/SqlQuote.h"
#include "core/mCreateGUID.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Turns a missing connection into an exception instead of dereferencing null. The local shared
// pointer ends with the call, so the reference is valid only while another owner keeps the
// connection alive.
Connection &conn()
{
    std::shared_ptr<Connection> c = Module1::dbConnection();
    if (!c)
        throw SedimoError::objectNotSet(QStringLiteral("frmWarenart"));
    return *c;
}

// Another ware type of that name under the main group (letter case aside).
bool nameTaken(Connection &c, const QString &name, qint32 mainGroup, qint32 except)
{
    // The row named by except does not count, so an edited ware type can keep its own name. For a
    // new one the caller passes m_editID as 0. The same name under another main group is no clash.
    Recordset rs = c.query(QStringLiteral("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlTypNr = 500 "
                                          "AND AuswahlNr = ? AND AuswahlID <> ? AND ") +
                               Navigation::sqlEqualsText(QStringLiteral("AuswahlKategorie"), name),
                           {mainGroup, except});
    return !rs.isEOF() && rs.field(0).toLong() > 0;
}

} // namespace

frmWarenart::frmWarenart(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWarenart"));
    setWindowTitle(QStringLiteral("Warenart"));
    auto *lblGruppe = new QLabel(QStringLiteral("Hauptgruppe"), this);
    lblGruppe->setObjectName(QStringLiteral("lblHauptgruppe"));
    lblGruppe->setGeometry(Twips::rect(120, 120, 3615, 255));
    DCHauptgruppe = new DataCombo(this);
    DCHauptgruppe->setObjectName(QStringLiteral("DCHauptgruppe"));
    DCHauptgruppe->setGeometry(Twips::rect(120, 390, 3615, 315));
    auto *lblName = new QLabel(QStringLiteral("Warenart"), this);
    lblName->setObjectName(QStringLiteral("lblWarenart"));
    lblName->setGeometry(Twips::rect(120, 840, 3615, 255));
    txtWarenart = new QLineEdit(this);
    txtWarenart->setObjectName(QStringLiteral("txtWarenart"));
    txtWarenart->setGeometry(Twips::rect(120, 1110, 3615, 315));
    cmdWGSpeichern = new QPushButton(QStringLiteral("WG speichern"), this);
    cmdWGSpeichern->setObjectName(QStringLiteral("cmdWGSpeichern"));
    cmdWGSpeichern->setGeometry(Twips::rect(120, 1620, 2100, 375));
    cmdSpeichern = new QPushButton(QStringLiteral("speichern"), this);
    cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    cmdSpeichern->setGeometry(Twips::rect(2340, 1620, 1800, 375));
    cmdAbbrechen = new QPushButton(QStringLiteral("abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdAbbrechen->setGeometry(Twips::rect(4260, 1620, 1800, 375));
    // Push buttons in a QDialog are auto-default, so Enter in the name field would otherwise click
    // one of them.
    for (QPushButton *b : {cmdWGSpeichern, cmdSpeichern, cmdAbbrechen})
        b->setAutoDefault(false);
    // The dialog closes only after a successful save; with missing fields, a taken name or an
    // error it stays open with its input.
    connect(cmdWGSpeichern, &QPushButton::clicked, this, [this] {
        if (cmdWGSpeichern_Click())
            accept();
    });
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
    setFixedSize(Twips::size(6240, 2200));
    // Filled during construction, so the list is there when the entry points preselect a main
    // group.
    fillMainGroups();
    Twips::fitCaptions(this);
}

void frmWarenart::fillMainGroups()
{
    // The AuswahlID bound here is what gets stored as AuswahlNr of the ware type.
    Recordset rs = Navigation::executeSQL(QStringLiteral(
        "SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 23 AND "
        "AuswahlNr = 1050 ORDER BY Sortierung, AuswahlKategorie"));
    if (rs.isOpen())
        DCHauptgruppe->setRowSource(rs, QStringLiteral("AuswahlKategorie"),
                                    QStringLiteral("AuswahlID"));
}

// Returns true only after a commit. The flags carry the outcome out of the step, and the message
// for a taken name waits until the transaction has ended.
bool frmWarenart::cmdWGSpeichern_Click()
{
    const qint32 mainGroup = Module1::nzLong(DCHauptgruppe->boundValue());
    const QString name = txtWarenart->text();
    if (mainGroup == 0 || Navigation::isEmptyValue(FieldValue(name))) {
        DialogService::msgBox(QStringLiteral("Es sind nicht alle Felder ausgefüllt"));
        return false;
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdWGSpeichern_Click()"));
    bool stored = false;
    bool taken = false;
    scope.step([&] {
        Connection &c = conn();
        Transaction tx(c);
        // Runs inside the same transaction as the write, and before the first change, so returning
        // here leaves nothing altered.
        if (nameTaken(c, name, mainGroup, m_editID)) {
            taken = true;
            return;
        }
        if (m_editID != 0) {
            // Changes name and main group only; Sortierung and the three period columns keep their
            // stored values, even when the entry moves to another group.
            c.execute(QStringLiteral("UPDATE tbAuswahl SET AuswahlKategorie = ?, AuswahlNr = ? "
                                     "WHERE AuswahlID = ?"),
                      {name, mainGroup, m_editID});
        } else {
            // Opens a gap at the wanted position before the insert. With m_sort 3, entries at 1,
            // 2, 3, 4 move to 1, 2, 4, 5 and the new one takes 3. Run after the insert, it would
            // shift the new row as well.
            c.execute(QStringLiteral("UPDATE tbAuswahl SET Sortierung = Sortierung + 1 WHERE "
                                     "AuswahlTypNr = 500 AND AuswahlNr = ? AND Sortierung >= ?"),
                      {mainGroup, m_sort});
            c.execute(QStringLiteral(
                          "INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie, "
                          "AuswahlNr, Sortierung, UFG, MA, NZ) VALUES (500, ?, ?, ?, ?, ?, ?)"),
                      {name, mainGroup, m_sort, m_periods[0], m_periods[1], m_periods[2]});
            // Must be read before the insert into tbWarenart, which would replace the last id.
            const qint64 id = c.lastInsertId().toLongLong();
            if (id == 0)
                throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."), objectName());
            // The companion row stores the id of the tbAuswahl row in WarenartBezeichnung, not the
            // name. Only a nonzero dbKind gets the mGUID column.
            if (Module1::dbKind() != 0)
                c.execute(QStringLiteral(
                              "INSERT INTO tbWarenart (WarenartBezeichnung, mGUID) VALUES (?, ?)"),
                          {id, mCreateGUID::newGUIDString()});
            else
                c.execute(QStringLiteral("INSERT INTO tbWarenart (WarenartBezeichnung) VALUES (?)"),
                          {id});
        }
        tx.commit();
        stored = true;
    });
    if (taken)
        DialogService::msgBox(QStringLiteral("Diese Warenart gibt es schon!"));
    return stored;
}

// Apart from ausListe the reference parameters are only read; what the user changes in the dialog
// is not handed back.
qint16 frmWarenart::showNewTemplateWA(qint32 &MID, QString &sName, qint32 &Sort, bool &ausListe,
                                      qint16 &UFG, qint16 &MA, qint16 &NZ)
{
    frmWarenart dialog;
    dialog.m_sort = Sort;
    dialog.m_periods[0] = UFG;
    dialog.m_periods[1] = MA;
    dialog.m_periods[2] = NZ;
    dialog.DCHauptgruppe->setBoundValue(FieldValue(MID));
    dialog.txtWarenart->setText(sName);
    dialog.cmdSpeichern->setEnabled(false);
    if (ausListe) {
        // From a list file: stored at once, nobody waits at the dialog.
        ausListe = false;
        // The dialog is never shown on this path, but the same checks and messages apply as for a
        // click.
        return dialog.cmdWGSpeichern_Click() ? 1 : 0;
    }
    return DialogService::instance().exec(&dialog) == QDialog::Accepted ? 1 : 0;
}

qint16 frmWarenart::showAendernWA(qint32 &WGID)
{
    frmWarenart dialog;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT AuswahlKategorie, AuswahlNr FROM tbAuswahl WHERE AuswahlID = ") +
        QString::number(WGID));
    // Without a row to edit no dialog opens, and the caller gets the same 0 as after cancelling.
    if (!rs.isOpen() || rs.isEOF())
        return 0;
    // Switches the save from insert to update and exempts this row from the name check.
    dialog.m_editID = WGID;
    dialog.txtWarenart->setText(rs.field(0).toString());
    dialog.DCHauptgruppe->setBoundValue(rs.field(1));
    return DialogService::instance().exec(&dialog) == QDialog::Accepted ? 1 : 0;
}

bool frmWarenart::showEigenschaften(qint32 /*auswahlID*/, const QString & /*title*/)
{
    DialogService::msgBox(
        QStringLiteral("Bild und Beschreibung eines Eintrags sind in dieser Ausgabe noch nicht "
                       "verfügbar."));
    return false;
}

#include "moc_frmWarenart.cpp"
