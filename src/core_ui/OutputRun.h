#pragma once

#include "core_ui/WaitCursor.h"

#include <QtGlobal>

#include <functional>
#include <memory>

namespace ErrPtnr {
class Scope;
}

class QObject;
class Recordset;

// One output's run (a list, a page, a workbook, a map or geodata file, a
// register backup, a document report), from its start to every way it ends
// (done, stopped, an error left): clears the stop flag, shows the progress
// window with its stop button and one wait cursor; at the end it undoes all
// of that and closes the recordset the output owns. One output at a time:
// while a top-level run is active a second one is refused before it writes
// (with a message); an embedded run (a list or catalogue written inside
// another output) nests inside the outer one and changes nothing.
class OutputRun
{
public:
    enum Kind { TopLevel, Embedded };

    // The one way an output starts, as a step of scope: null when it did not
    // start (no progress window, whose error went to scope) or was refused
    // (another top-level output runs: said so, the box owned by owner, the
    // main window when none).
    static std::unique_ptr<OutputRun> start(ErrPtnr::Scope &scope, Kind kind = TopLevel,
                                            QObject *owner = nullptr);
    virtual ~OutputRun();
    OutputRun(const OutputRun &) = delete;
    OutputRun &operator=(const OutputRun &) = delete;

    // The recordset the output owns: closed when the run ends. The run keeps
    // a handle of its own, so the caller's recordset may end before the run.
    void ownRecordset(Recordset &rs);

    // The number of records; the progress window's bar runs over them.
    void setCount(qint32 count);
    // Record n is being written: the bar and "Datensatz Nr. n wird
    // exportiert" in the status bar.
    void showRecord(qint32 n);
    // Pending events handled now (a click on the stop button or a close
    // arrives); false when the run is to stop.
    bool letEventsThrough();
    // Record n was written: it shows, and pending events are handled when
    // a few milliseconds passed since they last were (a run of thousands of
    // records would otherwise take as long serving events as writing);
    // false when the run is to stop.
    bool next(qint32 n);
    // Writes the recordset's rows from the current one to its end, one
    // write per row, counting them as above and handling events after each;
    // ends early when the run is to stop (after the row being written) or
    // the write says false (an error the user chose to leave the writer at).
    void forEachRecord(Recordset &rs, const std::function<bool()> &write);

    // Pending events handled as a file output's next(n) handles them (now:
    // whatever the time), for an output written inside another one's run or
    // without one.
    static void serveEvents(bool now = false);
    // The user asked the run to stop.
    static bool stopped();
    // A top-level run is active.
    static bool active();
    // When a top-level run is active: says so (owned by owner) and answers
    // true; an output about to start then does nothing.
    static bool refuseIfActive(QObject *owner);

protected:
    explicit OutputRun(Kind kind) : m_kind(kind) {}
    // The start of the runs of a kind of their own (the document window's):
    // make builds the run, begin then does the preparations; null as start.
    static std::unique_ptr<OutputRun> startWith(ErrPtnr::Scope &scope, QObject *owner,
                                                const std::function<OutputRun *()> &make);
    // This run did the preparations (it is no nested one).
    bool prepared() const { return m_prepared; }
    // How often next(n) lets pending events through at most, in
    // milliseconds (0: after every record).
    virtual qint64 eventsEveryMs() const;
    // False once what the run writes into is gone: the run is to stop.
    virtual bool alive() const { return true; }
    // The preparations of a run of a kind of its own, once the run did the
    // shared ones (a nested run does none); its destructor undoes them.
    virtual void prepare() {}

private:
    // The preparations, or the refusal (false) when another top-level run
    // is active; throws when no progress window is installed.
    bool begin(QObject *owner);
    static void serveEventsEvery(qint64 ms);

    Kind m_kind;
    bool m_prepared = false;
    WaitCursor m_wait{WaitCursor::Later};
    std::unique_ptr<Recordset> m_owned;
};
