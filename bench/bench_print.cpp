// Speed of printing find labels:
//
//   bench_print [--benchmark_filter=...]
//
// Stub/SmallLabels1000: 1,000 small labels (125 sheets) of a stand-in finds
//   window drawn into a PDF file (target < 3 s).
// Stub/MultilineText10000: a text of 10,000 characters word-wrapped into a
//   box 100 mm wide on the printer's metrics (target < 100 ms).
// <Kind>/WindowSmallLabels1000: the same 1,000 labels through the real finds
//   window: one step of the window, the other groups' rows read at once
//   (target < 1.5 s).
// Stub/Restoration200: the restoration reports of 200 single finds of a
//   search result from a stand-in finds window, no pictures, one PDF job
//   (target < 10 s).
// <Kind>/FindSpotSheet: one find-spot sheet read from the database with a
//   2000 x 1500 map, into a PDF file (target < 1 s).
// <Kind>/PicturePages100: 100 picture pages of a single find from 6-MP
//   JPEGs, into a PDF file (target < 20 s; the "MB" counter is the file's
//   size, target < 100).
// Stub/PrintDialog50: the print dialog with 50 printers listed, shown and
//   answered (target < 50 ms).
// Stub/ViewerLayout100000: 100,000 layouts of the viewer's scroll bars
//   (target < 100 ms, under 1 us each).
// Stub/Preview2000x3000: a preview page of 2000 x 3000 pixels shown in the
//   viewer with its bars and closed (target < 150 ms).
// Stub/TreePrint10000: a tree of 10,000 nodes with pictures and root lines
//   (100 roots of 9 children of 10 each) printed into a PDF file (target < 2 s).
// <Kind>/Symbols500: the map symbol list of 500 symbols read from the
//   database and printed through the print dialog into a PDF file
//   (target < 2 s).
// <Kind>/ObjDoc100: the object documentation of 100 single finds without
//   pictures, each page read from the database, into a PDF file (target
//   < 5 s).
// <Kind>/ObjDocPreview: the preview page of one find read and drawn
//   (target < 300 ms).
// <Kind>/ObjDocPictures100: 100 finds each with a 12-MP JPEG object
//   picture (reported: < 60 s and "MB" < 100; the cost is the decoding).
// Stub/PrinterTextWidth10000: the width of a text of 10,000 characters on
//   the printer's metrics (target < 5 ms).
// <Kind>/MusObjSheet: the museum object documentation of one loan with a
//   12-MP picture, read and drawn into a PDF file (reported: < 2 s).
// <Kind>/SourcePicturePages100: 100 source picture pages of a single find
//   from 12-MP JPEGs (reported: < 60 s and "MB" < 100).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a
// server.

#include "BenchWindows.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "core_ui/PrinterService.h"
#include "core_ui/ScriptedDialogService.h"
#include "finds/frmFndGruppen.h"
#include "reports/BeschreibungLayout.h"
#include "reports/PainterSurface.h"
#include "reports/frmBeschreibung.h"
#include "reports/frmPrint.h"
#include "reports/mPrintTreeview.h"
#include "reports/mPrint_finds.h"
#include "reports/mPrint_findspots.h"
#include "reports/mPrint_musobj.h"
#include "reports/mPrint_objdoc.h"
#include "reports/mPrint_primitives.h"
#include "reports/mPrint_restoration.h"
#include "reports/mPrint_sourcepics.h"

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <benchmark/benchmark.h>

