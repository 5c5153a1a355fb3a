// The loan window: its record protocol on the list of loans, the list of
// all loans with its go-to, the loan's sources, the borrower and exhibition
// pick, the standard actions with their store-location marks, and the
// loan's objects, on both database kinds.
#include "museum/frmLeihverkehr.h"

#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/RecordWindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Loans are added by name (ids by the database); the window is the one
// instance the main window's menu shows.
class LoanWindow : public RecordWindowTest
{
protected:
    void SetUp() override
    {
        RecordWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::setAktUserID(1);
    }
    void TearDown() override
    {
        if (frmLeihverkehr *w = frmLeihverkehr::openWindow()) {
            w->contentChanged = false;
            w->UpdateModus = false;
            delete w;
        }
        flush();
        RecordWindowTest::TearDown();
    }
    qint32 loan(const QString &name, const QString &protocol = QString())
    {
        execRaw(u("INSERT INTO tbLeihvertrag (LV_Bezeichnung, LV_Protokoll, Sort1, Sort2, Sort3) "
                  "VALUES ('%1', '%2', 0, '%1', 0)")
                    .arg(name, protocol));
        return scalarRaw(u("SELECT MAX(LVID) FROM tbLeihvertrag")).toInt();
    }
    frmLeihverkehr *open()
    {
        frmLeihverkehr *w = frmLeihverkehr::showWindow();
        flush();
        return w;
    }
    frmLeihverkehr *window() { return frmLeihverkehr::openWindow(); }
    QLineEdit *name() { return ctl<QLineEdit>(window(), "txtLeihvorgang"); }
    QPlainTextEdit *prot() { return ctl<QPlainTextEdit>(window(), "txtProt"); }
    QPushButton *button(const char *n) { return ctl<QPushButton>(window(), n); }
    ListView *list(const char *n) { return ctl<ListView>(window(), n); }
    QString stored(const char *column, qint32 id)
    {
        return scalarRaw(u("SELECT %1 FROM tbLeihvertrag WHERE LVID = %2")
                             .arg(QLatin1String(column))
                             .arg(id))
            .toString();
    }
    int audits(const char *what, qint32 id)
    {
        return count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbLeihvertrag' AND "
                       "Vorgang = '%1' AND ID = %2")
                         .arg(u(what))
                         .arg(id));
    }
    static QStringList column0(ListView *l)
    {
        QStringList texts;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            texts << l->topLevelItem(i)->text(0);
        return texts;
    }
    static QString selectedId(ListView *l)
    {
        const QList<QTreeWidgetItem *> items = l->selectedItems();
        return items.size() == 1 ? items.first()->text(0) : QString();
    }
};

const char *const kEmptyName = "Bitte erst eine Bezeichnung eingeben.\r\n"
                               "Drücken Sie OK, um es zu wiederholen.";

