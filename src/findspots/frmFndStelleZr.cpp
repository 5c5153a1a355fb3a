/*
 * Builds the find-spot window from two tables of control places and routes its events to the
 * handlers. The constructor sets the size and runs buildControls, which creates the table's
 * controls, keeps typed pointers to them in the members, adds the description boxes and the save
 * button, and wires the handlers. designRects computes the same places from the same tables and
 * constants, but needs no window. At run time eventFilter handles mouse releases itself where a
 * clicked signal would not do and offers other events to the section handlers in a fixed order.
 * closeEvent unloads only after the base class has accepted the close.
 */
#include "frmFndStelleZr.h"

#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "shapes/clsShapes.h"
#include "core_ui/clsBackBuffer.h"
#include "sources/frmThumb.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

using ZrKind = ControlTable::Kind;

constexpr int ZrWidth = 15480;
// FrameNavigation ends at 8755 + 615 = 9370 twips, so this height leaves a margin of 60 below it.
// Moving or enlarging that frame means changing this value too.
constexpr int ZrHeight = 9430;
// The description boxes: one unit high (FndStZrLayout::unit of the show
// button's top and box 0's top), 28 twips apart; the short description two
// units high below them.
constexpr int ZrDescTop = 4335;
constexpr int ZrShowTop = 8070;
// A literal: it does not follow when ZrDescTop or ZrShowTop is changed. Box tops are 293 + 28 =
// 321 twips apart, so box 8 starts at 4335 + 8 * 321 = 6903 and ends at 7196.
constexpr int ZrDescUnit = 293;
constexpr int ZrDescStep = ZrDescUnit + 28;
// 4335 + 9 * 321 = 7224, which is 28 twips below box 8. With two units of height the short
// description ends at 7810, leaving 260 twips free above the show button at 8070.
constexpr int ZrShortTop = ZrDescTop + 9 * ZrDescStep;
constexpr int ZrDescLeft = 270;
constexpr int ZrDescWidth = 5805;
constexpr int ZrInfoSize = 240;

