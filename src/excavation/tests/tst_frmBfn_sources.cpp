// The feature window's linked sources and CAD drawings: which sources are
// listed, opening one in the source window, the drawing list with its
// pop-up and the import of the drawings' extent centres.
#include "FeatureWindowFixture.h"

#include "core/Module1_settings.h"
#include "core_ui/ExListView.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QAction>
#include <QHeaderView>
#include <QLocale>
#include <QTest>

namespace {

// Shared by the stub's constructor and the cases. It outlives each case, so SetUp empties it
// before anything else.
QStringList &sourcesCalls()
{
    static QStringList c;
    return c;
}

} // namespace

// Stands in for the source window: records the hand-over it opened with.
class StubSourceWindow : public QWidget
{
    Q_OBJECT
public:
    StubSourceWindow()
    {
        // Both values are read while the window is being built. A test therefore sees whether the
        // excavation was switched before the window was created or only afterwards.
        sourcesCalls() << QStringLiteral("open goto=%1 asg=%2")
                              .arg(Navigation::gotoID())
                              .arg(Navigation::aktAsgID());
        // The source window takes the pending id over, as the real one does.
        Navigation::setGotoID(QString());
    }
};

namespace {

// Offers helpers that insert sources and links. Most cases call them before open(), so the
// window's first fill already sees the rows.
class FeatureSources : public FeatureWindowTest
{
protected:
    void SetUp() override
    {
        sourcesCalls().clear();
        FeatureWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only 601 and 602 exist as categories here; a source with another category id counts as
        // one whose category is missing.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (601, 'Foto'), "
                  "(602, 'Zeichnung')"));
    }
    // The name also forms the file name and the description, so the expected rows can be derived
    // from it. Sort2 and Sort3 are constant, which leaves Sort1 to decide the order. The name goes
    // into the SQL text as it is and before the later arg() calls, so it must hold neither a quote
    // nor a place marker such as %3.
    void source(int id, const char *name, int asg, int category, int sort1 = 0)
    {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, Name, AsgNr, QuellenKatID, "
                  "Beschreibung, Sort1, Sort2, Sort3) VALUES (%1, '%2', '%2.jpg', %3, %4, "
                  "'Beschreibung %2', %5, ' ', 0)")
                    .arg(id)
                    .arg(u(name))
                    .arg(asg)
                    .arg(category)
                    .arg(sort1));
    }
    // The kind tells what bezug refers to: 391, the default, marks a feature and 392 a find group.
    // The same number can therefore be linked under both without meaning the same object.
    void link(int source, int bezug, int kind = 391)
    {
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) VALUES "
                  "(%1, %2, %3)")
                    .arg(source)
                    .arg(bezug)
                    .arg(kind));
    }
    // Turns each row into one string with all its columns, the hidden id included, so a single
    // comparison covers content, order and number of rows.
    static QStringList rows(QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    ExListView *sources(frmBfn *w) { return w->findChild<ExListView *>(u("LVQuellen")); }
    ExListView *drawings(frmBfn *w) { return w->findChild<ExListView *>(u("LVDWG")); }
};

// Sources 2, 3 and 4 each break just one condition, so a row too many points to the condition that
// failed. Plan comes before Profilfoto because its Sort1 is 1 against 2, although its id is
// higher.
TEST_P(FeatureSources, ListShowsTheFeaturesOwnSourcesLinkedAsFeature)
{
    source(1, "Profilfoto", 40, 601, 2);
    source(2, "Fundfoto", 40, 601, 1);    // linked as find group
    source(3, "Fremd", 41, 601, 1);       // other excavation
    source(4, "Ohne Kategorie", 40, 999); // category missing
    source(5, "Plan", 40, 602, 1);
    link(1, 202);
    link(1, 202); // twice linked, twice listed
    link(2, 202, 392);
    link(3, 202);
    link(4, 202);
    link(5, 202);
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ExListView *list = sources(w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rows(list), QStringList({u("5|Plan|Zeichnung|Beschreibung Plan"),
                                       u("1|Profilfoto|Foto|Beschreibung Profilfoto"),
                                       u("1|Profilfoto|Foto|Beschreibung Profilfoto")}));
    QStringList captions;
    for (int c = 0; c < list->columnCount(); ++c)
        captions << list->headerItem()->text(c);
    EXPECT_EQ(captions, QStringList({u("ID"), u("Name"), u("Kategorie"), u("Beschreibung")}));
}

