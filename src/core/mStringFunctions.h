#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <limits>

class FieldValue;

// Stateless text, path, text-file and list helpers used all over the program.
// Positions in texts are 1-based where a caller passes one.
namespace mStringFunctions {

// "ä" -> "ae", "ö" -> "oe", "ü" -> "ue", "Ä" -> "Ae", "Ö" -> "Oe", "Ü" -> "Ue",
// "ß" -> "ss"; for targets that cannot hold umlauts.
QString replaceUmlauts(const QString &text);
// Removes blanks (only blanks: tabs and line breaks stay) at both ends.
QString trimBlanks(const QString &s);
// Occurrences of part in text, left to right without overlap; compareMode 0
// exact, 1 case-insensitive. 0 when either text is empty.
qint32 countOccurrences(const QString &text, const QString &part, qint32 compareMode = 0);
// The CR LF delimited line that holds the 1-based position, without any CR
// or LF; "" for an empty text or a position below 1.
QString getLineAt(const QString &text, qint32 position);
QString repeatString(qint32 count, const QString &text);
// "" when every character's Windows-1252 code is at most maxAnsiCode, else
// the message naming the first character that is not allowed.
QString checkAllowedChars(const QString &text, qint32 maxAnsiCode);
// A field of a comma- or tab-separated export: quoted, inner quotes doubled.
QString quoteCSV(const QString &text);
// The text escaped for an HTML page written in Windows-1252: & < > " as
// entities, characters without a Windows-1252 byte as "&#N;".
QString htmlEscape(const QString &text);
// The lines of an HTML table page up to and including "<BODY>": the
// Windows-1252 charset and the table style of the lists and exports.
const QStringList &htmlPageHead();
// Every line break of the text (CR LF, LF or CR alone) becomes one
// replacement.
QString oneLine(const QString &text, const QString &replacement);
// Every \ / : ? * ^ " < > | ( ) replaced by the replacement.
QString cleanFileName(const QString &text, const QString &replacement = QString());
// False when the text holds a blank or one of \ / : ? * ^ " < > | -.
bool isValidName(const QString &text);

// The path with "/" appended unless it already ends with "/" or "\".
QString addBackslash(const QString &path);
// The text before the last "/" or "\"; the whole text when it has none.
QString getFolder(const QString &path);
// The folder part (wantFolder) or the file part of a path.
QString getPathPart(const QString &path, bool wantFolder);

// Writes the text as Windows-1252 bytes; with append, adds it at the end,
// after CR LF when the file already holds bytes. No line break follows the
// text. Throws SedimoError when the file cannot be written.
void writeTextFile(const QString &text, const QString &path, bool append = false);
// The text of a text file of unknown origin (written by this program, by
// hand, by a spreadsheet). A byte-order mark decides: UTF-16 LE, UTF-16 BE
// or UTF-8, the mark itself dropped. Without one the bytes are UTF-8 when
// they are valid UTF-8 and every character read so is plausible (Latin,
// general punctuation or a character Windows-1252 holds; no C1 control),
// else Windows-1252: a Windows-1252 text such as "Spaß…" is valid UTF-8
// by chance but reads as no Latin text. A Windows-1252 letter directly
// before punctuation, a symbol or a digit ("Bereich Ä–C", "Raum Ä²") is
// valid UTF-8 by chance too and reads as a letter beyond Latin-1 ("Ė"): such
// bytes are Windows-1252 unless the text also holds a sign of UTF-8 (a
// Latin-1 letter such as "ä", or a character of three or four bytes such as
// "–"). So BOM-less UTF-8 whose only non-ASCII letters are such letters
// ("Wrocław" alone) is read as Windows-1252.
QString decodeText(const QByteArray &bytes);
// The whole file read as decodeText reads it. Throws SedimoError 53 when the
// file is missing and 75 when it cannot be read.
QString readTextFile(const QString &path);

// The parts between the delimiters (empty parts kept); no part for an empty
// text, the whole text for an empty delimiter.
QStringList splitToArray(const QString &text, const QString &delimiter);
// The elements' texts joined by the delimiter; when find and replacement are
// both given, find is replaced inside every element first (to escape the
// delimiter). Registers with the error reporter.
QString unsplitArray(const QList<FieldValue> &list, const QString &delimiter,
                     const QString &find = QString(), const QString &replacement = QString());
QString unsplitArray(const QStringList &list, const QString &delimiter,
                     const QString &find = QString(), const QString &replacement = QString());
// lowerBound + the position of the first matching element, lowerBound - 1
// when none matches. An object is compared only with objects (identity),
// anything else only with non-objects (field-value equality).
qint32 indexInArray(const FieldValue &value, const QList<FieldValue> &list, qint32 lowerBound = 0);
// -1 without further arguments; a list as first further argument is
// searched itself, else the further arguments are.
qint32 indexInList(const FieldValue &value, const QList<FieldValue> &further);

// Marks "no upper index given" for removeFromLongArray.
constexpr qint32 NoUpperIndex = std::numeric_limits<qint32>::min();
// Moves elements index + 1 ... upperIndex down one place and sets the element
// at upperIndex to fill. An upper index below index means the last element.
// Throws SedimoError 9 for indexes outside the list.
void removeFromLongArray(QList<qint32> &list, qint32 index, qint32 upperIndex = NoUpperIndex,
                         qint32 fill = 0);

} // namespace mStringFunctions
