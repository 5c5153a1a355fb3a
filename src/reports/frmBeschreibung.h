#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollBar;
class QTextEdit;

// The description viewer: a window that shows either a text (a record's
// remark, the contradictions of the stratigraphy export) or a picture (a
// feature's relation graph, a print preview) in a pane with scroll bars of
// its own. There is one per run; referring to it creates it without showing
// it.
class frmBeschreibung : public QWidget
{
    Q_OBJECT
public:
    // The window of this run, created on first use (hidden).
    static frmBeschreibung *instance();
    // Unloads the window of this run (the next instance() makes a new one).
    static void unload();
    // True while the window of this run is loaded.
    static bool shown();
    static void setShown(bool on);

    // Shows the text read-only, caption "Beschreibung", not modal, and
    // clears the pending record go-to.
    void showBeschreibung(const QString &text);
    // Shows the picture of picGraphiz: caption "Stratigrafischer
    // Zusammenhang", the text box hidden, and, unless maximised or
    // minimised, the window sized to the picture plus 300 twips across and
    // 510 twips down.
    void showGraphiz();
    // Shows the print preview drawn into picGraphiz modally (through the
    // dialog service): caption "Fundzettelvorschau", the text box hidden,
    // unless maximised or minimised sized to the picture less 5000 twips
    // down and plus 500 twips across. True once it is closed, however.
    bool showPPreview();

    QTextEdit *RTFBeschreibung = nullptr;
    QWidget *picScroller = nullptr;
    QLabel *picGraphiz = nullptr;
    QScrollBar *hbar = nullptr;
    QScrollBar *vbar = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit frmBeschreibung(QWidget *parent = nullptr);
    ~frmBeschreibung() override;
    static QPointer<frmBeschreibung> &current();
    void showPicture();
    // Places the pane and the bars for the picture's size (BeschreibungLayout).
    void layoutBars();
    void layoutText();
};
