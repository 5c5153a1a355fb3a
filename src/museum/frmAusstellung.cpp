/*
 * Builds the exhibition window and leads it from record to record. Other windows come in through
 * the static show functions, which fetch the one instance, let checkChanged settle the shown
 * record's edits and only then move on or start a new record. Reading a record refills the object
 * list, and that step also renews the statement that geheZuObjekt needs later; the mouse handling
 * in eventFilter supplies the other half, the id in aktObjID. Places are reckoned in twips and
 * turned into pixels when the widgets are placed.
 */
#include "frmAusstellung.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/LinkListEvents.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"
#include "core_ui/UrlOpener.h"
#include "core_ui/mHelper_ui.h"
#include "museum/LoanWindowParts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Fixed places of the window, in twips.
constexpr int kAsgMargin = 240;
// The data frames end at 240 + 4695 = 4935, so the object frame's top of 5175 leaves one margin of
// 240. That 5175 is written out in the constructor and in layoutFor, so a new height here means
// changing it there too.
constexpr int kAsgDataHeight = 4695;
constexpr int kAsgBarHeight = 975;
constexpr int kAsgFrameWidth = 7200;

// The QPointer does not own the window; it turns null by itself when the window is deleted. It is
// returned by reference because shownInstance works on the holder itself and closeEvent empties
// it.
QPointer<frmAusstellung> &theExhibitionWindow()
{
    static QPointer<frmAusstellung> window;
    return window;
}

} // namespace

