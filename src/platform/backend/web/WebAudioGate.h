#pragma once

namespace engine {

// The Web Audio contexts behind Emscripten's OpenAL. A browser keeps a page's sound off until the
// player has touched it, so every gesture tries to start them; a hidden page is silenced and gets
// its sound back when it shows again.
class WebAudioGate {
 public:
  // Inside a gesture's event handler: starts the sound unless the page is hidden.
  void OnGesture();
  void SetHidden(bool hidden);

 private:
  bool hidden_ = false;
  bool started_ = false;  // a gesture has come: the browser lets the page sound
};

}  // namespace engine
