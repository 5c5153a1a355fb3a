// The feature window's fields: reading a feature into them, emptying them
// for a new one, the read-only mode, the checks and writing of SchreibeDaten,
// the change mark and saving.
#include "frmBfn.h"

#include "controls/TransparentImage.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Module1_folders.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_auswahl.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sort.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ExListView.h"
#include "core_ui/ListView.h"
#include "core_ui/LockableComboBox.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"
#include "sources/mDBHelper_longmemos.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <limits>
#include <memory>

namespace {

// The limit for the description, shared by the countdown, the check while typing, the cut on
// saving and the export offer.
constexpr int MaxMemo = 4000;

bool emptyValue(const FieldValue &v)
{
    return Navigation::isEmptyValue(v);
}

bool emptyText(const QString &text)
{
    return Navigation::isEmptyValue(FieldValue(text));
}

// A year as typed: sign and digits only, within the column's range. A
// number beyond it is no year the column can hold.
bool readYear(const QString &text, qint64 *year)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
    if (!form.match(text.trimmed()).hasMatch())
        return false;
    bool ok = false;
    // Parsed with 64 bits first, so that a number just too large is still read and then refused by
    // the range test: 2147483648 fails, 2147483647 and -50 pass.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    *year = v;
    return true;
}

// Tries the formats in turn and returns an invalid date when none fits, which SchreibeDaten
// reports to the user.
QDate readDate(const QString &typed)
{
    const QString text = mHelper::formatDateDigits(typed.trimmed());
    for (const char *format : {"d.M.yyyy", "dd.MM.yyyy", "d.M.yy"}) {
        QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid()) {
            // Qt puts a two-digit year into the 1900s. Years before 1930 are moved on by a
            // century: 5.3.24 is read as 1924 and becomes 2024, while 5.3.85 stays 1985. Years
            // typed with four digits match an earlier format and are left alone.
            if (QLatin1String(format) == QLatin1String("d.M.yy") && d.year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    return QDate();
}

QString shownValue(const FieldValue &v)
{
    if (emptyValue(v))
        return QString();
    if (v.isDate())
        return GermanFormat::date(v.toDateTime().date());
    return v.toString();
}

} // namespace

// ------------------------------------------------------------------ reading

void frmBfn::showPick(QComboBox *main, QComboBox *sub, const FieldValue &value)
{
    // The edit text is cleared separately, because setting index -1 changes nothing when no entry
    // was selected, and typed text would stay.
    if (emptyValue(value)) {
        main->setCurrentIndex(-1);
        main->setEditText(QString());
        sub->setCurrentIndex(-1);
        sub->setEditText(QString());
        return;
    }
    const qint32 id = Module1::nzLong(value);
    // A single stored ID stands for either a main entry or a sub entry, and its parent tells
    // which. For ID 42 with parent 7 the main box is set to 7 and the sub box to 42; for an ID
    // without a parent the main box gets the ID itself and the sub box is emptied.
    const qint32 parent = Navigation::getAuswahlParentID(id);
    if (parent != 0) {
        // The main box must come first: its change signal fills the sub list, in which the sub
        // entry is then looked up.
        AutoCompleteComboBoxModule::SetListIndexByItemData(main, parent);
        if (main->currentIndex() < 0) {
            sub->setCurrentIndex(-1);
            sub->setEditText(QString());
        } else {
            AutoCompleteComboBoxModule::SetListIndexByItemData(sub, id);
        }
    } else {
        AutoCompleteComboBoxModule::SetListIndexByItemData(main, id);
        sub->setCurrentIndex(-1);
        sub->setEditText(QString());
    }
}

void frmBfn::showStoredRecord()
{
    showRecord();
    alleListenFuellen();
}

// Fills the window from the current row of rs. The fields come first, then the change mark is
// reset, then the sources, the editing rights and the record count follow.
bool frmBfn::leseDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function leseDaten() As Boolean"),
                         [this] { isReading = false; });
    isReading = true;
    // Redrawing is held back until the fields are filled; the call with false further down must
    // stay paired with this one.
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, true); });
    // A feature without a number shows none, not the one shown before.
    scope.step([&] { txtBfn->setText(shownValue(rs.field(QStringLiteral("BfnNr")))); });
    scope.step([&] {
        txtBfnMemo->setPlainText(shownValue(rs.field(QStringLiteral("BfnMemo"))));
        txtBfnTxt->setPlainText(shownValue(rs.field(QStringLiteral("BfnLage"))));
        txtDatBis->setText(shownValue(rs.field(QStringLiteral("BfnJahrBis"))));
        txtDatVon->setText(shownValue(rs.field(QStringLiteral("BfnJahrVon"))));
        txtBfnDatum->setText(shownValue(rs.field(QStringLiteral("BfnErstellDatum"))));
    });
    scope.step([&] {
        showPick(CBBfnKurzHaupt, CBBfnKurzUnter, rs.field(QStringLiteral("BfnKurzansprache")));
    });
    scope.step([&] {
        const FieldValue id = rs.field(QStringLiteral("BfnID"));
        if (emptyValue(id) || !Module1::hasBestattungen())
            return;
        const bool burial = Navigation::istBestattung(Module1::nzLong(id));
        btnBestattung->setVisible(burial);
        // The number box gives up width for the burial button: 2355 twips when it is shown, 3840
        // when not.
        txtBfn->resize(Twips::toPixels(burial ? 2355 : 3840), txtBfn->height());
    });
    scope.step(
        [&] { showPick(CBDatierung, CBDatierung2, rs.field(QStringLiteral("BfnDatierung"))); });
    scope.step([&] {
        const FieldValue asg = rs.field(QStringLiteral("BfnAsgNr"));
        if (emptyValue(asg)) {
            LabelAusgrabung->setText(QString());
            return;
        }
        const qint32 asgId = Module1::nzLong(asg);
        QPalette p = LabelAusgrabung->palette();
        // A filtered list can hold features of several excavations, so the current excavation
        // follows the feature shown. The red caption and the added word tell the user that a
        // filter is on.
        if (isFiltered) {
            if (asgId != Navigation::aktAsgID())
                Navigation::setAktAsgID(asgId);
            p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        } else {
            p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        }
        LabelAusgrabung->setPalette(p);
        QString name = Navigation::getAsgName(asgId);
        if (name.isEmpty())
            name = QStringLiteral(" ");
        LabelAusgrabung->setText(name + QStringLiteral(" - Befunde") +
                                 (isFiltered ? QStringLiteral(" (gefiltert)") : QString()));
    });
    scope.step([&] { Navigation::lockWindowRedraw(btnSpeichern, false); });
    // Setting the fields above fired their change signals. Resetting the mark has to come after
    // them, or merely looking at a feature would count as an edit.
    btnSpeichern->setEnabled(false);
    contentChanged = false;
    scope.step([&] { fillQuellen(); });
    scope.step([&] { setEditRights(); });
    scope.step([&] {
        if (ID_Rs.isOpen())
            Navigation::showCountRs(ID_Rs, lastEditor());
    });
    isReading = false;
    scope.step([&] { offerLongDescriptionExport(); });
    return false;
}

