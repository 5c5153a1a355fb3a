/*
 * Gathers column names into a header line and writes it at the start of the sink's document.
 * startHeaderLine() comes first, as it discards the names gathered before.
 */
#include "reports/ReportContext.h"

#include "core/Module1_state.h"
#include "core_ui/RichTextSink.h"

#include <QStringList>

ReportContext::ReportContext(RichTextSink &sink, std::function<void(const QString &)> showCaption)
    : m_sink(sink), m_showCaption(std::move(showCaption))
{
}

void ReportContext::startHeaderLine()
{
    m_header = Module1::ncAusgrabungsbezeichnung() + QStringLiteral("|Befund|");
}

void ReportContext::addHeaderColumn(const QString &name)
{
    if (m_header.split(QLatin1Char('|')).contains(name))
        return;
    m_header += name + QLatin1Char('|');
}

void ReportContext::insertHeaderLine()
{
    m_sink.select(0, 0);
    // chopped() must not remove more characters than there are, so an empty header loses none and
    // only the line break is inserted.
    m_sink.selText(m_header.chopped(m_header.isEmpty() ? 0 : 1) + QStringLiteral("\r\n"));
}

void ReportContext::setCaption(const QString &caption)
{
    m_caption = caption;
    if (m_showCaption)
        m_showCaption(caption);
}
