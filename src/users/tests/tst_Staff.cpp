// The staff window and the staff assignment dialog, driven headless on both
// database kinds: validations, saving, adding and deleting persons, and
// adding and removing assignments with the diary guard.
#include "users/frmMaZuordnung.h"
#include "users/frmMitarbeiter.h"

#include "core_ui/DataCombo.h"
#include "core_ui/ExListView.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "core/Navigation_values.h"
#include "core/db/mDBHelper_delprot.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"
#include "core/TextLiterals.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Stands in for the excavation window: counts the refills of its staff list.
class StaffListProbe : public QWidget
{
    Q_OBJECT
public:
    // The object name and the invokable methods let code that does not know this class find the
    // widget and call it by name.
    StaffListProbe() { setObjectName(QStringLiteral("frmAsgEingabe")); }
    Q_INVOKABLE void MAListFuellen() { ++refills; }
    Q_INVOKABLE void geheZu(qint32 asgID) { shown = asgID; }
    int refills = 0;
    // Static, because the window is created by a registered factory and the test holds no pointer
    // to it. A test that reads it resets it to 0 first.
    static inline qint32 shown = 0;
};

namespace {

// These ids match the two excavations inserted in SetUp; several SQL texts below repeat them as
// plain 40 and 41.
constexpr qint32 AsgX = 40;
constexpr qint32 AsgY = 41;

// Common ground of the window and the dialog tests: a full schema with two excavations, a user 1
// who holds the staff right, and helpers that write rows directly, past the code under test.
class StaffDb : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be asked
        // for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Kept for TearDown, because many tests switch between the dated and the old assignment
        // table and the flag outlives the test.
        m_dated = Module1::hasMAZuordnungN();
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 16, 1)"));
        Navigation::setAktUserID(1);
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Marktplatz'), "
                  "(41, 'Burgberg')"));
    }
    void TearDown() override
    {
        // These settings belong to the program, not to the fixture. Left as they are, they would
        // change the behaviour seen by the next test.
        Module1::setHasMAZuordnungN(m_dated);
        Module1::setIsExtendedMode(false);
        mDBHelper::setDeleteProtocolKind(2);
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }

    // A person; the id the database gave it.
    qint32 person(const QString &first, const QString &last, const QString &guid = QString())
    {
        // The values are pasted into the SQL text, so a name with an apostrophe would break the
        // statement. Without a given guid, one is formed from the first name: Anna gets Anna-guid.
        execRaw(u("INSERT INTO tbMitarbeiter (MAVorname, MANachname, MAPlz, mGUID) VALUES ('")
                + first + u("', '") + last + u("', '12345', '")
                + (guid.isEmpty() ? first + u("-guid") : guid) + u("')"));
        // The new id is found by first name, so a first name may be used only once per table
        // content; with a duplicate the id of the other person could come back.
        return scalarRaw(u("SELECT MitarbeiterID FROM tbMitarbeiter WHERE MAVorname = '") + first
                         + u("'"))
            .toInt();
    }
    QString staffValue(const QString &column, qint32 id)
    {
        // An empty result compares equal to QString(), so this helper cannot tell NULL from an
        // empty text. Where that matters, the test compares in SQL instead.
        return scalarRaw(u("SELECT ") + column + u(" FROM tbMitarbeiter WHERE MitarbeiterID = ")
                         + QString::number(id))
            .toString();
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    // A period of a person in an excavation (dates as yyyy-MM-dd).
    void period(qint32 maid, qint32 asg, const char *from, const char *to, const QString &guid)
    {
        // Both dates are stored at midnight. The last arg() call fills %3 to %5 in one go, so a
        // percent sign inside a value is not taken for a further placeholder.
        execRaw(u("INSERT INTO tbMitarbeiterZuordnungN (MAID, AsgID, StartDate, EndDate, mGUID, "
                  "lastChange) VALUES (%1, %2, '%3 00:00:00', '%4 00:00:00', '%5', "
                  "'2024-01-01 00:00:00')")
                    .arg(maid)
                    .arg(asg)
                    .arg(QLatin1String(from), QLatin1String(to), guid));
    }
    // A diary day of an excavation that names the person.
    void diaryDay(qint32 id, qint32 asg, const char *day, qint32 maid)
    {
        // Writes two rows, the day and its link to the person. The id is the caller's and must be
        // new among the days stored so far.
        execRaw(u("INSERT INTO tbTagebuch (TagebuchID, TagebuchAsg, TagebuchDatum) VALUES (%1, %2, "
                  "'%3 00:00:00')")
                    .arg(id)
                    .arg(asg)
                    .arg(QLatin1String(day)));
        execRaw(u("INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (%1, %2)")
                    .arg(id)
                    .arg(maid));
    }
    // Objects released with deleteLater() are destroyed only when this event is delivered. No
    // event loop runs between the steps of a test, so it is delivered by hand before a QPointer is
    // checked or the database is closed.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private:
    bool m_dated = false;
};

