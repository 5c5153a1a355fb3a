// The museum window's loan tab on both database kinds: the exhibition
// chooser, the reads of exhibition and loan, the save with its checks before
// any write, the requirement ticks and free texts, the protocol line, the
// exhibition menu, the link jumps and the loan documents.
#include "MuseumFixture.h"

#include "core/GermanFormat.h"
#include "core/Module1_files.h"
#include "core/db/Module1_musobj.h"
#include "core_ui/ListView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QFile>

namespace {

using namespace MuseumTest;

// Exhibitions "Antike" (January), "Barock" and "Celtica" (both February);
// "Scherbe" (object 12) is lent to "Antike" (with two requirement entries
// and a free text) and to "Celtica"; the catalogue has the section "Klima"
// with the sub-sections "Luft" and "Licht".
class MuseumLoans : public MuseumFindData
{
protected:
    // The ids written here are fixed because the tests address them directly: exhibitions 1 to 3,
    // loans 21 and 22, and the catalogue entries.
    void SetUp() override
    {
        MuseumFindData::SetUp();
        // A skip or fatal failure in the base set-up only leaves that function, so it has to be
        // asked for here; otherwise the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbMusAusstellung (MusAus_ID, MusAus_Bezeichnung, "
                  "MusAus_LN_Adresse, LastChange) VALUES (1, 'Antike', 'Rom', '2024-01-01 "
                  "00:00:00'), (2, 'Barock', 'Wien', '2024-02-01 00:00:00'), (3, 'Celtica', "
                  "'Bern', '2024-02-01 00:00:00')"));
        // The LastChange times of the loans run opposite to those of their exhibitions: "Antike"
        // has the newer loan row, "Celtica" the newer exhibition row. So "Celtica" leading the
        // chooser cannot come from the loans' times, and the copy of requirements from "Antike"
        // cannot come from the exhibitions' times. Changing one date here can turn either result
        // round.
        execRaw(u("INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, "
                  "MusAusleihe_AusstellungID, MusAusleihe_Von, MusAusleihe_Bis, MusAusleihe_VWert, "
                  "MusAusleihe_Fertig, LastChange) VALUES (21, 12, 1, '2023-05-01 00:00:00', "
                  "'2023-06-30 00:00:00', 1500, 1, '2024-01-05 00:00:00'), (22, 12, 3, "
                  "'2024-01-01 00:00:00', '2024-01-31 00:00:00', 0, 0, '2023-01-01 00:00:00')"));
        // AuswahlNr points to the parent entry and AuswahlTypNr gives the level: 820003 "dunkel"
        // belongs to 800011 "Licht", which belongs to 800001 "Klima". That chain gives the section
        // name "Klima - Licht" the tests expect.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, AuswahlTypNr, "
                  "Sortierung) VALUES (800001, 'Klima', NULL, 800, 1), (800010, 'Luft', 800001, "
                  "810, 1), (800011, 'Licht', 800001, 810, 2), (820001, '50 % Feuchte', 800010, "
                  "820, 1), (820002, 's. Freifeld', 800010, 820, 2), (820003, 'dunkel', 800011, "
                  "820, 1)"));
        // Each requirement row carries the ticked entry and also, in MusAnforderung_AuswahlNr, the
        // sub-section it belongs to.
        execRaw(u("INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, "
                  "MusAnforderung_AusleihID, MusAnforderung_AuswahlNr) VALUES (820001, 21, "
                  "800010), (820003, 21, 800011)"));
        // In this table MusAnforderung_AuswahlID holds the sub-section, here 800010 "Luft", not a
        // ticked entry, so a free text belongs to a loan and a sub-section.
        execRaw(u("INSERT INTO tbMusAnforderungTxt (MusAnforderung_AuswahlID, "
                  "MusAnforderung_AusleihID, MusAnforderung_Txt) VALUES (800010, 21, 'trocken')"));
    }
    static QComboBox *chooser(frmMuseum *w) { return ctl<QComboBox>(w, "ComboBox200(0)"); }
    static QPushButton *saveButton(frmMuseum *w) { return ctl<QPushButton>(w, "cmdSaveReq"); }
    // Some of the numbered boxes are multi-line and some single-line. The multi-line type is tried
    // first; findChild gives null when the name belongs to another type, and the single-line
    // lookup follows.
    static QString text(frmMuseum *w, int i)
    {
        if (auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("txtMuseum(%1)").arg(i)))
            return memo->toPlainText();
        return ctl(w, QStringLiteral("txtMuseum(%1)").arg(i).toLatin1().constData())->text();
    }
    // Finds the box as text() does. Setting the text from code raises textChanged, but not the
    // textEdited signal of a single-line box.
    static void type(frmMuseum *w, int i, const QString &value)
    {
        if (auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("txtMuseum(%1)").arg(i)))
            memo->setPlainText(value);
        else
            ctl(w, QStringLiteral("txtMuseum(%1)").arg(i).toLatin1().constData())->setText(value);
    }
    // An entry that is not in the list gives index -1, which clears the choice instead of failing,
    // so the spelling must match exactly. Choosing the entry that is already current raises no
    // change signal.
    static void choose(QComboBox *combo, const char *entry)
    {
        combo->setCurrentIndex(combo->findText(QString::fromUtf8(entry)));
    }
    // Finds a tick row by the catalogue id in its first column. Text that is no number converts to
    // 0 and so matches no real id. The result is null when the chosen section does not hold the
    // entry.
    static QTreeWidgetItem *row(frmMuseum *w, int entry)
    {
        auto *list = ctl<ListView>(w, "LVDetail");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).trimmed().toInt() == entry)
                return list->topLevelItem(i);
        return nullptr;
    }
    // Counts instead of testing for existence, so a tick stored twice would show as 2.
    int rows(int loan, int entry)
    {
        return count(u("SELECT COUNT(*) FROM tbMusAnforderung WHERE MusAnforderung_AusleihID = %1 "
                       "AND MusAnforderung_AuswahlID = %2")
                         .arg(loan)
                         .arg(entry));
    }
};

