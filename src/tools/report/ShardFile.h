#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/report/AttemptRunner.h"

namespace brelloq {

// What a shard run writes: the report's settings, which slice it played, and the raw result of
// every attempt in it, keyed by the attempt's place in the whole report.
nlohmann::ordered_json ShardJson(const nlohmann::ordered_json& settings, int shard, int shards,
                                 const std::vector<AttemptResult>& results,
                                 const std::function<bool(std::size_t)>& inShard);

// Gathers shard files: all from one report's settings, each slice exactly once.
class ShardMerge {
 public:
  // Reads one shard file. Returns an error naming the file, or "".
  std::string Add(const std::string& path);
  // Checks that every slice and every attempt of the report came in.
  std::string Finish() const;

  const nlohmann::ordered_json& settings() const { return settings_; }
  const std::vector<AttemptResult>& results() const { return results_; }

 private:
  nlohmann::ordered_json settings_;
  int shards_ = 0;
  std::vector<bool> shardSeen_;
  std::vector<AttemptResult> results_;
  std::vector<bool> resultSeen_;
};

}  // namespace brelloq
