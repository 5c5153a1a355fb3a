// The single find's choosers driven by the keyboard on both database kinds:
// type-ahead from the lists, the Delete and Enter keys, leaving a chooser,
// the form and function combo, the hidden form pickers and the check-list
// buttons without an action.
#include "FindsWindowTest.h"

#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

namespace {

// Sends focus changes, key clicks and direct index changes to the choosers of an open find window
// and checks what follows: text and index of the combo, the lists that depend on it, the change
// mark and the stored rows. SetUp first replaces the lookup tables by a small fixed tree, so the
// tests can compare whole lists instead of single entries. A test opens the window in a mode,
// prepares choices with choose, clears the mark with unmark, then acts through type or press and
// reads the result back through the static helpers. The window keeps its state within a test, so
// the order of steps matters.
class FndChoosers : public FindsWindowTest
{
protected:
    // Lookup entries of the fixture.
    enum : qint32 {
        // These numbers also stand as plain literals in the SQL of the tests and in bound values
        // such as "301", so a changed value has to be changed there too.
        Irdenware = 601, // main materials of ceramics
        Steinzeug = 602,
        Pingsdorf = 611, // sub-materials of Irdenware
        Badorf = 612,
        Siegburg = 621,   // sub-material of Steinzeug
        Bronzezeit = 801, // dating entries
        Eisenzeit = 802,
        Fruehbronze = 811,
        Spaetbronze = 812,
        Latene = 821,
        Oberflaeche = 401, // properties
        Glatt = 411,
        Verzierung = 420, // has a child, so it is chosen in the sub combo
        Ritz = 421,
        Farbe = 402,
        Rot = 412,
        Topf = 301, // forms
        Henkeltopf = 311,
        Glastopf = 312, // sub form without the ceramics flag
        Schale = 302,
        Flasche = 303, // form without the ceramics flag
        Kochen = 251,  // functions
        Schmoren = 261,
        Laenge = 351, // kinds of measure for ceramics
        Breite = 352,
    };

    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp leaves only that function. Without the check
        // below, the seeding would run on without a usable fixture.
        FindsWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        rights({2, 11, 19});
        group(1, "1");
        single(11, "1.11", 1, 100);
        single(12, "1.12", 1, 100);
        // Both tables are emptied so that the lists hold the entries below and nothing else; the
        // exact comparisons of ids and texts rest on this.
        for (const char *t : {"tbAuswahl", "tbFndDef"})
            execRaw(u("DELETE FROM %1").arg(u(t)));
        auswahl(0, "", 250);
        // The last argument is the parent. Main materials hang under 1050, sub-materials under
        // their main material, so Pingsdorf (611) is found below Irdenware (601).
        auswahl(Irdenware, "Irdenware", 2, 1050);
        auswahl(Steinzeug, "Steinzeug", 2, 1050);
        auswahl(Pingsdorf, "Pingsdorf", 2, Irdenware);
        auswahl(Badorf, "Badorf", 2, Irdenware);
        auswahl(Siegburg, "Siegburg", 2, Steinzeug);
        auswahl(Bronzezeit, "Bronzezeit", 1);
        auswahl(Eisenzeit, "Eisenzeit", 1);
        auswahl(Fruehbronze, "Frühbronzezeit", 1, Bronzezeit);
        auswahl(Spaetbronze, "Spätbronzezeit", 1, Bronzezeit);
        auswahl(Latene, "Latène", 1, Eisenzeit);
        defined(Oberflaeche, "Oberfläche", 400, 0, true);
        defined(Glatt, "glatt", 400, Oberflaeche, true);
        defined(Verzierung, "Verzierung", 400, Oberflaeche, true);
        defined(Ritz, "Ritzlinie", 400, Verzierung, true);
        defined(Farbe, "Farbe", 400, 0, true);
        defined(Rot, "rot", 400, Farbe, true);
        defined(Topf, "Topf", 300, 0, true);
        defined(Henkeltopf, "Henkeltopf", 300, Topf, true);
        defined(Glastopf, "Glastopf", 300, Topf, false);
        defined(Schale, "Schale", 300, 0, true);
        defined(Flasche, "Flasche", 300, 0, false);
        auswahl(Kochen, "Kochen", 250);
        auswahl(Schmoren, "Schmoren", 250, Kochen);
        // The definition row takes the id of its lookup entry: arg replaces both places of %1, so
        // Länge gives the row (351, 351, 'cm', 1, 0, ...).
        for (qint32 kind : {Laenge, Breite}) {
            auswahl(kind, kind == Laenge ? "Länge" : "Breite", 350);
            execRaw(u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit, "
                      "Material1, Material2, Material3, Material4, Material5, Material6) VALUES "
                      "(%1, %1, 'cm', 1, 0, 0, 0, 0, 0)")
                        .arg(kind));
        }
    }
    // A lookup entry with its definition row: offered for ceramics or, when
    // not, for glass only.
    void defined(qint32 id, const char *text, qint32 category, qint32 parent, bool ceramics)
    {
        auswahl(id, text, category, parent);
        // The flag goes into Material1 or Material2, never both. Glastopf, for example, gives
        // (312, 312, 0, 1, 0, 0, 0, 0) and so must be absent from the ceramics lists.
        execRaw(u("INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1, Material2, "
                  "Material3, Material4, Material5, Material6) VALUES (%1, %1, %2, %3, 0, 0, 0, "
                  "0)")
                    .arg(id)
                    .arg(ceramics ? 1 : 0)
                    .arg(ceramics ? 0 : 1));
    }
    // Gives the chooser the keyboard focus, as a click into it does.
    void focus(QWidget *control)
    {
        // Keyboard focus needs an active window, hence the wait. A failed ASSERT leaves this
        // helper but not the calling test, which goes on with its next statement.
        area->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(area));
        // With the mouse as reason a Qt line edit does not select its whole text, as it would
        // after Tab. A following Backspace therefore works on the text as it stands.
        control->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
    }
    // Types into the focused chooser and closes the list the typing opened.
    void type(QComboBox *combo, const QString &text)
    {
        focus(combo);
        QTest::keyClicks(combo, text);
        // An open list is a popup that takes the keyboard input, so it is closed before the next
        // key or change of focus.
        combo->hidePopup();
    }
    void press(QComboBox *combo, Qt::Key key)
    {
        // When the chooser already has the focus it does not lose it here, so several presses in a
        // row count as one stay in the box.
        focus(combo);
        QTest::keyClick(combo, key);
        combo->hidePopup();
    }
    static void choose(QComboBox *combo, qint32 id)
    {
        const int i = combo->findData(id);
        // findData gives -1 for an id that is not offered. Passing that on would silently empty
        // the combo, so the helper fails with the id instead.
        ASSERT_GE(i, 0) << id;
        // Choosing the entry that is already current changes no index, so no currentIndexChanged
        // is sent in that case.
        combo->setCurrentIndex(i);
    }
    static void unmark(frmFndGruppen *w)
    {
        // Preparing a test with choose can already mark the find. Clearing flag and button just
        // before the key under test makes sure that a later mark comes from that key.
        w->eFundChanged = false;
        w->btnSpeichern->setEnabled(false);
    }
    static QList<qint32> ids(const QComboBox *combo)
    {
        QList<qint32> out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemData(i).toInt();
        return out;
    }
    static QStringList texts(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    static QList<qint32> rows(const ListView *list)
    {
        QList<qint32> out;
        // The first column holds the id as text. Ticks play no part here, and a text that is no
        // number would show up as 0.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0).trimmed().toInt();
        return out;
    }
    static QList<qint32> marked(const ListView *list)
    {
        QList<qint32> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                out << list->topLevelItem(i)->text(0).trimmed().toInt();
        return out;
    }
    static qint32 chosen(const QComboBox *combo)
    {
        // An empty combo has no current data, which would convert to 0. As 0 is itself an id in
        // the fixture, -1 is returned to keep the two apart.
        return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
    }
    // Sequences of step lists: one of the ceramics class, one per main
    // material.
    void sequences()
    {
        // The names are lookup entries, and the last column of the rows below ties each sequence
        // to a material: 1050 is the parent of all main materials, 601 and 602 are single ones.
        // Irdenware should thus be offered 901 and 902, but not 903.
        auswahl(901, "Keramik reinigen", 900);
        auswahl(902, "Irdenware festigen", 900);
        auswahl(903, "Steinzeug kleben", 900);
        execRaw(u("INSERT INTO tbRestBearbSchritte (RestSchrittID, RestSchrittBezeichnung, "
                  "RestSchrittGattung) VALUES (1, 901, 1050), (2, 902, 601), (3, 903, 602)"));
    }
    static QStringList offered(const DataCombo *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
};

TEST_P(FndChoosers, TypingCompletesFromTheListAndNeverLeavesAFreeText)
{
    struct Case
    {
        const char *chooser;
        // May be null. The sub choosers need it, because their lists depend on what is chosen in
        // another combo.
        std::function<void(frmFndGruppen *)> before;
        const char *typed;
        const char *text;
        qint32 id;
    };
    // A letter that fits no entry must be dropped without harming what was found before: "sq"
    // finds Steinzeug with the s and keeps it after the q. A lone "q" finds nothing, so the text
    // is empty and the id is -1.
    const QList<Case> cases = {
        {"CBMaterialHaupt", nullptr, "sq", "Steinzeug", Steinzeug},
        {"CBMaterialHaupt", nullptr, "q", "", -1},
        {"CBMaterialUnter", [](frmFndGruppen *w) { choose(w->CBMaterialHaupt, Irdenware); }, "bx",
         "Badorf", Badorf},
        {"CBDatierung", nullptr, "e", "Eisenzeit", Eisenzeit},
        {"CBDatierung2", [](frmFndGruppen *w) { choose(w->CBDatierung, Bronzezeit); }, "sp",
         "Spätbronzezeit", Spaetbronze},
        {"CBEigensHaupt", nullptr, "fz", "Farbe", Farbe},
        {"CBEigensUnter",
         [](frmFndGruppen *w) {
             // Setting the index is followed by a direct call of the handler. The sub combo is
             // then expected to offer Verzierung, the property below Oberfläche that has a child
             // of its own.
             choose(w->CBEigensHaupt, Oberflaeche);
             w->CBEigensHaupt_Click();
         },
         "v", "Verzierung", Verzierung},
        {"CBNutzung_Unter", [](frmFndGruppen *w) { w->CBNutzung->setCurrentIndex(1); }, "sc",
         "Schale", Schale},
        {"CBNutzung_Unter", [](frmFndGruppen *w) { w->CBNutzung->setCurrentIndex(2); }, "k",
         "Kochen", Kochen},
    };
    // All cases share this window, so a choice made in one case is still there when the next
    // begins.
    frmFndGruppen *w = openWindow("Fundauswertung");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.chooser) + " " + c.typed);
        auto *combo = ctl<QComboBox>(w, c.chooser);
        if (c.before)
            c.before(w);
        // Clears index and text after the preparation has run, so the typed letters start from an
        // empty box and not from a completed entry.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        type(combo, u(c.typed));
        EXPECT_EQ(combo->currentText(), u(c.text));
        EXPECT_EQ(chosen(combo), c.id);
        w->clearDetailLists();
    }
    unmark(w);
}