TEST_P(MuseumLoans, TheChooserListsTheLentExhibitionsFirstAndReadsTheLatest)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    QStringList entries;
    // Name and stored id are joined so that one comparison covers order, text and data; the
    // separator line carries the id 0.
    for (int i = 0; i < chooser(w)->count(); ++i)
        entries << chooser(w)->itemText(i) + u("=") + chooser(w)->itemData(i).toString();
    EXPECT_EQ(entries, (QStringList{u("Celtica=3"), u("Antike=1"), u("--------------------=0"),
                                    u("Barock=2")}));
    // Entry 0 is read: the loan to "Celtica".
    EXPECT_EQ(chooser(w)->currentText(), u("Celtica"));
    EXPECT_EQ(text(w, 200), u("Bern"));
    EXPECT_EQ(saveButton(w)->text(), u("Speichern"));
    // Reading a loan must not count as an edit, so the save button stays off until something is
    // typed.
    EXPECT_FALSE(saveButton(w)->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(w, "cmdPrint")->isEnabled());
    EXPECT_TRUE(ctl<QComboBox>(w, "CBEigensUnter")->isEnabled());
    choose(chooser(w), "Antike");
    EXPECT_EQ(text(w, 205), u("01.05.2023"));
    // Compared as a number, so this line does not depend on how the value is formatted; the next
    // test covers the format.
    EXPECT_EQ(GermanFormat::toDouble(text(w, 207)), 1500.0);
    EXPECT_TRUE(ctl<QCheckBox>(w, "chkFinished")->isChecked());
    // An exhibition it is not lent to: addresses and period open, the loan
    // boxes closed, "OK" creates the loan.
    choose(chooser(w), "Barock");
    EXPECT_EQ(text(w, 200), u("Wien"));
    EXPECT_TRUE(ctl(w, "txtMuseum(205)")->isEnabled());
    EXPECT_FALSE(ctl(w, "txtMuseum(207)")->isEnabled());
    EXPECT_FALSE(ctl<QComboBox>(w, "CBEigensUnter")->isEnabled());
    EXPECT_EQ(saveButton(w)->text(), u("OK"));
    EXPECT_TRUE(saveButton(w)->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "cmdPrint")->isEnabled());
    // An object lent to nothing: the separator, read and closed.
    w->geheZu(13);
    EXPECT_EQ(chooser(w)->currentText(), u("--------------------"));
    EXPECT_FALSE(ctl(w, "txtMuseum(205)")->isEnabled());
    EXPECT_EQ(saveButton(w)->text(), u("Speichern"));
    EXPECT_FALSE(saveButton(w)->isEnabled());
    // Moving through objects and exhibitions has only read data, so the window must not believe it
    // holds unsaved changes.
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(MuseumLoans, TheInsuranceValueIsShownAsGermanNumberText)
{
    struct Case
    {
        const char *stored, *shown;
    };
    // The stored texts go into the statement as plain SQL numbers with a point. The shown form has
    // a decimal comma, no padded decimals and no thousands separator: 15000 stays "15000".
    const Case cases[] = {{"1234.5", "1234,5"}, {"0.25", "0,25"}, {"15000", "15000"}};
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        execRaw(u("UPDATE tbMusAusleihe SET MusAusleihe_VWert = %1 WHERE MusAusleihe_ID = 21")
                    .arg(u(c.stored)));
        // Another object first: the loan is read afresh.
        w->geheZu(13);
        w->geheZu(12);
        choose(chooser(w), "Antike");
        EXPECT_EQ(text(w, 207), u(c.shown));
    }
}