namespace {

// The row names keep their full figures whatever size is chosen here. printSheets divides this by
// 8: 1000 groups give 125 sheets, while 50 would give 6, the integer division dropping the last
// two labels.
const int kGroups = BenchFixture::size(1000, 50);
// The excavation ties the rows together: fill creates it and hangs the find groups on it,
// StubWindow reports it, and main signs in to it. A number changed in only one of these places
// would separate the window from its data.
constexpr qint32 kAsg = 900;
const int kSingleFinds = BenchFixture::size(200, 20);
const int kPictures = BenchFixture::size(100, 5);
constexpr qint32 kFndSt = 77;
// The find ids sit in separate ranges, so that the rows of fill don't collide: 1 upwards for plain
// documentation pages, 2001 upwards for those with object pictures, 5000 and 5001 for the two
// picture page rows.
constexpr qint32 kPictureFind = 5000;
const int kSymbols = BenchFixture::size(500, 20);
const int kObjDocFinds = BenchFixture::size(100, 5);
constexpr qint32 kObjDocPictureFirst = 2001;
constexpr qint32 kSourcePictureFind = 5001;

// Takes the place of the finds window for the print runs, so that they can be timed without
// opening a form or running a query for the window's own texts. It has two independent cursors:
// pos selects the find group for labels, fndID the single find for reports.
class StubWindow : public FindsWindowPrintSource
{
public:
    // Zero-based index of the current group, kept in 0..kGroups-1 by nextRecord. The ids and list
    // positions handed out are one-based, so pos 0 is group 1 at position 1.
    int pos = 0;
    TicketTexts ticketTexts() const override
    {
        TicketTexts t;
        // The only label text that changes with the position: pos 0 gives 1000, pos 999 gives
        // 1999. The rest is constant, so the labels cost about the same to lay out.
        t.fndNr = QString::number(1000 + pos);
        t.datum = QStringLiteral("12.05.2025");
        t.bemerkung = QStringLiteral("Randscherbe mit Kerbschnittverzierung, sekundär gebrannt");
        t.sonstiges = QStringLiteral("Keramik, Tierknochen und ein Eisennagel aus der Verfüllung "
                                     "der Grube; Holzkohle beprobt.");
        t.schnitt = QStringLiteral("3");
        t.flaeche = QStringLiteral("2");
        t.bfnNr = QStringLiteral("117");
        // The coordinates are texts with a decimal comma, ready to print; only entries 3 to 5 are
        // filled.
        t.koord[3] = QStringLiteral("3563412,250000");
        t.koord[4] = QStringLiteral("5712345,500000");
        t.koord[5] = QStringLiteral("98,250000");
        return t;
    }
    qint32 printFndGrpID() const override { return 1 + pos; }
    qint32 printFndAsgNr() const override { return kAsg; }
    int printListCount() const override { return kGroups; }
    int printListPosition() const override { return pos + 1; }
    QString FndModus() const override { return QStringLiteral("Zettel"); }
    // Stops at the last group instead of wrapping or running past the end, so a further call
    // leaves the position as it is.
    void nextRecord() override
    {
        if (pos + 1 < kGroups)
            ++pos;
    }
    // Moves one cursor and leaves the other alone. For a group it inverts printFndGrpID: id 7 sets
    // pos 6, which reports id 7 again. The id isn't checked against the list, so callers must pass
    // one that exists.
    void GotoFund(qint32 lId, bool single, bool) override
    {
        if (single)
            fndID = lId;
        else
            pos = lId - 1;
    }
    // There is no widget behind the stub, so callers get null here.
    QWidget *printWindow() override { return nullptr; }
    // Starts at 1, the first single find that fill writes, so that a database read through an
    // unmoved stub finds a record.
    qint32 fndID = 1;
    RestorationTexts restorationTexts() const override
    {
        RestorationTexts t;
        t.fndEinzelNr = QString::number(fndID);
        t.memo = QStringLiteral("Randscherbe eines Topfes mit Kerbschnittverzierung, aus mehreren "
                                "Bruchstücken zusammengesetzt; Bruchkanten verrundet.");
        t.zustand = QStringLiteral("Stabil, leichte Salzausblühungen");
        t.herstellung = QStringLiteral("Handgeformt, reduzierend gebrannt");
        t.restBemerk = QStringLiteral("Vor Licht schützen");
        return t;
    }
    qint32 printFndID() const override { return fndID; }
    FindDating printFndDating() const override { return {}; }
    // Nothing to reload: restorationTexts builds its answer from fndID at each call.
    void leseDatenAltRest() override {}
};

// The captions and the date are fixed rather than read from settings or the clock, so that the
// label content is the same on every day and machine.
mPrint::LabelContext context()
{
    mPrint::LabelContext c;
    c.today = QDate(2026, 12, 19);
    c.user = QStringLiteral("Meier");
    c.firm = QStringLiteral("Grabungsfirma Muster GmbH");
    c.schnitt = QStringLiteral("Schnitt");
    c.flaeche = QStringLiteral("Fläche");
    c.profil = QStringLiteral("Profil");
    c.fundlage = QStringLiteral("Lage");
    c.fundnotiz = QStringLiteral("Notiz");
    return c;
}

// Makes a fresh printer for one PDF job. The file name is the same at each call, so the iterations
// of a row overwrite one file instead of filling the folder.
std::unique_ptr<QPrinter> pdfPrinter()
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QDir(BenchWindows::folder()).filePath(QStringLiteral("labels.pdf")));
    // A4 upright with margins of 5 mm on each side, which leaves 200 x 287 mm to print on.
    p->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                 QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    return p;
}

// 125 sheets of the window's labels into a PDF file.
void printSheets(benchmark::State &state, FindsWindowPrintSource &w,
                 const mPrint::ExcavationReader &reader)
{
    // Overwritten by each iteration, so the counter below shows the labels of one run and not
    // their sum.
    int labels = 0;
    for (auto _ : state) {
        // Printer and surface are made inside the timed loop, because setting up the job is part
        // of printing. The surface works on the printer by reference, so the printer is declared
        // first and destroyed last.
        auto printer = pdfPrinter();
        PainterSurface s(*printer);
        s.setScaleMode(PrintSurface::Millimetres);
        s.setFontName(QStringLiteral("Arial"));
        s.setFontSize(8);
        // The reader is the only difference between the two label rows: the stub row passes one
        // that returns a constant, the window row one that works on the real window.
        labels = mPrint::drawSmallLabelRun(s, w, context(), kGroups / 8, false, 1, reader);
        // Finishing the document is inside the timing too, so the cost of writing the PDF is
        // counted.
        s.endDoc();
    }
    state.counters["labels"] = labels;
    // Read once after the loop, from the file the last iteration left. The division is between
    // integers, so a file of 1,500 bytes is reported as 1.
    state.counters["kB"] =
        QFile(QDir(BenchWindows::folder()).filePath(QStringLiteral("labels.pdf"))).size() / 1024;
}

