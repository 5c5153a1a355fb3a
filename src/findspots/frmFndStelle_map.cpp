// The map half of the find-spot window: the sheet picture of the current
// find spot placed by its world file, the symbols of all find spots and the
// current one's geometry drawn into its pixels, zoom, the position under the
// pointer, hover, the right-button menu, the coordinate pick, saving the
// picture, and the enlarged map.
#include "frmFndStelle.h"

#include "core/OutputFile.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Module1_sysinfo.h"
#include "core/Navigation_context.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/NumberText.h"
#include "core/SedimoError.h"
#include "core/db/FndStKoordArt.h"
#include "core/db/Navigation_sql.h"
#include "core/modShellKill.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ImageView.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_mappoint.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/SymbolFont.h"
#include "core_ui/Twips.h"
#include "core_ui/cFileOpenSave.h"
#include "findspots/frmFndStKoord.h"
#include "pictures/FreeImageAdapter.h"
#include "pictures/mHelpPic_draw.h"
#include "sources/frmThumb.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace {

// The window opener's document of the coordinate dialog.
constexpr qint16 kKoordDialog = 20;


// Serves as the sheet name for MapLndKr and as the base name of the .jpg that loadPicFromMapPath
// falls back to when a requested sheet has no file.
const QString kDistrictMap = QStringLiteral("Landkreis_Tarnholm");
const QString kSymbolFont = QStringLiteral("Signat");

// Colours of the symbols (0x00BBGGRR).
constexpr qint32 kRed = Module1::rgb(255, 0, 0);
constexpr qint32 kBlue = Module1::rgb(0, 0, 255);
constexpr qint32 kTk25Back = Module1::rgb(0, 50, 200);
// On a TK25 sheet symbols are written red on kTk25Back, and a highlighted one blue on this colour.
// On the other maps they are blue, and red when highlighted.
constexpr qint32 kHighlightBack = Module1::rgb(230, 0, 0);
constexpr qint32 kHover = Module1::rgb(0, 255, 0);
constexpr qint32 kBlankGrey = Module1::rgb(125, 125, 125);

// The map part of the window in twips, restored and enlarged. Restored, the
// map lies over the structure tree with its buttons below it; enlarged it
// also covers the record fields and the record buttons give it their room.
struct MapLayout
{
    // All values are twips. onScreen and Twips::rect turn them into pixels when setMapLayout
    // applies them. The two search tops are separate from the rectangles because only the vertical
    // place of txtSearch and btnSearch changes.
    QRect map;
    QRect buttons;
    int searchTop;
    int searchButtonTop;
    bool recordParts; // record buttons and view options shown
};

constexpr int kMapLeft = 7920;
constexpr int kMapWidth = 6720;

// Both layouts end at the same right edge: 90 + 14550 and 7920 + 6720 are both 14640. The button
// row starts 30 twips below the map in each, at 7560 after 480 + 7050 and at 8160 after 480 +
// 7650. The two map widths must stay different, since mapEnlarged tells the layouts apart by width
// alone.
MapLayout mapLayout(bool enlarged)
{
    if (enlarged)
        return {QRect(90, 480, 14550, 7650), QRect(kMapLeft, 8160, kMapWidth, 480), 8760, 8745,
                false};
    return {QRect(kMapLeft, 480, kMapWidth, 7050), QRect(kMapLeft, 7560, kMapWidth, 480), 8160,
            8145, true};
}

QRect onScreen(const QRect &twips)
{
    return Twips::rect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Rounds to whole pixels with halves going to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int wholePixels(double v)
{
    return int(mHelpPic::roundHalfEven(v, 0));
}

// A number of the status line and the menu tag: German form, shortest.
QString shortGerman(double v)
{
    return GermanFormat::number(v);
}

// A map position brought to three decimals on its digits, German form.
QString threeDecimals(double v)
{
    return GermanFormat::roundedShortest(v, 3);
}

// Whether a sheet text can name a picture file: digits, or digits "/"
// digits for the DGK5 sheets. Texts that imports fill may hold anything,
// and a path must not be built from them.
bool isSheetText(const QString &name, int kind)
{
    static const QRegularExpression tk25(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression dgk5(QStringLiteral("^[0-9]+(/[0-9]+)?$"));
    if (kind == frmFndStelle::MapTK25)
        return tk25.match(name).hasMatch();
    if (kind == frmFndStelle::MapDGK5 || kind == frmFndStelle::MapLuBi)
        return dgk5.match(name).hasMatch();
    // The district map's name is accepted unchecked because the callers pass the constant
    // kDistrictMap with that kind. A kind not handled above gives false, and no path is built.
    return kind == frmFndStelle::MapLndKr;
}

// The file base name of a sheet: a DGK5 number below 10 gets a leading 0,
// "/" becomes "_", and a DGK5 map ends in "_gr".
QString sheetBaseName(const QString &name, int kind)
{
    if (kind != frmFndStelle::MapDGK5 && kind != frmFndStelle::MapLuBi)
        return name;
    // For a DGK5 map "25/7" becomes "25/07" and then "25_07_gr"; as MapLuBi it stays "25_07".
    // "25/12" keeps its number and gives "25_12_gr". Without a slash indexOf returns -1, so mid(0)
    // reads the whole text and left(0) is empty: "7" becomes "07".
    QString base = name;
    const int slash = base.indexOf(QLatin1Char('/'));
    const int n = base.mid(slash + 1).toInt();
    if (n < 10)
        base = base.left(slash + 1) + QLatin1Char('0') + QString::number(n);
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (kind == frmFndStelle::MapDGK5)
        base += QStringLiteral("_gr");
    return base;
}

QString mapFolder(int kind)
{
    switch (kind) {
    case frmFndStelle::MapTK25:
        return Module1::mapPathTK25();
    case frmFndStelle::MapDGK5:
        return Module1::mapPathDGK5();
    // Aerial pictures and the district map share one folder, which is also where
    // loadPicFromMapPath looks for its fallback.
    default:
        return Module1::mapPathLuBi();
    }
}

QString mapFile(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// The icons of the enlarge button: a small rectangle pointing to a large one,
// and the other way round.
QIcon enlargeIcon(bool toLarge)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, 17, 17));
    p.setBrush(Qt::black);
    if (toLarge) {
        p.drawRect(QRect(2, 13, 4, 4));
        p.drawLine(QPoint(7, 12), QPoint(15, 4));
        p.drawLine(QPoint(15, 4), QPoint(11, 4));
        p.drawLine(QPoint(15, 4), QPoint(15, 8));
    } else {
        p.drawRect(QRect(13, 2, 4, 4));
        p.drawLine(QPoint(12, 7), QPoint(4, 15));
        p.drawLine(QPoint(4, 15), QPoint(8, 15));
        p.drawLine(QPoint(4, 15), QPoint(4, 11));
    }
    return QIcon(pixmap);
}

