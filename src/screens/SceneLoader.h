#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace brelloq {

// The driver of the "Loading" scene: on its first frame it shows the loading view and runs the
// loading text; the loading view's bar then has it load the target scene asynchronously.
class SceneLoader : public engine::Component {
 public:
  // The scene "Loading" is to load; shared by every loader and kept for the whole run, empty until
  // the first scene change sets it.
  static void SetTargetScene(const std::string& sceneName) { targetScene = sceneName; }
  static const std::string& TargetScene() { return targetScene; }

  // Waits `delay` seconds of game time, then loads the target and polls until it is in place.
  engine::Task LoadingScene(float delay);
  void LoadScene(float delay);
  // "LOADING.", "LOADING..", "LOADING...", round and round, one every 0.1 s, until the scene ends.
  engine::Task CRRunningText();

 protected:
  void Start() override;

 private:
  static std::string targetScene;
};

}  // namespace brelloq
