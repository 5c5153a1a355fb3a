/*
 * Runs a small modal dialog that shows, adds, changes and deletes the subdivision records of one
 * table, with name, description and whatever the derived class adds. The twin supplies table,
 * columns and measures, while hooks such as openRows, heading, readOwn and writeOwn supply the
 * rest. runShow and runAdd load the rows, choose the starting record and then open the dialog.
 * Data goes from the recordset to the boxes in leseDaten and back in SchreibeDaten, and the shared
 * Navigation protocol moves, adds, stores and deletes. contentChanged marks unsaved edits, so it
 * is reset after the program itself has filled the boxes.
 */
#include "SubdivisionDialog.h"

#include "SpatialWindow.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

SubdivisionDialog::SubdivisionDialog(const SubdivisionTwin &twin, QWidget *parent)
    : RecordDialog(parent), m_twin(twin)
{
    setObjectName(QLatin1String(twin.window));
    setWindowTitle(u(twin.caption));
    // CustomizeWindowHint switches off the default title bar buttons, so just the title and the
    // close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildControls();
}

void SubdivisionDialog::fitCaptions()
{
    Twips::fitCaptions(this);
}

void SubdivisionDialog::buildControls()
{
    setFixedSize(Twips::size(m_twin.width, 5235));
    // SpatialWindow::frame converts the twips itself, so the rectangle is passed raw; going
    // through Twips::rect as the other controls do would scale it twice.
    Frame2 = SpatialWindow::frame(this, "Frame2", QRect(135, 90, m_twin.width - 240, 4005));
    LabelAusgrabung = new QLabel(Frame2);
    LabelAusgrabung->setObjectName(QStringLiteral("LabelAusgrabung"));
    QFont heading(QStringLiteral("Arial"), 12);
    heading.setBold(true);
    LabelAusgrabung->setFont(heading);
    QPalette blue = LabelAusgrabung->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    LabelAusgrabung->setPalette(blue);
    LabelAusgrabung->setGeometry(Twips::rect(270, 405, m_twin.headingWidth, 300));

    // One window name selects the variant with colons, bold name and shifted buttons; for any
    // other name the plain variant is built.
    const bool area = QLatin1String(m_twin.window) == QLatin1String("frmBfnFlaeche");
    Label1[0] =
        new QLabel(area ? QStringLiteral("Bezeichnung:") : QStringLiteral("Bezeichnung"), Frame2);
    Label1[0]->setGeometry(Twips::rect(240, 945, area ? 1095 : 975, 255));
    txtBezeichnung = new QLineEdit(Frame2);
    txtBezeichnung->setObjectName(QStringLiteral("txtBezeichnung"));
    txtBezeichnung->setGeometry(Twips::rect(240, 1185, m_twin.boxWidth, 315));
    if (area) {
        QFont bold = Label1[0]->font();
        bold.setBold(true);
        Label1[0]->setFont(bold);
        txtBezeichnung->setFont(bold);
    }
    Label1[2] =
        new QLabel(area ? QStringLiteral("Beschreibung:") : QStringLiteral("Beschreibung"), Frame2);
    Label1[2]->setGeometry(Twips::rect(240, 1830, area ? 1215 : 975, 255));
    for (int i : {0, 2})
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    txtBeschreibung = new QPlainTextEdit(Frame2);
    txtBeschreibung->setObjectName(QStringLiteral("txtBeschreibung"));
    txtBeschreibung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtBeschreibung->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtBeschreibung->setGeometry(Twips::rect(m_twin.memoLeft, 2070, m_twin.memoWidth, 1665));

    // The button frame is 210 twips narrower than the window, and 390 in the area variant: a width
    // of 7500 gives 7290 or 7110.
    Frame1 = SpatialWindow::frame(this, "Frame1",
                                  QRect(120, 4095, m_twin.width - 210 - (area ? 180 : 0), 975));
    btnSpeichern = new QPushButton(u("Änderung speichern"), Frame1);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnSpeichern->setToolTip(u("Änderungen speichern"));
    btnSpeichern->setAutoDefault(false);
    btnSpeichern->setEnabled(false);
    btnClose = new QPushButton(u("Schließen"), Frame1);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnClose->setGeometry(Twips::rect(m_twin.closeLeft, 360, 1695, 375));
    btnAktualisieren->setToolTip(QStringLiteral("Neuen Datensatz speichern"));
    // lefts and buttons are matched by index, so they must keep the same order. The last one,
    // btnDelete, is wider than the others (735 instead of 615).
    const int lefts[] = {area ? 360 : 240, area ? 1080 : 960, 1800, 2520, area ? 3600 : 3360, 4440};
    QPushButton *buttons[] = {btnAnfang, btnZurueck, btnVor, btnEnde, btnAdd, btnDelete};
    for (int i = 0; i < 6; ++i) {
        buttons[i]->setParent(Frame1);
        buttons[i]->setGeometry(Twips::rect(lefts[i], 360, i == 5 ? 735 : 615, 375));
    }
    btnAktualisieren->setParent(Frame1);
    // OK of a new record and the save of a change share their place.
    for (QPushButton *b : {btnAktualisieren, btnSpeichern})
        b->setGeometry(Twips::rect(5535, 360, 1695, 375));
    btnAktualisieren->setVisible(false);

    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(txtBezeichnung, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtBeschreibung, &QPlainTextEdit::textChanged, this, [this] {
        markChanged();
        memoChanged();
    });
}