// The symbol of the find spot under the pointer, drawn over the map on the
// control's window; the next repaint of the map takes it away.
class HoverMark : public QWidget
{
public:
    // Mouse events pass through to the map below; otherwise the mark, which covers the whole
    // control, would stop the very moves that decide when it goes. It starts hidden until show()
    // gives it a place and a symbol.
    explicit HoverMark(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("lead1ToolHover"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    // Hides QWidget::show, which is not virtual, so the caller needs a HoverMark pointer to reach
    // this version. The position is in window pixels of the map control: the mark is stretched
    // over the parent's whole area, which makes its own coordinates equal to the control's.
    void show(const QPointF &at, const QString &text, int height)
    {
        m_at = at;
        m_text = text;
        m_height = height;
        setGeometry(parentWidget()->rect());
        QWidget::show();
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Height and place are window pixels and are not divided by the zoom, unlike the symbols
        // that ShowFndStOnClientMap writes into the picture.
        QPainter p(this);
        mHelpPic::WriteOnDC(&p, m_text, m_at.x(), m_at.y(), m_height, kHover, 0, kSymbolFont);
    }

private:
    QPointF m_at;
    QString m_text;
    int m_height = 18;
};

} // namespace

// The map list in memory, in list order, with its rows sorted by easting:
// the hover looks up the rows near the pointer on every mouse move.
struct frmFndStelle::MapIndex
{
    struct Row
    {
        double x, y;
        qint32 id;
        int symbol;
        long position; // 1-based in rsMap
    };
    // byEasting holds indexes into rows, not record positions. rows keeps the list order, so
    // comparing two indexes compares their order in the list.
    std::vector<Row> rows;
    std::vector<int> byEasting;

    // Takes a snapshot of the list, which has to be built again whenever rsMap is replaced,
    // because each row's position points into that record set. A closed or empty list leaves an
    // empty index. Walking the list moves its current row, so it is set back to the first row
    // afterwards.
    void build(Recordset &list)
    {
        rows.clear();
        byEasting.clear();
        if (!list.isOpen() || (list.isBOF() && list.isEOF()))
            return;
        const int ix = list.fieldIndex(QStringLiteral("FndStKoordX"));
        const int iy = list.fieldIndex(QStringLiteral("FndStKoordY"));
        const int iid = list.fieldIndex(QStringLiteral("FndStID"));
        const int isym = list.fieldIndex(QStringLiteral("ASCIIzeichenNr"));
        long position = 0;
        for (list.moveFirst(); !list.isEOF(); list.moveNext()) {
            // Counted before the empty check, so skipped rows still use up a position. If the
            // second of three rows has no coordinate, rows holds positions 1 and 3, which is what
            // setAbsolutePosition needs later.
            ++position;
            const FieldValue x = list.field(ix);
            const FieldValue y = list.field(iy);
            // A row without a number in a coordinate passes no filter.
            if (Navigation::isEmptyValue(x, true) || Navigation::isEmptyValue(y, true))
                continue;
            rows.push_back({x.toDouble(), y.toDouble(), Module1::nzLong(list.field(iid)),
                            int(Module1::nzLong(list.field(isym))), position});
        }
        list.moveFirst();
        byEasting.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            byEasting[i] = int(i);
        std::stable_sort(byEasting.begin(), byEasting.end(),
                         [this](int a, int b) { return rows[a].x < rows[b].x; });
    }

    // The rows inside the rectangle, bounds included, in list order.
    std::vector<int> inside(double e1, double e2, double n1, double n2) const
    {
        std::vector<int> found;
        auto first = std::lower_bound(byEasting.begin(), byEasting.end(), e1,
                                      [this](int i, double e) { return rows[i].x < e; });
        for (auto it = first; it != byEasting.end() && rows[*it].x <= e2; ++it)
            if (rows[*it].y >= n1 && rows[*it].y <= n2)
                found.push_back(*it);
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Creates the controls in their restored places and hidden; OptAuswertung_Click shows them.
// m_mapIndex is created here too, so this has to run before loadMapList or any drawing uses the
// index. The symbol font is registered before anything can draw with it.
void frmFndStelle::buildMapControls()
{
    SymbolFont::registerFont();
    m_mapIndex = std::make_shared<MapIndex>();
    const MapLayout restored = mapLayout(false);

    lead1Tool = new ImageView(this);
    lead1Tool->setObjectName(QStringLiteral("lead1Tool"));
    lead1Tool->setGeometry(onScreen(restored.map));
    lead1Tool->setBackColor(QColor(128, 128, 128));
    lead1Tool->setVisible(false);
    m_hoverMark = new HoverMark(lead1Tool);
    for (int i = 0; i < 2; ++i) {
        auto *bar = new QScrollBar(i == 0 ? Qt::Horizontal : Qt::Vertical, lead1Tool);
        bar->setObjectName(i == 0 ? QStringLiteral("lead1ToolHScroll")
                                  : QStringLiteral("lead1ToolVScroll"));
        bar->setVisible(false);
        // Either bar moving sends both values, so one handler serves the two directions. While
        // syncMapScrollBars sets the bars itself, m_syncingScroll keeps their signals from
        // scrolling the picture back.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!m_syncingScroll)
                lead1Tool->setScrollPosition(
                    QPoint(m_mapScroll[0]->value(), m_mapScroll[1]->value()));
        });
        m_mapScroll[i] = bar;
    }
    // Whatever moved the picture (zoom, centring, dragging, the wheel), the
    // bars follow before the map paints.
    lead1Tool->installEventFilter(new EventForwarder(this, [this](QObject *, QEvent *e) {
        if (e->type() == QEvent::Paint || e->type() == QEvent::Resize) {
            syncMapScrollBars();
            // The highlight stands where its find spot was on the window:
            // once the picture moved under it, it goes.
            if (m_hoverMark->isVisible() && lead1Tool->destinationRect() != m_hoverDest)
                m_hoverMark->hide();
        }
        // false lets the event go on to the control, which still has to paint and resize itself.
        return false;
    }));
    connect(lead1Tool, &ImageView::mouseMove, this,
            [this](int b, int s, double x, double y) { lead1Tool_MouseMove(b, s, x, y); });
    connect(lead1Tool, &ImageView::mouseDown, this,
            [this](int b, int s, double x, double y) { lead1Tool_MouseDown(b, s, x, y); });
    connect(lead1Tool, &ImageView::mouseUp, this,
            [this](int b, int s, double x, double y) { lead1Tool_MouseUp(b, s, x, y); });
    connect(lead1Tool, &ImageView::doubleClicked, this, [this] { lead1Tool_DblClick(); });

