#pragma once

#include <QPointer>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace ErrPtnr {
class Scope;
}

class QObject;
class QTextDocument;
class QWidget;
class Recordset;
class frmRtf;

// One report writer's run into a document window, from its start to every
// way it ends (done, stopped, an error left): clears the stop flag, shows
// the progress window, disables the box, switches its undo off and shows
// one wait cursor; the box shows an empty stand-in while the writer writes
// into its document, so the text is laid out once when the run ends, not
// after every record. At the end it undoes all of that and closes the
// recordset the writer owns. While a top-level run is active, a second one is refused
// before it writes (with a message); an embedded run (a catalogue written
// inside another) nests inside the outer one and changes nothing.
class ReportRun
{
public:
    enum Kind { TopLevel, Embedded };

    explicit ReportRun(frmRtf &document, Kind kind = TopLevel);
    // A run that writes a file, without a document window (lists, pages,
    // exports, map files): the same flag, refusal, stop flag, progress
    // window and cursor.
    explicit ReportRun(QWidget *owner, Kind kind = TopLevel);
    ~ReportRun();
    // A top-level file run owned by the main window, started as a step of
    // scope (no progress window is an error reported there); null when it
    // did not start or another output is running.
    static std::unique_ptr<ReportRun> startForFile(ErrPtnr::Scope &scope);
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    // True when another top-level run is active: the writer writes nothing.
    bool refused() const { return m_refused; }
    // The recordset the writer owns: closed when the run ends.
    void ownRecordset(Recordset &rs) { m_owned = &rs; }

    // The number of records; the progress window's bar runs over them.
    void setCount(qint32 count);
    // Record n is being written: the bar and "Datensatz Nr. n wird
    // exportiert" in the status bar.
    void showRecord(qint32 n);
    // Pending events handled (a click on the stop button or a close
    // arrives); false when the run is to stop.
    bool letEventsThrough();
    // Both, after record n was written.
    bool next(qint32 n);
    // Writes the recordset's rows from the current one to its end, one
    // write per row, counting them as above; ends early when the run is to
    // stop (after the row being written) or the write says false (an error
    // the user chose to leave the writer at).
    void forEachRecord(Recordset &rs, const std::function<bool()> &write);
    // The user asked the run to stop.
    static bool stopped();
    // A top-level run is active.
    static bool active();
    // When a top-level run is active: says so (owned by owner) and answers
    // true; a run about to start then does nothing.
    static bool refuseIfActive(QObject *owner);

private:
    void start();

    QPointer<frmRtf> m_doc;
    bool m_windowless = false;
    Kind m_kind;
    bool m_refused = false;
    bool m_owner = false; // this run did the preparations
    Recordset *m_owned = nullptr;
    QPointer<QTextDocument> m_text; // the document written while the stand-in shows
};
