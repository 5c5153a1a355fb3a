// The stratigraphy tasks of the batch dialog: the trench and area tree, the
// short-description choice, the export (task 2) and the reconciliation of
// counter-relations (task 3).
#include "frmConvetrSort.h"

#include "BfnNumbers.h"
#include "HarrisMatrix.h"
#include "Module1_stratum.h"
#include "clsStratum.h"
#include "mStrat.h"

#include "core/ErrPtnr.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/Module1_connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/WaitCursor.h"
#include "reports/frmBeschreibung.h"

#include <QApplication>

#include <climits>
#include <memory>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// The two letters and the space take three characters, which nodeId cuts off before it reads the
// id, so a new prefix needs the same length.
constexpr int StratKeyRole = Qt::UserRole;     // "SC 12", "FL 7"
// "SN" is a trench whose areas are not loaded yet, "SF" one whose areas are, "FLN" an area or a
// profile. The tag steers both the loading on expansion and the sorting of ids in getSchnitteEX.
constexpr int StratTagRole = Qt::UserRole + 1; // "SN", "SF", "FLN"

const QString kReportHeader =
    QString::fromUtf8("Es sind leider direkte Widersprüche in der Stratigraphie aufgetreten:");

qint32 nodeId(const QTreeWidgetItem *node)
{
    // For "SC 12" mid(3) leaves "12" and the result is 12. A node without a key, such as the
    // placeholder under a new trench, gives an empty text and so 0.
    return node->data(0, StratKeyRole).toString().mid(3).trimmed().toInt();
}

// "?, ?, ?" for the ids, appended to the binds.
QString placeholders(const QList<qint32> &ids, QVariantList &binds)
{
    // An empty list gives an empty text, and "IN ()" is not valid SQL, so callers test the list
    // first. Because the ids go to the end of the binds, a call has to come at the point where its
    // marks stand in the statement.
    QStringList marks;
    for (const qint32 id : ids) {
        marks << QStringLiteral("?");
        binds << id;
    }
    return marks.join(QStringLiteral(", "));
}

// "0" or "" is no category.
bool isCategory(const QString &value)
{
    // " 12 " counts as a category. "abc" does not: toInt fails, returns 0 and clears ok.
    bool ok = false;
    return value.trimmed().toInt(&ok) != 0 && ok;
}

// A walk over every node, parents before their children.
template <typename F> void forEachNode(QTreeWidget *tree, F f)
{
    // Nodes are pushed last to first, so the pop delivers them in display order. With trenches A
    // and B and areas a1 and a2 under A, the stack holds B, A, then B, a2, a1, and the visit runs
    // A, a1, a2, B.
    QList<QTreeWidgetItem *> stack;
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
        stack << tree->topLevelItem(i);
    while (!stack.isEmpty()) {
        QTreeWidgetItem *node = stack.takeLast();
        f(node);
        for (int i = node->childCount() - 1; i >= 0; --i)
            stack << node->child(i);
    }
}

// Appends one line per cycle of three or more features among the entered
// relations (a cycle of two is a direct contradiction, reported already).
void appendCycleLines(QTextEdit *report, QList<HarrisMatrix::Relation> entered,
                      const QList<HarrisMatrix::Feature> &features)
{
    if (entered.isEmpty())
        return;
    // The list is a by-value parameter, so whatever nameKinds writes into it stays out of the
    // caller's list.
    HarrisMatrix::nameKinds(entered);
    QTextCursor cursor = report->textCursor();
    for (const HarrisMatrix::Finding &f : HarrisMatrix::findCycles(features, entered))
        if (f.features.size() >= 3)
            cursor.insertText(f.line + QLatin1Char('\n'));
    // textCursor() hands out a copy, so the moved cursor is set back to let later text follow
    // these lines.
    report->setTextCursor(cursor);
}

} // namespace

// --- tree -------------------------------------------------------------------

