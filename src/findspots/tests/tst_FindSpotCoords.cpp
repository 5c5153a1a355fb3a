// The coordinates of find spots on both database kinds: the window's
// coordinate list, the centre point derived from corners or outline, the
// coordinate dialog (adding, changing, deleting, outline capture, number
// boxes) and the find spot's map point that follows its centre point.
#include "findspots/FindSpotsWindows.h"
#include "findspots/frmFndStKoord.h"
#include "findspots/frmFndStelle.h"
#include "core_ui/ImageView.h"
#include "findspots/tests/FindSpotTestRows.h"

#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core_ui/DataCombo.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "testsupport/CaptionCheck.h"
#include "FindSpotWindowTest.h"
#include "ListMouse.h"

#include <QFontMetrics>
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

namespace {

// These four values are what FndStKoordArt holds for the kinds that the list shows as
// "Mittelpunkt", "Umriss", "SW-Ecke" and "NO-Ecke". The tests write them straight into the table,
// so they must match the rows of the lookup list; a kind that is not in that list is not shown at
// all.
constexpr qint32 Centre = 1069749512;
constexpr qint32 Outline = 595459203;
constexpr qint32 CornerSW = 1595220598;
constexpr qint32 CornerNO = -1808801175;

// The dialog owns these widgets, so a KoordControls is good only while its dialog lives. Each
// handler gets or builds its own for the dialog it is handed and keeps none for later.
struct KoordControls
{
    DataCombo *kind = nullptr;
    QLineEdit *x = nullptr, *y = nullptr, *z = nullptr;
    QPushButton *ok = nullptr, *add = nullptr, *cancel = nullptr, *del = nullptr, *map = nullptr;
    QLabel *nr = nullptr;
};

// The controls are found by object name. findChild gives a null pointer for a name it does not
// find, so a control renamed in the dialog has to be renamed here as well.
KoordControls koordControlsOf(QDialog *d)
{
    KoordControls c;
    c.kind = d->findChild<DataCombo *>(QStringLiteral("DCFndStKoord"));
    c.x = d->findChild<QLineEdit *>(QStringLiteral("txtXKoordinate"));
    c.y = d->findChild<QLineEdit *>(QStringLiteral("txtYKoordinate"));
    c.z = d->findChild<QLineEdit *>(QStringLiteral("txtHoehe"));
    c.ok = d->findChild<QPushButton *>(QStringLiteral("btnAktualisieren"));
    c.add = d->findChild<QPushButton *>(QStringLiteral("btnAdd"));
    c.cancel = d->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    c.del = d->findChild<QPushButton *>(QStringLiteral("btnDelete"));
    c.map = d->findChild<QPushButton *>(QStringLiteral("btnAusKarte"));
    c.nr = d->findChild<QLabel *>(QStringLiteral("lblBfnNr"));
    return c;
}

class FindSpotCoords : public FindSpotWindowTest
{
protected:
    void SetUp() override
    {
        FindSpotWindowTest::SetUp();
        // A return inside the base class's SetUp ends only that function, so the skip or failure
        // has to be asked for again before this one touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        Module1::setDefaultColors();
        // The entry with id 0 is added only if the database does not bring it along, so that it
        // never exists twice.
        if (count(u("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlID = 0")) == 0)
            execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, mGUID) VALUES "
                      "(0, '', 'a0')"));
        spot(11, "FS 1");
        spot(12, "FS 2");
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process. One test sets it to German, and without
        // this reset the tests after it would inherit that.
        QLocale::setDefault(QLocale::c());
        FindSpotWindowTest::TearDown();
    }

    void spot(qint32 id, const char *nr) { execRaw(findSpotRowSql(id, nr)); }
    // A stored coordinate of find spot 12 (count 0: none), with the id 1000 +
    // id: the rows the program inserts take their ids from 1 on.
    void koord(qint32 id, qint32 kind, double x, double y, double z = 0, qint32 countNr = 0,
               qint32 fndSt = 12)
    {
        // Seventeen significant digits bring a double back unchanged, and arg() with a plain %4
        // writes a decimal point whatever the default locale is, so the SQL stays valid under the
        // German one too. koord(3, ...) makes row 1003 with the GUID "k1003"; a countNr of 0 is
        // written as an unquoted NULL, not as the number 0.
        execRaw(u("INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordArt, FndStKoordX, "
                  "FndStKoordY, FndStKoordZ, FndStKoordCount, mGUID) VALUES (%1, %2, %3, %4, %5, "
                  "%6, %7, 'k%1')")
                    .arg(1000 + id)
                    .arg(fndSt)
                    .arg(kind)
                    .arg(x, 0, 'g', 17)
                    .arg(y, 0, 'g', 17)
                    .arg(z, 0, 'g', 17)
                    .arg(countNr == 0 ? u("NULL") : QString::number(countNr)));
    }
    frmFndStelle *open(qint32 current = 12) { return openFindSpot(current); }
    // Refuses every insert into table, on either database kind.
    void refuseInserts(const QString &table)
    {
        // PostgreSQL needs a trigger function first and then the trigger that runs it, while
        // SQLite takes the RAISE inside the trigger itself. Function and trigger have fixed names,
        // so a test can refuse the inserts of one table only; a second call would fail on the
        // name.
        if (kind() == 2) {
            execRaw(u("CREATE FUNCTION refuse_point() RETURNS trigger AS $$ BEGIN RAISE "
                      "EXCEPTION 'refused'; END; $$ LANGUAGE plpgsql"));
            execRaw(u("CREATE TRIGGER refuse_point BEFORE INSERT ON %1 FOR EACH ROW "
                      "EXECUTE FUNCTION refuse_point()")
                        .arg(table));
        } else {
            execRaw(u("CREATE TRIGGER refuse_point BEFORE INSERT ON %1 BEGIN SELECT "
                      "RAISE(ABORT, 'refused'); END")
                        .arg(table));
        }
    }
    // A first centre point typed and stored while its map point cannot be
    // written: the dialog's OK reports it once, the user leaves. Nothing of
    // it may be stored.
    void expectARefusedMapPointStoresNothing()
    {
        frmFndStelle *w = open();
        ASSERT_NE(w, nullptr);
        openDialog(w, 0, [&](QDialog *d, KoordControls &c) {
            // No kind is picked here, because the first coordinate of an empty find spot already
            // comes up as "Mittelpunkt".
            c.x->setText(u("3500,25"));
            c.y->setText(u("5800,5"));
            // The answer has to be queued before the click: the store runs, fails and reports
            // inside click(), and the error box takes its answer from the script at that moment.
            script({u("error: 2")});
            const int m = mark();
            c.ok->click();
            EXPECT_EQ(kindsSince(m), QStringList{u("error")});
            EXPECT_EQ(ErrPtnr::lastReport().modul, u("frmFndStKoord"));
            EXPECT_EQ(ErrPtnr::lastReport().proc, u("btnAktualisieren_Click"));
            EXPECT_TRUE(d->isVisible()) << "a refused store keeps the dialog";
            d->reject();
        });
        // An empty rest shows that the scripted error answer was really used up.
        EXPECT_TRUE(dialogs().remaining().isEmpty())
            << dialogs().remaining().join(u("|")).toStdString();
        // The coordinate row, the map shape and its vertex have to be gone together. Whichever of
        // them was written before the refused insert must have been taken back, so all three
        // tables are looked at.
        EXPECT_EQ(centre().toStdString(), "");
        EXPECT_EQ(rowsOf(Centre), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten")), 0);
        EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes")), 0);
    }
    static ListView *list(const frmFndStelle *w) { return ctl<ListView>(w, "LVFndStKoord"); }
    // The list's rows as "text|Art|X|Y|Höhe" (without the row's own text
    // for withId false).
    static std::string rows(const frmFndStelle *w, bool withId = true)
    {
        // Cells are joined by "|" and rows by a line break, so one comparison covers order, texts
        // and number of rows. Column 0 holds the id, which a test leaves out when the program
        // itself has numbered the rows.
        QStringList out;
        ListView *lv = list(w);
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = withId ? 0 : 1; c < 5; ++c)
                cells << lv->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
    static void mouse(ListView *lv, QEvent::Type type, int row, Qt::MouseButton button)
    {
        ListMouse::mouse(lv, type, row, button);
    }
    static void press(ListView *lv, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        ListMouse::press(lv, row, b);
    }
    static void doubleClick(ListView *lv, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        ListMouse::doubleClick(lv, row, b);
    }
    // Opens the dialog by a double-click on a row of the list; the handler
    // plays the user. False when no dialog was shown.
    bool openDialog(frmFndStelle *w, int row, const std::function<void(QDialog *, KoordControls &)> &h)
    {
        // ran becomes true only inside the handler, which is how a double-click that opens nothing
        // is told from one that does. The handler holds ran and h by reference and both end with
        // this call, so a test that brings the dialog up in another way or at a later time sets
        // its own handler first.
        bool ran = false;
        dialogs().setDialogHandler(u("frmFndStKoord"), [&](QDialog *d) {
            ran = true;
            KoordControls c = koordControlsOf(d);
            h(d, c);
        });
        // Row 0 is the "neu..." row and starts an add; coordinates begin at row 1. The row must
        // already be in the list, so after a direct change in the table KoordinatenFuellen() comes
        // first.
        doubleClick(list(w), row);
        flush();
        return ran;
    }
    int rowsOf(qint32 kind)
    {
        return count(u("SELECT COUNT(*) FROM tbFndStKoord WHERE FndStID = 12 AND FndStKoordArt = %1")
                         .arg(kind));
    }
    // The find spot's map point as "x|y|z" with its name, "" when none.
    QString mapPoint(QString *name = nullptr)
    {
        // The shape is found through the find spot's id and its kind, then the vertex through the
        // shape's id. Without a shape the result is empty and name stays as the caller left it.
        const QVariant id =
            value(u("SELECT ShapeID FROM tbShapes WHERE ShapeBezID = 12 AND ShapeArt = 6"));
        if (!id.isValid())
            return QString();
        if (name)
            *name = value(u("SELECT ShapeBezeichnung FROM tbShapes WHERE ShapeID = %1")
                              .arg(id.toInt()))
                        .toString();
        // A map point has exactly one vertex. Any other number gives this text instead of
        // coordinates, so the comparison in the test fails with a readable reason.
        if (count(u("SELECT COUNT(*) FROM tbShapeKoordinaten WHERE ShapeID = %1").arg(id.toInt())) != 1)
            return u("vertices != 1");
        auto v = [&](const char *c) {
            // Fifteen significant digits drop the noise in the last places of a double and leave
            // no trailing zeros: 3500.25 gives "3500.25" and 0 gives "0".
            return QString::number(
                value(u("SELECT %1 FROM tbShapeKoordinaten WHERE ShapeID = %2").arg(u(c)).arg(id.toInt()))
                    .toDouble(), 'g', 15);
        };
        return v("ShapeKoordX") + u("|") + v("ShapeKoordY") + u("|") + v("ShapeKoordZ");
    }
    // The message boxes shown since the mark, in order.
    static QList<QJsonObject> messages(int since)
    {
        // The mark is used as an index into the transcript, so boxes shown before it are left out,
        // and so are entries of other kinds such as "error".
        QList<QJsonObject> out;
        const auto &t = dialogs().transcript();
        for (int i = since; i < t.size(); ++i) {
            if (t.at(i).value(QStringLiteral("kind")).toString() == QStringLiteral("msgbox"))
                out << t.at(i);
        }
        return out;
    }
    static QString messageText(int since, int i)
    {
        // value(i) gives an empty object when fewer boxes were shown, so a missing message ends in
        // a failed text comparison and not in an index out of range.
        return messages(since).value(i).value(QStringLiteral("text")).toString();
    }
    QString centre()
    {
        // X and Y are read by two separate queries without an order, so the pair belongs together
        // only while find spot 12 has at most one centre point. The test with two centre points
        // looks at rowsOf() and mapPoint() instead.
        const QVariant x = value(u("SELECT FndStKoordX FROM tbFndStKoord WHERE FndStID = 12 AND "
                                   "FndStKoordArt = %1").arg(Centre));
        if (!x.isValid())
            return QString();
        return QString::number(x.toDouble(), 'g', 15) + u("|") +
               QString::number(value(u("SELECT FndStKoordY FROM tbFndStKoord WHERE FndStID = 12 "
                                       "AND FndStKoordArt = %1").arg(Centre))
                                   .toDouble(), 'g', 15);
    }
};

