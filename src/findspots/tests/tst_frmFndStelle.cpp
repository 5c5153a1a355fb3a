// The find-spot register driven headless on both database kinds: opening,
// reading and writing a find spot, the designation check, the save cycle,
// going to a find spot, deleting, the description lines and the sources.
#include "FindSpotWindowTest.h"
#include "findspots/FindSpotsWindows.h"
#include "findspots/frmFndStelle.h"
#include "findspots/tests/FindSpotTestRows.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core_ui/mHelper_print.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "sources/frmThumb.h"
#include "testsupport/ScopedTestPrinter.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/OutsideChecker.h"
#include "core/db/Module1_rights.h"

#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

class FindSpotWindow : public FindSpotWindowTest
{
protected:
    void SetUp() override
    {
        FindSpotWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbGemarkung (GemarkungID, GemarkNr, Gemarkung) VALUES "
                  "(7, '4567', 'Sandfeld')"));
        spot(11, "FS 1");
        spot(12, "FS 2");
        spot(13, "FS 3");
    }
    void spot(qint32 id, const char *nr) { execRaw(findSpotRowSql(id, nr)); }
    frmFndStelle *open(qint32 current = 0) { return openFindSpot(current); }
    QString nr(const frmFndStelle *w) { return ctl(w, "txtFSTNr")->text(); }
    QString stored(const QString &column, qint32 id)
    {
        return value(u("SELECT ") + column + u(" FROM tbFundstellen WHERE FndStID = ")
                     + QString::number(id))
            .toString();
    }
    int auditRows() { return count(u("SELECT COUNT(*) FROM tbProtokoll")); }
    // An owner typed beside another row's designation: "speichern" refuses
    // it with the duplicate message.
    void refuseSaveOfAnEdit(const frmFndStelle *w)
    {
        ctl(w, "txtFSTNr")->setText(u("FS 1"));
        ctl(w, "txtFstGrundbesitzer")->setText(u("Meyer"));
        script({u("msgbox: OK")});
        click(w, "btnSpeichern");
    }
    void click(const frmFndStelle *w, const char *button)
    {
        ctl<QPushButton>(w, button)->click();
        flush();
    }
    // Sources of find spot 12 (Skizze 502, then Luftbild 501), one of 13 and
    // one without a known category; returns the caption of category 0.
    QString linkSources()
    {
        if (count(u("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlID = 0")) == 0)
            execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, mGUID) VALUES "
                      "(0, '-', 'a0')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, mGUID) VALUES "
                  "(9001, 'Foto', 'a9001')"));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, IsFndSt, FndStID, "
                  "Sort1, Sort2, Sort3, mGUID) VALUES "
                  "(501, 'Luftbild', 9001, 1, 12, 2, ' ', 0, 'q501'), "
                  "(502, 'Skizze', 0, 1, 12, 1, ' ', 0, 'q502'), "
                  "(503, 'Fremd', 9001, 1, 13, 1, ' ', 0, 'q503'), "
                  "(504, 'Ohne Kategorie', 777, 1, 12, 0, ' ', 0, 'q504')"));
        return value(u("SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 0")).toString();
    }
};

TEST_P(FindSpotWindow, ListRowsAddedElsewhereShowAtTheNextRecordAndAtANewOne)
{
    frmFndStelle *w = open(11);
    ASSERT_NE(w, nullptr);
    // Added in another window while this one is open.
    execRaw(u("INSERT INTO tbRegBez (RegBezID, RegBez) VALUES (5, 'Münster')"));
    execRaw(u("INSERT INTO tbTK25 (ID, Blattnr, Bezeichnung, Rechts_von, Rechts_bis, Hoch_von, "
              "Hoch_bis) VALUES (30, 4012, 'Neublatt', 0, 10, 0, 10)"));
    execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, Gruppe, ASCIIzeichenNr) VALUES "
              "(9, 'Hügelgrab', 0, 70)"));
    const auto lists = [&] {
        return std::vector<int>{ctl<QComboBox>(w, "CBRegBez")->findText(u("Münster")),
                                ctl<QComboBox>(w, "CBTK25")->findText(u("4012")),
                                ctl<QComboBox>(w, "CBObject")->findText(u("Hügelgrab"))};
    };
    w->geheZu(12);
    flush();
    for (int at : lists())
        EXPECT_GE(at, 0);
    execRaw(u("INSERT INTO tbRegBez (RegBezID, RegBez) VALUES (6, 'Köln')"));
    click(w, "btnAdd");
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_GE(ctl<QComboBox>(w, "CBRegBez")->findText(u("Köln")), 0);
}

