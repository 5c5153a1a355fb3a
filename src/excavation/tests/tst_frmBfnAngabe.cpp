// The feature detail dialog (document 6) on both database kinds:
// its two modes, the number boxes, what a store writes (row, audit row and
// the feature's map point), deleting with the deletion log, and the pick
// from the map.
#include "ExcavationTestIds.h"
#include "excavation/ExcavationWindows.h"
#include "excavation/frmBfnAngabe.h"

#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_opener.h"
#include "map/Module1_shapes.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/TestDb.h"
#include "testsupport/StandInMain.h"

#include <QApplication>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// SetUp inserts a tbAuswahl row with this id, so the kind box can list it as "Länge".
constexpr qint32 Laenge = 5100; // a kind other than the coordinate point

// Borrowed pointers: the dialog owns the widgets, so a copy is good only while that dialog lives.
// The tests fetch a new set each time a handler runs.
struct AngabeControls
{
    DataCombo *kind = nullptr;
    QLineEdit *wert = nullptr, *hoehe = nullptr, *x = nullptr, *y = nullptr;
    QRadioButton *local = nullptr, *global = nullptr;
    QPushButton *ok = nullptr, *add = nullptr, *cancel = nullptr, *del = nullptr, *map = nullptr;
};

// Looks each control up by object name. findChild returns null for a name or type that does not
// match, so renaming a control in the dialog makes the tests dereference null here.
AngabeControls angabeControlsOf(QDialog *d)
{
    AngabeControls c;
    c.kind = d->findChild<DataCombo *>(u("DataComboBefAngabe"));
    c.wert = d->findChild<QLineEdit *>(u("txtWert"));
    c.hoehe = d->findChild<QLineEdit *>(u("txtHoehe"));
    c.x = d->findChild<QLineEdit *>(u("txtXKoordinate"));
    c.y = d->findChild<QLineEdit *>(u("txtYKoordinate"));
    c.local = d->findChild<QRadioButton *>(u("OptKoordSys(0)"));
    c.global = d->findChild<QRadioButton *>(u("OptKoordSys(1)"));
    c.ok = d->findChild<QPushButton *>(u("btnAktualisieren"));
    c.add = d->findChild<QPushButton *>(u("btnAdd"));
    c.cancel = d->findChild<QPushButton *>(u("btnCancel"));
    c.del = d->findChild<QPushButton *>(u("btnDelete"));
    c.map = d->findChild<QPushButton *>(u("btnAusKarte"));
    return c;
}

