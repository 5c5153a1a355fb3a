/*
 * Builds the picture viewer's window from a table of control places, opens the wanted picture
 * together with the list of picture sources, and pages through that list. The constructor creates
 * and connects the controls; Form_Load then picks the picture, either through the open button's
 * method or from the source list. Paging moves the row of rsBilder and hands its id and name to
 * loadNewPic, which finds the file and passes it to showPicture. currentFile, calibration,
 * worldFile and the current row describe the same picture, so the order in which they are set
 * matters: the later source of the calibration wins.
 */
#include "frmBild.h"

#include "core_ui/ChildActivation.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_startup.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_files.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_binary.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core_ui/ImageView.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "pictures/mHelpPic_load.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kBildName = QStringLiteral("frmBild");

// Decides which widget class buildControls creates and which of the table's columns count.
enum class BildKind { Image, Button, Label, Combo, Text, Check };

// One row of the control table. The name becomes both the object name and the key in m_ctl, so it
// must be unique and match the strings used for lookups.
struct BildControl
{
    const char *name;
    BildKind kind;
    int left, top, width, height;
    // UTF-8 text, used for buttons, labels and check boxes; the other kinds ignore it.
    const char *caption;
    // Read for labels alone; buildControls adds the vertical centring.
    Qt::Alignment align;
};

// The window's controls at their designed places (twips).
const BildControl kBildControls[] = {
    {"lead1Tool", BildKind::Image, 120, 240, 14175, 8175, "", {}},
    {"btnOpen", BildKind::Button, 120, 8520, 1335, 375, "Öffnen", {}},
    {"btnSaveAs", BildKind::Button, 120, 9000, 1335, 375, "Speichern unter", {}},
    {"btnKontrastP", BildKind::Button, 1800, 8520, 1095, 375, "Kontrast + ", {}},
    {"btnKontrastM", BildKind::Button, 1800, 9000, 1095, 375, "Kontrast -", {}},
    {"btnHeller", BildKind::Button, 3240, 8520, 1095, 375, "Heller", {}},
    {"btnDunkler", BildKind::Button, 3240, 9000, 1095, 375, "Dunkler", {}},
    {"btnZoomIn", BildKind::Button, 4680, 8520, 1095, 375, "Zoom in", {}},
    {"btnZoomOut", BildKind::Button, 4680, 9000, 1095, 375, "Zoom out", {}},
    {"Label3", BildKind::Label, 6000, 8640, 975, 255, "Zoom in %", Qt::AlignHCenter},
    {"CBZoom", BildKind::Combo, 5880, 9045, 1215, 330, "", {}},
    {"btnRechts", BildKind::Button, 7200, 8520, 1095, 375, "90° rechts", {}},
    {"btnLinks", BildKind::Button, 7200, 9000, 1095, 375, "90° links", {}},
    {"btnVor", BildKind::Button, 8520, 8520, 1095, 375, "vor", {}},
    {"btnZurueck", BildKind::Button, 8520, 9000, 1095, 375, "zurück", {}},
    {"btnMessen", BildKind::Button, 9840, 8520, 855, 375, "Messen", {}},
    // Ends where the scale box begins (designed one pixel into it).
    {"Label1", BildKind::Label, 9870, 9120, 930, 210, "Maßstab: 1 : ", Qt::AlignRight},
    {"txtmasstab", BildKind::Text, 10800, 9000, 855, 330, "", {}},
    {"chkGeoRef", BildKind::Check, 10800, 8580, 855, 255, "GeoRef", {}},
    {"btnMessDel", BildKind::Button, 11880, 8520, 1455, 375, "Messung löschen", {}},
    // Sized to its text: it grows away from its box, into the free room on
    // its left.
    {"Label2", BildKind::Label, 11880, 9120, 450, 210, "Dist. : ", Qt::AlignRight},
    {"txtDistanz", BildKind::Text, 12360, 9000, 975, 330, "", {}},
    {"btnReset", BildKind::Button, 13440, 8520, 855, 375, "Reset", {}},
    {"btnTrans", BildKind::Button, 13440, 8520, 855, 375, "Überblenden", {}},
    {"chkSum", BildKind::Check, 13440, 9000, 975, 375, "addieren", {}},
};

