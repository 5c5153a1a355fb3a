// The excavation window's lists beside its fields: the pick lists' keys and
// clicks, the supplement numbers, the staff and the unlinked sources, the
// release to other users with the change of owner, and the two buttons that
// lead out of the record (coordinates and the find-point registry).
#include "frmAsgEingabe.h"

#include "core_ui/EventForwarder.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/mCreateGUID.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ExListView.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"
#include "core_ui/RegistryPages.h"
#include "core_ui/UrlOpener.h"
#include "geodata/frmTransformKoord.h"
#include "users/frmMaZuordnung.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

namespace {

// The text holds umlauts as UTF-8 bytes, so it has to pass through QString::fromUtf8 where it is
// shown, as cmdShowFupu_Click does.
const char *const kRegistryNumberMissing = "Sie müssen erst eine gültige Fundpunktnummer eingeben.";

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter; both
// have to count.
bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The id is the item data of the current row. Without a current row the result is 0, so 0 means
// "nothing chosen" to the caller.
qint32 comboId(const QComboBox *cb)
{
    const int i = cb->currentIndex();
    return i < 0 ? 0 : Module1::nzLong(FieldValue::fromVariant(cb->itemData(i)));
}

// An editable list can hold typed text that belongs to no entry, so dropping the current row is
// followed by clearing the edit text.
void emptyCombo(QComboBox *cb)
{
    cb->setCurrentIndex(-1);
    if (cb->isEditable())
        cb->setEditText(QString());
}

// A date cell of the staff list as the list shows it ("dd.MM.yyyy").
QDate cellDate(const QTreeWidgetItem *item, int column)
{
    // A negative column, as for a caption the list does not have, gives an invalid date, which
    // showMAZuordnung treats like a missing one.
    if (column < 0)
        return QDate();
    const QString t = item->text(column).trimmed();
    // "01.05.1998" fits the first format. "1.5.1998" fails there, because dd and MM want two
    // digits, and is read by the second. An empty cell fits neither and stays invalid.
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

// The id of the shown excavation; 0 for a new one not stored yet.
qint32 shownAsgId(const Recordset &rs)
{
    // A field can only be read on a current row, so a closed recordset or one before its first or
    // behind its last row counts as no excavation. The staff, source and release methods use the 0
    // as their signal to do nothing.
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
        return 0;
    return Module1::nzLong(rs.field(QStringLiteral("AsgID")));
}

// The owner the database holds for the excavation now; 0 for none.
qint32 storedOwner(qint32 asgId)
{
    // Reads the table itself, not the record in rs. A query that does not open or finds no row
    // gives 0, the same as an excavation without an owner, and mayManageRelease then refuses
    // everyone but user 1.
    Recordset owner = Navigation::executeSQL(
        QStringLiteral("SELECT AsgAenID FROM tbAusgrab WHERE AsgID = ?"), QVariantList{asgId});
    return owner.isOpen() && !owner.isEOF() ? Module1::nzLong(owner.field(0)) : 0;
}

// A pop-up menu of the main window by name; none without a main window.
QMenu *mainPopup(const char *name)
{
    // findChild looks through the whole object tree below the main window and gives null when no
    // menu has that object name.
    QObject *main = Module1::mainWindow();
    return main ? main->findChild<QMenu *>(QLatin1String(name)) : nullptr;
}

} // namespace

// Fetches the list controls by name from m_ctl and connects them, so m_ctl has to be filled before
// this runs, and this has to run before the other methods here use the pointers.
void frmAsgEingabe::buildListControls()
{
    auto ctl = [this](const char *name) { return m_ctl.value(QLatin1String(name)); };
    // qobject_cast gives null when the control is absent or of another class. The pointers are
    // used directly below, so the names and classes here must agree with the form.
    DCAsgZusatz = qobject_cast<DataCombo *>(ctl("DCAsgZusatz"));
    LVMA = qobject_cast<ListView *>(ctl("LVMA"));
    LVQuellen = qobject_cast<ExListView *>(ctl("LVQuellen"));
    LVBenutzer = qobject_cast<ListView *>(ctl("LVBenutzer"));
    cmdShowFupu = qobject_cast<QPushButton *>(ctl("cmdShowFupu"));
    btnKoordinaten = qobject_cast<QPushButton *>(ctl("btnKoordinaten"));

    // One forwarder serves all the controls below; listEvent tells them apart by the watched
    // object or its parent.
    auto *events = new EventForwarder(this, [this](QObject *o, QEvent *e) { return listEvent(o, e); });

    // The pick lists: type-ahead on key press, the matching entry on leaving,
    // and the keys and scrolling that change the record.
    for (QComboBox *cb : {CBDatierung, CBDatierung2, CBObjektArt, CBMassnahme, CBEPSG}) {
        AutoCompleteComboBoxModule::attachTypeAhead(cb);
        cb->installEventFilter(events);
    }
    // Scrolling the opened list of these three marks the record as changed, whether or not another
    // entry is chosen. The two dating lists are not connected here; their changes are marked on
    // key release in pickListKeyRelease.
    for (QComboBox *cb : {CBObjektArt, CBMassnahme, CBEPSG})
        connect(cb->view()->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { markChanged(); });

    DCAsgZusatz->setEditable(true);
    // By default Qt would add the typed text as an item on Enter. Here a new number gets into the
    // list only by being stored in asgZusatzEnter and read back by fillAsgZusatzNr.
    DCAsgZusatz->setInsertPolicy(QComboBox::NoInsert);
    // The right button belongs to the delete menu of the main window.
    DCAsgZusatz->setContextMenuPolicy(Qt::PreventContextMenu);
    DCAsgZusatz->lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
    // Both the box and its line edit are watched: a right click can arrive at either, while
    // listEvent accepts Enter from the box alone, so one key release stores one number.
    DCAsgZusatz->installEventFilter(events);
    DCAsgZusatz->lineEdit()->installEventFilter(events);
    // DcAsgZusatz_BoundText follows the box's chosen id. fillAsgZusatzNr and asgZusatzRightRelease
    // also set it, so it is right at those moments without waiting for this signal.
    connect(DCAsgZusatz, &DataCombo::Change, this,
            [this] { DcAsgZusatz_BoundText = DCAsgZusatz->boundText(); });

    LVMA->setRootIsDecorated(false);
    LVMA->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, Qt sends mouse moves only while a button is held, and the hint that
    // listEvent shows over the rows would not appear on plain hovering.
    LVMA->viewport()->setMouseTracking(true);
    // Mouse events of an item view arrive at its viewport, not at the view, so the filter sits
    // there and listEvent recognises the list as the viewport's parent.
    LVMA->viewport()->installEventFilter(events);

    LVQuellen->setRootIsDecorated(false);
    // The list itself is watched for Enter, its viewport for mouse releases over empty space.
    LVQuellen->installEventFilter(events);
    LVQuellen->viewport()->installEventFilter(events);
    // The new current item can be null, for instance when the list is emptied. The pointer
    // position is taken from the screen because the signal carries none, and a change by keyboard
    // has no mouse event at all.
    connect(LVQuellen, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *now) {
        const QPoint p = LVQuellen->viewport()->mapFromGlobal(QCursor::pos());
        Navigation::exLVThumb(now, Twips::fromPixels(p.x()), Twips::fromPixels(p.y()));
    });
    connect(LVQuellen, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { openSource(item); });
    LVQuellen->header()->setSectionsClickable(true);
    connect(LVQuellen->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // One direction is kept for all columns and flips after each click. If it starts
        // ascending, a click on the name sorts ascending and a following click on the category
        // sorts descending.
        LVQuellen->sortItems(column, m_sourceSort);
        m_sourceSort =
            m_sourceSort == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    });

    LVBenutzer->setRootIsDecorated(false);
    LVBenutzer->setSelectionMode(QAbstractItemView::SingleSelection);
    LVBenutzer->installEventFilter(events);
    // itemChanged also fires for text changes and for check marks set by code. The column test and
    // m_fillingUsers let through just the marks the user sets; without them, filling the list
    // would write to the rights table.
    connect(LVBenutzer, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (column == 0 && !m_fillingUsers)
            LVBenutzer_ItemCheck(item);
    });
    connect(btnFreigabe, &QPushButton::clicked, this, [this] { btnFreigabe_Click(); });

    connect(btnKoordinaten, &QPushButton::clicked, this, [this] { btnKoordinaten_Click(); });
    connect(cmdShowFupu, &QPushButton::clicked, this, [this] { cmdShowFupu_Click(); });

    // listEvent recognises this label by the same object name, so the two strings have to stay
    // equal.
    ctl("lblFieldLabel(18)")->installEventFilter(events);
}

