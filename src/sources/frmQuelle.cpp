/*
 * Builds the source window and keeps the shown source in step with a list of ids. openScope picks
 * the scope from the navigation context: a search result, a find spot, a loan or the excavation.
 * It opens ID_Rs, the ordered list to move through, and rs, the full row shown; onIdListMoved
 * reopens rs when the list moves. Form_Load fills the window, Form_Activate settles edits, waiting
 * go-tos and menus, and closeEvent resets state shared with other windows. Controls are built from
 * a table of designed places, and moveControls rearranges them when the size changes.
 */
#include "frmQuelle.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core_ui/ControlTable.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ImageView.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The designed window size in twips, 1440 to the inch, like the places in the tables below.
constexpr int QuelleDesignWidth = 15365;
constexpr int QuelleDesignHeight = 9890;

using QKind = ControlTable::Kind;

// The designed places (twips, relative to the containing frame). The grid of
// texts and lists in Frame2 and the preview's button row are where the
// resize layout puts them at the designed size.
const ControlTable::Control kControls[] = {
    {"Frame4", "", QKind::Frame, 135, 0, 15015, 1605, ""},
    {"Frame2", "", QKind::Frame, 135, 1680, 6015, 6855, ""},
    {"FrameAnzeige", "", QKind::Frame, 6240, 1680, 8895, 6855, ""},
    {"Frame1", "", QKind::Frame, 135, 8520, 15015, 735, ""},
    // The head: file name, designation, category, size.
    {"lblQuellName", "Frame4", QKind::Label, 135, 90, 14745, 510, ""},
    {"Label3", "Frame4", QKind::Label, 240, 690, 1500, 240, "Bezeichnung"},
    {"txtEingabeName", "Frame4", QKind::Text, 240, 960, 5400, 315, ""},
    {"Label10", "Frame4", QKind::Label, 5760, 690, 1500, 240, "Kategorie"},
    {"CBKat", "Frame4", QKind::Combo, 5760, 960, 3000, 315, ""},
    {"Label12", "Frame4", QKind::Label, 8880, 690, 2000, 240, "Größe / Format"},
    {"txtGroesse", "Frame4", QKind::Text, 8880, 960, 2400, 315, ""},
    {"cmdBesprechung", "Frame4", QKind::Button, 11520, 930, 1500, 375, "Besprechung"},
    {"lblDNG", "Frame4", QKind::Label, 13140, 990, 1700, 240, "DNG vorhanden"},
    // Texts and links.
    {"Label1", "Frame2", QKind::Label, 240, 105, 1500, 240, "Beschreibung"},
    {"txtBeschreibung", "Frame2", QKind::Memo, 240, 375, 5535, 927, ""},
    {"Label2", "Frame2", QKind::Label, 240, 1407, 2648, 240, "Herkunft"},
    {"txtHerkunft", "Frame2", QKind::Memo, 240, 1677, 2648, 927, ""},
    {"Label7", "Frame2", QKind::Label, 3128, 1407, 2648, 240, "gehört zu Befundkomplex"},
    {"lvKomplex", "Frame2", QKind::List, 3128, 1677, 2648, 927, ""},
    {"Label6", "Frame2", QKind::Label, 240, 2709, 2648, 240, "gehört zu Schnitt"},
    {"lvSchnitt", "Frame2", QKind::List, 240, 2979, 2648, 927, ""},
    {"Label9", "Frame2", QKind::Label, 3128, 2709, 2648, 240, "gehört zu Phase"},
    {"LVPhase", "Frame2", QKind::List, 3128, 2979, 2648, 927, ""},
    {"Label8", "Frame2", QKind::Label, 240, 4011, 2648, 240, "gehört zu Flaeche"},
    {"LVFlaeche", "Frame2", QKind::List, 240, 4281, 2648, 927, ""},
    {"Label5(0)", "Frame2", QKind::Label, 3128, 4011, 2648, 240, "gehört zu Fundgruppe"},
    {"lvFund(0)", "Frame2", QKind::List, 3128, 4281, 2648, 927, ""},
    {"Label4", "Frame2", QKind::Label, 240, 5313, 2648, 240, "gehört zu Befund"},
    {"lvBefund", "Frame2", QKind::List, 240, 5583, 2648, 927, ""},
    {"Label5(1)", "Frame2", QKind::Label, 3128, 5313, 2648, 240, "gehört zu Einzelfund"},
    {"lvFund(1)", "Frame2", QKind::List, 3128, 5583, 2648, 927, ""},
    // The preview.
    {"Label11", "FrameAnzeige", QKind::Label, 240, 105, 1000, 240, "Anzeige"},
    {"LEAD1", "FrameAnzeige", QKind::Picture, 240, 360, 8415, 5640, ""},
    {"rtfThumbView", "FrameAnzeige", QKind::Rich, 240, 360, 8415, 5640, ""},
    {"cmdRecreateThumbs", "FrameAnzeige", QKind::Button, 240, 6240, 2325, 375,
     "Voransichten neu erstellen"},
    {"cmdListQ", "FrameAnzeige", QKind::Button, 2685, 6240, 1575, 375, "Quelle zuordnen"},
    {"chkPrintIT", "FrameAnzeige", QKind::Check, 4440, 6308, 1335, 240, "Ausdrucken"},
    {"btnVollAnzeige", "FrameAnzeige", QKind::Button, 7320, 6240, 1335, 375, "Anzeigen"},
    // The button bar.
    {"btnSpeichern", "Frame1", QKind::Button, 3720, 240, 1335, 375, "Speichern"},
    {"btnGehZu", "Frame1", QKind::Button, 5280, 240, 975, 375, "gehe zu"},
    {"CBQuGeheZu", "Frame1", QKind::Combo, 6360, 262, 3300, 330, ""},
    {"DCQuelleNr", "Frame1", QKind::DataCombo, 6360, 262, 3300, 330, ""},
    {"btnCheckQPaths", "Frame1", QKind::Button, 9840, 240, 2400, 375,
     "Quellenpfade überprüfen"},
    {"btnExport", "Frame1", QKind::Button, 12420, 240, 1335, 375, "exportieren"},
    // The go-to filter rises from the bar.
    {"LVKatFilter", "", QKind::List, 9240, 5640, 2775, 3495, ""},
};

