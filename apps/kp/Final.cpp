// kp final: the final accounts of chosen projects, as the wizard runs them. The wizard (frmFinal) is opened
// through ProjectClass.frmFinal_Final on a headless session and worked through its ui models as a user
// works it: the projects are clicked in the available list and moved with ">" (so the wizard's rule, a
// project only after its parent, applies), "下一步" refreshes the cost amounts and fills step 2, each --base
// is typed into the base cell's calculator box (ApplyBaseChange carries it up the tree), each --note into
// the note's text box, and "完成" saves the bases and runs the computation. The checks' questions are
// answered by --yes; every message box is written to stderr.
//
// On success it prints, tab-separated, every item of step 2 with its base, financial expense and fee, then
// every untransferred asset detail of those items with its shares and whether the fixed-asset standard made
// it deferred. --preview runs the same on a private copy of the database and removes the copy. --report
// FILE.html writes the apportionment report of the run (of the copy with --preview) as well.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Commands.h"
#include "ModuleSession.h"
#include "base/Decimal.h"
#include "base/Text.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "db/SuiteDatabase.h"
#include "facade/ProjectClass.h"
#include "final/ApportionReport.h"
#include "final/frmFinal.h"
#include "sql/Connection.h"
#include "ui/FlexGrid.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/Services.h"

namespace kp {

const char* const kFinalUsage =
    "  kp final DB --org N --operator CODE [--date YYYY-MM-DD] --projects CODE[,CODE...]\n"
    "           [--base CODE=AMOUNT]... [--note CODE=TEXT]... [--yes] [--preview] [--report FILE.html]\n"
    "                              the final accounts of the projects, as the wizard runs them (--date: the\n"
    "                              final date; --yes answers the questions; --preview leaves the database "
    "as\n"
    "                              it was and prints what the run would print; --report: the run's\n"
    "                              apportionment report as an HTML page)\n";

namespace {

// The host right of the menu entry "工程决算".
constexpr std::int32_t kFinalRight = 1613;
using Wizard = items::frmFinal;

struct Request {
  std::vector<std::string> projects;
  std::vector<std::pair<std::string, std::string>> bases;  // code, amount as plain decimal text
  std::vector<std::pair<std::string, std::string>> notes;  // code, text
};

// What the wizard's handler saw: the items of step 2 (ID and code, in grid order), whether the run went
// through, and why it stopped when it did not.
struct Outcome {
  bool opened = false;
  bool finished = false;
  std::vector<std::pair<std::int32_t, std::string>> items;
  std::string failure;
};

std::vector<std::string> SplitCodes(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string code =
        base::Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!code.empty()) out.push_back(code);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

std::pair<std::string, std::string> CodeAndValue(const std::string& option, const std::string& text) {
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos || base::IsBlank(text.substr(0, eq)))
    throw std::runtime_error(option + " wants CODE=VALUE, not '" + text + "'");
  return {base::Trim(text.substr(0, eq)), text.substr(eq + 1)};
}

// ---------------------------------------------------------------- working the wizard

int ListRow(const ui::FlexGrid& list, const std::string& code) {
  for (int r = 0; r < list.Rows(); ++r)
    if (base::Trim(list.TextMatrix(r, Wizard::lstCode)) == code) return r;
  return -1;
}

int GridRow(const ui::FlexGrid& g, const std::string& code) {
  for (int r = 1; r < g.Rows(); ++r)
    if (base::Trim(g.TextMatrix(r, Wizard::colCode)) == code) return r;
  return -1;
}

// A click in a grid cell as the user makes it (the cell scrolled into view first).
void ClickCell(ui::FlexGrid& g, int row, int col) {
  g.ShowCell(row, col);
  ui::Input::MouseClick(g, ui::vbLeftButton, 0, g.ColPos(col) + std::min(g.ColWidth(col), 120) / 2,
                        g.RowPos(row) + std::min(g.RowHeight(row), 120) / 2);
}

void Press(ui::Control& button, const std::string& what) {
  if (!ui::Input::MouseClick(button))
    throw std::runtime_error("the wizard's button " + what + " cannot be pressed");
}

// Replaces the text of the open editor with typed text and ends the edit with Enter.
void TypeInto(ui::TextBox& editor, const std::string& text) {
  editor.SetFocus();
  editor.SelectAll();
  ui::Input::PressKey(editor, ui::vbKeyDelete);
  ui::Input::TypeText(editor, text);
  ui::Input::PressKey(editor, ui::vbKeyReturn);
}

// Why the wizard does not list a project among the available ones.
std::string NotAvailable(common::Module& m, const std::string& code) {
  sql::Resultset rs = common::Conn(m).OpenResultset(
      "SELECT ProjFinal.bytProjectType, ProjFinal.strFinalDate FROM ProjFinal, Class2 WHERE "
      "ProjFinal.lngClassID2 = "
      "Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
      std::to_string(common::OrganizationID(m)) + " AND Class2.strClassCode = " + base::Quote(code));
  if (rs.Eof())
    return code + " is no final-account item of organization " + std::to_string(common::OrganizationID(m));
  if (rs.Get(0).AsInt() > 2)
    return code + " is an asset or expense item: the wizard chooses total and single-item projects";
  return code + " is finalised already (kp cancel opens it again)";
}

void ChooseProjects(Wizard& w, common::Module& m, std::vector<std::string> codes) {
  // Parents before their sub-projects, as the wizard wants them.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  for (const std::string& code : codes) {
    const int row = ListRow(w.msgChange[0], code);
    if (row < 0) throw std::runtime_error(NotAvailable(m, code));
    ClickCell(w.msgChange[0], row, Wizard::lstText);
    Press(w.cmdChange[1], ">");
    if (ListRow(w.msgChange[0], code) >= 0) {
      const std::string parent = code.substr(0, code.rfind('-'));
      throw std::runtime_error("the wizard chooses " + code + " only after its parent project " + parent +
                               ", which is open: add it to --projects");
    }
  }
}

