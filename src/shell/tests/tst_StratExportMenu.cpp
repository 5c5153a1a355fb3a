// The stratigraphy commands "Exportieren" and "Abgleichen" of the main
// window's pop-up menu: the export's report in the viewer and on the
// clipboard, and a file that the Stratify import reads back, on both
// database kinds.
#include "shell/frmMain.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "reports/frmBeschreibung.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

// Stores relations as rows of tbStrat, triggers the export, import or reconciliation action of a
// real frmMain by its object name, and compares the viewer, the clipboard or the table afterwards.
// SetUp makes excavation 40 current and gives it features 500 to 505, whose IDs differ from their
// numbers so that a mix-up shows. A handler works the buttons of frmConvetrSort, and script()
// supplies the path for the file dialog; both have to be in place before the action is triggered.
class StratExportMenu : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop
        // itself. TearDown still runs after a skip.
        if (IsSkipped())
            return;
        Module1::resetStateForTests();
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(500, '12', 40, 12, ' ', 0), (501, '15', 40, 15, ' ', 0), "
                  "(502, '20', 40, 20, ' ', 0), (503, '21', 40, 21, ' ', 0), "
                  "(504, '22', 40, 22, ' ', 0), (505, 'Grube Ä1', 40, 0, ' ', 0)"));
        Navigation::setAktUserID(1);
        Navigation::setAktAsgID(40);
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
        // The clipboard outlives a test; text left by an earlier export would fail the test that
        // expects it empty.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // An export with contradictions leaves the viewer loaded, so it is dropped here and cannot
        // be taken for the next test's viewer.
        frmBeschreibung::unload();
        delete main.data();
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Module1::resetStateForTests();
        FullSchemaDbTest::TearDown();
    }
    // Writes one direction only. "12 below 15" seen from both sides takes relate(500, 397, 501)
    // and relate(501, 398, 500).
    void relate(int own, int kind, int related)
    {
        execRaw(u("INSERT INTO tbStrat (StratBfnID, StratAuswahlID, StratBezugBfnID) VALUES "
                  "(%1, %2, %3)")
                    .arg(own)
                    .arg(kind)
                    .arg(related));
    }
    // "own,kind,related" of every relation, sorted.
    QStringList relations()
    {
        QStringList out;
        const int n = scalarRaw(u("SELECT COUNT(*) FROM tbStrat")).toInt();
        for (int i = 0; i < n; ++i)
            out << scalarRaw(u("SELECT StratBfnID || ',' || StratAuswahlID || ',' || "
                               "StratBezugBfnID FROM tbStrat ORDER BY StratID LIMIT 1 OFFSET %1")
                                 .arg(i))
                       .toString();
        // Sorted as text, so expected lists must be written in that order, whatever order the rows
        // were inserted in.
        out.sort();
        return out;
    }
    // Triggers "Exportieren", presses Start in the dialog and returns its
    // status; the viewer as the dialog left it is noted.
    QString exportByMenu(const QString &path)
    {
        // Filled by the handler while trigger() runs. If the dialog never opens it stays empty and
        // the caller's comparison fails.
        QString status;
        dialogs().setDialogHandler(u("frmConvetrSort"), [&](QDialog *d) {
            d->findChild<QPushButton *>(u("Command1"))->click();
            status = d->findChild<QLabel *>(u("lblAusgabe"))->text();
            // Noted before the dialog closes, so a test can tell the viewer of the run from one
            // made later.
            viewerDuringRun = frmBeschreibung::instance();
            d->close();
        });
        script({u("file: ") + path});
        main->findChild<QAction *>(u("mnuPopUpStratExport"))->trigger();
        return status;
    }
    QPointer<frmMain> main;
    QPointer<frmBeschreibung> viewerDuringRun;
};

TEST_P(StratExportMenu, ExportEntryIsEnabledAndAbgleichenStaysHidden)
{
    QAction *exportEntry = main->findChild<QAction *>(u("mnuPopUpStratExport"));
    ASSERT_NE(exportEntry, nullptr);
    EXPECT_TRUE(exportEntry->isEnabled());
    // The ampersand marks the keyboard mnemonic in an action's text and is not part of the
    // caption.
    EXPECT_EQ(exportEntry->text().remove(QLatin1Char('&')), u("Exportieren"));
    QAction *abgleichen = main->findChild<QAction *>(u("mnuPopUpStratAbgleichen"));
    ASSERT_NE(abgleichen, nullptr);
    EXPECT_FALSE(abgleichen->isVisible());
}

