#pragma once

#include <QList>
#include <QPointer>
#include <QtGlobal>

class QLineEdit;
class QMdiArea;
class QString;
class QWidget;

// Helpers the record windows share for their input controls and for finding
// an open window by its caption.
namespace Navigation {

// Checks a text box for a number: 1 a number (with replaceKomma every ","
// of the box's text becomes "."), 3 empty (also any text whose value is 0),
// 2 not a number (the user was told, the text stays), 0 after an error that
// the user chose to leave.
qint16 checkNumericTextBox(QLineEdit *txtBoxToCheck, bool replaceKomma = false);
// The same check of a text taken from a control elsewhere (a snapshot of a
// window's controls): 1, 3 or 2 as above; the message goes to dialogParent.
qint16 checkNumericTextBox(const QString &text, QWidget *dialogParent = nullptr);
// The same check under the name the Unicode text boxes of the windows use.
qint16 checkNumericTextBoxVarek(QLineEdit *txtBoxToCheck, bool replaceKomma = false);

// Gives the input controls of a window the colours of a locked or an
// editable record: combo boxes and text boxes always, list views and check
// boxes only withListsAndChecks; never a control named skipName1 or
// skipName2 or of type skipTypeName (an empty text skips nothing).
void coloredControls(QWidget *Formular, bool isLocked, const QString &skipName1,
                     const QString &skipName2, bool withListsAndChecks,
                     const QString &skipTypeName);

// Looks for open windows with exactly the caption frmName. unloadForm False:
// shows and focuses each in turn and answers True when there was one.
// unloadForm True: closes the first one and answers False.
bool checkIsThere(const QString &frmName, bool unloadForm);

// While one lives, the windows that close are closed by the program (at its
// exit, by a caption search that unloads), not from their close box: a
// window that answers the user's close does nothing then.
class ProgramCloses
{
public:
    ProgramCloses();
    ~ProgramCloses();
    ProgramCloses(const ProgramCloses &) = delete;
    ProgramCloses &operator=(const ProgramCloses &) = delete;
};
bool closingByProgram();

// A window of the program as the caption searches go through them.
struct OpenWindow
{
    QPointer<QWidget> frame;   // what is shown, raised and closed
    QPointer<QWidget> content; // what bears the caption and takes the focus
    QPointer<QMdiArea> area;   // set for a window inside the main window
};
// The program's open windows in their order: the main window's record
// windows in the order they were created, then the other visible windows in
// the order they were first shown.
QList<OpenWindow> openWindows();

} // namespace Navigation
