#pragma once

#include <QString>

class Connection;

// The exchange fixture the exchange benchmarks share: one large excavation
// (kMainAsg) with 10,000 features, 20,000 stratigraphic relations, 20,000
// find groups, 5,000 ticket counts, 60,000 single finds, 5,000 sources and
// 5,000 source links (125,000 rows), and a small second one (kSmallAsg).
// Memo texts carry umlauts and every tenth is Null. The rows are the same in
// every run, so figures of two runs compare; it fills a full schema of
// either kind (BenchDatabases::runOnBoth).
namespace ExchangeData {

constexpr qint32 kMainAsg = 1;
constexpr qint32 kSmallAsg = 2;

constexpr int kFeatures = 10000;
constexpr int kStratRelations = 20000;
constexpr int kFindGroups = 20000;
constexpr int kTicketCounts = 5000;
constexpr int kSingleFinds = 60000;
constexpr int kSources = 5000;
constexpr int kSourceLinks = 5000;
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
