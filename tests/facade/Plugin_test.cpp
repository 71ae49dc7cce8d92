// The module as a host meets it: libKpProjectClass.so loaded by path, its factory, the object it gives
// (early and late bound), and its release.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "VariantPrint.h"
#include "facade/KpProjectClass.h"
#include "facade/LoadProjectClass.h"

using namespace facade;
using facade_test::FakeHost;

namespace {

const std::string kPath = KP_PROJECTCLASS_PATH;

TEST(Plugin, LoadsByPathAndGivesAWorkingObject) {
  LoadedProjectClass pc = LoadProjectClass(kPath);
  ASSERT_TRUE(pc);
  FakeHost host;
  host.Wire(*pc);

  // Early bound: members whose IDs keep them from their window do nothing, a list that is not open answers
  // 0; the import answers 0 (its errors ignored).
  pc->frmProjectItemPropertiy_ShowMe(0);
  pc->frmProjExpenseApportion_ShowMe(0);
  EXPECT_EQ(pc->frmListJobItem_ListID(), 0);
  EXPECT_EQ(pc->frmProjectIn_ShowMe(), 0);

  // Late bound, by name and by identifier.
  EXPECT_EQ(pc->GetIDOfName("MENUCLICK"), 0x60030028);
  std::vector<Variant> args = {0};
  EXPECT_TRUE(pc->Invoke("frmProjItemApportion_ShowMe", args).IsEmpty());
  EXPECT_EQ(args, (std::vector<Variant>{0}));
  EXPECT_EQ(pc->Invoke(0x6003001A, {}), Variant(false));
  EXPECT_EQ(pc->Invoke("frmListJobItem_GetNewProjectName", {}), Variant(""));
  for (std::size_t i = 0; i < 10; ++i) {
    std::vector<Variant> value = {host.Objects()[i]};
    pc->Invoke(0x6803000C - static_cast<DispId>(i), value);  // the ten properties, MainForm first
  }
}

TEST(Plugin, DispatchErrorsReachTheHostAsTheirOwnType) {
  LoadedProjectClass pc = LoadProjectClass(kPath);
  try {
    pc->Invoke("frmNoSuch_ShowMe", {});
    FAIL() << "no error";
  } catch (const DispatchError& e) {
    EXPECT_EQ(e.Code(), DispatchError::Kind::UnknownName);
  }
  EXPECT_THROW(pc->Invoke("FrmBargainCard_ShowMe", {"abc"}), DispatchError);
}

TEST(Plugin, ReleaseClearsTheReferencesInTheHostsOrderBeforeTheLibraryCloses) {
  std::vector<std::string> log;
  {
    LoadedProjectClass pc = LoadProjectClass(kPath);
    {
      FakeHost host;
      host.TrackInto(log);
      host.Wire(*pc);
    }
    EXPECT_TRUE(log.empty());
  }
  const std::vector<std::string> expected = {"clsBase",   "clsBaseClass",  "clsEniv", "clsRight",
                                             "clsSys",    "clsReportBook", "clsCard", "clsBusinessPub",
                                             "clsFilter", "MainForm"};
  EXPECT_EQ(log, expected);
}

TEST(Plugin, ExportsOnlyTheFactory) {
  LoadedProjectClass pc = LoadProjectClass(kPath);
  void* library = dlopen(kPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  EXPECT_NE(dlsym(library, "KpProjectClass_Create"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN6facade12ProjectClass9MenuClickEv"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN6facade10FindMemberEi"), nullptr);
  dlclose(library);
}

TEST(Plugin, AMissingLibraryIsReportedWithItsPath) {
  try {
    LoadProjectClass("/nonexistent/libKpProjectClass.so");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/libKpProjectClass.so"), std::string::npos);
  }
}

TEST(Plugin, TheHandleMovesAndReleasesOnce) {
  LoadedProjectClass a = LoadProjectClass(kPath);
  LoadedProjectClass b = std::move(a);
  EXPECT_FALSE(a);
  ASSERT_TRUE(b);
  b.Reset();
  EXPECT_FALSE(b);
}

}  // namespace
