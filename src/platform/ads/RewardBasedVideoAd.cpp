/*
 * Forwards to the network with a single slot made at construction and reused by every load, so
 * handlers subscribed once stay attached from one showing to the next. The unit id comes with each
 * load.
 */
#include "platform/ads/RewardBasedVideoAd.h"

#include "platform/ads/AdNetwork.h"

namespace engine {

RewardBasedVideoAd::RewardBasedVideoAd(AdNetwork& network)
    : network_(network), slot_(std::make_shared<AdSlot>(AdFormat::RewardedVideo, std::string())) {}

AdEvent& RewardBasedVideoAd::OnAdClosed() { return slot_->closed; }

AdEvent& RewardBasedVideoAd::OnAdRewarded() { return slot_->rewarded; }

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) { network_.Load(slot_, adUnitId); }

bool RewardBasedVideoAd::IsLoaded() const { return network_.IsLoaded(*slot_); }

void RewardBasedVideoAd::Show() { network_.Show(slot_); }

}  // namespace engine
