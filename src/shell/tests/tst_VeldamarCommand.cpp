// "als Veldamar-Export": the concordance question before the export run.
#include "shell/frmMain.h"

#include "core/Module1_state.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core/db/Navigation_sql.h"
#include "register/VeldamarDocument.h"
#include "register/mExportDB_veldamar.h"
#include "testsupport/ProgressStandIn.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The fixture replaces the export's first call with a recorder, so a test can see from exported
// that the run started, how often, and for which excavation id. Dialogs are answered from a script
// and can be read back from the transcript afterwards.
class VeldamarCommand : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skipped or failed base set-up does not end this function by itself. Without the
        // return, the statements below would run against a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::installProgressWindow(progress.service());
        // The thesaurus the concordance window shows, empty.
        execRaw(u("CREATE TABLE datierungen (identifier_x005f_xtree VARCHAR(50), "
                  "lexical_value VARCHAR(255), rang INTEGER)"));
        for (const char *t : {"material", "fundobjekte_bez"})
            execRaw(u("CREATE TABLE ") + u(t) +
                    u(" (id INTEGER, parent_id INTEGER, identifier_x005f_xtree VARCHAR(50), "
                      "lexical_value VARCHAR(255))"));
        // The export's first call notes the excavation it was given.
        mExportDB::setVeldamarCallForTests(1, [this](qint32 asgId, VeldamarDocument &,
                                                      VeldamarElement) {
            exported << asgId;
            return 1;
        });
        // This is the folder that folderLine gives as the answer to the folder dialog, so it has
        // to exist before a run.
        QDir(dataDir()).mkpath(u("aus"));
        // Every entry assigned, unless a test says otherwise.
        execRaw(u("DELETE FROM tbVeldamarKonkordanz"));
    }
    void TearDown() override
    {
        // The recorder captures this fixture and the progress window is a member of it, so both
        // are uninstalled before the fixture is destroyed. The current excavation goes back to 0
        // for the same reason: it outlives the test.
        mExportDB::setVeldamarCallForTests(1, {});
        Navigation::installProgressWindow({});
        Navigation::setAktAsgID(0);
        FullSchemaDbTest::TearDown();
    }
    QString folderLine() const { return u("folder: ") + dataDir() + u("/aus"); }

    ProgressStandIn progress;
    QList<qint32> exported;
};

TEST_P(VeldamarCommand, UnassignedEntriesBringTheQuestionAndEitherAnswerExports)
{
    // These two rows stay in place through all cases. Row 11 has a term, and row 12 has none but
    // is of type 0, so neither may bring the question; only row 13, exchanged per case, can.
    execRaw(u("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id) VALUES (11, 1, 'EZ'), "
              "(12, 0, NULL)"));
    const struct
    {
        const char *name;
        const char *unassigned; // the row of type > 0 without a term, or none
        QStringList answers;
        QStringList kinds;
    } cases[] = {
        {"every entry assigned: no question", nullptr, {}, {u("folder"), u("msgbox")}},
        {"Null term, No", "(13, 5, NULL)", {u("msgbox: Nein")},
         {u("msgbox"), u("folder"), u("msgbox")}},
        {"empty term, Yes opens the concordance window", "(13, 10, '')",
         {u("msgbox: Ja"), u("dialog: frmVeldamarKonkordanz click cmdClose")},
         {u("msgbox"), u("dialog"), u("folder"), u("msgbox")}},
    };
    Navigation::setAktAsgID(7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbVeldamarKonkordanz WHERE id = 13"));
        if (c.unassigned)
            execRaw(u("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id) VALUES ") +
                    u(c.unassigned));
        exported.clear();
        // The transcript grows over the cases, so the mark separates this case's dialogs from the
        // earlier ones.
        const int m = mark();
        script(c.answers);
        // The folder choice and the closing message come in each case, after the answers to the
        // question. That is why each kinds list ends with folder and msgbox.
        script({folderLine(), u("msgbox: OK")});
        frmMain::mnuVeldamarExport_Click();
        EXPECT_EQ(kindsSince(m), c.kinds);
        EXPECT_EQ(exported, QList<qint32>({7}));
        const QList<QJsonObject> &all = dialogs().transcript();
        if (c.unassigned) {
            // The question must be the first dialog of the run, which is the entry at the mark.
            const QJsonObject q = all.at(m);
            EXPECT_EQ(q.value(u("text")).toString(),
                      u("Es gibt Stammdaten, die keinem Begriff in Veldamar zugeordnet sind.\r\n"
                        "Möchten Sie die Stammdaten zuordnen?"));
            EXPECT_EQ(q.value(u("icon")).toString(), u("warning"));
            EXPECT_EQ(q.value(u("title")).toString(), mHelper::appTitle());
        }
    }
}

// No excavation is set here, so the export is expected to be called with id 0 instead of being
// refused.
TEST_P(VeldamarCommand, WithoutCurrentExcavationTheRunStillStarts)
{
    script({folderLine(), u("msgbox: OK")});
    frmMain::mnuVeldamarExport_Click();
    EXPECT_EQ(exported, QList<qint32>({0}));
    EXPECT_EQ(textsSince(0).last(), u("Export beendet."));
}

// The entry is there only with the records system's thesaurus; without it the disabled entry
// names the missing table.
TEST_P(VeldamarCommand, WithoutTheThesaurusTheEntryIsDisabledAndSaysWhatIsMissing)
{
    // The order matters: the table is dropped in the second round and is not created again.
    for (bool thesaurus : {true, false}) {
        SCOPED_TRACE(thesaurus);
        if (!thesaurus)
            execRaw(u("DROP TABLE datierungen"));
        frmMain main;
        Module1::setMainWindow(&main);
        main.load();
        QAction *entry = main.findChild<QAction *>(u("mnuGesamtTo_5"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->isEnabled(), thesaurus);
        EXPECT_EQ(entry->toolTip().contains(u("„datierungen“")), !thesaurus)
            << entry->toolTip().toStdString();
        // The window dies at the end of the round, so the global pointer to it is cleared first.
        Module1::setMainWindow(nullptr);
    }
}

SEDIMO_DB_BACKENDS(VeldamarCommand);

} // namespace