TEST_P(MuseumLoans, ARefusedPeriodOrValueWritesNothing)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    const QString periodMissing = u("Sie müssen einen gültigen Leihzeitraum eingeben.");
    const QString periodOrder =
        u("Das Von-Datum für den Leihzeitraum muss kleiner/gleich als das Bis-Datum sein.");
    const QString badValue = u("Bitte geben Sie einen gültigen Versicherungswert ein.");
    // Each row must end in exactly one message. 31.02.2024 is no calendar day and counts as a
    // missing period. Equal dates pass the order check, also in the short form 1.3.2024, so that
    // row gets as far as the bad value. The typed name "Neue Schau" shows that the period is
    // checked before a new exhibition is asked about or created.
    const struct
    {
        const char *exhibition; // an entry, or a typed new name
        const char *from, *to, *value;
        QString message;
    } cases[] = {
        {"Barock", "02.03.2024", "01.03.2024", "", periodOrder},
        {"Barock", "", "01.03.2024", "", periodMissing},
        {"Barock", "31.02.2024", "01.03.2024", "", periodMissing},
        {"Barock", "1.3.2024", "1.3.2024", "abc", badValue},
        {"Neue Schau", "02.03.2024", "01.03.2024", "", periodOrder},
    };
    // Taken once before the loop, so a row written by an earlier case would also show in the later
    // ones.
    const int loans = count(u("SELECT COUNT(*) FROM tbMusAusleihe"));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.exhibition) + " " + c.from + " " + c.value);
        // A listed exhibition is selected, which reads it; an unknown name is only typed into the
        // edit field, which is how a new exhibition is entered.
        if (chooser(w)->findText(u(c.exhibition)) >= 0)
            choose(chooser(w), c.exhibition);
        else
            chooser(w)->setEditText(u(c.exhibition));
        // All three boxes are filled in every case, because the same window is used throughout and
        // would otherwise keep the input of the case before.
        type(w, 205, u(c.from));
        type(w, 206, u(c.to));
        // The value box is closed while the object has no loan to the chosen exhibition, so it is
        // opened by hand to take the value.
        ctl(w, "txtMuseum(207)")->setEnabled(true);
        type(w, 207, u(c.value));
        script({u("msgbox: OK")});
        // The mark is set directly before the save, so the comparison below sees the messages of
        // this case alone.
        const int m = mark();
        EXPECT_FALSE(w->cmdSaveReq_Click());
        EXPECT_EQ(textsSince(m), QStringList{c.message});
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAusleihe")), loans);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAusstellung")), 3);
    }
}