    frameControlButtons = new QFrame(this);
    frameControlButtons->setObjectName(QStringLiteral("frameControlButtons"));
    frameControlButtons->setGeometry(onScreen(restored.buttons));
    frameControlButtons->setVisible(false);
    // The member pointer lets one loop fill the button fields. Places are twips inside the button
    // frame, with gaps of 60: the first ends at 60 + 1380 = 1440 and the next starts at 1500. A
    // null click marks the sheet buttons, which are connected further down because they have to
    // pass a sheet and a kind.
    const struct
    {
        QPushButton **button;
        const char *name;
        const char *caption;
        int left, width;
        void (frmFndStelle::*click)();
    } buttons[] = {
        {&btnBildSpeichern, "btnBildSpeichern", "Bild speichern", 60, 1380,
         &frmFndStelle::savePicToFile},
        {&btnLndKr, "btnLndKr", "LndKr", 1500, 900, nullptr},
        {&btnLuftbild, "btnLuftbild", "Luftbild", 2460, 1020, nullptr},
        {&btnDGK5, "btnDGK5", "DGK5", 3540, 900, nullptr},
        {&btnTK25, "btnTK25", "TK25", 4500, 900, nullptr},
        {&btnZoomOut, "btnZoomOut", "\u2212", 5520, 540, &frmFndStelle::btnZoomOut_Click},
        {&btnZoomIn, "btnZoomIn", "+", 6120, 540, &frmFndStelle::btnZoomIn_Click},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), frameControlButtons);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        button->setGeometry(Twips::rect(b.left, 52, b.width, 375));
        if (b.click)
            connect(button, &QPushButton::clicked, this, b.click);
        *b.button = button;
    }
    btnZoomOut->setToolTip(QStringLiteral("verkleinern"));
    btnZoomIn->setToolTip(QStringLiteral("vergrößern"));
    btnBildSpeichern->setVisible(false);
    // A sheet button loads its sheet when its list names a sheet of the list.
    const auto chosenSheet = [](const QComboBox *combo) {
        return !combo->currentText().isEmpty() && combo->currentIndex() >= 0 &&
               combo->findText(combo->currentText(), Qt::MatchExactly) >= 0;
    };
    connect(btnTK25, &QPushButton::clicked, this, [this, chosenSheet] {
        if (chosenSheet(CBTK25))
            loadPicFromMapPath(CBTK25->currentText(), MapTK25);
    });
    connect(btnDGK5, &QPushButton::clicked, this, [this, chosenSheet] {
        if (chosenSheet(CBDGK5))
            loadPicFromMapPath(CBDGK5->currentText(), MapDGK5);
    });
    // Aerial pictures follow the DGK5 numbering, so this button reads the DGK5 list; only the
    // kind, and with it the folder and the missing "_gr" ending, differs.
    connect(btnLuftbild, &QPushButton::clicked, this, [this, chosenSheet] {
        if (chosenSheet(CBDGK5))
            loadPicFromMapPath(CBDGK5->currentText(), MapLuBi);
    });
    connect(btnLndKr, &QPushButton::clicked, this,
            [this] { loadPicFromMapPath(kDistrictMap, MapLndKr); });

    auto *av = new QToolButton(this);
    av->setObjectName(QStringLiteral("ImageAV"));
    av->setAutoRaise(true);
    av->setIcon(enlargeIcon(true));
    av->setGeometry(Twips::rect(13440, 90, 345, 345));
    av->setVisible(false);
    connect(av, &QToolButton::clicked, this, [this] { ImageAV_Click(); });
    ImageAV = av;

    chkFndStAnzeigeAlle = new QCheckBox(QStringLiteral("nur aktuelle anzeigen"), this);
    chkFndStAnzeigeAlle->setObjectName(QStringLiteral("chkFndStAnzeigeAlle"));
    chkFndStAnzeigeAlle->setGeometry(Twips::rect(kMapLeft + 3240, 120, 2280, 285));
    chkFndStAnzeigeAlle->setVisible(false);
    connect(chkFndStAnzeigeAlle, &QCheckBox::clicked, this,
            [this] { chkFndStAnzeigeAlle_Click(); });

    for (int i = 0; i < 2; ++i) {
        OptAuswertung[i]->setEnabled(true);
        // clicked fires for the user's click and not for setChecked, so code that switches the
        // view itself has to call OptAuswertung_Click as well, as getUebersichtMap does.
        connect(OptAuswertung[i], &QRadioButton::clicked, this,
                [this, i] { OptAuswertung_Click(i); });
    }
    txtSearch->setEnabled(true);
    btnSearch->setEnabled(true);

    ZoomTimer = new QTimer(this);
    ZoomTimer->setObjectName(QStringLiteral("ZoomTimer"));
    // Single shot and restarted by each zoom click, so a quick series of clicks redraws the
    // symbols once, half a second after the last one.
    ZoomTimer->setSingleShot(true);
    ZoomTimer->setInterval(500);
    connect(ZoomTimer, &QTimer::timeout, this, [this] { ZoomTimer_Timer(); });
}

// Brings both bars into line with the picture's zoom and scroll position. A picture 1000 pixels
// wide at 150 % is shown 1500 wide; in an area of 800 that leaves an overflow of 700, so the bar
// runs from 0 to 700 with a page of 800. Without a picture, in fit mode or without overflow the
// bar is hidden.
void frmFndStelle::syncMapScrollBars()
{
    const QRect area = lead1Tool->contentsRect();
    const QSizeF shown = QSizeF(lead1Tool->pictureSize()) * (lead1Tool->zoom() / 100.0);
    const QPoint scroll = lead1Tool->scrollPosition();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const double overflow[2] = {shown.width() - area.width(), shown.height() - area.height()};
    // Covers setRange as well as setValue, since narrowing the range can change the value and emit
    // valueChanged too.
    m_syncingScroll = true;
    for (int i = 0; i < 2; ++i) {
        QScrollBar *bar = m_mapScroll[i];
        const bool needed = lead1Tool->hasPicture() && !lead1Tool->isFit() && overflow[i] > 0;
        if (needed) {
            bar->setRange(0, int(std::ceil(overflow[i])));
            bar->setPageStep(i == 0 ? area.width() : area.height());
            bar->setValue(i == 0 ? scroll.x() : scroll.y());
            // Each bar stops one bar width short of the corner, so the two do not overlap when
            // both are shown.
            bar->setGeometry(i == 0 ? QRect(area.left(), area.bottom() + 1 - extent,
                                            area.width() - extent, extent)
                                    : QRect(area.right() + 1 - extent, area.top(), extent,
                                            area.height() - extent));
        }
        // Runs from the map's paint event, so the visibility is touched only when it changes.
        if (bar->isVisible() != needed)
            bar->setVisible(needed);
    }
    m_syncingScroll = false;
}

// ------------------------------------------------------------ view switch

void frmFndStelle::OptAuswertung_Click(int index)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub OptAuswertung_Click(Index As Integer)"));
    if (index != 0 && index != 1)
        return;
    const bool map = index == 1;
    scope.step([&] {
        if (map) {
            loadPicFromMapPath(kDistrictMap, MapLndKr);
            lead1Tool->setVisible(true);
            lead1Tool->raise();
        } else {
            lead1Tool->setVisible(false);
            btnTvAsgAkualisieren->setText(QStringLiteral("Anzeigen"));
        }
        // The tree's button gives its place to the enlarge icon.
        btnTvAsgAkualisieren->setVisible(!map);
    });
    scope.step([&] {
        frameControlButtons->setVisible(map);
        ImageAV->setVisible(map);
        chkFndStAnzeigeAlle->setVisible(map);
        if (map) {
            frameControlButtons->raise();
            ImageAV->raise();
        }
    });
}

