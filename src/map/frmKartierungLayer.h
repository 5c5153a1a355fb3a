#pragma once

#include "MapEditState.h"
#include "MapLayerFile.h"
#include "MapLayerList.h"
#include "MapPointerDispatch.h"
#include "MapRenderer.h"
#include "MapView.h"
#include "SelectionQuery.h"
#include "core/db/Recordset.h"
#include "pictures/mHelpPic_load.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <QPointF>
#include <memory>
#include <optional>

class HTTP;
namespace MapFetch {
class Readers;
}
class IShape;
class MapCanvas;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class QTabBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class AsgTree;
class clsShapes;

// The map window (document 43, caption "Kartierung"): the geometries of the
// records over a web-map background, with zoom, pan, the layer list, the
// search-result entry point and the coordinate pick. There is one window;
// other windows reach it through the opener and the public procedures below.
class frmKartierungLayer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int gettingCoordinate READ gettingCoordinate WRITE setGettingCoordinate)
    Q_PROPERTY(QString txtTags READ txtTags WRITE setTxtTags)
    Q_PROPERTY(bool CheckShowMe READ CheckShowMe WRITE setCheckShowMe)
    Q_PROPERTY(bool FndInfoShown READ FndInfoShown WRITE setFndInfoShown)

public:
    explicit frmKartierungLayer(QWidget *parent = nullptr);
    ~frmKartierungLayer() override;

    // --- Entry points of other windows ------------------------------------
    // Shows a search result: its statement with its bound values; rows carry
    // ShapeKoordX and ShapeKoordY. An empty result leaves the window as it is.
    Q_INVOKABLE void FndKartierung(const QString &sSql, bool einzelFund,
                                   const QVariantList &values = {});
    // Centres the view on a map point; redraws when loadWMS.
    Q_INVOKABLE void WMSMoveTo(double XKoord, double YKoord, bool loadWMS);
    // Fits the view to the geometries of an excavation.
    Q_INVOKABLE void WMSSetAsgExtens(qint32 asgID);
    // Checks or unchecks every entry of the layer list; a full redraw 1 s later.
    Q_INVOKABLE void settAllLayer(bool bEnabled);
    // A full redraw 1 s later.
    Q_INVOKABLE void ReloadDrawing();
    // Makes an excavation the current row of asgRs.
    Q_INVOKABLE void geheZu(const FieldValue &iAsgID, bool report);
    // The wheel hook's call for every wheel message over the window.
    Q_INVOKABLE void MouseWheel(qint32 MouseKeys, qint32 Rotation, qint32 Xpos, qint32 Ypos);

    int gettingCoordinate() const { return m_gettingCoordinate; }
    void setGettingCoordinate(int mode) { m_gettingCoordinate = mode; }
    QString txtTags() const { return m_txtTags; }
    void setTxtTags(const QString &tags);
    bool CheckShowMe() const { return m_checkShowMe; }
    void setCheckShowMe(bool on);
    bool FndInfoShown() const { return m_fndInfoShown; }
    void setFndInfoShown(bool on) { m_fndInfoShown = on; }

    // --- Redraw -------------------------------------------------------------
    // Redraws everything: the background from the chosen server, the layers,
    // the scale bar and the scale in the status bar; stores the view as the
    // last position.
    void loadFromWMS(double originX, double originY, bool setOrigin, bool withShapes,
                     qint16 scaleBarFactor);
    void fullRedraw() { loadFromWMS(1, 1, false, true, 1); }
    // Paints the kept background back and draws the layers again.
    void layerRedraw(bool recomputeFound);
    QString getCheckedLayerNames() const;
    // Draws the geometries of the checked kinds onto the canvas picture and
    // keeps them in mShapes (the query result in RS); with refresh the
    // selection is dropped and the picture committed at the end. In SVG
    // mode the coordinates are thousandths of pixels and nothing is drawn.
    void DrawShapes(bool refresh, bool svgMode = false);
    // The labels of mShapes whose label entry is checked.
    void drawShapeLabels(qint16 &factor);
    // Rebuilds this session's drawing colours for the groups to show.
    void applyTagColors(const QStringList &tags);
    // What a drawing of the current window depends on, the fetch's catalog
    // answers included.
    MapRenderer::RenderState renderState() const;
    // The same without asking the database: for drawing what is already
    // fetched (labels, the search-result layer).
    MapRenderer::RenderState drawingState() const;
    // The kept background with the kept geometry layer laid over it at the
    // slider's opacity, then symbols and labels: nothing is fetched.
    void opacityRedraw();
    // Draws the search-result layer over the picture and commits it; the
    // drawn objects stay in foundShapes.
    void DrawFoundShapes(qint16 factor);
    void drawFoundShapeLabels(qint16 factor);
    std::shared_ptr<clsShapes> foundShapes;
    // The georeferenced pictures over the background (opaque without one),
    // listed in rsGeoPics; the result is the background then.
    void loadGeoPics(quint8 opacity);
    // Marks a map point on the picture until its next clear: a red dot in
    // a black cross, the only one at a time. x and y come back as pixels.
    // Always false.
    bool showCrossOnMap(double &x, double &y);
    bool crossShown = false;
    // The tool row's handlers.
    void SliderOpacity_MouseUp();
    void SliderSymbSize_Scroll();
    void SliderSymbSize_MouseUp();
    void SliderTxtSize_Change();
    void TSKartierungsmodus_Click(int tabIndex);
    void chkLayerShape_Click();
    void chkFndStAnzeigeAlle_Click();
    double calcScale() const;

    // --- Layout -------------------------------------------------------------
    // The rectangles (twips, each relative to its parent) of the controls for
    // a window of this size, from their current rectangles. Pure.
    static QHash<QString, QRect> arrangeControls(const QSize &windowTwips,
                                                 const QHash<QString, QRect> &current,
                                                 double frameMargin);
    // The layout as the window applies it on resize; false when it did not
    // run (size unchanged, 15000 twips wide or less, main window minimised).
    bool applyLayout(bool mainMinimised = false);

    // --- Server list and layer list -------------------------------------------
    void loadMapLayers();
    void fillMapLayerCombo();
    void fillLayerList();
    MapLayerEntry getMapLayerByName(const QString &name) const;
    void cbMapLayer_Click();
    void checkMapEPSG();

    // --- View ---------------------------------------------------------------
    void btnZoomIn_Click();
    void btnZoomOut_Click();
    void wheelZoom(qint32 rotation);
    void applyZoom();
    void zoomToRectangle(double x1, double y1, double x2, double y2);
    void zoomToFoundExtent();
    void panByPictureOffset();
    void btnGehZu_Click();
    QSize viewSize() const;   // inner size of PicShow
    QSize canvasSize() const; // size of PictureSrc

    // --- Editing -------------------------------------------------------------
    static bool mayEditShape(qint32 shapeKind, qint32 fndStID, qint32 bezID);
    static bool mayEditShape(const IShape *shape);
    void clearSelectionObjects();
    void clearFoundShapes();

    // Pointer input on the canvas (button 1 left, 2 right; shift 1 Shift,
    // 2 Ctrl, 4 Alt added; canvas pixels).
    void PictureSrc_MouseDown(int button, int shift, double x, double y);
    void PictureSrc_MouseMove(int button, int shift, double x, double y);
    void PictureSrc_MouseUp(int button, int shift, double x, double y);
    void PictureSrc_DblClick();
    void PictureSrc_KeyDown(int keyCode, int shift);
    void PictureSrc_KeyUp(int keyCode, int shift);
    // The dispatch's view of the window besides the editing state.
    MapPointerDispatch::Context pointerContext() const;
    // The map picture again with the geometries drawn anew, the selection
    // emptied.
    void editRedraw();

    // Creating geometries: "Anlegen" / "BK anlegen" start, "Fertig"
    // finishes, "Abbrechen" cancels.
    void cmdShapeAnlegen_Click();
    void cmdCancelShape_Click();
    // Gets or creates the row of the geometry to draw and makes it
    // editShapeID; ok when a ShapeID was obtained.
    void newShapeForObject(qint32 fndStID, qint32 bezID, qint32 kind, const QString &name,
                           qint32 colour, qint32 shapeTyp, qint32 parentID, bool &ok);
    // Paints a stored geometry in red over the picture and makes it
    // drawnShape; without vertices nothing changes.
    void drawShapeByID(qint32 shapeID, qint32 sizeFactor, bool clearFirst);

    // The object choice: kind, excavation (or find spot) and record.
    void cbObjektAuswahl_Click();
    void CBMassnahmeObj_Click();
    void cbObjekte_Click();
    // Enter in one of the three combos (typing completes through the
    // type-ahead): with an entry chosen, the entry under the text again and
    // its selection handler.
    void objectComboEnter(QComboBox *combo);
    void fillAsgNr();
    void fillBD_List();
    void fillSchnittList(qint32 asg);
    void fillFlaecheList(qint32 asg);
    void fillProfilList(qint32 asg);
    void fillBefundList(qint32 asg);
    void fillFundList(qint32 asg);
    void fillEFundList(qint32 asg);
    void setCombosToShape();
    void cmdLayer_Click();

    // Go to a typed coordinate; bind a geometry to the current excavation's
    // find spot; the window's record reader, which reads nothing.
    void geheZuKoordinate();
    // The typed answer of the go-to as easting and northing; none when it
    // is no pair of numbers with decimal points.
    static std::optional<QPointF> parseGoToCoordinate(const QString &typed);
    qint32 NewFndStIDForShape(qint32 ShapeID);
    bool leseDaten();

    // Operations the pointer rows already reach; each does nothing yet but
    // what its comment says.
    void placeVertex(double x, double y);            // Shift + left while drawing
    void bindShapeToObject(double x, double y);      // Ctrl + Shift + right
    void showShapeContextMenu(double x, double y);   // right on a geometry
    void leftClickOnMap(double x, double y);         // pans when nothing is under it
    void openShapeRecord();                          // double-click on a geometry
    void finishInnerContourAndStartNext();           // Enter while an inner contour is drawn
    void previewKoordMove(qint32 x, qint32 y);
    void previewShapeMove(qint32 x, qint32 y);
    void snapToNearestKoord(double &x, double &y, qint32 tolerance);
    void getFndStInfoFromMap(double x, double y, bool big);
    // Moves the whole geometry so that its vertex lies at (x, y); false when
    // nothing was written.
    bool moveShapeByKoord(qint32 shapeID, qint32 koordNumber, double x, double y);

    // --- Selection ------------------------------------------------------------
    // Toggles a drawn geometry: a selected one leaves, a drawn one joins (in
    // red); the selection is drawn either way.
    void addShapeToSelection(qint32 shapeID);
    // Toggles every geometry of the shown kinds whose bounding box lies
    // wholly inside the rectangle of two opposite canvas corners.
    void AddShapesInRectToSelection(qint32 x1, qint32 y1, qint32 x2, qint32 y2,
                                    qint32 symbolFactor);
    // The selected geometries over the picture: fills, inner contours and
    // feature outlines through a buffer copied back opaque, symbols on top.
    void drawSelection();
    // The composed map again: background, kept geometry layer at the
    // slider's opacity, symbols and labels.
    void repaintMap();
    // True without a remembered main contour, else when a point lies in it.
    bool isInClipShape(const PointList &points) const;
    // The selection statement's inputs for a canvas rectangle.
    SelectionQuery::State selectionState(qint32 x1, qint32 y1, qint32 x2, qint32 y2) const;
    void clearSelection();
    // The selected objects, in the order of SSLShapes' ids; none before the
    // first selection.
    std::shared_ptr<clsShapes> selectedShapes;
    mHelpPic::BackBufferSlot selectionBuffer;

    // --- Coordinate tree ----------------------------------------------------------
    // Lists the outer geometries of kind `kind` of record `id`, oldest change
    // first; their vertices and inner contours are read on expansion.
    void fillKoordTV(qint32 id, qint32 kind);
    // Reads a node's children by its Tag ("GRP" vertices and inner
    // contours, "KOO" the values); other nodes keep theirs.
    void fillChildTVNodeFund(QTreeWidgetItem *node);
    void TVKoordinaten_MouseDown(int button, const QPoint &at);
    void TVKoordinaten_MouseUp(int button, const QPoint &at);
    void TVKoordinaten_DblClick();
    // Drag and drop of a vertex node: the dragged text is its key.
    QString treeDragStart();
    void treeDragOver(QTreeWidgetItem *target, bool left);
    void treeDrop(const QString &text, QTreeWidgetItem *target);
    struct VertexMove
    {
        qint32 shapeID = 0;
        qint32 from = 0;
        qint32 to = 0;
    };
    // The renumbering a drop asks for: the dragged vertex's geometry, its
    // number and the number it goes after (1 on a geometry node); none on
    // any other target.
    static std::optional<VertexMove> treeDropMove(const QString &text,
                                                  const QTreeWidgetItem *dragged,
                                                  const QTreeWidgetItem *target);
    // x, y and z of a vertex node's value nodes, decimal points, joined by ",".
    static QString vertexValuesTag(const QTreeWidgetItem *vertex);
    // Removes every node of the tree.
    void clearKoordTree();
    std::shared_ptr<AsgTree> koordTree;

    // --- Keyboard commands ------------------------------------------------------
    // The count of stored vertices of a geometry.
    static qint32 vertexCount(qint32 shapeID);
    // F9: the current geometry's ids on the clipboard and in a message.
    void showShapeInfo();
    // F10: the current geometry becomes an outer contour.
    void convertToOutline();
    // F12: the selected inner contours, or the current one, become children
    // of the outline remembered with F11.
    void assignInnerContours();
    // Delete: the selection, or the current geometry, after a question.
    void deleteChosenShapes();
    // S: the outline being drawn is closed with its first vertex.
    void closeDrawnOutline();
    // Backspace released while an outline or line is drawn.
    void removeLastDrawnVertex();
    // Delete makes the current geometry current in the tree and combos first.
    void makeCurrentBeforeDelete();

    // --- Searching geometries by name -------------------------------------------
    // Ctrl+F: asks for a name ("*" any text) and shows the outer geometries
    // of that name in view as the search-result layer; their list is kept.
    void searchInShapes();
    // Zooms to the next hit of the last search.
    void searchInShapesGoOn();
    // F3: the next hit, or a new search once the hits are used up.
    void searchNextShape();
    // The LIKE pattern of a typed name.
    static QString shapeSearchPattern(const QString &typed);
    // The hits of the last search, on the next one to show.
    Recordset rsShapeSearch;

    // >>> i79
    // The current geometry and its vertex markers (9 x 9 squares, kind 101,
    // BezID the vertex number) drawn over the map picture.
    void highlightShape(qint32 shapeID);
    void selectShapeByID(qint32 shapeID);
    void showKoordMarkers();
    void drawKoordMarkers(bool clearFirst);
    void selectShapeInTree();
    // The stored coordinates behind a marker, of a geometry's first vertex;
    // x and y unchanged when there is no such vertex.
    void getMarkerKoord(const IShape *marker, double &x, double &y);
    void getFirstShapeKoord(qint32 shapeID, double &x, double &y);
    // The stored vertex nearest to (x, y) within radius, of the geometries
    // of excavations in the map's coordinate system (epsg; 0 any vertex);
    // ties by ShapeID and vertex number. boxFirst limits the search to the
    // square around the circle first, which an index answers.
    static std::optional<QPointF> nearestStoredKoord(double x, double y, double radius,
                                                     qint32 epsg, bool boxFirst = true);
    // Draws the inner contours of a geometry in the colour; true.
    bool highlightInnerContours(qint32 shapeID, qint32 colour);
    // The drawn geometry with that ShapeID, none when it is not drawn. A
    // picture's frame carries the picture's number, never a geometry's.
    std::shared_ptr<IShape> drawnGeometry(qint32 shapeID) const;
    // The geometry highlighted by the hover (0 none); the vertex snapping
    // marked last.
    qint32 hoverShapeID = 0;
    double lastSnapX = 0;
    double lastSnapY = 0;
    // <<< i79

    // >>> mapexport
    // --- Map export ---------------------------------------------------------------
    // "speichern...": the save dialog, then the export the name's last three
    // letters choose.
    void btnBildSpeichern_Click();
    void saveMapAs();
    // Every checked kind entry's shapefile set beside the name, then "Die
    // Dateien wurden gespeichert." when every writer ran to its end.
    void SaveSHP(const QString &fileName);
    // The writer of the kind; true when it ran to its end (also for a kind
    // without a writer).
    bool saveSingleSHP(const QString &fileName, qint32 kind);
    // >>> mapsave
    // The drawn map as a picture of the name's ending, then the question
    // whether to open it; false when another output runs. Throws
    // SedimoError when the picture cannot be written.
    bool saveMapPicture(const QString &fileName);
    // The map drawn for the document, the labels question, the document
    // and its legend; the map is drawn normally again at the end, also
    // after an error. Throws SedimoError.
    void saveMapSvg(const QString &fileName);
    // The document around the content under the name, and in tag mode the
    // legend beside it; 0. Throws SedimoError (nothing written when the
    // background picture cannot be read).
    qint32 SaveSVG(const QString &content, const QString &fileName);
    // <<< mapsave
    // The ten shapefile writers; true when the writer ran to its end.
    bool SHP_saveBDPoly(const QString &fileName);
    bool SHP_saveAsgPoly(const QString &fileName);
    bool SHP_saveSchnittPoly(const QString &fileName);
    bool SHP_saveFndStPoint(const QString &fileName);
    bool SHP_saveAsgPoint(const QString &fileName);
    bool SHP_SavePlanumPoly(const QString &fileName);
    bool SHP_SaveBfnPoly(const QString &fileName);
    bool SHP_saveBfnPoint(const QString &fileName);
    bool SHP_saveFndPoint(const QString &fileName);
    bool SHP_saveEFndPoint(const QString &fileName);
    // The geometries of the checked kinds (all when none or all are
    // checked), or those of the search result shown, as one DXF drawing;
    // then the question whether to open it.
    void ExportShapesToDXF(const QString &fileName);
    void ExportFoundShapesToDXF(const QString &fileName);
    // The feature outlines, all of them or those of the search result
    // shown, as a scan-project XML file; then the same question.
    void ExportShapesToXML(const QString &fileName);
    void ExportFoundShapesToXML(const QString &fileName);
    // Releasing the right button over "speichern..." (button 2) starts the
    // tile export: seven answers, then the grid's tiles fetched from the
    // chosen server and saved with world files in the data folder.
    void btnBildSpeichern_MouseUp(int button, int shift, int x, int y);
    // A right-button release does not click the button: a filter on it
    // hands every release to btnBildSpeichern_MouseUp.
    void installTileExportTrigger();
    void exportMapTiles();
    // One tile; true when its picture and world file were saved.
    bool saveMapTile(const QString &baseName, qint32 x, qint32 xPlusL, qint32 yPlusL,
                     qint32 size);
    // <<< mapexport

