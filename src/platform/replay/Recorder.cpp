#include "platform/replay/Recorder.h"

#include "platform/core/World.h"

namespace engine {

void Recorder::Start(World& world, std::unique_ptr<RecordingSink> sink, const RecordingHeader& header,
                     std::function<std::uint64_t()> adCloses) {
  world_ = &world;
  sink_ = std::move(sink);
  adCloses_ = std::move(adCloses);
  lastAdCloses_ = adCloses_ ? adCloses_() : 0;
  lastScreen_ = header.screen;
  Write(FormatRecordingHeader(header));
}

Recorder::~Recorder() { FinishTurn(); }

// A frame's line is written as the frame begins, with its input, so that a crash in the frame
// keeps it; a redraw's when the next turn begins. What the platform changed since the last turn
// (the window's size, a close of the ad card) belongs to this one.
void Recorder::BeginTurn(double elapsedSeconds) {
  FinishTurn();
  if (!sink_) return;
  turn_ = RecordedTurn{elapsedSeconds, {}, std::nullopt, false};
  turnOpen_ = true;
  const glm::ivec2 screen(world_->screen().width, world_->screen().height);
  if (screen != lastScreen_) turn_.screen = screen;
  lastScreen_ = screen;
  if (adCloses_) {
    const std::uint64_t closes = adCloses_();
    turn_.adClose = closes != lastAdCloses_;
    lastAdCloses_ = closes;
  }
}

void Recorder::BeginFrame(World& world) {
  if (!turnOpen_) return;
  turn_.input = world.input().PendingEvents();
  FinishTurn();
}

void Recorder::FinishTurn() {
  if (!turnOpen_) return;
  turnOpen_ = false;
  Write(FormatRecordedTurn(turn_));
  if (sink_ && ++turns_ == maxTurns_) Stop(sink_->Place() + " is full");
}

void Recorder::Write(const std::string& line) {
  if (!sink_) return;
  if (bytes_ + line.size() > maxBytes_) return Stop(sink_->Place() + " is full");
  bytes_ += line.size();
  if (const std::string error = sink_->Append(line); !error.empty()) Stop(error);
}

void Recorder::Stop(const std::string& why) {
  sink_.reset();
  world_->log().Line("recording: " + why + "; the rest of this run is not recorded");
}

}  // namespace engine
