#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Random.h"
#include "platform/io/Trace.h"

namespace engine {

// A local test ad network standing in for the real advertising service: no traffic, no real ads.
// A load completes after a latency and fills with a probability drawn from the network's own
// random source; a shown ad is "watched" by a simulated viewer.
//
// Threads: like a phone SDK, the network raises its events on a thread of its own. Its clock is
// the app's: the main loop calls AdvanceTo between frames, which hands everything due to the
// network thread and waits until that thread has raised every due event, so events due during a
// frame are delivered before the next frame begins and a run is reproducible. The network thread
// runs only inside AdvanceTo. Trace lines it causes are queued and written by AdvanceTo on the
// main thread, in the order they happened.
//
// Trace `ad` {"op", "unit"}: "init" (unit = the application id), "load_interstitial",
// "load_rewarded", "show_interstitial", "show_rewarded" for each call, "rewarded" and "closed" for
// each event raised.
class TestAdNetwork final : public AdNetwork {
 public:
  enum class Viewer {
    Watch,  // waits for the end: a rewarded video is rewarded, then closed; an interstitial closes
    Close,  // closes the ad after kViewerCloseSeconds, before any reward
  };

  struct Settings {
    double latencySeconds = 1;   // from a load to its outcome
    double fill = 1;             // chance, 0..1, that a load gets an ad
    double adLengthSeconds = 5;  // a rewarded video's countdown to its reward; a watched interstitial's length
    Viewer viewer = Viewer::Watch;
    std::uint32_t seed = 0;  // the network's own draws; the game's random source is left alone
  };

  // What a renderer needs to draw the ad card.
  struct ShowingAdInfo {
    AdFormat format;
    std::string adUnitId;
    double secondsLeft;  // until the ad has been watched to its end (a rewarded video's reward); >= 0
  };

  static constexpr double kViewerCloseSeconds = 1;

  // The calling thread is the main thread: the only one that writes to `trace` (may be null).
  TestAdNetwork(const Settings& settings, Trace* trace);
  ~TestAdNetwork() override;
  TestAdNetwork(const TestAdNetwork&) = delete;
  TestAdNetwork& operator=(const TestAdNetwork&) = delete;

  void Initialize(const std::string& appId) override;
  void Load(const std::shared_ptr<AdSlot>& slot, const std::string& adUnitId) override;
  bool IsLoaded(const AdSlot& slot) const override;
  void Show(const std::shared_ptr<AdSlot>& slot) override;
  void Destroy(const std::shared_ptr<AdSlot>& slot) override;

  // Main thread, between frames: real seconds since start; a smaller value than before is ignored.
  void AdvanceTo(double realSeconds);

  bool IsShowing() const;
  std::optional<ShowingAdInfo> ShowingAd() const;
  // True while an ad shows and the viewer has not closed it yet.
  bool CanClose() const;
  // The viewer's close control (main thread): the ad closes without a reward still to come, and
  // its closed event is raised on the network thread at the next AdvanceTo.
  // How many times the viewer has closed an ad so far: a recording keeps when.
  std::uint64_t ViewerCloses() const;
  void CloseByViewer();

 private:
  struct Showing {
    std::shared_ptr<AdSlot> slot;
    std::uint64_t id;
    double watchedAt;  // network time of the end of the ad
    bool closedByViewer = false;
  };
  // Scheduled work: runs under the lock and returns the event to raise once the lock is released
  // (null for none). The event keeps its slot alive while it is raised.
  using Task = std::function<std::shared_ptr<const AdEvent>()>;
  using TaskKey = std::pair<double, std::uint64_t>;  // due time, then order of scheduling

  // These run with mutex_ held.
  void Schedule(double dueAt, Task task);
  bool HasDueTask() const;
  void Record(std::string_view op, const std::string& unit);
  void FlushTrace();
  std::shared_ptr<const AdEvent> Reward(std::uint64_t showId);
  std::shared_ptr<const AdEvent> Close(std::uint64_t showId);

  // Runs every due task and raises its event with mutex_ released; called with `lock` held.
  void RaiseDueEvents(std::unique_lock<std::mutex>& lock);
  void RunNetworkThread();

  const Settings settings_;
  Trace* const trace_;
  const std::thread::id mainThread_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // main -> network: work is due, or stop
  std::condition_variable done_;  // network -> main: every due event has been raised
  Random random_;
  double now_ = 0;
  std::uint64_t nextTask_ = 0;
  std::uint64_t shows_ = 0;
  std::map<TaskKey, Task> schedule_;
  std::optional<Showing> showing_;
  std::uint64_t viewerCloses_ = 0;
  std::vector<Trace::Fields> queuedTrace_;
  bool advancing_ = false;
  bool stopping_ = false;

  std::thread thread_;  // last: starts once everything above is in place; none in a threadless browser
};

}  // namespace engine
