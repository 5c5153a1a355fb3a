#pragma once

#include "StammEditor.h"

class DataCombo;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The find master-data editor: material designations under the six main
// materials, find properties and restoration steps, each a chain of lists
// in which the entry chosen in one list selects the rows of the next.
class frmStammDaten : public StammEditor
{
    Q_OBJECT
public:
    // What the window keeps from one opening to the next in a run.
    struct RunState
    {
        qint16 startKategorie = 0;
        qint32 maxSortierung[5] = {};
        qint32 minSortierung[5] = {};
        qint32 aktSortierung[5] = {};
        double aktTypNr = 0;
    };
    static RunState &runState();

    // The entry points: store the category and show the window modally.
    static void showMaterial();
    static void showEigenschaften();
    static void showRest();

    // Loads the window on the stored category (the window opener's way).
    explicit frmStammDaten(QWidget *parent = nullptr);
    ~frmStammDaten() override;

    void showAendern(const QString &text);
    void hideAendern();
    qint32 getTypNr(qint16 level);
    void fillAll();
    void fillDC(DataCombo *list, qint32 typNr, bool topLevelOnly, qint32 parentID, qint16 level);
    void fillDCUnter(DataCombo *list, qint32 parentID, qint16 level, qint32 typNr);

    void btnFndNeu_Click(int level);
    void btnEditFnd_Click(int level);
    void aendernAnsprache();
    void btnLoeschenFndMat_Click(int level);
    void btnMove_Click(int level, bool up);
    void cmdSort_Click(int level);
    void btnListeEinlesen_Click(int level);

    int kategorie() const;
    bool ausListe() const { return m_ausListe; }

protected:
    StammRecords::MaterialTable clickedMaterialTable() const override;
    void done(int result) override;

private:
    void build();
    void load();
    void applyKategorie(int k);
    void setLayoutFor(int k);
    void fillDCMat();
    void fillDesignations();
    void checkLevel(qint16 level) const;
    void clearDataCombos();
    void clearList(DataCombo *list);
    void DCMat_Change();
    void DCMat1_Change();
    void DCMat2_Change();
    void DCEigenschaften1_Change();
    void DCEigenschaften2_Change();
    void DCEigenschaften3_Change();
    void listMouseDown(int level);
    void newEntryMain(DataCombo *list, qint32 type, qint32 parentID, qint32 position);
    void newEntryUnter(DataCombo *parentList, const QString &parentID, DataCombo *list, qint32 type,
                       qint32 fixedParent, qint32 position);
    DataCombo *levelList(int level) const;
    QString levelID(int level) const;
    qint32 levelParent(int level) const;

    QRadioButton *optKat[3] = {};
    QGroupBox *Frame1 = nullptr;
    QGroupBox *FrameHaupt = nullptr;
    QGroupBox *FrameDetail = nullptr;
    DataCombo *DCMat = nullptr;
    DataCombo *DCMat1 = nullptr;
    DataCombo *DCMat2 = nullptr;
    DataCombo *DCEigenschaften1 = nullptr;
    DataCombo *DCEigenschaften2 = nullptr;
    DataCombo *DCEigenschaften3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *lblKeramikArt = nullptr;
    QLabel *lblKeramikFarbe = nullptr;
    QLabel *lblKeramikKurz = nullptr;
    QPushButton *btnFndNeu[5] = {};
    QPushButton *btnEditFnd[5] = {};
    QPushButton *btnLoeschenFndMat[5] = {};
    QPushButton *btnHoch[5] = {};
    QPushButton *btnRunter[5] = {};
    QPushButton *cmdSort[5] = {};
    QPushButton *btnListeEinlesen[5] = {};

    QString aktMatID, aktMat1ID, aktMat2ID, aktEig1ID, aktEig2ID, aktEig3ID;
    bool m_ausListe = false;
};
