// The feature window's linked sources (LVQuellen) and CAD drawings (LVDWG):
// filling both lists, opening a source in the source window and a drawing
// in the CAD program, the drawing pop-up of the main window, and the import
// of the drawings' extent centres as coordinate points of their features.
#include "frmBfn.h"

#include "SpatialWindow.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlDialect.h"
#include "core/mHelper.h"
#include "core_ui/ExListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"
#include "map/Module1_shapes.h"
#include "cad/mACAD.h"
#include "sources/frmThumb.h"

#include "core/Module1_connection.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QStatusBar>
#include <QTreeWidget>
#include <cmath>
#include <exception>
#include <utility>

namespace {

// One list column as headerTable takes it. Both lists here end with an entry that has an empty
// caption and width 0.
struct Column
{
    QString caption;
    // In twips, as fillQuellen derives it from widthTwips(). Id columns get 1, which practically
    // hides them, while the handlers can still read the id with text(0).
    qint32 width;
};

// Turns the columns into the table the list filler expects: one row per column, caption at index 0
// and width at index 1.
mHelper::ValueTable headerTable(const QList<Column> &columns)
{
    mHelper::ValueTable headers;
    headers.resize(0, int(columns.size()) - 1, 0, 1);
    for (int i = 0; i < columns.size(); ++i) {
        headers.at(i, 0) = FieldValue(columns.at(i).caption);
        headers.at(i, 1) = FieldValue(columns.at(i).width);
    }
    return headers;
}

// Looks up a child of the main window by object name and type. The result is null when there is no
// main window or no such child, so each caller has to test it.
template <typename T> T *mainChild(const char *name)
{
    QObject *main = Module1::mainWindow();
    return main ? main->findChild<T *>(QLatin1String(name)) : nullptr;
}

// RGB(100, 100, 100) as the shape store keeps colours (0x00BBGGRR).
constexpr qint32 kCadPointColour = 100 + 100 * 256 + 100 * 65536;
// Drawing rows per block of the extents import.
constexpr qsizetype kCadRowsPerWrite = 1000;

} // namespace

// ------------------------------------------------------------------ sources

void frmBfn::fillQuellen()
{
    // Without a stored feature the method ends here and the list keeps the rows it had.
    const qint32 bfnID = shownFeatureId();
    if (bfnID == 0)
        return;
    // Name and category a quarter of the list each, the description half.
    const qint32 w = qint32(std::lround(LVQuellen->widthTwips() / 4.0));
    // With a list 8000 twips wide, w is 2000 and the columns get 2000, 2000 and 4000.
    mHelper::ValueTable headers = headerTable({{QStringLiteral("ID"), 1},
                                               {QStringLiteral("Name"), w},
                                               {QStringLiteral("Kategorie"), w},
                                               {QStringLiteral("Beschreibung"), 2 * w},
                                               {QString(), 0}});
    // The same id is bound twice, once for the feature and once for the link row. The category
    // condition is needed because BezugID is matched by number alone, and the last condition keeps
    // out sources whose excavation differs from the feature's.
    Navigation::fillExListWithRsOH(
        Navigation::executeSQL(
            QStringLiteral(
                "SELECT tbQuelle.QuelleID, tbQuelle.BezName, tbAuswahl.AuswahlKategorie, "
                "tbQuelle.Beschreibung From tbBefund, tbQuelle, tbQuellenBezug, tbAuswahl WHERE "
                "tbQuelle.QuelleID = tbQuellenBezug.QuellenID AND tbQuellenBezug.BezugID = "
                "tbBefund.BfnID AND tbBefund.BfnID = ? AND tbQuellenBezug.BezugID = ? AND "
                "tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND QuellenBezugKategorie = 391 AND "
                "tbQuelle.AsgNr = tbBefund.BfnAsgNr ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, "
                "tbQuelle.Sort3, tbQuelle.BezName"),
            QVariantList{bfnID, bfnID}),
        LVQuellen, headers, 0, QString(), false, true, true, 0);
}

void frmBfn::LVQuellen_ItemDblClick(QTreeWidgetItem *item)
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("LVQuellen_ItemDblClick"));
    // Comes before the item check, so a double-click beside the rows also closes the preview.
    scope.step([] { frmThumb::unload(); });
    if (!item)
        return;
    scope.step([&] {
        // The id has to be set before the window is opened below, because the opening call itself
        // does not receive it.
        Navigation::setGotoID(item->text(0));
        bool reopen = false;
        // Without a current row asg is 0, and the test below then leaves the active excavation
        // unchanged.
        const qint32 asg = hasRow(rs) ? Module1::nzLong(rs.field(QStringLiteral("BfnAsgNr"))) : 0;
        // A filtered window may show a feature of another excavation: the
        // source window then lists that excavation's sources.
        if (isFiltered && asg != 0 && asg != Navigation::aktAsgID()) {
            Navigation::setAktAsgID(asg);
            reopen = true;
        }
        // reopen is true only if the active excavation was switched just above.
        SpatialWindow::openWithPendingId(11, reopen);
    });
}

