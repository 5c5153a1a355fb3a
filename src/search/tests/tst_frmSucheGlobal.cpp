// The global search window offscreen: set-up per kind, the help switch, the
// museum tab, the reset, the resize layout, and the searches it runs on the
// fixture on both database kinds.
#include "search/SearchWindows.h"
#include "search/frmSucheGlobal.h"
#include "search/tests/SearchWindowFixture.h"
#include "search/tests/SearchTestSupport.h"

#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/RegistryPages.h"
#include "core_ui/UrlOpener.h"
#include "testsupport/CaptionCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

namespace {

// Opens the search window for one of five kinds, sets its controls by name, runs searches on the
// fixture rows and checks the list, labels, buttons, statements and saved files. Criteria go from
// the controls through formState and collectSearchCriteria into criteria.SearchSQL, which
// runCurrentSearch or the search method of a kind then executes; several tests put a ready
// statement into SearchSQL instead. Message boxes and file dialogs take their answers from
// script(), so these must be queued before the action that raises them. The help text and layout
// tests need no database and use plain TEST.
class SearchWindowDb : public SearchWindowFixture
{
};

TEST_P(SearchWindowDb, EachKindGetsItsTitleHelpTextAndButtons)
{
    // The three flags say which buttons the kind shows. They vary independently: kind 3 has the
    // map but cannot save its result, kind 4 has only the output.
    struct Case { int kind; const char *caption; const char *title; bool map, saveResult, output; };
    const Case cases[] = {{1, "Befund-Recherche ", "Befundsuche", true, true, true},
                          {2, "Fund-Recherche ", "Fundsuche", true, true, true},
                          {3, "Einzelfund-Recherche ", "Einzelfundsuche", true, false, true},
                          {4, "Quellen-Recherche ", "Quellensuche", false, false, true},
                          {5, "Objekt-Recherche ", "Objektsuche", false, false, false}};
    // Indexed by the search kind. Kinds start at 1, so the entry 0 is a filler, and the jump from
    // 42 to 45 rules out computing the number from the kind.
    const qint16 documents[] = {0, 39, 40, 41, 42, 45};
    // The map button's visibility is settled when a window is set up, so the flag must be on
    // before the first window is opened.
    Module1::setMapAvailable(true);
    Search::registerWindows();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(Navigation::documentCaption(documents[k.kind]), u(k.caption));
        EXPECT_TRUE(Navigation::hasDocumentWindow(documents[k.kind]));
        auto w = open(k.kind);
        EXPECT_EQ(w->SearchKind, k.kind);
        EXPECT_EQ(ctl<QLabel>(*w, "lblInfo")->text(), u(k.title));
        const QString help = ctl<QPlainTextEdit>(*w, "txtSearchInfo")->toPlainText();
        // The help text breaks its lines with CR LF, but a QPlainTextEdit returns plain LF, so the
        // expected text is converted before comparing.
        EXPECT_EQ(help, frmSucheGlobal::helpText(k.kind).replace(u("\r\n"), u("\n")));
        // isVisibleTo asks whether the button would show if the window did; isVisible would be
        // false for every control of a window that is not on screen.
        EXPECT_EQ(ctl<QPushButton>(*w, "cmdKartierung")->isVisibleTo(w.get()), k.map);
        EXPECT_EQ(ctl<QPushButton>(*w, "cmdSaveResult")->isVisibleTo(w.get()), k.saveResult);
        EXPECT_EQ(ctl<QPushButton>(*w, "cmdAusgabe")->isVisibleTo(w.get()), k.output);
        for (const char *b : {"cmdAnzeigen", "cmdKartierung", "cmdAusgabe", "cmdSaveSearch"})
            EXPECT_FALSE(ctl<QPushButton>(*w, b)->isEnabled()) << b;
        EXPECT_EQ(w->detailID(), u("0"));
        EXPECT_EQ(ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")->toPlainText(), u("keine Suchkriterien"));
        expectCaptionsFit(w.get());
        // Comparing the joined names with an empty text, rather than counting them, makes a
        // failure print which controls stick out.
        EXPECT_EQ(controlsBeyondTheirFrame(w.get()).join(u"; ").toStdString(), "");
        if (qEnvironmentVariableIsSet("SEDIMO_SHOT_DIR"))
            w->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR")
                           + u("/frmSucheGlobal-%1.png").arg(k.kind));
    }
    Module1::setMapAvailable(false);
    EXPECT_FALSE(open(1)->control(u("cmdKartierung"))->isVisibleTo(nullptr));
}

