/*
 * Spell-checks the text of a QTextEdit from a modal dialog, as a loop that can pause and resume.
 * startSpellchecking opens the engine, and showing the dialog posts startOnce, which leads to the
 * text being split into words and to continueRun. That loop returns when a word needs a decision,
 * and the change and ignore buttons call it again once they have noted the answer. The words are a
 * snapshot taken at the start, while the box is searched afresh by position, so m_searchFrom has
 * to follow each replacement. Closing goes through done, which frees the engine and lets go of the
 * box.
 */
#include "frmCheck.h"

#include "core/DialogService.h"
#include "SpellCheckEngine.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

frmCheck::frmCheck(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCheck"));
    setWindowTitle(QStringLiteral("Rechtschreibprüfung"));

    fraCheck = new QGroupBox(QStringLiteral("nicht im Wörterbuch"), this);
    fraCheck->setObjectName(QStringLiteral("fraCheck"));
    txtWrongWord = new QLineEdit(fraCheck);
    txtWrongWord->setObjectName(QStringLiteral("txtWrongWord"));
    txtWrongWord->setReadOnly(true);
    auto *checkLayout = new QVBoxLayout(fraCheck);
    checkLayout->addWidget(txtWrongWord);

    frSuggestion = new QGroupBox(QStringLiteral("Vorschläge"), this);
    frSuggestion->setObjectName(QStringLiteral("frSuggestion"));
    lstSuggestions = new QListWidget(frSuggestion);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    Label1 = new QLabel(QStringLiteral("ersetzen mit"), frSuggestion);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtNewWord = new QLineEdit(frSuggestion);
    txtNewWord->setObjectName(QStringLiteral("txtNewWord"));
    auto *suggestionLayout = new QVBoxLayout(frSuggestion);
    suggestionLayout->addWidget(lstSuggestions);
    suggestionLayout->addWidget(Label1);
    suggestionLayout->addWidget(txtNewWord);

    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    ProgBar = new QProgressBar(this);
    ProgBar->setObjectName(QStringLiteral("ProgBar"));
    ProgBar->setTextVisible(false);
    auto *progressLayout = new QHBoxLayout;
    progressLayout->addWidget(lblProgress);
    progressLayout->addWidget(ProgBar, 1);

    const QString changeCaptions[2] = {QStringLiteral("Ändern"), QStringLiteral("Alle ändern")};
    const QString ignoreCaptions[2] = {QStringLiteral("Ignorieren"),
                                       QStringLiteral("Alle ignorieren")};
    auto *changeRow = new QHBoxLayout;
    auto *ignoreRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdChange[i] = new QPushButton(changeCaptions[i], this);
        cmdChange[i]->setObjectName(QStringLiteral("cmdChange(%1)").arg(i));
        // With auto-default off on all buttons of the dialog, Enter in the replacement field does
        // not press one of them and so cannot change or skip a word.
        cmdChange[i]->setAutoDefault(false);
        // The lambda copies i, so each button keeps its own index: 0 acts on the word at hand, 1
        // also enters it in the "Alle" list.
        connect(cmdChange[i], &QPushButton::clicked, this, [this, i] { cmdChange_Click(i); });
        changeRow->addWidget(cmdChange[i]);
        cmdIgnore[i] = new QPushButton(ignoreCaptions[i], this);
        cmdIgnore[i]->setObjectName(QStringLiteral("cmdIgnore(%1)").arg(i));
        cmdIgnore[i]->setAutoDefault(false);
        connect(cmdIgnore[i], &QPushButton::clicked, this, [this, i] { cmdIgnore_Click(i); });
        ignoreRow->addWidget(cmdIgnore[i]);
    }
    cmdAbort = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
    cmdAbort->setAutoDefault(false);
    cmdReady = new QPushButton(QStringLiteral("Fertig"), this);
    cmdReady->setObjectName(QStringLiteral("cmdReady"));
    cmdReady->setAutoDefault(false);
    cmdReady->setEnabled(false);
    auto *endRow = new QHBoxLayout;
    endRow->addWidget(cmdAbort);
    endRow->addWidget(cmdReady);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraCheck);
    layout->addWidget(frSuggestion);
    layout->addLayout(progressLayout);
    layout->addLayout(changeRow);
    layout->addLayout(ignoreRow);
    layout->addLayout(endRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(lstSuggestions, &QListWidget::itemClicked, this, [this] { lstSuggestions_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(cmdReady, &QPushButton::clicked, this, [this] { cmdReady_Click(); });
}

// Defaulted here and not in the header, because unique_ptr needs the complete SpellCheckEngine to
// delete it and the header only declares the name.
frmCheck::~frmCheck() = default;

void frmCheck::startSpellchecking(QTextEdit *box)
{
    if (!box)
        return;
    // The dialog lives for this call only, so the change and ignore lists do not carry over from
    // one check to the next.
    frmCheck dlg(box->window());
    if (!dlg.openCheck(box)) {
        DialogService::msgBox(QStringLiteral("Sie haben kein Microsoft Word installiert!"),
                              MsgStyle::OKOnly);
        return;
    }
    DialogService::instance().exec(&dlg);
}

// Only one character goes: "Haus," gives "Haus", "Haus..." gives "Haus..", and a lone "-" gives
// "", which selectWrongWord refuses.
QString frmCheck::stripTrailingMark(const QString &word)
{
    if (word.isEmpty())
        return word;
    // Letters and digits of any alphabet stay: cutting the "é" off "Renée"
    // would leave it behind after a change.
    return word.back().isLetterOrNumber() ? word : word.chopped(1);
}

// Adding total before dividing by twice the total does the rounding in integers: 1 of 3 is 203 / 6
// = 33, 2 of 3 is 403 / 6 = 67, 1 of 8 is 208 / 16 = 13. 1 of 300 is 500 / 600 = 0 and shows " %".
// The 64-bit product keeps large word counts from overflowing, and the early return avoids
// dividing by zero.
QString frmCheck::progressText(int done, int total)
{
    if (total <= 0)
        return QStringLiteral("0%");
    // Whole percent, halves rounded up; 0 shows no digit.
    const qint64 percent = (qint64(done) * 200 + total) / (qint64(total) * 2);
    return (percent == 0 ? QString() : QString::number(percent)) + QStringLiteral(" %");
}

// Must succeed before the dialog is shown, since startOnce does nothing without an engine. On
// failure the other members are left as they were.
bool frmCheck::openCheck(QTextEdit *box)
{
    m_engine = SpellCheckEngine::open();
    if (!m_engine)
        return false;
    m_box = box;
    m_changeAll.clear();
    m_ignoreAll.clear();
    lblProgress->setText(QStringLiteral("0%"));
    cmdReady->setEnabled(false);
    m_started = false;
    m_closed = false;
    return true;
}

// Needs a loaded engine, which exists from a successful openCheck until done.
bool frmCheck::isSpelledRight(const QString &word) const
{
    return m_engine->isSpelledRight(word);
}

// Appends to the list, so the caller empties the list and both fields first. Without suggestions
// the replacement field stays empty.
void frmCheck::showSuggestions(const QString &w)
{
    txtWrongWord->setText(w);
    const QStringList suggestions = m_engine->suggestions(w);
    if (suggestions.isEmpty()) {
        lstSuggestions->addItem(QStringLiteral("keine Vorschläge gefunden"));
        return;
    }
    lstSuggestions->addItems(suggestions);
    txtNewWord->setText(suggestions.first());
    // Selecting the row in code does not emit itemClicked, which is why the replacement field is
    // filled directly above.
    lstSuggestions->setCurrentRow(0);
}

void frmCheck::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The check starts once the dialog is on screen, from the event loop.
    if (!m_started)
        QTimer::singleShot(0, this, [this] { startOnce(); });
}

// More than one timer may be pending if the dialog is shown again before the first fires;
// m_started lets only one of them start the run. After done, m_closed keeps a late timer from
// starting anything.
void frmCheck::startOnce()
{
    if (m_started || m_closed || !m_engine)
        return;
    m_started = true;
    runCheck();
}

// Closes the dialog at once when the box is gone or its text is empty. Line breaks become blanks
// so that one split finds all words; this changes only the copy, not the box.
void frmCheck::runCheck()
{
    if (!m_box) {
        done(QDialog::Rejected);
        return;
    }
    QString text = m_box->toPlainText();
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (text.isEmpty()) {
        done(QDialog::Rejected);
        return;
    }
    // Consecutive blanks produce empty entries. They count towards the progress total but are
    // skipped by the check.
    m_words = text.split(QLatin1Char(' '));
    ProgBar->setRange(0, int(m_words.size()));
    ProgBar->setValue(0);
    m_stop = false;
    m_searchFrom = 0;
    m_index = 0;
    m_waiting = false;
    continueRun();
}

// Serves both the start and the resumption. On resuming, m_waiting is still true, so the word at
// m_index is not checked a second time; the flag is cleared and the loop moves on. The callers
// must therefore leave m_waiting set.
void frmCheck::continueRun()
{
    const int total = int(m_words.size());
    while (m_index < total) {
        // The QPointer turns null when the box is destroyed, which ends the run like an abort.
        if (!m_box)
            m_stop = true;
        // A word that was waiting for a decision has had it.
        if (!m_waiting && !m_stop) {
            const QString &word = m_words.at(m_index);
            if (!word.isEmpty() && !isSpelledRight(word)) {
                // The engine judged the word with its mark; the selection, the lists and the
                // display use the form without it.
                const QString w = stripTrailingMark(word);
                // A word no longer found behind the last one (a change before
                // it took it away) is passed over: there is nothing to select.
                if (selectWrongWord(w)) {
                    bool handled = false;
                    // Changes come before ignores, and the first matching entry wins, so a word
                    // found in both lists is replaced.
                    for (const auto &entry : std::as_const(m_changeAll)) {
                        if (entry.first.contains(w, Qt::CaseSensitive)) {
                            replaceSelection(entry.second);
                            handled = true;
                            break;
                        }
                    }
                    for (const QString &entry : std::as_const(m_ignoreAll)) {
                        if (handled)
                            break;
                        handled = entry.contains(w, Qt::CaseSensitive);
                    }
                    if (!handled) {
                        txtWrongWord->clear();
                        lstSuggestions->clear();
                        txtNewWord->clear();
                        showSuggestions(w);
                        m_waiting = true;
                        // Leaves the loop with m_index unchanged; a button click resumes it from
                        // there.
                        return;
                    }
                }
            }
        }
        m_waiting = false;
        if (m_stop)
            break;
        ++m_index;
        ProgBar->setValue(m_index);
        lblProgress->setText(progressText(m_index, total));
        // Keeps the dialog responsive, so that "Abbrechen" takes effect
        // after the word at hand.
        QCoreApplication::processEvents();
        // done may have run inside processEvents. Going on would reach finishRun through m_stop
        // and close the dialog a second time, with Accepted as its result.
        if (m_closed)
            return;
    }
    finishRun();
}

// After a full pass the dialog stays open with "Fertig" enabled; after a stop it closes at once.
void frmCheck::finishRun()
{
    m_waiting = false;
    cmdReady->setEnabled(true);
    if (m_stop)
        cmdReady_Click();
}

bool frmCheck::selectWrongWord(const QString &w)
{
    if (w.isEmpty() || !m_box)
        return false;
    // Searches the box's present text, not the snapshot, because earlier replacements may have
    // shifted the positions. In "das Hsu das Hsu" the first "Hsu" is found at 4 and the next
    // search starts at 7, so the second is found at 12.
    const qsizetype at = m_box->toPlainText().indexOf(w, m_searchFrom, Qt::CaseSensitive);
    if (at < 0)
        return false;
    QTextCursor c(m_box->document());
    c.setPosition(int(at));
    c.setPosition(int(at + w.size()), QTextCursor::KeepAnchor);
    m_box->setTextCursor(c);
    // replaceSelection works from these two values, not from the box's own cursor.
    m_selStart = at;
    m_selLength = w.size();
    m_searchFrom = at + w.size();
    return true;
}

// Replaces the range last found by selectWrongWord; m_selStart is -1 until there is one. An empty
// text just deletes the word.
void frmCheck::replaceSelection(const QString &text)
{
    if (!m_box || m_selStart < 0)
        return;
    QTextCursor c(m_box->document());
    c.setPosition(int(m_selStart));
    c.setPosition(int(m_selStart + m_selLength), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    if (!text.isEmpty())
        c.insertText(text);
    // Selects the new text and stores its length, so the stored range matches the box again. With
    // "Hsu" at 4 replaced by "Haus", the range is 4 to 8 and the search goes on from 8.
    c.setPosition(int(m_selStart));
    c.setPosition(int(m_selStart + text.size()), QTextCursor::KeepAnchor);
    m_box->setTextCursor(c);
    m_selLength = text.size();
    // The next search starts behind the replacement, wherever the change
    // moved the rest of the text.
    m_searchFrom = m_selStart + text.size();
}

void frmCheck::lstSuggestions_Click()
{
    if (QListWidgetItem *item = lstSuggestions->currentItem())
        txtNewWord->setText(item->text());
}

void frmCheck::cmdChange_Click(int index)
{
    // Only a word that waits for a decision can be changed.
    if (!m_waiting || !m_box)
        return;
    // Stored before the run continues, because continueRun clears both fields at the next unknown
    // word and already consults the list on the way there.
    if (index == 1)
        m_changeAll.append({txtWrongWord->text(), txtNewWord->text()});
    m_box->setReadOnly(false);
    replaceSelection(txtNewWord->text());
    m_box->setReadOnly(true);
    // Tells done that the box was made read-only here and has to be unlocked if the dialog is
    // closed early.
    m_lockedHere = true;
    continueRun();
}

// The text stays untouched. selectWrongWord has already moved the search position behind this
// word, so it is not found again.
void frmCheck::cmdIgnore_Click(int index)
{
    if (!m_waiting)
        return;
    if (index == 1)
        m_ignoreAll.append(txtWrongWord->text());
    continueRun();
}

void frmCheck::cmdAbort_Click()
{
    m_stop = true;
    // While a word waits no loop is running, so it must be resumed to notice m_stop. During a run
    // the click arrives inside processEvents and the loop sees the flag itself.
    if (m_waiting)
        continueRun();
}

void frmCheck::cmdReady_Click()
{
    // Has to come before done, which clears m_box.
    if (m_box)
        m_box->setReadOnly(false);
    m_lockedHere = false;
    done(QDialog::Accepted);
}

// The cleanup runs once per opening, however often done is called. m_stop and m_closed are set so
// that a loop still on the stack under processEvents ends without touching the freed engine.
void frmCheck::done(int r)
{
    if (!m_closed) {
        m_closed = true;
        m_stop = true;
        m_waiting = false;
        // Closed by its close box during a run: a box this run locked would
        // otherwise stay locked.
        if (m_box && m_lockedHere)
            m_box->setReadOnly(false);
        m_lockedHere = false;
        m_engine.reset();
        m_started = false;
        m_box = nullptr;
    }
    QDialog::done(r);
}

#include "moc_frmCheck.cpp"
