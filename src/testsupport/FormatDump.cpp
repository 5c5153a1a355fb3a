/*
 * Writes a rich text document out as plain lines by walking its blocks and, inside each block, its
 * fragments. Neighbouring fragments with equal attribute text are joined into one run, so the way
 * Qt happens to split the text does not show in the result. Pictures interrupt the runs and are
 * represented by a hash of their bytes.
 */
#include "testsupport/FormatDump.h"

#include "core_ui/RichTextSink.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace FormatDump {

namespace {

// The result also serves dump as the key that tells runs apart. It is never empty, because the
// size is added unconditionally; dump relies on this to read an empty key as "no run open".
QString attributes(const QTextCharFormat &f, const QTextDocument &doc)
{
    QStringList a;
    if (f.fontWeight() >= QFont::Bold)
        a << QStringLiteral("b");
    if (f.fontItalic())
        a << QStringLiteral("i");
    if (f.fontUnderline())
        a << QStringLiteral("u");
    if (f.fontStrikeOut())
        a << QStringLiteral("s");
    // A fragment without its own size or font takes the document's default, so text set to 11
    // points explicitly and text inheriting 11 points give the same dump.
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    a << QString::number(size);
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? doc.defaultFont().family() : families.first();
    if (family != QLatin1String("Arial"))
        a << family;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        a << f.foreground().color().name();
    return a.join(QLatin1Char(','));
}

// Escapes the characters that would blur the layout: a line separator inside a paragraph must not
// look like the start of another paragraph.
QString visible(QString text)
{
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QChar::LineSeparator, QStringLiteral("\\n"));
    return text;
}

} // namespace

QString dump(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const RichTextFormat::Indents in = RichTextFormat::indents(b.blockFormat());
        QStringList tabs;
        for (int t : in.tabs)
            tabs << QString::number(t);
        QString line = QStringLiteral("li=%1 fi=%2 ri=%3 tx=%4 q=%5 |")
                           .arg(in.left)
                           .arg(in.first)
                           .arg(in.right)
                           .arg(tabs.join(QLatin1Char(',')))
                           .arg(RichTextFormat::alignment(b.blockFormat()));
        QString lastAttr;
        QString run;
        // Writes the pending run, if there is one, and resets it. With bold 13-point fragments
        // "Fund" and "katalog" the key stays "b,13", so a single [b,13]Fundkatalog[/] comes out.
        auto close = [&] {
            if (!lastAttr.isEmpty())
                line += QLatin1Char('[') + lastAttr + QLatin1Char(']') + visible(run) +
                        QStringLiteral("[/]");
            lastAttr.clear();
            run.clear();
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) {
                // Text before the picture has to go out first to keep the order. The reset also
                // makes text after the picture start a new run, even with unchanged attributes.
                close();
                const QTextImageFormat img = f.toImageFormat();
                const QByteArray bytes = RichTextFormat::pictureBytes(document, img);
                line += QStringLiteral("[pic %1 %2x%3tw %4]")
                            .arg(img.stringProperty(RichTextFormat::PictureKind))
                            .arg(img.intProperty(RichTextFormat::PictureWidthTw))
                            .arg(img.intProperty(RichTextFormat::PictureHeightTw))
                            .arg(QString::fromLatin1(
                                QCryptographicHash::hash(bytes, QCryptographicHash::Md5)
                                    .toHex()));
                continue;
            }
            const QString attr = attributes(f, document);
            if (attr != lastAttr)
                close();
            lastAttr = attr;
            run += frag.text();
        }
        // No change of attributes follows the paragraph's last run, so it is written here.
        close();
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace FormatDump
