// The photo log window driven headless on both database kinds through the
// window opener: loading and activation, the entry cycle with its name
// checks, the picture link with its button rule and the hand-over to the
// source window, the go-to and the resize layout.
#include "ExcavationTestIds.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmFotoBuch.h"
#include "search/frmSuchen.h"

#include "core/Navigation_values.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "sources/SourcesWindows.h"
#include "core/Navigation_context.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The source window as the photo log reaches it: opened on the pending id,
// then told to add the entry's texts to its source.
class SourceStub : public QWidget
{
    Q_OBJECT
public:
    // One recorded setFBData call. The list keeps them in order, so a test can check the arguments
    // and also that the call came exactly once.
    struct Call
    {
        qint32 id;
        QString origin, description;
    };
    // The pending id as the window factory found it while creating the stub. It is a string, so
    // tests compare it with "301", not with a number.
    QString openedOn;
    QList<Call> calls;
    // Q_INVOKABLE lets a caller that knows only a QWidget reach this method by name through the
    // meta-object. Such a call depends on the name and the argument types, so both must stay as
    // they are.
    Q_INVOKABLE void setFBData(qint32 id, const QString &origin, const QString &description)
    {
        calls.append({id, origin, description});
    }
};

// Fixture for the tests that need a database. Each test body runs once per backend listed at the
// end of the file, and starts from two excavations, a user holding right 9 and a stub in place of
// the source window.
class FotoBuch : public RecordWindowTest
{
protected:
    // The base prepares the database and may skip the test or fail. A skip or fatal failure there
    // only leaves the base's own SetUp, so it has to be asked for here before any SQL is run.
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests below treat right 9 as the right to write entries. Cases without it pass an
        // empty list and expect disabled controls or a refusal.
        rights(1, {9});
        // The first text reappears in the window's heading, "Testgrabung - Fotobuch". The second
        // excavation exists so that tests can place entries and photos the log must leave out.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Testgrabung'), "
                  "(41, 'Burgberg')"));
        // Has to be set before the log is opened: the log shows the entries of the current
        // excavation, and with 0 it closes again after a message.
        Navigation::setAktAsgID(Testgrabung);
        Excavation::registerWindows();
        // The factory runs each time the source window is created under this name. It keeps the
        // latest stub in a QPointer, which turns null by itself once that window is destroyed, so
        // a test can assert on it without touching a dead object.
        Navigation::registerWindow(u("frmQuelle"), [this](qint16) -> QWidget * {
            auto *w = new SourceStub;
            w->setObjectName(u("frmQuelle"));
            // Read while the window is being created, because this is the moment at which the
            // pending id is meant for it.
            w->openedOn = Navigation::gotoID();
            source = w;
            return w;
        });
        ASSERT_TRUE(m_pictures.isValid());
    }

    // Inserts an entry directly, past the window's checks and without an audit row. Sort2 and
    // Sort3 are the same for all rows made here, so sort1 alone sets their order. The link is the
    // id of a source as text, "0" meaning none; the GUID is built from the id, so entry 11 gets
    // 'g11'.
    void entry(qint32 id, const char *name, qint32 asg, int sort1, const char *link = "0")
    {
        execRaw(u("INSERT INTO tbFotobuch (FotobuchID, FotobuchName, FotobuchAsg, "
                  "FotobuchBeschreibung, FotobuchQuellID, Sort1, Sort2, Sort3, mGUID) VALUES "
                  "(%1, '%2', %3, 'Blick nach Norden', %4, %5, ' ', 0, 'g%1')")
                    .arg(id)
                    .arg(u(name))
                    .arg(asg)
                    .arg(u(link))
                    .arg(sort1));
    }
    // A photo source of excavation asg; with a picture its file exists.
    void photo(qint32 id, const char *name, qint32 asg, int sort1, bool picture,
               qint32 kind = 349)
    {
        // Name and path are stored apart: for "IMG_0001" the row holds the temporary folder with a
        // closing slash as Pfad and "IMG_0001.jpg" as Name, with an empty Laufwerk.
        const QString file = u(name) + u(".jpg");
        if (picture) {
            // The size 40 x 30 is deliberately unlike the 2 x 2 blank, so the size alone tells a
            // test which picture is shown.
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(Qt::darkGreen);
            ASSERT_TRUE(img.save(m_pictures.filePath(file), "JPG"));
        }
        // The two-argument arg() fills %4 with the folder and %5 with the file name, which leaves
        // %6 for the excavation and %7 for the sort key. The default kind 349 is offered by the
        // link combo, 350 is not.
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, Pfad, Name, "
                  "AsgNr, Sort1, Sort2, Sort3) VALUES (%1, '%2', %3, '', '%4/', '%5', %6, %7, "
                  "' ', 0)")
                    .arg(id)
                    .arg(u(name))
                    .arg(kind)
                    .arg(m_pictures.path(), file)
                    .arg(asg)
                    .arg(sort1));
    }
    // Opens the log as document 33 and lets pending events run. The window may close itself while
    // loading, so it is held in a QPointer across flush(); the result is null if it is gone or is
    // not a frmFotoBuch.
    frmFotoBuch *openLog()
    {
        QPointer<QWidget> w = Navigation::LoadNewDoc(33);
        flush();
        return qobject_cast<frmFotoBuch *>(w.data());
    }
    static QPushButton *button(frmFotoBuch *w, const char *name)
    {
        return ctl<QPushButton>(w, name);
    }
    // Types into a combo box as the user does, key by key.
    static void type(QComboBox *combo, const QString &text)
    {
        // The keys go one at a time to the combo's inner line edit, so the completion can react
        // after each of them. Setting the text in one go would bypass that.
        combo->setFocus();
        QTest::keyClicks(combo->lineEdit(), text);
    }
    // The audit rows of the photo log in the order they were written, each as action and name, for
    // example "angelegt F-001". Rows of other tables are left out, so changes to sources do not
    // disturb the comparison.
    QStringList audit()
    {
        QStringList out;
        Recordset r(Navigation::executeSQL(
            u("SELECT Vorgang, Bezeichnung FROM tbProtokoll WHERE ProtTable = 'tbFotobuch' "
              "ORDER BY ProtID")));
        for (; !r.isEOF(); r.moveNext())
            out << r.field(0).toString() + u(" ") + r.field(1).toString();
        return out;
    }

    // Holds the picture files of one test. The folder and its files go away with the fixture, so
    // no test finds another's pictures.
    QTemporaryDir m_pictures;
    QPointer<SourceStub> source;
};

