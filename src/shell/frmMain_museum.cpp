// The main window's loan commands: the store-location overview, exhibitions, borrowers and
// loans, each opened through its window's own procedure.
#include "frmMain.h"

#include "museum/frmAusstellung.h"
#include "museum/frmLeihnehmer.h"
#include "museum/frmLeihverkehr.h"
#include "museum/frmMagazin.h"

void frmMain::wireMuseumCommands()
{
    wire("mnuShowMagazin", [] {
        if (frmMagazin *w = frmMagazin::showWindow())
            w->setFocus();
    });
    wire("mnuLeihAusstellung", [] { frmAusstellung::showAusstellung(0); });
    wire("mnuLeihnehmer", [] { frmLeihnehmer::showWindow(); });
    wire("mnuLeihVorgang", [] { frmLeihverkehr::showWindow(); });
}