TEST_P(MuseumLoans, ANewLoanCopiesTheLastRequirementsAndEntersTheObjectsProtocol)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    choose(chooser(w), "Barock");
    type(w, 205, u("01.03.2024"));
    type(w, 206, u("31.05.2024"));
    // Only the first ten characters, the day, are compared further down, so a save that runs into
    // the next minute still matches.
    const QString before = QDateTime::currentDateTime().toString(u("dd.MM.yyyy hh:mm"));
    const int m = mark();
    EXPECT_TRUE(w->cmdSaveReq_Click());
    EXPECT_TRUE(textsSince(m).isEmpty()) << textsSince(m).join(u("|")).toStdString();
    const int loan = value(u("SELECT MusAusleihe_ID FROM tbMusAusleihe WHERE "
                             "MusAusleihe_AusstellungID = 2"))
                         .toInt();
    // This stops the test when no loan was made, since the queries below are built with its id.
    ASSERT_GT(loan, 0);
    EXPECT_EQ(value(u("SELECT MusAusleihe_Von FROM tbMusAusleihe WHERE MusAusleihe_ID = %1").arg(loan))
                  .toDate(),
              QDate(2024, 3, 1));
    EXPECT_EQ(value(u("SELECT MusAusleihe_VWert FROM tbMusAusleihe WHERE MusAusleihe_ID = %1").arg(loan))
                  .toDouble(),
              0.0);
    // The requirements of the loan saved last ("Antike"), by this user.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAnforderung WHERE MusAnforderung_AusleihID = %1 "
                      "AND lastChangeUserID = 2")
                        .arg(loan)),
              2);
    EXPECT_EQ(value(u("SELECT MusAnforderung_Txt FROM tbMusAnforderungTxt WHERE "
                      "MusAnforderung_AusleihID = %1")
                        .arg(loan))
                  .toString(),
              u("trocken"));
    const QString protocol =
        value(u("SELECT MusObj_Protokoll FROM tbMusObj WHERE MusObj_ID = 12")).toString();
    // The entry is checked at both ends: it closes with exhibition, period and an empty line, and
    // the protocol opens with today's date.
    EXPECT_TRUE(protocol.endsWith(
        u(" - Leihvorgang Ausstellung: Barock - Zeitraum: 01.03.2024 bis 31.05.2024\r\n\r\n")))
        << protocol.toStdString();
    EXPECT_TRUE(protocol.startsWith(before.left(10))) << protocol.toStdString();
    // The chooser is read again on its first entry: the new loan.
    EXPECT_EQ(chooser(w)->currentText(), u("Barock"));
    EXPECT_EQ(saveButton(w)->text(), u("Speichern"));
    EXPECT_FALSE(saveButton(w)->isEnabled());
}

// A new exhibition typed into the chooser takes no more than its name's
// column holds: a name of 300 characters is made as its first 255 on every
// kind, not refused by the server.
TEST_P(MuseumLoans, ATypedNewExhibitionTakesNoMoreThanItsNameHolds)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    // The fixture's exhibitions were written with their keys.
    conn().syncSequence(u("tbMusAusstellung"), u("MusAus_ID"));
    // The last character differs from the rest: the first 255 characters are all "a", so a "Z" in
    // the result would mean that the wrong end was cut off.
    const QString typed = QString(299, QLatin1Char('a')) + u("Z");
    QLineEdit *name = chooser(w)->lineEdit();
    ASSERT_NE(name, nullptr);
    // The whole name is selected first so that the paste replaces the current exhibition's name
    // instead of being added to it.
    name->selectAll();
    QGuiApplication::clipboard()->setText(typed);
    name->paste();
    EXPECT_EQ(chooser(w)->currentText(), typed.left(255));
    type(w, 205, u("01.03.2024"));
    type(w, 206, u("31.05.2024"));
    script({u("msgbox: Ja")});
    const int m = mark();
    EXPECT_TRUE(w->cmdSaveReq_Click());
    EXPECT_EQ(kindsSince(m), QStringList{u("msgbox")}) << "only the new-exhibition question";
    // The statement looks for the shortened name, so it finds a row only if the stored name is
    // exactly the one the chooser showed.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAusstellung WHERE MusAus_Bezeichnung = '%1'")
                        .arg(typed.left(255))),
              1);
}