QString SubdivisionDialog::changedTitle() const
{
    return u("Fläche/Profil");
}

QString SubdivisionDialog::shownName() const
{
    // Without a current or pending row there is no field to read, so an empty value is passed on
    // and the fallback text applies.
    const FieldValue name =
        onRowOrAdding(rs) ? rs.field(QLatin1String(m_twin.nameColumn)) : FieldValue();
    return Module1::nzValue(name, FieldValue(QStringLiteral("keine Bezeichnung"))).toString();
}

// Also runs when the dialog object is used again, so the flags and buttons are put back before the
// new rows are opened. If openRows yields nothing open, it stops there and runModal does not show
// the dialog.
void SubdivisionDialog::loadRows()
{
    contentChanged = false;
    UpdateModus = false;
    Navigation::setAddButtonNormal(*this);
    // The reused dialog starts as a fresh one would, whatever the protocol
    // left switched off when it last closed.
    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde, btnDelete})
        b->setEnabled(true);
    btnAktualisieren->setVisible(false);
    btnSpeichern->setVisible(true);
    rs = openRows();
    if (!rs.isOpen())
        return;
    // BOF and EOF together mean there are no rows: the dialog goes straight into adding, and
    // sorting by name is done only when rows exist.
    if (rs.isBOF() && rs.isEOF())
        btnAdd_Click();
    else
        rs.setSort(QLatin1String(m_twin.nameColumn));
    leseDaten();
    Navigation::resetStatus();
    Navigation::showCountRs(rs, 0);
    contentChanged = false;
}

// afterLoad runs between loading and showing, so the dialog already appears on the right record. A
// load that fails, or leaves no open recordset, ends the call without a dialog.
void SubdivisionDialog::runModal(const std::function<void()> &afterLoad)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    if (!scope.step([&] { loadRows(); }))
        return;
    if (!rs.isOpen())
        return;
    afterLoad();
    // exec blocks until the dialog closes. When the dialog is already on screen, a further call
    // only reloads and repositions it instead of starting a second modal loop.
    if (!isVisible())
        DialogService::instance().exec(this);
}

void SubdivisionDialog::Form_Activate()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Activate()"));
    scope.step([&] { setEditRights(); });
    if (rs.isOpen()) {
        // Unsaved edits are dealt with before leseDaten, which overwrites the boxes with the
        // stored values.
        scope.step([&] { checkChanged(); });
        scope.step([&] { Navigation::showCountRs(rs, 0); });
        scope.step([&] { leseDaten(); });
    }
    Navigation::setMainMenuEnabled("mnuWerteuebernehmen", false);
}

