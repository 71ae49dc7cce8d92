// A damaged module library is refused with a one-line reason before the loader maps it (a truncated file
// used to kill the host with SIGBUS). The cases are copies of the built module library, cut or patched.
#include "suite/SharedLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "facade/KpProjectClass.h"
#include "suite/ModuleLoader.h"
#include "suite/ProjectModule.h"

namespace suitetest {
namespace {

namespace fs = std::filesystem;

class DamagedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kp_library_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ifstream in(KP_PROJECTCLASS_PATH, std::ios::binary);
    image_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GT(image_.size(), 4096u);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::vector<char>& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  // The image with a little-endian field of the given width at offset set to value.
  std::vector<char> Patched(size_t offset, int width, std::uint64_t value) const {
    std::vector<char> bytes = image_;
    for (int i = 0; i < width; ++i) bytes[offset + size_t(i)] = static_cast<char>(value >> (8 * i));
    return bytes;
  }
  std::uint64_t Field(size_t offset, int width) const {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(image_[offset + size_t(i)]);
    return v;
  }

  // Where the last loadable segment's bytes end in the file.
  size_t LoadEnd() const {
    size_t end = 0;
    for (std::uint64_t i = 0, ph = Field(32, 8); i < Field(56, 2); ++i, ph += 56)
      if (Field(ph, 4) == 1) end = std::max<size_t>(end, Field(ph + 8, 8) + Field(ph + 32, 8));
    return end;
  }

  // Every way of loading refuses the file with one line that names it and says what is wrong.
  void ExpectRefused(const std::string& path, const std::string& reason) {
    SCOPED_TRACE(path);
    const std::string problem = suite::SharedLibraryProblem(path);
    EXPECT_NE(problem.find(reason), std::string::npos) << problem;
    auto expectMessage = [&](const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(path), std::string::npos) << what;
      EXPECT_NE(what.find(reason), std::string::npos) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    };
    try {
      suite::SharedLibrary lib(path);
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      expectMessage(e);
    }
    try {
      std::unique_ptr<suite::ModuleInstance> module = suite::ProjectClassLoader()(path);
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      expectMessage(e);
    }
  }

  fs::path dir_;
  std::vector<char> image_;
};

TEST_F(DamagedLibrary, TheWholeLibraryPasses) {
  const std::string path = Write("whole.so", image_);
  EXPECT_EQ(suite::SharedLibraryProblem(path), "");
  suite::SharedLibrary lib(path);
  EXPECT_NE(lib.Symbol(facade::kProjectClassFactory), nullptr);
}

TEST_F(DamagedLibrary, ATruncatedCopyIsRefused) {
  const struct {
    size_t size;
    const char* reason;
  } cases[] = {
      {0, "it is empty"},
      {10, "it is truncated: the ELF header ends at byte 64 but the file has 10 bytes"},
      {64, "it is truncated"},
      {image_.size() / 2, "it is truncated"},
      {LoadEnd() / 2, "it is truncated: loadable segment"},  // what the loader maps: SIGBUS before
      {LoadEnd() - 1, "it is truncated: loadable segment"},
      {image_.size() - 1, "it is truncated: the section header table"},
  };
  for (const auto& c : cases) {
    const std::string path =
        Write("cut-" + std::to_string(c.size) + ".so",
              std::vector<char>(image_.begin(), image_.begin() + std::ptrdiff_t(c.size)));
    ExpectRefused(path, c.reason);
  }
}

TEST_F(DamagedLibrary, AFileThatIsNoLibraryOfThisMachineIsRefused) {
  // The first loadable segment's program header.
  size_t load = 0;
  for (std::uint64_t i = 0; i < Field(56, 2) && !load; ++i)
    if (Field(Field(32, 8) + i * 56, 4) == 1) load = Field(32, 8) + i * 56;
  ASSERT_NE(load, 0u);
  const struct {
    const char* name;
    std::vector<char> bytes;
    const char* reason;
  } cases[] = {
      {"text.so", {'h', 'e', 'l', 'l', 'o', '\n'}, "it is not an ELF file"},
      {"class32.so", Patched(4, 1, 1), "it is not a 64-bit ELF file"},
      {"bigendian.so", Patched(5, 1, 2), "other byte order"},
      {"relocatable.so", Patched(16, 2, 1), "it is no shared library (ELF type 1)"},
      {"machine.so", Patched(18, 2, 40), "it is built for another processor (ELF machine 40)"},
      {"phentsize.so", Patched(54, 2, 32), "its program header entries have 32 bytes"},
      {"phoff.so", Patched(32, 8, ~std::uint64_t(0) - 8), "the program header table"},
      // A segment's offset moved past the end, or so far that offset and size overflow.
      {"segment.so", Patched(load + 8, 8, image_.size()), "it is truncated: loadable segment"},
      {"overflow.so", Patched(load + 8, 8, ~std::uint64_t(0) - 4), "it is truncated: loadable segment"},
  };
  for (const auto& c : cases) ExpectRefused(Write(c.name, c.bytes), c.reason);
  ExpectRefused(dir_.string(), "it is a folder, not a library file");
  ExpectRefused((dir_ / "missing.so").string(), "it does not exist");
}

}  // namespace
}  // namespace suitetest
