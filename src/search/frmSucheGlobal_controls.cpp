/*
 * Builds the controls of the search form from one static table and later reads their state back
 * into a plain value object. Each table row gives a name, a parent name, a kind, a rectangle and a
 * caption; buildControls hands the rows to ControlTable::build together with makeSearchOwn, which
 * creates the tab controls, tab pages, date fields and overlapping frames. The widgets end up in
 * m_controls under their row names, and those names are the link between the table, the later
 * set-up and formState. buildControls therefore has to run before formState can find anything to
 * read. formState sorts the values by widget type and adds the keyed collections and some members
 * that the form keeps outside its widgets.
 */
#include "search/frmSucheGlobal.h"

#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using K = ControlTable::Kind;

// Field rows of a criteria page: label at 120, control at 2160.
constexpr int kSgL = 120, kSgF = 2160, kSgW = 4800, kSgH = 315, kSgHw = 2340;
// Top edge of criteria row i, counted from 0: row 0 starts at 180, row 1 at 600 and row 13, the
// last one used on the source page, at 180 + 13 * 420 = 5640. The pitch of 420 leaves 105 free
// below a field 315 high and 45 below a button 375 high. Across the row, two half fields fill the
// same width as one full field: the second starts at 2160 + 2460 = 4620 and ends at 4620 + 2340 =
// 6960, which is also 2160 + 4800.
constexpr int sgRow(int i) { return 180 + i * 420; }

