/*
 * Checks the commands that turn records into files and those that create many features at once.
 * Typed or loaded text becomes a list of SQL literals, the scope question picks one excavation or
 * all of them, and menu entries then write lists, pages, GML or DXF. Most database tests run
 * through the real main window with scripted answers and compare the dialogs shown, the rows and
 * the bytes written. The current excavation, user, window openers and progress window are global
 * state, so the fixtures reset in TearDown() what they or their tests set.
 */
#include "shell/frmMain.h"
#include "shell/tests/FrameFixture.h"
#include "shell/mDBHelper_befundRange.h"

#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core_ui/Navigation_opener.h"
#include "core/Navigation_progress.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "reports/frmAusgabeStop.h"
#include "reports/mExportDB_settings.h"
#include "search/frmGetAsg.h"
#include "core_ui/ListView.h"
#include "testsupport/StopAfterSteps.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"
#include "core/TextLiterals.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QWidget>

namespace {

// ------------------------------------------------------------ number lists

TEST(CatalogueNumberList, EveryLineEndFormAndTabsSplitIntoItems)
{
    // Pieces of zero length are dropped, so the CR LF in "12\r\n13" yields no item between its two
    // characters. Items are neither trimmed nor read as numbers: " 07 " keeps its blanks and its
    // zero.
    const struct
    {
        const char *name;
        const char *text;
        QStringList items;
    } cases[] = {
        {"tabs", "12\t13\t14", {u("12"), u("13"), u("14")}},
        {"CR LF", "12\r\n13\r\n14", {u("12"), u("13"), u("14")}},
        {"LF only", "12\n13\n14", {u("12"), u("13"), u("14")}},
        {"CR only", "12\r13\r14", {u("12"), u("13"), u("14")}},
        {"mixed line ends", "12\r\n13\n14\r15", {u("12"), u("13"), u("14"), u("15")}},
        {"final line end and blank lines give no item", "12\n\n13\r\n\r\n", {u("12"), u("13")}},
        {"tabs and line breaks of every form both split",
         "1\t2\r\n3\t4\n5\t6\r7",
         {u("1"), u("2"), u("3"), u("4"), u("5"), u("6"), u("7")}},
        {"two tabs in a row give no empty item", "1\t\t2\t", {u("1"), u("2")}},
        {"blanks and zeros stay", " 07 \n8a", {u(" 07 "), u("8a")}},
        {"empty file", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frmMain::catalogueItems(u(c.text)), c.items);
    }
}

TEST(CatalogueNumberList, LiteralsDoubleApostrophesAndLeaveOutOverlongItems)
{
    // The two items straddle the length limit: 255 characters are kept, 256 are left out.
    const QString longItem(256, QLatin1Char('9'));
    const QString maxItem(255, QLatin1Char('8'));
    // An apostrophe is doubled inside its literal, and an empty item still becomes the literal ''.
    // The overlong one vanishes together with its comma.
    EXPECT_EQ(frmMain::catalogueNumberList({u("12"), u("O'Neil"), longItem, u("")}),
              u("'12', 'O''Neil', ''"));
    EXPECT_EQ(frmMain::catalogueNumberList({maxItem}),
              QLatin1Char('\'') + maxItem + QLatin1Char('\''));
    // With nothing left the result is an empty string and not an empty pair of quotes.
    EXPECT_EQ(frmMain::catalogueNumberList({longItem}), QString());
}

// ------------------------------------------------------------ output scope

class OutputScope : public SedimoTest
{
protected:
    // The current excavation is global and would otherwise reach the tests that follow.
    void TearDown() override
    {
        Navigation::setAktAsgID(0);
        SedimoTest::TearDown();
    }
};

TEST_F(OutputScope, CurrentExcavationOrAllAndNoneCurrentIsRefusedInsteadOfAll)
{
    // An id of 0 means all excavations. With no current excavation "Ja" must not turn into that 0,
    // so the call returns false after a second message.
    const struct
    {
        qint32 current;
        QStringList answers;
        bool goesOn;
        qint32 id;
    } cases[] = {
        {5, {u("msgbox: Ja")}, true, 5},
        {5, {u("msgbox: Nein")}, true, 0},
        {0, {u("msgbox: Nein")}, true, 0},
        {0, {u("msgbox: Ja"), u("msgbox: OK")}, false, -1}, // "Es ist keine aktuelle ..."
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        Navigation::setAktAsgID(c.current);
        script(c.answers);
        // Starting from -1 shows that a refusal leaves the caller's variable untouched.
        qint32 id = -1;
        EXPECT_EQ(frmMain::askOutputScope(&id), c.goesOn);
        EXPECT_EQ(id, c.id);
    }
}

// ------------------------------------------------------- main window menus

class OutputMenus : public FrameTest
{
protected:
    QAction *wu(int i) const { return action(QStringLiteral("mnuBfnWU_") + QString::number(i)); }
};

TEST_F(OutputMenus, ValueTransferFollowsTheRecordWindowAndUntickingTheTrenchUnticksAreasAndProfiles)
{
    // Value transfer is off until a record window switches it on, for the menu and its entries
    // alike.
    QAction *menu = action(u("mnuWerteuebernehmen"));
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(wu(2)->isEnabled());
    main->setValueTransferEnabled(true);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(action(u("mnuWerteQuellName"))->isEnabled());

    // The order matters: the trench (2) has to be ticked before areas (3) and profiles (4),
    // because those do not stay ticked without it.
    for (int i : {2, 3, 4})
        wu(i)->trigger();
    EXPECT_TRUE(wu(2)->isChecked() && wu(3)->isChecked() && wu(4)->isChecked());
    wu(2)->trigger(); // trench off: areas and profiles follow
    EXPECT_FALSE(wu(2)->isChecked() || wu(3)->isChecked() || wu(4)->isChecked());
    wu(2)->trigger(); // trench on again: they stay off
    EXPECT_TRUE(wu(2)->isChecked());
    EXPECT_FALSE(wu(3)->isChecked() || wu(4)->isChecked());
    // Unticks the trench again, so that the area in the next step is ticked without one.
    wu(2)->trigger();
    wu(3)->trigger(); // an area alone does not last
    EXPECT_FALSE(wu(3)->isChecked());
    wu(0)->trigger(); // other elements are independent
    EXPECT_TRUE(wu(0)->isChecked());
    action(u("mnuWerteQuellHerkunft"))->trigger();
    EXPECT_TRUE(action(u("mnuWerteQuellHerkunft"))->isChecked());

    main->setValueTransferEnabled(false);
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_TRUE(wu(0)->isChecked()); // leaving the window keeps the marks
}

TEST_F(OutputMenus, NoOutputEntryWaitsForAWriter)
{
    // Eight arrays with the forms 0 to 4 make 40 entries. Nothing is triggered; the "handler"
    // property alone is read, and since an unset property converts to false, an entry that was
    // never wired fails.
    for (const char *array :
         {"mnuGesamtTo", "mnuAsgToList", "mnuExportSchnitt", "mnuExportFlaeche", "mnuExportProfil",
          "mnuBefundeauswerten", "mnuFundeauswerten", "mnuEFundToList"})
        for (int form = 0; form <= 4; ++form) {
            const QString name = u(array) + u("_") + QString::number(form);
            SCOPED_TRACE(name.toStdString());
            QAction *a = action(name);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->property("handler").toBool());
        }
}

