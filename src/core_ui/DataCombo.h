#pragma once

#include "core/FieldValue.h"
#include "core/db/Navigation_auswahl.h" // DataBoundCombo

#include <QComboBox>

// A combo box bound to a recordset: it lists one column of the rows and
// offers the bound column's value of the chosen row.
class DataCombo : public QComboBox, public DataBoundCombo
{
    Q_OBJECT
public:
    explicit DataCombo(QWidget *parent = nullptr);

    // Replaces the entries by the rows of the recordset, from its first row
    // to its end (the recordset's cursor stays behind its last row): the text
    // of listField (Null gives "") and the value of boundColumn per row. No
    // entry is chosen afterwards. Throws SedimoError 91 for a closed
    // recordset and 3265 for a missing field.
    void setRowSource(const Recordset &rows, const QString &listField,
                      const QString &boundColumn) override;
    const QString &listField() const { return m_listField; }
    const QString &boundColumn() const { return m_boundColumn; }

    // The bound value of the chosen row; Null when no row is chosen.
    FieldValue boundValue() const;
    // Chooses the first row whose bound value equals the value (numbers by
    // value); none when no row has it.
    void setBoundValue(const FieldValue &value);

private:
    QString m_listField;
    QString m_boundColumn;
};
