/*
 * Builds the borrower window and ties the shown borrower to the exhibitions it is entered for. The
 * static show functions fetch the one instance and call checkChanged before they move to a
 * borrower or begin a new one. The numbered boxes in txtMitarbeiter carry institution, management
 * and contact person alike, so the numbers given during construction decide what the mail buttons
 * and the postcode check refer to. The list on the right is filled by a query on the borrower's
 * id, and opening a row leads over to the exhibition window.
 */
#include "frmLeihnehmer.h"

#include "core/ErrPtnr.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core/FieldValue.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/FocusValidation.h"
#include "core_ui/LinkListEvents.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"
#include "core_ui/UrlOpener.h"
#include "core/DialogService.h"
#include "museum/LoanWindowParts.h"
#include "museum/frmAusstellung.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// Holds the window without owning it and turns null when it is deleted. shownInstance receives the
// holder itself, and closeEvent clears it.
QPointer<frmLeihnehmer> &theBorrowerWindow()
{
    static QPointer<frmLeihnehmer> window;
    return window;
}

// A person's five boxes (first, last name; telephone, mobile; e-mail) from
// box first on, in a frame.
void borrowerPersonBoxes(QWidget *frame, QLineEdit **boxes, int first)
{
    struct Place
    {
        const char *label;
        int left, top, width;
    };
    // The order fixes the box numbers: the e-mail is entry 4, so it becomes box 5 for the contact
    // person (first = 1) and box 10 for the management (first = 6).
    static const Place places[5] = {
        {"Vorname", 240, 600, 1995},      {"Nachname", 2340, 600, 1995},
        {"Telefon", 240, 1260, 1995},     {"Mobiltelefon", 2340, 1260, 1995},
        {"Email", 240, 1920, 4095},
    };
    for (int k = 0; k < 5; ++k) {
        LoanWindowParts::labelAbove(frame, places[k].label, places[k].left, places[k].top,
                                    places[k].width);
        boxes[first + k] = LoanWindowParts::lineBox(
            frame, QStringLiteral("txtMitarbeiter(%1)").arg(first + k), places[k].left,
            places[k].top, places[k].width);
    }
}

QPushButton *borrowerMailButton(QWidget *frame, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("Mail schreiben"), frame);
    button->setObjectName(QLatin1String(name));
    // Keeps the Enter key in a dialog from triggering the mail button.
    button->setAutoDefault(false);
    button->setGeometry(Twips::rect(2880, 2340, 1455, 345));
    return button;
}

} // namespace