TEST_P(FeatureSources, ColumnWidthsAreQuartersOfTheListWithTheIdHidden)
{
    source(1, "Profilfoto", 40, 601);
    link(1, 202);
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ExListView *list = sources(w);
    list->resize(Twips::toPixels(6000), list->height());
    // The widths are set while the list is filled, so it has to be filled again after the resize.
    // Of 6000 twips the name and the category get a quarter each, 1500, and the description gets
    // the remaining half, 3000.
    w->fillQuellen();
    EXPECT_LE(list->columnWidth(0), 1);
    EXPECT_EQ(list->columnWidth(1), Twips::toPixels(1500));
    EXPECT_EQ(list->columnWidth(2), Twips::toPixels(1500));
    EXPECT_EQ(list->columnWidth(3), Twips::toPixels(3000));
}

TEST_P(FeatureSources, HeaderClickSortsByTheColumnTextAndAlternates)
{
    source(1, "b", 40, 601, 1);
    source(2, "A", 40, 602, 2);
    source(3, "c", 40, 601, 3);
    // The sources start in the order b, A, c from Sort1, which is neither of the two sorted
    // orders, so both clicks have to change something.
    for (int i : {1, 2, 3})
        link(i, 202);
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ExListView *list = sources(w);
    auto names = [list] {
        QStringList n;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            n << list->topLevelItem(i)->text(1);
        return n;
    };
    // Emitting the header's signal takes the place of a mouse click, so the case depends on the
    // window's connection to it and not on pixel positions.
    emit list->header()->sectionClicked(1);
    EXPECT_EQ(names(), QStringList({u("A"), u("b"), u("c")}));
    emit list->header()->sectionClicked(1);
    EXPECT_EQ(names(), QStringList({u("c"), u("b"), u("A")}));
}

TEST_P(FeatureSources, DoubleClickInAFilteredWindowSwitchesToTheFeaturesExcavation)
{
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit, AsgKNr) VALUES (41, 'Andere', 1, "
              "'X1')"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) VALUES "
              "(203, '8', 41, 8, ' ', 0, 'g203')"));
    source(7, "Anderes Foto", 41, 601);
    link(7, 203);
    Navigation::registerWindow(u("frmQuelle"), [](qint16) { return new StubSourceWindow; });
    // The filter has to be set before open(), since the window takes its features from it. It
    // selects a feature of excavation 41, although the fixture's own feature lies in 40.
    Navigation::setBfnFilterSQL(
        u("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE BfnID = 203"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ExListView *list = sources(w);
    // Asserted because the next line takes row 0, which would be null in an empty list.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    w->LVQuellen_ItemDblClick(list->topLevelItem(0));
    // The stub logged 41 in its constructor, so the switch to the feature's excavation came before
    // the source window was created.
    EXPECT_EQ(sourcesCalls(), QStringList({u("open goto=7 asg=41")}));
    EXPECT_EQ(Navigation::aktAsgID(), 41);
}

TEST_P(FeatureSources, DoubleClickInTheExcavationsOwnWindowKeepsTheExcavation)
{
    source(1, "Profilfoto", 40, 601);
    link(1, 202);
    Navigation::registerWindow(u("frmQuelle"), [](qint16) { return new StubSourceWindow; });
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ExListView *list = sources(w);
    // The Return key acts on the current row, so one is set first. This also shows that the key
    // opens the source just as a double click does.
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(sourcesCalls(), QStringList({u("open goto=1 asg=40")}));
}

// ------------------------------------------------------------------ drawings

class FeatureDrawings : public FeatureSources
{
protected:
    void TearDown() override
    {
        // The CAD flag belongs to the process, so it is switched off again; suites that run later
        // would otherwise open their windows with CAD enabled.
        Module1::setHasCAD(false);
        FeatureSources::TearDown();
    }
    void SetUp() override
    {
        FeatureSources::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setHasCAD(true);
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
                  "VALUES (204, '9', 40, 9, ' ', 0, 'g204')"));
        // The extents give centres that are easy to check. Drawing 81 has x (10+15)/2 = 12.5, y
        // (20+30)/2 = 25 and z (1+2)/2 = 1.5; 82 gives 12.5, 2 and 0; 83 gives 105, 210 and 0. The
        // first two share x on purpose, so only y and z tell them apart. Drawing 84 lacks its
        // lowest x and has no centre.
        execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, "
                  "tbCADYMin, tbCADXMax, tbCADYMax, tbCADZMin, tbCADZMax) VALUES "
                  "(81, 202, '/plaene/', 'b.dwg', 10, 20, 15, 30, 1, 2), "
                  "(82, 202, '/plaene/', 'a.dwg', 0, 0, 25, 4, 0, 0), "
                  "(83, 204, '/plaene/', 'c.dwg', 100, 200, 110, 220, 0, 0), "
                  "(84, 204, '/plaene/', 'leer.dwg', NULL, 1, 2, 3, 0, 0)"));
    }
};

