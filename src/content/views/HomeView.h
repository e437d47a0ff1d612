#pragma once

namespace engine {
class GameObject;
}

namespace brelloq {

class HomeViewController;

namespace views {

// The home view under `parent`, hidden, every moving element at its off-screen place.
HomeViewController& BuildHomeView(engine::GameObject& parent);

}  // namespace views
}  // namespace brelloq
