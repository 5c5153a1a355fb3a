#pragma once

#include "museum/StandortTree.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
struct MagazinExpansion;

// The find-archive overview "Fundarchivübersicht": the store-location tree
// with the find groups and single finds that the archive rows place at each
// location, by their current or their standard place. It only reads; for
// the administrator it opens the main window's maintenance menu of the tree.
class frmMagazin : public QWidget
{
    Q_OBJECT
public:
    explicit frmMagazin(QWidget *parent = nullptr);
    ~frmMagazin() override;

    // The one window: made and shown in the main window's window area on the
    // first call, shown and raised on the next.
    static frmMagazin *showWindow();
    static frmMagazin *instance();

    QLabel *lblFieldLabel18 = nullptr;
    QRadioButton *optAktuell[2] = {nullptr, nullptr};
    QLabel *picScreen = nullptr;
    QPushButton *btnPrintList = nullptr;
    QTreeWidget *tvStandort = nullptr;
    QLabel *LabelPath = nullptr;

    bool mouseIsDown = false;
    qint16 UpdateModus = 0;

    StandortTree &tree() { return *m_tree; }
    // The archive column that locates finds while a node is filled.
    QString archiveColumn() const;

    // The places the resize rules give (pixels) for this inner size, each
    // kept at its previous value where the rule gives 0 or less.
    struct Places
    {
        QRect path, tree, button;
    };
    static Places placesFor(int innerWidth, int innerHeight, const Places &before);

    void btnPrintList_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void InitializeForm();
    void loadStandortTV(bool noRedrawLock);
    void fillMainTV(qint16 level, const QString &sql, bool noRedrawLock);
    void fillChildTVNode(QTreeWidgetItem *node, qint32 level);
    void addSingleFinds(QTreeWidgetItem *node, qint32 id, bool underGroup);
    void fillFromExpansion(QTreeWidgetItem *node, qint32 level, qint32 id);
    void searchExpansionPlace(qint32 id);
    void showPath(QTreeWidgetItem *node);
    void searchStandort(qint32 id, bool reload);
    void selectNodeByID(qint32 id, StandortTree::Kind kind);
    bool searchAlleStandorte();
    void searchAlleFundGruppen();

    void tvStandort_Expand(QTreeWidgetItem *node);
    void tvStandort_MouseDown(const QPoint &at);
    void tvStandort_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void tvStandort_DblClick();
    void openMaintenanceMenu();

    std::unique_ptr<StandortTree> m_tree;
    // True while the full expansion runs under the screen's still picture.
    bool m_coverUp = false;
    // What the full expansion shows, while it runs.
    std::unique_ptr<MagazinExpansion> m_expansion;
    QTreeWidgetItem *m_lastFound = nullptr;
    std::vector<QTreeWidgetItem *> m_toExpand;
};