// Runs the staff window inside an MDI area, as a sub window, so that activation and closing work
// as they do for a window among others.
class StaffWindow : public StaffDb
{
protected:
    void TearDown() override
    {
        // The area owns the sub windows and these own the staff windows, so one delete ends them
        // all. It has to come before the base TearDown, while the database they read is still
        // open.
        delete area.data();
        settle();
        StaffDb::TearDown();
    }
    frmMitarbeiter *openWindow()
    {
        // One area serves all windows of a test; a second call adds another sub window to it.
        if (!area) {
            area = new QMdiArea;
            area->resize(1200, 800);
            area->show();
        }
        auto *w = new frmMitarbeiter;
        QMdiSubWindow *sub = area->addSubWindow(w);
        // Closing the sub window then also destroys the staff window in it, so a pointer returned
        // here is invalid after that.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return w;
    }
    static QLineEdit *box(QWidget *w, int i)
    {
        // The boxes are told apart by the index in their object name: 0 first name, 1 surname, 2
        // street, 3 postcode, 4 town, 5 mobile, 6 phone, 7 e-mail. An index without a box gives a
        // null pointer.
        return w->findChild<QLineEdit *>(QStringLiteral("txtMitarbeiter(%1)").arg(i));
    }
    static QPushButton *button(QWidget *w, const char *name)
    {
        return w->findChild<QPushButton *>(QLatin1String(name));
    }

    // Becomes null once the area is deleted. It is also null in a test that opened no window,
    // where the delete in TearDown does nothing.
    QPointer<QMdiArea> area;
};

TEST_P(StaffWindow, EmptyValuesAreStoredInTheTableFormAndShownEmpty)
{
    const qint32 anna = person(u("Anna"), u("Bauer"));
    frmMitarbeiter *w = openWindow();
    EXPECT_FALSE(button(w, "btnSpeichern")->isEnabled());
    // A lone 0 typed as the street counts as empty and is stored as an empty text, while an
    // emptied postcode is stored as 00000.
    box(w, 2)->setText(u("0"));
    box(w, 3)->setText(QString());
    box(w, 7)->setText(u("anna@example.org"));
    EXPECT_TRUE(w->contentChanged);
    EXPECT_TRUE(button(w, "btnSpeichern")->isEnabled());
    button(w, "btnSpeichern")->click();

    EXPECT_EQ(staffValue(u("MAPlz"), anna), u("00000"));
    EXPECT_EQ(staffValue(u("MAStrasse"), anna), QString());
    EXPECT_EQ(staffValue(u("MAEmail"), anna), u("anna@example.org"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND "
                      "Bezeichnung = 'Anna'")),
              1);
    EXPECT_FALSE(w->contentChanged);
    // Reads the record again, so the check covers the way from the table to the box and not just
    // the text left over from typing.
    w->leseDaten();
    EXPECT_EQ(box(w, 3)->text(), QString()) << "a stored 00000 shows as an empty postcode";
}

TEST_P(StaffWindow, EmptyOptionalBoxesAreStoredAsEmptyTextNotNull)
{
    // Street, town, mobile, phone and e-mail (boxes 2, 4-7) left empty, on a
    // stored person whose values are removed and on a person added anew.
    const char *const columns[] = {"MAStrasse", "MAOrt", "MAMobil", "MATelefon", "MAEmail"};
    // The columns that do not hold an empty text.
    auto emptyTexts = [&](qint32 id) {
        // In SQL, a comparison of NULL with '' is not true, so a NULL column gives count 0 and is
        // listed. The names come back joined in one string, so a failure tells which columns are
        // wrong.
        QStringList wrong;
        for (const char *column : columns) {
            const QString sql = u("SELECT COUNT(*) FROM tbMitarbeiter WHERE MitarbeiterID = %1 "
                                  "AND %2 = ''")
                                    .arg(id)
                                    .arg(QLatin1String(column));
            if (count(sql) != 1)
                wrong << QLatin1String(column);
        }
        return wrong.join(u(", ")).toStdString();
    };
    const qint32 anna = person(u("Anna"), u("Bauer"));
    // Fills all five columns first; otherwise clearing the boxes would change nothing and the save
    // would prove nothing.
    execRaw(u("UPDATE tbMitarbeiter SET MAStrasse = 'Weg 1', MAOrt = 'Ulm', MAMobil = '0170', "
              "MATelefon = '0731', MAEmail = 'a@b.de' WHERE MitarbeiterID = %1")
                .arg(anna));
    frmMitarbeiter *w = openWindow();
    ASSERT_EQ(box(w, 2)->text(), u("Weg 1"));
    for (int i : {2, 4, 5, 6, 7})
        box(w, i)->clear();
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(emptyTexts(anna), "") << "a stored person";

    w->btnAdd->click();
    box(w, 0)->setText(u("Bernd"));
    box(w, 1)->setText(u("Zander"));
    w->btnAktualisieren->click();
    const qint32 bernd =
        scalarRaw(u("SELECT MitarbeiterID FROM tbMitarbeiter WHERE MAVorname = 'Bernd'")).toInt();
    // A missing row reads as id 0, which would make the column check below report all five columns
    // instead of the real cause.
    ASSERT_GT(bernd, 0);
    EXPECT_EQ(emptyTexts(bernd), "") << "a person added anew";
}

