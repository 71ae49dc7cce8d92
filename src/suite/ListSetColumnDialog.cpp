#include "suite/ListSetColumnDialog.h"

#include <algorithm>

#include "ui/Services.h"

namespace suite {

frmListColumns::frmListColumns(std::vector<ListField> fields)
    : ui::Form("frmListColumns"), fields_(std::move(fields)) {
  SetCaption("栏目设置");
  Move(0, 0, 5400, 4200);
  lstFields.Move(120, 120, 3000, 3400);
  lblCaption.SetCaption("栏目名称(&N)");
  lblCaption.Move(3300, 120, 1900, 250);
  txtCaption.Move(3300, 400, 1900, 300);
  chkVisible.SetCaption("显示(&V)");
  chkVisible.Move(3300, 800, 1900, 300);
  cmdUp.SetCaption("上移(&U)");
  cmdUp.Move(3300, 1250, 1000, 350);
  cmdDown.SetCaption("下移(&D)");
  cmdDown.Move(3300, 1700, 1000, 350);
  cmdOK.SetCaption("确定");
  cmdOK.SetDefault(true);
  cmdOK.Move(3300, 2750, 1000, 350);
  cmdCancel.SetCaption("取消");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(3300, 3170, 1000, 350);

  Load.Connect([this] {
    FillList();
    if (!fields_.empty()) lstFields.SetListIndex(0);
    ShowCurrent();
  });
  lstFields.Click.Connect([this] { ShowCurrent(); });
  txtCaption.Change.Connect([this] {
    int i = lstFields.ListIndex();
    if (syncing_ || i < 0) return;
    fields_[size_t(i)].caption = txtCaption.Text();
    lstFields.SetList(i, ItemText(fields_[size_t(i)]));
  });
  chkVisible.Click.Connect([this] {
    int i = lstFields.ListIndex();
    if (syncing_ || i < 0) return;
    fields_[size_t(i)].visible = chkVisible.Value() == ui::vbChecked;
    lstFields.SetList(i, ItemText(fields_[size_t(i)]));
  });
  cmdUp.Click.Connect([this] { Swap(-1); });
  cmdDown.Click.Connect([this] { Swap(1); });
  cmdOK.Click.Connect([this] { Confirm(); });
  cmdCancel.Click.Connect([this] { UnloadForm(); });
}

std::string frmListColumns::ItemText(const ListField& f) const {
  return (f.visible ? "√ " : "   ") + (f.caption.empty() ? f.description : f.caption);
}

void frmListColumns::FillList() {
  syncing_ = true;
  lstFields.Clear();
  for (const ListField& f : fields_) lstFields.AddItem(ItemText(f));
  syncing_ = false;
}

void frmListColumns::ShowCurrent() {
  int i = lstFields.ListIndex();
  bool any = i >= 0 && i < int(fields_.size());
  syncing_ = true;
  txtCaption.SetText(any ? fields_[size_t(i)].caption : std::string());
  chkVisible.SetValue(any && fields_[size_t(i)].visible ? ui::vbChecked : ui::vbUnchecked);
  syncing_ = false;
  txtCaption.SetEnabled(any);
  chkVisible.SetEnabled(any);
  cmdUp.SetEnabled(any && i > 0);
  cmdDown.SetEnabled(any && i + 1 < int(fields_.size()));
}

void frmListColumns::Swap(int step) {
  int i = lstFields.ListIndex(), j = i + step;
  if (i < 0 || j < 0 || j >= int(fields_.size())) return;
  std::swap(fields_[size_t(i)], fields_[size_t(j)]);
  syncing_ = true;
  lstFields.SetList(i, ItemText(fields_[size_t(i)]));
  lstFields.SetList(j, ItemText(fields_[size_t(j)]));
  syncing_ = false;
  lstFields.SetListIndex(j);
}

void frmListColumns::Confirm() {
  for (ListField& f : fields_) {
    // A caption left blank goes back to the field's own name; a double quote cannot be part of one
    // because captions name the query's columns.
    if (f.caption.find_first_not_of(' ') == std::string::npos) f.caption = f.description;
    if (f.caption.find('"') != std::string::npos) {
      ui::MsgBox("栏目名称中不能包含双引号。", ui::vbExclamation, Caption(), hWnd());
      return;
    }
  }
  if (std::none_of(fields_.begin(), fields_.end(), [](const ListField& f) { return f.visible; })) {
    ui::MsgBox("至少要显示一个栏目。", ui::vbExclamation, Caption(), hWnd());
    return;
  }
  confirmed_ = true;
  UnloadForm();
}

bool frmListColumns::ShowDialog() {
  confirmed_ = false;
  ShowModal(nullptr);
  return confirmed_;
}

bool RunColumnDialog(std::vector<ListField>& fields) {
  frmListColumns dialog(fields);
  if (!dialog.ShowDialog()) return false;
  fields = dialog.Fields();
  return true;
}

}  // namespace suite
