/*
 * Runs a record window whose table, columns, texts and sizes come from a SpatialTwin. Form_Load
 * takes the context and opens the recordset, Form_Activate then refreshes it or follows a waiting
 * jump, and leseDaten fills the boxes from the current row. On the way back SchreibeDaten checks
 * the boxes before it sets a field. The recordset rs is shared by all of these, and isReading is
 * raised while code, not the user, fills the boxes. Deleting first asks the tables whether other
 * data still refers to the record.
 */
#include "SpatialRecordWindow.h"

#include "LinkedLists.h"
#include "SpatialFields.h"
#include "SpatialRecords.h"
#include "SpatialWindow.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core_ui/ExListView.h"
#include "core_ui/FocusValidation.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Corner coordinates are typed with a point or a comma as the decimal sign.
const FormBoxes::NumberRule &cornerNumberRule()
{
    // Both functions accept a point or a comma, so text reformatted when the box is left, such as
    // "1.5" to "1,500000", can still be read when the record is written.
    static const FormBoxes::NumberRule rule{
        [](const QString &typed, bool *ok) { return SpatialFields::coordinateOnLeave(typed, ok); },
        [](const QString &text, bool *ok) { return SpatialFields::coordinateValue(text, ok); }};
    return rule;
}

QString cornerNumberMessage()
{
    return QString::fromUtf8("Bitte eine gültige Zahl eingeben!");
}

// Being at both ends at once means there is no row. Add mode is excluded because a new record may
// be under way in an otherwise empty set.
bool emptyNotAdding(const Recordset &r)
{
    return r.isOpen() && r.isBOF() && r.isEOF() && r.editMode() != EditMode::Add;
}

// With the suffix "ID" this gives the key column, with "Nr" the name column, so the table's
// columns must carry the stem as their prefix.
QString column(const SpatialTwin &t, const char *suffix)
{
    return QLatin1String(t.stem) + QLatin1String(suffix);
}

} // namespace

