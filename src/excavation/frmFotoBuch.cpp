/*
 * Keeps the photo log of one excavation: a window that pages through the entries, stores and
 * deletes them and links each to a photo source. Form_Load fixes the excavation in m_asgID and
 * fills the id list and both combos; Form_Activate then shows the record through leseDaten. Saving
 * runs through SchreibeDaten, which checks the input and fills the row, while the base class calls
 * the hooks for logging and refreshing. The photo link is stored separately by btnLinkPic_Click,
 * and applyLinkRule decides when its button may be used. Filling the boxes raises the same signals
 * as typing, so the reading code clears contentChanged last.
 */
#include "frmFotoBuch.h"

#include "core/TextLiterals.h"

#include "SpatialFields.h"
#include "SpatialRecords.h"
#include "SpatialWindow.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_startup.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/FocusValidation.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"
#include "pictures/mHelpPic_load.h"
#include "search/frmSuchen.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <cmath>

namespace {

constexpr qint32 kRight = 9;        // the photo log's write right
constexpr qint32 kPhotoKind = 349;  // the photo category of the sources
constexpr int kToolbarButton = 3;
const char *const kTable = "tbFotobuch";

// Halves go to the even neighbour in the default rounding mode: 7282.5 gives 7282 and 1917.5 gives
// 1918.
int evenRound(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// A typed day: "dd.MM.yyyy" or "d.M.yyyy"; a run of digits is no date here.
QDate typedDate(const QString &text)
{
    const QString t = text.trimmed();
    // The first form takes "05.03.2021", the second "5.3.2021". An impossible day such as
    // "31.02.2021" fits neither, and the caller gets an invalid date.
    for (const char *form : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid())
            return d;
    }
    return QDate();
}

QString boxText(const FieldValue &v)
{
    return Navigation::isEmptyValue(v) ? QString() : v.toString();
}

// The entry of the combo whose text the edit field shows; -1 when the text
// is typed or empty.
int chosenEntry(const QComboBox *combo)
{
    // An editable combo can keep its index while the user types over the text, so the index alone
    // doesn't prove a choice; the texts are compared too.
    const int i = combo->currentIndex();
    return i >= 0 && combo->itemText(i) == combo->currentText() ? i : -1;
}

} // namespace

// Measures are in twips, and each rectangle is relative to the parent widget: Frame4 lies within
// Frame1, leadCtl1 within Frame2. build uses them as the first geometry and moveControls as the
// starting point of each resize.
frmFotoBuch::Layout frmFotoBuch::designLayout()
{
    Layout d;
    d.Frame1 = QRect(135, 0, 14655, 8415);
    d.Frame4 = QRect(240, 240, 7575, 3015);
    d.Frame5 = QRect(240, 3480, 7575, 4575);
    d.Frame2 = QRect(8040, 240, 6135, 7815);
    d.Frame3 = QRect(135, 8520, 14655, 735);
    d.Label11 = QRect(240, 360, 2000, 240);
    d.txtBeschreibung = QRect(240, 600, 6975, 1485);
    d.Label12 = QRect(240, 2520, 2000, 240);
    d.txtBemerkungen = QRect(240, 2760, 6975, 1485);
    d.leadCtl1 = QRect(240, 1320, 5655, 4935);
    d.btnLinkPic = QRect(600, 7080, 1455, 330);
    d.CBPicLink = QRect(2520, 7080, 3255, 330);
    return d;
}

// Computes the layout for a window of W x H twips with margin M. It starts from the design each
// time, so repeated resizing piles up no rounding errors. The order matters: the bottom bar fixes
// the height of Frame1, Frame1 the columns, and the columns their contents.
frmFotoBuch::Layout frmFotoBuch::moveControls(int W, int H, int M)
{
    Layout r = designLayout();
    const int e = r.Frame3.left();
    // The bar keeps its height and stays 635 twips above the given height: for H = 9825 its top is
    // 9825 - (735 + 135 + 500) = 8455.
    r.Frame3.moveTop(H - (r.Frame3.height() + e + 500));
    r.Frame3.setWidth(W - (2 * e + M));
    r.Frame1.setWidth(r.Frame3.width());
    r.Frame1.setHeight(r.Frame3.top() - (r.Frame1.top() + r.Frame1.left()));
    // Two equal columns with three gaps of e. For W = 15240 and M = 0, Frame1 is 14970 wide and
    // each column (14970 - 405) / 2 = 7282.5, rounded to 7282.
    const int w = evenRound((r.Frame1.width() - 3 * e) / 2.0);
    r.Frame4 = QRect(e, r.Frame4.top(), w, r.Frame4.height());
    // Frame4 has already been moved to e, so its left edge serves as the gap for Frame2 and Frame5
    // from here on.
    r.Frame2 = QRect(2 * r.Frame4.left() + r.Frame4.width(), r.Frame2.top(), w,
                     r.Frame1.height() - (r.Frame2.top() + r.Frame4.left()));
    r.Frame5 = QRect(r.Frame4.left(), r.Frame5.top(), r.Frame4.width(),
                     r.Frame1.height() - (r.Frame5.top() + r.Frame4.left()));
    // Shares the free height between the two text boxes. With a Frame5 of 4705 twips this is (4705
    // - 870) / 2 = 1917.5, so 1918.
    const int h = evenRound((r.Frame5.height() - (2 * e + r.txtBeschreibung.top())) / 2.0);
    r.txtBeschreibung = QRect(e, r.txtBeschreibung.top(), r.Frame5.width() - 2 * e, h);
    // The 240 twips added to the top make room for Label12 and are taken off the height again, so
    // the lower box still ends about e above the frame's edge.
    r.txtBemerkungen =
        QRect(r.txtBeschreibung.left(),
              r.txtBeschreibung.top() + h + r.txtBeschreibung.left() + 240,
              r.txtBeschreibung.width(), h - 240);
    r.Label11.moveLeft(r.txtBeschreibung.left());
    r.Label12.moveTo(r.Label11.left(), r.txtBemerkungen.top() - (r.Label12.height() + 30));
    // The combo goes to the lower right corner first; the button is placed from it, and the
    // picture gets the height left above it.
    r.CBPicLink.moveTo(r.Frame2.width() - (e + r.CBPicLink.width()),
                       r.Frame2.height() - (e + r.CBPicLink.height()));
    r.btnLinkPic.moveTo(r.CBPicLink.left() - (r.btnLinkPic.width() + 200), r.CBPicLink.top());
    r.leadCtl1.setWidth(r.Frame2.width() - 2 * r.leadCtl1.left());
    // In a Frame2 of 7945 twips the combo's top is at 7480, which leaves 7480 - (1320 + 135) =
    // 6025 for the picture.
    r.leadCtl1.setHeight(r.CBPicLink.top() - (r.leadCtl1.top() + e));
    return r;
}

