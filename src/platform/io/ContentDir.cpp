/*
 * Takes the first source that gives a folder, without checking that the folder exists.
 */
#include "platform/io/ContentDir.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string ResolveContentDir(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("BRELLOQ_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return (exe.parent_path() / "content").string();
  // Relative to the working directory, for when the link cannot be read.
  return "content";
}

}  // namespace engine
