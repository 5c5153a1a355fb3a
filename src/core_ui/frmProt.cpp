#include "frmProt.h"

#include "core/OutputFile.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "Twips.h"
#include "core/Navigation_values.h"
#include "RecordsetTableModel.h"
#include "core/SedimoError.h"
#include "core/db/Module1_auditlog.h"
#include "core/db/Module1_dbconnect.h"
#include "core/mHelper.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <algorithm>

const QString frmProt::ProtokollTable = QStringLiteral("tbProtokoll");
const QString frmProt::DelProtTable = QStringLiteral("tbStratDelProt");

namespace {

QPointer<frmProt> &viewer()
{
    static QPointer<frmProt> w;
    return w;
}

constexpr int ButtonHeight = 375;
constexpr int Margin = 200;
constexpr int GridTop = 120;

} // namespace

void frmProt::openProtokoll()
{
    openTable(ProtokollTable);
}

void frmProt::openDelProtokoll()
{
    openTable(DelProtTable);
}

frmProt *frmProt::openViewer()
{
    return viewer().data();
}

void frmProt::openTable(const QString &table)
{
    frmProt *w = viewer().data();
    if (!w) {
        w = new frmProt();
        w->setAttribute(Qt::WA_DeleteOnClose);
        viewer() = w;
        w->loadTable(table);
        w->showMaximized();
        return;
    }
    if (table != w->m_table)
        w->loadTable(table);
    if (w->isMinimized())
        w->showMaximized();
    w->raise();
    w->activateWindow();
}

frmProt::frmProt(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProt"));
    setWindowTitle(QStringLiteral("Protokoll ansehen"));

    m_model = new RecordsetTableModel(this);
    oDataGrid = new QTableView(this);
    oDataGrid->setObjectName(QStringLiteral("oDataGrid"));
    oDataGrid->setProperty("caption", gridCaption());
    oDataGrid->setFrameShape(QFrame::NoFrame);
    oDataGrid->setModel(m_model);
    oDataGrid->setSortingEnabled(false);
    oDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    oDataGrid->setWordWrap(false);
    oDataGrid->horizontalHeader()->setSectionsClickable(true);
    connect(oDataGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column); });

    labelrecordcount = new QLabel(this);
    labelrecordcount->setObjectName(QStringLiteral("labelrecordcount"));
    cmdShortenProt = new QPushButton(QStringLiteral("Protokoll kürzen"), this);
    cmdShortenProt->setObjectName(QStringLiteral("cmdShortenProt"));
    btnExportieren = new QPushButton(QStringLiteral("Exportieren"), this);
    btnExportieren->setObjectName(QStringLiteral("btnExportieren"));
    btnClose = new QPushButton(QStringLiteral("Schließen"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    cmdShortenProt->setVisible(false);

    connect(cmdShortenProt, &QPushButton::clicked, this, [this] { shortenProt(); });
    connect(btnExportieren, &QPushButton::clicked, this, [this] { exportieren(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });

    // The administrator deletes rows in place with the Delete key.
    auto *deleteRows = new QAction(oDataGrid);
    deleteRows->setObjectName(QStringLiteral("actDeleteRows"));
    deleteRows->setShortcut(QKeySequence::Delete);
    deleteRows->setShortcutContext(Qt::WidgetShortcut);
    oDataGrid->addAction(deleteRows);
    connect(deleteRows, &QAction::triggered, this, [this] { deleteSelectedRows(); });

    // Every new model content brings a new selection model state; the
    // position label follows the grid's current row.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateLabel(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { updateLabel(); });
    connect(oDataGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // Leaving the new-row line writes the row typed there.
                if (previous.isValid() && previous.row() == m_model->newRowLine()
                    && current.row() != previous.row())
                    m_model->commitNewRow();
                if (current.isValid())
                    m_model->setCurrentRow(current.row());
                updateLabel();
            });
}

frmProt::~frmProt()
{
    releaseRecordset();
}

void frmProt::releaseRecordset()
{
    // Errors while letting go of the recordset do not matter any more.
    try {
        if (m_rs.isOpen()) {
            m_rs.setMoveCompleteHandler({});
            m_rs.close();
        }
    } catch (...) {
    }
    m_rs = Recordset();
}

bool frmProt::isAdmin() const
{
    return Navigation::aktUserID() == 1;
}

QString frmProt::exportPath()
{
    return mHelper::dataFolder() + QStringLiteral("/Export_") + gridCaption()
           + QStringLiteral(".csv");
}

void frmProt::loadTable(const QString &table)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.param(QStringLiteral("table"), table);
    m_table = table;
    m_model->setRecordset(Recordset());
    releaseRecordset();
    scope.step([&] {
        // A closed recordset: the SQL layer has reported why, and the grid
        // has nothing to show.
        m_rs = Module1::openMyDatabase(table, false, QString(), QStringLiteral("ORDER BY LastChange"));
    });
    const bool admin = isAdmin();
    scope.step([&] {
        if (m_rs.isOpen())
            m_rs.setMoveCompleteHandler([this](MoveReason) { updateLabel(); });
        m_model->setEditable(admin);
        m_model->setRecordset(m_rs);
        oDataGrid->resizeColumnsToContents();
    });
    oDataGrid->setEditTriggers(admin ? QAbstractItemView::DoubleClicked
                                           | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    cmdShortenProt->setVisible(admin);
    updateLabel();
}

void frmProt::updateLabel()
{
    if (!m_rs.isOpen()) {
        labelrecordcount->clear();
        return;
    }
    labelrecordcount->setText(QString::number(m_rs.absolutePosition()) + QStringLiteral(" von ")
                              + QString::number(m_rs.recordCount()));
}

void frmProt::sortByColumn(int column)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub oDataGrid_HeadClick(ByVal ColIndex As "
                                              "Integer)"));
    scope.param(QStringLiteral("ColIndex"), column);
    if (!m_rs.isOpen() || column < 0 || column >= m_rs.fieldCount())
        return;
    const FieldInfo &info = m_rs.fieldInfo(column);
    // Long texts (memo columns) are not sorted.
    if (info.type == QMetaType::QString && info.definedSize == 0)
        return;
    scope.step([&] {
        const QString direction = m_rs.sort().contains(QLatin1String("Asc"), Qt::CaseSensitive)
                                      ? QStringLiteral(" Desc")
                                      : QStringLiteral(" Asc");
        m_rs.setSort(QLatin1Char('[') + info.name + QLatin1Char(']') + direction);
        m_model->reload();
    });
    updateLabel();
}

