#include "suite/FilterService.h"

#include "sql/Connection.h"
#include "suite/FilterConditions.h"
#include "suite/MainForm.h"
#include "suite/Query.h"
#include "suite/frmFilter.h"
#include "ui/Services.h"

namespace suite {

bool FilterService::FilterDialog(std::int32_t listID, int mode, std::string_view caption) {
  auto view = FirstValue(conn_, "SELECT lngViewID FROM List WHERE lngListID = " + std::to_string(listID));
  if (!view) {
    ui::MsgBox("没有找到要筛选的列表，请先保存列表设置。", ui::vbExclamation, std::string(caption));
    return false;
  }
  frmFilter dialog(conn_, listID, static_cast<std::int32_t>(view->AsInt()), std::string(caption));
  dialog.ShowModal(&main_.Form());
  bool accepted = dialog.Accepted();
  if (dialog.IsLoaded()) dialog.UnloadForm();
  return accepted;
}

std::string FilterService::FilterCondition(std::int32_t listID, int option) {
  return FilterConditionText(conn_, listID, option);
}

std::string FilterService::NextConditionField(std::string& condition) {
  return TakeConditionField(condition);
}

}  // namespace suite
