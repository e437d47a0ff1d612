/*
 * Turns the text of a level table into LevelConfig records, or into a single error line when the
 * table is refused. Parse checks the size, lays the text out as a JsonTree, and hands its root to
 * a reader that walks it with one Read overload per kind of target, filling the records in place.
 * Rules that span several fields of a record run after its last field is read. A problem anywhere
 * discards the whole table, so a caller gets no half-read records. A table that passes is then
 * searched for levels that no range covers, which gives a warning and not an error.
 */
#include "content/LevelTableLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "content/LevelTableJson.h"
#include "platform/io/Files.h"

namespace brelloq {

namespace {

using Json = nlohmann::json;

// Where a value sits in the document ("listLevelConfig[3].playerColor"): a chain of parts on the
// reader's stack, written out only when a problem is reported there.
class Path {
 public:
  explicit Path(std::string_view name) : name(name) {}

  // The new part points back at this one, so the parent has to stay alive and in place while the
  // child is in use: keep it in a local, or pass the child on within the same call.
  Path Field(std::string_view key) const { return Path(this, key, kNoIndex); }
  Path Element(std::size_t index) const { return Path(this, {}, index); }

  std::string Text() const {
    // The recursion reaches the root before anything is appended, so the parts come out in
    // document order: "listLevelConfig", then "[0]", then ".listStackConfig", then "[2]".
    if (!parent) return std::string(name);
    std::string text = parent->Text();
    if (index == kNoIndex) return text.append(".").append(name);
    return text.append("[").append(std::to_string(index)).append("]");
  }

 private:
  // An index no real list reaches, so it can mark a part as a field and not an element.
  static constexpr std::size_t kNoIndex = SIZE_MAX;

  Path(const Path* parent, std::string_view name, std::size_t index) : parent(parent), name(name), index(index) {}

  const Path* parent = nullptr;  // outlives this part: it is the caller's
  std::string_view name;         // a field's key; unused for a list's element
  std::size_t index = kNoIndex;  // a list's element
};

// Accepts both cases: 'b' and 'B' both give 11.
std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA"; none when malformed.
std::optional<engine::Color> ParseHexColor(std::string_view text) {
  // Six or eight digits remain after the '#', so they pair up and text[i + 1] below stays inside
  // the text.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha stays 1 when six digits are given: "#FF8000" yields 255/255, 128/255 and 0, which is
  // about (1, 0.5, 0, 1).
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
  const std::vector<std::string>& Warnings() const { return warnings; }

  // Tests for an earlier error before converting, so a value whose report would be dropped is not
  // copied into a nlohmann document first.
  void Fail(const Path& path, std::string_view problem, const JsonValue& value) {
    if (error.empty()) Fail(path, problem, value.ToJson());
  }
  // Also serves values that are not nodes of the tree, such as a count or a field already read:
  // they convert to Json at the call.
  void Fail(const Path& path, std::string_view problem, const Json& value) {
    if (!error.empty()) return;
    constexpr std::size_t kMaxShown = 80;
    // By default dump throws on a string that is not valid UTF-8; the replace handler substitutes
    // the bad bytes, so reporting a problem does not raise another one. The indent of -1 keeps the
    // value on one line.
    std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown) + "...";
    error = fileName + ": " + path.Text() + ": " + std::string(problem) + ": " + shown;
  }

  void ReadDocument(const JsonValue& document, std::vector<LevelConfig>& levels) {
    const std::string key = "listLevelConfig";
    if (!document.IsObject()) return Fail(Path("(document)"), "expected an object with " + key, document);
    // Runs before the lookup below, so a misspelt table name is reported as an unknown field,
    // which shows the wrong spelling, and not as a missing table.
    for (const JsonValue& field : document.Children()) {
      if (field.Key() != key) Fail(Path(field.Key()), "unknown field", field);
    }
    const Path path(key);
    const JsonValue* table = document.Find(key);
    if (!table) return Fail(path, "missing", document);
    // Counted before Read, which allocates a record for each element up front. A table that is not
    // a list skips this test and is refused by Read.
    if (table->IsArray() && table->Children().size() > LevelTableLimits::kMaxRanges) {
      return Fail(path, "more than " + std::to_string(LevelTableLimits::kMaxRanges) + " level ranges",
                  table->Children().size());
    }
    Read(*table, path, levels);
  }

