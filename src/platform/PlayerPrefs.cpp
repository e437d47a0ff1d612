/*
 * Keeps the preferences in memory as a sorted map and mirrors the whole map to one JSON file. The
 * constructor loads the file once; from then on reads are answered from the map alone. A setter
 * changes the map, emits a trace line and rewrites the file, in that order.
 */
#include "platform/PlayerPrefs.h"

#include <cstdio>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Trace.h"

namespace engine {

PlayerPrefs::PlayerPrefs(const Files& files, Log& log, Trace& trace)
    : files_(files), log_(log), trace_(trace), path_(Files::Combine(files.PersistentDataPath(), kFileName)) {
  Load();
}

void PlayerPrefs::Load() {
  // A missing file is the normal first start: the store stays empty and nothing is logged.
  if (!std::filesystem::exists(path_)) return;
  const auto bytes = Files::ReadAllBytes(path_);
  std::string problem;
  if (!bytes) {
    problem = "cannot be read";
  } else {
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) problem = "is not a JSON object";
    // The problem test comes first, so a document that is not an object is never walked, and the
    // loop stops at the first bad value.
    for (auto it = json.begin(); problem.empty() && it != json.end(); ++it) {
      const auto& v = it.value();
      // A whole number beyond int, such as 3000000000, fails here and is no string either, so the
      // file counts as damaged.
      if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
          v.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
        values_[it.key()] = v.get<int>();
      } else if (v.is_string()) {
        values_[it.key()] = v.get<std::string>();
      } else {
        problem = "holds a value that is neither an integer nor a string under \"" + it.key() + "\"";
      }
    }
  }
  if (problem.empty()) return;
  // Loading is all or nothing: with {"a": 1, "b": 2.5}, "a" is already stored when "b" fails, and
  // is dropped here.
  values_.clear();
  const std::string aside = path_ + ".damaged";
  std::rename(path_.c_str(), aside.c_str());
  log_.Line("preferences: " + path_ + " " + problem + "; moved it to " + aside + " and started from defaults");
}

void PlayerPrefs::Save() {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&](const auto& v) { json[key] = v; }, value);
  }
  const std::string error = files_.WriteAllText(path_, json.dump(2) + "\n");
  // A failed write is only logged; the new value stays in memory and the next save tries again
  // with the full map.
  if (!error.empty()) log_.Line("preferences: " + error);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A key that holds a string gives the default here, as get_if returns null on the wrong type
  // instead of throwing.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  trace_.Emit("prefs", {{"key", key}, {"value", value}});
  Save();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  trace_.Emit("prefs", {{"key", key}, {"value", value}});
  Save();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  // Deleting an absent key leaves the file untouched.
  if (values_.erase(key) > 0) Save();
}

}  // namespace engine
