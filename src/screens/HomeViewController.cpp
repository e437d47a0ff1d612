/*
 * Drives the title screen. OnShow starts the entrance motions, resets the settings state, writes
 * the saved level, draws both toggles and starts the pulse of the prompt, which then runs on its
 * own. Most button handlers play the click sound and pass the work on to the view manager, the
 * sound or share service, or the URL opener. The settings column is steered by a sign that
 * SettingBtn flips and CRHandleSettingBtn turns into a target position.
 */
#include "screens/HomeViewController.h"

#include <string>
#include <utility>

#include "common/Lerp.h"
#include "common/easing/EasyType.h"
#include "gameplay/level/PreferencesKey.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/World.h"
#include "platform/system/Url.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/RectMotion.h"
#include "screens/ViewManager.h"
#include "screens/ViewSlides.h"
#include "services/ServicesManager.h"
#include "services/ShareManager.h"
#include "services/SoundManager.h"

namespace brelloq {
namespace {

constexpr float kSlideSeconds = 0.5f;

SoundManager& SoundService() { return *ServicesManager::Instance->SoundManager(); }
ShareManager& ShareService() { return *ServicesManager::Instance->ShareManager(); }

// Shows one look of a toggle and hides the other.
void ShowLook(engine::GameObject& on, engine::GameObject& off, bool isOff) {
  on.SetActive(!isOff);
  off.SetActive(isOff);
}

}  // namespace

void HomeViewController::OnShow() {
  ViewManager& views = *ViewManager::Instance.Get();
  SlideToX(*gameNameTrans, ViewSlides::kShownX, kSlideSeconds);
  SlideToX(*currentLevelTxtTrans, ViewSlides::kShownX, kSlideSeconds);
  views.ScaleRect(tapToPlayTextTrans, {0, 0}, {1, 1}, kSlideSeconds);
  SlideToX(*settingButtonViewTrans, ViewSlides::kShownX, kSlideSeconds);
  // Matches the closed column that OnDisable leaves behind, so the first press after a show flips
  // this to -1 and opens it.
  settingButtonTurn = 1;
  servicesButtonTurn = 1;
  // With no level stored yet, the fallback makes this read "LEVEL: 1".
  currentLevelTxt->SetText("LEVEL: " + std::to_string(world().prefs().GetInt(PreferencesKey::SAVED_LEVEL_PPK, 1)));
  // The sound service holds both settings and this view keeps no copy, so the looks are read
  // afresh on each show.
  DrawSoundToggle();
  DrawMusicToggle();
  StartTask(CRFadingTapToPlayText());
}

// Every show starts from off-screen with the settings column closed.
void HomeViewController::OnDisable() {
  SetAnchoredX(*gameNameTrans, ViewSlides::kTitleHiddenX);
  SetAnchoredX(*currentLevelTxtTrans, ViewSlides::kLevelLineHiddenX);
  for (engine::RectTransform* rect :
       {settingButtonViewTrans, soundButtonsTrans, musicButtonsTrans, rateAppButtonViewTrans}) {
    SetAnchoredX(*rect, ViewSlides::kColumnHiddenX);
  }
  tapToPlayTextTrans->SetLocalScale({0, 0, 0});
}

void HomeViewController::DrawSoundToggle() {
  ShowLook(*soundOnButtonView, *soundOffButtonView, SoundService().IsSoundOff());
}

void HomeViewController::DrawMusicToggle() {
  ShowLook(*musicOnButtonView, *musicOffButtonView, SoundService().IsMusicOff());
}

void HomeViewController::PlayBtn() {
  ViewManager& views = *ViewManager::Instance.Get();
  views.PlayClickButtonSound();
  views.StartTask(views.CRLoadingScene("Ingame", 0.3f));
}

// The click sound comes from the task, in this same frame.
void HomeViewController::SettingBtn() {
  // The flip must come before the task starts, because the task reads the new sign: 1 becomes -1,
  // which slides the column to its shown x.
  settingButtonTurn = -settingButtonTurn;
  StartTask(CRHandleSettingBtn());
}

void HomeViewController::ServicesBtn() { servicesButtonTurn = -servicesButtonTurn; }

void HomeViewController::ToggleSound() {
  ViewManager::Instance->PlayClickButtonSound();
  // The look is drawn after the toggle because DrawSoundToggle asks the service for the state;
  // drawn earlier, it would show the old one. The click above is requested while the old setting
  // still holds.
  SoundService().ToggleSound();
  DrawSoundToggle();
}

void HomeViewController::ToggleMusic() {
  ViewManager::Instance->PlayClickButtonSound();
  SoundService().ToggleMusic();
  DrawMusicToggle();
}

void HomeViewController::NativeShareBtn() {
  ViewManager::Instance->PlayClickButtonSound();
  ShareService().NativeShare();
}

void HomeViewController::TwitterShareBtn() {
  ViewManager::Instance->PlayClickButtonSound();
  ShareService().TwitterShare();
}

void HomeViewController::FacebookShareBtn() {
  ViewManager::Instance->PlayClickButtonSound();
  ShareService().FacebookShare();
}

void HomeViewController::RateAppBtn() {
  ViewManager::Instance->PlayClickButtonSound();
  // Only the id is a query value, so only it goes through EscapeURL; the separators around it must
  // stay literal.
  world().platform().urls->OpenURL(std::string("https://") + kStoreHost + kStorePath +
                                   "?id=" + engine::EscapeURL(kPackageId));
}

// Only the click: the column stays where it is.
void HomeViewController::CloseSettingViewBtn() { ViewManager::Instance->PlayClickButtonSound(); }

engine::Task HomeViewController::CRFadingTapToPlayText() {
  // Only r, g and b are kept from the current colour, so starting again in mid-pulse does not
  // shift the opacity range of 0.25 to 0.75.
  const engine::Color c = tapToPlayText->color();
  const engine::Color startColor{c.r, c.g, c.b, 0.25f};
  const engine::Color endColor{c.r, c.g, c.b, 0.75f};
  const float fadingTime = 0.3f;
  const std::pair<engine::Color, engine::Color> halves[] = {{startColor, endColor}, {endColor, startColor}};
  while (true) {
    for (const auto& [from, to] : halves) {
      float t = 0;
      while (t < fadingTime) {
        // Time advances before the colour is set, so the last step can pass fadingTime: with 0.016
        // s frames the 19th gives t = 0.304 and a ratio of about 1.013. The excess is dropped when
        // the next half starts from 0.
        t += world().time().deltaTime;
        tapToPlayText->SetColor(LerpColor(from, to, EasyType::MatchedLerpType(LerpType::Liner, t / fadingTime)));
        co_await engine::NextFrame{};
      }
    }
  }
}

// The direction is decided once, here: a second press starts a second task the other way.
engine::Task HomeViewController::CRHandleSettingBtn() {
  ViewManager::Instance->PlayClickButtonSound();
  const float targetX = settingButtonTurn == -1 ? ViewSlides::kShownX : ViewSlides::kColumnHiddenX;
  // The entries start one after another, at about 0, 0.08 and 0.16 s, so the last one arrives
  // roughly 0.66 s after the press.
  for (engine::RectTransform* rect : {soundButtonsTrans, musicButtonsTrans, rateAppButtonViewTrans}) {
    SlideToX(*rect, targetX, kSlideSeconds);
    co_await engine::WaitSeconds{0.08};
  }
}

}  // namespace brelloq
