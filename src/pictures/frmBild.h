#pragma once

#include <memory>

#include "clsBCType.h"
#include "core/db/Recordset.h"
#include "pictures/mHelpPic_world.h"
#include "shapes/IShape.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class ChildActivation;
class ImageView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

// The picture viewer: one picture file at a time, paged through the picture
// sources of the current excavation or find spot, or opened from disk; zoom,
// brightness, contrast and rotation change only what is shown (the file
// stays as it is) and are kept as a history so that a reloaded picture can
// get its adjusted look back. The window opener makes a fresh viewer for
// every opening; several can be open at once.
class frmBild : public QWidget
{
    Q_OBJECT
public:
    explicit frmBild(QWidget *parent = nullptr);
    ~frmBild() override;

    // The window's design size in twips.
    static constexpr int DesignWidth = 15240;
    static constexpr int DesignHeight = 10125;

    // The resize layout: the window's outer size in twips, the right margin
    // the record windows keep, and the controls' places now (twips); the
    // places of every control the layout moves. Centred controls may come
    // out on half twips.
    static QHash<QString, QRectF> arrangeControls(const QSizeF &window, double margin,
                                                  const QHash<QString, QRectF> &design);
    // The designed places of the controls (twips).
    static QHash<QString, QRectF> designRects();
    // The layout applies only above this size (pixels).
    static bool layoutApplies(int widthPixels, int heightPixels);

    // The opening steps; the factory runs them once before the opener
    // captions and shows the window.
    void Form_Load();

    // Shows the picture of a listed source; false when its file was found
    // nowhere (the message was shown, the picture stays).
    bool loadNewPic(qint32 quelleID, const QString &name);
    // Disables (lock) or enables the eleven picture-tool buttons.
    void lockButtons(bool lock);

    // Display adjustments. replaying: a step of the history being applied
    // again, not recorded.
    void brightness(qint32 value, bool refresh, bool replaying);
    void contrast(qint32 value, bool refresh, bool replaying);
    void Rotate(qint32 angle, bool refresh, bool replaying);
    void zoomIn();
    void zoomOut();
    void fillZoomList();
    void Reset();
    void clearHistory();
    // Brings a picture just painted again from its file back to the adjusted
    // look: the rotations as one turn, then brightness and contrast steps in
    // the order taken. The history stays as it is.
    void replayHistory();

    // Save as: asks for a name and writes the picture as shown.
    void SavePicAs();

    // The clear-measurement step that runs before a georeferenced picture is
    // saved; the measuring tools install theirs.
    using ClearMeasurement = std::function<void(frmBild *)>;
    static ClearMeasurement setClearMeasurement(ClearMeasurement step);

    // Measuring and georeferencing
    bool messen = false;
    double startX = 0.0;
    double startY = 0.0;
    double distanceSum = 0.0; // centimetres: the last segment or the running sum
    bool spaceDown = false;
    bool follow = false;     // the walk in progress is a rubber band
    bool store = false;      // rubber band: save and invert (else restore)
    qint16 PixelCounter = 1; // number of the next pixel of the walk
    QList<quint32> savedPixels;
    bool geoRefActive = false;
    void btnMessen_Click();
    void lead1Tool_MouseDown(int button, int shift, double x, double y);
    void lead1Tool_MouseUp(int button, int shift, double x, double y);
    void lead1Tool_MouseMove(int button, int shift, double x, double y);
    void lead1Tool_KeyDown(int keyCode, int shift);
    void lead1Tool_KeyUp(int keyCode, int shift);
    void lead1Tool_FileDropped(const QString &fullName);
    void chkSum_Click();
    void chkGeoRef_Click();
    void txtDistanz_KeyPress(int keyCode);
    void btnMessDel_Click();
    void resetKoord();
    bool DrawLine2(qint32 XS, qint32 YS);
    void followLine(qint32 x, qint32 y);
    void DrawArrow45(float x1, float y1, float x2, float y2, float size);
    static quint32 calcInvertedColor(quint32 color);
    static void splitColor(quint32 color, int &red, int &green, int &blue);
    // The distance box's text for a length in centimetres.
    static QString distanceText(double centimetres);
    // The picture of the list's current row is the one shown.
    bool showsCurrentRow() const;
    void wireMeasuring();
    // A file dropped on the picture that cannot be read as one is refused
    // with a message (true); the picture shown stays.
    bool refuseDroppedFile(const QString &fullName);
    // After a save: the world file beside the picture and, on request, its
    // registration as a georeferenced picture of the current excavation.
    void writeGeoRef(const QString &fullName);
    // The world file's name and text for a picture and its six values.
    static QString worldFileName(const QString &pictureName);
    static QString worldFileText(const mHelpPic::WorldArray &values);
    // Asks for the map coordinates of a reference point until two numbers
    // are given; false when the user cancels.
    bool askReference(POINTAPI_D &point);
    // With both reference points: turns the picture north-up.
    void turnNorthUp();

    // Window state.
    Recordset rsBilder;
    QString currentFile;
    QString baseCaption;
    double calibration = 1.0;
    bool outsideList = false;
    mHelpPic::WorldArray worldFile{1, 0, 0, 1, 0, 0};
    qint32 rotationSum = 0;
    QList<clsBCType> bcHistory;
    std::array<POINTAPI_D, 7> geoPoints{};

    // Controls.
    ImageView *lead1Tool = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnSaveAs = nullptr;
    QPushButton *btnKontrastP = nullptr;
    QPushButton *btnKontrastM = nullptr;
    QPushButton *btnHeller = nullptr;
    QPushButton *btnDunkler = nullptr;
    QPushButton *btnZoomIn = nullptr;
    QPushButton *btnZoomOut = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *CBZoom = nullptr;
    QPushButton *btnRechts = nullptr;
    QPushButton *btnLinks = nullptr;
    QPushButton *btnVor = nullptr;
    QPushButton *btnZurueck = nullptr;
    QPushButton *btnMessen = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtmasstab = nullptr;
    QCheckBox *chkGeoRef = nullptr;
    QPushButton *btnMessDel = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtDistanz = nullptr;
    QPushButton *btnReset = nullptr;
    QPushButton *btnTrans = nullptr;
    QCheckBox *chkSum = nullptr;

    void btnOpen_Click();
    void btnVor_Click();
    void btnZurueck_Click();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildControls();
    void wireControls();
    QWidget *ctl(const QString &name) const { return m_ctl.value(name); }

    void Form_Activate();
    void Form_Deactivate();
    void Form_Resize();
    void Form_Unload();
    void watchActivation();

    // Opening.
    QString listFilter(QVariantList &binds) const;
    void openList();
    // The calibration from a row's stored value, 1 for an empty one.
    static double storedCalibration(const FieldValue &value);
    double calibrationFallback() const;
    // Applies the fallback to a calibration of 0 and stores it in the
    // current row when a picture is shown.
    void fallbackAndStore();
    void showPicture(const QString &file);
    void readWorld();
    void showZoom();
    void writePositionStatus();

    void adjustStep(qint16 kind, qint32 value, bool refresh, bool replaying);
    // A browsing step forward or back through the list.
    void browse(bool forward);

    void CBZoom_Click();
    void CBZoom_KeyUp(int keyCode);
    void zoomTo(const QString &typed);

    QHash<QString, QWidget *> m_ctl;
    std::unique_ptr<ChildActivation> m_activation;
    bool m_unloaded = false;
};
