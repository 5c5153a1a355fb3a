// The borrower and exhibition choosers of the loan window with their info
// texts and buttons.
#include "frmLeihverkehr.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"
#include "museum/frmAusstellung.h"
#include "museum/frmLeihnehmer.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

// The item data of the chosen entry; ok tells whether one is chosen.
qint32 pickedEntry(const QComboBox *combo, bool *ok)
{
    const int index = combo->currentIndex();
    *ok = index >= 0;
    // The separate flag is needed because 0 is also a valid entry, the exhibition that stands for
    // none. The returned 0 alone could not tell it from an empty choice.
    return *ok ? Module1::nzLong(FieldValue::fromVariant(combo->itemData(index))) : 0;
}

// A column's value in an info text: "-" for Null or an empty text.
QString infoValue(const Recordset &r, const char *column)
{
    return Module1::nzValue(r.field(QLatin1String(column)), FieldValue(QStringLiteral("-")))
        .toString();
}

// Whether a record's name stands for no record ("-" or Null).
bool namesNoRecord(const FieldValue &name)
{
    return name.isNull() || name.toString() == QLatin1String("-");
}

} // namespace

// Lists the borrowers by name with LNID as the entry's data, which pickedEntry and chosenLoanItem
// read back.
void frmLeihverkehr::fillCBLN()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillCBLN()"));
    const bool wasReading = isReading;
    // The old value is kept and put back instead of false, so that a fill running inside a longer
    // read does not end the protection of that read too early.
    isReading = true;
    scope.step([&] {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(
                QStringLiteral("SELECT LNID, LN_Name FROM TbLeihnehmer ORDER BY LN_Name")),
            cbLeihnehmer, 1, false, false, false);
        // Without this the chooser could keep an entry the user never picked, and a save would
        // write it to the loan.
        cbLeihnehmer->setCurrentIndex(-1);
    });
    isReading = wasReading;
}

// Rebuilds the exhibitions from the borrower chosen at this moment, so the borrower has to be
// chosen first. Without one the old entries stay. For borrower 12 the list holds the exhibitions
// whose Ausstellung_Inst is 12, and exhibition 0.
void frmLeihverkehr::fillCBAusst()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillCBAusst()"));
    bool chosen = false;
    const qint32 lnId = pickedEntry(cbLeihnehmer, &chosen);
    if (!chosen)
        return;
    // The exhibition 0 stands for none and is offered with the borrower's.
    const bool wasReading = isReading;
    isReading = true;
    scope.step([&] {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(
                QStringLiteral("SELECT Ausstellung_ID, Ausstellung_Bez FROM TbAusstellung WHERE "
                               "Ausstellung_Inst = ? OR Ausstellung_ID = 0 ORDER BY "
                               "Ausstellung_Bez"),
                {lnId}),
            cbAusstellung, 1, false, false, false);
        // The exhibition chosen before is not looked up again. Whoever needs one chosen has to do
        // so after this call, as leseDaten does.
        cbAusstellung->setCurrentIndex(-1);
    });
    isReading = wasReading;
}

void frmLeihverkehr::fillLNText(qint32 id)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillLNText(id As Long)"));
    scope.step([&] {
        Recordset r = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbLeihnehmer WHERE LNID = ?"), {id});
        // A borrower without a row shows nothing, not the text shown before.
        txtLN->clear();
        // The return follows the clear above, so a missing row and the borrower named "-" both end
        // with an empty text.
        if (!onRow(r) || namesNoRecord(r.field(QStringLiteral("LN_Name"))))
            return;
        // Missing values keep their place as "-", so the layout is the same for each borrower:
        // without any number the line reads "Tel.: -    Mobil: -".
        const QStringList lines = {
            r.field(QStringLiteral("LN_Name")).toString(),
            QString(),
            QStringLiteral("Leitung:"),
            infoValue(r, "LN_Chef_VN") + QLatin1Char(' ') + infoValue(r, "LN_Chef_NN"),
            QStringLiteral("Tel.: ") + infoValue(r, "LN_Chef_Telefon") +
                QStringLiteral("    Mobil: ") + infoValue(r, "LN_Chef_Mobiltelefon"),
            QStringLiteral("Email: ") + infoValue(r, "LN_Chef_Email"),
            QString(),
            QStringLiteral("Adresse:"),
            infoValue(r, "LN_Adresse_Str") + QLatin1Char(' ') + infoValue(r, "LN_Adresse_Nr"),
            infoValue(r, "LN_Adresse_PLZ") + QLatin1Char(' ') + infoValue(r, "LN_Adresse_Stadt"),
            infoValue(r, "LN_Adresse_Land"),
            QString(),
            QStringLiteral("Bemerkungen:"),
            infoValue(r, "LN_Bemerkung"),
        };
        txtLN->setPlainText(lines.join(kCrLf));
    });
}