 private:
  // Reads `node` into `field` when `key` is `name`; says whether it was.
  template <typename T>
  bool Field(std::string_view key, std::string_view name, const JsonValue& node, const Path& path, T& field) {
    if (key != name) return false;
    // The type of the field picks the Read overload. A refused value still counts as a match,
    // because the result tells whether the name is known and not whether the value is good.
    Read(node, path, field);
    return true;
  }
  template <typename T>
  bool BoundedField(std::string_view key, std::string_view name, const JsonValue& node, const Path& path, float limit,
                    T& field) {
    if (key != name) return false;
    ReadBounded(node, path, limit, field);
    return true;
  }

  // Takes whole numbers alone: 3 is read, while 3.0 is a Float and is refused. On a refusal the
  // field keeps the value it had.
  void Read(const JsonValue& node, const Path& path, int& out) {
    if (!node.IsInteger()) return Fail(path, "expected an integer", node);
    const bool isUnsigned = node.IsUnsigned();
    // The two kinds live in different union members, so each is compared through its own accessor.
    // An Unsigned is not below 0 and needs just the upper test: 3000000000 is above INT_MAX and is
    // refused before the cast could change it.
    const bool fits = isUnsigned ? node.Unsigned() <= INT_MAX : node.Integer() >= INT_MIN && node.Integer() <= INT_MAX;
    if (!fits) return Fail(path, "integer out of range", node);
    out = isUnsigned ? static_cast<int>(node.Unsigned()) : static_cast<int>(node.Integer());
  }

  void Read(const JsonValue& node, const Path& path, float& out) {
    if (!node.IsNumber()) return Fail(path, "expected a number", node);
    const float value = static_cast<float>(node.Number());
    // A number can be finite as a double and still too large for a float: 1e39 becomes infinity
    // here. Keeping infinities out lets the later comparisons work on finite values.
    if (!std::isfinite(value)) return Fail(path, "number out of range", node);
    out = value;
  }

  // A number within -limit..limit.
  void ReadBounded(const JsonValue& node, const Path& path, float limit, float& out) {
    // If this read fails, the test below sees the old value of the field, but a second problem
    // cannot replace the first. The limit itself is allowed: 3600 and -3600 pass for an angle,
    // 3601 does not.
    Read(node, path, out);
    if (std::fabs(out) > limit) Fail(path, "beyond the limit of " + Json(limit).dump(), node);
  }
  void ReadBounded(const JsonValue& node, const Path& path, float limit, int& out) {
    Read(node, path, out);
    // Widened before abs, because the absolute value of INT_MIN does not fit in an int.
    if (std::abs(static_cast<long long>(out)) > static_cast<long long>(limit)) {
      Fail(path, "beyond the limit of " + Json(limit).dump(), node);
    }
  }

