#include "common/Controls.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/ReferenceLists.h"
#include "host/BaseService.h"
#include "host/Operator.h"
#include "host/Organization.h"
#include "host/RightService.h"
#include "sql/Connection.h"
#include "sql/Resultset.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/ListText.h"
#include "ui/TabControl.h"

namespace common {

void FillDateRangeList(const Module& m, ui::ComboBox& box) {
  box.Clear();
  for (const std::string& e : DateRangeEntries(OffersLastPeriod(m), false)) box.AddItem(e);
  box.SetListIndex(0);
}

void FillDateRangeList(const Module& m, ui::ListText& box) {
  bool lastPeriod = OffersLastPeriod(m);
  box.SetSeekCol("-1,1");
  box.ClearRefer();
  for (const std::string& e : DateRangeEntries(lastPeriod, true)) box.AddRefer(e);
  box.ReferRow(0);
}

void FillReferenceList(const Module& m, ui::ListText& box, int kind, std::int64_t selectID,
                       bool hideEditItems, std::int32_t receiptTypeID, std::string_view category) {
  auto source = ReferenceListSource(kind, receiptTypeID, category);
  try {
    box.ClearRefer();
  } catch (...) {
  }
  // A kind without a list loads nothing; it needs no right for the edit entries.
  if (!source) source = ReferenceSource{};
  try {
    if (!source->ShownColumns.empty()) box.SetShowCols(source->ShownColumns);
    if (source->HostKind == 0 && source->Sql.empty()) throw std::runtime_error("no list");
    sql::Resultset rs = source->HostKind > 0 ? ReferenceRecordset(m, source->HostKind)
                                             : Conn(m).OpenResultset(source->Sql, sql::rdOpenStatic);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::vector<std::string> cols;
      for (int c = 0; c < rs.ColumnCount(); ++c) cols.push_back(rs.Get(c).AsText());
      box.AddRefer(std::move(cols), rs.Get(0).AsInt());
    }
    if (source->HideFourthColumn) box.SetColWidth(3, 0);
  } catch (...) {
  }
  bool editItems = false;
  try {
    editItems = !hideEditItems && (source->Right == 0 ||
                                   m.clsRight->HasRight(source->Right, m.clsBase->Operator().OperatorID()));
  } catch (...) {
  }
  try {
    if (editItems) {
      for (const char* command : {"<新增>", "<修改>", "<删除>"}) box.AddRefer({"0", command}, 0);
      if (box.ReferCount() >= 4 && selectID > 0) box.ReferRowID(selectID);
    } else if (selectID > 0) {
      box.ReferRowID(selectID);
    }
  } catch (...) {
  }
}

void DisableForReadOnly(const Module& m, ui::Control& control, std::string_view dataClass) {
  bool editable = false;
  if (dataClass == "业务")
    editable = m.clsBase->Organization().BusinessEditable();
  else if (dataClass == "基础卡片")
    editable = m.clsBase->Organization().BaseDataEditable();
  if (editable) return;
  ui::Form* form = control.Parent();
  if (!form) return;
  for (ui::Control* c : form->Controls()) {
    auto* button = dynamic_cast<ui::CommandButton*>(c);
    bool keep = c->Tag() == "1002" || (button && button->Caption() == "取消") ||
                dynamic_cast<ui::TabControl*>(c) != nullptr;
    c->SetEnabled(keep);
  }
}

void SendKey(const Module& m, ui::Control& control, int virtualKey) {
  SendKey(m, control.hWnd(), virtualKey);
}

}  // namespace common
