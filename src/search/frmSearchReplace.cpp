/*
 * Searches the ticked kinds of records for a text, shows one hit at a time and writes the
 * replacement into one hit or all of them. The handlers share m_engine, which holds the hits, the
 * position counted from 1 and the number of replacements. A search fills the hits through
 * getTablesToSearch(), showHit() displays the current one and replaceItem() writes it. Replacing
 * all calls the same replaceItem() in a loop with m_batch set, so that the writes are gathered and
 * committed in portions. Changing the search text locks the follow-up buttons until the next
 * search has found something.
 */
#include "search/frmSearchReplace.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Recordset.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <exception>

using namespace SearchReplace;

namespace {

// Left column: captions above their boxes; right column: the kinds.
constexpr int Left = 120, BoxWidth = 4680, LabelHeight = 240, BoxHeight = 315;
constexpr int KindLeft = 5040, KindWidth = 3360, KindTop = 360, KindStep = 330;
constexpr int ButtonTop = 6360, ButtonWidth = 1395, ButtonStep = 1500, ButtonHeight = 375;
// Both sizes follow from the constants above: 5040 + 3360 + 120 = 8520 wide and 6360 + 375 + 180 =
// 6915 high, so moving the button row also moves the lower edge.
constexpr int FormWidth = KindLeft + KindWidth + 120, FormHeight = ButtonTop + ButtonHeight + 180;

QLabel *caption(QWidget *parent, const QString &text, int top)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(Twips::rect(Left, top, BoxWidth, LabelHeight));
    return l;
}

} // namespace

