#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class Files;
class Log;
class Trace;

// The preferences store: integers and strings under string keys, kept in `prefs.json` in the
// persistent data folder. Every write reaches the disk before it returns (atomic replace), so a
// crash never loses or half-writes a save. A damaged file is moved aside and the store starts
// empty, saying so in the log.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  PlayerPrefs(const Files& files, Log& log, Trace& trace);

  bool HasKey(const std::string& key) const { return values_.contains(key); }
  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  void Save();

  const Files& files_;
  Log& log_;
  Trace& trace_;
  std::string path_;
  std::map<std::string, Value> values_;
};

}  // namespace engine
