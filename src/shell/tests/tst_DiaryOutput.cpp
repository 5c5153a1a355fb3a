// The main window's diary output and its tool-bar button, on both database
// kinds: the chosen days written into a new document window with the day's
// staff; a cancelled choice or no rows opens nothing.
#include "shell/frmMain.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core_ui/Navigation_opener.h"
#include "excavation/ExcavationWindows.h"
#include "reports/frmAusgabeStop.h"
#include "reports/frmRtf.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QJsonObject>
#include <QPointer>

namespace {

// The list is a function-local static, so the capture-free window factory in SetUp and the test
// bodies reach the same one. It outlives a single test, which is why SetUp clears it. A QPointer
// turns null when its window is destroyed, so the tests check both the size and isNull() before
// touching a document.
QList<QPointer<frmRtf>> &documents()
{
    static QList<QPointer<frmRtf>> list;
    return list;
}

class DiaryOutputCommand : public FullSchemaDbTest
{
protected:
    // The early return is needed because a skip inside the base SetUp only ends that method;
    // without it the inserts below would run without a usable database.
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (12, 'Domplatz')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES "
                  "(502, 'Helfer', 40)"));
        // Both staff members point to choice row 502, which is where the "Helfer" after each name
        // in the expected text comes from.
        execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname, MAStatus) "
                  "VALUES (61, 'Anna', 'Ast', 502), (62, 'Bernd', 'Berg', 502)"));
        // Day 1 carries its start as a time on the date 1899-12-30, and only the time is printed,
        // as "7:30 Uhr" without a leading zero. Day 2 lies one day after the range end used in the
        // first test, so "sonnig" must not turn up in its output.
        execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum, TagebuchBeginn, "
                  "TagebuchWetter) VALUES (1, 12, '2024-05-31 00:00:00', '1899-12-30 07:30:00', "
                  "'Regen'), (2, 12, '2024-06-01 00:00:00', NULL, 'sonnig')"));
        // Attendance exists for day 1 only: 'K' is printed as "Krank" and 'U' as "Urlaub", while
        // an empty mark adds nothing.
        execRaw(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID, Krank, Urlaub) VALUES "
                  "(1, 61, 'K', ''), (1, 62, '', 'U')"));
        Navigation::setAktAsgID(12);
        frmAusgabeStop::install();
        documents().clear();
        Excavation::registerWindows();
        // This factory records each frmRtf it creates, so a test can tell from the size of the
        // list whether a command opened a document.
        Navigation::registerWindow(u("frmRtf"), [](qint16) {
            auto *doc = new frmRtf;
            documents().append(doc);
            return doc;
        });
        // The opener and the window list as the program's start sets them.
        m_opener = frmMain::setDocumentOpener([](int document, bool reopen) {
            Navigation::LoadNewDoc(qint16(document), reopen);
        });
        // As with the opener, the value the setter returns is kept in a member and handed back in
        // TearDown, since these hooks are static and would otherwise carry over into later tests.
        m_available = frmMain::setDocumentAvailability(
            [](int document) { return Navigation::hasDocumentWindow(qint16(document)); });
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    // Google Test calls this even after a skipped SetUp. The window pointer is then null, and
    // deleting null does nothing.
    void TearDown() override
    {
        delete main.data();
        frmMain::setDocumentOpener(std::move(m_opener));
        frmMain::setDocumentAvailability(std::move(m_available));
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        Navigation::resetOpenerForTests();
        Navigation::setAktAsgID(0);
        Navigation::resetContextForTests();
        FullSchemaDbTest::TearDown();
    }
    // Deleting the window clears this pointer by itself, and it is also null if the window was
    // already destroyed elsewhere, so TearDown cannot delete it twice.
    QPointer<frmMain> main;
    frmMain::DocumentOpener m_opener;
    frmMain::DocumentAvailability m_available;
};