void frmBfn::offerLongDescriptionExport()
{
    // Offered after reading, never while typing: the export reads the
    // stored descriptions back and would drop what is being typed.
    if (Module1::dbKind() != 0 || txtBfnMemo->toPlainText().size() <= MaxMemo ||
        !mHelper::modOracle())
        return;
    mDBHelper::exportLongBfnMemos();
}

// Empties the window for a new feature. Read-only text fields and locked pick lists keep their
// values if checkWerte can lock them; the number and the description are emptied regardless.
void frmBfn::clearAll()
{
    clearItems();
    clearTxtBoxes();
    clearComboBoxes();
}

void frmBfn::clearItems()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearItems()"));
    scope.step([&] {
        for (ListView *l : {LVBauPhase, LVBefAngabe, LVBfnKomplex, LVStratigraphie})
            Navigation::clearListView(l);
        Navigation::clearExListView(LVQuellen);
        Navigation::clearExListView(LVDWG);
    });
    scope.step([&] {
        for (QTreeWidget *t : {TVSchnitt, TVFunde}) {
            Navigation::lockWindowRedraw(t, true);
            t->clear();
            Navigation::lockWindowRedraw(t, false);
        }
        txtAusgabe->clear();
    });
}

void frmBfn::clearTxtBoxes()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearTxtBoxes()"));
    scope.step([&] {
        // Read-only here means that the value is taken over from the template feature. The date
        // fields below follow the same rule.
        if (!txtBfnTxt->isReadOnly())
            txtBfnTxt->clear();
        txtBfn->clear();
        txtBfnMemo->clear();
    });
    scope.step([&] {
        // If the database folder holds this text file, its content becomes the starting text of
        // the description, read in the system's local encoding. It has to follow the clearing
        // above, and without the file the description stays empty.
        QFile vorlage(Module1::dbFolder() + QStringLiteral("BfnBeschreibungVlg.txt"));
        if (vorlage.exists() && vorlage.open(QIODevice::ReadOnly))
            txtBfnMemo->setPlainText(QString::fromLocal8Bit(vorlage.readAll()));
    });
    scope.step([&] {
        if (!txtBfnDatum->isReadOnly())
            txtBfnDatum->clear();
        // One test serves both years, since checkWerte locks the two together.
        if (!txtDatBis->isReadOnly()) {
            txtDatBis->clear();
            txtDatVon->clear();
        }
    });
    btnSpeichern->setEnabled(false);
    contentChanged = false;
}

