// The demo data generator: fills a new suite database with a realistic organization so that every
// window has something to show. The same generator, with a larger size, feeds the benchmarks.
#pragma once
#include <cstdint>

namespace sql {
class Connection;
}

namespace db {

struct DemoOptions {
  // Scales the numbers of project items, construction projects and everything hanging on them: size 1
  // gives 4 total projects in the classification (about 60 items) and 6 construction projects per
  // organization; size n gives n times as many.
  int size = 1;
  // The same seed, size and year give the same database, row for row.
  uint64_t seed = 1;
  // The accounting year of the periods and the ledger; 0 takes the current year.
  int year = 0;
};

// Fills a database that holds the suite schema and no data yet, in one transaction: organizations (a
// head office with two branches), operators and rights, periods, the project classification, cost
// items, accounts, ledger, fixed-asset types, departments, locations, customers, projects with
// contracts, payment plans, funds in, invoices and vouchers, settings, and a few imported final-account
// items per organization with their cost lines and asset details. Throws sql::Error for a database that
// is not a suite database of this version or already holds data; nothing is written then.
void CreateDemo(sql::Connection& conn, const DemoOptions& options = {});

}  // namespace db
