// The save cycle the record windows share, checked window by window on both
// database kinds: the unsaved-changes question and Speichern when a store
// fails, a refused new record in the dialogs, new records found again by
// their key, deletions whose log row is refused, audit rows of records
// without a label, the confirmation after a commit, a go-to from elsewhere
// while a feature is being added, and an excavation without a scheme.
#include "MainFrame.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmBfn.h"
#include "excavation/frmBfnFlaeche.h"
#include "excavation/frmQuadrant.h"
#include "finds/FindsWindows.h"
#include "users/UsersWindows.h"

#include "core/Module1_cmdline.h"
#include "core/TextLiterals.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_measures.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordForm.h"
#include "shell/frmMain.h"
#include "testsupport/TestDb.h"

#include <QCoreApplication>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace {

const char *const kRefused = "verweigert";

// A record window of the cycle: how it is opened, the description box the
// tests type into and the column it goes to, and whether Speichern and the
// unsaved-changes question write the "geändert" audit row.
struct Window
{
    const char *name;
    qint16 document;     // 0: one of the modal dialogs of a feature
    const char *dialog;  // the dialog's name
    const char *table;
    const char *idColumn;
    const char *box;
    const char *column;
    bool savesAudited;
    bool questionAudited;
    qint32 first, second; // the record shown first and the next one
};

const Window kWindows[] = {
    {"trench", 27, "", "tbSchnitt", "SchnittID", "txtBeschreibung", "SchnittBemerkung", true,
     true, 101, 102},
    {"area", 28, "", "tbFlaeche", "FlaecheID", "txtBeschreibung", "FlaecheBemerkung", true, true,
     301, 302},
    {"phase", 5, "", "tbBauphase", "BauPhaseID", "txtBauPhasBeschreibung", "BauphaseMemo", true,
     true, 401, 402},
    {"complex", 7, "", "tbBfnKomplex", "BfnKomplexID", "txtBfnMemo", "BfnKomplexMemo", true, true,
     501, 502},
    {"feature", 3, "", "tbBefund", "BfnID", "txtBfnMemo", "BfnMemo", true, true, 202, 203},
    {"excavation", 4, "", "tbAusgrab", "AsgID", "txtBemerkung", "AsgBemerkung", true, true, 40,
     41},
    {"staff", 32, "", "tbMitarbeiter", "MitarbeiterID", "txtMitarbeiter(4)", "MAOrt", true, true,
     601, 602},
    {"quadrant dialog", 0, "frmQuadrant", "tbQuadrant", "BfnQuadrantID", "txtBeschreibung",
     "BfnQuadrantBeschreibung", false, false, 701, 702},
    {"feature-area dialog", 0, "frmBfnFlaeche", "tbBfnFlaeche", "BfnFlaecheID", "txtBeschreibung",
     "BfnFlaecheBeschreibung", true, false, 801, 802},
};

QString textOf(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        return memo->toPlainText();
    return QString();
}

void type(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        memo->setPlainText(text);
    else
        ADD_FAILURE() << "no text box";
}

// A record window that only carries the protocol's state: what the tests
// put into rs is what it stores.
class ProbeWindow : public RecordWindow
{
public:
    bool leseDaten() override { return true; }
    bool SchreibeDaten() override { return true; }
};