TEST_P(StratExportMenu, ContradictionsAndCycleGoToViewerAndClipboard)
{
    relate(500, 397, 501); // 12 liegt unter 15
    relate(501, 397, 500); // 15 liegt unter 12
    // No two of these three contradict each other directly; only the chain 502, 503, 504 and back
    // to 502 does. It therefore tests the cycle search apart from the pair above.
    relate(502, 397, 503); // 20 < 21 < 22 < 20
    relate(503, 397, 504);
    relate(504, 397, 502);
    EXPECT_EQ(exportByMenu(dataPath(u("bericht.lst"))), u("Export beendet"));
    frmBeschreibung *viewer = frmBeschreibung::instance();
    EXPECT_EQ(viewer, viewerDuringRun.data());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), u("Fehler beim Export der Stratigraphischen Bezüge"));
    const QString text = viewer->RTFBeschreibung->toPlainText();
    // Blank lines are dropped, which leaves the heading, one line for the pair and one for the
    // cycle.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_EQ(lines[0], u("Es sind leider direkte Widersprüche in der Stratigraphie aufgetreten:"));
    // The two rows 500/501 and 501/500 are one contradiction and give one line.
    EXPECT_EQ(lines[1], u("Sie haben einen Widerspruch bei Befund 15 und Befund 12"));
    EXPECT_TRUE(lines[2].startsWith(u("Zirkelschluss bei den Befunden 20, 21, 22: ")))
        << lines[2].toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST_P(StratExportMenu, ExportWithoutContradictionUnloadsTheViewer)
{
    relate(500, 397, 501);
    relate(501, 398, 500);
    EXPECT_EQ(exportByMenu(dataPath(u("gut.lst"))), u("Export beendet"));
    // A QPointer turns null when its object is destroyed, so this holds whether the viewer was
    // never there or was unloaded during the run.
    EXPECT_TRUE(viewerDuringRun.isNull());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_P(StratExportMenu, ExportedFileImportsBackIntoTheSameRelations)
{
    relate(500, 397, 501);  // 12 below 15
    relate(501, 398, 500);
    relate(505, 402, 502);  // Grube Ä1 equal to 20
    relate(502, 402, 505);
    relate(503, 866, 504);  // 21 contemporary with 22
    relate(504, 866, 503);
    const QString path = dataPath(u("rund.lst"));
    ASSERT_EQ(exportByMenu(path), u("Export beendet"));
    // With the table emptied, the rows compared below can come only from the file.
    execRaw(u("DELETE FROM tbStrat"));
    script({u("file: ") + path});
    main->findChild<QAction *>(u("mnuPopUpStratImport"))->trigger();
    // The file states each relation from both sides, by the kinds the
    // import gives its four lines.
    EXPECT_EQ(relations(), QStringList({u("500,864,501"), u("501,865,500"), u("502,402,505"),
                                        u("503,866,504"), u("504,866,503"), u("505,402,502")}));
}

TEST_P(StratExportMenu, AbgleichenRunsTheReconciliation)
{
    // Only one side is stored; the run has to add 501,398,500 and leave this row as it is.
    relate(500, 397, 501);
    QString status;
    dialogs().setDialogHandler(u("frmConvetrSort"), [&](QDialog *d) {
        status = d->windowTitle();
        d->findChild<QPushButton *>(u("Command1"))->click();
        status += u(" / ") + d->findChild<QLabel *>(u("lblAusgabe"))->text();
        d->close();
    });
    // The entry is hidden in the menu, so the action object is triggered directly.
    main->findChild<QAction *>(u("mnuPopUpStratAbgleichen"))->trigger();
    EXPECT_EQ(status, u("Stratigraphie abgleichen / Verarbeitung beendet"));
    EXPECT_EQ(relations(), QStringList({u("500,397,501"), u("501,398,500")}));
}

SEDIMO_DB_BACKENDS(StratExportMenu);
