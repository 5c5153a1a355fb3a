/*
 * Runs the diary window of one excavation: ID_Rs holds the list of entries to move through, rs the
 * row of the entry shown. leseDaten fills the controls from rs and SchreibeDaten writes them back;
 * isReading keeps the filling from counting as an edit. Adding, moving, saving, deleting and going
 * to a date first pass focusedFieldAccepted, so a refused date or time stops them. For a new day
 * the ticked staff are put aside in m_pendingAttendance before the save, and writeWithSave stores
 * them under the new id. The layout is computed in twips from a fixed design.
 */
#include "frmTagebuch.h"

#include "SpatialWindow.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_values.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core/db/Module1_diary.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core/mStringFunctions.h"
#include "core_ui/FocusValidation.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"
#include "search/frmSuchen.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The right that this window asks for, together with the excavation, before it offers or starts
// any writing.
constexpr qint32 RightTagebuch = 8;

// For captions with umlauts: the literals are UTF-8, and fromLatin1 would turn an "ä" into two
// characters.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The six time fields in the order they are written: breakfast, lunch,
// then work (start before end).
const struct
{
    // The index is shared with times[], so times[4] and times[5] are the work times; the tab order
    // below relies on that. The columns are read and written through the same index. left and top
    // are twips inside Frame4.
    const char *name, *caption, *column;
    int left, top;
} kTimes[6] = {
    {"txtFruehBeginn", "Frühstücksbeginn", "TagebuchFPauseAnfang", 4440, 1560},
    {"txtFruehEnde", "Frühstücksende", "TagebuchFPauseEnde", 6000, 1560},
    {"txtMittBeginn", "Mittagsbeginn", "TagebuchMPauseAnfang", 4440, 2280},
    {"txtMittEnde", "Mittagsende", "TagebuchMPauseEnde", 6000, 2280},
    {"txtABeginn", "Arbeitsbeginn", "TagebuchBeginn", 4440, 840},
    {"txtAEnde", "Arbeitsende", "TagebuchEnde", 6000, 840},
};

// The zero date and time, which the diary counts as empty.
bool isZeroDate(const QDateTime &dt)
{
    // Date and time must both match: 30.12.1899 07:30 is a time of day and not empty, while 0:00
    // on that day cannot be told from an empty field.
    return dt == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// A stored date as the diary shows it; empty for an empty value.
QString dateText(const FieldValue &v)
{
    if (Navigation::isEmptyValue(v) || isZeroDate(v.toDateTime()))
        return QString();
    const QDateTime dt = v.toDateTime();
    // A value that is no date is shown as its stored text instead of vanishing. 5 March 2024 gives
    // "05.03.2024", the form SchreibeDaten compares the typed date with.
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
}

// A stored time of day as "H:MM"; empty for an empty value (midnight too).
QString timeText(const FieldValue &v)
{
    if (Navigation::isEmptyValue(v) || isZeroDate(v.toDateTime()))
        return QString();
    const QDateTime dt = v.toDateTime();
    if (!dt.isValid())
        return v.toString();
    // The hour stays unpadded and the minute gets two digits, so five past seven reads "7:05".
    return QString::number(dt.time().hour()) + QLatin1Char(':')
           + QStringLiteral("%1").arg(dt.time().minute(), 2, 10, QLatin1Char('0'));
}

QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &twips)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setGeometry(Twips::toPixels(twips));
    return box;
}

} // namespace

frmTagebuch::frmTagebuch(QWidget *parent)
    : MaximisedRecordWindow(parent)
{
    hasIdList = true;
    setObjectName(QStringLiteral("frmTagebuch"));
    setWindowTitle(QStringLiteral("Grabungstagebuch "));
    resize(Twips::size(15240, 9825));
    buildControls();
}

// The unstretched positions in twips, each relative to the control's own parent: Frame1 and Frame3
// to the window, Frame2 and Frame5 to Frame1, the rest to Frame2 or Frame5. buildControls places
// the controls by it and applyLayout starts from it each time, so repeated resizing does not add
// up rounding errors.
frmTagebuch::Layout frmTagebuch::designLayout()
{
    Layout d;
    d.Frame1 = QRect(135, 120, 14655, 8415);
    d.Frame2 = QRect(8040, 360, 6135, 7695);
    d.Frame3 = QRect(135, 8640, 14655, 735);
    d.Frame5 = QRect(240, 3480, 7575, 4575);
    d.txtArbeiten = QRect(240, 840, 5535, 6525);
    d.LVMitarbeiter = QRect(240, 480, 4245, 1500);
    d.txtBesucher = QRect(4680, 480, 2535, 1485);
    d.txtBemerkungen = QRect(240, 2760, 4245, 1500);
    d.txtWetter = QRect(4680, 2760, 2565, 1485);
    d.Label12 = QRect(240, 2520, 4245, 240);
    d.Label13 = QRect(4680, 2520, 2565, 240);
    d.btnAlleMA = QRect(3870, 2160, 615, 255);
    return d;
}

