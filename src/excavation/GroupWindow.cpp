/*
 * Runs a record window for one kind of feature group; the table, column and control names and the
 * write right that differ between kinds come from a GroupTwin. Form_Load reads the excavation's
 * record ids into ID_Rs, while rs holds the record on show. leseDaten copies rs into the boxes and
 * SchreibeDaten copies them back, with isReading marking the fills made by code. Most methods run
 * their work as steps of an ErrPtnr::Scope, and some ask scope.left() before going on. Sizes are
 * worked out in twips and turned into pixels when applied.
 */
#include "GroupWindow.h"
#include "core_ui/EventForwarder.h"

#include "LinkedLists.h"
#include "SpatialRecords.h"
#include "SpatialWindow.h"
#include "core_ui/FormBoxes.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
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
#include <QPointer>
#include <QPushButton>
#include <cmath>

namespace {

QString s(const char *text)
{
    // For literals with umlauts, which are UTF-8 in the source; QLatin1String, used for the plain
    // table and column names, would garble them.
    return QString::fromUtf8(text);
}

} // namespace

GroupWindow::Layout GroupWindow::designLayout(const GroupTwin &twin)
{
    // data, list and bar are measured from the window's corner, text from that of the data frame,
    // and LVBfn and LVQuellen from that of the list frame. Only the text box differs between
    // twins.
    Layout d;
    d.data = QRect(135, 0, 11775, 8535);
    d.list = QRect(12000, 0, 2655, 8535);
    d.bar = QRect(135, 8640, 14535, 735);
    d.text = twin.memoDesign;
    d.LVBfn = QRect(360, 960, 1935, 3375);
    d.LVQuellen = QRect(360, 4875, 1935, 3375);
    return d;
}

GroupWindow::Layout GroupWindow::moveFrames(int W, int H, int M, const Layout &d)
{
    // Stretches the design to a window of W by H twips, keeping M free at the right. The order
    // matters: the bar's top sets the height of both frames, the data frame's width sets the place
    // and width of the list frame, and the inner controls follow their frames.
    Layout r = d;
    // With H = 9825 the bar's top is 9825 - (735 + 135 + 500) = 8455.
    r.bar.moveTop(H - (d.bar.height() + d.bar.left() + 500));
    r.bar.setWidth(W - (2 * d.bar.left() + M));
    // Single precision and halves to the even neighbour, as the frames were
    // always measured.
    const float quarter = static_cast<float>(W - 3 * d.data.left()) / 4.0f;
    // The width left after three margins is split three to one. For W = 15240 that is 14835 / 4 =
    // 3708.75, rounded to 3709, so the data frame gets 11127 and, with M = 0, the list frame the
    // remaining 3708.
    const int k = static_cast<int>(std::nearbyint(quarter));
    r.data.setWidth(3 * k);
    r.data.setHeight(r.bar.top() - (r.bar.left() + r.data.top()));
    r.list.moveLeft(r.data.width() + 2 * r.data.left());
    r.list.setWidth(W - (r.data.width() + 3 * r.data.left() + M));
    r.list.setHeight(r.bar.top() - (r.data.left() + r.list.top()));
    r.text.setWidth(r.data.width() - 2 * r.text.left());
    r.text.setHeight(r.data.height() - (r.text.left() + r.text.top()));
    r.LVBfn.setWidth(r.list.width() - 2 * r.LVBfn.left());
    r.LVQuellen.setWidth(r.LVBfn.width());
    // The inner bracket is the gap below the memo box, so the source list ends as far above its
    // frame's bottom edge as the memo does. The memo's height must therefore be set before.
    r.LVQuellen.setHeight(r.list.height() - (r.LVQuellen.top() +
                                             (r.data.height() - (r.text.top() + r.text.height()))));
    return r;
}

