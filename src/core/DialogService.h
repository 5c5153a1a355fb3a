#pragma once

#include "ErrPtnr.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// Every message box, input box, file and folder dialog, colour dialog, pop-up
// menu, the error dialog and the program's own modal dialogs go through this
// one service. The real program shows widgets (core_ui); with
// SEDIMO_DIALOG_SCRIPT set, and in tests, a script answers them in order.
// Each dialog shown is written as a JSON line to SEDIMO_DIALOG_TRANSCRIPT
// when that is set.
//
// Script lines, one per dialog in order:
//   msgbox: <button caption or 1-based button number>
//   msgbox: <close>                                    (the box's close button)
//   msgbox: <answer>; stop   (then the stop flag of a running output is set)
//   input: <text> | input: <cancel> | input: <enter>   (<enter> accepts the preset)
//   file: <path> | folder: <path> | color: #rrggbb     (an empty value cancels)
//   file: <path> | <n>                                 (the path and filter entry n)
//   files: <folder>|<name>|<name>...                  (several files; empty cancels)
//   error: <0-3>
//   menu: <entry objectName> | menu: <cancel>         (<cancel> dismisses the menu)
//   font: <name>|<size>|<effects>|#rrggbb | font: <cancel>
//                      (effects: any of b bold, i italic, s strike-through,
//                       u underline, or empty; the colour may be left out: black)
//   dialog: <objectName> <control>=<value>; ... click <button>
//     A list or tree control (ListView, QListWidget, QTreeWidget) takes its
//     rows instead of a value, each by its text (column 0) or as #n, the
//     n-th row from 1 (a tree's rows from the top, children after their
//     parent), several separated by |:
//       <list>=check:<row>|<row>...    ticks the rows' boxes, as a click on each
//       <list>=uncheck:<row>|<row>...  unticks them
//       <list>=select:<row>            clicks the row (several rows: only in a
//                                      list that selects more than one)
//     A row the list does not hold, or a box a row does not have, fails the
//     dialog (recorded as unscripted, with the reason as "reason"). The transcript lists
//     each such step under "lists": the list, the action, the rows and, after
//     check: and uncheck:, the list's ticked rows ("ticked").
//   msgbox: <answer>; wait <ms>  (also after file:, files: and folder: lines:
//                                 the real dialog is shown that long first,
//                                 painted and modal; then the answer is given)
// A dialog the script does not cover is answered with Cancel and recorded
// with "unscripted": true. The transcript names a message box's icon
// ("critical", "question", "warning", "information" or "none").

// Results of message boxes, the codes the callers compare with.
namespace MsgResult {
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}

// Button sets and icons of message boxes (the usual style values, combined
// with |).
namespace MsgStyle {
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
              RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int DefaultButton2 = 256, DefaultButton3 = 512;
} // namespace MsgStyle

struct MsgButton
{
    QString caption;
    int result = 0;
};

struct MessageRequest
{
    QString title;
    QString text;
    QList<MsgButton> buttons; // in order, left to right
    int defaultButton = 0;    // index into buttons
    int cancelResult = MsgResult::Cancel; // answer when the box is escaped/unscripted
    int icon = 0;             // MsgStyle icon value, 0 = none
    QObject *owner = nullptr;
};

struct InputRequest
{
    QString title;
    QString prompt;
    QString defaultText;
    bool masked = false;    // password entry: shows mask characters
    QString maskChar;       // the mask character when masked
    int maxLength = 0;      // 0 = no limit
    QString captionOK, captionCancel, captionHelp; // "" = the box's own caption
    bool helpVisible = false;
    QString helpFile;       // the help topic behind the help button and F1
    qint32 helpContext = 0;
    // Left and top edge in twips; an edge not given is centred on the screen.
    std::optional<int> xTwips, yTwips;
    QObject *owner = nullptr;
};

struct InputAnswer
{
    QString text;
    bool cancelled = true;
    bool positionKnown = false;
    int xTwips = 0, yTwips = 0; // where the box stood when it closed
};

struct FileRequest
{
    QString title;
    QString folder;   // start folder
    QString fileName; // preset name
    QString filter;   // Qt filter text, e.g. "Bilder (*.jpg *.png)"
    int filterIndex = 0; // the filter entry shown first, 1-based; 0: the first
    bool save = false;
    // A save dialog asks before it names an existing file; false when the
    // caller asks that question itself.
    bool confirmOverwrite = true;
    QObject *owner = nullptr;
    // The answer besides the path: the filter entry chosen (1-based), 0 when
    // the dialog was cancelled or has no filter.
    mutable int chosenFilter = 0;
};