TEST(SearchWindowHelp, HelpTextNamesTheKindAndEndsWithTheResultHint)
{
    const QString first = frmSucheGlobal::helpText(2);
    EXPECT_TRUE(first.startsWith(u("Sie suchen nach Funden.\r\n\r\nSie können auf den nebenstehenden "
                                   "Karteikarten beliebige Kriterien (auch in Kombination) auswählen, "
                                   "die für die Funde gelten sollen, die Sie suchen.\r\n\r\nBeispiel: "
                                   "Sie suchen Funde aus Grubenhäusern, die Funde mit")));
    EXPECT_TRUE(first.endsWith(u("Datensätze. \r\n\r\nWenn Sie unten auf 'Ergebnis anzeigen' klicken, "
                                 "erhalten Sie in der Ergebnisspalte die Liste mit den gefundenen "
                                 "Datensätzen.")));
    // The texts for sources and objects may differ only in these two phrases: with them exchanged,
    // text 5 has to become text 4 exactly.
    EXPECT_EQ(frmSucheGlobal::helpText(4), frmSucheGlobal::helpText(5)
                                               .replace(u("nach Objekten."), u("nach Quellen."))
                                               .replace(u("für die Objekte"), u("für die Quellen")));
    EXPECT_TRUE(frmSucheGlobal::helpText(0).isEmpty());
}

TEST_P(SearchWindowDb, DontShowHidesTheHelpTabFromTheNextSetUpWhateverItsState)
{
    // A click toggles the box, so the second round ends with it unchecked and the help must still
    // be switched off: the click counts, not the resulting state.
    for (bool checkedBefore : {false, true}) {
        SCOPED_TRACE(checkedBefore);
        // The setting is stored outside the window and the round before has switched it off, so
        // each round must switch it on again.
        Module1::saveSearchInfo(true);
        auto w = open(1);
        auto *tabs = ctl<QTabWidget>(*w, "SSTabSK");
        EXPECT_TRUE(tabs->isTabVisible(0));
        auto *box = ctl<QCheckBox>(*w, "chkDontshow");
        box->setChecked(checkedBefore);
        box->click();
        EXPECT_FALSE(Module1::getSearchInfo());
        // The setting changes at once, but the tab the user is reading stays; only the next
        // showSearch hides it.
        EXPECT_TRUE(tabs->isTabVisible(0));
        w->showSearch(1);
        EXPECT_FALSE(tabs->isTabVisible(0));
    }
}

TEST_P(SearchWindowDb, MuseumTabOnlyWithTheRightAndTheTable)
{
    // Each open() builds a new window that is gone at the end of the statement, so every check
    // sees a fresh set-up under the user and tables of that moment.
    EXPECT_TRUE(ctl<QTabWidget>(*open(5), "SSTabSK")->isTabVisible(5));
    Navigation::setAktUserID(7);
    EXPECT_FALSE(ctl<QTabWidget>(*open(5), "SSTabSK")->isTabVisible(5));
    Navigation::setAktUserID(8);
    exec(u("DROP TABLE tbMusObj"));
    EXPECT_FALSE(ctl<QTabWidget>(*open(5), "SSTabSK")->isTabVisible(5));
}

