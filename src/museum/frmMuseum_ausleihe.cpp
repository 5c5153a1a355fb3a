// The loan tab of the museum window: the exhibitions the object is lent to
// and the others, the chosen exhibition's addresses, the object's loan to it
// with period, value, protocol and remarks, and the save of all of it.
#include "frmMuseum.h"
#include "frmMuseum_controls.h"
#include "museum/LoanStore.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_connection.h"
#include "core/Navigation_values.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mExportDB_sql.h"
#include "core/mHelper.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/FormBoxes.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/UiServices.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_protocol.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The rows of the tab, in twips inside its frame: two columns of the
// object-data tab's width.
constexpr int MusLoanColumn = 2100;
// Both columns are 2100 wide with gaps of 120, so the right one starts at 120 + 2100 + 120 = 2340.
// The full width is then 2340 + 2100 - 120 = 4320, which ends at 4440 when placed at left 120,
// level with the right column.
constexpr int MusLoanRight = 120 + MusLoanColumn + 120;
constexpr int MusLoanWidth = MusLoanRight + MusLoanColumn - 120;

// The order counts: txtMuseum208_KeyPress takes the first entry that begins with the typed text.
const char *const kMusLeihStatus[] = {"Leihanfrage gestellt", "Leihzusage", "Leihabsage",
                                      "Versicherungspolice erhalten", "Protokoll erstellt",
                                      "Verpackt", "Hintransport", "Einbringung in Vitrine",
                                      "Rücktransport", "Kontrolle"};

// The chosen entry of a chooser: one whose text the edit field still shows.
int musChosenIndex(const QComboBox *combo)
{
    // An editable combo keeps its current index while the user types over the text. With "Rom
    // 2020" chosen and the text changed to "Rom 2021" the index still points to the old entry, and
    // the comparison turns that into -1.
    const int index = combo->currentIndex();
    return index >= 0 && combo->itemText(index) == combo->currentText() ? index : -1;
}

} // namespace

