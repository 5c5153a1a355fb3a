/*
 * Prepares a search window for five kinds of records, numbered 1 to 5, and handles its showing,
 * activation and closing as an MDI child. showSearch() is the way in: it shows the window, empties
 * the previous search through resetSearch(), fills the tabs and adapts heading, help and buttons
 * to the kind. NoCritUpdate stays true meanwhile, so that filling the controls is not taken for a
 * choice of criteria. Closing does not delete the window; Form_Unload() drops result and criteria,
 * and the next showSearch() sets them up anew.
 */
#include "search/frmSucheGlobal.h"

#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/db/Module1_rights.h"
#include "core/mHelper_system.h"
#include "core_ui/ChildActivation.h"
#include "core_ui/DataCombo.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {

constexpr qint32 kSearchMuseumRight = 28;
// The designed size of the window (twips).
constexpr int kSearchDesignWidth = 15360, kSearchDesignHeight = 9600;

// This table and those below are indexed by the kind itself, so entry 0 is a blank that titleOf()
// and helpText() do not reach. A further kind needs an entry in each table and a wider range check
// in both functions.
const char *const kSearchTitles[6] = {"", "Befundsuche", "Fundsuche", "Einzelfundsuche", "Quellensuche",
                                "Objektsuche"};
const char *const kSearchFirst[6] = {"", "Sie suchen nach Befunden.", "Sie suchen nach Funden.",
                               "Sie suchen nach Einzelfunden.", "Sie suchen nach Quellen.",
                               "Sie suchen nach Objekten."};
const char *const kSearchPlural[6] = {"", "Befunde", "Funde", "Einzelfunde", "Quellen", "Objekte"};
// helpText() joins these parts without adding anything between them, so the spaces at their ends
// matter. For kind 1, "Sie suchen Grubenhäuser, " runs on into "die qualifiziert angesprochene
// Einzelfunde".
const char *const kSearchExampleBegin[6] = {
    "", "Beispiel: Sie suchen Grubenhäuser, ", "Beispiel: Sie suchen Funde aus Grubenhäusern, ",
    "Beispiel: Sie suchen ", "Beispiel: Sie suchen Quellen, die sowohl mit ",
    "Beispiel: Sie suchen Quellen, die sowohl mit "};
const char *const kSearchExampleRest[6] = {
    "",
    "die qualifiziert angesprochene Einzelfunde aus Irdenware enthalten, die ins Mittelalter "
    "datiert wurden. Wählen Sie dazu in der Karteikarte ",
    "die Funde mit qualifiziert angesprochene Einzelfunde aus Irdenware enthalten, die ins "
    "Mittelalter datiert wurden. Wählen Sie dazu in der Karteikarte ",
    "qualifiziert angesprochene Einzelfunde aus Irdenware, die ins Mittelalter datiert wurden und "
    "in Grubenhäusern gefunden wurden. Wählen Sie dazu in der Karteikarte ",
    "qualifiziert angesprochene Einzelfunde aus Irdenware, die ins Mittelalter datiert wurden, als "
    "auch mit Befunden, die als Grubenhäuser angesprochen wurden, verknüpft wurden. Wählen Sie "
    "dazu in der Karteikarte ",
    "qualifiziert angesprochene Einzelfunde aus Irdenware, die ins Mittelalter datiert wurden, als "
    "auch mit Befunden, die als Grubenhäuser angesprochen wurden, verknüpft wurden. Wählen Sie "
    "dazu in der Karteikarte "};

// One test serves two places: Form_Load() hides tab 5 by it and showSearch() leaves out filling
// that tab. The user right is asked only if existsMusObj() holds.
bool searchMuseumTabAllowed()
{
    return Module1::existsMusObj() && Module1::getUserRight(kSearchMuseumRight);
}

} // namespace

frmSucheGlobal::frmSucheGlobal(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSucheGlobal"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(Twips::size(kSearchDesignWidth, kSearchDesignHeight));
    // The controls have to exist before handlers are connected to them and captions are fitted.
    buildControls();
    wireControls();
    Twips::fitCaptions(this);
    m_activation = std::make_unique<ChildActivation>(
        this, ChildActivation::Hooks{[this] { Form_Activate(); }, {}, {}});
}

