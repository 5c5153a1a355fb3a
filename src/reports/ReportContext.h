#pragma once

#include <QString>

#include <functional>

class CatalogueReads;
class RichTextSink;

// What the writers of one document window share: the sink they write into,
// the header line of the row layout and the window's caption. The window
// holds one for its lifetime; tests build one over a bare document.
class ReportContext
{
public:
    explicit ReportContext(RichTextSink &sink,
                           std::function<void(const QString &)> showCaption = {});

    RichTextSink &sink() { return m_sink; }

    // The row layout's header line: the excavation term and "Befund", then
    // each cell name once, in the order first added, each closed by "|".
    // It lives until the next start, so it describes the last row-layout run.
    void startHeaderLine();
    // Adds the name unless the line holds it already as a whole name
    // (case-sensitive): "Fund" is added beside "Funde".
    void addHeaderColumn(const QString &name);
    // Inserts the line, less its final "|", and a line break at the top of
    // the document.
    void insertHeaderLine();
    const QString &headerLine() const { return m_header; }

    // The reads of the catalogue being written, if it announced its records
    // (CatalogueReads::Scope); null otherwise.
    CatalogueReads *reads() const { return m_reads; }
    void setReads(CatalogueReads *reads) { m_reads = reads; }

    void setCaption(const QString &caption);
    const QString &caption() const { return m_caption; }

private:
    RichTextSink &m_sink;
    std::function<void(const QString &)> m_showCaption;
    QString m_header;
    QString m_caption;
    CatalogueReads *m_reads = nullptr;
};
