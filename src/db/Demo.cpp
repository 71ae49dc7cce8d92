/*
 * Fills a new, empty database with a reproducible demo data set: organizations, operators and
 * rights, periods, accounts, fixed-asset types, departments, locations, customers,
 * construction-cost items, a project classification with its ledger, imported final-account items
 * with asset details, and construction projects with contracts, payments and invoices. CreateDemo
 * checks the options, the schema and that Organization is empty, then runs a Generator inside a
 * transaction it opens itself unless the caller already has one. Generator::Run calls its steps in
 * a fixed order, because later steps read the maps earlier ones fill (orgs_, accounts_, costs_,
 * items_, balance_). Every random choice comes from one splitmix64 stream seeded from the options,
 * so the same seed, size and year give the same rows. Ledger amounts build up in memory through
 * Book and are written only after the projects have added their fund bookings.
 */
#include "db/Demo.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "db/Schema.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"

namespace db {
namespace {

// ---- Small helpers ----

// splitmix64: the same sequence on every platform, unlike the standard distributions.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // Each call first advances state_ by a fixed odd constant, then scrambles the result with two
  // xor-shift-multiply rounds and a final xor-shift.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Inclusive on both ends and needs hi >= lo. For example, Between(1, 100) takes Next() % 100,
  // giving 0..99, and adds 1.
  int64_t Between(int64_t lo, int64_t hi) { return lo + int64_t(Next() % uint64_t(hi - lo + 1)); }
  // True for `percent` of the 100 equally likely draws: Chance(15) holds when the draw is 1..15.
  // Chance(0) is never true and Chance(100) is always true.
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    // The vector must not be empty, since Between(0, -1) has no valid range.
    return v[size_t(Between(0, int64_t(v.size()) - 1))];
  }
  // k distinct indexes of 0..n-1 in ascending order.
  std::vector<int> Choose(int n, int k) {
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    // Partial Fisher–Yates shuffle. Position i swaps with a random position in i..n-1, so the
    // first k slots hold distinct indexes. Needs 0 <= k <= n. For example, Choose(5, 2) swaps
    // idx[0] with idx[Between(0, 4)] and idx[1] with idx[Between(1, 4)], then keeps and sorts
    // those two.
    for (int i = 0; i < k; ++i) std::swap(idx[i], idx[size_t(Between(i, n - 1))]);
    idx.resize(size_t(k));
    std::sort(idx.begin(), idx.end());
    return idx;
  }

 private:
  // The only state. Every value the generator produces depends on the order of draws, so adding,
  // removing or reordering one draw changes all later data for the same seed.
  uint64_t state_;
};

