/*
 * Runs the editing window for staff records on one open recordset, rs, which loading, showing,
 * adding, deleting and jumping share. Form_Load opens rs and fills the lists; leseDaten copies the
 * current row into the boxes, and SchreibeDaten checks the boxes and copies them back into the
 * row's fields. Saving, moving and adding are driven by the base class and the Navigation
 * protocol, which call back into the overrides here. Two flags tie this together: contentChanged
 * says that the boxes hold unsaved edits, and isReading is raised while code fills them so that
 * the change signals do not count as edits.
 */
#include "frmMitarbeiter.h"

#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core_ui/ExListView.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordBar.h"
#include "core_ui/Twips.h"
#include "core_ui/UrlOpener.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core_ui/Module1_openwindows.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

namespace {

constexpr qint32 RightMitarbeiter = 16;

// Fixed places of the window's layout, in twips.
constexpr int BarLeft = 135;
// Used both for the starting geometry and by layoutFor, so a change here moves the bar in both.
constexpr int BarHeight = 975;
constexpr int DataTop = 240;
// ListLeft and ListTop are measured inside Frame2, the list's parent, while BarLeft and DataTop
// are measured in the window.
constexpr int ListLeft = 8520;
constexpr int ListTop = 600;

// The combo lists of persons: surname, comma and first name ("&" keeps a
// person without first name in the list on every database kind).
QString staffListSql()
{
    return QStringLiteral("SELECT MitarbeiterID, MANachname & ', ' & MAVorname As Name"
                          " From tbMitarbeiter ORDER BY MANachname, MAVorname");
}

} // namespace

