#include "final/ApportionReport.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "base/NewFile.h"
#include "base/Text.h"
#include "final/FinalSql.h"
#include "ui/Services.h"

namespace items {

using namespace finalsql;

namespace {

ExactAmount Amount(const sql::Value& v) {
  return ExactAmount::Of(v.IsNull() ? 0.0 : v.AsDouble());
}

std::string TextOf(const sql::Value& v) {
  return v.IsNull() ? std::string() : base::Trim(v.AsText());
}

ExpenseFee operator-(const ExpenseFee& a, const ExpenseFee& b) {
  return {a.expense - b.expense, a.fee - b.fee};
}

ExpenseFee operator+(ExpenseFee a, const ExpenseFee& b) {
  return a += b;
}

// The codes as one split of a comma list from the audit trail.
bool NamesProject(const std::string& projects, const std::string& code) {
  std::size_t start = 0;
  while (start <= projects.size()) {
    std::size_t comma = projects.find(',', start);
    if (comma == std::string::npos) comma = projects.size();
    if (base::Trim(projects.substr(start, comma - start)) == code) return true;
    start = comma + 1;
  }
  return false;
}

ReportProject ReadProject(common::Module& m, std::int32_t rootID, const std::string& code, int decimals) {
  const std::string org = Org(m);
  ReportProject p;
  p.id = rootID;
  p.code = code;
  std::map<std::int32_t, std::size_t> index;  // item ID -> position in p.items
  int rootLevel = 0;
  {
    sql::Resultset rs =
        Open(m,
             "SELECT Class2.lngClassID, Class2.strClassCode, Class2.strClassName, Class2.intLevel, "
             "Class2.blnIsDetail, ProjFinal.bytProjectType, ProjFinal.strFinalDate, ProjFinal.dblAmount, "
             "ProjFinal.dblAppoBase, ProjFinal.dblAppoAmount, ProjFinal.dblAppoBuildAmount FROM ProjFinal, "
             "Class2 WHERE ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
                 org + " AND (Class2.lngClassID = " + Id(rootID) + " OR Class2.strClassCode Like '" +
                 Quoted(code) + "-%') ORDER BY Class2.strClassCode");
    for (; !rs.Eof(); rs.MoveNext()) {
      ReportItem it;
      it.id = static_cast<std::int32_t>(rs.Get(0).AsInt());
      it.code = TextOf(rs.Get(1));
      it.name = TextOf(rs.Get(2));
      const int level = static_cast<int>(rs.Get(3).AsInt());
      if (it.id == rootID) rootLevel = level;
      it.depth = level;  // made relative below
      it.detail = rs.Get(4).AsInt() == 1;
      it.projectType = static_cast<int>(rs.Get(5).AsInt());
      it.finalDate = TextOf(rs.Get(6));
      it.book = Amount(rs.Get(7));
      it.base = Amount(rs.Get(8));
      if (it.detail) it.received = {Amount(rs.Get(9)), Amount(rs.Get(10))};
      index[it.id] = p.items.size();
      p.items.push_back(std::move(it));
    }
  }
  // The project before the items below it (a code sorts before its "-" children anyway).
  std::stable_partition(p.items.begin(), p.items.end(), [&](const ReportItem& it) { return it.id == rootID; });
  index.clear();
  for (std::size_t i = 0; i < p.items.size(); ++i) {
    p.items[i].depth -= rootLevel;
    index[p.items[i].id] = i;
  }
  if (p.items.empty()) return p;
  p.name = p.items.front().name;
  p.finalDate = p.items.front().finalDate;

  // Cost lines: received per cost item; an expense item's amount by its kind.
  std::map<std::int32_t, std::vector<ReportCostLine>> lines;
  {
    sql::Resultset rs =
        Open(m,
             "SELECT ProjFinalCost.lngClassID2, ProjFinalCost.lngBuildCostID, BuildCost.strBuildCostCode, "
             "BuildCost.strBuildCostName, ProjFinalCost.bytType, ProjFinalCost.dblAmount, "
             "ProjFinalCost.dblAppoAmount, ProjFinalCost.dblAppoBuildAmount FROM ProjFinalCost, BuildCost, "
             "Class2 WHERE ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID AND "
             "BuildCost.lngOrganizationID = " +
                 org +
                 " AND ProjFinalCost.lngClassID2 = Class2.lngClassID AND (Class2.lngClassID = " + Id(rootID) +
                 " OR Class2.strClassCode Like '" + Quoted(code) +
                 "-%') ORDER BY ProjFinalCost.lngClassID2, BuildCost.strBuildCostCode");
    for (; !rs.Eof(); rs.MoveNext()) {
      const auto id = static_cast<std::int32_t>(rs.Get(0).AsInt());
      auto at = index.find(id);
      if (at == index.end()) continue;
      ReportItem& it = p.items[at->second];
      ReportCostLine line;
      line.costID = static_cast<std::int32_t>(rs.Get(1).AsInt());
      line.code = TextOf(rs.Get(2));
      line.name = TextOf(rs.Get(3));
      line.amount = Amount(rs.Get(5));
      line.received = {Amount(rs.Get(6)), Amount(rs.Get(7))};
      if (it.projectType == 4) {
        const std::int64_t kind = rs.Get(4).AsInt();
        if (kind == 2) it.expenseItem.expense += line.amount;
        if (kind == 1) it.expenseItem.fee += line.amount;
      } else if (!it.detail) {
        it.received += line.received;
      }
      lines[id].push_back(std::move(line));
    }
  }

  // The asset details of the detail items.
  std::map<std::int32_t, ExpenseFee> detailShares;
  {
    sql::Resultset rs =
        Open(m,
             "SELECT ProjFinalFixed.lngProjFinalFixedID, ProjFinalFixed.lngClassID2, Class2.strClassCode, "
             "ProjFinalFixed.strFixedName, ProjFinalFixed.strUnit, ProjFinalFixed.bytTypeID, "
             "ProjFinalFixed.dblQuantity, ProjFinalFixed.dblAmount, ProjFinalFixed.dblAppoAmount, "
             "ProjFinalFixed.dblAppoBuildAmount FROM ProjFinalFixed, Class2 WHERE ProjFinalFixed.lngClassID2 = "
             "Class2.lngClassID AND ProjFinalFixed.lngOrganizationID = " +
                 org + " AND ProjFinalFixed.blnIsFixed = 0 AND (Class2.lngClassID = " + Id(rootID) +
                 " OR Class2.strClassCode Like '" + Quoted(code) +
                 "-%') ORDER BY Class2.strClassCode, ProjFinalFixed.lngProjFinalFixedID");
    for (; !rs.Eof(); rs.MoveNext()) {
      ReportDetail d;
      d.id = static_cast<std::int32_t>(rs.Get(0).AsInt());
      d.itemID = static_cast<std::int32_t>(rs.Get(1).AsInt());
      if (!index.count(d.itemID)) continue;
      d.itemCode = TextOf(rs.Get(2));
      d.name = TextOf(rs.Get(3));
      d.unit = TextOf(rs.Get(4));
      d.type = static_cast<int>(rs.Get(5).AsInt());
      d.quantity = Amount(rs.Get(6));
      d.value = Amount(rs.Get(7));
      d.shares = {Amount(rs.Get(8)), Amount(rs.Get(9))};
      d.after = d.value + d.shares.expense + d.shares.fee;
      d.unitValue = d.quantity.Sign() > 0 ? d.after.Share(ExactAmount::Of(1), d.quantity, decimals) : d.after;
      detailShares[d.itemID] += d.shares;
      p.toDetails += d.shares;
      p.detailValue += d.value;
      p.detailAfter += d.after;
      p.details.push_back(std::move(d));
    }
  }

  // What each item passed on: its direct children's cost-line shares (per cost item too), or its details'.
  for (ReportItem& it : p.items) {
    std::vector<ReportCostLine>& own = lines[it.id];
    if (it.detail) {
      it.passedOn = detailShares[it.id];
    } else {
      const std::string prefix = it.code + "-";
      for (const ReportItem& child : p.items) {
        if (child.depth != it.depth + 1 || !StartsWith(child.code, prefix)) continue;
        if (child.projectType == 4) {
          it.expenseItem += child.expenseItem;
          continue;
        }
        for (const ReportCostLine& cl : lines[child.id]) {
          it.passedOn += cl.received;
          for (ReportCostLine& mine : own)
            if (mine.costID == cl.costID) mine.passedOn += cl.received;
        }
      }
    }
    if (it.projectType != 4 && own.size() > 1) it.costs = own;
  }
  // An expense item's own amount is shown on its row; the parent apportions it with its own.
  ReportItem& root = p.items.front();
  p.apportioned = root.received + root.expenseItem;
  const double whole = p.apportioned.expense.ToDouble() + p.apportioned.fee.ToDouble();
  for (ReportItem& it : p.items) {
    if (it.projectType == 4) continue;
    const double mine = it.received.expense.ToDouble() + it.received.fee.ToDouble();
    it.share = whole > 0 ? std::clamp(mine / whole, 0.0, 1.0) : 0.0;
  }
  // An expense item's row shows the amount it adds to its parent; its parent's row counts it in.
  for (const ReportItem& it : p.items) {
    if (it.projectType == 4) continue;
    ExpenseFee apportioned = it.received + it.expenseItem;
    if (apportioned.expense.IsZero() && apportioned.fee.IsZero() && it.passedOn.expense.IsZero() &&
        it.passedOn.fee.IsZero())
      continue;
    ReportReconciliation r;
    r.itemID = it.id;
    r.code = it.code;
    r.name = it.name;
    r.finalised = !base::IsBlank(it.finalDate);
    r.apportioned = apportioned;
    r.passedOn = it.passedOn;
    r.left = apportioned - it.passedOn;
    p.reconciliation.push_back(std::move(r));
  }
  return p;
}

void Escape(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

const char* ProjectTypeText(int type, bool detail) {
  switch (type) {
    case 1: return "总体工程";
    case 2: return "单项工程";
    case 3: return detail ? "资产项目" : "资产组";
    case 4: return "费用项目";
    default: return "";
  }
}

const char* AssetTypeText(int type) {
  switch (type) {
    case 1: return "固定资产";
    case 2: return "递延资产";
    case 3: return "无形资产";
    case 4: return "递延资产(按固资标准)";
    default: return "";
  }
}

}  // namespace

std::string ReportAmount(const ExactAmount& amount, int decimals) {
  base::Decimal d;
  if (!base::Decimal::Parse(amount.Text(), d)) return amount.Text();
  std::string fixed = d.Fixed(std::max(decimals, 0));
  const bool negative = !fixed.empty() && fixed[0] == '-';
  if (negative) fixed.erase(0, 1);
  const std::size_t point = fixed.find('.');
  std::string whole = fixed.substr(0, point), fraction = point == std::string::npos ? "" : fixed.substr(point);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return (negative ? "-" : "") + grouped + fraction;
}

std::int32_t LatestAuditID(common::Module& m) {
  const std::vector<AuditRow> rows = ReadAudit(common::Conn(m), common::OrganizationID(m), 1);
  return rows.empty() ? 0 : rows.back().id;
}

std::vector<std::string> UnfinalisedProjects(common::Module& m, const std::vector<std::string>& codes) {
  std::vector<std::string> out;
  for (const std::string& code : codes) {
    sql::Resultset rs = Open(m,
                             "SELECT ProjFinal.bytProjectType, ProjFinal.strFinalDate FROM ProjFinal, Class2 "
                             "WHERE ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
                                 Org(m) + " AND Class2.strClassCode = '" + Quoted(code) + "'");
    if (rs.Eof() || rs.Get(0).AsInt() > 2 || base::IsBlank(TextOf(rs.Get(1)))) out.push_back(code);
  }
  return out;
}

ApportionReport ReadApportionReport(common::Module& m, const std::vector<std::string>& codes,
                                    std::int32_t runAuditID) {
  ApportionReport report;
  report.organizationID = common::OrganizationID(m);
  report.decimals = common::AmountDecimals(m);
  {
    sql::Resultset rs =
        Open(m, "SELECT strOrganizationName FROM Organization WHERE lngOrganizationID = " + Org(m));
    if (!rs.Eof()) report.organizationName = TextOf(rs.Get(0));
  }
  std::vector<std::string> chosen;
  for (const std::string& raw : codes) {
    const std::string code = base::Trim(raw);
    if (!code.empty() && std::find(chosen.begin(), chosen.end(), code) == chosen.end()) chosen.push_back(code);
  }
  for (const std::string& code : chosen) {
    // A project chosen with its parent shows in the parent's tree.
    if (std::any_of(chosen.begin(), chosen.end(),
                    [&](const std::string& other) { return StartsWith(code, other + "-"); }))
      continue;
    sql::Resultset rs = Open(m,
                             "SELECT Class2.lngClassID FROM Class2, ProjFinal WHERE ProjFinal.lngClassID2 = "
                             "Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
                                 Org(m) + " AND Class2.strClassCode = '" + Quoted(code) + "'");
    if (rs.Eof()) continue;
    ReportProject p = ReadProject(m, static_cast<std::int32_t>(rs.Get(0).AsInt()), code, report.decimals);
    report.apportioned += p.apportioned;
    report.toDetails += p.toDetails;
    report.projects.push_back(std::move(p));
  }
  const std::vector<AuditRow> rows = ReadAudit(common::Conn(m), report.organizationID, 0);
  for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
    if (runAuditID > 0) {
      if (r->id != runAuditID) continue;
    } else {
      if (r->entry.action != kAuditFinal || !r->entry.success) continue;
      if (std::none_of(report.projects.begin(), report.projects.end(),
                       [&](const ReportProject& p) { return NamesProject(r->entry.projects, p.code); }))
        continue;
    }
    report.hasRun = true;
    report.run = *r;
    break;
  }
  return report;
}

// ---------------------------------------------------------------- HTML

namespace {

constexpr const char* kStyle =
    "@page { size: A4 portrait; margin: 14mm 10mm 14mm 10mm; }\n"
    "body { font-family: 'Noto Sans CJK SC', 'Source Han Sans SC', 'WenQuanYi Micro Hei', SimSun, "
    "sans-serif; font-size: 8pt; color: #000; margin: 0; }\n"
    "table.r { border-collapse: collapse; width: 100%; margin-bottom: 8pt; border: 0.5pt solid #777; }\n"
    "table.r th, table.r td { border: 0.5pt solid #777; padding: 1pt 3pt; vertical-align: middle; }\n"
    "table.r thead { display: table-header-group; }\n"
    "table.r tr { page-break-inside: avoid; }\n"
    "th.head { border: none; text-align: left; font-weight: normal; padding: 0 0 4pt 0; }\n"
    "th.col { background: #e8ecf2; font-weight: bold; }\n"
    "td.n { text-align: right; white-space: nowrap; }\n"
    "td.c { text-align: center; white-space: nowrap; }\n"
    "tr.total td { font-weight: bold; background: #f2f2f2; }\n"
    "tr.cost td { color: #444; font-size: 7pt; }\n"
    "tr.deferred td { background: #fff4d6; }\n"
    "td.bad { color: #b00000; font-weight: bold; }\n"
    ".title { font-size: 14pt; font-weight: bold; }\n"
    ".sub { font-size: 8pt; color: #333; }\n"
    "h2 { font-size: 11pt; margin: 10pt 0 4pt 0; page-break-after: avoid; }\n"
    "table.bar { border-collapse: collapse; width: 40pt; }\n"
    "table.bar td { border: 0.5pt solid #3a6ea5; padding: 0; height: 5pt; font-size: 3pt; }\n";

class HtmlWriter {
 public:
  explicit HtmlWriter(const ApportionReport& r) : r_(r) {}

