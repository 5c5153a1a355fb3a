/*
 * Holds program-wide run values and converts between typed text, numbers and display text. The
 * data folder is worked out on first reading unless setDataFolder fixed it before. The rows of the
 * last search are stored together with their kind, so a reader can tell what their ids belong to.
 * ValueTable keeps its cells in one flat list, and both forms of cell access go through the same
 * bounds check. The helpers for typed dates, times and numbers let FieldValue decide what counts
 * as numeric.
 */
#include "mHelper.h"

#include <algorithm>

#include "Navigation_lookup.h"
#include "SedimoError.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include <cmath>

namespace mHelper {
namespace {

// Built on first use, so that a call made during static initialisation still finds a constructed
// string.
QString &folderValue()
{
    static QString f;
    return f;
}

float g_frameMargin = 0.0F;

// The six feature switches are on from the start of the program.
bool g_modArchiv = true;
bool g_modRestaurierung = true;
bool g_modOracle = true;
bool g_modKartierung = true;
bool g_modFundstellen = true;
bool g_modMuseum = true;

ValueTable &searchRowsValue()
{
    static ValueTable t;
    return t;
}

// The number at the start of a text the way the old Val reading does it:
// blanks, tabs and line feeds are dropped, "." is the only decimal point, and
// reading stops at the first character that cannot continue the number.
double leadingNumber(const QString &text)
{
    // Blanks within the number vanish as well: "1 234" reads as 1234.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            s.append(c);
    qsizetype i = 0;
    const qsizetype n = s.size();
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps the ASCII ones
    // only.
    auto digitAt = [&](qsizetype k) { return k < n && s[k].isDigit() && s[k].unicode() < 128; };
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    const qsizetype mantStart = i;
    while (digitAt(i))
        ++i;
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (digitAt(i))
            ++i;
    }
    // A mantissa without a digit, such as "-" or ".", counts as 0, while ".5" goes on.
    if (i == mantStart || (i == mantStart + 1 && s[mantStart] == QLatin1Char('.')))
        return 0.0;
    qsizetype end = i;
    // The exponent counts only when a digit follows it: "2e" and "2e+" read as 2, "1d3" as 1000.
    // Until then end stays behind the mantissa.
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d')
                  || s[i] == QLatin1Char('D'))) {
        qsizetype k = i + 1;
        if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-')))
            ++k;
        if (digitAt(k)) {
            while (digitAt(k))
                ++k;
            end = k;
        }
    }
    // The conversion below knows no "d" as exponent sign, so it becomes "e" first.
    QString num = s.left(end);
    for (QChar &c : num)
        if (c == QLatin1Char('d') || c == QLatin1Char('D'))
            c = QLatin1Char('e');
    return QLocale::c().toDouble(num);
}

} // namespace

QString appTitle()
{
    return QStringLiteral("Sedimo1.6");
}

