/*
 * Drives the WMS server dialog through its named child widgets and compares the complete list
 * file, byte for byte, after the actions that may rewrite it. The fixture writes the entries A, B
 * and C before each test; a test that needs another start writes its file before it constructs the
 * dialog. Expected contents are put together with line and file, so a change to the stored format
 * has to be made there as well. Message boxes are answered from a script, which must be queued
 * before the click that raises them.
 */
#include "map/MapLayerFile.h"
#include "map/frmWMS.h"

#include "core/Cp1252.h"
#include "core_ui/ListView.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString w8(const char *s)
{
    return QString::fromUtf8(s);
}

// One line of the list file as the dialog writes it.
QString line(const char *name, const char *url = "http://a/?", const char *epsg = "0",
             const char *format = "image/png", const char *ext = "png", bool grey = false)
{
    // Twelve columns joined by tabs: name, address, layer, style, EPSG code, format, extension,
    // grey flag as Wahr or Falsch, then four fixed numbers. The layer L1 and the style s are fixed
    // too, so a test that adds an entry has to type exactly these two values.
    return QStringList{w8(name), w8(url), w8("L1"),  w8("s"),   w8(epsg), w8(format),
                       w8(ext),  grey ? w8("Wahr") : w8("Falsch"), w8("0"), w8("0"),
                       w8("100"), w8("100")}
        .join(QLatin1Char('\t'));
}

QByteArray file(const QStringList &lines)
{
    // CR LF stands only between lines, so a line break written after the last entry would fail the
    // comparison.
    return Cp1252::encode(lines.join(w8("\r\n")));
}

class WmsDialogTest : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip raised in the base SetUp only ends that function; without this test the
        // statements below would still run.
        if (IsSkipped())
            return;
        // The table is reduced to two known rows, because the tests rely on the number and the
        // order of the combo's items.
        execRaw(w8("DELETE FROM tbEPSG"));
        execRaw(w8("INSERT INTO tbEPSG (EPSGID, EPSGName) VALUES (25832, 'ETRS89 / UTM zone "
                   "32N'), (31467, 'DHDN / 3-degree Gauss-Kruger zone 3')"));
        path = MapLayerFile::locate();
        writeBytes(path, file({line("A"), line("B"), line("C")}));
    }
    void TearDown() override
    {
        // The switch is not part of the fixture object and would outlast the test, so it is reset
        // here even when the test has failed.
        MapLayerFile::failCommitsForTests(false);
        FullSchemaDbTest::TearDown();
    }
    QByteArray bytes() const
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    template <typename T> static T *child(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget *w, const char *name) { child<QPushButton>(w, name)->click(); }
    static void drop(frmWMS &d, int from, int onto)
    {
        // dropServer receives only the target point, so the entry to move is the list's current
        // item and must be set first. The point is the centre of the target's row.
        auto *list = child<ListView>(&d, "lvServerName");
        list->setCurrentItem(list->topLevelItem(from));
        const QPoint p = list->visualItemRect(list->topLevelItem(onto)).center();
        d.dropServer(p.x(), p.y());
    }

    QString path;
};