TEST_P(FndChoosers, KindOfMeasureCompletesFromTheListAndDeleteEmptiesItAndItsButton)
{
    frmFndGruppen *w = openWindow("Fundauswertung");
    auto *kind = ctl<QComboBox>(w, "CBMasse");
    type(kind, u("lq"));
    EXPECT_EQ(kind->currentText(), u("Länge"));
    EXPECT_EQ(chosen(kind), Laenge);
    // Choosing the kind is enough to enable the button; no measure has been entered at this point.
    EXPECT_TRUE(w->btnSpeichernMasse->isEnabled());
    press(kind, Qt::Key_Delete);
    EXPECT_EQ(kind->currentText(), QString());
    EXPECT_EQ(kind->currentIndex(), -1);
    EXPECT_FALSE(w->btnSpeichernMasse->isEnabled());
    unmark(w);
}

TEST_P(FndChoosers, DeleteEmptiesEachChooserByItsOwnRules)
{
    frmFndGruppen *w = openWindow("Fundauswertung");
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 301, 311, 3)"));

    // Main material: the sub list goes and the find is marked.
    choose(w->CBMaterialHaupt, Irdenware);
    choose(w->CBMaterialUnter, Badorf);
    unmark(w);
    press(w->CBMaterialHaupt, Qt::Key_Delete);
    EXPECT_EQ(w->CBMaterialHaupt->currentText(), QString());
    EXPECT_EQ(chosen(w->CBMaterialHaupt), -1);
    EXPECT_EQ(w->CBMaterialUnter->count(), 0);
    EXPECT_TRUE(w->eFundChanged);
    EXPECT_TRUE(w->btnSpeichern->isEnabled());

    // Sub-material: nothing chosen remains, so nothing is marked.
    choose(w->CBMaterialHaupt, Irdenware);
    choose(w->CBMaterialUnter, Badorf);
    unmark(w);
    press(w->CBMaterialUnter, Qt::Key_Delete);
    EXPECT_EQ(w->CBMaterialUnter->currentText(), QString());
    EXPECT_EQ(chosen(w->CBMaterialUnter), -1);
    // Deleting goes downwards only: the main material stays when its sub-material is emptied,
    // whereas emptying the main material took the sub list with it.
    EXPECT_EQ(chosen(w->CBMaterialHaupt), Irdenware);
    EXPECT_FALSE(w->eFundChanged);

    // Dating: both choosers empty; the sub dating alone keeps the dating.
    choose(w->CBDatierung, Bronzezeit);
    choose(w->CBDatierung2, Fruehbronze);
    unmark(w);
    press(w->CBDatierung2, Qt::Key_Delete);
    EXPECT_EQ(chosen(w->CBDatierung2), -1);
    EXPECT_EQ(w->CBDatierung2->currentText(), QString());
    EXPECT_EQ(chosen(w->CBDatierung), Bronzezeit);
    // Unlike the sub-material above, an emptied sub dating does mark the find. The mark is cleared
    // again next, so that the Delete in the main dating has to set it by itself.
    EXPECT_TRUE(w->eFundChanged);
    unmark(w);
    press(w->CBDatierung, Qt::Key_Delete);
    EXPECT_EQ(chosen(w->CBDatierung), -1);
    EXPECT_EQ(w->CBDatierung->currentText(), QString());
    EXPECT_EQ(w->CBDatierung2->count(), 0);
    EXPECT_TRUE(w->eFundChanged);

    // Property combos: the text goes, the check list stays.
    choose(w->CBEigensHaupt, Oberflaeche);
    w->CBEigensHaupt_Click();
    // Verzierung also belongs to Oberfläche but has a child, so it is offered in the sub combo and
    // glatt alone remains for the check list.
    const QList<qint32> leaves{Glatt};
    ASSERT_EQ(rows(w->LVDetail), leaves);
    choose(w->CBEigensUnter, Verzierung);
    w->CBEigensUnter_Click();
    ASSERT_EQ(rows(w->LVDetail), QList<qint32>{Ritz});
    press(w->CBEigensUnter, Qt::Key_Delete);
    EXPECT_EQ(w->CBEigensUnter->currentText(), QString());
    EXPECT_EQ(rows(w->LVDetail), QList<qint32>{Ritz});
    press(w->CBEigensHaupt, Qt::Key_Delete);
    EXPECT_EQ(w->CBEigensHaupt->currentText(), QString());
    EXPECT_EQ(w->CBEigensUnter->count(), 0);
    EXPECT_EQ(rows(w->LVDetail), QList<qint32>{Ritz});

    // Form combo: emptied, no form is chosen, so no form's list shows.
    w->CBNutzung->setCurrentIndex(1);
    choose(w->CBNutzung_Unter, Topf);
    // The chosen form comes first, followed by its sub forms; Glastopf is missing because it lacks
    // the ceramics flag. The parentheses keep the macro from splitting the list at its comma.
    ASSERT_EQ(rows(w->LVDetailNutzung), (QList<qint32>{Topf, Henkeltopf}));
    press(w->CBNutzung_Unter, Qt::Key_Delete);
    EXPECT_EQ(w->CBNutzung_Unter->currentText(), QString());
    // Here the check list is emptied with the combo, in contrast to the property list above, which
    // keeps its rows.
    EXPECT_EQ(rows(w->LVDetailNutzung), QList<qint32>{});
    unmark(w);
}

