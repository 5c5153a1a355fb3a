#pragma once

#include "SpatialLayout.h"
#include "MaximisedRecordWindow.h"

#include <QList>
#include <QStringList>

class ExListView;
class FieldValue;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
namespace LinkedLists {
class Events;
}

// What the trench window and the area and profile window differ in besides
// their own controls. Both show one record of a place of the excavation at a
// time; everything else they do alike in SpatialRecordWindow. The record
// table's columns follow its stem: "Schnitt" gives tbSchnitt, SchnittID,
// SchnittNr, SchnittKoord1X ... SchnittKoord4Y, SchnittBemerkung,
// SchnittAnlage and the find groups' FndSchnitt. In the texts, %1 stands for
// the window's term (its record's word).
struct SpatialTwin
{
    const char *window;           // the window's name
    const char *stem;             // the record table's stem
    const char *nameBox;          // the number box
    const char *nameCaption;      // the number's caption at design
    const char *parentColumn;     // the column naming the parent (excavation, trench)
    const char *kindColumn;       // the kind column, "" for none
    const char *memoLabel;        // the description in the length messages
    const char *goToCombo;        // the go-to combo
    const char *featuresCaption;  // the name of the feature list's caption
    const char *featureLinks;     // the links of assigned features
    const char *goToMenu;         // the main window's entry whose Tag a go-to answers
    const char *goToDeclaration;  // the go-to procedure as the error reporter names it
    const char *goToParam;        // its parameter
    const char *emptyNameMessage; // the refusal of an empty number
    const char *missingIdMessage; // a go-to without id
    const char *boundSubject;     // names the record in "Es stehen noch andere Daten mit ..."
    const char *deleteQuestion;   // before a deletion
    const char *changedTitle;     // the title of the unsaved-changes question
    const char *looseRows[3];     // what only hangs on the record, deleted with it
    int shapeKinds[3];            // its outlines' shape kinds, 0 ends the list
    bool xBoxesFirst;             // the corner columns: all x first, or pairs
    bool refreshOnlyWithoutGoTo;  // activation shows the record again only without a go-to
    qint32 right;                 // the write right
    qint32 sourceKind;            // the link kind of its sources
    int panelHeight;              // the three panels at design (twips)
    int headingWidth;             // the heading at design
    int memoHeight;               // the description box at design
    int windowHeight;             // the window at design
};

// A record window over the places of one parent (trenches of an excavation,
// areas or profiles of a trench): number, created date, description and
// corner coordinates in the record panel, the assigned features and linked
// sources beside it, side buttons of the window's own, the go-to combo
// below. The parent is taken when the window loads and kept for its life.
class SpatialRecordWindow : public MaximisedRecordWindow
{
    Q_OBJECT
public:
    bool leseDaten() override;
    bool SchreibeDaten() override;

    // Shows the record with that id, or says that it is not in the window's
    // list and stays where it was.
    Q_INVOKABLE void geheZu(qint32 id);
    // Refills the go-to combo.
    void fillGoTo();
    void clearTxtBoxes();
    // True while anything still refers to the current record, so that it
    // may not be deleted; asked of the tables, not of the lists.
    bool checkBoundData();

    // Refills the feature list of the current record and shows the record.
    void BfnListFuellen();
    void fillQuellen();

    void btnSpeichern_Click();
    void btnGehZu_Click();
    void btnAdd_Click() override;
    void btnDelete_Click() override;
    void moveButton_Click(const QString &name) override;

    const SpatialTwin &twin() const { return m_twin; }
    // The design places (twips) of the frames and growing controls.
    static SpatialLayout::Design designOf(const SpatialTwin &twin);
    // The excavation the window works in (0 when none).
    qint32 excavation() const { return m_asgID; }

protected:
    SpatialRecordWindow(const SpatialTwin &twin, QWidget *parent);

    // --- what each window does its own way ---
    // Takes the parent (and kind) from the opener's context at load.
    virtual void takeContext() = 0;
    // The parent whose records the window lists; 0 for none.
    virtual qint32 parentID() const = 0;
    // The kind written with each record (only with a kind column).
    virtual qint32 kind() const { return 0; }
    // The record recordset's condition ("WHERE ...").
    virtual QString recordFilter() const = 0;
    // Captions and visibility of the window's own controls at load.
    virtual void loadOwnControls() {}
    virtual QString missingParentMessage() const = 0;
    virtual QString duplicateMessage(const QString &number) const = 0;
    // The word of the window's records.
    virtual QString term() const = 0;
    // A text of the twin with the term in place of %1.
    QString termText(const char *text) const;
    // The heading while a new record is added, and of the shown record.
    virtual QString newRecordHeading() const = 0;
    virtual void showHeading() = 0;
    // The window's own lists of the shown record, and what a new record's
    // lists start with.
    virtual void showOwnLists() {}
    virtual void clearOwnLists() {}
    // After the record was shown.
    virtual void afterRead() {}
    // Records below this one (areas of a trench) that refuse its deletion.
    virtual bool hasSubRecords() { return false; }
    // The rows (id, number) the go-to combo offers, in their order.
    virtual Recordset goToNumbers() = 0;
    // The resize layout of the window's own controls.
    virtual void moveOwnControls(const SpatialLayout::Rects &r) { Q_UNUSED(r) }

    // The value of column in the shown row; none while no row is shown.
    FieldValue shown(const QString &column) const;
    // The id of the current row, 0 when it has none (a new record).
    qint32 currentID() const;
    void setEditRights() override;
    void fillFeatureList();
    // Go-to and side buttons: off while a new record is being added.
    void enableForAddMode();
    // A number box of the window's own, written to column after the
    // corners.
    void addNumberBox(QLineEdit *box, const QString &column);

    void Form_Load() override;
    void Form_Activate() override;
    bool mayWrite() override;
    void prepareNewRecord() override;
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    bool checkChangedOnClose() const override { return true; }
    QString changeAuditTable() const override;
    QString changedTitle() const override;
    QString deleteQuestion() const override;

    QFrame *Frame1 = nullptr; // the lists
    QFrame *Frame2 = nullptr; // the navigation bar
    QFrame *Frame3 = nullptr; // the record's fields
    QFrame *Frame4 = nullptr; // the side buttons
    QLabel *LabelAusgrabung = nullptr;
    QLabel *nameCaption = nullptr;
    QLineEdit *nameBox = nullptr;
    QLineEdit *txtAngelegt = nullptr;
    QPlainTextEdit *txtBeschreibung = nullptr;
    // The corners' boxes in the order of their columns, then the window's
    // own number boxes.
    QList<QLineEdit *> numberBoxes;
    ExListView *LVBfn = nullptr;
    ExListView *LVQuellen = nullptr;
    QPushButton *btnGehZu = nullptr;
    QComboBox *goToCombo = nullptr;
    // The side buttons, off while a new record is added.
    QList<QPushButton *> sideButtons;
    qint32 m_asgID = 0;

private:
    // geheZu's work: true when the record was found and is shown.
    bool goTo(qint32 id);
    void moveControls();
    void applyLayout() override { moveControls(); }

    const SpatialTwin &m_twin;
    // The record table and its columns, from the twin's stem.
    const QString m_table, m_key, m_nameColumn, m_memoColumn, m_createdColumn;
    QStringList m_numberColumns;
    LinkedLists::Events *m_listEvents = nullptr;
};