frmMitarbeiter::frmMitarbeiter(QWidget *parent)
    : RecordWindow(parent)
{
    setObjectName(QStringLiteral("frmMitarbeiter"));
    resize(Twips::size(16050, 10950));

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame2->setGeometry(Twips::rect(BarLeft, DataTop, 14415, 8055));

    // A row's position is the index into txtMitarbeiter, and that index plus 1 is the field number
    // that leseDaten and SchreibeDaten use: "Plz" is row 3 and goes to field 4. Reordering rows
    // therefore sends texts to other columns, and it also breaks the fixed indices 0, 1, 3 and 7
    // used for the names, the postcode and the mail address.
    struct Box
    {
        const char *label;
        int left, top, width;
    };
    // The postcode and the phone box end a gap before the box to their
    // right, which reaches out to the column's edge, so that no box lies over
    // its neighbour.
    static const Box boxes[8] = {
        {"Vorname", 240, 600, 3735},   {"Nachname", 4440, 600, 3735},
        {"Straße", 240, 1440, 3735},   {"Plz", 240, 2280, 1320},
        {"Ort", 1680, 2280, 2295},     {"Mobiltelefon", 6360, 1440, 1815},
        {"Telefon", 4440, 1440, 1800}, {"Email", 4440, 2280, 3735},
    };
    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(QString::fromUtf8(boxes[i].label), Frame2);
        label->setObjectName(QStringLiteral("lblMitarbeiter(%1)").arg(i));
        // The label starts 255 twips above its box and is 240 high, which leaves 15 twips between
        // them; for a box at 600 it spans 345 to 585.
        label->setGeometry(Twips::rect(boxes[i].left, boxes[i].top - 255, boxes[i].width, 240));
        auto *box = new QLineEdit(Frame2);
        box->setObjectName(QStringLiteral("txtMitarbeiter(%1)").arg(i));
        box->setGeometry(Twips::rect(boxes[i].left, boxes[i].top, boxes[i].width, 285));
        if (i == 1) {
            QFont bold = box->font();
            bold.setBold(true);
            box->setFont(bold);
            label->setFont(bold);
        }
        // textChanged also fires when code sets the text, so code that fills the boxes has to
        // raise isReading first.
        connect(box, &QLineEdit::textChanged, this, [this] { markChanged(); });
        box->installEventFilter(this);
        txtMitarbeiter[i] = box;
    }
    // QLineEdit applies this limit to text set by code as well as to typed text. It fits the
    // "00000" that SchreibeDaten stores for an empty postcode.
    txtMitarbeiter[3]->setMaxLength(5);

    btnMail = new QPushButton(QStringLiteral("Mail schreiben"), Frame2);
    btnMail->setObjectName(QStringLiteral("btnMail"));
    btnMail->setGeometry(Twips::rect(6960, 2640, 1215, 285));
    connect(btnMail, &QPushButton::clicked, this, [this] { btnMail_Click(); });

    auto *lblStatus = new QLabel(QStringLiteral("Status"), Frame2);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(Twips::rect(240, 2865, 3735, 240));
    CBStatus = new QComboBox(Frame2);
    CBStatus->setObjectName(QStringLiteral("CBStatus"));
    CBStatus->setEditable(true);
    // Typed text must not become a new entry: SchreibeDaten stores the item data of an entry, and
    // an entry made from typing would carry none.
    CBStatus->setInsertPolicy(QComboBox::NoInsert);
    CBStatus->setGeometry(Twips::rect(240, 3120, 3735, 330));
    AutoCompleteComboBoxModule::attachTypeAhead(CBStatus);
    connect(CBStatus, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    // The Delete key release can arrive at the combo or at its line edit, so both are watched;
    // eventFilter tests for either one.
    CBStatus->installEventFilter(this);
    CBStatus->lineEdit()->installEventFilter(this);

    lblMitarbeit = new QLabel(QStringLiteral("Mitarbeit"), Frame2);
    lblMitarbeit->setObjectName(QStringLiteral("lblMitarbeit"));
    lblMitarbeit->setGeometry(Twips::rect(ListLeft, ListTop - 255, 5535, 240));
    LVMassnahmen = new ExListView(Frame2);
    LVMassnahmen->setObjectName(QStringLiteral("LVMassnahmen"));
    LVMassnahmen->setGeometry(Twips::rect(ListLeft, ListTop, 5535, 7185));
    connect(LVMassnahmen, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { openExcavation(item); });
    // The sort order is shared by the columns and flips after each click. The first click sorts
    // ascending; the next one sorts descending, even if it is on a different column.
    connect(LVMassnahmen->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        LVMassnahmen->sortItems(column, m_sortOrder);
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    });

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(Twips::rect(BarLeft, 8505, 14415, BarHeight));
    RecordBar::place(*this, Frame1, 360, {240, 960, 2040, 2760, 3840, 5160});
    const RecordBar::GoToAndSave bar =
        RecordBar::placeGoToAndSave(*this, Frame1, 360, QStringLiteral("CBMaGeheZu"));
    // btnGehZu is null until here, so it can be connected only after the bar has been placed.
    btnGehZu = bar.btnGehZu;
    CBMaGeheZu = bar.chooser;
    connect(btnGehZu, &QPushButton::clicked, this, [this] { btnGehZu_Click(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    Twips::fitCaptions(this);
}

// The steps depend on their order. The recordset comes first, since nothing else can work without
// it, and the status list must be filled before leseDaten, which selects the person's status among
// its entries.
void frmMitarbeiter::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    scope.step([&] {
        rs = Module1::openMyDatabase(QStringLiteral("tbMitarbeiter"), false, QString(),
                                     QStringLiteral("ORDER BY MANachname, MAVorname"));
    });
    if (!rs.isOpen())
        return;
    scope.step([&] {
        // BOF and EOF together mean that the table has no rows. The window then starts in add
        // mode, because there is no person to show.
        if (rs.isBOF() && rs.isEOF())
            btnAdd_Click();
        else
            rs.setSort(QStringLiteral("MANachname, MAVorname"));
    });
    scope.step([&] { fillDCStatus(); });
    scope.step([&] { leseDaten(); });
    scope.step([&] { fillDCMaID(); });
    scope.step([&] {
        Navigation::resetStatus();
        if (rs.isOpen())
            Navigation::showCountRs(rs, 0);
    });
    // Cleared last, so that nothing done while loading leaves the window looking edited.
    contentChanged = false;
}

QString frmMitarbeiter::changedTitle() const
{
    return QStringLiteral("Mitarbeiter");
}

QString frmMitarbeiter::changeAuditTable() const
{
    return QStringLiteral("tbMitarbeiter");
}

// Loads the entries of type 40 plus the entry with ID 0, the value SchreibeDaten stores when no
// status is chosen. Filling can change the current index, hence the raised isReading; the former
// value is put back rather than false, so a caller that raised the flag itself keeps it.
void frmMitarbeiter::fillDCStatus()
{
    const bool wasReading = isReading;
    isReading = true;
    Navigation::fillComboWithRs(
        Navigation::executeSQL(QStringLiteral(
            "SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE AuswahlTypNr = 40 OR "
            "AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie;")),
        CBStatus, 1, false, true, false);
    isReading = wasReading;
}

// Has to run again whenever a person is added or deleted, as afterSave and btnDelete_Click do, or
// the chooser would not match the table.
void frmMitarbeiter::fillDCMaID()
{
    Navigation::fillComboWithRs(Navigation::executeSQL(staffListSql()), CBMaGeheZu, 1, false,
                                true, false);
}

void frmMitarbeiter::clearTxtBoxes()
{
    const bool wasReading = isReading;
    isReading = true;
    for (QLineEdit *box : txtMitarbeiter)
        box->clear();
    // Index -1 deselects the entry. The edit text is emptied separately because the combo is
    // editable and can show text that belongs to no entry.
    CBStatus->setCurrentIndex(-1);
    CBStatus->setEditText(QString());
    isReading = wasReading;
}

// Shows the current row, or empty boxes when there is none. It discards whatever the boxes held,
// so callers settle unsaved edits beforehand; the return value is true on the normal path even if
// there was no row.
bool frmMitarbeiter::leseDaten()
{
    const bool wasReading = isReading;
    // The lambda gives the scope a way to restore isReading; if the flag stayed raised, later
    // typing would no longer mark the record as changed.
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    const bool row = onRowOrAdding(rs);
    scope.step([&] {
        for (int i = 0; i < 8; ++i) {
            // Field 0 holds the person's ID, so box 0 starts at field 1. Without a row the fields
            // are not read at all, and a Null field shows as an empty box.
            const FieldValue v = row ? rs.field(i + 1) : FieldValue();
            txtMitarbeiter[i]->setText(Navigation::isEmptyValue(v) ? QString() : v.toString());
        }
    });
    scope.step([&] {
        const FieldValue status = row ? rs.field(QStringLiteral("MAStatus")) : FieldValue();
        // Cleared before the lookup, so a person without a status does not keep showing that of
        // the person before.
        CBStatus->setCurrentIndex(-1);
        CBStatus->setEditText(QString());
        if (!Navigation::isEmptyValue(status, true))
            AutoCompleteComboBoxModule::SetListIndexByItemData(CBStatus, status.toLong());
    });
    scope.step([&] { AsgListFuellen(); });
    scope.step([&] {
        Navigation::lockWindowRedraw(btnSpeichern, false);
        // The boxes now match the stored row, so there is nothing to save until the next edit.
        btnSpeichern->setEnabled(false);
    });
    isReading = wasReading;
    contentChanged = false;
    return true;
}

// Works in three stages: confirm a changed name, check the boxes, then set the fields of rs. It
// only sets the fields; storing the row is left to the caller, for which false means that nothing
// may be stored.
bool frmMitarbeiter::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool asked = false;
    bool cancelled = false;
    scope.step([&] {
        const QString first = txtMitarbeiter[0]->text();
        const QString last = txtMitarbeiter[1]->text();
        // A Null name is replaced by the typed one, so it compares as unchanged. A new person
        // "Anna" with no stored name raises no question, while changing a stored "Meier" to
        // "Maier" does.
        const QString storedFirst =
            Module1::nzValue(rs.field(QStringLiteral("MAVorname")), first).toString();
        const QString storedLast =
            Module1::nzValue(rs.field(QStringLiteral("MANachname")), last).toString();
        // This return leaves only the lambda. asked stays false, and the function goes on to the
        // checks.
        if (first == storedFirst && last == storedLast)
            return;
        asked = true;
        cancelled = !renameConfirmed();
    });
    // If the comparison or the question failed, it is unknown whether the rename was agreed to, so
    // nothing is written.
    if (scope.left())
        return false;
    if (asked && cancelled) {
        // Refusing the rename reloads the whole record: edits in the other boxes are dropped along
        // with the new name.
        leseDaten();
        return false;
    }

    // Every box is checked before anything is written: a refused record
    // must leave no pending edit behind that the next move would store.
    bool ok = true;
    FieldValue values[8];
    for (int i = 0; i < 8; ++i) {
        const QString text = txtMitarbeiter[i]->text();
        if (!Navigation::isEmptyValue(FieldValue(text))) {
            values[i] = FieldValue(text);
        } else if (i < 2) {
            // The loop carries on after the message, so if both names are missing the user is told
            // about both in one attempt.
            DialogService::msgBox(QStringLiteral("Bitte erst einen ")
                                  + (i == 0 ? QStringLiteral("Vornamen")
                                            : QStringLiteral("Nachnamen"))
                                  + QStringLiteral(" eingeben!"));
            ok = false;
        } else {
            // An empty box is stored as an empty text, never as Null (a
            // default-constructed text would reach the database as Null).
            values[i] = FieldValue(i == 3 ? QStringLiteral("00000") : QStringLiteral(""));
        }
    }
    if (!ok) {
        scope.step([&] { dropPendingEdit(rs); });
        return false;
    }

    bool written = false;
    scope.step([&] {
        for (int i = 0; i < 8; ++i)
            rs.setValue(i + 1, values[i]);
        // The status is stored as the entry's ID, not its text: an entry with ID 41 stores 41, and
        // no selected entry (index -1) stores 0.
        const int index = CBStatus->currentIndex();
        const FieldValue data = index >= 0
                                    ? FieldValue::fromVariant(CBStatus->itemData(index, Qt::UserRole))
                                    : FieldValue();
        rs.setValue(QStringLiteral("MAStatus"),
                    FieldValue(Navigation::isEmptyValue(data) ? 0 : data.toLong()));
        // Set as the last action of the step, so a failure at any field leaves it false; the
        // function then returns false and the record still counts as changed.
        written = true;
    });
    if (!written)
        return false;
    btnSpeichern->setEnabled(false);
    contentChanged = false;
    return true;
}