TEST_P(FndChoosers, AnyKeyInTheMainMaterialRebuildsTheSubListAndDatingKeysTheSubDating)
{
    frmFndGruppen *w = openWindow("Fundauswertung");
    // Neither key alters the text of the main material. The sub list must nevertheless be filled
    // afresh, which drops Badorf as the choice while both entries stay on offer.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Return}) {
        SCOPED_TRACE(int(key));
        choose(w->CBMaterialHaupt, Irdenware);
        choose(w->CBMaterialUnter, Badorf);
        unmark(w);
        press(w->CBMaterialHaupt, key);
        EXPECT_EQ(ids(w->CBMaterialUnter), (QList<qint32>{Pingsdorf, Badorf}));
        EXPECT_EQ(chosen(w->CBMaterialUnter), -1);
        EXPECT_TRUE(w->eFundChanged);
    }

    choose(w->CBDatierung, Bronzezeit);
    choose(w->CBDatierung2, Spaetbronze);
    unmark(w);
    press(w->CBDatierung, Qt::Key_Right);
    EXPECT_EQ(ids(w->CBDatierung2), (QList<qint32>{Fruehbronze, Spaetbronze}));
    EXPECT_EQ(chosen(w->CBDatierung2), -1);
    EXPECT_TRUE(w->eFundChanged);

    // While a record is being read into the controls the sub dating stays.
    choose(w->CBDatierung2, Spaetbronze);
    unmark(w);
    // The flag is raised around this one key press. The same key dropped the sub dating a moment
    // ago and must now leave both the choice and the mark alone.
    w->isFillingDC = true;
    press(w->CBDatierung, Qt::Key_Right);
    w->isFillingDC = false;
    EXPECT_EQ(chosen(w->CBDatierung2), Spaetbronze);
    EXPECT_FALSE(w->eFundChanged);
    unmark(w);
}