frmSearchReplace::frmSearchReplace(QWidget *parent)
    // A fixed tool window: a title and a close box, outside the task bar.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSearchReplace"));
    setModal(true);

    caption(this, QStringLiteral("suchen:"), 120);
    txtSuchen = new QLineEdit(this);
    txtSuchen->setObjectName(QStringLiteral("txtSuchen"));
    txtSuchen->setGeometry(Twips::rect(Left, 360, BoxWidth, BoxHeight));
    caption(this, QStringLiteral("ersetzen durch:"), 780);
    txtErsetzen = new QLineEdit(this);
    txtErsetzen->setObjectName(QStringLiteral("txtErsetzen"));
    txtErsetzen->setGeometry(Twips::rect(Left, 1020, BoxWidth, BoxHeight));

    // The hit's place: read-only, white on grey.
    const char *displayCaptions[3] = {"Tabelle:", "Feldname:", "Name:"};
    QPalette grey = palette();
    grey.setColor(QPalette::Base, QColor(128, 128, 128));
    grey.setColor(QPalette::Text, Qt::white);
    for (int i = 0; i < 3; ++i) {
        // The captions stand at 1500, 2160 and 2820, each with its box 240 below. The last box
        // ends at 3375, just above the "Anzeige:" caption at 3480.
        const int top = 1500 + i * 660;
        caption(this, QString::fromUtf8(displayCaptions[i]), top);
        txtAnzeige[i] = new QLineEdit(this);
        txtAnzeige[i]->setObjectName(QStringLiteral("txtAnzeige(%1)").arg(i));
        txtAnzeige[i]->setGeometry(Twips::rect(Left, top + 240, BoxWidth, BoxHeight));
        txtAnzeige[i]->setReadOnly(true);
        txtAnzeige[i]->setFocusPolicy(Qt::NoFocus);
        txtAnzeige[i]->setPalette(grey);
    }
    caption(this, QStringLiteral("Anzeige:"), 3480);
    RTF_Box = new QTextEdit(this);
    RTF_Box->setObjectName(QStringLiteral("RTF_Box"));
    RTF_Box->setGeometry(Twips::rect(Left, 3720, BoxWidth, 2460));
    RTF_Box->setReadOnly(true);
    RTF_Box->setAcceptRichText(false);
    // The hit stays marked while the focus is elsewhere.
    QPalette marked = RTF_Box->palette();
    marked.setColor(QPalette::Inactive, QPalette::Highlight,
                    marked.color(QPalette::Active, QPalette::Highlight));
    marked.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    marked.color(QPalette::Active, QPalette::HighlightedText));
    RTF_Box->setPalette(marked);

    for (const SearchKind &k : kinds()) {
        // A kind with box 0 has no check box of its own. chkSuchen[0] therefore stays null, and
        // loops over the boxes have to start at 1.
        if (k.box == 0)
            continue;
        auto *box = new QCheckBox(k.caption, this);
        box->setObjectName(QStringLiteral("chkSuchen(%1)").arg(k.box));
        // Box 1 stands at 360 and box 8 at 360 + 7 * 330 = 2670; the case option below leaves a
        // gap and stands at 3120.
        box->setGeometry(Twips::rect(KindLeft, KindTop + (k.box - 1) * KindStep, KindWidth,
                                     BoxHeight));
        chkSuchen[k.box] = box;
        const int index = k.box;
        connect(box, &QCheckBox::toggled, this, [this, index] { chkSuchen_Click(index); });
    }
    chkUpcase = new QCheckBox(QStringLiteral("Groß- / Kleinschreibung beachten"), this);
    chkUpcase->setObjectName(QStringLiteral("chkUpcase"));
    chkUpcase->setGeometry(
        Twips::rect(KindLeft, KindTop + 8 * KindStep + 120, KindWidth, BoxHeight));

    // member points to the form's own pointer, so one loop can create a button and store it where
    // the connections below expect it. The order of the table is the order on screen, from 120 to
    // 6120 in steps of 1500.
    struct ButtonDef
    {
        QPushButton **member;
        const char *name;
        const char *text;
    };
    const ButtonDef buttons[] = {
        {&btnSearch, "btnSearch", "suchen"},
        {&btnGoOnSearch, "btnGoOnSearch", "weitersuchen"},
        {&btnReplace, "btnReplace", "ersetzen"},
        {&btnReplaceAll, "btnReplaceAll", "alle ersetzen"},
        {&btnClose, "btnClose", "schließen"},
    };
    int x = Left;
    for (const ButtonDef &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(Twips::rect(x, ButtonTop, ButtonWidth, ButtonHeight));
        // Only the button the window names is the default one.
        button->setAutoDefault(false);
        *b.member = button;
        x += ButtonStep;
    }
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
    connect(btnGoOnSearch, &QPushButton::clicked, this, [this] { btnGoOnSearch_Click(); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { btnReplace_Click(); });
    connect(btnReplaceAll, &QPushButton::clicked, this, [this] { btnReplaceAll_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    connect(txtSuchen, &QLineEdit::textChanged, this, [this] { txtSuchen_Change(); });

    Twips::fitCaptions(this);
    setFixedSize(Twips::size(FormWidth, FormHeight));
    // Comes last because it sets the state of the controls created above.
    Form_Load();
}

frmSearchReplace::~frmSearchReplace() = default;

// The constructor does not ask this itself, so a caller has to check it before creating the
// window.
bool frmSearchReplace::mayOpen()
{
    if (Navigation::aktUserID() == Module1::AdministratorID)
        return true;
    DialogService::msgBox(QStringLiteral("Sie haben leider keine Berechtigung, um Text zu ersetzen."));
    return false;
}

void frmSearchReplace::Form_Load()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub Form_Load()"));
    setWindowTitle(baseTitle());
    m_engine.hits.clear();
    m_engine.position = 0;
    m_engine.replaceCount = 0;
    btnGoOnSearch->setEnabled(false);
    btnReplace->setEnabled(false);
    btnReplaceAll->setEnabled(false);
    setDefaultButton(nullptr);
    // m_right11 is still false at this point, so ticking box 2 does not yet act on box 8; the loop
    // ticks both itself.
    for (int i = 1; i <= 8; ++i)
        chkSuchen[i]->setChecked(true);
    chkUpcase->setChecked(true);
    // Right 11 decides whether "Einzelfunde" follows "Funde".
    scope.step([&] { m_right11 = Module1::getUserRight(11); });
    // Boxes 1..7 with their rights, then box 8.
    for (int box = 1; box <= 8; ++box) {
        // The box number less one is the index into kinds(), so its first eight entries must stand
        // in box order.
        const int right = kinds().at(box - 1).right;
        // Starts as false, so that a right that cannot be read counts as not held.
        bool held = false;
        scope.step([&] { held = Module1::getUserRight(right); });
        if (!held) {
            // For box 2 this also runs chkSuchen_Click(), which unticks box 8 when right 11 is
            // held.
            chkSuchen[box]->setChecked(false);
            chkSuchen[box]->setEnabled(false);
        }
    }
}

// The link runs one way: with right 11, a change of box 2 is copied to box 8, while a change of
// box 8 leaves box 2 alone.
void frmSearchReplace::chkSuchen_Click(int index)
{
    if (index == 2 && m_right11)
        chkSuchen[8]->setChecked(chkSuchen[2]->isChecked());
}

bool frmSearchReplace::caseSensitive() const
{
    return chkUpcase->isChecked();
}

// Compares the argument with each button, so nullptr leaves the window without a default and Enter
// presses none of them.
void frmSearchReplace::setDefaultButton(QPushButton *button)
{
    for (QPushButton *b : {btnSearch, btnGoOnSearch, btnReplace, btnReplaceAll, btnClose})
        b->setDefault(b == button);
}

void frmSearchReplace::resetCollection()
{
    m_engine.resetCollection();
    setWindowTitle(baseTitle());
    btnReplace->setEnabled(false);
    btnReplaceAll->setEnabled(false);
}

void frmSearchReplace::resetTextboxes()
{
    for (QLineEdit *t : txtAnzeige)
        t->clear();
    RTF_Box->clear();
}

// The ticks, the search text and the case option are read once before the loop, so the kinds are
// searched under the same conditions. If the scope is left on the way, the remaining kinds are
// skipped and the hits gathered so far stay.
void frmSearchReplace::getTablesToSearch()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub getTablesToSearch()"));
    resetCollection();
    bool checked[9] = {};
    for (int box = 1; box <= 8; ++box)
        checked[box] = chkSuchen[box]->isChecked();
    const QString search = txtSuchen->text();
    const bool cs = caseSensitive();
    // Kind by kind: a kind whose reading fails adds nothing, the next one
    // is still searched.
    for (const SearchKind *k : visitOrder(checked)) {
        scope.step([&] {
            Recordset rs = m_engine.getRecordSet(k->caption);
            m_engine.getTxtFields(*k, rs, search, cs);
        });
        if (scope.left())
            return;
    }
}