TEST_P(FeatureDrawings, ListShowsTheFeaturesDrawingsByNameAndAppendsAfterAnEmptyRow)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    ExListView *list = drawings(w);
    ASSERT_NE(list, nullptr);
    // Ordered by name, which here is the reverse of the order by id.
    EXPECT_EQ(rows(list), QStringList({u("82|a.dwg"), u("81|b.dwg")}));
    EXPECT_EQ(list->headerItem()->text(1), u("DWG-Name"));
    w->fillDWGList(true);
    // Appending keeps the two rows, adds an empty one as a divider and then the two drawings
    // again: 2 + 1 + 2 = 5. The column count below shows that the headers are not added a second
    // time.
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_TRUE(list->topLevelItem(2)->text(0).trimmed().isEmpty());
    EXPECT_EQ(list->topLevelItem(3)->text(1), u("a.dwg"));
    EXPECT_EQ(list->columnCount(), 2);
}

TEST_P(FeatureDrawings, DoubleClickOpensTheDrawingInTheChosenCadProgram)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QAction *nano = main->findChild<QAction *>(u("mnuIcad"));
    QAction *acad = main->findChild<QAction *>(u("mnuAcad"));
    ASSERT_TRUE(nano && acad);
    // No CAD program can be reached in the test, so the error message is what reveals which of the
    // two was tried.
    const struct
    {
        bool nanoChecked;
        const char *text;
    } cases[] = {{true, "Kann NanoCAD nicht erreichen"}, {false, "Kann AutoCAD nicht erreichen"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The checked state is changed with the window already open, so it must be read at the
        // double click.
        nano->setChecked(c.nanoChecked);
        script({u("msgbox: OK")});
        w->LVDWG_ItemDblClick(drawings(w)->topLevelItem(0));
        ASSERT_FALSE(dialogs().transcript().isEmpty());
        EXPECT_EQ(dialogs().transcript().last().value(u("text")).toString(), u(c.text));
        EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Abbruch"));
    }
    // A row without drawing opens nothing.
    const int before = int(dialogs().transcript().size());
    w->openDWG(999);
    EXPECT_EQ(int(dialogs().transcript().size()), before);
}

