#include "mPrint_finds.h"

#include "core/DialogService.h"
#include "core/mHelper.h"

namespace mPrint {

namespace {

void notInThisVersion(const QString &what)
{
    DialogService::msgBox(what + QStringLiteral(" kann in dieser Ausgabe noch nicht gedruckt "
                                                "werden."),
                          MsgStyle::OKOnly | MsgStyle::Information, mHelper::appTitle());
}

} // namespace

void PrintRestBericht(QWidget *frm, bool wholeSearch)
{
    Q_UNUSED(frm)
    notInThisVersion(wholeSearch
                         ? QStringLiteral("Der Restaurierungsbericht zu den Einzelfunden des "
                                          "Suchergebnisses")
                         : QStringLiteral("Der Restaurierungsbericht"));
}

void PrintFundZettelKlein(QWidget *frm, bool small)
{
    Q_UNUSED(frm)
    Q_UNUSED(small)
    notInThisVersion(QStringLiteral("Der kleine Fundzettel"));
}

void PrintFundZettel3(QWidget *frm)
{
    Q_UNUSED(frm)
    notInThisVersion(QStringLiteral("Der Fundzettel"));
}

} // namespace mPrint
