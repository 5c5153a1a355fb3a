/*
 * Builds the SQL texts around tbQuellenBezug from one constant table of link kinds. A code is
 * looked up there, and small helpers turn its row into qualified names and the parent join, which
 * recordsFrom assembles into the shared FROM and WHERE part. Nothing here runs a statement or
 * keeps state; callers execute the texts and bind their values in placeholder order.
 */
#include "core/db/mDBHelper_sourcelinkkinds.h"

namespace SourceLink {

namespace {

using L = QLatin1String;

// A kind without parent repeats its own table as asgTable. parentKey and parentId must be filled
// or left empty together, because only parentKey is tested before both go into a join.
constexpr Kind kKinds[] = {
    {Befund, L("tbBefund"), L("BfnID"), L("BfnNr"), L("tbBefund"), L("BfnAsgNr"), L(""), L("")},
    {FundGruppe, L("tbFundGrp"), L("FndGrpID"), L("FndNr"), L("tbFundGrp"), L("FndAsgNr"), L(""),
     L("")},
    {Komplex, L("tbBfnKomplex"), L("BfnKomplexID"), L("BfnKomplexNr"), L("tbBfnKomplex"),
     L("BfnKomplexAsg"), L(""), L("")},
    {Schnitt, L("tbSchnitt"), L("SchnittID"), L("SchnittNr"), L("tbSchnitt"), L("SchnittAsgNr"),
     L(""), L("")},
    {EinzelFund, L("tbEFund"), L("FndID"), L("FndNr"), L("tbFundGrp"), L("FndAsgNr"),
     L("FndGrpNr"), L("FndGrpID")},
    {Flaeche, L("tbFlaeche"), L("FlaecheID"), L("FlaecheNr"), L("tbSchnitt"), L("SchnittAsgNr"),
     L("FlaecheSchnittNr"), L("SchnittID")},
    {Bauphase, L("tbBauphase"), L("BauPhaseID"), L("Bezeichnung"), L("tbBauphase"),
     L("BauPhaseAsg"), L(""), L("")},
};

} // namespace

// The pointer leads into the constant table, so it stays valid and is not the caller's to free.
const Kind *kind(qint32 code)
{
    for (const Kind &k : kKinds) {
        if (k.code == code)
            return &k;
    }
    return nullptr;
}

bool isKind(qint32 code)
{
    return kind(code) != nullptr;
}

QString qualifiedId(const Kind &k)
{
    return k.table + QLatin1Char('.') + k.idColumn;
}

QString qualifiedAsgColumn(const Kind &k)
{
    return k.asgTable + QLatin1Char('.') + k.asgColumn;
}

QString parentJoin(const Kind &k)
{
    // For 396 the text becomes "tbSchnitt.SchnittID = tbFlaeche.FlaecheSchnittNr".
    if (k.parentKey.isEmpty())
        return QString();
    return k.asgTable + QLatin1Char('.') + k.parentId + QStringLiteral(" = ") + k.table
           + QLatin1Char('.') + k.parentKey;
}

QString linksOfSourceWhere()
{
    return QStringLiteral("WHERE QuellenID = ? AND QuellenBezugKategorie = ?");
}

QString linksOfSourceSql()
{
    return QStringLiteral("SELECT * FROM tbQuellenBezug ") + linksOfSourceWhere();
}

QString linkExistsSql()
{
    return QStringLiteral("SELECT * FROM tbQuellenBezug WHERE QuellenID = ? AND BezugID = ? AND "
                          "QuellenBezugKategorie = ?");
}

namespace {

// source goes into the text as it stands: "?" or the digits of an id.
QString recordsFrom(qint32 code, const QString &source)
{
    const Kind *k = kind(code);
    if (!k)
        return QString();
    QString tables = k->table;
    QString where;
    // The parent table and its join are added together; without the join each record would pair
    // with every parent row.
    if (!k->parentKey.isEmpty()) {
        tables += QStringLiteral(", ") + k->asgTable;
        where = parentJoin(*k) + QStringLiteral(" AND ");
    }
    // getQuellBezugBatchSQL searches this text for "tbQuellenBezug.QuellenID = ?" to put an IN
    // list there, so the spelling and spacing must stay the same in both places.
    return QStringLiteral(" FROM ") + tables + QStringLiteral(", tbQuellenBezug WHERE ") + where
           + QStringLiteral("tbQuellenBezug.QuellenID = ") + source + QStringLiteral(" AND ") + qualifiedId(*k)
           + QStringLiteral(" = tbQuellenBezug.BezugID AND tbQuellenBezug.QuellenBezugKategorie = ")
           + QString::number(k->code);
}

} // namespace

QString linkedRecordsFrom(qint32 code)
{
    return recordsFrom(code, QStringLiteral("?"));
}

QString linkedRecordsFrom(qint32 code, qint32 sourceId)
{
    return recordsFrom(code, QString::number(sourceId));
}

QString linkedSourcesSql(const QString &fields)
{
    return QStringLiteral("SELECT ") + (fields.isEmpty() ? QStringLiteral("tbQuelle.*") : fields)
           + QStringLiteral(" FROM tbQuelle, tbQuellenBezug WHERE tbQuelle.QuelleID = "
                            "tbQuellenBezug.QuellenID AND tbQuellenBezug.BezugID = ? AND "
                            "tbQuellenBezug.QuellenBezugKategorie = ?");
}

QString removeLinksOfSourceSql()
{
    return QStringLiteral("DELETE FROM tbQuellenBezug WHERE QuellenID = ?");
}

} // namespace SourceLink
