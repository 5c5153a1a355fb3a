#pragma once

#include "MaximisedRecordWindow.h"

#include <QRect>
#include <QString>

class ImageView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The photo log of the excavation that was current when the window loaded:
// one entry per photograph (name, kind, day, description, remarks) and its
// link to the picture source that holds the file, whose picture it shows.
// A list-and-record window: the entry ids in ID_Rs, the shown entry in rs.
class frmFotoBuch : public MaximisedRecordWindow
{
    Q_OBJECT
public:
    // The places (twips) of the controls that follow the window's size.
    struct Layout
    {
        QRect Frame1, Frame2, Frame3, Frame4, Frame5;
        QRect txtBeschreibung, txtBemerkungen, Label11, Label12;
        QRect CBPicLink, btnLinkPic, leadCtl1;
    };
    static Layout designLayout();
    // The layout of a window W x H twips with frame margin M: the button bar
    // at the bottom, the two entry frames side by side in equal halves, the
    // two long texts sharing the left frame's height, the picture filling
    // the right frame above the source row.
    static Layout moveControls(int W, int H, int M);

    explicit frmFotoBuch(QWidget *parent = nullptr);
    ~frmFotoBuch() override;

    bool leseDaten() override;
    bool SchreibeDaten() override;

    void clearTxtBoxes();
    void fillFBNr();
    void fillBezugNr();
    void Thumbnail(const QString &fileName);
    void setEditRights() override;
    void geheZu(qint32 FotoID);
    // The entry point of the search window.
    Q_INVOKABLE void geheVonSuche(qint32 id);

    void btnSpeichern_Click();
    void btnFinden_Click();
    void btnLinkPic_Click();
    void btnDelete_Click() override;
    // The link button as the photo combo and the stored link decide it.
    void applyLinkRule();

    // The excavation whose entries the window lists.
    qint32 excavation() const { return m_asgID; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool previewKey(QKeyEvent *event) override;
    bool mayWrite() override;
    void prepareNewRecord() override;
    void writeWithSave(bool added) override;
    void afterSave(bool added) override;
    void writeWithDelete(const FieldValue &id) override;
    bool checkChangedOnClose() const override { return true; }
    QString changedTitle() const override;
    QString changeAuditTable() const override;
    QString auditTable() const override;
    QString deleteQuestion() const override;
    Recordset openRecord(const FieldValue &id) override;

private:
    void build();
    void applyLayout() override;
    void enableGoTo(bool on) override;
    void showLink();
    qint32 currentID() const;
    // The entry's own excavation, or the current one for a new entry.
    qint32 recordExcavation() const;

public:
    QFrame *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr,
           *Frame5 = nullptr;
    QLabel *LabelAusgrabung = nullptr, *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr,
           *Label8 = nullptr, *Label11 = nullptr, *Label12 = nullptr;
    QLineEdit *txtName = nullptr, *txtArt = nullptr, *txtDatEingabe = nullptr;
    QPlainTextEdit *txtBeschreibung = nullptr, *txtBemerkungen = nullptr;
    ImageView *leadCtl1 = nullptr;
    QComboBox *CBPicLink = nullptr, *CBFtBGeheZu = nullptr;
    QPushButton *btnLinkPic = nullptr, *btnSearch = nullptr, *btnFinden = nullptr;

private:
    qint32 m_asgID = 0;
    // While the window loads: the entry is shown by the activation.
    bool m_loading = false;
    // The deleted entry's global key and label, for the deletion log.
    QString m_deletedGuid, m_deletedLabel;
};
