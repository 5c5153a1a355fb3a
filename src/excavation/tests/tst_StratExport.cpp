// The stratigraphy tasks of the batch dialog: the trench and area tree, the
// relation selection, the export with its report and file, and the
// reconciliation of counter-relations, on both database kinds.
#include "StratFixture.h"

#include "excavation/frmConvetrSort.h"

#include "core/FieldValue.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/DataCombo.h"
#include "reports/frmBeschreibung.h"
#include "testsupport/CutOff.h"
#include "testsupport/TestData.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

using namespace StratIds;

namespace {
// Drives the frmConvetrSort dialog against a small database and checks what it leaves behind. Some
// tests build the dialog directly, fill its tree with setzeSchnitteEX() and inspect the tree or
// the selection. Others go through start() with a handler that presses Command1, then read the
// status label, the report viewer, the written file and the tbStratum or tbStrat rows. Handler and
// scripted answers must be in place before start(), because the dialog runs inside that call. The
// report viewer is one shared instance, so it is unloaded between runs.
const QString kHeader =
    QString::fromUtf8("Es sind leider direkte Widersprüche in der Stratigraphie aufgetreten:");
} // namespace

class StratExport : public StratDbTest
{
protected:
    void SetUp() override
    {
        StratDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that call, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Trench 1 (60) with a profile and an area, trench 2 (61) without;
        // trench 62 belongs to the other excavation.
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, Sort2, Sort3) "
                  "VALUES (61, '2', 40, 2, ' ', 0), (60, '1', 40, 1, ' ', 0), "
                  "(62, '1', 41, 1, ' ', 0)"));
        // By the sort keys alone, P1 with its blank Sort2 would come ahead of A. The tree test
        // expects A first, so the order has to take FlaecheArt into account.
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheArt, FlaecheSchnittNr, "
                  "Sort1, Sort2, Sort3) VALUES (71, 'P1', 2, 60, 1, ' ', 0), "
                  "(70, 'A', 1, 60, 1, 'A', 0)"));
    }
    void TearDown() override
    {
        // The viewer goes before the base class tears down, and its report text cannot reach the
        // next test.
        frmBeschreibung::unload();
        StratDbTest::TearDown();
    }
    // Gives null for an unknown object name, and the callers use the result unchecked. Names such
    // as btnAuswahl(1) are literal, brackets included.
    template <typename T> static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QString::fromLatin1(name));
    }
    QString status(QWidget *d) { return child<QLabel>(d, "lblAusgabe")->text(); }
    QString reportText() { return frmBeschreibung::instance()->RTFBeschreibung->toPlainText(); }
    // "own,kind,related" of the StratIDs.
    QList<qint32> selectedIds(frmConvetrSort &d)
    {
        QVariantList binds;
        // The call returns the SQL text and fills binds with the values for it, so both have to go
        // to the same executeSQL().
        const QString sql = d.relationSelection(binds);
        Recordset rs = Navigation::executeSQL(sql, binds);
        QList<qint32> out;
        // Reads the first column of each row and keeps repeats, which the trench cases below count
        // on.
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toLong();
        return out;
    }
    // Runs task 2 through start(): presses Start, notes the status.
    QString runExport(const std::function<void(frmConvetrSort *)> &before = {})
    {
        // Stays empty if the handler is not run, so the comparison in the calling test then fails.
        QString seen;
        dialogs().setDialogHandler(u("frmConvetrSort"), [&](QDialog *dlg) {
            auto *d = qobject_cast<frmConvetrSort *>(dlg);
            // The hook runs with the tree already filled but before Start is pressed, so it can
            // change checks or connect signals.
            if (before)
                before(d);
            child<QPushButton>(d, "Command1")->click();
            // The click returns only when the run has ended, so the label and the button text read
            // here are the final ones.
            seen = status(d) + u(" / ") + child<QPushButton>(d, "Command1")->text();
            // The hook may have closed the dialog during the run already, as the test of closing
            // in stage two does.
            if (d->isVisible())
                d->close();
        });
        frmConvetrSort::start(2, QString());
        return seen;
    }
};

