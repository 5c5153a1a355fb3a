// The main window's version check: "Update" opens the update window, which asks the update
// address for the newest version and offers the home page.
#include "frmMain.h"

#include "update/frmDownload.h"

void frmMain::wireUpdateCommands()
{
    wire("mnuUpdate", [this] { mnuUpdate_Click(); });
}

void frmMain::mnuUpdate_Click()
{
    if (frmDownload::showUpdate())
        close();
}