class SaveCycle : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("DELETE FROM tbUserRights"));
        for (int right = 0; right <= 30; ++right)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, %1, 1)")
                        .arg(right));
        Navigation::setAktUserID(1);
        execRaw(u("DELETE FROM tbAusgrab"));
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgAenID, AsgBearbeiterIn, FndStID, "
                  "AsgZeit, LastChange) VALUES (40, 'Alpha', 1, 1, 0, 1, '2024-01-01 10:00:00'), "
                  "(41, 'Beta', 1, 1, 0, 1, '2024-01-01 10:00:00')"));
        Navigation::setAktAsgID(40);
        Module1::setAsgZeit(1);
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) SELECT 0, '' WHERE NOT "
                  "EXISTS (SELECT 1 FROM tbAuswahl WHERE AuswahlID = 0)"));
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, Sort3, "
                  "mGUID) VALUES (101, 'T1', 40, 1, ' ', 0, 'g101'), (102, 'T2', 40, 2, ' ', 0, "
                  "'g102')"));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, FlaecheArt, Sort1, "
                  "Sort2, Sort3, mGUID) VALUES (301, 'F1', 101, 1, 1, ' ', 0, 'g301'), (302, 'F2', "
                  "101, 1, 2, ' ', 0, 'g302')"));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1, Sort2, "
                  "Sort3, mGUID) VALUES (401, 'P1', 40, 1, ' ', 0, 'g401'), (402, 'P2', 40, 2, ' ', "
                  "0, 'g402')"));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, Sort1, "
                  "Sort2, Sort3, mGUID) VALUES (501, 'K1', 40, 1, ' ', 0, 'g501'), (502, 'K2', 40, "
                  "2, ' ', 0, 'g502')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) VALUES "
                  "(202, '7', 40, 7, ' ', 0, 'g202'), (203, '8', 40, 8, ' ', 0, 'g203')"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (1000, '1', 40, 1, ' ', 0, 'g1000')"));
        conn().syncSequence(u("tbFundGrp"), u("FndGrpID"));
        execRaw(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname, mGUID) VALUES "
                  "(601, 'Anna', 'Albers', 'g601'), (602, 'Berta', 'Brandt', 'g602')"));
        execRaw(u("INSERT INTO tbQuadrant (BfnQuadrantID, BfnQuadrantBfnID, BfnQuadrantBezeichnung, "
                  "mGUID) VALUES (701, 202, 'QA', 'g701'), (702, 202, 'QB', 'g702')"));
        execRaw(u("INSERT INTO tbBfnFlaeche (BfnFlaecheID, BfnFlaecheBfnID, BfnFlaecheQuadID, "
                  "BfnFlaecheBezeichnung, BfnFlaecheArt, mGUID) VALUES (801, 202, 701, 'FA', 1, "
                  "'g801'), (802, 202, 701, 'FB', 1, 'g802')"));
        for (const Window &w : kWindows)
            conn().syncSequence(u(w.table), u(w.idColumn));
        Excavation::registerWindows();
        Users::registerWindows();
        Finds::registerWindows();
        main = MainFrame::open();
    }
    void TearDown() override
    {
        closeWindows();
        delete main.data();
        Module1::setMainWindow(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Module1::setIsExtendedMode(false);
        mDBHelper::setDeleteProtocolKind(m_protocolKind);
        Navigation::setGotoNew(false);
        Navigation::setGotoID(QString());
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }

    // Closes every window of the window area without its unload handling.
    void closeWindows()
    {
        for (QMdiSubWindow *sub : main ? main->mdiArea()->subWindowList()
                                       : QList<QMdiSubWindow *>())
            delete sub;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the window (a dialog through its entry point on its first
    // record) and lets body play the user; the window is closed afterwards.
    void withWindow(const Window &w, const std::function<void(RecordForm &, QWidget *)> &body)
    {
        if (w.document != 0) {
            if (w.document == 28)
                Navigation::setGotoFlaeche(101, 1, false, 0);
            QPointer<QWidget> shown = Navigation::LoadNewDoc(w.document);
            QCoreApplication::processEvents();
            auto *form = dynamic_cast<RecordForm *>(shown.data());
            ASSERT_NE(form, nullptr) << w.name;
            body(*form, shown);
            closeWindows();
            return;
        }
        bool ran = false;
        dialogs().setDialogHandler(u(w.dialog), [&](QDialog *d) {
            ran = true;
            auto *form = dynamic_cast<RecordForm *>(d);
            ASSERT_NE(form, nullptr);
            body(*form, d);
            // Closed as shown: nothing pending is asked about.
            form->contentChanged = false;
            if (d->isVisible() && adding(*form))
                form->btnAdd_Click();
            if (d->isVisible())
                d->reject();
        });
        if (QByteArray(w.dialog) == "frmQuadrant") {
            frmQuadrant::instance().setBfnID(202);
            frmQuadrant::instance().showQuadrant(w.first, false);
        } else {
            frmBfnFlaeche::instance().setQuadrantID(701, 202);
            frmBfnFlaeche::instance().showFlaeche(w.first, false);
        }
        dialogs().setDialogHandler(u(w.dialog), {});
        EXPECT_TRUE(ran) << w.dialog << " was not shown";
    }

    // The database refuses an update of the table that writes kRefused into
    // the column.
    void refuseValue(const char *table, const char *column)
    {
        if (isPostgres())
            execRaw(u("ALTER TABLE %1 ADD CONSTRAINT refused_value CHECK (%2 IS NULL OR %2 <> "
                      "'%3')")
                        .arg(u(table), u(column), u(kRefused)));
        else
            execRaw(u("CREATE TRIGGER refused_value BEFORE UPDATE ON %1 WHEN NEW.%2 = '%3' BEGIN "
                      "SELECT RAISE(ABORT, 'refused'); END")
                        .arg(u(table), u(column), u(kRefused)));
    }
    void allowValue(const char *table)
    {
        if (isPostgres())
            execRaw(u("ALTER TABLE %1 DROP CONSTRAINT refused_value").arg(u(table)));
        else
            execRaw(u("DROP TRIGGER refused_value"));
    }
    int count(const QString &sql) { return scalarRaw(sql).toInt(); }
    int auditRows(const char *vorgang)
    {
        return count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = '%1'").arg(u(vorgang)));
    }
    static QStringList kindsSince(int from)
    {
        QStringList out;
        const auto &t = dialogs().transcript();
        for (int i = from; i < t.size(); ++i)
            out << t.at(i).value(u("kind")).toString();
        return out;
    }
    template <class T = QWidget> static T *ctl(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static bool adding(const RecordForm &f) { return f.btnAdd->text() == u("Cancel"); }
    // Opens a record window through the opener and begins a new record in
    // it; null when either failed.
    static RecordForm *beginNew(qint16 document)
    {
        QPointer<QWidget> shown = Navigation::LoadNewDoc(document);
        QCoreApplication::processEvents();
        auto *f = dynamic_cast<RecordForm *>(shown.data());
        if (!f)
            return nullptr;
        f->btnAdd->click();
        return adding(*f) ? f : nullptr;
    }
    static QPushButton *save(QWidget *win) { return ctl<QPushButton>(win, "btnSpeichern"); }
    static qint32 shownId(const RecordForm &f, const char *idColumn)
    {
        const Recordset &r = f.rs;
        if (!r.isOpen() || r.isBOF() || r.isEOF())
            return 0;
        return r.field(u(idColumn)).toLong();
    }

    QPointer<frmMain> main;
    const int m_protocolKind = mDBHelper::deleteProtocolKind();
};

// --- the unsaved-changes question and Speichern ------------------------------

// A store that fails (the database refuses the row, or its audit row, which
// goes in the same transaction) keeps the edits in the box, the record
// marked changed and Speichern enabled, and the window on the record, with
// one error message; once the database takes it, Speichern stores it with
// its audit row. No drops the edit and the window moves on.
TEST_P(SaveCycle, AStoreThatFailsKeepsTheEditsAndSpeichern)
{
    enum Failure { None, RowRefused, AuditRefused };
    enum Way { Speichern, QuestionYes, QuestionNo };
    const struct
    {
        const char *what;
        Failure failure;
        Way way;
    } rows[] = {
        {"Speichern, row refused", RowRefused, Speichern},
        {"Speichern, audit row refused", AuditRefused, Speichern},
        {"question Yes, row refused", RowRefused, QuestionYes},
        {"question Yes, audit row refused", AuditRefused, QuestionYes},
        {"question Yes", None, QuestionYes},
        {"question No", None, QuestionNo},
    };
    for (const Window &w : kWindows) {
        for (const auto &row : rows) {
            const bool audited = row.way == Speichern ? w.savesAudited : w.questionAudited;
            if (row.failure == AuditRefused && !audited)
                continue;
            SCOPED_TRACE(std::string(w.name) + ": " + row.what);
            execRaw(u("DELETE FROM tbProtokoll"));
            if (row.failure == RowRefused)
                refuseValue(w.table, w.column);
            if (row.failure == AuditRefused)
                refuseInserts("tbProtokoll");
            Navigation::setAktAsgID(40);
            withWindow(w, [&](RecordForm &f, QWidget *win) {
                ASSERT_EQ(shownId(f, w.idColumn), w.first);
                QWidget *box = ctl(win, w.box);
                type(box, u(kRefused));
                ASSERT_TRUE(f.contentChanged);
                const int from = mark();
                QStringList answers;
                if (row.way != Speichern)
                    answers << (row.way == QuestionYes ? u("msgbox: Ja") : u("msgbox: Nein"));
                if (row.failure != None)
                    answers << u("error: 2");
                dialogs().addScript(answers);
                if (row.way == Speichern)
                    save(win)->click();
                else
                    f.moveButton_Click(u("btnVor"));
                const QStringList kinds = kindsSince(from);
                EXPECT_EQ(kinds.size(), answers.size()) << textsSince(from).join(u(" / ")).toStdString();
                EXPECT_EQ(kinds.count(u("error")), row.failure == None ? 0 : 1) << "one message";
                const int stored =
                    count(u("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                              .arg(u(w.table), u(w.column), u(kRefused)));
                if (row.failure != None) {
                    EXPECT_EQ(stored, 0);
                    EXPECT_EQ(auditRows("geändert"), 0);
                    EXPECT_EQ(shownId(f, w.idColumn), w.first) << "the window stays";
                    EXPECT_EQ(textOf(box), u(kRefused)) << "the edits stay in the box";
                    EXPECT_TRUE(f.contentChanged);
                    EXPECT_TRUE(save(win)->isEnabled()) << "Speichern offers them";
                    if (row.failure == RowRefused)
                        allowValue(w.table);
                    else
                        allowInserts("tbProtokoll");
                    save(win)->click();
                    EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                                        .arg(u(w.table), u(w.column), u(kRefused))),
                              1);
                    EXPECT_EQ(auditRows("geändert"), w.savesAudited ? 1 : 0);
                    EXPECT_FALSE(save(win)->isEnabled());
                    EXPECT_FALSE(f.contentChanged);
                } else {
                    EXPECT_EQ(stored, row.way == QuestionYes ? 1 : 0);
                    EXPECT_EQ(auditRows("geändert"), row.way == QuestionYes && audited ? 1 : 0);
                    EXPECT_EQ(shownId(f, w.idColumn), w.second) << "the window moves on";
                    EXPECT_FALSE(f.contentChanged) << "the next record is read";
                    EXPECT_FALSE(save(win)->isEnabled());
                }
                EXPECT_TRUE(dialogs().remaining().isEmpty());
            });
            execRaw(u("UPDATE %1 SET %2 = NULL").arg(u(w.table), u(w.column)));
        }
    }
}

// "Nein" to the change question discards the edit for good: the controls show
// the stored record again at once. When the navigation that asked finds
// nothing (a go-to to an unknown number) the record stays shown, and a
// later "Ja" after another edit must not store the discarded text.
TEST_P(SaveCycle, NoDiscardsTheEditEvenWhenTheNavigationFindsNothing)
{
    for (const Window &w : kWindows) {
        SCOPED_TRACE(w.name);
        execRaw(u("UPDATE %1 SET %2 = 'gespeichert' WHERE %3 = %4")
                    .arg(u(w.table), u(w.column), u(w.idColumn))
                    .arg(w.first));
        Navigation::setAktAsgID(40);
        withWindow(w, [&](RecordForm &f, QWidget *win) {
            ASSERT_EQ(shownId(f, w.idColumn), w.first);
            QWidget *box = ctl(win, w.box);
            ASSERT_EQ(textOf(box), u("gespeichert"));
            type(box, u("verworfen"));
            ASSERT_TRUE(f.contentChanged);
            dialogs().addScript({u("msgbox: Nein")});
            if (auto *feature = dynamic_cast<frmBfn *>(&f)) {
                // The feature window's own go-to, to a feature it does not list.
                dialogs().addScript({u("msgbox: OK")});
                feature->GotoBefund(999999);
            } else {
                EXPECT_TRUE(f.checkChanged());
            }
            EXPECT_EQ(shownId(f, w.idColumn), w.first) << "nothing found: the record stays";
            EXPECT_EQ(textOf(box), u("gespeichert")) << "the discarded text is gone";
            // Another edit, and "Ja" to the next question.
            f.markChanged();
            dialogs().addScript({u("msgbox: Ja")});
            f.checkChanged();
            EXPECT_TRUE(dialogs().remaining().isEmpty());
        });
        EXPECT_EQ(scalarRaw(u("SELECT %1 FROM %2 WHERE %3 = %4")
                                .arg(u(w.column), u(w.table), u(w.idColumn))
                                .arg(w.first))
                      .toString(),
                  u("gespeichert"));
        execRaw(u("UPDATE %1 SET %2 = NULL").arg(u(w.table), u(w.column)));
    }
}

// --- a refused new record of a dialog -----------------------------------------

// The database refuses the new record's row: the dialog stays adding with
// what was typed, and closing asks before it is dropped, as closing a
// window with a pending new record does. Yes keeps it, No drops it.
TEST_P(SaveCycle, ClosingADialogAfterARefusedNewRecordAsks)
{
    for (const Window &w : kWindows) {
        if (w.document != 0)
            continue;
        for (const char *answer : {"Ja", "Nein"}) {
            SCOPED_TRACE(std::string(w.name) + ", " + answer);
            refuseInserts(w.table);
            const int before = count(u("SELECT COUNT(*) FROM %1").arg(u(w.table)));
            withWindow(w, [&](RecordForm &f, QWidget *win) {
                auto *dlg = qobject_cast<QDialog *>(win);
                f.btnAdd->click();
                ASSERT_TRUE(adding(f));
                type(ctl(win, "txtBezeichnung"), u("neu"));
                dialogs().addScript({u("error: 2")});
                f.btnAktualisieren->click();
                EXPECT_TRUE(adding(f)) << "the typed record is still being added";
                EXPECT_EQ(ctl<QLineEdit>(win, "txtBezeichnung")->text(), u("neu"));
                const int from = mark();
                dialogs().addScript({u("msgbox: ") + u(answer)});
                dlg->reject();
                ASSERT_EQ(textsSince(from).size(), 1) << "closing asks";
                EXPECT_TRUE(textsSince(from).first().startsWith(
                    u("Sie sollten erst entweder einen neuen Datensatz anlegen")));
                const bool keep = QByteArray(answer) == "Ja";
                EXPECT_EQ(dlg->isVisible(), keep);
                if (keep) {
                    EXPECT_TRUE(adding(f)) << "the new record is still pending";
                }
            });
            allowInserts(w.table);
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1").arg(u(w.table))), before);
        }
    }
}

// --- new records found again by their key ------------------------------------

// On a server the protocol reads the whole list again after storing a new
// record. The record stays current by its key (a table without one: by its
// row identity), never by a position or a column it shares with its
// siblings, so the next save writes it and no other; in a recordset of
// another single record it is not there to show, and the window finds it
// by the id the protocol kept.
TEST_P(SaveCycle, ANewRecordIsFoundAgainByItsKey)
{
    // Inserted out of order: the database's own order is not the list's.
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID, mGUID) VALUES (202, 102, 'z2')"));
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID, mGUID) VALUES (202, 101, 'z1')"));
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, mGUID) VALUES (104, 'D', "
              "40, 'g104')"));
    execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, mGUID) VALUES (103, 'C', "
              "40, 'g103')"));
    conn().syncSequence(u("tbSchnitt"), u("SchnittID"));
    const struct
    {
        const char *what;
        const char *table;
        const char *list;
        const char *newColumn;
        QVariant newValue;
        const char *laterColumn; // written by a later save
        bool inList;             // the new record belongs to the list read again
    } cases[] = {
        {"links of one feature, no key", "tbSchnittZuordnung",
         "SELECT * FROM tbSchnittZuordnung WHERE BfnID = 202 ORDER BY SchnittID", "SchnittID", 103,
         "mGUID", true},
        {"records sorted by name, the new one first", "tbSchnitt",
         "SELECT * FROM tbSchnitt WHERE SchnittAsgNr = 40 ORDER BY SchnittNr", "SchnittNr",
         QVariant(u("A")), "SchnittBemerkung", true},
        {"a recordset of another single record", "tbSchnitt",
         "SELECT * FROM tbSchnitt WHERE SchnittID = 103", "SchnittNr", QVariant(u("N")), "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto *w = new ProbeWindow;
        main->mdiArea()->addSubWindow(w)->show();
        w->rs = Navigation::executeSQL(u(c.list));
        ASSERT_TRUE(w->rs.isOpen());
        ASSERT_TRUE(Navigation::Navigieren(u("btnAdd"), w->rs, *w));
        if (QByteArray(c.newColumn) == "SchnittID")
            w->rs.setValue(u("BfnID"), FieldValue(202));
        else
            w->rs.setValue(u("SchnittAsgNr"), FieldValue(40));
        w->rs.setValue(u(c.newColumn), FieldValue::fromVariant(c.newValue));
        bool failed = false;
        EXPECT_TRUE(Navigation::Navigieren(u("btnAktualisieren"), w->rs, *w, nullptr,
                                           Navigation::defaultDeleteQuestion(), false, false,
                                           QString(), 1, 0, &failed));
        EXPECT_FALSE(failed);
        const bool onRow = w->rs.isOpen() && !w->rs.isBOF() && !w->rs.isEOF();
        if (c.inList) {
            ASSERT_TRUE(onRow);
            EXPECT_EQ(w->rs.field(u(c.newColumn)).toVariant().toString(), c.newValue.toString());
            // A later save writes the new record, not a sibling.
            w->rs.setValue(u(c.laterColumn), FieldValue(u("später")));
            Navigation::Navigieren(u("btnAktualisieren"), w->rs, *w, nullptr,
                                   Navigation::defaultDeleteQuestion(), false, false);
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1 WHERE %2 = 'später'")
                                .arg(u(c.table), u(c.laterColumn))),
                      1);
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1 WHERE %2 = 'später' AND %3 = '%4'")
                                .arg(u(c.table), u(c.laterColumn), u(c.newColumn),
                                     c.newValue.toString())),
                      1);
        } else {
            EXPECT_FALSE(onRow && w->rs.field(0).toLong() == 103)
                << "never on the record the recordset was opened for";
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittNr = 'N'")), 1);
        }
        w->UpdateModus = false;
        closeWindows();
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// --- deletions and their log --------------------------------------------------

