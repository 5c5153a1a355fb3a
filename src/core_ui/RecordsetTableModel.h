#pragma once

#include "core/db/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>

// A table model over a client-side recordset: one column per field,
// captioned with the field name, one row per visible row in the recordset's
// current sort order. Read-only unless made editable; then a changed cell is
// written straight to the table, an extra empty line at the end takes a new
// row (written when the view leaves that line), and removeRows deletes rows.
// An edit the database refuses is taken back and shown in a message box.
class RecordsetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordsetTableModel(QObject *parent = nullptr);
    ~RecordsetTableModel() override;

    // Shows another recordset (a closed one shows nothing).
    void setRecordset(const Recordset &rs);
    Recordset recordset() const { return m_rs; }
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // Builds the rows again after the recordset's order or rows changed.
    void reload();

    // The row of the new-row line (-1 when not editable).
    int newRowLine() const;
    // Writes the values typed into the new-row line as a new row; true when
    // there was nothing to write or it was written.
    bool commitNewRow();
    // Moves the recordset's cursor to a model row (the new-row line and
    // rows outside leave it where it is).
    void setCurrentRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    int dataRows() const;
    bool canRead() const;
    FieldValue valueFromEditor(int column, const QVariant &value) const;
    void reportRefusal(const QString &why);

    Recordset m_rs;
    // A second cursor over the same rows for reading cells, so that painting
    // never moves the recordset's own position.
    mutable Recordset m_reader;
    bool m_editable = false;
    QHash<int, FieldValue> m_newRow;
};
