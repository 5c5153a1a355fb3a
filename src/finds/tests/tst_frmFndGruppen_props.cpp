// The single find's check lists that store at once, driven headless on both
// database kinds: properties and restoration steps, form and function, the
// rights behind a tick and the marks the program sets while reading.
#include "finds/frmFndGruppen.h"
#include "finds/tests/FindsWindowTest.h"

#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Module1_switches.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QJsonObject>
#include <QTest>
#include <QTreeWidgetItem>

namespace {

// Expected wherever a change is refused for lack of a right; compared as a whole text.
const QString kNoRight = u("Sie haben für diesen Vorgang keine Berechtigung");

// Lookup entries of the fixture.
enum : qint32 {
    // The numbers reappear as plain text in expected rows such as "401:411:1", so changing a value
    // here means changing those strings too.
    Oberflaeche = 401,  // property main entry, ceramics and glass
    Glatt = 411,        // leaf under it
    Rau = 412,          // leaf under it
    NurGlas = 413,      // leaf without the ceramics flag
    // Having children decides where an entry is offered: this one goes to the second combo, while
    // its siblings without children go to the check list.
    Verzierung = 420,   // entry with children under Oberflaeche
    Ritz = 421,         // child of Verzierung
    Stempel = 422,      // child of Verzierung without the ceramics flag
    Farbe = 402,        // second main entry
    NurGlasHaupt = 403, // main entry without the ceramics flag
    Topf = 301,         // form
    Topf2 = 311,        // its sub form
    Schale = 302,       // second form
    Kochen = 251,       // function
    Kochen2 = 261,      // sub function
    // The steps have three levels, each with a category of its own: 700 for the main step, 710 for
    // the sub step and 720 for what can be ticked. A tickable step may hang under either of the
    // other two.
    Reinigen = 701,     // restoration step
    Nass = 711,         // its sub step
    Buerste = 721,      // step under Reinigen
    Wasser = 722,       // step under Nass
    // Each measure id is used twice, as the lookup entry that gives the name and as the definition
    // that gives unit and materials.
    Laenge = 351,       // measure in cm, ceramics
    Gewicht = 352,      // measure without unit, ceramics and glass
    Dicke = 353,        // measure for glass only
};

// Gives every test two empty ceramics finds, 11 and 12, in one group and a small set of lookup
// entries of its own. The helpers play the user's choices and read back what is stored; the
// members at the end record what menu and dialog handlers have seen.
class FindDetailLists : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        // The derived part has to stop by itself when the base was skipped or has failed, since
        // returning from the base function does not end this one.
        FindsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Owned by the main window and therefore deleted with it. The scripted answers name an
        // entry by its object name, so the names matter and the captions do not.
        goToMenu = new QMenu(main);
        goToMenu->setObjectName(u("mnuPopUpQuelleEFund"));
        goToEntry = goToMenu->addAction(u("Gehe zu"));
        goToEntry->setObjectName(u("mnuGehezuQuelleEinzelFnd"));
        // As the main window's entry does: it takes the id over and marks
        // that it was chosen.
        QObject::connect(goToEntry, &QAction::triggered, main, [this] {
            // Taking the id over also empties it. The go-to test relies on this when it expects an
            // empty gotoID afterwards.
            wentTo = Navigation::gotoID();
            Navigation::setGotoID(QString());
            goToEntry->setProperty("Tag", u("1"));
        });
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (1, '1', 40, 1, ' ', 0, 'g1')"));
        // The placeholder is replaced everywhere at once: find 11 gets the number 1.11, the sort
        // key 11 and the mGUID e11. Find 11 therefore comes first, and "btnVor" leads to 12.
        for (int id : {11, 12})
            execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, Sort2, "
                      "Sort3, FndForm, mGUID) VALUES (%1, '1.%1', 1, 100, %1, ' ', 0, 0, 'e%1')")
                        .arg(id));
        // The lookup lists of the fixture only.
        for (const char *t : {"tbAuswahl", "tbFndDef", "tbFndMasseDef"})
            execRaw(u("DELETE FROM %1").arg(u(t)));
        // id, category, text, parent (0 = none), position, ceramics flag
        lookup(Oberflaeche, 400, "Oberfläche", 0, 1, true);
        lookup(Farbe, 400, "Farbe", 0, 2, true);
        // Main and lower entries without the ceramics flag are there so that a list which ignores
        // the flag shows one entry too many.
        lookup(NurGlasHaupt, 400, "Glasur", 0, 3, false);
        lookup(Glatt, 400, "glatt", Oberflaeche, 1, true);
        lookup(Rau, 400, "rau", Oberflaeche, 2, true);
        lookup(NurGlas, 400, "irisierend", Oberflaeche, 3, false);
        // Has two children, of which just the first has the ceramics flag. On the ceramics tab its
        // list must therefore contain Ritz alone.
        lookup(Verzierung, 400, "Verzierung", Oberflaeche, 4, true);
        lookup(Ritz, 400, "Ritzlinie", Verzierung, 1, true);
        lookup(Stempel, 400, "Stempel", Verzierung, 2, false);
        lookup(Topf, 300, "Topf", 0, 1, true);
        lookup(Topf2, 300, "Henkeltopf", Topf, 1, true);
        lookup(Schale, 300, "Schale", 0, 2, true);
        lookup(Kochen, 250, "Kochen", 0, 1, false);
        lookup(Kochen2, 250, "Schmoren", Kochen, 1, false);
        // The empty entry with id 0; its position -10 puts it before all other functions.
        lookup(0, 250, "", 0, -10, false);
        lookup(Reinigen, 700, "Reinigen", 0, 1, false);
        lookup(Nass, 710, "nass", Reinigen, 1, false);
        lookup(Buerste, 720, "Bürste", Reinigen, 2, false);
        lookup(Wasser, 720, "Wasserbad", Nass, 1, false);
        measure(Laenge, "Länge", 1, "cm", true, false);
        // No unit is stored as NULL, which the window shows as "-".
        measure(Gewicht, "Gewicht", 2, nullptr, true, true);
        measure(Dicke, "Dicke", 3, "mm", false, true);
    }
    // A measure needs two rows, the lookup entry with the name and the definition with unit and
    // materials, both under the same id. Only the first two material flags can be chosen; the
    // other four are 0, so the kind appears on no further tab.
    void measure(qint32 id, const char *text, int position, const char *unit, bool ceramics,
                 bool glass)
    {
        lookup(id, 350, text, 0, position, false);
        execRaw(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit, Material1, "
                  "Material2, Material3, Material4, Material5, Material6) VALUES (%1, %1, %2, %3, "
                  "%4, 0, 0, 0, 0)")
                    .arg(id)
                    .arg(unit ? u("'%1'").arg(u(unit)) : u("NULL"))
                    .arg(ceramics ? 1 : 0)
                    .arg(glass ? 1 : 0));
    }
    // Chooses the kind, types the value and presses "speichern".
    static void saveMeasure(frmFndGruppen *w, qint32 kind, const char *value)
    {
        // A combo reports a change only if its index really changes. Cleared first, it also reacts
        // when the same kind is chosen again, as the repeated cases need.
        w->CBMasse->setCurrentIndex(-1);
        choose(w->CBMasse, kind);
        w->txtMasse->setText(u(value));
        // Has an effect only while the button is enabled, which choosing a kind brings about.
        w->btnSpeichernMasse->click();
    }
    QVariant measureOf(qint32 find, qint32 kind)
    {
        // If there is no such row the result is invalid or null, depending on how the query helper
        // returns it; the caller has to allow for both.
        return scalarRaw(u("SELECT FndMasseWert FROM tbFndMasse WHERE FndMasseFndID = %1 AND "
                           "MasseBezeichnungID = %2")
                             .arg(find)
                             .arg(kind));
    }
    void lookup(qint32 id, int category, const char *text, qint32 parent, int position,
                bool ceramics)
    {
        // Parent 0 is written as NULL, which makes the entry a main entry. All three periods are
        // set, so no period filter removes it unless a test changes them. The text goes into the
        // statement as it is and must not contain a quote.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, AuswahlNr, "
                  "Sortierung, UFG, MA, NZ) VALUES (%1, %2, '%3', %4, %5, 1, 1, 1)")
                    .arg(id)
                    .arg(category)
                    .arg(u(text))
                    .arg(parent == 0 ? u("NULL") : QString::number(parent))
                    .arg(position));
        // Properties and forms get a second row with their materials under the same id. The
        // argument decides about the first material alone; the entry is valid for the other five
        // in any case.
        if (category == 400 || category == 300)
            execRaw(u("INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1, Material2, "
                      "Material3, Material4, Material5, Material6) VALUES (%1, %1, %2, 1, 1, 1, "
                      "1, 1)")
                        .arg(id)
                        .arg(ceramics ? 1 : 0));
    }
    frmFndGruppen *openIn(const char *modeTab) { return openWindow(modeTab); }
    static void choose(QComboBox *combo, qint32 id)
    {
        // The entry is looked up by its id and not by its text. A missing id ends this helper with
        // a failure but not the calling test, which goes on with the old choice.
        const int i = combo->findData(id);
        ASSERT_GE(i, 0) << id;
        combo->setCurrentIndex(i);
    }
    static void chooseMain(frmFndGruppen *w, qint32 id)
    {
        // Setting the index from code does not raise the signal that a user's choice raises, so
        // the handler is called by hand.
        choose(w->CBEigensHaupt, id);
        w->CBEigensHaupt_Click();
    }
    static void chooseUse(frmFndGruppen *w, int use, qint32 id)
    {
        // The use decides what the second combo contains: 1 gives forms, 2 functions and 0
        // nothing. It has to be set first, or the id would be searched in the former list.
        w->CBNutzung->setCurrentIndex(use);
        choose(w->CBNutzung_Unter, id);
        w->CBNutzungUnter_Click();
    }
    static QTreeWidgetItem *row(ListView *list, qint32 id)
    {
        // The id stands as text in the first column. A missing entry gives nullptr, which callers
        // have to check or be sure to rule out.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).trimmed() == QString::number(id))
                return list->topLevelItem(i);
        return nullptr;
    }
    // Sets the mark as the user's click does.
    static void tick(ListView *list, qint32 id, bool on = true)
    {
        QTreeWidgetItem *item = row(list, id);
        ASSERT_NE(item, nullptr) << id;
        // Goes through the item's change signal, like a click, so the window stores or removes the
        // row at once. Setting the state it already has changes nothing and triggers nothing.
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    static bool marked(ListView *list, qint32 id)
    {
        // A missing row counts as not marked too, so just a true result proves that the entry is
        // in the list.
        QTreeWidgetItem *item = row(list, id);
        return item && item->checkState(0) == Qt::Checked;
    }
    static QList<qint32> ids(ListView *list)
    {
        // Keeps the order of the display, so comparing the result checks the sorting as well as
        // the content.
        QList<qint32> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0).trimmed().toInt();
        return out;
    }
    static QList<qint32> ids(QComboBox *combo)
    {
        QList<qint32> out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemData(i).toInt();
        return out;
    }
    // No row and NULL both become 0.
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    // "parent:entry:kind" per row of the find, in a fixed order.
    QStringList detailRows(const char *table, qint32 find)
    {
        QStringList out;
        // The query helper returns a single value, so the rows are counted first and then fetched
        // one by one with a growing offset. They are sorted as text: "301:301:3" comes before
        // "402:499:1" whatever the order of insertion.
        const int n =
            count(u("SELECT COUNT(*) FROM %1 WHERE FndDetailFndID = %2").arg(u(table)).arg(find));
        for (int k = 0; k < n; ++k)
            out << scalarRaw(u("SELECT %1 FROM (SELECT FndDetailAuswahlHauptID || ':' || "
                               "FndDetailAuswahlID || ':' || FndDetailsKat AS r FROM %2 WHERE "
                               "FndDetailFndID = %3) t ORDER BY r LIMIT 1 OFFSET %4")
                                 .arg(u("r"))
                                 .arg(u(table))
                                 .arg(find)
                                 .arg(k))
                       .toString();
        return out;
    }
    qint32 form(qint32 find)
    {
        // A find without a form gives 0, and so does an id that does not exist.
        return count(u("SELECT FndForm FROM tbEFund WHERE FndID = %1").arg(find));
    }

    // Opens the assignment dialog's script: the handler plays the user.
    void onRelationDialog(const std::function<void(QDialog *)> &handler)
    {
        dialogs().setDialogHandler(u("frmEinzelFndZuordnung"), [this, handler](QDialog *d) {
            // Counted before the handler acts, so that a 0 proves that the dialog did not open at
            // all.
            ++relationDialogs;
            handler(d);
        });
    }
    static QStringList rowsOf(ListView *list, int column)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column).trimmed();
        return out;
    }

    QMenu *goToMenu = nullptr;
    QAction *goToEntry = nullptr;
    // The id that the menu entry has taken over; empty as long as it was not chosen.
    QString wentTo;
    int relationDialogs = 0;
};

