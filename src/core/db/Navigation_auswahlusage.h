#pragma once

#include <QList>
#include <QString>

// Whether, and how often, record tables still refer to a pick-list entry
// (tbAuswahl) by its id: asked before an entry is deleted, and shown beside
// the entries of the master-data trees.
namespace Module1 {

// True when a record of the tables that the editor category's kind stands
// for refers to the entry itself (its sub-entries are not looked at). Kinds:
// 0 find master data, forms, functions, measures, ware types; 3 dating;
// 4 feature short description; 5 source category; 6 excavation kind;
// 7 staff status; 8 feature detail kind; 9 store location. Any other kind
// answers False without a query.
bool IstAuswahlInVerwendung(qint32 kind, qint32 auswahlID);

} // namespace Module1

namespace DBZugriff {

// The counts of records that refer to the entry (for most codes also to its
// sub-entries) for a category code "AI <category>": five counts for "AI 1"
// (features, single finds, excavations, find groups, building phases), one
// for every other code; one count of 0 for a code without a count.
QList<qint32> getLookupUsage(qint32 auswahlID, const QString &code);

} // namespace DBZugriff
