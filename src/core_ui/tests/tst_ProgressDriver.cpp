/*
 * Drives the progress functions of Navigation against a recording window and checks the texts, the
 * counts and the stop flag they leave behind. The fixture installs that window as a service of
 * three callbacks, so the driver reaches it without a real dialog. The driver's calls change the
 * window's label, log and bar, and the tests compare these with the expected values. The installed
 * service and the stop flag are shared by the whole process, so both are reset before and after
 * each test.
 */
#include "core/Navigation_progress.h"

#include "core/TextLiterals.h"
#include "testsupport/TestFixtures.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The progress window as the driver sees it, writing down what it is told.
class RecordingWindow : public ProgressWindow
{
public:
    void showAusgabe() override { calls.append(u("showAusgabe")); }
    void showAsgDelete(int maximum) override { m_max = maximum; }
    int maximum() const override { return m_max; }
    void setMaximum(int maximum) override { m_max = maximum; }
    int value() const override { return m_value; }
    void setBarValue(int value) override { m_value = value; }
    // The count goes into its own field, apart from the bar's maximum; setValue hands it back
    // later.
    void setMax(int count) override
    {
        calls.append(u("setMax %1").arg(count));
        m_count = count;
    }
    // Returns the count of the last setMax. The driver gets just the position with "Value", so a
    // text such as "1 von 250" takes its 250 from here.
    int setValue(int value) override
    {
        calls.append(u("setValue %1").arg(value));
        return m_count;
    }
    void setLabelText(const QString &text) override { label = text; }
    void repaintNow() override { ++repaints; }

    // Both load and loaded return this same object, and unload does nothing because the fixture
    // owns it. The callbacks hold a bare pointer, so the service must be withdrawn before the
    // window is destroyed.
    ProgressWindowService service()
    {
        ProgressWindowService s;
        s.load = [this]() -> ProgressWindow * { return this; };
        s.loaded = [this]() -> ProgressWindow * { return this; };
        s.unload = [] {};
        return s;
    }

    QStringList calls;
    // A start value that no driver text equals, so a label left alone can be told from one set to
    // an empty text.
    QString label = u("(leer)");
    int repaints = 0;

private:
    int m_count = 0;
    int m_max = 0;
    int m_value = 0;
};

class ProgressDriverTest : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        Navigation::installProgressWindow(window.service());
        Navigation::setStopAusgabe(false);
    }
    void TearDown() override
    {
        // The window dies with the fixture, after TearDown; an empty service installed here keeps
        // its callbacks from outliving it.
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        SedimoTest::TearDown();
    }
    RecordingWindow window;
};

TEST_F(ProgressDriverTest, MaxAndValueWriteTheCountThePositionAndTheirTexts)
{
    const struct
    {
        const char *name;
        bool isImport;
        const char *maxItem;
        qint32 count;
        const char *maxLabel;
        const char *valueItem;
        qint32 value;
        const char *valueLabel;
    } cases[] = {
        {"export", false, "", 250, "Export wird vorbereitet...", "", 1,
         "Datensatz Nr. 1 von 250 wird exportiert"},
        {"import", true, "", 12, "Import wird vorbereitet...", "", 7,
         "Quelle Nr. 7 von 12 wird importiert"},
        {"item text wins over import", true, "Thumbnailerstellung", 10,
         "Thumbnailerstellung wird vorbereitet...", "Bild", 3, "Bild 3 von 10 wird verarbeitet"},
        {"table rows", false, "Zeile", 40, "Zeile wird vorbereitet...", "Zeile", 40,
         "Zeile 40 von 40 wird verarbeitet"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.calls.clear();
        // Set beforehand so that the clearing by "Max" can be seen; it is set again before
        // "Value", which must leave it standing.
        Navigation::setStopAusgabe(true);
        Navigation::remoteWriteProgressBar(c.count, u("Max"), c.isImport, u(c.maxItem));
        EXPECT_FALSE(Navigation::stopAusgabe());
        EXPECT_EQ(window.label, u(c.maxLabel));
        Navigation::setStopAusgabe(true);
        Navigation::remoteWriteProgressBar(c.value, u("Value"), c.isImport, u(c.valueItem));
        EXPECT_EQ(window.label, u(c.valueLabel));
        // Only a new maximum clears the flag.
        EXPECT_TRUE(Navigation::stopAusgabe());
        EXPECT_EQ(window.calls,
                  QStringList({u("setMax %1").arg(c.count), u("setValue %1").arg(c.value)}));
    }
}

// The word is compared whole and with its case: "max", "Maximum" and " Max" with a leading space
// all count as unknown and touch neither window nor flag.
TEST_F(ProgressDriverTest, OtherWordsThanMaxAndValueChangeNothing)
{
    Navigation::setStopAusgabe(true);
    for (const char *word : {"max", "value", "MAX", "Maximum", " Max", ""}) {
        SCOPED_TRACE(word);
        Navigation::remoteWriteProgressBar(5, u(word), false, u("Bild"));
    }
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(window.label, u("(leer)"));
    EXPECT_TRUE(Navigation::stopAusgabe());
}

TEST_F(ProgressDriverTest, ShowingTheOutputWindowKeepsTheStopFlagAndTheBar)
{
    Navigation::remoteWriteProgressBar(8, u("Max"));
    Navigation::setStopAusgabe(true);
    Navigation::showProgress();
    // No second setMax appears in the log, so showing the window does not start the count of 8
    // anew.
    EXPECT_EQ(window.calls, QStringList({u("setMax 8"), u("showAusgabe")}));
    EXPECT_TRUE(Navigation::stopAusgabe());
}

TEST_F(ProgressDriverTest, WithoutAProgressWindowTheErrorGoesToTheReporter)
{
    // Replaces the service that SetUp installed, so the driver finds no window to load.
    Navigation::installProgressWindow({});
    script({u("error: 2")});
    Navigation::remoteWriteProgressBar(3, u("Max"));
    ASSERT_FALSE(dialogs().transcript().isEmpty());
    const QJsonObject e = dialogs().transcript().last();
    EXPECT_EQ(e.value(u("kind")).toString(), u("error"));
    EXPECT_EQ(e.value(u("module")).toString(), u("Navigation"));
    EXPECT_TRUE(e.value(u("procedure")).toString().contains(u("remoteWriteProgressBar")))
        << e.value(u("procedure")).toString().toStdString();
    // Another word needs no window: nothing to report.
    Navigation::remoteWriteProgressBar(3, u("Stop"));
}

TEST_F(ProgressDriverTest, AStepOnAFullBarLeavesItFullButStillLetsEventsRun)
{
    window.setMaximum(2);
    window.setBarValue(1);
    // The first step takes the bar from 1 to its maximum of 2, the second finds it full and leaves
    // it at 2.
    for (int expected : {2, 2}) {
        bool ran = false;
        // A timer of zero milliseconds fires once events are processed, so ran turns true only if
        // stepProgress lets them run before it returns.
        QTimer::singleShot(0, [&ran] { ran = true; });
        const int repaints = window.repaints;
        Navigation::stepProgress();
        EXPECT_EQ(window.value(), expected);
        EXPECT_TRUE(ran);
        EXPECT_EQ(window.repaints, repaints + 1);
    }
}

} // namespace