// Three entries without the ceramics flag must be missing, one at each level: the main entry 403,
// the leaf 413 and the child 422. Among the children of 401 the one with children of its own goes
// to the second combo, the rest to the check list.
TEST_P(FindDetailLists, OfferKeepsToTheMaterialFlagAndParentsWithChildrenGoToTheSubCombo)
{
    rights({11});
    frmFndGruppen *w = openIn("Fundauswertung");
    EXPECT_EQ(ids(w->CBEigensHaupt), (QList<qint32>{Oberflaeche, Farbe}));
    chooseMain(w, Oberflaeche);
    EXPECT_EQ(ids(w->CBEigensUnter), QList<qint32>{Verzierung});
    EXPECT_EQ(ids(w->LVDetail), (QList<qint32>{Glatt, Rau}));
    choose(w->CBEigensUnter, Verzierung);
    // The list is now filled from the children of Verzierung instead of those of the main entry.
    w->CBEigensUnter_Click();
    EXPECT_EQ(ids(w->LVDetail), QList<qint32>{Ritz});
}

// Looking at a property must neither tick it nor store it with the find. The title shows the kind
// of entry, the name is the text in the second column of the row.
TEST_P(FindDetailLists, DoubleClickOnAPropertyOpensItsPictureAndDescription)
{
    rights({11});
    frmFndGruppen *w = openIn("Fundauswertung");
    chooseMain(w, Oberflaeche);
    w->LVDetail->setCurrentItem(row(w->LVDetail, Glatt));
    QString shown;
    dialogs().setDialogHandler(u("frmWarenart"), [&](QDialog *d) {
        shown = d->windowTitle() + u("|") +
                d->findChild<QLineEdit *>(u("txtWarengruppeName"))->text();
        d->findChild<QPushButton *>(u("btnClose"))->click();
    });
    w->showDetailEigenschaften();
    EXPECT_EQ(shown, u("Erweiterte Angaben für Fundeigenschaften|") +
                         row(w->LVDetail, Glatt)->text(1).trimmed());
    // Opening the dialog is enough to create the record for the picture and description; nothing
    // was entered in it.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndEigenschaftenBild WHERE AuswahlID = ") +
                    QString::number(Glatt)),
              1);
    EXPECT_FALSE(marked(w->LVDetail, Glatt));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundDetails")), 0);
}