void frmMitarbeiter::btnSpeichern_Click()
{
    storeEdits(changeAuditTable());
}

// Works as a switch: a click outside add mode starts a new person, and a click during add mode
// gives the new person up.
void frmMitarbeiter::btnAdd_Click()
{
    if (isAdding()) {
        // Cleared before the protocol runs, so that the typed text of the abandoned person no
        // longer counts as unsaved edits.
        contentChanged = false;
        Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
        if (rs.isOpen())
            showRecord();
        btnGehZu->setEnabled(true);
        CBMaGeheZu->setEnabled(true);
        return;
    }
    // If the pending edits could not be settled, the boxes must stay as they are, so this check
    // has to come before they are emptied.
    if (!checkChanged())
        return;
    clearTxtBoxes();
    Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this);
    // Jumping to another person would leave the unfinished record, so the chooser stays locked
    // until the add ends, here or in afterSave.
    btnGehZu->setEnabled(false);
    CBMaGeheZu->setEnabled(false);
    btnSpeichern->setEnabled(false);
    contentChanged = false;
}

// Only a new person is logged as "angelegt". The entry carries the ID from field 0 and the first
// name from field 1.
void frmMitarbeiter::writeWithSave(bool added)
{
    if (added)
        mHelper::writeProtokoll(QStringLiteral("tbMitarbeiter"), rs.field(0).toLong(),
                                rs.field(1).toString(), QStringLiteral("angelegt"));
}

