#pragma once

#include "IFindSpotMapOwner.h"
#include "core_ui/RecordForm.h"
#include "pictures/mHelpPic_load.h"
#include "pictures/mHelpPic_world.h"

#include <QPointF>
#include <QRectF>
#include <QVariantList>
#include <QVector>
#include <memory>

class FindSpotLists;
class ImageView;
class QScrollBar;
class QTimer;
class QToolButton;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;

// The register of find spots: one row of tbFundstellen at a time, with its
// designation, state marks, administrative units, map sheets, monument type,
// parcel data and nine description lines. rs is list and edited record at
// once. Showing a find spot makes it and its first excavation current for
// every other window. Right 21 guards adding and storing.
class frmFndStelle : public RecordWindow, public IFindSpotMapOwner
{
    Q_OBJECT
public:
    explicit frmFndStelle(QWidget *parent = nullptr);
    ~frmFndStelle() override;

    // --- spine ---
    // Shows the find spot with this FndStID (0: a message; not in rs: a
    // message and the shown row stays). Unsaved edits are asked about first;
    // when the answer keeps them, nothing moves.
    Q_INVOKABLE void geheZu(qint32 iFndStID);
    bool checkChanged() override;
    // Refills the go-to list with every find spot.
    void fillFSTNr();

    // --- record ---
    bool leseDaten() override;
    bool SchreibeDaten() override;
    // Empties the window for a new row; the designation mask is set.
    void clearAll();
    // The parcel identifier ("03" + official district number + "-" + Flur +
    // "-" + Flurstück); empty unless district, Flur and Flurstück are set.
    static QString parcelIdentifier(const FieldValue &gemarkNr, const QString &flur,
                                    const QString &flurstueck);

    // --- lists (the lists module fills them) ---
    void fillTK25();
    void fillDGK5();
    void fillFSTObj();
    qint16 getSignatChar(qint32 sigID);
    QString getTK25Name(qint32 id);
    QString getDGK5Name(qint32 id);

    // --- description lines ---
    void generateBeschreibungGesamt();
    void resetBeschreibungHeights();
    void resetKoordList();
    // The combined text of the nine lines ("n) text" and an empty line each).
    static QString combinedDescription(const QStringList &lines);
    // The hint text of line n (1 to 9); empty when its file is missing or
    // unreadable.
    static QString lineHint(int n);

    // --- parts that come with the coordinates, map and tree ---
    void fillMainTV();

    // The linked sources of the shown find spot.
    void fillQuellen();
    // Their statement; the find spot's id is its one bound value.
    static QString sourcesSql();

    bool beschreibungEnlarged = false;
    bool koordListEnlarged = false;

    void btnSpeichern_Click();
    void btnAdd_Click() override;
    void btnAktualisieren_Click() override;
    void btnDelete_Click() override;
    void moveButton_Click(const QString &name) override;
    // Prints the find-spot sheet of the shown find spot.
    void btnPrint_Click();
    // The go-to button released with this mouse button.
    void btnGehZu_MouseUp(Qt::MouseButton button);
    // The search box's button: in the map view a jump to a coordinate, in
    // the Organisation view a search in the structure tree.
    void btnSearch_Click();
    // A click on the symbol label prints the catalogue of all monument types
    // with their symbols.
    void lblSig_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;
    QString changeAuditTable() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The window area gives the window its design size.
    QSize sizeHint() const override;

private:
    void buildControls();
    void buildRecordControls(QFrame *frame);
    void buildDescriptionControls(QFrame *frame);
    void setWriteRights();
    bool isMapView() const;
    // A field edit outside add mode marks the record changed.
    void fieldChanged();
    // A list's choice from the row's id column (FindSpotLists::List): Null,
    // and 0 unless zero counts, give no choice; the cascade follows.
    void chooseFromRow(int which, const FieldValue &value, bool zeroIsValue);
    void txtFSTNr_KeyPress(QKeyEvent *event);
    void txtBeschreibung_Click(int index);
    void btnShowBeschreibung_Click();
    void showLineHint(int index);
    // The hover pop-up follows the mouse over the window, its data frame and
    // the description lines: a line number shows its hint, the rest close it.
    void wireHoverPopup();
    bool hoverEvent(QObject *watched, QEvent *event);
    // Fills the four administrative-unit lists (parents first).
    void fillUnitLists();
    void buildSourceHandlers();
    void sourceMouseDown(const QPoint &pos);
    // Opens the source window on the find spot's sources, at the selected one.
    void showSelectedQuelle();
    // geheZu after the caller asked about unsaved edits.
    void showFindSpot(qint32 iFndStID);
    // Cancels what was written into rs and not stored by a save command.
    void dropUnsavedRowEdit();