void frmBfn::clearComboBoxes()
{
    // The main box also speaks for its sub box, as both are locked together by checkWerte.
    if (!CBBfnKurzHaupt->isLocked()) {
        CBBfnKurzHaupt->setCurrentIndex(-1);
        CBBfnKurzHaupt->setEditText(QString());
        CBBfnKurzUnter->setCurrentIndex(-1);
        CBBfnKurzUnter->setEditText(QString());
    }
    if (!CBDatierung->isLocked()) {
        CBDatierung->setCurrentIndex(-1);
        CBDatierung->setEditText(QString());
        CBDatierung2->setCurrentIndex(-1);
        CBDatierung2->setEditText(QString());
    }
    // Emptying is no edit.
    btnSpeichern->setEnabled(false);
    contentChanged = false;
}

// Switches all input fields between read-only and editable. Unlocking also frees the fields
// checkWerte has locked, so btnAdd_Click must call this before checkWerte and not after it.
void frmBfn::lockFields(bool locked)
{
    for (QLineEdit *t : {txtBfn, txtBfnDatum, txtDatBis, txtDatVon})
        t->setReadOnly(locked);
    for (QPlainTextEdit *t : {txtBfnMemo, txtBfnTxt})
        t->setReadOnly(locked);
    for (LockableComboBox *c : {CBBfnKurzHaupt, CBBfnKurzUnter, CBDatierung, CBDatierung2})
        c->setLocked(locked);
    if (locked) {
        chkLocked->setText(QStringLiteral("Gesperrt"));
        // Ticking the box calls this method once more through the toggled signal. That second pass
        // finds the box ticked and ends the recursion.
        if (!chkLocked->isChecked())
            chkLocked->setChecked(true);
        lblBeschreibLen->setVisible(false);
    } else {
        chkLocked->setText(QStringLiteral("Sperren"));
    }
    TransparentImage1->setVisible(!locked);
    TransparentImage2->setVisible(locked);
}

// ------------------------------------------------------------------ change tracking

void frmBfn::showDescriptionCount()
{
    // The count goes below zero on purpose of display: 4120 characters give -120, shown in red,
    // while typing goes on. SchreibeDaten settles the excess on saving.
    const int left = MaxMemo - static_cast<int>(txtBfnMemo->toPlainText().size());
    lblBeschreibLen->setText(QString::number(left) + QStringLiteral(" Zeichen verbleibend"));
    QPalette p = lblBeschreibLen->palette();
    p.setColor(QPalette::WindowText, left < 0 ? QColor(255, 0, 0) : QColor(64, 64, 64));
    lblBeschreibLen->setPalette(p);
}

