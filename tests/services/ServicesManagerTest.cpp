#include <algorithm>

#include "ServicesFixture.h"

namespace brelloq::testing {
namespace {

class ServicesManagerTest : public ServicesTest {};

// Every scene lays out its own registry; only the first one may live, or its adapter would
// subscribe a second time to the SDK's shared rewarded video.
TEST_F(ServicesManagerTest, ARegistryThatALaterSceneBringsDestroysItselfAndLeavesTheFirstRunning) {
  world->scenes().Register("Ingame", [](engine::World& w) { BuildServicesObject(w); });
  Frames(1);
  Sound().PlayMusic(Sound().background, 0.5f);
  world->LoadSceneNow("Ingame");
  EXPECT_EQ(ServicesManager::Instance.Get(), services);
  EXPECT_FALSE(services->gameObject().IsDestroyed());
  EXPECT_EQ(world->FindObjectsOfType<ServicesManager>().size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<AdmobController>().size(), 1u);
  Frames(10);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().volume(), 0.3f);  // the fade went on across the scene change
  EXPECT_EQ(TracedField("ad", "op").front(), "init");
  EXPECT_EQ(std::ranges::count(TracedField("ad", "op"), "init"), 1);
}

}  // namespace
}  // namespace brelloq::testing
