// The feature lists of the second list layout (K4K): a feature's own row and
// the rows of its trenches, complexes, find groups, photos and drawings.
#include "reports/mExportDB_k4k.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core/db/mDBHelper_texts.h"
#include "core/db/Recordset.h"
#include "core/mStringFunctions.h"
#include "reports/K4KListRun.h"
#include "core_ui/OutputRun.h"
#include "reports/mExportDB_bfnsub.h"
#include "reports/mExportDB_celltexts.h"

#include <QDateTime>
#include <QHash>
#include <QVariantList>

#include <optional>

namespace mExportDB {

namespace {

// Forms the rows of four lists: features, feature description sheets, complexes and finds, for one
// excavation or for all with id 0. Each list function hands runK4KList a main statement, a
// callback that reads the linked records once into lookups by id, and a callback that turns one
// row of the main query into list rows from these lookups. The row callbacks rely on the lookups
// being filled beforehand. Statements and row functions are tied together by column positions and
// names, so a change to a SELECT list must be followed in the function that reads it.
const QString kRowBreak = QStringLiteral("\r\n");
// Part of the cell values themselves and independent of the delimiter the caller passes to a list.
const QString kFillTab = QStringLiteral("\t");
// A cell with nothing to show: a blank in quotes.
const QString kBlankCell = QStringLiteral("\" \"");

// The column's text; "" for Null or an empty value.
QString cellSource(const Recordset &rs, int column)
{
    return Module1::nzValue(rs.field(column)).toString();
}
// By name, for the description sheet: its statement can come from the caller, and apart from the
// id in column 0 the order of its columns does not matter then.
QString cellSource(const Recordset &rs, const char *column)
{
    return Module1::nzValue(rs.field(QString::fromLatin1(column))).toString();
}

// A moment's cell ("" when there is none): the day, and with withTime the
// time of day unless it is midnight.
QString momentCell(const FieldValue &value, bool withTime)
{
    // Null, empty and unreadable values give a wholly empty cell, not the quoted blank other cells
    // use.
    if (value.isNull() || value.isEmpty())
        return QString();
    const QDateTime dt = value.toDateTime();
    if (!dt.isValid())
        return QString();
    // Without withTime the moment is set to midnight, which is what drops the time from the text:
    // 14:30 on some day is written like 00:00 on that day, as the day alone.
    return GermanFormat::generalDate(withTime ? dt : QDateTime(dt.date(), QTime(0, 0)));
}

// ------------------------------------------------------------ feature list

// The ten cells of a row of the feature list; the filler tabs after
// "Befund" (2), "Foto" (1) and "Beschreibung" (4) belong to the values.
struct FeatureRow
{
    // The quoted feature number, the one cell without a default; featureRows sets it in the base
    // row from which the others are copied.
    QString befund;
    // The blanks let a row set just the cell it is about, while the remaining columns still show
    // the quoted blank.
    QString komplex = kBlankCell, schnitt = kBlankCell, planum = kBlankCell, profil = kBlankCell,
            fund = kBlankCell, zeichnung = kBlankCell, foto = kBlankCell, beschreibung = kBlankCell;
    QString datum; // empty but in the feature row

    // The order here is the column order of the list. Ten values and 2 + 1 + 4 filler tabs: joined
    // by a tab, a row would have 9 + 7 = 16 tabs and so 17 columns.
    QStringList cells() const
    {
        static const QString four = mStringFunctions::repeatString(4, kFillTab);
        return {befund + kFillTab + kFillTab, komplex, schnitt, planum, profil, fund, zeichnung,
                foto + kFillTab, beschreibung + four, datum};
    }
};

// The short description and the dating, as far as they have texts.
QString featureDescription(const QString &shortText, const QString &dating)
{
    // "Grube" and "Neolithikum" give "Grube, Neolithikum". With one text missing, the other stands
    // alone without the comma; the plain concatenation is enough there, because one side is empty.
    if (shortText.isEmpty() && dating.isEmpty())
        return kBlankCell;
    if (shortText.isEmpty() || dating.isEmpty())
        return k4kQuoted(shortText + dating);
    return k4kQuoted(shortText + QStringLiteral(", ") + dating);
}

// What the feature list shows of the features' links, read once for the
// run: by feature id, in each kind's order.
struct FeatureLinks
{
    // One row of the trench query. A trench with three linked areas gives three entries with the
    // same trench text; one without areas gives a single entry with an empty area and kind 0.
    struct TrenchArea
    {
        QString trench, area;
        qint64 kind; // 1 area, 2 profile, 0 none
    };
    QHash<qint32, QList<TrenchArea>> trenches;
    QHash<qint32, QStringList> complexes, finds;
    // Empty until read() has run; featureRows dereferences both without a check.
    std::optional<QuellenArrays> photos, drawings;

