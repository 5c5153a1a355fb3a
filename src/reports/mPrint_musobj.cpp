/*
 * Prints the documentation of one museum object: the category text is parsed, a printer chosen and
 * the page data read before a surface is opened; then the data page and, if a picture is found, a
 * picture page are drawn. PrintMusObjDoc runs these stages through one error scope and stops once
 * that scope is left. drawMusObjPage works down the sheet through the positions held in DocRows,
 * so its rows must stay in print order.
 */
#include "mPrint_musobj.h"

#include "PrintRun.h"
#include "PrintSurface.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/mHelper.h"
#include "frmChkRestKat.h"
#include "frmPrint.h"
#include "mPrint_objdoc.h"
#include "mPrint_primitives.h"

#include <algorithm>

namespace mPrint {
namespace {

constexpr int kMusLeft = 20;
// The same column in which DocRows::row puts its values, so the hand-placed description lines up
// with the rows above and below it.
constexpr int kMusValue = kMusLeft + 36;

ObjDocLayout museumLayout()
{
    ObjDocLayout l;
    l.textSize = 10;
    return l;
}

} // namespace

void drawMusObjPage(PrintSurface &s, const MusObjDoc::Page &p)
{
    const ObjDocLayout l = museumLayout();
    s.setScaleMode(PrintSurface::Millimetres);
    s.setFontName(QStringLiteral("Arial"));
    // The header is drawn while rows is initialised, and its answer becomes the first y. y and
    // bottom below refer into rows, so steps placed by hand and row() calls continue from the same
    // position.
    DocRows rows{s, false,
                 docHeader(s, l, p.firm, QStringLiteral("Objektdokumentation "), p.today, false), 0};
    int &y = rows.y;
    int &bottom = rows.bottom;
    constexpr int AfterValue = DocRows::AfterValue;
    const auto row = [&](const QString &label, const QString &value, int gap) {
        rows.row(label, value, gap);
    };
    row(QStringLiteral("Objektbezeichnung "), p.bezeichnung, 3);
    row(QStringLiteral("Inv.-Nr. "), p.invNr, 3);
    row(QStringLiteral("Fund "), p.fund, 3);
    row(QStringLiteral("Fundstelle"), p.fundstelle, AfterValue);
    if (p.singleFind) {
        row(QStringLiteral("Material "), p.material, 3);
        row(QStringLiteral("Maße "), p.masse, 3);
        row(QStringLiteral("Datierung "), p.datierung, 3);
    }
    if (p.versWWanted)
        row(QStringLiteral("Versicherungswert"), p.versW, AfterValue);
    // The description and the restoration description one below the other.
    docText(s, false, QStringLiteral("Beschreibung "), kMusLeft, y, true);
    bottom = wholeMm(s.currentY());
    // An empty text is skipped without moving y. With the label at 100 ending at 104, a memo
    // ending at 120 and a second text ending at 130, the second starts at 122 and the next row at
    // 132; with both empty the next row starts at 106.
    for (const QString &t : {p.memo, p.restBeschreibung}) {
        if (t.isEmpty())
            continue;
        docText(s, false, t, kMusValue, y, false);
        bottom = std::max(bottom, wholeMm(s.currentY()));
        y = bottom + 2;
    }
    bottom = std::max(bottom, wholeMm(s.currentY()));
    y = bottom + 2;
    if (p.zustandShown)
        row(QStringLiteral("Zustand "), p.zustand, 3);
    if (p.massnahmenShown)
        row(QStringLiteral("Weitere Maßnahmen "), p.massnahmen, 3);
    if (p.requirementsWanted && !p.requirements.isEmpty()) {
        bottom = drawRuledGroups(s, l, p.requirements, y);
        // Overwrites the y left by drawRuledGroups: the next row follows 2 mm below the lower of
        // the last group's text and its rule.
        y = std::max(bottom, wholeMm(s.currentY())) + 2;
    }
    row(QStringLiteral("Name "), p.name, 3);
}

void PrintMusObjDoc(qint32 loanId, QString &text)
{
    ErrPtnr::Scope scope(QStringLiteral("mPrint"), QStringLiteral("Sub PrintMusObjDoc()  "));
    PrintRun run;
    if (text.isEmpty() && !scope.step([&] { text = frmChkRestKat::getMusObjList(); }))
        return;
    const MusObjChoice choice = MusObjChoice::parse(text);
    if (choice.status == MusObjChoice::Status::None)
        return;
    if (choice.status == MusObjChoice::Status::Refused) {
        scope.step([&] { refuseCategory(choice.refusedItem); });
        return;
    }
    bool chosen = false;
    scope.step([&] { chosen = run.ask([] { return frmPrint::GetPrinter(true, false); }); });
    if (!chosen || scope.left())
        return;
    MusObjDoc::Page page;
    MusObjDoc::ReadResult read = MusObjDoc::ReadResult::NoLoan;
    // Read before run.open(), so an unknown loan or object ends with the message and no page
    // begun.
    if (!scope.step([&] { read = MusObjDoc::readPage(loanId, choice, QDate::currentDate(), page); }))
        return;
    if (read != MusObjDoc::ReadResult::Ok) {
        DialogService::msgBox(read == MusObjDoc::ReadResult::NoLoan
                                  ? QStringLiteral("Leihvorgang konnte nicht gefunden werden")
                                  : QStringLiteral("Objekt konnte nicht gefunden werden"),
                              MsgStyle::OKOnly, mHelper::appTitle());
        return;
    }
    PrintSurface *s = nullptr;
    scope.step([&] { s = &run.open(QStringLiteral("Objektdokumentation")); });
    if (!s || scope.left())
        return;
    scope.step([&] { drawMusObjPage(*s, page); });
    if (scope.left())
        return;
    QImage picture;
    // If loading fails but the scope is not left, picture stays null and the job is still finished
    // with page 1 alone.
    scope.step([&] {
        picture = sourcePicture(MusObjDoc::pictureSourceId(page.fndArt, page.fndId));
    });
    if (scope.left())
        return;
    if (!picture.isNull()) {
        scope.step([&] {
            drawObjectPicturePage(*s, {page.firm, page.today, page.fundstelleShort, page.fund, 10},
                                  picture);
        });
        if (scope.left())
            return;
    }
    scope.step([&] { run.end(); });
}

} // namespace mPrint