// The buttons that work on the shown picture; locked while there is none.
const char *const kBildToolButtons[] = {
    "btnDunkler", "btnHeller", "btnKontrastP", "btnKontrastM", "btnLinks",   "btnMessDel",
    "btnMessen",  "btnRechts", "btnReset",     "btnZoomIn",    "btnZoomOut",
};

// The picture condition of the list: names ending in one of the four
// picture endings (the foundation's LIKE ignores letter case on every kind).
QString bildPictureCondition()
{
    // This kind upper-cases both sides, so "Plan.JPG" matches '%.jpg' whatever its LIKE does with
    // case.
    if (Module1::dbKind() == 1)
        return QStringLiteral(
            "(UPPER(tbQuelle.Name) LIKE UPPER('%.jpg') OR UPPER(tbQuelle.Name) LIKE "
            "UPPER('%.tif') OR UPPER(tbQuelle.Name) LIKE UPPER('%.bmp') OR "
            "UPPER(tbQuelle.Name) LIKE UPPER('%.png'))");
    // The outer brackets are needed because openList appends " AND ...". AND binds tighter than
    // OR, so without them the excavation filter would apply to the .png names alone.
    return QStringLiteral("(tbQuelle.Name LIKE '%.jpg' OR tbQuelle.Name LIKE '%.tif' OR "
                          "tbQuelle.Name LIKE '%.bmp' OR tbQuelle.Name LIKE '%.png')");
}

void bildValueTransferOff()
{
    Navigation::setValueTransferEnabled(false);
}

// The server preview of a source named by its id, in the archive.
QString bildPreviewById(qint32 quelleID)
{
    // No separator is put in, so quellenarchivPath must bring its own. Id 57 gives a name ending
    // in "57PREV_1024.jpg".
    return Module1::quellenarchivPath + QString::number(quelleID) + QStringLiteral("PREV_1024.jpg");
}

} // namespace

frmBild::frmBild(QWidget *parent) : QWidget(parent)
{
    setObjectName(kBildName);
    // The hooks are only handed over here; watching starts with the first show event, in
    // watchActivation.
    m_activation = std::make_unique<ChildActivation>(
        this, ChildActivation::Hooks{[this] { Form_Activate(); }, [this] { Form_Deactivate(); }, {}});
    setWindowTitle(QStringLiteral("Bildanzeige"));
    // Qt holds back the resize event of a hidden widget until it is shown, so Form_Resize does not
    // run here, before the controls exist.
    resize(Twips::size(DesignWidth, DesignHeight));
    // The font of the program's windows, not the platform's default.
    setFont(QFont(QStringLiteral("Arial"), 8));
    // Must come before wireControls, which uses the control pointers filled in here.
    buildControls();
    wireControls();
}

// Defined here and not in the header because the unique_ptr member needs the complete
// ChildActivation type to delete it.
frmBild::~frmBild() = default;

QHash<QString, QRectF> frmBild::designRects()
{
    // The places stay in twips, unscaled, which is the form arrangeControls takes as its design
    // argument.
    QHash<QString, QRectF> r;
    for (const BildControl &c : kBildControls)
        r.insert(QLatin1String(c.name), QRectF(c.left, c.top, c.width, c.height));
    return r;
}

