/*
 * Files a scene request, the latest replacing any still pending, which World::ApplySceneChange
 * carries out at a frame's end.
 */
#include "platform/core/SceneManager.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) { pending_ = Request{name, nullptr, frame_}; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto operation = std::make_shared<AsyncOperation>();
  pending_ = Request{name, operation, frame_ + 1};
  return operation;
}

}  // namespace engine