void frmConvetrSort::setzeSchnitteEX() { fillMainTV(); }

void frmConvetrSort::setCheckedQuiet(QTreeWidgetItem *node, bool checked)
{
    // The former value is restored instead of false, so a call nested in a longer change made by
    // code leaves the mark of that outer change standing.
    const bool was = m_programCheck;
    m_programCheck = true;
    node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    m_programCheck = was;
}

void frmConvetrSort::fillMainTV()
{
    // Without an excavation the tree keeps what it shows.
    if (m_asgId == 0)
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillMainTV()"));
    WaitCursor wait;
    Navigation::lockWindowRedraw(TVAsg, true);
    // The mark covers the whole fill, since each setCheckState below would otherwise look like a
    // click by the user. It is taken back after the step, together with the redraw lock, so that a
    // failed query does not leave the tree locked.
    const bool was = m_programCheck;
    m_programCheck = true;
    scope.step([&] {
        // The areas of all trenches in one statement: expanding each trench
        // below takes its own from them.
        readAreas();
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT SchnittID, SchnittNr FROM tbSchnitt WHERE SchnittAsgNr = ? "
                           "ORDER BY Sort1, Sort2, Sort3, SchnittNr"),
            QVariantList{m_asgId});
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(objectName());
        TVAsg->clear();
        QFont bold = TVAsg->font();
        bold.setBold(true);
        const QString term = Module1::ncSchnitt();
        for (; !rs.isEOF(); rs.moveNext()) {
            auto *trench = new QTreeWidgetItem(TVAsg);
            trench->setText(0, term + QLatin1Char(' ') + rs.field(1).toString());
            trench->setData(0, StratKeyRole,
                            QString(QStringLiteral("SC ") + QString::number(rs.field(0).toLong())));
            trench->setData(0, StratTagRole, QStringLiteral("SN"));
            trench->setFont(0, bold);
            trench->setForeground(0, QColor(0, 0, 100));
            trench->setFlags(trench->flags() | Qt::ItemIsUserCheckable);
            trench->setCheckState(0, Qt::Checked);
            // The placeholder gives the trench something to expand. It has neither key nor tag and
            // is deleted as soon as fillChildTVNodeFlaeche loads the real areas.
            auto *placeholder = new QTreeWidgetItem(trench);
            placeholder->setText(0, QStringLiteral("(FlaecheID)"));
            placeholder->setFlags(placeholder->flags() | Qt::ItemIsUserCheckable);
            placeholder->setCheckState(0, Qt::Unchecked);
            // Opening the trench once brings in its areas while the map from readAreas is still
            // filled, and closing it again leaves the tree showing just the trenches.
            trench->setExpanded(true);
            trench->setExpanded(false);
        }
        rs.close();
        if (TVAsg->topLevelItemCount() > 0)
            TVAsg->setCurrentItem(TVAsg->topLevelItem(0));
    });
    // This stands outside the step, so that the areas read here are dropped after a failure too. A
    // later expansion then reads the table again and does not take them from an outdated map.
    forgetAreas();
    m_programCheck = was;
    Navigation::lockWindowRedraw(TVAsg, false);
    TVAsg->viewport()->update();
}

void frmConvetrSort::readAreas()
{
    m_areasByTrench.clear();
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT f.FlaecheID, f.FlaecheNr, f.FlaecheArt, f.FlaecheSchnittNr FROM "
                       "tbFlaeche f INNER JOIN tbSchnitt s ON s.SchnittID = f.FlaecheSchnittNr "
                       "WHERE s.SchnittAsgNr = ? ORDER BY f.FlaecheArt, f.Sort1, f.Sort2, "
                       "f.Sort3, f.FlaecheNr"),
        QVariantList{m_asgId});
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(objectName());
    // Each trench's areas keep the statement's order: areas before profiles.
    for (; !rs.isEOF(); rs.moveNext())
        m_areasByTrench[rs.field(3).toLong()].append(
            {qint32(rs.field(0).toLong()), rs.field(1).toString(), qint32(rs.field(2).toLong())});
    rs.close();
    // Set last: if the query fails, the flag does not claim areas that were not read.
    m_areasRead = true;
}