class FeatureDetailDialog : public FullSchemaDbTest
{
protected:
    // The base fixture comes first because the statements below need its database. A skip or fatal
    // failure inside the base call returns only from that call, so it has to be tested again
    // before going on.
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // What is known about the schema outlives a single test; another test may have dropped
        // tables, so each one starts by forgetting it.
        Module1::resetSchemaFlagsForTests();
        execRaw(u("DELETE FROM tbUserRights"));
        execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (1, 1, 1)"));
        Navigation::setAktUserID(1);
        // Feature 500 belongs to excavation 40. Excavation 41 exists so that a test can make a
        // different one current while it works on that feature.
        execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (40, 'Grabung A'), "
                  "(41, 'Burgberg')"));
        Navigation::setAktAsgID(40);
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (500, '12', 40)"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, Sortierung, AuswahlKategorie) "
                  "VALUES (5100, 7, 2, 'Länge')"));
        main = StandInMain::open();
        Excavation::registerWindows();
    }
    // Runs after a skipped SetUp too, when main is still null. The settings put back here are
    // global and would otherwise leak into the next test.
    void TearDown() override
    {
        StandInMain::close(main);
        // The map tests register a factory that captures their local variables by reference.
        // Replacing it with an empty one keeps a later test from calling into a finished stack
        // frame.
        Navigation::registerWindow(u("frmKartierungLayer"), {});
        Module1::setMapAvailable(false);
        Navigation::setAktAsgID(0);
        Navigation::setAktUserID(0);
        Navigation::setGotoNew(false);
        Navigation::setGotoID(QString());
        Module1::setIsExtendedMode(false);
        mDBHelper::setDeleteProtocolKind(m_protocolKind);
        Module1::resetSchemaFlagsForTests();
        FullSchemaDbTest::TearDown();
    }

    // Opens document 6 for the feature on a row (0: a new one); the handler
    // plays the user and must leave the dialog closed or hidden.
    void open(qint32 subID, const std::function<void(QDialog *, AngabeControls &)> &handler)
    {
        bool ran = false;
        // The lambda refers to ran and handler in this call's frame, so it is valid only until
        // open returns. A test that lets the dialog appear again later must first set a handler of
        // its own.
        dialogs().setDialogHandler(u("frmBfnAngabe"), [&](QDialog *d) {
            ran = true;
            AngabeControls c = angabeControlsOf(d);
            handler(d, c);
        });
        Navigation::setGotoSub(Feature, subID, 0);
        Navigation::LoadNewDoc(6);
        // Deferred deletes are otherwise left to an event loop. Sending them here means that a
        // dialog released with deleteLater is really gone when open returns, so a QPointer that is
        // still set proves the dialog was kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Many expectations sit inside the handlers; without this check a dialog that never
        // appeared would let them pass unnoticed.
        EXPECT_TRUE(ran) << "the dialog was not shown";
    }
    // Stores a new feature detail of the kind with the four texts.
    void storeNew(const char *kind, const char *x, const char *y, const char *h, const char *w = "",
                  bool global = false)
    {
        // Checks nothing about the result, so callers look at the tables. It suits only entries
        // the dialog accepts, since a refused one would leave the dialog open.
        open(0, [&](QDialog *, AngabeControls &c) {
            c.kind->pickText(u(kind));
            c.x->setText(u(x));
            c.y->setText(u(y));
            c.hoehe->setText(u(h));
            c.wert->setText(u(w));
            (global ? c.global : c.local)->setChecked(true);
            c.ok->click();
        });
    }
    // Writes straight to the table, past the dialog, so the row gets neither a map point nor an
    // audit row. Both %1 marks take the id: row 8 gets the mGUID 'g8'. The numbers are formatted
    // with a decimal point whatever the locale, as SQL needs.
    qint32 addRow(qint32 id, qint32 kind, double x, double y, double h, const char *lastChange)
    {
        execRaw(u("INSERT INTO tbBefAngabe (BfnAngabeID, BfnID, BefAngabe, XKoord, YKoord, Hoehe, "
                  "Wert, GlobalLokal, mGUID, LastChange) VALUES (%1, 500, %2, %3, %4, %5, 0, 2, "
                  "'g%1', '%6')")
                    .arg(id)
                    .arg(kind)
                    .arg(x, 0, 'f', 6)
                    .arg(y, 0, 'f', 6)
                    .arg(h, 0, 'f', 6)
                    .arg(QLatin1String(lastChange)));
        return id;
    }
    // A stored coordinate point of the feature at (10, 20, 30) with its map
    // point there.
    void storedPointWithMapPoint()
    {
        // 961 is the id behind the kind listed as "Koordinatenpunkt".
        addRow(7, 961, 10, 20, 30, "2020-01-01 10:00:00");
        bool isNew = false;
        qint32 colour = 3302600;
        // Excavation 40, the feature, 8, type 1 and the colour match what the dialog writes for
        // its own map point. The dialog therefore finds this shape and moves it instead of adding
        // a second one.
        const qint32 shape =
            Module1::getShapeIDForObject(40, Feature, 8, colour, u("x"), 1, false, isNew, 0);
        Module1::addShapeKoord(shape, 10, 20, 30);
    }
    // When the database refuses the rows of table, OK on a new coordinate
    // point reports it once, in the save (as a refused row is reported),
    // stores neither the row nor its map point nor its audit row, and keeps
    // the new entry pending with what was typed; OK once the database takes
    // it stores all three once.
    void expectARefusedStoreKeepsTheEntryPending(const char *table)
    {
        storedPointWithMapPoint();
        refuseInserts(table);
        // Answers exactly one error box. A second report of the same failure would have no answer
        // waiting and would show up in the check of unexpected dialogs at the end.
        script({"error: 2"});
        open(0, [&](QDialog *d, AngabeControls &c) {
            c.kind->pickText(u("Koordinatenpunkt"));
            c.x->setText(u("11"));
            c.y->setText(u("21"));
            c.hoehe->setText(u("31"));
            // Taken right before the click, so that kindsSince covers this one store and nothing
            // shown earlier.
            const int m = mark();
            c.ok->click();
            EXPECT_EQ(kindsSince(m), QStringList{u("error")});
            EXPECT_EQ(ErrPtnr::lastReport().proc, u("Navigieren"));
            EXPECT_TRUE(d->isVisible()) << "a failed store keeps the dialog open";
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe")), 1);
            EXPECT_EQ(vertices(), u("10.000 20.000 30.000"));
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
            EXPECT_EQ(c.x->text(), u("11"));
            auto *f = qobject_cast<frmBfnAngabe *>(d);
            // A failing ASSERT leaves only this handler, not the test; the checks after open still
            // run.
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->UpdateModus) << "the new entry is still pending";
            // Nothing is typed again before the second OK, so the kind and the texts stored now
            // must come from the entry that survived the failure.
            allowInserts(table);
            c.ok->click();
            EXPECT_FALSE(d->isVisible()) << "the stored entry closes the dialog";
        });
        // Row 7 from the preparation plus the new one; a first attempt that had left its row
        // behind would give 3.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe")), 2);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe WHERE Hoehe = 31")), 1);
        EXPECT_EQ(vertices(), u("11.000 21.000 31.000"));
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 1);
        // Stores are logged under 'tbBfnAngabe', although the rows live in tbBefAngabe. Deletes
        // are logged under 'tbBefAngabe', so a query on the log has to use the right spelling for
        // each.
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbBfnAngabe' AND "
                          "Vorgang = 'angelegt'")),
                  1);
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
    }
    qint64 count(const QString &sql) { return scalarRaw(sql).toLongLong(); }
    // Lists the vertices of every shape in the table, joined by semicolons, and gives an empty
    // string when there are none. A stray second map point therefore changes the result as well:
    // one point reads "10.000 20.000 30.000".
    QString vertices()
    {
        Recordset r = Navigation::executeSQL(
            u("SELECT ShapeKoordX, ShapeKoordY, ShapeKoordZ FROM tbShapeKoordinaten "
              "ORDER BY ShapeKoordNumber"));
        QStringList out;
        for (; !r.isEOF(); r.moveNext())
            out << QStringLiteral("%1 %2 %3")
                       .arg(r.field(0).toDouble(), 0, 'f', 3)
                       .arg(r.field(1).toDouble(), 0, 'f', 3)
                       .arg(r.field(2).toDouble(), 0, 'f', 3);
        return out.join(QLatin1Char(';'));
    }
    // The message texts shown since the last forgetMessages.
    QStringList messages() const
    {
        // Only entries of kind msgbox count; error reports stay out of this list and are checked
        // through kindsSince or the script.
        QStringList out;
        const QList<QJsonObject> &all = dialogs().transcript();
        for (qsizetype i = m_seen; i < all.size(); ++i)
            if (all[i].value(u("kind")).toString() == QLatin1String("msgbox"))
                out << all[i].value(u("text")).toString();
        return out;
    }
    // The transcript itself is kept and only the starting index moves, past entries of all kinds.
    void forgetMessages() { m_seen = dialogs().transcript().size(); }
    qsizetype m_seen = 0;

    QPointer<QMainWindow> main;
    // Read when the fixture object is built, before a test body can change the setting, so
    // TearDown has the earlier value to put back.
    int m_protocolKind = mDBHelper::deleteProtocolKind();
};