// In tab order: the criteria tabs and their pages first, then the right
// column, the output frames and the button row.
const ControlTable::Control kSearchControls[] = {
    {"SSTabSK", "", K::Own, 120, 120, 7800, 8100, ""},
    {"SSTabSK(0)", "SSTabSK", K::Own, 0, 0, 0, 0, "Info"},
    {"SSTabSK(1)", "SSTabSK", K::Own, 0, 0, 0, 0, "Befund"},
    {"SSTabSK(2)", "SSTabSK", K::Own, 0, 0, 0, 0, "Fund"},
    {"SSTabSK(3)", "SSTabSK", K::Own, 0, 0, 0, 0, "Einzelfund"},
    {"SSTabSK(4)", "SSTabSK", K::Own, 0, 0, 0, 0, "Quelle"},
    {"SSTabSK(5)", "SSTabSK", K::Own, 0, 0, 0, 0, "Objekte"},
    // Help.
    {"txtSearchInfo", "SSTabSK(0)", K::Memo, 120, 120, 7440, 6900, ""},
    {"chkDontshow", "SSTabSK(0)", K::Check, 120, 7140, 3000, 285, "nicht mehr anzeigen"},
    // Features.
    {"SSTabBFN", "SSTabSK(1)", K::Own, 60, 60, 7560, 7560, ""},
    {"SSTabBFN(0)", "SSTabBFN", K::Own, 0, 0, 0, 0, "Befund"},
    {"SSTabBFN(1)", "SSTabBFN", K::Own, 0, 0, 0, 0, "Angaben"},
    {"SSTabGrabBFN", "SSTabBFN(0)", K::Own, 60, 60, 7320, 7020, ""},
    {"SSTabGrabBFN(0)", "SSTabGrabBFN", K::Own, 0, 0, 0, 0, "Grabung"},
    {"SSTabGrabBFN(1)", "SSTabGrabBFN", K::Own, 0, 0, 0, 0, "Lage"},
    {"Label18BFN", "SSTabGrabBFN(0)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Ausgrabung"},
    {"DCAsgBFN", "SSTabGrabBFN(0)", K::DataCombo, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"lbl2BFN", "SSTabGrabBFN(0)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Komplex"},
    {"DCBfnKomplexBFN", "SSTabGrabBFN(0)", K::DataCombo, kSgF, sgRow(1), kSgW, kSgH, ""},
    {"lbl3BFN", "SSTabGrabBFN(0)", K::Label, kSgL, sgRow(2), 1980, kSgH, "Phase"},
    {"DCBauPhaseBFN", "SSTabGrabBFN(0)", K::DataCombo, kSgF, sgRow(2), kSgW, kSgH, ""},
    {"lblKurzBFN", "SSTabGrabBFN(0)", K::Label, kSgL, sgRow(3), 1980, kSgH, "Kurzansprache"},
    {"DCKurzAnspracheBFN", "SSTabGrabBFN(0)", K::DataCombo, kSgF, sgRow(3), kSgW, kSgH, ""},
    {"DCKurzAnspracheUnterBFN", "SSTabGrabBFN(0)", K::DataCombo, kSgF, sgRow(4), kSgW, kSgH, ""},
    {"lblDatBFN", "SSTabGrabBFN(0)", K::Label, kSgL, sgRow(5), 1980, kSgH, "Datierung"},
    {"DCDatierungBFN(0)", "SSTabGrabBFN(0)", K::DataCombo, kSgF, sgRow(5), kSgHw, kSgH, ""},
    {"DCDatierungBFN(1)", "SSTabGrabBFN(0)", K::DataCombo, kSgF + 2460, sgRow(5), kSgHw, kSgH, ""},
    {"lblJahrBFN", "SSTabGrabBFN(0)", K::Label, kSgL, sgRow(6), 1980, kSgH, "Jahr von/bis"},
    {"txtVonBFN", "SSTabGrabBFN(0)", K::Text, kSgF, sgRow(6), kSgHw, kSgH, ""},
    {"txtBisBFN", "SSTabGrabBFN(0)", K::Text, kSgF + 2460, sgRow(6), kSgHw, kSgH, ""},
    {"lblNrBFN", "SSTabGrabBFN(0)", K::Label, kSgL, sgRow(7), 1980, kSgH, "Befund-Nr. von/bis"},
    {"txtBfnNrVon", "SSTabGrabBFN(0)", K::Text, kSgF, sgRow(7), kSgHw, kSgH, ""},
    {"txtBfnNrBis", "SSTabGrabBFN(0)", K::Text, kSgF + 2460, sgRow(7), kSgHw, kSgH, ""},
    {"lblMemoBFN", "SSTabGrabBFN(0)", K::Label, kSgL, sgRow(8), 1980, kSgH, "Textsuche"},
    {"txtMemoBFN", "SSTabGrabBFN(0)", K::Text, kSgF, sgRow(8), kSgW, kSgH, ""},
    {"btnLoadListBFN", "SSTabGrabBFN(0)", K::Button, kSgF, sgRow(9), kSgHw, 375, "Liste laden"},
    {"Label12BFN", "SSTabGrabBFN(1)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Schnitt"},
    {"DCSchnittBFN", "SSTabGrabBFN(1)", K::DataCombo, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"lbl4BFN", "SSTabGrabBFN(1)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Fläche/Profil"},
    {"DCFlaecheBFN", "SSTabGrabBFN(1)", K::DataCombo, kSgF, sgRow(1), kSgW, kSgH, ""},
    {"lblStratBFN", "SSTabGrabBFN(1)", K::Label, kSgL, sgRow(2), 1980, kSgH, "Stratigraphie"},
    {"DCStratBFN", "SSTabGrabBFN(1)", K::DataCombo, kSgF, sgRow(2), kSgHw, kSgH, ""},
    {"DCBefStratBFN", "SSTabGrabBFN(1)", K::DataCombo, kSgF + 2460, sgRow(2), kSgHw, kSgH, ""},
    {"chkLastChangeBFN", "SSTabGrabBFN(1)", K::Check, kSgL, sgRow(3), 1980, kSgH, "letzte Änderung"},
    {"DTPickerVonBFN", "SSTabGrabBFN(1)", K::Own, kSgF, sgRow(3), kSgHw, kSgH, ""},
    {"DTPickerBisBFN", "SSTabGrabBFN(1)", K::Own, kSgF + 2460, sgRow(3), kSgHw, kSgH, ""},
    {"lblAngabeBFN", "SSTabBFN(1)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Angabe"},
    {"DCAngabeBFN", "SSTabBFN(1)", K::DataCombo, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"lblWertBFN", "SSTabBFN(1)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Wert von/bis"},
    {"txtWertVonBFN", "SSTabBFN(1)", K::Text, kSgF, sgRow(1), kSgHw, kSgH, ""},
    {"txtWertBisBFN", "SSTabBFN(1)", K::Text, kSgF + 2460, sgRow(1), kSgHw, kSgH, ""},
    {"lblXBFN", "SSTabBFN(1)", K::Label, kSgL, sgRow(2), 1980, kSgH, "X-Koord von/bis"},
    {"txtXVonBFN", "SSTabBFN(1)", K::Text, kSgF, sgRow(2), kSgHw, kSgH, ""},
    {"txtXBisBFN", "SSTabBFN(1)", K::Text, kSgF + 2460, sgRow(2), kSgHw, kSgH, ""},
    {"lblYBFN", "SSTabBFN(1)", K::Label, kSgL, sgRow(3), 1980, kSgH, "Y-Koord von/bis"},
    {"txtYVonBFN", "SSTabBFN(1)", K::Text, kSgF, sgRow(3), kSgHw, kSgH, ""},
    {"txtYBisBFN", "SSTabBFN(1)", K::Text, kSgF + 2460, sgRow(3), kSgHw, kSgH, ""},
    {"lblHoeheBFN", "SSTabBFN(1)", K::Label, kSgL, sgRow(4), 1980, kSgH, "Höhe von/bis"},
    {"txtHoeheVonBFN", "SSTabBFN(1)", K::Text, kSgF, sgRow(4), kSgHw, kSgH, ""},
    {"txtHoeheBisBFN", "SSTabBFN(1)", K::Text, kSgF + 2460, sgRow(4), kSgHw, kSgH, ""},
    // Find groups.
    {"SSTabFundeGrab", "SSTabSK(2)", K::Own, 60, 60, 7560, 7560, ""},
    {"SSTabFundeGrab(0)", "SSTabFundeGrab", K::Own, 0, 0, 0, 0, "Grabung"},
    {"SSTabFundeGrab(1)", "SSTabFundeGrab", K::Own, 0, 0, 0, 0, "Funde"},
    {"Label18Fnd", "SSTabFundeGrab(0)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Ausgrabung"},
    {"DCAsgFnd", "SSTabFundeGrab(0)", K::DataCombo, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"lblBfnFnd", "SSTabFundeGrab(0)", K::Label, kSgL, sgRow(5), 1980, kSgH, "Befund"},
    {"DCBfnNrFnd", "SSTabFundeGrab(0)", K::DataCombo, kSgF, sgRow(5), kSgW, kSgH, ""},
    {"Label22Fnd", "SSTabFundeGrab(0)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Schnitt"},
    {"DCSchnittFnd", "SSTabFundeGrab(0)", K::DataCombo, kSgF, sgRow(1), kSgW, kSgH, ""},
    {"lblFlaecheFnd", "SSTabFundeGrab(0)", K::Label, kSgL, sgRow(2), 1980, kSgH, "Fläche/Profil"},
    {"DCFlaecheFnd", "SSTabFundeGrab(0)", K::DataCombo, kSgF, sgRow(2), kSgW, kSgH, ""},
    {"Label16Fnd(0)", "SSTabFundeGrab(0)", K::Label, kSgL, sgRow(3), 1980, kSgH, "Komplex"},
    {"DCBfnKomplexFnd", "SSTabFundeGrab(0)", K::DataCombo, kSgF, sgRow(3), kSgW, kSgH, ""},
    {"lbl3Fnd", "SSTabFundeGrab(0)", K::Label, kSgL, sgRow(4), 1980, kSgH, "Phase"},
    {"DCBauphaseFnd", "SSTabFundeGrab(0)", K::DataCombo, kSgF, sgRow(4), kSgW, kSgH, ""},
    {"lblNrFnd", "SSTabFundeGrab(0)", K::Label, kSgL, sgRow(6), 1980, kSgH, "Fund-Nr. von/bis"},
    {"txtFndGrpNrVon", "SSTabFundeGrab(0)", K::Text, kSgF, sgRow(6), kSgHw, kSgH, ""},
    {"txtFndGrpNrBis", "SSTabFundeGrab(0)", K::Text, kSgF + 2460, sgRow(6), kSgHw, kSgH, ""},
    {"btnLoadList", "SSTabFundeGrab(0)", K::Button, kSgF, sgRow(7), kSgHw, 375, "Liste laden"},
    {"SSTabDateFnd", "SSTabFundeGrab(1)", K::Own, 60, 60, 7320, 7020, ""},
    {"SSTabDateFnd(0)", "SSTabDateFnd", K::Own, 0, 0, 0, 0, "Datierung"},
    {"SSTabDateFnd(1)", "SSTabDateFnd", K::Own, 0, 0, 0, 0, "Material"},
    {"lblDatFnd", "SSTabDateFnd(0)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Datierung"},
    {"DCDatierungFnd(0)", "SSTabDateFnd(0)", K::DataCombo, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"lblMemoFnd", "SSTabDateFnd(0)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Textsuche"},
    {"txtMemoFnd", "SSTabDateFnd(0)", K::Text, kSgF, sgRow(1), kSgW, kSgH, ""},
    {"Label7Fnd", "SSTabDateFnd(0)", K::Label, kSgL, sgRow(4), 1980, kSgH, "Archiv"},
    {"txtArchivFnd", "SSTabDateFnd(0)", K::Text, kSgF, sgRow(4), kSgW, kSgH, ""},
    {"chkLastChangeFnd", "SSTabDateFnd(0)", K::Check, kSgL, sgRow(5), 1980, kSgH, "letzte Änderung"},
    {"DTPickerVonFnd", "SSTabDateFnd(0)", K::Own, kSgF, sgRow(5), kSgHw, kSgH, ""},
    {"DTPickerBisFnd", "SSTabDateFnd(0)", K::Own, kSgF + 2460, sgRow(5), kSgHw, kSgH, ""},
    {"OptKoordFnd(0)", "SSTabDateFnd(0)", K::Option, kSgL, sgRow(6), 3000, kSgH, "Lokale Koordinaten"},
    {"OptKoordFnd(1)", "SSTabDateFnd(0)", K::Option, kSgL + 3240, sgRow(6), 3000, kSgH, "Globale Koordinaten"},
    {"lblKoordFnd(0)", "SSTabDateFnd(0)", K::Label, kSgL, sgRow(7), 1980, kSgH, "X von/bis"},
    {"txtKoordVonFnd(0)", "SSTabDateFnd(0)", K::Text, kSgF, sgRow(7), kSgHw, kSgH, ""},
    {"txtKoordBisFnd(0)", "SSTabDateFnd(0)", K::Text, kSgF + 2460, sgRow(7), kSgHw, kSgH, ""},
    {"lblKoordFnd(1)", "SSTabDateFnd(0)", K::Label, kSgL, sgRow(8), 1980, kSgH, "Y von/bis"},
    {"txtKoordVonFnd(1)", "SSTabDateFnd(0)", K::Text, kSgF, sgRow(8), kSgHw, kSgH, ""},
    {"txtKoordBisFnd(1)", "SSTabDateFnd(0)", K::Text, kSgF + 2460, sgRow(8), kSgHw, kSgH, ""},
    {"lblKoordFnd(2)", "SSTabDateFnd(0)", K::Label, kSgL, sgRow(9), 1980, kSgH, "Z von/bis"},
    {"txtKoordVonFnd(2)", "SSTabDateFnd(0)", K::Text, kSgF, sgRow(9), kSgHw, kSgH, ""},
    {"txtKoordBisFnd(2)", "SSTabDateFnd(0)", K::Text, kSgF + 2460, sgRow(9), kSgHw, kSgH, ""},
    {"chkMaterialFnd(0)", "SSTabDateFnd(1)", K::Check, kSgL, sgRow(0), 1980, kSgH, "Keramik"},
    {"txtMatFnd(0)", "SSTabDateFnd(1)", K::Text, kSgF, sgRow(0), kSgHw, kSgH, ""},
    {"chkMaterialFnd(1)", "SSTabDateFnd(1)", K::Check, kSgL, sgRow(1), 1980, kSgH, "Glas"},
    {"txtMatFnd(1)", "SSTabDateFnd(1)", K::Text, kSgF, sgRow(1), kSgHw, kSgH, ""},
    {"chkMaterialFnd(2)", "SSTabDateFnd(1)", K::Check, kSgL, sgRow(2), 1980, kSgH, "Metall"},
    {"txtMatFnd(2)", "SSTabDateFnd(1)", K::Text, kSgF, sgRow(2), kSgHw, kSgH, ""},
    {"chkMaterialFnd(3)", "SSTabDateFnd(1)", K::Check, kSgL, sgRow(3), 1980, kSgH, "Organisch"},
    {"txtMatFnd(3)", "SSTabDateFnd(1)", K::Text, kSgF, sgRow(3), kSgHw, kSgH, ""},
    {"chkMaterialFnd(4)", "SSTabDateFnd(1)", K::Check, kSgL, sgRow(4), 1980, kSgH, "Stein"},
    {"txtMatFnd(4)", "SSTabDateFnd(1)", K::Text, kSgF, sgRow(4), kSgHw, kSgH, ""},
    {"chkMaterialFnd(5)", "SSTabDateFnd(1)", K::Check, kSgL, sgRow(5), 1980, kSgH, "Sonstiges"},
    {"txtMatFnd(5)", "SSTabDateFnd(1)", K::Text, kSgF, sgRow(5), kSgHw, kSgH, ""},
    // Single finds.
    {"SSTabEFnd", "SSTabSK(3)", K::Own, 60, 60, 7560, 7560, ""},
    {"SSTabEFnd(0)", "SSTabEFnd", K::Own, 0, 0, 0, 0, "Grabung"},
    {"SSTabEFnd(1)", "SSTabEFnd", K::Own, 0, 0, 0, 0, "Material"},
    {"SSTabEFnd(2)", "SSTabEFnd", K::Own, 0, 0, 0, 0, "Beschreibung"},
    {"SSTabEFnd(3)", "SSTabEFnd", K::Own, 0, 0, 0, 0, "Literatur/Herkunft"},
    {"Label18", "SSTabEFnd(0)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Ausgrabung"},
    {"DCAsg", "SSTabEFnd(0)", K::DataCombo, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"lblBfnNr", "SSTabEFnd(0)", K::Label, kSgL, sgRow(5), 1980, kSgH, "Befund"},
    {"DCBfnNr", "SSTabEFnd(0)", K::DataCombo, kSgF, sgRow(5), kSgW, kSgH, ""},
    {"Label22", "SSTabEFnd(0)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Schnitt"},
    {"DCSchnitt", "SSTabEFnd(0)", K::DataCombo, kSgF, sgRow(1), kSgW, kSgH, ""},
    {"lblFlaeche", "SSTabEFnd(0)", K::Label, kSgL, sgRow(2), 1980, kSgH, "Fläche/Profil"},
    {"DCFlaeche", "SSTabEFnd(0)", K::DataCombo, kSgF, sgRow(2), kSgW, kSgH, ""},
    {"Label16(0)", "SSTabEFnd(0)", K::Label, kSgL, sgRow(3), 1980, kSgH, "Komplex"},
    {"DCBfnKomplex", "SSTabEFnd(0)", K::DataCombo, kSgF, sgRow(3), kSgW, kSgH, ""},
    {"lbl3", "SSTabEFnd(0)", K::Label, kSgL, sgRow(4), 1980, kSgH, "Phase"},
    {"DCBauPhase", "SSTabEFnd(0)", K::DataCombo, kSgF, sgRow(4), kSgW, kSgH, ""},
    {"SSTabDate", "SSTabEFnd(0)", K::Own, 60, sgRow(6), 7320, 2700, ""},
    {"SSTabDate(0)", "SSTabDate", K::Own, 0, 0, 0, 0, "Datierung"},
    {"SSTabDate(1)", "SSTabDate", K::Own, 0, 0, 0, 0, "Änderung/Koordinaten"},
    {"DCDatierung(0)", "SSTabDate(0)", K::DataCombo, kSgL, sgRow(0), kSgHw + 960, kSgH, ""},
    {"DCDatierung(1)", "SSTabDate(0)", K::DataCombo, kSgL + 3480, sgRow(0), kSgHw + 960, kSgH, ""},
    {"lblJahr", "SSTabDate(0)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Jahr von/bis"},
    {"txtVon", "SSTabDate(0)", K::Text, kSgF, sgRow(1), kSgHw, kSgH, ""},
    {"txtBis", "SSTabDate(0)", K::Text, kSgF + 2460, sgRow(1), kSgHw, kSgH, ""},
    {"chkLastChange", "SSTabDate(1)", K::Check, kSgL, sgRow(0), 1980, kSgH, "letzte Änderung"},
    {"DTPickerVon", "SSTabDate(1)", K::Own, kSgF, sgRow(0), kSgHw, kSgH, ""},
    {"DTPickerBis", "SSTabDate(1)", K::Own, kSgF + 2460, sgRow(0), kSgHw, kSgH, ""},
    {"OptKoord(0)", "SSTabDate(1)", K::Option, kSgL, sgRow(1), 3000, kSgH, "Lokale Koordinaten"},
    {"OptKoord(1)", "SSTabDate(1)", K::Option, kSgL + 3240, sgRow(1), 3000, kSgH, "Globale Koordinaten"},
    {"lblKoord(0)", "SSTabDate(1)", K::Label, kSgL, sgRow(2), 1980, kSgH, "X von/bis"},
    {"txtKoordVon(0)", "SSTabDate(1)", K::Text, kSgF, sgRow(2), kSgHw, kSgH, ""},
    {"txtKoordBis(0)", "SSTabDate(1)", K::Text, kSgF + 2460, sgRow(2), kSgHw, kSgH, ""},
    {"lblKoord(1)", "SSTabDate(1)", K::Label, kSgL, sgRow(3), 1980, kSgH, "Y von/bis"},
    {"txtKoordVon(1)", "SSTabDate(1)", K::Text, kSgF, sgRow(3), kSgHw, kSgH, ""},
    {"txtKoordBis(1)", "SSTabDate(1)", K::Text, kSgF + 2460, sgRow(3), kSgHw, kSgH, ""},
    {"lblKoord(2)", "SSTabDate(1)", K::Label, kSgL, sgRow(4), 1980, kSgH, "Z von/bis"},
    {"txtKoordVon(2)", "SSTabDate(1)", K::Text, kSgF, sgRow(4), kSgHw, kSgH, ""},
    {"txtKoordBis(2)", "SSTabDate(1)", K::Text, kSgF + 2460, sgRow(4), kSgHw, kSgH, ""},
    {"chkMaterial(0)", "SSTabEFnd(1)", K::Check, kSgL, sgRow(0), 1200, kSgH, "Keramik"},
    {"chkMaterial(1)", "SSTabEFnd(1)", K::Check, kSgL + 1200, sgRow(0), 1200, kSgH, "Glas"},
    {"chkMaterial(2)", "SSTabEFnd(1)", K::Check, kSgL + 2400, sgRow(0), 1200, kSgH, "Metall"},
    {"chkMaterial(3)", "SSTabEFnd(1)", K::Check, kSgL + 3600, sgRow(0), 1320, kSgH, "Organisch"},
    {"chkMaterial(4)", "SSTabEFnd(1)", K::Check, kSgL + 4920, sgRow(0), 1080, kSgH, "Stein"},
    {"chkMaterial(5)", "SSTabEFnd(1)", K::Check, kSgL + 6000, sgRow(0), 1320, kSgH, "Sonstiges"},
    {"SSTabMat", "SSTabEFnd(1)", K::Own, 60, sgRow(1), 7320, 5400, ""},
    {"SSTabMat(0)", "SSTabMat", K::Own, 0, 0, 0, 0, "Form"},
    {"SSTabMat(1)", "SSTabMat", K::Own, 0, 0, 0, 0, "Gattung"},
    {"SSTabMat(2)", "SSTabMat", K::Own, 0, 0, 0, 0, "Maße"},
    {"SSTabMat(3)", "SSTabMat", K::Own, 0, 0, 0, 0, "Details"},
    {"SSTabMat(4)", "SSTabMat", K::Own, 0, 0, 0, 0, "Restaurierung"},
    {"DCForm(0)", "SSTabMat(0)", K::DataCombo, kSgL, sgRow(0), kSgW, kSgH, ""},
    {"DCForm(1)", "SSTabMat(0)", K::DataCombo, kSgL, sgRow(1), kSgW, kSgH, ""},
    {"DCGattung(0)", "SSTabMat(1)", K::DataCombo, kSgL, sgRow(0), kSgW, kSgH, ""},
    {"DCGattung(1)", "SSTabMat(1)", K::DataCombo, kSgL, sgRow(1), kSgW, kSgH, ""},
    {"DCMasse(0)", "SSTabMat(2)", K::DataCombo, kSgL, sgRow(0), 2640, kSgH, ""},
    {"lblEinheit(0)", "SSTabMat(2)", K::Label, kSgL + 2760, sgRow(0), 600, kSgH, ""},
    {"txtMassVon(0)", "SSTabMat(2)", K::Text, kSgL + 3480, sgRow(0), 1680, kSgH, ""},
    {"txtMassBis(0)", "SSTabMat(2)", K::Text, kSgL + 5280, sgRow(0), 1680, kSgH, ""},
    {"DCMasse(1)", "SSTabMat(2)", K::DataCombo, kSgL, sgRow(1), 2640, kSgH, ""},
    {"lblEinheit(1)", "SSTabMat(2)", K::Label, kSgL + 2760, sgRow(1), 600, kSgH, ""},
    {"txtMassVon(1)", "SSTabMat(2)", K::Text, kSgL + 3480, sgRow(1), 1680, kSgH, ""},
    {"txtMassBis(1)", "SSTabMat(2)", K::Text, kSgL + 5280, sgRow(1), 1680, kSgH, ""},
    {"DCMasse(2)", "SSTabMat(2)", K::DataCombo, kSgL, sgRow(2), 2640, kSgH, ""},
    {"lblEinheit(2)", "SSTabMat(2)", K::Label, kSgL + 2760, sgRow(2), 600, kSgH, ""},
    {"txtMassVon(2)", "SSTabMat(2)", K::Text, kSgL + 3480, sgRow(2), 1680, kSgH, ""},
    {"txtMassBis(2)", "SSTabMat(2)", K::Text, kSgL + 5280, sgRow(2), 1680, kSgH, ""},
    {"DCDetailAuswahl(0)", "SSTabMat(3)", K::DataCombo, kSgL, sgRow(0), kSgW, kSgH, ""},
    {"DCDetailAuswahl(1)", "SSTabMat(3)", K::DataCombo, kSgL, sgRow(1), kSgW, kSgH, ""},
    {"LVDetail", "SSTabMat(3)", K::List, kSgL, 1020, 7080, 1680, ""},
    {"cbNutzung", "SSTabMat(3)", K::Combo, kSgL, 2820, 1500, kSgH, ""},
    {"DCDetailAuswahl(2)", "SSTabMat(3)", K::DataCombo, kSgL + 1620, 2820, kSgW - 1860, kSgH, ""},
    {"chkUebergreifend", "SSTabMat(3)", K::Check, kSgL + kSgW - 120, 2820, 2400, kSgH,
     "Materialübergreifend"},
    {"LVFunktion", "SSTabMat(3)", K::List, kSgL, 3240, 7080, 1620, ""},
    {"DCEigensHaupt", "SSTabMat(4)", K::DataCombo, kSgL, sgRow(0), kSgW, kSgH, ""},
    {"DCEigensUnter", "SSTabMat(4)", K::DataCombo, kSgL, sgRow(1), kSgW, kSgH, ""},
    {"LV_Rest", "SSTabMat(4)", K::List, kSgL, 1020, 7080, 2700, ""},
    {"chkRest", "SSTabMat(4)", K::Check, kSgL, 3840, 1980, kSgH, "Restauriert"},
    {"lblMemo", "SSTabEFnd(2)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Textsuche"},
    {"txtMemo", "SSTabEFnd(2)", K::Text, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"Label7", "SSTabEFnd(2)", K::Label, kSgL, sgRow(3), 1980, kSgH, "Archiv"},
    {"txtArchiv", "SSTabEFnd(2)", K::Text, kSgF, sgRow(3), kSgW, kSgH, ""},
    {"Label12", "SSTabEFnd(3)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Literatur"},
    {"txtFndLage", "SSTabEFnd(3)", K::Text, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"lblHerstellung", "SSTabEFnd(3)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Herstellungsort"},
    {"txtHerstellung", "SSTabEFnd(3)", K::Text, kSgF, sgRow(1), kSgW, kSgH, ""},
    // Sources.
    {"Label18Q", "SSTabSK(4)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Ausgrabung"},
    {"DCAsgQ", "SSTabSK(4)", K::DataCombo, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"Label2Q", "SSTabSK(4)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Schnitt"},
    {"DCSchnittQ", "SSTabSK(4)", K::DataCombo, kSgF, sgRow(1), kSgW, kSgH, ""},
    {"lbl4Q", "SSTabSK(4)", K::Label, kSgL, sgRow(2), 1980, kSgH, "Fläche/Profil"},
    {"DCFlaecheQ", "SSTabSK(4)", K::DataCombo, kSgF, sgRow(2), kSgW, kSgH, ""},
    {"lblKomplexQ", "SSTabSK(4)", K::Label, kSgL, sgRow(3), 1980, kSgH, "Komplex"},
    {"DCBfnKomplexQ", "SSTabSK(4)", K::DataCombo, kSgF, sgRow(3), kSgW, kSgH, ""},
    {"lblPhaseQ", "SSTabSK(4)", K::Label, kSgL, sgRow(4), 1980, kSgH, "Phase"},
    {"DCPhaseQ", "SSTabSK(4)", K::DataCombo, kSgF, sgRow(4), kSgW, kSgH, ""},
    {"lblBfnNrQ", "SSTabSK(4)", K::Label, kSgL, sgRow(5), 1980, kSgH, "Befund"},
    {"DCBfnNrQ", "SSTabSK(4)", K::DataCombo, kSgF, sgRow(5), kSgW, kSgH, ""},
    {"lblFundGrpQ", "SSTabSK(4)", K::Label, kSgL, sgRow(6), 1980, kSgH, "Fund"},
    {"DCFundGrpQ", "SSTabSK(4)", K::DataCombo, kSgF, sgRow(6), kSgW, kSgH, ""},
    {"lblEFundQ", "SSTabSK(4)", K::Label, kSgL, sgRow(7), 1980, kSgH, "Einzelfund"},
    {"DCEFundQ", "SSTabSK(4)", K::DataCombo, kSgF, sgRow(7), kSgW, kSgH, ""},
    {"lblHerkunftQ", "SSTabSK(4)", K::Label, kSgL, sgRow(8), 1980, kSgH, "Herkunft"},
    {"txtHerkunftQ", "SSTabSK(4)", K::Text, kSgF, sgRow(8), kSgW, kSgH, ""},
    {"lblKategorieQ", "SSTabSK(4)", K::Label, kSgL, sgRow(9), 1980, kSgH, "Kategorie"},
    {"DCKategorieQ", "SSTabSK(4)", K::DataCombo, kSgF, sgRow(9), kSgW, kSgH, ""},
    {"lblMemoQ", "SSTabSK(4)", K::Label, kSgL, sgRow(10), 1980, kSgH, "Beschreibung"},
    {"txtMemoQ", "SSTabSK(4)", K::Text, kSgF, sgRow(10), kSgW, kSgH, ""},
    {"lblGroesseQ", "SSTabSK(4)", K::Label, kSgL, sgRow(11), 1980, kSgH, "Größe"},
    {"txtGroesseQ", "SSTabSK(4)", K::Text, kSgF, sgRow(11), kSgW, kSgH, ""},
    {"chkLastChangeQ", "SSTabSK(4)", K::Check, kSgL, sgRow(12), 1980, kSgH, "letzte Änderung"},
    {"DTPickerVonQ", "SSTabSK(4)", K::Own, kSgF, sgRow(12), kSgHw, kSgH, ""},
    {"DTPickerBisQ", "SSTabSK(4)", K::Own, kSgF + 2460, sgRow(12), kSgHw, kSgH, ""},
    {"lblUserQ", "SSTabSK(4)", K::Label, kSgL, sgRow(13), 1980, kSgH, "Besitzer"},
    {"CBUserQ", "SSTabSK(4)", K::Combo, kSgF, sgRow(13), kSgW, kSgH, ""},
    // Museum objects.
    {"lblBezeichnung_O", "SSTabSK(5)", K::Label, kSgL, sgRow(0), 1980, kSgH, "Bezeichnung"},
    {"txtBezeichnung_O", "SSTabSK(5)", K::Text, kSgF, sgRow(0), kSgW, kSgH, ""},
    {"lblAusstellungen_O", "SSTabSK(5)", K::Label, kSgL, sgRow(1), 1980, kSgH, "Ausstellung"},
    {"CBAusstellungen_O", "SSTabSK(5)", K::Combo, kSgF, sgRow(1), kSgW, kSgH, ""},
    {"lblAnforderung_O", "SSTabSK(5)", K::Label, kSgL, sgRow(2), 1980, kSgH, "Anforderungen"},
    {"CBAnforderung_O", "SSTabSK(5)", K::Combo, kSgF, sgRow(2), kSgW, kSgH, ""},
    {"LVAnforderungen_O", "SSTabSK(5)", K::List, kSgF, sgRow(3), kSgW, 1500, ""},
    {"lblAnforderungTxt_O", "SSTabSK(5)", K::Label, kSgL, sgRow(7), 1980, kSgH, "Anforderungen Text"},
    {"txtAnforderung_O", "SSTabSK(5)", K::Text, kSgF, sgRow(7), kSgW, kSgH, ""},
    {"lblLeihnehmer_O", "SSTabSK(5)", K::Label, kSgL, sgRow(8), 1980, kSgH, "Leihnehmer"},
    {"txtLeihnehmer_O", "SSTabSK(5)", K::Text, kSgF, sgRow(8), kSgW, kSgH, ""},
    {"lblVWert_O", "SSTabSK(5)", K::Label, kSgL, sgRow(9), 1980, kSgH, "Versicherungswert"},
    {"txtVWert_O(0)", "SSTabSK(5)", K::Text, kSgF, sgRow(9), 2100, kSgH, ""},
    {"lblVWertBis_O", "SSTabSK(5)", K::Label, kSgF + 2160, sgRow(9), 240, kSgH, "--"},
    {"txtVWert_O(1)", "SSTabSK(5)", K::Text, kSgF + 2460, sgRow(9), kSgHw, kSgH, ""},
    {"chkWurdeVerliehen_O", "SSTabSK(5)", K::Check, kSgL, sgRow(10), 2160, kSgH, "Wurde verliehen"},
    {"chkIstVerliehen_O", "SSTabSK(5)", K::Check, kSgF + 240, sgRow(10), 2160, kSgH, "Ist verliehen"},
    {"chkExtern_O", "SSTabSK(5)", K::Check, kSgF + 2640, sgRow(10), 1800, kSgH, "Extern"},
    {"lblFreitxt_O", "SSTabSK(5)", K::Label, kSgL, sgRow(11), 1980, kSgH, "Freitext Museum"},
    {"txtFreitxt_O", "SSTabSK(5)", K::Text, kSgF, sgRow(11), kSgW, kSgH, ""},
    {"chkLastChangeMus", "SSTabSK(5)", K::Check, kSgL, sgRow(12), 1980, kSgH, "letzte Änderung"},
    {"lblDatumV_O", "SSTabSK(5)", K::Label, kSgF, sgRow(12), 480, kSgH, "Von"},
    {"DTPickerV_O", "SSTabSK(5)", K::Own, kSgF + 480, sgRow(12), kSgHw - 480, kSgH, ""},
    {"lblDatumB_O", "SSTabSK(5)", K::Label, kSgF + 2460, sgRow(12), 480, kSgH, "Bis"},
    {"DTPickerB_O", "SSTabSK(5)", K::Own, kSgF + 2940, sgRow(12), kSgHw - 480, kSgH, ""},
    // Right column: title, count, result list and the criteria text over it.
    {"lblInfo", "", K::Label, 8100, 60, 4200, 360, ""},
    {"lblDBSResult", "", K::Label, 11640, 120, 3600, 285, "gefundene Datensätze: "},
    {"FrameFndResult", "", K::Own, frmSucheGlobal::kResultFrameLeft, 480, 7140, 7740, "Ergebnisliste"},
    {"LVFndAnzeige", "FrameFndResult", K::List, 120, 300, 6900, 7320, ""},
    {"FrameframeSearchCrit", "", K::Own, 8100, 480, 7140, 7740, "Suche"},
    {"txtSearchCritAusgabe", "FrameframeSearchCrit", K::Memo, 120, 300, 6900, 7320, ""},
    // Output frames above the button row, shown by the output: check boxes
    // with their captions on labels beside them, the source categories and
    // the buttons.
    {"FrameSortBFN", "", K::Frame, 8100, 3840, 7140, 4380, ""},
    {"chkAusgabeFelderBFN(0)", "FrameSortBFN", K::Check, 120, 240, 255, 255, ""},
    {"Label10BFN(0)", "FrameSortBFN", K::Label, 420, 240, 1980, 255, "Ansprache"},
    {"chkAusgabeFelderBFN(1)", "FrameSortBFN", K::Check, 120, 570, 255, 255, ""},
    {"Label10BFN(1)", "FrameSortBFN", K::Label, 420, 570, 1980, 255, "Datierung"},
    {"chkAusgabeFelderBFN(2)", "FrameSortBFN", K::Check, 120, 900, 255, 255, ""},
    {"Label10BFN(2)", "FrameSortBFN", K::Label, 420, 900, 1980, 255, "Schnitt"},
    {"chkAusgabeFelderBFN(3)", "FrameSortBFN", K::Check, 120, 1230, 255, 255, ""},
    {"Label10BFN(3)", "FrameSortBFN", K::Label, 420, 1230, 1980, 255, "Stratigraphie"},
    {"chkAusgabeFelderBFN(4)", "FrameSortBFN", K::Check, 120, 1560, 255, 255, ""},
    {"Label10BFN(4)", "FrameSortBFN", K::Label, 420, 1560, 1980, 255, "Komplex"},
    {"chkAusgabeFelderBFN(5)", "FrameSortBFN", K::Check, 120, 1890, 255, 255, ""},
    {"Label10BFN(5)", "FrameSortBFN", K::Label, 420, 1890, 1980, 255, "Phase"},
    {"chkAusgabeFelderBFN(6)", "FrameSortBFN", K::Check, 2460, 240, 255, 255, ""},
    {"Label10BFN(6)", "FrameSortBFN", K::Label, 2760, 240, 1980, 255, "Funde"},
    {"chkAusgabeFelderBFN(7)", "FrameSortBFN", K::Check, 2460, 570, 255, 255, ""},
    {"Label10BFN(7)", "FrameSortBFN", K::Label, 2760, 570, 1980, 255, "Beschreibung"},
    {"chkAusgabeFelderBFN(8)", "FrameSortBFN", K::Check, 2460, 900, 255, 255, ""},
    {"Label10BFN(8)", "FrameSortBFN", K::Label, 2760, 900, 1980, 255, "Notiz"},
    {"chkAusgabeFelderBFN(9)", "FrameSortBFN", K::Check, 2460, 1230, 255, 255, ""},
    {"Label10BFN(9)", "FrameSortBFN", K::Label, 2760, 1230, 1980, 255, "Bestattung"},
    {"chkAusgabeFelderBFN(10)", "FrameSortBFN", K::Check, 2460, 1230, 255, 255, ""},
    {"Label10BFN(10)", "FrameSortBFN", K::Label, 2760, 1230, 1980, 255, "mit allen Funddaten"},
    {"chkAusgabeFelderBFN(11)", "FrameSortBFN", K::Check, 2460, 1560, 255, 255, ""},
    {"Label10BFN(11)", "FrameSortBFN", K::Label, 2760, 1560, 1980, 255, "Befundangaben"},
    {"chkAusgabeFelderBFN(12)", "FrameSortBFN", K::Check, 2460, 1890, 255, 255, ""},
    {"Label10BFN(12)", "FrameSortBFN", K::Label, 2760, 1890, 1980, 255, "mit Einzelfunddaten"},
    {"chkAusgabeFelderBFN(13)", "FrameSortBFN", K::Check, 4800, 240, 255, 255, ""},
    {"Label10BFN(13)", "FrameSortBFN", K::Label, 5100, 240, 1980, 255, "Quellen"},
    {"chkAusgabeFelderBFN(14)", "FrameSortBFN", K::Check, 4800, 570, 255, 255, ""},
    {"Label10BFN(15)", "FrameSortBFN", K::Label, 5100, 570, 1980, 255, "Einzelfunde"},
    {"chkAusgabeFelderBFN(15)", "FrameSortBFN", K::Check, 4800, 900, 255, 255, ""},
    {"Label10BFN(16)", "FrameSortBFN", K::Label, 5100, 900, 1980, 255, "als Liste"},
    {"chkAusgabeFelderBFN(16)", "FrameSortBFN", K::Check, 4800, 1230, 255, 255, ""},
    {"Label10BFN(17)", "FrameSortBFN", K::Label, 5100, 1230, 1980, 255, "Befunddatum"},
    {"chkAusgabeFelderBFN(17)", "FrameSortBFN", K::Check, 4800, 1560, 255, 255, ""},
    {"Label10BFN(18)", "FrameSortBFN", K::Label, 5100, 1560, 1980, 255, "Befundnr. geklammert"},
    {"Label10BFN(14)", "FrameSortBFN", K::Label, 120, 2640, 1860, 255, "Quellenkategorien"},
    {"LVQKatEFBFN", "FrameSortBFN", K::List, 2100, 2640, 4920, 1080, ""},
    {"btnSortOKBFN", "FrameSortBFN", K::Button, 120, 3840, 1200, 375, "OK"},
    {"btnCancelBfnAusgabe", "FrameSortBFN", K::Button, 1440, 3840, 1200, 375, "Abbrechen"},
    {"cmdAsgPrint(0)", "FrameSortBFN", K::Button, 2760, 3840, 2100, 375, "Maßnahmen auflisten"},
    {"FrameSort", "", K::Frame, 8100, 3840, 7140, 4380, ""},
    {"chkAusgabeFelder(0)", "FrameSort", K::Check, 120, 240, 255, 255, ""},
    {"Label10(0)", "FrameSort", K::Label, 420, 240, 1980, 255, "Einzelfunde"},
    {"chkAusgabeFelder(1)", "FrameSort", K::Check, 120, 570, 255, 255, ""},
    {"Label10(1)", "FrameSort", K::Label, 420, 570, 1980, 255, "Datierung"},
    {"chkAusgabeFelder(2)", "FrameSort", K::Check, 120, 900, 255, 255, ""},
    {"Label10(2)", "FrameSort", K::Label, 420, 900, 1980, 255, "Schnitt"},
    {"chkAusgabeFelder(3)", "FrameSort", K::Check, 120, 1230, 255, 255, ""},
    {"Label10(3)", "FrameSort", K::Label, 420, 1230, 1980, 255, "Bfnkomplex"},
    {"chkAusgabeFelder(4)", "FrameSort", K::Check, 120, 1560, 255, 255, ""},
    {"Label10(4)", "FrameSort", K::Label, 420, 1560, 1980, 255, "Bauphase"},
    {"chkAusgabeFelder(5)", "FrameSort", K::Check, 2460, 240, 255, 255, ""},
    {"Label10(5)", "FrameSort", K::Label, 2760, 240, 1980, 255, "Befund"},
    {"chkAusgabeFelder(6)", "FrameSort", K::Check, 2460, 570, 255, 255, ""},
    {"Label10(6)", "FrameSort", K::Label, 2760, 570, 1980, 255, "Beschreibung"},
    {"chkAusgabeFelder(7)", "FrameSort", K::Check, 2460, 900, 255, 255, ""},
    {"Label10(7)", "FrameSort", K::Label, 2760, 900, 1980, 255, "Notiz"},
    {"chkAusgabeFelder(8)", "FrameSort", K::Check, 2460, 1230, 255, 255, ""},
    {"Label10(8)", "FrameSort", K::Label, 2760, 1230, 1980, 255, "Lage"},
    {"chkAusgabeFelder(9)", "FrameSort", K::Check, 2460, 1560, 255, 255, ""},
    {"Label10(9)", "FrameSort", K::Label, 2760, 1560, 1980, 255, "Quellen"},
    {"chkAusgabeFelder(11)", "FrameSort", K::Check, 4800, 240, 255, 255, ""},
    {"Label10(11)", "FrameSort", K::Label, 5100, 240, 1980, 255, "Restaurierung"},
    {"chkAusgabeFelder(10)", "FrameSort", K::Check, 4800, 240, 255, 255, ""},
    {"Label10(10)", "FrameSort", K::Label, 5100, 240, 1980, 255, "Koordinaten"},
    {"chkAusgabeFelder(28)", "FrameSort", K::Check, 4800, 570, 255, 255, ""},
    {"Label10(30)", "FrameSort", K::Label, 5100, 570, 1980, 255, "Funddatum"},
    {"chkAusgabeFelder(30)", "FrameSort", K::Check, 4800, 900, 255, 255, ""},
    {"Label10(32)", "FrameSort", K::Label, 5100, 900, 1980, 255, "Befundnr. geklammert"},
    {"Label10(12)", "FrameSort", K::Label, 120, 2640, 1860, 255, "Quellenkategorien"},
    {"LVQKategorieBilder", "FrameSort", K::List, 2100, 2640, 4920, 1080, ""},
    {"btnSortOK", "FrameSort", K::Button, 120, 3840, 1200, 375, "OK"},
    {"btnCancelAusgabeFnd", "FrameSort", K::Button, 1440, 3840, 1200, 375, "Abbrechen"},
    {"cmdAsgPrint(1)", "FrameSort", K::Button, 2760, 3840, 2100, 375, "Maßnahmen auflisten"},
    {"FrameEFPrint", "", K::Frame, 8100, 3840, 7140, 4380, ""},
    {"chkAusgabeFelder(12)", "FrameEFPrint", K::Check, 120, 240, 255, 255, ""},
    {"Label10(14)", "FrameEFPrint", K::Label, 420, 240, 1980, 255, "Material"},
    {"chkAusgabeFelder(13)", "FrameEFPrint", K::Check, 120, 570, 255, 255, ""},
    {"Label10(15)", "FrameEFPrint", K::Label, 420, 570, 1980, 255, "Koordinaten"},
    {"chkAusgabeFelder(14)", "FrameEFPrint", K::Check, 120, 900, 255, 255, ""},
    {"Label10(18)", "FrameEFPrint", K::Label, 420, 900, 1980, 255, "Befund"},
    {"chkAusgabeFelder(15)", "FrameEFPrint", K::Check, 120, 1230, 255, 255, ""},
    {"Label10(22)", "FrameEFPrint", K::Label, 420, 1230, 1980, 255, "Datierung"},
    {"chkAusgabeFelder(16)", "FrameEFPrint", K::Check, 120, 1560, 255, 255, ""},
    {"Label10(21)", "FrameEFPrint", K::Label, 420, 1560, 1980, 255, "Schnitt"},
    {"chkAusgabeFelder(17)", "FrameEFPrint", K::Check, 120, 1890, 255, 255, ""},
    {"Label10(20)", "FrameEFPrint", K::Label, 420, 1890, 1980, 255, "Eigenschaften"},
    {"chkAusgabeFelder(18)", "FrameEFPrint", K::Check, 120, 2220, 255, 255, ""},
    {"Label10(19)", "FrameEFPrint", K::Label, 420, 2220, 1980, 255, "Literatur"},
    {"chkAusgabeFelder(19)", "FrameEFPrint", K::Check, 2460, 240, 255, 255, ""},
    {"Label10(23)", "FrameEFPrint", K::Label, 2760, 240, 1980, 255, "Beschreibung"},
    {"chkAusgabeFelder(20)", "FrameEFPrint", K::Check, 2460, 570, 255, 255, ""},
    {"Label10(17)", "FrameEFPrint", K::Label, 2760, 570, 1980, 255, "Lage"},
    {"chkAusgabeFelder(21)", "FrameEFPrint", K::Check, 2460, 900, 255, 255, ""},
    {"Label10(16)", "FrameEFPrint", K::Label, 2760, 900, 1980, 255, "Form"},
    {"chkAusgabeFelder(22)", "FrameEFPrint", K::Check, 2460, 1230, 255, 255, ""},
    {"Label10(24)", "FrameEFPrint", K::Label, 2760, 1230, 1980, 255, "Funktion"},
    {"chkAusgabeFelder(23)", "FrameEFPrint", K::Check, 2460, 1560, 255, 255, ""},
    {"Label10(25)", "FrameEFPrint", K::Label, 2760, 1560, 1980, 255, "Quellen"},
    {"chkAusgabeFelder(24)", "FrameEFPrint", K::Check, 2460, 1890, 255, 255, ""},
    {"Label10(26)", "FrameEFPrint", K::Label, 2760, 1890, 1980, 255, "Herstellungsort"},
    {"chkAusgabeFelder(25)", "FrameEFPrint", K::Check, 2460, 2220, 255, 255, ""},
    {"Label10(27)", "FrameEFPrint", K::Label, 2760, 2220, 1980, 255, "Maße"},
    {"chkAusgabeFelder(26)", "FrameEFPrint", K::Check, 4800, 240, 255, 255, ""},
    {"Label10(28)", "FrameEFPrint", K::Label, 5100, 240, 1980, 255, "Menge"},
    {"chkAusgabeFelder(27)", "FrameEFPrint", K::Check, 4800, 570, 255, 255, ""},
    {"Label10(29)", "FrameEFPrint", K::Label, 5100, 570, 1980, 255, "Archivangaben"},
    {"chkAusgabeFelder(29)", "FrameEFPrint", K::Check, 4800, 900, 255, 255, ""},
    {"Label10(31)", "FrameEFPrint", K::Label, 5100, 900, 1980, 255, "Befundnr. geklammert"},
    {"chkAusgabeFelder(31)", "FrameEFPrint", K::Check, 4800, 1230, 255, 255, ""},
    {"Label10(33)", "FrameEFPrint", K::Label, 5100, 1230, 1980, 255, "zugehörige Funde"},
    {"chkAusgabeFelder(32)", "FrameEFPrint", K::Check, 4800, 1560, 255, 255, ""},
    {"Label10(34)", "FrameEFPrint", K::Label, 5100, 1560, 1980, 255, "BfnKomplex"},
    {"chkAusgabeFelder(33)", "FrameEFPrint", K::Check, 4800, 1890, 255, 255, ""},
    {"Label10(35)", "FrameEFPrint", K::Label, 5100, 1890, 1980, 255, "Phase"},
    {"Label10(13)", "FrameEFPrint", K::Label, 120, 2640, 1860, 255, "Quellenkategorien"},
    {"LVQKatEF", "FrameEFPrint", K::List, 2100, 2640, 4920, 1080, ""},
    {"btnEFPrint", "FrameEFPrint", K::Button, 120, 3840, 900, 375, "OK"},
    {"btnPrintList", "FrameEFPrint", K::Button, 1140, 3840, 2280, 375, "Als Textliste speichern"},
    {"btnCancelAusgabeEFund", "FrameEFPrint", K::Button, 3540, 3840, 1200, 375, "Abbrechen"},
    {"cmdAsgPrint(2)", "FrameEFPrint", K::Button, 4860, 3840, 2100, 375, "Maßnahmen auflisten"},
    // The button row.
    {"FrameButtons", "", K::Frame, 120, 8340, 15120, 600, ""},
    {"cmdAddCrit", "FrameButtons", K::Button, 120, 120, 1860, 375, "Ergebnis anzeigen"},
    {"cmdSaveResult", "FrameButtons", K::Button, 2100, 120, 1860, 375, "Ergebnis speichern"},
    {"cmdSaveSearch", "FrameButtons", K::Button, 4080, 120, 1680, 375, "Suche speichern"},
    {"cmdLoadSearch", "FrameButtons", K::Button, 5880, 120, 1560, 375, "Suche laden"},
    {"cmdAnzeigen", "FrameButtons", K::Button, 7560, 120, 1320, 375, "Anzeigen"},
    {"cmdKartierung", "FrameButtons", K::Button, 9000, 120, 1320, 375, "Kartierung"},
    {"chkBilder", "FrameButtons", K::Check, 10440, 165, 1800, 285, "mit Thumbnails"},
    {"cmdAusgabe", "FrameButtons", K::Button, 12360, 120, 1320, 375, "Ausgabe"},
};