TEST_P(StratExport, TreeListsTrenchesWithAreasBeforeProfilesAllChecked)
{
    frmConvetrSort d(2, 40);
    d.setzeSchnitteEX();
    auto *tree = child<QTreeWidget>(&d, "TVAsg");
    // Asserted rather than expected, since the items fetched next would be null with a shorter
    // tree.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *t1 = tree->topLevelItem(0), *t2 = tree->topLevelItem(1);
    EXPECT_TRUE(t1->text(0).endsWith(u(" 1")));
    EXPECT_TRUE(t2->text(0).endsWith(u(" 2")));
    ASSERT_EQ(t1->childCount(), 2);
    EXPECT_TRUE(t1->child(0)->text(0).endsWith(u(" A"))) << t1->child(0)->text(0).toStdString();
    EXPECT_TRUE(t1->child(1)->text(0).endsWith(u(" P1")));
    // The first word of the node text must tell an area from a profile; its wording is left open.
    EXPECT_NE(t1->child(0)->text(0).section(QLatin1Char(' '), 0, 0),
              t1->child(1)->text(0).section(QLatin1Char(' '), 0, 0));
    EXPECT_EQ(t2->childCount(), 0);
    for (QTreeWidgetItem *n : {t1, t2, t1->child(0), t1->child(1)})
        EXPECT_EQ(n->checkState(0), Qt::Checked) << n->text(0).toStdString();
    // Both trenches carry the same mark, with or without areas below them.
    EXPECT_EQ(t1->data(0, Qt::UserRole + 1).toString(), u("SF"));
    EXPECT_EQ(t2->data(0, Qt::UserRole + 1).toString(), u("SF"));
    EXPECT_TRUE(t1->font(0).bold());
}