// The rows go in unsorted on purpose. Kinds come out as centre, outline, corner, and within the
// outline the count decides, not the id: 1003 with count 1 stands before 1001 with count 2. Row
// 1005 is missing for its unknown kind and row 1006 because it belongs to find spot 11. The list
// rounds to two decimals, so 11.126 becomes "11,13".
TEST_P(FindSpotCoords, ListShowsTheNewEntryRowThenTheCoordinatesInTheLookupsOrder)
{
    koord(1, Outline, 10, 20, 0, 2);
    koord(2, CornerSW, 30.5, 40, 0, 1);
    koord(3, Outline, 11.126, 21, 5.5, 1);
    koord(4, Centre, 3500.25, 5800.5);
    koord(5, 777, 1, 1); // a kind the lookup list does not know
    koord(6, Centre, 1, 1, 0, 0, 11);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    ListView *lv = list(w);
    ASSERT_EQ(lv->columnCount(), 5);
    const QStringList heads = {u("ID"), u("Art"), u("X"), u("Y"), u("Höhe")};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(lv->headerItem()->text(c), heads.at(c));
    // The id column hidden, "Art" at its width or wider for "Mittelpunkt",
    // "X" at its width; what is left of the narrow list goes to "Y" and
    // "Höhe".
    EXPECT_LE(lv->columnWidth(0), 1);
    EXPECT_GE(lv->columnWidth(1), Twips::toPixels(900));
    EXPECT_EQ(lv->columnWidth(2), Twips::toPixels(1100));
    EXPECT_LT(lv->columnWidth(3), Twips::toPixels(1100));
    EXPECT_EQ(rows(w), "neu...|neu...|||\n"
                       "1004|Mittelpunkt|3500,25|5800,50|0,00\n"
                       "1003|Umriss|11,13|21,00|5,50\n"
                       "1001|Umriss|10,00|20,00|0,00\n"
                       "1002|SW-Ecke|30,50|40,00|0,00");
    EXPECT_TRUE(ListView::isCellBold(lv->topLevelItem(0), 1));
    EXPECT_TRUE(lv->selectedItems().isEmpty());
    EXPECT_TRUE(lv->isEnabled());

    // A find spot without coordinates: "neu..." alone.
    w->geheZu(11);
    flush();
    // Find spot 11 still has row 1006 at this point, the one that had to be missing from the list
    // of find spot 12. Its list is down to "neu..." only after the delete below.
    EXPECT_EQ(rows(w), "neu...|neu...|||\n1006|Mittelpunkt|1,00|1,00|0,00");
    execRaw(u("DELETE FROM tbFndStKoord WHERE FndStID = 11"));
    // The row was deleted past the window, so the list has to be filled again before it can show
    // that.
    w->KoordinatenFuellen();
    EXPECT_EQ(rows(w), "neu...|neu...|||");
}

