#pragma once

#include "FndStZrMap.h"
#include "IFindSpotMapOwner.h"
#include "frmFndStFilter.h"
#include "core_ui/ControlTable.h"
#include "core_ui/RecordForm.h"
#include "pictures/mHelpPic_draw.h"
#include "pictures/mHelpPic_load.h"
#include "reports/mPrint_findspots.h"

#include <QColor>
#include <QCursor>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class HTTP;
class IShape;
namespace ErrPtnr {
class Scope;
}
namespace FndStZrLayers {
struct Window;
}
class MapCanvas;
class QSlider;
class QTimer;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabBar;
class QTreeWidget;

// The find-spot register of the city variant: find spots and monuments
// (rows of tbFundstellen) with cadastral data, object type, the nine
// description sections and the monument assignment; its right half is the
// map of all find spots. rs is list and shown record at once. Reading a
// record makes it the current find spot and its first excavation the current
// excavation; right 21 unlocks editing.
class frmFndStelleZr : public RecordWindow,
                       public IFindSpotMapOwner,
                       public mPrint::FindSpotMapSource
{
    Q_OBJECT
public:
    explicit frmFndStelleZr(QWidget *parent = nullptr);
    ~frmFndStelleZr() override;

    // The shown record has edits that are not saved (the base's change mark).
    bool &dataChanged = contentChanged;
    bool beschreibungEnlarged = false;
    bool koordListHighlighted = false;
    FndStZrMap map;

    // --- record ---
    bool leseDaten() override;
    bool SchreibeDaten() override;
    // Empties the window for a new record; tab, captions and the visibility
    // of CB_BD stay as they were.
    void clearAll();
    void setWriteRights();
    // Shows the find spot with this FndStID; with mitMeldung a missing one
    // says "Leider nichts gefunden!" and the shown record stays.
    void geheZu(qint32 iFndStID, bool mitMeldung);
    Q_INVOKABLE void geheZu(qint32 iFndStID) { geheZu(iFndStID, true); }
    // --- record commands ---
    // Stores the edits of the shown record and shows it as stored.
    void btnSpeichern_Click();
    bool checkChanged() override;
    void btnAdd_Click() override;
    void btnDelete_Click() override;
    void moveButton_Click(const QString &name) override;
    // The right button over OK (while adding) offers the table copy.
    void btnAktualisieren_MouseUp(Qt::MouseButton button);
    // The go-to button released with this mouse button (it has no click).
    void btnGehZu_MouseUp(Qt::MouseButton button);
    // Enter in the go-to list: the chosen find spot, after the question
    // about unsaved edits.
    void CBAsgNr_Enter();

    // --- pick lists ---
    void fillFSTNr();
    void fillFSTObj();
    void fillStrasse();
    // The house numbers of the street chosen in CBStrasse(0).
    void fillHausNr();
    // The symbol character of an object type; 0 for none.
    qint16 getSignatChar(qint32 SigID);
    // The object types of the check list LVDetail (every row of
    // tbSignaturen).
    void fillObjList();

    // --- map half ---
    // The coordinate list of the shown find spot.
    Q_INVOKABLE void KoordinatenFuellen() override;
    void zeichneKoord(const QString &art, bool eraseOnly) override
    {
        zeichneKoord(art, eraseOnly, 0);
    }
    // Reloads the map's data (rows, work table, extent) for the filter in
    // force.
    void RefreshMapKoord() override;
    // Binds the geometry to the find spot shown in the register; the result
    // of the update (1 also when no geometry has that id), 0 without right
    // 21 or without a shown record.
    Q_INVOKABLE qint32 NewFndStIDForShape(qint32 ShapeID);
    void centerMapOn(double x, double y);
    // --- map view ---
    void readMapLayers();
    void fillMapLayerList();
    void cbMapLayer_Click();
    // Fetches the background of the view and draws the layers on it;
    // newOrigin makes the view anew with its upper-left corner at originX,
    // originY. sizeFactor enlarges the scale bar (the printed map).
    void loadFromWMS(double originX, double originY, bool newOrigin, bool withShapes,
                     qint16 sizeFactor);
    // The kept background repainted and the layers drawn on it, no request.
    void mapLayerRedraw();
    void btnZoomIn_Click();
    void btnZoomOut_Click();
    void SliderZoom_Change(int value);
    void ZoomTimer_Timer();
    void zoomAroundCentre();
    void panByPictureOffset();
    void zoomToRectangle(double left, double top, double right, double bottom);
    void zoomToExtent();
    void SliderSymbSize_Scroll(int value);
    void SliderSymbSize_MouseUp();
    void SliderOpacity_Scroll();
    bool FndInfoShown() const { return m_fndInfoShown; }
    void setFndInfoShown(bool on) { m_fndInfoShown = on; }
    // The GetMap request of the last redraw; empty when it sent none.
    QString lastRequestUrl;
    // The zoom rectangle being dragged; emptied by every redraw.
    QRect zoomBoxRect;
    void ImageAV_Click();
    void btnPrint_Click();
    void CheckMP(const QString &koordArt) override;
    bool gettingCoordinate() const override { return m_gettingCoordinate; }
    void setGettingCoordinate(bool on) override { m_gettingCoordinate = on; }

    // The filter of the map and the go-to list: a condition over the joined
    // centre row with the values bound to its "?"; empty while "Filtern" is
    // shown.
    QString m_filterMapCondition;
    QVariantList m_filterValues;

    // --- structure tree, filter and search ---
    // Reads an excavation node's trenches, features in no trench and loose
    // find groups anew.
    void fillAsgTV(class QTreeWidgetItem *Node);
    void TVAsg_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void TVAsg_DblClick();
    void btnTvAsgAkualisieren_Click();
    void btnDrucken_Click();
    void btnFilter_Click();
    void btnSearch_Click();
    // Where "Filtern" gets its filter from: the filter dialog unless another
    // provider is set. An empty filter changes nothing.
    using FilterProvider = std::function<FindSpotFilter(QWidget *)>;
    void setFilterProvider(FilterProvider provider) { m_filterProvider = std::move(provider); }

    // The designed places of the controls (twips), by name.
    static QHash<QString, QRect> designRects();

    // --- descriptions, objects, status, sources ---
    // The height of one description box (twips) from the show button's top
    // and box 0's top.
    static int beschreibungUnit(int buttonTop, int box0Top);
    // The combined text of the sections (numbered by their place) and the
    // short description; "keine Beschreibung vorhanden" for none.
    static QString combinedDescription(const QStringList &sections, const QString &shortText);
    // Help text number (1 to 10) shipped with the program; empty when its
    // file is missing or unreadable.
    static QString helpText(int number);
    void generateBeschreibungGesamt();
    void resetBeschreibungHeights();
    void resetKoordListColor();
    void btnShowBeschreibung_Click();
    void txtBeschreibung_Click(int k);
    void ImageInfo_MouseMove(int k);
    void chkIntern_Click();
    void markFndStObj();
    void LVDetail_ItemCheck(class QTreeWidgetItem *row);
    void btnObjFndSt_Click();
    // A press (mouse released) on tab 0 "Denkmal" or 1 "Fundstelle".
    void TabStripBD_Press(int tab);
    void chkZustand_Click();
    void fillQuellen();
    void showQuelle();

    // Pointer handling of the data frame.
    void Frame1_MouseDown();
    void Frame1_MouseMove();

    // --- shape and symbol layers, one find spot on the map ---
    // The geometries in view (widened by 50 map units) as translucent
    // polygons at the opacity slider's value, then every find spot's symbol
    // (monuments haloed) with its number, the shown find spot last in its
    // colour; sizeFactor enlarges symbols and labels (the printed map).
    void DrawShapes(qint16 sizeFactor);
    // The shown find spot's coordinates of that kind: "Mittelpunkt" centres
    // the map on it, "Umriss" fills the outline, "Linie" draws it open, a
    // corner kind the rectangle of the first two corners; one point alone
    // the marker. FndStID 0 stands for the shown find spot and is written
    // back. Nothing while the map is not shown.
    void zeichneKoord(const QString &Art, bool justErase, qint32 &FndStID);
    void zeichneKoord(const QString &Art, bool justErase, qint32 &&FndStID)
    {
        zeichneKoord(Art, justErase, FndStID);
    }
    // The shown find spot's symbol at its centre point (bHighlight: in the
    // current colour, also with "nur aktuelle"; bCross: the position cross).
    void WriteSignat(bool bHighlight, bool bCross);
    void chkLayerShape_Click(int index);
    // "Flächen", "Punkte", "Text", "BD".
    QCheckBox *chkLayerShape[4] = {};
    // How many times DrawShapes ran (a redraw counter for the checks).
    int drawShapesRuns() const { return m_drawShapesRuns; }

    // --- pointer, keys and hover on the map ---
    void PictureSrc_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                              double X, double Y);
    void PictureSrc_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double X,
                              double Y);
    void PictureSrc_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double X,
                            double Y);
    void PictureSrc_DblClick();
    void PictureSrc_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void PictureSrc_KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void PictureSrc_Resize();
    // The geometry or the find spot's symbol under the pointer (picture
    // pixels) highlighted; the point set left on its find spot.
    void getFndStInfoFromMap(double x, double y);
    // Assigns the find spot to the monument shown in the register; the
    // update's result, 0 without right 21, on a find spot or for the
    // monument itself.
    Q_INVOKABLE qint32 BDZuordnen(qint32 FndStID);
    // The map's pointers: 101 grabbing hand, 102 pointing hand, 103
    // magnifier; 0 the default arrow.
    static QCursor mapCursor(int number);
    int mapPointer() const { return m_mapPointer; }
    // How many times the hover drew a highlight.
    int hoverRedraws() const { return m_hoverRedraws; }
    bool panDragging() const { return m_panDragging; }
    double mouseMapX = 0, mouseMapY = 0, mousePixX = 0, mousePixY = 0;
    bool panArmed = false;
    float panStartX = 0, panStartY = 0;
    bool zoomBoxActive = false;
    float zoomBoxAnchorX = 0, zoomBoxAnchorY = 0;
    // The geometry last hit under the pointer.
    std::shared_ptr<IShape> hoverShape;
    qint32 hoverSavedBackCol = 0, hoverSavedShapeCol = 0;
    // --- map export and print ---
    // "speichern" under the map: the map as a picture, or its find spots as
    // a point shapefile, by the chosen name's ending.
    void btnBildSpeichern_Click();
    // The map picture as it stands, with everything drawn on it; widthMm its
    // width at its resolution (0 for a picture without one). Only captures:
    // "Druck" has put the map into its print state before.
    QImage getUebersichtMap(int &widthMm) override;
    // Runs while "Druck" holds the print state, after the enlarged map is
    // drawn and before the sheet is printed; tests read the state there.
    std::function<void()> printStateProbe;
    QPushButton *btnBildSpeichern = nullptr;