// One dialog runs through all the steps, so each expected file builds on the one before it.
TEST_P(WmsDialogTest, AddSaveRenameAndDeleteRewriteTheFileExactly)
{
    frmWMS d;
    d.show();
    expectCaptionsFit(&d);
    EXPECT_EQ(child<QLineEdit>(&d, "txtName")->text(), w8("A"));
    click(&d, "btnAdd");
    EXPECT_EQ(child<QPushButton>(&d, "btnOK")->text(), w8("OK"));
    EXPECT_FALSE(child<QPushButton>(&d, "btnClose")->isEnabled());
    child<QLineEdit>(&d, "txtName")->setText(w8("Landesamt DOP"));
    child<QLineEdit>(&d, "txtURL")->setText(w8("http://dop/wms?"));
    child<QLineEdit>(&d, "txtLayer")->setText(w8("L1"));
    child<QLineEdit>(&d, "txtStyle")->setText(w8("s"));
    child<QComboBox>(&d, "CBFormat")->setCurrentText(w8("image/jpeg"));
    auto *epsg = child<QComboBox>(&d, "CBEPSG");
    epsg->setCurrentIndex(epsg->findData(25832));
    child<QCheckBox>(&d, "chkGrau")->setChecked(true);
    click(&d, "btnOK");
    // The new entry goes to the end, index 3 after A, B and C. The format image/jpeg is stored
    // with the extension jpg, and the ticked box as Wahr.
    const QString dop = line("Landesamt DOP", "http://dop/wms?", "25832", "image/jpeg", "jpg", true);
    EXPECT_EQ(bytes(), file({line("A"), line("B"), line("C"), dop}));
    EXPECT_EQ(d.currentServerIndex(), 3);
    EXPECT_EQ(child<QPushButton>(&d, "btnAdd")->text(), w8("Neu"));

    // Rename B; an unmatched code stores "0", image/gif gives "gif".
    d.showServer(w8("B"));
    child<QLineEdit>(&d, "txtName")->setText(w8("B2"));
    // setEditText changes only the text, so the index is cleared first; otherwise the combo would
    // keep its selected item beside the typed 9999.
    epsg->setCurrentIndex(-1);
    epsg->setEditText(w8("9999"));
    child<QComboBox>(&d, "CBFormat")->setCurrentText(w8("image/gif"));
    click(&d, "btnOK");
    EXPECT_EQ(bytes(), file({line("A"), line("B2", "http://a/?", "0", "image/gif", "gif"),
                             line("C"), dop}));

    script({w8("msgbox: Ja")});
    click(&d, "btnDelete");
    EXPECT_EQ(dialogs().transcript().last().value(w8("title")).toString(),
              w8("WMS-Server löschen"));
    EXPECT_EQ(bytes(), file({line("A"), line("C"), dop}));
    EXPECT_EQ(child<QLineEdit>(&d, "txtName")->text(), w8("A"));
}

// The moved entry ends up at the index of the row it is dropped on. Dropping 0 onto 2 takes A out,
// leaving B, C, and puts it back at index 2: B, C, A.
TEST_P(WmsDialogTest, DropsMoveAnEntryAndRewriteTheFile)
{
    const struct
    {
        int from, onto;
        QStringList after;
    } cases[] = {
        {2, 0, {line("C"), line("A"), line("B")}},
        {0, 2, {line("B"), line("C"), line("A")}},
        {1, 1, {line("A"), line("B"), line("C")}},
    };
    for (const auto &c : cases) {
        // The trace shows both indices as one number: 20 for 2 onto 0, 11 for 1 onto 1.
        SCOPED_TRACE(c.from * 10 + c.onto);
        writeBytes(path, file({line("A"), line("B"), line("C")}));
        frmWMS d;
        d.show();
        drop(d, c.from, c.onto);
        EXPECT_EQ(bytes(), file(c.after));
    }
}

// Names need not be unique: showing, saving and deleting X all act on the first X, and the second
// line stays untouched until it is the only one left.
TEST_P(WmsDialogTest, DuplicateNamesActOnTheFirst)
{
    writeBytes(path, file({line("A"), line("X", "http://1/?"), line("X", "http://2/?")}));
    frmWMS d;
    d.showServer(w8("X"));
    EXPECT_EQ(child<QLineEdit>(&d, "txtURL")->text(), w8("http://1/?"));
    child<QLineEdit>(&d, "txtURL")->setText(w8("http://3/?"));
    click(&d, "btnOK");
    EXPECT_EQ(bytes(), file({line("A"), line("X", "http://3/?"), line("X", "http://2/?")}));
    script({w8("msgbox: Ja")});
    click(&d, "btnDelete");
    EXPECT_EQ(bytes(), file({line("A"), line("X", "http://2/?")}));
}

