#pragma once

#include <QDialog>

class ListView;
class QPushButton;

// "Maßnahmen wählen": the user ticks the excavations an export is to cover
// and gets the choice back as a condition on tbAusgrab that the caller
// appends to its WHERE clause ("" when nothing is to be exported).
class frmGetAsg : public QDialog
{
    Q_OBJECT
public:
    explicit frmGetAsg(QWidget *parent = nullptr);

    // Fills the list, shows the dialog modally and returns its result:
    // "" (nothing, too many, or closed without "Wählen"),
    // "AND tbAusgrab.AsgID <> 0 " for every excavation of the database, or
    // "AND TbAusgrab.AsgID IN ( 3, 7, 12)".
    static QString getAsgString();

    // The excavations the user may export, none ticked.
    void setzeGrabungen();
    // Builds the result from the ticks and closes the dialog; true when a
    // condition was built.
    bool getAusgrabungen();
    const QString &result() const { return m_result; }

    // At most this many single excavations; all of them is always allowed.
    static constexpr int MaxSingle = 1000;

    ListView *lvAsgList = nullptr;
    QPushButton *btnAuswahl[3] = {};
    QPushButton *btnSelect = nullptr;

private:
    void btnAuswahl_Click(int index);

    QString m_result;
};