TEST_P(FindSpotWindow, ANewRecordShowsNoSheetNamesOfTheRecordBefore)
{
    execRaw(u("INSERT INTO tbTK25 (ID, Blattnr, Bezeichnung, Rechts_von, Rechts_bis, Hoch_von, "
              "Hoch_bis) VALUES (30, 4012, 'Neublatt', 0, 100, 0, 100)"));
    execRaw(u("INSERT INTO tbDGK5 (ID, Tk25, DGK5, Bezeichnung, Rechtsvon, RechtsBis, Hochvon, "
              "Hochbis) VALUES (40, 4012, 2, 'Mitte', 10, 20, 10, 20)"));
    execRaw(u("UPDATE tbFundstellen SET TK25ID = 30, DGK5ID = 40 WHERE FndStID = 12"));
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(ctl<QLabel>(w, "lblTK25")->text().contains(u("Neublatt")));
    ASSERT_TRUE(ctl<QLabel>(w, "lblDGK5")->text().contains(u("Mitte")));
    click(w, "btnAdd");
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_EQ(ctl<QComboBox>(w, "CBTK25")->currentText(), QString());
    EXPECT_FALSE(ctl<QLabel>(w, "lblTK25")->text().contains(u("Neublatt")));
    EXPECT_FALSE(ctl<QLabel>(w, "lblDGK5")->text().contains(u("Mitte")));
}

TEST_P(FindSpotWindow, OpensOnTheCurrentFindSpotWithCaptionsThatFit)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Fundstellen Verwaltung "));
    EXPECT_EQ(nr(w), u("FS 2"));
    EXPECT_EQ(Navigation::aktFndStID(), 12);
    for (const char *name : {"txtBeschreibung(0)", "txtBeschreibung(8)"})
        EXPECT_NE(w->findChild<QPlainTextEdit *>(QLatin1String(name)), nullptr) << name;
    for (const char *name : {"chkZustand(0)", "chkZustand(3)"})
        EXPECT_NE(w->findChild<QCheckBox *>(QLatin1String(name)), nullptr) << name;
    // The search box jumps to a coordinate on the map.
    EXPECT_TRUE(ctl(w, "txtSearch(0)")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSearch(0)")->isEnabled());
    expectCaptionsFit(w);
}

// A click on the symbol label prints the symbol catalogue: the print dialog
// is asked for (cancelled here, so nothing is printed); another button asks
// nothing.
TEST_P(FindSpotWindow, AClickOnTheSymbolLabelPrintsTheSymbolCatalogue)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *symbol = ctl<QLabel>(w, "lblSig");
    const ScopedTestPrinter printer;
    const int before = mark();
    QTest::mouseClick(symbol, Qt::RightButton);
    EXPECT_EQ(int(dialogs().transcript().size()), before);
    script({u("dialog: frmPrint click btnCancel")});
    QTest::mouseClick(symbol, Qt::LeftButton);
    ASSERT_EQ(int(dialogs().transcript().size()), before + 1);
    EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(), u("frmPrint"));
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

TEST_P(FindSpotWindow, MissingCurrentFindSpotShowsTheFirstAndMakesItCurrent)
{
    for (qint32 wanted : {0, 999}) {
        SCOPED_TRACE(wanted);
        frmFndStelle *w = open(wanted);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(nr(w), u("FS 1"));
        EXPECT_EQ(Navigation::aktFndStID(), 11);
        w->parentWidget()->close();
        flush();
    }
}

