/*
 * Extends a combo box so that a text change is reported once and rows can be found by text or by
 * bound value. The combo's text signals end in textMayHaveChanged, which compares with m_lastText
 * and emits Change on a real difference. Setters that need several steps raise m_quiet, change
 * rows, index or text, lower it and then call textMayHaveChanged themselves. Bound values live in
 * the items' data: boundValue goes by the chosen index, boundText by the text through matchedRow.
 */
#include "DataCombo.h"

#include "core/SedimoError.h"
#include "core/db/Recordset.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

DataCombo::DataCombo(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, [this] { textMayHaveChanged(); });
    connect(this, &QComboBox::editTextChanged, this, [this] { textMayHaveChanged(); });
    // A pick from the drop-down with the mouse is a press on the list too;
    // the keyboard's picks are not.
    connect(this, &QComboBox::activated, this, [this] { emit mouseDown(); });
}

void DataCombo::textMayHaveChanged()
{
    if (m_quiet)
        return;
    const QString now = currentText();
    if (now == m_lastText)
        return;
    // Stored before the signal, so that a slot which sets the text again is compared with this
    // text and not with the previous one.
    m_lastText = now;
    emit Change();
}

void DataCombo::setRowSource(const Recordset &rows, const QString &listField,
                             const QString &boundColumn)
{
    if (!rows.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("DataCombo"));
    Recordset rs = rows;
    const int listIndex = rs.fieldIndex(listField);
    // A list without a bound column (a distinct list of names) offers the
    // shown text as the bound value.
    const int boundIndex = boundColumn.isEmpty() ? listIndex : rs.fieldIndex(boundColumn);
    // Both checks come before clear(), so a throw here leaves the old rows in place.
    if (listIndex < 0 || boundIndex < 0)
        throw SedimoError(3265,
                          QStringLiteral("Element in der Auflistung mit dem entsprechenden "
                                         "Namen oder der Ordinalzahl nicht gefunden."),
                          QStringLiteral("DataCombo"));
    {
        // The rows change in many steps; the text's change is told once.
        m_quiet = true;
        clear();
        m_listField = listField;
        m_boundColumn = boundColumn;
        m_hasRowSource = true;
        if (!(rs.isBOF() && rs.isEOF()))
            rs.moveFirst();
        for (; !rs.isEOF(); rs.moveNext())
            addItem(rs.field(listIndex).toString(), rs.field(boundIndex).toVariant());
        // Adding to an empty combo makes its first item current by itself; this undoes it. With
        // "Eiche" as the text before, the call ends in one Change to ""; with "" before, in none.
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(QString());
        m_quiet = false;
    }
    textMayHaveChanged();
}

void DataCombo::clearRows()
{
    m_quiet = true;
    clear();
    m_hasRowSource = false;
    if (isEditable())
        setEditText(QString());
    m_quiet = false;
    textMayHaveChanged();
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

void DataCombo::setText(const QString &text)
{
    if (isEditable()) {
        // The line edit's text alone: a row of that text is the match, not
        // a chosen index.
        m_quiet = true;
        const int row = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Without an exact row the index is -1, which empties the text, and setEditText then puts
        // it in as free text. "eiche" against a row "Eiche" leaves no index chosen, yet matchedRow
        // still finds that row.
        setCurrentIndex(row);
        setEditText(text);
        m_quiet = false;
        textMayHaveChanged();
        return;
    }
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void DataCombo::pickText(const QString &text)
{
    setText(text);
    emit mouseDown();
}

int DataCombo::matchedRow() const
{
    const QString text = currentText();
    if (text.isEmpty())
        return -1;
    // Several rows may show the same text, and the chosen one wins: with "Eiche" bound to 4 and to
    // 9 and the second chosen, the result is row 1, not row 0.
    const int current = currentIndex();
    if (current >= 0 && itemText(current) == text)
        return current;
    int folded = -1;
    for (int i = 0; i < count(); ++i) {
        const QString row = itemText(i);
        if (row == text)
            return i;
        if (folded < 0 && row.compare(text, Qt::CaseInsensitive) == 0)
            folded = i;
    }
    return folded;
}

QString DataCombo::boundText() const
{
    const int row = matchedRow();
    return row < 0 ? QString() : FieldValue::fromVariant(itemData(row)).toString();
}

void DataCombo::setBoundText(const QString &value)
{
    for (int i = 0; i < count(); ++i) {
        if (FieldValue::fromVariant(itemData(i)).toString() == value) {
            m_quiet = true;
            // The row is chosen by index and not through setText, which would take the first row
            // of that text even when its bound value is another.
            setCurrentIndex(i);
            if (isEditable())
                setEditText(itemText(i));
            m_quiet = false;
            textMayHaveChanged();
            return;
        }
    }
    setText(QString());
}

void DataCombo::showEvent(QShowEvent *event)
{
    // Clicks into the text go to the line edit, not to the combo.
    if (QLineEdit *edit = lineEdit())
        edit->installEventFilter(this);
    QComboBox::showEvent(event);
}

void DataCombo::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown();
    QComboBox::mousePressEvent(event);
}

bool DataCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == lineEdit())
        emit mouseDown();
    return QComboBox::eventFilter(watched, event);
}

#include "moc_DataCombo.cpp"
