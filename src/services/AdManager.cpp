/*
 * Decides when ads are tried and what a closed rewarded video does to the game. State changes
 * drive one countdown per interstitial rule, and a countdown that fires asks the adapter for an
 * ad. A video's outcome arrives through two atomics and is applied in Update, and only while the
 * revive is still offered.
 */
#include "services/AdManager.h"

#include "gameplay/manager/IngameManager.h"
#include "platform/core/World.h"
#include "services/AdmobController.h"

namespace brelloq {

void AdManager::OnEnable() { IngameManager::GameStateChanged.Add(this, &AdManager::GameManager_GameStateChanged); }

void AdManager::OnDisable() { IngameManager::GameStateChanged.Remove(this, &AdManager::GameManager_GameStateChanged); }

void AdManager::Start() {
  // Filled in rule order, since the state handler pairs countdown and rule by index. Until this
  // has run the list is empty and state changes count nothing.
  for (const InterstitialAdConfig& rule : listShowInterstitialAdConfig) {
    listShowAdCount.push_back(rule.GameStateCountForShowingAd);
  }
  for (const InterstitialAdConfig& rule : listShowInterstitialAdConfig) {
    for (const InterstitialAdType type : rule.ListInterstitialAdType) {
      if (type == InterstitialAdType::ADMOB) admobController->RequestInterstitial();
    }
  }
  for (const RewardedAdType type : listRewardedAdType) {
    if (type == RewardedAdType::ADMOB) admobController->RequestRewardedVideo();
  }
}

// The outcome is acted on once: the flag is cleared before the game is called.
void AdManager::Update() {
  if (!isCalledback.exchange(false, std::memory_order_acquire)) return;
  IngameManager* manager = IngameManager::Instance;
  if (!manager) {
    world().log().Line("Rewarded video closed after the level was left: no continue or game over");
    return;
  }
  if (!IsReviveOffered()) {
    world().log().Line("Rewarded video closed after the revive offer ended: no continue or game over");
    return;
  }
  // Relaxed is enough here: the acquiring exchange above already makes the value stored before the
  // release visible.
  if (isRewarded.load(std::memory_order_relaxed)) {
    manager->SetContinueGame();
  } else {
    manager->GameOver();
  }
}

bool AdManager::IsReviveOffered() {
  return IngameManager::Instance && IngameManager::Instance->IngameState() == IngameState::Ingame_Revive;
}

bool AdManager::IsRewardedVideoAdReady() {
  // The level test comes first, so below the first ad level the adapter is not asked and its
  // request for a missing video is not triggered.
  return IngameManager::Instance->CurrentLevel() >= kFirstAdLevel && admobController->IsRewardedVideoReady();
}

void AdManager::ShowRewardedVideoAd() {
  world().log().Line("HERE REWARD");
  admobController->StartTask(admobController->CRShowRewardedVideoAd(showingRewardedVideoAdDelay));
}

void AdManager::OnRewardedVideoClosed(bool isFinishedVideo) {
  // The result must be stored before the flag is released, or Update could act on the result of an
  // earlier video.
  isRewarded.store(isFinishedVideo, std::memory_order_relaxed);
  isCalledback.store(true, std::memory_order_release);
}

// Countdowns restart when they fire, whether or not an ad is then shown; several rules may fire
// on the same state.
void AdManager::GameManager_GameStateChanged(brelloq::IngameState state) {
  for (std::size_t i = 0; i < listShowAdCount.size(); ++i) {
    const InterstitialAdConfig& rule = listShowInterstitialAdConfig[i];
    if (rule.GameStateForShowingAd != state) continue;
    // With a count of 3 the value goes 3, 2, 1, 0 and the third matching entry fires; with 1 it
    // reaches 0 on each entry.
    if (--listShowAdCount[i] > 0) continue;
    listShowAdCount[i] = rule.GameStateCountForShowingAd;
    if (rule.ListInterstitialAdType.empty()) continue;
    // Asking for readiness can itself start a load, so a rule that fires with nothing loaded
    // prepares an ad for a later firing.
    if (rule.ListInterstitialAdType.front() == InterstitialAdType::ADMOB && admobController->IsInterstitialReady()) {
      admobController->ShowInterstitial(rule.ShowAdDelay);
    }
  }
}

}  // namespace brelloq
