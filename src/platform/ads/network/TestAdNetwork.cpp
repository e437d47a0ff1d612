/*
 * Simulates ad loads and showings on a clock moved by AdvanceTo. Load, Show and CloseByViewer
 * change state at once and put later outcomes in schedule_, whose tasks run in order of due time.
 * A slot goes from Idle through Loading and Loaded to Showing and back to Idle; Destroyed is
 * final. One mutex guards all of it and is released only while waiting or while handlers run.
 */
#include "platform/ads/network/TestAdNetwork.h"

#include <algorithm>

// A browser page built without threads has one thread only: there the network raises its events
// inside AdvanceTo itself, in the same order and at the same moments as its thread would.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define BRELLOQ_AD_NETWORK_THREAD 0
#else
#define BRELLOQ_AD_NETWORK_THREAD 1
#endif

namespace engine {

namespace {

std::string_view OpName(AdFormat format, std::string_view interstitial, std::string_view rewarded) {
  return format == AdFormat::Interstitial ? interstitial : rewarded;
}

}  // namespace

TestAdNetwork::TestAdNetwork(const Settings& settings, Trace* trace)
    : settings_(settings), trace_(trace), mainThread_(std::this_thread::get_id()), random_(settings.seed) {
#if BRELLOQ_AD_NETWORK_THREAD
  thread_ = std::thread([this] { RunNetworkThread(); });
#endif
}

TestAdNetwork::~TestAdNetwork() {
  // Without a network thread there is nothing to stop.
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock so the waiting thread cannot miss it. Tasks still scheduled are dropped
    // and their events never raised.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TestAdNetwork::Initialize(const std::string& appId) {
  const std::lock_guard lock(mutex_);
  Record("init", appId);
}

void TestAdNetwork::Load(const std::shared_ptr<AdSlot>& slot, const std::string& adUnitId) {
  const std::lock_guard lock(mutex_);
  if (slot->state == AdState::Destroyed) return;
  Record(OpName(slot->format, "load_interstitial", "load_rewarded"), adUnitId);
  // The call has been traced by now, even though it changes nothing.
  if (slot->state != AdState::Idle) return;  // already loading, loaded or showing
  slot->adUnitId = adUnitId;
  slot->state = AdState::Loading;
  // Drawn in [0, 1), so a fill of 0 never fills and a fill of 1 always does.
  const bool filled = random_.NextWord() / 4294967296.0 < settings_.fill;
  // The outcome was drawn at the call, so the draws follow the order of loads. The state test
  // leaves a slot destroyed in the meantime alone.
  Schedule(now_ + settings_.latencySeconds, [slot, filled] {
    if (slot->state == AdState::Loading) slot->state = filled ? AdState::Loaded : AdState::Idle;
    return std::shared_ptr<const AdEvent>();
  });
}

bool TestAdNetwork::IsLoaded(const AdSlot& slot) const {
  const std::lock_guard lock(mutex_);
  return slot.state == AdState::Loaded;
}

void TestAdNetwork::Show(const std::shared_ptr<AdSlot>& slot) {
  const std::lock_guard lock(mutex_);
  if (slot->state == AdState::Destroyed) return;
  Record(OpName(slot->format, "show_interstitial", "show_rewarded"), slot->adUnitId);
  // One ad shows at a time; a second loaded ad stays loaded and can be shown later.
  if (slot->state != AdState::Loaded || showing_) return;
  slot->state = AdState::Showing;
  // The id ties the tasks below to this showing. If the viewer closes show 1 early and show 2
  // begins, the tasks left from show 1 find another id and do nothing.
  const std::uint64_t id = ++shows_;
  const double watchedAt = now_ + settings_.adLengthSeconds;
  showing_ = Showing{slot, id, watchedAt};
  const bool watch = settings_.viewer == Viewer::Watch;
  // Scheduled before the close: both are due at the same moment, and the close would end the
  // showing before the reward.
  if (watch && slot->format == AdFormat::RewardedVideo) Schedule(watchedAt, [this, id] { return Reward(id); });
  Schedule(watch ? watchedAt : now_ + kViewerCloseSeconds, [this, id] { return Close(id); });
}

void TestAdNetwork::Destroy(const std::shared_ptr<AdSlot>& slot) {
  const std::lock_guard lock(mutex_);
  slot->state = AdState::Destroyed;
  // With the showing gone, its pending reward and close tasks find nothing to raise.
  if (showing_ && showing_->slot == slot) showing_.reset();
}

void TestAdNetwork::AdvanceTo(double realSeconds) {
  std::unique_lock lock(mutex_);
  now_ = std::max(now_, realSeconds);
  if (HasDueTask()) {
#if BRELLOQ_AD_NETWORK_THREAD
    advancing_ = true;
    wake_.notify_one();
    // Waiting releases the mutex, which the network thread needs to run the tasks; the condition
    // guards against spurious wake-ups.
    done_.wait(lock, [this] { return !advancing_; });
#else
    RaiseDueEvents(lock);
#endif
  }
  FlushTrace();
}

bool TestAdNetwork::IsShowing() const {
  const std::lock_guard lock(mutex_);
  return showing_.has_value();
}

std::optional<TestAdNetwork::ShowingAdInfo> TestAdNetwork::ShowingAd() const {
  const std::lock_guard lock(mutex_);
  if (!showing_) return std::nullopt;
  const AdSlot& slot = *showing_->slot;
  return ShowingAdInfo{slot.format, slot.adUnitId, std::max(0.0, showing_->watchedAt - now_)};
}

bool TestAdNetwork::CanClose() const {
  const std::lock_guard lock(mutex_);
  return showing_ && !showing_->closedByViewer;
}

std::uint64_t TestAdNetwork::ViewerCloses() const {
  const std::lock_guard lock(mutex_);
  return viewerCloses_;
}

void TestAdNetwork::CloseByViewer() {
  const std::lock_guard lock(mutex_);
  // A repeated press neither counts twice nor schedules a second close.
  if (!showing_ || showing_->closedByViewer) return;
  showing_->closedByViewer = true;
  ++viewerCloses_;
  // Due now, so the next AdvanceTo runs it even if the clock stands still, and ahead of a reward
  // due later.
  Schedule(now_, [this, id = showing_->id] { return Close(id); });
}

void TestAdNetwork::Schedule(double dueAt, Task task) {
  // The counter keeps keys unique, so tasks due at the same time are all kept and run in the order
  // they were scheduled.
  schedule_.emplace(TaskKey{dueAt, nextTask_++}, std::move(task));
}

bool TestAdNetwork::HasDueTask() const { return !schedule_.empty() && schedule_.begin()->first.first <= now_; }

void TestAdNetwork::Record(std::string_view op, const std::string& unit) {
  if (!trace_) return;
  Trace::Fields fields{{"op", op}, {"unit", unit}};
  // Nothing is queued while the main thread runs: the network thread works only inside AdvanceTo,
  // which flushes the queue before it returns. So writing at once keeps the order.
  if (std::this_thread::get_id() == mainThread_) {
    trace_->Emit("ad", fields);
  } else {
    queuedTrace_.push_back(std::move(fields));
  }
}

void TestAdNetwork::FlushTrace() {
  for (const Trace::Fields& fields : queuedTrace_) trace_->Emit("ad", fields);
  queuedTrace_.clear();
}

std::shared_ptr<const AdEvent> TestAdNetwork::Reward(std::uint64_t showId) {
  if (!showing_ || showing_->id != showId || showing_->closedByViewer) return nullptr;
  const std::shared_ptr<AdSlot>& slot = showing_->slot;
  Record("rewarded", slot->adUnitId);
  // Points at the event but shares ownership of the slot, so the slot outlives the handlers. The
  // showing itself stays until Close.
  return {slot, &slot->rewarded};
}

std::shared_ptr<const AdEvent> TestAdNetwork::Close(std::uint64_t showId) {
  if (!showing_ || showing_->id != showId) return nullptr;
  const std::shared_ptr<AdSlot> slot = std::move(showing_->slot);
  showing_.reset();
  // Idle before the event is raised, so a closed handler can load the same slot again at once.
  slot->state = AdState::Idle;
  Record("closed", slot->adUnitId);
  return {slot, &slot->closed};
}

void TestAdNetwork::RaiseDueEvents(std::unique_lock<std::mutex>& lock) {
  // Checked afresh after each event: a handler's load with zero latency is due immediately and
  // completes in this same pass.
  while (HasDueTask()) {
    // Taken out of the map before it runs, so handlers can schedule more work without disturbing
    // it.
    auto task = schedule_.extract(schedule_.begin());
    const std::shared_ptr<const AdEvent> event = task.mapped()();
    if (!event) continue;
    // Handlers may call back into the network (load the next ad, destroy this one).
    lock.unlock();
    event->Raise();
    lock.lock();
  }
}

void TestAdNetwork::RunNetworkThread() {
  std::unique_lock lock(mutex_);
  while (true) {
    // The flags are tested before sleeping, so a request made before this thread first waits is
    // not lost.
    wake_.wait(lock, [this] { return advancing_ || stopping_; });
    if (stopping_) return;
    RaiseDueEvents(lock);
    // Cleared only when no due task is left, which lets AdvanceTo return.
    advancing_ = false;
    done_.notify_one();
  }
}

}  // namespace engine
