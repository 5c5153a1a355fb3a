/*
 * Builds the texts of the catalogues from field values and records, without keeping any state
 * between calls. Record-based functions find their columns through columnIndex, which compares
 * names in upper case; the others work on values or texts already read. Numbers pass through
 * GermanFormat, and coordinate serves both the coordinate lines and the mean of bodyHeight. Texts
 * with several lines are split at the shared lineBreak pattern and joined again in the form the
 * block or row layout needs.
 */
#include "reports/ReportTexts.h"

#include "core/db/SqlDialect.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Navigation_values.h"
#include "core/db/Recordset.h"
#include "core/SedimoError.h"
#include "core/mHelper.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace ReportTexts {

namespace {

const QRegularExpression &lineBreak()
{
    // CR LF stands first so that the pair counts as one break; with CR first, "a\r\nb" would split
    // into three parts.
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

// Null and non-numbers count as no year.
qint32 year(const FieldValue &v)
{
    bool ok = false;
    const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
    return ok ? qint32(std::llround(d)) : 0;
}

// A missing column gives a default value here, where column() raises an error, so coordinateLine
// also works on records without the coordinate columns.
FieldValue fieldOf(const Recordset &rs, const char *upper)
{
    const int i = columnIndex(rs, QString::fromLatin1(upper));
    return i < 0 ? FieldValue() : rs.field(i);
}

} // namespace

QString valueText(const FieldValue &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    if (v.isDate()) {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight counts as no time and prints the date alone.
        return dt.time() == QTime(0, 0) ? GermanFormat::date(dt.date())
                                          : GermanFormat::dateTime(dt);
    }
    if (v.isNumber())
        return GermanFormat::number(v.toDouble());
    return v.toString();
}

QString coordinate(const FieldValue &v)
{
    bool ok = false;
    const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
    // The shortest decimal form of the stored double, rounded on its decimal
    // digits: 0.125 is stored exactly and goes to "0,12".
    QString plain = QString::number(ok ? d : 0.0, 'f', QLocale::FloatingPointShortest);
    plain.replace(QLatin1Char('.'), QLatin1Char(','));
    QString out = GermanFormat::roundDecimal(plain, 2);
    if (out.isEmpty())
        out = GermanFormat::number(0.0, 2);
    // Pads to two decimals: "12" becomes "12,00", and "12,5" has one digit after the comma and
    // gets one zero, "12,50".
    const int comma = out.indexOf(QLatin1Char(','));
    if (comma < 0)
        out += QStringLiteral(",00");
    else
        out += QString(2 - (out.size() - comma - 1), QLatin1Char('0'));
    // A small negative such as -0.001 can round to a signed zero. Testing after the padding leaves
    // one form to compare.
    if (out == QStringLiteral("-0,00"))
        out = QStringLiteral("0,00");
    return out;
}

QString datingText(const QString &text, const FieldValue &from, const FieldValue &to)
{
    if (text.isEmpty())
        return QString();
    const qint32 a = year(from), b = year(to);
    // Equal years are printed once: 1250 and 1250 skip this range and take the single-year form
    // below.
    if (a != 0 && b != 0 && b != a)
        return text + QStringLiteral(", ") + mHelper::formatYear(a) + QStringLiteral(" bis ")
               + mHelper::formatYear(b);
    if (a != 0)
        return text + QStringLiteral(", ") + mHelper::formatYear(a);
    if (b != 0)
        return text + QStringLiteral(", ") + mHelper::formatYear(b);
    return text;
}

QString coordinateLine(const Recordset &rs)
{
    const FieldValue rechts = fieldOf(rs, "FNDKOORDRECHTS");
    const FieldValue x = fieldOf(rs, "FNDKOORDX");
    const FieldValue hueNN = fieldOf(rs, "FNDKOORDHUENN");
    // isEmpty also counts 0 as not given, so an easting of 0 falls through to the local
    // coordinates. Once a branch is chosen, its partner values are printed even when Null, as
    // "0,00".
    if (!isEmpty(rechts))
        return QStringLiteral("Gauß-Krüger: Rechtswert: ") + coordinate(rechts)
               + QStringLiteral(" Hochwert: ") + coordinate(fieldOf(rs, "FNDKOORDHOCH"))
               + QStringLiteral(" Höhe u.NN: ") + coordinate(hueNN);
    if (!isEmpty(x)) {
        QString line = QStringLiteral("Lokale Koordinaten: Rechtswert: ") + coordinate(x)
                       + QStringLiteral(" Hochwert: ") + coordinate(fieldOf(rs, "FNDKOORDY"));
        if (!isEmpty(hueNN))
            return line + QStringLiteral(" Höhe u.NN: ") + coordinate(hueNN);
        return line + QStringLiteral(" Niv-Höhe: ") + coordinate(fieldOf(rs, "FNDKOORDZ"));
    }
    if (!isEmpty(hueNN))
        return QStringLiteral("Höhe u.NN: ") + coordinate(hueNN);
    return QString();
}

QString material(const QString &text)
{
    // The length is tested before the separators are cut: "Ton" gives "", while "Ton, , " has
    // seven characters and gives "Ton".
    if (text.size() <= 3)
        return QString();
    QString out = text;
    for (int i = 0; i < 2 && out.endsWith(QStringLiteral(", ")); ++i)
        out.chop(2);
    return out;
}

QString upperName(const QString &name)
{
    QString out = name;
    // Converting each QChar alone keeps the length; QString::toUpper would turn "ß" into "SS", and
    // such a column name would no longer match.
    for (QChar &c : out)
        c = c.toUpper();
    return out;
}

bool isColumn(const QString &name, const QString &upper)
{
    // `upper` is not converted itself, so it must be passed in upper case; otherwise only an exact
    // match is found.
    return name == upper || upperName(name) == upper;
}

int columnIndex(const Recordset &rs, const QString &upper)
{
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (isColumn(rs.fieldInfo(i).name, upper))
            return i;
    return -1;
}

FieldValue column(const Recordset &rs, const QString &upper)
{
    const int i = columnIndex(rs, upper);
    // When the index is -1, asking the recordset by name leaves the error for the missing column
    // to it.
    return i < 0 ? rs.field(upper) : rs.field(i);
}

qint32 scheme(const Recordset &rs)
{
    return Module1::nzLong(column(rs, QStringLiteral("ASGZEIT")));
}

QString upperFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString out = text;
    out[0] = out[0].toUpper();
    return out;
}

