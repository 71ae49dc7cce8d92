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
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("--preview: cannot make a private folder for the copy");
  folder_ = pattern;
  path_ = (fs::path(folder_) / "preview.kpdb").string();
  try {
    std::unique_ptr<sql::Connection> source = db::OpenSuiteDatabase(database, db::Access::Read);
    source->ExecuteNative("VACUUM INTO " + base::Quote(path_));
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
