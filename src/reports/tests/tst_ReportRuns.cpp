// What every public report writer of the document window does the same way:
// the empty input, the progress and status texts, the stop button, an error
// the user leaves the writer at, the recordset and the result.
#include "reports/frmRtf.h"

#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/OutputRun.h"
#include "reports/frmAusgabeStop.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Matches by object name and skips hidden windows, so null means that none is on screen, even if
// one still exists. The poll timers below can fire before the window is shown or after it is gone,
// so callers check for null.
QWidget *visibleProgressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u("frmAusgabeStop") && w->isVisible())
            return w;
    return nullptr;
}

// Runs the action whenever events are let through while the document
// holds the text, from now until the poll ends.
struct PollWhileWriting
{
    // Owned by value: when the struct leaves its scope the timer dies with its connection, and the
    // action can't run any more.
    QTimer timer;
    // The document is held by reference and must outlive the poll; text and action are copied. The
    // action runs on each firing for as long as the text is found, so it has to bear being
    // repeated.
    PollWhileWriting(frmRtf &doc, const QString &text, std::function<void()> action)
    {
        // An interval of 0 fires on each pass of the event loop, which lets the action run between
        // two records whenever the writer processes events.
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&doc, text, action] {
            if (doc.sink().plainText().contains(text))
                action();
        });
        timer.start();
    }
};

// One report writer with what the shared tests need to know about it. A new entry in the table
// below goes through all four tests without further code.
struct Writer
{
    const char *name;
    // The statement of its five records ("Eintrag 1" to "Eintrag 5"), or of
    // none with the condition false.
    const char *sql;
    // Hides the differing extra arguments of the writers behind one signature; the result is the
    // writer's own success value.
    std::function<bool(frmRtf &, Recordset &)> write;
    bool keepsRecordset;  // the caller's recordset stays open
    bool readToEndIsInput; // a result read to its end is written from row 1
};

// Each statement carries "Eintrag n" in a column its writer prints, because the tests count and
// wait for that text. The ORDER BY matters too: the stop and error tests rely on "Eintrag 3" being
// the third record.
const Writer kWriters[] = {
    {"diary",
     "SELECT TagebuchID, TagebuchWetter AS #[Wetter]# FROM tbTagebuch WHERE %1 ORDER BY "
     "TagebuchID",
     [](frmRtf &d, Recordset &rs) { return d.TGBAusgabeRTF(rs); }, false, false},
    {"photo log",
     "SELECT TagebuchID, TagebuchWetter AS #[Bezeichnung]# FROM tbTagebuch WHERE %1 ORDER BY "
     "TagebuchID",
     [](frmRtf &d, Recordset &rs) { return d.FotoBAusgabeRTF(rs); }, false, false},
    {"titled list",
     "SELECT TagebuchWetter AS #[Bezeichnung]# FROM tbTagebuch WHERE %1 ORDER BY TagebuchID",
     [](frmRtf &d, Recordset &rs) { return d.RTFAusgabeGenerell(rs, u("Liste"), true); }, false,
     false},
    {"source list",
     "SELECT BezName AS #[Bezeichnung]#, Herkunft AS #[Herkunft]#, QuelleID AS #[ID]# FROM "
     "tbQuelle WHERE %1 ORDER BY QuelleID",
     [](frmRtf &d, Recordset &rs) { return d.RTFQuellenAusgabe(rs, false, QString()); }, true,
     true},
    {"meeting",
     "SELECT BezName AS #[Name]#, QuelleID FROM tbQuelle WHERE %1 ORDER BY QuelleID",
     [](frmRtf &d, Recordset &rs) { return d.RTFBesprechungAusgabe(rs, u("4")); }, false, false},
};

