// The guard around event delivery: an exception that escapes the handler of
// an event (a button's slot, a queued call, a timer) reaches the error
// dialog, the answer is obeyed, and the program goes on with the next event.
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "testsupport/TestFixtures.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <stdexcept>

namespace {

// The button's click runs whatever `failure` holds at that moment, so one fixture serves handlers
// that throw anything or nothing. The button is a child of `window` and is freed with it.
class EventGuard : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        window.setObjectName(u("frmProbe"));
        button = new QPushButton(u("Speichern"), &window);
        button->setObjectName(u("btnSpeichern"));
        button->resize(120, 30);
        QObject::connect(button, &QPushButton::clicked, &window, [this] {
            // Counted before the handler runs, so a run that ends in an exception still counts.
            ++runs;
            failure();
        });
        window.show();
    }

    // The error dialogs shown since the transcript held `from` entries.
    QList<QJsonObject> errorsSince(qsizetype from) const
    {
        // Callers note the transcript's size before an event and pass it as `from`; with no new
        // entries the list comes back empty.
        QList<QJsonObject> out;
        const auto &t = dialogs().transcript();
        for (qsizetype i = from; i < t.size(); ++i)
            if (t.at(i).value(u("kind")).toString() == u("error"))
                out << t.at(i);
        return out;
    }

    QWidget window;
    QPushButton *button = nullptr;
    int runs = 0;
    // Must be set before the first click: calling an empty std::function throws an exception of
    // its own.
    std::function<void()> failure;
};

} // namespace

TEST_F(EventGuard, ExceptionFromAHandlerReachesTheErrorDialogAndTheProgramGoesOn)
{
    struct Case
    {
        const char *how;
        std::function<void()> failure;
        std::function<void(QPushButton *)> deliver;
        const char *text; // in the error dialog's description
    };
    const Case cases[] = {
        {"mouse click, program error",
         [] { throw SedimoError(91, u("Objektvariable oder With-Blockvariable nicht festgelegt")); },
         [](QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); },
         "Objektvariable oder With-Blockvariable nicht festgelegt"},
        {"queued call, library error",
         [] { throw std::runtime_error("vector::_M_range_check"); },
         [](QPushButton *b) {
             // The queued call only posts an event; processEvents then delivers it, so the
             // exception starts inside event delivery and not in a direct call from the test.
             QMetaObject::invokeMethod(b, [b] { b->click(); }, Qt::QueuedConnection);
             QCoreApplication::processEvents();
         },
         "vector::_M_range_check"},
        {"timer, no exception class",
         [] { throw 42; },
         [](QPushButton *b) {
             QTimer::singleShot(0, b, [b] { b->click(); });
             // The timer fires only while events are processed, which this wait does for 20 ms.
             QTest::qWait(20);
         },
         "Unbekannter Ausnahmefehler"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        failure = c.failure;
        const int before = runs;
        // The answer has to be queued before the event is delivered, because the dialog asks for
        // it during delivery.
        script({u("error: 2")});
        const qsizetype from = dialogs().transcript().size();
        c.deliver(button);
        EXPECT_EQ(runs, before + 1);
        const QList<QJsonObject> errors = errorsSince(from);
        // Stops the test here on a wrong count, since first() below needs an entry.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().value(u("text")).toString().contains(u(c.text)))
            << errors.first().value(u("text")).toString().toStdString();
        // The dialog names the object that received the event, here by the button's object name.
        EXPECT_EQ(errors.first().value(u("module")).toString(), u("btnSpeichern"));
        EXPECT_EQ(errors.first().value(u("answer")).toInt(), 2);
    }
    // The program goes on: the next click runs the handler as before.
    failure = [] {};
    QTest::mouseClick(button, Qt::LeftButton);
    // Three failing runs from the table and this one make 4.
    EXPECT_EQ(runs, 4);
    // Answer 2 goes on with the program, so no case asked for its end.
    EXPECT_EQ(endCalls(), 0);
}

TEST_F(EventGuard, AnswerEndEndsTheProgramAndRepeatDoesNotDeliverTheEventAgain)
{
    failure = [] { throw SedimoError(5, u("Unzulässiger Prozeduraufruf oder ungültiges Argument")); };
    script({u("error: 3")});
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(endCalls(), 1);
    script({u("error: 0")});
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 2) << "a handler that failed half-way is not run a second time";
    // Still the one end from answer 3; answer 0 adds none.
    EXPECT_EQ(endCalls(), 1);
}
