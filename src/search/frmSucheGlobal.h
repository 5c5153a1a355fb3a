#pragma once

#include "core/db/Recordset.h"
#include "core_ui/ControlTable.h"
#include "search/CollectionKEY.h"
#include "search/OutputStatements.h"
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/SearchPickLists.h"
#include "search/SearchStatements.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class ChildActivation;
class frmRtf;
class DataCombo;
class ListView;
class QCheckBox;
class QEvent;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidgetItem;
namespace mHelper {
class ValueTable;
}

// The global search window ("Recherche"): criteria tabs of every record
// kind on the left, the readable criteria text with the live count or the
// result list on the right, the search and output buttons along the
// bottom. One window per search kind (1 features, 2 find groups, 3 single
// finds, 4 sources, 5 museum objects); showSearch sets the kind up.
class frmSucheGlobal : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString DetailID READ detailID WRITE setDetailID)
public:
    explicit frmSucheGlobal(QWidget *parent = nullptr);
    ~frmSucheGlobal() override;

    // The result frame's left in its normal view, in twips.
    static constexpr int kResultFrameLeft = 8100;

    // --- window state (names shared by the search code) ---
    qint16 SearchKind = 0;
    bool NoCritUpdate = false;
    // The shared builder (SearchSQL), the criteria lines (CritText,
    // CritCount) and the collect run.
    SearchCriteria criteria;
    QString ResultSQL;
    Recordset rsResult;
    QString MapSQL;
    QString EFundIDSQL;
    QString FuPuIDs;
    bool LVKeyDown = false;
    qint32 MaterialKlasse = 0;
    QString BfnListSQL;
    QString FndGrpListSQL;
    // The keyed collections of the ticked detail, restoration and
    // requirement lists and their criteria lines, by name (colDetails,
    // colRestBearb, colAnforderungen, colDetailText, colRestText,
    // colAnforderungText). Items are texts; an id collection's entry
    // holds the row's id as its item and key, except a detail ticked by
    // name ("Materialübergreifend"), whose item is the entry's text.
    QHash<QString, CollectionKEY> collections;
    // The stored choice of each criteria combo, by the combo's name.
    QHash<QString, QString> storedChoices;

    QString detailID() const { return m_detailID; }
    void setDetailID(const QString &id) { m_detailID = id; }

    // --- opening and set-up ---
    Q_INVOKABLE void showSearch(int kind);
    void resetSearch();
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();

    // The first sentence and the whole help text of a kind; the title, the
    // caption of its window.
    static QString helpText(int kind);
    static QString titleOf(int kind);

    // --- controls ---
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    // The names of the window's controls in their tab order.
    static QStringList controlOrder();
    // The snapshot of the criteria controls the criteria builders read.
    SearchFormState formState() const;

    // --- layout ---
    // The places (twips) the resize layout moves, by control name.
    using Arrangement = QHash<QString, QRect>;
    // The resize layout: window size, the current places, the screen's
    // twips per pixel and the frame margin (twips) give the new places.
    static Arrangement arrangeControls(const QSize &windowTwips, Arrangement places,
                                       int twipsPerPixel, int frameMargin);
    void arrangeControls();

    // --- searches ---
    void searchBefunde(bool countOnly, bool save);
    void searchFunde(bool countOnly, bool save);
    void searchEinzelfunde(bool countOnly);
    void SearchQuellen(bool countOnly);
    void SearchObjekte(bool countOnly);
    void runCurrentSearch();
    void showResultsInFuPu();
    QString getCriteriaDescription() const;
    // What the search of this window depends on besides the criteria.
    SearchRunContext runContext() const;

    // --- tab set-up ---
    void initTabBFN();
    void initTabFnd();
    void initTabEFund();
    void initTabQ();
    void initTabObj();

    void chkDontshow_Click();

    // --- live count and search commands ---
    // The collect run on the window's controls; "Suche speichern" follows
    // whether a criterion was found.
    void collectSearchCriteria();
    // The criteria-changed handler: collect, show the criteria text and the
    // live count (the kind's total without criteria). "" while NoCritUpdate.
    QString updateCriteria();
    void showTotalCount();
    // Rows of the table (those matching where, a condition of the
    // program's own); 0 without an answer.
    static qint64 countTable(const QString &table, const QString &where = QString());
    void cmdAddCrit_Click();
    void cmdAnzeigen_Click();
    // How many collections updateCriteria ran (not counting suppressed calls).
    int criteriaUpdates() const { return m_criteriaUpdates; }
    // How many count statements the live count ran.
    int countRuns() const { return m_countRuns; }

    // --- result id lists ---
    void cmdSaveResult_Click();
    void btnLoadListBFN_Click();
    void btnLoadList_Click();
    void LoadResListBFN();
    void LoadResListFndGrp();

    // --- result list ---
    void LVFndAnzeige_ColumnClick(int column);
    void LVFndAnzeige_ItemClick();
    // True when the key was taken (Ctrl+C copies the selected rows).
    bool LVFndAnzeige_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void LVFndAnzeige_KeyUp();
    void LVFndAnzeige_LostFocus();
    // Positions in pixels of the list's item area.
    void LVFndAnzeige_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift,
                                const QPoint &pos);
    void LVFndAnzeige_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift,
                              const QPoint &pos);
    void LVFndAnzeige_DblClick();
    void FrameFndResult_DblClick();
    void FrameFndResult_MouseMove();
    // Opens the record DetailID names in its record window.
    void openResult();
    // Rows of the list (columns from 0, rows from 1) as Ctrl+C copies them:
    // without the id column, cells separated by tabs, a line break inside a
    // cell as ";", each row ending in CR LF.
    static QString copiedRowsText(const mHelper::ValueTable &rows);
    // The document number of the record window of a search kind; 0 for none.
    static qint16 recordDocument(int kind);

    // --- output of results (frmSucheGlobal_output.cpp) ---
    void cmdAusgabe_Click();
    void btnSortOKBFN_Click();
    void btnSortOK_Click();
    void btnEFPrint_Click();
    void btnPrintList_Click();
    void cmdAsgPrint_Click(int index);
    void btnCancelBfnAusgabe_Click();
    void btnCancelAusgabeFnd_Click();
    void btnCancelAusgabeEFund_Click();
    void chkAusgabeFelder_Click(int index);
    void chkAusgabeFelderBFN_Click(int index);
    bool printEFundResult();
    bool printFundResult();
    void resultFromFirstRow();
    void printQuellenResult();
    bool setFieldsForPrintEFList();
    bool setFieldsForAsg();
    // The id condition and the excavation condition of the result.
    QString getFoundIDs();
    QString getFoundAsgIDs();
    // The output frames as the statements and options read them.
    OutputStatements::OutputFrameState outputFrameState() const;
    // The criteria line of the catalogues.
    QString outputFirstLine(bool prefixAlways) const;

    // --- mapping (frmSucheGlobal_mapping.cpp) ---
    void cmdKartierung_Click();

    // --- saved searches (frmSucheGlobal_persist.cpp) ---
    void cmdSaveSearch_Click();
    void cmdLoadSearch_Click();
    void saveQuery();
    void loadQuery();
    // The entries of the section, each "key=value", joined by NUL; "" when
    // the file or the section is missing or empty.
    static QString readIniSection(const QString &fileName, const QString &section);

    // --- the criteria readers on the window's snapshot ---
    void getSearchCriteriaBFN() { criteria.getSearchCriteriaBFN(formState()); }
    void getSearchCriteriaAufnahme() { criteria.getSearchCriteriaAufnahme(formState()); }
    void getSearchCriteriaEFund() { criteria.getSearchCriteriaEFund(formState()); }
    void getSearchCriteriaQuellen() { criteria.getSearchCriteriaQuellen(formState()); }
    void getSearchCriteriaObj() { criteria.getSearchCriteriaObj(formState()); }
    void suchBfnSQL() { criteria.suchBfnSQL(formState()); }
    void addCriteriaText(const QString &label, const QString &value)
    {
        criteria.addCriteriaText(label, value);
    }
    void addDetailCriteriaText() { criteria.addDetailCriteriaText(formState()); }
    void addObjCriteriaText() { criteria.addObjCriteriaText(formState()); }

    // --- record pick lists (frmSucheGlobal_picklists.cpp) ---
    // Each refills its combo from the kept values of its parents.
    void fillDCAsg();
    void fillDCAsgBFN();
    void fillDCAsgFnd();
    void fillDCAsgQ();
    void fillDCBfnNr();
    void fillDCBefStratBFN();
    void fillDCBfnNrFnd();
    void fillDCBfnNrQ();
    void fillDCSchnitt();
    void fillDCSchnittBFN();
    void fillDCSchnittFnd();
    void fillDCSchnittQ();
    void fillDCFlaeche();
    void fillDCFlaecheBFN();
    void fillDCFlaecheFnd();
    void fillDCFlaecheQ();
    void fillDCKomplex();
    void fillDCKomplexBFN();
    void fillDCKomplexFnd();
    void fillDCKomplexQ();
    void fillDCBauPhase();
    void fillDCBauPhaseBFN();
    void fillDCBauphaseFnd();
    void fillDCPhaseQ();
    void fillFndNrQ();
    void fillDCEFund();
    void fillCBUserQ();

    // --- classification cascade of the single-find tab ---
    void chkMaterial_Click(int index);
    void DCGattung_Change(int index);
    void DCGattung_Click(int index);
    void DCForm_Change(int index);
    void DCDetailAuswahl_Change(int index);
    void cbNutzung_Change();
    void cbNutzung_Click();
    void fillCbNutzung();
    void DCEigensHaupt_Change();
    void DCEigensUnter_Change();
    void DCMasse_Change(int index);

    // --- checked detail lists ---
    void LVDetail_ItemCheck(QTreeWidgetItem *row);
    void LVFunktion_ItemCheck(QTreeWidgetItem *row);
    void LV_Rest_ItemCheck(QTreeWidgetItem *row);
    void LVAnforderungen_O_ItemCheck(QTreeWidgetItem *row);
    // Fills LVDetail (members 0, 1) or LVFunktion (member 2) with the
    // details of the entry chosen in DCDetailAuswahl(index).
    void setzeDetails(int index, ListView *list);
    // Ticks the rows whose ids the collection holds; no tick handler runs.
    void leseDetails(const CollectionKEY &collection, ListView *list);
    // The material box just ticked (0-5, -1 none).
    void resetMaterialDetails(int index);
    void clearDetailCriteria();
    void chkRest_Click();
    // How many user ticks reached a tick handler.
    int tickRuns() const { return m_tickRuns; }

    // --- museum-object tab ---
    qint32 fillAusstellungen();
    void fillCBAnforderung();
    void CBAnforderung_O_Change();
    void CBAnforderung_O_Click();
    void CBAusstellungen_O_Change();
    void CBAusstellungen_O_Click();
    void chkWurdeVerliehen_O_Click();
    void chkIstVerliehen_O_Click();
    void chkExtern_O_Click();

    // --- lookup pick lists (frmSucheGlobal_lookups.cpp) ---
    void fillDCStratBFN();
    void fillDatierung();
    void fillDCDatierungFnd();
    void fillDCDatierung();
    void fillDCAngabeBFN();
    void fillDCBfnHauptKatBFN();
    void fillDCBfnUnterKatBFN();
    void fillDCMasse();
    void fillDCEigensHaupt();
    void fillGattung(qint16 materialIndex);
    void fillDCForm(qint16 materialIndex);
    void fillDCDetailAuswahl(qint16 materialIndex);
    void fillDCDetailNutzung(qint16 usageKind);
    void fillLVQKategorien();
    void fillLVQKatEFBFN();
    void fillDCKategorieQ();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void wireControls();
    void placeCriteriaOverResult();
    void clearFindResult();
    void setButtonsEnabled(bool on);
    void showCount(qint64 count);
    void nothingFound(bool releaseResult);
    // One run of the kind's statements; false when a statement did not run.
    void runSearch(int kind, bool countOnly, bool save);
    void listResult(int kind, const SearchStatements &st, Recordset list);
    // The ids of "Ergebnis speichern" (kinds 1 and 2).
    void saveResultIds(Recordset ids);
    // Asks for a list file and gives its condition in *condition; a cancel
    // or a read the user left keeps it.
    void loadResultList(bool features, QString *condition);
    void toggleResultList(const char *button, bool features, QString *condition);
    // The handlers and start values of the output frames, the mapping and
    // the saved-search buttons.
    void wireOutput();
    void wirePersist();
    // The catalogue's document window: a new one from the opener.
    frmRtf *newDocumentWindow();
    // The Enter key and focus checks of the criteria boxes.
    void wireCriteriaChecks();
    // The mouse and key handlers of the result list and its frame.
    void wireResultList();
    bool resultListEvent(QObject *watched, QEvent *event);


    // --- pick lists ---
    void runRecordFiller(const QString &filler);
    // Binds the combo to the fill's rows, or leaves it without rows when
    // the fill has no statement or its statement yields no recordset.
    // The combo's own change handler does not run.
    void bindPickList(const QString &combo, const SearchPickLists::Fill &fill);
    // The parent as a filler reads it: the combo's match and its kept value.
    SearchPickLists::Parent pickListParent(const QString &combo) const;
    // Fills a source-category check list and checks every row.
    void fillCategoryList(const char *list, bool singleFindTab);

    // --- criteria combos (frmSucheGlobal_combos.cpp) ---
    void wirePickLists();
    // The change of a data-bound criteria combo: its kept value, then its
    // steps. Not while a filler or a handler of the window sets it.
    void pickListChanged(const QString &combo);
    // The steps after the kept value was stored: the refills of the lists
    // below it and the criteria update. fromDelete: the Delete key emptied
    // it (the feature excavation then refills without its match test).
    void pickListSteps(const QString &combo, bool fromDelete);
    // The Delete key (key down; key up in the area combos).
    bool pickListKey(const QString &combo, QEvent *event);
    void pickListDelete(const QString &combo);
    void DCKurzAnspracheBFN_Steps();
    void DCStratBFN_Steps();
    // The sub-datings of member 1 after a change of member 0.
    void datingCascade(const QString &main, const QString &sub, bool withPeriodFilter);
    void chkMaterialFnd_Click(int index);
    void CBUserQ_Change();
    void CBUserQ_Click();
    // --- classification of the single-find tab (frmSucheGlobal_material.cpp) ---
    void wireClassification();
    // The sub-form list after a change of DCForm(index).
    void formCascade(int index);
    // Sets a combo's bound value and text (and the kept value) to empty
    // without running its change handler.
    void emptyPickList(const QString &combo, bool withoutRows);
    // --- checked lists (frmSucheGlobal_details.cpp) ---
    void wireDetailLists();
    // Fills a check list from the statement: two columns (" " and the
    // caption), rows unticked.
    void fillCheckList(ListView *list, const QString &sql,
                       const QString &caption = QStringLiteral("  "));
    // The id and line pair behind a check list, ticked or unticked by the user.
    void keepTick(QTreeWidgetItem *row, const QString &ids, const QString &lines,
                  const QVariant &item, const QString &line);
    // --- museum-object tab (frmSucheGlobal_museum.cpp) ---
    void wireMuseumTab();

    template <typename T> T *c(const char *name) const
    {
        return qobject_cast<T *>(m_controls.value(QLatin1String(name)));
    }

    ControlTable::Controls m_controls;
    std::unique_ptr<ChildActivation> m_activation;
    QString m_detailID = QStringLiteral("0");
    bool m_maximized = false;
    bool m_unloaded = false;
    int m_criteriaUpdates = 0;
    int m_countRuns = 0;
    // Above 0 while a filler or a handler of the window sets a criteria
    // combo: its change handler then does nothing.
    int m_pickListSetting = 0;
    // Above 0 while the window ticks or fills a check list itself: the
    // tick handlers then do nothing.
    int m_tickSetting = 0;
    int m_tickRuns = 0;
    // The owner's text the last criteria update of CBUserQ saw.
    QString m_userQText;
    // The folder the list dialog showed last.
    QString m_listFolder;
    // The order the next header click sorts the result list in.
    bool m_sortAscendingNext = true;
    // The next release of the mouse on the result list ends a double click.
};