// Works in three passes: create a widget for each table row, fetch the typed pointers by name,
// then set the starting states. A name missing from the table, or one of another kind, would leave
// its pointer null, and later code uses these pointers unchecked.
void frmBild::buildControls()
{
    for (const BildControl &c : kBildControls) {
        const QString caption = QString::fromUtf8(c.caption);
        QWidget *w = nullptr;
        switch (c.kind) {
        case BildKind::Image:
            w = new ImageView(this);
            break;
        case BildKind::Button: {
            auto *b = new QPushButton(caption, this);
            b->setAutoDefault(false);
            w = b;
            break;
        }
        case BildKind::Label: {
            auto *l = new QLabel(caption, this);
            l->setAlignment(c.align | Qt::AlignVCenter);
            w = l;
            break;
        }
        case BildKind::Combo:
            w = new QComboBox(this);
            break;
        case BildKind::Text:
            w = new QLineEdit(this);
            break;
        case BildKind::Check:
            w = new QCheckBox(caption, this);
            break;
        }
        // Has to be set before the insert below, which takes its key from the object name.
        w->setObjectName(QLatin1String(c.name));
        w->setGeometry(Twips::rect(c.left, c.top, c.width, c.height));
        m_ctl.insert(w->objectName(), w);
    }
    lead1Tool = qobject_cast<ImageView *>(ctl(QStringLiteral("lead1Tool")));
    auto button = [this](const char *name) {
        return qobject_cast<QPushButton *>(ctl(QLatin1String(name)));
    };
    btnOpen = button("btnOpen");
    btnSaveAs = button("btnSaveAs");
    btnKontrastP = button("btnKontrastP");
    btnKontrastM = button("btnKontrastM");
    btnHeller = button("btnHeller");
    btnDunkler = button("btnDunkler");
    btnZoomIn = button("btnZoomIn");
    btnZoomOut = button("btnZoomOut");
    btnRechts = button("btnRechts");
    btnLinks = button("btnLinks");
    btnVor = button("btnVor");
    btnZurueck = button("btnZurueck");
    btnMessen = button("btnMessen");
    btnMessDel = button("btnMessDel");
    btnReset = button("btnReset");
    btnTrans = button("btnTrans");
    Label1 = qobject_cast<QLabel *>(ctl(QStringLiteral("Label1")));
    Label2 = qobject_cast<QLabel *>(ctl(QStringLiteral("Label2")));
    Label3 = qobject_cast<QLabel *>(ctl(QStringLiteral("Label3")));
    CBZoom = qobject_cast<QComboBox *>(ctl(QStringLiteral("CBZoom")));
    txtmasstab = qobject_cast<QLineEdit *>(ctl(QStringLiteral("txtmasstab")));
    txtDistanz = qobject_cast<QLineEdit *>(ctl(QStringLiteral("txtDistanz")));
    chkGeoRef = qobject_cast<QCheckBox *>(ctl(QStringLiteral("chkGeoRef")));
    chkSum = qobject_cast<QCheckBox *>(ctl(QStringLiteral("chkSum")));

    lead1Tool->setBackColor(palette().color(QPalette::Window));
    // A combo box has a line edit only while it is editable, and wireControls installs an event
    // filter on that line edit, so this must happen first.
    CBZoom->setEditable(true);
    // A typed percentage zooms; it never becomes an entry of the list.
    CBZoom->setInsertPolicy(QComboBox::NoInsert);
    chkGeoRef->setEnabled(false);
    // btnTrans has the same rectangle as btnReset in the table; visible, the two would lie on top
    // of each other.
    btnTrans->setVisible(false);
    Twips::fitCaptions(this);
}

void frmBild::wireControls()
{
    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpen_Click(); });
    connect(btnSaveAs, &QPushButton::clicked, this, [this] { SavePicAs(); });
    connect(btnVor, &QPushButton::clicked, this, [this] { btnVor_Click(); });
    connect(btnZurueck, &QPushButton::clicked, this, [this] { btnZurueck_Click(); });
    // The last two arguments are refresh and replaying: a click repaints at once and counts as a
    // new step, not as a replay of the history.
    connect(btnHeller, &QPushButton::clicked, this, [this] { brightness(20, true, false); });
    connect(btnDunkler, &QPushButton::clicked, this, [this] { brightness(-20, true, false); });
    connect(btnKontrastP, &QPushButton::clicked, this, [this] { contrast(20, true, false); });
    connect(btnKontrastM, &QPushButton::clicked, this, [this] { contrast(-20, true, false); });
    // The button reads 90° and passes 9000, so angles are in hundredths of a degree; positive
    // turns to the right, negative to the left.
    connect(btnRechts, &QPushButton::clicked, this, [this] { Rotate(9000, true, false); });
    connect(btnLinks, &QPushButton::clicked, this, [this] { Rotate(-9000, true, false); });
    connect(btnZoomIn, &QPushButton::clicked, this, [this] { zoomIn(); });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] { zoomOut(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { Reset(); });
    // Qt sends activated for a choice made by the user and not for changes made by code, so
    // refilling the list does not start a zoom.
    connect(CBZoom, qOverload<int>(&QComboBox::activated), this, [this] { CBZoom_Click(); });
    // The line edit inside an editable combo box is a widget of its own, so events sent to either
    // of the two reach eventFilter only with the filter on both.
    CBZoom->installEventFilter(this);
    if (CBZoom->lineEdit())
        CBZoom->lineEdit()->installEventFilter(this);
    // Other windows may have painted over the picture meanwhile. The view
    // loses the focus also while the window is being destroyed, when the
    // window's own members are gone: the view repaints itself.
    ImageView *view = lead1Tool;
    connect(view, &ImageView::focusLost, view, [view] { view->repaintNow(); });
    wireMeasuring();
}

