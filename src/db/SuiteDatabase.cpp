#include "db/SuiteDatabase.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "db/Schema.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"

namespace db {
namespace {

namespace fs = std::filesystem;

// The files the engine keeps beside a database while it is in use.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw sql::Error(path + ": " + what);
}

std::string Reason(int error) {
  return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Why this program cannot write the file (or, with the file missing, create it); empty when it can.
std::string WriteProblem(const std::string& path) {
  auto problem = [](const std::string& what) -> std::string {
    if (errno == EROFS) return "the file system is read-only; cannot write";
    return what;
  };
  if (::faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return problem("the folder is read-only; cannot write");
  }
  if (Exists(path) && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    return problem("the file is read-only; cannot write");
  }
  return {};
}

// An existing file that may be a database: refuses what is plainly not one.
void CheckExistingFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    int error = errno;
    if (error == ENOENT) Refuse(path, "no such file");
    Refuse(path, "cannot be read (" + Reason(error) + ")");
  }
  if (S_ISDIR(st.st_mode)) Refuse(path, "is a folder, not a database file");
  if (!S_ISREG(st.st_mode)) Refuse(path, "is not a regular file, not a database file");
  if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) {
    Refuse(path, "cannot be read (" + Reason(errno) + ")");
  }
}

// Opens through the engine, with a file of another kind refused in the suite's words.
std::unique_ptr<sql::Connection> OpenFile(const std::string& path, const sql::OpenOptions& options) {
  try {
    return sql::Connection::Open(path, options);
  } catch (const sql::Error& e) {
    // The engine's own refusal of a file without an SQLite header (see sql::Connection::Open).
    if (std::string_view(e.what()).find(" is not an SQLite database") != std::string_view::npos) {
      Refuse(path, "not a database of this suite (not an SQLite database file)");
    }
    throw;
  }
}

// Checks that the file is a suite database of this version or of the one this build upgrades, through a
// connection that changes nothing: a file of another program is refused untouched. With no -wal file
// beside it nobody has the file open in write-ahead-log mode, so the file holds the whole database and is
// read as it lies, without locks and without the engine making a -wal or -shm file; otherwise it is read
// through its log, for reading only (never copying the log into the file). Returns the version.
int CheckUntouched(const std::string& path) {
  sql::OpenOptions options;
  options.snapshot = !Exists(path + "-wal");
  options.readOnly = !options.snapshot;
  try {
    return CheckReadableSchema(*OpenFile(path, options));
  } catch (const sql::Error&) {
    // A program that began to write meanwhile may have been caught copying its log into the file: look
    // again, through the log.
    if (!options.snapshot || !Exists(path + "-wal")) throw;
    options.snapshot = false;
    options.readOnly = true;
    return CheckReadableSchema(*OpenFile(path, options));
  }
}

void RemoveFiles(const std::string& path) {
  ::unlink(path.c_str());
  for (const char* suffix : kCompanions) ::unlink((path + suffix).c_str());
}

// Removes the temporary files ("NAME.partial-PID" and their companions) of creations whose process has
// died, in the folder.
void RemoveDeadPartials(const std::string& folder) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    for (const char* suffix : kCompanions) {
      std::string_view s(suffix);
      if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
        name.resize(name.size() - s.size());
        break;
      }
    }
    size_t mark = name.rfind(".partial-");
    if (mark == std::string::npos || mark == 0) continue;
    std::string digits = name.substr(mark + 9);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
  }
}

// Refuses a name that cannot take a new database.
void CheckNewName(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) Refuse(path, "is a folder; choose a new file name");
    Refuse(path, "file exists; choose a new file name");
  }
  if (errno != ENOENT) Refuse(path, "cannot be created (" + Reason(errno) + ")");
  // The engine would take such a file into the new database as its own, and a -wal of an earlier one
  // makes the new one malformed.
  for (const char* suffix : kCompanions) {
    if (Exists(path + suffix)) {
      Refuse(path, path + suffix +
                       " is left beside the name by an earlier database; remove it or choose a "
                       "new file name");
    }
  }
  const std::string folder = FolderOf(path);
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Refuse(path, "cannot be created: the folder " + folder + " does not exist");
  }
  std::string problem = WriteProblem(path);
  if (!problem.empty()) Refuse(path, problem);
}

// Syncs a file or folder to disk; throws with the reason.
void Sync(const std::string& path, const std::string& shown, bool folder) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0)
    Refuse(shown,
           std::string("cannot sync the ") + (folder ? "folder" : "file") + " (" + Reason(errno) + ")");
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    Refuse(shown, std::string("cannot sync the ") + (folder ? "folder" : "file") + " to disk (" +
                      Reason(error) + ")");
  }
  if (::close(fd) != 0) Refuse(shown, "cannot sync the file to disk (" + Reason(errno) + ")");
}

