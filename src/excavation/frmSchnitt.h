#pragma once

#include "SpatialLayout.h"
#include "core_ui/RecordForm.h"

#include <QRect>

class ExListView;
class ListView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TransparentImage;
namespace LinkedLists {
class Events;
}

// The trench register: the trenches of one excavation, one per record, with
// number, created date, description and four corner coordinates. The
// excavation is the one current when the window loads; the window keeps it
// for its list, its write right and the excavation of new trenches, even
// when another window changes the current excavation later.
class frmSchnitt : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmSchnitt(QWidget *parent = nullptr);

    bool leseDaten() override;
    bool SchreibeDaten() override;

    // Shows the trench with that SchnittID (the map window calls it).
    Q_INVOKABLE void geheZu(qint32 schnittID);
    void fillSchnittNr();
    void clearTxtBoxes();
    void initializeButtons() override;

    void btnSpeichern_Click();
    void btnGehZu_Click();
    void btnDelete_Click() override;
    void btnAdd_Click() override;
    void moveButton_Click(const QString &name) override;

    // Refills the feature list of the current trench and shows the trench.
    void BfnListFuellen();
    void fillQuellen();
    void BfKompListFuellen();
    // True when the trench has at least one area or profile.
    bool chkFlaeche();
    // True when anything still refers to the current trench, so that it may
    // not be deleted.
    bool checkBoundData();

    // The area buttons: 0 the trench's areas, 1 its profiles, 2 a new area,
    // 3 a new profile, each in the area and profile window opened afresh.
    void btnflaeche_Click(int index);

    // The excavation the window holds (0 when none was current at load).
    qint32 excavation() const { return m_asgID; }

    // The places (twips) the resize layout gives the frames and the
    // controls that grow with the window, for a window of W x H twips.
    struct Layout : SpatialLayout::Rects
    {
        QRect LVBfnKomplex;
    };
    static Layout layoutFor(int W, int H, int margin);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool previewKey(QKeyEvent *event) override;
    bool mayWrite() override;
    void prepareNewRecord() override;
    void afterSave(bool added) override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;
    QString changeAuditTable() const override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEditRights();
    void moveControls();
    // False when the coordinate box may not be left (the user was told).
    bool coordinateLeft(QLineEdit *box);
    void fillFeatureList();
    // The SchnittID of the current row, 0 when it has none (a new trench).
    qint32 currentID() const;
    // Go-to and area buttons: off while a new trench is being added.
    void enableForAddMode();
    // The complex list: "Neu..." first, then the rows' complexes.
    void fillComplexList(const Recordset &rows);
    // The complex list while a new trench is added: a lone "Neu..." that
    // cannot be chosen, since there is no trench to link to yet.
    void fillComplexListForNewTrench();

    // The complex list: selection on press, tooltip, context menu, dialog.
    bool complexListEvent(QEvent *event);
    void complexContextMenu();
    void LVBfnKomplex_ItemDblClick();

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QFrame *Frame4 = nullptr;
    QLabel *LabelAusgrabung = nullptr;
    QLabel *lblFieldLabel4 = nullptr;
    QLabel *Label13 = nullptr;
    QLineEdit *txtSchnittName = nullptr;
    QLineEdit *txtAngelegt = nullptr;
    QPlainTextEdit *txtBeschreibung = nullptr;
    // 1X, 2X, 3X, 4X, 1Y, 2Y, 3Y, 4Y: the order of their columns.
    QLineEdit *txtKoord[8] = {};
    ListView *LVBfnKomplex = nullptr;
    ExListView *LVBfn = nullptr;
    ExListView *LVQuellen = nullptr;
    QPushButton *btnflaeche[4] = {};
    TransparentImage *TransparentImage1[2] = {};
    QPushButton *btnGehZu = nullptr;
    QComboBox *CBSchGeheZu = nullptr;
    qint32 m_asgID = 0;
    bool m_maximized = false;
    // The linked-record lists' events: opening, hover pop-up, header sort.
    LinkedLists::Events *m_listEvents = nullptr;
};
