/*
 * Builds the feature window from a table of designed places and runs its life cycle: loading,
 * activation, rights, menu state, jumps from other windows and closing. The constructor only
 * creates and wires controls; Form_Load then opens ID_Rs, the list of feature ids, and rs, the one
 * feature that list stands on. Form_Activate follows on every activation and refreshes rights,
 * menu and scheme-dependent captions, because the main menu is shared with other windows. A search
 * result handed over through Navigation turns the window into a filtered one, where adding and
 * deleting are held back. m_closeAfterLoad links the two phases: once it is set, activation does
 * nothing more.
 */
#include "frmBfn.h"

#include "controls/TransparentImage.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper_system.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ControlTable.h"
#include "core_ui/ExListView.h"
#include "core_ui/ListView.h"
#include "core_ui/LockableComboBox.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Passed to the rights check together with an excavation number, so the answer holds for that one
// excavation and not for the program as a whole.
constexpr qint32 RightBefund = 1;

using BfnKind = ControlTable::Kind;

// The designed places (twips, relative to the containing frame).
const ControlTable::Control kBfnControls[] = {
    {"Frame2", "", BfnKind::Frame, 135, 0, 9855, 4215, ""},
    {"Frame1", "", BfnKind::Frame, 135, 4200, 9855, 4695, ""},
    {"FrameRechts", "", BfnKind::Frame, 10215, 0, 4575, 8895, ""},
    {"Frame3", "", BfnKind::Frame, 135, 8880, 14655, 735, ""},
    // Frame2: the feature's fields.
    {"LabelAusgrabung", "Frame2", BfnKind::Label, 360, 120, 7800, 300, ""},
    {"TransparentImage1", "Frame2", BfnKind::Own, 9000, 120, 375, 375, ""},
    {"TransparentImage2", "Frame2", BfnKind::Own, 9000, 120, 375, 375, ""},
    {"Label2", "Frame2", BfnKind::Label, 360, 480, 1500, 240, "Befund-Nr."},
    {"txtBfn", "Frame2", BfnKind::Text, 360, 720, 3840, 315, ""},
    {"btnBestattung", "Frame2", BfnKind::Button, 2775, 720, 1425, 315, "-> Bestattung"},
    {"lblBestattung", "Frame2", BfnKind::Label, 2775, 480, 1425, 240, ""},
    {"lblKurzHaupt", "Frame2", BfnKind::Label, 360, 1080, 2790, 240,
     "Kurzansprache Hauptkategorie"},
    {"CBBfnKurzHaupt", "Frame2", BfnKind::LockableCombo, 360, 1320, 2790, 315, ""},
    {"lblKurzUnter", "Frame2", BfnKind::Label, 3270, 1080, 2790, 240,
     "Kurzansprache Unterkategorie"},
    {"CBBfnKurzUnter", "Frame2", BfnKind::LockableCombo, 3270, 1320, 2790, 315, ""},
    {"lblDatierung", "Frame2", BfnKind::Label, 360, 1680, 2790, 240, "Datierung"},
    {"CBDatierung", "Frame2", BfnKind::LockableCombo, 360, 1920, 2790, 315, ""},
    {"CBDatierung2", "Frame2", BfnKind::LockableCombo, 3270, 1920, 2790, 315, ""},
    {"lblDatVon", "Frame2", BfnKind::Label, 6180, 1680, 900, 240, "von"},
    {"txtDatVon", "Frame2", BfnKind::Text, 6180, 1920, 900, 315, ""},
    {"lblDatBis", "Frame2", BfnKind::Label, 7170, 1680, 900, 240, "bis"},
    {"txtDatBis", "Frame2", BfnKind::Text, 7170, 1920, 900, 315, ""},
    {"Label6", "Frame2", BfnKind::Label, 8160, 1680, 1240, 240, "Datum"},
    {"txtBfnDatum", "Frame2", BfnKind::Text, 8160, 1920, 1240, 315, ""},
    {"chkLocked", "Frame2", BfnKind::Check, 4320, 720, 1200, 315, "Gesperrt"},
    {"Label1", "Frame2", BfnKind::Label, 5580, 750, 1650, 240, "Erfassungsbögen"},
    {"cmdHolz", "Frame2", BfnKind::Button, 7290, 720, 1000, 315, "Holz"},
    {"cmdMauer", "Frame2", BfnKind::Button, 8370, 720, 1000, 315, "Mauer"},
    {"Label5", "Frame2", BfnKind::Label, 360, 2400, 1500, 240, "Beschreibung"},
    {"lblBeschreibLen", "Frame2", BfnKind::Label, 3600, 2400, 2985, 240, ""},
    {"Label4", "Frame2", BfnKind::Label, 6795, 2400, 1095, 255, "Notiz"},
    {"txtBfnMemo", "Frame2", BfnKind::Memo, 360, 2640, 6225, 1395, ""},
    {"txtBfnTxt", "Frame2", BfnKind::Memo, 6795, 2640, 2700, 1395, ""},
    // Frame1: the lists.
    {"lblSchnitt", "Frame1", BfnKind::Label, 360, 240, 360, 210, "Lage"},
    {"TVSchnitt", "Frame1", BfnKind::Tree, 360, 480, 4485, 1095, ""},
    {"Label13", "Frame1", BfnKind::Label, 5010, 240, 1110, 210, "Komplex"},
    {"LVBfnKomplex", "Frame1", BfnKind::List, 5010, 480, 4485, 1095, ""},
    {"Label8", "Frame1", BfnKind::Label, 360, 1680, 1515, 210, "Spezifikation"},
    {"LVBefAngabe", "Frame1", BfnKind::List, 360, 1920, 4485, 1095, ""},
    {"Label7", "Frame1", BfnKind::Label, 5010, 1680, 1050, 210, "Bauphase"},
    {"LVBauPhase", "Frame1", BfnKind::List, 5010, 1920, 4485, 1095, ""},
    {"Label9", "Frame1", BfnKind::Label, 360, 3120, 2730, 210, "Stratigraphie/Harris-Matrix"},
    {"LVStratigraphie", "Frame1", BfnKind::List, 360, 3360, 4485, 1215, ""},
    {"Label11", "Frame1", BfnKind::Label, 5010, 3120, 660, 210, "Ausgabe"},
    {"txtAusgabe", "Frame1", BfnKind::Memo, 5010, 3360, 4485, 1215, ""},
    // FrameRechts: finds, drawings, sources.
    {"Label18", "FrameRechts", BfnKind::Label, 240, 480, 1605, 255, "Funde sortiert nach"},
    {"optTVFnd(0)", "FrameRechts", BfnKind::Option, 2025, 480, 1155, 195, "Fund-Nr."},
    {"optTVFnd(1)", "FrameRechts", BfnKind::Option, 3270, 480, 990, 195, "Lage"},
    {"TVFunde", "FrameRechts", BfnKind::Tree, 240, 720, 4095, 1575, ""},
    {"Label16", "FrameRechts", BfnKind::Label, 240, 2400, 2055, 255, "Zugehörige DWG-Dateien"},
    {"LVDWG", "FrameRechts", BfnKind::ExList, 240, 2640, 4095, 1575, ""},
    {"lblQuelleLabel(21)", "FrameRechts", BfnKind::Label, 240, 4440, 1395, 210,
     "Verknüpfte Quellen"},
    {"LVQuellen", "FrameRechts", BfnKind::ExList, 240, 4680, 4095, 4095, ""},
    // Frame3: the button bar.
    {"btnFinden", "Frame3", BfnKind::Button, 7275, 240, 855, 375, "Gehe zu"},
    {"CBBfnGeheZu", "Frame3", BfnKind::LockableCombo, 8235, 262, 2175, 330, ""},
    {"btnAusgabe", "Frame3", BfnKind::Button, 10755, 240, 1695, 375, "Befund ausgeben"},
    {"btnSpeichern", "Frame3", BfnKind::Button, 12720, 240, 1695, 375, "Speichern"},
};

