// The record commands and pick lists of the city find-spot register on both
// database kinds: add and OK, save, the unsaved-changes question, moves,
// delete, go-to, and what the lists offer.
#include "CityRegisterTest.h"

#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// The fixture gives each test three find spots, 11 to 13, shown as FS 1 to FS 3. The tests open
// 12, the middle one, so there is a neighbour on both sides for moves, go-to and the row shown
// after a delete. Message boxes are answered from script(), which has to be filled before the
// action that raises them. mark() gives the transcript's length at that moment, so textsSince()
// and titleAt() look only at boxes that came later.
class CityCommands : public CityRegisterTest
{
protected:
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        // A skip or a fatal failure in the base SetUp() ends only that function, not this one.
        // Without this return the inserts would still run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rows are chosen for the list test: 5 is a group and must not be offered, and 6 has
        // no sign number. The sign numbers NULL, 71 and 72 give the order ohne Zeichen, Anger,
        // Zwinger, which is neither alphabetical nor by rising id.
        execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
                  "(3, 'Zwinger', 0, 72), (4, 'Anger', 0, 71), (5, 'Gruppe eins', 1, 70), "
                  "(6, 'ohne Zeichen', 0, NULL)"));
        spot(11, "FS 1", 1);
        spot(12, "FS 2", 0);
        spot(13, "FS 3", 1);
    }
    // monument must be 0 or 1, because ObjZu2 gets 1 - monument and exactly one of the two marks
    // may be set. The old LastChange lets a later save show as a greater stamp. nr goes into the
    // SQL text as it is, so it must hold no quote.
    void spot(qint32 id, const char *nr, int monument)
    {
        execRaw(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, ObjZu2, "
                               "BDZuordnung, SignatID, LastChange, mGUID) VALUES (%1, '%2', %3, "
                               "%4, 0, 3, '2001-01-01 00:00:00', 'z%1')")
                    .arg(id)
                    .arg(QString::fromUtf8(nr))
                    .arg(monument)
                    .arg(1 - monument));
    }
    static QString nr(const frmFndStelleZr *w) { return ctl(w, "txtFSTNr")->text(); }
    // Each row is "table|id|designation|action", oldest first. Tests compare the whole list, so a
    // surplus audit row fails them just as a missing one does.
    QStringList audit()
    {
        QStringList rows;
        Recordset r = conn().query(u("SELECT ProtTable, ID, Bezeichnung, Vorgang FROM "
                                     "tbProtokoll ORDER BY ProtID"));
        for (; !r.isEOF(); r.moveNext())
            rows << QStringList{r.field(0).toString(), r.field(1).toString(),
                                r.field(2).toString(), r.field(3).toString()}
                        .join(u("|"));
        return rows;
    }
    // Qt ignores click() on a disabled button without any error, so a test has to check an effect
    // of the click and not take it for granted.
    void click(const frmFndStelleZr *w, const char *button)
    {
        ctl<QPushButton>(w, button)->click();
        flush();
    }
};