TEST_F(OutputMenus, TheVeldamarExportHasItsHandlerAndNamesNoMissingWriter)
{
    // Form 5 lies beyond the loop over 0 to 4 above and is therefore looked at separately.
    QAction *a = action(u("mnuGesamtTo_5"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->property("handler").toBool());
}

TEST_F(OutputMenus, EveryListAndTheOverviewAreEnabled)
{
    // Looks at the enabled state as it stands after loading. That is separate from the "handler"
    // property, because a wired entry may still be disabled.
    for (const char *name :
         {"mnuExportFlaeche_0", "mnuExportFlaeche_1", "mnuExportProfil_0", "mnuExportProfil_1",
          "mnuExportSchnitt_0", "mnuExportSchnitt_1", "mnuBefundKomplexAusgeben_0",
          "mnuBefundKomplexAusgeben_1", "mnuPhaseAusgeben_0", "mnuPhaseAusgeben_1",
          "mnuBefundeauswerten_0", "mnuBefundeauswerten_1", "mnuFundeauswerten_0",
          "mnuFundeauswerten_1", "mnuQTo_0", "mnuQTo_1", "mnuGesamtTo_0", "mnuGesamtTo_1"}) {
        SCOPED_TRACE(name);
        QAction *a = action(u(name));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
    }
}

// With the second layout on at start the text lists' entries are wired all
// the same: the layout is read at every command.
class OutputMenusSecondLayout : public OutputMenus
{
protected:
    // Sets the layout ahead of loading, so the entries are wired while it is on. The setting is
    // global, hence the reset in TearDown().
    void beforeLoad() override { mExportDB::setUseK4KLists(true); }
    void TearDown() override
    {
        mExportDB::setUseK4KLists(false);
        OutputMenus::TearDown();
    }
};

TEST_F(OutputMenusSecondLayout, TheFeatureAndComplexTextListsHaveTheSecondLayoutsLists)
{
    for (const char *name : {"mnuBefundeauswerten_0", "mnuBefundeauswerten_1",
                             "mnuBefundKomplexAusgeben_0", "mnuBefundKomplexAusgeben_1",
                             "mnuPhaseAusgeben_0"}) {
        SCOPED_TRACE(name);
        QAction *a = action(u(name));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
    }
}

// ---------------------------------------------------------- batch features

// The feature window as the batch creation sees it: opened by the window
// opener, it notes the record it is to position on.
QStringList &featureWindowOpenings()
{
    // A function-local static, so that the window factory, which captures nothing, and the tests
    // reach the same list. It outlives each test and is cleared in SetUp().
    static QStringList list;
    return list;
}

class BatchFeatures : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (5, 'Dom/platz: (Nord)')"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (6, 'Markt')"));
        // The numbers are laid as traps: B5 is met by a later range, BX1 would match "B_1" if "_"
        // were a wildcard, and the B2 of excavation 6 must not block a B2 in excavation 5.
        execRaw(u("INSERT INTO tbBefund (BfnAsgNr, BfnNr) VALUES (5, 'B5'), (6, 'B2'), "
                  "(5, 'BX1')"));
        Navigation::setAktAsgID(5);
        // User 3 turns up again in the created rows, in BfnAenID and BfnBearbeiterIn.
        Navigation::setAktUserID(3);
        featureWindowOpenings().clear();
        // The factory plays the window's part: it notes the id to go to and then empties it.
        // Without that, a later opening with no target would note the old id again.
        Navigation::registerWindow(u("frmBfn"), [](qint16) {
            featureWindowOpenings().append(Navigation::gotoID());
            Navigation::setGotoID(QString());
            return new QWidget;
        });
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
    }
    void TearDown() override
    {
        // The window is deleted first, while the openers and global values it may use are still in
        // place.
        delete main.data();
        Navigation::resetOpenerForTests();
        // Some tests install the service of a StopAfterSteps that is local to them and gone by
        // now, so an empty one replaces it.
        Navigation::installProgressWindow({});
        Navigation::setStopAusgabe(false);
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Navigation::resetContextForTests();
        FullSchemaDbTest::TearDown();
    }
    // Joins an excavation's numbers in the order of BfnID, that is, as they were created and not
    // sorted by number. PostgreSQL orders inside the aggregate, while group_concat takes the rows
    // as the ordered subquery delivers them.
    QString numbers(qint32 asg)
    {
        return scalarRaw(u("SELECT ") +
                         (isPostgres() ? u("string_agg(BfnNr, ',' ORDER BY BfnID)")
                                       : u("group_concat(BfnNr, ',')")) +
                         u(" FROM (SELECT BfnNr, BfnID FROM tbBefund WHERE BfnAsgNr = ") +
                         QString::number(asg) + u(" ORDER BY BfnID) t"))
            .toString();
    }
    // The Tag carries the record to return to, with "0" for none, and must be empty once the
    // command has run. The answers have to be scripted beforehand.
    void runPopup(const QString &tag)
    {
        QAction *entry = main->findChild<QAction *>(u("mnuPopUpCreatBfnList"));
        entry->setProperty("Tag", tag);
        entry->trigger();
        EXPECT_EQ(entry->property("Tag").toString(), QString());
    }
    // The file name derives from the excavation's text: "Dom/platz: (Nord)" loses the slash, the
    // colon and the brackets and becomes "Domplatz Nord".
    QString reportPath() const { return dataPath(u("Domplatz Nord_NichtErzeugteBefunde.txt")); }
    QPointer<frmMain> main;
};