TEST_P(FndChoosers, LeavingAChooserTakesTheEntryItsTextBeginsAndAnEmptyOneStaysEmpty)
{
    frmFndGruppen *w = openWindow("Fundauswertung");
    // The sub choosers have entries to test only once their main choosers are set.
    choose(w->CBMaterialHaupt, Irdenware);
    choose(w->CBDatierung, Bronzezeit);
    for (const char *name : {"CBMaterialHaupt", "CBMaterialUnter", "CBDatierung", "CBDatierung2"}) {
        SCOPED_TRACE(name);
        auto *combo = ctl<QComboBox>(w, name);
        combo->setCurrentIndex(-1);
        focus(combo);
        // Every entry begins with an empty text, so leaving an empty box has to be told apart from
        // leaving a shortened one, or the first entry would be taken.
        focus(w->txtDatVon);
        EXPECT_EQ(chosen(combo), -1);
        EXPECT_EQ(combo->currentText(), QString());

        // A shortened text snaps to its entry; an erased one stays empty.
        const QString first = combo->itemText(0);
        // For the sub-materials the first entry is Pingsdorf: typing "P" completes it, Backspace
        // takes the completion away and leaves "P", and leaving the box brings back the whole name
        // at index 0.
        type(combo, first.left(1));
        press(combo, Qt::Key_Backspace);
        EXPECT_EQ(combo->currentText(), first.left(1));
        focus(w->txtDatVon);
        EXPECT_EQ(combo->currentText(), first);
        EXPECT_EQ(combo->currentIndex(), 0);
        // Puts the cursor behind the text, so that one Backspace per character empties the box,
        // nine for Pingsdorf.
        press(combo, Qt::Key_End);
        for (int i = 0; i < first.size(); ++i)
            press(combo, Qt::Key_Backspace);
        EXPECT_EQ(combo->currentText(), QString());
        focus(w->txtDatVon);
        EXPECT_EQ(chosen(combo), -1);
        EXPECT_EQ(combo->currentText(), QString());
        // The steps above have emptied the main chooser. It is set again because the next name in
        // the loop is its sub chooser, whose list would otherwise be empty.
        if (combo == w->CBMaterialHaupt)
            choose(w->CBMaterialHaupt, Irdenware);
        if (combo == w->CBDatierung)
            choose(w->CBDatierung, Bronzezeit);
    }
    unmark(w);
}

