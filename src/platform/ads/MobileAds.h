#pragma once

#include <memory>
#include <string>

#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"

namespace engine {

class AdNetwork;

// The mobile advertising SDK as the game uses it: initialise with the application id, make
// interstitials per ad-unit id, and reach the one shared rewarded video. The network must outlive
// this object and every interstitial made by it.
class MobileAds {
 public:
  explicit MobileAds(AdNetwork& network);
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  void Initialize(const std::string& appId);
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId);
  RewardBasedVideoAd& RewardBasedVideo() { return rewardBasedVideo_; }

 private:
  AdNetwork& network_;
  RewardBasedVideoAd rewardBasedVideo_;
};

}  // namespace engine