void SmallLabels1000(benchmark::State &state, const BenchDb *)
{
    StubWindow w;
    mPrint::FindExcavation e;
    e.txt = QStringLiteral("Marktplatz");
    e.knr = QStringLiteral("2025/17");
    e.stadt = QStringLiteral("Altstadt");
    e.ort = QStringLiteral("Nord");
    // The reader ignores its window and copies the excavation prepared above, so no lookup is
    // timed. The capture is by reference, which holds because e outlives the call.
    printSheets(state, w, [&](const FindsWindowPrintSource &) { return e; });
}

void MultilineText10000(benchmark::State &state, const BenchDb *)
{
    // One printer and one surface serve all iterations here: the row measures the wrapping and
    // drawing, not the setting up of a job.
    auto printer = pdfPrinter();
    PainterSurface s(*printer);
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(8);
    QString text;
    // The phrase has 58 characters, so 173 repeats give 10,034, and the cut below brings the text
    // to exactly 10,000.
    while (text.size() < 10000)
        text += QStringLiteral("Randscherbe mit Kerbschnittverzierung, sekundär gebrannt; ");
    text.truncate(10000);
    for (auto _ : state) {
        s.setScaleMode(PrintSurface::Millimetres);
        // Each pass starts again at the top; otherwise the text would go on from wherever the pass
        // before had left the vertical position.
        s.setCurrentY(0);
        mPrint::PrintMultilineText(s, text, 11, 10, 100, 0, true, 0, false);
        // The drawn text is thrown away with the clock stopped, so that neither the abort nor a
        // growing document falls into the measured time.
        state.PauseTiming();
        s.abort();
        state.ResumeTiming();
    }
}

// Starts from the common printer and changes only the target. Nothing has been painted at that
// point, so labels.pdf isn't written by the rows that use this overload.
std::unique_ptr<QPrinter> pdfPrinter(const QString &name)
{
    auto p = pdfPrinter();
    p->setOutputFileName(QDir(BenchWindows::folder()).filePath(name));
    return p;
}

void Restoration200(benchmark::State &state, const BenchDb *)
{
    StubWindow w;
    mHelper::ValueTable rows;
    // The bounds are inclusive: one column, 0 to 0, and rows 0 to kSingleFinds - 1. With 200 finds
    // the last row is 199 and holds id 200.
    rows.resize(0, 0, 0, kSingleFinds - 1);
    for (int i = 0; i < kSingleFinds; ++i)
        rows.at(0, i) = FieldValue(i + 1);
    // The search result is shared state of mHelper and isn't handed to the run as an argument, so
    // it has to be set before the run and emptied after it.
    mHelper::setSearchRows(rows, mHelper::SearchRowsKind::SingleFinds);
    int reports = 0;
    for (auto _ : state) {
        auto printer = pdfPrinter(QStringLiteral("rest.pdf"));
        PainterSurface s(*printer);
        reports = mPrint::drawRestRun(
            s, w, true,
            [](FindsWindowPrintSource &f) {
                // Builds the report from the stub alone, without the database. The id and the
                // texts come from the window passed in, so each report shows the find the window
                // stands on at that moment.
                mPrint::RestorationReport r;
                r.fndID = f.printFndID();
                r.firm = QStringLiteral("Grabungsfirma Muster GmbH");
                r.today = QDate(2026, 12, 19);
                r.findSpot = QStringLiteral("Marktplatz - 2025/17");
                r.fndNr = QStringLiteral("1000");
                r.t = f.restorationTexts();
                r.schnittCaption = QStringLiteral("Schnitt");
                r.masse = QStringLiteral("Länge: 12 cm, Breite: 8 cm");
                r.user = QStringLiteral("Meier");
                return r;
            },
            {}, false);
        s.endDoc();
    }
    // Leaves no search result behind for the rows that run later in the same process.
    mHelper::setSearchRows({});
    state.counters["reports"] = reports;
}

// Draws the map in memory, so that the row needs no picture file. The 50 lines run from (i, 0) to
// (2000 - i, 1500) and therefore cross in the middle, at (1000, 750), giving the PDF slanted
// detail instead of a plain area.
QImage map2000()
{
    QImage map(2000, 1500, QImage::Format_RGB32);
    QPainter p(&map);
    p.fillRect(map.rect(), QColor(250, 250, 245));
    for (int i = 0; i < 2000; i += 40)
        p.drawLine(i, 0, 2000 - i, 1500);
    return map;
}

void FindSpotSheet(benchmark::State &state, const BenchDb *db)
{
    // Selects the database first, because the sheet is read through the current connection and not
    // through an argument.
    BenchDatabases::use(*db);
    // Made once before the loop: the cost of drawing the map must not count towards the sheet.
    const QImage map = map2000();
    for (auto _ : state) {
        // The reading is repeated in each iteration, so the time covers the queries as well as the
        // drawing.
        const mPrint::FndStSheet sheet =
            mPrint::readFndStSheet(kFndSt, QStringLiteral("Grabhügelfeld"), QStringLiteral("-"));
        auto printer = pdfPrinter(QStringLiteral("sheet.pdf"));
        PainterSurface s(*printer);
        mPrint::drawFndStSheet(s, sheet, map);
        s.endDoc();
    }
}