TEST_P(StaffWindow, RefusedNameLeavesNoPendingEditForTheNextMove)
{
    const qint32 anna = person(u("Anna"), u("Bauer"));
    person(u("Bernd"), u("Zander"));
    frmMitarbeiter *w = openWindow();
    ASSERT_EQ(box(w, 0)->text(), u("Anna"));
    // A first name of 0 is treated like an empty one. The street is changed as well, to show that
    // a refused name holds back the whole record.
    box(w, 0)->setText(u("0"));
    box(w, 2)->setText(u("Neue Straße 1"));
    const int m = mark();
    script({"msgbox: OK", "msgbox: OK"});
    button(w, "btnSpeichern")->click();
    // Two boxes appear and the refusal is the second, hence index 1. value() yields an empty
    // string if there were fewer, so the check fails without reading past the end.
    EXPECT_EQ(textsSince(m).value(1), u("Bitte erst einen Vornamen eingeben!"));
    EXPECT_TRUE(w->contentChanged) << "the edit is still unsaved";
    EXPECT_EQ(box(w, 2)->text(), u("Neue Straße 1")) << "the typed text stays";
    // A record edit left open on the recordset would be carried along by the next move and could
    // still be written.
    EXPECT_NE(w->rs.editMode(), EditMode::InProgress);

    // Moving on with unsaved text asks first; No drops the edit, and the window goes on to Bernd.
    script({"msgbox: Nein"});
    button(w, "btnVor")->click();
    EXPECT_EQ(box(w, 0)->text(), u("Bernd"));
    EXPECT_EQ(staffValue(u("MAStrasse"), anna), QString()) << "nothing of the refused edit stored";
    EXPECT_EQ(staffValue(u("MAVorname"), anna), u("Anna"));
}

TEST_P(StaffWindow, BothEmptyNamesAreReportedInTurnAndNothingIsStored)
{
    frmMitarbeiter *w = openWindow(); // empty table: opens adding
    EXPECT_EQ(w->btnAdd->text(), u("Cancel"));
    box(w, 2)->setText(u("Weg 2"));
    EXPECT_FALSE(button(w, "btnSpeichern")->isEnabled()) << "typing into a new record";
    const int m = mark();
    script({"msgbox: OK", "msgbox: OK"});
    w->btnAktualisieren->click();
    // The check does not stop at the first empty name: one click yields both messages, first name
    // before surname.
    EXPECT_EQ(textsSince(m), QStringList({u("Bitte erst einen Vornamen eingeben!"),
                                          u("Bitte erst einen Nachnamen eingeben!")}));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMitarbeiter")), 0);
    EXPECT_TRUE(w->UpdateModus) << "still adding";
}

TEST_P(StaffWindow, EditedNameIsAskedAboutCancelRestoresAndOkStores)
{
    const qint32 anna = person(u("Anna"), u("Bauer"));
    frmMitarbeiter *w = openWindow();
    box(w, 1)->setText(u("Becker"));
    const int m = mark();
    script({"msgbox: Abbrechen"});
    button(w, "btnSpeichern")->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).first().startsWith(u("Sie haben den Namen geändert.")));
    // Cancel puts the stored surname back into the box, so the new name has to be typed again
    // before the second attempt.
    EXPECT_EQ(box(w, 1)->text(), u("Bauer"));
    EXPECT_EQ(staffValue(u("MANachname"), anna), u("Bauer"));

    box(w, 1)->setText(u("Becker"));
    script({"msgbox: OK"});
    button(w, "btnSpeichern")->click();
    EXPECT_EQ(staffValue(u("MANachname"), anna), u("Becker"));
}

