/*
 * Turns DOT text into an in-memory picture: renderDot parses and lays out the graph, has Graphviz
 * write PNG bytes and lets Qt decode them, and dotToPicture shows the result on a label. All calls
 * share one context, created on first use, while the graph and the PNG buffer belong to a single
 * call and are released on each of its returns.
 */
#include "mGraphiz.h"

#include "core/Module1_log.h"

#include <QLabel>
#include <QPixmap>
#include <memory>

#include <gvc.h>

namespace mGraphiz {

namespace {

int logGraphvizMessage(char *text)
{
    Module1::writeLogLine(QStringLiteral("Graphviz: ") + QString::fromUtf8(text).trimmed());
    return 0;
}

struct ContextDeleter
{
    void operator()(GVC_t *gvc) const { gvFreeContext(gvc); }
};
struct GraphDeleter
{
    void operator()(Agraph_t *g) const { agclose(g); }
};
struct RenderDataDeleter
{
    void operator()(char *data) const { gvFreeRenderData(data); }
};

// One context for the whole run: creating it loads the plugins.
GVC_t *context()
{
    static std::unique_ptr<GVC_t, ContextDeleter> gvc;
    if (!gvc) {
        // Set before the context exists, so that messages from its creation already go to the log.
        agseterrf(logGraphvizMessage);
        gvc.reset(gvContext());
    }
    return gvc.get();
}

} // namespace

QImage renderDot(const QString &dot)
{
    GVC_t *gvc = context();
    if (!gvc)
        return QImage();
    const QByteArray text = dot.toUtf8();
    std::unique_ptr<Agraph_t, GraphDeleter> graph(agmemread(text.constData()));
    if (!graph)
        return QImage();
    if (gvLayout(gvc, graph.get(), "dot") != 0)
        return QImage();
    char *raw = nullptr;
    unsigned int length = 0;
    const int rc = gvRenderData(gvc, graph.get(), "png", &raw, &length);
    std::unique_ptr<char, RenderDataDeleter> data(raw);
    // The layout data hangs on the graph, so it is freed while the graph is still alive, and after
    // a failed rendering too.
    gvFreeLayout(gvc, graph.get());
    if (rc != 0 || !data || length == 0)
        return QImage();
    return QImage::fromData(reinterpret_cast<const uchar *>(data.get()), int(length), "PNG");
}

void dotToPicture(const QString &dot, QLabel *picture)
{
    if (!picture)
        return;
    const QImage image = renderDot(dot);
    if (image.isNull())
        return;
    picture->setPixmap(QPixmap::fromImage(image));
    picture->adjustSize();
}

} // namespace mGraphiz