// Opening, saving, paging and the zoom box are not in the list and stay as they are. A name added
// to kBildToolButtons must exist in kBildControls, since ctl returns null for an unknown one.
void frmBild::lockButtons(bool lock)
{
    for (const char *name : kBildToolButtons)
        ctl(QLatin1String(name))->setEnabled(!lock);
}

// ------------------------------------------------------------------ lifecycle

bool frmBild::event(QEvent *e)
{
    switch (e->type()) {
    // By the time of the show event the window may have been placed in a sub window, which the
    // constructor cannot know yet.
    case QEvent::Show:
        watchActivation();
        break;
    case QEvent::WindowActivate:
        // Standing alone (no window area), the window's own activation counts.
        if (!qobject_cast<QMdiSubWindow *>(parentWidget()))
            Form_Activate();
        break;
    case QEvent::WindowDeactivate:
        // Inside a sub window the hooks given to ChildActivation do this job; reacting here as
        // well could run the same method twice.
        if (!qobject_cast<QMdiSubWindow *>(parentWidget()))
            Form_Deactivate();
        break;
    default:
        break;
    }
    // Must be reached for every event: the base class passes resize and close events on to
    // resizeEvent and closeEvent.
    return QWidget::event(e);
}

void frmBild::watchActivation()
{
    // Show events can come again, for example after minimising. Without this check each of them
    // would maximise the window anew and undo a size the user had chosen.
    if (m_activation->isWatching())
        return;
    // The viewer is shown maximised in the window area.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->mdiArea())
        sub->showMaximized();
    m_activation->watch();
}

void frmBild::Form_Activate()
{
    mHelper::setToolbarButton(14);
    Navigation::resetStatus();
    bildValueTransferOff();
    // Replaces the title set by Form_Load or loadNewPic each time the window becomes active.
    // baseCaption is not touched, so paging still builds its titles from the original text.
    setWindowTitle(QStringLiteral("BildAnzeige: ") + currentFile);
    fillZoomList();
}

void frmBild::Form_Deactivate()
{
    Navigation::resetStatus();
}

void frmBild::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmBild::closeEvent(QCloseEvent *e)
{
    Form_Unload();
    // Closing cannot be refused; the clean-up above has already run.
    e->accept();
}

void frmBild::Form_Unload()
{
    // A window can receive more than one close event. The flag is set before the steps run, so a
    // close arriving in the middle of them also returns here.
    if (m_unloaded)
        return;
    m_unloaded = true;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Unload(Cancel As Integer)"));
    scope.step([] { Navigation::resetStatus(); });
    scope.step([this] {
        if (rsBilder.isOpen())
            rsBilder.close();
    });
    outsideList = false;
}

// -------------------------------------------------------------------- opening