TEST_P(FeatureDrawings, RightClickOffersThePopUpWithDeleteOnlyOverARow)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    QAction *del = main->findChild<QAction *>(u("mnuPopUpDWGDelete"));
    ASSERT_NE(del, nullptr);
    int dismissed = 0;
    // With no answer scripted, a menu that appears ends up in this callback. Counting the calls
    // shows that it was offered, without choosing an entry.
    dialogs().setUnexpectedCallback([&dismissed](const QString &) { ++dismissed; });
    // A null item stands for a click below the last row: the menu still appears, but there is
    // nothing to delete.
    w->LVDWG_MouseUp(nullptr, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(dismissed, 1); // the menu was shown, and nothing chosen
    EXPECT_FALSE(del->isEnabled());
    // Ctrl with the right button is the pop-up too, never the import.
    w->LVDWG_MouseUp(drawings(w)->topLevelItem(1), Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(dismissed, 2);
    EXPECT_TRUE(del->isEnabled());
    // The menu action carries the drawing's id in its Tag, which is how the delete handler learns
    // its target. Row 1 is drawing 81, because a.dwg with id 82 sorts before it.
    EXPECT_EQ(del->property("Tag").toString(), u("81"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefAngabe")).toInt(), 0);
}

TEST_P(FeatureDrawings, DeleteFromThePopUpRemovesTheLinkAndRefillsTheList)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(main->findChild<QAction *>(u("mnuPopUpDWGDelete"))->isEnabled());
    // The answers are used in this order: first the menu entry, then the question whether to
    // delete.
    script({u("menu: mnuPopUpDWGDelete"), u("msgbox: Ja")});
    w->LVDWG_MouseUp(drawings(w)->topLevelItem(0), Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbCad WHERE tbCADID = 82")).toInt(), 0);
    EXPECT_EQ(rows(drawings(w)), QStringList({u("81|b.dwg")}));
    // The Tag is empty again afterwards, so the action no longer points to the deleted drawing.
    EXPECT_TRUE(
        main->findChild<QAction *>(u("mnuPopUpDWGDelete"))->property("Tag").toString().isEmpty());
}

TEST_P(FeatureDrawings, WithoutRightNeitherPopUpNorImport)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // The rights go only after the window is open, so both the pop-up and the import must check
    // them when the mouse button is released. No answer is scripted, as neither may ask anything.
    execRaw(u("DELETE FROM tbUserRights"));
    w->LVDWG_MouseUp(drawings(w)->topLevelItem(0), Qt::RightButton, Qt::NoModifier);
    w->LVDWG_MouseUp(drawings(w)->topLevelItem(0), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefAngabe")).toInt(), 0);
}

TEST_P(FeatureDrawings, OnlyCtrlAloneOffersTheImport)
{
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // All entries are spelled out as KeyboardModifiers because a braced list in a range-based for
    // needs one common type: the combined keys already have it, the single enum value would not.
    for (Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier),
          Qt::KeyboardModifiers(Qt::NoModifier)})
        w->LVDWG_MouseUp(nullptr, Qt::LeftButton, keys);
    script({u("msgbox: Nein")});
    w->LVDWG_MouseUp(nullptr, Qt::LeftButton, Qt::ControlModifier);
    // Exactly one dialog in total, so the three key combinations before it asked nothing.
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(),
              u("Koordinaten aus CAD übernehmen?"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefAngabe")).toInt(), 0);
}

TEST_P(FeatureDrawings, ImportWritesCentresAsPointsAndKeepsOneShapePerFeature)
{
    // The German locale writes 12.5 as "12,5". A coordinate formatted with the default locale
    // would break the SQL text or change its value, so the import runs under this setting.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    // One confirmation for each of the two imports.
    script({u("msgbox: Ja"), u("msgbox: Ja")});
    w->LVDWG_MouseUp(nullptr, Qt::LeftButton, Qt::ControlModifier);
    w->LVDWG_MouseUp(nullptr, Qt::LeftButton, Qt::ControlModifier);
    QLocale::setDefault(QLocale::c());
    // Three drawings with extents, twice; the row without extent is skipped.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 961 AND "
                          "GlobalLokal = 2"))
                  .toInt(),
              6);
    // Both runs added the point of drawing 81, so coordinate points pile up with each import,
    // unlike the shapes checked below.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefAngabe WHERE BfnID = 202 AND XKoord = "
                          "12.5 AND YKoord = 25 AND Hoehe = 1.5"))
                  .toInt(),
              2);
    // One shape each for features 202 and 204, although 202 has two drawings and the import ran
    // twice.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 8")).toInt(), 2);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 8 AND ShapeBezID = 204 "
                          "AND ShapeFndStID = 40 AND ShapeBezeichnung = 'Testgrabung / 9'"))
                  .toInt(),
              1);
    // The second run replaced the vertex instead of adding one to it.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapeKoordinaten k, tbShapes s WHERE "
                          "k.ShapeID = s.ShapeID AND s.ShapeBezID = 204"))
                  .toInt(),
              1);
    EXPECT_EQ(
        scalarRaw(u("SELECT k.ShapeKoordX FROM tbShapeKoordinaten k, tbShapes s WHERE k.ShapeID = "
                    "s.ShapeID AND s.ShapeBezID = 204"))
            .toDouble(),
        105.0);
    EXPECT_TRUE(Navigation::statusText(1).startsWith(u("Verarbeite DS ")));
    // The total is 4 and not 3, because the drawing without an extent is skipped during the run
    // but still counted.
    EXPECT_TRUE(Navigation::statusText(1).endsWith(u(" von  4")));
}

