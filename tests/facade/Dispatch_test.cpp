// Late binding: every member called by name and by dispatch identifier reaches its window with the
// defaults filled in and writes by-reference arguments back; bad calls fail with the automation error.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "RecordingHooks.h"
#include "VariantPrint.h"
#include "facade/Members.h"
#include "facade/ProjectClass.h"

using namespace facade;
using facade_test::FakeHost;
using facade_test::RecordingHooks;

namespace {

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Wire(pc);
    rec.Install(pc.Hooks());
  }

  enum class By { Name, Id };
  Variant Call(By by, const char* member, std::vector<Variant>& args) {
    if (by == By::Name) return pc.Invoke(member, args);
    const MemberInfo* m = FindMember(member);
    EXPECT_NE(m, nullptr) << member;
    return pc.Invoke(m->Id, args);
  }

  FakeHost host;
  RecordingHooks rec;
  ProjectClass pc;
};

struct CallCase {
  const char* member;
  std::vector<Variant> args;
  const char* calls;                // the window operations reached, in order
  Variant result = {};              // what the member returns
  std::vector<Variant> after = {};  // the argument slots after the call; empty: unchanged
};

const auto kMissing = Variant::Missing();
const std::int16_t kOne = 1;

// Each method and property get with only its required arguments: the defaults reach the window.
const std::vector<CallCase> kDefaultsCases = {
    {"frmBalCKCard_Show", {}, "frmBalCKCard.Show(0,null)"},
    {"FrmBargainCard_ShowMe", {7}, "FrmBargainCard.ShowMe(7,0,0)"},
    {"frmContractPayment_ShowReport", {}, "frmContractPayment.ShowReport(0,0,2,0,0)"},
    {"frmContractPayment_ZOrder", {}, "frmContractPayment.ZOrder(0)"},
    {"frmContractReport_ShowReport", {}, "frmContractReport.ShowReport(,,0,0,0,2)"},
    {"frmEnterPriceCard_ShowCard", {3, "一号工程"}, "frmEnterPriceCard.ShowCard(3,一号工程)"},
    {"frmFinal_Final", {}, "frmFinal.Final()"},
    {"frmFinalCancel_FinalCancel", {}, "frmFinalCancel.FinalCancel()"},
    {"frmFinalCancel_CancelFinal", {4, "01-02"}, "frmFinalCancel.CancelFinal(4,01-02)"},
    {"frmListJobItem_Show", {}, "frmListJobItem.Show(0,null)"},
    {"frmListJobItem_ZOrder", {}, "frmListJobItem.ZOrder(0)"},
    {"frmListJobItem_ListID", {}, "frmListJobItem.ListID()", Variant(77)},
    {"frmListJobItem_intcboFindKind", {}, "frmListJobItem.intcboFindKind()"},
    {"frmListJobItem_ToolRefresh", {}, "frmListJobItem.ToolRefresh()", Variant(false)},
    {"frmListJobItem_GetNewProjectName", {}, "frmListJobItem.GetNewProjectName()", Variant("P01 一号工程")},
    {"frmProDataCard_ShowCard", {3, "一号工程"}, "frmProDataCard.ShowCard(3,一号工程)"},
    {"frmProjectCheckBalance_ShowMe", {}, "frmProjectCheckBalance.ShowMe()"},
    {"frmProjectIn_ShowMe", {}, "frmProjectIn.ShowMe()", Variant(0)},
    {"frmProjectItemList_mclsMainControl_ToolRefresh",
     {},
     "frmProjectItemList.mclsMainControl_ToolRefresh()"},
    {"frmProjectItemList_Show", {}, "frmProjectItemList.Show(0,null)"},
    {"frmProjectItemList_ShowMe", {}, "frmProjectItemList.Unload();frmProjectItemList.ShowMe()"},
    {"frmProjectItemList_FinishToFixed", {}, "frmProjectItemList.FinishToFixed()"},
    {"frmProjectItemPropertiy_ShowMe", {12}, "frmProjectItemPropertiy.ShowMe(12)"},
    {"frmProjectStandard_ShowMe", {}, "frmProjectStandard.ShowMe()", Variant(false)},
    {"frmProjExpenseApportion_ShowMe", {}, ""},  // lngID 0: nothing opens
    {"frmProjFixedCheckBalance_ShowMe", {}, "frmProjFixedCheckBalance.ShowMe()"},
    {"frmProjFixedDetail_ShowMe", {}, "frmProjFixedDetail.ShowMe(0)"},
    {"frmProjItemApportion_ShowMe", {}, ""},  // lngID 0: nothing opens
    {"MenuClick",
     {},
     "frmContractReport.NewWindow();frmContractReport.ShowReportIn(2024-03-15,2024-03-15,0,0,0,1)"},
};

