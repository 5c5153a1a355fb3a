/*
 * Registers the opener's factory for "frmImEx", which ignores the number it is passed.
 */
#include "ExchangeWindows.h"

#include "frmImEx.h"

#include "core_ui/Navigation_opener.h"

namespace Exchange {

void registerWindows()
{
    Navigation::registerWindow(QStringLiteral("frmImEx"),
                               [](qint16) { return frmImEx::create(); });
}

} // namespace Exchange
