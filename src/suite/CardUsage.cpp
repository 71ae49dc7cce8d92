#include "suite/CardUsage.h"

#include <vector>

#include "suite/Query.h"

namespace suite {
namespace {

struct Use {
  int kind;
  const char* table;
  const char* column;
  const char* what;
};

const std::vector<Use>& Uses() {
  static const std::vector<Use> uses = {
      {kCardFinalItem, "ProjFinal", "lngClassID2", "工程决算"},
      {kCardFinalItem, "ProjFinalCost", "lngClassID2", "决算成本"},
      {kCardFinalItem, "ProjFinalFixed", "lngClassID2", "资产明细"},
      {kCardFinalItem, "AccountDaily", "lngClassID2", "账簿"},
      {kCardBuildCost, "ProjFinalCost", "lngBuildCostID", "工程决算的成本项目"},
      {kCardBuildCost, "ProjFinalFixed", "lngBuildCostID", "资产明细"},
      {kCardProject, "ProjectOrder", "lngProjectID", "工程合同"},
      {kCardProject, "ProjectFundIn", "lngProjectID", "拨入资金"},
      {kCardProject, "ProjectInvoice", "lngProjectID", "开票资料"},
      {kCardProject, "RatifyDetail", "lngProjectID", "预算批复表"},
      {kCardProject, "VoucherDetail", "lngProjectID", "凭证"},
      {kCardContract, "ProjectFundIn", "lngOrderID", "拨入资金"},
      {kCardContract, "ProjectInvoice", "lngOrderID", "开票资料"},
  };
  return uses;
}

}  // namespace

std::string FindCardUsage(sql::Connection& conn, int kind, std::int32_t id) {
  for (const Use& u : Uses()) {
    if (u.kind != kind) continue;
    if (Exists(conn, std::string("SELECT ") + u.column + " FROM " + u.table + " WHERE " + u.column + " = " +
                         std::to_string(id)))
      return u.what;
  }
  return {};
}

}  // namespace suite
