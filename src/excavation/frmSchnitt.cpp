/*
 * Builds the trench window on top of the shared spatial record window and adds what trenches alone
 * have here: a list of linked feature complexes and four buttons leading to areas and profiles.
 * The overrides supply the filter, headings and messages for the excavation held in m_asgID, which
 * takeContext sets. Mouse events of the complex list arrive through eventFilter, which selects
 * entries and starts the context menu or the double-click action. Other windows get their target
 * through Navigation: the pending ids are stored first and the window is opened afterwards.
 */
#include "frmSchnitt.h"

#include "SpatialWindow.h"
#include "controls/TransparentImage.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ExListView.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const SpatialTwin &trenchTwin()
{
    // Created on the first call and shared from then on by the base constructor and the static
    // layoutFor, which has no window to ask. The values go in by position and must keep the member
    // order of SpatialTwin.
    static const SpatialTwin t{"frmSchnitt",
                               "Schnitt",
                               "txtSchnittName",
                               "Schnitt",
                               "SchnittAsgNr",
                               "",
                               "Die Bemerkung",
                               "CBSchGeheZu",
                               "lblFieldLabel(6)",
                               "tbSchnittZuordnung",
                               "mnuSchnittSuchen",
                               "Public Sub geheZu(schnittID As Long)",
                               "schnittID",
                               "Bitte eine Bezeichnung eingeben.",
                               "Bitte erst eine(n) %1 auswählen!",
                               "dem/der %1",
                               "Möchten Sie diesen/diese %1 löschen?",
                               // Fixed, not the configured trench word.
                               "Schnitt",
                               {"DELETE FROM tbSchnittKomplexZO WHERE SchnittID = ?",
                                "DELETE FROM tbSchnittZuordnung WHERE SchnittID = ?"},
                               {3},
                               true,
                               false,
                               5,
                               394,
                               7335,
                               9060,
                               5025,
                               9090};
    return t;
}

// The complex list fills the record panel below the corners.
QRect complexListRect(const SpatialLayout::Rects &r)
{
    // In twips: the list starts 5760 below the top of Frame3 and leaves 360 free at its bottom. A
    // frame height of 7425 gives 7425 - 6120 = 1305, the height set in the constructor; a frame
    // lower than 6120 would give a negative height.
    return QRect(360, 5760, 3495, r.Frame3.height() - (5760 + 360));
}

} // namespace

frmSchnitt::frmSchnitt(QWidget *parent) : SpatialRecordWindow(trenchTwin(), parent)
{
    Label13 = SpatialWindow::label(Frame3, QStringLiteral("Label13"),
                                   QStringLiteral("Befundkomplex"), 360, 5520, 3495);
    LVBfnKomplex = new ListView(Frame3);
    LVBfnKomplex->setObjectName(QStringLiteral("LVBfnKomplex"));
    LVBfnKomplex->setGeometry(Twips::rect(360, 5760, 3495, 1305));
    LVBfnKomplex->setToolTip(
        QStringLiteral("Zum Ändern oder Löschen machen Sie einen Doppelklick auf den Eintrag"));
    // In the tab order right after the corners, as it stands in the panel.
    setTabOrder(numberBoxes.last(), LVBfnKomplex);
    // Qt delivers the mouse events of an item view to its viewport, so the filter sits there and
    // eventFilter compares against the viewport, not the list.
    LVBfnKomplex->viewport()->installEventFilter(this);
    // Without tracking, move events come only while a button is held, and the entry tips shown on
    // moving would not appear on plain hovering.
    LVBfnKomplex->viewport()->setMouseTracking(true);

    // The order carries meaning: btnflaeche_Click takes the kind from an even or odd index and
    // "create new" from index 2 upwards. A new or moved row changes what the buttons do.
    const struct
    {
        const char *caption;
        int left, top, width, height;
    } areaButtons[4] = {{"Fläche", 480, 480, 855, 375},
                        {"Profile", 480, 1080, 855, 375},
                        {"Fläche anlegen", 120, 2760, 975, 495},
                        {"Profile anlegen", 120, 3360, 975, 495}};
    for (int i = 0; i < 4; ++i) {
        btnflaeche[i] = new QPushButton(QString::fromUtf8(areaButtons[i].caption), Frame4);
        btnflaeche[i]->setObjectName(QStringLiteral("btnflaeche(%1)").arg(i));
        btnflaeche[i]->setAutoDefault(false);
        btnflaeche[i]->setGeometry(Twips::rect(areaButtons[i].left, areaButtons[i].top,
                                               areaButtons[i].width, areaButtons[i].height));
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(btnflaeche[i], &QPushButton::clicked, this, [this, i] { btnflaeche_Click(i); });
        sideButtons << btnflaeche[i];
    }
    btnflaeche[2]->setVisible(false);
    btnflaeche[3]->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        TransparentImage1[i] = new TransparentImage(Frame4);
        TransparentImage1[i]->setObjectName(QStringLiteral("TransparentImage1(%1)").arg(i));
        TransparentImage1[i]->setGeometry(Twips::rect(120, i == 0 ? 550 : 1150, 255, 255));
    }
    Twips::fitCaptions(this);
}

