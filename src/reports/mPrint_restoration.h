#pragma once

#include "FindsWindowPrintSource.h"
#include "core/FieldValue.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class PrintSurface;

// The restoration report of single finds: one find or the single finds of
// a search result in one print job, each followed by its picture pages,
// and its preview. It reads the finds window through
// FindsWindowPrintSource and draws with the print primitives.
namespace mPrint {

namespace RestorationReportTexts {
// The dating of a single find from its dating entry D and years V and B:
// empty when any of them is Null, else the entry's text and the years.
QString dating(const FieldValue &D, const FieldValue &V, const FieldValue &B);
// "name - number - MKZ", the parts after the name only when given.
QString findSpot(const QString &name, const QString &knr, const QString &mkz);
// Main and sub value joined by ", " when the sub value is given.
QString joined(const QString &main, const QString &sub);

// One row of the sources query: category text, file name, drive, folder.
struct SourceRow
{
    FieldValue category, name, drive, folder;
};
// One printed group of sources of the same category: its caption ("" when
// the group's first row has no file name) and its list of paths.
struct SourceGroup
{
    QString caption;
    QString list;
};
// The groups as they print; groups without any file name are left out.
QList<SourceGroup> sourceGroups(const QList<SourceRow> &rows);
} // namespace RestorationReportTexts

// What the report of one single find shows.
struct RestorationReport
{
    qint32 fndID = 0;
    QString firm;
    QDate today;
    QString findSpot;
    QString fndNr, schnittCaption, schnitt, befund;
    FindsWindowPrintSource::RestorationTexts t;
    QString masse, dating, bearbeitung, user;
    QList<RestorationReportTexts::SourceGroup> sources;
    bool fndStMode = false;
};
// The report of the window's current single find, with the excavation,
// measures, working steps, sources (all bound by id) and the user.
RestorationReport readRestReport(FindsWindowPrintSource &frm);

// The pictures of the report on paper; either may be empty.
struct RestorationPictures
{
    // The newest printable picture at the right of the find data.
    std::function<void(PrintSurface &, qint32 fndID, int top, int left)> newest;
    // The picture pages after the report.
    std::function<void(PrintSurface &, const RestorationReport &)> pages;
    // The pictures of the database's sources.
    static RestorationPictures ofSources();
};

// Draws the report of one find from the surface's current page on.
void drawRestBericht(PrintSurface &s, const RestorationReport &r, bool preview, int zoom,
                     const RestorationPictures &pictures);
using RestorationReader = std::function<RestorationReport(FindsWindowPrintSource &)>;
// The finds of a run: the current one, or with several the single finds of
// the search rows (only when they hold single finds; a find that is gone
// is skipped), each on a new page and, unless extended, followed by its
// picture pages. Answers the number of reports drawn.
int drawRestRun(PrintSurface &s, FindsWindowPrintSource &frm, bool several,
                const RestorationReader &reader, const RestorationPictures &pictures,
                bool extended);

// The finds window's print button in mode "Restaurierung": one dialog, one
// job "Restaurierungsbericht". Errors go to the error reporter as "mPrint"
// / "PrintRestBericht".
void PrintRestBericht(FindsWindowPrintSource &frm, bool several);
// Draws the current find's report into the viewer, shows it, then offers
// printing the current find alone.
void previewRestBericht(FindsWindowPrintSource &frm, int zoom);

} // namespace mPrint