// An entry is offered if it belongs to at least one chosen period, and choosing none means no
// filter. "rau" belongs to MA alone and still appears with MA and NZ. One window is used for all
// cases.
TEST_P(FindDetailLists, ChosenPeriodsFilterPropertiesAndFormsButNeverStepsOrThePlaceholder)
{
    struct Case
    {
        const char *name;
        bool ufg, ma, nz;
        QList<qint32> properties; // offered under Oberflaeche
    };
    const QList<Case> cases = {
        {"none", false, false, false, {Glatt, Rau}},
        {"UFG", true, false, false, {Glatt}},
        {"MA and NZ", false, true, true, {Rau}},
        {"all three", true, true, true, {Glatt, Rau}},
    };
    execRaw(u("UPDATE tbAuswahl SET UFG = 1, MA = 0, NZ = 0 WHERE AuswahlID = %1").arg(Glatt));
    execRaw(u("UPDATE tbAuswahl SET UFG = 0, MA = 1, NZ = 0 WHERE AuswahlID IN (%1, %2)")
                .arg(Rau)
                .arg(Kochen2));
    // The placeholder and the step belong to no period. Any filter applied to them would make them
    // disappear.
    execRaw(
        u("UPDATE tbAuswahl SET UFG = 0, MA = 0, NZ = 0 WHERE AuswahlID IN (0, %1)").arg(Buerste));
    rights({11, 19});
    const Module1::StammZeitPeriod periods[] = {
        Module1::StammZeitPeriod::UFG, Module1::StammZeitPeriod::MA, Module1::StammZeitPeriod::NZ};
    // The chosen periods are global; they are remembered here and put back at the end for the
    // tests that follow.
    bool before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = Module1::isStammZeitChecked(periods[i]);
    frmFndGruppen *w = openIn("Fundauswertung");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::UFG, c.ufg);
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::MA, c.ma);
        Module1::setStammZeitChecked(Module1::StammZeitPeriod::NZ, c.nz);
        // Going to the mode again has its lists filled under the periods just set; the previous
        // round ended in the other mode.
        w->selectModeTab(u("Fundauswertung"));
        chooseMain(w, Oberflaeche);
        EXPECT_EQ(ids(w->LVDetail), c.properties);
        // The chosen function is always listed; its sub entries follow the periods.
        w->CBNutzung->setCurrentIndex(2);
        EXPECT_EQ(w->CBNutzung_Unter->itemData(0).toInt(), 0);
        chooseUse(w, 2, Kochen);
        EXPECT_EQ(ids(w->LVDetailNutzung).first(), Kochen);
        // The sub function belongs to MA alone. It is therefore missing only when UFG is chosen
        // without MA, and it is listed in the other three cases.
        EXPECT_EQ(ids(w->LVDetailNutzung).contains(Kochen2), !c.ufg || c.ma);
        w->selectModeTab(u("Restaurierung"));
        chooseMain(w, Reinigen);
        EXPECT_EQ(ids(w->LVDetail), QList<qint32>{Buerste});
    }
    for (int i = 0; i < 3; ++i)
        Module1::setStammZeitChecked(periods[i], before[i]);
}

// A stored row reads "parent:entry:kind", with kind 1 for properties. Each tick writes its row at
// once, without a save, and for the current find alone.
TEST_P(FindDetailLists, TicksStoreUnderTheChosenParentAndUntickRemovesOnlyThatRow)
{
    rights({11});
    frmFndGruppen *w = openIn("Fundauswertung");
    ASSERT_EQ(w->txtFndEinzelNr->text(), u("1.11"));
    chooseMain(w, Oberflaeche);
    tick(w->LVDetail, Glatt);
    tick(w->LVDetail, Rau);
    EXPECT_EQ(detailRows("tbFundDetails", 11), (QStringList{u("401:411:1"), u("401:412:1")}));
    EXPECT_EQ(detailRows("tbFundDetails", 12), QStringList{});

    // The same entry stored under another parent: no second row, and its
    // untick there leaves the first row alone.
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 402, 421, 1)"));
    // The same entry is stored under parent 402 but is looked at here under 420, so it appears
    // unmarked. Marks, too, are compared by parent and entry.
    choose(w->CBEigensUnter, Verzierung);
    w->CBEigensUnter_Click();
    EXPECT_FALSE(marked(w->LVDetail, Ritz));
    tick(w->LVDetail, Ritz);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailAuswahlID = 421")), 1);
    // Removes by parent as well: there is no row under 420, so the one under 402 stays and the
    // count is still 1.
    tick(w->LVDetail, Ritz, false);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailAuswahlID = 421")), 1);

    // Choosing the main entry again reads the marks from the database, so the tick on "glatt" is
    // proved to be stored and not just shown.
    chooseMain(w, Oberflaeche);
    EXPECT_TRUE(marked(w->LVDetail, Glatt));
    tick(w->LVDetail, Glatt, false);
    EXPECT_EQ(detailRows("tbFundDetails", 11), (QStringList{u("401:412:1"), u("402:421:1")}));
}

TEST_P(FindDetailLists, MarksSetWhileReadingStoreNothingAndAskNothing)
{
    // Without the right a mark taken for a tick would show the refusal.
    rights({});
    // A main form has no parent and is stored under itself: 301 appears both as parent and as
    // entry, with kind 3.
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 401, 412, 1), (11, 301, 301, 3)"));
    frmFndGruppen *w = openIn("Fundauswertung");
    const int m = mark();
    chooseMain(w, Oberflaeche);
    chooseUse(w, 1, Topf);
    EXPECT_TRUE(marked(w->LVDetail, Rau));
    EXPECT_TRUE(marked(w->LVDetailNutzung, Topf));
    // Filling the lists sets marks through the same signal as a click. Taken for the user's ticks
    // they would bring two refusals here, and audit rows if the right were there.
    EXPECT_EQ(textsSince(m), QStringList{});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundDetails")), 2);
}

// Right 19 belongs to restoration and does not cover the evaluation. Both check lists are tried,
// properties and functions.
TEST_P(FindDetailLists, RefusedTickSaysSoStoresNothingAndTakesTheMarkBack)
{
    rights({19});
    frmFndGruppen *w = openIn("Fundauswertung");
    chooseMain(w, Oberflaeche);
    chooseUse(w, 2, Kochen);
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    tick(w->LVDetail, Glatt);
    tick(w->LVDetailNutzung, Kochen);
    // Exactly two messages: taking a mark back changes the item again, and this must not be
    // treated as another tick.
    EXPECT_EQ(textsSince(m), (QStringList{kNoRight, kNoRight}));
    EXPECT_FALSE(marked(w->LVDetail, Glatt));
    EXPECT_FALSE(marked(w->LVDetailNutzung, Kochen));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundDetails")), 0);
}