// Returning true keeps the event from the control. That happens for a double click in the staff
// list and for Enter in the source and user lists; all else is handled here in passing and then
// goes on to the control.
bool frmAsgEingabe::listEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only input reaches the handlers: while the window is torn down its
    // controls still send other events here.
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    // The supplement box is a combo box too, but has its own handling further down, so it is kept
    // out of this branch. On leaving an editable list, the typed text is turned into the matching
    // entry.
    if (auto *cb = qobject_cast<QComboBox *>(watched); cb && cb != DCAsgZusatz) {
        if (type == QEvent::KeyRelease)
            pickListKeyRelease(cb, static_cast<QKeyEvent *>(event)->key());
        else if (type == QEvent::FocusOut && cb->isEditable())
            AutoCompleteComboBoxModule::selectMatchingEntry(cb);
        return false;
    }
    if (type == QEvent::FocusOut)
        return false;
    // The parent tells a list's viewport and the line edit of the
    // supplement box.
    QObject *owner = watched->parent();
    if (watched == DCAsgZusatz || owner == DCAsgZusatz) {
        if (type == QEvent::KeyRelease && watched == DCAsgZusatz &&
            isEnterKey(static_cast<QKeyEvent *>(event)->key()))
            asgZusatzEnter();
        else if (type == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            asgZusatzRightRelease();
        return false;
    }
    if (owner == LVMA) {
        auto *m = static_cast<QMouseEvent *>(event);
        // The press sets the selection that LVMA_DblClick later reads. Over empty space nothing is
        // selected, so a double click there opens nothing instead of acting on the row chosen
        // before.
        if (type == QEvent::MouseButtonPress) {
            // The row under the pointer, or none over empty space.
            QTreeWidgetItem *item = LVMA->itemAt(m->position().toPoint());
            LVMA->clearSelection();
            LVMA->setCurrentItem(item);
            if (item)
                item->setSelected(true);
        } else if (type == QEvent::MouseMove) {
            const QPoint p = m->position().toPoint();
            Navigation::LVAutoTool(LVMA, Twips::fromPixels(p.x()), Twips::fromPixels(p.y()),
                                   QString::fromUtf8("Um den Eintrag zu löschen machen Sie "
                                                     "einen Doppelklick auf den Eintrag"));
        } else if (type == QEvent::MouseButtonDblClick) {
            // The double click ends here, so the view does not add its own reaction to the row
            // once the assignment dialog is through.
            LVMA_DblClick();
            return true;
        }
        return false;
    }
    // A release over empty space changes no current item and so raises no signal; the call with a
    // null item covers that case.
    if (owner == LVQuellen && type == QEvent::MouseButtonRelease) {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (!LVQuellen->itemAt(p))
            Navigation::exLVThumb(nullptr, Twips::fromPixels(p.x()), Twips::fromPixels(p.y()));
        return false;
    }
    // Enter is used up even when no source is current.
    if (watched == LVQuellen && type == QEvent::KeyPress &&
        isEnterKey(static_cast<QKeyEvent *>(event)->key())) {
        if (QTreeWidgetItem *item = LVQuellen->currentItem())
            openSource(item);
        return true;
    }
    // Enter hands the excavation to the selected user. The check marks play no part in it; they
    // stand for the release.
    if (watched == LVBenutzer && type == QEvent::KeyPress &&
        isEnterKey(static_cast<QKeyEvent *>(event)->key())) {
        changeOwner();
        return true;
    }
    if (watched->objectName() == QLatin1String("lblFieldLabel(18)") &&
        type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        showKartierungMenu();
        return false;
    }
    return false;
}

