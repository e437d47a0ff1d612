#pragma once

#include <functional>

namespace engine {

class BackendServices;
class World;

// Sees every turn the driver runs: what a recording of the play keeps.
class TurnRecorder {
 public:
  virtual ~TurnRecorder() = default;
  // A turn begins (a frame, or a redraw under an ad), lasting `elapsedSeconds`.
  virtual void BeginTurn(double elapsedSeconds) = 0;
  // The turn runs a frame: its input is all in, not yet latched.
  virtual void BeginFrame(World& world) = 0;
};

// The frame loop every platform shares. A platform's loop keeps only what is its own (SDL's
// events, the browser's animation frame, the headless run's fixed step) and calls Advance when
// its turn comes; the driver owns the rest:
//   - pausing: while the game is hidden or has lost the focus no frame runs, no real time passes
//     for the backend, and the first frame back lasts one tick;
//   - the frame rate: frames fall due at the scenes' target frame rate (60 when they ask for none);
//   - the backend's before-frame work: the sound and the ad network brought to the running time;
//   - redraws: while a full-screen ad covers the game it holds still, drawn as it stands.
//
//   while (platform is open) {
//     driver.SleepUntilNextFrame();  // or skip display refreshes that come too early
//     ...the platform's events...; driver.SetPaused(hidden or unfocused);
//     driver.Advance();              // before-frame work, then a frame or a redraw
//     ...present...
//   }
class FrameDriver {
 public:
  static constexpr int kDefaultFrameRate = 60;

  // Seconds on a monotonic clock: the steady clock unless the platform or a test has its own.
  using Clock = std::function<double()>;
  // Input that is not the platform's own events (an input script), fed just before each frame.
  using InputFeed = std::function<void(World&)>;

  static double SteadyClockSeconds();

  // The backend's services must outlive the driver.
  FrameDriver(World& world, BackendServices& backend, Clock clock = SteadyClockSeconds);

  void SetInputFeed(InputFeed feed) { inputFeed_ = std::move(feed); }
  // Records every turn; null for none. It must outlive the driver's turns.
  void SetRecorder(TurnRecorder* recorder) { recorder_ = recorder; }
  // A replay's turns: each lasts what this gives instead of what the clock says.
  void SetElapsedSource(std::function<double()> source) { elapsedSource_ = std::move(source); }

  // --- pausing ---
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // --- the frame rate ---
  // Seconds one frame lasts at the scenes' target frame rate.
  double FramePeriod() const;
  // Seconds until the next frame is due on the clock: 0 for the first frame, after a pause, and
  // when behind (a slow frame, a debugger stop: the driver starts over from now rather than rush).
  double SecondsUntilNextFrame() const;
  // For platforms that sleep between frames (the desktop without vsync, a headless run on the
  // wall clock).
  void SleepUntilNextFrame() const;

  // --- one turn ---
  enum class Turn { Paused, Ran, Redrew };
  // Brings the backend to the running time, then runs a frame of the world, or, while a
  // full-screen ad covers the game, only draws it. Does nothing while paused.
  Turn Advance();

  // Real seconds the game has run, the backend's clock: paused time left out; in fixed-step mode
  // the sum of the steps, so a replay sees the same ads at the same frames.
  double runningSeconds() const { return runningSeconds_; }
  // Whether game time has reached `gameSeconds` (a run of set length; the summed frame times may
  // fall a rounding short of a whole number of frames).
  bool HasPlayed(double gameSeconds) const;

 private:
  void RunFrame(double elapsedSeconds);

  World& world_;
  BackendServices& backend_;
  Clock clock_;
  InputFeed inputFeed_;
  TurnRecorder* recorder_ = nullptr;
  std::function<double()> elapsedSource_;
  bool paused_ = false;
  bool clockRunning_ = false;  // false at the start and after a pause: the next frame lasts one tick
  double lastTurn_ = 0;        // clock seconds at the last turn, frame or redraw
  double nextDue_ = 0;         // clock seconds at which the next frame is due
  double runningSeconds_ = 0;
};

}  // namespace engine