private:
    void buildExportControls();
    void saveMapPicture();
    void exportMapPointsShp(const QString &name);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool previewKey(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    QString changedTitle() const override;
    QString changeAuditTable() const override { return QStringLiteral("tbFundstelle"); }
    bool checkChangedOnClose() const override { return true; }
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    void prepareNewRecord() override { clearAll(); }
    QSize sizeHint() const override;

private:
    void buildControls();
    void buildMapControls();
    void setZoomSlider();
    void restartZoomTimer();
    // Inner sizes of PicShow (the visible area) and PictureSrc (the canvas).
    QSize mapFrameSize() const;
    QSize mapPictureSize() const;
    void Form_Unload();
    // A field edit of a stored record under right 21 marks it changed.
    void fieldChanged();
    // The protocol with the window's fixed values.
    void zrNavigate(const QString &button);
    // Adds the find spot's object type once (pairs stored twice before
    // stay).
    static void insertObjectPair(qint32 fndStID, qint32 objID);
    // The object-type chooser's label, tooltip and change mark.
    void CBObject_Change();
    void showSignat();
    void wireListHandlers();
    void fillGemarkung();
    void fillBD_List();
    // The map data for the load: rows, work table, extent.
    void loadMapData();
    void fillMainTV();
    void showIntern();
    void wireDescriptionHandlers();
    void wireObjectHandlers();
    void wireSourceHandlers();
    // The one-line boxes with the text column each one stores.
    struct TextColumn
    {
        const char *column;
        QLineEdit *box;
    };
    QList<TextColumn> textColumns() const;
    // Each box takes at most what its column holds.
    void limitTextColumns();
    bool descriptionEvent(QObject *watched, QEvent *event);
    bool objectsEvent(QObject *watched, QEvent *event);
    bool sourcesEvent(QObject *watched, QEvent *event);
    // Shows the state of a monument (true) or a find spot.
    void showState(bool monument);
    bool isMapView() const;

    void buildLayerControls();
    qint32 currentFndStID() const;
    void drawShapeLayer(ErrPtnr::Scope &scope, QImage &image, const FndStZrLayers::Window &win,
                        bool areas, bool monuments, qint32 current, bool onlyCurrent);
    void drawSymbolLayer(QImage &image, qint16 sizeFactor, qint32 current, bool onlyCurrent);
    int m_drawShapesRuns = 0;
    void wirePointerHandlers();
    void setMapPointer(int number);
    void takeCoordinateFromMap();
    void monumentMenu();
    void shapeMenu();
    void clearHoverDrawing();
    QPoint m_dragFrom, m_dragPictureAt;
    bool m_panDragging = false;
    int m_mapPointer = 0;
    int m_hoverRedraws = 0;
    std::shared_ptr<IShape> m_highlightedShape;

    void buildTreeControls();
    void reopenAllFindSpots();

    // The structure tree: read level by level, opened by the mouse only.
    std::shared_ptr<class FindSpotStructureTree> m_tvAsg;
    FilterProvider m_filterProvider;
    ControlTable::Controls m_ctl;
    bool m_gettingCoordinate = false;
    bool m_fndInfoShown = false;
    bool m_inMapRedraw = false;
    bool m_unloaded = false;
    bool m_placed = false;
    // "Druck" prints the find-spot sheet whenever a stored record is shown.
    bool m_printAvailable = true;

public:
    // The controls of the register half (objectName = member name).
    QFrame *Frame1 = nullptr;
    QFrame *FrameNavigation = nullptr;
    QTabBar *TabStripBD = nullptr;
    QLineEdit *txtFSTNr = nullptr;
    QLineEdit *txtFstOrtsteil = nullptr;
    QComboBox *CBGemarkung = nullptr;
    QLineEdit *txtBezeichnung = nullptr;
    QLineEdit *txtFstFlur = nullptr;
    QPlainTextEdit *txtKurzBeschr = nullptr;
    QLineEdit *txtFstFlurstueck = nullptr;
    QLineEdit *txtFstFlurName = nullptr;
    QLineEdit *txtFstIdent = nullptr;
    QCheckBox *chkIntern = nullptr;
    QLabel *lblIntern = nullptr;
    QLineEdit *txtFndOrt = nullptr;
    QLineEdit *txtFstGrundbesitzer = nullptr;
    QPlainTextEdit *txtBeschreibung[9] = {};
    QPlainTextEdit *TxtBeschreibungGesamt = nullptr;
    QPushButton *btnShowBeschreibung = nullptr;
    QPushButton *btnObjFndSt = nullptr;
    QComboBox *CBObject = nullptr;
    QLabel *lblSig = nullptr;
    QComboBox *CB_BD = nullptr;
    QCheckBox *chkZustand[2] = {};
    ListView *LVDetail = nullptr;
    ListView *LVFndStKoord = nullptr;
    ListView *LVQuellenFndSt = nullptr;
    QTreeWidget *TVAsg = nullptr;
    QPushButton *btnTvAsgAkualisieren = nullptr;
    QPushButton *btnDrucken = nullptr;
    QPushButton *btnFilter = nullptr;
    QFrame *ShapeFilter = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    QRadioButton *OptAuswertung[2] = {};
    QComboBox *CBStrasse[2] = {};
    QCheckBox *chkFndStAnzeigeAlle = nullptr;
    QComboBox *CBAsgNr = nullptr;
    QPushButton *btnGehZu = nullptr;
    QPushButton *btnPrint = nullptr;
    // The map half.
    QFrame *PicShow = nullptr;
    MapCanvas *PictureSrc = nullptr;
    QComboBox *cbMapLayer = nullptr;
    QPushButton *btnZoomIn = nullptr;
    QPushButton *btnZoomOut = nullptr;
    QSlider *SliderZoom = nullptr;
    QSlider *SliderSymbSize = nullptr;
    QSlider *SliderOpacity = nullptr;
    QLabel *lblOpacity = nullptr;
    QTimer *ZoomTimer = nullptr;
    HTTP *wmsClient = nullptr;

    // --- coordinate list, views, layout and address zoom ---
public:
    // The shown find spot's points, kind by kind, then "neu...".
    static QString koordListSql();
    void LVFndStKoord_DblClick();
    void LVFndStKoord_MouseDown(Qt::MouseButton button, const QPoint &pos);
    // The last press on the coordinate list was with the right button.
    bool koordListRightButton = false;
    // 0 "Organisation" (the tree), 1 "Karte" (the map).
    void OptAuswertung_Click(qint16 index);
    void chkFndStAnzeigeAlle_Click();
    // The map frame is enlarged whenever it is not 7560 twips wide.
    bool mapEnlarged() const;
    // The layout, when the window is not minimised and above 1000 x 650
    // pixels.
    void Form_Resize();
    void resizeControls();
    // A control's place in twips as the window keeps it.
    QRect zrPlaceOf(const QString &name) const;
    // Key handler of both address choosers (0 street, 1 house number);
    // KeyAscii becomes the code passed on.
    void CBStrasse_KeyPress(int index, qint16 &KeyAscii);
    void ZoomAdress(qint32 AdressID);
    void ZoomHaus(qint32 HausID);
    QFrame *frameControlButtons = nullptr;
    QLabel *ImageAV = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void wireKoordList();
    void openKoordEntry();
    void buildViewControls();
    void setZrViewControls(bool mapView);
    class QCheckBox *layerBox(int index) const;
    void zrPlace(const QString &name, const QRect &twips);
    void layoutMapTools();
    // The layer boxes at the layout's places beside "nur aktuelle".
    void placeLayerBoxes();
    void placeOnMap();
    // The places the layout would give now; empty when the window is not
    // laid out at its size.
    QHash<QString, QRect> laidOutPlaces() const;
    QWidget *outerWindow() const;
    void wireStreetChoosers();
    // The places of the controls in twips, by objectName.
    QHash<QString, QRect> m_zrPlaces;
};
