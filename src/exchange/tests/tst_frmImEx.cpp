/*
 * Drives the import/export window through its static entry points on a database and checks what it
 * shows, filters and writes. The window is modal, so a test hands its steps to a dialog handler
 * that runs while the entry point is still blocked, and the handler's last click closes the window
 * again. Answers to message boxes and file choices are scripted before the window opens;
 * afterwards the tests read the dialog transcript, the audit table and the files on disk. The
 * window's state is static and outlives it, so it is reset around every test. A second fixture
 * adds a work folder and compares finished archives with what the member writer produces directly.
 */
#include "exchange/CGUnzipFiles.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/modRegistry.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <functional>

#include <zip.h>

namespace {

// The registry key under which showHiddenFiles stores the Explorer's setting for hidden files.
const QString kAdvanced = u("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced");

// The exchange window opened through its entry points on a database with
// excavations; what a test does inside the open window runs in a handler of
// the dialog service, then "Schließen" closes it.
class ExchangeWindow : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The state is static and would otherwise carry the mode and switches of the previous test
        // into this one.
        frmImEx::state() = frmImEx::State();
        showHiddenFiles(true);
        Exchange::registerWindows();
        Navigation::setAktUserID(1);
        // With both tables empty, excavations(n) can insert from id 1 without a clash and
        // auditRows sees the rows of the running test alone.
        execRaw(u("DELETE FROM tbAusgrab"));
        execRaw(u("DELETE FROM tbProtokoll"));
    }
    void TearDown() override
    {
        // inWindow leaves its handler installed, and that handler refers to locals of a call that
        // has returned; it is taken out here before another test can open the window.
        dialogs().setDialogHandler(u("frmImEx"), {});
        frmImEx::state() = frmImEx::State();
        // The rights switch is global and is set by several tests, so it goes back to off before
        // the base class tears down.
        Module1::setUseUserRights(false);
        FullSchemaDbTest::TearDown();
    }

    static void showHiddenFiles(bool on)
    {
        // Stores 1 for shown and 2 for hidden in the value "Hidden".
        modRegistry::writeValue(u("HKCU"), kAdvanced, u("Hidden"), u("D"), on ? 1 : 2);
    }
    // Excavations 1..n named "Grabung <10000 + id>", so that the list's
    // order is the ids' order.
    void excavations(int n)
    {
        // The recursion counts i from 1 to n in a single statement: n = 3 gives Grabung 10001,
        // 10002 and 10003. Starting at 10000 keeps the numbers at five digits, so sorting by text
        // equals sorting by id; with plain numbers 10 would come before 2.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) WITH RECURSIVE n(i) AS (SELECT 1 "
                  "UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i, 'Grabung ' || (10000 + i) FROM n")
                    .arg(n));
    }
    // Runs inside in the open window, then closes it; the entry point's result.
    bool inWindow(const std::function<bool()> &entry, const std::function<void(frmImEx *)> &inside)
    {
        // Without this flag an entry point that returned before showing its window would skip the
        // checks in inside and still pass.
        bool ran = false;
        dialogs().setDialogHandler(u("frmImEx"), [&](QDialog *d) {
            ran = true;
            auto *w = qobject_cast<frmImEx *>(d);
            EXPECT_NE(w, nullptr);
            if (w)
                inside(w);
            // Runs even when the cast failed: the entry point blocks until the window closes, so
            // leaving out the click would hang the test.
            d->findChild<QPushButton *>(u("btnCancel"))->click();
        });
        const bool result = entry();
        EXPECT_TRUE(ran) << "the window was not shown";
        return result;
    }
    bool exportWindow(const std::function<void(frmImEx *)> &inside, bool sync = false)
    {
        // The entry point takes its switch as a non-const reference, and a by-value capture is
        // const inside the lambda, hence the local copy.
        return inWindow([sync] { bool s = sync; return frmImEx::showExport(s); }, inside);
    }
    template <class T> static T *ctl(frmImEx *w, const QString &name)
    {
        // The lookup goes by object name and type together, so a control of the right name but
        // another class is reported as missing too.
        T *c = w->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static ListView *list(frmImEx *w) { return ctl<ListView>(w, u("LVGrabungen")); }
    // Ticks the rows whose id is in ids, as a user's ticks arrive.
    static void tick(frmImEx *w, const QList<int> &ids)
    {
        // Column 0 holds the name and the tick, column 1 the id. setCheckState raises the list's
        // change signal, so the window reacts as it would to a click. Ids without a row are passed
        // over, and rows not named keep their tick.
        ListView *lv = list(w);
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = lv->topLevelItem(i);
            if (ids.contains(item->text(1).toInt()))
                item->setCheckState(0, Qt::Checked);
        }
    }
    static QStringList rowTexts(frmImEx *w)
    {
        QStringList out;
        ListView *lv = list(w);
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            out << lv->topLevelItem(i)->text(0);
        return out;
    }
    // The texts of the message boxes shown since mark (the window's own
    // entry left out).
    static QStringList messagesSince(int from)
    {
        // The two lists run in parallel: entry i of kinds tells what sort of dialog showed entry i
        // of texts.
        const QStringList texts = textsSince(from);
        const QStringList kinds = kindsSince(from);
        QStringList out;
        for (int i = 0; i < texts.size() && i < kinds.size(); ++i) {
            if (kinds.at(i) == QLatin1String("msgbox"))
                out << texts.at(i);
        }
        return out;
    }
    // Reads the audit table row by row in ProtID order, each as "table/ID/name/action", for
    // example "DatenExport/1/-/gestartet". The offset grows until a query yields no valid value,
    // which ends the loop; an empty table gives an empty list.
    QStringList auditRows()
    {
        QStringList out;
        for (int id = 1;; ++id) {
            const QVariant v = scalarRaw(
                u("SELECT ProtTable || '/' || ID || '/' || Bezeichnung || '/' || Vorgang FROM "
                  "tbProtokoll ORDER BY ProtID LIMIT 1 OFFSET %1")
                    .arg(id - 1));
            if (!v.isValid())
                return out;
            out << v.toString();
        }
    }
};