TEST_P(MuseumLoans, TicksAreStoredAtOnceAndKeepUnsavedEdits)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    choose(chooser(w), "Celtica");
    auto *sections = ctl<QComboBox>(w, "CBEigensUnter");
    // The two sub-sections are offered, not their parent "Klima", which appears only as the first
    // part of each name.
    ASSERT_EQ(sections->count(), 2);
    EXPECT_EQ(sections->itemText(0), u("Klima - Luft"));
    choose(sections, "Klima - Luft");
    ASSERT_NE(row(w, 820001), nullptr);
    EXPECT_EQ(row(w, 820001)->checkState(0), Qt::Unchecked);
    // An edit of the remarks, then a tick: the edit stays unsaved and
    // "Speichern" stays on.
    type(w, 210, u("zerbrechlich"));
    EXPECT_TRUE(saveButton(w)->isEnabled());
    // The row is looked up again on each pass, and the count is read straight after the tick
    // without any save. The last pass leaves the entry ticked, which the repeated tick below
    // builds on.
    for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
        row(w, 820001)->setCheckState(0, state);
        EXPECT_EQ(rows(22, 820001), state == Qt::Checked ? 1 : 0);
    }
    // A repeated tick changes nothing and says nothing.
    const int m = mark();
    // Setting a row to the state it already has raises no change in Qt, so the repeat calls the
    // writing method directly. A second insert would show as 2 rows or as an error message.
    w->readWriteAnforderung(ctl<ListView>(w, "LVDetail"), 800010, u("write"), 820001, true);
    EXPECT_EQ(rows(22, 820001), 1);
    EXPECT_TRUE(textsSince(m).isEmpty());
    EXPECT_TRUE(saveButton(w)->isEnabled());
    // The typed remark is still in the box, so storing a tick has not read the loan again over it.
    EXPECT_EQ(text(w, 210), u("zerbrechlich"));

    // "s. Freifeld" opens the free text, which the save stores as typed.
    auto *freeText = w->findChild<QPlainTextEdit *>(u("txtMuseum(211)"));
    // "50 % Feuchte" is ticked at this point and the free text is still closed, so a tick in the
    // section alone is not enough to open it.
    EXPECT_FALSE(freeText->isEnabled());
    row(w, 820002)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(freeText->isEnabled());
    // The apostrophe would end an SQL text early if it were not passed on correctly, and the
    // degree sign, umlaut and semicolon must come back unchanged too.
    type(w, 211, u("Klima 18 °C; Müller's Vitrine"));
    EXPECT_TRUE(w->cmdSaveReq_Click());
    EXPECT_EQ(value(u("SELECT MusAnforderung_Txt FROM tbMusAnforderungTxt WHERE "
                      "MusAnforderung_AusleihID = 22 AND MusAnforderung_AuswahlID = 800010"))
                  .toString(),
              u("Klima 18 °C; Müller's Vitrine"));
    EXPECT_EQ(value(u("SELECT MusAusleihe_Bemerkungen FROM tbMusAusleihe WHERE MusAusleihe_ID = 22"))
                  .toString(),
              u("zerbrechlich"));
    // Unticking keeps the stored text; a save with the box empty deletes it.
    choose(sections, "Klima - Luft");
    EXPECT_EQ(text(w, 211), u("Klima 18 °C; Müller's Vitrine"));
    // Closing the box and deleting the row are two separate steps: after the untick the count is
    // still 1, and it falls to 0 only with the save.
    row(w, 820002)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(freeText->isEnabled());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAnforderungTxt WHERE MusAnforderung_AusleihID = 22")), 1);
    EXPECT_TRUE(w->cmdSaveReq_Click());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusAnforderungTxt WHERE MusAnforderung_AusleihID = 22")), 0);
}

TEST_P(MuseumLoans, EnterInTheDateBoxPutsAStatusLineOnTopOfTheProtocol)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    type(w, 204, u("alt"));
    auto *status = ctl<QComboBox>(w, "ComboBox200(1)");
    auto *date = ctl(w, "txtMuseum(208)");
    // Only the first row may change the protocol. There the typed "Verp" becomes "Verpackt", the
    // date is turned to year-month-day order, and a line break parts the new line from the old
    // text. An empty status, a date that cannot be read and the Tab key each leave "alt" as it
    // was.
    const struct
    {
        const char *status, *date;
        int key;
        const char *protocol;
    } cases[] = {
        {"Verp", "01.03.2024 14:05", Qt::Key_Return, "2024-03-01 14:05 - Verpackt\nalt"},
        {"", "01.03.2024 14:05", Qt::Key_Return, "alt"},
        {"Verp", "morgen", Qt::Key_Return, "alt"},
        {"Verp", "01.03.2024", Qt::Key_Tab, "alt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.protocol);
        // The protocol is set back for each case, because the first one puts its line on top of
        // it.
        type(w, 204, u("alt"));
        status->setEditText(u(c.status));
        date->setText(u(c.date));
        QTest::keyClick(date, Qt::Key(c.key));
        EXPECT_EQ(text(w, 204), u(c.protocol));
        // Both input boxes are emptied only when a line was entered; the refused cases make no
        // claim about them.
        if (QString::fromUtf8(c.protocol) != u("alt")) {
            EXPECT_EQ(date->text(), QString());
            EXPECT_EQ(status->currentText(), QString());
        }
    }
}