// The record lists through their menu entries: the scope question decides
// the excavation.
class RecordListMenus : public BatchFeatures
{
protected:
    void SetUp() override
    {
        BatchFeatures::SetUp();
        if (IsSkipped())
            return;
        frmAusgabeStop::install();
        // The first digit of a trench's id repeats its excavation, 51 for 5 and 61 for 6, so an id
        // found in an output shows where it came from.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr) VALUES "
                  "(51, '1', 5), (61, '2', 6)"));
    }
    // The excavation chooser ticks the excavation of that id and chooses.
    static void tickInChooser(const char *id)
    {
        // The handler stays set after the dialog has closed, so tests replace it with an empty one
        // when done. It keeps only the pointer to the id, whose text must live as long as the
        // handler; string literals do.
        dialogs().setDialogHandler(u("frmGetAsg"), [id](QDialog *d) {
            // The cast is unchecked and rests on the handler being registered under the name of
            // this dialog.
            auto *chooser = static_cast<frmGetAsg *>(d);
            // Column 1 holds the id as text. An id that is not in the list ticks nothing, yet the
            // button is still clicked, which gives the chooser's empty answer.
            for (int i = 0; i < chooser->lvAsgList->topLevelItemCount(); ++i)
                if (chooser->lvAsgList->topLevelItem(i)->text(1) == u(id))
                    chooser->lvAsgList->topLevelItem(i)->setCheckState(0, Qt::Checked);
            chooser->btnSelect->click();
        });
    }
    // Skips the caption line and takes the second field of each further line, with its quotation
    // marks: x|"Schnitt 1"|y gives "Schnitt 1" in quotes. Blank lines, such as the one after the
    // final line end, are passed over.
    QStringList trenchRows(const QString &path)
    {
        QStringList rows;
        for (const QByteArray &line : readBytes(path).split('\n').mid(1))
            if (!line.trimmed().isEmpty())
                rows << QString::fromLatin1(line.split('|').value(1));
        return rows;
    }
};