public slots:
    void LayerTimer_Timer();
    void ZoomTimer_Timer();

public:
    // Controls (objectName = member name).
    QFrame *Frame1 = nullptr;
    QFrame *PicShow = nullptr;
    MapCanvas *PictureSrc = nullptr;
    QComboBox *cbMapLayer = nullptr;
    QListWidget *LVDetail = nullptr;
    QPushButton *cmdLayer = nullptr;
    QCheckBox *chkLayerShape[4] = {};
    QCheckBox *chkFndStAnzeigeAlle = nullptr;
    QLabel *lblSliderSymbSize = nullptr;
    QLabel *lblTxtSize = nullptr;
    QLabel *lblSlider = nullptr;
    QSlider *SliderSymbSize = nullptr;
    QSlider *SliderTxtSize = nullptr;
    QSlider *SliderOpacity = nullptr;
    QPushButton *btnBildSpeichern = nullptr;
    QPushButton *cmdGroup = nullptr;
    QPushButton *cmdAnzeige = nullptr;
    QTabBar *TSKartierungsmodus = nullptr;
    QPushButton *btnZoomIn = nullptr;
    QPushButton *btnZoomOut = nullptr;
    QFrame *frameControlButtons = nullptr;
    QComboBox *CBAsgNr = nullptr;
    QPushButton *btnGehZu = nullptr;
    QTreeWidget *TVKoordinaten = nullptr;
    QComboBox *cbObjektAuswahl = nullptr;
    QComboBox *cbObjekte = nullptr;
    QComboBox *CBMassnahmeObj = nullptr;
    QPushButton *cmdShapeAnlegen = nullptr;
    QPushButton *cmdCancelShape = nullptr;
    QTimer *LayerTimer = nullptr;
    QTimer *ZoomTimer = nullptr;

    // State shared by the layers (see the layer parts).
    MapView view;
    HTTP *wmsClient = nullptr;
    Recordset asgRs;
    Recordset RS;
    // The extra server connections of the geometry fetch (opened at the
    // first fetch that uses them, closed with the window).
    std::shared_ptr<MapFetch::Readers> fetchReaders;
    Recordset foundRs;
    Recordset rsGeoPics;
    QList<MapLayerEntry> mapLayers;
    MapLayerEntry curMapLayer;
    MapLayerList::State layerState;
    int layerKindLast = 8;
    int mapMode = 1;
    QString lastPosRestored;
    bool reloadPending = false;
    bool foundShown = false;
    bool foundAreEinzelFunde = false;
    QString wmsImageFile;
    QString wmsUrl;
    bool wmsGrey = false;
    QString wmsLayerNames;
    // The address of the last GetMap request sent ("" when none was).
    QString lastRequestUrl;
    // The editing state; the names the view and the layers read of it.
    MapEditState edit;
    double &mouseMapX = edit.mouseMapX;
    double &mouseMapY = edit.mouseMapY;
    qint32 &editShapeID = edit.editShapeID;
    bool &snapping = edit.snapOn;
    qint32 editState = 0;
    // The selected geometries (ids; the renderer's objects come with the
    // drawing layers).
    QList<qint32> SSLShapes;
    int lastWidth = 0, lastHeight = 0;
    mHelpPic::MapPicture mapPicture;
    // The geometries drawn last (hit tests, labels, export) and the back
    // buffer their fills were blended through.
    std::shared_ptr<clsShapes> mShapes;
    mHelpPic::BackBufferSlot shapeBuffer;
    // Whether the last drawing ran in group mode.
    bool tagModeDrawn = false;
    // >>> mapexport
    // The shapefile save said once that some kinds have no writer.
    // <<< mapexport

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void connectToolRow();
    void formLoad();
    void formUnload();
    void formActivate();
    QHash<QString, QRect> currentRects() const;
    QWidget *controlByName(const QString &name) const;
    void requestFullRedraw();
    void LVDetail_ItemCheck(QListWidgetItem *item);
    void LVDetail_MouseUp(int button);
    void answerPick();
    void startPanning(double x, double y);
    void copyPositionToClipboard();
    void addMeasurePoint(double x, double y);
    // Enter while the feature data dialog waits for a value: the measured
    // length goes to it and measuring ends.
    void handLengthToFeatureDetail();
    // Esc: selection, markers, marked outline, measuring and the remembered
    // outline are dropped; the drawing and a coordinate pick go on.
    void escapeMap();
    void endVertexDrag(double x, double y, bool wholeShape);
    void connectObjectChoice();
    void fillObjectList(qint32 kind, qint32 asg);
    void toggleSelected(const std::shared_ptr<IShape> &shape);
    void connectKoordTree();
    static bool storedVertex(const QTreeWidgetItem *node, double &x, double &y);
    void wipeCross();
    void redrawAfterTreeChange();
    void chooseShapeFromTree(qint32 shapeID);
    QTreeWidgetItem *koordNodeByKey(const QString &key) const;
    void moveVertexInOrder(const VertexMove &move);
    bool assignParent(const IShape &shape);
    static bool deleteOneShape(const IShape &shape);
    // Background, kept geometry layer at the slider's opacity, symbols and
    // labels, kept as the canvas' persistent picture.
    void paintComposedMap();
    void showSnapText();
    void keepPreviousBackground();
    void paintPreviousBackground();

    int m_gettingCoordinate = 0;
    QString m_txtTags;
    bool m_checkShowMe = false;
    bool m_fndInfoShown = false;
    bool m_loaded = false;
    bool m_inRedraw = false;
    // The last downloaded picture and the view it was fetched for: painted
    // at its map place when a request times out.
    QImage m_lastBackground;
    mHelpPic::WorldArray m_lastBackgroundWorld;
    // The georeferenced picture files refused and reported while the window
    // is open: each is reported once, not at every redraw.
    QStringList m_reportedGeoPics;
    // Dragging the canvas for panning: where the press was and where the
    // canvas stood (PicShow's pixels).
    QPoint m_panStart;
    QPoint m_canvasStart;
};