frmFotoBuch::frmFotoBuch(QWidget *parent) : MaximisedRecordWindow(parent)
{
    hasIdList = true;
    setObjectName(QStringLiteral("frmFotoBuch"));
    resize(Twips::size(15240, 9825));
    build();
}

frmFotoBuch::~frmFotoBuch() = default;

// Creates the widgets at their design places and connects them. No record is read here, so the
// picture starts hidden and the link button disabled.
void frmFotoBuch::build()
{
    const Layout d = designLayout();
    Frame1 = SpatialWindow::frame(this, "Frame1", d.Frame1);
    Frame4 = SpatialWindow::frame(Frame1, "Frame4", d.Frame4);
    LabelAusgrabung = SpatialWindow::label(Frame4, QStringLiteral("LabelAusgrabung"), QString(),
                                           240, 360, 7125);
    LabelAusgrabung->setGeometry(Twips::rect(240, 360, 7125, 300));
    QFont heading(QStringLiteral("Arial"), 12);
    heading.setBold(true);
    LabelAusgrabung->setFont(heading);
    LabelAusgrabung->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
    Label2 = SpatialWindow::label(Frame4, QStringLiteral("Label2"), QStringLiteral("Name"), 240,
                                  840, 1575);
    txtName = SpatialWindow::textBox(Frame4, "txtName", 240, 1080, 1575);
    QFont bold = txtName->font();
    bold.setBold(true);
    txtName->setFont(bold);
    Label2->setFont(bold);
    Label3 = SpatialWindow::label(Frame4, QStringLiteral("Label3"), QStringLiteral("Art"), 2025,
                                  840, 1095);
    txtArt = SpatialWindow::textBox(Frame4, "txtArt", 2025, 1080, 1095);
    Label1 = SpatialWindow::label(Frame4, QStringLiteral("Label1"), QStringLiteral("Datum"), 240,
                                  1800, 1575);
    txtDatEingabe = SpatialWindow::textBox(Frame4, "txtDatEingabe", 240, 2040, 1575);

    Frame5 = SpatialWindow::frame(Frame1, "Frame5", d.Frame5);
    Label11 = SpatialWindow::label(Frame5, QStringLiteral("Label11"),
                                   QStringLiteral("Beschreibung"), 240, 360, 2000);
    txtBeschreibung = new QPlainTextEdit(Frame5);
    txtBeschreibung->setObjectName(QStringLiteral("txtBeschreibung"));
    txtBeschreibung->setGeometry(Twips::toPixels(d.txtBeschreibung));
    Label12 = SpatialWindow::label(Frame5, QStringLiteral("Label12"),
                                   QStringLiteral("Bemerkungen"), 240, 2520, 2000);
    txtBemerkungen = new QPlainTextEdit(Frame5);
    txtBemerkungen->setObjectName(QStringLiteral("txtBemerkungen"));
    txtBemerkungen->setGeometry(Twips::toPixels(d.txtBemerkungen));
    for (QPlainTextEdit *t : {txtBeschreibung, txtBemerkungen})
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Frame2 = SpatialWindow::frame(Frame1, "Frame2", d.Frame2);
    Label8 = SpatialWindow::label(Frame2, QStringLiteral("Label8"), QStringLiteral("Foto"), 240,
                                  600, 2295);
    leadCtl1 = new ImageView(Frame2);
    leadCtl1->setObjectName(QStringLiteral("leadCtl1"));
    leadCtl1->setGeometry(Twips::toPixels(d.leadCtl1));
    leadCtl1->setFrameStyle(QFrame::Box | QFrame::Plain);
    leadCtl1->setStyleSheet(QStringLiteral("background: black;"));
    leadCtl1->setVisible(false);
    btnLinkPic = new QPushButton(QStringLiteral("Zuordnen..."), Frame2);
    btnLinkPic->setObjectName(QStringLiteral("btnLinkPic"));
    btnLinkPic->setGeometry(Twips::toPixels(d.btnLinkPic));
    btnLinkPic->setAutoDefault(false);
    btnLinkPic->setEnabled(false);
    CBPicLink = new QComboBox(Frame2);
    CBPicLink->setObjectName(QStringLiteral("CBPicLink"));
    CBPicLink->setEditable(true);
    // Without this, Enter would add the typed text as an entry that has no source id behind it.
    CBPicLink->setInsertPolicy(QComboBox::NoInsert);
    CBPicLink->setGeometry(Twips::toPixels(d.CBPicLink));
    AutoCompleteComboBoxModule::attachTypeAhead(CBPicLink);

    Frame3 = SpatialWindow::frame(this, "Frame3", d.Frame3);
    // The shared bar creates the buttons; the table below then gives them this window's own
    // places.
    const SpatialWindow::BottomBar bar = SpatialWindow::bottomBar(*this, Frame3, "CBFtBGeheZu");
    CBFtBGeheZu = bar.combo;
    btnSpeichern = bar.btnSpeichern;
    btnFinden = bar.btnGehZu;
    btnFinden->setObjectName(QStringLiteral("btnFinden"));
    btnFinden->setText(QStringLiteral("Gehe zu"));
    // btnSpeichern and btnAktualisieren share one rectangle, so they must not be visible together.
    const struct
    {
        QWidget *w;
        int left, top, width, height;
    } places[] = {{btnAnfang, 480, 240, 615, 375},      {btnZurueck, 1200, 240, 615, 375},
                  {btnVor, 2280, 240, 615, 375},        {btnEnde, 3000, 240, 615, 375},
                  {btnAdd, 4080, 240, 615, 375},        {btnDelete, 5400, 240, 735, 375},
                  {btnFinden, 8400, 240, 855, 375},     {CBFtBGeheZu, 9600, 262, 2415, 330},
                  {btnSpeichern, 12480, 240, 1695, 375}, {btnAktualisieren, 12480, 240, 1695, 375}};
    for (const auto &p : places)
        p.w->setGeometry(Twips::rect(p.left, p.top, p.width, p.height));
    btnSearch = new QPushButton(QStringLiteral("suchen"), Frame3);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setGeometry(Twips::rect(6480, 240, 1335, 375));
    btnSearch->setAutoDefault(false);
    // The simple search shows its hits through geheVonSuche.
    connect(btnSearch, &QPushButton::clicked, this,
            [] { frmSuchen::showSearch(QStringLiteral("Fotobuch")); });

    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    connect(btnFinden, &QPushButton::clicked, this, [this] { btnFinden_Click(); });
    connect(btnLinkPic, &QPushButton::clicked, this, [this] { btnLinkPic_Click(); });
    // Both signals are needed: typing or emptying the text can leave the index as it is, and a
    // chosen entry has to be checked again as well.
    connect(CBPicLink, &QComboBox::currentIndexChanged, this, [this] { applyLinkRule(); });
    connect(CBPicLink, &QComboBox::editTextChanged, this, [this] { applyLinkRule(); });
    connect(leadCtl1, &ImageView::doubleClicked, this, [this] {
        if (!onRow(rs))
            return;
        const qint32 link = Module1::nzLong(rs.field(QStringLiteral("FotobuchQuellID")));
        // No source has id 0: an entry whose link was removed opens nothing.
        if (link == 0)
            return;
        // The source id travels through the navigation context and so has to be set before the
        // window is opened.
        Navigation::setGotoID(QString::number(link));
        SpatialWindow::openWithPendingId(11, false);
    });

    for (QLineEdit *t : {txtName, txtArt, txtDatEingabe})
        connect(t, &QLineEdit::textChanged, this, [this] { markChanged(); });
    const struct
    {
        QPlainTextEdit *box;
        const char *label;
    } longTexts[] = {{txtBeschreibung, "Die Beschreibung"}, {txtBemerkungen, "Die Bemerkung"}};
    for (const auto &t : longTexts) {
        // Box and label are copied for the lambda, because the loop variable and the table end
        // with this method while the connection stays.
        QPlainTextEdit *box = t.box;
        const QString label = QLatin1String(t.label);
        connect(box, &QPlainTextEdit::textChanged, this, [this, box, label] {
            markChanged();
            // The limit is checked at each change, so a text that is too long is noticed while
            // typing and not only on saving.
            mHelper::checkTextLengthU(box, label, 4000, true);
        });
    }
    FocusValidation::attach(txtDatEingabe, [this] {
        const QString t = txtDatEingabe->text();
        // An empty date passes, because SchreibeDaten then stores today's date.
        if (Navigation::isEmptyValue(FieldValue(t)) || typedDate(t).isValid())
            return true;
        DialogService::msgBox(u("Sie müssen ein gültiges Datum eingeben!"));
        return false;
    });
    // Enter stores a new entry only until its name has been left.
    connect(qApp, &QApplication::focusChanged, new EventForwarder(this, {}),
            [this](QWidget *old, QWidget *) {
                // The signal comes for each change of focus in the whole application; only those
                // leaving the name box count here.
                if (old == txtName)
                    btnAktualisieren->setDefault(false);
            });
}

