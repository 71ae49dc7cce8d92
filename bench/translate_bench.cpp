// The cost of translating a statement the cache has not seen, and of scanning its shape (which runs
// before the cache on every statement). Each benchmark cycles through statements of one kind that differ
// in their literals, as the windows write them.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "sql/Translator.h"

namespace {

constexpr int kVariants = 512;

using Maker = std::function<std::string(int org, int id, int code)>;

std::string N(int v) {
  return std::to_string(v);
}

// The apportionment attributes of a finalized item: Decode and a two-table WHERE.
std::string Apportionment(int org, int id, int) {
  return "SELECT ProjFinalCost.lngBuildCostID,BuildCost.blnIsDetail, BuildCost.strBuildCostCode, "
         "BuildCost.strBuildCostName, ProjFinalCost.dblAmount, Decode(BuildCost.blnIsDetail,0,' ',"
         "Decode(ProjFinalCost.blnIsBuild,1,'是','否')) AS blnBuild, Decode(BuildCost.blnIsDetail,0,' ',"
         "Decode(ProjFinalCost.blnIsAccount,1,'是','否')) AS blnAccount  FROM ProjFinalCost,BuildCost Where "
         "ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID  AND BuildCost.lngOrganizationID = " +
         N(org) + " And ProjFinalCost.lngClassID2= " + N(id) + " ORDER BY BuildCost.strBuildCostCode ";
}

// The asset detail list: a derived table and three (+) joins.
std::string AssetDetails(int org, int id, int code) {
  return "SELECT ProjFinalFixed.lngProjFinalFixedID, ProjFinalFixed.lngClassID2, "
         "ProjFinalFixed.lngBuildCostID, "
         "ProjFinalFixed.lngRowID, ProjFinalFixed.bytTypeID, ProjFinalFixed.strFixedName, "
         "ProjFinalFixed.lngFixedTypeID, ProjFinalFixed.strFixedStyle, ProjFinalFixed.strUnit, "
         "ProjFinalFixed.dblQuantity, ProjFinalFixed.dblAmount, ProjFinalFixed.strStock, "
         "Class2.strClassCode, Class2.strClassName, BuildCost.strBuildCostCode, BuildCost.strBuildCostName, "
         "FixedType.strFixedTypeCode, FixedType.strFixedTypeName, Department.strDepartmentCode, "
         "Department.strDepartmentName, Location.lngLocationID, Location.strLocationName "
         "FROM (Select * From ProjFinalFixed a where a.lngOrganizationID = " +
         N(org) +
         ") ProjFinalFixed,BuildCost,Class2,FixedType,Department,Location WHERE "
         "ProjFinalFixed.lngBuildCostID = "
         "BuildCost.lngBuildCostID AND ProjFinalFixed.lngClassID2 = Class2.lngClassID AND "
         "ProjFinalFixed.lngFixedTypeID = FixedType.lngFixedTypeID(+) AND ProjFinalFixed.lngDepartmentID = "
         "Department.lngDepartmentID(+) AND ProjFinalFixed.lngLocationID = Location.lngLocationID(+) "
         " AND ProjFinalFixed.Blnisfixed=0  AND BuildCost.lngOrganizationID = " +
         N(org) + " And ProjFinalFixed.lngClassID2=" + N(id) +
         " AND ProjFinalFixed.lngBuildCostID=" + N(code) + " Order By ProjFinalFixed.bytTypeID";
}

// The item card's general page: (+) with a condition on the outer table.
std::string GeneralPage(int org, int id, int) {
  return "SELECT Class2.strClassCode, Class2.strClassName, ProjFinal.bytProjectType, ProjFinal.strFinalDate, "
         "ProjFinal.dblAmount, ProjFinal.dblAppoBase, ProjFinal.dblAppoAmount, ProjFinal.strItemProperty, "
         "ProjFinal.strProjectFinalName, ProjFinal.strAddress, ProjFinal.dblDesignArea, ProjFinal.dblArea, "
         "ProjFinal.strProductivityName,  ProjFinal.strDesignAbility, ProjFinal.strAbility, "
         "ProjFinal.strBuildBeginDate1,  ProjFinal.strBuildEndDate1, ProjFinal.strBuildBeginDate2, "
         "ProjFinal.strBuildEndDate2  FROM Class2,ProjFinal WHERE Class2.lngClassID=ProjFinal.lngClassID2(+) "
         " AND "
         "Class2.lngClassID= " +
         N(id) + " And ProjFinal.lngOrganizationId = " + N(org);
}

// The final-accounts grid: nested Decode, Ltrim, NVL, a grouped derived table with (+) inside and out.
std::string FinalGrid(int org, int, int code) {
  std::string g = std::string("0").append(N(code % 9 + 1));
  return "SELECT Class2.lngClassID, Class2.strClassCode, Class2.strClassName, "
         "Decode(ProjFinal.bytProjectType, 1, "
         "'总工程', 2, '单项工程', 3, '资产','综合费用') ProjType , "
         "Decode(Ltrim(ProjFinal.strFinalDate),Null,'否','是') "
         "Final , NVL(ClassAmount.Amount, 0), ProjFinal.dblAppoBase , 0 dblAmount1, ProjFinal.strNote  FROM "
         "ProjFinal, Class2,(SELECT Class22.lngClassID, SUM(ProjFinalCost.dblAmount)  AS Amount FROM "
         "ProjFinal, "
         "ProjFinalCost, Class2, Class2 Class22,BuildCost WHERE ProjFinalCost.Lngbuildcostid = "
         "BuildCost.Lngbuildcostid  And ProjFinal.Lngorganizationid = BuildCost.Lngorganizationid And "
         "ProjFinal.lngOrganizationID = " +
         N(org) +
         " And ProjFinal.lngClassID2 = Class2.lngClassID AND "
         "Class2.blnIsDetail = 1 AND Class2.lngClassID = ProjFinalCost.lngClassID2(+) AND "
         "Class2.strClassCode LIKE "
         "Class22.strClassCode || '%' AND Class22.strClassCode LIKE '" +
         g +
         "%' GROUP BY Class22.lngClassID) "
         "ClassAmount WHERE ProjFinal.lngClassID2 = Class2.lngClassID AND ClassAmount.lngClassID(+) = "
         "Class2.lngClassID And ProjFinal.lngOrganizationId = " +
         N(org) + " AND  Class2.strClassCode Like '" + g + "%' ORDER BY Class2.strClassCode";
}

// A write of the apportionment run.
std::string CostUpdate(int org, int id, int code) {
  return "UPDATE ProjFinalCost SET dblAppoBuildAmount = " + N(id % 1000) + "." + N(code % 100) +
         " WHERE lngClassID2 = " + N(id) + " AND lngBuildCostID = " + N(code);
}

std::vector<std::string> Variants(const Maker& make) {
  std::vector<std::string> v;
  uint32_t x = 2463534242u;
  for (int i = 0; i < kVariants; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    v.push_back(
        make(1 + static_cast<int>(x % 50), 1000 + static_cast<int>(x % 90000), static_cast<int>(x % 700)));
  }
  return v;
}

void Translate(benchmark::State& state, const Maker& make) {
  const std::vector<std::string> statements = Variants(make);
  size_t i = 0;
  for (auto _ : state) {
    sql::Translation t = sql::Translate(statements[i]);
    benchmark::DoNotOptimize(t.text.data());
    i = (i + 1) % statements.size();
  }
  state.SetLabel(std::to_string(statements[0].size()) + " bytes");
}

void Scan(benchmark::State& state, const Maker& make) {
  const std::vector<std::string> statements = Variants(make);
  sql::Shape shape;
  size_t i = 0;
  for (auto _ : state) {
    sql::ScanShape(statements[i], shape);
    benchmark::DoNotOptimize(shape.key.data());
    i = (i + 1) % statements.size();
  }
  state.SetLabel(std::to_string(statements[0].size()) + " bytes");
}

#define KP_BENCH(fn, maker)                  \
  BENCHMARK_CAPTURE(fn, maker, Maker(maker)) \
      ->Repetitions(5)                       \
      ->ReportAggregatesOnly(true)           \
      ->Unit(benchmark::kMicrosecond)

KP_BENCH(Translate, Apportionment);
KP_BENCH(Translate, AssetDetails);
KP_BENCH(Translate, GeneralPage);
KP_BENCH(Translate, FinalGrid);
KP_BENCH(Translate, CostUpdate);
KP_BENCH(Scan, Apportionment);
KP_BENCH(Scan, AssetDetails);
KP_BENCH(Scan, FinalGrid);
KP_BENCH(Scan, CostUpdate);

}  // namespace

BENCHMARK_MAIN();