GroupWindow::GroupWindow(const GroupTwin &twin, QWidget *parent)
    : MaximisedRecordWindow(parent), m_twin(twin)
{
    hasIdList = true;
    setObjectName(QLatin1String(twin.window));
    resize(Twips::size(15240, 9825));
    const Layout d = designLayout(twin);

    Frame3 = SpatialWindow::frame(this, "Frame3", d.data);
    LabelAusgrabung =
        SpatialWindow::label(Frame3, QStringLiteral("LabelAusgrabung"), QString(), 360, 240, 11000);
    QFont heading(QStringLiteral("Arial"), 12);
    heading.setBold(true);
    LabelAusgrabung->setFont(heading);
    LabelAusgrabung->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
    // Replaces the position and width passed to label() above.
    LabelAusgrabung->setGeometry(Twips::rect(240, 240, 11295, 375));
    SpatialWindow::label(Frame3, QStringLiteral("Label2"), QStringLiteral("Bezeichnung"), 240, 720,
                         5000);
    nameBox = SpatialWindow::textBox(Frame3, twin.nameBox, 240, 960, 5000);
    QFont bold = nameBox->font();
    bold.setBold(true);
    nameBox->setFont(bold);
    memoBox = new QPlainTextEdit(Frame3);
    memoBox->setObjectName(QLatin1String(twin.memoBox));
    memoBox->setGeometry(Twips::toPixels(d.text));

    listFrame = SpatialWindow::frame(this, twin.listFrame, d.list);
    SpatialWindow::label(listFrame, QStringLiteral("Label4"), QStringLiteral("zugeordnete Befunde"),
                         360, 720, 1935);
    LVBfn = new ExListView(listFrame);
    LVBfn->setObjectName(QStringLiteral("LVBfn"));
    LVBfn->setGeometry(Twips::toPixels(d.LVBfn));
    SpatialWindow::label(listFrame, QStringLiteral("lblQuelleLabel(21)"), s("Verknüpfte Quellen"),
                         360, 4635, 1935);
    LVQuellen = new ExListView(listFrame);
    LVQuellen->setObjectName(QStringLiteral("LVQuellen"));
    LVQuellen->setGeometry(Twips::toPixels(d.LVQuellen));
    m_listEvents = new LinkedLists::Events(this, LVBfn, LVQuellen, listFrame);

    buttonBar = SpatialWindow::frame(this, twin.buttonBar, d.bar);
    const SpatialWindow::BottomBar bar = SpatialWindow::bottomBar(*this, buttonBar, twin.goToCombo);
    btnGehZu = bar.btnGehZu;
    goToCombo = bar.combo;
    btnSpeichern = bar.btnSpeichern;
    // The two buttons share the work of storing: this one is for a new record, btnSpeichern for
    // changes to an existing one.
    btnAktualisieren->setToolTip(QStringLiteral("Neuen Datensatz speichern"));
    btnSpeichern->setToolTip(s("Änderungen speichern"));
    connect(btnGehZu, &QPushButton::clicked, this, [this] { btnGehZu_Click(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });

    // textChanged also fires when code fills the box, which is why leseDaten and clearTxtBoxes
    // raise isReading around their fills.
    connect(nameBox, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(memoBox, &QPlainTextEdit::textChanged, this, [this] {
        markChanged();
        // The limit of 4000 is checked with each change here and once more in SchreibeDaten before
        // the text goes into the record.
        mHelper::checkTextLengthU(memoBox, QStringLiteral("Die Beschreibung"), 4000, true);
    });
    // Enter stores a new record only until its name has been left.
    // The connection's context is a forwarder, which the window drops before
    // its controls go, so a focus change during the teardown finds no lambda.
    connect(qApp, &QApplication::focusChanged, new EventForwarder(this, {}),
            [this](QWidget *old, QWidget *) {
                if (old == nameBox)
                    btnAktualisieren->setDefault(false);
            });
}

QString GroupWindow::changeAuditTable() const
{
    return QLatin1String(m_twin.table);
}

qint32 GroupWindow::currentID() const
{
    // 0 stands for "no stored record", which covers a missing row as well as a new record that has
    // no key to look up yet. Callers use it to skip queries and deletion.
    if (!onRow(rs) || rs.editMode() == EditMode::Add)
        return 0;
    const FieldValue id = rs.field(QLatin1String(m_twin.key));
    return Navigation::isEmptyValue(id) ? 0 : id.toLong();
}

qint32 GroupWindow::recordExcavation() const
{
    // A new record, or one without an excavation, falls back to the current excavation. Rights,
    // the test for double names and the value written all go through here, so they agree on the
    // excavation.
    if (onRow(rs) && rs.editMode() != EditMode::Add) {
        const FieldValue asg = rs.field(QLatin1String(m_twin.asgColumn));
        if (!Navigation::isEmptyValue(asg))
            return asg.toLong();
    }
    return Navigation::aktAsgID();
}

QString GroupWindow::ownRecords() const
{
    // The schema keeps a placeholder with key 0 under excavation 0 that
    // links and lists point at; it is no record of the window.
    return QStringLiteral(" FROM ") + QLatin1String(m_twin.table) + QStringLiteral(" WHERE ") +
           QLatin1String(m_twin.asgColumn) + QStringLiteral(" = ? AND ") +
           QLatin1String(m_twin.key) + QStringLiteral(" <> 0 ORDER BY Sort1, Sort2, Sort3, ") +
           QLatin1String(m_twin.nameColumn);
}

Recordset GroupWindow::openRecord(const FieldValue &id)
{
    // An empty id is looked up as -1, not as 0, because 0 is the key of the placeholder row and
    // would open it as if it were a record.
    const qint32 key = id.isEmpty() ? -1 : Module1::nzLong(id);
    return Module1::openMyDatabase(QLatin1String(m_twin.table), false,
                                   QStringLiteral("WHERE ") + QLatin1String(m_twin.key) +
                                       QStringLiteral(" = ") + QString::number(key),
                                   QString());
}

void GroupWindow::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] { initializeButtons(); });
    scope.step([&] { loadLists(); });
    // Taken once at loading. The id list and the go-to list both bind this value, so they keep to
    // the same excavation even if another one becomes current while the window is open.
    m_asgID = Navigation::aktAsgID();
    scope.step([&] {
        setIdList(Navigation::executeSQL(QStringLiteral("SELECT ") + QLatin1String(m_twin.key) +
                                             QStringLiteral(", LastChange") + ownRecords(),
                                         {m_asgID}));
    });
    // A list that could not be read must not pass for an empty one, since the next step acts on an
    // empty list.
    if (scope.left())
        return;
    scope.step([&] { addWhenListEmpty(); });
    scope.step([&] { fillGoTo(); });
    endLoad(scope, ID_Rs);
}

