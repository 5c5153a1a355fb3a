// The concordance window: the thesaurus tree, the lookup tree of assigned
// and used entries, assigning and releasing, the term shown for an entry,
// the labels, the search and the resize layout, on both database kinds.
// The fixture's category picker.
#include "core_ui/DataCombo.h"

#include "AcadFixture.h"

#include "masterdata/KonkordanzLayout.h"
#include "masterdata/frmVeldamarKonkordanz.h"

#include "core/db/Navigation_sql.h"
#include "core_ui/Twips.h"
#include "testsupport/CaptionCheck.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

// Lists of texts as a reader wants them in a failure.
void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << "[" << list.join(QStringLiteral(" | ")).toStdString() << "]";
}

namespace {

// Green marks an entry with a term, red one that is used but has none; both are also the
// backgrounds of the legend. Black is what a release leaves behind, and kTerm colours the
// thesaurus nodes.
const QColor kGreen(10, 150, 10);
const QColor kConcordanceRed(190, 10, 10);
const QColor kConcordanceBlack(0, 0, 0);
const QColor kTerm(0, 0, 100);

// The lookup list of the master-data fixture, the three thesaurus tables and
// concordance rows: the sub entry "Frühe Bronzezeit" (18) and the unused
// "Ältere Zeit" (23) are assigned, "(Null)" (22) has an empty identifier,
// "Bronzezeit" (17) has no row.
class KonkFixture : public AcadFixture
{
protected:
    void SetUp() override
    {
        AcadFixture::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before more statements run.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("CREATE TABLE datierungen (identifier_x005f_xtree VARCHAR(50), "
                  "lexical_value VARCHAR(255), rang INTEGER)"));
        for (const char *t : {"material", "fundobjekte_bez"})
            execRaw(u("CREATE TABLE ") + u(t) +
                    u(" (id INTEGER, parent_id INTEGER, identifier_x005f_xtree VARCHAR(50), "
                      "lexical_value VARCHAR(255))"));
        // The rows go in against their rank, 3, 2, 1, so a tree in insertion order cannot pass for
        // one in rank order.
        execRaw(u("INSERT INTO datierungen VALUES ('EZ', 'Eisenzeit', 3), "
                  "('AB12', 'Bronzezeit (Stufe A12)', 2), ('AB1', 'Bronzezeit (Stufe A1)', 1)"));
        // Steinzeug is inserted before Irdenware, so order by text differs from order by id. Row 6
        // has no identifier but has a child that does, which shows whether a subtree goes with its
        // top term.
        execRaw(u("INSERT INTO material VALUES (1, NULL, 'M-K', 'Keramik'), "
                  "(2, 1, 'M-K2', 'Steinzeug'), (3, 1, 'M-K1', 'Irdenware'), "
                  "(4, 3, 'M-K11', 'Terra sigillata'), (5, NULL, 'M-G', 'Glas'), "
                  "(6, NULL, NULL, 'Ohne Kennung'), (7, 6, 'M-O1', 'Unter ohne Kennung')"));
        execRaw(u("INSERT INTO fundobjekte_bez VALUES (1, NULL, 'F-S', 'Schale'), "
                  "(2, 1, 'F-S1', 'Knickwandschale')"));
        execRaw(u("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id) VALUES "
                  "(18, 1, 'AB12'), (23, 1, 'EZ'), (22, 1, '')"));
        // A form used only through its sub entry.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                  "AuswahlKategorie) VALUES (51, 300, 50, 1, 'Knickwandschale')"));
        // The find names 51 and no find names its parent 50, so Schale counts as used only by way
        // of its child.
        execRaw(u("INSERT INTO tbEFund (FndForm) VALUES (51)"));
    }

    void TearDown() override
    {
        // The window goes before the base fixture tears down what the window works on.
        m_window.reset();
        AcadFixture::TearDown();
    }

    // Hides the base fixture's open() and gives a new concordance window, not yet shown. A second
    // call destroys the window before it, so pointers and tree nodes taken from that one must not
    // be used afterwards.
    frmVeldamarKonkordanz *open()
    {
        m_window = std::make_unique<frmVeldamarKonkordanz>();
        return m_window.get();
    }

    // The nodes of a tree in the order of its node collection, as
    // "key text [tag]" (a placeholder as its text).
    static QStringList collection(AsgTree &tree)
    {
        QStringList out;
        // The count includes nested nodes: the material tree has two top terms but counts five. An
        // empty key is the sign of a placeholder.
        for (int i = 0; i < tree.count(); ++i) {
            QTreeWidgetItem *n = tree.at(i);
            out << (AsgTree::key(n).isEmpty() ? n->text(0)
                                              : AsgTree::key(n) + u(" ") + n->text(0) + u(" [") +
                                                    AsgTree::tag(n) + u("]"));
        }
        return out;
    }

    // Compares the whole key with letter case, so "DA M-K" does not find "DA M-K1". Gives nullptr
    // when no node has the key; tests that go on to use the node assert on it first.
    static QTreeWidgetItem *byKey(AsgTree &tree, const QString &key)
    {
        for (int i = 0; i < tree.count(); ++i)
            if (AsgTree::key(tree.at(i)) == key)
                return tree.at(i);
        return nullptr;
    }

    // Sets the current node and the selection without sending itemClicked. A null node leaves the
    // tree with neither, which is how tests stage "nothing chosen".
    static void select(QTreeWidget *tree, QTreeWidgetItem *node)
    {
        tree->clearSelection();
        tree->setCurrentItem(node);
        if (node)
            node->setSelected(true);
    }

    // Sends the signal itself instead of a mouse event, so the window need not be shown and the
    // node need not be scrolled into view.
    static void click(QTreeWidget *tree, QTreeWidgetItem *node)
    {
        select(tree, node);
        emit tree->itemClicked(node, 0);
    }

