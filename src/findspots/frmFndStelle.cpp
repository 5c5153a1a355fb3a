/*
 * Builds the right half and the button bar of the find-spot window, opens its recordset rs and
 * handles moving, adding, storing, deleting and jumping. Moves, jumps and the start of a new row
 * first pass checkChanged, then dropUnsavedRowEdit, and only then change the position in rs;
 * showRecord or clearAll brings the controls into line. UpdateModus tells a pending new row from
 * an existing one, and several handlers branch on it. On activation the row is compared with
 * Navigation::aktFndStID, the find spot current for the whole program. Clicks on the go-to button,
 * the symbol label and the frame arrive through eventFilter.
 */
#include "frmFndStelle.h"
#include "FindSpotRegister.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_wholedelete.h"
#include "core/mHelper_system.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/ListView.h"
#include "core_ui/Module1_openwindows.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"
#include "reports/mPrint_findspots.h"
#include "sources/frmThumb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

constexpr qint32 RightFindSpots = 21;

// Places of the window, in twips.
constexpr int FndStWidth = 14880;
constexpr int FndStHeight = 9240;
constexpr int FndStRightLeft = 7920;
constexpr int FndStBarTop = 8640;
// Top of the buttons inside the bar.
constexpr int BarTop = 105;

} // namespace

frmFndStelle::frmFndStelle(QWidget *parent)
    : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmFndStelle"));
    setWindowTitle(QStringLiteral("Fundstellen"));
    resize(Twips::size(FndStWidth, FndStHeight));
    buildControls();
    Twips::fitCaptions(this);
}

frmFndStelle::~frmFndStelle() = default;

QSize frmFndStelle::sizeHint() const
{
    return Twips::size(FndStWidth, FndStHeight);
}

void frmFndStelle::buildControls()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(Twips::rect(120, 120, 7680, 8400));
    // Lets eventFilter see presses on the frame's own surface, which shrink an enlarged
    // description or coordinate list again.
    Frame1->installEventFilter(this);
    buildRecordControls(Frame1);
    buildDescriptionControls(Frame1);
    buildKoordList();
    wireHoverPopup();

    // The right half: structure tree or map, with the search box, enabled
    // once the tree and the map are built on them.
    const char *const views[2] = {"Organisation", "Karte"};
    // The index carries meaning: isMapView reads button 1 as "Karte", so the order of the captions
    // must stay. The left edges come to 7920 and 9600 twips.
    for (int i = 0; i < 2; ++i) {
        auto *opt = new QRadioButton(QString::fromUtf8(views[i]), this);
        opt->setObjectName(QStringLiteral("OptAuswertung(%1)").arg(i));
        opt->setGeometry(Twips::rect(FndStRightLeft + i * 1680, 120, 1560, 285));
        opt->setChecked(i == 0);
        opt->setEnabled(false);
        OptAuswertung[i] = opt;
    }
    btnTvAsgAkualisieren = new QPushButton(QStringLiteral("Anzeigen"), this);
    btnTvAsgAkualisieren->setObjectName(QStringLiteral("btnTvAsgAkualisieren"));
    btnTvAsgAkualisieren->setGeometry(Twips::rect(FndStWidth - 1440, 90, 1200, 345));
    btnTvAsgAkualisieren->setEnabled(false);

    TVAsg = new QTreeWidget(this);
    TVAsg->setObjectName(QStringLiteral("TVAsg"));
    TVAsg->setHeaderHidden(true);
    // The width is 14880 - 7920 - 240 = 6720 twips. The tree ends at 480 + 7560 = 8040, which
    // leaves 120 above the search box at 8160.
    TVAsg->setGeometry(Twips::rect(FndStRightLeft, 480, FndStWidth - FndStRightLeft - 240, 7560));
    TVAsg->setEnabled(false);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch(0)"));
    txtSearch->setGeometry(Twips::rect(FndStRightLeft, 8160, 3600, 315));
    txtSearch->setEnabled(false);
    btnSearch = new QPushButton(QStringLiteral("suchen"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch(0)"));
    btnSearch->setGeometry(Twips::rect(FndStRightLeft + 3720, 8145, 960, 345));
    btnSearch->setEnabled(false);

    // The bar of the record protocol's buttons, the go-to list and print.
    auto *Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    // The bar starts at 8640 - 120 = 8520 twips, exactly where Frame1 ends (120 + 8400).
    Frame2->setGeometry(Twips::rect(120, FndStBarTop - 120, FndStWidth - 240, 615));
    RecordBar::place(*this, Frame2, BarTop, {120, 780, 1440, 2100, 2940, 3600});
    btnAktualisieren->setParent(Frame2);
    btnAktualisieren->setGeometry(Twips::rect(4500, BarTop, 1215, 375));
    // Hidden explicitly, because a child that is merely not yet shown would appear together with
    // the window.
    btnAktualisieren->setVisible(false);
    btnSpeichern = new QPushButton(QStringLiteral("speichern"), Frame2);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnSpeichern->setAutoDefault(false);
    btnSpeichern->setGeometry(Twips::rect(5820, BarTop, 1215, 375));
    btnSpeichern->setEnabled(false);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });

    CBAsgNr = new QComboBox(Frame2);
    CBAsgNr->setObjectName(QStringLiteral("CBAsgNr"));
    CBAsgNr->setEditable(true);
    // Text typed into the box serves only to look up an entry; Return must not add it to the list
    // as a new one without an id.
    CBAsgNr->setInsertPolicy(QComboBox::NoInsert);
    // Positions here are relative to Frame2, which itself starts at 120. Taking 120 off therefore
    // lines the box up with the right half at 7920.
    CBAsgNr->setGeometry(Twips::rect(FndStRightLeft - 120, BarTop + 22, 2880, 330));
    AutoCompleteComboBoxModule::attachTypeAhead(CBAsgNr);
    // A choice in the go-to list offers "gehe zu" as the default button; the
    // go-to itself runs on the button's release.
    connect(CBAsgNr, &QComboBox::currentIndexChanged, this,
            [this](int index) { btnGehZu->setDefault(index >= 0); });
    // The connection above already uses this button, so the current index of CBAsgNr must not
    // change before the button exists.
    btnGehZu = new QPushButton(QStringLiteral("gehe zu"), Frame2);
    btnGehZu->setObjectName(QStringLiteral("btnGehZu"));
    btnGehZu->setAutoDefault(false);
    btnGehZu->setGeometry(Twips::rect(FndStRightLeft - 120 + 3000, BarTop, 960, 375));
    btnGehZu->installEventFilter(this);
    btnPrint = new QPushButton(QStringLiteral("Druck"), Frame2);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    btnPrint->setGeometry(Twips::rect(FndStRightLeft - 120 + 4080, BarTop, 960, 375));
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    // The tree and map parts come last because they build on the view buttons, the tree and the
    // search box made above.
    buildTreeControls();
    buildMapControls();
}

