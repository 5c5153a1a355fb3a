// The excavation window's right-hand pane: the structure tree TVAsg (trenches,
// areas and profiles, features, quadrants, feature areas, find groups and
// single finds, read lazily node by node), the evaluation tree TVAsg2 (the
// finds summed by material), opening records from both, the tree search and
// the structure print.
#include "frmAsgEingabe.h"

#include "AsgTree.h"
#include "AsgTreeSteps.h"
#include "core_ui/EventForwarder.h"
#include "FindsEntry.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_auswahl.h"
#include "core_ui/Module1_windows.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/mHelper_print.h"
#include "reports/frmPrint.h"
#include "reports/mPrint.h"
#include "reports/mPrintTreeview.h"
#include "reports/modTreeViewContents.h"
#include "sources/frmThumb.h"

#include <QAction>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <limits>

namespace {

// The caption of btnTvAsgAkualisieren doubles as its state. With either of the first two texts a
// click fills a tree; with the third it asks a running expansion to stop. The handlers compare
// against these constants, so a changed text has to be changed here and nowhere else.
const QString kAnzeigen = QStringLiteral("Anzeigen");
const QString kAktualisieren = QStringLiteral("Aktualisieren");
const QString kAbbrechen = QStringLiteral("Abbrechen");

QString text(const Recordset &rs, int index)
{
    return rs.field(index).toString();
}

qint32 number(const Recordset &rs, int index)
{
    return Module1::nzLong(rs.field(index));
}

} // namespace

// Defaulted here rather than in the class, at a point where AsgTree.h is included: destroying the
// owned AsgTree objects needs the complete type.
frmAsgEingabe::~frmAsgEingabe() = default;

// Creates the two AsgTree wrappers and makes the connections. It has to run before any fill,
// search or print, since those use m_tvAsg and m_tvAsg2 without a null test. The child widgets are
// looked up by object name and used unchecked, so the form must already be built and the names
// must match.
void frmAsgEingabe::setupTrees()
{
    m_tvAsg = std::make_unique<AsgTree>(TVAsg);
    m_tvAsg2 = std::make_unique<AsgTree>(TVAsg2);
    connect(btnTvAsgAkualisieren, &QPushButton::clicked, this,
            [this] { btnTvAsgAkualisieren_Click(); });
    // Expanding a node is what loads its children. A fill gives each loadable node a placeholder
    // child so that Qt offers it for expansion, and this signal then leads to the query for that
    // level.
    connect(TVAsg, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { TVAsg_Expand(node); });
    connect(TVAsg2, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { fillChildTVNodeAuswertung(node); });
    auto *filter = new EventForwarder(this, [this](QObject *w, QEvent *e) { return treeEvent(w, e); });
    for (QTreeWidget *tree : {TVAsg, TVAsg2}) {
        tree->installEventFilter(filter);
        // Both the tree and its viewport are watched because Qt delivers mouse events to the
        // viewport and key presses to the tree itself. treeEvent tells the two apart.
        tree->viewport()->installEventFilter(filter);
    }
    // Each option row is a group of its own: without one, checking a radio
    // button unchecks the first checked one anywhere below the same frame,
    // so the scheme and the view options could both stay checked, or the
    // view option be cleared, when a record is read.
    auto *views = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *opt = findChild<QRadioButton *>(QStringLiteral("OptAuswertung(%1)").arg(i));
        views->addButton(opt, i);
        connect(opt, &QRadioButton::clicked, this, [this, i] { OptAuswertung_Click(i); });
    }
    auto *schemes = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        schemes->addButton(optZeit[i], i);
        connect(optZeit[i], &QRadioButton::clicked, this, [this, i] { optZeit_Click(i); });
    }
    auto *search = findChild<QLineEdit *>(QStringLiteral("txtSearch(0)"));
    auto *searchButton = findChild<QPushButton *>(QStringLiteral("btnSearch(0)"));
    // The search text is no field of the record: typing it changes nothing
    // that could be saved.
    disconnect(search, &QLineEdit::textChanged, this, nullptr);
    // This connection must follow the disconnect, which drops every textChanged connection whose
    // receiver is this window. The lambda uses the window as its context, so in the opposite order
    // it would be dropped as well.
    connect(search, &QLineEdit::textChanged, this, [searchButton](const QString &t) {
        if (!t.isEmpty())
            searchButton->setDefault(true);
    });
    connect(search, &QLineEdit::returnPressed, this, [this] { btnSearch_Click(0); });
    connect(searchButton, &QPushButton::clicked, this, [this] { btnSearch_Click(0); });
    connect(findChild<QPushButton *>(QStringLiteral("btnDrucken")), &QPushButton::clicked, this,
            [this] { btnDrucken_Click(); });
}

// Gives the ID of the excavation in the window's current record, or 0 when the recordset is
// closed, has no current row, or the record has no ID yet. The callers treat 0 as nothing to read
// and leave early.
qint32 frmAsgEingabe::shownAsgID() const
{
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
        return 0;
    const FieldValue id = rs.field(QStringLiteral("AsgID"));
    return Navigation::isEmptyValue(id) ? 0 : id.toLong();
}

// ---- The tree button, the view switch and the scheme option ----------------

void frmAsgEingabe::btnTvAsgAkualisieren_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnTvAsgAkualisieren_Click()"));
    scope.step([&] {
        const QString caption = btnTvAsgAkualisieren->text();
        // The caption is read once, before any fill. While a right press expands the tree, the
        // caption is the cancel text, so a click at that time lands in the last branch and only
        // raises the cancel flag.
        if (caption == kAktualisieren || caption == kAnzeigen) {
            auto *org = findChild<QRadioButton *>(QStringLiteral("OptAuswertung(0)"));
            if (org->isChecked()) {
                // The two schemes build different top levels: value 1 starts from trenches with
                // nodes tagged SN, any other value starts from features tagged BN.
                if (Module1::asgZeit() == 1)
                    fillMainTV();
                else
                    fillMainTV2();
            } else {
                // Reached for either of the two other view options, as only option 0 is tested.
                fillMainTVAuswertung();
            }
        } else {
            Module1::setCancelTreeFill(true);
        }
    });
    // A step of its own, so the caption goes to the refresh text after a fill and after a cancel
    // alike.
    scope.step([&] { btnTvAsgAkualisieren->setText(kAktualisieren); });
}