TEST_P(StaffWindow, PostcodeCanOnlyBeLeftEmptyOrWithFiveDigits)
{
    person(u("Anna"), u("Bauer"));
    frmMitarbeiter *w = openWindow();
    QWidget *top = w->window();
    top->activateWindow();
    // Keyboard focus is given only to widgets of an active window, and without it neither
    // hasFocus() nor the Tab key would mean anything here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    struct Case
    {
        const char *text;
        bool leaves;
    };
    // Only an empty box or five plain digits may be left. Most refused texts are five characters
    // long and several would pass as numbers, such as 1e300, 12.34 or -1234, so neither a length
    // check nor a number conversion is enough. 01067 shows that a leading zero is allowed.
    const Case cases[] = {{"1234", false},  {"12a45", false}, {"", true},        {"54321", true},
                          {"1e300", false}, {"12.34", false}, {"-1234", false},  {" 1234", false},
                          {"  inf", false}, {"01067", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QLineEdit *plz = box(w, 3);
        // An accepted text lets the focus go to the next field, so each round has to fetch it
        // back.
        plz->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(plz->hasFocus());
        plz->setText(QLatin1String(c.text));
        const int m = mark();
        if (!c.leaves)
            script({"msgbox: OK"});
        QTest::keyClick(plz, Qt::Key_Tab);
        // A refusal keeps the focus in the postcode box after the message is closed.
        EXPECT_EQ(plz->hasFocus(), !c.leaves);
        EXPECT_EQ(textsSince(m),
                  c.leaves ? QStringList() : QStringList({u("Bitte eine gültige PLZ eingeben.")}));
    }
}

TEST_P(StaffWindow, DeletingIsRefusedWhileThePersonIsAssigned)
{
    for (const bool dated : {true, false}) {
        SCOPED_TRACE(dated ? "dated assignments" : "old assignments");
        execRaw(u("DELETE FROM tbMitarbeiter"));
        // The flag decides which assignment table counts, so it is set before the person is
        // assigned and the window opens.
        Module1::setHasMAZuordnungN(dated);
        const qint32 anna = person(u("Anna"), u("Bauer"));
        if (dated)
            period(anna, AsgX, "2024-03-01", "2024-03-31", u("p1"));
        else
            execRaw(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (%1, 40)").arg(anna));
        // A row in the table not in use does not count.
        if (dated)
            execRaw(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (%1, 41)").arg(anna));
        frmMitarbeiter *w = openWindow();
        const int m = mark();
        script({"msgbox: OK"});
        w->btnDelete->click();
        EXPECT_EQ(textsSince(m), QStringList({u("Diese Person ist noch einer ")
                                              + Module1::ncAusgrabungsbezeichnung()
                                              + u(" zugeordnet. Löschen Sie bitte erst diese "
                                                  "Zuordnung!")}));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMitarbeiter")), 1);
        // The parent is the sub window; closing it destroys this window, and the next round opens
        // a new one on its own data.
        w->parentWidget()->close();
        // Both tables are emptied, so that a row of this round cannot cause the refusal expected
        // in the next.
        execRaw(u("DELETE FROM tbMitarbeiterZuordnung"));
        execRaw(u("DELETE FROM tbMitarbeiterZuordnungN"));
    }
}

TEST_P(StaffWindow, DeletingRemovesTheDiaryLinksAndRecordsTheDeletion)
{
    Module1::setIsExtendedMode(true);
    // The deletion record checked below is written in the form of the database kind under test, so
    // the kind is set before the click. TearDown sets it back.
    mDBHelper::setDeleteProtocolKind(kind());
    const qint32 anna = person(u("Anna"), u("Bauer"), u("{A1}"));
    const qint32 bernd = person(u("Bernd"), u("Zander"));
    diaryDay(1, AsgX, "2024-03-10", anna);
    // Bernd's link is the counter-check: only the links of the deleted person may go.
    diaryDay(2, AsgX, "2024-03-11", bernd);
    frmMitarbeiter *w = openWindow();
    const int m = mark();
    script({"msgbox: Ja"});
    w->btnDelete->click();
    EXPECT_EQ(textsSince(m),
              QStringList({u("Möchten Sie diesen Eintrag aus der Mitarbeiterverwaltung löschen?")}));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMitarbeiter WHERE MitarbeiterID = %1").arg(anna)), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE MAID = %1").arg(anna)), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbTagebuchMAZuordnung WHERE MAID = %1").arg(bernd)), 1);
    // Only one record is involved, so the second id is 0 and the second name is a dash; the first
    // name field holds first name and surname together.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt WHERE ProtTable = 'tbMitarbeiter' "
                      "AND BFN1ID = %1 AND BFN2ID = 0 AND mGUID = '{A1}' AND BFN1NAME = "
                      "'Anna Bauer' AND BFN2NAME = '-'")
                      .arg(anna)),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'gelöscht' AND "
                      "Bezeichnung = 'Anna'")),
              1);
    EXPECT_EQ(box(w, 0)->text(), u("Bernd")) << "the remaining person is shown";
}

TEST_P(StaffWindow, AddedPersonIsStoredLoggedAndShown)
{
    person(u("Anna"), u("Bauer"));
    person(u("Bernd"), u("Zander"));
    frmMitarbeiter *w = openWindow();
    w->btnAdd->click();
    ASSERT_EQ(w->btnAdd->text(), u("Cancel"));
    box(w, 0)->setText(u("Carla"));
    box(w, 1)->setText(u("Meier"));
    w->btnAktualisieren->click();
    EXPECT_FALSE(w->UpdateModus);
    // No postcode was typed, yet the row holds 00000: the rule for an emptied postcode also
    // applies to a new person.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMitarbeiter WHERE MANachname = 'Meier' AND "
                      "MAPlz = '00000'")),
              1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt' AND "
                      "Bezeichnung = 'Carla'")),
              1);
    EXPECT_EQ(box(w, 1)->text(), u("Meier")) << "the window stays on the new person";
    auto *goTo = w->findChild<QComboBox *>(QStringLiteral("CBMaGeheZu"));
    // The go-to list was filled before Carla existed, so finding her shows that it is filled again
    // after storing. Entries read surname, comma, first name.
    EXPECT_GE(goTo->findText(u("Meier, Carla")), 0);
}

TEST_P(StaffWindow, GoToFindsThePersonOrSaysNothingWasFound)
{
    person(u("Anna"), u("Bauer"));
    person(u("Bernd"), u("Zander"));
    frmMitarbeiter *w = openWindow();
    auto *goTo = w->findChild<QComboBox *>(QStringLiteral("CBMaGeheZu"));
    // The start of a surname is enough: Zan leads to Zander.
    goTo->setEditText(u("Zan"));
    button(w, "btnGehZu")->click();
    EXPECT_EQ(box(w, 0)->text(), u("Bernd"));

    goTo->setEditText(u("Xaver"));
    script({"msgbox: OK"});
    const int m = mark();
    button(w, "btnGehZu")->click();
    EXPECT_EQ(textsSince(m), QStringList({u("Leider nichts gefunden!")}));
    // A search without a hit leaves the window on the person shown before.
    EXPECT_EQ(box(w, 0)->text(), u("Bernd"));
}

