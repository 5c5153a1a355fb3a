// The map window itself: its controls, opening and closing, activation, the
// properties other windows set and the resize layout.
#include "frmKartierungLayer.h"

#include "map/MapGroupDialogs.h"

#include "MapCanvas.h"
#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/db/Module1_dbconnect.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ControlTable.h"
#include "core_ui/clsBackBuffer.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/modWheelMouse.h"
#include "http/HTTP.h"
#include "shapes/clsShapes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>

namespace {

using ControlTable::Kind;

// The window as designed (twips): a tool row above the map, the server
// combo and the layer-group boxes right above it, the go-to and zoom strip
// along its foot. The resize layout moves and sizes them from here.
constexpr int kDesignWidth = 19200;
constexpr int kDesignHeight = 11000;
constexpr int kLeastLaidOutWidth = 14400;

// Each row gives a control's name, its parent's name, its kind, then left, top, width and height
// in twips within the parent, and the caption. Own rows need a branch in the factory of
// buildControls. currentRects walks the same table, and arrangeControls asks for these names as
// spelled here, so renaming a row means changing both the lookups and the layout.
const ControlTable::Control kControls[] = {
    {"Frame1", "", Kind::Own, 0, 0, 19200, 10500, ""},
    {"cmdLayer", "Frame1", Kind::Button, 2700, 60, 900, 330, "Layer"},
    {"lblSliderSymbSize", "Frame1", Kind::Label, 3750, 90, 1200, 255, "Symbolgröße"},
    {"SliderSymbSize", "Frame1", Kind::Own, 4995, 60, 1200, 330, ""},
    {"lblTxtSize", "Frame1", Kind::Label, 6345, 90, 850, 255, "Textgröße"},
    {"SliderTxtSize", "Frame1", Kind::Own, 7225, 60, 1200, 330, ""},
    {"lblSlider", "Frame1", Kind::Label, 8575, 90, 1150, 255, "Transparenz"},
    {"SliderOpacity", "Frame1", Kind::Own, 9755, 60, 1200, 330, ""},
    {"btnBildSpeichern", "Frame1", Kind::Button, 11105, 60, 1100, 330, "speichern..."},
    {"cmdGroup", "Frame1", Kind::Button, 12605, 60, 1000, 330, "Gruppen..."},
    {"cmdAnzeige", "Frame1", Kind::Button, 13805, 60, 1000, 330, "Anzeige..."},
    {"cbMapLayer", "Frame1", Kind::Own, 100, 465, 2400, 315, ""},
    {"chkFndStAnzeigeAlle", "Frame1", Kind::Check, 2750, 525, 2450, 255,
     "nur aktuelle Massnahme"},
    {"chkLayerShape(0)", "Frame1", Kind::Check, 5300, 525, 1000, 255, "Flächen"},
    {"chkLayerShape(1)", "Frame1", Kind::Check, 6350, 525, 1000, 255, "Punkte"},
    {"chkLayerShape(2)", "Frame1", Kind::Check, 7400, 525, 1000, 255, "Text"},
    {"chkLayerShape(3)", "Frame1", Kind::Check, 8450, 525, 1200, 255, "Massnahme"},
    {"cbObjektAuswahl", "Frame1", Kind::Own, 100, 900, 2800, 315, ""},
    {"cbObjekte", "Frame1", Kind::Own, 100, 1300, 2800, 315, ""},
    {"CBMassnahmeObj", "Frame1", Kind::Own, 100, 1700, 2800, 315, ""},
    {"cmdShapeAnlegen", "Frame1", Kind::Button, 100, 2100, 1350, 345, "Anlegen"},
    {"cmdCancelShape", "Frame1", Kind::Button, 1550, 2100, 1350, 345, "Abbrechen"},
    {"TVKoordinaten", "Frame1", Kind::Tree, 100, 2550, 2800, 6590, ""},
    {"PicShow", "Frame1", Kind::Own, 100, 900, 19000, 8890, ""},
    {"PictureSrc", "PicShow", Kind::Own, 0, 0, 19000, 8890, ""},
    {"LVDetail", "Frame1", Kind::Own, 2700, 420, 3600, 6600, ""},
    {"frameControlButtons", "Frame1", Kind::Own, 100, 9850, 19000, 450, ""},
    {"CBAsgNr", "frameControlButtons", Kind::Own, 60, 60, 3000, 315, ""},
    {"btnGehZu", "frameControlButtons", Kind::Button, 3120, 45, 900, 345, "gehe zu"},
    {"btnZoomIn", "frameControlButtons", Kind::Button, 13785, 45, 450, 345, "+"},
    {"btnZoomOut", "frameControlButtons", Kind::Button, 14250, 45, 450, 345, "-"},
    {"TSKartierungsmodus", "frameControlButtons", Kind::Own, 14850, 30, 4135, 390, ""},
};

QComboBox *makeCombo(QWidget *parent, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setEditable(editable);
    // Without this, Enter in the edit field would add the typed text to the list as a new entry.
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QSlider *makeSlider(QWidget *parent, int minimum, int maximum, int value)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    // The range must come before the value: a new slider runs from 0 to 99, so the opacity start
    // value of 180 would be cut to 99.
    s->setRange(minimum, maximum);
    s->setValue(value);
    return s;
}

} // namespace