// Keeps no flag: the state is read from the control's width in pixels, compared after the same
// conversion that setMapLayout uses. Giving the map a third width elsewhere would count as
// enlarged.
bool frmFndStelle::mapEnlarged() const
{
    return lead1Tool->width() != onScreen(mapLayout(false).map).width();
}

// Only moves, shows and hides controls; picture, zoom and stacking stay as they are, which is why
// ImageAV_Click raises the controls itself. Widgets looked up by name are skipped when they do not
// exist.
void frmFndStelle::setMapLayout(bool enlarged)
{
    const MapLayout layout = mapLayout(enlarged);
    lead1Tool->setGeometry(onScreen(layout.map));
    frameControlButtons->setGeometry(onScreen(layout.buttons));
    txtSearch->move(txtSearch->x(), Twips::rect(0, layout.searchTop, 1, 1).y());
    btnSearch->move(btnSearch->x(), Twips::rect(0, layout.searchButtonTop, 1, 1).y());
    if (QWidget *navigation = findChild<QFrame *>(QStringLiteral("Frame2")))
        navigation->setVisible(layout.recordParts);
    // The record's headings above the enlarged map, and the tree's print
    // button where the map's buttons go.
    for (const char *name : {"lblFSTNr", "lblFstIdent", "lblZustand", "btnDrucken"})
        if (QWidget *part = findChild<QWidget *>(QLatin1String(name)))
            part->setVisible(layout.recordParts);
    for (QRadioButton *opt : OptAuswertung)
        opt->setVisible(layout.recordParts);
    btnBildSpeichern->setVisible(enlarged);
    // The icon shows what the next click does, hence the negation.
    ImageAV->setIcon(enlargeIcon(!enlarged));
}

void frmFndStelle::ImageAV_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ImageAV_Click()"));
    scope.step([&] {
        if (mapEnlarged()) {
            setMapLayout(false);
            return;
        }
        setMapLayout(true);
        // The lines and the list go back to their size, the map to the front.
        resetBeschreibungHeights();
        resetKoordList();
        // The map comes first and its tools after it, because each raise puts a control on top of
        // those before it.
        lead1Tool->raise();
        frameControlButtons->raise();
        txtSearch->raise();
        btnSearch->raise();
        ImageAV->raise();
    });
}

// ------------------------------------------------------------ picture

void frmFndStelle::repaintMap()
{
    m_hoverMark->hide();
    lead1Tool->repaintNow();
}

// Symbols, outlines and lines are drawn into the picture's own pixels and cannot be removed one by
// one. m_mapPicture keeps the plain sheet, and painting it back removes all of them together.
void frmFndStelle::eraseDrawings()
{
    mHelpPic::paintMapPictureOnImage(lead1Tool, m_mapPicture);
    m_hoverMark->hide();
}

// Erasing first matters after a zoom or a changed list: the symbols already in the picture have
// the old size or belong to the old rows. An outline or line drawn by zeichneKoord is lost too and
// is not drawn again here.
void frmFndStelle::redrawSymbols()
{
    eraseDrawings();
    ShowFndStOnClientMap();
}

// m_mapPicture goes along with the load for the plain picture that eraseDrawings needs.
// mapPicShown and mapKind are set after it, so a load that throws leaves them at their former
// values.
bool frmFndStelle::loadCandidate(const QString &file, int kind)
{
    lead1Tool->setFit(false);
    mHelpPic::loadWithFreeImage(file, lead1Tool, false, 1, m_mapPicture);
    mapPicShown = file;
    mapKind = kind;
    return true;
}

// For a picture just loaded. It reads the world file of mapPicFile, so the caller must have set
// that to the file now shown. Without a world file no coordinate can be turned into a pixel, and
// the sheet appears without symbols and uncentred.
void frmFndStelle::drawAllAndCentre()
{
    double pixelSize = 0;
    if (mHelpPic::readWorldFile(mapPicFile, worldArr, pixelSize)) {
        ShowFndStOnClientMap();
        zeichneKoord(QStringLiteral("Mittelpunkt"), false);
    }
    repaintMap();
}

// For a sheet that is already on show with its symbols: only the current find spot is written
// again, highlighted, and brought to the middle. worldArr still belongs to this picture, so the
// world file is not read again.
void frmFndStelle::drawCurrentAndCentre()
{
    WriteSignat(true, Module1::getOSSymbSize(), false);
    zeichneKoord(QStringLiteral("Mittelpunkt"), false);
}

// Stands in when not even the district map has a file. Clearing mapPicFile makes
// lead1Tool_MouseMove return at once, so no positions are shown for it. Clearing mapPicShown makes
// the next request load its file, and MapBlank stops colourKoordRows from judging rows against it.
void frmFndStelle::showBlankMap()
{
    QImage blank(323, 455, QImage::Format_RGB32);
    blank.fill(mHelpPic::colourOf(kBlankGrey));
    lead1Tool->setFit(false);
    lead1Tool->setZoom(100);
    lead1Tool->setPicture(blank, 24);
    mapPicFile.clear();
    // Painting the plain picture back keeps the blank.
    m_mapPicture.set(blank, 24);
    repaintMap();
    mapPicShown.clear();
    mapKind = MapBlank;
    double pixelSize = 0;
    mHelpPic::readWorldFile(QString(), worldArr, pixelSize);
}

// Shows a sheet, trying .tif, .png and .jpg and loading only a file that is not already on show.
// Returns true when the requested sheet was loaded or was already there. When its name is refused
// or no file exists, the district map or the blank picture takes its place and the result is
// false, so false still means that the display may have changed.
bool frmFndStelle::loadPicFromMapPath(const QString &picName, int kind)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Private Function loadPicFromMapPath(sName As String, iKind As "
                             "Integer) As Boolean"));
    bool result = false;
    scope.step([&] {
        bool loaded = false;
        bool shown = false;
        lead1Tool->setFit(false);
        if (isSheetText(picName, kind)) {
            const QString base = mapFile(mapFolder(kind), sheetBaseName(picName, kind));
            for (const char *ext : {".tif", ".png", ".jpg"}) {
                if (loaded)
                    break;
                mapPicFile = base + QLatin1String(ext);
                if (!Navigation::FileExists(mapPicFile))
                    continue;
                if (mapPicFile != mapPicShown)
                    loaded = loadCandidate(mapPicFile, kind);
                else
                    shown = true;
            }
        }
        // A fresh picture has no symbols yet and needs its world file, so everything is drawn. A
        // picture already on show needs only the current find spot.
        if (loaded) {
            drawAllAndCentre();
            result = true;
        } else if (shown) {
            drawCurrentAndCentre();
            result = true;
        } else {
            mapPicFile = mapFile(Module1::mapPathLuBi(), kDistrictMap + QStringLiteral(".jpg"));
            if (!Navigation::FileExists(mapPicFile)) {
                showBlankMap();
            } else if (mapPicFile != mapPicShown) {
                loadCandidate(mapPicFile, MapLndKr);
                drawAllAndCentre();
            } else {
                drawCurrentAndCentre();
                repaintMap();
                mapKind = MapLndKr;
            }
        }
    });
    // Runs after the picture part because the colours depend on the extent of the map now shown.
    scope.step([&] { colourKoordRows(); });
    return result;
}