// Builds the tab's controls first and connects them last, because the connections at the end look
// the boxes up by number. cmdPrint is connected but not made here, so it must exist before this is
// called.
void frmMuseum::buildAusleiheControls(QWidget *frame)
{
    MusCtl::label(frame, 200, "Ausstellung", 120, 120, 2000);
    ComboBox200[0] = new QComboBox(frame);
    ComboBox200[0]->setObjectName(QStringLiteral("ComboBox200(0)"));
    // The chooser gets 4320 - 1575 - 310 - 60 = 2375 and ends at 2495, where the "..." button
    // begins. That button ends at 2805, which leaves 60 free before the check box at 2865.
    ComboBox200[0]->setGeometry(Twips::rect(120, 375, MusLoanWidth - 1575 - 310 - 60, 330));
    cmdChangeAusstellung = new QPushButton(QStringLiteral("..."), frame);
    cmdChangeAusstellung->setObjectName(QStringLiteral("cmdChangeAusstellung"));
    cmdChangeAusstellung->setAutoDefault(false);
    cmdChangeAusstellung->setGeometry(
        Twips::rect(120 + MusLoanWidth - 1575 - 310 - 60, 375, 310, 330));
    chkFinished = new QCheckBox(QStringLiteral("abgeschlossen"), frame);
    chkFinished->setObjectName(QStringLiteral("chkFinished"));
    chkFinished->setGeometry(Twips::rect(120 + MusLoanWidth - 1575, 390, 1575, 300));

    struct Box
    {
        // Label numbers and box numbers run separately: label 203 stands above box 201, for
        // example. Code that needs the text must use the box number.
        int label;
        const char *caption;
        int box, left, top, width, height; // height 0: one line
    };
    static const Box boxes[] = {
        {201, "Adresse Leihnehmer", 200, 120, 805, MusLoanColumn, 600},
        {202, "Ansprechpartner Leihnehmer", 202, MusLoanRight, 805, MusLoanColumn, 600},
        {203, "Lieferadresse", 201, 120, 1760, MusLoanColumn, 600},
        {204, "Ansprechpartner Transport", 203, MusLoanRight, 1760, MusLoanColumn, 600},
        {206, "Protokoll (Leihverkehr)", 204, MusLoanRight, 2715, MusLoanColumn, 800},
        {207, "von", 205, 120, 2970, 1000, 0},
        {208, "bis", 206, 1220, 2970, 1000, 0},
        {209, "Versicherungswert", 207, 120, 6120, MusLoanColumn, 0},
        {213, "Bemerkungen", 210, MusLoanRight, 6120, MusLoanColumn, 700},
    };
    MusCtl::label(frame, 205, "Leihzeitraum", 120, 2715, 2000);
    for (const Box &b : boxes) {
        MusCtl::label(frame, b.label, b.caption, b.left, b.top, b.width);
        // The height decides the kind of box and also where it is kept: one-line boxes go to
        // m_lines, the others to m_memos. Changing a height from or to 0 therefore means changing
        // the code that fetches that box with line() or memo().
        if (b.height == 0)
            m_lines[b.box] = MusCtl::line(frame, b.box, b.left, b.top + 255, b.width);
        else
            m_memos[b.box] = MusCtl::memo(frame, b.box, b.left, b.top + 255, b.width, b.height);
    }
    ComboBox200[1] = new QComboBox(frame);
    ComboBox200[1]->setObjectName(QStringLiteral("ComboBox200(1)"));
    // The box is made at its smallest width first because the measuring below needs an existing
    // widget. It is then widened to the left, so its right edge stays at 4440.
    m_lines[208] = MusCtl::line(frame, 208, MusLoanRight + MusLoanColumn - 1215, 3815, 1215);
    // The entry takes a date with its time: it is as wide as that needs at
    // this platform's font, and the status chooser beside it gives the room.
    const int entryWidth = std::max(
        1215, Twips::fromPixels(Twips::textBoxWidth(m_lines[208], QStringLiteral("00.00.0000 00:00"))));
    m_lines[208]->setGeometry(
        Twips::rect(MusLoanRight + MusLoanColumn - entryWidth, 3815, entryWidth, 315));
    // The status chooser takes what is left of the column after a gap of 60. At the smallest entry
    // width that is 2100 - 1215 - 60 = 825.
    ComboBox200[1]->setGeometry(Twips::rect(MusLoanRight, 3815, MusLoanColumn - entryWidth - 60, 330));
    m_lines[208]->setToolTip(QStringLiteral("Datum (TT.MM.JJJJ hh:mm), Eingabetaste übernimmt"));
    m_lines[208]->installEventFilter(this);
    for (QComboBox *combo : {ComboBox200[0], ComboBox200[1]}) {
        combo->setEditable(true);
        // Without NoInsert, Enter would add the typed text to the list as an entry without an id,
        // and chosenAusstellung relies on the id stored with each entry.
        combo->setInsertPolicy(QComboBox::NoInsert);
        AutoCompleteComboBoxModule::attachTypeAhead(combo);
    }
    // A name typed there makes a new exhibition.
    FormBoxes::limitToColumn(ComboBox200[0]->lineEdit(), QStringLiteral("tbMusAusstellung"),
                             QStringLiteral("MusAus_Bezeichnung"));

    MusCtl::label(frame, 210, "Objektanforderungen", 120, 4145, 2400);
    CBEigensUnter = new QComboBox(frame);
    CBEigensUnter->setObjectName(QStringLiteral("CBEigensUnter"));
    CBEigensUnter->setEditable(true);
    CBEigensUnter->setInsertPolicy(QComboBox::NoInsert);
    AutoCompleteComboBoxModule::attachTypeAhead(CBEigensUnter);
    CBEigensUnter->setGeometry(Twips::rect(120, 4400, MusLoanWidth, 330));
    LVDetail = new ListView(frame);
    LVDetail->setObjectName(QStringLiteral("LVDetail"));
    LVDetail->setGeometry(Twips::rect(120, 4775, MusLoanColumn, 900));
    m_memos[211] = MusCtl::memo(frame, 211, MusLoanRight, 4775, MusLoanColumn, 900);
    m_memos[209] = MusCtl::memo(frame, 209, 120, 5720, MusLoanWidth, 300);

    cmdSaveReq = new QPushButton(QStringLiteral("Speichern"), frame);
    cmdSaveReq->setObjectName(QStringLiteral("cmdSaveReq"));
    cmdSaveReq->setAutoDefault(false);
    cmdSaveReq->setGeometry(Twips::rect(MusLoanRight + MusLoanColumn - 975, 7120, 975, 300));
    cmdSaveReq->setEnabled(false);
    lblVersicherung = MusCtl::label(frame, 211, "Versicherungspolice", 120, 6955, 1900);
    lblLeihvertrag = MusCtl::label(frame, 212, "Leihvertrag", 120, 7210, 1900);
    const QPixmap linkPicture =
        style()->standardIcon(QStyle::SP_ArrowForward).pixmap(QSize(14, 14));
    for (const auto &[index, top] : {std::pair{6, 6955}, std::pair{7, 7210}}) {
        auto *image = new QLabel(frame);
        image->setObjectName(QStringLiteral("LinkImage(%1)").arg(index));
        image->setPixmap(linkPicture);
        image->setCursor(Qt::PointingHandCursor);
        image->setGeometry(Twips::rect(2100, top, 240, 240));
        // A QLabel has no clicked signal, so the mouse events of the two link pictures have to be
        // caught through the window's event filter.
        image->installEventFilter(this);
        LinkImage[index] = image;
    }

    // A choice by the user or in code reads that exhibition and its loan;
    // a typed text that leaves the chosen entry reads "no exhibition".
    connect(ComboBox200[0], &QComboBox::currentIndexChanged, this, [this] {
        // Filling the chooser also moves its index. The flag keeps those moves from reading an
        // exhibition for a half-filled list.
        if (!m_loanReading)
            leseDatenAusstellung();
    });
    // When an entry is picked, the new index is already set as the text changes, so both agree and
    // this handler does nothing; currentIndexChanged does the reading. It acts when typing moves
    // the text away from the current entry.
    connect(ComboBox200[0], &QComboBox::editTextChanged, this, [this](const QString &text) {
        const int index = ComboBox200[0]->currentIndex();
        if (!m_loanReading && index >= 0 && ComboBox200[0]->itemText(index) != text)
            leseDatenAusstellung();
    });
    connect(cmdChangeAusstellung, &QPushButton::clicked, this,
            [this] { cmdChangeAusstellung_Click(); });
    connect(chkFinished, &QCheckBox::clicked, this, [this] {
        ausleiheChanged = true;
        cmdSaveReq->setEnabled(true);
    });
    connect(cmdSaveReq, &QPushButton::clicked, this, [this] { cmdSaveReq_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    // Same pair of handlers as for the exhibition chooser, except that an emptied text also counts
    // when no entry is current.
    connect(CBEigensUnter, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loanReading)
            CBEigensUnter_Change(false);
    });
    connect(CBEigensUnter, &QComboBox::editTextChanged, this, [this](const QString &text) {
        const int index = CBEigensUnter->currentIndex();
        if (!m_loanReading && (text.isEmpty() || (index >= 0 && CBEigensUnter->itemText(index) != text)))
            CBEigensUnter_Change(false);
    });
    // itemChanged fires for changes made by code as well as by the user. The flag keeps a list
    // filled during reading from being taken for the user's own ticks.
    connect(LVDetail, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (!m_loanReading && column == 0)
            toggleAnforderung(item);
    });
    // Box 208 is left out on purpose of the rule in loanEdited: its text is just typing material
    // for the protocol, and it counts as an edit once it has been put into box 204.
    for (int i : {200, 201, 202, 203, 204, 209, 210, 211})
        connect(memo(i), &QPlainTextEdit::textChanged, this, [this, i] { loanEdited(i); });
    for (int i : {205, 206, 207})
        connect(line(i), &QLineEdit::textChanged, this, [this, i] { loanEdited(i); });
}

