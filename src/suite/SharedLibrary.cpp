#include "suite/SharedLibrary.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace suite {
namespace {

#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__riscv) && __riscv_xlen == 64
constexpr int kMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int kMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr int kMachine = EM_S390;
#elif defined(__loongarch64)
constexpr int kMachine = 258;  // EM_LOONGARCH
#else
constexpr int kMachine = -1;  // not checked here; the loader refuses a foreign machine by itself
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kByteOrder = ELFDATA2MSB;
#endif

// Closes the descriptor when the check is over.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads n bytes at offset in full; false on an error or an early end of file.
bool ReadAt(int fd, std::uint64_t offset, void* buffer, size_t n) {
  auto* p = static_cast<char*>(buffer);
  while (n > 0) {
    const ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got, n -= static_cast<size_t>(got), offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

// The end of a table of count entries of size bytes at offset; false when it overflows.
bool TableEnd(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t& end) {
  std::uint64_t bytes = 0;
  return !__builtin_mul_overflow(count, size, &bytes) && !__builtin_add_overflow(offset, bytes, &end);
}

std::string Truncated(std::uint64_t fileSize, const std::string& what, std::uint64_t end) {
  return "it is truncated: " + what + " ends at byte " + std::to_string(end) + " but the file has " +
         std::to_string(fileSize) + " bytes";
}

}  // namespace

std::string SharedLibraryProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "it does not exist";
    return std::string("it cannot be read (") + std::strerror(errno) + ")";
  }
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a library file";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";

  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
  // The size of the file as opened (the name might have been replaced since the stat).
  if (::fstat(file.fd, &st) != 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size == 0) return "it is empty";

  // The ELF header: a file that begins as one but ends before the header does is a truncated one.
  Elf64_Ehdr eh{};
  const size_t head = size < sizeof eh ? static_cast<size_t>(size) : sizeof eh;
  if (!ReadAt(file.fd, 0, &eh, head)) return "it cannot be read";
  if (std::memcmp(eh.e_ident, ELFMAG, head < SELFMAG ? head : SELFMAG) != 0) return "it is not an ELF file";
  if (head < sizeof eh) return Truncated(size, "the ELF header", sizeof eh);
  if (eh.e_ident[EI_CLASS] != ELFCLASS64) return "it is not a 64-bit ELF file";
  if (eh.e_ident[EI_DATA] != kByteOrder) return "it is an ELF file of the other byte order";
  if (eh.e_type != ET_DYN) return "it is no shared library (ELF type " + std::to_string(eh.e_type) + ")";
  if (kMachine >= 0 && eh.e_machine != kMachine)
    return "it is built for another processor (ELF machine " + std::to_string(eh.e_machine) + ")";

  // With more sections or program headers than the header's fields hold, the counts stand in section 0.
  std::uint64_t sectionCount = eh.e_shnum, programCount = eh.e_phnum;
  if (eh.e_shoff != 0) {
    if (eh.e_shentsize != sizeof(Elf64_Shdr))
      return "its section header entries have " + std::to_string(eh.e_shentsize) + " bytes, not " +
             std::to_string(sizeof(Elf64_Shdr));
    if (sectionCount == 0 || programCount == PN_XNUM) {
      Elf64_Shdr first{};
      std::uint64_t firstEnd = 0;
      if (!TableEnd(eh.e_shoff, 1, sizeof first, firstEnd) || firstEnd > size)
        return Truncated(size, "the section header table", firstEnd);
      if (!ReadAt(file.fd, eh.e_shoff, &first, sizeof first)) return "it cannot be read";
      if (sectionCount == 0) sectionCount = first.sh_size;
      if (programCount == PN_XNUM) programCount = first.sh_info;
    }
  }

  // The program headers and every segment the loader maps.
  if (programCount == 0 || eh.e_phoff == 0) return "it has no program headers";
  if (eh.e_phentsize != sizeof(Elf64_Phdr))
    return "its program header entries have " + std::to_string(eh.e_phentsize) + " bytes, not " +
           std::to_string(sizeof(Elf64_Phdr));
  std::uint64_t tableEnd = 0;
  if (!TableEnd(eh.e_phoff, programCount, sizeof(Elf64_Phdr), tableEnd) || tableEnd > size)
    return Truncated(size, "the program header table", tableEnd);
  std::vector<Elf64_Phdr> ph(static_cast<size_t>(programCount));
  if (!ReadAt(file.fd, eh.e_phoff, ph.data(), ph.size() * sizeof(Elf64_Phdr))) return "it cannot be read";
  bool loadable = false;
  for (size_t i = 0; i < ph.size(); ++i) {
    if (ph[i].p_type != PT_LOAD) continue;
    loadable = true;
    std::uint64_t end = 0;
    if (__builtin_add_overflow(ph[i].p_offset, ph[i].p_filesz, &end) || end > size)
      return Truncated(size, "loadable segment " + std::to_string(i), end);
  }
  if (!loadable) return "it has no loadable segment";

  // The section header table: not loaded, but a file cut before its end is damaged all the same.
  std::uint64_t sectionsEnd = 0;
  if (eh.e_shoff != 0 &&
      (!TableEnd(eh.e_shoff, sectionCount, sizeof(Elf64_Shdr), sectionsEnd) || sectionsEnd > size))
    return Truncated(size, "the section header table", sectionsEnd);
  return {};
}

void CheckSharedLibraryFile(const std::string& path) {
  if (path.find('/') == std::string::npos) return;
  const std::string problem = SharedLibraryProblem(path);
  if (!problem.empty()) throw std::runtime_error("cannot load the module library " + path + ": " + problem);
}

SharedLibrary::SharedLibrary(const std::string& path) : path_(path) {
  CheckSharedLibraryFile(path);
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* err = ::dlerror();
    throw std::runtime_error("cannot load the module library " + path + ": " + (err ? err : "unknown error"));
  }
}

SharedLibrary::~SharedLibrary() {
  if (handle_) ::dlclose(handle_);
}

void* SharedLibrary::Symbol(const std::string& name) const {
  ::dlerror();
  return ::dlsym(handle_, name.c_str());
}

}  // namespace suite