QString frmFotoBuch::changedTitle() const
{
    return QStringLiteral("Fotobuch");
}

QString frmFotoBuch::changeAuditTable() const
{
    return QLatin1String(kTable);
}

QString frmFotoBuch::auditTable() const
{
    return QLatin1String(kTable);
}

QString frmFotoBuch::deleteQuestion() const
{
    return u("Möchten Sie diesen Fotobucheintrag löschen?");
}

// Gives 0 for no row and also for a row still being added. SchreibeDaten relies on this: compared
// with 0, any entry found under the same name is a foreign one.
qint32 frmFotoBuch::currentID() const
{
    if (!onRow(rs) || rs.editMode() == EditMode::Add)
        return 0;
    return Module1::nzLong(rs.field(QStringLiteral("FotobuchID")));
}

// The entry's own excavation goes before the current one, so rights and the duplicate check follow
// the record even after the user has switched elsewhere.
qint32 frmFotoBuch::recordExcavation() const
{
    if (onRowOrAdding(rs)) {
        const FieldValue asg = rs.field(QStringLiteral("FotobuchAsg"));
        if (!Navigation::isEmptyValue(asg))
            return asg.toLong();
    }
    return Navigation::aktAsgID();
}

Recordset frmFotoBuch::openRecord(const FieldValue &id)
{
    // No id becomes key -1, which stays distinct from the 0 that currentID gives for an unsaved
    // row.
    const qint32 key = id.isEmpty() ? -1 : Module1::nzLong(id);
    return Module1::openMyDatabase(QLatin1String(kTable), false,
                                   QStringLiteral("WHERE FotobuchID = ") + QString::number(key),
                                   QString());
}

