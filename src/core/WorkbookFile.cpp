/*
 * Writes a recordset as a new worksheet into an Excel package, either a fresh one or an existing
 * one whose other parts are kept. addSheet first draws up a Plan of the parts to add or change,
 * then streams the rows into a temporary sheet file and assembles the package in a second
 * temporary file with libzip. That file is read back and only then renamed over the target.
 * Existing XML parts are edited as text at the offsets findElement reports, so the markup around
 * an insertion stays as it was. Refusals travel as Refused exceptions and leave as a message text.
 */
#include "core/WorkbookFile.h"

#include "core/NumberText.h"
#include "core/XmlText.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace WorkbookFile {

namespace {

// These URIs serve a new workbook. For an added sheet planAddedSheet takes the ones the existing
// package uses, so that the new sheet matches its workbook.
const QString kTransitionalRelations =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kMainNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kWorksheetContent =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString kStylesContent =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");
const QString kPackageRelsPart = QStringLiteral("_rels/.rels");

// Excel's built-in "m/d/yy h:mm", shown in the user's own date order.
constexpr int kDateNumberFormat = 22;

// A refusal inside addSheet: its reason goes to the caller.
struct Refused
{
    QString reason;
};

// Refused is no std::exception, so a handler for that type does not catch it. Code that can reach
// this must run under one of the handlers for Refused in addSheet, sheetNames or checkWritten.
[[noreturn]] void refuse(const QString &reason)
{
    throw Refused{reason};
}

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

QString notAWorkbook(const QString &path)
{
    return QStringLiteral("Die Datei %1 ist keine Arbeitsmappe.").arg(quoted(path));
}

QString notWritable(const QString &path)
{
    return QStringLiteral("Die Arbeitsmappe %1 kann nicht geschrieben werden.").arg(quoted(path));
}

// Dropping the handle throws pending changes away, so an exception on the way writes nothing to
// the archive. After a successful zip_close the pointer is already freed and has to be released
// from the handle.
struct ZipDiscard
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// One XML part of the package as text, and whether its bytes began with a
// byte-order mark (kept when the part is written back).
struct Part
{
    QString name;
    QString text;
    bool bom = false;
    bool changed = false;

    // Puts the mark back in front when the part came with one, so a changed part starts with the
    // same bytes as before.
    QByteArray bytes() const
    {
        return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    }
};

// Reads an XML part of the open archive; nullopt when it is missing. Parts
// in another encoding than UTF-8 cannot be changed without rewriting them.
std::optional<Part> readPart(zip_t *zip, const QString &name, const QString &path)
{
    const QByteArray entry = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // Part names are looked up without regard to case; st.name then carries the archive's own
    // spelling.
    if (zip_stat(zip, entry.constData(), ZIP_FL_ENC_GUESS | ZIP_FL_NOCASE, &st) != 0)
        return std::nullopt;
    std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(zip, st.index, 0));
    // The whole part is held in memory, so its size must be known beforehand and be at most 64 MiB
    // (67108864 bytes).
    if (!file || !(st.valid & ZIP_STAT_SIZE) || st.size > 64u * 1024u * 1024u)
        refuse(notAWorkbook(path));
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    // A short read and an error (-1) both differ from the expected size and end here.
    if (zip_fread(file.get(), bytes.data(), st.size) != zip_int64_t(st.size))
        refuse(notAWorkbook(path));
    Part part;
    // The archive's spelling is kept, not the one asked for: putPart looks names up with regard to
    // case and would otherwise add a second entry instead of replacing this one.
    part.name = QString::fromUtf8(st.name);
    part.bom = bytes.startsWith("\xEF\xBB\xBF");
    if (part.bom)
        bytes.remove(0, 3);
    // These are the byte-order marks of UTF-16, whose text fromUtf8 could not decode.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        refuse(notAWorkbook(path));
    part.text = QString::fromUtf8(bytes);
    return part;
}

// Where one element stands in a part's text: its start tag, and the place
// just before its end tag where children are added.
struct ElementAt
{
    QString prefix; // "" or "x:" as the part writes the element
    QString namespaceUri;
    // The offsets belong to the text as it was searched. An edit further forward makes them stale,
    // so the element has to be found again before a second change.
    qsizetype startTagBegin = -1;
    qsizetype startTagEnd = -1; // after the start tag's ">"
    qsizetype endTagBegin = -1; // the end tag's "<"; == startTagEnd for "<x/>"
    bool selfClosing = false;
    QList<QXmlStreamAttributes> children; // the attributes of its child elements
    QList<QString> childNames;            // their local names
};