// Add puts the form into UpdateModus, where go-to and print are locked. OK writes the find spot,
// its object link and the audit row, then leaves the mode and unlocks both buttons.
TEST_P(CityCommands, AddAndOKStoreTheRowItsObjectTypeAndAnAuditRow)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    click(w, "btnAdd");
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnGehZu")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnPrint")->isEnabled());
    ctl(w, "txtFSTNr")->setText(u("FS neu"));
    ctl<QComboBox>(w, "CBObject")->setCurrentIndex(ctl<QComboBox>(w, "CBObject")->findText(u("Anger")));
    click(w, "btnAktualisieren");
    EXPECT_FALSE(w->UpdateModus);
    // The key is given out during the save, so the row is found by its designation. The check for
    // an empty id stops the test before the next statement is built with nothing after "FndStID =
    // ".
    const QString id = value(u("SELECT FndStID FROM tbFundstellen WHERE FndStNr = 'FS neu'")).toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStObj WHERE ObjID = 4 AND FndStID = ") + id), 1);
    // The fixture stores no links, so a total of 1 shows that OK wrote the one for Anger (4) and
    // no second one for another find spot or type.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStObj")), 1);
    EXPECT_EQ(audit(), QStringList({u("tbFundstelle|") + id + u("|FS neu|angelegt")}));
    EXPECT_EQ(nr(w), u("FS neu"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnGehZu")->isEnabled());
    // The stored record can be printed again.
    EXPECT_TRUE(ctl<QPushButton>(w, "btnPrint")->isEnabled());
    // findText() gives -1 for a missing entry, so 0 or more means the go-to list was refilled with
    // the new designation.
    EXPECT_GE(ctl<QComboBox>(w, "CBAsgNr")->findText(u("FS neu")), 0);
}

TEST_P(CityCommands, OKWithoutADesignationKeepsTheNewRecordPending)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    click(w, "btnAdd");
    // An object type is chosen on purpose: the link count of 0 further down then shows that a
    // refused OK writes no link either, not merely that there was none to write.
    ctl<QComboBox>(w, "CBObject")->setCurrentIndex(0);
    script({u("msgbox: OK")});
    const int m = mark();
    click(w, "btnAktualisieren");
    EXPECT_TRUE(textsSince(m).value(0).startsWith(u("Bitte erst eine Fundstellenbezeichnung")));
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStObj")), 0);
    EXPECT_TRUE(audit().isEmpty());
    // Add again cancels it: the record before is shown.
    click(w, "btnAdd");
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(nr(w), u("FS 2"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen")), 3);
}

// The save button follows the edits: typing enables it, a save disables it again and clears
// dataChanged.
TEST_P(CityCommands, SaveStampsTheRowAndWritesAChangeAuditRow)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ctl(w, "txtFstFlur")->setText(u("Flur 8"));
    auto *save = ctl<QPushButton>(w, "btnSpeichern");
    EXPECT_TRUE(save->isEnabled());
    click(w, "btnSpeichern");
    EXPECT_EQ(value(u("SELECT Flur FROM tbFundstellen WHERE FndStID = 12")).toString(), u("Flur 8"));
    // The stamps are compared as text. That works because the year comes first, so a later time is
    // also the greater text than the 2001 value from spot().
    EXPECT_GT(value(u("SELECT LastChange FROM tbFundstellen WHERE FndStID = 12")).toString(),
              u("2001-01-01 00:00:00"));
    EXPECT_EQ(audit(), QStringList({u("tbFundstelle|12|FS 2|geändert")}));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(w->dataChanged);
    // Ctrl+S with nothing changed still saves.
    QTest::keyClick(ctl(w, "txtFstFlur"), Qt::Key_S, Qt::ControlModifier);
    flush();
    // One row comes from the button and one from Ctrl+S, so a save without edits is also recorded.
    // The shortcut does not depend on the button, which is disabled by then.
    EXPECT_EQ(audit().size(), 2);
}

// checkChanged() returns true when the caller may go on. Yes stores and gives true, No drops the
// edit and also gives true. Yes with an empty designation brings a second box, stores nothing and
// gives false, so the caller has to stay on the record.
TEST_P(CityCommands, TheUnsavedChangesQuestion)
{
    const struct
    {
        const char *name;
        QString typed; // designation typed ("" leaves it empty)
        QStringList answers;
        bool result;
        QString flurAfter; // stored
    } cases[] = {
        {"yes, valid", u("FS 2"), {u("msgbox: Ja")}, true, u("Flur 8")},
        {"yes, empty", QString(), {u("msgbox: Ja"), u("msgbox: OK")}, false, QString()},
        {"no", u("FS 2"), {u("msgbox: Nein")}, true, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case stores "Flur 8" and the later ones expect nothing stored, so the column
        // is emptied before each case opens its window.
        execRaw(u("UPDATE tbFundstellen SET Flur = NULL WHERE FndStID = 12"));
        frmFndStelleZr *w = open(12);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->checkChanged()); // nothing edited: no question
        ctl(w, "txtFstFlur")->setText(u("Flur 8"));
        ctl(w, "txtFSTNr")->setText(c.typed);
        script(c.answers);
        const int m = mark();
        EXPECT_EQ(w->checkChanged(), c.result);
        EXPECT_EQ(textsSince(m).value(0),
                  u("Sie haben den Datensatz geändert, aber nicht gespeichert.\r\nDrücken Sie "
                    "Ja, um zu speichern.\r\nDrücken Sie Nein, um die Änderungen zu verwerfen."));
        EXPECT_EQ(titleAt(m), u("Ausgrabung"));
        // A NULL reads as empty text, so the QString() in the table means that no Flur was stored.
        EXPECT_EQ(value(u("SELECT Flur FROM tbFundstellen WHERE FndStID = 12")).toString(),
                  c.flurAfter);
        // The row stays the current one (no resync on the server moved it).
        EXPECT_EQ(w->rs.field(0).toLong(), 12);
        closeWindow(w);
    }
}

// The first move meets an edited record and asks; No drops the edit and the move still takes
// place, from FS 2 to FS 3.
TEST_P(CityCommands, MovesAskFirstAndStopAtTheEnds)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ctl(w, "txtFstFlur")->setText(u("Flur 8"));
    script({u("msgbox: Nein")});
    click(w, "btnVor");
    EXPECT_EQ(nr(w), u("FS 3"));
    EXPECT_TRUE(value(u("SELECT Flur FROM tbFundstellen WHERE FndStID = 12")).isNull());
    // Set only after the first question. The transcript must still have this length at the end, so
    // the later moves raise no box: neither the steps past the last and first row, which stay
    // where they are, nor the jumps between the ends.
    const int m = mark();
    click(w, "btnVor");
    EXPECT_EQ(nr(w), u("FS 3"));
    click(w, "btnAnfang");
    EXPECT_EQ(nr(w), u("FS 1"));
    click(w, "btnZurueck");
    EXPECT_EQ(nr(w), u("FS 1"));
    click(w, "btnEnde");
    EXPECT_EQ(nr(w), u("FS 3"));
    EXPECT_EQ(int(dialogs().transcript().size()), m);
}

