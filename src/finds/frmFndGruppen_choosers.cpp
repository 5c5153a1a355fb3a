// The keys of the single find's choosers (materials, dating, the property
// and form/function combos, the kind of measure) and the hidden form pickers. Typing completes
// from the list only, so a chooser never holds a text that is no entry;
// the release of a key applies each chooser's own rules, and leaving a
// material or dating chooser takes the entry its text begins.
#include "frmFndGruppen.h"

#include "core/FieldValue.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isLocked(const QComboBox *combo)
{
    return combo->property("locked").toBool() || combo->property("Locked").toBool();
}

} // namespace

void frmFndGruppen::wireChoosers()
{
    for (QComboBox *combo : {CBMaterialHaupt, CBMaterialUnter, CBDatierung, CBDatierung2,
                             CBEigensHaupt, CBEigensUnter, CBNutzung_Unter, CBMasse}) {
        // The combo box itself holds the focus (its edit field passes it
        // on), so keys arrive there; an open list takes them while open.
        combo->installEventFilter(this);
        if (QLineEdit *edit = combo->lineEdit())
            edit->installEventFilter(this);
        if (QAbstractItemView *view = combo->view())
            view->installEventFilter(this);
    }

    // Buttons the check lists carry without an action of their own: they
    // stay hidden, and a tick or a read disables them.
    auto hiddenButton = [this](QWidget *frame, const QString &name) {
        auto *b = new QPushButton(QStringLiteral("speichern"), frame);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setEnabled(false);
        b->setVisible(false);
        registerControl(b);
    };
    hiddenButton(Frame[0], QStringLiteral("btnDetailSpeichern"));
    hiddenButton(FrameNutzung, QStringLiteral("btnSpeichernFunktion"));

    auto hiddenPicker = [this](const QString &name) {
        auto *c = new DataCombo(FrameNutzung);
        c->setObjectName(name);
        c->setVisible(false);
        registerControl(c);
        return c;
    };
    DCFormHaupt = hiddenPicker(QStringLiteral("DCFormHaupt"));
    DCFormUnter = hiddenPicker(QStringLiteral("DCFormUnter"));
    connect(DCFormHaupt, &DataCombo::Change, this, [this] { DCFormHaupt_Change(); });
    connect(DCFormUnter, &DataCombo::Change, this, [this] { DCFormUnter_Change(); });
}

bool frmFndGruppen::choosersEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusOut)
        return false;
    QComboBox *combo = nullptr;
    for (QComboBox *c : {CBMaterialHaupt, CBMaterialUnter, CBDatierung, CBDatierung2, CBEigensHaupt,
                         CBEigensUnter, CBNutzung_Unter, CBMasse}) {
        if (watched == c || watched == c->lineEdit() || watched == c->view()) {
            combo = c;
            break;
        }
    }
    if (!combo)
        return false;
    const bool materialOrDating = combo == CBMaterialHaupt || combo == CBMaterialUnter ||
                                  combo == CBDatierung || combo == CBDatierung2;
    if (type == QEvent::FocusOut) {
        // Opening the list or switching windows is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == combo && materialOrDating && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            chooserLostFocus(combo);
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::KeyRelease) {
        // The property sub combo and the form/function combo keep their key
        // rules also while locked.
        if (!isLocked(combo) || combo == CBEigensUnter || combo == CBNutzung_Unter)
            chooserKeyUp(combo, key->key());
        return false;
    }
    const bool locked = isLocked(combo) && combo != CBNutzung_Unter;
    // Delete empties the chooser on its release; the edit field must not cut
    // the completed text into a text that is no entry.
    if (key->key() == Qt::Key_Delete)
        return true;
    const int code = AutoCompleteComboBoxModule::keyAsciiOf(key);
    if (code < 0)
        return locked && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
    if (locked)
        return code != 27;
    const qint16 result =
        AutoCompleteComboBoxModule::autoCompleteKeyPress(combo, qint16(code), false);
    if (result == 0)
        return code != 27; // Escape still closes the list
    if (result == 13 && watched == combo->view()) {
        // Enter in the open list: the entry is chosen; the release does the rest.
        combo->hidePopup();
        return true;
    }
    return false;
}