TEST_P(SearchWindowDb, ResetClearsCriteriaButKeepsComboBoxesAndDates)
{
    auto w = open(2);
    // One control of each sort gets a value that differs from its reset state, so that both
    // clearing and keeping can be seen afterwards.
    ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("Grube"));
    ctl<QCheckBox>(*w, "chkLastChangeFnd")->setChecked(true);
    ctl<QCheckBox>(*w, "chkAusgabeFelder(29)")->setChecked(true);
    ctl<QRadioButton>(*w, "OptKoordFnd(1)")->setChecked(true);
    ctl<DataCombo>(*w, "DCAsgFnd")->setText(u("getippt"));
    ctl<QComboBox>(*w, "CBUserQ")->setEditText(u("Anna"));
    ctl<QDateEdit>(*w, "DTPickerVonQ")->setDate(QDate(2020, 1, 2));
    w->storedChoices.insert(u("DCAsgFnd"), u("3"));
    w->criteria.addCriteriaText(u("Fund - x"), u("y"));
    w->resetSearch();
    EXPECT_TRUE(ctl<QLineEdit>(*w, "txtMemoBFN")->text().isEmpty());
    EXPECT_FALSE(ctl<QCheckBox>(*w, "chkLastChangeFnd")->isChecked());
    // A check box lying directly on a frame keeps its state.
    EXPECT_TRUE(ctl<QCheckBox>(*w, "chkAusgabeFelder(29)")->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>(*w, "OptKoordFnd(1)")->isChecked());
    // The two sorts of combo box part ways here: the DataCombo is emptied, the plain QComboBox
    // below keeps its text.
    EXPECT_TRUE(ctl<DataCombo>(*w, "DCAsgFnd")->text().isEmpty());
    EXPECT_EQ(ctl<QComboBox>(*w, "CBUserQ")->currentText(), u("Anna"));
    EXPECT_EQ(ctl<QDateEdit>(*w, "DTPickerVonQ")->date(), QDate(2020, 1, 2));
    EXPECT_TRUE(w->storedChoices.isEmpty());
    EXPECT_EQ(w->criteria.CritCount, 0);
    // Without criteria the list still holds one empty entry, so its size is one more than
    // CritCount. Code that walks the texts has to allow for that entry.
    EXPECT_EQ(w->criteria.CritText, QStringList{QString()});
    // The set-up gives every picker today's date.
    w->showSearch(2);
    EXPECT_EQ(ctl<QDateEdit>(*w, "DTPickerVonQ")->date(), QDate::currentDate());
}

TEST_P(SearchWindowDb, FormStateCarriesTheControlsTheCriteriaRead)
{
    auto w = open(1);
    // The apostrophe would end an SQL string early if it reached the statement as typed; the
    // search further down shows that it is matched as part of the text.
    ctl<QLineEdit>(*w, "txtMemoBFN")->setText(u("O'Brien"));
    ctl<QRadioButton>(*w, "OptKoordFnd(1)")->setChecked(true);
    ctl<QDateEdit>(*w, "DTPickerVonBFN")->setDate(QDate(2026, 3, 10));
    // The id list is set on the window itself, not in a control, so formState has to copy it
    // separately. It names 0, 2 and 3, of which only 2 comes back.
    w->BfnListSQL = u(" tbBefund.BfnID IN (0, 2, 3) ");
    const SearchFormState s = w->formState();
    EXPECT_EQ(s.text(u("txtMemoBFN")), u("O'Brien"));
    EXPECT_TRUE(s.checked(u("OptKoordFnd(1)")));
    EXPECT_FALSE(s.checked(u("OptKoordFnd(0)")));
    EXPECT_EQ(s.date(u("DTPickerVonBFN")), QDate(2026, 3, 10));
    EXPECT_EQ(s.BfnListSQL, w->BfnListSQL);
    EXPECT_TRUE(s.lookups.contains(u("DCAsgBFN")));
    // The collected criteria find the features whose texts hold the quote.
    w->criteria.collectSearchCriteria(s);
    w->runCurrentSearch();
    auto *lv = ctl<ListView>(*w, "LVFndAnzeige");
    QStringList ids;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        ids << lv->topLevelItem(i)->text(0);
    ids.sort();
    EXPECT_EQ(ids, (QStringList{u("2")})) << "the placeholder feature is never listed";
}

