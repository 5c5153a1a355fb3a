#pragma once

#include "core/Navigation_progress.h"

#include <QWidget>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QShowEvent;

// The one progress window of long runs: a bar and a stop button. The button
// only sets the shared stop flag and closes the window; the run reads the
// flag between its steps and ends itself. Not modal, so the program's other
// windows stay usable while it is shown.
class frmAusgabeStop : public QWidget, public ProgressWindow
{
    Q_OBJECT
public:
    explicit frmAusgabeStop(QWidget *parent = nullptr);
    ~frmAusgabeStop() override;

    // Makes this window the progress window of the runs: one instance for
    // the program, created when a run first asks for it and destroyed when
    // it is closed.
    static void install();

    // Caption "Ausgabe", stop button "Ausgabe stoppen"; shows the window
    // without blocking.
    void showAusgabe() override;
    // Caption "Löschen", the bar's maximum, stop button "Löschvorgang
    // stoppen"; shows the window without blocking.
    void showAsgDelete(int maximum) override;
    // Caption "Quellenimport", stop button "Import stoppen".
    void showQuellenImportStopp() override;
    // Caption "Thumbnails erstellen", stop button "Erstellung beenden".
    void showCreateThumb() override;
    int maximum() const override;
    void setMaximum(int maximum) override;
    int value() const override;
    void setBarValue(int value) override;
    // Stores the item count; the bar runs from 0 to 100. A count below 1
    // turns the bar into a busy indicator (there is no scale to show).
    void setMax(int count) override;
    // Bar at value x 100 / count (held within the bar); returns the count.
    int setValue(int value) override;
    void setLabelText(const QString &text) override;
    void repaintNow() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void btnStopAusgabe_Click();
    void showWith(const QString &caption, const QString &stopCaption);

    QLabel *lblExport = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *btnStopAusgabe = nullptr;
    int m_count = 0;      // item count given to setMax
    double m_scale = 0.0; // bar units per item
};