TEST_P(FindSpotWindow, EmptyRegisterStartsANewRecord)
{
    execRaw(u("DELETE FROM tbFundstellen"));
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_EQ(nr(w), u("__ / __ / ___"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnAktualisieren")->isVisible());
}

TEST_P(FindSpotWindow, SaveStoresFieldsWithOneAuditRowAndNewLastChange)
{
    execRaw(u("UPDATE tbFundstellen SET LastChange = '2020-01-01 00:00:00'"));
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    const int before = auditRows();
    ctl(w, "txtFstOrtsteil")->setText(u("Oberdorf"));
    ctl(w, "txtFstFlur")->setText(u("12"));
    ctl<QCheckBox>(w, "chkZustand(2)")->click();
    ctl<QPlainTextEdit>(w, "txtBeschreibung(2)")->setPlainText(u("Scherben"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    click(w, "btnSpeichern");
    EXPECT_EQ(stored(u("FDORT"), 12), u("Oberdorf"));
    EXPECT_EQ(stored(u("Flur"), 12), u("12"));
    EXPECT_EQ(stored(u("ObjZu3"), 12).toInt(), 1);
    EXPECT_EQ(stored(u("drei"), 12), u("Scherben"));
    EXPECT_EQ(stored(u("Grundbesitzer"), 12), u(""));
    EXPECT_NE(stored(u("LastChange"), 12).left(4), u("2020"));
    EXPECT_EQ(auditRows(), before + 1);
    EXPECT_EQ(value(u("SELECT Vorgang FROM tbProtokoll ORDER BY ProtID DESC")).toString(),
              u("geändert"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
}

struct DesignationCase
{
    const char *name;
    QString typed;
    QStringList answers;
    bool accepted;
    QString firstText; // start of the first dialog's text, "" for none
    QString storedAfter;
    bool editsLeft; // closing asks about the edits still shown
};

TEST_P(FindSpotWindow, DesignationCheckOnSave)
{
    const QList<DesignationCase> cases = {
        {"empty", QString(), {u("msgbox: OK")}, false,
         u("Bitte erst eine Fundstellenbezeichnung eingeben."), u("FS 2"), true},
        {"another row's, other case", u("fs 1"), {u("msgbox: OK")}, false,
         u("Diese Fundstellenbezeichnung ist schon vorhanden."), u("FS 2"), true},
        {"case-only change, OK", u("fs 2"), {u("msgbox: OK")}, true,
         u("Sie haben die Fundstellenbezeichnung geändert."), u("fs 2"), false},
        {"case-only change, Cancel", u("fs 2"), {u("msgbox: Abbrechen")}, false,
         u("Sie haben die Fundstellenbezeichnung geändert."), u("FS 2"), false},
        {"apostrophe", u("O'Neill 4"), {u("msgbox: OK")}, true,
         u("Sie haben die Fundstellenbezeichnung geändert."), u("O'Neill 4"), false},
        {"no collision of underscore", u("FS_3x"), {u("msgbox: OK")}, true,
         u("Sie haben die Fundstellenbezeichnung geändert."), u("FS_3x"), false},
    };
    for (const DesignationCase &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("UPDATE tbFundstellen SET FndStNr = 'FS 2' WHERE FndStID = 12"));
        frmFndStelle *w = open(12);
        ASSERT_NE(w, nullptr);
        const int before = auditRows();
        ctl(w, "txtFSTNr")->setText(c.typed);
        script(c.answers);
        const int m = mark();
        click(w, "btnSpeichern");
        const QStringList texts = textsSince(m);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.first().startsWith(c.firstText)) << texts.first().toStdString();
        EXPECT_EQ(stored(u("FndStNr"), 12), c.storedAfter);
        EXPECT_EQ(auditRows(), before + (c.accepted ? 1 : 0));
        if (c.editsLeft)
            script({u("msgbox: Nein")});
        w->parentWidget()->close();
        flush();
    }
}

TEST_P(FindSpotWindow, RefusedSaveThenMoveLeavesTheStoredRowUntouched)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    refuseSaveOfAnEdit(w);
    EXPECT_EQ(stored(u("Grundbesitzer"), 12), u(""));
    // The question on leaving: No drops the edits.
    script({u("msgbox: Nein")});
    click(w, "btnVor");
    EXPECT_EQ(nr(w), u("FS 3"));
    EXPECT_EQ(stored(u("Grundbesitzer"), 12), u(""));
    EXPECT_EQ(stored(u("FndStNr"), 12), u("FS 2"));
}

TEST_P(FindSpotWindow, UnsavedChangesQuestionKeepsTheRecordWhenTheSaveIsRefused)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    ctl(w, "txtFSTNr")->setText(QString());
    script({u("msgbox: Ja"), u("msgbox: OK")});
    const int m = mark();
    w->geheZu(13);
    flush();
    const QStringList texts = textsSince(m);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(0), u("Sie haben den Datensatz geändert, aber nicht gespeichert.\r\n"
                             "Drücken Sie Ja, um zu speichern.\r\n"
                             "Drücken Sie Nein, um die Änderungen zu verwerfen."));
    EXPECT_EQ(titleAt(m), u("Ausgrabung"));
    EXPECT_EQ(Navigation::aktFndStID(), 12);
    EXPECT_EQ(nr(w), QString());
}

TEST_P(FindSpotWindow, GoToMessagesAndPosition)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    w->geheZu(0);
    w->geheZu(4711);
    EXPECT_EQ(textsSince(m), QStringList({u("Erst eine Fundstelle auswählen!"),
                                          u("Leider nichts gefunden!")}));
    EXPECT_EQ(nr(w), u("FS 2"));
    w->geheZu(13);
    EXPECT_EQ(nr(w), u("FS 3"));
    EXPECT_EQ(Navigation::aktFndStID(), 13);
}