// The record buttons of the base, placed in the bar.
const ControlTable::Control kRecordButtons[] = {
    {"btnAnfang", "Frame3", BfnKind::Button, 360, 240, 615, 375, ""},
    {"btnZurueck", "Frame3", BfnKind::Button, 1080, 240, 615, 375, ""},
    {"btnVor", "Frame3", BfnKind::Button, 2160, 240, 615, 375, ""},
    {"btnEnde", "Frame3", BfnKind::Button, 2880, 240, 615, 375, ""},
    {"btnAdd", "Frame3", BfnKind::Button, 3960, 240, 615, 375, ""},
    {"btnDelete", "Frame3", BfnKind::Button, 5280, 240, 735, 375, ""},
    {"btnAktualisieren", "Frame3", BfnKind::Button, 12720, 240, 1695, 375, ""},
};

// Switched on by menueSetzen() when this window becomes active, and off again when another
// subwindow takes over or this window is closed.
void takeOverMenuEnabled(bool on)
{
    Navigation::setValueTransferEnabled(on);
}

} // namespace

// buildControls() has to come first: it fills the member pointers, which stay null until then. No
// feature is opened here; that waits for Form_Load().
frmBfn::frmBfn(QWidget *parent) : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmBfn"));
    hasIdList = true;
    // Outer size in twips; with 15 twips to a pixel (96 dpi) this comes to 1016 x 653 pixels. The
    // first activation inside the MDI area maximizes the window anyway.
    resize(Twips::size(15240, 9795));
    buildControls();
    wireChanges();
    wireTVSchnitt();
    wireFindsAndSources();
    wireReportLists();
}