TEST_P(MuseumLoans, TheRequirementsOfALoanComeGroupedBySection)
{
    // The query is called without a window and given only the loan id. "Luft" comes before
    // "Licht", which follows the catalogue's Sortierung and not the alphabet.
    Recordset r = Module1::getMusAnforderungRs(21);
    QStringList got;
    // The open check comes first, so a query that fails gives an empty list and a plain mismatch
    // below.
    for (; r.isOpen() && !r.isEOF(); r.moveNext())
        got << r.field(0).toString() + u("|") + r.field(1).toString();
    EXPECT_EQ(got, (QStringList{u("Klima - Luft|820001"), u("Klima - Licht|820003")}));
}

// The list rows as text, a title row marked by "#".
static QStringList listRows(frmMuseum *w)
{
    auto *list = w->findChild<QTreeWidget *>(QStringLiteral("LVFundDetails"));
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        // A title is known only by its bold font, so the mark keeps a title apart from an entry
        // with the same text.
        rows << (item->font(0).bold() ? QStringLiteral("#") : QString()) + item->text(0);
    }
    return rows;
}

TEST_P(MuseumLoans, ThePropertiesListGroupsRequirementsDetailsAndMeasures)
{
    // Restoration details under A, B, A by time; two properties; a free
    // text for the "s. Freifeld" that ends the first group.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, AuswahlTypNr, "
              "Sortierung) VALUES (700001, 'Reinigung', NULL, 70, 1), (700002, 'Festigung', NULL, "
              "70, 2), (700011, 'trocken', 700001, 70, 1), (700012, 'nass', 700001, 70, 2), "
              "(700021, 'Paraloid', 700002, 70, 1), (710001, 'Glanz', NULL, 71, 1), (710011, "
              "'matt', 710001, 71, 1), (710012, '', 710001, 71, 2)"));
    // The times put a "Festigung" detail between two "Reinigung" details. A new title starts
    // whenever the main entry changes from one row to the next, so "Reinigung" is expected twice
    // and its details are not merged.
    execRaw(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat, LastChange, mGUID) VALUES "
              "(601, 700001, 700011, 1, '2024-01-01 00:00:00', 'r1'), "
              "(601, 700002, 700021, 1, '2024-01-02 00:00:00', 'r2'), "
              "(601, 700001, 700012, 1, '2024-01-03 00:00:00', 'r3')"));
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat, LastChange, mGUID) VALUES "
              "(601, 710001, 710011, 1, '2024-01-01 00:00:00', 'p1'), "
              "(601, 710001, 710012, 1, '2024-01-02 00:00:00', 'p2')"));
    // This ticks "s. Freifeld" for loan 21, whose stored text for "Luft" is "trocken"; the list
    // then shows "Freifeld: trocken" in place of the catalogue text.
    execRaw(u("INSERT INTO tbMusAnforderung (MusAnforderung_AuswahlID, MusAnforderung_AusleihID, "
              "MusAnforderung_AuswahlNr) VALUES (820002, 21, 800010)"));
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    choose(chooser(w), "Antike");
    // Groups are parted by an empty row; an entry without text shows a blank.
    EXPECT_EQ(listRows(w), (QStringList{u("#Klima - Luft"), u("50 % Feuchte"), u("Freifeld: trocken"),
                                        u(""), u("#Klima - Licht"), u("dunkel"),
                                        u(""), u("#Reinigung"), u("trocken"),
                                        u(""), u("#Festigung"), u("Paraloid"),
                                        u(""), u("#Reinigung"), u("nass"),
                                        u(""), u("#Glanz"), u("matt"), u(" ")}));
    // A loan without requirements: the single find's groups, the first
    // without an empty row above it.
    choose(chooser(w), "Celtica");
    // The list must not be empty before first() is called on it, which is invalid on an empty
    // list.
    ASSERT_FALSE(listRows(w).isEmpty());
    EXPECT_EQ(listRows(w).first(), u("#Reinigung"));
    // A find group without loan: an empty list without its column.
    w->geheZu(16);
    EXPECT_TRUE(listRows(w).isEmpty());
    EXPECT_EQ(w->findChild<QTreeWidget *>(u("LVFundDetails"))->columnCount(), 0);
}

TEST_P(MuseumLoans, ASectionWithoutTextLeavesTheListComplete)
{
    // The parent name becomes NULL, which in standard SQL makes a joined text NULL as a whole. The
    // expected titles keep the second part, as in " - Luft", and no row may be lost.
    execRaw(u("UPDATE tbAuswahl SET AuswahlKategorie = NULL WHERE AuswahlID = 800001"));
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    choose(chooser(w), "Antike");
    // The stored free text "trocken" does not appear here, because "s. Freifeld" is not ticked for
    // this loan.
    EXPECT_EQ(listRows(w), (QStringList{u("# - Luft"), u("50 % Feuchte"), u(""), u("# - Licht"),
                                        u("dunkel")}));
}

