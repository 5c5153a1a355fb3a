#pragma once

#include "core/db/Recordset.h"

#include <QDialog>
#include <QSize>
#include <QString>

class DataCombo;
class ImageView;
class ListView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

// The dialog of the collection master data: one record at a time, in one of
// three modes (formTyp): 1 a ware type (tbWarenart, named by a pick-list
// entry of category 500 below its main group), 2 a restoration step sequence
// (tbRestBearbSchritte, named by an entry of category 900 below its
// material), 3 the description and picture of a find property
// (tbFndEigenschaftenBild). One dialog object serves the whole run: an
// unload that is not cancelled clears part of its state, every opening sets
// what its mode uses.
class frmWarenart : public QDialog
{
    Q_OBJECT
public:
    // The one dialog of the program, made on first use.
    static frmWarenart &instance();

    // Entry points: each prepares the record and the state, runs the dialog
    // modally and returns showResult (true once the dialog has loaded).
    // A new ware type below the main group MID. With ausListe the record is
    // saved during the activation and the dialog closes without being shown.
    static bool showNewTemplateWA(qint32 &MID,
                                  const QString &sName = QStringLiteral("Neue Warenart"),
                                  qint32 Sort = 1, bool ausListe = false, qint16 UFG = -1,
                                  qint16 MA = -1, qint16 NZ = -1);
    // The ware type whose name entry is WGID.
    static bool showAendernWA(qint32 &WGID);
    // A new restoration step sequence for the material class hauptKat.
    static bool showNewTemplateRest(qint32 MID, qint32 hauptKat, qint32 MatID);
    // The sequence whose name entry is RestID.
    static bool showAendernRest(qint32 RestID, qint32 hauptKat, qint32 MatID);
    // The description and picture of the find property AID (its row is
    // created and stored when missing); Bez is shown as the name.
    static bool showEigenschaften(qint32 AID, const QString &Bez);

    explicit frmWarenart(QWidget *parent = nullptr);

    // Fills DCGattung, presets it and reads the record.
    void fillMainDC();
    // Refills the first detail combo, or empties it.
    void fillDetailDC();
    // Shows the stored picture value (a path, or a name in the source archive).
    void Thumbnail(const QString &picPath);
    bool leseDaten();
    bool SchreibeDaten();
    // The question before unsaved changes are lost; false keeps the dialog
    // open.
    bool checkChanged();
    // "read": ticks the candidates that are stored details; "write": stores
    // the ticks of every row.
    void setzeDetails(const QString &ReadWrite = QStringLiteral("read"));
    // Rebuilds the overview of the stored details.
    void writeDataInList();
    void btnWGSpeichern_Click();
    // The save of the record and its ticks after a check in LVDetail.
    void btnDetailSpeichern_Click();
    // The picture choice by a click on leadShowPic.
    void leadShowPic_Click();
    // Writes the thumbnail of the picture the control holds; it replaces the
    // control's picture by the reduced one.
    void CreateThumb();
    // The unload ("schließen", the close box, list mode): true when the
    // dialog closed, false when a question kept it open.
    bool Form_Unload();

    // The dialog's state, shared by all its procedures.
    Recordset rs;
    qint16 formTyp = 0;
    qint32 templateID = 0;
    QString templateName;
    qint32 sortPos = 0;
    bool ausListe = false;
    qint16 UFG = -1, MA = -1, NZ = -1;
    qint32 hauptKat = 0;
    qint32 MatID = 0;
    QString selGattung;
    QString selDetail[2];
    bool isChanged = false;
    bool showResult = false;
    QString picFileName;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // What every opening does before the dialog is shown and the record read.
    void Form_Load();
    // Captions, layout and the first reading once the dialog is up.
    void Form_Activate();
    // The captions and places of the controls by formTyp.
    void setModeLayout();
    void restoreDesignLayout();
    QList<QWidget *> coveredInPropertyMode() const;
    void DCGattung_Change();
    void DCGattung_KeyDown(int keyCode);
    void DCDetailAuswahl_Change(int index);
    void LVDetail_ItemCheck();
    // LVDetail from the statement (every row with an empty check box), then
    // the stored ticks; or emptied.
    void fillDetailList(const QString &sql);
    void clearDetailList();
    // The record's key (first column of rs); Null while it is not stored.
    FieldValue recordKey() const;
    // Sets DCGattung's bound value as the program does (a value that names
    // none of its rows empties the shown text).
    void setGattungBound(const QString &value);
    bool isAdding() const;
    // Runs the dialog (or, in list mode, only its load and activation).
    bool run();

public:
    QLabel *lblWGName = nullptr;
    QLineEdit *txtWarengruppeName = nullptr;
    QLabel *lblGattung = nullptr;
    DataCombo *DCGattung = nullptr;
    QLabel *Label4[2] = {nullptr, nullptr};
    DataCombo *DCDetailAuswahl[2] = {nullptr, nullptr};
    ListView *LVDetail = nullptr;
    QPushButton *btnDetailSpeichern = nullptr;
    QPlainTextEdit *txtBeschreibung = nullptr;
    ListView *LVDetailAusgabe = nullptr;
    ImageView *leadShowPic = nullptr;
    QPushButton *btnWGSpeichern = nullptr;
    QPushButton *btnClose = nullptr;

private:
    bool m_activatePending = false;
    bool m_closing = false;
    QString m_gattungPreset; // the bound value being set by the program
};