TEST_P(RecordListMenus, NeinListsEveryExcavationAndJaTheCurrentOne)
{
    const struct
    {
        const char *answer;
        const char *rows;
    } cases[] = {{"msgbox: Nein", "\"Schnitt 1\",\"Schnitt 2\""}, {"msgbox: Ja", "\"Schnitt 1\""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        const QString path = dataPath(u("schnitte.txt"));
        // Removed in each round, so the second cannot pass on the file of the first.
        QFile::remove(path);
        // The name is given without an extension; the command adds ".txt" itself.
        script({u(c.answer), u("file: ") + dataPath(u("schnitte")), u("msgbox: Nein")});
        const int from = mark();
        main->findChild<QAction *>(u("mnuExportSchnitt_0"))->trigger();
        EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
        EXPECT_EQ(trenchRows(path).join(u(",")), u(c.rows));
    }
}

TEST_P(RecordListMenus, TheGmlEntriesExportTheShapesOfTheExcavationsTicked)
{
    // Builds a GUID per row by appending the id to a padded prefix. Eleven zeros and the single
    // digit 5 make up the last group of twelve; the trenches below have two-digit ids and
    // therefore ten zeros.
    execRaw(u("UPDATE tbAusgrab SET EPSG = 31467, mGUID = '{A0000000-0000-0000-0000-00000000000' "
              "|| CAST(AsgID AS VARCHAR(2)) || '}'"));
    execRaw(u("UPDATE tbSchnitt SET mGUID = '{B0000000-0000-0000-0000-0000000000' || "
              "CAST(SchnittID AS VARCHAR(2)) || '}'"));
    // ShapeFndStID names the excavation and ShapeBezID the trench, so geometry 1 belongs to trench
    // 51 of excavation 5 and geometry 2 to trench 61 of excavation 6.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor, mGUID) VALUES (1, 5, 51, 1, 3, 0, '{90000000-0000-0000-0000-000000000001}'), "
              "(2, 6, 61, 1, 3, 0, '{90000000-0000-0000-0000-000000000002}')"));
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ, mGUID) VALUES "
              "(1, 1, 0, 0, 0, '{80000000-0000-0000-0000-000000000001}'), "
              "(2, 1, 5, 5, 0, '{80000000-0000-0000-0000-000000000002}')"));
    QAction *a = main->findChild<QAction *>(u("mnuExportSchnitt_2"));
    ASSERT_NE(a, nullptr);
    a->setEnabled(true); // the map's availability decides it at start
    const auto tick = [](const char *id) { tickInChooser(id); };
    // Nothing ticked: the chooser's empty answer ends the command.
    tick("0");
    // The mark is taken anew before each run, so the texts and kinds read later belong to that run
    // alone.
    int from = mark();
    a->trigger();
    // The command ends quietly: it neither asks for a file nor shows a message.
    EXPECT_FALSE(kindsSince(from).contains(u("file")));
    EXPECT_FALSE(kindsSince(from).contains(u("msgbox")));

    tick("6");
    script({u("file: ") + dataPath(u("Schnitte")), u("msgbox: OK")});
    from = mark();
    a->trigger();
    dialogs().setDialogHandler(u("frmGetAsg"), {});
    EXPECT_TRUE(textsSince(from).contains(u("Der Export wurde beendet.")));
    // The typed name "Schnitte" gets "_Poly.gml" appended.
    const QByteArray gml = readBytes(dataPath(u("Schnitte_Poly.gml")));
    EXPECT_TRUE(gml.contains("<qelm:zoneObjPoly ")) << gml.constData();
    // The ids are those of the trenches. 61 belongs to the ticked excavation 6, while 51 would
    // show that the choice was ignored.
    EXPECT_TRUE(gml.contains("<qelm:id>61</qelm:id>"));
    EXPECT_FALSE(gml.contains("<qelm:id>51</qelm:id>"));
}