// Every row the import touches, as text: the coordinate points, the point
// shapes of features with their vertices, and which shapes were stamped.
TEST_P(FeatureDrawings, ImportReusesTheFeaturesPointShapeAndLeavesOtherRowsAlone)
{
    // Feature 202 already has its point shape (two vertices, an old stamp);
    // feature 204 has one in another excavation and a shape of another kind;
    // feature 301 lies in another excavation, drawing 86 belongs to no
    // feature.
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (41, 'Nachbar', 1)"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3, mGUID) "
              "VALUES (301, '9', 41, 9, ' ', 0, 'g301')"));
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, "
              "tbCADYMin, tbCADXMax, tbCADYMax, tbCADZMin, tbCADZMax) VALUES "
              "(85, 301, '/plaene/', 'n.dwg', 1, 1, 3, 3, 0, 0), "
              "(86, 999, '/plaene/', 'x.dwg', 1, 1, 3, 3, 0, 0)"));
    execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezeichnung, ShapeBezID, "
              "ShapeTyp, ShapeArt, ShapeColor, ParentID, DrawMe, lastChange) VALUES "
              "(501, 40, 'alt', 202, 1, 8, 5, 0, 1, '2001-01-01 00:00:00'), "
              "(502, 41, 'Nachbar / 9', 204, 1, 8, 5, 0, 1, '2001-01-01 00:00:00'), "
              "(503, 40, 'Fund', 204, 1, 9, 5, 0, 1, '2001-01-01 00:00:00')"));
    execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
              "ShapeKoordY, ShapeKoordZ) VALUES (501, 1, 1, 1, 1), (501, 2, 2, 2, 2), "
              "(502, 1, 7, 7, 7), (503, 1, 8, 8, 8)"));
    // Inserting explicit ids does not advance a PostgreSQL sequence. Without this call the next
    // shape would not be numbered after 503, and the vertex check below, which is ordered by
    // ShapeID, expects the new shape last.
    if (isPostgres())
        conn().syncSequence(u("tbShapes"), u("ShapeID"));
    frmBfn *w = open();
    ASSERT_NE(w, nullptr);
    script({u("msgbox: Ja")});
    w->LVDWG_MouseUp(nullptr, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());

    // Writes a null as "NULL", so that it can't be mistaken for an empty text in the comparisons.
    auto rows = [this](const QString &sql) {
        QStringList out;
        for (Recordset rs = conn().query(sql); !rs.isEOF(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << (rs.field(i).isNull() ? u("NULL") : rs.field(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    // Ordered by y within a feature, so drawing 82 with y 2 comes before 81 with y 25. Feature 301
    // and the unknown 999 get no point, since neither belongs to this excavation.
    EXPECT_EQ(rows(u("SELECT BfnID, BefAngabe, XKoord, YKoord, Hoehe, GlobalLokal, Wert, "
                     "Reihenfolge FROM tbBefAngabe ORDER BY BfnID, YKoord")),
              QStringList({u("202|961|12.5|2|0|2|NULL|NULL"), u("202|961|12.5|25|1.5|2|NULL|NULL"),
                           u("204|961|105|210|0|2|NULL|NULL")}));
    // The shape that 202 already had keeps its name and its colour 5. Feature 204 gets a new one,
    // because shape 502 lies in excavation 41 and 503 is of kind 9, so neither counts as its point
    // shape; both stay as they were.
    EXPECT_EQ(rows(u("SELECT ShapeFndStID, ShapeBezID, ShapeArt, ShapeBezeichnung, ShapeTyp, "
                     "ShapeColor, ParentID, DrawMe FROM tbShapes ORDER BY ShapeFndStID, "
                     "ShapeBezID, ShapeArt")),
              QStringList({u("40|202|8|alt|1|5|0|1"), u("40|204|8|Testgrabung / 9|1|6579300|0|1"),
                           u("40|204|9|Fund|1|5|0|1"), u("41|204|8|Nachbar / 9|1|5|0|1")}));
    // One vertex per imported shape: the centre of the feature's drawing
    // processed last, which wrote the feature's newest coordinate point.
    EXPECT_EQ(rows(u("SELECT s.ShapeBezID, s.ShapeArt, k.ShapeKoordNumber, k.ShapeKoordX, "
                     "k.ShapeKoordY, k.ShapeKoordZ FROM tbShapes s, tbShapeKoordinaten k "
                     "WHERE k.ShapeID = s.ShapeID AND s.ShapeID <> 501 ORDER BY s.ShapeID, "
                     "k.ShapeKoordNumber")),
              QStringList({u("204|8|1|7|7|7"), u("204|9|1|8|8|8"), u("204|8|1|105|210|0")}));
    // The two old vertices gave way to one. Its z of 0 is that of drawing 82, since 81 would have
    // left 1.5.
    EXPECT_EQ(rows(u("SELECT k.ShapeKoordNumber, k.ShapeKoordZ FROM tbShapeKoordinaten k "
                     "WHERE k.ShapeID = 501")),
              QStringList({u("1|0")}));
    // Compares the vertex with the feature's newest coordinate point instead of fixed numbers,
    // which ties both to the same drawing.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapeKoordinaten k, tbBefAngabe a WHERE "
                          "k.ShapeID = 501 AND a.BfnAngabeID = (SELECT MAX(BfnAngabeID) FROM "
                          "tbBefAngabe WHERE BfnID = 202) AND k.ShapeKoordX = a.XKoord AND "
                          "k.ShapeKoordY = a.YKoord"))
                  .toInt(),
              1);
    // value(0) yields an empty string if no shape was stamped, so the check fails cleanly instead
    // of reading past the end of the list.
    EXPECT_EQ(rows(u("SELECT ShapeID FROM tbShapes WHERE lastChange > '2001-01-01 00:00:00' "
                     "ORDER BY ShapeID")).value(0),
              u("501"));
    // The reused shape 501 and the new one for feature 204 carry a fresh stamp; 502 and 503 keep
    // the old one.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapes WHERE lastChange > '2001-01-01 "
                          "00:00:00'"))
                  .toInt(),
              2);
    // Six drawings exist, but 85 belongs to a feature of another excavation and 86 to no feature,
    // so 4 are processed. Drawing 84 is among them although it yields no point.
    EXPECT_EQ(Navigation::statusText(1), u("Verarbeite DS 4 von  4"));
}

SEDIMO_DB_BACKENDS(FeatureSources);
// The derived fixture needs its own instantiation. The cases of FeatureSources are not repeated
// for it, since a TEST_P belongs only to the suite it names.
SEDIMO_DB_BACKENDS(FeatureDrawings);

} // namespace

#include "tst_frmBfn_sources.moc"
