#pragma once

#include "BenchFixture.h"

#include <QString>

class Connection;

// The exchange fixture the exchange benchmarks share: one large excavation
// (kMainAsg) with 10,000 features, 20,000 stratigraphic relations, 20,000
// find groups, 5,000 ticket counts, 60,000 single finds, 5,000 sources and
// 5,000 source links (125,000 rows), and a small second one (kSmallAsg).
// Memo texts carry umlauts and every tenth is Null. The rows are the same in
// every run, so figures of two runs compare; it fills a full schema of
// either kind (BenchDatabases::runOnBoth). On the smallest fixture the large
// excavation holds a hundredth of each.
namespace ExchangeData {

constexpr qint32 kMainAsg = 1;
constexpr qint32 kSmallAsg = 2;

inline const int kFeatures = BenchFixture::size(10000, 100);
inline const int kStratRelations = BenchFixture::size(20000, 200);
inline const int kFindGroups = BenchFixture::size(20000, 200);
inline const int kTicketCounts = BenchFixture::size(5000, 50);
inline const int kSingleFinds = BenchFixture::size(60000, 600);
inline const int kSources = BenchFixture::size(5000, 50);
inline const int kSourceLinks = BenchFixture::size(5000, 50);
// Of the small excavation.
constexpr int kSmallFeatures = 100;
constexpr int kSmallFindGroups = 100;
constexpr int kSmallSingleFinds = 200;
constexpr int kSmallSources = 10;

// Writes the rows (the tables are emptied first).
void fill(Connection &c);
// The tables fill writes, comma-separated, for the server's ANALYZE.
QString tables();
// The exchange window's filter choosing the large excavation alone.
QString mainFilter();

} // namespace ExchangeData
