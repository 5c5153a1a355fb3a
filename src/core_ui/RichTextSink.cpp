/*
 * Writes and reads rich text in a QTextDocument through one cursor. RichTextSink pairs that cursor
 * with the format of the next insertion: character setters change both the format and the
 * selection, paragraph setters go through applyBlock and the twips helpers of RichTextFormat.
 * Pictures become document resources under generated names, the decoded image and the original
 * bytes apart, while properties on the document keep the serial number and the memory used. Since
 * RichTextDocument loads nothing itself, a picture must be added as a resource before it can show.
 */
#include "core_ui/RichTextSink.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

// ------------------------------------------------------------------ document

RichTextDocument::RichTextDocument(QObject *parent) : QTextDocument(parent)
{
    setDefaultFont(RichTextFormat::baseFormat(*this).font());
    setDocumentMargin(4);
}

QVariant RichTextDocument::loadResource(int, const QUrl &)
{
    // Only resources added to the document exist; nothing is loaded.
    return QVariant();
}

RichTextDocument *RichTextDocument::copyOf(const QTextDocument &source, QObject *parent)
{
    auto *copy = new RichTextDocument(parent);
    copy->setDefaultFont(source.defaultFont());
    copy->setDocumentMargin(source.documentMargin());
    QTextCursor c(copy);
    c.insertFragment(QTextDocumentFragment(&source));
    // The first paragraph's format is not part of a fragment of the whole
    // document when it is empty; copy it explicitly.
    c.movePosition(QTextCursor::Start);
    c.setBlockFormat(source.begin().blockFormat());
    // Must follow the insertion, as the names to fetch are found by walking the copy's own text.
    RichTextFormat::copyPictures(source, *copy);
    return copy;
}

// ------------------------------------------------------------------ formats

namespace RichTextFormat {

namespace {
// An inch is 1440 twips, taken as 96 pixels.
constexpr double kTwipsPerPixel = 15.0;
}

// Reads the twips properties and not Qt's pixel margins. A property that was not set reads as 0,
// so a paragraph that has only Qt margins shows no indents here.
Indents indents(const QTextBlockFormat &f)
{
    Indents in;
    in.left = f.intProperty(LeftTw);
    in.first = f.intProperty(FirstTw);
    in.right = f.intProperty(RightTw);
    const QVariantList tabs = f.property(TabsTw).toList();
    for (const QVariant &t : tabs)
        in.tabs.append(t.toInt());
    return in;
}

void setIndents(QTextBlockFormat &f, const Indents &in)
{
    f.setProperty(LeftTw, in.left);
    f.setProperty(FirstTw, in.first);
    f.setProperty(RightTw, in.right);
    f.setLeftMargin(in.left / kTwipsPerPixel);
    f.setTextIndent(in.first / kTwipsPerPixel);
    f.setRightMargin(in.right / kTwipsPerPixel);
    QVariantList tw;
    QList<QTextOption::Tab> qtTabs;
    for (int t : in.tabs) {
        tw.append(t);
        // With left 900 and first -300 the first line starts at 600, so a tab at 1500 lies 900
        // twips on, 60 pixels. A tab at 600 or less has no place on that line and is kept from Qt,
        // but it stays in the twips list and is not lost to indents().
        const double px = (t - in.left - in.first) / kTwipsPerPixel;
        if (px > 0)
            qtTabs.append(QTextOption::Tab(px, QTextOption::LeftTab));
    }
    if (tw.isEmpty())
        f.clearProperty(TabsTw);
    else
        f.setProperty(TabsTw, tw);
    f.setTabPositions(qtTabs);
}

int alignment(const QTextBlockFormat &f)
{
    // The mask drops the vertical flags. What is neither right nor centred, justified text too,
    // reads as 0.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    return 0;
}

void setAlignment(QTextBlockFormat &f, int alignment)
{
    // AlignAbsolute keeps left and right as they are in right-to-left paragraphs, where Qt would
    // otherwise mirror them. Values other than 1 and 2 mean left.
    f.setAlignment(alignment == 1   ? Qt::AlignRight | Qt::AlignAbsolute
                   : alignment == 2 ? Qt::AlignHCenter
                                    : Qt::AlignLeft | Qt::AlignAbsolute);
}

// Looks at the first bytes only; a cut or damaged picture still gets its kind here and fails
// later, when addPicture decodes it.
QString pictureKindOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpeg");
    return QString();
}

