#pragma once

#include <optional>
#include <string>

namespace engine {

class Files;

// Where the preferences store keeps its one JSON document. Every Write is durable when it returns.
class PrefsStorage {
 public:
  virtual ~PrefsStorage() = default;
  // Empty when nothing has been stored yet; an error message when something is there but unreadable.
  struct ReadResult {
    std::optional<std::string> text;
    std::string error;
  };
  virtual ReadResult Read() = 0;
  // An error message, or empty on success.
  virtual std::string Write(const std::string& text) = 0;
  // Moves a damaged document out of the way, for a person to look at, never over an earlier one.
  struct SetAsideResult {
    std::string place;  // where it went
    std::string error;  // empty on success
  };
  virtual SetAsideResult SetAside() = 0;
  // Names the place in messages.
  virtual std::string Describe() const = 0;
};

// `prefs.json` in the persistent data folder, replaced atomically on every write.
class FilePrefsStorage final : public PrefsStorage {
 public:
  explicit FilePrefsStorage(const Files& files);
  ReadResult Read() override;
  std::string Write(const std::string& text) override;
  SetAsideResult SetAside() override;
  std::string Describe() const override { return path_; }

 private:
  const Files& files_;
  std::string path_;
};

}  // namespace engine