TEST_P(StratExport, CheckHandlingKeepsAreasUnderCheckedTrenchesAndStartFollowsChecks)
{
    frmConvetrSort d(2, 40);
    d.setzeSchnitteEX();
    auto *tree = child<QTreeWidget>(&d, "TVAsg");
    auto *start = child<QPushButton>(&d, "Command1");
    QTreeWidgetItem *t1 = tree->topLevelItem(0);
    // The user unchecks trench 1: its areas follow.
    t1->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(t1->child(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(t1->child(1)->checkState(0), Qt::Unchecked);
    // Checking one area checks its trench only.
    t1->child(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(t1->checkState(0), Qt::Checked);
    // A check travels from an area up to its trench, but not on to the sibling areas.
    EXPECT_EQ(t1->child(0)->checkState(0), Qt::Unchecked);
    // "Keine" and "Alle".
    child<QPushButton>(&d, "btnAuswahl(1)")->click();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(t1->checkState(0), Qt::Unchecked);
    child<QPushButton>(&d, "btnAuswahl(0)")->click();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(t1->child(0)->checkState(0), Qt::Checked);
    // Unchecking the last checked node disables Start.
    child<QPushButton>(&d, "btnAuswahl(1)")->click();
    // Trench 2 has no areas, so this is the one checked node in the tree, and removing it again
    // must disable Start.
    tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(start->isEnabled());
    tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(start->isEnabled());
}

TEST_P(StratExport, ExcavationWithoutTrenchesHasAnEmptyTreeAndStartEnabled)
{
    // The fixture has trenches only in excavations 40 and 41, so 141 has none.
    frmConvetrSort d(2, 41 + 100);
    d.setzeSchnitteEX();
    EXPECT_EQ(child<QTreeWidget>(&d, "TVAsg")->topLevelItemCount(), 0);
    // An empty tree is not the same as a tree with nothing checked: the first leaves Start
    // enabled, the second disables it.
    EXPECT_TRUE(child<QPushButton>(&d, "Command1")->isEnabled());
}

TEST_P(StratExport, SelectionFollowsTreeChecksAndCategories)
{
    // Categories: main 5001 with sub 5002.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie) "
              "VALUES (5001, 9, NULL, 'Grube'), (5002, 9, 5001, 'Pfostengrube')"));
    // Features 12 and 9 get the sub category and 7 the main one; 3 and the other excavation's 12
    // get none. Each relation below thus differs in which of its sides carries a category.
    execRaw(u("UPDATE tbBefund SET BfnKurzansprache = 5002 WHERE BfnID IN (500, 502)"));
    execRaw(u("UPDATE tbBefund SET BfnKurzansprache = 5001 WHERE BfnID = 501"));
    execRaw(u("UPDATE tbBefund SET BfnKurzansprache = 0 WHERE BfnID IN (503, 600)"));
    // Trench assignments: 12 in 1, 7 in 1 and 2, 9 in 2, 3 in none.
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (500, 60), (501, 60), "
              "(501, 61), (502, 61)"));
    // Area assignments: 12 in A, 7 in P1.
    execRaw(u("INSERT INTO tbFlaechenZuordnung (BfnID, FlaecheID) VALUES (500, 70), (501, 71)"));
    // The first argument is the own feature and the last the related one. With all nodes checked
    // the own side decides: under Pfostengrube r1 comes in through 12, while r2, with 12 only as
    // related feature, stays out. With an empty tree either side is enough, so r2 and even r6 come
    // in.
    relate(F12, 397, F7);      // r1
    relate(F7, 398, F12);      // r2
    relate(F12, 397, F9);      // r3
    relate(F9, 397, F3);       // r4
    relate(F3, 397, Other12);  // r5
    relate(Other12, 398, F3);  // r6
    // The ids are looked up after inserting, so the cases do not depend on the numbers the
    // database hands out.
    const qint32 r1 = relationId(F12, 397, F7), r2 = relationId(F7, 398, F12),
                 r3 = relationId(F12, 397, F9), r4 = relationId(F9, 397, F3),
                 r5 = relationId(F3, 397, Other12), r6 = relationId(Other12, 398, F3);

    // One unchecked node is enough to switch to the trench forms, even an area while chkPlana is
    // off. That is why AreaP1Unchecked without chkPlana loses r4: its own feature 9 is in checked
    // trench 2, but the related 3 is in no trench and so supplies no row.
    enum Tree { All, OnlyTrench1, AreaP1Unchecked, Empty };
    const struct Case
    {
        const char *name;
        Tree tree;
        // plana makes the area checks count, and nurSchnitte asks both sides to match instead of
        // one. For trench 1, r3 (12 to 9) passes the Or form through 12 but fails the And form, as
        // 9 is only in trench 2. only narrows the other forms: with the main category it drops r4,
        // whose related 3 has none, and with an empty tree it drops r6, whose own feature is
        // foreign.
        bool plana, nurSchnitte, only;
        // An empty text leaves the combo untouched, so the case runs without that category.
        const char *mainCategory, *subCategory;
        // Repeats matter: r1 listed twice means two rows. With chkPlana, r3 is missing although 12
        // is in area A, because the related 9 has no area.
        QList<qint32> ids;
    } cases[] = {
        {"AllChecked", All, false, false, false, "", "", {r1, r2, r3, r4, r5}},
        {"AllCheckedSub", All, false, false, false, "Grube", "Pfostengrube", {r1, r3, r4}},
        {"AllCheckedMain", All, false, false, false, "Grube", "", {r1, r2, r3, r4}},
        {"AllCheckedMainOnly", All, false, false, true, "Grube", "", {r1, r2, r3}},
        {"AllCheckedSubOnly", All, false, false, true, "Grube", "Pfostengrube", {r3}},
        {"EmptyTree", Empty, false, false, false, "", "", {r1, r2, r3, r4, r5, r6}},
        {"EmptyTreeSub", Empty, false, false, false, "Grube", "Pfostengrube", {r1, r2, r3, r4}},
        {"EmptyTreeOnly", Empty, false, false, true, "", "", {r1, r2, r3, r4, r5}},
        // Trench forms: a relation comes once per trench of its related
        // feature that meets the condition; r1 (related 7 in 1 and 2) twice.
        {"Trench1Or", OnlyTrench1, false, false, false, "", "", {r1, r1, r2, r3}},
        {"Trench1And", OnlyTrench1, false, true, false, "", "", {r1, r2}},
        {"Trench1OrSub", OnlyTrench1, false, false, false, "Grube", "Pfostengrube", {r1, r1, r3}},
        {"AreaIgnoredWithoutPlana", AreaP1Unchecked, false, false, false, "", "",
         {r1, r1, r2, r3}},
        {"AreaOrWithPlana", AreaP1Unchecked, true, false, false, "", "", {r1, r1, r2}},
        {"AreaAndWithPlana", AreaP1Unchecked, true, true, false, "", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog per case, so checks and categories of one case do not carry over to the
        // next.
        frmConvetrSort d(2, 40);
        d.setzeSchnitteEX();
        auto *tree = child<QTreeWidget>(&d, "TVAsg");
        if (c.tree == Empty)
            tree->clear();
        else if (c.tree == OnlyTrench1)
            tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        else if (c.tree == AreaP1Unchecked)
            tree->topLevelItem(0)->child(1)->setCheckState(0, Qt::Unchecked);
        child<QCheckBox>(&d, "chkPlana")->setChecked(c.plana);
        child<QCheckBox>(&d, "chkNurSchnitte")->setChecked(c.nurSchnitte);
        child<QCheckBox>(&d, "chkOnly")->setChecked(c.only);
        // The main category is picked first because the list of the sub combo depends on it.
        if (*c.mainCategory)
            child<DataCombo>(&d, "DataComboBfnKurz")->pickText(u(c.mainCategory));
        if (*c.subCategory)
            child<DataCombo>(&d, "DataComboBfnKurzUnter")->pickText(u(c.subCategory));
        QList<qint32> ids = selectedIds(d);
        // Both lists are sorted, so row order is left open while the number of repeats still
        // counts.
        std::sort(ids.begin(), ids.end());
        QList<qint32> expected = c.ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected);
    }
}

