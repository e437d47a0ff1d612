/*
 * Hands one network to the rewarded video it holds and to each interstitial it makes, which the
 * caller then owns.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/AdNetwork.h"

namespace engine {

MobileAds::MobileAds(AdNetwork& network) : network_(network), rewardBasedVideo_(network) {}

void MobileAds::Initialize(const std::string& appId) { network_.Initialize(appId); }

std::unique_ptr<InterstitialAd> MobileAds::CreateInterstitialAd(const std::string& adUnitId) {
  return std::make_unique<InterstitialAd>(network_, adUnitId);
}

}  // namespace engine