QString frmFndStelle::changedTitle() const
{
    return Module1::ncAusgrabungsbezeichnung();
}

QString frmFndStelle::changeAuditTable() const
{
    return QStringLiteral("tbFndstelle");
}

bool frmFndStelle::isMapView() const
{
    return OptAuswertung[1]->isChecked();
}

// Does nothing while a new row is pending, so the row being added is not cancelled along with
// stray edits.
void frmFndStelle::dropUnsavedRowEdit()
{
    if (!UpdateModus)
        dropPendingEdit(rs);
}

void frmFndStelle::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        rs = FindSpotRegister::openAll();
    });
    if (!rs.isOpen())
        return;
    bool empty = false;
    scope.step([&] {
        // Both ends at once means that there is no row at all; the window then opens directly on a
        // new one.
        empty = rs.isBOF() && rs.isEOF();
        if (empty) {
            btnAdd_Click();
            return;
        }
        FindSpotRegister::goToCurrent(rs);
    });
    // The choice lists are filled before the record is shown, so that its stored ids meet complete
    // lists. On an empty table btnAdd_Click has already filled all of them but the go-to list.
    if (!empty && !UpdateModus) {
        scope.step([&] { fillFSTNr(); });
        scope.step([&] { fillFSTObj(); });
        scope.step([&] { fillTK25(); });
        scope.step([&] { fillDGK5(); });
        scope.step([&] { fillUnitLists(); });
        scope.step([&] { showRecord(); });
    } else {
        scope.step([&] { Navigation::lockMainMenus(false); });
    }
    scope.step([&] {
        Navigation::resetStatus();
        Navigation::showCountRs(rs, 0);
    });
    // Replaces the starting values 1, 0, 0, 1, 0, 0 from the class, so that no picture scale
    // stands in the array before a sheet is loaded.
    for (double &w : worldArr)
        w = 0;
    scope.step([&] { loadMapList(); });
}

void frmFndStelle::setWriteRights()
{
    const bool may = Module1::getUserRight(RightFindSpots);
    btnAdd->setEnabled(may);
    // While a new row is pending the delete button keeps the state it has. Form_Activate also
    // decides whether the button is visible, so deleting needs both the right and user 1.
    if (!UpdateModus)
        btnDelete->setEnabled(may);
}