// Sets up widgets and timers only. The record set asgRs and the HTTP client come with formLoad at
// the first show, so a window that was never shown has nothing for formUnload to release.
frmKartierungLayer::frmKartierungLayer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmKartierungLayer"));
    setWindowTitle(QStringLiteral("Kartierung"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips::size(kDesignWidth, kDesignHeight));
    buildControls();
    // Neither timer is started here. Being single-shot, each start brings at most one timeout, and
    // starting again before it is due begins the wait anew, so a run of quick changes can end in
    // one call.
    LayerTimer = new QTimer(this);
    LayerTimer->setObjectName(QStringLiteral("LayerTimer"));
    LayerTimer->setSingleShot(true);
    LayerTimer->setInterval(1000);
    connect(LayerTimer, &QTimer::timeout, this, &frmKartierungLayer::LayerTimer_Timer);
    ZoomTimer = new QTimer(this);
    ZoomTimer->setObjectName(QStringLiteral("ZoomTimer"));
    ZoomTimer->setSingleShot(true);
    ZoomTimer->setInterval(500);
    connect(ZoomTimer, &QTimer::timeout, this, &frmKartierungLayer::ZoomTimer_Timer);
}

frmKartierungLayer::~frmKartierungLayer()
{
    // Covers a window destroyed without a close event, for instance along with its parent. After a
    // close m_loaded is already false, so the unloading does not run twice.
    if (m_loaded)
        formUnload();
}

