// The master-data window: opening, the category picker, the lookup tree with
// its usage counts, material flags and lazy fill, on both database kinds.
#include "AcadFixture.h"

#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_auswahlusage.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Twips.h"
#include "shell/frmMain.h"
#include "testsupport/CaptionCheck.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Drives the real window over the fixture's database and reads its state back from the widgets.
// Choosing a category fills one root node with a stub child, and expanding a node replaces its
// stub by the entries read at that moment, each text ending in the entry's usage counts. Tags
// record the progress: a root goes from AN to AF, an entry with shown sub entries to FF. Where a
// dialog is expected, the test scripts it before the step that raises it. The parity tests compare
// the counts of a whole level with those of DBZugriff::getLookupUsage for single entries.
const char *const kBronze = "Bronzezeit - (2 in Ausgrabung, 5 in Befunden, 0 in Phasen, "
                            "3 in Fundnummern, 1 in Einzelfunden verwendet)";
// An entry used at least once is drawn in this colour, one whose counts are all 0 in black.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

class AcadWindow : public AcadFixture
{
};

TEST_P(AcadWindow, OpensNarrowWithAnEmptyTreeAndCaptionsThatFit)
{
    frmACADShow *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Stammdaten"));
    EXPECT_EQ(w->width(), Twips::toPixels(6210));
    // Only a lower bound, unlike the exact width above.
    EXPECT_GE(w->height(), Twips::toPixels(9045 + 555));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->TVAnsprachen->topLevelItemCount(), 0);
    EXPECT_FALSE(w->btnImport[3]->isEnabled());
    // isVisibleTo asks whether the button would show along with the window, so the check does not
    // depend on the window being on screen.
    EXPECT_FALSE(w->btnImport[4]->isVisibleTo(w));
    // One short form for each material flag, in the order of the flags. The material part of an
    // entry's text is built from these.
    const QStringList kuerzel = {u("K"), u("G"), u("M"), u("O"), u("St"), u("Sg")};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w->materialKuerzel[i], kuerzel[i]);
    EXPECT_TRUE(w->rsAuswahl.isOpen());
    EXPECT_TRUE(w->rsFndDef.isOpen());
    EXPECT_TRUE(w->rsFndMasseDef.isOpen());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->lblKat[i]->palette().color(QPalette::Window), frmACADShow::legendColour(i));
    EXPECT_EQ(frmACADShow::legendColour(3), QColor(9, 0, 5));
    // The whole window, comparison half included, as the widening shows it.
    w->setFixedWidth(Twips::toPixels(14205));
    expectCaptionsFit(w);
}

TEST_P(AcadWindow, PickerListsTheOfferedCategoriesByName)
{
    frmACADShow *w = open();
    QStringList names;
    for (int i = 0; i < w->DCAnsprache->count(); ++i)
        names << w->DCAnsprache->itemText(i);
    // Compares the whole list, so a category that is missing, added or out of alphabetical order
    // fails the test.
    EXPECT_EQ(names, QStringList({u("Befundangabe"), u("Befundansprache"), u("Datierung"),
                                  u("Form"), u("Fundeigenschaft"), u("Funktion"), u("Grabungsart"),
                                  u("Hauptmaterial"), u("Maße und Gewichte"), u("Quellenkategorie"),
                                  u("Restaurierung"), u("Stratigrafie")}));
}

TEST_P(AcadWindow, ChoosingACategoryFillsItsRootAndUnmatchedTextFillsNothing)
{
    frmACADShow *w = open();
    // The beginning of a name is not enough. Until the text matches a category, aktAuswahlTyp
    // stays empty and no root is made.
    w->DCAnsprache->setText(u("Datier"));
    EXPECT_EQ(w->TVAnsprachen->topLevelItemCount(), 0);
    EXPECT_TRUE(w->aktAuswahlTyp.isEmpty());
    choose(w, "Datierung");
    EXPECT_EQ(w->aktAuswahlTyp, u("1"));
    ASSERT_EQ(w->TVAnsprachen->topLevelItemCount(), 1);
    QTreeWidgetItem *r = root(w);
    EXPECT_EQ(AsgTree::key(r), u("AI 1"));
    EXPECT_EQ(r->text(0), u("Datierung"));
    EXPECT_EQ(AsgTree::tag(r), u("AN"));
    EXPECT_EQ(r->foreground(0).color(), QColor(0, 0, 100));
    EXPECT_TRUE(r->font(0).bold());
    EXPECT_EQ(AsgTree::image(r), 5);
    // The stub gives the root something to expand, as a QTreeWidget by default shows an expander
    // only on items with children. Its text is never meant as an entry.
    EXPECT_EQ(childTexts(r), QStringList{u("(AuswahlTypID)")});
    EXPECT_EQ(w->TVAnsprachen->currentItem(), r);
}