TEST_P(FndChoosers, LockedChooserTakesNoKeysButTheFormComboCompletesAndTheSubPropertyChooses)
{
    frmFndGruppen *w = openWindow("Fundauswertung");
    choose(w->CBMaterialHaupt, Irdenware);
    w->CBMaterialHaupt->setProperty("locked", true);
    unmark(w);
    // Unlocked, the "s" would choose Steinzeug and Delete would empty the box, so an unchanged
    // Irdenware shows that both keys were ignored.
    type(w->CBMaterialHaupt, u("s"));
    press(w->CBMaterialHaupt, Qt::Key_Delete);
    EXPECT_EQ(chosen(w->CBMaterialHaupt), Irdenware);
    EXPECT_EQ(w->CBMaterialHaupt->currentText(), u("Irdenware"));
    EXPECT_FALSE(w->eFundChanged);

    w->CBNutzung->setCurrentIndex(1);
    // The form combo carries the same property, yet typing is expected to work in it as usual.
    w->CBNutzung_Unter->setProperty("locked", true);
    type(w->CBNutzung_Unter, u("s"));
    EXPECT_EQ(chosen(w->CBNutzung_Unter), Schale);

    choose(w->CBEigensHaupt, Oberflaeche);
    w->CBEigensHaupt_Click();
    choose(w->CBEigensUnter, Verzierung);
    w->CBEigensUnter->setProperty("locked", true);
    // The list held glatt until now and no handler is called for the sub combo, so Ritzlinie can
    // only come from the Enter key.
    press(w->CBEigensUnter, Qt::Key_Return);
    EXPECT_EQ(rows(w->LVDetail), QList<qint32>{Ritz});
}

