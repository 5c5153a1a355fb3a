#pragma once

#include <QList>
#include <QString>

// The category choice of the object documentation of finds, as the category
// dialog answers it: "<category ids joined by ', '>;<insurance 1/0>;<owner
// 1/0>".
struct ObjDocChoice
{
    enum class Status {
        Ok,
        // No choice: the dialog was closed, or the text has fewer than three
        // fields. The run ends quietly.
        None,
        // An item of the category list is no whole number; refusedItem names
        // it. The run ends through the error reporter.
        Refused,
    };
    Status status = Status::None;
    QList<qint32> categories;
    bool versW = false;
    bool eigentuemer = false;
    QString refusedItem;

    static ObjDocChoice parse(const QString &text);
};

#include "core/FieldValue.h"

#include <QDate>

#include <functional>

class FindsWindowPrintSource;

// The object documentation of single finds without its drawing: what one
// find's data page shows, read from the finds window and the database.
namespace ObjDoc {

// Source category whose first linked source is a find's object picture.
constexpr qint32 kObjectPictureCategory = 1279610652;

// The category ids of a choice's first field ("12, 15"); false, with the
// item named, when one is no whole number.
bool parseCategoryIds(const QString &field, QList<qint32> &ids, QString &refusedItem);
// A flag field of a choice: any number other than zero is true.
bool choiceFlag(const QString &field);
// A text of values each followed by ", ": without the last ", " and with its
// first letter upper-cased (per character, so that "ß" stays one letter);
// "" when it holds no more than one character.
QString finishJoined(QString joined);

// A caption and the values printed beside it; captionShown false leaves
// the caption out (the group's first row had no name).
struct Group
{
    QString caption;
    QString values;
    bool captionShown = true;
};

struct SourceRow
{
    FieldValue category, name;
};
// Runs of rows of the same category text (an empty one counting as "Bild"),
// each with its names joined by ", ", the first letter upper-cased; a group
// without names is left out.
QList<Group> sourceGroups(const QList<SourceRow> &rows);

struct DetailRow
{
    FieldValue parent, main, value;
};
// Runs of rows of the same main text: caption "parent - main" (the main
// text alone without a parent text), the values joined as the sources'.
// A group without values keeps its caption and has no values.
QList<Group> detailGroups(const QList<DetailRow> &rows);

// What one data page shows.
struct Page
{
    QString firm;
    QDate today;
    QString fundstelle; // "AsgTxt - AsgMKZ", the separator always
    QString fund;       // "txtFndNr - txtFndEinzelNr"
    QString objekt, material, masse;
    bool eigentuemerWanted = false, versWWanted = false;
    bool archive = false;      // the find has an archive row
    QString eigentuemer;       // "-" when missing
    QString versW;             // "<value> €", "-" when missing
    QList<Group> sources;
    QString herstellung;       // txtLiteratur
    QString beschreibung;      // txtMemo, else the legacy description
    QString zustand;           // txtHerstellung
    bool detailsWanted = false;
    QList<Group> details;
    QString weitereMassnahmen; // txtWeitereMassnahmen, else the legacy remark
    QString name;
};

// The reads of one find, all with bound values. The excavation "" - ""
// when it has no row.
struct Excavation
{
    QString txt, mkz;
};
Excavation readExcavation(qint32 asgId);
// The single find's archive row (FndArt 2): false when it has none.
bool readArchive(qint32 fndId, QString &eigentuemer, QString &versW);
// The sources linked to the find: those of categories 349 and 965, or all.
QList<SourceRow> readSources(qint32 fndId, bool allCategories);
// The restoration details under the categories (main entry or its parent).
QList<DetailRow> readDetails(qint32 fndId, const QList<qint32> &categories);
// The first object picture source of the find; 0 when none.
qint32 objectPictureId(qint32 fndId);

// The page of the find the window stands on; the archive row is read only
// when owner or insurance value is wanted.
Page readPage(FindsWindowPrintSource &frm, const ObjDocChoice &choice, bool allSources,
              const QDate &today);

// Test support: every statement the reads run, before it runs.
void setStatementObserver(std::function<void(const QString &sql)> observer);

} // namespace ObjDoc