void frmBfn::wireChanges()
{
    connect(txtBfn, &QLineEdit::textChanged, this, [this] {
        markChanged();
        mHelper::checkTextLength(txtBfn, QStringLiteral("Die Befundnummer"), 255, true);
    });
    connect(txtBfnDatum, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtDatBis, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtDatVon, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtBfnMemo, &QPlainTextEdit::textChanged, this, [this] {
        markChanged();
        showDescriptionCount();
        mHelper::checkTextLengthU(txtBfnMemo, QStringLiteral("Die Beschreibung"), MaxMemo, true);
    });
    connect(txtBfnTxt, &QPlainTextEdit::textChanged, this, [this] {
        markChanged();
        mHelper::checkTextLengthU(txtBfnTxt, QStringLiteral("der/Die ") + Module1::ncBefundnotiz(),
                                  255, true);
    });
    connect(chkLocked, &QCheckBox::toggled, this, [this](bool on) { lockFields(on); });
    txtBfnMemo->installEventFilter(this);
    txtBfn->installEventFilter(this);
    // While a new feature is being added, picking an entry sets no change mark; the text fields
    // set it in either case.
    auto pickMark = [this] {
        if (!isAdding())
            markChanged();
    };
    // Each main box with its sub box and the category that fillSubList is given for the pair.
    const struct
    {
        QComboBox *main, *sub;
        int category;
    } pairs[] = {{CBBfnKurzHaupt, CBBfnKurzUnter, 9}, {CBDatierung, CBDatierung2, 1}};
    for (const auto &p : pairs) {
        // Copied into locals because the connected lambdas outlive this function, whereas the
        // array and the loop reference do not.
        QComboBox *main = p.main, *sub = p.sub;
        const int category = p.category;
        // Selecting from code runs this too: reading relies on it to fill
        // the sub list before the sub entry is chosen.
        connect(main, &QComboBox::currentIndexChanged, this, [=] {
            fillSubList(main, sub, category);
            pickMark();
        });
        connect(sub, &QComboBox::currentIndexChanged, this, [=] { pickMark(); });
        main->installEventFilter(this);
        sub->installEventFilter(this);
    }
    CBBfnGeheZu->installEventFilter(this);
}

// Handles the description countdown, the default button and the keys of the pick lists. Returning
// true swallows the event; what is not swallowed goes on to the base class.
bool frmBfn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtBfnMemo) {
        // The countdown appears only while the description has the focus and can be edited. It is
        // refreshed first, so that no old number flashes up.
        if (event->type() == QEvent::FocusIn && !txtBfnMemo->isReadOnly()) {
            showDescriptionCount();
            lblBeschreibLen->setVisible(true);
        } else if (event->type() == QEvent::FocusOut) {
            lblBeschreibLen->setVisible(false);
        }
    } else if (watched == txtBfn && event->type() == QEvent::FocusOut) {
        // Once the number field is left, Enter no longer triggers the OK button as the default.
        btnAktualisieren->setDefault(false);
    } else if (watched == CBBfnGeheZu) {
        // Tested ahead of the general combo box branch, so that keys in the go-to box reach
        // gotoKey and not pickEvent.
        if (event->type() == QEvent::KeyPress && gotoKey(static_cast<QKeyEvent *>(event)))
            return true;
    } else if (auto *cb = qobject_cast<QComboBox *>(watched)) {
        if (pickEvent(cb, event))
            return true;
    }
    return RecordWindow::eventFilter(watched, event);
}

// ------------------------------------------------------------------ writing

qint32 frmBfn::pickedId(const QComboBox *main, const QComboBox *sub)
{
    // Text typed without choosing an entry leaves the index at -1 and so counts as nothing picked,
    // as does an entry with empty data.
    auto counts = [](const QComboBox *cb) {
        return cb->currentIndex() >= 0 && !emptyValue(FieldValue::fromVariant(cb->currentData()));
    };
    if (!counts(main))
        return 0;
    return counts(sub) ? sub->currentData().toInt() : main->currentData().toInt();
}

