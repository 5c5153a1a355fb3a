// The city register's shell and record: load, activation, rights, keys,
// pointer, unload, and the mapping between a row of tbFundstellen and the
// controls (reading, clearing, checking and writing).
#include "frmFndStelleZr.h"

#include "map/MapCanvas.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/clsBackBuffer.h"
#include "core_ui/mHelper_ui.h"
#include "core/mHelper_system.h"
#include "findspots/FindSpotRegister.h"
#include "shapes/clsShapes.h"
#include "core_ui/Module1_openwindows.h"
#include "sources/frmThumb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

constexpr qint32 kZrRight = 21;

// The nine description columns, in section order.
const char *const kZrSectionColumns[9] = {"eins",  "zwei",   "drei", "vier", "fuenf",
                                          "sechs", "sieben", "acht", "neun"};

QString zrShown(const FieldValue &v)
{
    return Navigation::isEmptyValue(v) ? QString() : v.toString();
}

FieldValue zrStored(const QString &text)
{
    return FieldValue(Navigation::isEmptyValue(FieldValue(text)) ? QStringLiteral("") : text);
}

// An entry of the configurable caption list; the design caption while the
// list has none.
void zrCaption(QWidget *window, const QString &label, int entry)
{
    auto *l = window->findChild<QLabel *>(label);
    if (l && entry < Module1::ncNameFndSt.size())
        l->setText(Module1::ncNameFndSt.at(entry));
}

// A chooser from a row's id: empty for an empty value (0 too unless it is a
// value), else the entry carrying the id, none when no entry does.
void zrChoose(QComboBox *cb, const FieldValue &v, bool zeroIsValue)
{
    if (v.isNull() || Navigation::isEmptyValue(v, zeroIsValue)) {
        AutoCompleteComboBoxModule::emptyChoice(cb);
        return;
    }
    AutoCompleteComboBoxModule::SetListIndexByItemData(cb, Module1::nzLong(v));
}

qint32 zrChosenData(const QComboBox *cb)
{
    return cb->currentIndex() < 0 ? 0 : cb->itemData(cb->currentIndex()).toInt();
}

} // namespace

// ---------------------------------------------------------------- shell

void frmFndStelleZr::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { initializeButtons(); });
    scope.step([&] {
        const struct
        {
            const char *label;
            int entry;
        } captions[] = {{"lblFieldLabel(11)", 4}, {"lblFieldLabel(4)", 0},
                        {"lblFieldLabel(5)", 1},  {"lblFieldLabel(0)", 2},
                        {"lblFieldLabel(12)", 3}, {"lblFieldLabel(1)", 6},
                        {"lblFieldLabel(7)", 7},  {"lblQuelleLabel(21)", 8},
                        {"lblFieldLabel(3)", 10}, {"lblFieldLabel(15)", 11},
                        {"lblFieldLabel(16)", 12}};
        for (const auto &c : captions)
            zrCaption(this, QLatin1String(c.label), c.entry);
    });
    scope.step([&] {
        rs = FindSpotRegister::openAll();
    });
    if (!rs.isOpen())
        return;
    scope.step([&] {
        fillObjList();
        wireObjectHandlers();
    });
    scope.step([&] { map.symbSize = 15; });
    bool empty = false;
    scope.step([&] {
        empty = rs.isBOF() && rs.isEOF();
        if (empty) {
            btnAdd_Click();
            return;
        }
        FindSpotRegister::goToCurrent(rs);
    });
    scope.step([&] {
        map.colSymbol = QColor(0, 0, 255);
        map.colSymbolCurrent = QColor(230, 20, 20);
        map.colHover = QColor(20, 230, 20);
        map.ochre = QColor(200, 150, 6);
        map.cyan = QColor(39, 205, 220);
        map.orange = QColor(251, 152, 35);
    });
    // The pick lists are filled also when the table was empty: the first
    // record is typed into them.
    scope.step([&] { fillFSTNr(); });
    scope.step([&] { fillFSTObj(); });
    scope.step([&] { fillStrasse(); });
    scope.step([&] { fillGemarkung(); });
    scope.step([&] { fillBD_List(); });
    if (!empty && !UpdateModus) {
        scope.step([&] { loadMapData(); });
        scope.step([&] { showRecord(); });
    }
    scope.step([&] {
        Navigation::resetStatus();
        Navigation::showCountRs(rs, 0);
    });
    scope.step([&] { map.shapes = std::make_unique<clsShapes>(); });
    // The map picture is placed by the map half when it is built.
    scope.step([&] {
        map.backBuffer = std::make_unique<clsBackBuffer>();
        map.view = MapView();
        map.findsOnMap = false;
    });
}

