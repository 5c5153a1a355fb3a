// The museum window's tab "Bilder/Standort" on both database kinds: the
// path to the find's standard store location opened in chooser and tree, the
// lazy tree, the save of a chosen location in the archive row, and the
// pictures of the find stepped through, opened and copied.
#include "MuseumFixture.h"

#include "core_ui/ImageView.h"
#include "museum/StandortTree.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace {

using namespace MuseumTest;

// The locations: the roots "Museum" and "Depot" after the two of every
// database; below "Museum" the halls,
// below "Halle 1" a path down to level 6; below "Depot" a chain of eleven
// levels (ids 102 to 112 at levels 2 to 12).
class MuseumStandort : public MuseumFindData
{
protected:
    void SetUp() override
    {
        MuseumFindData::SetUp();
        // gtest's skip and fatal failure end just the function they happen in, so the base SetUp()
        // returns here normally in both cases. Without this check the inserts below would run
        // against a database that may not be open.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each row is ID, name, level, parent ID and sort order. The parent link is Standort_Nr:
        // "Regal A" (20) has 10 there and so hangs below "Halle 1", while the two roots have 0.
        // The IDs are fixed because the tests name them in keys and stored values.
        QStringList rows = {
            u("(1, 'Museum', 1, 0, 3)"),   u("(2, 'Depot', 1, 0, 4)"),
            u("(10, 'Halle 1', 2, 1, 1)"), u("(11, 'Halle 2', 2, 1, 2)"),
            u("(20, 'Regal A', 3, 10, 1)"), u("(30, 'Fach 2', 4, 20, 1)"),
            u("(40, 'Kasten 3', 5, 30, 1)"), u("(50, 'Lage 1', 6, 40, 1)")};
        // Level 2 gives ID 102 with "Depot" (2) as parent, level 3 gives 103 below 102, and so on
        // to 112 below 111. %2 stands twice in the text and one arg() fills both, so name and
        // level agree.
        for (int level = 2; level <= 12; ++level)
            rows << u("(%1, 'T%2', %2, %3, 1)")
                        .arg(100 + level)
                        .arg(level)
                        .arg(level == 2 ? 2 : 100 + level - 1);
        execRaw(u("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, "
                  "Standort_Nr, Sortierung) VALUES ") +
                rows.join(u(", ")));
        // Find 601 starts out in "Kasten 3", four levels below its root. The tests that call
        // geheZu(12) rely on that path being open in the tree.
        execRaw(u("UPDATE tbArchiv SET ZEB2003 = 40 WHERE FndID = 601"));
    }
    // The text goes into the statement unquoted, so "NULL" stores an SQL NULL and not a word. Just
    // the database changes: an open window shows the new place after its next leseDaten().
    void storedAt(const char *location)
    {
        execRaw(u("UPDATE tbArchiv SET ZEB2003 = %1 WHERE FndID = 601 AND FndArt = 2")
                    .arg(QLatin1String(location)));
    }
    static QTreeWidget *tree(frmMuseum *w) { return ctl<QTreeWidget>(w, "tvStandort"); }
    static QComboBox *roots(frmMuseum *w) { return ctl<QComboBox>(w, "ComboBox400(0)"); }
    static QString path(frmMuseum *w) { return ctl<QLabel>(w, "lblFieldLabel(407)")->text(); }
    static QTreeWidgetItem *selected(frmMuseum *w)
    {
        const QList<QTreeWidgetItem *> s = tree(w)->selectedItems();
        return s.isEmpty() ? nullptr : s.first();
    }
    // Searches the items that exist in the tree at this moment. Since children are read when a
    // node opens, nullptr can also mean that the location lies below a node not opened yet. The
    // exact match keeps a search for "T1" from hitting "T10".
    static QTreeWidgetItem *node(frmMuseum *w, const char *text)
    {
        const QList<QTreeWidgetItem *> hits =
            tree(w)->findItems(u(text), Qt::MatchExactly | Qt::MatchRecursive);
        return hits.isEmpty() ? nullptr : hits.first();
    }
    // visualItemRect() is given in viewport coordinates, so the item is scrolled into view first
    // and the click is sent to the viewport, not to the tree widget itself.
    static void clickNode(frmMuseum *w, QTreeWidgetItem *item)
    {
        QTreeWidget *t = tree(w);
        t->scrollToItem(item);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                          t->visualItemRect(item).center());
    }
    // Asks the database and not the window, so a test can tell a stored location from one that is
    // merely selected.
    QString storedLocation(int fndID, int fndArt)
    {
        return value(u("SELECT ZEB2003 FROM tbArchiv WHERE FndID = %1 AND FndArt = %2")
                         .arg(fndID)
                         .arg(fndArt))
            .toString();
    }
};