frmAusstellung::frmAusstellung(QWidget *parent)
    : LoanRegisterWindow(QStringLiteral("tbAusstellung"), parent)
{
    setObjectName(QStringLiteral("frmAusstellung"));
    setWindowTitle(QStringLiteral("Ausstellung"));
    resize(Twips::size(15240, 10350));

    FrameAusstellung = LoanWindowParts::captionFrame(this, "FrameAusstellung", "Ausstellung",
                                       QRect(kAsgMargin, kAsgMargin, kAsgFrameWidth, kAsgDataHeight));
    LoanWindowParts::labelAbove(FrameAusstellung, "Bezeichnung", 240, 720, 6700);
    txtBez = LoanWindowParts::lineBox(FrameAusstellung, QStringLiteral("txtBez"), 240, 720, 6700);
    QFont bold = txtBez->font();
    bold.setBold(true);
    txtBez->setFont(bold);
    LoanWindowParts::labelAbove(FrameAusstellung, "Institution / Leihnehmer", 240, 1380, 6700);
    cbLeihnehmer = new QComboBox(FrameAusstellung);
    cbLeihnehmer->setObjectName(QStringLiteral("cbLeihnehmer"));
    cbLeihnehmer->setGeometry(Twips::rect(240, 1380, 6700, 330));
    // The row is the index of txtAsgVon and txtAsgBis: 0 is the run of the exhibition at top 2040,
    // 1 the setting up and taking down at 2040 + 660 = 2700. leseDaten and SchreibeDaten rely on
    // the same order.
    const char *const dateLabels[2][2] = {{"Beginn", "Ende"}, {"Aufbau", "Abbau"}};
    for (int row = 0; row < 2; ++row) {
        const int top = 2040 + row * 660;
        LoanWindowParts::labelAbove(FrameAusstellung, dateLabels[row][0], 240, top, 3200);
        txtAsgVon[row] = LoanWindowParts::lineBox(FrameAusstellung,
                                       QStringLiteral("txtAsgVon(%1)").arg(row), 240, top, 3200);
        LoanWindowParts::labelAbove(FrameAusstellung, dateLabels[row][1], 3740, top, 3200);
        txtAsgBis[row] = LoanWindowParts::lineBox(FrameAusstellung,
                                       QStringLiteral("txtAsgBis(%1)").arg(row), 3740, top, 3200);
    }
    LoanWindowParts::labelAbove(FrameAusstellung, "Beschreibung", 240, 3360, 6700);
    txtBeschreibung = new QPlainTextEdit(FrameAusstellung);
    txtBeschreibung->setObjectName(QStringLiteral("txtBeschreibung"));
    txtBeschreibung->setGeometry(Twips::rect(240, 3360, 6700, 1200));

    frameAnsprechpartnder = LoanWindowParts::captionFrame(
        this, "frameAnsprechpartnder", "Ansprechpartner",
        QRect(2 * kAsgMargin + kAsgFrameWidth, kAsgMargin, kAsgFrameWidth, kAsgDataHeight));
    struct ContactBox
    {
        const char *label;
        int left, top, width;
    };
    // Entry 0 is a filler, so that the index is the box number; the loop starts at 1 and
    // txtMitarbeiter[0] stays null in this window.
    static const ContactBox contacts[6] = {
        {nullptr, 0, 0, 0},          {"Vorname", 240, 720, 3200},
        {"Nachname", 3740, 720, 3200}, {"Telefon", 240, 1380, 3200},
        {"Mobiltelefon", 3740, 1380, 3200}, {"Email", 240, 2040, 5200},
    };
    for (int i = 1; i <= 5; ++i) {
        LoanWindowParts::labelAbove(frameAnsprechpartnder, contacts[i].label, contacts[i].left,
                        contacts[i].top, contacts[i].width);
        txtMitarbeiter[i] = LoanWindowParts::lineBox(frameAnsprechpartnder,
                                          QStringLiteral("txtMitarbeiter(%1)").arg(i),
                                          contacts[i].left, contacts[i].top, contacts[i].width);
    }
    btnMailAp = new QPushButton(QStringLiteral("Mail schreiben"), frameAnsprechpartnder);
    btnMailAp->setObjectName(QStringLiteral("btnMailAp"));
    btnMailAp->setAutoDefault(false);
    btnMailAp->setGeometry(Twips::rect(5580, 2010, 1360, 345));
    connect(btnMailAp, &QPushButton::clicked, this, [this] { btnMailAp_Click(); });
    LoanWindowParts::labelAbove(frameAnsprechpartnder, "Protokoll / Bemerkungen", 240, 2700, 6700);
    txtBemerkung = new QPlainTextEdit(frameAnsprechpartnder);
    txtBemerkung->setObjectName(QStringLiteral("txtBemerkung"));
    txtBemerkung->setGeometry(Twips::rect(240, 2700, 6700, 1860));

    frameObj = LoanWindowParts::captionFrame(this, "frameObj", "Objekte",
                               QRect(kAsgMargin, 5175, 2 * kAsgFrameWidth + kAsgMargin, 3225));
    LVObjektliste = new ListView(frameObj);
    LVObjektliste->setObjectName(QStringLiteral("LVObjektliste"));
    LVObjektliste->setGeometry(Twips::rect(120, 360, 2 * kAsgFrameWidth, 2745));
    LinkListEvents::watch(LVObjektliste, this);

    // The object frame ends at 5175 + 3225 = 8400 and the bar starts 120 below it, the same gap
    // that layoutFor keeps.
    frameBar = LoanWindowParts::captionFrame(this, "frameBar", nullptr,
                               QRect(kAsgMargin, 8520, 2 * kAsgFrameWidth + kAsgMargin,
                                     kAsgBarHeight));
    RecordBar::place(*this, frameBar, 300, {240, 960, 2040, 2760, 3840, 5160});
    const RecordBar::GoToAndSave bar =
        RecordBar::placeGoToAndSave(*this, frameBar, 300, QStringLiteral("CBGeheZu"));
    btnGehZu = bar.btnGehZu;
    CBGeheZu = bar.chooser;
    connect(btnGehZu, &QPushButton::clicked, this, [this] { btnGehZu_Click(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });

    // Edits of the boxes mark the record; the borrower's choice does not.
    for (QLineEdit *box : {txtBez, txtAsgVon[0], txtAsgVon[1], txtAsgBis[0], txtAsgBis[1],
                           txtMitarbeiter[1], txtMitarbeiter[2], txtMitarbeiter[3],
                           txtMitarbeiter[4], txtMitarbeiter[5]})
        connect(box, &QLineEdit::textChanged, this, [this] { markEdited(); });
    // Setting the text from code fires this signal as well. The length check is held back while
    // isReading is set, so a stored text brings no message when it is merely shown; the mark made
    // meanwhile is taken back at the end of leseDaten.
    connect(txtBeschreibung, &QPlainTextEdit::textChanged, this, [this] {
        markEdited();
        if (!isReading)
            mHelper::checkTextLengthU(txtBeschreibung, QStringLiteral("Die Beschreibung"), 4000,
                                      true);
    });
    connect(txtBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        markEdited();
        if (!isReading)
            mHelper::checkTextLengthU(txtBemerkung, QStringLiteral("Die Bemerkungen"), 4000, true);
    });
    // Needed for the FocusOut branch at the top of eventFilter.
    txtBez->installEventFilter(this);
    Twips::fitCaptions(this);
}

frmAusstellung::~frmAusstellung() = default;

frmAusstellung *frmAusstellung::openWindow()
{
    return theExhibitionWindow().data();
}