void TypeBase(Wizard& w, const std::string& code, const std::string& amount) {
  ui::FlexGrid& g = w.msgGrid;
  const int row = GridRow(g, code);
  if (row < 0) throw std::runtime_error("--base " + code + ": no such item below the chosen projects");
  if (g.RowData(row) == Wizard::kGroupRow)
    throw std::runtime_error("--base " + code +
                             ": the item heads a group; its base is that of the items below it");
  // The box may be open on the cell already (Enter moved it there): it covers the cell, it is typed into.
  if (!(w.cleEdit.Visible() && g.Row() == row && g.Col() == Wizard::colBase))
    ClickCell(g, row, Wizard::colBase);
  if (!w.cleEdit.Visible()) throw std::runtime_error("--base " + code + ": the base cannot be edited");
  TypeInto(w.cleEdit, amount);
}

void TypeNote(Wizard& w, const std::string& code, const std::string& text) {
  ui::FlexGrid& g = w.msgGrid;
  const int row = GridRow(g, code);
  if (row < 0) throw std::runtime_error("--note " + code + ": no such item below the chosen projects");
  if (!(w.txtEdit.Visible() && g.Row() == row && g.Col() == Wizard::colNote))
    ClickCell(g, row, Wizard::colNote);
  if (!w.txtEdit.Visible()) throw std::runtime_error("--note " + code + ": the note cannot be edited");
  TypeInto(w.txtEdit, text);
}

void WorkWizard(Wizard& w, common::Module& m, const Request& request, Outcome& outcome) {
  outcome.opened = true;
  try {
    ChooseProjects(w, m, request.projects);
    Press(w.cmdButton[2], "下一步");
    if (w.SSTab1.Tab() != 1) throw std::runtime_error("step 2 did not open");
    for (const auto& [code, amount] : request.bases) TypeBase(w, code, amount);
    for (const auto& [code, text] : request.notes) TypeNote(w, code, text);
    const ui::FlexGrid& g = w.msgGrid;
    for (int r = 1; r < g.Rows(); ++r)
      if (!base::IsBlank(g.TextMatrix(r, Wizard::colID)))
        outcome.items.emplace_back(common::TextToLong(m, g.TextMatrix(r, Wizard::colID)),
                                   base::Trim(g.TextMatrix(r, Wizard::colCode)));
    Press(w.cmdButton[3], "完成");
    if (w.IsLoaded())
      throw std::runtime_error("the final accounts were not run (the message above says why)");
    outcome.finished = true;
  } catch (const Refusal&) {
    if (w.IsLoaded()) Press(w.cmdButton[0], "取消");
    throw;
  } catch (const std::exception& e) {
    outcome.failure = e.what();
    if (w.IsLoaded()) Press(w.cmdButton[0], "取消");
  }
}

// ---------------------------------------------------------------- the report

std::string Amount(const sql::Value& v, const std::string& format) {
  return common::Format(v.IsNull() ? 0.0 : v.AsDouble(), format);
}

std::string Cell(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return base::Trim(s);
}

