#include "DataCombo.h"

#include "core/SedimoError.h"
#include "core/db/Recordset.h"

DataCombo::DataCombo(QWidget *parent) : QComboBox(parent) {}

void DataCombo::setRowSource(const Recordset &rows, const QString &listField,
                             const QString &boundColumn)
{
    if (!rows.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("DataCombo"));
    Recordset rs = rows;
    const int listIndex = rs.fieldIndex(listField);
    const int boundIndex = rs.fieldIndex(boundColumn);
    if (listIndex < 0 || boundIndex < 0)
        throw SedimoError(3265,
                          QStringLiteral("Element in der Auflistung mit dem entsprechenden "
                                         "Namen oder der Ordinalzahl nicht gefunden."),
                          QStringLiteral("DataCombo"));
    clear();
    m_listField = listField;
    m_boundColumn = boundColumn;
    if (!(rs.isBOF() && rs.isEOF()))
        rs.moveFirst();
    for (; !rs.isEOF(); rs.moveNext())
        addItem(rs.field(listIndex).toString(), rs.field(boundIndex).toVariant());
    setCurrentIndex(-1);
}

FieldValue DataCombo::boundValue() const
{
    if (currentIndex() < 0)
        return FieldValue::null();
    return FieldValue::fromVariant(itemData(currentIndex()));
}

void DataCombo::setBoundValue(const FieldValue &value)
{
    for (int i = 0; i < count(); ++i) {
        if (FieldValue::fromVariant(itemData(i)) == value) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

#include "moc_DataCombo.cpp"