void frmFotoBuch::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { initializeButtons(); });
    // Fixed for the life of the window: the id list, the go-to list and the photo list are all
    // queried with this value.
    m_asgID = Navigation::aktAsgID();
    // Loading opens the first entry; its activation shows it (and its
    // picture) once.
    m_loading = true;
    // Positioning the new list may call leseDaten, which returns at once while m_loading is set.
    scope.step([&] {
        setIdList(Navigation::executeSQL(
            QStringLiteral("SELECT FotobuchID, FotobuchName, LastChange FROM tbFotobuch WHERE "
                           "FotobuchAsg = ? ORDER BY Sort1, Sort2, Sort3, FotobuchName"),
            {m_asgID}));
    });
    // Reset outside the step and ahead of the early return, so that leseDaten cannot stay switched
    // off.
    m_loading = false;
    if (scope.left())
        return;
    scope.step([&] { addWhenListEmpty(); });
    // Without a row, stored or new, there is nothing to count and no use for the lists.
    if (!onRowOrAdding(rs))
        return;
    scope.step([&] {
        Navigation::resetStatus();
        Navigation::showCountRs(ID_Rs, 0);
    });
    scope.step([&] { fillFBNr(); });
    // The photo list has to be filled before the activation shows the record, since showLink looks
    // for the stored link in it.
    scope.step([&] { fillBezugNr(); });
    contentChanged = false;
}

// Runs at each activation, not just the first. An empty window closes when the user may not add
// anything; otherwise the record is read again, so changes made in other windows appear.
void frmFotoBuch::Form_Activate()
{
    const bool empty = !onRowOrAdding(rs);
    if (empty && !Module1::isUserAllowedToWrite(kRight, recordExcavation())) {
        closeEmptyWithoutRight();
        return;
    }
    mHelper::setToolbarButton(kToolbarButton);
    setEditRights();
    // A new entry is not read again, because that would replace what the user has typed so far.
    if (empty || isAdding())
        return;
    // Edits the user chose to keep (a refused save) stay in the boxes.
    if (!checkChanged())
        return;
    showRecord();
    Navigation::showCountRs(ID_Rs, 0);
}

// Called for each record shown, since the right depends on the excavation of the entry. Frame5
// stays enabled on purpose: disabling it would also block scrolling in the two long texts.
void frmFotoBuch::setEditRights()
{
    const bool allowed = Module1::isUserAllowedToWrite(kRight, recordExcavation());
    Frame2->setEnabled(allowed);
    Frame4->setEnabled(allowed);
    btnAdd->setEnabled(allowed);
    // While an entry is being added, the state of the delete button is left alone.
    if (!isAdding())
        btnDelete->setEnabled(allowed && onRow(rs));
    // Readable and scrollable without the right.
    txtBeschreibung->setReadOnly(!allowed);
    txtBemerkungen->setReadOnly(!allowed);
}

bool frmFotoBuch::mayWrite()
{
    // An entry belongs to an excavation; without a current one there is
    // none to give it.
    if (Navigation::aktAsgID() == 0 || m_asgID == 0) {
        DialogService::msgBox(u("Es ist keine Ausgrabung ausgewählt."));
        // A window with no list to show closes itself. The call is queued because the caller is
        // still at work in this object and must return first.
        if (!onRow(ID_Rs))
            QMetaObject::invokeMethod(
                this, [this] { unloadForm(); }, Qt::QueuedConnection);
        return false;
    }
    return Module1::isUserAllowedToWrite(kRight, recordExcavation());
}

