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
  // Resolves the folder: the given one, else DefaultDataDir().
  explicit Files(std::string dataDir = {});

  // $XDG_DATA_HOME/brelloq, else $HOME/.local/share/brelloq, else the same under the home folder
  // of the user's account. Relative values are ignored, as the XDG rules say; empty when no
  // absolute folder is found.
  static std::string DefaultDataDir();

  const std::string& PersistentDataPath() const { return dataDir_; }

  // Joins a file name to a folder with exactly one separator.
  static std::string Combine(std::string_view folder, std::string_view name);

  // Writes `bytes` to `path` atomically: a temporary file beside it, flushed to disk, then renamed
  // over the target. Only paths inside the data folder are accepted. Returns an error message, or
  // an empty string on success.
  std::string WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) const;
  std::string WriteAllText(const std::string& path, std::string_view text) const;
  // The same write anywhere: for files the player names, such as --screenshot-at's.
  static std::string ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

  // The whole of a regular file, at most kMaxReadBytes. Anything else (missing, a directory, a
  // FIFO, a device, too large, unreadable) gives none, with the reason in `error` when given:
  // "is not a regular file", "does not exist", ...
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path, std::string* error = nullptr);
  static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

  // True when `path` names a location inside the data folder (after resolving "." and "..").
  bool IsInsideDataFolder(const std::string& path) const;

 private:
  std::string dataDir_;
};

}  // namespace engine