void frmLeihverkehr::fillAusstText(qint32 id)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillAusstText(id As Long)"));
    scope.step([&] {
        Recordset r = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbAusstellung WHERE Ausstellung_ID = ?"), {id});
        // Cleared before the row is checked, so the text of the exhibition shown before cannot
        // stay beside another choice.
        txtAusstellung->clear();
        // An exhibition named "-" counts as none, so choosing it empties the text instead of
        // showing a block of dashes.
        if (!onRow(r) || namesNoRecord(r.field(QStringLiteral("Ausstellung_Bez"))))
            return;
        const QStringList lines = {
            r.field(QStringLiteral("Ausstellung_Bez")).toString(),
            QString(),
            QStringLiteral("Ansprechpartner:"),
            infoValue(r, "Ausstellung_AP_VN") + QLatin1Char(' ') +
                infoValue(r, "Ausstellung_AP_NN"),
            QStringLiteral("Tel.: ") + infoValue(r, "Ausstellung_AP_Telefon") +
                QStringLiteral("    Mobil: ") + infoValue(r, "Ausstellung_AP_Mobiltelefon"),
            QStringLiteral("Email: ") + infoValue(r, "Ausstellung_AP_Email"),
            QString(),
            QStringLiteral("Beginn: ") + infoValue(r, "Ausstellung_Von") +
                QStringLiteral("    Ende: ") + infoValue(r, "Ausstellung_Bis"),
            QString(),
            QStringLiteral("Aufbau: ") + infoValue(r, "Ausstellung_Aufbau") +
                QStringLiteral("    Abbau: ") + infoValue(r, "Ausstellung_Abbau"),
            QString(),
        };
        // Each line ends with its line break, so the text ends with an empty
        // line.
        txtAusstellung->setPlainText(lines.join(kCrLf) + kCrLf);
    });
}

// Keeps the three things that hang on the borrower in step: its text, the exhibitions on offer and
// the edit mark. An index of -1 returns at once, so code that takes the choice away has to clear
// the text itself, as leseDaten and borrowerKeyReleased do.
void frmLeihverkehr::cbLeihnehmer_Click()
{
    bool chosen = false;
    const qint32 id = pickedEntry(cbLeihnehmer, &chosen);
    if (!chosen)
        return;
    // The exhibition's text stays until an exhibition is chosen.
    fillLNText(id);
    fillCBAusst();
    // Also reached when leseDaten makes the choice; isReading is set then, so that a loan just
    // read does not count as edited.
    markEdited();
}

void frmLeihverkehr::cbAusstellung_Click()
{
    bool chosen = false;
    const qint32 id = pickedEntry(cbAusstellung, &chosen);
    // Entry 0 passes this test, since it is a choice with an index of its own.
    if (!chosen)
        return;
    fillAusstText(id);
    markEdited();
}

void frmLeihverkehr::borrowerKeyReleased(int key)
{
    if (key == Qt::Key_Delete) {
        // Only the choice and its text go; the exhibitions and the mark stay.
        const bool wasReading = isReading;
        // Emptying the chooser changes its index and text, and under isReading this does not count
        // as an edit.
        isReading = true;
        AutoCompleteComboBoxModule::emptyChoice(cbLeihnehmer);
        isReading = wasReading;
        txtLN->clear();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter marks the loan as edited even if the choice is the same as before.
        markEdited();
    }
}

void frmLeihverkehr::cmdNeuLN_Click()
{
    frmLeihnehmer::showNewLN();
}

void frmLeihverkehr::cmdBearbeitenLN_Click()
{
    bool chosen = false;
    const qint32 id = pickedEntry(cbLeihnehmer, &chosen);
    // Two cases open no window: no entry is chosen, or the chosen entry's id counts as empty and
    // so names no borrower to edit.
    if (chosen && !Navigation::isEmptyValue(FieldValue(id)))
        frmLeihnehmer::showLN(id);
}

// A new exhibition belongs to the chosen borrower, whose id is handed on. Without any choice the
// click does nothing; an entry with an empty id brings the message.
void frmLeihverkehr::cmdNeuAusstellung_Click()
{
    bool chosen = false;
    const qint32 id = pickedEntry(cbLeihnehmer, &chosen);
    if (!chosen)
        return;
    if (Navigation::isEmptyValue(FieldValue(id))) {
        DialogService::msgBox(QString::fromUtf8("Wählen Sie bitte erst einen Leihnehmer aus."));
        return;
    }
    frmAusstellung::showNewAusstellung(id);
}

void frmLeihverkehr::cmdEditAusstellung_Click()
{
    bool chosen = false;
    const qint32 id = pickedEntry(cbAusstellung, &chosen);
    // The entry for no exhibition can be chosen in the list, so the id is tested as well as the
    // choice.
    if (chosen && !Navigation::isEmptyValue(FieldValue(id)))
        frmAusstellung::showAusstellung(id);
}
