#include "content/views/ReviveView.h"

#include "content/views/ViewKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/ReviveViewController.h"

namespace brelloq::views {
namespace {

// The count slides 500 units in from the left and the button 500 from the right, so each keeps
// to its own side of the screen: the count's circle within x 0..500, the button within 580..1080.
constexpr float kCountCentreX = 250;
constexpr float kCountSize = 300;
constexpr float kButtonCentreX = 830;
constexpr glm::vec2 kButtonSize{420, 150};
constexpr float kRowY = 40;
constexpr engine::Color kDim{0.05f, 0.03f, 0.12f, 0.6f};
constexpr engine::Color kQuiet{1, 1, 1, 0.18f};  // the close button: there, but not asking

}  // namespace

ReviveViewController& BuildReviveView(engine::GameObject& parent) {
  engine::GameObject& view = AddFullRect(parent, "Revive View").gameObject();
  view.SetActive(false);
  auto& revive = view.AddComponent<ReviveViewController>();

  AddImage(AddFullRect(view, "Dim").gameObject(), engine::ImageSprite::Plain, kDim);
  AddText(AddRect(view, "Continue", {.position = {0, 330}, .size = {900, 120}}).gameObject(), "CONTINUE?", 84);

  engine::RectTransform& count =
      AddRect(view, "Revive Count",
              {.anchor = {FromLeft(kCountCentreX), 0.5f}, .position = {-500, kRowY}, .size = glm::vec2(kCountSize)});
  AddImage(count.gameObject(), engine::ImageSprite::Circle, Palette::kPink);
  revive.reviveCountTxt =
      &AddText(count.gameObject(), "", 150, engine::HorizontalAlign::Center, "ReviveViewController.reviveCountTxt");

  engine::RectTransform& button =
      AddRect(view, "Revive Button",
              {.anchor = {FromLeft(kButtonCentreX), 0.5f}, .position = {500, kRowY}, .size = kButtonSize});
  AddPill(button.gameObject(), Palette::kGreen, kButtonSize.y);
  AddCaption(button.gameObject(), "REVIVE", 62, 14);
  AddCaption(button.gameObject(), "WATCH A VIDEO", 26, -38);
  AddButton(button.gameObject(), "ReviveViewController.ReviveBtn", [&revive] { revive.ReviveBtn(); });
  revive.reviveButtonTrans = &button;

  engine::RectTransform& close = AddRect(view, "Close Revive", {.position = {0, -300}, .size = {360, 100}});
  close.SetLocalScale({0, 0, 0});
  AddPill(close.gameObject(), kQuiet, 100);
  AddCaption(close.gameObject(), "NO THANKS", 42);
  AddButton(close.gameObject(), "ReviveViewController.CloseReviveViewBtn", [&revive] { revive.CloseReviveViewBtn(); });
  revive.closeReviveViewButtonTrans = &close;
  return revive;
}

}  // namespace brelloq::views
