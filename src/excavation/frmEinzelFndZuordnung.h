#pragma once

#include "core/db/Recordset.h"

#include <QDialog>

class DataCombo;
class QLabel;
class QPushButton;

// Links one single find to another of the same excavation, or shows such a
// link for deletion. A link is kept as two rows, one per direction, which
// are written and deleted together.
class frmEinzelFndZuordnung : public QDialog
{
    Q_OBJECT
public:
    explicit frmEinzelFndZuordnung(QWidget *parent = nullptr);
    ~frmEinzelFndZuordnung() override;

    // Opens the dialog modally for the link from `own` to `related` (0 for a
    // new link); true when this opening stored or deleted a link. `kind` has
    // no effect.
    static bool openForm(qint32 own, qint32 related, qint32 kind);

    // Fills the list with the single finds of the find's excavation except
    // the find itself; for a new link (`existing` false) also without every
    // find already linked to it in either direction.
    void fillMainDC(qint32 findID, bool existing);
    void initializeButtons();

    DataCombo *DCFndID = nullptr;
    QLabel *LabelBfnKomplex = nullptr;
    QPushButton *btnAktualisieren = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnAdd = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void load(qint32 own, qint32 related);
    void btnAktualisieren_Click();
    void btnDelete_Click();
    void btnAdd_Click();
    void DCFndID_Click();
    // Inserts (from, to) unless it is there already; true when inserted.
    static bool insertMissing(qint32 from, qint32 to);

    Recordset rs;
    qint32 m_own = 0;
    qint32 m_related = 0;
    bool m_viewMode = false;
    bool m_result = false;
};
