/*
 * Keeps the preferences document in one file, with reading and writing done through Files. A
 * damaged document is renamed to the first unused aside name next to it, which leaves the original
 * path empty for the next write.
 */
#include "platform/io/PrefsStorage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "platform/io/Files.h"

namespace engine {

namespace {

// prefs.json.damaged, then prefs.json.damaged.2, .3, ...: earlier damaged copies are kept.
constexpr int kSetAsideNames = 100;

// The first copy has no number: n = 1 gives ".damaged", n = 2 gives ".damaged.2".
std::string AsideName(const std::string& path, int n) {
  std::string name = path + ".damaged";
  if (n > 1) name.append(".").append(std::to_string(n));
  return name;
}

// Rename can replace an existing file, so a name counts as free only on ENOENT; other lstat
// failures count as taken. lstat does not follow links, so a dangling link is taken too.
bool IsFree(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace

FilePrefsStorage::FilePrefsStorage(const Files& files)
    : files_(files), path_(Files::Combine(files.PersistentDataPath(), "prefs.json")) {}

PrefsStorage::ReadResult FilePrefsStorage::Read() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return {};
  std::string error;
  const auto bytes = Files::ReadAllBytes(path_, &error);
  if (!bytes) return {std::nullopt, error};
  return {std::string(bytes->begin(), bytes->end()), {}};
}

std::string FilePrefsStorage::Write(const std::string& text) { return files_.WriteAllText(path_, text); }

PrefsStorage::SetAsideResult FilePrefsStorage::SetAside() {
  for (int n = 1; n <= kSetAsideNames; ++n) {
    const std::string aside = AsideName(path_, n);
    if (!IsFree(aside)) continue;
    if (std::rename(path_.c_str(), aside.c_str()) != 0) return {aside, std::strerror(errno)};
    return {aside, {}};
  }
  return {{}, "every name up to " + AsideName(path_, kSetAsideNames) + " is taken"};
}

}  // namespace engine
