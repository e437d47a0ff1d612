#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "platform/ads/network/TestAdNetwork.h"
#include "platform/replay/Recording.h"

namespace engine {
class BackendServices;
class World;
}  // namespace engine

namespace brelloq::app {

// The options a recording keeps, so that a replay builds the run as it was: the command's own and
// the test ad network's `ads`, made from them.
nlohmann::json RecordedRunOptions(const Options& options, const engine::TestAdNetwork::Settings& ads);

struct ReplayLoad {
  engine::Recording recording;
  std::string error;  // one line naming the file
};
// Reads a recording and takes its run's options into `options` (seed, start, level, ads, step).
ReplayLoad LoadReplay(const std::string& path, Options& options);

// What the replay of the recording cannot play again, as one line naming the file; empty when it
// plays all of it.
std::string ReplayCaveat(const std::string& path, const engine::RecordingHeader& header);

// Before the world is built: the replay's data folder holds the preferences the run began with.
// Returns an error message, or empty.
std::string PrepareReplayDataFolder(const std::string& dataDir, const engine::RecordingHeader& header);

// Plays every turn as it was played: the same elapsed times, input, window sizes and ad closes.
void RunReplay(engine::World& world, engine::BackendServices& backend, const engine::Recording& recording);

}  // namespace brelloq::app
