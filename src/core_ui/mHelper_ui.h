#pragma once

#include <QString>

class QAbstractItemView;
class QColor;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace mHelper {

class ValueTable;

// Text-length guard for text fields whose column has a fixed size on the
// server databases (only while modOracle is on). warnOnly (while the user
// types) warns and leaves the text; otherwise (before saving) the text is cut
// to maxLen and the user told so. True when the text fits.
bool checkTextLength(QLineEdit *textBox, const QString &label, qint16 maxLen, bool warnOnly);
// The same for a multi-line text box.
bool checkTextLengthU(QPlainTextEdit *textBox, const QString &label, qint16 maxLen,
                      bool warnOnly);

// Sets a control's background colour.
void setCtlBackColor(QWidget *ctl, const QColor &color);
// The same for a colour in the program's stored form 0x00BBGGRR.
void setCtlBackColor(QWidget *ctl, qint64 bgrColor);
// A stored colour as the settings and the run values hold it: 0x00BBGGRR, or
// with the top bit set the index of a system colour (taken from the
// application's palette).
QColor colorFromStored(qint64 stored);

// Copies the texts of the selected rows of a list (columns fromColumn ..
// toColumn; -1 = the last column; at most 199 characters each) into the
// table, sized columns fromColumn..toColumn by rows 1..count. Returns the
// number of selected rows, 0 with an empty table when none is selected, -1
// on any error.
qint32 getSelectedListItems(QAbstractItemView *list, ValueTable &table, int fromColumn,
                            int toColumn);
// The rows of such a table as the result lists copy them: per row the
// columns from the second on (the id stays behind), each CR LF inside a cell
// as ";", joined by TAB, every line ended by CR LF.
QString copiedRowsText(const ValueTable &rows);

// show False hides the box. show True lets it cover the whole screen with a
// still picture of the screen, so the windows behind it may rebuild unseen.
void showDesktopSnapshot(QLabel *box, bool show);

// The folder of the program's help pages (HTML): <prefix>/share/sedimo/help.
QString helpFolder();
void setHelpFolder(const QString &folder);
// Opens the help at its start page ("") or at a page path inside the help
// folder; tells the user when the help is not installed.
void showHelp(const QString &topic = QString());
// Opens the help's search page.
void showHelpSearch();
// The help opens in the desktop's browser, which the program does not own:
// there is nothing to close.
void closeHelp();

} // namespace mHelper