TEST_P(RecordListMenus, TheDxfEntriesDrawTheShapesOfTheExcavationsTicked)
{
    // The names S51 and S61 are what the drawing is searched for afterwards, so they have to
    // differ between the excavations.
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
              "ShapeColor, ShapeBezeichnung, mGUID) VALUES (1, 5, 51, 1, 3, 0, 'S51', "
              "'{90000000-0000-0000-0000-000000000001}'), (2, 6, 61, 1, 3, 0, 'S61', "
              "'{90000000-0000-0000-0000-000000000002}')"));
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ, mGUID) VALUES "
              "(1, 1, 0, 0, 0, '{80000000-0000-0000-0000-000000000001}'), "
              "(2, 1, 5, 5, 0, '{80000000-0000-0000-0000-000000000002}')"));
    QAction *a = main->findChild<QAction *>(u("mnuExportSchnitt_3"));
    ASSERT_NE(a, nullptr);
    a->setEnabled(true); // the map's availability decides it at start
    // Only excavation 6 is ticked, so S61 has to appear and S51 must not.
    tickInChooser("6");
    script({u("file: ") + dataPath(u("Schnitte")), u("msgbox: Nein")});
    const int from = mark();
    a->trigger();
    dialogs().setDialogHandler(u("frmGetAsg"), {});
    const QString file = dataPath(u("Schnitte.dxf"));
    EXPECT_TRUE(textsSince(from).contains(
        file + u(" wurde gespeichert.\r\nMöchten Sie die Datei öffnen?")));
    const QByteArray dxf = readBytes(file);
    EXPECT_TRUE(dxf.contains("S61_")) << dxf.constData();
    EXPECT_FALSE(dxf.contains("S51_"));
}

TEST_P(RecordListMenus, SingleFindEntriesWriteTheListAndThePageOfTheChosenScope)
{
    // Find number 12 lies in excavation 5 and 20 in excavation 6, each with one single find.
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr) VALUES "
              "(81, '12', 5, 0), (82, '20', 6, 0)"));
    execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr) VALUES (801, 81, '1'), "
              "(802, 82, '1')"));
    // The rows column gives the finds expected in all: 1 for the current excavation, 2 for both.
    const struct
    {
        const char *entry;
        const char *answer;
        const char *file;
        int rows;
    } cases[] = {{"mnuEFundToList_0", "msgbox: Ja", "ef.txt", 1},
                 {"mnuEFundToList_1", "msgbox: Nein", "ef.html", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        QAction *a = main->findChild<QAction *>(u(c.entry));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        script({u(c.answer), u("file: ") + dataPath(u("ef")), u("msgbox: Nein")});
        const int from = mark();
        a->trigger();
        EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
        const QByteArray bytes = readBytes(dataPath(u(c.file)));
        // One search serves both forms, since the text list writes "12" in quotes and the page
        // writes >12< between tags. The second check follows from rows: 1 means no 20 at all, 2
        // means exactly one.
        EXPECT_EQ(int(bytes.count("\"12\"") + bytes.count(">12<")), 1) << bytes.constData();
        EXPECT_EQ(int(bytes.count("\"20\"") + bytes.count(">20<")), c.rows - 1);
    }
}

TEST_P(RecordListMenus, TheFeatureListAndPageWriteTheChosenExcavationsFeatures)
{
    // The typed names carry no extension and the written ones do. Every case uses a file name of
    // its own, so no result can come from an earlier one.
    const struct
    {
        const char *name, *answer, *typed, *written, *expected;
    } cases[] = {
        {"mnuBefundeauswerten_0", "msgbox: Ja", "befunde", "befunde.txt", "|\"BX1\"|"},
        {"mnuBefundeauswerten_0", "msgbox: Nein", "alle", "alle.txt", "|\"B2\"|"},
        {"mnuBefundeauswerten_1", "msgbox: Ja", "seite", "seite.html", "<TD>BX1</TD>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.answer);
        script({u(c.answer), u("file: ") + dataPath(u(c.typed)), u("msgbox: Nein")});
        const int from = mark();
        main->findChild<QAction *>(u(c.name))->trigger();
        EXPECT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("file"), u("msgbox")}));
        const QByteArray bytes = readBytes(dataPath(u(c.written)));
        EXPECT_TRUE(bytes.contains(c.expected)) << bytes.left(400).toStdString();
        // B2 exists only in excavation 6, so it must be absent when the current excavation 5 was
        // chosen.
        if (qstrcmp(c.answer, "msgbox: Ja") == 0)
            EXPECT_FALSE(bytes.contains("B2"));
    }
}

