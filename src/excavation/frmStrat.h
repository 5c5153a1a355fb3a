#pragma once

#include "core_ui/RecordForm.h"

#include <QString>

class DataCombo;
class QLabel;
class QPushButton;

// The relation window: one stratigraphic relation of a feature, opened by
// the feature window as document 13 (modal). A new relation is chosen from
// the kind list and the list of the excavation's other features and saved
// with its counter-relation; a stored relation may be saved again (which
// repairs a missing counter-relation) or deleted, with or without its
// counter-relation. The opener hands over the feature (gotoID), the relation
// (gotoSubID, 0 for a new one) and the new flag (gotoNew).
class frmStrat : public RecordDialog
{
    Q_OBJECT
public:
    explicit frmStrat(QWidget *parent = nullptr);
    ~frmStrat() override;

    bool leseDaten() override;
    // Writes the chosen kind and related feature into the row; false when
    // the check refused or a choice is missing.
    bool SchreibeDaten() override;
    bool schreibeDaten() { return SchreibeDaten(); }

    // Cancel of a new relation: the pending row is dropped and the window
    // closes; at the start of new-relation mode it starts the new row.
    void btnAdd_Click() override;
    // OK: checks, saves, writes the audit row, adds the counter-relation and
    // closes.
    void btnAktualisieren_Click() override;
    // Deletes the stored relation after the questions, logs it and, when
    // asked to, its counter-relation; then closes.
    void btnDelete_Click() override;
    // Closes a stored relation without change.
    void btnCancel_Click();
    void reject() override;

    // True (after its message) when the choice must not be saved: a relation
    // to the feature itself, a missing choice or a relation stored already.
    bool checkDoubleData();
    void fillDCBezugArt();

    // The counter-relation of the saved relation, in the window's recordset.
    void createOppositeStrat();
    // Removes the counter-relation of (own feature, kind, relatedFeature)
    // from the window's recordset and logs the deletion.
    void deleteOppositeStrat(qint32 kind, qint32 relatedFeature);

    // The feature whose relation the window shows (0 after closing).
    qint32 ownFeature() const { return m_ownID.toInt(); }

    QLabel *Label1 = nullptr;
    QLabel *lblBfnNr = nullptr;
    QLabel *lblFieldLabel2 = nullptr;
    DataCombo *DCBezugArt = nullptr;
    QLabel *Label2 = nullptr;
    DataCombo *DCBfnBezug = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    QString auditTable() const override { return QStringLiteral("tbStrat"); }

private:
    // The window has been told to close: context and choices are cleared.
    void clearContext();
    void closeWindow();
    // The relation list read again, on the relation with this id.
    void showRelation(const QString &id);
    // After a save that stored nothing: a new relation pending again, a
    // stored one as the database holds it.
    void resumeAfterRollback(bool adding, const QString &shownId);

    QString m_ownID;     // the own feature's id as handed over
    QString m_bezugArt;  // the chosen kind's id as text
    QString m_bfnBezug;  // the chosen related feature's id as text
    QString m_ownNumber; // the own feature's number
};