    // Runs three statements and loads the two source lookups. Entries are appended in the order
    // the rows arrive, so the ORDER BY of each statement is the order in which the list shows
    // them.
    void read(qint32 asgId)
    {
        // The condition and its bind value depend on the same test, so that the number of "?" and
        // of binds agrees. All three statements take this text between their joins and ORDER BY,
        // and so each must have tbBefund among its tables.
        const QString where = asgId == 0 ? QString() : QStringLiteral(" WHERE tbBefund.BfnAsgnr = ?");
        const QVariantList binds = asgId == 0 ? QVariantList() : QVariantList{asgId};
        // Each linked trench with the linked areas and profiles lying in it;
        // a trench without one still has its row.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbSchnittZuordnung.BfnID, tbSchnitt.SchnittNr, "
                           "tbFlaeche.FlaecheNr, tbFlaeche.FlaecheArt FROM ((tbSchnitt INNER JOIN "
                           "tbSchnittZuordnung ON tbSchnitt.SchnittID = "
                           "tbSchnittZuordnung.SchnittID) INNER JOIN tbBefund ON tbBefund.BfnID = "
                           "tbSchnittZuordnung.BfnID) LEFT JOIN tbFlaeche ON "
                           "tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID AND EXISTS (SELECT "
                           "tbFlaechenZuordnung.FlaecheID FROM tbFlaechenZuordnung WHERE "
                           "tbFlaechenZuordnung.FlaecheID = tbFlaeche.FlaecheID AND "
                           "tbFlaechenZuordnung.BfnID = tbSchnittZuordnung.BfnID)") +
                where +
                QStringLiteral(" ORDER BY tbSchnittZuordnung.BfnID, tbSchnitt.Sort1, "
                               "tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr, "
                               "tbFlaeche.FlaecheArt, tbFlaeche.Sort1, tbFlaeche.Sort2, "
                               "tbFlaeche.Sort3"),
            binds);
        // A statement that gives no open recordset leaves its lookup empty: the features are still
        // listed, without these rows. The left join delivers Null for a trench without area, which
        // becomes kind 0.
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            trenches[qint32(rs.field(0).toLongLong())] << TrenchArea{
                cellSource(rs, 1), cellSource(rs, 2),
                Module1::nzValue(rs.field(3), FieldValue(0)).toLongLong()};
        rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbBfnKomplexzuordnung.BfnID, tbBfnKomplex.Sort1 FROM "
                           "(tbBfnKomplex INNER JOIN tbBfnKomplexzuordnung ON "
                           "tbBfnKomplex.BfnKomplexID = tbBfnKomplexzuordnung.BfnKomplexID) INNER "
                           "JOIN tbBefund ON tbBefund.BfnID = tbBfnKomplexzuordnung.BfnID") +
                where +
                QStringLiteral(" ORDER BY tbBfnKomplexzuordnung.BfnID, tbBfnKomplex.Sort1, "
                               "tbBfnKomplex.Sort2, tbBfnKomplex.Sort3"),
            binds);
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
            // The list shows the complex's Sort1 as its number. Null or empty gives an empty text
            // and still an entry, so the link keeps its row in the list.
            const FieldValue sort1 = rs.field(1);
            complexes[qint32(rs.field(0).toLongLong())]
                << (sort1.isNull() || sort1.isEmpty() ? QString()
                                                      : QString::number(sort1.toLongLong()));
        }
        rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbFundGrp.FndBfnNr, tbFundGrp.FndNr FROM tbFundGrp INNER JOIN "
                           "tbBefund ON tbFundGrp.FndBfnNr = tbBefund.BfnID") +
                where +
                QStringLiteral(" ORDER BY tbFundGrp.FndBfnNr, tbFundGrp.Sort1, tbFundGrp.Sort2, "
                               "tbFundGrp.Sort3"),
            binds);
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            finds[qint32(rs.field(0).toLongLong())] << cellSource(rs, 1);
        // These two get no excavation id, unlike the statements above; the feature's id picks its
        // designations when the rows are formed.
        photos.emplace(391, QStringLiteral("Foto"));
        drawings.emplace(391, QStringLiteral("Zeichnung"));
    }
};

// Appends the feature's own row and then one row per trench entry, complex, find group, photo and
// drawing, in this order. A feature with two trench entries, one complex and three photos takes 1
// + 2 + 1 + 3 = 7 rows, each starting with its number.
void featureRows(const FeatureLinks &links, const Recordset &query, K4KRows &rows)
{
    const qint32 bfnId = qint32(query.field(0).toLongLong());
    FeatureRow base;
    base.befund = k4kQuoted(cellSource(query, 1));

    // A copy, so that description and date stay in this one row; base must remain free of them, as
    // the rows below are copied from it.
    FeatureRow own = base;
    own.beschreibung = featureDescription(cellSource(query, 2), cellSource(query, 3));
    own.datum = momentCell(query.field(QStringLiteral("LastChange")), false);
    rows << own.cells();

    // value() gives an empty list for a feature without links and adds nothing to the lookup, so
    // such a feature simply has no rows of this kind.
    const QList<FeatureLinks::TrenchArea> trenches = links.trenches.value(bfnId);
    for (auto it = trenches.cbegin(); it != trenches.cend(); ++it) {
        FeatureRow r = base;
        r.schnitt = k4kQuoted(it->trench);
        // The kind decides which column takes the area's number. With kind 0 both stay blank and
        // the row shows the trench alone.
        if (it->kind == 1)
            r.planum = k4kQuoted(it->area);
        else if (it->kind == 2)
            r.profil = k4kQuoted(it->area);
        rows << r.cells();
    }
    const QStringList complexes = links.complexes.value(bfnId);
    for (auto it = complexes.cbegin(); it != complexes.cend(); ++it) {
        FeatureRow r = base;
        r.komplex = k4kQuoted(*it);
        rows << r.cells();
    }
    const QStringList finds = links.finds.value(bfnId);
    for (auto it = finds.cbegin(); it != finds.cend(); ++it) {
        FeatureRow r = base;
        r.fund = k4kQuoted(*it);
        rows << r.cells();
    }
    // Photos and drawings, each quoted, so that no character of a
    // designation shifts the grid.
    const QStringList photos = links.photos->of(bfnId);
    // A list whose first entry is "-" counts as having no photos. The test looks at the first
    // entry alone, and without the isEmpty check first() would be called on an empty list.
    if (!photos.isEmpty() && photos.first() != QLatin1String("-"))
        for (const QString &p : photos) {
            FeatureRow r = base;
            r.foto = k4kQuoted(p);
            rows << r.cells();
        }
    const QStringList drawings = links.drawings->of(bfnId);
    // The same rule as for the photos: empty, or starting with "-", means no drawing rows.
    if (!drawings.isEmpty() && drawings.first() != QLatin1String("-"))
        for (const QString &d : drawings) {
            FeatureRow r = base;
            r.zeichnung = k4kQuoted(d);
            rows << r.cells();
        }
}