void frmFndStelle::Form_Activate()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Activate()"));
    scope.step([&] { mHelper::setToolbarButton(0); });
    scope.step([&] { setWriteRights(); });
    scope.step([&] {
        if (rs.isOpen())
            Navigation::showCountRs(rs, 0);
    });
    scope.step([&] { btnDelete->setVisible(Navigation::aktUserID() == 1); });
    scope.step([&] {
        if (!rs.isOpen() || UpdateModus)
            return;
        // Example: with 17 wanted and row 12 shown, geheZu(17) runs; with row 17 already shown,
        // nothing happens. With 0 wanted, showRecord makes the shown row the current find spot
        // again.
        const qint32 wanted = Navigation::aktFndStID();
        const bool onRow = !rs.isBOF() && !rs.isEOF();
        // The position is tested first, because FndStID can be read only while rs stands on a row.
        if (wanted != 0 && (!onRow || Module1::nzLong(rs.field(QStringLiteral("FndStID"))) != wanted))
            geheZu(wanted);
        else if (wanted == 0)
            showRecord();
    });
}

bool frmFndStelle::checkChanged()
{
    // Has to run while rs still stands on the row being left, since the symbol is drawn for the
    // current find spot.
    if (isMapView())
        WriteSignat(false, Module1::getOSSymbSize(), false);
    // Read before the base class asks, as the answer may settle the edits and this test would then
    // no longer show that there were any.
    const bool asked = hasUnsavedEdits();
    const bool mayLeave = RecordForm::checkChanged();
    // Stored or dropped, the edits are settled: the caller's move must not
    // ask about them a second time.
    if (asked && mayLeave)
        contentChanged = false;
    return mayLeave;
}

void frmFndStelle::moveButton_Click(const QString &name)
{
    if (!checkChanged())
        return;
    // A refused save may have left values in the row: the move must not
    // store them.
    dropUnsavedRowEdit();
    Navigation::Navigieren(name, rs, *this, nullptr, Navigation::defaultDeleteQuestion(), true,
                           true, QString(), 1, 0);
    showRecord();
}

// The button works both ways. While a row is being added, a press gives it up without a question
// and goes back to the row of rs; otherwise it starts a new row. Print and go-to stay disabled as
// long as the new row is pending.
void frmFndStelle::btnAdd_Click()
{
    if (isAdding()) {
        // Cleared first, so that the abandoned entries do not count as unsaved edits later.
        contentChanged = false;
        Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
        if (rs.isOpen())
            showRecord();
        btnPrint->setEnabled(true);
        btnGehZu->setEnabled(true);
        return;
    }
    if (!checkChanged())
        return;
    dropUnsavedRowEdit();
    clearAll();
    // A new record starts from the lists as they stand now, with no sheet
    // chosen: the sheet names of the record before go with the choices.
    fillFSTObj();
    fillTK25();
    fillDGK5();
    fillUnitLists();
    Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
    btnGehZu->setEnabled(false);
    // Add mode began only with the call to Navigieren, so emptying and refilling the controls
    // before it could still mark the record as changed.
    contentChanged = false;
    btnPrint->setEnabled(false);
}

void frmFndStelle::btnAktualisieren_Click()
{
    // Noted beforehand, because a successful save ends add mode. If UpdateModus is still set
    // afterwards, the row was not stored and print and go-to stay disabled.
    const bool adding = UpdateModus;
    RecordForm::btnAktualisieren_Click();
    if (!adding || UpdateModus)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    scope.step([&] {
        btnPrint->setEnabled(true);
        btnGehZu->setEnabled(true);
    });
    scope.step([&] { showRecord(); });
    scope.step([&] { fillFSTNr(); });
}

void frmFndStelle::btnSpeichern_Click()
{
    if (!storeEdits(changeAuditTable()))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSpeichern_Click()"));
    scope.step([&] { showRecord(); });
    // The designation may have been edited, and the go-to list shows it.
    scope.step([&] { fillFSTNr(); });
}

void frmFndStelle::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    // Form_Activate hides the button from other users; this test also covers calls that do not
    // come from the button.
    if (Navigation::aktUserID() != 1) {
        DialogService::msgBox(QStringLiteral(
            "Nur der Sedimo-Administrator hat die erforderliche Berechtigung, eine gesamte "
            "Fundstelle zu löschen."));
        return;
    }
    scope.step([&] { Module1::closeOpenWindows(false); });
    long position = 0;
    qint32 id = 0;
    scope.step([&] {
        dropUnsavedRowEdit();
        // Position and id must be read before the delete, while rs still stands on the row.
        position = rs.absolutePosition();
        id = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
    });
    scope.step([&] { mDBHelper::deleteFundstelle(id); });
    bool empty = false;
    scope.step([&] {
        rs.requery();
        empty = rs.isBOF() && rs.isEOF();
    });
    if (empty) {
        scope.step([&] {
            rs.requery();
            btnAdd_Click();
        });
        return;
    }
    scope.step([&] {
        // The same position now holds the following row. Example: deleting row 3 of 5 leaves 4
        // rows and shows the former row 4; deleting row 5 gives 5 > 4, so the last row is shown.
        if (position > 0 && position <= rs.recordCount())
            rs.setAbsolutePosition(position);
        else
            rs.moveLast();
        Navigation::showCountRs(rs, 0);
    });
    scope.step([&] { showRecord(); });
    scope.step([&] { fillFSTNr(); });
}

