#pragma once

#include "core_ui/RecordForm.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QVariantList>

#include <map>
#include <memory>

class QComboBox;
class QFrame;
class QTreeWidget;
class QTreeWidgetItem;
class ImageView;
class QCheckBox;
class StandortTree;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class ListView;
namespace ErrPtnr {
class Scope;
}

// The record window of the museum collection: one museum object (a find
// group or a single find taken into the collection) at a time, over all
// objects or over the objects of a global search. The object's own fields
// are saved with "Speichern"; a new object is made by the new-object window,
// never by the record protocol's add.
class frmMuseum : public RecordWindow
{
    Q_OBJECT
    Q_PROPERTY(int SearchOpt READ SearchOpt WRITE setSearchOpt)
public:
    explicit frmMuseum(QWidget *parent = nullptr);
    ~frmMuseum() override;

    // Which column the object chooser lists: 0 designation, 1 box number of
    // the find's archive row, 2 other inventory number.
    int SearchOpt() const { return m_searchOpt; }
    void setSearchOpt(int option) { m_searchOpt = option; }
    // The search statement the window loaded its objects with; empty when
    // it shows all objects.
    QString filterStr() const { return m_filterStr; }
    void setFilterStr(const QString &sql) { m_filterStr = sql; }
    // True while the new-object window is loaded.
    bool creatingNew() const { return m_creatingNew; }
    void setCreatingNew(bool on) { m_creatingNew = on; }
    // True when the window shows the objects of this very search.
    Q_INVOKABLE bool showsHandOver(const QString &sql, const QVariantList &values) const
    {
        Q_UNUSED(values)
        return !m_filterStr.isEmpty() && m_filterStr == sql;
    }

    // Shows the object with this MusObj_ID (after the unsaved-changes
    // question).
    Q_INVOKABLE void geheZu(qint32 MusObjID);
    // Fills the object chooser by SearchOpt.
    Q_INVOKABLE void fillMusObjNr();
    // The exhibition chooser of the loan tab.
    void fillAusstellungen();
    // The properties list of the shown object's find.
    void writeDataInList();
    // True when the shown object may be left: each group of unsaved edits
    // (the object's fields, the store location, the loan tab) is asked
    // about in turn, and a refused save keeps the window where it is.
    bool checkChanged() override;
    // After the new-object window stored an object: all objects again, and
    // that object shown.
    void reloadAndGotoRS(qint32 newID);

    bool leseDaten() override;
    bool SchreibeDaten() override { return schreibeDaten(); }

    void btnSpeichern_Click();
    void btnAdd_Click() override;
    void btnDelete_Click() override;
    void btnGehZu_MouseUp(Qt::MouseButton button);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;
    qint32 lastEditor() const override { return m_lastUserID; }
    QString auditTable() const override;
    QString deleteQuestion() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The save of the store location and of the loan tab; false when
    // nothing was stored.
    virtual bool saveStandort();
    virtual bool saveAusleihe();

    bool standortChanged = false;
    bool ausstellungChanged = false;
    bool ausleiheChanged = false;

private:
    // Checks and writes the object's own fields; false when a check refused.
    bool schreibeDaten();
    // The save with its "geändert" audit row; false when nothing was stored.
    bool storeObject();
    void fillCombos();
    void disableAddDelete();
    void txtMuseum_Change(int index);
    // Hooks of the window's other parts (store location, find data, loans,
    // properties); each reads its part of the shown object.
    void readFundDaten();
    void readStandort();
    // The find's data: its excavation, the find group or single find with
    // its archive row, form and function. Absent rows leave the boxes empty.
    void leseDatenMassnahme(qint32 asgID);
    void leseDatenEFund();
    void leseDatenFundGrp();
    void clearFundTxtBoxes();
    // The find's row by the statement with its id bound, the find boxes
    // emptied first.
    Recordset openFindRow(ErrPtnr::Scope &scope, qint32 id, const QString &sql);
    // The excavation, number, description and box number of a find's row;
    // false when the find has no row (its boxes stay empty).
    bool readFindRow(ErrPtnr::Scope &scope, const Recordset &r, const char *numberColumn);
    // The store location and the pictures of the shown find.
    void searchStandort(qint32 standortID, bool select);
    void leseDatenBilder(qint32 category);
    // The find's boxes, labels and link images, and the properties list.
    void buildFindControls();
    // The hover text of the properties list.
    void LVFundDetails_MouseMove(const QPoint &pos);
    // Opens the objects of a table or a search into rs.
    void openAllObjects();
    QLineEdit *line(int index) const;
    QPlainTextEdit *memo(int index) const;
    QString boxText(int index) const;
    void setBoxText(int index, const QString &text);

    qint32 m_lastUserID = 1;
    qint32 fundAsgID = 0;
    qint32 fundBfnID = 0;

    int m_searchOpt = 0;
    QString m_filterStr;
    bool m_creatingNew = false;
    bool m_addDeleteLocked = false;
    // The new-object window is still to run for an empty table.
    bool m_newEntryPending = false;
    bool m_sized = false;

