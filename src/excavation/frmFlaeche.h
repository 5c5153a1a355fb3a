#pragma once

#include "SpatialLayout.h"
#include "core_ui/RecordForm.h"

#include <QIcon>

class ExListView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TransparentImage;
namespace LinkedLists {
class Events;
}

// The areas (plana, kind 1) or the profiles (kind 2) of one trench, one
// record at a time, with number, created date, description, four corner
// coordinates and, for areas, the level. The trench and the kind are taken
// from the opener's context when the window loads and kept for its life;
// the excavation is the trench's own, which the window uses for its write
// right, its heading and the next-profile hint.
class frmFlaeche : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmFlaeche(QWidget *parent = nullptr);

    bool leseDaten() override;
    bool SchreibeDaten() override;

    // Shows the area or profile with that FlaecheID, or says that it is not
    // in the window's list and stays where it was.
    Q_INVOKABLE void geheZu(qint32 flaecheID);
    void fillFlaecheNr();
    void clearTxtBoxes();
    void initializeButtons() override;
    // True while anything still refers to the current record: an assigned
    // feature that exists, a linked source, a find group naming it.
    bool checkBoundData();

    // Refills the feature list of the current record and shows the record.
    void BfnListFuellen();
    void fillQuellen();

    void btnSpeichern_Click();
    void btnGehZu_Click();
    // 0: the areas of the trench, 1: its profiles, 2: the trench window.
    void btnflaeche_Click(int index);
    void btnAdd_Click() override;
    void btnDelete_Click() override;
    void moveButton_Click(const QString &name) override;

    qint32 schnittID() const { return m_schnittID; }
    qint32 art() const { return m_art; }
    qint32 excavation() const { return m_asgID; }
    // The help page of the window (areas 1015, profiles 10152).
    qint32 helpContextID() const { return m_art == 2 ? 10152 : 1015; }

    // The window's picture for areas (1) and for profiles (any other kind).
    static QIcon kindIcon(qint32 art);
    // The resize layout for a window of W x H twips with frame margin m.
    static SpatialLayout::Rects layoutFor(int W, int H, int m);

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

private:
    void setEditRights();
    void moveControls();
    void fillFeatureList();
    void showNextProfileHint();
    void enableSwitching(bool on);
    qint32 currentID() const;
    // The area word for kind 1, the profile word for any other kind.
    static QString kindWord(qint32 art);

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QFrame *Frame4 = nullptr;
    QLabel *LabelAusgrabung = nullptr;
    QLineEdit *txtFlaecheName = nullptr;
    QLineEdit *txtAngelegt = nullptr;
    QPlainTextEdit *txtBeschreibung = nullptr;
    // 1X, 1Y, 2X, 2Y, 3X, 3Y, 4X, 4Y, then the level: the order the writer
    // assigns them in.
    QLineEdit *txtNumber[9] = {};
    QLineEdit *txtNiveau = nullptr;
    QLabel *lblNiveau = nullptr;
    ExListView *LVBfn = nullptr;
    ExListView *LVQuellen = nullptr;
    QPushButton *btnflaeche[3] = {};
    TransparentImage *TransparentImage1[3] = {};
    QPushButton *btnGehZu = nullptr;
    QComboBox *CBFlPGeheZu = nullptr;
    LinkedLists::Events *m_listEvents = nullptr;
    qint32 m_schnittID = 0;
    qint32 m_art = 1;
    qint32 m_asgID = 0;
    bool m_maximized = false;
};
