// The result list: sorting by a column, the hover pop-up of the clicked
// record, cell tooltips, copying rows, the temporary-list pop-ups, opening a
// record in its record window and the wide view of the single-find list.
#include "search/frmSucheGlobal.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/mHelper.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_tmplistmenu.h"
#include "core_ui/ResultListEvents.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"
#include "sources/frmThumb.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVariantList>

#include <algorithm>

namespace {

const QString kResultListTip = QStringLiteral("Durch Doppelklick springen Sie zu dem Fund");

// Column widths (twips) of the single-find list: the normal view beside the
// criteria and the wide view over the whole window.
constexpr int kSingleFindColumns = 15;
constexpr int kWideWidths[kSingleFindColumns] = {1,    1000, 720,  870,  1125, 1600, 1600, 1600,
                                                 3000, 1500, 1400, 735,  1400, 1000, 1900};
constexpr int kNormalWidths[kSingleFindColumns] = {1, 1000, 1200, 1, 1400, 1,   1,   1,
                                                   1, 1,    1000, 500, 1, 1,    1300};

// The temporary list of a search kind: features, find groups, single finds.
qint16 tmpListOf(int searchKind)
{
    switch (searchKind) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    default: return 0;
    }
}

bool extendsSelection(Qt::KeyboardModifiers shift)
{
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

qint16 frmSucheGlobal::recordDocument(int kind)
{
    switch (kind) {
    case 1: return 3;  // frmBfn
    case 2:
    case 3: return 1;  // frmFndGruppen
    case 4: return 11; // frmQuelle
    case 5: return 44; // frmMuseum
    default: return 0;
    }
}

QString frmSucheGlobal::copiedRowsText(const mHelper::ValueTable &rows)
{
    return mHelper::copiedRowsText(rows);
}

void frmSucheGlobal::wireResultList()
{
    auto *list = c<ListView>("LVFndAnzeige");
    auto *frame = control(QStringLiteral("FrameFndResult"));
    frame->setMouseTracking(true);
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { LVFndAnzeige_ColumnClick(column); });
    // Keys and the focus of the list, the mouse on its rows; the frame's own mouse.
    ResultListHandlers h;
    h.keyDown = [this](int key, Qt::KeyboardModifiers shift) {
        return LVFndAnzeige_KeyDown(key, shift);
    };
    h.keyUp = [this] { LVFndAnzeige_KeyUp(); };
    h.lostFocus = [this] { LVFndAnzeige_LostFocus(); };
    h.mouseMove = [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, const QPoint &p) {
        LVFndAnzeige_MouseMove(b, m, p);
    };
    h.itemClick = [this] { LVFndAnzeige_ItemClick(); };
    h.mouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, const QPoint &p) {
        LVFndAnzeige_MouseUp(b, m, p);
    };
    h.dblClick = [this] { LVFndAnzeige_DblClick(); };
    wireResultListEvents(this, list, h);
    auto *mouse = new EventForwarder(
        this, [this](QObject *w, QEvent *e) { return resultListEvent(w, e); },
        EventForwarder::Events::InputOnly);
    frame->installEventFilter(mouse);
}

bool frmSucheGlobal::resultListEvent(QObject *watched, QEvent *event)
{
    if (watched == control(QStringLiteral("FrameFndResult"))) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            FrameFndResult_DblClick();
            return true;
        }
        if (event->type() == QEvent::MouseMove)
            FrameFndResult_MouseMove();
    }
    return false;
}

void frmSucheGlobal::LVFndAnzeige_ColumnClick(int column)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVFndAnzeige_ColumnClick(ByVal "
                                              "ColumnHeader As MSComctlLib.ColumnHeader)"));
    scope.step([&] {
        // One order for the whole list, flipped on every header click.
        const Qt::SortOrder order = m_sortAscendingNext ? Qt::AscendingOrder : Qt::DescendingOrder;
        m_sortAscendingNext = !m_sortAscendingNext;
        auto *list = c<ListView>("LVFndAnzeige");
        // The list stays sorted so, also when the next search fills it.
        list->header()->setSortIndicatorShown(true);
        list->setSortingEnabled(true);
        list->sortByColumn(column, order);
    });
}

void frmSucheGlobal::LVFndAnzeige_ItemClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVFndAnzeige_ItemClick(ByVal Item As "
                                              "MSComctlLib.ListItem)"));
    scope.step([&] {
        auto *list = c<ListView>("LVFndAnzeige");
        QTreeWidgetItem *row = list->currentItem();
        if (LVKeyDown || !row || !row->isSelected()) {
            frmThumb::unload();
            return;
        }
        const qint32 id = row->text(0).trimmed().toInt();
        switch (SearchKind) {
        case 1: frmThumb::showBefundBeschreibung(id, false, true, QString()); break;
        case 2: frmThumb::showFundBeschreibung(id, true, QString()); break;
        case 3: frmThumb::showEinzelFundBeschreibung(id, false, true, QString()); break;
        case 4: Navigation::LVThumb(list, 0, 0); break;
        case 5: frmThumb::showObjektBeschreibung(id); break;
        default: break;
        }
    });
}

bool frmSucheGlobal::LVFndAnzeige_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVFndAnzeige_KeyDown(KeyCode As "
                                              "Integer, Shift As Integer)"));
    if (extendsSelection(shift) || keyCode == Qt::Key_Shift || keyCode == Qt::Key_Control ||
        keyCode == Qt::Key_Alt)
        LVKeyDown = true;
    if (keyCode != Qt::Key_C || !(shift & Qt::ControlModifier))
        return false;
    scope.step([&] {
        mHelper::ValueTable rows;
        if (mHelper::getSelectedListItems(c<ListView>("LVFndAnzeige"), rows, 0, -1) < 1)
            return; // nothing selected: the clipboard keeps what it holds
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(copiedRowsText(rows));
    });
    // The list's own copy (of the current cell) must not replace the rows.
    return true;
}

