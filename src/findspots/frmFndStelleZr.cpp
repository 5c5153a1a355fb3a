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
constexpr int ZrHeight = 9660;
// The description boxes: one unit high (beschreibungUnit of the show
// button's top and box 0's top), 28 twips apart; the short description two
// units high below them.
constexpr int ZrDescTop = 4800;
constexpr int ZrShowTop = 8160;
constexpr int ZrDescUnit = 259;
constexpr int ZrDescStep = ZrDescUnit + 28;
constexpr int ZrShortTop = ZrDescTop + 9 * ZrDescStep;

const QString &zrNotYet()
{
    static const QString text = QStringLiteral(
        "Nicht verfügbar: Karte des Fundstellenregisters (in dieser Ausgabe noch nicht "
        "enthalten)");
    return text;
}

// The design places of the controls, in twips, containers first.
const ControlTable::Control kZrControls[] = {
    {"Frame1", "", ZrKind::Frame, 120, 120, 7680, 8520, ""},
    {"FrameNavigation", "", ZrKind::Frame, 120, 8760, 15240, 780, ""},
    {"TabStripBD", "Frame1", ZrKind::Own, 120, 120, 2880, 360, ""},
    {"lblFieldLabel(6)", "Frame1", ZrKind::Label, 3120, 60, 900, 210, "Klasse"},
    {"chkZustand(0)", "Frame1", ZrKind::Check, 3120, 300, 660, 255, "BD"},
    {"chkZustand(1)", "Frame1", ZrKind::Check, 3840, 300, 1020, 255, "FundSt."},
    {"chkIntern", "Frame1", ZrKind::Check, 5040, 120, 2520, 255, "sensible Daten"},
    {"lblIntern", "Frame1", ZrKind::Label, 2640, 600, 4920, 210, "NUR FÜR INTERNEN GEBRAUCH!"},
    {"lblFieldLabel(2)", "Frame1", ZrKind::Label, 120, 600, 2400, 210, "Nummer"},
    {"txtFSTNr", "Frame1", ZrKind::Text, 120, 840, 4800, 315, ""},
    {"lblFieldLabel(4)", "Frame1", ZrKind::Label, 120, 1260, 2280, 210, "Gemarkung"},
    {"CBGemarkung", "Frame1", ZrKind::Combo, 120, 1500, 2280, 315, ""},
    {"lblFieldLabel(5)", "Frame1", ZrKind::Label, 2520, 1260, 900, 210, "Flur"},
    {"txtFstFlur", "Frame1", ZrKind::Text, 2520, 1500, 900, 315, ""},
    {"lblFieldLabel(0)", "Frame1", ZrKind::Label, 3540, 1260, 1140, 210, "Flurst. Nr."},
    {"txtFstFlurstueck", "Frame1", ZrKind::Text, 3540, 1500, 1140, 315, ""},
    {"lblFieldLabel(12)", "Frame1", ZrKind::Label, 4800, 1260, 2760, 210, "Straße"},
    {"txtFstOrtsteil", "Frame1", ZrKind::Text, 4800, 1500, 2760, 315, ""},
    {"lblFieldLabel(11)", "Frame1", ZrKind::Label, 120, 1920, 2280, 210, "Tag der Erfassung"},
    {"txtFstFlurName", "Frame1", ZrKind::Text, 120, 2160, 2280, 315, ""},
    {"lblFieldLabel(1)", "Frame1", ZrKind::Label, 2520, 1920, 2760, 210, "Tag der Eintragung"},
    {"txtFstGrundbesitzer", "Frame1", ZrKind::Text, 2520, 2160, 2760, 315, ""},
    {"CB_BD", "Frame1", ZrKind::Combo, 2520, 2160, 2760, 315, ""},
    {"lblFieldLabel(7)", "Frame1", ZrKind::Label, 5400, 1920, 2160, 210, "Listenteil"},
    {"txtFstIdent", "Frame1", ZrKind::Text, 5400, 2160, 2160, 315, ""},
    {"lblFieldLabel(13)", "Frame1", ZrKind::Label, 120, 2580, 3600, 210, "Koordinaten"},
    {"LVFndStKoord", "Frame1", ZrKind::List, 120, 2820, 3600, 1200, ""},
    {"lblQuelleLabel(21)", "Frame1", ZrKind::Label, 3840, 2580, 3720, 210, "Quellen"},
    {"LVQuellenFndSt", "Frame1", ZrKind::List, 3840, 2820, 3720, 1200, ""},
    {"lblFieldLabel(3)", "Frame1", ZrKind::Label, 120, 4140, 2280, 210, "Objekttyp"},
    {"CBObject", "Frame1", ZrKind::Combo, 120, 4380, 1980, 315, ""},
    {"btnObjFndSt", "Frame1", ZrKind::Button, 2130, 4380, 270, 315, "+"},
    {"lblSig", "Frame1", ZrKind::Label, 2410, 4260, 520, 480, ""},
    {"lblFieldLabel(15)", "Frame1", ZrKind::Label, 2940, 4140, 2640, 210, "Objektbezeichnung"},
    {"txtBezeichnung", "Frame1", ZrKind::Text, 2940, 4380, 2640, 315, ""},
    {"lblFieldLabel(16)", "Frame1", ZrKind::Label, 5700, 4140, 1860, 210, "Objekt-Nr."},
    {"txtFndOrt", "Frame1", ZrKind::Text, 5700, 4380, 1860, 315, ""},
    {"txtKurzBeschr", "Frame1", ZrKind::Memo, 480, ZrShortTop, 7080, 2 * ZrDescUnit, ""},
    {"TxtBeschreibungGesamt", "Frame1", ZrKind::Memo, 480, ZrDescTop, 7080,
     ZrShortTop + 2 * ZrDescUnit - ZrDescTop, ""},
    {"btnShowBeschreibung", "Frame1", ZrKind::Button, 4920, ZrShowTop, 2640, 315,
     "Beschreibung anzeigen"},
    {"LVDetail", "Frame1", ZrKind::List, 2940, 4740, 4620, 2400, ""},
    // The right half: structure tree or map.
    {"OptAuswertung(0)", "", ZrKind::Option, 7920, 120, 1560, 285, "Organisation"},
    {"OptAuswertung(1)", "", ZrKind::Option, 9600, 120, 1080, 285, "Karte"},
    {"chkFndStAnzeigeAlle", "", ZrKind::Check, 10800, 120, 1500, 285, "nur aktuelle"},
    {"btnTvAsgAkualisieren", "", ZrKind::Button, 14040, 90, 1200, 345, "Anzeigen"},
    {"TVAsg", "", ZrKind::Tree, 7920, 480, 7320, 7200, ""},
    {"ShapeFilter", "", ZrKind::Frame, 7920, 480, 7320, 7200, ""},
    {"txtSearch(0)", "", ZrKind::Text, 7920, 7800, 2520, 315, ""},
    {"btnSearch(0)", "", ZrKind::Button, 10500, 7785, 960, 345, "suchen"},
    {"btnDrucken", "", ZrKind::Button, 11580, 7785, 1800, 345, "Struktur drucken"},
    {"btnFilter", "", ZrKind::Button, 13500, 7785, 1740, 345, "Filtern"},
    {"CBStrasse(0)", "", ZrKind::Combo, 7920, 8265, 4080, 315, ""},
    {"CBStrasse(1)", "", ZrKind::Combo, 12120, 8265, 1320, 315, ""},
    // The record commands.
    {"CBAsgNr", "FrameNavigation", ZrKind::Combo, 7800, 82, 2880, 330, ""},
    {"btnGehZu", "FrameNavigation", ZrKind::Button, 10800, 60, 960, 375, "gehe zu"},
    {"btnPrint", "FrameNavigation", ZrKind::Button, 11880, 60, 960, 375, "Druck"},
};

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
    setObjectName(QStringLiteral("frmFndStelleZr"));
    setWindowTitle(QStringLiteral("Fundstellen Verwaltung "));
    resize(Twips::size(ZrWidth, ZrHeight));
    buildControls();
    Twips::fitCaptions(this);
}

