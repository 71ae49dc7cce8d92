// The helpers every module window uses: step-by-step error guards, held flags and command tables.
#include "items/WindowKit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(WindowKit, AFailingStepEndsOnlyItselfAndTheNextStepStillRuns) {
  std::string ran;
  items::StepByStep({
      [&] { ran += "a"; },
      [&] {
        ran += "b";
        throw std::runtime_error("step b fails");
        ran += "never";
      },
      [&] { ran += "c"; },
  });
  EXPECT_EQ(ran, "abc");

  // One guard around several statements would skip the rest after a failure.
  ran.clear();
  items::Guarded([&] {
    ran += "a";
    throw std::runtime_error("fails");
    ran += "b";
  });
  EXPECT_EQ(ran, "a");
}

TEST(WindowKit, AHeldFlagIsSetAfterwardsAlsoWhenTheBlockFails) {
  bool loaded = false;  // as a window's "loaded" flag before its first fill
  items::Guarded([&] {
    items::FlagDuring filling(loaded, false);
    throw std::runtime_error("filling fails");
  });
  EXPECT_TRUE(loaded);

  bool quiet = false;
  {
    items::FlagDuring setting(quiet, true);
    EXPECT_TRUE(quiet);
  }
  EXPECT_FALSE(quiet);
}

TEST(WindowKit, ACommandTableBuildsEnablesAndDispatchesByPosition) {
  struct Button {
    std::string caption = "old";
    bool enabled = true;
    void SetCaption(std::string c) { caption = std::move(c); }
    void SetEnabled(bool e) { enabled = e; }
  };
  std::vector<int> ran;
  const items::CommandTable table = {
      {"新增(&N)", [] { return false; }, [&] { ran.push_back(0); }},
      {"-", nullptr, nullptr},  // a separator: state left alone, nothing to run
      {"删除(&D)", [] { return true; }, [&] { ran.push_back(2); }},
  };
  Button buttons[3];
  buttons[1].enabled = false;
  items::SetCaptions(buttons, table);
  items::SetEnabledStates(buttons, table);
  EXPECT_EQ(buttons[0].caption, "新增(&N)");
  EXPECT_EQ(buttons[2].caption, "删除(&D)");
  EXPECT_FALSE(buttons[0].enabled);
  EXPECT_FALSE(buttons[1].enabled);
  EXPECT_TRUE(buttons[2].enabled);

  for (int index : {2, 1, -1, 3, 0}) items::RunCommand(table, index);
  EXPECT_EQ(ran, (std::vector<int>{2, 0}));
}

TEST(WindowKit, IdsAreWrittenAsAnSqlList) {
  const std::vector<std::int32_t> ids = {3, 5, 18};
  EXPECT_EQ(items::JoinIds(ids.begin(), ids.end()), "3,5,18");
  EXPECT_EQ(items::JoinIds(ids.begin() + 1, ids.begin() + 2), "5");
  EXPECT_EQ(items::JoinIds(ids.end(), ids.end()), "");
}

}  // namespace