void GroupWindow::Form_Activate()
{
    // Nothing to show and nothing being added. Someone who may not write could not add a first
    // record either, so the window closes; without an excavation it stays open, but the method
    // ends after the rights are set.
    const bool empty = !onRow(ID_Rs) && !isAdding();
    if (empty && m_asgID != 0 && !Module1::isUserAllowedToWrite(m_twin.right, recordExcavation())) {
        closeEmptyWithoutRight();
        return;
    }
    mHelper::setToolbarButton(m_twin.toolbarButton);
    // Unsaved edits of a complex are settled each time the window comes back.
    if (m_twin.sourcesBind)
        checkChanged();
    setEditRights();
    if (empty)
        return;
    const QString pending = Navigation::gotoID();
    if (!Navigation::isEmptyValue(FieldValue(pending))) {
        // Emptied before the jump, so that another activation, for instance after a message from
        // geheZu, does not jump again. A text that is no number turns into 0, which geheZu
        // refuses.
        Navigation::setGotoID(QString());
        geheZu(pending.toInt());
        Navigation::setMainMenuTag(m_twin.gotoMenu, QStringLiteral("0"));
    } else if (rs.isOpen() && rs.editMode() != EditMode::Add) {
        // The record is shown again because its links may have changed in other windows meanwhile.
        // A record being added is left out, so that unsaved input is not overwritten.
        Navigation::showCountRs(ID_Rs, 0);
        BfnListFuellen();
    }
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
}

void GroupWindow::setEditRights()
{
    const bool allowed = Module1::isUserAllowedToWrite(m_twin.right, recordExcavation());
    Frame3->setEnabled(allowed);
    // While a record is being added, only the frame follows the user's right; the delete and add
    // buttons keep the state they have.
    if (isAdding())
        return;
    btnDelete->setEnabled(allowed && onRow(rs));
    btnAdd->setEnabled(allowed);
}

bool GroupWindow::mayWrite()
{
    // A new record belongs to the listed excavation; without one it would
    // belong to none.
    if (m_asgID == 0 || Navigation::aktAsgID() == 0) {
        DialogService::msgBox(Module1::chooseExcavationFirstText());
        // With no record listed there is nothing to go back to, so the window is closed. The call
        // is queued, so that the caller of mayWrite can finish before the window goes.
        if (!onRow(ID_Rs))
            QMetaObject::invokeMethod(
                this, [this] { unloadForm(); }, Qt::QueuedConnection);
        return false;
    }
    return Module1::isUserAllowedToWrite(m_twin.right, recordExcavation());
}