// Surname, comma and first name are joined Null-safe on both kinds: a person
// without first name stays in the go-to list.
TEST_P(StaffWindow, PersonWithoutFirstNameIsListed)
{
    person(u("Anna"), u("Bauer"));
    // Written without the person() helper, since the first name has to be NULL and not an empty
    // text.
    execRaw(u("INSERT INTO tbMitarbeiter (MANachname, MAPlz, mGUID) VALUES ('Ohnevorname', "
              "'12345', 'ohne-guid')"));
    frmMitarbeiter *w = openWindow();
    auto *goTo = w->findChild<QComboBox *>(QStringLiteral("CBMaGeheZu"));
    ASSERT_NE(goTo, nullptr);
    EXPECT_GE(goTo->findText(u("Ohnevorname, ")), 0);
    EXPECT_GE(goTo->findText(u("Bauer, Anna")), 0);
}

TEST_P(StaffWindow, ExcavationListShowsEveryPeriodOfThePerson)
{
    Module1::setHasMAZuordnungN(true);
    const qint32 anna = person(u("Anna"), u("Bauer"));
    // The later period is inserted first, so the expected order can only come from sorting by
    // start date, not from the order of the rows.
    period(anna, AsgX, "2024-05-01", "2024-05-31", u("p2"));
    period(anna, AsgX, "2024-03-01", "2024-03-31", u("p1"));
    frmMitarbeiter *w = openWindow();
    auto *list = w->findChild<ExListView *>(QStringLiteral("LVMassnahmen"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), u("40"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), u("Marktplatz"));
    EXPECT_TRUE(list->topLevelItem(0)->text(2).startsWith(u("01.03.2024")));
    EXPECT_TRUE(list->topLevelItem(1)->text(2).startsWith(u("01.05.2024")));
}

TEST_P(StaffWindow, DoubleClickOpensTheExcavationOnTheRow)
{
    const qint32 anna = person(u("Anna"), u("Bauer"));
    execRaw(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (%1, 41)").arg(anna));
    Module1::setHasMAZuordnungN(false);
    StaffListProbe::shown = 0;
    // Opening the excavation goes through the window registry, so a factory for the probe takes
    // the place of the real window there.
    Navigation::registerWindow(u("frmAsgEingabe"), [](qint16) { return new StaffListProbe; });
    frmMitarbeiter *w = openWindow();
    auto *list = w->findChild<ExListView *>(QStringLiteral("LVMassnahmen"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The signal is sent directly, which spares the test from finding the row's position on
    // screen.
    emit list->itemDoubleClicked(list->topLevelItem(0), 1);
    EXPECT_EQ(StaffListProbe::shown, AsgY);
    // Takes the factory out again, so that later tests do not get a probe when they open the
    // excavation window.
    Navigation::registerWindow(u("frmAsgEingabe"), {});
    // A probe that is a top-level window does not belong to the area, so TearDown would not remove
    // it. The loop runs over a copy of the widget list, which makes deleting inside it possible.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<StaffListProbe *>(top))
            delete top;
    }
}

TEST_P(StaffWindow, WithoutTheStaffRightNothingCanBeChanged)
{
    // User 7 has no row in the emptied rights table, and a missing row counts as no right.
    execRaw(u("DELETE FROM tbUserRights"));
    Navigation::setAktUserID(7);
    person(u("Anna"), u("Bauer"));
    frmMitarbeiter *w = openWindow();
    EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("Frame2"))->isEnabled());
    EXPECT_FALSE(w->btnAdd->isEnabled());
    EXPECT_FALSE(w->btnDelete->isEnabled());
    // Looking up persons needs no right, so searching stays possible while editing, adding and
    // deleting are locked.
    EXPECT_TRUE(button(w, "btnGehZu")->isEnabled());
}

TEST_P(StaffWindow, OnlyComingBackFromAnotherWindowAsksAboutUnsavedEdits)
{
    person(u("Anna"), u("Bauer"));
    frmMitarbeiter *w = openWindow();
    QMdiSubWindow *sub = area->activeSubWindow();
    ASSERT_EQ(sub->widget(), w);
    box(w, 2)->setText(u("Weg 1"));
    ASSERT_TRUE(w->contentChanged);

    // The focus leaves the window area and comes back to the same window
    // (a message box closed, the program was in the background): no
    // question, the edit stays.
    area->setActiveSubWindow(nullptr);
    area->setActiveSubWindow(sub);
    EXPECT_TRUE(w->contentChanged);
    EXPECT_EQ(box(w, 2)->text(), u("Weg 1"));

    // Another window was active in between: the window asks first.
    QMdiSubWindow *other = area->addSubWindow(new QWidget);
    // Showing the second sub window makes it the active one; the next line confirms it, as the
    // question depends on that change.
    other->show();
    ASSERT_EQ(area->activeSubWindow(), other);
    const int m = mark();
    script({"msgbox: Nein"});
    area->setActiveSubWindow(sub);
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).first().startsWith(u("Sie haben den Datensatz geändert")));
    // Answering No loads the stored record again: the mark for unsaved changes is gone and the
    // street is empty as before.
    EXPECT_FALSE(w->contentChanged);
    EXPECT_EQ(box(w, 2)->text(), QString()) << "the edit was dropped";
}