void frmBild::Form_Load()
{
    // Sets the window size and starting values first, then takes one of two ways: with no file
    // name waiting in Navigation the user chooses a file, otherwise the source list is opened and
    // the named picture shown. Both ways meet again at the zoom display.
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([this] {
        if (auto *main = qobject_cast<QWidget *>(Module1::mainWindow())) {
            QMdiArea *area = main->findChild<QMdiArea *>();
            // Fills the visible part of the window area, or takes the main window's size if there
            // is no such area. With no main window the design size stays.
            resize(area ? area->viewport()->size() : main->size());
        }
    });
    scope.step([this] {
        // Nothing is shown yet; the list branch unlocks the buttons once its picture is loaded.
        lockButtons(true);
        calibration = 1.0;
        fillZoomList();
        // Must be taken before a file name is appended. loadNewPic builds each title from this
        // text, so names do not pile up while paging.
        baseCaption = windowTitle();
    });
    scope.step([this] {
        if (!Module1::hasGeoPic())
            chkGeoRef->setVisible(false);
    });
    geoPoints.fill(POINTAPI_D());

    if (Navigation::isEmptyValue(FieldValue(Navigation::showFileName()))) {
        scope.step([this] { btnOpen_Click(); });
        scope.step([this] {
            setWindowTitle(windowTitle() + QLatin1Char(' ') + currentFile);
            clearHistory();
            // This branch does not call openList, so there are no rows to page through.
            btnVor->setEnabled(false);
            btnZurueck->setEnabled(false);
        });
    } else {
        scope.step([this] { openList(); });
        scope.step([] {
            if (!Navigation::FileExists(Navigation::showFileName())) {
                const qint32 id = Navigation::aktQuelleID();
                const QString preview = bildPreviewById(id);
                // Set before it is known whether the preview exists. The isFileOk test below
                // decides: a preview that could not be fetched leads to the message and the file
                // choice.
                Navigation::setShowFileName(preview);
                if (mDBHelper::keepsServerCopies() && !Navigation::FileExists(preview))
                    mDBHelper::saveBLOB(preview, id, mDBHelper::BlobPreview);
            }
        });
        if (Module1::isFileOk(Navigation::showFileName())) {
            bool found = false;
            scope.step([&] {
                // Puts the list on the picture's own row, so that paging goes on from there and
                // its stored calibration can be read. The count check keeps moveFirst off an empty
                // list.
                if (rsBilder.isOpen() && rsBilder.recordCount() > 0) {
                    rsBilder.moveFirst();
                    found = rsBilder.find(QStringLiteral("QuelleID =  ") +
                                          QString::number(Navigation::aktQuelleID()));
                }
                currentFile = Navigation::showFileName();
            });
            scope.step([this] { showPicture(currentFile); });
            scope.step([&] {
                // Three cases: the picture's row was found, the list is empty, or the list has
                // rows but not this picture. In the last case the list waits on its first row and
                // calibration is still 1.0, so fallbackAndStore writes nothing into that unrelated
                // row.
                const bool hasRows = rsBilder.isOpen() && rsBilder.recordCount() > 0;
                if (found) {
                    calibration = storedCalibration(rsBilder.field(QStringLiteral("QuellCalib")));
                    btnVor->setEnabled(true);
                    btnZurueck->setEnabled(true);
                } else if (!hasRows) {
                    btnVor->setEnabled(false);
                    btnZurueck->setEnabled(false);
                } else {
                    rsBilder.moveFirst();
                }
            });
            // Needs the picture already loaded, because the fallback is worked out from its
            // resolution.
            scope.step([this] { fallbackAndStore(); });
            scope.step([this] {
                setWindowTitle(windowTitle() + QLatin1Char(' ') + currentFile);
                lockButtons(false);
                // Comes after fallbackAndStore, so a calibration from the world file wins for the
                // display but is not written to the row here.
                readWorld();
            });
        } else {
            scope.step([this] {
                DialogService::msgBox(QStringLiteral("Die Datei ist nicht vorhanden!"),
                                      MsgStyle::OKOnly, QStringLiteral("Achtung"));
                btnOpen_Click();
            });
        }
    }
    scope.step([this] {
        if (!currentFile.isEmpty())
            showZoom();
        lead1Tool->repaintNow();
    });
}

// Returns a condition to append to the WHERE clause and adds its value to binds. Both go together:
// an empty text means nothing was bound. Excavation 12 gives " AND AsgNr = ?" with 12 in binds.
QString frmBild::listFilter(QVariantList &binds) const
{
    if (Module1::quellenForFndSt()) {
        // The request for a find spot counts once; the next list opened goes by the excavation
        // again unless the flag is set anew.
        Module1::setQuellenForFndSt(false);
        const qint32 fndSt = Navigation::aktFndStID();
        // An id of 0 leaves the list unfiltered; it does not fall back to the excavation.
        if (fndSt == 0)
            return QString();
        binds << fndSt;
        return QStringLiteral(" AND IsFndSt = 1 AND FndStID = ?");
    }
    const qint32 asg = Navigation::aktAsgID();
    if (asg == 0)
        return QString();
    binds << asg;
    return QStringLiteral(" AND AsgNr = ?");
}