  std::string Write() {
    out_ = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    Escape(out_, Title());
    out_ += "</title>\n<style>\n";
    out_ += kStyle;
    out_ += "</style>\n</head>\n<body>\n";
    if (r_.projects.empty()) {
      out_ += "<p class=\"title\">";
      Escape(out_, Title());
      out_ += "</p>\n<p>没有可报告的工程。</p>\n";
    }
    for (const ReportProject& p : r_.projects) Project(p);
    if (r_.projects.size() > 1) Summary();
    out_ += "</body>\n</html>\n";
    return out_;
  }

 private:
  std::string Title() const { return "工程决算分摊报告"; }
  std::string A(const ExactAmount& a) const { return ReportAmount(a, r_.decimals); }

  // The heading rows every table repeats on each page: title, organization and run, then the columns.
  void Head(const std::string& section, const std::vector<std::string>& columns,
            const std::vector<int>& widths = {}) {
    out_ += "<thead>\n<tr><th class=\"head\" colspan=\"" + std::to_string(columns.size()) +
            "\"><span class=\"title\">";
    Escape(out_, Title());
    out_ += "</span><br><span class=\"sub\">";
    std::string sub = "单位：" + (r_.organizationName.empty() ? std::to_string(r_.organizationID)
                                                               : r_.organizationName);
    if (r_.hasRun) {
      sub += "　决算：" + r_.run.time + "　操作员：" + r_.run.operatorName + "　工程：" + r_.run.entry.projects;
    }
    sub += "　" + section;
    Escape(out_, sub);
    out_ += "</span></th></tr>\n<tr>";
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string& c = columns[i];
      out_ += i < widths.size() ? "<th class=\"col\" width=\"" + std::to_string(widths[i]) + "%\">"
                                : std::string("<th class=\"col\">");
      Escape(out_, c);
      out_ += "</th>";
    }
    out_ += "</tr>\n</thead>\n";
  }