// The record buttons of the base, placed in the bar.
const ControlTable::Control kRecordButtons[] = {
    {"btnAnfang", "Frame1", QKind::Button, 240, 240, 495, 375, ""},
    {"btnZurueck", "Frame1", QKind::Button, 780, 240, 495, 375, ""},
    {"btnVor", "Frame1", QKind::Button, 1320, 240, 495, 375, ""},
    {"btnEnde", "Frame1", QKind::Button, 1860, 240, 495, 375, ""},
    {"btnAdd", "Frame1", QKind::Button, 2520, 240, 495, 375, ""},
    {"btnDelete", "Frame1", QKind::Button, 3060, 240, 495, 375, ""},
    {"btnAktualisieren", "Frame1", QKind::Button, 3720, 240, 1335, 375, ""},
};

// This switch lies outside the window and is shared: menueSetzen turns it on, and Form_Deactivate
// and closeEvent turn it off.
void quelleValueTransfer(bool on)
{
    Navigation::setValueTransferEnabled(on);
}

} // namespace

// The places come from the same table that builds the controls, so the layout and the window
// cannot drift apart.
QHash<QString, QRect> QuelleLayout::designRects()
{
    return ControlTable::designRects(kControls);
}

// buildControls comes first, because it fills the control pointers that the wiring steps work
// with.
frmQuelle::frmQuelle(QWidget *parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmQuelle"));
    hasIdList = true;
    resize(Twips::size(QuelleDesignWidth, QuelleDesignHeight));
    buildControls();
    wireRecord();
    wireGoto();
    wireLinks();
    wireMaintenance();
    wireFiles();
    wireImports();
}

// The move handler captures this window. It is taken off here, because a cursor that outlives the
// window would otherwise call into a destroyed object.
frmQuelle::~frmQuelle()
{
    // The go-to list's rows are a cursor of the id list; the list goes with
    // the window.
    if (ID_Rs.isOpen())
        ID_Rs.setMoveCompleteHandler({});
}

// A name that is not in the map gives a null pointer and no error.
QWidget *frmQuelle::ctl(const char *name) const
{
    return m_ctl.value(QLatin1String(name));
}