TEST_P(MuseumStandort, TheFindsLocationIsOpenedAndNamedByItsLevel)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    // A key is the depth below the root, a space and the location's ID. The depth is one less than
    // the stored level: "Kasten 3" has level 5 and gets "4 40". The root is missing from the tree
    // and from the path, except that a find stored directly in a root shows the root's name as its
    // label and selects no node.
    const struct
    {
        const char *stored;   // ZEB2003 of the find's archive row
        const char *root;     // the chosen root, "" for none
        const char *key;      // the selected node's key, "" for none
        const char *label;    // the path label
        int topNodes;         // nodes at the tree's top
    } cases[] = {
        {"40", "Museum", "4 40", "Halle 1 -> Regal A -> Fach 2 -> Kasten 3", 2},
        {"50", "Museum", "5 50", "Halle 1 -> Regal A -> Fach 2 -> Kasten 3 -> Lage 1", 2},
        {"10", "Museum", "1 10", "Halle 1", 2},
        {"1", "Museum", "", "Museum", 2},
        {"NULL", "", "", "Kein Standort angegeben.", 0},
        {"0", "", "", "Kein Standort angegeben.", 0},
        {"999", "", "", "Kein Standort angegeben.", 0},
        {"112", "Depot", "11 112", "T2 -> T3 -> T4 -> T5 -> T6 -> T7 -> T8 -> T9 -> T10 -> T11 -> T12", 1},
    };
    // All cases run through the same window, so each one also shows that nothing is left over from
    // the case before: "NULL" after "1" has to clear both the chooser and the two halls. 999 is
    // the ID of no location inserted above and must read like no location, without a message.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        storedAt(c.stored);
        const int m = mark();
        w->leseDaten();
        EXPECT_TRUE(textsSince(m).isEmpty()) << textsSince(m).join(u("|")).toStdString();
        // The chooser is editable and could hold text with no entry chosen, so the index decides
        // whether there is a root at all.
        EXPECT_EQ(roots(w)->currentIndex() < 0 ? QString() : roots(w)->currentText(), u(c.root));
        QTreeWidgetItem *chosen = selected(w);
        EXPECT_EQ(chosen ? AsgTree::key(chosen) : QString(), u(c.key));
        EXPECT_EQ(path(w), u(c.label));
        EXPECT_EQ(tree(w)->topLevelItemCount(), c.topNodes);
        // Every node above the chosen one is open.
        for (QTreeWidgetItem *up = chosen ? chosen->parent() : nullptr; up; up = up->parent())
            EXPECT_TRUE(up->isExpanded()) << up->text(0).toStdString();
        // Selecting the stored location while reading must not count as a change by the user.
        EXPECT_FALSE(ctl<QPushButton>(w, "cmdSaveStandort")->isEnabled());
    }
}

TEST_P(MuseumStandort, NodesAreReadOnOpeningWithTheDepthAndColourOfTheirLevel)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    // geheZu(12) has already opened the path to "Kasten 3", so "Halle 1" and "Regal A" exist here
    // without being expanded by the test.
    QTreeWidgetItem *top = node(w, "Halle 1");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->font(0).bold());
    EXPECT_EQ(top->foreground(0).color(), QColor(0, 0, 100));
    QTreeWidgetItem *regal = node(w, "Regal A");
    ASSERT_NE(regal, nullptr);
    EXPECT_EQ(AsgTree::key(regal), u("2 20"));
    EXPECT_EQ(regal->foreground(0).color(), StandortTree::colourOf(2));
    // A location without children loses its placeholder when opened.
    QTreeWidgetItem *empty = node(w, "Halle 2");
    ASSERT_NE(empty, nullptr);
    // The one child is the placeholder, which gives an unread node something to expand. Opening
    // the node runs the read, and as "Halle 2" has no locations below it, nothing takes the
    // placeholder's place.
    EXPECT_EQ(empty->childCount(), 1);
    tree(w)->expandItem(empty);
    EXPECT_EQ(empty->childCount(), 0);
    EXPECT_EQ(AsgTree::tag(empty), u("FF"));
    // Below depth 10 the depth goes on counting.
    storedAt("112");
    // The row was changed behind the window's back, so it has to read again before the "Depot"
    // chain appears. "T12" has level 12 and therefore depth 11.
    w->leseDaten();
    QTreeWidgetItem *deep = node(w, "T12");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(AsgTree::key(deep->parent()), u("10 111"));
    EXPECT_EQ(AsgTree::key(deep), u("11 112"));
    EXPECT_EQ(deep->foreground(0).color(), QColor(220, 0, 220));
}

