#pragma once

#include "KonkordanzLayout.h"
#include "core_ui/ControlTable.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <memory>

class AsgTree;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// The concordance window "Veldamar-Konkordanz": the dating, material and
// form entries in use or assigned on the left, the external records
// system's thesaurus on the right. "Zuordnen" stores the selected term's
// identifier for the selected entry at once, so the export writes the
// thesaurus identifier in place of the lookup text.
class frmVeldamarKonkordanz : public QDialog
{
    Q_OBJECT
public:
    explicit frmVeldamarKonkordanz(QWidget *owner = nullptr);
    ~frmVeldamarKonkordanz() override;

    // Opens the window modally over the main window and returns when it
    // has been closed; every opening starts with "Datierung".
    static void showModal();

    // Rebuilds both trees for the option: 0 "Datierung", 1 "Material",
    // 2 "Form".
    void optKonkordanz_Click(int index);
    // 0 "Zuordnen", 1 "Zuordnung auflösen".
    void cmdKonk_Click(int index);
    void cmdClose_Click();
    void TVAnsprachen_NodeClick(QTreeWidgetItem *node);
    void TVKonkordanz_NodeClick(QTreeWidgetItem *node);
    // Selects the term assigned to the selected entry (nothing when it has
    // none or the thesaurus shown has no such term).
    void showKonkordanz();
    // The search under the left (0) or right (1) tree.
    void btnSearch_Click(int index);

    // The thesaurus of the option: the datings flat, the materials and the
    // find-object designations as hierarchies, wholly loaded and open.
    void fillMainTVKonk(int option);
    // Loads the children of a thesaurus node not loaded yet (tags "MA",
    // "BE"); the expand signal of the tree calls it.
    void fillChildTVKonk(QTreeWidgetItem *node, QTreeWidget *tree);
    // The category with those of its entries that are assigned or used,
    // coloured by which, the whole tree open.
    void fillMainTVAnsprache(qint32 category);
    void fillChildTVAnsprache(QTreeWidgetItem *node, QTreeWidget *tree);
    // 1 when the entry has a non-empty thesaurus identifier in
    // tbVeldamarKonkordanz, -1 otherwise.
    qint16 getKonkordanzId(qint32 auswahlID);

    // Places the controls for the window's outer size.
    void layoutKonkordanz();

    AsgTree &entryTree() { return *m_left; }
    AsgTree &termTree() { return *m_right; }

    QColor colorZugeordnet;
    QColor colorVerwendet;

    QRadioButton *optKonkordanz[3] = {};
    QTreeWidget *TVAnsprachen = nullptr;
    QTreeWidget *TVKonkordanz = nullptr;
    QLineEdit *txtSearch[2] = {};
    QPushButton *btnSearch[2] = {};
    QLabel *lblAnsprachen = nullptr;
    QLabel *lblDesc = nullptr;
    QLabel *lblColor[2] = {};
    QLabel *lblColorDesc[2] = {};
    QPushButton *cmdKonk[2] = {};
    QPushButton *cmdClose = nullptr;

    struct Thesaurus;
    struct EntryReads;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    // Assigning and releasing, once the selection is known to be usable.
    void assign(QTreeWidgetItem *entry, QTreeWidgetItem *term);
    void release(QTreeWidgetItem *entry);
    int m_option = 0;
    ControlTable::Controls m_controls;
    // Where the layout last put the controls (twips), so that repeated
    // resizes do not drift by rounding to pixels.
    KonkordanzLayout::Rects m_rects;
    std::unique_ptr<AsgTree> m_left;
    std::unique_ptr<AsgTree> m_right;
    // The thesaurus table read for the current fill of the right tree.
    std::shared_ptr<Thesaurus> m_thesaurus;
    // What the fills of the left tree have read (usage counts, parents).
    std::shared_ptr<EntryReads> m_reads;
};
