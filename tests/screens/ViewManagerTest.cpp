#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "content/LoadingScene.h"
#include "platform/ui/EventSystem.h"

namespace brelloq::testing {
namespace {

using ::testing::ElementsAre;

class ViewManagerTest : public ScreensTest {
 protected:
  // Which of home, loading and in-game is shown: "H", "L", "I" or "" for none.
  std::string Shown() const {
    std::string shown;
    if (Home().gameObject().activeSelf()) shown += "H";
    if (Loading().gameObject().activeSelf()) shown += "L";
    if (Ingame().gameObject().activeSelf()) shown += "I";
    return shown;
  }

  // A rectangle of the canvas that nothing else moves.
  engine::RectTransform& Rect(glm::vec2 position) {
    engine::GameObject& object = world->CreateGameObject("Moved", &views->gameObject());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    return rect;
  }
};

// Names are compared exactly: a name in another letter case, or any other name, changes nothing.
TEST_F(ViewManagerTest, OnLoadingSceneDoneShowsTheNamedScenesViewAndHidesTheOthers) {
  BuildLoadingScene(*world);  // the loading view's bar starts the loader's load
  const struct {
    const char* sceneName;
    const char* shown;
  } cases[] = {{"Home", "H"}, {"home", "H"},    {"HOME", "H"}, {"Ingame", "I"}, {"ingame", "I"},
               {"Menu", "I"}, {"Loading", "L"}, {"", "L"},     {"Home", "H"}};
  for (const auto& c : cases) {
    views->OnLoadingSceneDone(c.sceneName);
    EXPECT_EQ(Shown(), c.shown) << "after \"" << c.sceneName << "\"";
  }
  EXPECT_THAT(ViewChanges(), ElementsAre("HomeViewController+", "IngameViewController+", "HomeViewController-",
                                         "LoadingViewController+", "IngameViewController-", "HomeViewController+",
                                         "LoadingViewController-"));
  // Each show ran its OnShow: the home view wrote its level line twice.
  EXPECT_THAT(TextsOf("HomeViewController.currentLevelTxt"), ElementsAre("LEVEL: 1", "LEVEL: 1"));
}

TEST_F(ViewManagerTest, ASecondManagerDestroysItselfWithItsViewsAndTheFirstStays) {
  const std::size_t objects = world->ObjectCount();
  engine::GameObject& second = BuildViewManagerObject(*world);
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_EQ(world->ObjectCount(), objects);
  EXPECT_EQ(ViewManager::Instance.Get(), views);
  views->OnLoadingSceneDone("Home");
  EXPECT_THAT(world->FindObjectsOfType<HomeViewController>(), ElementsAre(&Home()));
  EXPECT_EQ(world->System<engine::EventSystem>().CanvasesInDrawOrder().size(), 1u);
}

struct MoveCase {
  const char* name;
  glm::vec2 at;  // where the rectangle is when the move is asked for
  glm::vec2 endPos;
  float movingTime;
  glm::vec2 firstStep;  // right after the call: the first step runs at once
  glm::vec2 expected;   // once the task has ended
};

// From (-700, 150), after one frame of 0.1 s has run.
TEST_F(ViewManagerTest, MoveRectEndsEarlyOnlyAtAWholeEndAndNeverSnapsToIt) {
  const glm::vec2 start{-700, 150};
  const glm::vec2 end{0, 150};
  const MoveCase cases[] = {
      {"already within half a unit of the end", {0.4f, 149.6f}, end, 0.5f, {0.4f, 149.6f}, {0.4f, 149.6f}},
      {"a half rounds to even, onto the end", {0.5f, 150}, end, 0.5f, {0.5f, 150}, {0.5f, 150}},
      // The first step is at t = 0.1 of 0.5: factor 8 x 0.2^4 = 0.0128.
      {"a half rounds to even, away from it", {-1.5f, 150}, {-1, 150}, 0.5f, {-700 + 0.0128f * 699, 150}, {-1, 150}},
      {"a fractional end is never reached early",
       {0.5f, 150},
       {0.5f, 150},
       0.5f,
       {-700 + 0.0128f * 700.5f, 150},
       {0.5f, 150}},
      {"no time: set to the start, done", {300, 0}, end, 0, start, start},
      // Steps at t = 0.1, 0.2, 0.3: the last factor is 1 - 8 x 0.4^4 = 0.7952.
      {"a long last frame stops short",
       {300, 0},
       end,
       0.3f / 1.4f,
       start + 0.37942f * (end - start),
       start + 0.7952f * (end - start)},
  };
  for (const MoveCase& c : cases) {
    engine::RectTransform& rect = Rect(c.at);
    const std::size_t tasks = world->tasks().LiveCount();
    views->MoveRect(&rect, start, c.endPos, c.movingTime);
    EXPECT_NEAR(rect.anchoredPosition().x, c.firstStep.x, 0.05f) << c.name;
    EXPECT_NEAR(rect.anchoredPosition().y, c.firstStep.y, 0.05f) << c.name;
    FramesUntil([&] { return world->tasks().LiveCount() == tasks; }, 20);
    EXPECT_EQ(world->tasks().LiveCount(), tasks) << c.name;
    EXPECT_NEAR(rect.anchoredPosition().x, c.expected.x, 0.05f) << c.name;
    EXPECT_NEAR(rect.anchoredPosition().y, c.expected.y, 0.05f) << c.name;
  }
}

TEST_F(ViewManagerTest, ScaleRectAlwaysWritesAZeroZScale) {
  engine::RectTransform& rect = Rect({0, 0});
  views->ScaleRect(&rect, {0, 0}, {1, 1}, 0.5f);
  EXPECT_EQ(rect.localScale().z, 0);
  EXPECT_NEAR(rect.localScale().x, 0.0128f, 1e-4f);
  Frames(6);
  EXPECT_NEAR(rect.localScale().x, 1, 1e-4f);
  EXPECT_NEAR(rect.localScale().y, 1, 1e-4f);
  EXPECT_EQ(rect.localScale().z, 0);
}

TEST_F(ViewManagerTest, FadingImageKeepsItsColourAndMovesOnlyTheAlpha) {
  auto& image = Rect({0, 0}).gameObject().AddComponent<engine::Image>();
  image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
  views->StartTask(views->CRFadingImage(&image, 0, 1, 0.5f));
  EXPECT_NEAR(image.color().a, 0.0128f, 1e-4f);
  Frames(6);
  EXPECT_EQ(image.color().r, 0.2f);
  EXPECT_EQ(image.color().g, 0.4f);
  EXPECT_EQ(image.color().b, 0.6f);
  EXPECT_NEAR(image.color().a, 1, 1e-4f);
}

}  // namespace
}  // namespace brelloq::testing
