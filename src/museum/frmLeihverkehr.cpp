/*
 * Builds the loan window, places its controls, loads the loans and sends mouse and key events to
 * the right handler. The constructor makes the controls and connects their signals, and
 * applyLayout sets their places from the rectangles that layoutFor computes in twips, again at
 * each resize. Form_Load fills the choosers, then the id list and the list of loans, because each
 * step relies on the one before. One guarded pointer holds the open instance and is cleared when a
 * close is accepted. The lists share one event filter, which tells keys from mouse by whether the
 * list or its viewport is the watched object.
 */
#include "frmLeihverkehr.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"
#include "museum/LoanWindowParts.h"
#include "sources/frmThumb.h"
#include "users/frmSplash.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QScrollBar>

namespace {

// Fixed places of the window, in twips: three data frames side by side
// above, the objects, the loans and the sources below, the button bar at the
// bottom.
constexpr int kLvMargin = 240;
constexpr int kLvTopHeight = 4215;
// 240 + 4215 + 120 = 4575 twips: the top of the lower frames, one gap below the data frames.
constexpr int kLvLowerTop = kLvMargin + kLvTopHeight + 120;
constexpr int kLvBarHeight = 855;
constexpr int kLvSideWidth = 4920;
constexpr int kLvDesignWidth = 15240;
constexpr int kLvDesignHeight = 10350;

// The QPointer becomes null by itself when the window is destroyed, so the callers do not meet a
// dangling pointer. It is returned by reference because showWindow and closeEvent work on the
// pointer itself.
QPointer<frmLeihverkehr> &theLoanWindow()
{
    static QPointer<frmLeihverkehr> window;
    return window;
}

// The caption is read as UTF-8 for its umlauts, while the object name is plain Latin-1. An empty r
// is fine for a button that applyLayout places later.
QPushButton *loanWindowButton(QWidget *parent, const char *name, const char *caption,
                              const QRect &r)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(Twips::toPixels(r));
    return b;
}

QPlainTextEdit *loanInfoBox(QWidget *parent, const char *name, const QRect &r)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setGeometry(Twips::toPixels(r));
    return box;
}

QComboBox *loanChooser(QWidget *parent, const char *name, const QRect &r)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // Being editable gives the box its line edit, which buildControls needs for its event filter;
    // NoInsert keeps typed text from becoming a new entry.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(Twips::toPixels(r));
    return combo;
}