TEST_P(LoanWindow, AnEmptyRegisterOpensAddingAndOkStoresTheLoanWithItsSortKeysAndAudit)
{
    frmLeihverkehr *w = open();
    ASSERT_NE(w, nullptr);
    expectCaptionsFit(w);
    EXPECT_EQ(w->windowTitle(), u("Leihverkehr"));
    EXPECT_EQ(w->btnAdd->text(), u("Cancel"));
    EXPECT_TRUE(w->btnAktualisieren->isVisible());
    EXPECT_EQ(list("LVLeihvertraege")->topLevelItemCount(), 0);
    EXPECT_FALSE(list("LVLeihvertraege")->isEnabled());
    EXPECT_FALSE(button("cmdAddFromList")->isEnabled()) << "no objects onto a pending loan";
    EXPECT_FALSE(button("cmdPrintList")->isEnabled());

    prot()->setPlainText(u("x"));
    prot()->clear();
    EXPECT_FALSE(button("btnSpeichern")->isEnabled()) << "typing into a new loan";
    EXPECT_FALSE(w->contentChanged);

    int m = mark();
    script({u("msgbox: OK")});
    w->btnAktualisieren->click();
    EXPECT_EQ(textsSince(m), QStringList({u(kEmptyName)}));
    EXPECT_EQ(titleAt(m), u("Hinweis"));
    EXPECT_TRUE(w->UpdateModus) << "still adding";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLeihvertrag")), 0);

    name()->setText(u("3 Leihgabe Bonn"));
    m = mark();
    w->btnAktualisieren->click();
    EXPECT_EQ(textsSince(m), QStringList());
    EXPECT_FALSE(w->UpdateModus);
    const qint32 id = scalarRaw(u("SELECT LVID FROM tbLeihvertrag")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored("Sort1", id), u("3"));
    EXPECT_EQ(stored("Sort2", id), u("LEIHGABE BONN"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLeihvertrag WHERE LV_Protokoll = ''")), 1)
        << "an empty protocol is stored as an empty text";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLeihvertrag WHERE mGUID IS NOT NULL")), 1);
    EXPECT_FALSE(stored("LastChange", id).isEmpty());
    EXPECT_EQ(audits("angelegt", id), 1);
    EXPECT_EQ(column0(list("LVLeihvertraege")), QStringList({QString::number(id)}));
    EXPECT_EQ(selectedId(list("LVLeihvertraege")), QString::number(id));
    EXPECT_TRUE(list("LVLeihvertraege")->isEnabled());
    EXPECT_EQ(Navigation::aktLeihID(), id);
    EXPECT_TRUE(button("cmdAddFromList")->isEnabled());
}

TEST_P(LoanWindow, RenamingAsksAndCancelShowsTheStoredNameAndStoresNothing)
{
    const qint32 id = loan(u("Leihe Trier"));
    frmLeihverkehr *w = open();
    ASSERT_EQ(name()->text(), u("Leihe Trier"));
    name()->setText(u("Leihe Köln"));
    prot()->setPlainText(u("Brief"));
    ASSERT_TRUE(button("btnSpeichern")->isEnabled());
    int m = mark();
    script({u("msgbox: Abbrechen")});
    button("btnSpeichern")->click();
    ASSERT_EQ(textsSince(m).size(), 1);
    EXPECT_TRUE(textsSince(m).first().startsWith(u("Sie haben die Bezeichnung geändert.\r\n")));
    EXPECT_EQ(titleAt(m), u("Änderung Bezeichnung"));
    EXPECT_EQ(name()->text(), u("Leihe Trier"));
    EXPECT_EQ(prot()->toPlainText(), QString()) << "the stored loan shown again";
    EXPECT_EQ(stored("LV_Bezeichnung", id), u("Leihe Trier"));
    EXPECT_EQ(audits("geändert", id), 0);

    name()->setText(u("10 Leihe Köln"));
    script({u("msgbox: OK")});
    button("btnSpeichern")->click();
    EXPECT_EQ(stored("LV_Bezeichnung", id), u("10 Leihe Köln"));
    EXPECT_EQ(stored("Sort1", id), u("10"));
    EXPECT_EQ(audits("geändert", id), 1);
    EXPECT_FALSE(button("btnSpeichern")->isEnabled());
    EXPECT_FALSE(w->contentChanged);
}

TEST_P(LoanWindow, AMoveWithUnsavedEditsAsksAndARefusedSaveKeepsTheMark)
{
    struct Case
    {
        const char *what;
        const char *typed;
        QStringList answers;
        const char *shownAfter;
        const char *storedFirst;
        bool marked;
    };
    const Case cases[] = {
        {"No discards", "1 Alpha neu", {u("msgbox: Nein")}, "2 Beta", "1 Alpha", false},
        {"Yes stores", "1 Alpha neu", {u("msgbox: Ja"), u("msgbox: OK")}, "2 Beta", "1 Alpha neu",
         false},
        {"Yes with an empty name stays", "", {u("msgbox: Ja"), u("msgbox: OK")}, "", "1 Alpha",
         true},
    };
    const qint32 first = loan(u("1 Alpha"));
    loan(u("2 Beta"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("UPDATE tbLeihvertrag SET LV_Bezeichnung = '1 Alpha', Sort1 = 0, Sort2 = "
                  "'1 Alpha', Sort3 = 0 WHERE LVID = %1")
                    .arg(first));
        frmLeihverkehr *w = open();
        w->btnAnfang->click();
        ASSERT_EQ(name()->text(), u("1 Alpha"));
        name()->setText(u(c.typed));
        const int m = mark();
        script(c.answers);
        w->btnVor->click();
        EXPECT_EQ(textsSince(m).value(0),
                  u("Sie haben den Datensatz geändert, aber nicht gespeichert.\r\n"
                    "Drücken Sie Ja, um zu speichern.\r\n"
                    "Drücken Sie Nein, um die Änderungen zu verwerfen."));
        EXPECT_EQ(titleAt(m), u("Leihverkehr"));
        EXPECT_EQ(name()->text(), u(c.shownAfter));
        EXPECT_EQ(stored("LV_Bezeichnung", first), u(c.storedFirst));
        EXPECT_EQ(w->contentChanged, c.marked);
        EXPECT_EQ(button("btnSpeichern")->isEnabled(), c.marked);
        if (c.marked) {
            // The refused edits are still asked about by the next move.
            const int again = mark();
            script({u("msgbox: Nein")});
            w->btnVor->click();
            EXPECT_EQ(textsSince(again).size(), 1);
            EXPECT_EQ(name()->text(), u("2 Beta"));
        }
        w->contentChanged = false;
        delete w;
        flush();
    }
}

TEST_P(LoanWindow, ANameLongerThanTheColumnIsCutOnlyWithTheServerSwitch)
{
    const qint32 id = loan(u("Kurz"));
    const QString longName = QString(300, QLatin1Char('x'));
    for (bool server : {true, false}) {
        SCOPED_TRACE(server);
        mHelper::setModOracle(server);
        frmLeihverkehr *w = open();
        name()->setText(longName);
        const int m = mark();
        if (server)
            script({u("msgbox: OK"), u("msgbox: OK")});
        else
            script({u("msgbox: OK")});
        EXPECT_EQ(w->SchreibeDaten(), true);
        EXPECT_EQ(name()->text().size(), server ? 255 : 300);
        const QStringList texts = textsSince(m);
        EXPECT_EQ(texts.size(), server ? 2 : 1) << "the rename question";
        if (server)
            EXPECT_EQ(texts.first(),
                      u("Die Bezeichnung ist länger als 255 Zeichen und wird daher gekürzt."));
        w->contentChanged = false;
        delete w;
        flush();
    }
    Q_UNUSED(id)
}

TEST_P(LoanWindow, ADeleteShowsTheFollowingLoanOrTheLastAndTheOnlyOneClosesTheWindow)
{
    struct Case
    {
        const char *what;
        int position; // 1-based, of four loans
        const char *answer;
        const char *shownAfter;
    };
    const Case cases[] = {
        {"first", 1, "msgbox: Ja", "2 B"},
        {"middle", 2, "msgbox: Ja", "3 C"},
        {"last", 4, "msgbox: Ja", "3 C"},
        {"No keeps it", 2, "msgbox: Nein", "2 B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbLeihvertrag"));
        qint32 ids[4];
        const char *const names[] = {"1 A", "2 B", "3 C", "4 D"};
        for (int i = 0; i < 4; ++i) {
            ids[i] = loan(u(names[i]));
            execRaw(u("UPDATE tbLeihvertrag SET Sort1 = %1 WHERE LVID = %2").arg(i + 1).arg(ids[i]));
        }
        frmLeihverkehr *w = open();
        w->GeheZuLV(ids[c.position - 1]);
        ASSERT_EQ(name()->text(), u(names[c.position - 1]));
        const int m = mark();
        script({u(c.answer)});
        w->btnDelete->click();
        EXPECT_EQ(textsSince(m), QStringList({u("Möchten Sie diesen Leihvorgang löschen?")}));
        EXPECT_EQ(titleAt(m), u("Bitte Löschoperation bestätigen!"));
        EXPECT_EQ(name()->text(), u(c.shownAfter));
        const bool deleted = QLatin1String(c.answer) == QLatin1String("msgbox: Ja");
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLeihvertrag")), deleted ? 3 : 4);
        EXPECT_EQ(audits("gelöscht", ids[c.position - 1]), deleted ? 1 : 0);
        EXPECT_EQ(list("LVLeihvertraege")->topLevelItemCount(), 4) << "the list is not rebuilt";
        delete w;
        flush();
    }

    execRaw(u("DELETE FROM tbLeihvertrag"));
    loan(u("Einzig"));
    QPointer<frmLeihverkehr> w = open();
    script({u("msgbox: Ja")});
    w->btnDelete->click();
    flush();
    EXPECT_TRUE(w.isNull()) << "the only loan gone, the window closes";
}

TEST_P(LoanWindow, ANewLoanAfterDeletingTheNewestTakesNoneOfItsObjectsOrSources)
{
    loan(u("1 Alt"));
    const qint32 newest = loan(u("2 Neu"));
    execRaw(u("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) VALUES (%1, 501)").arg(newest));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES (66, "
              "'Vertrag', 6)"));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenkatID, IsFndSt, FndStID, Sort1, "
              "Sort2, Sort3) VALUES (900, 'Vertrag', 66, 2, %1, 0, ' ', 0)")
                .arg(newest));
    frmLeihverkehr *w = open();
    w->GeheZuLV(newest);
    ASSERT_EQ(list("LVQuellenFndSt")->topLevelItemCount(), 1);
    script({u("msgbox: Ja")});
    w->btnDelete->click();
    w->btnAdd->click();
    name()->setText(u("3 Neuer"));
    w->btnAktualisieren->click();
    const qint32 added = scalarRaw(u("SELECT LVID FROM tbLeihvertrag WHERE LV_Bezeichnung = "
                                     "'3 Neuer'"))
                             .toInt();
    EXPECT_GT(added, newest) << "ids are never used twice";
    EXPECT_EQ(name()->text(), u("3 Neuer"));
    EXPECT_EQ(list("LVQuellenFndSt")->topLevelItemCount(), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbLV_Obj WHERE LV_ID = %1").arg(added)), 0);
}

