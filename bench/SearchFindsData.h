#pragma once

// The data the benchmarks of the global search over single finds share: a
// generator with a fixed seed (100,000 single finds in 20,000 find groups of
// 100 excavations, 200,000 details, 20,000 measures, 30,000 archive rows,
// 5,000 museum objects with their loans; scale multiplies the counts), and
// the ten single-find criteria that one in 250 finds meets.

#include "BenchSearch.h"
#include "search/SearchFormState.h"

#include <QList>

class Connection;

namespace SearchFindsData {

// The candidate indexes whose effect the rows show.
const QList<BenchSearch::Candidate> &candidates();
// Fills the database; SEDIMO_BENCH_FIND_INDEXES then chooses the candidate
// indexes (unset: those of the schema definition; "none"; a comma list).
void fill(Connection &c, int scale = 1);
// Excavation, material class, main material, dating, years, one measure
// range, one coordinate range, restored, text fields containing "Grube",
// one ticked detail.
void tenCriteria(SearchFormState &s);

} // namespace SearchFindsData