// Numbers of this length must not be cut off in the narrow list. Each visible column has to be
// wider than both its text and its heading, measured in the list's own font.
TEST_P(FindSpotCoords, SevenDigitEastingsNorthingsAndHeightsShowWhole)
{
    koord(1, Centre, 3500000.25, 5800000.5, 1234.5);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    ListView *lv = list(w);
    ASSERT_EQ(rows(w, false), "neu...|||\nMittelpunkt|3500000,25|5800000,50|1234,50");
    const QFontMetrics fm(lv->font());
    QTreeWidgetItem *row = lv->topLevelItem(1);
    // The count starts at 1 because column 0, the id, is hidden and has no width to speak of.
    for (int c = 1; c < 5; ++c) {
        SCOPED_TRACE(row->text(c).toStdString());
        EXPECT_GT(lv->columnWidth(c), fm.horizontalAdvance(row->text(c)));
        EXPECT_GT(lv->columnWidth(c), fm.horizontalAdvance(lv->headerItem()->text(c)));
    }
}

TEST_P(FindSpotCoords, PressEnlargesTheListAndRightPressDrawsOnlyForACoordinateRow)
{
    koord(1, Outline, 10, 20, 0, 1);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    ListView *lv = list(w);
    const int normal = lv->height();
    // A right press on a coordinate row does three things at once: it enlarges the list, sets
    // koordListRightClick and selects the row. The left press beside the rows further down undoes
    // the last two only.
    press(lv, 1, Qt::RightButton);
    EXPECT_TRUE(w->koordListEnlarged);
    EXPECT_TRUE(w->koordListRightClick);
    // The enlarged height is 2640 / 15 = 176 pixels.
    EXPECT_EQ(lv->height(), 2640 / 15);
    EXPECT_EQ(lv->palette().color(QPalette::Base), QColor(250, 250, 180));
    EXPECT_EQ(lv->selectedItems().value(0), lv->topLevelItem(1));
    // Beside the rows: the selection goes, the list stays enlarged.
    press(lv, -1, Qt::LeftButton);
    EXPECT_FALSE(w->koordListRightClick);
    EXPECT_TRUE(lv->selectedItems().isEmpty());
    EXPECT_TRUE(w->koordListEnlarged);
    // A press on the window's data frame brings it back.
    w->resetKoordList();
    EXPECT_EQ(lv->height(), normal);
    EXPECT_FALSE(w->koordListEnlarged);
}