// Runs after any key, not just after those that change the choice: while an entry is current, even
// an arrow key marks the record as changed.
void frmAsgEingabe::pickListKeyRelease(QComboBox *cb, int key)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ") + cb->objectName() +
                                   QStringLiteral("_KeyUp(KeyCode As Integer, Shift As Integer)"));
    if (cb == CBDatierung) {
        scope.step([&] {
            // Delete leaves the list without a current row, so the block below is skipped and the
            // dependent second list stays empty. With any other key and a current row, the second
            // list is refilled for that row's id.
            if (key == Qt::Key_Delete) {
                emptyCombo(CBDatierung);
                CBDatierung2->clear();
                markChanged();
            }
            if (CBDatierung->currentIndex() >= 0) {
                fillCBDatierung2(comboId(CBDatierung));
                markChanged();
            }
        });
        return;
    }
    scope.step([&] {
        if (key == Qt::Key_Delete) {
            emptyCombo(cb);
            markChanged();
        }
        if (cb->currentIndex() >= 0)
            markChanged();
    });
}

// ------------------------------------------------------- supplement numbers

void frmAsgEingabe::fillAsgZusatzNr()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillAsgZusatzNr()"));
    // Text and remembered id are cleared before the query, so nothing of the excavation shown
    // before remains in them while the new numbers are read.
    scope.step([&] {
        DCAsgZusatz->setText(QString());
        DcAsgZusatz_BoundText.clear();
    });
    scope.step([&] {
        DCAsgZusatz->setRowSource(
            Navigation::executeSQL(QStringLiteral("SELECT AsgZusatzID, AsgZusatzTxt FROM "
                                                  "tbAusgrabZusatz WHERE AsgID = ? ORDER BY "
                                                  "AsgZusatzTxt"),
                                   QVariantList{Navigation::aktAsgID()}),
            QStringLiteral("AsgZusatzTxt"), QStringLiteral("AsgZusatzID"));
        DcAsgZusatz_BoundText = DCAsgZusatz->boundText();
    });
}