// A row under the pointer brings up its preview. When the pointer leaves the rows, item is null
// and a preview still showing is closed.
void frmBfn::LVQuellen_HotItemChanged(QTreeWidgetItem *item)
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("LVQuellen_HotItemChanged"));
    scope.step([&] {
        if (item)
            Navigation::exLVThumb(item, 0, 0, false);
        else if (frmThumb::shown())
            frmThumb::unload();
    });
}

// ------------------------------------------------------------------ drawings

void frmBfn::fillDWGList(bool add)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillDWGList(Optional add As Boolean = "
                                              "False)"));
    const qint32 bfnID = shownFeatureId();
    if (bfnID == 0)
        return;
    scope.step([&] {
        mHelper::ValueTable headers = headerTable(
            {{QStringLiteral("CADID"), 1}, {QStringLiteral("DWG-Name"), 800}, {QString(), 0}});
        // The drawing id must stay the first column: the double-click and the delete pop-up both
        // read it from text(0).
        Navigation::fillExListWithRsOH(
            Navigation::executeSQL(QStringLiteral("SELECT tbCAD.tbCADID, tbCAD.tbCADName FROM "
                                                  "tbCAD WHERE tbCADBfnID = ? ORDER BY "
                                                  "tbCADName"),
                                   QVariantList{bfnID}),
            LVDWG, headers, 0, QString(), add, true, false, 0);
    });
}

void frmBfn::LVDWG_ItemDblClick(QTreeWidgetItem *item)
{
    // A row without an id opens nothing.
    if (!item || item->text(0).trimmed().isEmpty())
        return;
    openDWG(item->text(0).trimmed().toInt());
}

// Reads the drawing's folder, file name and extent, then passes them to the CAD program chosen in
// the main window's menu.
void frmBfn::openDWG(qint32 cadID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub openDWG(tbCADID As Long)"));
    scope.step([&] {
        Recordset r = Navigation::executeSQL(
            QStringLiteral("SELECT tbCADPfad, tbCADName, tbCADXMin, tbCADYMin, tbCADXMax, "
                           "tbCADYMax, tbCADZMax, tbCADZMin FROM tbCAD WHERE tbCADID = ?"),
            QVariantList{cadID});
        // Leaves only the lambda; an id without a row ends quietly.
        if (!hasRow(r))
            return;
        auto num = [&r](int i) { return r.field(i).toDouble(); };
        // The query returns ZMax before ZMin, so the lower corner takes field 7 and the upper one
        // field 6. Whoever changes the column order must change these indexes as well.
        const mACAD::Corner lower{num(2), num(3), num(7)};
        const mACAD::Corner upper{num(4), num(5), num(6)};
        const QString folder = r.field(0).toString();
        const QString file = r.field(1).toString();
        // num reads from r by reference, so corners and names are fetched before the record set is
        // closed.
        r.close();
        // If the menu entry is missing or not checked, the drawing goes to showBefInAcad.
        auto *nano = mainChild<QAction>("mnuIcad");
        if (nano && nano->isChecked())
            mACAD::showBefInNanoCad(folder, file, lower, upper);
        else
            mACAD::showBefInAcad(folder, file, lower, upper);
    });
}

// Handles two separate gestures: the right button opens the delete pop-up, and a click with Ctrl
// held offers the coordinate import. Both need the right to write the feature.
void frmBfn::LVDWG_MouseUp(QTreeWidgetItem *item, Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers)
{
    ErrPtnr::Scope scope =
        ErrPtnr::Scope::withoutEntry(objectName(), QStringLiteral("LVDWG_MouseUp"));
    if (button == Qt::RightButton && mayWriteFeature()) {
        scope.step([&] {
            auto *menu = mainChild<QMenu>("mnuPopUpDWGDeleteM");
            auto *del = mainChild<QAction>("mnuPopUpDWGDelete");
            if (!menu || !del)
                return;
            // Beside the rows there is nothing to delete.
            const bool onRow = item && !item->text(0).trimmed().isEmpty();
            del->setEnabled(onRow);
            // The id travels to the delete action in its "Tag" property. It is emptied when no row
            // was hit, so the id of an earlier click does not remain.
            del->setProperty("Tag", onRow ? item->text(0).trimmed() : QString());
            menu->setDefaultAction(nullptr);
            UiServices::popupMenu(menu);
        });
        return;
    }
    // Other modifier bits, such as the keypad's, are masked out first. Ctrl alone then passes the
    // comparison, while Ctrl with Shift or Alt does not.
    const Qt::KeyboardModifiers keys =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (keys != Qt::ControlModifier || !mayWriteFeature() || !Module1::existsShapes())
        return;
    if (DialogService::msgBox(
            QStringLiteral("Sollen die Koordinaten aus den CAD-Zeichnungen \r\nals Mittelpunkt "
                           "der Befunde eingetragen werden?"),
            MsgStyle::YesNo | MsgStyle::Question,
            QString::fromUtf8("Koordinaten aus CAD übernehmen?")) == MsgResult::Yes)
        importCadExtents();
}

