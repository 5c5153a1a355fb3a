/*
 * Checks how ErrPtnr records calls, turns values into texts and carries out the answers given to
 * an error. Entries go in through CallStack, CallStackParam or a Scope and are read back with
 * entries(), newest call first. Answers are queued as script lines before the error is raised, and
 * the Scope then repeats, goes on or leaves. The trace is reached through static calls, so the
 * exact entry counts hold only if it is empty when a test starts.
 */
#include "core/ErrPtnr.h"
#include "testsupport/TestFixtures.h"

#include <QObject>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <ctime>

class ErrPtnrTest : public SedimoTest
{
protected:
    // Counts calls of the end hook, which stands in for ending the program; a test that loops over
    // cases must reset it for each one.
    int m_ends = 0;
};

TEST_F(ErrPtnrTest, CallTraceKeepsTheFortyNewestEntries)
{
    // 41 calls are one more than the trace keeps: p1 drops out, leaving p41 at the front and p2 at
    // the back.
    for (int i = 1; i <= 41; ++i)
        ErrPtnr::CallStack(QStringLiteral("[M] Sub p%1()").arg(i));
    const QStringList e = ErrPtnr::entries();
    ASSERT_EQ(e.size(), 40);
    EXPECT_TRUE(e.first().endsWith(QLatin1String("[M] Sub p41()")));
    EXPECT_TRUE(e.last().endsWith(QLatin1String("[M] Sub p2()")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d \\[M\\]"))
                    .match(e.first())
                    .hasMatch());
}

TEST_F(ErrPtnrTest, ParameterEntriesStandBelowTheNewestCall)
{
    // CallStack puts the time in front of the caller's own string, so a named variable is passed
    // and later compared with the stored entry.
    QString call = QStringLiteral("[frmBfn] Sub leseDaten()");
    ErrPtnr::CallStack(call);
    EXPECT_TRUE(call.contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d "))));
    ErrPtnr::CallStackParam(QStringLiteral("p1"), 1);
    ErrPtnr::CallStackParam(QStringLiteral("p2"), QStringLiteral("b"));
    const QStringList e = ErrPtnr::entries();
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0], call);
    // A parameter goes in directly below the newest call, so the one given last stands first: p2
    // before p1.
    EXPECT_EQ(e[1], QStringLiteral("\tp2:\tb"));
    EXPECT_EQ(e[2], QStringLiteral("\tp1:\t1"));
}

TEST_F(ErrPtnrTest, ParameterEntriesCountTowardsTheLimit)
{
    // p0 to p39 fill the trace exactly. The parameter then takes the second place and pushes p0
    // out, which leaves p1 as the oldest entry.
    for (int i = 0; i < 40; ++i)
        ErrPtnr::CallStack(QStringLiteral("[M] Sub p%1()").arg(i));
    ErrPtnr::CallStackParam(QStringLiteral("x"), 1);
    const QStringList e = ErrPtnr::entries();
    ASSERT_EQ(e.size(), 40);
    EXPECT_TRUE(e.last().endsWith(QLatin1String("p1()")));
}

