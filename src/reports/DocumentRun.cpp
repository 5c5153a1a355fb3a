#include "DocumentRun.h"

#include "core/ErrPtnr.h"
#include "frmRtf.h"

#include <QSizeF>
#include <QTextDocument>

DocumentRun::DocumentRun(frmRtf &document, Kind kind) : OutputRun(kind), m_doc(&document) {}

std::unique_ptr<DocumentRun> DocumentRun::start(ErrPtnr::Scope &scope, frmRtf &document,
                                                Kind kind)
{
    std::unique_ptr<OutputRun> run =
        startWith(scope, &document, [&] { return new DocumentRun(document, kind); });
    return std::unique_ptr<DocumentRun>(static_cast<DocumentRun *>(run.release()));
}

bool DocumentRun::startFor(frmRtf *window, Kind kind, const char *writer,
                           std::unique_ptr<DocumentRun> &run)
{
    if (!window)
        return true;
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(QStringLiteral("frmRtf"), QString::fromLatin1(writer));
    run = start(scope, *window, kind);
    return run != nullptr;
}

void DocumentRun::prepare()
{
    frmRtf &document = *m_doc;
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

DocumentRun::~DocumentRun()
{
    if (!prepared())
        return;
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