bool GroupWindow::leseDaten()
{
    // The earlier value is put back rather than false, because reading can take place inside
    // another fill. The scope gets a callback for this, and endRead receives the same value at the
    // end.
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    // A new record counts as a row, so values already set in it are shown. With neither a row nor
    // a new record, value() returns empty fields and the boxes are blanked instead of keeping the
    // previous record's text.
    const bool row = onRow(rs) || rs.editMode() == EditMode::Add;
    auto value = [&](const char *column) {
        return row ? rs.field(QLatin1String(column)) : FieldValue();
    };
    // The member list first: the record's fields follow it.
    scope.step([&] {
        // Cleared whatever the id is, so a new record shows an empty list and not the members of
        // the record before it.
        Navigation::clearExListView(LVBfn);
        if (const qint32 id = currentID())
            LinkedLists::fillFeatures(LVBfn, QLatin1String(m_twin.memberTable),
                                      QLatin1String(m_twin.key), id);
    });
    scope.step([&] {
        const FieldValue name = value(m_twin.nameColumn);
        nameBox->setText(Navigation::isEmptyValue(name) ? QString() : name.toString());
    });
    scope.step([&] {
        const FieldValue memo = value(m_twin.memoColumn);
        memoBox->setPlainText(Navigation::isEmptyValue(memo) ? QString() : memo.toString());
    });
    scope.step([&] { showOwnFields(); });
    scope.step([&] {
        // Taken from the record itself, not from the current excavation: a record that has none
        // yet gets an empty heading.
        const FieldValue asg = value(m_twin.asgColumn);
        LabelAusgrabung->setText(Navigation::isEmptyValue(asg)
                                     ? QString()
                                     : Navigation::getAsgName(asg.toLong()) +
                                           QStringLiteral(" - ") + term());
    });
    scope.step([&] { fillQuellen(); });
    endRead(scope, wasReading);
    return true;
}

void GroupWindow::BfnListFuellen()
{
    // Despite its name this shows the whole record again, not just the list of features.
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub BfnListFuellen()"));
    scope.step([&] { showRecord(); });
}

void GroupWindow::fillQuellen()
{
    // tbQuellenBezug holds links of several kinds, and an id alone may occur under more than one
    // of them. The source kind has to go along with it.
    Navigation::clearExListView(LVQuellen);
    if (const qint32 id = currentID())
        LinkedLists::fillSources(LVQuellen, id, m_twin.sourceKind, recordExcavation());
}

// Tells whether something still refers to the stored record; btnDelete_Click refuses to delete
// while this is true. A record without a key is never bound.
bool GroupWindow::checkBoundData()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function checkBoundData() As Boolean"));
    const qint32 id = currentID();
    if (id == 0)
        return false;
    // Starts as true, so that a failing query leaves the record bound and it is not deleted on a
    // wrong assumption.
    bool bound = true;
    scope.step([&] {
        const QString n = QString::number(id);
        const QString links = QLatin1String(m_twin.memberTable);
        // Only links to features that still exist count. Rows left over from vanished features do
        // not block the deletion, which removes them along with the record.
        bound = Navigation::existsRecord(
            links, QStringLiteral(" WHERE ") + links + QLatin1Char('.') +
                       QLatin1String(m_twin.key) + QStringLiteral(" = ") + n +
                       QStringLiteral(" AND BfnID IN (SELECT BfnID FROM tbBefund)"));
        // The sources the list shows: of the record's excavation and of a
        // known category.
        if (!bound && m_twin.sourcesBind)
            bound = Navigation::existsRecord(
                QStringLiteral("tbQuellenBezug"),
                QStringLiteral(" WHERE QuellenBezugKategorie = ") +
                    QString::number(m_twin.sourceKind) + QStringLiteral(" AND BezugID = ") + n +
                    QStringLiteral(" AND QuellenID IN (SELECT QuelleID FROM tbQuelle, tbAuswahl "
                                   "WHERE tbAuswahl.AuswahlID = tbQuelle.QuellenkatID AND "
                                   "tbQuelle.AsgNr = ") +
                    QString::number(recordExcavation()) + QLatin1Char(')'));
    });
    return bound;
}

void GroupWindow::clearTxtBoxes()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearTxtBoxes()"));
    const bool wasReading = isReading;
    // Emptying the boxes fires their change signals, which must not pass for typing by the user.
    isReading = true;
    scope.step([&] {
        memoBox->clear();
        nameBox->clear();
        clearOwnFields();
    });
    isReading = wasReading;
    // The emptied boxes are the new starting point, so nothing counts as unsaved.
    btnSpeichern->setEnabled(false);
    contentChanged = false;
}