// The deletion log is what the server synchronisation replays: a deletion
// whose log row the database refuses deletes nothing and writes no audit
// row, with one message, and the window stays on the record.
TEST_P(SaveCycle, ADeletionWhoseLogRowIsRefusedDeletesNothing)
{
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    execRaw(u("INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID, FndMasseWert) VALUES "
              "(900, 350, 2.5)"));
    // The first trench has areas and the first feature quadrants: their
    // second records are free to go.
    const struct
    {
        const char *what;
        const char *table;
        const char *where;
        QStringList answers;
        std::function<void()> run; // null: the window's delete button
        const Window *window;
        bool second;
    } cases[] = {
        {"trench", "tbSchnitt", "SchnittID = 102", {u("msgbox: Ja"), u("error: 2")}, nullptr,
         &kWindows[0], true},
        {"feature", "tbBefund", "BfnID = 203", {u("msgbox: Ja"), u("error: 2")}, nullptr,
         &kWindows[4], true},
        {"staff", "tbMitarbeiter", "MitarbeiterID = 601", {u("msgbox: Ja"), u("error: 2")},
         nullptr, &kWindows[6], false},
        {"measure of a single find", "tbFndMasse", "FndMasseFndID = 900", {u("error: 2")},
         [] { Module1::deleteFndMasse(900, 350); }, nullptr, false},
    };
    refuseInserts("tbStratDelProt");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int from = mark();
        dialogs().addScript(c.answers);
        if (c.run) {
            c.run();
        } else {
            withWindow(*c.window, [&](RecordForm &f, QWidget *) {
                if (c.second)
                    f.moveButton_Click(u("btnVor"));
                const qint32 shown = shownId(f, c.window->idColumn);
                f.btnDelete_Click();
                EXPECT_EQ(shownId(f, c.window->idColumn), shown) << "the window stays on it";
            });
        }
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM %1 WHERE %2").arg(u(c.table), u(c.where))), 1)
            << "nothing deleted";
        EXPECT_EQ(kindsSince(from).count(u("error")), 1) << textsSince(from).join(u(" / ")).toStdString();
        EXPECT_EQ(kindsSince(from).size(), c.answers.size());
        EXPECT_EQ(auditRows("gelöscht"), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt")), 0);
    }
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

// --- audit rows of records without a label -----------------------------------

// A quadrant or feature area without designation is audited with an empty
// label, not left out of the log.
TEST_P(SaveCycle, ARecordWithoutLabelIsAuditedWithAnEmptyOne)
{
    execRaw(u("UPDATE tbQuadrant SET BfnQuadrantBezeichnung = NULL WHERE BfnQuadrantID = 702"));
    execRaw(u("UPDATE tbBfnFlaeche SET BfnFlaecheBezeichnung = NULL"));
    const struct
    {
        const char *what;
        const Window *window;
        const char *vorgang;
        const char *table;
        QStringList answers;
        std::function<void(RecordForm &, QWidget *)> act;
    } cases[] = {
        // The quadrant without designation sorts first.
        {"quadrant deleted", &kWindows[7], "gelöscht", "tbQuadrant", {u("msgbox: Ja")},
         [](RecordForm &f, QWidget *) {
             f.moveButton_Click(u("btnAnfang"));
             ASSERT_EQ(shownId(f, "BfnQuadrantID"), 702);
             f.btnDelete_Click();
         }},
        {"feature area added", &kWindows[8], "angelegt", "tbBfnFlaeche", {},
         [](RecordForm &f, QWidget *win) {
             f.btnAdd->click();
             type(ctl(win, "txtBeschreibung"), u("ohne Bezeichnung"));
             f.btnAktualisieren->click();
         }},
        {"feature area saved", &kWindows[8], "geändert", "tbBfnFlaeche", {},
         [](RecordForm &, QWidget *win) {
             type(ctl(win, "txtBeschreibung"), u("neu beschrieben"));
             save(win)->click();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execRaw(u("DELETE FROM tbProtokoll"));
        dialogs().addScript(c.answers);
        withWindow(*c.window, c.act);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = '%1' AND Vorgang = "
                          "'%2' AND Bezeichnung = ''")
                            .arg(u(c.table), u(c.vorgang))),
                  1);
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// --- the confirmation after a commit ------------------------------------------

// Reading the list again after a new record was committed is no jump: the
// status bar keeps "Datensatz wurde hinzugefügt ".
TEST_P(SaveCycle, ACommittedNewRecordKeepsTheConfirmation)
{
    const struct
    {
        const char *what;
        qint16 document;
        const char *nameBox;
        const char *name;
    } cases[] = {
        {"excavation", 4, "txtAsgTxt", "Gamma"},
        {"find group", 1, "txtFndNr", "12"},
        {"feature", 3, "txtBfn", "9"},
        {"building phase", 5, "txtBauPhaseBez", "P3"},
        {"complex", 7, "txtBfnKomplexNr", "K3"},
        {"trench", 27, "txtSchnittName", "T3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new excavation becomes the current one.
        Navigation::setAktAsgID(40);
        RecordForm *f = beginNew(c.document);
        ASSERT_NE(f, nullptr);
        QWidget *shown = f->formWidget();
        type(ctl(shown, c.nameBox), u(c.name));
        f->btnAktualisieren->click();
        EXPECT_FALSE(adding(*f));
        EXPECT_EQ(Navigation::statusText(1), u("Datensatz wurde hinzugefügt "));
        closeWindows();
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// --- a go-to from elsewhere while a feature is being added ---------------------

// Another window asks the feature window to show a feature while a new one
// is pending: the user keeps the new feature (the window stays adding) or
// drops it (the window shows the requested feature, and a later save
// stores that feature's edits). A window that had no feature before closes.
TEST_P(SaveCycle, AGoToWhileAddingKeepsOrDropsThePendingFeature)
{
    const struct
    {
        const char *what;
        bool emptyList;
        const char *answer;
        bool adding;     // after the go-to
        qint32 shown;    // the feature shown after it; 0: the window closed
    } cases[] = {
        {"Yes keeps the new feature", false, "Ja", true, 0},
        {"No shows the requested feature", false, "Nein", false, 203},
        {"No in a window without features closes it", true, "Nein", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.emptyList)
            Navigation::setAktAsgID(41);
        QPointer<QWidget> shown = Navigation::LoadNewDoc(3);
        QCoreApplication::processEvents();
        QPointer<frmBfn> w = qobject_cast<frmBfn *>(shown.data());
        ASSERT_FALSE(w.isNull());
        if (!adding(*w))
            w->btnAdd_Click();
        ASSERT_TRUE(adding(*w));
        type(ctl(w, "txtBfn"), u("99"));
        const int from = mark();
        dialogs().addScript({u("msgbox: ") + u(c.answer)});
        w->GotoBefund(203);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(kindsSince(from), QStringList(u("msgbox")))
            << textsSince(from).join(u(" / ")).toStdString();
        if (c.emptyList) {
            EXPECT_TRUE(w.isNull()) << "the window closes";
        } else if (c.adding) {
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(adding(*w));
            EXPECT_EQ(ctl<QLineEdit>(w, "txtBfn")->text(), u("99"));
            w->btnAdd_Click();
        } else {
            ASSERT_FALSE(w.isNull());
            EXPECT_FALSE(adding(*w));
            EXPECT_EQ(shownId(*w, "BfnID"), c.shown);
            EXPECT_EQ(ctl<QLineEdit>(w, "txtBfn")->text(), u("8"));
            // The window holds its feature: an edit and Speichern store it.
            type(ctl(w, "txtBfnMemo"), u("nach dem Sprung"));
            ctl<QPushButton>(w, "btnSpeichern")->click();
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID = 203 AND BfnMemo = "
                              "'nach dem Sprung'")),
                      1);
        }
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = '99'")), 0);
        closeWindows();
        Navigation::setAktAsgID(40);
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// --- an excavation without a documentation scheme ------------------------------

// AsgZeit Null means the trench scheme: the feature window opens and fills
// its lists without an error.
TEST_P(SaveCycle, AnExcavationWithoutSchemeWorksInTheTrenchScheme)
{
    execRaw(u("UPDATE tbAusgrab SET AsgZeit = NULL WHERE AsgID = 40"));
    Module1::setAsgZeit(0);
    QPointer<QWidget> shown = Navigation::LoadNewDoc(3);
    QCoreApplication::processEvents();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(Module1::asgZeit(), 1);
    EXPECT_EQ(ctl<QLabel>(shown, "lblSchnitt")->text(), u("Lage"));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// --- the record and its audit row in one transaction ---------------------------

// A new record's "angelegt" audit row goes into the record's transaction:
// when the database refuses it, neither is stored (nor by a repeat of the
// step), and the record is still being added with what was typed; once the
// database takes it, OK stores the record once with its audit row (and a
// new excavation its user's right to it).
TEST_P(SaveCycle, ANewRecordWhoseAuditRowIsRefusedIsNotStoredAndStaysPending)
{
    const struct
    {
        const char *what;
        qint16 document;
        const char *table;
        const char *idColumn;
        const char *boxes[2];
        const char *texts[2];
        bool rightRow; // the new record gives its user a right row
    } cases[] = {
        {"building phase (twin window)", 5, "tbBauphase", "BauPhaseID", {"txtBauPhaseBez", nullptr},
         {"P3", nullptr}, false},
        {"trench (spatial window)", 27, "tbSchnitt", "SchnittID", {"txtSchnittName", nullptr},
         {"T3", nullptr}, false},
        {"staff (list window)", 32, "tbMitarbeiter", "MitarbeiterID",
         {"txtMitarbeiter(0)", "txtMitarbeiter(1)"}, {"Cäcilie", "O'Neill"}, false},
        {"excavation", 4, "tbAusgrab", "AsgID", {"txtAsgTxt", nullptr}, {"Gamma", nullptr}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Navigation::setAktAsgID(40);
        execRaw(u("DELETE FROM tbProtokoll"));
        const QString rowCount = u("SELECT COUNT(*) FROM %1").arg(u(c.table));
        const int before = count(rowCount);
        const int rightsBefore = count(u("SELECT COUNT(*) FROM tbUserRights"));
        RecordForm *f = beginNew(c.document);
        ASSERT_NE(f, nullptr);
        QPointer<QWidget> shown = f->formWidget();
        for (int i = 0; i < 2 && c.boxes[i]; ++i)
            type(ctl(shown, c.boxes[i]), u(c.texts[i]));

        refuseInserts("tbProtokoll");
        const int from = mark();
        // Repeat meets the same refusal, then the user leaves.
        dialogs().addScript({u("error: 0"), u("error: 2")});
        f->btnAktualisieren->click();
        EXPECT_EQ(kindsSince(from), (QStringList{u("error"), u("error")}))
            << textsSince(from).join(u(" / ")).toStdString();
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(adding(*f)) << "the new record is still pending";
        EXPECT_TRUE(f->UpdateModus);
        EXPECT_FALSE(f->btnAktualisieren->isHidden()) << "OK stays offered";
        EXPECT_FALSE(f->btnDelete->isEnabled());
        EXPECT_EQ(f->rs.editMode(), EditMode::Add);
        EXPECT_EQ(count(rowCount), before) << "no record without its audit row";
        EXPECT_EQ(auditRows("angelegt"), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights")), rightsBefore);
        for (int i = 0; i < 2 && c.boxes[i]; ++i)
            EXPECT_EQ(textOf(ctl(shown, c.boxes[i])), u(c.texts[i]));

        allowInserts("tbProtokoll");
        const int again = mark();
        f->btnAktualisieren->click();
        EXPECT_EQ(kindsSince(again), QStringList()) << textsSince(again).join(u(" / ")).toStdString();
        ASSERT_FALSE(shown.isNull());
        EXPECT_FALSE(adding(*f));
        EXPECT_EQ(count(rowCount), before + 1) << "stored once";
        const qint32 id =
            scalarRaw(u("SELECT MAX(%1) FROM %2").arg(u(c.idColumn), u(c.table))).toInt();
        EXPECT_EQ(shownId(*f, c.idColumn), id);
        EXPECT_EQ(auditRows("angelegt"), 1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'angelegt' AND ID = %1")
                            .arg(id)),
                  1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbUserRights WHERE UserRight = %1 AND RightValue "
                          "= -10")
                            .arg(id)),
                  c.rightRow ? 1 : 0);
        closeWindows();
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// A window's own rows of a save go with the record through the protocol:
// a change whose "geändert" audit row the database refuses stores nothing,
// keeps the edit pending in the recordset and on screen, and is stored
// with its audit row once the database takes it; the normal path writes
// both at once.
TEST_P(SaveCycle, AChangeWhoseAuditRowIsRefusedKeepsItsEdits)
{
    class AuditedProbe : public ProbeWindow
    {
    public:
        QString typed;
        int afterSaves = 0;
        bool SchreibeDaten() override
        {
            rs.setValue(QStringLiteral("SchnittBemerkung"), FieldValue(typed));
            return true;
        }

    protected:
        void writeWithSave(bool added) override
        {
            mHelper::writeProtokoll(QStringLiteral("tbSchnitt"), rs.field(0).toLong(),
                                    rs.field(1).toString(),
                                    added ? QStringLiteral("angelegt") : QStringLiteral("geändert"));
        }
        void afterSave(bool) override { ++afterSaves; }
    };
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "audit row refused" : "normal path");
        execRaw(u("DELETE FROM tbProtokoll"));
        auto *w = new AuditedProbe;
        main->mdiArea()->addSubWindow(w)->show();
        w->rs = Navigation::executeSQL(
            u("SELECT * FROM tbSchnitt WHERE SchnittAsgNr = 40 ORDER BY SchnittID"));
        ASSERT_TRUE(onRow(w->rs));
        w->typed = refused ? u("abgewiesen") : u("gleich");
        w->contentChanged = true;
        if (refused) {
            refuseInserts("tbProtokoll");
            dialogs().addScript({u("error: 2")});
            w->btnAktualisieren_Click();
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittBemerkung = "
                              "'abgewiesen'")),
                      0);
            EXPECT_EQ(auditRows("geändert"), 0);
            EXPECT_EQ(w->afterSaves, 0);
            EXPECT_TRUE(w->contentChanged) << "the edits stay unsaved";
            EXPECT_EQ(w->rs.editMode(), EditMode::InProgress);
            EXPECT_EQ(w->rs.field(u("SchnittBemerkung")).toString(), u("abgewiesen"));
            EXPECT_EQ(w->rs.field(0).toLong(), 101) << "on the same record";
            allowInserts("tbProtokoll");
        }
        w->btnAktualisieren_Click();
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbSchnitt WHERE SchnittID = 101 AND "
                          "SchnittBemerkung = '%1'")
                            .arg(w->typed)),
                  1);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE Vorgang = 'geändert' AND ID = "
                          "101")),
                  1);
        EXPECT_EQ(w->afterSaves, 1);
        EXPECT_FALSE(w->contentChanged);
        closeWindows();
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

SEDIMO_DB_BACKENDS(SaveCycle);

} // namespace
