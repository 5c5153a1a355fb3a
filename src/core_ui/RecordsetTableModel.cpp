/*
 * Presents a recordset as table rows and writes edits back through it, using two cursors over the
 * same rows. Cell reads move only the reader cursor, while edits, deletes and row selection move
 * the recordset itself. Both address a row by position, so they must agree on filter and sort,
 * which a reload sets up again. Values typed into the new-row line stay in memory, keyed by
 * column, until they are committed as one row.
 */
#include "RecordsetTableModel.h"

#include "core/DialogService.h"
#include "core/SedimoError.h"

#include <algorithm>
#include <exception>

RecordsetTableModel::RecordsetTableModel(QObject *parent) : QAbstractTableModel(parent) {}

RecordsetTableModel::~RecordsetTableModel() = default;

void RecordsetTableModel::setRecordset(const Recordset &rs)
{
    m_rs = rs;
    // Typed values are keyed by column number, so kept ones would land in the fields of a
    // different recordset.
    m_newRow.clear();
    reload();
}

void RecordsetTableModel::setEditable(bool editable)
{
    // A repeated call with the same state returns early, which keeps the values typed into the
    // new-row line; a real switch discards them.
    if (editable == m_editable)
        return;
    beginResetModel();
    m_editable = editable;
    m_newRow.clear();
    endResetModel();
}

void RecordsetTableModel::reload()
{
    beginResetModel();
    // With a closed recordset the reader stays closed too, and canRead then makes the model report
    // no rows.
    m_reader = Recordset();
    if (m_rs.isOpen()) {
        m_reader = m_rs.clone();
        // Same filter and sort as m_rs, so that position n means the same row in both cursors;
        // setData, removeRows and setCurrentRow depend on this.
        m_reader.setFilter(m_rs.filter());
        m_reader.setSort(m_rs.sort());
    }
    endResetModel();
}

bool RecordsetTableModel::canRead() const
{
    return m_rs.isOpen() && m_reader.isOpen();
}

int RecordsetTableModel::dataRows() const
{
    // A negative record count is taken as no rows.
    return canRead() ? static_cast<int>(std::max(0L, m_reader.recordCount())) : 0;
}

int RecordsetTableModel::newRowLine() const
{
    // The new-row line follows the last data row: with 3 records it is row 3 and rowCount gives 4.
    return m_editable && canRead() ? dataRows() : -1;
}

int RecordsetTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return dataRows() + (newRowLine() >= 0 ? 1 : 0);
}

int RecordsetTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_rs.isOpen())
        return 0;
    return m_rs.fieldCount();
}

QVariant RecordsetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    FieldValue v;
    if (index.row() == newRowLine()) {
        v = m_newRow.value(index.column(), FieldValue::null());
    } else {
        if (!canRead() || index.row() >= dataRows())
            return QVariant();
        // Model rows count from 0, recordset positions from 1.
        m_reader.setAbsolutePosition(index.row() + 1);
        v = m_reader.field(index.column());
    }
    if (v.isNull() || v.isEmpty())
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    return role == Qt::DisplayRole ? QVariant(v.toString()) : v.toVariant();
}

QVariant RecordsetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columnCount() ? m_rs.fieldInfo(section).name : QString();
    return section == newRowLine() ? QStringLiteral("*") : QString::number(section + 1);
}

Qt::ItemFlags RecordsetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

FieldValue RecordsetTableModel::valueFromEditor(int column, const QVariant &value) const
{
    const bool textColumn = m_rs.fieldInfo(column).type == QMetaType::QString;
    // Clearing a cell of a non-text column stores null; in a text column an empty string is passed
    // on as a value.
    if (!value.isValid() || value.isNull())
        return FieldValue::null();
    if (!textColumn && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return FieldValue::null();
    return FieldValue::fromVariant(value);
}

void RecordsetTableModel::reportRefusal(const QString &why)
{
    DialogService::msgBox(QStringLiteral("Die Änderung wurde nicht gespeichert.\r\n") + why,
                          MsgStyle::OKOnly | MsgStyle::Exclamation);
}

bool RecordsetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_editable || role != Qt::EditRole || !index.isValid() || !canRead())
        return false;
    const int col = index.column();
    if (index.row() == newRowLine()) {
        // Nothing reaches the database here, so a refusal can only show up in commitNewRow.
        m_newRow.insert(col, valueFromEditor(col, value));
        emit dataChanged(index, index);
        return true;
    }
    if (index.row() >= dataRows())
        return false;
    try {
        m_rs.setAbsolutePosition(index.row() + 1);
        m_rs.setValue(col, valueFromEditor(col, value));
        m_rs.update();
    } catch (const std::exception &e) {
        // Guarded separately, so that a failing cancel does not hide the first error, which is the
        // one reported.
        try {
            m_rs.cancelUpdate();
        } catch (...) {
        }
        const auto *se = dynamic_cast<const SedimoError *>(&e);
        reportRefusal(se ? se->description() : QString::fromUtf8(e.what()));
        // Makes views read the cell again after the refused edit.
        emit dataChanged(index, index);
        return false;
    }
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    return true;
}

bool RecordsetTableModel::commitNewRow()
{
    if (m_newRow.isEmpty() || !canRead())
        return true;
    try {
        m_rs.addNew();
        // Only columns the user typed into are set.
        for (auto it = m_newRow.cbegin(); it != m_newRow.cend(); ++it)
            m_rs.setValue(it.key(), it.value());
        m_rs.update();
    } catch (const std::exception &e) {
        try {
            m_rs.cancelUpdate();
        } catch (...) {
        }
        const auto *se = dynamic_cast<const SedimoError *>(&e);
        reportRefusal(se ? se->description() : QString::fromUtf8(e.what()));
        // The typed values stay in m_newRow, so the line can be corrected and committed again.
        return false;
    }
    m_newRow.clear();
    reload();
    return true;
}

bool RecordsetTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!m_editable || parent.isValid() || !canRead() || row < 0 || count <= 0)
        return false;
    // Clips the range to data rows, leaving out the new-row line: row 2, count 5 with 4 records
    // gives last = 3, so rows 3 and 2 are deleted.
    const int last = std::min(row + count, dataRows()) - 1;
    if (last < row)
        return false;
    bool ok = true;
    // Bottom up, so the positions of the rows still to go do not shift.
    for (int r = last; r >= row; --r) {
        try {
            m_rs.setAbsolutePosition(r + 1);
            m_rs.deleteCurrent();
        } catch (const std::exception &e) {
            const auto *se = dynamic_cast<const SedimoError *>(&e);
            reportRefusal(se ? se->description() : QString::fromUtf8(e.what()));
            ok = false;
            // Rows deleted before the refusal stay deleted, hence the reload even when the result
            // is false.
            break;
        }
    }
    reload();
    return ok;
}

void RecordsetTableModel::setCurrentRow(int row)
{
    if (!canRead() || row < 0 || row >= dataRows())
        return;
    if (m_rs.absolutePosition() != row + 1)
        m_rs.setAbsolutePosition(row + 1);
}

#include "moc_RecordsetTableModel.cpp"