// A stored person needs no refresh here. After an add, the row is shown again, the chooser that
// btnAdd_Click locked is released, and its list is refilled so that the new person can be picked.
void frmMitarbeiter::afterSave(bool added)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    if (!added)
        return;
    scope.step([&] { showRecord(); });
    scope.step([&] {
        btnGehZu->setEnabled(true);
        CBMaGeheZu->setEnabled(true);
        fillDCMaID();
        Navigation::showCountRs(rs, 0);
    });
}

// The schema flag picks the assignment table in use, just as in AsgListFuellen, so the delete
// check and the visible list draw on the same assignments.
bool frmMitarbeiter::isMAZugeordnet()
{
    const QString table = Module1::hasMAZuordnungN() ? QStringLiteral("TbMitarbeiterZuordnungN")
                                                     : QStringLiteral("TbMitarbeiterZuordnung");
    return Navigation::existsRecord(
        table, QStringLiteral(" WHERE MAID = ")
                   + QString::number(rs.field(QStringLiteral("MitarbeiterID")).toLong()));
}

void frmMitarbeiter::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    bool assigned = false;
    qint32 id = 0;
    QString guid;
    QString label;
    // Checked before the user is asked anything. If the check itself fails, the deletion stops,
    // since an existing assignment could otherwise go unnoticed.
    scope.step([&] { assigned = isMAZugeordnet(); });
    if (scope.left())
        return;
    if (assigned) {
        DialogService::msgBox(QStringLiteral("Diese Person ist noch einer ")
                              + Module1::ncAusgrabungsbezeichnung()
                              + QStringLiteral(" zugeordnet. Löschen Sie bitte erst diese "
                                               "Zuordnung!"));
        return;
    }
    // Read while the row still exists, because the callback below needs these values for the
    // deletion. The label is the first name, a space and the surname, for example "Anna Meier".
    scope.step([&] {
        id = rs.field(0).toLong();
        guid = rs.field(QStringLiteral("mGUID")).toString();
        label = rs.field(1).toString() + QLatin1Char(' ') + rs.field(2).toString();
    });
    if (scope.left())
        return;
    // The window could be destroyed while the protocol's question is open. alive is therefore
    // tested before rs, which is a member and would be gone with the window.
    QPointer<QWidget> alive(this);
    Navigation::Navigieren(
        QStringLiteral("btnDelete"), rs, *this, nullptr,
        QString::fromUtf8("Möchten Sie diesen Eintrag aus der Mitarbeiterverwaltung löschen?"),
        true, true, QStringLiteral("tbMitarbeiter"), 1, 0, nullptr, [&] {
            // The diary days that named the person would otherwise point at
            // nobody; the server replay of the deletion removes them as well.
            Module1::dbConnection()->execute(
                QStringLiteral("DELETE FROM tbTagebuchMAZuordnung WHERE MAID = ?"), {id});
            mDBHelper::writeDeleteProtocol(QStringLiteral("tbMitarbeiter"), id, 0, guid, label,
                                           QStringLiteral("-"), 0);
        });
    if (!alive || !rs.isOpen())
        return;
    scope.step([&] {
        showRecord();
        fillDCMaID();
    });
}