// ------------------------------------------------------- description sheet

const QStringList &sheetTitles()
{
    // Seventeen titles in the order in which sheetRow lists its cells; a column added or moved
    // here must be added or moved there. "Anzahl" has to stay last, because BfnDescToListK4K fills
    // the last cell of each row.
    static const QStringList titles{
        QStringLiteral("Gemarkung"),    QStringLiteral("FstNr."),         QStringLiteral("Landkreis"),
        QStringLiteral("Laufende Nr."), QStringLiteral("BfNr."),          QStringLiteral("Bearbeiter"),
        QStringLiteral("Datum"),        QStringLiteral("Lage"),           QStringLiteral("Ansprache"),
        QStringLiteral("Beschreibung"), QStringLiteral("Funde/Proben"),   QStringLiteral("Zeichenbl. Nr."),
        QStringLiteral("DigFoto"),      QStringLiteral("Stratigrafie"),   QStringLiteral("Befundkomplex"),
        QStringLiteral("Seite"),        QStringLiteral("Anzahl")};
    return titles;
}

// The feature texts the sheet shows, read for all features at once.
const QStringList &sheetKeys()
{
    // sheetRow asks for its texts with these exact keys, so a text added there needs its key here.
    // The keys are not the titles: the key is "Stratigraphie", the column is called
    // "Stratigrafie".
    static const QStringList keys{QStringLiteral("Schnitt"),      QStringLiteral("Kurzansprache"),
                                  QStringLiteral("Angabe"),       QStringLiteral("Beschreibung"),
                                  QStringLiteral("Funde"),        QStringLiteral("Stratigraphie"),
                                  QStringLiteral("BfnKomplex")};
    return keys;
}

// Gives exactly one row per feature. The n handed in becomes the "Seite" cell, and the last cell
// is left empty, because the total is not known while rows are still being added.
void sheetRow(const BfnSubQueryTexts &texts, const Recordset &query, qint32 n, K4KRows &rows)
{
    const qint32 bfnId = qint32(query.field(0).toLongLong());
    // Binds the feature's id and the line break, so that a text is fetched by its key alone.
    // Several lines of a text stay inside one quoted cell.
    const auto sub = [&texts, bfnId](const char *key) {
        return texts.text(bfnId, QString::fromLatin1(key), kRowBreak);
    };
    // Fetched ahead of the row, because their being empty decides the wording. Specifications "a"
    // and description "b" give "1. a", a line break and "b"; without specifications "b" stands
    // alone, without a number. The heading before the complexes is likewise left out when there
    // are none.
    const QString specifications = sub("Angabe");
    const QString description = sub("Beschreibung");
    const QString complexes = sub("BfnKomplex");
    rows << QStringList{
        k4kQuoted(cellSource(query, "Gemarkung")),
        k4kQuoted(cellSource(query, "FstNr")),
        k4kQuoted(cellSource(query, "Landkreis")),
        k4kQuoted(cellSource(query, "LFNummer")),
        k4kQuoted(cellSource(query, "BfnNr")),
        k4kQuoted(cellSource(query, "UserName")),
        momentCell(query.field(QStringLiteral("BfnErstellDatum")), true),
        k4kQuoted(sub("Schnitt")),
        k4kQuoted(sub("Kurzansprache")),
        k4kQuoted(specifications.isEmpty()
                      ? description
                      : QStringLiteral("1. ") + specifications + kRowBreak + description),
        k4kQuoted(sub("Funde")),
        k4kQuoted(QStringLiteral("siehe Zeichenblattliste")),
        k4kQuoted(QStringLiteral("siehe Fotoliste")),
        k4kQuoted(sub("Stratigraphie")),
        k4kQuoted(complexes.isEmpty() ? QString()
                                      : QStringLiteral("Gehört zu Komplex:") + kRowBreak + complexes),
        QString::number(n),
        QString(), // the number of rows, once they are gathered
    };
}

// Always starts and ends with a blank, so the statement's parts cannot run together: 7 gives "
// WHERE tbAusgrab.AsgID = 7 ", and 0 gives a single blank and no condition. The statement must
// join tbAusgrab. The id is an integer, so nothing but a number enters the SQL text.
QString excavationWhere(qint32 asgId, const char *keyword)
{
    return asgId == 0 ? QStringLiteral(" ")
                      : QLatin1Char(' ') + QLatin1String(keyword) +
                            QStringLiteral(" tbAusgrab.AsgID = ") + QString::number(asgId) +
                            QLatin1Char(' ');
}