QString defaultDataFolder()
{
    // A relative folder is taken against the working folder at start, once:
    // the program's paths stay the same whatever folder it works in later.
    const QString env = qEnvironmentVariable("SEDIMO_DATA_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
    // Linux has no machine-wide writable folder: the data folder is per user.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QLatin1Char('/') + appTitle());
}

QString dataFolder()
{
    // An empty value means that no folder is fixed yet. Once one is kept, later changes to the
    // environment or the working folder have no effect.
    if (folderValue().isEmpty())
        folderValue() = defaultDataFolder();
    return folderValue();
}

QString dataFolderBs()
{
    return dataFolder() + QLatin1Char('/');
}

void setDataFolder(const QString &folder)
{
    // cleanPath also drops a trailing slash from any folder but the root, so that dataFolderBs
    // adds the only one.
    folderValue() = QDir::cleanPath(folder);
}

float frameMargin()
{
    return g_frameMargin;
}

void setFrameMargin(float twips)
{
    g_frameMargin = twips;
}

void initFrameMargin()
{
    // The margin of 200 twips made room for the thick window borders of one
    // generation of themed desktops; every other known system uses 80. Here
    // themes are always on and that generation does not exist, so the record
    // windows keep the 80 twips (about 5 pixels) of the usual systems rather
    // than a margin of 0 that would put their frames flush on the border.
    g_frameMargin = 80.0F;
}

bool modArchiv() { return g_modArchiv; }
void setModArchiv(bool on) { g_modArchiv = on; }
bool modRestaurierung() { return g_modRestaurierung; }
void setModRestaurierung(bool on) { g_modRestaurierung = on; }
bool modOracle() { return g_modOracle; }
void setModOracle(bool on) { g_modOracle = on; }
bool modKartierung() { return g_modKartierung; }
void setModKartierung(bool on) { g_modKartierung = on; }
bool modFundstellen() { return g_modFundstellen; }
void setModFundstellen(bool on) { g_modFundstellen = on; }
bool modMuseum() { return g_modMuseum; }
void setModMuseum(bool on) { g_modMuseum = on; }

void ValueTable::resize(int colLow, int colHigh, int rowLow, int rowHigh)
{
    // Tested before any member changes, so a refused call leaves the table as it was.
    if (colHigh < colLow || rowHigh < rowLow)
        throw SedimoError::outOfRange(QStringLiteral("mHelper"));
    m_colLow = colLow;
    m_rowLow = rowLow;
    m_cols = colHigh - colLow + 1;
    m_rows = rowHigh - rowLow + 1;
    // Old cells are not carried over: each resize starts with default-built values. The product is
    // formed in qsizetype, so that a large table does not overflow int.
    m_cells = QList<FieldValue>(qsizetype(m_cols) * m_rows);
}

void ValueTable::clear()
{
    // The high bounds become -1, below the low bounds of 0, so a loop from low to high does not
    // run and index refuses each cell.
    m_colLow = m_rowLow = m_cols = m_rows = 0;
    m_cells.clear();
}

qsizetype ValueTable::index(int col, int row) const
{
    if (col < m_colLow || col >= m_colLow + m_cols || row < m_rowLow || row >= m_rowLow + m_rows)
        throw SedimoError::outOfRange(QStringLiteral("mHelper"));
    // The cells lie row after row. With columns 0 to 2 and rows 1 to 4, cell (2, 3) is at (3 - 1)
    // * 3 + 2 = 8.
    return qsizetype(row - m_rowLow) * m_cols + (col - m_colLow);
}

FieldValue &ValueTable::at(int col, int row)
{
    // The reference points into the list, so it must not be kept across a resize or clear.
    return m_cells[index(col, row)];
}

const FieldValue &ValueTable::at(int col, int row) const
{
    return m_cells[index(col, row)];
}

const ValueTable &searchRows()
{
    return searchRowsValue();
}

namespace {
SearchRowsKind &searchRowsKindValue()
{
    static SearchRowsKind kind = SearchRowsKind::Unknown;
    return kind;
}
} // namespace

void setSearchRows(const ValueTable &rows, SearchRowsKind kind)
{
    // The table is copied, so the caller may change or drop its own afterwards. Rows and kind have
    // to be replaced together: a kind left from earlier rows would give the new ids a wrong
    // meaning.
    searchRowsValue() = rows;
    searchRowsKindValue() = kind;
}

SearchRowsKind searchRowsKind()
{
    return searchRowsKindValue();
}

QString formatYear(qint32 year)
{
    // Widened before negating, because the lowest qint32 has no positive counterpart in 32 bits.
    if (year < 0)
        return QString::number(-qint64(year)) + QStringLiteral(" v. Chr.");
    if (year > 0)
        return QString::number(year) + QStringLiteral(" n. Chr.");
    return QStringLiteral("0");
}

QString getDatierungText(qint32 datierungID, qint32 fromYear, qint32 toYear)
{
    QString years;
    // From -500 to 1200 gives "500 v. Chr. bis 1200 n. Chr."; two equal years or a single given
    // one appear once.
    if (fromYear != 0) {
        years = formatYear(fromYear);
        if (toYear != 0 && toYear != fromYear)
            years += QStringLiteral(" bis ") + formatYear(toYear);
    } else if (toYear != 0) {
        years = formatYear(toYear);
    }
    // Without an entry id the lookup is not asked and the years stand alone, which is an empty
    // text when both are 0.
    if (datierungID == 0)
        return years;
    const QString entry = Navigation::getAuswahlText(datierungID);
    return years.isEmpty() ? entry : entry + QStringLiteral(", ") + years;
}

bool isPostcodeText(const QString &text)
{
    if (text.isEmpty())
        return true;
    // The range is compared directly rather than through isDigit, which would let digits of other
    // scripts pass.
    return text.length() == 5 && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
           });
}