// Stretches the design d to a window of W by H twips, with M taken off the width. The order
// matters: the button bar comes first, Frame1 fills the space above it, the inner frames follow
// Frame1, and the boxes follow their frames. Reading a height from r before it is set would give
// the design's value.
frmTagebuch::Layout frmTagebuch::moveControls(int W, int H, int M, const Layout &d)
{
    Layout r = d;
    const int m = d.Frame3.left();
    // The bar hangs from the lower edge: H = 9825 gives 9825 - (735 + 135 + 500) = 8455.
    r.Frame3.moveTop(H - (d.Frame3.height() + m + 500));
    r.Frame3.setWidth(W - (2 * m + M));
    r.Frame1.setWidth(r.Frame3.width());
    // Ends one left margin above the bar. With the bar at 8455 the height is 8455 - (135 + 120) =
    // 8200, so Frame1 ends at 8320 and 135 twips stay free.
    r.Frame1.setHeight(r.Frame3.top() - (r.Frame1.left() + r.Frame1.top()));
    r.Frame5.setHeight(r.Frame1.height() - (r.Frame5.top() + 2 * m));
    r.Frame2.setWidth(r.Frame3.width() - (2 * m + r.Frame2.left()));
    r.Frame2.setHeight(r.Frame1.height() - (2 * m + r.Frame2.top()));
    r.txtArbeiten.setWidth(r.Frame2.width() - 2 * r.txtArbeiten.left());
    r.txtArbeiten.setHeight(r.Frame2.height() - (r.txtArbeiten.left() + r.txtArbeiten.top()));
    // The upper row takes half the frame less twice its left margin: a Frame5 height of 4450 gives
    // 2225 - 480 = 1745.
    r.LVMitarbeiter.setHeight(qRound(r.Frame5.height() / 2.0) - 2 * r.LVMitarbeiter.left());
    r.txtBesucher.setHeight(r.LVMitarbeiter.height());
    // The gap of 375 leaves room for Label12, which is 240 high and sits 30 above the box. With a
    // list height of 1745 the box starts at 480 + 1745 + 375 = 2600 and the label at 2330.
    r.txtBemerkungen.moveTop(r.LVMitarbeiter.top() + r.LVMitarbeiter.height() + 375);
    r.txtBemerkungen.setHeight(r.Frame5.height()
                               - (r.txtBemerkungen.left() + r.txtBemerkungen.top()));
    r.txtWetter.moveTop(r.txtBemerkungen.top());
    r.txtWetter.setWidth(r.txtBesucher.width());
    r.txtWetter.setHeight(r.txtBemerkungen.height());
    r.Label12.moveTop(r.txtBemerkungen.top() - (r.Label12.height() + 30));
    r.Label13.moveTop(r.Label12.top());
    r.btnAlleMA.moveTop(r.LVMitarbeiter.top() + r.LVMitarbeiter.height() + 30);
    return r;
}