frmSucheGlobal::~frmSucheGlobal()
{
    // The key handlers read the window's controls: none may run while they go.
    EventForwarder::releaseAll(this);
}

QString frmSucheGlobal::titleOf(int kind)
{
    return kind >= 1 && kind <= 5 ? QString::fromUtf8(kSearchTitles[kind]) : QString();
}

QString frmSucheGlobal::helpText(int kind)
{
    // Keeps the table lookups below within their bounds; another kind gets an empty text.
    if (kind < 1 || kind > 5)
        return QString();
    const QString nl = QStringLiteral("\r\n");
    return QString::fromUtf8(kSearchFirst[kind]) + nl + nl +
           QString::fromUtf8("Sie können auf den nebenstehenden Karteikarten beliebige Kriterien "
                             "(auch in Kombination) auswählen, die für die ") +
           QString::fromUtf8(kSearchPlural[kind]) +
           QString::fromUtf8(" gelten sollen, die Sie suchen.") + nl + nl +
           QString::fromUtf8(kSearchExampleBegin[kind]) + QString::fromUtf8(kSearchExampleRest[kind]) +
           QString::fromUtf8("'Befund' als Befundansprache 'Grubenhaus', klicken dann auf den "
                             "Karteireiter 'Einzelfund' und wählen dort unter Datierung "
                             "'Mittelalter'. ") +
           nl +
           QString::fromUtf8("Auf der gleichen Karteikarte klicken Sie unter Material 'Keramik' und "
                             "rechts davon unter 'Material' 'Irdenware' an. ") +
           QString::fromUtf8("In der rechten Ergebnisspalte der Suchmaske werden Ihnen Ihre "
                             "gewählten Suchkriterien angezeigt, ebenso die Anzahl der dazu "
                             "passenden Datensätze. ") +
           nl + nl +
           QString::fromUtf8("Wenn Sie unten auf 'Ergebnis anzeigen' klicken, erhalten Sie in der "
                             "Ergebnisspalte die Liste mit den gefundenen Datensätzen.");
}

void frmSucheGlobal::wireControls()
{
    connect(c<QCheckBox>("chkDontshow"), &QCheckBox::clicked, this, [this] { chkDontshow_Click(); });
    connect(c<QPushButton>("cmdAddCrit"), &QPushButton::clicked, this, [this] { cmdAddCrit_Click(); });
    connect(c<QPushButton>("cmdAnzeigen"), &QPushButton::clicked, this, [this] { cmdAnzeigen_Click(); });
    connect(c<QPushButton>("cmdSaveResult"), &QPushButton::clicked, this,
            [this] { cmdSaveResult_Click(); });
    connect(c<QPushButton>("btnLoadListBFN"), &QPushButton::clicked, this,
            [this] { btnLoadListBFN_Click(); });
    connect(c<QPushButton>("btnLoadList"), &QPushButton::clicked, this, [this] { btnLoadList_Click(); });
    wireCriteriaChecks();
    wireResultList();
    wirePickLists();
    wireClassification();
    wireDetailLists();
    wireMuseumTab();
    wireOutput();
    wirePersist();
}

void frmSucheGlobal::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        if (!searchMuseumTabAllowed())
            c<QTabWidget>("SSTabSK")->setTabVisible(5, false);
    });
    scope.step([&] {
        c<QPushButton>("cmdKartierung")->setVisible(Module1::mapAvailable() || Module1::useFuPu());
    });
    scope.step([&] {
        criteria = SearchCriteria();
        // A newly made SearchSQL needs its automatic brackets switched off again; resetSearch()
        // does the same after replacing the object.
        criteria.SearchSQL.setAutoBracket(false);
        collections.clear();
        for (const char *name : {"colDetailText", "colRestText", "colAnforderungen", "colAnforderungText"})
            collections.insert(QLatin1String(name), {});
    });
    scope.step([&] { fillCbNutzung(); });
}