// Creates the controls from the table and then binds each member by name. A misspelt name or a
// kind that does not match the cast leaves the member null, so a change in kControls has to be
// repeated here.
void frmQuelle::buildControls()
{
    ControlTable::build(this, kControls, m_ctl);
    Frame4 = qobject_cast<QFrame *>(ctl("Frame4"));
    Frame2 = qobject_cast<QFrame *>(ctl("Frame2"));
    FrameAnzeige = qobject_cast<QFrame *>(ctl("FrameAnzeige"));
    Frame1 = qobject_cast<QFrame *>(ctl("Frame1"));
    lblQuellName = qobject_cast<QLabel *>(ctl("lblQuellName"));
    txtEingabeName = qobject_cast<QLineEdit *>(ctl("txtEingabeName"));
    CBKat = qobject_cast<QComboBox *>(ctl("CBKat"));
    txtGroesse = qobject_cast<QLineEdit *>(ctl("txtGroesse"));
    cmdBesprechung = qobject_cast<QPushButton *>(ctl("cmdBesprechung"));
    lblDNG = qobject_cast<QLabel *>(ctl("lblDNG"));
    txtBeschreibung = qobject_cast<QPlainTextEdit *>(ctl("txtBeschreibung"));
    txtHerkunft = qobject_cast<QPlainTextEdit *>(ctl("txtHerkunft"));
    lvSchnitt = qobject_cast<ListView *>(ctl("lvSchnitt"));
    lvBefund = qobject_cast<ListView *>(ctl("lvBefund"));
    LVFlaeche = qobject_cast<ListView *>(ctl("LVFlaeche"));
    lvFund[0] = qobject_cast<ListView *>(ctl("lvFund(0)"));
    lvFund[1] = qobject_cast<ListView *>(ctl("lvFund(1)"));
    lvKomplex = qobject_cast<ListView *>(ctl("lvKomplex"));
    LVPhase = qobject_cast<ListView *>(ctl("LVPhase"));
    Label4 = qobject_cast<QLabel *>(ctl("Label4"));
    Label5[0] = qobject_cast<QLabel *>(ctl("Label5(0)"));
    Label5[1] = qobject_cast<QLabel *>(ctl("Label5(1)"));
    Label6 = qobject_cast<QLabel *>(ctl("Label6"));
    Label7 = qobject_cast<QLabel *>(ctl("Label7"));
    Label8 = qobject_cast<QLabel *>(ctl("Label8"));
    Label9 = qobject_cast<QLabel *>(ctl("Label9"));
    Label11 = qobject_cast<QLabel *>(ctl("Label11"));
    LEAD1 = qobject_cast<ImageView *>(ctl("LEAD1"));
    rtfThumbView = qobject_cast<QTextEdit *>(ctl("rtfThumbView"));
    cmdRecreateThumbs = qobject_cast<QPushButton *>(ctl("cmdRecreateThumbs"));
    cmdListQ = qobject_cast<QPushButton *>(ctl("cmdListQ"));
    chkPrintIT = qobject_cast<QCheckBox *>(ctl("chkPrintIT"));
    btnVollAnzeige = qobject_cast<QPushButton *>(ctl("btnVollAnzeige"));
    btnSpeichern = qobject_cast<QPushButton *>(ctl("btnSpeichern"));
    btnGehZu = qobject_cast<QPushButton *>(ctl("btnGehZu"));
    CBQuGeheZu = qobject_cast<QComboBox *>(ctl("CBQuGeheZu"));
    DCQuelleNr = qobject_cast<DataCombo *>(ctl("DCQuelleNr"));
    btnCheckQPaths = qobject_cast<QPushButton *>(ctl("btnCheckQPaths"));
    btnExport = qobject_cast<QPushButton *>(ctl("btnExport"));
    LVKatFilter = qobject_cast<ListView *>(ctl("LVKatFilter"));

    ControlTable::placeRecordButtons(*this, kRecordButtons, m_ctl);
    // It has the same place in the bar as btnSpeichern, so it starts hidden and leaves the place
    // to the normal save button.
    btnAktualisieren->setVisible(false);

    QFont bold = lblQuellName->font();
    bold.setBold(true);
    lblQuellName->setFont(bold);
    lblQuellName->setWordWrap(false);
    lblQuellName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // By default a label guesses whether its text is markup; plain text shows any characters as
    // they are.
    lblQuellName->setTextFormat(Qt::PlainText);
    txtBeschreibung->setTabChangesFocus(true);
    txtHerkunft->setTabChangesFocus(true);
    // The text view shares the picture's place and shows only text files.
    rtfThumbView->setVisible(false);
    rtfThumbView->setAcceptRichText(false);
    // A text view receives its mouse events at the viewport, so a filter on the view itself would
    // miss the double click.
    rtfThumbView->viewport()->installEventFilter(this);
    lblQuellName->installEventFilter(this);
    LVKatFilter->setVisible(false);
    LVKatFilter->setToolTip(
        QStringLiteral("Sie können die 'Gehe Zu'-Liste nach Kategorien filtern"));
    // It shares its place with CBQuGeheZu, so the two must not be visible together.
    DCQuelleNr->setVisible(false);
    btnSpeichern->setEnabled(false);
    // Several controls in the bar overlap, so the stacking order is set here and does not depend
    // on the order of creation.
    btnSpeichern->raise();
    btnAktualisieren->raise();
    CBQuGeheZu->raise();
    Twips::fitCaptions(this);
}