void frmFndGruppen::chooserKeyUp(QComboBox *combo, int key)
{
    const bool del = key == Qt::Key_Delete;
    if (combo == CBMaterialHaupt) {
        CBMaterialUnter->clear();
        if (del) {
            AutoCompleteComboBoxModule::emptyChoice(CBMaterialHaupt);
            fillDCBearbeitung();
            markEFundChoice();
        } else if (CBMaterialHaupt->currentIndex() >= 0) {
            // Any key: a sub-material chosen before is no longer chosen.
            fillMaterialUnter();
            fillDCBearbeitung();
            markEFundChoice();
        }
    } else if (combo == CBMaterialUnter) {
        if (del)
            AutoCompleteComboBoxModule::emptyChoice(CBMaterialUnter);
        if (isEnter(key))
            takeOverWareType();
        // A Delete that leaves no entry chosen marks nothing.
        if (CBMaterialUnter->currentIndex() >= 0)
            markEFundChoice();
    } else if (combo == CBDatierung) {
        if (del) {
            AutoCompleteComboBoxModule::emptyChoice(CBDatierung);
            CBDatierung2->clear();
            markEFundChoice();
        } else if (CBDatierung->currentIndex() >= 0 && !isFillingDC) {
            fillDatierung2();
            markEFundChoice();
        }
    } else if (combo == CBDatierung2) {
        if (del) {
            AutoCompleteComboBoxModule::emptyChoice(CBDatierung2);
            markEFundChoice();
        } else if (CBDatierung2->currentIndex() >= 0) {
            markEFundChoice();
        }
    } else if (combo == CBEigensHaupt) {
        AutoCompleteComboBoxModule::emptyChoice(CBEigensUnter);
        CBEigensUnter->clear();
        // Delete empties the text only: the check list stays.
        if (del)
            AutoCompleteComboBoxModule::emptyChoice(CBEigensHaupt);
        else if (isEnter(key) && CBEigensHaupt->currentIndex() >= 0)
            CBEigensHaupt_Click();
        else if (CBEigensHaupt->currentIndex() < 0)
            LVDetail->clearAll();
    } else if (combo == CBEigensUnter) {
        if (del)
            AutoCompleteComboBoxModule::emptyChoice(CBEigensUnter);
        else if (isEnter(key))
            CBEigensUnter_Click();
    } else if (combo == CBNutzung_Unter) {
        // Emptied, no entry is chosen: its change removes the check list.
        if (del)
            AutoCompleteComboBoxModule::emptyChoice(CBNutzung_Unter);
    } else if (combo == CBMasse) {
        // Emptied, its change disables the measure's save button.
        if (del)
            AutoCompleteComboBoxModule::emptyChoice(CBMasse);
    }
}

void frmFndGruppen::chooserLostFocus(QComboBox *combo)
{
    // Every entry begins with the empty text: an emptied chooser stays empty.
    if (combo->currentText().isEmpty()) {
        if (combo->currentIndex() >= 0)
            combo->setCurrentIndex(-1);
        return;
    }
    AutoCompleteComboBoxModule::selectMatchingEntry(combo);
}

// --- the hidden form pickers ---

QString frmFndGruppen::formEntriesSql() const
{
    const qint16 nr = aktMaterialNr();
    if (nr < 1 || nr > 6)
        return QString();
    return QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef WHERE "
                          "((AuswahlTypNr = 300 AND AuswahlNr IS NULL AND AuswahlID = "
                          "DefBezeichnung AND Material") +
           QString::number(nr) + QStringLiteral(" = 1) ") + Module1::getZeitFilterSQL() +
           QStringLiteral(" ) ORDER BY Sortierung,  AuswahlKategorie");
}

void frmFndGruppen::fillDCFormHaupt()
{
    DCFormHaupt->setBoundText(QString());
    DCFormHaupt->setText(QString());
    const QString sql = formEntriesSql();
    if (sql.isEmpty()) {
        DCFormHaupt->clearRows();
        return;
    }
    DCFormHaupt->setRowSource(Navigation::executeSQL(sql), QStringLiteral("AuswahlKategorie"),
                              QStringLiteral("AuswahlID"));
}

void frmFndGruppen::markFormPicked()
{
    // The pickers mark the find also while one is being added.
    eFundChanged = true;
    btnSpeichern->setEnabled(true);
}

void frmFndGruppen::DCFormHaupt_Change()
{
    markFormPicked();
    DCFormUnter->clearRows();
    formHauptText = DCFormHaupt->boundText();
    const qint16 nr = aktMaterialNr();
    if (!formHauptText.isEmpty() && DCFormHaupt->isMatched() && nr >= 1 && nr <= 6) {
        DCFormUnter->setRowSource(
            Navigation::executeSQL(
                QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl, tbFndDef "
                               "WHERE (AuswahlNr = ? AND AuswahlID = DefBezeichnung AND "
                               "Material") +
                    QString::number(nr) + QStringLiteral(" = 1) ") + Module1::getZeitFilterSQL() +
                    QStringLiteral(" ORDER BY Sortierung"),
                QVariantList{formHauptText.toInt()}),
            QStringLiteral("AuswahlKategorie"), QStringLiteral("AuswahlID"));
    }
    DCFormHaupt->setToolTip(DCFormHaupt->text());
}

void frmFndGruppen::DCFormUnter_Change()
{
    formUnterText = DCFormUnter->boundText();
    markFormPicked();
    DCFormUnter->setToolTip(DCFormUnter->text());
}