void frmSucheGlobal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Maximises the MDI child once, at its first showing; a size chosen later is not overridden
    // here. The flag is set before showMaximized(), so a show event raised by that call does not
    // start it again.
    if (!m_maximized) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->mdiArea()) {
            m_maximized = true;
            sub->showMaximized();
        }
    }
    if (!m_activation->isWatching())
        m_activation->watch();
}

// Reached through the hook given to ChildActivation in the constructor. Toolbar, status and main
// menu belong to the application rather than to this window, so they are set again at each
// activation.
void frmSucheGlobal::Form_Activate()
{
    mHelper::setToolbarButton(0);
    Navigation::resetStatus();
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
}

void frmSucheGlobal::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmSucheGlobal::Form_Resize()
{
    // Also below the smallest size the layout serves: there the controls
    // take their places for that size, rather than keeping those of a larger
    // size the window had (maximised, say), which lie beyond its edges.
    if (!isMinimized())
        arrangeControls();
}

void frmSucheGlobal::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

// Lets go of the result and the criteria, since the closed window stays in memory. CritText keeps
// one empty entry while CritCount is 0, the same starting state that resetSearch() sets.
void frmSucheGlobal::Form_Unload()
{
    rsResult = Recordset();
    storedChoices.clear();
    collections.remove(QStringLiteral("colDetails"));
    collections.remove(QStringLiteral("colRestBearb"));
    criteria.CritText = QStringList{QString()};
    criteria.CritCount = 0;
    criteria.SearchSQL = clsSmartSQL();
    m_unloaded = true;
}

void frmSucheGlobal::showSearch(int kind)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub showSearch(Kind As Integer)"));
    scope.step([&] {
        show();
        c<QCheckBox>("chkBilder")->hide();
        m_detailID = QStringLiteral("0");
        c<QTabWidget>("SSTabEFnd")->setCurrentIndex(0);
    });
    scope.step([&] {
        Navigation::resetStatus();
        // resetSearch() puts back the value it found, which is true here, so the flag also covers
        // the filling of the tabs and falls only after the kind has been applied.
        NoCritUpdate = true;
    });
    scope.step([&] { resetSearch(); });
    scope.step([&] {
        for (const char *b : {"cmdAnzeigen", "cmdKartierung", "cmdAusgabe", "cmdSaveSearch"})
            c<QPushButton>(b)->setEnabled(false);
    });
    scope.step([&] {
        initTabBFN();
        initTabFnd();
        initTabEFund();
        initTabQ();
        // Left out when the tab is not allowed, in step with Form_Load(), which hides it by the
        // same test.
        if (searchMuseumTabAllowed())
            initTabObj();
    });
    scope.step([&] {
        if (!Module1::getSearchInfo())
            c<QTabWidget>("SSTabSK")->setTabVisible(0, false);
    });
    scope.step([&] {
        // A kind outside 1 to 5 leaves this step only: heading, help and button visibility stay as
        // they were, while the lines after the step still run.
        if (kind < 1 || kind > 5)
            return;
        c<QLabel>("lblInfo")->setText(titleOf(kind));
        c<QPlainTextEdit>("txtSearchInfo")->setPlainText(helpText(kind));
        const bool mapping = Module1::mapAvailable() || Module1::useFuPu();
        // Kinds 1 to 3 can be mapped if mapping is available, but only 1 and 2 offer saving the
        // result: kind 3 may show the first button without the second, kind 4 shows neither.
        c<QPushButton>("cmdKartierung")->setVisible(kind <= 3 && mapping);
        c<QPushButton>("cmdSaveResult")->setVisible(kind <= 2);
        // Once hidden, nothing shows "Ausgabe" again in this window.
        if (kind == 5)
            c<QPushButton>("cmdAusgabe")->setVisible(false);
    });
    NoCritUpdate = false;
    scope.step([&] { placeCriteriaOverResult(); });
    SearchKind = qint16(kind);
    showTotalCount();
}