// Reads the table alone and needs no window, so the layout can be calculated from the designed
// places without creating one.
QHash<QString, QRect> frmBfn::designRects()
{
    return ControlTable::designRects(kBfnControls);
}

// Looks a control up by its name in the table, index included, as in "optTVFnd(0)". An unknown
// name gives null, so a row renamed in the table has to be renamed in each lookup too.
QWidget *frmBfn::ctl(const char *name) const
{
    return m_ctl.value(QLatin1String(name));
}

// Creates one widget per table row, files it in m_ctl under its name and then copies the widgets
// into typed members. After that come the initial states, which are set before the constructor's
// wire calls so that they do not arrive there as user input.
void frmBfn::buildControls()
{
    // The transparent pictures are the only rows of kind Own: they come from
    // the controls library, which the shared builder does not know.
    ControlTable::build(this, kBfnControls, m_ctl,
                        [](const ControlTable::Control &, QWidget *parent) {
                            // The parent frame owns the picture through Qt's object tree, so
                            // nothing here has to delete it.
                            return new TransparentImage(parent);
                        });
    // qobject_cast yields null when the widget is not of the requested class. The Kind in the
    // table and the member's type must therefore be changed together, since many of these pointers
    // are used below without a check.
    Frame1 = qobject_cast<QFrame *>(ctl("Frame1"));
    Frame2 = qobject_cast<QFrame *>(ctl("Frame2"));
    Frame3 = qobject_cast<QFrame *>(ctl("Frame3"));
    FrameRechts = qobject_cast<QFrame *>(ctl("FrameRechts"));
    txtBfn = qobject_cast<QLineEdit *>(ctl("txtBfn"));
    CBBfnKurzHaupt = qobject_cast<LockableComboBox *>(ctl("CBBfnKurzHaupt"));
    CBBfnKurzUnter = qobject_cast<LockableComboBox *>(ctl("CBBfnKurzUnter"));
    CBDatierung = qobject_cast<LockableComboBox *>(ctl("CBDatierung"));
    CBDatierung2 = qobject_cast<LockableComboBox *>(ctl("CBDatierung2"));
    txtDatVon = qobject_cast<QLineEdit *>(ctl("txtDatVon"));
    txtDatBis = qobject_cast<QLineEdit *>(ctl("txtDatBis"));
    txtBfnDatum = qobject_cast<QLineEdit *>(ctl("txtBfnDatum"));
    txtBfnMemo = qobject_cast<QPlainTextEdit *>(ctl("txtBfnMemo"));
    txtBfnTxt = qobject_cast<QPlainTextEdit *>(ctl("txtBfnTxt"));
    chkLocked = qobject_cast<QCheckBox *>(ctl("chkLocked"));
    btnBestattung = qobject_cast<QPushButton *>(ctl("btnBestattung"));
    lblBestattung = qobject_cast<QLabel *>(ctl("lblBestattung"));
    LabelAusgrabung = qobject_cast<QLabel *>(ctl("LabelAusgrabung"));
    lblBeschreibLen = qobject_cast<QLabel *>(ctl("lblBeschreibLen"));
    Label1 = qobject_cast<QLabel *>(ctl("Label1"));
    Label4 = qobject_cast<QLabel *>(ctl("Label4"));
    cmdHolz = qobject_cast<QPushButton *>(ctl("cmdHolz"));
    cmdMauer = qobject_cast<QPushButton *>(ctl("cmdMauer"));
    TransparentImage1 = qobject_cast<TransparentImage *>(ctl("TransparentImage1"));
    TransparentImage2 = qobject_cast<TransparentImage *>(ctl("TransparentImage2"));
    TVSchnitt = qobject_cast<QTreeWidget *>(ctl("TVSchnitt"));
    lblSchnitt = qobject_cast<QLabel *>(ctl("lblSchnitt"));
    LVBefAngabe = qobject_cast<ListView *>(ctl("LVBefAngabe"));
    LVBfnKomplex = qobject_cast<ListView *>(ctl("LVBfnKomplex"));
    LVBauPhase = qobject_cast<ListView *>(ctl("LVBauPhase"));
    LVStratigraphie = qobject_cast<ListView *>(ctl("LVStratigraphie"));
    txtAusgabe = qobject_cast<QPlainTextEdit *>(ctl("txtAusgabe"));
    Label7 = qobject_cast<QLabel *>(ctl("Label7"));
    Label13 = qobject_cast<QLabel *>(ctl("Label13"));
    optTVFnd[0] = qobject_cast<QRadioButton *>(ctl("optTVFnd(0)"));
    optTVFnd[1] = qobject_cast<QRadioButton *>(ctl("optTVFnd(1)"));
    TVFunde = qobject_cast<QTreeWidget *>(ctl("TVFunde"));
    LVQuellen = qobject_cast<ExListView *>(ctl("LVQuellen"));
    LVDWG = qobject_cast<ExListView *>(ctl("LVDWG"));
    btnSpeichern = qobject_cast<QPushButton *>(ctl("btnSpeichern"));
    // Typing into a new feature offers Speichern too, which stores it by OK.
    marksWhileAdding = true;
    btnFinden = qobject_cast<QPushButton *>(ctl("btnFinden"));
    CBBfnGeheZu = ctl("CBBfnGeheZu") ? qobject_cast<QComboBox *>(ctl("CBBfnGeheZu")) : nullptr;
    btnAusgabe = qobject_cast<QPushButton *>(ctl("btnAusgabe"));

    // The record buttons already exist in the base class; this only gives them their places in
    // Frame3, which is why it follows the building of the frames.
    ControlTable::placeRecordButtons(*this, kRecordButtons, m_ctl);
    // btnAktualisieren shares its place with btnSpeichern (both 12720, 240, 1695 x 375), so only
    // one of the two can be visible at a time. The window starts with Speichern.
    btnAktualisieren->setVisible(false);

    QFont bold = LabelAusgrabung->font();
    bold.setBold(true);
    LabelAusgrabung->setFont(bold);
    // Tab moves on to the next control instead of putting a tab character into the text.
    txtBfnMemo->setTabChangesFocus(true);
    txtBfnTxt->setTabChangesFocus(true);
    txtAusgabe->setReadOnly(true);
    btnBestattung->setVisible(false);
    lblBeschreibLen->setVisible(false);
    TransparentImage2->setVisible(false);
    optTVFnd[0]->setChecked(true);
    btnSpeichern->setEnabled(false);
    btnSpeichern->setToolTip(QString::fromUtf8("Änderungen speichern"));
    for (QComboBox *cb :
         {static_cast<QComboBox *>(CBBfnKurzHaupt), static_cast<QComboBox *>(CBBfnKurzUnter),
          static_cast<QComboBox *>(CBDatierung), static_cast<QComboBox *>(CBDatierung2)})
        AutoCompleteComboBoxModule::attachTypeAhead(cb);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    connect(btnFinden, &QPushButton::clicked, this, [this] { btnFinden_Click(); });
    // Runs last, when the captions and the bold font are set, because both decide how much room a
    // label needs.
    Twips::fitCaptions(this);
}