// The design places of the controls, in twips, containers first. The
// register fills the left column of Frame1, the tree or the map its right
// part from 6210 on.
const ControlTable::Control kZrControls[] = {
    {"Frame1", "", ZrKind::Frame, 60, 60, 15280, 8595, ""},
    {"FrameNavigation", "", ZrKind::Frame, 60, 8755, 15280, 615, ""},
    {"TabStripBD", "Frame1", ZrKind::Own, 120, 120, 2880, 360, ""},
    {"lblFieldLabel(6)", "Frame1", ZrKind::Label, 3120, 60, 720, 210, "Klasse"},
    {"chkZustand(0)", "Frame1", ZrKind::Check, 3120, 300, 600, 255, "BD"},
    {"chkZustand(1)", "Frame1", ZrKind::Check, 3780, 300, 1020, 255, "FundSt."},
    {"chkIntern", "Frame1", ZrKind::Check, 3240, 780, 2832, 255, "sensible Daten"},
    {"lblIntern", "Frame1", ZrKind::Label, 2100, 540, 3936, 210, "NUR FÜR INTERNEN GEBRAUCH!"},
    {"lblFieldLabel(2)", "Frame1", ZrKind::Label, 120, 540, 1900, 210, "Nummer"},
    {"txtFSTNr", "Frame1", ZrKind::Text, 120, 750, 3000, 315, ""},
    {"lblFieldLabel(4)", "Frame1", ZrKind::Label, 120, 1140, 1824, 210, "Gemarkung"},
    {"CBGemarkung", "Frame1", ZrKind::Combo, 120, 1350, 1824, 315, ""},
    {"lblFieldLabel(5)", "Frame1", ZrKind::Label, 2040, 1140, 720, 210, "Flur"},
    {"txtFstFlur", "Frame1", ZrKind::Text, 2040, 1350, 720, 315, ""},
    {"lblFieldLabel(0)", "Frame1", ZrKind::Label, 2856, 1140, 912, 210, "Flurst. Nr."},
    {"txtFstFlurstueck", "Frame1", ZrKind::Text, 2856, 1350, 912, 315, ""},
    {"lblFieldLabel(12)", "Frame1", ZrKind::Label, 3864, 1140, 2208, 210, "Straße"},
    {"txtFstOrtsteil", "Frame1", ZrKind::Text, 3864, 1350, 2208, 315, ""},
    {"lblFieldLabel(11)", "Frame1", ZrKind::Label, 120, 1740, 1824, 210, "Tag der Erfassung"},
    {"txtFstFlurName", "Frame1", ZrKind::Text, 120, 1950, 1824, 315, ""},
    {"lblFieldLabel(1)", "Frame1", ZrKind::Label, 2040, 1740, 2208, 210, "Tag der Eintragung"},
    {"txtFstGrundbesitzer", "Frame1", ZrKind::Text, 2040, 1950, 2208, 315, ""},
    {"CB_BD", "Frame1", ZrKind::Combo, 2040, 1950, 2208, 315, ""},
    {"lblFieldLabel(7)", "Frame1", ZrKind::Label, 4344, 1740, 1728, 210, "Listenteil"},
    {"txtFstIdent", "Frame1", ZrKind::Text, 4344, 1950, 1728, 315, ""},
    {"lblFieldLabel(13)", "Frame1", ZrKind::Label, 120, 2340, 2880, 210, "Koordinaten"},
    {"LVFndStKoord", "Frame1", ZrKind::List, 120, 2550, 2880, 1080, ""},
    {"lblQuelleLabel(21)", "Frame1", ZrKind::Label, 3096, 2340, 2976, 210, "Quellen"},
    {"LVQuellenFndSt", "Frame1", ZrKind::List, 3096, 2550, 2976, 1080, ""},
    {"lblFieldLabel(3)", "Frame1", ZrKind::Label, 120, 3690, 1824, 210, "Objekttyp"},
    {"CBObject", "Frame1", ZrKind::Combo, 120, 3900, 1560, 315, ""},
    {"btnObjFndSt", "Frame1", ZrKind::Button, 1710, 3900, 270, 315, "+"},
    {"lblSig", "Frame1", ZrKind::Label, 2000, 3780, 360, 480, ""},
    {"lblFieldLabel(15)", "Frame1", ZrKind::Label, 2376, 3690, 2112, 210, "Objektbezeichnung"},
    {"txtBezeichnung", "Frame1", ZrKind::Text, 2376, 3900, 2112, 315, ""},
    {"lblFieldLabel(16)", "Frame1", ZrKind::Label, 4584, 3690, 1488, 210, "Objekt-Nr."},
    {"txtFndOrt", "Frame1", ZrKind::Text, 4584, 3900, 1488, 315, ""},
    {"txtKurzBeschr", "Frame1", ZrKind::Memo, ZrDescLeft, ZrShortTop, ZrDescWidth, 2 * ZrDescUnit,
     ""},
    {"TxtBeschreibungGesamt", "Frame1", ZrKind::Memo, ZrDescLeft, ZrDescTop, ZrDescWidth,
     ZrShortTop + 2 * ZrDescUnit - ZrDescTop, ""},
    {"btnShowBeschreibung", "Frame1", ZrKind::Button, 270, ZrShowTop, 2640, 325,
     "Beschreibung anzeigen"},
    {"LVDetail", "Frame1", ZrKind::List, 2376, ZrDescTop, 3696, 2400, ""},
    // The right part: structure tree or map.
    {"OptAuswertung(0)", "Frame1", ZrKind::Option, 6210, 90, 1560, 285, "Organisation"},
    {"OptAuswertung(1)", "Frame1", ZrKind::Option, 7860, 90, 1080, 285, "Karte"},
    {"chkFndStAnzeigeAlle", "Frame1", ZrKind::Check, 7980, 660, 1440, 285, "nur aktuelle"},
    {"TVAsg", "Frame1", ZrKind::Tree, 6210, 480, 8800, 7030, ""},
    {"ShapeFilter", "Frame1", ZrKind::Frame, 6210, 1035, 7560, 6855, ""},
    {"txtSearch(0)", "Frame1", ZrKind::Text, 6210, 7560, 7790, 315, ""},
    {"btnSearch(0)", "Frame1", ZrKind::Button, 14050, 7545, 960, 345, "suchen"},
    {"btnTvAsgAkualisieren", "Frame1", ZrKind::Button, 11740, ZrShowTop, 1200, 310, "Anzeigen"},
    {"btnDrucken", "Frame1", ZrKind::Button, 13210, ZrShowTop, 1800, 325, "Struktur drucken"},
    // The map's tools on the bottom button row: street and house number,
    // the areas' opacity.
    {"frameControlButtons", "Frame1", ZrKind::Frame, 7450, 7875, 7560, 715, ""},
    {"CBStrasse(0)", "frameControlButtons", ZrKind::Combo, 60, 60, 2700, 315, ""},
    {"CBStrasse(1)", "frameControlButtons", ZrKind::Combo, 2820, 60, 900, 315, ""},
    // The record commands.
    {"CBAsgNr", "FrameNavigation", ZrKind::Combo, 7800, 82, 2880, 330, ""},
    {"btnGehZu", "FrameNavigation", ZrKind::Button, 10800, 60, 960, 375, "gehe zu"},
    {"btnPrint", "FrameNavigation", ZrKind::Button, 11880, 60, 960, 375, "Druck"},
    {"btnFilter", "FrameNavigation", ZrKind::Button, 12960, 60, 1740, 375, "Filtern"},
};