TEST_P(StratExport, EmptyEntryOfTheCategoryComboIsNoCategory)
{
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie) "
              "VALUES (5001, 9, NULL, 'Grube')"));
    relate(F12, 397, F7);
    frmConvetrSort d(2, 40);
    d.setzeSchnitteEX();
    auto *main = child<DataCombo>(&d, "DataComboBfnKurz");
    // Picks the entry with the value 0. Taken as a category it would filter the relation out; it
    // has to count as no filter.
    main->setBoundValue(FieldValue(0));
    EXPECT_EQ(selectedIds(d).size(), 1);
    // The sub combo lists nothing for the empty entry.
    EXPECT_EQ(child<DataCombo>(&d, "DataComboBfnKurzUnter")->visibleCount(), 0);
}

TEST_P(StratExport, MarktplatzExportWritesTheGoldenFile)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (50, 'Marktplatz')"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (700, '12', 50), "
              "(701, '13a', 50), (702, '15', 50), (703, '3ä', 50), (704, '20', 50)"));
    // Each relation is stored in both directions: 397 with 398, 402 with 402 and 866 with 866. The
    // pairs agree, so none of them may show up as a contradiction.
    relate(700, 397, 701);
    relate(701, 398, 700);
    relate(701, 402, 703);
    relate(703, 402, 701);
    relate(702, 866, 700);
    relate(700, 866, 702);
    // A stratum row of another excavation stays as it is.
    execRaw(u("INSERT INTO tbStratum (BfnID, StratumName, StratumVor) VALUES (600, '12', '601')"));
    // start() is given no excavation, so the current one has to be set to 50 before the run.
    Navigation::setAktAsgID(50);
    const QString path = dataPath(u("markt"));
    // The scripted path has no ending; the export adds .lst, which is why the file is read back
    // under that name.
    script({u("file: ") + path});
    EXPECT_EQ(runExport(), u("Export beendet / Schließen"));
    QFile golden(testDataPath("/strat/Marktplatz.lst"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(readBytes(path + u(".lst")), golden.readAll());
    EXPECT_EQ(scalarRaw(u("SELECT StratumVor FROM tbStratum WHERE BfnID = 600")).toString(),
              u("601"));
    // No contradiction: the report holds its header alone.
    EXPECT_EQ(reportText(), kHeader + u("\n"));
}

// Counter-relations, a repeated relation, contemporary and equal pairs,
// contradictions, cycles through an equal unit and through features whose
// sort keys tie, relations into and of another excavation, a kind without
// parent, a self relation, a feature without relations and numbers with
// quotes, a semicolon, umlauts and the euro sign: the file, the stratum rows
// and the report of each form of the selection stay as they are.
TEST_P(StratExport, ExportOfTrickyRelationsKeepsFileRowsAndReport)
{
    // 510, 511 and 512 share Sort1 20 and differ only in Sort2, where b and B may tie. 514 has no
    // sort keys at all.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
              "(510, 'O''Brien', 40, 20, 'b', 0), (511, '\"Grube\"; 3ß', 40, 20, 'B', 0), "
              "(512, '20', 40, 20, 'a', 0), (514, 'Nr. €', 40, NULL, NULL, NULL)"));
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID) VALUES (500, 60), (501, 60), "
              "(501, 61), (502, 61), (510, 60), (511, 60)"));
    // Traced through the rows: 7, 510, 511 and back to 7 is the cycle over tying sort keys. 3, 13,
    // 5 closes only because 3 and 5 are the same unit by 402. 13 and 15 contradict each other by
    // 397 in both directions and are contemporary by 866 as well.
    const qint32 rows[][3] = {
        {F12, 397, F7},      {F7, 398, F12},      {F12, 397, F7},     {F12, 866, F9},
        {F9, 866, F12},      {F3, 402, F5},       {F5, 402, F3},      {F7, 397, 510},
        {510, 397, 511},     {511, 397, F7},      {F13, 397, F15},    {F15, 397, F13},
        {F15, 866, F13},     {F12, 397, Other12}, {Other7, 397, F12}, {F17, 77, 514},
        {514, 864, F17},     {F17, 397, F17},     {F3, 397, F13},     {F13, 397, F5},
        {Other12, 397, Other7}, {Other7, 397, Other12},
    };
    for (const auto &r : rows)
        relate(r[0], r[1], r[2]);
    execRaw(u("INSERT INTO tbStratum (BfnID, StratumName, StratumVor) VALUES (600, '12', '601')"));

    enum Tree { All, OnlyTrench1, Empty };
    const struct Case
    {
        const char *name;
        Tree tree;
        // AllChecked and EmptyTree share one golden file. The empty tree also selects relations
        // whose own feature is foreign, such as Other7 to 12, and these must not change the
        // result.
        const char *file;
    } cases[] = {
        {"AllChecked", All, "tricky_all"},
        // Relations come once per trench of their related feature.
        {"Trench1Or", OnlyTrench1, "tricky_trench1"},
        {"EmptyTree", Empty, "tricky_all"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The viewer outlives a run, so without this the report of the previous case could still
        // be in it.
        frmBeschreibung::unload();
        const QString path = dataPath(u(c.name));
        script({u("file: ") + path});
        EXPECT_EQ(runExport([&](frmConvetrSort *d) {
                      auto *tree = child<QTreeWidget>(d, "TVAsg");
                      if (c.tree == Empty)
                          tree->clear();
                      else if (c.tree == OnlyTrench1)
                          tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
                  }),
                  u("Export beendet / Schließen"));
        QFile golden(testDataPath("/strat/") + u(c.file) + u(".lst"));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        EXPECT_EQ(readBytes(path + u(".lst")), golden.readAll());

        QStringList stratum;
        // Not limited to the excavation, so the foreign row 600 is compared too and has to survive
        // all three runs. Ordering by StratumID also fixes the order in which the rows were
        // written.
        Recordset rs = Navigation::executeSQL(
            u("SELECT BfnID, StratumName, StratumVor, StratumGleichzeitig, StratumGleich, "
              "StratumNach FROM tbStratum ORDER BY StratumID"));
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList fields;
            // A null is written as ~ to keep it apart from an empty text in the comparison.
            for (int i = 0; i < 6; ++i)
                fields << (rs.field(i).isNull() ? u("~") : rs.field(i).toString());
            stratum << fields.join(QLatin1Char('|'));
        }
        QFile expected(testDataPath("/strat/") + u(c.file) + u(".txt"));
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
        EXPECT_EQ(stratum.join(QLatin1Char('\n')) + u("\n--\n") + reportText(),
                  QString::fromUtf8(expected.readAll()));
    }
}