// Prefers the excavation stored with the shown feature, since a filtered set may hold features of
// other excavations. While adding, without a row, or when the stored number is 0, the current
// excavation counts.
qint32 frmBfn::shownExcavation() const
{
    if (rs.isOpen() && !isAdding() && hasRow(rs)) {
        const qint32 asg = Module1::nzLong(rs.field(QStringLiteral("BfnAsgNr")));
        if (asg != 0)
            return asg;
    }
    return Navigation::aktAsgID();
}

// Asked anew on each call and not kept: in a filtered set the answer can change from one feature
// to the next as the excavation changes.
bool frmBfn::mayWriteFeature() const
{
    return Module1::isUserAllowedToWrite(RightBefund, shownExcavation());
}

// With an id this opens exactly that feature. An empty id opens the whole current excavation in
// list order, which Form_Load() uses to have a record set to add to. The id passes through a
// number first, so only a numeric value reaches the statement.
Recordset frmBfn::openRecord(const FieldValue &id)
{
    if (id.isEmpty())
        return Module1::openMyDatabase(QStringLiteral("tbBefund"), false,
                                       QStringLiteral("WHERE BfnAsgNr = ") +
                                           QString::number(Navigation::aktAsgID()),
                                       QStringLiteral("ORDER BY Sort1, Sort2, Sort3, BfnNr"));
    return Module1::openMyDatabase(
        QStringLiteral("tbBefund"), false,
        QStringLiteral("WHERE BfnID = ") + QString::number(Module1::nzLong(id)), QString());
}