// Finds the first element of that local name in the text and reads its
// direct children's attributes; nullopt when it is missing. A part that is
// no well-formed XML refuses the file.
std::optional<ElementAt> findElement(const QString &text, const QString &localName,
                                     const QString &path)
{
    QXmlStreamReader xml(text);
    std::optional<ElementAt> found;
    int depth = 0;
    // Set only while the reader stands inside the found element. It goes back to -1 at the end
    // tag, so later elements of the same depth are not taken for children.
    int foundDepth = -1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const qsizetype after = qsizetype(xml.characterOffset());
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (!found && xml.name() == localName) {
                ElementAt at;
                const QString qualified = xml.qualifiedName().toString();
                // "x:sheets" has 8 characters and "sheets" 6, so the left 2 remain: "x:". Without
                // a prefix nothing remains.
                at.prefix = qualified.left(qualified.size() - localName.size());
                at.namespaceUri = xml.namespaceUri().toString();
                // after - 1 is the place of the tag's ">". Attribute values cannot hold a bare
                // "<", so the first one backwards opens this tag.
                at.startTagBegin = text.lastIndexOf(QLatin1Char('<'), after - 1);
                at.startTagEnd = after;
                found = at;
                foundDepth = depth;
            } else if (found && foundDepth >= 0 && depth == foundDepth + 1) {
                // Both lists grow together: the name at an index belongs to the attributes at the
                // same index, and the callers rely on that.
                found->children << xml.attributes();
                found->childNames << xml.name().toString();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (found && depth == foundDepth) {
                // The reader reports "<x/>" as a start and an end without moving on, so an
                // unchanged offset marks a self-closed element. For "<x></x>" the offset has
                // moved.
                if (after == found->startTagEnd) {
                    found->selfClosing = true;
                    found->endTagBegin = after;
                } else {
                    // Where the token before ended is no sure guide: after
                    // text (a line break between the elements) the reader
                    // has already taken the end tag's "<". The end tag
                    // itself holds no other "<".
                    found->endTagBegin = text.lastIndexOf(QLatin1Char('<'), after - 1);
                }
                foundDepth = -1;
            }
            --depth;
        }
    }
    // The loop reads on to the end of the part even after the element was found, so broken XML
    // behind it refuses the file too.
    if (xml.hasError())
        refuse(notAWorkbook(path));
    return found;
}

// Adds the children's text as the element's last children.
void appendChildren(Part &part, const ElementAt &at, const QString &children,
                    const QString &localName)
{
    if (at.selfClosing) {
        // "<x:sheets/>" becomes "<x:sheets>children</x:sheets>".
        const qsizetype slash = part.text.lastIndexOf(QLatin1Char('/'), at.startTagEnd - 1);
        // If "<x:sheets/>" begins at 0, startTagEnd is 11 and the slash stands at 9, so the 2
        // characters "/>" are replaced. The prefix must be repeated in the end tag, or the part
        // would no longer be well-formed.
        part.text.replace(slash, at.startTagEnd - slash,
                          QStringLiteral(">") + children + QStringLiteral("</") + at.prefix +
                              localName + QStringLiteral(">"));
    } else {
        part.text.insert(at.endTagBegin, children);
    }
    part.changed = true;
}

// Sets the count attribute of the element's start tag, where it has one.
void setCount(Part &part, const ElementAt &at, qsizetype count)
{
    // The leading blank keeps attributes whose names merely end in "count" from matching, and \2
    // asks for the same quote at both ends. With a count of 3, count="2" becomes count="3" and
    // keeps its quotes.
    static const QRegularExpression re(QStringLiteral("(\\scount\\s*=\\s*)([\"'])\\d*\\2"));
    const QString tag = part.text.mid(at.startTagBegin, at.startTagEnd - at.startTagBegin);
    const QRegularExpressionMatch m = re.match(tag);
    // The attribute is optional; a tag without it stays as it is.
    if (!m.hasMatch())
        return;
    part.text.replace(at.startTagBegin + m.capturedStart(), m.capturedLength(),
                      m.captured(1) + m.captured(2) + QString::number(count) + m.captured(2));
}

QString attributeText(const QString &value)
{
    // This escapes the double quote but not the apostrophe, so the result belongs between double
    // quotes, as in the callers here.
    return value.toHtmlEscaped();
}

// The folder of a part name, with its "/" ("xl/workbook.xml" gives "xl/").
QString partFolder(const QString &partName)
{
    // Without a "/" lastIndexOf gives -1, so left(0) returns "": the part lies at the package
    // root.
    return partName.left(partName.lastIndexOf(QLatin1Char('/')) + 1);
}

// The relationships of a part lie in a "_rels" folder beside it: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels".
QString relsOf(const QString &partName)
{
    const qsizetype slash = partName.lastIndexOf(QLatin1Char('/'));
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) +
           QStringLiteral(".rels");
}

// A relationship's target as a part name of the package.
QString resolveTarget(const QString &folder, const QString &target)
{
    // A target with a leading "/" counts from the package root, and part names in the archive
    // carry no such slash. Other targets are relative to the folder: "../styles.xml" from
    // "xl/sub/" gives "xl/styles.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(folder + target);
}

// Column letters of a 0-based column: 0 gives "A", 26 "AA".
QString columnLetters(int column)
{
    QString letters;
    // Letters have no zero, hence the n - 1 in both places. The last column, 16383, starts with n
    // = 16384: remainder 3 gives "D", n = 630 gives "F", n = 24 gives "X", together "XFD".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// A cell text as the sheet stores it: CR LF and CR as LF, at most the
// characters a cell holds (never half a surrogate pair), characters XML
// cannot carry and text that reads like such an escape written as the
// format's "_xHHHH_" escapes.
QString cellText(QString text)
{
    // The pair goes first; otherwise one CR LF would end up as two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The cut comes before the escaping, so the limit counts the characters of the value and not
    // the longer escapes.
    if (text.size() > MaxCellTextLength) {
        qsizetype n = MaxCellTextLength;
        if (text.at(n - 1).isHighSurrogate())
            --n;
        text.truncate(n);
    }
    // A literal "_x0041_" would be read back as "A". Escaping its first underscore gives
    // "_x005F_x0041_", which reads as the original text. This has to run before the loop below,
    // whose own escapes must not be escaped again.
    static const QRegularExpression escapeLike(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    if (text.contains(QStringLiteral("_x")))
        text.replace(escapeLike, QStringLiteral("_x005F_\\1"));
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A complete surrogate pair is one valid character and is copied whole; the index moves
        // past its second half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate() || !XmlText::isXmlChar(c.unicode())) {
            // A lone half such as U+D83D is written as "_xD83D_". Shorter codes are padded to the
            // four digits the escape needs.
            out += QStringLiteral("_x") +
                   QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper() +
                   QStringLiteral("_");
        } else {
            out += c;
        }
    }
    return out;
}

