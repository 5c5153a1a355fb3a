#include "mACAD.h"

#include "core/DialogService.h"

namespace mACAD {

namespace {

// The program cannot be started or attached to here: the user is told, as
// when the CAD program is not installed.
void unreachable(const QString &program)
{
    DialogService::msgBox(QStringLiteral("Kann ") + program + QStringLiteral(" nicht erreichen"),
                          MsgStyle::OKOnly, QStringLiteral("Abbruch"));
}

} // namespace

void showBefInAcad(const QString &, const QString &, const Corner &, const Corner &)
{
    unreachable(QStringLiteral("AutoCAD"));
}

void showBefInNanoCad(const QString &, const QString &, const Corner &, const Corner &)
{
    unreachable(QStringLiteral("NanoCAD"));
}

} // namespace mACAD
