// The cancel window: the finalised projects with a tick column; OK cancels the ticked ones.
#include "final/frmFinalCancel.h"

#include <exception>
#include <string>
#include <vector>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "final/ApportionReport.h"
#include "final/CancelFinal.h"
#include "grid/Grid.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "host/SysService.h"
#include "host/WindowManager.h"
#include "sql/Connection.h"
#include "ui/Screen.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr int kHelpContext = 94002;
constexpr int kTickCursor = 2001;
constexpr const char* kWriteFailed = "写数据库发生错误。";

// The amounts get room for "9,999,999,990.00" and the project for its code and a name: narrower, a
// right-aligned amount loses its leading digits.
struct ColumnLook {
  int width;
  int alignment;  // -1: the grid's default
};
constexpr ColumnLook kLook[frmFinalCancel::kColumns] = {
    {0, -1},
    {0, -1},
    {420, -1},
    {2400, -1},
    {1000, -1},
    {1400, ui::flexAlignRightCenter},
    {1400, ui::flexAlignRightCenter},
    {1400, ui::flexAlignRightCenter},
};

class Hourglass {
 public:
  Hourglass() : previous_(ui::Screen::MousePointer()) { ui::Screen::SetMousePointer(ui::vbHourglass); }
  ~Hourglass() { ui::Screen::SetMousePointer(previous_); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  int previous_;
};

}  // namespace

frmFinalCancel::frmFinalCancel(common::Module& module)
    : ui::Form("frmFinalCancel"), m_(module), gridHost_(module) {
  LayOut();
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  for (auto& b : cmdButton) b.Click.Connect([this, &b] { cmdButton_Click(b.Index()); });
  cmdReport.Click.Connect([this] {
    const std::vector<std::string> codes = ReportCodes();
    if (!codes.empty()) ShowApportionReport(m_, hWnd(), codes);
  });
  msgGrid.Click.Connect([this] { msgGrid_Click(); });
  msgGrid.MouseMove.Connect(
      [this](int button, int shift, int x, int y) { msgGrid_MouseMove(button, shift, x, y); });
}

frmFinalCancel::~frmFinalCancel() = default;

void frmFinalCancel::LayOut() {
  SetCaption("取消决算");
  Move(0, 0, 8640, 5160);
  lblTitle.SetCaption("请选择需要取消决算的工程项目：");
  lblTitle.Move(120, 120, 4800, 255);
  msgGrid.Move(120, 420, 8280, 3660);
  // The host dresses the buttons by their tags; the captions are those it gives them.
  cmdButton[0].SetTag("1001");
  cmdButton[0].SetCaption("确定");
  cmdButton[0].Move(6120, 4200, 1080, 375);
  cmdButton[1].SetTag("1002");
  cmdButton[1].SetCaption("取消");
  cmdButton[1].SetCancel(true);
  cmdButton[1].Move(7320, 4200, 1080, 375);
  cmdReport.SetCaption("分摊报告(&R)");
  cmdReport.Move(120, 4200, 1320, 375);
  cmdReport.SetVisible(ui::HasDocuments());
}

// ---------------------------------------------------------------- opening and closing

void frmFinalCancel::FinalCancel() {
  LoadForm();
  Hide();
  FillGrid();
  ShowModal(m_.MainForm ? &m_.MainForm->Form() : nullptr);
}

void frmFinalCancel::Form_Load() {
  SetHelpContextID(kHelpContext);
  if (m_.MainForm) m_.MainForm->SetgblnShowMod(true);
  mainControl_ = m_.clsSys->WindowManager().RegisterChild(*this);
  mclsGrid = std::make_unique<grid::Grid>(gridHost_);
  mclsGrid->SetGrid(&msgGrid);
  mclsGrid->SetForm(this);
  cursor_ = ui::Picture{};
  common::LoadHostPicture(m_, cursor_, kTickCursor, 2);
  msgGrid.SetMouseIcon(cursor_);
}

void frmFinalCancel::Form_Activate() {
  common::SetHelpFile(m_);
}

void frmFinalCancel::Form_Unload(bool&) {
  m_.clsSys->WindowManager().UnregisterChild(*this);
  mclsGrid.reset();
  mainControl_.reset();
}

// ---------------------------------------------------------------- the grid