// Tells apart which record an edit belongs to: boxes 200 to 203 hold the exhibition's addresses
// and contacts, 204 and above hold the loan. A change in box 201 sets ausstellungChanged, one in
// box 207 sets ausleiheChanged. Texts set while reading are ignored, or each shown record would
// look edited.
void frmMuseum::loanEdited(int index)
{
    if (m_loanReading || isReading)
        return;
    if (index <= 203)
        ausstellungChanged = true;
    else
        ausleiheChanged = true;
    cmdSaveReq->setEnabled(true);
}

qint32 frmMuseum::shownObjectID() const
{
    return onRow(rs) ? Module1::nzLong(rs.field(0)) : 0;
}

// Gives 0 for no choice, for a typed text that matches no current entry, and for the dashed
// separator, which carries the id 0. Callers can treat 0 as "no exhibition" in all three cases.
qint32 frmMuseum::chosenAusstellung() const
{
    const int index = musChosenIndex(ComboBox200[0]);
    return index < 0 ? 0 : ComboBox200[0]->itemData(index).toInt();
}

// 0 means that there is no loan between the shown object and the chosen exhibition.
// writeDataInList and the save both depend on rsAusleihe having been read for the current choice.
qint32 frmMuseum::shownLoanID() const
{
    return onRow(rsAusleihe) ? Module1::nzLong(rsAusleihe.field(QStringLiteral("MusAusleihe_ID")))
                             : 0;
}

