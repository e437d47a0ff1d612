#include "platform/backend/web/WebAudioGate.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// AL is Emscripten's OpenAL state; each of its contexts plays through one AudioContext.
EM_JS(void, brelloq_audio_run, (int running), {
  if (typeof AL === "undefined") return;
  for (const id in AL.contexts) {
    const audio = AL.contexts[id].audioCtx;
    if (running && audio.state === "suspended") audio.resume();
    if (!running && audio.state === "running") audio.suspend();
  }
});

}  // namespace

void WebAudioGate::OnGesture() {
  started_ = true;
  Apply();
}

void WebAudioGate::SetHidden(bool hidden) {
  hidden_ = hidden;
  Apply();
}

void WebAudioGate::SetCovered(bool covered) {
  covered_ = covered;
  Apply();
}

void WebAudioGate::Apply() {
  // Before the first gesture the browser would refuse (and complain): the next gesture starts it.
  if (started_) brelloq_audio_run(hidden_ || covered_ ? 0 : 1);
}

}  // namespace engine
