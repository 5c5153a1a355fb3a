#pragma once

#include <QDialog>
#include <QString>

class ListView;
class QLabel;
class QLineEdit;
class QPushButton;

// The simple text search: one typed word over the diary days, the photo-log
// entries or the archive data of the find groups or single finds of the
// current excavation. A double click shows a hit in its record window; the
// diary and photo-log hits can be written as a report. One shared instance,
// modeless; the record window that opens it names the kind.
class frmSuchen : public QDialog
{
    Q_OBJECT
public:
    // Shows the shared instance for the kind ("Tagebuch", "Fotobuch",
    // "ArchivGrp", "ArchivEFund"); an open one is re-targeted and keeps its
    // search box and list. Returns at once.
    static void showSearch(const QString &sTableName);
    // The shared instance while it is open.
    static frmSuchen *openInstance();

    // Runs the search for the box's word and fills the list.
    void runSearch();
    // Opens the selected hit in its record window; nothing without one.
    void openHit();
    // "Ausgeben": the hits of the diary or photo log as a report.
    void btnAusgabe_Click();

    QString kind() const { return m_kind; }

protected:
    bool event(QEvent *e) override;

private:
    explicit frmSuchen(QWidget *parent = nullptr);
    void setKind(const QString &kind);

    QLabel *Label1 = nullptr;
    QLineEdit *txtSearchStr = nullptr;
    QLabel *lblAusgabe = nullptr;
    ListView *LVErgebnis = nullptr;
    QPushButton *btnAusgabe = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClose = nullptr;
    QString m_kind;
};