// The property keeps what the rules allow, apart from the widget's own state. isEnabled alone
// would also be false while a parent is disabled, and ruleEnabled could not tell the two apart.
void frmQuelle::setRuleEnabled(QWidget *control, bool enabled)
{
    control->setProperty("ruleEnabled", enabled);
    control->setEnabled(enabled);
}

bool frmQuelle::ruleEnabled(const QWidget *control)
{
    const QVariant v = control->property("ruleEnabled");
    // A control that no rule has touched yet has no property, so its current state is the answer.
    return v.isValid() ? v.toBool() : control->isEnabled();
}

bool frmQuelle::hasRecord() const
{
    return onRow(rs);
}

// An id gives a recordset with at most that one source. An empty id gives the rows of the whole
// scope, which is also what a new source can be added to.
Recordset frmQuelle::openRecord(const FieldValue &id)
{
    if (id.isEmpty())
        return openScopeRecordset();
    return Navigation::executeSQL(
        Module1::openMyDatabaseSql(QStringLiteral("tbQuelle"), false,
                                   QStringLiteral("WHERE QuelleID = ?"), QString()),
        QVariantList{Module1::nzLong(id)});
}

qint32 frmQuelle::lastEditor() const
{
    // Without a row there is no field to read, and 0 stands for no editor.
    if (!hasRecord())
        return 0;
    return Module1::nzLong(rs.field(QStringLiteral("LastEditor")));
}

QString frmQuelle::changedTitle() const
{
    return QStringLiteral("Quelle");
}

QString frmQuelle::changeAuditTable() const
{
    return QStringLiteral("tbQuelle");
}

bool frmQuelle::mayWrite()
{
    return Module1::isUserAllowedToWrite(frmQuelle::RightQuellen, rightsExcavation());
}

// --- the scope ---------------------------------------------------------------

frmQuelle::Scope frmQuelle::scopeOfContext()
{
    Scope s;
    // The requests are tested in a fixed order: a search filter wins over a find spot, a find spot
    // over a loan, and the excavation is what remains. This method only reads them; openScope
    // clears the one it has used. A search result carries no owner id, since its own SQL selects
    // the rows.
    if (!Navigation::quelleFilterSQL().isEmpty()) {
        s.mode = Mode::SearchResult;
        return s;
    }
    if (Module1::quellenForFndSt()) {
        s.mode = Mode::FindSpot;
        s.id = Navigation::aktFndStID();
        return s;
    }
    if (Module1::quellenForLeihe()) {
        s.mode = Mode::Loan;
        s.id = Navigation::aktLeihID();
        return s;
    }
    s.mode = Mode::Excavation;
    s.id = Navigation::aktAsgID();
    return s;
}

