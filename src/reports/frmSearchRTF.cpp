#include "reports/frmSearchRTF.h"

#include "core/DialogService.h"
#include "core_ui/Module1_windows.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/Twips.h"
#include "core_ui/WaitCursor.h"
#include "reports/frmRtf.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

QPointer<frmSearchRTF> s_instance;

} // namespace

frmSearchRTF::frmSearchRTF(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSearchRTF"));
    setWindowTitle(QStringLiteral(" Suchen"));
    setModal(false);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(Twips::rect(120, 60, 4125, 1830));
    Label1 = new QLabel(QStringLiteral("Suchen:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips::rect(120, 180, 1020, 255));
    txtFind = new QLineEdit(Frame1);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setGeometry(Twips::rect(1200, 150, 2805, 315));
    Label2 = new QLabel(QStringLiteral("Ersetzen:"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(Twips::rect(120, 600, 1020, 255));
    txtReplace = new QLineEdit(Frame1);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    txtReplace->setGeometry(Twips::rect(1200, 570, 2805, 315));
    Check1 = new QCheckBox(QStringLiteral("Groß- und Kleinschreibung"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(Twips::rect(120, 1020, 3885, 285));
    Check2 = new QCheckBox(QStringLiteral("Ganzes Wort"), Frame1);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(Twips::rect(120, 1380, 3885, 285));

    const struct
    {
        QPushButton **member;
        const char *name;
        const char *text;
        const char *tip;
    } buttons[] = {
        {&cmdFind, "cmdFind", "Finden", "Find word to find"},
        {&cmdReplace, "cmdReplace", "Ersetzen", "Replace with"},
        {&cmdReplaceAll, "cmdReplaceAll", "Alle ersetzen", "Replace all"},
    };
    int x = 120;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setGeometry(Twips::rect(x, 2010, 1305, 375));
        button->setAutoDefault(false);
        *b.member = button;
        x += 1410;
    }
    cmdFind->setDefault(true);
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame2->setGeometry(Twips::rect(120, 2490, 4125, 480));
    Label3 = new QLabel(Frame2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(Twips::rect(120, 105, 3885, 285));
    Frame2->hide();

    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(cmdReplaceAll, &QPushButton::clicked, this, [this] { cmdReplaceAll_Click(); });
    // The grey third state leaves an option as it is.
    connect(Check1, &QCheckBox::stateChanged, this, [this](int state) {
        if (state != Qt::PartiallyChecked)
            m_matchCase = state == Qt::Checked ? RichTextSink::MatchCase : 0;
    });
    connect(Check2, &QCheckBox::stateChanged, this, [this](int state) {
        if (state != Qt::PartiallyChecked)
            m_wholeWord = state == Qt::Checked ? RichTextSink::WholeWord : 0;
    });

    Twips::fitCaptions(this);
    setFixedSize(Twips::size(4365, 3450));
    Form_Load();
}

frmSearchRTF *frmSearchRTF::instance()
{
    if (!s_instance)
        s_instance = new frmSearchRTF;
    return s_instance;
}

void frmSearchRTF::showFor(frmRtf *oForm)
{
    const bool first = !s_instance;
    frmSearchRTF *d = instance();
    d->setRTFForm(oForm);
    if (first || !d->isVisible()) {
        // Centred on the screen the first time it shows.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            d->move(screen->availableGeometry().center() - d->rect().center());
    }
    d->show();
    d->raise();
    d->txtReplace->hide();
    d->Label2->hide();
    d->activateWindow();
    d->txtFind->setFocus();
    const QString selected =
        oForm && oForm->rtfTextControl ? oForm->rtfTextControl->textCursor().selectedText()
                                       : QString();
    d->txtFind->setText(selected);
    d->txtFind->setCursorPosition(int(selected.size()));
}

void frmSearchRTF::Form_Load()
{
    m_matchCase = 0;
    m_wholeWord = 0;
    m_searchStart = 0;
    // Made before any window is bound: a bound document gets its selection
    // collapsed to the caret.
    if (QTextEdit *b = box()) {
        QTextCursor c = b->textCursor();
        c.clearSelection();
        b->setTextCursor(c);
    }
    Module1::setTopMost(this);
}

void frmSearchRTF::setRTFForm(frmRtf *oForm)
{
    m_form = oForm;
}

QTextEdit *frmSearchRTF::box() const
{
    return m_form ? m_form->rtfTextControl : nullptr;
}

bool frmSearchRTF::replaceShown() const
{
    return !txtReplace->isHidden() || !Label2->isHidden();
}

void frmSearchRTF::revealReplace()
{
    Label2->show();
    txtReplace->show();
    if (!txtFind->text().isEmpty())
        txtReplace->setFocus();
    else
        txtFind->setFocus();
}

int frmSearchRTF::findNext()
{
    QTextEdit *b = box();
    if (!b)
        return -1;
    RichTextSink s(b->document());
    s.cursor() = b->textCursor();
    const int at = s.find(txtFind->text(), m_searchStart, -1, options());
    if (at >= 0)
        b->setTextCursor(s.cursor());
    return at;
}

void frmSearchRTF::cmdFind_Click()
{
    // With the bound window gone the commands wait for the next binding.
    if (!box())
        return;
    WaitCursor busy;
    Frame2->hide();
    m_lastResult = -1;
    m_lastResult = findNext();
    if (m_lastResult == -1) {
        DialogService::msgBox(QStringLiteral("Nichts gefunden"), MsgStyle::Information,
                              QString(), this);
        cmdFind->setText(QStringLiteral("Finden"));
        m_searchStart = 0;
        return;
    }
    m_form->activateWindow();
    box()->setFocus();
    m_searchStart = box()->textCursor().selectionStart() + 1;
    cmdFind->setText(QStringLiteral("Nächster"));
}

void frmSearchRTF::cmdReplace_Click()
{
    QTextEdit *b = box();
    if (!b)
        return;
    WaitCursor busy;
    Frame2->hide();
    if (!replaceShown()) {
        revealReplace();
        return;
    }
    QTextCursor c = b->textCursor();
    if (c.hasSelection()) {
        c.insertText(txtReplace->text());
        b->setTextCursor(c);
    }
    cmdFind_Click();
}

void frmSearchRTF::cmdReplaceAll_Click()
{
    QTextEdit *b = box();
    if (!b)
        return;
    WaitCursor busy;
    m_searchStart = 0;
    {
        QTextCursor c = b->textCursor();
        c.clearSelection();
        b->setTextCursor(c);
    }
    m_count = 0;
    if (replaceShown()) {
        cmdFind_Click();
        if (box() && box()->textCursor().hasSelection()) {
            QTextDocument *doc = b->document();
            RichTextSink s(doc);
            const QString text = txtFind->text();
            const QString replacement = txtReplace->text();
            // One edit: one undo step, and the layout is done once.
            QTextCursor edit(doc);
            edit.beginEditBlock();
            m_searchStart = 0;
            while (s.find(text, m_searchStart, -1, options()) >= 0) {
                s.cursor().insertText(replacement);
                // On after the inserted text: a replacement holding the
                // search text is not found again.
                m_searchStart = s.cursor().position();
                ++m_count;
            }
            edit.endEditBlock();
            b->setTextCursor(s.cursor());
        }
    } else {
        revealReplace();
    }
    if (m_count >= 1) {
        Label3->setText(QStringLiteral("Insgesamt ") + QString::number(m_count) +
                        (m_count == 1 ? QStringLiteral(" Wort") : QStringLiteral(" Wörter")) +
                        QStringLiteral(" ersetzt"));
        Frame2->show();
    }
}

void frmSearchRTF::Form_Unload()
{
    Module1::setNotTopMost(this);
    m_form = nullptr;
}

void frmSearchRTF::done(int r)
{
    // Escape and the close box end here: the dialog closes and unloads, so
    // the next opening loads it afresh.
    QDialog::done(r);
    Form_Unload();
    deleteLater();
}

#include "moc_frmSearchRTF.cpp"
