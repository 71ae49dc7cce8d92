// Cancelling the final accounts of one project, in one transaction.
#include "final/CancelFinal.h"

#include <exception>
#include <string>

#include "base/Text.h"
#include "final/AuditTrail.h"
#include "final/FinalSql.h"

namespace items {

using namespace finalsql;

void CancelFinal(common::Module& module, std::int32_t lngClassID2, std::string_view strClassCode) {
  const common::Module& m = module;
  const std::string org = Org(m);
  const std::string id = Id(lngClassID2);
  const std::string code = Quoted(base::Trim(strClassCode));
  // Codes nest by hyphen: for code 01, descendants match 01-02 and 01-02-03 but not 010;
  // selfAndBelow adds 01 itself.
  const std::string descendants =
      "(SELECT Class2.lngClassID FROM Class2 WHERE Class2.strClassCode LIKE '" + code + "-%')";
  const std::string selfAndBelow = "(SELECT Class2.lngClassID FROM Class2 WHERE (Class2.strClassCode = '" +
                                   code + "' OR Class2.strClassCode LIKE '" + code + "-%'))";
  sql::Connection& conn = common::Conn(m);
  std::int64_t removed = 0;
  bool began = false;
  try {
    conn.BeginTrans();
    began = true;
    // The chosen project's own final date is cleared whatever its type.
    Run(m, "UPDATE ProjFinal SET ProjFinal.strFinalDate = ' ' WHERE lngOrganizationID = " + org +
               " And lngClassID2 = " + id);
    // Below it, only asset (3) and expense (4) items are reopened; nested total and single-item
    // projects keep their own final dates.
    Run(m, "UPDATE ProjFinal SET ProjFinal.strFinalDate = ' ' WHERE lngOrganizationID = " + org +
               " And ProjFinal.bytProjectType > 2 AND ProjFinal.lngClassID2 IN (SELECT Class2.lngClassID "
               "FROM Class2 "
               "WHERE Class2.strClassCode LIKE '" +
               code + "-%'   )");
    // Bases, book amounts and received shares are zeroed only below the project, so its own
    // ProjFinal amounts stay.
    Run(m,
        "UPDATE ProjFinal SET ProjFinal.dblAppoBase = 0, ProjFinal.dblAmount = 0, ProjFinal.dblAppoAmount = "
        "0, "
        "dblAppoBuildAmount = 0 WHERE lngOrganizationID = " +
            org + " And ProjFinal.lngClassID2 IN " + descendants);
    // Only cost lines whose cost item belongs to this organization are cleared.
    Run(m,
        "UPDATE ProjFinalCost SET ProjFinalCost.dblAppoAmount = 0 , dblAppoBuildAmount = 0 "
        "WHERE ProjFinalCost.lngClassID2 IN " +
            descendants +
            " And Exists (Select 1 From BuildCost Where BuildCost.lngBuildCostID = "
            "ProjFinalCost.lngBuildCostID "
            "And BuildCost.lngOrganizationID = " +
            org + ")");
    // Records the transfer made (blnIsFixed = 1) are deleted before the remaining details are
    // touched; their count becomes the audit row's records.
    removed = common::Conn(m).Execute("DELETE FROM ProjFinalFixed WHERE ProjFinalFixed.lngClassID2 IN " +
                                      selfAndBelow +
                                      " AND blnIsFixed = 1 And ProjFinalFixed.lngOrganizationID = " + org);
    Run(m,
        "UPDATE ProjFinalFixed SET dblAppoAmount = 0 , dblAppoBuildAmount = 0 WHERE "
        "ProjFinalFixed.lngClassID2 IN " +
            selfAndBelow + "  And ProjFinalFixed.lngOrganizationID = " + org);
    // Details the fixed-asset standard had made deferred (type 4) go back to type 1.
    Run(m, "UPDATE ProjFinalFixed SET bytTypeID = 1 WHERE ProjFinalFixed.lngClassID2 IN " + selfAndBelow +
               " AND bytTypeID = 4 And ProjFinalFixed.lngOrganizationID = " + org);
    // The success row is written inside the transaction, so it commits with the cancel.
    AppendAudit(module, AuditEntry{kAuditCancel, std::string(base::Trim(strClassCode)), true, "", 0,
                                   static_cast<std::int32_t>(removed)});
    conn.CommitTrans();
  } catch (const std::exception& e) {
    // Nothing is half-cancelled: the transaction is rolled back before the error goes to the caller.
    if (began && conn.InTransaction()) {
      try {
        // A failing rollback is swallowed so that the original error is the one rethrown.
        conn.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    // Written after the rollback, when no transaction is open, so the failure row survives in a
    // transaction of its own.
    AppendAudit(module,
                AuditEntry{kAuditCancel, std::string(base::Trim(strClassCode)), false, e.what(), 0, 0});
    throw;
  }
}

}  // namespace items
