/*
 * Shows the view of the active scene and cycles its loading text, while a separately started task
 * waits and then loads the target scene.
 */
#include "screens/SceneLoader.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "screens/LoadingViewController.h"
#include "screens/ViewManager.h"

namespace brelloq {

std::string SceneLoader::targetScene;

void SceneLoader::Start() {
  ViewManager::Instance->OnLoadingSceneDone(world().scenes().activeSceneName());
  StartTask(CRRunningText());
}

engine::Task SceneLoader::LoadingScene(float delay) {
  co_await engine::WaitSeconds{delay};
  // The target is read after the delay, so the name set by then is the one loaded.
  const auto load = world().scenes().LoadSceneAsync(targetScene);
  while (!load->isDone) co_await engine::WaitSeconds{0.1};
}

void SceneLoader::LoadScene(float delay) { StartTask(LoadingScene(delay)); }

engine::Task SceneLoader::CRRunningText() {
  static constexpr const char* kTexts[] = {"LOADING.", "LOADING..", "LOADING..."};
  // No exit condition: c runs 0, 1, 2, 0, so the text repeats for as long as the task lives.
  for (int c = 0;; c = (c + 1) % 3) {
    ViewManager::Instance->LoadingViewController()->loadingTxt->SetText(kTexts[c]);
    co_await engine::WaitSeconds{0.1};
  }
}

}  // namespace brelloq
