#pragma once

#include "core/db/Recordset.h"
#include "core_ui/ControlTable.h"
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/SearchStatements.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class ChildActivation;
class DataCombo;
class ListView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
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
    // colAnforderungText).
    QHash<QString, QList<SearchFormState::KeyedEntry>> collections;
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
    // The Enter key and focus checks of the criteria boxes.
    void wireCriteriaChecks();
    // The mouse and key handlers of the result list and its frame.
    void wireResultList();
    bool resultListEvent(QObject *watched, QEvent *event);

    // Fillers of the criteria lists (pick lists, lookup lists, detail lists
    // and the museum-object tab); they fill their lists once those are built.
    void fillDCAsgBFN() {}
    void fillDCAngabeBFN() {}
    void fillDCStratBFN() {}
    void fillLVQKatEFBFN() {}
    void fillDCKomplexBFN() {}
    void fillDCBauPhaseBFN() {}
    void fillDCBfnHauptKatBFN() {}
    void fillDatierung() {}
    void fillDCAsgFnd() {}
    void fillDCDatierungFnd() {}
    void fillDCKomplexFnd() {}
    void fillDCBauphaseFnd() {}
    void fillDCAsg() {}
    void fillDCDatierung() {}
    void fillDCMasse() {}
    void fillDCEigensHaupt() {}
    void resetMaterialDetails(int) {}
    void fillLVQKategorien() {}
    void fillDCKomplex() {}
    void fillDCBauPhase() {}
    void fillDCAsgQ() {}
    void fillDCKategorieQ() {}
    void fillCBUserQ() {}
    void fillDCKomplexQ() {}
    void fillDCPhaseQ() {}
    void fillAusstellungen() {}
    void fillCBAnforderung() {}
    void fillCbNutzung() {}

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
    // The folder the list dialog showed last.
    QString m_listFolder;
    // The order the next header click sorts the result list in.
    bool m_sortAscendingNext = true;
    // The next release of the mouse on the result list ends a double click.
    bool m_endsDoubleClick = false;
};