QSize pictureSizeOf(const QByteArray &bytes)
{
    const QString kind = pictureKindOf(bytes);
    if (kind.isEmpty())
        return QSize();
    QBuffer buffer;
    buffer.setData(bytes);
    return QImageReader(&buffer, kind == QLatin1String("png") ? "png" : "jpeg").size();
}

QUrl pictureBytesUrl(const QString &name)
{
    return QUrl(name + QStringLiteral("-bytes"));
}

void copyPictures(const QTextDocument &from, QTextDocument &to)
{
    for (QTextBlock b = to.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QString name = f.toImageFormat().name();
            // UserResource finds the decoded image too, although addPicture stores it as
            // ImageResource, since the lookup goes by name.
            for (const QUrl &url : {QUrl(name), pictureBytesUrl(name)})
                to.addResource(QTextDocument::UserResource, url,
                               from.resource(QTextDocument::UserResource, url));
        }
    }
}

QByteArray pictureBytes(const QTextDocument &doc, const QTextImageFormat &f)
{
    return doc.resource(QTextDocument::UserResource, pictureBytesUrl(f.name())).toByteArray();
}

namespace {

// 0 or less means no override; pictureBudget then takes the constant.
qint64 &pictureBudgetOverride()
{
    static qint64 bytes = 0;
    return bytes;
}

qint64 pictureBudget()
{
    return pictureBudgetOverride() > 0 ? pictureBudgetOverride() : kPictureBudgetBytes;
}

// The bytes the document's decoded pictures take. The document forgets its
// pictures only when it is cleared, which takes the last one added too.
qint64 decodedPictureBytes(const QTextDocument &doc)
{
    const QString last = doc.property("sedimoLastPicture").toString();
    // The properties outlive a clear of the document but the resources do not, so a last name that
    // finds nothing marks the stored count as out of date.
    if (last.isEmpty() || !doc.resource(QTextDocument::ImageResource, QUrl(last)).isValid())
        return 0;
    return doc.property("sedimoDecodedPictureBytes").toLongLong();
}

// A framed box that says why the picture is not shown, at its own size
// (the picture's size stays for the file).
QImage placeholderPicture(const QString &message)
{
    QImage image(320, 64, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    p.setPen(QColor(150, 150, 150));
    // The outline is drawn one pixel beyond the rectangle's width and height; without the -1 the
    // right and bottom edges would fall outside the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(60, 60, 60));
    p.drawText(image.rect().adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap, message);
    return image;
}

} // namespace

QString pictureBudgetMessage()
{
    constexpr qint64 kMB = 1024 * 1024;
    const qint64 budget = pictureBudget();
    // Whole gigabytes are named as GB, anything else as MB rounded up, so a budget of 1,000,000
    // bytes reads "1 MB" and not "0 MB".
    const QString amount = budget % (1024 * kMB) == 0
                               ? QString::number(budget / (1024 * kMB)) + QStringLiteral(" GB")
                               : QString::number((budget + kMB - 1) / kMB) + QStringLiteral(" MB");
    return QStringLiteral("Die Bilder des Dokuments brauchen mehr als %1 Speicher: weitere "
                          "Bilder werden nur als Platzhalter gezeigt.")
        .arg(amount);
}

void setPictureBudgetForTests(qint64 bytes)
{
    pictureBudgetOverride() = bytes;
}

// Both failing returns come before the document is changed, so a refused picture uses no serial
// number and no budget. A picture beyond the budget is no failure: it gets a name, keeps its bytes
// and carries its real size in twips.
QTextImageFormat addPicture(QTextDocument &doc, const QByteArray &bytes, int widthTw,
                            int heightTw)
{
    const QString kind = pictureKindOf(bytes);
    if (kind.isEmpty())
        return QTextImageFormat();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, kind == QLatin1String("png") ? "png" : "jpeg");
    // The size from the header decides before any pixel is decoded.
    const QSize announced = pictureSizeOf(bytes);
    // Must be read before sedimoLastPicture is set below; with the new name in place, a count from
    // before a clear would pass as current.
    const qint64 used = decodedPictureBytes(doc);
    const qint64 room = pictureBudget() - used;
    // 20000 by 15000 pixels need 1,200,000,000 bytes, more than the default 1,073,741,824, and
    // give a placeholder. The qint64 cast keeps larger products from overflowing int. A header
    // without a valid size passes here and is judged after decoding.
    bool placeholder = announced.isValid() && qint64(announced.width()) * announced.height() * 4 > room;
    QImage image;
    if (!placeholder) {
        image = reader.read();
        if (image.isNull())
            return QTextImageFormat();
        // Checked again on the real image, since one with 16 bits a channel can take more than the
        // four bytes a pixel assumed above.
        placeholder = image.sizeInBytes() > room;
    }
    // The picture's own size even when the box is shown, so that the twips below describe the
    // picture and not the box.
    QSize own = placeholder ? announced : image.size();
    if (placeholder)
        image = placeholderPicture(pictureBudgetMessage());
    if (!own.isValid())
        own = image.size();
    // Names only the document knows; numbered in the order of insertion.
    int serial = doc.property("sedimoPictureSerial").toInt() + 1;
    // The count goes on after a clear, so names given out earlier are not given out again.
    doc.setProperty("sedimoPictureSerial", serial);
    const QString name = QStringLiteral("sedimo-picture:%1").arg(serial);
    doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    doc.setProperty("sedimoLastPicture", name);
    // A placeholder adds nothing, which leaves the remaining room to smaller pictures that follow.
    doc.setProperty("sedimoDecodedPictureBytes", used + (placeholder ? 0 : image.sizeInBytes()));
    // The document keeps its resources by name alone: the picture and its
    // bytes need two names.
    doc.addResource(QTextDocument::UserResource, pictureBytesUrl(name), bytes);
    // One missing measure replaces both: 200 by 100 pixels become 3000 by 1500 twips, even when a
    // width alone was given.
    if (widthTw <= 0 || heightTw <= 0) {
        widthTw = int(own.width() * kTwipsPerPixel);
        heightTw = int(own.height() * kTwipsPerPixel);
    }
    QTextImageFormat f;
    f.setName(name);
    // The box shows at its own pixel size; the twips properties below still hold the size meant
    // for the file.
    f.setWidth(placeholder ? image.width() : widthTw / kTwipsPerPixel);
    f.setHeight(placeholder ? image.height() : heightTw / kTwipsPerPixel);
    f.setProperty(PictureKind, kind);
    f.setProperty(PictureWidthTw, widthTw);
    f.setProperty(PictureHeightTw, heightTw);
    if (placeholder) {
        f.setProperty(PicturePlaceholder, true);
        f.setToolTip(pictureBudgetMessage());
    }
    return f;
}

