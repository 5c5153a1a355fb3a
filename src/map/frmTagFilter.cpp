#include "frmTagFilter.h"

#include "map/MapGroupDialogs.h"
#include "map/MapGroupView.h"
#include "map/Module1_shapeTags.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/mHelper.h"
#include "core/db/Navigation_sql.h"
#include "core/db/SqlDialect.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kBackgroundEntry = QStringLiteral("hintergrund");

QString filterControl(const char *name, int i)
{
    return QLatin1String(name) + QStringLiteral("(%1)").arg(i);
}

} // namespace

frmTagFilter::frmTagFilter(int mode, const QList<qint32> &ids, MapGroupView *map, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogMode(mode), shapeIDs(ids), m_map(map)
{
    setObjectName(QStringLiteral("frmTagFilter"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(Twips::size(6705, 6345));
    setWindowTitle(mode == 1   ? QStringLiteral("Gruppenanzeige")
                   : mode == 2 ? QStringLiteral("Gruppenzuordnung")
                               : QStringLiteral("Gruppenzuordnung Selektion"));

    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setGeometry(Twips::rect(240, 360, 2655, 285));
    txtFilter->installEventFilter(this);
    connect(txtFilter, &QLineEdit::textChanged, this,
            [this](const QString &t) { cmdNewTag->setEnabled(!t.isEmpty()); });
    cmdNewTag = new QPushButton(QStringLiteral("Neu..."), this);
    cmdNewTag->setObjectName(QStringLiteral("cmdNewTag"));
    cmdNewTag->setAutoDefault(false);
    cmdNewTag->setGeometry(Twips::rect(3000, 360, 615, 285));
    cmdNewTag->setEnabled(false);
    cmdNewTag->setVisible(mode != 1);
    connect(cmdNewTag, &QPushButton::clicked, this, [this] { cmdNewTag_Click(); });
    chkBack = new QCheckBox(QStringLiteral("Hintergrund anzeigen"), this);
    chkBack->setObjectName(QStringLiteral("chkBack"));
    chkBack->setGeometry(Twips::rect(3720, 360, 2655, 255));
    chkBack->setVisible(mode == 1);

    for (int i = 0; i < 2; ++i) {
        LVTags[i] = new ListView(this);
        LVTags[i]->setObjectName(filterControl("LVTags", i));
        LVTags[i]->setGeometry(Twips::rect(i == 0 ? 240 : 3720, 720, 2655, 4815));
        LVTags[i]->setSelectionMode(QAbstractItemView::ExtendedSelection);
        LVTags[i]->setRootIsDecorated(false);
    }
    ListView *right = LVTags[1];
    right->addColumn(QStringLiteral("K1"),
                     mode == 1 ? QStringLiteral("Anzeige (Reihenfolge)")
                               : QStringLiteral("Gruppenzuordnung"),
                     right->widthTwips() - 80 -
                         Twips::fromPixels(right->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    if (mode == 1) {
        right->setToolTip(QStringLiteral("Reihenfolge durch Drag'n Drop änderbar"));
        right->setDragDropMode(QAbstractItemView::InternalMove);
        right->viewport()->installEventFilter(this);
        right->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
        // A finished edit of a display entry narrows the left list anew.
        connect(right, &QTreeWidget::itemChanged, this,
                [this](QTreeWidgetItem *, int) { loadAvailableTags(); });
    }

    const char *moves[2] = {" ----->", "<----- "};
    for (int i = 0; i < 2; ++i) {
        cmdMove[i] = new QPushButton(QLatin1String(moves[i]), this);
        cmdMove[i]->setObjectName(filterControl("cmdMove", i));
        cmdMove[i]->setFont(QFont(QStringLiteral("Garamond"), 8));
        cmdMove[i]->setAutoDefault(false);
        cmdMove[i]->setGeometry(Twips::rect(3000, 2880 + i * 360, 615, 255));
        connect(cmdMove[i], &QPushButton::clicked, this, [this, i] { cmdMove_Click(i); });
    }
    const QString captions[2] = {QString::fromUtf8("Übernehmen"),
                                 mode == 1 ? QStringLiteral("Abbrechen")
                                           : QString::fromUtf8("Schließen")};
    for (int i = 0; i < 2; ++i) {
        cmdConfirm[i] = new QPushButton(captions[i], this);
        cmdConfirm[i]->setObjectName(filterControl("cmdConfirm", i));
        cmdConfirm[i]->setAutoDefault(false);
        cmdConfirm[i]->setGeometry(Twips::rect(3720 + i * 1440, 5760, 1215, 375));
        connect(cmdConfirm[i], &QPushButton::clicked, this, [this, i] { cmdConfirm_Click(i); });
    }
    cmdConfirm[0]->setVisible(mode == 1);

    if (mode == 1) {
        const QString tags = m_map ? m_map->txtTags() : QString();
        chkBack->setChecked(tags.contains(kBackgroundEntry));
        QString rest = tags;
        rest.replace(QStringLiteral(",") + kBackgroundEntry, QString());
        rest.remove(kBackgroundEntry);
        if (!rest.isEmpty()) {
            const QSignalBlocker quiet(right);
            for (const QString &part : rest.split(QLatin1Char(',')))
                right->addItem(part)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                                               Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
        }
    } else if (mode == 2) {
        fillShapeTags();
    }
    loadAvailableTags();
    Twips::fitCaptions(this);
}

void frmTagFilter::showForm(int mode, qint32 shapeID, MapGroupView *map, QWidget *parent)
{
    QList<qint32> ids;
    if (mode == 2)
        ids = {shapeID};
    else if (mode == 3 && map)
        ids = map->SSLShapes();
    frmTagFilter dialog(mode, ids, map, parent);
    DialogService::instance().exec(&dialog);
}

void frmTagFilter::fillShapeTags()
{
    LVTags[1]->clear();
    if (shapeIDs.isEmpty())
        return;
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT Tag FROM tbShapeTags WHERE ShapeID = ? ORDER BY Tag"),
        {shapeIDs.first()});
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        LVTags[1]->addItem(rs.field(0).toString());
}

void frmTagFilter::loadAvailableTags()
{
    rsTags = Navigation::executeSQL(QStringLiteral(
        "SELECT DISTINCT tbShapeTags.Tag FROM tbShapeTags ORDER BY tbShapeTags.Tag"));
    if (!rsTags.isOpen() || rsTags.isEOF()) {
        if (dialogMode == 1)
            DialogService::msgBox(QStringLiteral("Sie haben noch keine Gruppen angelegt"),
                                  MsgStyle::OKOnly, programTitle(), this);
        fillTagList();
        return;
    }
    // Every right-list entry keeps its groups out of the left list; "*"
    // stands for any run of characters. The texts are bound.
    QStringList conditions;
    QVariantList binds;
    for (int i = 0; i < LVTags[1]->topLevelItemCount(); ++i) {
        conditions.append(QStringLiteral("Tag NOT LIKE ?"));
        binds.append(LVTags[1]->topLevelItem(i)->text(0).replace(QLatin1Char('*'),
                                                                 QLatin1Char('%')));
    }
    if (!conditions.isEmpty())
        rsTags = Navigation::executeSQL(
            QStringLiteral("SELECT DISTINCT tbShapeTags.Tag FROM tbShapeTags WHERE ") +
                conditions.join(QStringLiteral(" AND ")) +
                QStringLiteral(" ORDER BY tbShapeTags.Tag"),
            binds);
    if (rsTags.isOpen() && !rsTags.isEOF()) {
        rsTags.setFilter(QString());
        rsTags.moveFirst();
        QString filter = txtFilter->text();
        filter.remove(QLatin1Char('*'));
        if (!filter.isEmpty())
            rsTags.setFilter(QStringLiteral("Tag LIKE ") +
                             sqlQuote(QStringLiteral("%") + filter + QStringLiteral("%")));
    }
    fillTagList();
}

void frmTagFilter::fillTagList()
{
    mHelper::ValueTable headers;
    headers.resize(0, 1, 0, 1);
    headers.at(0, 0) = FieldValue(QStringLiteral("Gruppe"));
    headers.at(1, 0) = FieldValue(1000);
    if (!rsTags.isOpen()) {
        Navigation::clearListView(LVTags[0]);
        LVTags[0]->addColumn(QStringLiteral("Gruppe"), QStringLiteral("Gruppe"), 1000);
        return;
    }
    if (!rsTags.isEOF() || rsTags.recordCount() > 0)
        rsTags.moveFirst();
    Navigation::fillListWithRsOH(rsTags, LVTags[0], headers, 0, QString(), false, true, false, 0,
                                 true, false);
}

void frmTagFilter::txtFilter_KeyUp()
{
    if (!rsTags.isOpen())
        return;
    rsTags.setFilter(QString());
    if (rsTags.recordCount() == 0)
        return;
    rsTags.moveFirst();
    const QString text = txtFilter->text();
    if (!text.isEmpty())
        rsTags.setFilter(QStringLiteral("Tag LIKE ") +
                         sqlQuote(QStringLiteral("%") + text + QStringLiteral("%")));
    fillTagList();
}

bool frmTagFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFilter && event->type() == QEvent::KeyRelease)
        txtFilter_KeyUp();
    if (watched == LVTags[1]->viewport() && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        dropListItem(LVTags[1], LVTags[1]->itemAt(drop->position().toPoint()));
        // Our own reordering replaces the view's.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmTagFilter::dropListItem(ListView *list, QTreeWidgetItem *target)
{
    QTreeWidgetItem *selected = list->currentItem();
    if (selected && !selected->isSelected())
        selected = list->selectedItems().value(0);
    if (!target || !selected)
        return;
    const int targetRow = list->indexOfTopLevelItem(target);
    const int last = list->topLevelItemCount() - 1;
    const bool after = list->indexOfTopLevelItem(selected) < targetRow || targetRow == last;
    QList<int> rows;
    for (int i = 0; i <= last; ++i)
        if (list->topLevelItem(i)->isSelected() && i != targetRow)
            rows.append(i);
    if (rows.isEmpty())
        return;
    const QSignalBlocker quiet(list);
    QList<QTreeWidgetItem *> moved;
    for (int k = int(rows.size()) - 1; k >= 0; --k)
        moved.prepend(list->takeTopLevelItem(rows[k]));
    const int at = list->indexOfTopLevelItem(target) + (after ? 1 : 0);
    list->clearSelection();
    for (int k = int(moved.size()) - 1; k >= 0; --k)
        list->insertTopLevelItem(at, moved[k]);
    for (QTreeWidgetItem *item : moved)
        item->setSelected(true);
    list->setCurrentItem(moved.first());
}

void frmTagFilter::cmdMove_Click(int index)
{
    if (index == 0) {
        for (int i = 0; i < LVTags[0]->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LVTags[0]->topLevelItem(i);
            if (!item->isSelected())
                continue;
            const QString tag = item->text(0);
            if (dialogMode != 1 && !shapeIDs.isEmpty()) {
                std::array<qint32, 2> colors = Module1::getTagColors(tag);
                Module1::addShapesToTag(shapeIDs, tag, colors[0], colors[1]);
            }
            QTreeWidgetItem *added = LVTags[1]->addItem(tag);
            if (dialogMode == 1)
                added->setFlags(added->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
        }
    } else {
        const QSignalBlocker quiet(LVTags[1]);
        for (int i = 0; i < LVTags[1]->topLevelItemCount();) {
            QTreeWidgetItem *item = LVTags[1]->topLevelItem(i);
            if (!item->isSelected()) {
                ++i;
                continue;
            }
            if (dialogMode != 1 && !shapeIDs.isEmpty())
                Module1::removeShapesFromTag(shapeIDs, item->text(0));
            delete LVTags[1]->takeTopLevelItem(i);
        }
    }
    loadAvailableTags();
}

void frmTagFilter::cmdNewTag_Click()
{
    const QString name = txtFilter->text();
    if (name.isEmpty() || shapeIDs.isEmpty())
        return;
    std::array<qint32, 2> colors = Module1::getTagColors(name);
    if (colors[0] == 0 && colors[1] == 0) {
        const char *prompts[2] = {"Bitte die Konturfarbe wählen", "Bitte die Füllfarbe wählen"};
        for (int k = 0; k < 2; ++k) {
            DialogService::msgBox(QString::fromUtf8(prompts[k]), MsgStyle::OKOnly,
                                  programTitle(), this);
            const qint64 chosen = MapGroupDialogs::chooseColor(this, 0);
            // A cancelled choice creates no group.
            if (chosen < 0)
                return;
            colors[k] = qint32(chosen);
        }
    }
    Module1::addShapesToTag(shapeIDs, name, colors[0], colors[1]);
    if (dialogMode == 2)
        fillShapeTags();
    else
        LVTags[1]->addItem(name);
    loadAvailableTags();
    cmdNewTag->setEnabled(false);
}

QString frmTagFilter::displayList() const
{
    QStringList parts;
    for (int i = 0; i < LVTags[1]->topLevelItemCount(); ++i)
        parts.append(LVTags[1]->topLevelItem(i)->text(0));
    if (chkBack->isChecked())
        parts.append(kBackgroundEntry);
    return parts.join(QLatin1Char(','));
}

void frmTagFilter::cmdConfirm_Click(int index)
{
    if (index == 0 && dialogMode == 1) {
        if (m_map)
            m_map->setTxtTags(displayList());
        accept();
        if (m_map)
            m_map->ReloadDrawing();
        return;
    }
    reject();
}

#include "moc_frmTagFilter.cpp"