TEST_P(FndChoosers, EnterInThePropertyCombosChoosesAndShowsTheStoredMarks)
{
    // The first id of a pair is the direct parent: Ritzlinie (421) is stored under Verzierung
    // (420), not under Oberfläche.
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 402, 412, 1), (11, 420, 421, 1)"));
    frmFndGruppen *w = openWindow("Fundauswertung");
    type(w->CBEigensHaupt, u("f"));
    // Typing completes the name to Farbe but shows no list yet; that takes the Enter key. The form
    // combo differs and shows its list on typing alone.
    EXPECT_EQ(rows(w->LVDetail), QList<qint32>{});
    press(w->CBEigensHaupt, Qt::Key_Return);
    EXPECT_EQ(rows(w->LVDetail), QList<qint32>{Rot});
    EXPECT_EQ(marked(w->LVDetail), QList<qint32>{Rot});

    press(w->CBEigensHaupt, Qt::Key_Delete);
    type(w->CBEigensHaupt, u("o"));
    press(w->CBEigensHaupt, Qt::Key_Return);
    EXPECT_EQ(rows(w->LVDetail), QList<qint32>{Glatt});
    type(w->CBEigensUnter, u("v"));
    press(w->CBEigensUnter, Qt::Key_Return);
    EXPECT_EQ(rows(w->LVDetail), QList<qint32>{Ritz});
    EXPECT_EQ(marked(w->LVDetail), QList<qint32>{Ritz});
    // No tick was stored by showing the marks.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundDetails"), 2);
}

TEST_P(FndChoosers, TypedFormOrFunctionShowsItsCheckListWithTheStoredMarks)
{
    // The last column tells the kinds apart: 3 for forms, 2 for functions, 1 for properties. The
    // second row names 251 twice, because there the function itself is ticked and not one of its
    // children.
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, FndDetailsKat) VALUES (11, 301, 311, 3), (11, 251, 251, 2)"));
    frmFndGruppen *w = openWindow("Fundauswertung");
    // Filling the combo chooses nothing on its way.
    QSignalSpy choices(w->CBNutzung_Unter, &QComboBox::currentIndexChanged);
    w->CBNutzung->setCurrentIndex(1);
    // A Qt combo makes its first item current when it is filled from empty. An index of 0 or more
    // here would mean that a form was chosen, and its list called for, without the user.
    for (const QList<QVariant> &args : choices)
        EXPECT_LT(args.at(0).toInt(), 0);
    // Flasche is left out for want of the ceramics flag, and the sub forms belong to the check
    // list.
    EXPECT_EQ(ids(w->CBNutzung_Unter), (QList<qint32>{Topf, Schale}));
    EXPECT_EQ(chosen(w->CBNutzung_Unter), -1);
    EXPECT_EQ(rows(w->LVDetailNutzung), QList<qint32>{});

    type(w->CBNutzung_Unter, u("t"));
    EXPECT_EQ(rows(w->LVDetailNutzung), (QList<qint32>{Topf, Henkeltopf}));
    EXPECT_EQ(marked(w->LVDetailNutzung), QList<qint32>{Henkeltopf});

    // Typing the form has sent a real index. It is dropped so that the next loop sees the signals
    // of the switch to the functions alone.
    choices.clear();
    w->CBNutzung->setCurrentIndex(2);
    for (const QList<QVariant> &args : choices)
        EXPECT_LT(args.at(0).toInt(), 0);
    EXPECT_EQ(rows(w->LVDetailNutzung), QList<qint32>{});
    type(w->CBNutzung_Unter, u("k"));
    EXPECT_EQ(rows(w->LVDetailNutzung), (QList<qint32>{Kochen, Schmoren}));
    EXPECT_EQ(marked(w->LVDetailNutzung), QList<qint32>{Kochen});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundDetails"), 2);
}

