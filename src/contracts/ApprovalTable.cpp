#include "contracts/ApprovalTable.h"

#include <algorithm>

#include "base/Decimal.h"

namespace items {
namespace {

// A payer column's sum: the payments dated on or before the end date.
std::string SumUpToEnd(const std::string& column) {
  return "Sum(Decode(Sign(To_Date('JZRQ','YYYY-MM-DD')-To_Date(Rproject.strDate,'YYYY-MM-DD')),-1,0,Rproject." +
         column + "))";
}

}  // namespace

std::string QuotedName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

PayColumns MakePayColumns(const std::vector<Payer>& payers) {
  PayColumns pay;
  const size_t taken = std::min(payers.size(), static_cast<size_t>(kMaxPayers));
  pay.dropped = payers.size() > taken;
  if (taken == 0) {
    pay.planPart = pay.fundPart = pay.paymentPart = ",0 As \"1~\"";
    pay.sums = "Sum(0) As \"实际支付\"";
    pay.names = {"实际支付"};
    return pay;
  }
  for (size_t i = 0; i < taken; ++i) {
    const std::string id = std::to_string(payers[i].id);
    const std::string alias = QuotedName(id + "~");
    pay.planPart += ",0 As " + alias;
    pay.fundPart += ",0 As " + alias;
    pay.paymentPart +=
        ",Decode(VoucherDetail.lngPayCustomerID," + id + ",VoucherDetail.dblPaymentAmount,0) As " + alias;
    pay.sums += SumUpToEnd(alias) + " As " + QuotedName(payers[i].name) + ",";
    pay.names.push_back(payers[i].name);
  }
  pay.planPart += ",0 As \"合计~\"";
  pay.fundPart += ",0 As \"合计~\"";
  pay.paymentPart += ",VoucherDetail.dblPaymentAmount As \"合计~\" ";
  pay.sums += SumUpToEnd("\"合计~\"") + " As \"合计\"";
  pay.names.push_back("合计");
  return pay;
}

std::string LiveDerivedTable(const PayColumns& pay, const std::string& o) {
  return "(" +
         std::string("SELECT ProjectOrder.lngProjectID, ProjectOrderPlan.strDate, ProjectOrderPlan.dblAmount As "
                     "dblOrderAmount,0 As dblFundAmount") +
         pay.planPart +
         " FROM ProjectOrder, ProjectOrderPlan,Project Where Project.lngProjectID = ProjectOrder.lngProjectID " +
         " And ProjectOrder.lngOrderID = ProjectOrderPlan.lngOrderID " + o +
         " UNION All SELECT ProjectFundIn.lngProjectID, ProjectFundIn.strDate, 0 As "
         "dblOrderAmount,ProjectFundIn.dblAmount As dblFundAmount" +
         pay.fundPart + " FROM ProjectFundIn,Project Where Project.lngProjectID = ProjectFundIn.lngProjectID " +
         o + " UNION All SELECT Project.lngProjectID, VoucherDetail.strPayDate,0 As dblOrderAmount,0 As dblFundAmount" +
         pay.paymentPart +
         " FROM VoucherDetail, Project, Voucher Where Project.lngProjectID = VoucherDetail.lngProjectID And "
         "Voucher.lngVoucherID = VoucherDetail.lngVoucherID " +
         " And Voucher.blnIsVoid = 0 And VoucherDetail.lngPayCustomerID>0 " + o + ") Rproject";
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  if (what.empty()) return text;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::string LiveTableSql(const LiveTableParts& p, const PayColumns& pay) {
  std::string sql = "Select " + p.fieldList + ",Max(Project.strProjectCode),Max(Project.blnIsDetail)" +
                    ",Max(Project.lngProjectID) As ID1,0 As ID2,0 As ID3" + " " + p.extraTables + " Where " +
                    p.condition + p.orgCondition;
  sql = ReplaceAll(std::move(sql), "$RPROJECT$", LiveDerivedTable(pay, p.orgCondition));
  sql = ReplaceAll(std::move(sql), "$RPROJECTPAY$", pay.sums);
  sql = ReplaceAll(std::move(sql), "JZRQ", p.endDate);
  sql = ReplaceAll(std::move(sql), "YKRQ", p.useDate);
  sql += " And 1=1";
  if (!p.groupBy.empty()) sql += " Group by " + p.groupBy;
  return sql + p.orderPart;
}

bool IsProjectColumn(std::string_view header) {
  for (std::string_view name : {"在建工程编号", "在建工程名称", "合同管理编号", "合同管理名称"})
    if (header.find(name) != std::string_view::npos) return true;
  return false;
}

std::string SavedTableSelect(const std::vector<SavedField>& fields) {
  std::string pieces;
  int applied = 0;
  for (const SavedField& f : fields) {
    if (f.desc == "在建工程编号") {
      pieces += ",Project.strProjectCode As 在建工程编号";
    } else if (f.desc == "合同管理编号") {
      pieces += ",Project.strProjectCode As 合同管理编号";
    } else if (f.desc == "在建工程名称") {
      pieces += ",Project.strProjectName As 在建工程名称";
    } else if (f.desc == "合同管理名称") {
      pieces += ",Project.strProjectName As 合同管理名称";
    } else if (f.desc == "计量单位") {
      pieces += ",Project.strUnit As 计量单位";
    } else {
      pieces += ",dblData" + std::to_string(f.order) + " As " + QuotedName(f.desc);
      if (f.desc == "申请拨款") applied = f.order;
    }
  }
  pieces += ",dblData20 As 增减变动";
  pieces += applied ? ",dblData20+dblData" + std::to_string(applied) + " As 审批金额" : ",dblData20 As 审批金额";
  return pieces.substr(1);
}

std::string SavedTableSql(const std::vector<SavedField>& fields, std::int32_t tableID,
                          const std::string& orderPart) {
  return "Select " + SavedTableSelect(fields) + ",Project.strProjectCode,Project.blnIsDetail" +
         ",Project.lngProjectID As ID1,RatifyDetail.lngRatifyDetailID As ID2,0 As ID3" +
         " From RatifyDetail,Project Where RatifyDetail.lngProjectID=Project.lngProjectID And "
         "RatifyDetail.lngRatifyID=" +
         std::to_string(tableID) + " And " + "1=1" + orderPart;
}

std::string SqlNumber(double value) {
  return base::Decimal::Of(value).Text();
}

}  // namespace items
