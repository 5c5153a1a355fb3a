#pragma once

#include "core/db/Recordset.h"
#include "core_ui/ControlTable.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class AsgTree;
class DataCombo;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The "Stammdaten" window: one category of the lookup lists as a tree whose
// entries carry how often records use them, so an office sees what it may
// clean up. The left half holds the current lists; the right half (the
// comparison with a second master-data file and its commands) is built here
// and hidden until the window is widened.
class frmACADShow : public QDialog
{
    Q_OBJECT
public:
    // Prepares and shows the single window (created on first use, owned by
    // the main window); called again while open it narrows the window,
    // refills the picker and reopens the recordsets, keeping both trees.
    static void ShowAnsprachen();
    // The open window, or null.
    static frmACADShow *instance();

    ~frmACADShow() override;

    // Fills the category picker with the offered categories.
    void fillDCAnsprache();
    // Rebuilds the left tree with the category as its only (unexpanded) root.
    void fillMainTVAnsprache(qint32 category);
    // Fills the children of the node by its tag (category root, entry); the
    // entry table is tbAuswahl for the left tree, tbAuswahlImp for the other.
    void fillChildTVAnsprache(QTreeWidgetItem *node, QTreeWidget *tree);
    // The search under the left (0) or right (1) tree.
    void btnSearch_Click(int index);

    // The comparison with a second master-data file (file database only).
    // Asks for the folder of the other KelvasaStamm.mdb and links its
    // lookup tables as tbAuswahlImp, tbAuswahlTypImp, tbFndMasseDefImp and
    // tbFndDefImp: false when cancelled (nothing changed) or when the folder
    // holds no such file (the earlier links are gone by then); true once the
    // links were tried, also when one failed.
    bool getDstConnection();
    // Rebuilds the right tree with the category of the attached file as its
    // only (unexpanded) root.
    void fillMainTVAnspracheDst(qint32 category);
    // Fills the children of a node of the right tree by its tag, each entry
    // coloured by how it compares with the current list.
    void fillChildTVAnspracheDst(QTreeWidgetItem *node, QTreeWidget *tree);
    // The Windows colour value of the comparison result of one entry of the
    // attached file: 25600 same, 9175040 other text, 30840 other id, 327689
    // other parent, 140 missing. parentKey is the key of the node the entry
    // is filled under: a category key ("AI ...") compares a main entry
    // through both tables, an entry key a sub entry through rsAuswahl.
    // Failures reach the caller.
    qint32 getCompareColor(qint32 id, const QString &text, const QString &parentKey);
    // The sub-entry tests of getCompareColor, each a filter on the
    // recordset of the current list (the filter stays on it); the form the
    // window's in-memory comparison is held to.
    static qint32 compareSubEntry(Recordset &current, qint32 id, const QString &text,
                                  const QString &parent);
    // The colour of a Windows colour value (red in the lowest byte).
    static QColor windowsColour(qint32 value);

    // The remapping of one lookup id in every data table that refers to the
    // category's entries (frmACADShow_remap.cpp). No question, no audit row:
    // each statement runs by itself and is appended to Stammzuordnung.sql,
    // also when it failed. Categories without referencing columns (6, 700,
    // ...) change nothing and log nothing.
    // Every holder of oldID gets newID (0: no entry); two-level details and
    // materials follow the level relation of the two entries.
    void replaceAuswahlID(qint16 category, qint32 oldID, qint32 newID);
    // Sets the holders of id to 0, or deletes the rows that only carry it.
    void removeAuswahlID(qint16 category, qint32 id);
    // The level relation of oldID (in tbAuswahl) and newID (in
    // tbAuswahlImp): 1 same level, 2 / 4 the new entry one / two levels
    // deeper, 3 / 5 the old entry one / two levels deeper, 0 otherwise.
    qint16 compareLevels(qint32 oldID, qint32 newID);
    // The parent (AuswahlNr) of the entry in the lookup table; 0 for none.
    qint32 getParentID(qint32 id, const QString &table);

    // The entry's label into the descriptions of the records that use it
    // (frmACADShow_labels.cpp): appended after an empty line to a text, the
    // label alone into an empty description; each statement logged.
    void appendAuswahlToMemo(qint32 category, qint32 id);
    // The dating case of appendAuswahlToMemo (category 1; any other does
    // nothing): the six dating columns' records in turn.
    void appendDatierungToMemo(qint32 category, qint32 id);
    // "[" kind word ": " ancestors and entry text, joined by ", " "]"; empty
    // for a category without a kind word.
    QString getAuswahlLabel(qint32 category, qint32 id);

