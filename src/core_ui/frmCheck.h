#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTextEdit;
class SpellCheckEngine;

// The spell-check dialog: goes through the text of a rich-text box word by
// word and lets the user change or ignore each word the dictionary does not
// know. Changes are made directly in the box.
class frmCheck : public QDialog
{
    Q_OBJECT

public:
    explicit frmCheck(QWidget *parent = nullptr);
    ~frmCheck() override;

    // Checks the box's text in a modal dialog (through the dialog service);
    // returns when the dialog is closed. Without a dictionary it says so and
    // returns without checking.
    static void startSpellchecking(QTextEdit *box);

    // The word without one trailing punctuation mark: a last character that
    // is not a letter or a digit is removed.
    static QString stripTrailingMark(const QString &word);
    // The progress label's text after done of total words ("" for 0 %).
    static QString progressText(int done, int total);

private:
    // Loads the dictionary and resets the state of an opening; false when
    // the dictionary cannot be loaded.
    bool openCheck(QTextEdit *box);
    bool isSpelledRight(const QString &word) const;
    void showSuggestions(const QString &w);
    void runCheck();
    // Goes on with the words from the current one until a decision is
    // needed or the text is done.
    void continueRun();
    void finishRun();
    // Selects w in the box from the search position; false when not found.
    bool selectWrongWord(const QString &w);
    void replaceSelection(const QString &text);
    void startOnce();

    void lstSuggestions_Click();
    void cmdChange_Click(int index);
    void cmdIgnore_Click(int index);
    void cmdAbort_Click();
    void cmdReady_Click();

protected:
    void showEvent(QShowEvent *e) override;

public:
    // Every way of closing (also the window's close box and Esc) ends the
    // run and lets the box go.
    void done(int r) override;

private:
    QGroupBox *fraCheck = nullptr;
    QLineEdit *txtWrongWord = nullptr;
    QGroupBox *frSuggestion = nullptr;
    QListWidget *lstSuggestions = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtNewWord = nullptr;
    QLabel *lblProgress = nullptr;
    QProgressBar *ProgBar = nullptr;
    QPushButton *cmdChange[2] = {nullptr, nullptr};
    QPushButton *cmdIgnore[2] = {nullptr, nullptr};
    QPushButton *cmdAbort = nullptr;
    QPushButton *cmdReady = nullptr;

    std::unique_ptr<SpellCheckEngine> m_engine;
    QPointer<QTextEdit> m_box;
    QList<QPair<QString, QString>> m_changeAll;
    QStringList m_ignoreAll;
    bool m_started = false;
    bool m_closed = false;
    // Set by "Abbrechen"; the run ends after the word at hand.
    bool m_stop = false;
    // The box was locked by a change of this opening.
    bool m_lockedHere = false;

    // The run: its words, the word at hand, whether it waits for a decision
    // on it, and where the next search in the box starts (0-based).
    QStringList m_words;
    int m_index = 0;
    bool m_waiting = false;
    qsizetype m_searchFrom = 0;
    qsizetype m_selStart = -1;
    qsizetype m_selLength = 0;
};
