// The new-object dialog headless on both database kinds: its two questions,
// the field lists and how a choice refills the others, the measure rows,
// the save switch, and its hiding and showing with the museum window.
#include "museum/frmNewEntryMuseum.h"
#include "museum/MuseumWindows.h"
#include "museum/NewEntryLayout.h"
#include "museum/frmMuseum.h"

#include "core/mHelper.h"
#include "core_ui/ScriptedDialogService.h"
#include "core_ui/Twips.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QComboBox>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

class NewEntry : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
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
        asg(-13660690, "Extern-Sammlung", "Extern", "", "", -1);
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndAsgNr, FndNr, Sort1, Sort2, Sort3) VALUES "
                  "(10, 1, '7', 7, ' ', 0), (11, 1, '8', 8, ' ', 0), (20, 2, '9', 9, ' ', 0)"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndGrpNr, FndNr, FndInventar, Sort1, Sort2, Sort3) "
                  "VALUES (100, 10, '1', 'Inv-1', 1, ' ', 0), (101, 11, '2', 'Inv-2', 2, ' ', 0), "
                  "(200, 20, '3', 'Inv-3', 3, ' ', 0)"));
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
        auswahl(6001, "Mittelalter", 1, -1);
        auswahl(6002, "Spätmittelalter", 1, 6001);
        auswahl(7001, "Dicke", 350, -1);
        auswahl(7002, "Länge", 350, -1);
        execRaw(u("INSERT INTO tbFndMasseDef (DefBezeichnung, Einheit, Material1, Material2, "
                  "Material3, Material4, Material5, Material6) VALUES (7001, 'mm', 0, 1, 0, 0, 0, "
                  "0), (7002, 'cm', 1, 0, 1, 1, 1, 1)"));
    }
    void TearDown() override
    {
        dlg.reset();
        RecordWindowTest::TearDown();
    }
    void asg(int id, const char *name, const char *mkz, const char *regBez, const char *kreis,
             int fndSt = 0)
    {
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
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, AuswahlNr, "
                  "Sortierung) VALUES (%1, '%2', %3, %4, 0)")
                    .arg(id)
                    .arg(u(text))
                    .arg(typ)
                    .arg(parent < 0 ? u("NULL") : QString::number(parent)));
    }
    frmMuseum *museum()
    {
        if (!m_museum)
            m_museum = std::make_unique<frmMuseum>();
        return m_museum.get();
    }
    // The dialog after its two questions.
    frmNewEntryMuseum *fields(bool extern_, bool komplex)
    {
        dlg = std::make_unique<frmNewEntryMuseum>(*museum());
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
        const int pos = cb->findText(text);
        ASSERT_GE(pos, 0) << text.toStdString();
        cb->setCurrentIndex(pos);
    }
    std::unique_ptr<frmMuseum> m_museum;
    std::unique_ptr<frmNewEntryMuseum> dlg;
};

TEST_P(NewEntry, OkTwiceGivesASingleFindOfTheOwnHoldingsAtTheFieldSize)
{
    dlg = std::make_unique<frmNewEntryMuseum>(*museum());
    EXPECT_TRUE(museum()->creatingNew());
    EXPECT_EQ(dlg->size(), QSize(Twips::toPixels(4615), Twips::toPixels(2655)));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblFieldLabel(8)")->text(),
              u("Handelt es sich um einen Fundkomplex oder um einen Einzelfund? "));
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
    EXPECT_FALSE(ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->isEnabled() &&
                 list(0)->currentIndex() >= 0);
    const int before = dlg->handlerCalls();
    choose(list(0), u("Alpha"));
    EXPECT_EQ(list(1)->currentText(), u("AL"));
    EXPECT_EQ(entries(list(14)), (QStringList{u("7"), u("8")}));
    EXPECT_EQ(list(14)->itemData(0).toInt(), 10);
    EXPECT_EQ(entries(list(12)), QStringList{u("S1")});
    EXPECT_EQ(entries(list(13)), QStringList{u("B1")});
    // List 16 ends with the box numbers of the excavation's single finds.
    EXPECT_EQ(entries(list(16)), QStringList{u("K-E100")});
    EXPECT_TRUE(ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->isEnabled());
    // The choice, the mark it chooses and that mark's own handling: each
    // nesting ends.
    EXPECT_LE(dlg->handlerCalls() - before, 3);

    choose(list(14), u("8"));
    EXPECT_EQ(entries(list(15)), QStringList{u("2")});
    EXPECT_EQ(entries(list(16)), QStringList{u("Inv-2")});
}