// Checks the fields and puts their values into rs; storing the row is left to the caller. It
// returns true when all checks passed. On false some columns of rs may already hold new values,
// because each part is written as soon as its own check is done.
bool frmBfn::SchreibeDaten()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    const QString retry = QString::fromUtf8("\r\nDrücken Sie OK, um es zu wiederholen.");
    bool ok = false;
    bool cancelled = false;
    scope.step([&] {
        mHelper::checkTextLength(txtBfn, QStringLiteral("Die Befundnummer"), 255, false);
        const QString nr = txtBfn->text();
        if (nr.isEmpty()) {
            DialogService::msgBox(QStringLiteral("Bitte erst eine Befundnummer eingeben.") + retry,
                                  MsgStyle::Exclamation, QStringLiteral("Hinweis"));
            return;
        }
        const FieldValue rowAsg = rs.field(QStringLiteral("BfnAsgNr"));
        // A row without an excavation is checked against the current one, the same one it is given
        // further down.
        const qint32 asg = emptyValue(rowAsg) ? Navigation::aktAsgID() : Module1::nzLong(rowAsg);
        const qint32 found =
            Navigation::isDoubleName(QStringLiteral("tbBefund"), QStringLiteral("BfnNr"), nr,
                                     QStringLiteral("BfnAsgNr"), asg);
        const qint32 own = Module1::nzLong(rs.field(QStringLiteral("BfnID")));
        // Finding the feature itself is no duplicate, otherwise saving with an unchanged number
        // would be refused.
        if (found != 0 && found != own) {
            DialogService::msgBox(QStringLiteral("Die Befundnummer existiert schon, geben Sie "
                                                 "bitte eine andere ein.") +
                                      retry,
                                  MsgStyle::Exclamation, QStringLiteral("Hinweis"));
            return;
        }
        const FieldValue stored = rs.field(QStringLiteral("BfnNr"));
        // Asked only when a stored number is about to be replaced; a new feature has none and
        // passes without the question.
        if (!stored.isNull() && !stored.isEmpty() && !stored.toString().isEmpty() &&
            stored.toString() != nr) {
            const int answer = DialogService::msgBox(
                QString::fromUtf8(
                    "Sie haben die Befundnummer geändert.\r\n"
                    "Wenn Sie das beabsichtigen, klicken Sie auf 'OK', wenn Sie einen neuen \r\n"
                    "Datensatz anlegen wollen, klicken Sie auf 'Abbrechen' und klicken Sie auf \r\n"
                    "die Schaltfläche 'neuen Datensatz anlegen'"),
                MsgStyle::OKCancel | MsgStyle::Information,
                QString::fromUtf8("Änderung der Befundnummer"));
            if (answer != MsgResult::OK) {
                cancelled = true;
                return;
            }
        }
        rs.setValue(QStringLiteral("BfnNr"), FieldValue(nr));
        // Has to follow the line above, as the sort keys belong to the number just set.
        Navigation::setSortKeys(rs, QStringLiteral("BfnNr"));
        // After an empty or duplicate number ok stays false, yet the year checks below still run,
        // so the user hears of wrong years in the same attempt.
        ok = true;
    });
    // Cancel shows the record again, which drops the changes in all fields and not just the
    // number.
    if (cancelled) {
        showRecord();
        return false;
    }
    if (scope.left())
        return false;
    qint64 von = 0, bis = 0;
    const bool vonRead = readYear(txtDatVon->text(), &von);
    const bool bisRead = readYear(txtDatBis->text(), &bis);
    const QString order =
        QStringLiteral("Die Von-Jahresangabe muss niederiger als die Bis-Jahresangabe sein!");
    if (!txtDatBis->text().isEmpty()) {
        if (!bisRead) {
            DialogService::msgBox(
                QString::fromUtf8("Bitte im Bis-Feld eine gültige Jahresangabe eingeben!"));
            // An empty year is allowed. The order is compared only when both years could be read,
            // and equal years pass: -50 to 20 is accepted, 20 to -50 is refused.
            ok = false;
        } else if (vonRead && bis < von) {
            ok = false;
            DialogService::msgBox(order);
        }
    }
    if (!txtDatVon->text().isEmpty()) {
        if (!vonRead) {
            DialogService::msgBox(
                QString::fromUtf8("Bitte im Von-Feld eine gültige Jahresangabe eingeben!"));
            ok = false;
        } else if (bisRead && bis < von) {
            ok = false;
            DialogService::msgBox(order);
        }
    }
    if (!ok)
        return false;
    bool result = false;
    scope.step([&] {
        QString memo = txtBfnMemo->toPlainText();
        if (!emptyText(memo)) {
            if (memo.size() > MaxMemo) {
                const int answer = DialogService::msgBox(
                    QStringLiteral("Die Beschreibung hat mehr als die maximalen 4000 Zeichen.\r\n"
                                   "Möchten Sie den Text nochmal bearbeiten oder sollen die \r\n"
                                   "ersten 4000 Zeichen gespeichert werden?"),
                    MsgStyle::YesNo | MsgStyle::Exclamation,
                    QStringLiteral("Zeichenfolge zu lang"));
                // Yes means editing the text again: result stays false and the save ends here. Any
                // other answer keeps the first 4000 characters and shows the shortened text in the
                // field.
                if (answer == MsgResult::Yes)
                    return;
                memo = memo.left(MaxMemo);
                txtBfnMemo->setPlainText(memo);
            }
            rs.setValue(QStringLiteral("BfnMemo"), FieldValue(memo));
        } else {
            rs.setValue(QStringLiteral("BfnMemo"), FieldValue(QStringLiteral("")));
        }
        result = true;
    });
    if (!result || scope.left())
        return false;
    result = false;
    scope.step([&] {
        mHelper::checkTextLengthU(txtBfnTxt, QStringLiteral("Der/Die ") + Module1::ncBefundnotiz(),
                                  255, false);
        const QString note = txtBfnTxt->toPlainText();
        rs.setValue(QStringLiteral("BfnLage"),
                    FieldValue(emptyText(note) ? QStringLiteral("") : note));
    });
    scope.step([&] {
        rs.setValue(QStringLiteral("BfnKurzansprache"),
                    FieldValue(pickedId(CBBfnKurzHaupt, CBBfnKurzUnter)));
    });
    scope.step([&] {
        const qint32 dating = pickedId(CBDatierung, CBDatierung2);
        // 0 is stored when no dating is picked.
        rs.setValue(QStringLiteral("BfnDatierung"), FieldValue(dating));
        if (dating != 0)
            Module1::setzeDatierungJahre(dating, txtDatVon, txtDatBis);
    });
    // Reads the year fields afresh instead of using von and bis from above, because
    // setzeDatierungJahre was handed both fields in the step before. What they hold now is what
    // gets stored.
    scope.step([&] {
        const QString bisText = txtDatBis->text();
        const QString vonText = txtDatVon->text();
        if (!emptyText(bisText)) {
            rs.setValue(QStringLiteral("BfnJahrBis"), FieldValue(bisText.trimmed().toInt()));
            // A single year fills both columns. With only 300 in the Bis field, Von is set to 300
            // as well; with only 200 in the Von field, BfnJahrBis gets 200 while its field stays
            // empty. Two empty fields store 0 and 0.
            if (emptyText(vonText))
                txtDatVon->setText(bisText);
        } else {
            rs.setValue(QStringLiteral("BfnJahrBis"),
                        FieldValue(emptyText(vonText) ? 0 : vonText.trimmed().toInt()));
        }
        // Read again, since the lines above may just have filled the field.
        const QString von2 = txtDatVon->text();
        rs.setValue(QStringLiteral("BfnJahrVon"),
                    FieldValue(emptyText(von2) ? 0 : von2.trimmed().toInt()));
    });
    bool dateOk = false;
    scope.step([&] {
        const QString typed = txtBfnDatum->text();
        if (emptyText(typed)) {
            // An empty date field stands for today, so a save does not leave the creation date
            // empty.
            rs.setValue(QStringLiteral("BfnErstellDatum"), FieldValue(QDate::currentDate()));
            dateOk = true;
            return;
        }
        const QDate d = readDate(typed);
        if (!d.isValid()) {
            DialogService::msgBox(
                QString::fromUtf8("Sie müssen bei der Datumsangabe ein gültiges Datum eingeben!"));
            return;
        }
        rs.setValue(QStringLiteral("BfnErstellDatum"), FieldValue(d));
        dateOk = true;
    });
    if (!dateOk || scope.left())
        return false;
    scope.step([&] {
        if (emptyValue(rs.field(QStringLiteral("BfnAsgNr")))) {
            const qint32 akt = Navigation::aktAsgID();
            // With no current excavation the row goes to the one with ID 1.
            rs.setValue(QStringLiteral("BfnAsgNr"), FieldValue(akt != 0 ? akt : 1));
        }
        // Set once and then kept, whereas BfnAenID below is overwritten with the current user on
        // each save that gets this far.
        if (emptyValue(rs.field(QStringLiteral("BfnBearbeiterIn"))))
            rs.setValue(QStringLiteral("BfnBearbeiterIn"), FieldValue(Navigation::aktUserID()));
        rs.setValue(QStringLiteral("BfnAenID"), FieldValue(Navigation::aktUserID()));
        result = true;
    });
    return result && !scope.left();
}