    // Qt keeps the current item and the selection apart: a node can stay current after it was
    // deselected. Only a node that is both counts here.
    static QTreeWidgetItem *selected(QTreeWidget *tree)
    {
        QTreeWidgetItem *n = tree->currentItem();
        return n && n->isSelected() ? n : nullptr;
    }

    QString row(int id)
    {
        // Joining with Null would make the whole text Null, hence the COALESCE on each column.
        // Entry 18 reads "1|AB12", entry 22 with its empty identifier "1|", and an id without a
        // row "none".
        const QVariant v = scalarRaw(
            QStringLiteral("SELECT COALESCE(CAST(type AS VARCHAR(10)), 'NULL') || '|' || "
                           "COALESCE(xtree_id, 'NULL') FROM tbVeldamarKonkordanz WHERE id = %1")
                .arg(id));
        return v.isValid() && !v.isNull() ? v.toString() : u("none");
    }

    QString allRows()
    {
        QStringList rows;
        // 0 and 1050 are ids of no entry in the fixture, so a row stored under one of them by
        // mistake would change the snapshot.
        for (int id : {0, 17, 18, 19, 22, 23, 1050})
            rows << row(id);
        return rows.join(u(","));
    }

    // The database's own shell's answer to the statement.
    QString shell(const QString &sql)
    {
        // A separate process sees only committed data, so a match proves that the window's change
        // has really reached the database. Problems come back as a text in angle brackets, which
        // then shows up in the failed comparison.
        const QString program = outsideChecker(isPostgres() ? u("psql") : u("sqlite3"));
        if (program.isEmpty())
            return u("<no shell>");
        QStringList args;
        // The psql switches ask for bare rows with "|" between the columns, which is what sqlite3
        // prints by default, so one expected text serves both databases. The search path comes
        // first because the tables lie in the test's own schema.
        if (isPostgres())
            args << u("-h") << params().host << u("-p") << QString::number(params().port) << u("-U")
                 << params().user << u("-d") << params().database << u("-At") << u("-F") << u("|")
                 << u("-c") << u("SET search_path TO ") + schema() + u("; ") + sql;
        else
            args << params().mainFile << sql;
        QProcess run;
        run.start(program, args);
        // Also false when the program could not be started, so "<timeout>" covers that case too.
        if (!run.waitForFinished(30000))
            return u("<timeout>");
        QStringList lines;
        // "SET" is psql's acknowledgement of the search path and no result. Empty lines are
        // dropped as well, so a row holding a single empty text would not appear.
        for (const QString &l : QString::fromUtf8(run.readAllStandardOutput()).split(u("\n")))
            if (!l.isEmpty() && l != u("SET"))
                lines << l;
        return lines.join(u("\n"));
    }

    // Owns the window; the tests hold plain pointers that are valid until the next open() or
    // TearDown.
    std::unique_ptr<frmVeldamarKonkordanz> m_window;
};

// The four empty classes give each group of tests its own suite name; every one of them needs its
// own backend line at the end.
class KonkThesaurus : public KonkFixture
{
};
class KonkEntries : public KonkFixture
{
};
class KonkAssign : public KonkFixture
{
};
class KonkWindowTest : public KonkFixture
{
};

// ---------------------------------------------------------------- thesaurus

