#pragma once

#include "core_ui/RecordForm.h"

#include <QRect>

class ExListView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;

// The staff register: one person per record with address, phones, e-mail
// and status, and the list of the excavations the person works on. Edits of
// a stored person are saved with "Speichern"; new persons go through the
// record protocol's add and "OK". Right 16 decides whether anything may be
// changed.
class frmMitarbeiter : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmMitarbeiter(QWidget *parent = nullptr);

    bool leseDaten() override;
    bool SchreibeDaten() override;

    // Empties the eight text boxes and the status text.
    void clearTxtBoxes();
    // Shows the person with that MitarbeiterID.
    void geheZu(qint32 MAID);
    // Refills the excavation list for the shown person.
    void AsgListFuellen();

    void btnAdd_Click() override;
    void btnDelete_Click() override;
    void btnSpeichern_Click();
    void btnGehZu_Click();
    void btnMail_Click();

    // The places (in twips) of the button bar, the data frame and the
    // excavation list after the window took the given inner size.
    struct Layout
    {
        QRect frame1, frame2, list;
    };
    static Layout layoutFor(int widthTwips, int heightTwips, float margin);

protected:
    void Form_Load() override;
    // Each time the window becomes the window area's active child: the
    // rights, the shown record read again, the count.
    void Form_Activate() override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;
    QString changeAuditTable() const override;
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillDCStatus();
    void fillDCMaID();
    bool isMAZugeordnet();
    void setEditRights();
    void moveControls();
    // False when the postcode box may not be left (the user was told).
    bool postcodeAcceptable();
    void openExcavation(QTreeWidgetItem *item);

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QLineEdit *txtMitarbeiter[8] = {};
    QComboBox *CBStatus = nullptr;
    QComboBox *CBMaGeheZu = nullptr;
    QPushButton *btnMail = nullptr;
    QPushButton *btnGehZu = nullptr;
    ExListView *LVMassnahmen = nullptr;
    QLabel *lblMitarbeit = nullptr;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_maximized = false;
    bool m_validating = false;
};