void frmMitarbeiter::btnGehZu_Click()
{
    goToChosenEntry(CBMaGeheZu, [this](qint32 id) { geheZu(id); });
}

void frmMitarbeiter::geheZu(qint32 MAID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(MAID As Long)"));
    // 0 stands for no choice, so it is answered with a message rather than a search.
    if (MAID == 0) {
        DialogService::msgBox(QString::fromUtf8("Erst einen Mitarbeiter auswählen!"));
        return;
    }
    scope.step([&] { gotoRecordOf(QStringLiteral("MitarbeiterID"), MAID); });
}

void frmMitarbeiter::btnMail_Click()
{
    // Takes the text of the box rather than the stored field, so an address that has been typed
    // but not saved is already used.
    UrlOpener::openMail(txtMitarbeiter[7]->text());
}

void frmMitarbeiter::AsgListFuellen()
{
    // Without a row there is no ID to build the WHERE clause from, so no query is run.
    if (!onRowOrAdding(rs))
        return;
    const FieldValue id = rs.field(QStringLiteral("MitarbeiterID"));
    if (Navigation::isEmptyValue(id))
        return;
    const QString n = QString::number(id.toLong());
    mHelper::ValueTable headers;
    QString sql;
    // Writes the heading of list column i: the caption in cell 0 and the width in cell 1. The
    // columns must be described in the order of the SELECT, and headers must have been sized
    // first.
    auto column = [&headers](int i, const QString &caption, int width) {
        headers.at(i, 0) = FieldValue(caption);
        headers.at(i, 1) = FieldValue(width);
    };
    // With the dated table a person can appear several times for one excavation, once per period,
    // so the rows are also ordered by start and end date. The old table has no periods and yields
    // two columns.
    if (Module1::hasMAZuordnungN()) {
        sql = QStringLiteral("SELECT tbAusgrab.AsgID, AsgTxt, tbMitarbeiterZuordnungN.startDate, "
                             "tbMitarbeiterZuordnungN.endDate FROM tbMitarbeiterZuordnungN, "
                             "tbAusgrab WHERE tbMitarbeiterZuordnungN.MAID = ")
              + n
              + QStringLiteral(" AND tbAusgrab.AsgID = tbMitarbeiterZuordnungN.AsgID ORDER BY "
                               "tbAusgrab.AsgTxt, startDate, endDate");
        headers.resize(0, 4, 0, 1);
        // The ID column is given width 1 to keep it out of sight, but it has to stay column 0:
        // openExcavation reads the excavation's ID from there.
        column(0, QStringLiteral("AsgID"), 1);
        column(1, Module1::ncAusgrabungsbezeichnung(), 1600);
        column(2, QStringLiteral("Beginn"), 1100);
        column(3, QStringLiteral("Ende"), 1100);
    } else {
        sql = QStringLiteral("SELECT tbAusgrab.AsgID, AsgTxt FROM tbMitarbeiterZuordnung, "
                             "tbAusgrab WHERE tbMitarbeiterZuordnung.MAID = ")
              + n
              + QStringLiteral(" AND tbAusgrab.AsgID = tbMitarbeiterZuordnung.AsgID ORDER BY "
                               "tbAusgrab.AsgTxt");
        headers.resize(0, 2, 0, 1);
        column(0, QStringLiteral("AsgID"), 1);
        column(1, Module1::ncAusgrabungsbezeichnung(), 1200);
    }
    Navigation::fillExListWithRsOH(Navigation::executeSQL(sql), LVMassnahmen, headers, 0,
                                   QString(), false, false, false, 0);
}