// The info image beside description box k (the short description for 9),
// centred on it.
QRect zrInfoRect(int k)
{
    // k runs from 0 to 9. Index 9 has no box of its own in the grid and stands for the taller
    // short description.
    const int top = k < 9 ? ZrDescTop + k * ZrDescStep : ZrShortTop;
    const int height = k < 9 ? ZrDescUnit : 2 * ZrDescUnit;
    // Box 0 gives 4335 + (293 - 240) / 2 = 4361 and the short description 7224 + (586 - 240) / 2 =
    // 7397. The image spans 15 to 255 horizontally and so stays clear of the boxes, which begin at
    // 270.
    return QRect(15, top + (height - ZrInfoSize) / 2, ZrInfoSize, ZrInfoSize);
}

// The record buttons of the protocol inside FrameNavigation; "speichern"
// lies under OK.
const ControlTable::Control kZrRecordButtons[] = {
    {"btnAnfang", "FrameNavigation", ZrKind::Button, 120, 60, 615, 375, ""},
    {"btnZurueck", "FrameNavigation", ZrKind::Button, 780, 60, 615, 375, ""},
    {"btnVor", "FrameNavigation", ZrKind::Button, 1440, 60, 615, 375, ""},
    {"btnEnde", "FrameNavigation", ZrKind::Button, 2100, 60, 615, 375, ""},
    {"btnAdd", "FrameNavigation", ZrKind::Button, 2940, 60, 615, 375, ""},
    {"btnDelete", "FrameNavigation", ZrKind::Button, 3600, 60, 735, 375, ""},
    {"btnAktualisieren", "FrameNavigation", ZrKind::Button, 4500, 60, 1215, 375, ""},
};

} // namespace

frmFndStelleZr::frmFndStelleZr(QWidget *parent)
    : RecordWindow(parent)
{
    // The members are still null here; code that touches a control may run only after
    // buildControls below.
    setObjectName(QStringLiteral("frmFndStelleZr"));
    setWindowTitle(QStringLiteral("Fundstellen Verwaltung "));
    resize(Twips::size(ZrWidth, ZrHeight));
    buildControls();
    Twips::fitCaptions(this);
}

frmFndStelleZr::~frmFndStelleZr()
{
    // Withdraws only its own registration: if another window has become the map source meanwhile,
    // that one stays. Without this step the print module would keep a pointer to a destroyed
    // window.
    if (mPrint::findSpotMapSource() == this)
        mPrint::setFindSpotMapSource(nullptr);
}

QSize frmFndStelleZr::sizeHint() const
{
    return Twips::size(ZrWidth, ZrHeight);
}

// Static and free of widgets, so the places can be read before any window exists. The description
// boxes and info images are not rows of the tables and are added with the same formulas that
// buildControls uses; change both places together. btnSpeichern has no entry, since it takes over
// the geometry of btnAktualisieren.
QHash<QString, QRect> frmFndStelleZr::designRects()
{
    QHash<QString, QRect> rects = ControlTable::designRects(kZrControls);
    rects.insert(ControlTable::designRects(kZrRecordButtons));
    for (int i = 0; i < 9; ++i)
        rects.insert(ControlTable::arrayName("txtBeschreibung", i),
                     QRect(ZrDescLeft, ZrDescTop + i * ZrDescStep, ZrDescWidth, ZrDescUnit));
    for (int k = 0; k < 10; ++k)
        rects.insert(ControlTable::arrayName("ImageInfo", k), zrInfoRect(k));
    return rects;
}

