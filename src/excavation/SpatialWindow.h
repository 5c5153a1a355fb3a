#pragma once

#include <QRect>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class Recordset;
class RecordForm;

// The controls and control rules that the trench window and the area and
// profile window build alike: their panels, labels and boxes at design
// places (twips), the four corners' boxes and the bottom bar.
namespace SpatialWindow {

QFrame *frame(QWidget *parent, const char *name, const QRect &twips);
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top,
              int width = 1575);
QLineEdit *textBox(QWidget *parent, const char *name, int left, int top, int width);

// The captions and boxes of the four corners in the record panel:
// x[c] and y[c] are corner c + 1's boxes, "txtKoordNX" and "txtKoordNY".
void cornerBoxes(QWidget *panel, QLineEdit *x[4], QLineEdit *y[4]);

// The bottom bar: the record form's six buttons and OK in their places,
// and the go-to button, the go-to combo (named comboName) and the save
// button made here. The caller connects the go-to and save buttons.
struct BottomBar
{
    QPushButton *btnGehZu;
    QComboBox *combo;
    QPushButton *btnSpeichern;
};
BottomBar bottomBar(RecordForm &form, QFrame *bar, const char *comboName);

// The writer's description step: the text cut to 4000 characters (with
// the cut message naming label, while the length guard is on), stored in
// column; a text that is empty or reads as 0 is stored as "".
void writeDescription(Recordset &rs, const QString &column, QPlainTextEdit *box,
                      const QString &label);

// The writer's created-date step: today for an empty box, else the date
// typed; for anything else the date message, the column unchanged and
// false.
bool writeCreatedDate(Recordset &rs, const QString &column, const QLineEdit *box);

// Moves rs to the first row matching criterion; when there is none, back
// to where it was, with "Leider nichts gefunden!", and false.
bool findRecord(Recordset &rs, const QString &criterion);

// Maximises the window in its window-area frame the first time it is
// shown there.
void maximiseOnce(QWidget *window, bool &done);

// Opens document through the opener for the id pending in
// Navigation::gotoID. A window that did not open leaves no id behind: the
// next window to become active (the caller, after the opener's message)
// would take it for a record of its own.
void openWithPendingId(qint16 document, bool reopen);

} // namespace SpatialWindow
