#include "Navigation_protocol.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "Navigation_opener.h"
#include "Navigation_status.h"
#include "RecordForm.h"
#include "Twips.h"
#include "core/db/Recordset.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mCreateGUID.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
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

// Moves rs to the row whose first field equals key; false (rs at its end)
// when there is none.
bool returnToKey(Recordset &rs, const FieldValue &key)
{
    if (key.isNull() || key.isEmpty() || rs.recordCount() < 1)
        return false;
    const QString name = rs.fieldInfo(0).name;
    const QString value = key.isNumber() ? key.toString()
                                         : QLatin1Char('\'') + key.toString().replace(
                                               QLatin1Char('\''), QStringLiteral("''"))
                              + QLatin1Char('\'');
    rs.moveFirst();
    return rs.find(name + QStringLiteral(" = ") + value);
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
                const QString &protTable, qint16 nameField, qint32 lVal, bool *failed)
{
    bool result = false;
    bool anyFailed = false;
    ErrPtnr::Scope scope(protocolModuleName(),
                         QStringLiteral("Public Function Navigieren(buttonName As String, rs As "
                                        "Recordset, frm As Form, ...) As Boolean"),
                         [&] {
                             anyFailed = true;
                             if (frm.UpdateModus)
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
        scope.step([&] { rs.setValue(QStringLiteral("LastChange"), lastChangeNow()); });
        scope.step([&] { rs.update(); });
        scope.step([&] {
            if (Module1::dbKind() != 2) {
                rs.resync(AffectRecords::Current);
            } else {
                // The server's own values (defaults, triggers) come back
                // only with the whole list. Back to the saved record by its
                // key: the save may have moved it in the list's order, and
                // the same position would then show (and let the next save
                // overwrite) another record. The position serves when the
                // record is not in the list any more.
                const long position = rs.absolutePosition();
                const FieldValue key = rs.field(0);
                rs.requery();
                if (!returnToKey(rs, key) && position >= 1 && position <= rs.recordCount())
                    rs.setAbsolutePosition(position);
            }
        });
        if (frm.UpdateModus) {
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
    } else if (buttonName == QLatin1String("btnDelete")) {
        int answer = MsgResult::No;
        scope.step([&] {
            answer = DialogService::msgBox(delText, MsgStyle::YesNo | MsgStyle::Question,
                                           QStringLiteral("Bitte Löschoperation bestätigen!"));
        });
        if (answer == MsgResult::Yes) {
            qint32 id = 0;
            QString label;
            scope.step([&] {
                id = rs.field(0).toLong();
                label = rs.field(int(nameField)).toString();
            });
            scope.step([&] {
                if (rsLinked) {
                    rsLinked->deleteCurrent();
                    rsLinked->update();
                }
            });
            bool deleted = false;
            scope.step([&] {
                rs.deleteCurrent();
                rs.update();
                deleted = true;
                result = true;
            });
            // Only a delete that happened is logged, followed by the move and
            // announced: going on after a failed one leaves the record current
            // and the status bar without a claim that it is gone.
            scope.step([&] {
                if (deleted)
                    mHelper::writeProtokoll(protTable, id, label, QStringLiteral("gelöscht"));
            });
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
        *failed = anyFailed;
    return result;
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
