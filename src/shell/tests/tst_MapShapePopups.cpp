/*
 * Triggers the main window's geometry and vertex entries and checks what they leave behind. Ids
 * travel through the "Tag" property: a test writes it on a menu or entry, queues the dialog
 * answers with script(), triggers the entry, then reads the Tag and the tables again. The context
 * menu tests start one step earlier, at the map window, which builds the menu from the geometry
 * placed in edit.aktShape. The city register's entries are tried with a stub window, once closed
 * and once open. Answers are consumed in order, so script() has to come before the trigger it
 * serves.
 */
#include "shell/frmMain.h"

#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_opener.h"
#include "map/MapWindows.h"
#include "map/frmKartierungLayer.h"
#include "shapes/clsPolygon.h"
#include "core/Navigation_values.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The main window's entries for the map's geometries and vertices, over a
// triangle of three vertices (ShapeID 4, a feature outline).
class MapShapePopups : public FullSchemaDbTest
{
protected:
    // A skip raised in the base SetUp() only returns from that function, hence the check of
    // IsSkipped() here. In that case main stays null and nothing is inserted.
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
        execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, "
                  "ShapeColor, ParentID) VALUES (4, 1, 1, 1, 5, 0, 0)"));
        execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                  "ShapeKoordY, ShapeKoordZ) VALUES (4, 1, 3500, 5800, 0), "
                  "(4, 2, 3525, 5800, 0), (4, 3, 3500, 5825, 0)"));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. Deleting a null pointer does
        // nothing, so this also holds after a skipped SetUp().
        delete main.data();
        FullSchemaDbTest::TearDown();
    }
    // Some Tags sit on a popup menu, others on an action, so both kinds are searched, the menu
    // first. The result is null if neither bears the name; tag() and the tests dereference it
    // directly, so the name has to exist in the main window.
    QObject *holder(const QString &name) const
    {
        if (QMenu *m = main->findChild<QMenu *>(name))
            return m;
        return main->findChild<QAction *>(name);
    }
    // A missing or disabled entry fails here under its name and is not triggered. The assertion
    // leaves only this helper, so the calling test runs on to its own expectations.
    void trigger(const QString &entry)
    {
        QAction *a = main->findChild<QAction *>(entry);
        ASSERT_TRUE(a && a->isEnabled()) << entry.toStdString();
        a->trigger();
    }
    QString tag(const QString &name) const { return holder(name)->property("Tag").toString(); }
    // Probes the vertex numbers 1 to 5 one by one, so a gap shows up as a missing number: vertices
    // 1, 2 and 4 would give "1,2,4". A number above 5 would not be noticed.
    QString numbers()
    {
        QStringList out;
        for (int k = 1; k <= 5; ++k)
            if (scalarRaw(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 4 AND "
                            "ShapeKoordNumber = %1")
                              .arg(k))
                    .toInt())
                out << QString::number(k);
        return out.join(QLatin1Char(','));
    }

    QPointer<frmMain> main;
};