// The find holds one form although several may be ticked. Ticking Topf and then Schale gives 301
// and then 302; unticking Schale falls back to the first form still stored, 301; without any the
// form is 0. Ticking a function does not touch it.
TEST_P(FindDetailLists, FormFollowsTheLastTickedAndTheFirstRemainingForm)
{
    rights({11});
    frmFndGruppen *w = openIn("Fundauswertung");
    chooseUse(w, 1, Topf);
    // The chosen form heads its list, followed by its sub forms.
    EXPECT_EQ(ids(w->LVDetailNutzung), (QList<qint32>{Topf, Topf2}));
    tick(w->LVDetailNutzung, Topf);
    EXPECT_EQ(form(11), Topf);
    chooseUse(w, 1, Schale);
    tick(w->LVDetailNutzung, Schale);
    EXPECT_EQ(form(11), Schale);
    // Storing the form writes to the find's own row, and the window must still stand on the same
    // find afterwards.
    EXPECT_EQ(w->txtFndEinzelNr->text(), u("1.11"));
    tick(w->LVDetailNutzung, Schale, false);
    EXPECT_EQ(form(11), Topf);
    chooseUse(w, 2, Kochen);
    EXPECT_EQ(ids(w->LVDetailNutzung), (QList<qint32>{Kochen, Kochen2}));
    tick(w->LVDetailNutzung, Kochen2);
    EXPECT_EQ(form(11), Topf);
    chooseUse(w, 1, Topf);
    tick(w->LVDetailNutzung, Topf, false);
    EXPECT_EQ(form(11), 0);
    // Of all the ticks just the function is left, with kind 2 and under its parent 251.
    EXPECT_EQ(detailRows("tbFundDetails", 11), QStringList{u("251:261:2")});
    EXPECT_EQ(form(12), 0);
}

// The placeholder has id 0 and is no real function. Treated like the others it would head the
// check list as an entry that can be ticked.
TEST_P(FindDetailLists, FunctionPlaceholderHeadsTheListAndOffersNothingToTick)
{
    rights({11});
    frmFndGruppen *w = openIn("Fundauswertung");
    w->CBNutzung->setCurrentIndex(2);
    ASSERT_GT(w->CBNutzung_Unter->count(), 1);
    EXPECT_EQ(w->CBNutzung_Unter->itemData(0).toInt(), 0);
    w->CBNutzung_Unter->setCurrentIndex(0);
    w->CBNutzungUnter_Click();
    EXPECT_EQ(w->LVDetailNutzung->topLevelItemCount(), 0);
    // Going back to no use has to empty the second combo, so that nothing of the former list can
    // be chosen.
    w->CBNutzung->setCurrentIndex(0);
    EXPECT_EQ(w->CBNutzung_Unter->count(), 0);
}

// The left list changes its table with the mode, the right one does not: steps go to
// tbFundRestDetails, forms to tbFundDetails in both modes. Kind 1 therefore means a property in
// one table and a step in the other.
TEST_P(FindDetailLists, RestorationStepsGoToTheirTableAndFormsStayInTheDetails)
{
    rights({11, 19});
    frmFndGruppen *w = openIn("Restaurierung");
    EXPECT_EQ(ids(w->CBEigensHaupt), QList<qint32>{Reinigen});
    chooseMain(w, Reinigen);
    EXPECT_EQ(ids(w->CBEigensUnter), QList<qint32>{Nass});
    EXPECT_EQ(ids(w->LVDetail), QList<qint32>{Buerste});
    tick(w->LVDetail, Buerste);
    choose(w->CBEigensUnter, Nass);
    w->CBEigensUnter_Click();
    // Stored under the chosen sub step, 711, and not under the main step above it.
    tick(w->LVDetail, Wasser);
    chooseUse(w, 1, Topf);
    tick(w->LVDetailNutzung, Topf2);
    EXPECT_EQ(detailRows("tbFundRestDetails", 11), (QStringList{u("701:721:1"), u("711:722:1")}));
    EXPECT_EQ(detailRows("tbFundDetails", 11), QStringList{u("301:311:3")});
    // A ticked sub form becomes the find's form itself, not its parent 301.
    EXPECT_EQ(form(11), Topf2);
}

// Lists and choice are emptied on moving. If they stayed, the marks of find 11 would stand under
// find 12, and unticking one would act on the wrong find.
TEST_P(FindDetailLists, AnotherSingleFindShowsNoMarksOfTheFormerOne)
{
    rights({11});
    frmFndGruppen *w = openIn("Fundauswertung");
    chooseMain(w, Oberflaeche);
    tick(w->LVDetail, Glatt);
    w->moveButton_Click(u("btnVor"));
    ASSERT_EQ(w->txtFndEinzelNr->text(), u("1.12"));
    EXPECT_EQ(w->LVDetail->topLevelItemCount(), 0);
    EXPECT_EQ(w->CBEigensHaupt->currentIndex(), -1);
    chooseMain(w, Oberflaeche);
    // Choosing the same main entry for find 12 reads that find's own rows, of which there are
    // none.
    EXPECT_FALSE(marked(w->LVDetail, Glatt));
}

// Without a chosen kind there is nothing to save a value under, so the button stays off. Each tab
// lists just the kinds flagged for its material, and Gewicht, flagged for both, appears on each of
// the two.
TEST_P(FindDetailLists, MeasureKindsFollowTheMaterialTabAndShowTheirUnit)
{
    rights({11});
    frmFndGruppen *w = openIn("Fundauswertung");
    EXPECT_EQ(ids(w->CBMasse), (QList<qint32>{Laenge, Gewicht}));
    EXPECT_FALSE(w->btnSpeichernMasse->isEnabled());
    choose(w->CBMasse, Laenge);
    EXPECT_EQ(w->lblEinheit->text(), u("cm"));
    EXPECT_TRUE(w->btnSpeichernMasse->isEnabled());
    choose(w->CBMasse, Gewicht);
    EXPECT_EQ(w->lblEinheit->text(), u("-"));
    w->selectMaterialTab(2);
    EXPECT_EQ(ids(w->CBMasse), (QList<qint32>{Gewicht, Dicke}));
    // The tab change drops the choice, so its unit has to go too.
    EXPECT_EQ(w->lblEinheit->text(), QString());
}