// Compared with the shown text character by character, so the line break must stay "\r\n". The
// same holds for the rename text below.
const char *const kDuplicate =
    "Der Fotobucheintrag existiert schon, geben Sie bitte eine andere Bezeichnung ein.\r\n"
    "Drücken Sie OK, um es zu wiederholen.";
// Shown for any changed name of a stored entry, even one that differs only in case. It also
// follows the duplicate message when a rename has been refused.
const char *const kRename =
    "Sie haben den Namen geändert.\r\nWenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn "
    "Sie einen neuen \r\nDatensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken Sie "
    "auf \r\ndie Schaltfläche 'neuen Datensatz anlegen'";

// Needs neither window nor database, since moveControls is called as a static function. The sizes
// are in units of 15 to the pixel: 1280 x 801 pixels are 19200 x 12015.
TEST(FotoBuchLayout, MoveControlsFollowsTheWorkedExamples)
{
    const struct
    {
        // The figures after W, H and M stand in the order of the members below. With w = 9262,
        // Frame2 begins at 9262 + 270 = 9532 and the picture is 9262 - 480 = 8782 wide. Rounding
        // halves up would give 9263 and shift these by one. The margin of 80 changes only the
        // horizontal figures.
        const char *what;
        int W, H, M;
        int frame3Top, frame3Width, frame2Left, frame2Height, bemTop, bemHeight, cbLeft, cbTop,
            linkLeft, picWidth, picHeight;
    } cases[] = {
        // 1280 x 801 pixels: w = (18930 - 405) / 2 = 9262.5 and
        // h = (6895 - 870) / 2 = 3012.5 both go to the even neighbour.
        {"1280 x 801, no margin", 19200, 12015, 0, 10645, 18930, 9532, 10135, 3987, 2772, 5872,
         9670, 4217, 8782, 8215},
        // w = (18850 - 405) / 2 = 9222.5 -> 9222
        {"1280 x 801, margin 80", 19200, 12015, 80, 10645, 18850, 9492, 10135, 3987, 2772, 5832,
         9670, 4177, 8742, 8215},
    };
    for (const auto &c : cases) {
        // Adds the row's name to a failure message; without it a failed check inside the loop
        // would not say which case it belongs to.
        SCOPED_TRACE(c.what);
        const frmFotoBuch::Layout r = frmFotoBuch::moveControls(c.W, c.H, c.M);
        EXPECT_EQ(r.Frame3.top(), c.frame3Top);
        EXPECT_EQ(r.Frame3.width(), c.frame3Width);
        EXPECT_EQ(r.Frame2.left(), c.frame2Left);
        EXPECT_EQ(r.Frame2.height(), c.frame2Height);
        EXPECT_EQ(r.txtBemerkungen.top(), c.bemTop);
        EXPECT_EQ(r.txtBemerkungen.height(), c.bemHeight);
        EXPECT_EQ(r.CBPicLink.left(), c.cbLeft);
        EXPECT_EQ(r.CBPicLink.top(), c.cbTop);
        EXPECT_EQ(r.btnLinkPic.left(), c.linkLeft);
        EXPECT_EQ(r.leadCtl1.width(), c.picWidth);
        EXPECT_EQ(r.leadCtl1.height(), c.picHeight);
        // The two halves and the three gaps fill the bar's width.
        EXPECT_EQ(r.Frame4.width(), r.Frame2.width());
        EXPECT_EQ(r.Label12.top(), r.txtBemerkungen.top() - 270);
    }
}

