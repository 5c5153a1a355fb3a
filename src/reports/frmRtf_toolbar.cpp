// The document window's tool bar and its text tools.
#include "frmRtf.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core_ui/RichTextSink.h"
#include "core_ui/frmCheck.h"
#include "reports/frmSearchRTF.h"

#include <QAction>
#include <QActionGroup>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

#include <optional>

namespace {

// The 16 x 16 pictures of the tool bar's buttons, drawn here so that they
// look the same on every desktop.
QIcon toolIcon(const QString &key)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPen ink(QColor(40, 40, 40), 1);
    p.setPen(ink);
    auto lines = [&p](const QList<QPair<int, int>> &spans) {
        int y = 3;
        for (const auto &[x0, x1] : spans) {
            p.drawLine(x0, y, x1, y);
            y += 3;
        }
    };
    if (key == QLatin1String("Drucken")) {
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
    } else if (key == QLatin1String("findWord")) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawEllipse(2, 2, 8, 8);
        p.drawLine(9, 9, 14, 14);
    } else if (key == QLatin1String("Ausschneiden")) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.drawLine(4, 1, 10, 10);
        p.drawLine(11, 1, 5, 10);
        p.drawEllipse(1, 10, 4, 4);
        p.drawEllipse(10, 10, 4, 4);
    } else if (key == QLatin1String("Kopieren")) {
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 8, 10);
        p.drawRect(6, 5, 8, 10);
    } else if (key == QStringLiteral("Einfügen")) {
        p.setBrush(QColor(190, 150, 90));
        p.drawRect(2, 2, 11, 13);
        p.setBrush(Qt::white);
        p.drawRect(5, 1, 5, 3);
        p.drawRect(5, 6, 8, 8);
    } else if (key == QLatin1String("Links ausrichten")) {
        lines({{1, 14}, {1, 9}, {1, 14}, {1, 9}});
    } else if (key == QLatin1String("Zentrieren")) {
        lines({{1, 14}, {4, 11}, {1, 14}, {4, 11}});
    } else if (key == QLatin1String("Rechts ausrichten")) {
        lines({{1, 14}, {6, 14}, {1, 14}, {6, 14}});
    } else if (key == QLatin1String("Colorize")) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(1, 1, 8, 8);
        p.setBrush(QColor(30, 150, 30));
        p.drawEllipse(7, 1, 8, 8);
        p.setBrush(QColor(30, 60, 200));
        p.drawEllipse(4, 7, 8, 8);
    } else {
        // Bold, italic, underline, spelling and fonts: their letters.
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(key == QLatin1String("Rechtschreibung") ? 8 : 13);
        f.setBold(key == QLatin1String("Fett"));
        f.setItalic(key == QLatin1String("Kursiv"));
        f.setUnderline(key == QLatin1String("Unterstrichen"));
        p.setFont(f);
        const QString letters = key == QLatin1String("Fett")              ? QStringLiteral("F")
                                : key == QLatin1String("Kursiv")          ? QStringLiteral("K")
                                : key == QLatin1String("Unterstrichen")   ? QStringLiteral("U")
                                : key == QLatin1String("Rechtschreibung") ? QStringLiteral("ABC")
                                                                          : QStringLiteral("A");
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letters);
    }
    p.end();
    return QIcon(pm);
}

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

// ------------------------------------------------------------------ tool bar

