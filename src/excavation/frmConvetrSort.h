#pragma once

#include <QDialog>
#include <QString>

#include <QHash>
#include <QList>
#include <QVariantList>

class DataCombo;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Recordset;

// The modal batch dialog: its "Start" button recomputes the sort keys of the
// record tables (task 1), exports the stratigraphy of the excavation as
// stratum lists and a Stratify file (2), adds the missing counter-relations
// (3) or runs one of the two one-off conversions (4: diary staff lists,
// 5: find property lists). Tasks 2 and 3 offer a tree of the excavation's
// trenches with their areas and profiles to restrict the export.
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

    // --- stratigraphy export and reconciliation (frmConvetrSort_strat*.cpp) ---
    // Fills the trench tree (tasks 2 and 3).
    void setzeSchnitteEX();
    void fillMainTV();
    // Loads the areas and profiles of a trench node not loaded yet ("SN").
    void fillChildTVNodeFlaeche(QTreeWidgetItem *node);
    // The user toggled a node's check box.
    void TVAsg_NodeCheck(QTreeWidgetItem *node);
    void checkChildNodes(QTreeWidgetItem *node);
    // 0 "Alle", 1 "Keine".
    void btnAuswahl_Click(int index);
    // The checked trench and area ids; false when no node is checked. Both
    // lists are emptied when every node is checked (no restriction).
    bool getSchnitteEX(QList<qint32> &trenches, QList<qint32> &areas) const;
    void fillDCBfnHauptKat();
    void fillDCBfnUnterKat();
    // The relation selection of the export with its bound values.
    QString relationSelection(QVariantList &binds) const;
    // Stage 1: the excavation's stratum rows, emptied.
    void insertAllStrat();
    // Stage 2: enters the chosen relations; false when none is chosen.
    bool convertStrat();
    // Task 3.
    void insertOppositeStrat();
    bool cancelled() const { return m_cancel; }
    QString mainCategory() const { return m_mainCategory; }
    QString subCategory() const { return m_subCategory; }

signals:
    // Stage 2 entered relation number i (1-based) and lets events run next.
    void relationEntered(qint64 i);

public:
    // Client area and places in twips.
    static constexpr int DesignWidth = 5340, DesignHeight = 6990;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runExport();
    // The areas and profiles of the excavation's trenches, read at once.
    void readAreas();
    void forgetAreas();
    void enableStartByChecks();
    void setCheckedQuiet(QTreeWidgetItem *node, bool checked);
    // Recomputes the keys of an open set from its number column.
    void convert(Recordset &rs, const QString &numberColumn);
    void setStatus(const QString &text);

    QLabel *lblAusgabe = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Command1 = nullptr;
    QTreeWidget *TVAsg = nullptr;
    QCheckBox *chkNurSchnitte = nullptr;
    QCheckBox *chkPlana = nullptr;
    QCheckBox *chkOnly = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label10 = nullptr;
    DataCombo *DataComboBfnKurz = nullptr;
    DataCombo *DataComboBfnKurzUnter = nullptr;
    QPushButton *btnAuswahl[2] = {nullptr, nullptr};
    bool m_cancel = false;
    bool m_programCheck = false;
    QString m_mainCategory, m_subCategory;
    // While the tree fills: the areas and profiles of every trench of the
    // excavation, read at once, by trench id in the order they are listed.
    struct AreaNode
    {
        qint32 id = 0;
        QString number;
        qint32 kind = 0; // FlaecheArt
    };
    QHash<qint32, QList<AreaNode>> m_areasByTrench;
    bool m_areasRead = false;

    int m_task = 0;
    qint32 m_asgId = 0;
};
