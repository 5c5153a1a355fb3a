#include "reports/mExportDB_lists.h"

#include "core/DialogService.h"

namespace mExportDB {

QStringList &pendingWriterCalls()
{
    static QStringList calls;
    return calls;
}

namespace {

int g_announced = 0;

void sayMissing(const QString &what)
{
    DialogService::msgBox(QStringLiteral("Nicht verfügbar: ") + what +
                              QStringLiteral(" (in dieser Ausgabe noch nicht enthalten)"),
                          MsgStyle::Information);
}

} // namespace

bool pendingWriter(const QString &call, const QString &what)
{
    pendingWriterCalls().append(call);
    if (g_announced == 0)
        sayMissing(what);
    return false;
}

PendingWritersAnnounced::PendingWritersAnnounced(const QString &what)
{
    if (g_announced == 0)
        sayMissing(what);
    ++g_announced;
}

PendingWritersAnnounced::~PendingWritersAnnounced()
{
    --g_announced;
}

bool EFundToList(const QString &sql, qint32 asgID, const QString &fileName)
{
    return pendingWriter(QStringLiteral("EFundToList|") + sql + QLatin1Char('|') +
                             QString::number(asgID) + QLatin1Char('|') + fileName,
                         QStringLiteral("Textliste der Einzelfunde"));
}

bool searchResultToExcel(QString &sql, const QString &sheetName, const QString &idColumn)
{
    return pendingWriter(QStringLiteral("searchResultToExcel|") + sql + QLatin1Char('|') + sheetName +
                             QLatin1Char('|') + idColumn,
                         QStringLiteral("Excel-Export"));
}

bool searchResultToExcelRs(ListView *, const QString &sheetName, bool leaveOutFirstColumn)
{
    return pendingWriter(QStringLiteral("searchResultToExcelRs|") + sheetName + QLatin1Char('|') +
                             (leaveOutFirstColumn ? QStringLiteral("True") : QStringLiteral("False")),
                         QStringLiteral("Excel-Export"));
}

} // namespace mExportDB