// Keeps the kind of sheet the user is looking at when the new record names one: on a TK25 sheet
// the record's own TK25 sheet follows. With an empty list text, or from any other kind such as an
// aerial picture, the district map is loaded.
void frmFndStelle::reloadMapForRecord()
{
    if (!isMapView())
        return;
    if (!CBDGK5->currentText().isEmpty() && mapKind == MapDGK5)
        loadPicFromMapPath(CBDGK5->currentText(), MapDGK5);
    else if (!CBTK25->currentText().isEmpty() && mapKind == MapTK25)
        loadPicFromMapPath(CBTK25->currentText(), MapTK25);
    else
        loadPicFromMapPath(kDistrictMap, MapLndKr);
}

// Black marks coordinates on the map shown, red those outside it. The loop starts at 1 and leaves
// the first row its colour, so fewer than two rows means nothing to do. A cell that is not a
// number counts as 0 and is tested like any other value.
void frmFndStelle::colourKoordRows()
{
    if (!LVFndStKoord || LVFndStKoord->topLevelItemCount() < 2 || mapKind == MapBlank)
        return;
    const auto number = [](const QString &cell) {
        bool ok = false;
        const double v = GermanFormat::toDouble(cell.trimmed(), &ok);
        return ok ? v : 0.0;
    };
    for (int i = 1; i < LVFndStKoord->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = LVFndStKoord->topLevelItem(i);
        const bool on = IsInMap(number(row->text(2)), number(row->text(3)));
        const QBrush colour(on ? QColor(0, 0, 0) : QColor(255, 0, 0));
        for (int c = 0; c < qMin(5, row->columnCount()); ++c)
            row->setForeground(c, colour);
    }
    LVFndStKoord->viewport()->update();
}

// ------------------------------------------------------------ drawing

double frmFndStelle::zoomFactor() const
{
    return double(lead1Tool->zoom()) / 100.0;
}

// Map position to picture pixel by way of worldArr. The parameters are copies which calcPosOfCoord
// overwrites, so the caller's values stay. The result is in unzoomed picture pixels; a window
// position also needs the zoom and the left and top of destinationRect.
QPointF frmFndStelle::toPixel(double x, double y) const
{
    mHelpPic::calcPosOfCoord(x, y, worldArr);
    return QPointF(x, y);
}

// The picture's outer edges on the map: a world file places the centre of
// pixel 0, 0, so the picture reaches half a pixel beyond the outer centres.
mHelpPic::WorldExtent frmFndStelle::mapExtent() const
{
    return mHelpPic::pictureExtent(worldArr, lead1Tool->pictureWidth(),
                                   lead1Tool->pictureHeight());
}

// Bounds count as inside, as they do in MapIndex::inside, so a point on the sheet's edge is drawn
// and also listed in black.
bool frmFndStelle::IsInMap(double x, double y) const
{
    const mHelpPic::WorldExtent e = mapExtent();
    return e.minx <= x && x <= e.maxx && e.miny <= y && y <= e.maxy;
}

// Writes the symbols of the list rows on this sheet into the picture. It does not erase, so a
// second call without eraseDrawings writes over the first. With the box "nur aktuelle anzeigen"
// ticked, only the current find spot's symbol is written.
void frmFndStelle::ShowFndStOnClientMap()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ShowFndStOnClientMap()"));
    scope.step([&] {
        if (!lead1Tool->hasPicture())
            return;
        const mHelpPic::WorldExtent e = mapExtent();
        const std::vector<int> rows = m_mapIndex->inside(e.minx, e.maxx, e.miny, e.maxy);
        if (rows.empty())
            return;
        const qint32 current = rs.isOpen() && !rs.isBOF() && !rs.isEOF()
                                   ? Module1::nzLong(rs.field(QStringLiteral("FndStID")))
                                   : 0;
        const double z = zoomFactor();
        // The picture is scaled when shown, so sizes are divided by the zoom to look the same at
        // every step. A size of 18 at 50 % is written 36 pixels high and appears as 18; the
        // offsets 7 and 10 become 14 and 20.
        const int height = wholePixels(Module1::getOSSymbSize() / z);
        const bool tk25 = mapKind == MapTK25;
        const bool onlyCurrent = chkFndStAnzeigeAlle->isChecked();
        QPainter *p = lead1Tool->beginPaint();
        if (!p)
            return;
        QString currentSymbol;
        QPointF currentAt;
        for (int i : rows) {
            const MapIndex::Row &row = m_mapIndex->rows[i];
            const QPointF px = toPixel(row.x, row.y);
            const QPointF at(px.x() - 7 / z, px.y() + 10 / z);
            const QString symbol(SymbolFont::symbolChar(row.symbol));
            // The current symbol is only remembered here and written after the loop, so no
            // neighbour covers it. It stays null when the find spot is not on this sheet or not in
            // the list, and then nothing is added.
            if (row.id == current) {
                currentSymbol = symbol;
                currentAt = at;
            } else if (!onlyCurrent) {
                mHelpPic::WriteOnDC(p, symbol, at.x(), at.y(), height, tk25 ? kRed : kBlue,
                                    tk25 ? kTk25Back : 0, kSymbolFont);
            }
        }
        if (!currentSymbol.isNull())
            mHelpPic::WriteOnDC(p, currentSymbol, currentAt.x(), currentAt.y(), height, kRed, 0,
                                kSymbolFont);
        lead1Tool->endPaint();
        repaintMap();
        ++m_symbolRedraws;
    });
}

// Writes the current find spot alone, as its symbol or, with marker, as a cross. With "nur
// aktuelle anzeigen" ticked and highlighted false it only erases the drawings. The centre point
// comes from the database and not from the map index, so a find spot that the filter leaves out is
// still drawn. Without a stored centre point nothing happens.
void frmFndStelle::WriteSignat(bool highlighted, int size, bool marker)
{
    ErrPtnr::Scope scope(
        this, QStringLiteral("Private Sub WriteSignat(bHighlighted As Boolean, iSize As Integer, "
                             "bMarker As Boolean)"));
    scope.step([&] {
        if (chkFndStAnzeigeAlle->isChecked() && !highlighted) {
            eraseDrawings();
            return;
        }
        if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
            return;
        Recordset point = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbFndStKoord WHERE FndStID = ? AND FndStKoordArt = ") +
                QString::number(FndStKoordArt::Mittelpunkt),
            {Module1::nzLong(rs.field(QStringLiteral("FndStID")))});
        if (!point.isOpen() || point.isEOF())
            return;
        const QPointF px = toPixel(point.field(QStringLiteral("FndStKoordX")).toDouble(),
                                   point.field(QStringLiteral("FndStKoordY")).toDouble());
        point.close();
        const double z = zoomFactor();
        QPainter *p = lead1Tool->beginPaint();
        if (!p)
            return;
        if (marker) {
            mHelpPic::CrossOnDC(p, px.x(), px.y(), 2 * size / z, wholePixels(10 / z), size / z);
        } else {
            const bool tk25 = mapKind == MapTK25;
            qint32 text = tk25 ? kRed : kBlue;
            qint32 back = tk25 ? kTk25Back : 0;
            if (highlighted) {
                text = tk25 ? kBlue : kRed;
                back = tk25 ? kHighlightBack : 0;
            }
            const int symbol = getSignatChar(Module1::nzLong(rs.field(QStringLiteral("SignatID"))));
            mHelpPic::WriteOnDC(p, QString(SymbolFont::symbolChar(symbol)), px.x() - 7 / z,
                                px.y() + 10 / z, wholePixels(size / z), text, back, kSymbolFont);
        }
        lead1Tool->endPaint();
        repaintMap();
    });
}