// Switches between three widgets that share the pane: exactly the one whose number equals index
// becomes visible. Nothing is loaded here; the caption is set back to the show text, so the next
// click on the button does the fill.
void frmAsgEingabe::OptAuswertung_Click(int index)
{
    TVAsg->setVisible(index == 0);
    TVAsg2->setVisible(index == 1);
    findChild<QWidget *>(QStringLiteral("LVQuellen"))->setVisible(index == 2);
    btnTvAsgAkualisieren->setText(kAnzeigen);
}

// Choosing a scheme is an edit of the record: it marks the content as changed and enables saving.
// The trees are not rebuilt here.
void frmAsgEingabe::optZeit_Click(int index)
{
    // Trench management on the tool bar belongs to the trench scheme.
    if (QObject *main = Module1::mainWindow())
        if (auto *button = main->findChild<QAction *>(QStringLiteral("myToolBar_6")))
            button->setEnabled(index == 1);
    contentChanged = true;
    btnSpeichern->setEnabled(true);
}

// ---- Structure tree: top level ---------------------------------------------

void frmAsgEingabe::addBefundNode(QTreeWidgetItem *parent, const Recordset &r)
{
    AsgTreeSteps::addFeature(*m_tvAsg, parent, r, befundNodeCount);
}

void frmAsgEingabe::addFundGrpNode(QTreeWidgetItem *parent, const Recordset &r)
{
    AsgTreeSteps::addFindGroup(*m_tvAsg, parent, r, fundNodeCount);
}

// Builds the top level for the trench scheme in three passes: the trenches, then the features
// assigned to no trench, then the find groups tied to neither trench, area nor feature. The last
// two would otherwise hang under no node. Deeper levels are left to TVAsg_Expand.
void frmAsgEingabe::fillMainTV()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTV()"));
    const qint32 asgID = shownAsgID();
    if (asgID == 0)
        return;
    const qint32 akt = Navigation::aktAsgID();
    Recordset r;
    scope.step([&] {
        // The counters are handed to the helpers that add nodes, here and on later expansions, so
        // they start again with each new top level.
        befundNodeCount = 0;
        flaecheNodeCount = 0;
        fundNodeCount = 0;
    });
    scope.step([&] {
        setCursor(Qt::WaitCursor);
        Navigation::lockWindowRedraw(TVAsg, true);
    });
    scope.step([&] {
        r = AsgTree::query(
            QStringLiteral("SELECT TbSchnitt.SchnittID, TbSchnitt.SchnittNr FROM TbSchnitt "
                           "WHERE  TbSchnitt.SchnittAsgNr = %1 ORDER BY TbSchnitt.Sort1, "
                           "TbSchnitt.Sort2, TbSchnitt.Sort3, TbSchnitt.SchnittNr ")
                .arg(asgID));
    });
    scope.step([&] { m_tvAsg->clear(); });
    scope.step([&] {
        for (; !r.isEOF(); r.moveNext()) {
            // The key is two letters, a space and the record ID, which the expansion handlers rely
            // on: trench 17 becomes "SC 17", and mid(3) gives back 17. The tag SN is separate and
            // tells TVAsg_Expand which level to load.
            QTreeWidgetItem *node =
                m_tvAsg->add(nullptr, QStringLiteral("SC %1").arg(number(r, 0)),
                             Module1::ncSchnitt() + QLatin1Char(' ') + text(r, 1), 1,
                             QColor(0, 0, 100), true, QStringLiteral("SN"));
            // Without a child the node would show no expander and its areas could never be loaded.
            m_tvAsg->addPlaceholder(node, QStringLiteral("(FlaecheID)"));
        }
    });
    // NOT EXISTS leaves out a feature as soon as it has one row in tbSchnittZuordnung, whichever
    // trench that row names; such features appear below their trenches.
    scope.step([&] {
        r = AsgTree::query(
            QStringLiteral(
                "SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund WHERE tbBefund.BfnAsgNr = "
                "%1 AND NOT EXISTS (SELECT tbSchnittZuordnung.BfnID FROM tbSchnittZuordnung "
                "WHERE tbSchnittZuordnung.BfnID = tbBefund.BfnID) ORDER BY tbBefund.Sort1, "
                "tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr")
                .arg(akt));
        for (; !r.isEOF(); r.moveNext())
            addBefundNode(nullptr, r);
    });
    // All three references must be 0. A group with even one of them set belongs below another node
    // and would appear twice if listed here too.
    scope.step([&] {
        r = AsgTree::query(QStringLiteral("SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM "
                                          "TbFundGrp WHERE TbFundGrp.FndBfnNr = 0 AND "
                                          "TbFundGrp.FndFlaeche = 0 AND TbFundGrp.FndAsgNr = %1 "
                                          "AND TbFundGrp.FndSchnitt = 0 ORDER BY Sort1, Sort2, "
                                          "Sort3, FndNr")
                               .arg(akt));
        for (; !r.isEOF(); r.moveNext())
            addFundGrpNode(nullptr, r);
    });
    scope.step([&] {
        if (m_tvAsg->count() > 0)
            TVAsg->setCurrentItem(TVAsg->topLevelItem(0));
    });
    // Drawing and the pointer come back also when the fill was left.
    Navigation::lockWindowRedraw(TVAsg, false);
    unsetCursor();
}