// ------------------------------------------------------------ complex list

// The first line of a text, whatever its breaks.
QString firstLine(const QString &text)
{
    // Memos of several lines are cut to their start, so that a list row stays one line. The breaks
    // are brought to one form before the line is taken, whose number counts from 1.
    return mStringFunctions::getLineAt(mStringFunctions::oneLine(text, kRowBreak), 1);
}

// The nine cells of a row of the complex list; the filler tabs after "Foto"
// (1) and "Beschreibung" (7) belong to the values.
struct ComplexRow
{
    QString komplex;
    // As in FeatureRow, the blanks stand in the columns a row has nothing to say about.
    QString befunde = kBlankCell, zeichnung = kBlankCell, schnitt = kBlankCell,
            planum = kBlankCell, profil = kBlankCell, foto = kBlankCell,
            beschreibung = kBlankCell;
    // Set in the complex's own row alone and empty in the rows of its features, photos and
    // drawings.
    QString datum;

    // The order must match the titles set in KomplexToListK4K. Nine values carry 1 + 7 filler
    // tabs; joined by a tab, that makes 8 + 8 = 16 tabs and 17 columns, as in the feature list.
    QStringList cells() const
    {
        static const QString seven = mStringFunctions::repeatString(7, kFillTab);
        return {komplex, befunde, zeichnung, schnitt, planum, profil, foto + kFillTab,
                beschreibung + seven, datum};
    }
};

// The complexes' features with their trenches, areas and datings, read once
// for the run: by complex id, in each complex's order.
struct ComplexLinks
{
    // One feature of a complex with one of its trenches and one area there. A feature in two
    // trenches, with two areas in the first and none in the second, has three entries with the
    // same bfnId.
    struct FeatureArea
    {
        qint32 bfnId;
        QString number, trench, area, dating;
        // Kept apart from the trench text, which can be empty for a linked trench too: a feature
        // with a link shows its quoted trench text, one without a link the blank cell.
        bool inTrench; // the feature is linked to a trench
        qint64 kind;   // 1 area, 2 profile
    };
    // The order within a list matters: complexRows takes neighbouring entries with the same bfnId
    // as one feature and puts its photos and drawings after the last of them.
    QHash<qint32, QList<FeatureArea>> features;
    std::optional<QuellenArrays> complexPhotos, complexDrawings, photos, drawings;

    // Gathers all features of the complexes with a single statement and then the sources of
    // complexes and features. If the statement gives no open recordset, the complexes are listed
    // without feature rows.
    void read(qint32 asgId)
    {
        // A feature without a trench, without an area lying in one of its
        // trenches or without a dating keeps its row.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral(
                "SELECT tbBfnKomplexzuordnung.BfnKomplexID, tbBefund.BfnID, tbBefund.BfnNr, "
                "tbSchnitt.SchnittNr, tbFlaeche.FlaecheNr, tbAuswahl.AuswahlKategorie, "
                "tbFlaeche.FlaecheArt, tbSchnittZuordnung.SchnittID FROM (((((tbBfnKomplexzuordnung "
                "INNER JOIN tbBfnKomplex ON tbBfnKomplex.BfnKomplexID = "
                "tbBfnKomplexzuordnung.BfnKomplexID) INNER JOIN tbBefund ON tbBefund.BfnID = "
                "tbBfnKomplexzuordnung.BfnID) LEFT JOIN tbAuswahl ON tbAuswahl.AuswahlID = "
                "tbBefund.BfnDatierung) LEFT JOIN tbSchnittZuordnung ON "
                "tbSchnittZuordnung.BfnID = tbBefund.BfnID) LEFT JOIN tbSchnitt ON "
                "tbSchnitt.SchnittID = tbSchnittZuordnung.SchnittID) LEFT JOIN tbFlaeche ON "
                "tbFlaeche.FlaecheSchnittNr = tbSchnitt.SchnittID AND EXISTS (SELECT "
                "tbFlaechenZuordnung.FlaecheID FROM tbFlaechenZuordnung WHERE "
                "tbFlaechenZuordnung.FlaecheID = tbFlaeche.FlaecheID AND "
                "tbFlaechenZuordnung.BfnID = tbBefund.BfnID)") +
                (asgId == 0 ? QString() : QStringLiteral(" WHERE tbBfnKomplex.BfnKomplexAsg = ?")) +
                QStringLiteral(" ORDER BY tbBfnKomplexzuordnung.BfnKomplexID, tbBefund.Sort1, "
                               "tbBefund.Sort2, tbBefund.Sort3, tbSchnitt.Sort1, tbSchnitt.Sort2, "
                               "tbSchnitt.Sort3, tbFlaeche.FlaecheArt, tbFlaeche.Sort1, "
                               "tbFlaeche.Sort2, tbFlaeche.Sort3"),
            asgId == 0 ? QVariantList() : QVariantList{asgId});
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
            // Taken from the link table and not from the trench itself, so a link whose trench
            // record is missing still counts as a trench. Null comes from the left join of a
            // feature without any link.
            const FieldValue trenchLink = rs.field(7);
            // The values follow the order of FeatureArea's members. Number, trench, area and
            // dating are all texts, so swapping two of them compiles and shows up only in the
            // finished list. A missing dating becomes a single blank.
            features[qint32(rs.field(0).toLongLong())] << FeatureArea{
                qint32(rs.field(1).toLongLong()),
                cellSource(rs, 2),
                cellSource(rs, 3),
                cellSource(rs, 4),
                Module1::nzValue(rs.field(5), FieldValue(QStringLiteral(" "))).toString(),
                !(trenchLink.isNull() || trenchLink.isEmpty()),
                Module1::nzValue(rs.field(6), FieldValue(0)).toLongLong()};
        }
        // The sources loaded with 393 are looked up by complex id, those with 391 by feature id.
        // The two ids come from different tables, so the lookups must not be exchanged.
        complexPhotos.emplace(393, QStringLiteral("Foto"));
        complexDrawings.emplace(393, QStringLiteral("Zeichnung"));
        photos.emplace(391, QStringLiteral("Foto"));
        drawings.emplace(391, QStringLiteral("Zeichnung"));
    }
};

