#include "clsShapes.h"

#include "ShapeError.h"
#include "ShapeSupport.h"
#include "clsShape.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Releasing a map's hundred thousand shapes costs the window as much as
// drawing a good part of them, right when it builds the next collection.
// Large collections are handed to a thread of their own that lets go of
// them instead; a shape the program still holds elsewhere lives on as it
// would. The thread is started at the first large release and finishes
// whatever it was handed before the program ends.
//
// The thread yields to every other: a map builds and draws its next
// collection on every core it has, and releasing the last one beside it at
// the same priority would slow it down. Where it has not caught up
// with the collections handed over, the next one is released at once by
// the thread that lets go of it, so no more than that wait.
class Releaser
{
public:
    using Shapes = std::vector<clsShapes::ShapeRef>;

    static void release(Shapes &&shapes)
    {
        // A small collection costs less to release than to hand over.
        constexpr std::size_t worthHandingOver = 2048;
        if (shapes.size() < worthHandingOver || gone) {
            shapes.clear();
            return;
        }
        instance().handOver(std::move(shapes));
    }

    ~Releaser()
    {
        gone = true; // a collection released after this releases its shapes itself
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    static Releaser &instance()
    {
        static Releaser releaser;
        return releaser;
    }

    void handOver(Shapes &&shapes)
    {
        // Collections waiting before this one is released here instead.
        constexpr std::size_t mostWaiting = 2;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
            if (m_pending.size() < mostWaiting) {
                m_pending.push_back(std::move(shapes));
                shapes = Shapes();
            }
        }
        m_wake.notify_one();
        shapes.clear();
    }

    void run()
    {
#ifdef Q_OS_LINUX
        // The lowest priority of the thread alone (its own nice value); where
        // the system refuses, it runs as any other.
        setpriority(PRIO_PROCESS, id_t(gettid()), 19);
#endif
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_pending.empty(); });
            if (m_pending.empty())
                return; // stopping, and nothing left
            Shapes shapes = std::move(m_pending.front());
            m_pending.pop_front();
            lock.unlock();
            shapes.clear();
            lock.lock();
        }
    }

    static inline bool gone = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Shapes> m_pending;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace

clsShapes::clsShapes() = default;

clsShapes::~clsShapes()
{
    Releaser::release(std::move(m_shapes));
}

qint32 clsShapes::Count() const
{
    return qint32(m_shapes.size());
}

clsShapes::ShapeRef clsShapes::Item(qint32 inIdx) const
{
    if (inIdx < 1 || inIdx > Count())
        throw ShapeError(ShapeError::SubscriptOutOfRange, "Subscript out of range");
    return m_shapes[size_t(inIdx - 1)];
}

void clsShapes::Add(const ShapeRef &inNew)
{
    m_shapes.push_back(inNew);
}

void clsShapes::Add(ShapeRef &&inNew)
{
    m_shapes.push_back(std::move(inNew));
}

void clsShapes::Reserve(qint32 count)
{
    if (count > 0)
        m_shapes.reserve(size_t(count));
}

void clsShapes::Remove(qint32 inIdx)
{
    if (inIdx < 1 || inIdx > Count())
        throw ShapeError(ShapeError::SubscriptOutOfRange, "Subscript out of range");
    m_shapes.erase(m_shapes.begin() + (inIdx - 1));
}

void clsShapes::Draw(QPainter *inDC, qint16 ShapeType, qint32 ShapeKind, bool LineOnly)
{
    ShapeDrawRun run(inDC);
    for (const ShapeRef &shape : m_shapes) {
        if (ShapeKind != 0 && shape->ShapeKind() != ShapeKind)
            continue;
        if (ShapeType != 0 && shape->ShapeType() != ShapeType)
            continue;
        shape->DrawInRun(inDC, LineOnly, run);
    }
}

std::vector<std::vector<IShape *>>
clsShapes::Select(const std::vector<std::pair<qint16, qint32>> &filters) const
{
    std::vector<std::vector<IShape *>> selected(filters.size());
    for (const ShapeRef &shape : m_shapes) {
        const qint16 type = shape->ShapeType();
        const qint32 kind = shape->ShapeKind();
        for (std::size_t i = 0; i < filters.size(); ++i) {
            const auto &[ShapeType, ShapeKind] = filters[i];
            if ((ShapeKind == 0 || kind == ShapeKind) && (ShapeType == 0 || type == ShapeType))
                selected[i].push_back(shape.get());
        }
    }
    return selected;
}

std::size_t clsShapes::DrawBand(QPainter *inDC, qint32 top, qint32 bottom,
                                const std::vector<IShape *> &shapes, bool LineOnly)
{
    const ShapeSupport::BandRows rows(top, bottom);
    ShapeDrawRun run(inDC);
    std::size_t drawn = 0;
    while (drawn < shapes.size() && shapes[drawn]->DrawInBand(inDC, LineOnly, run))
        ++drawn;
    return drawn;
}

void clsShapes::DrawFrom(QPainter *inDC, const std::vector<IShape *> &shapes, std::size_t first,
                         bool LineOnly)
{
    ShapeDrawRun run(inDC);
    for (std::size_t i = first; i < shapes.size(); ++i)
        shapes[i]->DrawInRun(inDC, LineOnly, run);
}

std::array<QString, 2> clsShapes::getSVG(qint32 ShapeType)
{
    std::array<QString, 2> res;
    forEachSVG(ShapeType, [&res](const QString &shape, const QString &label) {
        res[0] += QLatin1String("\r\n") + shape;
        res[1] += label;
    });
    return res;
}

void clsShapes::forEachSVG(
    qint32 ShapeType, const std::function<void(const QString &shape, const QString &label)> &take)
{
    QString label;
    for (const ShapeRef &shape : m_shapes) {
        if (ShapeType != 0 && shape->ShapeType() != ShapeType)
            continue;
        const QString text = shape->getSVG();
        label.clear();
        if (shape->ShapeType() != 5) { // an inner contour gets no label
            const POINTAPI_L first = ShapeSupport::element(shape->ShapePointList(), 0);
            label += QLatin1String("<text font-family=\"Arial\" font-size=\"10pt\" x=\"");
            ShapeSupport::appendCoordText(label, first.x);
            label += QLatin1String("\" y=\"");
            ShapeSupport::appendCoordText(label, first.y);
            label += QLatin1String("\">");
            ShapeSupport::appendXmlEscaped(label, shape->ShapeName());
            label += QLatin1String("</text>\r\n");
        }
        take(text, label);
    }
}

void clsShapes::Offset(qint32 inX, qint32 inY)
{
    for (const ShapeRef &shape : m_shapes) {
        shape->setShapePosX(inX);
        shape->setShapePosY(inY);
    }
}

clsShapes::ShapeRef clsShapes::getShapeByShapeID(qint32 ShapeID, qint32 &ColIndex) const
{
    ColIndex = -1;
    qint32 position = 1;
    for (const ShapeRef &shape : m_shapes) {
        if (shape->ShapeID() == ShapeID) {
            ColIndex = position;
            return shape;
        }
        ++position;
    }
    return nullptr;
}

qint32 clsShapes::HitTest(qint32 inX, qint32 inY)
{
    for (const ShapeRef &shape : m_shapes) {
        if (shape->HitTest(inX, inY))
            return shape->ShapeID();
    }
    return 0;
}