// Builds the top level for the feature scheme: every feature of the shown excavation, whether or
// not it has a trench. The keys begin with BF, but the tag BN sends expansion to the quadrants
// instead of straight to the finds.
void frmAsgEingabe::fillMainTV2()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillMainTV2()"));
    const qint32 asgID = shownAsgID();
    if (asgID == 0)
        return;
    Recordset r;
    scope.step([&] {
        Navigation::lockWindowRedraw(TVAsg, true);
        m_tvAsg->clear();
    });
    scope.step([&] {
        r = AsgTree::query(QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund "
                                          "WHERE  tbBefund.BfnAsgNr = %1 ORDER BY tbBefund.Sort1, "
                                          "tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr ")
                               .arg(asgID));
    });
    scope.step([&] {
        for (; !r.isEOF(); r.moveNext()) {
            QTreeWidgetItem *node = m_tvAsg->add(nullptr, QStringLiteral("BF %1").arg(number(r, 0)),
                                                 QStringLiteral("Befund-Nr: ") + text(r, 1), 4,
                                                 QColor(0, 0, 100), true, QStringLiteral("BN"));
            m_tvAsg->addPlaceholder(node, QStringLiteral("(BfnID)"));
        }
    });
    // While the caption is the cancel text, TVAsg_MouseDown holds the redraw lock for its whole
    // expansion and releases it afterwards. Releasing it here would let the tree repaint in the
    // middle of that work.
    if (btnTvAsgAkualisieren->text() != kAbbrechen)
        Navigation::lockWindowRedraw(TVAsg, false);
}

// ---- Structure tree: expansion ----------------------------------------------

void frmAsgEingabe::TVAsg_Expand(QTreeWidgetItem *Node)
{
    // The flag is raised by a mouse press on the tree and lowered again when a button other than
    // the right one is released. Collapsing the node here does not emit itemExpanded, so this
    // handler is not entered again.
    if (!treeExpandAllowed) {
        Node->setExpanded(false);
        return;
    }
    const QString tag = AsgTree::tag(Node);
    // In the trench scheme the levels run SN, FLN, BLN, and then everything else is taken as a
    // find group.
    if (optZeit[1]->isChecked()) {
        if (tag == QLatin1String("SN"))
            fillChildTVNodeFlaeche(Node);
        else if (tag == QLatin1String("FLN"))
            fillChildTVNodeBefund(Node);
        else if (tag == QLatin1String("BLN"))
            fillChildTVNodeFund(Node);
        else
            fillChildTVNodeEFund(Node);
    } else {
        // In the feature scheme the levels run BN, QN, FL: a feature gives quadrants, a quadrant
        // gives areas and profiles, and one of those gives find groups. Other tags are taken as
        // find groups here too.
        if (tag == QLatin1String("BN"))
            fillChildTVNodeQuadrant(Node);
        else if (tag == QLatin1String("QN"))
            fillChildTVNodeBfnFlaeche(Node);
        else if (tag == QLatin1String("FL"))
            fillChildTVNodeFund2(Node);
        else
            fillChildTVNodeEFund(Node);
    }
}

// Hands the expansion to the shared helper. The node count goes in as a function, not as a number,
// because each expanded node can load children and so lengthen the list being walked. The button
// is passed along as the one whose caption offers the cancel.
void frmAsgEingabe::expandTVAsg()
{
    AsgTree &tree = *m_tvAsg;
    Module1::expandTreeNodes(
        TVAsg, true, btnTvAsgAkualisieren, [&tree] { return tree.count(); },
        [this, &tree](int i) { return TVAsg->indexFromItem(tree.at(i)); });
}

using AsgTreeSteps::fillNode;

// Supplies the query for the features that hang directly below a trench: those assigned to it but
// to no area of this same trench. A feature of trench 17 on one of its areas is left out, while
// one whose only area lies in trench 18 is listed. The trench ID comes from the node's key.
void frmAsgEingabe::fillChildTVNodeFlaeche(QTreeWidgetItem *Node)
{
    // A feature on an area of another trench is still shown under this one.
    AsgTreeSteps::fillTrench(
        this, *m_tvAsg, Node, {befundNodeCount, flaecheNodeCount, fundNodeCount},
        QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbSchnittZuordnung, tbBefund WHERE tbSchnittZuordnung.SchnittID = %1 AND tbSchnittZuordnung.BfnID = tbBefund.BfnID AND NOT EXISTS (SELECT tbFlaechenZuordnung.BfnID FROM tbFlaechenZuordnung, TbFlaeche WHERE tbFlaechenZuordnung.BfnID = tbBefund.BfnID AND TbFlaeche.FlaecheID = tbFlaechenZuordnung.FlaecheID AND tbSchnittZuordnung.SchnittID = tbFlaeche.FlaecheSchnittNr) ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr")
            .arg(AsgTree::key(Node).mid(3).toInt()));
}

void frmAsgEingabe::fillChildTVNodeBefund(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillArea(this, *m_tvAsg, Node, {befundNodeCount, flaecheNodeCount, fundNodeCount});
}

// Loads the quadrants of a feature. The ID is cut from the key, so "BF 42" gives 42. Each quadrant
// gets its own placeholder, which makes the areas below it loadable in turn.
void frmAsgEingabe::fillChildTVNodeQuadrant(QTreeWidgetItem *Node)
{
    const qint32 bfnID = AsgTree::key(Node).mid(3).toInt();
    auto addQuadrant = [this, Node](const Recordset &r) {
        QTreeWidgetItem *q = m_tvAsg->add(Node, QStringLiteral("QD %1").arg(number(r, 0)),
                                          QStringLiteral("Quadrant ") + text(r, 1), 4,
                                          QColor(192, 0, 0), false, QStringLiteral("QN"));
        m_tvAsg->addPlaceholder(q, QStringLiteral("(BfnID)"));
    };
    // The BN given here is the tag that fillMainTV2 sets and TVAsg_Expand tests before calling
    // this method; a change to it has to be made in all three places.
    fillNode(this, QStringLiteral("Public Sub fillChildTVNodeQuadrant(Node As Node)"), *m_tvAsg,
             Node, "BN",
             {{QStringLiteral("SELECT TbQuadrant.BfnQuadrantID, "
                              "TbQuadrant.BfnQuadrantBezeichnung FROM tbQuadrant WHERE "
                              "BfnQuadrantBfnID = %1 ORDER BY BfnQuadrantBezeichnung")
                   .arg(bfnID),
               addQuadrant, "FF"}});
}

