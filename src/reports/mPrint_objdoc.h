#pragma once

#include "FindsWindowPrintSource.h"
#include "ObjDoc.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class PrintSurface;

// The object documentation of single finds: a data page for each find of a
// list, followed by its object picture, in one print job; and the preview of
// the first find's data page.
namespace mPrint {

// What tells the printed data page from its preview: sizes, gaps and two
// captions.
struct ObjDocLayout
{
    bool preview = false;
    double firmSize = 10, titleSize = 11, textSize = 9;
    int titleGap = 6; // from the rule to the title
    int rowsGap = 8;  // from the date's line to the first row
    QString herstellungLabel = QStringLiteral("Herstellungstechnik ");
    QString massnahmenLabel = QStringLiteral("Weitere Maßnahmen ");
    // Owner and insurance rows: the next row 3 mm after their value, or 3 mm
    // below the row's bottom.
    bool archiveGapAfterValue = true;
    int herstellungGap = 3, zustandGap = 3;

    static ObjDocLayout printed();
    static ObjDocLayout previewed(int zoom);
};

// The right end of a rule on this surface.
int objDocRuleRight(const PrintSurface &s, const ObjDocLayout &layout);

// The drawing steps the documentation pages share. Every text goes to
// 20 mm before the right edge and 8 mm above the bottom, never onto a new
// page.
void docText(PrintSurface &s, bool preview, const QString &text, int left, int top, bool bold,
             int alignment = 0);
// A thin line 1 mm below the cursor; afterwards the cursor's Y is the line's.
void docRule(PrintSurface &s, const ObjDocLayout &layout);
// Firm name at (20, 8), a rule, the bold title and the date at the right
// end of its line; answers the y of the first row. firmInTextSize keeps the
// font size in force for the firm name.
int docHeader(PrintSurface &s, const ObjDocLayout &layout, const QString &firm,
              const QString &title, const QDate &today, bool firmInTextSize);
// The label rows of a documentation page: the bold label at (20, y), the
// value at (56, y); the row's bottom is the lower of the two, and the next
// row begins gap below it (AfterValue: 3 mm after the value).
struct DocRows
{
    static constexpr int AfterValue = -1;
    PrintSurface &s;
    bool preview = false;
    int y = 0;
    int bottom = 0;
    void row(const QString &label, const QString &value, int gap);
};
// The picture of a source; a null picture when it has none or its file is
// not available (printing never asks to repair a source's place). A file
// that cannot be read throws.
QImage sourcePicture(qint32 quelleId);
// The failure of a choice whose category list holds something else than a
// whole number.
[[noreturn]] void refuseCategory(const QString &item);

// Captioned groups on paper: the bold caption at (20, y), a rule, the
// values 3 mm below the rule at (56, ...), the next group 3 mm below the
// lower of caption and values. Answers the last group's bottom; y is the
// next group's.
int drawRuledGroups(PrintSurface &s, const ObjDocLayout &layout, const QList<ObjDoc::Group> &groups,
                    int &y);
// Draws one data page from the top of the surface's current page.
void drawObjDocPage(PrintSurface &s, const ObjDoc::Page &page, const ObjDocLayout &layout);
// What a picture page names above the picture.
struct ObjectPictureHeader
{
    QString firm;
    QDate today;
    QString fundstelle, fund;
    double firmSize = 0; // 0: the font size in force
};
// Begins a page and draws an object picture page: header "Objektbild ",
// the find spot and find rows in 9 pt, and the picture, 170 mm wide when
// wider than high, else 200 mm high, centred across, 10 mm below the find
// row.
void drawObjectPicturePage(PrintSurface &s, const ObjectPictureHeader &header,
                           const QImage &picture);
// The header of a find's data page on its picture page.
ObjectPictureHeader pictureHeader(const ObjDoc::Page &page);
// The find's object picture; a null picture when it has none or its file
// is not available. A file that cannot be read throws.
QImage objectPicture(qint32 fndId);

// One step of a run; false when the run is to be left.
using ObjDocStep = std::function<bool(const std::function<void()> &)>;
using ObjDocPictures = std::function<QImage(qint32 fndId)>;
using ObjDocReader = std::function<ObjDoc::Page(FindsWindowPrintSource &)>;
// The pages of every find of the list, in order: the window moved to the
// find, its page read and drawn, its picture page after it; each find
// begins a new page; a find the window cannot move to is left out. Answers
// the number of data pages drawn.
int drawObjDocRun(PrintSurface &s, FindsWindowPrintSource &frm, const QList<qint32> &fndIds,
                  const ObjDocReader &reader, const ObjDocPictures &pictures,
                  const ObjDocStep &step);

// The print run, job "Objektdokumentation". An empty restKat is asked for
// with the category dialog and the answer kept in it; an empty answer or a
// text with fewer than three fields ends the run quietly, a category that
// is no whole number through the error reporter, both before the print
// dialog. Errors go to the error reporter as "mPrint" / "PrintObjDoc".
void PrintObjDoc(FindsWindowPrintSource &frm, const QList<qint32> &fndIds, QString &restKat);
// Draws the first find's data page into the viewer ("Fundzettelvorschau"),
// then, once it is closed, starts the print run for the whole list.
void PreviewObjDoc(FindsWindowPrintSource &frm, const QList<qint32> &fndIds,
                   const QString &restKat, qint16 &zoom);

} // namespace mPrint