void frmFndStelleZr::loadMapData()
{
    map.rsMap = FndStZrMapData::open(m_filterMapCondition, m_filterValues);
    FndStZrMapData::refillWorkTable(m_filterMapCondition, m_filterValues);
    map.extent = FndStZrMapData::extent(m_filterMapCondition, m_filterValues);
}

void frmFndStelleZr::Form_Activate()
{
    // The window opens maximised in the window area, once.
    if (!m_placed) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            m_placed = true;
            sub->showMaximized();
        }
    }
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Activate()"));
    scope.step([&] { mHelper::setToolbarButton(0); });
    scope.step([&] { setWriteRights(); });
    scope.step([&] {
        if (rs.isOpen())
            Navigation::showCountRs(rs, 0);
    });
    scope.step([&] { btnDelete->setVisible(Navigation::aktUserID() == 1); });
    scope.step([&] {
        // A pending new record is never read over: its typed fields stay.
        if (!rs.isOpen() || isAdding())
            return;
        const qint32 wanted = Navigation::aktFndStID();
        const bool onRow = !rs.isBOF() && !rs.isEOF();
        if (!onRow)
            return;
        const FieldValue shown = rs.field(QStringLiteral("FndStID"));
        if (wanted != 0 && !Navigation::isEmptyValue(shown) && Module1::nzLong(shown) != wanted)
            geheZu(wanted, true);
        else if (wanted == 0)
            showRecord();
    });
    scope.step([&] { fillQuellen(); });
}

void frmFndStelleZr::setWriteRights()
{
    const bool may = Module1::getUserRight(kZrRight);
    TabStripBD->setEnabled(may);
    btnAdd->setEnabled(may);
    chkIntern->setEnabled(may);
    if (!isAdding())
        btnDelete->setEnabled(may);
    // Without the right the data boxes take no typing, so nothing is marked
    // changed that could not be saved.
    for (QLineEdit *t : {txtFSTNr, txtFstOrtsteil, txtBezeichnung, txtFstFlur, txtFstFlurstueck,
                         txtFstFlurName, txtFstIdent, txtFndOrt, txtFstGrundbesitzer})
        t->setReadOnly(!may);
    for (QPlainTextEdit *t : txtBeschreibung)
        t->setReadOnly(!may);
    txtKurzBeschr->setReadOnly(!may);
    // A link needs the record's id: while a new one is pending the list
    // waits for OK.
    LVDetail->setEnabled(may && !isAdding());
}

bool frmFndStelleZr::previewKey(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_A) {
        // Only text boxes select their whole text; lists and choosers do
        // nothing of the kind.
        QWidget *focus = focusWidget();
        if (auto *line = qobject_cast<QLineEdit *>(focus);
            line && !qobject_cast<QComboBox *>(line->parentWidget()))
            line->selectAll();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(focus))
            memo->selectAll();
        return false;
    }
    QWidget *focus = focusWidget();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focus
        && (focus == CBAsgNr || focus->parentWidget() == CBAsgNr)) {
        // After the type-ahead has taken the key and chosen the entry.
        QMetaObject::invokeMethod(this, [this] { CBAsgNr_Enter(); }, Qt::QueuedConnection);
        return false;
    }
    // Nothing is swallowed: the controls see the key afterwards.
    addOrSaveKey(event, [this] { btnSpeichern_Click(); });
    return false;
}

void frmFndStelleZr::mouseMoveEvent(QMouseEvent *event)
{
    frmThumb::unload();
    RecordWindow::mouseMoveEvent(event);
}

void frmFndStelleZr::Frame1_MouseDown()
{
    if (beschreibungEnlarged)
        resetBeschreibungHeights();
    if (koordListHighlighted)
        resetKoordListColor();
    frmThumb::unload();
}

void frmFndStelleZr::Frame1_MouseMove()
{
    frmThumb::unload();
    if (beschreibungEnlarged)
        resetBeschreibungHeights();
    if (isMapView()) {
        // The map's information display goes with the hover id.
        map.hoverFndStID = 0;
        PictureSrc->cls();
    }
}

void frmFndStelleZr::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    mHelpPic::freeMapPicture(map.picture);
    map.backBuffer.reset();
    map.mapKind.clear();
    Navigation::lockMainMenus(false);
    Navigation::enableMainToolbar(true);
    mHelpPic::freeBackBuffer2(map.layerBuffer);
}

// ---------------------------------------------------------------- record

void frmFndStelleZr::showState(bool monument)
{
    {
        const QSignalBlocker block(TabStripBD);
        TabStripBD->setCurrentIndex(monument ? 0 : 1);
    }
    zrCaption(this, QStringLiteral("lblFieldLabel(16)"), 13);
    zrCaption(this, QStringLiteral("lblQuelleLabel(21)"), monument ? 9 : 8);
    zrCaption(this, QStringLiteral("lblFieldLabel(1)"), monument ? 6 : 5);
    CB_BD->setVisible(!monument);
    txtFstGrundbesitzer->setVisible(monument);
}