TEST_P(NewEntry, ChoosingAMarkChoosesItsExcavation)
{
    fields(false, false);
    choose(list(1), u("GA"));
    EXPECT_EQ(list(0)->currentText(), u("Gamma"));
    EXPECT_TRUE(entries(list(14)).isEmpty());
}

TEST_P(NewEntry, AnExternalObjectStartsOnTheExternalExcavationWithTheOwnerBox)
{
    fields(true, false);
    EXPECT_EQ(entries(list(0)), QStringList{u("Extern-Sammlung")});
    EXPECT_EQ(list(0)->currentText(), u("Extern-Sammlung"));
    EXPECT_EQ(list(1)->currentText(), u("Extern"));
    EXPECT_FALSE(ctl(dlg.get(), "txtMuseum(1)")->isHidden());
    EXPECT_TRUE(list(8)->isHidden());
    // A mark of an excavation that is not external leaves list 0 without a choice.
    choose(list(1), u("AL"));
    EXPECT_EQ(list(0)->currentIndex(), -1);
}

TEST_P(NewEntry, ADistrictLimitsOnlyItsOwnRowsEvenWithAnUnderscore)
{
    fields(false, false);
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
    choose(list(2), u("Glas"));
    EXPECT_EQ(entries(list(3)), QStringList{u("Flachglas")});
    auto *mass = ctl<QComboBox>(dlg.get(), "ComboBoxMass(0)");
    EXPECT_EQ(entries(mass), QStringList{u("Dicke")});
    choose(mass, u("Dicke"));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblValUnit(0)")->text(), u("mm"));
    EXPECT_TRUE(ctl(dlg.get(), "txtVal(0)")->isEnabled());

    list(2)->setEditText(QString());
    EXPECT_EQ(list(2)->currentIndex(), -1);
    EXPECT_TRUE(entries(list(3)).isEmpty());
    EXPECT_EQ(entries(mass), (QStringList{u("Dicke"), u("Länge")}));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblValUnit(0)")->text(), u("Einheit"));
    EXPECT_FALSE(ctl(dlg.get(), "txtVal(0)")->isEnabled());
}

TEST_P(NewEntry, ADatingOpensItsSubDatingsAndDeleteEmptiesThem)
{
    fields(false, false);
    choose(list(5), u("Mittelalter"));
    EXPECT_EQ(entries(list(6)), QStringList{u("Spätmittelalter")});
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
    QTest::keyClicks(list(14), u("7"));
    EXPECT_EQ(list(14)->currentIndex(), 0);
    list(14)->setEditText(QString());
    ctl<QPushButton>(dlg.get(), "cmdNewObjekt")->click();
    EXPECT_TRUE(ctl<QPushButton>(dlg.get(), "cmdSearchNew")->isHidden());
    EXPECT_EQ(dlg->size(), QSize(Twips::toPixels(10975), Twips::toPixels(9975)));
    list(14)->setFocus();
    QTest::keyClicks(list(14), u("7"));
    EXPECT_EQ(list(14)->currentText(), u("7"));
    EXPECT_EQ(list(14)->currentIndex(), -1);
    for (int i : {0, 14, 2})
        EXPECT_EQ(list(i)->palette().color(QPalette::Base), QColor(255, 255, 192)) << i;
}