// The typed text decides what happens to the stored 7: a number replaces it, other text is refused
// and keeps it, and an empty box removes the row. The decimal comma in "12,5" is read as 12.5.
TEST_P(FindDetailLists, MeasureValuesAreStoredReplacedOrRemovedAtOnce)
{
    struct Case
    {
        const char *typed;
        QVariant stored; // invalid: no row
        QStringList messages;
        // The three states are kept apart below: a text must appear exactly so, an empty text
        // means the row must be missing, and nullptr skips the check.
        const char *summaryRow; // "" no row; nullptr: refused, the list is not rebuilt
    };
    const QList<Case> cases = {
        {"12,5", 12.5, {}, "Länge: 12,5 cm"},
        {"abc", 7.0, {u("Der Wert für ein Maß muss numerisch sein.")}, nullptr},
        {"", QVariant(), {}, ""},
    };
    rights({11});
    frmFndGruppen *w = openIn("Fundauswertung");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        execRaw(u("DELETE FROM tbFndMasse"));
        // Written past the window, which is open through all cases. Each case so starts from the
        // same value whatever the one before has stored.
        execRaw(u("INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID, FndMasseWert) "
                  "VALUES (11, %1, 7)")
                    .arg(Laenge));
        if (!c.messages.isEmpty())
            script({u("msgbox: OK")});
        const int m = mark();
        saveMeasure(w, Laenge, c.typed);
        EXPECT_EQ(textsSince(m), c.messages);
        const QVariant v = measureOf(11, Laenge);
        if (c.stored.isValid())
            EXPECT_DOUBLE_EQ(v.toDouble(), c.stored.toDouble());
        else
            EXPECT_FALSE(v.isValid() && !v.isNull());
        // Counts the rows too, since a second row beside the old one would go unnoticed in the
        // value alone.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndMasse WHERE FndMasseFndID = 11")),
                  c.stored.isValid() ? 1 : 0);
        // The box is cleared and the button turned off in all three cases, even after the message
        // about a value that is not numeric.
        EXPECT_FALSE(w->btnSpeichernMasse->isEnabled());
        EXPECT_EQ(w->txtMasse->text(), QString());
        // The summary list shows what is stored now.
        QStringList summary;
        for (int i = 0; i < w->LVFundDetails->topLevelItemCount(); ++i)
            summary << w->LVFundDetails->topLevelItem(i)->text(0);
        if (c.summaryRow) {
            EXPECT_EQ(summary.filter(u("Länge")),
                      *c.summaryRow ? QStringList{u(c.summaryRow)} : QStringList());
        }
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndMasse WHERE FndMasseFndID = 12")), 0);
}

// Unlike a value that is not numeric, a missing right leaves the typed value and the enabled
// button as they are.
TEST_P(FindDetailLists, MeasureWithoutRightIsRefusedAndTheInputStays)
{
    rights({19});
    frmFndGruppen *w = openIn("Fundauswertung");
    script({u("msgbox: OK")});
    const int m = mark();
    saveMeasure(w, Laenge, "3");
    EXPECT_EQ(textsSince(m), QStringList{kNoRight});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndMasse")), 0);
    EXPECT_TRUE(w->btnSpeichernMasse->isEnabled());
    EXPECT_EQ(w->txtMasse->text(), u("3"));
}

// The order goes by the group first and then by the find: 2.1 comes after 1.12 although its own
// key 1 is lower than 12, because its group has key 5 and the other has 1. The relation to 99 has
// no find behind it and is left out.
TEST_P(FindDetailLists, RelationListHeadsWithTheNewRowAndListsRelatedFindsInSortOrder)
{
    rights({11});
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
              "VALUES (2, '2', 40, 5, ' ', 0, 'g2')"));
    execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, Sort2, Sort3, "
              "mGUID) VALUES (21, '2.1', 2, 100, 1, ' ', 0, 'e21')"));
    // Related: 12 (group 1), 21 (group 2, whose own sort key is lower), 99 (gone).
    execRaw(u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (11, 12), (11, 21), "
              "(11, 99), (12, 11)"));
    frmFndGruppen *w = openIn("Fundauswertung");
    ASSERT_EQ(w->txtFndEinzelNr->text(), u("1.11"));
    ListView *list = w->LVFundBeziehung;
    // The second column shows group and number, the first the id. The head row carries its text in
    // both, so that column holds no id there.
    EXPECT_EQ(rowsOf(list, 1), (QStringList{u("neue Zuordnung..."), u("1: 1.12"), u("2: 2.1")}));
    EXPECT_EQ(rowsOf(list, 0), (QStringList{u("neue Zuordnung..."), u("12"), u("21")}));
    QTreeWidgetItem *head = list->topLevelItem(0);
    for (int column : {0, 1}) {
        EXPECT_TRUE(ListView::isCellBold(head, column));
        EXPECT_EQ(head->foreground(column).color(), QColor(0, 0, 128));
    }
    // Nothing is chosen after filling, so an action on the current row cannot hit one that the
    // user did not pick.
    EXPECT_EQ(list->currentItem(), nullptr);
    w->moveButton_Click(u("btnVor"));
    ASSERT_EQ(w->txtFndEinzelNr->text(), u("1.12"));
    EXPECT_EQ(rowsOf(list, 1), (QStringList{u("neue Zuordnung..."), u("1: 1.11")}));
    // A material without single finds shows no relations of the former find.
    w->selectMaterialTab(2);
    ASSERT_EQ(w->txtFndEinzelNr->text(), QString());
    // Even the row for a new relation disappears, since there is no find it could start from.
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST_P(FindDetailLists, NewRelationFromTheDialogIsStoredBothWaysAndListed)
{
    rights({11});
    frmFndGruppen *w = openIn("Fundauswertung");
    // Plays the user in the assignment dialog: picks the find by its shown text, group and number,
    // and confirms. A failed assertion in here leaves the handler alone and not the test.
    onRelationDialog([](QDialog *d) {
        auto *list = d->findChild<DataCombo *>(u("DCFndID"));
        ASSERT_NE(list, nullptr);
        list->pickText(u("1: 1.12"));
        d->findChild<QPushButton *>(u("btnAktualisieren"))->click();
    });
    // The double-click handler works on the current row, which has to be set by hand as filling
    // the list leaves none.
    w->LVFundBeziehung->setCurrentItem(w->LVFundBeziehung->topLevelItem(0));
    w->LVFundBeziehung_DblClick();
    EXPECT_EQ(relationDialogs, 1);
    // One choice in the dialog stores two rows, 11 to 12 and 12 to 11, so that the relation shows
    // up with both finds.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZuordnung WHERE (FndZuFndID1 = 11 AND "
                      "FndZuFndID2 = 12) OR (FndZuFndID1 = 12 AND FndZuFndID2 = 11)")),
              2);
    EXPECT_EQ(rowsOf(w->LVFundBeziehung, 1), (QStringList{u("neue Zuordnung..."), u("1: 1.12")}));
}

TEST_P(FindDetailLists, RelationDialogNeedsTheRightOrTheCreator)
{
    rights({19});
    frmFndGruppen *w = openIn("Fundauswertung");
    // Should the dialog open after all, it is closed at once; the test then fails on the counter
    // instead of waiting for input.
    onRelationDialog([](QDialog *d) { d->reject(); });
    w->LVFundBeziehung->setCurrentItem(w->LVFundBeziehung->topLevelItem(0));
    w->LVFundBeziehung_DblClick();
    EXPECT_EQ(relationDialogs, 0);
}