void frmSearchReplace::showHit()
{
    const clsSearchTable *hit = m_engine.current();
    if (!hit)
        return;
    txtAnzeige[2]->setText(hit->itemName);
    txtAnzeige[0]->setText(hit->TableName);
    txtAnzeige[1]->setText(hit->fieldName);
    RTF_Box->setPlainText(hit->itemText);
    // The first occurrence under the case option as it stands now.
    const QString search = txtSuchen->text();
    const qsizetype at = hit->itemText.indexOf(
        search, 0, caseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // A hit found without regard to case may have no match once the case option is ticked; its
    // text is then shown without a mark.
    if (at < 0)
        return;
    QTextCursor c(RTF_Box->document());
    // The anchor goes to the start and the cursor behind the end: a match of 3 characters at 4
    // spans the positions 4 to 7.
    c.setPosition(int(at));
    c.setPosition(int(at + search.size()), QTextCursor::KeepAnchor);
    RTF_Box->setTextCursor(c);
}

// Empties the display before looking at the number of hits, so a search without any leaves nothing
// of the previous one in view. The title is then the plain one that resetCollection() has set.
void frmSearchReplace::btnSearch_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub btnSearch_Click()"));
    m_engine.position = 1;
    getTablesToSearch();
    resetTextboxes();
    const qint32 count = qint32(m_engine.hits.size());
    if (count > 0) {
        setWindowTitle(searchTitle(count, m_engine.position));
        showHit();
        btnGoOnSearch->setEnabled(true);
        setDefaultButton(btnGoOnSearch);
        btnReplace->setEnabled(true);
        btnReplaceAll->setEnabled(true);
    } else {
        btnGoOnSearch->setEnabled(false);
        btnReplace->setEnabled(false);
        btnReplaceAll->setEnabled(false);
    }
}

// With 3 hits, the click after the third moves the position to 4: the third hit stays in view but
// can no longer be replaced singly. "alle ersetzen" is left as it was, because it starts again at
// position 1.
void frmSearchReplace::btnGoOnSearch_Click()
{
    ++m_engine.position;
    const qint32 count = qint32(m_engine.hits.size());
    if (m_engine.position <= count) {
        setWindowTitle(searchTitle(count, m_engine.position));
        resetTextboxes();
        showHit();
    } else {
        btnGoOnSearch->setEnabled(false);
        btnReplace->setEnabled(false);
    }
}

// Writes the current hit and puts the number of replacements into the title. For a single
// replacement it then moves on, and the title of the next hit takes the place of that number,
// which stays visible only after the last hit.
void frmSearchReplace::replaceItem(bool allReplace)
{
    if (m_engine.hits.isEmpty())
        return;
    // The hits written before a failing one are stored before the error
    // dialog shows, so that nothing stays locked while it is open.
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub replaceItem(allReplace As Boolean)"),
                         [this] {
                             try {
                                 commitBatch();
                             } catch (const std::exception &) {
                                 // Not counted any more; the error shown is the hit's.
                             }
                         });
    const clsSearchTable *hit = m_engine.current();
    if (hit) {
        const clsSearchTable target = *hit;
        const QString search = txtSuchen->text();
        const QString replacement = txtErsetzen->text();
        const bool cs = caseSensitive();
        // Counted when written: a refused or stale hit is no replacement.
        scope.step([&] {
            // m_batch is set while btnReplaceAll_Click() runs; otherwise the hit is written by
            // itself. Either way the current search text and case option are used, not those at
            // the time of the search.
            const HitWrite result =
                m_batch ? m_batch->write(target, search, replacement, cs)
                        : SearchReplaceEngine::writeHit(target, search, replacement, cs);
            if (result == HitWrite::Written)
                ++m_engine.replaceCount;
        });
    }
    setWindowTitle(replaceTitle(qint32(m_engine.hits.size()), m_engine.replaceCount));
    if (!allReplace)
        btnGoOnSearch_Click();
}

