/*
 * Makes a uniquely named folder on construction, leaving the path empty on failure, and deletes it
 * on destruction.
 */
#include "tools/report/PrivateFiles.h"

#include <stdlib.h>

#include <filesystem>

namespace brelloq {

PrivateTempDir::PrivateTempDir() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::string pattern = (base / "brelloq-report-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a mutable buffer.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

PrivateTempDir::~PrivateTempDir() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);  // does not follow links inside
}

}  // namespace brelloq