TEST_P(CityCommands, DeleteIsTheAdministratorsAndLandsOnTheSamePlace)
{
    // With rights(2, {21}) the delete ends after a single box and the three rows stay, although
    // number 21 is granted. With rights(1, {21}) below it goes on to the confirmation.
    rights(2, {21});
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    w->btnDelete_Click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen")), 3);
    closeWindow(w);

    rights(1, {21});
    // This verifier accepts one typed word together with the hash 'h', which is what the Master
    // row inserted next holds in PWHash. The delete can thus be confirmed without computing a real
    // hash.
    Module1::setPasswordVerifier([](const QString &typed, const QString &, const QString &hash) {
        return typed == QStringLiteral("geheim") && hash == QStringLiteral("h");
    });
    execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights, PWHash) VALUES "
              "(-1, 'Master', -1, 'h')"));
    // The answers for one complete delete in the order they are asked: the question, the password
    // twice, the last question. The list is handed to script() again before each delete.
    const QStringList confirm = {u("msgbox: Ja"), u("input: geheim"), u("input: geheim"),
                                 u("msgbox: Ja")};
    w = open(12);
    ASSERT_NE(w, nullptr);
    // Cancelled inside: nothing goes, the same row stays.
    script({u("msgbox: Nein")});
    w->btnDelete_Click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen")), 3);
    EXPECT_EQ(nr(w), u("FS 2"));
    // The record is edited before it is deleted. confirm holds no answer for the unsaved-changes
    // question, so the delete has to go through without asking it, and dataChanged must be false
    // for the row shown next.
    ctl(w, "txtFstFlur")->setText(u("Flur 8"));
    script(confirm);
    w->btnDelete_Click();
    // The row that moves up into the deleted place is shown: deleting the second of three gives FS
    // 3. Deleting that one, now the last, falls back to FS 1. Deleting the only row left empties
    // the table and the form goes into adding.
    EXPECT_EQ(nr(w), u("FS 3"));
    EXPECT_FALSE(w->dataChanged);
    script(confirm);
    w->btnDelete_Click();
    EXPECT_EQ(nr(w), u("FS 1"));
    script(confirm);
    w->btnDelete_Click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen")), 0);
    EXPECT_TRUE(w->UpdateModus);
    // The verifier is set through a static function and not held by the window, so it is put back
    // here for the tests that run after this one.
    Module1::setPasswordVerifier({});
}

