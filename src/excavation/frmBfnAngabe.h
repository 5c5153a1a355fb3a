#pragma once

#include "core_ui/DetailDialog.h"

#include <QString>

class DataCombo;
class QLabel;
class QLineEdit;
class QRadioButton;

// One detail of a feature (a row of tbBefAngabe): its kind and up to
// four numbers, measure, height, easting and northing, in the local or the
// global survey grid. The dialog opens on a new row or on one stored row of
// the feature named by the hand-over values and closes after storing or
// deleting it. A coordinate point (kind 961) is also the feature's point on
// the map: its single vertex follows the coordinate point stored last.
class frmBfnAngabe : public DetailDialog
{
    Q_OBJECT
public:
    // The kind of the coordinate point.
    static constexpr qint32 KoordinatenPunkt = 961;

    explicit frmBfnAngabe(QWidget *parent = nullptr);
    ~frmBfnAngabe() override;

    bool leseDaten() override;
    // Writes the kind, the four numbers and the grid into the row; false
    // (after its messages) when a number is not one or nothing was entered.
    bool schreibeDaten();
    bool SchreibeDaten() override { return schreibeDaten(); }
    void fillDCBefangabe();
    void initializeButtons() override;

    void btnAktualisieren_Click() override;
    void btnDelete_Click() override;
    // "von Karte": hides the dialog (its modal showing ends with the row
    // pending) and hands the pick to the map window.
    void btnAusKarte_Click() override;

    // The map window's deliveries after a pick: a point (easting, northing)
    // or a measured length. Each shows the dialog modally again, with its
    // caption, kind and pending row as they were.
    Q_INVOKABLE void takeMapPoint(double easting, double northing);
    Q_INVOKABLE void takeMapLength(double length);

    // The feature whose detail is edited (0 before loading).
    qint32 featureID() const { return m_bfnID; }

    QString chosenBefAngabe;

    // The text a number box shows for a typed number: "," as decimal comma
    // ("1.234,5" and "12.5" alike), six decimals; ok false for a text that
    // is no number. "" stays "".
    static QString normalizedNumber(const QString &typed, bool *ok);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void clearContext() override;

private:
    void buildControls();
    // Writes one box into its column; false after the message when the text
    // is no number.
    bool writeNumber(QLineEdit *box, const char *column, const char *message);
    // The feature's map point at the row's coordinates; throws on failure.
    void placeMapPoint(qint32 bfnID, double x, double y, double z);
    // After a coordinate point was deleted: the point follows the remaining
    // coordinate point stored last, or goes when none remains.
    void followRemainingPoint(qint32 bfnID);
    void showAgain();

    DataCombo *DataComboBefAngabe = nullptr;
    QLineEdit *txtWert = nullptr;
    QLineEdit *txtHoehe = nullptr;
    QLineEdit *txtXKoordinate = nullptr;
    QLineEdit *txtYKoordinate = nullptr;
    QRadioButton *OptKoordSys[2] = {};
    QLabel *lblBfnNr = nullptr;

    qint32 m_bfnID = 0;
};
