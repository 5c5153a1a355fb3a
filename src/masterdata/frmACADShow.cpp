// The master-data window itself: its controls, the state its fills share,
// opening, loading, closing and the choice of a category.
#include "frmACADShow.h"

#include "TreeSearch.h"

#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_state.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core/mStringFunctions.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Twips.h"
#include "excavation/AsgTree.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace AcadWindow {

using ControlTable::Kind;

// The narrow window shows the left half only; its height holds the id label,
// the lowest control, with a margin.
constexpr int kNarrowWidth = 6210;
// The widened window shows the comparison half and the command column too.
constexpr int kWideWidth = 14205;
// 9045 and 555 are the top and height of lblIDSrc and lblIDDst in the table below, 120 is the
// margin: 9720 in all. Moving those labels means changing this sum.
constexpr int kHeight = 9045 + 555 + 120;

// The constructor looks the controls up by these names, with the index in brackets for arrays, so
// a name changed here alone leaves a null pointer there. Numbers are left, top, width and height
// in twips. Everything from left 6435 on lies beyond the narrow width of 6210 and shows only in
// the widened window, where the right edge is 12420 + 1590 = 14010 of 14205.
const ControlTable::Control kControls[] = {
    {"DCAnsprache", "", Kind::DataCombo, 135, 315, 5790, 330, ""},
    {"TVAnsprachen", "", Kind::Tree, 135, 720, 5790, 7860, ""},
    {"txtSearch(0)", "", Kind::Text, 135, 8640, 2505, 315, ""},
    {"btnSearch(0)", "", Kind::Button, 2700, 8640, 975, 315, "suchen"},
    {"btnOpenScr", "", Kind::Button, 4950, 8640, 975, 315, "Drucken"},
    {"lblIDSrc", "", Kind::Label, 135, 9045, 5805, 555, ""},
    {"TVAnspracheDst", "", Kind::Tree, 6435, 720, 5790, 7860, ""},
    {"txtSearch(1)", "", Kind::Text, 6435, 8640, 2505, 315, ""},
    {"btnSearch(1)", "", Kind::Button, 9000, 8640, 975, 315, "suchen"},
    {"btnOpenDst(0)", "", Kind::Button, 10260, 8640, 975, 315, "Öffnen"},
    {"btnOpenDst(1)", "", Kind::Button, 11295, 8640, 930, 315, "Drucken"},
    {"lblIDDst", "", Kind::Label, 6435, 9045, 5805, 555, ""},
    {"lblKat(0)", "", Kind::Label, 12420, 720, 240, 240, ""},
    {"lblKat(1)", "", Kind::Label, 12420, 1080, 240, 240, ""},
    {"lblKat(2)", "", Kind::Label, 12420, 1440, 240, 240, ""},
    {"lblKat(3)", "", Kind::Label, 12420, 1800, 240, 240, ""},
    {"lblKat(4)", "", Kind::Label, 12420, 2160, 240, 240, ""},
    {"lblKatTxt(0)", "", Kind::Label, 12735, 720, 1275, 240, "Übereinstimmung"},
    {"lblKatTxt(1)", "", Kind::Label, 12735, 1080, 1275, 240, "Begriff anders"},
    {"lblKatTxt(2)", "", Kind::Label, 12735, 1440, 1275, 240, "andere ID"},
    {"lblKatTxt(3)", "", Kind::Label, 12735, 1800, 1275, 240, "Ober-ID anders"},
    {"lblKatTxt(4)", "", Kind::Label, 12735, 2160, 1275, 240, "nicht vorhanden"},
    {"btnImport(0)", "", Kind::Button, 12420, 2565, 1590, 510, "Entfernen"},
    {"btnImport(1)", "", Kind::Button, 12420, 3240, 1590, 510, "zuordnen"},
    {"btnImport(2)", "", Kind::Button, 12420, 3960, 1590, 510, "auf NULL setzen"},
    {"txtOldID", "", Kind::Text, 12420, 4680, 1590, 375, ""},
    {"txtNewID", "", Kind::Text, 12420, 5160, 1590, 375, ""},
    {"cmdNewID", "", Kind::Button, 12420, 5640, 1590, 375, "Neue ID zuweisen"},
    {"btnImport(3)", "", Kind::Button, 12420, 6120, 1590, 510, "-> Beschreibung"},
    {"btnImport(4)", "", Kind::Button, 12420, 6840, 1590, 510, "-> Notiz"},
};

} // namespace AcadWindow