TEST_P(StratExport, ContradictionAndCycleOfThreeAreReported)
{
    // 12 and 15 each name the other by 397, a direct contradiction, while 7, 9, 3 and back to 7
    // closes a cycle of three.
    relate(F12, 397, F15);
    relate(F15, 397, F12);
    relate(F7, 397, F9);
    relate(F9, 397, F3);
    relate(F3, 397, F7);
    script({u("file: ") + dataPath(u("x.lst"))});
    EXPECT_EQ(runExport(), u("Export beendet / Schließen"));
    const QStringList lines = reportText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Header, pair and cycle make three lines: each finding is reported once, not once for every
    // feature in it.
    ASSERT_EQ(lines.size(), 3) << reportText().toStdString();
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(lines[1], u("Sie haben einen Widerspruch bei Befund 15 und Befund 12"));
    // The features are named in order of their numbers, not in the order of the cycle. The rest of
    // the line is left open.
    EXPECT_TRUE(lines[2].startsWith(u("Zirkelschluss bei den Befunden 3, 7, 9: ")))
        << lines[2].toStdString();
    EXPECT_EQ(frmBeschreibung::instance()->windowTitle(),
              u("Fehler beim Export der Stratigraphischen Bezüge"));
}

TEST_P(StratExport, CloseDuringStageTwoKeepsEnteredRelationsAndWritesNoFile)
{
    relate(F12, 397, F7);
    relate(F9, 397, F3);
    relate(F5, 397, F13);
    relate(F15, 397, F17);
    relate(F7, 397, F9);
    // No file dialog is scripted: one would fail the test.
    EXPECT_EQ(runExport([](frmConvetrSort *d) {
                  // Closes the dialog from inside the running export when the third of five
                  // relations is reported.
                  QObject::connect(d, &frmConvetrSort::relationEntered, d, [d](qint64 i) {
                      if (i == 3)
                          d->close();
                  });
              }),
              u("Export abgebrochen / Schließen"));
    // A null StratumNach does not satisfy the comparison with an empty text, so only rows with an
    // entered relation are counted.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum WHERE StratumNach <> ''")), 3);
    // 506 is the own feature of the fourth relation. Its row is there but still null, so the rows
    // are made before the relations are entered, and the run stopped before the fourth.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum WHERE BfnID = 506 AND StratumNach IS NULL")),
              1);
}

