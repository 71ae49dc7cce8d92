// The routines that work on the module's controls: the date-range and reference lists, the read-only
// state of a window, and keys sent to a control.
#pragma once
#include <cstdint>
#include <string_view>

namespace ui {
class ComboBox;
class Control;
class ListText;
}  // namespace ui

namespace common {

struct Module;

// Fills a date-range box. A combo box is cleared, gets the entries (DateRangeEntries) and selects the
// first; a ListText gets SeekCol "-1,1", its rows cleared, the entries as rows and row 0 chosen. "上期"
// only when the current period is not the first of the books.
void FillDateRangeList(const Module& m, ui::ComboBox& box);
void FillDateRangeList(const Module& m, ui::ListText& box);

// Fills a list-reference box with the reference list of a kind (ReferenceListSource): rows ID, code, name
// from its query or the host's reference list; unless hideEditItems, and when the operator holds the
// kind's right, the command entries "<新增>", "<修改>", "<删除>" follow. The row of selectID (> 0) is chosen.
// Every step ignores errors: a failing query leaves the box empty.
void FillReferenceList(const Module& m, ui::ListText& box, int kind, std::int64_t selectID,
                       bool hideEditItems, std::int32_t receiptTypeID = 0, std::string_view category = {});

// When the organization may not change data of the class ("业务": business data; "基础卡片": base cards;
// any other text counts as not editable), disables every control of the control's window except those
// tagged "1002", command buttons captioned "取消" and tab controls, which are enabled.
void DisableForReadOnly(const Module& m, ui::Control& control, std::string_view dataClass);

// SendKey to a control (through its window handle).
void SendKey(const Module& m, ui::Control& control, int virtualKey);

}  // namespace common
