#pragma once

#include <string>
#include <string_view>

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

// Writes `text` to `path` through a temporary file of a fresh name beside it, created with
// O_EXCL | O_NOFOLLOW so that nothing planted there is followed or overwritten, then renamed over
// `path`. The temporary file is gone afterwards whatever happened. Returns an error, or "".
std::string WriteFileAtomically(const std::string& path, std::string_view text);

}  // namespace brelloq
