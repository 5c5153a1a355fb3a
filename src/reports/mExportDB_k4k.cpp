#include "reports/mExportDB_k4k.h"

#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/mStringFunctions.h"
#include "reports/K4KListRun.h"
#include "reports/ReportRun.h"
#include "reports/mExportDB_bfnsub.h"
#include "reports/mExportDB_texts.h"

#include <QDateTime>
#include <QHash>
#include <QVariantList>

#include <optional>

namespace mExportDB {

namespace {

const QString kRowBreak = QStringLiteral("\r\n");
const QString kFillTab = QStringLiteral("\t");
// A cell with nothing to show: a blank in quotes.
const QString kBlankCell = QStringLiteral("\" \"");

// The column's text; "" for Null or an empty value.
QString cellSource(const Recordset &rs, int column)
{
    return Module1::nzValue(rs.field(column)).toString();
}
QString cellSource(const Recordset &rs, const char *column)
{
    return Module1::nzValue(rs.field(QString::fromLatin1(column))).toString();
}

// A moment's cell ("" when there is none): the day, and with withTime the
// time of day unless it is midnight.
QString momentCell(const FieldValue &value, bool withTime)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    const QDateTime dt = value.toDateTime();
    if (!dt.isValid())
        return QString();
    return GermanFormat::generalDate(withTime ? dt : QDateTime(dt.date(), QTime(0, 0)));
}

// ------------------------------------------------------------ feature list

// The ten cells of a row of the feature list; the filler tabs after
// "Befund" (2), "Foto" (1) and "Beschreibung" (4) belong to the values.
struct FeatureRow
{
    QString befund;
    QString komplex = kBlankCell, schnitt = kBlankCell, planum = kBlankCell, profil = kBlankCell,
            fund = kBlankCell, zeichnung = kBlankCell, foto = kBlankCell, beschreibung = kBlankCell;
    QString datum; // empty but in the feature row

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
    struct TrenchArea
    {
        QString trench, area;
        qint64 kind; // 1 area, 2 profile, 0 none
    };
    QHash<qint32, QList<TrenchArea>> trenches;
    QHash<qint32, QStringList> complexes, finds;
    std::optional<QuellenArrays> photos, drawings;

    void read(qint32 asgId)
    {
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
        photos.emplace(391, QStringLiteral("Foto"));
        drawings.emplace(391, QStringLiteral("Zeichnung"));
    }
};

void featureRows(const FeatureLinks &links, const Recordset &query, K4KRows &rows)
{
    const qint32 bfnId = qint32(query.field(0).toLongLong());
    FeatureRow base;
    base.befund = k4kQuoted(cellSource(query, 1));

    FeatureRow own = base;
    own.beschreibung = featureDescription(cellSource(query, 2), cellSource(query, 3));
    own.datum = momentCell(query.field(QStringLiteral("LastChange")), false);
    rows << own.cells();

    const QList<FeatureLinks::TrenchArea> trenches = links.trenches.value(bfnId);
    for (auto it = trenches.cbegin(); it != trenches.cend() && !ReportRun::stopped(); ++it) {
        FeatureRow r = base;
        r.schnitt = k4kQuoted(it->trench);
        if (it->kind == 1)
            r.planum = k4kQuoted(it->area);
        else if (it->kind == 2)
            r.profil = k4kQuoted(it->area);
        rows << r.cells();
    }
    const QStringList complexes = links.complexes.value(bfnId);
    for (auto it = complexes.cbegin(); it != complexes.cend() && !ReportRun::stopped(); ++it) {
        FeatureRow r = base;
        r.komplex = k4kQuoted(*it);
        rows << r.cells();
    }
    const QStringList finds = links.finds.value(bfnId);
    for (auto it = finds.cbegin(); it != finds.cend() && !ReportRun::stopped(); ++it) {
        FeatureRow r = base;
        r.fund = k4kQuoted(*it);
        rows << r.cells();
    }
    // Photos and drawings, each quoted, so that no character of a
    // designation shifts the grid.
    const QStringList photos = links.photos->of(bfnId);
    if (!photos.isEmpty() && photos.first() != QLatin1String("-"))
        for (const QString &p : photos) {
            FeatureRow r = base;
            r.foto = k4kQuoted(p);
            rows << r.cells();
        }
    const QStringList drawings = links.drawings->of(bfnId);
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
    static const QStringList titles{
        QStringLiteral("Gemarkung"),    QStringLiteral("FstNr."),         QStringLiteral("Landkreis"),
        QStringLiteral("Laufende Nr."), QStringLiteral("BfNr."),          QStringLiteral("Bearbeiter"),
        QStringLiteral("Datum"),        QStringLiteral("Lage"),           QStringLiteral("Ansprache"),
        QStringLiteral("Beschreibung"), QStringLiteral("Funde/Proben"),   QStringLiteral("Zeichenbl. Nr."),
        QStringLiteral("DigFoto"),      QStringLiteral("Stratigrafie"),   QStringLiteral("Befundkomplex"),
        QStringLiteral("Seite"),        QStringLiteral("Anzahl")};
    return titles;
}

void sheetRow(const Recordset &query, qint32 n, K4KRows &rows)
{
    const qint32 bfnId = qint32(query.field(0).toLongLong());
    const auto sub = [bfnId](const char *key) {
        return getBfnSubQuery(bfnId, QString::fromLatin1(key), kRowBreak);
    };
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

QString excavationWhere(qint32 asgId, const char *keyword)
{
    return asgId == 0 ? QStringLiteral(" ")
                      : QLatin1Char(' ') + QLatin1String(keyword) +
                            QStringLiteral(" tbAusgrab.AsgID = ") + QString::number(asgId) +
                            QLatin1Char(' ');
}

} // namespace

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
    if (sql.isEmpty())
        sql = bfnDescK4KSql(asgId);
    return runK4KList(list, sql, startFolder, path, delimiter, [](Recordset &) {}, sheetRow,
                      [](K4KRows &rows) {
                          // "Seite n of Anzahl": the rows written, after a stop too.
                          const QString total = QString::number(rows.size());
                          for (QStringList &cells : rows)
                              cells.last() = total;
                      });
}

} // namespace mExportDB
