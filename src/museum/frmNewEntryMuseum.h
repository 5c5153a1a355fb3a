#pragma once

#include "core/db/clsSmartSQL.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QVariantList>
#include <QVector>

#include <functional>

class frmMuseum;
class QComboBox;
class QDateEdit;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class ListView;
class QCheckBox;

// The dialog that creates one museum object: where it comes from, what kind
// of find it is, then one frame of fields whose lists depend on each other.
// One object lives while the museum window's creatingNew holds; hiding it
// ends its modal run, and the museum window's activation runs it again.
class frmNewEntryMuseum : public QDialog
{
    Q_OBJECT
public:
    explicit frmNewEntryMuseum(frmMuseum &museum, QWidget *parent = nullptr);
    ~frmNewEntryMuseum() override;

    // Runs the museum window's dialog modally, creating it when none is
    // loaded; a second call while it runs does nothing.
    static void showFor(frmMuseum &museum);
    // The loaded dialog, if any.
    static frmNewEntryMuseum *loaded();

    // Dialog state.
    bool bExtern = false;
    bool bKomplex = false;
    int lastMassRow = 0;
    int formMargin = 0;
    clsSmartSQL smartSQL;
    QString selectedFndID;
    bool bModKeyDown = false;

    // The lists (public: the search and the creation of a find fill them).
    void fillAsgNr();
    void fillMKZNr();
    void fillAddrCB(qint16 index);
    void fillFndCB(qint16 index);
    // The statements of two fillers, as they run for the lists' present state.
    QString fndStatement(qint16 index) const;
    QString kartonStatement() const;

    void centerOnMain();
    void markMandatory(bool mark);
    void checkSaveEnabled();
    void startSearch();

    // The handlers of the field lists (each receives the list's index).
    void ComboBox100_Click(int index);
    void ComboBox100_Change(int index);
    void ComboBox100_KeyUp(int index, int keyCode);
    void ComboBox100_LostFocus(int index);
    // Calls of list handlers since the dialog was made (tests watch nesting).
    int handlerCalls() const { return m_handlerCalls; }

    // A double click on the result frame widens it over the fields or narrows it again.
    void Frame1_Click(int index);
    void cmdOKNew_Click();
    void cmdOKFndArt_Click();
    void cmdSearchNew_Click();
    void cmdNewObjekt_Click();
    void cmdChangeMassnahme_Click();
    void cmdAddCTL_Click();
    void cmdRemoveCTL_Click();
    void VScroll_Change();
    void ComboBoxMass_Click(int row);
    bool txtVal_Validate(int row);
    bool txtMuseum_Validate(int index);

    QComboBox *combo100(int index) const { return m_combo100.value(index); }

    // The search among recorded finds and its result list.
    // The bound values of smartSQL's conditions, in the order of their "?".
    QVariantList smartSQLValues;
    void getSearchCriteriaEFund();
    void getSearchCriteriaAufnahme();
    void searchEinzelfunde();
    void searchFunde();
    // The result statement of the kind, with its values, as it runs.
    QString resultStatement(bool komplex) const;
    void LVFndAnzeige_ColumnClick(int column);
    void LVFndAnzeige_MouseUp(Qt::MouseButton button, const QPoint &pos);
    void LVFndAnzeige_ItemClick();
    void LVFndAnzeige_DblClick();
    bool LVFndAnzeige_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void geheZuFund();
    // The date box's tick: a search and a new find use its date only while it is set.
    bool datePickerChecked() const;
    void setDatePickerChecked(bool on);

    // The creation of a new find and the save of the museum object.
    qint32 saveNewFndGrp();
    qint32 saveNewEFund();
    qint32 findOrAddSchnitt(qint32 asgId);
    qint32 findOrAddBefund(qint32 asgId, qint32 schnittId);
    void cmdSave_Click();
    void CommandSelect_Click();
    bool existsMusObjForFund(qint32 id, QString &name);
    bool saveNewMusObj(qint32 id);
    // Today for a new find whose date is not ticked (tests set a fixed day).
    using DateClock = std::function<QDate()>;
    static void setClock(DateClock clock);

protected:
    // Ending the dialog (its close box, Escape, a save) unloads it; a mere
    // hide keeps it loaded.
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void setScrollRange();
    void wireMassRow(int row);
    bool comboKeyPress(int index, QKeyEvent *e);
    void wireList(int index);
    void fillDatierungCB();
    void fillMassCB(int row);
    void fillMaterialUnterCB(qint16 pos);
    void fillMaterialCB();
    void fillSchnittCB();
    void fillBefundCB();
    void fillKartonCB();
    void fillFormFunktionCB(qint16 index);
    void fillAllCB();
    // The sub-entries of a lookup entry into list target.
    void fillSubList(int target, const QString &typCondition, qint32 parent);
    void emptyList(int index, bool narrow);
    void filterAsgByAddress();
    void selectById(int index, qint32 id);
    void setSizeTwips(const QSize &twips);
    void unloadState();

    frmMuseum &m_museum;
    QHash<int, QComboBox *> m_combo100;
    QComboBox *ComboBox300[2] = {};
    QHash<int, QLineEdit *> txtMuseum;
    QHash<int, QLabel *> lblFieldLabel;
    QFrame *Frame1[5] = {};
    QRadioButton *OptBtnFund[2] = {};
    QRadioButton *OptBtnKomplex[2] = {};
    QPushButton *cmdOKNew = nullptr;
    QPushButton *cmdOKFndArt = nullptr;
    QPushButton *cmdNewObjekt = nullptr;
    QPushButton *cmdSearchNew = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdChangeMassnahme = nullptr;
    QPushButton *CommandSelect = nullptr;
    QPushButton *cmdAddCTL = nullptr;
    QPushButton *cmdRemoveCTL = nullptr;
    QPlainTextEdit *txtBoxDescription = nullptr;
    QPlainTextEdit *txtBoxLit = nullptr;
    QDateEdit *DTPicker = nullptr;
    QFrame *FrameOut = nullptr;
    QFrame *FrameScroll = nullptr;
    QScrollBar *VScroll = nullptr;
    struct MassRow
    {
        QLabel *lblMass = nullptr;
        QComboBox *ComboBoxMass = nullptr;
        QLabel *lblVal = nullptr;
        QLineEdit *txtVal = nullptr;
        QLabel *lblValUnit = nullptr;
    };
    QVector<MassRow> m_rows;
    QString m_frameTitle;
    QHash<int, int> m_lastIndex;
    // Search, result list and creation.
    void wireResultList();
    void showResults(bool komplex);
    // Closes the pop-up of a result row, if this dialog shows one.
    void closeRowPopup();
    // The mouse at pos over the result list: a pop-up goes once its row is left.
    void rowPopupMouseMove(const QPoint &pos);
    void tellFindIsMusObj(const QString &name);
    struct FindPlan;
    void planSchnitt(FindPlan &p);
    void planBefund(FindPlan &p);
    bool planFndGrp(FindPlan &p);
    QDate newFindDate() const;
    void writeSchnittBefund(FindPlan &p);
    qint32 writeFndGrp(FindPlan &p);
    void writeArchiv(qint32 id, int art, const QString &label);
    qint32 runCreation(const QString &declaration, const std::function<qint32()> &write);
    QPlainTextEdit *txtMuseumOwner = nullptr; // txtMuseum(1): the owner, several lines
    QCheckBox *m_dateCheck = nullptr;
    bool m_sortAscendingNext = true;
    // The result row whose pop-up shows (its first column), empty while none.
    QString m_popupRow;
    int m_handlerCalls = 0;
    int m_depth = 0;
    bool m_filling = false;
};
