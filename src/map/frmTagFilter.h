#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "core/db/Recordset.h"

class ListView;
class MapGroupView;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

// The two lists of groups: on the left the groups not chosen, on the right
// the chosen ones. Mode 1 chooses the groups the map shows and their order
// (the map's display list), modes 2 and 3 the groups of one shape or of the
// map's selection, written at every move.
class frmTagFilter : public QDialog
{
    Q_OBJECT
public:
    frmTagFilter(int mode, const QList<qint32> &shapeIDs, MapGroupView *map,
                 QWidget *parent = nullptr);

    // Opens the dialog modally: mode 1 the display list, mode 2 the groups of
    // shapeID, mode 3 those of the map's selection.
    static void showForm(int mode, qint32 shapeID, MapGroupView *map, QWidget *parent = nullptr);

    // The display list the right list and the background box give.
    QString displayList() const;

    void cmdMove_Click(int index);
    void cmdConfirm_Click(int index);
    void cmdNewTag_Click();
    void txtFilter_KeyUp();
    // Reorders the right list: the selected rows go after target when they
    // come from above it or target is the last row, else before it.
    static void dropListItem(ListView *list, QTreeWidgetItem *target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillShapeTags();
    void loadAvailableTags();
    void fillTagList();

    int dialogMode;
    QList<qint32> shapeIDs;
    MapGroupView *m_map;
    Recordset rsTags;
    QLineEdit *txtFilter = nullptr;
    QPushButton *cmdNewTag = nullptr;
    QCheckBox *chkBack = nullptr;
    ListView *LVTags[2] = {};
    QPushButton *cmdMove[2] = {};
    QPushButton *cmdConfirm[2] = {};
};
