/*
 * Writes the burials of a feature as labelled lines at the caret. SchreibeBestattung reads all
 * burials, fetches their figure references in one query, builds the whole text and hands it to the
 * sink in a single call. Texts of selection entries and the answer whether the figure table exists
 * are kept in the object, so a run over many features does not ask for them again. A feature
 * without burials writes nothing and still returns true.
 */
#include "reports/BurialSection.h"

#include "core/FieldValue.h"
#include "core/Module1_schema_flags.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/RichTextSink.h"
#include "excavation/BurialRecord.h"
#include "reports/CatalogueLookups.h"
#include "reports/ReportContext.h"
#include "reports/ReportTexts.h"

namespace {


// A free-text value of the block: its printable part ("---" when there is
// none), continuation lines starting at the tab stop.
QString burialNoteValue(const FieldValue &v)
{
    const QString part = BurialSection::SplitIlvanaKommentar(ReportTexts::valueText(v));
    return part.isEmpty() ? QStringLiteral("---") : ReportTexts::tabbedLines(part);
}

} // namespace

QString BurialSection::SplitIlvanaKommentar(const QString &text)
{
    return ReportTexts::printablePart(text);
}

// Two cases are kept apart: "-" when no entry has this id, "nicht benannt" when the entry exists
// without a text. Both are stored like a normal text, so a missing id costs one query only; a
// later change to the entry is not picked up by this object.
QString BurialSection::lookupText(qint32 id)
{
    auto it = m_lookups.constFind(id);
    if (it != m_lookups.constEnd())
        return *it;
    Recordset rs = catalogueRows(
        QStringLiteral("SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = ?"), {id});
    QString text = QStringLiteral("-");
    if (!rs.isEOF()) {
        text = ReportTexts::valueText(rs.field(0));
        if (text.isEmpty())
            text = QStringLiteral("nicht benannt");
    }
    m_lookups.insert(id, text);
    return text;
}

QString BurialSection::getAbbildungenText(qint32 burialId)
{
    // The table need not exist in every database, and figureText queries it without a check of its
    // own.
    if (!Module1::tableExists(QStringLiteral("Ilvana_Liste")))
        return QString();
    return figureText(burialId);
}

QString BurialSection::figureText(qint32 burialId)
{
    Recordset rs = catalogueRows(QStringLiteral("SELECT BestID, SK, Geb, FotoAn, FotoBfnd FROM "
                                                "Ilvana_Liste WHERE BestID = ?"),
                                 {QString::number(burialId)});
    // Only the first row counts when a burial has several.
    return rs.isEOF() ? QString() : figureLine(rs);
}

// Expects the burial id in field 0 and the four references after it, the column order both
// statements here use. An empty reference keeps its place: 3, nothing, 7, nothing gives "3, -, 7,
// -".
QString BurialSection::figureLine(const Recordset &rs)
{
    QStringList values;
    for (int i = 1; i <= 4; ++i) {
        const QString v = ReportTexts::valueText(rs.field(i));
        values << (v.isEmpty() ? QStringLiteral("-") : v);
    }
    return QStringLiteral("\r\nAbb.:\t") + values.join(QStringLiteral(", ")) + QStringLiteral("\r\n");
}

bool BurialSection::SchreibeBestattung(qint32 bfnId)
{
    Recordset rs = catalogueRows(QStringLiteral("SELECT BestattungID, BestattName, Erhaltung, "
                                                "GeschlechtBestimmung, AlterFN, AlterInMonatenVon, "
                                                "AlterInMonatenBis, KHoeheVon, KHoeheBis, SchaedelFT, "
                                                "Skelett, Bemerkungen FROM tbBestattungen WHERE "
                                                "BfnID = ? ORDER BY BestattName"),
                                 {bfnId});
    if (rs.isEOF())
        return true;
    const bool several = rs.recordCount() > 1;
    QString feature;
    if (several) {
        // The feature number is needed only to tell several burials apart, so a single burial
        // saves this query.
        Recordset nr = catalogueRows(QStringLiteral("SELECT BfnNr FROM tbBefund WHERE BfnID = ?"),
                                     {bfnId});
        feature = nr.isEOF() ? QString() : ReportTexts::valueText(nr.field(0));
    }
    // The figure references of all the feature's burials in one statement.
    QHash<QString, QString> figureLines;
    // Asked once per object; an empty optional means not asked yet, which differs from a stored
    // false.
    if (!m_hasFigureTable)
        m_hasFigureTable = Module1::tableExists(QStringLiteral("Ilvana_Liste"));
    if (*m_hasFigureTable) {
        QVariantList ids;
        QStringList marks;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            // The ids are bound as text, the form in which they also serve as keys of figureLines.
            // The list has at least one mark, because a feature without burials has already
            // returned.
            ids << QString::number(Module1::nzLong(rs.field(0)));
            marks << QStringLiteral("?");
        }
        Recordset f = catalogueRows(QStringLiteral("SELECT BestID, SK, Geb, FotoAn, FotoBfnd FROM "
                                                   "Ilvana_Liste WHERE BestID IN (")
                                        + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                    ids);
        for (; !f.isEOF(); f.moveNext()) {
            const QString id = ReportTexts::valueText(f.field(0));
            // The first row for a burial wins, as in figureText.
            if (!figureLines.contains(id))
                figureLines.insert(id, figureLine(f));
        }
        // Collecting the ids left the recordset at its end; without this step the loop below would
        // write no burial.
        rs.moveFirst();
    }
    QString text;
    for (; !rs.isEOF(); rs.moveNext()) {
        // Feature 12 with a burial named A gets the heading "12-A".
        if (several)
            text += feature + QLatin1Char('-') + ReportTexts::valueText(rs.field(1))
                    + QStringLiteral("\r\n");
        const QString height = ReportTexts::bodyHeight(rs.field(7), rs.field(8));
        // The months are cut to 16 bits, so only values up to 32767 come through unchanged.
        QString age = Burial::calcMonate(qint16(Module1::nzLong(rs.field(5))),
                                         qint16(Module1::nzLong(rs.field(6))));
        if (age.isEmpty())
            age = QStringLiteral("---");
        text += QStringLiteral("Erhaltung:\t") + burialNoteValue(rs.field(2)) + QStringLiteral("\r\n");
        text += QStringLiteral("Geschlecht:\t") + lookupText(Module1::nzLong(rs.field(3)))
                + QStringLiteral("\r\n");
        text += QStringLiteral("Alter:\t") + lookupText(Module1::nzLong(rs.field(4)))
                + QStringLiteral(", ") + age + QStringLiteral("\r\n");
        text += QStringLiteral("Körperhöhe:\t") + height + QStringLiteral("\r\n");
        // Two values under one label: the second line starts with a tab to stand below the first.
        text += QStringLiteral("Pathologie:\t") + burialNoteValue(rs.field(9))
                + QStringLiteral("\r\n\t") + burialNoteValue(rs.field(10)) + QStringLiteral("\r\n");
        text += QStringLiteral("Bemerkungen:\t") + burialNoteValue(rs.field(11))
                + QStringLiteral("\r\n");
        // A burial without references adds nothing here. Otherwise the line brings its own leading
        // break, which leaves a blank line after the remarks.
        text += figureLines.value(QString::number(Module1::nzLong(rs.field(0))));
    }
    m_ctx.sink().selText(text);
    return true;
}
