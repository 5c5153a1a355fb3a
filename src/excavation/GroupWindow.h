#pragma once

#include "MaximisedRecordWindow.h"

#include <QRect>
#include <QString>

class ExListView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace LinkedLists {
class Events;
}

// What the building-phase window and the feature-complex window differ in.
// Both group the features of one excavation; everything else they do alike
// in GroupWindow.
struct GroupTwin
{
    const char *window;       // the window's name
    const char *table;        // the record table, also the audit name
    const char *key;          // its key column
    const char *asgColumn;    // the excavation column
    const char *nameColumn;   // the name column (sort keys follow it)
    const char *nameBox;      // the name box
    const char *memoColumn;   // the description column
    const char *memoBox;      // the description box
    const char *goToCombo;    // the go-to combo
    const char *listFrame;    // the frame of the two lists
    const char *buttonBar;    // the frame of the record buttons
    const char *memberTable;  // the links of member features
    const char *gotoMenu;     // the pop-up entry whose tag answers a go-to
    qint32 right;             // the write right
    int toolbarButton;        // pressed while the window is active
    qint32 sourceKind;        // the link kind of its sources
    bool sourcesBind;         // linked sources refuse a delete
    QRect memoDesign;         // the description box at design (twips)
};

// A list-and-record window over the phases or complexes of the excavation
// that was current when it loaded: the id list in ID_Rs, the shown record in
// rs, the member features and linked sources beside it, the go-to combo
// below. The write right is the one of the shown record's own excavation.
class GroupWindow : public MaximisedRecordWindow
{
    Q_OBJECT
public:
    // The places (twips) of the growing controls.
    struct Layout
    {
        QRect bar, data, list, text, LVBfn, LVQuellen;
    };
    // The layout of a window W x H twips with frame margin M, from the
    // design places d: the data frame three quarters of the width left
    // after three frame offsets, the lists' frame the rest.
    static Layout moveFrames(int W, int H, int M, const Layout &d);
    static Layout designLayout(const GroupTwin &twin);

    bool leseDaten() override;
    bool SchreibeDaten() override;

    Q_INVOKABLE void geheZu(qint32 id);
    // Refills the go-to combo.
    void fillGoTo();
    // Shows the current record with its member features.
    void BfnListFuellen();
    void fillQuellen();
    // True while member features (or, for complexes, listed sources) still
    // hang on the shown record; asked of the database, not of the lists.
    bool checkBoundData();
    void clearTxtBoxes();

    void btnSpeichern_Click();
    void btnGehZu_Click();
    void btnDelete_Click() override;

    const GroupTwin &twin() const { return m_twin; }
    // The excavation whose records the window lists.
    qint32 excavation() const { return m_asgID; }

protected:
    GroupWindow(const GroupTwin &twin, QWidget *parent);

    // The window's own term (phase or complex).
    virtual QString term() const = 0;
    virtual QString missingIdMessage() const = 0;
    virtual QString boundMessage() const = 0;
    virtual QString deleteQuestion() const override = 0;
    // The window's own fields besides name and description.
    virtual void showOwnFields() {}
    virtual void writeOwnFields() {}
    virtual void clearOwnFields() {}
    virtual void loadLists() {}
    // Whether Speichern refills the go-to combo.
    virtual bool refillsGoToAfterSave() const = 0;

    qint32 currentID() const;
    // " FROM ... WHERE ... ORDER BY ...": the window's records of the
    // excavation bound as the one value, in list order.
    QString ownRecords() const;
    // The excavation the shown record belongs to (the one it will be
    // written to, for a new record).
    qint32 recordExcavation() const;
    void setEditRights() override;

    void Form_Load() override;
    void Form_Activate() override;
    bool mayWrite() override;
    void prepareNewRecord() override;
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    bool checkChangedOnClose() const override { return true; }
    QString changeAuditTable() const override;
    Recordset openRecord(const FieldValue &id) override;

    QFrame *Frame3 = nullptr; // the data frame
    QFrame *listFrame = nullptr;
    QFrame *buttonBar = nullptr;
    QLabel *LabelAusgrabung = nullptr;
    QLineEdit *nameBox = nullptr;
    QPlainTextEdit *memoBox = nullptr;
    ExListView *LVBfn = nullptr;
    ExListView *LVQuellen = nullptr;
    QPushButton *btnGehZu = nullptr;
    QComboBox *goToCombo = nullptr;

private:
    void enableGoTo(bool on) override;
    void applyLayout() override;

    const GroupTwin &m_twin;
    LinkedLists::Events *m_listEvents = nullptr;
    qint32 m_asgID = 0;
};
