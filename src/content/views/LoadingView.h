#pragma once

namespace engine {
class GameObject;
}

namespace brelloq {

class LoadingViewController;

namespace views {

// The loading view under `parent`, hidden: a full-screen backdrop, the running text and the bar.
LoadingViewController& BuildLoadingView(engine::GameObject& parent);

}  // namespace views
}  // namespace brelloq
