#include "Navigation_protocol.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "Navigation_opener.h"
#include "Navigation_status.h"
#include "RecordForm.h"
#include "Twips.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mCreateGUID.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <memory>
#include <optional>

namespace {

const QString &protocolModuleName()
{
    static const QString name = QStringLiteral("Navigation");
    return name;
}

void setEnabled(QPushButton *b, bool on)
{
    if (b)
        b->setEnabled(on);
}

// The five record buttons, always in this order.
void setRecordButtons(RecordForm &frm, bool on)
{
    for (QPushButton *b : {frm.btnDelete, frm.btnAnfang, frm.btnEnde, frm.btnVor, frm.btnZurueck})
        setEnabled(b, on);
}

void showSaveButton(RecordForm &frm, bool show)
{
    if (!frm.btnAktualisieren)
        return;
    frm.btnAktualisieren->setVisible(show);
    frm.btnAktualisieren->setDefault(show);
}

QIcon addPicture()
{
    static const QIcon icon = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLine(8, 2, 8, 14);
        p.drawLine(2, 8, 14, 8);
        return QIcon(pm);
    }();
    return icon;
}

bool isEmptyOrClosed(const Recordset &rs)
{
    return !rs.isOpen() || (rs.isBOF() && rs.isEOF());
}

// The browsing state after an add that failed: the pending row is dropped
// and the window, the main menus and the tool bar are usable again.
void abandonAdd(Recordset &rs, RecordForm &frm)
{
    try {
        if (rs.isOpen())
            rs.cancelUpdate();
    } catch (const std::exception &) {
        // The add is abandoned in any case; the error dialog follows.
    }
    Navigation::setStatusText(1, QStringLiteral("Abgebrochen "));
    frm.UpdateModus = false;
    Navigation::setAddButtonNormal(frm);
    showSaveButton(frm, false);
    bool empty = true;
    try {
        empty = isEmptyOrClosed(rs);
    } catch (const std::exception &) {
    }
    setRecordButtons(frm, !empty);
    Navigation::lockMainMenus(false);
    Navigation::enableMainToolbar(true);
}

// What tells one row of a recordset from every other: its key columns;
// where its table has none, its row identity mGUID; else all its values.
struct RowIdentity
{
    QList<int> fields;
    QList<FieldValue> values;
};

RowIdentity identityOf(const Recordset &rs)
{
    RowIdentity id;
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.fieldInfo(i).key)
            id.fields << i;
    if (id.fields.isEmpty()) {
        const int guid = rs.fieldIndex(QStringLiteral("mGUID"));
        if (guid >= 0 && !rs.field(guid).toString().isEmpty())
            id.fields << guid;
    }
    if (id.fields.isEmpty())
        for (int i = 0; i < rs.fieldCount(); ++i)
            id.fields << i;
    for (int i : id.fields)
        id.values << rs.field(i);
    return id;
}

bool sameValue(const FieldValue &a, const FieldValue &b)
{
    return (a.isNull() && b.isNull()) || a == b;
}

// Moves rs to the row of that identity; false (rs at its end) when the list
// holds none.
bool moveToRow(Recordset &rs, const RowIdentity &id)
{
    if (id.fields.isEmpty() || rs.recordCount() < 1)
        return false;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        bool same = true;
        for (int k = 0; same && k < id.fields.size(); ++k)
            same = sameValue(rs.field(id.fields.at(k)), id.values.at(k));
        if (same)
            return true;
    }
    return false;
}

// After every branch: a list with nothing left to show disables the record
// buttons and closes the window, as the caller asked.
void closingChecks(Recordset &rs, RecordForm &frm, bool unloadIfEmpty, bool disableIfEmpty)
{
    bool empty = !rs.isOpen() || (rs.isBOF() && rs.isEOF());
    // An open list that reports no rows while not at its ends: the last row
    // was just deleted.
    if (!empty && rs.editMode() != EditMode::Add && rs.recordCount() < 1)
        empty = true;
    if (!empty)
        return;
    if (disableIfEmpty)
        setRecordButtons(frm, false);
    if (unloadIfEmpty)
        frm.unloadForm();
}