// Draws the current find spot's coordinates of one kind and centres the view on them. A centre
// point is only centred on, an outline becomes a polygon, a line an open chain, and the remaining
// kinds a rectangle. The drawings go into the picture and stay until eraseDrawings; eraseOnly does
// just that and ignores the kind.
void frmFndStelle::zeichneKoord(const QString &kind, bool eraseOnly)
{
    if (!isMapView())
        return;
    if (eraseOnly) {
        eraseDrawings();
        return;
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub zeichneKoord(sArt As String)"));
    scope.step([&] {
        // A kind without a condition ends here; otherwise the query would return the coordinates
        // of all kinds.
        const QString condition = FndStKoordArt::kindCondition(kind);
        if (condition.isEmpty())
            return;
        if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
            return;
        Recordset rows = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbFndStKoord WHERE FndStID = ?") + condition,
            {Module1::nzLong(rs.field(QStringLiteral("FndStID")))});
        QVector<QPointF> map;
        for (; rows.isOpen() && !rows.isEOF(); rows.moveNext())
            map.append(QPointF(rows.field(QStringLiteral("FndStKoordX")).toDouble(),
                               rows.field(QStringLiteral("FndStKoordY")).toDouble()));
        rows.close();
        if (map.isEmpty())
            return;
        QVector<QPoint> pixels;
        for (const QPointF &m : map) {
            const QPointF px = toPixel(m.x(), m.y());
            // A stored coordinate far off the sheet has no pixel: nothing is
            // drawn or centred.
            if (!mHelpPic::isReachablePixel(px.x(), px.y()))
                return;
            pixels.append(px.toPoint());
        }
        const auto centreOn = [this](const QPointF &px) {
            mHelpPic::ZoomToKoord(lead1Tool, px.x(), px.y(), true);
            m_hoverMark->hide();
        };
        const auto marker = [this](const QPoint &px) {
            mHelpPic::drawCircleCrossOnImage(lead1Tool, px.x() - 3, px.y() - 3, px.x() + 3,
                                             px.y() + 3, true);
            m_hoverMark->hide();
        };
        if (kind == QLatin1String("Mittelpunkt")) {
            centreOn(pixels.first());
        } else if (kind == QLatin1String("Umriss")) {
            mHelpPic::drawPolygonOnImage(lead1Tool, pixels, int(pixels.size()), true);
            // The view centres on the mean of the corner points, taken in map units: corners
            // (0,0), (10,0), (10,10), (0,10) give (5,5). Many points close together on one side
            // pull it that way, as it is not the centre of the area.
            QPointF mean;
            for (const QPointF &m : map)
                mean += m;
            mean /= double(map.size());
            // An outline of a single point also comes through here, as this branch is tested
            // before the one for single points.
            centreOn(toPixel(mean.x(), mean.y()));
        } else if (pixels.size() == 1) {
            marker(pixels.first());
        } else if (kind == QLatin1String("Linie")) {
            if (QPainter *p = lead1Tool->beginPaint()) {
                // Joins neighbours only, so four points give three segments and the last is not
                // joined to the first.
                for (int i = 0; i + 1 < pixels.size(); ++i)
                    mHelpPic::drawLine(p, pixels[i].x(), pixels[i].y(), pixels[i + 1].x(),
                                       pixels[i + 1].y(), kRed, 2);
                lead1Tool->endPaint();
            }
            centreOn(pixels.last());
        } else {
            if (QPainter *p = lead1Tool->beginPaint()) {
                // At least two points exist here, since none and one were dealt with above. The
                // first two serve as opposite corners and further ones are not used. The view goes
                // to their midpoint: (100,200) and (301,400) give (200.5,300), the half surviving
                // because the division is done in QPointF.
                mHelpPic::drawRectangle(p, {pixels[0], pixels[1]}, 0, kBlue, 2,
                                        mHelpPic::DrawMode::NotXor);
                lead1Tool->endPaint();
            }
            centreOn(QPointF(pixels[0] + pixels[1]) / 2.0);
        }
    });
}

// ------------------------------------------------------------ map list

QString frmFndStelle::mapListSql(const QString &condition)
{
    QString sql = QStringLiteral(
        "SELECT tbFundstellen.FndStID, tbFundstellen.FndStNr, tbFundstellen.Beschreibung, "
        "tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY, tbSignaturen.ASCIIzeichenNr FROM "
        "tbFundstellen, tbFndStKoord, tbSignaturen WHERE FndStKoordArt = ") +
                  QString::number(FndStKoordArt::Mittelpunkt) +
                  QStringLiteral(" AND tbFndStKoord.FndStID = tbFundstellen.FndStID AND "
                                 "tbSignaturen.SigID = tbFundstellen.SignatID");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND (") + condition + QLatin1Char(')');
    return sql;
}

void frmFndStelle::loadMapList()
{
    // While the filter is on, the list keeps its condition: the map shows
    // what the button "Filter AUS" says.
    rsMap = Navigation::executeSQL(mapListSql(m_filterMapCondition), m_filterValues);
    // Both are renewed together: the index stores positions in rsMap, and an index of the former
    // list would point to wrong rows.
    m_mapIndex->build(rsMap);
}

// The list has to be read before the symbols are drawn, because redrawSymbols takes its rows from
// the index that loadMapList builds.
void frmFndStelle::RefreshMapKoord()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub RefreshMapKoord()"));
    scope.step([&] { loadMapList(); });
    scope.step([&] { redrawSymbols(); });
    scope.step([&] { KoordinatenFuellen(); });
}

void frmFndStelle::chkFndStAnzeigeAlle_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub chkFndStAnzeigeAlle_Click()"));
    scope.step([&] { redrawSymbols(); });
}

// ------------------------------------------------------------ hover