TEST_P(StaffWindow, CaptionsFitAtTheDesignSizeWhileBrowsingAndAdding)
{
    person(u("Anna"), u("Bauer"));
    // Stands on its own and not in an area, since an area could give it another size; load() is
    // therefore called by hand.
    frmMitarbeiter w;
    w.load();
    ASSERT_EQ(w.size(), Twips::size(16050, 10950));
    expectCaptionsFit(&w);
    w.btnAdd->click();
    ASSERT_EQ(w.btnAdd->text(), u("Cancel"));
    expectCaptionsFit(&w);
}

// Pure arithmetic on the window size, so it needs no database and runs once.
TEST(StaffWindowLayout, ResizeMovesBarFrameAndList)
{
    const frmMitarbeiter::Layout l = frmMitarbeiter::layoutFor(16050, 10950, 60);
    // The button bar starts 100 below the main frame: 240 + 9000 + 100 = 9340. Both are 330
    // narrower than the window: 16050 - 330 = 15720. The list ends 200 before the frame's width
    // and height: 8520 + 7000 = 15520 and 600 + 8200 = 8800.
    EXPECT_EQ(l.frame1, QRect(135, 9340, 15720, 975));
    EXPECT_EQ(l.frame2, QRect(135, 240, 15720, 9000));
    EXPECT_EQ(l.list, QRect(8520, 600, 7000, 8200));
}

// ------------------------------------------------------------ assignments

class StaffAssignment : public StaffDb
{
protected:
    void SetUp() override
    {
        StaffDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        anna = person(u("Anna"), u("Bauer"));
        bernd = person(u("Bernd"), u("Zander"));
        Navigation::setAktAsgID(AsgX);
    }
    void TearDown() override
    {
        // A test that stops early can leave a dialog open. It is removed here, before the base
        // class closes the database under it.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmMaZuordnung *>(w))
                delete w;
        }
        settle();
        StaffDb::TearDown();
    }
    static DataCombo *staff(QWidget *d) { return d->findChild<DataCombo *>(QStringLiteral("DCMaID")); }
    static void choose(QWidget *d, const QString &name)
    {
        // findText() gives -1 for a name not in the list, and the combo box is then left without a
        // choice.
        DataCombo *c = staff(d);
        c->setCurrentIndex(c->findText(name));
    }
    static void setPeriod(QWidget *d, QDate from, QDate to)
    {
        d->findChild<QDateEdit *>(QStringLiteral("DTPickerVon"))->setDate(from);
        d->findChild<QDateEdit *>(QStringLiteral("DTPickerBis"))->setDate(to);
    }
    int periods(const QString &where = QString())
    {
        // The condition is optional; without one, all dated periods are counted.
        return count(u("SELECT COUNT(*) FROM tbMitarbeiterZuordnungN")
                     + (where.isEmpty() ? QString() : u(" WHERE ") + where));
    }

    qint32 anna = 0;
    qint32 bernd = 0;
};

TEST_P(StaffAssignment, CaptionsFitAtTheDesignSizeInEveryForm)
{
    // The dialog has four forms: adding and showing, each with and without dates. In the old form
    // the date fields are left out, so GotoMA gets invalid dates there.
    for (bool dated : {true, false}) {
        SCOPED_TRACE(dated ? "dated" : "old");
        Module1::setHasMAZuordnungN(dated);
        period(anna, AsgX, "2024-03-01", "2024-03-31", dated ? u("p1") : u("p0"));
        execRaw(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID, mGUID) VALUES (%1, %2, 'o1')")
                    .arg(anna)
                    .arg(AsgX));
        QPointer<frmMaZuordnung> d = frmMaZuordnung::NewMAZO(AsgX);
        ASSERT_TRUE(d);
        expectCaptionsFit(d);
        // Ends the adding dialog before the same excavation is opened again to show an existing
        // assignment.
        delete d.data();
        d = frmMaZuordnung::GotoMA(AsgX, anna, dated ? QDate(2024, 3, 1) : QDate(),
                                   dated ? QDate(2024, 3, 31) : QDate());
        ASSERT_TRUE(d);
        expectCaptionsFit(d);
        delete d.data();
        execRaw(u("DELETE FROM tbMitarbeiterZuordnung"));
        execRaw(u("DELETE FROM tbMitarbeiterZuordnungN"));
    }
}

TEST_P(StaffAssignment, DatedAddRefusesTheSamePeriodAndAcceptsAnOverlap)
{
    Module1::setHasMAZuordnungN(true);
    period(anna, AsgX, "2024-03-01", "2024-03-31", u("p1"));
    QPointer<frmMaZuordnung> d = frmMaZuordnung::NewMAZO(AsgX);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->UpdateModus);
    EXPECT_EQ(d->windowTitle(), u("Mitarbeiter Zuordnung zu ") + Module1::ncAusgrabungsbezeichnung()
                                    + u(" : Marktplatz"));
    choose(d, u("Bauer, Anna"));
    setPeriod(d, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const int m = mark();
    // Only person, excavation and both dates together make a duplicate. The same person may have
    // several periods, even overlapping ones, as the second attempt shows.
    script({"msgbox: OK"});
    d->btnAktualisieren->click();
    EXPECT_EQ(textsSince(m),
              QStringList({u("Sie versuchen einen Datensatz einzugeben, der schon existiert. ")}));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->UpdateModus) << "still adding";
    EXPECT_EQ(periods(), 1);

    // Day 15 cannot be read as a month: the period is stored as the dates shown.
    setPeriod(d, QDate(2024, 3, 15), QDate(2024, 4, 30));
    // No answer is queued: a period from 15 March overlaps the stored one until 31 March and is
    // still accepted without a question.
    d->btnAktualisieren->click();
    settle();
    EXPECT_TRUE(d.isNull()) << "the dialog closes after storing";
    EXPECT_EQ(periods(u("MAID = %1 AND AsgID = 40 AND StartDate = '2024-03-15 00:00:00' AND "
                        "EndDate = '2024-04-30 00:00:00'")
                          .arg(anna)),
              1);
    // The log names the excavation by its id, and the table name in it is tbMAZuordnung, without
    // the prefix used in the database.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMAZuordnung' AND "
                      "Vorgang = 'angelegt' AND Bezeichnung = '40'")),
              1);
}

