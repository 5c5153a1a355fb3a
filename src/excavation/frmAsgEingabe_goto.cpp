// The excavation window's go-to list, its go-to button and the positioning
// on an excavation by id that other windows use.
#include "frmAsgEingabe.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_asgmerge.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/Module1_openwindows.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_protocol.h"
#include "search/frmAsgSucheOpt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int KeyEnter = 13;

// The go-to list's statement for a key option. Excavations kept for museum
// objects (FndStID -1) are left out when hideMuseum; an excavation without
// a find spot (Null) is no museum excavation and stays.
QString gotoListStatement(int option, bool hideMuseum, int dbKind, bool lvx)
{
    const QString museum = QStringLiteral("(FndStID IS NULL OR FndStID <> -1)");
    const QString andPart =
        hideMuseum ? QStringLiteral(" AND ") + museum + QLatin1Char(' ') : QString();
    const QString wherePart =
        hideMuseum ? QStringLiteral(" WHERE ") + museum + QLatin1Char(' ') : QString();
    // The file database leaves out empty texts as well; on a server only
    // Null keys are left out.
    const bool fileDb = dbKind == 0;
    switch (option) {
    case 0:
        return QStringLiteral("SELECT AsgID, AsgTxt FROM tbAusgrab ") + wherePart +
               QStringLiteral(" ORDER BY AsgTxt;");
    case 1:
        return QStringLiteral("SELECT AsgID, AsgKnr FROM tbAusgrab WHERE AsgKnr IS NOT NULL ") +
               (fileDb ? QStringLiteral("AND AsgKnr NOT LIKE '' ") : QString()) + andPart +
               QStringLiteral(" ORDER BY AsgKnr;");
    case 2:
        return QStringLiteral("SELECT AsgID, AsgMKZ FROM tbAusgrab WHERE AsgMKZ IS NOT NULL ") +
               (fileDb ? QStringLiteral("AND AsgMKZ NOT LIKE '' ") : QString()) + andPart +
               QStringLiteral(" ORDER BY AsgMKZ ;");
    case 3:
        // The numbers reach their excavation's find spot through the
        // excavation; each number is one entry.
        if (hideMuseum)
            return QStringLiteral("SELECT tbAusgrabZusatz.AsgID, tbAusgrabZusatz.AsgZusatzTxt "
                                  "FROM tbAusgrabZusatz INNER JOIN tbAusgrab ON "
                                  "tbAusgrabZusatz.AsgID = tbAusgrab.AsgID WHERE "
                                  "(tbAusgrab.FndStID IS NULL OR tbAusgrab.FndStID <> -1) "
                                  "ORDER BY AsgZusatzTxt;");
        return QStringLiteral("SELECT tbAusgrabZusatz.AsgID, tbAusgrabZusatz.AsgZusatzTxt FROM "
                              "tbAusgrabZusatz  ORDER BY AsgZusatzTxt;");
    case 4:
        if (lvx)
            return QStringLiteral("SELECT AsgID, AsgStadt & ' - ' & AsgOrt & ' - ' & AsgTxt & "
                                  "' - ' & AsgMKZ FROM tbAusgrab ") +
                   wherePart + QStringLiteral(" ORDER BY AsgStadt, AsgOrt, AsgTxt, AsgMKZ ;");
        return QStringLiteral("SELECT AsgID, AsgRegBez & ' - ' & AsgKreis & ' - ' & AsgStadt & ' "
                              "- ' & AsgOrt & ' - ' & AsgMKZ & ' - ' & AsgTxt FROM tbAusgrab ") +
               wherePart +
               QStringLiteral(" ORDER BY AsgRegBez, AsgKreis, AsgStadt, AsgOrt, AsgMKZ, AsgTxt ;");
    default:
        return QString();
    }
}

qint32 entryId(const QComboBox *cb, int index)
{
    return Module1::nzLong(FieldValue::fromVariant(cb->itemData(index)));
}

} // namespace

void frmAsgEingabe::setupGoto()
{
    // A forwarder, so the window removes it before its controls go.
    auto *events =
        new EventForwarder(this, [this](QObject *w, QEvent *e) { return gotoEvent(w, e); });
    // The edit field has the focus of the editable list and sees its keys.
    CBAsgNr->lineEdit()->installEventFilter(events);
    btnGehZu->installEventFilter(events);
}

bool frmAsgEingabe::gotoEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == CBAsgNr->lineEdit()) {
        const int key = AutoCompleteComboBoxModule::keyAsciiOf(static_cast<QKeyEvent *>(event));
        return key >= 0 && CBAsgNr_KeyPress(key);
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == btnGehZu) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The button has no click command: it looks released before the
        // command runs, and no click follows.
        btnGehZu->setDown(false);
        const QPoint at = mouse->position().toPoint();
        btnGehZu_MouseUp(mouse->button(), mouse->modifiers(), at.x(), at.y());
        return false;
    }
    return false;
}

void frmAsgEingabe::fillAsgNr()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillAsgNr()"));
    QString sql;
    scope.step([&] {
        const bool hideMuseum =
            Module1::existsMusObj() &&
            !Module1::getUserRight(Module1::MuseumRight, Navigation::aktUserID());
        sql = gotoListStatement(SearchOpt, hideMuseum, Module1::dbKind(), Module1::isLVX());
    });
    if (sql.isEmpty())
        return;
    scope.step([&] {
        Navigation::fillComboWithRs(Navigation::executeSQL(sql), CBAsgNr, 1, false, true, false);
    });
}