// Leaves the chooser with nothing chosen and, because m_loanReading is set, without reading
// anything. The boxes still show the former exhibition afterwards, so the caller must choose an
// entry or call leseDatenAusstellung itself.
void frmMuseum::fillAusstellungen()
{
    const qint32 id = shownObjectID();
    m_loanReading = true;
    Navigation::fillComboWithRs(
        LoanStore::lentExhibitions(id),
        ComboBox200[0], 1, false, true, false);
    mHelper::ValueTable separator;
    // The bounds are inclusive: one row with columns 0 and 1, the id and the shown text.
    separator.resize(0, 0, 0, 1);
    separator.at(0, 0) = FieldValue(0);
    separator.at(0, 1) = FieldValue(QStringLiteral("--------------------"));
    Navigation::fillComboWith2DArray(separator, ComboBox200[0], true, true);
    Navigation::fillComboWithRs(
        LoanStore::otherExhibitions(id),
        ComboBox200[0], 1, false, true, true);
    ComboBox200[0]->setCurrentIndex(-1);
    m_loanReading = false;
}

// Reads the exhibition first and then, through leseDatenAusleihe, the object's loan to it. Without
// a valid choice it goes the same way with empty texts and disabled boxes, so it also serves to
// clear the tab.
void frmMuseum::leseDatenAusstellung()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function leseDatenAusstellung() l Long"));
    m_loanReading = true;
    scope.step([&] {
        const int index = musChosenIndex(ComboBox200[0]);
        bool found = false;
        // With no choice rsAusstellung keeps the former exhibition's row. Code that reads it
        // elsewhere must check chosenAusstellung first, as cmdChangeAusstellung_Click does.
        if (index >= 0) {
            rsAusstellung = LoanStore::exhibition(ComboBox200[0]->itemData(index).toInt());
            found = onRow(rsAusstellung);
        }
        // The position in this array gives the box: column i goes to box 200 + i, so
        // MusAus_LN_Kontakt at position 2 lands in box 202.
        const char *columns[] = {"MusAus_LN_Adresse", "MusAus_Lieferadresse", "MusAus_LN_Kontakt",
                                 "MusAus_Transp_Kontakt"};
        for (int i = 0; i < 4; ++i)
            setBoxText(200 + i, found ? Module1::nzValue(rsAusstellung.field(
                                                             QLatin1String(columns[i])))
                                            .toString()
                                      : QString());
        // The period boxes 205 and 206 follow the exhibition and not the loan. They have to be
        // open before a loan exists, because a new loan cannot be saved without a period.
        for (int i : {205, 206, 200, 201, 202, 203}) {
            if (QWidget *box = line(i))
                box->setEnabled(found);
            else
                memo(i)->setEnabled(found);
        }
    });
    ausstellungChanged = false;
    m_loanReading = false;
    leseDatenAusleihe();
}

void frmMuseum::setLoanBoxesEnabled(bool on)
{
    CBEigensUnter->setEnabled(on);
    LVDetail->setEnabled(on);
    chkFinished->setEnabled(on);
    // Box 207 is a one-line box and the rest are memos. The cast gives both branches of the
    // conditional a common pointer type.
    for (int i : {209, 210, 207, 204})
        (i == 207 ? static_cast<QWidget *>(line(i)) : memo(i))->setEnabled(on);
}