// Shows the current row in the controls, or empties them when there is none. Each control has its
// own step, and the signals raised by the filling are covered by isReading.
bool frmFotoBuch::leseDaten()
{
    if (m_loading)
        return true;
    // The old value is kept rather than assuming false, so a read within another read leaves the
    // outer one's flag in place.
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    const bool row = onRowOrAdding(rs);
    // Without a row each column reads as an empty value, which clears the boxes through the same
    // code.
    auto value = [&](const char *column) {
        return row ? rs.field(QLatin1String(column)) : FieldValue();
    };
    // Hidden first, so the last entry's picture doesn't linger; Thumbnail shows it again when
    // there is a link.
    scope.step([&] { leadCtl1->setVisible(false); });
    // Redrawing is held back while the boxes fill, and the matching call with false must follow
    // below.
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    scope.step([&] {
        const FieldValue asg = value("FotobuchAsg");
        if (!Navigation::isEmptyValue(asg))
            LabelAusgrabung->setText(Navigation::getAsgName(asg.toLong()) +
                                     QStringLiteral(" - Fotobuch"));
    });
    scope.step([&] { txtDatEingabe->setText(SpatialFields::createdDateDisplay(value("FotobuchDatum"))); });
    scope.step([&] { txtBemerkungen->setPlainText(boxText(value("FotobuchBemerkung"))); });
    scope.step([&] { txtBeschreibung->setPlainText(boxText(value("FotobuchBeschreibung"))); });
    scope.step([&] {
        // Not each database has this column, so it is touched only when the schema flag is set;
        // SchreibeDaten makes the same test.
        if (Module1::hasFotobuchArt())
            txtArt->setText(boxText(value("FotobuchArt")));
    });
    scope.step([&] { txtName->setText(boxText(value("FotobuchName"))); });
    scope.step([&] { showLink(); });
    scope.step([&] {
        Navigation::lockWindowRedraw(btnSpeichern, false);
        btnSpeichern->setEnabled(false);
    });
    isReading = wasReading;
    // Stands after the filling, because each text set above sends a change signal.
    contentChanged = false;
    scope.step([&] { Navigation::showCountRs(ID_Rs, 0); });
    setEditRights();
    return true;
}

// Brings the photo combo and the picture in line with the stored link; an entry without one gets
// an empty combo and no picture.
void frmFotoBuch::showLink()
{
    const FieldValue link =
        onRowOrAdding(rs) ? rs.field(QStringLiteral("FotobuchQuellID")) : FieldValue();
    if (link.isNull() || link.isEmpty() || (link.isText() && link.toString().isEmpty())) {
        AutoCompleteComboBoxModule::emptyChoice(CBPicLink);
    } else {
        const qint32 id = link.toLong();
        AutoCompleteComboBoxModule::SetListIndexByItemData(CBPicLink, id);
        Thumbnail(Navigation::getQuellFullName(id, false, false));
    }
    // Called outright, because a combo that keeps its index and text sends no signal although the
    // stored link may have changed with the record.
    applyLinkRule();
}

// Shows the file in the picture area, which leseDaten has hidden before.
void frmFotoBuch::Thumbnail(const QString &fileName)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Thumbnail(fileName As String)"));
    ErrPtnr::CallStackParam(QStringLiteral("fileName"), fileName);
    scope.step([&] { leadCtl1->setVisible(true); });
    scope.step([&] {
        if (Module1::isFileOk(fileName)) {
            mHelpPic::loadPicWithFreeImage(fileName, leadCtl1);
        } else {
            // A missing file shows a black blank, without a word.
            QImage blank(2, 2, QImage::Format_RGB32);
            // The image memory is undefined until it is filled.
            blank.fill(Qt::black);
            leadCtl1->setPicture(blank, 24);
        }
    });
}

// Compares the combo with the stored link and sets up the one button for its two uses, linking and
// removing. It reads the row but doesn't change it, so it can be called at any time.
void frmFotoBuch::applyLinkRule()
{
    const FieldValue stored =
        onRow(rs) ? rs.field(QStringLiteral("FotobuchQuellID")) : FieldValue();
    const bool storedEmpty = stored.isNull() || stored.isEmpty();
    const int entry = chosenEntry(CBPicLink);
    if (entry >= 0) {
        const qint32 chosen = CBPicLink->itemData(entry).toInt();
        // With 12 stored, choosing 15 enables the button and makes it the default, while choosing
        // 12 again turns it off.
        const bool differs = !storedEmpty && chosen != Module1::nzLong(stored);
        btnLinkPic->setEnabled(differs);
        btnLinkPic->setDefault(differs);
        btnLinkPic->setText(QStringLiteral("Zuordnen"));
        return;
    }
    // Emptying the combo is how the user asks to remove a link, so there must be a stored link
    // other than 0.
    if (CBPicLink->currentText().isEmpty() && onRow(rs) && !storedEmpty &&
        Module1::nzLong(stored) != 0) {
        btnLinkPic->setEnabled(true);
        btnLinkPic->setDefault(true);
        btnLinkPic->setText(u("Löschen"));
        return;
    }
    // Reached for typed text that matches no entry, or when there is no link to remove. The
    // default mark may remain, which is why previewKey also asks whether the button is enabled.
    btnLinkPic->setEnabled(false);
}