SpatialRecordWindow::SpatialRecordWindow(const SpatialTwin &twin, QWidget *parent)
    : MaximisedRecordWindow(parent), m_twin(twin), m_table(QStringLiteral("tb") + QLatin1String(twin.stem)),
      m_key(column(twin, "ID")), m_nameColumn(column(twin, "Nr")),
      m_memoColumn(column(twin, "Bemerkung")), m_createdColumn(column(twin, "Anlage"))
{
    using SpatialWindow::label;
    using SpatialWindow::textBox;
    setObjectName(QLatin1String(twin.window));
    resize(Twips::size(15240, twin.windowHeight));
    // The first placing uses the same rectangles that moveControls later takes as its base.
    const SpatialLayout::Design d = designOf(twin);

    Frame3 = SpatialWindow::frame(this, "Frame3", d.Frame3);
    LabelAusgrabung =
        label(Frame3, QStringLiteral("LabelAusgrabung"), QStringLiteral("Keine Ausgrabung"),
              d.LabelAusgrabung.left(), d.LabelAusgrabung.top(), d.LabelAusgrabung.width());
    LabelAusgrabung->setGeometry(Twips::toPixels(d.LabelAusgrabung));
    QFont bold = LabelAusgrabung->font();
    bold.setBold(true);
    LabelAusgrabung->setFont(bold);

    nameCaption = label(Frame3, QStringLiteral("lblFieldLabel(4)"),
                        QString::fromUtf8(twin.nameCaption), 360, 960, 3495);
    nameBox = textBox(Frame3, twin.nameBox, d.nameBox.left(), d.nameBox.top(), d.nameBox.width());
    label(Frame3, QStringLiteral("lblFieldLabel(3)"), QStringLiteral("angelegt am"), 4800, 960);
    txtAngelegt = textBox(Frame3, "txtAngelegt", 4800, 1215, 1575);
    label(Frame3, QStringLiteral("lblFieldLabel(8)"), QStringLiteral("Beschreibung"), 4800, 1800);
    txtBeschreibung = new QPlainTextEdit(Frame3);
    txtBeschreibung->setObjectName(QStringLiteral("txtBeschreibung"));
    txtBeschreibung->setGeometry(Twips::toPixels(d.txtBeschreibung));

    // cornerBoxes fills both arrays, which the loop below indexes by corner, 0 to 3.
    QLineEdit *x[4];
    QLineEdit *y[4];
    SpatialWindow::cornerBoxes(Frame3, x, y);
    // The writer's order of the corner columns: all x, then all y; or x and
    // y of each corner in turn.
    for (int i = 0; i < 8; ++i) {
        // For i = 5 the first order gives corner 1 and Y, so the column ends in "Koord2Y"; the
        // second gives corner 2 and Y, so "Koord3Y".
        const int corner = twin.xBoxesFirst ? i % 4 : i / 2;
        const bool isX = twin.xBoxesFirst ? i < 4 : i % 2 == 0;
        addNumberBox(isX ? x[corner] : y[corner], column(twin, "Koord") +
                                                      QString::number(corner + 1) +
                                                      QLatin1Char(isX ? 'X' : 'Y'));
    }

    Frame1 = SpatialWindow::frame(this, "Frame1", d.Frame1);
    label(Frame1, QLatin1String(twin.featuresCaption), QStringLiteral("zugehörige Befunde"), 210,
          225, 2280);
    LVBfn = new ExListView(Frame1);
    LVBfn->setObjectName(QStringLiteral("LVBfn"));
    LVBfn->setGeometry(Twips::toPixels(d.LVBfn));
    label(Frame1, QStringLiteral("lblQuelleLabel(21)"), QStringLiteral("Verknüpfte Quellen"), 210,
          3555, 2280);
    LVQuellen = new ExListView(Frame1);
    LVQuellen->setObjectName(QStringLiteral("LVQuellen"));
    LVQuellen->setGeometry(Twips::toPixels(d.LVQuellen));
    m_listEvents = new LinkedLists::Events(this, LVBfn, LVQuellen, Frame1);

    Frame4 = SpatialWindow::frame(this, "Frame4", d.Frame4);

    Frame2 = SpatialWindow::frame(this, "Frame2", d.Frame2);
    const SpatialWindow::BottomBar bar = SpatialWindow::bottomBar(*this, Frame2, twin.goToCombo);
    btnGehZu = bar.btnGehZu;
    goToCombo = bar.combo;
    btnSpeichern = bar.btnSpeichern;
    connect(btnGehZu, &QPushButton::clicked, this, [this] { btnGehZu_Click(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });

    // textChanged also fires when code sets the text, which is why leseDaten and clearTxtBoxes
    // raise isReading around their changes.
    connect(nameBox, &QLineEdit::textChanged, this, [this] {
        markChanged();
        mHelper::checkTextLength(nameBox, QStringLiteral("Die Bezeichnung"), 255, true);
    });
    connect(txtBeschreibung, &QPlainTextEdit::textChanged, this, [this] {
        markChanged();
        mHelper::checkTextLengthU(txtBeschreibung, QString::fromUtf8(m_twin.memoLabel), 4000, true);
    });
    connect(txtAngelegt, &QLineEdit::textChanged, this, [this] { markChanged(); });
    // Enter stores a new record only until its number has been left.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        // focusChanged reports every focus move in the application, so only the one that leaves
        // the number box counts here.
        if (old == nameBox)
            btnAktualisieren->setDefault(false);
    });
}

// All values are twips. The twins differ only in panel height, heading width and memo height; a
// change here affects both the constructor and each later resize.
SpatialLayout::Design SpatialRecordWindow::designOf(const SpatialTwin &twin)
{
    SpatialLayout::Design d;
    d.Frame1 = QRect(10320, 240, 2655, twin.panelHeight);
    d.Frame2 = QRect(135, 7680, 14415, 735);
    d.Frame3 = QRect(135, 240, 9735, twin.panelHeight);
    d.Frame4 = QRect(13200, 240, 1575, twin.panelHeight);
    d.LabelAusgrabung = QRect(360, 240, twin.headingWidth, 300);
    d.nameBox = QRect(360, 1215, 3495, 315);
    d.txtBeschreibung = QRect(4800, 2055, 4695, twin.memoHeight);
    d.LVBfn = QRect(210, 480, 2280, 2985);
    d.LVQuellen = QRect(210, 3795, 2280, 3285);
    return d;
}

QString SpatialRecordWindow::termText(const char *text) const
{
    // Each "%1" in the twin's text is replaced by the window's term; a text without it comes back
    // unchanged.
    return QString::fromUtf8(text).replace(QLatin1String("%1"), term());
}