// Creates the controls at their design places and connects them. The edit signals are connected
// after the boxes exist, and the wiring stands near the end because it reaches across several
// frames.
void frmTagebuch::buildControls()
{
    const Layout d = designLayout();
    Frame1 = SpatialWindow::frame(this, "Frame1", d.Frame1);
    Frame4 = SpatialWindow::frame(Frame1, "Frame4", QRect(240, 360, 7575, 2895));
    LabelAusgrabung = new QLabel(QStringLiteral("Keine Ausgrabung"), Frame4);
    LabelAusgrabung->setObjectName(QStringLiteral("LabelAusgrabung"));
    LabelAusgrabung->setGeometry(Twips::rect(240, 240, 7260, 300));
    QFont heading = LabelAusgrabung->font();
    heading.setBold(true);
    LabelAusgrabung->setFont(heading);

    SpatialWindow::label(Frame4, QStringLiteral("lblDatum"), QStringLiteral("Datum"), 285, 600);
    txtDatEingabe = SpatialWindow::textBox(Frame4, "txtDatEingabe", 285, 840, 1575);
    SpatialWindow::label(Frame4, QStringLiteral("lblDatAend"), s("geändert am"), 285, 1320);
    txtDatAend = SpatialWindow::textBox(Frame4, "txtDatAend", 285, 1560, 1575);
    // Read-only because SchreibeDaten sets the change date itself, to the current day.
    txtDatAend->setReadOnly(true);
    mHelper::setCtlBackColor(txtDatAend, QColor(224, 224, 224));
    for (int i = 0; i < 6; ++i) {
        const auto &t = kTimes[i];
        // The captions of the start column reach a little to the left of
        // their boxes: the longest needs more room than the gap to the end
        // column leaves.
        const int shift = t.left == 4440 ? 30 : 0;
        // The label takes its name from the box: "txtABeginn" without its first three letters
        // gives "lblABeginn".
        SpatialWindow::label(Frame4, QStringLiteral("lbl") + QLatin1String(t.name).mid(3),
                             s(t.caption), t.left - shift, t.top - 240, 1545 + shift);
        times[i] = SpatialWindow::textBox(Frame4, t.name, t.left, t.top, 1215);
        // textBox was given no height; this fixes it at 315 twips.
        times[i]->setGeometry(Twips::rect(t.left, t.top, 1215, 315));
    }

    Frame5 = SpatialWindow::frame(Frame1, "Frame5", d.Frame5);
    SpatialWindow::label(Frame5, QStringLiteral("lblMitarbeiter"), QStringLiteral("Mitarbeiter"),
                         240, 240, 2000);
    LVMitarbeiter = new ListView(Frame5);
    LVMitarbeiter->setObjectName(QStringLiteral("LVMitarbeiter"));
    LVMitarbeiter->setGeometry(Twips::toPixels(d.LVMitarbeiter));
    LVMitarbeiter->setRootIsDecorated(false);
    LVMitarbeiter->setMouseTracking(true);
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there;
    // eventFilter compares against the same viewport.
    LVMitarbeiter->viewport()->installEventFilter(this);
    btnAlleMA = new QPushButton(QStringLiteral("Alle"), Frame5);
    btnAlleMA->setObjectName(QStringLiteral("btnAlleMA"));
    btnAlleMA->setAutoDefault(false);
    btnAlleMA->setGeometry(Twips::toPixels(d.btnAlleMA));
    SpatialWindow::label(Frame5, QStringLiteral("lblBesucher"), QStringLiteral("Besucher"), 4680,
                         240, 2535);
    txtBesucher = memo(Frame5, "txtBesucher", d.txtBesucher);
    Label12 = SpatialWindow::label(Frame5, QStringLiteral("Label12"),
                                   QStringLiteral("Bemerkungen"), 240, 2520, 4245);
    txtBemerkungen = memo(Frame5, "txtBemerkungen", d.txtBemerkungen);
    Label13 = SpatialWindow::label(Frame5, QStringLiteral("Label13"), QStringLiteral("Wetter"),
                                   4680, 2520, 2565);
    txtWetter = memo(Frame5, "txtWetter", d.txtWetter);

    Frame2 = SpatialWindow::frame(Frame1, "Frame2", d.Frame2);
    SpatialWindow::label(Frame2, QStringLiteral("lblArbeiten"), s("Durchgeführte Arbeiten"), 240,
                         600, 3000);
    txtArbeiten = memo(Frame2, "txtArbeiten", d.txtArbeiten);

    Frame3 = SpatialWindow::frame(this, "Frame3", d.Frame3);
    RecordBar::place(*this, Frame3, 240, {480, 1200, 2280, 3000, 4080, 5400});
    btnSearch = new QPushButton(QStringLiteral("suchen"), Frame3);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setGeometry(Twips::rect(8280, 240, 1335, 375));
    // The simple search shows its hits through geheZu.
    connect(btnSearch, &QPushButton::clicked, this,
            [] { frmSuchen::showSearch(QStringLiteral("Tagebuch")); });
    btnFinden = new QPushButton(QStringLiteral("Gehe zu"), Frame3);
    btnFinden->setObjectName(QStringLiteral("btnFinden"));
    btnFinden->setAutoDefault(false);
    btnFinden->setGeometry(Twips::rect(10320, 240, 855, 375));
    DTPicker = new QDateTimeEdit(QDateTime::currentDateTime(), Frame3);
    DTPicker->setObjectName(QStringLiteral("DTPicker"));
    DTPicker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DTPicker->setCalendarPopup(true);
    // A little wider than designed: the drop-down button would otherwise
    // hide the year's last digit at this platform's font.
    DTPicker->setGeometry(Twips::rect(11280, 240, 1425, 375));
    btnSpeichern = new QPushButton(QStringLiteral("Speichern"), Frame3);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnSpeichern->setAutoDefault(false);
    btnSpeichern->setToolTip(s("Änderungen speichern"));
    btnSpeichern->setGeometry(Twips::rect(12720, 240, 1695, 375));
    btnSpeichern->setEnabled(false);
    // OK shares the place of "Speichern" and lies above it: shown while a new
    // day is added, it is the button there.
    btnAktualisieren->setParent(Frame3);
    // setParent moves a widget to the corner of its new parent, so the position has to be set
    // after it.
    btnAktualisieren->setGeometry(Twips::rect(12720, 240, 1695, 375));
    btnAktualisieren->setToolTip(QStringLiteral("Neuen Datensatz speichern"));
    btnAktualisieren->setVisible(false);
    btnAktualisieren->raise();

    // Tab order: date, the times from work start to lunch end, visitors,
    // remarks, weather, work done, change date.
    QWidget *order[] = {txtDatEingabe, times[4],    times[5],  times[0],    times[1],
                        times[2],      times[3],    txtBesucher, txtBemerkungen, txtWetter,
                        txtArbeiten,   txtDatAend};
    // setTabOrder links two widgets at a time; going through the pairs in order makes one chain of
    // the whole array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // textChanged also fires when code sets the text. markEdited therefore has to tell a load from
    // typing.
    for (QLineEdit *box : {txtDatEingabe, txtDatAend, times[0], times[1], times[2], times[3],
                           times[4], times[5]})
        connect(box, &QLineEdit::textChanged, this, [this] { markEdited(); });
    // The label names the field in the length check. SchreibeDaten repeats these labels and
    // limits, so a changed limit has to be changed in both places.
    const struct
    {
        QPlainTextEdit *box;
        const char *label;
        qint16 limit;
    } texts[] = {{txtArbeiten, "Die Arbeiten", 4000},
                 {txtBemerkungen, "Die Bemerkungen", 4000},
                 {txtBesucher, "Die Besucher", 4000},
                 {txtWetter, "Das Wetter", 255}};
    for (const auto &t : texts) {
        QPlainTextEdit *box = t.box;
        const QString label = QString::fromLatin1(t.label);
        const qint16 limit = t.limit;
        // box, label and limit are captured by value, as they are gone when the loop ends and the
        // slot runs long after it.
        connect(box, &QPlainTextEdit::textChanged, this, [this, box, label, limit] {
            markEdited();
            mHelper::checkTextLengthU(box, label, limit, true);
        });
    }
    // Leaving a field runs its check with a message. A refusal is remembered in m_refusedBox,
    // which focusedFieldAccepted looks at before a button may act.
    for (QLineEdit *box : times)
        FocusValidation::attach(box, [this, box] { return checkTimeBox(box, true); });
    FocusValidation::attach(txtDatEingabe, [this] { return checkDateBox(true); });
    // Lets eventFilter see the focus leave the date field.
    txtDatEingabe->installEventFilter(this);

    connect(LVMitarbeiter, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item, int column) { onItemChanged(item, column); });
    connect(LVMitarbeiter->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_sortDescending = !m_sortDescending;
        m_sortColumn = column;
        sortStaff();
    });
    connect(btnAlleMA, &QPushButton::clicked, this, [this] { btnAlleMA_Click(); });
    // The check is silent here, since leaving the field for the button has its own loud check.
    // btnSpeichern_Click itself does not check, so another caller would have to do so first.
    connect(btnSpeichern, &QPushButton::clicked, this, [this] {
        if (focusedFieldAccepted(false))
            btnSpeichern_Click();
    });
    connect(btnFinden, &QPushButton::clicked, this, [this] {
        if (focusedFieldAccepted(false))
            btnFinden_Click();
    });
    Twips::fitCaptions(this);
}