// The second argument of geheZu() decides whether a failure is reported. Id 0 and an id that does
// not exist have different messages, and in both cases the record shown stays.
TEST_P(CityCommands, GoToMessagesAndPositions)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    w->geheZu(0, true);
    w->geheZu(4711, true);
    EXPECT_EQ(textsSince(m), QStringList({u("Erst eine Fundstelle auswählen!"),
                                          u("Leider nichts gefunden!")}));
    EXPECT_EQ(nr(w), u("FS 2"));
    w->geheZu(4711, false);
    EXPECT_EQ(nr(w), u("FS 2"));
    // The two boxes are those of the calls with true; the call with false added none, although it
    // failed on the same id.
    EXPECT_EQ(int(dialogs().transcript().size()), m + 2);
    w->geheZu(13, false);
    EXPECT_EQ(nr(w), u("FS 3"));
    // A successful go-to also moves the shared current find spot in Navigation, not only the form.
    EXPECT_EQ(Navigation::aktFndStID(), 13);
}

TEST_P(CityCommands, GoToByEnterAsksAboutEditsFirst)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ctl(w, "txtFstFlur")->setText(u("Flur 8"));
    auto *combo = ctl<QComboBox>(w, "CBAsgNr");
    combo->setFocus();
    // The designation is typed and not picked, so Return has to find the record from the text. FS
    // 3 must be reached after the edit of FS 2 was dropped with No.
    QTest::keyClicks(combo, u("FS 3"));
    script({u("msgbox: Nein")});
    const int m = mark();
    QTest::keyClick(combo, Qt::Key_Return);
    flush();
    ASSERT_EQ(textsSince(m).size(), 1);
    // Only the part before the first line break is compared; the full wording is checked in
    // TheUnsavedChangesQuestion.
    EXPECT_EQ(textsSince(m).value(0).section(u("\r\n"), 0, 0),
              u("Sie haben den Datensatz geändert, aber nicht gespeichert."));
    EXPECT_EQ(titleAt(m), u("Ausgrabung"));
    EXPECT_EQ(nr(w), u("FS 3"));
}

TEST_P(CityCommands, TheGoToButtonTakesTheLeftButtonOnly)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *combo = ctl<QComboBox>(w, "CBAsgNr");
    auto *go = ctl<QPushButton>(w, "btnGehZu");
    // setEditText() changes the text without choosing a list entry, so the button has to look the
    // record up by what is written there.
    combo->setEditText(u("FS 3"));
    QTest::mouseClick(go, Qt::RightButton);
    flush();
    EXPECT_EQ(nr(w), u("FS 2"));
    QTest::mouseClick(go, Qt::LeftButton);
    flush();
    EXPECT_EQ(nr(w), u("FS 3"));
    // A text that names no find spot has its own message, different from the one geheZu() gives
    // for an unknown id.
    combo->setEditText(u("XY"));
    script({u("msgbox: OK")});
    const int m = mark();
    QTest::mouseClick(go, Qt::LeftButton);
    flush();
    EXPECT_EQ(textsSince(m), QStringList({u("Keine Ausgrabung gefunden!")}));
}

// QTest::mouseClick() sends a press and a release, and the right button over OK asks the import
// question instead of storing. Just the first box is compared. The last click on Add cancels the
// pending record, as in the test of OK without a designation.
TEST_P(CityCommands, ARightReleaseOverOKWhileAddingOffersTheTableCopy)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    click(w, "btnAdd");
    script({u("msgbox: Nein")});
    const int m = mark();
    QTest::mouseClick(ctl<QPushButton>(w, "btnAktualisieren"), Qt::RightButton);
    flush();
    ASSERT_FALSE(textsSince(m).isEmpty());
    EXPECT_EQ(textsSince(m).first(),
              u("Sollen die Daten in Access (JA) oder in Oracle (NEIN) importiert werden?"));
    click(w, "btnAdd");
}

