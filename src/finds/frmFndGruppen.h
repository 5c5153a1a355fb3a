#pragma once

#include "core_ui/RecordForm.h"
#include "finds/frmFndGruppen_zettel_queries.h"
#include "reports/FindsWindowPrintSource.h"

#include <QHash>
#include <memory>
#include <QPointer>
#include <QString>

class DataCombo;
class StandortTree;
class QTreeWidgetItem;
class QDate;
namespace ErrPtnr {
class Scope;
}
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

// The finds window (document 1): the find groups of the current excavation
// or of a handed-over search set, shown as find ticket ("Zettel"), the
// evaluation or restoration of their single finds by material class, and
// the archive data. One class over several files by concern: the shell and
// its life cycle here and in frmFndGruppen.cpp, the tabs, rights,
// navigation and go-to, saving, sources, and the readers and writers of the
// ticket (_zettel) and of single finds (_efund).
class Connection;

class frmFndGruppen : public RecordWindow, public FindsWindowPrintSource
{
    Q_OBJECT
public:
    explicit frmFndGruppen(QWidget *parent = nullptr);
    ~frmFndGruppen() override;

    // --- state shared by all procedures of the window ---
    Recordset oRsFnd;
    Recordset oRsArchiv;
    QString FndModus() const override { return m_fndModus; }
    void setFndModus(const QString &mode) { m_fndModus = mode; }
    bool filterSuche() const { return m_filterSuche; }
    void setFilterSuche(bool on) { m_filterSuche = on; }
    QString filterStr() const { return m_filterStr; }
    // The hand-over statement's bound values belong to the set as well.
    QVariantList filterValues() const { return m_filterValues; }
    void setFilterStr(const QString &sql) { m_filterStr = sql; }
    // True when the window shows the set of this hand-over (statement and
    // bound values alike): an opener then need not open it again.
    Q_INVOKABLE bool showsHandOver(const QString &sql, const QVariantList &values) const
    {
        return m_filterStr == sql && m_filterValues == values;
    }
    bool eFundChanged = false;
    bool archivChanged = false;
    qint16 materialKlasse = 0;
    // [0] the 1-based number of the chosen material tab (1..7), [1] the one
    // before; [0] is -1 after the window was closed.
    qint16 matTabIndex[2] = {0, 0};
    qint32 fndAsgID = 0;
    bool isFillingDC = false;
    bool archivRight = false;
    bool ownerLayout = false;
    bool ownFndGrp = false;
    bool ownEFund = false;
    bool fndGrpChanged = false;
    // While a single find is duplicated: the one copied from and whether its
    // restoration goes along. The commit of the copy stores them with it.
    struct DuplicateOf
    {
        qint32 source = 0;
        bool restoration = false;
    } m_duplicateOf;
    // Copies into copy what a duplicate takes of source.
    void copyDuplicateRows(qint32 source, qint32 copy, bool restoration);

    // --- protocol ---
    bool leseDaten() override;
    bool SchreibeDaten() override;
    bool checkChanged() override;
    void initializeButtons() override;
    void moveButton_Click(const QString &name) override;
    void btnAdd_Click() override;
    void btnDelete_Click() override;

    void RefillForm();
    void enableEFundFields(bool enabled, bool withFrames);
    void setEditRights();
    void lockFields(bool lock);
    void menueSetzen();
    void moveControls();

    // --- tabs ---
    void TabStripZettel_Click();
    void TabStrip1_Click();
    // Selects a tab from code and runs its handler (a tab bar signals only
    // a change). Mode tabs by key or 1-based position, material tabs by
    // 1-based position.
    void selectModeTab(const QString &key);
    void selectModeTabAt(int position);
    void selectMaterialTab(int position);
    QString modeTabKey() const;

    // --- navigation and go-to ---
    Q_INVOKABLE void GotoFund(qint32 lId, bool einzelFund, bool Rest) override;
    void suchFndNr(const QString &fndNr, bool withMsg, bool fromGeheZu);
    bool gotoFirstRecord();
    void fillFndSearch(bool showGrp);
    void btnGehZu_Click();
    void btnSpeichern_Click();

    // --- sources ---
    void fillQuellen();

