#pragma once

#include "FndStZrMapData.h"
#include "IFindSpotMapOwner.h"
#include "frmFndStFilter.h"
#include "core_ui/ControlTable.h"
#include "core_ui/RecordForm.h"
#include "pictures/mHelpPic_draw.h"
#include "pictures/mHelpPic_load.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>

class clsBackBuffer;
class clsShapes;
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

// What the map half of the city register draws with and where: shared by
// the register (which creates it at load and reads the extent) and the map.
struct FndStZrMapState
{
    quint8 symbolSize = 15;
    // Find-spot symbols, the current find spot, the information display, two
    // further drawing colours and the finds.
    QColor blue, red, green, ochre, cyan, orange;
    FndStZrMapData::Extent extent;
    // The view's coordinate transformation (five values), allocated at load.
    std::vector<double> viewTransform;
    std::unique_ptr<clsShapes> shapes;
    std::unique_ptr<clsBackBuffer> backBuffer;
    // The picture module's layers of this map and its background picture.
    mHelpPic::BackBufferSlot layerBuffer;
    mHelpPic::MapPicture picture;
    bool findsOnMap = false;
    qint32 hoverFndStID = 0;
    QString layerName;
    // The centre points of the find spots on the map.
    Recordset rsMap;

    FndStZrMapState();
    ~FndStZrMapState();
};

// The find-spot register of the city variant: find spots and monuments
// (rows of tbFundstellen) with cadastral data, object type, the nine
// description sections and the monument assignment; its right half is the
// map of all find spots. rs is list and shown record at once. Reading a
// record makes it the current find spot and its first excavation the current
// excavation; right 21 unlocks editing.
class frmFndStelleZr : public RecordWindow, public IFindSpotMapOwner
{
    Q_OBJECT
public:
    explicit frmFndStelleZr(QWidget *parent = nullptr);
    ~frmFndStelleZr() override;

    // The shown record has edits that are not saved (the base's change mark).
    bool &dataChanged = contentChanged;
    bool beschreibungEnlarged = false;
    bool koordListHighlighted = false;
    FndStZrMapState map;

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
    void zeichneKoord(const QString &Art, bool justErase, qint32 FndStID);
    void zeichneKoord(const QString &art, bool eraseOnly) override
    {
        zeichneKoord(art, eraseOnly, 0);
    }
    void WriteSignat(bool highlighted, bool marker);
    // Reloads the map's data (rows, work table, extent) for the filter in
    // force.
    void RefreshMapKoord() override;
    void centerMapOn(double x, double y);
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
    bool descriptionEvent(QObject *watched, QEvent *event);
    bool objectsEvent(QObject *watched, QEvent *event);
    bool sourcesEvent(QObject *watched, QEvent *event);
    // Shows the state of a monument (true) or a find spot.
    void showState(bool monument);
    bool isMapView() const;

    void buildTreeControls();
    void reopenAllFindSpots();

    // The structure tree: read level by level, opened by the mouse only.
    std::shared_ptr<class FindSpotStructureTree> m_tvAsg;
    FilterProvider m_filterProvider;
    ControlTable::Controls m_ctl;
    bool m_gettingCoordinate = false;
    bool m_unloaded = false;
    bool m_placed = false;
    // The find-spot sheet printed by "Druck" comes with the map half; until
    // then the button stays disabled whatever the commands do.
    bool m_printAvailable = false;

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
};