TEST_P(FndChoosers, MainMaterialChosenAnyWayRefillsTheOfferedStepSequences)
{
    sequences();
    frmFndGruppen *w = openWindow("Restaurierung");
    // With no main material chosen, just the sequence of the whole ceramics class is offered.
    EXPECT_EQ(offered(w->DCBearbeitung), QStringList{u("Keramik reinigen")});
    // Chosen with the mouse.
    choose(w->CBMaterialHaupt, Irdenware);
    EXPECT_EQ(offered(w->DCBearbeitung),
              (QStringList{u("Irdenware festigen"), u("Keramik reinigen")}));
    choose(w->CBMaterialHaupt, Steinzeug);
    EXPECT_EQ(offered(w->DCBearbeitung),
              (QStringList{u("Keramik reinigen"), u("Steinzeug kleben")}));
    // Deleted, then typed.
    press(w->CBMaterialHaupt, Qt::Key_Delete);
    // Delete has to withdraw the sequence of Steinzeug as well, not just empty the combo. The
    // typed "i" must then lead to the same list as the choice by index did.
    EXPECT_EQ(offered(w->DCBearbeitung), QStringList{u("Keramik reinigen")});
    type(w->CBMaterialHaupt, u("i"));
    EXPECT_EQ(chosen(w->CBMaterialHaupt), Irdenware);
    EXPECT_EQ(offered(w->DCBearbeitung),
              (QStringList{u("Irdenware festigen"), u("Keramik reinigen")}));
    unmark(w);
}

TEST_P(FndChoosers, FormPickersFollowTheMaterialAndTheReadForm)
{
    struct Case
    {
        const char *mode;
        qint32 form;
        const char *haupt;
        const char *unter;
        const char *hauptValue;
        const char *unterValue;
    };
    // A stored sub form is split into parent and child, so 311 gives 301 and 311. A stored main
    // form such as 302 leaves the sub picker empty with the value "0", and a stored 0 gives "0"
    // for both.
    const QList<Case> cases = {
        {"Fundauswertung", Henkeltopf, "Topf", "Henkeltopf", "301", "311"},
        {"Fundauswertung", Schale, "Schale", "", "302", "0"},
        {"Fundauswertung", 0, "", "", "0", "0"},
        {"Restaurierung", Henkeltopf, "Topf", "Henkeltopf", "301", "311"},
        {"Restaurierung", Schale, "Schale", "", "302", "0"},
        {"Restaurierung", 0, "", "", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.form));
        // The form is written before the window opens, because the checks below expect it to be
        // read on opening.
        execRaw(u("UPDATE tbEFund SET FndForm = %1 WHERE FndID = 11").arg(c.form));
        frmFndGruppen *w = openWindow(c.mode);
        auto *haupt = ctl<DataCombo>(w, "DCFormHaupt");
        auto *unter = ctl<DataCombo>(w, "DCFormUnter");
        ASSERT_TRUE(haupt && unter);
        // isVisibleTo asks whether the picker itself is hidden, whatever the state of the window
        // around it.
        EXPECT_FALSE(haupt->isVisibleTo(w));
        EXPECT_FALSE(unter->isVisibleTo(w));
        // The pickers offer the forms of the material, the forms list's own.
        EXPECT_EQ(offered(haupt), (QStringList{u("Topf"), u("Schale")}));
        w->CBNutzung->setCurrentIndex(1);
        EXPECT_EQ(texts(w->CBNutzung_Unter), offered(haupt));
        EXPECT_EQ(haupt->text(), u(c.haupt));
        EXPECT_EQ(unter->text(), u(c.unter));
        EXPECT_EQ(w->formHauptText, u(c.hauptValue));
        EXPECT_EQ(w->formUnterText, u(c.unterValue));
        EXPECT_EQ(haupt->toolTip(), u(c.haupt));
        // Reading leaves the find unmarked.
        EXPECT_FALSE(w->eFundChanged);
        EXPECT_FALSE(w->btnSpeichern->isEnabled());
        // The next case opens a new window, so this one is destroyed first, and deletions that
        // were only posted are carried out at once. Afterwards w must not be used.
        delete area.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // On the glass tab the pickers offer glass forms.
    execRaw(u("UPDATE tbEFund SET FndMaterial = 110 WHERE FndID = 12"));
    frmFndGruppen *w = openWindow("Fundauswertung");
    // Glastopf is a glass form too, but as a sub form of Topf it has no place in the main picker.
    w->selectMaterialTab(2);
    EXPECT_EQ(offered(w->DCFormHaupt), QStringList{u("Flasche")});
}