// Stores the choice as the entry's link: a chosen photo gives its source id, an empty combo gives
// 0 and so removes the link, and typed text without a matching entry does nothing.
void frmFotoBuch::btnLinkPic_Click()
{
    const int entry = chosenEntry(CBPicLink);
    const bool typed = !CBPicLink->currentText().isEmpty();
    if (typed && entry < 0)
        return;
    // A row still being added has to be saved first.
    if (!onRow(rs) || rs.editMode() == EditMode::Add)
        return;
    // Storing the link writes the row: unsaved edits are settled first, so
    // that they are neither stored unasked nor overwritten.
    if (!checkChanged())
        return;
    // Uses the choice taken at the start, before checkChanged, which could set the combo back to
    // the stored link by showing the record again.
    const qint32 link = typed ? CBPicLink->itemData(entry).toInt() : 0;
    const bool server = Module1::dbKind() == 2;
    // Except with database kind 2, the row is fetched again before and after the write, so the
    // update works on current values.
    if (!server)
        rs.resync(AffectRecords::Current);
    rs.setValue(QStringLiteral("FotobuchQuellID"), FieldValue(link));
    rs.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
    rs.update();
    if (!server)
        rs.resync(AffectRecords::Current);
    // Reading the record again makes picture and button follow the new link.
    showRecord();
    // A removed link has no source to which a description could be added.
    if (link == 0)
        return;
    if (DialogService::msgBox(u("Möchten Sie die Beschreibung der Quelle hinzufügen?"),
                              MsgStyle::YesNo | MsgStyle::Question,
                              u("Beschreibung zu Quelle hinzufügen")) != MsgResult::Yes)
        return;
    // Both texts are copied before the other window opens, since from then on events can run that
    // move or close this record.
    const QString origin = QStringLiteral("Fotobucheintrag: ") +
                           Module1::nzValue(rs.field(QStringLiteral("FotobuchName")),
                                            FieldValue(QString()))
                               .toString();
    const QString description =
        Module1::nzValue(rs.field(QStringLiteral("FotobuchBeschreibung")), FieldValue(QString()))
            .toString();
    Navigation::setGotoID(QString::number(link));
    // Held by a guarded pointer, because the event processing that follows could destroy the
    // window.
    QPointer<QWidget> source = Navigation::LoadNewDoc(11, false);
    // Lets pending events run before the data is handed over. After this only local values are
    // used, so it doesn't matter if this window has gone meanwhile.
    QCoreApplication::processEvents();
    if (source)
        QMetaObject::invokeMethod(source.data(), "setFBData", Q_ARG(qint32, link),
                                  Q_ARG(QString, origin), Q_ARG(QString, description));
}

// Checks the boxes and copies them into the row; the storing itself is left to the caller. The
// result is true only when the row may be stored, and each refusal after the check of the right
// drops the pending edit.
bool frmFotoBuch::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    if (!Module1::isUserAllowedToWrite(kRight, Navigation::aktAsgID())) {
        DialogService::msgBox(QStringLiteral("Sie haben keine Berechtigung Datensätze zu "
                                             "schreiben."));
        return false;
    }
    bool result = false;
    scope.step([&] { mHelper::checkTextLength(txtName, QStringLiteral("Die Bezeichnung"), 255, false); });
    const QString name = txtName->text();
    if (Navigation::isEmptyValue(FieldValue(name))) {
        DialogService::msgBox(QStringLiteral("Sie haben keinen Namen eingegeben!"),
                              MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        dropPendingEdit(rs);
        return false;
    }
    // From here on the entry counts as acceptable until a step objects.
    result = true;
    scope.step([&] {
        const qint32 found = Navigation::isDoubleName(
            QLatin1String(kTable), QStringLiteral("FotobuchName"), name,
            QStringLiteral("FotobuchAsg"), recordExcavation());
        // Finding the entry itself is no clash: entry 7 saved under its old name finds 7, which
        // equals currentID. For a new entry currentID is 0, so any hit is refused.
        if (found != 0 && found != currentID()) {
            DialogService::msgBox(
                u("Der Fotobucheintrag existiert schon, geben Sie bitte eine andere Bezeichnung "
                  "ein.\r\nDrücken Sie OK, um es zu wiederholen."),
                MsgStyle::Exclamation, QStringLiteral("Hinweis"));
            // The steps below still run after this; the dropPendingEdit at the end takes back what
            // they set.
            result = false;
        }
    });
    bool cancelled = false;
    scope.step([&] {
        // A new entry has no stored name, so the typed one stands in for it and no rename question
        // appears.
        const QString stored =
            Module1::nzValue(rs.field(QStringLiteral("FotobuchName")), FieldValue(name))
                .toString();
        if (stored != name &&
            !SpatialRecords::renameConfirmed(u("Sie haben den Namen geändert."),
                                             u("Änderung Name"))) {
            // The return leaves only the step, so the flag carries the refusal out to the method.
            cancelled = true;
            return;
        }
        rs.setValue(QStringLiteral("FotobuchName"), FieldValue(name));
        // The sort keys are derived from the name just set, so this has to come after it. The
        // lists order by Sort1 to Sort3 and would otherwise show the entry at its old place.
        Navigation::setSortKeys(rs, QStringLiteral("FotobuchName"));
    });
    if (cancelled) {
        dropPendingEdit(rs);
        // Refusing the rename discards the other edits as well: the boxes go back to the stored
        // values.
        showRecord();
        return false;
    }
    scope.step([&] {
        // An empty or unreadable date is replaced by today's, so the column always receives a date
        // here.
        const QDate d = typedDate(txtDatEingabe->text());
        rs.setValue(QStringLiteral("FotobuchDatum"),
                    FieldValue(d.isValid() ? d : QDate::currentDate()));
    });
    scope.step([&] {
        SpatialWindow::writeDescription(rs, QStringLiteral("FotobuchBeschreibung"),
                                        txtBeschreibung, QStringLiteral("Die Beschreibung"));
    });
    scope.step([&] {
        if (Module1::hasFotobuchArt())
            rs.setValue(QStringLiteral("FotobuchArt"),
                        FieldValue(boxText(FieldValue(txtArt->text()))));
    });
    scope.step([&] {
        SpatialWindow::writeDescription(rs, QStringLiteral("FotobuchBemerkung"), txtBemerkungen,
                                        QStringLiteral("Die Bemerkung"));
    });
    scope.step([&] {
        // Only an entry without an excavation gets the current one; an existing entry is never
        // moved to another by saving.
        if (Navigation::isEmptyValue(rs.field(QStringLiteral("FotobuchAsg"))))
            rs.setValue(QStringLiteral("FotobuchAsg"), FieldValue(Navigation::aktAsgID()));
    });
    // A step that failed may have left the row half filled, so it isn't released for storing.
    if (scope.left())
        result = false;
    // A refused entry leaves nothing in the row that a later store could
    // write; the boxes keep what was typed.
    if (!result)
        dropPendingEdit(rs);
    return result;
}