TEST_P(FindSpotCoords, TooltipsOverNewEntryRowACellAndEmptySpace)
{
    koord(1, Outline, 10, 20, 0, 1);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    ListView *lv = list(w);
    press(lv, 0); // enlarged, so that there is space beside the rows
    const QString alt = u("Um den Eintrag zu löschen machen Sie einen Doppelklick auf den Eintrag");
    mouse(lv, QEvent::MouseMove, 0, Qt::NoButton);
    EXPECT_EQ(lv->toolTip(), u("Doppelklick erstellt neuen Eintrag"));
    // Over the "Art" cell of the coordinate row.
    const QRect art = lv->visualItemRect(lv->topLevelItem(1));
    // ListMouse aims at the middle of a row, and which column lies there depends on the widths.
    // This point is set 5 pixels into column 1 instead, so that it surely hits the "Art" cell.
    const QPoint p(lv->columnViewportPosition(1) + 5, art.center().y());
    QMouseEvent move(QEvent::MouseMove, p, lv->viewport()->mapToGlobal(p), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The event is sent straight to the viewport, so the test does not depend on the real mouse
    // pointer.
    QApplication::sendEvent(lv->viewport(), &move);
    EXPECT_EQ(lv->toolTip(), u("Umriss"));
    mouse(lv, QEvent::MouseMove, -1, Qt::NoButton);
    EXPECT_EQ(lv->toolTip(), alt);
}

TEST_P(FindSpotCoords, DoubleClickOpensTheDialogOnlyWithRightAndAfterALeftPress)
{
    koord(1, Outline, 10, 20, 0, 1);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    ListView *lv = list(w);
    // Right button: the press before it blocks the double-click.
    dialogs().setDialogHandler(u("frmFndStKoord"), [](QDialog *) { ADD_FAILURE() << "opened"; });
    doubleClick(lv, 1, Qt::RightButton);
    // Without right 21 nothing opens, without a message.
    rights(1, {});
    doubleClick(lv, 1);
    // The right has to be back before the next double-click, or the two openings below would be
    // blocked as well.
    rights(1, {21});
    // An existing row: its id; the new-entry row: a new one with GoOn.
    EXPECT_TRUE(openDialog(w, 1, [&](QDialog *d, KoordControls &c) {
        EXPECT_EQ(Navigation::gotoSubID(), 1001);
        EXPECT_FALSE(frmFndStKoord::GoOn());
        EXPECT_EQ(c.x->text(), u("10,000000"));
        d->close();
    }));
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *d, KoordControls &c) {
        EXPECT_TRUE(frmFndStKoord::GoOn());
        EXPECT_TRUE(static_cast<frmFndStKoord *>(d)->UpdateModus);
        EXPECT_EQ(c.kind->text(), QString());
        // Closing during an add asks a question and so needs an answer in the script. The existing
        // row above was closed unchanged, which asks nothing.
        script({u("msgbox: Nein")});
        d->close();
    }));
    // Opening the "neu..." row writes nothing by itself: after "Nein" the table still holds just
    // the outline point from the start.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoord")), 1);
}

// kindText is the text handed to CheckMP, which picks the points to be averaged. It need not match
// any of the stored kinds.
struct CentreCase
{
    const char *name;
    QList<std::tuple<qint32, double, double>> points;
    const char *kindText;
    QString centre; // "x|y", "" for none
};

// "SW-Ecke" and "NO-Ecke" average the corner rows, the other texts tried here average the outline
// rows, and each group needs at least two points. The three corners give (0+30+60)/3 = 30 and
// (0+30+0)/3 = 10. In the last case the fifth vertex on the left side pulls the mean to 20/5 = 4
// and 25/5 = 5, while the square's area centroid would be 5|5.
TEST_P(FindSpotCoords, CheckMPDerivesAMissingCentrePoint)
{
    const QList<CentreCase> cases = {
        {"two corners give their middle", {{CornerSW, 30, 40}, {CornerNO, 50, 80}}, "SW-Ecke",
         u("40|60")},
        {"three corner rows give the mean of all",
         {{CornerSW, 0, 0}, {CornerNO, 30, 30}, {CornerNO, 60, 0}}, "NO-Ecke", u("30|10")},
        {"one corner gives nothing", {{CornerSW, 30, 40}, {Outline, 1, 1}, {Outline, 3, 3}},
         "SW-Ecke", QString()},
        {"one outline point gives nothing", {{Outline, 10, 10}}, "Umriss", QString()},
        {"an existing centre point stays", {{Centre, 7, 7}, {CornerSW, 30, 40}, {CornerNO, 50, 80}},
         "SW-Ecke", u("7|7")},
        {"lower-case ecke means the outline",
         {{CornerSW, 30, 40}, {CornerNO, 50, 80}, {Outline, 0, 0}, {Outline, 10, 0}},
         "ecke", u("5|0")},
        {"any other kind means the outline", {{Outline, 0, 0}, {Outline, 2, 4}}, "Kontur-S-Punkt",
         u("1|2")},
        {"the outline's mean of vertices, not its area centroid",
         {{Outline, 0, 0}, {Outline, 10, 0}, {Outline, 10, 10}, {Outline, 0, 10}, {Outline, 0, 5}},
         "Umriss", u("4|5")},
    };
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    for (const CentreCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The window stays open over all cases and the rows change beneath it, so CheckMP has to
        // work from what is in the table now. Emptying the table also lets the ids start from 1
        // again.
        execRaw(u("DELETE FROM tbFndStKoord"));
        int id = 1;
        for (const auto &[kind, x, y] : c.points)
            koord(id++, kind, x, y);
        w->CheckMP(u(c.kindText));
        EXPECT_EQ(centre(), c.centre);
        // The number of rows is checked as well, because centre() alone would not notice a second
        // centre point beside an existing one.
        EXPECT_EQ(rowsOf(Centre), c.centre.isEmpty() ? 0 : 1);
    }
    // The derived centre point has no count, and the list shows it.
    EXPECT_TRUE(value(u("SELECT FndStKoordCount FROM tbFndStKoord WHERE FndStKoordArt = %1")
                          .arg(Centre))
                    .isNull());
    // These are the numbers of the last case, whose rows are still stored; a case added at the end
    // changes them. The last cell of a derived centre point is a single space, where a coordinate
    // stored with height 0 shows "0,00".
    EXPECT_NE(rows(w).find("|Mittelpunkt|4,00|5,00| "), std::string::npos) << rows(w);
}