// Find spots and loans keep their owner in the same column, FndStID, and IsFndSt tells them apart.
// Find spot 5 and loan 5 therefore do not mix: one asks for IsFndSt = 1, the other for 2. Each
// condition takes exactly one parameter, the owner's id.
QString frmQuelle::scopeCondition(Mode mode)
{
    switch (mode) {
    case Mode::FindSpot:
        return QStringLiteral("WHERE IsFndSt = 1 AND FndStID = ?");
    case Mode::Loan:
        return QStringLiteral("WHERE IsFndSt = 2 AND FndStID = ?");
    case Mode::SearchResult:
    case Mode::Excavation:
        break;
    }
    return QStringLiteral("WHERE AsgNr = ?");
}

Recordset frmQuelle::openScopeRecordset()
{
    // A search result without sources adds to the current excavation.
    const qint32 id = m_mode == Mode::SearchResult ? Navigation::aktAsgID() : m_scopeId;
    return Navigation::executeSQL(
        Module1::openMyDatabaseSql(QStringLiteral("tbQuelle"), false, scopeCondition(m_mode),
                                   QStringLiteral("ORDER BY Sort1, Sort2, Sort3, BezName")),
        QVariantList{id});
}

// Sets the mode first, because openScopeRecordset works from m_mode and m_scopeId, and then opens
// the id list and the first source. The request in the navigation context is used up on the way.
void frmQuelle::openScope()
{
    const Scope s = scopeOfContext();
    m_mode = s.mode;
    m_scopeId = s.id;
    switch (s.mode) {
    case Mode::SearchResult:
        // The filter is copied before it is cleared. Clearing it makes sure that the next source
        // window does not open with this search again.
        filterSQL = Navigation::quelleFilterSQL();
        filterValues = Navigation::quelleFilterValues();
        isFiltered = true;
        isFndStQuelle = false;
        Navigation::setQuelleFilter(QString(), QVariantList());
        hideFilter();
        ID_Rs = Navigation::executeSQL(filterSQL, filterValues);
        break;
    case Mode::FindSpot:
    case Mode::Loan:
        isFndStQuelle = true;
        isFiltered = false;
        chkPrintIT->setVisible(false);
        // The request is cleared once taken, so a window opened later starts in its own scope.
        if (s.mode == Mode::FindSpot)
            Module1::setQuellenForFndSt(false);
        else
            Module1::setQuellenForLeihe(false);
        // Find spot and loan share the query below with the excavation; only the condition and the
        // id differ.
        [[fallthrough]];
    case Mode::Excavation:
        // The cases that fall through have already set these flags, so they are reset only for a
        // true excavation scope.
        if (s.mode == Mode::Excavation) {
            isFndStQuelle = false;
            isFiltered = false;
        }
        ID_Rs = Navigation::executeSQL(
            QStringLiteral("SELECT QuelleID, BezName, LastChange, QuellenKatID FROM tbQuelle ") +
                scopeCondition(s.mode) +
                QStringLiteral(" ORDER BY Sort1, Sort2, Sort3, BezName"),
            QVariantList{s.id});
        break;
    }
    if (!ID_Rs.isOpen())
        return;
    // A recordset that is at its beginning and its end at once is empty. rs is then opened on the
    // scope without rows, so that Form_Load can start a new source in it.
    if (ID_Rs.isBOF() && ID_Rs.isEOF()) {
        rs = openScopeRecordset();
    } else {
        // This move happens before the handler is installed, so the first source is opened once,
        // by the next line, and not a second time by the handler.
        ID_Rs.moveFirst();
        // Column 0 must be the source's id, here and in onIdListMoved, so any SELECT behind ID_Rs,
        // a search filter's included, has to list it first.
        rs = openRecord(ID_Rs.field(0));
    }
    // The list's moves open their source from now on.
    ID_Rs.setMoveCompleteHandler([this](MoveReason reason) { onIdListMoved(reason); });
}

void frmQuelle::onIdListMoved(MoveReason reason)
{
    // Rereading the list must not replace the source on screen, and a move past either end has no
    // id to open; in both cases rs stays as it is.
    if (reason == MoveReason::Requery || !onRow(ID_Rs))
        return;
    rs = openRecord(ID_Rs.field(0));
}

// --- load, activation, closing -----------------------------------------------

