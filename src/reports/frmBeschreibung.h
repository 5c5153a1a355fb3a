#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QScrollBar;
class QTextEdit;

// The description viewer: a non-modal window that shows either a text (the
// contradictions of the stratigraphy export, inserted at the cursor) or a
// picture (a feature's relation graph) with scroll bars. There is one per
// run; referring to it creates it without showing it.
class frmBeschreibung : public QWidget
{
    Q_OBJECT
public:
    // The window of this run, created on first use (hidden).
    static frmBeschreibung *instance();
    // Unloads the window of this run (the next instance() makes a new one).
    static void unload();

    // Shows the picture of picGraphiz: caption "Stratigrafischer
    // Zusammenhang", the text box hidden, and, unless maximised or
    // minimised, the window sized to the picture plus 300 twips across and
    // 510 twips down.
    void showGraphiz();
    // Shows the print preview drawn into picGraphiz modally (through the
    // dialog service): caption "Fundzettelvorschau", the text box hidden,
    // unless maximised or minimised sized to the picture less 5000 twips
    // down and plus 500 twips across. True once it is closed.
    bool showPPreview();

    QTextEdit *RTFBeschreibung = nullptr;
    QScrollArea *picScroller = nullptr;
    QLabel *picGraphiz = nullptr;
    QScrollBar *hbar = nullptr;
    QScrollBar *vbar = nullptr;

private:
    explicit frmBeschreibung(QWidget *parent = nullptr);
    static QPointer<frmBeschreibung> &current();
};
