#pragma once

#include "StammEditor.h"

class DataCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The form-and-function master-data editor: ten pick lists (forms,
// functions, measures with units, datings with years, storage locations,
// staff status, kinds of excavation, feature details and descriptions,
// source categories), each as a main list and, for some, a sub list of the
// children of the chosen main entry.
class frmStammFormFunktion : public StammEditor
{
    Q_OBJECT
public:
    struct RunState
    {
        qint16 startKategorie = 0;
        qint32 maxSortierung[2] = {};
        qint32 minSortierung[2] = {};
        double aktTypNr = 0;
    };
    static RunState &runState();

    static void showForm();
    static void showFunktion();
    static void showMasse();
    static void showDatierung();
    static void showStandort();
    static void showMAStatus();
    static void showObjektart();
    static void showBefAngabe();
    static void showBefAnsprache();
    static void showQuellenKat();

    // The category number of a category 0 .. 9 (600 for the four storage
    // kinds); 0 for any other.
    static qint32 typNrOf(int kategorie);

    // Loads the window on the stored category (the window opener's way).
    explicit frmStammFormFunktion(QWidget *parent = nullptr);
    ~frmStammFormFunktion() override;

    qint32 getTypNr() const;
    void setLayout(int kategorie);
    void initTxtSort();
    void showAendern(const QString &text);
    void hideAendern();
    void fillAll();
    void fillDC(DataCombo *list, qint32 typNr);
    void fillDCUnter(DataCombo *list, qint32 parentID);

    void btnFndNeu_Click(int index);
    void btnEditFnd_Click(int index);
    void aendernAnsprache();
    void btnLoeschenFndMat_Click(int index);
    void btnMove_Click(int index, bool up);
    void cmdSort_Click(int index);
    void btnListeEinlesen_Click(int index);

    int kategorie() const;

protected:
    StammRecords::MaterialTable clickedMaterialTable() const override;
    void done(int result) override;

private:
    void build();
    void load();
    void DCDetailHaupt_Change();
    void DCDetailUnter_Change();
    void showDatierungJahre(int level);
    void showMasseinheit(qint32 auswahlID);
    void lockFixedQuellenKat();
    void newEntryMain(DataCombo *list, qint32 type, qint32 parentID, qint32 position);
    void newEntryUnter(DataCombo *parentList, const QString &parentID, DataCombo *list, qint32 type,
                       qint32 fixedParent, qint32 position);
    QLineEdit *textBox(QWidget *parent, const QString &name, const QRect &rect);

    QGroupBox *frameTitel = nullptr;
    QGroupBox *FrameDetail = nullptr;
    QRadioButton *optKat[10] = {};
    QLabel *lblHaupt = nullptr;
    QLabel *lblUnter = nullptr;
    DataCombo *DCDetailHaupt = nullptr;
    DataCombo *DCDetailUnter = nullptr;
    QLineEdit *txtSort[3] = {};
    QLineEdit *txtVon[2] = {};
    QLineEdit *txtBis[2] = {};
    QLabel *lblNix[2] = {};
    QLabel *lblPos[2] = {};
    QLineEdit *txtMasseinheit[2] = {};
    // Indexes 3 (main level) and 4 (sub level).
    QPushButton *btnFndNeu[5] = {};
    QPushButton *btnEditFnd[5] = {};
    QPushButton *btnLoeschenFndMat[5] = {};
    QPushButton *btnListeEinlesen[5] = {};
    // Indexes 0 (main level) and 1 (sub level).
    QPushButton *btnHoch[2] = {};
    QPushButton *btnRunter[2] = {};
    QPushButton *cmdSort[2] = {};

    QString aktHauptID;
    QString aktUnterID;
};