// Stores a typed number as a new supplement of the shown excavation. A text that matches an entry
// is left alone, so pressing Enter on an existing number does not store it twice.
void frmAsgEingabe::asgZusatzEnter()
{
    const QString typed = DCAsgZusatz->text();
    // A new excavation has no id the number could belong to yet.
    if (typed.isEmpty() || DCAsgZusatz->isMatched() || isAdding() || UpdateModus ||
        Navigation::isEmptyValue(rs.field(QStringLiteral("AsgID"))))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCAsgZusatz_KeyUp(KeyCode As Integer, "
                                              "Shift As Integer)"));
    scope.step([&] {
        // The query serves to get a recordset with the table's columns to add a row to; whatever
        // rows it returns are not read.
        Recordset row = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbAusgrabZusatz WHERE AsgZusatzID = -1"));
        if (!row.isOpen())
            return; // the database layer has told the user already
        row.addNew();
        // The file database, kind 0, gets no mGUID from here; the kinds 1 and 2 get a fresh one
        // with each row.
        if (Module1::dbKind() == 1 || Module1::dbKind() == 2)
            row.setValue(QStringLiteral("mGUID"), FieldValue(mCreateGUID::newGUIDString()));
        row.setValue(QStringLiteral("AsgZusatzTxt"), FieldValue(typed));
        // fillAsgZusatzNr selects by the same aktAsgID(), so the refill below shows the number
        // just stored.
        row.setValue(QStringLiteral("AsgID"), FieldValue(Navigation::aktAsgID()));
        row.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        row.update();
    });
    scope.step([&] { fillAsgZusatzNr(); });
}

// Offers the delete menu for the chosen number. The return for an unmatched text leaves just the
// first step: the refill still runs, which drops the typed text and, after the menu, shows what is
// now stored.
void frmAsgEingabe::asgZusatzRightRelease()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCAsgZusatz_MouseUp(Button As Integer, "
                                              "Shift As Integer, X As Single, Y As Single)"));
    scope.step([&] {
        if (!DCAsgZusatz->isMatched())
            return;
        // Has to be set before the menu opens, since the command behind the menu works on this
        // value.
        DcAsgZusatz_BoundText = DCAsgZusatz->boundText();
        // The main window's command deletes the entry the bound text names.
        UiServices::popupMenu(mainPopup("mnuPopDelete"));
    });
    scope.step([&] { fillAsgZusatzNr(); });
}

// The menu belongs to the main window and is shared. Its entries are set up right before each
// showing here, and nothing here sets them back afterwards.
void frmAsgEingabe::showKartierungMenu()
{
    if (!Module1::mapAvailable())
        return;
    QMenu *menu = mainPopup("mnuPopUpKartierung");
    if (!menu)
        return;
    QAction *toPlace = menu->findChild<QAction *>(QStringLiteral("mnuPopUpGeheZuKoord_0"));
    QAction *toExtent = menu->findChild<QAction *>(QStringLiteral("mnuPopUpGeheZuKoord_1"));
    if (toPlace)
        toPlace->setVisible(false);
    if (toExtent) {
        toExtent->setVisible(true);
        menu->setDefaultAction(toExtent);
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub lblFieldLabel_MouseUp(Index As Integer, "
                                              "Button As Integer, Shift As Integer, X As Single, "
                                              "Y As Single)"));
    scope.step([&] { UiServices::popupMenu(menu); });
}

// ------------------------------------------------------------------- staff