// Empties the controls for a new entry, with isReading set as in leseDaten, so that clearing isn't
// taken for typing.
void frmFotoBuch::clearTxtBoxes()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearTxtBoxes()"));
    const bool wasReading = isReading;
    isReading = true;
    scope.step([&] {
        for (QLineEdit *t : {txtName, txtArt, txtDatEingabe})
            t->clear();
        txtBeschreibung->clear();
        txtBemerkungen->clear();
        AutoCompleteComboBoxModule::emptyChoice(CBPicLink);
    });
    isReading = wasReading;
    btnSpeichern->setEnabled(false);
    // Comes last, after the change signals of the cleared boxes.
    contentChanged = false;
}

// Uses the same filter and order as the id list in Form_Load, so each entry offered can also be
// reached by geheZu.
void frmFotoBuch::fillFBNr()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillFBNr()"));
    scope.step([&] {
        FormBoxes::fillGoTo(
            Navigation::executeSQL(
                QStringLiteral("SELECT  FotobuchID, FotobuchName FROM tbFotobuch WHERE "
                               "FotobuchAsg = ? ORDER BY tbFotobuch.Sort1, tbFotobuch.Sort2, "
                               "tbFotobuch.Sort3, FotobuchName"),
                {m_asgID}),
            CBFtBGeheZu);
    });
}

void frmFotoBuch::fillBezugNr()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillBezugNr()"));
    scope.step([&] {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(
                QStringLiteral("SELECT  QuelleID, BezName FROM tbQuelle WHERE AsgNr = ? AND "
                               "QuellenKatID = ? ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, "
                               "tbQuelle.Sort3, BezName"),
                {m_asgID, kPhotoKind}),
            CBPicLink, 1, false, true, false);
        // Nothing is to look chosen after the filling; showLink sets the entry that belongs to the
        // record.
        AutoCompleteComboBoxModule::emptyChoice(CBPicLink);
    });
}

// Stores edits to an existing entry. A changed name can move it within the order, so the id list
// is read again around the id noted beforehand, and the go-to list is refilled with the new name.
void frmFotoBuch::btnSpeichern_Click()
{
    const FieldValue id(currentID());
    if (!storeEdits(changeAuditTable()))
        return;
    reReadList(id);
    fillFBNr();
    Navigation::showCountRs(ID_Rs, 0);
}

void frmFotoBuch::prepareNewRecord()
{
    clearTxtBoxes();
    // The picture still belongs to the entry shown before.
    leadCtl1->setVisible(false);
}

// Only new entries are logged here. Id and name are read by position, so this relies on them being
// the first two columns of tbFotobuch.
void frmFotoBuch::writeWithSave(bool added)
{
    if (added)
        mHelper::writeProtokoll(QLatin1String(kTable), rs.field(0).toLong(),
                                rs.field(1).toString(), QStringLiteral("angelegt"));
}

// A new entry joins the go-to list, and the controls locked during adding are released. For other
// saves btnSpeichern_Click refreshes the list itself.
void frmFotoBuch::afterSave(bool added)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    if (!added || !onRow(rs))
        return;
    scope.step([&] { fillFBNr(); });
    enableGoTo(true);
    applyLinkRule();
}

// Switching on leaves the link button alone, because whether it may be used is for applyLinkRule
// to say.
void frmFotoBuch::enableGoTo(bool on)
{
    btnFinden->setEnabled(on);
    CBFtBGeheZu->setEnabled(on);
    CBPicLink->setEnabled(on);
    // A new entry gets its link once it is stored.
    if (!on)
        btnLinkPic->setEnabled(false);
}