// In this mode btnAdd serves as the Cancel button and btnCancel is hidden; the view mode below has
// it the other way round.
TEST_P(FeatureDetailDialog, NewModeOffersKindOkAndCancelOnly)
{
    open(0, [&](QDialog *d, AngabeControls &c) {
        EXPECT_EQ(d->windowTitle(), u("Befundangabe zu Befund Nr : 12"));
        EXPECT_TRUE(c.kind->isEnabled());
        EXPECT_TRUE(c.ok->isVisibleTo(d));
        EXPECT_TRUE(c.ok->isDefault());
        EXPECT_TRUE(c.add->isVisibleTo(d));
        EXPECT_EQ(c.add->text(), u("Cancel"));
        EXPECT_FALSE(c.cancel->isVisibleTo(d));
        EXPECT_FALSE(c.del->isEnabled());
        EXPECT_FALSE(c.map->isVisibleTo(d)) << "no map in this run";
        expectCaptionsFit(d);
        c.add->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe")), 0);
}

TEST_P(FeatureDetailDialog, ViewModeShowsTheRowWithKindLocked)
{
    addRow(7, Laenge, 0, 0, 101.25, "2020-01-01 10:00:00");
    // addRow always writes a Wert of 0, so the value to be shown is set afterwards. A GlobalLokal
    // of 2 is what selects the global radio button.
    execRaw(u("UPDATE tbBefAngabe SET Wert = 1234.5, GlobalLokal = 2 WHERE BfnAngabeID = 7"));
    open(7, [&](QDialog *d, AngabeControls &c) {
        EXPECT_EQ(c.kind->text(), u("Länge"));
        EXPECT_FALSE(c.kind->isEnabled());
        EXPECT_TRUE(c.ok->isVisible());
        EXPECT_FALSE(c.add->isVisible());
        EXPECT_TRUE(c.cancel->isVisible());
        EXPECT_TRUE(c.del->isEnabled());
        // Six decimals with a decimal comma and no thousands separator: 1234.5 becomes
        // "1234,500000".
        EXPECT_EQ(c.wert->text(), u("1234,500000"));
        EXPECT_EQ(c.hoehe->text(), u("101,250000"));
        EXPECT_EQ(c.x->text(), QString()) << "a stored 0 shows as an empty box";
        EXPECT_TRUE(c.global->isChecked());
        expectCaptionsFit(d);
        c.cancel->click();
    });
}

TEST_P(FeatureDetailDialog, LeavingANumberBoxShowsItInGermanFormOrKeepsTheFocus)
{
    // A point before a comma is a thousands mark ("1.234,5" is 1234.5), while a point alone is the
    // decimal sign ("12.5" is 12.5). The seventh decimal of -0,1234567 is rounded into the sixth,
    // giving -0,123457. An empty box is accepted and stays empty.
    struct Case
    {
        const char *typed;
        const char *shown; // nullptr: refused
    } cases[] = {{"1.234,5", "1234,500000"},
                 {"12.5", "12,500000"},
                 {"", ""},
                 {"-0,1234567", "-0,123457"},
                 {"abc", nullptr}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        if (!k.shown)
            script({"msgbox: OK"});
        open(0, [&](QDialog *d, AngabeControls &c) {
            // Focus changes reach the boxes only in the active window; without activation, moving
            // on to txtHoehe would not count as leaving txtWert.
            d->activateWindow();
            QApplication::setActiveWindow(d);
            c.wert->setFocus();
            QTest::keyClicks(c.wert, u(k.typed));
            c.hoehe->setFocus();
            // Whatever leaving the box has queued, and whatever that queues in turn, must have run
            // before the text and the focus are checked.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            if (k.shown) {
                EXPECT_EQ(c.wert->text(), u(k.shown));
            } else {
                EXPECT_EQ(messages().value(0), u("Bitte eine gültige Nummer eingeben!"));
                EXPECT_EQ(c.wert->text(), u(k.typed));
                EXPECT_TRUE(c.wert->hasFocus()) << "the focus stays in the bad box";
            }
            // Empties the box so that the text "abc" is not still in it when the entry is
            // cancelled.
            c.wert->clear();
            c.add->click();
        });
        // The refused case reads messages().value(0), which must be its own message and not one
        // from an earlier case.
        forgetMessages();
    }
}

TEST_P(FeatureDetailDialog, StoreWritesNumbersOrRefusesWithItsMessages)
{
    // Zeros in any spelling count as nothing entered, as the second case shows. In the third, 5
    // and -5 add up to 0 but are still values and are stored. The last has two bad boxes, and one
    // OK reports both, in the order of x before height.
    struct Case
    {
        const char *x, *y, *h, *w;
        std::vector<const char *> messages;
        const char *stored; // "Wert XKoord YKoord Hoehe", nullptr: no row
    } cases[] = {
        {"", "", "", "", {"Sie haben keine Werte eingegeben!"}, nullptr},
        {"0", "0,000", "", "0.0", {"Sie haben keine Werte eingegeben!"}, nullptr},
        {"5", "-5", "", "", {}, "0.000 5.000 -5.000 0.000"},
        {"", "", "-2,5", "2,5", {}, "2.500 0.000 0.000 -2.500"},
        {"", "", "", "1.234,5", {}, "1234.500 0.000 0.000 0.000"},
        {"abc",
         "",
         "abc",
         "",
         {"Der Rechtswert ist keine Zahl, überprüfen Sie die Eingabe",
          "Die Höhe ist keine Zahl, überprüfen Sie die Eingabe"},
         nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1|%2|%3|%4").arg(k.x, k.y, k.h, k.w).toStdString());
        execRaw(u("DELETE FROM tbBefAngabe"));
        forgetMessages();
        QStringList lines;
        // Every expected message needs one scripted OK, so the number of lines follows the case.
        for (size_t i = 0; i < k.messages.size(); ++i)
            lines << u("msgbox: OK");
        script(lines);
        open(0, [&](QDialog *d, AngabeControls &c) {
            c.kind->pickText(u("Koordinatenpunkt"));
            c.x->setText(u(k.x));
            c.y->setText(u(k.y));
            c.hoehe->setText(u(k.h));
            c.wert->setText(u(k.w));
            c.ok->click();
            // A refused store leaves the dialog open, and open needs it closed. Closing asks a
            // question first, and Nein lets the dialog go without storing.
            if (d->isVisible()) {
                script({"msgbox: Nein"});
                d->close();
            }
        });
        QStringList expected;
        for (const char *m : k.messages)
            expected << u(m);
        // With a refusal the list ends with the close question. For "abc" in two boxes three texts
        // are shown, and the first two are compared.
        QStringList shown = messages();
        if (!k.stored && !shown.isEmpty())
            shown.removeLast(); // the close question
        EXPECT_EQ(shown, expected);
        if (k.stored) {
            Recordset r = Navigation::executeSQL(
                u("SELECT Wert, XKoord, YKoord, Hoehe FROM tbBefAngabe WHERE BfnID = 500"));
            ASSERT_FALSE(r.isEOF());
            EXPECT_EQ(QStringLiteral("%1 %2 %3 %4")
                          .arg(r.field(0).toDouble(), 0, 'f', 3)
                          .arg(r.field(1).toDouble(), 0, 'f', 3)
                          .arg(r.field(2).toDouble(), 0, 'f', 3)
                          .arg(r.field(3).toDouble(), 0, 'f', 3),
                      u(k.stored));
            // Each case is a coordinate point, so a map point is set even when only the height or
            // the Wert was entered and x and y are 0.
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 1);
        } else {
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe")), 0);
            EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 0)
                << "a refused store sets no map point";
        }
        // The next case again expects exactly one shape or none, so the map tables are emptied
        // here, vertices before their shapes.
        execRaw(u("DELETE FROM tbShapeKoordinaten"));
        execRaw(u("DELETE FROM tbShapes"));
    }
}

