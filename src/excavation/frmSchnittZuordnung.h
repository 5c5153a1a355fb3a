#pragma once

#include "core_ui/AssignmentDialog.h"

class QLabel;

// Links a feature to a trench of the feature's excavation, or shows one
// such link for deletion. Opened by the feature window's position tree.
class frmSchnittZuordnung : public AssignmentDialog
{
    Q_OBJECT
public:
    explicit frmSchnittZuordnung(QWidget *parent = nullptr);

protected:
    qint32 readContextID() const override;
    qint32 linkToShow() const override;
    qint32 rightsExcavation() const override;
    void fillLabels() override;
    void fillChoiceList() override;
    QString missingChoiceText() const override;
    void afterContextWritten() override;
    // Each showing: the caption names the feature.
    void Form_Activate() override;

    QLabel *LabelBfnNr = nullptr;
    QLabel *LblBfnNr = nullptr;
    QLabel *LabelSchnitt = nullptr;
    QComboBox *CBSchnittZO = nullptr;
};