frmLeihnehmer::frmLeihnehmer(QWidget *parent)
    : LoanRegisterWindow(QStringLiteral("tbLeihnehmer"), parent)
{
    setObjectName(QStringLiteral("frmLeihnehmer"));
    setWindowTitle(QStringLiteral("Leihnehmer"));
    resize(Twips::size(15240, 10350));

    frameInstitution = LoanWindowParts::captionFrame(this, "frameInstitution", "Institution",
                                                     QRect(240, 240, 4575, 4215));
    struct Place
    {
        int box;
        const char *label;
        int left, top, width;
    };
    // The first value is the box number, not the position: the name is box 0, the address boxes 11
    // to 16. The postcode check further down depends on box 14 being the postcode.
    static const Place institution[] = {
        {0, "Bezeichnung", 240, 600, 4095},  {11, "Straße", 240, 1260, 3015},
        {13, "Nr", 3840, 1260, 495},         {12, "Straße Zusatz", 240, 1920, 4095},
        {14, "Plz", 240, 2580, 1095},        {15, "Ort", 1440, 2580, 2295},
        {16, "Land", 240, 3240, 4095},
    };
    for (const Place &p : institution) {
        LoanWindowParts::labelAbove(frameInstitution, p.label, p.left, p.top, p.width);
        txtMitarbeiter[p.box] = LoanWindowParts::lineBox(
            frameInstitution, QStringLiteral("txtMitarbeiter(%1)").arg(p.box), p.left, p.top,
            p.width);
    }
    QFont bold = txtMitarbeiter[0]->font();
    bold.setBold(true);
    txtMitarbeiter[0]->setFont(bold);

    // The left column ends at 4920 + 3255 = 8175, as do the two frames beside it (240 + 7935), and
    // the bar at 8640 lies below all three.
    frameLeitung = LoanWindowParts::captionFrame(this, "frameLeitung", "Leitung",
                                                 QRect(240, 4920, 4575, 3255));
    borrowerPersonBoxes(frameLeitung, txtMitarbeiter, 6);
    btnMailLT = borrowerMailButton(frameLeitung, "btnMailLT");

    frameAnsprechpartnder = LoanWindowParts::captionFrame(
        this, "frameAnsprechpartnder", "Ansprechpartner", QRect(5160, 240, 4575, 7935));
    borrowerPersonBoxes(frameAnsprechpartnder, txtMitarbeiter, 1);
    btnMailAp = borrowerMailButton(frameAnsprechpartnder, "btnMailAp");
    // Made by hand because it is 4095 high and lineBox takes no height. It remains a one-line box;
    // the top alignment puts its text at the upper edge instead of the middle. With it the numbers
    // 0 to 17 are all taken, and the loop that connects the whole array finds a box behind each of
    // them.
    txtMitarbeiter[17] = new QLineEdit(frameAnsprechpartnder);
    txtMitarbeiter[17]->setObjectName(QStringLiteral("txtMitarbeiter(17)"));
    txtMitarbeiter[17]->setGeometry(Twips::rect(240, 3000, 3735, 4095));
    txtMitarbeiter[17]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    frameausstellung = LoanWindowParts::captionFrame(this, "frameausstellung", "Ausstellungen",
                                                     QRect(10080, 240, 4575, 7935));
    LVausstellung = new ListView(frameausstellung);
    LVausstellung->setObjectName(QStringLiteral("LVausstellung"));
    LVausstellung->setGeometry(Twips::rect(120, 360, 4335, 7455));
    // What happens on the list is answered in eventFilter.
    LinkListEvents::watch(LVausstellung, this);

    frameBar = LoanWindowParts::captionFrame(this, "frameBar", nullptr,
                                             QRect(240, 8640, 14655, 975));
    RecordBar::place(*this, frameBar, 300, {240, 960, 2040, 2760, 3840, 5160});
    const RecordBar::GoToAndSave bar =
        RecordBar::placeGoToAndSave(*this, frameBar, 300, QStringLiteral("CBLNGeheZu"));
    btnGehZu = bar.btnGehZu;
    CBLNGeheZu = bar.chooser;
    connect(btnGehZu, &QPushButton::clicked, this, [this] { btnGehZu_Click(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    connect(btnMailAp, &QPushButton::clicked, this,
            [this] { UrlOpener::openMail(txtMitarbeiter[5]->text()); });
    // Box 10 is the e-mail of the management, 6 + 4.
    connect(btnMailLT, &QPushButton::clicked, this,
            [this] { UrlOpener::openMail(txtMitarbeiter[10]->text()); });

    // Typing marks the record (not while a new one is being added).
    for (QLineEdit *box : txtMitarbeiter)
        connect(box, &QLineEdit::textChanged, this, [this] { markChanged(); });
    txtMitarbeiter[0]->installEventFilter(this);
    // The check gives true for an accepted text and false after its message, so the message
    // appears only for a refused postcode. Whether an empty box passes is decided by
    // isPostcodeText alone.
    FocusValidation::attach(txtMitarbeiter[14], [this] {
        if (mHelper::isPostcodeText(txtMitarbeiter[14]->text()))
            return true;
        DialogService::msgBox(QString::fromUtf8("Bitte eine gültige PLZ eingeben."));
        return false;
    });
    Twips::fitCaptions(this);
}

frmLeihnehmer::~frmLeihnehmer() = default;

frmLeihnehmer *frmLeihnehmer::openWindow()
{
    return theBorrowerWindow().data();
}

// Brings up the window and leaves the shown record alone: no checkChanged and no move.
frmLeihnehmer *frmLeihnehmer::showWindow()
{
    return LoanWindowParts::shownInstance(theBorrowerWindow());
}

// Unlike showAusstellung this does not test the id, so 0 reaches geheZu and brings up its message.
// The result is true even when the edits kept the window on its record.
bool frmLeihnehmer::showLN(qint32 lnId)
{
    frmLeihnehmer *w = LoanWindowParts::shownInstance(theBorrowerWindow());
    if (w && w->rs.isOpen() && w->checkChanged())
        w->geheZu(lnId);
    return true;
}

bool frmLeihnehmer::showNewLN()
{
    frmLeihnehmer *w = LoanWindowParts::shownInstance(theBorrowerWindow());
    // checkChanged runs first, since it may settle a pending new record; isAdding is asked
    // afterwards and keeps a second one from being started on top of it.
    if (w && w->checkChanged() && !w->isAdding())
        w->btnAdd_Click();
    return true;
}

QString frmLeihnehmer::changedTitle() const
{
    return QStringLiteral("Leihnehmer");
}

void frmLeihnehmer::Form_Load()
{
    // Names the key column, the name column and the callback that fills the go-to list.
    loadRegister(QStringLiteral("LNID"), QStringLiteral("LN_Name"), [this] { fillLNID(); });
}

void frmLeihnehmer::Form_Activate()
{
    // No button of the main window's tool bar stands for this window.
    mHelper::setToolbarButton(0);
    activateRegister();
}

// LNID 0 is left out because geheZu reads 0 as no choice. The window has no other combo box to
// fill here.
void frmLeihnehmer::fillLNID()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillLNID()"));
    scope.step([&] {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(QStringLiteral(
                "SELECT LNID, LN_Name FROM tbLeihnehmer WHERE LNID <> 0 ORDER BY LN_Name")),
            CBLNGeheZu, 1, false, true, false);
    });
}

// Lists the exhibitions whose Ausstellung_Inst is the shown borrower, the column that the
// exhibition window writes from its borrower box. Without a current row it returns before the
// query.
void frmLeihnehmer::FillAusstellung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub FillAusstellung()"));
    if (!onRow(rs))
        return;
    const qint32 id = Module1::nzLong(rs.field(0));
    scope.step([&] {
        mHelper::ValueTable headers;
        // The arguments are the lowest and highest index of each dimension: rows 0 to 2 and
        // columns 0 to 1, six cells, all set below.
        headers.resize(0, 2, 0, 1);
        // The id has to stay the first column, since openSelectedAusstellung reads it from there.
        headers.at(0, 0) = FieldValue(QStringLiteral("Ausstellung_ID"));
        headers.at(0, 1) = FieldValue(1);
        headers.at(1, 0) = FieldValue(QStringLiteral("Ausstellung_Bez"));
        headers.at(1, 1) = FieldValue(4000);
        headers.at(2, 0) = FieldValue(QString());
        headers.at(2, 1) = FieldValue(1);
        Navigation::fillListWithRsOH(
            Navigation::executeSQL(QStringLiteral("SELECT Ausstellung_ID, Ausstellung_Bez FROM "
                                                  "tbAusstellung WHERE Ausstellung_Inst = ?"),
                                   {id}),
            LVausstellung, headers, 0, QString(), false, true, false, 0, true, true);
    });
}