// ------------------------------------------------------------------ opening

void frmTagebuch::openOn(qint32 id)
{
    // The id is handed over through gotoID while the window opens. Afterwards it is cleared, so
    // that a later opening does not pick it up.
    Navigation::setGotoID(QString::number(id));
    // Loading may end with the window closed again, hence the QPointer; a null pointer or another
    // window type makes the cast fail and takes the second branch.
    const QPointer<QWidget> w = Navigation::LoadNewDoc(29, false);
    if (auto *diary = qobject_cast<frmTagebuch *>(w.data())) {
        Navigation::setGotoID(QString());
        // An already open diary window has to be moved to the entry as well, so the go-to runs
        // here and not just on load.
        diary->geheZu(id);
    } else if (Navigation::gotoID() == QString::number(id)) {
        // Cleared only if it still holds this id: another value set meanwhile belongs to someone
        // else.
        Navigation::setGotoID(QString());
    }
}

// With an empty id the result is the whole diary of the excavation shown, by date; with an id it
// is that one entry, whatever its excavation.
Recordset frmTagebuch::openRecord(const FieldValue &id)
{
    if (id.isEmpty())
        return Module1::openMyDatabase(QStringLiteral("tbTagebuch"), false,
                                       QStringLiteral("WHERE TagebuchAsg = ")
                                           + QString::number(m_asgID),
                                       QStringLiteral("ORDER BY TagebuchDatum"));
    return Module1::openMyDatabase(QStringLiteral("tbTagebuch"), false,
                                   QStringLiteral("WHERE TagebuchID = ")
                                       + QString::number(Module1::nzLong(id)),
                                   QString());
}

void frmTagebuch::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { initializeButtons(); });
    // Kept for the window's life: the id list and openRecord go by this excavation, even if the
    // current one changes later.
    m_asgID = Navigation::aktAsgID();
    scope.step([&] {
        // The column order counts: column 0 is read as the id and column 1 as the date by position
        // in suchDatum.
        setIdList(Navigation::executeSQL(
            QStringLiteral("SELECT TagebuchID, TagebuchDatum, LastChange FROM tbTagebuch WHERE "
                           "TagebuchAsg = ? ORDER BY TagebuchDatum"),
            {m_asgID}));
    });
    // Without a list the following steps have nothing to work on.
    if (scope.left())
        return;
    scope.step([&] {
        // An empty diary goes on to a new entry instead; rs may still be closed after that, for
        // which reason it is asked before showing.
        if (ID_Rs.recordCount() >= 1)
            return;
        addWhenListEmpty();
        if (rs.isOpen())
            showRecord();
    });
    scope.step([&] {
        DTPicker->setDateTime(QDateTime::currentDateTime());
        Navigation::resetStatus();
        Navigation::showCountRs(ID_Rs, 0);
    });
    // Last, because filling the controls above may have marked the window as changed.
    contentChanged = false;
}

// Decides what an activated window does. With a row or a pending new entry it refreshes the
// rights. With neither, a user with the write right gets a new entry started, and a user without
// it has the window closed, as there would be nothing to see or do.
void frmTagebuch::Form_Activate()
{
    const bool empty = !onRow(rs) && !isAdding();
    // Without an excavation the load has said so and the window is closing.
    if (empty && m_asgID == 0)
        return;
    if (empty && !Module1::isUserAllowedToWrite(RightTagebuch, Navigation::aktAsgID())) {
        closeEmptyWithoutRight();
        return;
    }
    mHelper::setToolbarButton(4);
    setEditRights();
    // A pending entry is left as it stands: starting another or showing the list position would
    // disturb it.
    if (isAdding())
        return;
    if (empty && Navigation::aktAsgID() != 0)
        btnAdd_Click();
    if (!isAdding() && ID_Rs.isOpen())
        Navigation::showCountRs(ID_Rs, 0);
}

