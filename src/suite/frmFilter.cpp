#include "suite/frmFilter.h"

#include <exception>

#include "base/Date.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "sql/Connection.h"
#include "ui/Services.h"

namespace suite {
namespace {

bool IsNumberText(const std::string& s) {
  size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  size_t digits = 0, dots = 0;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9')
      ++digits;
    else if (s[i] == '.')
      ++dots;
    else
      return false;
  }
  return digits > 0 && dots <= 1;
}

}  // namespace

frmFilter::frmFilter(sql::Connection& conn, std::int32_t listID, std::int32_t viewID, std::string caption)
    : ui::Form("frmFilter"), conn_(conn), listID_(listID), viewID_(viewID) {
  SetCaption(caption.empty() ? "筛选" : std::move(caption));
  Move(0, 0, 7200, 5400);
  lblField.SetCaption("字段(&F)");
  lblField.Move(120, 150, 900, 255);
  cboField.SetStyle(ui::vbComboDropdownList);
  cboField.Move(1080, 120, 2400, 300);
  lblOperator.SetCaption("条件(&O)");
  lblOperator.Move(3600, 150, 900, 255);
  cboOperator.SetStyle(ui::vbComboDropdownList);
  cboOperator.Move(4560, 120, 1440, 300);
  lblValue.SetCaption("值(&V)");
  lblValue.Move(120, 570, 900, 255);
  txtValue1.Move(1080, 540, 2400, 300);
  lblTo.SetCaption("至");
  lblTo.Move(3600, 570, 300, 255);
  txtValue2.Move(3960, 540, 2040, 300);
  cmdAdd.SetCaption("增加(&A)");
  cmdAdd.Move(6120, 120, 960, 330);
  cmdDelete.SetCaption("删除(&D)");
  cmdDelete.Move(6120, 960, 960, 330);
  cmdClear.SetCaption("清空(&C)");
  cmdClear.Move(6120, 1380, 960, 330);
  lstCondition.Move(120, 960, 5880, 3360);
  cmdOK.SetCaption("确定");
  cmdOK.SetTag("1001");
  cmdOK.SetDefault(true);
  cmdOK.Move(4800, 4500, 960, 360);
  cmdCancel.SetCaption("取消");
  cmdCancel.SetTag("1002");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(5880, 4500, 960, 360);

  Load.Connect([this] { Form_Load(); });
  cboOperator.Click.Connect([this] { cboOperator_Click(); });
  cmdAdd.Click.Connect([this] { cmdAdd_Click(); });
  cmdDelete.Click.Connect([this] { cmdDelete_Click(); });
  cmdClear.Click.Connect([this] { cmdClear_Click(); });
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { UnloadForm(); });
}

void frmFilter::Say(const std::string& text, int flags) {
  ui::MsgBox(text, flags, Caption(), hWnd());
}

void frmFilter::Form_Load() {
  sql::Resultset rs = conn_.OpenResultset(
      "SELECT lngViewFieldID, strViewFieldDesc, strFieldName, strFieldType FROM ViewField WHERE lngViewID "
      "= " +
      std::to_string(viewID_) + " ORDER BY intOrder, lngViewFieldID");
  cboField.Clear();
  for (; !rs.Eof(); rs.MoveNext()) {
    StoredCondition f;
    f.ViewFieldID = static_cast<std::int32_t>(rs.Get(0).AsInt());
    f.Caption = base::TrimSpace(rs.Get(1).AsText());
    f.FieldName = base::TrimSpace(rs.Get(2).AsText());
    f.FieldType = base::TrimSpace(rs.Get(3).AsText());
    if (f.FieldName.empty()) continue;
    cboField.AddItem(f.Caption.empty() ? f.FieldName : f.Caption);
    cboField.SetItemData(cboField.NewIndex(), static_cast<std::int64_t>(fields_.size()));
    fields_.push_back(std::move(f));
  }
  cboOperator.Clear();
  for (const FilterOperator& op : FilterOperators()) cboOperator.AddItem(op.Caption);
  cboOperator.SetListIndex(0);
  conditions_ = LoadConditions(conn_, listID_);
  ShowConditions();
  cboOperator_Click();
}

void frmFilter::cboOperator_Click() {
  int i = cboOperator.ListIndex();
  bool range = i >= 0 && std::string(FilterOperators()[static_cast<size_t>(i)].Code) == "between";
  txtValue2.SetEnabled(range);
  lblTo.SetEnabled(range);
  if (!range) txtValue2.SetText("");
}

void frmFilter::ShowConditions() {
  lstCondition.Clear();
  for (const StoredCondition& c : conditions_) lstCondition.AddItem(DescribeCondition(c));
}

void frmFilter::cmdAdd_Click() {
  if (cboField.ListIndex() < 0) return Say("请选择要筛选的字段。");
  if (cboOperator.ListIndex() < 0) return Say("请选择条件。");
  StoredCondition c = fields_[static_cast<size_t>(cboField.ItemData(cboField.ListIndex()))];
  const FilterOperator& op = FilterOperators()[static_cast<size_t>(cboOperator.ListIndex())];
  const bool range = std::string(op.Code) == "between";
  std::string v1 = base::TrimSpace(txtValue1.Text()), v2 = base::TrimSpace(txtValue2.Text());
  if (v1.empty() || (range && v2.empty())) return Say(range ? "请输入条件的两个值。" : "请输入条件的值。");
  for (const std::string* v : {&v1, &v2}) {
    if (v->find('`') != std::string::npos) return Say("条件的值不能包含字符“`”。");
    if (base::utf8::DbcsLength(*v) > 100) return Say("条件的值不能超过100个字符。");
  }
  const std::string like = op.Code;
  if (IsNumericFieldType(c.FieldType) && like != "like" && like != "like%") {
    for (const std::string* v : {&v1, &v2}) {
      if (!v->empty() && !IsNumberText(*v)) return Say("“" + c.Caption + "”只能输入数字。");
    }
  }
  if (base::EqualNoCase(c.FieldType, "DATE") && like != "like" && like != "like%") {
    for (const std::string* v : {&v1, &v2}) {
      if (!v->empty() && !base::IsDateText(*v)) return Say("请输入正确的日期，格式为YYYY-MM-DD。");
    }
  }
  c.Operator = op.Code;
  c.Value1 = v1;
  c.Value2 = range ? v2 : std::string();
  conditions_.push_back(std::move(c));
  ShowConditions();
  txtValue1.SetText("");
  txtValue2.SetText("");
}

void frmFilter::cmdDelete_Click() {
  int i = lstCondition.ListIndex();
  if (i < 0 || i >= static_cast<int>(conditions_.size())) return Say("请选择要删除的条件。");
  conditions_.erase(conditions_.begin() + i);
  ShowConditions();
}

void frmFilter::cmdClear_Click() {
  conditions_.clear();
  ShowConditions();
}

void frmFilter::cmdOK_Click() {
  try {
    conn_.BeginTrans();
    SaveConditions(conn_, listID_, conditions_);
    conn_.CommitTrans();
  } catch (const std::exception& e) {
    if (conn_.InTransaction()) {
      try {
        conn_.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    return Say(std::string("筛选条件保存失败：") + e.what(), 16);
  }
  accepted_ = true;
  Hide();
}

}  // namespace suite
