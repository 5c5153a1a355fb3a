#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class frmRtf;

// Find and replace in the document of one document window: the next hit,
// the replacement of the selected hit, or of all hits with their count. One
// small dialog for the whole program, on top of every window while it is
// open, bound to one document window at a time.
class frmSearchRTF : public QDialog
{
    Q_OBJECT
public:
    // The one dialog, made (and loaded) when first asked for.
    static frmSearchRTF *instance();
    // The document window's "findWord": binds the dialog to the window,
    // shows it without the replacement box, gives it the focus and puts the
    // document's selected text into the search box.
    static void showFor(frmRtf *oForm);

    // Binds the dialog to a document window; the texts, the options and
    // the search start stay as they are.
    void setRTFForm(frmRtf *oForm);
    frmRtf *boundForm() const { return m_form; }

    void cmdFind_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();

    // The options of the find as the rich-text box takes them.
    int options() const { return m_matchCase | m_wholeWord; }
    qint32 searchStart() const { return m_searchStart; }
    qint32 replacementCount() const { return m_count; }

    QFrame *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtFind = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtReplace = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *Label3 = nullptr;

protected:
    void done(int r) override;

private:
    explicit frmSearchRTF(QWidget *parent = nullptr);
    void Form_Load();
    void Form_Unload();
    // One search from the search start to the end of the document; the
    // hit's position (it is selected) or -1.
    int findNext();
    bool replaceShown() const;
    void revealReplace();
    QTextEdit *box() const;

    QPointer<frmRtf> m_form;
    qint32 m_searchStart = 0;
    qint32 m_lastResult = -1;
    int m_matchCase = 0;
    int m_wholeWord = 0;
    qint32 m_count = 0;
};