// Lays the criteria frame over the result column: position and width come from the result, top and
// height stay its own. With the result at x 800 and 300 wide, and the criteria at y 40 and 500
// high, the frame goes to 800, 40, 300, 500. raise() is needed because the two then overlap.
void frmSucheGlobal::placeCriteriaOverResult()
{
    QWidget *crit = control(QStringLiteral("FrameframeSearchCrit"));
    QWidget *result = control(QStringLiteral("FrameFndResult"));
    control(QStringLiteral("txtSearchCritAusgabe"))->resize(
        control(QStringLiteral("LVFndAnzeige"))->width(),
        control(QStringLiteral("txtSearchCritAusgabe"))->height());
    crit->setGeometry(result->x(), crit->y(), result->width(), crit->height());
    crit->raise();
    crit->show();
}

void frmSucheGlobal::resetSearch()
{
    // Emptying the boxes runs their handlers, but the criteria are
    // collected afresh only afterwards.
    QScopedValueRollback<bool> quiet(NoCritUpdate, true);
    criteria.SearchSQL = clsSmartSQL();
    criteria.SearchSQL.setAutoBracket(false);
    // The six names are put back with empty contents. Two of them, colDetails and colRestBearb,
    // are removed by Form_Unload(), so a reopened window gets them again here.
    collections.clear();
    for (const char *name : {"colDetails", "colRestBearb", "colAnforderungen", "colDetailText",
                             "colRestText", "colAnforderungText"})
        collections.insert(QLatin1String(name), {});
    criteria.CritText = QStringList{QString()};
    criteria.CritCount = 0;
    c<QPlainTextEdit>("txtSearchCritAusgabe")->setPlainText(QStringLiteral("keine Suchkriterien"));
    rsResult = Recordset();
    // Works by the type of the control, not by a list of names: a new control of a handled type in
    // m_controls is reset too, unless it is exempted below.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        const QString &name = it.key();
        QWidget *w = it.value();
        // The first matching type decides, so the order of these tests matters: a DataCombo is
        // emptied here before the next branch, which leaves combo boxes as they are, could claim
        // it.
        if (auto *dc = qobject_cast<DataCombo *>(w)) {
            // Not a change of the user's: no handler runs. The set-up fills
            // the lists that need no choice; the others wait for their
            // parent's, whatever they offered before.
            QScopedValueRollback<int> setting(m_pickListSetting, m_pickListSetting + 1);
            dc->setBoundText(QStringLiteral("0"));
            dc->setText(QString());
            dc->clearRows();
        } else if (qobject_cast<QComboBox *>(w) || qobject_cast<QDateEdit *>(w)) {
            // Combo boxes and date pickers keep their text and value.
        } else if (auto *le = qobject_cast<QLineEdit *>(w)) {
            le->clear();
        } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
            // These two boxes show text set by code, the note on missing criteria written above
            // and the help for the kind, so they are spared.
            if (name != QLatin1String("txtSearchCritAusgabe") &&
                name != QLatin1String("txtSearchInfo"))
                pe->clear();
        } else if (auto *opt = qobject_cast<QRadioButton *>(w)) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusiveness is lifted for a moment and then restored to what it was.
            const bool exclusive = opt->autoExclusive();
            opt->setAutoExclusive(false);
            opt->setChecked(false);
            opt->setAutoExclusive(exclusive);
        } else if (auto *chk = qobject_cast<QCheckBox *>(w)) {
            // A check box placed directly on a QFrame keeps its state. A QGroupBox is not a
            // QFrame, so boxes in one are unticked.
            const bool onFrame = qobject_cast<QFrame *>(w->parentWidget()) != nullptr;
            if (!onFrame && name != QLatin1String("chkBilder"))
                chk->setCheckState(Qt::Unchecked);
        } else if (auto *lv = qobject_cast<ListView *>(w)) {
            lv->clear();
        }
    }
    // Comes after the loop, so that anything a handler stored while the controls were being
    // emptied goes as well.
    storedChoices.clear();
}

// Saves the setting without touching the tab in view; showSearch() asks getSearchInfo() at its
// next call and hides tab 0 if the answer is false.
void frmSucheGlobal::chkDontshow_Click()
{
    Module1::saveSearchInfo(false);
}

#include "moc_frmSucheGlobal.cpp"