// Sets TZ for the test and gives the old value back at its end.
class TimeZoneTest : public ErrPtnrTest
{
protected:
    void TearDown() override
    {
        // The zone goes back before the base class cleans up, so that step already runs under the
        // old setting.
        setZone(m_oldTz);
        ErrPtnrTest::TearDown();
    }
    // A null array means that the variable is removed, not set to an empty text. The C library
    // takes the change over through tzset().
    void setZone(const QByteArray &tz)
    {
        if (tz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", tz);
        ::tzset();
    }
    // Read while the fixture is constructed, before a test body can call setZone(), so it holds
    // the value from outside the test.
    const QByteArray m_oldTz = qEnvironmentVariableIsSet("TZ") ? qgetenv("TZ") : QByteArray();
};

// Opening a procedure's entry only notes the moment; the clock time is
// written when the trace is read, in the zone in force then.
TEST_F(TimeZoneTest, CallTraceTimesAreWrittenWhenTheTraceIsRead)
{
    setZone("UTC0");
    {
        // The scope closes at the end of this block, yet its entry stays in the trace and is read
        // further down.
        ErrPtnr::Scope scope(QStringLiteral("M"), QStringLiteral("Sub p()"));
    }
    // Five and a half hours east: a time written at the call would be off.
    setZone("XST-5:30");
    const QTime now = QTime::currentTime();
    const QStringList e = ErrPtnr::entries();
    ASSERT_EQ(e.size(), 1);
    const QTime shown = QTime::fromString(e.first().left(8), QStringLiteral("hh:mm:ss"));
    ASSERT_TRUE(shown.isValid()) << e.first().toStdString();
    EXPECT_EQ(e.first().mid(8), QStringLiteral(" [M] Sub p()"));
    // With 23:59:59 shown and 00:00:01 now, secsTo() gives -86398; 86400 - 86398 leaves the true
    // distance of 2 seconds.
    const int apart = std::abs(shown.secsTo(now)); // around midnight: the other way round
    EXPECT_LE(std::min(apart, 24 * 3600 - apart), 2) << e.first().toStdString();
}

TEST(ErrPtnrValues, ParameterValueTexts)
{
    QObject o;
    // An empty list still counts as an array, and a null value, an unset value and a null object
    // pointer have three different texts.
    EXPECT_EQ(ErrPtnr::paramValueText(FieldValue(QList<FieldValue>{})), QStringLiteral("[ARRAY]"));
    EXPECT_EQ(ErrPtnr::paramValueText(FieldValue::null()), QStringLiteral("[NULL]"));
    EXPECT_EQ(ErrPtnr::paramValueText(FieldValue()), QStringLiteral("[EMPTY]"));
    EXPECT_EQ(ErrPtnr::paramValueText(FieldValue::object(nullptr)), QStringLiteral("[NOTHING]"));
    EXPECT_EQ(ErrPtnr::paramValueText(FieldValue::object(&o)), QStringLiteral("[OBJECT:QObject]"));
    EXPECT_EQ(ErrPtnr::paramValueText(FieldValue(42)), QStringLiteral("42"));
}

TEST(ErrPtnrValues, MailLinkEscapingAndNulTexts)
{
    // SetSyntax changes its argument and returns the same text, so both are checked. The blank's
    // own percent sign must not be escaped again, which would give a%2520b.
    QString s = QStringLiteral("a b%");
    EXPECT_EQ(ErrPtnr::SetSyntax(s), QStringLiteral("a%20b%25"));
    EXPECT_EQ(s, QStringLiteral("a%20b%25"));
    // The codes are Windows-1252 bytes (ö is F6, ß is DF). A CR LF pair becomes one %0A, while the
    // lone line feed stays as it is.
    QString t = QStringLiteral("Größe\r\n/Ä?\nx");
    EXPECT_EQ(ErrPtnr::SetSyntax(t), QStringLiteral("Gr%F6%DFe%0A%2F%C4%3F\nx"));
    // Without a NUL in the text the result is empty; otherwise it is the part before the NUL.
    EXPECT_EQ(ErrPtnr::lpstrToString(QStringLiteral("abc")), QString());
    EXPECT_EQ(ErrPtnr::lpstrToString(QStringLiteral("ab") + QChar(0) + QStringLiteral("c")),
              QStringLiteral("ab"));
    // The name is found with or without Public in front, and what follows the parentheses does not
    // matter, even when it is malformed.
    EXPECT_EQ(ErrPtnr::procNameOf(QStringLiteral("Public Function checkExtension(checkName As String) As Integer")),
              QStringLiteral("checkExtension"));
    EXPECT_EQ(ErrPtnr::procNameOf(QStringLiteral("Function unsplitArray() s String")),
              QStringLiteral("unsplitArray"));
}

// A step that fails a given number of times before it succeeds.
struct Flaky
{
    int failures;
    int calls = 0;
    void operator()()
    {
        ++calls;
        // With failures = 1 the first call throws and the second one succeeds.
        if (calls <= failures)
            throw SedimoError(11, QStringLiteral("Division durch Null"), QStringLiteral("test"));
    }
};

TEST_F(ErrPtnrTest, StepHelperObeysTheAnswers)
{
    struct Case
    {
        const char *answer;
        int expectedCalls;       // of the failing step
        bool secondStepRuns;
        bool left;
        int endCalls;
    };
    const Case cases[] = {
        {"0", 2, true, false, 0},  // repeat once, then it succeeds
        {"1", 1, true, false, 0},  // continue with the next step
        {"2", 1, false, true, 0},  // leave with the partial result
        {"3", 1, false, true, 1},  // end the program through the hook
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // The hook returns, so after answer 3 the scope is still there and can be asked whether it
        // was left.
        ErrPtnr::setEndHook([this] { ++m_ends; });
        m_ends = 0;
        script({QStringLiteral("error: ") + QLatin1String(c.answer)});
        Flaky flaky{1};
        int result = 0;
        bool second = false;
        // Built anew for each case, so that left() does not carry over from the case before.
        ErrPtnr::Scope scope(QStringLiteral("mTest"), QStringLiteral("Function work() As Long"));
        // Sets the partial result: it stays 1 when the scope is left and becomes 3 once the third
        // step runs.
        scope.step([&] { result = 1; });
        scope.step([&] { flaky(); });
        scope.step([&] { second = true; result = 3; });
        EXPECT_EQ(flaky.calls, c.expectedCalls);
        EXPECT_EQ(second, c.secondStepRuns);
        EXPECT_EQ(scope.left(), c.left);
        EXPECT_EQ(m_ends, c.endCalls);
        EXPECT_EQ(result, c.secondStepRuns ? 3 : 1);
        ASSERT_FALSE(dialogs().transcript().isEmpty());
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("module")).toString(),
                  QStringLiteral("mTest"));
        EXPECT_EQ(dialogs().transcript().last().value(QStringLiteral("procedure")).toString(),
                  QStringLiteral("work"));
    }
}

TEST_F(ErrPtnrTest, CleanupRunsBeforeTheDialogAndFailOutsideAStepLeaves)
{
    bool cleaned = false;
    bool cleanedBeforeDialog = false;
    // Called for a dialog that has no script line; it notes whether the clean-up had already run
    // by then.
    dialogs().setUnexpectedCallback([&](const QString &) { cleanedBeforeDialog = cleaned; });
    ErrPtnr::Scope scope(QStringLiteral("frmBfn"), QStringLiteral("Function SchreibeDaten() As Boolean"),
                         [&] { cleaned = true; });
    script({QStringLiteral("error: 1")});
    EXPECT_FALSE(scope.fail(SedimoError(5, QStringLiteral("x"))));
    EXPECT_TRUE(cleaned);
    EXPECT_TRUE(scope.left()); // "continue" outside a step leaves
    // An unscripted error dialog is answered by leaving, after the clean-up.
    cleaned = false;
    ErrPtnr::Scope other(QStringLiteral("frmBfn"), QStringLiteral("Sub x()"), [&] { cleaned = true; });
    other.step([] { throw SedimoError(5, QStringLiteral("y")); });
    EXPECT_TRUE(cleanedBeforeDialog);
    EXPECT_TRUE(other.left());
    // The callback refers to local variables, so it is removed before they go out of scope.
    dialogs().setUnexpectedCallback({});
}