// Gives 0 without a row, so callers such as the count display in Form_Activate() can ask at any
// time.
qint32 frmBfn::lastEditor() const
{
    if (!hasRow(rs))
        return 0;
    return Module1::nzLong(rs.field(QStringLiteral("BfnAenID")));
}

QString frmBfn::changedTitle() const
{
    return QStringLiteral("Befund");
}

// Prepares the controls first, then opens ID_Rs, then rs, and fills the lists last because they
// depend on the feature shown. It ends early when the id list did not open, when a search found
// nothing, or when no feature row is there.
void frmBfn::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        if (!Module1::hasCAD()) {
            // The tree starts at 720 twips, so a height of 3495 ends it at 4215, exactly where the
            // drawing list would have ended (2640 + 1575).
            TVFunde->resize(TVFunde->width(), Twips::toPixels(3495));
            // The finds tree takes the room of the drawing list, which has
            // nothing to show without the drawing link.
            for (const char *name : {"Label16", "LVDWG"})
                ctl(name)->setVisible(false);
        }
    });
    // The buttons and pick lists are ready before any feature is read, because showing a feature
    // has to select entries in those lists.
    scope.step([&] { initializeButtons(); });
    scope.step([&] { fillCBDatierung(); });
    scope.step([&] { fillCBBfnKurzHaupt(); });
    // Filling the lists is no edit.
    contentChanged = false;
    btnSpeichern->setEnabled(false);
    scope.step([&] {
        const bool extended = Module1::isExtendedMode();
        Label1->setVisible(extended);
        cmdHolz->setVisible(extended);
        cmdMauer->setVisible(extended);
    });
    // Several captions are configurable terms, so their widths are fitted again after the texts
    // are replaced.
    scope.step([&] {
        Label4->setText(Module1::ncBefundnotiz());
        lblSchnitt->setText(QStringLiteral("Lage"));
        Label7->setText(Module1::ncNamePhase());
        Label13->setText(Module1::ncNameKomplex());
        Twips::fitCaptions(this);
    });
    scope.step([&] {
        // The hand-over is used once: the next opening shows the excavation.
        const QString handed = Navigation::bfnFilterSQL();
        Navigation::setBfnFilterSQL(QString());
        isFiltered = !handed.isEmpty();
        filterSQL = handed;
        // BfnID must be the first column, in a handed-over statement as well, because field(0) is
        // what openRecord() receives below. The default statement sorts exactly as openRecord()
        // does for a whole excavation.
        ID_Rs = Navigation::executeSQL(
            isFiltered ? filterSQL
                       : QStringLiteral("SELECT BfnID, BfnNr, LastChange FROM tbBefund WHERE "
                                        "BfnAsgNr = ") +
                             QString::number(Navigation::aktAsgID()) +
                             QStringLiteral(" ORDER BY Sort1, Sort2, Sort3, BfnNr"));
        if (isFiltered)
            hideFilter();
    });
    if (!ID_Rs.isOpen())
        return;
    if (isFiltered && ID_Rs.recordCount() < 1) {
        // A search that found nothing must not pass the whole excavation
        // off as its result.
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        // Makes Form_Activate() return at once, so that a window about to close neither changes
        // the menu nor starts a search.
        m_closeAfterLoad = true;
        // The closing is queued so that it happens from the event loop, after Form_Load() and its
        // callers have returned, and not in the middle of loading.
        QMetaObject::invokeMethod(
            this, [this] { unloadForm(); }, Qt::QueuedConnection);
        return;
    }
    scope.step([&] {
        // The list's moves open their feature from now on; the first one is
        // opened here and shown once, by the refresh below.
        moveIdListQuietly([this] {
            if (ID_Rs.recordCount() > 0)
                ID_Rs.moveFirst();
        });
        // Only an unfiltered window gets here with an empty list, as an empty search has returned
        // above. An excavation without features goes straight into adding its first one.
        if (ID_Rs.recordCount() < 1) {
            rs = openRecord(FieldValue());
            btnAdd_Click();
            return;
        }
        // Opens the feature ID_Rs now stands on. From here on list and feature must stay in step:
        // each move in ID_Rs needs its feature opened in rs.
        rs = openRecord(ID_Rs.field(0));
    });
    // The return after btnAdd_Click() leaves only the lambda, so this check is what keeps the
    // lists from being filled when there is no feature row.
    if (!hasRow(rs))
        return;
    scope.step([&] { fillBfnSearch(); });
    scope.step([&] { alleListenFuellen(); });
    scope.step([&] { Navigation::resetStatus(); });
    contentChanged = false;
}

