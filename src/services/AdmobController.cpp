/*
 * Connects the game to the ad SDK and keeps ads loaded. Awake sets up the SDK and the rewarded
 * video's handlers before any request is made. Each readiness check that finds no ad loaded asks
 * for one, except below the first ad level for interstitials. Closing an ad leads to the next
 * load: directly for the rewarded video, through a flag read in Update for the interstitial.
 */
#include "services/AdmobController.h"

#include "gameplay/manager/IngameManager.h"
#include "platform/ads/Ads.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/World.h"
#include "services/AdManager.h"
#include "services/ServicesManager.h"

namespace brelloq {

engine::MobileAds& AdmobController::Sdk() const { return *world().platform().ads; }

void AdmobController::Awake() {
  Sdk().Initialize(androidAdmobAppId);
  rewardBasedVideo = &Sdk().RewardBasedVideo();
  // The closed handler runs on the SDK's thread, where no world runs to name the Instances.
  adManager = ServicesManager::Instance->AdManager();
  // Subscribed after adManager is set, because the closed handler uses that pointer without a
  // check.
  rewardBasedVideo->OnAdClosed().Subscribe([this] { HandleRewardBasedVideoClosed(); });
  rewardBasedVideo->OnAdRewarded().Subscribe([this] { HandleRewardBasedVideoRewarded(); });
}

void AdmobController::Update() {
  // The exchange clears the flag as it reads it, so a close leads to one request and not one per
  // frame.
  if (isInterstitialClosed.exchange(false, std::memory_order_acquire)) RequestInterstitial();
}

void AdmobController::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = Sdk().CreateInterstitialAd(androidInterstitialId);
  // Handlers belong to the ad object, so each new interstitial needs its own subscription, made
  // before loading begins.
  interstitial->OnAdClosed().Subscribe([this] { HandleInterstitialClosed(); });
  interstitial->LoadAd(engine::AdRequest{});
}

void AdmobController::RequestRewardedVideo() { rewardBasedVideo->LoadAd(engine::AdRequest{}, androidRewardedBaseVideoId); }

bool AdmobController::IsInterstitialReady() {
  if (IngameManager::Instance->CurrentLevel() < AdManager::kFirstAdLevel) return false;
  if (interstitial && interstitial->IsLoaded()) {
    world().log().Line("asked for inter ");
    return true;
  }
  RequestInterstitial();
  return false;
}

void AdmobController::ShowInterstitial(float /*delay*/) {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    return;
  }
  RequestInterstitial();
}

bool AdmobController::IsRewardedVideoReady() {
  if (rewardBasedVideo->IsLoaded()) return true;
  RequestRewardedVideo();
  return false;
}

engine::Task AdmobController::CRShowRewardedVideoAd(float delay) {
  co_await engine::WaitRealSeconds{delay};
  // Checked after the wait, since the countdown or the close button can end the offer during the
  // delay.
  if (!AdManager::IsReviveOffered()) {
    world().log().Line("Revive offer ended before the rewarded video showed: not shown");
    co_return;
  }
  if (rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
  } else {
    RequestRewardedVideo();  // no outcome comes for this attempt
  }
}

void AdmobController::HandleInterstitialClosed() { isInterstitialClosed.store(true, std::memory_order_release); }

void AdmobController::HandleRewardBasedVideoRewarded() { isCompletedRewardedVideo.store(true); }

// The SDK reports the reward before the close of the same showing.
void AdmobController::HandleRewardBasedVideoClosed() {
  // Without a reward event the flag is still false, so closing a video early reports it as
  // unfinished.
  adManager->OnRewardedVideoClosed(isCompletedRewardedVideo.load());
  // Cleared before the next video is requested, so a reward counts for one showing only.
  isCompletedRewardedVideo.store(false);
  RequestRewardedVideo();
}

}  // namespace brelloq
