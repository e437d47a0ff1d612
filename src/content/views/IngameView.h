#pragma once

namespace engine {
class GameObject;
}

namespace brelloq {

class IngameViewController;

namespace views {

// The in-game view under `parent`, hidden, with its three hidden sub-views: playing, revive and
// end of level.
IngameViewController& BuildIngameView(engine::GameObject& parent);

}  // namespace views
}  // namespace brelloq
