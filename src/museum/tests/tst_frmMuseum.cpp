// The museum object window driven headless on both database kinds: opening
// on all objects, on a search result and on an empty table, the save of the
// object's own fields with its checks, the unsaved-changes question, the
// go-to with its chooser, and the delete.
#include "museum/frmMuseum.h"
#include "museum/MuseumWindows.h"

#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/ScriptedDialogService.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/RecordWindowTest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QJsonObject>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace {

// The window with the saves of the store location and the loan tab answering
// as a test tells them to.
class MuseumWithSaves : public frmMuseum
{
public:
    bool standortSaves = true;
    bool ausleiheSaves = true;
    int standortCalls = 0;
    int ausleiheCalls = 0;
    void mark(bool standort, bool ausleihe)
    {
        standortChanged = standort;
        ausleiheChanged = ausleihe;
    }
    bool standortMarked() const { return standortChanged; }
    bool ausleiheMarked() const { return ausleiheChanged || ausstellungChanged; }

protected:
    bool saveStandort() override
    {
        ++standortCalls;
        return standortSaves;
    }
    bool saveAusleihe() override
    {
        ++ausleiheCalls;
        return ausleiheSaves;
    }
};

class MuseumWindow : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A curator who may see the museum (right 28) and makes the changes.
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (2, 'Kurator', 0)"));
        rights(2, {28});
        Museum::registerWindows();
    }
    void TearDown() override
    {
        mHelper::setModOracle(false);
        Navigation::setMuseumFilterSQL(QString());
        RecordWindowTest::TearDown();
    }

    void object(int id, const char *name, int fndArt, int fndID, int sort1, const char *inv = "")
    {
        execRaw(u("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                  "MusObj_FndID, MusObj_SonstInvNr, Sort1, Sort2, Sort3, mGUID, LastChange, "
                  "lastChangeUserID) VALUES (%1, '%2', %3, %4, '%5', %6, ' ', 0, 'm%1', "
                  "'2024-01-02 00:00:00', 1)")
                    .arg(id)
                    .arg(QString::fromUtf8(name))
                    .arg(fndArt)
                    .arg(fndID)
                    .arg(QString::fromUtf8(inv))
                    .arg(sort1));
    }
    // Three objects: "Gamma" sorts first, then "Alpha", then "Beta".
    void threeObjects()
    {
        object(11, "Alpha", 1, 501, 2, "I-2");
        object(12, "Beta", 2, 502, 3, "I-3");
        object(13, "Gamma", 2, 503, 1, "I-1");
    }
    frmMuseum *open()
    {
        auto *w = qobject_cast<frmMuseum *>(openDocument(44));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QLineEdit *designation(frmMuseum *w) { return ctl(w, "txtMuseum(100)"); }
    static QString shownName(frmMuseum *w) { return designation(w)->text(); }
    QString stored(const char *column, int id)
    {
        return value(u("SELECT %1 FROM tbMusObj WHERE MusObj_ID = %2")
                         .arg(QLatin1String(column))
                         .arg(id))
            .toString();
    }
    QString panel(int i)
    {
        return main->findChild<QLabel *>(QStringLiteral("sbStatusBar_Panel%1").arg(i))->text();
    }
    QString lastTitle() const
    {
        const auto &t = dialogs().transcript();
        return t.isEmpty() ? QString() : t.last().value(u("title")).toString();
    }
    static void save(frmMuseum *w) { ctl<QPushButton>(w, "btnSpeichern")->click(); }
    static void goTo(frmMuseum *w, const QString &typed)
    {
        ctl<QComboBox>(w, "CBMusObj")->setEditText(typed);
        QTest::mouseClick(ctl<QPushButton>(w, "btnGehZu"), Qt::LeftButton);
    }
    static QString refusal(const char *reason)
    {
        return QString::fromUtf8(reason) + u("\r\nDrücken Sie OK, um es zu wiederholen.");
    }
};