void frmBild::openList()
{
    QVariantList binds;
    const QString filter = listFilter(binds);
    // The sort columns fix the order in which the pictures are paged. QuellCalib must stay among
    // the columns because browse reads it and fallbackAndStore writes it.
    const QString sql =
        QStringLiteral("SELECT QuelleID, Name, QuellCalib, QuellCalibNew, LastChange FROM TbQuelle "
                       "WHERE ") +
        bildPictureCondition() + filter +
        QStringLiteral(" ORDER BY tbQuelle.Sort1, tbQuelle.Sort2, tbQuelle.Sort3, "
                       "tbQuelle.BezName ");
    rsBilder = Navigation::executeSQL(sql, binds);
    // A list the user gave up on in the error dialog gets one more try.
    if (!rsBilder.isOpen())
        rsBilder = Navigation::executeSQL(sql, binds);
}

double frmBild::storedCalibration(const FieldValue &value)
{
    // An empty field becomes 1 and is taken as a valid calibration. A stored 0 passes through
    // unchanged, and it is this 0 that makes fallbackAndStore work out a value.
    return Module1::nzValue(value, FieldValue(1)).toDouble();
}

double frmBild::calibrationFallback() const
{
    // Centimetres per pixel: an inch has 2.54 cm, so a picture with 300 dots per inch gives 2.54 /
    // 300, about 0.00847.
    if (lead1Tool->hasPicture())
        return 2.54 / qint16(lead1Tool->resolution());
    const QString stored = Module1::Read_INI(QStringLiteral("Calibration"), QStringLiteral("Wert"));
    if (stored.isEmpty())
        return 1.0;
    bool ok = false;
    // A setting that is not a number raises a type mismatch instead of going on with a wrong
    // scale; a missing one has already given 1.0.
    const double value = GermanFormat::toDouble(stored, &ok);
    if (!ok)
        throw SedimoError::typeMismatch(kBildName);
    return value;
}

void frmBild::fallbackAndStore()
{
    // Exactly 0 stands for "no calibration known"; any other value is left alone.
    if (calibration != 0.0)
        return;
    calibration = calibrationFallback();
    // Writing needs a current row, hence the checks for both ends of the list. A value that came
    // from the settings and not from a picture is used but not stored.
    if (lead1Tool->hasPicture() && rsBilder.isOpen() && !rsBilder.isEOF() && !rsBilder.isBOF()) {
        rsBilder.setValue(QStringLiteral("QuellCalib"), FieldValue(calibration));
        rsBilder.update();
    }
}

void frmBild::showPicture(const QString &file)
{
    mHelpPic::loadPicWithFreeImage(file, lead1Tool);
    lead1Tool->setFit(true);
    // The recorded rotations and brightness steps belong to the picture before; left in place,
    // replayHistory would apply them to this one.
    clearHistory();
    // What was read out and measured belongs to the picture before.
    txtmasstab->clear();
    txtDistanz->clear();
    resetKoord();
    distanceSum = 0.0;
    Navigation::setStatusText(1, QString());
    Navigation::setStatusText(2, QString());
}

void frmBild::readWorld()
{
    // Both worldFile and calibration are handed over to be filled, so a calibration set before
    // this call can be replaced by it, while one set afterwards stays.
    mHelpPic::readWorldFile(currentFile, worldFile, calibration);
}

// ------------------------------------------------------------------- browsing

