#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace engine {

class AdNetwork;
struct AdSlot;

// A full-screen ad for one ad-unit id, made by MobileAds::CreateInterstitialAd. Loads once and is
// spent once shown; dropping the object destroys the ad.
class InterstitialAd {
 public:
  InterstitialAd(AdNetwork& network, std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  // Raised on the SDK's thread when the viewer has closed the ad.
  AdEvent& OnAdClosed();

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  // Safe at any time, also while a load is pending; later calls on this ad do nothing.
  void Destroy();

 private:
  AdNetwork& network_;
  const std::string adUnitId_;
  std::shared_ptr<AdSlot> slot_;
};

}  // namespace engine
