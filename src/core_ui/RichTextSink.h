#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <functional>

class QSize;
class QTextBlockFormat;
class QTextImageFormat;

// A rich-text document that answers only for its own pictures: a picture
// name from a file or the clipboard never makes it read a file or the
// network (QTextDocument's default would load a local file of that name).
class RichTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit RichTextDocument(QObject *parent = nullptr);
    // A copy with the same text, formats and pictures (for printing).
    static RichTextDocument *copyOf(const QTextDocument &source, QObject *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// The twips of paragraphs and pictures. The file formats speak twips, the
// screen pixels (15 twips = 1 pixel); the twips are kept as integer
// properties beside Qt's values, so a file says 2500 where the pixels
// would give 2499.
namespace RichTextFormat {

enum Property {
    LeftTw = QTextFormat::UserProperty + 100, // left indent of the paragraph
    FirstTw,                                  // first-line indent (negative: hanging)
    RightTw,                                  // right indent
    TabsTw,                                   // tab stops from the paragraph's edge (QVariantList)
    PictureKind,                              // "png" or "jpeg"
    PictureWidthTw,
    PictureHeightTw,
    PicturePlaceholder, // true: the picture beyond the budget, shown as a placeholder
};

// The decoded pictures of one document take at most this many bytes (four
// a pixel); a picture beyond it keeps its bytes and its size (the file is
// saved whole) and shows as a box with pictureBudgetMessage.
constexpr qint64 kPictureBudgetBytes = 1024LL * 1024 * 1024;
// What the placeholder says.
QString pictureBudgetMessage();
// Test support: a smaller budget (0 restores kPictureBudgetBytes).
void setPictureBudgetForTests(qint64 bytes);

struct Indents
{
    int left = 0, first = 0, right = 0;
    QList<int> tabs;
};

Indents indents(const QTextBlockFormat &f);
// Sets the twips and Qt's pixel values of a paragraph. Qt counts tab
// positions from the line's start (left indent + first-line indent), the
// files from the paragraph's edge.
void setIndents(QTextBlockFormat &f, const Indents &in);

// 0 left, 1 right, 2 centre.
int alignment(const QTextBlockFormat &f);
void setAlignment(QTextBlockFormat &f, int alignment);

// The picture's bytes as inserted (PNG or JPEG, kept unchanged), kept as a
// resource of this name beside the picture.
QUrl pictureBytesUrl(const QString &pictureName);
QByteArray pictureBytes(const QTextDocument &doc, const QTextImageFormat &f);
// Gives the pictures of `to` (text copied from `from`: fragments carry no
// pictures) the pictures and bytes `from` holds under their names.
void copyPictures(const QTextDocument &from, QTextDocument &to);
// Adds a picture to the document: PNG or JPEG bytes only; the size in twips
// (0: the picture's own size at 96 dpi). A format without a name when the
// bytes are no readable PNG or JPEG. A picture that would take the
// document's decoded pictures beyond the budget is not decoded: its format
// has PicturePlaceholder set.
QTextImageFormat addPicture(QTextDocument &doc, const QByteArray &bytes, int widthTw = 0,
                            int heightTw = 0);
// "png", "jpeg" or "" by the bytes' signature.
QString pictureKindOf(const QByteArray &bytes);
// The pixel size a PNG's or JPEG's header announces, read without decoding;
// invalid when there is none.
QSize pictureSizeOf(const QByteArray &bytes);

// The document's text, paragraphs and line breaks separated by LF, the
// no-break spaces kept (QTextDocument::toPlainText makes them blanks), a
// picture as U+FFFC.
QString plainText(const QTextDocument &doc);

// The document's base font: Arial 8.25 pt as the document window's box.
QTextCharFormat baseFormat(const QTextDocument &doc);

} // namespace RichTextFormat

// The one writing interface of the report writers: a document with one
// writer cursor and an explicit format of the next insertion. Positions are
// document positions (a paragraph break counts one).
class RichTextSink
{
public:
    explicit RichTextSink(QTextDocument *document);

    QTextDocument *document() const { return m_doc; }

    // Inserts the text at the caret (replacing the selection) in the format
    // of the next insertion. CR LF, and a lone CR or LF, end a paragraph; the
    // new paragraph keeps the indents, tabs and alignment.
    void selText(const QString &text);
    // The selected text.
    QString selectedText() const;

    // Character format of the selection, and of the next insertion.
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelStrikeThru(bool on);
    void setSelColor(const QColor &color);
    void setSelFontName(const QString &family);
    void setSelFontSize(double points);
    bool selBold() const;
    bool selItalic() const;
    bool selUnderline() const;
    bool selStrikeThru() const;
    double selFontSize() const;
    QString selFontName() const;

    // Paragraph format of the paragraphs of the selection (twips).
    void setSelHangingIndent(int twips);
    int selHangingIndent() const;
    void setSelIndent(int twips);
    void setSelRightIndent(int twips);
    void setTabs(const QList<int> &twips);
    QList<int> tabs() const;
    // 0 left, 1 right, 2 centre.
    void setSelAlignment(int alignment);
    int selAlignment() const;

    // Selection: start and length in document positions.
    int selStart() const;
    int selLength() const;
    void setSelStart(int position);
    void setSelLength(int length);
    void select(int start, int length);
    void moveToEnd();

    enum FindOption { WholeWord = 2, MatchCase = 4 };
    // The first hit of the text in [start, end) (end -1: the document's end);
    // the hit is selected. -1 when there is none (the selection stays).
    int find(const QString &text, int start = 0, int end = -1, int options = 0);

    // Inserts a picture (PNG or JPEG bytes, kept unchanged) at the caret;
    // false when the bytes are no such picture.
    bool insertImage(const QByteArray &bytes, int widthTw = 0, int heightTw = 0);

    // The document's text, paragraphs ended by CR LF except the last.
    QString plainText() const;
    // Empties the document; the next insertion starts in the base format.
    void clear();

    QTextCursor &cursor() { return m_cursor; }

private:
    void applyChar(const QTextCharFormat &change);
    void applyBlock(const std::function<void(QTextBlockFormat &)> &change);

    QTextDocument *m_doc;
    QTextCursor m_cursor;
    QTextCharFormat m_next;
};
