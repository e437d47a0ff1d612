#include "content/views/ReviveView.h"

#include "content/views/ViewKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/ReviveViewController.h"
#include "screens/ViewSlides.h"

namespace brelloq::views {
namespace {

// The count slides 500 units in from the left and the button 500 from the right, each in the
// half along its own side of a row as wide as the reference, in the middle: the count's circle
// within 0..500 of the row's left edge, the button within 40..460 of its right one. On a phone
// the row is the screen, so both start off it; on a wider window the offer stays together in the
// middle, and each slides the same 500 in from nearer by.
constexpr float kRowWidth = engine::Canvas::kReferenceWidth;
constexpr float kStripWidth = kRowWidth / 2;
constexpr float kCountCentre = 250;  // from the left edge
constexpr float kCountSize = 300;
constexpr float kButtonCentre = 250;  // from the right edge
constexpr glm::vec2 kButtonSize{420, 150};
constexpr float kRowY = 40;
// Black, so the play darkens keeping its hues: a tinted dim pulls every hue towards its own, and
// turned the skies and slices a muddy grey.
constexpr engine::Color kDim{0, 0, 0, 0.55f};
constexpr engine::Color kQuiet{1, 1, 1, 0.18f};  // the close button: there, but not asking

}  // namespace

ReviveViewController& BuildReviveView(engine::GameObject& parent) {
  engine::GameObject& view = AddFullRect(parent, "Revive View").gameObject();
  view.SetActive(false);
  auto& revive = view.AddComponent<ReviveViewController>();

  AddImage(AddFullRect(view, "Dim").gameObject(), engine::ImageSprite::Plain, kDim);
  engine::GameObject& safe = AddSafeArea(view).gameObject();
  AddText(AddRect(safe, "Continue", {.position = {0, 330}, .size = {900, 120}}).gameObject(), "CONTINUE?", 84);

  engine::RectTransform& row = AddRect(safe, "Revive Row", {.anchor = {0.5f, 0}, .size = {kRowWidth, 0}});
  row.SetAnchorMax({0.5f, 1});
  engine::GameObject& left = AddSideStrip(row.gameObject(), "Revive Left", Side::Left, kStripWidth).gameObject();
  engine::RectTransform& count = AddRect(left, "Revive Count",
                                         {.anchor = {kCountCentre / kStripWidth, 0.5f},
                                          .position = {ViewSlides::kReviveCountHiddenX, kRowY},
                                          .size = glm::vec2(kCountSize)});
  AddImage(count.gameObject(), engine::ImageSprite::Circle, Palette::kPink);
  revive.reviveCountTxt =
      &AddText(count.gameObject(), "", 150, engine::HorizontalAlign::Center, "ReviveViewController.reviveCountTxt");

  engine::GameObject& right = AddSideStrip(row.gameObject(), "Revive Right", Side::Right, kStripWidth).gameObject();
  engine::RectTransform& button = AddRect(right, "Revive Button",
                                          {.anchor = {1 - kButtonCentre / kStripWidth, 0.5f},
                                           .position = {ViewSlides::kReviveButtonHiddenX, kRowY},
                                           .size = kButtonSize});
  AddPill(button.gameObject(), Palette::kGreen, kButtonSize.y);
  AddCaption(button.gameObject(), "REVIVE", 62, 14);
  AddCaption(button.gameObject(), "WATCH A VIDEO", 26, -38);
  AddButton(button.gameObject(), "ReviveViewController.ReviveBtn", [&revive] { revive.ReviveBtn(); });
  revive.reviveButtonTrans = &button;

  engine::RectTransform& close = AddRect(safe, "Close Revive", {.position = {0, -300}, .size = {360, 100}});
  close.SetLocalScale({0, 0, 0});
  AddPill(close.gameObject(), kQuiet, 100);
  AddCaption(close.gameObject(), "NO THANKS", 42);
  AddButton(close.gameObject(), "ReviveViewController.CloseReviveViewBtn", [&revive] { revive.CloseReviveViewBtn(); });
  revive.closeReviveViewButtonTrans = &close;
  return revive;
}

}  // namespace brelloq::views