// Creates the widget for a row marked K::Own in the table. The parent's type is tested before the
// row's name, because a tab page carries the same SSTab prefix as its tab control. Traced: SSTabSK
// has the form as parent and becomes a QTabWidget; SSTabSK(1) finds that QTabWidget as parent and
// becomes a page; SSTabBFN has this plain page as parent, so it becomes a nested QTabWidget. With
// the tests swapped, every page would turn into another tab control that was not added to its
// parent.
QWidget *makeSearchOwn(const ControlTable::Control &row, QWidget *parent)
{
    const QString name = QLatin1String(row.name);
    // Captions hold umlauts and ß, as in "Fläche/Profil" or "Maße", so they are decoded as UTF-8;
    // read as Latin-1, each such letter would come out as two wrong characters. The names are
    // plain ASCII, for which Latin-1 is enough.
    const QString caption = QString::fromUtf8(row.caption);
    // This branch takes whatever row has a tab control as its parent, whatever the row is called.
    // A control meant to sit on a page must therefore name the page, for example SSTabSK(4), and
    // not the tab control SSTabSK itself, or it would become a page of its own.
    if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
        // A page of a tab control: the tab control places it.
        auto *page = new QWidget;
        // The page is created without a parent because addTab takes it over and places it; that is
        // why the page rows can have a rectangle of zeros. addTab also appends, so a page's index
        // follows from the order of the rows. The rows SSTabSK(0) to SSTabSK(5) stand in ascending
        // order, which keeps the number in the name equal to the tab index; moving a row would
        // break that match.
        tabs->addTab(page, caption);
        return page;
    }
    // Reached when the parent is not a tab control, so the prefix now means a tab control and not
    // a page. It starts empty, and the rows that follow in the table add its pages one by one. Its
    // caption is dropped, as a QTabWidget shows the captions of its pages.
    if (name.startsWith(QLatin1String("SSTab")))
        return new QTabWidget(parent);
    // The prefix covers the whole family of date fields, from DTPickerVonBFN to DTPickerB_O. A new
    // date field needs this prefix in its name, otherwise it falls through to the group box below
    // and formState finds no date in it.
    if (name.startsWith(QLatin1String("DTPicker"))) {
        auto *d = new QDateEdit(parent);
        d->setCalendarPopup(true);
        // The format governs display and typing only. formState takes the value as a QDate, so
        // changing the pattern here does not alter what the search receives.
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return d;
    }
    // A frame lies over another one: it hides what is behind it.
    auto *g = new QGroupBox(caption, parent);
    // A child widget leaves its background unpainted by default, so the controls behind this frame
    // would show between its own. The rows that get this far are FrameFndResult and
    // FrameframeSearchCrit, which have the same top, width and height. An Own row with any other
    // unknown name would end up here too, as a group box titled with its caption, and without any
    // message.
    g->setAutoFillBackground(true);
    return g;
}

} // namespace

