#pragma once

#include "core_ui/RecordForm.h"

#include <QString>

class DataCombo;
class QPushButton;

// What the detail dialogs share (a feature's detail, a find spot's
// coordinate): one row of a detail table under the record named by the
// hand-over values, its kind chosen from a lookup list and fixed once the
// row is stored, and "von Karte" to take its numbers from the map. The
// dialog opens on a new row (OK, Cancel) or on a stored one (OK, Delete,
// Cancel) and closes after storing or deleting it.
class DetailDialog : public RecordDialog
{
    Q_OBJECT
public:
    ~DetailDialog() override;

    // True once the dialog has been unloaded.
    bool unLoaded = false;

    // Cancel of a new row (the add button captioned "Cancel"): once the add
    // has ended, the dialog closes.
    void btnAdd_Click() override;
    // Cancel of a shown row.
    void btnCancel_Click();
    // "von Karte": the pick on the map.
    virtual void btnAusKarte_Click() = 0;
    // The unload: a pending new row is asked about; when the dialog really
    // goes, the hand-over values and the dialog's context are cleared.
    void reject() override;

protected:
    explicit DetailDialog(QWidget *parent);

    // The kind list named name at its place (twips); each choice is kept in
    // chosen as the entry's id text.
    DataCombo *makeKindList(const char *name, int left, int top, int width, QString &chosen);
    // Fills the kind list with the lookup entries of type typeNr and the
    // empty entry.
    void fillKinds(qint32 typeNr);
    // Shows the row's kind (the empty entry for none).
    void showKind(const FieldValue &kind);
    // OK with no kind chosen asks about it ("Sie haben keine <noun> gewählt."):
    // OK goes back to the choice, Cancel ends a pending new row or closes the
    // dialog. True when a kind is chosen and OK may store the row.
    bool kindChosen(const QString &noun);

    // The places of the buttons, all in one row at top (twips).
    struct ButtonRow
    {
        int top;
        int mapLeft;    // "von Karte"
        int deleteLeft;
        int okLeft;
        int wideWidth;  // OK, Add and Cancel
        int addLeft;    // Add and Cancel
        int moveLeft;   // the hidden move buttons
    };
    // Makes "von Karte" and Cancel and places them with the record form's
    // buttons. Cancel of a new row and Cancel of a shown one share their
    // place; the move buttons are hidden.
    void placeButtons(const ButtonRow &row);

    // Before the load decides on the mode: no Delete, no Cancel, the kind
    // choosable.
    void resetButtons();
    // A stored row shown: OK, Delete and Cancel; its kind stays.
    void enterShowingMode();

    // The question of Cancel of a changed new row.
    virtual QString addQuestion() const;
    // The dialog's own context, cleared when it unloads.
    virtual void clearContext() {}

    QPushButton *btnCancel = nullptr;
    QPushButton *btnAusKarte = nullptr;

private:
    DataCombo *m_kinds = nullptr;
};