    QFrame *Frame1 = nullptr;
    QLineEdit *txtFSTNr = nullptr;
    QLineEdit *txtFstIdent = nullptr;
    QCheckBox *chkZustand[4] = {};
    QComboBox *CBRegBez = nullptr;
    QComboBox *CBKreis = nullptr;
    QComboBox *CBGemeinde = nullptr;
    QComboBox *CBGemarkung = nullptr;
    QLineEdit *txtFstOrtsteil = nullptr;
    QLineEdit *txtFstFlur = nullptr;
    QLineEdit *txtFstFlurstueck = nullptr;
    QLineEdit *txtFstFlurName = nullptr;
    QLineEdit *txtFstGrundbesitzer = nullptr;
    QComboBox *CBTK25 = nullptr;
    QComboBox *CBDGK5 = nullptr;
    QComboBox *CBObject = nullptr;
    QLabel *lblTK25 = nullptr;
    QLabel *lblDGK5 = nullptr;
    QLabel *lblSig = nullptr;
    FindSpotLists *m_lists = nullptr;
    QLineEdit *txtBezeichnung = nullptr;
    QPlainTextEdit *txtBeschreibung[9] = {};
    QLabel *lblBeschreibZeile[9] = {};
    QPlainTextEdit *TxtBeschreibungGesamt = nullptr;
    QPushButton *btnShowBeschreibung = nullptr;
    ListView *LVFndStKoord = nullptr;
    ListView *LVQuellenFndSt = nullptr;
    QRadioButton *OptAuswertung[2] = {};
    QTreeWidget *TVAsg = nullptr;
    QPushButton *btnTvAsgAkualisieren = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    QComboBox *CBAsgNr = nullptr;
    QPushButton *btnGehZu = nullptr;
    QPushButton *btnPrint = nullptr;

    // Structure tree and filter
public:
    // The tree's handlers, public so that tests reach them as the events do.
    // (The elaborated "class" names declare the tree's types for this block.)
    // Reads an excavation node's trenches, features in no trench and loose
    // find groups anew.
    void fillAsgTV(class QTreeWidgetItem *Node);
    void TVAsg_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void TVAsg_DblClick();
    void btnTvAsgAkualisieren_Click();
    void btnDrucken_Click();
    // Switches the filter on (caption "Filtern") or off ("Filter AUS").
    void btnFilter_Click();

    // The filter in force; all empty while the caption reads "Filtern".
    // m_filterCondition: the condition over tbFundstellen for rs (a
    // coordinate window as EXISTS over the find spot's coordinates);
    // m_filterMapCondition: the same over the centre-point row that the map
    // list joins (tbFundstellen with tbFndStKoord; rsMap and the export);
    // m_filterValues: the values bound to the "?" of either, in order. A
    // statement appends a condition with " AND " and binds m_filterValues;
    // nothing of the filter is ever spliced into statement text.
    QString m_filterCondition;
    QString m_filterMapCondition;
    QVariantList m_filterValues;

private:
    // Enables the tree, adds "Struktur drucken" and "Filtern", wires events.
    void buildTreeControls();
    // Reopens rs on every find spot and shows the current one.
    void reopenAllFindSpots();

    // The structure tree. A node may be opened (and read) after a press of
    // any but the right button and a release of the right one; any other
    // release forbids it, so the keyboard alone opens no node.
    std::shared_ptr<class FindSpotStructureTree> m_tvAsg;
    QPushButton *btnDrucken = nullptr;
    QPushButton *btnFilter = nullptr;

    // Coordinates
public:
    // The coordinate list of the shown find spot (kind text, easting,
    // northing, height; first the row "neu...") and the owner's side of the
    // coordinate dialog. The map's drawing joins with the map.
    Q_INVOKABLE void KoordinatenFuellen() override;
    void CheckMP(const QString &koordArt) override;
    void zeichneKoord(const QString &art, bool eraseOnly) override;
    bool gettingCoordinate() const override { return m_gettingCoordinate; }
    void setGettingCoordinate(bool on) override { m_gettingCoordinate = on; }
    void RefreshMapKoord() override;
    // The list's statement: the find spot's id is its one bound value.
    static QString koordListSql();
    // The last press on the list was made with the right button.
    bool koordListRightClick = false;
    void LVFndStKoord_DblClick();
    void LVFndStKoord_MouseDown(Qt::MouseButton button, const QPoint &pos);

private:
    void buildKoordList();
    // Opens the coordinate dialog for the selected row ("neu...": a new one).
    void openKoordDialog();
    bool m_gettingCoordinate = false;

