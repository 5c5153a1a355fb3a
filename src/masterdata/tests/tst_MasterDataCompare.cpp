// The comparison half of the master-data window: a second master-data file
// attached by its folder, its list as a tree, every entry coloured by how it
// compares with the current list.
#include "AcadFixture.h"

#include "core/Module1_connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Connection.h"
#include "core/db/Module1_jetfiles.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Checks the comparison tree of the master-data window against a real second file that CompareFile
// builds on disk and edits through its own SQLite connection. A test attaches the folder by a
// scripted picker, opens the comparison, and then picks a category; the pick builds the root, and
// expanding a node fills one level. Expected colours follow from how the rows written in SetUp
// differ from the current list. CompareOwnData runs the same tree before any attach, when the
// linked names still answer with the window's own data. The order attach, open, choose, expand
// matters, because attaching by itself does not fill the tree.
const char *const kOtherDb = "compare_other_file";

// Packs the text colour of column 0 as red + green * 256 + blue * 65536, the form in which the
// expected values are written. Green 100 gives 25600, blue 140 gives 9175040, red 120 with green
// 120 gives 30840, and red 9 with blue 5 gives 327689.
qint32 windowsValue(const QTreeWidgetItem *node)
{
    const QColor c = node->foreground(0).color();
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The child of node with the key, or null.
QTreeWidgetItem *childByKey(QTreeWidgetItem *node, const QString &key)
{
    // Looks at direct children and nothing deeper, so the level must have been expanded first;
    // before that, a node holds at most its placeholder.
    for (int i = 0; i < node->childCount(); ++i)
        if (AsgTree::key(node->child(i)) == key)
            return node->child(i);
    return nullptr;
}

class CompareFixture : public AcadFixture
{
protected:
    void SetUp() override
    {
        // A skip in the base SetUp returns from that function alone. Without the IsSkipped check
        // the insert below would still run, with no database prepared for it.
        AcadFixture::SetUp();
        if (IsSkipped())
            return;
        // Current sub entries of Bronzezeit the colour table needs.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                  "AuswahlKategorie) VALUES (24, 1, 17, 2, 'Mittlere Bronzezeit'), "
                  "(25, 1, 17, 3, 'Feuerstein ''grau'''), (26, 1, 17, 4, 'Späte Zeit')"));
    }

    // Opens the comparison as "Öffnen" does after a successful attach.
    void openComparison(frmACADShow *w)
    {
        // The flag is set before the recordsets are opened, so the comparison counts as open even
        // when one of the links is missing. The test without tbFndDef relies on this: its fill
        // still runs and reaches the error.
        w->isDstOpen = true;
        w->rsFndDefImp =
            Module1::openMyDatabase(u("tbFndDefImp"), false, QString(), QString());
        w->rsFndMasseDefImp =
            Module1::openMyDatabase(u("tbFndMasseDefImp"), false, QString(), QString());
    }

    // Gives null while the tree is empty, for instance after a category that the other file does
    // not have. Each rebuild creates a new root, so a pointer kept across a choice must be fetched
    // again.
    static QTreeWidgetItem *dstRoot(frmACADShow *w) { return w->TVAnspracheDst->topLevelItem(0); }
};

