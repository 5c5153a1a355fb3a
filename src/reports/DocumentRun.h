#pragma once

#include "core_ui/OutputRun.h"

#include <QPointer>

class QTextDocument;
class frmRtf;

// A report writer's run into a document window: the output's run, and
// while it lasts the box is disabled, its undo off, and it shows an empty
// stand-in while the writer writes into its document, so the text is laid
// out once when the run ends, not after every record. The run ends early
// when the window is gone.
class DocumentRun : public OutputRun
{
public:
    // The run of the document's writer, started through OutputRun's start
    // (a refusal owned by the document); null as there.
    static std::unique_ptr<DocumentRun> start(ErrPtnr::Scope &scope, frmRtf &document,
                                              Kind kind = TopLevel);
    // The run of a catalogue writing into window (none without one: a
    // bare document), started inside a scope named after the writer; false
    // when it did not start.
    static bool startFor(frmRtf *window, Kind kind, const char *writer,
                         std::unique_ptr<DocumentRun> &run);
    ~DocumentRun() override;

protected:
    bool alive() const override { return !m_doc.isNull(); }
    // After every record: a stop or a close of the window ends the run after
    // the record being written, and a record of rich text costs far more
    // than the events.
    qint64 eventsEveryMs() const override { return 0; }
    void prepare() override;

private:
    DocumentRun(frmRtf &document, Kind kind);

    QPointer<frmRtf> m_doc;
    QPointer<QTextDocument> m_text; // the document written while the stand-in shows
};
