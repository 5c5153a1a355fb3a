/*
 * Moves one source between the row in rs and the boxes of the window, and decides what the user
 * may do with it. leseDaten fills the boxes, file label and rights from the row; SchreibeDaten
 * checks the boxes and sets the row's fields, with ownership deciding where the source belongs.
 * The two share isReading, which keeps a programmatic fill from counting as typing, and
 * contentChanged, which is cleared once the boxes match the row. FullName has to be current before
 * leseDaten runs, because the label's caption and colour are built from it.
 */
#include "frmQuelle.h"
#include "frmBesprechung.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sort.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/mHelper_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {


// A field's text for its box: "" for Null, the empty text and a number 0.
QString quelleBoxText(const FieldValue &v)
{
    return Navigation::isEmptyValue(v) ? QString() : v.toString();
}

// A take-over entry of the main window's "Werte übernehmen" is ticked.
bool quelleTakeOverTicked(const char *name)
{
    // An entry that is not found, or is no QAction, counts as not ticked, so the box it stands for
    // is emptied.
    auto *a = qobject_cast<QAction *>(Navigation::mainWindowChild(QLatin1String(name)));
    return a && a->isChecked();
}

void quelleLabelColor(QLabel *label, const QColor &color)
{
    // The palette is copied, changed in its text colour alone and set back, so the label's other
    // colours stay as they are.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

} // namespace

void frmQuelle::wireRecord()
{
    // textChanged also fires when code sets the text, not only when the user types; the handlers
    // therefore have to tell filling from typing themselves.
    connect(txtEingabeName, &QLineEdit::textChanged, this,
            [this] { textChanged(txtEingabeName, QStringLiteral("Die Bezeichnung"), 255); });
    connect(txtBeschreibung, &QPlainTextEdit::textChanged, this,
            [this] { textChanged(txtBeschreibung, QStringLiteral("Die Beschreibung"), 4000); });
    connect(txtHerkunft, &QPlainTextEdit::textChanged, this,
            [this] { textChanged(txtHerkunft, QStringLiteral("Die Herkunft"), 255); });
    connect(txtGroesse, &QLineEdit::textChanged, this, [this] { markChanged(); });
    // Both signals are needed: picking an entry changes the index, while typing in the box can
    // change the text and leave the index where it was.
    connect(CBKat, &QComboBox::currentIndexChanged, this, [this] { categoryChanged(); });
    connect(CBKat, &QComboBox::editTextChanged, this, [this] { categoryChanged(); });
    AutoCompleteComboBoxModule::attachTypeAhead(CBKat);
    CBKat->installEventFilter(this);
    // Leaving the name box takes Enter away from OK.
    txtEingabeName->installEventFilter(this);
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichern_Click(); });
    // frmBesprechung is opened by QuelleID, so a click does nothing without a record or while the
    // row is still being added.
    connect(cmdBesprechung, &QPushButton::clicked, this, [this] {
        if (hasRecord() && rs.editMode() != EditMode::Add)
            frmBesprechung::showBesprechung(Module1::nzLong(rs.field(QStringLiteral("QuelleID"))));
    });
}

// Handles typing in the name, description and origin boxes: marks the record as changed, then has
// the length checked against the limit. The box's class picks the checker, since line edits and
// memo boxes have separate ones. SchreibeDaten repeats the checks with the last argument false.
void frmQuelle::textChanged(QWidget *box, const QString &label, qint16 limit)
{
    if (isReading)
        return;
    markChanged();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        mHelper::checkTextLength(line, label, limit, true);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        mHelper::checkTextLengthU(memo, label, limit, true);
}

void frmQuelle::categoryChanged()
{
    // The category of a new source is the one shown before: choosing it is
    // no edit of a stored source.
    if (isReading || isAdding())
        return;
    markChanged();
}

// Handles key releases for CBKat. It answers false in every case, so the box still gets the event
// for its own handling.
bool frmQuelle::cbKatEvent(QEvent *event)
{
    if (event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Delete) {
        // Both calls are needed: with the index already at -1 the first changes nothing, and
        // half-typed text would stay in the box. A record left without a category is then refused
        // by SchreibeDaten.
        CBKat->setCurrentIndex(-1);
        CBKat->setEditText(QString());
    } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        categoryChanged();
    }
    return false;
}