void frmSearchReplace::btnReplace_Click()
{
    // A replacement text that is not empty is written without a question; an empty one deletes
    // what was found and has to be confirmed.
    if (txtErsetzen->text().isEmpty() &&
        DialogService::msgBox(QStringLiteral("Damit wird der gesuchte Text gelöscht!\r\n"
                                             "Sind Sie sicher?"),
                              MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Hinweis"),
                              this) != MsgResult::Yes)
        return;
    replaceItem(false);
    SearchReplaceEngine::setReplacementFlag();
}

void frmSearchReplace::btnReplaceAll_Click()
{
    const bool empty = txtErsetzen->text().isEmpty();
    const int answer =
        empty ? DialogService::msgBox(
                    QStringLiteral("Damit wird der gesuchte Text an allen gefundenen Stellen "
                                   "gelöscht!\r\nSind sie sicher?"),
                    MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Hinweis"), this)
              : DialogService::msgBox(
                    QStringLiteral("Damit wird der gesuchte Text an allen gefundenen Stellen "
                                   "ersetzt!\r\nSind Sie sicher?"),
                    MsgStyle::YesNo | MsgStyle::Question, QStringLiteral("Abfrage"), this);
    if (answer != MsgResult::Yes)
        return;
    // Starts over at the first hit with a count of 0, so hits already replaced singly are visited
    // again and the title counts this run alone.
    m_engine.position = 1;
    m_engine.replaceCount = 0;
    btnReplace->setEnabled(false);
    btnReplaceAll->setEnabled(false);
    SearchReplaceEngine::setReplacementFlag();
    ReplaceBatch batch;
    // The batch lives on this function's stack, so m_batch must be null again before the function
    // returns.
    m_batch = &batch;
    while (m_engine.position <= m_engine.hits.size()) {
        // Called with true, replaceItem() does not advance the position; the loop does so itself,
        // also after a hit that was not written.
        replaceItem(true);
        if (batch.full())
            commitReplacements();
        ++m_engine.position;
    }
    // Stores what the last portion still holds. It has to run before m_batch is cleared, since
    // commitBatch() does nothing without a batch.
    commitReplacements();
    m_batch = nullptr;
    setWindowTitle(replaceTitle(qint32(m_engine.hits.size()), m_engine.replaceCount));
}

void frmSearchReplace::commitBatch()
{
    if (!m_batch)
        return;
    // Read before the commit, because the number is needed when it fails: with 40 counted and 15
    // of them pending, a refused commit leaves 25. The exception then goes on to the caller.
    const qint32 written = m_batch->pending();
    try {
        m_batch->commit();
    } catch (...) {
        m_engine.replaceCount -= written;
        throw;
    }
}

// Called when a portion is full and once at the end. A failure is dealt with in this scope, so the
// loop over the hits goes on with the next portion.
void frmSearchReplace::commitReplacements()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub commitReplacements()"));
    scope.step([&] { commitBatch(); });
}

// The hits still belong to the old text, so the buttons that work on them are locked and Enter now
// starts a search. The hits themselves stay in the engine until that search replaces them.
void frmSearchReplace::txtSuchen_Change()
{
    btnGoOnSearch->setEnabled(false);
    btnReplace->setEnabled(false);
    btnReplaceAll->setEnabled(false);
    resetTextboxes();
    setDefaultButton(btnSearch);
}

void frmSearchReplace::btnClose_Click()
{
    // The flag belongs to the engine class, not to this window. Both replace handlers set it once
    // the user has gone ahead, whether or not a hit was then written.
    if (SearchReplaceEngine::replacementFlag())
        DialogService::msgBox(
            QStringLiteral("Um die Änderungen in den einzelnen Formularen anzuzeigen, müssen sie "
                           "\r\nerst einmal geschlossen und wieder geöffnet werden!"),
            MsgStyle::OKOnly | MsgStyle::Exclamation, QStringLiteral("Achtung"), this);
    m_engine.hits.clear();
    reject();
}

#include "moc_frmSearchReplace.cpp"
