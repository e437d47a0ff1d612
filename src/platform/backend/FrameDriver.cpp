/*
 * Decides on each turn how long it lasts and whether the world runs or is only redrawn. Advance
 * works out the elapsed time, moves the due time on, and gives the backend the new running total;
 * the backend's answer picks RunFrame or a redraw. SetPaused stops the clock, so the time away is
 * left out of the next turn.
 */
#include "platform/backend/FrameDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/backend/BackendServices.h"
#include "platform/core/World.h"

namespace engine {

double FrameDriver::SteadyClockSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

FrameDriver::FrameDriver(World& world, BackendServices& backend, Clock clock)
    : world_(world), backend_(backend), clock_(std::move(clock)) {}

void FrameDriver::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) clockRunning_ = false;
}

double FrameDriver::FramePeriod() const {
  const int rate = world_.time().targetFrameRate > 0 ? world_.time().targetFrameRate : kDefaultFrameRate;
  return 1.0 / rate;
}

double FrameDriver::SecondsUntilNextFrame() const {
  if (paused_ || !clockRunning_) return 0;
  return std::max(0.0, nextDue_ - clock_());
}

void FrameDriver::SleepUntilNextFrame() const {
  const double wait = SecondsUntilNextFrame();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

FrameDriver::Turn FrameDriver::Advance() {
  if (paused_) return Turn::Paused;
  const double now = clock_();
  const double period = FramePeriod();
  double elapsed = clockRunning_ ? now - lastTurn_ : period;
  // Later choices win: a fixed step replaces the measured time, and an elapsed source replaces
  // both.
  if (world_.IsFixedStep()) elapsed = world_.fixedDeltaTime();
  if (elapsedSource_) elapsed = elapsedSource_();
  // At 60 frames a second, a turn 10 ms late keeps the schedule, so the next is due in about 6.7
  // ms; one 20 ms late restarts the schedule from now.
  if (!clockRunning_ || now - nextDue_ > period) nextDue_ = now;
  nextDue_ += period;
  lastTurn_ = now;
  clockRunning_ = true;
  runningSeconds_ += elapsed;
  if (recorder_) recorder_->BeginTurn(elapsed);

  if (!backend_.BeforeFrame(runningSeconds_)) {
    world_.Redraw();
    return Turn::Redrew;
  }
  RunFrame(elapsed);
  return Turn::Ran;
}

void FrameDriver::RunFrame(double elapsedSeconds) {
  // Where every frame begins: its elapsed seconds are final here, and its input is all in (the
  // platform's pointer events have reached the world's input; the feed adds the scripted ones).
  if (inputFeed_) inputFeed_(world_);
  // The recorder comes after the feed so that it sees the scripted input too.
  if (recorder_) recorder_->BeginFrame(world_);
  world_.Frame(elapsedSeconds);
}

bool FrameDriver::HasPlayed(double gameSeconds) const { return world_.time().time >= gameSeconds - 1e-9; }

}  // namespace engine