void SubdivisionDialog::setEditRights()
{
    const bool r = mayEdit();
    // Disabling the frame locks all the boxes in it at once; the moving and closing buttons sit in
    // Frame1 and stay usable without the right to edit.
    Frame2->setEnabled(r);
    btnAdd->setEnabled(r);
    // While a new record is pending, btnDelete is left as it is, so activating the dialog does not
    // switch it on for a row that is not stored yet.
    if (!(rs.isOpen() && rs.editMode() == EditMode::Add))
        btnDelete->setEnabled(r);
}

// Returns false on every path, also after a successful read, so the result says nothing about
// success; the calls here ignore it.
bool SubdivisionDialog::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"));
    scope.step([&] {
        LabelAusgrabung->setText(heading());
        // Gives an empty text for a null field as well as for a missing row, so old content never
        // stays in the boxes.
        const auto text = [&](const char *column) {
            return onRowOrAdding(rs)
                       ? Module1::nzValue(rs.field(QLatin1String(column)), FieldValue(QString()))
                             .toString()
                       : QString();
        };
        txtBeschreibung->setPlainText(text(m_twin.memoColumn));
        txtBezeichnung->setText(text(m_twin.nameColumn));
        readOwn();
    });
    // Filling the boxes emits textChanged, which runs markChanged as if the user had typed. The
    // button and the flag are therefore reset after the fill, not before.
    btnSpeichern->setEnabled(false);
    contentChanged = false;
    return false;
}

void SubdivisionDialog::clearTxtBoxes()
{
    LabelAusgrabung->setText(newHeading());
    txtBeschreibung->clear();
    txtBezeichnung->clear();
}

// Copies the boxes into the recordset's current row but does not store the row; that is left to
// the caller. True is returned only when beforeWrite agreed and every value was set, because
// result changes last. After a refusal or failure contentChanged keeps its value, so the edits
// still count as unsaved.
bool SubdivisionDialog::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool result = false;
    scope.step([&] {
        if (!beforeWrite())
            return;
        rs.setValue(QLatin1String(m_twin.memoColumn), FieldValue(txtBeschreibung->toPlainText()));
        rs.setValue(QLatin1String(m_twin.nameColumn), FieldValue(txtBezeichnung->text()));
        writeOwn();
        btnSpeichern->setEnabled(false);
        contentChanged = false;
        result = true;
    });
    return result;
}

void SubdivisionDialog::writeAudit(const QString &action)
{
    if (!onRowOrAdding(rs))
        return;
    // The id and the label are read by position, so the query behind openRows must deliver the key
    // as its first column and the label as its second.
    mHelper::writeProtokoll(QLatin1String(m_twin.table), rs.field(0).toLong(),
                            rs.field(1).toString(), action);
}

void SubdivisionDialog::btnSpeichern_Click()
{
    // The unsaved-changes question stores without an audit row, unlike
    // this button.
    storeEdits(auditsSaves() ? QLatin1String(m_twin.table) : QString());
}

void SubdivisionDialog::runShow(qint32 id, bool flag)
{
    // Set before runModal, so the flag is already in place when the load calls openRows and
    // heading.
    m_flag = flag;
    runModal([&] { geheZu(id); });
}

void SubdivisionDialog::runAdd()
{
    // A parent without records is loaded adding already.
    runModal([&] {
        if (!isAdding())
            btnAdd_Click();
    });
}

void SubdivisionDialog::btnAdd_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAdd_Click()"));
    // The protocol may close the dialog and with it delete this object. The QPointer turns null in
    // that case, and it is tested before any member is used again.
    QPointer<SubdivisionDialog> alive(this);
    if (isAdding()) {
        // A click while a new record is pending discards what was typed for it: the flag is
        // cleared first so that no question about changes comes up, and the boxes are then read
        // again from the recordset.
        contentChanged = false;
        scope.step([&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this); });
        if (alive && rs.isOpen())
            scope.step([&] { leseDaten(); });
        return;
    }
    if (!checkChanged())
        return;
    scope.step([&] { clearTxtBoxes(); });
    scope.step([&] { Navigation::Navigieren(QStringLiteral("btnAdd"), rs, *this); });
    // Emptying the boxes counted as an edit through textChanged; without this reset an untouched
    // new record would look changed.
    contentChanged = false;
}

