// kpsuite without a display: a database or module library it cannot use is refused with exit code 1 and
// one line on stderr that says what is wrong with which file (a damaged library used to kill it silently).
#include <elf.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DemoDesktopTest.h"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  bool exited = false;  // false: killed by a signal
  int code = -1;
  std::string refusal;  // the line kpsuite wrote about itself ("kpsuite: ...")
  int refusals = 0;     // how many such lines
  std::string err;      // all of stderr
};

class KpsuiteRefusals : public DemoDesktopTest {
 protected:
  // Runs kpsuite on the offscreen platform in the test's folder, with $KP_MODULE set to module.
  Outcome Run(const std::vector<std::string>& args, const std::string& module = KP_PROJECTCLASS_PATH) {
    // Everything the child needs is made before the fork (the test program runs threads).
    std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "KP_MODULE=" + module};
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("KP_MODULE=", 0) != 0) env.push_back(v);
    }
    std::vector<char*> envp, argv{const_cast<char*>(KP_KPSUITE_PATH)};
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const fs::path errFile = dir_ / "stderr.txt";
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const std::string cwd = dir_.string();
    Outcome o;
    if (err < 0 || null < 0) return o;
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::dup2(err, 2) < 0 || ::dup2(null, 1) < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(127);
      ::execve(KP_KPSUITE_PATH, argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(err);
    ::close(null);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return o;
    o.exited = WIFEXITED(status);
    o.code = o.exited ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    o.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::istringstream lines(o.err);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("kpsuite: ", 0) == 0) o.refusal = line.substr(9), ++o.refusals;
    return o;
  }
  void ExpectRefusal(const Outcome& o, const std::string& text) {
    EXPECT_TRUE(o.exited) << "kpsuite was killed by a signal";
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.refusals, 1) << o.err;
    EXPECT_NE(o.refusal.find(text), std::string::npos) << o.err;
  }
  // A copy of the module library's first bytes.
  std::string Copy(const std::string& name, size_t bytes) {
    std::ifstream in(KP_PROJECTCLASS_PATH, std::ios::binary);
    std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary)
        .write(image.data(), static_cast<std::streamsize>(std::min(bytes, image.size())));
    return p.string();
  }
};

TEST_F(KpsuiteRefusals, ADatabaseItCannotUseIsRefusedInOneLine) {
  const std::string missing = (dir_ / "missing.kpdb").string();
  const fs::path folder = dir_ / "folder.kpdb";
  fs::create_directories(folder);
  const std::string junk = (dir_ / "junk.kpdb").string();
  std::ofstream(junk) << "not a database\nat all\n";
  const struct {
    std::string db, text;
  } cases[] = {
      {missing, "账套数据库“" + missing + "”不存在。"},
      {folder.string(), "账套数据库“" + folder.string() + "”是文件夹，不是数据库文件。"},
      {junk, "不能打开账套数据库“" + junk + "”："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.db);
    ExpectRefusal(Run({"--db", c.db, "--operator", "001"}), c.text);
  }
}

// Where the module library's last loadable segment ends in the file.
size_t LoadEnd() {
  std::ifstream in(KP_PROJECTCLASS_PATH, std::ios::binary);
  Elf64_Ehdr eh{};
  in.read(reinterpret_cast<char*>(&eh), sizeof eh);
  size_t end = 0;
  for (int i = 0; i < eh.e_phnum; ++i) {
    Elf64_Phdr ph{};
    in.seekg(static_cast<std::streamoff>(eh.e_phoff + size_t(i) * sizeof ph));
    in.read(reinterpret_cast<char*>(&ph), sizeof ph);
    if (ph.p_type == PT_LOAD) end = std::max<size_t>(end, ph.p_offset + ph.p_filesz);
  }
  return end;
}

TEST_F(KpsuiteRefusals, ADamagedModuleLibraryIsRefusedInOneLine) {
  // Cut inside what the loader maps: the program used to die of SIGBUS without a word.
  const std::string half = Copy("half.so", LoadEnd() / 2);
  const std::string text = (dir_ / "text.so").string();
  std::ofstream(text) << "not a library\n";
  const struct {
    std::string module, reason;
  } cases[] = {
      {half, "it is truncated"},
      {Copy("ten.so", 10), "it is truncated: the ELF header"},
      {text, "it is not an ELF file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    ExpectRefusal(Run({"--db", db_, "--operator", "001"}, c.module),
                  "不能加载模块：cannot load the module library " + c.module + ": " + c.reason);
  }
}

}  // namespace
}  // namespace desktoptest