// Ends in one of three states: no exhibition (all empty, save off), exhibition without a loan (all
// empty, button "OK"), or a loan shown (button "Speichern", off until something is edited). The
// returns leave just the step, so the flag reset and the list at the end run in each state.
void frmMuseum::leseDatenAusleihe()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function leseDatenAusleihe() l Long"));
    m_loanReading = true;
    scope.step([&] {
        // Resetting the index does not cover a text typed without a matching entry, so the edit
        // text is emptied too. The signals are held back by m_loanReading, hence the direct call
        // of CBEigensUnter_Change.
        CBEigensUnter->setCurrentIndex(-1);
        CBEigensUnter->setEditText(QString());
        CBEigensUnter_Change(false);
    });
    const qint32 exhibition = chosenAusstellung();
    scope.step([&] {
        if (exhibition == 0) {
            clearAusleihe();
            cmdSaveReq->setText(QStringLiteral("Speichern"));
            cmdSaveReq->setEnabled(false);
            // Replaces the former loan's rows. Otherwise shownLoanID would go on returning the id
            // of a loan that is no longer shown.
            rsAusleihe = LoanStore::loanOf(0, 0);
            cmdPrint->setEnabled(false);
            ausleiheChanged = false;
            return;
        }
        rsAusleihe = LoanStore::loanOf(exhibition, shownObjectID());
        if (!onRow(rsAusleihe)) {
            clearAusleihe();
            // The caption is also a state: cmdSaveReq_Click compares it with "OK" to recognise a
            // new loan. Changing the text here means changing it there too.
            cmdSaveReq->setText(QStringLiteral("OK"));
            cmdSaveReq->setEnabled(true);
            cmdPrint->setEnabled(false);
            return;
        }
        auto text = [this](const char *column) {
            return Module1::nzValue(rsAusleihe.field(QLatin1String(column))).toString();
        };
        auto date = [this](const char *column) {
            const FieldValue v = rsAusleihe.field(QLatin1String(column));
            // The time part is dropped: a stored 5 March 2024, 14:30 is shown as 05.03.2024. Null
            // and empty values give an empty box.
            return v.isNull() || v.isEmpty() ? QString()
                                             : v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
        };
        setBoxText(204, text("MusAusleihe_Protokoll"));
        setBoxText(210, text("MusAusleihe_Bemerkungen"));
        setBoxText(209, text("MusAusleihe_Anforderungen"));
        setBoxText(205, date("MusAusleihe_Von"));
        setBoxText(206, date("MusAusleihe_Bis"));
        const FieldValue value = rsAusleihe.field(QStringLiteral("MusAusleihe_VWert"));
        // A null value leaves the box empty, while a stored 0 is shown as a number.
        setBoxText(207, value.isNull() ? QString() : GermanFormat::number(value.toDouble()));
        lblVersicherung->setEnabled(!text("MusAusleihe_Versicherung").isEmpty());
        lblLeihvertrag->setEnabled(!text("MusAusleihe_Leihvertrag").isEmpty());
        chkFinished->setChecked(Module1::nzLong(rsAusleihe.field(QStringLiteral("MusAusleihe_Fertig"))) != 0);
        setLoanBoxesEnabled(true);
        cmdSaveReq->setText(QStringLiteral("Speichern"));
        cmdSaveReq->setEnabled(false);
        cmdPrint->setEnabled(true);
        ausleiheChanged = false;
    });
    m_loanReading = false;
    // Comes last because the properties list takes its requirements from the loan just read into
    // rsAusleihe.
    writeDataInList();
}

// The boxes are emptied through setBoxText, which fires textChanged, so callers hold m_loanReading
// while this runs. The period boxes are emptied but not disabled.
void frmMuseum::clearAusleihe()
{
    for (int i : {204, 210, 209, 205, 206, 207})
        setBoxText(i, QString());
    setLoanBoxesEnabled(false);
    memo(211)->setEnabled(false);
    chkFinished->setChecked(false);
    lblVersicherung->setEnabled(false);
    lblLeihvertrag->setEnabled(false);
}

// Returns 0 when either date is missing or unreadable, 1 when the period is in order and -1 when
// it runs backwards. Only the days are compared, so from 01.05. to 01.05. gives 1 whatever the
// times.
qint32 frmMuseum::checkLeihzeitraum() const
{
    const QDateTime from = GermanFormat::typedDateTime(boxText(205));
    const QDateTime to = GermanFormat::typedDateTime(boxText(206));
    if (!from.isValid() || !to.isValid())
        return 0;
    return to.date() >= from.date() ? 1 : -1;
}