TEST_P(DiaryOutputCommand, WritesTheChosenDaysWithTheirAttendance)
{
    QAction *entry = main->findChild<QAction *>(u("mnuTGAusgabe"));
    ASSERT_NE(entry, nullptr);
    // The answers are queued before trigger(), because the dialog is shown and answered within
    // that call. Both range ends carry a time of 08:00; day 1, stored at midnight on 31 May, is
    // still found, and 1 June is not.
    script({u("dialog: frmTageDruck DTPickerVon=2024-05-01T08:00:00; "
              "DTPickerBis=2024-05-31T08:00:00; click btnCmd(0)")});
    entry->trigger();
    ASSERT_EQ(documents().size(), 1);
    ASSERT_FALSE(documents().first().isNull());
    const QString text = documents().first()->rtfTextControl->Text();
    EXPECT_EQ(text.toStdString(),
              std::string("Grabungstagebuch der Ausgrabung Domplatz\r\n\r\n\r\n"
                          "Datum: \t31.05.2024\r\nArbeitsbeginn: \t7:30 Uhr\r\n"
                          "Mitarbeiter:\tAnna Ast (Helfer, Krank), Bernd Berg (Helfer, Urlaub)\r\n"
                          "Wetter: \tRegen\r\n\r\n\r\n"));

    // Cancelled: nothing, not even a message.
    int from = mark();
    script({u("dialog: frmTageDruck click btnCmd(1)")});
    entry->trigger();
    // The dialog itself is the single entry allowed since the mark; a message box would add a
    // second kind. The document count stays at 1 from the first run.
    EXPECT_EQ(kindsSince(from), QStringList{u("dialog")});
    EXPECT_EQ(documents().size(), 1);
}

TEST_P(DiaryOutputCommand, ARangeWithoutDaysSaysSoAndOpensNoDocument)
{
    QAction *entry = main->findChild<QAction *>(u("mnuTGAusgabe"));
    ASSERT_NE(entry, nullptr);
    const int from = mark();
    script({u("dialog: frmTageDruck DTPickerVon=2023-01-01T00:00:00; "
              "DTPickerBis=2023-01-02T00:00:00; click btnCmd(0)"),
            u("msgbox: OK")});
    entry->trigger();
    EXPECT_TRUE(documents().isEmpty());
    const QList<QJsonObject> &shown = dialogs().transcript();
    // Exactly two entries follow the mark: the date dialog, then the message box examined below.
    ASSERT_EQ(shown.size(), from + 2);
    const QJsonObject &box = shown.last();
    EXPECT_EQ(box.value(u("kind")).toString(), u("msgbox"));
    EXPECT_EQ(box.value(u("text")).toString(), u("Keine Einträge vorhanden!"));
    EXPECT_EQ(box.value(u("title")).toString(), u("Sedimo"));
    EXPECT_EQ(box.value(u("buttons")).toVariant().toStringList(), QStringList{u("OK")});
    // The query that found nothing is in the program log.
    EXPECT_TRUE(readBytes(dataPath(u("Sedimo.log"))).contains("tbTagebuch.TagebuchAsg = 12"));
}

TEST_P(DiaryOutputCommand, TheToolBarButtonReachesTheDiary)
{
    bool reopen = true;
    EXPECT_EQ(frmMain::toolbarDocument(u("Tagebuch"), &reopen), 29);
    // A button number may yield null, hence the check on the pointer. The first button carrying
    // "Tagebuch" as its data ends the test, so the failure after the loop is reached only when
    // none matches.
    for (int n = 1; n <= 17; ++n) {
        QAction *a = main->toolbarButton(n);
        if (a && a->data().toString() == QLatin1String("Tagebuch")) {
            EXPECT_TRUE(a->isEnabled());
            EXPECT_FALSE(a->toolTip().startsWith(u("Nicht verfügbar")));
            return;
        }
    }
    ADD_FAILURE() << "no tool-bar button Tagebuch";
}

SEDIMO_DB_BACKENDS(DiaryOutputCommand);

// "Individuelle Liste ausgeben" / "Funde": the find groups of a number file,
// as a find catalogue in a new document window.
class FindListOutput : public DiaryOutputCommand
{
protected:
    void SetUp() override
    {
        DiaryOutputCommand::SetUp();
        if (IsSkipped())
            return;
        frmAusgabeStop::install();
        Module1::setAsgZeit(1);
        // Group 3 has the same number '7' as group 1 but belongs to excavation 13, so a lookup
        // that ignored the current excavation would print an extra entry. The NULL memo of group 2
        // leaves out its "Beschreibung" line.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, FndMemo) VALUES "
                  "(1, 12, '7', 7, 'scherbe'), (2, 12, '8', 8, NULL), (3, 13, '7', 7, NULL)"));
    }
    void TearDown() override
    {
        Navigation::hideProgress();
        Navigation::installProgressWindow({});
        DiaryOutputCommand::TearDown();
    }
};