// Gives the answer to whether a new entry may be written, with a message when no excavation is
// set. Both ids are asked: the one the window was loaded for and the current one.
bool frmTagebuch::mayWrite()
{
    // A new entry belongs to the excavation whose diary is shown; without
    // one it would land in another excavation's diary.
    if (m_asgID == 0 || Navigation::aktAsgID() == 0) {
        DialogService::msgBox(s("Es ist keine Ausgrabung ausgewählt."), MsgStyle::Exclamation,
                              mHelper::appTitle());
        // With no list entry to return to, the window closes. The call is queued so that the
        // running caller can finish before the window goes; with an entry in the list it stays
        // open.
        if (!onRow(ID_Rs))
            QMetaObject::invokeMethod(
                this, [this] { unloadForm(); }, Qt::QueuedConnection);
        return false;
    }
    return Module1::isUserAllowedToWrite(RightTagebuch, Navigation::aktAsgID());
}

void frmTagebuch::applyLayout()
{
    // The window size goes from pixels to twips, and the results go back to pixels below.
    const Layout r = moveControls(Twips::fromPixels(width()), Twips::fromPixels(height()),
                                  qRound(mHelper::frameMargin()), designLayout());
    const struct
    {
        QWidget *w;
        QRect rect;
    } places[] = {{Frame1, r.Frame1},           {Frame2, r.Frame2},
                  {Frame3, r.Frame3},           {Frame5, r.Frame5},
                  {txtArbeiten, r.txtArbeiten}, {LVMitarbeiter, r.LVMitarbeiter},
                  {txtBesucher, r.txtBesucher}, {txtBemerkungen, r.txtBemerkungen},
                  {txtWetter, r.txtWetter},     {Label12, r.Label12},
                  {Label13, r.Label13},         {btnAlleMA, r.btnAlleMA}};
    for (const auto &p : places) {
        // A caption widened to fit keeps its width.
        QRect px = Twips::toPixels(p.rect);
        if (p.w == btnAlleMA || p.w == Label12 || p.w == Label13)
            px.setSize(p.w->size());
        p.w->setGeometry(px);
    }
}

// ------------------------------------------------------- reading and writing

qint32 frmTagebuch::currentEntryID() const
{
    // 0 means no stored entry: no row at all, or a row still being added. writeWithSave reads the
    // new id through this, so the row must have left add mode by then.
    if (!onRow(rs) || rs.editMode() == EditMode::Add)
        return 0;
    const FieldValue id = rs.field(QStringLiteral("TagebuchID"));
    return Navigation::isEmptyValue(id) ? 0 : id.toLong();
}

bool frmTagebuch::leseDaten()
{
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    // The earlier value is put back when the scope ends, so a read inside another read does not
    // end the outer one's protection.
    isReading = true;
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    const bool row = onRowOrAdding(rs);
    // Without a row each column reads as empty, so the same code that shows an entry also blanks
    // the controls.
    auto value = [&](const QString &column) { return row ? rs.field(column) : FieldValue(); };
    scope.step([&] {
        const FieldValue asg = value(QStringLiteral("TagebuchAsg"));
        LabelAusgrabung->setText(Navigation::isEmptyValue(asg)
                                     ? QStringLiteral("Tagebuch")
                                     : Navigation::getAsgName(asg.toLong())
                                           + QStringLiteral(" - Tagebuch"));
    });
    scope.step([&] { txtDatEingabe->setText(dateText(value(QStringLiteral("TagebuchDatum")))); });
    const struct
    {
        QPlainTextEdit *box;
        const char *column;
    } texts[] = {{txtArbeiten, "TagebuchArbeiten"},
                 {txtBemerkungen, "TagebuchBemerkungen"},
                 {txtBesucher, "TagebuchBesucher"},
                 {txtWetter, "TagebuchWetter"}};
    for (const auto &t : texts)
        scope.step([&] {
            const FieldValue v = value(QLatin1String(t.column));
            t.box->setPlainText(Navigation::isEmptyValue(v) ? QString() : v.toString());
        });
    scope.step(
        [&] { txtDatAend->setText(dateText(value(QStringLiteral("TagebuchDatAenderung")))); });
    for (int i = 0; i < 6; ++i)
        scope.step([&] { times[i]->setText(timeText(value(QLatin1String(kTimes[i].column)))); });
    scope.step([&] { setzeMitarbeiter(QStringLiteral("read")); });
    endRead(scope, wasReading);
    return false;
}

// Rewrites text to its expanded form even when it is then refused, so the caller can show what was
// checked. An empty text is accepted as "no time".
bool frmTagebuch::acceptTime(QString &text)
{
    if (text.isEmpty())
        return true;
    text = mHelper::formatTimeDigits(text);
    return Module1::isTimeOnly(FieldValue(text));
}

// Like acceptTime, it expands the text in place and lets an empty one pass. A successful
// conversion is not enough: a time without a day, such as 7:30, is refused too.
bool frmTagebuch::acceptDate(QString &text)
{
    if (text.isEmpty())
        return true;
    text = mHelper::formatDateDigits(text);
    const QDateTime dt = FieldValue(text).toDateTime();
    return dt.isValid() && !Module1::isTimeOnly(FieldValue(text));
}

bool frmTagebuch::checkTimeBox(QLineEdit *box, bool loud)
{
    QString text = box->text();
    const bool ok = acceptTime(text);
    // Set only when expanding changed the text, as setText would move the cursor.
    if (text != box->text())
        box->setText(text);
    // Remembered so that a click made after the refusal is stopped although the focus is
    // elsewhere; a passed check clears it.
    m_refusedBox = ok ? nullptr : box;
    if (!ok && loud)
        DialogService::msgBox(s("Bitte eine gültige Uhrzeit angeben!"), MsgStyle::Exclamation,
                              QStringLiteral("Hinweis"));
    return ok;
}