// Arguments given, omitted in the middle, of other types, and by reference.
const std::vector<CallCase> kArgumentCases = {
    {"frmBalCKCard_Project", {"所有的工程"}, "frmBalCKCard.Project(所有的工程)"},
    {"frmBalCKCard_Show", {kOne, kMissing}, "frmBalCKCard.Show(1,null)"},
    {"frmBalCKCard_Show", {kOne, Variant::Nothing()}, "frmBalCKCard.Show(1,null)"},
    {"FrmBargainCard_ShowMe", {7, 8, 9}, "FrmBargainCard.ShowMe(7,8,9)"},
    {"FrmBargainCard_ShowMe", {7, kMissing, 9}, "FrmBargainCard.ShowMe(7,0,9)"},
    // Other types become the parameter's type as automation converts them.
    {"FrmBargainCard_ShowMe", {" 12 ", kOne, true}, "FrmBargainCard.ShowMe(12,1,-1)"},
    {"frmFinalCancel_CancelFinal", {std::int16_t(4), 102}, "frmFinalCancel.CancelFinal(4,102)"},
    {"frmProjectItemPropertiy_ShowMe", {Variant()}, ""},  // Empty is 0
    {"frmProjectItemList_sstPagesTab", {kOne}, "frmProjectItemList.sstPagesTab(1)"},
    {"frmProjectItemList_sstPagesTab", {0}, "frmProjectItemList.sstPagesTab(0)"},
    {"frmListJobItem_ZOrder", {kOne}, "frmListJobItem.ZOrder(1)"},
    {"frmContractPayment_ZOrder", {kOne}, "frmContractPayment.ZOrder(1)"},
    {"frmProjExpenseApportion_ShowMe", {5}, "frmProjExpenseApportion.ShowMe(5)"},
    {"frmProjItemApportion_ShowMe", {5}, "frmProjItemApportion.ShowMe(5)"},
    {"frmProjFixedDetail_ShowMe", {5}, "frmProjFixedDetail.ShowMe(5)"},
    // By reference: the window's changes come back (rt is not passed on, so it comes back as given).
    {"frmContractPayment_ShowReport",
     {1, 5, 4, 6, 7},
     "frmContractPayment.ShowReport(1,5,2,6,7)",
     {},
     {1, 105, 4, 106, 107}},
    {"frmContractPayment_ShowReport",
     {1, kMissing, kMissing, 6},
     "frmContractPayment.ShowReport(1,0,2,6,0)",
     {},
     {1, kMissing, kMissing, 106}},
    // A by-reference argument comes back as the parameter's type.
    {"frmContractPayment_ShowReport",
     {1, std::int16_t(5)},
     "frmContractPayment.ShowReport(1,5,2,0,0)",
     {},
     {1, 105}},
    {"frmContractReport_ShowReport",
     {"2024-01-31", "2024-02-29", 3, 4, 5, 4},
     "frmContractReport.ShowReport(2024-01-31,2024-02-29,3,4,5,2)",
     {},
     {"2024-01-31", "2024-02-29", 3, 4, 105, 4}},
};

void RunCases(const std::vector<CallCase>& cases, RecordingHooks& rec,
              const std::function<Variant(const char*, std::vector<Variant>&)>& call) {
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.member);
    rec.calls.clear();
    std::vector<Variant> args = c.args;
    Variant result = call(c.member, args);
    EXPECT_EQ(rec.Log(), c.calls);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(args, c.after.empty() ? c.args : c.after);
  }
}

