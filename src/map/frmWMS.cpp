/*
 * Edits the list of WMS servers kept in the MapLayer file. The constructor builds the controls and
 * then loads the entries; from there on entries is the working copy, currentIndex points into it
 * and currentEntry is a copy of the server shown. A handler changes entries and the two current
 * values first and then calls writeMapLayerFile, which stores the list, refills the list view and
 * shows the current server again. Whether the user is adding or editing is held only in the
 * captions of btnAdd and btnOK, and the click handlers branch on those texts.
 */
#include "frmWMS.h"

#include "core/Cp1252.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace {

// Gives the object name of an indexed control: "lbl1" and 3 become "lbl1(3)".
QString wmsControl(const char *name, int i)
{
    return QLatin1String(name) + QStringLiteral("(%1)").arg(i);
}

// Compares the exact format name. The empty result for any other text tells takeFields to keep the
// extension the entry already has.
QString extensionOf(const QString &format)
{
    if (format == QLatin1String("image/png"))
        return QStringLiteral("png");
    if (format == QLatin1String("image/gif"))
        return QStringLiteral("gif");
    if (format == QLatin1String("image/jpeg"))
        return QStringLiteral("jpg");
    return QString();
}

} // namespace

frmWMS::frmWMS(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmWMS"));
    setWindowTitle(QStringLiteral("WMS-Server"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(Twips::size(12015, 4365));

    lvServerName = new ListView(this);
    lvServerName->setObjectName(QStringLiteral("lvServerName"));
    lvServerName->setGeometry(Twips::rect(120, 240, 3015, 2895));
    lvServerName->setRootIsDecorated(false);
    // A drag within the list ends as a drop event on the viewport, where eventFilter takes it over
    // before the view can handle it.
    lvServerName->setDragDropMode(QAbstractItemView::InternalMove);
    // Without tracking, mouse moves arrive only while a button is held, and the tip shown by
    // eventFilter would not appear on mere hovering.
    lvServerName->viewport()->setMouseTracking(true);
    lvServerName->viewport()->installEventFilter(this);
    connect(lvServerName, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { showServer(item->text(0)); });

    // The caption sits 240 twips above its field, so a call passes the same left and top as the
    // field below it: top 480 puts the label at 240.
    auto label = [this](const char *name, int i, const char *caption, int left, int top,
                        int width) {
        auto *l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(wmsControl(name, i));
        l->setGeometry(Twips::rect(left, top - 240, width, 225));
    };
    auto edit = [this](const char *name, const char *text, int left, int top, int width) {
        auto *e = new QLineEdit(QString::fromUtf8(text), this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(Twips::rect(left, top, width, 315));
        return e;
    };
    label("lbl1", 3, "Name", 3360, 480, 7335);
    txtName = edit("txtName", "", 3360, 480, 7335);
    label("lbl1", 0, "Adresse", 3360, 1200, 7335);
    txtURL = edit("txtURL", "URL", 3360, 1200, 7335);
    label("lbl1", 1, "Layer (mit Komma getrennt)", 3360, 2040, 7335);
    txtLayer = edit("txtLayer", "0", 3360, 2040, 7335);
    label("lbl1", 4, "Style", 3360, 2760, 1935);
    txtStyle = edit("txtStyle", "0", 3360, 2760, 1935);
    label("lbl1", 2, "Format", 5520, 2760, 1215);
    CBFormat = new QComboBox(this);
    CBFormat->setObjectName(QStringLiteral("CBFormat"));
    CBFormat->setGeometry(Twips::rect(5520, 2760, 1215, 330));
    label("lblFieldLabel", 18, "Koordinatensystem (EPSG)", 6840, 2760, 3495);
    CBEPSG = new QComboBox(this);
    CBEPSG->setObjectName(QStringLiteral("CBEPSG"));
    CBEPSG->setEditable(true);
    // Enter must not turn typed text into a new item: such an item would carry no EPSG code for
    // takeFields to read.
    CBEPSG->setInsertPolicy(QComboBox::NoInsert);
    CBEPSG->setGeometry(Twips::rect(6840, 2760, 3495, 330));
    AutoCompleteComboBoxModule::attachTypeAhead(CBEPSG);
    chkGrau = new QCheckBox(QStringLiteral("Graustufe"), this);
    chkGrau->setObjectName(QStringLiteral("chkGrau"));
    chkGrau->setGeometry(Twips::rect(10440, 2760, 1095, 315));

    auto button = [this](const char *name, const char *caption, int left) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        // In a dialog, push buttons are auto-default at first, and Enter in one of the line edits
        // would then click one of them.
        b->setAutoDefault(false);
        b->setGeometry(Twips::rect(left, 3480, 1095, 375));
        return b;
    };
    btnAdd = button("btnAdd", "Neu", 6600);
    btnDelete = button("btnDelete", "Löschen", 7880);
    btnOK = button("btnOK", "Speichern", 9160);
    btnClose = button("btnClose", "Schließen", 10440);
    connect(btnAdd, &QPushButton::clicked, this, &frmWMS::btnAdd_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmWMS::btnOK_Click);
    connect(btnDelete, &QPushButton::clicked, this, &frmWMS::btnDelete_Click);
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });

    // The coordinate systems must be in CBEPSG before the servers are read, because reading ends
    // in showServer, which looks up the server's code among the items. With an empty box the
    // lookup would find nothing and no system would be shown.
    FillEPSG();
    readMapLayerFile();
    Twips::fitCaptions(this);
}