void frmAsgEingabe::MAListFuellen()
{
    // Works in three steps: choose columns and statement, fill the list, then tidy order and
    // selection. Without a stored excavation it returns at once and leaves the list as it was.
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub MAListFuellen()"));
    const qint32 id = shownAsgId(rs);
    if (id == 0)
        return;
    // Decides between the assignment table with start and end dates and the one without; the
    // columns, the statement and later showMAZuordnung all follow the same flag.
    const bool dated = Module1::hasMAZuordnungN();
    mHelper::ValueTable headers;
    QString sql;
    scope.step([&] {
        // Both arrays share one unnamed struct type, which is what lets a single pointer refer to
        // either. The captions are more than headings: showMAZuordnung finds the date columns by
        // "Beginn" and "Ende", so renaming them here would lose the dates there.
        const struct
        {
            const char *caption;
            int width;
        } datedColumns[] = {{"ID", 1},
                            {"Vorname", 900},
                            {"Nachname", 950},
                            {"Beginn", 1000},
                            {"Ende", 980}},
          plainColumns[] = {{"ID", 1}, {"Vorname", 1800}, {"Nachname", 2000}};
        const auto *cols = dated ? datedColumns : plainColumns;
        // The pointer no longer knows the array's length, so this count has to be kept equal to
        // the rows of the chosen array. Index 0 of the second dimension takes the caption, index 1
        // the width.
        const int n = dated ? 5 : 3;
        headers.resize(0, n, 0, 1);
        for (int i = 0; i < n; ++i) {
            headers.at(i, 0) = FieldValue(QString::fromUtf8(cols[i].caption));
            headers.at(i, 1) = FieldValue(cols[i].width);
        }
        // The selected fields stand in the order of the captions above, with the person's id
        // first, because showMAZuordnung reads it from column 0. In the dated form someone with
        // two assignments appears in two rows that differ by their dates.
        sql =
            dated
                ? QStringLiteral(
                      "SELECT tbMitarbeiter.MitarbeiterID, tbMitarbeiter.MAVorname, "
                      "tbMitarbeiter.MANachname, tbMitarbeiterZuordnungN.StartDate, "
                      "tbMitarbeiterZuordnungN.EndDate From tbMitarbeiter, tbMitarbeiterZuordnungN "
                      "WHERE tbMitarbeiterZuordnungN.AsgID = ? AND tbMitarbeiterZuordnungN.MAID = "
                      "tbMitarbeiter.MitarbeiterID ORDER BY tbMitarbeiter.MANachname, "
                      "tbMitarbeiter.MAVorname, StartDate, EndDate")
                : QStringLiteral(
                      "SELECT tbMitarbeiter.MitarbeiterID, tbMitarbeiter.MAVorname, "
                      "tbMitarbeiter.MANachname From tbMitarbeiter, tbMitarbeiterZuordnung "
                      "WHERE tbMitarbeiterZuordnung.AsgID = ? AND tbMitarbeiterZuordnung.MAID "
                      "= tbMitarbeiter.MitarbeiterID ORDER BY tbMitarbeiter.MANachname, "
                      "tbMitarbeiter.MAVorname");
    });
    scope.step([&] {
        Navigation::fillListWithRsOH(Navigation::executeSQL(sql, QVariantList{id}), LVMA, headers,
                                     0, QStringLiteral("Neu..."), false, true, false, 0, true,
                                     true);
    });
    // takeTopLevelItem hands the row out without deleting it, so it can be appended again:
    // "Neu...", Huber, Maier becomes Huber, Maier, "Neu...". A single row needs no move.
    // Afterwards no row is selected, so none counts as the user's choice.
    scope.step([&] {
        // The list service puts the new-entry row first; here it closes the
        // list, after the last person.
        if (LVMA->topLevelItemCount() > 1)
            LVMA->addTopLevelItem(LVMA->takeTopLevelItem(0));
        LVMA->clearSelection();
        LVMA->setCurrentItem(nullptr);
    });
}

// Acts on the row that the mouse press selected. The user needs both write access to this
// excavation and right 16; otherwise nothing opens and no message appears.
void frmAsgEingabe::LVMA_DblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVMA_DblClick()"));
    scope.step([&] {
        const qint32 id = shownAsgId(rs);
        const QList<QTreeWidgetItem *> selected = LVMA->selectedItems();
        if (id == 0 || selected.isEmpty())
            return;
        if (!Module1::isUserAllowedToWrite(0, id) || !Module1::getUserRight(16))
            return;
        showMAZuordnung(selected.first());
    });
}

// Column 0 decides the case: the closing row, whose text contains "Neu", starts a new assignment,
// and any other row holds the person's id there. The label given in MAListFuellen therefore has to
// keep that word.
void frmAsgEingabe::showMAZuordnung(QTreeWidgetItem *item)
{
    const qint32 id = shownAsgId(rs);
    // The assignment dialog is modal and goes through the dialog service.
    if (item->text(0).contains(QLatin1String("Neu"))) {
        frmMaZuordnung::runModal(frmMaZuordnung::NewMAZO(id));
        return;
    }
    // Both dates start out invalid and remain so with the undated table. If just one can be read,
    // it is dropped too, so the dialog gets either a full period or none.
    QDate start, end;
    if (Module1::hasMAZuordnungN()) {
        start = cellDate(item, LVMA->columnIndex(QStringLiteral("Beginn")));
        end = cellDate(item, LVMA->columnIndex(QStringLiteral("Ende")));
        // Without both dates the dialog finds the assignment by the person.
        if (!start.isValid() || !end.isValid())
            start = end = QDate();
    }
    frmMaZuordnung::runModal(
        frmMaZuordnung::GotoMA(id, item->text(0).trimmed().toInt(), start, end));
}