QString SpatialRecordWindow::changedTitle() const
{
    return termText(m_twin.changedTitle);
}

QString SpatialRecordWindow::deleteQuestion() const
{
    return termText(m_twin.deleteQuestion);
}

// numberBoxes and m_numberColumns grow together, and entry i of one belongs to entry i of the
// other. leseDaten and SchreibeDaten pair them by index, so adding to just one list would put
// values into the wrong columns.
void SpatialRecordWindow::addNumberBox(QLineEdit *box, const QString &column)
{
    numberBoxes << box;
    m_numberColumns << column;
    connect(box, &QLineEdit::textChanged, this, [this] { markChanged(); });
    FocusValidation::attach(box, [box] {
        return FormBoxes::numberBoxLeft(box, cornerNumberRule(), cornerNumberMessage());
    });
}

QString SpatialRecordWindow::changeAuditTable() const
{
    return m_table;
}

void SpatialRecordWindow::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { initializeButtons(); });
    scope.step([&] { takeContext(); });
    scope.step([&] {
        const QString order = QStringLiteral("ORDER BY Sort1, Sort2, Sort3, ") + m_nameColumn;
        rs = Module1::openMyDatabase(m_table, false, recordFilter(), order);
        // One more attempt is made when the first leaves the recordset closed. If that fails too,
        // the window still gets its own controls but loads no record.
        if (!rs.isOpen())
            rs = Module1::openMyDatabase(m_table, false, recordFilter(), order);
    });
    scope.step([&] { loadOwnControls(); });
    if (!rs.isOpen())
        return;
    // The request for a new record belongs to this opening, whether or not
    // it is used: a later plain opening must not start adding again.
    const bool wantNew = Navigation::gotoNew();
    Navigation::setGotoNew(false);
    scope.step([&] {
        // An empty set starts a new record without being asked. With rows present, that takes both
        // a request and a known parent.
        if (rs.isBOF() && rs.isEOF()) {
            btnAdd_Click();
        } else {
            rs.setSort(QStringLiteral("Sort1, Sort2, Sort3, ") + m_nameColumn);
            if (parentID() != 0 && wantNew)
                btnAdd_Click();
        }
    });
    // Adding may have been refused on an empty set; then there is neither a row nor a new record
    // to show, and loading ends here.
    if (!rs.isOpen() || (rs.recordCount() == 0 && !isAdding()))
        return;
    scope.step([&] { fillGoTo(); });
    endLoad(scope, rs);
}

bool SpatialRecordWindow::mayWrite()
{
    // Without the right nothing is said here: a window left without a record
    // tells the user when it becomes active, and closes.
    if (!Module1::isUserAllowedToWrite(m_twin.right, m_asgID))
        return false;
    if (parentID() == 0) {
        // Records of no parent would be lost to every parent.
        DialogService::msgBox(missingParentMessage());
        // The close is queued so that this call and its callers finish before the window is
        // unloaded. A window that still has rows stays open.
        if (emptyNotAdding(rs))
            QMetaObject::invokeMethod(
                this, [this] { unloadForm(); }, Qt::QueuedConnection);
        return false;
    }
    return true;
}

// The lists belong to the record shown until now, so they are emptied along with the boxes;
// fillFeatureList and fillQuellen do nothing while the new record has no id.
void SpatialRecordWindow::prepareNewRecord()
{
    Navigation::clearExListView(LVBfn);
    Navigation::clearExListView(LVQuellen);
    clearOwnLists();
    clearTxtBoxes();
}

void SpatialRecordWindow::Form_Activate()
{
    // With no row, no addition under way and no right to start one, the window has nothing to
    // offer and goes no further.
    if (emptyNotAdding(rs) && !isAdding() &&
        !Module1::isUserAllowedToWrite(m_twin.right, m_asgID)) {
        closeEmptyWithoutRight();
        return;
    }
    mHelper::setToolbarButton(6);
    setEditRights();
    // A new record has nothing stored to ask about or to show again.
    const bool browsing = rs.isOpen() && rs.editMode() != EditMode::Add;
    if (browsing)
        checkChanged();
    const QString pending = Navigation::gotoID();
    const bool waiting = !Navigation::isEmptyValue(FieldValue(pending));
    // A twin with refreshOnlyWithoutGoTo skips this refresh when a jump is waiting, since a
    // successful goTo refreshes the count and the lists itself.
    if (browsing && !(waiting && m_twin.refreshOnlyWithoutGoTo)) {
        Navigation::showCountRs(rs, 0);
        BfnListFuellen();
    }
    if (waiting) {
        // Cleared before the jump, so that an activation during geheZu, which can show a message
        // box, does not find the same request again.
        Navigation::setGotoID(QString());
        // Text that is not a number converts to 0, which goTo answers with its missing-id message.
        geheZu(pending.toInt());
        Navigation::setMainMenuTag(m_twin.goToMenu, QStringLiteral("0"));
    }
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
}

