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
