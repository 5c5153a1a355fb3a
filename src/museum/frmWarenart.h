#pragma once

#include <QDialog>

class DataCombo;
class QLineEdit;
class QPushButton;

// The ware-type dialog in its least form: a ware type is a pick-list entry
// of category 500 under a ceramic designation (type 23 below main material
// 1050) with its row in tbWarenart. The dialog takes the main group and the
// name, and stores both together or nothing.
class frmWarenart : public QDialog
{
    Q_OBJECT
public:
    // A new ware type named sName under the designation MID at position Sort
    // with the period values. With ausListe set it stores at once, without
    // waiting for the user (its messages may still appear), and clears the
    // flag. Returns 1 when a ware type was stored, else 0.
    static qint16 showNewTemplateWA(qint32 &MID, QString &sName, qint32 &Sort, bool &ausListe,
                                    qint16 &UFG, qint16 &MA, qint16 &NZ);
    // Opens the ware type of that entry for changing its name. Returns 1
    // when a change was stored, else 0.
    static qint16 showAendernWA(qint32 &WGID);
    // The picture and description of a pick-list entry. The dialog is not in
    // this version: says so and returns false; nothing is written.
    static bool showEigenschaften(qint32 auswahlID, const QString &title);

    explicit frmWarenart(QWidget *parent = nullptr);

    // "WG speichern": true when the ware type was stored.
    bool cmdWGSpeichern_Click();

private:
    void fillMainGroups();

    DataCombo *DCHauptgruppe = nullptr;
    QLineEdit *txtWarenart = nullptr;
    QPushButton *cmdWGSpeichern = nullptr;
    QPushButton *cmdSpeichern = nullptr;
    QPushButton *cmdAbbrechen = nullptr;

    qint32 m_editID = 0; // 0: a new ware type
    qint32 m_sort = 0;
    qint16 m_periods[3] = {1, 1, 1};
};