void frmProt::exportieren()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnExportieren_Click()"));
    if (!m_rs.isOpen() || (m_rs.isBOF() && m_rs.isEOF()))
        return;
    scope.step([&] {
        const QVariant mark = m_rs.bookmark();
        const QByteArray bytes = Module1::pipeText(m_rs);
        OutputFile::writeWhole(exportPath(), bytes, OutputFile::Earlier::Replace,
                               QStringLiteral("frmProt"));
        if (mark.isValid())
            m_rs.setBookmark(mark);
    });
    updateLabel();
}

void frmProt::shortenProt()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdShortenProt_Click()"));
    if (!isAdmin())
        return;
    scope.step([&] {
        if (m_table.compare(ProtokollTable, Qt::CaseInsensitive) == 0)
            Module1::pruneProtokoll();
        else
            Module1::purgeStratDelProt();
    });
}

void frmProt::deleteSelectedRows()
{
    if (!m_model->isEditable())
        return;
    QList<int> rows;
    const QModelIndexList selected = oDataGrid->selectionModel()->selectedIndexes();
    for (const QModelIndex &i : selected)
        if (!rows.contains(i.row()) && i.row() != m_model->newRowLine())
            rows << i.row();
    if (rows.isEmpty() && oDataGrid->currentIndex().isValid()
        && oDataGrid->currentIndex().row() != m_model->newRowLine())
        rows << oDataGrid->currentIndex().row();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows)
        if (!m_model->removeRows(r, 1))
            break;
}

frmProt::Layout frmProt::layoutFor(int widthTwips, int heightTwips)
{
    Layout l;
    const int top = heightTwips - 1000;
    const int exportLeft = widthTwips - 2655;
    l.grid = QRect(Margin, GridTop, std::max(0, widthTwips - 400),
                   std::max(0, heightTwips - (ButtonHeight + 1400)));
    l.exportieren = QRect(exportLeft, top, 1215, ButtonHeight);
    l.close = QRect(exportLeft + 1320, top, 1215, ButtonHeight);
    l.shorten = QRect(exportLeft - 1560, top, 1455, ButtonHeight);
    l.label = QRect(Margin, top, std::max(0, l.shorten.left() - Margin - 120), ButtonHeight);
    return l;
}

void frmProt::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    const Layout l = layoutFor(Twips::fromPixels(width()), Twips::fromPixels(height()));
    oDataGrid->setGeometry(Twips::toPixels(l.grid));
    labelrecordcount->setGeometry(Twips::toPixels(l.label));
    cmdShortenProt->setGeometry(Twips::toPixels(l.shorten));
    btnExportieren->setGeometry(Twips::toPixels(l.exportieren));
    btnClose->setGeometry(Twips::toPixels(l.close));
}

#include "moc_frmProt.cpp"