TEST_P(MapShapePopups, VertexEntriesTakeTheHandedVertexAndLeaveTheirResult)
{
    // The Tag "4;2" names ShapeID 4 and vertex 2. The typed point is inserted after that vertex,
    // so it becomes number 3 and the former number 3 moves up to 4.
    holder(u("mnuPopUpKoordMap"))->setProperty("Tag", u("4;2"));
    holder(u("PopUpEditKoord"))->setProperty("Tag", u("3525,5800,0"));
    script({u("input: 3512.5,5800.25"), u("msgbox: OK")});
    trigger(u("PopUpInsertKoord"));
    // The entry reports success as "1" in its own Tag, while the menu's Tag is emptied and must be
    // set again before the next entry.
    EXPECT_EQ(tag(u("PopUpInsertKoord")), u("1"));
    EXPECT_EQ(tag(u("mnuPopUpKoordMap")), QString());
    EXPECT_EQ(numbers(), u("1,2,3,4"));
    EXPECT_EQ(scalarRaw(u("SELECT ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeID = 4 AND "
                          "ShapeKoordNumber = 3"))
                  .toDouble(),
              5800.25);

    // Vertex 3 is the one just inserted; its Y goes from 5800.25 to 5801.
    holder(u("mnuPopUpKoordMap"))->setProperty("Tag", u("4;3"));
    script({u("input: 3512.5,5801"), u("msgbox: OK")});
    trigger(u("PopUpEditKoord"));
    EXPECT_EQ(tag(u("PopUpEditKoord")), u("1"));
    EXPECT_EQ(scalarRaw(u("SELECT ShapeKoordY FROM tbShapeKoordinaten WHERE ShapeID = 4 AND "
                          "ShapeKoordNumber = 3"))
                  .toDouble(),
              5801);

    // Deleting asks first and closes the gap afterwards: of 1,2,3,4 the first vertex goes and the
    // others are numbered 1,2,3 instead of 2,3,4.
    holder(u("mnuPopUpKoordMap"))->setProperty("Tag", u("4;1"));
    script({u("msgbox: Ja"), u("msgbox: OK")});
    trigger(u("PopUpDeleteKoord"));
    EXPECT_EQ(tag(u("PopUpDeleteKoord")), u("1"));
    EXPECT_EQ(numbers(), u("1,2,3"));
    // No answer may be left over, which proves that each scripted dialog really appeared.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

TEST_P(MapShapePopups, DeleteShapeAsksAndEmptiesItsTag)
{
    holder(u("mnuDeleteShape"))->setProperty("Tag", u("4"));
    script({u("msgbox: Nein")});
    trigger(u("mnuDeleteShape"));
    // Declining keeps the row but still uses up the Tag, so the second round has to write it anew.
    EXPECT_EQ(tag(u("mnuDeleteShape")), QString());
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 4")).toInt(), 1);

    holder(u("mnuDeleteShape"))->setProperty("Tag", u("4"));
    script({u("msgbox: Ja")});
    trigger(u("mnuDeleteShape"));
    EXPECT_EQ(tag(u("mnuDeleteShape")), QString());
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 4")).toInt(), 0);
    // The vertices go together with their geometry.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = 4")).toInt(), 0);
}

// The map's context menu on a geometry under the pointer.
class MapContextMenu : public MapShapePopups
{
protected:
    // The windows must be registered before the opener can create one. The cast gives null if
    // something other than the map window comes back, which the tests assert against.
    frmKartierungLayer *openMap()
    {
        Map::registerWindows();
        return qobject_cast<frmKartierungLayer *>(Navigation::LoadNewDoc(43).data());
    }
    // Builds the geometry in memory only. Its id ties it to the table: 4 is the row from SetUp(),
    // so deleting it through the menu can be checked there.
    static std::shared_ptr<clsPolygon> shape(qint32 id, qint16 kind, qint32 parent = 0)
    {
        auto p = std::make_shared<clsPolygon>();
        p->Create(PointList{{0, 0}, {10, 0}, {10, 10}}, id, kind, -1, 0, 1, 1, QString(),
                  parent ? 5 : 1, true, -1, -1, 0, -1, -1, 1, 0, 0, parent);
        return p;
    }
    // Searches the dialog transcript backwards for the latest menu and returns its entries, or an
    // empty list if there was none. An earlier menu is found too, so this cannot prove that a call
    // showed no menu; kindsSince() serves for that.
    QStringList lastMenuEntries()
    {
        // Compares iterators from separate transcript() calls and therefore relies on both calls
        // giving the same container.
        for (auto it = dialogs().transcript().crbegin(); it != dialogs().transcript().crend(); ++it)
            if (it->value(u("kind")).toString() == u("menu")) {
                QStringList names;
                for (const QJsonValue &v : it->value(u("buttons")).toArray())
                    names << v.toString();
                return names;
            }
        return {};
    }
};

TEST_P(MapContextMenu, DeleteIsOfferedInTheDrawingModeAndReloadsWhenChosen)
{
    Navigation::setAktUserID(1);
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    // Viewing mode: the group entry only.
    w->mapMode = 1;
    w->edit.aktShape = shape(4, 5);
    script({u("menu: <cancel>")});
    w->showShapeContextMenu(5, 5);
    EXPECT_EQ(lastMenuEntries(), QStringList({u("mnuPopUpEditTag_0")}));
    EXPECT_EQ(tag(u("mnuDeleteShape")), QString());

    // Drawing mode: "Objekt löschen" too; choosing it deletes the geometry
    // and the map forgets its markers.
    w->mapMode = 2;
    w->edit.aktShape = shape(4, 5);
    // The menu answer is the object name of the entry to choose; the message box it raises takes
    // the next answer.
    script({u("menu: mnuDeleteShape"), u("msgbox: Ja")});
    w->showShapeContextMenu(5, 5);
    EXPECT_EQ(lastMenuEntries(), QStringList({u("mnuPopUpEditTag_0"), u("mnuDeleteShape")}));
    // SEDIMO_SHOT_DIR keeps the menu as it was set up for a person to look at.
    if (!qEnvironmentVariableIsEmpty("SEDIMO_SHOT_DIR"))
        if (auto *menu = main->findChild<QMenu *>(u("mnuPopUpDeleteShape"))) {
            menu->adjustSize();
            menu->grab().save(qEnvironmentVariable("SEDIMO_SHOT_DIR") + u("/map-shape-menu.png"));
        }
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeID = 4")).toInt(), 0);
    EXPECT_FALSE(w->edit.koordMarkers);
    EXPECT_EQ(w->edit.parentShapeID, 0);
    EXPECT_TRUE(dialogs().remaining().isEmpty());
}

TEST_P(MapContextMenu, APictureGetsItsOwnMenuAndAGeometryTheUserMayNotChangeNone)
{
    // A user without rights on the excavation.
    Navigation::setAktUserID(7);
    execRaw(u("DELETE FROM tbUserRights WHERE UserID = 7"));
    frmKartierungLayer *w = openMap();
    ASSERT_NE(w, nullptr);
    w->edit.aktShape = shape(4, 5);
    // Remembers the transcript's position, so that an empty kindsSince(before) shows that neither
    // a menu nor a dialog appeared.
    const int before = mark();
    w->showShapeContextMenu(5, 5);
    EXPECT_TRUE(kindsSince(before).isEmpty());

    // Kind 100 brings up the picture menu although the user is still the one without rights.
    // Cancelling it leaves its Tag empty.
    w->edit.aktShape = shape(77, 100);
    script({u("menu: <cancel>")});
    w->showShapeContextMenu(5, 5);
    EXPECT_TRUE(lastMenuEntries().contains(u("mnuDrawOrder_0")));
    EXPECT_EQ(tag(u("popupMnuGeoPic")), QString());
}

// Stands in for the city register: counts the calls of its two members.
class CityRegisterStub : public QWidget
{
    Q_OBJECT
public:
    // Q_INVOKABLE makes the member callable by name through the meta-object, so a caller need not
    // know this class. The name and argument are noted as text to be compared with the expected
    // call.
    Q_INVOKABLE qint32 BDZuordnen(qint32 FndStID)
    {
        calls << QStringLiteral("BDZuordnen %1").arg(FndStID);
        return 1;
    }
    Q_INVOKABLE qint32 NewFndStIDForShape(qint32 ShapeID)
    {
        calls << QStringLiteral("NewFndStIDForShape %1").arg(ShapeID);
        return 1;
    }
    QStringList calls;
};

TEST_P(MapShapePopups, TheCityRegistersEntriesCallItOnlyWhileItIsOpen)
{
    Module1::setIsZr(true);
    // Stays null until the factory below runs and thus tells whether the window was created.
    QPointer<CityRegisterStub> stub;
    Navigation::registerWindow(u("frmFndStelleZr"), [&stub](qint16) -> QWidget * {
        stub = new CityRegisterStub;
        return stub;
    });
    // The holder is the object whose Tag carries the id. For the second entry that is
    // mnuDeleteShape and not the entry itself.
    const struct
    {
        const char *entry;
        const char *holder;
        const char *call;
    } cases[] = {
        {"mnuPopUpBDZO", "mnuPopUpBDZO", "BDZuordnen 13"},
        {"mnuShapeNewFndStID", "mnuDeleteShape", "NewFndStIDForShape 13"},
    };
    // Closed: nothing is opened, the Tag goes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        holder(u(c.holder))->setProperty("Tag", u("13"));
        trigger(u(c.entry));
        EXPECT_EQ(tag(u(c.holder)), QString());
        EXPECT_TRUE(stub.isNull());
    }
    // Opening the window runs the registered factory, which fills stub.
    ASSERT_TRUE(Navigation::LoadNewDoc(8));
    ASSERT_FALSE(stub.isNull());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // Cleared for each case, so the comparison demands exactly one call from this entry.
        stub->calls.clear();
        holder(u(c.holder))->setProperty("Tag", u("13"));
        trigger(u(c.entry));
        EXPECT_EQ(stub->calls, QStringList{u(c.call)});
        EXPECT_EQ(tag(u(c.holder)), QString());
    }
    // The factory refers to the local variable stub, so its registration is replaced before the
    // function ends. The global setIsZr switch is put back as well.
    Navigation::registerWindow(u("frmFndStelleZr"), {});
    Module1::setIsZr(false);
}

// A TEST_P runs only for a fixture that is instantiated, and the derived fixture has tests of its
// own, so both need the macro.
SEDIMO_DB_BACKENDS(MapShapePopups);
SEDIMO_DB_BACKENDS(MapContextMenu);

} // namespace

#include "tst_MapShapePopups.moc"
