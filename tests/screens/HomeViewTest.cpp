#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScreensFixture.h"

namespace brelloq::testing {
namespace {

using ::testing::ElementsAre;

class HomeViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    views->OnLoadingSceneDone("Home");
  }

  // The anchored x of the settings column's three items.
  std::vector<float> ColumnX() const {
    return {Home().soundButtonsTrans->anchoredPosition().x, Home().musicButtonsTrans->anchoredPosition().x,
            Home().rateAppButtonViewTrans->anchoredPosition().x};
  }
};

MATCHER_P(AllNear, x, "") {
  for (const float value : arg) {
    if (std::abs(value - x) > 0.01f) return false;
  }
  return true;
}

TEST_F(HomeViewTest, AShowSlidesInWithLevelOneOnAFreshInstallAndTheColumnClosed) {
  Frames(6);
  EXPECT_THAT(TextsOf("HomeViewController.currentLevelTxt"), ElementsAre("LEVEL: 1"));
  EXPECT_NEAR(Home().gameNameTrans->anchoredPosition().x, 0, 0.01f);
  EXPECT_NEAR(Home().currentLevelTxtTrans->anchoredPosition().x, 0, 0.01f);
  EXPECT_NEAR(Home().settingButtonViewTrans->anchoredPosition().x, 0, 0.01f);
  EXPECT_NEAR(Home().tapToPlayTextTrans->localScale().x, 1, 1e-3f);
  EXPECT_THAT(ColumnX(), AllNear(-150));
  EXPECT_TRUE(Home().soundOnButtonView->activeSelf());
  EXPECT_FALSE(Home().soundOffButtonView->activeSelf());
  // The prompt pulses between 0.25 and 0.75 opacity.
  const float alpha = Home().tapToPlayText->color().a;
  EXPECT_GE(alpha, 0.25f);
  EXPECT_LE(alpha, 0.75f);
}

// Two quick presses: the second task goes the other way, and each item rests where the later
// task sent it. The close button only clicks.
TEST_F(HomeViewTest, TheSettingsColumnFollowsTheLaterPressAndCloseOnlyClicks) {
  Home().SettingBtn();
  Frames(8);
  EXPECT_THAT(ColumnX(), AllNear(0));
  Home().CloseSettingViewBtn();
  Frames(8);
  EXPECT_THAT(ColumnX(), AllNear(0));

  Home().SettingBtn();
  Frames(1);
  Home().SettingBtn();
  EXPECT_EQ(Home().SettingButtonTurn(), -1);
  Frames(8);
  EXPECT_THAT(ColumnX(), AllNear(0));
  // Hiding the view closes the column for the next show.
  views->OnLoadingSceneDone("Ingame");
  EXPECT_THAT(ColumnX(), AllNear(-150));
}

TEST_F(HomeViewTest, TogglesRedrawTheirLookAndRateOpensTheStorePage) {
  Home().ToggleSound();
  EXPECT_TRUE(Sound().IsSoundOff());
  EXPECT_FALSE(Home().soundOnButtonView->activeSelf());
  EXPECT_TRUE(Home().soundOffButtonView->activeSelf());
  Home().ToggleMusic();
  EXPECT_TRUE(Home().musicOffButtonView->activeSelf());
  Home().RateAppBtn();
  EXPECT_THAT(backend.urls().Opened(),
              ElementsAre("https://play.google.com/store/apps/details?id=com.tesmira.brelloq"));
}

}  // namespace
}  // namespace brelloq::testing