void frmConvetrSort::forgetAreas()
{
    // Map and flag go together. With the flag left set, an expansion would find no entry in the
    // empty map and show the trench as having no areas.
    m_areasByTrench.clear();
    m_areasRead = false;
}

void frmConvetrSort::fillChildTVNodeFlaeche(QTreeWidgetItem *node)
{
    // Only a trench tagged "SN" is loaded. The tag changes to "SF" at the end, so closing and
    // opening a trench again does not rebuild its children and lose the checks set on them.
    if (!node || node->data(0, StratTagRole).toString() != QLatin1String("SN"))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillChildTVNodeFlaeche()"));
    const bool was = m_programCheck;
    m_programCheck = true;
    scope.step([&] {
        // takeChildren passes the ownership to the caller, so the removed placeholder has to be
        // deleted here.
        qDeleteAll(node->takeChildren());
        // Expanded outside the tree's fill: the areas are read for this once.
        const bool alone = !m_areasRead;
        if (alone)
            readAreas();
        // The list is a local copy, so the map can be emptied before the loop below runs. A trench
        // without an entry gives an empty list.
        const QList<AreaNode> areas = m_areasByTrench.value(nodeId(node));
        if (alone)
            forgetAreas();
        const QString area = Module1::ncFlaeche(), profile = Module1::ncProfil();
        for (const AreaNode &a : areas) {
            auto *child = new QTreeWidgetItem(node);
            // Kind 1 is named with the area term and every other kind with the profile term. The
            // number follows after a space.
            child->setText(0, (a.kind == 1 ? area : profile) + QLatin1Char(' ') + a.number);
            child->setData(0, StratKeyRole, QString(QStringLiteral("FL ") + QString::number(a.id)));
            child->setData(0, StratTagRole, QStringLiteral("FLN"));
            child->setForeground(0, QColor(192, 0, 0));
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Checked);
        }
    });
    // Loaded, also without areas: later expansions keep the children.
    node->setData(0, StratTagRole, QStringLiteral("SF"));
    m_programCheck = was;
}

void frmConvetrSort::checkChildNodes(QTreeWidgetItem *node)
{
    for (int i = 0; i < node->childCount(); ++i) {
        // The child is set before the recursion, which reads the child's new state and hands it on
        // to the next level.
        setCheckedQuiet(node->child(i), node->checkState(0) == Qt::Checked);
        checkChildNodes(node->child(i));
    }
}

void frmConvetrSort::enableStartByChecks()
{
    bool any = false;
    // The walk goes on after the first hit, and the "any ||" keeps a true result from being
    // overwritten by a later unchecked node.
    forEachNode(TVAsg, [&](QTreeWidgetItem *n) { any = any || n->checkState(0) == Qt::Checked; });
    Command1->setEnabled(any);
}

void frmConvetrSort::TVAsg_NodeCheck(QTreeWidgetItem *node)
{
    // Checking an area checks its trench as well. The parent is set alone, without
    // checkChildNodes, so the other areas of that trench keep their state. Unchecking the last
    // area leaves the trench checked.
    if (QTreeWidgetItem *parent = node->parent())
        if (parent->checkState(0) != Qt::Checked)
            setCheckedQuiet(parent, true);
    // The node's own state goes down to its children before the button is updated, because
    // enableStartByChecks counts the final checks.
    checkChildNodes(node);
    enableStartByChecks();
}

void frmConvetrSort::btnAuswahl_Click(int index)
{
    // Index 0 checks every node and any other index clears them all. The button state follows from
    // the index without a second walk.
    forEachNode(TVAsg, [&](QTreeWidgetItem *n) { setCheckedQuiet(n, index == 0); });
    Command1->setEnabled(index == 0);
}