// One line of the state table: the entry point, the mode number it must set and how the controls
// must stand right after opening. quellen stands for the visibility of chkBilder, progress for
// that of the progress bar.
struct ModeCase
{
    const char *name;
    std::function<bool()> entry;
    qint32 mode;
    bool filled, listEnabled, alleEnabled, quellen, exportEnabled, importEnabled, progress;
    // The expected return value of the entry point when restartNeeded was true before the call.
    bool restartKept;
};

TEST_P(ExchangeWindow, EachEntryPointOpensItsModeAsTheStateTableSays)
{
    excavations(3);
    // Binds an entry point to a switch value and makes a fresh variable per call, since the entry
    // points take it by reference.
    auto exp = [](bool (*f)(bool &), bool sync) {
        return [f, sync] { bool s = sync; return f(s); };
    };
    // What the rows pin down: a find-spot export fills its list but disables it, while the "Alle"
    // button stays usable; the progress bar shows for imports and for exports with the server
    // switch; cmdExport is enabled at opening although no row is ticked yet.
    const ModeCase cases[] = {
        {"data export", exp(&frmImEx::showExport, false), 0, true, true, true, true, true, false,
         false, false},
        {"data export sync", exp(&frmImEx::showExport, true), 0, true, true, true, true, true,
         false, true, false},
        {"burial export", exp(&frmImEx::showExportBestattung, false), 1, true, true, true, false,
         true, false, false, false},
        {"burial export sync", exp(&frmImEx::showExportBestattung, true), 1, true, true, true,
         false, true, false, true, false},
        {"find-spot export", exp(&frmImEx::showExportFndSt, false), 2, true, false, true, false,
         true, false, false, false},
        {"find-spot export sync", exp(&frmImEx::showExportFndSt, true), 2, true, false, true,
         false, true, false, true, false},
        {"data import", &frmImEx::showImport, 0, false, false, false, true, false, true, true,
         true},
        {"burial import", &frmImEx::showImportBestattung, 1, false, false, false, false, false,
         true, true, true},
        {"find-spot import", &frmImEx::showImportFndSt, 2, false, false, false, false, false,
         true, true, true},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are chosen so that a missing assignment shows: 7 is no mode of the table,
        // and true makes the reset by the exports visible in the result.
        frmImEx::state().restartNeeded = true;
        frmImEx::state().exchangeMode = 7;
        const bool result = inWindow(c.entry, [&](frmImEx *w) {
            EXPECT_EQ(w->windowTitle(), u(" Import / Export"));
            EXPECT_TRUE(frmImEx::state().shown);
            EXPECT_EQ(frmImEx::state().exchangeMode, c.mode);
            ListView *lv = list(w);
            EXPECT_EQ(lv->topLevelItemCount(), c.filled ? 3 : 0);
            for (int i = 0; i < lv->topLevelItemCount(); ++i)
                EXPECT_EQ(lv->topLevelItem(i)->checkState(0), Qt::Unchecked);
            EXPECT_EQ(lv->isEnabled(), c.listEnabled);
            EXPECT_EQ(ctl<QPushButton>(w, u("btnAlleGrabungen"))->isEnabled(), c.alleEnabled);
            EXPECT_EQ(ctl<QCheckBox>(w, u("chkBilder"))->isVisible(), c.quellen);
            EXPECT_EQ(ctl<QPushButton>(w, u("cmdExport"))->isEnabled(), c.exportEnabled);
            EXPECT_EQ(ctl<QPushButton>(w, u("btnImport"))->isEnabled(), c.importEnabled);
            EXPECT_EQ(ctl<QProgressBar>(w, u("progressData"))->isVisible(), c.progress);
            auto *date = ctl<QCheckBox>(w, u("chkDate"));
            EXPECT_FALSE(date->isChecked()) << "loading never switches the date filter on";
            EXPECT_FALSE(date->isVisible());
            EXPECT_FALSE(frmImEx::state().chkDate);
            EXPECT_EQ(ctl<QDateEdit>(w, u("DTPickerBis"))->date(), QDate::currentDate());
            EXPECT_FALSE(ctl<QDateEdit>(w, u("DTPickerBis"))->isVisible());
            // Fourteen category boxes exist in each mode, hidden throughout. Boxes 0 to 9 start
            // ticked, 10 to 13 unticked.
            for (int i = 0; i < 14; ++i) {
                auto *box = ctl<QCheckBox>(w, u("chkExportKat(%1)").arg(i));
                EXPECT_EQ(box->isChecked(), i <= 9) << i;
                EXPECT_FALSE(box->isVisible()) << i;
            }
            EXPECT_EQ(ctl<QLabel>(w, u("Label1"))->text(),
                      u("* für den Eport von Bildern wird     u.U. viel Platz benötigt."));
        });
        EXPECT_EQ(result, c.restartKept) << "restartNeeded reset by exports, kept by imports";
        EXPECT_FALSE(frmImEx::state().shown) << "closing unloads";
    }
}

