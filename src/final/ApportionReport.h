// ApportionReport: the report of a final-accounts run, read back from what the run wrote (ProjFinal,
// ProjFinalCost, ProjFinalFixed, the names in Class2 and BuildCost, and the run's row of the audit trail).
// It never recomputes a share: it shows what is in the books, summed on the exact decimal.
//
// For each chosen project: the tree of its items (book amount, base, financial expense and fee received
// and passed on, per cost item where an item has more than one), the asset details (original value, the
// two shares, value after apportionment, unit value, type, marked when the fixed-asset standard made them
// deferred), totals at every level, and per item that had something to apportion a reconciliation line:
// what it received plus its expense items' amounts equals the shares it passed on plus what is left.
//
// ApportionReportHtml draws it as one self-contained HTML page for A4 (the header repeated on each page).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "final/AuditTrail.h"
#include "final/ExactAmount.h"

namespace common {
struct Module;
}

namespace items {

// Financial expense and management fee side by side.
struct ExpenseFee {
  ExactAmount expense, fee;
  ExpenseFee& operator+=(const ExpenseFee& o) {
    expense += o.expense;
    fee += o.fee;
    return *this;
  }
};

// One cost line of an item (ProjFinalCost), shown when the item has more than one.
struct ReportCostLine {
  std::int32_t costID = 0;
  std::string code, name;  // BuildCost
  ExactAmount amount;      // dblAmount
  ExpenseFee received;     // dblAppoAmount, dblAppoBuildAmount
  ExpenseFee passedOn;     // the children's shares on this cost item
};

// One item of a project's tree.
struct ReportItem {
  std::int32_t id = 0;
  std::string code, name;
  int depth = 0;        // 0 for the chosen project
  int projectType = 0;  // ProjFinal.bytProjectType: 1 total, 2 single-item, 3 asset, 4 expense item
  bool detail = false;  // Class2.blnIsDetail
  std::string finalDate;  // blank while open
  ExactAmount book;       // ProjFinal.dblAmount
  ExactAmount base;       // ProjFinal.dblAppoBase
  // What the item received (a detail item: ProjFinal's amounts; any other: the sum of its cost lines, which
  // holds a total project's own expense as well).
  ExpenseFee received;
  // An expense item's amount (bytType 2: financial expense, 1: fee), apportioned with its parent's.
  ExpenseFee expenseItem;
  // What the item passed on: its children's received amounts, or a detail item's asset details' shares.
  ExpenseFee passedOn;
  double share = 0;  // (received expense + fee) / the project's amount apportioned, for the bar
  std::vector<ReportCostLine> costs;  // only when more than one
};

// One asset detail (ProjFinalFixed, not transferred).
struct ReportDetail {
  std::int32_t id = 0;
  std::int32_t itemID = 0;
  std::string itemCode, name, unit;
  int type = 0;  // bytTypeID; 4: deferred by the fixed-asset standard
  ExactAmount quantity, value;
  ExpenseFee shares;
  ExactAmount after;      // value + both shares
  ExactAmount unitValue;  // after / quantity, rounded to the amount decimals (quantity 0: after)
  bool deferredByStandard() const { return type == 4; }
};

// Per item that had something to apportion: received + expense items = passed on + left.
struct ReportReconciliation {
  std::int32_t itemID = 0;
  std::string code, name;
  bool finalised = false;
  ExpenseFee apportioned;  // received + expense items
  ExpenseFee passedOn;
  ExpenseFee left;  // apportioned - passed on; zero when everything went down
  bool Balanced() const { return left.expense.IsZero() && left.fee.IsZero(); }
};

struct ReportProject {
  std::int32_t id = 0;
  std::string code, name, finalDate;
  std::vector<ReportItem> items;  // the project first, then the items below it in code order
  std::vector<ReportDetail> details;
  ExpenseFee apportioned;  // the project's own amount to apportion (received + its expense items)
  ExpenseFee toDetails;    // the shares of all its asset details
  ExactAmount detailValue, detailAfter;  // sums of the details' original values and values after
  std::vector<ReportReconciliation> reconciliation;  // the project's line first
};

struct ApportionReport {
  std::int32_t organizationID = 0;
  std::string organizationName;
  int decimals = 2;
  bool hasRun = false;
  AuditRow run;  // the audit row of the run, when hasRun
  std::vector<ReportProject> projects;
  ExpenseFee apportioned, toDetails;  // over all projects
};

// Reads the report of the projects (codes) of the module's organization. Unknown codes are skipped (see
// UnfinalisedProjects), and so is a project chosen with its parent (it shows in the parent's tree).
// `runAuditID` > 0 names the audit row of the run; 0 takes the latest successful
// final-accounts row that names one of the projects.
ApportionReport ReadApportionReport(common::Module& module, const std::vector<std::string>& codes,
                                    std::int32_t runAuditID = 0);

// The codes among `codes` that are no finalised total or single-item project of the organization.
std::vector<std::string> UnfinalisedProjects(common::Module& module, const std::vector<std::string>& codes);

// The latest audit row of the organization (0 when none), to name the run just made.
std::int32_t LatestAuditID(common::Module& module);

// The report as one self-contained HTML page.
std::string ApportionReportHtml(const ApportionReport& report);

// Writes the text to `path` through a temporary file linked into place: the file appears whole or not
// at all. An existing file is replaced only when `replace`. Throws std::runtime_error when it cannot.
void WriteReportFile(const std::filesystem::path& path, const std::string& text, bool replace = true);

// Shows the report of the projects in the host's print preview (ui::Documents), its window owned by
// `owner`. Nothing when the host has no preview (ui::HasDocuments).
void ShowApportionReport(common::Module& module, std::int64_t owner, const std::vector<std::string>& codes,
                         std::int32_t runAuditID = 0);

// The amount text of the report: thousands separators, the decimals.
std::string ReportAmount(const ExactAmount& amount, int decimals);

}  // namespace items
