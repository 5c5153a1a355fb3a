#pragma once

#include "search/SearchReplaceEngine.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// Search and replace over the text columns of the records of eight kinds
// and of the find groups' quantity entries, across the whole database: the
// hits one at a time, the replacement in the shown hit or in all of them.
// Each replacement goes straight into the record's table with LastChange
// and an audit row; open record windows see it after they are reopened.
// Only the administrator may open it.
class frmSearchReplace : public QDialog
{
    Q_OBJECT
public:
    explicit frmSearchReplace(QWidget *parent = nullptr);
    ~frmSearchReplace() override;

    // True for the administrator; any other user is told that he may not
    // replace texts.
    static bool mayOpen();

    void resetTextboxes();
    void replaceItem(bool allReplace);
    void btnSearch_Click();
    void btnGoOnSearch_Click();
    void btnReplace_Click();
    void btnReplaceAll_Click();
    void btnClose_Click();

    const SearchReplace::SearchReplaceEngine &engine() const { return m_engine; }

    QLineEdit *txtSuchen = nullptr;
    QLineEdit *txtErsetzen = nullptr;
    QLineEdit *txtAnzeige[3] = {};
    QTextEdit *RTF_Box = nullptr;
    QCheckBox *chkSuchen[9] = {}; // 1..8
    QCheckBox *chkUpcase = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnGoOnSearch = nullptr;
    QPushButton *btnReplace = nullptr;
    QPushButton *btnReplaceAll = nullptr;
    QPushButton *btnClose = nullptr;

private:
    void Form_Load();
    void getTablesToSearch();
    void resetCollection();
    void showHit();
    void chkSuchen_Click(int index);
    void txtSuchen_Change();
    void setDefaultButton(QPushButton *button);
    bool caseSensitive() const;
    // Stores the hits of the running "alle ersetzen" written so far; when
    // the database refuses, they no longer count as replaced. Throws then.
    void commitBatch();
    // The same as a procedure of its own, its failure reported.
    void commitReplacements();

    SearchReplace::SearchReplaceEngine m_engine;
    bool m_right11 = false;
    SearchReplace::ReplaceBatch *m_batch = nullptr; // while "alle ersetzen" runs
};