TEST_P(ExchangeWindow, ImportsKeepTheServerSwitchAndExportsTakeIt)
{
    bool sync = true;
    // Starts from the opposite of what the export passes, so the first check proves that the
    // export took the switch over. The import has no such parameter and must leave it at true.
    frmImEx::state().serverSync = false;
    inWindow([&] { return frmImEx::showExportBestattung(sync); }, [](frmImEx *) {});
    EXPECT_TRUE(frmImEx::state().serverSync);
    inWindow(&frmImEx::showImport, [](frmImEx *) {});
    EXPECT_TRUE(frmImEx::state().serverSync);
}

// One selection and the filters expected from it. getAusgrabungen builds an IN list and has an
// upper limit, getAsgFilter chains comparisons with OR and has none.
struct FilterCase
{
    const char *name;
    int excavations;
    qint32 user; // 1, or a user under rights released the excavations in released
    QList<int> released;
    QList<int> ticked;
    bool inResult;
    QString inFilter; // getAusgrabungen's filter; "unchanged" keeps the given text
    bool warning;
    QString orFilter; // getAsgFilter's
};

// Both ends are included: range(1, 3) is 1, 2, 3. A start above the end gives an empty list.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

QString joined(const QList<int> &ids, const QString &sep)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(sep);
}

TEST_P(ExchangeWindow, ExcavationFiltersFollowTheTickedRows)
{
    const QString all = u("AND tbAusgrab.AsgID <> 0 ");
    const QString unchanged = u("unchanged");
    // The cases sit on the limit of 1000 single ids. 1000 of 1200 still gives an IN list; 1001 of
    // 1200 gives a warning, false and an untouched text; 1001 of 1001 passes, because a complete
    // selection turns into the short "<> 0" filter and lists no ids. "Complete" is measured
    // against the whole table: a user who ticks both of his 2 released rows out of 5 still gets
    // the IN list.
    const FilterCase cases[] = {
        {"none ticked", 5, 1, {}, {}, false, unchanged, false, unchanged},
        {"2 of 5", 5, 1, {}, {3, 5}, true, u("AND TbAusgrab.AsgID IN ( 3, 5)"), false,
         u("AND ( TbAusgrab.AsgID = 3 OR TbAusgrab.AsgID = 5)")},
        {"5 of 5", 5, 1, {}, range(1, 5), true, all, false, all},
        {"1000 of 1200", 1200, 1, {}, range(1, 1000), true,
         u("AND TbAusgrab.AsgID IN ( ") + joined(range(1, 1000), u(", ")) + u(")"), false,
         u("AND ( TbAusgrab.AsgID = ") + joined(range(1, 1000), u(" OR TbAusgrab.AsgID = ")) +
             u(")")},
        {"1001 of 1200", 1200, 1, {}, range(1, 1001), false, unchanged, true,
         u("AND ( TbAusgrab.AsgID = ") + joined(range(1, 1001), u(" OR TbAusgrab.AsgID = ")) +
             u(")")},
        {"1001 of 1001", 1001, 1, {}, range(1, 1001), true, all, false, all},
        {"rights: all 3 of the database released", 3, 3, {1, 2, 3}, {1, 2, 3}, true, all, false,
         all},
        {"rights: 2 of 5 released, both ticked", 5, 3, {2, 4}, {2, 4}, true,
         u("AND TbAusgrab.AsgID IN ( 2, 4)"), false,
         u("AND ( TbAusgrab.AsgID = 2 OR TbAusgrab.AsgID = 4)")},
    };
    int made = 0;
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Neighbouring cases of the same size share their rows, so the 1200 excavations are
        // inserted once for two cases.
        if (made != c.excavations) {
            execRaw(u("DELETE FROM tbAusgrab"));
            excavations(c.excavations);
            made = c.excavations;
        }
        execRaw(u("DELETE FROM tbUserRights"));
        for (int id : c.released)
            execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (%1, %2, "
                      "-10)")
                        .arg(c.user)
                        .arg(id));
        Navigation::setAktUserID(c.user);
        // User 1 runs with rights switched off, the others with rights on, so that the released
        // rows decide what the list offers.
        Module1::setUseUserRights(c.user != 1);
        // The warning is modal and comes up inside getAusgrabungen, so its answer must be ready
        // before the window opens.
        if (c.warning)
            script({u("msgbox: OK")});
        const int before = mark();
        exportWindow([&](frmImEx *w) {
            tick(w, c.ticked);
            // A marker text instead of an empty one tells "left alone" from "set to empty" when
            // the call returns false.
            QString in = unchanged;
            EXPECT_EQ(w->getAusgrabungen(in), c.inResult);
            EXPECT_EQ(in, c.inFilter);
            QString orFilter = unchanged;
            EXPECT_EQ(w->getAsgFilter(orFilter), !c.ticked.isEmpty());
            EXPECT_EQ(orFilter, c.orFilter);
        });
        const QStringList texts = messagesSince(before);
        EXPECT_EQ(texts.size(), c.warning ? 1 : 0) << texts.join(u(" | ")).toStdString();
        // 1001 ticked less the 1000 allowed leaves 1 to untick, the number the text must name.
        if (c.warning && texts.size() == 1)
            EXPECT_TRUE(texts.first().endsWith(u("Sie müssen 1 abwählen oder alle auswählen.")));
    }
}