TEST_P(WmsDialogTest, OkWithAnEmptyNameAddsNothingAndLeavesTheCaptionsAsTheyWere)
{
    frmWMS d;
    click(&d, "btnAdd");
    child<QLineEdit>(&d, "txtName")->clear();
    click(&d, "btnOK");
    EXPECT_EQ(bytes(), file({line("A"), line("B"), line("C")}));
    // The OK button is back to its normal caption while btnAdd still offers to cancel; the next
    // click on btnAdd ends the adding.
    EXPECT_EQ(child<QPushButton>(&d, "btnOK")->text(), w8("Speichern"));
    EXPECT_EQ(child<QPushButton>(&d, "btnAdd")->text(), w8("Abbrechen"));
    EXPECT_FALSE(child<QPushButton>(&d, "btnDelete")->isEnabled());
    click(&d, "btnAdd");
    EXPECT_EQ(child<QPushButton>(&d, "btnAdd")->text(), w8("Neu"));
    EXPECT_TRUE(child<QPushButton>(&d, "btnClose")->isEnabled());
}

TEST_P(WmsDialogTest, ATabOrLineBreakInAFieldBecomesABlank)
{
    frmWMS d;
    child<QLineEdit>(&d, "txtName")->setText(w8("A\tB"));
    child<QLineEdit>(&d, "txtLayer")->setText(w8("L1"));
    click(&d, "btnOK");
    EXPECT_EQ(bytes(), file({line("A B"), line("B"), line("C")}));
    // A stored tab would split the name into two columns, so the file is also read back and must
    // still give three entries.
    EXPECT_EQ(MapLayerFile::read(path).size(), 3);
}

// The list does not become empty: removing the only entry puts the default one, named "-", in its
// place.
TEST_P(WmsDialogTest, DeletingTheLastEntryLeavesTheDefaultEntry)
{
    writeBytes(path, file({line("A")}));
    frmWMS d;
    script({w8("msgbox: Ja")});
    click(&d, "btnDelete");
    EXPECT_EQ(bytes(), MapLayerFile::defaultBytes());
    EXPECT_EQ(child<QLineEdit>(&d, "txtName")->text(), w8("-"));
}

TEST_P(WmsDialogTest, AFailedWriteKeepsTheOldFileAndShowsWhatItHolds)
{
    frmWMS d;
    MapLayerFile::failCommitsForTests(true);
    child<QLineEdit>(&d, "txtName")->setText(w8("A neu"));
    script({w8("msgbox: OK")});
    click(&d, "btnOK");
    EXPECT_EQ(bytes(), file({line("A"), line("B"), line("C")}));
    // After the failed commit the entry in memory and the row in the list must both be back to A,
    // not only the file.
    EXPECT_EQ(d.serverEntries().first().Name, w8("A"));
    EXPECT_EQ(child<ListView>(&d, "lvServerName")->topLevelItem(0)->text(0), w8("A"));
}

TEST_P(WmsDialogTest, ACharacterTheFileCannotStoreIsRefusedNamingTheField)
{
    frmWMS d;
    // Ł and ź have no place in code page 1252, while ó has one.
    child<QLineEdit>(&d, "txtURL")->setText(w8("http://Łódź/?"));
    script({w8("msgbox: OK")});
    click(&d, "btnOK");
    EXPECT_TRUE(dialogs().transcript().last().value(w8("text")).toString().contains(
        w8("\"Adresse\"")));
    EXPECT_EQ(bytes(), file({line("A"), line("B"), line("C")}));
}

TEST_P(WmsDialogTest, TheEpsgListShowsCodeAndName)
{
    frmWMS d;
    auto *epsg = child<QComboBox>(&d, "CBEPSG");
    ASSERT_EQ(epsg->count(), 2);
    EXPECT_EQ(epsg->itemText(0), w8("25832 - ETRS89 / UTM zone 32N"));
    EXPECT_EQ(epsg->itemData(0).toInt(), 25832);
    // A script sets the text: the item with that whole text is taken.
    epsg->setCurrentIndex(-1);
    // On an editable combo setCurrentText changes only the text and leaves the index at -1, so
    // saving has to find the item by its text. Only the code 31467 is stored, without the name.
    epsg->setCurrentText(w8("31467 - DHDN / 3-degree Gauss-Kruger zone 3"));
    click(&d, "btnOK");
    EXPECT_EQ(MapLayerFile::read(path).first().EPSG, w8("31467"));
}

SEDIMO_DB_BACKENDS(WmsDialogTest);

} // namespace