// A QPointer turns null by itself when the window is destroyed, so ShowAnsprachen never reuses a
// deleted window.
QPointer<frmACADShow> frmACADShow::s_instance;

// The index is that of lblKat and its caption in lblKatTxt: 0 stands for "Übereinstimmung", 4 for
// "nicht vorhanden". Any other index gives an invalid QColor.
QColor frmACADShow::legendColour(int index)
{
    static const QColor colours[] = {QColor(0, 100, 0), QColor(0, 0, 140), QColor(120, 120, 0),
                                     QColor(9, 0, 5), QColor(140, 0, 0)};
    return index >= 0 && index < 5 ? colours[index] : QColor();
}

// The order matters: the controls are built first, then looked up, then wrapped and connected, and
// load comes last because it colours the legend labels.
frmACADShow::frmACADShow(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmACADShow"));
    setWindowTitle(QStringLiteral("Stammdaten"));
    // Closing destroys the window, so the next ShowAnsprachen builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);

    ControlTable::build(this, AcadWindow::kControls, m_controls);
    // An unknown name gives a null pointer, and the casts below pass it on without a message.
    auto get = [this](const QString &name) { return m_controls.value(name); };
    DCAnsprache = qobject_cast<DataCombo *>(get(QStringLiteral("DCAnsprache")));
    TVAnsprachen = qobject_cast<QTreeWidget *>(get(QStringLiteral("TVAnsprachen")));
    TVAnspracheDst = qobject_cast<QTreeWidget *>(get(QStringLiteral("TVAnspracheDst")));
    for (int i = 0; i < 2; ++i) {
        txtSearch[i] = qobject_cast<QLineEdit *>(get(ControlTable::arrayName("txtSearch", i)));
        btnSearch[i] = qobject_cast<QPushButton *>(get(ControlTable::arrayName("btnSearch", i)));
        btnOpenDst[i] = qobject_cast<QPushButton *>(get(ControlTable::arrayName("btnOpenDst", i)));
    }
    btnOpenScr = qobject_cast<QPushButton *>(get(QStringLiteral("btnOpenScr")));
    lblIDSrc = qobject_cast<QLabel *>(get(QStringLiteral("lblIDSrc")));
    lblIDDst = qobject_cast<QLabel *>(get(QStringLiteral("lblIDDst")));
    for (int i = 0; i < 5; ++i) {
        lblKat[i] = qobject_cast<QLabel *>(get(ControlTable::arrayName("lblKat", i)));
        lblKatTxt[i] = qobject_cast<QLabel *>(get(ControlTable::arrayName("lblKatTxt", i)));
        btnImport[i] = qobject_cast<QPushButton *>(get(ControlTable::arrayName("btnImport", i)));
    }
    txtOldID = qobject_cast<QLineEdit *>(get(QStringLiteral("txtOldID")));
    txtNewID = qobject_cast<QLineEdit *>(get(QStringLiteral("txtNewID")));
    cmdNewID = qobject_cast<QPushButton *>(get(QStringLiteral("cmdNewID")));
    lblIDSrc->setWordWrap(true);
    lblIDDst->setWordWrap(true);
    lblIDSrc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblIDDst->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnImport[3]->setEnabled(false);
    btnImport[4]->setVisible(false);

    // The usage texts are long: the column takes the width of its texts and
    // the tree scrolls sideways to show them whole (the fills widen it).
    // Rows are of one height, so an expansion measures no texts.
    for (QTreeWidget *tree : {TVAnsprachen, TVAnspracheDst}) {
        tree->header()->setStretchLastSection(false);
        tree->setUniformRowHeights(true);
    }
    // The searches work through these wrappers, so both must exist before a button can be pressed.
    m_src = std::make_unique<AsgTree>(TVAnsprachen);
    m_dst = std::make_unique<AsgTree>(TVAnspracheDst);
    // Children are filled when their node is expanded. Expanding by code emits the same signal, so
    // TreeSearch::show can trigger this fill for the ancestors it opens.
    connect(TVAnsprachen, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { fillChildTVAnsprache(node, TVAnsprachen); });
    connect(TVAnspracheDst, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { fillChildTVAnspracheDst(node, TVAnspracheDst); });
    connect(DCAnsprache, &DataCombo::Change, this, [this] { DCAnsprache_Change(); });
    // The index is captured by value, as the loop variable is gone by the time a signal arrives.
    for (int i = 0; i < 2; ++i) {
        connect(btnSearch[i], &QPushButton::clicked, this, [this, i] { btnSearch_Click(i); });
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this, i] { txtSearch_Change(i); });
    }

    // Captions grow up to the window's edge: fitted at the full width.
    setFixedSize(Twips::size(AcadWindow::kWideWidth, AcadWindow::kHeight));
    Twips::fitCaptions(this);
    setFixedSize(Twips::size(AcadWindow::kNarrowWidth, AcadWindow::kHeight));
    connectCommands();
    // Runs inside the constructor, so load must not count on the material signs, the category list
    // or the recordsets; ShowAnsprachen sets those only afterwards.
    load();
}

