/*
 * Lays out a record form's buttons on a window's bar at fixed twips positions. The buttons the
 * form made in its constructor are only reparented, so their click connections stay. A bar with
 * its own save button also changes how the form handles edits.
 */
#include "core_ui/RecordBar.h"

#include "core_ui/RecordForm.h"
#include "core_ui/Twips.h"

#include "core_ui/AutoCompleteComboBoxModule.h"

#include <QComboBox>
#include <QPushButton>

namespace RecordBar {

void place(RecordForm &form, QWidget *bar, int top, const std::array<int, 6> &lefts,
           int deleteWidth)
{
    // Same order as lefts; index 5 must stay the delete button, which alone takes deleteWidth.
    QPushButton *const buttons[6] = {form.btnAnfang, form.btnZurueck, form.btnVor,
                                     form.btnEnde,   form.btnAdd,     form.btnDelete};
    for (int i = 0; i < 6; ++i) {
        buttons[i]->setParent(bar);
        buttons[i]->setGeometry(Twips::rect(lefts[i], top, i == 5 ? deleteWidth : 615, 375));
    }
}

GoToAndSave placeGoToAndSave(RecordForm &form, QWidget *bar, int top, const QString &comboName)
{
    GoToAndSave out;
    out.btnGehZu = new QPushButton(QStringLiteral("gehe zu"), bar);
    out.btnGehZu->setObjectName(QStringLiteral("btnGehZu"));
    out.btnGehZu->setAutoDefault(false);
    out.btnGehZu->setGeometry(Twips::rect(7680, top, 855, 375));
    out.chooser = new QComboBox(bar);
    out.chooser->setObjectName(comboName);
    out.chooser->setEditable(true);
    out.chooser->setInsertPolicy(QComboBox::NoInsert);
    // 330 high in the 375 row: 22 twips down leaves 23 below, so the chooser sits centred.
    out.chooser->setGeometry(Twips::rect(8760, top + 22, 3855, 330));
    AutoCompleteComboBoxModule::attachTypeAhead(out.chooser);
    // Once this pointer is set, markChanged() enables this button instead of showing OK, and
    // storeChangedRecord() saves a stored record's edits through storeEdits().
    form.btnSpeichern = new QPushButton(QStringLiteral("Speichern"), bar);
    form.btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    form.btnSpeichern->setAutoDefault(false);
    form.btnSpeichern->setToolTip(QString::fromUtf8("Änderungen speichern"));
    form.btnSpeichern->setGeometry(Twips::rect(12840, top, 1215, 375));
    form.btnSpeichern->setEnabled(false);
    form.btnAktualisieren->setParent(bar);
    form.btnAktualisieren->setGeometry(Twips::rect(12840, top, 1215, 375));
    form.btnAktualisieren->setToolTip(QStringLiteral("Neuen Datensatz speichern"));
    // OK shares the save button's rectangle, so it must start hidden.
    form.btnAktualisieren->setVisible(false);
    return out;
}

} // namespace RecordBar
