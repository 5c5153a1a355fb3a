#pragma once

#include "core_ui/RecordForm.h"

#include <QString>

class QComboBox;
class QKeyEvent;
class QPushButton;

// What the three link dialogs of features, complexes, trenches, areas and
// profiles share: one link row between a context record (the feature or
// the trench whose links are shown) and a record chosen from a list. The
// mode is fixed when the dialog loads: adding a new link (OK, Cancel) or
// showing an existing one read-only (Delete, Close). A link that exists
// already is refused, both by the check before the save and by the table's
// key at the save itself.
class AssignmentDialog : public RecordDialog
{
    Q_OBJECT
public:
    // What tells the dialogs apart in the shared work.
    struct LinkKind
    {
        const char *linkTable;     // the link table, also the audit table
        const char *contextColumn; // the link row's column of the context record
        const char *choiceColumn;  // the link row's column of the chosen record
        const char *order;         // the order of the link recordset ("" for none)
        qint32 right;              // the write right the links need
        bool escapeCloses;         // Escape closes a shown link
        bool refreshesFeature;     // the feature window's tree is rebuilt after OK and Delete
        bool guidInDeletionLog;    // the deletion log names the link's mGUID
    };

    ~AssignmentDialog() override;

    bool leseDaten() override;
    bool SchreibeDaten() override;

    // Cancel of a new link (the add button captioned "Cancel"); at load it
    // starts the new link.
    void btnAdd_Click() override;
    // OK: the choice is checked, stored, written to the audit log; then the
    // dialog closes.
    void btnAktualisieren_Click() override;
    // Delete after the question; the dialog closes whatever the answer.
    void btnDelete_Click() override;
    // Close of a shown link.
    void btnCancel_Click();
    // The unload: the hand-over values are cleared, a pending new row is
    // asked about.
    void reject() override;

    // The context record whose links are shown.
    qint32 contextID() const { return m_contextID; }
    // False when the user may not write links of the context's excavation:
    // OK and Delete stay disabled.
    bool mayWriteLinks() const { return m_mayWrite; }

protected:
    AssignmentDialog(const LinkKind &kind, QComboBox *list, QWidget *parent);

    void Form_Load() override;
    void keyPressEvent(QKeyEvent *event) override;

    // --- what each dialog supplies ---
    // The context record, the link to show and the new flag from the
    // hand-over values (read once, at load).
    virtual qint32 readContextID() const = 0;
    virtual qint32 linkToShow() const = 0;
    // The excavation whose write right decides.
    virtual qint32 rightsExcavation() const = 0;
    // The labels of the context record.
    virtual void fillLabels() = 0;
    // Fills the choice list.
    virtual void fillChoiceList() = 0;
    // True when the list is filled after the mode is set.
    virtual bool fillsListAfterMode() const { return false; }
    // True when a new link is started because there is no link to show.
    virtual bool noLinkAtAll();
    // The message of OK without a choice.
    virtual QString missingChoiceText() const = 0;
    virtual QString deleteText() const;
    // Showing mode: the choice controls read-only.
    virtual void enterShowingMode();
    // After the context record was written into the row.
    virtual void afterContextWritten() {}
    // The duplicate check: true (after the message) when the chosen record
    // is linked to the context record already.
    virtual bool checkDoubleData();

    // OK, Delete and Cancel side by side from okLeft (twips) in one row; the
    // four hidden move buttons at their own place.
    void placeButtons(int okLeft, int top, int navLeft, int navTop);
    // For the feature dialogs: the excavation of the context feature, and
    // the caption's tail that names the feature's number ("0" when missing).
    qint32 featureExcavation() const;
    QString featureCaptionTail() const;

    // The item data of the chosen entry; 0 when none is chosen.
    qint32 chosenID() const;
    // Chooses the entry with that item data, or none.
    void chooseID(const FieldValue &id);

    QComboBox *m_list;
    QPushButton *btnCancel = nullptr;

private:
    void startNewLink();
    void showDuplicateMessage();
    static void refreshFeatureWindow();
    void applyRight();

    LinkKind m_kind;
    qint32 m_contextID = 0;
    bool m_mayWrite = false;
};