// ----------------------------------------------------------------- sources

void frmAsgEingabe::fillQuellen()
{
    // Lists the excavation's sources that no row of tbQuellenBezug refers to. The category is
    // joined through the WHERE clause, so a source without a matching tbAuswahl row does not
    // appear.
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillQuellen()"));
    const qint32 id = shownAsgId(rs);
    if (id == 0)
        return;
    scope.step([&] {
        // Widths are given in twips, so the pixel width is converted first. A list 6000 twips wide
        // gives 3000 each to name and category, beside the id column of width 1.
        const int half = Twips::fromPixels(LVQuellen->width()) / 2;
        mHelper::ValueTable headers;
        headers.resize(0, 3, 0, 1);
        headers.at(0, 0) = FieldValue(QStringLiteral("ID"));
        headers.at(0, 1) = FieldValue(1);
        headers.at(1, 0) = FieldValue(QStringLiteral("Name"));
        headers.at(1, 1) = FieldValue(half);
        headers.at(2, 0) = FieldValue(QStringLiteral("Kategorie"));
        headers.at(2, 1) = FieldValue(half);
        Navigation::fillExListWithRsOH(
            Navigation::executeSQL(
                QStringLiteral("SELECT tbQuelle.QuelleID, tbQuelle.BezName, "
                               "tbAuswahl.AuswahlKategorie From tbQuelle, tbAuswahl WHERE NOT "
                               "EXISTS(SELECT tbQuellenBezug.QuellenID FROM tbQuellenBezug WHERE "
                               "tbQuelle.QuelleID = tbQuellenBezug.QuellenID) AND "
                               "tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND tbQuelle.AsgNr = ? "
                               "ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3"),
                QVariantList{id}),
            LVQuellen, headers, 0, QString(), false, true, false, 0);
    });
}

// LoadNewDoc receives just the number 11, so the source's id has to be left through setGotoID
// before it is called. Reached by double click and by Enter.
void frmAsgEingabe::openSource(QTreeWidgetItem *item)
{
    if (!item)
        return;
    Navigation::setGotoID(item->text(0).trimmed());
    Navigation::LoadNewDoc(11);
}

// --------------------------------------------------------- release and owner

void frmAsgEingabe::btnFreigabe_Click()
{
    // The button's caption is the switch: "Freigabe" means the user list is closed, any other text
    // that it is open. Each place that shows or hides the list has to set the caption along with
    // it.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnFreigabe_Click()"));
    if (btnFreigabe->text() == QLatin1String("Freigabe")) {
        bool go = false;
        // The record's pending changes are settled first; if checkChanged refuses, the list stays
        // closed and the caption unchanged.
        scope.step([&] { go = checkChanged(); });
        if (!go)
            return;
        scope.step([&] { fillBenutzerFreigabe(true); });
        scope.step([&] { btnFreigabe->setText(QString::fromUtf8("Zurück")); });
        return;
    }
    scope.step([&] {
        LVBenutzer->setVisible(false);
        btnFreigabe->setText(QStringLiteral("Freigabe"));
    });
}

