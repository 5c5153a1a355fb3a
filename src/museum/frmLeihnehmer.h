#pragma once

#include "museum/LoanRegisterWindow.h"

#include <QPointer>

class ListView;
class QComboBox;
class QFrame;
class QLineEdit;

// The register of borrowing institutions: name and address, head and
// contact person, remarks, and the exhibitions held by the institution. The
// 18 boxes stand for the table's columns 1 to 18 in their order. One
// instance, maximised in the window area. Edits of a stored borrower are
// saved with "Speichern", new ones with "OK".
class frmLeihnehmer : public LoanRegisterWindow
{
    Q_OBJECT
public:
    explicit frmLeihnehmer(QWidget *parent = nullptr);
    ~frmLeihnehmer() override;

    // Shows the window (made when needed) with the focus and, when the shown
    // record may be left, goes to borrower lnId.
    static bool showLN(qint32 lnId);
    // Shows the window with the focus and starts a new borrower, unless one
    // is being added already (its typed boxes stay).
    static bool showNewLN();
    static frmLeihnehmer *openWindow();
    // Shows the window on its first borrower (adding when there is none).
    static frmLeihnehmer *showWindow();

    Q_INVOKABLE void geheZu(qint32 lnId);
    bool leseDaten() override;
    bool SchreibeDaten() override;
    void clearTxtBoxes();
    // The exhibitions of the shown borrower.
    void FillAusstellung();

    void btnGehZu_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    QString changedTitle() const override;
    QString deleteQuestion() const override;
    void prepareNewRecord() override;
    bool isReferenced() override { return isLNInLeihvertrag(); }
    QString referencedText() const override;
    void fillGoTo() override { fillLNID(); }
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillLNID();
    bool isLNInLeihvertrag();
    void openSelectedAusstellung();

    QFrame *frameInstitution = nullptr;
    QFrame *frameLeitung = nullptr;
    QFrame *frameAnsprechpartnder = nullptr;
    QFrame *frameausstellung = nullptr;
    QFrame *frameBar = nullptr;
    // Box i holds column i + 1 of the borrower's row.
    QLineEdit *txtMitarbeiter[18] = {};
    ListView *LVausstellung = nullptr;
    QComboBox *CBLNGeheZu = nullptr;
    QPushButton *btnGehZu = nullptr;
    QPushButton *btnMailLT = nullptr;
    QPushButton *btnMailAp = nullptr;
};