TEST_P(FndChoosers, ChangedMainFormMarksTheFindAndOffersItsSubFormsOfTheMaterial)
{
    frmFndGruppen *w = openWindow("Fundauswertung");
    ASSERT_FALSE(w->eFundChanged);
    w->DCFormHaupt->setBoundText(u("301"));
    EXPECT_TRUE(w->eFundChanged);
    EXPECT_TRUE(w->btnSpeichern->isEnabled());
    EXPECT_EQ(w->formHauptText, u("301"));
    EXPECT_EQ(w->DCFormHaupt->toolTip(), u("Topf"));
    EXPECT_EQ(offered(w->DCFormUnter), QStringList{u("Henkeltopf")});
    // Cleared so that the sub form has to set the mark on its own.
    unmark(w);
    w->DCFormUnter->setBoundText(u("311"));
    EXPECT_EQ(w->formUnterText, u("311"));
    EXPECT_TRUE(w->eFundChanged);
    EXPECT_EQ(w->DCFormUnter->toolTip(), u("Henkeltopf"));
    // Another main form empties the sub form.
    w->DCFormHaupt->setBoundText(u("302"));
    EXPECT_EQ(w->DCFormUnter->text(), QString());
    EXPECT_EQ(offered(w->DCFormUnter), QStringList{});
    // After a change of the main form the value is an empty text, not the "0" that reading a find
    // without a sub form leaves.
    EXPECT_EQ(w->formUnterText, QString());
    // Nothing of it is stored.
    EXPECT_EQ(count("SELECT FndForm FROM tbEFund WHERE FndID = 11"), 0);
    unmark(w);
}

TEST_P(FndChoosers, CheckListButtonsStayHiddenAndATickOrAReadDisablesThem)
{
    frmFndGruppen *w = openWindow("Fundauswertung");
    auto *detail = ctl<QPushButton>(w, "btnDetailSpeichern");
    auto *function = ctl<QPushButton>(w, "btnSpeichernFunktion");
    ASSERT_TRUE(detail && function);
    EXPECT_EQ(detail->parentWidget(), w->Frame[0]);
    EXPECT_EQ(function->parentWidget(), w->FrameNutzung);
    EXPECT_EQ(detail->text(), u("speichern"));
    EXPECT_EQ(function->text(), u("speichern"));
    for (QPushButton *b : {detail, function}) {
        EXPECT_FALSE(b->isVisibleTo(w));
        EXPECT_FALSE(b->isEnabled());
    }

    // Both buttons start disabled, so they are enabled by hand; otherwise the checks after the
    // ticks would hold without any effect of the ticks.
    detail->setEnabled(true);
    function->setEnabled(true);
    choose(w->CBEigensHaupt, Farbe);
    w->CBEigensHaupt_Click();
    w->LVDetail->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(detail->isEnabled());
    // A tick in the property list concerns its own button and leaves that of the form and function
    // list alone.
    EXPECT_TRUE(function->isEnabled());
    w->CBNutzung->setCurrentIndex(1);
    choose(w->CBNutzung_Unter, Schale);
    w->LVDetailNutzung->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(function->isEnabled());
    // The two ticks have stored one row each, without either button being pressed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbFundDetails WHERE FndDetailFndID = 11"), 2);

    detail->setEnabled(true);
    function->setEnabled(true);
    // Reading the record again must disable both buttons, so they were enabled once more just
    // before.
    w->leseDaten();
    EXPECT_FALSE(detail->isEnabled());
    EXPECT_FALSE(function->isEnabled());
    for (QPushButton *b : {detail, function})
        EXPECT_FALSE(b->isVisibleTo(w));
}

// Runs each test above once per database kind, which is why SQL in the tests has to be valid on
// both.
INSTANTIATE_TEST_SUITE_P(Backends, FndChoosers,
                         ::testing::Values(DbBackend::SQLite, DbBackend::PostgreSQL));

} // namespace