void PicturePages100(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    mPrint::RestorationReport r;
    r.fndID = kPictureFind;
    r.firm = QStringLiteral("Grabungsfirma Muster GmbH");
    r.today = QDate(2026, 12, 19);
    // The same name as the printer's below; the size counter after the loop reads this file.
    const QString file = QDir(BenchWindows::folder()).filePath(QStringLiteral("pictures.pdf"));
    for (auto _ : state) {
        auto printer = pdfPrinter(QStringLiteral("pictures.pdf"));
        PainterSurface s(*printer);
        s.setScaleMode(PrintSurface::Millimetres);
        mPrint::printSourcePicturePages(s, r.fndID);
        // The first page is the report's own, left empty here.
        state.counters["pages"] = s.page() - 1;
        s.endDoc();
    }
    state.counters["MB"] = QFile(file).size() / 1e6;
}

// A 6-MP photograph stand-in: a gradient with fine structure, so that the
// JPEG decoder has real work.
void writePhoto(const QString &path)
{
    QImage img(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        // Red rises with x, green with y, and blue repeats a pattern of 64 steps. At x = 1500 red
        // is 1500 * 255 / 3000 = 127; blue takes multiples of 4 up to 252. The blue pattern is
        // what keeps the picture from compressing to almost nothing.
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x * 255) / 3000, (y * 255) / 2000, ((x ^ y) & 0x3F) * 4);
    }
    img.save(path, "JPG", 85);
}

// The object documentation of the finds first..first+count-1 into a PDF.
void objDocRun(benchmark::State &state, qint32 first, const QString &file)
{
    StubWindow w;
    QList<qint32> ids;
    for (int i = 0; i < kObjDocFinds; ++i)
        ids.append(first + i);
    // The leading 705 is the id of the selection entry that fill writes for this purpose; the two
    // have to stay the same.
    const ObjDocChoice choice = ObjDocChoice::parse(QStringLiteral("705;1;1"));
    int pages = 0;
    for (auto _ : state) {
        auto printer = pdfPrinter(file);
        PainterSurface s(*printer);
        mPrint::drawObjDocRun(
            s, w, ids,
            [&](FindsWindowPrintSource &f) {
                // Here the database is read, once for each page the run asks for, with the find
                // taken from the stub. Only the date is fixed.
                return ObjDoc::readPage(f, choice, false, QDate(2026, 12, 19));
            },
            mPrint::objectPicture,
            [](const std::function<void()> &f) {
                // Runs the step at once and reports success. Nothing is caught here, so a page
                // that fails isn't quietly passed over by this wrapper.
                f();
                return true;
            });
        // Taken while the document is still open, and kept from the last iteration only.
        pages = s.page();
        s.endDoc();
    }
    state.counters["pages"] = pages;
    // Megabytes of 1,000,000 bytes, unlike the kB counter of the labels, which divides by 1024.
    state.counters["MB"] = QFile(QDir(BenchWindows::folder()).filePath(file)).size() / 1e6;
}

void ObjDoc100(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    // These finds have only sources of category 349 with an empty file name in fill, so there is
    // no picture file to decode.
    objDocRun(state, 1, QStringLiteral("objdoc.pdf"));
}

void ObjDocPictures100(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    // The links in fill start at the same constant, so each id of this run leads to the 12-MP
    // file.
    objDocRun(state, kObjDocPictureFirst, QStringLiteral("objdoc-pictures.pdf"));
}

void ObjDocPreview(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    StubWindow w;
    w.fndID = 1;
    const ObjDocChoice choice = ObjDocChoice::parse(QStringLiteral("705;1;1"));
    for (auto _ : state) {
        // A surface of a given size in place of a printer: no PDF is opened or written, and the
        // time is that of reading and drawing one page. It is new in each iteration, so no page is
        // drawn over an earlier one.
        PainterSurface picture(11947, 16440);
        picture.setScaleMode(PrintSurface::Millimetres);
        mPrint::drawObjDocPage(picture,
                               ObjDoc::readPage(w, choice, true, QDate(2026, 12, 19)),
                               mPrint::ObjDocLayout::previewed(1));
        // Fetches the finished picture and keeps the optimizer from dropping the work because its
        // result isn't used.
        benchmark::DoNotOptimize(picture.picture());
    }
}