TEST_P(MuseumStandort, TypingOrChoosingARootShowsItsLocationsClosed)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    // The deep node has to be there at the start, otherwise its absence at the end of the test
    // would prove nothing.
    ASSERT_NE(node(w, "Kasten 3"), nullptr);
    QComboBox *combo = roots(w);
    // With the whole text selected, the typed letter replaces "Museum" instead of being added to
    // it.
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_D);
    EXPECT_EQ(combo->currentText(), u("Depot"));
    ASSERT_EQ(tree(w)->topLevelItemCount(), 1);
    EXPECT_EQ(tree(w)->topLevelItem(0)->text(0), u("T2"));
    // Choosing a root by hand opens no path, unlike reading a find with a stored location.
    EXPECT_FALSE(tree(w)->topLevelItem(0)->isExpanded());
    // A character that continues no entry leaves choice and tree.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Q);
    EXPECT_EQ(combo->currentText(), u("Depot"));
    EXPECT_EQ(tree(w)->topLevelItem(0)->text(0), u("T2"));
    combo->setCurrentIndex(combo->findText(u("Museum")));
    ASSERT_EQ(tree(w)->topLevelItemCount(), 2);
    // Going back to "Museum" builds the tree anew with both halls closed, so the levels below them
    // are unread again, although the find is still stored in "Kasten 3".
    EXPECT_EQ(node(w, "Kasten 3"), nullptr);
}

TEST_P(MuseumStandort, AClickedLocationIsSavedInTheArchiveRow)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    auto *save = ctl<QPushButton>(w, "cmdSaveStandort");
    QTreeWidgetItem *hall = node(w, "Halle 2");
    ASSERT_NE(hall, nullptr);
    clickNode(w, hall);
    EXPECT_TRUE(save->isEnabled());
    // Two seconds of slack keep the comparison below true even if the database stores the time
    // without fractions of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const int m = mark();
    save->click();
    EXPECT_TRUE(textsSince(m).isEmpty()) << textsSince(m).join(u("|")).toStdString();
    EXPECT_EQ(storedLocation(601, 2), u("11"));
    EXPECT_GE(value(u("SELECT LastChange FROM tbArchiv WHERE FndID = 601")).toDateTime(), before);
    // The object is read again: the stored place is selected, nothing asks.
    EXPECT_EQ(path(w), u("Halle 2"));
    EXPECT_FALSE(save->isEnabled());
    // True means that the window may be left. The mark is still the one set before saving, so the
    // next line covers the save, the reading again and this call together.
    EXPECT_TRUE(w->checkChanged());
    EXPECT_EQ(textsSince(m), QStringList());

    // The question on leaving saves an unsaved location on "Ja".
    clickNode(w, node(w, "Halle 1"));
    // The answer has to be queued before the call that asks, because checkChanged() returns only
    // after the question has been answered.
    script({u("msgbox: Ja")});
    EXPECT_TRUE(w->checkChanged());
    EXPECT_EQ(storedLocation(601, 2), u("10"));
    EXPECT_FALSE(save->isEnabled());
}

