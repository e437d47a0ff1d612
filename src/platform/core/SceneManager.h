#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class World;

// Polled by the caller; set once the loaded scene is in place.
struct AsyncOperation {
  bool isDone = false;
};

// Scenes by exact name, each with the builder that lays out its objects. Loading is single-scene:
// every object not kept across scenes is destroyed, then the new scene is built.
class SceneManager {
 public:
  using Builder = std::function<void(World&)>;

  void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  const std::string& activeSceneName() const { return active_; }

  // At the end of this frame.
  void LoadScene(const std::string& name);
  // At the end of the next frame; the operation's isDone turns true once the scene is in place.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

 private:
  friend class World;

  struct Request {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    std::int64_t notBeforeFrame = 0;
  };

  std::map<std::string, Builder> builders_;
  std::string active_;
  std::optional<Request> pending_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