// The file database: a second master-data file in a folder of its own, a
// copy of the current one with the changes of the colour table.
class CompareFile : public CompareFixture
{
protected:
    // Starts from a full copy, so the other file has all tables, and then replaces the rows the
    // tests look at. Category 300 is deleted to have one that exists in the current list alone,
    // and the text of category 1 is changed so that a root taken from the wrong file shows at
    // once.
    void SetUp() override
    {
        CompareFixture::SetUp();
        if (IsSkipped())
            return;
        m_folder = dataDir() + u("/andere");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        // QFile::copy creates no folders and does not overwrite, so the folder has to exist and
        // must not hold the file yet.
        ASSERT_TRUE(QFile::copy(Module1::dbFolder() + Module1::kStammFile, otherFile()));
        runOther({
            u("DELETE FROM tbAuswahl"),
            u("UPDATE tbAuswahlTyp SET AuswahlTypText = 'Datierung (andere)' WHERE "
              "AuswahlTypID = 1"),
            u("DELETE FROM tbAuswahlTyp WHERE AuswahlTypID = 300"),
            // Main entries of the dating: same (letter case aside), other
            // text, text and parent of a feature description, id of a
            // current sub entry, unknown.
            u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
              "AuswahlKategorie) VALUES (17, 1, NULL, 1, 'bronzezeit'), "
              "(19, 1, NULL, 2, 'Eisenzeit (alt)'), (200, 1, NULL, 3, 'Grube'), "
              "(18, 1, NULL, 4, 'Spätzeit'), (300, 1, NULL, 5, 'Neuzeit'), "
              "(20, 801, 19, 0, '-800'), "
              // Sub entries of Bronzezeit.
              "(25, 1, 17, 1, 'Feuerstein ''grau'''), (26, 1, 17, 2, 'Späte Zeit B'), "
              "(211, 1, 17, 3, 'Mittlere Bronzezeit'), (81, 1, 17, 4, 'Irdenware'), "
              "(30, 1, 17, 5, 'Grube zwei'), (220, 1, 17, 6, 'Späte Bronzezeit'), "
              "(240, 1, 17, 7, 'Frühe Bronzezeit'), "
              // Relation kinds and source categories: flat.
              "(60, 12, NULL, 1, 'Relation'), (61, 12, 60, 1, 'über'), "
              "(97, 6, NULL, 1, 'Foto'), (100, 6, 97, 1, 'Digitalfoto'), "
              // Measures with and without definition rows.
              "(40, 350, NULL, 1, 'Länge'), (41, 350, 40, 1, 'Länge innen'), "
              "(42, 350, NULL, 2, 'Gewicht')"),
            u("DELETE FROM tbFndDef"),
            u("DELETE FROM tbFndMasseDef"),
            u("INSERT INTO tbFndMasseDef (FndMasseDefID, DefBezeichnung, Einheit, Material1, "
              "Material2, Material3, Material4, Material5, Material6) VALUES "
              "(1, 40, 'cm', 1, 0, 1, 0, 0, 0), (2, 41, 'cm', 1, 1, 1, 1, 1, 1)"),
            u("INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1, Material2, "
              "Material3, Material4, Material5, Material6) VALUES "
              "(1, 41, 0, 1, 0, 0, 0, 0), (2, 40, 1, 1, 1, 1, 1, 1)"),
        });
    }

    void TearDown() override
    {
        // An ASSERT that fails in runOther returns before its own removal and leaves the
        // connection registered. Removing it here keeps the name free for the next test; for a
        // name that is not registered the call does nothing.
        QSqlDatabase::removeDatabase(QLatin1String(kOtherDb));
        CompareFixture::TearDown();
    }

    // The name is fixed because the picker hands over just a folder; the window has to find the
    // file in it by name. Despite its extension it is an SQLite database here, as runOther opens
    // it with that driver.
    QString otherFile() const { return m_folder + u("/KelvasaStamm.mdb"); }

    // Runs the statements in order and stops at the first that fails. The ASSERT leaves this
    // function alone, so the calling test goes on with a recorded failure. An empty file argument
    // means the other master-data file.
    void runOther(const QStringList &statements, const QString &file = QString())
    {
        {
            // The inner block ends the life of the database handle and the queries before
            // removeDatabase. Qt warns that a connection is still in use, and its queries stop
            // working, if a handle outlives the removal.
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), QLatin1String(kOtherDb));
            db.setDatabaseName(file.isEmpty() ? otherFile() : file);
            ASSERT_TRUE(db.open());
            for (const QString &s : statements) {
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(kOtherDb));
    }

    // Attaches the folder through the scripted picker and opens the comparison.
    bool attach(frmACADShow *w, const QString &folder)
    {
        // The answer is queued first because the picker opens inside getDstConnection. An empty
        // folder stands for a cancelled picker.
        script({u("folder: ") + folder});
        const bool ok = w->getDstConnection();
        // After a failed attach the comparison keeps the state it had: one opened earlier stays
        // open, one never opened stays closed.
        if (ok)
            openComparison(w);
        return ok;
    }

    // Reads the schema with the sqlite3 command line tool, so it sees what is stored in the file
    // and not what the program's connection adds for itself. If the tool is missing the result is
    // empty, which the caller must rule out before comparing. EXPECT is used since ASSERT cannot
    // stand in a function that returns a value.
    QString schemaText()
    {
        QProcess p;
        p.start(u("sqlite3"), {Module1::dbFolder() + Module1::kMainFile, u(".schema")});
        EXPECT_TRUE(p.waitForFinished(10000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Set in SetUp before the first call of otherFile(), which builds its path from it.
    QString m_folder;
};

// Takes one row for each outcome on the main level and again among the sub entries, because the
// two levels are compared against different parts of the current list.
TEST_P(CompareFile, TheColoursSayHowEachEntryCompares)
{
    frmACADShow *w = open();
    ASSERT_TRUE(attach(w, m_folder));
    choose(w, "Datierung");
    QTreeWidgetItem *r = dstRoot(w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text(0), u("Datierung (andere)"));
    expand(r);
    // Entry 17 differs in letter case alone and counts as equal; 19 keeps its id with another
    // text; 200 has a text known under another id; 18 is known, but below a parent; 300 is unknown
    // by id and by text.
    const struct
    {
        const char *key;
        qint32 colour;
    } mains[] = {{"ID 17", 25600}, {"ID 19", 9175040}, {"ID 200", 30840},
                 {"ID 18", 327689}, {"ID 300", 140}};
    // Five, not six: the row 20 with the year -800 belongs to category 801 and must not show up
    // among the main entries.
    ASSERT_EQ(r->childCount(), 5);
    for (const auto &m : mains) {
        SCOPED_TRACE(m.key);
        QTreeWidgetItem *n = childByKey(r, u(m.key));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(windowsValue(n), m.colour);
    }
    QTreeWidgetItem *bronze = childByKey(r, u("ID 17"));
    expand(bronze);
    // Entry 25 moved from sort place 3 to 1 and is still equal, so the place does not count. 211
    // carries the text of the current 24, and 240 that of the current 18, so both get the colour
    // for another id. 81 and 30 are ids known elsewhere in the current list, which gives the
    // colour for another parent.
    const struct
    {
        const char *key;
        qint32 colour;
    } subs[] = {{"ID 25", 25600},  {"ID 26", 9175040}, {"ID 211", 30840}, {"ID 81", 327689},
                {"ID 30", 327689}, {"ID 220", 140},    {"ID 240", 30840}};
    ASSERT_EQ(bronze->childCount(), 7);
    for (const auto &s : subs) {
        SCOPED_TRACE(s.key);
        QTreeWidgetItem *n = childByKey(bronze, u(s.key));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(windowsValue(n), s.colour);
    }
    // The legend carries the same colours.
    const char *captions[] = {"Übereinstimmung", "Begriff anders", "andere ID", "Ober-ID anders",
                              "nicht vorhanden"};
    // Same order as the captions: match, other text, other id, other parent, not present. A colour
    // changed in the tree but not in the legend fails here.
    const qint32 values[] = {25600, 9175040, 30840, 327689, 140};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w->lblKatTxt[i]->text(), u(captions[i]));
        EXPECT_EQ(w->lblKat[i]->palette().color(QPalette::Window),
                  frmACADShow::windowsColour(values[i]));
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// Follows one tree through its life: empty after the attach, a root with a placeholder after the
// choice, filled levels after expanding, and a fresh root after the next choice. The tags are
// checked along the way because they record whether a level has been filled.
TEST_P(CompareFile, TheTreeFillsAtTheNextChoiceAndRebuildsOnEachChoice)
{
    frmACADShow *w = open();
    choose(w, "Datierung");
    ASSERT_TRUE(attach(w, m_folder));
    // Datierung was already chosen, yet the tree is still empty: neither getDstConnection nor
    // opening the recordsets fills it. The choice has to move away and back.
    EXPECT_EQ(w->TVAnspracheDst->topLevelItemCount(), 0);
    choose(w, "Befundansprache");
    choose(w, "Datierung");
    ASSERT_EQ(w->TVAnspracheDst->topLevelItemCount(), 1);
    QTreeWidgetItem *r = dstRoot(w);
    EXPECT_EQ(AsgTree::key(r), u("AI 1"));
    EXPECT_EQ(AsgTree::tag(r), u("AN"));
    EXPECT_TRUE(r->font(0).bold());
    EXPECT_EQ(r->foreground(0).color(), QColor(0, 0, 100));
    EXPECT_EQ(AsgTree::image(r), 5);
    // The single child is a placeholder that lets the node be expanded before its entries are
    // read. Expanding swaps it for the real entries and moves the root's tag from AN to AF.
    ASSERT_EQ(r->childCount(), 1);
    EXPECT_EQ(r->child(0)->text(0), u("(AuswahlTypID)"));
    expand(r);
    EXPECT_EQ(AsgTree::tag(r), u("AF"));
    QTreeWidgetItem *bronze = childByKey(r, u("ID 17"));
    QTreeWidgetItem *eisen = childByKey(r, u("ID 19"));
    ASSERT_TRUE(bronze && eisen);
    EXPECT_EQ(AsgTree::tag(bronze), u("DAT"));
    EXPECT_EQ(bronze->child(0)->text(0), u("(FundID)"));
    // Nothing in the other file has 300 as its parent, so it gets no placeholder and cannot be
    // expanded.
    EXPECT_EQ(childByKey(r, u("ID 300"))->childCount(), 0);
    // Only year values below: the placeholder goes, the tag stays.
    expand(eisen);
    EXPECT_EQ(eisen->childCount(), 0);
    EXPECT_EQ(AsgTree::tag(eisen), u("DAT"));
    expand(bronze);
    EXPECT_EQ(AsgTree::tag(bronze), u("FF"));

    // A filled level runs no statement when expanded again.
    QStringList statements;
    // The observer holds a reference to the local list, so it has to be taken off again before the
    // test ends.
    conn().setStatementObserver([&statements](const QString &sql) { statements << sql; });
    for (QTreeWidgetItem *n : {r, bronze}) {
        // The node is already open, and setExpanded(true) alone would signal nothing. Closing it
        // first makes the second call a real expansion that reaches the fill code.
        n->setExpanded(false);
        n->setExpanded(true);
    }
    conn().setStatementObserver({});
    EXPECT_TRUE(statements.isEmpty()) << statements.join(u("\n")).toStdString();

    // A new choice reads everything again, colours included.
    runOther({u("UPDATE tbAuswahl SET AuswahlKategorie = 'Bronzezeit alt' WHERE AuswahlID = 17")});
    choose(w, "Befundansprache");
    choose(w, "Datierung");
    // The old items are gone after the rebuild, so the root is fetched anew. Tag AN shows that it
    // is unfilled again, and the text changed meanwhile turns entry 17 from 25600 to 9175040.
    r = dstRoot(w);
    EXPECT_EQ(AsgTree::tag(r), u("AN"));
    expand(r);
    EXPECT_EQ(windowsValue(childByKey(r, u("ID 17"))), 9175040);
}

// "Öffnen" with a category chosen shows the other file's entries of it at once.
TEST_P(CompareFile, OpeningTheFileShowsTheChosenCategoryAtOnce)
{
    frmACADShow *w = open();
    choose(w, "Datierung");
    script({u("folder: ") + m_folder});
    // The picker runs inside this click, so its answer is queued before. In contrast to calling
    // getDstConnection directly, the button also fills the tree for the category already chosen.
    QTest::mouseClick(w->btnOpenDst[0], Qt::LeftButton);
    ASSERT_TRUE(w->isDstOpen);
    ASSERT_EQ(w->TVAnspracheDst->topLevelItemCount(), 1);
    EXPECT_EQ(AsgTree::key(dstRoot(w)), u("AI 1"));
}

// Covers the categories whose tree departs from the usual two levels, then the text added for
// materials.
TEST_P(CompareFile, FlatCategoriesAMissingCategoryAndMaterialSuffixes)
{
    frmACADShow *w = open();
    ASSERT_TRUE(attach(w, m_folder));
    for (const char *name : {"Stratigrafie", "Quellenkategorie"}) {
        SCOPED_TRACE(name);
        choose(w, name);
        expand(dstRoot(w));
        ASSERT_EQ(dstRoot(w)->childCount(), 1);
        QTreeWidgetItem *n = dstRoot(w)->child(0);
        EXPECT_EQ(AsgTree::tag(n), u("BFA"));
        EXPECT_EQ(n->childCount(), 0);
    }
    // The tree still holds the last category of the loop. Its one entry is 100, the row below 97,
    // while 97 itself is not listed; flat here means that the sub entries hang directly under the
    // root.
    EXPECT_EQ(AsgTree::key(dstRoot(w)->child(0)), u("ID 100"));
    EXPECT_EQ(windowsValue(dstRoot(w)->child(0)), 140);

    // SetUp deleted category 300 from the other file, so there is no root to show and no error
    // either.
    choose(w, "Form");
    EXPECT_EQ(w->TVAnspracheDst->topLevelItemCount(), 0);

    choose(w, "Maße und Gewichte");
    expand(dstRoot(w));
    QTreeWidgetItem *laenge = childByKey(dstRoot(w), u("ID 40"));
    ASSERT_NE(laenge, nullptr);
    // The suffix has one place per material flag, a letter for 1 and x for 0. Flags 1, 0, 1, 0, 0,
    // 0 in tbFndMasseDef give K x M x x x. Entry 42 has no definition row and therefore no suffix.
    EXPECT_EQ(laenge->text(0), u("Länge (Material: K x M x x x )"));
    EXPECT_EQ(AsgTree::tag(laenge), u("MAT"));
    EXPECT_EQ(childByKey(dstRoot(w), u("ID 42"))->text(0), u("Gewicht"));
    expand(laenge);
    ASSERT_EQ(laenge->childCount(), 1);
    // A sub entry takes its flags from tbFndDef, a main entry from tbFndMasseDef. Both tables hold
    // a row for 40 and for 41, and the one that must not be used has all six flags set, so a
    // mix-up would show six letters.
    EXPECT_EQ(laenge->child(0)->text(0), u("Länge innen (Material: x G x x x x )"));
    EXPECT_EQ(AsgTree::tag(laenge->child(0)), u("MAT"));
    // The entry still counts as equal, so the comparison works on the stored text without the
    // material suffix.
    EXPECT_EQ(windowsValue(laenge->child(0)), 25600);
}

TEST_P(CompareFile, AttachingAndFillingLeaveTheMainFileAndTheOtherFileUnchanged)
{
    // Taken before the window opens, so that links stored in the main file by opening it would
    // show up as well as those stored by attaching.
    const QString before = schemaText();
    ASSERT_FALSE(before.isEmpty());
    const QDateTime stamp = QFileInfo(otherFile()).lastModified();
    frmACADShow *w = open();
    ASSERT_TRUE(attach(w, m_folder));
    choose(w, "Datierung");
    expand(dstRoot(w));
    expand(childByKey(dstRoot(w), u("ID 17")));
    EXPECT_EQ(schemaText(), before);
    EXPECT_EQ(QFileInfo(otherFile()).lastModified(), stamp);
}

// The cancelled picker comes first because it needs the links of the successful attach still in
// place; the folder without the file then removes them.
TEST_P(CompareFile, ACancelledPickerOrAFolderWithoutTheFileLeavesOrDropsTheLinks)
{
    frmACADShow *w = open();
    ASSERT_TRUE(attach(w, m_folder));
    script({u("folder: ")});
    EXPECT_FALSE(w->getDstConnection());
    // The current list has Eisenzeit for 19, so the text with the addition proves that the link
    // still points to the other file.
    EXPECT_EQ(scalarRaw(u("SELECT AuswahlKategorie FROM tbAuswahlImp WHERE AuswahlID = 19"))
                  .toString(),
              u("Eisenzeit (alt)"));

    const QString empty = dataDir() + u("/leer");
    ASSERT_TRUE(QDir().mkpath(empty));
    script({u("folder: ") + empty});
    EXPECT_FALSE(w->getDstConnection());
    for (const char *name : {"tbAuswahlImp", "tbAuswahlTypImp", "tbFndMasseDefImp", "tbFndDefImp"})
        EXPECT_FALSE(conn().tableExists(u(name))) << name;
    // The comparison stays open: its next fill reports the missing table.
    script({u("error: 2"), u("error: 2")});
    choose(w, "Datierung");
    EXPECT_EQ(w->TVAnspracheDst->topLevelItemCount(), 0);
    // A fill that breaks off must still undo its preparations: a tree with updates switched off
    // would no longer repaint, and an override cursor would stay on for the whole application.
    EXPECT_TRUE(w->TVAnspracheDst->updatesEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// One missing table does not make the attach fail; the other links are made, and the gap shows up
// where the table is first needed.
TEST_P(CompareFile, AFileWithoutFindDefinitionsAttachesAndFailsAtTheSuffix)
{
    runOther({u("DROP TABLE tbFndDef")});
    frmACADShow *w = open();
    script({u("folder: ") + m_folder});
    ASSERT_TRUE(w->getDstConnection());
    EXPECT_FALSE(conn().tableExists(u("tbFndDefImp")));
    EXPECT_TRUE(conn().tableExists(u("tbAuswahlImp")));
    // "Öffnen" reports the missing link, then the suffix of a material
    // level fails in the fill.
    script({u("error: 2")});
    openComparison(w);
    EXPECT_FALSE(w->rsFndDefImp.isOpen());
    choose(w, "Funktion");
    script({u("error: 2")});
    expand(dstRoot(w));
    EXPECT_EQ(dstRoot(w)->childCount(), 0);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// Both kinds: until a file is attached the comparison reads the own data.
class CompareOwnData : public CompareFixture
{
};

// The linked names must give an answer from the moment the window opens, so entry 19 reads
// Eisenzeit and category 350 its own heading. The fill then compares the list with itself.
TEST_P(CompareOwnData, BeforeAnyAttachTheLinksAnswerWithTheOwnEntries)
{
    frmACADShow *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(scalarRaw(u("SELECT AuswahlKategorie FROM tbAuswahlImp WHERE AuswahlID = 19"))
                  .toString(),
              u("Eisenzeit"));
    EXPECT_EQ(scalarRaw(u("SELECT AuswahlTypText FROM tbAuswahlTypImp WHERE AuswahlTypID = 350"))
                  .toString(),
              u("Maße und Gewichte"));
    openComparison(w);
    EXPECT_TRUE(w->rsFndDefImp.isOpen());
    EXPECT_TRUE(w->rsFndMasseDefImp.isOpen());
    // Opening again finds the names linked and keeps them.
    frmACADShow::ShowAnsprachen();
    choose(w, "Datierung");
    ASSERT_EQ(w->TVAnspracheDst->topLevelItemCount(), 1);
    // The entry without a text reaches the fill's error dialog; going on
    // leaves it out and fills the rest, each the same as its own entry.
    script({u("error: 1")});
    expand(dstRoot(w));
    EXPECT_EQ(childTexts(dstRoot(w)), QStringList({u("Bronzezeit"), u("Eisenzeit"),
                                                   u("Ältere Zeit")}));
    QTreeWidgetItem *bronze = dstRoot(w)->child(0);
    expand(bronze);
    // Three of the four come from the fixture's SetUp, entries 24 to 26; the fourth belongs to the
    // base data.
    ASSERT_EQ(bronze->childCount(), 4);
    for (QTreeWidgetItem *n : {dstRoot(w)->child(0), dstRoot(w)->child(1), bronze->child(0),
                               bronze->child(1), bronze->child(2), bronze->child(3)}) {
        SCOPED_TRACE(n->text(0).toStdString());
        EXPECT_EQ(windowsValue(n), 25600);
    }
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

// Two ways lead to a sub entry's colour: getCompareColor, which takes the parent as a node key
// such as ID 17, and compareSubEntry, which works on a recordset and takes the bare number. Both
// have to agree in every case listed.
TEST_P(CompareOwnData, SubEntryColoursEqualThoseOfTheRecordsetFilters)
{
    frmACADShow *w = open();
    const struct
    {
        qint32 id;
        const char *text;
        const char *parent;
    } cases[] = {
        {18, "Frühe Bronzezeit", "17"}, {18, "FRÜHE BRONZEZEIT", "17"}, {18, "Späte", "17"},
        {240, "frühe bronzezeit", "17"}, {81, "Irdenware", "17"},      {999, "nichts", "17"},
        {25, "Feuerstein 'grau'", "17"}, {26, "Feuerstein 'grau'", "17"}, {20, "-800", "19"},
        {41, "Länge innen", "40"},       {41, "LÄNGE INNEN", "40"},     {22, "", "17"},
        {17, "Bronzezeit", "17"},        {62, "unter", "60"},           {61, "unter", "60"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        const qint32 inMemory = w->getCompareColor(c.id, u(c.text), u("ID ") + u(c.parent));
        Recordset current = w->rsAuswahl;
        EXPECT_EQ(inMemory, frmACADShow::compareSubEntry(current, c.id, u(c.text), u(c.parent)));
    }
    // Agreement alone would also hold if both ways were wrong together, so two results are pinned
    // to fixed values. 240 is no current sub entry, but its text is that of 18 apart from letter
    // case, which gives 30840.
    EXPECT_EQ(w->getCompareColor(25, u("Feuerstein 'grau'"), u("ID 17")), 25600);
    EXPECT_EQ(w->getCompareColor(240, u("frühe bronzezeit"), u("ID 17")), 30840);
}

TEST_P(CompareOwnData, TypingInASearchBoxMakesItsButtonTheDefault)
{
    frmACADShow *w = open();
    w->setFixedWidth(Twips::toPixels(14205));
    openComparison(w);
    choose(w, "Datierung");
    script({u("error: 1")});
    expand(dstRoot(w));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QTest::keyClicks(w->txtSearch[i], u("eisen"));
        EXPECT_TRUE(w->btnSearch[i]->isDefault());
        // In the second round this also shows that the default moved over from the first button.
        EXPECT_FALSE(w->btnSearch[1 - i]->isDefault());
        // Emptying the box changes nothing.
        w->txtSearch[i]->clear();
        EXPECT_TRUE(w->btnSearch[i]->isDefault());
    }
    w->txtSearch[1]->setText(u("eisen"));
    w->txtSearch[1]->setFocus();
    // The button made default by the typing above handles the Return key. The search finds
    // Eisenzeit from the lower-case beginning eisen, selects it in the comparison tree and writes
    // key and text to the label.
    QTest::keyClick(w->txtSearch[1], Qt::Key_Return);
    ASSERT_NE(w->TVAnspracheDst->currentItem(), nullptr);
    EXPECT_EQ(w->TVAnspracheDst->currentItem()->text(0), u("Eisenzeit"));
    EXPECT_EQ(w->lblIDDst->text(), u("ID 19 Eisenzeit"));
}

} // namespace

// Reading the own data needs no second file, so this suite runs on each backend of the macro.
SEDIMO_DB_BACKENDS(CompareOwnData);
// The fixture copies a database file and edits it with the SQLite driver, so it is tied to that
// backend.
INSTANTIATE_TEST_SUITE_P(, CompareFile, ::testing::Values(DbBackend::SQLite),
                         DbTest::backendName);