namespace {

frmAusstellung *shownExhibitionWindow()
{
    return LoanWindowParts::shownInstance(theExhibitionWindow());
}

} // namespace

// The result is true in every case and does not tell whether the exhibition was reached.
// checkChanged stands last in the condition, so with id 0 or a closed record set the shown
// record's edits are not touched.
bool frmAusstellung::showAusstellung(qint32 id)
{
    frmAusstellung *w = shownExhibitionWindow();
    if (w && id != 0 && w->rs.isOpen() && w->checkChanged())
        w->geheZu(id);
    return true;
}

bool frmAusstellung::showNewAusstellung(qint32 lnId)
{
    // A QPointer, since the calls below can close the window; the later tests of w then find null
    // instead of a dangling pointer.
    QPointer<frmAusstellung> w = shownExhibitionWindow();
    if (!w)
        return false;
    if (!w->checkChanged()) {
        w->unloadForm();
        return false;
    }
    // A new record that is still pending after checkChanged is kept and not started a second time.
    if (!w->isAdding())
        w->btnAdd_Click();
    // Comes after btnAdd_Click, because the choice belongs to the new record. If adding did not
    // start, the borrower of the shown exhibition stays as it is and the result is false.
    if (w && w->isAdding())
        AutoCompleteComboBoxModule::SetListIndexByItemData(w->cbLeihnehmer, lnId);
    return w && w->isAdding();
}

void frmAusstellung::markEdited()
{
    markChanged();
}

QString frmAusstellung::changedTitle() const
{
    return QStringLiteral("Ausstellung");
}

void frmAusstellung::Form_Load()
{
    // Both lists are filled through this callback. leseDaten picks the borrower by the item data
    // of cbLeihnehmer, so an entry can be found only once fillCBLN has run.
    loadRegister(QStringLiteral("Ausstellung_ID"), QStringLiteral("Ausstellung_Bez"), [this] {
        FillAusstellung();
        fillCBLN();
    });
}

void frmAusstellung::Form_Activate()
{
    activateRegister();
}

// The LNID ends up as the item data of each entry, which leseDaten searches and SchreibeDaten
// reads back. An entry with id 0 is not filtered out here, but SchreibeDaten treats it like no
// choice.
void frmAusstellung::fillCBLN()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillCBLN()"));
    scope.step([&] {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(
                QStringLiteral("SELECT LNID, LN_Name FROM TbLeihnehmer ORDER BY LN_Name")),
            cbLeihnehmer, 1, false, false, false);
    });
}

// Row 0 is left out of the list, as geheZu takes 0 to mean that nothing was chosen. The base class
// reaches this through fillGoTo.
void frmAusstellung::FillAusstellung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub FillAusstellung()"));
    scope.step([&] {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(QStringLiteral(
                "SELECT tbAusstellung.Ausstellung_ID, tbAusstellung.Ausstellung_Bez FROM "
                "tbAusstellung WHERE tbAusstellung.Ausstellung_ID <> 0 ORDER BY Ausstellung_Bez")),
            CBGeheZu, 1, false, true, false);
    });
}

void frmAusstellung::FillObjectList()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub FillObjectList()"));
    if (!onRow(rs))
        return;
    const FieldValue id = rs.field(0);
    if (Navigation::isEmptyValue(id))
        return;
    const qint32 exhibition = id.toLong();
    // The statement for the finds window is renewed only after the list was filled; a failed step
    // returns before that. Both calls take the same scope and id, so that list and statement
    // describe the same exhibition.
    if (!scope.step([&] {
            ObjectListQuery::fill(LVObjektliste, ObjectListQuery::Scope::Exhibition, exhibition);
        }))
        return;
    fndGrpListSQL =
        ObjectListQuery::fndGrpListStatement(ObjectListQuery::Scope::Exhibition, exhibition);
}

// Relies on two earlier steps: FillObjectList has set the statement, and a mouse press in the list
// has set aktObjID.
void frmAusstellung::geheZuObjekt()
{
    ObjectListQuery::goToObject(fndGrpListSQL, aktObjID);
}

void frmAusstellung::btnGehZu_Click()
{
    goToChosenEntry(CBGeheZu, [this](qint32 id) { geheZu(id); });
}

// Moves the record set without calling checkChanged itself; showAusstellung does that before it
// comes here.
void frmAusstellung::geheZu(qint32 AusstellungID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(AusstellungID As Long)"));
    ErrPtnr::CallStackParam(QStringLiteral("AusstellungID"), QString::number(AusstellungID));
    if (AusstellungID == 0) {
        DialogService::msgBox(QString::fromUtf8("Erst eine Ausstellung auswählen!"));
        return;
    }
    scope.step([&] { gotoRecordOf(QStringLiteral("Ausstellung_ID"), AusstellungID); });
}

