#pragma once

namespace engine {
class GameObject;
}

namespace brelloq {

class PlayingViewController;

namespace views {

// The playing view under `parent`, hidden: the top bar (two level circles with the progress bar
// between them) above the screen, and the slim immortal-mode meter below it.
PlayingViewController& BuildPlayingView(engine::GameObject& parent);

}  // namespace views
}  // namespace brelloq
