#pragma once

// The words of `pdftotext -bbox` with their boxes in millimetres from the
// printable area of a page with the given margin, and their page.
#include <QList>
#include <QRegularExpression>
#include <QString>

struct PdfWord
{
    QString text;
    double x, y, x2;
    int page;
};

inline QList<PdfWord> pdfWordsOf(const QString &bbox, double marginMm)
{
    QList<PdfWord> out;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"[\\d.]+\">([^<]*)</word>"));
    int page = 0;
    for (const QString &line : bbox.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const auto m = word.match(line);
        if (!m.hasMatch())
            continue;
        auto mm = [&](int i) { return m.captured(i).toDouble() * 25.4 / 72 - marginMm; };
        out.append({m.captured(4), mm(1), mm(2), mm(3), page});
    }
    return out;
}

// The pictures of `pdfimages -list`, each with its page and its painted
// size in millimetres (pixels / ppi), in the order listed.
struct PdfImage
{
    int page;
    double widthMm, heightMm, ppi;
};

inline QList<PdfImage> pdfImagesOf(const QString &list)
{
    QList<PdfImage> out;
    for (const QString &line : list.split(QLatin1Char('\n'))) {
        const QStringList c = line.simplified().split(QLatin1Char(' '));
        if (c.size() < 14 || c[2] != QLatin1String("image"))
            continue;
        const double xppi = c[12].toDouble(), yppi = c[13].toDouble();
        out.append({c[0].toInt(), c[3].toDouble() / xppi * 25.4, c[4].toDouble() / yppi * 25.4,
                    xppi});
    }
    return out;
}
