#pragma once

#include "core/db/FndStKoordArt.h"
#include "core_ui/DetailDialog.h"

#include <QString>

namespace FormBoxes {
struct NumberRule;
}

class DataCombo;
class IFindSpotMapOwner;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// One coordinate of a find spot (a row of tbFndStKoord): its kind, easting,
// northing and height. It adds, changes or deletes one coordinate, or
// captures outline points one after the other. It keeps the centre point
// derived and the find spot's map point with the centre point, and has its
// owner (the find-spot window) refresh its list. The opener hands over the
// find spot and the coordinate (Navigation::setGotoSub; 0 for a new one).
class frmFndStKoord : public DetailDialog
{
    Q_OBJECT
public:
    // The kinds the dialog treats apart (AuswahlIDs of lookup category 80).
    static constexpr qint32 KindCentre = FndStKoordArt::Mittelpunkt;
    static constexpr qint32 KindOutline = FndStKoordArt::Umriss;

    explicit frmFndStKoord(QWidget *parent = nullptr);
    ~frmFndStKoord() override;

    // rs: every coordinate of the find spot, ordered by FndStKoordCount;
    // its current row is the one shown. UpdateModus: a new one is pending.

    // The AuswahlID of the kind chosen, as text; "" after unloading.
    QString koordArt;
    // The find spot, taken at load; 0 after unloading.
    qint32 fndStID = 0;

    // Whether the dialog goes straight on to the next outline point after
    // saving one. The opener sets it before it opens the dialog, which it
    // may have to make first: so it belongs to the dialog's kind, not to
    // one made dialog.
    static bool GoOn();
    static void setGoOn(bool goOn);

    void fillDCFndStKoord();
    bool leseDaten() override;
    bool SchreibeDaten() override;
    void initializeButtons() override;

    void btnAktualisieren_Click() override;
    void btnDelete_Click() override;
    void btnAusKarte_Click() override;

    // The owner's map delivers a picked point (decimal texts): easting and
    // northing are filled in, the height stays, and the dialog, still
    // loaded, is shown modally again.
    void takeMapPoint(const QString &easting, const QString &northing);

    // The find spot's map point (kind 6) at its centre point (x, y), made
    // when there is none; nothing for a point 0/0 or without a shape store.
    static void placeCentrePoint(qint32 fndStID, double x, double y);

    // How the coordinate boxes of the find-spot and single-find dialogs
    // read a typed number (GermanFormat::parseDecimal: "1.234" is refused as
    // ambiguous) and show it once left (six decimals, ties to even, decimal
    // comma), and their message for a text that is no number.
    static const FormBoxes::NumberRule &numberRule();
    static QString numberMessage();
    // Makes those three boxes (easting, northing, height) with their labels
    // "Rechtswert:", "Hochwert:" and "Höhe:" in parent, one under the other
    // from top (twips), each checked when it is left.
    static void buildNumberBoxes(QWidget *parent, QLineEdit *boxes[3], int labelLeft,
                                 int boxLeft, int top, int boxWidth);
    // A stored value as a box shows it: "" for Null and 0.
    static QString storedText(const FieldValue &stored);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    QString addQuestion() const override;
    void clearContext() override;

private:
    void buildControls();
    // The owner that opened the dialog (the open document 8 of either
    // variant); none when that window is not open.
    IFindSpotMapOwner *owner() const;
    // The next FndStKoordCount of the chosen kind at the find spot.
    qint32 getMaxKoordCount() const;
    // After a centre point was deleted: the map point follows the centre
    // point that remains (stored last), or goes with the last one.
    void followRemainingCentre(qint32 deletedID);

    QLabel *Label1 = nullptr;
    QLabel *lblBfnNr = nullptr;
    QLabel *Label3 = nullptr;
    DataCombo *DCFndStKoord = nullptr;
    QFrame *frmKoord = nullptr;
    QLineEdit *txtXKoordinate = nullptr;
    QLineEdit *txtYKoordinate = nullptr;
    QLineEdit *txtHoehe = nullptr;
};
