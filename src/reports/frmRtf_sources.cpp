// Meeting records and the records a source is linked to, in the document
// window.
#include "frmRtf.h"

#include "BatchedLookup.h"
#include "DiaryReport.h"
#include "ReportTexts.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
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

// The items of a linked record from its row, from the column first on:
// single finds and areas stand under their group's or trench's number.
QString linkItem(const Recordset &r, int first)
{
    return r.fieldCount() > first + 1
               ? textOf(r.field(first)) + QLatin1Char('-') + textOf(r.field(first + 1))
               : textOf(r.field(first));
}

constexpr qint32 kFirstLinkKind = 391;
constexpr int kLinkKinds = 7;
// The items of a source's linked records, one list per kind from 391 on.
using LinkItems = QList<QStringList>;

// One line per kind that has links, after a tab, under the caption
// ("Inhalt:" or "Lage und Befunde:"), which stands once.
void writeLinkLines(RichTextSink &s, const LinkItems &items, bool boldCaption,
                    bool meetingCaption)
{
    bool captionWritten = false;
    for (int k = 0; k < items.size(); ++k) {
        if (items.at(k).isEmpty())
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
        s.selText(QLatin1Char('\t') + linkLabel(kFirstLinkKind + k) + QStringLiteral(": ") +
                  items.at(k).join(QStringLiteral(", ")) + QStringLiteral("\r\n"));
    }
}

// Sources read together: the source list asks for a source's description
// and links a batch of sources at a time, not with eight queries per source.
constexpr int kSourceBatch = 200;

QHash<qint32, QString> descriptionsOf(const QList<qint32> &ids)
{
    QVariantList binds;
    const QString list = boundIdList(ids, &binds);
    QHash<qint32, QString> out;
    Recordset r = Navigation::executeSQL(
        QStringLiteral("SELECT QuelleID, Beschreibung FROM tbQuelle WHERE QuelleID IN ") + list,
        binds);
    for (; r.isOpen() && !r.isEOF(); r.moveNext())
        out.insert(Module1::nzLong(r.field(0)), Module1::nzValue(r.field(1)).toString());
    r.close();
    return out;
}

QHash<qint32, LinkItems> linksOf(const QList<qint32> &ids)
{
    QHash<qint32, LinkItems> out;
    for (qint32 id : ids)
        out.insert(id, LinkItems(kLinkKinds));
    for (int k = 0; k < kLinkKinds; ++k) {
        QVariantList binds;
        boundIdList(ids, &binds);
        Recordset r = Navigation::executeSQL(
            mDBHelper::getQuellBezugBatchSQL(kFirstLinkKind + k, int(ids.size())), binds);
        for (; r.isOpen() && !r.isEOF(); r.moveNext())
            out[Module1::nzLong(r.field(0))][k] << linkItem(r, 1);
        r.close();
    }
    return out;
}

// The ids of the rows' column "ID" from the first row on; none when a row
// holds no whole number there (the writer then reports it at that row).
QList<qint32> sourceIdsOf(const Recordset &rs)
{
    QList<qint32> ids;
    if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()) ||
        ReportTexts::columnIndex(rs, QStringLiteral("ID")) < 0)
        return ids;
    Recordset c = rs.clone();
    c.moveFirst();
    try {
        for (; !c.isEOF(); c.moveNext())
            ids << recordIdOf(ReportTexts::column(c, QStringLiteral("ID")));
    } catch (const std::exception &) {
        return {};
    }
    return ids;
}

} // namespace

void frmRtf::schreibeQuellBezugRTF(qint32 quelleID, bool boldCaption, bool meetingCaption)
{
    writeLinkLines(sink(), linksOf({quelleID}).value(quelleID), boldCaption, meetingCaption);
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
    BatchedLookup<QString> descriptions(kSourceBatch, descriptionsOf);
    BatchedLookup<LinkItems> links(kSourceBatch, linksOf);
    const QList<qint32> ids = sourceIdsOf(rs);
    descriptions.expect(ids);
    links.expect(ids);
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
                            description = descriptions.value(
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
                        // The linked records under "Inhalt:" in plain type.
                        writeLinkLines(s, links.value(id), false, false);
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