TEST_P(FindSpotWindow, GoToButtonFindsTheTypedNumber)
{
    frmFndStelle *w = open(11);
    ASSERT_NE(w, nullptr);
    auto *combo = ctl<QComboBox>(w, "CBAsgNr");
    EXPECT_EQ(combo->count(), 3);
    combo->setEditText(u("FS 3"));
    w->btnGehZu_MouseUp(Qt::LeftButton);
    EXPECT_EQ(nr(w), u("FS 3"));
    combo->setEditText(u("XY"));
    script({u("msgbox: OK")});
    const int m = mark();
    w->btnGehZu_MouseUp(Qt::LeftButton);
    EXPECT_EQ(textsSince(m), QStringList({u("Keine Ausgrabung gefunden!")}));
    w->btnGehZu_MouseUp(Qt::RightButton);
    EXPECT_EQ(nr(w), u("FS 3"));
}

TEST_P(FindSpotWindow, DeleteIsForTheAdministratorOnly)
{
    rights(2, {21});
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    script({u("msgbox: OK")});
    const int m = mark();
    w->btnDelete_Click();
    EXPECT_EQ(textsSince(m),
              QStringList({u("Nur der Sedimo-Administrator hat die erforderliche Berechtigung, "
                             "eine gesamte Fundstelle zu löschen.")}));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen")), 3);
}

