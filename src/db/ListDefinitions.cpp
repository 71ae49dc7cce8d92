#include "db/ListDefinitions.h"

#include <string>
#include <vector>

#include "sql/Connection.h"

namespace db {
namespace {

// Projects and their contracts as one list: a project row, then (in code order) its contract rows,
// whose code and name are empty and whose sort keys are the project's followed by the contract number,
// so that they stay under their project. Contract rows carry their project's inactive flag and
// organization.
constexpr const char* kProjectNameFrom =
    "From (Select Project.lngProjectID, Project.lngOrganizationID As lngOrganizationId, "
    "Project.blnIsInActive, Project.blnIsDetail, Project.strProjectCode, Project.strProjectName, "
    "Project.strUnit, 0 As lngOrderID, '' As strOrderCode, '' As strOrderName, '' As strCustomerName, "
    "0 As blnIsClosed, Project.strProjectCode As strProjectCodeSort, "
    "Project.strProjectName As strProjectNameSort From Project "
    "Union All "
    "Select Project.lngProjectID, Project.lngOrganizationID, Project.blnIsInActive, Null, '', '', '', "
    "ProjectOrder.lngOrderID, ProjectOrder.strOrderCode, ProjectOrder.strOrderName, "
    "Customer.strCustomerName, ProjectOrder.blnIsClosed, "
    "Project.strProjectCode || ' ' || ProjectOrder.strOrderCode, "
    "Project.strProjectName || ' ' || ProjectOrder.strOrderCode "
    "From ProjectOrder, Project, Customer "
    "Where ProjectOrder.lngProjectID = Project.lngProjectID "
    "And ProjectOrder.lngCustomerID = Customer.lngCustomerID(+)) ProjectName";

// ---- The budget approval report window's lists: the approval table (1226) and the contract reports
// (1194, 1203, 1204, 1192). Their FROM text is ExtraTables (the window puts it after its own hidden ID
// columns); 1226 and 1194 group. Amounts are yuan; dates "YYYY-MM-DD" text.

// 1226 runs over the window's derived table $RPROJECT$ ("Rproject": one row per contract payment plan,
// fund allocated in and non-void payment with a payer; lngProjectID, strDate, dblOrderAmount,
// dblFundAmount and one column per payer) joined to every project of the organization, one row per
// project. The window puts the payer sums ($RPROJECTPAY$, each payer's payments up to the end date,
// then their total) in place of the field 实际支付, the end date in place of JZRQ and the expected use
// date in place of YKRQ.
std::string UpTo(const char* date, const char* amount) {
  return std::string("Decode(Sign(To_Date('") + date +
         "','YYYY-MM-DD')-To_Date(Rproject.strDate,'YYYY-MM-DD')),-1,0,Rproject." + amount + ")";
}

// 1194: one row per contract over RprojectSum, the contract's dated amounts: each plan line once undated
// ('0000-00-00', so that every end date takes it: the contract amount) and once on its date (the plan
// due), the funds allocated in to the contract and its invoices on their dates, and a zero row of its
// own, so that a contract without any of them still shows. The window keeps the rows up to the end date
// (RprojectSum.strStopDate).
constexpr const char* kContractSumFrom =
    "From Project,ProjectOrder,Customer,"
    "(Select ProjectOrder.lngOrderID, '0000-00-00' As strStopDate, 0 As dblContractAmount, "
    "0 As dblPlanAmount, 0 As dblFundAmount, 0 As dblInvoiceAmount From ProjectOrder "
    "Union All Select ProjectOrderPlan.lngOrderID, '0000-00-00', ProjectOrderPlan.dblAmount, 0, 0, 0 "
    "From ProjectOrderPlan "
    "Union All Select ProjectOrderPlan.lngOrderID, ProjectOrderPlan.strDate, 0, ProjectOrderPlan.dblAmount, "
    "0, 0 From ProjectOrderPlan "
    "Union All Select ProjectFundIn.lngOrderID, ProjectFundIn.strDate, 0, 0, ProjectFundIn.dblAmount, 0 "
    "From ProjectFundIn Where ProjectFundIn.lngOrderID > 0 "
    "Union All Select ProjectInvoice.lngOrderID, ProjectInvoice.strDate, 0, 0, 0, ProjectInvoice.dblAmount "
    "From ProjectInvoice Where ProjectInvoice.lngOrderID > 0) RprojectSum";

std::vector<ViewDefinition> BudgetApprovalReports() {
  using F = ViewFieldDefinition;
  const std::string plan = UpTo("YKRQ", "dblOrderAmount"), funds = UpTo("JZRQ", "dblFundAmount");
  std::vector<ViewDefinition> views;
  views.push_back(
      {1226,
       "工程预算批复明细表",
       "",
       "Project.lngProjectID = Rproject.lngProjectID(+)",
       0,
       {
           F{122601, "在建工程编号", "Project.strProjectCode", "STRING", 40, 0, 0, 1500, true, 1},
           F{122602, "在建工程名称", "Project.strProjectName", "STRING", 60, 0, 0, 2400, true},
           F{122603, "计量单位", "Project.strUnit", "STRING", 10, 0, 0, 800},
           // 合同金额: the whole payment plan of the project's contracts, whatever its dates.
           F{122604, "合同金额", "Sum(Rproject.dblOrderAmount)", "DOUBLE", 16, 2, 5, 1400, true},
           // 计划付款: the plan lines due up to the expected use date.
           F{122605, "计划付款", "Sum(" + plan + ")", "DOUBLE", 16, 2, 5, 1400, true},
           // 批复金额: the funds allocated in up to the end date.
           F{122606, "批复金额", "Sum(" + funds + ")", "DOUBLE", 16, 2, 5, 1400, true},
           // 实际支付: stands for the payer columns (each payer's payments up to the end date) and 合计.
           F{122607, "实际支付", "$RPROJECTPAY$", "DOUBLE", 16, 2, 5, 1350},
           // 申请拨款: what the project still has to ask for: the plan due by the expected use date less
           // the funds allocated in by the end date.
           F{122608, "申请拨款", "Sum(" + plan + ")-Sum(" + funds + ")", "DOUBLE", 16, 2, 5, 1400, true},
       },
       "From Project,$RPROJECT$",
       "Project.lngProjectID,Project.strProjectCode,Project.strProjectName,Project.strUnit"});
  views.push_back(
      {1194,
       "合同汇总表",
       "",
       "Project.lngProjectID = ProjectOrder.lngProjectID And ProjectOrder.lngCustomerID = "
       "Customer.lngCustomerID(+) And ProjectOrder.lngOrderID = RprojectSum.lngOrderID",
       0,
       {
           F{119401, "在建工程编号", "Project.strProjectCode", "STRING", 40, 0, 0, 1500, true, 1},
           F{119402, "在建工程名称", "Project.strProjectName", "STRING", 60, 0, 0, 2200, true},
           F{119403, "合同号", "ProjectOrder.strOrderCode", "STRING", 30, 0, 0, 1400, true},
           F{119404, "合同名称", "ProjectOrder.strOrderName", "STRING", 60, 0, 0, 2400, true},
           F{119405, "合同单位", "Customer.strCustomerName", "STRING", 60, 0, 0, 2000, true},
           // 合同金额: the contract's whole payment plan.
           F{119406, "合同金额", "Sum(RprojectSum.dblContractAmount)", "DOUBLE", 16, 2, 5, 1400, true},
           // 应付金额: the plan lines due up to the end date.
           F{119407, "应付金额", "Sum(RprojectSum.dblPlanAmount)", "DOUBLE", 16, 2, 5, 1400, true},
           // 未到期金额: the plan lines due after the end date.
           F{119411, "未到期金额", "Sum(RprojectSum.dblContractAmount)-Sum(RprojectSum.dblPlanAmount)", "DOUBLE",
             16, 2, 5, 1400, true},
           // 已开票金额: the contract's invoices up to the end date.
           F{119409, "已开票金额", "Sum(RprojectSum.dblInvoiceAmount)", "DOUBLE", 16, 2, 5, 1400, true},
           // 未开票金额: the contract amount not yet invoiced by the end date.
           F{119410, "未开票金额", "Sum(RprojectSum.dblContractAmount)-Sum(RprojectSum.dblInvoiceAmount)",
             "DOUBLE", 16, 2, 5, 1400, true},
           // 批复金额 (offered, not shown at first): the funds allocated in to this contract up to the end
           // date; funds are mostly allocated to the project as a whole.
           F{119408, "批复金额", "Sum(RprojectSum.dblFundAmount)", "DOUBLE", 16, 2, 5, 1400, true, 0, false},
       },
       kContractSumFrom,
       "ProjectOrder.lngOrderID,Project.strProjectCode,Project.strProjectName,ProjectOrder.strOrderCode,"
       "ProjectOrder.strOrderName,Customer.strCustomerName"});
  // 1203: the funds allocated in, one row each (the window keeps those up to the end date).
  views.push_back(
      {1203,
       "批复明细表",
       "",
       "Project.lngProjectID = ProjectFundIn.lngProjectID And ProjectFundIn.lngOrderID = "
       "ProjectOrder.lngOrderID(+)",
       0,
       {
           F{120301, "在建工程编号", "Project.strProjectCode", "STRING", 40, 0, 0, 1500, true, 1},
           F{120302, "在建工程名称", "Project.strProjectName", "STRING", 60, 0, 0, 2200, true},
           F{120303, "拨入日期", "ProjectFundIn.strDate", "STRING", 10, 0, 0, 1100, true},
           F{120304, "列账通知书编号", "ProjectFundIn.strBookNo", "STRING", 30, 0, 0, 1600, true},
           F{120306, "批复金额", "ProjectFundIn.dblAmount", "DOUBLE", 16, 2, 5, 1400, true},
           F{120307, "内容", "ProjectFundIn.strRemark", "STRING", 60, 0, 0, 2600},
           // 合同号 (offered, not shown at first): the contract a fund was allocated to, if any.
           F{120305, "合同号", "ProjectOrder.strOrderCode", "STRING", 30, 0, 0, 1400, true, 0, false},
       },
       "From Project,ProjectFundIn,ProjectOrder"});
  // 1204: the non-void payments with a payer, one row each (the window keeps those up to the end date).
  // Payments are booked per project and payer, not per contract: the contract of the hidden ID column
  // is the empty one of a one-row table.
  views.push_back(
      {1204,
       "合同付款明细表",
       "",
       "Project.lngProjectID = VoucherDetail.lngProjectID And Voucher.lngVoucherID = VoucherDetail.lngVoucherID "
       "And Voucher.blnIsVoid = 0 And VoucherDetail.lngPayCustomerID = PayCustomer.lngPayCustomerID",
       0,
       {
           F{120401, "在建工程编号", "Project.strProjectCode", "STRING", 40, 0, 0, 1500, true, 1},
           F{120402, "在建工程名称", "Project.strProjectName", "STRING", 60, 0, 0, 2200, true},
           F{120403, "付款日期", "VoucherDetail.strPayDate", "STRING", 10, 0, 0, 1100, true},
           F{120404, "付款方", "PayCustomer.strPayCustomerName", "STRING", 40, 0, 0, 1600, true},
           F{120405, "付款金额", "VoucherDetail.dblPaymentAmount", "DOUBLE", 16, 2, 5, 1400, true},
       },
       "From Project,Voucher,VoucherDetail,PayCustomer,(Select Null As lngOrderID From Dual) ProjectOrder"});
  // 1192: the payment plan lines of the contracts, one row each.
  views.push_back(
      {1192,
       "合同付款计划明细表",
       "",
       "Project.lngProjectID = ProjectOrder.lngProjectID And ProjectOrder.lngOrderID = "
       "ProjectOrderPlan.lngOrderID And ProjectOrder.lngCustomerID = Customer.lngCustomerID(+)",
       0,
       {
           F{119201, "合同号", "ProjectOrder.strOrderCode", "STRING", 30, 0, 0, 1400, true, 1},
           F{119202, "合同名称", "ProjectOrder.strOrderName", "STRING", 60, 0, 0, 2400, true},
           F{119203, "合同单位", "Customer.strCustomerName", "STRING", 60, 0, 0, 2000, true},
           F{119204, "计划付款日期", "ProjectOrderPlan.strDate", "STRING", 10, 0, 0, 1300, true},
           F{119205, "计划付款金额", "ProjectOrderPlan.dblAmount", "DOUBLE", 16, 2, 5, 1400, true},
           F{119206, "在建工程编号", "Project.strProjectCode", "STRING", 40, 0, 0, 1500, true},
           F{119207, "在建工程名称", "Project.strProjectName", "STRING", 60, 0, 0, 2200, true},
       },
       "From Project,ProjectOrder,ProjectOrderPlan,Customer"});
  return views;
}
// ---- end of the budget approval report window's lists

// ---- Contract payment summary (1316) and detail (1317) ----
//
// Voucher payments (VoucherDetail) name the project, not the contract. A payment is taken to pay the
// instalment of its project's payment plans that fell due last on or before the payment date; when
// several instalments fell due that day, the one whose planned amount is nearest the payment, then the
// lowest contract ID. A payment made before any instalment fell due goes to the project's first contract
// (lowest ID); a project without contracts has no contract payments. Only non-void vouchers with a payer
// count. One row per such payment: lngOrderID, lngPayCustomerID, strPayDate, dblPaymentAmount.
constexpr const char* kContractPayments =
    "(Select VoucherDetail.lngPayCustomerID, VoucherDetail.strPayDate, VoucherDetail.dblPaymentAmount, "
    "NVL((Select Min(PaidOrder.lngOrderID) From ProjectOrder PaidOrder, ProjectOrderPlan PaidPlan "
    "Where PaidPlan.lngOrderID = PaidOrder.lngOrderID "
    "And PaidOrder.lngProjectID = VoucherDetail.lngProjectID "
    "And PaidPlan.strDate = (Select Max(DuePlan.strDate) "
    "From ProjectOrder DueOrder, ProjectOrderPlan DuePlan "
    "Where DuePlan.lngOrderID = DueOrder.lngOrderID "
    "And DueOrder.lngProjectID = VoucherDetail.lngProjectID "
    "And DuePlan.strDate <= VoucherDetail.strPayDate) "
    "And Abs(PaidPlan.dblAmount - VoucherDetail.dblPaymentAmount) = "
    "(Select Min(Abs(NearPlan.dblAmount - VoucherDetail.dblPaymentAmount)) "
    "From ProjectOrder NearOrder, ProjectOrderPlan NearPlan "
    "Where NearPlan.lngOrderID = NearOrder.lngOrderID "
    "And NearOrder.lngProjectID = VoucherDetail.lngProjectID "
    "And NearPlan.strDate = PaidPlan.strDate)), "
    "(Select Min(FirstOrder.lngOrderID) From ProjectOrder FirstOrder "
    "Where FirstOrder.lngProjectID = VoucherDetail.lngProjectID)) As lngOrderID "
    "From VoucherDetail, Voucher Where Voucher.lngVoucherID = VoucherDetail.lngVoucherID "
    "And Voucher.blnIsVoid = 0 And VoucherDetail.lngPayCustomerID > 0) ContractPay";

// RprojectSum: the dated amounts of every contract, one column each. strStopDate is the date the row
// counts from; the report keeps the rows dated on or before its end date. The contract amount (the sum of
// its payment plan) is undated (a blank, before every date), so it counts whatever the end date; each
// contract also has an undated row of zeros, so that a contract without plan still shows.
//   dblOrderAmount    planned instalments, undated: the contract amount
//   dblPlanAmount     planned instalments at their dates: due by the end date
//   dblPayAmount      the contract's voucher payments (ContractPay) at their payment dates
//   dblInvoiceAmount  invoices received for the contract (ProjectInvoice.lngOrderID) at their dates
std::string ContractPaymentSumFrom() {
  std::string from =
      "From Project, ProjectOrder, Customer, "
      "(Select ProjectOrder.lngOrderID, ' ' As strStopDate, 0 As dblOrderAmount, 0 As dblPlanAmount, "
      "0 As dblPayAmount, 0 As dblInvoiceAmount From ProjectOrder "
      "Union All Select ProjectOrderPlan.lngOrderID, ' ', ProjectOrderPlan.dblAmount, 0, 0, 0 "
      "From ProjectOrderPlan "
      "Union All Select ProjectOrderPlan.lngOrderID, ProjectOrderPlan.strDate, 0, "
      "ProjectOrderPlan.dblAmount, 0, 0 From ProjectOrderPlan "
      "Union All Select ContractPay.lngOrderID, ContractPay.strPayDate, 0, 0, "
      "ContractPay.dblPaymentAmount, 0 From ";
  from += kContractPayments;
  from +=
      " Union All Select ProjectInvoice.lngOrderID, ProjectInvoice.strDate, 0, 0, 0, "
      "ProjectInvoice.dblAmount From ProjectInvoice) RprojectSum";
  return from;
}

// Rproject: what happened on a contract, row by row: its payments (ContractPay, with the payer's name) and
// the invoices received for it. A payment row has no invoice amount and an invoice row no payment amount.
std::string ContractPaymentDetailFrom() {
  std::string from =
      "From Project, ProjectOrder, Customer, "
      "(Select ContractPay.lngOrderID, ContractPay.strPayDate As strDate, '付款' As strKind, "
      "PayCustomer.strPayCustomerName As strPayer, ContractPay.dblPaymentAmount As dblPayAmount, "
      "Null As dblInvoiceAmount, Null As strNote From ";
  from += kContractPayments;
  from +=
      ", PayCustomer Where ContractPay.lngPayCustomerID = PayCustomer.lngPayCustomerID(+) "
      "Union All Select ProjectInvoice.lngOrderID, ProjectInvoice.strDate, '发票', Null, Null, "
      "ProjectInvoice.dblAmount, ProjectInvoice.strNote From ProjectInvoice) Rproject";
  return from;
}

// Both lists join the rows to their contract, its project and its partner (a contract without partner
// still shows).
constexpr const char* kContractPaymentJoin =
    "ProjectOrder.lngProjectID = Project.lngProjectID And ProjectOrder.lngCustomerID = "
    "Customer.lngCustomerID(+)";

void AddContractPaymentLists(std::vector<ViewDefinition>& views) {
  using F = ViewFieldDefinition;
  // One row per contract, its amounts up to the report's end date (RprojectSum.strStopDate). The report
  // totals 合同金额 (37438), 未付款金额 (37448) and 未开票金额 (37451).
  views.push_back(
      {1316,
       "工程合同付款汇总",
       "",
       std::string("RprojectSum.lngOrderID = ProjectOrder.lngOrderID And ") + kContractPaymentJoin,
       0,
       {
           F{37431, "工程编号", "Project.strProjectCode", "STRING", 40, 0, 0, 1200, true},
           F{37432, "工程名称", "Project.strProjectName", "STRING", 60, 0, 0, 2200, true},
           F{37433, "合同号", "ProjectOrder.strOrderCode", "STRING", 30, 0, 0, 1400, true},
           F{37434, "合同名称", "ProjectOrder.strOrderName", "STRING", 60, 0, 0, 2400, true},
           F{37435, "合同单位", "Customer.strCustomerName", "STRING", 60, 0, 0, 2400, true},
           // the whole payment plan: the contract amount
           F{37438, "合同金额", "Sum(RprojectSum.dblOrderAmount)", "DOUBLE", 16, 2, 5, 1500, true},
           // planned instalments due by the end date
           F{37441, "计划应付金额", "Sum(RprojectSum.dblPlanAmount)", "DOUBLE", 16, 2, 5, 1500, true},
           // payments up to the end date
           F{37444, "实际支付金额", "Sum(RprojectSum.dblPayAmount)", "DOUBLE", 16, 2, 5, 1500, true},
           // contract amount less payments
           F{37448, "未付款金额", "Sum(RprojectSum.dblOrderAmount) - Sum(RprojectSum.dblPayAmount)", "DOUBLE",
             16, 2, 5, 1500, true},
           // invoices received up to the end date
           F{37450, "已开票金额", "Sum(RprojectSum.dblInvoiceAmount)", "DOUBLE", 16, 2, 5, 1500, true},
           // contract amount less invoices received
           F{37451, "未开票金额", "Sum(RprojectSum.dblOrderAmount) - Sum(RprojectSum.dblInvoiceAmount)",
             "DOUBLE", 16, 2, 5, 1500, true},
           F{37453, "合同关闭", "Decode(ProjectOrder.blnIsClosed,1,'√','')", "STRING", 2, 0, 0, 800},
       },
       ContractPaymentSumFrom(),
       "RprojectSum.lngOrderID, Project.strProjectCode, Project.strProjectName, "
       "ProjectOrder.strOrderCode, ProjectOrder.strOrderName, Customer.strCustomerName, "
       "ProjectOrder.blnIsClosed"});
  // One row per payment or invoice of a contract, in date order by default. The report totals 支付金额
  // (37462) and 发票已到金额 (37467).
  views.push_back({1317,
                   "合同管理付款明细",
                   "",
                   std::string("Rproject.lngOrderID = ProjectOrder.lngOrderID And ") + kContractPaymentJoin,
                   0,
                   {
                       F{37456, "日期", "Rproject.strDate", "STRING", 10, 0, 0, 1100, true},
                       // 付款 (a payment) or 发票 (an invoice received)
                       F{37457, "类别", "Rproject.strKind", "STRING", 4, 0, 0, 600, true},
                       F{37458, "工程编号", "Project.strProjectCode", "STRING", 40, 0, 0, 1200, true},
                       F{37459, "工程名称", "Project.strProjectName", "STRING", 60, 0, 0, 2000, true},
                       F{37460, "合同号", "ProjectOrder.strOrderCode", "STRING", 30, 0, 0, 1400, true},
                       F{37461, "合同单位", "Customer.strCustomerName", "STRING", 60, 0, 0, 2200, true},
                       // the payer of a payment (PayCustomer)
                       F{37463, "付款方", "Rproject.strPayer", "STRING", 40, 0, 0, 1200, true},
                       F{37462, "支付金额", "Rproject.dblPayAmount", "DOUBLE", 16, 2, 5, 1500, true},
                       F{37467, "发票已到金额", "Rproject.dblInvoiceAmount", "DOUBLE", 16, 2, 5, 1500, true},
                       // the invoice's content
                       F{37468, "摘要", "Rproject.strNote", "STRING", 80, 0, 0, 2400},
                   },
                   ContractPaymentDetailFrom()});
}
// ---- end of the contract payment lists ----

std::vector<ViewDefinition> Make() {
  using F = ViewFieldDefinition;
  std::vector<ViewDefinition> views;
  views.push_back({1261,
                   "建设成本项目列表",
                   "From BuildCost",
                   "",
                   1,
                   {
                       F{126101, "项目编号", "BuildCost.strBuildCostCode", "STRING", 30, 0, 0, 1600, true, 1},
                       F{126102, "项目名称", "BuildCost.strBuildCostName", "STRING", 60, 0, 0, 3000, true},
                       F{126103, "末级", "Decode(BuildCost.blnIsDetail,1,'√','')", "STRING", 2, 0, 0, 500},
                       F{126104, "已停用", "BuildCost.blnIsInActive", "BOOLEAN", 1, 0, 0, 700},
                       F{126105, "级次", "BuildCost.intLevel", "INTEGER", 4, 0, 0, 600, false, 0, false},
                   }});
  views.push_back(
      {1262,
       "工程决算项目列表",
       "From ProjFinal,Class2",
       "ProjFinal.lngClassID2 = Class2.lngClassID",
       1,
       {
           F{126201, "项目编号", "Class2.strClassCode", "STRING", 30, 0, 0, 1600, true, 1},
           F{126202, "项目名称", "Class2.strClassName", "STRING", 60, 0, 0, 3000, true},
           F{126203, "项目类型",
             "Decode(ProjFinal.bytProjectType,1,'总工程',2,'单项工程',3,'资产',4,'综合费用','')", "STRING", 8,
             0, 0, 1000, true},
           F{126204, "末级", "Decode(Class2.blnIsDetail,1,'√','')", "STRING", 2, 0, 0, 500},
           F{126205, "决算日期", "ProjFinal.strFinalDate", "STRING", 10, 0, 0, 1100, true},
           F{126206, "账面金额", "ProjFinal.dblAmount", "DOUBLE", 16, 2, 5, 1600},
           F{126207, "财务费用", "ProjFinal.dblAppoAmount", "DOUBLE", 16, 2, 5, 1500, false, 0, false},
           F{126208, "建设单位管理费", "ProjFinal.dblAppoBuildAmount", "DOUBLE", 16, 2, 5, 1500, false, 0,
             false},
           F{126209, "备注", "ProjFinal.strNote", "STRING", 60, 0, 0, 2000, false, 0, false},
           F{126210, "级次", "Class2.intLevel", "INTEGER", 4, 0, 0, 600, false, 0, false},
       }});
  views.push_back(
      {1196,
       "在建工程合同列表",
       kProjectNameFrom,
       "ProjectName.lngProjectID > 0",
       1,
       {
           F{119601, "在建工程编号", "ProjectName.strProjectCode", "STRING", 40, 0, 0, 1800, true, 1},
           F{119602, "在建工程名称", "ProjectName.strProjectName", "STRING", 60, 0, 0, 2800, true},
           F{119603, "合同号", "ProjectName.strOrderCode", "STRING", 30, 0, 0, 1600, true},
           F{119604, "合同名称", "ProjectName.strOrderName", "STRING", 60, 0, 0, 2800, true},
           F{119605, "合同单位", "ProjectName.strCustomerName", "STRING", 60, 0, 0, 2400, true},
           F{119606, "计量单位", "ProjectName.strUnit", "STRING", 10, 0, 0, 900},
           F{119607, "末级", "Decode(ProjectName.blnIsDetail,1,'√','')", "STRING", 2, 0, 0, 500},
           F{119608, "合同关闭", "Decode(ProjectName.blnIsClosed,1,'√','')", "STRING", 2, 0, 0, 800, false, 0,
             false},
       }});
  for (ViewDefinition& v : BudgetApprovalReports()) views.push_back(std::move(v));
  AddContractPaymentLists(views);
  // Shared by the project and item lists: the date their period conditions name. None of these lists
  // has dated rows, so the condition is kept without narrowing them.
  views.push_back(
      {0, "", "", "", 0, {F{kPeriodDateField, "日期", "", "DATE", 10, 0, 0, 1100, false, 0, false}}});
  return views;
}

std::string Q(const std::string& s) {
  std::string out = "'";
  for (char c : s.empty() ? std::string(" ") : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string N(long long v) {
  return std::to_string(v);
}

}  // namespace

const std::vector<ViewDefinition>& ListDefinitions() {
  static const std::vector<ViewDefinition> views = Make();
  return views;
}

void SeedListDefinitions(sql::Connection& conn) {
  for (const ViewDefinition& v : ListDefinitions()) {
    if (v.id != 0) {
      conn.ExecuteNative(
          "INSERT INTO View1 (lngViewID, strViewName, strFromText, strExtraTables, strCondition, "
          "strExtraConditions, strGroupBy, intFrozenCount) VALUES (" +
          N(v.id) + ", " + Q(v.name) + ", " + Q(v.fromText) + ", " + Q(v.extraTables) + ", " +
          Q(v.condition) + ", ' ', " + Q(v.groupBy) + ", " + N(v.frozenCount) + ")");
    }
    int order = 0;
    for (const ViewFieldDefinition& f : v.fields) {
      conn.ExecuteNative(
          "INSERT INTO ViewField (lngViewFieldID, lngViewID, strViewFieldDesc, strFieldName, strFieldType, "
          "intFieldSize, bytDecimals, bytDataKind, intWidth, blnIsSortable, bytSortOrder, intOrder, "
          "blnIsVisible) VALUES (" +
          N(f.id) + ", " + N(v.id) + ", " + Q(f.description) + ", " + Q(f.expression) + ", " + Q(f.type) +
          ", " + N(f.size) + ", " + N(f.decimals) + ", " + N(f.dataKind) + ", " + N(f.width) + ", " +
          N(f.sortable ? 1 : 0) + ", " + N(f.sortOrder) + ", " + N(++order) + ", " + N(f.visible ? 1 : 0) +
          ")");
    }
  }
}

}  // namespace db