// The window's filter sees the list's keys and its viewport's mouse; rows
// are chosen, never edited.
void watchLoanList(ListView *list, QObject *filter)
{
    list->installEventFilter(filter);
    list->viewport()->installEventFilter(filter);
    // Without tracking, the viewport would report moves only while a button is held, and the hover
    // tip of the object list would not appear.
    list->viewport()->setMouseTracking(true);
    // The default for the lists; buildControls widens it for the object list afterwards, so that
    // call has to stay behind this one.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace

frmLeihverkehr::frmLeihverkehr(QWidget *parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmLeihverkehr"));
    setWindowTitle(QStringLiteral("Leihverkehr"));
    hasIdList = true;
    // The size is set before buildControls, which calls applyLayout and so reads width() and
    // height().
    resize(Twips::size(kLvDesignWidth, kLvDesignHeight));
    buildControls();
    Twips::fitCaptions(this);
}

frmLeihverkehr::~frmLeihverkehr()
{
    // Covers a window destroyed while Form_Load is still running. After a normal load the pointer
    // is null, and deleting null does nothing.
    delete m_loadSplash.data();
}

void frmLeihverkehr::buildControls()
{
    using LoanWindowParts::captionFrame;
    using LoanWindowParts::labelAbove;

    // The places given to the controls here are starting values for the design size; applyLayout
    // overwrites those of the frames, boxes and lists before the function ends.
    frameLeihvorgang = captionFrame(this, "frameLeihvorgang", "Leihvorgang",
                                    QRect(kLvMargin, kLvMargin, 4800, kLvTopHeight));
    labelAbove(frameLeihvorgang, "Leihvorgang", 240, 600, 4320);
    txtLeihvorgang = LoanWindowParts::lineBox(frameLeihvorgang, QStringLiteral("txtLeihvorgang"),
                                              240, 600, 4320);
    QFont bold = txtLeihvorgang->font();
    bold.setBold(true);
    txtLeihvorgang->setFont(bold);
    labelAbove(frameLeihvorgang, "Protokoll / Historie / Bemerkung", 240, 1260, 4320);
    txtProt = new QPlainTextEdit(frameLeihvorgang);
    txtProt->setObjectName(QStringLiteral("txtProt"));
    txtProt->setGeometry(Twips::rect(240, 1260, 4320, 2040));
    labelAbove(frameLeihvorgang, "Standardaktion", 240, 3660, 3000);
    cbVorgang = loanChooser(frameLeihvorgang, "cbVorgang", QRect(240, 3660, 3000, 330));
    cmdAddAktion = loanWindowButton(frameLeihvorgang, "cmdAddAktion", "Eintragen",
                                    QRect(3360, 3645, 1200, 360));

    frameLeihnehmer = captionFrame(this, "frameLeihnehmer", "Leihnehmer",
                                   QRect(5160, kLvMargin, 4800, kLvTopHeight));
    cbLeihnehmer = loanChooser(frameLeihnehmer, "cbLeihnehmer", QRect(240, 480, 2400, 330));
    cmdNeuLN = loanWindowButton(frameLeihnehmer, "cmdNeuLN", "Neu", QRect(2760, 465, 840, 360));
    cmdBearbeitenLN = loanWindowButton(frameLeihnehmer, "cmdBearbeitenLN", "Ändern",
                                       QRect(3720, 465, 840, 360));
    txtLN = loanInfoBox(frameLeihnehmer, "txtLN", QRect(240, 960, 4320, 3120));

    frameAusstellung = captionFrame(this, "frameAusstellung", "Ausstellung",
                                    QRect(10080, kLvMargin, kLvSideWidth, kLvTopHeight));
    cbAusstellung = loanChooser(frameAusstellung, "cbAusstellung", QRect(240, 480, 2520, 330));
    cmdNeuAusstellung = loanWindowButton(frameAusstellung, "cmdNeuAusstellung", "Neu",
                                         QRect(2880, 465, 840, 360));
    cmdEditAusstellung = loanWindowButton(frameAusstellung, "cmdEditAusstellung", "Ändern",
                                          QRect(3840, 465, 840, 360));
    txtAusstellung = loanInfoBox(frameAusstellung, "txtAusstellung", QRect(240, 960, 4440, 3120));

    const Layout l = layoutFor(kLvDesignWidth, kLvDesignHeight);
    frameObj = captionFrame(this, "frameObj", "Objektliste", l.frameObj);
    LVObjektliste = new ListView(frameObj);
    LVObjektliste->setObjectName(QStringLiteral("LVObjektliste"));
    watchLoanList(LVObjektliste, this);
    // Several rows can be chosen here, for copying with Ctrl+C; this replaces the single selection
    // set by watchLoanList.
    LVObjektliste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblSummeCaption = new QLabel(QStringLiteral("Vers.-Wert Summe:"), frameObj);
    lblSummeCaption->setObjectName(QStringLiteral("lblSummeCaption"));
    lblSumme = new QLabel(frameObj);
    lblSumme->setObjectName(QStringLiteral("lblSumme"));
    cmdAddFromList = loanWindowButton(frameObj, "cmdAddFromList", "Auswahl hinzufügen", QRect());
    cmdPrintList = loanWindowButton(frameObj, "cmdPrintList", "Objektdokumentation drucken",
                                    QRect());

    frameVertraege = captionFrame(this, "frameVertraege", "Leihvorgänge", l.frameVertraege);
    LVLeihvertraege = new ListView(frameVertraege);
    LVLeihvertraege->setObjectName(QStringLiteral("LVLeihvertraege"));
    watchLoanList(LVLeihvertraege, this);

    frameQuellen = captionFrame(this, "frameQuellen", "Quellen", l.frameQuellen);
    LVQuellenFndSt = new ListView(frameQuellen);
    LVQuellenFndSt->setObjectName(QStringLiteral("LVQuellenFndSt"));
    watchLoanList(LVQuellenFndSt, this);
    cmdQuellen = loanWindowButton(frameQuellen, "cmdQuellen", "Bearbeiten", QRect());

    frameBar = captionFrame(this, "frameBar", nullptr, l.bar);
    RecordBar::place(*this, frameBar, 240, {240, 960, 2040, 2760, 3840, 5160});
    btnSpeichern = loanWindowButton(frameBar, "btnSpeichern", "Änderung speichern",
                                    QRect(12000, 225, 2400, 375));
    btnSpeichern->setEnabled(false);
    // This button is not made here, only moved into the bar and hidden, so it has to exist by now.
    btnAktualisieren->setParent(frameBar);
    btnAktualisieren->setGeometry(Twips::rect(10440, 225, 1320, 375));
    btnAktualisieren->setVisible(false);
    // Runs after the last control is made, because applyLayout uses them all without a null check.
    applyLayout();

    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    // textChanged also comes when code sets the text, not just when the user types, so filling the
    // box reaches markEdited as well. The same holds for txtProt.
    connect(txtLeihvorgang, &QLineEdit::textChanged, this, [this] { markEdited(); });
    connect(txtProt, &QPlainTextEdit::textChanged, this, [this] { markEdited(); });
    txtLeihvorgang->installEventFilter(this);
    connect(cmdQuellen, &QPushButton::clicked, this, [this] { cmdQuellen_Click(); });
    connect(cmdAddFromList, &QPushButton::clicked, this, [this] { addFromTmpList(); });
    connect(cmdPrintList, &QPushButton::clicked, this, [this] { cmdPrintList_Click(); });
    connect(cmdAddAktion, &QPushButton::clicked, this, [this] { cmdAddAktion_Click(); });
    connect(cmdNeuLN, &QPushButton::clicked, this, [this] { cmdNeuLN_Click(); });
    connect(cmdBearbeitenLN, &QPushButton::clicked, this, [this] { cmdBearbeitenLN_Click(); });
    connect(cmdNeuAusstellung, &QPushButton::clicked, this, [this] { cmdNeuAusstellung_Click(); });
    connect(cmdEditAusstellung, &QPushButton::clicked, this,
            [this] { cmdEditAusstellung_Click(); });
    // Only the listed entries can be typed into the choosers.
    for (QComboBox *combo : {cbLeihnehmer, cbAusstellung, cbVorgang})
        AutoCompleteComboBoxModule::attachTypeAhead(combo);
    // Both the chooser and its inner line edit are watched, since a key release may be delivered
    // to either; eventFilter accepts both.
    cbLeihnehmer->installEventFilter(this);
    cbLeihnehmer->lineEdit()->installEventFilter(this);
    // Scrolling the borrowers' drop-down list counts as an edit of the loan.
    connect(cbLeihnehmer->view()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] {
                // The scroll bar also moves while the list is closed, for instance when entries
                // are filled in; such moves are not edits.
                if (cbLeihnehmer->view()->isVisible())
                    markEdited();
            });
    // Sent for a change made by code as well as by the user, but not when the same entry is picked
    // again.
    connect(cbLeihnehmer, &QComboBox::currentIndexChanged, this, [this] { cbLeihnehmer_Click(); });
    // A change of a chooser's text while an entry is chosen is an edit too
    // (the choice itself was handled with its index).
    for (QComboBox *combo : {cbLeihnehmer, cbAusstellung})
        connect(combo, &QComboBox::editTextChanged, this, [this, combo] {
            if (combo->currentIndex() >= 0)
                markEdited();
        });
    connect(cbAusstellung, &QComboBox::currentIndexChanged, this,
            [this] { cbAusstellung_Click(); });
}