void frmQuelle::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { initializeButtons(); });
    scope.step([&] {
        Label9->setText(QStringLiteral("gehört zu ") + Module1::ncNamePhase());
        Label7->setText(QStringLiteral("gehört zu ") + Module1::ncNameKomplex());
    });
    scope.step([&] { fillQuellArt(); });
    scope.step([&] { fillKatFilter(); });
    scope.step([&] {
        const bool extended = Module1::isExtendedMode();
        cmdBesprechung->setVisible(extended);
        lblDNG->setVisible(extended);
        cmdListQ->setVisible(extended || Module1::isFndStMode());
        cmdRecreateThumbs->setVisible(Navigation::aktUserID() == 1);
    });
    // This step decides isFndStQuelle, which showArrangement and the owner filter further down
    // depend on, so it has to come before them.
    scope.step([&] { openScope(); });
    scope.step([&] { showArrangement(); });
    scope.step([&] {
        Label8->setText(QStringLiteral("gehört zu ") + Module1::ncFlaeche() +
                        QStringLiteral("/") + Module1::ncProfil());
        Label6->setText(QStringLiteral("gehört zu ") + Module1::ncSchnitt());
        Twips::fitCaptions(this);
    });
    // An empty scope starts a new source at once for a user who may add one;
    // without the right the activation closes the window.
    QPointer<frmQuelle> alive(this);
    scope.step([&] {
        if (rs.isOpen() && rs.isBOF() && rs.isEOF() &&
            Module1::isUserAllowedToWrite(RightQuellen, Navigation::aktAsgID()))
            btnAdd_Click();
    });
    // The window can be gone after btnAdd_Click, so the guard is asked before any member is read.
    // A scope that could not be opened leaves nothing to show.
    if (!alive || !rs.isOpen())
        return;
    // The first source of the scope is shown unless a new one is pending.
    if (hasRecord() && !isAdding()) {
        scope.step([&] {
            if (!isFiltered)
                rs.setSort(QStringLiteral("Sort1, Sort2, Sort3, BezName"));
            // A search result may hold sources of several owners, so it is not tested against one.
            if (Navigation::isEmptyValue(FieldValue(Navigation::aktAsgID())) || isFiltered)
                return;
            const bool findSpotVariant = Module1::isZr() || Module1::isFndStMode();
            qint32 owner = Navigation::aktAsgID();
            QString column = QStringLiteral("AsgNr");
            if (isFndStQuelle) {
                // The find-spot flag also covers loans, so the program variant decides whose id is
                // compared.
                column = QStringLiteral("FndStID");
                owner = findSpotVariant ? Navigation::aktFndStID() : Navigation::aktLeihID();
            }
            // rs holds just the one source opened by its id, so the filter works as a test of
            // ownership. With find spot 12 it reads FndStID = 12; if the row belongs to another
            // owner, no row is left and hasRecord turns false.
            rs.setFilter(column + QStringLiteral(" = ") + QString::number(owner));
            // The shown source belongs elsewhere (a find spot's source in the
            // loan variant): the window starts a new one of its own.
            if (!hasRecord())
                btnAdd_Click();
        });
        if (!alive)
            return;
        // A pending go-to shows its own source at the activation; a new
        // source keeps the file its dialog chose.
        scope.step([&] {
            if (!Navigation::gotoID().isEmpty() || isAdding())
                return;
            FullName = getFullNameForQuellen();
            showPreview(FullName);
            fillAllLists();
        });
        scope.step([&] { fillQuellSearch(QString()); });
    }
    // Whatever the loading changed in the controls does not count as an edit by the user.
    contentChanged = false;
}

