#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "search/FieldCheckStatements.h"

class ListView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// "Einträge finden": the records of the current excavation whose chosen
// field is filled or not filled, for features, find groups, single finds and
// restoration records, optionally narrowed to the numbers of a text file.
// Modeless and kept on top of the other windows while open; one shared
// instance.
class frmFindFeld : public QDialog
{
    Q_OBJECT
public:
    // Shows the shared instance, on top of the other windows.
    static void showFind();
    static frmFindFeld *openInstance();

    // Refills the field list for the group (no field chosen), drops the
    // number list and shows the trench option for features only.
    void fillFieldList(const QString &group);
    // Asks for a number-list file and makes its numbers the condition.
    void generateList();
    // Builds and runs the search for the choices shown; fills the list.
    void runSearch();
    // Opens the record of the selected row in its record window.
    void openListItem();
    // "Ausgabe": the matching records as a catalogue in a document window.
    void btnDruck_Click();

    // The condition a loaded number list adds to searches and outputs.
    QString numberListCondition() const { return m_numberListCondition; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmFindFeld(QWidget *parent = nullptr);
    void Form_Load();
    // The group, field and choices shown; none when the group does not list
    // the field (or no field is chosen).
    std::optional<FieldCheckStatements::Request> currentRequest() const;

    QLabel *lblTitel = nullptr;
    QGroupBox *FrameElemente = nullptr;
    QComboBox *CBLeer = nullptr;
    QComboBox *CBGruppe = nullptr;
    QComboBox *CBFeld = nullptr;
    QCheckBox *chkSchnitt = nullptr;
    QPushButton *btnAuswahl = nullptr;
    QGroupBox *FrameBfnListe = nullptr;
    ListView *LVBefAnzeige = nullptr;
    QGroupBox *FrameBtn = nullptr;
    QPushButton *btnSuchen = nullptr;
    QLabel *lblAusgabe = nullptr;
    QPushButton *btnDruck = nullptr;
    QPushButton *btnClose = nullptr;
    QString m_numberListCondition;
};