// The order matters. The table controls come first, because the member lookups, the extra boxes
// parented to Frame1 and the record buttons in FrameNavigation depend on them. The change signals
// are connected after the text limits are set, and the map and export controls are built last.
void frmFndStelleZr::buildControls()
{
    ControlTable::build(this, kZrControls, m_ctl,
                        [this](const ControlTable::Control &row, QWidget *parent) -> QWidget * {
                            // The row can be ignored because TabStripBD is the only Own row of the
                            // table. A second Own row would need a branch here, or it would become
                            // another tab bar and replace the TabStripBD pointer.
                            Q_UNUSED(row)
                            auto *tabs = new QTabBar(parent);
                            // The order of the two addTab calls fixes the indices that
                            // TabStripBD_Press works with: 0 is "Denkmal", 1 is "Fundstelle".
                            tabs->addTab(QStringLiteral("Denkmal"));
                            tabs->addTab(QStringLiteral("Fundstelle"));
                            tabs->setExpanding(false);
                            TabStripBD = tabs;
                            return tabs;
                        });
    auto get = [this](const QString &name) { return m_ctl.value(name); };
    auto w = [&](const char *name) { return get(QLatin1String(name)); };
    // qobject_cast gives null when the widget is absent or of another class, so the names and
    // kinds in kZrControls must agree with these lookups. Several of the pointers are used further
    // down without a null check, which makes a misspelt name fail while the window is being built.
    Frame1 = qobject_cast<QFrame *>(w("Frame1"));
    FrameNavigation = qobject_cast<QFrame *>(w("FrameNavigation"));
    txtFSTNr = qobject_cast<QLineEdit *>(w("txtFSTNr"));
    txtFstOrtsteil = qobject_cast<QLineEdit *>(w("txtFstOrtsteil"));
    CBGemarkung = qobject_cast<QComboBox *>(w("CBGemarkung"));
    txtBezeichnung = qobject_cast<QLineEdit *>(w("txtBezeichnung"));
    txtFstFlur = qobject_cast<QLineEdit *>(w("txtFstFlur"));
    txtKurzBeschr = qobject_cast<QPlainTextEdit *>(w("txtKurzBeschr"));
    txtFstFlurstueck = qobject_cast<QLineEdit *>(w("txtFstFlurstueck"));
    txtFstFlurName = qobject_cast<QLineEdit *>(w("txtFstFlurName"));
    txtFstIdent = qobject_cast<QLineEdit *>(w("txtFstIdent"));
    chkIntern = qobject_cast<QCheckBox *>(w("chkIntern"));
    lblIntern = qobject_cast<QLabel *>(w("lblIntern"));
    txtFndOrt = qobject_cast<QLineEdit *>(w("txtFndOrt"));
    txtFstGrundbesitzer = qobject_cast<QLineEdit *>(w("txtFstGrundbesitzer"));
    TxtBeschreibungGesamt = qobject_cast<QPlainTextEdit *>(w("TxtBeschreibungGesamt"));
    btnShowBeschreibung = qobject_cast<QPushButton *>(w("btnShowBeschreibung"));
    CBObject = qobject_cast<QComboBox *>(w("CBObject"));
    lblSig = qobject_cast<QLabel *>(w("lblSig"));
    CB_BD = qobject_cast<QComboBox *>(w("CB_BD"));
    LVDetail = qobject_cast<ListView *>(w("LVDetail"));
    LVFndStKoord = qobject_cast<ListView *>(w("LVFndStKoord"));
    LVQuellenFndSt = qobject_cast<ListView *>(w("LVQuellenFndSt"));
    TVAsg = qobject_cast<QTreeWidget *>(w("TVAsg"));
    btnTvAsgAkualisieren = qobject_cast<QPushButton *>(w("btnTvAsgAkualisieren"));
    btnDrucken = qobject_cast<QPushButton *>(w("btnDrucken"));
    btnFilter = qobject_cast<QPushButton *>(w("btnFilter"));
    ShapeFilter = qobject_cast<QFrame *>(w("ShapeFilter"));
    // The search box and its button carry array-style object names with index 0, but each is held
    // in a single member.
    txtSearch = qobject_cast<QLineEdit *>(w("txtSearch(0)"));
    btnSearch = qobject_cast<QPushButton *>(w("btnSearch(0)"));
    chkFndStAnzeigeAlle = qobject_cast<QCheckBox *>(w("chkFndStAnzeigeAlle"));
    CBAsgNr = qobject_cast<QComboBox *>(w("CBAsgNr"));
    btnGehZu = qobject_cast<QPushButton *>(w("btnGehZu"));
    btnPrint = qobject_cast<QPushButton *>(w("btnPrint"));
    btnObjFndSt = qobject_cast<QPushButton *>(w("btnObjFndSt"));
    for (int i = 0; i < 2; ++i) {
        chkZustand[i] = qobject_cast<QCheckBox *>(get(ControlTable::arrayName("chkZustand", i)));
        OptAuswertung[i] =
            qobject_cast<QRadioButton *>(get(ControlTable::arrayName("OptAuswertung", i)));
        CBStrasse[i] = qobject_cast<QComboBox *>(get(ControlTable::arrayName("CBStrasse", i)));
    }
    // Both option buttons are children of Frame1, and Qt makes sibling radio buttons exclusive.
    // Checking "Organisation" therefore keeps "Karte" off, and isMapView answers false from the
    // start.
    OptAuswertung[0]->setChecked(true);

    // The nine description sections, each with its info image; the tenth
    // image belongs to the short description.
    for (int i = 0; i < 9; ++i) {
        // These boxes are created outside the table, so the lookups through m_ctl above cannot
        // find them; the array member is the way to reach them.
        auto *box = new QPlainTextEdit(Frame1);
        box->setObjectName(ControlTable::arrayName("txtBeschreibung", i));
        box->setGeometry(Twips::rect(ZrDescLeft, ZrDescTop + i * ZrDescStep, ZrDescWidth,
                                     ZrDescUnit));
        // One line high: a longer text scrolls with the keys, not with a bar.
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        txtBeschreibung[i] = box;
    }
    for (int k = 0; k < 10; ++k) {
        auto *info = new QLabel(QStringLiteral("i"), Frame1);
        info->setObjectName(ControlTable::arrayName("ImageInfo", k));
        info->setAlignment(Qt::AlignCenter);
        info->setGeometry(Twips::toPixels(zrInfoRect(k)));
    }
    // The combined text lies over the same area as all nine boxes and the short description: its
    // height is 7224 + 586 - 4335 = 3475 twips. It must start hidden, or it would cover the
    // editable boxes.
    TxtBeschreibungGesamt->setVisible(false);
    TxtBeschreibungGesamt->setReadOnly(true);
    // The check list of object types also overlaps the description boxes, from 2376 on to the
    // right, and the filter frame overlaps the tree. Both start hidden for the same reason.
    LVDetail->setVisible(false);
    ShapeFilter->setVisible(false);
    // The filter's frame marks the map and lets the mouse through.
    ShapeFilter->setAttribute(Qt::WA_TransparentForMouseEvents);
    buildTreeControls();
    lblIntern->setVisible(false);
    // CB_BD occupies exactly the rectangle of txtFstGrundbesitzer, so only one of the two can be
    // usable at a time; the text box is the one visible at first.
    CB_BD->setVisible(false);


    // Has to precede the lines below, which use btnAktualisieren and copy its geometry.
    ControlTable::placeRecordButtons(*this, kZrRecordButtons, m_ctl);
    btnAktualisieren->setVisible(false);
    btnSpeichern = new QPushButton(QStringLiteral("speichern"), FrameNavigation);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    // In a dialog Qt lets Enter press an auto-default button; with this off, Enter in a field
    // cannot trigger saving that way.
    btnSpeichern->setAutoDefault(false);
    btnSpeichern->setToolTip(QStringLiteral("Änderungen speichern"));
    btnSpeichern->setGeometry(btnAktualisieren->geometry());
    // Disabled at first, as a newly built window holds no edits to store.
    btnSpeichern->setEnabled(false);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    // btnSpeichern was created later and would lie on top of its sibling. Raising btnAktualisieren
    // lets it cover the save button whenever it is made visible.
    btnAktualisieren->raise();

    wireListHandlers();
    wireDescriptionHandlers();
    wireSourceHandlers();
    // clicked reports the left button only, while the handlers of these two buttons need to know
    // which mouse button was released. eventFilter supplies that.
    btnGehZu->installEventFilter(this);
    btnAktualisieren->installEventFilter(this);
    limitTextColumns();
    // Every edit of a field marks the record changed.
    for (QLineEdit *t : {txtFSTNr, txtFstFlur, txtFstFlurstueck, txtFstIdent})
        connect(t, &QLineEdit::textChanged, this, [this] { fieldChanged(); });
    // These boxes show their whole text as tooltip too, also while adding.
    for (QLineEdit *t : {txtBezeichnung, txtFndOrt, txtFstFlurName, txtFstGrundbesitzer,
                         txtFstOrtsteil})
        connect(t, &QLineEdit::textChanged, this, [this, t](const QString &text) {
            t->setToolTip(text);
            fieldChanged();
        });
    // Like the line edits' textChanged above, this signal also fires when code sets the text, not
    // just on typing. Filling the window from a record therefore reaches fieldChanged too, unless
    // signals are blocked.
    for (QPlainTextEdit *t : txtBeschreibung)
        connect(t, &QPlainTextEdit::textChanged, this, [this] { fieldChanged(); });
    connect(txtKurzBeschr, &QPlainTextEdit::textChanged, this, [this] { fieldChanged(); });

    Frame1->installEventFilter(this);
    // Without tracking, Qt delivers move events only while a mouse button is held. The setting is
    // not inherited by child widgets, so the window and Frame1 each need it.
    setMouseTracking(true);
    Frame1->setMouseTracking(true);
    buildMapControls();
    buildExportControls();
}

