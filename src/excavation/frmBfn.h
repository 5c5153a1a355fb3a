#pragma once

#include "core_ui/RecordForm.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

class AsgTree;
class ExListView;
class ListView;
class LockableComboBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TransparentImage;

// The feature window: the features of the current excavation (or of a
// filtered set handed over by the global search) in number order, one at a
// time. ID_Rs holds the ids of the set; rs the one feature ID_Rs stands on.
class frmBfn : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmBfn(QWidget *parent = nullptr);

    // --- reading (frmBfn_fields.cpp) ---
    // The feature's fields and the lists of its details, relations and links.
    void showStoredRecord() override;
    Q_INVOKABLE bool leseDaten() override;
    void clearAll();
    void clearItems();
    void clearTxtBoxes();
    void clearComboBoxes();
    void lockFields(bool locked);

    // --- validating and saving (frmBfn_fields.cpp) ---
    Q_INVOKABLE bool SchreibeDaten() override;
    void btnSpeichern_Click();
    // 0 with a number; otherwise asks for one: 1 OK, 2 Cancel.
    int cancelUpdate();

    // --- adding with take-over (frmBfn_add.cpp) ---
    void btnAdd_Click() override;
    void btnAktualisieren_Click() override;
    // Locks the controls whose values the ticked take-over entries keep for
    // the new feature and remembers the shown feature as the template.
    void checkWerte();
    // Copies the ticked assignment kinds of the template to the new feature;
    // throws when a copy fails.
    void copyBfnAssignments(qint32 newID);
    bool createStratBfn(qint32 bfnID);
    // The copy statements of the ticked assignment entries, in menu order.
    static QStringList assignmentCopies(qint32 newID, qint32 templateID);

    // --- deleting (frmBfn_delete.cpp) ---
    void btnDelete_Click() override;
    // True while records of other tables still hang on the shown feature.
    bool checkBoundData();
    // Removes the feature's first stratum row and every relation naming it.
    bool deleteStratBfn(qint32 bfnID);

    // --- navigation, go-to and the entry points of other windows ---
    void moveButton_Click(const QString &name) override;
    void fillBfnSearch();
    Q_INVOKABLE void suchBfnNr(qint32 bfNr);
    void btnFinden_Click();
    Q_INVOKABLE void GotoBefund(qint32 bfnID);
    Q_INVOKABLE void loadSpecialNumber(qint32 bfnID, qint32 unused1 = 0,
                                       const QString &unused2 = QString());
    void hideFilter();

    // --- pick lists (frmBfn_lists.cpp) ---
    void fillCBDatierung();
    void fillCBBfnKurzHaupt();

    // --- button and menu state ---
    void initializeButtons() override;
    void menueSetzen();
    bool setEditRights();

    // --- the refresh and the lists it refills (frmBfn_lists.cpp) ---
    void alleListenFuellen();
    // The lists and trees around the feature (frmBfn_reports.cpp fills the
    // detail, phase and complex lists; the others stay empty).
    void AngabeListFuellen();
    void StratListFuellen(qint16 sortOrder);
    void bauPhaseListFuellen();
    void BfKompListFuellen();
    void fillFndTV();
    void fillTVStratFnd();
    // The trench scheme's position tree; the trench and area assignment
    // dialogs call it back after their OK and delete.
    Q_INVOKABLE void fillMainTV();
    void fillMainTV2();
    Q_INVOKABLE void fillDWGList(bool add = false);
    void fillQuellen();
    // Quadrant scheme of the position tree (asgZeit != 1).
    void fillChildTVNode2(QTreeWidgetItem *node);
    void TVSchnitt_DblClickQuadrant(QTreeWidgetItem *node);
    // --- position tree, trench scheme (frmBfn_tree.cpp) ---
    void fillChildTVNode(QTreeWidgetItem *node);
    // Double-click and Enter on the position tree.
    void TVSchnitt_DblClick();

    // --- finds tree (frmBfn_finds.cpp) ---
    void fillChildTVNodeFund(QTreeWidgetItem *node);
    void fillChildTVNodeStrat(QTreeWidgetItem *node);
    void optTVFnd_Click(int index);
    void TVFunde_Expand(QTreeWidgetItem *node);
    void TVFunde_DblClick();
    // A press at pos (the tree's item area): selects the node there, shows
    // its pop-up.
    void TVFunde_MouseDown(const QPoint &pos);
    // --- linked sources and drawings (frmBfn_sources.cpp) ---
    void LVQuellen_ItemDblClick(QTreeWidgetItem *item);
    void LVQuellen_HotItemChanged(QTreeWidgetItem *item);
    void LVDWG_ItemDblClick(QTreeWidgetItem *item);
    // A release over item (or beside the rows) with that button and keys.
    void LVDWG_MouseUp(QTreeWidgetItem *item, Qt::MouseButton button,
                       Qt::KeyboardModifiers modifiers);
    void openDWG(qint32 cadID);
    void importCadExtents();
    // --- recording sheets, output, burial and label shortcuts (frmBfn_output.cpp) ---
    void cmdHolz_Click();
    void cmdMauer_Click();
    qint16 makeRecordingSheet(const QString &kind, const QString &bfnNr);
    void btnAusgabe_Click();
    void btnBestattung_Click();
    void Label2_MouseUp(Qt::MouseButton button);
    void Label5_Click();
    void Label6_DblClick();
    // The report statement of one feature with the configured note term as
    // the caption of its fourth column.
    static QString featureReportSQL(const QString &noteTerm, qint32 bfnID);

    // --- stratigraphic relations and the batch entry (frmBfn_strat.cpp,
    // frmBfn_batch.cpp) ---
    // Every relation pointing at the feature with the id bfnNr, as text in
    // the output box; auswahlKat only names the clicked row's kind.
    void stratTxtAusgabe(const QString &auswahlKat, qint32 bfnNr);
    void stratGraphizAusgabe();
    // The widths (twips) the feature detail list hands over for its ID,
    // Angabe, Maß, Höhe, X and Y columns at the list's width: an eighth of
    // the width, a half going to the even neighbour, is the unit.
    static QList<qint32> angabeWidths(qint32 listWidthTwips);
    void btnAdd_RightClick();

    bool isFilteredWindow() const { return isFiltered; }

    // The places (twips, relative to their frames) the resize layout gives
    // the frames and the controls it moves, for a window of outer size W x H
    // with the frame margin g; design holds the places before the layout
    // (designRects() for a new window).
    static QHash<QString, QRect> layoutFor(int W, int H, int g, bool hasCAD,
                                           const QHash<QString, QRect> &design);
    static QHash<QString, QRect> designRects();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // The take-over menu and its entries are the feature window's.
    void ownMainMenus() override { menueSetzen(); }
    Recordset openRecord(const FieldValue &id) override;
    qint32 lastEditor() const override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;
    bool storeChangedRecord() override;
    bool mayWrite() override;
    bool previewKey(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void rowWrittenBesides(const QString &table, const QVariant &id) override;

private:
    void buildControls();
    // Set while a re-read of the list for a feature created elsewhere waits.
    bool m_listReReadQueued = false;
    // The stored feature shown; 0 while adding or without a feature.
    qint32 shownFeatureId() const;
    static bool hasRow(const Recordset &r) { return r.isOpen() && !r.isBOF() && !r.isEOF(); }
    QList<QWidget *> takeOverControls() const;
    // The controls that must not act while a new feature has no row yet.
    void enableAddBlocked(bool enabled);
    // The add is over: controls enabled, the window read-only again.
    void endAdd();
    void wireChanges();
    void moveControls();
    // Right 1 for the shown feature's own excavation (the current one for a
    // new feature or without a feature).
    bool mayWriteFeature() const;
    qint32 shownExcavation() const;
    // Stores what SchreibeDaten wrote, with LastChange and the audit row;
    // false when nothing was stored.
    bool storeRow();
    void refillGotoAfterStore(const QString &numberBefore);
    void showDescriptionCount();
    // Offers the long-description export after reading a feature whose
    // stored description is longer than the column allows.
    void offerLongDescriptionExport();
    void fillSubList(QComboBox *main, QComboBox *sub, int category);
    void showPick(QComboBox *main, QComboBox *sub, const FieldValue &id);
    static qint32 pickedId(const QComboBox *main, const QComboBox *sub);
    bool pickEvent(QComboBox *combo, QEvent *event);
    bool gotoKey(QKeyEvent *event);
    void gotoSelected();
    QWidget *ctl(const char *name) const;
    // The position tree's handlers (frmBfn_tree.cpp).
    void wireTVSchnitt();
    bool TVSchnitt_Event(QObject *watched, QEvent *event);
    void TVSchnitt_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void showGotoPopup(const char *menuName, const char *entryName);
    // The events of the finds tree, the source and drawing lists, the sheet
    // and output buttons and the label shortcuts.
    void wireFindsAndSources();
    std::shared_ptr<AsgTree> m_fndTree;
    int m_sourceSort = 0;

    // The report lists' events (frmBfn_listevents.cpp, frmBfn_strat.cpp).
    struct ReportColumn
    {
        QString header;
        qint32 width;
    };
    static void fillReport(ListView *list, const QString &sql, qint32 bfnID,
                           const QList<ReportColumn> &columns);
    void wireReportLists();
    // The feature detail list's columns follow its width when it changes.
    void fitAngabeColumns();
    bool reportListEvent(QObject *watched, QEvent *event);
    void listClick(ListView *list);
    void listOpen(ListView *list);
    void listRightClick(ListView *list);
    void showMemoOf(ListView *list, const QString &sql);
    void LVBauPhase_Click();
    void LVBfnKomplex_Click();
    void LVBefAngabe_ItemDblClick();
    void LVBauPhase_ItemDblClick();
    void LVBfnKomplex_ItemDblClick();
    void openGroupDialog(ListView *list);
    void groupListRightClick(ListView *list);
    void LVBefAngabe_RightClick();
    void LVStratigraphie_Click();
    void LVStratigraphie_ColumnClick();
    void LVStratigraphie_RightClick();
    void LvStratigraphie_ItemDblClick();
    void Label9_MouseDown(Qt::MouseButton button);

    bool isFiltered = false;
    QString filterSQL;
    bool takeOverPending = false;
    qint32 templateBfnID = 0;
    qint16 stratSortOrder = 0;
    bool m_placed = false;
    bool m_closeAfterLoad = false;
    QHash<QString, QWidget *> m_ctl;

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QFrame *FrameRechts = nullptr;
    QLineEdit *txtBfn = nullptr;
    LockableComboBox *CBBfnKurzHaupt = nullptr;
    LockableComboBox *CBBfnKurzUnter = nullptr;
    LockableComboBox *CBDatierung = nullptr;
    LockableComboBox *CBDatierung2 = nullptr;
    QLineEdit *txtDatVon = nullptr;
    QLineEdit *txtDatBis = nullptr;
    QLineEdit *txtBfnDatum = nullptr;
    QPlainTextEdit *txtBfnMemo = nullptr;
    QPlainTextEdit *txtBfnTxt = nullptr;
    QCheckBox *chkLocked = nullptr;
    QPushButton *btnBestattung = nullptr;
    QLabel *lblBestattung = nullptr;
    QLabel *LabelAusgrabung = nullptr;
    QLabel *lblBeschreibLen = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *cmdHolz = nullptr;
    QPushButton *cmdMauer = nullptr;
    TransparentImage *TransparentImage1 = nullptr;
    TransparentImage *TransparentImage2 = nullptr;
    QTreeWidget *TVSchnitt = nullptr;
    QLabel *lblSchnitt = nullptr;
    ListView *LVBefAngabe = nullptr;
    ListView *LVBfnKomplex = nullptr;
    ListView *LVBauPhase = nullptr;
    ListView *LVStratigraphie = nullptr;
    QPlainTextEdit *txtAusgabe = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label13 = nullptr;
    QRadioButton *optTVFnd[2] = {};
    QTreeWidget *TVFunde = nullptr;
    ExListView *LVQuellen = nullptr;
    ExListView *LVDWG = nullptr;
    QPushButton *btnFinden = nullptr;
    QComboBox *CBBfnGeheZu = nullptr;
    QPushButton *btnAusgabe = nullptr;
};