// The designations' rows, unless the first one is "-".
void sourceRows(const QStringList &designations, const ComplexRow &base, QString ComplexRow::*cell,
                K4KRows &rows)
{
    // An empty list has to be ruled out before first() is called.
    if (designations.isEmpty() || designations.first() == QLatin1String("-"))
        return;
    for (const QString &d : designations) {
        ComplexRow r = base;
        // The caller names the cell through the member pointer, so one loop serves photos and
        // drawings. What else the row shows comes from base: the complex alone, or the complex
        // with a feature number.
        r.*cell = k4kQuoted(d);
        rows << r.cells();
    }
}

// Appends the complex's own row, its photos and drawings, then feature by feature the trench and
// area rows followed by that feature's photos and drawings. A complex with no sources, a feature
// of two entries and one photo and a second feature of one entry takes 1 + 2 + 1 + 1 = 5 rows.
void complexRows(const ComplexLinks &links, const Recordset &query, K4KRows &rows)
{
    const qint32 id = qint32(query.field(0).toLongLong());
    const FieldValue sort1 = query.field(1);
    ComplexRow base;
    // Sort1 is shown as a whole number, and Null as an empty quoted text. ComplexLinks is not
    // asked for it; it comes from column 1 of komplexK4KSql.
    base.komplex = k4kQuoted(sort1.isNull() || sort1.isEmpty() ? QString()
                                                              : QString::number(sort1.toLongLong()));
    ComplexRow own = base;
    // A missing memo becomes a blank before its first line is taken, so the cell shows a quoted
    // blank like other cells without content.
    own.beschreibung = k4kQuoted(firstLine(
        Module1::nzValue(query.field(QStringLiteral("BfnKomplexMemo")), FieldValue(QStringLiteral(" ")))
            .toString()));
    own.datum = momentCell(query.field(QStringLiteral("LastChange")), false);
    rows << own.cells();
    // Photos and drawings, each quoted, so that no character of a
    // designation shifts the grid.
    sourceRows(links.complexPhotos->of(id), base, &ComplexRow::foto, rows);
    sourceRows(links.complexDrawings->of(id), base, &ComplexRow::zeichnung, rows);

    const QList<ComplexLinks::FeatureArea> features = links.features.value(id);
    auto it = features.cbegin();
    while (it != features.cend()) {
        // A run: the consecutive rows of one feature, then its photos and drawings.
        const qint32 bfnId = it->bfnId;
        // Carries complex and feature number but neither trench nor dating, so the photo and
        // drawing rows of the feature leave those columns blank.
        ComplexRow runBase = base;
        runBase.befunde = k4kQuoted(it->number);
        // This loop moves the iterator on, and the outer loop has no step of its own. At least one
        // entry is consumed per run, since the first one matches its own id.
        for (; it != features.cend() && it->bfnId == bfnId; ++it) {
            ComplexRow r = base;
            r.befunde = k4kQuoted(it->number);
            if (it->inTrench)
                r.schnitt = k4kQuoted(it->trench);
            // Kind 1 goes to "Planum", kind 2 to "Profil"; an entry without an area has kind 0 and
            // leaves both blank.
            if (it->kind == 1)
                r.planum = k4kQuoted(it->area);
            else if (it->kind == 2)
                r.profil = k4kQuoted(it->area);
            r.beschreibung = k4kQuoted(it->dating);
            rows << r.cells();
        }
        // Needs the id copied at the start of the run: the iterator already stands on the next
        // feature or at the end and must not be read for it.
        sourceRows(links.photos->of(bfnId), runBase, &ComplexRow::foto, rows);
        sourceRows(links.drawings->of(bfnId), runBase, &ComplexRow::zeichnung, rows);
        while (it != features.cend() && it->bfnId == bfnId)
            ++it;
    }
}

// --------------------------------------------------------------- find list

// The eight cells of a row of the find list; the filler tabs after "Fund"
// and "Befund" (2), "Material" (3) and "Beschreibung" (7) and before
// "Benutzer" (1) belong to the values.
QStringList findCells(const QString &fund, const QString &befund, const QString &material,
                      const QString &planum, const QString &profil, const QString &beschreibung,
                      const QString &datum, const QString &benutzer)
{
    // The values pass through as they come, so quoting is up to the caller and the filler tabs lie
    // outside the quotes. The eight parameters are all texts, which makes their order at the calls
    // easy to get wrong; it is that of the titles in FundToListK4K.
    static const QString two = mStringFunctions::repeatString(2, kFillTab);
    static const QString three = mStringFunctions::repeatString(3, kFillTab);
    static const QString seven = mStringFunctions::repeatString(7, kFillTab);
    return {fund + two, befund + two, material + three, planum, profil, beschreibung + seven,
            datum, kFillTab + benutzer};
}