void frmBfn::rowWrittenBesides(const QString &table, const QVariant &id)
{
    // A feature that another part of the program created (the DWG batch, a
    // drawing's import) joins the excavation's list: the list is read again
    // once the writer is done, on the feature shown, so that the count is
    // right. A search's list stays what it found; unsaved edits stay.
    if (table.compare(QLatin1String("tbBefund"), Qt::CaseInsensitive) != 0 || isFiltered ||
        !ID_Rs.isOpen() || m_listReReadQueued)
        return;
    // The search runs on a clone, so that ID_Rs itself is not moved; its moves would open another
    // feature.
    Recordset listed = ID_Rs.clone();
    if (listed.recordCount() > 0) {
        listed.moveFirst();
        if (listed.find(QStringLiteral("BfnID = ") + QString::number(id.toLongLong())))
            return;
    }
    // Bundles a batch into one re-read: if three new features are reported before the event loop
    // runs again, the first queues the timer and the other two return at the check above.
    m_listReReadQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work starts, so a feature reported during the re-read can queue the
        // next one.
        m_listReReadQueued = false;
        // Checked when the timer fires and not when it is queued, because the user may have
        // started typing or adding in between. In that case this re-read is dropped.
        if (ID_Rs.isOpen() && !hasUnsavedEdits() && !isAdding())
            reReadList(FieldValue(shownFeatureId()));
    });
}