// ------------------------------------------------------------------ saving

bool frmBfn::storeRow()
{
    return storeEdits(QStringLiteral("tbBefund"));
}

void frmBfn::btnSpeichern_Click()
{
    // A new feature is stored by the OK path, so that the window leaves
    // adding and a later Cancel cannot drop a stored row.
    if (isAdding()) {
        btnAktualisieren_Click();
        return;
    }
    // The number must be read before storing; afterwards the old one could no longer be compared,
    // and the go-to list would miss a renaming.
    const QString before = Module1::nzValue(rs.field(QStringLiteral("BfnNr"))).toString();
    if (!storeRow())
        return;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSpeichern_Click()"));
    btnSpeichern->setEnabled(false);
    contentChanged = false;
    scope.step([&] { showRecord(); });
    scope.step([&] { refillGotoAfterStore(before); });
}

// Expects the number as it was before the store. A closed rs leaves nothing to compare, so the
// list is then filled again as well.
void frmBfn::refillGotoAfterStore(const QString &numberBefore)
{
    // The go-to list holds numbers only: a store that kept the number
    // leaves it as it is.
    if (!rs.isOpen() ||
        Module1::nzValue(rs.field(QStringLiteral("BfnNr"))).toString() != numberBefore)
        fillBfnSearch();
}