bool frmBild::loadNewPic(qint32 quelleID, const QString &name)
{
    // Looks for the source's own file first and for the server preview second. Until one of them
    // is found nothing of the window's state is changed, so a failed call leaves picture, title
    // and currentFile matching each other.
    ErrPtnr::Scope scope(this,
                         QStringLiteral("Public Sub loadNewPic(QID As Long, QName As String)"));
    scope.param(QStringLiteral("QID"), FieldValue(quelleID));
    QString full;
    if (!scope.step([&] { full = Navigation::getQuellFullName(quelleID, false, false); }))
        return false;
    QString suffix;
    QString shown;
    if (Module1::isFileOk(full)) {
        shown = full;
        // Where the database keeps copies, the locator may itself have
        // written the server preview for a missing file.
        if (mDBHelper::keepsServerCopies() &&
            QFileInfo(full) == QFileInfo(bildPreviewById(quelleID)))
            suffix = QStringLiteral("-Preview");
    } else if (mDBHelper::keepsServerCopies()) {
        // A preview already on disk is used as it is; it is fetched only when missing.
        const QString preview = bildPreviewById(quelleID);
        scope.step([&] {
            if (!Navigation::FileExists(preview))
                mDBHelper::saveBLOB(preview, quelleID, mDBHelper::BlobPreview);
        });
        // Asked again because the fetch may have brought nothing.
        if (Navigation::FileExists(preview)) {
            shown = preview;
            suffix = QStringLiteral("-Preview");
        }
    }
    if (shown.isEmpty()) {
        DialogService::msgBox(QStringLiteral("Die angegebene Datei: ") + name +
                                  QStringLiteral(" existiert nicht! "),
                              MsgStyle::OKOnly, mHelper::appTitle());
        return false;
    }
    // Must be set before readWorld, which looks up the world file by currentFile.
    currentFile = shown;
    scope.step([&] { showPicture(shown); });
    scope.step([this] { readWorld(); });
    scope.step([&] {
        setWindowTitle(baseCaption + QLatin1Char(' ') + name + suffix);
        lead1Tool->repaintNow();
    });
    return true;
}

void frmBild::btnVor_Click()
{
    browse(true);
}

void frmBild::btnZurueck_Click()
{
    browse(false);
}

void frmBild::browse(bool forward)
{
    ErrPtnr::Scope scope(this, forward ? QStringLiteral("Private Sub btnVor_Click()")
                                       : QStringLiteral("Private Sub btnZurueck_Click()"));
    // Without an open list there is nothing to page through.
    if (!rsBilder.isOpen())
        return;
    // Named by the direction of travel, so that one body serves both buttons.
    QPushButton *ahead = forward ? btnVor : btnZurueck;
    QPushButton *behind = forward ? btnZurueck : btnVor;
    bool pastEnd = false;
    scope.step([&] {
        // A step in one direction makes the way back possible again, even if that button was
        // switched off at the other end.
        behind->setEnabled(true);
        if (forward)
            rsBilder.moveNext();
        else
            rsBilder.movePrevious();
        // The end is noticed by stepping over it. On the third of three rows, "vor" moves past the
        // end, goes back to row three and switches itself off; the picture stays, as it still
        // belongs to that row. The count check covers an empty list, which has no row to return
        // to.
        if (forward ? rsBilder.isEOF() : rsBilder.isBOF()) {
            pastEnd = true;
            if (rsBilder.recordCount() > 0) {
                if (forward)
                    rsBilder.moveLast();
                else
                    rsBilder.moveFirst();
            }
            ahead->setEnabled(false);
        }
    });
    if (pastEnd || scope.left())
        return;
    const auto takeCalibration = [this] {
        calibration = storedCalibration(rsBilder.field(QStringLiteral("QuellCalib")));
    };
    // Forward reads the stored calibration before the picture's world file
    // (which wins), back reads it after (the stored value wins).
    scope.step([&] {
        if (forward)
            takeCalibration();
        loadNewPic(rsBilder.field(QStringLiteral("QuelleID")).toLong(),
                   rsBilder.field(QStringLiteral("Name")).toString());
        // The picture now comes from the list.
        outsideList = false;
        if (!forward)
            writePositionStatus();
    });
    scope.step([&] {
        if (!forward)
            takeCalibration();
        // Runs after the new picture is loaded, since a stored 0 is replaced by a value from that
        // picture's resolution and saved in its row.
        fallbackAndStore();
    });
    scope.step([&] {
        if (forward)
            writePositionStatus();
        // showPicture fits each picture to the view anew, so the zoom shown before may no longer
        // be right.
        showZoom();
    });
}

#include "moc_frmBild.cpp"