QString tabbedLines(const QString &text)
{
    // "a\nb" becomes "a\r\n\tb". A break at the end of the text is kept too and leaves a tab after
    // it.
    return text.split(lineBreak()).join(QStringLiteral("\r\n\t"));
}

QString blockValue(const QString &text)
{
    return upperFirst(tabbedLines(text));
}

QString rowValue(const QString &text, const QString &joint)
{
    // Empty lines are not dropped: "a\n\nb" with the joint ". " gives "A. . b".
    return upperFirst(text.split(lineBreak()).join(joint));
}

QString yearsText(qint32 from, qint32 to)
{
    // The span ignores the order of the years, but century and third below are taken from `to`.
    const qint32 span = from > to ? from - to : to - from;
    const bool fourDigits = to >= 1000 && to <= 9999;
    if (fourDigits && (span == 32 || span == 33)) {
        // The third of the end year within its century; years ending in 00
        // to 32 belong to the first third as well.
        const qint32 third = qMax(1, (to % 100) / 33);
        // For 1233 to 1266 the span is 33, 66 / 33 is 2 and 1266 / 100 + 1 is 13: "13.
        // Jahrhundert, 2. Drittel".
        return QString::number(to / 100 + 1) + QStringLiteral(". Jahrhundert, ")
               + QString::number(third) + QStringLiteral(". Drittel");
    }
    // 1200 to 1299 gives "13. Jahrhundert"; 1201 to 1300 spans 99 years as well but crosses the
    // hundred and stays "1201 - 1300".
    if (fourDigits && span == 99 && from / 100 == to / 100)
        return QString::number(to / 100 + 1) + QStringLiteral(". Jahrhundert");
    return QString::number(from) + QStringLiteral(" - ") + QString::number(to);
}

namespace {

// A stored height in cm: Null and "" are 0; "." or "," as decimal mark.
QString heightDigits(const FieldValue &v)
{
    if (v.isNull() || v.isEmpty())
        return QStringLiteral("0");
    if (v.isNumber())
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    QString text = v.toString().trimmed();
    if (text.isEmpty())
        return QStringLiteral("0");
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    text.toDouble(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(QStringLiteral("frmRtf"));
    return text;
}

} // namespace

QString bodyHeight(const FieldValue &from, const FieldValue &to)
{
    const double low = heightDigits(from).toDouble();
    double high = heightDigits(to).toDouble();
    // Written as a negation so that NaN, which fails every comparison, ends here too.
    if (!(low > 0))
        return QStringLiteral("---");
    // A missing or reversed upper value would print a negative range.
    if (high < low)
        high = low;
    bool ok = false;
    QString half = GermanFormat::roundDecimal(
        QString::number((high - low) / 2, 'f', QLocale::FloatingPointShortest)
            .replace(QLatin1Char('.'), QLatin1Char(',')),
        0, &ok);
    if (!ok || half.isEmpty() || half == QStringLiteral("-0"))
        half = QStringLiteral("0");
    // Dividing the sum by 200 takes the mean and turns cm into m. For 160 and 170 the mean is 330
    // / 200 = 1.65 and half the range is 5: "1,65 m +/- 5 cm".
    return coordinate(FieldValue((low + high) / 200)) + QStringLiteral(" m +/- ") + half
           + QStringLiteral(" cm");
}

QString printablePart(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString rest = text;
    // The three underscores must be directly followed by a line break; at the very end of the text
    // they cut nothing.
    static const QRegularExpression cut(QStringLiteral("___(\r\n|\r|\n)"));
    const QRegularExpressionMatch m = cut.match(rest);
    const bool all = m.hasMatch();
    if (all)
        rest = rest.left(m.capturedStart());
    QString out;
    for (QString line : rest.split(lineBreak())) {
        // With a cut mark every line before it is kept, blank ones included; without one,
        // "*a\nb\n*c" gives "a\r\nc\r\n".
        if (all || line.startsWith(QLatin1Char('*')) || line.startsWith(QStringLiteral("\t*"))) {
            line.remove(QLatin1Char('*'));
            out += line + QStringLiteral("\r\n");
        }
    }
    return out;
}

bool isEmpty(const FieldValue &v)
{
    return Navigation::isEmptyValue(v);
}

QString termAlias(const QString &term)
{
    return SqlDialect::forTarget(SqlDialect::Target::Jet).quoteIdentifier(term);
}

} // namespace ReportTexts
