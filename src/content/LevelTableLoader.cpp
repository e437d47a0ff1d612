#include "content/LevelTableLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/io/Files.h"

namespace brelloq {

namespace {

using Json = nlohmann::json;

std::string IndexPath(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA"; none when malformed.
std::optional<engine::Color> ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
    const std::optional<int> high = HexDigit(text[i]);
    const std::optional<int> low = HexDigit(text[i + 1]);
    if (!high || !low) return std::nullopt;
    channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// Walks the document and keeps the first problem found. Reads after a problem still run, but
// cannot replace it, so each record reads as a flat list of fields.
class TableReader {
 public:
  explicit TableReader(std::string_view fileName) : fileName(fileName) {}

  const std::string& Error() const { return error; }

  void Fail(const std::string& path, std::string_view problem, const Json& value) {
    if (!error.empty()) return;
    constexpr std::size_t kMaxShown = 80;
    std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown) + "...";
    error = fileName + ": " + path + ": " + std::string(problem) + ": " + shown;
  }

  void ReadDocument(const Json& document, std::vector<LevelConfig>& levels) {
    const std::string key = "listLevelConfig";
    if (!document.is_object()) return Fail("(document)", "expected an object with " + key, document);
    for (const auto& item : document.items()) {
      if (item.key() != key) Fail(item.key(), "unknown field", item.value());
    }
    if (!document.contains(key)) return Fail(key, "missing", document);
    Read(document[key], key, levels);
  }

 private:
  // Reads `node` into `field` when `key` is `name`; says whether it was.
  template <typename T>
  bool Field(const std::string& key, std::string_view name, const Json& node, const std::string& path, T& field) {
    if (key != name) return false;
    Read(node, path, field);
    return true;
  }

  void Read(const Json& node, const std::string& path, int& out) {
    if (!node.is_number_integer()) return Fail(path, "expected an integer", node);
    const bool fits = node.is_number_unsigned() ? node.get<std::uint64_t>() <= INT_MAX
                                                : node.get<std::int64_t>() >= INT_MIN && node.get<std::int64_t>() <= INT_MAX;
    if (!fits) return Fail(path, "integer out of range", node);
    out = node.get<int>();
  }

  void Read(const Json& node, const std::string& path, float& out) {
    if (!node.is_number()) return Fail(path, "expected a number", node);
    const float value = static_cast<float>(node.get<double>());
    if (!std::isfinite(value)) return Fail(path, "number out of range", node);
    out = value;
  }

  void Read(const Json& node, const std::string& path, engine::Color& out) {
    if (node.is_string()) {
      const std::optional<engine::Color> color = ParseHexColor(node.get<std::string>());
      if (!color) return Fail(path, "malformed colour, expected \"#RRGGBB\" or \"#RRGGBBAA\"", node);
      out = *color;
      return;
    }
    if (!node.is_array() || node.size() != 4) {
      return Fail(path, "expected a colour [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"", node);
    }
    float channels[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
      Read(node[i], IndexPath(path, i), channels[i]);
      if (channels[i] < 0 || channels[i] > 1) Fail(IndexPath(path, i), "colour component outside 0..1", node[i]);
    }
    if (error.empty()) out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
  }

  void Read(const Json& node, const std::string& path, StackType& out) {
    if (!node.is_string()) return Fail(path, "expected a StackType name such as \"STACK_8_PARTS\"", node);
    const std::optional<StackType> stackType = ParseStackType(node.get<std::string>());
    if (!stackType) return Fail(path, "unknown stackType", node);
    out = *stackType;
  }

  template <typename T>
  void Read(const Json& node, const std::string& path, std::vector<T>& out) {
    if (!node.is_array()) return Fail(path, "expected a list", node);
    out.assign(node.size(), T{});
    for (std::size_t i = 0; i < node.size(); ++i) Read(node[i], IndexPath(path, i), out[i]);
  }

  void Read(const Json& node, const std::string& path, StackConfig& out) {
    if (!node.is_object()) return Fail(path, "expected a StackConfig object", node);
    for (const auto& item : node.items()) {
      const std::string& key = item.key();
      const std::string fieldPath = path + "." + key;
      const Json& value = item.value();
      const bool known = Field(key, "minStackNumber", value, fieldPath, out.minStackNumber) ||
                         Field(key, "maxStackNumber", value, fieldPath, out.maxStackNumber) ||
                         Field(key, "stackType", value, fieldPath, out.stackType) ||
                         Field(key, "stackColor", value, fieldPath, out.stackColor) ||
                         Field(key, "firstStackAngle", value, fieldPath, out.firstStackAngle) ||
                         Field(key, "rotationChangeAmount", value, fieldPath, out.rotationChangeAmount) ||
                         Field(key, "listIndexOfDeadlyPart", value, fieldPath, out.listIndexOfDeadlyPart);
      if (!known) Fail(fieldPath, "unknown field", value);
    }
    CheckStackConfig(out, path);
  }

  void CheckStackConfig(const StackConfig& config, const std::string& path) {
    if (config.minStackNumber < 0) Fail(path + ".minStackNumber", "negative ring count", config.minStackNumber);
    if (config.maxStackNumber < 0) Fail(path + ".maxStackNumber", "negative ring count", config.maxStackNumber);
    if (config.maxStackNumber < config.minStackNumber) {
      Fail(path + ".maxStackNumber", "below minStackNumber " + std::to_string(config.minStackNumber),
           config.maxStackNumber);
    }
    const std::vector<int>& deadly = config.listIndexOfDeadlyPart;
    for (std::size_t i = 0; i < deadly.size(); ++i) {
      if (deadly[i] < 0) Fail(IndexPath(path + ".listIndexOfDeadlyPart", i), "negative slice index", deadly[i]);
    }
  }

  void Read(const Json& node, const std::string& path, LevelConfig& out) {
    if (!node.is_object()) return Fail(path, "expected a LevelConfig object", node);
    for (const auto& item : node.items()) {
      const std::string& key = item.key();
      const std::string fieldPath = path + "." + key;
      const Json& value = item.value();
      const bool known =
          Field(key, "minLevel", value, fieldPath, out.minLevel) ||
          Field(key, "maxLevel", value, fieldPath, out.maxLevel) ||
          Field(key, "playerColor", value, fieldPath, out.playerColor) ||
          Field(key, "deadlyPartColor", value, fieldPath, out.deadlyPartColor) ||
          Field(key, "backgroundTopColor", value, fieldPath, out.backgroundTopColor) ||
          Field(key, "backgroundBottomColor", value, fieldPath, out.backgroundBottomColor) ||
          Field(key, "minCenterPillarRotatingSpeed", value, fieldPath, out.minCenterPillarRotatingSpeed) ||
          Field(key, "maxCenterPillarRotatingSpeed", value, fieldPath, out.maxCenterPillarRotatingSpeed) ||
          Field(key, "minCenterPillarRotatingTime", value, fieldPath, out.minCenterPillarRotatingTime) ||
          Field(key, "maxCenterPillarRotatingTime", value, fieldPath, out.maxCenterPillarRotatingTime) ||
          Field(key, "listStackConfig", value, fieldPath, out.listStackConfig);
      if (!known) Fail(fieldPath, "unknown field", value);
    }
    // The pillar draws each run's duration between the two limits and skips runs of 0 or less
    // within the same frame: with no positive limit it would never wait for a frame.
    if (out.minCenterPillarRotatingTime <= 0 && out.maxCenterPillarRotatingTime <= 0) {
      Fail(path + ".maxCenterPillarRotatingTime",
           "both rotating-time limits are 0 or less (minCenterPillarRotatingTime " +
               Json(out.minCenterPillarRotatingTime).dump() + "); one must be above 0",
           out.maxCenterPillarRotatingTime);
    }
  }

  std::string fileName;
  std::string error;
};

// nlohmann's messages start with an "[json.exception.<kind>.<id>] " tag; the rest says where.
std::string WithoutExceptionTag(const std::string& message) {
  const std::size_t end = message.find("] ");
  return message.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? message.substr(end + 2) : message;
}

}  // namespace

LevelTableLoadResult LevelTableLoader::LoadFile(const std::string& path) {
  std::string error;
  const auto bytes = engine::Files::ReadAllBytes(path, &error);
  if (!bytes) return {{}, path + ": " + error};
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
}

LevelTableLoadResult LevelTableLoader::Parse(std::string_view text, std::string_view fileName) {
  Json document;
  try {
    document = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    return {{}, std::string(fileName) + ": malformed JSON: " + WithoutExceptionTag(e.what())};
  }
  LevelTableLoadResult result;
  TableReader reader(fileName);
  reader.ReadDocument(document, result.levels);
  if (!reader.Error().empty()) return {{}, reader.Error()};
  return result;
}

std::vector<int> FindUncoveredLevels(const std::vector<LevelConfig>& levels, int first, int last) {
  std::vector<int> uncovered;
  for (int level = first; level <= last; ++level) {
    const bool covered = std::any_of(levels.begin(), levels.end(), [level](const LevelConfig& config) {
      return level >= config.minLevel && level < config.maxLevel;
    });
    if (!covered) uncovered.push_back(level);
  }
  return uncovered;
}

}  // namespace brelloq