// Excel's date serial: days since 30 December 1899 and the day's fraction.
// Spreadsheet programs count a 29 February 1900 that never was, so a serial
// before 1 March 1900 means another day to each of them: such dates stay
// text.
std::optional<double> dateSerial(const QDateTime &dt)
{
    static const QDate epoch(1899, 12, 30);
    if (!dt.isValid() || dt.date() < QDate(1900, 3, 1) || dt.date() > QDate(9999, 12, 31))
        return std::nullopt;
    // Noon on 1 March 1900 gives 61 days plus 43200000 / 86400000, so 61.5. The clock time is
    // taken as it stands, without converting a time zone.
    return double(epoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QString numberText(double d)
{
    return NumberText::shortest(d);
}

// Collects the many small writes of the XML writer and hands them to the
// file in large blocks.
class BlockWriter : public QIODevice
{
public:
    explicit BlockWriter(QIODevice *file) : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Must be called after the last write: the destructor does not write the rest, so up to a
    // block of the sheet would be missing.
    bool finish() { return drain() && m_ok; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        m_block.append(data, qsizetype(length));
        if (m_block.size() >= kBlock)
            drain();
        // After a failed block each further write reports -1, which the XML writer keeps as its
        // error state.
        return m_ok ? length : -1;
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    bool drain()
    {
        // m_ok never returns to true, so a later block that succeeds cannot hide a lost one. The
        // block is emptied even after a failure, which keeps memory from growing.
        if (!m_block.isEmpty() && m_file->write(m_block) != m_block.size())
            m_ok = false;
        m_block.clear();
        return m_ok;
    }
    QIODevice *m_file;
    QByteArray m_block;
    bool m_ok = true;
};

// Streams a recordset as one worksheet part. Texts stand inline in their cells, so the workbook's
// shared strings need no change and no list of texts builds up in memory.
class SheetWriter
{
public:
    SheetWriter(QIODevice *device, const QString &mainNamespace, int dateStyle)
        : m_xml(device), m_namespace(mainNamespace), m_dateStyle(dateStyle)
    {
    }

    // Begins at the recordset's current record and moves it forward to the end; records before
    // that position are not written. A refusal leaves the XML unfinished, so the output is usable
    // only after a normal return.
    void write(Recordset &rows, const SheetProgress &progress)
    {
        const int columns = rows.fieldCount();
        if (columns > 16384)
            refuse(QStringLiteral("Die Abfrage hat %1 Spalten, ein Tabellenblatt nur 16384.")
                       .arg(columns));
        // The letters are worked out once per column, as each cell of each row needs them for its
        // reference.
        for (int c = 0; c < columns; ++c)
            m_letters << columnLetters(c);
        m_xml.writeStartDocument(QStringLiteral("1.0"), true);
        m_xml.writeDefaultNamespace(m_namespace);
        m_xml.writeStartElement(m_namespace, QStringLiteral("worksheet"));
        m_xml.writeStartElement(m_namespace, QStringLiteral("sheetData"));
        // Row 1 holds the field names; the records start at row 2.
        int row = 1;
        startRow(row);
        for (int c = 0; c < columns; ++c)
            textCell(c, row, rows.fieldInfo(c).name);
        m_xml.writeEndElement();
        for (; !rows.isEOF(); rows.moveNext()) {
            // row counts the heading too, so MaxRows - 1 records fit, which is the number the
            // message names.
            if (++row > MaxRows)
                refuse(QStringLiteral("Die Abfrage hat mehr Zeilen, als ein Tabellenblatt "
                                      "aufnimmt (%1).")
                           .arg(MaxRows - 1));
            startRow(row);
            for (int c = 0; c < columns; ++c)
                cell(c, row, rows.fieldInfo(c), rows.field(c));
            m_xml.writeEndElement();
            // The callback gets the number of records written so far: 1 after sheet row 2. Its
            // false ends the export by a refusal, before addSheet has touched the workbook.
            if (progress && !progress(row - 1))
                refuse(stoppedReason());
        }
        m_xml.writeEndElement(); // sheetData
        m_xml.writeEndElement(); // worksheet
        m_xml.writeEndDocument();
    }

    // Write errors do not throw here, so the caller has to ask after write().
    bool hasError() const { return m_xml.hasError(); }

private:
    void startRow(int row)
    {
        m_xml.writeStartElement(m_namespace, QStringLiteral("row"));
        m_xml.writeAttribute(QStringLiteral("r"), QString::number(row));
    }

    // Leaves the cell element open; the caller adds the content and closes it.
    void startCell(int column, int row)
    {
        m_xml.writeStartElement(m_namespace, QStringLiteral("c"));
        m_xml.writeAttribute(QStringLiteral("r"), m_letters.at(column) + QString::number(row));
    }

    // An empty type means a number, the format's default. Style 0 is the standard format and is
    // left out, which keeps large sheets smaller.
    void valueCell(int column, int row, const QString &type, const QString &value, int style = 0)
    {
        startCell(column, row);
        if (style > 0)
            m_xml.writeAttribute(QStringLiteral("s"), QString::number(style));
        if (!type.isEmpty())
            m_xml.writeAttribute(QStringLiteral("t"), type);
        m_xml.writeTextElement(m_namespace, QStringLiteral("v"), value);
        m_xml.writeEndElement();
    }

    void textCell(int column, int row, const QString &text)
    {
        const QString stored = cellText(text);
        startCell(column, row);
        m_xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        m_xml.writeStartElement(m_namespace, QStringLiteral("is"));
        m_xml.writeStartElement(m_namespace, QStringLiteral("t"));
        // Without this attribute a reader may drop blanks at the ends of the text or change its
        // line breaks.
        if (!stored.isEmpty() && (stored.front().isSpace() || stored.back().isSpace() ||
                                  stored.contains(QLatin1Char('\n'))))
            m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        m_xml.writeCharacters(stored);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    void cell(int column, int row, const FieldInfo &field, const FieldValue &value)
    {
        // No cell is written at all. The gap is harmless because each cell names its own place,
        // such as "C7".
        if (value.isNull() || value.isEmpty())
            return;
        // The column's type picks the form, but the value has to fit it. A value that does not,
        // say text in a number column, leaves the switch and is written as text at the end.
        switch (field.type) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            if (value.isNumeric()) {
                const double d = value.toDouble();
                // A sheet has no number form for infinity or NaN, so such a value becomes text.
                if (std::isfinite(d)) {
                    // Whole numbers go through toLongLong and not through d, because a double
                    // holds integers exactly only up to 2^53.
                    valueCell(column, row, QString(),
                              field.type == QMetaType::Double
                                  ? numberText(d)
                                  : QString::number(value.toLongLong()));
                    return;
                }
                textCell(column, row, GermanFormat::generalNumber(d));
                return;
            }
            break;
        case QMetaType::Bool:
            valueCell(column, row, QStringLiteral("b"),
                      value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            return;
        case QMetaType::QDateTime:
            if (value.isDate()) {
                const QDateTime dt = value.toDateTime();
                // A date outside the range dateSerial covers, such as one in 1850, becomes text
                // instead of a wrong day.
                if (const std::optional<double> serial = dateSerial(dt)) {
                    valueCell(column, row, QString(), numberText(*serial), m_dateStyle);
                    return;
                }
                textCell(column, row, GermanFormat::generalDate(dt));
                return;
            }
            break;
        case QMetaType::QByteArray:
            // Binary data is shown as hex digits, two per byte: 01 AB becomes "01ab".
            textCell(column, row, QString::fromLatin1(value.toVariant().toByteArray().toHex()));
            return;
        default:
            break;
        }
        textCell(column, row, value.toString());
    }

    QXmlStreamWriter m_xml;
    QString m_namespace;
    int m_dateStyle;
    QStringList m_letters;
};

// The package as the new sheet changes it.
struct Plan
{
    QString mainNamespace = kMainNamespace;
    QString relationsNamespace = kTransitionalRelations;
    // Index of an entry in the style sheet's cellXfs. 1 fits kNewStyles, whose second entry is the
    // date format; for a style sheet already there dateStyleOf supplies the index.
    int dateStyle = 1;
    QString sheetPart;        // "xl/worksheets/sheet3.xml"
    // checkWritten compares this list with the finished file, so order and spelling count.
    QStringList sheetNames;   // the sheets of the changed workbook, the new one last
    QList<Part> changedParts; // written over their old bytes
    QList<Part> newParts;     // besides the sheet
};

// The overrides name the parts that planNewWorkbook creates. Renaming a part means changing it
// here, in the relationships below and in that function.
const char *const kNewContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "</Types>";

const char *const kNewPackageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/>"
    "</Relationships>";

// rId1 is the id that newWorkbookText gives its sheet. The targets are relative to the folder of
// the workbook part, "xl/".
const char *const kNewWorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>"
    "</Relationships>";

// A style sheet of the standard format (0) and the date format (1).
const char *const kNewStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "</fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs>"
    "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"22\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Standard\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

Part fixedPart(const QString &name, const char *text)
{
    Part p;
    p.name = name;
    p.text = QString::fromUtf8(text);
    return p;
}

// The name is the only variable piece. It is escaped because a sheet name may hold "&" or a double
// quote, which would break the attribute.
QString newWorkbookText(const QString &sheetName)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
               "<sheets><sheet name=\"") +
           attributeText(sheetName) +
           QStringLiteral("\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
}

Plan planNewWorkbook(const QString &sheetName)
{
    // The namespaces and the date style keep their defaults, which match the fixed texts above.
    // changedParts stays empty, as there is no old package.
    Plan plan;
    plan.sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    plan.sheetNames = QStringList{sheetName};
    plan.newParts << fixedPart(kContentTypesPart, kNewContentTypes)
                  << fixedPart(kPackageRelsPart, kNewPackageRels)
                  << fixedPart(QStringLiteral("xl/_rels/workbook.xml.rels"), kNewWorkbookRels)
                  << fixedPart(QStringLiteral("xl/styles.xml"), kNewStyles);
    Part workbook;
    workbook.name = QStringLiteral("xl/workbook.xml");
    workbook.text = newWorkbookText(sheetName);
    plan.newParts << workbook;
    return plan;
}

// The relationships of a rels part: Id, Type and Target of each.
struct Relation
{
    QString id, type, target;
};

QList<Relation> relations(const ElementAt &root)
{
    QList<Relation> out;
    for (qsizetype i = 0; i < root.children.size(); ++i) {
        // Other elements may stand among the children; only Relationship entries count.
        if (root.childNames.at(i) != QStringLiteral("Relationship"))
            continue;
        const QXmlStreamAttributes &a = root.children.at(i);
        out << Relation{a.value(QStringLiteral("Id")).toString(),
                        a.value(QStringLiteral("Type")).toString(),
                        a.value(QStringLiteral("Target")).toString()};
    }
    return out;
}

// Everything found out of an existing workbook.
struct Existing
{
    Part contentTypes, workbook, workbookRels;
    // Empty only when the workbook names no style sheet; planAddedSheet then adds one.
    std::optional<Part> styles;
    QString workbookPart;
    QString typeBase;      // the relationship types' common start, ending in "/"
    // Lower case because freeName compares that way; otherwise "Sheet3.xml" would not block
    // "sheet3.xml".
    QSet<QString> entries; // every part name, lower case
};

// Follows the package's own links instead of fixed names: the package relationships lead to the
// workbook part, that part's relationships to the style sheet. A missing link on the way refuses
// the file, except that a workbook may name no style sheet.
Existing readExisting(zip_t *zip, const QString &path)
{
    Existing e;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (name)
            e.entries.insert(QString::fromUtf8(name).toLower());
    }
    const std::optional<Part> packageRels = readPart(zip, kPackageRelsPart, path);
    std::optional<Part> contentTypes = readPart(zip, kContentTypesPart, path);
    if (!packageRels || !contentTypes)
        refuse(notAWorkbook(path));
    e.contentTypes = *contentTypes;
    const std::optional<ElementAt> root =
        findElement(packageRels->text, QStringLiteral("Relationships"), path);
    if (!root)
        refuse(notAWorkbook(path));
    for (const Relation &r : relations(*root)) {
        // Only the end of the type is compared, because packages differ in the URI before it. That
        // beginning is kept as typeBase: ".../relationships/officeDocument" leaves
        // ".../relationships/".
        if (r.type.endsWith(QStringLiteral("/officeDocument"))) {
            e.workbookPart = resolveTarget(QString(), r.target);
            e.typeBase = r.type.left(r.type.size() - QStringLiteral("officeDocument").size());
            break;
        }
    }
    if (e.workbookPart.isEmpty())
        refuse(notAWorkbook(path));
    std::optional<Part> workbook = readPart(zip, e.workbookPart, path);
    std::optional<Part> workbookRels = readPart(zip, relsOf(e.workbookPart), path);
    if (!workbook || !workbookRels)
        refuse(notAWorkbook(path));
    e.workbook = *workbook;
    e.workbookRels = *workbookRels;
    const std::optional<ElementAt> wbRels =
        findElement(e.workbookRels.text, QStringLiteral("Relationships"), path);
    if (!wbRels)
        refuse(notAWorkbook(path));
    for (const Relation &r : relations(*wbRels)) {
        if (r.type == e.typeBase + QStringLiteral("styles")) {
            const QString stylesPart = resolveTarget(partFolder(e.workbookPart), r.target);
            e.styles = readPart(zip, stylesPart, path);
            // A style sheet that is named but absent means a damaged package, unlike one that is
            // not named at all.
            if (!e.styles)
                refuse(notAWorkbook(path));
            break;
        }
    }
    return e;
}

// Gives the names in workbook order. With sheetsOut the caller also gets the element's position,
// which holds until the workbook text is changed.
QStringList sheetNamesOf(const Part &workbook, const QString &path, ElementAt *sheetsOut = nullptr)
{
    const std::optional<ElementAt> sheets =
        findElement(workbook.text, QStringLiteral("sheets"), path);
    if (!sheets)
        refuse(notAWorkbook(path));
    QStringList names;
    for (qsizetype i = 0; i < sheets->children.size(); ++i) {
        if (sheets->childNames.at(i) == QStringLiteral("sheet"))
            names << sheets->children.at(i).value(QStringLiteral("name")).toString();
    }
    if (sheetsOut)
        *sheetsOut = *sheets;
    return names;
}

bool isPlainDateFormat(const QXmlStreamAttributes &xf)
{
    // A missing attribute counts as 0. An entry with number format 22 but fontId 1 is not reused,
    // as the dates would take on that font.
    auto zeroOrAbsent = [&](const QString &name) {
        return !xf.hasAttribute(name) || xf.value(name) == QStringLiteral("0");
    };
    return xf.value(QStringLiteral("numFmtId")) == QString::number(kDateNumberFormat) &&
           zeroOrAbsent(QStringLiteral("fontId")) && zeroOrAbsent(QStringLiteral("fillId")) &&
           zeroOrAbsent(QStringLiteral("borderId"));
}

// The date format's index in the style sheet, adding it when missing.
int dateStyleOf(Part &styles, const QString &path)
{
    const std::optional<ElementAt> xfs = findElement(styles.text, QStringLiteral("cellXfs"), path);
    if (!xfs)
        refuse(QStringLiteral("Die Formatvorlagen der Arbeitsmappe %1 können nicht ergänzt werden.")
                   .arg(quoted(path)));
    // A cell's style is the position among the xf entries alone, so other children do not count.
    // If the third xf fits, the result is 2; if none of three fits, the new one gets index 3 and
    // the count becomes 4.
    qsizetype count = 0;
    for (qsizetype i = 0; i < xfs->children.size(); ++i) {
        if (xfs->childNames.at(i) != QStringLiteral("xf"))
            continue;
        if (isPlainDateFormat(xfs->children.at(i)))
            return int(count);
        ++count;
    }
    appendChildren(styles, *xfs,
                   QStringLiteral("<") + xfs->prefix +
                       QStringLiteral("xf numFmtId=\"%1\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                                      "xfId=\"0\" applyNumberFormat=\"1\"/>")
                           .arg(kDateNumberFormat),
                   QStringLiteral("cellXfs"));
    // The append has moved the text, and a self-closed element now has another start tag, so the
    // old offsets no longer hold. The element was there before, so the result is used without a
    // test.
    const std::optional<ElementAt> changed =
        findElement(styles.text, QStringLiteral("cellXfs"), path);
    setCount(styles, *changed, count + 1);
    return int(count);
}

QString freeName(const QSet<QString> &taken, const QString &pattern, int from)
{
    // taken must hold lower-case names. With "xl/worksheets/sheet3.xml" taken and from = 3, the
    // result ends in "sheet4.xml".
    for (int n = from;; ++n) {
        const QString name = pattern.arg(n);
        if (!taken.contains(name.toLower()))
            return name;
    }
}

Plan planAddedSheet(zip_t *zip, const QString &path, const QString &sheetName)
{
    Existing e = readExisting(zip, path);
    Plan plan;
    ElementAt sheets;
    const QStringList names = sheetNamesOf(e.workbook, path, &sheets);
    for (const QString &name : names) {
        // Excel treats sheet names that differ only in case as the same name, so "Funde" and
        // "FUNDE" cannot stand side by side.
        if (name.compare(sheetName, Qt::CaseInsensitive) == 0)
            refuse(QStringLiteral("Die Arbeitsmappe %1 hat schon ein Tabellenblatt %2.")
                       .arg(quoted(path), quoted(name)));
    }
    plan.sheetNames = names + QStringList{sheetName};
    plan.mainNamespace = sheets.namespaceUri.isEmpty() ? kMainNamespace : sheets.namespaceUri;
    // Without its closing "/" the common start of the relationship types is the namespace that
    // r:id needs.
    plan.relationsNamespace = e.typeBase.left(e.typeBase.size() - 1);

    // The sheet's part and relation, named after none there.
    const QString folder = partFolder(e.workbookPart);
    // The search starts behind the number of sheets: a workbook with two sheets tries sheet3.xml
    // first and goes on only if that name is taken.
    plan.sheetPart = freeName(e.entries, folder + QStringLiteral("worksheets/sheet%1.xml"),
                              int(names.size()) + 1);
    // readExisting has already found this element in the same text, so it is used without a test.
    const std::optional<ElementAt> rels =
        findElement(e.workbookRels.text, QStringLiteral("Relationships"), path);
    QSet<QString> ids;
    for (const Relation &r : relations(*rels))
        ids.insert(r.id.toLower());
    const QString sheetId = freeName(ids, QStringLiteral("rId%1"), int(ids.size()) + 1);
    // The target is relative to the workbook's folder: "xl/worksheets/sheet3.xml" without the 3
    // characters of "xl/" gives "worksheets/sheet3.xml". The prefix is the root element's own, so
    // the entry lands in the same namespace.
    QString relationsText =
        QStringLiteral("<") + rels->prefix +
        QStringLiteral("Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"/>")
            .arg(sheetId, attributeText(e.typeBase + QStringLiteral("worksheet")),
                 attributeText(plan.sheetPart.mid(folder.size())));
    const std::optional<ElementAt> types =
        findElement(e.contentTypes.text, QStringLiteral("Types"), path);
    if (!types)
        refuse(notAWorkbook(path));
    // A PartName starts with "/", unlike the entry names in the archive.
    auto overrideEntry = [&](const QString &part, const QString &contentType) -> QString {
        return QStringLiteral("<") + types->prefix +
               QStringLiteral("Override PartName=\"/%1\" ContentType=\"%2\"/>")
                   .arg(attributeText(part), contentType);
    };
    QString contentTypesText = overrideEntry(plan.sheetPart, kWorksheetContent);

    // The date format: in the style sheet, or in a new one.
    if (e.styles) {
        plan.dateStyle = dateStyleOf(*e.styles, path);
        // When the date format was already there the style sheet is unchanged and need not be
        // written again.
        if (e.styles->changed)
            plan.changedParts << *e.styles;
    } else {
        const QString stylesPart = freeName(e.entries, folder + QStringLiteral("styles%1.xml"), 1);
        plan.newParts << fixedPart(stylesPart, kNewStyles);
        // The sheet's id is not yet in the part, so it is noted here; otherwise the style sheet
        // could get the same one. With rId1 and rId2 taken the sheet gets rId3 and the styles
        // rId4.
        ids.insert(sheetId.toLower());
        const QString stylesId = freeName(ids, QStringLiteral("rId%1"), int(ids.size()) + 1);
        relationsText += QStringLiteral("<") + rels->prefix +
                         QStringLiteral("Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"/>")
                             .arg(stylesId, attributeText(e.typeBase + QStringLiteral("styles")),
                                  attributeText(stylesPart.mid(folder.size())));
        contentTypesText += overrideEntry(stylesPart, kStylesContent);
        plan.dateStyle = 1;
    }
    // Both relationships go in with a single append, since the offsets in rels are good for one
    // edit only. The same holds for the content types below.
    appendChildren(e.workbookRels, *rels, relationsText, QStringLiteral("Relationships"));

    appendChildren(e.contentTypes, *types, contentTypesText, QStringLiteral("Types"));

    // One above the highest id in use, as ids may have gaps: 1 and 5 give 6. An id that is no
    // number counts as 0.
    int nextSheetId = 1;
    for (qsizetype i = 0; i < sheets.children.size(); ++i) {
        if (sheets.childNames.at(i) == QStringLiteral("sheet"))
            nextSheetId = std::max(
                nextSheetId, sheets.children.at(i).value(QStringLiteral("sheetId")).toInt() + 1);
    }
    // The r prefix is declared on the new element itself, so it holds whatever prefix the workbook
    // uses. The values go into one arg call, which fills all places at once, so a sheet name
    // containing "%3" stays as it is.
    appendChildren(
        e.workbook, sheets,
        QStringLiteral("<") + sheets.prefix +
            QStringLiteral("sheet xmlns:r=\"%1\" name=\"%2\" sheetId=\"%3\" r:id=\"%4\"/>")
                .arg(attributeText(plan.relationsNamespace), attributeText(sheetName),
                     QString::number(nextSheetId), sheetId),
        QStringLiteral("sheets"));
    plan.changedParts << e.workbook << e.workbookRels << e.contentTypes;
    return plan;
}

// Adds the bytes (kept alive by the caller until the archive is closed) as
// the entry, replacing an entry of that name.
void putPart(zip_t *zip, const QString &name, const QByteArray &bytes, const QString &path)
{
    // The last argument 0 leaves the buffer with the caller. libzip reads it only in zip_close,
    // not here.
    zip_source_t *src = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!src)
        refuse(notWritable(path));
    const QByteArray entry = name.toUtf8();
    const zip_int64_t index = zip_name_locate(zip, entry.constData(), ZIP_FL_ENC_GUESS);
    if (index >= 0) {
        if (zip_file_replace(zip, zip_uint64_t(index), src, 0) != 0) {
            // The archive takes over the source only when the call succeeds; after a failure it
            // must be freed here.
            zip_source_free(src);
            refuse(notWritable(path));
        }
    } else if (zip_file_add(zip, entry.constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(src);
        refuse(notWritable(path));
    }
}

bool wellFormed(const QString &text)
{
    QXmlStreamReader xml(text);
    // atEnd is also true after an error, so the loop ends on broken XML as well.
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

// Reads the written archive back as the next reader would: every part
// written is well-formed XML and the workbook lists the sheets of the plan.
// A change that would damage the workbook is refused before the file is
// replaced.
void checkWritten(const QString &written, const Plan &plan, const QString &path)
{
    int openError = 0;
    const QByteArray file = QFile::encodeName(written);
    ZipHandle zip(zip_open(file.constData(), ZIP_RDONLY, &openError));
    if (!zip)
        refuse(notWritable(path));
    try {
        for (const QList<Part> *parts : {&plan.newParts, &plan.changedParts}) {
            for (const Part &part : *parts) {
                const std::optional<Part> back = readPart(zip.get(), part.name, path);
                // The text is compared after decoding, so a part that was lost, cut short or mixed
                // up with another is noticed, not only one that is broken XML.
                if (!back || back->text != part.text || !wellFormed(back->text))
                    refuse(notWritable(path));
            }
        }
        const Existing e = readExisting(zip.get(), path);
        if (sheetNamesOf(e.workbook, path) != plan.sheetNames)
            refuse(notWritable(path));
    } catch (const Refused &) {
        // The readers would report that path is no workbook, but here it is the newly written file
        // that failed; the user's own file is untouched.
        refuse(notWritable(path));
    }
}

// to must be open for writing; the bytes go to its current position in pieces of 1 MiB, so a large
// workbook is not held in memory.
void copyFile(const QString &from, QFile &to, const QString &path)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        refuse(notWritable(path));
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (to.write(chunk) != chunk.size())
            refuse(notWritable(path));
    }
    // An empty read means the end of the file or a read error, and only the error state tells them
    // apart.
    if (in.error() != QFileDevice::NoError)
        refuse(notWritable(path));
}

} // namespace

// Returns the reason against a name, or an empty string when it can be used; addSheet calls it
// before it touches a file.
QString sheetNameRefusal(const QString &sheetName)
{
    if (sheetName.isEmpty())
        return QStringLiteral("Der Name des Tabellenblatts ist leer.");
    if (sheetName.size() > MaxSheetNameLength)
        return QStringLiteral("Der Name des Tabellenblatts %1 ist länger als %2 Zeichen.")
            .arg(quoted(sheetName), QString::number(MaxSheetNameLength));
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    // The sign test and the control characters share one message, so line breaks and tabs are
    // refused here as well.
    for (const QChar c : sheetName) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            return QStringLiteral("Der Name des Tabellenblatts %1 enthält eines der Zeichen "
                                  "[ ] : * ? / \\ oder ein Steuerzeichen.")
                .arg(quoted(sheetName));
    }
    if (sheetName.startsWith(QLatin1Char('\'')) || sheetName.endsWith(QLatin1Char('\'')))
        return QStringLiteral("Der Name des Tabellenblatts %1 beginnt oder endet mit einem "
                              "Apostroph.")
            .arg(quoted(sheetName));
    return QString();
}

QStringList sheetNames(const QString &path, QString *error)
{
    if (error)
        error->clear();
    try {
        int openError = 0;
        const QByteArray file = QFile::encodeName(path);
        ZipHandle zip(zip_open(file.constData(), ZIP_RDONLY, &openError));
        if (!zip)
            refuse(notAWorkbook(path));
        const Existing e = readExisting(zip.get(), path);
        return sheetNamesOf(e.workbook, path);
    } catch (const Refused &r) {
        // An empty list alone does not say why, so a caller that needs to know has to pass error;
        // null is allowed.
        if (error)
            *error = r.reason;
        return {};
    }
}

QString stoppedReason()
{
    return QStringLiteral("Die Ausgabe wurde gestoppt. Die Arbeitsmappe bleibt, wie sie war.");
}

bool addSheet(const QString &path, const QString &sheetName, Recordset &rows, QString *error,
              const SheetProgress &progress)
{
    if (error)
        error->clear();
    try {
        if (const QString refusal = sheetNameRefusal(sheetName); !refusal.isEmpty())
            refuse(refusal);
        const QFileInfo target(path);
        const bool exists = target.exists();
        // A folder or another special file of that name cannot be replaced by a workbook.
        if (exists && !target.isFile())
            refuse(notAWorkbook(path));

        Plan plan;
        if (exists) {
            int openError = 0;
            const QByteArray file = QFile::encodeName(path);
            // The handle lives only in this block, so the old file is closed before it is copied
            // and replaced. The plan keeps its own copies of the texts.
            ZipHandle old(zip_open(file.constData(), ZIP_RDONLY, &openError));
            if (!old)
                refuse(notAWorkbook(path));
            plan = planAddedSheet(old.get(), path, sheetName);
        } else {
            plan = planNewWorkbook(sheetName);
        }

        // Both temporary files next to the workbook: the rename stays on one
        // file system, and a large sheet does not fill a small temporary one.
        const QString folder = target.absolutePath();
        // Both files delete themselves when the function is left, so a refusal leaves nothing
        // behind in the folder.
        QTemporaryFile sheetFile(folder + QStringLiteral("/.") + target.fileName() +
                                 QStringLiteral(".blatt.XXXXXX"));
        QTemporaryFile workbookFile(folder + QStringLiteral("/.") + target.fileName() +
                                    QStringLiteral(".XXXXXX"));
        if (!sheetFile.open() || !workbookFile.open())
            refuse(notWritable(path));
        {
            BlockWriter blocks(&sheetFile);
            SheetWriter writer(&blocks, plan.mainNamespace, plan.dateStyle);
            writer.write(rows, progress);
            // The order matters: finish hands the last block to the file, and only then can flush
            // push out what the file itself still buffers.
            if (writer.hasError() || !blocks.finish() || !sheetFile.flush())
                refuse(notWritable(path));
        }
        // Closing keeps the file on disk; it stays there under its name for libzip to read.
        sheetFile.close();
        // The copy carries over all the parts the plan does not mention, such as the other sheets
        // and pictures.
        if (exists)
            copyFile(path, workbookFile, path);
        if (!workbookFile.flush())
            refuse(notWritable(path));
        workbookFile.close();

        int openError = 0;
        const QByteArray tempName = QFile::encodeName(workbookFile.fileName());
        // For a new workbook the temporary file is still empty and no archive, so ZIP_TRUNCATE
        // starts one in its place.
        ZipHandle zip(zip_open(tempName.constData(), exists ? 0 : ZIP_TRUNCATE, &openError));
        if (!zip)
            refuse(notWritable(path));
        // The list may move its arrays as it grows, but the bytes they point to stay in place.
        QList<QByteArray> keep; // the buffers the archive reads when it is closed
        for (const QList<Part> *parts : {&plan.newParts, &plan.changedParts}) {
            for (const Part &part : *parts) {
                keep << part.bytes();
                putPart(zip.get(), part.name, keep.last(), path);
            }
        }
        const QByteArray sheetName8 = QFile::encodeName(sheetFile.fileName());
        // From offset 0 to the end of the file (-1). Like the buffers, the file is read only in
        // zip_close, so sheetFile must exist until then.
        zip_source_t *src = zip_source_file(zip.get(), sheetName8.constData(), 0, -1);
        if (!src)
            refuse(notWritable(path));
        const QByteArray entry = plan.sheetPart.toUtf8();
        const zip_int64_t sheetIndex =
            zip_file_add(zip.get(), entry.constData(), src, ZIP_FL_ENC_UTF_8);
        if (sheetIndex < 0) {
            zip_source_free(src);
            refuse(notWritable(path));
        }
        // The sheet is by far the largest part: the fastest compression
        // keeps a large export quick and still makes it small.
        zip_set_file_compression(zip.get(), zip_uint64_t(sheetIndex), ZIP_CM_DEFLATE, 1);
        // The archive is written only here, so a full disk shows up at this point. After a failure
        // the handle is still valid and its destructor discards it.
        if (zip_close(zip.get()) != 0)
            refuse(notWritable(path));
        zip.release(); // closed: nothing left to discard
        checkWritten(workbookFile.fileName(), plan, path);

        // The archive is complete: it takes the old file's place in one step.
        QFile::setPermissions(workbookFile.fileName(),
                              exists ? QFile::permissions(path)
                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // This rename replaces an existing target, which QFile::rename would refuse to do.
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(workbookFile.fileName().toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), ec);
        if (ec)
            refuse(notWritable(path));
        // The temporary name no longer exists after the rename, so there is nothing left to delete
        // under it.
        workbookFile.setAutoRemove(false);
        return true;
    } catch (const Refused &r) {
        if (error)
            *error = r.reason;
        return false;
    }
}

} // namespace WorkbookFile