QString plainText(const QTextDocument &doc)
{
    // The raw text has Qt's separators, U+2029 between paragraphs and U+2028 for line breaks.
    // Exchanging them one for one keeps string indexes equal to document positions.
    QString t = doc.toRawText();
    for (QChar &c : t)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return t;
}

QTextCharFormat baseFormat(const QTextDocument &)
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(8.25);
    return f;
}

} // namespace RichTextFormat

// ------------------------------------------------------------------ sink

RichTextSink::RichTextSink(QTextDocument *document) : m_doc(document), m_cursor(document)
{
    m_next = RichTextFormat::baseFormat(*document);
}

void RichTextSink::selText(const QString &text)
{
    QString t = text;
    // A CR before CR LF (a value's own line break continued after a tab) is
    // one break, not an empty paragraph.
    t.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Makes the removal and all insertions one undo step.
    m_cursor.beginEditBlock();
    // Runs for an empty text too, so selText("") deletes the selection.
    if (m_cursor.hasSelection())
        m_cursor.removeSelectedText();
    qsizetype from = 0;
    // The loop also runs at from == size: "a\n" inserts "a", opens a paragraph, finds no further
    // line end and stops, leaving the caret in the new empty paragraph.
    while (from <= t.size()) {
        qsizetype nl = t.indexOf(QLatin1Char('\n'), from);
        const qsizetype end = nl < 0 ? t.size() : nl;
        if (end > from)
            m_cursor.insertText(t.mid(from, end - from), m_next);
        if (nl < 0)
            break;
        // The current block format is passed on explicitly, which carries indents, tabs and
        // alignment to the new paragraph.
        m_cursor.insertBlock(m_cursor.blockFormat(), m_next);
        from = nl + 1;
    }
    m_cursor.endEditBlock();
}

QString RichTextSink::selectedText() const
{
    // Each paragraph break becomes two characters, so the string can be longer than selLength(),
    // where a break counts one.
    QString t = m_cursor.selectedText();
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return t;
}