TEST_P(FindSpotCoords, CheckMPStoresTheDecimalValueUnderAGermanLocaleAndPlacesTheMapPoint)
{
    // Under this locale a number turned into text by locale would get a decimal comma, which would
    // break the SQL or the value. The means are chosen to have decimals: (0.5+1)/2 = 0.75 and
    // (1000.25+2000.5)/2 = 1500.375.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    koord(1, Outline, 0.5, 1000.25);
    koord(2, Outline, 1, 2000.5);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    w->CheckMP(u("Umriss"));
    EXPECT_EQ(centre().toStdString(), "0.75|1500.375");
    QString name;
    EXPECT_EQ(mapPoint(&name).toStdString(), "0.75|1500.375|0");
    EXPECT_EQ(name, u("FS 2"));
}

TEST_P(FindSpotCoords, CornersEnteredThroughTheDialogGiveTheCentrePoint)
{
    // With one coordinate already stored the dialog does not offer the centre point, so the
    // corners are entered as further coordinates. The outline point also shows that the corners
    // are counted apart from it.
    koord(1, Outline, 1, 1, 0, 1);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    for (const auto &corner : {std::tuple{"SW-Ecke", "30", "40"}, {"NO-Ecke", "50", "80"}}) {
        EXPECT_TRUE(openDialog(w, 0, [&](QDialog *d, KoordControls &c) {
            EXPECT_EQ(d->windowTitle(), u("Koordinaten zu Fundstelle : FS 2"));
            EXPECT_EQ(c.nr->text(), u("FS 2"));
            c.kind->pickText(u(std::get<0>(corner)));
            c.x->setText(u(std::get<1>(corner)));
            c.y->setText(u(std::get<2>(corner)));
            c.ok->click();
        }));
    }
    // Each corner kind starts its own count at 1, although an outline point with count 1 is there
    // already.
    EXPECT_EQ(count(u("SELECT FndStKoordCount FROM tbFndStKoord WHERE FndStKoordArt = %1").arg(CornerSW)), 1);
    EXPECT_EQ(count(u("SELECT FndStKoordCount FROM tbFndStKoord WHERE FndStKoordArt = %1").arg(CornerNO)), 1);
    // The first corner alone gives no centre point. Saving the second one does: (30+50)/2 = 40 and
    // (40+80)/2 = 60.
    EXPECT_EQ(centre(), u("40|60"));
    EXPECT_TRUE(value(u("SELECT FndStKoordCount FROM tbFndStKoord WHERE FndStKoordArt = %1")
                          .arg(Centre))
                    .isNull());
    EXPECT_EQ(rows(w, false), "neu...|||\n"
                              "Mittelpunkt|40,00|60,00| \n"
                              "Umriss|1,00|1,00|0,00\n"
                              "SW-Ecke|30,00|40,00|0,00\n"
                              "NO-Ecke|50,00|80,00|0,00");
}

TEST_P(FindSpotCoords, TheCentrePointsMapPointIsMadeMovedKeptAndRemovedWithTheLastCentrePoint)
{
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    // The first coordinate of a find spot is offered as its centre point.
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *d, KoordControls &c) {
        EXPECT_EQ(c.kind->text(), u("Mittelpunkt"));
        EXPECT_TRUE(c.kind->isEnabled());
        EXPECT_FALSE(c.del->isEnabled());
        EXPECT_FALSE(c.cancel->isVisible());
        EXPECT_TRUE(c.add->isVisible());
        EXPECT_TRUE(c.map->isEnabled());
        expectCaptionsFit(d);
        c.x->setText(u("3500,25"));
        c.y->setText(u("5800,5"));
        c.ok->click();
    }));
    EXPECT_EQ(centre().toStdString(), "3500.25|5800.5");
    QString name;
    EXPECT_EQ(mapPoint(&name).toStdString(), "3500.25|5800.5|0");
    EXPECT_EQ(name, u("FS 2"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 6")), 1);
    // Saved again: the same map point moves.
    EXPECT_TRUE(openDialog(w, 1, [&](QDialog *d, KoordControls &c) {
        // A stored coordinate keeps its kind: the combo is locked, delete is enabled, and the
        // cancel button stands where an add shows the add button.
        EXPECT_FALSE(c.kind->isEnabled());
        EXPECT_TRUE(c.cancel->isVisible());
        EXPECT_FALSE(c.add->isVisible());
        EXPECT_TRUE(c.del->isEnabled());
        EXPECT_EQ(c.x->text(), u("3500,250000"));
        expectCaptionsFit(d);
        // Only X is typed anew. Y stays as the dialog loaded it, so the map point has to come out
        // at 3600|5800.5.
        c.x->setText(u("3600"));
        c.ok->click();
    }));
    EXPECT_EQ(mapPoint().toStdString(), "3600|5800.5|0");
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapes WHERE ShapeArt = 6")), 1);
    // An outline point comes and goes; the map point stays with the centre.
    koord(90, Outline, 1, 1, 0, 1);
    // Row 1090 was inserted past the window; without this the list would have no row 2 to
    // double-click. The outline sorts after the centre point, which stays in row 1.
    w->KoordinatenFuellen();
    EXPECT_TRUE(openDialog(w, 2, [&](QDialog *, KoordControls &c) {
        EXPECT_EQ(c.kind->text(), u("Umriss"));
        script({u("msgbox: Ja")});
        c.del->click();
    }));
    EXPECT_EQ(rowsOf(Outline), 0);
    EXPECT_EQ(mapPoint().toStdString(), "3600|5800.5|0");
    // The last centre point takes it along.
    EXPECT_TRUE(openDialog(w, 1, [&](QDialog *, KoordControls &c) {
        script({u("msgbox: Ja")});
        c.del->click();
    }));
    EXPECT_EQ(mapPoint(), QString());
    // The vertex has to go along with its shape, which mapPoint() could not tell, as it finds a
    // vertex only through the shape.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbShapeKoordinaten")), 0);
    EXPECT_EQ(rows(w), "neu...|neu...|||");
}

TEST_P(FindSpotCoords, ARefusedMapPointTakesTheCoordinateRowBackWithIt)
{
    // The refusal is in place before the window opens. The shape itself may be written here and
    // only its vertex is refused, so a shape left behind would be found by the count of tbShapes.
    refuseInserts(u("tbShapeKoordinaten"));
    expectARefusedMapPointStoresNothing();
}

TEST_P(FindSpotCoords, ARefusedMapGeometryTakesTheCoordinateRowBackWithIt)
{
    refuseInserts(u("tbShapes"));
    expectARefusedMapPointStoresNothing();
}

TEST_P(FindSpotCoords, ACentrePointAtZeroMakesNoMapPointAndASecondOneIsFollowedOnDelete)
{
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    // The boxes are left empty, and an empty box reads as 0. The row is stored at 0|0, but that is
    // no place on the map, so no map point is made.
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *, KoordControls &c) { c.ok->click(); }));
    EXPECT_EQ(rowsOf(Centre), 1);
    EXPECT_EQ(mapPoint(), QString());
    // A second centre point typed by hand is stored and listed; it places
    // the map point, and when it goes the point follows the one left.
    execRaw(u("UPDATE tbFndStKoord SET FndStKoordX = 5, FndStKoordY = 6"));
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *, KoordControls &c) {
        c.kind->pickText(u("Mittelpunkt"));
        c.x->setText(u("7"));
        c.y->setText(u("8"));
        c.ok->click();
    }));
    EXPECT_EQ(rowsOf(Centre), 2);
    EXPECT_EQ(mapPoint().toStdString(), "7|8|0");
    const qint32 second =
        value(u("SELECT FndStKoordID FROM tbFndStKoord WHERE FndStKoordX = 7")).toInt();
    ListView *lv = list(w);
    int row = 1;
    // Two rows of the same kind are in the list now. The second one is looked up by its id, so the
    // test does not rely on their order.
    while (row < lv->topLevelItemCount() && lv->topLevelItem(row)->text(0).toInt() != second)
        ++row;
    EXPECT_TRUE(openDialog(w, row, [&](QDialog *, KoordControls &c) {
        script({u("msgbox: Ja")});
        c.del->click();
    }));
    EXPECT_EQ(mapPoint().toStdString(), "5|6|0");
}