// Runs on every activation, so everything here must bear repetition; what may happen only once is
// guarded by m_placed. The order matters too: open edits are settled by checkChanged() before a
// pending jump changes the feature.
void frmBfn::Form_Activate()
{
    if (m_closeAfterLoad)
        return;
    // Without this guard each activation would maximize the window again and add a further
    // connection to the MDI area.
    if (!m_placed) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            m_placed = true;
            sub->showMaximized();
            // Deactivation: the take-over menu belongs to the active window.
            if (QMdiArea *area = sub->mdiArea())
                connect(area, &QMdiArea::subWindowActivated, this, [sub](QMdiSubWindow *active) {
                    // A null pointer means that no other subwindow took over, so the menu is left
                    // as it is.
                    if (active && active != sub)
                        takeOverMenuEnabled(false);
                });
        }
    }
    // Neither a feature to show nor the right to create one: the window has no use for this user
    // and closes. The flag stops further activations from coming here again.
    if (!hasRow(rs) && !isAdding() && !mayWriteFeature()) {
        m_closeAfterLoad = true;
        closeEmptyWithoutRight();
        return;
    }
    mHelper::setToolbarButton(7);
    checkChanged();
    setEditRights();
    const QString pending = Navigation::gotoID();
    if (!Navigation::isEmptyValue(FieldValue(pending))) {
        // Cleared before the search so that the jump happens once; otherwise each later activation
        // would return to the same feature.
        Navigation::setGotoID(QString());
        suchBfnNr(pending.trimmed().toInt());
        Navigation::setMainMenuTag("mnuGehezuQuelleBfn", QStringLiteral("0"));
    }
    menueSetzen();
    if (ID_Rs.isOpen())
        Navigation::showCountRs(ID_Rs, lastEditor());
    // The value 1 stands for the trench scheme; any other value gives the quadrant scheme, with
    // its own caption and its own filling of the position tree.
    const bool trenches = Module1::asgZeit() == 1;
    lblSchnitt->setText(trenches ? QStringLiteral("Lage") : QStringLiteral("Befundeinteilung"));
    // The quadrant caption is longer than the designed one.
    Twips::fitCaption(lblSchnitt);
    optTVFnd[0]->setVisible(trenches);
    optTVFnd[1]->setVisible(trenches);
    if (!trenches) {
        // With the two options hidden the user could not change the sorting back, so it is set to
        // the find number.
        optTVFnd[0]->setChecked(true);
        fillMainTV2();
    }
}

// Together with the isFiltered test in setEditRights() this keeps adding off for as long as the
// window shows a search result. Ctrl+N follows, as it asks whether the button is enabled.
void frmBfn::hideFilter()
{
    btnAdd->setEnabled(false);
}

void frmBfn::initializeButtons()
{
    RecordWindow::initializeButtons();
}

// Brings the shared main menu into this window's state: its own entries are shown with the
// configured terms, those of other windows are hidden. It has to run on each activation, since
// another window may have changed the menu meanwhile.
void frmBfn::menueSetzen()
{
    QObject *main = Module1::mainWindow();
    if (!main)
        return;
    takeOverMenuEnabled(true);
    // Looks the entry up by object name and skips one that does not exist. An empty caption leaves
    // the present text alone.
    auto show = [main](const QString &name, bool visible, const QString &caption = QString()) {
        if (QAction *a = main->findChild<QAction *>(name)) {
            a->setVisible(visible);
            if (!caption.isEmpty())
                a->setText(caption);
        }
    };
    show(QStringLiteral("mnuBfnLage"), true, Module1::ncBefundnotiz());
    show(QStringLiteral("mnuBfnDatierung"), true);
    show(QStringLiteral("mnuBfnKurzAnsprache"), true);
    const QString terms[6] = {Module1::ncNameKomplex(), Module1::ncNamePhase(),
                              Module1::ncSchnitt(),     Module1::ncFlaeche(),
                              Module1::ncProfil(),      QStringLiteral("Datum")};
    // The index is part of the entry's name, so the order of terms is fixed: mnuBfnWU_0 gets the
    // complex term, mnuBfnWU_5 the date.
    for (int i = 0; i < 6; ++i)
        show(QStringLiteral("mnuBfnWU_%1").arg(i), true, terms[i]);
    for (const char *n :
         {"mnuFndBemerkungen", "mnuFndBfnNr", "mnuFndDatierung", "mnuFndEingang", "mnuFndLage",
          "mnuFndMaterial", "mnuFndMenge", "mnuFndVerbleib", "mnuFndSchnitt", "mnuFndFndNr",
          "mnuFndFlaeche", "mnuFndPhase", "mnuFndKomplex", "mnuWerteQuellName",
          "mnuWerteQuellKategorie", "mnuWerteQuellGroesse", "mnuWerteQuellBeschreibung",
          "mnuWerteQuellHerkunft", "mnuWerteQuellZuordnungen"})
        show(QLatin1String(n), false);
}