void frmKartierungLayer::buildControls()
{
    // Builds the widgets from the table, fetches them by name into the members, then sets start
    // states and connects signals. The members must be filled before the connect helpers further
    // down run, since those get the window and not the local control map.
    ControlTable::Controls c;
    ControlTable::build(this, kControls, c, [](const ControlTable::Control &row, QWidget *parent) {
        const QString name = QString::fromLatin1(row.name);
        QWidget *w = nullptr;
        if (name == QLatin1String("Frame1")) {
            auto *f = new QFrame(parent);
            w = f;
        } else if (name == QLatin1String("PicShow")) {
            // Clips the canvas while it is dragged; no frame of its own, so
            // the canvas has its whole size.
            auto *f = new QFrame(parent);
            f->setFrameShape(QFrame::NoFrame);
            w = f;
        } else if (name == QLatin1String("frameControlButtons")) {
            auto *f = new QFrame(parent);
            f->setFrameShape(QFrame::StyledPanel);
            f->setAutoFillBackground(true);
            w = f;
        } else if (name == QLatin1String("PictureSrc")) {
            w = new MapCanvas(parent);
        } else if (name == QLatin1String("SliderSymbSize")) {
            w = makeSlider(parent, 3, 30, 14);
        } else if (name == QLatin1String("SliderTxtSize")) {
            w = makeSlider(parent, 4, 25, 14);
        } else if (name == QLatin1String("SliderOpacity")) {
            w = makeSlider(parent, 0, 255, 180);
        } else if (name == QLatin1String("cbMapLayer") || name == QLatin1String("CBAsgNr")) {
            // These two names are tested before the prefix branch below, which matches them as
            // well and would make them fixed lists. lineEdit() of such a combo is null, and the
            // connections to returnPressed need one.
            w = makeCombo(parent, true);
        } else if (name.startsWith(QLatin1String("cb")) || name.startsWith(QLatin1String("CB"))) {
            w = makeCombo(parent, false);
        } else if (name == QLatin1String("LVDetail")) {
            auto *l = new QListWidget(parent);
            // Under this policy a right click emits customContextMenuRequested, which is connected
            // below; with the default policy the signal would not come.
            l->setContextMenuPolicy(Qt::CustomContextMenu);
            w = l;
        } else if (name == QLatin1String("TSKartierungsmodus")) {
            auto *t = new QTabBar(parent);
            t->addTab(QStringLiteral("Kartierungsmodus"));
            t->addTab(QStringLiteral("Zeichenmodus"));
            t->setExpanding(false);
            t->setUsesScrollButtons(false);
            w = t;
        }
        return w;
    });
    auto get = [&c](const char *name) { return c.value(QString::fromLatin1(name)); };
    // A cast gives null when the built widget is of another class, so the class made in the
    // factory and the one named here must change together. The members are used without a null
    // check from here on.
    Frame1 = qobject_cast<QFrame *>(get("Frame1"));
    PicShow = qobject_cast<QFrame *>(get("PicShow"));
    PictureSrc = qobject_cast<MapCanvas *>(get("PictureSrc"));
    cbMapLayer = qobject_cast<QComboBox *>(get("cbMapLayer"));
    LVDetail = qobject_cast<QListWidget *>(get("LVDetail"));
    cmdLayer = qobject_cast<QPushButton *>(get("cmdLayer"));
    // Index 0 to 3 stands for the boxes Flächen, Punkte, Text and Massnahme, following the numbers
    // in the table's names.
    for (int i = 0; i < 4; ++i)
        chkLayerShape[i] =
            qobject_cast<QCheckBox *>(c.value(QStringLiteral("chkLayerShape(%1)").arg(i)));
    chkFndStAnzeigeAlle = qobject_cast<QCheckBox *>(get("chkFndStAnzeigeAlle"));
    lblSliderSymbSize = qobject_cast<QLabel *>(get("lblSliderSymbSize"));
    lblTxtSize = qobject_cast<QLabel *>(get("lblTxtSize"));
    lblSlider = qobject_cast<QLabel *>(get("lblSlider"));
    SliderSymbSize = qobject_cast<QSlider *>(get("SliderSymbSize"));
    SliderTxtSize = qobject_cast<QSlider *>(get("SliderTxtSize"));
    SliderOpacity = qobject_cast<QSlider *>(get("SliderOpacity"));
    btnBildSpeichern = qobject_cast<QPushButton *>(get("btnBildSpeichern"));
    cmdGroup = qobject_cast<QPushButton *>(get("cmdGroup"));
    cmdAnzeige = qobject_cast<QPushButton *>(get("cmdAnzeige"));
    TSKartierungsmodus = qobject_cast<QTabBar *>(get("TSKartierungsmodus"));
    btnZoomIn = qobject_cast<QPushButton *>(get("btnZoomIn"));
    btnZoomOut = qobject_cast<QPushButton *>(get("btnZoomOut"));
    frameControlButtons = qobject_cast<QFrame *>(get("frameControlButtons"));
    CBAsgNr = qobject_cast<QComboBox *>(get("CBAsgNr"));
    btnGehZu = qobject_cast<QPushButton *>(get("btnGehZu"));
    TVKoordinaten = qobject_cast<QTreeWidget *>(get("TVKoordinaten"));
    cbObjektAuswahl = qobject_cast<QComboBox *>(get("cbObjektAuswahl"));
    cbObjekte = qobject_cast<QComboBox *>(get("cbObjekte"));
    CBMassnahmeObj = qobject_cast<QComboBox *>(get("CBMassnahmeObj"));
    cmdShapeAnlegen = qobject_cast<QPushButton *>(get("cmdShapeAnlegen"));
    cmdCancelShape = qobject_cast<QPushButton *>(get("cmdCancelShape"));

    // Areas, points and measures start switched on, text (index 2) stays off. This happens before
    // the connections below, so the handlers attached there do not run for it.
    chkLayerShape[0]->setChecked(true);
    chkLayerShape[1]->setChecked(true);
    chkLayerShape[3]->setChecked(true);
    btnZoomIn->setToolTip(QStringLiteral("Vergrößern"));
    btnZoomOut->setToolTip(QStringLiteral("Verkleinern"));
    LVDetail->setObjectName(QStringLiteral("LVDetail"));

    // Creating starts once the object choice allows it.
    cmdShapeAnlegen->setEnabled(false);
    cmdCancelShape->setEnabled(false);
    connect(btnBildSpeichern, &QPushButton::clicked, this,
            &frmKartierungLayer::btnBildSpeichern_Click);
    installTileExportTrigger();

    connect(btnZoomIn, &QPushButton::clicked, this, &frmKartierungLayer::btnZoomIn_Click);
    connect(btnZoomOut, &QPushButton::clicked, this, &frmKartierungLayer::btnZoomOut_Click);
    connect(btnGehZu, &QPushButton::clicked, this, &frmKartierungLayer::btnGehZu_Click);
    connect(cmdLayer, &QPushButton::clicked, this, &frmKartierungLayer::cmdLayer_Click);
    connectObjectChoice();
    // activated comes from a choice by the user, not from code that fills the list or sets the
    // current index, so loading the layers does not count as a click.
    connect(cbMapLayer, qOverload<int>(&QComboBox::activated), this,
            [this](int) { cbMapLayer_Click(); });
    // Typing completes from the list; Enter chooses the matching entry.
    AutoCompleteComboBoxModule::attachTypeAhead(cbMapLayer);
    AutoCompleteComboBoxModule::attachTypeAhead(CBAsgNr);
    connect(cbMapLayer->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (cbMapLayer->currentIndex() < 0)
            return;
        // The typed text becomes the current entry first; cbMapLayer_Click would otherwise work
        // with the choice made before the typing.
        AutoCompleteComboBoxModule::selectMatchingEntry(cbMapLayer);
        cbMapLayer_Click();
    });
    connect(CBAsgNr->lineEdit(), &QLineEdit::returnPressed, this,
            &frmKartierungLayer::btnGehZu_Click);
    MapGroupDialogs::connectMap(this);
    connect(LVDetail, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &) { LVDetail_MouseUp(2); });
    connect(PictureSrc, &ImageView::mouseDown, this, &frmKartierungLayer::PictureSrc_MouseDown);
    connect(PictureSrc, &ImageView::mouseMove, this, &frmKartierungLayer::PictureSrc_MouseMove);
    connect(PictureSrc, &ImageView::mouseUp, this, &frmKartierungLayer::PictureSrc_MouseUp);
    connect(PictureSrc, &ImageView::keyDown, this, &frmKartierungLayer::PictureSrc_KeyDown);
    connect(PictureSrc, &ImageView::keyUp, this, &frmKartierungLayer::PictureSrc_KeyUp);
    connectKoordTree();
    connect(PictureSrc, &ImageView::doubleClicked, this, &frmKartierungLayer::PictureSrc_DblClick);
    connectToolRow();
    Twips::fitCaptions(this);
}