TEST_F(Dispatch, EveryMemberByNameWithDefaults) {
  RunCases(kDefaultsCases, rec,
           [this](const char* m, std::vector<Variant>& a) { return Call(By::Name, m, a); });
}

TEST_F(Dispatch, EveryMemberByIdentifierWithDefaults) {
  RunCases(kDefaultsCases, rec,
           [this](const char* m, std::vector<Variant>& a) { return Call(By::Id, m, a); });
}

TEST_F(Dispatch, ArgumentsGivenConvertedAndWrittenBack) {
  RunCases(kArgumentCases, rec,
           [this](const char* m, std::vector<Variant>& a) { return Call(By::Name, m, a); });
  RunCases(kArgumentCases, rec,
           [this](const char* m, std::vector<Variant>& a) { return Call(By::Id, m, a); });
}

TEST_F(Dispatch, TheDefaultsCasesCoverEveryMethodAndPropertyGet) {
  std::set<std::string> covered;
  for (const CallCase& c : kDefaultsCases) covered.insert(c.member);
  for (const MemberInfo& m : MemberTable) {
    const bool put = m.Kind == MemberKind::PropertyPut || m.Kind == MemberKind::PropertyPutRef;
    EXPECT_EQ(covered.count(std::string(m.Name)), put ? 0u : 1u) << m.Name;
  }
}

TEST_F(Dispatch, NamesAreMatchedWithoutRegardToCase) {
  std::vector<Variant> none;
  pc.Invoke("FRMFINAL_FINAL", none);
  pc.Invoke("frmfinalcancel_finalcancel", none);
  EXPECT_EQ(rec.Log(), "frmFinal.Final();frmFinalCancel.FinalCancel()");
  EXPECT_EQ(pc.GetIDOfName("menuclick"), 0x60030028);
  EXPECT_EQ(pc.GetIDOfName("MainForm"), 0x6803000C);
}

TEST_F(Dispatch, InitializerListCallsNeedNoArgumentVector) {
  EXPECT_EQ(pc.Invoke("frmListJobItem_ListID", {}), Variant(77));
  pc.Invoke(0x6003000E, {1, 2, 3});
  EXPECT_EQ(rec.calls.back(), "FrmBargainCard.ShowMe(1,2,3)");
}

TEST_F(Dispatch, OwnerFormIsAFormOrTheHostsMainWindow) {
  ui::Form owner("frmOwner");
  std::vector<Variant> args = {std::int16_t(0), &owner};
  pc.Invoke("frmBalCKCard_Show", args);
  args = {std::int16_t(0), std::shared_ptr<host::MainWindow>(host.mainForm)};
  pc.Invoke("frmProjectItemList_Show", args);
  EXPECT_EQ(rec.Log(), "frmBalCKCard.Show(0,frmOwner);frmProjectItemList.Show(0,frmMain)");
}

TEST_F(Dispatch, PropertiesSetTheModuleReferences) {
  ProjectClass fresh;
  FakeHost other;
  std::vector<Variant> objects = other.Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    std::vector<Variant> value = {objects[i]};
    fresh.Invoke(MemberTable[i].Name, value);
  }
  const common::Module& m = fresh.Module();
  EXPECT_EQ(m.MainForm, other.mainForm);
  EXPECT_EQ(m.clsBase, other.base);
  EXPECT_EQ(m.clsBaseClass, other.baseClass);
  EXPECT_EQ(m.clsEniv, other.env);
  EXPECT_EQ(m.clsFilter, other.filter);
  EXPECT_EQ(m.clsRight, other.right);
  EXPECT_EQ(m.clsSys, other.sys);
  EXPECT_EQ(m.clsReportBook, other.reportBook);
  EXPECT_EQ(m.clsCard, other.card);
  EXPECT_EQ(m.clsBusinessPub, other.businessPub);

  // Nothing clears a reference.
  fresh.Invoke("clsCard", {Variant::Nothing()});
  EXPECT_EQ(fresh.Module().clsCard, nullptr);
}

struct ErrorCase {
  const char* what;
  std::function<Variant(ProjectClass&)> call;
  DispatchError::Kind kind;
  int argIndex;
  std::uint32_t hresult;
};

