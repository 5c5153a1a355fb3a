#pragma once

#include "core_ui/RecordForm.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <initializer_list>

class ExListView;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;

// The excavation record: one row of tbAusgrab at a time, stepped through by
// the list of the excavations in scope. Its fields, the staff and source
// lists, the release to users and the structure trees.
class frmAsgEingabe : public RecordWindow
{
    Q_OBJECT
    Q_PROPERTY(QString DcAsgZusatz_BoundText MEMBER DcAsgZusatz_BoundText)
public:
    explicit frmAsgEingabe(QWidget *parent = nullptr);

    Q_INVOKABLE bool leseDaten() override;
    Q_INVOKABLE bool SchreibeDaten() override;
    Q_INVOKABLE bool checkChanged() override;
    // Stores the edits of the shown excavation.
    void btnSpeichern_Click();
    // Starts adding an excavation as a click on the add button does.
    Q_INVOKABLE void ClickBtnAdd();
    // Empties the boxes and lists for a new excavation.
    Q_INVOKABLE void clearAll();
    // Who may change what: setEditRights by the general right (the add
    // button included), setRecordEditRights by the shown excavation's release.
    void setEditRights();
    void setRecordEditRights();

    void btnAdd_Click() override;
    void btnDelete_Click() override;
    void moveButton_Click(const QString &name) override;

    // Brings the window onto excavation iAsgID (0 does nothing).
    Q_INVOKABLE void geheZu(qint32 iAsgID);
    // Fills the go-to list.
    Q_INVOKABLE void fillAsgNr();
    // The staff, unlinked-source, supplement-number and release lists.
    Q_INVOKABLE void MAListFuellen();
    void fillQuellen();
    void fillAsgZusatzNr();
    void fillBenutzerFreigabe(bool show);

    QString DcAsgZusatz_BoundText;

    // The places (in twips, relative to their containers) the controls take
    // for a window of outer size W × H with the frame margin M; design holds
    // the places before the layout (designRects() for a new window). Only the
    // controls the layout moves are in the result.
    static QHash<QString, QRect> layoutFor(int W, int H, int M,
                                           const QHash<QString, QRect> &design);
    static QHash<QString, QRect> designRects();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    Recordset openRecord(const FieldValue &id) override;
    qint32 lastEditor() const override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;
    void afterSave(bool added) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool previewKey(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void packOptionRow(std::initializer_list<const char *> names);
    void moveControls();
    void markChanged();
    bool isAdding() const;
    void fillCBDatierung();
    void fillCBDatierung2(qint32 mainID);
    void fillCBObjectArt();
    void fillCBMassnahmeArt();
    void FillEPSG();
    // Stores the row SchreibeDaten filled, with the time stamp, the pictures'
    // coordinate system and the audit row, all or nothing.
    bool storeChangedRow();
    bool mayWriteStored() const;
    // The owner of a museum excavation (FndStID -1) holding the museum
    // right may change it whatever his other rights say.
    bool isMuseumOwner() const;
    void applyEditRights(bool allowed, bool withAdd);
    // The id list of this variant of the program.
    QString idListQuery() const;
    void setConfiguredCaptions();
    void showMonumentType();
    // The value an empty box takes from the current find spot's register
    // row (an empty text outside the find-spot variants).
    QString findSpotDefault(const char *column) const;
    void lblFieldLabel_MouseUp(int index, Qt::MouseButton button);
    QWidget *ctl(const char *name) const { return m_ctl.value(QLatin1String(name)); }

    QHash<QString, QWidget *> m_ctl;
    QFrame *Frame1 = nullptr;
    QFrame *FrameNavigation = nullptr;
    QLineEdit *txtAsgTxt = nullptr;
    QLineEdit *txtAsgAusgraeber = nullptr;
    QLineEdit *txtAsgOrt = nullptr;
    QLineEdit *txtAsgRegBez = nullptr;
    QLineEdit *txtAsgStadt = nullptr;
    QLineEdit *txtAsgStr = nullptr;
    QLineEdit *txtAsgKreis = nullptr;
    QLineEdit *txtAsgVon = nullptr;
    QLineEdit *txtAsgBis = nullptr;
    QLineEdit *txtJahrVon = nullptr;
    QLineEdit *txtJahrBis = nullptr;
    QLineEdit *txtKNr = nullptr;
    QLineEdit *txtMKZNummer = nullptr;
    QPlainTextEdit *txtBemerkung = nullptr;
    QComboBox *CBObjektArt = nullptr;
    QComboBox *CBDatierung = nullptr;
    QComboBox *CBDatierung2 = nullptr;
    QComboBox *CBMassnahme = nullptr;
    QComboBox *CBEPSG = nullptr;
    QComboBox *CBAsgNr = nullptr;
    QRadioButton *optZeit[2] = {};
    QPushButton *btnSpeichern = nullptr;
    QPushButton *btnFreigabe = nullptr;
    QPushButton *btnGehZu = nullptr;
    QPushButton *btnTvAsgAkualisieren = nullptr;
    QPushButton *cmdShowFupu = nullptr;
    QPushButton *btnKoordinaten = nullptr;
    QFrame *FrameAsg = nullptr;
    QFrame *FrameAsg2 = nullptr;
    QComboBox *DCAsgZusatz = nullptr;
    QLineEdit *txtObjArt = nullptr;
    QTreeWidget *TVAsg = nullptr;
    QTreeWidget *TVAsg2 = nullptr;
    QString m_newGuid;
    bool m_placed = false;
};