// The answer of an open dialog that may choose several files: their folder
// and their bare names, in the order chosen. No names: cancelled.
struct FilesAnswer
{
    QString folder;
    QStringList names;
};

// A font as the font dialog gives it; the colour as 0x00BBGGRR (red +
// 256*green + 65536*blue).
struct FontChoice
{
    QString name;
    double size = 0;
    bool bold = false, italic = false, strikeThru = false, underline = false;
    qint64 color = 0;
    bool operator==(const FontChoice &o) const
    {
        return name == o.name && size == o.size && bold == o.bold && italic == o.italic &&
               strikeThru == o.strikeThru && underline == o.underline && color == o.color;
    }
};

struct FontRequest
{
    QString title;
    FontChoice initial; // what the dialog shows when it opens
    QObject *owner = nullptr;
};

struct MenuEntry
{
    QString objectName;
    QString caption;
    bool enabled = true;
};

struct MenuRequest
{
    QString objectName; // the pop-up menu's own name
    QList<MenuEntry> entries;
    QObject *menu = nullptr; // the real QMenu when there is one
};

class DialogService
{
public:
    virtual ~DialogService();

    // Returns the result code of the pressed button (MsgResult or own codes).
    virtual int message(const MessageRequest &r) = 0;
    virtual InputAnswer input(const InputRequest &r) = 0;
    // Chosen path, or "" when cancelled.
    virtual QString file(const FileRequest &r) = 0;
    virtual QString folder(const FileRequest &r) = 0;
    // An open dialog for one or more existing files (r.save is ignored). A
    // service that offers no such dialog answers "cancelled".
    virtual FilesAnswer files(const FileRequest &r);
    // Chosen colour as 0x00BBGGRR (red + 256*green + 65536*blue), -1 when cancelled.
    virtual qint64 color(const QString &title, qint64 initial, QObject *owner) = 0;
    // The font dialog: the choice, or nothing when cancelled. A service that
    // offers no such dialog answers "cancelled".
    virtual std::optional<FontChoice> font(const FontRequest &r);
    // The error dialog; returns 0-3 (a dialog escaped or unscripted leaves: 2).
    virtual int error(const ErrPtnr::ErrorReport &r) = 0;
    // A pop-up menu; returns the chosen entry's objectName or "".
    virtual QString menu(const MenuRequest &r) = 0;
    // Runs one of the program's own modal dialogs (a QDialog) and returns its
    // result code; the dialog is not deleted.
    virtual int exec(QObject *dialog) = 0;

    // No dialog is ever hidden by a window that keeps itself above all others
    // (the splash of the start): it is told to step aside (true) before a
    // dialog is shown and to come back (false) after it. Every service shows
    // each dialog inside one Showing; nested dialogs tell it once. Returns
    // the previous hook; an empty hook removes it.
    using StepAsideHook = std::function<void(bool aside)>;
    static StepAsideHook setStepAsideHook(StepAsideHook hook);
    class Showing
    {
    public:
        Showing();
        ~Showing();
        Showing(const Showing &) = delete;
        Showing &operator=(const Showing &) = delete;
    };

    // The service in force (never null: a refusing service until one is set).
    static DialogService &instance();
    // Installs a service; returns the previous one.
    static std::unique_ptr<DialogService> install(std::unique_ptr<DialogService> service);

    // Convenience: a message box by style value, as the windows call it.
    // Captions of the standard buttons are German ("Ja", "Nein", "Abbrechen",
    // "Wiederholen", "Ignorieren", "OK"); an empty title is "Sedimo".
    static int msgBox(const QString &text, int style = MsgStyle::OKOnly,
                      const QString &title = QString(), QObject *owner = nullptr);
    // Convenience: the font dialog as the program opens it. It starts with
    // the last choice made anywhere in the program (never with the format of
    // a selection), and a choice made becomes the next start.
    static std::optional<FontChoice> fontDialog(const QString &title = QString(),
                                                QObject *owner = nullptr);
    // The start of the next font dialog: Arial 11 pt, black, until a choice.
    static FontChoice lastFont();
    static void setLastFont(const FontChoice &choice);
    // The standard buttons of a style value.
    static QList<MsgButton> buttonsFor(int style);
};

// The program's display title of message boxes that name none.
inline QString programTitle() { return QStringLiteral("Sedimo"); }