void SpatialRecordWindow::setEditRights()
{
    const bool allowed = Module1::isUserAllowedToWrite(m_twin.right, m_asgID);
    // Disabling the panel disables every box in it as well, so the boxes need no check of their
    // own. The lists are in Frame1 and stay usable.
    Frame3->setEnabled(allowed);
    btnAdd->setEnabled(allowed);
    // While a new record is added the protocol keeps Delete off.
    if (!isAdding())
        btnDelete->setEnabled(allowed && onRowOrAdding(rs));
}

void SpatialRecordWindow::clearTxtBoxes()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearTxtBoxes()"));
    // The former state is put back at the end instead of plain false, so that a call made during a
    // read does not lower that read's flag.
    const bool wasReading = isReading;
    isReading = true;
    scope.step([&] {
        nameBox->clear();
        txtAngelegt->clear();
        txtBeschreibung->clear();
        for (QLineEdit *box : std::as_const(numberBoxes))
            box->clear();
    });
    isReading = wasReading;
    // This must follow the clearing, because the boxes' textChanged signals call markChanged.
    // Emptied boxes are not an edit to be saved.
    btnSpeichern->setEnabled(false);
    contentChanged = false;
}

FieldValue SpatialRecordWindow::shown(const QString &column) const
{
    // Without a row no column is read and a default FieldValue is returned, which lets leseDaten
    // run on an empty set too.
    return onRowOrAdding(rs) ? rs.field(column) : FieldValue();
}

// Fills the window from the current row, including the source list but not the feature list, which
// callers fill through fillFeatureList. The result is true whatever was shown.
bool SpatialRecordWindow::leseDaten()
{
    const bool wasReading = isReading;
    // The scope also receives a closure that restores isReading, so the flag's former state is
    // known to it from before the first step.
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    scope.step([&] {
        const FieldValue nr = shown(m_nameColumn);
        if (!Navigation::isEmptyValue(nr, true))
            nameBox->setText(nr.toString());
    });
    scope.step([&] { showHeading(); });
    scope.step([&] {
        const FieldValue text = shown(m_memoColumn);
        txtBeschreibung->setPlainText(Navigation::isEmptyValue(text) ? QString() : text.toString());
    });
    scope.step(
        [&] { txtAngelegt->setText(SpatialFields::createdDateDisplay(shown(m_createdColumn))); });
    scope.step([&] {
        // Pairs box and column by index, as addNumberBox registered them. A stored 0 leaves the
        // box empty.
        for (int i = 0; i < numberBoxes.size(); ++i)
            numberBoxes[i]->setText(SpatialFields::coordinateDisplay(shown(m_numberColumns.at(i))));
    });
    scope.step([&] { fillQuellen(); });
    scope.step([&] { showOwnLists(); });
    endRead(scope, wasReading);
    scope.step([&] { afterRead(); });
    return true;
}

