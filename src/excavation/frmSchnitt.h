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
    bool checkChanged() override;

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
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool isAdding() const;
    void markChanged();
    void setEditRights();
    void moveControls();
    // False when the coordinate box may not be left (the user was told).
    bool coordinateLeft(QLineEdit *box);
    // Stores the edits of a stored trench; false when they were not stored.
    bool storeChanges();
    void fillFeatureList();
    // The SchnittID of the current row, 0 when it has none (a new trench).
    qint32 currentID() const;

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
    QPushButton *btnSpeichern = nullptr;
    qint32 m_asgID = 0;
    bool m_maximized = false;
};