    // --- readers, writers and lists of ticket and single finds ---
    bool leseDatenZettel();
    bool schreibeDatenZettel();
    bool leseDatenAuswertung();
    bool leseDatenRestaurierung();
    void leseDatenAltRest() override;
    bool schreibeDatenAuswertung();
    bool schreibeDatenRestaurierung();
    void fillMainDC(int index);
    void holeAlleFunde(const FieldValue &fndGrpID);
    void fillArchivListe();
    void fillDCBearbeitung();

    // --- find ticket (frmFndGruppen_zettel*.cpp) ---
    void leseDatenMengen();
    void schreibeDatenMengen();
    FndTicket::Totals getFundeGesamtZahl();
    // The find tree: key in Qt::UserRole, Tag in Qt::UserRole + 1.
    void setupTVFunde();
    void fillTVFunde();
    void fillChildTVNodeFirstLevel(QTreeWidgetItem *node);
    void openTreeFind(QTreeWidgetItem *item);
    void setupKoord();
    void cmdBerechnen_Click();
    QPushButton *cmdBerechnen = nullptr;
    // --- context lists (frmFndGruppen_zettel_context.cpp) ---
    // The lists hold the linked record's id as item data (Qt::UserRole).
    void fillCBGrobDatierung();
    void fillCBBfnNr();
    void fillDCSchnitt();
    void fillCBFlaeche();
    void fillCBFndPhase();
    void fillCBFndKomplex();
    void CBBfnNr_Click();
    void CBSchnitt_Click();
    // --- ticket menus, jumps and change tracking (frmFndGruppen_zettel_menus.cpp) ---
    // "Funddatum": a double-click opens the diary on that day.
    QLabel *Label6 = nullptr;
    // The excavation's additional numbers offered for the find number.
    QComboBox *CBInventarnummern = nullptr;
    void fillAsgZusatzNr();
    // The map window hands the position picked for the ticket over.
    Q_INVOKABLE void takeMapPoint(double x, double y);
    void btnShowInMap_Click();
    void txtKoord_DblClick(int index);
    void Label1_MouseUp(Qt::MouseButton button);
    void lblFieldLabel_MouseDown(int index, Qt::MouseButton button);
    void Label6_DblClick();
    void lblAngabe_Click(int index);
    void TVFunde_MouseDown(const QPoint &pos);
    void setupTicketMenus();
    // --- record operations (frmFndGruppen_records.cpp) ---
    // Starts an add in the mode's recordset, or cancels the pending one;
    // force starts a single find without the write right.
    void startOrCancelAdd(bool force);
    // Empties the mode's input controls and applies its description template.
    void clearControls();
    // Commits the pending find group or single find with its audit row,
    // coordinates, map point and archive row, all in one transaction.
    void btnAktualisieren_Click() override;
    // After a commit that stored nothing: the add of target pending again.
    void resumeAdd(Recordset &target, bool single);
    void duplicateFund();
    void btnDruck_Click();
    // --- what the printed labels read (frmFndGruppen_print.cpp) ---
    TicketTexts ticketTexts() const override;
    qint32 printFndGrpID() const override;
    qint32 printFndAsgNr() const override;
    int printListCount() const override;
    int printListPosition() const override;
    void nextRecord() override;
    bool labelRows(int count, QList<LabelRow> &rows) override;
    QWidget *printWindow() override;
    RestorationTexts restorationTexts() const override;
    qint32 printFndID() const override;
    FindDating printFndDating() const override;

    // A control of the window by its objectName (the layout's table).
    QWidget *control(const QString &name) const { return m_ctl.value(name); }

