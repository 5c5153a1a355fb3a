/*
 * Helpers for the boxes of record windows. A window hands in its own NumberRule, and numberBoxLeft
 * applies it to one box being left while readNumberBoxes applies it to a whole row of boxes before
 * a write; both report a bad text through the same kind of message. The go-to combo is filled by
 * fillGoTo with ids as item data, which chosenID later reads back for the entry matching the typed
 * text. Nothing is kept between calls: state lives in the widgets and the recordset passed in.
 */
#include "FormBoxes.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// True when the go-to box lists exactly the rows (id, number) of the
// recordset, in their order; the recordset is left on its first row.
bool sameEntries(Recordset &numbers, const QComboBox *box)
{
    // Equal counts come first: the loop below can then use i as an index into the box for each
    // row.
    if (numbers.recordCount() != box->count())
        return false;
    bool same = true;
    int i = 0;
    // The first difference ends the walk, since same is part of the loop condition.
    for (numbers.moveFirst(); same && !numbers.isEOF(); numbers.moveNext(), ++i)
        same = box->itemText(i) == Module1::nzValue(numbers.field(1)).toString() &&
               box->itemData(i).toInt() == Module1::nzLong(numbers.field(0));
    if (numbers.recordCount() > 0)
        numbers.moveFirst();
    return same;
}

} // namespace

namespace FormBoxes {

QString invalidNumberText()
{
    return QStringLiteral("Bitte eine gültige Nummer eingeben!");
}

bool numberBoxLeft(QLineEdit *box, const NumberRule &rule, const QString &message)
{
    bool ok = false;
    const QString formed = rule.shown(box->text(), &ok);
    if (!ok) {
        DialogService::msgBox(message, MsgStyle::OKOnly);
        return false;
    }
    // Setting a text moves the cursor and clears the undo history, so a box already in the rule's
    // form is left alone.
    if (formed != box->text())
        box->setText(formed);
    return true;
}

bool readNumberBoxes(QLineEdit *const *boxes, int n, double *values, const NumberRule &rule,
                     const QString &message)
{
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        // The value is stored before ok is looked at, so after a false return the entries up to
        // and including the failing box are overwritten and the later ones untouched.
        values[i] = rule.value(boxes[i]->text(), &ok);
        if (!ok) {
            DialogService::msgBox(message, MsgStyle::OKOnly);
            boxes[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void fillGoTo(Recordset numbers, QComboBox *combo)
{
    // The box offers the numbers again, none chosen.
    if (!sameEntries(numbers, combo))
        Navigation::fillComboWithRs(numbers, combo, 1, false, true, false);
    else
        combo->setCurrentIndex(-1);
}

qint32 chosenID(QComboBox *combo)
{
    if (combo->currentText().isEmpty())
        return 0;
    const qint32 index = AutoCompleteComboBoxModule::selectMatchingEntry(combo);
    if (index < 0)
        return 0;
    return Module1::nzValue(FieldValue::fromVariant(combo->itemData(index)), FieldValue(0))
        .toLong();
}

void showReadOnly(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setReadOnly(true);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setReadOnly(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->setReadOnly(true);
    else
        return;
    QPalette p = box->palette();
    // Each colour group takes its own window colour, so the box also blends in while its window is
    // inactive or disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, p.color(g, QPalette::Window));
    box->setPalette(p);
}

void limitToColumn(QLineEdit *box, const QString &table, const QString &column)
{
    const int limit = Schema::textLimit(table, column);
    if (box && limit > 0)
        box->setMaxLength(limit);
}

} // namespace FormBoxes