// Applies the write right to the buttons and returns it. Delete has three cases: a stored feature
// in an unfiltered window follows the right, no feature at all switches it off, and while adding
// or in a filtered window it keeps its state.
bool frmBfn::setEditRights()
{
    const bool allowed = mayWriteFeature();
    chkLocked->setEnabled(allowed);
    if (!isFiltered)
        btnAdd->setEnabled(allowed);
    // Without a feature shown there is nothing to delete.
    if (hasRow(rs) && rs.editMode() != EditMode::Add && !isAdding() && !isFiltered)
        btnDelete->setEnabled(allowed);
    else if (!hasRow(rs) && !isAdding())
        btnDelete->setEnabled(false);
    return allowed;
}

bool frmBfn::mayWrite()
{
    return mayWriteFeature();
}

// Entry point for other windows. The window is brought forward first, so that any question about
// pending work appears over the feature it concerns; only when that is settled does the search
// move to the requested feature.
void frmBfn::GotoBefund(qint32 bfnID)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->show();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        show();
    }
    load();
    setFocus(Qt::OtherFocusReason);
    // A pending new feature is completed or dropped first; dropping it shows
    // the feature shown before (or closes a window that had none).
    if (!leavePendingAdd())
        return;
    // False means the present feature must not be left yet, so the jump is given up and the window
    // stays where it is.
    if (!checkChanged())
        return;
    suchBfnNr(bfnID);
}

// Takes the two further arguments only to fit a common call form; the id alone decides.
void frmBfn::loadSpecialNumber(qint32 bfnID, qint32, const QString &)
{
    GotoBefund(bfnID);
}

// Returns true for a key that is dealt with here and must go no further. Only presses count, so
// the release of the same key does not trigger the action a second time.
bool frmBfn::previewKey(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && btnAdd->isEnabled() && event->key() == Qt::Key_N) {
        btnAdd_Click();
        return true;
    }
    if (ctrl && btnAdd->isEnabled() && event->key() == Qt::Key_S) {
        // A new feature and a changed one are stored in different ways, so the shortcut picks the
        // handler that fits the present state.
        if (isAdding())
            btnAktualisieren_Click();
        else
            btnSpeichern_Click();
        return true;
    }
    // Works on whichever text field has the focus, read-only ones included. With the focus
    // elsewhere, in a tree for example, the key is passed on.
    if (ctrl && event->key() == Qt::Key_A) {
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            line->selectAll();
            return true;
        }
        if (auto *memo = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget())) {
            memo->selectAll();
            return true;
        }
    }
    return false;
}

void frmBfn::closeEvent(QCloseEvent *event)
{
    takeOverMenuEnabled(false);
    RecordWindow::closeEvent(event);
    // The base class may refuse the closing, for instance over unsaved changes. The window then
    // lives on, so the state below must not be reset.
    if (!event->isAccepted())
        return;
    UpdateModus = false;
    Module1::loadLastAsg();
}

#include "moc_frmBfn.cpp"