void frmFotoBuch::btnDelete_Click()
{
    if (!onRow(rs))
        return;
    // Noted before the base class deletes the row, since writeWithDelete needs both and can't rely
    // on the row by then.
    m_deletedGuid = rs.field(QStringLiteral("mGUID")).toString();
    m_deletedLabel = rs.field(1).toString();
    const qint32 id = currentID();
    // The base method may close and destroy this window, so no member may be touched before this
    // pointer has been checked.
    QPointer<QWidget> alive(this);
    RecordWindow::btnDelete_Click();
    if (!alive)
        return;
    // An unchanged id means that the entry was not deleted, for instance because the user
    // declined, and the list still fits.
    if (currentID() != id) {
        ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
        scope.step([&] { fillFBNr(); });
    }
}

void frmFotoBuch::writeWithDelete(const FieldValue &id)
{
    // The deletion log keeps the entry for the server's synchronisation.
    mDBHelper::writeDeleteProtocol(QLatin1String(kTable), id.toLong(), 0, m_deletedGuid,
                                   m_deletedLabel, QStringLiteral("-"), 0);
}

void frmFotoBuch::btnFinden_Click()
{
    btnFinden->setDefault(false);
    if (!checkChanged())
        return;
    // Completes the typed text to an entry; if none matches, nothing happens and the record stays.
    if (AutoCompleteComboBoxModule::selectMatchingEntry(CBFtBGeheZu) < 0)
        return;
    geheZu(FormBoxes::chosenID(CBFtBGeheZu));
    Navigation::showCountRs(ID_Rs, 0);
}

// Moves to the entry with this id within the loaded list. An id of 0 stands for no choice and is
// answered with a message.
void frmFotoBuch::geheZu(qint32 FotoID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(FotoID As Long)"));
    ErrPtnr::CallStackParam(QStringLiteral("FotoID"), QString::number(FotoID));
    if (FotoID == 0) {
        DialogService::msgBox(u("Bitte erst einen Eintrag auswählen!"));
        return;
    }
    scope.step([&] {
        // The list holds only entries of the excavation in m_asgID, so an existing entry of
        // another one also counts as not found.
        if (!gotoListRecord(FieldValue(FotoID))) {
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
            return;
        }
        Navigation::showCountRs(ID_Rs, 0);
        Navigation::enableNaviButtons(*this);
    });
}

void frmFotoBuch::geheVonSuche(qint32 id)
{
    Navigation::LoadNewDoc(33, false);
    // Unsaved edits are settled before the search hit replaces the record; a refusal keeps the
    // current one.
    if (!checkChanged())
        return;
    geheZu(id);
    Navigation::showCountRs(ID_Rs, 0);
}

// Handles a plain Enter ahead of the base class. Typing the start of a photo's name and pressing
// Enter selects the photo, and applyLinkRule may then make the link button the default, so that a
// later Enter stores the link.
bool frmFotoBuch::previewKey(QKeyEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // The link button, while it is the default, answers Enter.
        if (btnLinkPic->isDefault() && btnLinkPic->isEnabled() && btnLinkPic->isVisibleTo(this)) {
            // The key is used up here and does not reach the base class, which might otherwise act
            // on it a second time.
            btnLinkPic->click();
            return true;
        }
        // Otherwise Enter in the photo combo chooses the photo its text
        // begins, which the rule may offer to link.
        if ((focusWidget() == CBPicLink || CBPicLink->isAncestorOf(focusWidget())) &&
            !CBPicLink->currentText().isEmpty()) {
            AutoCompleteComboBoxModule::selectMatchingEntry(CBPicLink);
            applyLinkRule();
        }
    }
    // Enter in the photo combo arrives here too, after the selection, and keeps its usual
    // handling.
    return MaximisedRecordWindow::previewKey(event);
}

// Converts the window size from pixels to twips, lets moveControls calculate and converts the
// results back. Only the rectangles in Layout move; widgets not listed there keep the place within
// their frame that build gave them.
void frmFotoBuch::applyLayout()
{
    const Layout r = moveControls(Twips::fromPixels(width()), Twips::fromPixels(height()),
                                  qRound(mHelper::frameMargin()));
    Frame1->setGeometry(Twips::toPixels(r.Frame1));
    Frame2->setGeometry(Twips::toPixels(r.Frame2));
    Frame3->setGeometry(Twips::toPixels(r.Frame3));
    Frame4->setGeometry(Twips::toPixels(r.Frame4));
    Frame5->setGeometry(Twips::toPixels(r.Frame5));
    txtBeschreibung->setGeometry(Twips::toPixels(r.txtBeschreibung));
    txtBemerkungen->setGeometry(Twips::toPixels(r.txtBemerkungen));
    Label11->setGeometry(Twips::toPixels(r.Label11));
    Label12->setGeometry(Twips::toPixels(r.Label12));
    CBPicLink->setGeometry(Twips::toPixels(r.CBPicLink));
    btnLinkPic->setGeometry(Twips::toPixels(r.btnLinkPic));
    leadCtl1->setGeometry(Twips::toPixels(r.leadCtl1));
}

#include "moc_frmFotoBuch.cpp"