void PrinterTextWidth10000(benchmark::State &state, const BenchDb *)
{
    auto printer = pdfPrinter();
    PainterSurface s(*printer);
    // Scale and font are set once outside the loop, as the width depends on them but setting them
    // isn't what is measured.
    s.setScaleMode(PrintSurface::Millimetres);
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(9);
    QString text;
    // The same 58-character phrase as in the word-wrapping row, so the two figures concern the
    // same text: one is measured as a single line, the other broken into many.
    while (text.size() < 10000)
        text += QStringLiteral("Randscherbe mit Kerbschnittverzierung, sekundär gebrannt; ");
    text.truncate(10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(mPrint::getPrinterTextWidth(s, text));
}

void MusObjSheet(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const MusObjChoice choice = MusObjChoice::parse(QStringLiteral("801;1;1;1;1"));
    int pages = 0;
    for (auto _ : state) {
        auto printer = pdfPrinter(QStringLiteral("musobj.pdf"));
        PainterSurface s(*printer);
        // Declared inside the loop, because readPage fills it by reference and each iteration
        // should start from an empty page.
        MusObjDoc::Page page;
        MusObjDoc::readPage(1, choice, QDate(2026, 12, 19), page);
        mPrint::drawMusObjPage(s, page);
        // Needs the page already read: the kind and id of the find in it lead to the picture's
        // source. For the loan in fill that is find 2001.
        const QImage picture =
            mPrint::sourcePicture(MusObjDoc::pictureSourceId(page.fndArt, page.fndId));
        // Without a picture the sheet stays as it is and no picture page follows, so the pages
        // counter also shows whether the picture was found.
        if (!picture.isNull())
            mPrint::drawObjectPicturePage(
                s, {page.firm, page.today, page.fundstelleShort, page.fund, 10}, picture);
        pages = s.page();
        s.endDoc();
    }
    state.counters["pages"] = pages;
}

void SourcePicturePages100(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString file = QDir(BenchWindows::folder()).filePath(QStringLiteral("sourcepics.pdf"));
    for (auto _ : state) {
        auto printer = pdfPrinter(QStringLiteral("sourcepics.pdf"));
        PainterSurface s(*printer);
        s.setScaleMode(PrintSurface::Millimetres);
        mPrint::printSourcePicturePages(s, kSourcePictureFind);
        // Less one for the report's own first page, which stays empty in this row, as in
        // PicturePages100.
        state.counters["pages"] = s.page() - 1;
        s.endDoc();
    }
    state.counters["MB"] = QFile(file).size() / 1e6;
}

// A 12-MP photograph stand-in for the object pictures.
void writePhoto12(const QString &path)
{
    // Twice the pixels of writePhoto, 4000 x 3000 against 3000 x 2000, with the same pattern so
    // that the two kinds of picture compare.
    QImage img(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x * 255) / 4000, (y * 255) / 3000, ((x ^ y) & 0x3F) * 4);
    }
    img.save(path, "JPG", 85);
}

void WindowSmallLabels1000(benchmark::State &state, const BenchDb *db)
{
    // The window is opened before the loop, so its loading isn't part of the figure. It takes the
    // database itself, which is why there is no separate call to select one.
    auto w = BenchWindows::openWindow<frmFndGruppen>(db);
    printSheets(state, *w, mPrint::excavationOfGroup);
}

