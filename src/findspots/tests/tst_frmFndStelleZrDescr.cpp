// The city register's descriptions, sensitive-data mark, object links,
// monument status and sources on both database kinds.
#include "CityRegisterTest.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/db/Module1_rights.h"
#include "core/mStringFunctions.h"
#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "sources/frmThumb.h"
#include "core_ui/Navigation_opener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// The fixture offers three object types and three find spots: 11 is a monument (ObjZu1 = 1), 12 a
// find spot assigned to it through BDZuordnung, and 13 a find spot with no assignment. The tests
// work through the form's widgets and then look at the table, since some actions, such as the
// object ticks, write at once and others wait for a save.
class CityDescriptions : public CityRegisterTest
{
protected:
    void SetUp() override
    {
        CityRegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
                  "(3, 'Wall', 0, 70), (7, 'Graben', 0, 71), (9, 'Turm', 0, 72)"));
        execRaw(u("INSERT INTO tbFundstellen (FndStID, FndStNr, ObjZu1, ObjZu2, BDZuordnung, "
                  "SignatID, mGUID) VALUES (11, 'FS 1', 1, 0, 0, 0, 'a'), "
                  "(12, 'FS 2', 0, 1, 11, 0, 'b'), (13, 'FS 3', 0, 1, 0, 0, 'c')"));
    }
    // Counts the links and does not just ask whether one exists, so a duplicate left over from an
    // untick is noticed.
    int links(qint32 id, qint32 obj)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM tbFndStObj WHERE FndStID = %1 AND "
                                    "ObjID = %2")
                         .arg(id)
                         .arg(obj));
    }
    // Finds the row by the id in column 0 and gives nullptr if there is none. The tests call it
    // anew for each check and keep no item, as the list may be rebuilt when the record changes.
    static QTreeWidgetItem *objectRow(const frmFndStelleZr *w, const char *id)
    {
        ListView *list = ctl<ListView>(w, "LVDetail");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == QLatin1String(id))
                return list->topLevelItem(i);
        return nullptr;
    }
    // Uses a real mouse click and not setCurrentIndex(), because the status question belongs to
    // the press on a tab.
    static void pressTab(frmFndStelleZr *w, int tab)
    {
        auto *bar = ctl<QTabBar>(w, "TabStripBD");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        flush();
    }
};

TEST_P(CityDescriptions, TheCombinedDescription)
{
    const QString crlf = u("\r\n");
    // A section's number is its place in the list, so gaps stay visible: texts at places 2 and 5
    // read "2)" and "5)". Each section ends with two line breaks, and the short text follows under
    // its own heading. "0" counts as empty, and the list may hold fewer than nine sections or
    // none.
    const struct
    {
        const char *name;
        QStringList sections;
        QString shortText;
        QString expected;
    } cases[] = {
        {"nothing", QStringList(9, QString()), QString(), u("keine Beschreibung vorhanden")},
        {"section 3", {u(""), u(""), u("abc")}, QString(), u("3) abc") + crlf + crlf},
        {"short only", {}, u("abc"), u("Kurzbeschreibung: ") + crlf + u("abc")},
        {"1, 2 and short", {u("a"), u("b")}, u("k"),
         u("1) a") + crlf + crlf + u("2) b") + crlf + crlf + u("Kurzbeschreibung: ") + crlf + u("k")},
        {"2 and 5, gap kept", {u(""), u("b"), u(""), u(""), u("e")}, QString(),
         u("2) b") + crlf + crlf + u("5) e") + crlf + crlf},
        {"a zero is empty", {u("0")}, u("0"), u("keine Beschreibung vorhanden")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frmFndStelleZr::combinedDescription(c.sections, c.shortText), c.expected);
    }
}

TEST_P(CityDescriptions, TheShowButtonShowsAndHidesTheCombinedView)
{
    execRaw(u("UPDATE tbFundstellen SET drei = 'abc' WHERE FndStID = 12"));
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *show = ctl<QPushButton>(w, "btnShowBeschreibung");
    auto *combined = ctl<QPlainTextEdit>(w, "TxtBeschreibungGesamt");
    // isHidden() looks at the widget's own state. isVisible() would also be false if only the
    // window around it were not shown.
    EXPECT_TRUE(combined->isHidden());
    show->click();
    EXPECT_FALSE(combined->isHidden());
    EXPECT_EQ(show->text(), u("Beschreibung ausblenden"));
    // The text is put together with "\r\n", but the editor gives each line break back as a plain
    // "\n".
    EXPECT_EQ(combined->toPlainText(), u("3) abc\n\n"));
    show->click();
    EXPECT_TRUE(combined->isHidden());
    EXPECT_EQ(show->text(), u("Beschreibung anzeigen"));
}

