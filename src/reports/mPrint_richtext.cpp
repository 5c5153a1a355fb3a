#include "mPrint_richtext.h"

#include "core/SedimoError.h"
#include "core_ui/RichTextSink.h"
#include "mPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextEdit>
#include <memory>

namespace mPrint {

void printRichText(QTextEdit *box, int left, int top, int right, int bottom)
{
    if (!box)
        throw SedimoError::objectNotSet(QStringLiteral("mPrint"));
    QPrinter printer(QPrinter::HighResolution);
    useCurrentPrinter(printer);
    // Coordinates from the paper's edge: the margins are measured from it.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&printer))
        throw SedimoError(482, QStringLiteral("Druckerfehler"), QStringLiteral("mPrint"));

    const double dpi = printer.resolution();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // The part of the paper the printer reaches (all of it on a PDF file).
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF reach = layout.minimumMargins() * (dpi / 72.0);
    const QRectF printable = paper.marginsRemoved(reach);
    auto device = [dpi](int twips) { return twips * dpi / 1440.0; };
    // The printable rectangle at 96 dpi (15 twips a pixel).
    const double paperWTw = paper.width() * 1440.0 / dpi;
    const double paperHTw = paper.height() * 1440.0 / dpi;
    const QSizeF body((paperWTw - left - right) / 15.0, (paperHTw - top - bottom) / 15.0);
    if (body.width() <= 0 || body.height() <= 0)
        throw SedimoError(482, QStringLiteral("Die Ränder lassen keinen Platz zum Drucken."),
                          QStringLiteral("mPrint"));

    std::unique_ptr<RichTextDocument> doc(RichTextDocument::copyOf(*box->document()));
    // Laid out at 96 dpi whatever the screen's resolution: the pages break
    // where the twips say, on every machine.
    QImage at96(1, 1, QImage::Format_RGB32);
    at96.setDotsPerMeterX(3780);
    at96.setDotsPerMeterY(3780);
    doc->documentLayout()->setPaintDevice(&at96);
    doc->setDocumentMargin(0);
    doc->setPageSize(body);
    const int pages = qMax(1, doc->pageCount());
    const double scale = dpi / 96.0;
    QFont footer = box->font();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        painter.translate(device(left), device(top));
        painter.scale(scale, scale);
        painter.translate(0, -page * body.height());
        const QRectF clip(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(clip);
        // The layout draws every line that touches the clip, also the next
        // page's first line starting at its lower edge: hidden by the clip,
        // its text would still stand in the file. Half a pixel inside the
        // page only its own lines are drawn.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip.adjusted(0, 0.5, 0, -0.5);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
        // "Seite n" and three blanks end at the printable right edge; the
        // line stands centred between the text's foot and the printable
        // area's bottom.
        painter.setFont(footer);
        const QFontMetricsF metrics(footer, &printer);
        const QString label = QStringLiteral("Seite ") + QString::number(page + 1);
        const double textFoot = paper.height() - device(bottom);
        const double x =
            printable.right() - metrics.horizontalAdvance(label + QStringLiteral("   "));
        const double y = textFoot + (printable.bottom() - textFoot - metrics.height()) / 2;
        painter.drawText(QPointF(x, y + metrics.ascent()), label);
    }
    painter.end();
}

} // namespace mPrint