TEST_P(FeatureDetailDialog, CoordinatePointPlacesTheFeaturesSingleMapPoint)
{
    for (bool global : {false, true}) {
        SCOPED_TRACE(global ? "global" : "local");
        execRaw(u("DELETE FROM tbBefAngabe"));
        execRaw(u("DELETE FROM tbShapeKoordinaten"));
        execRaw(u("DELETE FROM tbShapes"));
        // Opened from a window of another excavation: the point stays the
        // feature's own excavation's.
        Navigation::setAktAsgID(41);
        storeNew("Koordinatenpunkt", "3500123,5", "5600456,25", "101,2", "", global);
        // The leading 40 is the excavation of the feature, although 41 is current during the
        // store. The name is built from that excavation's text and the feature number, "Grabung A
        // / 12".
        EXPECT_EQ(scalarRaw(u("SELECT ShapeFndStID || '|' || ShapeBezID || '|' || ShapeArt || '|' "
                              "|| ShapeTyp || '|' || ShapeColor || '|' || ShapeBezeichnung FROM "
                              "tbShapes"))
                      .toString(),
                  u("40|500|8|1|3302600|Grabung A / 12"));
        EXPECT_EQ(vertices(), u("3500123.500 5600456.250 101.200"));
        // The second store leaves global at its default of false, so in the first round both
        // points are local and in the second the system changes between them.
        storeNew("Koordinatenpunkt", "3500200", "5600500", "99");
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 1);
        EXPECT_EQ(vertices(), u("3500200.000 5600500.000 99.000"))
            << "a second point moves the one vertex";
    }
    Navigation::setAktAsgID(40);
    // The audit rows are not cleared between the rounds: two rounds of two stores make 4.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbBfnAngabe' AND "
                      "Vorgang = 'angelegt'")),
              4);
}