TEST_P(FindSpotWindow, ParcelIdentifier)
{
    const struct
    {
        FieldValue gemark;
        const char *flur, *stueck, *expected;
    } cases[] = {
        {FieldValue(7), "12", "34/5", "034567-12-34/5"},
        {FieldValue(99), "2", "7", "03--2-7"},
        {FieldValue(0), "2", "7", ""},
        {FieldValue(), "2", "7", ""},
        {FieldValue(7), "", "7", ""},
        {FieldValue(7), "2", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(frmFndStelle::parcelIdentifier(c.gemark, QString::fromUtf8(c.flur),
                                                 QString::fromUtf8(c.stueck)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_P(FindSpotWindow, ReadingShowsZeroTextsEmptyAndNullMarksUnchecked)
{
    execRaw(u("UPDATE tbFundstellen SET FDORT = '0', ObjZu1 = NULL, ObjZu2 = 1, GemarkNr = 7, "
              "Flur = '12', Flurstueck = '34/5' WHERE FndStID = 12"));
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, FndStID) VALUES (40, 'Zeta', 12), "
              "(41, 'Alpha', 12)"));
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl(w, "txtFstOrtsteil")->text(), QString());
    EXPECT_FALSE(ctl<QCheckBox>(w, "chkZustand(0)")->isChecked());
    EXPECT_TRUE(ctl<QCheckBox>(w, "chkZustand(1)")->isChecked());
    EXPECT_EQ(ctl(w, "txtFstFlurName")->text(), u("034567-12-34/5"));
    EXPECT_EQ(Navigation::aktAsgID(), 41);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
}

TEST_P(FindSpotWindow, AddWithOkStoresWithoutAuditRow)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    const int before = auditRows();
    click(w, "btnAdd");
    ASSERT_TRUE(w->UpdateModus);
    auto *box = ctl(w, "txtFSTNr");
    EXPECT_EQ(box->text(), u("__ / __ / ___"));
    box->setFocus();
    box->setCursorPosition(0);
    QTest::keyClicks(box, u("1234567"));
    EXPECT_EQ(box->text(), u("12 / 34 / 567"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    click(w, "btnAktualisieren");
    EXPECT_FALSE(w->UpdateModus);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen WHERE FndStNr = '12 / 34 / 567'")), 1);
    EXPECT_EQ(auditRows(), before);
    EXPECT_EQ(ctl<QComboBox>(w, "CBAsgNr")->count(), 4);
}

TEST_P(FindSpotWindow, CombinedDescriptionNumbersFilledLines)
{
    QStringList lines(9);
    EXPECT_EQ(frmFndStelle::combinedDescription(lines), u("keine Beschreibung vorhanden"));
    lines[0] = u("Acker");
    lines[2] = u("Hang\r\nSüdseite");
    EXPECT_EQ(frmFndStelle::combinedDescription(lines),
              u("1) Acker\r\n\r\n3) Hang\r\nSüdseite\r\n\r\n"));
}

TEST_P(FindSpotWindow, ReadingChoosesTheListEntriesParentsFirst)
{
    execRaw(u("INSERT INTO tbRegBez (RegBezID, RegBez) VALUES (1, 'Nord'), (2, 'Süd')"));
    execRaw(u("INSERT INTO TbLandKreis (LandkreisID, Landkreis, RegBezID) VALUES "
              "(10, 'Heide', 1), (20, 'Moor', 2)"));
    execRaw(u("INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr, Gruppe) VALUES "
              "(0, 'unbestimmt', 33, 0), (5, 'Grabhügel', 65, 0)"));
    execRaw(u("UPDATE tbFundstellen SET Reg_BezkNr = 2, LdkkNr = 20, SignatID = 0 "
              "WHERE FndStID = 12"));
    execRaw(u("UPDATE tbFundstellen SET Reg_BezkNr = NULL, LdkkNr = 0, SignatID = NULL "
              "WHERE FndStID = 13"));
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *region = ctl<QComboBox>(w, "CBRegBez");
    auto *district = ctl<QComboBox>(w, "CBKreis");
    auto *type = ctl<QComboBox>(w, "CBObject");
    EXPECT_EQ(region->currentText(), u("Süd"));
    // The district list holds the children of the chosen region only.
    EXPECT_EQ(district->count(), 1);
    EXPECT_EQ(district->currentText(), u("Moor"));
    EXPECT_EQ(type->currentText(), u("unbestimmt"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    w->geheZu(13);
    EXPECT_EQ(region->currentIndex(), -1);
    EXPECT_EQ(region->currentText(), QString());
    EXPECT_EQ(district->currentText(), QString());
    EXPECT_EQ(type->currentIndex(), -1);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());

    // A choice typed into a list marks the record changed and is stored.
    region->setFocus();
    QTest::keyClicks(region, u("n"));
    EXPECT_EQ(region->currentText(), u("Nord"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    click(w, "btnSpeichern");
    EXPECT_EQ(stored(u("Reg_BezkNr"), 13).toInt(), 1);
    EXPECT_EQ(stored(u("LdkkNr"), 13).toInt(), 0);
}

TEST_P(FindSpotWindow, ClosingWithUnsavedEditsAsks)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    QPointer<QWidget> alive(w);
    // Yes with a refused save keeps the window open with the edits.
    ctl(w, "txtFstFlur")->setText(u("9"));
    ctl(w, "txtFSTNr")->setText(u("FS 1"));
    script({u("msgbox: Ja"), u("msgbox: OK")});
    w->parentWidget()->close();
    flush();
    ASSERT_TRUE(alive);
    EXPECT_EQ(nr(w), u("FS 1"));
    // No closes without storing.
    script({u("msgbox: Nein")});
    w->parentWidget()->close();
    flush();
    EXPECT_FALSE(alive);
    EXPECT_EQ(stored(u("FndStNr"), 12), u("FS 2"));
    EXPECT_EQ(stored(u("Flur"), 12), u(""));
    // Yes stores, then closes.
    w = open(12);
    ASSERT_NE(w, nullptr);
    alive = w;
    ctl(w, "txtFstFlur")->setText(u("9"));
    script({u("msgbox: Ja")});
    w->parentWidget()->close();
    flush();
    EXPECT_FALSE(alive);
    EXPECT_EQ(stored(u("Flur"), 12), u("9"));
}

TEST_P(FindSpotWindow, DeleteWithAWrongPasswordKeepsRowsAndPosition)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    script({u("msgbox: Ja"), u("input: falsch"), u("msgbox: OK")});
    const int m = mark();
    w->btnDelete_Click();
    EXPECT_EQ(textsSince(m).last(), u("Das Kennwort ist nicht gültig!"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen")), 3);
    EXPECT_EQ(nr(w), u("FS 2"));
}

TEST_P(FindSpotWindow, DeleteLandsOnTheNextOrTheNewLastRowOrStartsAnAdd)
{
    Module1::setPasswordVerifier([](const QString &typed, const QString &, const QString &hash) {
        return typed == QStringLiteral("geheim") && hash == QStringLiteral("h");
    });
    execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights, PWHash) VALUES "
              "(-1, 'Master', -1, 'h')"));
    const QStringList confirm = {u("msgbox: Ja"), u("input: geheim"), u("input: geheim"),
                                 u("msgbox: Ja")};
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    script(confirm);
    w->btnDelete_Click();
    EXPECT_EQ(nr(w), u("FS 3"));
    script(confirm);
    w->btnDelete_Click();
    EXPECT_EQ(nr(w), u("FS 1"));
    script(confirm);
    w->btnDelete_Click();
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen")), 0);
    EXPECT_TRUE(w->UpdateModus);
    EXPECT_EQ(nr(w), u("__ / __ / ___"));
    Module1::setPasswordVerifier({});
}

TEST_P(FindSpotWindow, LinkedSourcesInTheirOrderAndOpenedInTheSourceWindow)
{
    const QString none = linkSources();
    int opened = 0;
    Navigation::registerWindow(u("frmQuelle"), [&opened](qint16) {
        ++opened;
        auto *stub = new QWidget;
        stub->setObjectName(QStringLiteral("frmQuelle"));
        return stub;
    });
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *list = ctl<ListView>(w, "LVQuellenFndSt");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), u("Skizze"));
    EXPECT_EQ(list->topLevelItem(0)->text(2).trimmed(), none.trimmed());
    EXPECT_EQ(list->topLevelItem(1)->text(1), u("Luftbild"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), u("Foto"));
    EXPECT_EQ(list->headerItem()->text(1), u("Quelle"));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    QTreeWidgetItem *item = list->topLevelItem(1);
    list->setCurrentItem(item);
    emit list->itemDoubleClicked(item, 1);
    flush();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Navigation::gotoID(), u("501"));
    EXPECT_TRUE(Module1::quellenForFndSt());
}