void frmMuseum::fillLeihStatus()
{
    QStringList texts;
    for (const char *t : kMusLeihStatus)
        texts << QString::fromUtf8(t);
    Navigation::fillComboWithArray(texts, ComboBox200[1], true);
    ComboBox200[1]->setCurrentIndex(-1);
}

void frmMuseum::fillEigensUnter()
{
    Navigation::fillComboWithRs(
        LoanStore::requirementSections(),
        CBEigensUnter, 1, false, true, false);
    CBEigensUnter->setCurrentIndex(-1);
}

// Turns the status chooser and the date box into one protocol line when Enter is pressed. If the
// status or the date does not fit, nothing changes and both typed texts stay for correction.
void frmMuseum::txtMuseum208_KeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const QString typedStatus = ComboBox200[1]->currentText();
    int status = -1;
    // The typed text may be a shortened one in any case; the first entry beginning with it wins.
    // In the order of kMusLeihStatus "ver" finds "Versicherungspolice erhalten" and "verp" finds
    // "Verpackt". An empty text would match the first entry, so the loop is skipped for it.
    for (int i = 0; i < ComboBox200[1]->count() && !typedStatus.isEmpty(); ++i) {
        if (ComboBox200[1]->itemText(i).startsWith(typedStatus, Qt::CaseInsensitive)) {
            status = i;
            break;
        }
    }
    const QDateTime at = GermanFormat::typedDateTime(boxText(208));
    if (status < 0 || !at.isValid())
        return;
    // Gives a line such as "2024-03-05 14:30 - Verpackt". Older lines are put below it, so the
    // newest stands on top.
    QString entry = at.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral(" - ") +
                    ComboBox200[1]->itemText(status);
    const QString old = boxText(204);
    if (!old.isEmpty())
        entry += QStringLiteral("\r\n") + old;
    // m_loanReading is not set here, so the change reaches loanEdited and enables the save button.
    // The line is not stored until that save.
    setBoxText(204, entry);
    setBoxText(208, QString());
    ComboBox200[1]->setCurrentIndex(-1);
    ComboBox200[1]->setEditText(QString());
}