TEST_P(CityDescriptions, OneSectionIsEnlargedAtATime)
{
    EXPECT_EQ(frmFndStelleZr::beschreibungUnit(8070, 4335), 293);
    EXPECT_EQ(frmFndStelleZr::beschreibungUnit(8160, 4800), 259);
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    auto box = [w](int k) {
        return w->findChild<QPlainTextEdit *>(QStringLiteral("txtBeschreibung(%1)").arg(k));
    };
    // The normal height is read from the window itself, so the factor of 4 below holds whatever
    // size the form has here.
    const int unit = box(1)->height();
    // The clicks go to the viewport, because that is the widget inside a text edit which receives
    // the mouse. The second click enlarges box 4 and must bring box 1 back to its normal height.
    QTest::mouseClick(box(1)->viewport(), Qt::LeftButton);
    QTest::mouseClick(box(4)->viewport(), Qt::LeftButton);
    EXPECT_EQ(box(1)->height(), unit);
    EXPECT_EQ(box(4)->height(), 4 * unit);
    EXPECT_EQ(box(4)->palette().color(QPalette::Base), QColor(250, 250, 180));
    EXPECT_TRUE(w->beschreibungEnlarged);
    QTest::mouseClick(ctl<QPlainTextEdit>(w, "txtKurzBeschr")->viewport(), Qt::LeftButton);
    EXPECT_EQ(box(4)->height(), unit);
    EXPECT_FALSE(w->beschreibungEnlarged);
    QTest::mouseClick(box(2)->viewport(), Qt::LeftButton);
    // Reading a record resets an enlarged box too, both its height and its colour, so the state
    // does not carry over to the next record.
    w->leseDaten();
    EXPECT_EQ(box(2)->height(), unit);
    EXPECT_EQ(box(2)->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
}

TEST_P(CityDescriptions, TheHelpTextsAreTheShippedFiles)
{
    for (int n : {1, 4, 10}) {
        SCOPED_TRACE(n);
        const QString text = frmFndStelleZr::helpText(n);
        EXPECT_FALSE(text.isEmpty());
    }
    // 10 still has a text and 11 does not; a number outside the range gives an empty text.
    EXPECT_TRUE(frmFndStelleZr::helpText(11).isEmpty());
    EXPECT_TRUE(frmFndStelleZr::helpText(1).startsWith(u("Lage und Topographie:")));
}

// While adding, typing into a box changes its tooltip but does not set dataChanged, whereas the
// sensitive mark does. The mark also shows its label and turns the window red.
TEST_P(CityDescriptions, TheMarkChangedRuleOfTheBoxes)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    startAdding(w);
    ctl(w, "txtBezeichnung")->setText(u("Wall am Tor"));
    EXPECT_FALSE(w->dataChanged);
    EXPECT_EQ(ctl(w, "txtBezeichnung")->toolTip(), u("Wall am Tor"));
    // The sensitive mark is part of the new record and marks it changed.
    ctl<QCheckBox>(w, "chkIntern")->click();
    EXPECT_TRUE(w->dataChanged);
    EXPECT_FALSE(ctl<QLabel>(w, "lblIntern")->isHidden());
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(255, 0, 0));
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
    // Without the right the boxes are read-only.
    rights(1, {});
    // The rights are applied to the boxes by this call, so it has to follow the change of rights.
    // The typed key below must then have no effect.
    w->setWriteRights();
    EXPECT_TRUE(ctl(w, "txtFstFlur")->isReadOnly());
    EXPECT_TRUE(ctl<QPlainTextEdit>(w, "txtBeschreibung(0)")->isReadOnly());
    QTest::keyClicks(ctl(w, "txtFstFlur"), u("x"));
    EXPECT_FALSE(w->dataChanged);
}

