#include "frmNewEntryMuseum.h"

#include "core/DialogService.h"

void frmNewEntryMuseum::showFor(frmMuseum &museum)
{
    Q_UNUSED(museum)
    // Nothing is inserted and the museum window is not told of a new
    // object: creatingNew stays as it is.
    DialogService::msgBox(QStringLiteral("Nicht verfügbar: Fenster \"neues Museumsobjekt\" (in "
                                         "dieser Ausgabe noch nicht enthalten)"));
}