TEST_P(MuseumWindow, OpensOnAllObjectsInTheOrderOfTheirSortKeys)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Museum "));
    EXPECT_EQ(shownName(w), u("Gamma"));
    EXPECT_EQ(ctl(w, "txtMuseum(102)")->text(), u("I-1"));
    EXPECT_EQ(panel(2), u("Anzahl Datensätze: 3    Aktueller Datensatz Nr: 1"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAktualisieren")->isVisible());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "cmdPrint")->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_TRUE(w->filterStr().isEmpty());
    ctl<QPushButton>(w, "btnVor")->click();
    EXPECT_EQ(shownName(w), u("Alpha"));
    ctl<QPushButton>(w, "btnEnde")->click();
    EXPECT_EQ(shownName(w), u("Beta"));
    EXPECT_EQ(panel(2), u("Anzahl Datensätze: 3    Aktueller Datensatz Nr: 3"));
    // The chooser lists every object by its designation.
    auto *chooser = ctl<QComboBox>(w, "CBMusObj");
    ASSERT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->itemText(0), u("Alpha"));
    EXPECT_EQ(chooser->itemData(0).toInt(), 11);
    expectCaptionsFit(w);
}

TEST_P(MuseumWindow, ASearchResultOpensFilteredAndLockedAndAReloadBringsAllBack)
{
    threeObjects();
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) VALUES "
              "(501, 1, 'K7', 'a1'), (502, 2, 'K8', 'a2')"));
    const QString sql =
        u("SELECT DISTINCT tbMusObj.*, tbArchiv.KartonNr FROM tbMusObj, tbArchiv WHERE "
          "tbArchiv.FndID = tbMusObj.MusObj_FndID AND tbArchiv.FndArt = tbMusObj.MusObj_FndArt "
          "ORDER BY tbMusObj.Sort1, tbMusObj.Sort2, tbMusObj.Sort3");
    Navigation::setMuseumFilterSQL(sql);
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Navigation::museumFilterSQL().isEmpty());
    EXPECT_EQ(w->filterStr(), sql);
    EXPECT_TRUE(w->showsHandOver(sql, {}));
    EXPECT_FALSE(w->showsHandOver(sql + u(" "), {}));
    EXPECT_EQ(w->rs.recordCount(), 2);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
    w->geheZu(12);
    EXPECT_EQ(shownName(w), u("Beta"));

    // An object outside the result: the shown one stays.
    script({u("msgbox: OK")});
    const int m = mark();
    w->geheZu(13);
    EXPECT_EQ(textsSince(m), QStringList{u("Leider nichts gefunden!")});
    EXPECT_EQ(shownName(w), u("Beta"));

    // The save writes the object's own row, also over the search's query.
    ctl(w, "txtMuseum(102)")->setText(u("neu"));
    save(w);
    EXPECT_EQ(stored("MusObj_SonstInvNr", 12), u("neu"));
    EXPECT_EQ(shownName(w), u("Beta"));
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());

    w->reloadAndGotoRS(13);
    EXPECT_EQ(w->rs.recordCount(), 3);
    EXPECT_EQ(shownName(w), u("Gamma"));
    EXPECT_EQ(w->filterStr(), sql);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(w, "btnDelete")->isEnabled());
}

TEST_P(MuseumWindow, AnEmptyTableOffersTheNewObjectWindowThenCloses)
{
    int runs = 0;
    dialogs().setDialogHandler(u("frmNewEntryMuseum"), [&runs](QDialog *d) {
        ++runs;
        d->reject(); // closed at its first question
    });
    QPointer<QWidget> w = Navigation::LoadNewDoc(44);
    ASSERT_FALSE(w.isNull());
    // Not inside the opener's call: once the window is shown.
    EXPECT_EQ(runs, 0);
    for (int i = 0; i < 5 && w; ++i)
        flush();
    EXPECT_EQ(runs, 1);
    dialogs().setDialogHandler(u("frmNewEntryMuseum"), {});
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusObj")), 0);
}