TEST_P(FindSpotWindow, DescriptionLinesEnlargeAndShowTheCombinedText)
{
    execRaw(u("UPDATE tbFundstellen SET eins = 'Acker', drei = 'Hang' WHERE FndStID = 12"));
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *all = ctl<QPlainTextEdit>(w, "TxtBeschreibungGesamt");
    EXPECT_EQ(all->toPlainText(), u("1) Acker\n\n3) Hang\n\n"));
    auto *button = ctl<QPushButton>(w, "btnShowBeschreibung");
    EXPECT_FALSE(all->isVisible());
    button->click();
    EXPECT_TRUE(all->isVisible());
    EXPECT_EQ(button->text(), u("Beschreibung ausblenden"));
    button->click();
    EXPECT_FALSE(all->isVisible());
    auto *line = ctl<QPlainTextEdit>(w, "txtBeschreibung(4)");
    const int rest = line->height();
    QTest::mouseClick(line->viewport(), Qt::LeftButton);
    EXPECT_TRUE(w->beschreibungEnlarged);
    EXPECT_GT(line->height(), 2 * rest);
    w->geheZu(13);
    EXPECT_FALSE(w->beschreibungEnlarged);
    EXPECT_EQ(line->height(), rest);
}

TEST_P(FindSpotWindow, LineHintsComeFromTheInstalledFilesAndAMissingOneIsEmpty)
{
    EXPECT_TRUE(frmFndStelle::lineHint(4).startsWith(u("Art der Auffindung")));
    EXPECT_TRUE(frmFndStelle::lineHint(1).contains(u("Höhenlage")));
    EXPECT_EQ(frmFndStelle::lineHint(10), QString());
}

struct HoverCase
{
    const char *control; // "" for the window itself
    QEvent::Type type;
    bool overEmptySpot; // at a point of the control with none of its own controls
    bool shown;
    const char *text; // start of the pop-up's text while it is shown
};

