// Meeting records and the records a source is linked to, in the document
// window.
#include "frmRtf.h"

#include "DiaryReport.h"
#include "ReportTexts.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_sourcelinks.h"
#include "core_ui/RichTextSink.h"

namespace {
// The label of a link kind's line, with the configured terms.
QString linkLabel(qint32 kind)
{
    switch (kind) {
    case 391:
        return QStringLiteral("Befund");
    case 392:
        return QStringLiteral("Fund");
    case 393:
        return QStringLiteral("Komplex");
    case 394:
        return Module1::ncSchnitt();
    case 395:
        return QStringLiteral("Einzelfund");
    case 396:
        return Module1::ncFlaeche() + QLatin1Char('/') + Module1::ncProfil();
    default:
        return Module1::ncNamePhase();
    }
}

// A column of the source list that is written as a field line: not the id,
// the scheme, the sort keys or the excavation's name the search orders by.
bool isSourceField(const QString &upperName)
{
    for (const char *part : {"ID", "ASGZEIT", "SORT1", "SORT2", "SORT3", "ASGTXT"})
        if (upperName.contains(QLatin1String(part)))
            return false;
    return true;
}

QString textOf(const FieldValue &v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

} // namespace

void frmRtf::schreibeQuellBezugRTF(qint32 quelleID, bool boldCaption, bool meetingCaption)
{
    RichTextSink &s = sink();
    bool captionWritten = false;
    for (qint32 kind = 391; kind <= 397; ++kind) {
        Recordset r = Navigation::executeSQL(mDBHelper::getQuellBezugSQL(quelleID, kind));
        if (!r.isOpen())
            continue;
        QStringList items;
        for (; !r.isEOF(); r.moveNext()) {
            // Single finds and areas stand under their group's or trench's
            // number.
            items << (r.fieldCount() > 1
                          ? textOf(r.field(0)) + QLatin1Char('-') + textOf(r.field(1))
                          : textOf(r.field(0)));
        }
        r.close();
        if (items.isEmpty())
            continue;
        s.setSelFontSize(11);
        s.setSelBold(false);
        if (!captionWritten) {
            if (boldCaption)
                s.setSelBold(true);
            s.selText(meetingCaption ? QStringLiteral("Lage und Befunde:")
                                     : QStringLiteral("Inhalt:"));
            s.setSelBold(false);
            captionWritten = true;
        }
        s.selText(QLatin1Char('\t') + linkLabel(kind) + QStringLiteral(": ") +
                  items.join(QStringLiteral(", ")) + QStringLiteral("\r\n"));
    }
}

bool frmRtf::RTFBesprechungAusgabe(Recordset rows, qint32 BespNr)
{
    return RTFBesprechungAusgabe(rows, QString::number(BespNr));
}

bool frmRtf::RTFBesprechungAusgabe(Recordset &rs, const QString &Nummer)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function RTFBesprechungAusgabe(Rs As "
                                              "ADODB.Recordset, Nummer As String) As Boolean"));
    RichTextSink &s = sink();
    return runReport(scope, rs, QStringLiteral("Besprechung Nummer ") + Nummer, [&] {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString name = rs.fieldInfo(i).name;
            const QString upper = name.toUpper();
            if (upper.contains(QLatin1String("ID")) || upper.contains(QLatin1String("ASGZEIT"))) {
                if (!upper.contains(QLatin1String("QUELLEID")))
                    continue;
                scope.step([&] { schreibeQuellBezugRTF(recordIdOf(rs.field(i)), true, true); });
                if (scope.left())
                    return false;
                continue;
            }
            QString value = DiaryReport::valueText(rs.field(i), false);
            if (value.isEmpty())
                continue;
            s.setSelFontSize(11);
            s.setSelBold(true);
            if (name.contains(QLatin1String("Lage")) || name.contains(QLatin1String("Befunde")) ||
                name.contains(QLatin1String("Interpretation"))) {
                // A text block below its caption, with its own line breaks.
                s.selText(name + QStringLiteral(" \r\n"));
                s.setSelBold(false);
                value[0] = value.at(0).toUpper();
                s.selText(value);
            } else {
                s.selText(name + QStringLiteral(": \t"));
                s.setSelBold(false);
                s.selText(continuedValue(value));
            }
            s.selText(QStringLiteral("\r\n\r\n"));
        }
        return true;
    });
}

bool frmRtf::RTFQuellenAusgabe(Recordset &rs, bool showThumbs, const QString &FirstLine)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function RTFQuellenAusgabe(Rs As "
                                              "ADODB.Recordset, showThumbs As Boolean, FirstLine "
                                              "As String) As Boolean"));
    RichTextSink &s = sink();
    // Thumbnails of every category.
    const QStringList categories{QStringLiteral("-1")};
    ReportRunInput input;
    input.emptyOnlyAtBothEnds = true;
    input.callersRecordset = true;
    input.firstLine = FirstLine;
    return runReport(
        scope, rs, QStringLiteral("Quellen der ") + excavationTitle(),
        [&] {
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QString name = rs.fieldInfo(i).name;
                const QString upper = ReportTexts::upperName(name);
                if (isSourceField(upper)) {
                    if (name.contains(QLatin1String("Herkunft"))) {
                        // The description stands above the origin.
                        QString description;
                        scope.step([&] {
                            description = Navigation::getQuellBeschreibung(
                                recordIdOf(ReportTexts::column(rs, QStringLiteral("ID"))));
                        });
                        if (scope.left())
                            return false;
                        if (!description.isEmpty()) {
                            s.selText(QStringLiteral("Beschreibung: \t") +
                                      continuedValue(description));
                            s.setSelBold(false);
                            s.selText(QStringLiteral("\r\n"));
                        }
                    }
                    const QString value = DiaryReport::valueText(rs.field(i), false);
                    if (value.isEmpty())
                        continue;
                    s.setSelFontSize(11);
                    if (name.contains(QLatin1String("Bezeichnung")))
                        s.setSelBold(true);
                    s.selText(name + QStringLiteral(": \t") + continuedValue(value));
                    s.setSelBold(false);
                    s.selText(QStringLiteral("\r\n"));
                } else if (upper.contains(QLatin1String("ID"))) {
                    scope.step([&] {
                        const qint32 id = recordIdOf(rs.field(i));
                        schreibeQuellBezugRTF(id, false, false);
                        if (showThumbs)
                            drawThumbsToRTF(id, 0, categories, true, false);
                    });
                    if (scope.left())
                        return false;
                }
            }
            return true;
        },
        input);
}
