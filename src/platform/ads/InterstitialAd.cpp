/*
 * Forwards each call to the network with one shared slot, which carries the ad's state and closed
 * event.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdNetwork.h"

namespace engine {

// The slot is built from the member because the parameter has been moved from; adUnitId_ must stay
// declared before slot_.
InterstitialAd::InterstitialAd(AdNetwork& network, std::string adUnitId)
    : network_(network),
      adUnitId_(std::move(adUnitId)),
      slot_(std::make_shared<AdSlot>(AdFormat::Interstitial, adUnitId_)) {}

InterstitialAd::~InterstitialAd() { Destroy(); }

AdEvent& InterstitialAd::OnAdClosed() { return slot_->closed; }

void InterstitialAd::LoadAd(const AdRequest&) { network_.Load(slot_, adUnitId_); }

bool InterstitialAd::IsLoaded() const { return network_.IsLoaded(*slot_); }

void InterstitialAd::Show() { network_.Show(slot_); }

void InterstitialAd::Destroy() { network_.Destroy(slot_); }

}  // namespace engine
