#pragma once

#include <vector>

#include "gameplay/manager/IngameState.h"
#include "services/InterstitialAdType.h"

namespace brelloq {

// One interstitial rule: every GameStateCountForShowingAd-th entry of GameStateForShowingAd
// tries an interstitial on the first network of ListInterstitialAdType. A count at or below 1
// tries at every entry.
struct InterstitialAdConfig {
  IngameState GameStateForShowingAd = IngameState::Ingame_GameOver;
  int GameStateCountForShowingAd = 3;
  float ShowAdDelay = 0.2f;  // seconds; handed to ShowInterstitial, which shows at once
  std::vector<InterstitialAdType> ListInterstitialAdType;
};

}  // namespace brelloq