  void Cell(const std::string& text, const char* cls = nullptr, int colspan = 1) {
    out_ += "<td";
    if (cls) out_ += std::string(" class=\"") + cls + "\"";
    if (colspan > 1) out_ += " colspan=\"" + std::to_string(colspan) + "\"";
    out_ += ">";
    Escape(out_, text);
    out_ += "</td>";
  }
  void Num(const ExactAmount& a) { Cell(A(a), "n"); }

  // A small bar: the filled part is the share, in percent of the bar's width.
  void Bar(double share) {
    const int percent = static_cast<int>(share * 100 + 0.5);
    out_ += "<td class=\"c\"><table class=\"bar\" width=\"48\" cellspacing=\"0\" cellpadding=\"0\"><tr>";
    if (percent > 0)
      out_ += "<td width=\"" + std::to_string(percent) +
              "%\" bgcolor=\"#3a6ea5\" style=\"background:#3a6ea5\">&nbsp;</td>";
    if (percent < 100)
      out_ += "<td width=\"" + std::to_string(100 - percent) + "%\" bgcolor=\"#ffffff\">&nbsp;</td>";
    out_ += "</tr></table>" + std::to_string(percent) + "%</td>";
  }

  void Project(const ReportProject& p) {
    // The tree.
    out_ += "<h2>";
    Escape(out_, p.code + " " + p.name + (p.finalDate.empty() ? "（未决算）" : "　决算日期 " + p.finalDate));
    out_ += "</h2>\n<table class=\"r\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n";
    Head("工程 " + p.code + " 分摊树",
         {"项目", "类型", "决算日期", "账面金额", "分摊基数", "摊入财务费", "分出财务费", "摊入建管费",
          "分出建管费", "占比"},
         {24, 7, 8, 9, 9, 8, 8, 8, 8, 11});
    out_ += "<tbody>\n";
    for (const ReportItem& it : p.items) {
      out_ += "<tr><td>";
      for (int i = 0; i < it.depth; ++i) out_ += "&nbsp;&nbsp;&nbsp;&nbsp;";
      Escape(out_, it.code + " " + it.name);
      out_ += "</td>";
      Cell(ProjectTypeText(it.projectType, it.detail), "c");
      Cell(it.finalDate, "c");
      Num(it.book);
      Num(it.base);
      if (it.projectType == 4) {
        // The expense item's amount joins its parent's; it receives and passes on nothing itself.
        Cell("费用 " + A(it.expenseItem.expense), "n");
        Cell("", "n");
        Cell("费用 " + A(it.expenseItem.fee), "n");
        Cell("", "n");
        Cell("", "c");
      } else {
        Num(it.received.expense);
        Num(it.passedOn.expense);
        Num(it.received.fee);
        Num(it.passedOn.fee);
        Bar(it.share);
      }
      out_ += "</tr>\n";
      // The cost items through which something went (the others would only repeat zeros).
      std::vector<const ReportCostLine*> moving;
      for (const ReportCostLine& cl : it.costs)
        if (!(cl.received.expense.IsZero() && cl.received.fee.IsZero() && cl.passedOn.expense.IsZero() &&
              cl.passedOn.fee.IsZero()))
          moving.push_back(&cl);
      if (moving.size() < 2) moving.clear();
      for (const ReportCostLine* line : moving) {
        const ReportCostLine& cl = *line;
        out_ += "<tr class=\"cost\"><td>";
        for (int i = 0; i <= it.depth; ++i) out_ += "&nbsp;&nbsp;&nbsp;&nbsp;";
        Escape(out_, "成本项目 " + cl.code + " " + cl.name);
        out_ += "</td>";
        Cell("", "c");
        Cell("", "c");
        Num(cl.amount);
        Cell("", "n");
        Num(cl.received.expense);
        Num(cl.passedOn.expense);
        Num(cl.received.fee);
        Num(cl.passedOn.fee);
        Cell("", "c");
        out_ += "</tr>\n";
      }
    }
    const ReportItem& root = p.items.front();
    out_ += "<tr class=\"total\">";
    Cell("合计（工程 " + p.code + " 待分摊）", nullptr, 5);
    Num(p.apportioned.expense);
    Num(root.passedOn.expense);
    Num(p.apportioned.fee);
    Num(root.passedOn.fee);
    Cell("", "c");
    out_ += "</tr>\n</tbody>\n</table>\n";

    // The asset details.
    out_ += "<table class=\"r\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n";
    Head("工程 " + p.code + " 资产明细",
         {"资产", "所属项目", "类型", "数量", "原始价值", "摊入财务费", "摊入建管费", "分摊后价值", "单位价值"},
         {20, 10, 12, 7, 11, 10, 10, 11, 9});
    out_ += "<tbody>\n";
    if (p.details.empty()) {
      out_ += "<tr>";
      Cell("没有未转固的资产明细", nullptr, 9);
      out_ += "</tr>\n";
    }
    std::size_t i = 0;
    while (i < p.details.size()) {
      const std::int32_t item = p.details[i].itemID;
      ExactAmount value, after;
      ExpenseFee shares;
      std::size_t count = 0;
      for (; i < p.details.size() && p.details[i].itemID == item; ++i, ++count) {
        const ReportDetail& d = p.details[i];
        out_ += d.deferredByStandard() ? "<tr class=\"deferred\">" : "<tr>";
        Cell(d.name + (d.deferredByStandard() ? " ※" : ""));
        Cell(d.itemCode, "c");
        Cell(AssetTypeText(d.type), "c");
        Cell(d.quantity.Text() + (d.unit.empty() ? "" : " " + d.unit), "n");
        Num(d.value);
        Num(d.shares.expense);
        Num(d.shares.fee);
        Num(d.after);
        Num(d.unitValue);
        out_ += "</tr>\n";
        value += d.value;
        after += d.after;
        shares += d.shares;
      }
      out_ += "<tr class=\"total\">";
      Cell("小计 " + p.details[i - 1].itemCode + "（" + std::to_string(count) + " 项）", nullptr, 4);
      Num(value);
      Num(shares.expense);
      Num(shares.fee);
      Num(after);
      Cell("", "n");
      out_ += "</tr>\n";
    }
    out_ += "<tr class=\"total\">";
    Cell("合计（工程 " + p.code + "）", nullptr, 4);
    Num(p.detailValue);
    Num(p.toDetails.expense);
    Num(p.toDetails.fee);
    Num(p.detailAfter);
    Cell("", "n");
    out_ += "</tr>\n</tbody>\n</table>\n";
    if (std::any_of(p.details.begin(), p.details.end(), [](const ReportDetail& d) { return d.deferredByStandard(); }))
      out_ += "<p class=\"sub\">※ 单位价值低于固资标准，决算时由固定资产转为递延资产。</p>\n";

    // The reconciliation.
    out_ += "<table class=\"r\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n";
    Head("工程 " + p.code + " 核对",
         {"项目", "费别", "摊入", "费用项目", "待分摊", "分出", "余额", "核对"},
         {28, 7, 12, 12, 12, 12, 10, 7});
    out_ += "<tbody>\n";
    for (const ReportReconciliation& r : p.reconciliation) {
      const ReportItem* it = nullptr;
      for (const ReportItem& x : p.items)
        if (x.id == r.itemID) it = &x;
      for (int kind = 0; kind < 2; ++kind) {
        const bool expense = kind == 0;
        const ExactAmount& left = expense ? r.left.expense : r.left.fee;
        out_ += r.itemID == p.id ? "<tr class=\"total\">" : "<tr>";
        Cell(kind == 0 ? r.code + " " + r.name : "");
        Cell(expense ? "财务费" : "建管费", "c");
        Num(expense ? it->received.expense : it->received.fee);
        Num(expense ? it->expenseItem.expense : it->expenseItem.fee);
        Num(expense ? r.apportioned.expense : r.apportioned.fee);
        Num(expense ? r.passedOn.expense : r.passedOn.fee);
        Num(left);
        if (left.IsZero())
          Cell("相符", "c");
        else
          Cell(r.finalised ? "不符" : "未决算", r.finalised ? "bad" : "c");
        out_ += "</tr>\n";
      }
    }
    out_ += "</tbody>\n</table>\n";
  }