// Takes the address as it stands in the box, so an edit not yet saved counts too.
void frmAusstellung::btnMailAp_Click()
{
    UrlOpener::openMail(txtMitarbeiter[5]->text());
}

// An inner size of 15240 by 10350 gives a width of 15240 - 480 = 14760 and a bar top of 10350 -
// 975 - 240 = 9135. The object frame is then 9135 - 5175 - 120 = 3840 high and its list 3840 - 480
// = 3360.
frmAusstellung::Layout frmAusstellung::layoutFor(int widthTwips, int heightTwips)
{
    Layout l;
    const int width = std::max(2 * kAsgFrameWidth + kAsgMargin, widthTwips - 2 * kAsgMargin);
    // The lower limit of 6675 keeps the object frame at least 1380 and its list 900 high. In a
    // window lower than 7890 the bar therefore runs past the margin or out of view instead of
    // covering the list.
    const int barTop = std::max(5175 + 1500, heightTwips - kAsgBarHeight - kAsgMargin);
    l.bar = QRect(kAsgMargin, barTop, width, kAsgBarHeight);
    l.frameObj = QRect(kAsgMargin, 5175, width, barTop - 5175 - 120);
    l.list = QRect(120, 360, width - 240, l.frameObj.height() - 480);
    return l;
}

// The constructor calls resize before the frames exist. Qt holds the resize event of a hidden
// widget back until it is shown, so the pointers used here are set by then. The two data frames
// keep their places.
void frmAusstellung::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    const Layout l = layoutFor(Twips::fromPixels(width()), Twips::fromPixels(height()));
    frameObj->setGeometry(Twips::toPixels(l.frameObj));
    LVObjektliste->setGeometry(Twips::toPixels(l.list));
    frameBar->setGeometry(Twips::toPixels(l.bar));
}

void frmAusstellung::closeEvent(QCloseEvent *event)
{
    LoanRegisterWindow::closeEvent(event);
    // The base class may refuse the close, and then the holder must keep the window. Once accepted
    // it is emptied at once, without waiting for the deletion, so that the next call does not get
    // a window that is closing.
    if (event->isAccepted() && theExhibitionWindow() == this)
        theExhibitionWindow() = nullptr;
}

bool frmAusstellung::eventFilter(QObject *watched, QEvent *event)
{
    // Only switches the default button off when the name box loses the focus; the event itself
    // still goes on to the base class.
    if (watched == txtBez && event->type() == QEvent::FocusOut)
        btnAktualisieren->setDefault(false);
    LinkListEvents::Actions actions;
    actions.open = [this] {
        if (LVObjektliste->currentItem() && LVObjektliste->currentItem()->isSelected())
            geheZuObjekt();
    };
    // A left release over a selected row shows that object; without a selected row an empty id is
    // passed on. Other buttons change nothing.
    actions.released = [this](Qt::MouseButton button, Qt::KeyboardModifiers) {
        if (button != Qt::LeftButton)
            return;
        QTreeWidgetItem *item = LVObjektliste->currentItem();
        if (item && item->isSelected())
            ObjectListQuery::showObject(aktObjID);
        else
            ObjectListQuery::showObject(QString());
    };
    if ((watched == LVObjektliste || watched == LVObjektliste->viewport()) &&
        event->type() == QEvent::MouseButtonPress) {
        // The press selects the row under the mouse; its id is the object
        // a double-click goes to.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The position is relative to the widget that got the event. A press reported by the list
        // itself is mapped to the viewport first, otherwise frame and header would shift the row
        // that is hit.
        QTreeWidgetItem *item = LVObjektliste->selectRowAt(
            watched == LVObjektliste ? LVObjektliste->viewport()->mapFrom(LVObjektliste, at) : at);
        // Has to be set before the event is handed on below, because the open and released actions
        // read it. A press beside the rows empties it.
        aktObjID = item ? item->text(0) : QString();
    }
    // The base class sees the event only when the list handling did not consume it.
    if (watched == LVObjektliste || watched == LVObjektliste->viewport())
        return LinkListEvents::handle(QStringLiteral("frmAusstellung"), LVObjektliste, watched,
                                      event, actions) ||
               LoanRegisterWindow::eventFilter(watched, event);
    return LoanRegisterWindow::eventFilter(watched, event);
}

#include "moc_frmAusstellung.cpp"