TEST_P(SearchWindowDb, ListingFillsTheListAndEnablesTheResultButtons)
{
    auto w = open(1);
    w->criteria.SearchSQL = criteriaOf(CriteriaSet::Features);
    // With a criterion recorded, the output field starts with the heading checked below instead of
    // the "keine Suchkriterien" of a fresh window.
    w->criteria.addCriteriaText(u("Befund - Kurzansprache"), u("Grube"));
    w->runCurrentSearch();
    auto *lv = ctl<ListView>(*w, "LVFndAnzeige");
    ASSERT_EQ(lv->columnCount(), 5);
    EXPECT_EQ(lv->headerItem()->text(1), u("Befund-Nr"));
    EXPECT_EQ(lv->headerItem()->text(2), Module1::ncBefundnotiz());
    EXPECT_EQ(lv->topLevelItemCount(), 2);
    for (const char *b : {"cmdAusgabe", "cmdKartierung", "cmdAnzeigen"})
        EXPECT_TRUE(ctl<QPushButton>(*w, b)->isEnabled()) << b;
    // The record set stays open after the listing because the outputs read it later.
    EXPECT_TRUE(w->rsResult.isOpen());
    EXPECT_FALSE(w->ResultSQL.isEmpty());
    EXPECT_EQ(ctl<QGroupBox>(*w, "FrameFndResult")->title(), u("Suchergebnisse - Befunde"));
    EXPECT_TRUE(ctl<QPlainTextEdit>(*w, "txtSearchCritAusgabe")
                    ->toPlainText()
                    .startsWith(u("Sie suchen Befunde mit folgenden Merkmalen:")));
    // Result mode: the criteria text stands at the left.
    EXPECT_EQ(w->control(u("FrameframeSearchCrit"))->x(), 8);

    // The same window, criteria that find nothing.
    script({u("msgbox: OK")});
    // The clause is added to the criteria already there, so the two features found before are
    // narrowed down to none.
    w->criteria.SearchSQL.AddComplexWhereClause(u("tbBefund.BfnID = 99"), 0);
    w->runCurrentSearch();
    EXPECT_EQ(lastMessage(), u("Nichts gefunden!"));
    EXPECT_EQ(lv->topLevelItemCount(), 0);
    // An empty result clears the rows but keeps the headings, and the three buttons go back to
    // disabled.
    EXPECT_EQ(lv->columnCount(), 5);
    for (const char *b : {"cmdAusgabe", "cmdKartierung", "cmdAnzeigen"})
        EXPECT_FALSE(ctl<QPushButton>(*w, b)->isEnabled()) << b;
}

TEST_P(SearchWindowDb, SingleFindListingHandsOverItsIdsWithTheirKind)
{
    auto w = open(3);
    // No criteria are set, so all four single finds of the fixture are expected.
    w->searchEinzelfunde(false);
    // The rows are handed over in a table shared through mHelper; the kind beside it tells the
    // reader what sort of ids they are.
    EXPECT_EQ(mHelper::searchRowsKind(), mHelper::SearchRowsKind::SingleFinds);
    const mHelper::ValueTable &rows = mHelper::searchRows();
    ASSERT_EQ(rows.rowCount(), 4);
    QStringList ids;
    // The bounds come from the table and both ends are included, so the loop does not assume that
    // rows start at 0. The column is the first argument of at().
    for (int r = rows.rowLow(); r <= rows.rowHigh(); ++r)
        ids << rows.at(0, r).toString();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{u("100"), u("101"), u("102"), u("103")}));
    EXPECT_TRUE(w->EFundIDSQL.startsWith(u("SELECT tbEFund.FndID")));
    // The record set does not begin with a single find's id: its first field is 6, while the ids
    // handed over run from 100 to 103.
    EXPECT_EQ(w->rsResult.field(0).toString(), u("6"));
}

