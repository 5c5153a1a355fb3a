#pragma once

#include "FindsWindowPrintSource.h"

#include <QDate>
#include <QString>

#include <functional>

class PainterSurface;
class PrintSurface;
class QWidget;

// The finds window's printed labels: the full-page find label of one find
// group and the sheets of eight small labels of consecutive find groups,
// each with its preview. They read the window through
// FindsWindowPrintSource and draw with the print primitives.
namespace mPrint {

// Puts the drawn preview picture into the viewer window's picture box.
void showPreviewPicture(PainterSurface &picture);

// True when the finds window prints the small labels instead of the
// full-page one: restoration functions, restoration records and the
// cadastral-district list all on, or the find-spot or LVX variant.
bool smallLabelsChosen();

// Full-page label of the shown find group: asks for the printer ("Vorschau"
// offered) and prints one label, job "Fundzettel". Errors go to the error
// reporter as "mPrint" / "PrintFundZettel3".
void PrintFundZettel3(FindsWindowPrintSource &frm);
// Draws the label into the viewer, shows it, then runs PrintFundZettel3.
void previewFundZettel3(FindsWindowPrintSource &frm, int zoom);
// Sheets of eight small labels from the shown find group on, job
// "Fundzettel-klein". With countOption the dialog asks how many labels
// (0: to the end of the list); without, one sheet. A place whose step
// leaves the window on the same find group (end of the list, a failed
// save, single finds of one group) ends the run: its places stay empty.
// The window shows the starting group again afterwards.
void PrintFundZettelKlein(FindsWindowPrintSource &frm, bool countOption);
// Draws one sheet into the viewer, shows it, then runs PrintFundZettelKlein.
void previewFundZettelKlein(FindsWindowPrintSource &frm, int zoom, bool countOption);

// --- the labels' texts, as pure functions ---

// The excavation row of a label.
struct FindExcavation
{
    QString mkz, txt, knr, kreis, stadt, ort, regBez;
};

// What a label shows besides the window's texts and the excavation.
struct LabelContext
{
    QDate today;
    QString user;
    int asgZeit = 1; // 1 trenches, anything else feature quadrants
    QString firm, excavationTerm, schnitt, flaeche, profil, fundlage, fundnotiz;
    QString addr1 = QStringLiteral("Ort"), addr2 = QStringLiteral("Stadt"),
            addr3 = QStringLiteral("Kreis"), addr4 = QStringLiteral("Regierungsbezirk");
    // The program's terms, the logged-in user, today and the scheme.
    static LabelContext current();
};

namespace FindLabelTexts {
using Ticket = FindsWindowPrintSource::TicketTexts;
QString date(const QDate &d);
// Full-page label.
QString findLine(const Ticket &t);
QString header(const FindExcavation &e, const Ticket &t, const LabelContext &c);
// filler: the blanks of an empty feature or quadrant in the quadrant scheme.
QString location(const Ticket &t, const LabelContext &c, int filler);
QString quantities(const Ticket &t);                  // "" when no quantity is given
QString description(const Ticket &t);                 // "" when none
QString note(const Ticket &t, const LabelContext &c); // "" when none
// Small label.
QString siteText(const FindExcavation &e);
QString placeLine(const FindExcavation &e);
QString contextLine(const Ticket &t, const LabelContext &c);
QString coordinatesLine(const Ticket &t); // "" when no coordinate is present
} // namespace FindLabelTexts

// The geometry of a sheet of small labels on a surface of this size (mm).
struct SmallSheet
{
    int width = 0, height = 0;
    int left[2] = {};
    int top[4] = {};
};
SmallSheet smallSheet(double scaleWidth, double scaleHeight, bool preview);

// --- drawing, for the runs and their tests ---

using ExcavationReader = std::function<FindExcavation(const FindsWindowPrintSource &)>;
// The excavation of the shown find group by its FndGrpID (bound).
FindExcavation excavationOfGroup(const FindsWindowPrintSource &frm);
// The excavation by the group's FndAsgNr (bound), as the preview reads it.
FindExcavation excavationById(const FindsWindowPrintSource &frm);
// The excavation of this id (bound).
FindExcavation excavationByAsg(qint32 asgId);

// Draws the full-page label on a surface in millimetres.
void drawFundZettel3(PrintSurface &s, const FindsWindowPrintSource::TicketTexts &t,
                     const FindExcavation &e, const LabelContext &c, bool preview, int zoom = 1);
// Draws one small label at (left, top) of the sheet.
void drawSmallLabel(PrintSurface &s, const FindsWindowPrintSource::TicketTexts &t,
                    const FindExcavation &e, const LabelContext &c, int left, int top, int width,
                    int height, bool preview, int zoom = 1);
// The number of sheets a count asks for with labels left from the shown
// group on.
int smallSheetCount(int count, int left, bool countOption);
// The sheets a run of small labels prints from the window's shown group on:
// the groups left in its list, the shown one included, bound the count.
int smallSheetsToPrint(const FindsWindowPrintSource &frm, int count, bool countOption);
// Draws the sheets of small labels from the shown group on and takes the
// window back to it; returns the number of labels drawn. The first label
// is the shown group's as shown; after one step of the window the others
// come from the window's label rows where it has them (each excavation read
// once), else from stepping the window.
int drawSmallLabelRun(PrintSurface &s, FindsWindowPrintSource &frm, const LabelContext &c,
                      int sheets, bool preview, int zoom, const ExcavationReader &reader);

// Test support: the day the labels print ("" = the real today).
void setTodayForTests(const QDate &day);

} // namespace mPrint