void frmFndStelle::getFndStInfoFromMap(double x, double y)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub getFndStInfoFromMap(x As Double, y As "
                                              "Double)"));
    scope.step([&] {
        // A box of 20 picture pixels each way. Pixel rows grow downwards and northings upwards, so
        // the lower edge y + 20 supplies the smaller northing: for y = 100, row 120 gives n1 and
        // row 80 gives n2. As the box is not divided by the zoom, it looks larger on the window
        // when zoomed in.
        double e1 = x - 20, n1 = y + 20, e2 = x + 20, n2 = y - 20;
        mHelpPic::calcCoordinateOfPixelUnder(e1, n1, worldArr);
        mHelpPic::calcCoordinateOfPixelUnder(e2, n2, worldArr);
        const std::vector<int> rows = m_mapIndex->inside(e1, e2, n1, n2);
        if (rows.empty()) {
            // No row under the pointer: the list has no current row.
            if (rsMap.isOpen() && !(rsMap.isBOF() && rsMap.isEOF())) {
                rsMap.moveLast();
                rsMap.moveNext();
            }
            frmThumb::unload();
            // During a drag the closed hand stays, and the former hover is cleared by the first
            // move after the release.
            if (mapMouseDown)
                return;
            lead1Tool->setMousePointer(ImageView::Pointer::Default);
            if (hoverFndStID != 0)
                repaintMap();
            hoverFndStID = 0;
            return;
        }
        // Copies, because the conversion overwrites its arguments and x and y must stay pixels.
        double mx = x, my = y;
        mHelpPic::calcCoordinateOfPixelUnder(mx, my, worldArr);
        // The nearest row; on a tie the first in list order, whatever order
        // the index hands the candidates in.
        double best = 10000000;
        int kept = rows.front();
        for (int i : rows) {
            const MapIndex::Row &row = m_mapIndex->rows[i];
            const double d = std::sqrt((row.x - mx) * (row.x - mx) + (row.y - my) * (row.y - my));
            if (d < best || (d == best && row.position < m_mapIndex->rows[kept].position)) {
                best = d;
                kept = i;
            }
        }
        const MapIndex::Row &row = m_mapIndex->rows[kept];
        // Uses the stored position and not the index in rows, since rows skips records without
        // coordinates.
        rsMap.setAbsolutePosition(row.position);
        if (row.id != hoverFndStID) {
            frmThumb::showFndInfo(
                Module1::nzValue(rsMap.field(QStringLiteral("FndStNr"))).toString() +
                QStringLiteral("\r\n\r\n") +
                Module1::nzValue(rsMap.field(QStringLiteral("Beschreibung"))).toString());
            const QPointF px = toPixel(row.x, row.y);
            const QRectF dest = lead1Tool->destinationRect();
            const double z = zoomFactor();
            // Repainting hides the old mark, so it comes before show(). m_hoverDest is set before
            // the mark appears: the paint filter compares it with the current rectangle and would
            // hide the new mark at once if it still held an older one.
            repaintMap();
            m_hoverDest = dest;
            static_cast<HoverMark *>(m_hoverMark)
                ->show(QPointF(dest.left() + z * px.x() - 7, dest.top() + z * px.y() + 10),
                       QString(SymbolFont::symbolChar(row.symbol)), Module1::getOSSymbSize());
            hoverFndStID = row.id;
        }
        if (mapMouseDown)
            return;
        lead1Tool->setCustomPointer(QCursor(Qt::PointingHandCursor));
        lead1Tool->setMousePointer(ImageView::Pointer::Custom);
    });
}

// ------------------------------------------------------------ zoom

float frmFndStelle::zoomInStep(float z)
{
    const auto round = [](double v) { return std::nearbyint(v); };
    if (z < 5)
        return float(round(z) + 1);
    if (z < 10)
        return float(round(z / 5) * 5 + 5);
    return float(round(z / 10) * 10 + 10);
}

// Goes down the same scale: 100 gives 90, 20 gives 10, 10 gives 5 and 5 gives 4. A zoom of 2 or
// less is returned unchanged.
float frmFndStelle::zoomOutStep(float z)
{
    const auto round = [](double v) { return std::nearbyint(v); };
    if (z <= 2)
        return z;
    if (z < 6)
        return float(round(z) - 1);
    if (z < 11)
        return float(round(z / 5) * 5 - 5);
    return float(round(z / 10) * 10 - 10);
}

// Ends fit mode before reading the zoom, so the step starts from the control's own factor. The
// symbols in the picture are scaled along with it and keep that size until redrawSymbols runs; the
// two button handlers start ZoomTimer for that.
void frmFndStelle::zoomStep(bool in)
{
    lead1Tool->setFit(false);
    const float z = lead1Tool->zoom();
    const float next = in ? zoomInStep(z) : zoomOutStep(z);
    lead1Tool->setZoom(next);
    Navigation::setStatusText(1, QStringLiteral("Zoomfaktor: ") + shortGerman(next) +
                                     QStringLiteral(" %"));
    repaintMap();
}

void frmFndStelle::zoomIn()
{
    zoomStep(true);
}

void frmFndStelle::zoomOut()
{
    zoomStep(false);
}

void frmFndStelle::btnZoomIn_Click()
{
    zoomIn();
    ZoomTimer->stop();
    ZoomTimer->start();
}

void frmFndStelle::btnZoomOut_Click()
{
    zoomOut();
    ZoomTimer->stop();
    ZoomTimer->start();
}

void frmFndStelle::ZoomTimer_Timer()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ZoomTimer_Timer()"));
    scope.step([&] { redrawSymbols(); });
    ZoomTimer->stop();
}

// ------------------------------------------------------------ mouse

void frmFndStelle::lead1Tool_MouseMove(int, int, double x, double y)
{
    if (mapPicFile.isEmpty())
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub lead1Tool_MouseMove(Button As Integer, "
                                              "Shift As Integer, x As Single, y As Single)"));
    scope.step([&] {
        const QPointF px = lead1Tool->toPicture(QPointF(x, y), true);
        mousePixX = px.x();
        mousePixY = px.y();
        // The map values start as a copy of the pixel because the conversion works in place, and
        // the pixel itself is still needed below.
        mouseMapX = mousePixX;
        mouseMapY = mousePixY;
        // The pixel under the pointer, at its centre, as the status line shows it.
        mHelpPic::calcCoordinateOfPixelUnder(mouseMapX, mouseMapY, worldArr);
    });
    scope.step([&] { getFndStInfoFromMap(mousePixX, mousePixY); });
    scope.step([&] {
        QString memory;
        try {
            memory = Module1::getMemoryInfo();
        } catch (const SedimoError &) {
            // Without the machine's memory figures the panel shows the rest.
        }
        Navigation::setStatusText(
            1, mHelpPic::calcCoordinateAndShow(mousePixX, mousePixY, worldArr) +
                   QStringLiteral("  Zoomfaktor: ") +
                   shortGerman(mHelpPic::roundHalfEven(lead1Tool->zoom(), 2)) +
                   QStringLiteral(" %       ") + memory + QStringLiteral("%"));
    });
}

