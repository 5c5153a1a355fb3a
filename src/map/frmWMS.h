#pragma once

#include "map/MapLayerFile.h"

#include <QDialog>
#include <QList>
#include <QString>

class ListView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The list of web map services in the MapLayer file: the user lists, adds,
// edits, deletes and reorders the servers. Every change is written at once.
class frmWMS : public QDialog
{
    Q_OBJECT
public:
    explicit frmWMS(QWidget *parent = nullptr);

    // Runs the dialog modally (the main window's "WMS-Server").
    static void showDialog(QWidget *parent = nullptr);

    // A copy of the first entry with that exact name and its index; an empty
    // entry and -1 when none has it.
    MapLayerEntry getServerByName(const QString &name, qint16 *index) const;
    void showServer(const QString &name);
    // Moves the entry at from to position to (from 0), the others between
    // shifting towards from's old place.
    void moveServer(qint16 from, qint16 to);
    // The drop at (x, y) in the list's item area, in pixels.
    void dropServer(int x, int y);

    void btnAdd_Click();
    void btnOK_Click();
    void btnDelete_Click();

    const QList<MapLayerEntry> &serverEntries() const { return entries; }
    qint16 currentServerIndex() const { return currentIndex; }

protected:
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillEPSG();
    void readMapLayerFile();
    void writeMapLayerFile();
    void fillServerList();
    // The edit fields into the entry; false (with the message shown) when a
    // field holds a character the file cannot store.
    bool takeFields(MapLayerEntry &entry);
    void addServer();
    void updateServer();
    void deleteServer();
    void setAddMode(bool adding);

    QList<MapLayerEntry> entries;
    qint16 currentIndex = -1;
    MapLayerEntry currentEntry;

    ListView *lvServerName = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtURL = nullptr;
    QLineEdit *txtLayer = nullptr;
    QLineEdit *txtStyle = nullptr;
    QComboBox *CBFormat = nullptr;
    QComboBox *CBEPSG = nullptr;
    QCheckBox *chkGrau = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClose = nullptr;
};