// An editor who is no user shows as a blank.
QString userCell(const QString &name)
{
    return name.isEmpty() ? kBlankCell : k4kQuoted(name);
}

// The single finds of the groups, read once for the run: by group id.
struct FindLinks
{
    // Filled by position in read(), so a new member needs its value at the same place there.
    struct SingleFind
    {
        QString number, memo, user, material;
        // The find date of the group; the statement takes it from tbFundGrp, so all single finds
        // of a group show the same day.
        FieldValue date;
    };
    QHash<qint32, QList<SingleFind>> finds;
    // Row numbers count from 1, as the n that findRows compares them with must do.
    QHash<qint32, qint32> lastRow; // the query row after which a group's finds come

    // Needs the open main query, since it numbers its rows first and then keeps the single finds
    // of the groups that occur there.
    void read(qint32 asgId, Recordset &groups)
    {
        qint32 n = 0;
        // insert() overwrites, so the last row of a group wins: a group on rows 3, 4 and 5 ends
        // with 5.
        for (groups.moveFirst(); !groups.isEOF(); groups.moveNext())
            lastRow.insert(qint32(groups.field(0).toLongLong()), ++n);
        // Puts the query back on its first row, as the counting above has left it at its end.
        groups.moveFirst();
        // The material as getEFundMaterialText gives it: "" unless all
        // three entries exist.
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT tbEFund.FndGrpNr, tbEFund.FndID, tbEFund.FndNr, tbEFund.FndMemo, "
                           "tbFundGrp.FndDatum, tbUser.UserName, Mat.AuswahlTypID, "
                           "HauptMat.AuswahlID, UnterMat.AuswahlID, Mat.AuswahlTypText, "
                           "HauptMat.AuswahlKategorie, UnterMat.AuswahlKategorie FROM (((("
                           "tbEFund INNER JOIN tbFundGrp ON tbEFund.FndGrpNr = tbFundGrp.FndGrpID) "
                           "LEFT JOIN tbUser ON tbEFund.FndAenID = tbUser.UserID) LEFT JOIN "
                           "tbAuswahlTyp Mat ON Mat.AuswahlTypID = tbEFund.FndMaterial) LEFT JOIN "
                           "tbAuswahl HauptMat ON HauptMat.AuswahlID = tbEFund.FndMaterialHaupt) "
                           "LEFT JOIN tbAuswahl UnterMat ON UnterMat.AuswahlID = "
                           "tbEFund.FndMaterialUnter") +
                (asgId == 0 ? QString() : QStringLiteral(" WHERE tbFundGrp.FndAsgNr = ?")) +
                QStringLiteral(" ORDER BY tbEFund.FndGrpNr, tbEFund.Sort1, tbEFund.Sort2, "
                               "tbEFund.Sort3"),
            asgId == 0 ? QVariantList() : QVariantList{asgId});
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
            const qint32 group = qint32(rs.field(0).toLongLong());
            // The main query lists groups with at least one ticket entry. Single finds of the
            // others would never be asked for, so they are not stored.
            if (!lastRow.contains(group))
                continue;
            // The columns tested are the ids of the joined lookup rows, not the references in
            // tbEFund. A reference to a missing entry therefore counts as absent as well, and the
            // material stays empty.
            const bool allThree = !rs.field(6).isNull() && !rs.field(7).isNull() &&
                                  !rs.field(8).isNull();
            finds[group] << SingleFind{
                cellSource(rs, 2), cellSource(rs, 3), cellSource(rs, 5),
                allThree ? mDBHelper::materialText(rs.field(9), rs.field(10), rs.field(11),
                                                   QStringLiteral(","))
                         : QString(),
                rs.field(4)};
        }
    }
};

// Writes one row for the ticket category in this query row, and after the group's last category a
// row for each of its single finds. With categories on rows 3 to 5 and two single finds, rows 3
// and 4 give one list row each and row 5 gives three.
void findRows(const FindLinks &links, const Recordset &query, qint32 n, K4KRows &rows)
{
    const qint32 group = qint32(query.field(0).toLongLong());
    const QString number = cellSource(query, 1);
    const QString feature = k4kQuoted(cellSource(query, 2));
    QString planum = kBlankCell, profil = kBlankCell;
    // A group without an area has Null here, which counts as 0 and leaves both cells with the
    // quoted blank.
    switch (Module1::nzValue(query.field(QStringLiteral("FlaecheArt")), FieldValue(0)).toLongLong()) {
    case 0:
        break;
    case 1:
        planum = k4kQuoted(cellSource(query, 4));
        break;
    case 2:
        profil = k4kQuoted(cellSource(query, 4));
        break;
    // With any other kind both cells are wholly empty, without even the quoted blank.
    default:
        planum = profil = QString();
    }
    // Used for the category row alone; the single finds bring the group's date with them from
    // FindLinks.
    const QString day = momentCell(query.field(7), false);
    // "Material" shows the name of the ticket category, and "Beschreibung" the first line of what
    // the ticket says for it. Columns are read by position here, in the order fundK4KSql selects
    // them.
    rows << findCells(
        k4kQuoted(number), feature, k4kQuoted(cellSource(query, 3)), planum, profil,
        k4kQuoted(firstLine(Module1::nzValue(query.field(6), FieldValue(QStringLiteral(" "))).toString())),
        day, userCell(cellSource(query, 8)));
    // The group's single finds once, after its last category row.
    if (links.lastRow.value(group) != n)
        return;
    // Feature, area and profile are taken over from the category row, as they belong to the group
    // and not to a single find.
    const QList<FindLinks::SingleFind> finds = links.finds.value(group);
    for (auto it = finds.cbegin(); it != finds.cend(); ++it) {
        const QString memo = it->memo.isEmpty() ? QStringLiteral(" ") : it->memo;
        // The group's number and the find's own are joined with a blank: group "12" and find "3"
        // show as "12 3". "Material" holds the find's own material here, not a category.
        rows << findCells(k4kQuoted(number + QLatin1Char(' ') + it->number), feature,
                          k4kQuoted(it->material),
                          planum, profil, k4kQuoted(firstLine(memo)),
                          momentCell(it->date, false),
                          userCell(it->user));
    }
}

} // namespace

