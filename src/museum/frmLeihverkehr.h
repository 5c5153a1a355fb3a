#pragma once

#include "core_ui/RecordForm.h"
#include "museum/ObjectListQuery.h"

#include <QDateTime>
#include <QPointer>
#include <QRect>

#include <functional>

class ListView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidgetItem;

// The loans of museum objects: a loan's name and protocol, its borrower and
// exhibition with their details, the single finds that travel with it (with
// the sum of their insurance values), its sources, and the list of all loans
// to go to. The window keeps the ids of all loans in ID_Rs and the loan at
// its position in rs. One instance, maximised in the window area. Edits of a
// stored loan are saved with "Änderung speichern", a new one with "OK".
class frmLeihverkehr : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmLeihverkehr(QWidget *parent = nullptr);
    ~frmLeihverkehr() override;

    // Shows the one window (made and loaded when needed) with the focus;
    // null when its loading closed it.
    static frmLeihverkehr *showWindow();
    static frmLeihverkehr *openWindow();

    bool leseDaten() override;
    bool SchreibeDaten() override;
    void clearTxtBoxes();
    void btnSpeichern_Click();

    // The list of all loans.
    void fillLVLV();
    // Makes loan LVID the current one (after the unsaved-changes question).
    void GeheZuLV(qint32 LVID);
    // Goes to the loan of a row of the list of loans; the hover pop-up
    // closes.
    void geheZuLVItem(QTreeWidgetItem *item);

    // The sources of the shown loan.
    void fillQuellen();
    // Opens the source window on the loan's sources, positioned on the
    // source of item when there is one.
    void showQuelle(QTreeWidgetItem *item);
    void cmdQuellen_Click();

    // The borrower and exhibition choosers and their info texts.
    void fillCBLN();
    void fillCBAusst();
    void fillLNText(qint32 id);
    void fillAusstText(qint32 id);
    void cmdNeuLN_Click();
    void cmdBearbeitenLN_Click();
    void cmdNeuAusstellung_Click();
    void cmdEditAusstellung_Click();

    // The standard actions and the store-location marks of the loan's
    // objects.
    void fillCBVorgang();
    void setzeStandortLeihnehmer();
    void setzeStandortArchiv();
    void cmdAddAktion_Click();

    // The loan's objects: the list with the sum of their insurance values,
    // adding the temporary list's single finds, the go-to and the print.
    void FillObjectList();
    void addFromTmpList();
    void geheZuObjekt();
    void cmdPrintList_Click();

    // The object last hit by the mouse in the object list ("" for none),
    // the find groups of the listed objects (the finds window's list) and
    // the loan's single finds (printing, store-location marks).
    QString aktObjID;
    ObjectListQuery::Statement fndGrpListSQL;
    ObjectListQuery::Statement eFndListSQL;

    // The clock of the protocol lines; tests pin it.
    static void setClockForTests(std::function<QDateTime()> clock);

    // The places (in twips) of the window's frames for its inner size: the
    // three data frames above, the object frame with its list and its row of controls, the
    // frames of the list of loans and of the sources with their lists, and
    // the button bar.
    struct Layout
    {
        // The loan, borrower and exhibition frames side by side.
        QRect top[3];
        QRect frameObj, objList, objRow;
        QRect frameVertraege, vertraegeList;
        QRect frameQuellen, quellenList, quellenButton;
        QRect bar;
    };
    static Layout layoutFor(int widthTwips, int heightTwips);

protected:
    void Form_Load() override;
    Recordset openRecord(const FieldValue &id) override;
    QString changedTitle() const override;
    QString changeAuditTable() const override { return QStringLiteral("tbLeihvertrag"); }
    QString auditTable() const override { return QStringLiteral("tbLeihvertrag"); }
    QString deleteQuestion() const override;
    bool checkChangedOnClose() const override { return true; }
    void prepareNewRecord() override { clearTxtBoxes(); }
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void applyLayout();
    void markEdited();
    // The id of the shown loan; 0 while none is stored.
    qint32 shownLoanId() const;
    // The row of the shown loan selected in the list of loans.
    void markShownLoan();
    // Enables what needs a stored loan (adding objects, printing).
    void enableStoredLoanCommands();
    void cbLeihnehmer_Click();
    void cbAusstellung_Click();
    void borrowerKeyReleased(int key);
    void objectListMouseUp(Qt::MouseButton button);
    void copySelectedObjects();
    void setStandort(qint32 standortId);

    QFrame *frameLeihvorgang = nullptr;
    QFrame *frameLeihnehmer = nullptr;
    QFrame *frameAusstellung = nullptr;
    QFrame *frameObj = nullptr;
    QFrame *frameVertraege = nullptr;
    QFrame *frameQuellen = nullptr;
    QFrame *frameBar = nullptr;
    QLineEdit *txtLeihvorgang = nullptr;
    QPlainTextEdit *txtProt = nullptr;
    QComboBox *cbLeihnehmer = nullptr;
    QPlainTextEdit *txtLN = nullptr;
    QPushButton *cmdNeuLN = nullptr;
    QPushButton *cmdBearbeitenLN = nullptr;
    QComboBox *cbAusstellung = nullptr;
    QPlainTextEdit *txtAusstellung = nullptr;
    QPushButton *cmdNeuAusstellung = nullptr;
    QPushButton *cmdEditAusstellung = nullptr;
    QComboBox *cbVorgang = nullptr;
    QPushButton *cmdAddAktion = nullptr;
    ListView *LVObjektliste = nullptr;
    QLabel *lblSummeCaption = nullptr;
    QLabel *lblSumme = nullptr;
    QPushButton *cmdAddFromList = nullptr;
    QPushButton *cmdPrintList = nullptr;
    ListView *LVQuellenFndSt = nullptr;
    QPushButton *cmdQuellen = nullptr;
    ListView *LVLeihvertraege = nullptr;
    QPointer<QWidget> m_loadSplash;
    bool m_maximized = false;
};