TEST_P(FeatureDetailDialog, AFailedStoreLeavesTheMapPointWhereItWas)
{
    storedPointWithMapPoint();
    // The database refuses a height of 666.
    if (isPostgres())
        execRaw(u("ALTER TABLE tbBefAngabe ADD CONSTRAINT refuse666 CHECK (Hoehe <> 666)"));
    else
        execRaw(u("CREATE TRIGGER refuse666 BEFORE INSERT ON tbBefAngabe WHEN NEW.Hoehe = 666 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Closing asks before the refused record is dropped.
    script({"error: 2", "msgbox: Nein"});
    // The script holds one error for the OK click and one Nein for the question on closing, so the
    // handler may cause exactly these two boxes, in this order.
    open(0, [&](QDialog *d, AngabeControls &c) {
        c.kind->pickText(u("Koordinatenpunkt"));
        c.x->setText(u("11"));
        c.y->setText(u("21"));
        c.hoehe->setText(u("666"));
        c.ok->click();
        EXPECT_TRUE(d->isVisible()) << "a failed store keeps the dialog open";
        d->close();
    });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe")), 1);
    // A map point written apart from the row would now stand at 11, 21, 666.
    EXPECT_EQ(vertices(), u("10.000 20.000 30.000"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll")), 0);
}

// The row, the map point and the audit row go together.
TEST_P(FeatureDetailDialog, ARefusedAuditRowStoresNothingAndKeepsTheEntryPending)
{
    // Here the row and the map point could both be written; the refused audit row alone has to
    // undo them.
    expectARefusedStoreKeepsTheEntryPending("tbProtokoll");
}

TEST_P(FeatureDetailDialog, ARefusedMapPointIsReportedOnceAndStoresNothing)
{
    // Here the refusal comes from the vertex table, below the map point, and must still reach the
    // user as a single report from the save.
    expectARefusedStoreKeepsTheEntryPending("tbShapeKoordinaten");
}

TEST_P(FeatureDetailDialog, OtherKindsNeverTouchTheMapPoint)
{
    // All three coordinates are filled in, so only the kind can be what keeps the map tables
    // empty.
    storeNew("Länge", "3500123,5", "5600456,25", "101,2", "3");
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 5100")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 0);
}

TEST_P(FeatureDetailDialog, WithoutShapeTablesThePointIsStoredWithoutMapPoint)
{
    execRaw(u("DROP TABLE tbShapeKoordinaten"));
    execRaw(u("DROP TABLE tbShapes"));
    // Without this, the code could go on believing that the tables just dropped are there.
    Module1::resetSchemaFlagsForTests();
    storeNew("Koordinatenpunkt", "1", "2", "3");
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe WHERE BefAngabe = 961")), 1);
}

TEST_P(FeatureDetailDialog, DeletingOnePointMovesTheMapPointToTheRemainingOne)
{
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    // The dates are set against the ids. Once row 8 is deleted, 7 (2020) and 9 (2019) remain; the
    // map point must go to 7, which was changed last, and not to 9, which has the highest id.
    addRow(7, 961, 10, 20, 30, "2020-01-01 10:00:00");
    addRow(8, 961, 11, 21, 31, "2021-01-01 10:00:00");
    addRow(9, 961, 12, 22, 32, "2019-01-01 10:00:00");
    bool isNew = false;
    qint32 colour = 3302600;
    const qint32 shape =
        Module1::getShapeIDForObject(40, Feature, 8, colour, u("x"), 1, false, isNew, 0);
    // The map point starts at the position of row 8, the newest one, so deleting that row forces
    // it to move.
    Module1::addShapeKoord(shape, 11, 21, 31);

    script({"msgbox: Ja"});
    open(8, [&](QDialog *d, AngabeControls &c) {
        c.del->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(vertices(), u("10.000 20.000 30.000")) << "the remaining point stored last";
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbProtokoll WHERE ProtTable = 'tbBefAngabe' AND "
                      "Vorgang = 'gelöscht' AND ID = 8")),
              1);
    // The deletion log holds the id of the deleted detail, 8, in BFN1ID and not the feature's 500;
    // BFN2ID is 0.
    EXPECT_EQ(scalarRaw(u("SELECT ProtTable || '|' || BFN1ID || '|' || BFN2ID || '|' || mGUID "
                          "FROM tbStratDelProt"))
                  .toString(),
              u("tbBefAngabe|8|0|g8"));

    script({"msgbox: Nein"});
    open(7, [&](QDialog *d, AngabeControls &c) {
        c.del->click();
        EXPECT_FALSE(d->isVisible()) << "No closes the dialog too";
    });
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe")), 2);

    // Deleting 7 leaves row 9 to carry the map point; deleting 9 then removes the last point, and
    // the shape and its vertex have to go with it.
    for (qint32 id : {7, 9}) {
        script({"msgbox: Ja"});
        open(id, [&](QDialog *, AngabeControls &c) { c.del->click(); });
    }
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 0);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten")), 0);
}

// The last point's delete takes the map point along or nothing: when the
// map point cannot be deleted, the point, its map point with its vertex and
// group membership, and the logs stay as they were.
TEST_P(FeatureDetailDialog, DeletingTheLastPointWhoseMapPointIsRefusedKeepsBoth)
{
    Module1::setIsExtendedMode(true);
    mDBHelper::setDeleteProtocolKind(kind());
    storedPointWithMapPoint();
    // A group membership is added so that a delete which cleared the tags and then failed on the
    // shape would be noticed.
    execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor) SELECT ShapeID, "
              "'Gruben', 1, 2 FROM tbShapes"));
    // PostgreSQL triggers call a function, which must exist before the trigger is created; SQLite
    // takes the body inline. Either way the error is raised only when a shape row is deleted.
    if (isPostgres()) {
        execRaw(u("CREATE FUNCTION refuse_shape_delete() RETURNS trigger AS $$ BEGIN RAISE "
                  "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER refuse_shape_delete BEFORE DELETE ON tbShapes FOR EACH ROW "
                  "EXECUTE FUNCTION refuse_shape_delete()"));
    } else {
        execRaw(u("CREATE TRIGGER refuse_shape_delete BEFORE DELETE ON tbShapes BEGIN SELECT "
                  "RAISE(ABORT, 'refused'); END"));
    }

    script({"msgbox: Ja", "error: 2"});
    open(7, [&](QDialog *, AngabeControls &c) { c.del->click(); });
    // Nothing refuses the delete of this row itself; it is still there only because the failed map
    // point delete takes the row's delete back as well.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe WHERE BfnAngabeID = 7")), 1);
    EXPECT_EQ(vertices(), u("10.000 20.000 30.000"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeTags")), 1);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbStratDelProt")), 0);
    EXPECT_TRUE(dialogs().unexpected().isEmpty());
}

