#include "core_ui/EventForwarder.h"
#include "core_ui/RecordForm.h"

#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Where the forwarder of a window hangs: on the window itself (most windows) or on one
// of its controls (the feature window's section tree).
enum class ForwarderOwner { Window, Control };

// A window whose handler reads its controls, as the finds window's reads its tree's
// viewport whatever the event. It counts the events the handler sees once the window's
// destructor has begun, when its controls are about to be freed.
class ForwardingWindow : public RecordWindow
{
public:
    ForwardingWindow(ForwarderOwner owner, int *lateEvents) : m_lateEvents(lateEvents)
    {
        auto *frame = new QFrame(this);
        tree = new QTreeWidget(frame);
        box = new QLineEdit(frame);
        QObject *holder = owner == ForwarderOwner::Window ? static_cast<QObject *>(this) : tree;
        auto *events = new EventForwarder(holder, [this](QObject *watched, QEvent *) {
            if (m_going)
                ++*m_lateEvents;
            // Reads the controls, as a real handler does.
            m_viewportTyped = watched == tree->viewport() && !box->text().isEmpty();
            return false;
        });
        for (QObject *o : std::initializer_list<QObject *>{tree->viewport(), tree, box, frame})
            o->installEventFilter(events);
    }
    ~ForwardingWindow() override { m_going = true; }

    bool leseDaten() override { return true; }
    bool SchreibeDaten() override { return true; }

    QTreeWidget *tree = nullptr;
    QLineEdit *box = nullptr;

private:
    int *m_lateEvents;
    bool m_going = false;
    bool m_viewportTyped = false;
};

TEST(EventForwarderRelease, NoHandlerRunsOnceTheWindowGoes)
{
    for (ForwarderOwner owner : {ForwarderOwner::Window, ForwarderOwner::Control}) {
        for (bool shown : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "owner " << int(owner) << ", shown " << shown);
            int lateEvents = 0;
            int liveEvents = 0;
            auto *window = new ForwardingWindow(owner, &lateEvents);
            // The forwarder works while the window lives.
            auto *counter = new EventForwarder(window, [&](QObject *, QEvent *) {
                ++liveEvents;
                return false;
            });
            window->box->installEventFilter(counter);
            window->box->setText(QStringLiteral("x"));
            if (shown) {
                window->show();
                window->box->setFocus();
            }
            QEvent probe(QEvent::User);
            QCoreApplication::sendEvent(window->box, &probe);
            EXPECT_GE(liveEvents, 1);
            delete window;
            EXPECT_EQ(lateEvents, 0);
        }
    }
}

TEST(EventForwarderRelease, ReleaseLeavesOtherFiltersAndTheControlsInPlace)
{
    QWidget owner;
    auto *box = new QLineEdit(&owner);
    int forwarded = 0;
    auto *events = new EventForwarder(&owner, [&](QObject *, QEvent *) {
        ++forwarded;
        return false;
    });
    box->installEventFilter(events);
    QEvent probe(QEvent::User);
    QCoreApplication::sendEvent(box, &probe);
    ASSERT_EQ(forwarded, 1);

    EventForwarder::releaseAll(&owner);
    EXPECT_EQ(owner.findChild<QLineEdit *>(), box);
    QCoreApplication::sendEvent(box, &probe);
    EXPECT_EQ(forwarded, 1);
}

} // namespace