// Copies the boxes into the fields of rs; no update is made here. An empty or double name gives
// false but does not end the method, so the description and the twin's own fields still go into
// rs. A declined rename ends it at once and shows the stored values again.
bool GroupWindow::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function schreibeDaten() As Boolean"));
    mHelper::checkTextLength(nameBox, QStringLiteral("Die Bezeichnung"), 255, false);
    const QString name = nameBox->text();
    const QString retry = s("\r\nDrücken Sie OK, um es zu wiederholen.");
    bool result = false;
    bool cancelled = false;
    if (Navigation::isEmptyValue(FieldValue(name))) {
        DialogService::msgBox(QStringLiteral("Bitte erst eine Bezeichnung eingeben.") + retry,
                              MsgStyle::Exclamation, QStringLiteral("Hinweis"));
    } else {
        scope.step([&] {
            // Tested against the excavation the record is written to.
            const qint32 found = Navigation::isDoubleName(
                QLatin1String(m_twin.table), QLatin1String(m_twin.nameColumn), name,
                QLatin1String(m_twin.asgColumn), recordExcavation());
            // Finding the record itself is no duplicate: with own key 7, a hit on 7 passes and a
            // hit on 9 is refused. A new record has 0 here, so any hit counts against it.
            const qint32 own = rs.editMode() == EditMode::Add
                                   ? 0
                                   : Module1::nzLong(rs.field(QLatin1String(m_twin.key)));
            if (found != 0 && found != own) {
                DialogService::msgBox(
                    QStringLiteral("Die Bezeichnung existiert schon, geben Sie bitte eine "
                                   "andere ein.") +
                        retry,
                    MsgStyle::Exclamation, QStringLiteral("Hinweis"));
                return;
            }
            // A name that is still Null is replaced by the typed one for the comparison, so a
            // first name needs no confirmation; only changing one name into another does.
            const QString stored =
                Module1::nzValue(rs.field(QLatin1String(m_twin.nameColumn)), FieldValue(name))
                    .toString();
            if (stored != name && !SpatialRecords::renameConfirmed()) {
                cancelled = true;
                return;
            }
            rs.setValue(QLatin1String(m_twin.nameColumn), FieldValue(name));
            // The lists are ordered by Sort1 to Sort3, so the keys have to be renewed together
            // with the name they are built from.
            Navigation::setSortKeys(rs, QLatin1String(m_twin.nameColumn));
            result = true;
        });
    }
    // Handled outside the step, because a return inside the lambda leaves only the step and the
    // fields below would still be written.
    if (cancelled) {
        showRecord();
        return false;
    }
    scope.step([&] {
        mHelper::checkTextLengthU(memoBox, QStringLiteral("Die Beschreibung"), 4000, false);
        const QString memo = memoBox->toPlainText();
        rs.setValue(QLatin1String(m_twin.memoColumn),
                    FieldValue(Navigation::isEmptyValue(FieldValue(memo)) ? QString() : memo));
    });
    scope.step([&] { writeOwnFields(); });
    scope.step([&] {
        // Filled only when empty, so saving an existing record does not move it to the excavation
        // that happens to be current.
        if (Navigation::isEmptyValue(rs.field(QLatin1String(m_twin.asgColumn))))
            rs.setValue(QLatin1String(m_twin.asgColumn), FieldValue(recordExcavation()));
    });
    // A step that failed outranks the good result of the name check.
    if (scope.left())
        return false;
    return result;
}

void GroupWindow::btnSpeichern_Click()
{
    // The key is kept before storing, since the list is read anew afterwards and needs it to find
    // the same record.
    const FieldValue id(currentID());
    if (!storeEdits(changeAuditTable()))
        return;
    reReadList(id);
    if (refillsGoToAfterSave())
        fillGoTo();
    Navigation::showCountRs(ID_Rs, 0);
}

void GroupWindow::prepareNewRecord()
{
    // A new record has no links yet, so the lists of the record shown before must go as well.
    Navigation::clearExListView(LVBfn);
    Navigation::clearExListView(LVQuellen);
    clearTxtBoxes();
}

void GroupWindow::writeWithSave(bool added)
{
    // Only the creation of a record is logged here. Key and name are taken by position, so they
    // rely on the order of the table's first two columns.
    if (added)
        mHelper::writeProtokoll(QLatin1String(m_twin.table), rs.field(0).toLong(),
                                rs.field(1).toString(), QStringLiteral("angelegt"));
}