// Next (forward) or previous: past the end it stays on the last (first)
// record and says so; the opposite pair of move buttons comes on.
void stepOne(ErrPtnr::Scope &scope, Recordset &rs, RecordForm &frm, qint32 lVal, bool forward)
{
    QPushButton *const pastEnd[2] = {forward ? frm.btnVor : frm.btnZurueck,
                                     forward ? frm.btnEnde : frm.btnAnfang};
    QPushButton *const back[2] = {forward ? frm.btnAnfang : frm.btnEnde,
                                  forward ? frm.btnZurueck : frm.btnVor};
    scope.step([&] { forward ? rs.moveNext() : rs.movePrevious(); });
    scope.step([&] {
        if (forward ? rs.isEOF() : rs.isBOF()) {
            forward ? rs.moveLast() : rs.moveFirst();
            Navigation::setStatusText(1, forward ? QStringLiteral("Ende der Datensatzgruppe erreicht ")
                                                 : QStringLiteral("Anfang der Datensatzgruppe erreicht "));
            setEnabled(pastEnd[0], false);
            setEnabled(pastEnd[1], false);
        } else {
            Navigation::setStatusText(1, QStringLiteral("Status "));
        }
    });
    scope.step([&] {
        setEnabled(back[0], true);
        setEnabled(back[1], true);
    });
    scope.step([&] { Navigation::showCountRs(rs, lVal); });
}

} // namespace