TEST_P(MuseumStandort, AFindWithoutArchiveRowKeepsTheUnsavedLocation)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(13);
    // This find has no location, so no root is chosen and the tree is empty. "Halle 1" can be
    // found only after a root has been picked.
    roots(w)->setCurrentIndex(roots(w)->findText(u("Museum")));
    QTreeWidgetItem *hall = node(w, "Halle 1");
    ASSERT_NE(hall, nullptr);
    clickNode(w, hall);
    script({u("msgbox: OK")});
    const int m = mark();
    ctl<QPushButton>(w, "cmdSaveStandort")->click();
    EXPECT_EQ(textsSince(m), QStringList{u("Standort konnte nicht gespeichert werden.")});
    // Saving updates an existing archive row and must not create one.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbArchiv WHERE FndID = 602")), 0);
    EXPECT_TRUE(ctl<QPushButton>(w, "cmdSaveStandort")->isEnabled());
    // The location is still unsaved: leaving asks, and "Ja" cannot store it.
    script({u("msgbox: Ja")});
    EXPECT_FALSE(w->checkChanged());
    // The mark dates from before the first save, so text 0 is the failure message checked above
    // and text 1 is the question. The size is asserted first because at(1) needs two entries.
    ASSERT_GE(textsSince(m).size(), 2);
    EXPECT_TRUE(textsSince(m).at(1).startsWith(u("Sie haben den Standort geändert")));
}

SEDIMO_DB_BACKENDS(MuseumStandort);

// A stand-in for the excavation window that records where it was sent.
class ExcavationProbe : public QWidget
{
    Q_OBJECT
public:
    // Points to a list owned by the test, which must outlive every call to the probe. While it is
    // null, calls are ignored.
    QList<qint32> *calls = nullptr;
    // Q_INVOKABLE lets the method be called by name through the meta-object, by code that does not
    // know this class. Name and parameter type are therefore part of the contract.
    Q_INVOKABLE void geheZu(qint32 asgID)
    {
        if (calls)
            calls->append(asgID);
    }
};

// Three pictures of the single find 601 (one of them missing on disk, one
// with a capital extension), a PDF beside them, and one picture of the group.
class MuseumBilder : public MuseumFindData
{
protected:
    void SetUp() override
    {
        MuseumFindData::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Navigation::setAskQuellPathFix(false);
        // The closing slash is needed: the folder is stored as Pfad, and the tests put the file
        // name directly behind it.
        folder = dataDir() + u("/bilder/");
        // QImage::save() does not create missing folders.
        QDir().mkpath(folder);
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(folder + u("a.png")));
        // The format is passed explicitly, so it does not depend on the capital extension.
        ASSERT_TRUE(red.save(folder + u("C.JPG"), "JPG"));
        ASSERT_TRUE(red.save(folder + u("g.png")));
        source(701, "Ansicht", "a.png", 1);
        source(702, "Detail", "b.jpg", 2); // not on disk
        source(703, "Rückseite", "C.JPG", 3);
        // Sort value 0 would put the PDF before "a.png" if it counted as a picture. The tests
        // expect "1 / 3" with "a.png", so it must be left out of both order and count.
        source(704, "Bericht", "d.pdf", 0);
        source(705, "Gruppe", "g.png", 1);
        link(1, 701, 601, 395);
        link(2, 702, 601, 395);
        link(3, 703, 601, 395);
        link(4, 704, 601, 395);
        // Selecting by ID alone would give find 601 a fourth picture; the category has to be
        // compared as well.
        link(5, 705, 601, 392); // a group link of the same id
        link(6, 705, 501, 392);
    }
    // The texts are placed between single quotes as they are, so they must not contain one. AsgNr
    // is 40 for every source, the number the double-click test expects at the excavation window.
    void source(int id, const char *name, const char *file, int sort)
    {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Pfad, Name, Sort1, Sort2, "
                  "Sort3, IsFndSt) VALUES (%1, '%2', 40, '%3', '%4', %5, ' ', 0, 0)")
                    .arg(id)
                    .arg(u(name), folder, u(file))
                    .arg(sort));
    }
    void link(int id, int source, int find, int category)
    {
        execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                  "QuellenBezugKategorie) VALUES (%1, %2, %3, %4)")
                    .arg(id)
                    .arg(source)
                    .arg(find)
                    .arg(category));
    }
    struct Shown
    {
        QString counter, caption, tip;
        bool next, prev, picture;
    };
    // The values are assigned by position and must follow the order of the fields in Shown. The
    // last three are all bool, so swapping them would still compile.
    static Shown shown(frmMuseum *w)
    {
        return {ctl<QLabel>(w, "lblQuRSCount")->text(), ctl<QLabel>(w, "lblFieldLabel(400)")->text(),
                ctl<ImageView>(w, "PicBShow")->toolTip(),
                ctl<QPushButton>(w, "btnPicNext")->isEnabled(),
                ctl<QPushButton>(w, "btnPicPrev")->isEnabled(),
                ctl<ImageView>(w, "PicBShow")->hasPicture()};
    }
    QString folder;
};

