#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class Recordset;

// The modal batch dialog an administrator reaches through a word on the
// command line: its "Start" button recomputes the sort keys of the record
// tables (task 1) or runs one of the two one-off conversions (4: diary
// staff lists, 5: find property lists). The stratigraphy export (2) and
// reconciliation (3) are not part of this version: they are refused.
class frmConvetrSort : public QDialog
{
    Q_OBJECT

public:
    frmConvetrSort(int task, qint32 asgId, QWidget *parent = nullptr);
    ~frmConvetrSort() override;

    // Opens the dialog for a task and an excavation ("" or 0 = the current
    // excavation) modally and returns when it is closed.
    static void start(int task, const QString &asgID);

    int task() const { return m_task; }
    qint32 asgId() const { return m_asgId; }

    // Runs the task; the button keeps its caption, so it can run again.
    void Command1_Click();
    // Task 1: the sort keys of every row of the nine record tables.
    void convertAll();

    // Client area and places in twips.
    static constexpr int DesignWidth = 5340, DesignHeight = 6990;

private:
    // Recomputes the keys of an open set from its number column.
    void convert(Recordset &rs, const QString &numberColumn);
    void setStatus(const QString &text);

    QLabel *lblAusgabe = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Command1 = nullptr;

    int m_task = 0;
    qint32 m_asgId = 0;
};