// Creates the widgets and then applies the settings that the table has no column for. The build
// call has to come first, since the later steps fetch their widgets by name from what it produced.
// The names used below must stay equal to the names in the table: a renamed row has to be renamed
// here as well.
void frmSucheGlobal::buildControls()
{
    // makeSearchOwn is given each parent as a finished widget, and the table is arranged to suit
    // that: each row that names a parent stands below the row of that parent, as SSTabDate(0)
    // stands below SSTabDate, and that below SSTabEFnd(0). Keep this order when adding rows. An
    // empty parent name marks a control placed directly on the form, such as lblInfo or
    // FrameButtons.
    ControlTable::build(this, kSearchControls, m_controls, makeSearchOwn);
    // These three frames share one rectangle: left 8100, top 3840, 7140 wide and 4380 high. They
    // end at 3840 + 4380 = 8220, level with the lower edge of the result frame at 480 + 7740, and
    // 120 above the button row at 8340. As they cover one another completely, it makes sense to
    // show just one of them at a time.
    for (const char *frame : {"FrameSortBFN", "FrameSort", "FrameEFPrint"}) {
        // The output options lie over the result list: its rows must not
        // show through them.
        m_controls.value(QLatin1String(frame))->setAutoFillBackground(true);
        // The explicit hide matters because child widgets otherwise become visible together with
        // their parent when the form is first shown. Once hidden this way, a frame stays away
        // until something shows it by name. Its check boxes exist all the same, and formState
        // reads them whether the frame is visible or not.
        m_controls.value(QLatin1String(frame))->hide();
    }
    // Read-only blocks typing, while the text can still be set from code and be selected and
    // copied by the user. It does not take the box out of the snapshot: formState sorts by widget
    // type, so the texts of this box and of the criteria output are recorded under their names
    // like those of the input fields.
    c<QPlainTextEdit>("txtSearchInfo")->setReadOnly(true);
    c<QPlainTextEdit>("txtSearchCritAusgabe")->setReadOnly(true);
    // The label ends at 11640 + 3600 = 15240, the same right edge as the criteria frame below it
    // at 8100 + 7140, so right alignment makes the text finish flush with that frame. setAlignment
    // replaces the complete alignment, so vertical centring has to be named again beside the
    // horizontal flag; AlignRight alone would drop it.
    c<QLabel>("lblDBSResult")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Works on a copy of the label's own font, so family and other attributes stay as they are and
    // only weight and size change. Changes to the copy have no effect until setFont hands it back
    // at the end.
    QFont title = c<QLabel>("lblInfo")->font();
    title.setBold(true);
    // Scales relative to the font in use instead of setting a fixed size, so the title follows the
    // user's font settings: 9 points become 11.7 and 10 points become 13. The F variants keep the
    // fraction, which the integer versions would lose. The step relies on a font whose size is
    // given in points, because pointSizeF returns -1 for one sized in pixels.
    title.setPointSizeF(title.pointSizeF() * 1.3);
    c<QLabel>("lblInfo")->setFont(title);
}

