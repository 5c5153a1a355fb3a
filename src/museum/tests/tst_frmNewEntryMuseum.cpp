// The new-object dialog headless on both database kinds: its two questions,
// the field lists and how a choice refills the others, the measure rows,
// the save switch, and its hiding and showing with the museum window.
#include "museum/frmNewEntryMuseum.h"
#include "museum/MuseumWindows.h"
#include "museum/NewEntryLayout.h"
#include "museum/frmMuseum.h"

#include "core/mHelper.h"
#include "sources/frmThumb.h"
#include "testsupport/OpenerStub.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/db/Recordset.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/ScriptedDialogService.h"
#include "core_ui/Twips.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Base fixture that the search and creation fixtures derive from. Its ids, numbers and names are
// quoted in expected lists and SQL texts throughout the tests, so changing or adding a row here
// can shift results in all three suites.
class NewEntry : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        // A skip or a fatal assertion inside the base set-up returns from that function alone.
        // Without this test the inserts below would still run after it. The derived fixtures
        // repeat the check for the same reason after calling this SetUp.
        if (IsSkipped() || HasFatalFailure())
            return;
        Museum::registerWindows();
        // One museum object, so that the museum window opens on it.
        execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                  "MusObj_FndID, MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange, "
                  "lastChangeUserID) VALUES (1, 'Krug', 2, 100, '', 1, ' ', 0, 'm1', "
                  "'2024-01-02 00:00:00', 1)"));
        // Two excavations in one district with "_" in its name, one in a
        // district that the "_" would match as a wildcard, an external one.
        asg(1, "Alpha", "AL", "Nord_1", "Kreis A");
        asg(2, "Beta", "", "Nord11", "Kreis B");
        asg(3, "Gamma", "GA", "Nord_1", "Kreis C");
        // The one row with a FndStID other than 0. It is also the one excavation that list 0
        // offers once the external origin is chosen, and the own-holdings tests expect it to be
        // absent there.
        asg(-13660690, "Extern-Sammlung", "Extern", "", "", -1);
        // Groups 10 and 11 belong to Alpha and group 20 to Beta. Gamma has none, which gives the
        // tests an excavation whose dependent lists must come out empty.
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, Sort2, Sort3) VALUES "
                  "(10, 1, '7', 7, ' ', 0), (11, 1, '8', 8, ' ', 0), (20, 2, '9', 9, ' ', 0)"));
        // The chain from find to excavation runs through the group: 100 to 10 to Alpha, 101 to 11
        // to Alpha, 200 to 20 to Beta. Find 100 is the one the museum object "Krug" points at; 101
        // and 200 are still free to be adopted.
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndInventar, Sort1, Sort2, Sort3) "
                  "VALUES (100, 10, '1', 'Inv-1', 1, ' ', 0), (101, 11, '2', 'Inv-2', 2, ' ', 0), "
                  "(200, 20, '3', 'Inv-3', 3, ' ', 0)"));
        // FndID means a group where FndArt is 1 and a single find where it is 2, so both columns
        // are needed to tell rows apart. Group 11 and find 101 have no row here, which is why
        // Alpha yields one box number of each kind.
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr) VALUES (10, 1, 'K-G10'), "
                  "(20, 1, 'K-G20'), (100, 2, 'K-E100'), (200, 2, 'K-E200')"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3) "
                  "VALUES (1, 1, 'S1', 1, ' ', 0), (2, 2, 'S2', 2, ' ', 0)"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3) VALUES "
                  "(1, 1, 'B1', 1, ' ', 0), (2, 2, 'B2', 2, ' ', 0)"));
        // Sub-materials of "Glas" (1051) and of "Keramik" (1050); a dating
        // with one sub-dating; two measures, one for glass only.
        auswahl(5001, "Flachglas", 0, 1051);
        auswahl(5002, "Irdenware", 0, 1050);
        // A parent of -1 becomes NULL and makes the entry a top-level one. The third argument
        // separates the uses of the table: 0 for materials, 1 for datings, 350 for measures.
        auswahl(6001, "Mittelalter", 1, -1);
        auswahl(6002, "Spätmittelalter", 1, 6001);
        auswahl(7001, "Dicke", 350, -1);
        auswahl(7002, "Länge", 350, -1);
        // The flags Material1 to Material6 follow the order of the classes in list 2. "Dicke" has
        // the second flag alone and "Glas" is the second class, so glass offers "Dicke" and not
        // "Länge"; for the other five it is the reverse.
        execRaw(u("INSERT INTO tbFndMasseDef (DefBezeichnung, Einheit, Material1, Material2, "
                  "Material3, Material4, Material5, Material6) VALUES (7001, 'mm', 0, 1, 0, 0, 0, "
                  "0), (7002, 'cm', 1, 0, 1, 1, 1, 1)"));
    }
    void TearDown() override
    {
        // The dialog was built on the museum window and works on the database, so it goes before
        // the base class tears down and before m_museum is destroyed.
        dlg.reset();
        RecordWindowTest::TearDown();
    }
    void asg(int id, const char *name, const char *mkz, const char *regBez, const char *kreis,
             int fndSt = 0)
    {
        // The texts are pasted between quotes, so a name must not hold an apostrophe. An empty mkz
        // is written as the bare word NULL, as for Beta. QString::arg fills the lowest placeholder
        // left, so a name must not hold a "%" followed by a digit either.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ, AsgRegBez, AsgKreis, FndStID) "
                  "VALUES (%1, '%2', %3, '%4', '%5', %6)")
                    .arg(id)
                    .arg(u(name))
                    .arg(*mkz ? u("'%1'").arg(u(mkz)) : u("NULL"))
                    .arg(u(regBez), u(kreis))
                    .arg(fndSt));
    }
    void auswahl(int id, const char *text, int typ, int parent)
    {
        // The parent is tested for being negative, not for being 0: a parent of 0 would be stored
        // as a reference to the entry with id 0. As in asg, the text goes in unescaped.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
                  "Sortierung) VALUES (%1, '%2', %3, %4, 0)")
                    .arg(id)
                    .arg(u(text))
                    .arg(typ)
                    .arg(parent < 0 ? u("NULL") : QString::number(parent)));
    }
    // The rows with id 0 that references of 0 meet, and the material classes.
    void placeholders()
    {
        // Each insert selects its row under a NOT EXISTS test, so it does nothing where the row is
        // already there and the function may be called repeatedly. The closing UPDATE gives class
        // 100 to the finds present at that moment; a find inserted later keeps its own value.
        const char *const rows[] = {
            "INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, Sortierung) SELECT 0, "
            "'-', 0, 0 WHERE NOT EXISTS (SELECT 1 FROM tbAuswahl WHERE AuswahlID = 0)",
            "INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, Sort3) SELECT 0, 0, '-', 0, "
            "' ', 0 WHERE NOT EXISTS (SELECT 1 FROM tbBefund WHERE BfnID = 0)",
            "INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3) SELECT "
            "0, 0, '-', 0, ' ', 0 WHERE NOT EXISTS (SELECT 1 FROM tbSchnitt WHERE SchnittID = 0)",
            "INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr) SELECT 0, '-' WHERE NOT EXISTS "
            "(SELECT 1 FROM tbBfnKomplex WHERE BfnKomplexID = 0)",
            "INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) SELECT 100, 'Keramik' WHERE NOT "
            "EXISTS (SELECT 1 FROM tbAuswahlTyp WHERE AuswahlTypID = 100)",
            "INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) SELECT 110, 'Glas' WHERE NOT "
            "EXISTS (SELECT 1 FROM tbAuswahlTyp WHERE AuswahlTypID = 110)",
            "UPDATE tbEFund SET FndMaterial = 100",
        };
        for (const char *r : rows)
            execRaw(u(r));
    }
    frmMuseum *museum()
    {
        // Built on first use, after SetUp has stored the object the window opens on. Later calls
        // return the same window, so several dialogs made in one test share it and its creatingNew
        // state.
        if (!m_museum)
            m_museum = std::make_unique<frmMuseum>();
        return m_museum.get();
    }
    // The dialog after its two questions.
    frmNewEntryMuseum *fields(bool extern_, bool komplex)
    {
        // When a test calls this again, the new dialog is constructed before the assignment
        // destroys the old one. Pointers to the old dialog's controls are dangling from then on
        // and have to be fetched anew.
        dlg = std::make_unique<frmNewEntryMuseum>(*museum());
        // The two pairs of buttons count in opposite ways: index 1 is the external origin in the
        // first pair, but index 0 is the find complex in the second. The choice is set before the
        // matching OK handler runs, as that handler acts on it.
        ctl<QRadioButton>(dlg.get(), extern_ ? "OptBtnFund(1)" : "OptBtnFund(0)")->setChecked(true);
        dlg->cmdOKNew_Click();
        ctl<QRadioButton>(dlg.get(), komplex ? "OptBtnKomplex(0)" : "OptBtnKomplex(1)")
            ->setChecked(true);
        dlg->cmdOKFndArt_Click();
        return dlg.get();
    }
    static QStringList entries(QComboBox *cb)
    {
        QStringList out;
        for (int i = 0; i < cb->count(); ++i)
            out << cb->itemText(i);
        return out;
    }
    QComboBox *list(int i) const { return dlg->combo100(i); }
    static void choose(QComboBox *cb, const QString &text)
    {
        // The search is exact and case-sensitive. ASSERT_GE leaves this helper when the text is
        // not found, but the calling test goes on with the list unchanged. Choosing the entry that
        // is already current emits no change signal, so no handler runs.
        const int pos = cb->findText(text);
        ASSERT_GE(pos, 0) << text.toStdString();
        cb->setCurrentIndex(pos);
    }
    // Members are destroyed in reverse order of declaration. Standing before dlg, the window
    // outlives the dialog that was constructed on it, even when TearDown did not reset dlg.
    std::unique_ptr<frmMuseum> m_museum;
    std::unique_ptr<frmNewEntryMuseum> dlg;
};

