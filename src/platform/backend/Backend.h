#pragma once

#include <concepts>

#include "platform/backend/BackendServices.h"

namespace engine {

// What a backend must provide: the one contract the headless backend (backend/headless/), the
// desktop (app/desktop/DesktopBackend with backend/sdl/DesktopLoop) and the browser
// (backend/web/WebBackend with WebLoop) each keep. A backend depends on the platform below it
// and on no other backend, the GL renderer (backend/gl/) aside; what two backends share lives
// here, above them: BackendServices, the FrameDriver.
//
// 1. Services. Its devices, handed to a BackendServices that registers them as the world's
//    platform services before the first scene: an audio device (OpenAlAudioDevice::OpenOrSilent
//    where there may be sound; the Mixer alone, clocked by frame time, where there is none), a
//    web-address opener, a share sheet, and the finished frame (FrameSource) for screen capture.
//    The ad network's seed comes from the world's (BackendServices::AdNetworkSeed). The services
//    outlive the world's objects, which give their voices back to the audio device.
// 2. Drawing. It sets the world's render hook, which draws the world as it stands (the frame
//    driver also calls it to redraw while a full-screen ad holds the game still), with the test
//    ad network's card over it while an ad shows; it takes the hook back before it goes.
// 3. The screen. world.screen() is the drawable's size in pixels, kept up to date before each
//    frame.
// 4. Input. The primary pointer's presses, moves and releases reach world.input() between
//    frames, in the order they happened, in screen pixels (origin top left, y down). While an ad
//    shows, presses on its card go to the card; a release reaches the game whenever its press did.
// 5. The loop. It owns only what its platform must (events, the display's refresh, the fixed
//    step) and hands every turn to a FrameDriver: SetPaused while hidden or unfocused, then
//    Advance when a frame may run (SleepUntilNextFrame, or skipping refreshes that come early),
//    then presents what was drawn.
// 6. Failures. Opening a window or a context returns one line for the player (no display: try
//    --headless; no WebGL 2) instead of throwing; a missing sound device plays silently with one
//    log line. Nothing a backend does ends the run by an exception.
template <class B>
concept Backend = requires(B& backend) {
  { backend.services() } -> std::same_as<BackendServices&>;
};

}  // namespace engine
