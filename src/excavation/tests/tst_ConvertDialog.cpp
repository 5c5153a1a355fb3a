/*
 * Drives the conversion dialog through its static start() and checks both what the dialog shows
 * and what it leaves in the database. Tests seed rows with raw SQL, let a registered handler press
 * "Start" and close the dialog, then read the tables back as joined text. The handler copies
 * caption, status, progress and button text into a Seen while the dialog is open, and the
 * expectations run on that copy afterwards. A press count of 0 opens and closes the dialog without
 * starting a conversion, for tests that look only at captions or the chosen excavation.
 */
#include "excavation/frmConvetrSort.h"

#include "core/Navigation_values.h"
#include "core/db/Recordset.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

class ConvertDialogTest : public FullSchemaDbTest
{
protected:
    // Returns one string per record in query order, with fields joined by a bar, such as
    // "12a|12|A|0". Queries that can yield several rows need an ORDER BY, since the expected lists
    // compare by position.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        Recordset rs = conn().query(sql);
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).toString();
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    // What the handler saw of the dialog.
    struct Seen
    {
        // Stays 0 if the handler never runs, which is why tests check for exactly 1 before
        // trusting the other fields.
        int opened = 0;
        QString caption;
        QStringList statuses;
        QList<int> progress;
        QString button;
        // Keeps -1 when the opened dialog is not a frmConvetrSort, a value none of the tests
        // expects.
        qint32 asgId = -1;
    };

    // Opens the dialog through start(), presses "Start" the given number of
    // times and closes it with the close box.
    Seen runDialog(int task, const QString &asgID, int presses = 1)
    {
        Seen seen;
        // The lambda holds the local Seen by reference and the result is returned right after
        // start(), so the handler has to run before start() comes back.
        dialogs().setDialogHandler(QStringLiteral("frmConvetrSort"), [&](QDialog *d) {
            ++seen.opened;
            seen.caption = d->windowTitle();
            auto *dlg = qobject_cast<frmConvetrSort *>(d);
            seen.asgId = dlg ? dlg->asgId() : -1;
            auto *button = d->findChild<QPushButton *>(QStringLiteral("Command1"));
            auto *label = d->findChild<QLabel *>(QStringLiteral("lblAusgabe"));
            auto *bar = d->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
            // A failed ASSERT leaves just this lambda, not the test: runDialog() still returns,
            // with statuses, progress and button at their defaults.
            ASSERT_TRUE(button && label && bar);
            for (int i = 0; i < presses; ++i) {
                // click() calls directly connected slots before it returns, so label and bar can
                // be read on the next lines without spinning an event loop. Each press adds one
                // entry to both lists.
                button->click();
                seen.statuses << label->text();
                seen.progress << bar->value();
            }
            // Read after the last press, so it shows whether the button is back to its starting
            // text once a run is over.
            seen.button = button->text();
            d->close();
        });
        frmConvetrSort::start(task, asgID);
        return seen;
    }
};

TEST_P(ConvertDialogTest, CaptionsFitBeforeAndWhileConverting)
{
    dialogs().setDialogHandler(QStringLiteral("frmConvetrSort"), [&](QDialog *d) {
        expectCaptionsFit(d);
        d->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        // Measured again because the run may have changed texts; click() has returned by now, so
        // this sees the state the run leaves.
        expectCaptionsFit(d);
        d->close();
    });
    frmConvetrSort::start(1, QString());
}