TEST_P(NewEntry, OkTwiceGivesASingleFindOfTheOwnHoldingsAtTheFieldSize)
{
    dlg = std::make_unique<frmNewEntryMuseum>(*museum());
    // The constructor alone switches the museum window into its creating state, before any
    // question is answered. The end of this test shows the counterpart: destroying the dialog
    // switches it back.
    EXPECT_TRUE(museum()->creatingNew());
    EXPECT_EQ(dlg->size(), QSize(Twips::toPixels(4615), Twips::toPixels(2655)));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblFieldLabel(8)")->text(),
              u("Handelt es sich um einen Fundkomplex oder um einen Einzelfund? "));
    // No radio button is touched before the two clicks, so what follows rests on the preset
    // choices: own holdings and a single find.
    ctl<QPushButton>(dlg.get(), "cmdOKNew")->click();
    ctl<QPushButton>(dlg.get(), "cmdOKFndArt")->click();
    EXPECT_FALSE(dlg->bExtern);
    EXPECT_FALSE(dlg->bKomplex);
    EXPECT_EQ(dlg->size(), QSize(Twips::toPixels(10975), Twips::toPixels(9975)));
    EXPECT_TRUE(ctl<QPushButton>(dlg.get(), "cmdSave")->isEnabled());
    EXPECT_FALSE(ctl<QComboBox>(dlg.get(), "ComboBox100(2)")->isHidden());
    EXPECT_EQ(entries(list(2)), (QStringList{u("Keramik"), u("Glas"), u("Metall"),
                                             u("Organisches Material"), u("Stein"),
                                             u("Sonstiges Material")}));
    dlg.reset();
    EXPECT_FALSE(museum()->creatingNew());
}

TEST_P(NewEntry, ChoosingAnExcavationSyncsItsMarkAndRefillsTheDependentLists)
{
    fields(false, false);
    // This fails solely when the button is enabled while list 0 has a choice. Either of the two
    // alone passes, so it does not pin down whether an excavation is preset.
    EXPECT_FALSE(ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->isEnabled() &&
                 list(0)->currentIndex() >= 0);
    // The counter runs on over the dialog's life and filling the fields has already raised it, so
    // the test compares the difference. Choosing "Alpha" sets "AL" in list 1, whose handler sets
    // list 0 in turn; the limit of 3 shows that this echo dies out.
    const int before = dlg->handlerCalls();
    choose(list(0), u("Alpha"));
    EXPECT_EQ(list(1)->currentText(), u("AL"));
    EXPECT_EQ(entries(list(14)), (QStringList{u("7"), u("8")}));
    // The entry shows the find number, while its data holds the FndGrpID. Here the number "7"
    // stands for group 10, and the later statements filter by that id.
    EXPECT_EQ(list(14)->itemData(0).toInt(), 10);
    EXPECT_EQ(entries(list(12)), QStringList{u("S1")});
    EXPECT_EQ(entries(list(13)), QStringList{u("B1")});
    // List 16 ends with the box numbers of the excavation's single finds.
    EXPECT_EQ(entries(list(16)), QStringList{u("K-E100")});
    EXPECT_TRUE(ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->isEnabled());
    // The choice, the mark it chooses and that mark's own handling: each
    // nesting ends.
    EXPECT_LE(dlg->handlerCalls() - before, 3);

    // Group 11 holds the single find 101. Choosing it narrows list 15 to that find's number and
    // turns list 16 from box numbers into the inventory numbers of the group, hence "Inv-2" where
    // "K-E100" stood.
    choose(list(14), u("8"));
    EXPECT_EQ(entries(list(15)), QStringList{u("2")});
    EXPECT_EQ(entries(list(16)), QStringList{u("Inv-2")});
}

TEST_P(NewEntry, ChoosingAMarkChoosesItsExcavation)
{
    fields(false, false);
    choose(list(1), u("GA"));
    EXPECT_EQ(list(0)->currentText(), u("Gamma"));
    // Gamma has no find groups. The list must be emptied on the change rather than keep entries of
    // whatever it showed before.
    EXPECT_TRUE(entries(list(14)).isEmpty());
}

TEST_P(NewEntry, AnExternalObjectStartsOnTheExternalExcavationWithTheOwnerBox)
{
    fields(true, false);
    // With the external origin list 0 holds one entry and that entry is already chosen. In the
    // district test below a list reduced to one entry stays without a choice.
    EXPECT_EQ(entries(list(0)), QStringList{u("Extern-Sammlung")});
    EXPECT_EQ(list(0)->currentText(), u("Extern-Sammlung"));
    EXPECT_EQ(list(1)->currentText(), u("Extern"));
    EXPECT_FALSE(ctl<QPlainTextEdit>(dlg.get(), "txtMuseum(1)")->isHidden());
    // The owner box holds several lines at its designed height.
    EXPECT_EQ(ctl<QPlainTextEdit>(dlg.get(), "txtMuseum(1)")->height(), Twips::toPixels(2475));
    // The date box's tick stands inside it and leaves the whole date readable.
    auto *date = ctl<QDateEdit>(dlg.get(), "DTPicker");
    auto *tick = ctl<QCheckBox>(dlg.get(), "chkDTPicker");
    EXPECT_FALSE(tick->isChecked());
    EXPECT_GE(date->width(), date->sizeHint().width() + tick->sizeHint().width());
    EXPECT_TRUE(list(8)->isHidden());
    // A mark of an excavation that is not external leaves list 0 without a choice.
    choose(list(1), u("AL"));
    EXPECT_EQ(list(0)->currentIndex(), -1);
}

TEST_P(NewEntry, ADistrictLimitsOnlyItsOwnRowsEvenWithAnUnderscore)
{
    fields(false, false);
    // Alpha is chosen before the district to show that refilling list 0 keeps a choice that is
    // still in the new list. The switch to "Nord11" below shows the other half: Alpha is no longer
    // offered, so the index falls to -1.
    choose(list(0), u("Alpha"));
    choose(list(8), u("Nord_1"));
    // "Nord11" would match "Nord_1" as a pattern; it is another district.
    EXPECT_EQ(entries(list(9)), (QStringList{u("Kreis A"), u("Kreis C")}));
    EXPECT_EQ(entries(list(0)), (QStringList{u("Alpha"), u("Gamma")}));
    EXPECT_EQ(list(0)->currentText(), u("Alpha"));
    choose(list(8), u("Nord11"));
    EXPECT_EQ(entries(list(0)), QStringList{u("Beta")});
    EXPECT_EQ(list(0)->currentIndex(), -1);
}

TEST_P(NewEntry, GlassOffersItsSubMaterialsAndItsMeasuresAndAnEmptyClassAllMeasures)
{
    fields(false, false);
    EXPECT_EQ(entries(ctl<QComboBox>(dlg.get(), "ComboBoxMass(0)")),
              (QStringList{u("Dicke"), u("Länge")}));
    // The class drives two refills: list 3 gets the entries under glass, and the measure rows get
    // the measures flagged for it. "Irdenware" hangs under ceramics and must not appear.
    choose(list(2), u("Glas"));
    EXPECT_EQ(entries(list(3)), QStringList{u("Flachglas")});
    auto *mass = ctl<QComboBox>(dlg.get(), "ComboBoxMass(0)");
    EXPECT_EQ(entries(mass), QStringList{u("Dicke")});
    choose(mass, u("Dicke"));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblValUnit(0)")->text(), u("mm"));
    EXPECT_TRUE(ctl(dlg.get(), "txtVal(0)")->isEnabled());

    // QComboBox::setEditText changes the text and leaves the current index alone. That the index
    // is -1 afterwards is the work of the dialog's own handler, which treats an emptied text as no
    // class and refills the dependent lists.
    list(2)->setEditText(QString());
    EXPECT_EQ(list(2)->currentIndex(), -1);
    EXPECT_TRUE(entries(list(3)).isEmpty());
    EXPECT_EQ(entries(mass), (QStringList{u("Dicke"), u("Länge")}));
    // "Dicke" is offered again after the refill, yet the earlier choice is dropped. With it go its
    // unit and the use of the value box, so a value cannot stand without a measure.
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblValUnit(0)")->text(), u("Einheit"));
    EXPECT_FALSE(ctl(dlg.get(), "txtVal(0)")->isEnabled());
}

TEST_P(NewEntry, ADatingOpensItsSubDatingsAndDeleteEmptiesThem)
{
    fields(false, false);
    choose(list(5), u("Mittelalter"));
    EXPECT_EQ(entries(list(6)), QStringList{u("Spätmittelalter")});
    // One press of Delete clears the whole choice, not a single character, and the sub-datings go
    // with it because they depend on the dating.
    QTest::keyClick(list(5), Qt::Key_Delete);
    EXPECT_EQ(list(5)->currentText(), QString());
    EXPECT_TRUE(entries(list(6)).isEmpty());
}

TEST_P(NewEntry, AfterNeuAnlegenTheFindNumberTakesFreeTextAndTheMandatoryFieldsAreYellow)
{
    fields(false, false);
    choose(list(0), u("Alpha"));
    // While choosing, a typed number is completed to the entry and chosen.
    list(14)->setFocus();
    // Real key events are needed here, since completion reacts to typing and not to setEditText.
    // In this mode the "7" becomes the entry at index 0.
    QTest::keyClicks(list(14), u("7"));
    EXPECT_EQ(list(14)->currentIndex(), 0);
    list(14)->setEditText(QString());
    // From this click on the dialog records a new find instead of searching. The same keystroke
    // then leaves the index at -1, so a number that already exists in the list can still be
    // entered as free text.
    ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->click();
    EXPECT_TRUE(ctl<QPushButton>(dlg.get(), "cmdSearchNew")->isHidden());
    EXPECT_EQ(dlg->size(), QSize(Twips::toPixels(10975), Twips::toPixels(9975)));
    list(14)->setFocus();
    QTest::keyClicks(list(14), u("7"));
    EXPECT_EQ(list(14)->currentText(), u("7"));
    EXPECT_EQ(list(14)->currentIndex(), -1);
    // The yellow base colour marks what a single find must have before it can be saved:
    // excavation, find number and material class. For a find complex the class is left out, as the
    // next test shows.
    for (int i : {0, 14, 2})
        EXPECT_EQ(list(i)->palette().color(QPalette::Base), QColor(255, 255, 192)) << i;
}

