#pragma once

#include <string>

namespace engine::web {

// True when the page's address carries `name=1` in its query (`?trace=1`).
bool QueryFlag(const std::string& name);
// Tells the page that the game has drawn its first frame: it drops its loading bar.
void NotifyFirstFrame();
// Marks a step of the start on the page's timeline (performance.mark), for the start-up
// benchmark; the page marks its own steps beside it.
void MarkStartStep(const char* name);
// Shows the player why the game cannot run, in place of the loading bar.
void ShowFailure(const std::string& message);
// The publisher id the page is served with for the Ad Placement API; empty for none.
std::string AdClient();

}  // namespace engine::web