// Checks, asks, stores, then rebuilds the tab from the stored data. It returns true only after
// LoanStore::save has gone through; a missing object or exhibition, a failed check, a "no" to the
// question and an error all return false.
bool frmMuseum::cmdSaveReq_Click()
{
    if (!onRow(rs))
        return false;
    const bool newLoan = cmdSaveReq->text() == QLatin1String("OK");
    const int keepIndex = newLoan ? 0 : ComboBox200[0]->currentIndex();
    // What would be saved: the chosen exhibition, or a typed new one.
    qint32 exhibition = 0;
    const int chosen = musChosenIndex(ComboBox200[0]);
    QString newName;
    if (chosen >= 0) {
        exhibition = ComboBox200[0]->itemData(chosen).toInt();
        // The chooser's list can be older than the table, so the exhibition is looked up again
        // before a loan is tied to it.
        if (!LoanStore::exhibitionExists(exhibition))
            return false;
    } else {
        newName = ComboBox200[0]->currentText();
        if (newName.isEmpty())
            return false;
    }
    // The checks come before anything is written, also before a new
    // exhibition is made.
    const qint32 period = checkLeihzeitraum();
    if (period != 1) {
        DialogService::msgBox(
            period == 0
                ? QStringLiteral("Sie müssen einen gültigen Leihzeitraum eingeben.")
                : QStringLiteral(
                      "Das Von-Datum für den Leihzeitraum muss kleiner/gleich als das Bis-Datum sein."));
        return false;
    }
    // An empty or blank box passes as 0; a text that cannot be read as a number stops the save.
    double value = 0;
    if (!boxText(207).trimmed().isEmpty()) {
        bool ok = false;
        value = GermanFormat::toDouble(boxText(207).trimmed(), &ok);
        if (!ok) {
            DialogService::msgBox(
                QStringLiteral("Bitte geben Sie einen gültigen Versicherungswert ein."));
            return false;
        }
    }
    if (exhibition == 0) {
        constexpr int SystemModal = 4096;
        if (DialogService::msgBox(QStringLiteral("Diese Ausstellung gibt es noch nicht. \r\n"
                                                 "Soll sie angelegt werden?"),
                                  MsgStyle::YesNo | MsgStyle::Question | SystemModal,
                                  QStringLiteral("Neue Ausstellung"))
            != MsgResult::Yes)
            return false;
    }
    LoanInput in;
    in.objectId = shownObjectID();
    in.exhibitionId = exhibition;
    in.newExhibition = newName;
    in.borrowerAddress = boxText(200);
    in.deliveryAddress = boxText(201);
    in.borrowerContact = boxText(202);
    in.transportContact = boxText(203);
    // 0 when no loan is shown, which is the case for a new one.
    in.loanId = shownLoanID();
    in.protocol = boxText(204);
    in.remarks = boxText(210);
    in.requirements = boxText(209);
    in.finished = chkFinished->isChecked();
    in.from = boxText(205);
    in.to = boxText(206);
    in.insuranceValue = value;
    // Tells the store whether a requirement section is really chosen; a text merely typed into
    // CBEigensUnter does not count.
    in.withSectionText = musChosenIndex(CBEigensUnter) >= 0;
    in.section = Navigation::getComboItemData(CBEigensUnter);
    in.sectionText = boxText(211);
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub cmdSaveReq_Click()"));
    bool stored = false;
    QString protocol;
    scope.step([&] {
        const LoanSaved saved = LoanStore::save(in);
        // For a new exhibition the id was 0 until now. Taking over the stored one makes it differ
        // from chosenAusstellung below, which brings the refill of the chooser.
        exhibition = saved.exhibitionId;
        protocol = saved.protocolEntry;
        stored = true;
    });
    if (!stored)
        return false;
    ausstellungChanged = false;
    ausleiheChanged = false;
    if (!protocol.isEmpty()) {
        // The object's row carries the new protocol entry.
        const bool reading = isReading;
        // The entry comes from the store and not from the user, so it must not count as an edit.
        // The former value is put back because a caller may have set the flag itself.
        isReading = true;
        setBoxText(301, protocol);
        isReading = reading;
        if (!Navigation::requeryAtRow(rs))
            showRecord();
    }
    // A new loan moves its exhibition to the lent ones above the separator, and a new exhibition
    // is not in the list yet. The refill leaves index -1.
    if (newLoan || exhibition != chosenAusstellung())
        fillAusstellungen();
    writeDataInList();
    cmdSaveReq->setEnabled(false);
    // Setting a different index reads the exhibition through currentIndexChanged. Setting the same
    // index fires no signal, so the tab is then read directly.
    if (ComboBox200[0]->currentIndex() != keepIndex)
        ComboBox200[0]->setCurrentIndex(keepIndex);
    else
        leseDatenAusstellung();
    return true;
}

bool frmMuseum::saveAusleihe()
{
    return cmdSaveReq_Click();
}

// Hands the ids to the main window's popup menu through the "Tag" property of its three actions:
// the exhibition for 0 and 2, the loan for 1. Action 1 is shown only if the object is lent to the
// exhibition. Without an exhibition all three are hidden.
void frmMuseum::cmdChangeAusstellung_Click()
{
    QObject *main = Module1::mainWindow();
    auto *menu = main ? main->findChild<QMenu *>(QStringLiteral("mnuPopUpAusstellung")) : nullptr;
    auto item = [main](int i) {
        return main ? main->findChild<QAction *>(QStringLiteral("mnuPopUpChangeAusstellung_%1").arg(i))
                    : nullptr;
    };
    const qint32 exhibition = chosenAusstellung();
    const bool lent = onRow(rsAusleihe);
    const QString id =
        exhibition != 0 ? QString::number(Module1::nzLong(rsAusstellung.field(0))) : QString();
    const QString tags[3] = {id, lent ? QString::number(shownLoanID()) : QString(), id};
    for (int i = 0; i < 3; ++i) {
        if (QAction *a = item(i)) {
            a->setVisible(exhibition != 0 && (i != 1 || lent));
            a->setProperty("Tag", exhibition != 0 ? tags[i] : QString());
        }
    }
    // The tags are emptied once popupMenu has returned, so no id stays behind on the shared
    // actions.
    if (menu)
        UiServices::popupMenu(menu);
    for (int i = 0; i < 3; ++i)
        if (QAction *a = item(i))
            a->setProperty("Tag", QString());
    // The menu may have changed exhibitions or loans. The refill clears the choice, so the read
    // after it leaves the tab without an exhibition.
    fillAusstellungen();
    leseDatenAusstellung();
}