TEST_P(AcadWindow, OpeningAgainNarrowsTheWindowAndKeepsTheTrees)
{
    frmACADShow *w = open();
    choose(w, "Datierung");
    expand(root(w));
    // Taken after the expansion, so a rebuilt tree with just the root and its stub would have
    // fewer nodes.
    const int nodes = w->srcTree().count();
    // Stands for the widened state with the comparison half open, which the second opening has to
    // undo.
    w->setFixedWidth(Twips::toPixels(14205));
    frmACADShow::ShowAnsprachen();
    EXPECT_EQ(frmACADShow::instance(), w);
    EXPECT_EQ(w->width(), Twips::toPixels(6210));
    EXPECT_EQ(w->srcTree().count(), nodes);
    EXPECT_EQ(AsgTree::tag(root(w)), u("AF"));
}

TEST_P(AcadWindow, TheDescriptionCommandIsOfferedForAllButThreeCategories)
{
    frmACADShow *w = open();
    // The command is switched off for 7, 12 and 350 only. The unknown 999 leaves it enabled, so
    // the choice goes by the number and not by whether the category exists.
    const struct
    {
        int category;
        bool enabled;
    } cases[] = {{1, true}, {7, false}, {12, false}, {350, false}, {300, true}, {999, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        w->fillMainTVAnsprache(c.category);
        EXPECT_EQ(w->btnImport[3]->isEnabled(), c.enabled);
    }
}

TEST_P(AcadWindow, AnUnknownCategoryLeavesTheTreeEmptyWithNothingSelected)
{
    frmACADShow *w = open();
    // Fills the tree first, so the checks below show that the old nodes are cleared even when the
    // new category yields no root.
    choose(w, "Datierung");
    w->fillMainTVAnsprache(999);
    EXPECT_EQ(w->TVAnsprachen->topLevelItemCount(), 0);
    // The node list of AsgTree is kept beside the widget's items and has to be emptied with them.
    EXPECT_EQ(w->srcTree().count(), 0);
    EXPECT_EQ(w->TVAnsprachen->currentItem(), nullptr);
}

TEST_P(AcadWindow, EachOpeningAppendsADatedLineToTheLog)
{
    open()->close();
    // The next open has to build a new window, since a second call on a living one writes no line.
    delete frmACADShow::instance();
    open();
    // Opening the open window again is no new opening.
    frmACADShow::ShowAnsprachen();
    const QByteArray bytes = readBytes(dataPath(u("Stammzuordnung.sql")));
    const QStringList lines = QString::fromLatin1(bytes).split(u("\r\n"));
    // The break stands between the lines only: one at the end of the file would make a third,
    // empty part here.
    ASSERT_EQ(lines.size(), 2) << bytes.toStdString();
    // Each line is an apostrophe followed by day.month.year and the time, with nothing behind it.
    const QRegularExpression line(u("^'\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    for (const QString &l : lines)
        EXPECT_TRUE(line.match(l).hasMatch()) << l.toStdString();
}

TEST_P(AcadWindow, ALogThatCannotBeWrittenIsReportedAndTheWindowOpens)
{
    // A folder where the log would be: the line cannot be appended.
    ASSERT_TRUE(QDir(dataDir()).mkdir(u("Stammzuordnung.sql")));
    // One error dialog is expected, and the checks below show that the picker and the tree still
    // work after it.
    script({u("error: 1")});
    frmACADShow *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->DCAnsprache->count(), 12);
    choose(w, "Datierung");
    EXPECT_EQ(w->TVAnsprachen->topLevelItemCount(), 1);
}

TEST_P(AcadWindow, EscapeLeavesTheWindowOpen)
{
    frmACADShow *w = open();
    // A plain QDialog closes on Escape, so staying open is behaviour the window has to provide
    // itself.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(frmACADShow::instance(), w);
    EXPECT_TRUE(w->isVisible());
}

// The texts, colours, tags and placeholders of a category's first level.
struct NodeRow
{
    QString key, text;
    QColor colour;
    QString tag;
    // True while the entry still has its stub, which means there are rows below it that have not
    // been read yet.
    bool placeholder;
};

class AcadTree : public AcadFixture
{
protected:
    QList<NodeRow> level(QTreeWidgetItem *node)
    {
        QList<NodeRow> out;
        for (int i = 0; i < node->childCount(); ++i) {
            QTreeWidgetItem *c = node->child(i);
            // A stub is told from a real sub entry by three things together: it is the only child,
            // has the fixed text "(FundID)" and has an empty key.
            out.append({AsgTree::key(c), c->text(0), c->foreground(0).color(), AsgTree::tag(c),
                        c->childCount() == 1 && c->child(0)->text(0) == u("(FundID)") &&
                            AsgTree::key(c->child(0)).isEmpty()});
            EXPECT_EQ(AsgTree::image(c), 5) << c->text(0).toStdString();
        }
        return out;
    }
    // Compares the direct children of a node with the wanted rows, in order.
    void expectLevel(QTreeWidgetItem *node, const QList<NodeRow> &want)
    {
        const QList<NodeRow> got = level(node);
        // Ends the helper when the sizes differ, because the loop below indexes both lists. It
        // ends only the helper; the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(want[i].key.toStdString());
            EXPECT_EQ(got[i].key, want[i].key);
            EXPECT_EQ(got[i].text, want[i].text);
            EXPECT_EQ(got[i].colour, want[i].colour);
            EXPECT_EQ(got[i].tag, want[i].tag);
            EXPECT_EQ(got[i].placeholder, want[i].placeholder);
        }
    }
};

TEST_P(AcadTree, EntriesShowTheirUsageMaterialsAndSubEntries)
{
    frmACADShow *w = open();
    // The tail of an unused dating. ID 22 below consists of nothing else: an entry without text
    // still shows its counts.
    const QString zero5 = u(" - (0 in Ausgrabung, 0 in Befunden, 0 in Phasen, 0 in Fundnummern, "
                            "0 in Einzelfunden verwendet)");
    // In the material part each unset flag becomes an x in its place: K x M x x Sg stands for
    // flags 1, 3 and 6. Datings show five counts, the other categories listed one. A stub only
    // means that some row hangs below, so Eisenzeit has one although it has nothing but year
    // values there.
    const struct
    {
        const char *category;
        QList<NodeRow> rows;
    } cases[] = {
        {"Datierung",
         {{u("ID 17"), u(kBronze), kRed, u("DAT"), true},
          {u("ID 19"),
           u("Eisenzeit - (0 in Ausgrabung, 0 in Befunden, 0 in Phasen, 1 in Fundnummern, "
             "0 in Einzelfunden verwendet)"),
           kRed, u("DAT"), true},
          {u("ID 22"), zero5, kBlack, u("DAT"), false},
          {u("ID 23"), u("Ältere Zeit") + zero5, kBlack, u("DAT"), false}}},
        {"Befundansprache", {{u("ID 30"), u("Grube - (0 verwendet)"), kBlack, u("DAT"), false}}},
        {"Maße und Gewichte",
         {{u("ID 40"), u("Länge (Material: K x M x x Sg ) - (1 verwendet)"), kRed, u("MAT"), true},
          {u("ID 42"), u("Gewicht - (0 verwendet)"), kBlack, u("MAT"), false}}},
        {"Form",
         {{u("ID 50"), u("Schale (Material: K G x x St x ) - (0 verwendet)"), kBlack, u("MAT"),
           false}}},
        {"Funktion", {{u("ID 70"), u("Gefäß - (1 verwendet)"), kRed, u("MAT"), true}}},
        {"Stratigrafie",
         {{u("ID 62"), u("unter - (0 verwendet)"), kBlack, u("BFA"), false},
          {u("ID 61"), u("über - (1 verwendet)"), kRed, u("BFA"), false}}},
        {"Grabungsart", {{u("ID 95"), u("Notgrabung - (0 verwendet)"), kBlack, u("DAT"), true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        // Each case replaces the tree of the one before, so no node may be kept across the loop.
        choose(w, c.category);
        ASSERT_NE(root(w), nullptr);
        expand(root(w));
        EXPECT_EQ(AsgTree::tag(root(w)), u("AF"));
        expectLevel(root(w), c.rows);
    }
}

TEST_P(AcadTree, SubEntriesOfMeasuresTakeTheirMaterialsFromTheFindDefinitions)
{
    frmACADShow *w = open();
    choose(w, "Maße und Gewichte");
    expand(root(w));
    QTreeWidgetItem *laenge = root(w)->child(0);
    expand(laenge);
    // Filling turns the entry's tag from MAT to FF, while the sub entry read with it starts out as
    // MAT.
    EXPECT_EQ(AsgTree::tag(laenge), u("FF"));
    expectLevel(laenge, {{u("ID 41"), u("Länge innen (Material: x G x x x x ) - (2 verwendet)"),
                          kRed, u("MAT"), false}});
}

TEST_P(AcadTree, TheConfiguredExcavationTermNamesTheFirstCount)
{
    // The term has to be in the INI before loadNameConvention reads it, and loaded before the
    // entries get their texts.
    ASSERT_TRUE(Module1::Write_INI(u("NameConvention"), u("Ausgrabungsbezeichnung"), u("Sondage")));
    ASSERT_TRUE(Module1::loadNameConvention());
    frmACADShow *w = open();
    choose(w, "Datierung");
    expand(root(w));
    EXPECT_EQ(root(w)->child(0)->text(0),
              u("Bronzezeit - (2 in Sondage, 5 in Befunden, 0 in Phasen, 3 in Fundnummern, "
                "1 in Einzelfunden verwendet)"));
}

TEST_P(AcadTree, AnExpandedEntryIsFilledOnceAndYearValuesAreNotShown)
{
    frmACADShow *w = open();
    choose(w, "Datierung");
    expand(root(w));
    QTreeWidgetItem *bronze = root(w)->child(0);
    QTreeWidgetItem *eisen = root(w)->child(1);
    expand(bronze);
    EXPECT_EQ(AsgTree::tag(bronze), u("FF"));
    expectLevel(bronze, {{u("ID 18"),
                          u("Frühe Bronzezeit - (1 in Ausgrabung, 0 in Befunden, 0 in Phasen, "
                            "2 in Fundnummern, 1 in Einzelfunden verwendet)"),
                          kRed, u("DAT"), false}});
    // Only year values below it: the placeholder goes, nothing comes, and
    // the entry stays as it was.
    expand(eisen);
    // A stub without anything to show behind it simply goes. The tag stays DAT and does not become
    // FF, because no sub entry was added.
    EXPECT_EQ(eisen->childCount(), 0);
    EXPECT_EQ(AsgTree::tag(eisen), u("DAT"));

    // Neither the root nor a filled entry reads again on a later expansion.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie) VALUES (24, 1, NULL, 9, 'Neuzeit'), (25, 1, 17, 9, 'Späte')"));
    const int nodes = w->srcTree().count();
    for (QTreeWidgetItem *n : {root(w), bronze}) {
        // Expanding an item that is already open raises no signal, so it is closed first to make
        // the window handle the expansion again.
        n->setExpanded(false);
        n->setExpanded(true);
    }
    EXPECT_EQ(w->srcTree().count(), nodes);
    // Neuzeit would be the fifth entry here and Späte the second below Bronzezeit, had either
    // level been read again.
    EXPECT_EQ(root(w)->childCount(), 4);
    EXPECT_EQ(bronze->childCount(), 1);
}

TEST_P(AcadTree, AnEntryExpandedLaterCountsTheRecordsOfThatMoment)
{
    frmACADShow *w = open();
    choose(w, "Datierung");
    expand(root(w));
    execRaw(u("INSERT INTO tbBauphase (BauPhaseDatierung) VALUES (18)"));
    QCoreApplication::processEvents();
    QTreeWidgetItem *bronze = root(w)->child(0);
    expand(bronze);
    ASSERT_EQ(bronze->childCount(), 1);
    // The phase was stored after the root's level had been read. It shows as 1 in Phasen, so the
    // counts of a sub level are not carried over from the first fill.
    EXPECT_EQ(bronze->child(0)->text(0),
              u("Frühe Bronzezeit - (1 in Ausgrabung, 0 in Befunden, 1 in Phasen, "
                "2 in Fundnummern, 1 in Einzelfunden verwendet)"));
}

TEST_P(AcadTree, TheColumnIsWideEnoughForTheLongestText)
{
    frmACADShow *w = open();
    choose(w, "Datierung");
    expand(root(w));
    expand(root(w)->child(0));
    const QTreeWidgetItem *deepest = root(w)->child(0)->child(0);
    const int text = w->TVAnsprachen->fontMetrics().horizontalAdvance(deepest->text(0));
    // The deepest entry stands on the third level, so three indentations and the icon lie to the
    // left of its text.
    EXPECT_GE(w->TVAnsprachen->header()->sectionSize(0),
              3 * w->TVAnsprachen->indentation() + w->TVAnsprachen->iconSize().width() + text);
    // The column may outgrow the visible area; a column merely stretched to the view would cut the
    // long texts off.
    EXPECT_GT(w->TVAnsprachen->header()->sectionSize(0), w->TVAnsprachen->viewport()->width());
}

TEST_P(AcadTree, AFailedFillReleasesTheCursorAndTheRedrawLock)
{
    frmACADShow *w = open();
    choose(w, "Datierung");
    // The usage counts of datings read this table, so the root's entries can no longer be built.
    execRaw(u("DROP TABLE tbBauphase"));
    // The statement's dialog, then the fill's.
    script({u("error: 2"), u("error: 2")});
    expand(root(w));
    EXPECT_TRUE(w->TVAnsprachen->updatesEnabled());
    // The root is not marked as filled, since its level was never completed.
    EXPECT_EQ(AsgTree::tag(root(w)), u("AN"));

    // On the server the comparison's view over the table goes with it.
    execRaw(isPostgres() ? u("DROP TABLE tbAuswahlTyp CASCADE") : u("DROP TABLE tbAuswahlTyp"));
    script({u("error: 2"), u("error: 2")});
    // Fails one step earlier than the expansion above, while the root itself is being looked up.
    w->fillMainTVAnsprache(1);
    EXPECT_TRUE(w->TVAnsprachen->updatesEnabled());
    // Qt stacks override cursors, so null means that each one set during the failed fills was
    // taken off again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->TVAnsprachen->topLevelItemCount(), 0);
}

TEST_P(AcadTree, AnEmptyCategoryRootIsMarkedFilled)
{
    execRaw(u("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 6"));
    frmACADShow *w = open();
    choose(w, "Quellenkategorie");
    expand(root(w));
    EXPECT_EQ(root(w)->childCount(), 0);
    // An empty root still counts as filled, unlike an entry without visible sub entries, which
    // keeps its tag.
    EXPECT_EQ(AsgTree::tag(root(w)), u("AF"));
}

TEST_P(AcadTree, ARootOfAnotherCategoryGetsNoEntries)
{
    frmACADShow *w = open();
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie) VALUES (26, 801, NULL, 1, '1200')"));
    // Category 801 holds the first years of datings. It gets a root like any other, but its
    // entries are not listed, even though row 26 would fit.
    w->fillMainTVAnsprache(801);
    ASSERT_NE(root(w), nullptr);
    expand(root(w));
    EXPECT_EQ(root(w)->childCount(), 0);
    // Nothing was filled in, so the root keeps AN, although its stub is gone.
    EXPECT_EQ(AsgTree::tag(root(w)), u("AN"));
}

TEST_P(AcadTree, ChoosingAnotherCategoryClearsTheWholeTree)
{
    frmACADShow *w = open();
    choose(w, "Datierung");
    expand(root(w));
    expand(root(w)->child(0));
    choose(w, "Befundansprache");
    EXPECT_EQ(w->TVAnsprachen->topLevelItemCount(), 1);
    // The root and its stub. Nodes left over from the two expanded levels of the old category
    // would raise this number.
    EXPECT_EQ(w->srcTree().count(), 2);
    EXPECT_EQ(AsgTree::key(root(w)), u("AI 9"));
    EXPECT_EQ(w->TVAnsprachen->currentItem(), root(w));
}

// The counts of a level read at once are those of the per-entry count, for
// every entry and code, with references through sub entries, rows that name
// an entry in two columns, and codes without a count.
class AcadUsageParity : public AcadFixture
{
protected:
    void addUsage();
};

// Adds references in the tables the counts read, so that the parity tests do not compare zeros
// with zeros.
void AcadUsageParity::addUsage()
{
    // Columns and values are pasted into the INSERT as they stand and pair up by position. The
    // rows include 80 and 81 in swapped roles, one row naming 99 in both detail columns, and
    // references to entries of different depth.
    const struct
    {
        const char *table;
        const char *columns;
        const char *values;
    } rows[] = {
        {"tbBefund", "BfnKurzansprache", "30"},
        {"tbBefund", "BfnKurzansprache", "17"},
        {"tbBauphase", "BauPhaseDatierung", "18"},
        {"tbBauphase", "BauPhaseDatierung", "17"},
        {"tbQuelle", "QuellenkatID", "97"},
        {"tbBefAngabe", "BefAngabe", "98"},
        {"tbAusgrab", "AsgGrabungsart", "96"},
        {"tbAusgrab", "AsgGrabungsart", "95"},
        {"tbEFund", "FndForm, FndMaterialHaupt, FndMaterialUnter", "50, 80, 81"},
        {"tbEFund", "FndMaterialHaupt, FndMaterialUnter", "81, 80"},
        {"tbEFund", "FndMaterialHaupt", "81"},
        {"tbFundDetails", "FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID",
         "2, 71, 70"},
        {"tbFundDetails", "FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID",
         "3, 99, 99"},
        {"tbFundRestDetails", "FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID",
         "1, 90, 71"},
        {"tbFundRestDetails", "FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID",
         "2, 70, 90"},
        {"tbStrat", "StratAuswahlID", "62"},
        {"tbFndMasse", "FndMasseFndID, MasseBezeichnungID", "3, 42"},
    };
    for (const auto &r : rows)
        execRaw(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(u(r.table), u(r.columns), u(r.values)));
}

TEST_P(AcadUsageParity, LevelCountsEqualTheCountsPerEntry)
{
    addUsage();
    QList<qint32> ids;
    // Takes the entries of all categories for each code, so the two counts must also agree where
    // an entry does not belong to the code's category.
    for (Recordset rs = conn().query(u("SELECT AuswahlID FROM tbAuswahl ORDER BY AuswahlID"));
         !rs.isEOF(); rs.moveNext())
        ids << qint32(rs.field(0).toLongLong());
    ids << 12345; // no such entry
    for (const char *code : {"AI 1", "AI 2", "AI 6", "AI 7", "AI 9", "AI 12", "AI 34", "AI 250",
                             "AI 300", "AI 350", "AI 400", "AI 700", "ID 17"}) {
        SCOPED_TRACE(code);
        const QHash<qint32, QList<qint32>> level = frmACADShow::levelUsage(ids, u(code));
        // An id left out of the hash would read as an empty list through value(), so the size is
        // checked first. It includes the unknown 12345.
        EXPECT_EQ(level.size(), ids.size());
        // Counts the uses seen. Without it, two functions that both answered nothing but zeros
        // would pass.
        int used = 0;
        for (qint32 id : ids) {
            SCOPED_TRACE(id);
            const QList<qint32> one = DBZugriff::getLookupUsage(id, u(code));
            EXPECT_EQ(level.value(id), one);
            for (qint32 n : one)
                used += n > 0;
        }
        // Every code but the one without a count sees some use here.
        EXPECT_EQ(used > 0, QLatin1String(code) != QLatin1String("ID 17"));
    }
}

// Both entries of the main window open the one window, owned by the main
// window and outside its window area, for a user without special rights.
class AcadMenu : public AcadFixture
{
protected:
    void SetUp() override
    {
        AcadFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it builds the main window.
        if (IsSkipped())
            return;
        Navigation::setAktUserID(7);
        main = new frmMain;
        // Has to be known before the main window loads and before a menu command opens the
        // master-data window, which takes it as parent.
        Module1::setMainWindow(main);
        m_expectScriptUsed = false;
        main->load();
        dialogs().addScript({});
    }
    void TearDown() override
    {
        // Goes before the main window, which is its Qt parent and would otherwise delete it as a
        // child. TearDown also runs after a skipped SetUp; both pointers may then be null, and
        // deleting null does nothing.
        delete frmACADShow::instance();
        delete main.data();
        Module1::setMainWindow(nullptr);
        Navigation::setAktUserID(0);
        AcadFixture::TearDown();
    }
    // Becomes null when the window is destroyed elsewhere, so TearDown cannot delete it twice.
    QPointer<frmMain> main;
};

TEST_P(AcadMenu, OverviewAndCadDataOpenTheMasterDataWindow)
{
    for (const char *name : {"mnuStammUebersicht", "mnuCAD"}) {
        SCOPED_TRACE(name);
        QAction *a = main->findChild<QAction *>(u(name));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        frmACADShow *w = frmACADShow::instance();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->parentWidget(), main.data());
        // Has a parent for ownership and yet is a window of its own, not drawn inside the main
        // window.
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->width(), Twips::toPixels(6210));
        // Makes the second command open a window itself and not just meet the one left by the
        // first.
        delete w;
    }
}

// The numbers each node shows, read back from its text: the long form in
// the order of the per-entry count (features, single finds, excavations,
// find groups, phases).
QList<qint32> shownCounts(const QString &text)
{
    // Starts at the last " - (", so digits in the entry's own text are not taken for counts.
    const QString tail = text.mid(text.lastIndexOf(u(" - (")));
    QList<qint32> n;
    const QRegularExpression number(u("\\d+"));
    for (auto it = number.globalMatch(tail); it.hasNext();)
        n << it.next().captured().toInt();
    // Five numbers are put into the order of getLookupUsage. Bronzezeit shows 2, 5, 0, 3, 1 and
    // becomes 5, 1, 2, 3, 0. A single count is handed on as it is.
    return n.size() == 5 ? QList<qint32>{n[1], n[4], n[0], n[3], n[2]} : n;
}

TEST_P(AcadUsageParity, EveryNodeOfEveryCategoryShowsTheCountsPerEntry)
{
    addUsage();
    // A third level, used, whose counts go by the entry above its parent.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie) VALUES (27, 1, 18, 1, 'Stufe A')"));
    execRaw(u("INSERT INTO tbBefund (BfnDatierung) VALUES (27)"));
    frmACADShow *w = open();
    // Shows at the end that nodes were compared at all, since a tree without entries would pass
    // every check in the loop.
    int checked = 0;
    for (int category : {1, 2, 6, 7, 9, 12, 34, 250, 300, 350, 400, 700}) {
        SCOPED_TRACE(category);
        w->fillMainTVAnsprache(category);
        AsgTree &tree = w->srcTree();
        // count() is read anew in each round and expanding appends nodes, so the loop also reaches
        // and opens the levels it has just loaded, down to the third.
        for (int i = 0; i < tree.count(); ++i)
            if (QTreeWidgetItem *node = tree.at(i); node && node->childCount() > 0)
                node->setExpanded(true);
        for (int i = 0; i < tree.count(); ++i) {
            QTreeWidgetItem *node = tree.at(i);
            // Passes over the root, whose key begins with AI, and stubs, whose key is empty.
            if (!AsgTree::key(node).startsWith(u("ID ")))
                continue;
            SCOPED_TRACE(node->text(0).toStdString());
            // The code of the level: the root's, or the entry's above the
            // expanded one.
            const QTreeWidgetItem *parent = node->parent();
            // An entry below the root takes the root's code. For 18 below 17 the node above its
            // parent is already the root. For 27 below 18 that node is 17, an entry, so one more
            // step up leads to AI 1.
            const QTreeWidgetItem *coder = parent;
            if (parent->parent()) {
                coder = parent->parent();
                if (AsgTree::key(coder).contains(u("ID")))
                    coder = coder->parent();
            }
            QList<qint32> want =
                DBZugriff::getLookupUsage(AsgTree::idOf(node), AsgTree::key(coder));
            // From category 250 on a node shows one count, which is the first of the list.
            if (category >= 250)
                want = want.mid(0, 1);
            EXPECT_EQ(shownCounts(node->text(0)), want);
            ++checked;
        }
    }
    // Every entry of the offered categories but the relation kinds' main entry.
    EXPECT_EQ(checked, 23);
}

// Each suite needs its own line, and the one for AcadUsageParity covers both of its tests,
// wherever they stand above.
SEDIMO_DB_BACKENDS(AcadWindow);
SEDIMO_DB_BACKENDS(AcadMenu);
SEDIMO_DB_BACKENDS(AcadTree);
SEDIMO_DB_BACKENDS(AcadUsageParity);

} // namespace