TEST_P(NewEntry, AFindComplexNeverMarksTheClassAndDisablesTheFindFields)
{
    fields(false, true);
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
        EXPECT_TRUE(save->isEnabled());
        choose(list(0), u("Alpha"));
        EXPECT_FALSE(save->isEnabled());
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
    EXPECT_TRUE(dlg->fndStatement(14).startsWith(u("SELECT DISTINCT tbFundGrp.FndGrpID, ")));
    choose(list(14), u("7"));
    EXPECT_TRUE(dlg->fndStatement(16).contains(u("WHERE FndGrpNr = 10 AND tbEFund.FndInventar")));
    EXPECT_TRUE(dlg->kartonStatement().contains(u("tbArchiv.FndArt = 2 AND FndGrpID = FndGrpNr AND FndAsgNr = 1 ")));
    EXPECT_EQ(entries(list(15)), QStringList{u("1")});

    fields(false, true);
    EXPECT_EQ(dlg->kartonStatement(),
              u("SELECT DISTINCT KartonNr FROM tbArchiv WHERE tbArchiv.FndArt = 1 ORDER BY KartonNr"));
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
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblValUnit(0)")->text(), u("Einheit "));
    add->click();
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblMass(1)")->text(), u("Maß 2"));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblVal(1)")->text(), u("Wert 2"));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), "lblValUnit(1)")->text(), u("Einheit"));
    EXPECT_EQ(Twips::fromPixels(add->y()), 1545); // 1540 twips, whole pixels
    EXPECT_EQ(Twips::fromPixels(scroll->height()), 2025);
    EXPECT_EQ(scroll->y(), Twips::toPixels(NewEntryLayout::scrollTop(2025, 25)));
    EXPECT_FALSE(bar->isHidden());
    add->click();
    EXPECT_EQ(dlg->lastMassRow, 2);
    EXPECT_EQ(entries(ctl<QComboBox>(dlg.get(), "ComboBoxMass(2)")),
              (QStringList{u("Dicke"), u("Länge")}));
    remove->click();
    remove->click();
    EXPECT_EQ(dlg->lastMassRow, 0);
    EXPECT_EQ(scroll->y(), 0);
    EXPECT_TRUE(remove->isHidden());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(dlg->findChild<QComboBox *>(u("ComboBoxMass(1)")), nullptr);
}

TEST_P(NewEntry, ValuesAndDatingYearsAreChecked)
{
    fields(false, false);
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
    dialogs().setDialogHandler(u("frmNewEntryMuseum"), [&](QDialog *d) {
        auto *n = static_cast<frmNewEntryMuseum *>(d);
        ++runs;
        if (runs == 1) {
            n->cmdOKNew_Click();
            d->hide(); // as while a found find is looked at
        } else {
            EXPECT_TRUE(n->findChild<QFrame *>(u("Frame1(2)"))->isVisibleTo(n));
            d->reject();
        }
    });
    frmNewEntryMuseum::showFor(*w);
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
    EXPECT_EQ(clippedCaptions(dlg.get()).join(u("\n")).toStdString(), "");
}

TEST_P(NewEntry, TheResultFrameWidensAndNarrowsOnlyForSingleFindsWithResults)
{
    fields(false, false);
    script({u("msgbox: OK")});
    const int m = mark();
    ctl<QPushButton>(dlg.get(), "cmdSearchNew")->click();
    // The search itself is not there: it says so and lists nothing.
    EXPECT_EQ(textsSince(m).size(), 1);
    EXPECT_EQ(dlg->size(), QSize(Twips::toPixels(15190), Twips::toPixels(9975)));
    auto *frame = dlg->findChild<QFrame *>(u("Frame1(4)"));
    EXPECT_EQ(frame->x(), Twips::toPixels(10815));
    dlg->Frame1_Click(4);
    EXPECT_EQ(frame->x(), Twips::toPixels(10815)); // an empty list changes nothing
    auto *list = dlg->findChild<QTreeWidget *>(u("LVFndAnzeige"));
    list->setColumnCount(15);
    new QTreeWidgetItem(list, QStringList{u("100"), u("1")});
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

SEDIMO_DB_BACKENDS(NewEntry);

} // namespace
