#pragma once

#include <string>
#include <utility>

#include "platform/ads/AdEvent.h"

namespace engine {

enum class AdFormat { Interstitial, RewardedVideo };

enum class AdState { Idle, Loading, Loaded, Showing, Destroyed };

// What one ad object shares with the network that serves it. The network holds the slot while it
// has work for it, so the game may drop its ad object at any time, even inside the ad's own event.
struct AdSlot {
  AdSlot(AdFormat adFormat, std::string unit) : format(adFormat), adUnitId(std::move(unit)) {}

  const AdFormat format;
  AdEvent closed;
  AdEvent rewarded;  // rewarded videos only

  // Read and written by the network only, under its own lock.
  std::string adUnitId;  // an interstitial's from creation; a rewarded video's from its last load
  AdState state = AdState::Idle;
};

}  // namespace engine
