#pragma once

#include "core_ui/AssignmentDialog.h"

class QLabel;
class QRadioButton;

// Links a feature to an area or a profile of one trench, chosen by kind, or
// shows one such link for deletion. Opened by the feature window's position
// tree.
class frmFlaecheZuordnung : public AssignmentDialog
{
    Q_OBJECT
public:
    explicit frmFlaecheZuordnung(QWidget *parent = nullptr);

    bool leseDaten() override;

protected:
    qint32 readContextID() const override;
    qint32 linkToShow() const override;
    qint32 rightsExcavation() const override;
    void fillLabels() override;
    // The trench's areas (kind 1, the first option) or profiles (kind 2).
    void fillChoiceList() override;
    QString missingChoiceText() const override;
    void enterShowingMode() override;
    // Each showing: the caption names the feature, the options their kinds.
    void Form_Activate() override;

    QLabel *Label2 = nullptr;
    QLabel *LabelSchnitt = nullptr;
    QLabel *Label1 = nullptr;
    QRadioButton *optArt[2] = {};
    QLabel *LabelFlaeche = nullptr;
    QComboBox *CBFlaecheZO = nullptr;

private:
    // Sets the option of the kind (1 area, 2 profile) and lists that kind.
    void setKind(qint32 art);
};