// Keeps a copy of the current excavation. The record filter, the heading of a new trench and the
// right check on double-click use this copy, so a later change of the current excavation has no
// effect on them until this runs again.
void frmSchnitt::takeContext()
{
    m_asgID = Navigation::aktAsgID();
}

QString frmSchnitt::recordFilter() const
{
    // Without an excavation no trench belongs to the window; the placeholder
    // row the schema keeps under excavation 0 is none.
    return m_asgID != 0 ? QStringLiteral("WHERE SchnittAsgNr = ") + QString::number(m_asgID)
                        : QStringLiteral("WHERE 1 = 0");
}

// Replaces the fixed captions from the constructor with the configured terms. The complex list and
// its label show in extended mode only, the same condition under which showOwnLists and
// clearOwnLists fill the list.
void frmSchnitt::loadOwnControls()
{
    nameCaption->setText(Module1::ncSchnitt());
    Label13->setText(Module1::ncNameKomplex());
    Label13->setVisible(Module1::isExtendedMode());
    LVBfnKomplex->setVisible(Module1::isExtendedMode());
    btnflaeche[0]->setText(Module1::ncFlaeche());
    btnflaeche[1]->setText(Module1::ncProfil());
    btnflaeche[2]->setText(Module1::ncFlaeche() + QStringLiteral(" anlegen"));
    btnflaeche[3]->setText(Module1::ncProfil() + QStringLiteral(" anlegen"));
}

QString frmSchnitt::missingParentMessage() const
{
    return Module1::chooseExcavationFirstText();
}

QString frmSchnitt::term() const
{
    return Module1::ncSchnitt();
}

QString frmSchnitt::duplicateMessage(const QString &) const
{
    return QStringLiteral("Der/die ") + Module1::ncSchnitt() +
           QStringLiteral(" existiert schon, geben Sie bitte eine(n) andere(n) ein.");
}

QString frmSchnitt::newRecordHeading() const
{
    return Module1::ncSchnitt() + QStringLiteral(" der ") + Module1::ncAusgrabungsbezeichnung() +
           QLatin1Char(' ') + Navigation::getAsgName(m_asgID);
}

// A record without an excavation leaves the heading as it was.
void frmSchnitt::showHeading()
{
    const FieldValue asg = shown("SchnittAsgNr");
    if (!Navigation::isEmptyValue(asg))
        LabelAusgrabung->setText(Navigation::getAsgName(asg.toLong()) + QStringLiteral(" - ") +
                                 Module1::ncSchnitt() + QLatin1Char(' ') +
                                 shown("SchnittNr").toString());
}

void frmSchnitt::showOwnLists()
{
    if (Module1::isExtendedMode())
        BfKompListFuellen();
}

void frmSchnitt::clearOwnLists()
{
    if (Module1::isExtendedMode())
        fillComplexListForNewTrench();
}

Recordset frmSchnitt::goToNumbers()
{
    // The excavation of the shown row wins over the window's own. With the window on 7 and a row
    // of excavation 9 the trenches of 9 are listed; a new row whose field is still empty falls
    // back to 7. The test before the read avoids asking for a field when there is no row.
    const FieldValue rowAsg =
        onRowOrAdding(rs) ? rs.field(QStringLiteral("SchnittAsgNr")) : FieldValue();
    const qint32 asg = Navigation::isEmptyValue(rowAsg) ? m_asgID : rowAsg.toLong();
    return Navigation::executeSQL(
        QStringLiteral("SELECT  SchnittID, SchnittNr FROM tbSchnitt WHERE SchnittAsgNr = ?"
                       " ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, "
                       "SchnittNr;"),
        {asg});
}

frmSchnitt::Layout frmSchnitt::layoutFor(int W, int H, int m)
{
    Layout l;
    // Assigns just the base part of the layout. It has to come first, because the rectangle of the
    // complex list is computed from the finished Frame3.
    static_cast<SpatialLayout::Rects &>(l) =
        SpatialLayout::layoutFor(W, H, m, designOf(trenchTwin()));
    l.LVBfnKomplex = complexListRect(l);
    return l;
}

void frmSchnitt::moveOwnControls(const SpatialLayout::Rects &r)
{
    // Uses the same function as layoutFor, so the placed list and the computed layout agree; the
    // rectangles are in twips until converted here.
    LVBfnKomplex->setGeometry(Twips::toPixels(complexListRect(r)));
}