  void Read(const JsonValue& node, const Path& path, engine::Color& out) {
    if (node.IsString()) {
      const std::optional<engine::Color> color = ParseHexColor(node.Text());
      if (!color) return Fail(path, "malformed colour, expected \"#RRGGBB\" or \"#RRGGBBAA\"", node);
      out = *color;
      return;
    }
    // A list needs all four components; alpha can be left out in the string form alone.
    if (!node.IsArray() || node.Children().size() != 4) {
      return Fail(path, "expected a colour [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"", node);
    }
    float channels[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
      const JsonValue& channel = node.Children()[i];
      const Path channelPath = path.Element(i);
      Read(channel, channelPath, channels[i]);
      if (channels[i] < 0 || channels[i] > 1) Fail(channelPath, "colour component outside 0..1", channel);
    }
    // A component that failed to read is still 0 in channels, so the colour is stored just when no
    // problem has been found so far.
    if (error.empty()) out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
  }

  void Read(const JsonValue& node, const Path& path, StackType& out) {
    if (!node.IsString()) return Fail(path, "expected a StackType name such as \"STACK_8_PARTS\"", node);
    const std::optional<StackType> stackType = ParseStackType(node.Text());
    if (!stackType) return Fail(path, "unknown stackType", node);
    out = *stackType;
  }

  template <typename T>
  void Read(const JsonValue& node, const Path& path, std::vector<T>& out) {
    if (!node.IsArray()) return Fail(path, "expected a list", node);
    const std::span<const JsonValue> elements = node.Children();
    // Replaces the old contents with default records, which is what lets a field missing from an
    // element keep its default. The size is fixed before the loop, so out[i] stays in place while
    // its fields are being filled.
    out.assign(elements.size(), T{});
    for (std::size_t i = 0; i < elements.size(); ++i) Read(elements[i], path.Element(i), out[i]);
  }

  void Read(const JsonValue& node, const Path& path, StackConfig& out) {
    if (!node.IsObject()) return Fail(path, "expected a StackConfig object", node);
    for (const JsonValue& value : node.Children()) {
      const std::string_view key = value.Key();
      const Path fieldPath = path.Field(key);
      // The chain stops at the first name that matches, so one field is read for each key. A new
      // member of the record needs its own line here, or tables that use it are refused as having
      // an unknown field.
      const bool known =
          Field(key, "minStackNumber", value, fieldPath, out.minStackNumber) ||
          Field(key, "maxStackNumber", value, fieldPath, out.maxStackNumber) ||
          Field(key, "stackType", value, fieldPath, out.stackType) ||
          Field(key, "stackColor", value, fieldPath, out.stackColor) ||
          BoundedField(key, "firstStackAngle", value, fieldPath, kAngle, out.firstStackAngle) ||
          BoundedField(key, "rotationChangeAmount", value, fieldPath, kAngle, out.rotationChangeAmount) ||
          Field(key, "listIndexOfDeadlyPart", value, fieldPath, out.listIndexOfDeadlyPart);
      if (!known) Fail(fieldPath, "unknown field", value);
    }
    // Has to wait for the whole loop: fields come in name order, so maxStackNumber is read before
    // minStackNumber and cannot be compared with it earlier. A field left out takes part with its
    // default.
    CheckStackConfig(out, path);
  }

  void CheckStackConfig(const StackConfig& config, const Path& path) {
    if (config.minStackNumber < 0) Fail(path.Field("minStackNumber"), "negative ring count", config.minStackNumber);
    if (config.maxStackNumber < 0) Fail(path.Field("maxStackNumber"), "negative ring count", config.maxStackNumber);
    // Equal counts are allowed and mean a fixed number of rings.
    if (config.maxStackNumber < config.minStackNumber) {
      Fail(path.Field("maxStackNumber"), "below minStackNumber " + std::to_string(config.minStackNumber),
           config.maxStackNumber);
    }
    const std::vector<int>& deadly = config.listIndexOfDeadlyPart;
    const Path deadlyPath = path.Field("listIndexOfDeadlyPart");
    if (deadly.size() > LevelTableLimits::kMaxDeadlyIndices) {
      Fail(deadlyPath, "more than " + std::to_string(LevelTableLimits::kMaxDeadlyIndices) + " slice indices",
           deadly.size());
    }
    // Depends on stackType, which may come after the indices in the record, so the indices are
    // checked here and not as they are read.
    const int slices = SliceCount(config.stackType);
    for (std::size_t i = 0; i < deadly.size(); ++i) {
      if (deadly[i] < 0) Fail(deadlyPath.Element(i), "negative slice index", deadly[i]);
      // Once there is an error the table is refused and its warnings are dropped. The stackType
      // may also be just the default then, if its own value was refused. With 8 slices, index 7 is
      // the last to mark one and 8 gives the warning.
      if (deadly[i] >= slices && error.empty()) {
        Warn(deadlyPath.Element(i), "a " + std::string(StackTypeName(config.stackType)) + " ring has no slice " +
                                        std::to_string(deadly[i]) + ": it marks nothing");
      }
    }
  }

  // The most rings one start of the range can build: each group's largest draw.
  void CheckTowerSize(const LevelConfig& config, const Path& path) {
    const Path groupsPath = path.Field("listStackConfig");
    if (config.listStackConfig.size() > LevelTableLimits::kMaxGroups) {
      return Fail(groupsPath, "more than " + std::to_string(LevelTableLimits::kMaxGroups) + " ring groups",
                  config.listStackConfig.size());
    }
    // Wider than int, since two groups with counts near INT_MAX would already overflow an int sum.
    long long tallest = 0;
    for (const StackConfig& group : config.listStackConfig) {
      // The upper count is exclusive unless both are equal: 3 and 5 draw 3 or 4 rings and add 4,
      // while 3 and 3 add 3.
      tallest += group.maxStackNumber > group.minStackNumber ? group.maxStackNumber - 1LL : group.minStackNumber;
    }
    if (tallest > LevelTableLimits::kMaxRings) {
      Fail(groupsPath,
           "a tower of up to " + std::to_string(tallest) + " rings, more than the " +
               std::to_string(LevelTableLimits::kMaxRings) + " the game builds",
           tallest);
    }
  }

  void Warn(const Path& path, const std::string& problem) {
    warnings.push_back(fileName + ": " + path.Text() + ": " + problem);
  }

  void Read(const JsonValue& node, const Path& path, LevelConfig& out) {
    if (!node.IsObject()) return Fail(path, "expected a LevelConfig object", node);
    for (const JsonValue& value : node.Children()) {
      const std::string_view key = value.Key();
      const Path fieldPath = path.Field(key);
      const bool known = Field(key, "minLevel", value, fieldPath, out.minLevel) ||
                         Field(key, "maxLevel", value, fieldPath, out.maxLevel) ||
                         Field(key, "playerColor", value, fieldPath, out.playerColor) ||
                         Field(key, "deadlyPartColor", value, fieldPath, out.deadlyPartColor) ||
                         Field(key, "backgroundTopColor", value, fieldPath, out.backgroundTopColor) ||
                         Field(key, "backgroundBottomColor", value, fieldPath, out.backgroundBottomColor) ||
                         BoundedField(key, "minCenterPillarRotatingSpeed", value, fieldPath, kSpeed,
                                      out.minCenterPillarRotatingSpeed) ||
                         BoundedField(key, "maxCenterPillarRotatingSpeed", value, fieldPath, kSpeed,
                                      out.maxCenterPillarRotatingSpeed) ||
                         Field(key, "minCenterPillarRotatingTime", value, fieldPath, out.minCenterPillarRotatingTime) ||
                         Field(key, "maxCenterPillarRotatingTime", value, fieldPath, out.maxCenterPillarRotatingTime) ||
                         Field(key, "listStackConfig", value, fieldPath, out.listStackConfig);
      if (!known) Fail(fieldPath, "unknown field", value);
    }
    // Both checks need the finished record: the times are compared with each other, and the tower
    // is summed over the groups already read.
    CheckRotatingTimes(out, path);
    CheckTowerSize(out, path);
  }

  // The pillar draws each run's duration between the two limits and skips runs of 0 or less
  // within the same frame: with no positive limit it would never wait for a frame, and with
  // mostly non-positive draws (-3e38 to 1) it would spin for ages. At least half the draws must
  // be above 0; -1 to 1 still skips some runs.
  void CheckRotatingTimes(const LevelConfig& config, const Path& path) {
    // The limits may be written in either order, so they are sorted before the tests.
    const float low = std::min(config.minCenterPillarRotatingTime, config.maxCenterPillarRotatingTime);
    const float high = std::max(config.minCenterPillarRotatingTime, config.maxCenterPillarRotatingTime);
    if (high <= 0) {
      return Fail(path.Field("maxCenterPillarRotatingTime"),
                  "both rotating-time limits are 0 or less (minCenterPillarRotatingTime " +
                      Json(config.minCenterPillarRotatingTime).dump() + "); one must be above 0",
                  config.maxCenterPillarRotatingTime);
    }
    // From -1 to 1 passes, as half of that span lies above 0. From -3 to 1 is refused, as three
    // quarters of it does not.
    if (low < -high) {
      Fail(path.Field("minCenterPillarRotatingTime"),
           "draws a duration of 0 or less more often than not (maxCenterPillarRotatingTime " +
               Json(config.maxCenterPillarRotatingTime).dump() + "); keep it at or above minus the other limit",
           config.minCenterPillarRotatingTime);
    }
  }

  static constexpr float kAngle = LevelTableLimits::kMaxAngle;
  static constexpr float kSpeed = LevelTableLimits::kMaxSpeed;

  std::string fileName;
  std::string error;
  std::vector<std::string> warnings;
};

// Runs of consecutive level numbers: "4-9, 12".
std::string DescribeLevels(const std::vector<int>& levels) {
  std::string text;
  for (std::size_t i = 0; i < levels.size();) {
    // Stretches j to the last number of the run that starts at i, which relies on ascending input
    // without repeats. For 4, 5, 6, 12 the first run ends at 6 and gives "4-6"; 12 stands alone
    // and gets no dash.
    std::size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(levels[i]);
    if (j > i) text.append("-").append(std::to_string(levels[j]));
    i = j + 1;
  }
  return text;
}

// Levels and warnings stay empty beside an error.
LevelTableLoadResult Refused(std::string error) { return {{}, std::move(error), {}}; }

}  // namespace

LevelTableLoadResult LevelTableLoader::LoadFile(const std::string& path) {
  std::string error;
  const auto bytes = engine::Files::ReadAllBytes(path, &error);
  if (!bytes) return Refused(path + ": " + error);
  // The view borrows the bytes, which live until Parse returns; the path doubles as the label in
  // messages.
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
}

LevelTableLoadResult LevelTableLoader::Parse(std::string_view text, std::string_view fileName) {
  const std::string name(fileName);
  if (text.size() > LevelTableLimits::kMaxFileBytes) {
    return Refused(name + ": larger than " + std::to_string(LevelTableLimits::kMaxFileBytes >> 20) + " MiB");
  }
  // Refused while parsing: a value nested 100,000 deep would overflow the stack wherever it is
  // walked (its dump in an error message among them).
  const JsonTree document = JsonTree::Read(text, LevelTableLimits::kMaxNesting);
  // Asked before the root is touched: Root needs a well-formed document, so both this test and the
  // next must pass first.
  if (document.TooDeep()) {
    return Refused(name + ": nested deeper than " + std::to_string(LevelTableLimits::kMaxNesting) + " levels");
  }
  if (!document.Error().empty()) return Refused(name + ": malformed JSON: " + document.Error());
  LevelTableLoadResult result;
  TableReader reader(fileName);
  reader.ReadDocument(document.Root(), result.levels);
  // Drops the records read so far along with the warnings; the reader's own result is taken over
  // just below, when there is no error.
  if (!reader.Error().empty()) return Refused(reader.Error());
  result.warnings = reader.Warnings();
  // Runs on an accepted table alone, since gaps in a refused one would say nothing about its
  // ranges.
  if (const auto uncovered = FindUncoveredLevels(result.levels); !uncovered.empty()) {
    result.warnings.push_back(name + ": no range covers the levels " + DescribeLevels(uncovered) +
                              ": they play an empty tower");
  }
  return result;
}

// Tests each level against the ranges in turn, so they may overlap or come in any order. With no
// ranges the whole span is returned, and with first above last the result is empty.
std::vector<int> FindUncoveredLevels(const std::vector<LevelConfig>& levels, int first, int last) {
  std::vector<int> uncovered;
  for (int level = first; level <= last; ++level) {
    const bool covered = std::any_of(levels.begin(), levels.end(), [level](const LevelConfig& config) {
      // The upper end is exclusive: minLevel 1 and maxLevel 4 cover 1, 2 and 3, so the next range
      // has to start at 4 to leave no gap.
      return level >= config.minLevel && level < config.maxLevel;
    });
    if (!covered) uncovered.push_back(level);
  }
  return uncovered;
}

}  // namespace brelloq