// All checks come first, in the order numbers, empty name, duplicate and rename; each can return
// false with the row's fields still unchanged. Only then are the fields set, so a new check
// belongs above the first setValue.
bool SpatialRecordWindow::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function schreibeDaten() As Boolean"));
    // A number box may still hold a non-number when the writer runs before
    // the box was left (Ctrl+S, the change question): refuse before
    // anything reaches the row.
    QList<double> numbers(numberBoxes.size(), 0.0);
    // The values are read once into numbers and written from there further down, so the row
    // receives exactly what was checked. An empty box yields 0.
    if (!FormBoxes::readNumberBoxes(numberBoxes.data(), int(numberBoxes.size()),
                                    numbers.data(), cornerNumberRule(), cornerNumberMessage()))
        return false;
    mHelper::checkTextLength(nameBox, QStringLiteral("Die Bezeichnung"), 255, false);
    const QString nr = nameBox->text();
    const QString retry = QString::fromUtf8("\r\nDrücken Sie OK, um es zu wiederholen.");
    if (nr.isEmpty()) {
        DialogService::msgBox(QString::fromUtf8(m_twin.emptyNameMessage) + retry,
                              MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        return false;
    }
    const QString parentColumn = QLatin1String(m_twin.parentColumn);
    // Starts as true, so that a duplicate check that breaks off before its end counts as a refusal
    // and not as a pass.
    bool refused = true;
    scope.step([&] {
        const FieldValue rowParent = rs.field(parentColumn);
        // A row that already has a parent is checked among that parent's records; only a row
        // without one falls back to the window's parent.
        const qint32 parent = Navigation::isEmptyValue(rowParent) ? parentID() : rowParent.toLong();
        const qint32 found =
            Navigation::isDoubleName(m_table, m_nameColumn, nr, parentColumn, parent,
                                     QLatin1String(m_twin.kindColumn), kind());
        const qint32 own = Module1::nzLong(rs.field(m_key));
        // The search can hit the record being edited. With own = 12, a found 12 is the record
        // itself and passes, while a found 15 is another record with the same name and is refused.
        if (found != 0 && found != own) {
            DialogService::msgBox(duplicateMessage(nr) + retry, MsgStyle::Exclamation,
                                  QStringLiteral("Hinweis"));
            return;
        }
        refused = false;
    });
    if (refused || scope.left())
        return false;
    bool cancelled = false;
    scope.step([&] {
        // A row without a stored name takes the typed one as its old name, so a new record is not
        // asked to confirm a rename.
        const QString stored = Module1::nzValue(rs.field(m_nameColumn), FieldValue(nr)).toString();
        if (stored != nr)
            cancelled = !SpatialRecords::renameConfirmed();
    });
    if (scope.left())
        return false;
    if (cancelled) {
        // Declining the rename shows the stored row again, which replaces the typed text of the
        // other boxes as well as the name.
        leseDaten();
        return false;
    }
    bool result = false;
    scope.step([&] {
        rs.setValue(m_nameColumn, FieldValue(nr));
        // Follows the setting of the name, because it is handed the row and the column and not the
        // new text.
        Navigation::setSortKeys(rs, m_nameColumn);
        result = true;
    });
    scope.step([&] {
        // An existing parent is never overwritten; only a row without one is attached to the
        // window's parent.
        if (Navigation::isEmptyValue(rs.field(parentColumn)))
            rs.setValue(parentColumn, FieldValue(parentID()));
    });
    scope.step([&] {
        for (int i = 0; i < numberBoxes.size(); ++i)
            rs.setValue(m_numberColumns.at(i), FieldValue(numbers.at(i)));
    });
    scope.step([&] {
        SpatialWindow::writeDescription(rs, m_memoColumn, txtBeschreibung,
                                        QString::fromUtf8(m_twin.memoLabel));
    });
    scope.step([&] {
        // By now the name, parent, coordinates and description are already set in the row, so a
        // false result here does not mean an untouched row.
        if (!SpatialWindow::writeCreatedDate(rs, m_createdColumn, txtAngelegt))
            result = false;
    });
    scope.step([&] {
        // An empty column name marks a twin whose table has no kind column, and nothing is written
        // then.
        if (*m_twin.kindColumn)
            rs.setValue(QLatin1String(m_twin.kindColumn), FieldValue(kind()));
    });
    if (scope.left())
        return false;
    return result;
}

void SpatialRecordWindow::btnSpeichern_Click()
{
    // The selection list is filled again because the name may have changed; when storing fails,
    // the boxes keep what was typed.
    if (storeEdits(changeAuditTable())) {
        fillGoTo();
        showRecord();
        Navigation::showCountRs(rs, 0);
    }
}

void SpatialRecordWindow::writeWithSave(bool added)
{
    // Only a new record is logged here. Its id and name are read by position, so they must remain
    // the table's first two columns.
    if (added)
        mHelper::writeProtokoll(m_table, rs.field(0).toLong(), rs.field(1).toString(),
                                QStringLiteral("angelegt"));
}