TEST_P(MuseumWindow, TheSaveStoresTheFieldsWithSortKeysStampAndAuditRow)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    designation(w)->setText(u("12b Krug"));
    ctl<QPlainTextEdit>(w, "txtMuseum(301)")->setPlainText(u("erste\nzweite"));
    ctl(w, "txtMuseum(400)")->setText(u("Vitrine 3"));
    EXPECT_TRUE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    script({u("msgbox: OK")});
    save(w);
    EXPECT_EQ(lastTitle(), u("Änderung Fundnummer"));
    EXPECT_EQ(stored("MusObj_Bezeichnung", 12), u("12b Krug"));
    EXPECT_EQ(stored("Sort1", 12), u("12"));
    EXPECT_EQ(stored("Sort2", 12), u("B KRUG"));
    EXPECT_EQ(stored("Sort3", 12), u("0"));
    EXPECT_EQ(stored("MusObj_Protokoll", 12), u("erste\r\nzweite"));
    EXPECT_EQ(stored("MusObj_Akt_Standort", 12), u("Vitrine 3"));
    EXPECT_EQ(stored("lastChangeUserID", 12), u("2"));
    EXPECT_GE(value(u("SELECT LastChange FROM tbMusObj WHERE MusObj_ID = 12")).toDateTime(),
              before);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMusObj' AND ID = 12 "
                      "AND Bezeichnung = '12b Krug - 2' AND Vorgang = 'geändert'")),
              1);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(MuseumWindow, TheSaveChecksTheDesignation)
{
    threeObjects();
    object(14, "Be%", 1, 504, 4);
    const struct
    {
        const char *typed;
        QStringList answers;
        QStringList texts;   // first lines of the dialogs shown
        const char *stored;  // the designation of object 12 afterwards
        bool saved;
    } cases[] = {
        {"ALPHA", {u("msgbox: OK")},
         {refusal("Die Objektbezeichnung existiert schon, geben Sie bitte eine andere ein.")},
         "Beta", false},
        {"0", {u("msgbox: OK")}, {refusal("Bitte erst eine Objektbezeichnung eingeben.")}, "Beta",
         false},
        // A case-only change of its own designation is no duplicate.
        {"bETA", {u("msgbox: OK")}, {u("Sie haben die Objektbezeichnung geändert.")}, "bETA",
         true},
        // Wildcards are plain characters: "B_ta" and "B%" name no object.
        {"B_ta", {u("msgbox: OK")}, {u("Sie haben die Objektbezeichnung geändert.")}, "B_ta",
         true},
        {"B%", {u("msgbox: OK")}, {u("Sie haben die Objektbezeichnung geändert.")}, "B%", true},
        {"Gelb", {u("msgbox: Abbrechen")}, {u("Sie haben die Objektbezeichnung geändert.")}, "Beta",
         false},
    };
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        execRaw(u("UPDATE tbMusObj SET MusObj_Bezeichnung = 'Beta', MusObj_SonstInvNr = 'I-3' "
                  "WHERE MusObj_ID = 12"));
        w->contentChanged = false;
        w->reloadAndGotoRS(12);
        designation(w)->setText(QString::fromUtf8(c.typed));
        ctl(w, "txtMuseum(102)")->setText(u("getippt"));
        script(c.answers);
        const int m = mark();
        save(w);
        QStringList firsts;
        for (const QString &t : textsSince(m))
            firsts << (t.startsWith(u("Sie haben")) ? t.section(u("\r\n"), 0, 0) : t);
        EXPECT_EQ(firsts, c.texts);
        EXPECT_EQ(stored("MusObj_Bezeichnung", 12), QString::fromUtf8(c.stored));
        EXPECT_EQ(stored("MusObj_SonstInvNr", 12), c.saved ? u("getippt") : u("I-3"));
        EXPECT_EQ(ctl<QPushButton>(w, "btnSpeichern")->isEnabled(),
                  !c.saved && QString::fromUtf8(c.typed) != u("Gelb"));
        if (QString::fromUtf8(c.typed) == u("Gelb")) {
            // Cancel puts every stored value back into the fields.
            EXPECT_EQ(shownName(w), u("Beta"));
            EXPECT_EQ(ctl(w, "txtMuseum(102)")->text(), u("I-3"));
        }
    }
    w->contentChanged = false;
}