void frmAsgEingabe::fillBenutzerFreigabe(bool show)
{
    // The lambda handed to the scope clears m_fillingUsers as well. If the flag stayed set, the
    // user's later clicks on the check marks would be ignored and not stored.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillBenutzerFreigabe(show As Boolean)"),
                         [this] { m_fillingUsers = false; });
    const qint32 id = shownAsgId(rs);
    m_fillingUsers = true;
    scope.step([&] {
        mHelper::ValueTable headers;
        headers.resize(0, 2, 0, 1);
        headers.at(0, 0) = FieldValue(QStringLiteral("Benutzer-Freigabe"));
        headers.at(0, 1) = FieldValue(10000);
        headers.at(1, 0) = FieldValue(QStringLiteral("UserID"));
        headers.at(1, 1) = FieldValue(1);
        // User 1 may manage each release anyway, see mayManageRelease, and is left out of the list
        // together with the id -1.
        Navigation::fillListWithRsOH(
            Navigation::executeSQL(QStringLiteral("SELECT UserName, tbUser.UserID FROM tbUser "
                                                  "WHERE userID <> 1 AND userID <> -1 ORDER BY "
                                                  "UserName")),
            LVBenutzer, headers, 0, QString(), false, true, false, 0, true, true);
        // The user id is the row's key, not for the eye; the service widens
        // the last column to the rest of the list.
        LVBenutzer->setColumnHidden(LVBenutzer->columnIndex(QStringLiteral("UserID")), true);
        // Qt draws a check box only for a row that has a check state, so each row gets one
        // explicitly, starting unchecked. The next step then marks the released users.
        for (int i = 0; i < LVBenutzer->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LVBenutzer->topLevelItem(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        }
    });
    scope.step([&] {
        // A release is a tbUserRights row with RightValue -10 whose UserRight holds the
        // excavation's id. LVBenutzer_ItemCheck writes and deletes rows of just this form.
        Recordset released = Navigation::executeSQL(
            QStringLiteral("SELECT UserName, tbUser.UserID FROM tbUser, tbUserRights WHERE "
                           "tbUser.UserID = tbUserRights.UserID AND RightValue = -10 AND "
                           "UserRight = ? AND tbUser.userID <> 1 ORDER BY UserName"),
            QVariantList{id});
        const int userColumn = LVBenutzer->columnIndex(QStringLiteral("UserID"));
        for (; released.isOpen() && !released.isEOF(); released.moveNext()) {
            // Rows are matched by the id as text. A released user who is not in the list is passed
            // over.
            const QString uid = released.field(1).toString();
            for (int i = 0; i < LVBenutzer->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = LVBenutzer->topLevelItem(i);
                if (item->text(userColumn) == uid) {
                    item->setCheckState(0, Qt::Checked);
                    break;
                }
            }
        }
    });
    // From here on a changed check mark is the user's own and gets stored, so this must not move
    // ahead of the marking above.
    m_fillingUsers = false;
    scope.step([&] {
        if (show) {
            LVBenutzer->setVisible(true);
            LVBenutzer->raise();
        } else {
            LVBenutzer->setVisible(false);
            btnFreigabe->setText(QStringLiteral("Freigabe"));
        }
    });
}

// User 1 passes before the excavation is looked at, even when none is stored yet; everyone else
// must be its owner.
bool frmAsgEingabe::mayManageRelease() const
{
    const qint32 user = Navigation::aktUserID();
    if (user == 1)
        return true;
    const qint32 id = shownAsgId(rs);
    if (id == 0)
        return false;
    // The stored owner, not the one read with the record: another session
    // (or this user's own owner change) may have handed it on since.
    const qint32 stored = storedOwner(id);
    // The test against 0 keeps a missing owner from matching a user id of 0: owner 7 and user 7
    // pass, 0 and 0 do not.
    return stored != 0 && stored == user;
}

void frmAsgEingabe::LVBenutzer_ItemCheck(QTreeWidgetItem *item)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVBenutzer_ItemCheck(Item As "
                                              "ListItem)"));
    scope.step([&] {
        const qint32 uid =
            item->text(LVBenutzer->columnIndex(QStringLiteral("UserID"))).trimmed().toInt();
        const qint32 id = shownAsgId(rs);
        const bool checked = item->checkState(0) == Qt::Checked;
        // The user's own row only shows the mark; the owner's access does
        // not depend on it.
        if (uid == Navigation::aktUserID() || id == 0)
            return;
        // The mark has already changed when the signal arrives, so a refusal has to turn it back.
        // The flag is set around that, since the reset would otherwise call this method again.
        if (!mayManageRelease()) {
            m_fillingUsers = true;
            item->setCheckState(0, checked ? Qt::Unchecked : Qt::Checked);
            m_fillingUsers = false;
            DialogService::msgBox(
                QString::fromUtf8("Nur der Besitzer der Maßnahme oder der Administrator kann "
                                  "die Freigabe ändern."),
                MsgStyle::OKOnly | MsgStyle::Exclamation);
            return;
        }
        // Each click is written at once, without waiting for the record to be saved: checking user
        // 12 for excavation 340 inserts (12, 340, -10), unchecking deletes that row.
        if (checked)
            Navigation::UpdateSQL(QStringLiteral("INSERT INTO tbUserRights(UserID, UserRight, "
                                                 "RightValue) VALUES (?, ?, -10)"),
                                  QVariantList{uid, id});
        else
            Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbUserRights WHERE RightValue = "
                                                 "-10 AND UserID = ? AND UserRight = ?"),
                                  QVariantList{uid, id});
    });
}