// Loads the areas and profiles of one quadrant. Both kinds come from one table and get the same FL
// key and tag, so the third column alone separates them.
void frmAsgEingabe::fillChildTVNodeBfnFlaeche(QTreeWidgetItem *Node)
{
    const qint32 quadID = AsgTree::key(Node).mid(3).toInt();
    auto addArea = [this, Node](const Recordset &r) {
        // Just the value 1 counts as an area, with icon 2 and record kind 1. Any other value is
        // shown as a profile, with icon 3 and record kind 2.
        const bool isArea = number(r, 2) == 1;
        QTreeWidgetItem *area = m_tvAsg->add(
            Node, QStringLiteral("FL %1").arg(number(r, 0)),
            (isArea ? Module1::ncFlaeche() : Module1::ncProfil()) + QLatin1Char(' ') + text(r, 1),
            isArea ? 2 : 3, QColor(0, 0, 255), false, QStringLiteral("FL"));
        AsgTree::setRecordKind(area, isArea ? 1 : 2);
        m_tvAsg->addPlaceholder(area, QStringLiteral("(BfnID)"));
    };
    fillNode(this, QStringLiteral("Public Sub fillChildTVNodeBfnFlaeche(Node As Node)"), *m_tvAsg,
             Node, "QN",
             {{QStringLiteral("SELECT TbBfnFlaeche.BfnFlaecheID, "
                              "TbBfnFlaeche.BfnFlaecheBezeichnung, TbBfnFlaeche.BfnFlaecheArt "
                              "FROM tbBfnFlaeche WHERE BfnFlaecheQuadID = %1 ORDER BY "
                              "BfnFlaecheArt, BfnFlaecheBezeichnung")
                   .arg(quadID),
               addArea, "FF"}});
}

void frmAsgEingabe::fillChildTVNodeFund(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillFeature(this, *m_tvAsg, Node,
                              {befundNodeCount, flaecheNodeCount, fundNodeCount});
}

// Loads the find groups for an area or profile in the feature scheme. They are selected by
// FndBfnFlaeche, and the nodes come from the same addFundGrpNode that fillMainTV uses, so their
// own expansion works alike in both schemes.
void frmAsgEingabe::fillChildTVNodeFund2(QTreeWidgetItem *Node)
{
    fillNode(this, QStringLiteral("Public Sub fillChildTVNodeFund2(Node As Node)"), *m_tvAsg, Node,
             "FL",
             {{QStringLiteral("SELECT tbFundGrp.FndGrpID, tbFundGrp.FndNr FROM tbFundGrp WHERE "
                              "tbFundGrp.FndBfnFlaeche = %1 ORDER BY tbFundGrp.Sort1, "
                              "tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr")
                   .arg(AsgTree::idOf(Node)),
               [this, Node](const Recordset &r) { addFundGrpNode(Node, r); }, "FF"}});
}

void frmAsgEingabe::fillChildTVNodeEFund(QTreeWidgetItem *Node)
{
    AsgTreeSteps::fillFindGroup(this, *m_tvAsg, Node,
                                {befundNodeCount, flaecheNodeCount, fundNodeCount});
}

// ---- Evaluation tree ----------------------------------------------------------

QString frmAsgEingabe::shareText(qint64 q, qint64 total)
{
    // Covers an empty excavation and keeps the division below from meeting a zero total.
    if (total <= 0)
        return QStringLiteral("0");
    // Hundredths of a percent, rounded on the exact quotient, ties to even.
    const bool negative = q < 0;
    // Scaling by 10000 before dividing keeps two decimals of the percentage in whole numbers: 1 of
    // 3 gives 10000 / 3 = 3333 with rest 1, shown as 33,33. In 64 bits the product has ample room
    // for any 32-bit amount.
    const qint64 n = (negative ? -q : q) * 10000;
    qint64 h = n / total;
    const qint64 rest = n % total;
    // Twice the rest is compared with the total, so no fraction is needed. 1 of 32 is 3.125
    // percent: h is 312 with rest 16, an exact tie, and the even 312 stays, giving 3,12. 3 of 32
    // is 9.375 percent: 937 is odd and becomes 938, giving 9,38.
    if (2 * rest > total || (2 * rest == total && h % 2 == 1))
        ++h;
    QString out = QString::number(h / 100);
    const qint64 frac = h % 100;
    if (frac != 0) {
        // Padding to two digits keeps the leading zero: 1205 hundredths become 12,05 and not 12,5.
        // One trailing zero is then dropped, so 1250 becomes 12,5. Two zeros cannot occur, as a
        // fraction of 0 was ruled out above.
        QString digits = QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0'));
        if (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        out += QLatin1Char(',') + digits;
    }
    // The sign goes on last and is omitted when the value rounded to nothing: -1 of 30000 gives h
    // = 0 and the text 0, not -0.
    return negative && h != 0 ? QLatin1Char('-') + out : out;
}

// Reads, for each of the six material classes, the summed quantity in the shown excavation and the
// ID of one find in it. It queries afresh on every call, so shares on a newly expanded level
// follow the data as it is then, not as it was when the top level was built.
frmAsgEingabe::FundeGesamt frmAsgEingabe::getFundeGesamtZahl()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function getFundeGesamtZahl()"));
    FundeGesamt out;
    const qint32 asgID = shownAsgID();
    for (int k = 0; k < 6; ++k) {
        // The class codes run in tens from 100 to 150, and the array index follows from the code:
        // class 120 is k = 2. fillChildTVNodeAuswertung reverses this same calculation.
        const int c = 100 + 10 * k;
        scope.step([&] {
            Recordset r = AsgTree::query(
                QStringLiteral("SELECT SUM(FndMenge) AS SummeMenge FROM tbEFund, tbFundGrp WHERE "
                               "tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbFundGrp.FndAsgNr = "
                               "%1 AND FndMaterial = %2")
                    .arg(asgID)
                    .arg(c));
            // SUM over no rows still returns one row, holding NULL, so the replacement by 0 is
            // needed besides the test for an empty result.
            out.menge[k] = r.isEOF() ? 0 : Module1::nzValue(r.field(0), FieldValue(0)).toLong();
        });
        scope.step([&] {
            // A class without quantity gets the ID 0, which fillMainTVAuswertung turns into a node
            // without a key and without children.
            if (out.menge[k] == 0) {
                out.fndID[k] = 0;
                return;
            }
            Recordset r = AsgTree::query(
                QStringLiteral("SELECT tbEFund.FndID FROM tbEFund, tbFundGrp WHERE "
                               "tbEFund.FndGrpNr = tbFundGrp.FndGrpID AND tbFundGrp.FndAsgNr = "
                               "%1 AND tbEFund.FndMaterial = %2")
                    .arg(asgID)
                    .arg(c));
            // Any one find will do, hence no ORDER BY: the ID is used only to form keys and to
            // show that the class can be expanded.
            out.fndID[k] = r.isEOF() ? 0 : number(r, 0);
        });
    }
    return out;
}

