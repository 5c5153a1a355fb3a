#pragma once

#include "core/FieldValue.h"
#include "core/db/Navigation_auswahl.h" // DataBoundCombo

#include <QComboBox>

// A combo box bound to a recordset: it lists one column of the rows and
// offers the bound column's value of the chosen row. It may also take free
// text: the text is "matched" while it equals the text of one of its rows
// (letter case aside), and the bound text is then that row's bound value.
// Every change of the text, typed, picked or set by the program, raises
// Change once.
class DataCombo : public QComboBox, public DataBoundCombo
{
    Q_OBJECT
    // What a dialog script writes: the text as a user puts it in, typing it
    // or picking its row with the mouse.
    Q_PROPERTY(QString userText READ text WRITE pickText USER true)
public:
    explicit DataCombo(QWidget *parent = nullptr);

    // Replaces the entries by the rows of the recordset, from its first row
    // to its end (the recordset's cursor stays behind its last row): the text
    // of listField (Null gives "") and the value of boundColumn per row. No
    // entry is chosen afterwards. An empty boundColumn makes each row's
    // shown text its bound value. Throws SedimoError 91 for a closed
    // recordset and 3265 for a missing field.
    void setRowSource(const Recordset &rows, const QString &listField,
                      const QString &boundColumn) override;
    const QString &listField() const { return m_listField; }
    const QString &boundColumn() const { return m_boundColumn; }
    // Removes every row (no row source); the text becomes "".
    void clearRows();
    // True from a setRowSource until the next clearRows: a row source that
    // gave no rows still is one.
    bool hasRowSource() const { return m_hasRowSource; }

    // The bound value of the chosen row; Null when no row is chosen.
    FieldValue boundValue() const;
    // Chooses the first row whose bound value equals the value (numbers by
    // value); none when no row has it.
    void setBoundValue(const FieldValue &value);

    // The shown (or typed) text; setting it raises Change when it differs.
    QString text() const { return currentText(); }
    void setText(const QString &text);
    // Sets the text as the user does: a pick of the row it names counts as
    // a mouse press on the list after the change.
    void pickText(const QString &text);
    // True while the text equals the text of one of the rows (letter case
    // aside; a row of the same letter case is preferred).
    bool isMatched() const { return matchedRow() >= 0; }
    // The bound value of the row the text matches, as text; "" when the
    // text matches no row.
    QString boundText() const;
    // Chooses the row whose bound value reads as the text; with no such row
    // nothing is chosen and the text becomes "".
    void setBoundText(const QString &value);
    // The number of rows the list shows.
    int visibleCount() const { return count(); }

signals:
    // The text changed (typed, picked or set by the program).
    void Change();
    // A mouse button was pressed on the list, or a row was picked with the
    // mouse from its drop-down (after that pick's Change).
    void mouseDown();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int matchedRow() const;
    void textMayHaveChanged();

    QString m_listField;
    QString m_boundColumn;
    QString m_lastText;
    bool m_quiet = false;
    bool m_hasRowSource = false;
};
