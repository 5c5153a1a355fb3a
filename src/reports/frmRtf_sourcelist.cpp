// The source list of a search result in the document window.
#include "frmRtf.h"

#include "reports/mExportDB_lists.h"

bool frmRtf::RTFQuellenAusgabe(Recordset &, bool showThumbs, const QString &FirstLine)
{
    return mExportDB::pendingWriter(QStringLiteral("RTFQuellenAusgabe|") +
                                        (showThumbs ? QStringLiteral("True") : QStringLiteral("False")) +
                                        QLatin1Char('|') + FirstLine,
                                    QStringLiteral("Quellenliste"));
}