bool frmFndStelleZr::leseDaten()
{
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF())
        return false;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    auto field = [this](const char *name) { return rs.field(QLatin1String(name)); };
    scope.step([&] {
        if (beschreibungEnlarged)
            resetBeschreibungHeights();
        if (koordListHighlighted)
            resetKoordListColor();
    });
    scope.step([&] {
        txtFSTNr->setText(zrShown(field("FndStNr")));
        txtFstOrtsteil->setText(zrShown(field("FDORT")));
        zrChoose(CBGemarkung, field("GemarkNr"), false);
        txtBezeichnung->setText(zrShown(field("Beschreibung")));
        txtFstFlur->setText(zrShown(field("Flur")));
        txtKurzBeschr->setPlainText(zrShown(field("FndStKBeschreibung")));
        txtFstFlurstueck->setText(zrShown(field("Flurstueck")));
        txtFstFlurName->setText(zrShown(field("Samtgemeinde")));
        txtFstIdent->setText(zrShown(field("Schluesselnummer")));
    });
    scope.step([&] {
        const FieldValue e = field("Erfassung");
        chkIntern->setChecked(!e.isNull() && e.toString() == QStringLiteral("sensible Daten"));
    });
    scope.step([&] {
        txtFndOrt->setText(zrShown(field("ObjNr")));
        txtFstGrundbesitzer->setText(zrShown(field("Grundbesitzer")));
        for (int i = 0; i < 9; ++i)
            txtBeschreibung[i]->setPlainText(zrShown(field(kZrSectionColumns[i])));
    });
    scope.step([&] {
        generateBeschreibungGesamt();
        KoordinatenFuellen();
    });
    scope.step([&] {
        zrChoose(CBObject, field("SignatID"), true);
        zrChoose(CB_BD, field("BDZuordnung"), false);
    });
    scope.step([&] { showState(Module1::nzLong(field("ObjZu1")) != 0); });
    scope.step([&] {
        chkZustand[0]->setChecked(Module1::nzLong(field("ObjZu1")) != 0);
        chkZustand[1]->setChecked(Module1::nzLong(field("ObjZu2")) != 0);
    });
    scope.step([&] {
        zeichneKoord(QStringLiteral("Mittelpunkt"), false, 0);
        fillQuellen();
    });
    scope.step([&] { Module1::closeOpenWindows(true); });
    scope.step([&] {
        const FieldValue id = field("FndStID");
        if (Navigation::isEmptyValue(id))
            return;
        Navigation::setAktFndStID(Module1::nzLong(id));
        Module1::saveLastFndSt(0);
        Navigation::setAktAsgID(FindSpotRegister::firstExcavation(Module1::nzLong(id)));
        Module1::saveLastAsg(Navigation::aktAsgID());
    });
    scope.step([&] {
        TVAsg->clear();
        Navigation::lockWindowRedraw(TVAsg, false);
        fillMainTV();
    });
    // Filling the controls fired their change handlers: the record that
    // was only read is not changed. This stays after every control is set.
    scope.step([&] {
        btnSpeichern->setEnabled(false);
        dataChanged = false;
    });
    scope.step([&] {
        Navigation::showCountRs(rs, 0);
        markFndStObj();
    });
    return true;
}

void frmFndStelleZr::clearAll()
{
    // Emptying the controls is no edit of a record.
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearAll()"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    scope.step([&] {
        resetBeschreibungHeights();
        resetKoordListColor();
        TxtBeschreibungGesamt->setVisible(false);
    });
    scope.step([&] {
        for (QLineEdit *t : findChildren<QLineEdit *>()) {
            // The edit fields of the choosers go with them below.
            if (!qobject_cast<QComboBox *>(t->parentWidget()))
                t->clear();
        }
        for (QPlainTextEdit *t : findChildren<QPlainTextEdit *>())
            t->clear();
        // The map-layer chooser and switches belong to the map and keep their
        // choice.
        for (QComboBox *c : findChildren<QComboBox *>()) {
            if (c->objectName() != QStringLiteral("cbMapLayer"))
                AutoCompleteComboBoxModule::emptyChoice(c);
        }
        for (QCheckBox *c : findChildren<QCheckBox *>()) {
            if (!c->objectName().startsWith(QStringLiteral("chkLayerShape(")))
                c->setChecked(false);
        }
    });
    scope.step([&] {
        Navigation::lockWindowRedraw(TVAsg, true);
        TVAsg->clear();
        Navigation::clearListView(LVFndStKoord);
        Navigation::clearListView(LVQuellenFndSt);
    });
    scope.step([&] { Navigation::lockWindowRedraw(TVAsg, false); });
    isReading = wasReading;
}