// The excavation whose rights apply to the shown source. A stored source is judged by its own
// AsgNr: if the row says 12 while excavation 5 is current, the rights of 12 count. With
// isFndStQuelle, without a record or while adding, the current excavation is used.
qint32 frmQuelle::rightsExcavation() const
{
    if (isFndStQuelle || !hasRecord() || isAdding() || rs.editMode() == EditMode::Add)
        return Navigation::aktAsgID();
    return Module1::nzLong(rs.field(QStringLiteral("AsgNr")));
}

// Sets the controls to the user's rights for the excavation from rightsExcavation. While the list
// is filtered btnAdd is left as it is, and while adding the same holds for btnDelete.
void frmQuelle::setEditRights()
{
    const bool w = Module1::isUserAllowedToWrite(RightQuellen, rightsExcavation());
    Frame4->setEnabled(w);
    txtBeschreibung->setReadOnly(!w);
    txtHerkunft->setReadOnly(!w);
    chkPrintIT->setEnabled(w);
    setRuleEnabled(cmdListQ, w);
    // The meeting record belongs to a stored source.
    setRuleEnabled(cmdBesprechung, hasRecord() && rs.editMode() != EditMode::Add);
    if (!isFiltered)
        setRuleEnabled(btnAdd, w);
    // The delete test is the owner test of the shown source, in every mode.
    if (!isAdding())
        setRuleEnabled(btnDelete, mayDeleteShown());
}

// Deleting has a test of its own, made for the single source and its excavation; the right to
// write alone does not decide it. A row still being added can't be deleted.
bool frmQuelle::mayDeleteShown() const
{
    if (!hasRecord() || rs.editMode() == EditMode::Add)
        return false;
    return Module1::isUserAllowedToEditQuelle(rightsExcavation(), Module1::nzLong(rs.field(0)));
}

void frmQuelle::fillQuellArt()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillQuellArt()"));
    scope.step([&] {
        // The row with AuswahlID 0 is taken in whatever its type, beside the entries of type 6
        // without an AuswahlNr. The item data of the entries has to match QuellenKatID, because
        // leseDaten selects by it and SchreibeDaten stores it.
        Navigation::fillComboWithRs(
            Navigation::executeSQL(QStringLiteral(
                "SELECT AuswahlID, AuswahlKategorie FROM TbAuswahl WHERE (AuswahlTypNr = 6 AND "
                "AuswahlNr IS NULL) OR AuswahlID = 0 ORDER BY Sortierung, AuswahlKategorie;")),
            CBKat, 1, false, true, false);
    });
}