// Reads the table itself and not rs, so a filter on rs does not shorten the list. An entry chosen
// while a filter is on may thus be absent from rs, and showFindSpot then reports that nothing was
// found.
void frmFndStelle::fillFSTNr()
{
    FormBoxes::fillGoTo(
        Navigation::executeSQL(
            QStringLiteral("SELECT FndStID, FndStNr FROM tbFundstellen ORDER BY FndStNr;")),
        CBAsgNr);
}

void frmFndStelle::btnGehZu_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnGehZu_MouseUp()"));
    bool may = false;
    scope.step([&] { may = checkChanged(); });
    scope.step([&] {
        // An empty box is passed over silently; only a text without a matching entry gets the
        // message.
        if (!may || CBAsgNr->currentText().isEmpty())
            return;
        if (AutoCompleteComboBoxModule::selectMatchingEntry(CBAsgNr) >= 0) {
            // Calls showFindSpot and not geheZu, which would run checkChanged a second time.
            showFindSpot(FormBoxes::chosenID(CBAsgNr));
        } else {
            DialogService::msgBox(QStringLiteral("Keine ") + Module1::ncAusgrabungsbezeichnung()
                                  + QStringLiteral(" gefunden!"));
        }
    });
    btnGehZu->setDefault(false);
}

void frmFndStelle::geheZu(qint32 iFndStID)
{
    if (iFndStID == 0) {
        DialogService::msgBox(QStringLiteral("Erst eine Fundstelle auswählen!"));
        return;
    }
    // Edits not yet stored are asked about; kept edits keep the record.
    if (!checkChanged())
        return;
    showFindSpot(iFndStID);
}

void frmFndStelle::showFindSpot(qint32 iFndStID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(iFndStID As Long)"));
    scope.step([&] {
        if (isMapView())
            WriteSignat(false, Module1::getOSSymbSize(), false);
    });
    bool found = false;
    scope.step([&] {
        dropUnsavedRowEdit();
        // Remembered so that a failed search can put rs back on the row still shown in the
        // controls.
        const QVariant here = rs.bookmark();
        // Starting at the first row lets the search reach rows that lie before the present one.
        rs.moveFirst();
        found = rs.find(QStringLiteral("FndStID = ") + QString::number(iFndStID));
        if (!found) {
            rs.setBookmark(here);
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        }
    });
    if (!found)
        return;
    scope.step([&] { showRecord(); });
    scope.step([&] {
        if (!isMapView())
            btnTvAsgAkualisieren->setText(QStringLiteral("Anzeigen"));
        Navigation::enableNaviButtons(*this);
    });
}

bool frmFndStelle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == btnGehZu && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The filter sees the release before the button does, so it must itself make sure that the
        // button is enabled and that the mouse was let go over it.
        if (btnGehZu->isEnabled() && btnGehZu->rect().contains(mouse->position().toPoint())) {
            const Qt::MouseButton button = mouse->button();
            // Queued, so that the button finishes handling its own release before a question or
            // message box can open. The mouse button is copied because the event no longer exists
            // by then.
            QMetaObject::invokeMethod(this, [this, button] { btnGehZu_MouseUp(button); },
                                      Qt::QueuedConnection);
        }
        // Here and in the branches below, false passes the event on, so the widget still reacts in
        // its usual way.
        return false;
    }
    if (watched == lblSig && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            lblSig->rect().contains(mouse->position().toPoint()))
            lblSig_Click();
        return false;
    }
    if (watched == Frame1 && event->type() == QEvent::MouseButtonPress) {
        if (beschreibungEnlarged)
            resetBeschreibungHeights();
        if (koordListEnlarged)
            resetKoordList();
        frmThumb::unload();
        return false;
    }
    // List and text widgets receive mouse presses on their viewport, not on themselves. The
    // pointer is tested because filtered events can arrive while the window is still being built.
    if (LVQuellenFndSt && watched == LVQuellenFndSt->viewport()
        && event->type() == QEvent::MouseButtonPress) {
        sourceMouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    }
    if (watched == txtFSTNr && event->type() == QEvent::KeyPress) {
        txtFSTNr_KeyPress(static_cast<QKeyEvent *>(event));
        return false;
    }
    for (int i = 0; i < 9; ++i) {
        if (txtBeschreibung[i] && watched == txtBeschreibung[i]->viewport()
            && event->type() == QEvent::MouseButtonPress) {
            txtBeschreibung_Click(i);
            return false;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

void frmFndStelle::lblSig_Click()
{
    mPrint::PrintSymbols();
}

#include "moc_frmFndStelle.cpp"