// The counterpart of checkTimeBox for the date field. It shares m_refusedBox with it, so one
// refused field is held at a time.
bool frmTagebuch::checkDateBox(bool loud)
{
    QString text = txtDatEingabe->text();
    const bool ok = acceptDate(text);
    if (text != txtDatEingabe->text())
        txtDatEingabe->setText(text);
    m_refusedBox = ok ? nullptr : txtDatEingabe;
    if (!ok && loud)
        DialogService::msgBox(s("Bitte ein gültiges Datum eingeben!"));
    return ok;
}

bool frmTagebuch::focusedFieldAccepted(bool loud)
{
    // A refusal on leaving a field keeps the focus there by a queued call:
    // the button pressed meanwhile does nothing.
    if (m_refusedBox) {
        QLineEdit *box = m_refusedBox;
        return box == txtDatEingabe ? checkDateBox(loud) : checkTimeBox(box, loud);
    }
    // Nothing has been refused, but the field being typed in may not have been checked yet, as a
    // shortcut key does not move the focus.
    QWidget *focus = QApplication::focusWidget();
    if (focus == txtDatEingabe)
        return checkDateBox(loud);
    for (QLineEdit *box : times)
        if (focus == box)
            return checkTimeBox(box, loud);
    return true;
}

// Copies the controls into the row rs without storing it. The result is true when the date was
// written and no step ended the scope; it is false when the user declines a changed date.
bool frmTagebuch::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool flag = false;
    bool cancelled = false;
    scope.step([&] {
        const QString typed = txtDatEingabe->text();
        const QString expanded = mHelper::formatDateDigits(typed);
        // acceptDate rewrites its argument, so it gets a copy; typed must stay as entered for the
        // comparison below.
        QString probe = typed;
        if (!Navigation::isEmptyValue(FieldValue(typed)) && acceptDate(probe)) {
            const FieldValue stored = rs.field(QStringLiteral("TagebuchDatum"));
            // Without a stored date, as in a new entry, before equals typed and no question comes
            // up. With 05.03.2024 stored, a typed 06.03.2024 asks first, and the unchanged
            // 05.03.2024 does not.
            const QString before =
                Navigation::isEmptyValue(stored) ? typed : dateText(stored);
            if (typed != before) {
                const int answer = DialogService::msgBox(
                    s("Sie haben das Datum geändert.\r\n"
                      "Wenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn Sie einen neuen \r\n"
                      "Datensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken Sie "
                      "auf \r\n"
                      "die Schaltfläche 'neuen Datensatz anlegen'"),
                    MsgStyle::OKCancel | MsgStyle::Information,
                    s("Änderung Datum"));
                if (answer != MsgResult::OK) {
                    cancelled = true;
                    return;
                }
            }
            rs.setValue(QStringLiteral("TagebuchDatum"), FieldValue(expanded));
        } else {
            // Reached with an empty field and also with a text that acceptDate refuses; today's
            // date is stored in both cases.
            DialogService::msgBox(s("Da Sie kein Datum eingegeben haben, wird das heutige \r\n"
                                    "Datum eingetragen."),
                                  MsgStyle::Exclamation, QStringLiteral("Hinweis"));
            rs.setValue(QStringLiteral("TagebuchDatum"),
                        FieldValue(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
        }
        flag = true;
    });
    if (cancelled) {
        // Done outside the step, after it has ended; the entry is shown again in place of the
        // declined input.
        showRecord();
        return false;
    }
    if (scope.left())
        return false;
    auto writeText = [&](QPlainTextEdit *box, const char *label, qint16 limit,
                         const char *column) {
        scope.step([&] {
            // The same check as while typing, but with the last argument false.
            mHelper::checkTextLengthU(box, QString::fromLatin1(label), limit, false);
            // The text box's lines end in CR LF, as the templates' do.
            QString text = box->toPlainText();
            text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            // An empty box is written as an empty string, not as a null value.
            rs.setValue(QLatin1String(column), FieldValue(Navigation::isEmptyValue(FieldValue(text))
                                                              ? QStringLiteral("")
                                                              : text));
        });
    };
    writeText(txtArbeiten, "Die Arbeiten", 4000, "TagebuchArbeiten");
    writeText(txtBemerkungen, "Die Bemerkungen", 4000, "TagebuchBemerkungen");
    writeText(txtBesucher, "Die Besucher", 4000, "TagebuchBesucher");
    scope.step([&] {
        rs.setValue(QStringLiteral("TagebuchDatAenderung"), FieldValue(QDate::currentDate()));
    });
    writeText(txtWetter, "Das Wetter", 255, "TagebuchWetter");
    for (int i = 0; i < 6; ++i)
        scope.step([&] {
            // The recordset stores the typed time as the time of day on the
            // zero day; an empty field stores 0, which reads back as empty.
            const QString text = times[i]->text();
            rs.setValue(QLatin1String(kTimes[i].column),
                        text.isEmpty() ? FieldValue(0) : FieldValue(text));
        });
    scope.step([&] {
        // An entry that has its excavation keeps it, so editing cannot move it to the excavation
        // that happens to be current.
        if (!Navigation::isEmptyValue(rs.field(QStringLiteral("TagebuchAsg"))))
            return;
        // Adding is refused without a current excavation, so the entry
        // always takes the excavation whose diary is shown.
        rs.setValue(QStringLiteral("TagebuchAsg"),
                    FieldValue(Navigation::aktAsgID() != 0 ? Navigation::aktAsgID() : m_asgID));
    });
    // A failure after the date step must not pass as success, though flag is already true.
    if (scope.left())
        return false;
    return flag;
}

void frmTagebuch::markEdited()
{
    // Text set by leseDaten reaches this slot too and must not turn a merely shown entry into a
    // changed one.
    if (isReading)
        return;
    markChanged();
}

void frmTagebuch::setEditRights()
{
    const bool allowed = Module1::isUserAllowedToWrite(RightTagebuch, Navigation::aktAsgID());
    // Disabling a frame disables the controls in it. Frame3 is left alone, so a reader without the
    // right can still move, search and go to a date.
    Frame2->setEnabled(allowed);
    Frame4->setEnabled(allowed);
    Frame5->setEnabled(allowed);
    btnAdd->setEnabled(allowed);
    // While an entry is being added the delete button is left as it is.
    if (!isAdding())
        btnDelete->setEnabled(allowed && onRow(rs));
}

// ------------------------------------------------------------------ buttons

void frmTagebuch::clearTxtBoxes()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub clearTxtBoxes()"));
    scope.step([&] {
        txtDatEingabe->clear();
        txtDatAend->clear();
        for (QPlainTextEdit *box : {txtArbeiten, txtBemerkungen, txtBesucher, txtWetter})
            box->clear();
    });
    // A new day starts with these template texts; a missing file leaves its box empty.
    const struct
    {
        const char *file;
        QPlainTextEdit *box;
    } templates[] = {{"TGBArbeitenVlg.txt", txtArbeiten}, {"TGBBemerkungenVlg.txt", txtBemerkungen}};
    for (const auto &t : templates)
        scope.step([&] {
            // The file name is appended directly, so dbFolder has to end with its separator.
            const QString path = Module1::dbFolder() + QLatin1String(t.file);
            if (QFile::exists(path))
                t.box->setPlainText(mStringFunctions::readTextFile(path));
        });
    // After the templates, because filling the boxes counts as an edit through markEdited.
    btnSpeichern->setEnabled(false);
    contentChanged = false;
}

