/*
 * Extracts code, id, source and the mark for a new entry from the HIDDENDATA line in a page's
 * HTML. parse finds the marker, cuts out the value up to the line end and splits it at the first
 * three semicolons. Any missing part or value out of range gives nullopt, so a caller never gets a
 * half-filled record.
 */
#include "FuPuHiddenData.h"

namespace {

// Ten of the 23 characters are the marker itself; the other 13 are skipped without being compared.
constexpr int kFuPuValueOffset = 23; // from the marker's first character
constexpr int kFuPuIdLabel = 3;      // "ID="
constexpr int kFuPuSourceLabel = 7;  // "Quelle="

bool fuPuHasControlCharacter(const QString &text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

QString FuPuHiddenData::prefixed(const QString &code, const QString &source)
{
    // The source is compared with its letter case: "m" turns "12" into "MKZ 12", while "M" or an
    // unknown source leaves the code as it is.
    if (source == QLatin1String("m"))
        return QStringLiteral("MKZ ") + code;
    if (source == QLatin1String("b"))
        return QStringLiteral("DKZ ") + code;
    if (source == QLatin1String("o"))
        return QStringLiteral("AKZ ") + code;
    return code;
}

std::optional<FuPuHiddenData> FuPuHiddenData::parse(const QString &innerHtml)
{
    const qsizetype marker = innerHtml.indexOf(QLatin1String("HIDDENDATA"), 0, Qt::CaseInsensitive);
    if (marker < 0)
        return std::nullopt;
    const qsizetype start = marker + kFuPuValueOffset;
    if (start > innerHtml.size())
        return std::nullopt;
    const qsizetype end = innerHtml.indexOf(QLatin1Char('\n'), start);
    if (end < 0)
        return std::nullopt;
    // For example "A 12;ID=45;Quelle=m;NEU" has its semicolons at 4, 10 and 19, which gives id 45,
    // source "m", code "MKZ A 12" and a new entry.
    const QString value = innerHtml.mid(start, end - start);

    const qsizetype first = value.indexOf(QLatin1Char(';'));
    if (first < 0)
        return std::nullopt;
    const qsizetype idStart = first + 1 + kFuPuIdLabel;
    // The search starts behind the label, whose text is skipped by length and not checked. The
    // size test covers a value that ends within the label.
    const qsizetype second = idStart <= value.size() ? value.indexOf(QLatin1Char(';'), idStart) : -1;
    if (second < 0)
        return std::nullopt;
    const qsizetype sourceStart = second + 1 + kFuPuSourceLabel;
    const qsizetype third =
        sourceStart <= value.size() ? value.indexOf(QLatin1Char(';'), sourceStart) : -1;
    if (third < 0)
        return std::nullopt;

    const QString idText = value.mid(idStart, second - idStart);
    bool isNumber = !idText.isEmpty();
    // Plain digits are required because toInt would also take a sign or surrounding blanks, as in
    // "+5". toInt then clears isNumber when the number does not fit.
    for (QChar c : idText)
        isNumber = isNumber && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const qint32 id = isNumber ? idText.toInt(&isNumber) : 0;
    if (!isNumber || id <= 0)
        return std::nullopt;

    FuPuHiddenData data;
    const QString code = value.left(first);
    data.source = value.mid(sourceStart, third - sourceStart);
    data.code = prefixed(code, data.source);
    // Emptiness is tested on the bare code, since a prefix would hide it; the length is tested
    // with the prefix, as that is the text kept.
    if (code.isEmpty() || fuPuHasControlCharacter(code) || data.code.size() > MaxCodeLength)
        return std::nullopt;
    data.id = id;
    // A code may itself hold "NEU" ("NEUSTADT 5"): only the fields after it
    // mark a new entry.
    data.isNew = value.mid(first + 1).contains(QLatin1String("NEU"), Qt::CaseSensitive);
    return data;
}