class ReportRunContract : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        // A skip in the base class only leaves the base SetUp, so it has to be asked for here
        // before anything touches the database.
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        frmAusgabeStop::install();
        // The main window's status bar, as the writers report into it.
        m_main = std::make_unique<QWidget>();
        // The label belongs to m_main and is deleted with it; m_status only points at it.
        m_status = new QLabel(m_main.get());
        m_status->setObjectName(u("sbStatusBar_Panel1"));
        Module1::setMainWindow(m_main.get());
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Nordfeld')"));
        // The digit is used for the key, the day and the text: 3 gives id 3, 2024-01-03 and
        // "Eintrag 3". The pattern "0%1" for the day holds only up to 9.
        for (int i = 1; i <= 5; ++i) {
            execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, "
                      "TagebuchWetter) VALUES (%1, 1, '2024-01-0%1 00:00:00', 'Eintrag %1')")
                        .arg(i));
            execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Herkunft) VALUES (%1, "
                      "'Eintrag %1', 'Archiv')")
                        .arg(i));
        }
        Navigation::setAktAsgID(1);
    }
    // Also runs after a skipped SetUp, when m_main is still null. The stop flag and the window
    // hook are reset because they outlive the fixture, and the main window is unregistered before
    // it is destroyed so that no pointer to a deleted widget stays behind.
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        Module1::setMainWindow(nullptr);
        m_main.reset();
        FullSchemaDbTest::TearDown();
    }
    // The condition "1 = 0" keeps the columns of the statement but gives no rows.
    static Recordset rows(const Writer &w, bool any = true)
    {
        return Navigation::executeSQL(u(w.sql).arg(any ? u("1 = 1") : u("1 = 0")));
    }
    static int entries(frmRtf &doc) { return int(doc.sink().plainText().count(u("Eintrag "))); }
    // Holds for every way a run can end: complete, empty, stopped or failed. A null override
    // cursor means that each cursor set during the run was taken back.
    static void expectClosingSteps(frmRtf &doc)
    {
        EXPECT_TRUE(doc.rtfTextControl->isEnabled());
        EXPECT_FALSE(doc.isWriting());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(visibleProgressWindow(), nullptr);
        EXPECT_FALSE(OutputRun::active());
        // The box shows the document written, laid out at its width.
        EXPECT_EQ(doc.rtfTextControl->document(), doc.sink().document());
        EXPECT_GT(doc.rtfTextControl->document()->pageSize().width(), 0);
    }

    std::unique_ptr<QWidget> m_main;
    QLabel *m_status = nullptr;
};

TEST_P(ReportRunContract, ACompleteRunCountsEachRecordAndReportsSuccess)
{
    // The fixture is set up once for all writers, so each pass takes a fresh document and
    // recordset and only reads the five rows.
    for (const Writer &w : kWriters) {
        SCOPED_TRACE(w.name);
        frmRtf doc;
        Recordset rs = rows(w);
        QStringList progress, status;
        QTimer watch;
        watch.setInterval(0);
        // Samples both texts while the writer lets events through and keeps a text only when it
        // differs from the last one. A writer that never processed events would leave both lists
        // empty and fail the checks below.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget *p = visibleProgressWindow()) {
                const QString t = p->findChild<QLabel *>(u("lblExport"))->text();
                if (progress.isEmpty() || progress.last() != t)
                    progress << t;
            }
            if (status.isEmpty() || status.last() != m_status->text())
                status << m_status->text();
        });
        watch.start();
        EXPECT_TRUE(w.write(doc, rs));
        watch.stop();
        EXPECT_EQ(entries(doc), 5);
        EXPECT_TRUE(doc.sink().plainText().endsWith(u("\r\n\r\n")));
        // Looks for each text anywhere in the samples, so other texts in between do no harm. Only
        // the progress window names the total; the status bar text goes without "von 5".
        for (int n = 1; n <= 5; ++n) {
            EXPECT_TRUE(progress.contains(u("Datensatz Nr. %1 von 5 wird exportiert").arg(n)))
                << progress.join(u("; ")).toStdString();
            EXPECT_TRUE(status.contains(u("Datensatz Nr. %1 wird exportiert").arg(n)));
        }
        // The status of the last record stays.
        EXPECT_EQ(m_status->text(), u("Datensatz Nr. 5 wird exportiert"));
        EXPECT_EQ(rs.isOpen(), w.keepsRecordset);
        expectClosingSteps(doc);
    }
}