namespace {

// Adds the six class sums in 64 bits, so the addition itself cannot overflow, and throws if the
// result does not fit 32 bits. Two classes of 1500000000 each make 3000000000, above the limit of
// 2147483647, and end the fill with an error in place of wrong percentages.
qint32 grandTotal(const frmAsgEingabe::FundeGesamt &t)
{
    qint64 sum = 0;
    for (qint32 m : t.menge)
        sum += m;
    if (sum > std::numeric_limits<qint32>::max() || sum < std::numeric_limits<qint32>::min())
        throw SedimoError::overflow(QStringLiteral("frmAsgEingabe"));
    return qint32(sum);
}

} // namespace

void frmAsgEingabe::fillMainTVAuswertung()
{
    // Failures reach the tree button's handler, which reports them.
    const qint32 asgID = shownAsgID();
    if (asgID == 0)
        return;
    setCursor(Qt::WaitCursor);
    Navigation::lockWindowRedraw(TVAsg2, true);
    // The destructor gives back the pointer and the drawing on every way out, including an
    // exception from a query or from grandTotal. It is needed because this method has no error
    // scope and lets exceptions pass through.
    struct Restore
    {
        frmAsgEingabe *w;
        ~Restore()
        {
            w->unsetCursor();
            Navigation::lockWindowRedraw(w->TVAsg2, false);
        }
    } restore{this};
    // The order of this list matters beyond display: rows are matched to the six classes by
    // position, not by ID. The third row gets k = 2 and with it the sum of class 120, so a changed
    // sort order would put names beside the wrong amounts.
    Recordset r = AsgTree::query(QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM "
                                                "TbAuswahl WHERE AuswahlTypNr = 34 AND AuswahlNr "
                                                "IS NULL ORDER BY Sortierung, AuswahlKategorie "));
    m_tvAsg2->clear();
    if (!r.isEOF()) {
        const FundeGesamt totals = getFundeGesamtZahl();
        const qint32 grand = grandTotal(totals);
        // Six classes are known; further entries of the list have none and
        // are not shown.
        for (int k = 0; !r.isEOF() && k < 6; r.moveNext(), ++k) {
            const QString share =
                grand < 1 ? QStringLiteral("0") : shareText(totals.menge[k], grand);
            // The empty key is a signal: such a node gets no placeholder below, and
            // fillChildTVNodeAuswertung stops when it meets one.
            const QString key =
                totals.fndID[k] != 0 ? QStringLiteral("HK %1").arg(totals.fndID[k]) : QString();
            // The tag carries the class code for the next level, for example "HN 120", and the
            // icon number rises with the class from 6 to 11.
            QTreeWidgetItem *node = m_tvAsg2->add(
                nullptr, key,
                text(r, 1) + QStringLiteral(": ") + QString::number(totals.menge[k]) +
                    QStringLiteral(" (") + share + QStringLiteral("%)"),
                6 + k, QColor(0, 0, 128), true, QStringLiteral("HN %1").arg(100 + 10 * k));
            if (!key.isEmpty())
                m_tvAsg2->addPlaceholder(node, QStringLiteral("(Material)"));
        }
    }
    if (m_tvAsg2->count() > 0)
        TVAsg2->setCurrentItem(TVAsg2->topLevelItem(0));
}

