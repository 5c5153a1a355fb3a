// The end of the new-object dialog: a found or newly recorded find becomes a
// named museum object, and the museum window moves to it.
#include "frmNewEntryMuseum.h"

#include "frmMuseum.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mCreateGUID.h"
#include "core/mHelper.h"
#include "core/modInputForm.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

// Works in three stages, each needing the one before: store the find, make sure no museum object
// points to it, then name and insert the object. The find comes first because the object row
// refers to it by id.
void frmNewEntryMuseum::cmdSave_Click()
{
    qint32 id = 0;
    if (bKomplex) {
        id = saveNewFndGrp();
    } else {
        if (combo100(15)->currentText().isEmpty())
            combo100(15)->setEditText(QStringLiteral("-"));
        id = saveNewEFund();
    }
    // An id of 0 stands for a find that was not stored; going on would link the object to no find.
    if (id == 0) {
        DialogService::msgBox(QStringLiteral("Das Museumsobjekt konnte nicht gespeichert werden."),
                              MsgStyle::OKOnly, mHelper::appTitle());
        return;
    }
    QString name;
    if (existsMusObjForFund(id, name)) {
        tellFindIsMusObj(name);
        return;
    }
    saveNewMusObj(id);
}

// Takes over a find that is already recorded, so no find is written here. The id arrives as text:
// " 42 " becomes 42, while empty or non-numeric text becomes 0 and ends the click without a
// message.
void frmNewEntryMuseum::CommandSelect_Click()
{
    const qint32 id = selectedFndID.trimmed().toInt();
    if (id == 0)
        return;
    QString name;
    // Checked ahead of the question, so the user is not asked to confirm a find that is already
    // taken.
    if (existsMusObjForFund(id, name)) {
        tellFindIsMusObj(name);
        return;
    }
    if (DialogService::msgBox(QStringLiteral("Möchten Sie diesen Fund übernehmen?"),
                              MsgStyle::YesNo | MsgStyle::Question,
                              mHelper::appTitle()) == MsgResult::Yes)
        saveNewMusObj(id);
}

// Looks up by kind and id together, as the id alone does not say which kind is meant: group 7 is
// stored as (1, 7), single find 7 as (2, 7). name is overwritten in either case and ends up empty
// when no row is found.
bool frmNewEntryMuseum::existsMusObjForFund(qint32 id, QString &name)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT MusObj_Bezeichnung FROM tbMusObj WHERE MusObj_FndArt = ? AND "
                       "MusObj_FndID = ?"),
        {bKomplex ? 1 : 2, id});
    name = rs.isOpen() && !rs.isEOF() ? rs.field(0).toString() : QString();
    return !name.isEmpty();
}

void frmNewEntryMuseum::tellFindIsMusObj(const QString &name)
{
    DialogService::msgBox(QStringLiteral("Dieser Fund ist schon als Museumsobjekt mit der "
                                         "Bezeichnung: ") +
                              name +
                              QStringLiteral(" erfasst.\r\nDie Objektbezeichnung wurde in die "
                                             "Zwischenablage kopiert."),
                          MsgStyle::OKOnly, mHelper::appTitle());
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(name);
}

// Checks only that the designation is unique; callers must first rule out an object for the same
// find with existsMusObjForFund. True means stored and dialog closed, false means cancelled or
// failed with the dialog still open.
bool frmNewEntryMuseum::saveNewMusObj(qint32 id)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function saveNewMusObj() b Boolean"));
    // Must stay the same coding as in existsMusObjForFund, or stored objects would no longer be
    // found there.
    const int fndArt = bKomplex ? 1 : 2;
    const int extern_ = bExtern ? 1 : 0;
    QString name;
    // Left only with an unused designation or by an empty input, which counts as cancelling and
    // writes no object.
    for (;;) {
        name = modInputForm::InputBoxFor(QStringLiteral("tbMusObj"),
                                         QStringLiteral("MusObj_Bezeichnung"),
                                         QStringLiteral("Geben Sie bitte die Objektbezeichnung ein"));
        if (name.isEmpty())
            return false;
        if (Navigation::isDoubleName(QStringLiteral("tbMusObj"), QStringLiteral("MusObj_Bezeichnung"),
                                     name) == 0)
            break;
        DialogService::msgBox(QStringLiteral("Die Bezeichnung existiert schon, geben Sie bitte eine "
                                             "andere ein.\r\nDrücken Sie OK, um es zu wiederholen."),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
    }
    // Three sort keys derived from the designation; the binds below read positions 0 to 2, so the
    // list must hold at least three.
    const QVariantList keys = Navigation::sortKeyValues(name);
    qint32 newId = 0;
    // The object and its audit row together: a refused insert leaves neither.
    scope.step([&] {
        newId = 0;
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        // The order follows the column list of the INSERT. The GUID is appended last because its
        // column is too, giving ten values for ten placeholders, or nine for nine without it.
        QVariantList binds{name,
                           fndArt,
                           id,
                           txtMuseum.value(102)->text(),
                           keys.at(0),
                           keys.at(1),
                           keys.at(2),
                           Navigation::aktUserID(),
                           extern_};
        const bool withGuid = Module1::dbKind() != 0;
        if (withGuid)
            binds << mCreateGUID::newGUIDString();
        c.execute(QStringLiteral("INSERT INTO tbMusObj (MusObj_Bezeichnung, MusObj_FndArt, "
                                 "MusObj_FndID, MusObj_SonstInvNr, Sort1, Sort2, Sort3, "
                                 "lastChangeUserID, MusObj_Extern") +
                      (withGuid ? QStringLiteral(", mGUID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")),
                  binds);
        bool ok = false;
        // Read directly after the INSERT, before the audit entry is written, so that it is the id
        // of the object row.
        const qint32 written = c.lastInsertId().toInt(&ok);
        if (!ok || written == 0)
            throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                              QStringLiteral("frmNewEntryMuseum"));
        mHelper::writeProtokoll(QStringLiteral("tbMusObj"), written, name, QStringLiteral("angelegt"));
        tx.commit();
        // Set only after the commit, so a nonzero newId below proves that the object was stored.
        newId = written;
    });
    if (newId == 0) {
        // Nothing was stored: the dialog stays, with everything typed.
        DialogService::msgBox(QStringLiteral("Das Museumsobjekt konnte nicht gespeichert werden."),
                              MsgStyle::OKOnly, mHelper::appTitle());
        return false;
    }
    m_museum.reloadAndGotoRS(newId);
    done(QDialog::Accepted);
    return true;
}