void frmRtf::buildToolBar()
{
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setIconSize(QSize(16, 16));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Button
    {
        const char *key; // nullptr: a separator
        const char *tip;
        const char *further; // the button's further text
        QStyle::StandardPixmap icon; // SP_CustomBase: drawn by toolIcon
        bool checkable;
    };
    constexpr QStyle::StandardPixmap drawn = QStyle::SP_CustomBase;
    const Button buttons[] = {
        {"Öffnen", "Öffnen", nullptr, QStyle::SP_DialogOpenButton, false},
        {"Speichern", "Speichern", nullptr, QStyle::SP_DialogSaveButton, false},
        {nullptr, nullptr, nullptr, drawn, false},
        {"Drucken", "Drucken", nullptr, drawn, false},
        {nullptr, nullptr, nullptr, drawn, false},
        {"Ausschneiden", "Ausschneiden", nullptr, drawn, false},
        {"Kopieren", "Kopieren", nullptr, drawn, false},
        {"Einfügen", "Einfügen", nullptr, drawn, false},
        {nullptr, nullptr, nullptr, drawn, false},
        {"Fett", "Fett", nullptr, drawn, true},
        {"Kursiv", "Kursiv", nullptr, drawn, true},
        {"Unterstrichen", "Unterstrichen", nullptr, drawn, true},
        {nullptr, nullptr, nullptr, drawn, false},
        {"Links ausrichten", "Links ausrichten", nullptr, drawn, true},
        {"Zentrieren", "Zentrieren", nullptr, drawn, true},
        {"Rechts ausrichten", "Rechts ausrichten", nullptr, drawn, true},
        {nullptr, nullptr, nullptr, drawn, false},
        {"Colorize", "", "Farbig markieren", drawn, false},
        {"Rechtschreibung", "Rechtschreibung (Word muss installiert sein)",
         "Rechtschreibung (Word)", drawn, false},
        {nullptr, nullptr, nullptr, drawn, false},
        {"Fonts", "Schriftart", nullptr, drawn, false},
        {nullptr, nullptr, nullptr, drawn, false},
        {"findWord", "Wort suchen", "findWord", drawn, false},
    };
    // Pressing one alignment shows it pressed and releases the other two.
    auto *alignments = new QActionGroup(tbToolBar);
    alignments->setObjectName(QStringLiteral("grpAlignment"));
    alignments->setExclusive(true);
    for (const Button &b : buttons) {
        if (!b.key) {
            tbToolBar->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(b.key);
        const QString tip = QString::fromUtf8(b.tip);
        QAction *a = tbToolBar->addAction(b.further ? QString::fromUtf8(b.further) : tip);
        a->setObjectName(key);
        a->setToolTip(tip);
        a->setIcon(b.icon != drawn ? style()->standardIcon(b.icon) : toolIcon(key));
        a->setCheckable(b.checkable);
        if (key.endsWith(QLatin1String("ausrichten")) || key == QLatin1String("Zentrieren"))
            alignments->addAction(a);
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }
    connect(rtfTextControl, &QTextEdit::currentCharFormatChanged, this,
            [this] { updateStyleButtons(); });
    connect(rtfTextControl, &QTextEdit::cursorPositionChanged, this,
            [this] { updateStyleButtons(); });
    updateStyleButtons();
}

void frmRtf::updateStyleButtons()
{
    const QTextCharFormat f = rtfTextControl->currentCharFormat();
    auto set = [this](const char *key, bool on) {
        if (QAction *a = tbToolBar->findChild<QAction *>(QString::fromUtf8(key)))
            a->setChecked(on);
    };
    set("Fett", f.fontWeight() >= QFont::Bold);
    set("Kursiv", f.fontItalic());
    set("Unterstrichen", f.fontUnderline());
    const int alignment = RichTextFormat::alignment(rtfTextControl->textCursor().blockFormat());
    set(alignment == 2 ? "Zentrieren" : alignment == 1 ? "Rechts ausrichten" : "Links ausrichten",
        true);
}

void frmRtf::tbToolBar_ButtonClick(const QString &key)
{
    // Errors of the buttons are ignored: the document stays as it is.
    try {
        if (key == QStringLiteral("Öffnen")) {
            FileOpen();
        } else if (key == QLatin1String("Speichern")) {
            FileSave();
        } else if (key == QLatin1String("Drucken")) {
            FilePrint();
        } else if (key == QLatin1String("Ausschneiden")) {
            // The clipboard gets RTF and the plain text, never markup as text.
            rtfTextControl->cut();
        } else if (key == QLatin1String("Kopieren")) {
            rtfTextControl->copy();
        } else if (key == QStringLiteral("Einfügen")) {
            // Rich text only from an RTF entry; plain text as it stands.
            rtfTextControl->paste();
        } else if (key == QLatin1String("Fett") || key == QLatin1String("Kursiv") ||
                   key == QLatin1String("Unterstrichen")) {
            const QTextCharFormat now = rtfTextControl->currentCharFormat();
            QTextCharFormat f;
            if (key == QLatin1String("Fett"))
                f.setFontWeight(now.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
            else if (key == QLatin1String("Kursiv"))
                f.setFontItalic(!now.fontItalic());
            else
                f.setFontUnderline(!now.fontUnderline());
            rtfTextControl->mergeCurrentCharFormat(f);
            updateStyleButtons();
        } else if (key == QLatin1String("Links ausrichten") ||
                   key == QLatin1String("Zentrieren") ||
                   key == QLatin1String("Rechts ausrichten")) {
            const int alignment = key == QLatin1String("Zentrieren")          ? 2
                                  : key == QLatin1String("Rechts ausrichten") ? 1
                                                                              : 0;
            QTextCursor c = rtfTextControl->textCursor();
            RichTextSink s(rtfTextControl->document());
            s.cursor() = c;
            s.setSelAlignment(alignment);
            updateStyleButtons();
        } else if (key == QLatin1String("Colorize")) {
            // Nothing.
        } else if (key == QLatin1String("Rechtschreibung")) {
            frmCheck::startSpellchecking(rtfTextControl);
        } else if (key == QLatin1String("Fonts")) {
            chooseFont();
        } else if (key == QLatin1String("findWord")) {
            frmSearchRTF::showFor(this);
        }
    } catch (const std::exception &) {
    }
}

// ------------------------------------------------------------------ text tools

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