// Fills the window from the current row, or from the row being added; with neither it leaves
// everything untouched. The order matters: boxes first, then the reset of the change marks, then
// the rights, and after them the tooltip that depends on the rights.
bool frmQuelle::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this] { Navigation::lockWindowRedraw(btnSpeichern, false); });
    if (!onRowOrAdding(rs))
        return false;
    // The earlier value is put back at the end instead of plain false, so a caller that is itself
    // reading keeps its flag set.
    const bool wasReading = isReading;
    isReading = true;
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    scope.step([&] {
        txtBeschreibung->setPlainText(quelleBoxText(rs.field(QStringLiteral("Beschreibung"))));
        txtEingabeName->setText(quelleBoxText(rs.field(QStringLiteral("BezName"))));
        txtHerkunft->setPlainText(quelleBoxText(rs.field(QStringLiteral("Herkunft"))));
        txtGroesse->setText(quelleBoxText(rs.field(QStringLiteral("Groesse"))));
    });
    scope.step([&] {
        const FieldValue kat = rs.field(QStringLiteral("QuellenKatID"));
        if (Navigation::isEmptyValue(kat, true)) {
            CBKat->setCurrentIndex(-1);
            CBKat->setEditText(QString());
        } else {
            AutoCompleteComboBoxModule::SetListIndexByItemData(CBKat, Module1::nzLong(kat));
        }
    });
    scope.step([&] {
        chkPrintIT->setChecked(Module1::nzLong(rs.field(QStringLiteral("PrintIt"))) != 0);
    });
    scope.step([&] {
        // A row without a Name leaves the label's text and colour as they were.
        if (Navigation::isEmptyValue(rs.field(QStringLiteral("Name"))))
            return;
        // The first match wins: red for a filtered list, then green for PREV_1024, then dark red
        // for "(n.v.)", otherwise blue. A FullName holding both PREV_1024 and "(n.v.)" is
        // therefore shown green.
        QColor color(0, 0, 255);
        if (isFiltered)
            color = QColor(255, 0, 0);
        else if (FullName.contains(QLatin1String("PREV_1024")))
            color = QColor(20, 200, 20);
        else if (FullName.contains(QLatin1String("(n.v.)")))
            color = QColor(200, 20, 20);
        quelleLabelColor(lblQuellName, color);
        QString caption;
        const FieldValue asg = rs.field(QStringLiteral("AsgNr"));
        if (isFndStQuelle) {
            caption = QStringLiteral("Datei: ") + FullName;
        } else {
            // With an AsgNr the caption has two lines, the excavation's name and below it " Datei:
            // " with FullName; without one only the file is named.
            if (!Navigation::isEmptyValue(asg))
                caption = Navigation::getAsgName(Module1::nzLong(asg)) +
                          QStringLiteral("\n Datei: ") + FullName;
            else
                caption = QStringLiteral("Datei: ") + FullName;
            if (isFiltered)
                caption += QStringLiteral(" (gefiltert)");
        }
        lblQuellName->setText(caption);
        lblQuellName->setToolTip(caption);
    });
    scope.step([&] {
        if (hasRecord())
            Navigation::setAktQuelleID(Module1::nzLong(rs.field(0)));
    });
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, false); });
    // This has to follow the filling of the boxes: the size box's signal calls markChanged without
    // testing isReading first, and a record just read must not count as edited.
    btnSpeichern->setEnabled(false);
    contentChanged = false;
    isReading = wasReading;
    scope.step([&] { setEditRights(); });
    scope.step([&] {
        if (ID_Rs.isOpen())
            Navigation::showCountRs(ID_Rs, lastEditor());
    });
    scope.step([&] {
        const qint32 owner =
            hasRecord() ? Module1::nzLong(rs.field(QStringLiteral("Owner"))) : 0;
        // Reads the state of btnDelete that setEditRights has just set, so it must run after it.
        // The hint appears only for a source with another owner that can't be deleted: owner 7 and
        // user 3 with the button disabled gives the name of user 7.
        if (owner != 0 && owner != Navigation::aktUserID() && !ruleEnabled(btnDelete))
            FrameAnzeige->setToolTip(QStringLiteral("Die Quelle kann nur von ") +
                                     Navigation::getUserName(owner) +
                                     QStringLiteral(" gelöscht werden."));
        else
            FrameAnzeige->setToolTip(QString());
    });
    scope.step([&] { showPictureMetadata(); });
    return false;
}

