// The feature catalogue in its second section order and the row cell that
// hands its value back, as members of the document window.
#include "frmRtf.h"

#include "core/db/Recordset.h"
#include "reports/CatalogueParts.h"
#include "reports/FeatureCatalogue2.h"
#include "reports/ReportGuard.h"

bool frmRtf::bfnAusgabeRTFIlvana(Recordset &Rs, bool mitFunden, bool KeinFettdruck,
                                 const QString &NewTitle, QString &mArgList,
                                 const QString &QKatList, bool mAngaben, bool Einzelfunde,
                                 bool rows, const QString &FirstLine, bool unloadRS)
{
    FeatureCatalogue2Options o;
    o.mitFunden = mitFunden;
    o.KeinFettdruck = KeinFettdruck;
    o.NewTitle = NewTitle;
    o.QKatList = QKatList;
    o.mAngaben = mAngaben;
    o.Einzelfunde = Einzelfunde;
    o.rows = rows;
    o.FirstLine = FirstLine;
    o.unloadRS = unloadRS;
    const bool done = ReportGuard::guarded("bfnAusgabeRTFIlvana", [&] {
        return FeatureCatalogue2(reportContext(), this).bfnAusgabeRTFIlvana(Rs, mArgList, o);
    });
    // Also when the user left the writer at an error.
    if (unloadRS && Rs.isOpen())
        Rs.close();
    return done;
}

void frmRtf::schreibeZelleRTF(const QString &caption, QString &value)
{
    ReportGuard::guarded("schreibeZelleRTF",
                         [&] { CatalogueParts(reportContext()).schreibeZelleRTF(caption, value); });
}
