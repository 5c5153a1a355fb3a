// Text tools of the document window.
#include "frmRtf.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core_ui/RichTextSink.h"

#include <QColor>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QTextEdit>

#include <optional>

namespace {
// A digit followed by a measure stays regular: the unit begins within the
// ten characters from the digit on.
bool unitFollows(const QString &str, int i)
{
    const QStringView rest = QStringView(str).mid(i);
    for (const char *unit : {" cm", " m.", " m,", " m ", " cm "}) {
        const qsizetype at = rest.indexOf(QLatin1String(unit));
        if (at >= 0 && at < 10)
            return true;
    }
    return false;
}

// A numbered thing ("Befund Nr 12") is not stressed: " Nr" begins within
// the ten characters before the digit.
bool numberMarkPrecedes(const QString &str, int i)
{
    for (int j = qMax(0, i - 10); j < i; ++j)
        if (QStringView(str).mid(j, 3) == QLatin1String(" Nr"))
            return true;
    return false;
}
} // namespace

void frmRtf::writeParsedTextRTF(const QString &str, const QString &seperators)
{
    Q_UNUSED(seperators)
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub writeParsedTextRTF(str As String, "
                                              "seperators As String)"));
    scope.step([&] {
        RichTextSink &s = sink();
        // Runs of one weight go in as one insertion.
        QString run;
        bool runBold = false;
        for (int i = 0; i < str.size(); ++i) {
            const QChar c = str.at(i);
            const bool bold = c >= QLatin1Char('0') && c <= QLatin1Char('9') &&
                              !unitFollows(str, i) && !numberMarkPrecedes(str, i);
            if (bold != runBold && !run.isEmpty()) {
                s.setSelBold(runBold);
                s.selText(run);
                run.clear();
            }
            runBold = bold;
            run += c;
        }
        if (!run.isEmpty()) {
            s.setSelBold(runBold);
            s.selText(run);
        }
    });
}

void frmRtf::chooseFont()
{
    // Each step on its own: a step that fails is skipped without a message.
    std::optional<FontChoice> chosen;
    try {
        chosen = DialogService::fontDialog(QStringLiteral("Schriftart"), this);
    } catch (const std::exception &) {
        return;
    }
    if (!chosen)
        return; // cancelled: nothing changes
    const FontChoice &f = *chosen;
    const std::function<void(QTextCharFormat &)> steps[] = {
        [&](QTextCharFormat &c) { c.setFontFamilies({f.name}); },
        [&](QTextCharFormat &c) { c.setFontPointSize(f.size); },
        [&](QTextCharFormat &c) { c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal); },
        [&](QTextCharFormat &c) { c.setFontItalic(f.italic); },
        [&](QTextCharFormat &c) { c.setFontStrikeOut(f.strikeThru); },
        [&](QTextCharFormat &c) { c.setFontUnderline(f.underline); },
        [&](QTextCharFormat &c) {
            c.setForeground(QColor(int(f.color & 0xff), int((f.color >> 8) & 0xff),
                                   int((f.color >> 16) & 0xff)));
        },
    };
    for (const auto &step : steps) {
        try {
            QTextCharFormat change;
            step(change);
            // The selection, or the text typed next at the caret.
            rtfTextControl->mergeCurrentCharFormat(change);
        } catch (const std::exception &) {
        }
    }
    updateStyleButtons();
}

frmRtf::FindDialogOpener &frmRtf::findDialogOpener()
{
    static FindDialogOpener opener;
    return opener;
}

void frmRtf::setFindDialogOpener(FindDialogOpener opener)
{
    findDialogOpener() = std::move(opener);
}

void frmRtf::findWord()
{
    if (!findDialogOpener())
        return;
    QWidget *dialog = findDialogOpener()(this);
    if (!dialog)
        return;
    dialog->show();
    // A pure search: the replacement and its label are hidden.
    for (const char *name : {"txtReplace", "Label2"})
        if (auto *w = dialog->findChild<QWidget *>(QLatin1String(name)))
            w->hide();
    dialog->raise();
    dialog->activateWindow();
    auto *find = dialog->findChild<QLineEdit *>(QStringLiteral("txtFind"));
    if (!find)
        return;
    find->setFocus();
    QString selected = rtfTextControl->textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    find->setText(selected);
    find->setCursorPosition(int(selected.size()));
}
