// The archive tab's choosers list the entries below their category's main
// entries, Delete empties one, a typed text that names no entry keeps the
// value chosen before; the insurance value is checked at every change; the
// marker colours the eleven fields of a single find's row.
#include "FindsWindowTest.h"

#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"

#include <QLineEdit>
#include <QPalette>
#include <QTest>

namespace {

class FndArchivTab : public FindsWindowTest
{
protected:
    void SetUp() override
    {
        FindsWindowTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped or failed fixture has
        // to be caught before the inserts.
        if (IsSkipped() || HasFatalFailure())
            return;
        group(1, "1");
        execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr BETWEEN 601 AND 604"));
        // Two main entries of 601, their entries of other categories below
        // them, and an entry of 601 without a parent.
        auswahl(7001, "Standort Nord", 601);
        auswahl(7002, "Standort Süd", 601);
        // What counts is the parent, not the entry's own category: this one has 900 and still
        // belongs in the list of 601.
        auswahl(7011, "Regal O'Brien", 900, 7001);
        auswahl(7012, "Depot", 601, 7002);
        auswahl(7013, "Archivraum", 605, 7002);
        // Having no parent, it counts as a main entry itself and must not show up among the
        // choices.
        auswahl(7020, "Ohne Oberbegriff", 601);
        rights({2, 20});
    }
    static QStringList entries(DataCombo *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
};

TEST_P(FndArchivTab, AChooserListsTheEntriesBelowAllMainEntriesOfItsCategoryByText)
{
    frmFndGruppen *w = openWindow("Fundarchiv");
    // Sorted by text the IDs run 7013, 7012, 7011, the reverse of their numbers, so a list in ID
    // order would fail here.
    EXPECT_EQ(entries(w->DCStandortAb2004),
              (QStringList{u("Archivraum"), u("Depot"), u("Regal O'Brien")}));
    // The setup removed the entries of 602 and added none, so this chooser must not borrow from
    // 601.
    EXPECT_TRUE(entries(w->DCStandortBis2003).isEmpty());
}

TEST_P(FndArchivTab, DeleteEmptiesAChooserAndATypedTextKeepsTheChosenValue)
{
    frmFndGruppen *w = openWindow("Fundarchiv");
    DataCombo *c = w->DCStandortAb2004;
    c->pickText(u("Depot"));
    EXPECT_EQ(w->boundStandortAb2004, u("7012"));
    c->setText(u("Kein Eintrag"));
    // The bound ID follows a matched entry or Delete; a text without a match leaves 7012 in place.
    // Delete then sets "0", the value for no choice.
    EXPECT_EQ(w->boundStandortAb2004, u("7012"));
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Delete);
    EXPECT_EQ(c->text(), QString());
    EXPECT_EQ(w->boundStandortAb2004, u("0"));
}

TEST_P(FndArchivTab, AnInsuranceValueThatIsNoNumberIsNamedAtEveryChange)
{
    frmFndGruppen *w = openWindow("Fundarchiv");
    auto *value = ctl<QLineEdit>(w, "txtVersW");
    int since = mark();
    value->setText(u("12,5"));
    EXPECT_TRUE(textsSince(since).isEmpty());
    // Two changes need two answers: "a" and "ab" are each reported, so a message is not held back
    // because the text was wrong already.
    script({u("msgbox: OK"), u("msgbox: OK")});
    since = mark();
    value->setText(u("a"));
    value->setText(u("ab"));
    EXPECT_EQ(textsSince(since),
              QStringList(2, u("Der Versicherungswert muss eine Zahl sein. Bitte ändern Sie den "
                               "Wert.")));
}

TEST_P(FndArchivTab, TheMarkerColoursTheElevenFieldsAndNothingElse)
{
    frmFndGruppen *w = openWindow("Fundarchiv");
    const char *fields[] = {"txtKartonNr",
                            "txtLeihnehmer",
                            "txtRegalPlatzArchiv",
                            "txtSonderAusstellungen",
                            "txtAusstellungen",
                            "txtStOBemerkungen",
                            "txtVersW",
                            "DCStandortAb2004",
                            "DCStandortBis2003",
                            "DCStandortRest",
                            "DCStandortSonst"};
    // Taken before the marker is set, so that the group's own box can be shown to keep its colour.
    const QColor before = ctl<QWidget>(w, "txtArchivFndGrp")->palette().color(QPalette::Base);
    w->setArchivBackColor(1);
    EXPECT_EQ(w->archivMarker, 1);
    for (const char *f : fields)
        EXPECT_EQ(ctl<QWidget>(w, f)->palette().color(QPalette::Base), QColor(192, 192, 255)) << f;
    EXPECT_EQ(ctl<QWidget>(w, "txtArchivFndGrp")->palette().color(QPalette::Base), before);
    // Marker 2 stands for the group's row. The test asks just that the single find's colour is
    // gone, leaving the base colour to the palette.
    w->setArchivBackColor(2);
    for (const char *f : fields)
        EXPECT_NE(ctl<QWidget>(w, f)->palette().color(QPalette::Base), QColor(192, 192, 255)) << f;
}

TEST_P(FndArchivTab, ClearingTheBoldLeavesTheTexts)
{
    frmFndGruppen *w = openWindow("Fundarchiv");
    auto *list = ctl<ListView>(w, "LVFndArchivListe");
    // The list given as parent takes ownership of the row, so the test does not delete it.
    auto *row = new QTreeWidgetItem(list, QStringList{u("1"), u("Fund 7")});
    ListView::setCellBold(row, 1, true);
    frmFndGruppen::clearBoldItems(list);
    EXPECT_FALSE(ListView::isCellBold(row, 1));
    EXPECT_EQ(row->text(1), u("Fund 7"));
}

// Supplies the backends as parameters for the TEST_P cases above, which would otherwise not run.
SEDIMO_DB_BACKENDS(FndArchivTab);

} // namespace
