#pragma once

#include "museum/LoanRegisterWindow.h"
#include "museum/ObjectListQuery.h"

#include <QPointer>
#include <QRect>

class ListView;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;

// The register of exhibitions objects are lent for: name, borrowing
// institution, four dates, a contact person at the borrower, a description
// and remarks, and below them the objects of every loan made for the
// exhibition. One instance, maximised in the window area. Edits of a stored
// exhibition are saved with "Speichern", new ones with "OK".
class frmAusstellung : public LoanRegisterWindow
{
    Q_OBJECT
public:
    explicit frmAusstellung(QWidget *parent = nullptr);
    ~frmAusstellung() override;

    // Shows the window (made when needed) with the focus and, when the shown
    // record may be left, goes to exhibition id (0: stays on the first).
    static bool showAusstellung(qint32 id);
    // Shows the window and starts a new exhibition of borrower lnId (a new
    // one already pending only takes the borrower); false, and the window
    // closes, when the shown record's edits could not be stored.
    static bool showNewAusstellung(qint32 lnId);
    // The open window, if any.
    static frmAusstellung *openWindow();

    Q_INVOKABLE void geheZu(qint32 AusstellungID);
    bool leseDaten() override;
    bool SchreibeDaten() override;
    void clearTxtBoxes();
    // The go-to list of exhibitions.
    void FillAusstellung();
    // The objects of all loans made for the shown exhibition.
    void FillObjectList();

    void btnGehZu_Click();
    void btnMailAp_Click();
    void geheZuObjekt();

    // The object last hit by the mouse in the list ("" for none), and the
    // find groups of the listed objects (the finds window's list).
    QString aktObjID;
    ObjectListQuery::Statement fndGrpListSQL;

    // The places (in twips) of the data frames, the object frame and its
    // list and the button bar for the window's inner size.
    struct Layout
    {
        QRect frameObj, list, bar;
    };
    static Layout layoutFor(int widthTwips, int heightTwips);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    QString changedTitle() const override;
    QString deleteQuestion() const override;
    void prepareNewRecord() override;
    bool isReferenced() override { return isAusstellungInLeihvertrag(); }
    QString referencedText() const override;
    void fillGoTo() override { FillAusstellung(); }
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillCBLN();
    bool isAusstellungInLeihvertrag();
    // Writes one date box into its column; false (after its message) when
    // the box holds no date.
    bool writeDateBox(QLineEdit *box, const char *column, const char *label);
    void markEdited();

    QFrame *FrameAusstellung = nullptr;
    QFrame *frameAnsprechpartnder = nullptr;
    QFrame *frameObj = nullptr;
    QFrame *frameBar = nullptr;
    QLineEdit *txtBez = nullptr;
    QComboBox *cbLeihnehmer = nullptr;
    QLineEdit *txtAsgVon[2] = {};
    QLineEdit *txtAsgBis[2] = {};
    QPlainTextEdit *txtBeschreibung = nullptr;
    QPlainTextEdit *txtBemerkung = nullptr;
    // Boxes 1 to 5: first and last name, telephone, mobile, e-mail.
    QLineEdit *txtMitarbeiter[6] = {};
    ListView *LVObjektliste = nullptr;
    QPushButton *btnMailAp = nullptr;
    QComboBox *CBGeheZu = nullptr;
    QPushButton *btnGehZu = nullptr;
};