void frmTagebuch::prepareNewRecord()
{
    clearTxtBoxes();
}

// Switches the go-to button and its date picker together; afterSave turns them on again once a new
// day is stored.
void frmTagebuch::enableGoTo(bool on)
{
    btnFinden->setEnabled(on);
    DTPicker->setEnabled(on);
}

void frmTagebuch::btnAdd_Click()
{
    // Checked before the base class starts a new row, while the refused field still belongs to the
    // shown entry.
    if (!focusedFieldAccepted(false))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
    scope.step([&] { MaximisedRecordWindow::btnAdd_Click(); });
}

void frmTagebuch::moveButton_Click(const QString &name)
{
    // A refused field stops the move before the base class leaves the entry.
    if (!focusedFieldAccepted(false))
        return;
    RecordWindow::moveButton_Click(name);
}

void frmTagebuch::btnAktualisieren_Click()
{
    if (!focusedFieldAccepted(false))
        return;
    // The list is read again when the entry was stored, which shows the
    // ticks as stored: the ticks of the new day are taken first.
    m_pendingAttendance = shownAttendance();
    RecordWindow::btnAktualisieren_Click();
    // Emptied whether or not the save went through, so these ticks cannot end up on a later day.
    m_pendingAttendance.clear();
}

void frmTagebuch::writeWithSave(bool added)
{
    // For a changed entry there is nothing to add here; its attendance goes through
    // storeWithRecord.
    if (!added)
        return;
    // The new day, its audit row and the attendance ticked for it.
    const qint32 id = currentEntryID();
    // Read from the table and not from the date box, so the audit row names the date as stored;
    // the text is empty if no row comes back.
    const Recordset row = Navigation::executeSQL(
        QStringLiteral("SELECT TagebuchDatum FROM tbTagebuch WHERE TagebuchID = ?"), {id});
    mHelper::writeProtokoll(QStringLiteral("tbTagebuch"), id,
                            row.isEOF() ? QString() : dateText(row.field(0)),
                            QStringLiteral("angelegt"));
    // The attendance rows refer to the entry's id, so they can be written only once the entry has
    // one.
    writeAttendance(id, m_pendingAttendance);
}

void frmTagebuch::afterSave(bool added)
{
    if (!added)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    scope.step([&] { showRecord(); });
    enableGoTo(true);
    if (ID_Rs.isOpen())
        Navigation::showCountRs(ID_Rs, 0);
}

// For an entry that exists already, the ticks are taken straight from the list, without the detour
// over m_pendingAttendance.
void frmTagebuch::storeWithRecord()
{
    writeAttendance(currentEntryID(), shownAttendance());
}

void frmTagebuch::btnSpeichern_Click()
{
    storeEdits(changeAuditTable());
}