// Depends on nothing but the two sizes, so it can be called without a window. Rectangles of lists,
// rows and buttons are relative to their frame, those of frames and bar to the window. At the
// design size of 15240 x 10350 the width is 14760, the bar starts at 9255 and the lower frames are
// 4560 high.
frmLeihverkehr::Layout frmLeihverkehr::layoutFor(int widthTwips, int heightTwips)
{
    Layout l;
    // A window narrower than the design keeps the design's inner width: 12000 would give 11520, so
    // 14760 is used and the right part is cut off instead of the controls overlapping.
    const int width = std::max(kLvDesignWidth - 2 * kLvMargin, widthTwips - 2 * kLvMargin);
    // The lower frames keep a minimum height. With the bar at its highest place, 4575 + 2400 =
    // 6975, they are 2280 high, each side frame 1080, and the source list still has 1080 - 960 =
    // 120.
    const int barTop =
        std::max(kLvLowerTop + 2400, heightTwips - kLvBarHeight - kLvMargin);
    l.bar = QRect(kLvMargin, barTop, width, kLvBarHeight);
    // Two gaps of 120 lie between the three frames: (14760 - 240) / 3 = 4840, which puts them at
    // 240, 5200 and 10160. The division drops up to 2 twips at the right edge.
    const int topWidth = (width - 2 * 120) / 3;
    for (int i = 0; i < 3; ++i)
        l.top[i] = QRect(kLvMargin + i * (topWidth + 120), kLvMargin, topWidth, kLvTopHeight);
    const int lowerHeight = barTop - 120 - kLvLowerTop;
    // Extra width goes to the object frame alone, as the side column keeps its 4920. At the design
    // size this is 14760 - 4920 - 120 = 9720.
    const int objWidth = width - kLvSideWidth - 120;
    l.frameObj = QRect(kLvMargin, kLvLowerTop, objWidth, lowerHeight);
    l.objList = QRect(120, 360, objWidth - 240, lowerHeight - 960);
    l.objRow = QRect(120, lowerHeight - 495, objWidth - 240, 375);
    const int sideLeft = kLvMargin + objWidth + 120;
    // The two side frames share the height less one gap: (4560 - 120) / 2 = 2220. The lower one
    // then starts at 6915 and ends at 9135, 120 above the bar.
    const int half = (lowerHeight - 120) / 2;
    l.frameVertraege = QRect(sideLeft, kLvLowerTop, kLvSideWidth, half);
    l.vertraegeList = QRect(120, 360, kLvSideWidth - 240, half - 480);
    l.frameQuellen = QRect(sideLeft, kLvLowerTop + half + 120, kLvSideWidth, half);
    l.quellenList = QRect(120, 360, kLvSideWidth - 240, half - 960);
    l.quellenButton = QRect(kLvSideWidth - 120 - 1320, half - 495, 1320, 375);
    return l;
}

