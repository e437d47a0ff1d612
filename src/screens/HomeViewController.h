#pragma once

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace brelloq {

// The title screen's view: slides in the title, the level line and the settings button, pops up
// the pulsing tap-to-play prompt, and runs the settings column, the toggles, sharing and rating.
class HomeViewController : public engine::Component {
 public:
  // The app's page in the Play store, opened by the rate button.
  static constexpr const char* kStoreHost = "play.google.com";
  static constexpr const char* kStorePath = "/store/apps/details";
  static constexpr const char* kPackageId = "com.tesmira.brelloq";

  // --- authored: anchored x positions are 0 when shown, the ones given when hidden ---
  engine::RectTransform* gameNameTrans = nullptr;           // hidden at x -700
  engine::RectTransform* currentLevelTxtTrans = nullptr;    // hidden at x -600
  engine::RectTransform* tapToPlayTextTrans = nullptr;      // pops up from scale 0
  engine::RectTransform* settingButtonViewTrans = nullptr;  // hidden at x -150
  // The settings column: x -150 closed, 0 open.
  engine::RectTransform* soundButtonsTrans = nullptr;
  engine::RectTransform* musicButtonsTrans = nullptr;
  engine::RectTransform* rateAppButtonViewTrans = nullptr;
  // The toggles' two looks; exactly one of each pair is active.
  engine::GameObject* soundOnButtonView = nullptr;
  engine::GameObject* soundOffButtonView = nullptr;
  engine::GameObject* musicOnButtonView = nullptr;
  engine::GameObject* musicOffButtonView = nullptr;
  engine::Text* tapToPlayText = nullptr;  // its opacity pulses
  engine::Text* currentLevelTxt = nullptr;

  void OnShow();

  // --- button handlers ---
  void PlayBtn();
  void SettingBtn();
  void ServicesBtn();
  void ToggleSound();
  void ToggleMusic();
  void NativeShareBtn();
  void TwitterShareBtn();
  void FacebookShareBtn();
  void RateAppBtn();
  void CloseSettingViewBtn();

  engine::Task CRFadingTapToPlayText();
  engine::Task CRHandleSettingBtn();

  // 1 = the settings column is closed (or closing), -1 = open (or opening).
  int SettingButtonTurn() const { return settingButtonTurn; }
  int ServicesButtonTurn() const { return servicesButtonTurn; }

 protected:
  void OnDisable() override;

 private:
  void DrawSoundToggle();
  void DrawMusicToggle();

  int settingButtonTurn = 1;
  int servicesButtonTurn = 1;  // flipped by ServicesBtn; nothing reads it yet
};

}  // namespace brelloq