TEST_P(FindSpotWindow, HoverPopUpFollowsTheMouseOverWindowFrameAndDescriptionLines)
{
    const HoverCase cases[] = {
        {"lblBeschreibZeile(3)", QEvent::MouseMove, false, true, "Art der Auffindung"},
        {"lblBeschreibZeile(0)", QEvent::MouseMove, false, true, "Lage der Fundstelle"},
        {"txtBeschreibung(2)", QEvent::MouseMove, false, false, ""},
        {"txtBeschreibung(8)", QEvent::MouseMove, false, false, ""},
        {"Frame1", QEvent::MouseMove, true, false, ""},
        {"Frame1", QEvent::MouseButtonPress, true, false, ""},
        {"", QEvent::MouseMove, true, false, ""},
        // A field's own moves leave the pop-up to the field.
        {"txtFSTNr", QEvent::MouseMove, false, true, "vorher"},
        {"Frame1", QEvent::MouseMove, false, true, "vorher"},
    };
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *enlarged = ctl<QPlainTextEdit>(w, "txtBeschreibung(4)");
    QTest::mouseClick(enlarged->viewport(), Qt::LeftButton);
    ASSERT_TRUE(w->beschreibungEnlarged);
    const auto *frame = w->findChild<QWidget *>(QStringLiteral("Frame1"));
    for (const HoverCase &c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(int(c.type)));
        QWidget *target = *c.control ? w->findChild<QWidget *>(QLatin1String(c.control)) : w;
        ASSERT_NE(target, nullptr);
        if (auto *line = qobject_cast<QPlainTextEdit *>(target))
            target = line->viewport();
        QPoint at = target->rect().center();
        if (c.overEmptySpot)
            at = QPoint(2, 2);
        else if (target == frame)
            at = ctl(w, "txtFSTNr")->geometry().center();
        ASSERT_EQ(target->childAt(at) == nullptr, c.overEmptySpot || target != frame);
        frmThumb::showText(u("vorher"), 1050, 4000);
        ASSERT_TRUE(frmThumb::shown());
        QMouseEvent event(c.type, at, target->mapToGlobal(at),
                          c.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          c.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        EXPECT_EQ(frmThumb::shown(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(frmThumb::descriptionText().startsWith(QString::fromUtf8(c.text)))
                << frmThumb::descriptionText().left(40).toStdString();
        }
    }
    frmThumb::unload();
}

TEST_P(FindSpotWindow, PressOnASourcePreviewsItsPictureAndOnEmptySpaceClosesThePreview)
{
    linkSources();
    QStringList shown;
    Navigation::ThumbPopup popup;
    popup.showPic = [&shown](qint32 id, float, float) { shown << QString::number(id); };
    Navigation::installThumbPopup(popup);
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    auto *list = ctl<ListView>(w, "LVQuellenFndSt");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QPoint second = list->visualItemRect(list->topLevelItem(1)).center();
    const QPoint below(4, list->viewport()->height() - 2);
    ASSERT_EQ(list->itemAt(below), nullptr);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(shown, QStringList({u("501"), u("0")}));
    Navigation::installThumbPopup({});
}

struct LeaveCase
{
    const char *name;
    bool edited;
    const char *answer; // "" when no question is expected
    bool refused;       // the edit leaves a duplicate designation
    bool leaves;        // checkChanged lets the caller go on
    const char *storedFlur;
    int auditRows;
};

TEST_P(FindSpotWindow, UnsavedChangesMatrix)
{
    const LeaveCase cases[] = {
        {"not edited", false, "", false, true, "", 0},
        {"edited, Yes, stored", true, "Ja", false, true, "7", 1},
        {"edited, Yes, refused", true, "Ja", true, false, "", 0},
        {"edited, No", true, "Nein", false, true, "", 0},
        {"edited, No, refusable", true, "Nein", true, true, "", 0},
    };
    for (const LeaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("UPDATE tbFundstellen SET Flur = '', FndStNr = 'FS 2', "
                  "LastChange = '2020-01-01 00:00:00' WHERE FndStID = 12"));
        frmFndStelle *w = open(12);
        ASSERT_NE(w, nullptr);
        const int before = auditRows();
        if (c.edited)
            ctl(w, "txtFstFlur")->setText(u("7"));
        if (c.refused)
            ctl(w, "txtFSTNr")->setText(u("FS 3"));
        if (*c.answer)
            script({u("msgbox: ") + QString::fromUtf8(c.answer)});
        if (c.refused && QByteArray(c.answer) == "Ja")
            script({u("msgbox: OK")});
        EXPECT_EQ(w->checkChanged(), c.leaves);
        EXPECT_EQ(stored(u("Flur"), 12), QString::fromUtf8(c.storedFlur));
        EXPECT_EQ(auditRows(), before + c.auditRows);
        EXPECT_EQ(stored(u("LastChange"), 12).startsWith(u("2020")), c.auditRows == 0);
        // Edits that could not be stored can still be saved with "speichern".
        EXPECT_EQ(ctl<QPushButton>(w, "btnSpeichern")->isEnabled(), !c.leaves);
        // Whatever was left in the row is not stored by the next move.
        if (c.leaves) {
            w->geheZu(13);
            EXPECT_EQ(stored(u("Flur"), 12), QString::fromUtf8(c.storedFlur));
            EXPECT_EQ(stored(u("FndStNr"), 12), u("FS 2"));
        } else {
            script({u("msgbox: Nein")});
        }
        w->parentWidget()->close();
        flush();
    }
}

TEST_P(FindSpotWindow, RefusedSaveThenActivationWithAnotherFindSpotLeavesTheRowUntouched)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    refuseSaveOfAnEdit(w);
    // Another window makes find spot 13 current and brings the register back.
    showInArea(new QWidget);
    Navigation::setAktFndStID(13);
    script({u("msgbox: Nein")});
    EXPECT_EQ(openDocument(8), w);
    EXPECT_EQ(nr(w), u("FS 3"));
    EXPECT_EQ(stored(u("Grundbesitzer"), 12), u(""));
    EXPECT_EQ(stored(u("FndStNr"), 12), u("FS 2"));
}

