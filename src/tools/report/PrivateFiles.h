#pragma once

#include <string>

namespace brelloq {

// A folder of the report's own under the system's temporary folder, made with mkdtemp (a name
// no one can guess, readable by its owner only), removed with all it holds when it goes, also
// when the report fails.
class PrivateTempDir {
 public:
  PrivateTempDir();  // path() is empty when the folder could not be made
  ~PrivateTempDir();
  PrivateTempDir(const PrivateTempDir&) = delete;
  PrivateTempDir& operator=(const PrivateTempDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace brelloq