TEST_P(LoanWindow, TheGoToFindsAListedLoanAndStaysWhereItWasOtherwise)
{
    const qint32 a = loan(u("1 A"));
    const qint32 b = loan(u("2 B"));
    execRaw(u("UPDATE tbLeihvertrag SET Sort1 = 2 WHERE LVID = %1").arg(b));
    const qint32 c = loan(u("3 C"));
    execRaw(u("UPDATE tbLeihvertrag SET Sort1 = 3 WHERE LVID = %1").arg(c));
    execRaw(u("UPDATE tbLeihvertrag SET Sort1 = 1 WHERE LVID = %1").arg(a));
    frmLeihverkehr *w = open();
    ListView *loans = list("LVLeihvertraege");
    ASSERT_EQ(column0(loans),
              QStringList({QString::number(a), QString::number(b), QString::number(c)}));
    EXPECT_EQ(selectedId(loans), QString::number(a));

    w->geheZuLVItem(loans->topLevelItem(2));
    EXPECT_EQ(name()->text(), u("3 C"));
    EXPECT_EQ(selectedId(loans), QString::number(c));

    // b deleted by the window: still listed, the go-to says so and stays.
    w->GeheZuLV(b);
    script({u("msgbox: Ja")});
    w->btnDelete->click();
    ASSERT_EQ(name()->text(), u("3 C"));
    int m = mark();
    script({u("msgbox: OK")});
    w->geheZuLVItem(loans->topLevelItem(1));
    EXPECT_EQ(textsSince(m), QStringList({u("Leider nichts gefunden!")}));
    EXPECT_EQ(name()->text(), u("3 C"));

    // Unsaved edits: the question comes first.
    prot()->setPlainText(u("offen"));
    m = mark();
    script({u("msgbox: Nein")});
    w->geheZuLVItem(loans->topLevelItem(0));
    EXPECT_EQ(textsSince(m).size(), 1);
    EXPECT_EQ(name()->text(), u("1 A"));
    EXPECT_EQ(prot()->toPlainText(), QString());

    m = mark();
    script({u("msgbox: OK")});
    w->GeheZuLV(0);
    EXPECT_EQ(textsSince(m), QStringList({u("Bitte erst einen Vorgang angeben!")}));
}

