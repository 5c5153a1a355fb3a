#pragma once

#include "core/db/Recordset.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The coordinates of a single find (its row of tbEFund) in the local or the
// global measuring network: easting, northing and height. "OK" writes the
// three columns of the chosen network, keeps the find's map point in step
// and refreshes the finds window; the point can be taken from the map
// window or shown there. Find groups are not served: the finds window opens
// the dialog for single finds alone.
class frmFndKoord : public QDialog
{
    Q_OBJECT
public:
    // The single find (kind 1) with this FndID, on grid 0 local or 1
    // global: shows the dialog modally and returns True when it saved. Any
    // other kind returns False without showing anything.
    static bool showFndKoord(qint32 id, int grid, int kind);

    explicit frmFndKoord(QWidget *parent = nullptr);
    ~frmFndKoord() override;

    // Reads the record's values of the selected network into the boxes.
    void leseKoordinaten();
    // Writes the boxes into the columns of the selected network, the map
    // point and the finds window's row and list; True when the save ran to
    // its end.
    bool SchreibeDaten();

    void btnAktualisieren_Click();
    void btnCancel_Click();
    void btnAusKarte_Click();
    void cmdShowInMap_Click();

    // The map window delivers a picked point: easting and northing are
    // filled in, height, network and record stay, and the dialog is shown
    // modally again.
    Q_INVOKABLE void takeMapPoint(double easting, double northing);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void buildControls();
    void Form_Activate();
    // The single find's map point after a save of (x, y, z) on the grid.
    void followMapPoint(bool global, double x, double y, double z);
    // Opens the map window; false (after the opener's message) when there
    // is none.
    bool openMap(QPointer<QWidget> &map);

    qint32 m_id = 0;
    int m_kind = 1;
    bool m_result = false;
    Recordset rs;

    QRadioButton *OptKoordSys[2] = {};
    QLineEdit *txtXKoordinate = nullptr;
    QLineEdit *txtYKoordinate = nullptr;
    QLineEdit *txtHoehe = nullptr;
    QPushButton *btnAktualisieren = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnAusKarte = nullptr;
    QPushButton *cmdShowInMap = nullptr;
};
