#pragma once

namespace engine {

// The Web Audio contexts behind Emscripten's OpenAL. A browser keeps a page's sound off until the
// player has touched it, so every gesture tries to start them; a hidden page, or one covered by an
// ad, is silenced and gets its sound back when it shows again.
class WebAudioGate {
 public:
  // Inside a gesture's event handler: starts the sound unless the page is hidden.
  void OnGesture();
  void SetHidden(bool hidden);
  // While an ad covers the game (the ad plays its own sound).
  void SetCovered(bool covered);

 private:
  void Apply();

  bool hidden_ = false;
  bool covered_ = false;
  bool started_ = false;  // a gesture has come: the browser lets the page sound
};

}  // namespace engine