QWidget *frmKartierungLayer::controlByName(const QString &name) const
{
    // findChild searches the children at all depths but not the window itself, so its own name is
    // answered separately. An unknown name gives null, which the layout code checks for.
    if (name == objectName())
        return const_cast<frmKartierungLayer *>(this);
    return findChild<QWidget *>(name);
}

void frmKartierungLayer::setTxtTags(const QString &tags)
{
    // The stored text and the look of cmdAnzeige change together: the button is bold and shows the
    // tags as its tooltip while there are some. Setting m_txtTags directly would leave the button
    // showing the old state.
    m_txtTags = tags;
    cmdAnzeige->setToolTip(tags);
    QFont f = cmdAnzeige->font();
    f.setBold(!tags.isEmpty());
    cmdAnzeige->setFont(f);
}

void frmKartierungLayer::setCheckShowMe(bool on)
{
    // Bold type on cmdGroup is the visible sign of this flag, so the flag should be changed
    // through here.
    m_checkShowMe = on;
    QFont f = cmdGroup->font();
    f.setBold(on);
    cmdGroup->setFont(f);
}

// ------------------------------------------------------------ lifecycle

void frmKartierungLayer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    // Show events come again, for example after the window was hidden. The property lets the
    // connection be made once; a second one would run formActivate twice for each activation.
    // Outside an MDI area nothing is marked, so a window placed in one later is still connected.
    if (area && !property("watchingArea").toBool()) {
        setProperty("watchingArea", true);
        // The map fills the window area, as the record windows do; laid out
        // at that size before its first drawing.
        sub->showMaximized();
        // The guarded pointer turns null when the sub-window is deleted, so a new one at the same
        // address is not taken for it. The signal also brings null when no sub-window is active,
        // which would equal a cleared pointer; hence the test of s in the handler.
        QPointer<QMdiSubWindow> own(sub);
        connect(area, &QMdiArea::subWindowActivated, this, [this, own](QMdiSubWindow *s) {
            if (s && s == own)
                formActivate();
        });
    }
    if (!m_loaded) {
        // Set before loading, so that a show event arriving while formLoad runs does not load
        // again, and so that closing still unloads what a load broken off halfway has opened.
        m_loaded = true;
        formLoad();
    }
    // The activation signal may have come before the connection above was made or before loading
    // was done, so a window that is already the active one is activated here.
    if (area && area->activeSubWindow() == sub)
        formActivate();
}