// Stores the pending edits and returns true if that worked.
bool frmBfn::storeChangedRecord()
{
    // A new feature is completed by OK.
    if (isAdding()) {
        btnAktualisieren_Click();
        // The OK path returns no result. Having left adding is the sign that the feature was
        // stored; still adding means it was refused.
        return !isAdding();
    }
    const QString before = Module1::nzValue(rs.field(QStringLiteral("BfnNr"))).toString();
    if (!storeRow())
        return false;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function checkChanged() As Boolean"));
    scope.step([&] {
        // Refreshes just the current row of the list, so its position is kept; this is skipped for
        // database kind 2 and for an empty list.
        if (Module1::dbKind() != 2 && hasRow(ID_Rs))
            ID_Rs.resync(AffectRecords::Current);
    });
    scope.step([&] { refillGotoAfterStore(before); });
    return true;
}

// Returns 0 if a number is entered, so nothing is asked. Otherwise 1 means the user wants to enter
// one, and 2 that the question was answered in any other way.
int frmBfn::cancelUpdate()
{
    if (!emptyText(txtBfn->text()))
        return 0;
    const int answer =
        DialogService::msgBox(QStringLiteral("Sie haben keine Befundnummer eingegeben.\r\n"
                                             "Drücken Sie OK, um eine zu wählen."),
                              MsgStyle::OKCancel, QStringLiteral("Hinweis"));
    return answer == MsgResult::OK ? 1 : 2;
}