void frmWMS::showDialog(QWidget *parent)
{
    frmWMS dialog(parent);
    DialogService::instance().exec(&dialog);
}

// The item text joins code and name, while showServer and takeFields work with the bare EPSGID
// held as item data.
void frmWMS::FillEPSG()
{
    ErrPtnr::Scope scope(QStringLiteral("frmWMS"), QStringLiteral("FillEPSG"));
    scope.step([&] {
        CBEPSG->clear();
        Navigation::fillComboWithRs(
            Navigation::executeSQL(QStringLiteral("SELECT EPSGID, EPSGID & ' - ' & EPSGName FROM "
                                                  "tbEPSG ORDER BY EPSGID ;")),
            CBEPSG, 1);
    });
}

void frmWMS::readMapLayerFile()
{
    CBFormat->clear();
    // These are the three names extensionOf knows. A format added here needs its extension there
    // too, or an entry switched to it keeps the old FileExt.
    CBFormat->addItems({QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                        QStringLiteral("image/gif")});
    const QString path = MapLayerFile::locateOrCreate();
    // Without a usable path the dialog still starts with one entry, the default one, so there is a
    // server to show.
    entries = path.isEmpty() ? QList<MapLayerEntry>{MapLayerFile::defaultEntry()}
                             : MapLayerFile::read(path);
    fillServerList();
}

// Stores entries and rebuilds the display from them. When the write fails, the change in memory is
// dropped by reading the file again, so callers need no undo of their own.
void frmWMS::writeMapLayerFile()
{
    const QString path = MapLayerFile::locate();
    QString error;
    if (!MapLayerFile::write(entries, path, &error)) {
        DialogService::msgBox(error, MsgStyle::OKOnly | MsgStyle::Critical, windowTitle(), this);
        // The list shows what the file holds.
        entries = MapLayerFile::read(path);
        currentIndex = -1;
        currentEntry = MapLayerEntry();
        // Looks for the server the user was working on by the name in the field. After a failed
        // rename the file still has the old name, nothing matches, currentEntry stays empty and
        // fillServerList falls back to the first server.
        for (const MapLayerEntry &e : entries)
            if (e.Name == txtName->text())
                currentEntry = e;
    }
    fillServerList();
}

// Adds the items in the order of entries, so an item's row is also its index in entries;
// dropServer and the selection below depend on that.
void frmWMS::fillServerList()
{
    lvServerName->clearAll();
    // The column is narrowed by the width of a scroll bar and 80 twips, which leaves room for a
    // vertical bar beside it.
    const int bar = Twips::fromPixels(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    lvServerName->addColumn(QStringLiteral("WMS-Server"), QStringLiteral("WMS-Server"),
                            lvServerName->widthTwips() - (bar + 80));
    for (const MapLayerEntry &e : entries)
        lvServerName->addItem(e.Name);
    // showServer sets currentIndex anew from the name, so it has to run before the row is
    // selected; an index kept from before a deletion or a move could point to another server.
    if (!currentEntry.Name.isEmpty())
        showServer(currentEntry.Name);
    else if (lvServerName->topLevelItemCount() > 0)
        showServer(lvServerName->topLevelItem(0)->text(0));
    if (currentIndex >= 0 && currentIndex < lvServerName->topLevelItemCount())
        lvServerName->setCurrentItem(lvServerName->topLevelItem(currentIndex));
}

MapLayerEntry frmWMS::getServerByName(const QString &name, qint16 *index) const
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].Name == name) {
            *index = qint16(i);
            return entries[i];
        }
    *index = -1;
    return MapLayerEntry();
}