// A current row that is not selected opens nothing. Text that is no number becomes 0, and
// showAusstellung(0) merely shows the window without moving.
void frmLeihnehmer::openSelectedAusstellung()
{
    QTreeWidgetItem *item = LVausstellung->currentItem();
    if (item && item->isSelected())
        frmAusstellung::showAusstellung(item->text(0).toInt());
}

// goToChosenEntry gets the move as a callback, so a choice from the list and a call from another
// window both end in geheZu.
void frmLeihnehmer::btnGehZu_Click()
{
    goToChosenEntry(CBLNGeheZu, [this](qint32 id) { geheZu(id); });
}

// Like its counterpart in the exhibition window it does not call checkChanged; showLN has done so
// before. The id is noted as a call parameter before the test, so it is on record for the 0 case
// as well.
void frmLeihnehmer::geheZu(qint32 lnId)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(LNID As Long)"));
    ErrPtnr::CallStackParam(QStringLiteral("LNID"), QString::number(lnId));
    if (lnId == 0) {
        DialogService::msgBox(QString::fromUtf8("Erst einen Leihnehmer auswählen!"));
        return;
    }
    scope.step([&] { gotoRecordOf(QStringLiteral("LNID"), lnId); });
}

void frmLeihnehmer::closeEvent(QCloseEvent *event)
{
    LoanRegisterWindow::closeEvent(event);
    // Only an accepted close empties the holder, and only when it holds this very window; a
    // refused close leaves it reachable through openWindow.
    if (event->isAccepted() && theBorrowerWindow() == this)
        theBorrowerWindow() = nullptr;
}

bool frmLeihnehmer::eventFilter(QObject *watched, QEvent *event)
{
    // The name box had its filter installed in the constructor for this alone: leaving it takes
    // the default role from btnAktualisieren.
    if (watched == txtMitarbeiter[0] && event->type() == QEvent::FocusOut)
        btnAktualisieren->setDefault(false);
    if (watched == LVausstellung || watched == LVausstellung->viewport()) {
        LinkListEvents::Actions actions;
        // Only opening is set. Nothing has to be remembered at the mouse press, since
        // openSelectedAusstellung takes the id from the selected row itself.
        actions.open = [this] { openSelectedAusstellung(); };
        // An event that the list handling does not consume goes on to the base class, like those
        // of other widgets below.
        return LinkListEvents::handle(QStringLiteral("frmLeihnehmer"), LVausstellung, watched,
                                      event, actions) ||
               LoanRegisterWindow::eventFilter(watched, event);
    }
    return LoanRegisterWindow::eventFilter(watched, event);
}

#include "moc_frmLeihnehmer.cpp"