// Covers the drawings of all features in the active excavation, not just the feature shown. Each
// drawing with a complete extent yields a map point and a coordinate row; both are collected first
// and written in blocks.
void frmBfn::importCadExtents()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub importCadExtents()"));
    const qint32 asg = Navigation::aktAsgID();
    Recordset r;
    scope.step([&] {
        r = Navigation::openRowsOrFail(
            QStringLiteral("SELECT tbCad.*, BfnID, BfnNr, AsgTxt FROM tbCad, tbAusgrab, tbBefund "
                           "WHERE BfnID = tbCADBfnID AND BfnAsgNr = ") +
            QString::number(asg) + QStringLiteral(" AND BfnAsgNr = AsgID"));
    });
    // A failed query leaves r closed, and the method returns before a transaction is started.
    if (!r.isOpen())
        return;
    const qint32 total = r.recordCount();
    std::shared_ptr<Connection> conn = Module1::dbConnection();
    // One transaction for the whole run: row by row it would take minutes.
    std::unique_ptr<Transaction> tx;
    if (conn)
        tx = std::make_unique<Transaction>(*conn);
    // The rows are written in blocks, a few statements each, never some per
    // row; the status line runs at most one block ahead of the writing.
    std::unique_ptr<Module1::PointShapes> shapes;
    scope.step([&] { shapes = std::make_unique<Module1::PointShapes>(asg, 8, kCadPointColour); });
    // Each entry holds id, x, y and height, in the order of the four question marks in the row
    // pattern below.
    QList<QVariantList> points;
    auto write = [&] {
        // The map points first: a block whose points could not be written
        // stays queued with its coordinate rows for a repeat or the next
        // block.
        if (shapes)
            shapes->flush();
        // The queue is emptied before the first INSERT, so calling write again cannot insert the
        // same rows a second time.
        const QList<QVariantList> block = std::exchange(points, {});
        // 961 and 2 are fixed in the pattern and fill BefAngabe and GlobalLokal, so each row binds
        // four values, not six.
        for (const SqlDialect::RowsChunk &c :
             SqlDialect::rowChunks(QStringLiteral("(?, 961, ?, ?, ?, 2)"), block))
            Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbBefAngabe (BfnID, BefAngabe, "
                                                 "XKoord, YKoord, Hoehe, GlobalLokal) VALUES ") +
                                      c.rows,
                                  c.values);
    };
    // Counts the rows read, including those skipped for lack of an extent, so that it can reach
    // total in the status text.
    qint32 n = 0;
    // If the point writer could not be created, shapes is null and no row is read.
    for (; shapes && !r.isEOF(); r.moveNext()) {
        ++n;
        scope.step([&] {
            static const char *const extents[] = {"tbCADXMin", "tbCADXMax", "tbCADYMin",
                                                  "tbCADYMax", "tbCADZMin", "tbCADZMax"};
            // A single missing value out of the six skips the drawing. The return leaves only this
            // row's step, and the loop goes on with the next row.
            for (const char *c : extents)
                if (r.field(QLatin1String(c)).isNull())
                    return; // no extent, no centre
            auto value = [&r](const char *c) { return r.field(QLatin1String(c)).toDouble(); };
            // The centre is the mean of both limits: XMin 100 and XMax 110 give 105.
            const double x = (value("tbCADXMax") + value("tbCADXMin")) / 2;
            const double y = (value("tbCADYMax") + value("tbCADYMin")) / 2;
            const double z = (value("tbCADZMax") + value("tbCADZMin")) / 2;
            const qint32 bfnID = Module1::nzLong(r.field(QStringLiteral("BfnID")));
            // The point is placed before its coordinate row is queued, so a row whose point fails
            // is not queued either. The height z goes only into the coordinate row, not to the map
            // point.
            shapes->place(bfnID,
                          r.field(QStringLiteral("AsgTxt")).toString() + QStringLiteral(" / ") +
                              r.field(QStringLiteral("BfnNr")).toString(),
                          x, y, 0);
            points.append({bfnID, x, y, z});
        });
        if (scope.left())
            break;
        Navigation::setStatusText(1, QStringLiteral("Verarbeite DS ") + QString::number(n) +
                                         QStringLiteral(" von  ") + QString::number(total));
        // The loop does not return to the event loop between rows, so the status bar is painted at
        // once to show the progress.
        if (auto *bar = mainChild<QStatusBar>("sbStatusBar"))
            bar->repaint();
        // Counts queued rows, not rows read. With 2500 complete drawings, blocks are written at
        // 1000 and 2000, and the last 500 follow after the loop.
        if (points.size() >= kCadRowsPerWrite)
            scope.step(write);
    }
    // The rows read before the user left the import are written all the same.
    if (scope.left()) {
        // Here write is called directly instead of through a step. An error goes to scope.fail:
        // true repeats the attempt, false gives up and goes on to the commit.
        for (;;) {
            try {
                write();
                break;
            } catch (const std::exception &e) {
                if (!scope.fail(e))
                    break;
            }
        }
    } else {
        // Writes the remainder that did not fill a block.
        scope.step(write);
    }
    // Reached after a full run and after one the user left, so the blocks written up to then are
    // committed in both cases. Without a connection there is no transaction to commit.
    if (tx)
        tx->commit();
}