// Fills the fields from the entry and makes it the current one. An empty name changes nothing. A
// name without an entry empties the other fields and sets currentIndex to -1, at which
// updateServer and deleteServer return without acting.
void frmWMS::showServer(const QString &name)
{
    if (name.isEmpty())
        return;
    const MapLayerEntry e = getServerByName(name, &currentIndex);
    txtName->setText(name);
    txtURL->setText(e.URL);
    const qint32 epsg = MapLayerFile::epsgCode(e);
    // A code that is missing from the list gives index -1, which leaves the box without a chosen
    // item.
    if (epsg > 0)
        CBEPSG->setCurrentIndex(CBEPSG->findData(epsg));
    else
        AutoCompleteComboBoxModule::emptyChoice(CBEPSG);
    CBFormat->setCurrentIndex(CBFormat->findText(e.Format));
    chkGrau->setChecked(e.Graustufe);
    txtLayer->setText(e.Layer);
    txtStyle->setText(e.Style);
    currentEntry = e;
}

// Checks all four texts before the first assignment, so a refusal leaves the caller's entry
// untouched. Callers pass a copy and store it only on true.
bool frmWMS::takeFields(MapLayerEntry &entry)
{
    const struct
    {
        const char *caption;
        QString text;
    } fields[] = {{"Name", txtName->text()},
                  {"Adresse", txtURL->text()},
                  {"Layer", txtLayer->text()},
                  {"Style", txtStyle->text()}};
    for (const auto &f : fields)
        if (!Cp1252::canEncode(f.text)) {
            DialogService::msgBox(QStringLiteral("Das Feld \"%1\" enthält Zeichen, die in der "
                                                 "Serverliste nicht gespeichert werden können.")
                                      .arg(QString::fromUtf8(f.caption)),
                                  MsgStyle::OKOnly | MsgStyle::Exclamation, windowTitle(), this);
            return false;
        }
    entry.Name = txtName->text();
    entry.URL = txtURL->text();
    entry.Layer = txtLayer->text();
    entry.Style = txtStyle->text();
    // The chosen item, or the item whose whole text was typed; a text that
    // names no item gives 0.
    int item = CBEPSG->currentIndex();
    // Typing in an editable combo box does not by itself move currentIndex, so the index counts
    // only while its text is still the one displayed. The search by text ignores letter case.
    if (item < 0 || CBEPSG->itemText(item) != CBEPSG->currentText())
        item = CBEPSG->findText(CBEPSG->currentText(), Qt::MatchFixedString);
    const qint32 epsg = item >= 0 ? CBEPSG->itemData(item).toInt() : 0;
    entry.EPSG = QString::number(epsg);
    entry.Format = CBFormat->currentText();
    if (const QString ext = extensionOf(entry.Format); !ext.isEmpty())
        entry.FileExt = ext;
    entry.Graustufe = chkGrau->isChecked();
    entry.Reserve1 = 0;
    entry.Reserve2 = 0;
    entry.Reserve3 = 100;
    entry.Reserve4 = 100;
    return true;
}

// Switches all four buttons together. The captions are also the state: btnAdd_Click compares with
// "Neu" and btnOK_Click with "OK", so a caption changed here must be changed there as well.
void frmWMS::setAddMode(bool adding)
{
    btnOK->setText(adding ? QStringLiteral("OK") : QStringLiteral("Speichern"));
    btnDelete->setEnabled(!adding);
    btnClose->setEnabled(!adding);
    btnAdd->setText(adding ? QStringLiteral("Abbrechen") : QStringLiteral("Neu"));
}

void frmWMS::btnAdd_Click()
{
    if (btnAdd->text() == QLatin1String("Neu")) {
        setAddMode(true);
        // Only the fields are overwritten; currentEntry stays as it was, so that cancelling can
        // show it again. CBFormat is left alone, and the new server starts with the format last
        // shown.
        txtName->setText(QStringLiteral("Neuer WMS-Server"));
        txtURL->clear();
        txtLayer->clear();
        txtStyle->clear();
        AutoCompleteComboBoxModule::emptyChoice(CBEPSG);
        chkGrau->setChecked(false);
        return;
    }
    setAddMode(false);
    // Cancelling reloads the server that was shown before "Neu" and so discards what was typed.
    showServer(currentEntry.Name);
}

void frmWMS::btnOK_Click()
{
    if (btnOK->text() == QLatin1String("OK"))
        addServer();
    else
        updateServer();
}