// Checks the boxes and sets the row's fields from them; the fields are only set here, and storing
// the row is left to the caller. True means that nothing was refused and the step setting PrintIt,
// Owner and LastEditor reached its end.
bool frmQuelle::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool ok = false;
    // A return inside a step leaves only that step's lambda. stop carries the refusal out, and the
    // tests after the steps end the function before further fields are set.
    bool stop = false;
    auto refuse = [&](const QString &text) {
        DialogService::msgBox(text + QStringLiteral("\r\nDrücken Sie OK, um es zu wiederholen."),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Hinweis"));
        stop = true;
    };
    // 1-4: the designation.
    scope.step([&] {
        mHelper::checkTextLength(txtEingabeName, QStringLiteral("Die Bezeichnung"), 255, false);
        const QString typed = txtEingabeName->text();
        if (Navigation::isEmptyValue(FieldValue(typed))) {
            refuse(QStringLiteral("Bitte einen Namen eingeben."));
            return;
        }
        QString stored = Module1::nzValue(rs.field(QStringLiteral("BezName")),
                                          FieldValue(QString()))
                             .toString();
        // A row without a designation takes the typed one as its stored name, so the question
        // about a changed name is not asked. "Plan 3" changed to "Plan 4" does ask.
        if (stored.isEmpty())
            stored = typed;
        if (typed != stored) {
            const int answer = DialogService::msgBox(
                QStringLiteral("Sie haben die Bezeichung geändert.\r\nWenn Sie das beabsichtigen, "
                               "klicken Sie auf 'OK', wenn Sie einen neuen \r\nDatensatz anlegen "
                               "wollen, klicken Sie auf 'Abbrechen' und klicken Sie auf \r\ndie "
                               "Schaltfläche 'neuen Datensatz anlegen'"),
                MsgStyle::OKCancel | MsgStyle::Information,
                QStringLiteral("Änderung Bezeichung"));
            if (answer != MsgResult::OK) {
                stop = true;
                // The pending edit is dropped before the record is shown again, so the user sees
                // the stored values; whatever was typed in the other boxes goes too.
                dropPendingEdit(rs);
                showRecord();
                return;
            }
        }
        rs.setValue(QStringLiteral("BezName"), FieldValue(typed));
        Navigation::setSortKeys(rs, QStringLiteral("BezName"));
    });
    if (stop)
        return false;
    // 5: the category, one of the list's entries.
    scope.step([&] {
        const int index = CBKat->currentIndex();
        // The index alone is not enough. If entry 2 "Foto" was picked and the text then changed to
        // "Fotoalbum", the index can still be 2, but the texts differ and the save is refused. An
        // entry with blank text counts as no choice.
        const bool picked = index >= 0 && !CBKat->itemText(index).isEmpty() &&
                            CBKat->currentText() == CBKat->itemText(index);
        if (!picked) {
            refuse(QStringLiteral("Bitte eine Kategorie auswählen."));
            return;
        }
        rs.setValue(QStringLiteral("QuellenKatID"),
                    FieldValue(CBKat->itemData(index).toInt()));
    });
    if (stop)
        return false;
    // 6-8: description, origin, size.
    scope.step([&] {
        mHelper::checkTextLengthU(txtBeschreibung, QStringLiteral("Die Beschreibung"), 4000,
                                  false);
        rs.setValue(QStringLiteral("Beschreibung"),
                    FieldValue(quelleBoxText(FieldValue(txtBeschreibung->toPlainText()))));
    });
    scope.step([&] {
        mHelper::checkTextLengthU(txtHerkunft, QStringLiteral("Die Herkunft"), 255, false);
        rs.setValue(QStringLiteral("Herkunft"),
                    FieldValue(quelleBoxText(FieldValue(txtHerkunft->toPlainText()))));
    });
    scope.step([&] {
        rs.setValue(QStringLiteral("Groesse"),
                    FieldValue(quelleBoxText(FieldValue(txtGroesse->text()))));
    });
    // 9: to whom the source belongs.
    scope.step([&] { writeOwnership(); });
    scope.step([&] {
        rs.setValue(QStringLiteral("PrintIt"), FieldValue(chkPrintIT->isChecked() ? 1 : 0));
        // The owner is entered only where none is stored, so later saves by other users leave it
        // alone; LastEditor changes with every save.
        if (Navigation::isEmptyValue(rs.field(QStringLiteral("Owner"))))
            rs.setValue(QStringLiteral("Owner"), FieldValue(Navigation::aktUserID()));
        rs.setValue(QStringLiteral("LastEditor"), FieldValue(Navigation::aktUserID()));
        ok = true;
    });
    scope.step([&] { writePictureMetadata(); });
    return ok && !stop;
}