// complexRows reads the first two columns by position, and memo and change date by name. The inner
// join leaves out complexes whose excavation has no record.
QString komplexK4KSql(qint32 asgId)
{
    return QStringLiteral("SELECT tbBfnKomplex.BfnKomplexID, tbBfnKomplex.Sort1, "
                          "tbBfnKomplex.BfnKomplexMemo, tbBfnKomplex.LastChange FROM "
                          "tbBfnKomplex INNER JOIN tbAusgrab ON tbBfnKomplex.BfnKomplexAsg = "
                          "tbAusgrab.AsgID") +
           excavationWhere(asgId, "WHERE") +
           QStringLiteral("ORDER BY tbAusgrab.AsgTxt, tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, "
                          "tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr");
}

// Delivers one row per group and ticket category with a non-empty entry, so a group with nothing
// on its ticket is not listed, and neither is one whose feature has no record. The id filter is
// added with AND, because the WHERE is already taken by the test for entries.
QString fundK4KSql(qint32 asgId)
{
    // A group whose editor is no user is listed; the rows of one group stay
    // together, the categories in their order.
    return QStringLiteral(
               "SELECT tbFundGrp.FndGrpID, tbFundGrp.FndNr, tbBefund.BfnNr, "
               "tbFndZettelKat.FndZettelBezeichnung, tbFlaeche.FlaecheNr, tbFlaeche.FlaecheArt, "
               "tbFndZettelMengen.FndzettelKatMenge, tbFundGrp.FndDatum, tbUser.UserName FROM "
               "((((tbFndZettelMengen INNER JOIN tbFndZettelKat ON "
               "tbFndZettelMengen.FundZettelKatNr = tbFndZettelKat.FundZettelKatNr) INNER JOIN "
               "tbFundGrp ON tbFndZettelMengen.FundGrpID = tbFundGrp.FndGrpID) INNER JOIN "
               "tbBefund ON tbFundGrp.FndBfnNr = tbBefund.BfnID) LEFT JOIN tbFlaeche ON "
               "tbFundGrp.FndFlaeche = tbFlaeche.FlaecheID) LEFT JOIN tbUser ON tbUser.UserID = "
               "tbFundGrp.FndBearbeiter WHERE tbFndZettelMengen.FndzettelKatMenge IS NOT NULL "
               "AND tbFndZettelMengen.FndzettelKatMenge <> ''") +
           (asgId == 0 ? QStringLiteral(" ")
                       : QStringLiteral(" AND tbFundGrp.FndAsgNr = ") + QString::number(asgId) +
                             QLatin1Char(' ')) +
           QStringLiteral("ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, "
                          "tbFundGrp.FndGrpID, tbFndZettelMengen.FundZettelKatNr");
}

bool KomplexToListK4K(qint32 &asgId, QString &startFolder, QString &path, QString &delimiter)
{
    // Built once, at the first call, and shared by later ones; nothing that depends on the
    // excavation may go in here.
    static const K4KList list = [] {
        K4KList l = K4KList::ofKind(2);
        // Nine titles for the nine values of ComplexRow::cells, in the same order.
        l.titles = QStringList{QStringLiteral("Komplex"), QStringLiteral("Befunde"),
                               QStringLiteral("Zeichnung"), QStringLiteral("Schnitt"),
                               QStringLiteral("Planum"), QStringLiteral("Profil"),
                               QStringLiteral("Foto"), QStringLiteral("Beschreibung"),
                               QStringLiteral("Datum")};
        return l;
    }();
    // Lives on this stack frame, and both callbacks hold a reference to it: the first fills it,
    // the second reads it.
    ComplexLinks links;
    // A copy, so that the links are read for the same excavation as the statement, even if the
    // caller's variable behind the reference changes meanwhile.
    const qint32 id = asgId;
    return runK4KList(
        list, komplexK4KSql(asgId), startFolder, path, delimiter,
        [&links, id](Recordset &) { links.read(id); },
        [&links](const Recordset &query, qint32, K4KRows &rows) { complexRows(links, query, rows); });
}

