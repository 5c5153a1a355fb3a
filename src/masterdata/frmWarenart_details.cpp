// The detail rows of a ware type or sequence: the ticks of the candidate list
// and the overview of the stored details.
#include "frmWarenart.h"

#include "core_ui/ListView.h"

void frmWarenart::setzeDetails(const QString & /*ReadWrite*/)
{
    // Not in this version: no tick is read or stored.
}

void frmWarenart::writeDataInList()
{
    // Not in this version: the overview stays empty.
    LVDetailAusgabe->clearAll();
}
