#include "content/views/LoadingView.h"

#include "content/views/ViewKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/LoadingViewController.h"

namespace brelloq::views {
namespace {

constexpr glm::vec2 kBarSize{640, 36};
constexpr float kBarInset = 6;
// The text is left-aligned in a box as wide as "LOADING..." at this size, so the word stays put
// while the dots come and go.
constexpr float kTextSize = 70;
constexpr float kTextWidth = 440;

}  // namespace

LoadingViewController& BuildLoadingView(engine::GameObject& parent) {
  engine::GameObject& view = AddFullRect(parent, "Loading View").gameObject();
  view.SetActive(false);
  auto& loading = view.AddComponent<LoadingViewController>();

  AddImage(AddFullRect(view, "Backdrop").gameObject(), engine::ImageSprite::Plain, Palette::kIndigo);
  engine::GameObject& safe = AddSafeArea(view).gameObject();
  engine::RectTransform& ball = AddRect(safe, "Ball", {.position = {0, 260}, .size = {170, 170}});
  AddImage(ball.gameObject(), engine::ImageSprite::Circle, Palette::kPink);

  engine::RectTransform& text = AddRect(
      safe, "Loading Text", {.pivot = {0, 0.5f}, .position = {-0.5f * kTextWidth, 0}, .size = {kTextWidth, 100}});
  loading.loadingTxt =
      &AddText(text.gameObject(), "", kTextSize, engine::HorizontalAlign::Left, "LoadingViewController.loadingTxt");

  loading.loadingSlider =
      &AddBar(safe, "Loading Bar", {.position = {0, -120}, .size = kBarSize}, kBarInset, Palette::kPink).fill;
  return loading;
}

}  // namespace brelloq::views