void frmQuelle::Form_Activate()
{
    // Closing can activate the window once more, and that activation must not start the work below
    // again.
    if (m_closing)
        return;
    // The frame is not there yet while the window is being built, so maximizing and connecting
    // wait for the first activation inside the window area. The flag keeps the connection from
    // being made twice.
    if (!m_placed) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            m_placed = true;
            sub->showMaximized();
            if (QMdiArea *area = sub->mdiArea())
                connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *a) {
                    // The signal comes with a null pointer when no window is active. Neither that
                    // nor this window's own activation counts as leaving it.
                    if (a && a != sub)
                        Form_Deactivate();
                });
            moveControls();
        }
    }
    // Form_Load starts a new source in an empty scope only with the write right. Without the right
    // there would be nothing to see or do, so the window closes.
    if (!hasRecord() && !isAdding() &&
        !Module1::isUserAllowedToWrite(frmQuelle::RightQuellen, Navigation::aktAsgID())) {
        m_closing = true;
        closeEmptyWithoutRight();
        return;
    }
    mHelper::setToolbarButton(12);
    // The write right and the owner test of the shown source, in every
    // mode (a search result's delete too).
    setEditRights();
    if (!isAdding()) {
        // Edits are settled before any go-to, because suchQuellNr puts another source in place of
        // the shown one.
        const bool mayGoOn = checkChanged();
        // A new request takes precedence over one that was put off earlier.
        QString pending = Navigation::gotoID();
        if (Navigation::isEmptyValue(FieldValue(pending)))
            pending = m_pendingGoto;
        if (!Navigation::isEmptyValue(FieldValue(pending))) {
            // Edits that could not be stored stay on screen: the go-to
            // waits for the next activation instead of dropping them.
            if (mayGoOn) {
                // Both copies of the request are cleared before the search, so an activation
                // raised during it does not carry out the same go-to again.
                m_pendingGoto.clear();
                Navigation::setGotoID(QString());
                suchQuellNr(pending.trimmed().toInt());
                FullName = getFullNameForQuellen();
            } else {
                // The request moves from the shared context into this window, so no other window
                // picks it up in the meantime.
                m_pendingGoto = pending;
                Navigation::setGotoID(QString());
            }
        }
        if (ID_Rs.isOpen())
            Navigation::showCountRs(ID_Rs, lastEditor());
    }
    menueSetzen();
    wasActivated = true;
    // This comes last, since the window may not be used any more after it.
    if (unloadOnActivate)
        unloadForm();
}

void frmQuelle::Form_Deactivate()
{
    quelleValueTransfer(false);
}

void frmQuelle::menueSetzen()
{
    quelleValueTransfer(true);
    auto show = [](const char *name, bool visible) {
        // An entry that the main window does not have gives a null pointer and is passed over.
        if (auto *a = qobject_cast<QAction *>(Navigation::mainWindowChild(QLatin1String(name))))
            a->setVisible(visible);
    };
    // The entries belong to the main window and other windows may have changed them, so both
    // groups are set at each activation and not only at the first.
    for (const char *n :
         {"mnuFndFndNr", "mnuFndDatierung", "mnuFndSchnitt", "mnuFndFlaeche", "mnuFndPhase",
          "mnuFndKomplex", "mnuFndLage", "mnuFndMaterial", "mnuFndMenge", "mnuFndEingang",
          "mnuFndVerbleib", "mnuFndBemerkungen", "mnuFndBfnNr", "mnuBfnKurzAnsprache",
          "mnuBfnLage", "mnuBfnDatierung"})
        show(n, false);
    for (const char *n : {"mnuWerteQuellName", "mnuWerteQuellKategorie", "mnuWerteQuellGroesse",
                          "mnuWerteQuellBeschreibung", "mnuWerteQuellHerkunft",
                          "mnuWerteQuellZuordnungen"})
        show(n, true);
}

// Switches off adding by rule. previewKey asks the same rule, so in a search result its Ctrl+N and
// Ctrl+S do nothing either.
void frmQuelle::hideFilter()
{
    setRuleEnabled(btnAdd, false);
}

void frmQuelle::initializeButtons()
{
    RecordWindow::initializeButtons();
}

// The result is false on each path, so the key always goes on to the control that has the focus,
// even after a command was run.
bool frmQuelle::previewKey(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_A) {
        // Ctrl+A in a text box selects its whole text; the key goes on.
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            line->selectAll();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()))
            memo->selectAll();
        return false;
    }
    // One rule covers both shortcuts: while adding is not allowed, Ctrl+S is passed over too.
    if (!ruleEnabled(btnAdd) || !ctrl)
        return false;
    if (event->key() == Qt::Key_N)
        btnAdd_Click();
    else if (event->key() == Qt::Key_S && isAdding())
        btnAktualisieren_Click();
    else if (event->key() == Qt::Key_S)
        btnSpeichern_Click();
    return false;
}