void frmMitarbeiter::openExcavation(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The ID is copied before the open windows are closed, because that may take this window and
    // the item with it. Nothing after that call uses a member of this class.
    const qint32 asgID = item->text(0).toInt();
    Module1::closeOpenWindows(true);
    const QPointer<QWidget> excavation = Navigation::LoadNewDoc(4, true);
    // The excavation window positions itself through its public geheZu.
    if (excavation)
        QMetaObject::invokeMethod(excavation.data(), "geheZu", Q_ARG(qint32, asgID));
    Navigation::enableMainToolbar(true);
    Navigation::setMainMenuEnabled("mnuAusgabe", true);
}

// Disabling Frame2 also disables its children: the boxes, the mail button and the excavation list.
// The bar's chooser is not touched, so a user without the right can still move between persons.
void frmMitarbeiter::setEditRights()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub setEditRights()"));
    bool allowed = false;
    // A failed query of the right counts as no right.
    if (!scope.step([&] { allowed = Module1::getUserRight(RightMitarbeiter); }))
        allowed = false;
    Frame2->setEnabled(allowed);
    btnAdd->setEnabled(allowed);
    Module1::setWriteRightsCaption(allowed);
    // While a person is being added, the delete button keeps the state it already has.
    if (!isAdding())
        btnDelete->setEnabled(allowed);
}