namespace Navigation {

QString defaultDeleteQuestion()
{
    return QStringLiteral("Aktuellen Datensatz löschen?");
}

bool Navigieren(const QString &buttonName, Recordset &rs, RecordForm &frm, Recordset *rsLinked,
                const QString &delText, bool unloadIfEmpty, bool disableIfEmpty,
                const QString &protTable, qint16 nameField, qint32 lVal, bool *failed,
                const std::function<void()> &withDelete, const std::function<void()> &withSave)
{
    bool result = false;
    // A failure counts once its answer was not "Wiederholen": a step that
    // was repeated and then ran is no failure. The clean-up runs before the
    // answer to its error, when the previous error's answer is final.
    bool failedForGood = false;
    // While a new record is being stored, a refusal keeps it pending.
    bool storingNew = false;
    // A new record still pending stays pending through an error, whatever
    // the answer ("Wiederholen" repeats with it, going on may store it), until
    // it is stored or cancelled; only an add whose record is no longer
    // pending (stored, or gone with its recordset) ends here.
    ErrPtnr::Scope scope(protocolModuleName(),
                         QStringLiteral("Public Function Navigieren(buttonName As String, rs As "
                                        "Recordset, frm As Form, ...) As Boolean"),
                         [&] {
                             if (scope.lastAnswer() != -2 && scope.lastAnswer() != ErrPtnr::Repeat)
                                 failedForGood = true;
                             if (frm.UpdateModus && !storingNew &&
                                 !(rs.isOpen() && rs.editMode() == EditMode::Add))
                                 abandonAdd(rs, frm);
                         });
    scope.param(QStringLiteral("buttonName"), buttonName);

    std::optional<EditMode> before;
    scope.step([&] {
        if (rs.isOpen() && !(rs.isBOF() && rs.isEOF()))
            before = rs.editMode();
    });

    if (buttonName == QLatin1String("btnAnfang")) {
        scope.step([&] {
            rs.moveFirst();
            result = true;
        });
        scope.step([&] {
            setEnabled(frm.btnAnfang, false);
            setEnabled(frm.btnZurueck, false);
            setEnabled(frm.btnEnde, true);
            setEnabled(frm.btnVor, true);
        });
        scope.step([] { setStatusText(1, QStringLiteral("Anfang der Datensatzgruppe erreicht ")); });
        scope.step([&] { showCountRs(rs, lVal); });
    } else if (buttonName == QLatin1String("btnEnde")) {
        scope.step([&] {
            rs.moveLast();
            result = true;
        });
        scope.step([&] {
            setEnabled(frm.btnAnfang, true);
            setEnabled(frm.btnEnde, false);
            setEnabled(frm.btnZurueck, true);
            setEnabled(frm.btnVor, false);
        });
        scope.step([] { setStatusText(1, QStringLiteral("Ende der Datensatzgruppe erreicht ")); });
        scope.step([&] { showCountRs(rs, lVal); });
    } else if (buttonName == QLatin1String("btnAktualisieren")) {
        const bool adding = frm.UpdateModus;
        scope.step([&] { rs.setValue(QStringLiteral("LastChange"), lastChangeNow()); });
        storingNew = adding;
        // The record and what the window writes with it (its audit row,
        // which carries it to the other copies of the database, and rows
        // that belong to it) are stored together or not at all. When any
        // of it fails, the recordset is put back as before the store, so
        // that the add or the change is still pending and a repeat of the
        // step stores it again.
        const bool stored = scope.step([&] {
            const std::shared_ptr<const Recordset::PendingWrite> pending = rs.pendingWrite();
            try {
                // The row alone is one statement: no transaction of its own
                // (nor a savepoint inside the caller's).
                std::unique_ptr<Transaction> tx = withSave ? transactionFor(rs) : nullptr;
                rs.update();
                if (withSave)
                    withSave();
                if (tx)
                    tx->commit();
            } catch (...) {
                rs.restorePending(pending);
                throw;
            }
        });
        storingNew = false;
        // What the database refused is not stored, whatever the answer: no
        // re-read, no completed add, no confirmation.
        if (stored) {
            if (adding)
                scope.step([&] { frm.addedId = rs.field(0); });
            scope.step([&] { rereadStored(rs, adding); });
            if (adding) {
                scope.step([] { setStatusText(1, QStringLiteral("Datensatz wurde hinzugefügt ")); });
                scope.step([&] {
                    showSaveButton(frm, false);
                    setAddButtonNormal(frm);
                });
                scope.step([&] { setRecordButtons(frm, true); });
                scope.step([&] { frm.UpdateModus = false; });
                scope.step([&] {
                    showCountRs(rs, 0);
                    result = true;
                });
                scope.step([] {
                    lockMainMenus(false);
                    enableMainToolbar(true);
                });
            } else {
                scope.step([] { setStatusText(1, QStringLiteral("Datensatz wurde geändert ")); });
            }
        }
    } else if (buttonName == QLatin1String("btnDelete")) {
        int answer = MsgResult::No;
        scope.step([&] {
            answer = DialogService::msgBox(delText, MsgStyle::YesNo | MsgStyle::Question,
                                           QStringLiteral("Bitte Löschoperation bestätigen!"));
        });
        if (answer == MsgResult::Yes) {
            qint32 id = 0;
            QString label;
            RowIdentity doomed;
            scope.step([&] {
                id = rs.field(0).toLong();
                label = rs.field(int(nameField)).toString();
                doomed = identityOf(rs);
            });
            // The record, what goes with it and its audit row are deleted
            // and written together or not at all: a deletion without its
            // log rows would never reach the other copies of the database.
            bool deleted = false;
            bool droppedHere = false;
            scope.step([&] {
                std::unique_ptr<Transaction> tx = transactionFor(rs);
                if (rsLinked) {
                    rsLinked->deleteCurrent();
                    rsLinked->update();
                    droppedHere = true;
                }
                rs.deleteCurrent();
                rs.update();
                droppedHere = true;
                mHelper::writeProtokoll(protTable, id, label, QStringLiteral("gelöscht"));
                if (withDelete)
                    withDelete();
                if (tx)
                    tx->commit();
                deleted = true;
                result = true;
            });
            if (!deleted && droppedHere) {
                // The rollback kept what the recordsets had dropped already:
                // the list shows the record again (in a scope of its own,
                // since the answer to the failure may have left this one).
                ErrPtnr::Scope restore =
                    ErrPtnr::Scope::withoutEntry(protocolModuleName(), QStringLiteral("Navigieren"));
                restore.step([&] {
                    if (rs.isOpen()) {
                        rs.requery();
                        if (!moveToRow(rs, doomed) && rs.recordCount() > 0)
                            rs.moveFirst();
                    }
                    if (rsLinked && rsLinked->isOpen())
                        rsLinked->requery();
                });
            }
            scope.step([&] {
                if (!deleted || rs.recordCount() <= 0)
                    return;
                // To the record before the deleted one (or the first), with
                // the move buttons as a move to that record leaves them.
                Navigieren(QStringLiteral("btnZurueck"), rs, frm);
                const QVariant mark = rs.bookmark();
                Navigieren(QStringLiteral("btnAnfang"), rs, frm);
                Navigieren(QStringLiteral("btnVor"), rs, frm);
                rs.setBookmark(mark);
                showCountRs(rs, 0);
            });
            scope.step([&] {
                if (deleted)
                    setStatusText(1, QStringLiteral("Datensatz wurde gelöscht "));
            });
        }
    } else if (buttonName == QLatin1String("btnAdd")) {
        scope.step([&] {
            if (before == EditMode::InProgress) {
                rs.update();
                if (Module1::dbKind() != 2)
                    rs.resync(AffectRecords::Current);
            }
        });
        if (!frm.UpdateModus) {
            scope.step([&] { rs.addNew(); });
            // Every database kind gets the row identity and the time stamp
            // here; the file database has no column defaults for them.
            scope.step([&] {
                if (rs.hasField(QStringLiteral("mGUID")))
                    rs.setValue(QStringLiteral("mGUID"), mCreateGUID::newGUIDString());
                if (rs.hasField(QStringLiteral("LastChange")))
                    rs.setValue(QStringLiteral("LastChange"), lastChangeNow());
            });
            scope.step([&] {
                frm.UpdateModus = true;
                frm.frameUsableWhileAdding = false;
                frm.addedId = FieldValue();
                setAddButtonCancel(frm);
            });
            scope.step([&] { setRecordButtons(frm, false); });
            scope.step([&] {
                showSaveButton(frm, true);
                result = true;
            });
            scope.step([] {
                lockMainMenus(true);
                enableMainToolbar(false);
            });
        } else {
            scope.step([&] {
                rs.cancelUpdate();
                setStatusText(1, QStringLiteral("Hinzufügen abgebrochen "));
            });
            scope.step([&] {
                frm.UpdateModus = false;
                setAddButtonNormal(frm);
            });
            scope.step([&] {
                setRecordButtons(frm, true);
                showSaveButton(frm, false);
            });
            scope.step([] {
                lockMainMenus(false);
                enableMainToolbar(true);
            });
            scope.step([&] {
                if (rs.isBOF() && rs.isEOF())
                    setRecordButtons(frm, false);
            });
        }
    } else if (buttonName == QLatin1String("btnVor")) {
        stepOne(scope, rs, frm, lVal, true);
    } else if (buttonName == QLatin1String("btnZurueck")) {
        stepOne(scope, rs, frm, lVal, false);
    }

    scope.step([&] { closingChecks(rs, frm, unloadIfEmpty, disableIfEmpty); });
    if (failed)
        *failed =
            failedForGood || (scope.lastAnswer() != -2 && scope.lastAnswer() != ErrPtnr::Repeat);
    return result;
}

std::unique_ptr<Transaction> transactionFor(const Recordset &rs)
{
    Connection *c = rs.connection();
    if (!c)
        c = Module1::dbConnection().get();
    return c ? std::make_unique<Transaction>(*c) : nullptr;
}

bool requeryAtRow(Recordset &rs, bool added)
{
    // The re-read may move the record in the list's order, and a record of
    // a list of one parent's rows shares its first column with its
    // siblings: only the record's own key brings it back, never its former
    // position, where a later save would overwrite another one.
    const RowIdentity id = identityOf(rs);
    const long position = rs.absolutePosition();
    rs.requery();
    if (moveToRow(rs, id))
        return true;
    if (!added && rs.recordCount() > 0)
        rs.setAbsolutePosition(position >= 1 && position <= rs.recordCount() ? position
                                                                           : rs.recordCount());
    return false;
}

bool rereadStored(Recordset &rs, bool added)
{
    // The server's own values (defaults, triggers) come back only with the
    // whole list, and a list over several tables cannot read one row back.
    if (Module1::dbKind() != 2 && rs.isUpdatable()) {
        rs.resync(AffectRecords::Current);
        return onRow(rs);
    }
    return requeryAtRow(rs, added);
}

void enableNaviButtons(RecordForm &frm)
{
    setEnabled(frm.btnAnfang, true);
    setEnabled(frm.btnEnde, true);
    setEnabled(frm.btnVor, true);
    setEnabled(frm.btnZurueck, true);
    setStatusText(1, QStringLiteral("Status "));
}

void setAddButtonNormal(RecordForm &frm)
{
    if (!frm.btnAdd)
        return;
    frm.btnAdd->setIcon(addPicture());
    frm.btnAdd->setText(QString());
}

void setAddButtonCancel(RecordForm &frm)
{
    if (!frm.btnAdd)
        return;
    frm.btnAdd->setIcon(QIcon());
    frm.btnAdd->setText(QStringLiteral("Cancel"));
    // A button designed for the add picture alone may be too narrow for the
    // text.
    Twips::fitCaption(frm.btnAdd);
}

} // namespace Navigation
