// kp cancel: cancelling final accounts in the cancel window ("取消决算") as a user does: the window opens
// through ProjectClass, the projects given are ticked (ticking a project ticks the projects below it),
// and OK cancels every ticked project in the grid's order, one transaction each. Prints the projects
// cancelled.
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "ModuleSession.h"
#include "base/Text.h"
#include "common/HostCalls.h"
#include "db/SuiteDatabase.h"
#include "facade/ProjectClass.h"
#include "final/frmFinalCancel.h"
#include "sql/Connection.h"
#include "suite/Session.h"
#include "ui/Input.h"

namespace kp {

const char* const kCancelUsage =
    "  kp cancel DB --org N --projects CODE[,CODE...] [--operator CODE]\n"
    "                              cancel the final accounts of the projects (and of the projects below "
    "them)\n";

namespace {

// The host right of the menu entry "取消决算".
constexpr std::int32_t kCancelRight = 1615;

std::vector<std::string> Codes(const std::string& list) {
  std::vector<std::string> codes;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string code = base::TrimSpace(list.substr(start, comma - start));
    if (!code.empty()) codes.push_back(code);
    start = comma + 1;
  }
  return codes;
}

}  // namespace

int Cancel(const std::vector<std::string>& args) {
  const char* usage = "usage: kp cancel DB --org N --projects CODE[,CODE...]";
  SessionOptions options;
  std::vector<std::string> codes;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakeSessionOption(args, i, options)) continue;
    if (a == "--projects") {
      if (i + 1 >= args.size()) throw std::runtime_error("--projects wants the projects' codes");
      for (const std::string& c : Codes(args[++i])) codes.push_back(c);
    } else if (a.rfind("--", 0) == 0) {
      throw std::runtime_error("unknown option " + a + " (" + std::string(usage + 7) + ")");
    } else if (options.database.empty()) {
      options.database = a;
    } else {
      throw std::runtime_error(usage);
    }
  }
  if (options.database.empty() || codes.empty()) throw std::runtime_error(usage);

  ModuleSession session(options, kCancelRight, db::Access::Write);
  std::vector<std::string> cancelled;  // "code name" of the rows ticked, in grid order
  bool opened = false;
  std::string failure;  // what went wrong inside the window (its errors do not leave the member)
  session.OnModal("frmFinalCancel", [&](ui::Form& form) {
    opened = true;
    auto& window = dynamic_cast<items::frmFinalCancel&>(form);
    ui::FlexGrid& g = window.msgGrid;
    auto rowOf = [&](const std::string& code) {
      for (int r = 1; r < g.Rows(); ++r)
        if (base::Trim(g.TextMatrix(r, items::frmFinalCancel::colCode)) == code) return r;
      return 0;
    };
    for (const std::string& code : codes) {
      const int row = rowOf(code);
      if (row == 0) {
        failure = "project " + code + " is no finalised total or single-item project of organization " +
                  std::to_string(options.organizationID) + "; nothing was cancelled";
        window.UnloadForm();
        return;
      }
      // A project ticked with the one above it stays ticked.
      if (base::IsBlank(g.TextMatrix(row, items::frmFinalCancel::colTick))) window.ToggleRow(row);
    }
    for (int r = 1; r < g.Rows(); ++r)
      if (!base::IsBlank(g.TextMatrix(r, items::frmFinalCancel::colTick)))
        cancelled.push_back(base::Trim(g.TextMatrix(r, items::frmFinalCancel::colProject)));
    ui::Input::MouseClick(window.cmdButton[0]);
    // A project that could not be cancelled keeps the window open with what is still finalised.
    if (window.IsLoaded() && window.Visible()) {
      failure = "取消决算: not every project could be cancelled";
      window.UnloadForm();
    }
  });
  session.Project().frmFinalCancel_FinalCancel();
  session.CheckRefusals();
  if (!opened) throw std::runtime_error("the cancel window did not open");
  if (!failure.empty()) throw std::runtime_error(failure);
  std::string out = "取消决算\n";
  for (const std::string& c : cancelled) out += c + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace kp