// Gives the finished file at temp the name path, never replacing a file that has appeared there.
void PutInPlace(const std::string& temp, const std::string& path) {
  if (::link(temp.c_str(), path.c_str()) == 0) return;
  int error = errno;
  if (error == EEXIST) Refuse(path, "file exists; choose a new file name");
  if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK) {
    // A file system without hard links: a rename that refuses to replace, or where even that is not to
    // be had, a rename once the name is seen to be free.
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return;
    error = errno;
    if (error == EEXIST) Refuse(path, "file exists; choose a new file name");
    if (error == EINVAL || error == ENOSYS) {
      if (Exists(path)) Refuse(path, "file exists; choose a new file name");
      if (::rename(temp.c_str(), path.c_str()) == 0) return;
      error = errno;
    }
  }
  Refuse(path, "cannot put the new file in place (" + Reason(error) + ")");
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t p = 0; (p = text.find(from, p)) != std::string::npos; p += to.size())
    text.replace(p, from.size(), to);
  return text;
}

std::unique_ptr<sql::Connection> Open(const std::string& path, Access access, bool* upgraded,
                                      int* foundVersion = nullptr) {
  CheckExistingFile(path);
  const int version = CheckUntouched(path);
  if (foundVersion) *foundVersion = version;
  const std::string problem = WriteProblem(path);
  sql::OpenOptions options;
  if (access == Access::Write) {
    if (!problem.empty()) Refuse(path, problem);
  } else if (problem.empty()) {
    // Opened for writing so that the engine removes the -wal and -shm files it makes when the last
    // connection closes; no statement may change anything.
    options.queryOnly = true;
  } else if (Exists(path + "-wal")) {
    options.readOnly = true;  // the -wal and -shm files are there to be read
  } else {
    // Nobody can write in write-ahead-log mode where no -wal file can be made: the file as it lies.
    options.snapshot = true;
  }
  std::unique_ptr<sql::Connection> conn = OpenFile(path, options);
  if (access == Access::Write) {
    // A database of an earlier version is upgraded before anything is written to it (UpgradeSchema
    // looks at the version again under the write lock).
    if (version != kSchemaVersion && UpgradeSchema(*conn) && upgraded) *upgraded = true;
    CheckSchema(*conn);
  } else {
    // An earlier version holds the same columns (less the tables added since) and is read as it is.
    CheckReadableSchema(*conn);
  }
  conn->ProtectTable(kVersionTable);
  return conn;
}

}  // namespace

std::unique_ptr<sql::Connection> OpenSuiteDatabase(const std::string& path, Access access) {
  return Open(path, access, nullptr);
}

bool UpgradeSuiteDatabase(const std::string& path, int* fromVersion) {
  bool upgraded = false;
  Open(path, Access::Write, &upgraded, fromVersion);
  return upgraded;
}

void CreateSuiteDatabase(const std::string& path, const std::function<void(sql::Connection&)>& fill) {
  CheckNewName(path);
  const std::string folder = FolderOf(path);
  RemoveDeadPartials(folder);
  const std::string temp = path + ".partial-" + std::to_string(::getpid());
  RemoveFiles(temp);
  bool placed = false;
  try {
    {
      sql::OpenOptions options;
      options.create = true;
      std::unique_ptr<sql::Connection> conn = sql::Connection::Open(temp, options);
      CreateSchema(*conn);
      if (fill) fill(*conn);
      // Every change into the file itself: what stays in the log would be lost with it below.
      conn->Checkpoint();
    }
    for (const char* suffix : {"-wal", "-journal"}) {
      struct stat st;
      if (::stat((temp + suffix).c_str(), &st) == 0 && st.st_size > 0) {
        Refuse(path, std::string("cannot be created: the ") + (suffix + 1) + " file still holds changes");
      }
    }
    Sync(temp, path, false);
    PutInPlace(temp, path);
    placed = true;
    ::unlink(temp.c_str());
    Sync(folder, path, true);
  } catch (const std::exception& e) {
    RemoveFiles(temp);
    if (placed) ::unlink(path.c_str());
    // The user knows the file by the name given, not by the temporary one.
    std::string message = Replaced(e.what(), temp, path);
    if (message.rfind(path + ": ", 0) != 0) message = path + ": cannot be created: " + message;
    throw sql::Error(message);
  }
  RemoveFiles(temp);
}

}  // namespace db
