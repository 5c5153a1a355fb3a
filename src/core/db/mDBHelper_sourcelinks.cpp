#include "core/db/mDBHelper_sourcelinks.h"

namespace {

// The parts of one category's statement around the source id.
struct LinkStatement
{
    qint32 kind;
    const char *head; // select, from and where parts
    const char *tail; // join and closing parts
};

constexpr LinkStatement kLinks[] = {
    {391,
     "SELECT tbBefund.BfnNr FROM tbBefund, tbQuellenBezug WHERE tbQuellenBezug.QuellenID = ",
     " AND tbBefund.BfnID = tbQuellenBezug.BezugID AND tbQuellenBezug.QuellenBezugKategorie = "
     "391 ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr"},
    {392,
     "SELECT tbFundGrp.FndNr FROM tbFundGrp, tbQuellenBezug WHERE tbQuellenBezug.QuellenID = ",
     " AND tbFundGrp.FndGrpID = tbQuellenBezug.BezugID AND tbQuellenBezug.QuellenBezugKategorie "
     "= 392 ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, tbFundGrp.Sort3, tbFundGrp.FndNr"},
    {393,
     "SELECT tbBfnKomplex.BfnKomplexNr FROM tbBfnKomplex, tbQuellenBezug WHERE "
     "tbQuellenBezug.QuellenID = ",
     " AND tbBfnKomplex.BfnKomplexID = tbQuellenBezug.BezugID AND "
     "tbQuellenBezug.QuellenBezugKategorie = 393 ORDER BY tbBfnKomplex.Sort1, tbBfnKomplex.Sort2, "
     "tbBfnKomplex.Sort3, tbBfnKomplex.BfnKomplexNr"},
    {394,
     "SELECT tbSchnitt.SchnittNr FROM tbSchnitt, tbQuellenBezug WHERE tbQuellenBezug.QuellenID = ",
     " AND tbSchnitt.SchnittID = tbQuellenBezug.BezugID AND tbQuellenBezug.QuellenBezugKategorie "
     "= 394 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr"},
    {395,
     "SELECT tbFundGrp.FndNr, tbEFund.FndNr FROM tbEFund, tbFundGrp, tbQuellenBezug WHERE "
     "tbQuellenBezug.QuellenID = ",
     " AND tbFundGrp.FndGrpID = tbEFund.FndGrpNr AND tbEFund.FndID = tbQuellenBezug.BezugID AND "
     "tbQuellenBezug.QuellenBezugKategorie = 395 ORDER BY tbFundGrp.Sort1, tbFundGrp.Sort2, "
     "tbFundGrp.Sort3, tbFundGrp.FndNr, tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, "
     "tbEFund.FndNr"},
    {396,
     "SELECT tbSchnitt.SchnittNr, tbFlaeche.FlaecheNr FROM tbSchnitt, tbFlaeche, tbQuellenBezug "
     "WHERE FlaecheSchnittNr = tbSchnitt.SchnittID AND tbQuellenBezug.QuellenID = ",
     " AND tbFlaeche.FlaecheID = tbQuellenBezug.BezugID AND tbQuellenBezug.QuellenBezugKategorie "
     "= 396 ORDER BY tbSchnitt.Sort1, tbSchnitt.Sort2, tbSchnitt.Sort3, tbSchnitt.SchnittNr, "
     "tbFlaeche.Sort1, tbFlaeche.Sort2, tbFlaeche.Sort3, tbFlaeche.FlaecheNr"},
    {397,
     "SELECT tbBauphase.Bezeichnung FROM tbBauphase, tbQuellenBezug WHERE "
     "tbQuellenBezug.QuellenID = ",
     " AND tbBauphase.BauPhaseID = tbQuellenBezug.BezugID AND "
     "tbQuellenBezug.QuellenBezugKategorie = 397 ORDER BY tbBauphase.Sort1, tbBauphase.Sort2, "
     "tbBauphase.Sort3, tbBauphase.Bezeichnung"},
};

} // namespace

namespace mDBHelper {

QString getQuellBezugSQL(qint32 quellID, qint32 linkKind)
{
    for (const LinkStatement &s : kLinks) {
        if (s.kind == linkKind)
            return QString::fromUtf8(s.head) + QString::number(quellID)
                   + QString::fromUtf8(s.tail);
    }
    return QString();
}

} // namespace mDBHelper
