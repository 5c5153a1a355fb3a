// The borrower register's window: its 18 boxes stand for the table's
// columns 1 to 18, the record protocol, the postcode check, the delete guard
// and the mail buttons, on both database kinds.
#include "museum/frmLeihnehmer.h"

#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ListView.h"
#include "core_ui/UrlOpener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the literal as UTF-8, so that umlauts in SQL texts and expected messages compare equal to
// what the window and the database give back.
QString lu(const char *s)
{
    return QString::fromUtf8(s);
}

// Each test gets its own window on a full schema. The two pointers are QPointers because closing a
// window deletes it, and box() and button() need openWindow(), or an assignment to window, to have
// gone before.
class BorrowerWindow : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or a fatal failure in the base set-up does not leave this function by itself, so
        // it is asked for before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::setAktUserID(1);
    }
    void TearDown() override
    {
        // The area owns its sub-windows, so the form goes with it while the database is still
        // there. In a test that made no area the pointer is null and the delete does nothing.
        delete area.data();
        // A window closed with WA_DeleteOnClose is only marked for deletion; this carries the
        // deletion out before the base takes the database down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }
    frmLeihnehmer *openWindow()
    {
        if (!area) {
            area = new QMdiArea;
            area->resize(1280, 900);
            area->show();
        }
        auto *w = new frmLeihnehmer;
        window = w;
        QMdiSubWindow *sub = area->addSubWindow(w);
        // Closing the sub-window deletes it together with the form, which sets window to null.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return w;
    }
    // Box i stands for column i + 1: box 3 is LN_AP_Telefon, box 14 LN_Adresse_PLZ.
    QLineEdit *box(int i)
    {
        return window->findChild<QLineEdit *>(QStringLiteral("txtMitarbeiter(%1)").arg(i));
    }
    QPushButton *button(const char *name)
    {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    qint32 borrower(const char *name)
    {
        // The name is pasted into the SQL text and the id is found again by it, so a test must
        // give names without an apostrophe and each name once.
        execRaw(lu("INSERT INTO tbLeihnehmer (LN_Name) VALUES ('%1')").arg(lu(name)));
        return scalarRaw(lu("SELECT LNID FROM tbLeihnehmer WHERE LN_Name = '%1'").arg(lu(name)))
            .toInt();
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }

    QPointer<QMdiArea> area;
    QPointer<frmLeihnehmer> window;
};

TEST_P(BorrowerWindow, EighteenBoxesLandInColumnsOneToEighteenAndReadBack)
{
    // The query yields no row but still describes the columns, so their order can be checked on an
    // empty table. Names are compared in lower case, whatever case a database reports.
    Recordset columns = Navigation::executeSQL(lu("SELECT * FROM tbLeihnehmer WHERE 1 = 0"));
    const char *const names[] = {"LNID", "LN_Name", "LN_AP_VN", "LN_AP_NN", "LN_AP_Telefon",
                                 "LN_AP_Mobiltelefon", "LN_AP_Email", "LN_Chef_VN",
                                 "LN_Chef_NN", "LN_Chef_Telefon", "LN_Chef_Mobiltelefon",
                                 "LN_Chef_Email", "LN_Adresse_Str", "LN_Adresse_Zusatz",
                                 "LN_Adresse_Nr", "LN_Adresse_PLZ", "LN_Adresse_Stadt",
                                 "LN_Adresse_Land", "LN_Bemerkung"};
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(columns.fieldInfo(i).name.toLower(), QString::fromLatin1(names[i]).toLower());

    frmLeihnehmer *w = openWindow(); // empty register: adding
    expectCaptionsFit(w);
    ASSERT_TRUE(w->UpdateModus);
    QStringList texts;
    // Box 14 needs five digits to pass the postcode check and box 17 gets 255 characters. Most
    // others hold an umlaut and an apostrophe, such as "Wert 3 Ö'", to show that both survive the
    // way into the table.
    for (int i = 0; i < 18; ++i)
        texts << (i == 0 ? lu("Landesmuseum Trier")
                  : i == 14 ? lu("54290")
                  : i == 17 ? QString(255, QLatin1Char('r'))
                            : lu("Wert %1 Ö'").arg(i));
    for (int i = 0; i < 18; ++i)
        box(i)->setText(texts[i]);
    EXPECT_FALSE(button("btnSpeichern")->isEnabled()) << "typing during an add";
    w->btnAktualisieren->click();
    ASSERT_FALSE(w->UpdateModus);
    // A row numbered 0 would not be the borrower just added, so it is left out.
    const qint32 id = scalarRaw(lu("SELECT LNID FROM tbLeihnehmer WHERE LNID <> 0")).toInt();
    // names starts with LNID, so box 0 is looked up under names[1] and box 17 under names[18].
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(scalarRaw(lu("SELECT %1 FROM tbLeihnehmer WHERE LNID = %2")
                                .arg(QLatin1String(names[i + 1]))
                                .arg(id))
                      .toString(),
                  texts[i])
            << i;
    EXPECT_EQ(count(lu("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbLeihnehmer' AND "
                       "Vorgang = 'angelegt' AND ID = %1")
                        .arg(id)),
              1);
    // Null, an empty text and "0" go into columns 2, 3 and 4, which are boxes 1 to 3. All three
    // must show as an empty box.
    execRaw(lu("UPDATE tbLeihnehmer SET LN_AP_VN = NULL, LN_AP_NN = '', LN_AP_Telefon = '0' "
               "WHERE LNID = %1")
                .arg(id));
    // The update went past the window's recordset, so the rows are fetched again before the boxes
    // are filled from them.
    w->rs.requery();
    w->showRecord();
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(box(i)->text(), i >= 1 && i <= 3 ? QString() : texts[i]) << i;
}

TEST_P(BorrowerWindow, AnEmptiedBoxIsSavedEmptyAndTheOthersKeepTheirValues)
{
    const qint32 id = borrower("Stadtmuseum");
    // The neighbours of the telephone get values too, so that a save that touched more than the
    // emptied box would show.
    execRaw(lu("UPDATE tbLeihnehmer SET LN_AP_VN = 'Eva', LN_AP_Telefon = '0651 1', "
               "LN_AP_Email = 'eva@sm.de', LN_Adresse_Stadt = 'Trier' WHERE LNID = %1")
                .arg(id));
    frmLeihnehmer *w = openWindow();
    ASSERT_EQ(box(3)->text(), lu("0651 1"));
    box(3)->clear();
    ASSERT_TRUE(button("btnSpeichern")->isEnabled());
    button("btnSpeichern")->click();
    // The name did not change, so the save must come through without a question; none was
    // scripted.
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    EXPECT_FALSE(w->contentChanged);
    // Comparing with '' is not true for Null, so the row counts only if an empty text was stored.
    EXPECT_EQ(count(lu("SELECT COUNT(*) FROM tbLeihnehmer WHERE LNID = %1 AND LN_AP_Telefon = ''")
                        .arg(id)),
              1)
        << "an empty text, neither the old number nor Null";
    // One Null among the parts would make the joined text Null, so this also catches a neighbour
    // that lost its value.
    EXPECT_EQ(scalarRaw(lu("SELECT LN_Name || '/' || LN_AP_VN || '/' || LN_AP_Email || '/' || "
                           "LN_Adresse_Stadt FROM tbLeihnehmer WHERE LNID = %1")
                            .arg(id))
                  .toString(),
              lu("Stadtmuseum/Eva/eva@sm.de/Trier"));
    EXPECT_EQ(count(lu("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND ID = %1")
                        .arg(id)),
              1);
}

TEST_P(BorrowerWindow, ARefusedRenameRestoresAndARefusedSaveStaysMarked)
{
    const qint32 id = borrower("Stadtmuseum");
    borrower("Zentralmuseum");
    frmLeihnehmer *w = openWindow();
    ASSERT_EQ(box(0)->text(), lu("Stadtmuseum"));
    box(0)->setText(lu("Stadtmuseum Bonn"));
    // The answer has to stand ready before the click, because the message box comes up and is
    // answered inside it.
    script({"msgbox: Abbrechen"});
    button("btnSpeichern")->click();
    EXPECT_EQ(box(0)->text(), lu("Stadtmuseum"));
    box(0)->setText(lu("Stadtmuseum Bonn"));
    script({"msgbox: OK"});
    button("btnSpeichern")->click();
    EXPECT_EQ(scalarRaw(lu("SELECT LN_Name FROM tbLeihnehmer WHERE LNID = %1").arg(id)).toString(),
              lu("Stadtmuseum Bonn"));
    // The cancelled rename left no entry; only the confirmed one is in the record.
    EXPECT_EQ(count(lu("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND ID = %1")
                        .arg(id)),
              1);

    // Emptying the name is a change of name as well, and two boxes are answered here. The test
    // pins only that one of them asks for a name.
    box(0)->setText(QString());
    const int m = mark();
    script({"msgbox: OK", "msgbox: OK"});
    button("btnSpeichern")->click();
    EXPECT_TRUE(textsSince(m).contains(lu("Bitte erst eine Bezeichnung eingeben!")));
    EXPECT_TRUE(w->contentChanged) << "a refused save keeps the mark";
    // Answering no drops the emptied name, so the move goes through and the next borrower is
    // shown.
    script({"msgbox: Nein"});
    w->btnVor->click();
    EXPECT_EQ(box(0)->text(), lu("Zentralmuseum"));
}

// The loan's LV_LN holds the borrower's id, and that alone must block the delete.
TEST_P(BorrowerWindow, TheDeleteIsRefusedWhileALoanNamesTheBorrower)
{
    const qint32 id = borrower("Stadtmuseum");
    execRaw(lu("INSERT INTO tbLeihvertrag (LV_Bezeichnung, LV_LN) VALUES ('L', %1)").arg(id));
    frmLeihnehmer *w = openWindow();
    // Taken before the click, so that textsSince(m) holds just what this click brings up.
    const int m = mark();
    script({"msgbox: OK"});
    w->btnDelete->click();
    // The refusal is the only text: the user is not first asked whether to delete.
    EXPECT_EQ(textsSince(m), QStringList({lu("Dieser Leihnehmer ist einem Leihvorgang "
                                             "zugeordnet. Sie können ihn nicht löschen!")}));
    EXPECT_EQ(count(lu("SELECT COUNT(*) FROM tbLeihnehmer WHERE LNID = %1").arg(id)), 1);
}

TEST_P(BorrowerWindow, ThePostcodeIsEmptyOrFiveDigits)
{
    borrower("Stadtmuseum");
    openWindow();
    // Focus changes reach the boxes only in an active window, and the postcode is checked when the
    // focus leaves its box.
    window->activateWindow();
    struct Case
    {
        const char *typed;
        bool accepted;
    };
    // "01067" keeps its leading zero, so the postcode is a text and not a number. "12 45" has five
    // characters, but one of them is no digit.
    const Case cases[] = {{"", true},         {"12345", true},   {"01067", true},
                          {"1234", false},    {"123456", false}, {"abcde", false},
                          {"12 45", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Box 14 must really hold the focus first; otherwise moving to box 15 would not be a
        // leaving of box 14.
        box(14)->setFocus();
        QCoreApplication::processEvents();
        box(14)->setText(lu(c.typed));
        const int m = mark();
        if (!c.accepted)
            script({"msgbox: OK"});
        box(15)->setFocus();
        QCoreApplication::processEvents();
        // A second round handles what the first one may have posted.
        QCoreApplication::processEvents();
        EXPECT_EQ(textsSince(m).size(), c.accepted ? 0 : 1);
        if (!c.accepted) {
            // An empty postcode is accepted, so the next case starts without a message left over
            // from this one.
            box(14)->setText(QString());
            QCoreApplication::processEvents();
        }
    }
    // The typed postcodes are not to be saved; without the mark there is nothing left to ask
    // about.
    window->contentChanged = false;
}

TEST_P(BorrowerWindow, TheMailButtonsOpenTheirBoxesAddress)
{
    borrower("Stadtmuseum");
    QList<QUrl> opened;
    // The handler fills a local list through a reference, so the previous one is put back before
    // the test ends.
    const UrlOpener::Handler previous =
        UrlOpener::install([&opened](const QUrl &url) { opened << url; return true; });
    frmLeihnehmer *w = openWindow();
    // Three clicks give two addresses: the blanks around the first are cut off, the one with
    // "?attach=x" opens nothing, and the same box opens once its text is a plain address.
    box(5)->setText(lu(" kontakt@museum.de "));
    box(10)->setText(lu("chef@museum.de?attach=x"));
    button("btnMailAp")->click();
    button("btnMailLT")->click();
    box(10)->setText(lu("chef@museum.de"));
    button("btnMailLT")->click();
    w->contentChanged = false;
    UrlOpener::install(previous);
    EXPECT_EQ(opened, QList<QUrl>({QUrl(lu("mailto:kontakt@museum.de")),
                                   QUrl(lu("mailto:chef@museum.de"))}));
}

TEST_P(BorrowerWindow, GoToTakesTheFirstEntryBeginningWithTheTextAndAsksFirst)
{
    borrower("Altes Museum");
    const qint32 trier = borrower("Museum Trier");
    borrower("Zentralmuseum");
    frmLeihnehmer *w = openWindow();
    auto *chooser = window->findChild<QComboBox *>(lu("CBLNGeheZu"));
    ASSERT_EQ(chooser->count(), 3);
    // "Altes Museum" contains the word but does not begin with it, so the search must pass it by.
    // Upper and lower case make no difference.
    chooser->setEditText(lu("museum t"));
    button("btnGehZu")->click();
    EXPECT_EQ(box(0)->text(), lu("Museum Trier"));
    EXPECT_EQ(Module1::nzLong(w->rs.field(0)), trier);

    box(3)->setText(lu("0651"));
    chooser->setEditText(lu("Keins"));
    const int m = mark();
    // The first answer drops the unsaved telephone number, the second closes the message about the
    // search.
    script({"msgbox: Nein", "msgbox: OK"});
    button("btnGehZu")->click();
    EXPECT_EQ(textsSince(m).value(1), lu("Leider nichts gefunden!")) << "asked first, then told";

    const int m2 = mark();
    script({"msgbox: OK"});
    // The id 0 stands for no borrower chosen and is answered with a message.
    w->geheZu(0);
    EXPECT_EQ(textsSince(m2), QStringList({lu("Erst einen Leihnehmer auswählen!")}));
}

TEST_P(BorrowerWindow, ANewBorrowerFromTheLoanWindowKeepsWhatWasTyped)
{
    borrower("Stadtmuseum");
    // This window is opened by the form's own function and not in the test's area, so TearDown has
    // nothing to delete and the test closes it itself.
    frmLeihnehmer *w = frmLeihnehmer::showWindow();
    ASSERT_TRUE(w);
    window = w;
    ASSERT_TRUE(frmLeihnehmer::showNewLN());
    ASSERT_TRUE(w->UpdateModus);
    box(0)->setText(lu("Neues Museum"));
    // A second call during an add must not begin a new one, which would empty the boxes.
    frmLeihnehmer::showNewLN();
    EXPECT_EQ(box(0)->text(), lu("Neues Museum")) << "the pending add stays";
    w->btnAdd->click(); // cancel
    ASSERT_FALSE(w->UpdateModus);
    box(3)->setText(lu("0228"));
    const int m = mark();
    script({"msgbox: Nein"});
    // The id is that of the borrower already shown, and the question must come all the same.
    frmLeihnehmer::showLN(Module1::nzLong(w->rs.field(0)));
    EXPECT_EQ(textsSince(m).size(), 1) << "the unsaved edit is asked about";
    w->contentChanged = false;
    w->close();
}

TEST_P(BorrowerWindow, TheExhibitionsOfTheBorrowerAreListed)
{
    const qint32 id = borrower("Stadtmuseum");
    const qint32 other = borrower("Zentralmuseum");
    // The first arg() fills both places marked %1, the second the one marked %2, so two
    // exhibitions belong to the first borrower and one to the other.
    execRaw(lu("INSERT INTO tbAusstellung (Ausstellung_Bez, Ausstellung_Inst) VALUES ('Kelten', "
               "%1), ('Römer', %1), ('Franken', %2)")
                .arg(id)
                .arg(other));
    openWindow();
    auto *list = window->findChild<ListView *>(lu("LVausstellung"));
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(1);
    // Sorted here, so that the test does not depend on the order of the list.
    names.sort();
    EXPECT_EQ(names, QStringList({lu("Kelten"), lu("Römer")}));
}

// Tests written with TEST_P run only once their fixture is instantiated for its parameters.
SEDIMO_DB_BACKENDS(BorrowerWindow);

} // namespace