TEST_P(NewEntry, AFindComplexNeverMarksTheClassAndDisablesTheFindFields)
{
    fields(false, true);
    // A find complex has neither a material class nor measures of its own, so list 2 and the
    // button for further measure rows are disabled. No excavation is chosen here, and list 16
    // therefore spans the groups of all excavations.
    ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->click();
    EXPECT_NE(list(2)->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_FALSE(list(2)->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(dlg.get(), "cmdAddCTL")->isEnabled());
    // Box numbers of find groups.
    EXPECT_EQ(entries(list(16)), (QStringList{u("K-G10"), u("K-G20")}));
}

TEST_P(NewEntry, TheSaveSwitchFollowsTheMandatoryFields)
{
    for (bool komplex : {true, false}) {
        SCOPED_TRACE(komplex);
        fields(false, komplex);
        auto *save = ctl<QPushButton>(dlg.get(), "cmdSave");
        // The button starts enabled and is judged from the first change on. Choosing the
        // excavation is such a change, and with the number still empty it turns the button off.
        EXPECT_TRUE(save->isEnabled());
        choose(list(0), u("Alpha"));
        EXPECT_FALSE(save->isEnabled());
        // "99" is no entry of the list, so the typed text itself has to set off the check. A find
        // complex is complete with excavation and number; a single find also waits for its class.
        list(14)->setEditText(u("99"));
        EXPECT_EQ(save->isEnabled(), komplex);
        if (!komplex) {
            choose(list(2), u("Metall"));
            EXPECT_TRUE(save->isEnabled());
        }
    }
}

TEST_P(NewEntry, FindAndBoxStatementsInEveryVariant)
{
    const QString notEmpty = isPostgres() ? QString() : u(" AND tbEFund.FndNr NOT LIKE ''");
    fields(false, false);
    // The statement is compared character by character, double blanks included, so reformatting
    // the SQL breaks the test. The condition against empty numbers belongs to the SQLite text
    // alone; the server's text goes straight from IS NOT NULL to the order.
    EXPECT_EQ(dlg->fndStatement(14),
              u("SELECT DISTINCT tbFundGrp.FndNr,  tbFundGrp.Sort1, tbFundGrp.Sort2, "
                "tbFundGrp.Sort3  FROM tbFundGrp WHERE tbFundGrp.FndNr IS NOT NULL") +
                  (isPostgres() ? QString() : u(" AND tbFundGrp.FndNr NOT LIKE ''")) +
                  u(" ORDER BY  tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3 , "
                    "tbFundGrp.FndNr ;"));
    EXPECT_EQ(dlg->kartonStatement(),
              u("SELECT DISTINCT KartonNr FROM tbArchiv WHERE tbArchiv.FndArt = 2 ORDER BY KartonNr"));
    // Only a mark chosen: the single finds of its excavation.
    choose(list(1), u("AL"));
    EXPECT_TRUE(dlg->fndStatement(15).contains(
        u("FROM tbFundGrp, tbEfund WHERE FndAsgNr = 1 AND tbEfund.FndGrpNr =  tbFundGrp.FndGrpID AND ")));
    // Once the excavation is known the group id leads the select list, which is what ends up as
    // the entry's data. Without an excavation the numbers are listed distinct and without an id,
    // since the same number may occur in several excavations.
    EXPECT_TRUE(dlg->fndStatement(14).startsWith(u("SELECT DISTINCT tbFundGrp.FndGrpID, ")));
    // Choosing group "7" narrows the finds and inventory numbers to FndGrpNr 10. The statement for
    // box numbers keeps its filter on the excavation and does not follow the group.
    choose(list(14), u("7"));
    EXPECT_TRUE(dlg->fndStatement(16).contains(u("WHERE FndGrpNr = 10 AND tbEFund.FndInventar")));
    EXPECT_TRUE(dlg->kartonStatement().contains(u("tbArchiv.FndArt = 2 AND FndGrpID = FndGrpNr AND FndAsgNr = 1 ")));
    EXPECT_EQ(entries(list(15)), QStringList{u("1")});

    fields(false, true);
    EXPECT_EQ(dlg->kartonStatement(),
              u("SELECT DISTINCT KartonNr FROM tbArchiv WHERE tbArchiv.FndArt = 1 ORDER BY KartonNr"));
    // For a find complex the filter runs over FndArt 1. Beta owns group 20 and nothing else, so
    // "K-G10" disappears from the list.
    choose(list(0), u("Beta"));
    EXPECT_EQ(entries(list(16)), QStringList{u("K-G20")});
    Q_UNUSED(notEmpty)
}

TEST_P(NewEntry, OnTheServerAnEmptyFindNumberStaysInTheList)
{
    execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, Sort2, Sort3) VALUES "
              "(12, 1, '', 0, ' ', 0)"));
    fields(false, false);
    choose(list(0), u("Alpha"));
    // Both outcomes follow from the statement checked in the test above: SQLite excludes the empty
    // number by a condition, the server's statement has none, and so the blank entry is listed
    // there.
    EXPECT_EQ(entries(list(14)).contains(QString()), isPostgres());
}

TEST_P(NewEntry, MeasureRowsComeAndGoAtTheEndAndScroll)
{
    fields(false, false);
    auto *add = ctl<QPushButton>(dlg.get(), "cmdAddCTL");
    auto *remove = ctl<QPushButton>(dlg.get(), "cmdRemoveCTL");
    auto *bar = dlg->findChild<QScrollBar *>(u("VScroll"));
    auto *scroll = dlg->findChild<QFrame *>(u("FrameScroll"));
    EXPECT_TRUE(remove->isHidden());
    EXPECT_TRUE(bar->isHidden());
    // The first row comes with the dialog and its label ends in a blank; rows added later carry
    // "Einheit" without it. The comparison is exact, so the two texts are not interchangeable.
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblValUnit(0)")->text(), u("Einheit "));
    add->click();
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblMass(1)")->text(), u("Maß 2"));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblVal(1)")->text(), u("Wert 2"));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblValUnit(1)")->text(), u("Einheit"));
    // At 15 twips to the pixel, 1540 twips are 102.67 pixels. They round to 103, and converting
    // back gives 1545 instead of the value that was set. The height of 2025 is 135 whole pixels
    // and survives the round trip.
    EXPECT_EQ(Twips::fromPixels(add->y()), 1545); // 1540 twips, whole pixels
    EXPECT_EQ(Twips::fromPixels(scroll->height()), 2025);
    EXPECT_EQ(scroll->y(), Twips::toPixels(NewEntryLayout::scrollTop(2025, 25)));
    EXPECT_FALSE(bar->isHidden());
    add->click();
    EXPECT_EQ(dlg->lastMassRow, 2);
    EXPECT_EQ(entries(ctl<QComboBox>(dlg.get(), "ComboBoxMass(2)")),
              (QStringList{u("Dicke"), u("Länge")}));
    // Rows leave from the end, so after two clicks row 0 is the last one again. The remove button
    // hides at that point, which keeps the first row from being taken away.
    remove->click();
    remove->click();
    EXPECT_EQ(dlg->lastMassRow, 0);
    EXPECT_EQ(scroll->y(), 0);
    EXPECT_TRUE(remove->isHidden());
    EXPECT_TRUE(bar->isHidden());
    // The row's controls must be gone from the dialog at once, not merely hidden. The next added
    // row uses the same names, and a lookup by name would otherwise find the old control.
    EXPECT_EQ(dlg->findChild<QComboBox *>(u("ComboBoxMass(1)")), nullptr);
}

TEST_P(NewEntry, ValuesAndDatingYearsAreChecked)
{
    fields(false, false);
    // Four checks follow but two answers are queued, one for "abc" and one for "12a". "2,5" with a
    // decimal comma is a valid value, and an empty year is allowed because the dating is optional.
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    auto *val = ctl(dlg.get(), "txtVal(0)");
    val->setText(u("abc"));
    EXPECT_FALSE(dlg->txtVal_Validate(0));
    val->setText(u("2,5"));
    EXPECT_TRUE(dlg->txtVal_Validate(0));
    ctl(dlg.get(), "txtMuseum(109)")->setText(u("12a"));
    EXPECT_FALSE(dlg->txtMuseum_Validate(109));
    ctl(dlg.get(), "txtMuseum(110)")->setText(QString());
    EXPECT_TRUE(dlg->txtMuseum_Validate(110));
    EXPECT_EQ(textsSince(m), (QStringList{u("Bitte eine gültige Zahl bei Maß 1 eingeben!"),
                                          u("Bitte gültige Jahreszahlen bei der Datierung eingeben!")}));
}

TEST_P(NewEntry, AHiddenDialogComesBackInItsStateAndAClosedOneGoes)
{
    frmMuseum *w = museum();
    int runs = 0;
    // The handler stands in for the user while the dialog runs. In the first run it answers the
    // first question and hides the dialog; in the second it checks that the step after that answer
    // is still showing, then rejects.
    dialogs().setDialogHandler(u("frmNewEntryMuseum"), [&](QDialog *d) {
        auto *n = static_cast<frmNewEntryMuseum *>(d);
        ++runs;
        if (runs == 1) {
            n->cmdOKNew_Click();
            d->hide(); // as while a found find is looked at
        } else {
            // Asks whether the frame would be visible if the dialog were, so the result does not
            // depend on the dialog itself being on screen.
            EXPECT_TRUE(n->findChild<QFrame *>(u("Frame1(2)"))->isVisibleTo(n));
            d->reject();
        }
    });
    frmNewEntryMuseum::showFor(*w);
    // Hiding is not closing: the dialog stays loaded and the museum window stays in its creating
    // state, so the second showFor continues with the same dialog. The reject in that run is what
    // unloads it and ends the state.
    EXPECT_TRUE(w->creatingNew());
    ASSERT_NE(frmNewEntryMuseum::loaded(), nullptr);
    frmNewEntryMuseum::showFor(*w);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(w->creatingNew());
    EXPECT_EQ(frmNewEntryMuseum::loaded(), nullptr);
}

TEST_P(NewEntry, TheFieldFrameShowsEveryCaptionWhole)
{
    fields(true, false);
    dlg->show();
    // The captions are joined into one string so that a failure prints which ones are cut off, not
    // just how many.
    EXPECT_EQ(clippedCaptions(dlg.get()).join(u("\n")).toStdString(), "");
}

