#pragma once

// Rows a test hands to code that takes a recordset: disconnected, with the
// given columns, standing on the first row.
#include "core/FieldValue.h"
#include "core/db/Recordset.h"

#include <QList>
#include <QMetaType>
#include <QVariantList>

struct RowsColumn
{
    const char *name;
    QMetaType::Type type; // a QString column is a short text (255)
};

inline Recordset disconnectedRows(const QList<RowsColumn> &columns, const QList<QVariantList> &rows)
{
    Recordset rs = Recordset::disconnected();
    for (const RowsColumn &c : columns)
        rs.appendField(QString::fromUtf8(c.name), c.type, c.type == QMetaType::QString ? 255 : 0);
    rs.open();
    for (const QVariantList &row : rows) {
        rs.addNew();
        for (int i = 0; i < row.size(); ++i)
            rs.setValue(i, FieldValue::fromVariant(row.at(i)));
        rs.update();
    }
    if (!rows.isEmpty())
        rs.moveFirst();
    return rs;
}
