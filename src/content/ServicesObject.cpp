#include "content/ServicesObject.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/World.h"
#include "services/AdManager.h"
#include "services/AdmobController.h"
#include "services/ServicesManager.h"
#include "services/ShareManager.h"
#include "services/SoundManager.h"

namespace brelloq {

namespace {

// Google's public AdMob test ids: they serve test ads only and are safe to ship in source.
constexpr const char* kAdmobAppId = "ca-app-pub-3940256099942544~3347511713";
constexpr const char* kAdmobInterstitialId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kAdmobRewardedId = "ca-app-pub-3940256099942544/5224354917";

// The game's store page: the Facebook link.
constexpr const char* kAppUrl = "https://play.google.com/store/apps/details?id=com.tesmira.brelloq";
// No Facebook app is registered yet; the feed dialog needs its id here.
constexpr const char* kFacebookAppId = "";

// The sound manager's clips, each from content/audio/<name>.wav.
constexpr struct {
  const char* name;
  SoundClip SoundManager::*clip;
} kSoundClips[] = {
    {"background", &SoundManager::background},
    {"button", &SoundManager::button},
    {"jump", &SoundManager::jump},
    {"normalBreakStack", &SoundManager::normalBreakStack},
    {"immortalBreakStack", &SoundManager::immortalBreakStack},
    {"passedLevel", &SoundManager::passedLevel},
    {"playerDied", &SoundManager::playerDied},
};

void LayOutSound(SoundManager& sound, engine::GameObject& object, engine::AudioClips& clips) {
  sound.soundSource = &object.AddComponent<engine::AudioSource>();
  sound.musicSource = &object.AddComponent<engine::AudioSource>();
  for (const auto& [name, clip] : kSoundClips) (sound.*clip).audioClip = clips.Get(name);
}

void LayOutSharing(ShareManager& share) {
  share.shareText = "Can you beat my score!!!";
  share.shareSubject = "Share With";
  share.appUrl = kAppUrl;
  share.titterAddress = "https://twitter.com/intent/tweet";
  share.textToDisplay = "Hey Guys! Check out my score: ";
  share.tweetLanguage = "en";
  share.fbAppID = kFacebookAppId;
  share.caption = "Check out My New Score: ";
  share.pictureUrl = "";
  share.description = "Enjoy Fun, free games! Challenge yourself or share with friends. Fun and easy to use games.";
}

void LayOutAdvertising(AdManager& ads, AdmobController& admob) {
  admob.androidAdmobAppId = kAdmobAppId;
  admob.androidInterstitialId = kAdmobInterstitialId;
  admob.androidRewardedBaseVideoId = kAdmobRewardedId;

  // An interstitial is tried at every third game over since the application started.
  InterstitialAdConfig gameOverRule;
  gameOverRule.GameStateForShowingAd = IngameState::Ingame_GameOver;
  gameOverRule.GameStateCountForShowingAd = 3;
  gameOverRule.ShowAdDelay = 0.2f;
  gameOverRule.ListInterstitialAdType = {InterstitialAdType::ADMOB};
  ads.listShowInterstitialAdConfig = {gameOverRule};
  ads.listRewardedAdType = {RewardedAdType::ADMOB};
  ads.showingRewardedVideoAdDelay = 0.2f;
  ads.admobController = &admob;
}

}  // namespace

std::vector<std::string> SoundClipNames() {
  std::vector<std::string> names;
  for (const auto& sound : kSoundClips) names.emplace_back(sound.name);
  return names;
}

engine::GameObject& BuildServicesObject(engine::World& world) {
  // Nothing wakes before the scope closes; the registry wakes first and, as a later copy,
  // destroys the object before the services on it wake (so none subscribes to the SDK).
  const engine::World::CreationScope scope(world);
  engine::GameObject& object = world.CreateGameObject("ServicesManager");
  ServicesManager& services = object.AddComponent<ServicesManager>();
  SoundManager& sound = object.AddComponent<SoundManager>();
  ShareManager& share = object.AddComponent<ShareManager>();
  AdManager& ads = object.AddComponent<AdManager>();
  AdmobController& admob = object.AddComponent<AdmobController>();

  LayOutSound(sound, object, *world.platform().clips);
  LayOutSharing(share);
  LayOutAdvertising(ads, admob);
  services.soundManager = &sound;
  services.shareManager = &share;
  services.adManager = &ads;
  return object;
}

}  // namespace brelloq
