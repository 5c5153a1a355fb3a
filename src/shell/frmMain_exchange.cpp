/*
 * Connects five menu entries to the import and export calls of frmImEx; two of the handlers hide
 * the main window first and show it again only when their call returns false.
 */
#include "frmMain.h"

#include "exchange/frmImEx.h"

void frmMain::wireExchangeCommands()
{
    wire("mnuImport", [this] { mnuImport_Click(); });
    wire("mnuExportData", [this] { mnuExportData_Click(); });
    wire("mnuServSync", [this] { mnuServSync_Click(); });
    wire("mnuBestExport", [this] { mnuBestExport_Click(); });
    wire("mnuBestImport", [this] { mnuBestImport_Click(); });
}

void frmMain::mnuImport_Click()
{
    hide();
    if (!frmImEx::showImport())
        show();
}

void frmMain::mnuExportData_Click()
{
    // The same frmImEx call serves mnuServSync_Click, which passes true here.
    bool serverSync = false;
    frmImEx::showExport(serverSync);
}

void frmMain::mnuServSync_Click()
{
    hide();
    bool serverSync = true;
    if (!frmImEx::showExport(serverSync))
        show();
}

void frmMain::mnuBestExport_Click()
{
    bool serverSync = false;
    frmImEx::showExportBestattung(serverSync);
}

void frmMain::mnuBestImport_Click()
{
    frmImEx::showImportBestattung();
}