TEST_P(FindSpotCoords, AFurtherCoordinateStartsWithoutKindAndIsNotSavedWithoutOne)
{
    koord(1, Centre, 1, 1);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *d, KoordControls &c) {
        EXPECT_EQ(c.kind->text(), QString());
        c.x->setText(u("5"));
        // "OK" returns to the dialog to choose a kind, "Abbrechen" closes it, and neither stores
        // the typed 5.
        script({u("msgbox: OK")});
        c.ok->click();
        EXPECT_TRUE(d->isVisible());
        script({u("msgbox: Abbrechen")});
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    }));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoord")), 1);
    // This has to be an ASSERT, since at(0) below needs the message to be there.
    ASSERT_EQ(messages(m).size(), 2);
    const QJsonObject warning = messages(m).at(0);
    EXPECT_EQ(warning.value(u("title")).toString(), u("Hinweis"));
    EXPECT_EQ(warning.value(u("text")).toString(),
              u("Sie haben keine Koordinate gewählt.\r\nDrücken Sie OK, um eine zu wählen.\r\n"
                "Drücken Sie Abbrechen, um das Fenster zu schliessen."));
    const QJsonArray buttons = warning.value(u("buttons")).toArray();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons.at(0).toString(), u("OK"));
    EXPECT_EQ(buttons.at(1).toString(), u("Abbrechen"));
}

