#pragma once

#include "core_ui/AssignmentDialog.h"

class QLabel;

// Links a feature complex of the trench's own excavation to a trench, or
// shows one such link for deletion. Opened by the trench window's complex
// list, which refills itself afterwards.
class frmSchnittKompZu : public AssignmentDialog
{
    Q_OBJECT
public:
    explicit frmSchnittKompZu(QWidget *parent = nullptr);

protected:
    qint32 readContextID() const override;
    qint32 linkToShow() const override;
    qint32 rightsExcavation() const override;
    void fillLabels() override;
    void fillChoiceList() override;
    bool fillsListAfterMode() const override { return true; }
    // The trench's own links decide: a trench without any starts a new one.
    bool noLinkAtAll() override;
    QString missingChoiceText() const override;
    QString deleteText() const override;
    void afterContextWritten() override;
    // Each showing: the caption names the trench.
    void Form_Activate() override;

    QLabel *LabelBfnNr0 = nullptr;
    QLabel *lblBfnNr = nullptr;
    QLabel *LabelBfnKomplex = nullptr;
    QComboBox *CBSchnittZO = nullptr;
};