TEST_P(FindListOutput, WritesTheListedFindsOfTheCurrentExcavationAsACatalogue)
{
    QAction *entry = main->findChild<QAction *>(u("mnuILAusgFunde"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    const QString list = dataPath(u("liste.txt"));
    // The file names 8 before 7, yet the catalogue lists 7 first, so the order in the file does
    // not decide. 99 matches no row and is left out without a message entry in the text.
    writeBytes(list, "8\t7\t99");
    script({u("file: ") + list});
    entry->trigger();
    ASSERT_EQ(documents().size(), 1);
    ASSERT_FALSE(documents().first().isNull());
    frmRtf *doc = documents().first();
    EXPECT_EQ(doc->windowTitle(), u("Fundkatalog "));
    EXPECT_EQ(doc->rtfTextControl->Text(),
              u("Fundkatalog Domplatz\r\n\r\n\r\nFundnummer: \t7\r\nBeschreibung: \tScherbe\r\n"
                "\r\n\r\nFundnummer: \t8\r\n\r\n\r\n"));
    const QJsonObject asked = dialogs().transcript().last();
    EXPECT_EQ(asked.value(u("title")).toString(),
              u("Fundliste (Fundnummern entweder durch Tabulator oder Absatz getrennt) laden"));

    // Cancelled, a missing file or a list without usable numbers: nothing opens.
    writeBytes(list, QByteArray(300, '1'));
    // One answer per trigger, used in this order. The last file now holds 300 digits without a
    // separator, which gives no usable find number. The count of 1 is still the document from the
    // first run.
    script({u("file: "), u("file: ") + dataPath(u("fehlt.txt")), u("file: ") + list});
    for (int i = 0; i < 3; ++i)
        entry->trigger();
    EXPECT_EQ(documents().size(), 1);
}

// Tests written with TEST_P belong to the fixture they name, so a derived fixture does not repeat
// its base's tests and needs its own instantiation.
SEDIMO_DB_BACKENDS(FindListOutput);

// "Individuelle Liste ausgeben" / "Befunde": the features of a number file,
// as a feature catalogue with their finds in a new document window.
class FeatureListOutput : public FindListOutput
{
};

TEST_P(FeatureListOutput, WritesTheListedFeaturesOfTheCurrentExcavationInSortKeyOrder)
{
    // Sort1 holds the numbers as integers, which puts 3 before 20; sorted as text, '20' would come
    // first. The third row repeats number '3' in excavation 13 and must stay out.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, BfnLage) VALUES "
              "(1, '20', 12, 20, NULL), (2, '3', 12, 3, 'Ecke'), (3, '3', 13, 3, NULL)"));
    // This ties find number 7 to the feature with ID 2, whose number is '3'. Feature 20 keeps no
    // finds, so its entry has no "Funde" lines.
    execRaw(u("UPDATE tbFundGrp SET FndBfnNr = 2 WHERE FndGrpID = 1"));
    Module1::setBefundklammern(true);
    QAction *entry = main->findChild<QAction *>(u("mnuILAusgBefunde"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    const QString list = dataPath(u("befunde.txt"));
    writeBytes(list, "20\r\n3\r\n99");
    script({u("file: ") + list});
    entry->trigger();
    // The bracket setting is global and gives "(3)" instead of "3". It is reset before the
    // assertions, because a failing ASSERT leaves the test at once and would keep it switched on
    // for later tests.
    Module1::setBefundklammern(false);
    ASSERT_EQ(documents().size(), 1);
    ASSERT_FALSE(documents().first().isNull());
    frmRtf *doc = documents().first();
    EXPECT_EQ(doc->windowTitle(), u("Befundkatalog"));
    // The label of the note line is taken from Module1 rather than written out, so the expectation
    // follows that text if it changes.
    EXPECT_EQ(doc->rtfTextControl->Text(),
              u("Befundkatalog Domplatz\r\n\r\n\r\nBefundnummer: \t(3)\r\n") +
                  Module1::ncBefundnotiz() +
                  u(": \tEcke\r\nFunde: \t7\r\n\r\nFunde aus (3)\r\nFundnummer: \t7\r\n"
                    "Beschreibung: \tScherbe\r\n\r\n\r\n\r\n"
                    "Befundnummer: \t(20)\r\n\r\n\r\n"));
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
              u("Befundliste (Befunde entweder durch Tabulator oder Absatz getrennt) laden"));
    // A picture of the main window is saved only when this environment variable is set; it has no
    // influence on the test result.
    const QString shots = qEnvironmentVariable("SEDIMO_SHOT_DIR");
    if (!shots.isEmpty())
        main->grab().save(shots + u("/bfn_list_output.png"));

    // Cancelled, or a missing file: nothing opens.
    script({u("file: "), u("file: ") + dataPath(u("fehlt.txt"))});
    entry->trigger();
    entry->trigger();
    EXPECT_EQ(documents().size(), 1);
}

SEDIMO_DB_BACKENDS(FeatureListOutput);

} // namespace
