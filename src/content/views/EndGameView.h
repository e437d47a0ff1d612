#pragma once

namespace engine {
class GameObject;
}

namespace brelloq {

class EndGameViewController;

namespace views {

// The end-of-level view under `parent`, hidden: the result line (left) and the next level line
// (right) off-screen, both prompts at scale 0, the home button off the left edge and the share
// button.
EndGameViewController& BuildEndGameView(engine::GameObject& parent);

}  // namespace views
}  // namespace brelloq