TEST_P(MuseumWindow, AnEmptyStoredDesignationIsReplacedWithoutTheQuestion)
{
    object(15, "", 1, 505, 0);
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    designation(w)->setText(u("Fibel"));
    const int m = mark();
    save(w);
    EXPECT_TRUE(textsSince(m).isEmpty());
    EXPECT_EQ(stored("MusObj_Bezeichnung", 15), u("Fibel"));
}

TEST_P(MuseumWindow, OverlongTextsAreCutOnlyWhileTheServerLimitsAreOn)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    const QString longName(256, QLatin1Char('x'));
    const QString longMemo(4001, QLatin1Char('p'));

    mHelper::setModOracle(true);
    script({u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK"), u("msgbox: OK")});
    const int m = mark();
    designation(w)->setText(longName);
    ctl<QPlainTextEdit>(w, "txtMuseum(301)")->setPlainText(longMemo);
    save(w);
    const QStringList texts = textsSince(m);
    ASSERT_EQ(texts.size(), 5);
    EXPECT_TRUE(texts.at(0).startsWith(u("Die Objektbezeichnung ist länger als 255 Zeichen. ")));
    EXPECT_TRUE(texts.at(1).startsWith(u("Das Protokoll ist länger als 4000 Zeichen. ")));
    EXPECT_EQ(texts.at(2), u("Die Objektbezeichnung ist länger als 255 Zeichen und wird daher "
                             "gekürzt."));
    EXPECT_TRUE(texts.at(3).startsWith(u("Sie haben die Objektbezeichnung geändert.")));
    EXPECT_EQ(texts.at(4), u("Das Protokoll ist länger als 4000 Zeichen und wird daher gekürzt."));
    EXPECT_EQ(stored("MusObj_Bezeichnung", 13), longName.left(255));
    EXPECT_EQ(stored("MusObj_Protokoll", 13), longMemo.left(4000));

    mHelper::setModOracle(false);
    const int m2 = mark();
    ctl<QPlainTextEdit>(w, "txtMuseum(306)")->setPlainText(longMemo);
    save(w);
    EXPECT_TRUE(textsSince(m2).isEmpty());
    EXPECT_EQ(stored("MusObj_Museales", 13), longMemo);
}

TEST_P(MuseumWindow, TheQuestionStopsAtARefusedSaveAndTakesTheLoanSavesOwnResult)
{
    threeObjects();
    auto *w = new MuseumWithSaves;
    showInArea(w);
    ASSERT_TRUE(w->rs.isOpen());
    enum Group { Record, Standort, Loan };
    enum Answer { Saved, Refused, No };
    const struct
    {
        Group group;
        Answer answer;
        bool result;
        bool stillMarked;
    } cases[] = {
        {Record, Saved, true, false},    {Record, Refused, false, true},
        {Record, No, true, true},        {Standort, Saved, true, false},
        {Standort, Refused, false, true}, {Standort, No, true, true},
        {Loan, Saved, true, true},       {Loan, Refused, false, true},
        {Loan, No, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.group) * 10 + int(c.answer));
        execRaw(u("UPDATE tbMusObj SET MusObj_Bezeichnung = 'Beta', MusObj_SonstInvNr = 'I-3' "
                  "WHERE MusObj_ID = 12"));
        w->reloadAndGotoRS(12);
        // A later group is marked too: its question must not decide for a
        // refused save before it.
        w->mark(c.group == Standort, true);
        if (c.group == Record) {
            designation(w)->setText(c.answer == Refused ? u("alpha") : u("Beta"));
            ctl(w, "txtMuseum(102)")->setText(u("geändert"));
        }
        w->standortSaves = c.answer != Refused;
        w->ausleiheSaves = c.answer != Refused;
        QStringList answers{c.answer == No ? u("msgbox: Nein") : u("msgbox: Ja")};
        if (c.answer == Refused && c.group == Record)
            answers << u("msgbox: OK");
        // The questions after a non-refused answer: the loan one (Yes).
        if (c.answer != Refused && c.group != Loan)
            answers << u("msgbox: Ja");
        w->ausleiheSaves = c.group == Loan ? c.answer != Refused : true;
        script(answers);
        const int m = mark();
        EXPECT_EQ(w->checkChanged(), c.result);
        EXPECT_EQ(dialogs().remaining(), QStringList());
        const QStringList texts = textsSince(m);
        ASSERT_FALSE(texts.isEmpty());
        for (int i = m; i < m + texts.size(); ++i) {
            if (texts.at(i - m).startsWith(u("Sie haben den")) || texts.at(i - m).contains(u("Ausleihe")))
                EXPECT_EQ(dialogs().transcript().at(i).value(u("title")).toString(),
                          u("Museumsobjekt"));
        }
        switch (c.group) {
        case Record:
            EXPECT_EQ(w->contentChanged, c.stillMarked);
            EXPECT_EQ(stored("MusObj_SonstInvNr", 12), c.answer == Saved ? u("geändert") : u("I-3"));
            EXPECT_EQ(ctl<QPushButton>(w, "btnSpeichern")->isEnabled(), c.answer == Refused);
            if (c.answer == Refused) {
                EXPECT_EQ(designation(w)->text(), u("alpha"));
                EXPECT_TRUE(w->ausleiheMarked());
            }
            break;
        case Standort:
            EXPECT_EQ(w->standortMarked(), c.stillMarked);
            EXPECT_EQ(w->standortCalls > 0, c.answer != No);
            break;
        case Loan:
            EXPECT_EQ(w->ausleiheMarked(), c.stillMarked);
            break;
        }
        w->standortCalls = w->ausleiheCalls = 0;
        w->contentChanged = false;
        w->mark(false, false);
    }
    delete w->parentWidget();
}