// Writes the data for every database row into one connection. The source ids are spaced by
// purpose, as they share tbQuelle and tbQuellenBezug: from 1 the 6-MP photographs, from 10001 the
// X-ray entries, from 20001 the object pictures, from 30001 the source pictures.
void fill(Connection &c)
{
    // The whole filling is one transaction, which spares a commit for each statement. The JPEG
    // files written in between are on disk at once and aren't covered by it.
    Transaction tx(c);
    // Comes before the find groups, which refer to this excavation by its number.
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {2});
    // The number series n supplies i, so one statement writes all groups. The arg call binds to
    // the last literal only, not to the joined string, so the text from numbers isn't searched for
    // place markers.
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                "Sort3, FndSonstiges, mGUID) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0, 'Scherben', 'g' || i "
                                "FROM n")
                     .arg(kAsg));
    // The one find spot that FindSpotSheet reads; its id has to be kFndSt.
    c.executeRaw(QStringLiteral("INSERT INTO tbFundstellen (FndStID, FndStNr, Beschreibung, FDORT, "
                                "Flur, Flurstueck) VALUES (%1, 'FS 77', 'Grabhügelfeld', "
                                "'Oberdorf', '12', '34/5')")
                     .arg(kFndSt));
    // Five points for the find spot, one metre apart in both directions if the values are read as
    // metres: 3512301 / 5712001 up to 3512305 / 5712005.
    c.executeRaw(QStringLiteral("INSERT INTO tbFndStKoord (FndStKoordID, FndStID, FndStKoordArt, "
                                "FndStKoordX, FndStKoordY) ") +
                 BenchDatabases::numbers(5) +
                 QStringLiteral("SELECT i, %1, 1, 3512300 + i, 5712000 + i FROM n").arg(kFndSt));
    // Six photographs, each linked to the find many times over.
    const QString folder = BenchWindows::folder() + QLatin1Char('/');
    for (int k = 0; k < 6; ++k)
        writePhoto(folder + QStringLiteral("foto%1.jpg").arg(k));
    // The remainder maps the sources onto the six files: source 1 uses foto1.jpg, source 6
    // foto0.jpg, source 7 foto1.jpg again. PrintIt is 1 here, as these are the pictures meant for
    // the picture pages.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, Laufwerk, Pfad, Name, "
                                "Sort1, PrintIt) ") +
                 BenchDatabases::numbers(kPictures) +
                 QStringLiteral("SELECT i, 'Foto ' || i, '', '%1', 'foto' || (i % 6) || '.jpg', "
                                "i, 1 FROM n")
                     .arg(folder));
    // Source and link have the same id, and each link points to the one find, which gives it
    // kPictures pictures.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                                "QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(kPictures) +
                 QStringLiteral("SELECT i, i, %1, 395 FROM n").arg(kPictureFind));
    // The single finds the picture pages name in their captions (a find that does not exist
    // fails its read).
    c.execute(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, "
                             "Sort2, Sort3, mGUID) VALUES (?, ?, 1, 0, ?, ' ', 0, ?), "
                             "(?, ?, 1, 0, ?, ' ', 0, ?)"),
              {kPictureFind, QString::number(kPictureFind), kPictureFind, QStringLiteral("pp"),
               kSourcePictureFind, QString::number(kSourcePictureFind), kSourcePictureFind,
               QStringLiteral("sp")});
    // The character codes run from 33 to 232 and then repeat: symbols 1 and 201 both get 34,
    // symbol 200 gets 33.
    c.executeRaw(QStringLiteral("INSERT INTO tbSignaturen (SigID, Denkmaltyp, ASCIIzeichenNr) ") +
                 BenchDatabases::numbers(kSymbols) +
                 QStringLiteral("SELECT i, 'Denkmaltyp ' || i, 33 + (i % 200) FROM n"));
    // The object documentation's finds: 1..100 with an archive row, two
    // X-ray sources and two restoration details each; 2001..2100 each with
    // a 12-MP object picture.
    c.executeRaw(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID IN (349, 705, 7051, 7052, "
                                "7053)"));
    // The entries form a small tree: 7052 and 7053 carry 7051 as their type, and 7051 points to
    // 705, the entry named by the choice string of the documentation rows.
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                                "AuswahlNr, Sortierung) VALUES (349, 'Röntgenbild', 7, NULL, 1), "
                                "(705, 'Reinigung', 700, NULL, 2), (7051, 'mechanisch', 7050, "
                                "705, 3), (7052, 'skalpell', 7051, NULL, 4), (7053, 'Pinsel', "
                                "7051, NULL, 5)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3, "
                                "mGUID) ") +
                 BenchDatabases::numbers(kObjDocFinds) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, i, ' ', 0, 'od' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, FndVersW, Eigentuemer) ") +
                 BenchDatabases::numbers(kObjDocFinds) +
                 QStringLiteral("SELECT i, 2, 1500, 'Land' FROM n"));
    // One statement for each of the two values, so each find gets two details under the heading
    // 7051.
    for (qint32 value : {7052, 7053})
        c.executeRaw(QStringLiteral("INSERT INTO tbFundRestDetails (FndDetailFndID, "
                                    "FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat) ") +
                     BenchDatabases::numbers(kObjDocFinds) +
                     QStringLiteral("SELECT i, 7051, %1, 1 FROM n").arg(value));
    // Two sources for each find, without a file name and with PrintIt 0: the documentation can
    // list them, but they bring no picture to decode.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, "
                                "Pfad, Name, Sort1, PrintIt) ") +
                 BenchDatabases::numbers(2 * kObjDocFinds) +
                 QStringLiteral("SELECT 10000 + i, 'R ' || i, 349, '', '', '', i, 0 FROM n"));
    // The integer division pairs the sources with the finds: i = 1 and 2 go to find 1, 3 and 4 to
    // find 2, and 199 and 200 to find 100.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                                "QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(2 * kObjDocFinds) +
                 QStringLiteral("SELECT 10000 + i, 10000 + i, 1 + (i - 1) / 2, 395 FROM n"));
    // One file serves the object pictures, the loan and the source picture pages, so only one
    // large JPEG has to be encoded during setup.
    writePhoto12(folder + QStringLiteral("objekt12mp.jpg"));
    // The two arg calls fill %1 with the category and %2 with the folder, in that order. The
    // folder goes in last, so a percent sign in its path isn't taken for a marker.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, "
                                "Pfad, Name, Sort1, PrintIt) ") +
                 BenchDatabases::numbers(kObjDocFinds) +
                 QStringLiteral("SELECT 20000 + i, 'Objekt ' || i, %1, '', '%2', "
                                "'objekt12mp.jpg', i, 0 FROM n")
                     .arg(ObjDoc::kObjectPictureCategory)
                     .arg(folder));
    // Starts one below the first find because i begins at 1: i = 1 gives 2001, i = 100 gives 2100.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                                "QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(kObjDocFinds) +
                 QStringLiteral("SELECT 20000 + i, 20000 + i, %1 + i, 395 FROM n")
                     .arg(kObjDocPictureFirst - 1));
    // A loan of single find 2001 (group 1) with its 12-MP picture, and 100
    // printable links of the 12-MP picture to find 5001.
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, Sort1, Sort2, Sort3, "
                                "RestBeschreibung, RestZustand, mGUID) VALUES (%1, '1', 1, 1, ' ', "
                                "0, 'Randscherbe', 'stabil', 'od-m')")
                     .arg(kObjDocPictureFirst));
    // The object points to the single find, and the loan below to the object, so reading loan 1
    // arrives at find 2001 and its picture.
    c.executeRaw(QStringLiteral("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, "
                                "MusObj_FndArt, MusObj_FndID) VALUES (1, 'Schale', 2, %1)")
                     .arg(kObjDocPictureFirst));
    c.executeRaw(QStringLiteral("INSERT INTO tbMusAusleihe (MusAusleihe_ID, MusAusleihe_MusObjID, "
                                "MusAusleihe_AusstellungID, MusAusleihe_VWert) VALUES (1, 1, 0, "
                                "1500)"));
    // Each source is a row of its own but names the same file, so the run prints kPictures pages
    // of one picture.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, QuellenKatID, Laufwerk, "
                                "Pfad, Name, Sort1, PrintIt) ") +
                 BenchDatabases::numbers(kPictures) +
                 QStringLiteral("SELECT 30000 + i, 'Foto ' || i, 0, '', '%1', 'objekt12mp.jpg', "
                                "i, 1 FROM n")
                     .arg(folder));
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                                "QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(kPictures) +
                 QStringLiteral("SELECT 30000 + i, 30000 + i, %1, 395 FROM n")
                     .arg(kSourcePictureFind));
    // Makes the rows visible to other connections; it has to remain the last step.
    tx.commit();
}