bool frmConvetrSort::getSchnitteEX(QList<qint32> &trenches, QList<qint32> &areas) const
{
    // Gives the caller three cases. True with filled lists restricts the export to those ids, true
    // with empty lists means that everything is checked, and false means that nothing is checked
    // or the tree is empty.
    trenches.clear();
    areas.clear();
    int checked = 0, all = 0;
    forEachNode(TVAsg, [&](QTreeWidgetItem *n) {
        ++all;
        if (n->checkState(0) != Qt::Checked)
            return;
        ++checked;
        if (n->data(0, StratTagRole).toString() == QLatin1String("FLN"))
            areas << nodeId(n);
        else
            trenches << nodeId(n);
    });
    // A full selection needs no restriction. With two trenches and three areas, five checks out of
    // five empty both lists, while four out of five keep the ids. An empty tree gets here with 0
    // == 0 and returns false below.
    if (checked == all) {
        trenches.clear();
        areas.clear();
    }
    return checked > 0;
}

// --- short-description choice ------------------------------------------------

void frmConvetrSort::fillDCBfnHauptKat()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillDCBfnHauptKat()"));
    scope.step([&] {
        // The combo's signals are held back during the refill, so no change handler reacts to a
        // half-filled list. The member variable is therefore reset by hand.
        const QSignalBlocker quiet(DataComboBfnKurz);
        DataComboBfnKurz->setText(QString());
        m_mainCategory.clear();
        // The condition on AuswahlID = 0 adds the row that stands for no choice, and
        // setBoundText("0") below selects it.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE "
                           "(AuswahlTypNr = 9 AND AuswahlNr IS NULL) OR AuswahlID = 0 "
                           "ORDER BY AuswahlKategorie"));
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(objectName());
        DataComboBfnKurz->setRowSource(rs, QStringLiteral("AuswahlKategorie"),
                                       QStringLiteral("AuswahlID"));
        DataComboBfnKurz->setBoundText(QStringLiteral("0"));
    });
    // Runs after the step, also when the main list could not be read. As m_mainCategory is empty
    // by then, the call just clears the sub list.
    fillDCBfnUnterKat();
}

void frmConvetrSort::fillDCBfnUnterKat()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillDCBfnUnterKat()"));
    scope.step([&] {
        const QSignalBlocker quiet(DataComboBfnKurzUnter);
        DataComboBfnKurzUnter->clearRows();
        m_subCategory.clear();
        // The rows of the former main category are already gone at this point. Without a main
        // category, or with typed text that matches no row, the sub list stays empty. The return
        // leaves only the lambda.
        if (!isCategory(m_mainCategory) || !DataComboBfnKurz->isMatched())
            return;
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE "
                           "(AuswahlTypNr = 9 AND AuswahlNr = ?) OR AuswahlID = 0 "
                           "ORDER BY AuswahlKategorie"),
            QVariantList{m_mainCategory.trimmed().toInt()});
        if (!rs.isOpen())
            throw SedimoError::objectNotSet(objectName());
        DataComboBfnKurzUnter->setRowSource(rs, QStringLiteral("AuswahlKategorie"),
                                            QStringLiteral("AuswahlID"));
        DataComboBfnKurzUnter->setBoundText(QStringLiteral("0"));
    });
}