// Lists the control names in table order, from SSTabSK down to cmdAusgabe. The order has to come
// from the table, because m_controls is looked up by name and does not record the sequence of the
// rows. The method reads the table alone, so its result does not depend on buildControls having
// run. Labels, frames and tab pages are part of the list, so a caller that wants input fields has
// to pick them out.
QStringList frmSucheGlobal::controlOrder()
{
    QStringList names;
    for (const ControlTable::Control &row : kSearchControls)
        names.append(QLatin1String(row.name));
    return names;
}

// Takes a snapshot of what the user has entered, so that the criteria readers can work without
// touching widgets. It runs in three stages: the widgets are sorted into maps by type, the keyed
// collections are copied under the names their readers expect, and the remaining members are
// carried over. The form itself is left unchanged. Before buildControls has filled m_controls, the
// first stage finds nothing and the maps for widget values stay empty.
SearchFormState frmSucheGlobal::formState() const
{
    SearchFormState s;
    // Goes through every registered control, not just the visible page, so criteria on hidden tabs
    // are in the snapshot too. The visiting order does not matter, because each value is stored
    // under its control's name. A control that matches none of the casts below, such as a label, a
    // button or a tab control, leaves no entry.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        // The number in brackets belongs to the key: chkAusgabeFelder(0) in FrameSort and
        // chkAusgabeFelder(12) in FrameEFPrint are separate entries of one running series. Do not
        // work out a check box from the number of its caption label, since the two can differ:
        // beside chkAusgabeFelderBFN(14) stands Label10BFN(15).
        const QString &name = it.key();
        QWidget *w = it.value();
        // DataCombo is tested ahead of QComboBox so that a lookup field goes to s.lookups with its
        // match state, whatever base class it has. The two kinds end up in different maps, so
        // changing a row from K::DataCombo to K::Combo also changes where a reader has to look for
        // its value.
        if (auto *dc = qobject_cast<DataCombo *>(w)) {
            // Three things are recorded together: the text as it stands, whether the field counts
            // it as matched, and the choice the form stored for this name. With all three at hand,
            // a reader can tell free text from a picked entry. If nothing was stored, value()
            // supplies a default-constructed choice, so the entry is complete in that case as
            // well.
            s.lookups.insert(name, {dc->text(), dc->isMatched(), storedChoices.value(name)});
        } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            // The text is stored even when it matches no entry, so typed input is not lost. The
            // data belonging to a chosen entry goes separately into s.itemData under the same
            // name.
            s.texts.insert(name, cb->currentText());
            // A typed text that is no entry chooses none, whatever entry
            // was chosen before.
            const int i = cb->currentIndex();
            // In an editable box the current index can stay on the old entry while the user types.
            // Say entry 2 reads "Nord" and the user shortens it to "Nor": the index is still 2,
            // but itemText(2) differs from the current text, so nothing counts as chosen. The
            // comparison is exact, so "nord" would not match either. An index of -1, as in an
            // empty box, is caught by the first test before itemText is asked.
            const bool chosen = i >= 0 && cb->itemText(i) == cb->currentText();
            // The name is entered in both cases. A reader therefore finds an empty FieldValue for
            // a box without a valid choice, instead of the data of an entry that no longer matches
            // the text.
            s.itemData.insert(name, chosen ? FieldValue::fromVariant(cb->currentData()) : FieldValue());
        } else if (auto *le = qobject_cast<QLineEdit *>(w)) {
            // A QDateEdit contains a line edit of its own for the typed date. If that inner editor
            // is among the controls, its text is skipped here, because the date is recorded as a
            // real QDate further down. Ordinary text fields have a page or a frame as parent, so
            // the cast gives null and their text is taken. No trimming or number check happens
            // here; the text goes on exactly as typed.
            if (!qobject_cast<QDateEdit *>(w->parentWidget()))
                s.texts.insert(name, le->text());
        } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
            // Line breaks in the box arrive as newline characters inside the one string, so a
            // reader must not expect a single line here.
            s.texts.insert(name, pe->toPlainText());
        } else if (auto *chk = qobject_cast<QCheckBox *>(w)) {
            // Check boxes and option buttons share the map s.checks. Their names do not collide,
            // as the former start with chk and the latter with OptKoord. An unchecked box is
            // stored as false and not left out, so a reader can tell "off" from a name that does
            // not exist.
            s.checks.insert(name, chk->isChecked());
        } else if (auto *opt = qobject_cast<QRadioButton *>(w)) {
            s.checks.insert(name, opt->isChecked());
        } else if (auto *de = qobject_cast<QDateEdit *>(w)) {
            // The date is recorded regardless of the check box beside it, because a QDateEdit
            // normally holds some date and so cannot express "no limit" by itself. Whether the
            // range is wanted shows in s.checks: DTPickerVonBFN and DTPickerBisBFN sit in the row
            // of chkLastChangeBFN, and a reader has to consult that entry before using them.
            s.dates.insert(name, de->date());
        }
    }
    // The criteria readers know the lists by the names of their saved
    // sections.
    struct Handover
    {
        // Key of the list in the form's own collections; it is used for the lookup and does not
        // appear in the snapshot.
        const char *window;
        // Key under which the same list is stored in s.keyedLists. It may equal the window name,
        // as with colDetails, or differ, as with colFndEigen. A change here has to be matched by
        // the code that reads the snapshot.
        const char *reader;
        // Marks a list whose items may be flagged in the snapshot. For the lists with texts it is
        // false, and then no entry gets the flag, whatever its content.
        bool ids;
    };
    // The rows form three pairs, each made of a list with ids set and its companion with texts.
    // Two names pass through unchanged, colDetails and colRestBearb; the other four are
    // translated, for example colAnforderungText to colMusAnforderungTxt. The reader names must
    // stay distinct, because a second insert under the same name would replace the first list. A
    // collection that is not named here does not reach the snapshot.
    static const Handover handovers[] = {{"colDetails", "colDetails", true},
                                         {"colDetailText", "colFndEigen", false},
                                         {"colRestBearb", "colRestBearb", true},
                                         {"colRestText", "colRestBearbStr", false},
                                         {"colAnforderungen", "colMusAnforderung", true},
                                         {"colAnforderungText", "colMusAnforderungTxt", false}};
    for (const Handover &h : handovers) {
        const auto it = collections.constFind(QLatin1String(h.window));
        // A collection the form has not created is skipped, and its reader name is then absent
        // from s.keyedLists. That differs from a collection that exists but is empty: it passes
        // this test, the inner loop does nothing, and an empty list is inserted.
        if (it == collections.cend())
            continue;
        QList<SearchFormState::KeyedEntry> list;
        // Entries are copied in their existing order and without removing duplicates, so positions
        // in an id list and in its text list correspond in the snapshot just as far as they did in
        // the form.
        for (const CollectionKEY::Entry &e : *it) {
            // The first half of the pair is turned into text so that it can be compared with the
            // key, which is already a string. The numeric item 12 and the key "12" thus count as
            // equal.
            const QString item = e.first.toString();
            // The pair changes sides: the key, second in the collection, comes first in the
            // snapshot and the item follows. The flag is set if the list holds ids and the item
            // differs from its key. With made-up values, item 12 under key "12" gives false, item
            // 12 under key "A12" gives true, and in a text list both give false.
            list.append({e.second, item, h.ids && item != e.second});
        }
        s.keyedLists.insert(QLatin1String(h.reader), list);
    }
    // These members belong to the form itself and not to a widget, so the walk over m_controls
    // cannot pick them up. A further criterion kept in a member has to be added here by hand, or
    // code that sees only the snapshot will not know about it.
    s.BfnListSQL = BfnListSQL;
    s.FndGrpListSQL = FndGrpListSQL;
    s.MaterialKlasse = MaterialKlasse;
    // Returned by value: the maps and lists belong to the caller, and typing in the form
    // afterwards does not change a state already taken. A caller that needs current input has to
    // ask for a new one.
    return s;
}