TEST_P(ConvertDialogTest, SortKeyTaskRecomputesTheKeysOfEveryRecordTable)
{
    // The seeded keys -1 and 'x' match no expected result, so a row the run skips is noticed. A
    // number splits into leading digits, an upper-cased letter part and trailing digits: '12a'
    // gives 12, A and 0, since missing trailing digits count as 0.
    execRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, Sort1, Sort2, Sort3) VALUES "
                           "(11, '12a', -1, 'x', -1), (12, '7', -1, 'x', -1)"));
    execRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, Sort1, Sort2, Sort3) VALUES "
                           "(21, '3b4', -1, 'x', -1)"));
    execRaw(QStringLiteral("INSERT INTO tbFotobuch (FotobuchID, FotobuchName, Sort1, Sort2, "
                           "Sort3) VALUES (31, '100', -1, 'x', -1)"));

    // Pressed twice: the second run starts again and completes as well.
    const Seen seen = runDialog(1, QString(), 2);
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.caption, QStringLiteral("Sortierreihenfolge konvertieren"));
    EXPECT_EQ(seen.statuses, QStringList(2, QStringLiteral("Verarbeitung beendet")));
    // The bar ends at 9 after both presses rather than at 18, so the second run counts from the
    // beginning. The table list in the next test also has nine entries.
    EXPECT_EQ(seen.progress, QList<int>({9, 9}));
    EXPECT_EQ(seen.button, QStringLiteral("Start"));

    EXPECT_EQ(rows(QStringLiteral("SELECT BfnNr, Sort1, Sort2, Sort3 FROM tbBefund WHERE BfnID "
                                  "IN (11, 12) ORDER BY BfnID")),
              QStringList({QStringLiteral("12a|12|A|0"), QStringLiteral("7|7||0")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sort1, Sort2, Sort3 FROM tbEFund WHERE FndID = 21")),
              QStringList({QStringLiteral("3|B|4")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sort1, Sort2, Sort3 FROM tbFotobuch WHERE FotobuchID = 31")),
              QStringList({QStringLiteral("100||0")}));
    // A missing text part is the empty text, not Null.
    for (const char *table : {"tbBefund", "tbEFund", "tbFotobuch"}) {
        // In the joined row text an empty field is just nothing between two bars, as in "7|7||0",
        // so Null needs this separate count.
        SCOPED_TRACE(table);
        EXPECT_EQ(scalarRaw(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)
                            + QStringLiteral(" WHERE Sort2 IS NULL"))
                      .toInt(),
                  0);
    }
}

TEST_P(ConvertDialogTest, SortKeyTaskConvertsEveryTableOfItsListFromItsNumberColumn)
{
    struct Case
    {
        const char *table;
        const char *idColumn;
        const char *numberColumn;
        const char *number; // of the first row; its keys follow
        const char *keys;
    };
    // Each number uses its own digits and letter, so keys computed from another table's value
    // would not match.
    const Case cases[] = {
        {"tbBefund", "BfnID", "BfnNr", "21a1", "21|A|1"},
        {"tbBfnKomplex", "BfnKomplexID", "BfnKomplexNr", "22b2", "22|B|2"},
        {"tbBauphase", "BauPhaseID", "Bezeichnung", "23c3", "23|C|3"},
        {"tbFundGrp", "FndGrpID", "FndNr", "24d4", "24|D|4"},
        {"tbEFund", "FndID", "FndNr", "25e5", "25|E|5"},
        {"tbQuelle", "QuelleID", "BezName", "26f6", "26|F|6"},
        {"tbSchnitt", "SchnittID", "SchnittNr", "27g7", "27|G|7"},
        {"tbFlaeche", "FlaecheID", "FlaecheNr", "28h8", "28|H|8"},
        {"tbFotobuch", "FotobuchID", "FotobuchName", "29i9", "29|I|9"},
    };
    // Two rows per table with stale keys: the second row's number has no
    // letter part, so its keys show that the run goes past the first row.
    for (const Case &c : cases) {
        // The arg() overload with several strings fills its placeholders in one pass, so inserted
        // text is not searched for markers again. The rows get ids 1 and 2, which the lookups
        // below rely on.
        execRaw(QStringLiteral("INSERT INTO %1 (%2, %3, Sort1, Sort2, Sort3) VALUES (1, '%4', -1, "
                               "'x', -1), (2, '40', -1, 'x', -1)")
                    .arg(QLatin1String(c.table), QLatin1String(c.idColumn),
                         QLatin1String(c.numberColumn), QLatin1String(c.number)));
    }
    // A file name that reads like a number: the keys come from the name
    // given to the source, not from its file.
    execRaw(QStringLiteral("UPDATE tbQuelle SET Name = '99z99.jpg'"));

    const Seen seen = runDialog(1, QString());
    EXPECT_EQ(seen.statuses, QStringList{QStringLiteral("Verarbeitung beendet")});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const auto keysOf = [&](const char *columns, int id) {
            // The first arg() fills %1 to %3 with names; the second then puts the id into %4, the
            // lowest marker left.
            return rows(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                    .arg(QLatin1String(columns), QLatin1String(c.table), QLatin1String(c.idColumn))
                    .arg(id));
        };
        EXPECT_EQ(keysOf("Sort1, Sort2, Sort3", 1), QStringList{QLatin1String(c.keys)});
        // Sort2 is left out for the second row; its empty form is covered for three tables by the
        // previous test.
        EXPECT_EQ(keysOf("Sort1, Sort3", 2), QStringList{QStringLiteral("40|0")});
    }
}

TEST_P(ConvertDialogTest, ConversionTasksRunTheirConversionOnStart)
{
    // The semicolon list '3;8' has to become two assignment rows for diary 1, one with MAID 3 and
    // one with MAID 8.
    execRaw(QStringLiteral("INSERT INTO tbTagebuch (TagebuchID, TagebuchMitarbeiter) VALUES "
                           "(1, '3;8')"));
    // Without the old find table task 5 reports the failed query; leaving
    // its dialog ends the conversion.
    script({QStringLiteral("error: 2")});

    Seen seen = runDialog(4, QStringLiteral("0"));
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.caption, QStringLiteral("Sortierreihenfolge konvertieren"));
    EXPECT_EQ(rows(QStringLiteral("SELECT TagebuchID, MAID FROM tbTagebuchMAZuordnung ORDER BY MAID")),
              QStringList({QStringLiteral("1|3"), QStringLiteral("1|8")}));

    seen = runDialog(5, QString());
    EXPECT_EQ(seen.opened, 1);
    // Even after the failed query the button reads "Start" again, and no detail rows have been
    // written.
    EXPECT_EQ(seen.button, QStringLiteral("Start"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM tbFundDetails")),
              QStringList{QStringLiteral("0")});
}

TEST_P(ConvertDialogTest, StartTakesTheCurrentExcavationForAnEmptyOne)
{
    // The current excavation is static state that outlives the test, so it is put back to 0 at the
    // end. The checks are EXPECT rather than ASSERT, so a mismatch does not skip that reset.
    Navigation::setAktAsgID(42);
    EXPECT_EQ(runDialog(7, QString(), 0).asgId, 42);
    // Both an empty text and "0" fall back to 42, while "5" is taken as given.
    EXPECT_EQ(runDialog(7, QStringLiteral("0"), 0).asgId, 42);
    EXPECT_EQ(runDialog(7, QStringLiteral("5"), 0).asgId, 5);
    Navigation::setAktAsgID(0);
}

TEST_P(ConvertDialogTest, StratigraphyTasksOpenWithTheirCaptionsAndNoRefusal)
{
    // With 0 presses neither stratigraphy task is started; the loop covers opening, caption and
    // button text.
    for (int task : {2, 3}) {
        SCOPED_TRACE(task);
        // No message is scripted: a refusal box would fail the test.
        const Seen seen = runDialog(task, QString(), 0);
        EXPECT_EQ(seen.opened, 1);
        EXPECT_EQ(seen.caption, task == 2 ? QStringLiteral("Stratigraphie exportieren")
                                          : QStringLiteral("Stratigraphie abgleichen"));
        EXPECT_EQ(seen.button, QStringLiteral("Start"));
    }
}

// TEST_P bodies run only with parameters from an instantiation, which this macro supplies for the
// fixture; a new TEST_P on the same fixture is picked up without further registration.
SEDIMO_DB_BACKENDS(ConvertDialogTest);

} // namespace