void RichTextSink::applyChar(const QTextCharFormat &change)
{
    // Done with a selection as well, so that text replacing it gets the new format. A merge
    // touches only the properties set in change: turning on bold keeps font and colour.
    m_next.merge(change);
    if (m_cursor.hasSelection())
        m_cursor.mergeCharFormat(change);
}

void RichTextSink::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    applyChar(f);
}

void RichTextSink::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    applyChar(f);
}

void RichTextSink::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    applyChar(f);
}

void RichTextSink::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    applyChar(f);
}

void RichTextSink::setSelColor(const QColor &color)
{
    if (!color.isValid()) {
        // No colour: the text's own (automatic) colour again.
        m_next.clearForeground();
        if (m_cursor.hasSelection()) {
            // A merge can set a property but not take one out, so the selected text is given
            // black.
            QTextCharFormat f;
            f.setForeground(QColor(Qt::black));
            m_cursor.mergeCharFormat(f);
        }
        return;
    }
    QTextCharFormat f;
    f.setForeground(color);
    applyChar(f);
}

void RichTextSink::setSelFontName(const QString &family)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    applyChar(f);
}

void RichTextSink::setSelFontSize(double points)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    applyChar(f);
}

namespace {
QTextCharFormat formatAtSelection(const QTextCursor &c, const QTextCharFormat &next)
{
    if (!c.hasSelection())
        return next;
    QTextCursor first(c.document());
    // charFormat() tells the format of the character before the position, hence the + 1: with "b"
    // of "ab" selected, start is 1 and position 2 reads "b". In a mixed selection the first
    // character thus answers for the whole.
    first.setPosition(c.selectionStart() + 1);
    return first.charFormat();
}
} // namespace

bool RichTextSink::selBold() const
{
    // Weights above Bold count as bold too, a demi-bold does not.
    return formatAtSelection(m_cursor, m_next).fontWeight() >= QFont::Bold;
}
bool RichTextSink::selItalic() const
{
    return formatAtSelection(m_cursor, m_next).fontItalic();
}
bool RichTextSink::selUnderline() const
{
    return formatAtSelection(m_cursor, m_next).fontUnderline();
}
bool RichTextSink::selStrikeThru() const
{
    return formatAtSelection(m_cursor, m_next).fontStrikeOut();
}
double RichTextSink::selFontSize() const
{
    return formatAtSelection(m_cursor, m_next).fontPointSize();
}
QString RichTextSink::selFontName() const
{
    // value(0) gives an empty string when the format names no family.
    return formatAtSelection(m_cursor, m_next).fontFamilies().toStringList().value(0);
}

// Formats whole paragraphs, from the one with the selection's start to the one with its end, even
// when they are partly selected; without a selection, the caret's paragraph. Each change works on
// a copy of the paragraph's format, so properties it leaves alone are kept.
void RichTextSink::applyBlock(const std::function<void(QTextBlockFormat &)> &change)
{
    QTextBlock b = m_doc->findBlock(m_cursor.selectionStart());
    const QTextBlock last = m_doc->findBlock(m_cursor.selectionEnd());
    // A cursor of its own, so that the writer's caret and selection stay put.
    QTextCursor c(m_doc);
    for (; b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        change(f);
        c.setPosition(b.position());
        c.setBlockFormat(f);
        if (b == last)
            break;
    }
}

void RichTextSink::setSelHangingIndent(int twips)
{
    applyBlock([twips](QTextBlockFormat &f) {
        RichTextFormat::Indents in = RichTextFormat::indents(f);
        // The first line stays where it is and the other lines move: left 1000 and first -500
        // start at 500, and a hanging indent of 800 gives left 1300, first -800, which again
        // starts at 500.
        const int start = in.left + in.first; // where the first line begins
        in.left = start + twips;
        in.first = -twips;
        RichTextFormat::setIndents(f, in);
    });
}

int RichTextSink::selHangingIndent() const
{
    // A first-line indent to the right comes back negative. The paragraph of the cursor's position
    // answers, which after select() is the one at the selection's end.
    return -RichTextFormat::indents(m_cursor.blockFormat()).first;
}

void RichTextSink::setSelIndent(int twips)
{
    applyBlock([twips](QTextBlockFormat &f) {
        RichTextFormat::Indents in = RichTextFormat::indents(f);
        // twips is where the first line begins. With first -500, an indent of 1000 gives left
        // 1500, so the hanging part is kept and the result is the same whichever of the two
        // setters runs first.
        const int hanging = -in.first;
        in.left = twips + hanging;
        RichTextFormat::setIndents(f, in);
    });
}

