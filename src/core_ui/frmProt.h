#pragma once

#include "core/db/Recordset.h"

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class RecordsetTableModel;

// The viewer of the audit log tbProtokoll and of the deletion protocol
// tbStratDelProt: one top-level window beside the main window, a grid over
// the table ordered by LastChange, sorting by a header click, the "|"
// export, and for the administrator (user 1) editing in place and
// shortening the log.
class frmProt : public QWidget
{
    Q_OBJECT

public:
    // The two tables the viewer shows.
    static const QString ProtokollTable;  // "tbProtokoll"
    static const QString DelProtTable;    // "tbStratDelProt"

    // Open the viewer on the audit log / on the deletion protocol; an open
    // viewer comes to the front and switches to the table asked for.
    static void openProtokoll();
    static void openDelProtokoll();
    // The open viewer, or null.
    static frmProt *openViewer();

    explicit frmProt(QWidget *parent = nullptr);
    ~frmProt() override;

    // Loads the grid with the table (again).
    void loadTable(const QString &table);
    QString tableName() const { return m_table; }
    Recordset recordset() const { return m_rs; }
    RecordsetTableModel *model() const { return m_model; }
    // The grid's caption; the export file is named after it.
    static QString gridCaption() { return QStringLiteral("Protokoll"); }
    // The export file: <data folder>/Export_Protokoll.csv
    static QString exportPath();

    // What a click on a column header does.
    void sortByColumn(int column);
    // "Exportieren", "Protokoll kürzen".
    void exportieren();
    void shortenProt();

    // Control rectangles in twips for a window size in twips.
    struct Layout
    {
        QRect grid, label, shorten, exportieren, close;
    };
    static Layout layoutFor(int widthTwips, int heightTwips);

    QTableView *oDataGrid = nullptr;
    QLabel *labelrecordcount = nullptr;
    QPushButton *cmdShortenProt = nullptr;
    QPushButton *btnExportieren = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static void openTable(const QString &table);
    void updateLabel();
    void deleteSelectedRows();
    void releaseRecordset();
    bool isAdmin() const;

    QString m_table;
    Recordset m_rs;
    RecordsetTableModel *m_model = nullptr;
};
