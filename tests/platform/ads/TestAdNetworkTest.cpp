/*
 * Tests a simulated ad network that runs on its own clock. Nothing happens by itself: AdvanceTo
 * moves the clock, and loads, rewards and closes fall due on the way, with their handlers called
 * on another thread. A typical test calls Start, subscribes its handlers, loads an ad, advances
 * past the latency, shows the ad and advances again to its end. The fixture writes each run to a
 * trace file, from which the order of operations can be read back.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/Ads.h"
#include "platform/ads/network/TestAdNetwork.h"
#include "platform/io/Trace.h"
#include "support/CoreFixture.h"
#include "support/TraceLines.h"

namespace engine {
namespace {

constexpr const char* kInterstitialUnit = "test-interstitial";
constexpr const char* kRewardedUnit = "test-rewarded";

// What the handlers saw. They write without a lock on purpose: AdvanceTo must hand the events
// over so that the test thread reads them safely afterwards (ThreadSanitizer checks this).
struct Seen {
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;

  // The subscription keeps a pointer to this object, so a Seen must neither move nor be destroyed
  // while the event can still be raised.
  void Watch(AdEvent& event, const std::string& name) {
    event.Subscribe([this, name] {
      events.push_back(name);
      threads.push_back(std::this_thread::get_id());
    });
  }
};

class TestAdNetworkTest : public ::testing::Test {
 protected:
  static TestAdNetwork::Settings Settings(TestAdNetwork::Viewer viewer = TestAdNetwork::Viewer::Watch) {
    TestAdNetwork::Settings settings;
    // The times in the tests follow from these two: a load asked for at 0 is ready at 1, and an ad
    // shown then runs until 1 + 5 = 6.
    settings.latencySeconds = 1;
    settings.adLengthSeconds = 5;
    settings.viewer = viewer;
    settings.seed = 7;
    return settings;
  }

  void SetUp() override { ASSERT_TRUE(trace.Open(dir.File("trace.jsonl"))); }

  // A fresh network; the SDK object goes before the network it refers to.
  void Start(const TestAdNetwork::Settings& settings) {
    ads.reset();
    network = std::make_unique<TestAdNetwork>(settings, &trace);
    ads = std::make_unique<MobileAds>(*network);
  }

  // Loads the shared rewarded video and waits for it; the clock is then at `loadedAt`.
  void LoadRewarded(double loadedAt = 1) {
    ads->RewardBasedVideo().LoadAd(AdRequest{}, kRewardedUnit);
    network->AdvanceTo(loadedAt);
    ASSERT_TRUE(ads->RewardBasedVideo().IsLoaded());
  }

  // Reads the operations of the ad events back from the file, in the order they were written.
  std::vector<std::string> TracedOps() {
    std::vector<std::string> ops;
    for (const auto& event : testing::ReadTrace(dir.File("trace.jsonl"), "ad")) ops.push_back(event["op"]);
    return ops;
  }

  // Declared first and so destroyed last, after the trace and the network that write into the
  // folder.
  testing::TempDir dir;
  Trace trace;
  std::unique_ptr<TestAdNetwork> network;
  std::unique_ptr<MobileAds> ads;
};

TEST_F(TestAdNetworkTest, FillDecidesWhetherALoadGetsAnAd) {
  const struct {
    double fill;
    // With a fill of 0.5, 100 loads give 50 ads on average with a standard deviation of 5, so 30
    // to 70 allows four deviations either way.
    int minLoaded, maxLoaded;
  } cases[] = {{0, 0, 0}, {1, 100, 100}, {0.5, 30, 70}};
  for (const auto& c : cases) {
    TestAdNetwork::Settings settings = Settings();
    settings.fill = c.fill;
    // This network and its SDK object hide the fixture's members of the same names. They are new
    // for each fill and write no trace.
    TestAdNetwork network(settings, nullptr);
    MobileAds ads(network);
    std::vector<std::unique_ptr<InterstitialAd>> interstitials;
    for (int i = 0; i < 100; ++i) {
      interstitials.push_back(ads.CreateInterstitialAd(kInterstitialUnit));
      interstitials.back()->LoadAd(AdRequest{});
    }
    network.AdvanceTo(1);
    int loaded = 0;
    for (const auto& ad : interstitials) loaded += ad->IsLoaded();
    EXPECT_GE(loaded, c.minLoaded) << "fill " << c.fill;
    EXPECT_LE(loaded, c.maxLoaded) << "fill " << c.fill;
  }
}

TEST_F(TestAdNetworkTest, LoadCompletesAfterTheLatencyOfTheNetworkClock) {
  TestAdNetwork::Settings settings = Settings();
  settings.latencySeconds = 1.5;
  Start(settings);
  // The load starts at 2 and not at 0, which shows that the latency counts from the request: 2 +
  // 1.5 = 3.5.
  network->AdvanceTo(2);
  RewardBasedVideoAd& video = ads->RewardBasedVideo();
  video.LoadAd(AdRequest{}, kRewardedUnit);
  EXPECT_FALSE(video.IsLoaded());
  network->AdvanceTo(3.49);
  EXPECT_FALSE(video.IsLoaded());
  network->AdvanceTo(3.5);
  EXPECT_TRUE(video.IsLoaded());
}

TEST_F(TestAdNetworkTest, ViewerPolicyDecidesRewardAndCloseOnTheNetworkThread) {
  const struct {
    const char* name;
    TestAdNetwork::Viewer viewer;
    // A time on the network's clock, not a duration: the video loads by 1 and lasts 5, so a viewer
    // who watches it all closes it at 6.
    double closedAt;  // after the show at 1 s
    std::vector<std::string> events;
  } cases[] = {
      {"watch", TestAdNetwork::Viewer::Watch, 6, {"rewarded", "closed"}},
      {"close", TestAdNetwork::Viewer::Close, 1 + TestAdNetwork::kViewerCloseSeconds, {"closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new network for each case also sets the clock back to 0, which the fixed times below rely
    // on.
    Start(Settings(c.viewer));
    Seen seen;
    seen.Watch(ads->RewardBasedVideo().OnAdRewarded(), "rewarded");
    seen.Watch(ads->RewardBasedVideo().OnAdClosed(), "closed");
    LoadRewarded();
    ads->RewardBasedVideo().Show();
    EXPECT_FALSE(ads->RewardBasedVideo().IsLoaded());  // spent once shown

    network->AdvanceTo(c.closedAt - 0.01);
    EXPECT_TRUE(seen.events.empty());
    ASSERT_TRUE(network->IsShowing());
    const auto showing = network->ShowingAd();
    EXPECT_EQ(showing->format, AdFormat::RewardedVideo);
    EXPECT_EQ(showing->adUnitId, kRewardedUnit);
    // The time left counts to the full length of the video, even for a viewer who will close it
    // sooner. In the watching case it is 6 - 5.99 = 0.01.
    EXPECT_NEAR(showing->secondsLeft, 6 - (c.closedAt - 0.01), 1e-9);

    network->AdvanceTo(c.closedAt);
    EXPECT_EQ(seen.events, c.events);
    for (const std::thread::id thread : seen.threads) EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_FALSE(network->IsShowing());
  }
}

TEST_F(TestAdNetworkTest, ViewerClosingEarlyForfeitsTheReward) {
  Start(Settings());
  Seen seen;
  seen.Watch(ads->RewardBasedVideo().OnAdRewarded(), "rewarded");
  seen.Watch(ads->RewardBasedVideo().OnAdClosed(), "closed");
  LoadRewarded();
  ads->RewardBasedVideo().Show();
  // Two seconds into a video of five, so the reward has not been earned yet.
  network->AdvanceTo(3);
  ASSERT_TRUE(network->CanClose());

  network->CloseByViewer();
  EXPECT_FALSE(network->CanClose());
  EXPECT_TRUE(seen.events.empty());  // raised on the network thread, at the next advance
  // The clock stays at 3, yet the call still delivers the close that is waiting.
  network->AdvanceTo(3);
  EXPECT_EQ(seen.events, std::vector<std::string>{"closed"});
  // Goes past 6, where the video would have ended by itself: neither a late reward nor a second
  // close may follow.
  network->AdvanceTo(10);
  EXPECT_EQ(seen.events, std::vector<std::string>{"closed"});
}

TEST_F(TestAdNetworkTest, DestroyingAnInterstitialWhileItLoadsIsSafe) {
  Start(Settings());
  Seen seen;
  auto interstitial = ads->CreateInterstitialAd(kInterstitialUnit);
  seen.Watch(interstitial->OnAdClosed(), "closed");
  interstitial->LoadAd(AdRequest{});
  // Destroyed before its latency of 1 has passed, so the load falls due for an ad that is gone.
  interstitial->Destroy();
  network->AdvanceTo(1);
  EXPECT_FALSE(interstitial->IsLoaded());
  // Showing a destroyed ad must do nothing, as the checks at the end confirm.
  interstitial->Show();
  interstitial.reset();

  auto dropped = ads->CreateInterstitialAd(kInterstitialUnit);
  dropped->LoadAd(AdRequest{});
  dropped.reset();  // dropping the object destroys the ad
  network->AdvanceTo(10);
  EXPECT_FALSE(network->IsShowing());
  EXPECT_TRUE(seen.events.empty());
}

TEST_F(TestAdNetworkTest, ClosedHandlerMayReplaceItsInterstitialAndTraceKeepsTheOrder) {
  Start(Settings());
  ads->Initialize("test-app");
  // As the game does: on close, destroy the ad and request the next one, from the network thread.
  std::unique_ptr<InterstitialAd> interstitial;
  int closes = 0;
  // Held in a std::function so that the close handler can call it again. The lambdas capture by
  // reference, so these locals must outlive every close.
  std::function<void()> request = [&] {
    // Inside the close handler this assignment destroys the very ad whose event is being raised,
    // which the network has to survive.
    interstitial = ads->CreateInterstitialAd(kInterstitialUnit);
    interstitial->OnAdClosed().Subscribe([&] {
      ++closes;
      request();
    });
    interstitial->LoadAd(AdRequest{});
  };
  request();
  network->AdvanceTo(1);
  ASSERT_TRUE(interstitial->IsLoaded());
  interstitial->Show();
  // The clock runs so: ready at 1, closed at 6, the next ad requested at once and ready at 7,
  // closed at 12.
  network->AdvanceTo(6);
  EXPECT_EQ(closes, 1);
  network->AdvanceTo(7);
  ASSERT_TRUE(interstitial->IsLoaded());
  interstitial->Show();
  network->AdvanceTo(12);
  EXPECT_EQ(closes, 2);

  // The trace ends with a third load, requested by the second close. Finished loads and destroyed
  // ads leave no operation of their own.
  EXPECT_EQ(TracedOps(), (std::vector<std::string>{"init", "load_interstitial", "show_interstitial", "closed",
                                                   "load_interstitial", "show_interstitial", "closed",
                                                   "load_interstitial"}));
}

}  // namespace
}  // namespace engine
