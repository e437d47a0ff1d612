#pragma once

namespace brelloq {

class AdManager;
class PlayingViewController;
class ShareManager;
class SoundManager;
class ViewManager;

// The screens and services the gameplay calls into, reached through their Instances. Each is
// null while its registry is absent: a headless run or a test may build only the gameplay.
ViewManager* Views();
PlayingViewController* PlayingView();
SoundManager* Sounds();
ShareManager* Sharing();
AdManager* Ads();

}  // namespace brelloq
