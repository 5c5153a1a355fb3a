#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>

class QPushButton;
class QString;
class QWidget;
class RecordForm;

// A window's controls built from one table of designed places instead of a
// long imperative function: each row names the control (its objectName), the
// control it lies in, its kind, its place in twips relative to that control
// and its caption. The window then picks its typed members out of the
// controls by name and adds what is its own.
namespace ControlTable {

enum class Kind {
    Frame,         // a QFrame drawn as a panel
    Label,         // a QLabel showing the caption
    Text,          // a QLineEdit
    Memo,          // a QPlainTextEdit
    Combo,         // an editable QComboBox that never inserts what is typed
    LockableCombo, // a LockableComboBox (editable, never inserting, too)
    DataCombo,     // a DataCombo
    Check,         // a QCheckBox with the caption
    Option,        // a QRadioButton with the caption
    Button,        // a QPushButton with the caption, never a default button
    WrapButton,    // such a button whose caption wraps onto more lines inside its height
    Tree,          // a QTreeWidget without a header
    List,          // a ListView
    ExList,        // an ExListView
    Picture,       // an ImageView
    Rich,          // a read-only QTextEdit
    Own,           // made by the window (a control this library does not know)
};

struct Control
{
    const char *name;
    const char *parent; // "" for the window itself
    Kind kind;
    int left, top, width, height;
    const char *caption; // UTF-8
};

using Controls = QHash<QString, QWidget *>;
// Makes a control of kind Own inside parent.
using Maker = std::function<QWidget *(const Control &row, QWidget *parent)>;

// Builds the rows in their order (a row's parent stands before it) into
// window and adds each control to controls under its name.
void build(QWidget *window, const Control *rows, std::size_t count, Controls &controls,
           const Maker &own = {});
template <std::size_t N>
void build(QWidget *window, const Control (&rows)[N], Controls &controls, const Maker &own = {})
{
    build(window, rows, N, controls, own);
}

// The built control of that name as its class; nullptr when none is or it
// is of another class.
template <class T> T *get(const Controls &controls, const QString &name)
{
    return qobject_cast<T *>(controls.value(name));
}

// A button whose caption wraps onto more lines inside its height, its
// "wordWrap" property true (what Kind::WrapButton makes).
QPushButton *wrappingButton(const QString &caption, QWidget *parent);

// The objectName of one control of a control array: "name(index)".
QString arrayName(const char *name, int index);

// The designed places (twips) by name, where a resize layout starts from.
QHash<QString, QRect> designRects(const Control *rows, std::size_t count);
template <std::size_t N> QHash<QString, QRect> designRects(const Control (&rows)[N])
{
    return designRects(rows, N);
}

// Moves the record buttons of the window's base into their designed places
// inside the built controls and shows them.
void placeRecordButtons(const RecordForm &form, const Control *rows, std::size_t count,
                        const Controls &controls);
template <std::size_t N>
void placeRecordButtons(const RecordForm &form, const Control (&rows)[N], const Controls &controls)
{
    placeRecordButtons(form, rows, N, controls);
}

} // namespace ControlTable