void SubdivisionDialog::btnAktualisieren_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnAktualisieren_Click()"));
    // When beforeWrite refuses, nothing is stored and the typed values stay in the boxes for
    // correction.
    if (!SchreibeDaten())
        return;
    QPointer<SubdivisionDialog> alive(this);
    bool failed = false;
    scope.step([&] {
        // The record and its audit row are stored together.
        Navigation::Navigieren(QStringLiteral("btnAktualisieren"), rs, *this, nullptr,
                               Navigation::defaultDeleteQuestion(), true, true, QString(), 1, 0,
                               &failed, {}, [&] {
                                   if (auditsSaves())
                                       writeAudit(QStringLiteral("angelegt"));
                               });
    });
    // After a failed store the boxes are not read again, so the input is not lost; after a closed
    // dialog there is nothing left to refill.
    if (!alive || failed || scope.left())
        return;
    scope.step([&] { leseDaten(); });
}

void SubdivisionDialog::moveButton_Click(const QString &name)
{
    // False means the user is to stay on this record, so neither the row nor the boxes change.
    if (!checkChanged())
        return;
    Navigation::Navigieren(name, rs, *this);
    if (rs.isOpen())
        leseDaten();
}

void SubdivisionDialog::btnDelete_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnDelete_Click()"));
    // Starts as refused, so a check that fails with an error prevents the deletion just like an
    // existing assignment does.
    bool refused = true;
    if (!scope.step([&] { refused = existsZuordnung(); }) || refused)
        return;
    QPointer<SubdivisionDialog> alive(this);
    scope.step([&] {
        Navigation::Navigieren(QStringLiteral("btnDelete"), rs, *this, nullptr,
                               u("Möchten Sie diesen Eintrag löschen?"), true, true,
                               QLatin1String(m_twin.table), 1, 0);
    });
    // The row that is current after the deletion is shown, provided the dialog still exists and
    // its recordset is open.
    if (alive && rs.isOpen())
        scope.step([&] { leseDaten(); });
}

void SubdivisionDialog::geheZu(qint32 id)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub geheZu(") +
                                   QLatin1String(m_twin.gotoParam) + QStringLiteral(" As Long)"));
    scope.param(QLatin1String(m_twin.gotoParam), FieldValue(id));
    scope.step([&] {
        if (!rs.isOpen() || rs.recordCount() < 1) {
            DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
            return;
        }
        // Remembers the place, including that of a pending new record, before the search moves
        // away from it.
        const QVariant mark = onRowOrAdding(rs) ? rs.bookmark() : QVariant();
        rs.moveFirst();
        // The condition is the key column and the number: id 12 gives the column name followed by
        // " = 12".
        if (rs.find(QLatin1String(m_twin.key) + QStringLiteral(" = ") + QString::number(id)) &&
            !rs.isEOF()) {
            leseDaten();
            Navigation::showCountRs(rs, 0);
            return;
        }
        // The boxes are refilled only on a hit, so after going back to the mark they still match
        // the current row.
        if (mark.isValid())
            rs.setBookmark(mark);
        DialogService::msgBox(QStringLiteral("Leider nichts gefunden!"));
    });
}

// Qt leads Escape and the closing of a visible dialog here. If unloadRequested refuses, the base
// class is not called and the dialog stays open with its edits.
void SubdivisionDialog::reject()
{
    // The unload: unsaved edits first, then a pending new record.
    if (!unloadRequested())
        return;
    QDialog::reject();
}

#include "moc_SubdivisionDialog.cpp"