void RichTextSink::setSelRightIndent(int twips)
{
    applyBlock([twips](QTextBlockFormat &f) {
        RichTextFormat::Indents in = RichTextFormat::indents(f);
        in.right = twips;
        RichTextFormat::setIndents(f, in);
    });
}

void RichTextSink::setTabs(const QList<int> &twips)
{
    // Like the indent setters, this goes through setIndents: Qt's tab positions depend on the left
    // and first-line indents and must be worked out anew when any of them changes.
    applyBlock([&twips](QTextBlockFormat &f) {
        RichTextFormat::Indents in = RichTextFormat::indents(f);
        in.tabs = twips;
        RichTextFormat::setIndents(f, in);
    });
}

QList<int> RichTextSink::tabs() const
{
    return RichTextFormat::indents(m_cursor.blockFormat()).tabs;
}

void RichTextSink::setSelAlignment(int alignment)
{
    applyBlock([alignment](QTextBlockFormat &f) { RichTextFormat::setAlignment(f, alignment); });
}

int RichTextSink::selAlignment() const
{
    return RichTextFormat::alignment(m_cursor.blockFormat());
}

int RichTextSink::selStart() const
{
    return m_cursor.selectionStart();
}

int RichTextSink::selLength() const
{
    return m_cursor.selectionEnd() - m_cursor.selectionStart();
}

namespace {
int clampPosition(const QTextDocument *doc, int p)
{
    // characterCount() includes the final paragraph end, which the caret cannot pass: "abc" counts
    // 4 and allows 0 to 3, an empty document counts 1 and allows only 0.
    return qBound(0, p, doc->characterCount() - 1);
}
} // namespace

void RichTextSink::setSelStart(int position)
{
    // Drops the selection, as no anchor is kept.
    m_cursor.setPosition(clampPosition(m_doc, position));
}

void RichTextSink::setSelLength(int length)
{
    // Takes the lower end, so a selection made backwards keeps its start. A negative length
    // selects nothing.
    const int start = m_cursor.selectionStart();
    m_cursor.setPosition(start);
    m_cursor.setPosition(clampPosition(m_doc, start + qMax(0, length)), QTextCursor::KeepAnchor);
}

void RichTextSink::select(int start, int length)
{
    // The start must come first, because setting it collapses the selection.
    setSelStart(start);
    setSelLength(length);
}

void RichTextSink::moveToEnd()
{
    m_cursor.movePosition(QTextCursor::End);
}

int RichTextSink::find(const QString &text, int start, int end, int options)
{
    if (text.isEmpty())
        return -1;
    QTextDocument::FindFlags flags;
    if (options & WholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (options & MatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    const int limit = end < 0 ? m_doc->characterCount() - 1 : clampPosition(m_doc, end);
    QTextCursor from(m_doc);
    from.setPosition(clampPosition(m_doc, start));
    const QTextCursor hit = m_doc->find(text, from, flags);
    // Checking the first hit is enough, as later ones end further on. In "abcabc", "bc" searched
    // from 2 to 5 is hit at 4 but ends at 6, so the result is -1.
    if (hit.isNull() || hit.selectionEnd() > limit)
        return -1;
    // m_next stays as it was: selText over the hit writes in the sink's format, not in that of the
    // text found.
    m_cursor = hit;
    return hit.selectionStart();
}

bool RichTextSink::insertImage(const QByteArray &bytes, int widthTw, int heightTw)
{
    // Added before the selection is removed, so unreadable bytes leave the selected text standing.
    const QTextImageFormat f = RichTextFormat::addPicture(*m_doc, bytes, widthTw, heightTw);
    if (f.name().isEmpty())
        return false;
    if (m_cursor.hasSelection())
        m_cursor.removeSelectedText();
    m_cursor.insertImage(f);
    return true;
}

QString RichTextSink::plainText() const
{
    QString t = RichTextFormat::plainText(*m_doc);
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void RichTextSink::clear()
{
    m_doc->clear();
    m_cursor = QTextCursor(m_doc);
    // The document's clear does not reach m_next; without this the next text would keep the last
    // bold, colour or size.
    m_next = RichTextFormat::baseFormat(*m_doc);
}

#include "moc_RichTextSink.cpp"