TEST_P(RecordListMenus, JaWithoutCurrentExcavationIsRefusedWithoutAFile)
{
    Navigation::setAktAsgID(0);
    // Three different lists are tried, as each has to put the scope question before asking for a
    // file.
    for (const char *name :
         {"mnuExportSchnitt_1", "mnuBefundKomplexAusgeben_0", "mnuPhaseAusgeben_1"}) {
        SCOPED_TRACE(name);
        script({u("msgbox: Ja"), u("msgbox: OK")});
        const int from = mark();
        main->findChild<QAction *>(u(name))->trigger();
        // Two message boxes and no file dialog. The assertion stops the test before last() could
        // be called on an empty list.
        ASSERT_EQ(kindsSince(from), (QStringList{u("msgbox"), u("msgbox")}));
        EXPECT_TRUE(textsSince(from).last().startsWith(u("Es ist keine aktuelle ")));
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(BatchFeatures, RangeWithPrefixCreatesSortKeysReportsExistingNumbersAndReopensTheWindow)
{
    // The answers are the first number, the last number, the prefix and the suffix, here left
    // empty.
    script({u("input: 1"), u("input: 3"), u("input: B"), u("input: <enter>")});
    runPopup(u("17"));
    EXPECT_EQ(numbers(5), u("B5,BX1,B1,B2,B3"));
    EXPECT_EQ(numbers(6), u("B2")); // another excavation's B2 does not count
    // Rows inserted by SetUp() have no BfnErstellDatum, so the condition leaves the created ones,
    // and the scalar is the first of them, B1.
    const QString keys = u("SELECT Sort1 || '/' || Sort2 || '/' || Sort3 || '/' || BfnAenID || "
                           "'/' || BfnBearbeiterIn || '/' || BfnKurzansprache || '/' || "
                           "BfnDatierung FROM tbBefund WHERE BfnAsgNr = 5 AND BfnErstellDatum "
                           "IS NOT NULL ORDER BY BfnID");
    // B1 has no leading digits, so Sort1 is 0, followed by "B" and 1. The two 3s are the current
    // user, the two 0s the defaults of the last two columns.
    EXPECT_EQ(scalarRaw(keys).toString(), u("0/B/1/3/3/0/0"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr = 5 AND Sort1 = 0 AND "
                          "Sort2 = 'B' AND Sort3 IN (1, 2, 3)"))
                  .toInt(),
              3);
    EXPECT_FALSE(QFile::exists(reportPath())); // nothing skipped: no file, no question
    EXPECT_EQ(featureWindowOpenings(), QStringList{u("17")});

    // Of B3 to B5 only B4 is new. The two skipped numbers bring about the report file and with it
    // one more message box, which the first run did not have.
    script({u("input: 3"), u("input: 5"), u("input: B"), u("input: <enter>"), u("msgbox: Nein")});
    runPopup(u("0"));
    EXPECT_EQ(numbers(5), u("B5,BX1,B1,B2,B3,B4"));
    EXPECT_EQ(readBytes(reportPath()),
              QByteArray("Schon vorhanden - B3\r\nSchon vorhanden - B5\r\n"));
    // The Tag "0" reopens the window without a target, noted as an empty string.
    EXPECT_EQ(featureWindowOpenings(), (QStringList{u("17"), QString()}));
}

TEST_P(BatchFeatures, NumbersAreComparedWholeAndTypedTextStaysText)
{
    // The sort keys are leading digits, text and the digits after it: "12-1" gives 12, "-" and 1,
    // and a plain 1 gives 1, nothing and 0. In "O'1a" the suffix does not enter the keys.
    const struct
    {
        const char *prefix;
        const char *suffix;
        const char *created;
        const char *sort; // Sort1/Sort2/Sort3 of the first created
    } cases[] = {
        {"B_", "", "B_1,B_2", "0/B_/1"},    // BX1 exists, but "_" is no wildcard
        {"O'", "a", "O'1a,O'2a", "0/O'/1"}, // the apostrophe stays part of the number
        {"12-", "", "12-1,12-2", "12/-/1"},
        {"", "", "1,2", "1//0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        // Each case starts with BX1 as the only feature of excavation 7, so numbers of the
        // previous case cannot be met.
        execRaw(u("DELETE FROM tbBefund WHERE BfnAsgNr = 7"));
        execRaw(u("INSERT INTO tbBefund (BfnAsgNr, BfnNr) VALUES (7, 'BX1')"));
        EXPECT_EQ(mDBHelper::createBefundRange(7, 1, 2, u(c.prefix), u(c.suffix)), QString());
        EXPECT_EQ(numbers(7), u("BX1,") + u(c.created));
        EXPECT_EQ(scalarRaw(u("SELECT Sort1 || '/' || Sort2 || '/' || Sort3 FROM tbBefund "
                              "WHERE BfnAsgNr = 7 AND BfnErstellDatum IS NOT NULL "
                              "ORDER BY BfnID"))
                      .toString(),
                  u(c.sort));
    }
    // An existing number in another letter case is the same feature.
    EXPECT_EQ(mDBHelper::createBefundRange(5, 4, 5, u("b"), QString()),
              u("Schon vorhanden - B5\r\n"));
}

TEST_P(BatchFeatures, NonNumbersAskAgainAndEmptyAnswerOrRefusedRangeCreatesNothing)
{
    // Text that is not a number repeats the question; an empty answer then ends the command with a
    // message.
    script({u("input: abc"), u("input: <enter>"),
            u("msgbox: OK")}); // "Sie haben nichts angegeben ..."
    runPopup(u("0"));
    EXPECT_TRUE(featureWindowOpenings().isEmpty()); // left alone

    // A range from 5 to 5 is refused because the start has to be smaller than the end. That is
    // noticed only after prefix and suffix have been asked for.
    script({u("input: 5"), u("input: 5"), u("input: <enter>"), u("input: <enter>"),
            u("msgbox: OK")}); // "Die Startnummer ... muss kleiner sein ..."
    runPopup(u("0"));
    EXPECT_EQ(numbers(5), u("B5,BX1"));
    // Unlike the empty answer above, a refused range still reopens the window.
    EXPECT_EQ(featureWindowOpenings(), QStringList{QString()}); // reloaded, not positioned
    EXPECT_FALSE(QFile::exists(reportPath()));
}

TEST_P(BatchFeatures, LargeRangeIsConfirmedAndCanBeStopped)
{
    StopAfterSteps progress;
    Navigation::installProgressWindow(progress.service());
    // The range from 0 to this limit holds one number more than the limit and therefore just
    // triggers the confirmation.
    const qint32 last = qint32(mDBHelper::BefundRangeConfirmAbove);
    script({u("msgbox: Nein")});
    EXPECT_EQ(mDBHelper::createBefundRange(7, 0, last, u("L"), QString()), QString());
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund WHERE BfnAsgNr = 7")).toInt(), 0);
    // Declining comes before any work: no row is written and the progress window is not shown.
    EXPECT_EQ(progress.shows, 0);

    // The stop takes effect at the third step: L0 and L1 are already stored and stay, and L2 is
    // reported as the number where the run ended.
    progress.stopAt = 3;
    script({u("msgbox: Ja")});
    EXPECT_EQ(mDBHelper::createBefundRange(7, 0, last, u("L"), QString()),
              u("Abgebrochen ab - L2\r\n"));
    EXPECT_EQ(numbers(7), u("L0,L1"));
    EXPECT_EQ(progress.shows, 1);
    EXPECT_FALSE(progress.loaded);
    // The stop flag must be down again after the run, or it would carry over to the next command
    // that reads it.
    EXPECT_FALSE(Navigation::stopAusgabe());
}

TEST_P(BatchFeatures, ReportKeepsTheOrderOfTheNumbersWhetherSkippedOrFailed)
{
    // Two stored spellings of one number: the first stored is reported. A
    // number whose sort keys another row holds fails on a unique index of
    // the keys, one whose leading digits exceed a sort key fails before it
    // is written; the numbers around them are created.
    execRaw(u("DELETE FROM tbBefund"));
    // The seeded rows of excavation 5 use the key texts "x" and "y" to stay clear of the keys the
    // range will make. Only the row of excavation 6 holds a real one, 0/Ä/4, to clash with the new
    // Ä4.
    execRaw(u("INSERT INTO tbBefund (BfnAsgNr, BfnNr, Sort1, Sort2, Sort3) VALUES "
              "(5, 'ä2', 0, 'x', 1), (5, 'Ä2', 0, 'x', 2), (6, 'Ä4', 0, 'Ä', 4), "
              "(5, '99999999999-2', 0, 'y', 1)"));
    // The index spans all excavations, so a row of excavation 6 can make an insert into excavation
    // 5 fail.
    execRaw(u("CREATE UNIQUE INDEX tstBefundSortKeys ON tbBefund (Sort1, Sort2, Sort3)"));
    // For "Ä" the run creates 1, 3 and 5, skips 2 and fails on 4. In the second case no new number
    // can be stored, so the list stays the same, yet 99999999999-2 counts as present because the
    // stored numbers are compared as text.
    const struct
    {
        const char *prefix;
        const char *report;
        const char *numbers; // of excavation 5 afterwards
    } cases[] = {
        {"Ä", "Schon vorhanden - ä2\r\nFehler beim Einfügen - Ä4\r\n",
         "ä2,Ä2,99999999999-2,Ä1,Ä3,Ä5"},
        {"99999999999-",
         "Fehler beim Einfügen - 99999999999-1\r\nSchon vorhanden - 99999999999-2\r\n"
         "Fehler beim Einfügen - 99999999999-3\r\nFehler beim Einfügen - 99999999999-4\r\n"
         "Fehler beim Einfügen - 99999999999-5\r\n",
         "ä2,Ä2,99999999999-2,Ä1,Ä3,Ä5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(mDBHelper::createBefundRange(5, 1, 5, u(c.prefix), QString()), u(c.report));
        EXPECT_EQ(numbers(5), u(c.numbers));
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(BatchFeatures, StoppedRunReportsTheNumbersBeforeTheStop)
{
    StopAfterSteps progress;
    Navigation::installProgressWindow(progress.service());
    // The lower-case spelling is stored, so the report has to name "l1" and not the "L1" that was
    // asked for.
    execRaw(u("INSERT INTO tbBefund (BfnAsgNr, BfnNr) VALUES (7, 'l1')"));
    // A skipped number counts as a step as well: L0, l1 and L2 use up three, and the fourth stops
    // at L3.
    progress.stopAt = 4;
    script({u("msgbox: Ja")});
    EXPECT_EQ(mDBHelper::createBefundRange(7, 0, qint32(mDBHelper::BefundRangeConfirmAbove),
                                           u("L"), QString()),
              u("Schon vorhanden - l1\r\nAbgebrochen ab - L3\r\n"));
    EXPECT_EQ(numbers(7), u("l1,L0,L2"));
    EXPECT_EQ(progress.value(), 4);
}

// RecordListMenus inherits the fixture but not its tests, so each of the two needs its own
// instantiation.
SEDIMO_DB_BACKENDS(BatchFeatures);
SEDIMO_DB_BACKENDS(RecordListMenus);

// ------------------------------------------------------- catalogue queries

class CatalogueQuery : public FullSchemaDbTest
{
protected:
    void TearDown() override
    {
        // Puts back the global setting that the find part of the test switches to 0.
        Module1::setAsgZeit(1);
        FullSchemaDbTest::TearDown();
    }
    // Column captions, then one line per row: the number column's values.
    static QStringList read(const QString &sql, const QString &numberColumn)
    {
        // The captions come first even when no row matches, so a test can check the columns and
        // the rows from one result.
        Recordset rs = Navigation::executeSQL(sql);
        QStringList out;
        QStringList captions;
        for (int i = 0; i < rs.fieldCount(); ++i)
            captions << rs.fieldInfo(i).name;
        out << captions.join(QLatin1Char('|'));
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(numberColumn).toString();
        return out;
    }
};

TEST_P(CatalogueQuery, SelectsListedNumbersOfTheCurrentExcavationOnceInSortOrder)
{
    // Two rows must stay out: 14 is in the list below but belongs to excavation 6, and " 12"
    // differs from 12 by its leading blank.
    execRaw(u("INSERT INTO tbBefund (BfnAsgNr, BfnNr, Sort1) VALUES (5, '13', 13), (5, '12', 12), "
              "(5, 'O''1', 0), (6, '14', 14), (5, ' 12', 12)"));
    // Repeated entries in the list must not repeat rows. 12 and 13 are listed twice and come back
    // once, ordered by Sort1: O'1 with 0, then 12 and 13.
    const QString list =
        frmMain::catalogueNumberList(frmMain::catalogueItems(u("13\n14\nO'1\n12\n13")));
    EXPECT_EQ(read(frmMain::catalogueSQL(false, 5, list), u("Befundnummer")),
              (QStringList{u("BefundID|asgnr|Befundnummer|") + Module1::ncBefundnotiz(), u("O'1"),
                           u("12"), u("13")}));

    execRaw(u("INSERT INTO tbFundGrp (FndAsgNr, FndNr, Sort1) VALUES (5, '7', 7), (5, '8', 8)"));
    // Listed as 8, 7 to show that the rows follow the sort key and not the order of the list.
    const QString finds = frmMain::catalogueNumberList({u("8"), u("7")});
    const QString common = u("FndGrpID|asgnr|AsgZeit|Fundnummer|Befundnummer|");
    const QString rest = u("|Datierung von|Datierung bis|") + Module1::ncFundnotiz() +
                         u("|FndKoordRechts|FndKoordHoch|FndKoordHueNN|FndKoordX|FndKoordY|"
                           "FndKoordZ");
    // This setting decides the captions of two columns: with 1 they bear the names from Module1,
    // with 0 "Quadrant" and "Q-Fläche/Profil". It has to be set before catalogueSQL() builds the
    // text.
    Module1::setAsgZeit(1);
    QStringList rows = read(frmMain::catalogueSQL(true, 5, finds), u("Fundnummer"));
    // Compared in lower case, so the capitals of a caption do not matter.
    EXPECT_EQ(rows.value(0).toLower(),
              (common + Module1::ncSchnitt() + u("|") + Module1::ncFlaeche() + u("|") +
               Module1::ncFundlage() + rest)
                  .toLower());
    EXPECT_EQ(rows.mid(1), (QStringList{u("7"), u("8")}));
    Module1::setAsgZeit(0);
    // The AsgZeit column is read this time: both finds are still selected, and each gives 2 under
    // the setting 0.
    rows = read(frmMain::catalogueSQL(true, 5, finds), u("AsgZeit"));
    EXPECT_EQ(rows.value(0).toLower(),
              (common + u("Quadrant|Q-Fläche/Profil|") + Module1::ncFundlage() + rest).toLower());
    EXPECT_EQ(rows.mid(1), (QStringList{u("2"), u("2")}));
}

SEDIMO_DB_BACKENDS(CatalogueQuery);

} // namespace