// Tab 0 is the monument and tab 1 the find spot. A press on the other tab asks first and No puts
// the old tab back; a press on the current tab asks nothing. A find spot that becomes a monument
// loses its assignment, so 12 goes from 0|1|11 to 1|0|0.
TEST_P(CityDescriptions, TheStatusChangesOnlyByAPressOnTheOtherTab)
{
    const struct
    {
        const char *name;
        qint32 id;
        int press;
        const char *answer; // "" for no question
        int tabAfter;
        QString objZuAfter; // "ObjZu1|ObjZu2|BDZuordnung" after a save
    } cases[] = {
        {"monument to find spot, yes", 11, 1, "Ja", 1, u("0|1|0")},
        {"monument to find spot, no", 11, 1, "Nein", 0, u("1|0|0")},
        {"monument, its own tab", 11, 0, "", 0, u("1|0|0")},
        {"find spot with monument to monument, yes", 12, 0, "Ja", 0, u("1|0|0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends with a save, so both rows are put back before the next window reads them.
        execRaw(u("UPDATE tbFundstellen SET ObjZu1 = 1, ObjZu2 = 0, BDZuordnung = 0 WHERE "
                  "FndStID = 11"));
        execRaw(u("UPDATE tbFundstellen SET ObjZu1 = 0, ObjZu2 = 1, BDZuordnung = 11 WHERE "
                  "FndStID = 12"));
        frmFndStelleZr *w = open(c.id);
        ASSERT_NE(w, nullptr);
        const int m = mark();
        if (*c.answer)
            script({u("msgbox: ") + QLatin1String(c.answer)});
        pressTab(w, c.press);
        EXPECT_EQ(int(dialogs().transcript().size()) - m, *c.answer ? 1 : 0);
        if (*c.answer)
            EXPECT_EQ(titleAt(m), u("Änderung bestätigen"));
        EXPECT_EQ(ctl<QTabBar>(w, "TabStripBD")->currentIndex(), c.tabAfter);
        // The choice of a monument only makes sense for a find spot, so the box is hidden on tab
        // 0.
        EXPECT_EQ(ctl<QComboBox>(w, "CB_BD")->isHidden(), c.tabAfter == 0);
        // The record is saved in the unchanged cases as well. That shows the old status is still
        // what the form holds, and not just what the tab displays.
        w->btnSpeichern_Click();
        EXPECT_EQ(value(QStringLiteral("SELECT ObjZu1 || '|' || ObjZu2 || '|' || BDZuordnung "
                                       "FROM tbFundstellen WHERE FndStID = %1")
                            .arg(c.id))
                      .toString(),
                  c.objZuAfter);
        closeWindow(w);
    }
}

// For a record being added the question still comes and the labels follow the answer, but
// dataChanged stays false.
TEST_P(CityDescriptions, AStatusChangeWhileAddingChangesTheCaptionsOnly)
{
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
    script({u("msgbox: Ja")});
    pressTab(w, 0);
    EXPECT_EQ(ctl<QLabel>(w, "lblFieldLabel(1)")->text(), u("Tag der Eintragung"));
    EXPECT_FALSE(w->dataChanged);
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
}

TEST_P(CityDescriptions, ObjectLinksAreTicksThatWriteAtOnce)
{
    // The link to 7 is stored twice on purpose: it must give one ticked row, and taking that tick
    // away must remove both links.
    execRaw(u("INSERT INTO tbFndStObj (FndStID, ObjID) VALUES (12, 3), (12, 7), (12, 7)"));
    const int before = count(u("SELECT COUNT(*) FROM tbFndStObj"));
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(objectRow(w, "9"), nullptr);
    EXPECT_EQ(objectRow(w, "3")->checkState(0), Qt::Checked);
    EXPECT_EQ(objectRow(w, "7")->checkState(0), Qt::Checked);
    EXPECT_EQ(objectRow(w, "9")->checkState(0), Qt::Unchecked);
    // Setting the ticks while a record is loaded also changes the items. The unchanged count shows
    // that this is not taken for a user's tick and written back.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStObj")), before);
    objectRow(w, "7")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(links(12, 7), 0);
    objectRow(w, "9")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(links(12, 9), 1);
    // Another record without links clears every tick.
    w->geheZu(13, true);
    EXPECT_EQ(objectRow(w, "3")->checkState(0), Qt::Unchecked);
    // Without the right a tick goes back and nothing is written.
    rights(1, {});
    objectRow(w, "3")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(objectRow(w, "3")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(links(13, 3), 0);
    // While adding the list waits for OK.
    rights(1, {21});
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
    w->setWriteRights();
    EXPECT_FALSE(ctl<ListView>(w, "LVDetail")->isEnabled());
    ctl<QPushButton>(w, "btnAdd")->click();
    flush();
}

TEST_P(CityDescriptions, TheSourcesOfTheFindSpot)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, mGUID) VALUES "
              "(9001, 'Foto', 'a9001')"));
    // Source 503 has IsFndSt = 2 and must not be listed, though its Sort1 of 0 would put it first.
    // Source 502 has a category without a row in tbAuswahl and must still appear. Sort1 puts it
    // before 501, the reverse of the id order.
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, IsFndSt, FndStID, Sort1, "
              "Sort2, Sort3, mGUID) VALUES (501, 'Luftbild', 9001, 1, 12, 2, ' ', 0, 'q1'), "
              "(502, 'Ohne Kategorie', 777, 1, 12, 1, ' ', 0, 'q2'), "
              "(503, 'Leihgabe', 9001, 2, 12, 0, ' ', 0, 'q3')"));
    int opened = 0;
    // The factory counts how often the source window is asked for and returns a bare widget, so
    // the test needs no real source form.
    Navigation::registerWindow(u("frmQuelle"), [&opened](qint16) {
        ++opened;
        return new QWidget;
    });
    frmFndStelleZr *w = open(12);
    ASSERT_NE(w, nullptr);
    ListView *list = ctl<ListView>(w, "LVQuellenFndSt");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), u("Ohne Kategorie"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), u("Luftbild"));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    const QPoint row = list->visualItemRect(list->topLevelItem(1)).center();
    // A single click comes first and frmThumb is unloaded before the double click. The count of 1
    // covers both, so the single click alone must not open the source window.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    frmThumb::unload();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    flush();
    EXPECT_EQ(opened, 1);
    // Row 1 is Luftbild, so its id 501 is handed over and not the row number. The flag in Module1
    // tells that the sources are those of a find spot.
    EXPECT_EQ(Navigation::gotoID(), u("501"));
    EXPECT_TRUE(Module1::quellenForFndSt());
}

} // namespace

SEDIMO_DB_BACKENDS(CityDescriptions);
