#include "content/views/EndGameView.h"

#include <string>

#include "content/views/ViewKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/EndGameViewController.h"

namespace brelloq::views {
namespace {

// The result line slides 700 in from the left and the next level line 700 from the right: each
// keeps within 700 units of its own edge (44 in from it), so its hidden place is off-screen.
constexpr float kMargin = 44;
constexpr glm::vec2 kLineBox{700, 110};
constexpr float kResultSize = 56;  // "LEVEL COMPLETED !" stays under 650 units wide
constexpr float kNextLevelSize = 52;
constexpr engine::Color kDim{0.05f, 0.03f, 0.12f, 0.35f};

engine::RectTransform& Prompt(engine::GameObject& view, const std::string& name, const std::string& text) {
  engine::RectTransform& prompt = AddRect(view, name, {.position = {0, -260}, .size = {900, 110}});
  prompt.SetLocalScale({0, 0, 0});
  AddText(prompt.gameObject(), text, 66);
  return prompt;
}

}  // namespace

EndGameViewController& BuildEndGameView(engine::GameObject& parent) {
  engine::GameObject& view = AddFullRect(parent, "End Game View").gameObject();
  view.SetActive(false);
  auto& end = view.AddComponent<EndGameViewController>();

  AddImage(AddFullRect(view, "Dim").gameObject(), engine::ImageSprite::Plain, kDim);

  engine::RectTransform& result =
      AddRect(view, "Level Result",
              {.anchor = {FromLeft(kMargin), 0.5f}, .pivot = {0, 0.5f}, .position = {-700, 300}, .size = kLineBox});
  end.levelResultTxt = &AddText(result.gameObject(), "", kResultSize, engine::HorizontalAlign::Left,
                                "EndGameViewController.levelResultTxt");
  engine::RectTransform& next =
      AddRect(view, "Next Level",
              {.anchor = {1 - FromLeft(kMargin), 0.5f}, .pivot = {1, 0.5f}, .position = {700, 190}, .size = kLineBox});
  end.nextLevelTxt = &AddText(next.gameObject(), "", kNextLevelSize, engine::HorizontalAlign::Right,
                              "EndGameViewController.nextLevelTxt");

  end.tapToNextLevelTextTrans = &Prompt(view, "Tap To Continue", "TAP TO CONTINUE");
  end.tapToReplayTextTrans = &Prompt(view, "Tap To Replay", "TAP TO REPLAY");

  // Shown at x 30: the round button sits 30 in from the left edge; hidden at -150 it is gone.
  engine::RectTransform& home =
      AddRect(view, "Home Button", {.anchor = {0, 0}, .pivot = {0, 0.5f}, .position = {-150, 150}, .size = {150, 150}});
  engine::RectTransform& homeButton =
      AddRect(home.gameObject(), "Home", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {116, 116}});
  AddImage(homeButton.gameObject(), engine::ImageSprite::Circle, Palette::kBlue);
  AddCaption(homeButton.gameObject(), "HOME", 28);
  AddButton(homeButton.gameObject(), "EndGameViewController.HomeBtn", [&end] { end.HomeBtn(); });
  end.homeButtonViewTrans = &home;

  engine::RectTransform& share =
      AddRect(view, "Share Button", {.anchor = {1, 0}, .pivot = {1, 0.5f}, .position = {-30, 150}, .size = {200, 100}});
  AddPill(share.gameObject(), Palette::kGreen, 100);
  AddCaption(share.gameObject(), "SHARE", 36);
  AddButton(share.gameObject(), "EndGameViewController.NativeShareBtn", [&end] { end.NativeShareBtn(); });
  return end;
}

}  // namespace brelloq::views
