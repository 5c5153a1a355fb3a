#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

class MapGroupView;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The group editor: one row per group of shapes (name, show box, line and
// fill swatch), in which the user renames, recolours, shows, hides and
// deletes whole groups, and the switch of the map's display filter.
class frmTags : public QDialog
{
    Q_OBJECT
public:
    explicit frmTags(MapGroupView *map, QWidget *parent = nullptr);

    // Lists the groups: 1, or -1 when there is none (the rows stay as they
    // were); another value when the error reporter left the fill.
    int fillTags();

    // The editor as the map's "Gruppen..." opens it: the message when there
    // are no groups, else the window modally.
    static void openFromMap(MapGroupView *map, QWidget *parent = nullptr);

    // Saves row i; false (the row keeps its change marker) when the
    // database refused a statement.
    bool saveRow(int i);

    void cmdConfirm_Click(int index);
    void cmdEdit_Click(int i);
    void cmdDelete_Click(int i);
    void chkShowFilter_Click();
    void swatchClick(QFrame *swatch, int i);

    int rowCount() const { return int(m_rows.size()); }

protected:
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TagRow
    {
        QString name; // the group's name as listed: every statement finds it by this
        qint32 fore = 0, back = 0, show = 1;
    };
    struct RowControls
    {
        QLineEdit *txtName = nullptr;
        QCheckBox *CheckShowMe = nullptr;
        QFrame *FrameForeColor = nullptr;
        QFrame *FrameBackColor = nullptr;
        QPushButton *cmdEdit = nullptr;
        QPushButton *cmdDelete = nullptr;
    };

    void AddCTL();
    void removeRows();
    void refreshTags();
    void setMarker(int i, bool on);
    // Asks about unsaved rows; false when a row's save was refused.
    bool mayClose();

    MapGroupView *m_map;
    QLineEdit *txtFilter = nullptr;
    QCheckBox *chkShowFilter = nullptr;
    QPushButton *cmdConfirm[2] = {};
    QScrollArea *FrameOut = nullptr;
    QWidget *FrameScroll = nullptr;
    QVector<TagRow> tagRows;
    QVector<RowControls> m_rows;
    bool m_closed = false;
};