TEST_P(StaffAssignment, PersonWithoutFirstNameIsListed)
{
    execRaw(u("INSERT INTO tbMitarbeiter (MANachname, MAPlz, mGUID) VALUES ('Ohnevorname', "
              "'12345', 'ohne-guid')"));
    QPointer<frmMaZuordnung> d = frmMaZuordnung::NewMAZO(AsgX);
    ASSERT_TRUE(d);
    EXPECT_GE(staff(d)->findText(u("Ohnevorname, ")), 0);
    EXPECT_GE(staff(d)->findText(u("Bauer, Anna")), 0);
    script({"msgbox: Nein"}); // the new row is not kept
    d->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    settle();
    EXPECT_TRUE(d.isNull());
}

TEST_P(StaffAssignment, OldAddRefusesAPersonAlreadyAssigned)
{
    Module1::setHasMAZuordnungN(false);
    execRaw(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (%1, 40)").arg(anna));
    QPointer<frmMaZuordnung> d = frmMaZuordnung::NewMAZO(AsgX);
    ASSERT_TRUE(d);
    // isVisibleTo() tells whether the field itself is hidden, whatever the state of the dialog
    // around it.
    EXPECT_FALSE(d->findChild<QDateEdit *>(QStringLiteral("DTPickerVon"))->isVisibleTo(d));
    choose(d, u("Bauer, Anna"));
    script({"msgbox: OK"});
    d->btnAktualisieren->click();
    // The refusal leaves the dialog open, so another person can be chosen in the same new row.
    ASSERT_TRUE(d);
    choose(d, u("Zander, Bernd"));
    d->btnAktualisieren->click();
    settle();
    EXPECT_TRUE(d.isNull());
    // Anna's row from the start and Bernd's new one; the refused attempt has added nothing.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMitarbeiterZuordnung WHERE AsgID = 40")), 2);
}

TEST_P(StaffAssignment, OkWithoutAListedPersonAsksAndCancelDropsTheRow)
{
    Module1::setHasMAZuordnungN(true);
    QPointer<frmMaZuordnung> d = frmMaZuordnung::NewMAZO(AsgX);
    ASSERT_TRUE(d);
    // Typed text without a matching list entry is not a choice, so OK must not store it.
    staff(d)->setEditText(u("Niemand"));
    const int m = mark();
    script({"msgbox: OK"});
    d->btnAktualisieren->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).first().startsWith(u("Bitte erst einen Mitarbeiter wählen.")));
    ASSERT_TRUE(d) << "OK returns to the dialog";
    script({"msgbox: Abbrechen"});
    d->btnAktualisieren->click();
    settle();
    EXPECT_TRUE(d.isNull());
    // Cancel in the message closes the dialog as well and leaves no half-filled row behind.
    EXPECT_EQ(periods(), 0);
}