// Choosing the entry passes through several hands: the window sets the id, the entry takes it over
// and marks itself with a Tag, and the window removes that mark again.
TEST_P(FindDetailLists, GoToOnARelatedFindHandsItsIdToTheMainWindowsEntry)
{
    rights({11});
    execRaw(u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2) VALUES (11, 12)"));
    frmFndGruppen *w = openIn("Fundauswertung");
    ListView *list = w->LVFundBeziehung;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // No menu on the new-entry row.
    list->setCurrentItem(list->topLevelItem(0));
    const int m = mark();
    w->LVFundBeziehung_RightClick();
    // The transcript must not have grown: the head row stands for no find, so there is nothing to
    // go to.
    EXPECT_EQ(dialogs().transcript().size(), m);
    list->setCurrentItem(list->topLevelItem(1));
    script({u("menu: mnuGehezuQuelleEinzelFnd")});
    w->LVFundBeziehung_RightClick();
    EXPECT_EQ(wentTo, u("12"));
    EXPECT_EQ(Navigation::gotoID(), QString());
    // The Tag was set to "1" by the entry's handler. Left in place it would make a later menu look
    // answered although nothing was chosen.
    EXPECT_EQ(goToEntry->property("Tag").toString(), QString());
    // A search set shows no menu.
    w->setFilterSuche(true);
    wentTo.clear();
    w->LVFundBeziehung_RightClick();
    // One entry more than at the mark, which is the menu shown before; the search set adds none.
    EXPECT_EQ(dialogs().transcript().size(), m + 1);
    EXPECT_EQ(wentTo, QString());
}

// A missing sub-material or form leaves an empty cell but must not drop the find from the list.
// Find 12, which has NULL and 0 there, is listed just like the complete find 11.
TEST_P(FindDetailLists, ArchiveListShowsSingleFindsLackingMaterialOrForm)
{
    rights({20});
    lookup(501, 100, "Keramik", 0, 1, false);
    lookup(502, 100, "Irdenware", 501, 1, false);
    execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = 501, FndMaterialUnter = 502, FndForm = %1 "
              "WHERE FndID = 11")
                .arg(Topf));
    execRaw(u("UPDATE tbEFund SET FndMaterialHaupt = 501, FndMaterialUnter = NULL, FndForm = 0 "
              "WHERE FndID = 12"));
    frmFndGruppen *w = openIn("Fundarchiv");
    ListView *list = w->LVFndArchivListe;
    EXPECT_EQ(w->txtArchivFndGrp->text(), u("1"));
    EXPECT_EQ(rowsOf(list, 0), (QStringList{u("11"), u("12")}));
    EXPECT_EQ(rowsOf(list, 2), (QStringList{u("Keramik"), u("Keramik")}));
    EXPECT_EQ(rowsOf(list, 3), (QStringList{u("Irdenware"), QString()}));
    EXPECT_EQ(rowsOf(list, 4), (QStringList{u("Topf"), QString()}));
    // Filling the list is no edit, so there is nothing to save yet.
    EXPECT_FALSE(w->btnArchivSpeichern->isEnabled());
}

namespace {

// Sequence 901 of the ceramics class: three steps whose order by time is not
// the order of their ids; sequence 902 of the main material 501.
void sequences(const std::function<void(const QString &)> &exec)
{
    // Two kinds of id are in use. The name and the steps both go by the lookup id, 901 or 902,
    // while the ids 1 and 2 belong to the head rows in tbRestBearbSchritte. The last column of a
    // head row is what the sequence is offered for, 1050 for the whole class or 501 for one main
    // material.
    exec(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, Sortierung, UFG, "
           "MA, NZ) VALUES (901, 900, 'Keramik reinigen', 1, 1, 1, 1), (902, 900, 'Irdenware "
           "festigen', 2, 1, 1, 1)"));
    exec(u("INSERT INTO tbRestBearbSchritte (RestSchrittID, RestSchrittBezeichnung, "
           "RestSchrittGattung) VALUES (1, 901, 1050), (2, 902, 501)"));
    // By time, sequence 901 runs 721, 723, 722. This is neither the order in which the rows are
    // inserted nor that of the ids, so a copy that ignores the time is noticed.
    exec(u("INSERT INTO tbRestBearbSchritteDetails (RestSchrittID, FndDetailAuswahlHauptID, "
           "FndDetailAuswahlID, FndDetailsKat, LastChange) VALUES "
           "(901, 711, 722, 1, '2024-01-01 10:00:02'), (901, 701, 721, 1, '2024-01-01 "
           "10:00:00'), (901, 711, 723, 1, '2024-01-01 10:00:01'), (902, 701, 721, 1, "
           "'2024-01-01 10:00:00')"));
}

} // namespace

// Sequences of the class are offered in any case, those of a main material only once it is chosen.
// They come in addition and do not replace the first ones.
TEST_P(FindDetailLists, SequenceOffersFollowTheClassAndTheChosenMainMaterial)
{
    rights({19});
    sequences([this](const QString &sql) { execRaw(sql); });
    frmFndGruppen *w = openIn("Restaurierung");
    QStringList offered;
    for (int i = 0; i < w->DCBearbeitung->count(); ++i)
        offered << w->DCBearbeitung->itemText(i);
    EXPECT_EQ(offered, QStringList{u("Keramik reinigen")});
    // The fixture has emptied the lookup lists, so the material is put into the combo by hand, and
    // the offer is then filled by a direct call.
    w->CBMaterialHaupt->addItem(u("Irdenware"), 501);
    w->CBMaterialHaupt->setCurrentIndex(w->CBMaterialHaupt->count() - 1);
    w->fillDCBearbeitung();
    offered.clear();
    for (int i = 0; i < w->DCBearbeitung->count(); ++i)
        offered << w->DCBearbeitung->itemText(i);
    EXPECT_EQ(offered, (QStringList{u("Irdenware festigen"), u("Keramik reinigen")}));
    EXPECT_EQ(w->bearbeitungText(), QString());
    // "vorher löschen" belongs to the sequences and shows only with them.
    EXPECT_TRUE(w->chkBSLoeschen->isVisible());
    // Choosing the main material counts as an edit of the find, so leaving the mode asks whether
    // to save it.
    script({u("msgbox: Nein")}); // the chosen main material is not kept
    w->selectModeTab(u("Fundauswertung"));
    EXPECT_FALSE(w->chkBSLoeschen->isVisible());
}

