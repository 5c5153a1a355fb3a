#pragma once

#include "GroupWindow.h"

// The building phases of an excavation: a name, a dating out of the
// two-level dating list and a description, with the features assigned to
// the phase and the sources linked to it.
class frmBauPhaseEingabe : public GroupWindow
{
    Q_OBJECT
public:
    explicit frmBauPhaseEingabe(QWidget *parent = nullptr);

    static const GroupTwin &twinTable();

    void fillCBDatierung();
    // The key handling of the dating pair, as the combos report it.
    void datingKeyReleased(QComboBox *combo, int key);
    void datingClicked(QComboBox *combo);

protected:
    QString term() const override;
    QString missingIdMessage() const override;
    QString boundMessage() const override;
    QString deleteQuestion() const override;
    QString changedTitle() const override;
    void showOwnFields() override;
    void writeOwnFields() override;
    void clearOwnFields() override;
    void loadLists() override;
    bool refillsGoToAfterSave() const override { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *CBDatierung = nullptr;
    QComboBox *CBDatierung2 = nullptr;
};
