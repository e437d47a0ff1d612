#pragma once

#include <nlohmann/json.hpp>

#include "platform/ads/network/TestAdNetwork.h"

namespace engine {

// The test ad network's settings as a recording's "run" keeps them, for every program that
// records itself: "adLatency", "adFill", "adLength" (seconds, probability, seconds) and
// "adViewer" ("watch" or "close"). `brelloq --replay` reads them back to build the same network.
nlohmann::json RecordedAdSettings(const TestAdNetwork::Settings& ads);

}  // namespace engine