TEST_P(MuseumLoans, EachPrintAsksAfreshWhichPartsToPrint)
{
    // The parts are chosen each time; this machine has no printer to go on with.
    int asked = 0;
    // The handler stands in for the user: it counts the dialog and presses its button at once, so
    // the click on print can return.
    dialogs().setDialogHandler(u("frmChkRestKat"), [&asked](QDialog *d) {
        ++asked;
        d->findChild<QPushButton *>(u("Command1"))->click();
    });
    dialogs().setDialogHandler(u("frmPrint"), [](QDialog *d) { d->reject(); });
    // One answer for each of the two prints, both of which end in the message about the missing
    // printer.
    script({u("msgbox: OK"), u("msgbox: OK")});
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    auto *print = ctl<QPushButton>(w, "cmdPrint");
    ASSERT_TRUE(print->isEnabled());
    const int m = mark();
    print->click();
    // The second click is the point of the test: if the first choice were remembered, the dialog
    // would be counted only once.
    print->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(textsSince(m).count(u("Sie haben keinen Drucker installiert.")), 2);
}

// A stand-in for the finds, feature and excavation windows that records the
// calls a jump makes, in order.
class JumpProbe : public QWidget
{
    Q_OBJECT
public:
    // Points to the test's own list and must be set before a jump method runs, as each of them
    // writes through it unchecked.
    QStringList *calls = nullptr;
    // The window under test receives only a QWidget and cannot know this local class, so the
    // methods are reachable through Qt's meta-object, which Q_INVOKABLE provides. Their names and
    // parameter types are therefore part of the contract.
    Q_INVOKABLE void geheZu(qint32 id) { *calls << u("geheZu %1").arg(id); }
    Q_INVOKABLE void GotoFund(qint32 id, bool single, bool rest)
    {
        *calls << u("GotoFund %1 %2 %3").arg(id).arg(single).arg(rest);
    }
    Q_INVOKABLE void GotoBefund(qint32 id) { *calls << u("GotoBefund %1").arg(id); }

private:
    static QString u(const char *s) { return QString::fromUtf8(s); }
};