TEST_P(MuseumWindow, TheGoToFindsTheFirstEntryByItsBeginning)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    goTo(w, u("be"));
    EXPECT_EQ(shownName(w), u("Beta"));
    // Nothing begins with it: the entry chosen before.
    goTo(w, u("zz"));
    EXPECT_EQ(shownName(w), u("Beta"));

    script({u("msgbox: OK")});
    int m = mark();
    w->geheZu(0);
    EXPECT_EQ(textsSince(m), QStringList{u("Erst ein Museumsobjekt auswählen!")});

    // An empty chooser only asks about the edits.
    ctl(w, "txtMuseum(102)")->setText(u("x"));
    script({u("msgbox: Nein")});
    m = mark();
    goTo(w, QString());
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).first().startsWith(u("Sie haben den Datensatz geändert")));
    w->contentChanged = false;
}

TEST_P(MuseumWindow, WithoutAChoiceTheGoToSaysNoObjectIsChosen)
{
    threeObjects();
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    ctl<QComboBox>(w, "CBMusObj")->setCurrentIndex(-1);
    script({u("msgbox: OK")});
    const int m = mark();
    goTo(w, u("zz"));
    EXPECT_EQ(textsSince(m), QStringList{u("Kein Objekt gewählt!")});
    EXPECT_EQ(shownName(w), u("Gamma"));
}

TEST_P(MuseumWindow, TheBoxNumberOptionListsOnlyObjectsWithAnArchiveRow)
{
    threeObjects();
    execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) VALUES "
              "(501, 1, 'K7', 'a1'), (503, 2, 'K1', 'a3'), (502, 1, 'K9', 'a2')"));
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->setProperty("SearchOpt", 1);
    w->fillMusObjNr();
    auto *chooser = ctl<QComboBox>(w, "CBMusObj");
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->itemText(0), u("K1"));
    EXPECT_EQ(chooser->itemData(0).toInt(), 13);
    EXPECT_EQ(chooser->itemText(1), u("K7"));
    // A right click changes the option without asking about edits.
    ctl(w, "txtMuseum(102)")->setText(u("x"));
    dialogs().setDialogHandler(u("frmAsgSucheOpt"), [](QDialog *d) {
        d->findChild<QAbstractButton *>(u("optSearch(2)"))->click();
        d->findChild<QPushButton *>(u("btnOK"))->click();
    });
    const int m = mark();
    QTest::mouseClick(ctl<QPushButton>(w, "btnGehZu"), Qt::RightButton);
    EXPECT_FALSE(kindsSince(m).contains(u("msgbox"))) << kindsSince(m).join(u(",")).toStdString();
    EXPECT_EQ(w->SearchOpt(), 2);
    EXPECT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->itemText(0), u("I-1"));
    w->contentChanged = false;
}