TEST_P(StratExport, CancelledFileDialogWritesNothingAndStillEnds)
{
    relate(F12, 397, F7);
    // The empty path plays the cancelled file dialog; the run still has to reach its normal end.
    script({u("file: ")});
    EXPECT_EQ(runExport(), u("Export beendet / Schließen"));
    EXPECT_FALSE(QFile::exists(dataPath(u("SedimoStratum.lst"))));
}

TEST_P(StratExport, NoRelationsEndsWithoutFileAndViewer)
{
    // The fixture inserts trenches but no relations, so the run ends early with its own message
    // and the button still turns into Schließen.
    EXPECT_EQ(runExport(), u("Es sind keine Bezüge vorhanden. / Schließen"));
}

TEST_P(StratExport, ReconciliationAddsEachMissingCounterRelationOnce)
{
    relate(F12, 397, F7);  // counter missing
    relate(F9, 866, F3);   // counter present
    relate(F3, 866, F9);
    relate(F5, 403, F13);  // no counter-kind
    relate(Other12, 397, Other7); // other excavation
    relate(F15, 864, F17); // the same relation twice: one counter
    relate(F15, 864, F17);
    relate(Other7, 402, F13); // of the other excavation, into this one
    relate(F5, 397, F5);   // a feature related to itself
    // Rows added by the run get higher ids than this, which lets the later counts look at them
    // alone.
    const int before = count(u("SELECT MAX(StratID) FROM tbStrat"));
    QString seen;
    dialogs().setDialogHandler(u("frmConvetrSort"), [&](QDialog *dlg) {
        child<QPushButton>(dlg, "Command1")->click();
        seen = status(dlg) + u(" / ") + child<QPushButton>(dlg, "Command1")->text() + u(" / ") +
               dlg->windowTitle();
        dlg->close();
    });
    frmConvetrSort::start(3, QString());
    EXPECT_EQ(seen, u("Verarbeitung beendet / Schließen / Stratigraphie abgleichen"));
    // Nine rows are the input and the last four are added: 397 is answered by 398, 864 by 865 and
    // 402 by itself. The doubled 506 to 507 gets one counter, and 601 to 505 gets one because its
    // related feature is in this excavation. The relation between 600 and 601 gets none.
    EXPECT_EQ(relations(),
              QStringList({u("500,397,501"), u("502,866,503"), u("503,866,502"), u("504,403,505"),
                           u("600,397,601"), u("506,864,507"), u("506,864,507"),
                           u("601,402,505"), u("504,397,504"), u("501,398,500"),
                           u("507,865,506"), u("505,402,601"), u("504,398,504")}));
    // Each added row has its own identity for exchange and its time stamp.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbStrat WHERE StratID > %1 AND "
                                   "LastChange IS NOT NULL AND mGUID LIKE '{%}'")
                        .arg(before)),
              4);
    // Four different values for four rows: no two added rows may share an mGUID.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT mGUID) FROM tbStrat WHERE StratID > %1")
                        .arg(before)),
              4);
}