bool frmFndStelleZr::SchreibeDaten()
{
    if (!Module1::getUserRight(kZrRight))
        return false;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool result = false;
    bool cancelled = false;
    scope.step([&] {
        mHelper::checkTextLength(txtFSTNr, QStringLiteral("Die Fundstellenbezeichnung "), 255,
                                 false);
    });
    scope.step([&] {
        const QString typed = txtFSTNr->text();
        // The stored designation as the database holds it, not an edit a
        // refused save left in the row; a Null one is no rename.
        const FieldValue stored = rs.originalValue(QStringLiteral("FndStNr"));
        const FindSpotRegister::Designation answer = FindSpotRegister::checkDesignation(
            typed, Navigation::isEmptyValue(FieldValue(typed)), Module1::nzLong(rs.field(0)),
            !stored.isNull() && stored.toString() != typed);
        if (answer == FindSpotRegister::Designation::Cancelled)
            cancelled = true;
        if (answer != FindSpotRegister::Designation::Accepted)
            return;
        rs.setValue(QStringLiteral("FndStNr"), FieldValue(typed));
        result = true;
    });
    if (cancelled) {
        // Every unsaved edit goes: the window shows the stored row again.
        if (!UpdateModus)
            dropPendingEdit(rs);
        showRecord();
        return false;
    }
    scope.step([&] {
        rs.setValue(QStringLiteral("FndStKBeschreibung"), zrStored(txtKurzBeschr->toPlainText()));
        for (const TextColumn &t : textColumns())
            if (t.box != txtFSTNr)
                rs.setValue(QLatin1String(t.column), zrStored(t.box->text()));
        for (int i = 0; i < 9; ++i)
            rs.setValue(QLatin1String(kZrSectionColumns[i]),
                        zrStored(txtBeschreibung[i]->toPlainText()));
    });
    scope.step([&] {
        rs.setValue(QStringLiteral("Erfassung"),
                    FieldValue(chkIntern->isChecked() ? QStringLiteral("sensible Daten")
                                                      : QStringLiteral("")));
    });
    scope.step([&] {
        const qint32 sig = zrChosenData(CBObject);
        rs.setValue(QStringLiteral("SignatID"), FieldValue(sig));
        const FieldValue id = rs.field(0);
        if (sig == 0 || Navigation::isEmptyValue(id))
            return;
        insertObjectPair(Module1::nzLong(id), sig);
    });
    scope.step([&] { rs.setValue(QStringLiteral("GemarkNr"), FieldValue(zrChosenData(CBGemarkung))); });
    scope.step([&] { rs.setValue(QStringLiteral("BDZuordnung"), FieldValue(zrChosenData(CB_BD))); });
    scope.step([&] {
        const bool monument = TabStripBD->currentIndex() == 0;
        rs.setValue(QStringLiteral("ObjZu1"), FieldValue(monument ? 1 : 0));
        rs.setValue(QStringLiteral("ObjZu2"), FieldValue(monument ? 0 : 1));
        if (monument)
            rs.setValue(QStringLiteral("BDZuordnung"), FieldValue(0));
    });
    return result;
}

void frmFndStelleZr::insertObjectPair(qint32 fndStID, qint32 objID)
{
    Navigation::UpdateSQL(
        QStringLiteral("INSERT INTO tbFndStObj(FndStID, ObjID) SELECT ?, ? WHERE NOT EXISTS "
                       "(SELECT FndStID FROM tbFndStObj WHERE FndStID = ? AND ObjID = ?)"),
        QVariantList{fndStID, objID, fndStID, objID});
}

QList<frmFndStelleZr::TextColumn> frmFndStelleZr::textColumns() const
{
    return {{"FndStNr", txtFSTNr},          {"FDORT", txtFstOrtsteil},
            {"Beschreibung", txtBezeichnung}, {"Schluesselnummer", txtFstIdent},
            {"Flur", txtFstFlur},            {"ObjNr", txtFndOrt},
            {"Flurstueck", txtFstFlurstueck}, {"Samtgemeinde", txtFstFlurName},
            {"Grundbesitzer", txtFstGrundbesitzer}};
}

void frmFndStelleZr::limitTextColumns()
{
    // A longer text would be refused by the server ("value too long") while
    // the file database stores it: no box takes more than its column holds.
    for (const TextColumn &t : textColumns())
        FormBoxes::limitToColumn(t.box, QStringLiteral("tbFundstellen"), QLatin1String(t.column));
}

void frmFndStelleZr::fieldChanged()
{
    // A new record is stored by OK; without right 21 nothing is offered.
    if (isReading || isAdding() || !Module1::getUserRight(kZrRight))
        return;
    btnSpeichern->setEnabled(true);
    btnSpeichern->setDefault(false);
    dataChanged = true;
}
