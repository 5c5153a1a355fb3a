#pragma once

#include "ObjDoc.h"
#include "core/FieldValue.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// The section choice of the museum object documentation, as the category
// dialog answers it: "<requirement category ids>;<description>;<condition>;
// <further measures>;<insurance value>", the flags "1" or "0".
struct MusObjChoice
{
    using Status = ObjDocChoice::Status;
    Status status = Status::None;
    QList<qint32> categories;
    bool beschreibung = false, zustand = false, massnahmen = false, versW = false;
    QString refusedItem;

    static MusObjChoice parse(const QString &text);
};

// The museum object documentation of a loan without its drawing.
namespace MusObjDoc {

struct Loan
{
    bool found = false;
    qint32 musObjId = 0;
    FieldValue vWert;
};
Loan readLoan(qint32 loanId);

// The object with its archive row's box number, which may be missing.
struct Object
{
    bool found = false;
    QString bezeichnung, kartonNr;
    qint32 fndArt = 0, fndId = 0;
};
Object readObject(qint32 musObjId);

// The find data of a find group (kind 1) or single find (kind 2).
struct Find
{
    bool found = false;
    QString fundNr, asgTxt, asgMkz, asgOrt, asgStadt, memo;
    qint32 datierung = 0;
    QString restBeschreibung, restZustand, restMassnahmen;
};
Find readFind(qint32 kind, qint32 fndId);

struct RequirementRow
{
    FieldValue top, middle, entry;
    qint32 auswahlNr = 0;
};
// The loan's requirements under the categories (the middle level or its
// parent), all bound.
QList<RequirementRow> readRequirements(qint32 loanId, const QList<qint32> &categories);
// Runs of rows of the same middle-level text: caption "top - middle" (the
// middle text alone without a top text), the entries joined by ", " with
// "s. Freifeld" replaced by the loan's free text, the first letter
// upper-cased; a group without entry texts keeps its caption.
QList<ObjDoc::Group> requirementGroups(const QList<RequirementRow> &rows,
                                       const std::function<QString(qint32 auswahlNr)> &freeText);

// What page 1 and the picture page show.
struct Page
{
    QString firm;
    QDate today;
    QString bezeichnung, invNr, fund;
    QString fundstelle;      // "AsgTxt - AsgMKZ, AsgOrt, AsgStadt"
    QString fundstelleShort; // "AsgTxt - AsgMKZ", on the picture page
    bool singleFind = false;
    QString material, masse, datierung;
    bool versWWanted = false;
    QString versW; // "<value> €", "-" without one
    QString memo, restBeschreibung;
    bool zustandShown = false, massnahmenShown = false;
    QString zustand, massnahmen;
    bool requirementsWanted = false;
    QList<ObjDoc::Group> requirements;
    QString name;
    qint32 fndArt = 0, fndId = 0;
};

enum class ReadResult { Ok, NoLoan, NoObject };
// Reads the page of the loan; NoObject also for an object of another kind
// than 1 or 2 and for a find that is gone.
ReadResult readPage(qint32 loanId, const MusObjChoice &choice, const QDate &today, Page &page);

// The newest linked picture source of the object's find (a picture file
// name): link kind 395 for a single find, 392 for a find group; 0 when
// none.
qint32 pictureSourceId(qint32 fndArt, qint32 fndId);

} // namespace MusObjDoc