TEST_P(StaffAssignment, RemovalFollowsTheDiaryOfTheAssignmentsExcavation)
{
    Module1::setHasMAZuordnungN(true);
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    struct Day
    {
        const char *date;
        qint32 asg;
    };
    // One attempt to remove Anna's period from 1 to 31 March 2024 in excavation 40, with the
    // further periods and diary days that decide the outcome.
    struct Case
    {
        const char *name;
        QList<QPair<const char *, const char *>> otherPeriods;
        QList<Day> diary;
        qint32 current; // the program's current excavation
        bool removed;
    };
    // Removal is refused if a diary day of the same excavation falls in the period and no other
    // period covers it. With another period from 15 March to 30 April, 20 March stays covered, but
    // 5 March would be left without one. Days outside the period, such as 10 May, do not matter.
    const Case cases[] = {
        {"diary day within the only period", {}, {{"2024-03-10", AsgX}}, AsgX, false},
        {"diary day after the period", {}, {{"2024-05-10", AsgX}}, AsgX, true},
        {"enclosed by a year period", {{"2024-01-01", "2024-12-31"}}, {{"2024-03-10", AsgX}}, AsgX, true},
        {"other period covers the diary", {{"2024-03-15", "2024-04-30"}}, {{"2024-03-20", AsgX}}, AsgX, true},
        {"a diary day outside the other period",
         {{"2024-03-15", "2024-04-30"}}, {{"2024-03-20", AsgX}, {"2024-03-05", AsgX}}, AsgX, false},
        {"diary of another excavation", {}, {{"2024-03-10", AsgY}}, AsgX, true},
        {"current excavation differs from the row's", {}, {{"2024-03-10", AsgX}}, AsgY, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Persons and excavations stay; only what a round creates is cleared, so ids and guids can
        // be used again.
        for (const char *t : {"tbMitarbeiterZuordnungN", "tbTagebuchMAZuordnung", "tbTagebuch",
                              "tbStratDelProt"})
            execRaw(u("DELETE FROM ") + QLatin1String(t));
        Navigation::setAktAsgID(c.current);
        // The fixed guid {R1} marks the period to be removed; the others get {O1}, {O2} and so on
        // and must survive.
        period(anna, AsgX, "2024-03-01", "2024-03-31", u("{R1}"));
        int n = 0;
        for (const auto &p : c.otherPeriods)
            period(anna, AsgX, p.first, p.second, u("{O%1}").arg(++n));
        n = 0;
        for (const Day &day : c.diary)
            diaryDay(++n, day.asg, day.date, anna);

        // The dates are part of the key: a person can have several periods in the same excavation,
        // and only these dates pick {R1}.
        QPointer<frmMaZuordnung> d =
            frmMaZuordnung::GotoMA(AsgX, anna, QDate(2024, 3, 1), QDate(2024, 3, 31));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->chosenStaff(), QString::number(anna));
        // An existing assignment keeps its person, so the combo box is locked.
        EXPECT_FALSE(staff(d)->isEnabled());
        const int m = mark();
        script({c.removed ? "msgbox: Ja" : "msgbox: OK"});
        d->btnDelete->click();
        EXPECT_EQ(textsSince(m).value(0),
                  c.removed ? u("Möchten Sie diesen Eintrag entfernen? ")
                            : u("Die Person ist noch im Tagebuch vermerkt und kann daher nicht aus "
                                "der Grabungsmannschaft gelöscht werden."));
        EXPECT_EQ(periods(u("mGUID = '{R1}'")), c.removed ? 0 : 1);
        // Counts all periods to show that no other one went along: with one further period, 1 + 1
        // - 1 = 1 is left after a removal and 2 after a refusal.
        EXPECT_EQ(periods(), 1 + c.otherPeriods.size() - (c.removed ? 1 : 0));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt WHERE ProtTable = "
                          "'tbMitarbeiterZuordnungN' AND BFN1ID = %1 AND BFN2ID = 40 AND mGUID = "
                          "'{R1}'")
                            .arg(anna)),
                  c.removed ? 1 : 0);
        // The pointer is null if the dialog has already been destroyed; otherwise it is closed
        // here so that the next round opens a new one.
        if (d)
            d->close();
        settle();
    }
}

TEST_P(StaffAssignment, OldRemovalIsRefusedWhileAnyDiaryDayNamesThePerson)
{
    Module1::setHasMAZuordnungN(false);
    for (const bool inDiary : {true, false}) {
        SCOPED_TRACE(inDiary ? "named in the diary" : "not in the diary");
        for (const char *t : {"tbMitarbeiterZuordnung", "tbTagebuchMAZuordnung", "tbTagebuch"})
            execRaw(u("DELETE FROM ") + QLatin1String(t));
        execRaw(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID, mGUID) VALUES (%1, 40, 'g')")
                    .arg(anna));
        // An old assignment has no dates, so any day counts, even one as far off as 1999.
        if (inDiary)
            diaryDay(9, AsgX, "1999-01-01", anna);
        QPointer<frmMaZuordnung> d = frmMaZuordnung::GotoMA(AsgX, anna, QDate(), QDate());
        ASSERT_TRUE(d);
        script({inDiary ? "msgbox: OK" : "msgbox: Ja"});
        d->btnDelete->click();
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMitarbeiterZuordnung")), inDiary ? 1 : 0);
        if (d)
            d->close();
        settle();
    }
}

TEST_P(StaffAssignment, EveryClosingRefillsTheExcavationStaffList)
{
    Module1::setHasMAZuordnungN(true);
    period(anna, AsgX, "2024-03-01", "2024-03-31", u("p1"));
    // Lives on the stack and is declared before the dialogs are opened, so it is there for each
    // refill they ask for.
    StaffListProbe excavation;
    excavation.show();

    QPointer<frmMaZuordnung> d = frmMaZuordnung::NewMAZO(AsgX);
    ASSERT_TRUE(d);
    script({"msgbox: Ja"}); // keep the new row: the dialog stays open
    d->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    // The list is refilled although the dialog was kept open, because the attempt to close already
    // counts.
    EXPECT_EQ(excavation.refills, 1);
    choose(d, u("Zander, Bernd"));
    d->btnAktualisieren->click();
    settle();
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(excavation.refills, 2);

    d = frmMaZuordnung::GotoMA(AsgX, anna, QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->findChild<QDateEdit *>(QStringLiteral("DTPickerVon"))->date(), QDate(2024, 3, 1));
    // Escape closes an unchanged assignment without a question; the list is still refilled.
    QTest::keyClick(d, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(excavation.refills, 3);
    // Anna's period and the one just stored for Bernd; showing and closing an assignment has
    // changed nothing.
    EXPECT_EQ(periods(), 2);
}

// Parameterised tests run only for classes named here, so a new fixture with TEST_P cases needs
// its own line.
SEDIMO_DB_BACKENDS(StaffWindow);
SEDIMO_DB_BACKENDS(StaffAssignment);

} // namespace

#include "tst_Staff.moc"