TEST_P(FindSpotCoords, CountsRunPerKindAndTheOutlineCaptureSavesEachPointUntilCancel)
{
    koord(1, Outline, 0, 0, 0, 1);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *d, KoordControls &c) {
        c.kind->pickText(u("Umriss"));
        c.x->setText(u("10"));
        c.y->setText(u("0"));
        c.z->setText(u("3"));
        // From the "neu..." row, saving an outline point does not end the dialog: it stores 10|0
        // with count 2 and starts the next point in the same click. The checks below run while
        // that point is pending.
        c.ok->click();
        // The next point is pending at once, its kind fixed on the outline,
        // and the dialog waits hidden for its point on the map.
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(w->gettingCoordinate());
        EXPECT_TRUE(static_cast<frmFndStKoord *>(d)->UpdateModus);
        EXPECT_FALSE(c.kind->isEnabled());
        EXPECT_EQ(c.kind->text(), u("Umriss"));
        EXPECT_EQ(c.x->text() + c.y->text() + c.z->text(), QString());
        EXPECT_EQ(rows(w, false), "neu...|||\nUmriss|0,00|0,00|0,00\nUmriss|10,00|0,00|3,00");
    }));
    // Each press on the map brings the dialog back with its point: the
    // second is saved, the third cancelled, which ends the capture.
    int picks = 0;
    // The dialog is shown again outside openDialog(), whose handler refers to variables that are
    // gone by now, so a new one is set before the first press on the map.
    dialogs().setDialogHandler(u("frmFndStKoord"), [&](QDialog *d) {
        KoordControls c = koordControlsOf(d);
        if (++picks == 1) {
            EXPECT_EQ(c.x->text() + u("|") + c.y->text(), u("10|10"));
            c.ok->click();
            EXPECT_FALSE(d->isVisible());
            EXPECT_TRUE(w->gettingCoordinate());
        } else {
            // While an add is pending the add button is the one that cancels it.
            c.add->click();
            EXPECT_FALSE(d->isVisible());
        }
    });
    for (int press = 0; press < 2; ++press) {
        // The dialog takes its point from mouseMapX and mouseMapY, not from the position passed to
        // the press, so these are set first.
        w->mouseMapX = 10;
        w->mouseMapY = 10;
        w->lead1Tool_MouseDown(ImageView::LeftButton, 0, 0, 0);
        flush();
    }
    EXPECT_EQ(picks, 2);
    EXPECT_FALSE(w->gettingCoordinate());
    EXPECT_EQ(value(u("SELECT FndStKoordCount FROM tbFndStKoord WHERE FndStKoordX = 10 AND "
                      "FndStKoordY = 0"))
                  .toInt(),
              2);
    EXPECT_EQ(value(u("SELECT FndStKoordCount FROM tbFndStKoord WHERE FndStKoordY = 10"))
                  .toInt(),
              3);
    // The three are the stored start point, 10|0 and 10|10. The cancelled one left no row.
    EXPECT_EQ(rowsOf(Outline), 3);
    EXPECT_EQ(centre().toStdString(), ""); // none derived during the capture
    // The first corner counts 1 beside the outline points; one corner makes
    // no centre point.
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *, KoordControls &c) {
        c.kind->pickText(u("SW-Ecke"));
        c.x->setText(u("5"));
        c.y->setText(u("5"));
        c.ok->click();
    }));
    EXPECT_EQ(value(u("SELECT FndStKoordCount FROM tbFndStKoord WHERE FndStKoordArt = %1")
                        .arg(CornerSW))
                  .toInt(),
              1);
    EXPECT_EQ(centre().toStdString(), "");
    // An outline point saved outside a capture derives the centre.
    frmFndStKoord::setGoOn(false);
    Navigation::setGotoSub(12, 0, 0);
    dialogs().setDialogHandler(u("frmFndStKoord"), [&](QDialog *d) {
        KoordControls c = koordControlsOf(d);
        c.kind->pickText(u("Umriss"));
        c.x->setText(u("0"));
        c.y->setText(u("10"));
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    });
    Navigation::LoadNewDoc(20);
    flush();
    // The outline is now 0|0, 10|0, 10|10 and 0|10, so the mean is 20/4 = 5 on both axes.
    EXPECT_EQ(centre().toStdString(), "5|5");
}

TEST_P(FindSpotCoords, DeleteAsksAndNoKeepsTheDialogAndTheRow)
{
    koord(1, Outline, 1, 2, 0, 1);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    EXPECT_TRUE(openDialog(w, 1, [&](QDialog *d, KoordControls &c) {
        // The first answer has to leave dialog and row as they were, so the same dialog can be
        // asked a second time. Each answer is queued right before its click.
        script({u("msgbox: Nein")});
        c.del->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(rowsOf(Outline), 1);
        script({u("msgbox: Ja")});
        c.del->click();
        EXPECT_FALSE(d->isVisible());
    }));
    EXPECT_EQ(rowsOf(Outline), 0);
    ASSERT_EQ(messages(m).size(), 2);
    EXPECT_EQ(messageText(m, 0), u("Möchten Sie diese Koordinate löschen?"));
    EXPECT_EQ(messages(m).at(0).value(u("title")).toString(), u("Bitte Löschoperation bestätigen!"));
    // The log entry names the find spot's id, 12, and not the id of the deleted coordinate, which
    // was 1001.
    EXPECT_EQ(value(u("SELECT Bezeichnung FROM tbProtokoll WHERE Vorgang = 'gelöscht' AND "
                      "ProtTable = 'tbFndStKoord'"))
                  .toString(),
              u("12"));
    EXPECT_EQ(rows(w), "neu...|neu...|||");
}

TEST_P(FindSpotCoords, ClosingDuringAnAddAsksAndYesKeepsTheCoordinatePending)
{
    koord(1, Centre, 1, 1);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *d, KoordControls &c) {
        c.kind->pickText(u("NO-Ecke"));
        // "Ja" goes on with the add: the close is refused, and the kind picked before it must
        // still be there when OK stores the row. "Nein", further down, closes and drops the
        // pending coordinate.
        script({u("msgbox: Ja")});
        d->close();
        ASSERT_TRUE(d->isVisible());
        EXPECT_TRUE(static_cast<frmFndStKoord *>(d)->UpdateModus);
        // Still stored under its find spot.
        c.x->setText(u("4"));
        c.ok->click();
        EXPECT_FALSE(d->isVisible());
    }));
    EXPECT_EQ(messages(m).value(0).value(u("title")).toString(),
              u("Achtung, nicht abgeschlossener Vorgang"));
    EXPECT_EQ(rowsOf(CornerNO), 1);
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *d, KoordControls &c) {
        c.kind->pickText(u("NO-Ecke"));
        script({u("msgbox: Nein")});
        d->close();
        EXPECT_FALSE(d->isVisible());
    }));
    EXPECT_EQ(rowsOf(CornerNO), 1);
    // The centre point from the start and the one stored corner; the second corner was dropped at
    // the question.
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoord")), 2);
}

struct ShownCase
{
    double stored;
    const char *shown;
};

// The boxes show six decimals, and a value halfway between two goes to the even last digit:
// 1.0000005 becomes "1,000000" while 1.0000015 becomes "1,000002". A stored 0 shows as an empty
// box.
TEST_P(FindSpotCoords, AStoredCoordinateShowsSixDecimalsRoundedTiesToEven)
{
    const ShownCase cases[] = {{0, ""},
                               {2.5, "2,500000"},
                               {1.0000005, "1,000000"},
                               {1.0000015, "1,000002"},
                               {-12.5, "-12,500000"},
                               {3500.25, "3500,250000"}};
    int id = 1;
    for (const ShownCase &c : cases) {
        koord(id, CornerSW, c.stored, c.stored, c.stored, id);
        ++id;
    }
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    ListView *lv = list(w);
    for (int row = 1; row < lv->topLevelItemCount(); ++row) {
        // The id leads back to the case: row 1001 is cases[0], row 1002 is cases[1]. So the
        // expected texts do not depend on how the list is sorted.
        const int i = lv->topLevelItem(row)->text(0).toInt() - 1001;
        SCOPED_TRACE(cases[i].stored);
        EXPECT_TRUE(openDialog(w, row, [&](QDialog *d, KoordControls &c) {
            EXPECT_EQ(c.x->text(), u(cases[i].shown));
            EXPECT_EQ(c.y->text(), u(cases[i].shown));
            EXPECT_EQ(c.z->text(), u(cases[i].shown));
            d->close();
        }));
    }
}