  void Summary() {
    out_ += "<table class=\"r\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n";
    Head("汇总", {"工程", "待分摊财务费", "待分摊建管费", "明细摊入财务费", "明细摊入建管费"});
    out_ += "<tbody>\n";
    for (const ReportProject& p : r_.projects) {
      out_ += "<tr>";
      Cell(p.code + " " + p.name);
      Num(p.apportioned.expense);
      Num(p.apportioned.fee);
      Num(p.toDetails.expense);
      Num(p.toDetails.fee);
      out_ += "</tr>\n";
    }
    out_ += "<tr class=\"total\">";
    Cell("合计");
    Num(r_.apportioned.expense);
    Num(r_.apportioned.fee);
    Num(r_.toDetails.expense);
    Num(r_.toDetails.fee);
    out_ += "</tr>\n</tbody>\n</table>\n";
  }

  const ApportionReport& r_;
  std::string out_;
};

}  // namespace

std::string ApportionReportHtml(const ApportionReport& report) {
  return HtmlWriter(report).Write();
}

void ShowApportionReport(common::Module& m, std::int64_t owner, const std::vector<std::string>& codes,
                         std::int32_t runAuditID) {
  if (!ui::HasDocuments()) return;
  const ApportionReport report = ReadApportionReport(m, codes, runAuditID);
  ui::Documents().ShowDocument(static_cast<ui::Handle>(owner), "工程决算分摊报告", ApportionReportHtml(report));
}

void WriteReportFile(const std::filesystem::path& path, const std::string& text, bool replace) {
  base::WriteFileAt(path, replace, [&](const std::filesystem::path& temp) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
  });
}

}  // namespace items
