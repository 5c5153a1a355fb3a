#pragma once

class Recordset;
class frmRtf;

// The document window that an output command writes its rows into.
namespace ReportDocument {

// Opens a new document window (document 16) for rows and returns it, or none
// when the window cannot be opened. When rows hold no row the user is told
// "Keine Einträge vorhanden!" instead, rows are closed and no window opens:
// an empty output never leaves an empty document behind.
frmRtf *openFor(Recordset &rows);

} // namespace ReportDocument