// Shows the complexes linked to the current trench through tbSchnittKomplexZO. With id 0 while
// adding, the disabled list of a new trench is shown; with id 0 otherwise the list stays
// untouched.
void frmSchnitt::BfKompListFuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub BfKompListFuellen()"));
    const qint32 id = currentID();
    scope.step([&] {
        if (id == 0) {
            if (isAdding())
                fillComplexListForNewTrench();
            return;
        }
        fillComplexList(Navigation::executeSQL(
            QStringLiteral("SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.BfnKomplexNr FROM "
                           "tbSchnittKomplexZO, tbBfnKomplex WHERE tbBfnKomplex.BfnKomplexID "
                           "= tbSchnittKomplexZO.KomplexID AND (tbSchnittKomplexZO.SchnittID "
                           "= ?) ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, "
                           "tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexID"),
            {id}));
    });
    scope.step([&] {
        // Double-click and context menu act on the selected entry, so none may stay selected after
        // filling until the user picks one.
        if (LVBfnKomplex->topLevelItemCount() > 0) {
            LVBfnKomplex->clearSelection();
            LVBfnKomplex->setCurrentItem(nullptr);
        }
    });
}

// True when at least one row in tbFlaeche refers to the trench; a trench without id gives false
// without a query.
bool frmSchnitt::chkFlaeche()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function chkFlaeche() As Boolean"));
    const qint32 id = currentID();
    bool found = false;
    scope.step([&] {
        if (id != 0)
            found = Navigation::existsRecord(QStringLiteral("tbFlaeche"),
                                             QStringLiteral(" WHERE FlaecheSchnittNr = ") +
                                                 QString::number(id));
    });
    return found;
}

void frmSchnitt::fillComplexList(const Recordset &rows)
{
    mHelper::ValueTable headers;
    headers.resize(0, 2, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral("ID"));
    headers.at(0, 1) = FieldValue(1);
    headers.at(1, 0) = FieldValue(QStringLiteral("Bezeichnung"));
    headers.at(1, 1) = FieldValue(0);
    // The "Neu..." label is also a marker: the double-click and the context menu look for "Neu" in
    // column 0 and otherwise read that column as the complex id. A change to the label or to the
    // column order has to be made there too.
    Navigation::fillListWithRsOH(rows, LVBfnKomplex, headers, 0, QStringLiteral("Neu..."), false,
                                 true, false, 0, true, true);
}

void frmSchnitt::fillComplexListForNewTrench()
{
    // The condition matches no row, which gives the list its headers without any linked complex.
    fillComplexList(Navigation::executeSQL(
        QStringLiteral("SELECT BfnKomplexID, BfnKomplexNr FROM tbBfnKomplex WHERE 1 = 0")));
    for (int i = 0; i < LVBfnKomplex->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = LVBfnKomplex->topLevelItem(i);
        // A trench that has no id yet cannot be linked, so the entries are disabled;
        // complexListEvent then treats a press on them like one on empty space.
        item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    LVBfnKomplex->clearSelection();
    LVBfnKomplex->setCurrentItem(nullptr);
}

void frmSchnitt::btnflaeche_Click(int index)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnflaeche_Click(Index As Integer)"));
    scope.param(QStringLiteral("Index"), index);
    if (index < 0 || index > 3)
        return;
    bool go = false;
    scope.step([&] { go = checkChanged(); });
    // Read after the check, so that it is the id of the record as the check left it.
    const qint32 id = currentID();
    // A trench without id (being added) has no areas to open or add to.
    if (!go || id == 0)
        return;
    // Index 0 gives kind 1 and 1 gives kind 2, both opening what exists; 2 and 3 give the same
    // kinds with isNew set.
    const qint32 art = index % 2 == 0 ? 1 : 2;
    const bool isNew = index >= 2;
    scope.step([&] {
        // The target must be stored before the window opens, as the opening call itself carries
        // neither trench nor kind.
        Navigation::setGotoFlaeche(id, art, isNew, 0);
        SpatialWindow::openWithPendingId(28, true);
    });
}