TEST_P(NewEntry, TheResultFrameWidensAndNarrowsOnlyForSingleFindsWithResults)
{
    fields(false, false);
    // Nothing listed yet: the click on the empty result frame changes nothing.
    auto *frame = dlg->findChild<QFrame *>(u("Frame1(4)"));
    // This local hides the fixture's function list(int) until the end of the test. Where a test
    // declares it, the combo boxes have to be reached through dlg->combo100.
    auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
    list->clear();
    // Before a search the result frame is neither shown nor placed, so the test puts it where a
    // search would. Only then does an unchanged position prove that the click was ignored because
    // the list is empty.
    frame->show();
    frame->move(Twips::toPixels(10815), frame->y());
    dlg->Frame1_Click(4);
    EXPECT_EQ(frame->x(), Twips::toPixels(10815));
    // Finds whose references are 0 need the rows with id 0 to appear in the result. The
    // placeholders must be there before the click on the search button; the count of three below
    // depends on them.
    placeholders();
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    EXPECT_EQ(dlg->size(), QSize(Twips::toPixels(15190), Twips::toPixels(9975)));
    EXPECT_EQ(frame->x(), Twips::toPixels(10815));
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Each click toggles. The first moves the frame left to x 8 and opens column 8 to 3000 twips,
    // the second puts both back. The frame must start in its narrow position, as the search leaves
    // it.
    dlg->Frame1_Click(4);
    EXPECT_EQ(frame->x(), 8);
    EXPECT_EQ(list->columnWidth(8), Twips::toPixels(3000));
    dlg->Frame1_Click(4);
    EXPECT_EQ(frame->x(), Twips::toPixels(10815));
    EXPECT_EQ(list->columnWidth(8), Twips::toPixels(1));
    ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->click();
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(dlg->size(), QSize(Twips::toPixels(10975), Twips::toPixels(9975)));
}

// Tests written with TEST_P run just for the fixtures instantiated like this. Instantiation goes
// by the fixture named in the test, so NewEntrySearch and NewEntryCreate each need a line of their
// own and do not repeat the tests above.
SEDIMO_DB_BACKENDS(NewEntry);

// The finds the search tests look through: three single finds in three
// groups of two excavations, with years, measures, datings, owners, trench
// numbers and days of entry that tell the criteria apart.
class NewEntrySearch : public NewEntry
{
protected:
    void SetUp() override
    {
        NewEntry::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        placeholders();
        // The values are chosen as near misses. Find 200 has a length of 125, which 12,5 would hit
        // if its comma were lost. The entry times 30 April 23:59:59 and 2 May 00:00:00 enclose 1
        // May on both sides. Trench number 12 exists once in each of two excavations.
        const char *const rows[] = {
            "INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, Sort2, Sort3) VALUES "
            "(3, 1, '12', 12, ' ', 0), (4, 2, '12', 12, ' ', 0)",
            "UPDATE tbFundGrp SET FndSchnitt = 3 WHERE FndGrpID = 10",
            "UPDATE tbFundGrp SET FndSchnitt = 4 WHERE FndGrpID = 20",
            "UPDATE tbFundGrp SET FndSchnitt = 1 WHERE FndGrpID = 11",
            "UPDATE tbEFund SET FndJahrVon = 1100, FndJahrBis = 1250, FndDatierung = 6001, FndMemo = "
            "'Randscherbe', FundEingang = '2024-05-01 10:00:00', RestBeschreibung = 'Korrosion' WHERE "
            "FndID = 100",
            "UPDATE tbEFund SET FndJahrVon = 1510, FndJahrBis = 1600, FndDatierung = 6002, FndMemo = "
            "'Boden', FundEingang = '2024-05-02 00:00:00' WHERE FndID = 101",
            "UPDATE tbEFund SET FndJahrVon = 1300, FndJahrBis = 1450, FndMemo = 'Henkel_oben', "
            "FundEingang = '2024-04-30 23:59:59' WHERE FndID = 200",
            "INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID, FndMasseWert) VALUES (100, "
            "7002, 12.5), (100, 7001, 3), (101, 7002, 12.5), (200, 7002, 125)",
            "UPDATE tbArchiv SET Eigentuemer = 'O''Brien' WHERE FndID = 100 AND FndArt = 2",
            "UPDATE tbArchiv SET Eigentuemer = '100%' WHERE FndID = 200 AND FndArt = 2",
            "INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, FndzettelKatMenge) VALUES "
            "(11, 0, '3 Scherben'), (11, 1, '2 Scherben')",
            "UPDATE tbEFund SET FndVerbleib = 'Depot Nord' WHERE FndID = 101",
            "UPDATE tbEFund SET FndLiteratur = 'Müller 1990, 12' WHERE FndID = 200",
            "UPDATE tbEFund SET FndMaterialHaupt = 5002 WHERE FndID IN (100, 101)",
            "UPDATE tbEFund SET FndMaterialUnter = 5004 WHERE FndID = 100",
        };
        for (const char *r : rows)
            execRaw(u(r));
        // A third level of materials: 5004 hangs under "Irdenware", which itself hangs under
        // ceramics. List 3 offers the second level and list 7 the third, and find 100 alone
        // carries this entry.
        auswahl(5004, "Irdenware, grob", 0, 5002);
    }
    // The ids the search lists, in its order.
    QStringList found(bool komplex)
    {
        // Reading the criteria must come before the statement is built, as it turns the dialog's
        // fields into the conditions and into smartSQLValues, which are bound to the statement's
        // placeholders. A find complex and a single find have separate readers.
        if (komplex)
            dlg->getSearchCriteriaAufnahme();
        else
            dlg->getSearchCriteriaEFund();
        QStringList ids;
        Recordset rs = Navigation::executeSQL(dlg->resultStatement(komplex), dlg->smartSQLValues);
        for (; !rs.isEOF(); rs.moveNext())
            ids << rs.field(0).toString();
        return ids;
    }

public:
    // A mouse move without a button over the list's rows, as the pointer makes it.
    static void hover(QTreeWidget *list, const QPoint &at)
    {
        // The event goes straight to the viewport, where the list receives its mouse input.
        // sendEvent returns after the event was handled, so a test can check the effect in its
        // next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
    }
    using RecordWindowTest::script;
    // The lambdas in the case tables receive the fixture as a NewEntrySearch reference. C++ gives
    // a test class, which derives from that type, no access to its protected members through such
    // a reference, so these public functions pass them on.
    QLineEdit *box(const char *name) { return ctl(dlg.get(), name); }
    template <class T> T *c(const char *name) { return ctl<T>(dlg.get(), name); }
    QComboBox *lst(int i) { return dlg->combo100(i); }
    frmNewEntryMuseum *d() { return dlg.get(); }
};

// What happens after a result row's pop-up was shown.
struct ListViewPopUp
{
    const char *name;
    std::function<void(NewEntrySearch &, QTreeWidget *)> act;
};