    // Map
    // The map half: the sheet picture with its world file, the find-spot
    // symbols and geometry drawn into it, zoom, hover, pick and saving.
public:
    // The kinds of map picture shown (mapKind).
    enum MapKind { MapBlank = -1, MapLndKr = 1, MapDGK5 = 5, MapTK25 = 25, MapLuBi = 100 };
    // Loads the picture of a sheet (kind 25, 5, 100 or 1), falling back to
    // the district map, then to a grey blank. True when the sheet's own
    // picture was loaded or is already shown.
    bool loadPicFromMapPath(const QString &picName, int kind);
    // What the record reader does after each record while "Karte" is shown:
    // the shown sheet kind sticks while the record has a sheet of that kind.
    void reloadMapForRecord();
    // The map for the printed sheet: switches to "Karte" at 100 % and gives
    // the bitmap with the current find spot's marker.
    QImage getUebersichtMap();
    // Draws the symbols of all find spots on the picture, the current last.
    void ShowFndStOnClientMap();
    void WriteSignat(bool highlighted, int size, bool marker);
    // The hover look-up at a picture pixel position.
    void getFndStInfoFromMap(double x, double y);
    // Whether a map coordinate lies on the picture (its border included).
    bool IsInMap(double x, double y) const;
    mHelpPic::WorldExtent mapExtent() const;
    // The statement of the map list, narrowed by a condition when one is given.
    static QString mapListSql(const QString &condition = QString());
    // The zoom steps of the two zoom buttons.
    static float zoomInStep(float z);
    static float zoomOutStep(float z);
    // The search box's text as a coordinate pair: easting "," northing, "."
    // as decimal mark, blanks ignored; false when it is none.
    static bool parseCoordinatePair(const QString &text, double *x, double *y);

    QString mapPicFile;
    QString mapPicShown;
    qint32 mapKind = MapBlank;
    mHelpPic::WorldArray worldArr{1, 0, 0, 1, 0, 0};
    Recordset rsMap;
    qint32 hoverFndStID = 0;
    bool mapMouseDown = false;
    double mousePixX = 0, mousePixY = 0;
    double mouseMapX = 0, mouseMapY = 0;
    // How many full redraws of the symbols drew something (tests and
    // benchmarks watch the delayed redraw with it).
    int symbolRedraws() const { return m_symbolRedraws; }
    bool mapEnlarged() const;

    void OptAuswertung_Click(int index);
    void ImageAV_Click();
    void chkFndStAnzeigeAlle_Click();
    void btnZoomIn_Click();
    void btnZoomOut_Click();
    void ZoomTimer_Timer();
    void savePicToFile();
    void lead1Tool_MouseMove(int button, int shift, double x, double y);
    void lead1Tool_MouseDown(int button, int shift, double x, double y);
    void lead1Tool_MouseUp(int button, int shift, double x, double y);
    void lead1Tool_DblClick();

private:
    struct MapIndex;
    void buildMapControls();
    void loadMapList();
    bool loadCandidate(const QString &file, int kind);
    void showBlankMap();
    void drawAllAndCentre();
    void drawCurrentAndCentre();
    void colourKoordRows();
    void repaintMap();
    // Paints the plain picture back (all drawings go), and then the symbols.
    void eraseDrawings();
    void redrawSymbols();
    void zoomIn();
    void zoomOut();
    void zoomStep(bool in);
    void setMapLayout(bool enlarged);
    void showHoverMark(const QPoint &at, int character);
    void mapPopupMenu();
    void pickCoordinate();
    bool searchJumpsToCoordinate();
    double zoomFactor() const;
    QPointF toPixel(double x, double y) const;

    ImageView *lead1Tool = nullptr;
    QFrame *frameControlButtons = nullptr;
    QPushButton *btnBildSpeichern = nullptr;
    QPushButton *btnLndKr = nullptr;
    QPushButton *btnLuftbild = nullptr;
    QPushButton *btnDGK5 = nullptr;
    QPushButton *btnTK25 = nullptr;
    QPushButton *btnZoomOut = nullptr;
    QPushButton *btnZoomIn = nullptr;
    QToolButton *ImageAV = nullptr;
    QCheckBox *chkFndStAnzeigeAlle = nullptr;
    QTimer *ZoomTimer = nullptr;
    QWidget *m_hoverMark = nullptr;
    QRectF m_hoverDest; // where the picture lay when the highlight was drawn
    // A picture larger than the map scrolls: bars along two edges of the map
    // follow what the map shows, and move it.
    QScrollBar *m_mapScroll[2] = {};
    bool m_syncingScroll = false;
    void syncMapScrollBars();
    mHelpPic::MapPicture m_mapPicture;
    std::shared_ptr<MapIndex> m_mapIndex;
    int m_symbolRedraws = 0;
};