TEST_P(MuseumBilder, ThePicturesAreSteppedAndAButtonGoesOnlyBeyondTheEnd)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    auto *next = ctl<QPushButton>(w, "btnPicNext");
    auto *prev = ctl<QPushButton>(w, "btnPicPrev");
    // The picture buttons carry the main window's pictures 13 and 14; the
    // link images the hand.
    EXPECT_EQ(next->icon().pixmap(16).toImage(), AsgTree::icon(13).pixmap(16).toImage());
    EXPECT_EQ(prev->icon().pixmap(16).toImage(), AsgTree::icon(14).pixmap(16).toImage());
    for (int i : {0, 1, 2, 4, 5, 6, 7})
        EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("LinkImage(%1)").arg(i).toLatin1())->cursor().shape(),
                  Qt::PointingHandCursor)
            << i;
    // Reaching the last picture leaves "next" enabled. Only a further click, which stays at "3 /
    // 3", disables it, and one step back enables it again; "prev" behaves the same way at the
    // start, except that it is already disabled when the find is first shown. A missing file still
    // counts as a picture, but its tip ends in "(n.v.)" and the box stays empty.
    const struct
    {
        QPushButton *click;
        const char *counter, *caption, *file;
        bool next, prev, picture;
    } steps[] = {
        {nullptr, "1 / 3", "Bild: Ansicht", "a.png", true, false, true},
        {next, "2 / 3", "Bild: Detail", "b.jpg (n.v.)", true, true, false},
        {next, "3 / 3", "Bild: Rückseite", "C.JPG", true, true, true},
        {next, "3 / 3", "Bild: Rückseite", "C.JPG", false, true, true},
        {prev, "2 / 3", "Bild: Detail", "b.jpg (n.v.)", true, true, false},
        {prev, "1 / 3", "Bild: Ansicht", "a.png", true, true, true},
        {prev, "1 / 3", "Bild: Ansicht", "a.png", true, false, true},
    };
    // The rows build on each other and cannot be reordered. The first has no button and checks the
    // state right after geheZu().
    for (const auto &s : steps) {
        SCOPED_TRACE(s.counter + std::string(" ") + s.file);
        if (s.click)
            s.click->click();
        const Shown now = shown(w);
        EXPECT_EQ(now.counter, u(s.counter));
        EXPECT_EQ(now.caption, u(s.caption));
        EXPECT_EQ(now.tip, folder + u(s.file));
        EXPECT_EQ(now.next, s.next);
        EXPECT_EQ(now.prev, s.prev);
        EXPECT_EQ(now.picture, s.picture);
    }
    // The group's own picture, by its category.
    w->geheZu(11);
    EXPECT_EQ(shown(w).counter, u("1 / 1"));
    EXPECT_EQ(shown(w).caption, u("Bild: Gruppe"));
    next->click();
    EXPECT_EQ(shown(w).counter, u("1 / 1"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(prev->isEnabled());
    // click() does nothing on a disabled button, so this step works only because the click on
    // "next" enabled "prev", even with a single picture.
    prev->click();
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(prev->isEnabled());
    // A find without pictures.
    w->geheZu(13);
    const Shown none = shown(w);
    EXPECT_EQ(none.counter, u("0 / 0"));
    EXPECT_EQ(none.caption, u("Bilder"));
    EXPECT_EQ(none.tip, QString());
    EXPECT_FALSE(none.next);
    EXPECT_FALSE(none.prev);
    EXPECT_FALSE(none.picture);
    // The empty box is drawn in the window's colour, not as a black field.
    auto *box = ctl<QWidget>(w, "PicBShow");
    const QImage empty = box->grab().toImage();
    // rgb() reduces both sides to 8 bits per channel; comparing QColor objects would also compare
    // how the colours are specified.
    EXPECT_EQ(empty.pixelColor(empty.width() / 2, empty.height() / 2).rgb(),
              box->palette().color(QPalette::Window).rgb());
}

// A resize fits the picture read when it was shown to the box's new size;
// the file is not read again (here it is gone meanwhile).
TEST_P(MuseumBilder, AResizeFitsThePictureReadWhenShownToTheNewSize)
{
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    auto *box = ctl<ImageView>(w, "PicBShow");
    ASSERT_TRUE(box->hasPicture());
    const QSize before = box->contentsRect().size();
    // From here on, reading the file again could not give a picture, so whatever the box shows
    // must come from the image already in memory.
    ASSERT_TRUE(QFile::remove(folder + u("a.png")));
    QWidget *frame = w->parentWidget();
    const QSize designed = frame->size();
    // First larger, then back to the designed size. The box must differ from its first size in the
    // larger frame and return to exactly that size in the second pass.
    for (const QSize size : {designed + QSize(160, 100), designed}) {
        SCOPED_TRACE(size.width());
        frame->resize(size);
        flush();
        EXPECT_EQ(box->contentsRect().size() == before, size == designed);
        // Width and height must both match, so the picture fills the contents area instead of
        // merely fitting inside it.
        EXPECT_EQ(box->pictureSize(), box->contentsRect().size());
        const QImage shown = box->picture();
        // The exact comparison works because "a.png" is one solid colour saved without loss; a
        // JPEG could shift the value slightly.
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2).rgb(),
                  QColor(Qt::red).rgb());
    }
}