TEST_P(FindSpotWindow, DesignationLengthIsCutOnlyWithTheServerGuard)
{
    for (bool guard : {false, true}) {
        SCOPED_TRACE(guard);
        // A server column of 255 characters refuses a longer text itself.
        if (!guard && GetParam() != DbBackend::SQLite)
            continue;
        execRaw(u("UPDATE tbFundstellen SET FndStNr = 'FS 2' WHERE FndStID = 12"));
        mHelper::setModOracle(guard);
        frmFndStelle *w = open(12);
        ASSERT_NE(w, nullptr);
        const QString longName = QString(256, QLatin1Char('x'));
        ctl(w, "txtFSTNr")->setText(longName);
        QStringList answers;
        if (guard)
            answers << u("msgbox: OK");
        answers << u("msgbox: OK");
        script(answers);
        const int m = mark();
        click(w, "btnSpeichern");
        const QStringList texts = textsSince(m);
        if (guard) {
            ASSERT_EQ(texts.size(), 2);
            EXPECT_TRUE(texts.at(0).startsWith(u("Die Fundstellenbezeichnung  ist länger als 255")))
                << texts.at(0).toStdString();
            EXPECT_EQ(stored(u("FndStNr"), 12), longName.left(255));
        } else {
            EXPECT_EQ(stored(u("FndStNr"), 12), longName);
        }
        mHelper::setModOracle(false);
        w->parentWidget()->close();
        flush();
    }
}

TEST_P(FindSpotWindow, WithoutRightTwentyOneNothingIsStoredAndNothingSaid)
{
    rights(1, {});
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    ctl(w, "txtFstFlur")->setText(u("5"));
    const int m = mark();
    click(w, "btnSpeichern");
    EXPECT_TRUE(textsSince(m).isEmpty());
    EXPECT_EQ(stored(u("Flur"), 12), u(""));
}

TEST_P(FindSpotWindow, AnUntouchedMaskAndAZeroTextAreStoredAsShown)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    click(w, "btnAdd");
    ctl(w, "txtFstOrtsteil")->setText(u("0"));
    click(w, "btnAktualisieren");
    EXPECT_FALSE(w->UpdateModus);
    const qint32 id = value(u("SELECT FndStID FROM tbFundstellen WHERE FndStNr = '__ / __ / ___'"))
                          .toInt();
    ASSERT_NE(id, 0);
    EXPECT_EQ(stored(u("FDORT"), id), u(""));
    EXPECT_EQ(Navigation::aktFndStID(), id);
}

TEST_P(FindSpotWindow, ClosingWhileAddingAsksAndNoDropsTheRowAndUnlocksTheMenus)
{
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    QPointer<QWidget> alive(w);
    QMenu *records = mainMenu("mnuDateneingabe");
    ASSERT_NE(records, nullptr);
    click(w, "btnAdd");
    ASSERT_TRUE(w->UpdateModus);
    EXPECT_FALSE(records->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnPrint")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnGehZu")->isEnabled());
    script({u("msgbox: Nein")});
    const int m = mark();
    w->parentWidget()->close();
    flush();
    EXPECT_FALSE(alive);
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_EQ(titleAt(m), u("Achtung, nicht abgeschlossener Vorgang"));
    EXPECT_TRUE(records->isEnabled());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFundstellen")), 3);
}

TEST_P(FindSpotWindow, PrintedSheetShowsADashForAnEmptyParcel)
{
    const QString pdftotext = outsideChecker(u("pdftotext"));
    if (pdftotext.isEmpty())
        return;
    execRaw(u("UPDATE tbFundstellen SET eins = 'Acker am Hang' WHERE FndStID = 12"));
    frmFndStelle *w = open(12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ctl(w, "txtFstFlurName")->text(), QString());
    const QString pdf = dataPath(u("blatt.pdf"));
    mHelper::setPrintToPdfForTests(pdf);
    script({u("dialog: frmPrint click btnPrint")});
    click(w, "btnPrint");
    mHelper::setPrintToPdfForTests(QString());
    const QString text = checkerOutput(pdftotext, {u("-layout"), pdf, u("-")});
    EXPECT_TRUE(QRegularExpression(u("Flurstück:\\s+-\\s")).match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.contains(u("1) Acker am Hang"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("FS 2")));
}

SEDIMO_DB_BACKENDS(FindSpotWindow);

} // namespace
