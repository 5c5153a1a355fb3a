#pragma once

#include "core_ui/RecordForm.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <memory>

class DataCombo;
class ExListView;
class ListView;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;
class AsgTree;

// The excavation record: one row of tbAusgrab at a time, stepped through by
// the list of the excavations in scope. Its fields, the staff and source
// lists, the release to users and the structure trees.
class frmAsgEingabe : public RecordWindow
{
    Q_OBJECT
    Q_PROPERTY(QString DcAsgZusatz_BoundText MEMBER DcAsgZusatz_BoundText)
    Q_PROPERTY(int SearchOpt MEMBER SearchOpt)
public:
    explicit frmAsgEingabe(QWidget *parent = nullptr);

    Q_INVOKABLE bool leseDaten() override;
    Q_INVOKABLE bool SchreibeDaten() override;
    // Stores the edits of the shown excavation.
    void btnSpeichern_Click();
    // Starts adding an excavation as a click on the add button does.
    Q_INVOKABLE void ClickBtnAdd();
    // Empties the boxes and lists for a new excavation.
    Q_INVOKABLE void clearAll();
    // Who may change what: setEditRights by the general right (the add
    // button included), setRecordEditRights by the shown excavation's release.
    void setEditRights();
    void setRecordEditRights();

    void btnAdd_Click() override;
    void btnDelete_Click() override;
    void moveButton_Click(const QString &name) override;

    QString DcAsgZusatz_BoundText;

    // >>> lists: pick lists, supplement numbers, staff, sources, release, registry
    // Staff of the shown excavation with a closing "Neu..." row; the staff
    // assignment dialog calls it when it closes.
    Q_INVOKABLE void MAListFuellen();
    // The excavation's sources that no record links to yet.
    void fillQuellen();
    // The supplement numbers of the current excavation.
    void fillAsgZusatzNr();
    // Every user but the administrator, checked where the excavation is
    // released to them; shown or hidden.
    void fillBenutzerFreigabe(bool show);
    void btnFreigabe_Click();
    void btnKoordinaten_Click();
    void cmdShowFupu_Click();
    // <<< lists
    // The key the go-to list CBAsgNr shows: 0 name, 1 running number, 2 file
    // mark, 3 excavation numbers, 4 location.
    int SearchOpt = 0;
    // Fills the go-to list by SearchOpt with the excavations in scope.
    Q_INVOKABLE void fillAsgNr();
    // Shows the excavation iAsgID (after the unsaved-change question); says
    // so when it is not in the window's list.
    Q_INVOKABLE void geheZu(qint32 iAsgID);
    // The go-to button acts on the release of a mouse button: left goes to
    // the chosen entry, right opens the go-to options, Ctrl+right lets the
    // administrator merge the shown excavation into the chosen one.
    void btnGehZu_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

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
    QString changeAuditTable() const override;
    qint16 auditNameField() const override;
    void storeWithRecord() override;
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool previewKey(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Wires the go-to list's keys and the go-to button's mouse release.
    void setupGoto();
    bool gotoEvent(QObject *watched, QEvent *event);
    // A key typed into the go-to list; true when the key is used up.
    bool CBAsgNr_KeyPress(int keyAscii);
    // The entry of the go-to list matching the text typed before a dialog
    // may have emptied it; -1 for none.
    int chooseGotoEntry(const QString &typed);
    void gotoChosenEntry();
    void mergeIntoChosenEntry();
    void buildControls();
    void packOptionRow(std::initializer_list<const char *> names);
    void placeRegistryButton();
    void moveControls();
    void fillCBDatierung();
    void fillCBDatierung2(qint32 mainID);
    void fillCBObjectArt();
    void fillCBMassnahmeArt();
    void FillEPSG();
    bool mayWriteStored() const;
    // The owner of a museum excavation (FndStID -1) holding the museum
    // right may change it whatever his other rights say.
    bool isMuseumOwner() const;
    void applyEditRights(bool allowed, bool withAdd);
    // The id list of this variant of the program.
    QString idListQuery() const;
    void setConfiguredCaptions();
    void showMonumentType();
    // The value an empty box takes from the current find spot's register
    // row (an empty text outside the find-spot variants).
    QString findSpotDefault(const char *column) const;
    void lblFieldLabel_MouseUp(int index, Qt::MouseButton button);
    QWidget *ctl(const char *name) const { return m_ctl.value(QLatin1String(name)); }

    // >>> lists (private)
    void buildListControls();
    bool listEvent(QObject *watched, QEvent *event);
    void pickListKeyRelease(QComboBox *cb, int key);
    void asgZusatzEnter();
    void asgZusatzRightRelease();
    void showMAZuordnung(QTreeWidgetItem *item);
    void LVMA_DblClick();
    void openSource(QTreeWidgetItem *item);
    void LVBenutzer_ItemCheck(QTreeWidgetItem *item);
    void changeOwner();
    // True when the logged-in user is the administrator or the stored owner
    // of the shown excavation, as the database holds it now.
    bool mayManageRelease() const;
    void showKartierungMenu();
    DataCombo *DCAsgZusatz = nullptr;
    ListView *LVMA = nullptr;
    ExListView *LVQuellen = nullptr;
    ListView *LVBenutzer = nullptr;
    QPushButton *cmdShowFupu = nullptr;
    QPushButton *btnKoordinaten = nullptr;
    Qt::SortOrder m_sourceSort = Qt::AscendingOrder;
    bool m_fillingUsers = false;
    // <<< lists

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
    QPushButton *btnFreigabe = nullptr;
    QPushButton *btnGehZu = nullptr;
    QPushButton *btnTvAsgAkualisieren = nullptr;
    QFrame *FrameAsg = nullptr;
    QFrame *FrameAsg2 = nullptr;
    QLineEdit *txtObjArt = nullptr;
    QTreeWidget *TVAsg = nullptr;
    QTreeWidget *TVAsg2 = nullptr;
    bool m_placed = false;
};
