#pragma once

#include "core_ui/AssignmentDialog.h"

#include <QString>

class DataCombo;
class QLabel;

// Links the current source to one record of one link kind, or shows one
// such link for deletion and for the extended linking. Opened modal by the
// source window's lists (document 17) with the source, the record of the
// link to show (0 for none) and the kind handed over; a new link of a find
// group or single find offers to link the records that place the find.
class frmQuellenBezug : public AssignmentDialog
{
    Q_OBJECT
public:
    explicit frmQuellenBezug(QWidget *parent = nullptr);
    ~frmQuellenBezug() override;

    // The candidates of the kind (the combo's rows), open while the dialog is.
    Recordset sqlRecord;
    // The id of the record chosen in dbcQuellBezug, as the combo's bound text.
    QString selBezugID;

    // Fills the candidates and the kind's caption, offers the extended
    // linking, preselects the handed-over record.
    void fillDbcBezID();
    // Selects the shown link's record in the combo (none for an empty one).
    bool leseDaten() override;
    // True (after its message) when the chosen record is linked to the
    // source under the kind already.
    using AssignmentDialog::checkDoubleData;
    // The delete button's picture.
    void initializeButtons() override;
    // The extended linking of the shown link: after its question the source
    // is linked to the records that belong to the linked record.
    void setLinkedObj();
    // The location data of a new find-group or single-find link.
    void linkLagedaten();
    void cmdSetLinkedObj_Click();

    QLabel *Label2 = nullptr;
    QLabel *lblQuellName = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblBezKategorie = nullptr;
    QLabel *Label4 = nullptr;
    DataCombo *dbcQuellBezug = nullptr;
    QPushButton *cmdSetLinkedObj = nullptr;

protected:
    void Form_Load() override;
    qint32 readContextID() const override;
    qint32 linkToShow() const override;
    qint32 rightsExcavation() const override;
    void fillLabels() override;
    void fillChoiceList() override;
    bool noLinkAtAll() override;
    QString missingChoiceText() const override;
    QString deleteText() const override;
    bool choiceMatched() const override;
    qint32 linkKindValue() const override { return m_linkKind; }
    void afterLinkStored() override;
    void clearContext() override;

private:
    // The source and record of the current link row.
    qint32 rowValue(const char *column) const;

    qint32 m_linkKind = 0;
};