// Makes the selected user the owner. Without a selection, a stored excavation or the right to
// manage the release, it ends without a message.
void frmAsgEingabe::changeOwner()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVBenutzer_KeyPress(KeyAscii As "
                                              "Integer)"));
    const QList<QTreeWidgetItem *> selected = LVBenutzer->selectedItems();
    const qint32 id = shownAsgId(rs);
    bool allowed = false;
    scope.step([&] { allowed = !selected.isEmpty() && id != 0 && mayManageRelease(); });
    if (!allowed)
        return;
    const qint32 uid =
        selected.first()->text(LVBenutzer->columnIndex(QStringLiteral("UserID"))).trimmed().toInt();
    bool moved = false;
    scope.step([&] {
        // Excavation and sources change hands together or not at all.
        Transaction tx(*Module1::dbConnection());
        // Has to be read before the update, after which it would return the new owner. With a
        // change from 7 to 12, the excavation's sources owned by 7 go to 12, while those owned by
        // 9 keep their owner.
        const qint32 old = storedOwner(id);
        qint32 r = Navigation::UpdateSQL(
            QStringLiteral("UPDATE tbAusgrab SET AsgAenID = ? WHERE AsgID = ?"),
            QVariantList{uid, id});
        // Without a former owner no source changes hands.
        if (r == Navigation::UpdateResult::Done && old != 0)
            r = Navigation::UpdateSQL(
                QStringLiteral("UPDATE tbQuelle SET Owner = ? WHERE AsgNr = ? AND Owner = ?"),
                QVariantList{uid, id, old});
        // r holds the result of the last update that ran. Leaving here skips the commit and keeps
        // moved false, which leads to the error message below.
        if (r != Navigation::UpdateResult::Done)
            return;
        tx.commit();
        moved = true;
    });
    if (!moved) {
        DialogService::msgBox(
            QString::fromUtf8("Bei der Besitzübergabe der Maßnahme ist ein Fehler aufgetreten."),
            MsgStyle::OKOnly);
        return;
    }
    scope.step([&] {
        DialogService::msgBox(QStringLiteral("Der Benutzer ") +
                                  Navigation::getMyUserName(uid, false) +
                                  QString::fromUtf8(" ist der neue Besitzer der Maßnahme ") +
                                  rs.field(QStringLiteral("AsgTxt")).toString(),
                              MsgStyle::OKOnly);
    });
    // The record is read again because rs still holds the former owner. The id was taken at the
    // start, so it does not depend on the recordset being replaced.
    scope.step([&] {
        rs = openRecord(FieldValue(id));
        showRecord();
    });
    // The list stays open for whoever may still keep it.
    scope.step([&] {
        // After a handover the former owner no longer passes this test, while user 1 still does.
        // The caption is set with the list so that the next click on the button closes it.
        if (mayManageRelease()) {
            fillBenutzerFreigabe(true);
            btnFreigabe->setText(QString::fromUtf8("Zurück"));
        }
    });
}

// ------------------------------------------------- coordinates and registry

void frmAsgEingabe::btnKoordinaten_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnKoordinaten_Click()"));
    scope.step([&] { frmTransformKoord::showTransform(this); });
}

// Expects letters before the number and sends on the part from the first digit: "MKZ 1234,12"
// gives first = 4 and the number "1234,12". "1234,12" is refused for its missing letters, "MKZ"
// for its missing number.
void frmAsgEingabe::cmdShowFupu_Click()
{
    const QString mark = txtMKZNummer->text();
    if (!Module1::useFuPu() || Navigation::isEmptyValue(FieldValue(mark)))
        return;
    // Accepts 0 to 9 only, while QChar::isDigit would also take decimal digits of other scripts.
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // Reading the first character needs a text that is not empty, so the check above has to stay
    // ahead of this.
    if (isDigit(mark.at(0))) {
        DialogService::msgBox(QString::fromUtf8("Bitte geben Sie das entprechende Kürzel für den "
                                                "Fundpunkt vor der Nummer ein. (M(A,D)KZ "
                                                "1234,12)"));
        DialogService::msgBox(QString::fromUtf8(kRegistryNumberMissing));
        return;
    }
    int first = -1;
    // The loop ends as soon as first is set, so later digits do not move it; -1 remains when there
    // is no digit.
    for (int i = 0; i < mark.size() && first < 0; ++i)
        if (isDigit(mark.at(i)))
            first = i;
    if (first < 0) {
        DialogService::msgBox(QString::fromUtf8(kRegistryNumberMissing));
        return;
    }
    const QUrl url =
        UrlOpener::registryAddress(Module1::fupuPath(), QStringLiteral("fupunr"), mark.mid(first));
    // An empty address means that the configured path could not be used, so the user is told and
    // no page is opened.
    if (url.isEmpty()) {
        DialogService::msgBox(QString::fromUtf8("Die eingestellte Adresse des Fundpunktregisters "
                                                "ist keine Web-Adresse (http oder https)."),
                              MsgStyle::OKOnly | MsgStyle::Exclamation);
        return;
    }
    RegistryPages::show(url);
}
