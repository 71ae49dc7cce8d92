// The reference lists of the list-reference boxes (ListText) and the date-range lists.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct Module;

// Where a reference list of a kind comes from.
struct ReferenceSource {
  int HostKind = 0;          // > 0: the host's ReferenceRecordset(HostKind); 0: Sql on the connection
  std::string Sql;           // the query (cursor type 3) when HostKind is 0
  std::string ShownColumns;  // "1,2,3" or "1,2" ("1,2,4" for kind 17)
  int Right = 0;             // the right that the edit items "<新增>", "<修改>", "<删除>" need; 0 none
  bool HideFourthColumn = false;  // kind 17: the box's column 3 gets width 0
};

// The source of reference-list kind 0..41; nothing for any other kind. receiptTypeID (kind 12) and
// category (kind 20) go into the statement; category with its apostrophes doubled.
std::optional<ReferenceSource> ReferenceListSource(int kind, std::int32_t receiptTypeID,
                                                   std::string_view category);

// The entries of a date-range list. "上期" is offered only when withLastPeriod; the combo-box order ends
// with "上周", ["上期"], "上月", "上季度", "去年初至去年今日", "自定义"; the ListText order ends with
// "上季度", "去年", "自定义", "去年初至去年今日".
std::vector<std::string> DateRangeEntries(bool withLastPeriod, bool forListText);
// Whether the current period is not the first one of the books (PeriodOfDate(StartDate) differs
// from CurrentYear, CurrentPeriod), so that "上期" exists.
bool OffersLastPeriod(const Module& m);

}  // namespace common
