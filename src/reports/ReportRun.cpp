#include "ReportRun.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/db/Recordset.h"
#include "core_ui/Navigation_status.h"
#include "frmRtf.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSizeF>
#include <QWidget>
#include <QTextDocument>

namespace {
bool &topLevelActive()
{
    static bool active = false;
    return active;
}
} // namespace

bool ReportRun::refuseIfActive(QObject *owner)
{
    if (!topLevelActive())
        return false;
    DialogService::msgBox(
        QStringLiteral("Es läuft bereits eine Ausgabe. Bitte warten Sie, bis sie "
                       "beendet ist, oder stoppen Sie sie."),
        MsgStyle::OKOnly | MsgStyle::Information, QStringLiteral("Hinweis"), owner);
    return true;
}

ReportRun::ReportRun(frmRtf &document, Kind kind) : m_doc(&document), m_kind(kind)
{
    if (topLevelActive()) {
        if (kind == TopLevel)
            m_refused = refuseIfActive(&document);
        return; // embedded: inside the outer run
    }
    start();
    document.setWriting(true);
    document.rtfTextControl->setEnabled(false);
    // The writers write into the document through the window's sink; the
    // box meanwhile shows a stand-in and lays nothing out. The window keeps
    // the document alive while the box does not hold it.
    m_text = document.rtfTextControl->document();
    m_text->setParent(&document);
    document.rtfTextControl->setDocument(new QTextDocument(document.rtfTextControl));
    // Without a page its layout does nothing until the box sets the page again.
    m_text->setPageSize(QSizeF());
    m_text->setUndoRedoEnabled(false);
    document.rtfTextControl->setUndoRedoEnabled(false);
}

ReportRun::ReportRun(QWidget *owner, Kind kind) : m_windowless(true), m_kind(kind)
{
    if (topLevelActive()) {
        if (kind == TopLevel)
            m_refused = refuseIfActive(owner);
        return;
    }
    start();
}

std::unique_ptr<ReportRun> ReportRun::startForFile(ErrPtnr::Scope &scope)
{
    std::unique_ptr<ReportRun> run;
    if (!scope.step([&] {
            run = std::make_unique<ReportRun>(qobject_cast<QWidget *>(Module1::mainWindow()));
        }) ||
        !run || run->refused())
        return nullptr;
    return run;
}

void ReportRun::start()
{
    Navigation::setStopAusgabe(false);
    // Throws when no progress window is installed: nothing is prepared yet,
    // and a run that cannot offer its stop button does not start.
    Navigation::showProgress();
    m_owner = true;
    topLevelActive() = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ReportRun::~ReportRun()
{
    if (m_owned && m_owned->isOpen())
        m_owned->close();
    if (!m_owner)
        return;
    try {
        Navigation::hideProgress();
    } catch (...) {
        // No progress window to hide: nothing more to undo for it.
    }
    QApplication::restoreOverrideCursor();
    topLevelActive() = false;
    if (m_doc && m_text) {
        // The box holds its document again (the stand-in goes) and lays it
        // out, the visible part first.
        m_text->setParent(m_doc->rtfTextControl);
        m_doc->rtfTextControl->setDocument(m_text);
        m_doc->layoutControls();
    }
    if (m_doc) {
        m_doc->rtfTextControl->setUndoRedoEnabled(true);
        m_doc->rtfTextControl->setEnabled(true);
        m_doc->setWriting(false);
    }
}

void ReportRun::setCount(qint32 count)
{
    Navigation::remoteWriteProgressBar(count, QStringLiteral("Max"));
}

void ReportRun::showRecord(qint32 n)
{
    Navigation::remoteWriteProgressBar(n, QStringLiteral("Value"));
    Navigation::setStatusText(1, QStringLiteral("Datensatz Nr. ") + QString::number(n) +
                                     QStringLiteral(" wird exportiert"));
}

bool ReportRun::letEventsThrough()
{
    QCoreApplication::processEvents();
    return !stopped() && (m_windowless || m_doc);
}

bool ReportRun::next(qint32 n)
{
    showRecord(n);
    return letEventsThrough();
}

void ReportRun::forEachRecord(Recordset &rs, const std::function<bool()> &write)
{
    setCount(qint32(rs.recordCount()));
    for (qint32 n = 1; !rs.isEOF(); ++n) {
        // The record's number shows while it is written.
        showRecord(n);
        if (!write())
            return;
        rs.moveNext();
        if (!letEventsThrough())
            break;
    }
}

bool ReportRun::stopped()
{
    return Navigation::stopAusgabe();
}

bool ReportRun::active()
{
    return topLevelActive();
}
