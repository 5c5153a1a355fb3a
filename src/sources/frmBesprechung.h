#pragma once

#include "core/db/Recordset.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The meeting record of a source: who discussed it and when, and what was
// seen and concluded, numbered within the excavation, shown beside the
// address of the source's excavation and printed into a document window.
// One window at a time, modeless in the window area.
class frmBesprechung : public QWidget
{
    Q_OBJECT
public:
    explicit frmBesprechung(QWidget *parent = nullptr);
    ~frmBesprechung() override;

    // Opens the meeting record of the source QuelleID (the open window
    // settles its own record first, then loads this one). True; the window
    // does not appear when the source has no record and the user may not
    // make one.
    static bool showBesprechung(qint32 QuelleID);
    // The open meeting window, if any.
    static frmBesprechung *openWindow();

    // True when the window may go on: nothing unsaved, stored, or dropped.
    bool checkChanged();
    void fillCBBearbeiter();
    void leseAdresse();
    void leseBesprechung();
    bool speichereBesprechung();
    void druckeBesprechung();

    // The record has edits that are not stored.
    bool contentChanged = false;
    qint32 quelleID() const { return m_quelleID; }

    QLineEdit *txtKNr = nullptr, *txtAsgTxt = nullptr, *txtAsgKreis = nullptr,
              *txtAsgOrt = nullptr, *txtAsgRegBez = nullptr, *txtAsgStadt = nullptr,
              *txtAsgStr = nullptr, *txtDatum = nullptr;
    QComboBox *cbBearbeiter = nullptr;
    QPlainTextEdit *txtLage = nullptr, *txtBefunde = nullptr, *txtInterpretation = nullptr;
    QLabel *LBL_LfNr = nullptr;
    QPushButton *btnPrint = nullptr, *btnSpeichern = nullptr, *cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The window's load for a source: false when it must not be shown.
    bool load(qint32 QuelleID);
    void markChanged();
    void dropPending();
    // The next free number of the current excavation.
    qint32 nextNumber() const;

    qint32 m_quelleID = 0;
    Recordset m_rs;
    bool m_reading = false;
};