// Covers a window destroyed without being closed, for instance together with its owner. After a
// normal close this is the second call, which finds only empty recordsets.
frmACADShow::~frmACADShow()
{
    unload();
}

// Null while no window exists, and also during the construction of one.
frmACADShow *frmACADShow::instance()
{
    return s_instance.data();
}

// Opens the window or brings the existing one forward. The list, the recordsets and the narrow
// width are set again on every call, so a reused window starts with them afresh.
void frmACADShow::ShowAnsprachen()
{
    ErrPtnr::Scope scope(QStringLiteral("frmACADShow"),
                         QStringLiteral("Public Sub ShowAnsprachen()"));
    frmACADShow *w = s_instance.data();
    scope.step([&] {
        if (!w) {
            w = new frmACADShow(qobject_cast<QWidget *>(Module1::mainWindow()));
            // Set only after the constructor has returned, so code run from load still gets null
            // from instance().
            s_instance = w;
        }
        const QString kuerzel[6] = {QStringLiteral("K"),  QStringLiteral("G"),
                                    QStringLiteral("M"),  QStringLiteral("O"),
                                    QStringLiteral("St"), QStringLiteral("Sg")};
        for (int i = 0; i < 6; ++i)
            w->materialKuerzel[i] = kuerzel[i];
    });
    // w is still null when the construction failed in the step above, and all later steps
    // dereference it.
    if (!w)
        return;
    scope.step([&] { w->fillDCAnsprache(); });
    // A table that cannot be opened leaves its recordset closed; the window
    // opens all the same.
    scope.step([&] {
        // The three tables share one step: an exception at one of them also skips those after it.
        w->rsAuswahl =
            Module1::openMyDatabase(QStringLiteral("tbAuswahl"), false, QString(), QString());
        w->rsFndDef =
            Module1::openMyDatabase(QStringLiteral("tbFndDef"), false, QString(), QString());
        w->rsFndMasseDef =
            Module1::openMyDatabase(QStringLiteral("tbFndMasseDef"), false, QString(), QString());
    });
    scope.step([&] {
        // Brings a window that was widened earlier back to its left half.
        w->setFixedWidth(Twips::toPixels(AcadWindow::kNarrowWidth));
        // Only a window not yet on screen is centred; an open one stays where the user put it.
        // Subtracting the window's own centre gives its top left corner: on a free area of 1920 by
        // 1040 from 0, 0, a window of 414 by 648 goes to 959 - 206 = 753 and 519 - 323 = 196.
        if (!w->isVisible()) {
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                w->move(screen->availableGeometry().center() - w->rect().center());
        }
        w->show();
        // show alone does not bring an already visible window to the front, hence raise and
        // activateWindow.
        w->raise();
        w->activateWindow();
    });
}