// Loads one level of the evaluation tree. A class node (HN) receives its main materials followed
// by its single finds; a main material (HL) receives its sub-materials. Afterwards the node is
// tagged FF, so expanding it again returns at once and keeps the children already there.
void frmAsgEingabe::fillChildTVNodeAuswertung(QTreeWidgetItem *Node)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Sub fillChildTVNodeAuswertung()  "));
    const QString tag = AsgTree::tag(Node);
    const qint32 asgID = shownAsgID();
    // A new record has no excavation to read for; the tree stays as it is.
    if (asgID == 0 || tag == QLatin1String("FF"))
        return;
    Navigation::lockWindowRedraw(TVAsg2, true);
    // The variable is not read again but has to keep its name: it holds the fill scope until the
    // method returns, whereas an unnamed temporary would end on this very line.
    const auto filled = m_tvAsg2->fillScope();
    if (tag.contains(QLatin1String("HN"))) {
        scope.step([&] { m_tvAsg2->removeChildren(Node); });
        if (AsgTree::key(Node).isEmpty()) {
            // The lock is released by hand in this method, so a return placed after the lock has
            // to do it first. The returns inside the steps are different: they leave only their
            // lambda, and the release at the end still follows.
            Navigation::lockWindowRedraw(TVAsg2, false);
            return;
        }
        // Reverses the numbering of getFundeGesamtZahl: the tag "HN 120" gives c = 120 and k = 2.
        const qint32 c = tag.mid(3).toInt();
        const int k = (c - 100) / 10;
        scope.step([&] {
            const FundeGesamt totals = getFundeGesamtZahl();
            Recordset r = AsgTree::query(
                QStringLiteral("SELECT SUM(FndMenge), FndMaterialHaupt, FndMaterial FROM "
                               "tbAuswahl, tbEFund, tbFundGrp WHERE tbEFund.FndGrpNr = FndGrpID "
                               "AND tbFundGrp.FndAsgnr = %1 AND tbEFund.FndMaterial = %2 AND "
                               "AuswahlId = FndMaterialHaupt GROUP BY FndMaterial, "
                               "FndMaterialHaupt, Sortierung, tbAuswahl.Auswahlkategorie ORDER "
                               "BY Sortierung, tbAuswahl.Auswahlkategorie")
                    .arg(asgID)
                    .arg(c));
            // Ends only this step. The single finds are still read after it, and the node is still
            // marked as filled.
            if (r.isEOF())
                return;
            // Shares at every level refer to the total of the whole excavation, not to the parent
            // node. With 200 finds in all and 40 in the class, a main material with 10 shows 5%,
            // not 25%.
            const qint32 grand = grandTotal(totals);
            // The index comes from the text of a tag, so it is checked before the six-element
            // array is read.
            const qint32 representative = k >= 0 && k < 6 ? totals.fndID[k] : 0;
            for (; !r.isEOF(); r.moveNext()) {
                const FieldValue sum = r.field(0);
                // Groups whose quantities add up to nothing, or have no value at all, are left out
                // instead of being shown with 0%.
                if (Navigation::isEmptyValue(sum) || sum.toDouble() <= 0)
                    continue;
                const qint32 haupt = number(r, 1);
                // The tag hands both IDs to the next level: main material 345 in class 120 gives
                // "HL 345 120", which the other branch splits at the spaces. The order of the two
                // numbers must stay the same in both places.
                QTreeWidgetItem *main =
                    m_tvAsg2->add(Node, QStringLiteral("HB %1%2").arg(representative).arg(haupt),
                                  Navigation::getAuswahlText(haupt) + QStringLiteral(": ") +
                                      sum.toString() + QStringLiteral(" (") +
                                      shareText(sum.toLongLong(), grand) + QStringLiteral("%)"),
                                  5, QColor(30, 10, 100), false,
                                  QStringLiteral("HL %1 %2").arg(haupt).arg(number(r, 2)));
                m_tvAsg2->addPlaceholder(main, QStringLiteral("(Material)"));
            }
        });
        // The choice table is joined twice, once for the main and once for the sub-material, so a
        // find is listed only if both of its references have a row there.
        scope.step([&] {
            Recordset r = AsgTree::query(
                QStringLiteral(
                    "SELECT tbEFund.FndID, tbFundGrp.FndNr AS FndGrpNr, tbEFund.FndNr, "
                    "tbAuswahl.AuswahlKategorie, tbAuswahl_1.AuswahlKategorie AS "
                    "Auswahlkategorie2, tbEFund.FndMaterial FROM  tbAuswahl tbAuswahl_1, "
                    "tbAuswahl, tbEFund, tbFundGrp  WHERE tbEFund.FndGrpNr =  tbFundGrp.FndGrpID "
                    "AND tbFundGrp.FndAsgnr = %1 AND tbEFund.FndMaterial = %2 AND "
                    "tbAuswahl.AuswahlID = tbEFund.FndMaterialHaupt AND tbAuswahl_1.AuswahlID = "
                    "tbEFund.FndMaterialUnter ORDER BY FndMaterial, tbAuswahl.AuswahlKategorie, "
                    "tbAuswahl_1.AuswahlKategorie, tbFundGrp.Sort1, tbFundGrp.Sort2, "
                    "tbFundGrp.Sort3, tbFundGrp.FndNr, tbEFund.Sort1, tbEFund.Sort2, "
                    "tbEFund.Sort3, tbEFund.FndNr ")
                    .arg(asgID)
                    .arg(c));
            for (; !r.isEOF(); r.moveNext()) {
                const QString sub = text(r, 4);
                // These nodes are leaves. The tag FN, not the key, is what TVAsg2_MouseDown and
                // TVAsg2_DblClick look for to show or open a single find.
                m_tvAsg2->add(Node, QStringLiteral("EFN %1").arg(number(r, 0)),
                              QStringLiteral("Fund-Nr: ") + text(r, 1) + QLatin1Char('-') +
                                  text(r, 2) + QStringLiteral("  ") + text(r, 3) +
                                  (sub.isEmpty() ? QString() : QStringLiteral(", ") + sub),
                              5, QColor(200, 10, 10), false, QStringLiteral("FN"));
            }
        });
        // Set after both lists have been added, so the mark stands for the complete level.
        scope.step([&] { AsgTree::setTag(Node, QStringLiteral("FF")); });
    } else {
        scope.step([&] { m_tvAsg2->removeChildren(Node); });
        scope.step([&] {
            // A tag this short cannot hold the two IDs. The return skips the marking below as
            // well, so the node keeps its tag.
            if (tag.size() <= 3)
                return;
            // For "HL 345 120" the parts are HL, 345 and 120. value() yields an empty string for a
            // missing part, which toInt turns into 0, so a shorter tag does not read past the
            // list.
            const QStringList parts = tag.split(QLatin1Char(' '));
            const qint32 h = parts.value(1).toInt();
            const qint32 c = parts.value(2).toInt();
            const FundeGesamt totals = getFundeGesamtZahl();
            Recordset r = AsgTree::query(
                QStringLiteral("SELECT SUM(FndMenge), FndMaterialUnter FROM tbAuswahl, tbEFund, "
                               "tbFundGrp WHERE tbEFund.FndGrpNr = FndGrpID AND "
                               "tbFundGrp.FndAsgnr = %1 AND tbEFund.FndMaterialHaupt = %2 AND "
                               "tbEFund.FndMaterial = %3 AND AuswahlId = FndMaterialUnter GROUP "
                               "BY FndMaterial, FndMaterialUnter, Sortierung, "
                               "tbAuswahl.Auswahlkategorie ORDER BY Sortierung, "
                               "tbAuswahl.Auswahlkategorie")
                    .arg(asgID)
                    .arg(h)
                    .arg(c));
            if (!r.isEOF()) {
                const qint32 grand = grandTotal(totals);
                for (; !r.isEOF(); r.moveNext()) {
                    const FieldValue sum = r.field(0);
                    if (Navigation::isEmptyValue(sum) || sum.toDouble() <= 0)
                        continue;
                    // The last level: with neither key nor placeholder the node cannot be
                    // expanded, and its tag matches none of the open or pop-up tests.
                    m_tvAsg2->add(Node, QString(),
                                  Navigation::getAuswahlText(number(r, 1)) + QStringLiteral(": ") +
                                      sum.toString() + QStringLiteral(" (") +
                                      shareText(sum.toLongLong(), grand) + QStringLiteral("%)"),
                                  5, QColor(200, 20, 30), false, QStringLiteral("NOWAY"));
                }
            }
            // Also done when the query found nothing, so an empty main material is not queried
            // again on each expansion.
            AsgTree::setTag(Node, QStringLiteral("FF"));
        });
    }
    Navigation::lockWindowRedraw(TVAsg2, false);
}