TEST_P(SearchWindowDb, CountOnlyShowsTheNumberAndLeavesTheListAlone)
{
    auto w = open(4);
    w->criteria.SearchSQL = criteriaOf(CriteriaSet::Features);
    // The argument true asks for the count alone: the label gets its number, but no result
    // statement is kept and no row is listed.
    w->SearchQuellen(true);
    EXPECT_EQ(ctl<QLabel>(*w, "lblDBSResult")->text(), u("Gefundene Datensätze: 2"));
    EXPECT_TRUE(w->ResultSQL.isEmpty());
    EXPECT_EQ(ctl<ListView>(*w, "LVFndAnzeige")->topLevelItemCount(), 0);
}

TEST_P(SearchWindowDb, SavingTheResultWritesItsIdsAndLeavesTheResultTheOutputsRead)
{
    auto w = open(1);
    w->criteria.SearchSQL = criteriaOf(CriteriaSet::Features);
    // A name without ".txt" gets it; one ending in ".TXT" in any letters keeps its own.
    script({u("file: ") + dataPath(u("Ergebnis")), u("file: ") + dataPath(u("zwei.Txt"))});
    // The first flag limits the search to counting, the second writes the ids to a file, so one
    // call does both and uses up the first scripted name.
    w->searchBefunde(true, true);
    EXPECT_EQ(ctl<QLabel>(*w, "lblDBSResult")->text(), u("Gefundene Datensätze: 2"));
    // The id list is a file; the outputs still read the listed result.
    EXPECT_FALSE(w->rsResult.isOpen());
    // The file is Latin-1 with CR LF line ends; skipping empty parts removes the piece behind a
    // final line end.
    QStringList written = QString::fromLatin1(readBytes(dataPath(u("Ergebnis.txt"))))
                              .split(u("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(written.isEmpty());
    // Taking the heading out first leaves only ids to sort; otherwise "Export_ID" would be sorted
    // in among them.
    EXPECT_EQ(written.takeFirst(), u("Export_ID"));
    written.sort();
    EXPECT_EQ(written, (QStringList{u("1"), u("3")}));
    // The button takes the second scripted name and must write the same bytes as the search with
    // its save flag did.
    w->cmdSaveResult_Click();
    EXPECT_EQ(readBytes(dataPath(u("zwei.Txt"))), readBytes(dataPath(u("Ergebnis.txt"))));

    // Cancel writes nothing; a result without records asks for no file.
    script({u("file: ")});
    w->cmdSaveResult_Click();
    // No feature has the id -7. The cancelled dialog has used up the only scripted answer, so no
    // file may be asked for here.
    w->criteria.SearchSQL.AddComplexWhereClause(u("tbBefund.BfnID = -7"), 0);
    w->cmdSaveResult_Click();
    EXPECT_EQ(QDir(dataDir()).entryList({u("*.txt"), u("*.Txt")}, QDir::Files).size(), 2);

    // Single finds, sources and objects save nothing.
    auto finds = open(3);
    finds->cmdSaveResult_Click();
}

TEST_P(SearchWindowDb, AStatementTheDatabaseRefusesLeavesTheWindowAsItWas)
{
    auto w = open(1);
    w->criteria.SearchSQL = criteriaOf(CriteriaSet::Features);
    w->runCurrentSearch();
    auto *lv = ctl<ListView>(*w, "LVFndAnzeige");
    const int rows = lv->topLevelItemCount();
    const QString result = w->ResultSQL;
    // The unknown column makes the statement invalid on both database kinds, which is a refusal
    // and not an empty result.
    w->criteria.SearchSQL.AddComplexWhereClause(u("tbBefund.NoSuchColumn = 1"), 0);
    // Listing and counting each run the bad statement and each raise one error dialog, hence two
    // answers.
    script({u("error: 2"), u("error: 2")});
    w->searchBefunde(false, false);
    w->searchBefunde(true, false);
    // A failed search must not be treated like one without hits: the old rows stay and the button
    // to show them stays enabled.
    EXPECT_EQ(lv->topLevelItemCount(), rows);
    EXPECT_TRUE(ctl<QPushButton>(*w, "cmdAnzeigen")->isEnabled());
}

TEST_P(SearchWindowDb, RegistryViewOpensTheRecordedIdsEncodedOrNothing)
{
    QList<QUrl> opened;
    // The handler writes to the local list, so the one that was installed before is kept and put
    // back at the end of the test.
    const RegistryPages::Handler before = RegistryPages::install([&](const QUrl &url) {
        opened << url;
        return true;
    });
    auto w = open(1);
    // With the register switched off the call opens nothing, even on a window that has not
    // searched yet.
    w->showResultsInFuPu();
    EXPECT_TRUE(opened.isEmpty());
    Module1::setUseFuPu(true);
    Module1::setFupuPath(u("https://register.example/fupu/"));
    w->runCurrentSearch();
    QStringList entries = w->FuPuIDs.split(u(","));
    entries.sort();
    // Sorted as text, which puts "-1" first. The entries are compared as strings because "07" has
    // to keep its leading zero.
    EXPECT_EQ(entries, (QStringList{u("-1"), u("07"), u("58")}));
    // The entry is already encoded. In the address %26 must neither become %2526 nor turn into a
    // bare &, which would begin a second parameter; the comma stays as it is.
    w->FuPuIDs = u("07,a%26b");
    w->showResultsInFuPu();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toString(QUrl::FullyEncoded),
              u("https://register.example/fupu/anzeigen.php?id=07,a%26b"));
    Module1::setUseFuPu(false);
    RegistryPages::install(before);
}

SEDIMO_DB_BACKENDS(SearchWindowDb);

TEST(SearchWindowLayout, ArrangeControlsForEachModeOfTheRightColumn)
{
    using A = frmSucheGlobal::Arrangement;
    // Builds the starting places in units of 15 to the pixel, so a left edge of 120 is 8 px. The
    // two left edges are what distinguishes the three modes of the right column.
    const auto places = [](int resultLeft, int critLeft) {
        A p;
        p[u("FrameButtons")] = QRect(120, 8340, 15120, 600);
        p[u("FrameFndResult")] = QRect(resultLeft, 480, 7140, 7740);
        p[u("LVFndAnzeige")] = QRect(120, 300, 6900, 7320);
        p[u("FrameframeSearchCrit")] = QRect(critLeft, 480, 7140, 7740);
        p[u("txtSearchCritAusgabe")] = QRect(120, 300, 6900, 7320);
        p[u("FrameEFPrint")] = QRect(8100, 6900, 7140, 1320);
        p[u("FrameSort")] = QRect(8100, 6900, 7140, 1000);
        p[u("FrameSortBFN")] = QRect(8100, 6900, 7140, 1320);
        p[u("lblDBSResult")] = QRect(11640, 120, 3600, 285);
        return p;
    };
    const QSize win(18000, 12000);
    // Criteria mode: the criteria frame lies over the result frame.
    A a = frmSucheGlobal::arrangeControls(win, places(8100, 8100), 15, 60);
    // The top is 12000 - 1220 = 10780 and the width 17700; the places checked next are measured
    // from this frame.
    EXPECT_EQ(a[u("FrameButtons")], QRect(120, 12000 - (600 + 120 + 500), 18000 - 300, 600));
    // The left edge is kept and the width follows from it: 17700 - (8100 - 120) = 9720, with a
    // height of 10780 - 600 = 10180. The list inside is 240 narrower and 420 lower.
    EXPECT_EQ(a[u("FrameFndResult")], QRect(8100, 480, 17700 - 7980, a[u("FrameButtons")].top() - 600));
    EXPECT_EQ(a[u("LVFndAnzeige")].width(), a[u("FrameFndResult")].width() - 240);
    EXPECT_EQ(a[u("LVFndAnzeige")].height(), a[u("FrameFndResult")].height() - 420);
    EXPECT_EQ(a[u("FrameframeSearchCrit")].width(), a[u("FrameFndResult")].width());
    EXPECT_EQ(a[u("FrameframeSearchCrit")].height(), a[u("FrameFndResult")].height());
    EXPECT_EQ(a[u("txtSearchCritAusgabe")].size(), a[u("LVFndAnzeige")].size());
    // The frame is 1000 high, so a top at 10780 - 1120 = 9660 leaves 120 between it and the
    // buttons.
    EXPECT_EQ(a[u("FrameSort")].top(), a[u("FrameButtons")].top() - 1120);
    EXPECT_EQ(a[u("lblDBSResult")].right(), a[u("FrameFndResult")].right());
    // Result mode: the criteria frame stands at 8 px beside the list.
    a = frmSucheGlobal::arrangeControls(win, places(8100, 120), 15, 60);
    // From 120 a width of 7920 reaches to 8040, which leaves the gap of 60, the last argument,
    // before the result frame at 8100.
    EXPECT_EQ(a[u("FrameframeSearchCrit")].width(), 8100 - 180);
    EXPECT_EQ(a[u("txtSearchCritAusgabe")].width(), 8100 - 180 - 240);
    // Wide view: the result frame at 8 px takes the whole width.
    a = frmSucheGlobal::arrangeControls(win, places(120, 120), 15, 60);
    EXPECT_EQ(a[u("FrameFndResult")].width(), 17700);
    // In the wide view the criteria frame is left at its old width, because the result frame takes
    // all the room.
    EXPECT_EQ(a[u("FrameframeSearchCrit")].width(), 7140);
}

TEST(SearchWindowLayout, ASmallWindowKeepsItsLayout)
{
    frmSucheGlobal w;
    w.resize(1001, 651);
    // Called by hand because Qt holds back the resize event of a window that has not been shown.
    w.Form_Resize();
    const QRect before = w.control(u("FrameButtons"))->geometry();
    w.resize(1000, 650);
    w.Form_Resize();
    EXPECT_EQ(w.control(u("FrameButtons"))->geometry(), before);
    w.resize(1400, 900);
    w.Form_Resize();
    // The counterpart: a larger window does move the frame, so the equality above is not due to a
    // layout that never changes.
    EXPECT_NE(w.control(u("FrameButtons"))->geometry(), before);
}

TEST(SearchWindowLayout, BackAtItsDesignSizeFromALargerOneEveryControlIsInside)
{
    frmSucheGlobal w;
    const QSize design = w.size();
    // At 640 the design height is below the 650 of the test before, yet coming back from a larger
    // size must still undo the larger layout.
    EXPECT_EQ(design, QSize(1024, 640));
    w.show();
    // One size grows both ways, one only in height and one only in width, so each direction has to
    // be taken back by itself.
    for (const QSize larger : {QSize(1280, 800), QSize(1024, 800), QSize(1400, 640)}) {
        // Packs the size into one number for the failure message: 1280 by 800 reads 12800800.
        SCOPED_TRACE(larger.width() * 10000 + larger.height());
        w.resize(larger);
        w.Form_Resize();
        w.resize(design);
        w.Form_Resize();
        EXPECT_EQ(controlsBeyondTheirFrame(&w).join(u"; ").toStdString(), "");
        // The buttons keep their margin to the window's edges.
        const QRect buttons = w.control(u("FrameButtons"))->geometry();
        // QRect::right() is the last pixel inside the frame, so it may be 1015 at most in a window
        // 1024 wide.
        EXPECT_LT(buttons.right(), design.width() - 8);
        EXPECT_LT(buttons.bottom(), design.height() - 8);
    }
}

} // namespace
