// The thirteen master-data entries of the main window's "Stammdaten" menu:
// each opens its editor on its list behind its right, and without the right
// says so and opens nothing.
#include "masterdata/frmStammDaten.h"
#include "masterdata/frmStammFormFunktion.h"

#include "StammWindowFixture.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "masterdata/MasterDataWindows.h"
#include "shell/frmMain.h"
#include "testsupport/CaptionCheck.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>

namespace {

// Drives the master-data menu of a real main window from a table: for each entry the action is
// triggered once without the right and once with it. The refusal text is compared in the first
// run; in the second a dialog handler inspects the opened window and closes it. Two further tests
// play a scripted input through the menu down to the stored rows, and open the windows by document
// number to see which category they remember. The fixture sets a user without rights and the
// module switches before the main window loads, and takes them back afterwards.
struct MenuCase
{
    const char *action;
    // Number written to tbUserRights for the second run. Entries may share one, as the five mnuFnd
    // entries share 13.
    int right;
    const char *window;
    const char *heading;
    // Split at the first equals sign: the object name of the label on the left, its text on the
    // right. Each label named here must also be visible in the window.
    QStringList captions; // "label=caption"
    const char *firstList;
    QStringList firstRows;
    // Object names of the level buttons that can be used when the window opens with nothing
    // picked. They are compared as one joined string, so they must stand in the order of
    // allLevelButtons().
    QStringList usable;
    // Size in twips, which Twips::size turns into pixels. The width goes with periodsShown: 7350
    // where the right column is cut off, 9540 or 9720 where it is shown.
    int widthTwips;
    int heightTwips;
    // Holds for the frame of the periods and for that of the material assignment, which appear and
    // disappear together.
    bool periodsShown;
    bool periodsEnabled;
    // Read from the first material box, which stands for the group.
    bool materialsEnabled;
    // Compared in full with the message shown. The text does not follow from the right:
    // mnuArchivStandStamm shares 13 with the find entries but has a message of its own.
    const char *refusal;
};

const char *kFinds = "Sie haben leider keine Berechtigung, um die Fundstammdaten zu ändern.";
const char *kFeatures = "Sie haben leider keine Berechtigung, um die Befundangaben zu ändern.";
const char *kOther = "Sie haben leider keine Berechtigung, um diese Daten zu ändern.";

// For windows with a main and a sub level, (0) being the main level and (1) the sub level. The sub
// level has no sort button in this list.
const QStringList kFormUsable{"btnHoch(0)", "btnRunter(0)", "cmdSort(0)",
                              "btnHoch(1)", "btnRunter(1)", "btnListeEinlesen(3)"};
// For windows with a main level alone; these are also the ones with the height 5220.
const QStringList kMainOnly{"btnHoch(0)", "btnRunter(0)", "cmdSort(0)", "btnListeEinlesen(3)"};

// The first rows come partly from SetUp and partly from the base data, and are listed by sort
// place, not by id: Schale has id 21 and place 1, Becher id 20 and place 2, so Schale comes first.
const MenuCase kCases[] = {
    {"mnuFndMaterial1",
     13,
     "frmStammDaten",
     "Material",
     {"Label1=Hauptmaterial", "Label2=Bezeichnung"},
     "DCMat",
     {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"},
     {},
     9720,
     8700,
     true,
     true,
     false,
     kFinds},
    {"mnuFndEigenschaften",
     13,
     "frmStammDaten",
     "Eigenschaften",
     {"lblKeramikArt=Eigenschaftenkategorie", "lblKeramikFarbe=Gruppe",
      "lblKeramikKurz=Eigenschaft"},
     "DCEigenschaften1",
     {"Farbe", "Oberfläche"},
     {"cmdSort(0)", "btnListeEinlesen(0)"},
     9720,
     8700,
     true,
     true,
     true,
     kFinds},
    {"mnuFndForm",
     13,
     "frmStammFormFunktion",
     "Form",
     {"lblHaupt=Hauptkategorie", "lblUnter=Unterkategorie"},
     "DCDetailHaupt",
     {"Schale", "Becher"},
     kFormUsable,
     9540,
     6945,
     true,
     true,
     true,
     kFinds},
    {"mnuFndFunktion",
     13,
     "frmStammFormFunktion",
     "Funktion",
     {"lblHaupt=Hauptkategorie", "lblUnter=Unterkategorie"},
     "DCDetailHaupt",
     {"Gefäß"},
     kFormUsable,
     9540,
     6945,
     true,
     true,
     false,
     kFinds},
    {"mnuFndMasse",
     13,
     "frmStammFormFunktion",
     "Maßeinheiten",
     {"lblHaupt=Bezeichnung", "lblUnter=Maßeinheit"},
     "DCDetailHaupt",
     {"Länge", "Breite"},
     {"btnHoch(0)", "btnRunter(0)", "cmdSort(0)"},
     9540,
     6945,
     true,
     true,
     true,
     kFinds},
    {"mnuBfnAnsprache",
     12,
     "frmStammFormFunktion",
     "Befundansprache",
     {"lblHaupt=Hauptkategorie", "lblUnter=Unterkategorie"},
     "DCDetailHaupt",
     {"Bestattung", "Grube"},
     kFormUsable,
     9540,
     6945,
     true,
     true,
     false,
     kFeatures},
    {"mnuStammBefAngabe",
     12,
     "frmStammFormFunktion",
     "Befundangabe (Maß in Metern)",
     {"lblHaupt=Befundangabe"},
     "DCDetailHaupt",
     {"Koordinatenpunkt", "Tiefe"},
     kMainOnly,
     9540,
     5220,
     true,
     true,
     false,
     kFeatures},
    {"mnuDatierung",
     14,
     "frmStammFormFunktion",
     "Datierung",
     {"lblHaupt=Hauptkategorie", "lblUnter=Unterkategorie"},
     "DCDetailHaupt",
     {"Eisenzeit", "Bronzezeit"},
     kFormUsable,
     9540,
     6945,
     true,
     true,
     false,
     "Sie haben leider keine Berechtigung, um die Datierungen zu ändern."},
    {"mnuStammMAStatus",
     23,
     "frmStammFormFunktion",
     "Mitarbeiter-Status",
     {"lblHaupt=Mitarbeiter-Status"},
     "DCDetailHaupt",
     {"Grabungsleiter"},
     kMainOnly,
     7350,
     5220,
     false,
     true,
     false,
     kOther},
    {"mnuStammObjektArt",
     22,
     "frmStammFormFunktion",
     "Objektart",
     {"lblHaupt=Objektart"},
     "DCDetailHaupt",
     {"Notgrabung"},
     kMainOnly,
     9540,
     5220,
     true,
     true,
     false,
     kOther},
    {"mnuArchivStandStamm",
     13,
     "frmStammFormFunktion",
     "Standorte Archiv",
     {"lblHaupt=StandortKategorie", "lblUnter=Standort"},
     "DCDetailHaupt",
     {"Magazin", "Standort", "Standort Restaurierungswerkstatt", "Sonstiger Standort"},
     {"btnHoch(1)", "btnRunter(1)"},
     7350,
     6945,
     false,
     true,
     false,
     "Sie haben leider keine Berechtigung, um die Archiv Standorte zu ändern."},
    {"mnuQuellKatStamm",
     25,
     "frmStammFormFunktion",
     "Quellenkategorien",
     {"lblHaupt=Quellenkategorie"},
     "DCDetailHaupt",
     {"Foto", "Zeichnung", "Beschreibung", "Plan", "Bericht", "Dia", "Textdokument", "Fundliste",
      "Georeferenziertes Bild", "Holzbefundbogen", "Sonstige Quelle", "Mauerwerksbogen",
      "Objektbild"},
     kMainOnly,
     7350,
     5220,
     false,
     true,
     false,
     "Sie haben leider keine Berechtigung, um die Quellenkategorien zu ändern."},
    {"mnuRestStamm",
     26,
     "frmStammDaten",
     "Restaurierungsschritte",
     {"lblKeramikArt=Arbeitsschritt", "lblKeramikFarbe=Unterschritt", "lblKeramikKurz=Detail"},
     "DCEigenschaften1",
     {"Reinigen"},
     {"cmdSort(0)"},
     9720,
     8700,
     true,
     false,
     false,
     "Sie haben leider keine Berechtigung, Bearbeitungsschritte zu bearbeiten."},
};

class MenuEntriesTest : public StammWindowFixture
{
protected:
    void SetUp() override
    {
        StammWindowFixture::SetUp();
        if (IsSkipped())
            return;
        // The run state belongs to the class and outlives its windows. Without this reset a
        // category stored by an earlier test would decide what the next one opens with.
        frmStammDaten::runState() = frmStammDaten::RunState();
        frmStammFormFunktion::runState() = frmStammFormFunktion::RunState();
        // The arguments are id, category, parent, sort place and text, with parent 0 for a main
        // entry. Entry 12 is thus a group below Farbe, and 34 a location below Magazin.
        add(10, 400, 0, 1, QStringLiteral("Farbe"));
        add(11, 400, 0, 2, u("Oberfläche"));
        add(12, 400, 10, 1, QStringLiteral("rot"));
        add(20, 300, 0, 2, QStringLiteral("Becher"));
        add(21, 300, 0, 1, QStringLiteral("Schale"));
        add(22, 250, 0, 1, u("Gefäß"));
        add(23, 350, 0, 1, u("Länge"));
        add(24, 350, 0, 2, QStringLiteral("Breite"));
        add(25, 1, 0, 1, QStringLiteral("Eisenzeit"));
        add(26, 1, 0, 2, QStringLiteral("Bronzezeit"));
        add(27, 801, 25, INT_MIN, QStringLiteral("-800"));
        add(28, 40, 0, 1, QStringLiteral("Grabungsleiter"));
        add(29, 2, 0, 1, QStringLiteral("Notgrabung"));
        add(30, 7, 0, 2, QStringLiteral("Tiefe"));
        add(31, 9, 0, 2, QStringLiteral("Grube"));
        add(32, 602, 0, 1, QStringLiteral("Magazin"));
        add(33, 700, 0, 1, QStringLiteral("Reinigen"));
        add(34, 600, 32, 1, QStringLiteral("Regal 1"));
        // User 7 starts without any right, which the refusal run depends on; grant() writes its
        // rows for the same number.
        Navigation::setAktUserID(7);
        // With the restoration and archive modules the menu shows their two entries.
        Module1::setHasRest(true);
        mHelper::setModRestaurierung(true);
        mHelper::setModArchiv(true);
        // Created after the user and the module switches are set, since the menu is built for them
        // when the window loads.
        main = new frmMain;
        Module1::setMainWindow(main);
        m_expectScriptUsed = false;
        main->load();
        dialogs().addScript({});
    }
    void TearDown() override
    {
        // The window goes first, while the user and the switches it was loaded with still stand.
        // After a skipped SetUp the pointer is null, and deleting null does nothing.
        delete main.data();
        Module1::setMainWindow(nullptr);
        // User and module switches are global to the program, so a value left here would carry
        // over into the next test.
        Navigation::setAktUserID(0);
        Module1::setHasRest(false);
        mHelper::setModRestaurierung(false);
        mHelper::setModArchiv(false);
        StammWindowFixture::TearDown();
    }
    // Gives the test user one right. The row stays until it is deleted, so a test that goes on to
    // check a refusal has to remove it.
    void grant(int right)
    {
        execRaw(QStringLiteral("INSERT INTO tbUserRights (UserID, UserRight, RightValue, mGUID) "
                               "VALUES (7, %1, 1, '{A}')")
                    .arg(right));
    }
    // Turns null by itself if the window is destroyed elsewhere, so TearDown cannot delete it
    // twice.
    QPointer<frmMain> main;
};

TEST_P(MenuEntriesTest, EachEntryOpensItsListBehindItsRight)
{
    for (const MenuCase &c : kCases) {
        SCOPED_TRACE(c.action);
        QAction *a = main->findChild<QAction *>(QString::fromLatin1(c.action));
        ASSERT_NE(a, nullptr);
        // The entry is enabled even though the right is missing: the right is asked for when the
        // entry is triggered, not when the menu is built.
        EXPECT_TRUE(a->isEnabled());

        // Without the right: the message and no window.
        bool opened = false;
        // The handler is there for the refusal run too. Should the window open against
        // expectation, it is closed and noted, and the test does not hang in a dialog.
        dialogs().setDialogHandler(QString::fromLatin1(c.window), [&](QDialog *d) {
            opened = true;
            d->reject();
        });
        script({QStringLiteral("msgbox: OK")});
        a->trigger();
        EXPECT_FALSE(opened);
        EXPECT_EQ(lastMessage(), u(c.refusal));

        // The main window stays the same, so the second trigger also shows that a right granted in
        // the meantime takes effect without a restart.
        grant(c.right);
        // Runs inside trigger() while the window is open, so the references to c and opened are
        // still valid. The checks have to happen here, as the window is closed by the time
        // trigger() returns.
        dialogs().setDialogHandler(QString::fromLatin1(c.window), [&](QDialog *d) {
            opened = true;
            expectCaptionsFit(d);
            shot(d, QString::fromLatin1(c.action));
            EXPECT_EQ(child<QLabel>(d, QStringLiteral("lblName"))->text(), u(c.heading));
            for (const QString &cap : c.captions) {
                const QString name = cap.section(QLatin1Char('='), 0, 0);
                auto *l = child<QLabel>(d, name);
                EXPECT_EQ(l->text(), cap.section(QLatin1Char('='), 1)) << name.toStdString();
                EXPECT_TRUE(seen(d, l)) << name.toStdString();
            }
            EXPECT_EQ(rows(dc(d, c.firstList)), c.firstRows);
            // Joined to plain strings so that a failure prints both lists in readable form.
            EXPECT_EQ(usable(d, allLevelButtons()).join(QLatin1Char(' ')).toStdString(),
                      c.usable.join(QLatin1Char(' ')).toStdString());
            EXPECT_EQ(d->size(), Twips::size(c.widthTwips, c.heightTwips));
            auto *zeit = child<QWidget>(d, QStringLiteral("frameZeit"));
            EXPECT_EQ(seen(d, zeit), c.periodsShown);
            // A cut-off right column is not shown at all.
            EXPECT_EQ(zeit->isVisibleTo(d), c.periodsShown);
            EXPECT_EQ(child<QWidget>(d, QStringLiteral("frameMaterialzuordnung"))->isVisibleTo(d),
                      c.periodsShown);
            // Being shown and being enabled are separate: mnuRestStamm shows the periods but keeps
            // them disabled.
            EXPECT_EQ(zeit->isEnabled(), c.periodsEnabled);
            EXPECT_EQ(child<QWidget>(d, QStringLiteral("chkFormMaterial(0)"))->isEnabled(),
                      c.materialsEnabled);
            // Ends the window without saving, which lets trigger() return.
            d->reject();
        });
        a->trigger();
        EXPECT_TRUE(opened);
        // Takes the right back before the next entry. Several neighbours need the same number, and
        // without this the second entry with 13 would open at once and never show its refusal.
        execRaw(QStringLiteral("DELETE FROM tbUserRights WHERE UserID = 7"));
    }
}

// Picks Farbe and then its third group, types a new name over it and presses the button for a new
// group. The new entry must take the place of the picked one and push the rest down.
TEST_P(MenuEntriesTest, ScriptedNewGroupAfterPickingTheThirdLandsAtItsPlace)
{
    grant(13);
    add(40, 400, 10, 1, QStringLiteral("G1"));
    add(41, 400, 10, 2, QStringLiteral("G2"));
    add(42, 400, 10, 3, QStringLiteral("G3"));
    add(43, 400, 10, 4, QStringLiteral("G4"));
    // The steps run from left to right. The pick of G3 must come before Neu, because it sets the
    // place for the new group, and the material boxes must be set before the click that stores
    // them.
    script({QStringLiteral("dialog: frmStammDaten DCEigenschaften1=Farbe; DCEigenschaften2=G3; "
                           "DCEigenschaften2=Neu; chkFormMaterial(0)=0; chkFormMaterial(1)=1; "
                           "chkFormMaterial(2)=0; chkFormMaterial(3)=1; chkFormMaterial(4)=0; "
                           "chkFormMaterial(5)=0; click btnFndNeu(1); click btnClose")});
    main->findChild<QAction *>(QStringLiteral("mnuFndEigenschaften"))->trigger();
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    // Neu takes place 3 from G3, which moves to 4, and G4 moves from 4 to 5. The places before it
    // stay, including the two entries that share place 1.
    const QStringList expected{"rot=1", "G1=1", "G2=2", "Neu=3", "G3=4", "G4=5"};
    EXPECT_EQ(group(400, 10), expected);
    const qint32 id = idOf(QStringLiteral("Neu"), 400);
    // One digit per material from 1 to 6. The script switched on boxes 1 and 3, counted from 0,
    // which are Material2 and Material4, hence 010100.
    EXPECT_EQ(materialRows(QStringLiteral("tbFndDef"), id), QStringList{"010100"});
    // The server backend has no master-data file for the shell to open. For the file backend this
    // second look goes past the program's own connection and sees what was really written.
    if (!isPostgres()) {
        // The master-data file as the standard shell reads it.
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {params().stammFile,
                     QStringLiteral("SELECT Material1||Material2||Material3||Material4||Material5||"
                                    "Material6 FROM tbFndDef WHERE DefBezeichnung = %1;")
                         .arg(id)});
        ASSERT_TRUE(shell.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(),
                  QStringLiteral("010100"));
    }
}

// Opens each window by document number twice, before and after an entry point has run. No right is
// granted here, so this way of opening shows the window without one.
TEST_P(MenuEntriesTest, WindowOpenerShowsTheCategoryTheLastEntryPointStored)
{
    MasterData::registerWindows();
    const struct
    {
        qint16 document;
        const char *window;
        // The blank at the end belongs to the expected window title.
        const char *caption;
        void (*entry)();
        const char *firstList;
        QStringList rows;
    } cases[] = {
        {22,
         "frmStammDaten",
         "Fundstammdaten Eingabe ",
         frmStammDaten::showRest,
         "DCEigenschaften1",
         {"Reinigen"}},
        {37,
         "frmStammFormFunktion",
         "Form- und Funktionsstammdaten Eingabe ",
         frmStammFormFunktion::showObjektart,
         "DCDetailHaupt",
         {"Notgrabung"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        // Before any entry point: the first category, the design heading.
        QString heading;
        QString title;
        QStringList rowsSeen;
        // One handler serves all three openings of a case and overwrites the captured values each
        // time, so the checks see those of the latest opening.
        dialogs().setDialogHandler(QString::fromLatin1(c.window), [&](QDialog *d) {
            heading = child<QLabel>(d, QStringLiteral("lblName"))->text();
            title = d->windowTitle();
            rowsSeen = rows(dc(d, c.firstList));
            d->reject();
        });
        Navigation::LoadNewDoc(c.document);
        EXPECT_EQ(title, QString::fromLatin1(c.caption));
        // Wrapped in QByteArray to compare the characters; == on two plain char pointers would
        // compare addresses.
        EXPECT_EQ(heading, QByteArray(c.window) == "frmStammDaten" ? QStringLiteral("Material")
                                                                   : QStringLiteral("Form"));
        // Opens its window as well, which the handler closes again. What counts is the category it
        // leaves in the run state, as the next LoadNewDoc must list the rows of that category.
        c.entry();
        Navigation::LoadNewDoc(c.document);
        EXPECT_EQ(rowsSeen, c.rows);
        // Objects given to deleteLater wait for the event loop, which does not run here between
        // the cases. Sending the pending deletions destroys such windows before the next case
        // begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Navigation::resetOpenerForTests();
}

SEDIMO_DB_BACKENDS(MenuEntriesTest);

} // namespace