TEST_P(KonkThesaurus, DatingsStandFlatInTheOrderOfTheirRank)
{
    frmVeldamarKonkordanz *w = open();
    EXPECT_EQ(collection(w->termTree()),
              QStringList({u("DA AB1 Bronzezeit (Stufe A1) [DA]"),
                           u("DA AB12 Bronzezeit (Stufe A12) [DA]"), u("DA EZ Eisenzeit [DA]")}));
    EXPECT_EQ(w->TVKonkordanz->topLevelItemCount(), 3);
    QTreeWidgetItem *first = w->termTree().at(0);
    EXPECT_EQ(first->foreground(0).color(), kTerm);
    EXPECT_EQ(AsgTree::image(first), 5);
    // The first term is current right after opening, without a click.
    EXPECT_EQ(w->TVKonkordanz->currentItem(), first);
    // An override cursor holds for the whole application, so a wait cursor that the fill did not
    // take back would remain after it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(KonkThesaurus, HierarchiesLoadWholeDepthFirstEachLevelByText)
{
    frmVeldamarKonkordanz *w = open();
    w->optKonkordanz[1]->click();
    // "Ohne Kennung" has no identifier: it and its subtree stay out.
    EXPECT_EQ(
        collection(w->termTree()),
        QStringList({u("DA M-G Glas [MF]"), u("DA M-K Keramik [MF]"), u("DA M-K1 Irdenware [MF]"),
                     u("DA M-K11 Terra sigillata [MA]"), u("DA M-K2 Steinzeug [MA]")}));
    QTreeWidgetItem *keramik = byKey(w->termTree(), u("DA M-K"));
    ASSERT_NE(keramik, nullptr);
    EXPECT_TRUE(keramik->isExpanded());
    EXPECT_TRUE(keramik->child(0)->isExpanded());
    EXPECT_EQ(byKey(w->termTree(), u("DA M-G"))->childCount(), 0);
    // Glas has id 5 and Keramik id 1, so the first node follows the text and not the id.
    EXPECT_EQ(w->TVKonkordanz->currentItem(), byKey(w->termTree(), u("DA M-G")));
    // Collapsing and opening again loads nothing.
    keramik->setExpanded(false);
    keramik->setExpanded(true);
    EXPECT_EQ(w->termTree().count(), 5);

    w->optKonkordanz[2]->click();
    EXPECT_EQ(collection(w->termTree()),
              QStringList({u("DA F-S Schale [BF]"), u("DA F-S1 Knickwandschale [BE]")}));
    // "Form" then "Material": material terms only.
    w->optKonkordanz[1]->click();
    EXPECT_EQ(w->termTree().count(), 5);
    EXPECT_EQ(AsgTree::key(w->termTree().at(0)), u("DA M-G"));
}

// The tree read from one statement per table is the tree the statement per
// node gives: the top terms by text, then for each term its children by
// text, each subtree before the next sibling.
TEST_P(KonkThesaurus, OneReadPerTableGivesTheOrderOfOneStatementPerNode)
{
    // Zeug b goes in before Zeug a, and Zeug a has a child of its own. The expected order is M-A,
    // M-A1, M-G, M-K, M-K1, M-K11, M-K2, M-K22, M-K221, M-K21: Tief comes before Zeug b because a
    // subtree is finished before the next sibling.
    execRaw(u("INSERT INTO material VALUES (10, 2, 'M-K21', 'Zeug b'), (11, 2, 'M-K22', "
              "'Zeug a'), (12, 11, 'M-K221', 'Tief'), (13, NULL, 'M-A', 'Altes'), "
              "(14, 13, 'M-A1', 'Aus Alt')"));
    frmVeldamarKonkordanz *w = open();
    w->optKonkordanz[1]->click();
    QStringList perNode;
    // The lambda calls itself, which needs the named std::function captured by reference. Each
    // term is noted before its children are read, and that gives the depth-first order.
    std::function<void(const QString &)> children = [&](const QString &parent) {
        Recordset rs = Navigation::executeSQL(
            u("SELECT material.identifier_x005f_xtree AS mid, material.lexical_value AS lval "
              "FROM material, material parent WHERE material.parent_id = parent.id AND "
              "parent.identifier_x005f_xtree = ? ORDER BY material.lexical_value"),
            {parent});
        for (; !rs.isEOF(); rs.moveNext()) {
            const QString mid = rs.field(0).toString();
            perNode << mid;
            children(mid);
        }
    };
    Recordset tops = Navigation::executeSQL(
        u("SELECT identifier_x005f_xtree AS id FROM material WHERE identifier_x005f_xtree IS "
          "NOT NULL AND parent_id IS NULL ORDER BY lexical_value"));
    // Only tops with an identifier are read, so "Ohne Kennung" is left out, and its child is never
    // reached because children are looked up through their parent's identifier.
    for (; !tops.isEOF(); tops.moveNext()) {
        perNode << tops.field(0).toString();
        children(tops.field(0).toString());
    }
    QStringList tree;
    // Cuts the three characters "DA " off each key, leaving the bare identifier as the statements
    // deliver it.
    for (int i = 0; i < w->termTree().count(); ++i)
        tree << AsgTree::key(w->termTree().at(i)).mid(3);
    EXPECT_EQ(tree, perNode);
    // Two empty lists would be equal too; the size shows that all ten terms were compared.
    EXPECT_EQ(tree.size(), 10);
}

TEST_P(KonkThesaurus, ADeeperTermWithoutIdentifierStopsItsFillWithTheErrorDialog)
{
    // "Aaa" sorts before Irdenware and Steinzeug, so the bad row is the first child to be filled
    // and Keramik ends up with no children at all. A top term without identifier is merely left
    // out, a deeper one is an error.
    execRaw(u("INSERT INTO material VALUES (8, 1, NULL, 'Aaa ohne Kennung')"));
    // The answer must be waiting before the click, since the dialog comes up in the middle of the
    // fill.
    script({u("error: 2")});
    frmVeldamarKonkordanz *w = open();
    w->optKonkordanz[1]->click();
    EXPECT_EQ(kindsSince(0).count(u("error")), 1);
    // Keramik's fill stopped at its first child; Glas before it and the
    // loop over the top terms went on.
    EXPECT_EQ(collection(w->termTree()),
              QStringList({u("DA M-G Glas [MF]"), u("DA M-K Keramik [MA]")}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A dating without identifier or text, or one whose identifier stands in
// the tree already (letter case ignored), is an error of the fill: the
// dialog's "leave" keeps the datings before it.
TEST_P(KonkThesaurus, ABadDatingRowStopsTheFillWithTheErrorDialog)
{
    // Each row takes rank 2, between AB1 and EZ. That only AB1 remains shows both that the earlier
    // dating is kept and that the fill does not go on to EZ. 'ab1' clashes with the AB1 already
    // loaded.
    const char *rows[] = {"(NULL, 'Ohne Kennung', 2)", "('EZ2', NULL, 2)", "('ab1', 'Doppelt', 2)"};
    for (const char *row : rows) {
        SCOPED_TRACE(row);
        // Removes AB12 in the first pass and the bad row of the pass before in the later ones, so
        // there is one bad row at a time.
        execRaw(u("DELETE FROM datierungen WHERE rang = 2"));
        execRaw(u("INSERT INTO datierungen VALUES ") + u(row));
        script({u("error: 2")});
        // The transcript grows over all passes; the mark limits the check to the dialogs of this
        // one.
        const int m = mark();
        frmVeldamarKonkordanz *w = open();
        EXPECT_EQ(kindsSince(m), QStringList({u("error")}));
        EXPECT_EQ(collection(w->termTree()), QStringList({u("DA AB1 Bronzezeit (Stufe A1) [DA]")}));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_P(KonkThesaurus, IdentifiersWithPatternCharactersLoadExactlyTheirOwnChildren)
{
    execRaw(u("DELETE FROM material"));
    // The identifiers come in pairs that a LIKE comparison would mix up: "_" also matches the X of
    // AX1, and "50%" also matches 500. A_1 would then get two children instead of one. O'Br does
    // the same for quoting, as a bare apostrophe would end the SQL text early.
    execRaw(u("INSERT INTO material VALUES (1, NULL, 'A_1', 'Erster'), (2, 1, 'C1', 'Kind A_1'), "
              "(3, NULL, 'AX1', 'Zweiter'), (4, 3, 'C2', 'Kind AX1'), "
              "(5, NULL, '50%', 'Dritter'), (6, 5, 'C3', 'Kind 50%'), "
              "(7, NULL, '500', 'Vierter'), (8, 7, 'C4', 'Kind 500'), "
              "(9, NULL, 'O''Br', 'Fünfter'), (10, 9, 'C5', 'Kind O''Br')"));
    frmVeldamarKonkordanz *w = open();
    w->optKonkordanz[1]->click();
    EXPECT_TRUE(kindsSince(0).isEmpty()) << textsSince(0).join(u("\n")).toStdString();
    const struct
    {
        const char *key, *child;
    } cases[] = {{"DA A_1", "Kind A_1"},
                 {"DA AX1", "Kind AX1"},
                 {"DA 50%", "Kind 50%"},
                 {"DA 500", "Kind 500"},
                 {"DA O'Br", "Kind O'Br"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        QTreeWidgetItem *node = byKey(w->termTree(), u(c.key));
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->childCount(), 1);
        EXPECT_EQ(node->child(0)->text(0), u(c.child));
    }
    // Five top terms with one child each; a child loaded under two parents would raise the count.
    EXPECT_EQ(w->termTree().count(), 10);
}

TEST_P(KonkThesaurus, EmptyTablesGiveAnEmptyTreeWithNothingSelected)
{
    for (const char *t : {"datierungen", "material", "fundobjekte_bez"})
        execRaw(u("DELETE FROM ") + u(t));
    frmVeldamarKonkordanz *w = open();
    for (int option : {0, 1, 2}) {
        SCOPED_TRACE(option);
        w->optKonkordanz[option]->click();
        EXPECT_EQ(w->termTree().count(), 0);
        EXPECT_EQ(w->TVKonkordanz->currentItem(), nullptr);
        // The category node on the left is current but is no entry, and the right tree is empty,
        // so an assignment is refused with a message that needs its answer queued.
        script({u("msgbox: OK")});
        const int m = mark();
        w->cmdKonk[0]->click();
        EXPECT_EQ(textsSince(m),
                  QStringList({u("Sie müssen erst in beiden Listen einen Begriff auswählen")}));
    }
}

// ------------------------------------------------------------ lookup entries

TEST_P(KonkEntries, AssignedEntriesAreGreenUsedOnesRedTheOthersAbsent)
{
    // An unused, unassigned entry hides its assigned sub entry.
    execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie) VALUES (24, 1, NULL, 5, 'Neuzeit'), (25, 1, 24, 1, 'Moderne')"));
    // The row makes Moderne an assigned entry, yet it can only hang below Neuzeit, which is
    // neither used nor assigned and so gets no node.
    execRaw(u("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id) VALUES (25, 1, 'EZ')"));
    // Entry 22 has a concordance row too, but its empty identifier counts as unassigned and no
    // record uses the entry, so it stays out.
    frmVeldamarKonkordanz *w = open();
    // Eisenzeit (19) is used by one find group only; its year values are
    // no sub entries of the tree.
    EXPECT_EQ(collection(w->entryTree()),
              QStringList({u("AI 1 Datierung [AF]"), u("ID 17 Bronzezeit [FF]"),
                           u("ID 18 Frühe Bronzezeit [DAT]"), u("ID 19 Eisenzeit [DAT]"),
                           u("ID 23 Ältere Zeit [DAT]")}));
    const struct
    {
        const char *key;
        QColor colour;
    } colours[] = {{"ID 17", kConcordanceRed}, {"ID 18", kGreen}, {"ID 19", kConcordanceRed}, {"ID 23", kGreen}};
    for (const auto &c : colours) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(byKey(w->entryTree(), u(c.key))->foreground(0).color(), c.colour);
    }
    QTreeWidgetItem *root = w->entryTree().at(0);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(byKey(w->entryTree(), u("ID 17"))->isExpanded());
    EXPECT_EQ(byKey(w->entryTree(), u("ID 19"))->childCount(), 0);
    EXPECT_TRUE(root->font(0).bold());
    EXPECT_EQ(w->TVAnsprachen->currentItem(), root);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The tree reads the table once; each entry's colour is the single
    // lookup's answer.
    for (int i = 1; i < w->entryTree().count(); ++i) {
        QTreeWidgetItem *n = w->entryTree().at(i);
        EXPECT_EQ(n->foreground(0).color() == kGreen, w->getKonkordanzId(AsgTree::idOf(n)) == 1)
            << AsgTree::key(n).toStdString();
    }
    // Entry 23 has a row with a term. An empty identifier, as for 22, and no row at all, as for
    // 17, both give -1.
    EXPECT_EQ(w->getKonkordanzId(23), 1);
    EXPECT_EQ(w->getKonkordanzId(22), -1);
    EXPECT_EQ(w->getKonkordanzId(17), -1);
}

TEST_P(KonkEntries, AFormUsedOnlyThroughItsSubEntryIsRed)
{
    frmVeldamarKonkordanz *w = open();
    w->optKonkordanz[2]->click();
    EXPECT_EQ(collection(w->entryTree()),
              QStringList({u("AI 300 Form [AF]"), u("ID 50 Schale [FF]"),
                           u("ID 51 Knickwandschale [MAT]")}));
    // Schale itself stands in no find; the find with its sub entry 51 is enough to make it red.
    EXPECT_EQ(byKey(w->entryTree(), u("ID 50"))->foreground(0).color(), kConcordanceRed);
    // Material: nothing uses or assigns Keramik until it is assigned.
    w->optKonkordanz[1]->click();
    EXPECT_EQ(collection(w->entryTree()), QStringList({u("AI 34 Hauptmaterial [AF]")}));
    execRaw(u("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id) VALUES (80, 5, 'M-K')"));
    // The option is checked already, so Qt sends clicked but no toggled. The new row shows up only
    // because the click itself fills the trees again.
    w->optKonkordanz[1]->click();
    // Irdenware, the sub entry of Keramik, is neither used nor assigned and stays out: an
    // assignment does not pass down to the children.
    EXPECT_EQ(collection(w->entryTree()),
              QStringList({u("AI 34 Hauptmaterial [AF]"), u("ID 80 Keramik [FF]")}));
    EXPECT_EQ(byKey(w->entryTree(), u("ID 80"))->foreground(0).color(), kGreen);
}

// ------------------------------------------------------- assign and release

TEST_P(KonkAssign, AssignStoresTheTermAndReleaseEmptiesIt)
{
    frmVeldamarKonkordanz *w = open();
    QTreeWidgetItem *bronze = byKey(w->entryTree(), u("ID 17"));
    ASSERT_NE(bronze, nullptr);
    EXPECT_EQ(row(17), u("none"));
    // The button works on the selection of both trees, so both are set before the click.
    select(w->TVAnsprachen, bronze);
    select(w->TVKonkordanz, byKey(w->termTree(), u("DA AB1")));
    w->cmdKonk[0]->click();
    EXPECT_EQ(bronze->foreground(0).color(), kGreen);
    // Asked through the outside shell, so that the row is seen as stored and not merely through
    // the application's own connection.
    EXPECT_EQ(shell(u("SELECT type, xtree_id FROM tbVeldamarKonkordanz WHERE id = 17")),
              u("1|AB1"));
    // Released with no term selected.
    select(w->TVKonkordanz, nullptr);
    w->cmdKonk[1]->click();
    // Black and not red, although records still use entry 17.
    EXPECT_EQ(bronze->foreground(0).color(), kConcordanceBlack);
    // The row stays with its type and only loses its identifier. Both shells print Null and an
    // empty text alike, so "1|" stands for either.
    EXPECT_EQ(shell(u("SELECT type, xtree_id FROM tbVeldamarKonkordanz WHERE id = 17")), u("1|"));
    EXPECT_TRUE(kindsSince(0).isEmpty());
}

TEST_P(KonkAssign, WithoutAnEntryAndATermNothingIsStored)
{
    frmVeldamarKonkordanz *w = open();
    QTreeWidgetItem *entry = byKey(w->entryTree(), u("ID 17"));
    QTreeWidgetItem *term = byKey(w->termTree(), u("DA AB1"));
    QTreeWidgetItem *root = w->entryTree().at(0);
    // A placeholder can be selected like a term but has no key, so it must not be taken for one.
    QTreeWidgetItem *placeholder = w->termTree().addPlaceholder(term, u("(FundID)"));
    const QString both = u("Sie müssen erst in beiden Listen einen Begriff auswählen");
    const QString one = u("Sie müssen erst einen Begriff auswählen");
    // Assigning needs an entry and a term, releasing only an entry. The category node is no entry,
    // so with it both buttons ask for a choice as if nothing were selected on the left.
    const struct
    {
        const char *what;
        QTreeWidgetItem *left, *right;
        const QString assign, release; // "" no message
    } cases[] = {
        {"nothing", nullptr, nullptr, both, one},
        {"only an entry", entry, nullptr, both, u("")},
        {"only a term", nullptr, term, both, one},
        {"the category node", root, term, both, one},
        {"a placeholder", entry, placeholder, both, u("")},
    };
    const QString before = allRows();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (int button : {0, 1}) {
            const QString expected = button == 0 ? c.assign : c.release;
            if (!expected.isEmpty())
                script({u("msgbox: OK")});
            // Both selections are set again for each button, so the second click does not depend
            // on what the first one left.
            select(w->TVAnsprachen, c.left);
            select(w->TVKonkordanz, c.right);
            const int m = mark();
            w->cmdKonk[button]->click();
            EXPECT_EQ(textsSince(m), expected.isEmpty() ? QStringList() : QStringList{expected});
            if (expected.isEmpty())
                continue; // a release of entry 17 that has no row
            EXPECT_EQ(allRows(), before);
        }
    }
    // Releasing an entry that has no row does not create one.
    EXPECT_EQ(row(17), u("none"));
}

TEST_P(KonkAssign, ReassigningAsksNothingAndTwoEntriesMayShareATerm)
{
    // Entry 18 starts with AB12 and entry 23 with EZ. After the click both hold EZ: the old term
    // is replaced without a question, and a term already in use is accepted.
    frmVeldamarKonkordanz *w = open();
    select(w->TVAnsprachen, byKey(w->entryTree(), u("ID 18")));
    select(w->TVKonkordanz, byKey(w->termTree(), u("DA EZ")));
    w->cmdKonk[0]->click();
    EXPECT_EQ(row(18), u("1|EZ"));
    EXPECT_EQ(row(23), u("1|EZ"));
    EXPECT_TRUE(kindsSince(0).isEmpty());
    // Both show the same term.
    for (const char *key : {"ID 18", "ID 23"}) {
        SCOPED_TRACE(key);
        click(w->TVAnsprachen, byKey(w->entryTree(), u(key)));
        EXPECT_EQ(selected(w->TVKonkordanz), byKey(w->termTree(), u("DA EZ")));
    }
}

TEST_P(KonkAssign, AFailingStatementLeavesTheColour)
{
    frmVeldamarKonkordanz *w = open();
    QTreeWidgetItem *bronze = byKey(w->entryTree(), u("ID 17"));
    // Renamed only after open(), because the fill reads this table; from here on each statement on
    // it fails.
    execRaw(u("ALTER TABLE tbVeldamarKonkordanz RENAME TO tbVeldamarWeg"));
    select(w->TVAnsprachen, bronze);
    select(w->TVKonkordanz, byKey(w->termTree(), u("DA AB1")));
    w->cmdKonk[0]->click();
    // The colour may change only once the row is stored. A node painted before the statement would
    // be green here.
    EXPECT_EQ(bronze->foreground(0).color(), kConcordanceRed);
    QTreeWidgetItem *ez = byKey(w->entryTree(), u("ID 23"));
    select(w->TVAnsprachen, ez);
    w->cmdKonk[1]->click();
    // The same for a release: entry 23 keeps its term, so it must not turn black.
    EXPECT_EQ(ez->foreground(0).color(), kGreen);
    // Gives the table its name back before the teardown.
    execRaw(u("ALTER TABLE tbVeldamarWeg RENAME TO tbVeldamarKonkordanz"));
}

// --------------------------------------------------------- the shown term

TEST_P(KonkAssign, AnEntryShowsTheTermWhoseKeyEqualsItsIdentifier)
{
    // "AB1" is the beginning of "AB12", which stands first in one order.
    for (const bool longerFirst : {false, true}) {
        SCOPED_TRACE(longerFirst);
        // Rank 0 puts AB12 in front of AB1 and rank 2 behind it. A search that is content with the
        // beginning of a key would stop at AB12 in the first of these orders.
        execRaw(longerFirst
                    ? u("UPDATE datierungen SET rang = 0 WHERE identifier_x005f_xtree = 'AB12'")
                    : u("UPDATE datierungen SET rang = 2 WHERE identifier_x005f_xtree = 'AB12'"));
        // Stored in small letters on purpose: the term is found regardless of letter case, but
        // only by its whole key.
        execRaw(u("UPDATE tbVeldamarKonkordanz SET xtree_id = 'ab1' WHERE id = 18"));
        // The order is read when the tree is filled, so each pass needs a new window.
        frmVeldamarKonkordanz *w = open();
        EXPECT_EQ(AsgTree::key(w->termTree().at(0)), longerFirst ? u("DA AB12") : u("DA AB1"));
        click(w->TVAnsprachen, byKey(w->entryTree(), u("ID 18")));
        EXPECT_EQ(selected(w->TVKonkordanz), byKey(w->termTree(), u("DA AB1")));
        // Shown through its entry, the term has no blank in front; clicking the term itself puts
        // one there.
        EXPECT_EQ(w->lblDesc->text(), u("AB1 Bronzezeit (Stufe A1)"));
    }
}

TEST_P(KonkAssign, AnEntryWithoutATermOfThisThesaurusSelectsNothing)
{
    frmVeldamarKonkordanz *w = open();
    // Assign, release, click: nothing selected, the label empty.
    QTreeWidgetItem *bronze = byKey(w->entryTree(), u("ID 17"));
    select(w->TVAnsprachen, bronze);
    select(w->TVKonkordanz, byKey(w->termTree(), u("DA AB1")));
    w->cmdKonk[0]->click();
    w->cmdKonk[1]->click();
    // Selects another term and fills the label first, so that the next click has something to
    // clear. Otherwise the empty label could just be the one from before.
    click(w->TVKonkordanz, byKey(w->termTree(), u("DA EZ")));
    EXPECT_EQ(w->lblDesc->text(), u(" EZ Eisenzeit"));
    click(w->TVAnsprachen, bronze);
    EXPECT_EQ(selected(w->TVKonkordanz), nullptr);
    EXPECT_EQ(w->lblDesc->text(), u(""));
    // A material identifier stored for a dating.
    execRaw(u("UPDATE tbVeldamarKonkordanz SET xtree_id = 'M-K' WHERE id = 18"));
    click(w->TVKonkordanz, byKey(w->termTree(), u("DA EZ")));
    click(w->TVAnsprachen, byKey(w->entryTree(), u("ID 18")));
    EXPECT_EQ(selected(w->TVKonkordanz), nullptr);
    EXPECT_EQ(w->lblDesc->text(), u(""));
}

// ------------------------------------------------------ labels and search

TEST_P(KonkWindowTest, TheLabelsShowKeyAndTextAndKeepThemAcrossOptions)
{
    frmVeldamarKonkordanz *w = open();
    // alignment() also carries the vertical flags; the mask leaves only the horizontal part to
    // compare.
    EXPECT_EQ(w->lblAnsprachen->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(w->lblDesc->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    click(w->TVAnsprachen, byKey(w->entryTree(), u("ID 17")));
    EXPECT_EQ(w->lblAnsprachen->text(), u("ID 17 Bronzezeit"));
    click(w->TVKonkordanz, byKey(w->termTree(), u("DA AB1")));
    EXPECT_EQ(w->lblDesc->text(), u(" AB1 Bronzezeit (Stufe A1)"));
    // Both trees are filled anew with materials, but the labels keep the last clicked dating until
    // the next click.
    w->optKonkordanz[1]->click();
    EXPECT_EQ(w->lblAnsprachen->text(), u("ID 17 Bronzezeit"));
    EXPECT_EQ(w->lblDesc->text(), u(" AB1 Bronzezeit (Stufe A1)"));
}

TEST_P(KonkWindowTest, EnterInASearchBoxStepsThroughTheMatchesOfItsTree)
{
    frmVeldamarKonkordanz *w = open();
    // An empty box does nothing.
    QTreeWidgetItem *before = w->TVKonkordanz->currentItem();
    QTest::keyClick(w->txtSearch[1], Qt::Key_Return);
    EXPECT_EQ(w->TVKonkordanz->currentItem(), before);
    EXPECT_EQ(w->lblDesc->text(), u(""));

    // Small letters find "Stufe", so letter case does not matter. The search starts behind the
    // current node: AB1 matches as well but is current, so AB12 is the first hit.
    QTest::keyClicks(w->txtSearch[1], u("stufe"));
    QTest::keyClick(w->txtSearch[1], Qt::Key_Return);
    // A search hit shows the full key with its "DA ", unlike a click on the term.
    EXPECT_EQ(w->lblDesc->text(), u("DA AB12 Bronzezeit (Stufe A12)"));
    // Key_Enter is the key of the number pad and has to work like Return. Behind AB12 only EZ
    // follows, which does not match, and the search does not begin again at the top.
    QTest::keyClick(w->txtSearch[1], Qt::Key_Enter);
    EXPECT_EQ(w->lblDesc->text(), u("Nichts gefunden"));
    // The left tree is searched by its own box.
    QTest::keyClicks(w->txtSearch[0], u("zeit"));
    QTest::keyClick(w->txtSearch[0], Qt::Key_Return);
    EXPECT_EQ(w->lblAnsprachen->text(), u("ID 17 Bronzezeit"));
    QTest::keyClick(w->txtSearch[0], Qt::Key_Return);
    EXPECT_EQ(w->lblAnsprachen->text(), u("ID 18 Frühe Bronzezeit"));
    // The button takes the same step as the Enter key and goes on from the last hit, from entry 18
    // to 19.
    w->btnSearch[0]->click();
    EXPECT_EQ(w->lblAnsprachen->text(), u("ID 19 Eisenzeit"));
}

// ------------------------------------------------------------------ layout

KonkordanzLayout::Rects designRects()
{
    return {{u("optKonkordanz(0)"), QRect(120, 240, 1335, 375)},
            {u("TVAnsprachen"), QRect(120, 840, 6375, 7860)},
            {u("TVKonkordanz"), QRect(6555, 840, 6375, 7860)},
            {u("txtSearch(0)"), QRect(3000, 8760, 2445, 285)},
            {u("btnSearch(0)"), QRect(5565, 8760, 975, 315)},
            {u("txtSearch(1)"), QRect(9420, 8760, 2445, 285)},
            {u("btnSearch(1)"), QRect(11985, 8760, 975, 315)},
            {u("lblAnsprachen"), QRect(120, 9120, 6375, 255)},
            {u("lblDesc"), QRect(6540, 9120, 6375, 255)},
            {u("lblColor(0)"), QRect(120, 9600, 255, 255)},
            {u("lblColorDesc(0)"), QRect(495, 9600, 975, 255)},
            {u("lblColor(1)"), QRect(120, 9840, 255, 255)},
            {u("lblColorDesc(1)"), QRect(495, 9840, 2400, 210)},
            {u("cmdKonk(1)"), QRect(6240, 9960, 1695, 375)},
            {u("cmdKonk(0)"), QRect(8040, 9960, 1695, 375)},
            {u("cmdClose"), QRect(11280, 9960, 1695, 375)}};
}

TEST(KonkLayout, PlacesTheControlsForTheWindowsSize)
{
    struct Case
    {
        int wPx, hPx;
        QHash<QString, QRect> expected;
    };
    // At 872 pixels the width is 872 * 15 = 13080 twips. Each tree gets (13080 - 480) / 2 = 6300,
    // and the right one starts at 120 + 6300 + 120 = 6540. The height is 10590 - 2760 = 7830. At
    // 1200 by 900 the same sums give 8760 and 10740.
    const Case cases[] = {
        {872,
         706,
         {{u("TVAnsprachen"), QRect(120, 840, 6300, 7830)},
          {u("TVKonkordanz"), QRect(6540, 840, 6300, 7830)},
          {u("btnSearch(0)"), QRect(5445, 8790, 975, 315)},
          {u("btnSearch(1)"), QRect(11865, 8790, 975, 315)},
          {u("txtSearch(0)"), QRect(120, 8790, 5205, 285)},
          {u("txtSearch(1)"), QRect(6540, 8790, 5205, 285)},
          {u("lblAnsprachen"), QRect(120, 9225, 6300, 255)},
          {u("lblDesc"), QRect(6540, 9225, 6300, 255)},
          {u("cmdClose"), QRect(11145, 9695, 1695, 375)},
          {u("cmdKonk(0)"), QRect(9330, 9695, 1695, 375)},
          {u("cmdKonk(1)"), QRect(7515, 9695, 1695, 375)},
          {u("lblColor(1)"), QRect(120, 9815, 255, 255)},
          {u("lblColor(0)"), QRect(120, 9500, 255, 255)},
          {u("lblColorDesc(0)"), QRect(495, 9500, 975, 255)},
          {u("lblColorDesc(1)"), QRect(495, 9815, 2400, 210)},
          {u("optKonkordanz(0)"), QRect(120, 240, 1335, 375)}}},
        {1200,
         900,
         {{u("TVAnsprachen"), QRect(120, 840, 8760, 10740)},
          {u("TVKonkordanz"), QRect(9000, 840, 8760, 10740)},
          {u("btnSearch(0)"), QRect(7905, 11700, 975, 315)},
          {u("btnSearch(1)"), QRect(16785, 11700, 975, 315)},
          {u("txtSearch(0)"), QRect(120, 11700, 7665, 285)},
          {u("txtSearch(1)"), QRect(9000, 11700, 7665, 285)},
          {u("lblAnsprachen"), QRect(120, 12135, 8760, 255)},
          {u("lblDesc"), QRect(9000, 12135, 8760, 255)},
          {u("cmdClose"), QRect(16065, 12605, 1695, 375)},
          {u("cmdKonk(0)"), QRect(14250, 12605, 1695, 375)},
          {u("cmdKonk(1)"), QRect(12435, 12605, 1695, 375)},
          {u("lblColor(1)"), QRect(120, 12725, 255, 255)},
          {u("lblColor(0)"), QRect(120, 12410, 255, 255)},
          {u("lblColorDesc(0)"), QRect(495, 12410, 975, 255)},
          {u("lblColorDesc(1)"), QRect(495, 12725, 2400, 210)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wPx);
        // The layout works in twips, 15 to the pixel, while the cases give the window's size in
        // pixels.
        const KonkordanzLayout::Rects r =
            KonkordanzLayout::layoutKonkordanz(c.wPx * 15, c.hPx * 15, designRects());
        // Only the names listed in a case are compared. A name that the layout does not return
        // gives an empty rectangle and so fails.
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            EXPECT_EQ(r.value(it.key()), it.value());
        }
    }
}

TEST(KonkLayout, LaysOutOnlyAboveFiveHundredByFourHundredFiftyAndNotMinimised)
{
    const struct
    {
        // Both limits are exclusive: 501 by 451 is laid out, but a width of 500 or a height of 450
        // alone prevents it. A minimised window is not laid out at any size.
        int w, h;
        bool minimised, expected;
    } cases[] = {{872, 706, false, true},  {501, 451, false, true},  {500, 706, false, false},
                 {872, 450, false, false}, {500, 450, false, false}, {872, 706, true, false}};
    for (const auto &c : cases) {
        // Packs both numbers into one trace value: 872 by 706 shows as 8720706.
        SCOPED_TRACE(c.w * 10000 + c.h);
        EXPECT_EQ(KonkordanzLayout::laysOut(c.w, c.h, c.minimised), c.expected);
    }
}

// The window is laid out by its outer size, frame included.
void resizeOuter(QWidget *w, int width, int height)
{
    // resize() sets the inner size, so the frame is taken off first. With a frame of 10 by 30, an
    // outer size of 1200 by 900 needs an inner one of 1190 by 870. The frame is known only once
    // the window has been shown.
    const QSize frame = w->frameGeometry().size() - w->geometry().size();
    w->resize(width - frame.width(), height - frame.height());
}

TEST_P(KonkWindowTest, ASmallWindowKeepsItsControlsInPlace)
{
    frmVeldamarKonkordanz *w = open();
    // Qt holds back resize events for a hidden window, so without this the layout would not run at
    // each new size.
    w->show();
    resizeOuter(w, 1200, 900);
    const QRect tree = w->TVAnsprachen->geometry();
    const QRect close = w->cmdClose->geometry();
    // The same numbers as in the 1200 by 900 case of the layout test, so the real window is tied
    // to the calculated one.
    EXPECT_EQ(tree, Twips::rect(120, 840, 8760, 10740));
    EXPECT_EQ(close, Twips::rect(16065, 12605, 1695, 375));
    // One size at the limit in width, one in height and one in both. The controls must stay where
    // the large window had put them.
    for (const QSize outer : {QSize(500, 706), QSize(872, 450), QSize(500, 450)}) {
        SCOPED_TRACE(outer.width() * 10000 + outer.height());
        resizeOuter(w, outer.width(), outer.height());
        EXPECT_EQ(w->TVAnsprachen->geometry(), tree);
        EXPECT_EQ(w->cmdClose->geometry(), close);
    }
    // Minimised, nothing moves either.
    resizeOuter(w, 1200, 900);
    w->showMinimized();
    resizeOuter(w, 900, 700);
    // Not every platform really minimises a window, so the check applies only where it did.
    if (w->isMinimized()) {
        EXPECT_EQ(w->TVAnsprachen->geometry(), tree);
    }
}

// ------------------------------------------------------------------ window

TEST_P(KonkWindowTest, ShowModalOpensTheDatingsWithTheLegendAndCaptionsThatFit)
{
    bool ran = false;
    // showModal() does not return until the window is closed, so the checks have to run inside
    // this handler.
    dialogs().setDialogHandler(u("frmVeldamarKonkordanz"), [&](QDialog *d) {
        ran = true;
        auto *w = static_cast<frmVeldamarKonkordanz *>(d);
        EXPECT_EQ(w->windowTitle(), u("Veldamar-Konkordanz"));
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(w->font().family(), u("Arial"));
        EXPECT_TRUE(w->optKonkordanz[0]->isChecked());
        EXPECT_EQ(w->lblColor[0]->palette().color(QPalette::Window), kGreen);
        EXPECT_EQ(w->lblColor[1]->palette().color(QPalette::Window), kConcordanceRed);
        EXPECT_EQ(w->lblColorDesc[1]->text(), u("Verwendet und nicht zugeordnet"));
        EXPECT_EQ(w->cmdKonk[1]->text(), u("Zuordnung auflösen"));
        EXPECT_TRUE(w->entryTree().at(0)->isExpanded());
        EXPECT_EQ(w->termTree().count(), 3);
        expectCaptionsFit(w);
        if (qEnvironmentVariableIsSet("SEDIMO_SHOT_DIR"))
            w->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + u("/concordance.png"));
        // Ends the modal loop; without it showModal() would not come back.
        w->cmdClose->click();
    });
    frmVeldamarKonkordanz::showModal();
    // The handler refers to the local variable ran, so it is removed before that goes out of
    // scope.
    dialogs().setDialogHandler(u("frmVeldamarKonkordanz"), {});
    // If the handler were never called, none of the checks in it would have run and the test would
    // pass unnoticed.
    EXPECT_TRUE(ran);
}

} // namespace

// Parameterised tests run only when their suite is instantiated, so a new fixture class needs a
// line here. KonkLayout uses plain TEST without a database and needs none.
SEDIMO_DB_BACKENDS(KonkThesaurus);
SEDIMO_DB_BACKENDS(KonkEntries);
SEDIMO_DB_BACKENDS(KonkAssign);
SEDIMO_DB_BACKENDS(KonkWindowTest);
