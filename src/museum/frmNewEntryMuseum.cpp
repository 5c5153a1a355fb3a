/*
 * Leads the user through adding a museum object in one modal dialog: two questions, then the field
 * frame, and beside it a result list once a search is started. buildControls creates the controls
 * from a table and wires them, and the click handlers then move on by hiding one frame, showing
 * the next and resizing the dialog. The answers are kept in bExtern and bKomplex; the latter
 * decides later whether a material is mandatory and whether the result list can be widened.
 * Keyboard, focus and mouse events of the watched controls pass through one event filter that
 * hands them to the matching handler. showFor keeps a single dialog, which is deleted only after
 * done has marked it closed, so a merely hidden one keeps its entries for the next call.
 */
#include "frmNewEntryMuseum.h"

#include "NewEntryLayout.h"
#include "frmMuseum.h"

#include "core/DialogService.h"
#include "core/Module1_state.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ControlTable.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"
#include "sources/frmThumb.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

using ControlTable::Kind;

// The dialog's frames and fields at their designed places (twips). The
// field frame's captions stand 240 twips above their fields (255 above the
// one-line boxes of owner, quantity and further inventory number).
const ControlTable::Control kNewEntryRows[] = {
    {"Frame1(1)", "", Kind::Frame, 120, 120, 4335, 2055, ""},
    {"lblFieldLabel(0)", "Frame1(1)", Kind::Label, 360, 600, 3765, 600,
     "Stammt das neue Objekt aus dem Bestand des LVX oder aus einer externen Quelle?"},
    {"OptBtnFund(0)", "Frame1(1)", Kind::Option, 360, 1320, 975, 255, "LVX"},
    {"OptBtnFund(1)", "Frame1(1)", Kind::Option, 1440, 1320, 1095, 255, "Extern"},
    {"cmdOKNew", "Frame1(1)", Kind::Button, 3120, 1320, 855, 375, "OK"},
    {"Frame1(2)", "", Kind::Frame, 120, 120, 4335, 2055, ""},
    {"lblFieldLabel(8)", "Frame1(2)", Kind::Label, 360, 600, 3765, 600,
     "Handelt es sich um einen Fundkomplex oder um einen Einzelfund? "},
    {"OptBtnKomplex(0)", "Frame1(2)", Kind::Option, 360, 1320, 1455, 255, "Fundkomplex"},
    // "Einzelfund" stands a little left of its design place, so that its
    // caption fits before the OK button in this platform's font.
    {"OptBtnKomplex(1)", "Frame1(2)", Kind::Option, 1860, 1320, 1215, 255, "Einzelfund"},
    {"cmdOKFndArt", "Frame1(2)", Kind::Button, 3120, 1320, 855, 375, "OK"},
    {"Frame1(0)", "", Kind::Frame, 120, 120, 10575, 9375, ""},
    {"lblFrameTitle", "Frame1(0)", Kind::Label, 120, 60, 3000, 255, "Fund ermitteln"},
    {"lblFieldLabel(104)", "Frame1(0)", Kind::Label, 240, 360, 1575, 210, "Kennzeichen"},
    {"ComboBox100(1)", "Frame1(0)", Kind::Combo, 240, 600, 1575, 330, ""},
    {"lblFieldLabel(103)", "Frame1(0)", Kind::Label, 1920, 360, 2775, 210, "Maßnahme"},
    {"ComboBox100(0)", "Frame1(0)", Kind::Combo, 1920, 600, 2775, 330, ""},
    {"cmdChangeMassnahme", "Frame1(0)", Kind::Button, 4745, 585, 310, 360, "..."},
    {"lblFieldLabel(100)", "Frame1(0)", Kind::Label, 240, 1080, 2295, 210, "Fundnummer"},
    {"ComboBox100(14)", "Frame1(0)", Kind::Combo, 240, 1320, 2295, 330, ""},
    {"ComboBox100(15)", "Frame1(0)", Kind::Combo, 2640, 1320, 855, 330, ""},
    {"lblFieldLabel(9)", "Frame1(0)", Kind::Label, 3600, 1080, 1455, 210, "Menge"},
    {"txtMuseum(3)", "Frame1(0)", Kind::Text, 3600, 1335, 1455, 315, ""},
    {"lblFieldLabel(101)", "Frame1(0)", Kind::Label, 240, 1680, 4815, 210, "Inventar-Nr"},
    {"ComboBox100(16)", "Frame1(0)", Kind::Combo, 240, 1920, 4815, 330, ""},
    {"lblFieldLabel(102)", "Frame1(0)", Kind::Label, 240, 2280, 4815, 210, "weitere Inv.-Nr"},
    {"txtMuseum(102)", "Frame1(0)", Kind::Text, 240, 2535, 4815, 315, ""},
    {"lblFieldLabel(2)", "Frame1(0)", Kind::Label, 240, 3240, 4815, 210, "Regierungsbezirk"},
    {"ComboBox100(8)", "Frame1(0)", Kind::Combo, 240, 3480, 4815, 330, ""},
    {"lblFieldLabel(3)", "Frame1(0)", Kind::Label, 240, 3960, 4815, 210, "Kreis"},
    {"ComboBox100(9)", "Frame1(0)", Kind::Combo, 240, 4200, 4815, 330, ""},
    {"lblFieldLabel(4)", "Frame1(0)", Kind::Label, 240, 4680, 4815, 210, "Stadt"},
    {"ComboBox100(10)", "Frame1(0)", Kind::Combo, 240, 4920, 4815, 330, ""},
    {"lblFieldLabel(5)", "Frame1(0)", Kind::Label, 240, 5400, 4815, 210, "Straße"},
    {"ComboBox100(11)", "Frame1(0)", Kind::Combo, 240, 5640, 4815, 330, ""},
    {"lblFieldLabel(11)", "Frame1(0)", Kind::Label, 240, 3240, 4815, 210, "Eigentümer"},
    {"txtMuseum(1)", "Frame1(0)", Kind::Own, 240, 3495, 4815, 2475, ""},
    {"lblFieldLabel(6)", "Frame1(0)", Kind::Label, 240, 6360, 4815, 210, "Schnitt"},
    {"ComboBox100(12)", "Frame1(0)", Kind::Combo, 240, 6600, 4815, 330, ""},
    {"lblFieldLabel(7)", "Frame1(0)", Kind::Label, 240, 6960, 4815, 210, "Befund"},
    {"ComboBox100(13)", "Frame1(0)", Kind::Combo, 240, 7200, 4815, 330, ""},
    {"lblFieldLabel(1)", "Frame1(0)", Kind::Label, 240, 7800, 1455, 210, "Datum"},
    {"DTPicker", "Frame1(0)", Kind::Own, 240, 8040, 1455, 315, ""},
    {"lblFieldLabel(10)", "Frame1(0)", Kind::Label, 5400, 360, 4815, 210, "Beschreibung"},
    {"txtBoxDescription", "Frame1(0)", Kind::Memo, 5400, 600, 4815, 735, ""},
    {"lblFieldLabel(12)", "Frame1(0)", Kind::Label, 5400, 1440, 4815, 210, "Literatur"},
    {"txtBoxLit", "Frame1(0)", Kind::Memo, 5400, 1680, 4815, 735, ""},
    {"lblFieldLabel(112)", "Frame1(0)", Kind::Label, 5400, 2520, 4815, 210, "Material"},
    {"ComboBox100(2)", "Frame1(0)", Kind::Combo, 5400, 2760, 4815, 330, ""},
    {"ComboBox100(3)", "Frame1(0)", Kind::Combo, 5400, 3120, 4815, 330, ""},
    {"ComboBox100(7)", "Frame1(0)", Kind::Combo, 5400, 3480, 4815, 330, ""},
    {"lblFieldLabel(300)", "Frame1(0)", Kind::Label, 5400, 3960, 4815, 210, "Form/Funktion"},
    {"ComboBox300(0)", "Frame1(0)", Kind::Combo, 5400, 4200, 4815, 330, ""},
    {"ComboBox300(1)", "Frame1(0)", Kind::Combo, 5400, 4560, 4815, 330, ""},
    {"FrameOut", "Frame1(0)", Kind::Frame, 5280, 5040, 5055, 1635, ""},
    {"FrameScroll", "FrameOut", Kind::Own, 0, 0, 5055, 1320, ""},
    {"lblMass(0)", "FrameScroll", Kind::Label, 120, 240, 450, 210, "Maß 1"},
    {"ComboBoxMass(0)", "FrameScroll", Kind::Combo, 120, 480, 2535, 330, ""},
    {"lblVal(0)", "FrameScroll", Kind::Label, 3000, 240, 480, 210, "Wert 1"},
    {"txtVal(0)", "FrameScroll", Kind::Text, 3000, 495, 855, 315, ""},
    {"lblValUnit(0)", "FrameScroll", Kind::Label, 3960, 540, 510, 210, "Einheit "},
    {"cmdAddCTL", "FrameScroll", Kind::Button, 120, 840, 315, 315, "+"},
    {"cmdRemoveCTL", "FrameScroll", Kind::Button, 600, 840, 315, 315, "-"},
    {"VScroll", "FrameOut", Kind::Own, 4680, 120, 255, 1755, ""},
    {"lblFieldLabel(116)", "Frame1(0)", Kind::Label, 5400, 6840, 4815, 210, "Datierung"},
    {"ComboBox100(5)", "Frame1(0)", Kind::Combo, 5400, 7080, 4815, 330, ""},
    {"ComboBox100(6)", "Frame1(0)", Kind::Combo, 5400, 7560, 4815, 330, ""},
    {"lblFieldLabel(117)", "Frame1(0)", Kind::Label, 5400, 7920, 1215, 210, "von"},
    {"txtMuseum(109)", "Frame1(0)", Kind::Text, 5400, 8160, 1215, 315, ""},
    {"lblFieldLabel(118)", "Frame1(0)", Kind::Label, 6720, 7920, 1215, 210, "bis"},
    {"txtMuseum(110)", "Frame1(0)", Kind::Text, 6720, 8160, 1215, 315, ""},
    {"cmdNewObjekt", "Frame1(0)", Kind::Button, 7440, 8760, 1335, 375, "Neu anlegen"},
    {"cmdSave", "Frame1(0)", Kind::Button, 8880, 8760, 1335, 375, "Speichern"},
    {"cmdSearchNew", "Frame1(0)", Kind::Button, 8880, 8760, 1335, 375, "Suchen"},
    {"Frame1(4)", "", Kind::Frame, 10815, 120, 4095, 9375, ""},
    {"LVFndAnzeige", "Frame1(4)", Kind::Own, 240, 360, 3600, 8235, ""},
    {"CommandSelect", "Frame1(4)", Kind::Button, 2520, 8760, 1335, 375, "Übernehmen"},
};