// The excavation's stratum rows are rebuilt whole: a refused rebuild keeps
// the rows there were.
TEST_P(StratExport, RefusedStratumRebuildKeepsTheExcavationsRows)
{
    relate(F12, 397, F7);
    // Stands for the result of an earlier export. The value 7 in StratumVor is what tells this row
    // from a rebuilt one.
    execRaw(u("INSERT INTO tbStratum (BfnID, StratumName, StratumVor) VALUES (%1, '12', '7')")
                .arg(F12));
    refuseInserts("tbStratum");
    // Answers the error message that the refused insert brings up.
    script({u("error: 1")});
    runExport();
    // Lifted again before the check, so the refusal does not outlast the run.
    allowInserts("tbStratum");
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratum WHERE BfnID = %1 AND StratumVor = '7'")
                        .arg(F12)),
              1);
}

// The missing counter-relations are added together: a run cut off while
// they are written leaves none of them.
TEST_P(StratExport, ReconciliationCutOffWhileWritingAddsNoCounterRelation)
{
    // Three counters are missing, with the own features 501, 507 and 505. The cut is set on 507,
    // the middle one in the order the reconciliation test shows, so a counter written before it
    // has to vanish as well.
    relate(F12, 397, F7);
    relate(F15, 864, F17);
    relate(Other7, 402, F13);
    const QStringList before = relations();
    const QString outcome = cutOffInside(
        conn(), {u("INSERT"), u("tbStrat"), u("NEW.StratBfnID = %1").arg(F17)}, [&] {
            // The server reports its lost session.
            if (isPostgres())
                script({u("error: 1")});
            dialogs().setDialogHandler(u("frmConvetrSort"), [&](QDialog *dlg) {
                child<QPushButton>(dlg, "Command1")->click();
                dlg->close();
            });
            frmConvetrSort::start(3, QString());
        });
    ASSERT_EQ(outcome, QString());
    EXPECT_EQ(integrityCheck(conn()), u("ok"));
    EXPECT_EQ(relations(), before);
}

// TEST_P only defines test patterns; this line supplies the databases they run on, and without it
// none of them would run.
SEDIMO_DB_BACKENDS(StratExport);