TEST_P(ExchangeWindow, ListShowsReleasedExcavationsInGermanOrder)
{
    // Inserted out of order and with umlauts: by character code Ä and Ü would land behind Z, while
    // the expected order puts Ährenfeld first and Übergang before Zollhaus. The doubled quote is
    // SQL for the single one in O'Brien.
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Zollhaus'), (2, 'Ährenfeld'), "
              "(3, 'O''Brien Hof'), (4, 'Übergang'), (5, 'Baumgarten')"));
    // User 3 has excavations 3 and 1 released with -10. His row for 4 carries 0 and must not
    // release it, and the row for 2 belongs to user 4 and must not count for him.
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (3, 3, -10), "
              "(3, 1, -10), (3, 4, 0), (4, 2, -10)"));
    const QStringList everyone = {u("Ährenfeld"), u("Baumgarten"), u("O'Brien Hof"),
                                  u("Übergang"), u("Zollhaus")};
    struct
    {
        qint32 user;
        bool rights;
        // The same user 3 sees two rows with rights on and five with rights off; user 1 sees the
        // full list even with rights on.
        QStringList rows;
    } cases[] = {{1, true, everyone},
                 {3, true, {u("O'Brien Hof"), u("Zollhaus")}},
                 {3, false, everyone}};
    for (const auto &c : cases) {
        // Folds user and switch into one number for the failure text: 31 is user 3 with rights, 30
        // the same user without.
        SCOPED_TRACE(c.user * 10 + c.rights);
        Navigation::setAktUserID(c.user);
        Module1::setUseUserRights(c.rights);
        exportWindow([&](frmImEx *w) {
            EXPECT_EQ(rowTexts(w), c.rows);
            ListView *lv = list(w);
            EXPECT_EQ(lv->headerItem()->text(0), Module1::ncAusgrabungsbezeichnung());
            EXPECT_EQ(lv->headerItem()->text(1), u("AsgID"));
            if (lv->topLevelItemCount() > 0) {
                EXPECT_TRUE(lv->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
            }
        });
    }
}

TEST_P(ExchangeWindow, ButtonsTickAndUntickAsTheirCaptionsSay)
{
    excavations(3);
    exportWindow([&](frmImEx *w) {
        auto *alle = ctl<QPushButton>(w, u("btnAlleGrabungen"));
        auto *exportBtn = ctl<QPushButton>(w, u("cmdExport"));
        ListView *lv = list(w);
        // The caption names what the next click will do: after ticking everything it reads
        // "Keine", after unticking "Alle". The export button follows the ticks.
        alle->click();
        EXPECT_EQ(alle->text(), u("Keine"));
        EXPECT_TRUE(exportBtn->isEnabled());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lv->topLevelItem(i)->checkState(0), Qt::Checked);
        alle->click();
        EXPECT_EQ(alle->text(), u("Alle"));
        EXPECT_FALSE(exportBtn->isEnabled());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lv->topLevelItem(i)->checkState(0), Qt::Unchecked);

        // Ticks set row by row must drive the export button in the same way as the "Alle" button
        // does.
        lv->topLevelItem(1)->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(exportBtn->isEnabled());
        lv->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        EXPECT_FALSE(exportBtn->isEnabled());

        auto kat = [&](int i) { return ctl<QCheckBox>(w, u("chkExportKat(%1)").arg(i)); };
        // Boxes 0 to 10 are cleared and 12 is ticked as a witness. The button must switch 0 to 10
        // together and leave 11 to 13 as they are, so 12 stays ticked through both clicks.
        for (int i = 0; i <= 10; ++i)
            kat(i)->setChecked(false);
        kat(12)->setChecked(true);
        auto *allTable = ctl<QPushButton>(w, u("btnAllTable"));
        allTable->click();
        EXPECT_EQ(allTable->text(), u("Keine"));
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(kat(i)->isChecked(), i <= 10 || i == 12) << i;
        EXPECT_TRUE(frmImEx::state().exportKat[10]) << "the state mirrors the boxes";
        allTable->click();
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(kat(i)->isChecked(), i == 12) << i;

        // Box 5 depends on box 4. It has to be ticked before 4 is cleared, otherwise the final
        // check would hold without the window doing anything.
        kat(4)->setChecked(true);
        kat(5)->setChecked(true);
        kat(4)->setChecked(false);
        EXPECT_FALSE(kat(5)->isChecked()) << "no areas without their trenches";

        auto *picker = ctl<QDateEdit>(w, u("DTPickerBis"));
        auto *date = ctl<QCheckBox>(w, u("chkDate"));
        const QDate today = QDate::currentDate();
        // A day up to and including today ticks the date filter, a later one unticks it. The order
        // alternates, so that each step has to change the box: -3 on, +1 off, 0 on, +30 off.
        const struct
        {
            QDate day;
            bool ticked;
        } dates[] = {{today.addDays(-3), true}, {today.addDays(1), false}, {today, true},
                     {today.addDays(30), false}};
        for (const auto &d : dates) {
            picker->setDate(d.day);
            EXPECT_EQ(date->isChecked(), d.ticked) << d.day.toString().toStdString();
            EXPECT_EQ(frmImEx::state().chkDate, d.ticked);
            EXPECT_EQ(frmImEx::state().dateBis, d.day);
        }
    });
    // The last date picked lay 30 days ahead, so today's date here shows that closing put the load
    // value back.
    EXPECT_FALSE(frmImEx::state().chkDate) << "without a window the load values hold";
    EXPECT_EQ(frmImEx::state().dateBis, QDate::currentDate());
}