void PrintDialog50(benchmark::State &state, const BenchDb *)
{
    QTemporaryDir folder;
    QList<PrinterService::TestPrinter> printers;
    // The 50 printers exist only in the test list of PrinterService and share one temporary
    // folder, so the row doesn't depend on the machine's printers.
    for (int i = 0; i < 50; ++i)
        printers.append({QStringLiteral("Drucker %1").arg(i), folder.path()});
    PrinterService::setPrintersForTests(printers);
    // Drucker 49 is the last of the names 0 to 49, so the current printer stands at the end of the
    // list.
    PrinterService::setCurrentPrinterName(QStringLiteral("Drucker 49"));
    // Has to be installed before the loop, since nobody is there to answer the dialog. The button
    // is found by its object name; with another name findChild returns null, which is dereferenced
    // at once.
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmPrint"), [](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    for (auto _ : state)
        benchmark::DoNotOptimize(frmPrint::GetPrinter(false, true));
    // Handler, printer list and current printer are shared by the whole process. They are put back
    // before the temporary folder goes out of scope, so that no printer keeps pointing to a
    // deleted directory.
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmPrint"), {});
    PrinterService::setPrintersForTests({});
    PrinterService::setCurrentPrinterName(QString());
}

// One iteration is 100,000 layouts, so the target of 100 ms corresponds to 1 us for each.
void ViewerLayout100000(benchmark::State &state, const BenchDb *)
{
    for (auto _ : state) {
        int sum = 0;
        // The width runs from 500 to 799 and starts over, so the input differs from call to call;
        // adding up the results and passing on the sum keeps the loop from being optimized away.
        for (int i = 0; i < 100000; ++i)
            sum += BeschreibungLayout::layout({500 + i % 300, 400}, {0, 0}, {800, 1100},
                                              {17, 17}, {480, 380})
                       .vbar.maximum;
        benchmark::DoNotOptimize(sum);
    }
}

void Preview2000x3000(benchmark::State &state, const BenchDb *)
{
    // Filled once outside the loop, so the time is that of showing the page and not of making it.
    QPixmap page(2000, 3000);
    page.fill(Qt::white);
    // Closes the viewer as soon as it is up; without an answer the preview would wait for a user.
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmBeschreibung"), [](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
    });
    for (auto _ : state) {
        // Fetched again in each iteration instead of keeping a pointer across the closing of the
        // viewer.
        frmBeschreibung *v = frmBeschreibung::instance();
        v->picGraphiz->setPixmap(page);
        benchmark::DoNotOptimize(v->showPPreview());
    }
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmBeschreibung"), {});
    // Unloads the shared viewer, so that later rows don't find one still holding the large page.
    frmBeschreibung::unload();
}

void TreePrint10000(benchmark::State &state, const BenchDb *)
{
    // Built before the loop and only read by the printing. The items are created with their
    // parent, which owns them, so destroying the tree frees the plain new expressions below.
    QTreeWidget tree;
    tree.setRootIsDecorated(true);
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(0, 128, 128));
    const QIcon icon(pixmap);
    // 100 roots, 100 * 9 = 900 children and 900 * 10 = 9,000 leaves make 10,000 nodes. Roots and
    // children have an icon; the leaves have text only.
    for (int r = 0; r < 100; ++r) {
        auto *root = new QTreeWidgetItem(&tree, {QStringLiteral("Schnitt %1").arg(r)});
        root->setIcon(0, icon);
        for (int c = 0; c < 9; ++c) {
            auto *child = new QTreeWidgetItem(root, {QStringLiteral("Befund-Nr: %1").arg(c)});
            child->setIcon(0, icon);
            child->setForeground(0, QColor(0, 128, 128));
            for (int g = 0; g < 10; ++g)
                new QTreeWidgetItem(child, {QStringLiteral("Fund-Nr: %1/%2").arg(c).arg(g)});
        }
    }
    for (auto _ : state) {
        auto printer = pdfPrinter(QStringLiteral("tree.pdf"));
        PainterSurface s(*printer);
        // This row draws in twips, unlike the others here that set a scale, which use millimetres.
        s.setScaleMode(PrintSurface::Twips);
        mPrintTreeview::printTreeView(tree, s, QStringLiteral("Grabung"));
        state.counters["pages"] = s.page();
        s.endDoc();
    }
}