// Every case runs on a freshly built dialog, so criteria do not add up from one to the next. The
// expected ids are compared in order, which checks the sorting along with the conditions.
TEST_P(NewEntrySearch, CriteriaListTheMatchingSingleFinds)
{
    struct Case
    {
        const char *name;
        std::function<void(NewEntrySearch &)> fill;
        QStringList expected;
    };
    const QList<Case> cases{
        {"no criteria: everything in excavation and number order", [](NewEntrySearch &) {},
         {u("100"), u("101"), u("200")}},
        {"years 1500 and 1200 overlap the spans",
         [](NewEntrySearch &t) {
             // The years are entered the wrong way round and must act like 1200 to 1500. Find 100
             // with 1100 to 1250 overlaps that span, 200 with 1300 to 1450 lies within it, and 101
             // begins at 1510, just after it.
             t.box("txtMuseum(109)")->setText(u("1500"));
             t.box("txtMuseum(110)")->setText(u("1200"));
         },
         {u("100"), u("200")}},
        {"years 1200 and 1500 the same",
         [](NewEntrySearch &t) {
             t.box("txtMuseum(109)")->setText(u("1200"));
             t.box("txtMuseum(110)")->setText(u("1500"));
         },
         {u("100"), u("200")}},
        {"only bis 1400: spans that hold it",
         [](NewEntrySearch &t) { t.box("txtMuseum(110)")->setText(u("1400")); }, {u("200")}},
        {"year 0: no condition", [](NewEntrySearch &t) { t.box("txtMuseum(109)")->setText(u("0")); },
         {u("100"), u("101"), u("200")}},
        {"a measure of 0 is none",
         [](NewEntrySearch &t) {
             // "Länge" stays chosen while its value is 0, and the whole row then sets no
             // condition. All three finds have a length, none of it 0, so a real comparison would
             // list nothing.
             choose(t.c<QComboBox>("ComboBoxMass(0)"), u("Länge"));
             t.box("txtVal(0)")->setText(u("0"));
         },
         {u("100"), u("101"), u("200")}},
        {"an excavation: only its finds", [](NewEntrySearch &t) { choose(t.lst(0), u("Alpha")); },
         {u("100"), u("101")}},
        {"a material class and its main material",
         [](NewEntrySearch &t) {
             // The class has to be chosen first because its choice fills list 3; list 7 in turn is
             // filled by list 3. All finds share class 100, so it is the main material 5002 that
             // leaves out find 200.
             choose(t.lst(2), u("Keramik"));
             choose(t.lst(3), u("Irdenware"));
         },
         {u("100"), u("101")}},
        {"a sub-material too",
         [](NewEntrySearch &t) {
             choose(t.lst(2), u("Keramik"));
             choose(t.lst(3), u("Irdenware"));
             choose(t.lst(7), u("Irdenware, grob"));
         },
         {u("100")}},
        {"the literature anywhere in its text",
         [](NewEntrySearch &t) { t.c<QPlainTextEdit>("txtBoxLit")->setPlainText(u("1990")); },
         {u("200")}},
        {"a description found where the find is kept",
         [](NewEntrySearch &t) { t.c<QPlainTextEdit>("txtBoxDescription")->setPlainText(u("depot")); },
         {u("101")}},
        {"one measure 12,5",
         [](NewEntrySearch &t) {
             // The text with the comma is compared as the number 12.5. Finds 100 and 101 have that
             // length, while the 125 of find 200 must not match.
             choose(t.c<QComboBox>("ComboBoxMass(0)"), u("Länge"));
             t.box("txtVal(0)")->setText(u("12,5"));
         },
         {u("100"), u("101")}},
        {"two measures: a find needs both",
         [](NewEntrySearch &t) {
             choose(t.c<QComboBox>("ComboBoxMass(0)"), u("Länge"));
             t.box("txtVal(0)")->setText(u("12,5"));
             // The second measure row does not exist until this call, so ComboBoxMass(1) can be
             // fetched only afterwards. Find 101 has the length but no thickness and drops out,
             // since both conditions must hold.
             t.d()->cmdAddCTL_Click();
             choose(t.c<QComboBox>("ComboBoxMass(1)"), u("Dicke"));
             t.box("txtVal(1)")->setText(u("3"));
         },
         {u("100")}},
        {"a dating with its sub-datings", [](NewEntrySearch &t) { choose(t.lst(5), u("Mittelalter")); },
         {u("100"), u("101")}},
        {"a finer dating exactly",
         [](NewEntrySearch &t) {
             // A dating chosen in list 5 includes those below it, as the case before shows. The
             // finer choice replaces that by an exact match, so find 100, dated to the parent
             // entry, is no longer listed.
             choose(t.lst(5), u("Mittelalter"));
             choose(t.lst(6), u("Spätmittelalter"));
         },
         {u("101")}},
        {"an owner with an apostrophe",
         [](NewEntrySearch &t) {
             // The small letters still find "O'Brien", and the apostrophe must reach the database
             // as part of the value without ending a text in the SQL.
             t.c<QPlainTextEdit>("txtMuseum(1)")->setPlainText(u("o'brien"));
         },
         {u("100")}},
        {"a percent sign in the owner matches itself too",
         [](NewEntrySearch &t) { t.c<QPlainTextEdit>("txtMuseum(1)")->setPlainText(u("100%")); },
         {u("200")}},
        {"trench 12 of every excavation", [](NewEntrySearch &t) { t.lst(12)->setEditText(u("12")); },
         {u("100"), u("200")}},
        {"the day of entry, not the next one",
         [](NewEntrySearch &t) {
             // The date counts as a criterion once the box is ticked. Find 100 was entered at
             // 10:00 that day, so the comparison has to cover the whole day and not its first
             // moment alone.
             t.c<QDateEdit>("DTPicker")->setDate(QDate(2024, 5, 1));
             t.d()->setDatePickerChecked(true);
         },
         {u("100")}},
        {"a description that reads 0 is none",
         [](NewEntrySearch &t) { t.c<QPlainTextEdit>("txtBoxDescription")->setPlainText(u("0")); },
         {u("100"), u("101"), u("200")}},
        {"an underscore in the description is no wildcard",
         [](NewEntrySearch &t) { t.c<QPlainTextEdit>("txtBoxDescription")->setPlainText(u("_")); },
         {u("200")}},
        {"a percent sign in the description is no wildcard",
         [](NewEntrySearch &t) { t.c<QPlainTextEdit>("txtBoxDescription")->setPlainText(u("%")); },
         {}},
        {"an underscore in the owner stands for itself",
         [](NewEntrySearch &t) { t.c<QPlainTextEdit>("txtMuseum(1)")->setPlainText(u("1_0")); },
         {}},
        {"a description anywhere in the text",
         [](NewEntrySearch &t) { t.c<QPlainTextEdit>("txtBoxDescription")->setPlainText(u("SCHERBE")); },
         {u("100")}},
        {"restoration texts without both switches are not searched",
         [](NewEntrySearch &t) {
             // One switch alone leaves the restoration text unsearched, so "Korrosion" finds
             // nothing although find 100 has it there. The next case sets both switches and finds
             // it.
             mHelper::setModRestaurierung(true);
             t.c<QPlainTextEdit>("txtBoxDescription")->setPlainText(u("Korrosion"));
         },
         {}},
        {"restoration texts with both switches",
         [](NewEntrySearch &t) {
             mHelper::setModRestaurierung(true);
             Module1::setHasRest(true);
             t.c<QPlainTextEdit>("txtBoxDescription")->setPlainText(u("Korrosion"));
         },
         {u("100")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are global and outlive the dialog. They are cleared before each case, as
        // the last ones set them, and again after the loop so that no later test inherits them.
        mHelper::setModRestaurierung(false);
        Module1::setHasRest(false);
        fields(false, false);
        c.fill(*this);
        EXPECT_EQ(found(false), c.expected);
    }
    mHelper::setModRestaurierung(false);
    Module1::setHasRest(false);
}

TEST_P(NewEntrySearch, AFindGroupMatchesByItsTicketQuantities)
{
    fields(false, true);
    // Both ticket rows of group 11 contain the word, yet the group is listed once. The match also
    // ignores case, since the rows read "Scherben".
    ctl<QPlainTextEdit>(dlg.get(), "txtBoxDescription")->setPlainText(u("scherben"));
    EXPECT_EQ(found(true), QStringList{u("11")});
    // A typed "_" or "%" is looked for as itself: no group text holds one.
    for (const char *typed : {"_", "%", "3_S"}) {
        SCOPED_TRACE(typed);
        // "3_S" is the telling one: as a pattern it would match "3 Scherben", with the underscore
        // standing for the blank.
        ctl<QPlainTextEdit>(dlg.get(), "txtBoxDescription")->setPlainText(u(typed));
        EXPECT_EQ(found(true), QStringList());
    }
    // Letter case does not matter, and an "ß" stays itself.
    execRaw(u("UPDATE tbFundGrp SET FndLage = 'An der Straße' WHERE FndGrpID = 20"));
    ctl<QPlainTextEdit>(dlg.get(), "txtBoxDescription")->setPlainText(u("STRAßE"));
    EXPECT_EQ(found(true), QStringList{u("20")});
    ctl<QPlainTextEdit>(dlg.get(), "txtBoxDescription")->clear();
    EXPECT_EQ(found(true), (QStringList{u("10"), u("11"), u("20")}));
}

TEST_P(NewEntrySearch, AYearThatIsNoNumberIsToldAndIgnored)
{
    fields(false, false);
    script({u("msgbox: OK")});
    const int m = mark();
    // The search does not stop at the bad year. It reports it, leaves the condition out and lists
    // all three finds. The text differs from the one txtMuseum_Validate shows for the same entry.
    box("txtMuseum(109)")->setText(u("12a"));
    EXPECT_EQ(found(false).size(), 3);
    EXPECT_EQ(textsSince(m), QStringList{u("Bitte im numerischen Format eingeben!")});
}

TEST_P(NewEntrySearch, SearchingKeepsTheTypedMeasureAndCountsTheRows)
{
    fields(false, false);
    choose(ctl<QComboBox>(dlg.get(), "ComboBoxMass(0)"), u("Länge"));
    box("txtVal(0)")->setText(u("12,5"));
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    // The search needs the value as a number, but the box must keep the text with its comma,
    // because the same box can be used afterwards to record a new find.
    EXPECT_EQ(box("txtVal(0)")->text(), u("12,5"));
    EXPECT_EQ(Navigation::statusText(2), u("Gefundene Datensätze: 2"));
    auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
    ASSERT_EQ(list->columnCount(), 15);
    EXPECT_EQ(list->headerItem()->text(12), Module1::ncSchnitt());
    EXPECT_EQ(list->headerItem()->text(14), Module1::ncAusgrabungsbezeichnung());
    // The first row is find 100, with its number in column 2. The displayed list has 15 columns,
    // while the rows kept in mHelper have 21, so column positions in one cannot be used for the
    // other.
    EXPECT_EQ(list->topLevelItem(0)->text(2), u("1"));
    EXPECT_EQ(list->topLevelItem(0)->text(3), u("-")); // no feature: the placeholder's number
    EXPECT_EQ(mHelper::searchRows().rowCount(), 2);
    EXPECT_EQ(mHelper::searchRows().columnCount(), 21);
}

TEST_P(NewEntrySearch, NothingFoundEmptiesTheListButKeepsItsHeaders)
{
    fields(false, true);
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
    // A first search fills the list on purpose. Without it the empty list after the second search
    // would prove nothing about clearing old rows.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->headerItem()->text(2), u("Dat. von"));
    script({u("msgbox: OK")});
    const int m = mark();
    ctl<QPlainTextEdit>(dlg.get(), "txtBoxDescription")->setPlainText(u("nirgends"));
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Nichts gefunden!")});
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(list->headerItem()->text(2), u("Dat. von"));
    EXPECT_EQ(Navigation::statusText(2), u("Gefundene Datensätze: 0"));
}

TEST_P(NewEntrySearch, ClicksChooseAFindAndANewSearchForgetsIt)
{
    fields(false, false);
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    // The row positions and the height of the viewport are used as click targets, so the dialog
    // has to be shown and laid out before they are read.
    dlg->show();
    auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
    auto *select = ctl<QPushButton>(dlg.get(), "CommandSelect");
    const QPoint row1 = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(dlg->selectedFndID, u("101"));
    EXPECT_TRUE(select->isEnabled());
    // A right click on empty space: no menu, nothing chosen.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                      QPoint(5, list->viewport()->height() - 5));
    EXPECT_EQ(dlg->selectedFndID, QString());
    EXPECT_FALSE(select->isEnabled());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
    ASSERT_TRUE(select->isEnabled());
    // The same find would be in the new result too. The selection is dropped all the same, so that
    // the select button cannot act on a row the user has not chosen in this list.
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    EXPECT_EQ(dlg->selectedFndID, QString());
    EXPECT_FALSE(select->isEnabled());
}

TEST_P(NewEntrySearch, AColumnClickSortsByTextAndFlipsTheOrder)
{
    // With the numbers 1, 10 and 9 the two kinds of order differ: by text it is 1, 10, 9 and by
    // value it would be 1, 9, 10. The second click on the same column turns the order round.
    execRaw(u("UPDATE tbEFund SET FndNr = '10' WHERE FndID = 101"));
    execRaw(u("UPDATE tbEFund SET FndNr = '9' WHERE FndID = 200"));
    fields(false, false);
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
    const auto column2 = [list] {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(2);
        return out;
    };
    dlg->LVFndAnzeige_ColumnClick(2);
    EXPECT_EQ(column2(), (QStringList{u("1"), u("10"), u("9")}));
    dlg->LVFndAnzeige_ColumnClick(2);
    EXPECT_EQ(column2(), (QStringList{u("9"), u("10"), u("1")}));
}

TEST_P(NewEntrySearch, CtrlCCopiesTheSelectedRowsWithoutTheirIds)
{
    // SQLite calls the function char and PostgreSQL chr. The replacement covers both calls in the
    // statement, and on SQLite it replaces the name by itself.
    execRaw(u("UPDATE tbEFund SET FndMemo = 'Rand' || char(13) || char(10) || 'scherbe' WHERE FndID = 100")
                .replace(u("char("), isPostgres() ? u("chr(") : u("char(")));
    fields(false, false);
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
    list->selectAll();
    QGuiApplication::clipboard()->clear();
    // The handler returns true for a key it has dealt with. Ctrl+C also leaves bModKeyDown set,
    // the flag the key handler keeps while Ctrl is down.
    EXPECT_TRUE(dlg->LVFndAnzeige_KeyDown(Qt::Key_C, Qt::ControlModifier));
    const QString text = QGuiApplication::clipboard()->text();
    ASSERT_TRUE(text.endsWith(u("\r\n")));
    // Every row ends with a line break, the last included, so that one is cut off before
    // splitting; otherwise a fourth, empty line would be counted.
    const QStringList lines = text.chopped(2).split(u("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    for (const QString &l : lines)
        EXPECT_EQ(l.split(QLatin1Char('\t')).size(), 14) << l.toStdString();
    EXPECT_EQ(lines.at(0).split(QLatin1Char('\t')).at(7), u("Rand;scherbe"));
    EXPECT_TRUE(dlg->bModKeyDown);
}

TEST_P(NewEntrySearch, ADoubleClickHidesTheDialogAndGoesToTheFindInItsExcavation)
{
    OpenerStub::calls().clear();
    OpenerStub::standIn({"frmAsgEingabe", "frmFndGruppen"});
    for (bool komplex : {false, true}) {
        SCOPED_TRACE(komplex);
        OpenerStub::calls().clear();
        fields(false, komplex);
        ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
        dlg->show();
        auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
        // The click selects the third row, find 200 or group 20, both of Beta. The double-click
        // handler is called directly afterwards and takes the find chosen by that click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(2)).center());
        dlg->LVFndAnzeige_DblClick();
        EXPECT_FALSE(dlg->isVisible());
        const QStringList calls = OpenerStub::calls();
        ASSERT_GE(calls.size(), 2);
        // The jump to excavation 2 has to be among the calls and GotoFund has to be the last one,
        // since the find is looked up in the excavation that is open by then. The second number of
        // GotoFund is 1 for a single find and 0 for a group.
        EXPECT_TRUE(calls.contains(u("geheZu 2"))) << calls.join(u(" | ")).toStdString();
        EXPECT_EQ(calls.last(), komplex ? u("GotoFund 20 0 0") : u("GotoFund 200 1 0"));
    }
    Navigation::resetOpenerForTests();
}


TEST_P(NewEntrySearch, AClickShowsTheFindsPopUpButNotWithCtrlHeld)
{
    fields(false, false);
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    dlg->show();
    auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
    const QPoint row0 = list->visualItemRect(list->topLevelItem(0)).center();
    const QPoint row1 = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0);
    EXPECT_TRUE(frmThumb::shown());
    // Ctrl held: the rows are gathered, and the pop-up closes.
    dlg->LVFndAnzeige_KeyDown(Qt::Key_Control, Qt::ControlModifier);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row1);
    EXPECT_FALSE(frmThumb::shown());
    EXPECT_EQ(list->selectedItems().size(), 2);
    // The pop-up is held statically and not by the dialog, so resetting the dialog does not remove
    // it for the tests that follow.
    frmThumb::unload();
}

TEST_P(NewEntrySearch, TheResultListShowsItsColumnCaptionsWholeInEveryView)
{
    for (bool komplex : {false, true}) {
        SCOPED_TRACE(komplex);
        fields(false, komplex);
        ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
        auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
        ASSERT_GT(list->topLevelItemCount(), 0);
        // The views depend on their order: "list" is the state right after the search, and each
        // further one is reached by one more click that toggles the frame. Find groups have no
        // wide view, so they are checked once.
        const QStringList views = komplex ? QStringList{u("list")}
                                          : QStringList{u("list"), u("wide"), u("narrow")};
        for (const QString &view : views) {
            SCOPED_TRACE(view.toStdString());
            if (view != u("list"))
                dlg->Frame1_Click(4);
            const QStringList cut = clippedColumnCaptions(dlg.get());
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(list->columnWidth(0), 0) << "the id column stays hidden";
        }
    }
}

TEST_P(NewEntrySearch, TheFindsPopUpGoesWithItsRowTheListAndTheDialog)
{
    const ListViewPopUp cases[] = {
        {"the mouse on the next row",
         [](NewEntrySearch &t, QTreeWidget *list) {
             t.hover(list, list->visualItemRect(list->topLevelItem(2)).center());
         }},
        {"the mouse below the rows",
         [](NewEntrySearch &t, QTreeWidget *list) {
             t.hover(list, QPoint(5, list->viewport()->height() - 5));
         }},
        {"the list refilled by a search",
         [](NewEntrySearch &t, QTreeWidget *) {
             ctl<QPushButton>(t.d(), "cmdSearchNew")->click();
         }},
        {"the find adopted",
         [](NewEntrySearch &t, QTreeWidget *) {
             // Two answers are needed, the confirmation and the name of the new object. This case
             // stores an object for find 101, so it can run once per database; the case after it
             // just closes the dialog and is not affected.
             t.script({u("msgbox: Ja"), u("input: Schale")});
             ctl<QPushButton>(t.d(), "CommandSelect")->click();
             EXPECT_TRUE(t.d()->property("closed").toBool());
         }},
        {"the dialog closed", [](NewEntrySearch &t, QTreeWidget *) { t.d()->reject(); }},
    };
    // The fixture's object came with its id: the server's keys go on after it.
    if (isPostgres())
        execRaw(u("SELECT setval(pg_get_serial_sequence('tbmusobj', 'musobj_id'), 1000)"));
    for (const ListViewPopUp &c : cases) {
        SCOPED_TRACE(c.name);
        fields(false, false);
        ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
        dlg->show();
        auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
        // Find 101 is no object yet: it can be adopted.
        const QPoint row = list->visualItemRect(list->topLevelItem(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        // Must be fatal: if the pop-up never opened, the check after the action that it is gone
        // would pass without testing anything.
        ASSERT_TRUE(frmThumb::shown());
        // Moving over the row itself keeps it.
        hover(list, row + QPoint(3, 0));
        EXPECT_TRUE(frmThumb::shown());
        c.act(*this, list);
        EXPECT_FALSE(frmThumb::shown());
        // A box that appears without a queued answer is collected as unexpected. Checking for none
        // shows that the action went through as scripted and did not stop at a question.
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        frmThumb::unload();
    }
}

SEDIMO_DB_BACKENDS(NewEntrySearch);

// A new find recorded by the dialog, and the museum object saved for it.
class NewEntryCreate : public NewEntry
{
protected:
    void SetUp() override
    {
        NewEntry::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Fixes today's date, so the creation tests can expect 2024-06-03 for finds whose date box
        // is not ticked.
        frmNewEntryMuseum::setClock([] { return QDate(2024, 6, 3); });
        // The fixture's rows came with their ids: the server's keys go on after them.
        if (isPostgres()) {
            // Rows inserted with explicit ids do not advance a PostgreSQL sequence, and the next
            // generated key could collide with them. After setval the next key is 1001. A further
            // table filled with fixed ids and then written by the dialog needs an entry here, in
            // lower case as the server stores the names.
            for (const char *key : {"tbmusobj/musobj_id", "tbfundgrp/fndgrpid", "tbefund/fndid",
                                    "tbschnitt/schnittid", "tbbefund/bfnid"}) {
                const QStringList tk = u(key).split(QLatin1Char('/'));
                execRaw(u("SELECT setval(pg_get_serial_sequence('%1', '%2'), 1000)").arg(tk[0], tk[1]));
            }
        }
    }
    void TearDown() override
    {
        // The clock is static, so it is put back here for every other suite that opens the dialog.
        frmNewEntryMuseum::setClock({});
        NewEntry::TearDown();
    }
    // The dialog ready for a new find of excavation Alpha.
    void creating(bool komplex, const char *fndNr, const char *efNr = "")
    {
        fields(false, komplex);
        // The order follows the dialog: the click switches it to recording, which lets list 14
        // take a number already in use, and the excavation is chosen before the numbers because
        // its choice refills their lists.
        ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->click();
        choose(list(0), u("Alpha"));
        list(14)->setEditText(u(fndNr));
        // A find complex has neither a single-find number nor a class; list 2 is disabled for it.
        // Such a test passes its number alone and leaves efNr at its default.
        if (!komplex) {
            list(15)->setEditText(u(efNr));
            choose(list(2), u("Keramik"));
        }
    }
    void save() { ctl<QPushButton>(dlg.get(), "cmdSave")->click(); }
    // Rows of the tables a creation touches.
    QString tableCounts()
    {
        QStringList out;
        // The counts of all ten tables are joined into one text. Equal texts before and after a
        // failed save show in one comparison that nothing was left behind, audit rows in
        // tbProtokoll included.
        for (const char *t : {"tbFundGrp", "tbEFund", "tbArchiv", "tbFndZettelMengen", "tbSchnitt",
                              "tbBefund", "tbSchnittZuordnung", "tbFndMasse", "tbMusObj",
                              "tbProtokoll"})
            out << QString::number(count(u("SELECT COUNT(*) FROM ") + u(t)));
        return out.join(u(" "));
    }
    QStringList audit()
    {
        QStringList out;
        // Ordered by ProtID, so the list reflects the sequence in which the rows were written and
        // the tests can check that sequence as well.
        Recordset rs = Navigation::executeSQL(
            u("SELECT ProtTable, Bezeichnung FROM tbProtokoll ORDER BY ProtID"));
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString() + u(" ") + rs.field(1).toString();
        return out;
    }
    // Makes inserts into the table fail, as a refusing database would.
    void refuseInserts(const char *table)
    {
        // The trigger stays until the database goes and its names are fixed, so a second call in
        // the same test would fail. Updates and deletes still work; inserts into the named table
        // alone are refused.
        if (isPostgres()) {
            execRaw(u("CREATE FUNCTION refuse_insert() RETURNS trigger AS $$ BEGIN RAISE "
                      "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
            execRaw(u("CREATE TRIGGER refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                      "refuse_insert()").arg(u(table)));
        } else {
            // RAISE(ABORT) undoes the failing statement and leaves the transaction open. Rows
            // written earlier in it stay unless the dialog itself rolls back, which is what the
            // failure test relies on.
            execRaw(u("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                      "'refused'); END").arg(u(table)));
        }
    }
};

TEST_P(NewEntryCreate, ANewFindComplexGetsItsTicketsArchiveRowAuditRowsAndItsObject)
{
    creating(true, "12a");
    list(16)->setEditText(u("Inv-9"));
    script({u("input: Vase")});
    save();
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
    const qint32 grp = value(u("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = '12a'")).toInt();
    ASSERT_NE(grp, 0);
    // The number "12a" is split into the sort keys 12, "A" and 0, and the absent feature and
    // trench are stored as 0. Joining with || gives Null as soon as one part is Null, so the
    // comparison also shows that none of these columns is.
    EXPECT_EQ(value(u("SELECT FndAsgNr || '/' || Sort1 || '/' || Sort2 || '/' || Sort3 || '/' || "
                      "FndSonstiges || '/' || FndBfnNr || '/' || FndSchnitt FROM tbFundGrp WHERE "
                      "FndGrpID = %1").arg(grp)).toString(),
              u("1/12/A/0/Erzeugt durch Museumseintrag/0/0"));
    // The two database kinds return the timestamp in different forms; the first ten characters,
    // the date, are the same in both.
    EXPECT_EQ(value(u("SELECT FndDatum FROM tbFundGrp WHERE FndGrpID = %1").arg(grp)).toString().left(10),
              u("2024-06-03"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndZettelMengen WHERE FundGrpID = %1 AND "
                      "FundZettelKatNr BETWEEN 0 AND 5").arg(grp)),
              6);
    EXPECT_EQ(value(u("SELECT KartonNr FROM tbArchiv WHERE FndArt = 1 AND FndID = %1").arg(grp)).toString(),
              u("Inv-9"));
    EXPECT_EQ(value(u("SELECT MusObj_FndArt || '/' || MusObj_FndID || '/' || Sort1 || '/' || "
                      "Sort2 || '/' || Sort3 || '/' || MusObj_Extern FROM tbMusObj WHERE "
                      "MusObj_Bezeichnung = 'Vase'")).toString(),
              u("1/%1/0/VASE/0/0").arg(grp));
    // Three audit rows in the order of writing: group, archive row, object. The six ticket rows
    // are stored without an entry of their own.
    EXPECT_EQ(audit(), (QStringList{u("tbFundGrp 12a"), u("tbArchiv 12a"), u("tbMusObj Vase")}));
    EXPECT_FALSE(museum()->creatingNew());

    // "12_" is another number than "12a", not a pattern.
    creating(true, "12_");
    script({u("input: Vase 2")});
    save();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundGrp WHERE FndNr = '12_'")), 1);
}

TEST_P(NewEntryCreate, AFindComplexNumberTakenWritesNothingAndAsksNothing)
{
    creating(true, "7");
    // Trench S9 does not exist and would normally raise the question whether to make it. The taken
    // number is noticed first, so the two messages are all that appears and no trench is left
    // behind.
    list(12)->setEditText(u("S9"));
    const QString before = tableCounts();
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    save();
    EXPECT_EQ(textsSince(m), (QStringList{u("Die Fundnummer existiert bereits für die gewählte "
                                            "Maßnahme.\r\nBitte geben Sie eine andere ein."),
                                          u("Das Museumsobjekt konnte nicht gespeichert werden.")}));
    EXPECT_EQ(tableCounts(), before);
    EXPECT_TRUE(dlg->isVisibleTo(nullptr) || !dlg->property("closed").toBool());
}

TEST_P(NewEntryCreate, ASingleFindGoesIntoTheExistingGroupAfterTheQuestions)
{
    creating(false, "7", "5");
    list(12)->setEditText(u("S9"));
    list(13)->setEditText(u("B9"));
    // The quantity box holds no number. The save replaces it by 1, in the box as well as in
    // FndMenge, and does not refuse the find.
    ctl(dlg.get(), "txtMuseum(3)")->setText(u("abc"));
    choose(ctl<QComboBox>(dlg.get(), "ComboBoxMass(0)"), u("Länge"));
    ctl(dlg.get(), "txtVal(0)")->setText(u("12,5"));
    // The order of the answers is that of the questions: trench declined, feature accepted, then
    // the object's name. The texts are compared for the first two, as the third is the name
    // question.
    script({u("msgbox: Nein"), u("msgbox: Ja"), u("input: Fibel 1")});
    const int m = mark();
    save();
    EXPECT_EQ(textsSince(m).mid(0, 2),
              (QStringList{u("Schnitt S9 gibt es noch nicht.\r\nMöchten Sie Schnitt S9 anlegen?"),
                           u("Befund B9 gibt es noch nicht.\r\nMöchten Sie Befund B9 anlegen?")}));
    // Group 7 exists already as id 10, and for a single find that is no obstacle: the find is
    // added to it and no second group appears. The audit list below accordingly has no entry for
    // tbFundGrp.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundGrp WHERE FndNr = '7'")), 1);
    const qint32 ef = value(u("SELECT FndID FROM tbEFund WHERE FndNr = '5' AND FndGrpNr = 10")).toInt();
    ASSERT_NE(ef, 0);
    EXPECT_EQ(ctl(dlg.get(), "txtMuseum(3)")->text(), u("1"));
    EXPECT_EQ(value(u("SELECT FndMenge || '/' || FndMaterial || '/' || FndVerbleib FROM tbEFund "
                      "WHERE FndID = %1").arg(ef)).toString(),
              u("1/100/Erzeugt durch Museumseintrag"));
    EXPECT_EQ(value(u("SELECT FundEingang FROM tbEFund WHERE FndID = %1").arg(ef)).toString().left(10),
              u("2024-06-03"));
    EXPECT_DOUBLE_EQ(value(u("SELECT FndMasseWert FROM tbFndMasse WHERE FndMasseFndID = %1").arg(ef)).toDouble(),
                     12.5);
    // The feature was made, the trench declined: no link.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = 'S9'")), 0);
    EXPECT_EQ(value(u("SELECT BfnMemo FROM tbBefund WHERE BfnNr = 'B9'")).toString(),
              u("Erzeugt durch Museumseintrag"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung")), 0);
    EXPECT_EQ(audit(), (QStringList{u("tbBefund B9"), u("tbEFund 5"), u("tbArchiv 5"),
                                    u("tbMusObj Fibel 1")}));
}

TEST_P(NewEntryCreate, ANewFindGroupIsStoredWithItsTrenchAndFeature)
{
    struct Case
    {
        const char *fndNr;
        const char *schnitt; // S1 is recorded in Alpha, S7 is made
        QStringList answers;
    };
    const Case cases[] = {
        {"30", "S1", {u("input: Topf 30")}},
        {"31", "S7", {u("msgbox: Ja"), u("input: Topf 31")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fndNr);
        creating(true, c.fndNr);
        list(12)->setEditText(u(c.schnitt));
        list(13)->setEditText(u("B1"));
        script(c.answers);
        save();
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        // The trench is looked up by number and excavation together, because numbers repeat
        // between excavations. The group must store this id, whether the trench was found or made
        // during the save.
        const qint32 schnitt = value(u("SELECT SchnittID FROM tbSchnitt WHERE SchnittNr = '%1' "
                                       "AND SchnittAsgNr = 1")
                                         .arg(u(c.schnitt)))
                                   .toInt();
        ASSERT_NE(schnitt, 0);
        EXPECT_EQ(value(u("SELECT FndSchnitt || '/' || FndBfnNr FROM tbFundGrp WHERE FndNr = '%1' "
                          "AND FndAsgNr = 1")
                            .arg(u(c.fndNr)))
                      .toString(),
                  u("%1/1").arg(schnitt));
    }
    // The trench made is one of its own, not the recorded one.
    EXPECT_NE(value(u("SELECT SchnittID FROM tbSchnitt WHERE SchnittNr = 'S7'")).toInt(), 1);
}

TEST_P(NewEntryCreate, ATickedDateIsTheNewFindsDate)
{
    struct Case
    {
        bool komplex;
        const char *fndNr, *efNr, *column;
    };
    // The two kinds keep the date in different places: the group in FndDatum, the single find in
    // FundEingang. The clock of the fixture says 3 June, so 1 May can only come from the date box.
    const Case cases[] = {{true, "34", "", "SELECT FndDatum FROM tbFundGrp WHERE FndNr = '34'"},
                          {false, "35", "1", "SELECT FundEingang FROM tbEFund WHERE FndGrpNr = "
                                             "(SELECT FndGrpID FROM tbFundGrp WHERE FndNr = '35')"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fndNr);
        creating(c.komplex, c.fndNr, c.efNr);
        ctl<QDateEdit>(dlg.get(), "DTPicker")->setDate(QDate(2024, 5, 1));
        dlg->setDatePickerChecked(true);
        script({u("input: Krug ") + u(c.fndNr)});
        save();
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        EXPECT_EQ(value(u(c.column)).toString().left(10), u("2024-05-01"));
    }
}

TEST_P(NewEntryCreate, ANewSingleFindGetsTheSortKeysOfItsNumber)
{
    struct Case
    {
        const char *efNr, *keys;
    };
    // A number without a text part gets an empty text, not Null, which
    // would sort first on the one database kind and last on the other.
    const Case cases[] = {{"12a", "12/A/0"}, {"3", "3//0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.efNr);
        creating(false, "7", c.efNr);
        script({u("input: Fibel ") + u(c.efNr)});
        save();
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        // COALESCE is needed because joining with a Null gives Null for the whole text. With it a
        // Null in Sort2 would show up as "3/<Null>/0" in the failure message.
        EXPECT_EQ(value(u("SELECT Sort1 || '/' || COALESCE(Sort2, '<Null>') || '/' || Sort3 FROM "
                          "tbEFund WHERE FndNr = '%1' AND FndGrpNr = 10")
                            .arg(u(c.efNr)))
                      .toString(),
                  u(c.keys));
    }
}

TEST_P(NewEntryCreate, AnExistingTrenchAndFeatureAreLinkedOnce)
{
    for (const char *name : {"Krug 7", "Krug 8"}) {
        SCOPED_TRACE(name);
        // The sixth character of the name, 7 or 8, serves as the single-find number. The two finds
        // differ but name the same trench and feature, so the second save must recognise the link
        // of the first.
        creating(false, "8", name[5] == '7' ? "7" : "8");
        list(12)->setEditText(u("S1"));
        list(13)->setEditText(u("B1"));
        script({u("input: ") + u(name)});
        save();
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnittZuordnung WHERE BfnID = 1 AND SchnittID = 1")), 1);
}

TEST_P(NewEntryCreate, ASingleFindNumberTakenReturnsTheFindThatIsAlreadyAnObject)
{
    // Find 1 of group 7 is find 100, for which the object "Krug" exists. One message names the
    // object, and the general failure message does not follow it as it does for a taken group
    // number.
    creating(false, "7", "1");
    const QString before = tableCounts();
    script({u("msgbox: OK")});
    const int m = mark();
    QGuiApplication::clipboard()->clear();
    save();
    EXPECT_EQ(textsSince(m), QStringList{u("Dieser Fund ist schon als Museumsobjekt mit der "
                                           "Bezeichnung: Krug erfasst.\r\nDie Objektbezeichnung "
                                           "wurde in die Zwischenablage kopiert.")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("Krug"));
    EXPECT_EQ(tableCounts(), before);
}

TEST_P(NewEntryCreate, AFailurePartWayLeavesNothingOfTheFind)
{
    // Group 77 is new and has to be stored before its find can refer to it. Refusing the find's
    // insert therefore makes the save fail with the group already written, and the unchanged
    // counts show that it was taken back.
    refuseInserts("tbEFund");
    creating(false, "77", "1");
    const QString before = tableCounts();
    script({u("error: 2"), u("msgbox: OK")});
    const int m = mark();
    save();
    EXPECT_EQ(textsSince(m).last(), u("Das Museumsobjekt konnte nicht gespeichert werden."));
    EXPECT_EQ(tableCounts(), before);
}

TEST_P(NewEntryCreate, EachMissingFieldIsToldBeforeTheGeneralMessage)
{
    const QString general = u("Das Museumsobjekt konnte nicht gespeichert werden.");
    struct Case
    {
        const char *message;
        int unset; // the list left empty
    };
    const Case cases[] = {{"Sie haben keine Maßnahme gewählt.", 0},
                          {"Sie haben keine Fundnummer eingegeben.", 14},
                          {"Sie müssen wenigstens eine Materialkategorie angeben", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        creating(false, "99", "1");
        // List 14 holds free text, so emptying it means clearing the text. The other two hold a
        // choice from their entries and are emptied through the index.
        if (c.unset == 14)
            list(14)->setEditText(QString());
        else
            list(c.unset)->setCurrentIndex(-1);
        script({u("msgbox: OK"), u("msgbox: OK")});
        const int m = mark();
        // The handler is called directly because the save button is disabled while a mandatory
        // field is empty, and click() does nothing on a disabled button.
        dlg->cmdSave_Click();
        EXPECT_EQ(textsSince(m), (QStringList{u(c.message), general}));
    }
    creating(false, "99", "");
    script({u("msgbox: OK")});
    int m = mark();
    // Called on its own, this step returns 0 and shows its one message. The general message
    // belongs to cmdSave_Click, which is why it is absent here and present in the cases above.
    EXPECT_EQ(dlg->saveNewEFund(), 0);
    EXPECT_EQ(textsSince(m), QStringList{u("Sie haben keine Einzelfundnummer eingegeben.")});
    // A find complex without a number: only the general message.
    creating(true, "");
    script({u("msgbox: OK")});
    m = mark();
    dlg->cmdSave_Click();
    EXPECT_EQ(textsSince(m), QStringList{general});
}

TEST_P(NewEntryCreate, TheObjectNameIsAskedUntilItIsFreeAndStoredAsTyped)
{
    // As a search pattern "Fibel_1" would match "Fibel11", the underscore standing for the first
    // 1. The row makes sure that the test for a free name compares the name literally.
    execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, MusObj_FndID, "
              "MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange, lastChangeUserID) VALUES "
              "(2, 'Fibel11', 2, 101, '', 0, 'FIBEL', 11, 'm2', '2024-01-02 00:00:00', 1)"));
    struct Case
    {
        const char *name;
        const char *keys;
    };
    // A name is split into a leading number, a text in capitals and a trailing number; a part that
    // is absent counts as 0. "Fibel_1" gives 0, FIBEL_ and 1. The eleven digits of the last name
    // are cut to their first nine.
    const Case cases[] = {{"Fibel_1", "0/FIBEL_/1"},
                          {"O'Neil's Krug", "0/O'NEIL'S KRUG/0"},
                          {"12345678901 Krug", "123456789/KRUG/0"}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        creating(false, "50", QByteArray::number(++n).constData());
        // Cancel first: nothing is written and the dialog stays; the find
        // made stays and is taken again by the next save.
        script({u("input: <cancel>")});
        save();
        const int objects = count(u("SELECT COUNT(*) FROM tbMusObj"));
        EXPECT_FALSE(dlg->property("closed").toBool());
        // The names are compared without regard to case, so "krug" collides with the stored
        // "Krug". After the message the question comes again, and the second name is accepted.
        script({u("input: krug"), u("msgbox: OK"), u("input: ") + u(c.name)});
        const int m = mark();
        save();
        EXPECT_EQ(textsSince(m).at(1), u("Die Bezeichnung existiert schon, geben Sie bitte eine "
                                         "andere ein.\r\nDrücken Sie OK, um es zu wiederholen."));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusObj")), objects + 1);
        // The name is bound as a value and not pasted into the SQL, because one of the cases
        // contains an apostrophe.
        Recordset rs = Navigation::executeSQL(
            u("SELECT Sort1, Sort2, Sort3, MusObj_SonstInvNr FROM tbMusObj WHERE "
              "MusObj_Bezeichnung = ?"),
            {u(c.name)});
        ASSERT_FALSE(rs.isEOF());
        EXPECT_EQ(rs.field(0).toString() + u("/") + rs.field(1).toString() + u("/") +
                      rs.field(2).toString(),
                  u(c.keys));
        EXPECT_EQ(rs.field(3).toString(), QString());
    }
    // Each case saved twice, once cancelled at the name and once completed. Three finds for three
    // cases show that the second save took up the find of the first and did not make another.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbEFund WHERE FndGrpNr = (SELECT FndGrpID FROM "
                      "tbFundGrp WHERE FndNr = '50')")),
              3);
}

// The question for the new object's designation takes no more than its
// column holds: a name of 300 characters is stored as its first 255 on every
// kind, not refused by the server.
TEST_P(NewEntryCreate, TheDesignationQuestionTakesNoMoreThanItsColumnHolds)
{
    creating(false, "51", "1");
    // The last character differs from the rest, so the check on the first 255 would fail if the
    // end of the text were kept. A single input and no further box shows that the name was
    // shortened without a message.
    const QString typed = QString(299, QLatin1Char('v')) + u("Z");
    script({u("input: ") + typed});
    const int m = mark();
    save();
    EXPECT_EQ(kindsSince(m), QStringList{u("input")});
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusObj WHERE MusObj_Bezeichnung = '%1'")
                        .arg(typed.left(255))),
              1);
}

TEST_P(NewEntryCreate, ARefusedObjectInsertWritesNoAuditRowAndKeepsTheDialog)
{
    creating(true, "60");
    script({u("input: <cancel>")});
    save(); // the group alone: the name is cancelled
    // The refusal is set up after the group has been stored. The failure then concerns the
    // object's insert alone, and the count of audit rows is taken with the group's own entries
    // already in it.
    refuseInserts("tbMusObj");
    const int audits = count(u("SELECT COUNT(*) FROM tbProtokoll"));
    script({u("input: Vase"), u("error: 2"), u("msgbox: OK")});
    const int m = mark();
    EXPECT_FALSE(dlg->saveNewMusObj(value(u("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = '60'")).toInt()));
    EXPECT_EQ(textsSince(m).last(), u("Das Museumsobjekt konnte nicht gespeichert werden."));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), audits);
    EXPECT_FALSE(dlg->property("closed").toBool());
}

TEST_P(NewEntryCreate, AdoptingAsksAndCountsOnlyObjectsOfTheSameKind)
{
    // The same id 100 is tried as a group and as a single find. As a group the question comes,
    // because the stored object has FndArt 2; as a single find the message about the existing
    // object comes instead of the question.
    fields(false, true);
    // Single find 100 is the object "Krug"; a find group 100 is not.
    dlg->selectedFndID = u("100");
    script({u("msgbox: Nein")});
    const int m = mark();
    const QString before = tableCounts();
    dlg->CommandSelect_Click();
    EXPECT_EQ(textsSince(m), QStringList{u("Möchten Sie diesen Fund übernehmen?")});
    EXPECT_EQ(tableCounts(), before);
    fields(false, false);
    dlg->selectedFndID = u("100");
    script({u("msgbox: OK")});
    const int m2 = mark();
    dlg->CommandSelect_Click();
    EXPECT_TRUE(textsSince(m2).value(0).startsWith(u("Dieser Fund ist schon als Museumsobjekt")));
}


TEST_P(NewEntryCreate, AnAdoptedFindIsMarkedExternalOnlyFromTheExternalOrigin)
{
    struct Case
    {
        bool extern_;
        const char *fndId, *name, *stored;
    };
    // The expected texts are kind, find id and external mark. Find 101 belongs to Alpha, an own
    // excavation, and is still marked 1, so the mark follows the dialog's first answer and not the
    // excavation of the find.
    const Case cases[] = {{true, "101", "Schale", "2/101/1"}, {false, "200", "Becher", "2/200/0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fields(c.extern_, false);
        dlg->selectedFndID = u(c.fndId);
        script({u("msgbox: Ja"), u("input: ") + u(c.name)});
        dlg->CommandSelect_Click();
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        EXPECT_EQ(value(u("SELECT MusObj_FndArt || '/' || MusObj_FndID || '/' || MusObj_Extern "
                          "FROM tbMusObj WHERE MusObj_Bezeichnung = '%1'")
                            .arg(u(c.name)))
                      .toString(),
                  u(c.stored));
    }
}

TEST_P(NewEntryCreate, AMeasureSearchedThenCreatedIsStoredAsTyped)
{
    placeholders();
    fields(false, false);
    choose(list(0), u("Alpha"));
    choose(list(2), u("Keramik"));
    choose(ctl<QComboBox>(dlg.get(), "ComboBoxMass(0)"), u("Länge"));
    ctl(dlg.get(), "txtVal(0)")->setText(u("12,5"));
    script({u("msgbox: OK")}); // nothing of that length yet
    // The base fixture has no stored measures, so the search ends with the message and the dialog
    // goes on to recording. The measure row is not filled in again: the value saved below is the
    // one typed before the search.
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->click();
    list(14)->setEditText(u("40"));
    list(15)->setEditText(u("1"));
    script({u("input: Becher")});
    save();
    EXPECT_DOUBLE_EQ(value(u("SELECT FndMasseWert FROM tbFndMasse, tbEFund WHERE FndMasseFndID = "
                             "FndID AND tbEFund.FndNr = '1' AND FndGrpNr = (SELECT FndGrpID FROM "
                             "tbFundGrp WHERE FndNr = '40')")).toDouble(),
                     12.5);
}

SEDIMO_DB_BACKENDS(NewEntryCreate);


} // namespace
