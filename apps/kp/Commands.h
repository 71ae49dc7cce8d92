// The batch commands of kp that run the module's own code on a headless session (ModuleSession.h), one
// file each; main.cpp dispatches to them. A command returns its exit status and throws on an error (main
// prints "kp: " and the reason, and exits with status 1).
#pragma once
#include <string>
#include <vector>

namespace common {
struct Module;
}

namespace kp {

// kp check DB --org N [--accounts|--assets] [session options]: the account check and the asset-investment
// check, printed as the check windows show them. 0 when everything balances, 3 when something does not.
extern const char* const kCheckUsage;
int Check(const std::vector<std::string>& args);

// kp init DB [--organization NAME] [--year Y] [--decimals N]: a new database one can log in to.
extern const char* const kInitUsage;
int Init(const std::vector<std::string>& args);

// kp transfer DB --org N [--yes] [--preview] [session options]: the transfer to fixed assets.
extern const char* const kTransferUsage;
int Transfer(const std::vector<std::string>& args);

// kp cancel DB --org N --projects CODE[,CODE...] [session options]: cancelling final accounts in the
// cancel window.
extern const char* const kCancelUsage;
int Cancel(const std::vector<std::string>& args);

// kp audit DB [--org N] [--last K]: the audit trail of the final accounts.
extern const char* const kAuditUsage;
int Audit(const std::vector<std::string>& args);
// kp final DB --org N --projects CODE[,CODE...] [--base CODE=AMOUNT]... [--note CODE=TEXT]... [--yes]
// [--preview] [--report FILE.html] [session options]: the final-accounts wizard worked headless (Final.cpp). 0 when the run went
// through.
extern const char* const kFinalUsage;
int Final(const std::vector<std::string>& args);

// kp report DB --org N --projects CODE[,CODE...] FILE.html [session options]: the apportionment report of
// finalised projects (Report.cpp). Refuses a project that is not finalised.
extern const char* const kReportUsage;
int Report(const std::vector<std::string>& args);

// Shared by final and report: the codes of a comma list, and the report of a run (runAuditID: its audit
// row; 0 the latest that names the projects) written to `file`.
std::vector<std::string> SplitProjectCodes(const std::string& list);
void WriteApportionReport(common::Module& m, const std::vector<std::string>& codes, int runAuditID,
                          const std::string& file);

}  // namespace kp
