/*
 * Writes one shard of a report's attempts as JSON, and puts the shards together again. ShardJson
 * stores each attempt with its index in the whole report, so the files can be added in any order.
 * ShardMerge::Add takes the settings and the shard count from the first file and holds later ones
 * to them; Finish, called after the last Add, checks that nothing is missing. Both return an error
 * text, which is empty on success.
 */
#include "tools/report/ShardFile.h"

#include "gameplay/level/LevelRange.h"
#include "platform/io/Files.h"
#include "tools/autoplay/PlayerProfile.h"

namespace brelloq {

namespace {

// The position of each value is the format: ResultFrom reads the same places by number, so the two
// have to change together. Place 0 is the attempt's index, which ShardMerge::Add reads itself.
nlohmann::ordered_json ResultJson(std::size_t index, const AttemptResult& r) {
  return {index,           r.completed, r.died,       r.timedOut, r.seconds, r.immortalSeconds,
          r.immortalRings, r.deathRing, r.deathGroup, r.frames};
}

// A missing or mistyped value throws here, and Add turns that into its error text.
AttemptResult ResultFrom(const nlohmann::ordered_json& j) {
  AttemptResult r;
  r.completed = j.at(1).get<bool>();
  r.died = j.at(2).get<bool>();
  r.timedOut = j.at(3).get<bool>();
  r.seconds = j.at(4).get<double>();
  r.immortalSeconds = j.at(5).get<double>();
  r.immortalRings = j.at(6).get<int>();
  r.deathRing = j.at(7).get<int>();
  r.deathGroup = j.at(8).get<int>();
  r.frames = j.at(9).get<std::int64_t>();
  return r;
}

// The number of attempts of the report the settings describe; 0 when they describe none.
std::size_t AttemptsOf(const nlohmann::ordered_json& settings) {
  for (const auto& name : settings.at("players")) {
    if (!FindPlayerProfile(name.get<std::string>())) return 0;
  }
  const long long first = settings.at("firstLevel").get<int>();
  const long long last = settings.at("lastLevel").get<int>();
  const long long attempts = settings.at("attemptsPerLevel").get<int>();
  const auto players = static_cast<long long>(settings.at("players").size());
  // The limits are checked before the multiplication, which bounds the levels and attempts in the
  // product. 50 levels, 4 players and 200 attempts give 50 * 4 * 200 = 40000.
  if (first < kFirstLevel || last > kLastLevel || last < first || attempts < 1 || attempts > 100000) return 0;
  return static_cast<std::size_t>((last - first + 1) * players * attempts);
}

}  // namespace

nlohmann::ordered_json ShardJson(const nlohmann::ordered_json& settings, int shard, int shards,
                                 const std::vector<AttemptResult>& results,
                                 const std::function<bool(std::size_t)>& inShard) {
  nlohmann::ordered_json played = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (inShard(i)) played.push_back(ResultJson(i, results[i]));
  }
  return {{"settings", settings}, {"shard", shard}, {"shards", shards}, {"attempts", played}};
}

std::string ShardMerge::Add(const std::string& path) {
  const auto bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) return "cannot read the shard " + path;
  try {
    const auto shard = nlohmann::ordered_json::parse(bytes->begin(), bytes->end());
    const nlohmann::ordered_json& settings = shard.at("settings");
    const int index = shard.at("shard").get<int>();
    const int count = shard.at("shards").get<int>();
    const std::size_t attempts = AttemptsOf(settings);
    if (attempts == 0) return path + ": settings of no report";
    if (shards_ == 0) {
      // Checked before the vectors are sized, as shardSeen_ takes its length from this count.
      if (count < 1 || static_cast<std::size_t>(count) > attempts)
        return path + ": " + std::to_string(count) + " shards";
      settings_ = settings;
      shards_ = count;
      shardSeen_.assign(static_cast<std::size_t>(count), false);
      results_.resize(attempts);
      resultSeen_.assign(attempts, false);
    } else if (settings != settings_ || count != shards_) {
      return path + " is a shard of another report";
    }
    if (index < 1 || index > shards_) return path + ": shard " + std::to_string(index) + " of " + std::to_string(count);
    // Shards are numbered from 1 but shardSeen_ from 0: shard 3 is entry 2.
    if (shardSeen_[static_cast<std::size_t>(index - 1)]) return path + ": shard " + std::to_string(index) + " twice";
    shardSeen_[static_cast<std::size_t>(index - 1)] = true;
    for (const auto& entry : shard.at("attempts")) {
      const std::size_t i = entry.at(0).get<std::size_t>();
      if (i >= results_.size()) return path + ": attempt " + std::to_string(i) + " of " + std::to_string(attempts);
      // Tested before the write, so a repeated index cannot replace a result already taken.
      if (resultSeen_[i]) return path + ": attempt " + std::to_string(i) + " twice";
      resultSeen_[i] = true;
      results_[i] = ResultFrom(entry);
    }
  } catch (const nlohmann::json::exception& error) {
    return path + " is not a shard of a balance report (" + error.what() + ")";
  }
  return {};
}

std::string ShardMerge::Finish() const {
  if (shards_ == 0) return "--merge needs shard files";
  for (std::size_t i = 0; i < shardSeen_.size(); ++i) {
    if (!shardSeen_[i]) return "shard " + std::to_string(i + 1) + " of " + std::to_string(shards_) + " is missing";
  }
  // Every shard can be present and an attempt still be absent from its list, so the attempts are
  // checked as well.
  for (std::size_t i = 0; i < resultSeen_.size(); ++i) {
    if (!resultSeen_[i]) return "attempt " + std::to_string(i) + " is in no shard";
  }
  return {};
}

}  // namespace brelloq
