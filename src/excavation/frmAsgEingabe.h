#pragma once

#include "core_ui/RecordForm.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <memory>

class ExListView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class AsgTree;

// The excavation record: one row of tbAusgrab at a time, stepped through by
// the list of the excavations in scope. Its fields, the staff and source
// lists, the release to users and the structure trees.
class frmAsgEingabe : public RecordWindow
{
    Q_OBJECT
    Q_PROPERTY(QString DcAsgZusatz_BoundText MEMBER DcAsgZusatz_BoundText)
public:
    explicit frmAsgEingabe(QWidget *parent = nullptr);

    Q_INVOKABLE bool leseDaten() override;
    Q_INVOKABLE bool SchreibeDaten() override;
    Q_INVOKABLE bool checkChanged() override;
    // Stores the edits of the shown excavation.
    void btnSpeichern_Click();

    QString DcAsgZusatz_BoundText;

    // The places (in twips, relative to their containers) the controls take
    // for a window of outer size W × H with the frame margin M; design holds
    // the places before the layout (designRects() for a new window). Only the
    // controls the layout moves are in the result.
    static QHash<QString, QRect> layoutFor(int W, int H, int M,
                                           const QHash<QString, QRect> &design);
    static QHash<QString, QRect> designRects();

    // ---- The structure and evaluation trees (frmAsgEingabe_trees.cpp) ----
    ~frmAsgEingabe() override;
    void btnTvAsgAkualisieren_Click();
    void fillMainTV();
    void fillMainTV2();
    void fillChildTVNodeFlaeche(QTreeWidgetItem *Node);
    void fillChildTVNodeBefund(QTreeWidgetItem *Node);
    void fillChildTVNodeQuadrant(QTreeWidgetItem *Node);
    void fillChildTVNodeBfnFlaeche(QTreeWidgetItem *Node);
    void fillChildTVNodeFund(QTreeWidgetItem *Node);
    void fillChildTVNodeFund2(QTreeWidgetItem *Node);
    void fillChildTVNodeEFund(QTreeWidgetItem *Node);
    void expandTVAsg();
    void fillMainTVAuswertung();
    void fillChildTVNodeAuswertung(QTreeWidgetItem *Node);
    // Per material class 100-150: the summed quantity and a representative
    // single find (0 when the class's quantity is 0).
    struct FundeGesamt
    {
        qint32 menge[6] = {};
        qint32 fndID[6] = {};
    };
    FundeGesamt getFundeGesamtZahl();
    void btnSearch_Click(int index);
    void btnDrucken_Click();
    // The node collections of TVAsg and TVAsg2 in the order of adding.
    AsgTree &structureTree() const { return *m_tvAsg; }
    AsgTree &evaluationTree() const { return *m_tvAsg2; }
    // Share of quantity q in the grand total in percent, rounded to two
    // places (ties to the even digit), in German general form ("33,33",
    // "40"); "0" when the total is 0 or below.
    static QString shareText(qint64 q, qint64 total);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    Recordset openRecord(const FieldValue &id) override;
    qint32 lastEditor() const override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;
    void afterSave(bool added) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void packOptionRow(std::initializer_list<const char *> names);
    void moveControls();
    void markChanged();
    bool isAdding() const;
    void fillCBDatierung();
    void fillCBDatierung2(qint32 mainID);
    void fillCBObjectArt();
    void fillCBMassnahmeArt();
    void FillEPSG();
    // Stores the row SchreibeDaten filled, with the time stamp, the pictures'
    // coordinate system and the audit row, all or nothing.
    bool storeChangedRow();
    bool mayWriteStored() const;

    // Trees: set-up, the view switch, the scheme option and the handlers of
    // the trees' mouse, key and expansion events.
    void setupTrees();
    void OptAuswertung_Click(int index);
    void optZeit_Click(int index);
    void TVAsg_Expand(QTreeWidgetItem *Node);
    void TVAsg_DblClick();
    void TVAsg_MouseDown(Qt::MouseButton button, const QPoint &pos);
    void TVAsg2_DblClick();
    void TVAsg2_MouseDown(const QPoint &pos);
    bool treeEvent(QObject *watched, QEvent *event);
    qint32 shownAsgID() const;
    void addFundGrpNode(QTreeWidgetItem *parent, const Recordset &rs);
    void addBefundNode(QTreeWidgetItem *parent, const Recordset &rs);
    std::unique_ptr<AsgTree> m_tvAsg;
    std::unique_ptr<AsgTree> m_tvAsg2;
    qint32 befundNodeCount = 0;
    qint32 flaecheNodeCount = 0;
    qint32 fundNodeCount = 0;
    bool treeExpandAllowed = false;

    QHash<QString, QWidget *> m_ctl;
    QFrame *Frame1 = nullptr;
    QFrame *FrameNavigation = nullptr;
    QLineEdit *txtAsgTxt = nullptr;
    QLineEdit *txtAsgAusgraeber = nullptr;
    QLineEdit *txtAsgOrt = nullptr;
    QLineEdit *txtAsgRegBez = nullptr;
    QLineEdit *txtAsgStadt = nullptr;
    QLineEdit *txtAsgStr = nullptr;
    QLineEdit *txtAsgKreis = nullptr;
    QLineEdit *txtAsgVon = nullptr;
    QLineEdit *txtAsgBis = nullptr;
    QLineEdit *txtJahrVon = nullptr;
    QLineEdit *txtJahrBis = nullptr;
    QLineEdit *txtKNr = nullptr;
    QLineEdit *txtMKZNummer = nullptr;
    QPlainTextEdit *txtBemerkung = nullptr;
    QComboBox *CBObjektArt = nullptr;
    QComboBox *CBDatierung = nullptr;
    QComboBox *CBDatierung2 = nullptr;
    QComboBox *CBMassnahme = nullptr;
    QComboBox *CBEPSG = nullptr;
    QComboBox *CBAsgNr = nullptr;
    QRadioButton *optZeit[2] = {};
    QPushButton *btnSpeichern = nullptr;
    QPushButton *btnFreigabe = nullptr;
    QPushButton *btnGehZu = nullptr;
    QPushButton *btnTvAsgAkualisieren = nullptr;
    QTreeWidget *TVAsg = nullptr;
    QTreeWidget *TVAsg2 = nullptr;
    QString m_newGuid;
    bool m_placed = false;
};