void frmACADShow::load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    // The trees take the main window's pictures through AsgTree::icon.
    scope.step([&] {
        for (int i = 0; i < 5; ++i) {
            // The palette colour appears only because autoFillBackground is switched on too; a
            // plain label does not paint its background.
            QPalette p = lblKat[i]->palette();
            p.setColor(QPalette::Window, legendColour(i));
            lblKat[i]->setPalette(p);
            lblKat[i]->setAutoFillBackground(true);
        }
    });
    // The comparison names lead to the own master data until a file is
    // attached, so what reads them before that finds the own entries.
    scope.step([&] { linkOwnMasterData(); });
    // Each opening marks the log of the remapping statements.
    scope.step([&] {
        mStringFunctions::writeTextFile(
            QLatin1Char('\'') + GermanFormat::dateTime(QDateTime::currentDateTime()),
            mHelper::dataFolderBs() + QStringLiteral("Stammzuordnung.sql"), true);
    });
}

// The list shows AuswahlTypText and is bound to AuswahlTypID, the number DCAnsprache_Change later
// reads from boundText. Without an open recordset the rows are cleared, so no old categories stay
// selectable.
void frmACADShow::fillDCAnsprache()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillDCAnsprache()"));
    scope.step([&] {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral(
                "SELECT TbAuswahlTyp.AuswahlTypText, AuswahlTypID FROM TbAuswahlTyp WHERE ") +
            QStringLiteral(" AuswahlTypID IN (1,2,6,7,9,12,34,250,300,350,400,700) ORDER BY "
                           "AuswahlTypText "));
        if (rs.isOpen())
            DCAnsprache->setRowSource(rs, QStringLiteral("AuswahlTypText"),
                                      QStringLiteral("AuswahlTypID"));
        else
            DCAnsprache->clearRows();
    });
}

void frmACADShow::DCAnsprache_Change()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub DCAnsprache_Click(Area As Integer)"));
    scope.step([&] {
        // Stored before the test, so aktAuswahlTyp can be empty or match no row while the trees
        // still show the previous category.
        aktAuswahlTyp = DCAnsprache->boundText();
        if (!aktAuswahlTyp.isEmpty() && DCAnsprache->isMatched()) {
            fillMainTVAnsprache(aktAuswahlTyp.toInt());
            // The comparison tree follows the choice only while isDstOpen is set; unload resets
            // that flag.
            if (isDstOpen)
                fillMainTVAnspracheDst(aktAuswahlTyp.toInt());
        }
    });
}

// Index 0 searches the left tree and 1 the comparison tree, each with its own text box and id
// label; other values do nothing.
void frmACADShow::btnSearch_Click(int index)
{
    if (index == 0)
        TreeSearch::run(*m_src, txtSearch[0]->text(), lblIDSrc);
    else if (index == 1)
        TreeSearch::run(*m_dst, txtSearch[1]->text(), lblIDDst);
}

// The recordsets are released before the base class handles the event, since the accepted close
// leads to deletion.
void frmACADShow::closeEvent(QCloseEvent *event)
{
    unload();
    QDialog::closeEvent(event);
}

void frmACADShow::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject the dialog on Escape. The plain key is therefore accepted and dropped
    // here; with a modifier it goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Called from closeEvent and again from the destructor, so it has to bear being run twice.
void frmACADShow::unload()
{
    // Errors are of no concern here: the recordsets only go.
    try {
        // An exception at one close skips the remaining ones, and nothing may leave this block
        // because the destructor runs it too.
        rsAuswahl.close();
        rsFndDef.close();
        rsFndMasseDef.close();
    } catch (...) {
    }
    // Assigned outside the try block, so all three members are replaced by empty recordsets even
    // when a close failed.
    rsAuswahl = Recordset();
    rsFndDef = Recordset();
    rsFndMasseDef = Recordset();
    isDstOpen = false;
}

#include "moc_frmACADShow.cpp"