// Each case starts with one step ticked by hand, the "+ 1" in the counts. Deleting first removes
// that row too and leaves the 3 copied ones. Without right 19, or with text that matches no
// sequence, just the row ticked before is left.
TEST_P(FindDetailLists, SequenceStepsAreCopiedInOrderOneSecondApart)
{
    struct Case
    {
        const char *name;
        std::initializer_list<int> rights;
        const char *typed; // picked (matching) or typed (not matching)
        bool deleteFirst;
        int applications;
        int rows; // step rows of the find afterwards
    };
    const Case cases[] = {
        {"once", {19}, "Keramik reinigen", false, 1, 3 + 1},
        // The table's key holds a step once per find and parent.
        {"twice", {19}, "Keramik reinigen", false, 2, 3 + 1},
        {"twiceDeletingFirst", {19}, "Keramik reinigen", true, 2, 3},
        {"typedTextMatchingNothing", {19}, "Keramik", false, 1, 1},
        {"withoutRight19", {11}, "Keramik reinigen", false, 1, 1},
    };
    sequences([this](const QString &sql) { execRaw(sql); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbFundRestDetails"));
        // A step ticked by hand before, not in the sequence.
        execRaw(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 701, 799, 1)"));
        rights(c.rights);
        frmFndGruppen *w = openIn("Restaurierung");
        ASSERT_EQ(w->txtFndEinzelNr->text(), u("1.11"));
        w->chkBSLoeschen->setChecked(c.deleteFirst);
        for (int i = 0; i < c.applications; ++i) {
            // A valid sequence is picked even in the case with typed text. Replacing the text must
            // cancel that pick, or the Return key would still apply it.
            w->DCBearbeitung->pickText(u("Keramik reinigen"));
            if (QString::fromUtf8(c.typed) != u("Keramik reinigen"))
                w->DCBearbeitung->setText(u(c.typed));
            QTest::keyClick(w->DCBearbeitung, Qt::Key_Return);
        }
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundRestDetails WHERE FndDetailFndID = 11")),
                  c.rows);
        // The steps belong to the current find; find 12 must not receive any.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundRestDetails WHERE FndDetailFndID <> 11")), 0);
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The last run that copied (deleting first): the steps in the sequence's
    // order by time, one second apart, each with its own mGUID on the server.
    execRaw(u("DELETE FROM tbFundRestDetails"));
    rights({19});
    frmFndGruppen *w = openIn("Restaurierung");
    w->DCBearbeitung->pickText(u("Keramik reinigen"));
    QTest::keyClick(w->DCBearbeitung, Qt::Key_Return);
    // Sorted by the new times, the steps have to come in the order that the sequence had.
    EXPECT_EQ(conn().queryColumn(u("SELECT FndDetailAuswahlID FROM tbFundRestDetails ORDER BY "
                                   "LastChange")),
              (QStringList{u("721"), u("723"), u("722")}));
    const QStringList times =
        conn().queryColumn(u("SELECT LastChange FROM tbFundRestDetails ORDER BY LastChange"));
    ASSERT_EQ(times.size(), 3);
    QList<QDateTime> at;
    // Brings both databases to one form: the first 19 characters drop fractions of a second, and a
    // "T" between date and time becomes a blank.
    for (const QString &t : times)
        at << QDateTime::fromString(t.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                    u("yyyy-MM-dd HH:mm:ss"));
    // The distance matters because the order of the steps is read from the time; equal times would
    // leave it open.
    EXPECT_EQ(at.at(0).secsTo(at.at(1)), 1) << times.join(u(" | ")).toStdString();
    EXPECT_EQ(at.at(1).secsTo(at.at(2)), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundRestDetails WHERE FndDetailsKat = 1")), 3);
    // Asked for on the server alone. The pattern wants braces around 36 characters, and the set
    // shows that no two rows share a value.
    if (kind() == 2) {
        const QStringList guids = conn().queryColumn(u("SELECT mGUID FROM tbFundRestDetails"));
        const QRegularExpression braced(u("^\\{[0-9A-Fa-f-]{36}\\}$"));
        for (const QString &g : guids)
            EXPECT_TRUE(braced.match(g).hasMatch()) << g.toStdString();
        EXPECT_EQ(QSet<QString>(guids.begin(), guids.end()).size(), 3);
    }
}

namespace {

// Also serves as the mark for the cases in which the question was asked and its title can be
// checked.
const QString kWareQuestion = u("Möchten Sie die vorhandenen Funddetails löschen\r\n"
                                "und die Angaben der Warenart eintragen lassen?");

} // namespace

// The ware type carries a set of properties that replaces the find's own. Of the former rows just
// kind 1 goes, 402:499; the form with kind 3 stays. Refusal, "Nein" and the glass tab leave
// everything as it was, the last one without any message.
TEST_P(FindDetailLists, EnterOnAWareTypeReplacesOnlyThePropertiesAfterYes)
{
    struct Case
    {
        const char *name;
        std::initializer_list<int> rights;
        int materialTab;
        QStringList script;
        QStringList messages;
        QStringList rows; // of find 11 afterwards
    };
    // Written in the order in which detailRows sorts, not in that of the insert.
    const QStringList before{u("301:301:3"), u("402:499:1")};
    const Case cases[] = {
        {"yes",
         {11},
         1,
         {u("msgbox: Ja")},
         {kWareQuestion},
         {u("301:301:3"), u("401:411:1"), u("401:412:1")}},
        {"no", {11}, 1, {u("msgbox: Nein")}, {kWareQuestion}, before},
        {"withoutRight", {19}, 1, {u("msgbox: OK")}, {kNoRight}, before},
        {"glassTab", {11}, 2, {}, {}, before},
    };
    lookup(501, 100, "Irdenware", 0, 1, false);
    lookup(502, 100, "Pingsdorf", 501, 1, false);
    // The set belonging to ware type 502: two properties, both under the main entry 401.
    execRaw(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID) VALUES (502, 401, 411), (502, 401, 412)"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbFundDetails"));
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 402, 499, 1), (11, 301, 301, "
                  "3)"));
        // The find itself has to be glass, or it would not be current on the second tab and the
        // case would prove nothing.
        if (c.materialTab == 2)
            execRaw(u("UPDATE tbEFund SET FndMaterial = 110 WHERE FndID = 11"));
        rights(c.rights);
        frmFndGruppen *w = openIn("Fundauswertung");
        if (c.materialTab != 1)
            w->selectMaterialTab(c.materialTab);
        ASSERT_EQ(w->txtFndEinzelNr->text(), u("1.11"));
        // Only the combo gets the entry; the choice is not stored with the find, as the Return key
        // works on what the combo shows.
        w->CBMaterialUnter->addItem(u("Pingsdorf"), 502);
        w->CBMaterialUnter->setCurrentIndex(w->CBMaterialUnter->count() - 1);
        script(c.script);
        const int m = mark();
        QTest::keyClick(w->CBMaterialUnter, Qt::Key_Return);
        EXPECT_EQ(textsSince(m), c.messages);
        if (!c.messages.isEmpty() && c.messages.first() == kWareQuestion) {
            // The question is the first entry after the mark, so its title stands at exactly that
            // place.
            EXPECT_EQ(dialogs().transcript().at(m).value(u("title")).toString(),
                      u("Fundetails aus Warenart eintragen"));
        }
        EXPECT_EQ(detailRows("tbFundDetails", 11), c.rows);
        execRaw(u("UPDATE tbEFund SET FndMaterial = 100"));
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Both copies go with the removal of the former rows: a row the database
// refuses leaves the find's rows as they were, with one message.
TEST_P(FindDetailLists, ARefusedCopiedRowLeavesTheFormerPropertiesAndSteps)
{
    // Counts the error dialogs from a given place in the transcript and leaves other entries, such
    // as the question, out.
    auto errorsSince = [](int from) {
        const QList<QJsonObject> &all = dialogs().transcript();
        int n = 0;
        for (qsizetype i = from; i < all.size(); ++i)
            n += all[i].value(u("kind")).toString() == QLatin1String("error");
        return n;
    };
    lookup(501, 100, "Irdenware", 0, 1, false);
    lookup(502, 100, "Pingsdorf", 501, 1, false);
    execRaw(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID) VALUES (502, 401, 411), (502, 401, 412)"));
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 402, 499, 1), (11, 301, 301, 3)"));
    rights({11});
    {
        frmFndGruppen *w = openIn("Fundauswertung");
        ASSERT_EQ(w->txtFndEinzelNr->text(), u("1.11"));
        w->CBMaterialUnter->addItem(u("Pingsdorf"), 502);
        w->CBMaterialUnter->setCurrentIndex(w->CBMaterialUnter->count() - 1);
        // From here on the database itself refuses new rows in this table. Removing the former
        // rows still works, which is just the state in which they would be lost without a common
        // transaction.
        refuseInserts("tbFundDetails");
        script({u("msgbox: Ja"), u("error: 2")});
        const int m = mark();
        QTest::keyClick(w->CBMaterialUnter, Qt::Key_Return);
        // Lifted right after the attempt, so that later inserts into the table work again.
        allowInserts("tbFundDetails");
        // Two rows were to be copied but just one error appears: the copying stops at the first
        // refusal.
        EXPECT_EQ(errorsSince(m), 1);
        EXPECT_TRUE(dialogs().remaining().isEmpty()) << "the question was asked";
        // Row 402:499 had to go before the copying; finding it again shows that the removal was
        // undone along with it.
        EXPECT_EQ(detailRows("tbFundDetails", 11), (QStringList{u("301:301:3"), u("402:499:1")}));
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    sequences([this](const QString &sql) { execRaw(sql); });
    execRaw(u("DELETE FROM tbFundRestDetails"));
    execRaw(u("INSERT INTO tbFundRestDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 701, 799, 1)"));
    rights({19});
    frmFndGruppen *w = openIn("Restaurierung");
    // Makes this half a test of the same rule: with the box ticked, the step entered by hand is
    // removed before the copying.
    w->chkBSLoeschen->setChecked(true);
    w->DCBearbeitung->pickText(u("Keramik reinigen"));
    refuseInserts("tbFundRestDetails");
    script({u("error: 2")});
    const int m = mark();
    QTest::keyClick(w->DCBearbeitung, Qt::Key_Return);
    allowInserts("tbFundRestDetails");
    EXPECT_EQ(errorsSince(m), 1);
    // Neither lost nor joined by a part of the sequence.
    EXPECT_EQ(detailRows("tbFundRestDetails", 11), QStringList{u("701:799:1")});
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FindDetailLists, WareTypesCopiedOnTheServerGetAGuidEachRow)
{
    rights({11});
    lookup(501, 100, "Irdenware", 0, 1, false);
    lookup(502, 100, "Pingsdorf", 501, 1, false);
    execRaw(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID) VALUES (502, 401, 411), (502, 401, 412)"));
    frmFndGruppen *w = openIn("Fundauswertung");
    // The same ware type is copied to two finds, so a value reused from the first copy would show
    // up as a duplicate.
    for (qint32 find : {11, 12}) {
        ASSERT_EQ(w->txtFndEinzelNr->text(), u("1.%1").arg(find));
        // Emptied first so that index 0 is the added entry in both rounds.
        w->CBMaterialUnter->clear();
        w->CBMaterialUnter->addItem(u("Pingsdorf"), 502);
        w->CBMaterialUnter->setCurrentIndex(0);
        script({u("msgbox: Ja")});
        QTest::keyClick(w->CBMaterialUnter, Qt::Key_Return);
        // Choosing the sub-material is an edit of the find; leaving it
        // discards that edit, the ware type's rows are stored already.
        script({u("msgbox: Nein")});
        w->moveButton_Click(u("btnVor"));
    }
    // Two properties for each of two finds. The answer "Nein" on leaving has not taken them back.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundDetails")), 4);
    if (kind() == 2) {
        const QStringList guids = conn().queryColumn(u("SELECT mGUID FROM tbFundDetails"));
        const QRegularExpression braced(u("^\\{[0-9A-Fa-f-]{36}\\}$"));
        for (const QString &g : guids)
            EXPECT_TRUE(braced.match(g).hasMatch()) << g.toStdString();
        // All four differ, within one find and between the two.
        EXPECT_EQ(QSet<QString>(guids.begin(), guids.end()).size(), 4);
    }
}