void frmSucheGlobal::LVFndAnzeige_KeyUp()
{
    LVKeyDown = false;
}

void frmSucheGlobal::LVFndAnzeige_LostFocus()
{
    LVKeyDown = false;
}

void frmSucheGlobal::LVFndAnzeige_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers,
                                            const QPoint &pos)
{
    Navigation::LVAutoTool(c<ListView>("LVFndAnzeige"), float(Twips::fromPixels(pos.x())),
                           float(Twips::fromPixels(pos.y())), kResultListTip);
}

void frmSucheGlobal::LVFndAnzeige_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                          const QPoint &pos)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVFndAnzeige_MouseUp(Button As "
                                              "Integer, Shift As Integer, x As Single, y As "
                                              "Single)"));
    auto *list = c<ListView>("LVFndAnzeige");
    QTreeWidgetItem *row = nullptr;
    scope.step([&] {
        if (extendsSelection(shift) || LVKeyDown) {
            // A selection being extended keeps its rows; the row released
            // on is the one meant.
            row = list->itemAt(pos);
            if (row && !row->isSelected())
                row = nullptr;
        } else {
            row = list->selectRowAt(pos);
        }
    });
    scope.step([&] { m_detailID = row ? row->text(0) : QString(); });
    scope.step([&] {
        const qint16 tmpList = tmpListOf(SearchKind);
        if (button == Qt::RightButton && row) {
            if (tmpList != 0)
                Navigation::popupTmpListMenu(tmpList, m_detailID);
        } else if (LVKeyDown) {
            frmThumb::unload();
        }
    });
}

void frmSucheGlobal::LVFndAnzeige_DblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub LVFndAnzeige_DblClick()"));
    bool selected = false;
    scope.step([&] { selected = !c<ListView>("LVFndAnzeige")->selectedItems().isEmpty(); });
    if (selected)
        openResult();
}

void frmSucheGlobal::openResult()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub openResult()"));
    const QString id = m_detailID;
    scope.step([&] {
        if (Navigation::isEmptyValue(FieldValue(id)))
            return;
        const qint16 document = recordDocument(SearchKind);
        if (document == 0)
            return;
        // A window not built yet says so through the opener, and no hand-over
        // is left behind for a later opening.
        if (!Navigation::hasDocumentWindow(document)) {
            Navigation::LoadNewDoc(document, true);
            return;
        }
        switch (SearchKind) {
        case 1:
            Navigation::setGotoID(id);
            Navigation::setBfnFilterSQL(ResultSQL);
            Navigation::LoadNewDoc(3, true);
            return;
        case 4:
            Navigation::setGotoID(id);
            Navigation::setQuelleFilter(ResultSQL, {});
            Navigation::LoadNewDoc(11, true);
            return;
        default: break;
        }
        // The finds window (and the museum window) go straight to the record
        // when they already show this very result; otherwise they are opened
        // afresh on it first.
        QPointer<QWidget> window;
        bool same = false;
        if (Navigation::checkIsThere(Navigation::documentCaption(document), false)) {
            window = Navigation::openDocumentWindow(document);
            if (window)
                QMetaObject::invokeMethod(window.data(), "showsHandOver", Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, same), Q_ARG(QString, ResultSQL),
                                          Q_ARG(QVariantList, QVariantList()));
        }
        if (!same) {
            if (document == 1)
                Navigation::setFndFilter(ResultSQL, {});
            else
                Navigation::setMuseumFilterSQL(ResultSQL);
            window = Navigation::LoadNewDoc(document, true);
        }
        if (!window)
            return;
        const qint32 record = id.trimmed().toInt();
        if (document == 1)
            QMetaObject::invokeMethod(window.data(), "GotoFund", Q_ARG(qint32, record),
                                      Q_ARG(bool, SearchKind == 3), Q_ARG(bool, false));
        else
            QMetaObject::invokeMethod(window.data(), "geheZu", Q_ARG(qint32, record));
    });
    frmThumb::unload();
}

void frmSucheGlobal::FrameFndResult_DblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub FrameFndResult_DblClick()"));
    scope.step([&] {
        auto *list = c<ListView>("LVFndAnzeige");
        if (SearchKind != 3 || list->topLevelItemCount() < 1)
            return;
        QWidget *frame = control(QStringLiteral("FrameFndResult"));
        QWidget *buttons = control(QStringLiteral("FrameButtons"));
        // From the normal view to the wide one, or back.
        const bool wide = frame->x() != 8;
        // Back from the wide view the frame stands where the window placed it.
        const int left = wide ? 8 : Twips::toPixels(kResultFrameLeft);
        frame->setGeometry(left, frame->y(), buttons->width() - (left - buttons->x()),
                           frame->height());
        list->resize(frame->width() - 2 * list->x(), list->height());
        const int *widths = wide ? kWideWidths : kNormalWidths;
        for (int col = 0; col < kSingleFindColumns && col < list->columnCount(); ++col)
            list->setColumnWidth(col, std::max(0, Twips::toPixels(widths[col])));
        frame->raise();
        // While the list covers the criteria, they cannot be edited.
        c<QPushButton>("cmdAddCrit")->setEnabled(!wide);
    });
}

void frmSucheGlobal::FrameFndResult_MouseMove()
{
    frmThumb::unload();
}