// shown is the text the box takes on when it is left, and value the number that is read. For a
// refused text shown is empty and value is not compared.
struct TypedCase
{
    const char *typed;
    bool ok;
    const char *shown;
    double value;
};

// A comma is the decimal sign and dots before it group thousands, so "2.500,25" is 2500.25.
// Without a comma "3500.5" is read with a decimal point, but "1.234" is refused. Only the shown
// text is rounded, ties to even: "1,2345675" shows "1,234568" and "1,2345665" shows "1,234566",
// while value() keeps all digits.
TEST_P(FindSpotCoords, NumberBoxesReadGermanDecimalsAndRefuseTheRest)
{
    const TypedCase cases[] = {
        {"", true, "", 0},
        {"0", true, "0,000000", 0},
        {"abc", false, "", 0},
        {"2.500,25", true, "2500,250000", 2500.25},
        {"1.234", false, "", 0},
        {"3500.5", true, "3500,500000", 3500.5},
        {"3500,5", true, "3500,500000", 3500.5},
        {"1,2345675", true, "1,234568", 1.2345675},
        {"1,2345665", true, "1,234566", 1.2345665},
        {"-12,5", true, "-12,500000", -12.5},
    };
    const FormBoxes::NumberRule &rule = frmFndStKoord::numberRule();
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.typed);
        // ok starts as the opposite of what is expected, so the check passes only if the rule
        // really sets it.
        bool ok = !c.ok;
        EXPECT_EQ(rule.shown(u(c.typed), &ok), u(c.shown));
        EXPECT_EQ(ok, c.ok);
        ok = !c.ok;
        const double v = rule.value(u(c.typed), &ok);
        EXPECT_EQ(ok, c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

TEST_P(FindSpotCoords, OkWithATextThatIsNoNumberSaysSoAndWritesNothing)
{
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *d, KoordControls &c) {
        // focusWidget() answers for the active window only, so the dialog has to be made active
        // before the focus can be checked.
        QApplication::setActiveWindow(d);
        c.x->setText(u("12"));
        c.y->setText(u("abc"));
        script({u("msgbox: OK")});
        c.ok->click();
        EXPECT_TRUE(d->isVisible());
        // The valid X is not stored either. The focus goes to the box at fault, and its text stays
        // so that it can be corrected.
        EXPECT_EQ(QApplication::focusWidget(), c.y);
        EXPECT_EQ(c.y->text(), u("abc"));
        c.y->clear();
        script({u("msgbox: Nein")});
        d->close();
    }));
    EXPECT_EQ(messageText(m, 0), u("Bitte eine gültige Nummer eingeben!"));
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM tbFndStKoord")), 0);
}

TEST_P(FindSpotCoords, LeavingABoxWithATextThatIsNoNumberKeepsTheFocusThere)
{
    // An existing coordinate is used so that cancel at the end asks nothing, which leaves the
    // refused text as the only message.
    koord(1, Outline, 1, 1, 0, 1);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    const int m = mark();
    EXPECT_TRUE(openDialog(w, 1, [&](QDialog *d, KoordControls &c) {
        QApplication::setActiveWindow(d);
        c.x->setFocus();
        c.x->setText(u("2.500,25"));
        // Moving the focus is what makes the box left behind check its text and rewrite it with
        // six decimals.
        c.y->setFocus();
        flush();
        EXPECT_EQ(c.x->text(), u("2500,250000"));
        c.y->setText(u("abc"));
        // The message comes up when the focus leaves Y, so its answer has to be queued before the
        // focus moves.
        script({u("msgbox: OK")});
        c.z->setFocus();
        flush();
        EXPECT_EQ(QApplication::focusWidget(), c.y);
        c.y->setText(u("7"));
        c.z->setFocus();
        flush();
        EXPECT_EQ(c.y->text(), u("7,000000"));
        c.cancel->click();
    }));
    ASSERT_EQ(messages(m).size(), 1);
    EXPECT_EQ(messageText(m, 0), u("Bitte eine gültige Nummer eingeben!"));
}

// Document number 8 is the find-spot window and 20 the coordinate dialog. openDocumentWindow()
// only looks for a window and opens none, so it gives null before the opening and again after the
// close.
TEST_P(FindSpotCoords, TheDialogFindsItsOwnerAsTheOpenFindSpotWindowOnly)
{
    EXPECT_EQ(Navigation::openDocumentWindow(8), nullptr);
    frmFndStelle *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Navigation::openDocumentWindow(8), w);
    EXPECT_EQ(Navigation::openDocumentWindow(20), nullptr);
    EXPECT_EQ(Navigation::openDocumentWindow(1), nullptr); // not registered, not opened
    EXPECT_TRUE(openDialog(w, 0, [&](QDialog *d, KoordControls &) {
        EXPECT_EQ(Navigation::openDocumentWindow(20), d);
        script({u("msgbox: Nein")});
        d->close();
    }));
    // The closed dialog has to be cleared away by the event loop before the number is asked for
    // again.
    flush();
    EXPECT_EQ(Navigation::openDocumentWindow(20), nullptr);
    w->parentWidget()->close();
    flush();
    EXPECT_EQ(Navigation::openDocumentWindow(8), nullptr);
}

// A TEST_P is only a pattern; it runs once the suite is instantiated with its parameters, here the
// database kinds that kind() tells apart.
SEDIMO_DB_BACKENDS(FindSpotCoords);

} // namespace
