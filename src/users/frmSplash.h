#pragma once

#include <QWidget>

class QLabel;

// The small window without a title bar that tells the user the program is
// busy: while it starts, while the start-up backup compacts the database and
// while record windows load much data. It lies over the place where the
// login window was last shown.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // Shows the compaction notice without waiting.
    void showRepair();
    // Shows the notice of a long load without waiting; the caller hides the
    // window again.
    void showLoadData();
    // Shows the window without waiting and paints it at once: the caller goes
    // on working without handing control back to the event loop.
    void showNow();

    QString statusText() const;

    // Where the login window keeps its last position ("MainLeft", "MainTop"
    // in twips, per user).
    static QString loginSettingsKeyPath();
    // Top-left corner of a window of the given size: over the login window's
    // stored place (twips, 0 = none stored) where one is stored, else
    // centred on the screen, per axis.
    static QPoint placement(double mainLeftTwips, double mainTopTwips, const QRect &screen,
                            const QSize &size);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void Form_Load();
    void layoutControls();

    QLabel *ImageBack;
    QLabel *Label2;
    QLabel *lblCompany;
    QLabel *Label1;
    QLabel *Label3;
    QLabel *lblYear;
};
