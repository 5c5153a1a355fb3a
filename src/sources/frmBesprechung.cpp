/*
 * Shows, edits, stores and prints the meeting record of a source in one window that is reused.
 * showBesprechung finds or makes the window and calls load, which opens the recordset on the
 * source's row or, with the write right, starts a pending new row. User edits set contentChanged
 * through markChanged, which m_reading silences while the code itself fills the boxes.
 * checkChanged stores or drops the edits and has to run before the record is left, so closing,
 * printing and switching to another source go through it. The row and its audit entry are written
 * in one step.
 */
#include "frmBesprechung.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/RecordForm.h"
#include "reports/frmRtf.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr qint32 kRight = 7; // the sources' write right

// The QPointer becomes null by itself when the window is destroyed, so callers test it instead of
// keeping a pointer of their own.
QPointer<frmBesprechung> &meetingWindow()
{
    static QPointer<frmBesprechung> w;
    return w;
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The right is asked anew at each call and for the excavation current at that moment, not for the
// one that was current when the window opened.
bool mayWrite()
{
    return Module1::isUserAllowedToWrite(kRight, Navigation::aktAsgID());
}

// A typed day: "dd.MM.yyyy" or "d.M.yyyy".
QDate typedDate(const QString &text)
{
    // "05.03.2021" fits the first form; "5.3.2021" fails there and fits the second. "31.02.2021"
    // fits neither, because the day does not exist, and gives the invalid date that the caller
    // tests for.
    for (const char *form : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(text.trimmed(), QLatin1String(form));
        if (d.isValid())
            return d;
    }
    return QDate();
}

// Closes the window together with its frame in the window area.
void closeWindow(QWidget *w)
{
    // Closing the frame also closes the widget inside it, so closeEvent runs on both ways.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

QString shown(const FieldValue &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

} // namespace

frmBesprechung::frmBesprechung(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBesprechung"));
    setWindowTitle(QStringLiteral("Besprechung"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(this);
    LBL_LfNr = new QLabel(this);
    LBL_LfNr->setObjectName(QStringLiteral("LBL_LfNr"));
    QFont big = LBL_LfNr->font();
    big.setPointSize(14);
    big.setBold(true);
    LBL_LfNr->setFont(big);
    grid->addWidget(LBL_LfNr, 0, 0, 1, 4);

    // The excavation's address, for reference only.
    const struct
    {
        // The table holds the address of each member pointer, so the loop can store the new box in
        // the member itself.
        QLineEdit **box;
        const char *name, *caption;
    } address[] = {{&txtKNr, "txtKNr", "Fh-Nr"},
                   {&txtAsgTxt, "txtAsgTxt", "Objektbezeichnung"},
                   {&txtAsgKreis, "txtAsgKreis", "Gemarkungsnummer"},
                   {&txtAsgOrt, "txtAsgOrt", "Ort"},
                   {&txtAsgRegBez, "txtAsgRegBez", "Flurstück"},
                   {&txtAsgStadt, "txtAsgStadt", "Gemarkung"},
                   {&txtAsgStr, "txtAsgStr", "Straße"}};
    int row = 1;
    int column = 0;
    for (const auto &a : address) {
        grid->addWidget(new QLabel(s(a.caption), this), row, column);
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(a.name));
        box->setReadOnly(true);
        box->setStyleSheet(QStringLiteral("color: #404040;"));
        grid->addWidget(box, row, column + 1);
        *a.box = box;
        // Label and box take two columns, so the column switches between 0 and 2 and the row
        // advances after each pair. The seven boxes fill rows 1 to 3 in pairs, and the last one
        // stands alone in row 4.
        column = column == 0 ? 2 : 0;
        if (column == 0)
            ++row;
    }
    // Row 4 is only half filled, so the loop has not advanced past it; the next line of controls
    // starts in row 5.
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Besprochen von"), this), row, 0);
    cbBearbeiter = new QComboBox(this);
    cbBearbeiter->setObjectName(QStringLiteral("cbBearbeiter"));
    grid->addWidget(cbBearbeiter, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("am"), this), row, 2);
    txtDatum = new QLineEdit(this);
    txtDatum->setObjectName(QStringLiteral("txtDatum"));
    grid->addWidget(txtDatum, row, 3);
    ++row;
    const struct
    {
        QPlainTextEdit **box;
        const char *name, *caption;
    } texts[] = {{&txtLage, "txtLage", "Lage"},
                 {&txtBefunde, "txtBefunde", "Befunde"},
                 {&txtInterpretation, "txtInterpretation", "Interpretation"}};
    for (const auto &t : texts) {
        grid->addWidget(new QLabel(QLatin1String(t.caption), this), row++, 0, 1, 4);
        auto *box = new QPlainTextEdit(this);
        box->setObjectName(QLatin1String(t.name));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->addWidget(box, row++, 0, 1, 4);
        *t.box = box;
        connect(box, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });
    }
    auto *buttons = new QHBoxLayout;
    btnPrint = new QPushButton(QStringLiteral("Drucken"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    // The button waits for the first edit: markChanged enables it, and load, a store or
    // checkChanged switches it off again.
    btnSpeichern->setEnabled(false);
    cmdClose = new QPushButton(s("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch();
    for (QPushButton *b : {btnPrint, btnSpeichern, cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, row, 0, 1, 4);
    resize(720, 640);

    connect(txtDatum, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(cbBearbeiter, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    // currentIndexChanged stays silent when the user picks the entry already chosen, while
    // activated reports each pick by the user. Code that sets the index raises only the first of
    // the two.
    connect(cbBearbeiter, &QComboBox::activated, this, [this] { markChanged(); });
    // markChanged enables the button without asking for the write right, so the right is tested
    // here.
    connect(btnSpeichern, &QPushButton::clicked, this, [this] {
        if (mayWrite())
            speichereBesprechung();
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] { druckeBesprechung(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeWindow(this); });
}

frmBesprechung::~frmBesprechung() = default;

frmBesprechung *frmBesprechung::openWindow()
{
    return meetingWindow().data();
}

bool frmBesprechung::showBesprechung(qint32 QuelleID)
{
    QPointer<frmBesprechung> w = meetingWindow();
    if (w) {
        // The record shown is settled before another source's takes its
        // place.
        if (w->m_quelleID != QuelleID) {
            w->checkChanged();
            if (!w->load(QuelleID)) {
                // The window already holds the new source's id at this point, so it is closed and
                // not left showing the old record under it.
                closeWindow(w);
                return true;
            }
        }
        Navigation::showChildWindow(w);
        return true;
    }
    w = new frmBesprechung;
    if (!w->load(QuelleID)) {
        // A window that was never shown gets no close event, so WA_DeleteOnClose would not free
        // it.
        delete w.data();
        return true;
    }
    // The window is entered only after a successful load, so openWindow does not hand out one that
    // failed to load.
    meetingWindow() = w;
    Navigation::showChildWindow(w);
    return true;
}

void frmBesprechung::markChanged()
{
    if (m_reading)
        return;
    contentChanged = true;
    btnSpeichern->setEnabled(true);
}

// Takes the highest number plus one, so gaps are not refilled: 1, 2 and 5 give 6. In an excavation
// without meetings MAX yields Null, which counts as 0 and gives 1. Nothing is reserved; the number
// is taken only when the row is stored.
qint32 frmBesprechung::nextNumber() const
{
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT MAX(BespNr) FROM tbBesprechung WHERE AsgNr = ?"),
        {Navigation::aktAsgID()});
    const FieldValue max = r.isEOF() ? FieldValue() : r.field(0);
    return (Navigation::isEmptyValue(max) ? 0 : max.toLong()) + 1;
}

// The result tells the caller whether the window may appear. It is true for a stored row and for a
// new row the user may write, and false when there is no row and no write right, or when the error
// scope was left.
bool frmBesprechung::load(qint32 QuelleID)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    m_quelleID = QuelleID;
    // From here to the reset below, filling the boxes raises change signals that must not count as
    // edits.
    m_reading = true;
    scope.step([&] { fillCBBearbeiter(); });
    scope.step([&] { leseAdresse(); });
    qint32 number = 1;
    scope.step([&] {
        number = nextNumber();
        // This is the number a new record would get. If the source already has a row,
        // leseBesprechung replaces the text with the stored number.
        LBL_LfNr->setText(QStringLiteral("Besprechung Nummer ") + QString::number(number));
    });
    bool shown = false;
    scope.step([&] {
        m_rs = Module1::openMyDatabase(QStringLiteral("tbBesprechung"), false,
                                       QStringLiteral("WHERE QuelleID = ") +
                                           QString::number(QuelleID),
                                       QString());
        if (onRow(m_rs)) {
            leseBesprechung();
            shown = true;
            return;
        }
        if (!mayWrite())
            return;
        // The new row exists only in the recordset until speichereBesprechung calls update;
        // dropPending takes it back. The three keys are set now because the save writes only the
        // fields the user can edit.
        m_rs.addNew();
        m_rs.setValue(QStringLiteral("BespNr"), FieldValue(number));
        m_rs.setValue(QStringLiteral("AsgNr"), FieldValue(Navigation::aktAsgID()));
        m_rs.setValue(QStringLiteral("QuelleID"), FieldValue(QuelleID));
        for (QPlainTextEdit *t : {txtLage, txtBefunde, txtInterpretation})
            t->clear();
        txtDatum->clear();
        cbBearbeiter->setCurrentIndex(-1);
        shown = true;
    });
    m_reading = false;
    // A new row starts as unchanged too, so closing it untouched asks nothing and leaves no record
    // behind.
    contentChanged = false;
    btnSpeichern->setEnabled(false);
    return shown && !scope.left();
}

void frmBesprechung::fillCBBearbeiter()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub fillCBBearbeiter()"));
    scope.step([&] {
        Navigation::fillComboWithRs(
            Navigation::executeSQL(QStringLiteral(
                "SELECT MitarbeiterID, MAVorname & ' ' & MANachname As Name From tbMitarbeiter "
                "ORDER BY MANachname")),
            cbBearbeiter, 1, false, true, false);
        // No one is chosen until leseBesprechung picks the stored staff member. load calls this
        // with m_reading set; a call without it can mark the record as changed.
        cbBearbeiter->setCurrentIndex(-1);
    });
}

void frmBesprechung::leseAdresse()
{
    // The boxes stand in the order of the SELECT's columns, since the loop pairs them by index. A
    // column added or moved in one must be changed in the other.
    QLineEdit *const boxes[] = {txtAsgTxt,    txtAsgOrt, txtAsgStadt, txtAsgKreis,
                                txtAsgRegBez, txtAsgStr, txtKNr};
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT AsgTxt, AsgOrt, AsgStadt, AsgKreis, AsgRegBez, AsgStr, AsgKNr "
                       "FROM tbQuelle, tbAusgrab WHERE AsgID = AsgNr AND QuelleID = ?"),
        {m_quelleID});
    for (int i = 0; i < 7; ++i) {
        const FieldValue v = r.isEOF() ? FieldValue() : r.field(i);
        // Without a row the boxes are cleared, while an empty field of an existing row shows "-",
        // so the two cases can be told apart.
        boxes[i]->setText(r.isEOF() ? QString()
                                    : Navigation::isEmptyValue(v) ? QStringLiteral("-")
                                                                  : v.toString());
    }
}

void frmBesprechung::leseBesprechung()
{
    // load calls this while m_reading is already set. Restoring the earlier value instead of
    // setting false keeps load's own quiet period going.
    const bool wasReading = m_reading;
    m_reading = true;
    txtLage->setPlainText(shown(m_rs.field(QStringLiteral("Lage"))));
    txtInterpretation->setPlainText(shown(m_rs.field(QStringLiteral("Interpretation"))));
    txtBefunde->setPlainText(shown(m_rs.field(QStringLiteral("Befunde"))));
    LBL_LfNr->setText(QStringLiteral("Besprechung Nummer ") +
                      shown(m_rs.field(QStringLiteral("BespNr"))));
    const FieldValue day = m_rs.field(QStringLiteral("BespDatum"));
    txtDatum->setText(day.isNull() || day.isEmpty() ? QString()
                                                    : GermanFormat::date(day.toDateTime().date()));
    const FieldValue who = m_rs.field(QStringLiteral("Bearbeiter"));
    if (Navigation::isEmptyValue(who))
        cbBearbeiter->setCurrentIndex(-1);
    else
        cbBearbeiter->setCurrentIndex(cbBearbeiter->findData(who.toLong()));
    m_reading = wasReading;
    contentChanged = false;
    btnSpeichern->setEnabled(false);
}

// Copies the boxes into the recordset and stores the row with its audit entry. False means nothing
// was stored: contentChanged then keeps its value and the boxes keep their text.
bool frmBesprechung::speichereBesprechung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Function speichereBesprechung() As Boolean"));
    bool stored = false;
    scope.step([&] {
        m_rs.setValue(QStringLiteral("Lage"), FieldValue(txtLage->toPlainText()));
        m_rs.setValue(QStringLiteral("Interpretation"),
                      FieldValue(txtInterpretation->toPlainText()));
        m_rs.setValue(QStringLiteral("Befunde"), FieldValue(txtBefunde->toPlainText()));
        // Without a chosen staff member the editor stays open (Null).
        const qint32 who = cbBearbeiter->currentIndex() < 0
                               ? 0
                               : cbBearbeiter->currentData().toInt();
        // An id of 0 stands for no choice here, so it becomes Null and not a reference to a staff
        // member 0.
        m_rs.setValue(QStringLiteral("Bearbeiter"), who == 0 ? FieldValue::null() : FieldValue(who));
        const QString typed = txtDatum->text().trimmed();
        if (typed.isEmpty()) {
            m_rs.setValue(QStringLiteral("BespDatum"), FieldValue::null());
        } else if (const QDate d = typedDate(typed); d.isValid()) {
            m_rs.setValue(QStringLiteral("BespDatum"), FieldValue(d));
        } else {
            // Only the date is left out: BespDatum keeps the value it had, and the other fields
            // are still stored.
            DialogService::msgBox(
                QStringLiteral("Bitte bei der Datum-Angabe ein gültiges Datum eingeben!"));
        }
        m_rs.setValue(QStringLiteral("LastChange"), FieldValue(Navigation::lastChangeNow()));
        // The record and its audit row, which carries the change to the
        // other copies of the database, are stored together or not at all;
        // after a rollback the recordset holds the change as pending again.
        const std::shared_ptr<const Recordset::PendingWrite> pending = m_rs.pendingWrite();
        // The pending write is taken before update, because update uses it up and the catch block
        // needs it to put the change back.
        try {
            std::unique_ptr<Transaction> tx = Navigation::transactionFor(m_rs);
            m_rs.update();
            // This class never sets BespID, so for a new row it is read only after update.
            mHelper::writeProtokoll(QStringLiteral("tbBesprechung"),
                                    m_rs.field(QStringLiteral("BespID")).toLong(),
                                    m_rs.field(QStringLiteral("BespNr")).toString(), s("geändert"));
            if (tx)
                tx->commit();
        } catch (...) {
            m_rs.restorePending(pending);
            // Passing the error on ends the step before stored is set, which leads to the failure
            // branch below.
            throw;
        }
        stored = true;
    });
    if (!stored) {
        // An edit of a stored row is taken back in the recordset. A new row is in Add mode and
        // stays pending, so a later save can try it again.
        if (m_rs.editMode() == EditMode::InProgress)
            m_rs.cancelUpdate();
        return false;
    }
    // The row is stored by now. The reread is a step of its own, so trouble here does not turn the
    // result into a failure.
    scope.step([&] { Navigation::requeryAtRow(m_rs); });
    contentChanged = false;
    btnSpeichern->setEnabled(false);
    return true;
}

void frmBesprechung::dropPending()
{
    // Both an edit of a stored row and a new row are pending changes; in any other mode there is
    // nothing to cancel.
    if (m_rs.isOpen() && (m_rs.editMode() == EditMode::InProgress ||
                          m_rs.editMode() == EditMode::Add))
        m_rs.cancelUpdate();
}

bool frmBesprechung::checkChanged()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function checkChanged() As Boolean"));
    // Without the write right no question is asked, since a Yes could not be carried out; whatever
    // is pending is dropped.
    if (!mayWrite()) {
        scope.step([&] { dropPending(); });
        return true;
    }
    if (!contentChanged)
        return true;
    // No is the starting value, so a question that could not be asked leads to the branch that
    // drops the edits.
    int answer = MsgResult::No;
    scope.step([&] {
        answer = DialogService::msgBox(RecordForm::unsavedChangesText(),
                                       MsgStyle::YesNo | MsgStyle::Exclamation,
                                       QStringLiteral("Ausgrabung"));
    });
    if (answer == MsgResult::Yes) {
        scope.step([&] { speichereBesprechung(); });
    } else {
        scope.step([&] { dropPending(); });
        contentChanged = false;
    }
    btnSpeichern->setEnabled(false);
    return true;
}

// Settles the edits, makes sure that a stored row exists, reads the report's row, and then
// replaces this window with a document window.
void frmBesprechung::druckeBesprechung()
{
    if (!checkChanged())
        return;
    // The report names the stored record: one never stored is stored first.
    if (!onRow(m_rs) || m_rs.editMode() == EditMode::Add) {
        if (!mayWrite()) {
            DialogService::msgBox(
                QStringLiteral("Die Besprechung muss vor dem Drucken gespeichert werden."));
            return;
        }
        // A new record's pending row is gone if the user answered No in checkChanged. Another one
        // is started here with a freshly read number and then filled from the boxes. A row still
        // in Add mode is used as it stands.
        if (m_rs.editMode() != EditMode::Add) {
            if (!m_rs.isOpen())
                return;
            m_rs.addNew();
            m_rs.setValue(QStringLiteral("BespNr"), FieldValue(nextNumber()));
            m_rs.setValue(QStringLiteral("AsgNr"), FieldValue(Navigation::aktAsgID()));
            m_rs.setValue(QStringLiteral("QuelleID"), FieldValue(m_quelleID));
        }
        if (!speichereBesprechung())
            return;
    }
    // Both values are read after the store, when the recordset stands on the stored row. BespID in
    // the query keeps other records of the same source out of the report.
    const qint32 bespID = m_rs.field(QStringLiteral("BespID")).toLong();
    const qint32 number = m_rs.field(QStringLiteral("BespNr")).toLong();
    // The staff member joins outside: a record without one prints too.
    Recordset rows = Navigation::executeSQL(
        QStringLiteral(
            "SELECT AsgKNr AS #[Fundstellenkennziffer]#, AsgStadt AS #[Gemarkung]#, AsgStr AS "
            "#[Adresse]#, AsgTxt AS #[Objektbezeichnung]#, tbQuelle.QuelleID,  BespDatum AS "
            "#[Datum]#, MAVorname & ' ' & MANachname AS #[Name]#, Lage AS #[Lage]#, Befunde AS "
            "#[Befunde]#, Interpretation AS #[Interpretation]#  FROM ((tbBesprechung INNER JOIN "
            "tbQuelle ON tbQuelle.QuelleID = tbBesprechung.QuelleID) INNER JOIN tbAusgrab ON "
            "tbAusgrab.AsgID = tbQuelle.AsgNr) LEFT JOIN tbMitarbeiter ON "
            "tbMitarbeiter.MitarbeiterID = tbBesprechung.Bearbeiter WHERE tbQuelle.QuelleID = ? "
            "AND BespID = ?"),
        {m_quelleID, bespID});
    hide();
    // This window may be destroyed while the document window opens, so the pointer is tested
    // before the last close.
    QPointer<frmBesprechung> alive(this);
    if (auto *doc = qobject_cast<frmRtf *>(Navigation::LoadNewDoc(16).data()))
        doc->RTFBesprechungAusgabe(rows, number);
    if (alive)
        closeWindow(this);
}

void frmBesprechung::closeEvent(QCloseEvent *event)
{
    // Closing asks about unsaved edits and closes whatever the answer.
    checkChanged();
    if (m_rs.isOpen())
        m_rs.close();
    // The deletion after closing happens later, so without this line openWindow and
    // showBesprechung could still find the closed window.
    if (meetingWindow() == this)
        meetingWindow() = nullptr;
    event->accept();
}

#include "moc_frmBesprechung.cpp"
