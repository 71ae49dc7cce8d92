#include "desktop/Showcase.h"

#include <cstdio>

#include "ui/Services.h"

namespace desktop {
namespace {

const char* const kNames[] = {"办公楼土建工程", "职工宿舍", "锅炉房改造",   "厂区道路", "给排水管网",
                              "变电所设备安装", "食堂",     "仓库扩建工程", "围墙大门", "绿化工程"};

std::string Amount(double v) {
  // 1234567.5 -> "1,234,567.50"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v < 0 ? -v : v);
  std::string digits(buf), out;
  const size_t dot = digits.find('.');
  for (size_t i = 0; i < dot; ++i) {
    out += digits[i];
    if ((dot - i - 1) % 3 == 0 && i + 1 < dot) out += ',';
  }
  return (v < 0 ? "-" : "") + out + digits.substr(dot);
}

}  // namespace

Showcase::Showcase() : ui::Form("frmShowcase") {
  Load.Connect([this] { Form_Load(); });
  Resize.Connect([this] { Form_Resize(); });
  txtCode.KeyPress.Connect([](int& key) {
    if (key == '\'') key = 0;                       // a quote would break the SQL text
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';  // codes are upper case
  });
  cmdAsk.Click.Connect([this] {
    lastAnswer = ui::MsgBox("是否保存对项目的修改？", ui::vbYesNo + ui::vbQuestion + ui::vbMsgBoxTaskModal, Caption(),
                            hWnd());
    Note(lastAnswer == ui::vbYes ? "回答：是" : "回答：否");
  });
  cmdEdit.Click.Connect([this] { PopupMenu(mnuEdit, cmdEdit.Left(), cmdEdit.Top() + cmdEdit.Height()); });
  for (auto& item : mnuEditItem)
    item.Click.Connect([this, &item] {
      lastMenuChoice = item.Caption();
      Note("菜单：" + item.PlainCaption());
    });
  cmdOK.Click.Connect([this] { Note("已确定：" + txtCode.Text() + " " + tedName.Text()); });
  cmdCancel.Click.Connect([this] { UnloadForm(); });
  msgGrid.RowColChange.Connect([this] {
    Note("当前单元：第 " + std::to_string(msgGrid.Row()) + " 行，第 " + std::to_string(msgGrid.Col()) + " 列");
  });
  cboKind.Click.Connect([this] { Note("类别：" + cboKind.Text()); });
  ltxtDept.ItemChosen.Connect([this] { Note("部门：" + ltxtDept.Text()); });
  chkShowall.Click.Connect([this] { Note(chkShowall.Value() ? "全部显示" : "只显示未决算项目"); });
}

void Showcase::Note(const std::string& text) {
  lblStatus.SetCaption(text);
  lstLog.AddItem(text);
  lstLog.SetTopIndex(std::max(0, lstLog.ListCount() - 4));
}

void Showcase::Form_Load() {
  SetCaption("工程决算项目 - 控件展示");
  Move(0, 0, 9480 + ChromeWidth(), 7080 + ChromeHeight());

  lblCode.SetCaption("编码(&C)");
  lblCode.Move(120, 165, 840, 240);
  txtCode.Move(960, 120, 1800, 300);
  txtCode.SetMaxLength(20);
  lblName.SetCaption("名称(&N)");
  lblName.Move(3000, 165, 840, 240);
  tedName.Move(3840, 120, 2520, 300);
  tedName.SetMaxLength(40);
  lblKind.SetCaption("类型(&T)");
  lblKind.Move(6600, 165, 840, 240);
  cboKind.Move(7440, 120, 1920, 300);
  cboKind.SetStyle(ui::vbComboDropdownList);
  for (const char* k : {"总工程", "单项工程", "资产", "综合费用"}) cboKind.AddItem(k);
  cboKind.SetListIndex(0);

  lblAmount.SetCaption("金额(&M)");
  lblAmount.Move(120, 585, 840, 240);
  curAmount.Move(960, 540, 1800, 300);
  curAmount.SetValue(1286500);
  lblDate.SetCaption("日期(&D)");
  lblDate.Move(3000, 585, 840, 240);
  calDate.Move(3840, 540, 1800, 300);
  calDate.SetDate("2024-06-30");
  lblDept.SetCaption("部门(&P)");
  lblDept.Move(6600, 585, 840, 240);
  ltxtDept.Move(7440, 540, 1920, 300);
  ltxtDept.SetShowCols("2,3");
  ltxtDept.SetColWidth(0, 900);
  ltxtDept.SetColWidth(1, 1800);
  int id = 1;
  for (auto [code, name] : {std::pair{"01", "基建处"}, {"02", "财务处"}, {"03", "设备处"}, {"0301", "设备一科"},
                            {"04", "后勤服务中心"}})
    ltxtDept.AddRefer({std::to_string(id++), code, name});
  ltxtDept.ReferRow(1);

  fraShow.SetCaption("显示范围");
  fraShow.Move(120, 1000, 4080, 720);
  optShow[0].SetCaption("本年项目(&Y)");
  optShow[1].SetCaption("全部项目(&A)");
  for (int i = 0; i < 2; ++i) {
    optShow[i].SetContainer(&fraShow);
    optShow[i].Move(240 + i * 1920, 300, 1800, 300);
  }
  optShow[0].SetValue(true);
  chkShowall.SetCaption("全部显示(&W)");
  chkShowall.Move(4440, 1300, 1800, 300);
  lstLog.Move(6600, 1000, 2760, 780);

  sstPages.SetTabs(2);
  sstPages.SetTabsPerRow(4);
  sstPages.SetTabCaption(0, "建设成本项目");
  sstPages.SetTabCaption(1, "工程决算项目");
  sstPages.SetTabHeight(330);

  // The grid: 50 projects under a caption row, amounts right-aligned.
  msgGrid.SetRows(kDataRows + 1);
  msgGrid.SetCols(7);
  msgGrid.SetFixedCols(1);
  static const char* const kCaptions[] = {"", "序号", "项目编码↑", "项目名称", "概算金额", "决算日期", "决算"};
  static const int kWidths[] = {240, 600, 1300, 2600, 1700, 1200, 600};
  for (int c = 0; c < 7; ++c) {
    msgGrid.SetTextMatrix(0, c, kCaptions[c]);
    msgGrid.SetColWidth(c, kWidths[c]);
    msgGrid.SetFixedAlignment(c, ui::flexAlignCenterCenter);
  }
  msgGrid.SetColAlignment(1, ui::flexAlignCenterCenter);
  msgGrid.SetColAlignment(4, ui::flexAlignRightCenter);
  msgGrid.SetColAlignment(6, ui::flexAlignCenterCenter);
  msgGrid.SetRowHeight(0, 300);
  for (int r = 1; r <= kDataRows; ++r) {
    char code[32], date[32];
    std::snprintf(code, sizeof code, "01-%02d-%03d", (r - 1) / 10 + 1, r);
    std::snprintf(date, sizeof date, "2024-%02d-%02d", (r % 12) + 1, (r * 7) % 28 + 1);
    const double amount = (r % 9 == 0 ? -1 : 1) * (12500.0 * r + 7350.25 * (r % 7));
    msgGrid.SetTextMatrix(r, 1, std::to_string(r));
    msgGrid.SetTextMatrix(r, 2, code);
    msgGrid.SetTextMatrix(r, 3, std::string(kNames[(r - 1) % 10]) + (r > 10 ? "（" + std::to_string((r - 1) / 10 + 1) + "期）" : ""));
    msgGrid.SetTextMatrix(r, 4, Amount(amount));
    if (r % 3 == 0) {
      msgGrid.SetTextMatrix(r, 5, date);
      msgGrid.SetTextMatrix(r, 6, "√");
    }
    if (amount < 0) msgGrid.SetCellForeColorAt(r, 4, ui::vbRed);
  }
  msgGrid.SetCellFontBoldAt(1, 3, true);
  msgGrid.SetBackColorBkg(ui::vbWindowBackground);
  msgGrid.SetRow(1);
  msgGrid.SetCol(2);
  sstPages.SetControlPage(msgGrid, 0);

  // Page 1: a picture box with a list grid drawn into it, as the host's list grids are.
  sstPages.SetControlPage(pctList, 1);
  lstGrid.SetContainer(&pctList);
  lstGrid.SetBorderStyle(0);
  lstGrid.SetRows(6);
  lstGrid.SetCols(4);
  lstGrid.SetSelectionMode(ui::flexSelectionByRow);
  lstGrid.SetFocusRect(0);
  lstGrid.SetBackColorBkg(ui::vbWindowBackground);
  static const char* const kListCaptions[] = {"", "决算", "工程编码", "工程名称"};
  static const int kListWidths[] = {240, 600, 1500, 3600};
  for (int c = 0; c < 4; ++c) {
    lstGrid.SetTextMatrix(0, c, kListCaptions[c]);
    lstGrid.SetColWidth(c, kListWidths[c]);
  }
  for (int r = 1; r < 6; ++r) {
    lstGrid.SetTextMatrix(r, 1, r % 2 ? "√" : "");
    lstGrid.SetTextMatrix(r, 2, "02-" + std::to_string(100 + r));
    lstGrid.SetTextMatrix(r, 3, kNames[r]);
  }

  lblStatus.SetCaption("就绪");
  lblStatus.SetBorderStyle(1);
  cmdEdit.SetCaption("编辑");
  cmdAsk.SetCaption("询问(&Q)");
  cmdOK.SetCaption("确定");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("取消");
  cmdCancel.SetCancel(true);

  mnuEdit.SetVisible(false);
  const char* const kItems[] = {"修改(&E)", "新增(&N)", "-", "删除(&D)"};
  for (int i = 0; i < 4; ++i) mnuEditItem[i].SetCaption(kItems[i]);
  mnuEditItem[3].SetEnabled(false);

  txtCode.SetTabIndex(0);
  tedName.SetTabIndex(1);
  Form_Resize();
}

void Showcase::Form_Resize() {
  const int w = std::max(ScaleWidth(), 7200), h = std::max(ScaleHeight(), 5400);
  sstPages.Move(120, 1920, w - 240, h - 1920 - 840);
  const int pageW = sstPages.Width() - 240, pageH = sstPages.Height() - sstPages.TabHeight() - 240;
  msgGrid.Move(120, sstPages.TabHeight() + 120, pageW, pageH);
  pctList.Move(120, sstPages.TabHeight() + 120, pageW, pageH);
  lstGrid.Move(0, 0, pctList.ScaleWidth(), pctList.ScaleHeight());
  const int lineY = h - 720;
  linSep.SetPoints(120, lineY, w - 120, lineY);
  linSep.SetBorderColor(0x808080);
  const int top = h - 540;
  cmdEdit.Move(120, top, 1080, 375);
  cmdAsk.Move(1320, top, 1080, 375);
  lblStatus.Move(2520, top + 60, w - 2520 - 2640, 270);
  cmdOK.Move(w - 2400, top, 1080, 375);
  cmdCancel.Move(w - 1200, top, 1080, 375);
}

}  // namespace desktop