bool frmKartierungLayer::event(QEvent *e)
{
    // Qt sends WindowActivate to the widgets of a top-level window when that window becomes
    // active. A map inside an MDI area would thus get it even while another sub-window is in
    // front, so there the area's signal decides and this path serves a window standing alone.
    if (e->type() == QEvent::WindowActivate && !qobject_cast<QMdiSubWindow *>(parentWidget()))
        formActivate();
    return QWidget::event(e);
}

void frmKartierungLayer::formLoad()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { editState = 0; });
    scope.step([&] { layerKindLast = (Module1::isZr() || Module1::isFndStMode()) ? 10 : 8; });
    scope.step([&] {
        layerState.innerContourEntry[0] = layerState.innerContourEntry[1] = 0;
        layerState.geoPicEntry[0] = layerState.geoPicEntry[1] = 0;
        clearSelection();
    });
    scope.step([&] {
        modWheelMouse::hookWheel(this);
        mapMode = 1;
    });
    scope.step([&] {
        // The record set stays open after the combo is filled; formUnload closes it.
        asgRs = Module1::openMyDatabase(QStringLiteral("tbausgrab"), false, QString(),
                                        QStringLiteral("ORDER BY AsgTxt"));
        fillAsgNr();
    });
    scope.step([&] { Navigation::resetStatus(); });
    scope.step([&] {
        // The canvas starts at the clipping frame's origin with its full size, the same place
        // applyLayout gives it after a resize.
        PictureSrc->move(0, 0);
        PictureSrc->resize(viewSize());
    });
    scope.step([&] {
        // The window is the client's parent, but formUnload deletes it earlier; a deleted child
        // leaves its parent's list, so it is not deleted a second time.
        wmsClient = new HTTP(this);
        // A silent server must not hold the window for long.
        wmsClient->setRequestTimeout(10000);
    });
    scope.step([&] {
        view = MapView();
        foundShown = false;
    });
    scope.step([&] {
        // A list that already has entries is kept, so loading does not add them twice.
        if (cbMapLayer->count() == 0)
            loadMapLayers();
    });
    scope.step([&] {
        // The present size counts as laid out: applyLayout does nothing until a resize brings
        // another one.
        lastWidth = Twips::fromPixels(width());
        lastHeight = Twips::fromPixels(height());
    });
}

void frmKartierungLayer::formActivate()
{
    // Reached from the show event, the area's activation signal and the window's own activation
    // event, possibly more than once in a row, so whatever is added here must bear being repeated.
    mHelper::setToolbarButton(16);
    showSnapText();
}

void frmKartierungLayer::showSnapText()
{
    // The text is made from the snapping flag at the moment of the call, so code that changes the
    // flag has to call this again to keep the status line right.
    Navigation::setStatusText(3, QStringLiteral("Fang(F4) - ") +
                                     (snapping ? QStringLiteral("aktiv")
                                               : QStringLiteral("nicht aktiv")));
}

void frmKartierungLayer::closeEvent(QCloseEvent *event)
{
    // Closing deletes the window, and the destructor unloads whatever is still marked as loaded;
    // clearing the flag keeps it from doing so again. A window shown once more before that would
    // load anew.
    if (m_loaded) {
        formUnload();
        m_loaded = false;
    }
    QWidget::closeEvent(event);
}

