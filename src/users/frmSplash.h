#pragma once

#include <QWidget>

class QLabel;

// The small window without a title bar that tells the user the program is
// busy: while it starts, and while the start-up backup compacts the
// database.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // Shows the compaction notice without waiting.
    void showRepair();
    // Shows the window without waiting and paints it at once: the caller goes
    // on working without handing control back to the event loop.
    void showNow();

    QString statusText() const;

private:
    QLabel *Label2;
};