bool FundToListK4K(qint32 &asgId, QString &startFolder, QString &path, QString &delimiter)
{
    static const K4KList list = [] {
        K4KList l = K4KList::ofKind(7);
        // A find group's categories are rows of their own; its single finds follow its last.
        l.recordColumn = 0;
        // Eight titles for the eight values of findCells, in the same order.
        l.titles = QStringList{QStringLiteral("Fund"), QStringLiteral("Befund"),
                               QStringLiteral("Material"), QStringLiteral("Planum"),
                               QStringLiteral("Profil"), QStringLiteral("Beschreibung"),
                               QStringLiteral("Datum"), QStringLiteral("Benutzer")};
        return l;
    }();
    FindLinks links;
    const qint32 id = asgId;
    // Unlike the other lists, this one needs the query itself in the first callback, to find each
    // group's last row, and the row number in the second, to recognise it.
    return runK4KList(
        list, fundK4KSql(asgId), startFolder, path, delimiter,
        [&links, id](Recordset &query) { links.read(id, query); },
        [&links](const Recordset &query, qint32 n, K4KRows &rows) { findRows(links, query, n, rows); });
}

// The aliases are easy to confuse: tbAuswahl_1 in column 2 is the short description and tbAuswahl
// in column 3 the dating. featureRows passes them on by position, so swapping them would reverse
// the text "Grube, Neolithikum".
QString bfnK4KSql(qint32 asgId)
{
    // A feature whose dating or short description is missing or deleted is
    // listed all the same.
    return QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr, tbAuswahl_1.AuswahlKategorie, "
                          "tbAuswahl.AuswahlKategorie, tbBefund.LastChange FROM ((tbBefund LEFT "
                          "JOIN tbAuswahl ON tbAuswahl.AuswahlID = tbBefund.BfnDatierung) LEFT "
                          "JOIN tbAuswahl AS tbAuswahl_1 ON tbBefund.BfnKurzansprache = "
                          "tbAuswahl_1.AuswahlID) INNER JOIN tbAusgrab ON tbBefund.BfnAsgnr = "
                          "tbAusgrab.AsgID") +
           excavationWhere(asgId, "WHERE") +
           QStringLiteral("ORDER BY tbAusgrab.AsgTxt, tbBefund.Sort1, tbBefund.Sort2, "
                          "tbBefund.Sort3, tbBefund.BfnNr");
}

// sheetRow reads these columns by name, apart from the id, which must stay first. Renaming an
// alias means renaming it there as well.
QString bfnDescK4KSql(qint32 asgId)
{
    // A feature whose editor is no user is listed with an empty editor.
    return QStringLiteral("SELECT tbBefund.BfnID, AsgOrt AS #[Gemarkung]#, AsgMKZ AS #[FstNr]#, "
                          "AsgKreis AS #[Landkreis]#, AsgKNr AS #[LFNummer]#, tbBefund.BfnNr, "
                          "tbBefund.BfnLage, BfnErstellDatum, tbBefund.LastChange, "
                          "tbUser.UserName FROM (tbBefund INNER JOIN tbAusgrab ON "
                          "tbBefund.BfnAsgnr = tbAusgrab.AsgID) LEFT JOIN tbUser ON "
                          "tbBefund.BfnBearbeiterIn = tbUser.UserID") +
           excavationWhere(asgId, "WHERE") +
           QStringLiteral("ORDER BY tbAusgrab.AsgTxt, tbBefund.Sort1, tbBefund.Sort2, "
                          "tbBefund.Sort3, tbBefund.BfnNr");
}

bool BfnToListK4K(qint32 &asgId, QString &startFolder, QString &path, QString &delimiter)
{
    // The titles are those ofKind supplies; the other three lists set their own. They have to fit
    // the ten values of FeatureRow::cells.
    static const K4KList list = K4KList::ofKind(4);
    FeatureLinks links;
    const qint32 id = asgId;
    return runK4KList(
        list, bfnK4KSql(asgId), startFolder, path, delimiter,
        [&links, id](Recordset &) { links.read(id); },
        [&links](const Recordset &query, qint32, K4KRows &rows) { featureRows(links, query, rows); });
}

bool BfnDescToListK4K(qint32 &asgId, QString &sql, QString &startFolder, QString &path,
                      QString &delimiter)
{
    static const K4KList list = [] {
        K4KList l = K4KList::ofKind(1);
        l.titles = sheetTitles();
        return l;
    }();
    // An empty sql is filled in and so handed back to the caller. A given one runs as it stands,
    // and asgId then has no influence on what is listed.
    if (sql.isEmpty())
        sql = bfnDescK4KSql(asgId);
    // Constructed in the first callback with the keys of all texts the sheet shows; the second
    // dereferences it without a check and depends on that order.
    std::optional<BfnSubQueryTexts> texts;
    return runK4KList(list, sql, startFolder, path, delimiter,
                      [&texts](Recordset &) { texts.emplace(sheetKeys()); },
                      [&texts](const Recordset &query, qint32 n, K4KRows &rows) {
                          sheetRow(*texts, query, n, rows);
                      },
                      [](K4KRows &rows) {
                          // "Seite n of Anzahl": the rows written, after a stop too.
                          const QString total = QString::number(rows.size());
                          // Three rows written give "Seite" 1, 2 and 3, each with 3 in its last
                          // cell. Filling last() works because "Anzahl" closes the row.
                          for (QStringList &cells : rows)
                              cells.last() = total;
                      });
}

} // namespace mExportDB
