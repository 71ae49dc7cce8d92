#include "base/NewFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

class NewFile : public ::testing::Test {
 protected:
  fs::path dir_ = fs::temp_directory_path() / ("kp-newfile-" + std::to_string(::getpid()));
  void SetUp() override { fs::remove_all(dir_); }
  void TearDown() override { fs::remove_all(dir_); }

  static bool Put(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t Files() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
};

TEST_F(NewFile, TakesTheFirstFreeNameAndNeverReplacesAFile) {
  const fs::path first =
      base::WriteNewFile(dir_, "print-7", ".html", [](const fs::path& t) { return Put(t, "one"); });
  EXPECT_EQ(first, dir_ / "print-7-1.html");
  ASSERT_TRUE(Put(dir_ / "print-7-2.html", "theirs"));
  const fs::path third =
      base::WriteNewFile(dir_, "print-7", ".html", [](const fs::path& t) { return Put(t, "two"); });
  EXPECT_EQ(third, dir_ / "print-7-3.html");
  EXPECT_EQ(Read(first), "one");
  EXPECT_EQ(Read(dir_ / "print-7-2.html"), "theirs");
  EXPECT_EQ(Read(third), "two");
  EXPECT_EQ(Files(), 3u);  // no temporary file left
}

TEST_F(NewFile, AFailedWriteLeavesNothing) {
  EXPECT_THROW(
      base::WriteNewFile(dir_, "grid-3", ".pdf", [](const fs::path& t) { return Put(t, "half") && false; }),
      std::runtime_error);
  EXPECT_THROW(base::WriteNewFile(dir_, "grid-3", ".pdf",
                                  [](const fs::path& t) -> bool {
                                    Put(t, "half");
                                    throw std::logic_error("renderer failed");
                                  }),
               std::logic_error);
  EXPECT_EQ(Files(), 0u);
}

// A file at a named path: replaced whole when asked, kept otherwise; a failed write keeps the old one.
TEST_F(NewFile, AFileAtANamedPathIsReplacedOnlyWhenAsked) {
  fs::create_directories(dir_);
  const fs::path target = dir_ / "report.html";
  base::WriteFileAt(target, false, [](const fs::path& t) { return Put(t, "one"); });
  EXPECT_EQ(Read(target), "one");
  EXPECT_THROW(base::WriteFileAt(target, false, [](const fs::path& t) { return Put(t, "two"); }),
               std::runtime_error);
  EXPECT_EQ(Read(target), "one");
  base::WriteFileAt(target, true, [](const fs::path& t) { return Put(t, "three"); });
  EXPECT_EQ(Read(target), "three");
  EXPECT_THROW(base::WriteFileAt(target, true, [](const fs::path& t) { return Put(t, "half") && false; }),
               std::runtime_error);
  EXPECT_EQ(Read(target), "three");
  EXPECT_EQ(Files(), 1u);  // no temporary file left
}

}  // namespace