frmFndStelleZr::~frmFndStelleZr()
{
    if (mPrint::findSpotMapSource() == this)
        mPrint::setFindSpotMapSource(nullptr);
}

QSize frmFndStelleZr::sizeHint() const
{
    return Twips::size(ZrWidth, ZrHeight);
}

QHash<QString, QRect> frmFndStelleZr::designRects()
{
    QHash<QString, QRect> rects = ControlTable::designRects(kZrControls);
    rects.insert(ControlTable::designRects(kZrRecordButtons));
    for (int i = 0; i < 9; ++i)
        rects.insert(ControlTable::arrayName("txtBeschreibung", i),
                     QRect(480, ZrDescTop + i * ZrDescStep, 7080, ZrDescUnit));
    return rects;
}

void frmFndStelleZr::buildControls()
{
    ControlTable::build(this, kZrControls, m_ctl,
                        [this](const ControlTable::Control &row, QWidget *parent) -> QWidget * {
                            Q_UNUSED(row)
                            auto *tabs = new QTabBar(parent);
                            tabs->addTab(QStringLiteral("Denkmal"));
                            tabs->addTab(QStringLiteral("Fundstelle"));
                            tabs->setExpanding(false);
                            TabStripBD = tabs;
                            return tabs;
                        });
    auto get = [this](const QString &name) { return m_ctl.value(name); };
    auto w = [&](const char *name) { return get(QLatin1String(name)); };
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
    OptAuswertung[0]->setChecked(true);

    // The nine description sections, each with its info image; the tenth
    // image belongs to the short description.
    for (int i = 0; i < 9; ++i) {
        auto *box = new QPlainTextEdit(Frame1);
        box->setObjectName(ControlTable::arrayName("txtBeschreibung", i));
        box->setGeometry(Twips::rect(480, ZrDescTop + i * ZrDescStep, 7080, ZrDescUnit));
        // One line high: a longer text scrolls with the keys, not with a bar.
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        txtBeschreibung[i] = box;
    }
    for (int k = 0; k < 10; ++k) {
        auto *info = new QLabel(QStringLiteral("i"), Frame1);
        info->setObjectName(ControlTable::arrayName("ImageInfo", k));
        info->setAlignment(Qt::AlignCenter);
        const int top = k < 9 ? ZrDescTop + k * ZrDescStep : ZrShortTop;
        info->setGeometry(Twips::rect(150, top + 10, 240, 240));
    }
    TxtBeschreibungGesamt->setVisible(false);
    TxtBeschreibungGesamt->setReadOnly(true);
    LVDetail->setVisible(false);
    ShapeFilter->setVisible(false);
    // The filter's frame marks the map and lets the mouse through.
    ShapeFilter->setAttribute(Qt::WA_TransparentForMouseEvents);
    buildTreeControls();
    lblIntern->setVisible(false);
    CB_BD->setVisible(false);

    // The map half comes later; until then its controls say why they do
    // nothing.
    for (QWidget *notYet : std::initializer_list<QWidget *>{
             chkFndStAnzeigeAlle, CBStrasse[0], CBStrasse[1]}) {
        notYet->setEnabled(false);
        notYet->setToolTip(zrNotYet());
    }

    ControlTable::placeRecordButtons(*this, kZrRecordButtons, m_ctl);
    btnAktualisieren->setVisible(false);
    btnSpeichern = new QPushButton(QStringLiteral("speichern"), FrameNavigation);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnSpeichern->setAutoDefault(false);
    btnSpeichern->setToolTip(QStringLiteral("Änderungen speichern"));
    btnSpeichern->setGeometry(btnAktualisieren->geometry());
    btnSpeichern->setEnabled(false);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    btnAktualisieren->raise();

    wireListHandlers();
    wireDescriptionHandlers();
    wireSourceHandlers();
    btnGehZu->installEventFilter(this);
    btnAktualisieren->installEventFilter(this);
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
    for (QPlainTextEdit *t : txtBeschreibung)
        connect(t, &QPlainTextEdit::textChanged, this, [this] { fieldChanged(); });
    connect(txtKurzBeschr, &QPlainTextEdit::textChanged, this, [this] { fieldChanged(); });

    Frame1->installEventFilter(this);
    setMouseTracking(true);
    Frame1->setMouseTracking(true);
    buildMapControls();
    buildExportControls();
}

bool frmFndStelleZr::isMapView() const
{
    return OptAuswertung[1]->isChecked();
}

bool frmFndStelleZr::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == btnGehZu || watched == btnAktualisieren)
        && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *button = static_cast<QPushButton *>(watched);
        if (button->isEnabled() && button->rect().contains(mouse->position().toPoint())) {
            const Qt::MouseButton which = mouse->button();
            // After the release has reached the button.
            QMetaObject::invokeMethod(
                this,
                [this, watched, which] {
                    if (watched == btnGehZu)
                        btnGehZu_MouseUp(which);
                    else
                        btnAktualisieren_MouseUp(which);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    if (descriptionEvent(watched, event) || objectsEvent(watched, event)
        || sourcesEvent(watched, event))
        return true;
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
    RecordWindow::closeEvent(event);
    if (event->isAccepted())
        Form_Unload();
}

#include "moc_frmFndStelleZr.cpp"