void frmMitarbeiter::Form_Activate()
{
    mHelper::setToolbarButton(2);
    if (rs.isOpen()) {
        setEditRights();
        // Edits that could not be stored stay in the boxes, and so does a
        // new person being typed in.
        if (checkChanged() && !isAdding())
            showRecord();
        // Tested again because settling the edits or showing the record may have closed the
        // recordset.
        if (rs.isOpen())
            Navigation::showCountRs(rs, 0);
    }
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
}

void frmMitarbeiter::showEvent(QShowEvent *event)
{
    RecordWindow::showEvent(event);
    if (m_maximized)
        return;
    // Maximizes once only, so a size the user chooses later survives hiding and showing. The flag
    // is set before showMaximized, which can itself cause another show event.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        m_maximized = true;
        sub->showMaximized();
    }
}

// Pure arithmetic without any widget. For 16050 x 10950 and margin 0, the bar starts at 10950 -
// 1610 = 9340 and is 16050 - 270 = 15780 wide. The data frame is 9340 - 340 = 9000 high and ends
// 100 above the bar; the list gets 15780 - 8720 = 7060 by 9000 - 800 = 8200, which leaves 200 free
// at its right and bottom.
frmMitarbeiter::Layout frmMitarbeiter::layoutFor(int widthTwips, int heightTwips, float margin)
{
    Layout l;
    const int barTop = heightTwips - (BarHeight + BarLeft + 500);
    const int barWidth = widthTwips - (2 * BarLeft + qRound(margin));
    l.frame1 = QRect(BarLeft, barTop, barWidth, BarHeight);
    l.frame2 = QRect(BarLeft, DataTop, barWidth, barTop - (DataTop + 100));
    l.list = QRect(ListLeft, ListTop, barWidth - (ListLeft + 200),
                   l.frame2.height() - (ListTop + 200));
    return l;
}

void frmMitarbeiter::moveControls()
{
    const Layout l =
        layoutFor(Twips::fromPixels(width()), Twips::fromPixels(height()), mHelper::frameMargin());
    Frame1->setGeometry(Twips::toPixels(l.frame1));
    Frame2->setGeometry(Twips::toPixels(l.frame2));
    LVMassnahmen->setGeometry(Twips::toPixels(l.list));
}

void frmMitarbeiter::resizeEvent(QResizeEvent *event)
{
    RecordWindow::resizeEvent(event);
    const QWidget *frame = parentWidget() ? parentWidget() : this;
    // Below these pixel sizes the controls keep their last places, since the subtractions in
    // layoutFor could leave the list too little room. A width of 1000 is still skipped; 1001 is
    // laid out.
    if (frame->isMinimized() || width() <= 1000 || height() <= 650)
        return;
    moveControls();
}

bool frmMitarbeiter::postcodeAcceptable()
{
    if (mHelper::isPostcodeText(txtMitarbeiter[3]->text()))
        return true;
    DialogService::msgBox(QString::fromUtf8("Bitte eine gültige PLZ eingeben."));
    return false;
}

bool frmMitarbeiter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtMitarbeiter[3] && event->type() == QEvent::FocusOut && !m_validating) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window or a pop-up taking the focus is no leaving, and
        // neither is the window closing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && isVisible()) {
            // The message box and the setFocus call move the focus themselves. The flag keeps a
            // focus loss during that time from starting a second check.
            m_validating = true;
            if (!postcodeAcceptable())
                txtMitarbeiter[3]->setFocus(Qt::OtherFocusReason);
            m_validating = false;
        }
    } else if ((watched == CBStatus || watched == CBStatus->lineEdit())
               && event->type() == QEvent::KeyRelease
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete empties the status without marking the record.
        const bool wasReading = isReading;
        isReading = true;
        CBStatus->setCurrentIndex(-1);
        CBStatus->setEditText(QString());
        isReading = wasReading;
    }
    // The event is passed on in every case, so the box still handles its own focus loss and the
    // base class sees the keys as well.
    return RecordWindow::eventFilter(watched, event);
}

#include "moc_frmMitarbeiter.cpp"