void GroupWindow::afterSave(bool added)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    // A record written to another excavation than the listed one leaves
    // the list, and an empty list closes the window.
    if (!added || !onRow(rs))
        return;
    // The new record's name has to join the go-to list before its controls are switched on again.
    scope.step([&] { fillGoTo(); });
    enableGoTo(true);
}

void GroupWindow::enableGoTo(bool on)
{
    btnGehZu->setEnabled(on);
    goToCombo->setEnabled(on);
}

void GroupWindow::fillGoTo()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillGoTo()"));
    scope.step([&] {
        // The list shares ownRecords with the id list, so both have the same records in the same
        // order, and an entry chosen here can be found there.
        FormBoxes::fillGoTo(
            Navigation::executeSQL(QStringLiteral("SELECT ") + QLatin1String(m_twin.key) +
                                       QStringLiteral(", ") + QLatin1String(m_twin.nameColumn) +
                                       ownRecords(),
                                   {m_asgID}),
            goToCombo);
    });
}

void GroupWindow::btnGehZu_Click()
{
    // Read before unsaved edits are settled, because storing can refill the combo box, as
    // afterSave does, and the choice would be lost.
    const qint32 id = FormBoxes::chosenID(goToCombo);
    if (!checkChanged())
        return;
    if (id == 0) {
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
        return;
    }
    geheZu(id);
    Navigation::showCountRs(ID_Rs, 0);
}

void GroupWindow::geheZu(qint32 id)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(ID As long)"));
    // 0 is the key of the placeholder and is never searched for; it gets a message of its own.
    if (id == 0) {
        DialogService::msgBox(missingIdMessage());
        return;
    }
    scope.step([&] {
        if (!gotoListRecord(FieldValue(id)))
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
    });
}

void GroupWindow::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    const qint32 id = currentID();
    if (id == 0)
        return;
    if (checkBoundData()) {
        DialogService::msgBox(boundMessage());
        return;
    }
    // Key, GUID and name are read while the row still exists, because the deletion needs them all.
    const QString guid = rs.field(QStringLiteral("mGUID")).toString();
    const QString label = rs.field(1).toString();
    const int answer = DialogService::msgBox(deleteQuestion(), MsgStyle::YesNo | MsgStyle::Question,
                                             s("Bitte Löschoperation bestätigen!"));
    // Reading the list again can close the window when no record is left. The pointer then turns
    // null, and no member may be touched any more.
    QPointer<QWidget> alive(this);
    if (answer == MsgResult::Yes) {
        // The links that would point at nothing go with the record: its
        // source links (the sources stay) and the member rows of features
        // that no longer exist.
        const QString links = QLatin1String(m_twin.memberTable);
        const bool deleted = SpatialRecords::deleteRecord(
            scope, QLatin1String(m_twin.table), QLatin1String(m_twin.key), id, guid, label,
            {QStringLiteral("DELETE FROM tbQuellenBezug WHERE QuellenBezugKategorie = ") +
                 QString::number(m_twin.sourceKind) + QStringLiteral(" AND BezugID = ?"),
             QStringLiteral("DELETE FROM ") + links + QStringLiteral(" WHERE ") +
                 QLatin1String(m_twin.key) + QStringLiteral(" = ?")},
            {});
        // After a failed deletion the record stays on show and the list is not read again.
        if (!deleted)
            return;
        Navigation::setStatusText(1, QStringLiteral("Datensatz wurde gelöscht "));
    }
    // This runs after a "No" as well, so declining also refreshes the list and the record.
    scope.step([&] { reReadList(); });
    if (!alive || !rs.isOpen())
        return;
    scope.step([&] {
        showRecord();
        fillGoTo();
    });
}

void GroupWindow::applyLayout()
{
    // Worked out from the design each time, not from the present geometry, so rounding errors do
    // not add up over many changes of size.
    const Layout r = moveFrames(Twips::fromPixels(width()), Twips::fromPixels(height()),
                                qRound(mHelper::frameMargin()), designLayout(m_twin));
    buttonBar->setGeometry(Twips::toPixels(r.bar));
    Frame3->setGeometry(Twips::toPixels(r.data));
    listFrame->setGeometry(Twips::toPixels(r.list));
    memoBox->setGeometry(Twips::toPixels(r.text));
    LVBfn->setGeometry(Twips::toPixels(r.LVBfn));
    LVQuellen->setGeometry(Twips::toPixels(r.LVQuellen));
}

#include "moc_GroupWindow.cpp"
