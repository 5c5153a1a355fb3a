#pragma once

#include "core_ui/RecordForm.h"

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// What the quadrant dialog and the feature-area dialog differ in.
struct SubdivisionTwin
{
    const char *window;     // the dialog's name, also the error protocol's
    const char *caption;    // the dialog's caption
    const char *table;      // the record table, also the audit table of a delete
    const char *key;        // its key column
    const char *nameColumn; // the designation, the sort column
    const char *memoColumn; // the description
    const char *gotoParam;  // the trace entry of the go-to id
    int width;              // the dialog's width (twips)
    int headingWidth;       // the heading's width (twips)
    int boxWidth;           // the designation box's width (twips)
    int memoLeft;           // the description box's left edge (twips)
    int memoWidth;          // the description box's width (twips)
    int closeLeft;          // the close button's left edge (twips)
};

// A modal dialog over the divisions of one parent record (the quadrants of
// a feature, the areas and sections of a quadrant): one shown at a time,
// moved through, added, changed and deleted through the navigation
// protocol. One instance is reused: each entry point loads it afresh on its
// parent and shows it modally, returning when it is closed.
class SubdivisionDialog : public RecordDialog
{
    Q_OBJECT
public:
    bool leseDaten() override;
    bool SchreibeDaten() override;
    void clearTxtBoxes();
    // Positions on the record with this key; "Leider nichts gefunden!" and
    // the record shown before when there is none.
    void geheZu(qint32 id);

    void btnAdd_Click() override;
    void btnAktualisieren_Click() override;
    void btnDelete_Click() override;
    void moveButton_Click(const QString &name) override;
    void btnSpeichern_Click();
    void reject() override;

    const SubdivisionTwin &twin() const { return m_twin; }

    QPushButton *btnClose = nullptr;

protected:
    SubdivisionDialog(const SubdivisionTwin &twin, QWidget *parent);
    // Widens the captions that do not fit; the twins call it once their own
    // controls are built.
    void fitCaptions();

    // Loads the dialog on its parent record: opens rs, starts a new record
    // when there is none, shows the first one.
    void loadRows();
    // Loads, optionally goes to a record or starts one, and shows the dialog
    // modally until it is closed.
    void runModal(const std::function<void()> &afterLoad);
    // The two entry points: loaded and shown on the record with this key, or
    // with a new record started; each returns when the dialog is closed.
    void runShow(qint32 id, bool flag);
    void runAdd();
    void Form_Activate() override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;

    // --- what each dialog supplies ---
    virtual Recordset openRows() = 0;
    // The heading of the shown record and of a new one.
    virtual QString heading() = 0;
    virtual QString newHeading() = 0;
    virtual bool mayEdit() = 0;
    // True (after its message) while dependent records refuse a delete.
    virtual bool existsZuordnung() = 0;
    // The dialog's own fields, read and written with the shared ones.
    virtual void readOwn() {}
    virtual void writeOwn() {}
    // Before the fields are written; false stops the write.
    virtual bool beforeWrite() { return true; }
    // True when adding and saving write audit rows ("angelegt", "geändert");
    // a save through the unsaved-changes question never does.
    virtual bool auditsSaves() const = 0;
    // A change of the description, after the change mark.
    virtual void memoChanged() {}

    // The designation column's value shown ("keine Bezeichnung" for none).
    QString shownName() const;

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *LabelAusgrabung = nullptr;
    QLineEdit *txtBezeichnung = nullptr;
    QPlainTextEdit *txtBeschreibung = nullptr;
    QLabel *Label1[3] = {};
    bool m_flag = false;

private:
    void buildControls();
    void setEditRights();
    void writeAudit(const QString &action);

    const SubdivisionTwin &m_twin;
};