// Must match the ComboBox100 rows of the table above, which has no index 4; buildControls looks up
// and wires a control for each number listed here.
const int kNewEntryListIndexes[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// The single-line boxes only. txtMuseum(1) is a multi-line box of another type and is kept apart
// in txtMuseumOwner.
const int kNewEntryTextIndexes[] = {3, 102, 109, 110};
const QColor kNewEntryMandatory(255, 255, 192);

// The date box with its tick at the left, inside the box: unticked, the
// date stands grey and means "no date".
class NewEntryDateEdit : public QDateEdit
{
public:
    explicit NewEntryDateEdit(QWidget *parent) : QDateEdit(parent)
    {
        check = new QCheckBox(this);
        check->setObjectName(QStringLiteral("chkDTPicker"));
        // The tick takes no keyboard focus, so tabbing stops at the date alone.
        check->setFocusPolicy(Qt::NoFocus);
        // Keeps the date text clear of the tick: a tick 16 pixels wide gives a left margin of 18.
        lineEdit()->setTextMargins(check->sizeHint().width() + 2, 0, 0, 0);
        connect(check, &QCheckBox::toggled, this, [this](bool on) { showTicked(on); });
        // Choosing or typing a date ticks the box, as it does in the calendar.
        connect(this, &QDateEdit::dateChanged, this, [this] {
            if (!m_setting)
                check->setChecked(true);
        });
        // The box starts unticked, so toggled does not fire for the first state and the grey must
        // be set by hand.
        showTicked(false);
    }
    // Sets a date without ticking the box. dateChanged is raised inside setDate, so the flag
    // covers exactly that call, while other listeners of the signal still hear of the new date.
    void setDateQuietly(const QDate &d)
    {
        m_setting = true;
        setDate(d);
        m_setting = false;
    }
    QCheckBox *check = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QDateEdit::resizeEvent(e);
        const QSize hint = check->sizeHint();
        // Centres the tick vertically and has to be redone on each resize: a box 21 pixels high
        // with a tick of 15 puts it at 3.
        check->setGeometry(3, (height() - hint.height()) / 2, hint.width(), hint.height());
    }

private:
    void showTicked(bool on)
    {
        // Only the text colour changes. The edit itself stays enabled, so a grey date can still be
        // typed over, which then ticks the box.
        QPalette pal = lineEdit()->palette();
        pal.setColor(QPalette::Text, QApplication::palette().color(
                                         on ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        lineEdit()->setPalette(pal);
    }
    bool m_setting = false;
};

// Becomes null by itself when the dialog is destroyed, whether by showFor or along with its parent
// window.
QPointer<frmNewEntryMuseum> s_newEntry;
// True while showFor is inside the modal loop; it keeps a second call from running the same dialog
// again.
bool s_newEntryRunning = false;

} // namespace

frmNewEntryMuseum::frmNewEntryMuseum(frmMuseum &museum, QWidget *parent)
    : QDialog(parent), m_museum(museum)
{
    setObjectName(QStringLiteral("frmNewEntryMuseum"));
    setWindowTitle(QStringLiteral("neues Museumsobjekt"));
    setModal(true);
    // Must come before the lines below, since it fills the Frame1 pointers they use.
    buildControls();
    // Load: the origin question, at its size, over the main window.
    Frame1[1]->move(Twips::toPixels(120), Twips::toPixels(120));
    formMargin = NewEntryLayout::FormMargin;
    setSizeTwips(NewEntryLayout::questionDialogSize());
    centerOnMain();
    smartSQL.setAutoBracket(false);
    // Paired with unloadState, which takes the flag back when the dialog is closed or destroyed.
    m_museum.setCreatingNew(true);
}

frmNewEntryMuseum::~frmNewEntryMuseum()
{
    // After a normal close this is the second call, which only sets the same values again. It
    // reaches into m_museum, so the museum form has to outlive the dialog.
    unloadState();
}

frmNewEntryMuseum *frmNewEntryMuseum::loaded()
{
    return s_newEntry.data();
}

void frmNewEntryMuseum::showFor(frmMuseum &museum)
{
    if (s_newEntryRunning)
        return;
    // A dialog that was only hidden is used again with its entries and the museum form it was
    // built for. After a close the pointer is null, and a new dialog starts at the first question.
    if (!s_newEntry)
        s_newEntry = new frmNewEntryMuseum(museum, museum.window());
    // A guarded copy, because the dialog can be destroyed while its loop runs; it is tested again
    // before the property is read.
    QPointer<frmNewEntryMuseum> dlg = s_newEntry;
    s_newEntryRunning = true;
    DialogService::instance().exec(dlg.data());
    s_newEntryRunning = false;
    // Closed (not merely hidden while a found find is looked at): it goes.
    if (dlg && dlg->property("closed").toBool())
        delete dlg.data();
}

// Puts the answers back to their starting values and ends the creating state of the museum form.
// It can run more than once.
void frmNewEntryMuseum::unloadState()
{
    lastMassRow = 0;
    bKomplex = false;
    bExtern = false;
    m_museum.setCreatingNew(false);
}

// QDialog's accept and reject both end here, whereas a plain hide does not; that is how showFor
// tells a closed dialog from a hidden one.
void frmNewEntryMuseum::done(int r)
{
    // The pop-up of a result row would stay over the museum window.
    closeRowPopup();
    // Read by showFor after the modal loop returns, to decide whether the dialog is deleted.
    setProperty("closed", true);
    unloadState();
    QDialog::done(r);
}

// Builds the controls, keeps pointers to them, sets the starting visibility and connects the
// handlers last. The order matters, as the later parts use the pointers gathered by the earlier
// ones.
void frmNewEntryMuseum::buildControls()
{
    ControlTable::Controls c;
    ControlTable::build(this, kNewEntryRows, c,
                        [](const ControlTable::Control &row, QWidget *p) -> QWidget * {
                            const QString name = QString::fromLatin1(row.name);
                            if (name == QLatin1String("txtMuseum(1)"))
                                return new QPlainTextEdit(p);
                            if (name == QLatin1String("DTPicker")) {
                                auto *d = new NewEntryDateEdit(p);
                                d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
                                d->setCalendarPopup(true);
                                return d;
                            }
                            if (name == QLatin1String("FrameScroll"))
                                return new QFrame(p);
                            if (name == QLatin1String("VScroll"))
                                return new QScrollBar(Qt::Vertical, p);
                            // The last case stands for LVFndAnzeige. A new row of kind Own needs
                            // its own branch above, or it turns into a list view too.
                            auto *list = new ListView(p);
                            list->setRootIsDecorated(false);
                            return list;
                        });
    // The table has no Frame1(3), which is why the loop over Frame1 at the end of this method
    // tests the pointer.
    for (int i : {0, 1, 2, 4})
        Frame1[i] = ControlTable::get<QFrame>(c, ControlTable::arrayName("Frame1", i));
    for (int i : kNewEntryListIndexes)
        m_combo100.insert(i, ControlTable::get<QComboBox>(c, ControlTable::arrayName("ComboBox100", i)));
    for (int i : {0, 1})
        ComboBox300[i] = ControlTable::get<QComboBox>(c, ControlTable::arrayName("ComboBox300", i));
    for (int i : kNewEntryTextIndexes)
        txtMuseum.insert(i, ControlTable::get<QLineEdit>(c, ControlTable::arrayName("txtMuseum", i)));
    for (auto it = c.cbegin(); it != c.cend(); ++it) {
        // Takes the index out of the control name: the prefix has 14 characters, so
        // "lblFieldLabel(104)" leaves "104)", and without the bracket the key is 104.
        if (it.key().startsWith(QLatin1String("lblFieldLabel(")))
            lblFieldLabel.insert(it.key().mid(14).chopped(1).toInt(), qobject_cast<QLabel *>(it.value()));
    }
    for (int i : {0, 1}) {
        OptBtnFund[i] = ControlTable::get<QRadioButton>(c, ControlTable::arrayName("OptBtnFund", i));
        OptBtnKomplex[i] = ControlTable::get<QRadioButton>(c, ControlTable::arrayName("OptBtnKomplex", i));
    }
    // The preset answers agree with bExtern and bKomplex both being false, so pressing OK twice
    // without choosing leaves the flags as they are.
    OptBtnFund[0]->setChecked(true);
    OptBtnKomplex[1]->setChecked(true);
    auto button = [&](const char *name) { return ControlTable::get<QPushButton>(c, QString::fromLatin1(name)); };
    cmdOKNew = button("cmdOKNew");
    cmdOKFndArt = button("cmdOKFndArt");
    cmdNewObjekt = button("cmdNewObjekt");
    cmdSearchNew = button("cmdSearchNew");
    cmdSave = button("cmdSave");
    cmdChangeMassnahme = button("cmdChangeMassnahme");
    CommandSelect = button("CommandSelect");
    cmdAddCTL = button("cmdAddCTL");
    cmdRemoveCTL = button("cmdRemoveCTL");
    txtBoxDescription = ControlTable::get<QPlainTextEdit>(c, QStringLiteral("txtBoxDescription"));
    txtBoxLit = ControlTable::get<QPlainTextEdit>(c, QStringLiteral("txtBoxLit"));
    DTPicker = ControlTable::get<QDateEdit>(c, QStringLiteral("DTPicker"));
    FrameOut = ControlTable::get<QFrame>(c, QStringLiteral("FrameOut"));
    FrameScroll = ControlTable::get<QFrame>(c, QStringLiteral("FrameScroll"));
    VScroll = qobject_cast<QScrollBar *>(c.value(QStringLiteral("VScroll")));
    // Row 0 of the measurements comes from the table and must be in m_rows before wireMassRow(0)
    // below addresses it by its index.
    MassRow row0;
    row0.lblMass = ControlTable::get<QLabel>(c, QStringLiteral("lblMass(0)"));
    row0.ComboBoxMass = ControlTable::get<QComboBox>(c, QStringLiteral("ComboBoxMass(0)"));
    row0.lblVal = ControlTable::get<QLabel>(c, QStringLiteral("lblVal(0)"));
    row0.txtVal = ControlTable::get<QLineEdit>(c, QStringLiteral("txtVal(0)"));
    row0.lblValUnit = ControlTable::get<QLabel>(c, QStringLiteral("lblValUnit(0)"));
    row0.txtVal->setEnabled(false);
    m_rows.append(row0);
    // The frame's title stands in its own label, which the captions' fit
    // and the type-ahead rule read.
    m_frameTitle = QStringLiteral("Fund ermitteln");
    Frame1[0]->setProperty("Caption", m_frameTitle);
    // DTPicker: a date with a check box ("no date" while it is unticked).
    static_cast<NewEntryDateEdit *>(DTPicker)->setDateQuietly(QDate::currentDate());
    // The cast holds because the factory above creates DTPicker as a NewEntryDateEdit. Today's
    // date was set quietly, so the tick is still off and an untouched box means "no date".
    m_dateCheck = static_cast<NewEntryDateEdit *>(DTPicker)->check;
    // The tick stands inside the box: the box grows so that the whole date
    // still shows beside it.
    DTPicker->resize(std::max(DTPicker->width(), DTPicker->sizeHint().width() +
                                                     m_dateCheck->sizeHint().width() + 2),
                     DTPicker->height());
    txtMuseumOwner = ControlTable::get<QPlainTextEdit>(c, QStringLiteral("txtMuseum(1)"));

    // The questions wrap onto the two lines their labels are designed for.
    for (int i : {0, 8})
        lblFieldLabel.value(i)->setWordWrap(true);
    Twips::fitCaptions(this);
    // Frames 0, 1 and 2 start at the same place, so only one of them may be visible at a time; the
    // dialog begins with frame 1.
    Frame1[2]->hide();
    Frame1[0]->hide();
    Frame1[4]->hide();
    cmdRemoveCTL->hide();
    VScroll->hide();
    CommandSelect->setEnabled(false);
    // The owner box covers the place fields from Regierungsbezirk to Straße: both areas end at
    // 5970 twips (3495 + 2475 and 5640 + 330). Only one of the two groups can be shown.
    lblFieldLabel.value(11)->hide();
    txtMuseumOwner->hide();
    // Runs before VScroll is connected below, so a change of its value here does not call
    // VScroll_Change.
    setScrollRange();

    connect(cmdOKNew, &QPushButton::clicked, this, [this] { cmdOKNew_Click(); });
    connect(cmdOKFndArt, &QPushButton::clicked, this, [this] { cmdOKFndArt_Click(); });
    connect(cmdSearchNew, &QPushButton::clicked, this, [this] { cmdSearchNew_Click(); });
    connect(cmdNewObjekt, &QPushButton::clicked, this, [this] { cmdNewObjekt_Click(); });
    connect(cmdChangeMassnahme, &QPushButton::clicked, this, [this] { cmdChangeMassnahme_Click(); });
    connect(cmdAddCTL, &QPushButton::clicked, this, [this] { cmdAddCTL_Click(); });
    connect(cmdRemoveCTL, &QPushButton::clicked, this, [this] { cmdRemoveCTL_Click(); });
    connect(VScroll, &QScrollBar::valueChanged, this, [this] { VScroll_Change(); });
    for (int i : kNewEntryListIndexes)
        wireList(i);
    for (QComboBox *cb : ComboBox300) {
        AutoCompleteComboBoxModule::attachTypeAhead(cb);
    }
    // These are the two year boxes, which eventFilter checks when they lose the focus.
    for (int i : {109, 110}) {
        txtMuseum.value(i)->installEventFilter(this);
    }
    wireMassRow(0);
    wireResultList();
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(CommandSelect, &QPushButton::clicked, this, [this] { CommandSelect_Click(); });
    for (QFrame *f : Frame1) {
        if (f) {
            // Without tracking, mouse moves arrive only while a button is held, and eventFilter
            // needs the plain moves to close the thumbnail window.
            f->setMouseTracking(true);
            f->installEventFilter(this);
        }
    }
}

// Called on a double click and switches the result frame between narrow and wide. It does nothing
// for the other frames, for a find complex or while the list is empty.
void frmNewEntryMuseum::Frame1_Click(int index)
{
    if (index != 4 || bKomplex)
        return;
    auto *list = findChild<QTreeWidget *>(QStringLiteral("LVFndAnzeige"));
    if (!list || list->topLevelItemCount() == 0)
        return;
    const int pixelTwips = Twips::PerPixel;
    // No flag records the present state; it is worked out from the frame's left edge, so moving
    // the frame elsewhere in code also affects the next switch.
    const int left = Twips::fromPixels(Frame1[4]->x());
    const NewEntryLayout::ResultFrame r =
        NewEntryLayout::isWide(left, pixelTwips)
            ? NewEntryLayout::narrowResultFrame()
            : NewEntryLayout::wideResultFrame(Twips::fromPixels(width()), pixelTwips);
    Frame1[4]->setGeometry(Twips::toPixels(r.frame));
    list->resize(Twips::toPixels(r.listWidth), list->height());
    // A column one twip wide is hidden: no minimum keeps it visible.
    list->header()->setMinimumSectionSize(0);
    // Bounded by both counts, so a layout with more widths than the list has columns, or fewer,
    // does no harm.
    for (int c = 0; c < r.columns.size() && c < list->columnCount(); ++c)
        list->setColumnWidth(c, Twips::toPixels(r.columns.at(c)));
    Twips::fitColumnCaptions(list);
    // The frame is brought to the front so that no sibling covers it at its new place and size.
    Frame1[4]->raise();
    CommandSelect->move(Twips::toPixels(r.selectLeft), CommandSelect->y());
}

bool frmNewEntryMuseum::datePickerChecked() const
{
    return m_dateCheck->isChecked();
}

void frmNewEntryMuseum::setDatePickerChecked(bool on)
{
    // The change of the tick also recolours the date, through the toggled signal connected in
    // NewEntryDateEdit.
    m_dateCheck->setChecked(on);
}

void frmNewEntryMuseum::setSizeTwips(const QSize &twips)
{
    resize(Twips::toPixels(twips.width()), Twips::toPixels(twips.height()));
}

// Without a main window the dialog stays where it is. The position depends on the dialog's own
// size, so the handlers call this after resizing.
void frmNewEntryMuseum::centerOnMain()
{
    auto *main = qobject_cast<QWidget *>(Module1::mainWindow());
    if (!main)
        return;
    move(NewEntryLayout::centerOnMain(main->frameGeometry(), frameGeometry().size()));
}

// The flag is only ever set to true here; false is the starting value, restored by unloadState.
void frmNewEntryMuseum::cmdOKNew_Click()
{
    if (OptBtnFund[1]->isChecked())
        bExtern = true;
    Frame1[1]->hide();
    Frame1[2]->show();
    Frame1[2]->move(Twips::toPixels(120), Twips::toPixels(120));
    centerOnMain();
}

void frmNewEntryMuseum::cmdOKFndArt_Click()
{
    // Has to be settled before the field frame is used, since markMandatory, checkSaveEnabled and
    // Frame1_Click all branch on it.
    if (OptBtnKomplex[0]->isChecked())
        bKomplex = true;
    Frame1[2]->hide();
    Frame1[0]->show();
    Frame1[0]->move(Twips::toPixels(120), Twips::toPixels(120));
    setSizeTwips(NewEntryLayout::fieldDialogSize());
    fillAllCB();
    // Placed after fillAllCB, so that this is the state the button has when the frame appears;
    // checkSaveEnabled sets it anew from the fields.
    cmdSave->setEnabled(true);
    centerOnMain();
}

void frmNewEntryMuseum::cmdSearchNew_Click()
{
    Frame1[4]->show();
    const NewEntryLayout::ResultFrame r = NewEntryLayout::narrowResultFrame();
    // A search brings the frame back to its narrow form, even if a double click had widened it.
    Frame1[4]->setGeometry(Twips::toPixels(r.frame));
    setSizeTwips(NewEntryLayout::searchDialogSize());
    // The title lives in m_frameTitle, in the frame's Caption property and in the visible label.
    // All three have to change together, here and in cmdNewObjekt_Click.
    m_frameTitle = QStringLiteral("Fund suchen");
    Frame1[0]->setProperty("Caption", m_frameTitle);
    if (auto *t = findChild<QLabel *>(QStringLiteral("lblFrameTitle")))
        t->setText(m_frameTitle);
    centerOnMain();
    // Started last, when the result frame is visible and has its size and place.
    startSearch();
}

void frmNewEntryMuseum::cmdNewObjekt_Click()
{
    Frame1[4]->hide();
    setSizeTwips(NewEntryLayout::fieldDialogSize());
    m_frameTitle = QStringLiteral("Fund anlegen");
    Frame1[0]->setProperty("Caption", m_frameTitle);
    if (auto *t = findChild<QLabel *>(QStringLiteral("lblFrameTitle")))
        t->setText(m_frameTitle);
    cmdNewObjekt->hide();
    // Search and save button share one place in the table (8880, 8760), so hiding the search
    // button leaves the spot to the save button.
    cmdSearchNew->hide();
    markMandatory(true);
    centerOnMain();
}

// Colours the fields that checkSaveEnabled requires; the two methods state the same rule and must
// be changed together.
void frmNewEntryMuseum::markMandatory(bool mark)
{
    auto paint = [](QWidget *w, bool on) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, on ? kNewEntryMandatory : QApplication::palette().color(QPalette::Base));
        w->setPalette(pal);
        // The text area of an editable combo box is painted by its line edit, so the colour has to
        // be set there as well.
        if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit())
            cb->lineEdit()->setPalette(pal);
    };
    paint(combo100(0), mark);
    paint(combo100(14), mark);
    // Material is mandatory only for a single find, so it is not coloured for a complex. Taking
    // the marks off includes it in either case, so that no colour remains.
    if (!mark || !bKomplex)
        paint(combo100(2), mark);
}