void SpatialRecordWindow::afterSave(bool added)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    if (!added)
        return;
    // Brings back the jump controls and side buttons that were switched off during adding,
    // provided isAdding() is false by now.
    enableForAddMode();
    scope.step([&] { BfnListFuellen(); });
    scope.step([&] {
        fillGoTo();
        Navigation::showCountRs(rs, 0);
    });
}

void SpatialRecordWindow::fillGoTo()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fill") + QLatin1String(m_twin.stem) +
                                   QStringLiteral("Nr()"));
    scope.step([&] { FormBoxes::fillGoTo(goToNumbers(), goToCombo); });
}

void SpatialRecordWindow::btnGehZu_Click()
{
    // Taken before checkChanged, so that nothing the change question sets off can alter the
    // choice. A false answer there keeps the current record.
    const qint32 id = FormBoxes::chosenID(goToCombo);
    if (!checkChanged())
        return;
    if (id == 0) {
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        return;
    }
    // A record found is shown already; otherwise the one shown is read again.
    if (!goTo(id)) {
        BfnListFuellen();
        Navigation::showCountRs(rs, 0);
    }
}

void SpatialRecordWindow::geheZu(qint32 id)
{
    goTo(id);
}

// Returns true only if the record was found. An id of 0 gets a message, whereas an unknown id
// returns false silently and leaves any reaction to the caller.
bool SpatialRecordWindow::goTo(qint32 id)
{
    ErrPtnr::Scope scope(this, QString::fromUtf8(m_twin.goToDeclaration));
    scope.param(QLatin1String(m_twin.goToParam), FieldValue(id));
    if (id == 0) {
        DialogService::msgBox(termText(m_twin.missingIdMessage));
        return false;
    }
    bool found = false;
    scope.step([&] {
        found = SpatialWindow::findRecord(rs, m_key + QStringLiteral(" = ") + QString::number(id));
        if (!found)
            return;
        // The lists, count, navigation buttons and rights all depend on the current row, so they
        // are brought up to date after the search has succeeded.
        BfnListFuellen();
        Navigation::showCountRs(rs, 0);
        Navigation::enableNaviButtons(*this);
        setEditRights();
    });
    return found;
}

void SpatialRecordWindow::moveControls()
{
    // Each resize starts from the design rectangles and not from the controls' present places, so
    // rounding between pixels and twips does not add up over many resizes.
    const SpatialLayout::Rects r =
        SpatialLayout::layoutFor(Twips::fromPixels(width()), Twips::fromPixels(height()),
                                 qRound(mHelper::frameMargin()), designOf(m_twin));
    SpatialLayout::apply(
        r, {Frame1, Frame2, Frame3, Frame4, txtBeschreibung, LVBfn, LVQuellen, LabelAusgrabung});
    moveOwnControls(r);
}

qint32 SpatialRecordWindow::currentID() const
{
    // A record being added counts as 0 too, since it has no stored id that other tables could
    // refer to. Callers treat 0 as nothing to load, check or delete.
    if (!onRowOrAdding(rs) || rs.editMode() == EditMode::Add)
        return 0;
    const FieldValue id = rs.field(m_key);
    return Navigation::isEmptyValue(id) ? 0 : id.toLong();
}

void SpatialRecordWindow::fillFeatureList()
{
    const qint32 id = currentID();
    // With no id the list is left as it is and not emptied; prepareNewRecord does the clearing.
    if (id != 0)
        LinkedLists::fillFeatures(LVBfn, QLatin1String(m_twin.featureLinks), m_key, id);
}

void SpatialRecordWindow::BfnListFuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub BfnListFuellen()"));
    scope.step([&] { fillFeatureList(); });
    scope.step([&] { showRecord(); });
}

void SpatialRecordWindow::fillQuellen()
{
    const qint32 id = currentID();
    if (id != 0)
        LinkedLists::fillSources(LVQuellen, id, m_twin.sourceKind, m_asgID);
}