// ---- Opening records, pop-ups and the expand-all press ----------------------

bool frmAsgEingabe::treeEvent(QObject *watched, QEvent *event)
{
    // True for the structure tree itself as well as its viewport; the right-button result below
    // depends on it.
    const bool first = watched == TVAsg || watched == TVAsg->viewport();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        // The filter runs before Qt's own handling, so the press makes the node current and allows
        // expansion before Qt can expand it. A double click also passes here first, which is why
        // the DblClick methods can rely on the current item being the one under the pointer.
        if (watched == TVAsg->viewport())
            TVAsg_MouseDown(me->button(), me->position().toPoint());
        else if (watched == TVAsg2->viewport())
            TVAsg2_MouseDown(me->position().toPoint());
        if (event->type() == QEvent::MouseButtonDblClick &&
            (watched == TVAsg->viewport() || watched == TVAsg2->viewport())) {
            // Only the left button opens a record, while the press handling above has run for any
            // button.
            if (me->button() == Qt::LeftButton) {
                if (first)
                    TVAsg_DblClick();
                else
                    TVAsg2_DblClick();
            }
        }
        // The right button only expands; Qt's own handling would select.
        return first && me->button() == Qt::RightButton;
    }
    case QEvent::MouseButtonRelease:
        // Permission to expand lasts from press to release for the left button. After a right
        // button it stays on, since that press expands the whole tree. The event itself is passed
        // on to Qt.
        if (watched == TVAsg->viewport())
            treeExpandAllowed = static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        return false;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
            return false;
        // Return and Enter act like a double click on the current item. Such a key press is
        // consumed by returning true; one that arrives at a viewport is passed on.
        if (watched == TVAsg)
            TVAsg_DblClick();
        else if (watched == TVAsg2)
            TVAsg2_DblClick();
        else
            return false;
        return true;
    }
    default:
        return false;
    }
}

// A right press expands the whole tree; any other button selects the node under the pointer and
// shows its pop-up.
void frmAsgEingabe::TVAsg_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVAsg_MouseDown()"));
    if (button == Qt::RightButton) {
        scope.step([&] {
            // All of this must be in place before expandTVAsg: without the flag TVAsg_Expand would
            // collapse every node again, a cancel left over from an earlier run would still be
            // set, and without the cancel caption a click on the button would start a new fill.
            treeExpandAllowed = true;
            btnTvAsgAkualisieren->setText(kAbbrechen);
            Module1::setCancelTreeFill(false);
            Navigation::lockWindowRedraw(TVAsg, true);
        });
        scope.step([&] { expandTVAsg(); });
        // Outside any step, as the counterpart of the lock taken above; it follows a finished and
        // a cancelled expansion alike.
        Navigation::lockWindowRedraw(TVAsg, false);
        if (btnTvAsgAkualisieren)
            btnTvAsgAkualisieren->setText(kAktualisieren);
        return;
    }
    scope.step([&] {
        QTreeWidgetItem *node = TVAsg->itemAt(pos);
        // Over empty space itemAt returns null, which clears the current item. A later Return key
        // then finds nothing to open.
        TVAsg->setCurrentItem(node);
        if (!node) {
            TVAsg->clearSelection();
            frmThumb::unload();
        } else {
            AsgTreeSteps::showNodePopup(node, {true, Module1::asgZeit() == 1, false});
        }
    });
    // Allows the expansion that Qt may perform for this same press; the release of the button
    // withdraws it.
    treeExpandAllowed = true;
}

