#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace engine {

class AdNetwork;
struct AdSlot;

// The SDK's one shared rewarded video, reached through MobileAds::RewardBasedVideo(). It can be
// loaded again after every show, each time for an ad-unit id.
class RewardBasedVideoAd {
 public:
  RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
  RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

  // Raised on the SDK's thread: closed when the viewer has closed the video, rewarded when the
  // viewer has watched it to the end (always before the closed event of the same showing).
  AdEvent& OnAdClosed();
  AdEvent& OnAdRewarded();

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  void Show();

 private:
  friend class MobileAds;
  explicit RewardBasedVideoAd(AdNetwork& network);

  AdNetwork& network_;
  std::shared_ptr<AdSlot> slot_;
};

}  // namespace engine