TEST_P(FeatureDetailDialog, StoringAnExistingRowWritesAngelegt)
{
    addRow(7, Laenge, 0, 0, 1, "2020-01-01 10:00:00");
    open(7, [&](QDialog *, AngabeControls &c) {
        c.hoehe->setText(u("2,5"));
        c.ok->click();
    });
    EXPECT_EQ(scalarRaw(u("SELECT Hoehe FROM tbBefAngabe WHERE BfnAngabeID = 7")).toDouble(), 2.5);
    // A changed row is logged with the same word, 'angelegt', as a new one. ID is the detail's id,
    // 7, and Bezeichnung holds the feature's id, 500.
    EXPECT_EQ(scalarRaw(u("SELECT ProtTable || '|' || ID || '|' || Bezeichnung || '|' || Vorgang "
                          "FROM tbProtokoll"))
                  .toString(),
              u("tbBfnAngabe|7|500|angelegt"));
}

TEST_P(FeatureDetailDialog, KindNoLongerListedAsksAndAbbrechenCloses)
{
    // No tbAuswahl row has the id 777777, so the kind box has nothing to select and OK asks for a
    // kind.
    addRow(7, 777777, 0, 0, 1, "2020-01-01 10:00:00");
    script({"msgbox: Abbrechen"});
    open(7, [&](QDialog *d, AngabeControls &c) {
        c.hoehe->setText(u("9"));
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(messages().value(0),
              u("Sie haben keine Angabe gewählt.\r\nDrücken Sie OK, um eine zu wählen.\r\n"
                "Drücken Sie Abbrechen, um das Fenster zu schliessen."));
    // The 9 typed into the height box is dropped, and the row keeps its 1.
    EXPECT_EQ(scalarRaw(u("SELECT Hoehe FROM tbBefAngabe")).toDouble(), 1.0);
}

TEST_P(FeatureDetailDialog, PlaceholderKindKeepsTheStoredKind)
{
    addRow(7, Laenge, 0, 0, 1, "2020-01-01 10:00:00");
    open(7, [&](QDialog *d, AngabeControls &c) {
        auto *dlg = qobject_cast<frmBfnAngabe *>(d);
        ASSERT_NE(dlg, nullptr);
        // Binding to 0 leaves the kind box without text. schreibeDaten must still succeed and
        // leave the record's BefAngabe at 5100 rather than put 0 there.
        c.kind->setBoundText(u("0"));
        EXPECT_TRUE(c.kind->text().isEmpty());
        EXPECT_TRUE(dlg->schreibeDaten());
        EXPECT_EQ(dlg->rs.field(u("BefAngabe")).toLong(), Laenge);
        // schreibeDaten has only filled the record, not saved it. The pending change is dropped
        // here so that Cancel meets no open edit.
        dlg->rs.cancelUpdate();
        c.cancel->click();
    });
}

TEST_P(FeatureDetailDialog, AFeatureIdThatIsNoNumberClosesWithoutRow)
{
    bool ran = false;
    dialogs().setDialogHandler(u("frmBfnAngabe"), [&](QDialog *d) {
        ran = true;
        // The dialog closes itself through queued events, so they have to run before it can be
        // seen as hidden.
        QCoreApplication::processEvents();
        EXPECT_FALSE(d->isVisible());
    });
    // Set directly, since setGotoSub takes numbers. The text begins with the id of an existing
    // feature, so reading only the leading digits would wrongly open feature 500.
    Navigation::setGotoID(u("500 OR 1=1"));
    Navigation::setGotoNew(true);
    Navigation::LoadNewDoc(6);
    EXPECT_TRUE(ran);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe")), 0);
}

// The map window as the dialog sees it: its pick mode.
class MapProbe : public QWidget
{
public:
    // The dialog leaves its pick mode on this widget as the dynamic property gettingCoordinate, so
    // a plain QWidget is enough to read it back.
    MapProbe() { setObjectName(u("frmKartierungLayer")); }
};

TEST_P(FeatureDetailDialog, PickFromTheMapHidesAndTheDeliveriesShowTheDialogAgain)
{
    // Must come before the dialog opens, because the map button is shown only when a map is
    // available.
    Module1::setMapAvailable(true);
    QPointer<QWidget> map;
    Navigation::registerWindow(u("frmKartierungLayer"), [&](qint16) {
        map = new MapProbe;
        return map.data();
    });
    QPointer<frmBfnAngabe> dialog;
    open(0, [&](QDialog *d, AngabeControls &c) {
        dialog = qobject_cast<frmBfnAngabe *>(d);
        EXPECT_TRUE(c.map->isVisibleTo(d));
        c.kind->pickText(u("Koordinatenpunkt"));
        // Hides the dialog instead of closing it, which lets open return while the new entry is
        // still pending.
        c.map->click();
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_TRUE(dialog) << "hidden for the pick, the dialog stays loaded";
    ASSERT_TRUE(map);
    EXPECT_EQ(map->property("gettingCoordinate").toInt(), 3);

    bool shown = false;
    // Replaces the handler set by open, whose captured variables are gone by now. It must be in
    // place before takeMapPoint, which shows the dialog again and runs the handler before it
    // returns.
    dialogs().setDialogHandler(u("frmBfnAngabe"), [&](QDialog *d) {
        shown = true;
        AngabeControls c = angabeControlsOf(d);
        EXPECT_EQ(d->windowTitle(), u("Befundangabe zu Befund Nr : 12"));
        EXPECT_EQ(c.kind->text(), u("Koordinatenpunkt"));
        EXPECT_EQ(c.x->text(), u("3500123,456789"));
        EXPECT_EQ(c.y->text(), u("5600000,000000"));
        // Hides the dialog for another pick, so that the length delivered next finds it waiting in
        // the same state.
        c.map->click();
    });
    dialog->takeMapPoint(3500123.4567891, 5600000);
    EXPECT_TRUE(shown);

    dialogs().setDialogHandler(u("frmBfnAngabe"), [&](QDialog *d) {
        AngabeControls c = angabeControlsOf(d);
        EXPECT_EQ(c.x->text(), u("3500123,456789")) << "the earlier pick stays";
        c.ok->click();
    });
    dialog->takeMapLength(12.3456);
    // The picked length is stored with three decimals: 12.3456 becomes 12.346.
    EXPECT_EQ(scalarRaw(u("SELECT Wert FROM tbBefAngabe")).toDouble(), 12.346);
    // No height was typed or picked, so the vertex gets 0. The x value appears as 3500123.457
    // because vertices() prints three decimals.
    EXPECT_EQ(vertices(), u("3500123.457 5600000.000 0.000"));
    delete map.data();
}

TEST_P(FeatureDetailDialog, OpeningAgainWhileHiddenForAPickBringsThePendingRowBack)
{
    Module1::setMapAvailable(true);
    QPointer<QWidget> map;
    Navigation::registerWindow(u("frmKartierungLayer"), [&](qint16) {
        map = new MapProbe;
        return map.data();
    });
    QPointer<QDialog> hidden;
    open(0, [&](QDialog *d, AngabeControls &c) {
        hidden = d;
        c.kind->pickText(u("Länge"));
        c.wert->setText(u("4"));
        c.map->click();
    });
    ASSERT_TRUE(hidden);
    // A second feature is needed so that the next call can ask for a different one than the
    // pending entry belongs to.
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (501, '13', 40)"));
    bool shown = false;
    dialogs().setDialogHandler(u("frmBfnAngabe"), [&](QDialog *d) {
        shown = true;
        EXPECT_EQ(d, hidden.data()) << "one instance";
        AngabeControls c = angabeControlsOf(d);
        EXPECT_EQ(d->windowTitle(), u("Befundangabe zu Befund Nr : 12"));
        EXPECT_EQ(c.kind->text(), u("Länge"));
        EXPECT_EQ(c.wert->text(), u("4"));
        c.ok->click();
    });
    // Asks for a new detail of feature 501, yet the hidden dialog must come back with the title,
    // kind and value of feature 12.
    Navigation::setGotoSub(501, 0, 0);
    Navigation::LoadNewDoc(6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbBefAngabe WHERE BfnID = 500 AND Wert = 4")), 1)
        << "the pending row stays its own feature's";
    delete map.data();
}

// TEST_P bodies run only through an instantiation; this line supplies the database kinds, so it
// has to stay after the fixture.
SEDIMO_DB_BACKENDS(FeatureDetailDialog);

} // namespace