bool frmConvetrSort::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (watched == DataComboBfnKurz) {
            {
                // With the signals blocked no handler learns of the reset, so the member is set by
                // hand below. The text is cleared after the bound value, so that the field appears
                // empty and does not show the text of row 0.
                const QSignalBlocker quiet(DataComboBfnKurz);
                DataComboBfnKurz->setBoundText(QStringLiteral("0"));
                DataComboBfnKurz->setText(QString());
            }
            m_mainCategory = QStringLiteral("0");
            // The sub categories depend on the main one, so they are cleared along with it.
            fillDCBfnUnterKat();
            // True ends the handling here, and the combo does not see the Delete key itself.
            return true;
        }
        if (watched == DataComboBfnKurzUnter) {
            {
                const QSignalBlocker quiet(DataComboBfnKurzUnter);
                DataComboBfnKurzUnter->setBoundText(QStringLiteral("0"));
                DataComboBfnKurzUnter->setText(QString());
            }
            m_subCategory = QStringLiteral("0");
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- export -----------------------------------------------------------------

QString frmConvetrSort::relationSelection(QVariantList &binds) const
{
    // Builds one of three statements: by checked trenches, by the whole excavation, or by either
    // feature when nothing is checked. The binds are positional, so each piece of text that holds
    // a "?" has to add its value at the same point of the build.
    binds.clear();
    QList<qint32> trenches, areas;
    const bool anyChecked = getSchnitteEX(trenches, areas);
    // AND asks for both features of a relation to lie in the checked trenches. With OR one of them
    // is enough.
    const QString join = chkNurSchnitte->isChecked() ? QStringLiteral(" AND ")
                                                     : QStringLiteral(" OR ");
    // With this set, the category term must hold for the related feature too and not just for the
    // relation's own one.
    const bool both = chkOnly->isChecked();

    // The category term on one feature alias; sub category before main.
    QString categoryColumn;
    QVariant categoryValue;
    bool mainOnly = false;
    if (isCategory(m_subCategory)) {
        categoryValue = m_subCategory.trimmed().toInt();
    } else if (isCategory(m_mainCategory)) {
        categoryValue = m_mainCategory.trimmed().toInt();
        mainOnly = true;
    }
    auto categoryTerm = [&](const QString &alias, QVariantList &b) -> QString {
        // An invalid value means that no category is chosen. The term is then empty and binds
        // nothing, so the forms below can add it without a test.
        if (!categoryValue.isValid())
            return QString();
        const QString column = alias + QStringLiteral(".BfnKurzansprache");
        if (!mainOnly) {
            b << categoryValue;
            return QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
        }
        // A main category also covers its sub categories, which carry its id in AuswahlNr. The
        // term has two marks, hence the value is bound twice.
        b << categoryValue << categoryValue;
        return QStringLiteral(" AND (") + column + QStringLiteral(" = ? OR ") + column +
               QStringLiteral(" IN (SELECT AuswahlID FROM tbAuswahl WHERE AuswahlNr = ?))");
    };

    const QString columns =
        QStringLiteral("SELECT DISTINCT s.StratID, s.StratAuswahlID, s.StratBezugBfnID, "
                       "s.StratBfnID");
    const QString features = QStringLiteral(" FROM (tbStrat s INNER JOIN tbBefund b ON b.BfnID = "
                                            "s.StratBfnID) INNER JOIN tbBefund r ON r.BfnID = "
                                            "s.StratBezugBfnID");
    const QString order = QStringLiteral(" ORDER BY s.StratID");

    // zr.SchnittID is part of the DISTINCT columns, so a relation whose related feature lies in
    // the checked trenches 3 and 4 comes back twice, once for each.
    if (!trenches.isEmpty()) {
        // Trench forms: one delivery per trench of the related feature.
        QString sql = columns + QStringLiteral(", zr.SchnittID") + features +
                      QStringLiteral(" INNER JOIN tbSchnittZuordnung zr ON zr.BfnID = "
                                     "s.StratBezugBfnID INNER JOIN tbSchnittZuordnung zo ON "
                                     "zo.BfnID = s.StratBfnID");
        // The areas restrict the result only when the option is set and at least one area is
        // checked. Otherwise the joins to the area table are left out, since they would drop
        // features without an area.
        const bool withAreas = chkPlana->isChecked() && !areas.isEmpty();
        if (withAreas)
            sql += QStringLiteral(" INNER JOIN tbFlaechenZuordnung fo ON fo.BfnID = s.StratBfnID "
                                  "INNER JOIN tbFlaechenZuordnung fr ON fr.BfnID = "
                                  "s.StratBezugBfnID");
        // Trenches 12 and 15 give "IN (?, ?)" twice and the binds 12, 15, 12, 15. Both calls in
        // the expression bind the same list, so it does not matter which of them is evaluated
        // first.
        sql += QStringLiteral(" WHERE (zr.SchnittID IN (") + placeholders(trenches, binds) +
               QStringLiteral(")") + join + QStringLiteral("zo.SchnittID IN (") +
               placeholders(trenches, binds) + QStringLiteral("))");
        if (withAreas)
            sql += QStringLiteral(" AND (fo.FlaecheID IN (") + placeholders(areas, binds) +
                   QStringLiteral(")") + join + QStringLiteral("fr.FlaecheID IN (") +
                   placeholders(areas, binds) + QStringLiteral("))");
        sql += categoryTerm(QStringLiteral("b"), binds);
        if (both)
            sql += categoryTerm(QStringLiteral("r"), binds);
        return sql + QStringLiteral(" ORDER BY s.StratID, zr.SchnittID");
    }
    // Reached with empty lists, so with a full selection, or with nothing checked while chkOnly is
    // set. Only the relation's own feature has to belong to the excavation here.
    if (anyChecked || both) {
        binds << m_asgId;
        QString sql = columns + features + QStringLiteral(" WHERE b.BfnAsgNr = ?");
        sql += categoryTerm(QStringLiteral("b"), binds);
        if (both)
            sql += categoryTerm(QStringLiteral("r"), binds);
        return sql + order;
    }
    // Empty tree: a relation with one feature of the excavation that passes
    // the category term.
    QString sql = columns + features + QStringLiteral(" WHERE ((b.BfnAsgNr = ?");
    // Text and binds grow in turns. For excavation 5 and sub category 31 the binds are 5, 31, 5,
    // 31, and binding both excavation ids first would shift the category into the wrong mark.
    binds << m_asgId;
    sql += categoryTerm(QStringLiteral("b"), binds) + QStringLiteral(") OR (r.BfnAsgNr = ?");
    binds << m_asgId;
    sql += categoryTerm(QStringLiteral("r"), binds) + QStringLiteral("))");
    return sql + order;
}

void frmConvetrSort::insertAllStrat()
{
    ProgressBar1->setValue(0);
    // A statement that fails ends the run: going on would store the delete
    // without the new rows.
    Connection &c = *Module1::dbConnection();
    // The delete has to come first, as it would otherwise remove the new rows too. Both statements
    // rely on the transaction that runExport opens around this call.
    c.execute(QStringLiteral("DELETE FROM tbStratum WHERE BfnID IN (SELECT BfnID FROM "
                             "tbBefund WHERE BfnAsgNr = ?)"),
              {m_asgId});
    c.execute(QStringLiteral("INSERT INTO tbStratum (BfnID, StratumName) SELECT BfnID, BfnNr FROM "
                             "tbBefund WHERE BfnAsgNr = ? ORDER BY BfnID"),
              {m_asgId});
}

bool frmConvetrSort::convertStrat()
{
    // Returns false only if the selection has no relations, and true also after a cancel. Errors
    // leave as exceptions for the step in runExport.
    QVariantList binds;
    const QString sql = relationSelection(binds);
    Recordset rs = Navigation::executeSQL(sql, binds);
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(objectName());
    ProgressBar1->setValue(0);
    setFocus();
    if (rs.isEOF()) {
        rs.close();
        return false;
    }
    // The features of the excavation, read once: only their rows are
    // rebuilt, their numbers name contradictions, their sort keys order the
    // cycles.
    const QList<HarrisMatrix::Feature> excavationFeatures = HarrisMatrix::readFeatures(m_asgId);
    // A set, because the loop below looks up both features of every relation.
    QSet<qint32> own;
    own.reserve(excavationFeatures.size());
    for (const HarrisMatrix::Feature &f : excavationFeatures)
        own.insert(f.id);
    BfnNumbers numbers;
    numbers.add(excavationFeatures);
    const qint64 n = rs.recordCount();
    // The bar takes an int, so a larger count is capped at INT_MAX.
    ProgressBar1->setRange(0, int(qMin<qint64>(n, INT_MAX)));

    frmBeschreibung *viewer = frmBeschreibung::instance();
    viewer->setWindowTitle(QStringLiteral("Fehler beim Export der Stratigraphischen Bezüge"));
    viewer->picGraphiz->hide();
    viewer->picScroller->hide();
    viewer->hbar->hide();
    viewer->vbar->hide();
    viewer->RTFBeschreibung->show();
    {
        // The heading goes in before the relations are processed, so that the lines added to the
        // same text field during the run stand below it.
        QTextCursor c = viewer->RTFBeschreibung->textCursor();
        c.insertText(kReportHeader + QLatin1Char('\n'));
        viewer->RTFBeschreibung->setTextCursor(c);
    }

    // The stratum rows stay in memory while the relations are entered and
    // are written once at the end, also when the run is cancelled or fails.
    clsStratum stratum(viewer->RTFBeschreibung);
    // Has to come before the first initialize(), so that the run works on the rows in memory from
    // the start.
    stratum.keepInMemory(m_asgId, numbers);
    QList<HarrisMatrix::Relation> entered;
    std::shared_ptr<Connection> conn = Module1::dbConnection();
    Transaction tx(*conn);
    try {
        qint64 i = 1;
        for (; !rs.isEOF(); rs.moveNext()) {
            setStatus(QStringLiteral("Bezug %1 von %2 wird verarbeitet").arg(i).arg(n));
            const qint32 kind = rs.field(1).toLong();
            const qint32 related = rs.field(2).toLong();
            const qint32 ownFeature = rs.field(3).toLong();
            // The statement can deliver relations whose other feature belongs to another
            // excavation. They are skipped here but still counted, so the bar reaches its end.
            if (own.contains(ownFeature) && own.contains(related)) {
                stratum.initialize(ownFeature, related, kind);
                stratum.pruefeStratum();
                // The relation is noted for the cycle search after the loop, which needs all of
                // them together.
                entered.append({ownFeature, kind, related, 0, QString()});
            }
            ++i;
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            // i has already been advanced, so the first relation reports 1.
            emit relationEntered(i - 1);
            // Lets the window repaint and a click on cancel get through, which is how m_cancel can
            // change inside this loop. The relation just handled is kept, as the test comes after
            // it.
            QApplication::processEvents();
            if (m_cancel)
                break;
        }
        stratum.writeBack();
    } catch (...) {
        // The relations entered so far stay.
        stratum.writeBack();
        // Without this commit the rows just written back would be lost when the exception leaves
        // the function. It is passed on afterwards, so that the step in runExport still sees the
        // failure.
        tx.commit();
        throw;
    }
    tx.commit();
    rs.close();
    // After a cancel only part of the relations was entered, and the cycle search is left out.
    if (!m_cancel)
        appendCycleLines(viewer->RTFBeschreibung, entered, excavationFeatures);
    return true;
}

void frmConvetrSort::runExport()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Command1_Click()"));
    // Cleared before anything runs, since a cancel from an earlier run would stop convertStrat
    // after its first relation.
    m_cancel = false;
    btnAuswahl[0]->setEnabled(false);
    btnAuswahl[1]->setEnabled(false);
    Command1->setEnabled(false);
    WaitCursor wait;
    setStatus(QStringLiteral("Der Export wird gestartet, bitte warten..."));
    bool any = false;
    const bool staged = scope.step([&] {
        {
            // The excavation's stratum rows are replaced whole or kept.
            std::shared_ptr<Connection> conn = Module1::dbConnection();
            // This transaction ends before convertStrat opens its own. If the second stage fails,
            // the freshly built stratum rows therefore remain.
            Transaction tx(*conn);
            insertAllStrat();
            tx.commit();
        }
        Command1->setText(QStringLiteral("warten..."));
        setStatus(QStringLiteral("Die zweite Verarbeitungsstufe wird gestartet, \nbitte warten..."));
        any = convertStrat();
    });
    // staged tells whether both stages ran without an error, any whether there were relations at
    // all. After an error neither branch runs and only the button is reset.
    if (staged && !any) {
        setStatus(QStringLiteral("Es sind keine Bezüge vorhanden."));
    } else if (staged) {
        setStatus(QStringLiteral("Schreibe in Datei..."));
        Command1->setText(QStringLiteral("Warten"));
        if (m_cancel) {
            setStatus(QStringLiteral("Export abgebrochen"));
        } else {
            // Writing the file asks for its name: the normal pointer meanwhile.
            wait.release();
            // A step of its own, so that the wait pointer and the button are restored even if
            // writing the file fails.
            scope.step([&] { Module1::WriteStratum(m_asgId, this); });
            wait.show();
            setStatus(QStringLiteral("Export beendet"));
        }
    }
    Command1->setText(QString::fromUtf8("Schließen"));
    Command1->setEnabled(true);
}

