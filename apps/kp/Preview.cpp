#include "Preview.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "base/Text.h"
#include "db/SuiteDatabase.h"
#include "sql/Connection.h"

namespace kp {

PreviewCopy::PreviewCopy(const std::string& database) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "kp-preview-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("--preview: cannot make a private folder for the copy");
  folder_ = pattern;
  path_ = (fs::path(folder_) / "preview.kpdb").string();
  try {
    // The database must be one this program reads (checked, and closed again, by the data layer).
    db::OpenSuiteDatabase(database, db::Access::Read).reset();
    // The copy: one read transaction of the engine writes the whole database into the new file. The
    // suite's own connections guard the file against any change, the copy's writing included, so a
    // private connection of the engine reads it, as another reader would.
    std::unique_ptr<sql::Connection> reader = sql::Connection::OpenSQLite(":memory:");
    reader->ExecuteNative("ATTACH DATABASE " + base::Quote(database) + " AS source");
    reader->ExecuteNative("VACUUM source INTO " + base::Quote(path_));
    reader->ExecuteNative("DETACH DATABASE source");
  } catch (...) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    throw;
  }
}

PreviewCopy::~PreviewCopy() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace kp