    // How often records use each of the entries, read for the whole level at
    // once: per entry the numbers DBZugriff::getLookupUsage gives for the
    // entry and the category code ("AI 1" five, every other code one).
    static QHash<qint32, QList<qint32>> levelUsage(const QList<qint32> &ids, const QString &code);
    struct LevelReads;
    struct CompareReads;
    // The same over what one burst of fills has read so far: a tree filled
    // level by level in one go reads each counted table once.
    static QHash<qint32, QList<qint32>> levelUsage(const QList<qint32> &ids, const QString &code,
                                                   LevelReads &reads);
    static std::shared_ptr<LevelReads> newLevelReads();
    // Clears the tree and adds the category's root from the category table
    // (TbAuswahlTyp, or TbAuswahlTypImp of the attached file), selected.
    static void fillRoot(AsgTree &model, const QString &typTable, qint32 category);

    // The user's work in the window (frmACADShow_commands.cpp): a press on
    // either tree selects, shows and copies the node's id, searches the
    // other tree (Ctrl) or unfolds the whole tree (right button).
    void TVAnsprachen_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void TVAnspracheDst_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    // The text a drag from the right tree carries: the selected node's key,
    // none for the root or without a selection.
    QString dragTextOfDst() const;
    // The command column: removal (0), remapping onto the right entry (1) or
    // onto no entry (2), label copy (3). Each acts only on an entry node of
    // the chosen category and otherwise does nothing; after it the trees show
    // the usage it left.
    void btnImport_Click(int index);
    // Remaps the id typed in txtOldID onto the one in txtNewID (both whole
    // numbers, a category chosen); the trees then show the new usage.
    void cmdNewID_Click();
    // "Öffnen" (0) attaches the other master-data file and, with a category
    // chosen, fills the right tree; "Drucken" (1) puts out the right tree as
    // btnOpenScr does the left one.
    void btnOpenDst_Click(int index);
    void btnOpenScr_Click();
    // Both trees filled again for the chosen category (the right one once a file is open).
    void refillTrees();
    // Tests watch the calls of the command column: the procedure's name and
    // its arguments, before the procedure runs.
    using CommandObserver = std::function<void(const QString &procedure, const QList<qint32> &args)>;
    static void setCommandObserver(CommandObserver observer);

    // The node models of the two trees.
    AsgTree &srcTree() { return *m_src; }
    AsgTree &dstTree() { return *m_dst; }

    QString materialKuerzel[6];
    QString aktAuswahlTyp;
    bool isDstOpen = false;
    Recordset rsAuswahl;
    Recordset rsFndDef;
    Recordset rsFndMasseDef;
    Recordset rsFndDefImp;
    Recordset rsFndMasseDefImp;

    DataCombo *DCAnsprache = nullptr;
    QTreeWidget *TVAnsprachen = nullptr;
    QTreeWidget *TVAnspracheDst = nullptr;
    QLineEdit *txtSearch[2] = {};
    QPushButton *btnSearch[2] = {};
    QPushButton *btnOpenScr = nullptr;
    QPushButton *btnOpenDst[2] = {};
    QLabel *lblIDSrc = nullptr;
    QLabel *lblIDDst = nullptr;
    QLabel *lblKat[5] = {};
    QLabel *lblKatTxt[5] = {};
    QPushButton *btnImport[5] = {};
    QLineEdit *txtOldID = nullptr;
    QLineEdit *txtNewID = nullptr;
    QPushButton *cmdNewID = nullptr;

    // The legend colours of the comparison results, index 0 to 4.
    static QColor legendColour(int index);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape neither hides nor closes the window: it closes through its
    // close box, which unloads it.
    void keyPressEvent(QKeyEvent *event) override;
    // The presses on both trees, the drag out of the right tree, the drop on
    // the left one and the widening release on lblIDSrc.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmACADShow(QWidget *owner);
    void load();
    void DCAnsprache_Change();
    void unload();
    void linkOwnMasterData();
    void txtSearch_Change(int index);
    void connectCommands();
    void expandAll(AsgTree &tree);
    bool passPlainPress(QTreeWidget *tree, const QMouseEvent *e);
    void markDropTarget(QTreeWidgetItem *node);
    bool dropOnSrc(const QString &key, QPoint pos);

    ControlTable::Controls m_controls;
    std::shared_ptr<LevelReads> m_reads;
    // The current list as the comparison reads it, for one burst of fills.
    std::shared_ptr<CompareReads> m_compare;
    // While held (expand-all), the reads of a burst of fills outlast the
    // event passes the walk lets through.
    int m_burstHolds = 0;
    std::unique_ptr<AsgTree> m_src;
    std::unique_ptr<AsgTree> m_dst;
    QTreeWidgetItem *m_dropTarget = nullptr;
    QPoint m_dragStart;
    bool m_dragArmed = false;
    bool m_plainPress = false;
    static QPointer<frmACADShow> s_instance;
};