std::string Report(common::Module& m, const Outcome& outcome) {
  const std::string format = common::AmountFormat(common::AmountDecimals(m));
  const std::string org = std::to_string(common::OrganizationID(m));
  std::string ids;
  for (const auto& item : outcome.items) ids += (ids.empty() ? "" : ",") + std::to_string(item.first);
  if (ids.empty()) ids = "0";
  sql::Connection& conn = common::Conn(m);
  std::string out = "工程项目编号\t工程项目名称\t决算日期\t分摊基数\t摊入财务费\t摊入建管费\n";
  sql::Resultset rs = conn.OpenResultset(
      "SELECT Class2.strClassCode, Class2.strClassName, ProjFinal.strFinalDate, ProjFinal.dblAppoBase, "
      "ProjFinal.dblAppoAmount, ProjFinal.dblAppoBuildAmount FROM ProjFinal, Class2 WHERE "
      "ProjFinal.lngClassID2 = "
      "Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
      org + " AND Class2.lngClassID IN (" + ids + ") ORDER BY Class2.strClassCode");
  for (; !rs.Eof(); rs.MoveNext())
    out += Cell(rs.Get(0).AsText()) + "\t" + Cell(rs.Get(1).AsText()) + "\t" +
           Cell(rs.Get(2).IsNull() ? "" : rs.Get(2).AsText()) + "\t" + Amount(rs.Get(3), format) + "\t" +
           Amount(rs.Get(4), format) + "\t" + Amount(rs.Get(5), format) + "\n";
  out += "\n资产明细\t工程项目编号\t资产名称\t原始价值\t摊入财务费\t摊入建管费\t按固资标准转为递延资产\n";
  rs = conn.OpenResultset(
      "SELECT ProjFinalFixed.lngProjFinalFixedID, Class2.strClassCode, ProjFinalFixed.strFixedName, "
      "ProjFinalFixed.dblAmount, ProjFinalFixed.dblAppoAmount, ProjFinalFixed.dblAppoBuildAmount, "
      "ProjFinalFixed.bytTypeID FROM ProjFinalFixed, Class2 WHERE ProjFinalFixed.lngClassID2 = "
      "Class2.lngClassID AND "
      "ProjFinalFixed.lngOrganizationID = " +
      org + " AND ProjFinalFixed.blnIsFixed = 0 AND ProjFinalFixed.lngClassID2 IN (" + ids +
      ") ORDER BY Class2.strClassCode, ProjFinalFixed.lngProjFinalFixedID");
  for (; !rs.Eof(); rs.MoveNext())
    out += rs.Get(0).AsText() + "\t" + Cell(rs.Get(1).AsText()) + "\t" +
           Cell(rs.Get(2).IsNull() ? "" : rs.Get(2).AsText()) + "\t" + Amount(rs.Get(3), format) + "\t" +
           Amount(rs.Get(4), format) + "\t" + Amount(rs.Get(5), format) + "\t" +
           (rs.Get(6).AsInt() == 4 ? "是" : "否") + "\n";
  return out;
}

// ---------------------------------------------------------------- the private copy of --preview

// A copy of the database in the temporary folder, made by the engine's online backup from a connection that
// only reads the original; removed with its journal files.
class PrivateCopy {
 public:
  explicit PrivateCopy(const std::string& original) {
    namespace fs = std::filesystem;
    path_ = (fs::temp_directory_path() / ("kp_preview_" + std::to_string(getpid()) + ".kpdb")).string();
    Remove();
    try {
      std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(original, db::Access::Read);
      conn->BackupTo(path_);
    } catch (...) {
      Remove();
      throw;
    }
  }
  ~PrivateCopy() { Remove(); }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;
  const std::string& Path() const { return path_; }

 private:
  void Remove() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix, ec);
  }
  std::string path_;
};

}  // namespace

int Final(const std::vector<std::string>& args) {
  SessionOptions options;
  Request request;
  bool preview = false;
  std::string reportFile;
  const std::string usage = "usage: kp final DB --org N --projects CODE[,CODE...] [options] (kp help)";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakeSessionOption(args, i, options)) continue;
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::runtime_error(a + " wants a value");
      return args[++i];
    };
    if (a == "--projects") {
      for (std::string& code : SplitCodes(value())) request.projects.push_back(std::move(code));
    } else if (a == "--base") {
      auto [code, text] = CodeAndValue(a, value());
      base::Decimal amount;
      if (!base::Decimal::Parse(text, amount))
        throw std::runtime_error("--base " + code + " wants an amount, not '" + text + "'");
      request.bases.emplace_back(code, amount.Text());
    } else if (a == "--note") {
      request.notes.push_back(CodeAndValue(a, value()));
    } else if (a == "--yes") {
      options.answer = ui::vbYes;
    } else if (a == "--preview") {
      preview = true;
    } else if (a == "--report") {
      reportFile = value();
    } else if (a.rfind("--", 0) == 0) {
      throw std::runtime_error("unknown option " + a + " (" + usage + ")");
    } else if (options.database.empty()) {
      options.database = a;
    } else {
      throw std::runtime_error(usage);
    }
  }
  if (options.database.empty()) throw std::runtime_error(usage);
  if (request.projects.empty()) throw std::runtime_error("--projects names no project (" + usage + ")");

  std::unique_ptr<PrivateCopy> copy;
  if (preview) {
    copy = std::make_unique<PrivateCopy>(options.database);
    options.database = copy->Path();
  }
  std::string out;
  {
    ModuleSession session(options, kFinalRight, db::Access::Write);
    common::Module& m = session.Module();
    Outcome outcome;
    session.OnModal("frmFinal",
                    [&](ui::Form& form) { WorkWizard(dynamic_cast<Wizard&>(form), m, request, outcome); });
    session.Project().frmFinal_Final();
    session.CheckRefusals();
    if (!outcome.failure.empty()) throw std::runtime_error(outcome.failure);
    if (!outcome.opened) throw std::runtime_error("the wizard did not open (the message above says why)");
    if (!outcome.finished) throw std::runtime_error("the final accounts were not run");
    out = Report(m, outcome);
    if (!reportFile.empty())
      WriteApportionReport(m, request.projects, items::LatestAuditID(m), reportFile);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace kp