void frmLeihverkehr::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    // A resize can arrive before buildControls has made the frames, when applyLayout would use
    // null pointers.
    if (frameObj)
        applyLayout();
}

void frmLeihverkehr::applyLayout()
{
    // The pixel size is turned into twips once; all sums are done in twips and turned back at each
    // setGeometry.
    const Layout l = layoutFor(Twips::fromPixels(width()), Twips::fromPixels(height()));
    // The boxes fill their frames; the buttons stand at the right edge.
    const int fw = l.top[0].width();
    frameLeihvorgang->setGeometry(Twips::toPixels(l.top[0]));
    txtLeihvorgang->setGeometry(Twips::rect(240, 600, fw - 480, 285));
    txtProt->setGeometry(Twips::rect(240, 1260, fw - 480, 2040));
    // With fw = 4840 the chooser is 3040 wide and ends at 3280, and the button starts at 3400,
    // leaving a gap of 120.
    cbVorgang->setGeometry(Twips::rect(240, 3660, fw - 480 - 1320, 330));
    cmdAddAktion->setGeometry(Twips::rect(fw - 240 - 1200, 3645, 1200, 360));
    // The borrower and exhibition frames have the same inner arrangement, so one loop places both.
    // They take l.top[1] and l.top[2]; l.top[0] is the loan's frame.
    const struct
    {
        QFrame *frame;
        QComboBox *combo;
        QPushButton *neu, *edit;
        QPlainTextEdit *info;
    } picks[2] = {{frameLeihnehmer, cbLeihnehmer, cmdNeuLN, cmdBearbeitenLN, txtLN},
                  {frameAusstellung, cbAusstellung, cmdNeuAusstellung, cmdEditAusstellung,
                   txtAusstellung}};
    for (int i = 0; i < 2; ++i) {
        const int w = l.top[i + 1].width();
        picks[i].frame->setGeometry(Twips::toPixels(l.top[i + 1]));
        // With w = 4840 the chooser ends at 2680, the first button spans 2800 to 3640 and the
        // second 3760 to 4600, which leaves the 240 margin on the right.
        picks[i].combo->setGeometry(Twips::rect(240, 480, w - 480 - 1920, 330));
        picks[i].neu->setGeometry(Twips::rect(w - 240 - 1800, 465, 840, 360));
        picks[i].edit->setGeometry(Twips::rect(w - 240 - 840, 465, 840, 360));
        picks[i].info->setGeometry(Twips::rect(240, 960, w - 480, 3120));
    }
    frameObj->setGeometry(Twips::toPixels(l.frameObj));
    LVObjektliste->setGeometry(Twips::toPixels(l.objList));
    // The sum on the left of the row below the list, the two buttons on its
    // right.
    const QRect row = l.objRow;
    lblSummeCaption->setGeometry(Twips::rect(row.left(), row.top() + 60, 1920, 255));
    lblSumme->setGeometry(Twips::rect(row.left() + 1980, row.top() + 60, 2400, 255));
    // QRect::right() is left + width - 1, hence the + 1. For a row at 120 with width 9480 the edge
    // is 9600, so this button starts at 6840 and the other at 4680, clear of the sum, which ends
    // at 4500.
    cmdPrintList->setGeometry(
        Twips::rect(row.right() + 1 - 2760, row.top(), 2760, row.height()));
    cmdAddFromList->setGeometry(
        Twips::rect(row.right() + 1 - 2760 - 120 - 2040, row.top(), 2040, row.height()));
    frameVertraege->setGeometry(Twips::toPixels(l.frameVertraege));
    LVLeihvertraege->setGeometry(Twips::toPixels(l.vertraegeList));
    frameQuellen->setGeometry(Twips::toPixels(l.frameQuellen));
    LVQuellenFndSt->setGeometry(Twips::toPixels(l.quellenList));
    cmdQuellen->setGeometry(Twips::toPixels(l.quellenButton));
    frameBar->setGeometry(Twips::toPixels(l.bar));
}

