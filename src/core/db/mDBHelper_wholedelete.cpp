/*
 * Deletes a whole excavation or a whole find spot after checking the user's rights and asking for
 * several confirmations. Both entry points share one dialogue, which ends at the first refusal. A
 * find spot's excavations are deleted first, one by one, and its own rows follow only when a new
 * query finds no excavation left. Those last rows go in one transaction, so they are removed
 * together or not at all.
 */
#include "mDBHelper_wholedelete.h"

#include "Connection.h"
#include "Module1_rights.h"
#include "Navigation_sql.h"
#include "Recordset.h"
#include "core/DialogService.h"
#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/modInputForm.h"
#include "mDBHelper_delete.h"
#include "mHelper_protokoll.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace mDBHelper {

namespace {

// Added to the styles of the first and the last question; the other message boxes here do without
// it.
constexpr int SystemModal = 4096;

QString masterPasswordEntry(const QString &prompt, const QString &title)
{
    InputBoxArgs args;
    args.prompt = prompt;
    args.title = title;
    args.passwordChar = QStringLiteral("*");
    return modInputForm::InputBoxEx(args);
}

void refusePassword()
{
    DialogService::msgBox(QStringLiteral("Das Kennwort ist nicht gültig!"), MsgStyle::OKOnly,
                          programTitle());
}

// The warning, the master password twice and the last question; true when
// the user got through all of them.
bool confirmWholeDeletion(const QString &warningLine, const QString &attemptLine,
                          const QString &title)
{
    if (DialogService::msgBox(warningLine + kCrLf + QStringLiteral("Sind Sie wirklich sicher?"),
                              MsgStyle::YesNo | MsgStyle::Exclamation | SystemModal,
                              QStringLiteral("ACHTUNG")) != MsgResult::Yes)
        return false;

    const QString first =
        masterPasswordEntry(attemptLine + kCrLf +
                                QStringLiteral("Wenn Sie sich ganz sicher sind, dann geben Sie das "
                                               "Master-Passwort ein.") +
                                kCrLf,
                            title);
    // An empty first entry ends the dialogue without a message, while a wrong one is refused with
    // a message.
    if (first.isEmpty())
        return false;
    if (!Module1::isMasterPassword(first)) {
        refusePassword();
        return false;
    }

    // Here an empty entry is a wrong one.
    const QString second = masterPasswordEntry(
        QStringLiteral("Geben Sie zur Bestätigung nochmal das Master-Passwort ein.") + kCrLf,
        title);
    // Checked against the master password itself, not against the first entry.
    if (!Module1::isMasterPassword(second)) {
        refusePassword();
        return false;
    }

    return DialogService::msgBox(QStringLiteral("Sind Sie wirklich sicher?"),
                                 MsgStyle::YesNo | MsgStyle::Question | SystemModal,
                                 QStringLiteral("Löschen")) == MsgResult::Yes;
}

// Asked twice while a find spot is deleted: before the confirmation, to turn away a user who may
// not delete excavations, and after the excavation deletions, to see whether one remained.
bool findSpotHasExcavations(qint32 FndStID)
{
    return Navigation::existsRecord(QStringLiteral("tbAusgrab"),
                                    QStringLiteral(" WHERE FndStID = ") + QString::number(FndStID),
                                    QStringLiteral("AsgID"));
}

} // namespace

// Without right 0 it returns silently, before any question. The label is used only for the log
// entry.
void deleteMassnahme(qint32 AsgID, const QString &label)
{
    if (!Module1::getUserRight(0))
        return;
    const QString term = Module1::ncAusgrabungsbezeichnung();
    if (!confirmWholeDeletion(QStringLiteral("Nur der Systemadministrator darf eine ") + term +
                                  QStringLiteral(" löschen."),
                              QStringLiteral("Sie versuchen eine gesamte ") + term +
                                  QStringLiteral(" zu löschen"),
                              term + QStringLiteral(" löschen")))
        return;
    // Written inside the deletion's transaction before anything goes: it
    // stays with a stop, and goes with a deletion that is rolled back.
    runMassnahmeCascade(AsgID, [&] {
        mHelper::writeProtokoll(QStringLiteral("tbAusgrab"), AsgID, label,
                                QStringLiteral("gelöscht"));
    });
}