// The Windows Explorer's "hidden files" option does not exist on this desktop: whatever the
// stored value, no export or import speaks of it.
TEST_P(ExchangeWindow, NoHiddenFilesNoticeBeforeAnExportOrImport)
{
    // Both stored values are tried, each with an export and an import, and the transcript must
    // hold no message box.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        showHiddenFiles(shown);
        const int before = mark();
        exportWindow([](frmImEx *) {});
        inWindow(&frmImEx::showImportFndSt, [](frmImEx *) {});
        EXPECT_EQ(messagesSince(before), QStringList());
    }
}

TEST_P(ExchangeWindow, TooManyTickedExcavationsWarnAndTheExportWritesOnlyItsStartRow)
{
    excavations(1200);
    script({u("msgbox: OK")});
    const int before = mark();
    exportWindow([&](frmImEx *w) {
        // 1001 of 1200 is the smallest selection that breaks the limit without being complete.
        tick(w, range(1, 1001));
        ctl<QPushButton>(w, u("cmdExport"))->click();
    });
    ASSERT_EQ(messagesSince(before).size(), 1);
    QJsonObject warning;
    // Keeps the last message box of the transcript; the assertion above has made sure that there
    // is one since the mark.
    for (const QJsonObject &e : dialogs().transcript()) {
        if (e.value(u("kind")).toString() == u("msgbox"))
            warning = e;
    }
    EXPECT_EQ(warning.value(u("title")).toString(), u("Maximale Anzahl überschritten"));
    EXPECT_EQ(warning.value(u("text")).toString(),
              u("Es können maximal 1000 einzelne Maßnahmen ausgewählt werden.") + kCrLf +
                  u("Sie haben allerdings 1001 gewählt. ") + kCrLf +
                  u("Sie müssen 1 abwählen oder alle auswählen."));
    EXPECT_EQ(warning.value(u("icon")).toString(), u("warning"));
    const QStringList expected = {u("DatenExport/1/-/gestartet")};
    if (isPostgres()) {
        EXPECT_EQ(auditRows(), expected);
        return;
    }
    // On the file database the row is read with the sqlite3 program instead of the test's own
    // connection, which shows that it really reached the file. Where the program is absent this
    // part is left out.
    const QString sqlite = outsideChecker(u("sqlite3"));
    if (sqlite.isEmpty())
        return;
    // The file is an SQLite database in spite of its extension, and sqlite3 separates columns with
    // "|".
    const QString out = checkerOutput(
        sqlite, {dataPath(u("Kelvasa.mdb")),
                 u("SELECT ProtTable, ID, Bezeichnung, Vorgang FROM tbProtokoll ORDER BY ProtID")});
    EXPECT_EQ(out, u("DatenExport|1|-|gestartet\n"));
}

TEST_P(ExchangeWindow, ACancelledImportFileChoiceLeavesOnlyTheStartRows)
{
    excavations(3);
    int before = 0;
    QStringList texts;
    // The import entries run their imports; a cancelled file choice leaves
    // only their start rows.
    for (auto entry : {&frmImEx::showImport, &frmImEx::showImportBestattung,
                       &frmImEx::showImportFndSt}) {
        // An empty path after "file:" stands for a cancelled file choice.
        script({u("file: ")});
        before = mark();
        // False is the restartNeeded result: SetUp cleared it and a cancelled import gives no
        // reason for a restart.
        EXPECT_FALSE(inWindow(entry, [&](frmImEx *w) {
            ctl<QPushButton>(w, u("btnImport"))->click();
        }));
        EXPECT_TRUE(messagesSince(before).isEmpty());
    }
    const QString where = isPostgres() ? u("auf Server") : u("auf lokal");
    // The rows of the three runs together. The server or local wording depends on the backend; the
    // find-spot name appears with a start and an end row, the data import with its start row
    // alone.
    EXPECT_EQ(auditRows(), (QStringList{u("DatenImport ") + where + u("/1/-/gestartet"),
                                        u("FundstellenImport ") + where + u("/1/-/gestartet"),
                                        u("FundstellenImport ") + where + u("/1/-/beendet")}));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbAusgrab")).toInt(), 3);
}

