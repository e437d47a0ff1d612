#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/io/PrefsStorage.h"

namespace engine {

class Log;
class Trace;

// The preferences store: integers and strings under string keys, kept as one JSON object by its
// storage (`prefs.json` in the persistent data folder on the desktop). Every write reaches the
// storage before it returns, so a crash never loses or half-writes a save. A damaged document is
// set aside and the store starts empty, saying so in the log.
class PlayerPrefs {
 public:
  PlayerPrefs(std::unique_ptr<PrefsStorage> storage, Log& log, Trace& trace);

  // Looked up as given: reading a key makes no string of it.
  bool HasKey(std::string_view key) const { return values_.contains(key); }
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  // The JSON document the store keeps, as it would be saved now.
  std::string Document() const;

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  std::string Parse(const std::string& text);
  void Save();

  std::unique_ptr<PrefsStorage> storage_;
  Log& log_;
  Trace& trace_;
  std::map<std::string, Value, std::less<>> values_;
  bool readOnly_ = false;  // a damaged document could not be set aside: nothing is saved over it
};

}  // namespace engine