void frmKartierungLayer::formUnload()
{
    // The timers stop first, so that neither fires later, when the client is gone and the record
    // sets are closed.
    LayerTimer->stop();
    ZoomTimer->stop();
    mHelpPic::freeMapPicture(mapPicture);
    delete wmsClient;
    // Cleared because the window object can outlive this call: a later test or delete then meets
    // null and not a dangling pointer.
    wmsClient = nullptr;
    if (foundRs.isOpen())
        foundRs.close();
    if (RS.isOpen())
        RS.close();
    fetchReaders.reset();
    if (asgRs.isOpen())
        asgRs.close();
    if (rsGeoPics.isOpen())
        rsGeoPics.close();
    modWheelMouse::unhookWheel(this);
    editShapeID = 0;
    clearSelectionObjects();
    lastPosRestored.clear();
}

// ------------------------------------------------------------ layout

QSize frmKartierungLayer::viewSize() const
{
    // In pixels, unlike the table and arrangeControls, which use twips. PicShow has no frame line,
    // so its contents are its whole area.
    return PicShow->contentsRect().size();
}

QSize frmKartierungLayer::canvasSize() const
{
    return mHelpPic::innerSize(PictureSrc);
}

QHash<QString, QRect> frmKartierungLayer::currentRects() const
{
    // Positions are relative to each control's parent and converted from pixels to twips, the unit
    // arrangeControls works in. A control that cannot be found gets no entry.
    QHash<QString, QRect> rects;
    for (const ControlTable::Control &row : kControls) {
        const QString name = QString::fromLatin1(row.name);
        if (QWidget *w = controlByName(name))
            rects.insert(name, Twips::fromPixels(w->geometry()));
    }
    return rects;
}

QHash<QString, QRect> frmKartierungLayer::arrangeControls(const QSize &window,
                                                          const QHash<QString, QRect> &current,
                                                          double frameMargin)
{
    // Works on a copy and touches no widget; applyLayout puts the result in place. Values not set
    // here, such as most widths, carry over from the current rectangles. The order matters: the
    // outer frame first, then the strip at its foot, the map between, and the tool row from left
    // to right, because each step reads what the one before it has set.
    QHash<QString, QRect> r = current;
    // Returns a reference into the hash, and several are held at once. An unknown name would
    // insert an empty rectangle, which may move the others in memory, so the names used here must
    // be present in current.
    auto L = [&r](const char *n) -> QRect & { return r[QString::fromLatin1(n)]; };
    const int m = int(frameMargin);
    QRect &frame = L("Frame1");
    frame.setHeight(window.height() - 500);
    frame.setWidth(window.width() - (2 * frame.left() + m));
    QRect &fcb = L("frameControlButtons");
    // With the design height of 11000 the frame is 10500 high and the strip 450, so its top is
    // 10500 - 100 - 0 - 450 - 100 = 9850, the value in the table.
    fcb.moveTop(frame.height() - 100 - frame.top() - fcb.height() - 100);
    fcb.setWidth(frame.width() - 200);
    QRect &pic = L("PicShow");
    // At design size this gives 0 + 10500 - 100 - 900 = 9500; the limit below cuts it to 9850 - 60
    // - 900 = 8890. The strip must therefore be placed before the map.
    pic.setHeight(frame.top() + frame.height() - 100 - pic.top());
    // The map ends above the go-to and zoom strip, which would otherwise lie
    // under it.
    pic.setHeight(std::min(pic.height(), fcb.top() - 60 - pic.top()));
    pic.setWidth(frame.width() - (pic.left() + 100));
    QRect &cb = L("cbMapLayer");
    cb.moveLeft(100);
    QRect &chkAll = L("chkFndStAnzeigeAlle");
    chkAll.moveLeft(cb.left() + cb.width() + 250);
    QRect &layer = L("cmdLayer");
    layer.moveLeft(cb.left() + cb.width() + 200);
    QRect &list = L("LVDetail");
    list.moveLeft(layer.left());
    list.moveTop(layer.top() + layer.height() + 30);
    // Places a label behind the preceding control and the label's slider behind the label, using
    // their present widths, so a widened caption pushes the rest along. With cmdLayer at 2700 and
    // 900 wide, the first label lands at 2700 + 900 + 150 = 3750 and its slider at 3750 + 1200 +
    // 45 = 4995. The calls must run from left to right.
    auto after = [](const QRect &before, QRect &label, QRect &control, int gap, int labelGap) {
        label.moveLeft(before.left() + before.width() + gap);
        control.moveLeft(label.left() + label.width() + labelGap);
    };
    after(layer, L("lblSliderSymbSize"), L("SliderSymbSize"), 150, 45);
    after(L("SliderSymbSize"), L("lblTxtSize"), L("SliderTxtSize"), 150, 30);
    after(L("SliderTxtSize"), L("lblSlider"), L("SliderOpacity"), 150, 30);
    QRect &save = L("btnBildSpeichern");
    save.moveLeft(L("SliderOpacity").left() + L("SliderOpacity").width() + 150);
    QRect &group = L("cmdGroup");
    group.moveLeft(save.left() + save.width() + 400);
    QRect &show = L("cmdAnzeige");
    show.moveLeft(group.left() + group.width() + 200);
    QRect &tabs = L("TSKartierungsmodus");
    // The strip's right end is filled from right to left. At a strip width of 19000 the tabs start
    // at 19000 - (4135 + 15) = 14850, the minus button at 14850 - (450 + 150) = 14250 and the plus
    // button at 14250 - (450 + 15) = 13785.
    tabs.moveLeft(fcb.width() - (tabs.width() + 15));
    QRect &out = L("btnZoomOut");
    QRect &in = L("btnZoomIn");
    out.moveLeft(tabs.left() - (in.width() + 150));
    in.moveLeft(out.left() - (out.width() + 15));
    // This row hangs above the map's top, which is not changed here: 900 - 435 = 465 for the combo
    // and 525 for the check boxes. The four layer boxes move only up or down.
    cb.moveTop(pic.top() - 435);
    chkAll.moveTop(cb.top() + 60);
    for (int i = 0; i < 4; ++i)
        r[QStringLiteral("chkLayerShape(%1)").arg(i)].moveTop(chkAll.top());
    QRect &tree = L("TVKoordinaten");
    // Brings the tree's lower edge level with the map's, 8890 + 900 - 2550 = 7240 at design size;
    // its top stays.
    tree.setHeight(pic.height() + pic.top() - tree.top());
    QRect &canvas = L("PictureSrc");
    canvas.setWidth(pic.width());
    canvas.setHeight(pic.height());
    canvas.moveLeft(0);
    return r;
}

