#pragma once

#include "core/Module1_split.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the source window's maintenance commands compute and write, apart
// from the window: the path check's result file, the links of one source to
// the records of a list file, and the pointer texts that stay in records
// whose descriptions moved into text files.
namespace SourceMaintenance {

// --- the path check ---
// The result file of an excavation: the data folder, the excavation's name
// without the characters a file name cannot hold, and
// "_nicht_aufgefundene_Quellen.txt".
QString pathCheckResultFile(const QString &asgName);
// The result line of a source that was not found: its stored name, a tab,
// and the place the locator answered without its " (n.v.)" marks.
QString pathCheckLine(const QString &name, const QString &located);

// --- linking a source from a list file ---
// The distinct values of the three columns (feature numbers, find numbers,
// single-find codes "find number-number"), in the order of the file; values
// are kept exactly as they stand.
struct LinkLists
{
    QStringList features, finds, singleFinds;
};
struct LinkCounts
{
    qint64 features = 0, finds = 0, singleFinds = 0;
};
// The values of a list text (CR LF lines, ";" fields); nothing when its
// first line does not hold exactly three fields.
std::optional<LinkLists> linkListsOf(const QString &text);
// Links the source to every listed record of excavation asgNr that it is
// not linked to yet (kinds 391, 392, 395); the counts of rows added. Values
// go in bound, at most 500 in one statement.
LinkCounts linkSource(qint32 quelleID, qint32 asgNr, const LinkLists &lists);
// "1 Verknüpungen zu Befunden, 1 Verknüpfungen zu Funden und " ...
QString linkReport(const LinkCounts &counts);

// --- descriptions moved into text sources ---
// The end of the text a record keeps in place of its moved description.
QString pointerTail();
// The first 3950 characters, "...", CR LF and the tail.
QString pointerText(const QString &description);
// Whether a description already is such a pointer (a second run must not
// move the shortened text over the whole one).
bool isPointerText(const QString &description);
// The record ids of an id list: the first value of every line below the
// heading, whole numbers only, each once, in file order.
QList<qint32> listedIds(const Module1::TextTable &rows);

} // namespace SourceMaintenance
