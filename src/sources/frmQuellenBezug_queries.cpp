#include "frmQuellenBezug_queries.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/db/Navigation_sql.h"
#include "core/db/clsSmartSQL.h"
#include "core/db/mDBHelper_sourcelinkkinds.h"
#include "core/db/mExportDB_sql.h"
#include "core_ui/Navigation_status.h"

namespace SourceLinkQueries {

namespace {

// What a kind's candidates show and how they are ordered. The tables after
// the kind's own and the join that pairs a record with them come from the
// link kind's definition; areas also read the word for plan or profile.
struct Candidates
{
    qint32 kind;
    const char *name;        // the display expression, the field "Name"
    const char *extraTables; // after the kind's table and its parent, "" for none
    const char *extraJoin;   // joined before the parent join, "" for none
    const char *order;       // comma-separated order keys
};

const Candidates kCandidates[] = {
    {SourceLink::Befund, "BfnNr AS #[Name]#", "", "", "Sort1,Sort2,Sort3,BfnNr"},
    {SourceLink::FundGruppe, "FndNr AS #[Name]#", "", "", "Sort1,Sort2,Sort3,tbFundGrp.FndNr"},
    // complexes and phases by their sort keys alone: equal keys come in the
    // database's order
    {SourceLink::Komplex, "BfnKomplexNr AS #[Name]#", "", "", "Sort1,Sort2,Sort3"},
    {SourceLink::Schnitt, "SchnittNr AS #[Name]#", "", "", "Sort1,Sort2,Sort3,tbSchnitt.SchnittNr"},
    {SourceLink::EinzelFund, "tbFundGrp.FndNr & ' - ' & tbEFund.FndNr AS #[Name]#", "", "",
     "tbFundGrp.Sort1,tbFundGrp.Sort2,tbFundGrp.Sort3,tbFundGrp.FndNr,"
     "tbEFund.Sort1,tbEFund.Sort2,tbEFund.Sort3,tbEFund.FndNr"},
    // plans (FlaecheArt 1, "F ") before profiles (2, "P ") of a trench
    {SourceLink::Flaeche, "SchnittNr & ' - ' & AuswahlTypText & FlaecheNr AS #[Name]#",
     "tbAuswahlTyp", "(FlaecheArt + 199) = AuswahlTypID",
     "tbSchnitt.Sort1,tbSchnitt.Sort2,tbSchnitt.Sort3,tbSchnitt.SchnittNr,tbFlaeche.FlaecheArt,"
     "tbFlaeche.Sort1,tbFlaeche.Sort2,tbFlaeche.Sort3,tbFlaeche.FlaecheNr"},
    {SourceLink::Bauphase, "Bezeichnung AS #[Name]#", "", "", "Sort1,Sort2,Sort3"},
};

const Candidates *candidatesOf(qint32 kind)
{
    for (const Candidates &c : kCandidates) {
        if (c.kind == kind)
            return &c;
    }
    return nullptr;
}

const LinkStep kExtended[] = {
    {SourceLink::FundGruppe, ", tbFundGrp.FndGrpID, 392, ",
     " FROM tbFundGrp WHERE tbFundGrp.FndBfnNr = ",
     " AND QuellenBezugKategorie = 392 AND BezugID = tbFundGrp.FndGrpID)"},
    {SourceLink::EinzelFund, ", tbEFund.FndID, 395, ", " FROM tbEFund WHERE tbEFund.FndGrpNr = ",
     " AND QuellenBezugKategorie = 395 AND BezugID = tbEFund.FndID)"},
    {SourceLink::Befund, ", tbBfnKomplexzuordnung.BfnID, 391, ",
     " FROM tbBfnKomplexzuordnung WHERE tbBfnKomplexzuordnung.BfnKomplexID = ",
     " AND QuellenBezugKategorie = 391 AND BezugID = tbBfnKomplexzuordnung.BfnID)"},
    {SourceLink::Befund, ", tbSchnittZuordnung.BfnID, 391, ",
     " FROM tbSchnittZuordnung WHERE tbSchnittZuordnung.SchnittID = ",
     " AND QuellenBezugKategorie = 391 AND BezugID = tbSchnittZuordnung.BfnID)"},
    {SourceLink::Befund, ", tbFlaechenZuordnung.BfnID, 391, ",
     " FROM tbFlaechenZuordnung WHERE tbFlaechenZuordnung.FlaecheID = ",
     " AND QuellenBezugKategorie = 391 AND BezugID = tbFlaechenZuordnung.BfnID)"},
    {SourceLink::Befund, ", tbBfnBauBezug.BfnID, 391, ",
     " FROM tbBfnBauBezug WHERE tbBfnBauBezug.BauPhaseID = ",
     " AND QuellenBezugKategorie = 391 AND BezugID = tbBfnBauBezug.BfnID)"},
};

// The find group's context records, by the find group's id.
const LinkStep kFindGroupPlace[] = {
    {SourceLink::Befund, ", tbFundGrp.FndBfnNr, 391, ",
     " FROM tbFundGrp WHERE tbFundGrp.FndBfnNr <> 0 AND tbFundGrp.FndGrpID = ",
     " AND QuellenBezugKategorie = 391 AND BezugID = tbFundGrp.FndBfnNr)"},
    {SourceLink::Schnitt, ", tbFundGrp.FndSchnitt, 394, ",
     " FROM tbFundGrp WHERE tbFundGrp.FndSchnitt <> 0 AND tbFundGrp.FndGrpID = ",
     " AND QuellenBezugKategorie = 394 AND BezugID = tbFundGrp.FndSchnitt)"},
    {SourceLink::Flaeche, ", tbFundGrp.FndFlaeche, 396, ",
     " FROM tbFundGrp WHERE tbFundGrp.FndFlaeche <> 0 AND tbFundGrp.FndGrpID = ",
     " AND QuellenBezugKategorie = 396 AND BezugID = tbFundGrp.FndFlaeche)"},
    {SourceLink::Komplex, ", tbFundGrp.FndKomplex, 393, ",
     " FROM tbFundGrp WHERE tbFundGrp.FndKomplex <> 0 AND tbFundGrp.FndGrpID = ",
     " AND QuellenBezugKategorie = 393 AND BezugID = tbFundGrp.FndKomplex)"},
    {SourceLink::Bauphase, ", tbFundGrp.FndPhase, 397, ",
     " FROM tbFundGrp WHERE tbFundGrp.FndPhase <> 0 AND tbFundGrp.FndGrpID = ",
     " AND QuellenBezugKategorie = 397 AND BezugID = tbFundGrp.FndPhase)"},
};

// A single find's find group, then the find group's context records, by
// the single find's id. A single find without find group (0 or Null) adds
// no link with an empty record id.
const LinkStep kSingleFindPlace[] = {
    {SourceLink::FundGruppe, ", tbEfund.FndGrpNr, 392, ",
     " FROM tbEFund WHERE tbEFund.FndGrpNr <> 0 AND tbEFund.FndID = ",
     " AND QuellenBezugKategorie = 392 AND BezugID = tbEfund.FndGrpNr)"},
    {SourceLink::Befund, ", tbFundGrp.FndBfnNr, 391, ",
     " FROM tbFundGrp, tbEFund WHERE tbFundGrp.FndBfnNr <> 0 AND tbEfund.FndGrpNr = "
     "tbFundGrp.FndGrpID AND tbEFund.FndID = ",
     " AND QuellenBezugKategorie = 391 AND BezugID = tbFundGrp.FndBfnNr)"},
    {SourceLink::Schnitt, ", tbFundGrp.FndSchnitt, 394, ",
     " FROM tbFundGrp, tbEFund WHERE tbFundGrp.FndSchnitt <> 0 AND tbEfund.FndGrpNr = "
     "tbFundGrp.FndGrpID AND tbEFund.FndID = ",
     " AND QuellenBezugKategorie = 394 AND BezugID = tbFundGrp.FndSchnitt)"},
    {SourceLink::Flaeche, ", tbFundGrp.FndFlaeche, 396, ",
     " FROM tbFundGrp, tbEFund WHERE tbFundGrp.FndFlaeche <> 0 AND tbEfund.FndGrpNr = "
     "tbFundGrp.FndGrpID AND tbEFund.FndID = ",
     " AND QuellenBezugKategorie = 396 AND BezugID = tbFundGrp.FndFlaeche)"},
    {SourceLink::Komplex, ", tbFundGrp.FndKomplex, 393, ",
     " FROM tbFundGrp, tbEFund WHERE tbFundGrp.FndKomplex <> 0 AND tbEfund.FndGrpNr = "
     "tbFundGrp.FndGrpID AND tbEFund.FndID = ",
     " AND QuellenBezugKategorie = 393 AND BezugID = tbFundGrp.FndKomplex)"},
    {SourceLink::Bauphase, ", tbFundGrp.FndPhase, 397, ",
     " FROM tbFundGrp, tbEFund WHERE tbFundGrp.FndPhase <> 0 AND tbEfund.FndGrpNr = "
     "tbFundGrp.FndGrpID AND tbEFund.FndID = ",
     " AND QuellenBezugKategorie = 397 AND BezugID = tbFundGrp.FndPhase)"},
};

QString features(const QString &term)
{
    return QStringLiteral("Sollen alle Befunde, die mit der/dem ") + term +
           QStringLiteral(" verknüpft sind, ");
}

} // namespace

QString candidatesSql(qint32 kind, qint32 asgID)
{
    const SourceLink::Kind *k = SourceLink::kind(kind);
    const Candidates *c = candidatesOf(kind);
    if (!k || !c)
        return QString();
    clsSmartSQL sql;
    sql.setAutoBracket(false);
    sql.AddTable(k->table);
    if (!k->parentKey.isEmpty())
        sql.AddTable(k->asgTable);
    if (*c->extraTables)
        sql.AddTable(QLatin1String(c->extraTables));
    sql.AddField(k->idColumn);
    sql.AddField(QLatin1String(c->name));
    QStringList joins;
    if (*c->extraJoin)
        joins << QLatin1String(c->extraJoin);
    if (!k->parentKey.isEmpty())
        joins << SourceLink::parentJoin(*k);
    if (!joins.isEmpty())
        sql.AddComplexWhereClause(joins.join(QStringLiteral(" AND ")), 0);
    if (asgID != 0)
        sql.AddComplexWhereClause(
            SourceLink::qualifiedAsgColumn(*k) + QStringLiteral(" = ") + QString::number(asgID), 0);
    for (const QString &key : QString::fromLatin1(c->order).split(QLatin1Char(',')))
        sql.AddOrderClause(key, false);
    return sql.SQL();
}

QString candidateIdColumn(qint32 kind)
{
    const SourceLink::Kind *k = SourceLink::kind(kind);
    return k ? QString(k->idColumn) : QString();
}

QString kindCaption(qint32 kind)
{
    switch (kind) {
    case SourceLink::Befund:
        return QStringLiteral("Befund");
    case SourceLink::FundGruppe:
        return QStringLiteral("Fundnummer");
    case SourceLink::Komplex:
        return Module1::ncNameKomplex();
    case SourceLink::Schnitt:
        return Module1::ncSchnitt();
    case SourceLink::EinzelFund:
        return QStringLiteral("Einzelfund");
    case SourceLink::Flaeche:
        return Module1::ncFlaeche() + QLatin1Char('/') + Module1::ncProfil();
    case SourceLink::Bauphase:
        return Module1::ncNamePhase();
    default:
        return QString();
    }
}

bool hasExtendedLinking(qint32 kind)
{
    return SourceLink::isKind(kind) && kind != SourceLink::EinzelFund;
}

QString extendedQuestion(qint32 kind)
{
    switch (kind) {
    case SourceLink::Befund:
        return QStringLiteral("Sollen alle Funde, die mit dem Befund verknüpft sind, ");
    case SourceLink::FundGruppe:
        return QStringLiteral("Sollen alle Einzelfunde, die zu der Fundnummer gehören, ");
    case SourceLink::Komplex:
        return features(Module1::ncNameKomplex());
    case SourceLink::Schnitt:
        return features(Module1::ncSchnitt());
    case SourceLink::Flaeche:
        return features(Module1::ncFlaeche() + QLatin1Char('/') + Module1::ncProfil());
    case SourceLink::Bauphase:
        return features(Module1::ncNamePhase());
    default:
        return QString();
    }
}

QList<LinkStep> extendedSteps(qint32 kind)
{
    switch (kind) {
    case SourceLink::Befund:
        return {kExtended[0]};
    case SourceLink::FundGruppe:
        return {kExtended[1]};
    case SourceLink::Komplex:
        return {kExtended[2]};
    case SourceLink::Schnitt:
        return {kExtended[3]};
    case SourceLink::Flaeche:
        return {kExtended[4]};
    case SourceLink::Bauphase:
        return {kExtended[5]};
    default:
        return {};
    }
}

QString locationQuestion(qint32 kind)
{
    switch (kind) {
    case SourceLink::FundGruppe:
        return QStringLiteral("Sollen alle Lagedaten, die zu der Fundnummer gehören, ");
    case SourceLink::EinzelFund:
        return QStringLiteral("Sollen alle Lagedaten, die zu dem Einzelfund gehören, ");
    default:
        return QString();
    }
}

QList<LinkStep> locationSteps(qint32 kind)
{
    QList<LinkStep> out;
    if (kind == SourceLink::FundGruppe) {
        for (const LinkStep &s : kFindGroupPlace)
            out << s;
    } else if (kind == SourceLink::EinzelFund) {
        for (const LinkStep &s : kSingleFindPlace)
            out << s;
    }
    return out;
}

QString linkStatement(const LinkStep &step, qint32 sourceID, qint32 recordID,
                      const QString &dateLiteral)
{
    const QString source = QString::number(sourceID);
    return QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie, "
                          "LastChange) SELECT ") +
           source + QLatin1String(step.idPart) + dateLiteral + QLatin1String(step.fromPart) +
           QString::number(recordID) +
           QStringLiteral(" AND NOT EXISTS (SELECT tbQuellenBezug.QuellenID FROM tbQuellenbezug "
                          "WHERE QuellenID = ") +
           source + QLatin1String(step.guardPart);
}

void runLinking(const QString &question, const QList<LinkStep> &steps, qint32 sourceID,
                qint32 recordID)
{
    if (question.isEmpty())
        return;
    constexpr int SystemModal = 4096;
    const int answer = DialogService::msgBox(
        question + QStringLiteral("\r\nmit dieser Quelle verknüpft werden?"),
        MsgStyle::YesNo | MsgStyle::Question | SystemModal, QStringLiteral("Verknüpfen"));
    if (answer != MsgResult::Yes)
        return;
    // Each statement inserts only the links that are missing, so they run
    // one by one: a failing one is reported and the others still add theirs.
    for (const LinkStep &step : steps) {
        const QString date = mExportDB::getSQLDate(FieldValue(Navigation::lastChangeNow()));
        Navigation::UpdateSQL(linkStatement(step, sourceID, recordID, date));
    }
}

} // namespace SourceLinkQueries