QString formatDateDigits(const QString &text)
{
    // "24121990" is cut into "24", "12" and "1990". A text that already reads as a date or holds a
    // point stays as typed.
    if (text.size() == 8 && FieldValue(text).isNumeric() && !FieldValue(text).toDateTime().isValid()
        && !text.contains(QLatin1Char('.')))
        return text.left(2) + QLatin1Char('.') + text.mid(2, 2) + QLatin1Char('.') + text.right(4);
    return text;
}

QString formatTimeDigits(const QString &text)
{
    if (!FieldValue(text).isNumeric() || FieldValue(text).toDateTime().isValid()
        || text.contains(QLatin1Char(':')))
        return text;
    // Once past the test above, "0930" gives "09:30" and "930" gives "9:30": the last two
    // characters are the minutes.
    if (text.size() == 4)
        return text.left(2) + QLatin1Char(':') + text.right(2);
    if (text.size() == 3)
        return text.left(1) + QLatin1Char(':') + text.right(2);
    return text;
}

QString toSQLNumber(const QString &text, bool keepComma)
{
    if (text.isEmpty() || !FieldValue(text).isNumeric())
        return QString();
    QString s = text;
    // With both signs present the points are dropped as grouping and the comma becomes the decimal
    // point, even when keepComma is set.
    if (s.contains(QLatin1Char('.')) && s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        return s;
    }
    if (keepComma)
        return s;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

QString padZeros(qint32 value, qint32 digits)
{
    const QString s = QString::number(value);
    // This also takes a digits value of 0 or below, so the fill that follows has a positive
    // length.
    if (s.size() >= digits)
        return s;
    return QString(digits - s.size(), QLatin1Char('0')) + s;
}

QString stripLeadingZeros(const QString &text, qint32 start)
{
    if (start < 1)
        throw SedimoError::invalidArgument(QStringLiteral("mHelper"));
    // A start beyond the end leaves an empty text. For "AB007" and start 3 the rest is "007" and
    // the result "7"; a rest of zeros alone gives "".
    const QString rest = text.mid(start - 1);
    qsizetype i = 0;
    while (i < rest.size() && rest[i] == QLatin1Char('0'))
        ++i;
    return rest.mid(i);
}

QString cutText(const QString &text, qint16 n)
{
    if (n < 0)
        throw SedimoError::invalidArgument(QStringLiteral("mHelper"));
    return text.size() > n ? text.left(n) : text;
}

bool isWholeNumber(const FieldValue &value)
{
    // This test has to come first: leadingNumber returns 0 for text without a number, and 0 would
    // pass as whole.
    if (!value.isNumeric())
        return false;
    const double d = leadingNumber(value.toString());
    // Infinity equals its own rounding, so it is ruled out separately.
    return std::isfinite(d) && d == std::round(d);
}

QStringList toStringArray(const QList<FieldValue> &values)
{
    QStringList out;
    out.reserve(values.size());
    for (const FieldValue &v : values)
        out.append(v.toString());
    return out;
}

} // namespace mHelper