void frmQuelle::writeOwnership()
{
    // ownership only computes; the fields are set here, and only those it flags, so an existing
    // assignment is not overwritten by default values.
    const OwnerValues v = ownership(
        Module1::isZr() || Module1::isFndStMode(), isFndStQuelle, Navigation::aktAsgID(),
        Navigation::aktFndStID(), Navigation::aktLeihID(), rs.field(QStringLiteral("AsgNr")),
        rs.field(QStringLiteral("FndStID")));
    if (v.setAsgNr)
        rs.setValue(QStringLiteral("AsgNr"), FieldValue(v.asgNr));
    if (v.setFndSt) {
        rs.setValue(QStringLiteral("FndStID"), FieldValue(v.fndStID));
        rs.setValue(QStringLiteral("IsFndSt"), FieldValue(v.isFndSt));
    }
}

// Works on its arguments alone and answers which fields to set. The three cases exclude each
// other: both flags set, fndStQuelle alone, or neither the first nor the second.
frmQuelle::OwnerValues frmQuelle::ownership(bool findSpotVariant, bool fndStQuelle,
                                            qint32 aktAsg, qint32 aktFndSt, qint32 aktLeih,
                                            const FieldValue &asgNr, const FieldValue &fndStID)
{
    OwnerValues v;
    if (fndStQuelle && findSpotVariant) {
        // A FndStID already stored is kept. An empty one gets the current value, or 1 if that is
        // 0: aktFndSt 14 gives 14, aktFndSt 0 gives 1.
        if (Navigation::isEmptyValue(fndStID)) {
            v.setFndSt = true;
            v.isFndSt = 1;
            v.fndStID = Navigation::isEmptyValue(FieldValue(aktFndSt)) ? 1 : aktFndSt;
        }
        return v;
    }
    if (fndStQuelle) {
        // Unlike the other two cases this one doesn't look at the stored value: each save sets
        // FndStID to aktLeih and IsFndSt to 2.
        v.setFndSt = true;
        v.isFndSt = 2;
        v.fndStID = aktLeih;
        return v;
    }
    // Only a source without an excavation gets one. A source of excavation 12 stays there when it
    // is saved while 5 is current; an empty AsgNr becomes 5, or 1 if no excavation is current.
    if (Navigation::isEmptyValue(asgNr)) {
        v.setAsgNr = true;
        v.asgNr = Navigation::isEmptyValue(FieldValue(aktAsg)) ? 1 : aktAsg;
    }
    return v;
}

void frmQuelle::btnSpeichern_Click()
{
    // If storeEdits answers false, neither the search list nor the shown record is refreshed.
    if (!storeEdits(QStringLiteral("tbQuelle")))
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSpeichern_Click()"));
    scope.step([&] { fillQuellSearch(QString()); });
    scope.step([&] { showRecord(); });
}

void frmQuelle::dropPendingEdits()
{
    // No to the question: the stored source is shown again and its edits
    // are not asked about a second time.
    dropPendingEdit(rs);
    contentChanged = false;
}

// Empties the boxes except those whose take-over entry is ticked, which keep their text for the
// next source.
void frmQuelle::clearTxtBoxes()
{
    if (!quelleTakeOverTicked("mnuWerteQuellBeschreibung"))
        txtBeschreibung->setPlainText(QString());
    if (!quelleTakeOverTicked("mnuWerteQuellHerkunft"))
        txtHerkunft->setPlainText(QString());
    if (!quelleTakeOverTicked("mnuWerteQuellGroesse"))
        txtGroesse->setText(QString());
    lblQuellName->setText(QString());
    lblQuellName->setToolTip(QString());
    if (!quelleTakeOverTicked("mnuWerteQuellName")) {
        const QString name = txtEingabeName->text();
        // The name is shortened by its last two characters, not emptied: "Plan 12" becomes "Plan
        // ". Names of one or two characters stay whole.
        if (name.size() > 2)
            txtEingabeName->setText(name.left(name.size() - 2));
    }
    // Comes last because changing the boxes above fires their change signals, which can mark the
    // record as edited.
    btnSpeichern->setEnabled(false);
    contentChanged = false;
}

void frmQuelle::clearComboBoxes()
{
    CBKat->setCurrentIndex(-1);
    CBKat->setEditText(QString());
}