TEST_P(MuseumBilder, ARightClickCopiesThePathAndADoubleClickOpensTheSource)
{
    QList<qint32> excavations;
    QStringList sources;
    // The lists are locals captured by reference, so this factory and the next one may run only
    // while the test body does.
    Navigation::registerWindow(u("frmAsgEingabe"), [&excavations](qint16) -> QWidget * {
        auto *probe = new ExcavationProbe;
        probe->setObjectName(u("frmAsgEingabe"));
        probe->calls = &excavations;
        return probe;
    });
    Navigation::registerWindow(u("frmQuelle"), [&sources](qint16) -> QWidget * {
        // The ID is taken while the factory runs, which records what was handed over at the moment
        // of opening.
        sources << Navigation::gotoID();
        auto *stub = new QWidget;
        stub->setObjectName(u("frmQuelle"));
        return stub;
    });
    frmMuseum *w = open();
    ASSERT_NE(w, nullptr);
    w->geheZu(12);
    auto *box = ctl<ImageView>(w, "PicBShow");
    // Moves to source 702, whose file is missing, so the test shows that copying and opening do
    // not depend on the file.
    ctl<QPushButton>(w, "btnPicNext")->click();
    script({u("msgbox: OK")});
    int m = mark();
    // The scripted answer is meant for the right click. A left click must show no message and so
    // leaves it unused.
    emit box->mouseUp(ImageView::LeftButton, 0, 5, 5);
    EXPECT_TRUE(textsSince(m).isEmpty());
    emit box->mouseUp(ImageView::RightButton, 0, 5, 5);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), folder + u("b.jpg (n.v.)"));
    EXPECT_EQ(textsSince(m), QStringList{u("Der Pfad wurde in die Zwischenablage kopiert.")});

    // One double-click reaches both windows: the excavation gets the source's AsgNr, 40, and the
    // source window opens with ID 702.
    emit box->doubleClicked();
    EXPECT_EQ(excavations, QList<qint32>{40});
    EXPECT_EQ(sources, QStringList{u("702")});

    // Without pictures: the double-click does nothing, the copy empties.
    w->geheZu(13);
    emit box->doubleClicked();
    EXPECT_EQ(sources.size(), 1);
    script({u("msgbox: OK")});
    // A new mark keeps the message of the first copy out of the last comparison.
    m = mark();
    emit box->mouseUp(ImageView::RightButton, 0, 5, 5);
    // The path copied earlier must not remain on the clipboard. The message is the same although
    // there was nothing to copy.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    EXPECT_EQ(textsSince(m), QStringList{u("Der Pfad wurde in die Zwischenablage kopiert.")});
}

SEDIMO_DB_BACKENDS(MuseumBilder);

} // namespace

#include "tst_frmMuseumStandort.moc"
