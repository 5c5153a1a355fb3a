#pragma once

#include <QString>
#include <QtGlobal>

class QComboBox;
class QLineEdit;
class QWidget;
class Recordset;

// Rules of the record windows' boxes that several windows share: number
// boxes checked when left and read before a write, and the go-to combo.
namespace FormBoxes {

// How a window reads its number boxes.
struct NumberRule
{
    // The box's text once it is left ("" stays ""); ok false for a text
    // that is no number by the window's rule.
    QString (*shown)(const QString &typed, bool *ok);
    // The value the box stores (0 for an empty box); ok as above.
    double (*value)(const QString &text, bool *ok);
};

// The message for a box whose text is no number.
QString invalidNumberText();

// A number box being left: its text in the rule's form, or the message
// and false (the box keeps the focus and its text).
bool numberBoxLeft(QLineEdit *box, const NumberRule &rule, const QString &message);

// Reads the number boxes for the writer: values[i] of boxes[i]. At the
// first box that holds no number: the message, the focus into that box and
// false, before anything reaches a row.
bool readNumberBoxes(QLineEdit *const *boxes, int n, double *values, const NumberRule &rule,
                     const QString &message);

// Fills the go-to combo with the rows (id, number) of numbers, in their
// order, and leaves it without a choice. A combo that already lists exactly
// these entries is kept: refilling thousands of them costs more than the
// save that asks for it.
void fillGoTo(Recordset numbers, QComboBox *combo);

// The id (item datum) of the go-to combo's entry that matches its text; 0
// when the text is empty or matches no entry.
qint32 chosenID(QComboBox *combo);

// A text box (line, plain or rich text) that shows what its window never
// writes back: it takes no typing, and its background is the window's own
// colour, so that it does not look like a box to type into. Its text can
// still be selected and copied.
void showReadOnly(QWidget *box);

// A box whose text goes into that column takes no more characters than the
// column holds (typed or pasted), on every database kind; a box of a column
// of no bounded text keeps its own limit.
void limitToColumn(QLineEdit *box, const QString &table, const QString &column);

} // namespace FormBoxes