// The window hands over the choice in two Tags, the ware type in the menu's and the main material
// in the entry's. Without a main material no menu appears; without a ware type only creating a new
// one is offered.
TEST_P(FindDetailLists, WareTypeMenuNeedsAMainMaterialAndReselectsTheWareType)
{
    rights({11, 13});
    lookup(501, 100, "Irdenware", 0, 1, false);
    lookup(502, 100, "Pingsdorf", 501, 1, false);
    lookup(503, 100, "Badorf", 501, 2, false);
    auto *menu = new QMenu(main);
    menu->setObjectName(u("mnuPopUpWarenArt"));
    QAction *create = menu->addAction(u("Warenart neu anlegen..."));
    create->setObjectName(u("mnuPopUpWANew"));
    QAction *edit = menu->addAction(u("Warenart ändern..."));
    edit->setObjectName(u("mnuPopUpWAEdit"));
    QAction *remove = menu->addAction(u("Warenart löschen..."));
    remove->setObjectName(u("mnuPopUpWADelete"));
    QString tagsSeen;
    // Notes both Tags at the moment of the choice, since they are set for the time the menu is
    // open.
    QObject::connect(create, &QAction::triggered, main, [&] {
        tagsSeen = menu->property("Tag").toString() + u("/") + create->property("Tag").toString();
        // As the dialog does for a new ware type.
        if (count(u("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlID = 504")) == 0)
            lookup(504, 100, "Neue Warenart", 501, 3, false);
    });
    frmFndGruppen *w = openIn("Fundauswertung");
    const int m = mark();
    w->cmdWA_Click();
    EXPECT_EQ(dialogs().transcript().size(), m);
    w->CBMaterialHaupt->addItem(u("Irdenware"), 501);
    w->CBMaterialHaupt->setCurrentIndex(w->CBMaterialHaupt->count() - 1);
    w->CBMaterialUnter->addItem(u("Pingsdorf"), 502);
    w->CBMaterialUnter->setCurrentIndex(w->CBMaterialUnter->count() - 1);
    script({u("menu: mnuPopUpWANew")});
    w->cmdWA_Click();
    EXPECT_EQ(tagsSeen, u("502/501"));
    EXPECT_TRUE(edit->isVisible());
    // The combo is read anew after the menu, so it now has all ware types under 501, with the new
    // one among them. Before, it held just the entry added by hand.
    EXPECT_EQ(ids(w->CBMaterialUnter), (QList<qint32>{502, 503, 504}));
    // Refilling empties a combo; the former choice has to be set again by its id.
    EXPECT_EQ(w->CBMaterialUnter->currentData().toInt(), 502);
    w->CBMaterialUnter->setCurrentIndex(-1);
    script({u("menu: mnuPopUpWANew")});
    w->cmdWA_Click();
    // With no ware type chosen a 0 stands in its place, while the main material is handed over as
    // before.
    EXPECT_EQ(tagsSeen, u("0/501"));
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(remove->isVisible());
    // No former choice means none afterwards either; the refilled combo must not jump to its first
    // entry.
    EXPECT_EQ(w->CBMaterialUnter->currentIndex(), -1);
}

// Runs the whole set on both kinds of database; the tests branch by kind() only where they check
// the mGUID values.
INSTANTIATE_TEST_SUITE_P(Backends, FindDetailLists,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

} // namespace
