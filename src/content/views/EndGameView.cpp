/*
 * Builds the end-of-level screen as a tree of UI objects and wires it to its controller. A dimming
 * layer fills the view, and a safe area above it holds the card, two text lines, two prompts and
 * two buttons. The controller receives pointers to the lines, the prompts and the home item, while
 * the buttons call back into it.
 */
#include "content/views/EndGameView.h"

#include <string>

#include "content/views/ViewKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/EndGameViewController.h"
#include "screens/ViewSlides.h"

namespace brelloq::views {
namespace {

// The result and the next level lines slide in, 700 from either side, and meet centred on one
// card, the result above.
constexpr glm::vec2 kCardSize{880, 320};
// The two lines below sit 70 above and 70 below this height (310 and 170), so the three values
// have to move together.
constexpr float kCardY = 240;
constexpr float kCorner = 40;
constexpr float kResultY = 310;
constexpr float kNextLevelY = 170;
constexpr glm::vec2 kLineBox{800, 110};
constexpr float kResultSize = 62;  // "LEVEL COMPLETED !" stays under 740 units wide
constexpr float kNextLevelSize = 50;
constexpr engine::Color kCard{0.11f, 0.08f, 0.24f, 0.92f};
constexpr engine::Color kDim{0, 0, 0, 0.35f};  // black: the play darkens keeping its hues

// The text starts empty, so a line shows nothing until its text is set through the returned
// reference.
engine::Text& CardLine(engine::GameObject& parent, const std::string& name, float hiddenX, float y, float fontSize,
                       const std::string& traceName) {
  engine::RectTransform& line = AddRect(parent, name, {.position = {hiddenX, y}, .size = kLineBox});
  return AddText(line.gameObject(), "", fontSize, engine::HorizontalAlign::Center, traceName);
}

// Both prompts are built at the same place, so only one should be scaled up at a time.
engine::RectTransform& Prompt(engine::GameObject& view, const std::string& name, const std::string& text) {
  constexpr glm::vec2 kSize{720, 120};
  engine::RectTransform& prompt = AddRect(view, name, {.position = {0, -260}, .size = kSize});
  prompt.SetLocalScale({0, 0, 0});
  AddPill(prompt.gameObject(), Palette::kPromptShade, kSize.y);  // drawn first: under the text
  AddText(prompt.gameObject(), text, 62);
  return prompt;
}

}  // namespace

EndGameViewController& BuildEndGameView(engine::GameObject& parent) {
  engine::GameObject& view = AddFullRect(parent, "End Game View").gameObject();
  view.SetActive(false);
  // This is a reference to the component, so the button callbacks that capture it stay valid after
  // the return, for as long as the component lives.
  auto& end = view.AddComponent<EndGameViewController>();

  // A child of the view and not of the safe area, so the dimming is not cut off at the safe
  // margins.
  AddImage(AddFullRect(view, "Dim").gameObject(), engine::ImageSprite::Plain, kDim);

  engine::GameObject& safe = AddSafeArea(view).gameObject();
  engine::RectTransform& card = AddRect(safe, "Result Card", {.position = {0, kCardY}, .size = kCardSize});
  AddImage(card.gameObject(), engine::ImageSprite::RoundedRect, kCard).SetCornerRadius(kCorner);
  // The lines are siblings of the card, not children: they can slide while the card stays still,
  // and their positions use the same space as the card's.
  end.levelResultTxt = &CardLine(safe, "Level Result", ViewSlides::kResultHiddenX, kResultY, kResultSize,
                                 "EndGameViewController.levelResultTxt");
  end.nextLevelTxt = &CardLine(safe, "Next Level", ViewSlides::kNextLevelHiddenX, kNextLevelY, kNextLevelSize,
                               "EndGameViewController.nextLevelTxt");

  end.tapToNextLevelTextTrans = &Prompt(safe, "Tap To Continue", "TAP TO CONTINUE");
  end.tapToReplayTextTrans = &Prompt(safe, "Tap To Replay", "TAP TO REPLAY");

  // Shown, the round button sits 30 in from the left edge; hidden, its 150-wide item is gone.
  engine::RectTransform& home = AddRect(
      safe, "Home Button",
      {.anchor = {0, 0}, .pivot = {0, 0.5f}, .position = {ViewSlides::kHomeButtonHiddenX, 150}, .size = {150, 150}});
  engine::RectTransform& homeButton =
      AddRect(home.gameObject(), "Home", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {116, 116}});
  AddImage(homeButton.gameObject(), engine::ImageSprite::Circle, Palette::kBlue);
  AddCaption(homeButton.gameObject(), "HOME", 28);
  AddButton(homeButton.gameObject(), "EndGameViewController.HomeBtn", [&end] { end.HomeBtn(); });
  // The controller gets the outer item, which starts at the hidden x; the circle and its caption
  // move along as children.
  end.homeButtonViewTrans = &home;

  // With the pivot on its right side, the pill covers 230 to 30 units from the right edge.
  engine::RectTransform& share =
      AddRect(safe, "Share Button", {.anchor = {1, 0}, .pivot = {1, 0.5f}, .position = {-30, 150}, .size = {200, 100}});
  AddPill(share.gameObject(), Palette::kGreen, 100);
  AddCaption(share.gameObject(), "SHARE", 36);
  AddButton(share.gameObject(), "EndGameViewController.NativeShareBtn", [&end] { end.NativeShareBtn(); });
  return end;
}

}  // namespace brelloq::views