bool SpatialRecordWindow::checkBoundData()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function checkBoundData() As Boolean"));
    // The tables decide, not the lists: those show only what belongs to the
    // window's excavation and to features that still exist.
    const qint32 id = currentID();
    if (id == 0)
        return false;
    // Starts as true, so that a query that fails inside the step blocks the deletion instead of
    // allowing it.
    bool bound = true;
    scope.step([&] {
        const QString n = QString::number(id);
        const QString key = m_key;
        // The checks stop at the first hit. Feature links count only while their feature still
        // exists in tbBefund, so a leftover link does not block deletion. The last check builds
        // its column from "Fnd" and the twin's stem.
        bound = Navigation::existsRecord(
                    QLatin1String(m_twin.featureLinks),
                    QStringLiteral(" WHERE ") + key + QStringLiteral(" = ") + n +
                        QStringLiteral(" AND BfnID IN (SELECT BfnID FROM tbBefund)")) ||
                Navigation::existsRecord(QStringLiteral("tbQuellenBezug"),
                                         QStringLiteral(" WHERE QuellenBezugKategorie = ") +
                                             QString::number(m_twin.sourceKind) +
                                             QStringLiteral(" AND BezugID = ") + n) ||
                hasSubRecords() ||
                Navigation::existsRecord(QStringLiteral("tbFundGrp"),
                                         QStringLiteral(" WHERE Fnd") + QLatin1String(m_twin.stem) +
                                             QStringLiteral(" = ") + n);
    });
    return bound;
}

void SpatialRecordWindow::moveButton_Click(const QString &name)
{
    RecordWindow::moveButton_Click(name);
    // Moving to another row needs this extra call, because leseDaten reloads the sources but not
    // the features.
    fillFeatureList();
}

void SpatialRecordWindow::enableForAddMode()
{
    // Works in both directions from the current state, so it has to be called after adding has
    // begun, ended or been cancelled, not before.
    const bool adding = isAdding();
    btnGehZu->setEnabled(!adding);
    goToCombo->setEnabled(!adding);
    // A new record has no id yet: a window opened on it would add records
    // of no parent.
    for (QPushButton *b : std::as_const(sideButtons))
        b->setEnabled(!adding);
}

void SpatialRecordWindow::btnAdd_Click()
{
    // The same button starts and cancels an addition. The state is noted first because the base
    // method changes it.
    const bool cancelling = isAdding();
    RecordWindow::btnAdd_Click();
    // prepareNewRecord emptied the feature list, so after a cancel it is filled again for the row
    // now shown.
    if (cancelling && rs.isOpen())
        fillFeatureList();
    enableForAddMode();
    // If the addition was refused, isAdding() is false and the heading keeps its text.
    if (isAdding())
        LabelAusgrabung->setText(newRecordHeading());
}

void SpatialRecordWindow::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    const qint32 id = currentID();
    if (id == 0)
        return;
    // Checked before the question, so the user is not asked to confirm a deletion that cannot go
    // ahead.
    if (checkBoundData()) {
        DialogService::msgBox(QStringLiteral("Es stehen noch andere Daten mit ") +
                              termText(m_twin.boundSubject) +
                              QString::fromUtf8(" in Beziehung. Löschen Sie erst die Bezüge!"));
        return;
    }
    // The GUID, name and position are read while the row still exists: the deletion needs the
    // first two, and showAfterDeletion needs the position to choose what to show.
    const QString guid = rs.field(QStringLiteral("mGUID")).toString();
    const QString label = rs.field(1).toString();
    const long position = rs.absolutePosition();
    const int answer = DialogService::msgBox(deleteQuestion(), MsgStyle::YesNo | MsgStyle::Question,
                                             QString::fromUtf8("Bitte Löschoperation bestätigen!"));
    if (answer != MsgResult::Yes) {
        BfnListFuellen();
        fillGoTo();
        return;
    }
    QStringList looseRows;
    // The twin holds a fixed number of slots; null statements here and zero kinds below mark
    // unused ones and are skipped.
    for (const char *statement : m_twin.looseRows)
        if (statement)
            looseRows << QLatin1String(statement);
    QList<int> shapeKinds;
    for (int shapeKind : m_twin.shapeKinds)
        if (shapeKind != 0)
            shapeKinds << shapeKind;
    // The record, the rows that only hang on it, the deletion log and its
    // outlines go together or not at all.
    if (!SpatialRecords::deleteRecord(scope, m_table, m_key, id, guid, label, looseRows,
                                      shapeKinds))
        return;
    // A false result ends the method, so the lists are filled again only when a record is left to
    // show.
    if (!SpatialRecords::showAfterDeletion(scope, *this, position))
        return;
    scope.step([&] {
        BfnListFuellen();
        fillGoTo();
    });
}

#include "moc_SpatialRecordWindow.cpp"