void frmWMS::addServer()
{
    if (!txtName->text().isEmpty()) {
        // The new entry starts as a copy of the current one, so a value takeFields leaves alone is
        // carried over from it.
        MapLayerEntry e = currentEntry;
        // A refused character leaves the dialog in add mode with the typed text, so the user can
        // correct it and press OK again.
        if (!takeFields(e))
            return;
        entries.append(e);
        // The new server becomes current before the file is written, because the refill afterwards
        // shows the server named in currentEntry.
        currentEntry = e;
        currentIndex = qint16(entries.size() - 1);
        btnDelete->setEnabled(true);
        btnClose->setEnabled(true);
        btnAdd->setText(QStringLiteral("Neu"));
        showServer(e.Name);
    }
    btnOK->setText(QStringLiteral("Speichern"));
    writeMapLayerFile();
}

void frmWMS::updateServer()
{
    // Without a current entry (the shown name matches none) there is
    // nothing to store.
    if (txtName->text().isEmpty() || currentIndex < 0 || currentIndex >= entries.size())
        return;
    // Works on a copy, so a refused field leaves the stored entry as it was.
    MapLayerEntry e = entries[currentIndex];
    if (!takeFields(e))
        return;
    // The entry is replaced at its own index, so a renamed server keeps its place in the list.
    entries[currentIndex] = e;
    // Has to come before the write: the refill looks the server up by currentEntry.Name, and after
    // a rename the old name would no longer be found.
    currentEntry = e;
    writeMapLayerFile();
}

void frmWMS::btnDelete_Click()
{
    if (DialogService::msgBox(QStringLiteral("Möchten Sie diesen WMS-Server wirklich löschen?"),
                              MsgStyle::YesNo | MsgStyle::Exclamation,
                              QStringLiteral("WMS-Server löschen"), this) != MsgResult::Yes)
        return;
    deleteServer();
}

void frmWMS::deleteServer()
{
    if (currentIndex < 0 || currentIndex >= entries.size())
        return;
    entries.removeAt(currentIndex);
    // The map and this list need one entry at least.
    if (entries.isEmpty())
        entries.append(MapLayerFile::defaultEntry());
    // An empty name makes fillServerList show the first remaining server in place of the deleted
    // one.
    currentEntry.Name.clear();
    currentIndex = -1;
    writeMapLayerFile();
}

void frmWMS::moveServer(qint16 from, qint16 to)
{
    // An index is -1 when the view does not know the item as a top-level one, and QList::move
    // needs both indexes within the list.
    if (from < 0 || to < 0 || from >= entries.size() || to >= entries.size())
        return;
    // With A, B, C, D a move from 0 to 2 gives B, C, A, D.
    entries.move(from, to);
}

void frmWMS::dropServer(int x, int y)
{
    // A drop on the empty area below the last row finds no target and changes nothing. The dragged
    // row is taken to be the view's current item.
    QTreeWidgetItem *target = lvServerName->itemAt(x, y);
    QTreeWidgetItem *source = lvServerName->currentItem();
    if (!target || !source)
        return;
    moveServer(qint16(lvServerName->indexOfTopLevelItem(source)),
               qint16(lvServerName->indexOfTopLevelItem(target)));
    // The refill looks currentEntry up by name again, so currentIndex follows the shown server
    // when the move has shifted it.
    writeMapLayerFile();
}

bool frmWMS::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvServerName->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            // The mouse position is in pixels of the viewport, while the tip function is given
            // twips.
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            Navigation::LVAutoTool(
                lvServerName, float(Twips::fromPixels(p.x())), float(Twips::fromPixels(p.y())),
                QStringLiteral(
                    "Sie können die Einträge mit gedrückter linken Maustaste verschieben"));
        } else if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QPoint p = drop->position().toPoint();
            // Our own reordering, written to the file, replaces the view's.
            drop->setDropAction(Qt::IgnoreAction);
            // With the action set to ignore, the drag does not end as a move, so the view does not
            // remove the dragged row from the list that dropServer has just rebuilt.
            drop->accept();
            dropServer(p.x(), p.y());
            // Returning true keeps the event from the view, which would otherwise carry out its
            // own move on top of this one.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting and rejecting both end here, so the dialog has no current server once it is closed.
void frmWMS::done(int r)
{
    currentEntry.Name.clear();
    currentIndex = -1;
    QDialog::done(r);
}

#include "moc_frmWMS.cpp"
