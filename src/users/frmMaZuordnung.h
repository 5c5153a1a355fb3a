#pragma once

#include "core_ui/RecordForm.h"

#include <QPointer>

class DataCombo;
class QDate;
class QDateEdit;
class QLabel;

// Links a staff member to an excavation (for a period where the dated
// assignment table is in use), or removes such a link. Opened by the
// excavation window either to add an assignment or on an existing one,
// which can then only be removed. A person recorded in the excavation's
// diary on days that no other assignment covers cannot be removed.
class frmMaZuordnung : public RecordDialog
{
    Q_OBJECT
public:
    // A dialog for the assignments of excavation asgID (0: none shown).
    explicit frmMaZuordnung(qint32 asgID = 0, QWidget *parent = nullptr);
    ~frmMaZuordnung() override;

    // Opens the dialog for the excavation in add mode and returns at once.
    // While a dialog is open, that one is brought forward unchanged.
    static frmMaZuordnung *NewMAZO(qint32 AsgID);
    // Opens the dialog on the assignment of person MAID; with the dated
    // table on the period startDate-endDate (an invalid date with the old
    // table). Returns at once; an open dialog is brought forward unchanged.
    static frmMaZuordnung *GotoMA(qint32 AsgID, qint32 MAID, const QDate &startDate,
                                  const QDate &endDate);

    // Runs a dialog that NewMAZO or GotoMA opened as a modal dialog through
    // the dialog service (a script answers it, the transcript records it);
    // returns when it is closed. Nothing happens for nullptr.
    static void runModal(frmMaZuordnung *dialog);

    bool leseDaten() override;
    bool SchreibeDaten() override;

    void btnAdd_Click() override;
    void btnAktualisieren_Click() override;
    void btnDelete_Click() override;
    void btnCancel_Click();
    void reject() override;

    // The chosen staff member (a MitarbeiterID as text, "" for none).
    const QString &chosenStaff() const { return m_chosen; }

protected:
    void Form_Load() override;
    // Each showing: the caption names the excavation.
    void Form_Activate() override;

private:
    void fillDCMaID();
    bool checkDoubleData();
    // False when the diary still needs the shown assignment (the user was
    // told).
    bool mayRemove();
    void placeButtons(int topTwips);
    static frmMaZuordnung *open(qint32 asgID);

    qint32 m_asgID = 0;
    bool m_dated = false;
    QString m_table;
    QString m_chosen;

    QLabel *LabelBfnNr = nullptr;
    QLabel *LblAsgNr = nullptr;
    QLabel *LabelBfnKomplex = nullptr;
    DataCombo *DCMaID = nullptr;
    QLabel *Label1[2] = {};
    QDateEdit *DTPickerVon = nullptr;
    QDateEdit *DTPickerBis = nullptr;
    QPushButton *btnCancel = nullptr;

    static QPointer<frmMaZuordnung> s_open;
};
