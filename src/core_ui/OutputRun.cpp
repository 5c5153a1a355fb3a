/*
 * Carries an output from start to end as one object. Starting it prepares the progress window, the
 * wait cursor and a process-wide active flag, and the destructor takes them back, so a run ends
 * when its owner lets the returned pointer go. In between, the writer reports its records, which
 * shows their numbers, lets pending events in and answers whether to go on. The active flag and
 * the event timer are shared by all runs, nested ones included.
 */
#include "core_ui/OutputRun.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/db/Recordset.h"
#include "core_ui/Navigation_status.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// How often a long run lets pending events through at most.
constexpr qint64 kOutputEventsEveryMs = 20;

bool &outputRunActive()
{
    static bool active = false;
    return active;
}

QElapsedTimer &sinceOutputEvents()
{
    static QElapsedTimer timer;
    return timer;
}

} // namespace

bool OutputRun::refuseIfActive(QObject *owner)
{
    if (!outputRunActive())
        return false;
    DialogService::msgBox(
        QStringLiteral("Es läuft bereits eine Ausgabe. Bitte warten Sie, bis sie "
                       "beendet ist, oder stoppen Sie sie."),
        MsgStyle::OKOnly | MsgStyle::Information, QStringLiteral("Hinweis"), owner);
    return true;
}

std::unique_ptr<OutputRun> OutputRun::start(ErrPtnr::Scope &scope, Kind kind, QObject *owner)
{
    return startWith(scope, owner, [kind] { return new OutputRun(kind); });
}

std::unique_ptr<OutputRun> OutputRun::startWith(ErrPtnr::Scope &scope, QObject *owner,
                                                const std::function<OutputRun *()> &make)
{
    std::unique_ptr<OutputRun> run(make());
    bool started = false;
    // Two ways lead to null: the step failed because begin threw, or begin answered false after a
    // refusal. The run is destroyed in both, and its destructor undoes only what m_prepared says
    // was done.
    if (!scope.step([&] { started = run->begin(owner ? owner : Module1::mainWindow()); }) ||
        !started)
        return nullptr;
    // Called here and not from a constructor, where the override of a derived run would not be
    // reached yet.
    if (run->m_prepared)
        run->prepare();
    return run;
}

bool OutputRun::begin(QObject *owner)
{
    // An embedded run is let in without preparing anything, so m_prepared stays false and its end
    // leaves the outer run's window and flag alone. With no run active, an embedded one prepares
    // like a top-level one.
    if (outputRunActive())
        return m_kind == Embedded || !refuseIfActive(owner); // embedded: inside the outer run
    // Cleared before the progress window appears, so that a stop left from an earlier run does not
    // end this one and a click on the new button is not lost.
    Navigation::setStopAusgabe(false);
    // Throws when no progress window is installed: nothing is prepared yet,
    // and a run that cannot offer its stop button does not start.
    Navigation::showProgress();
    // Set as soon as the window shows: if a later line throws, the destructor still hides it.
    m_prepared = true;
    outputRunActive() = true;
    m_wait.show();
    // An invalid timer makes the first call for events handle them at once.
    sinceOutputEvents().invalidate();
    return true;
}

void OutputRun::ownRecordset(Recordset &rs)
{
    m_owned = std::make_unique<Recordset>(rs);
}

OutputRun::~OutputRun()
{
    // Comes before the m_prepared test because a nested run closes its own recordset too.
    if (m_owned && m_owned->isOpen())
        m_owned->close();
    if (!m_prepared)
        return;
    // An exception must not leave a destructor, and the cursor and the flag below still have to be
    // reset.
    try {
        Navigation::hideProgress();
    } catch (...) {
        // No progress window to hide: nothing more to undo for it.
    }
    m_wait.release();
    outputRunActive() = false;
}

void OutputRun::setCount(qint32 count)
{
    Navigation::remoteWriteProgressBar(count, QStringLiteral("Max"));
}

void OutputRun::showRecord(qint32 n)
{
    Navigation::remoteWriteProgressBar(n, QStringLiteral("Value"));
    Navigation::setStatusText(1, QStringLiteral("Datensatz Nr. ") + QString::number(n) +
                                     QStringLiteral(" wird exportiert"));
}

qint64 OutputRun::eventsEveryMs() const
{
    return kOutputEventsEveryMs;
}

void OutputRun::serveEventsEvery(qint64 ms)
{
    QElapsedTimer &since = sinceOutputEvents();
    // With ms at 20, events handled 12 ms ago are not handled again yet; with ms at 0 they are
    // handled on every call.
    if (ms > 0 && since.isValid() && since.elapsed() < ms)
        return;
    QCoreApplication::processEvents();
    since.start();
}

void OutputRun::serveEvents(bool now)
{
    serveEventsEvery(now ? 0 : kOutputEventsEveryMs);
}

bool OutputRun::letEventsThrough()
{
    serveEvents(true);
    return !stopped() && alive();
}

bool OutputRun::next(qint32 n)
{
    showRecord(n);
    serveEventsEvery(eventsEveryMs());
    return !stopped() && alive();
}

void OutputRun::forEachRecord(Recordset &rs, const std::function<bool()> &write)
{
    setCount(qint32(rs.recordCount()));
    for (qint32 n = 1; !rs.isEOF(); ++n) {
        // The record's number shows while it is written.
        showRecord(n);
        // A false answer leaves rs on the row just tried. A stop is noticed only after moveNext,
        // so rs then stands on the following row.
        if (!write())
            return;
        rs.moveNext();
        if (!letEventsThrough())
            break;
    }
}

bool OutputRun::stopped()
{
    return Navigation::stopAusgabe();
}

bool OutputRun::active()
{
    return outputRunActive();
}