// The export's end row stands for an exchange file written: an export with
// nothing ticked or whose file choice is cancelled leaves its start row only.
TEST_P(ExchangeWindow, AnExportThatWritesNoFileLeavesOnlyItsStartRow)
{
    excavations(2);
    const int before = mark();
    exportWindow([&](frmImEx *w) { ctl<QPushButton>(w, u("cmdExport"))->click(); });
    // The mark is set once, so the same check further down covers both exports.
    EXPECT_TRUE(messagesSince(before).isEmpty());
    EXPECT_EQ(auditRows(), QStringList{u("DatenExport/1/-/gestartet")});
    script({u("file: ")});
    exportWindow([&](frmImEx *w) {
        tick(w, {1});
        ctl<QPushButton>(w, u("cmdExport"))->click();
    });
    EXPECT_TRUE(messagesSince(before).isEmpty());
    // The table is not emptied between the two exports, so the start row of the first is still
    // there and the list holds two equal rows.
    EXPECT_EQ(auditRows(),
              (QStringList{u("DatenExport/1/-/gestartet"), u("DatenExport/1/-/gestartet")}));
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(ExchangeWindow, CaptionsAreWholeAndControlsInsideTheWindowInEveryMode)
{
    excavations(2);
    // The two entry points differ in signature; wrapping both in std::function gives the braced
    // list one element type.
    for (auto entry : {std::function<bool()>([] { bool s = false; return frmImEx::showExport(s); }),
                       std::function<bool()>(&frmImEx::showImport)}) {
        inWindow(entry, [](frmImEx *w) {
            EXPECT_EQ(clippedCaptions(w), QStringList());
            EXPECT_EQ(overlappingControls(w), QStringList());
            EXPECT_EQ(controlsBeyondTheirFrame(w), QStringList());
        });
    }
}

TEST_P(ExchangeWindow, AnUnreadableExcavationTableNeverWidensTheFilterOrFillsTheList)
{
    excavations(2);
    // The database layer reports each failure; the user leaves every dialog.
    m_expectScriptUsed = false;
    script({u("error: 2"), u("error: 2"), u("error: 2"), u("error: 2"), u("error: 2")});
    exportWindow([&](frmImEx *w) {
        tick(w, {1});
        // Renamed after the list was filled and ticked: the window still knows id 1, but can no
        // longer count the table. A failed count must not pass for "everything ticked", which
        // would export all excavations.
        execRaw(u("ALTER TABLE tbAusgrab RENAME TO tbAusgrabWeg"));
        QString filter;
        // The count of all excavations cannot be read: the ticked ids only.
        EXPECT_TRUE(w->getAusgrabungen(filter));
        EXPECT_EQ(filter, u("AND TbAusgrab.AsgID IN ( 1)"));
    });
    // Opened while the table is away, so the list itself cannot be read and must stay empty.
    exportWindow([](frmImEx *w) { EXPECT_EQ(list(w)->topLevelItemCount(), 0); });
    EXPECT_TRUE(kindsSince(0).contains(u("error")));
    // Gives the table its name back so that the schema leaves the test as it entered it.
    execRaw(u("ALTER TABLE tbAusgrabWeg RENAME TO tbAusgrab"));
}

// googletest ties parameterised tests to the name of their suite, so the derived fixture below
// needs a line of its own and does not repeat these tests.
SEDIMO_DB_BACKENDS(ExchangeWindow);

// The exchange-file export run of the window, on two excavations.
class ExchangeExport : public ExchangeWindow
{
protected:
    void SetUp() override
    {
        ExchangeWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The folder must exist before the run, because several tests place files in it first.
        QDir().mkpath(workDir());
        excavations(2);
    }
    void TearDown() override
    {
        // The schema flags are global and some tests switch them, so they are reset before the
        // base fixture goes down.
        Module1::resetSchemaFlagsForTests();
        ExchangeWindow::TearDown();
    }
    // Ends in a slash, so a file name can be appended directly.
    QString workDir() const { return dataPath(u("Tmp/Export/")); }
    QStringList workFiles() const
    {
        // Hidden files are listed too, so a leftover of that sort would not go unnoticed.
        return QDir(workDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Ticks the ids, presses "Exportieren" and, once the run is over,
    // tells whether the three controls it disables are enabled again.
    bool runExport(const QList<int> &ids, const std::function<void(frmImEx *)> &before = {},
                   bool (*entry)(bool &) = &frmImEx::showExport)
    {
        // Stays false if the window never opens, so a run that did not happen cannot look like a
        // finished one.
        bool enabled = false;
        inWindow([entry] { bool s = false; return entry(s); },
                 [&](frmImEx *w) {
                     tick(w, ids);
                     // Runs after the ticks and before the click, the point where a test can
                     // change boxes or attach a slot to the button.
                     if (before)
                         before(w);
                     // click() calls the connected slots directly and returns when they are done,
                     // so the controls are read after the export and not during it.
                     ctl<QPushButton>(w, u("cmdExport"))->click();
                     enabled = ctl<QPushButton>(w, u("cmdExport"))->isEnabled() &&
                               ctl<QPushButton>(w, u("btnCancel"))->isEnabled() &&
                               ctl<QCheckBox>(w, u("chkBilder"))->isEnabled();
                 });
        return enabled;
    }
    // The entry names of an archive, sorted.
    static QStringList archiveEntries(const QString &archive)
    {
        QStringList names;
        int err = 0;
        zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
        // The marker text makes a comparison fail with a readable reason where an empty list might
        // pass for an empty archive.
        if (!z)
            return {u("<no archive>")};
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
            names << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        // Closes the archive without writing. The names belong to libzip and end with the handle;
        // fromUtf8 has copied them by then.
        zip_discard(z);
        names.sort();
        return names;
    }
    // What the member writer writes for the categories on its own, sorted.
    QStringList membersOf(std::initializer_list<int> kats, const QString &filter)
    {
        // Asks the member writer directly for the files of the given categories, so that the
        // expected archive content is computed and not listed by hand. The window and the packing
        // take no part.
        const QString folder = dataPath(u("direkt/"));
        // Clears what an earlier call in the same test may have written, which would otherwise
        // count as a member of this one.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (int k : kats)
            frmImEx::ExportData(qint16(k), folder, dataPath(u("direktziel/")), filter, false, false);
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
};

SEDIMO_DB_BACKENDS(ExchangeExport);

TEST_P(ExchangeExport, DataExportPacksTheTickedCategoriesFlatAndClearsTheWorkFolder)
{
    // Left by an interrupted run: must not travel with the new file.
    writeBytes(workDir() + u("Liegengeblieben.xml"), "<xml/>");
    const QString archive = dataPath(u("ausgabe/grabung.iep"));
    QDir().mkpath(dataPath(u("ausgabe")));
    script({u("file: ") + archive, u("msgbox: OK")});
    const int before = mark();
    int progressMin = 0, progressMax = 0, progressValue = 0;
    const bool enabled = runExport({1}, [&](frmImEx *w) {
        // Only the data categories count; the lookup and user boxes
        // belong to other runs.
        for (int i = 10; i <= 13; ++i)
            ctl<QCheckBox>(w, u("chkExportKat(%1)").arg(i))->setChecked(true);
        // Box 3 starts ticked, so switching it off proves that the boxes are honoured: 3 is
        // missing from the list given to membersOf below.
        ctl<QCheckBox>(w, u("chkExportKat(3)"))->setChecked(false);
        // Qt calls slots in the order they were connected. This one comes after the window's own,
        // so it reads the bar when the export is through and before the window closes.
        QObject::connect(ctl<QPushButton>(w, u("cmdExport")), &QPushButton::clicked, w, [&, w] {
            auto *bar = ctl<QProgressBar>(w, u("progressData"));
            progressMin = bar->minimum();
            progressMax = bar->maximum();
            progressValue = bar->value();
        });
    });
    EXPECT_TRUE(enabled);
    EXPECT_EQ(messagesSince(before), QStringList{u("Export beendet")});
    EXPECT_EQ(progressMin, 1);
    EXPECT_EQ(progressMax, 11);
    // Equal to the maximum, so the bar has run to its end.
    EXPECT_EQ(progressValue, 11);
    const QStringList expected =
        membersOf({-1, 0, 1, 2, 4, 5, 6, 7, 8, 9}, u("AND TbAusgrab.AsgID IN (1)"));
    // Two empty lists would be equal as well, so the comparison needs at least one member.
    ASSERT_FALSE(expected.isEmpty());
    // Full equality also shows that the file left behind was not packed and that the names carry
    // no folder.
    EXPECT_EQ(archiveEntries(archive), expected);
    EXPECT_EQ(workFiles(), QStringList());
    EXPECT_EQ(auditRows(), (QStringList{u("DatenExport/1/-/gestartet"), u("DatenExport/1/-/beendet")}));

    QJsonObject request;
    // Keeps the last file request, whose title and filter are checked below.
    for (const QJsonObject &e : dialogs().transcript()) {
        if (e.value(u("kind")).toString() == u("file"))
            request = e;
    }
    EXPECT_EQ(request.value(u("title")).toString(), u("Geben Sie bitte den Namen der Export-Datei ein."));
    EXPECT_EQ(request.value(u("filter")).toString(), u("ImExportdateien (*.iep);;IEP-Dateien (*.iep)"));
}

TEST_P(ExchangeExport, NothingTickedAsksForNoFileAndCancelEndsQuietly)
{
    writeBytes(workDir() + u("bleibt.xml"), "<xml/>");
    int before = mark();
    // No answer is scripted: with nothing ticked the export must stop before it asks for a file.
    runExport({});
    EXPECT_EQ(kindsSince(before), QStringList{u("dialog")}) << "only the window itself";

    script({u("file: ")});
    before = mark();
    EXPECT_TRUE(runExport({1}));
    // The window's own entry comes after that of the file choice made inside it.
    EXPECT_EQ(kindsSince(before), (QStringList{u("file"), u("dialog")}));
    // The work folder is cleared for a run that goes ahead; after a cancelled choice the file in
    // it must still be there.
    EXPECT_EQ(workFiles(), QStringList{u("bleibt.xml")});
}

TEST_P(ExchangeExport, ExistingFileIsKeptWhenNothingIsWrittenOrThePackingFails)
{
    // Nothing to write: a find-spot export without find spots and shapes.
    Module1::setHasGemarkung(false);
    for (const char *t : {"tbShapeTags", "tbShapeKoordinaten", "tbShapes"})
        execRaw(u("DROP TABLE ") + u(t));
    const QString kept = dataPath(u("alt.iep"));
    // Plain text and no archive, so replacing or rewriting the file would show in its bytes.
    writeBytes(kept, "altes Archiv");
    script({u("file: ") + kept, u("msgbox: OK")});
    int before = mark();
    EXPECT_TRUE(runExport({1}, {}, &frmImEx::showExportFndSt));
    EXPECT_EQ(messagesSince(before), QStringList{u("Es wurden keine Daten exportiert.")});
    EXPECT_EQ(readBytes(kept), QByteArray("altes Archiv"));
    // The end row only where the file was written.
    const QString started = u("DatenExport/1/-/gestartet");
    EXPECT_EQ(auditRows(), QStringList{started});

    // The packing fails: the archive's temporary file beside it cannot be
    // made, its name would be too long for the file system.
    const QString longName = dataPath(QString(245, QLatin1Char('a')) + u(".iep"));
    writeBytes(longName, "altes Archiv");
    // Two boxes are answered: first the packing error that names the file, then the closing
    // message, which appears all the same.
    script({u("file: ") + longName, u("msgbox: OK"), u("msgbox: OK")});
    before = mark();
    EXPECT_TRUE(runExport({1}));
    const QStringList texts = messagesSince(before);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.first().contains(longName)) << texts.first().toStdString();
    EXPECT_EQ(texts.last(), u("Export beendet"));
    EXPECT_EQ(readBytes(longName), QByteArray("altes Archiv"));
    // The member files are removed even though they could not be packed.
    EXPECT_EQ(workFiles(), QStringList());
    // The closing message is no proof of a file: the failed run adds a start row and no end row.
    EXPECT_EQ(auditRows(), (QStringList{started, started}));

    // The counterpart with the same target: once there is something to write, the old content
    // gives way to a real archive and the end row follows.
    script({u("file: ") + kept, u("msgbox: OK")});
    runExport({1});
    EXPECT_TRUE(archiveEntries(kept).contains(u("Ausgrabung.xml")));
    EXPECT_EQ(auditRows(),
              (QStringList{started, started, started, u("DatenExport/1/-/beendet")}));
}

// The target lies in the very folder that the run empties of its member files, so the clearing has
// to tell the new archive from them by its ending.
TEST_P(ExchangeExport, ArchiveInTheWorkFolderSurvivesTheClearingUnlessItEndsInUpperCase)
{
    for (const char *name : {"hier.iep", "HIER2.IEP"}) {
        SCOPED_TRACE(name);
        const QString archive = workDir() + u(name);
        script({u("file: ") + archive, u("msgbox: OK")});
        runExport({1});
        // The second run's upper-case name goes with the member files.
        EXPECT_EQ(workFiles(), QStringList{u("hier.iep")});
    }
    // Read after both runs, so the first archive has come through the clearing of the second run
    // intact.
    EXPECT_TRUE(archiveEntries(workDir() + u("hier.iep")).contains(u("Ausgrabung.xml")));
}

TEST_P(ExchangeExport, BurialAndFindSpotExportsPackTheirOwnMembers)
{
    Module1::setHasBestattungen(true);
    Module1::setHasGemarkung(true);
    // One burial, 100, on finding 10 of excavation 1, the excavation ticked below, so the burial
    // export has a record within its filter.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnKurzansprache, Sort1, Sort2, "
              "Sort3) VALUES (10, '1', 1, 78, 1, ' ', 0)"));
    execRaw(u("INSERT INTO tbBestattungen (BestattungID, BfnID) VALUES (100, 10)"));
    const QString burials = dataPath(u("bestattungen.iep"));
    script({u("file: ") + burials, u("msgbox: OK")});
    runExport({1}, {}, &frmImEx::showExportBestattung);
    const QStringList entries = archiveEntries(burials);
    // Category 14 lies beyond the window's boxes 0 to 13; it is reached through the burial mode
    // and not through a tick.
    EXPECT_EQ(entries, membersOf({-1, 14}, u("AND TbAusgrab.AsgID IN (1)")));
    EXPECT_TRUE(entries.contains(u("Befund.xml")));
    EXPECT_FALSE(entries.contains(u("Bestattungen.xml")));
    CGUnzipFiles unzip;
    ASSERT_EQ(unzip.Unzip(burials, dataPath(u("entpackt"))), 0);
    // Each occurrence declares one field in the schema part of the XML, so the burial export's
    // Befund.xml must declare seven.
    EXPECT_EQ(readBytes(dataPath(u("entpackt/Befund.xml"))).count("<s:AttributeType"), 7);

    const QString findSpots = dataPath(u("fundstellen.iep"));
    script({u("file: ") + findSpots, u("msgbox: OK")});
    runExport({1}, {}, &frmImEx::showExportFndSt);
    // Listed as sort() orders them, by character code: "." comes before "K", so Fundstellen.xml
    // leads FundstellenKoord.xml, and capitals come before small letters, so ShapeGroups and
    // ShapeKoordinaten precede Shapes.xml.
    EXPECT_EQ(archiveEntries(findSpots),
              (QStringList{u("Fundstellen.xml"), u("FundstellenKoord.xml"), u("ShapeGroups.xml"),
                           u("ShapeKoordinaten.xml"), u("Shapes.xml")}));
}

} // namespace
