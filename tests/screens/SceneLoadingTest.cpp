#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "content/LoadingScene.h"

namespace brelloq::testing {
namespace {

using ::testing::ElementsAre;

class SceneLoadingTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Each scene carries its own copies of the views and the services, as the game's do.
    world->scenes().Register("Loading", [](engine::World& w) {
      BuildViewManagerObject(w);
      BuildServicesObject(w);
      BuildLoadingScene(w);
    });
    world->scenes().Register("Ingame", [](engine::World& w) {
      BuildViewManagerObject(w);
      BuildServicesObject(w);
    });
  }

  double TimeOf(const std::string& ev, const std::string& field, const std::string& value) const {
    for (const auto& event : Traced(ev)) {
      if (event[field] == value) return event["t"].get<double>();
    }
    return -1;
  }
};

// The scene change waits its delay, passes through "Loading" (text running from its first
// frame, bar stopping at 0.99), and lands in the target.
TEST_F(SceneLoadingTest, LoadSceneGoesThroughLoadingWithTheRunningTextAndTheBar) {
  views->LoadScene("Ingame", 0.3f);
  float highestFill = 0;
  ASSERT_TRUE(FramesUntil([&] {
    if (Loading().gameObject().activeSelf()) highestFill = std::max(highestFill, Loading().loadingSlider->fillAmount());
    return world->scenes().activeSceneName() == "Ingame";
  }));
  EXPECT_EQ(SceneLoader::TargetScene(), "Ingame");
  EXPECT_THAT(TracedField("scene", "name"), ElementsAre("Loading", "Ingame"));
  EXPECT_EQ(ViewManager::Instance.Get(), views);
  EXPECT_EQ(highestFill, 0.99f);

  const std::vector<std::string> texts = TextsOf("LoadingViewController.loadingTxt");
  ASSERT_GE(texts.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(texts.begin(), texts.begin() + 4),
              ElementsAre("LOADING.", "LOADING..", "LOADING...", "LOADING."));
  const double firstText = TimeOf("text", "text", "LOADING.");
  EXPECT_NEAR(TimeOf("text", "text", "LOADING...") - firstText, 0.2, 1e-6);
  // The first text comes on the loading scene's first frame, one frame after it was built.
  EXPECT_NEAR(firstText - TimeOf("scene", "name", "Loading"), 0.1, 1e-6);
  // Asked for at 0.1 s: "Loading" comes in the first frame that ends 0.3 s later (0.3 as a float
  // is a hair above 0.3, so that is the fourth frame of 0.1 s).
  EXPECT_GE(TimeOf("scene", "name", "Loading"), 0.1 + 0.3);
  EXPECT_LE(TimeOf("scene", "name", "Loading"), 0.1 + 0.3 + 0.1 + 1e-6);
}

}  // namespace
}  // namespace brelloq::testing