// A text literal: apostrophes doubled; an empty text is stored as a single blank.
std::string Q(std::string_view s) {
  if (s.empty()) return "' '";
  std::string out = "'";
  for (char c : s) {
    out += c;
    // Each apostrophe is written twice so it stays inside the SQL literal: a'b becomes 'a''b'.
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// Unquoted SQL number. Bools also pass through it and become 1 or 0.
std::string N(int64_t v) {
  return std::to_string(v);
}

// An amount in cents as exact decimal text with two places.
std::string M(int64_t cents) {
  std::string sign = cents < 0 ? "-" : "";
  // The sign is kept apart so that small negatives read correctly: -12345 becomes "-123.45" and 7
  // becomes "0.07".
  int64_t a = cents < 0 ? -cents : cents;
  std::string frac = std::to_string(a % 100);
  if (frac.size() < 2) frac = "0" + frac;
  return sign + std::to_string(a / 100) + "." + frac;
}

int DaysIn(int year, int month) {
  // Month must be 1..12. Gregorian leap rule: 2000 has a 29-day February, 1900 does not.
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string Date(int year, int month, int day) {
  char buf[32];
  // Zero-padded YYYY-MM-DD. Comparing these strings orders them by date, which the date sort in
  // Projects and the opening-date test in Ledger rely on.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

std::string Segment(int n, int width) {
  std::string s = std::to_string(n);
  while (int(s.size()) < width) s = "0" + s;
  return s;
}

int Digits(int n) {
  // Count of decimal digits of a non-negative n: 40 gives 2, 120 gives 3.
  return int(std::to_string(n).size());
}

// Splits total cents into parts by weights; the last part takes what is left, so the parts add up.
std::vector<int64_t> Split(int64_t total, const std::vector<int>& weights) {
  // The weights must sum to more than zero whenever there are two or more of them. Each part but
  // the last is truncated. For example, Split(1000, {1, 2, 3}) gives 166 and 333, and the last
  // part is 1000 - 499 = 501. A single weight returns the whole total as one part.
  int sum = 0;
  for (int w : weights) sum += w;
  std::vector<int64_t> parts;
  int64_t used = 0;
  for (size_t i = 0; i + 1 < weights.size(); ++i) {
    int64_t p = total * weights[i] / sum;
    parts.push_back(p);
    used += p;
  }
  parts.push_back(total - used);
  return parts;
}

// "（二期）" for the second round of a name pool, and so on.
std::string Round(int round) {
  static const char* kNumerals[] = {"", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  // Round 0 adds no suffix. Rounds 1..9 use the numerals listed for the second to tenth rounds.
  // From round 10 on, the suffix is the decimal number round + 1, so round 10 gives 11.
  if (round == 0) return "";
  return "（" + (round < 10 ? std::string(kNumerals[round]) : std::to_string(round + 1)) + "期）";
}

std::string Stem(const std::string& name, std::string_view suffix) {
  // The suffix is removed only when the name is strictly longer than it, so a name equal to the
  // suffix comes back whole. Sizes are in bytes of the UTF-8 text.
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return name.substr(0, name.size() - suffix.size());
  }
  return name;
}

// ---- Vocabulary ----

// How a detail item of the classification is booked, and what asset it becomes.
enum class Kind { Building, Equipment, Office, Outdoor, ManagementFee, Interest, None };

// One ledger booking rule for a Kind: the BuildCost code whose linked account is debited, and the
// range in whole yuan of the total booked there.
struct CostShare {
  const char* costCode;  // construction-cost item
  int64_t minYuan, maxYuan;
};

// Kind::None has no shares, so grouping rows get neither ledger lines nor asset details. Every
// code given here must be a leaf seeded in BuildCosts, or Cost throws.
std::vector<CostShare> SharesOf(Kind k) {
  switch (k) {
    case Kind::Building:
      return {{"01-01", 800000, 5000000}, {"01-02", 100000, 800000}};
    case Kind::Equipment:
      return {{"02-01", 50000, 900000}, {"01-02", 5000, 80000}};
    case Kind::Office:
      return {{"02-02", 20000, 200000}};
    case Kind::Outdoor:
      return {{"01-01", 200000, 1500000}, {"01-02", 30000, 300000}};
    case Kind::ManagementFee:
      return {{"03-01", 50000, 400000}, {"03-03", 80000, 600000}};
    case Kind::Interest:
      return {{"03-02", 100000, 900000}};
    case Kind::None:
      break;
  }
  return {};
}

// Total-project names repeat every ten; Round tells the repeats apart.
const std::vector<std::string> kTotalNames = {
    "综合办公楼工程", "生产车间扩建工程", "仓储物流中心工程",   "职工宿舍楼工程", "110千伏变电站工程",
    "污水处理站工程", "研发中心大楼工程", "厂区道路及管网工程", "锅炉房改造工程", "食堂及活动中心工程"};
const std::vector<std::string> kBuildingSystems = {"电梯系统", "中央空调系统", "消防系统", "给排水系统",
                                                   "楼宇智能化系统"};
const std::vector<std::string> kProductionEquipment = {"数控加工中心", "桥式起重机", "空气压缩机组",
                                                       "变配电设备", "自动化生产线"};
const std::vector<std::string> kSides = {"东侧", "西侧", "北侧", "南侧"};
const std::vector<std::string> kProjectNames = {
    "科研综合楼建设项目", "生产基地二期建设项目", "物流仓储中心建设项目", "职工周转房建设项目",
    "厂区供电改造项目",   "环保设施升级项目",     "信息化平台建设项目",   "厂区绿化及道路项目"};

// `category` must equal the category of at least one active customer, because CustomerOf picks
// from that set.
struct SubProject {
  const char* name;
  const char* contract;  // contract name suffix
  const char* category;  // customer category of the partner
  int64_t minYuan, maxYuan;
};
const std::vector<SubProject> kSubProjects = {
    {"土建工程", "土建施工合同", "施工单位", 1000000, 8000000},
    {"安装工程", "设备安装合同", "施工单位", 300000, 2000000},
    {"设备采购", "设备采购合同", "供应商", 200000, 3000000},
    {"室外工程", "室外工程施工合同", "施工单位", 200000, 1500000},
    {"设计及监理", "勘察设计合同", "设计监理", 100000, 800000},
};

struct CustomerSeed {
  const char* name;
  const char* category;
};
// Customers marks the last entry inactive. It is left out of customers_ but its name still goes
// into customerNames_.
const std::vector<CustomerSeed> kCustomers = {
    {"华远建筑工程有限公司", "施工单位"}, {"宏达安装工程有限公司", "施工单位"},
    {"金桥市政工程有限公司", "施工单位"}, {"鑫源钢结构有限公司", "施工单位"},
    {"永安电力工程有限公司", "施工单位"}, {"恒信消防工程有限公司", "施工单位"},
    {"中科机电设备有限公司", "供应商"},   {"东方电梯有限公司", "供应商"},
    {"长城空调设备有限公司", "供应商"},   {"立信起重机械有限公司", "供应商"},
    {"博远智能科技有限公司", "供应商"},   {"国泰办公家具有限公司", "供应商"},
    {"天宇建筑设计研究院", "设计监理"},   {"正衡工程监理有限公司", "设计监理"},
    {"新华勘察测绘有限公司", "设计监理"}, {"海纳环保工程有限公司", "施工单位"},
};

// ---- The generator ----

struct CostItem {
  // id is the BuildCost ID, account is the ID of its linked account, and active is false when the
  // row is written inactive.
  int64_t id;
  std::string code;
  int64_t account;
  bool active;
};

struct Item {  // a classification row
  int64_t id;
  std::string code, name;
  int level;
  bool detail;
  int type;  // project type it is imported with: 1 total, 2 single item, 3 asset, 4 expense
  Kind kind;
  // Every ledger line, ProjFinal row and asset detail of this item carries this organization.
  int64_t owner;  // organization whose books carry it
  // Only imported items get ProjFinal rows, cards and asset details.
  bool imported;
};

// Comparing all four fields in order makes ledger_ hold one row per organization, account, item
// and date. Bank and fund lines use item 0.
struct LedgerKey {
  int64_t org, account, item;
  std::string date;
  bool operator<(const LedgerKey& o) const {
    return std::tie(org, account, item, date) < std::tie(o.org, o.account, o.item, o.date);
  }
};
struct LedgerSums {
  // All in cents.
  int64_t postedDebit = 0, unpostedDebit = 0, postedCredit = 0, unpostedCredit = 0;
};

class Generator {
 public:
  // conn is held by reference and must outlive the generator.
  Generator(sql::Connection& conn, const DemoOptions& o)
      : conn_(conn), rng_(o.seed), size_(o.size), year_(o.year) {}

  // The order matters. orgs_ and accounts_ feed nearly every later step. Ledger must run before
  // ImportedItems, because AssetDetails reads balance_. Projects must run before WriteLedger,
  // because it books fund lines. LastIDs runs last, so its MAX values see every row.
  void Run() {
    Organizations();
    Operators();
    Periods();
    Accounts();
    FixedTypes();
    Departments();
    Locations();
    Customers();
    for (int64_t org : orgs_) BuildCosts(org);
    Classification();
    Ledger();
    ImportedItems();
    // The second argument is true only for the last organization, which gets the one inactive
    // sub-project.
    for (size_t k = 0; k < orgs_.size(); ++k) Projects(orgs_[k], k + 1 == orgs_.size());
    WriteLedger();
    Settings();
    LastIDs();
  }

 private:
  sql::Connection& conn_;
  Random rng_;
  int size_;
  int year_;
  // Last ID handed out per table name. The database starts empty, so each table's IDs begin at 1.
  std::map<std::string, int64_t> ids_;
  // Index 0 is the head office and 1 and 2 are the branches; Accounts refers to orgs_[2].
  std::vector<int64_t> orgs_;                               // head office first
  std::map<std::string, int64_t> accounts_;                 // code -> ID
  std::map<std::string, int64_t> fixedTypes_;               // code -> ID
  std::vector<int64_t> departments_, locations_;            // leaf, active rows
  std::vector<std::pair<int64_t, std::string>> customers_;  // ID, category (active only)
  std::vector<std::string> customerNames_;
  std::vector<int64_t> payers_;
  // Holds only leaf cost items, including the inactive one; ImportedItems skips that one.
  std::map<int64_t, std::vector<CostItem>> costs_;  // per organization: its detail cost items
  std::vector<Item> items_;
  std::map<LedgerKey, LedgerSums> ledger_;
  // Net debit minus credit over posted and unposted lines alike. Only lines with a classification
  // item are counted.
  std::map<std::tuple<int64_t, int64_t, int64_t>, int64_t> balance_;  // org, item, account -> cents
  // Shared by all organizations, so contract and book numbers never repeat within the demo.
  int contractSerial_ = 0, bookSerial_ = 0;

  // A missing map entry starts at 0, so the first ID of a table is 1.
  int64_t NewID(const std::string& table) { return ++ids_[table]; }

  // The values must already be SQL literals (from Q, N or M, or raw digits), in the same count and
  // order as the columns. Nothing is quoted here.
  void Insert(std::string_view table, std::string_view columns, const std::vector<std::string>& values) {
    std::string s;
    s.reserve(256);
    s += "INSERT INTO ";
    s += table;
    s += " (";
    s += columns;
    s += ") VALUES (";
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) s += ',';
      s += values[i];
    }
    s += ')';
    conn_.Execute(s);
  }

  std::string RandomDate(int fromMonth = 1, int toMonth = 12) {
    int m = int(rng_.Between(fromMonth, toMonth));
    // The day is drawn within the chosen month's length, so dates are always valid.
    return Date(year_, m, int(rng_.Between(1, DaysIn(year_, m))));
  }
  // Takes bounds in whole yuan and returns cents drawn uniformly: Yuan(10, 20) gives 1000..2000.
  int64_t Yuan(int64_t lo, int64_t hi) { return rng_.Between(lo * 100, hi * 100); }

  void Book(int64_t org, int64_t account, int64_t item, const std::string& date, int64_t debit,
            int64_t credit, bool posted) {
    // The map entry is created at zero on first use of a key.
    LedgerSums& s = ledger_[{org, account, item, date}];
    (posted ? s.postedDebit : s.unpostedDebit) += debit;
    (posted ? s.postedCredit : s.unpostedCredit) += credit;
    // Lines with item 0 (bank and fund) only reach ledger_.
    if (item != 0) balance_[{org, item, account}] += debit - credit;
  }

  // ---- Host tables ----

  void Organizations() {
    struct {
      const char* code;
      const char* name;
      int parent;  // index into orgs_, -1 for the top
    } seeds[] = {{"01", "华建实业集团总部", -1},
                 {"01-01", "华建实业集团第一分公司", 0},
                 {"01-02", "华建实业集团第二分公司", 0}};
    // A parent must come before its children, since its ID is read from orgs_ by index.
    for (const auto& s : seeds) {
      int64_t id = NewID("Organization");
      // The top is written at level 1 as not detail; the branches at level 2 as detail.
      bool top = s.parent < 0;
      Insert("Organization",
             "lngOrganizationID,strOrganizationCode,strOrganizationName,lngParentID,intLevel,blnIsDetail,"
             "blnIsInActive",
             {N(id), Q(s.code), Q(s.name), N(top ? 0 : orgs_[size_t(s.parent)]), N(top ? 1 : 2),
              N(top ? 0 : 1), "0"});
      orgs_.push_back(id);
    }
  }

  void Operators() {
    // Every right number the module and the host's cards ask for.
    std::vector<int> all;
    // The administrator gets every number in `all` and the clerk only the subset in `clerk`; each
    // number becomes one OperatorRight row.
    for (int r = 10; r <= 25; ++r) all.push_back(r);
    all.push_back(496);
    all.push_back(507);
    for (int r = 1600; r <= 1615; ++r) all.push_back(r);
    std::vector<int> clerk = {10, 11, 1600, 1601, 1602, 1603, 1604, 1605};
    struct {
      const char* code;
      const char* name;
      const std::vector<int>* rights;
    } seeds[] = {{"001", "系统管理员", &all}, {"002", "张会计", &clerk}};
    for (const auto& s : seeds) {
      int64_t id = NewID("Operator");
      Insert("Operator", "lngOperatorID,strOperatorCode,strOperatorName,blnIsInActive",
             {N(id), Q(s.code), Q(s.name), "0"});
      for (int r : *s.rights) Insert("OperatorRight", "lngOperatorID,lngRightID", {N(id), N(r)});
    }
  }

  void Periods() {
    // Twelve monthly periods of year_, each ending on the month's last day.
    for (int m = 1; m <= 12; ++m) {
      Insert("Period", "intYear,intPeriod,strStartDate,strEndDate",
             {N(year_), N(m), Q(Date(year_, m, 1)), Q(Date(year_, m, DaysIn(year_, m)))});
    }
  }

  void Accounts() {
    struct {
      const char* code;
      const char* name;
      bool class2;
      bool detail;
    } seeds[] = {
        {"1001", "库存现金", false, true},          {"1002", "银行存款", false, true},
        {"1601", "固定资产", false, true},          {"1602", "累计折旧", false, true},
        {"1604", "在建工程", false, false},         {"160401", "建筑安装工程投资", false, false},
        {"16040101", "建筑工程", true, true},       {"16040102", "安装工程", true, true},
        {"160402", "设备投资", false, false},       {"16040201", "需安装设备", true, true},
        {"16040202", "不需安装设备", true, true},   {"160403", "待摊投资", false, false},
        {"16040301", "建设单位管理费", true, true}, {"16040302", "借款费用", true, true},
        {"16040303", "勘察设计费", true, true},     {"16040304", "土地征用及迁移补偿费", true, true},
        {"160404", "其他投资", true, true},         {"1701", "无形资产", false, true},
        {"1801", "长期待摊费用", false, true},      {"2202", "应付账款", false, true},
        {"2501", "长期借款", false, true},          {"3101", "上级拨入资金", false, true},
    };
    for (const auto& s : seeds) {
      int64_t id = NewID("Account");
      // Level follows code length in steps of two characters: "1604" is 1, "160401" is 2, and
      // "16040101" gives (8-4)/2+1 = 3.
      int level = int(std::string(s.code).size() - 4) / 2 + 1;
      Insert("Account",
             "lngAccountID,strAccountCode,strAccountName,blnIsClass2,intLevel,blnIsDetail,blnIsInActive",
             {N(id), Q(s.code), Q(s.name), N(s.class2), N(level), N(s.detail), "0"});
      // Later steps look account IDs up by code here. The AccountEx row below reuses the ID of
      // 160404 and needs orgs_ filled.
      accounts_[s.code] = id;
    }
    // The second branch keeps its own name for one account.
    Insert("AccountEx",
           "lngAccountID,strAccountCode,strAccountName,blnIsClass2,intLevel,blnIsDetail,blnIsInActive,"
           "lngOrganizationID",
           {N(accounts_["160404"]), Q("160404"), Q("其他投资（二分公司）"), "1", "2", "1", "0", N(orgs_[2])});
  }

  void FixedTypes() {
    struct {
      const char* code;
      const char* name;
      bool detail;
      const char* manner;
      const char* prefix;
    } seeds[] = {
        {"01", "房屋及建筑物", false, "1", "FW"}, {"01-01", "房屋", true, "2", ""},
        {"01-02", "构筑物", true, "2", ""},       {"02", "机器设备", false, "1", "JQ"},
        {"02-01", "通用设备", true, "2", ""},     {"02-02", "专用设备", true, "2", ""},
        {"02-03", "电气设备", true, "2", ""},     {"03", "运输设备", true, "1", "YS"},
        {"04", "办公设备", false, "0", ""},       {"04-01", "电子设备", true, "1", "DZ"},
        {"04-02", "家具用具", true, "0", ""},
    };
    // All types book to 1601 and depreciate to 1602. Codes longer than two characters are level 2.
    for (const auto& s : seeds) {
      int64_t id = NewID("FixedType");
      std::string code = s.code;
      Insert("FixedType",
             "lngFixedTypeID,strFixedTypeCode,strFixedTypeName,intLevel,blnIsDetail,blnIsInActive,"
             "lngFixedAccountID,"
             "lngDeprectionAccountID,strCodeManner,strPrefix,intOrderDec",
             {N(id), Q(code), Q(s.name), N(code.size() > 2 ? 2 : 1), N(s.detail), "0", N(accounts_["1601"]),
              N(accounts_["1602"]), Q(s.manner), Q(s.prefix), "4"});
      // AssetDetails looks types up by these codes, so every type code it uses must be seeded
      // above.
      fixedTypes_[code] = id;
    }
  }

  // A coded tree of (code, name) rows where a code with a child is not a leaf.
  template <class Emit>
  void Tree(const std::vector<std::pair<const char*, const char*>>& rows, Emit emit) {
    for (const auto& [code, name] : rows) {
      std::string c = code;
      bool leaf = true;
      for (const auto& other : rows) {
        std::string o = other.first;
        // The trailing "-" keeps "01" from counting "010" as its child. Each row scans all rows,
        // so the cost is quadratic in the row count.
        if (o.size() > c.size() && o.compare(0, c.size() + 1, c + "-") == 0) leaf = false;
      }
      emit(c, std::string(name), leaf);
    }
  }

  void Departments() {
    Tree({{"01", "综合管理部"},
          {"01-01", "行政办公室"},
          {"01-02", "财务部"},
          {"02", "工程管理部"},
          {"03", "生产部"},
          {"03-01", "一车间"},
          {"03-02", "二车间"},
          {"04", "后勤保障部"},
          {"05", "原基建办公室"}},
         [&](const std::string& code, const std::string& name, bool leaf) {
           int64_t id = NewID("Department");
           // Code 05 is written inactive.
           bool inactive = code == "05";
           Insert("Department",
                  "lngDepartmentID,strDepartmentCode,strDepartmentName,blnIsDetail,blnIsInActive",
                  {N(id), Q(code), Q(name), N(leaf), N(inactive)});
           // Only active leaves are collected, so asset details never point at a group or an
           // inactive department.
           if (leaf && !inactive) departments_.push_back(id);
         });
  }

  void Locations() {
    Tree({{"01", "总部园区"},
          {"01-01", "办公区"},
          {"01-02", "生产区"},
          {"01-03", "仓储区"},
          {"02", "东区厂区"},
          {"03", "西区仓库"}},
         [&](const std::string& code, const std::string& name, bool leaf) {
           int64_t id = NewID("Location");
           Insert("Location", "lngLocationID,strLocationCode,strLocationName,blnIsDetail,blnIsInActive",
                  {N(id), Q(code), Q(name), N(leaf), "0"});
           if (leaf) locations_.push_back(id);
         });
  }

  void Customers() {
    for (size_t i = 0; i < kCustomers.size(); ++i) {
      int64_t id = NewID("Customer");
      bool inactive = i + 1 == kCustomers.size();  // a former partner
      Insert(
          "Customer", "lngCustomerID,strCustomerCode,strCustomerName,blnIsInActive,strCategory",
          {N(id), Q(Segment(int(i) + 1, 4)), Q(kCustomers[i].name), N(inactive), Q(kCustomers[i].category)});
      if (!inactive) customers_.push_back({id, kCustomers[i].category});
      customerNames_.push_back(kCustomers[i].name);
    }
    for (const char* name : {"自筹资金", "财政拨款", "银行贷款"}) {
      int64_t id = NewID("PayCustomer");
      Insert("PayCustomer", "lngPayCustomerID,strPayCustomerName", {N(id), Q(name)});
      payers_.push_back(id);
    }
  }

  int64_t CustomerOf(const std::string& category) {
    std::vector<int64_t> fit;
    // Only active customers are candidates. Pick needs at least one match per category.
    for (const auto& [id, cat] : customers_) {
      if (cat == category) fit.push_back(id);
    }
    return rng_.Pick(fit);
  }

  void BuildCosts(int64_t org) {
    struct {
      const char* code;
      const char* name;
      const char* account;  // for leaves
      bool active;
    } seeds[] = {
        {"01", "建筑安装工程投资", "", true},
        {"01-01", "建筑工程", "16040101", true},
        {"01-02", "安装工程", "16040102", true},
        {"02", "设备投资", "", true},
        {"02-01", "需安装设备", "16040201", true},
        {"02-02", "不需安装设备", "16040202", true},
        {"03", "待摊投资", "", true},
        {"03-01", "建设单位管理费", "16040301", true},
        {"03-02", "借款费用", "16040302", true},
        {"03-03", "勘察设计费", "16040303", true},
        {"03-04", "土地征用及迁移补偿费", "16040304", false},
        {"04", "其他投资", "160404", true},
    };
    for (const auto& s : seeds) {
      int64_t id = NewID("BuildCost");
      std::string code = s.code;
      // A row is a leaf exactly when it names an account; group rows have an empty account text.
      bool leaf = *s.account != 0;
      Insert("BuildCost",
             "lngBuildCostID,strBuildCostCode,strBuildCostName,blnIsDetail,blnIsInActive,lngOrganizationID,"
             "intLevel",
             {N(id), Q(code), Q(s.name), N(leaf), N(!s.active), N(org), N(code.size() > 2 ? 2 : 1)});
      if (leaf) {
        Insert("BuildCostAccount", "lngBuildCostID,lngAccountID", {N(id), N(accounts_[s.account])});
        costs_[org].push_back({id, code, accounts_[s.account], s.active});
      }
    }
  }

  const CostItem& Cost(int64_t org, const std::string& code) {
    // Linear search among the organization's leaves. It returns a reference into costs_, which no
    // step after BuildCosts changes.
    for (const CostItem& c : costs_[org]) {
      if (c.code == code) return c;
    }
    throw sql::Error("demo: no construction-cost item " + code);
  }

  // ---- Project classification ----

  void AddItem(const std::string& code, const std::string& name, bool detail, int type, Kind kind,
               int64_t owner, bool imported) {
    // Level is one more than the number of dashes: "03-03-01-02" is level 4.
    int level = 1 + int(std::count(code.begin(), code.end(), '-'));
    int64_t id = NewID("Class2");
    Insert("Class2", "lngClassID,strClassCode,strClassName,intLevel,blnIsDetail,blnIsInActive",
           {N(id), Q(code), Q(name), N(level), N(detail), "0"});
    items_.push_back({id, code, name, level, detail, type, kind, owner, imported});
  }

  // 4 total projects per size step; organization k imports the k-th run of `size` of them, the last run
  // stays unimported (and is booked by the head office) so that the import window has candidates.
  void Classification() {
    // For example, size 30 gives 120 totals, so codes have 3 digits; fewer than 100 totals still
    // get 2-digit codes.
    int totals = 4 * size_;
    int width = std::max(2, Digits(totals));
    for (int t = 0; t < totals; ++t) {
      // With size 2: t 0–1 go to the head office, 2–3 to the first branch, 4–5 to the second
      // branch, and 6–7 are the unimported run owned by the head office.
      int run = t / size_;
      bool imported = run < int(orgs_.size());
      int64_t owner = imported ? orgs_[size_t(run)] : orgs_[0];
      // t = 10 reuses the first name with the round-1 suffix.
      std::string name = kTotalNames[size_t(t) % kTotalNames.size()] + Round(t / int(kTotalNames.size()));
      std::string stem = Stem(kTotalNames[size_t(t) % kTotalNames.size()], "工程");
      std::string c = Segment(t + 1, width);
      AddItem(c, name, false, 1, Kind::None, owner, imported);

      // Main building with its systems.
      AddItem(c + "-01", "主体建筑工程", false, 2, Kind::None, owner, imported);
      AddItem(c + "-01-01", stem + "主体结构", true, 3, Kind::Building, owner, imported);
      // Starts at 1 because -01-01 is the main structure, so the systems take -01-02 onward.
      int n = 1;
      // One to three distinct systems, in the order of the list.
      for (int i : rng_.Choose(int(kBuildingSystems.size()), int(rng_.Between(1, 3)))) {
        AddItem(c + "-01-" + Segment(++n, 2), kBuildingSystems[size_t(i)], true, 3, Kind::Equipment, owner,
                imported);
      }
      // Outdoor works, a single-item project without assets of its own below it.
      AddItem(c + "-02", "室外配套工程", true, 2, Kind::Outdoor, owner, imported);
      // Equipment: a group of production equipment and the office equipment.
      AddItem(c + "-03", "设备购置及安装", false, 2, Kind::None, owner, imported);
      AddItem(c + "-03-01", "生产设备", false, 3, Kind::None, owner, imported);
      n = 0;
      // Two or three distinct production machines, numbered from -03-01-01.
      for (int i : rng_.Choose(int(kProductionEquipment.size()), int(rng_.Between(2, 3)))) {
        AddItem(c + "-03-01-" + Segment(++n, 2), kProductionEquipment[size_t(i)], true, 3, Kind::Equipment,
                owner, imported);
      }
      AddItem(c + "-03-02", "办公设备", true, 3, Kind::Office, owner, imported);
      // Comprehensive costs.
      AddItem(c + "-04", "建设单位管理费", true, 4, Kind::ManagementFee, owner, imported);
      AddItem(c + "-05", "建设期借款利息", true, 4, Kind::Interest, owner, imported);
    }
  }

  // Ledger lines of every booked item: a few debits in the year (an opening balance for buildings), now
  // and then a small reversal, each against the bank.
  void Ledger() {
    int64_t bank = accounts_["1002"];
    // Buildings open with a line dated the last day of the previous year.
    std::string opening = Date(year_ - 1, 12, 31);
    for (const Item& item : items_) {
      for (const CostShare& share : SharesOf(item.kind)) {
        // The owner's own cost item decides which account is debited.
        int64_t account = Cost(item.owner, share.costCode).account;
        int64_t total = Yuan(share.minYuan, share.maxYuan);
        // One to five percent of the total, in whole yuan. For example, 1234567 cents: /100 gives
        // 12345, ×3 gives 37035, /100 gives 370, and ×100 gives 37000 cents.
        int64_t reversal = rng_.Chance(15) ? total / 100 * rng_.Between(1, 5) / 100 * 100 : 0;
        int lines = int(rng_.Between(2, 5));
        std::vector<int> weights;
        for (int i = 0; i < lines; ++i) weights.push_back(int(rng_.Between(1, 10)));
        // The lines add up to total plus reversal, so after the reversal credit the item's net
        // debit is exactly total.
        std::vector<int64_t> parts = Split(total + reversal, weights);
        for (int i = 0; i < lines; ++i) {
          std::string date = (i == 0 && item.kind == Kind::Building) ? opening : RandomDate();
          // Opening lines are always posted; the others are posted 80% of the time.
          bool posted = date == opening || rng_.Chance(80);
          Book(item.owner, account, item.id, date, parts[size_t(i)], 0, posted);
          // Each debit has a bank credit of the same amount, so both sides balance.
          Book(item.owner, bank, 0, date, 0, parts[size_t(i)], posted);
        }
        if (reversal) {
          // The reversal falls in July to December and is always posted; the bank takes the
          // matching debit.
          std::string date = RandomDate(7, 12);
          Book(item.owner, account, item.id, date, 0, reversal, true);
          Book(item.owner, bank, 0, date, reversal, 0, true);
        }
      }
    }
  }

  void WriteLedger() {
    // One AccountDaily row per key, in key order. Cents are written as decimal text through M.
    for (const auto& [k, s] : ledger_) {
      Insert("AccountDaily",
             "lngSourceOrganizationID,lngAccountID,lngClassID2,strDate,dblPostedDebit,dblUnPostedDebit,"
             "dblPostedCredit,dblUnPostedCredit",
             {N(k.org), N(k.account), N(k.item), Q(k.date), M(s.postedDebit), M(s.unpostedDebit),
              M(s.postedCredit), M(s.unpostedCredit)});
    }
  }

  // ---- Imported final-account items ----

  void ImportedItems() {
    for (const Item& item : items_) {
      if (!item.imported) continue;
      int64_t org = item.owner;
      // Every imported row gets a ProjFinal line, group rows included.
      Insert("ProjFinal", "lngClassID2,bytProjectType,lngOrganizationID", {N(item.id), N(item.type), N(org)});
      // As the import writes them: one line per active detail cost item, both flags and type 1; the
      // accountant has then typed the loan-interest items as financial expense (type 2), so that a run
      // apportions both kinds of expense.
      const char* expenseType = item.kind == Kind::Interest ? "2" : "1";
      // Only the owner's active leaf cost items get lines.
      for (const CostItem& cost : costs_[org]) {
        if (!cost.active) continue;
        Insert("ProjFinalCost",
               "lngClassID2,lngBuildCostID,dblBudgetaryAmount,blnIsBuild,blnIsAccount,bytType,dblAmount,"
               "dblAppoAmount,dblAppoBuildAmount",
               {N(item.id), N(cost.id), "0", "1", "1", expenseType, "0", "0", "0"});
      }
      // Type 1 items get a property card.
      if (item.type == 1) CardOfTotal(item);
      // Only detail rows of types 2 and 3 get asset details, so the type-4 expense rows never do.
      if (item.detail && (item.type == 2 || item.type == 3)) AssetDetails(item);
    }
  }

  // The property card of a total project: general data, design estimate, financial figures, indicators.
  void CardOfTotal(const Item& item) {
    int64_t org = item.owner;
    std::string id = N(item.id);
    int64_t area = rng_.Between(30, 200) * 100;
    // Completed area falls short of design area by at most 2%: area 5000 gives 4900..5000.
    int64_t built = area - rng_.Between(0, area / 50);
    // Updates the ProjFinal row that ImportedItems inserted just before calling this, so that
    // insert must come first.
    conn_.Execute("UPDATE ProjFinal SET strItemProperty = '新建', strProjectFinalName = " + Q(item.name) +
                  ", strAddress = " + Q("江苏省南京市江宁区科学园路" + N(rng_.Between(1, 300)) + "号") +
                  ", dblDesignArea = " + N(area) + ", dblArea = " + N(built) +
                  ", strProductivityName = '建筑面积', strDesignAbility = " + Q(N(area) + "平方米") +
                  ", strAbility = " + Q(N(built) + "平方米") + ", strBuildBeginDate1 = " +
                  Q(Date(year_ - 1, 3, 1)) + ", strBuildEndDate1 = " + Q(Date(year_, 10, 31)) +
                  ", strBuildBeginDate2 = " + Q(Date(year_ - 1, 3, int(rng_.Between(5, 28)))) +
                  ", strBuildEndDate2 = " + Q(Date(year_, 11, int(rng_.Between(1, 30)))) +
                  " WHERE lngClassID2 = " + id + " AND lngOrganizationID = " + N(org));
    int64_t approved = rng_.Between(800, 3000);  // in ten thousand yuan
    // Two estimate rows: the approved amount, then an adjustment with an increase and a decrease.
    Insert("ProjFinalDesg", "lngClassID2,strCDN,dblPass,dblAdd,dblDec,lngOrganizationID",
           {id, Q("市发改委 发改投资〔" + N(year_ - 2) + "〕" + N(rng_.Between(10, 300)) + "号 批准概算"),
            N(approved), "0", "0", N(org)});
    Insert("ProjFinalDesg", "lngClassID2,strCDN,dblPass,dblAdd,dblDec,lngOrganizationID",
           {id, Q("市发改委 发改投资〔" + N(year_ - 1) + "〕" + N(rng_.Between(10, 300)) + "号 调整概算"),
            "0", N(rng_.Between(20, 200)), N(rng_.Between(0, 50)), N(org)});
    for (const char* name : {"交付使用资产", "待核销基建支出", "转出投资"}) {
      Insert("ProjFinalAcnt", "lngClassID2,strItemName,dblAmount,lngOrganizationID",
             {id, Q(name), M(Yuan(10000, 5000000)), N(org)});
    }
    Insert("ProjFinalTag", "lngClassID2,strName,strUnit,dblQuantity,dblPrice,lngOrganizationID",
           {id, Q("建筑面积"), Q("平方米"), N(built), M(Yuan(2500, 6000)), N(org)});
    Insert("ProjFinalTag", "lngClassID2,strName,strUnit,dblQuantity,dblPrice,lngOrganizationID",
           {id, Q("单位造价"), Q("元/平方米"), "1", M(Yuan(2500, 6000)), N(org)});
  }

  // Asset details that add up, per cost item, to the item's book balance, so the final accounts can run.
  void AssetDetails(const Item& item) {
    int64_t org = item.owner;
    int row = 0;
    for (const CostShare& share : SharesOf(item.kind)) {
      const CostItem& cost = Cost(org, share.costCode);
      // operator[] adds a zero entry when the item has no booking on that account, and such
      // entries are skipped.
      int64_t balance = balance_[{org, item.id, cost.account}];
      // No detail row is written for a share whose balance is zero or negative.
      if (balance <= 0) continue;
      struct Part {
        std::string name, type, style, unit;
        int quantity;
        int weight;
      };
      std::vector<Part> parts;
      // Shares on the installation cost item (01-02) produce installation parts.
      bool install = std::string(share.costCode) == "01-02";
      switch (item.kind) {
        case Kind::Building:
          parts = {{item.name + (install ? "水电安装" : ""), "01-01", "框架结构", "项", 1, 1}};
          break;
        case Kind::Outdoor:
          parts = {{install ? "室外管网" : "厂区道路及场地", "01-02", install ? "DN300" : "混凝土路面", "项",
                    1, 1}};
          break;
        case Kind::Equipment:
          // Installation parts use type 02-03 as one item with no model. Purchased equipment uses
          // 02-02 with a model number and one to four units.
          parts = {{item.name + (install ? "安装工程" : ""), install ? "02-03" : "02-02",
                    install ? "" : "XG-" + N(rng_.Between(100, 999)), install ? "项" : "台",
                    install ? 1 : int(rng_.Between(1, 4)), 1}};
          break;
        case Kind::Office:
          // Weights 3:2. A balance of 100000 cents splits into 60000 and 40000.
          parts = {{"台式计算机", "04-01", "i5/16G/512G", "台", int(rng_.Between(10, 40)), 3},
                   {"办公桌椅", "04-02", "1.4米", "套", int(rng_.Between(10, 40)), 2}};
          break;
        // The expense kinds leave parts empty, so nothing is inserted for them.
        default:
          break;
      }
      std::vector<int> weights;
      for (const Part& p : parts) weights.push_back(p.weight);
      // The amounts add up to the share's balance exactly, so the details match the books for each
      // cost item.
      std::vector<int64_t> amounts = Split(balance, weights);
      for (size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        // row keeps counting across shares, so row numbers are unique within the item.
        int64_t id = NewID("ProjFinalFixed");
        Insert(
            "ProjFinalFixed",
            "lngProjFinalFixedID,lngClassID2,lngBuildCostID,lngRowID,bytTypeID,strFixedName,lngFixedTypeID,"
            "strFixedStyle,strUnit,dblQuantity,dblAmount,dblAppoAmount,dblAppoBuildAmount,strStock,"
            "lngDepartmentID,lngLocationID,strCustomerName,strDate,blnIsFixed,strFixedCode,lngOrganizationID",
            {N(id),
             N(item.id),
             N(cost.id),
             N(++row),
             "1",
             Q(p.name),
             N(fixedTypes_[p.type]),
             Q(p.style),
             Q(p.unit),
             N(p.quantity),
             M(amounts[i]),
             "0",
             "0",
             Q("厂区" + rng_.Pick(kSides)),
             N(rng_.Pick(departments_)),
             N(rng_.Pick(locations_)),
             Q(rng_.Pick(customerNames_)),
             Q(RandomDate(10, 12)),
             "0",
             "' '",
             N(org)});
      }
    }
  }

  // ---- Construction projects and contracts ----

  void Projects(int64_t org, bool lastOrg) {
    int tops = 2 * size_;
    // Code width covers the serials of all organizations, not just this one.
    int width = std::max(2, Digits(tops * int(orgs_.size())));
    int64_t fundAccount = accounts_["3101"];
    int64_t bank = accounts_["1002"];
    // Each organization's serials start at its index × tops. With size 1, the head office uses 0–1
    // and the first branch 2–3, so codes and names never collide.
    int firstSerial = int(std::find(orgs_.begin(), orgs_.end(), org) - orgs_.begin()) * tops;
    for (int p = 0; p < tops; ++p) {
      int serial = firstSerial + p;
      std::string name =
          kProjectNames[size_t(serial) % kProjectNames.size()] + Round(serial / int(kProjectNames.size()));
      // The longer suffix is tried first; the shorter one catches names that lack it.
      std::string stem = Stem(Stem(kProjectNames[size_t(serial) % kProjectNames.size()], "建设项目"), "项目");
      std::string code = Segment(serial + 1, width);
      int64_t top = NewID("Project");
      Insert("Project",
             "lngProjectID,strProjectCode,strProjectName,lngOrganizationID,blnIsInActive,blnIsDetail,"
             "intLevel,strUnit,"
             "lngFundAccountID",
             {N(top), Q(code), Q(name), N(org), "0", "0", "1", Q("项"), N(fundAccount)});
      // Two or three distinct sub-project kinds per top project.
      std::vector<int> subs = rng_.Choose(int(kSubProjects.size()), int(rng_.Between(2, 3)));
      for (size_t s = 0; s < subs.size(); ++s) {
        const SubProject& sub = kSubProjects[size_t(subs[s])];
        int64_t id = NewID("Project");
        // One finished sub-project of the last organization is marked inactive.
        bool inactive = lastOrg && p + 1 == tops && s + 1 == subs.size();
        Insert(
            "Project",
            "lngProjectID,strProjectCode,strProjectName,lngOrganizationID,blnIsInActive,blnIsDetail,intLevel,"
            "strUnit,lngFundAccountID",
            {N(id), Q(code + "-" + Segment(int(s) + 1, 2)), Q(stem + sub.name), N(org), N(inactive), "1", "2",
             Q("项"), N(fundAccount)});
        // Contracts are written first, because the funds are a share of their total.
        int64_t contracted = Contracts(org, id, stem, sub);
        // Funds allocated in from the superior unit: most of what the contracts need, in a few parts.
        int parts = int(rng_.Between(2, 3));
        std::vector<int> weights;
        for (int i = 0; i < parts; ++i) weights.push_back(int(rng_.Between(2, 6)));
        // Contracts are whole yuan, so this is exactly the chosen percentage: 50000000 cents /100
        // gives 500000, and ×75 gives 37500000 cents.
        int64_t funds = contracted / 100 * rng_.Between(60, 90);
        std::vector<std::string> dates;
        for (int i = 0; i < parts; ++i) dates.push_back(RandomDate());
        // Sorting these date strings puts them in date order, so the book numbers below follow the
        // dates.
        std::sort(dates.begin(), dates.end());
        std::vector<int64_t> amounts = Split(funds, weights);
        for (int i = 0; i < parts; ++i) {
          int64_t fundId = NewID("ProjectFundIn");
          Insert("ProjectFundIn", "lngDetailID,lngProjectID,lngOrderID,strDate,dblAmount,strBookNo,strRemark",
                 {N(fundId), N(id), "0", Q(dates[size_t(i)]), M(amounts[size_t(i)]),
                  Q("LZ" + N(year_) + "-" + Segment(++bookSerial_, 4)),
                  Q("拨入" + stem + sub.name + "建设资金")});
          // Fund lines credit 3101 and debit the bank with item 0, so they leave balance_
          // unchanged.
          Book(org, fundAccount, 0, dates[size_t(i)], 0, amounts[size_t(i)], true);
          Book(org, bank, 0, dates[size_t(i)], amounts[size_t(i)], 0, true);
        }
      }
    }
  }

  // The contracts of a detail project with payment plans, payments and invoices; returns their total.
  int64_t Contracts(int64_t org, int64_t project, const std::string& stem, const SubProject& sub) {
    // One or two contracts; the second gets the supplementary suffix.
    int count = int(rng_.Between(1, 2));
    int64_t total = 0;
    for (int k = 0; k < count; ++k) {
      int64_t id = NewID("ProjectOrder");
      int64_t customer = CustomerOf(sub.category);
      std::string name = stem + (k == 0 ? sub.contract : std::string(sub.contract) + "（补充）");
      bool closed = rng_.Chance(10);
      Insert("ProjectOrder",
             "lngOrderID,lngProjectID,strOrderCode,strOrderName,lngCustomerID,blnIsClosed,strNote",
             {N(id), N(project), Q("HT" + N(year_) + "-" + Segment(++contractSerial_, 4)), Q(name),
              N(customer), N(closed),
              Q("合同内容：" + name +
                "，按合同约定分期付款，质保金为合同总价的5%，竣工验收合格满一年后支付。")});
      // Drops the cents, leaving a whole-yuan amount.
      int64_t amount = Yuan(sub.minYuan, sub.maxYuan) / 100 * 100;  // whole yuan
      total += amount;
      int installments = int(rng_.Between(2, 4));
      std::vector<int> weights = {30, 30, 30, 10};
      // Two installments split 30:30 into halves, and four split 30:30:30:10.
      weights.resize(size_t(installments));
      std::vector<int64_t> plan = Split(amount, weights);
      // Distinct months in ascending order. Every month has at least 25 days, so each plan date is
      // the 25th.
      std::vector<int> months = rng_.Choose(12, installments);
      for (int i = 0; i < installments; ++i) {
        int m = months[size_t(i)] + 1;
        std::string date = Date(year_, m, std::min(25, DaysIn(year_, m)));
        Insert("ProjectOrderPlan", "lngOrderID,strDate,dblAmount", {N(id), Q(date), M(plan[size_t(i)])});
        // An installment due by September is paid 75% of the time, a later one 30%.
        if (!rng_.Chance(m <= 9 ? 75 : 30)) continue;
        // Paid, in whole or in part, a few days after the planned date.
        int64_t paid = rng_.Chance(80) ? plan[size_t(i)] : plan[size_t(i)] / 2;
        // The 25th to the 28th, capped at the month's length.
        std::string payDate = Date(year_, m, std::min(DaysIn(year_, m), 25 + int(rng_.Between(0, 3))));
        int64_t voucher = NewID("Voucher");
        bool isVoid = rng_.Chance(5);
        Insert("Voucher", "lngVoucherID,blnIsVoid,strDate,lngOrganizationID",
               {N(voucher), N(isVoid), Q(payDate), N(org)});
        Insert("VoucherDetail", "lngVoucherID,lngProjectID,lngPayCustomerID,strPayDate,dblPaymentAmount",
               {N(voucher), N(project), N(rng_.Pick(payers_)), Q(payDate), M(paid)});
        // Void vouchers never get an invoice; other payments get one 80% of the time, for the
        // amount paid.
        if (isVoid || !rng_.Chance(80)) continue;
        int64_t invoice = NewID("ProjectInvoice");
        Insert("ProjectInvoice",
               "lngInvoiceDetailID,lngProjectID,lngOrderID,lngCustomerID,strDate,dblAmount,strNote",
               {N(invoice), N(project), N(id), N(customer), Q(payDate), M(paid),
                Q(name + "第" + N(i + 1) + "期发票")});
      }
    }
    // Sum of the contract amounts, before any payment.
    return total;
  }

  // ---- Settings and IDs ----

  void Settings() {
    // The same two settings for each organization; the second stores the ID of account 3101.
    for (int64_t org : orgs_) {
      Insert("Setting", "lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID",
             {"501", Q("固资标准"), Q("固资标准"), Q("2000"), Q("Double"), N(org)});
      Insert("Setting", "lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID",
             {"16", Q("所有的工程"), Q("拨入资金科目"), Q(N(accounts_["3101"])), Q("Long"), N(org)});
    }
  }

  // NewID continues after the demo's rows: the last ID of every table with a single ID key, and of the
  // tables whose IDs the module draws without a key.
  void LastIDs() {
    std::vector<std::pair<std::string, std::string>> keyed;
    // Takes tables whose primary key is a single column starting with "lng". The two tables added
    // below are named by hand.
    for (const Table& t : Tables()) {
      if (t.primaryKey.size() == 1 && t.primaryKey[0].rfind("lng", 0) == 0)
        keyed.push_back({t.name, t.primaryKey[0]});
    }
    keyed.push_back({"RatifyField", "lngFieldID"});
    keyed.push_back({"RatifyDetail", "lngRatifyDetailID"});
    for (const auto& [table, key] : keyed) {
      // COALESCE writes 0 for a table without rows. Table and key names go into the SQL unquoted.
      conn_.Execute("INSERT INTO TableID (strTableName, lngLastID) SELECT " + Q(table) + ", COALESCE(MAX(" +
                    key + "), 0) FROM " + table);
    }
  }
};

int CurrentYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r is the POSIX thread-safe form and fills `local` in place.
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

void CreateDemo(sql::Connection& conn, const DemoOptions& options) {
  // Checks run in this order: size, schema, then emptiness, all before anything is written.
  if (options.size < 1) throw sql::Error("demo: the size must be 1 or more");
  CheckSchema(conn);
  {
    sql::Resultset rs = conn.OpenResultset("SELECT COUNT(*) AS n FROM Organization");
    // Any organization row counts as existing data and stops the run.
    if (!rs.Eof() && rs.Get(0).AsInt() != 0) {
      throw sql::Error(conn.Path() + ": the database already holds data; the demo fills only a new database");
    }
  }
  DemoOptions o = options;
  // A year of 0 means the current local year.
  if (o.year == 0) o.year = CurrentYear();
  // When the caller already has a transaction open, committing or rolling back is left to the
  // caller; an error is only rethrown.
  bool own = !conn.InTransaction();
  if (own) conn.BeginTrans();
  try {
    Generator(conn, o).Run();
    if (own) conn.CommitTrans();
  } catch (...) {
    // Rolls back only a transaction this function opened and that is still open, then rethrows the
    // original error.
    if (own && conn.InTransaction()) conn.RollbackTrans();
    throw;
  }
}

}  // namespace db