void Symbols500(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QTemporaryDir folder;
    // The only printer in the list writes into the temporary folder, so the dialog leads to a PDF
    // file and not to a real device.
    PrinterService::setPrintersForTests({{QStringLiteral("PDF"), folder.path()}});
    PrinterService::setCurrentPrinterName(QStringLiteral("PDF"));
    // Confirms the dialog with its print button, where PrintDialog50 cancels it. The dialog is
    // thus part of each timed print.
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmPrint"), [](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
    });
    for (auto _ : state)
        mPrint::PrintSymbols();
    // Counts what is in the folder after the whole loop, and must be read while the folder object
    // still exists. A value of 0 means that no file was printed.
    state.counters["files"] = double(QDir(folder.path()).entryList(QDir::Files).size());
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmPrint"), {});
    PrinterService::setPrintersForTests({});
    PrinterService::setCurrentPrinterName(QString());
}

void registerRows(const QString &kind, const BenchDb *db)
{
    // The stub rows don't touch the database, so they are registered with one kind only. Without
    // this condition a run on both databases would measure them twice under the same name.
    if (kind == QLatin1String("SQLite")) {
        BenchDatabases::addRow(QStringLiteral("Stub"), "SmallLabels1000", SmallLabels1000, db);
        BenchDatabases::addRow(QStringLiteral("Stub"), "MultilineText10000", MultilineText10000,
                               db);
        BenchDatabases::addRow(QStringLiteral("Stub"), "Restoration200", Restoration200, db);
        BenchDatabases::addRow(QStringLiteral("Stub"), "PrintDialog50", PrintDialog50, db);
        BenchDatabases::addRow(QStringLiteral("Stub"), "ViewerLayout100000", ViewerLayout100000,
                               db);
        BenchDatabases::addRow(QStringLiteral("Stub"), "Preview2000x3000", Preview2000x3000, db);
        BenchDatabases::addRow(QStringLiteral("Stub"), "TreePrint10000", TreePrint10000, db);
        BenchDatabases::addRow(QStringLiteral("Stub"), "PrinterTextWidth10000",
                               PrinterTextWidth10000, db);
    }
    // Registered for each kind of database, under the name of that kind.
    BenchDatabases::addRow(kind, "Symbols500", Symbols500, db);
    BenchDatabases::addRow(kind, "FindSpotSheet", FindSpotSheet, db);
    BenchDatabases::addRow(kind, "PicturePages100", PicturePages100, db);
    BenchDatabases::addRow(kind, "WindowSmallLabels1000", WindowSmallLabels1000, db);
    BenchDatabases::addRow(kind, "ObjDoc100", ObjDoc100, db);
    BenchDatabases::addRow(kind, "ObjDocPreview", ObjDocPreview, db);
    BenchDatabases::addRow(kind, "ObjDocPictures100", ObjDocPictures100, db);
    BenchDatabases::addRow(kind, "MusObjSheet", MusObjSheet, db);
    BenchDatabases::addRow(kind, "SourcePicturePages100", SourcePicturePages100, db);
}

} // namespace

int main(int argc, char **argv)
{
    // The limits are in seconds, so 0.100 is 100 ms. Rows of the stub are listed with their
    // prefix, database rows by their bare name, which covers both kinds. A renamed row has to be
    // renamed here as well.
    BenchDatabases::setTargets({{"Stub/SmallLabels1000", 3.0, true},
                                {"Stub/MultilineText10000", 0.100, true},
                                {"Stub/Restoration200", 10.0, true},
                                {"Stub/PrintDialog50", 0.050, true},
                                {"Stub/ViewerLayout100000", 0.100, true},
                                {"Stub/Preview2000x3000", 0.150, true},
                                {"Stub/TreePrint10000", 2.0, true},
                                {"Symbols500", 2.0, true},
                                {"FindSpotSheet", 1.0, true},
                                {"PicturePages100", 20.0, true},
                                {"WindowSmallLabels1000", 1.5, true},
                                {"ObjDoc100", 5.0, true},
                                {"ObjDocPreview", 0.300, true},
                                {"ObjDocPictures100", 60.0, true},
                                {"Stub/PrinterTextWidth10000", 0.005, true},
                                {"MusObjSheet", 2.0, true},
                                {"SourcePicturePages100", 60.0, true}});
    return BenchWindows::runOnBoth("bench_print", argc, argv, fill, QStringLiteral("tbFundGrp"),
                                   registerRows, [] {
                                       // Signs in to the excavation that fill creates, so that the
                                       // real finds window opens on the groups written there.
                                       BenchWindows::signIn(kAsg);
                                       // A flag of the whole program, set once for every row and
                                       // not changed by the rows themselves.
                                       Module1::setHasRest(false);
                                   });
}
