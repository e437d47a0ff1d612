#pragma once

namespace engine {
class GameObject;
}

namespace brelloq {

class ReviveViewController;

namespace views {

// The revive view under `parent`, hidden: the count on the left and the revive button on the
// right, off-screen until they slide in, and the close button popping up below them.
ReviveViewController& BuildReviveView(engine::GameObject& parent);

}  // namespace views
}  // namespace brelloq
