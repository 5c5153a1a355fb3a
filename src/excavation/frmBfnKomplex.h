#pragma once

#include "GroupWindow.h"

// The feature complexes of an excavation: a designation, its position and
// a description, with the member features and the linked sources.
class frmBfnKomplex : public GroupWindow
{
    Q_OBJECT
public:
    explicit frmBfnKomplex(QWidget *parent = nullptr);

    static const GroupTwin &twinTable();

protected:
    QString term() const override;
    QString missingIdMessage() const override;
    QString boundMessage() const override;
    QString deleteQuestion() const override;
    QString changedTitle() const override;
    void showOwnFields() override;
    void writeOwnFields() override;
    void clearOwnFields() override;
    bool refillsGoToAfterSave() const override { return false; }
    void resizeEvent(QResizeEvent *event) override;

private:
    QPlainTextEdit *txtBfnLage = nullptr;
};
