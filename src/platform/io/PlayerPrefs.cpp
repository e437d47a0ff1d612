#include "platform/io/PlayerPrefs.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/io/Log.h"
#include "platform/io/Trace.h"

namespace engine {

PlayerPrefs::PlayerPrefs(std::unique_ptr<PrefsStorage> storage, Log& log, Trace& trace)
    : storage_(std::move(storage)), log_(log), trace_(trace) {
  Load();
}

void PlayerPrefs::Load() {
  const auto stored = storage_->Read();
  if (!stored.text && stored.error.empty()) return;
  const std::string problem = stored.text ? Parse(*stored.text) : stored.error;
  if (problem.empty()) return;
  values_.clear();
  const std::string damaged = "preferences: " + storage_->Describe() + " " + problem;
  const auto aside = storage_->SetAside();
  if (aside.error.empty()) {
    log_.Line(damaged + "; moved it to " + aside.place + " and started from defaults");
    return;
  }
  // Saving would replace the damaged document: it stays for a person to look at.
  readOnly_ = true;
  log_.Line(damaged + "; cannot move it aside (" + aside.error +
            "), so this run starts from defaults and saves nothing over it");
}

// Fills the values from the stored document; returns what is wrong with it, or empty.
std::string PlayerPrefs::Parse(const std::string& text) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "is not a JSON object";
  for (const auto& [key, v] : json.items()) {
    if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
        v.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
      values_[key] = v.get<int>();
    } else if (v.is_string()) {
      values_[key] = v.get<std::string>();
    } else {
      return "holds a value that is neither an integer nor a string under \"" + key + "\"";
    }
  }
  return {};
}

void PlayerPrefs::Save() {
  if (readOnly_) return;
  const std::string error = storage_->Write(Document());
  if (!error.empty()) log_.Line("preferences: " + error);
}

std::string PlayerPrefs::Document() const {
  // The keys come sorted from the map, and a plain JSON object keeps them sorted: one insertion
  // each, where an insertion-ordered object searches its keys for every one.
  nlohmann::json json = nlohmann::json::object();
  // The browser toolchain's clang 14 cannot capture a structured binding in a lambda.
  for (const auto& entry : values_) {
    std::visit([&](const auto& v) { json.emplace(entry.first, v); }, entry.second);
  }
  return json.dump(2) + "\n";
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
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

}  // namespace engine