// Entries and right together decide how the log opens: with entries it shows them, and the right
// only enables editing; when empty it begins a new entry if the right is there, and otherwise
// reports and closes.
TEST_P(FotoBuch, OpeningFollowsEntriesAndRight)
{
    const struct
    {
        const char *what;
        bool entries, right;
        bool open, adding;
    } cases[] = {
        {"entries, right", true, true, true, false},
        {"entries, no right", true, false, true, false},
        {"empty log, right", false, true, true, true},
        {"empty log, no right", false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // All four cases share one database, so the entries of the case before have to go first.
        execRaw(u("DELETE FROM tbFotobuch"));
        // The type is spelled out because a bare braced list cannot be an operand of the
        // conditional operator.
        rights(1, c.right ? std::initializer_list<int>{9} : std::initializer_list<int>{});
        if (c.entries) {
            // Inserted against their sort order, so that F-001 comes first only if the sort keys
            // are followed rather than the ids.
            entry(11, "F-002", Testgrabung, 2);
            entry(12, "F-001", Testgrabung, 1);
            // With sort key 0 this entry would come first if the log did not keep to the current
            // excavation. It would also raise the go-to list from 2 to 3.
            entry(21, "F-000", Burgberg, 0);
        }
        // The mark and the scripted answer come before the opening, because the message appears
        // while the window is still loading.
        const int m = mark();
        if (!c.open)
            script({u("msgbox: OK")});
        frmFotoBuch *w = openLog();
        if (!c.open) {
            EXPECT_EQ(textsSince(m),
                      QStringList{u("Es ist kein Datensatz vorhanden und Sie haben nicht die "
                                    "Berechtigung einen neuen anzulegen.\r\n"
                                    "Das Fenster wird geschlossen.")});
            // A null result from openLog() could also mean a wrong type; asking the opener shows
            // that no document 33 is left.
            EXPECT_EQ(Navigation::openDocumentWindow(33), nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(textsSince(m).isEmpty());
        EXPECT_EQ(w->UpdateModus, c.adding);
        // isVisibleTo(w) asks whether the button would show when its window does, so the answer
        // does not depend on the window itself being on screen.
        EXPECT_EQ(button(w, "btnAktualisieren")->isVisibleTo(w), c.adding);
        EXPECT_FALSE(button(w, "btnSpeichern")->isEnabled());
        // "suchen" opens the simple search on the photo log.
        ctl<QPushButton>(w, "btnSearch")->click();
        ASSERT_NE(frmSuchen::openInstance(), nullptr);
        EXPECT_EQ(frmSuchen::openInstance()->kind(), u("Fotobuch"));
        // Deleted here so that the check in the next case cannot be met by this instance.
        delete frmSuchen::openInstance();
        if (c.adding) {
            EXPECT_FALSE(ctl<QComboBox>(w, "CBFtBGeheZu")->isEnabled());
            EXPECT_FALSE(ctl<QComboBox>(w, "CBPicLink")->isEnabled());
            EXPECT_FALSE(button(w, "btnDelete")->isEnabled());
            // Cancelling the only pending entry closes the window.
            button(w, "btnAdd")->click();
            // The closing is completed by pending events, so the opener is asked only after they
            // have run.
            flush();
            EXPECT_EQ(Navigation::openDocumentWindow(33), nullptr);
            continue;
        }
        // The first entry by the sort keys, of this excavation only.
        EXPECT_EQ(ctl(w, "txtName")->text(), u("F-001"));
        EXPECT_EQ(ctl<QLabel>(w, "LabelAusgrabung")->text(), u("Testgrabung - Fotobuch"));
        EXPECT_EQ(ctl<QComboBox>(w, "CBFtBGeheZu")->count(), 2);
        EXPECT_EQ(ctl<QWidget>(w, "Frame4")->isEnabled(), c.right);
        EXPECT_EQ(ctl<QWidget>(w, "Frame2")->isEnabled(), c.right);
        EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBeschreibung")->isReadOnly(), !c.right);
        EXPECT_EQ(button(w, "btnAdd")->isEnabled(), c.right);
        EXPECT_EQ(button(w, "btnDelete")->isEnabled(), c.right);
        // Closes the log before the next case changes rows and rights, so that openLog() loads it
        // anew.
        w->unloadForm();
        flush();
    }
}

// The whole way of an entry on an empty log: it opens in adding mode, the entry is stored, linked
// to a photo, handed to the source window and unlinked again.
TEST_P(FotoBuch, NewEntryIsStoredAndLinkedToItsPhotoSource)
{
    photo(301, "IMG_0001", Testgrabung, 1, true);
    photo(302, "IMG_0002", Testgrabung, 2, true);
    photo(303, "Plan 1", Testgrabung, 3, true, 350);   // no photo
    photo(304, "IMG_0009", Burgberg, 1, true);          // another excavation
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->UpdateModus);
    auto *links = ctl<QComboBox>(w, "CBPicLink");
    // Of the four sources two are left: the plan has another kind and IMG_0009 belongs to
    // Burgberg.
    EXPECT_EQ(links->count(), 2);
    ctl(w, "txtName")->setText(u("F-001"));
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("Profil Süd"));
    // This mark is used again after linking. The single text expected there also proves that
    // nothing was shown between storing and linking.
    const int m = mark();
    button(w, "btnAktualisieren")->click();
    EXPECT_TRUE(textsSince(m).isEmpty());
    ASSERT_FALSE(w->UpdateModus);
    EXPECT_EQ(audit(), QStringList{u("angelegt F-001")});
    // An empty date box stores today.
    EXPECT_EQ(value(u("SELECT FotobuchDatum FROM tbFotobuch")).toDateTime().date(),
              QDate::currentDate());
    EXPECT_EQ(value(u("SELECT FotobuchAsg FROM tbFotobuch")).toInt(), Testgrabung);
    // The new entry's link is the schema's 0: the black blank, "Zuordnen"
    // waiting for a choice.
    auto *pic = ctl<ImageView>(w, "leadCtl1");
    EXPECT_TRUE(pic->isVisibleTo(w));
    // Size 2 x 2 and a black pixel identify the blank, which is shown rather than hidden when an
    // entry has no picture.
    EXPECT_EQ(pic->pictureSize(), QSize(2, 2));
    EXPECT_EQ(pic->picture().pixel(0, 0), qRgb(0, 0, 0));
    auto *link = button(w, "btnLinkPic");
    EXPECT_FALSE(link->isEnabled());

    // Typed in lower case to show that the completion ignores case and takes over the spelling of
    // the source.
    type(links, u("img_0001"));
    EXPECT_EQ(links->currentText(), u("IMG_0001"));
    EXPECT_TRUE(link->isEnabled());
    EXPECT_TRUE(link->isDefault());
    EXPECT_EQ(link->text(), u("Zuordnen"));
    // Queued before the key press, because the question comes up during the handling of Return.
    script({u("msgbox: Ja")});
    QTest::keyClick(links->lineEdit(), Qt::Key_Return);
    flush();
    EXPECT_EQ(textsSince(m), QStringList{u("Möchten Sie die Beschreibung der Quelle hinzufügen?")});
    EXPECT_EQ(value(u("SELECT FotobuchQuellID FROM tbFotobuch")).toInt(), 301);
    ASSERT_NE(source, nullptr);
    // The link was stored first, then the source window opened on the same id, 301.
    EXPECT_EQ(source->openedOn, u("301"));
    ASSERT_EQ(source->calls.size(), 1);
    EXPECT_EQ(source->calls.at(0).id, 301);
    // The origin is a fixed prefix plus the entry's name; the description is passed on as it was
    // typed.
    EXPECT_EQ(source->calls.at(0).origin, u("Fotobucheintrag: F-001"));
    EXPECT_EQ(source->calls.at(0).description, u("Profil Süd"));
    // The link writes no audit row; the picture follows it.
    EXPECT_EQ(audit(), QStringList{u("angelegt F-001")});
    EXPECT_EQ(pic->pictureSize(), QSize(40, 30));
    // The combo now names the photo that is already stored as the link, so there is nothing left
    // to assign.
    EXPECT_FALSE(link->isEnabled());

    // Clearing the combo offers the removal, which asks nothing.
    const int m2 = mark();
    links->setFocus();
    // Selecting the whole text first makes one Backspace empty the combo, whatever the completion
    // had added.
    links->lineEdit()->selectAll();
    QTest::keyClick(links->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(links->currentText(), QString());
    EXPECT_TRUE(link->isEnabled());
    EXPECT_EQ(link->text(), u("Löschen"));
    QTest::keyClick(links->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(textsSince(m2).isEmpty());
    EXPECT_EQ(value(u("SELECT FotobuchQuellID FROM tbFotobuch")).toInt(), 0);
    EXPECT_TRUE(pic->isVisibleTo(w));
    EXPECT_EQ(pic->pictureSize(), QSize(2, 2));
}

// Runs the hand-over against the real source window and reads the result from tbQuelle, where the
// test with the stub stops at the call.
TEST_P(FotoBuch, LinkAppendsTheEntryToTheSourceInTheSourceWindow)
{
    // Registered after SetUp, so the real window takes the place of the stub under the same name.
    Sources::registerWindows();
    rights(1, {7, 9});
    photo(301, "IMG_0001", Testgrabung, 1, true);
    entry(11, "F-001", Testgrabung, 1);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    auto *links = ctl<QComboBox>(w, "CBPicLink");
    auto *link = button(w, "btnLinkPic");
    // Linked twice, with the link removed between: the second "Ja" appends
    // on a new line.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // In the second round the source window opened by the first link may be in front, so the
        // log is activated again before its controls are used.
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        flush();
        // There is only one photo, so index 0 is source 301. It differs from the stored link 0 in
        // both rounds, because each round ends by removing the link.
        links->setCurrentIndex(0);
        ASSERT_TRUE(link->isEnabled());
        script({u("msgbox: Ja")});
        link->click();
        flush();
        EXPECT_EQ(value(u("SELECT FotobuchQuellID FROM tbFotobuch")).toInt(), 301);
        // Empties the combo without a choice, which turns the button from assigning into removing.
        AutoCompleteComboBoxModule::emptyChoice(links);
        ASSERT_EQ(link->text(), u("Löschen"));
        link->click();
    }
    // One line per round, parted by "\r\n": the second link adds to the text and does not replace
    // it, even though both lines are equal.
    EXPECT_EQ(value(u("SELECT Herkunft FROM tbQuelle WHERE QuelleID = 301")).toString(),
              u("Fotobucheintrag: F-001\r\nFotobucheintrag: F-001"));
    EXPECT_EQ(value(u("SELECT Beschreibung FROM tbQuelle WHERE QuelleID = 301")).toString(),
              u("Blick nach Norden\r\nBlick nach Norden"));
}

// With a photo chosen, the button is enabled if that photo is not the stored link, and reads
// "Zuordnen". With none chosen, it is enabled only for an empty combo and a stored link, and its
// caption follows the stored link: "Zuordnen" for 0, "Löschen" otherwise.
TEST_P(FotoBuch, LinkButtonRuleFollowsComboAndStoredLink)
{
    photo(301, "IMG_0001", Testgrabung, 1, false);
    photo(317, "IMG_0017", Testgrabung, 2, false);
    entry(11, "F-001", Testgrabung, 1, "0");
    entry(12, "F-002", Testgrabung, 2, "317");
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    auto *links = ctl<QComboBox>(w, "CBPicLink");
    auto *link = button(w, "btnLinkPic");
    const struct
    {
        const char *what;
        qint32 entry;      // the shown entry (its stored link 0 or 317)
        // Combo positions follow Sort1: 0 is source 301, 1 is source 317. For entry 12, stored
        // with 317, position 1 is therefore the same photo and position 0 another one.
        int choose;        // the entry chosen in the combo, -1 none
        const char *text;  // with none chosen: the combo's text
        bool enabled;
        const char *caption;
    } cases[] = {
        {"link 0, another photo", 11, 0, "", true, "Zuordnen"},
        {"link 0, none, empty", 11, -1, "", false, "Zuordnen"},
        {"link 0, none, typed", 11, -1, "xyz", false, "Zuordnen"},
        {"link 17, same photo", 12, 1, "", false, "Zuordnen"},
        {"link 17, other photo", 12, 0, "", true, "Zuordnen"},
        {"link 17, none, empty", 12, -1, "", true, "Löschen"},
        {"link 17, none, typed", 12, -1, "IMG", false, "Löschen"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Goes to the entry again for each case, so the combo and button are set from its stored
        // link before the case changes them.
        w->geheZu(c.entry);
        if (c.choose >= 0) {
            links->setCurrentIndex(c.choose);
        } else {
            // The choice is dropped before the text is set. setEditText leaves the current index
            // alone, and setting the index to -1 clears the text, so the reverse order would lose
            // it.
            links->setCurrentIndex(-1);
            links->setEditText(u(c.text));
        }
        EXPECT_EQ(link->isEnabled(), c.enabled);
        // A disabled button without a choice keeps its default flag.
        if (c.enabled || c.choose >= 0) {
            EXPECT_EQ(link->isDefault(), c.enabled);
        }
        EXPECT_EQ(link->text(), u(c.caption));
    }
}

// Tries to store a new entry with different names. A refusal must show its message, add no row,
// stay in adding mode and keep the typed name.
TEST_P(FotoBuch, SchreibeDatenChecksRightNameAndUniqueness)
{
    const struct
    {
        const char *what;
        bool right;
        const char *name;
        const char *message; // "" none
        bool stored;
    } cases[] = {
        {"no right", false, "F-009", "Sie haben keine Berechtigung Datensätze zu schreiben.",
         false},
        {"empty name", true, "", "Sie haben keinen Namen eingegeben!", false},
        {"name 0", true, "0", "Sie haben keinen Namen eingegeben!", false},
        {"name 00", true, "00", "Sie haben keinen Namen eingegeben!", false},
        {"duplicate", true, "foto1", kDuplicate, false},
        {"duplicate in other case", true, "FOTO1", kDuplicate, false},
        {"same name elsewhere", true, "burg1", "", true},
        {"no wildcard", true, "A_1", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbFotobuch"));
        entry(11, "foto1", Testgrabung, 1);
        // Meant for the case "A_1": in a LIKE comparison the underscore stands for any one
        // character and would match AB1, turning a free name into a duplicate.
        entry(12, "AB1", Testgrabung, 2);
        // The same name in another excavation is no duplicate, so "burg1" must be accepted in
        // Testgrabung.
        entry(21, "burg1", Burgberg, 1);
        frmFotoBuch *w = openLog();
        ASSERT_NE(w, nullptr);
        button(w, "btnAdd")->click();
        ASSERT_TRUE(w->UpdateModus);
        // The right is taken away only after the entry has been begun, so that storing is what
        // gets refused and not the add button.
        rights(1, c.right ? std::initializer_list<int>{9} : std::initializer_list<int>{});
        ctl(w, "txtName")->setText(u(c.name));
        const int m = mark();
        if (*c.message)
            script({u("msgbox: OK")});
        button(w, "btnAktualisieren")->click();
        EXPECT_EQ(textsSince(m), *c.message ? QStringList{u(c.message)} : QStringList{});
        // The name's messages come under "Hinweis"; the right's under none
        // of its own.
        if (*c.message && c.right) {
            EXPECT_EQ(titleAt(m), u("Hinweis"));
        }
        EXPECT_EQ(w->UpdateModus, !c.stored);
        // Two entries of excavation 40 were put in above, so 3 means stored and 2 means refused.
        // The one of Burgberg is not counted.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFotobuch WHERE FotobuchAsg = 40")),
                  c.stored ? 3 : 2);
        // A refused entry keeps what was typed.
        EXPECT_EQ(ctl(w, "txtName")->text(), u(c.name));
        // Given back before the cancel below and for the opening in the next case.
        rights(1, {9});
        // While an entry is being added, btnAdd cancels it. Without this a refused entry would
        // still be pending when the form is unloaded.
        if (w->UpdateModus)
            button(w, "btnAdd")->click();
        w->unloadForm();
        flush();
    }
}

TEST_P(FotoBuch, RefusedRenameStoresNothingNotEvenThroughTheLink)
{
    photo(301, "IMG_0001", Testgrabung, 1, false);
    entry(11, "foto1", Testgrabung, 1);
    entry(12, "F-002", Testgrabung, 2);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    ctl(w, "txtName")->setText(u("FOTO1"));
    EXPECT_TRUE(w->contentChanged);
    const int m = mark();
    // Two boxes come in a fixed order: first the duplicate message, then the rename text. OK to
    // the second one must not store the refused name.
    script({u("msgbox: OK"), u("msgbox: OK")});
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(textsSince(m), (QStringList{u(kDuplicate), u(kRename)}));
    EXPECT_EQ(titleAt(m), u("Hinweis"));
    EXPECT_EQ(titleAt(m + 1), u("Änderung Name"));
    EXPECT_EQ(ctl(w, "txtName")->text(), u("FOTO1"));
    EXPECT_EQ(value(u("SELECT FotobuchName FROM tbFotobuch WHERE FotobuchID = 12")).toString(),
              u("F-002"));

    // The link first settles the edits: the refused name again, and no link.
    auto *links = ctl<QComboBox>(w, "CBPicLink");
    links->setCurrentIndex(0);
    ASSERT_TRUE(button(w, "btnLinkPic")->isEnabled());
    const int m2 = mark();
    // The answers are used up in order: "Ja" to the first question, then OK to the same two name
    // messages as before.
    script({u("msgbox: Ja"), u("msgbox: OK"), u("msgbox: OK")});
    button(w, "btnLinkPic")->click();
    EXPECT_EQ(textsSince(m2).size(), 3);
    EXPECT_EQ(textsSince(m2).value(1), u(kDuplicate));
    EXPECT_EQ(value(u("SELECT FotobuchName FROM tbFotobuch WHERE FotobuchID = 12")).toString(),
              u("F-002"));
    // Still 0, although photo 301 was chosen and the button was enabled: the link is given up when
    // the edits cannot be stored.
    EXPECT_EQ(value(u("SELECT FotobuchQuellID FROM tbFotobuch WHERE FotobuchID = 12")).toInt(), 0);
    EXPECT_EQ(ctl(w, "txtName")->text(), u("FOTO1"));
    EXPECT_TRUE(w->contentChanged);
    // Neither the refused save nor the abandoned link has left an audit row.
    EXPECT_TRUE(audit().isEmpty());
}

TEST_P(FotoBuch, RenameAsksAndCancelRestoresEveryBox)
{
    entry(11, "F-001", Testgrabung, 1);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    // Only the case changes. That counts as a rename and is asked about, but it is no duplicate,
    // as the only entry with this name is the one being edited.
    ctl(w, "txtName")->setText(u("f-001"));
    ctl<QPlainTextEdit>(w, "txtBemerkungen")->setPlainText(u("neu"));
    script({u("msgbox: Abbrechen")});
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(ctl(w, "txtName")->text(), u("F-001"));
    // Cancelling the name question drops the other edits too: the remarks go back to the stored
    // empty text and the change flag is cleared.
    EXPECT_EQ(ctl<QPlainTextEdit>(w, "txtBemerkungen")->toPlainText(), QString());
    EXPECT_FALSE(w->contentChanged);

    ctl(w, "txtName")->setText(u("F-001a"));
    script({u("msgbox: OK")});
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(value(u("SELECT FotobuchName FROM tbFotobuch")).toString(), u("F-001a"));
    // One row, with the new name. The cancelled save before it has written none.
    EXPECT_EQ(audit(), QStringList{u("geändert F-001a")});
}

// The go-to looks for the first entry in log order that begins with the text; going by id must hit
// exactly. Entries of other excavations are found by neither.
TEST_P(FotoBuch, GoToFindsEntriesOfThisExcavationOnly)
{
    entry(11, "Nord 10", Testgrabung, 1);
    entry(12, "Nord 1", Testgrabung, 2);
    entry(13, "Süd 3", Testgrabung, 3);
    entry(21, "Burg", Burgberg, 1);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    auto *combo = ctl<QComboBox>(w, "CBFtBGeheZu");
    // A dropped character and Backspace.
    type(combo, u("sx"));
    // "s" completes to "Süd 3". No entry goes on with "x", so that key changes nothing.
    EXPECT_EQ(combo->currentText(), u("Süd 3"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo->currentText(), u("Süd "));
    // The text is now "Süd " with a trailing blank, which as a beginning is still enough to find
    // the entry.
    button(w, "btnFinden")->click();
    EXPECT_EQ(ctl(w, "txtName")->text(), u("Süd 3"));
    // "Nord 1" begins the earlier "Nord 10": that one is shown.
    combo->setEditText(u("Nord 1"));
    button(w, "btnFinden")->click();
    EXPECT_EQ(ctl(w, "txtName")->text(), u("Nord 10"));
    // No match: nothing at all.
    int m = mark();
    combo->setEditText(u("X"));
    button(w, "btnFinden")->click();
    EXPECT_TRUE(textsSince(m).isEmpty());
    EXPECT_EQ(ctl(w, "txtName")->text(), u("Nord 10"));

    // Id 0 stands for nothing chosen. Id 21 does exist, but in Burgberg, so it is reported as not
    // found. Neither moves the log away from the entry shown.
    const struct
    {
        qint32 id;
        const char *message;
    } ids[] = {{0, "Bitte erst einen Eintrag auswählen!"}, {21, "Leider nichts gefunden!"}};
    for (const auto &c : ids) {
        SCOPED_TRACE(c.id);
        m = mark();
        script({u("msgbox: OK")});
        w->geheZu(c.id);
        EXPECT_EQ(textsSince(m), QStringList{u(c.message)});
        EXPECT_EQ(ctl(w, "txtName")->text(), u("Nord 10"));
    }
    // Called by name through the meta-object with an id. It reaches "Nord 1", which the text
    // search above could not, as "Nord 10" came first.
    QMetaObject::invokeMethod(w, "geheVonSuche", Q_ARG(qint32, 12));
    EXPECT_EQ(ctl(w, "txtName")->text(), u("Nord 1"));
}

// The user holds the right and the log is empty, which would otherwise begin a new entry. Without
// a current excavation the window reports this and closes, and no row is written.
TEST_P(FotoBuch, WithoutExcavationNoEntryIsBegun)
{
    Navigation::setAktAsgID(0);
    const int m = mark();
    script({u("msgbox: OK")});
    openLog();
    flush();
    EXPECT_EQ(textsSince(m), QStringList{u("Es ist keine Ausgrabung ausgewählt.")});
    EXPECT_EQ(Navigation::openDocumentWindow(33), nullptr);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFotobuch")), 0);
}

// "Nein" must change nothing. Deleting the last of two entries shows the one before it and
// shortens the go-to list; deleting the one left closes the window.
TEST_P(FotoBuch, DeleteAtTheEndShowsTheNewLastAndTheOnlyEntryCloses)
{
    Module1::setIsExtendedMode(true);
    entry(11, "F-001", Testgrabung, 1);
    entry(12, "F-002", Testgrabung, 2);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    script({u("msgbox: Nein")});
    button(w, "btnDelete")->click();
    EXPECT_EQ(ctl(w, "txtName")->text(), u("F-002"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFotobuch")), 2);
    const int m = mark();
    script({u("msgbox: Ja")});
    button(w, "btnDelete")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Möchten Sie diesen Fotobucheintrag löschen?")});
    EXPECT_EQ(ctl(w, "txtName")->text(), u("F-001"));
    EXPECT_EQ(ctl<QComboBox>(w, "CBFtBGeheZu")->count(), 1);
    script({u("msgbox: Ja")});
    button(w, "btnDelete")->click();
    flush();
    EXPECT_EQ(Navigation::openDocumentWindow(33), nullptr);
    // One row for each confirmed deletion, in the order they were made, with the name the entry
    // had.
    EXPECT_EQ(audit(), (QStringList{u("gelöscht F-002"), u("gelöscht F-001")}));
}

// The entry, its audit row and its deletion-log row go together: a refused
// log row keeps the entry, with one error message.
TEST_P(FotoBuch, ADeletionWhoseLogRowIsRefusedKeepsTheEntry)
{
    // Reads the current setting when it is created and puts it back when it is destroyed. That
    // also happens when an ASSERT leaves the test early.
    struct Restore
    {
        int protocolKind = mDBHelper::deleteProtocolKind();
        ~Restore() { mDBHelper::setDeleteProtocolKind(protocolKind); }
    } restore;
    Module1::setIsExtendedMode(true);
    // Follows the creation of restore, which has to read the old value first. kind() is the
    // backend this run was given.
    mDBHelper::setDeleteProtocolKind(kind());
    entry(11, "F-001", Testgrabung, 1);
    entry(12, "F-002", Testgrabung, 2);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    refuseInserts("tbStratDelProt");
    const int m = mark();
    // "Ja" confirms the deletion, the second answer is for the error message raised by the refused
    // log row.
    script({u("msgbox: Ja"), u("error: 2")});
    button(w, "btnDelete")->click();
    EXPECT_EQ(kindsSince(m).count(u("error")), 1) << "one error message";
    // Both scripted answers were used, so the question and the error really came up.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    // The entry is still there and neither log has gained a row, so the steps made before the
    // refusal were undone as well.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFotobuch WHERE FotobuchID = 12")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt")), 0);
    EXPECT_EQ(audit(), QStringList());
    // The same deletion now goes through, which shows that the refused insert was the reason for
    // the failure.
    allowInserts("tbStratDelProt");
    script({u("msgbox: Ja")});
    button(w, "btnDelete")->click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFotobuch WHERE FotobuchID = 12")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt")), 1);
    EXPECT_EQ(audit(), QStringList{u("gelöscht F-002")});
}

// The move buttons go through the log in its order; an edit is asked about
// before the move and stored on "Ja".
TEST_P(FotoBuch, MovesFollowTheOrderAndStoreAnEditOnYes)
{
    entry(11, "F-001", Testgrabung, 1);
    entry(12, "F-002", Testgrabung, 2);
    entry(13, "F-003", Testgrabung, 3);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    w->geheZu(11);
    // The steps build on each other: from F-001 one forward to F-002, to the end, one back, then
    // to the start, so each must begin where the last one ended.
    const struct
    {
        const char *button;
        const char *shown;
    } steps[] = {{"btnVor", "F-002"}, {"btnEnde", "F-003"}, {"btnZurueck", "F-002"},
                 {"btnAnfang", "F-001"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.button);
        button(w, step.button)->click();
        EXPECT_EQ(ctl(w, "txtName")->text(), u(step.shown));
    }
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(u("Blick nach Süden"));
    script({u("msgbox: Ja")});
    button(w, "btnVor")->click();
    EXPECT_EQ(ctl(w, "txtName")->text(), u("F-002"));
    // Asks for entry 11 by its id, since the window already shows F-002. The edit belongs to the
    // entry that was left.
    EXPECT_EQ(scalarRaw(u("SELECT FotobuchBeschreibung FROM tbFotobuch WHERE FotobuchID = 11"))
                  .toString(),
              u("Blick nach Süden"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// Coming back to a log with unsaved edits asks whether to store them. If the save is refused, the
// typed text must survive instead of being replaced by the stored one.
TEST_P(FotoBuch, ComingBackAfterARefusedSaveKeepsTheEdits)
{
    entry(11, "F-001", Testgrabung, 1);
    entry(12, "F-002", Testgrabung, 2);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    auto *other = new QWidget;
    // Puts another window in front, so that activating the log later is a real change of window.
    QMdiSubWindow *sub = showInArea(other);
    // The name of entry 12, chosen so that the save started by coming back is refused as a
    // duplicate.
    ctl(w, "txtName")->setText(u("F-002"));
    EXPECT_TRUE(w->contentChanged);
    // Back to the photo log: "Ja", the name is refused, the edit stays.
    script({u("msgbox: Ja"), u("msgbox: OK"), u("msgbox: OK")});
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    flush();
    EXPECT_EQ(ctl(w, "txtName")->text(), u("F-002"));
    EXPECT_TRUE(w->contentChanged);
    sub->close();
    flush();
}

// The entry is linked to a source whose picture file was never written. The log shows the blank
// without a message, and the link still works for the combo and for the double-click.
TEST_P(FotoBuch, MissingPictureShowsTheBlankAndNoCaptionIsCut)
{
    photo(301, "IMG_0001", Testgrabung, 1, false);
    entry(11, "F-001", Testgrabung, 1, "301");
    const int m = mark();
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(textsSince(m).isEmpty());
    auto *pic = ctl<ImageView>(w, "leadCtl1");
    EXPECT_TRUE(pic->isVisibleTo(w));
    EXPECT_EQ(pic->pictureSize(), QSize(2, 2));
    EXPECT_EQ(ctl<QComboBox>(w, "CBPicLink")->currentText(), u("IMG_0001"));
    expectCaptionsFit(w);
    // A double-click on the picture opens the source window on the source.
    emit pic->doubleClicked();
    flush();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->openedOn, u("301"));
}

TEST_P(FotoBuch, LongTextsAreCutWithTheGuardOnAndAnAbsentKindIsLeftAlone)
{
    // Both old values are kept for the end of the test. The new ones are set before the log is
    // opened, because they affect how it loads.
    const bool guard = mHelper::modOracle();
    const bool art = Module1::hasFotobuchArt();
    mHelper::setModOracle(true);
    Module1::setHasFotobuchArt(false);
    // The row does hold a kind, "Farbe", while the flag says there is none. That makes it visible
    // if the window reads or writes the column anyway.
    execRaw(u("INSERT INTO tbFotobuch (FotobuchID, FotobuchName, FotobuchAsg, FotobuchArt, "
              "Sort1, Sort2, Sort3) VALUES (11, 'F-001', 40, 'Farbe', 1, ' ', 0)"));
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    // Nothing is read into the kind box: it keeps what it had.
    EXPECT_EQ(ctl(w, "txtArt")->text(), QString());
    // Typed only to show that it is not stored: after saving, the column must still hold "Farbe".
    ctl(w, "txtArt")->setText(u("Dia"));
    const int m = mark();
    script({u("msgbox: OK"), u("msgbox: OK")});
    // One character over the limit of 4000, the shortest text that has to be cut.
    ctl<QPlainTextEdit>(w, "txtBeschreibung")->setPlainText(QString(4001, QLatin1Char('x')));
    button(w, "btnSpeichern")->click();
    // Two messages for one text: the longer one announces the cut, the shorter one follows it,
    // both within the same run.
    EXPECT_EQ(textsSince(m),
              (QStringList{u("Die Beschreibung ist länger als 4000 Zeichen. \r\nDer Text wird "
                             "beim Speichern auf 4000 Zeichen gekürzt."),
                           u("Die Beschreibung ist länger als 4000 Zeichen und wird daher "
                             "gekürzt.")}));
    EXPECT_EQ(value(u("SELECT FotobuchBeschreibung FROM tbFotobuch")).toString().size(), 4000);
    EXPECT_EQ(value(u("SELECT FotobuchArt FROM tbFotobuch")).toString(), u("Farbe"));
    mHelper::setModOracle(guard);
    Module1::setHasFotobuchArt(art);
}

TEST_P(FotoBuch, KeysAddCancelAndSave)
{
    entry(11, "F-002", Testgrabung, 2);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    // Ctrl+N does the same as the add button: the first press begins an entry, the second cancels
    // it and brings back the one shown before.
    QTest::keyClick(ctl(w, "txtName"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(w->UpdateModus);
    QTest::keyClick(ctl(w, "txtName"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(ctl(w, "txtName")->text(), u("F-002"));
    // Ctrl+S stores the shown entry even without an edit.
    QTest::keyClick(ctl(w, "txtName"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(audit(), QStringList{u("geändert F-002")});
    // A new entry stored with OK is shown wherever it sorts.
    QTest::keyClick(ctl(w, "txtName"), Qt::Key_N, Qt::ControlModifier);
    ctl(w, "txtName")->setText(u("F-001"));
    // Typed without leading zeros. The box shows it as "01.02.2025" after saving, so the text is
    // read as day, month, year and then written out in full.
    ctl(w, "txtDatEingabe")->setText(u("1.2.2025"));
    QTest::keyClick(ctl(w, "txtName"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(ctl(w, "txtName")->text(), u("F-001"));
    EXPECT_EQ(ctl(w, "txtDatEingabe")->text(), u("01.02.2025"));
    EXPECT_EQ(w->ID_Rs.absolutePosition(), 1);
    EXPECT_EQ(ctl<QComboBox>(w, "CBFtBGeheZu")->count(), 2);
}

TEST_P(FotoBuch, DateBoxRefusesTextsThatAreNoDate)
{
    entry(11, "F-001", Testgrabung, 1);
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    auto *date = ctl(w, "txtDatEingabe");
    // Digits without separators, a day that February 2024 does not have even as a leap year, and a
    // plain word.
    for (const char *typed : {"17122026", "31.02.2024", "gestern"}) {
        SCOPED_TRACE(typed);
        // The date box needs the focus first, since the check runs when it loses it to the kind
        // box below.
        date->setFocus();
        date->setText(u(typed));
        const int m = mark();
        script({u("msgbox: OK")});
        ctl(w, "txtArt")->setFocus();
        flush();
        EXPECT_EQ(textsSince(m), QStringList{u("Sie müssen ein gültiges Datum eingeben!")});
    }
    // Saved anyway, a text that is no date stores today.
    date->setText(u("17122026"));
    // click() moves no focus, so the check on leaving the box does not run and no answer is
    // scripted.
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(value(u("SELECT FotobuchDatum FROM tbFotobuch")).toDateTime().date(),
              QDate::currentDate());
}

// Unlike a missing file, one that exists but cannot be read as a picture is reported once. The log
// must still open on its entry with the picture area visible.
TEST_P(FotoBuch, CorruptPictureIsReportedAndTheEntryShown)
{
    // Told to write no picture, so that the file of this name can be filled with plain text below.
    photo(301, "IMG_0001", Testgrabung, 1, false);
    QFile bad(m_pictures.filePath(u("IMG_0001.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("kein Bild");
    // Closing writes the buffered text to disk before the log tries to load the file.
    bad.close();
    entry(11, "F-001", Testgrabung, 1, "301");
    const int m = mark();
    script({u("msgbox: OK")});
    frmFotoBuch *w = openLog();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(textsSince(m).size(), 1);
    // Only the end of the message, naming the procedure and module, is compared; the wording
    // before it is left open.
    EXPECT_TRUE(textsSince(m).at(0).endsWith(u("in procedure loadPicWithFreeImage of Modul "
                                               "mHelpPic")));
    EXPECT_EQ(ctl(w, "txtName")->text(), u("F-001"));
    EXPECT_TRUE(ctl<ImageView>(w, "leadCtl1")->isVisibleTo(w));
}

// The empty first argument leaves out the prefix of the suite name. Each test above declared with
// TEST_P runs once per value, and backendName supplies the ending that tells the two runs apart.
INSTANTIATE_TEST_SUITE_P(, FotoBuch, ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL),
                         DbTest::backendName);

} // namespace

#include "tst_frmFotoBuch.moc"
