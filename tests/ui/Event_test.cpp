#include "ui/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Event, HandlersRunInOrderAndSeeEachOthersChanges) {
  ui::Event<int&> e;
  std::vector<int> seen;
  e.Connect([&](int& k) { seen.push_back(k), k = 0; });
  e.Connect([&](int& k) { seen.push_back(k); });
  int key = 65;
  e(key);
  EXPECT_EQ(seen, (std::vector<int>{65, 0}));
  EXPECT_EQ(key, 0);
}

TEST(Event, ConnectAndDisconnectWhileRaising) {
  ui::Event<> e;
  std::string log;
  int second = 0;
  int first = e.Connect([&] {
    log += "a";
    e.Disconnect(first);
    second = e.Connect([&] { log += "b"; });
  });
  e();
  EXPECT_EQ(log, "a");  // a handler connected while raising first runs next time
  e();
  EXPECT_EQ(log, "ab");
  e.Disconnect(second);
  EXPECT_FALSE(e.Connected());
}

TEST(Event, AHandlerThatThrowsLeavesTheEventUsable) {
  ui::Event<> e;
  int calls = 0;
  e.Connect([&] {
    ++calls;
    if (calls == 1) throw std::runtime_error("x");
  });
  EXPECT_THROW(e(), std::runtime_error);
  int late = e.Connect([&] { calls += 10; });
  e();
  EXPECT_EQ(calls, 12);
  e.Disconnect(late);
}