// Serves all the record buttons, with the button's name as the command: "btnVor" also gives the
// error scope the name "Private Sub btnVor_Click()". Navigieren works on ID_Rs, whose handler
// reopens rs. The path, the preview and the lists follow as later steps because they are read from
// the new row.
void frmQuelle::moveButton_Click(const QString &name)
{
    if (!checkChanged())
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ") + name +
                                   QStringLiteral("_Click()"));
    scope.step([&] {
        Navigation::Navigieren(name, ID_Rs, *this, nullptr, Navigation::defaultDeleteQuestion(),
                               false, true, QString(), 1, lastEditor());
    });
    scope.step([&] { FullName = getFullNameForQuellen(); });
    scope.step([&] { showPreview(FullName); });
    scope.step([&] { fillAllLists(); });
}

// False lets the event go on to its control, so most branches only listen. What is not handled
// here goes to the base class.
bool frmQuelle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CBKat)
        return cbKatEvent(event);
    if (watched == txtEingabeName) {
        if (event->type() == QEvent::FocusOut)
            btnAktualisieren->setDefault(false);
        return false;
    }
    if (watched == btnGehZu || watched == DCQuelleNr)
        return gotoComboEvent(watched, event);
    if (watched == lblQuellName && event->type() == QEvent::MouseButtonRelease) {
        lblQuellName_MouseUp(static_cast<QMouseEvent *>(event)->button());
        return false;
    }
    if (watched == rtfThumbView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        btnVollAnzeige_Click();
        // The event stops here; otherwise the text view would also select the word under the
        // mouse.
        return true;
    }
    return RecordWindow::eventFilter(watched, event);
}

void frmQuelle::closeEvent(QCloseEvent *event)
{
    RecordWindow::closeEvent(event);
    // The base class may refuse to close. The shared state must then stay as it is, because the
    // window goes on working.
    if (!event->isAccepted())
        return;
    quelleValueTransfer(false);
    UpdateModus = false;
    selQuelleID.clear();
    // The find-spot request of a window that reopens this one in that mode
    // must reach the new window; only a request this window raised itself
    // (for a picture viewer it opened) ends with it.
    if (m_raisedFndStRequest)
        Module1::setQuellenForFndSt(false);
    m_raisedFndStRequest = false;
    isFndStQuelle = false;
    wasActivated = false;
    unloadOnActivate = false;
    // These last two calls undo what the window may have changed for the whole program, so they
    // run only once the closing is certain.
    Module1::loadLastAsg();
    Navigation::setAskQuellPathFix(true);
}

// --- layout --------------------------------------------------------------------

void frmQuelle::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    moveControls();
}

void frmQuelle::moveControls()
{
    // A minimized window, or a size the layout does not cover, would squeeze the controls; they
    // keep their last places instead.
    if (isMinimized() || !QuelleLayout::appliesTo(width(), height()))
        return;
    // Inside the window area it is the frame that gets minimized, not this widget, so it is asked
    // separately.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->isMinimized())
        return;
    // The places now (captions fitted to the font included) are where the
    // layout starts from.
    QHash<QString, QRect> now;
    for (auto it = m_ctl.cbegin(); it != m_ctl.cend(); ++it)
        now.insert(it.key(), Twips::fromPixels(it.value()->geometry()));
    // The layout calculates in twips, so the pixel geometry is converted on the way in and the
    // result on the way back.
    const QHash<QString, QRect> places =
        QuelleLayout::layoutFor(Twips::fromPixels(width()), Twips::fromPixels(height()),
                                isFndStQuelle, int(mHelper::frameMargin()), now);
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        // The layout may name places for which this window has no control.
        if (QWidget *w = m_ctl.value(it.key()))
            w->setGeometry(Twips::toPixels(it.value()));
    }
}

// Depends on isFndStQuelle, so openScope must have run. The result of ctl is used without a test,
// so each name in the list has to exist in kControls.
void frmQuelle::showArrangement()
{
    // In the find-spot and loan arrangement the origin and the lists have
    // no room; they are out of sight as well, at any window size.
    for (const char *name : {"txtHerkunft", "Label2", "lvKomplex", "Label7", "lvSchnitt",
                             "Label6", "LVPhase", "Label9", "LVFlaeche", "Label8", "lvFund(0)",
                             "Label5(0)", "lvBefund", "Label4", "lvFund(1)", "Label5(1)"})
        ctl(name)->setVisible(!isFndStQuelle);
}

#include "moc_frmQuelle.cpp"
