#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

// The link table tbQuellenBezug and its link kinds: one row links one source
// (QuellenID) to one record (BezugID) of the kind QuellenBezugKategorie. The
// record id alone names nothing; every reader joins it with the id column of
// the kind's table and restricts the kind in the same statement, so a link
// whose record vanished matches no join and shows up nowhere.
//
// The codes are stored in the database and used as literals everywhere. They
// are a code set of their own: 397 is also a stratigraphic relation kind
// (tbStrat.StratAuswahlID), which has nothing to do with a building-phase link.
namespace SourceLink {

constexpr qint32 Befund = 391;     // feature, tbBefund
constexpr qint32 FundGruppe = 392; // find group (find number), tbFundGrp
constexpr qint32 Komplex = 393;    // feature complex, tbBfnKomplex
constexpr qint32 Schnitt = 394;    // trench, tbSchnitt
constexpr qint32 EinzelFund = 395; // single find, tbEFund
constexpr qint32 Flaeche = 396;    // area (plan) or profile (section), tbFlaeche
constexpr qint32 Bauphase = 397;   // building phase, tbBauphase

constexpr qint32 FirstKind = Befund;
constexpr qint32 LastKind = Bauphase;

// One link kind: where its records live and how a record belongs to an
// excavation. Single finds belong to one through their find group, areas and
// profiles through their trench: for those two the excavation column is a
// column of the parent table, reached through parentKey (a column of the
// kind's table) = parentId (the parent's id column).
struct Kind
{
    qint32 code;
    QLatin1String table;        // tbBefund
    QLatin1String idColumn;     // BfnID, the column BezugID points to
    QLatin1String numberColumn; // BfnNr, the record's number as users know it
    QLatin1String asgTable;     // the table holding the excavation column
    QLatin1String asgColumn;    // BfnAsgNr
    QLatin1String parentKey;    // "" unless asgTable is a parent table
    QLatin1String parentId;
};

// The kind of a code; nullptr for any code outside 391-397.
const Kind *kind(qint32 code);
bool isKind(qint32 code);

// "tbBefund.BfnID", "tbFundGrp.FndAsgNr" (the parent's column for 395/396).
QString qualifiedId(const Kind &k);
QString qualifiedAsgColumn(const Kind &k);
// The join of a record with the parent that gives its excavation,
// "tbFundGrp.FndGrpID = tbEFund.FndGrpNr"; "" for a kind without parent.
QString parentJoin(const Kind &k);

// The statement shapes shared by the readers and writers of the table. Every
// value is a bound parameter, in the order the comment gives.

// Links of one source and kind, all columns (the link dialog's updatable set):
// "WHERE ..." part alone (binds: source, kind) and the whole statement.
QString linksOfSourceWhere();
QString linksOfSourceSql();
// Existence of one link (binds: source, record, kind).
QString linkExistsSql();
// Records of one kind linked to a source, for a SELECT list of the caller's:
// " FROM <table>[, <parent>], tbQuellenBezug WHERE [<parent join> AND]
// tbQuellenBezug.QuellenID = ? AND <table>.<id> = tbQuellenBezug.BezugID AND
// tbQuellenBezug.QuellenBezugKategorie = <code>" (bind: source). One row per
// link row; "" for an unknown kind.
QString linkedRecordsFrom(qint32 code);
// The same with the source id written into the text, for the report callers
// that run a statement text as it is (an id is a number, never user text).
QString linkedRecordsFrom(qint32 code, qint32 sourceId);
// Sources linked to a record, columns of tbQuelle as the caller lists them
// ("tbQuelle.*" when empty) (binds: record, kind).
QString linkedSourcesSql(const QString &fields = QString());
// Removal of all links of a source (bind: source).
QString removeLinksOfSourceSql();

} // namespace SourceLink
