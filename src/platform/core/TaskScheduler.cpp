/*
 * Keeps one record per started task and resumes it when its wait is over. Start resumes a task at
 * once; each co_await then comes back through TaskWait into Park, which notes the wait and the
 * clock, and the world's three phase calls go through ResumeDue to find what is due. A task's
 * promise holds its slot in records_, so slots may move only in Compact, which rewrites them.
 */
#include "platform/core/TaskScheduler.h"

#include "platform/core/Component.h"

namespace engine {

void TaskWait::await_suspend(Task::Handle handle) const {
  auto& promise = handle.promise();
  promise.scheduler->Park(promise.slot, kind, seconds);
}

TaskScheduler::~TaskScheduler() {
  for (auto& record : records_) {
    if (record.handle) record.handle.destroy();
  }
}

void TaskScheduler::Start(Component& owner, Task task) {
  Task::Handle handle = task.Release();
  if (!handle) return;
  const auto slot = static_cast<std::uint32_t>(records_.size());
  // Both must be set before Resume, since the first co_await reads them from the promise.
  handle.promise().scheduler = this;
  handle.promise().slot = slot;
  records_.push_back(Record{handle, &owner});
  ++live_;
  ++owner.liveTasks_;
  Resume(slot);
}

void TaskScheduler::Park(std::uint32_t slot, WaitKind kind, double seconds) {
  Record& record = records_[slot];
  SetWait(record, kind);
  record.sinceFrame = clock_.frame;
  record.sincePhysicsStep = clock_.physicsSteps;
  if (kind == WaitKind::Seconds) record.until = clock_.gameTime + seconds;
  if (kind == WaitKind::RealSeconds) record.until = clock_.realTime + seconds;
  // A task that parks at the end of a frame waits for the end of the next one.
  if (kind == WaitKind::EndOfFrame && clock_.inEndOfFrame) record.sinceFrame = clock_.frame + 1;
}

// Also reached from inside another task, when that one starts a task, hence a depth and not a
// flag.
void TaskScheduler::Resume(std::uint32_t slot) {
  Task::Handle handle = records_[slot].handle;
  records_[slot].running = true;
  SetWait(records_[slot], WaitKind::None);
  ++resumeDepth_;
  handle.resume();
  --resumeDepth_;
  // The resumed task may have started others: records_ may have grown, so index afresh.
  Record& record = records_[slot];
  record.running = false;
  // StopAll only marks a running task; its frame is destroyed here, once it has suspended.
  if (record.cancelled || handle.done()) Finish(slot);
}

void TaskScheduler::Finish(std::uint32_t slot) {
  Record& record = records_[slot];
  SetWait(record, WaitKind::None);
  record.handle.destroy();
  record.handle = {};
  --record.owner->liveTasks_;
  --live_;
}

void TaskScheduler::StopAll(const Component& owner) {
  if (owner.liveTasks_ == 0) return;
  // Up to the owner's last live task: the records after it are others'.
  std::size_t left = owner.liveTasks_;
  // Finish lowers the owner's count as it goes, so the scan counts down a copy. With live tasks at
  // slots 3 and 9 it ends at 9. A running task already cancelled still counts, being live until
  // Resume finishes it.
  for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
    Record& record = records_[slot];
    if (record.owner != &owner || !record.handle) continue;
    if (!record.cancelled) {
      record.cancelled = true;
      if (!record.running) Finish(slot);
    }
    if (--left == 0) return;
  }
}

// Each change of kind goes through here, or the parked counts that let ResumeDue skip a phase
// would drift.
void TaskScheduler::SetWait(Record& record, WaitKind kind) {
  if (record.kind != WaitKind::None) --Parked(record.kind);
  if (kind != WaitKind::None) ++Parked(kind);
  record.kind = kind;
}

bool TaskScheduler::AnyWaitsFor(WaitKind phase) {
  if (phase != WaitKind::NextFrame) return Parked(phase) > 0;
  // The two timed waits are checked in the frame phase too.
  return Parked(WaitKind::NextFrame) + Parked(WaitKind::Seconds) + Parked(WaitKind::RealSeconds) > 0;
}

bool TaskScheduler::IsDue(const Record& record, WaitKind phase) const {
  if (!record.handle || record.running || record.cancelled) return false;
  switch (record.kind) {
    case WaitKind::NextFrame: return phase == WaitKind::NextFrame && clock_.frame > record.sinceFrame;
    case WaitKind::Seconds:
      // WaitSeconds(0.5) begun in frame 10 at game time 2.0 is due in the first later frame whose
      // time is at least 2.5.
      return phase == WaitKind::NextFrame && clock_.frame > record.sinceFrame && clock_.gameTime >= record.until;
    case WaitKind::RealSeconds:
      return phase == WaitKind::NextFrame && clock_.frame > record.sinceFrame && clock_.realTime >= record.until;
    // A wait begun in frame 7's updates is due at the end of frame 7; one begun at that end
    // carries 8.
    case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame && clock_.frame >= record.sinceFrame;
    case WaitKind::PhysicsStep: return phase == WaitKind::PhysicsStep && clock_.physicsSteps > record.sincePhysicsStep;
    case WaitKind::None: return false;
  }
  return false;
}

void TaskScheduler::ResumeDue(WaitKind phase) {
  if (!AnyWaitsFor(phase)) return;
  // Tasks started while this pass runs parked in this frame, so they are never due in it.
  const std::size_t count = records_.size();
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    if (IsDue(records_[slot], phase)) Resume(slot);
  }
  Compact();
}

void TaskScheduler::ResumeFrameTasks() { ResumeDue(WaitKind::NextFrame); }
void TaskScheduler::ResumeEndOfFrameTasks() { ResumeDue(WaitKind::EndOfFrame); }
void TaskScheduler::ResumePhysicsStepTasks() { ResumeDue(WaitKind::PhysicsStep); }

void TaskScheduler::Compact() {
  // With 64 records, 32 live ones allow compacting and 33 do not. Slots must not move while a
  // Resume further up the stack still uses one.
  if (resumeDepth_ > 0 || records_.size() < 64 || live_ * 2 > records_.size()) return;
  std::size_t kept = 0;
  for (auto& record : records_) {
    if (!record.handle) continue;
    record.handle.promise().slot = static_cast<std::uint32_t>(kept);
    records_[kept++] = record;
  }
  records_.resize(kept);
}

}  // namespace engine
