#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace brelloq::app {

// One scripted pointer action. Positions are canvas units of the 1080 x 1920 portrait canvas,
// origin top left, y down; they scale with the screen's width.
struct ScriptStep {
  enum class Action { Press, Release, Tap, Click };
  double at = 0;  // seconds of game time
  Action action = Action::Tap;
  glm::vec2 position{540, 960};
  std::string target;  // Click: the button's handler, "Class.Handler"
};

struct ScriptLoadResult {
  std::vector<ScriptStep> steps;
  std::string error;  // "step 3: ..." or a file/parse problem
};

ScriptLoadResult LoadInputScript(const std::string& path);
ScriptLoadResult ParseInputScript(const std::string& jsonText);

// Feeds the steps to the world's pointer as game time reaches them; call before each frame.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
  void BeforeFrame(engine::World& world);

 private:
  void Run(engine::World& world, const ScriptStep& step);

  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  std::optional<glm::vec2> pendingRelease_;  // the second half of a tap or click, screen pixels
};

}  // namespace brelloq::app
