#include "ui/ListText.h"

#include <algorithm>
#include <cstdlib>

#include "base/Text.h"
#include "ui/Keys.h"

namespace ui {
namespace {
const std::string kEmpty;

}  // namespace

std::vector<int> ListText::ParseCols(std::string_view text) {
  std::vector<int> cols;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string piece(base::TrimView(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (!piece.empty()) {
      char* end = nullptr;
      long v = std::strtol(piece.c_str(), &end, 10);
      if (*end == 0 && (v >= 1 || v == -1)) cols.push_back(static_cast<int>(v));
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cols;
}

void ListText::ClearRefer() {
  rows_.clear();
  listIndex_ = highlight_ = -1;
  dropped_ = false;
  Changed();
  choosing_ = true;
  TextBox::SetText("");
  choosing_ = false;
}

int ListText::AddRefer(std::string_view text) {
  return AddRefer(std::vector<std::string>{std::string(text)}, static_cast<int64_t>(rows_.size()));
}

int ListText::AddRefer(std::vector<std::string> columns) {
  int64_t id = columns.empty() ? 0 : std::strtoll(columns[0].c_str(), nullptr, 10);
  return AddRefer(std::move(columns), id);
}

int ListText::AddRefer(std::vector<std::string> columns, int64_t id) {
  rows_.push_back(Row{std::move(columns), id});
  Changed();
  return static_cast<int>(rows_.size()) - 1;
}

int64_t ListText::ReferID(int row) const {
  return row >= 0 && row < ReferCount() ? rows_[row].id : 0;
}

const std::string& ListText::ReferText(int row, int col) const {
  if (row < 0 || row >= ReferCount() || col < 1 || col > static_cast<int>(rows_[row].cols.size()))
    return kEmpty;
  return rows_[row].cols[col - 1];
}

std::vector<int> ListText::EffectiveTextCols() const {
  if (!textCols_.empty()) return textCols_;
  std::vector<int> cols = showCols_;
  if (cols.size() > 1) std::erase(cols, 1);
  return cols;
}

std::string ListText::EntryText(int row) const {
  if (row < 0 || row >= ReferCount()) return {};
  std::vector<int> cols = EffectiveTextCols();
  if (cols.empty()) {
    int n = static_cast<int>(rows_[row].cols.size());
    for (int c = n > 1 ? 2 : 1; c <= n; ++c) cols.push_back(c);
  }
  auto join = [&](const std::vector<int>& list) {
    std::string out;
    for (int c : list) {
      const std::string& t = ReferText(row, c);
      if (t.empty()) continue;
      if (!out.empty()) out += ' ';
      out += t;
    }
    return out;
  };
  std::string out = join(cols);
  // A row with fewer columns than listed (a command entry among ID, code, name rows) shows its own.
  const int widest = cols.empty() ? 1 : *std::max_element(cols.begin(), cols.end());
  if (out.empty() && static_cast<int>(rows_[row].cols.size()) < widest) out = join({1});
  return out;
}

int ListText::FindID(int64_t id) const {
  for (int i = 0; i < ReferCount(); ++i)
    if (rows_[i].id == id && !Command(i)) return i;
  return -1;
}

void ListText::SetShowCols(std::string_view cols) {
  showColsText_ = cols;
  showCols_ = ParseCols(cols);
  Changed();
}

void ListText::SetTextCols(std::string_view cols) {
  textColsText_ = cols;
  textCols_ = ParseCols(cols);
  Changed();
}

void ListText::SetSeekCol(std::string_view cols) {
  seekColText_ = cols;
  seekCols_ = ParseCols(cols);
  if (seekCols_.empty()) seekCols_ = {-1};
  Changed();
}

int ListText::ColWidth(int index) const {
  return index >= 0 && index < static_cast<int>(widths_.size()) ? widths_[index] : -1;
}

void ListText::SetColWidth(int index, int width) {
  if (index < 0) return;
  if (index >= static_cast<int>(widths_.size())) widths_.resize(index + 1, -1);
  Assign(widths_[index], width);
}

int ListText::Command(int row) const {
  if (row < 0 || row >= ReferCount()) return 0;
  std::string t = EntryText(row);
  if (t == "<新增>") return 1;
  if (t == "<修改>") return 2;
  if (t == "<删除>") return 3;
  return 0;
}

void ListText::Choose(int row) {
  choosing_ = true;
  listIndex_ = row;
  TextBox::SetText(EntryText(row));
  choosing_ = false;
  listIndex_ = row;
  if (highlight_ != row || dropped_) {
    highlight_ = row;
    dropped_ = false;
    Changed();
  }
  ItemChosen();
}

void ListText::ChooseRow(int row) {
  if (row < 0 || row >= ReferCount()) return;
  SetDroppedDown(false);
  switch (Command(row)) {
    case 1:
      AddCommand();
      return;
    case 2:
      EditCommand();
      return;
    case 3:
      DeleteCommand();
      return;
    default:
      Choose(row);
  }
}

void ListText::ReferRow(int row) {
  if (row == -1) {
    choosing_ = true;
    TextBox::SetText("");
    choosing_ = false;
    listIndex_ = highlight_ = -1;
    Changed();
    return;
  }
  ChooseRow(row);
}

bool ListText::ReferRowID(int64_t id) {
  int row = FindID(id);
  if (row < 0) return false;
  Choose(row);
  return true;
}

int ListText::FindMatch(std::string_view text, bool prefix) const {
  if (text.empty()) return -1;
  auto matches = [&](std::string_view value) {
    return prefix ? base::StartsWithNoCase(value, text) : base::CompareNoCase(value, text) == 0;
  };
  if (!prefix)
    for (int i = 0; i < ReferCount(); ++i)
      if (!Command(i) && matches(EntryText(i))) return i;
  for (int col : seekCols_)
    for (int i = 0; i < ReferCount(); ++i) {
      if (Command(i)) continue;
      if (matches(col == -1 ? EntryText(i) : ReferText(i, col))) return i;
    }
  return -1;
}

bool ListText::MatchText() {
  std::string text(base::TrimView(Text()));
  if (text.empty()) {
    listIndex_ = -1;
    return false;
  }
  if (listIndex_ >= 0 && EntryText(listIndex_) == Text()) return true;
  int row = FindMatch(text, false);
  if (row < 0) row = FindMatch(text, true);
  if (row >= 0) {
    Choose(row);
    return true;
  }
  listIndex_ = -1;
  SetDroppedDown(false);
  NotInList(text);
  return false;
}

void ListText::SetText(std::string_view text) {
  TextBox::SetText(text);
}

void ListText::TextChanged() {
  if (choosing_) return;
  const std::string& t = Text();
  if (!(listIndex_ >= 0 && EntryText(listIndex_) == t)) {
    listIndex_ = -1;
    for (int i = 0; i < ReferCount() && !t.empty(); ++i)
      if (!Command(i) && EntryText(i) == t) {
        listIndex_ = i;
        break;
      }
  }
  highlight_ = FindMatch(std::string(base::TrimView(t)), true);
  Changed();
}

void ListText::DefaultKeyDown(int keyCode, int shift) {
  switch (keyCode) {
    case vbKeyF4:
      dropped_ = !dropped_;
      return;
    case vbKeyEscape:
      dropped_ = false;
      return;
    case vbKeyReturn:
      if (dropped_ && highlight_ >= 0)
        ChooseRow(highlight_);
      else
        MatchText();
      dropped_ = false;
      return;
    case vbKeyUp:
    case vbKeyDown:
      if (keyCode == vbKeyDown && (shift & vbAltMask)) {
        dropped_ = !dropped_;
        return;
      }
      if (!dropped_ || ReferCount() == 0) return;
      if (keyCode == vbKeyUp)
        highlight_ = highlight_ <= 0 ? 0 : highlight_ - 1;
      else
        highlight_ = highlight_ < 0 ? 0 : std::min(highlight_ + 1, ReferCount() - 1);
      return;
    default:
      TextBox::DefaultKeyDown(keyCode, shift);
  }
}

void ListText::DefaultKeyPress(int keyAscii) {
  if (keyAscii == 13 || keyAscii == 27) return;
  TextBox::DefaultKeyPress(keyAscii);
  if (keyAscii == 8 || keyAscii >= 32) dropped_ = !Text().empty();
}

void ListText::FocusChanged(bool got) {
  if (got) return;
  SetDroppedDown(false);
  if (!base::TrimView(Text()).empty()) MatchText();
}

}  // namespace ui