void frmConvetrSort::insertOppositeStrat()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub insertOppositeStrat()"));
    Command1->setEnabled(false);
    ProgressBar1->setValue(0);
    scope.step([&] {
        const QString sql = QStringLiteral(
            "SELECT * FROM tbStrat WHERE StratBfnID IN (SELECT BfnID FROM tbBefund WHERE "
            "BfnAsgNr = ?) OR StratBezugBfnID IN (SELECT BfnID FROM tbBefund WHERE BfnAsgNr = ?) "
            "ORDER BY StratID");
        // The excavation id is bound twice, as a relation counts when either of its features
        // belongs to the excavation.
        Recordset first = Navigation::executeSQL(sql, QVariantList{m_asgId, m_asgId});
        if (!first.isOpen())
            throw SedimoError::objectNotSet(objectName());
        // The relations are read once; the look-ups for their counter-
        // relations run in memory and see the rows added before them.
        QList<mStrat::Relation> relations;
        relations.reserve(int(first.recordCount()));
        for (; !first.isEOF(); first.moveNext())
            relations.append({qint32(first.field(QStringLiteral("StratBfnID")).toLong()),
                              qint32(first.field(QStringLiteral("StratAuswahlID")).toLong()),
                              qint32(first.field(QStringLiteral("StratBezugBfnID")).toLong())});
        first.close();
        // Leaves only the lambda; the closing status and the button below are still set.
        if (relations.isEmpty())
            return;
        ProgressBar1->setRange(0, int(qMin<qint64>(relations.size(), INT_MAX)));
        // Gets the complete list before the loop, so a counter-relation that stands further down
        // in the table is known from the first look-up on.
        mStrat::OppositeRows opposite(relations);
        std::shared_ptr<Connection> conn = Module1::dbConnection();
        // The counter-relations are collected in memory and written together:
        // all of them or, when the write fails, none.
        Transaction tx(*conn);
        qint64 i = 1;
        for (const mStrat::Relation &r : relations) {
            opposite.add(r);
            setStatus(QString::number(i) + QStringLiteral(". Datensatz wird verarbeitet"));
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            ++i;
        }
        // The write has to come before the commit, because add() only collects the rows.
        opposite.write();
        tx.commit();
    });
    setStatus(QStringLiteral("Verarbeitung beendet"));
    Command1->setText(QString::fromUtf8("Schließen"));
    Command1->setEnabled(true);
}