// Any button selects here, as this tree has no expand-all press. Only single finds have a pop-up;
// on class and material nodes a pop-up already open is left alone.
void frmAsgEingabe::TVAsg2_MouseDown(const QPoint &pos)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TVAsg2_MouseDown()"));
    scope.step([&] {
        QTreeWidgetItem *node = TVAsg2->itemAt(pos);
        TVAsg2->setCurrentItem(node);
        if (!node) {
            TVAsg2->clearSelection();
            frmThumb::unload();
        } else if (AsgTree::tag(node).startsWith(QLatin1String("FN"))) {
            frmThumb::showEinzelFundBeschreibung(AsgTree::idOf(node), false, true, QString());
        }
    });
}

namespace {

// The frame of opening a record from either tree: the pop-up closes before
// and after, and the window's excavation becomes the current one first,
// even when the node has nothing to open.
void openFromTree(const QObject *window, const QString &declaration, qint32 asgID,
                  const std::function<void()> &open)
{
    ErrPtnr::Scope scope(window, declaration);
    scope.step([] { frmThumb::unload(); });
    if (asgID == 0)
        return;
    scope.step([&] {
        // Must come before open(): for a trench, open() calls setGotoAsg again with the trench ID,
        // and for an area it sets the area target. Those more exact targets have to be the last
        // ones set.
        Navigation::setGotoAsg(asgID, false, 0);
        open();
    });
    scope.step([] { frmThumb::unload(); });
}

} // namespace

void frmAsgEingabe::TVAsg_DblClick()
{
    // Read once and captured by reference. That is sound because openFromTree calls the function
    // before it returns and does not keep it.
    const qint32 asgID = shownAsgID();
    openFromTree(this, QStringLiteral("Private Sub TVAsg_DblClick()"), asgID, [&] {
        QTreeWidgetItem *node = TVAsg->currentItem();
        if (!node)
            return;
        // The first two letters of the key choose the window and the rest is the record ID. Nodes
        // that match no branch, such as quadrants (QD) or areas in the feature scheme, open
        // nothing.
        const QString key = AsgTree::key(node);
        const QString kind = key.left(2);
        const qint32 id = AsgTree::idOf(node);
        const bool trenchLayout = Module1::asgZeit() == 1;
        if (trenchLayout && kind == QLatin1String("SC")) {
            Navigation::setGotoAsg(asgID, false, key.mid(3).toInt());
            Navigation::LoadNewDoc(27, true);
        } else if (trenchLayout && kind == QLatin1String("FL")) {
            // The kind is the record's own, not guessed from the node's text.
            const qint32 schnittID = AsgTree::key(node->parent()).mid(3).toInt();
            // An area is opened within its trench, whose ID is taken from the parent's key. This
            // relies on areas hanging directly below an SC node in this scheme.
            Navigation::setGotoFlaeche(schnittID, AsgTree::recordKind(node), false, id);
            Navigation::LoadNewDoc(28, true);
        } else if (trenchLayout && kind == QLatin1String("BF")) {
            // The call goes by method name, so GotoBefund must be a slot or invokable method
            // taking a qint32; a mismatch shows up only at run time. If no window comes back, the
            // call is skipped.
            if (QPointer<QWidget> w = Navigation::LoadNewDoc(3))
                QMetaObject::invokeMethod(w, "GotoBefund", Q_ARG(qint32, id));
        } else if (!trenchLayout && kind == QLatin1String("BF")) {
            // Here the feature is announced before the window is loaded, whereas the trench scheme
            // tells the window afterwards.
            Navigation::setGotoID(QString::number(id));
            Navigation::LoadNewDoc(3, true);
        } else if (kind == QLatin1String("FG") || kind == QLatin1String("FN")) {
            // The second argument separates the two kinds that share this call: true for a single
            // find (FN), false for a find group (FG).
            FindsEntry::gotoFund(id, kind == QLatin1String("FN"));
        }
    });
}

void frmAsgEingabe::TVAsg2_DblClick()
{
    openFromTree(this, QStringLiteral("Private Sub TVAsg2_DblClick()"), shownAsgID(), [this] {
        QTreeWidgetItem *node = TVAsg2->currentItem();
        if (node && AsgTree::tag(node).startsWith(QLatin1String("FN")))
            FindsEntry::gotoFund(AsgTree::idOf(node), true);
    });
}

// ---- Search and print ---------------------------------------------------------

void frmAsgEingabe::btnSearch_Click(int index)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSearch_Click(Index As Integer)"));
    scope.step([&] {
        const QString s =
            findChild<QLineEdit *>(QStringLiteral("txtSearch(%1)").arg(index))->text();
        // An empty search text leaves the tree and its selection as they are.
        if (s.isEmpty())
            return;
        // The search goes to the tree that the view option stands for: option 0 means the
        // structure tree, either other option the evaluation tree.
        const bool structure =
            findChild<QRadioButton *>(QStringLiteral("OptAuswertung(0)"))->isChecked();
        (structure ? *m_tvAsg : *m_tvAsg2).searchText(s);
    });
}

void frmAsgEingabe::btnDrucken_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDrucken_Click()"));
    scope.step([&] {
        const bool structure =
            findChild<QRadioButton *>(QStringLiteral("OptAuswertung(0)"))->isChecked();
        QTreeWidget *tree = nullptr;
        bool caseA = false;
        if (m_tvAsg->count() > 0 && structure) {
            tree = TVAsg;
            caseA = true;
        } else if (m_tvAsg->count() == 0) {
            return;
        } else {
            tree = TVAsg2;
        }
        // The tree is passed as the widget together with the text of the window's txtAsgTxt field.
        // caseA is true for the structure tree alone, so the helper can tell the two apart.
        AsgTreeSteps::textOrPrint(this, tree, txtAsgTxt->text(), caseA);
    });
}