// The rights are checked before the password dialogue, so nobody enters the password twice for a
// deletion that would be refused anyway.
void deleteFundstelle(qint32 FndStID)
{
    if (!Module1::getUserRight(21))
        return;
    const QString term = Module1::ncAusgrabungsbezeichnung();
    // Each excavation's deletion needs right 0; without it the find spot
    // would go and leave its excavations pointing at nothing.
    if (!Module1::getUserRight(0) && findSpotHasExcavations(FndStID)) {
        DialogService::msgBox(
            QStringLiteral("Die Fundstelle kann nicht gelöscht werden: Ihr ist noch mindestens "
                           "eine ") +
                term +
                QStringLiteral(" zugeordnet, und Sie haben nicht das Recht, diese zu löschen."),
            MsgStyle::OKOnly | MsgStyle::Exclamation);
        return;
    }
    if (!confirmWholeDeletion(
            QStringLiteral("Nur der Systemadministrator darf eine Fundstelle löschen."),
            QStringLiteral("Sie versuchen eine gesamte Fundstelle zu löschen"),
            QStringLiteral("Fundstelle löschen")))
        return;

    // The ids are collected and the recordset is closed before the first deletion, so the loop
    // that deletes does not read from the table it changes.
    QList<qint32> excavations;
    {
        Recordset rs = Navigation::openRowsOrFail(
            QStringLiteral("SELECT AsgID FROM tbAusgrab WHERE FndStID = ") +
            QString::number(FndStID));
        for (; !rs.isEOF(); rs.moveNext())
            excavations.append(qint32(rs.field(QStringLiteral("AsgID")).toLongLong()));
        rs.close();
    }
    // Suppose find spot 12 has excavations 3 and 7, and 7 is stopped. Then 3 is gone, 7 and the
    // find spot stay, and the check below returns before the find spot's own rows are touched.
    for (qint32 asgID : excavations)
        deleteMassnahmeSilent(asgID);

    // An excavation that was stopped or rolled back keeps the find spot.
    if (findSpotHasExcavations(FndStID)) {
        DialogService::msgBox(
            QStringLiteral("Die Fundstelle wurde nicht gelöscht, weil ihr noch mindestens eine ") +
                term + QStringLiteral(" zugeordnet ist."),
            MsgStyle::OKOnly | MsgStyle::Exclamation);
        return;
    }

    const std::shared_ptr<Connection> conn = Module1::dbConnection();
    if (!conn)
        throw SedimoError(
            3704, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
            QStringLiteral("mDBHelper"));
    const QString id = QString::number(FndStID);
    // The find spot's own row goes last, after the rows that refer to it by FndStID. tbQuelle is
    // also filtered by IsFndSt = 1, so rows there with the same number but another flag stay.
    const QStringList statements = {
        QStringLiteral("DELETE FROM tbQuelle WHERE IsFndSt = 1 AND FndStID = ") + id,
        QStringLiteral("DELETE FROM tbFndStKoord WHERE FndStID = ") + id,
        QStringLiteral("DELETE FROM tbFundStellen WHERE FndStID = ") + id,
    };
    bool failed = false;
    {
        // Covers only the three statements above; the excavations were deleted before it began.
        // The block ends the transaction before the failure message appears, so none stays open
        // while the user reads it.
        Transaction tx(*conn);
        for (const QString &sql : statements) {
            // A failed statement shows in the return value, so it must be compared with Done. The
            // first failure ends the loop and the commit is skipped.
            if (Navigation::UpdateSQL(sql) != Navigation::UpdateResult::Done) {
                failed = true;
                break;
            }
        }
        if (!failed) {
            // A SedimoError from the commit leads to the same message as a failed statement; an
            // exception of another type goes on to the caller.
            try {
                tx.commit();
            } catch (const SedimoError &) {
                failed = true;
            }
        }
    }
    if (failed)
        DialogService::msgBox(QStringLiteral("Beim Löschen ist ein Fehler aufgetreten. Die "
                                             "Fundstelle wurde nicht gelöscht."),
                              MsgStyle::OKOnly | MsgStyle::Exclamation);
}

} // namespace mDBHelper