TEST_P(CityCommands, TheListsOfferWhatTheirStatementsSelect)
{
    // The keys H_1 and HX1 differ only where the first has an underscore, which LIKE reads as any
    // single character. A lookup that used the key as a plain pattern would also offer house 3a of
    // Nebenweg.
    execRaw(u("INSERT INTO tbStrasse (ID, STR_NAME, STR_SCHL) VALUES (1, 'Hauptstraße', 'H_1'), "
              "(2, 'Nebenweg', 'HX1')"));
    // House 3 carries the key in lower case and is still expected under Hauptstraße. House 12 has
    // a NULL in H_ZUS, which must not swallow the rest of its text: it reads "12b".
    execRaw(u("INSERT INTO tbHausNr (ID, H_STRSCHL, H_HSNR, H_ZUS, H_ZUS_BIS) VALUES "
              "(1, 'H_1', 12, NULL, 'b'), (2, 'HX1', 3, 'a', NULL), (3, 'h_1', 4, NULL, NULL)"));
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    auto texts = [](const QComboBox *cb) {
        QStringList t;
        for (int i = 0; i < cb->count(); ++i)
            t << cb->itemText(i);
        return t;
    };
    EXPECT_EQ(texts(ctl<QComboBox>(w, "CBObject")),
              QStringList({u("ohne Zeichen"), u("Anger"), u("Zwinger")}));
    // Only find spots with ObjZu1 = 1 are offered here, so FS 2 is left out.
    EXPECT_EQ(texts(ctl<QComboBox>(w, "CB_BD")), QStringList({u("FS 1"), u("FS 3")}));
    auto *street = ctl<QComboBox>(w, "CBStrasse(0)");
    street->setCurrentIndex(street->findText(u("Hauptstraße")));
    w->fillHausNr();
    // 4 stands before 12b because the order is by number; as text, "12b" would come first.
    EXPECT_EQ(texts(ctl<QComboBox>(w, "CBStrasse(1)")), QStringList({u("4"), u("12b")}));
    // 0 is the answer both for a type without a sign number (6) and for an id that does not exist
    // (99). The label then stays empty and does not show a character with code 0.
    EXPECT_EQ(w->getSignatChar(6), 0);
    EXPECT_EQ(w->getSignatChar(99), 0);
    auto *object = ctl<QComboBox>(w, "CBObject");
    object->setCurrentIndex(object->findText(u("ohne Zeichen")));
    EXPECT_EQ(ctl<QLabel>(w, "lblSig")->text(), QString());
    object->setCurrentIndex(object->findText(u("Anger")));
    EXPECT_EQ(ctl<QLabel>(w, "lblSig")->text(), QString(QChar(71)));
    closeWindow(w);
}

TEST_P(CityCommands, AChoiceWhileAddingOrWithoutTheRightMarksNothing)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    // The right is withdrawn while the window is already open, and the choice that follows must
    // leave dataChanged false.
    rights(1, {});
    auto *district = ctl<QComboBox>(w, "CBGemarkung");
    district->setCurrentIndex(0);
    EXPECT_FALSE(w->dataChanged);
    rights(1, {21});
    click(w, "btnAdd");
    // Qt reports an index only when it changes. Going to -1 first makes the following 0 a real
    // change, whatever Add left in the box; otherwise the check could pass with nothing having
    // happened.
    district->setCurrentIndex(-1);
    district->setCurrentIndex(0);
    EXPECT_FALSE(w->dataChanged);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    click(w, "btnAdd");
}

} // namespace

// Bodies written with TEST_P run only once their suite is instantiated with parameters, which this
// line does for the database kinds.
SEDIMO_DB_BACKENDS(CityCommands);