TEST_P(MuseumLoans, TheLinkImagesJumpToTheOriginOfTheFind)
{
    QStringList calls;
    // All three targets get the same kind of probe and write to one list, so the order of calls
    // across different windows can be compared.
    for (const char *cls : {"frmAsgEingabe", "frmFndGruppen", "frmBfn"})
        Navigation::registerWindow(u(cls), [&calls, cls](qint16 n) -> QWidget * {
            calls << QStringLiteral("open %1").arg(n);
            auto *probe = new JumpProbe;
            probe->setObjectName(QString::fromLatin1(cls));
            probe->calls = &calls;
            return probe;
        });
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    // Each jump goes to the excavation first and then to the find or feature. The two flags print
    // as 1 or 0: "GotoFund 601 1 0" is a single find outside restoration, image 5 sets the second
    // flag, and object 11 leads to find 501 with the first flag off. An empty list means the click
    // must do nothing.
    const struct
    {
        int object, image;
        QStringList expected;
    } cases[] = {
        {12, 0, {u("geheZu 40")}},
        {12, 1, {u("geheZu 40"), u("GotoFund 601 1 0")}},
        {11, 1, {u("geheZu 40"), u("GotoFund 501 0 0")}},
        {11, 2, {u("geheZu 40"), u("GotoBefund 7")}},
        {12, 5, {u("geheZu 40"), u("GotoFund 601 1 1")}},
        {14, 5, {}},
        {12, 4, {}},
        {12, 6, {}},
    };
    for (const auto &c : cases) {
        // Object and image are packed into one number for the failure message: 125 is object 12,
        // image 5.
        SCOPED_TRACE(c.object * 10 + c.image);
        w->geheZu(c.object);
        if (c.image == 6)
            choose(chooser(w), "Barock"); // no loan: the documents do nothing
        // Cleared after the object is loaded, so only what the click itself causes is compared.
        calls.clear();
        // Every button's release acts.
        QTest::mouseClick(ctl<QLabel>(w, QStringLiteral("LinkImage(%1)").arg(c.image).toLatin1()),
                          Qt::RightButton);
        QStringList seen;
        // Window openings are left out, so the comparison holds whether or not a jump has to open
        // its target again.
        for (const QString &call : calls)
            if (!call.startsWith(u("open")))
                seen << call;
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_P(MuseumLoans, ADocumentIsChosenStoredAndOpenedOnlyWhileItExists)
{
    QStringList opened;
    // The opener is shared by the whole program and captures a local list by reference, so the
    // previous one is kept and put back before the test ends.
    const Module1::DesktopOpener previous =
        Module1::setDesktopOpener([&opened](const QString &target, const QString &folder) {
            opened << target + u(" in ") + folder;
            return true;
        });
    const QString pdf = dataDir() + u("/police.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    // A desktop that knows a program for PDF files.
    const QString bin = dataDir() + u("/bin");
    ASSERT_TRUE(QDir().mkdir(bin));
    {
        // A small script takes the place of xdg-mime. In a call such as "xdg-mime query default
        // application/pdf" the third argument is the type; for PDF it prints a program name, for
        // others nothing, and it ends with success either way.
        QFile tool(bin + u("/xdg-mime"));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\n[ \"$3\" = \"application/pdf\" ] && echo viewer.desktop\nexit 0\n");
        tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The script's folder goes in front, so it is found before an installed xdg-mime, while the
    // other tools stay reachable.
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    choose(chooser(w), "Celtica");
    auto *policy = ctl<QLabel>(w, "LinkImage(6)");
    // The label is off while the loan has no policy; it is checked again after the choice, when it
    // must be on.
    EXPECT_FALSE(ctl<QLabel>(w, "lblFieldLabel(211)")->isEnabled());
    script({u("msgbox: Ja"), u("file: ") + pdf});
    QTest::mouseClick(policy, Qt::LeftButton);
    // The chosen path is in the loan row straight after the click, without the save button.
    EXPECT_EQ(value(u("SELECT MusAusleihe_Versicherung FROM tbMusAusleihe WHERE MusAusleihe_ID = 22"))
                  .toString(),
              pdf);
    EXPECT_EQ(value(u("SELECT LastChangeUserID FROM tbMusAusleihe WHERE MusAusleihe_ID = 22")).toInt(), 2);
    // Compared as standard strings, so a mismatch prints both paths in readable form. The second
    // part is the folder of the document.
    EXPECT_EQ(opened.join(u("|")).toStdString(), QString(pdf + u(" in ") + dataDir()).toStdString());
    EXPECT_TRUE(ctl<QLabel>(w, "lblFieldLabel(211)")->isEnabled());
    // The file moved: the question, "Nein" leaves it.
    QFile::rename(pdf, pdf + u(".alt"));
    script({u("msgbox: Nein")});
    const int m = mark();
    QTest::mouseClick(policy, Qt::LeftButton);
    EXPECT_EQ(textsSince(m), QStringList{u("Die Datei ") + pdf +
                                         u(" ist nicht auffindbar!\r\nMöchten Sie die "
                                           "Versicherungspolice erneut zuordnen?")});
    // Still the one opening from the first click: a file that is missing is not handed to the
    // desktop.
    EXPECT_EQ(opened.size(), 1);
    // A path too long for the column is refused before it is stored.
    const QString longPath = u("/") + QString(300, QLatin1Char('a')) + u(".pdf");
    // The answers are used in this order: two questions agreed to, the path chosen, the refusal
    // confirmed. The path has 1 + 300 + 4 = 305 characters, above the limit of 255.
    script({u("msgbox: Ja"), u("msgbox: Ja"), u("file: ") + longPath, u("msgbox: OK")});
    QTest::mouseClick(policy, Qt::LeftButton);
    EXPECT_EQ(value(u("SELECT MusAusleihe_Versicherung FROM tbMusAusleihe WHERE MusAusleihe_ID = 22"))
                  .toString(),
              pdf);
    // The mark was set before the previous click, so the list also holds earlier messages; hence
    // the search for one text instead of a comparison of the whole list.
    EXPECT_TRUE(textsSince(m).contains(
        u("Der Pfad ist länger als 255 Zeichen und kann nicht gespeichert werden.")));
    Module1::setDesktopOpener(previous);
    qputenv("PATH", path);
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so without this line
// the tests above would have none to run on.
SEDIMO_DB_BACKENDS(MuseumLoans);

} // namespace

#include "tst_frmMuseumAusleihe.moc"