    // --- single-find record (frmFndGruppen_efund*.cpp) ---
    // Rebuilds the summary list of the current single find; the coordinate
    // dialog of single finds calls it by name after a save.
    Q_INVOKABLE void writeDataInList();
    // Reads the current single find's row of oRsFnd again (after another
    // window wrote into it).
    Q_INVOKABLE void resyncEFund();
    Q_INVOKABLE void changeMaterial(int destMat);
    void showLastEFund();
    void fillCBDatierung();
    void gotoQuelle();
    void editFndKoord();
    void LVFundDetails_DblClick();
    // A typed date in the German forms (dd.MM.yyyy, d.M.yy, eight digits);
    // "" gives an invalid date with ok true.
    static QDate typedGermanDate(const QString &typed, bool *ok);
    // The sub-material whose finds keep a running number and a start date
    // in the literature and place-of-manufacture boxes (extended variant).
    static constexpr qint32 kLaufendeNummer = 1188580243;
    // The key of a summary-list row ("11_Koordinaten").
    static constexpr int DetailKeyRole = Qt::UserRole + 7;
    qint32 materialAuswahlID = 0;
    QString formHauptText;
    QString formUnterText;

private:
    enum class NumberCheck { Passed, Failed, Cancelled };
    NumberCheck checkEFundNumber(bool *ok, QString *number);
    void storeEFund(Recordset &r);
    void writeSharedEFundColumns(Recordset &r);
    // What both single-find readers do before the fields: the store buttons'
    // redraw held; true when a stored single find is shown.
    bool beginEFundRead();
    // The columns both single-find readers show in the same boxes.
    void showSharedEFundColumns(const Recordset &r);
    // What both single-find readers do after the fields: buttons and lists.
    void showEFundLists(ErrPtnr::Scope &scope);
    void afterEFundRead(ErrPtnr::Scope &scope, const char *lastEditor);
    void showMaterialsOf(const Recordset &r);
    void showFormOf(const Recordset &r);
    void showDatingOf(qint32 datierung);
    void placeWareTypeButton();
    void fillMaterialUnter();
    void fillDatierung2();
    bool mayWriteEFund() const;
    void markEFundChoice();
    void wireEFund();
    bool eFundEvent(QObject *watched, QEvent *event);

public:
    // --- check lists that write at once (frmFndGruppen_props.cpp) ---
    qint16 aktMaterialNr() const;
    void fillCBEigensHaupt();
    void CBEigensHaupt_Click();
    void CBEigensUnter_Click();
    // Shows the stored rows of the current single find under parentID as
    // marks ("read"), or stores/removes one ("write").
    void setzeDetails(ListView *list, qint32 parentID,
                      const QString &ReadWrite = QStringLiteral("read"), qint16 category = 0,
                      qint32 entryID = 0, bool ticked = false);
    void writeDetailCheck(QTreeWidgetItem *item);
    void showDetailEigenschaften();
    void fillCBNutzung();
    void CBNutzung_Click();
    void fillCBNutzungUnter(int use);
    void CBNutzungUnter_Click();
    void writeNutzungCheck(QTreeWidgetItem *item);
    // Empties both check lists and their combos' choice for another record.
    void clearDetailLists();
    void fillCBMasse();
    void CBMasse_Change();
    void btnSpeichernMasse_Click();
    QLabel *lblEinheit = nullptr;
    // Relations between single finds (frmFndGruppen_relations.cpp).
    void fillFndBeziehung();
    void editFndBeziehung();
    void LVFundBeziehung_DblClick();
    void LVFundBeziehung_RightClick();
    // Restoration working-step sequences (frmFndGruppen_sequences.cpp).
    qint32 aktMaterialAuswahlID() const;
    QString bearbeitungText() const { return m_bearbeitungText; }
    void applySequence();
    void DCBearbeitung_RightClick();
    QCheckBox *chkBSLoeschen = nullptr;
    // Ware types (frmFndGruppen_waretype.cpp).
    void cmdWA_Click();
    // Enter in CBMaterialUnter: the ware type's properties replace the find's.
    void takeOverWareType();
    // Inserts a property row inside a transaction of its own caller; a row the
    // table's key already holds stays as it is, any other refusal is handed on.
    static void insertDetailRow(Connection &c, const QString &sql, const QVariantList &values);
    // --- source lists and summary-list events (frmFndGruppen_sourcelists.cpp) ---
    // A header click on a source list: that column becomes the sort key and
    // the order flips; keepSourceSort sorts a refilled list the same way.
    static void sortSourceList(ListView *list, int column);
    static void keepSourceSort(ListView *list);
    // The list's selected row; a current row that is not selected is none.
    static QTreeWidgetItem *selectedRow(const ListView *list);

private:
    void wireSourceLists();
    bool sourceListsEvent(QObject *watched, QEvent *event);
    // Double-click or Enter on one of the lists.
    void listOpen(ListView *list);
    void gotoQuelleGrp();
    void openSelectedSource(ListView *list);
    // --- end of source lists ---

public:
    // --- load, store locations and unload (frmFndGruppen_shell.cpp) ---
    // The four store-location choosers from the lookup categories 601-604.
    void fillStandortCombos();
    // --- the store-location tree (frmFndGruppen_standorte.cpp) ---
    // The root store locations of the customer variant's tree, unfilled.
    void fillStandortTV();
    void fillStandortMainTV(QTreeWidget *tree, qint16 level, const QString &sql);
    // Fills a node on its first expansion with its locations of that level;
    // below level 3 only with the deep-tree right (rights 20 or the loans).
    void fillStandortChildTVNode(QTreeWidget *tree, QTreeWidgetItem *node, qint16 level);
    // Opens the path to the location and selects it, the tree refilled
    // first for a location below the top when refill is set.
    void searchStandort(qint32 id, bool refill);
    void selectStandortNode(qint32 id);
    // One row of the location-change log for the archive row on screen.
    void StandortWechsel(qint32 oldID, qint32 newID, const QString &reason, qint16 kind);
    // The deep-tree right: the archive right or the loans layout.
    bool deepStandortTree() const { return archivRight || ownerLayout; }
    StandortTree *standortTree() const { return m_standortTree.get(); }
    // The still picture that covers the window while searchStandort works.
    QLabel *PicScreen = nullptr;
    // --- the archive tab's choosers and edits (frmFndGruppen_archiv.cpp) ---
    // An edit of the archive tab.
    void markArchivChanged();
    // 1 paints the archive fields light blue (a single find's row), any
    // other marker the base colour (the group's row).
    void setArchivBackColor(qint16 marker);
    qint16 archivMarker = 0;
    // Takes the bold off the second column of every row.
    static void clearBoldItems(ListView *list);
    // The bound values the four choosers had at their last change ("0" after
    // Delete; a typed text that names no entry keeps the value before).
    QString boundStandortAb2004, boundStandortBis2003, boundStandortRest, boundStandortSonst;
    // Shows the archive row's store locations in the four choosers.
    void showStandorte(const Recordset &archiv);
    // --- reading and saving the archive row (frmFndGruppen_archiv.cpp) ---
    // The archive row of a find group (kind 1) or single find (kind 2) into
    // the tab, which holds no edit afterwards.
    bool leseDatenArchiv(qint16 kind, qint32 id);
    // The tab's contents into the shown row, with its location change and
    // audit row in one transaction; false when nothing was stored.
    bool schreibeDatenArchiv();
    // "Speichern" of the tab: only with the archive right.
    bool btnArchivSpeichern_Click();
    void txtArchivFndGrp_GotFocus();
    void txtArchivFndGrp_Click();
    void LVFndArchivListe_MouseDown(const QPoint &at);
    void LVFndArchivListe_Click();
    void LVFndArchivListe_MouseMove(const QPoint &at);
    void optAktuell_Click(int index);
    void btnSearchArchiv_Click();
    // The help topic of the shown mode (kept from mode to mode where a mode
    // has none of its own).
    qint32 HelpContextID() const;
    void setHelpContextID(qint32 id);

private:
    void showLoadSplash();
    void closeLoadSplash();
    // Hands the recordsets to the unload protocol: first those with a
    // pending add, so that completing that add keeps the window whole;
    // false when the window stays open.
    bool unloadRecordsets();
    void clearRememberedTexts();
    void fitStandortSwitches();
    QPointer<QWidget> m_loadSplash;

public:
    // --- the single-find choosers' keys and the hidden form pickers
    //     (frmFndGruppen_choosers.cpp) ---
    // The form pickers hold the shown find's form (main form, sub form) as
    // the readers set it; they are never shown and nothing stores them.
    DataCombo *DCFormHaupt = nullptr;
    DataCombo *DCFormUnter = nullptr;
    void fillDCFormHaupt();

private:
    void wireChoosers();
    void wireStandortTree();
    void wireArchivEdits();
    void wireArchivRows();
    bool archivEvent(QObject *watched, QEvent *event);
    void tvStandort_MouseDown(const QPoint &at);
    std::shared_ptr<StandortTree> m_standortTree;
    // The key path of the choosers: type-ahead from the list on a press,
    // the chooser's own rules on the release, the matching entry on leaving.
    bool choosersEvent(QObject *watched, QEvent *event);
    void chooserKeyUp(QComboBox *combo, int key);
    void chooserLostFocus(QComboBox *combo);
    // The top-level forms carrying the current material's flag; "" for a
    // tab without one.
    QString formEntriesSql() const;
    void DCFormHaupt_Change();
    void DCFormUnter_Change();
    void markFormPicked();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool previewKey(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    Recordset openRecord(const FieldValue &id) override;
    QString changedTitle() const override;
    // The ticket's and the single find's edits are asked about together;
    // Yes stores them with the mode's writer, No drops both rows' edits.
    // The archive tab's edits count where they could be saved.
    bool hasUnsavedEdits() const override
    {
        return contentChanged || eFundChanged || (archivChanged && archivRight);
    }
    // The find group and the single find shown; the archive tab shows no
    // single-find record.
    QList<Recordset *> shownRecordsets() override
    {
        if (m_fndModus == QLatin1String("Archiv"))
            return {&rs};
        return {&rs, &oRsFnd};
    }
    // The archive row on screen, when another window wrote its find's
    // location.
    void rowWrittenBesides(const QString &table, const QVariant &id) override;
    bool storeChangedRecord() override;
    void dropPendingEdits() override;

private:
    void buildControls();
    void registerControl(QWidget *w);
    void onIdListMoved(MoveReason reason);
    void watchIdList();
    // The recordset the current mode moves through.
    Recordset &modeList();
    void markTicketChanged();
    void markEFundChanged();
    qint32 rsValue(const char *column) const;
    bool rightOfMode() const;
    void showCounts();

    QString m_fndModus;
    // The find-group list could not be read: nothing may be changed.
    bool m_listFailed = false;
    bool m_filterSuche = false;
    QString m_filterStr;
    QVariantList m_filterValues;
    QHash<QString, QWidget *> m_ctl;
    // --- check lists that write at once (frmFndGruppen_props.cpp) ---
    bool m_programMarks = false;
    void wireDetailEditors();
    bool detailListEvent(QObject *watched, QEvent *event);
    // Shows the refusal and takes the user's mark back; true when refused.
    bool refuseTick(QTreeWidgetItem *item, bool allowed);
    void fillCheckList(ListView *list, const QString &sql, const QVariantList &binds);
    // Replaces the list's columns (caption, width in twips) and rows; no
    // row is selected afterwards.
    static void fillColumns(ListView *list, const Recordset &rows,
                            const QList<std::pair<QString, int>> &columns, const QString &heading,
                            qint32 backColor);
    void wireMeasures();
    void wireRelations();
    bool relationsEvent(QObject *watched, QEvent *event);
    // FndID of the single find shown; 0 when none is.
    qint32 shownEFundID() const;
    void wireSequences();
    bool sequencesEvent(QObject *watched, QEvent *event);
    QString m_bearbeitungText;
    // --- context lists (frmFndGruppen_zettel_context.cpp) ---
    QList<QComboBox *> contextCombos() const;
    void wireContextLists();
    bool contextListEvent(QObject *watched, QEvent *event);
    // The excavation the lists are for: the shown group's while a search
    // set is shown, else the current one; 0 for none.
    qint32 contextScope() const;
    void loadContextList(QComboBox *combo, Recordset list);
    // The seven context columns of rs into the combos, and back.
    void readContextColumns();
    void writeContextColumns();
    void wireWareType();

public:
    // Controls named in the window's tables; arrays as "name(index)".
    QFrame *FrameFndBeschreibung = nullptr;
    QLabel *LabelAusgrabung = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtFndNr = nullptr;
    QLineEdit *txtFndGrpDatum = nullptr;
    QComboBox *CBBfnNr = nullptr;
    QComboBox *CBSchnitt = nullptr;
    QComboBox *CBFlaeche = nullptr;
    QComboBox *CBFndPhase = nullptr;
    QComboBox *CBFndKomplex = nullptr;
    QComboBox *CBGrobDatierung[2] = {};
    QLineEdit *txtFndLage = nullptr;
    QPlainTextEdit *txtBemerkung = nullptr;
    QLabel *lblFieldLabel[21] = {};
    QLabel *Label8 = nullptr;
    QTabBar *TabStripZettel = nullptr;
    QFrame *FrameFundAuswertung = nullptr;
    QFrame *FrameFndAufnahme = nullptr;
    QFrame *FrameFndAufnahmeKoord = nullptr;
    QPlainTextEdit *txtAngabe[6] = {};
    QLabel *lblAngabe[6] = {};
    QPlainTextEdit *txtSonstiges = nullptr;
    QLabel *lblSonst = nullptr;
    ListView *LVQuellenGrp = nullptr;
    QTreeWidget *TVFunde = nullptr;
    QLineEdit *txtKoord[6] = {};
    QTabBar *TabStrip1 = nullptr;
    QFrame *FrameF = nullptr;
    // Frames with a caption of their own.
    QGroupBox *Frame[8] = {};
    QGroupBox *FrameNutzung = nullptr;
    QLineEdit *txtFndEinzelNr = nullptr;
    QLineEdit *txtFndEinzelMenge = nullptr;
    QLineEdit *txtEingang = nullptr;
    QLineEdit *txtFndVerbleib = nullptr;
    QCheckBox *CheckAnalyse = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *CBMaterialHaupt = nullptr;
    QComboBox *CBMaterialUnter = nullptr;
    QPushButton *cmdWA = nullptr;
    QComboBox *CBMasse = nullptr;
    QLineEdit *txtMasse = nullptr;
    QPushButton *btnSpeichernMasse = nullptr;
    QLabel *Label10[2] = {};
    QLineEdit *txtDatVon = nullptr;
    QLineEdit *txtDatBis = nullptr;
    QComboBox *CBDatierung = nullptr;
    QComboBox *CBDatierung2 = nullptr;
    QComboBox *CBEigensHaupt = nullptr;
    QComboBox *CBEigensUnter = nullptr;
    ListView *LVDetail = nullptr;
    QComboBox *CBNutzung = nullptr;
    QComboBox *CBNutzung_Unter = nullptr;
    ListView *LVDetailNutzung = nullptr;
    QLabel *Label7 = nullptr;
    QPlainTextEdit *txtMemo = nullptr;
    QLabel *Label12 = nullptr;
    QPlainTextEdit *txtLiteratur = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *txtHerstellung = nullptr;
    QLabel *Label9 = nullptr;
    QPlainTextEdit *txtWeitereMassnahmen = nullptr;
    ListView *LVFundBeziehung = nullptr;
    ListView *LVQuellen = nullptr;
    DataCombo *DCBearbeitung = nullptr;
    ListView *LVFundDetails = nullptr;
    QPlainTextEdit *txtRestBemerk = nullptr;
    QFrame *FrameRestDaten = nullptr;
    QPlainTextEdit *txtFndRestBeschreibung[2] = {};
    QLabel *lblRestDat[2] = {};
    QFrame *FrameArchiv = nullptr;
    ListView *LVFndArchivListe = nullptr;
    QLineEdit *txtArchivFndGrp = nullptr;
    QLabel *lblRegalPlatzArchiv = nullptr;
    QLineEdit *txtRegalPlatzArchiv = nullptr;
    QLineEdit *txtKartonNr = nullptr;
    QLineEdit *txtStOBemerkungen = nullptr;
    QLabel *lblLeihnehmer = nullptr;
    QLineEdit *txtLeihnehmer = nullptr;
    QLabel *lblAusstellungen = nullptr;
    QLineEdit *txtAusstellungen = nullptr;
    QLabel *lblSonderAusstellungen = nullptr;
    QLineEdit *txtSonderAusstellungen = nullptr;
    QLabel *lblVersW = nullptr;
    QLineEdit *txtVersW = nullptr;
    DataCombo *DCStandortBis2003 = nullptr;
    DataCombo *DCStandortAb2004 = nullptr;
    DataCombo *DCStandortRest = nullptr;
    DataCombo *DCStandortSonst = nullptr;
    QLabel *lblstandort[4] = {};
    QTreeWidget *tvStandort = nullptr;
    QCheckBox *chkStandortChange = nullptr;
    QRadioButton *optAktuell[2] = {};
    QPushButton *btnSearchArchiv = nullptr;
    QPushButton *btnArchivSpeichern = nullptr;
    QFrame *Frame3 = nullptr;
    QPushButton *btnDuplicate = nullptr;
    QPushButton *btnDruck = nullptr;
    QPushButton *btnShowInMap = nullptr;
    QComboBox *CBFndGeheZu = nullptr;
    QPushButton *btnGehZu = nullptr;
    // The first showing in the window area has maximised the window.
    bool m_maximisedOnce = false;
};