bool frmKartierungLayer::applyLayout(bool mainMinimised)
{
    const int w = Twips::fromPixels(width());
    const int h = Twips::fromPixels(height());
    // A size met while the main window is minimised is not even remembered, so coming back to the
    // earlier size counts as no change and costs no redraw.
    const bool changed = (w != lastWidth || h != lastHeight) && !mainMinimised;
    if (!changed)
        return false;
    // Remembered before the width test, so a narrow size counts as seen too. Going from 15000 to
    // 14000 and back to 15000 lays the window out again, since the last size was 14000.
    lastWidth = w;
    lastHeight = h;
    // Laid out from 960 pixels on, so that the window maximised in the main
    // window at its default size (1000 pixels, the map about 990) has its
    // tool row and mode tabs inside; narrower windows keep their controls
    // where they are.
    if (w < kLeastLaidOutWidth)
        return false;
    const QHash<QString, QRect> rects =
        arrangeControls(QSize(w, h), currentRects(), mHelper::frameMargin());
    // The hash gives no fixed order, which does no harm: each rectangle is relative to the
    // control's own parent.
    for (auto it = rects.cbegin(); it != rects.cend(); ++it)
        if (QWidget *c = controlByName(it.key()))
            c->setGeometry(Twips::toPixels(it.value()));
    // Taken again from the frame's actual pixel size, after the loop has resized it, so that
    // rounding between twips and pixels leaves no gap at the canvas's edge.
    PictureSrc->setGeometry(QRect(QPoint(0, 0), viewSize()));
    // The last one raised lies on top: the detail list over the map it overlaps, and the strip
    // over both. The map itself comes to lie over the object controls that share its left edge in
    // the table.
    PicShow->raise();
    LVDetail->raise();
    frameControlButtons->raise();
    update();
    requestFullRedraw();
    return true;
}

void frmKartierungLayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Without a main window the map counts as not minimised and is laid out as usual.
    bool minimised = false;
    if (auto *main = qobject_cast<QWidget *>(Module1::mainWindow()))
        minimised = main->isMinimized();
    applyLayout(minimised);
}

#include "moc_frmKartierungLayer.cpp"