// Returning true keeps the event from the list's own handling, false lets it through. Press,
// release and double-click are consumed here, so selection depends entirely on this code; moves
// are passed on.
bool frmSchnitt::complexListEvent(QEvent *event)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVBfnKomplex_Mouse()"));
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The item under the mouse is selected, whichever button; empty
        // space selects nothing, so that a double-click there does nothing.
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        scope.step([&] {
            QTreeWidgetItem *item = LVBfnKomplex->itemAt(pos);
            // A disabled entry counts as no entry, which leaves the selection empty and the
            // double-click without effect.
            if (item && !(item->flags() & Qt::ItemIsEnabled))
                item = nullptr;
            LVBfnKomplex->clearSelection();
            LVBfnKomplex->setCurrentItem(item);
            if (item)
                item->setSelected(true);
        });
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        scope.step([&] {
            Navigation::LVAutoTool(LVBfnKomplex, float(Twips::fromPixels(pos.x())),
                                   float(Twips::fromPixels(pos.y())),
                                   QString::fromUtf8("Um den Eintrag zu löschen machen Sie einen "
                                                     "Doppelklick auf den Eintrag"),
                                   false);
        });
        return false;
    }
    case QEvent::MouseButtonRelease:
        // The menu opens on release because the press before it has already selected the entry
        // under the mouse, and the menu works on that selection.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            scope.step([&] { complexContextMenu(); });
        return true;
    case QEvent::MouseButtonDblClick:
        scope.step([&] {
            // Needs both the write right for this excavation and a selected entry; the first press
            // of the double-click has made the selection.
            if (Module1::isUserAllowedToWrite(twin().right, m_asgID) &&
                !LVBfnKomplex->selectedItems().isEmpty())
                LVBfnKomplex_ItemDblClick();
        });
        return true;
    default:
        return false;
    }
}

// Offers to go to the selected complex. The menu and its entry belong to the main window and are
// found by object name; if either is missing, this returns before any id is stored.
void frmSchnitt::complexContextMenu()
{
    if (LVBfnKomplex->topLevelItemCount() == 0)
        return;
    const QList<QTreeWidgetItem *> selected = LVBfnKomplex->selectedItems();
    if (selected.isEmpty() || selected.first()->text(0).contains(QLatin1String("Neu")))
        return;
    QObject *main = Module1::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QStringLiteral("mnuPopUpQuelleBfnK")) : nullptr;
    auto *entry =
        main ? main->findChild<QAction *>(QStringLiteral("mnuGehezuQuelleBfnK")) : nullptr;
    if (!menu || !entry)
        return;
    // Stored before the menu opens, because the action may run while the menu is still up and
    // needs the id by then.
    Navigation::setGotoID(selected.first()->text(0));
    // The mark of an earlier choice must not keep this id pending.
    entry->setProperty("Tag", QStringLiteral("0"));
    menu->setDefaultAction(entry);
    UiServices::popupMenu(menu);
    // The complex window marks the entry "0" once it took the id; an entry
    // not chosen leaves nothing pending.
    const QString tag = entry->property("Tag").toString();
    if (tag.isEmpty() || tag == QLatin1String("0"))
        Navigation::setGotoID(QString());
}

// Opens the window for linking a complex to the trench, either on the selected one or for a new
// link, and fills the list again afterwards. Does nothing for a trench without id.
void frmSchnitt::LVBfnKomplex_ItemDblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVBfnKomplex_ItemDblClick()"));
    const qint32 id = currentID();
    const QList<QTreeWidgetItem *> selected = LVBfnKomplex->selectedItems();
    if (id == 0 || selected.isEmpty())
        return;
    const QString text = selected.first()->text(0);
    bool any = false;
    scope.step([&] {
        const qint32 asg = Module1::nzLong(rs.field(QStringLiteral("SchnittAsgNr")));
        any = Navigation::existsRecord(QStringLiteral("tbBfnKomplex"),
                                       QStringLiteral(" WHERE BfnKomplexAsg = ") +
                                           QString::number(asg),
                                       QStringLiteral("BfnKomplexID"));
    });
    // If the query step was left early, any is still false without having been determined, and the
    // message below would wrongly report that no complex exists.
    if (scope.left())
        return;
    // Looks at the whole excavation, not at the links of this trench: with no complex entered
    // there is nothing to choose from, even for "Neu...".
    if (!any) {
        DialogService::msgBox(QStringLiteral("Sie haben keine(n) ") + Module1::ncNameKomplex() +
                              QStringLiteral(" eingegeben!\rGeben sie erst mindestens einen ein."));
        return;
    }
    scope.step([&] {
        // An entry "17" passes 17 as the complex, "Neu..." passes 0. The trench id goes along in
        // both cases.
        Navigation::setGotoSub(id, text.contains(QLatin1String("Neu")) ? 0 : text.toInt(), 0);
    });
    scope.step([&] { Navigation::LoadNewDoc(38, false); });
    // Reads the links again, so that changes stored by the time the call above returns appear in
    // the list.
    scope.step([&] { BfKompListFuellen(); });
}

bool frmSchnitt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LVBfnKomplex->viewport())
        return complexListEvent(event);
    // Objects other than the list's viewport keep the handling of the base window; returning false
    // here instead would switch that off.
    return RecordWindow::eventFilter(watched, event);
}

#include "moc_frmSchnitt.cpp"
