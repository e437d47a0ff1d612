#pragma once

#include <string>
#include <vector>

#include "../services/ServicesFixture.h"
#include "content/ViewsObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/EndGameViewController.h"
#include "screens/HomeViewController.h"
#include "screens/IngameViewController.h"
#include "screens/LoadingViewController.h"
#include "screens/PlayingViewController.h"
#include "screens/ReviveViewController.h"
#include "screens/SceneLoader.h"
#include "screens/ViewManager.h"

namespace brelloq::testing {

// The services test world with the authored view manager (canvas and every view) in it, and
// one frame run so that motion steps have a frame time to add.
class ScreensTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    SceneLoader::SetTargetScene("");
    BuildViewManagerObject(*world);
    views = ViewManager::Instance.Get();
    ASSERT_NE(views, nullptr);
    Frames(1);
  }

  HomeViewController& Home() const { return *views->HomeViewController(); }
  LoadingViewController& Loading() const { return *views->LoadingViewController(); }
  IngameViewController& Ingame() const { return *views->IngameViewController(); }
  PlayingViewController& Playing() const { return *Ingame().playingViewControl; }
  ReviveViewController& Revive() const { return *Ingame().reviveViewControl; }
  EndGameViewController& EndGame() const { return *Ingame().endGameViewControl; }

  static engine::RectTransform& RectOf(const engine::Text& text) { return *text.GetComponent<engine::RectTransform>(); }

  // Every text the label with this trace name was given, in order.
  std::vector<std::string> TextsOf(const std::string& traceName) const {
    std::vector<std::string> texts;
    for (const auto& event : Traced("text")) {
      if (event["object"] == traceName) texts.push_back(event["text"].get<std::string>());
    }
    return texts;
  }

  // "HomeViewController+" or "HomeViewController-" for each view shown or hidden, in order.
  std::vector<std::string> ViewChanges() const {
    std::vector<std::string> changes;
    for (const auto& event : Traced("view")) {
      changes.push_back(event["object"].get<std::string>() + (event["active"].get<bool>() ? "+" : "-"));
    }
    return changes;
  }

  // Runs frames until `done` holds, at most `limit`; returns whether it came true.
  template <class Done>
  bool FramesUntil(Done done, int limit = 100) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }

  ViewManager* views = nullptr;
};

}  // namespace brelloq::testing