bool frmFndStelleZr::isMapView() const
{
    return OptAuswertung[1]->isChecked();
}

// Tries the handlers from the most specific to the most general: the two command buttons, the
// ImageAV label, the description, object and source handlers, then Frame1, and finally the base
// class. Returning true consumes the event; returning false lets the watched widget process it.
bool frmFndStelleZr::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == btnGehZu || watched == btnAktualisieren)
        && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *button = static_cast<QPushButton *>(watched);
        // Position and rect are both in the button's own coordinates. A release outside, for
        // example at x = -3 after dragging off the button, does nothing, just as with an ordinary
        // click.
        if (button->isEnabled() && button->rect().contains(mouse->position().toPoint())) {
            // Copied now because the event object no longer exists when the queued call runs. With
            // this window as the context object, Qt drops the call if the window is destroyed
            // before that.
            const Qt::MouseButton which = mouse->button();
            // After the release has reached the button.
            QMetaObject::invokeMethod(
                this,
                [this, watched, which] {
                    // The captured pointer is only compared, never dereferenced, so it serves
                    // purely to tell the two buttons apart.
                    if (watched == btnGehZu)
                        btnGehZu_MouseUp(which);
                    else
                        btnAktualisieren_MouseUp(which);
                },
                Qt::QueuedConnection);
        }
        // The release must still reach the button so that it leaves its pressed state. The section
        // handlers and the base filter do not see these releases.
        return false;
    }
    if (watched == ImageAV && event->type() == QEvent::MouseButtonRelease) {
        // Only the left button acts, but a release of any button over the label is consumed.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            ImageAV_Click();
        return true;
    }
    // The chain stops at the first handler that returns true; the later ones are then not asked. A
    // handler that claims too much would silence those after it and the Frame1 tracking below.
    if (descriptionEvent(watched, event) || objectsEvent(watched, event)
        || sourcesEvent(watched, event))
        return true;
    // Frame1 events are observed, not consumed: after the handler they still go to the base class
    // filter and, if it lets them pass, to the frame itself.
    if (watched == Frame1) {
        if (event->type() == QEvent::MouseButtonPress)
            Frame1_MouseDown();
        else if (event->type() == QEvent::MouseMove)
            Frame1_MouseMove();
    }
    return RecordWindow::eventFilter(watched, event);
}

void frmFndStelleZr::closeEvent(QCloseEvent *event)
{
    // The base class decides first whether the window may close. If it refuses, the event is not
    // accepted, Form_Unload is skipped and the window stays fully usable.
    RecordWindow::closeEvent(event);
    if (event->isAccepted())
        Form_Unload();
}

#include "moc_frmFndStelleZr.cpp"