    QFrame *FrameNavigation = nullptr;
    QFrame *Frame_Background = nullptr;
    QTabWidget *TabStripObjekte = nullptr;
    QTabWidget *TabStripAusgabe = nullptr;
    QComboBox *CBMusObj = nullptr;
    QPushButton *btnGehZu = nullptr;
    QPushButton *cmdPrint = nullptr;
    // The txtMuseum boxes by their index.
    std::map<int, QLineEdit *> m_lines;
    std::map<int, QPlainTextEdit *> m_memos;
    QLabel *lblFund = nullptr;           // lblFieldLabel(108)
    QLabel *LinkImage[8] = {};           // 0, 1, 2, 4 to 7
    ListView *LVFundDetails = nullptr;

    // --- The tab "Bilder/Standort": the store-location tree and the pictures.
public:
    // The root locations in ComboBox400(0).
    void fillStandortCombo();
    // The tree below the root chosen in ComboBox400(0); nothing without one.
    void fillStandortTV();
    void fillStandortMainTV(QTreeWidget *tree, qint16 depth, const QString &sql,
                            const QVariantList &binds);
    void fillStandortChildTVNode(QTreeWidget *tree, QTreeWidgetItem *node, qint16 depth);
    // Selects, shows and opens the node of that location when it is in the tree.
    void selectStandortNode(qint32 standortID);
    void cmdSaveStandort_Click();
    void btnPicNext_Click();
    void btnPicPrev_Click();
    void PicBShow_DblClick();
    void PicBShow_MouseUp(int button);

private:
    void buildStandortControls(QWidget *frame);
    void buildBilderControls(QWidget *frame);
    void tvStandort_NodeClick();
    // The path of the selected location, the chosen root for a stored root
    // location, else "Kein Standort angegeben.".
    void setStandortPathLabel();
    void showCurrentPicture();
    void setPicCounter();
    // The excavation window shows that excavation (the source and find
    // windows list what belongs to the current excavation).
    static void excavationGeheZu(qint32 asgID);

    QComboBox *ComboBox400[2] = {};
    QTreeWidget *tvStandort = nullptr;
    std::unique_ptr<StandortTree> m_standortTree;
    QPushButton *cmdSaveStandort = nullptr;
    QLabel *lblStandortPfad = nullptr; // lblFieldLabel(407)
    // Set when the shown find is stored at a root location itself.
    bool m_standortIsRoot = false;
    ImageView *PicBShow = nullptr;
    QPushButton *btnPicNext = nullptr;
    QPushButton *btnPicPrev = nullptr;
    QLabel *lblQuRSCount = nullptr;
    QLabel *lblBilder = nullptr; // lblFieldLabel(400)
    Recordset rsBilder;
    QString aktBildPfad;
    // The shown picture as read from aktBildPfad, drawn again from here when
    // the box changes its size; null when none was read.
    QImage m_aktBild;
    // --- end of the tab "Bilder/Standort"

    // --- The tab "Ausleihe": exhibitions, loans, requirements, documents.
public:
    // The chosen exhibition's addresses, then the object's loan to it.
    void leseDatenAusstellung();
    void leseDatenAusleihe();
    // 1 valid period, -1 from after to, 0 a date missing or no date.
    qint32 checkLeihzeitraum() const;
    void fillLeihStatus();
    void fillEigensUnter();
    void clearAusleihe();
    void cmdChangeAusstellung_Click();
    // Saves exhibition, loan and the chosen sub-section's free text in one
    // transaction after the period and value checks; false when refused.
    bool cmdSaveReq_Click();
    void cmdPrint_Click();
    void CBEigensUnter_Change(bool byClick);
    // mode "read" puts the stored ticks into the list, "write" stores one.
    void readWriteAnforderung(ListView *list, qint32 unter, const QString &mode, qint32 entry,
                              bool ticked);
    void toggleAnforderung(QTreeWidgetItem *item);
    void LinkImage_MouseUp(int index);
    void txtMuseum208_KeyPress(int key);

private:
    void buildAusleiheControls(QWidget *frame);
    // The ids of the chosen exhibition and loan; 0 for none.
    qint32 chosenAusstellung() const;
    qint32 shownLoanID() const;
    qint32 shownObjectID() const;
    void loanEdited(int index);
    void setLoanBoxesEnabled(bool on);
    bool dokumentZuordnen(int kind);

    QComboBox *ComboBox200[2] = {};
    QPushButton *cmdChangeAusstellung = nullptr;
    QCheckBox *chkFinished = nullptr;
    QComboBox *CBEigensUnter = nullptr;
    ListView *LVDetail = nullptr;
    QPushButton *cmdSaveReq = nullptr;
    QLabel *lblVersicherung = nullptr; // lblFieldLabel(211)
    QLabel *lblLeihvertrag = nullptr;  // lblFieldLabel(212)
    Recordset rsAusstellung;
    Recordset rsAusleihe;
    // True while the tab's boxes are filled from the database.
    bool m_loanReading = false;
    // --- end of the tab "Ausleihe"

    // --- Layout: tabs, button pictures and the proportional re-layout.
public:
    void initializeButtons() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The places of the laid-out controls now, in twips (a test lays them
    // out again to compare).
    QHash<QString, QRectF> currentPlaces() const;

private:
    void initializeTabs();
    void applyPlaces(const QHash<QString, QRectF> &places);
    void moveControls();
    // --- end of the layout
};
