#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The two reference points of the current excavation in its local grid and
// in the national grid, with the local reference height: shown, stored, the
// transformation computed from them, and on request the global coordinates
// and map points of all the excavation's finds recomputed.
class frmTransformKoord : public QDialog
{
    Q_OBJECT
public:
    explicit frmTransformKoord(QWidget *parent = nullptr);

    // Shows the window modally over owner for the current excavation.
    static void showTransform(QWidget *owner);

    // Fills the nine boxes from the current excavation's row; without a row
    // they stay empty.
    void leseDaten();
    // Stores the nine boxes, computes the coefficients and stores them too.
    // False when no transformation was computed (no row, or the user left).
    bool SchreibeDaten();
    // The coefficients from the shared reference points into the shared
    // state.
    void TransformKoord();
    // The global coordinates of the current excavation's find groups and
    // single finds from their local ones.
    void TransformFndKoord();

    void btnTrans_Click();

private:
    QLineEdit *txtKoord[9] = {};
    QPushButton *btnTrans = nullptr;
    QPushButton *btnCancel = nullptr;
};