void frmNewEntryMuseum::checkSaveEnabled()
{
    // The Maßnahme must be an entry of its list, whereas for the find number any text is enough,
    // including one that is not listed.
    bool on = combo100(0)->currentIndex() >= 0 && !combo100(14)->currentText().isEmpty();
    if (!bKomplex)
        on = on && combo100(2)->currentIndex() >= 0;
    cmdSave->setEnabled(on);
}

void frmNewEntryMuseum::cmdChangeMassnahme_Click()
{
    // The menu belongs to the main window. A missing entry or menu just skips its step, and
    // fillAsgNr runs in any case, whatever was chosen.
    if (auto *item = qobject_cast<QAction *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpChangeMassnahme_1"))))
        item->setVisible(false);
    if (auto *menu = qobject_cast<QMenu *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpMassnahme"))))
        UiServices::popupMenu(menu);
    fillAsgNr();
}

// Accepts an empty box or a whole number, with blanks around it allowed: "1200" and " -50 " pass,
// "um 1200" and "3.5" do not. A box holding only blanks is refused, because the test for empty
// looks at the untrimmed text.
bool frmNewEntryMuseum::txtMuseum_Validate(int index)
{
    if (index != 109 && index != 110)
        return true;
    const QString text = txtMuseum.value(index)->text();
    bool whole = false;
    text.trimmed().toLongLong(&whole);
    if (text.isEmpty() || whole)
        return true;
    DialogService::msgBox(QStringLiteral("Bitte gültige Jahreszahlen bei der Datierung eingeben!"),
                          MsgStyle::OKOnly, mHelper::appTitle());
    // Puts the cursor back into the refused box, since the check runs only after the focus has
    // left it.
    txtMuseum.value(index)->setFocus();
    return false;
}

// Most handlers called here only react, and the event then goes on to the base class; only a key
// press in a combo box can be consumed.
bool frmNewEntryMuseum::eventFilter(QObject *watched, QEvent *event)
{
    for (int i : {0, 1, 2, 4}) {
        if (watched != Frame1[i])
            continue;
        // Moving the mouse over a frame closes the thumbnail window; a double click is passed on
        // with the frame's index, where only 4 has an effect.
        if (event->type() == QEvent::MouseMove)
            frmThumb::unload();
        else if (event->type() == QEvent::MouseButtonDblClick)
            Frame1_Click(i);
    }
    if (event->type() == QEvent::FocusOut) {
        for (int i : {109, 110}) {
            if (watched == txtMuseum.value(i))
                txtMuseum_Validate(i);
        }
        // Looks the box up in m_rows at the moment of the event, so the index passed on fits the
        // rows that exist then.
        for (int r = 0; r < m_rows.size(); ++r) {
            if (watched == m_rows[r].txtVal)
                txtVal_Validate(r);
        }
    }
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::KeyPress ||
        event->type() == QEvent::FocusOut) {
        for (auto it = m_combo100.cbegin(); it != m_combo100.cend(); ++it) {
            // The events of an editable combo box can come from the box or from its line edit, so
            // both are compared.
            if (watched != it.value() && watched != it.value()->lineEdit())
                continue;
            if (event->type() == QEvent::FocusOut) {
                ComboBox100_LostFocus(it.key());
            } else if (event->type() == QEvent::KeyRelease) {
                ComboBox100_KeyUp(it.key(), static_cast<QKeyEvent *>(event)->key());
            } else {
                // The result decides whether the key still reaches the control: true swallows it.
                // This path leaves directly, without the base class.
                return comboKeyPress(it.key(), static_cast<QKeyEvent *>(event));
            }
            // A watched object belongs to one combo box only, so the search can end at the first
            // match.
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

#include "moc_frmNewEntryMuseum.cpp"