bool frmAsgEingabe::CBAsgNr_KeyPress(int keyAscii)
{
    bool usedUp = false;
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("CBAsgNr_KeyPress"));
    scope.step([&] {
        const qint16 passed =
            AutoCompleteComboBoxModule::autoCompleteKeyPress(CBAsgNr, qint16(keyAscii), false);
        usedUp = passed == 0;
        if (passed != KeyEnter)
            return;
        // Enter goes to the entry here and nowhere else.
        usedUp = true;
        if (CBAsgNr->currentIndex() < 0)
            return;
        // A text that begins no entry goes nowhere, even with an entry
        // chosen before it was typed.
        const int index = AutoCompleteComboBoxModule::selectMatchingEntry(CBAsgNr);
        if (index < 0)
            return;
        const qint32 id = entryId(CBAsgNr, index);
        if (!checkChanged())
            return;
        Module1::closeOpenWindows(false);
        geheZu(id);
    });
    return usedUp;
}

void frmAsgEingabe::geheZu(qint32 iAsgID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(iAsgID As long)"));
    scope.param(QStringLiteral("iAsgID"), FieldValue(iAsgID));
    if (!isLoaded())
        load();
    bool stop = false;
    // A pending new excavation is completed or dropped first; dropping it
    // shows the excavation shown before (or closes a window that had none).
    scope.step([&] { stop = !leavePendingAdd(); });
    if (stop || scope.left())
        return;
    scope.step([&] { stop = !checkChanged(); });
    if (stop || scope.left())
        return;
    if (Navigation::isEmptyValue(FieldValue(iAsgID))) {
        DialogService::msgBox(Module1::chooseExcavationFirstText());
        return;
    }
    scope.step([&] { Module1::closeOpenWindows(false); });
    bool found = false;
    scope.step([&] {
        if (!ID_Rs.isOpen())
            return;
        const bool onShown = !ID_Rs.isBOF() && !ID_Rs.isEOF();
        const FieldValue shown = onShown ? ID_Rs.field(0) : FieldValue();
        // The list is searched without opening every excavation it passes;
        // a miss leaves it on the shown excavation, whose controls keep
        // what they show.
        moveIdListQuietly([&] {
            ID_Rs.requery();
            if (ID_Rs.recordCount() < 1)
                return;
            ID_Rs.moveFirst();
            found = ID_Rs.find(QStringLiteral("AsgID = ") + QString::number(iAsgID));
            if (found)
                return;
            ID_Rs.moveFirst();
            if (!shown.isEmpty() && !ID_Rs.find(QStringLiteral("AsgID = ") + shown.toString()))
                ID_Rs.moveFirst();
        });
    });
    if (scope.left())
        return;
    if (!found) {
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        return;
    }
    scope.step([&] {
        rs = openRecord(ID_Rs.field(0));
        showRecord();
    });
    scope.step([&] { btnTvAsgAkualisieren->setText(QStringLiteral("Anzeigen")); });
    scope.step([&] { Navigation::enableNaviButtons(*this); });
}

int frmAsgEingabe::chooseGotoEntry(const QString &typed)
{
    if (CBAsgNr->currentText().isEmpty())
        CBAsgNr->setEditText(typed);
    return AutoCompleteComboBoxModule::selectMatchingEntry(CBAsgNr);
}

void frmAsgEingabe::btnGehZu_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                     int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("btnGehZu_MouseUp"));
    scope.step([&] {
        if (button == Qt::RightButton) {
            if ((shift & Qt::ControlModifier) &&
                Navigation::aktUserID() == Module1::AdministratorID)
                mergeIntoChosenEntry();
            else
                frmAsgSucheOpt::showOptions();
            return;
        }
        gotoChosenEntry();
    });
}

void frmAsgEingabe::gotoChosenEntry()
{
    const QString typed = CBAsgNr->currentText();
    const bool mayLeave = checkChanged();
    if (!typed.isEmpty() && mayLeave) {
        const int index = chooseGotoEntry(typed);
        if (index >= 0) {
            Module1::closeOpenWindows(false);
            geheZu(entryId(CBAsgNr, index));
        } else {
            DialogService::msgBox(QStringLiteral("Keine ") + Module1::ncAusgrabungsbezeichnung() +
                                  QStringLiteral(" gefunden!"));
        }
    }
    btnGehZu->setDefault(false);
}

void frmAsgEingabe::mergeIntoChosenEntry()
{
    const QString typed = CBAsgNr->currentText();
    if (!checkChanged() || typed.isEmpty())
        return;
    const int index = chooseGotoEntry(typed);
    if (index < 0)
        return;
    // The question names the excavation the data will go to, not the
    // beginning of its name that was typed.
    const int answer = DialogService::msgBox(
        QStringLiteral("Sollen die Daten der Massnahme ") + txtAsgTxt->text() +
            QStringLiteral(" in die Massnahme ") + CBAsgNr->itemText(index) +
            QStringLiteral(" integriert werden?"),
        MsgStyle::YesNo | MsgStyle::Exclamation, QString::fromUtf8("Maßnahmen vereinen"));
    if (answer != MsgResult::Yes)
        return;
    Module1::moveAsgData(Navigation::aktAsgID(), entryId(CBAsgNr, index));
}
