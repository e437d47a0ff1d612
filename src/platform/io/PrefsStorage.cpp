#include "platform/io/PrefsStorage.h"

#include <cstdio>
#include <filesystem>

#include "platform/io/Files.h"

namespace engine {

FilePrefsStorage::FilePrefsStorage(const Files& files)
    : files_(files), path_(Files::Combine(files.PersistentDataPath(), "prefs.json")) {}

PrefsStorage::ReadResult FilePrefsStorage::Read() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return {};
  const auto bytes = Files::ReadAllBytes(path_);
  if (!bytes) return {std::nullopt, "cannot be read"};
  return {std::string(bytes->begin(), bytes->end()), {}};
}

std::string FilePrefsStorage::Write(const std::string& text) { return files_.WriteAllText(path_, text); }

std::string FilePrefsStorage::SetAside() {
  const std::string aside = path_ + ".damaged";
  std::rename(path_.c_str(), aside.c_str());
  return aside;
}

}  // namespace engine