// The finalised total and single-item projects in code order; the result columns are the grid's columns
// and their names its captions.
void frmFinalCancel::FillGrid() {
  const std::string zeros(static_cast<std::size_t>(common::AmountDecimals(m_)), '0');
  const std::string mask = "'9,999,999,990." + zeros + "'";
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT Class2.lngClassID, Class2.strClassCode, '' AS 选择, Class2.strClassCode "
      "|| ' ' || Class2.strClassName AS 工程项目,  ProjFinal.strFinalDate AS 决算日期, "
      "LTRIM(TO_CHAR(ProjFinal.dblAmount," +
          mask + ")) AS 账面金额, LTRIM(TO_CHAR(ProjFinal.dblAppoBase, " + mask +
          ")) AS 分摊基数, LTRIM(TO_CHAR(ProjFinal.dblAppoAmount + ProjFinal.dblAppoBuildAmount , " + mask +
          ")) AS 摊入费用 FROM ProjFinal, "
          "Class2 WHERE ProjFinal.lngOrganizationID = " +
          std::to_string(common::OrganizationID(m_)) +
          " And ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.bytProjectType < 3 AND NOT "
          "LTRIM(ProjFinal.strFinalDate) IS NULL ORDER BY Class2.strClassCode ",
      sql::rdOpenStatic);

  ui::FlexGrid& g = msgGrid;
  g.SetRedraw(false);
  g.Clear();
  g.SetCols(rs.ColumnCount());
  g.SetRows(1 + rs.RowCount());
  g.SetFixedRows(1);
  for (int c = 0; c < rs.ColumnCount(); ++c) g.SetTextMatrix(0, c, rs.ColumnName(c));
  for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r)
    for (int c = 0; c < rs.ColumnCount(); ++c)
      g.SetTextMatrix(r, c, rs.Get(c).IsNull() ? "" : rs.Get(c).AsText());
  for (int c = 0; c < kColumns && c < g.Cols(); ++c) {
    g.SetColWidth(c, kLook[c].width);
    if (kLook[c].alignment >= 0) g.SetColAlignment(c, kLook[c].alignment);
  }
  mclsGrid->SetColOfs(colTick);
  mclsGrid->SetupStyle();
  // The grid's set-up gives it the engine's cursor: the tick column shows the host's tick cursor.
  msgGrid.SetMouseIcon(cursor_);
  g.SetRedraw(true);
}

void frmFinalCancel::msgGrid_Click() {
  ui::FlexGrid& g = msgGrid;
  if (g.Rows() < 2) return;
  const int row = g.MouseRow();
  if (row < g.FixedRows() || row >= g.Rows() || g.MouseCol() != colTick) return;
  ToggleRow(row);
}

// A tick goes to the row and to every following row below it (the walk stays within the row's top-level
// project); clearing a row clears the ticked rows below it.
void frmFinalCancel::ToggleRow(int row) {
  ui::FlexGrid& g = msgGrid;
  if (row < 1 || row >= g.Rows()) return;
  const std::string code = base::Trim(g.TextMatrix(row, colCode));
  const std::string top = code.substr(0, code.find('-')) + "-";
  const std::string under = code + "-";
  const bool tick = base::IsBlank(g.TextMatrix(row, colTick));
  g.SetTextMatrix(row, colTick, tick ? kTick : "");
  for (int r = row + 1; r < g.Rows(); ++r) {
    const std::string next = base::Trim(g.TextMatrix(r, colCode));
    if (!next.starts_with(top)) break;
    if (!next.starts_with(under)) continue;
    if (tick)
      g.SetTextMatrix(r, colTick, kTick);
    else if (g.TextMatrix(r, colTick) == kTick)
      g.SetTextMatrix(r, colTick, "");
  }
}

// The tick cursor over the tick column's data rows, the default one elsewhere.
void frmFinalCancel::msgGrid_MouseMove(int, int, int x, int y) {
  const ui::FlexGrid& g = msgGrid;
  const int header = g.RowHeight(0);
  const bool overTicks = x < g.ColWidth(colTick) && y > header && y < g.Rows() * header;
  msgGrid.SetMousePointer(overTicks ? ui::vbCustom : ui::vbDefault);
}

// ---------------------------------------------------------------- the buttons

void frmFinalCancel::cmdButton_Click(int index) {
  if (index == 0) {
    CancelTicked();
    return;
  }
  UnloadForm();
}

std::vector<std::string> frmFinalCancel::ReportCodes() const {
  std::vector<std::string> codes;
  const ui::FlexGrid& g = msgGrid;
  for (int r = 1; r < g.Rows(); ++r)
    if (!base::IsBlank(g.TextMatrix(r, colTick)) && !base::IsBlank(g.TextMatrix(r, colCode)))
      codes.push_back(base::Trim(g.TextMatrix(r, colCode)));
  if (codes.empty() && g.Row() >= 1 && g.Row() < g.Rows() && !base::IsBlank(g.TextMatrix(g.Row(), colCode)))
    codes.push_back(base::Trim(g.TextMatrix(g.Row(), colCode)));
  return codes;
}

// Every ticked row, in grid order, one transaction each. A project that cannot be cancelled stops the rest:
// its transaction is rolled back, the write-error message shows and the grid shows what is still finalised.
void frmFinalCancel::CancelTicked() {
  struct Ticked {
    std::int32_t id;
    std::string code;
  };
  std::vector<Ticked> ticked;
  const ui::FlexGrid& g = msgGrid;
  for (int r = 1; r < g.Rows(); ++r)
    if (!base::IsBlank(g.TextMatrix(r, colTick)))
      ticked.push_back({static_cast<std::int32_t>(common::TextToLong(m_, g.TextMatrix(r, colID))),
                        base::Trim(g.TextMatrix(r, colCode))});
  bool failed = false;
  {
    Hourglass hourglass;
    for (const Ticked& t : ticked) {
      try {
        CancelFinal(m_, t.id, t.code);
      } catch (const std::exception&) {
        failed = true;
        break;
      }
    }
  }
  if (failed) {
    common::ShowMsg(m_, hWnd(), kWriteFailed, ui::vbExclamation, Caption());
    FillGrid();
    return;
  }
  UnloadForm();
}

}  // namespace items