// A coordinate pick comes before everything else, so while one is pending any button takes the
// point and the right button opens no menu.
void frmFndStelle::lead1Tool_MouseDown(int button, int, double, double)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub lead1Tool_MouseDown(Button As Integer, "
                                              "Shift As Integer, x As Single, y As Single)"));
    scope.step([&] {
        if (m_gettingCoordinate) {
            pickCoordinate();
        } else if (button == ImageView::RightButton) {
            mapPopupMenu();
        } else {
            lead1Tool->setCustomPointer(QCursor(Qt::ClosedHandCursor));
            lead1Tool->setMousePointer(ImageView::Pointer::Custom);
            // Set before the hover look-up, which would otherwise replace the closed hand with the
            // pointing one.
            mapMouseDown = true;
            getFndStInfoFromMap(mousePixX, mousePixY);
        }
    });
}

void frmFndStelle::lead1Tool_MouseUp(int, int, double, double)
{
    lead1Tool->setMousePointer(ImageView::Pointer::Default);
    mapMouseDown = false;
}

// Goes to the find spot that the last hover look-up left current in rsMap. With nothing under the
// pointer that look-up moved past the end, so isEOF stops a double click on empty map.
void frmFndStelle::lead1Tool_DblClick()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub lead1Tool_DblClick()"));
    scope.step([&] {
        if (!rsMap.isOpen() || rsMap.isBOF() || rsMap.isEOF())
            return;
        frmThumb::unload();
        geheZu(Module1::nzLong(rsMap.field(QStringLiteral("FndStID"))));
    });
}

// Passes the stored pointer position rounded to three decimals, whereas pickCoordinate hands over
// the unrounded numbers.
void frmFndStelle::mapPopupMenu()
{
    Navigation::copyMapPointAndPopup(threeDecimals(mouseMapX), threeDecimals(mouseMapY));
}

void frmFndStelle::pickCoordinate()
{
    // Ends the pick first, so one press takes one point, whatever the dialog does next.
    setGettingCoordinate(false);
    auto *dialog =
        qobject_cast<frmFndStKoord *>(Navigation::openDocumentWindow(kKoordDialog).data());
    // The point belongs to the find spot the dialog was opened for, also
    // when the window shows another one by now: row, count and map point of
    // one find spot.
    qint32 fndStID = dialog ? dialog->fndStID : 0;
    // Falls back to the window's own record when there is no dialog or it carries no find spot.
    // With no current row either, the id stays 0.
    if (fndStID == 0 && rs.isOpen() && !rs.isBOF() && !rs.isEOF())
        fndStID = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
    Navigation::setGotoSub(fndStID, 0, 0);
    if (dialog)
        dialog->takeMapPoint(GermanFormat::number(mouseMapX), GermanFormat::number(mouseMapY));
    KoordinatenFuellen();
}

// ------------------------------------------------------------ search

bool frmFndStelle::parseCoordinatePair(const QString &text, double *x, double *y)
{
    QString plain = text;
    plain.remove(QLatin1Char(' '));
    const QStringList parts = plain.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    double vx = 0, vy = 0;
    if (!NumberText::parse(parts[0], vx) || !NumberText::parse(parts[1], vy))
        return false;
    *x = vx;
    *y = vy;
    return true;
}

// Returns true only when the view was moved to the typed position. Empty text, text that is no
// pair and positions out of reach return false with the view unchanged.
bool frmFndStelle::searchJumpsToCoordinate()
{
    double x = 0, y = 0;
    if (txtSearch->text().isEmpty() || !parseCoordinatePair(txtSearch->text(), &x, &y))
        return false;
    const QPointF px = toPixel(x, y);
    // A coordinate far off the plan has no scroll position a view can take.
    if (!mHelpPic::isReachablePixel(px.x(), px.y()))
        return false;
    mHelpPic::ZoomToKoord(lead1Tool, px.x(), px.y(), false);
    m_hoverMark->hide();
    return true;
}

// ------------------------------------------------------------ print and save

QImage frmFndStelle::getUebersichtMap()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function getUebersichtMap() As IPictureDisp"));
    QImage copy;
    scope.step([&] {
        if (!isMapView()) {
            OptAuswertung[1]->setChecked(true);
            OptAuswertung_Click(1);
        }
    });
    scope.step([&] {
        lead1Tool->setFit(false);
        // At 100 % the divisions by the zoom in WriteSignat change nothing, so the cross depends
        // on the picture alone: a sheet 1600 pixels wide gives the size 20.
        lead1Tool->setZoom(100);
        eraseDrawings();
        WriteSignat(true, wholePixels(lead1Tool->pictureWidth() / 80.0), true);
        // A deep copy taken before redrawSymbols, so the symbols drawn next do not get into the
        // returned picture.
        copy = lead1Tool->picture().copy();
    });
    scope.step([&] { redrawSymbols(); });
    return copy;
}

// Saves the picture as it stands, with the symbols and lines drawn into it, at its full size and
// not cut to the visible part. Cancelling the dialog or an empty name ends without a message.
void frmFndStelle::savePicToFile()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub savePicToFile()"));
    cFileOpenSave dialog;
    dialog.setFilter(QStringLiteral("Alle Bilddateien |*.png;*.tif;*.jpg;*.bmp; |PNG (*.png)|*.png|"
                                    "Tiff (*.tif)|*.tif|JPEG (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|"));
    dialog.setDialogTitle(QStringLiteral("Geben Sie bitte den Namen des Bildes ein."));
    dialog.setFilename(QString());
    dialog.setFlags(2);
    if (!dialog.FileShowSave(false) || dialog.Filename().isEmpty())
        return;
    const QString target = dialog.Filename();
    // The ending is checked before anything happens to an existing file.
    const QString ending = QFileInfo(target).suffix().toLower();
    static const QStringList endings{QStringLiteral("png"), QStringLiteral("jpg"),
                                     QStringLiteral("tif"), QStringLiteral("bmp")};
    // The ending was put in lower case, so "PNG" passes. A name without an ending gives an empty
    // suffix and is refused too.
    if (!endings.contains(ending)) {
        DialogService::msgBox(QStringLiteral("Das Bild wurde nicht gespeichert: Bitte geben Sie "
                                             "eine der Endungen png, jpg, tif oder bmp an."),
                              MsgStyle::Exclamation);
        return;
    }
    if (!lead1Tool->hasPicture())
        return;
    QString failure;
    try {
        // The picture is written to a temporary path, and commit() is reached only if that worked.
        // An error thrown while converting or saving skips it.
        NamedOutputFile file(target, OutputFile::Earlier::ToTrash, QStringLiteral("frmFndStelle"));
        FreeImageAdapter::save(
            FreeImageAdapter::convertTo24Bits(FreeImageAdapter::fromQImage(lead1Tool->picture())),
            file.temporaryPath());
        file.commit();
    } catch (const SedimoError &e) {
        // Only the text is kept here, so the message box opens after the output file object has
        // been destroyed and no file work is pending behind it.
        failure = e.description();
    }
    if (failure.isEmpty())
        return;
    DialogService::msgBox(QStringLiteral("Das Bild konnte nicht gespeichert werden: ") + failure,
                          MsgStyle::Critical);
}