frmLeihverkehr *frmLeihverkehr::openWindow()
{
    // Does not make a window: the result is null when none is open, so callers have to check it.
    return theLoanWindow().data();
}

frmLeihverkehr *frmLeihverkehr::showWindow()
{
    return LoanWindowParts::shownInstance(theLoanWindow());
}

QString frmLeihverkehr::changedTitle() const
{
    return QStringLiteral("Leihverkehr");
}

QString frmLeihverkehr::deleteQuestion() const
{
    return QString::fromUtf8("Möchten Sie diesen Leihvorgang löschen?");
}

Recordset frmLeihverkehr::openRecord(const FieldValue &id)
{
    // Without an id the condition matches no row, which gives an open but empty recordset of the
    // same table instead of a closed one.
    if (id.isEmpty() || id.isNull())
        return Module1::openMyDatabase(QStringLiteral("tbLeihvertrag"), false,
                                       QStringLiteral("WHERE 1 = 0"),
                                       QStringLiteral("ORDER BY Sort1, Sort2, Sort3, "
                                                      "LV_Bezeichnung"));
    return Navigation::executeSQL(
        Module1::openMyDatabaseSql(QStringLiteral("tbLeihvertrag"), false,
                                   QStringLiteral("WHERE LVID = ?"), QString()),
        QVariantList{Module1::nzLong(id)});
}

void frmLeihverkehr::Form_Load()
{
    auto *splash = new frmSplash;
    // Held in a QPointer as well, so the delete below does no harm if the splash is already gone.
    m_loadSplash = splash;
    splash->showLoadData();
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { initializeButtons(); });
    // The choosers are filled before the first loan is shown, which selects
    // its borrower and exhibition in them.
    scope.step([&] { fillCBLN(); });
    scope.step([&] { fillCBVorgang(); });
    // The order of this list is the order in which the window steps through the loans; it matches
    // the sort columns used in openRecord.
    scope.step([&] {
        setIdList(Navigation::executeSQL(
            QStringLiteral("SELECT LVID, LV_Bezeichnung, LastChange FROM tbLeihvertrag ORDER BY "
                           "Sort1, Sort2, Sort3, LV_Bezeichnung")));
    });
    // Stands before the early return, so the splash also disappears when a step failed or the id
    // list did not open.
    delete m_loadSplash.data();
    if (scope.left() || !ID_Rs.isOpen())
        return;
    scope.step([&] {
        // With no loans the window starts a new one. The return leaves only this step: the list of
        // loans and the commands below are still handled.
        if (ID_Rs.recordCount() < 1) {
            btnAdd_Click();
            return;
        }
        Navigation::resetStatus();
        // Position 0 is the first loan. The flag is cleared after this call, so that showing the
        // loan does not count as an edit.
        Navigation::showCountRs(ID_Rs, 0);
        contentChanged = false;
    });
    scope.step([&] { fillLVLV(); });
    // Needs the rows that fillLVLV has just made.
    scope.step([&] { markShownLoan(); });
    enableStoredLoanCommands();
}

void frmLeihverkehr::markEdited()
{
    markChanged();
}

qint32 frmLeihverkehr::shownLoanId() const
{
    // A record being added has no id yet, and without a row there is nothing to read, so both give
    // 0, which callers take as "no stored loan".
    if (!onRow(rs) || rs.editMode() == EditMode::Add)
        return 0;
    return Module1::nzLong(rs.field(0));
}

void frmLeihverkehr::enableStoredLoanCommands()
{
    // Objects go onto a stored loan only: a new one has no id to carry.
    const bool stored = !UpdateModus && !isAdding() && shownLoanId() != 0;
    cmdAddFromList->setEnabled(stored);
    cmdPrintList->setEnabled(stored);
}

