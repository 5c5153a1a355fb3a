#pragma once

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The museum window's labels and text boxes, named as its control arrays
// name them ("lblFieldLabel(n)", "txtMuseum(n)"), placed in twips inside
// their frame.
namespace MusCtl {

QLabel *label(QWidget *parent, int index, const char *caption, int left, int top, int width);
QLineEdit *line(QWidget *parent, int index, int left, int top, int width);
QPlainTextEdit *memo(QWidget *parent, int index, int left, int top, int width, int height);

} // namespace MusCtl
