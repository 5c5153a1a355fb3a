#pragma once

#include "FieldValue.h"
#include "SedimoError.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// The error reporter: the rolling call trace and the error dialog through
// which every procedure hands its run-time errors to the user and obeys the
// answer.
namespace ErrPtnr {

// Answers of OnError.
enum Answer : qint16 {
    Reconnected = -1, // silent reconnect after a lost server connection: leave
    Repeat = 0,       // run the failed step again
    Continue = 1,     // go on with the next step
    Leave = 2,        // leave the procedure with its result so far
    End = 3,          // end the program at once
};

constexpr int MaxEntries = 40;

// Records a call entry "hh:mm:ss " + a (newest first, at most 40 entries);
// the time-stamped text is written back into a.
void CallStack(QString &a);
void CallStack(const QString &a);
// Records "\t" + name + ":\t" + value text directly below the newest entry.
void CallStackParam(const QString &paramName, const FieldValue &v);
// The value text of a parameter entry: "[ARRAY]", "[NULL]", "[EMPTY]",
// "[NOTHING]", "[OBJECT:" + class + "]" or the value as text.
QString paramValueText(const FieldValue &v);
// The entry list, newest first.
QStringList entries();

// The error that OnError reports; the step helper sets it before it calls
// OnError, as the caller's error trap would.
void setCurrentError(const SedimoError &e);
const SedimoError &currentError();

// Shows the error dialog for the current error and returns the answer
// (Repeat, Continue, Leave, End) or Reconnected after a silent reconnect.
// contBits: bit i shows the button of answer i; every caller passes 255.
qint16 OnError(const QString &aktModul, const QString &aktProc, quint8 contBits = 255);
// How many errors OnError answered with Leave or Reconnected so far: a run
// of many procedures compares it before and after a part to learn that one
// of them was left, however deep.
quint64 leaveCount();

// The program line shown in the dialog's title and the protocol
// ("Sedimo  V1.6.790"); an empty text lets the next OnError build it again.
void SetProgInfo(const QString &text);
QString progInfo();

// Escapes a text for a mailto link; the result is also written back.
QString SetSyntax(QString &str1);
// The part of s before its first NUL; "" when s holds no NUL.
QString lpstrToString(const QString &s);

// What the error dialog shows and the protocol is built from.
struct ErrorReport
{
    QString windowTitle;  // program line + " - Fehlermeldung"
    QString label0;       // number + " (" + description + ")"
    QString text1;        // the description box: database error text or label0
    QString modul;        // value label 1
    QString proc;         // value label 2
    QString line;         // value label 3
    QStringList callStack; // newest first
    quint8 contBits = 255;
    QString protocol;     // the full error protocol (CR LF line ends)
};
// The error protocol of a report (70-dash rules, CALLSTACK, SYSTEMINFO,
// PROGRAMMINFO blocks; every line ended by CR LF).
QString buildProtocol(const ErrorReport &r);
// The last report shown (for the dialog's protocol actions and tests).
const ErrorReport &lastReport();

// The protocol as printed: cut at CR LF, each line word-wrapped at 73
// columns (a line's words each keep their trailing blank, one blank is
// appended to every line); a continuation line starts with 20 blanks that
// do not count, a single word longer than the line is printed unbroken, and
// an empty line prints as one blank.
QStringList wrapProtocolForPrint(const QString &protocol);
// The protocol file of the save and mail actions: "Sedimo.ERR" in the data
// folder.
QString protocolFilePath();
// Writes the protocol to the protocol file (replaced; Windows-1252, the
// text followed by CR LF).
void writeProtocolFile(const QString &protocol);

// The support contact of the dialog's notice, of the mail links and the
// maker's web site: settings of the installation (Settings.ini, section
// "Support", keys "Telefon", "EMail" and "Web"), trimmed; empty when not set
// up, and then the places that show them leave them out or are disabled.
QString supportPhone();
QString supportMail();
QString makerWebAddress();

// Ends the program at once: no further code of the program runs. Tests
// replace the hook; the default ends the process without clean-up.
using EndHook = std::function<void()>;
void setEndHook(EndHook hook);
void endProgram();

// Test support: forget the call trace, the program line and the current error.
void resetForTests();

// A procedure's registration with the reporter and its numbered steps.
//
//   ErrPtnr::Scope scope("Module1", "Function splitWithoutDelimeter() v Variant");
//   scope.step([&] { ... });    // 1
//   scope.step([&] { ... });    // 2
//   return result;              // after "leave": what the result holds now
//
// A failing step runs the optional clean-up, then OnError, and obeys the
// answer: Repeat runs the step again, Continue goes on with the next step,
// Leave (and Reconnected) skips every later step, End calls the end hook.
class Scope
{
public:
    Scope(const QString &object, const QString &declaration,
          std::function<void()> cleanup = {});
    Scope(const QObject *object, const QString &declaration,
          std::function<void()> cleanup = {});
    // A procedure that hands its failures to the error dialog under
    // object/procName but records no call entry of its own.
    static Scope withoutEntry(const QString &object, const QString &procName);
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

    // Adds a parameter entry to the trace.
    Scope &param(const QString &name, const FieldValue &v);
    // Runs one step; true when it completed without an error.
    bool step(const std::function<void()> &f);
    // Reports an error caught by the caller outside a step; answer 1
    // behaves as 2 there. Returns true when the caller should repeat.
    bool fail(const std::exception &e);
    // True once the procedure is to be left (answer 2, -1 or 3).
    bool left() const { return m_left; }
    // The answer of the last error, or -2 when none occurred.
    qint16 lastAnswer() const { return m_lastAnswer; }

    const QString &objectName() const { return m_object; }
    // The procedure's name taken from its declaration
    // ("Function SchreibeDaten() As Boolean" gives "SchreibeDaten").
    const QString &procName() const { return m_proc; }

private:
    struct NoEntry {};
    Scope(NoEntry, const QString &object, const QString &procName);
    qint16 report(const std::exception &e);

    QString m_object;
    QString m_proc;
    std::function<void()> m_cleanup;
    bool m_left = false;
    qint16 m_lastAnswer = -2;
};

// The procedure name inside a declaration text.
QString procNameOf(const QString &declaration);

} // namespace ErrPtnr