void frmLeihverkehr::showEvent(QShowEvent *event)
{
    RecordWindow::showEvent(event);
    // m_maximized is handed over to remember the first show, so that a later show leaves the size
    // the user has chosen.
    LoanWindowParts::maximiseOnFirstShow(this, m_maximized);
}

void frmLeihverkehr::closeEvent(QCloseEvent *event)
{
    // The base class may refuse the close. The window then stays open and must remain the
    // registered instance, so the lines below are skipped.
    RecordWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    UpdateModus = false;
    // Cleared now instead of at destruction, so openWindow stops returning a window that is
    // already closed. The comparison keeps a different registered instance in place.
    if (theLoanWindow() == this)
        theLoanWindow() = nullptr;
}

bool frmLeihverkehr::eventFilter(QObject *watched, QEvent *event)
{
    // Does not return: the focus event goes on to the base class at the end of the checks.
    if (watched == txtLeihvorgang && event->type() == QEvent::FocusOut)
        btnAktualisieren->setDefault(false);
    if (cbLeihnehmer && (watched == cbLeihnehmer || watched == cbLeihnehmer->lineEdit()) &&
        event->type() == QEvent::KeyRelease) {
        borrowerKeyReleased(static_cast<QKeyEvent *>(event)->key());
        // The key is observed, not consumed, so the chooser still handles it itself.
        return false;
    }
    // Finds which of the three lists the event belongs to, through the list itself or its
    // viewport; the null check covers events that come while the lists are being built.
    ListView *list = nullptr;
    for (ListView *l : {LVLeihvertraege, LVQuellenFndSt, LVObjektliste})
        if (l && (watched == l || watched == l->viewport()))
            list = l;
    if (!list)
        return RecordWindow::eventFilter(watched, event);
    if (watched == list) {
        // Keys come to the list, the mouse to its viewport.
        if (list == LVObjektliste && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier)) {
                copySelectedObjects();
                // Consumed, so the list does not run its own handling of Ctrl+C afterwards.
                return true;
            }
        }
        return RecordWindow::eventFilter(watched, event);
    }
    // From here on the watched object is a list's viewport, and positions are in its pixels.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The press goes on to the list, which needs it to extend the selection with Ctrl or
        // Shift; the row is taken at the release. The other two lists choose the row here and
        // consume the press.
        if (list == LVObjektliste)
            return false;
        list->selectRowAt(at);
        if (list == LVQuellenFndSt)
            Navigation::LVThumb(LVQuellenFndSt, float(Twips::fromPixels(at.x())),
                                float(Twips::fromPixels(at.y())));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (list != LVObjektliste)
            return false;
        {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            // With Ctrl or Shift the press has extended the selection (rows
            // to copy); otherwise the row under the mouse is the one chosen.
            QTreeWidgetItem *item =
                mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)
                    ? LVObjektliste->itemAt(at)
                    : LVObjektliste->selectRowAt(at);
            // Set before objectListMouseUp so that it can work with the object just hit. A release
            // below the last row gives no item and empties the id.
            aktObjID = item ? item->text(0) : QString();
            objectListMouseUp(mouse->button());
        }
        return true;
    case QEvent::MouseMove:
        if (list == LVObjektliste) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            Navigation::LVAutoTool(LVObjektliste, float(Twips::fromPixels(at.x())),
                                   float(Twips::fromPixels(at.y())),
                                   QStringLiteral("Durch Doppelklick springen Sie zu dem Fund"));
        }
        // The move is passed on, since dragging over rows has to keep working in the list.
        return false;
    case QEvent::MouseButtonDblClick: {
        // Qt sends a press and a release before the double click, so the row is already chosen.
        // The current item can outlive its selection, so an unselected one counts as no row.
        QTreeWidgetItem *item = list->currentItem();
        if (item && !item->isSelected())
            item = nullptr;
        if (list == LVLeihvertraege) {
            if (item)
                geheZuLVItem(item);
            else
                frmThumb::unload();
        } else if (list == LVQuellenFndSt) {
            // Called even without a row: the source window then opens without being positioned on
            // a source. For the loans an empty spot closes the pop-up instead, and for the objects
            // it does nothing.
            showQuelle(item);
        } else if (item) {
            geheZuObjekt();
        }
        return true;
    }
    default:
        return false;
    }
}

#include "moc_frmLeihverkehr.cpp"
