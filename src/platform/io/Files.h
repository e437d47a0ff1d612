#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The application's persistent data folder, and file writes that never leave a half-written file.
class Files {
 public:
  // Resolves the folder: the given one, else $XDG_DATA_HOME/brelloq, else ~/.local/share/brelloq.
  explicit Files(std::string dataDir = {});

  const std::string& PersistentDataPath() const { return dataDir_; }

  // Joins a file name to a folder with exactly one separator.
  static std::string Combine(std::string_view folder, std::string_view name);

  // Writes `bytes` to `path` atomically: a temporary file beside it, flushed to disk, then renamed
  // over the target. Only paths inside the data folder are accepted. Returns an error message, or
  // an empty string on success.
  std::string WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) const;
  std::string WriteAllText(const std::string& path, std::string_view text) const;

  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);

  // True when `path` names a location inside the data folder (after resolving "." and "..").
  bool IsInsideDataFolder(const std::string& path) const;

 private:
  std::string dataDir_;
};

}  // namespace engine