void frmTagebuch::btnDelete_Click()
{
    if (!focusedFieldAccepted(false))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    qint32 id = 0;
    QString guid, label;
    // Read before the deletion, as the log needs the id, the GUID and the date when the row is
    // already on its way out.
    scope.step([&] {
        id = currentEntryID();
        guid = rs.field(QStringLiteral("mGUID")).toString();
        label = dateText(rs.field(1));
    });
    // An id of 0 means there is no stored entry to delete.
    if (scope.left() || id == 0)
        return;
    // The question runs an event loop, during which the window may be closed; members are touched
    // again only after asking this pointer.
    QPointer<QWidget> alive(this);
    scope.step([&] {
        Navigation::Navigieren(
            QStringLiteral("btnDelete"), rs, *this, nullptr,
            s("Möchten Sie diesen Tagebucheintrag löschen?"), false, false,
            QStringLiteral("tbTagebuch"), 1, 0, nullptr, [&] {
                // The day's attendance goes with it, each row into the
                // deletion log, in the entry's transaction: any of it that
                // fails fails the deletion, not a day gone without them.
                Recordset staff = Module1::dbConnection()->query(
                    QStringLiteral("SELECT MAID FROM tbTagebuchMAZuordnung WHERE TagebuchID = ?"),
                    {id});
                // The ids are gathered first and deleted afterwards, so the recordset is not
                // stepped through while its rows disappear.
                QList<qint32> people;
                for (; !staff.isEOF(); staff.moveNext())
                    people << staff.field(QStringLiteral("MAID")).toLong();
                for (qint32 person : people)
                    Module1::deleteTagebuchMAOrThrow(id, person);
                mDBHelper::writeDeleteProtocol(QStringLiteral("tbTagebuch"), id, 0, guid, label,
                                               QStringLiteral("-"), 0);
            });
    });
    if (!alive)
        return;
    scope.step([&] { reReadList(); });
    // Reading the list again can close the window or leave no open row, for instance after the
    // last entry is gone.
    if (!alive || !rs.isOpen())
        return;
    scope.step([&] { showRecord(); });
}

// ----------------------------------------------------------------- go-to

void frmTagebuch::suchDatum(const QDate &Datum)
{
    // An invalid date or the zero date means there is nothing to search for.
    if (!Datum.isValid() || Datum == QDate(1899, 12, 30))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub suchDatum(Datum As Date)"));
    scope.step([&] {
        // The search steps through the list itself, so the place is noted and restored when no
        // entry matches.
        const long position = ID_Rs.absolutePosition();
        bool found = false;
        moveIdListQuietly([&] {
            for (ID_Rs.moveFirst(); !ID_Rs.isEOF(); ID_Rs.moveNext())
                if (ID_Rs.field(1).toDateTime().date() == Datum) {
                    found = true;
                    break;
                }
            if (!found)
                ID_Rs.setAbsolutePosition(position);
        });
        if (!found) {
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
            return;
        }
        // Replaced only after a hit, so a failed search leaves the shown entry in place.
        rs = openRecord(ID_Rs.field(0));
        showRecord();
        Navigation::showCountRs(ID_Rs, 0);
        Navigation::enableNaviButtons(*this);
    });
}

void frmTagebuch::suchID(qint32 mID)
{
    // 0 stands for no entry, so it gets the same answer as an id that is not in the list.
    if (mID == 0) {
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        return;
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub suchID(mID As Long)"));
    scope.step([&] {
        if (!gotoListRecord(FieldValue(mID))) {
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
            return;
        }
        Navigation::showCountRs(ID_Rs, 0);
    });
}

void frmTagebuch::geheZu(qint32 TBID)
{
    // If checkChanged says no, the window stays on its present entry but still comes to the front.
    if (checkChanged())
        suchID(TBID);
    show();
    // The window to activate is the surrounding one, if there is one; without a parent this is
    // skipped.
    if (auto *sub = qobject_cast<QWidget *>(parentWidget()))
        sub->activateWindow();
    setFocus();
}

void frmTagebuch::btnFinden_Click()
{
    // Pending changes are settled first, because a hit replaces rs.
    if (!checkChanged())
        return;
    suchDatum(DTPicker->date());
    if (ID_Rs.isOpen())
        Navigation::showCountRs(ID_Rs, 0);
}

// -------------------------------------------------------------------- keys

bool frmTagebuch::previewKey(QKeyEvent *event)
{
    // Ctrl+N and Ctrl+S leave the focus in the field, so its leaving check has not run; it runs
    // here, with its message. Returning true swallows the key. With btnAdd disabled the check is
    // skipped and the base class gets the key.
    if (event->type() == QEvent::KeyPress && (event->modifiers() & Qt::ControlModifier)
        && (event->key() == Qt::Key_N || event->key() == Qt::Key_S) && btnAdd->isEnabled()
        && !focusedFieldAccepted(true))
        return true;
    return MaximisedRecordWindow::previewKey(event);
}

bool frmTagebuch::eventFilter(QObject *watched, QEvent *event)
{
    // Enter should no longer press OK once the date field has lost the focus.
    if (watched == txtDatEingabe && event->type() == QEvent::FocusOut)
        btnAktualisieren->setDefault(false);
    if (watched == LVMitarbeiter->viewport()) {
        // The flag tells a press (true) from a mere move (false); the position is relative to the
        // viewport.
        if (event->type() == QEvent::MouseButtonPress)
            onListMouse(static_cast<QMouseEvent *>(event)->position().toPoint(), true);
        else if (event->type() == QEvent::MouseMove)
            onListMouse(static_cast<QMouseEvent *>(event)->position().toPoint(), false);
    }
    // The mouse events are only watched: the base class decides whether they are consumed, so
    // ticking and selecting still work.
    return RecordWindow::eventFilter(watched, event);
}

#include "moc_frmTagebuch.cpp"