TEST_P(MuseumWindow, DeletingTheLastObjectAuditsItAndClosesTheWindow)
{
    object(11, "Alpha", 1, 501, 1);
    QPointer<frmMuseum> w = open();
    ASSERT_FALSE(w.isNull());
    ctl(w, "txtMuseum(102)")->setText(u("ungespeichert"));
    script({u("msgbox: Ja")});
    const int m = mark();
    ctl<QPushButton>(w, "btnDelete")->click();
    flush();
    EXPECT_EQ(textsSince(m),
              QStringList{u("Möchten Sie diesen Eintrag aus den Museumsobjekten löschen?")});
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
              u("Bitte Löschoperation bestätigen!"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbMusObj")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbMusObj' AND ID = 11 "
                      "AND Bezeichnung = 'Alpha' AND Vorgang = 'gelöscht'")),
              1);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

SEDIMO_DB_BACKENDS(MuseumWindow);

// The find data of an object: an excavation, a find group with feature and
// archive row, a complete single find and one without form, sub material,
// dating and archive row, and an object whose find is missing.
class MuseumFindData : public MuseumWindow
{
protected:
    void SetUp() override
    {
        MuseumWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ, AsgJahrVon, AsgJahrBis, AsgOrt) "
                  "VALUES (40, 'Marktplatz', 'MP', 1990, 1992, 'Altstadt')"));
        execRaw(u("INSERT INTO tbAuswahlTyp (AuswahlTypID, AuswahlTypText) VALUES (9110, 'Keramik')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlNr, AuswahlTypNr) "
                  "VALUES (90201, 'Irdenware', 0, 23), (90202, 'grau', 90201, 23), "
                  "(90300, 'Mittelalter', 0, 7), (90301, 'Spätmittelalter', 90300, 7), "
                  "(90401, 'Topf', 0, 30), (90402, 'Krug', 0, 30), (90403, 'Schale', 0, 30), "
                  "(90404, 'Vorrat', 0, 31)"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, FndDatierungVon, "
                  "FndDatierungBis, FndMemo, Sort1, Sort2, Sort3, mGUID) VALUES "
                  "(501, '12', 40, 7, 90300, 90301, 'Gruppe', 12, ' ', 0, 'fg501'), "
                  "(502, '13', 40, NULL, NULL, 99999, 'ohne', 13, ' ', 0, 'fg502')"));
        execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMenge, FndMemo, FndMaterial, "
                  "FndMaterialHaupt, FndMaterialUnter, FndForm, FndDatierung, FndJahrVon, "
                  "FndJahrBis, FndLiteratur, RestZustand, Sort1, Sort2, Sort3, mGUID) VALUES "
                  "(601, '3', 501, 2, 'Scherbe', 9110, 90201, 90202, 90401, 90301, 1300, 1350, 'Lit.', "
                  "'gut', 3, ' ', 0, 'ef601'), "
                  "(602, '4', 501, NULL, 'Rest', 9110, 90201, 99999, 99998, NULL, NULL, NULL, NULL, "
                  "NULL, 4, ' ', 0, 'ef602')"));
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, Ausstellungen, mGUID) VALUES "
                  "(601, 2, 'K9', 'Schau 2020', 'a601'), (501, 1, 'K1', 'Schau 2019', 'a501')"));
        execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                  "FndDetailAuswahlID, FndDetailsKat, LastChange, mGUID) VALUES "
                  "(601, 0, 90402, 3, '2024-03-02 00:00:00', 'd1'), "
                  "(601, 0, 90401, 3, '2024-03-01 00:00:00', 'd2'), "
                  "(601, 0, 90403, 3, '2024-03-03 00:00:00', 'd3'), "
                  "(601, 0, 90404, 2, '2024-03-01 00:00:00', 'd4')"));
        object(11, "Gruppe", 1, 501, 1);
        object(12, "Scherbe", 2, 601, 2);
        object(13, "Rest", 2, 602, 3);
        object(14, "Art drei", 3, 601, 4);
        object(15, "Verloren", 1, 999, 5);
        object(16, "Ohne Befund", 1, 502, 6);
    }
    QString box(frmMuseum *w, int i)
    {
        if (auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("txtMuseum(%1)").arg(i)))
            return memo->toPlainText();
        return ctl(w, QStringLiteral("txtMuseum(%1)").arg(i).toLatin1().constData())->text();
    }
};