TEST_P(ReportRunContract, EmptyInputSaysSoWritesNothingAndReportsFailure)
{
    for (const Writer &w : kWriters) {
        // Two kinds of empty input: a result without rows, and one with five rows whose cursor
        // already stands behind the last.
        for (const bool readToEnd : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (readToEnd ? ", read to its end" : ", no rows"));
            frmRtf doc;
            Recordset rs = rows(w, readToEnd);
            if (readToEnd) {
                rs.moveLast();
                rs.moveNext();
                ASSERT_TRUE(rs.isEOF());
            }
            const bool written = readToEnd && w.readToEndIsInput;
            // The answer to the message box is laid down before the run, and none where no box may
            // come.
            script(written ? QStringList() : QStringList{u("msgbox: OK")});
            const int from = mark();
            EXPECT_EQ(w.write(doc, rs), written);
            if (written) {
                EXPECT_EQ(entries(doc), 5);
                EXPECT_TRUE(kindsSince(from).isEmpty());
            } else {
                EXPECT_EQ(textsSince(from), QStringList{u("Keine Datensätze vorhanden!")});
                const QJsonObject box = dialogs().transcript().last();
                EXPECT_EQ(box.value(u("title")).toString(), u("Hinweis"));
                EXPECT_EQ(box.value(u("icon")).toString(), u("warning"));
                EXPECT_EQ(doc.sink().plainText(), QString());
            }
            EXPECT_EQ(rs.isOpen(), w.keepsRecordset);
            expectClosingSteps(doc);
        }
    }
}

TEST_P(ReportRunContract, TheStopButtonEndsTheRunAfterTheThirdRecordAndKeepsItsText)
{
    for (const Writer &w : kWriters) {
        SCOPED_TRACE(w.name);
        frmRtf doc;
        Recordset rs = rows(w);
        // Starts with the value the test does not expect, so that the result must come from the
        // writer.
        bool written = false;
        {
            // Clicks as soon as the third record is in the text. The writer then stops before the
            // fourth and still returns true: a stopped run counts as written.
            PollWhileWriting stop(doc, u("Eintrag 3"), [] {
                if (QWidget *p = visibleProgressWindow())
                    p->findChild<QPushButton *>(u("btnStopAusgabe"))->click();
            });
            written = w.write(doc, rs);
        }
        EXPECT_TRUE(written);
        EXPECT_EQ(entries(doc), 3);
        EXPECT_EQ(rs.isOpen(), w.keepsRecordset);
        expectClosingSteps(doc);
    }
}

TEST_P(ReportRunContract, AnErrorLeftEndsTheRunWithItsClosingStepsAndReportsFailure)
{
    for (const Writer &w : kWriters) {
        SCOPED_TRACE(w.name);
        frmRtf doc;
        Recordset rs = rows(w);
        // The recordset goes away under the writer after the second record.
        script({u("error: 2")});
        const int from = mark();
        bool written = true;
        {
            // The poll fires again while "Eintrag 2" stays in the text, so the isOpen check keeps
            // it from closing twice. As the test itself closes the recordset, keepsRecordset is
            // not checked here.
            PollWhileWriting lose(doc, u("Eintrag 2"), [&rs] {
                if (rs.isOpen())
                    rs.close();
            });
            written = w.write(doc, rs);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(kindsSince(from), QStringList{u("error")});
        // What was written before the error stays in the document.
        EXPECT_EQ(entries(doc), 2);
        expectClosingSteps(doc);
    }
}

SEDIMO_DB_BACKENDS(ReportRunContract);

} // namespace