TEST_P(LoanWindow, TheSourcesListThoseOfTheLoanWithACategoryAndOpenTheSourceWindowInLoanMode)
{
    const qint32 id = loan(u("Leihe"));
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr) VALUES (66, "
              "'Vertrag', 6)"));
    execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, QuellenkatID, IsFndSt, FndStID, Sort1, "
              "Sort2, Sort3) VALUES (901, 'B Brief', 66, 2, %1, 0, 'B', 0), "
              "(902, 'A Vertrag', 66, 2, %1, 0, 'A', 0), "
              "(903, 'Ohne Kategorie', 77, 2, %1, 0, 'C', 0), "
              "(904, 'Fundstelle', 66, 1, %1, 0, 'D', 0)")
                .arg(id));
    OpenerStub::calls().clear();
    OpenerStub::standIn({"frmQuelle"});
    frmLeihverkehr *w = open();
    ListView *sources = list("LVQuellenFndSt");
    EXPECT_EQ(column0(sources), QStringList({u("902"), u("901")}));
    EXPECT_EQ(sources->topLevelItem(0)->text(2), u("Vertrag"));
    EXPECT_TRUE(sources->selectedItems().isEmpty());

    Navigation::setGotoID(QString());
    button("cmdQuellen")->click();
    ASSERT_EQ(OpenerStub::calls().size(), 1);
    EXPECT_EQ(OpenerStub::calls().first().left(13), u("open 11 goto="));
    EXPECT_EQ(OpenerStub::calls().first().section(QLatin1Char(' '), 2, 2), u("goto="));
    EXPECT_TRUE(Module1::quellenForLeihe());
    EXPECT_EQ(Navigation::aktLeihID(), id);

    Module1::setQuellenForLeihe(false);
    OpenerStub::calls().clear();
    w->showQuelle(sources->topLevelItem(1));
    ASSERT_EQ(OpenerStub::calls().size(), 1);
    EXPECT_EQ(OpenerStub::calls().first().section(QLatin1Char(' '), 2, 2), u("goto=901"));
    EXPECT_TRUE(Module1::quellenForLeihe());
}

SEDIMO_DB_BACKENDS(LoanWindow);

} // namespace