TEST_P(MuseumFindData, EachObjectShowsItsFindAndEmptyBoxesForWhatIsMissing)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    const struct
    {
        int object;
        std::map<int, const char *> boxes; // the boxes checked, by index
        const char *kind;                   // the caption beside the find
        bool feature;                       // the feature link is enabled
    } cases[] = {
        {12,
         {{0, "Marktplatz"}, {1, "MP"}, {103, "1990"}, {104, "1992"}, {105, "Altstadt"},
          {106, "12: 3"}, {107, "2"}, {5, "Scherbe"}, {101, "K9"}, {2, "Keramik"},
          {3, "Irdenware"}, {4, "grau"}, {6, "Mittelalter"}, {7, "Spätmittelalter"},
          {109, "1300"}, {110, "1350"}, {300, "Schau 2020"}, {302, "Lit."}, {304, "gut"},
          {307, "Topf"}, {308, "Vorrat"}},
         "Einzelfund", true},
        // The group after a single find: the single find's boxes are empty.
        {11,
         {{0, "Marktplatz"}, {106, "12"}, {5, "Gruppe"}, {101, "K1"}, {6, "Mittelalter"},
          {7, "Spätmittelalter"}, {107, ""}, {2, ""}, {109, ""}, {302, ""}, {307, ""},
          {300, "Schau 2019"}},
         "Fund", true},
        // No sub material, form, dating or archive row: what is there.
        {13,
         {{0, "Marktplatz"}, {106, "12: 4"}, {5, "Rest"}, {2, "Keramik"}, {3, "Irdenware"},
          {4, ""}, {6, ""}, {7, ""}, {101, ""}, {300, ""}, {307, ""}},
         "Einzelfund", true},
        // Another kind reads a single find.
        {14, {{106, "12: 3"}, {307, "Topf"}}, "Einzelfund", true},
        // A group that is gone: every box empty, no excavation.
        {15, {{0, ""}, {1, ""}, {106, ""}, {5, ""}, {101, ""}}, "Fund", false},
        // A group without feature or dating, its "bis" naming no entry.
        {16, {{106, "13"}, {6, ""}, {7, "-"}, {101, ""}}, "Fund", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.object);
        const int m = mark();
        w->geheZu(c.object);
        EXPECT_TRUE(textsSince(m).isEmpty()) << textsSince(m).join(u("|")).toStdString();
        for (const auto &[index, text] : c.boxes)
            EXPECT_EQ(box(w, index), QString::fromUtf8(text)) << "txtMuseum(" << index << ")";
        EXPECT_EQ(ctl<QLabel>(w, "lblFieldLabel(108)")->text(), QString::fromUtf8(c.kind));
        EXPECT_EQ(ctl<QLabel>(w, "LinkImage(2)")->isEnabled(), c.feature);
        EXPECT_EQ(ctl<QLabel>(w, "LinkImage(4)")->isEnabled(), QString::fromUtf8(c.kind) != u("Fund"));
        EXPECT_FALSE(w->contentChanged);
    }
}

TEST_P(MuseumFindData, ThePropertiesListExplainsItselfOverEmptySpace)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    auto *list = w->findChild<QTreeWidget *>(u("LVFundDetails"));
    ASSERT_NE(list, nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), list->viewport()->mapToGlobal(QPointF(20, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->toolTip(), u("Hier finden Sie weitere Angaben zu dem Objekt"));
}

SEDIMO_DB_BACKENDS(MuseumFindData);

} // namespace