TEST_F(Dispatch, RefusedCallsRaiseTheAutomationErrorAndOpenNothing) {
  ui::Form form("frmX");
  const std::vector<ErrorCase> cases = {
      {"unknown name", [](ProjectClass& p) { return p.Invoke("frmNoSuch_ShowMe", {}); },
       DispatchError::Kind::UnknownName, -1, 0x80020006u},
      {"unknown identifier", [](ProjectClass& p) { return p.Invoke(DispId{0x60030029}, {}); },
       DispatchError::Kind::MemberNotFound, -1, 0x80020003u},
      {"too many", [](ProjectClass& p) { return p.Invoke("MenuClick", {1}); },
       DispatchError::Kind::BadParamCount, -1, 0x8002000Eu},
      {"too many after optional ones",
       [](ProjectClass& p) {
         return p.Invoke("frmBalCKCard_Show", {0, Variant::Missing(), 3});
       },
       DispatchError::Kind::BadParamCount, -1, 0x8002000Eu},
      {"required left off", [](ProjectClass& p) { return p.Invoke("FrmBargainCard_ShowMe", {}); },
       DispatchError::Kind::BadParamCount, -1, 0x8002000Eu},
      {"property without its value", [](ProjectClass& p) { return p.Invoke("frmBalCKCard_Project", {}); },
       DispatchError::Kind::BadParamCount, -1, 0x8002000Eu},
      {"required passed as missing",
       [](ProjectClass& p) {
         return p.Invoke("frmEnterPriceCard_ShowCard", {1, Variant::Missing()});
       },
       DispatchError::Kind::ParamNotOptional, 1, 0x8002000Fu},
      {"text that is no number",
       [](ProjectClass& p) {
         return p.Invoke("frmFinalCancel_CancelFinal", {"x1", "01"});
       },
       DispatchError::Kind::TypeMismatch, 0, 0x80020005u},
      {"the first bad argument is reported",
       [](ProjectClass& p) {
         return p.Invoke("FrmBargainCard_ShowMe", {1, "a", "b"});
       },
       DispatchError::Kind::TypeMismatch, 1, 0x80020005u},
      {"an object for a text",
       [&form](ProjectClass& p) {
         return p.Invoke("frmEnterPriceCard_ShowCard", {1, &form});
       },
       DispatchError::Kind::TypeMismatch, 1, 0x80020005u},
      {"a number for the owner form",
       [](ProjectClass& p) {
         return p.Invoke("frmListJobItem_Show", {0, 5});
       },
       DispatchError::Kind::TypeMismatch, 1, 0x80020005u},
      {"the wrong service",
       [this](ProjectClass& p) {
         return p.Invoke("clsCard", {std::shared_ptr<host::BaseService>(host.base)});
       },
       DispatchError::Kind::TypeMismatch, 0, 0x80020005u},
      {"a number for a service", [](ProjectClass& p) { return p.Invoke("clsBase", {1}); },
       DispatchError::Kind::TypeMismatch, 0, 0x80020005u},
      {"Integer out of range",
       [](ProjectClass& p) { return p.Invoke("frmProjectItemList_sstPagesTab", {40000}); },
       DispatchError::Kind::Overflow, 0, 0x8002000Au},
      {"Long out of range",
       [](ProjectClass& p) { return p.Invoke("frmProjFixedDetail_ShowMe", {"3000000000"}); },
       DispatchError::Kind::Overflow, 0, 0x8002000Au},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    rec.calls.clear();
    try {
      c.call(pc);
      ADD_FAILURE() << "no error";
    } catch (const DispatchError& e) {
      EXPECT_EQ(e.Code(), c.kind) << e.what();
      EXPECT_EQ(e.ArgIndex(), c.argIndex) << e.what();
      EXPECT_EQ(static_cast<std::uint32_t>(e.HResult()), c.hresult);
      EXPECT_NE(std::string(e.what()), "");
    }
    EXPECT_EQ(rec.Log(), "");
  }
  EXPECT_EQ(pc.Module().clsCard, host.card);  // the refused put left the reference alone
  EXPECT_THROW(pc.GetIDOfName("Nothing"), DispatchError);
}

}  // namespace
