/*
 * The building blocks the views are put together from. AddRect creates a child object with its
 * rectangle, and the other rectangle helpers adjust its anchors, while the image, text and button
 * helpers add a component to an object the caller already has. AddBar and AddCaption combine both
 * kinds.
 */
#include "content/views/ViewKit.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace brelloq::views {

engine::RectTransform& AddRect(engine::GameObject& parent, const std::string& name, const Place& place) {
  engine::GameObject& object = parent.world().CreateGameObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // Both anchors start at the same point, which makes the size delta the element's real size;
  // callers that want stretching move an anchor afterwards.
  rect.SetAnchorMin(place.anchor);
  rect.SetAnchorMax(place.anchor);
  rect.SetPivot(place.pivot);
  rect.SetAnchoredPosition(place.position);
  rect.SetSizeDelta(place.size);
  return rect;
}

engine::RectTransform& AddFullRect(engine::GameObject& parent, const std::string& name) {
  // Between stretched anchors the size delta is added to the parent's size, so Place's default of
  // 100 would make this rectangle too large.
  engine::RectTransform& rect = AddRect(parent, name, {.size = {0, 0}});
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  return rect;
}

engine::RectTransform& AddSafeArea(engine::GameObject& parent) {
  engine::RectTransform& rect = AddFullRect(parent, parent.name() + " Safe Area");
  rect.SetFitSafeArea(true);
  return rect;
}

engine::RectTransform& AddSideStrip(engine::GameObject& parent, const std::string& name, Side side, float width) {
  const float x = side == Side::Left ? 0.0f : 1.0f;
  // The pivot lies on the same edge as the anchor, so the strip extends inwards: a width of 500 on
  // the right covers the parent's last 500 units.
  engine::RectTransform& rect = AddRect(parent, name, {.anchor = {x, 0}, .pivot = {x, 0.5f}, .size = {width, 0}});
  rect.SetAnchorMax({x, 1});
  return rect;
}

engine::Image& AddImage(engine::GameObject& object, engine::ImageSprite sprite, engine::Color color) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  return image;
}

engine::Image& AddPill(engine::GameObject& object, engine::Color color, float height) {
  engine::Image& image = AddImage(object, engine::ImageSprite::RoundedRect, color);
  // The height is passed in, not read from the rectangle, so it must match the element's own.
  image.SetCornerRadius(0.5f * height);
  return image;
}

engine::Image& AddBarFill(engine::GameObject& object, engine::Color color, float height) {
  engine::Image& image = AddPill(object, color, height);
  image.SetFillMethod(engine::FillMethod::Horizontal);
  return image;
}

Bar AddBar(engine::GameObject& parent, const std::string& name, const Place& place, float inset,
           engine::Color fillColor) {
  engine::RectTransform& track = AddRect(parent, name, place);
  AddPill(track.gameObject(), Palette::kTrack, place.size.y);
  // The inset comes off both sides: 600 by 34 with an inset of 6 leaves 588 by 22. It must stay
  // below half the height, or no fill remains.
  const glm::vec2 fillSize = place.size - glm::vec2(2 * inset);
  engine::RectTransform& fillRect = AddRect(track.gameObject(), name + " Fill", {.size = fillSize});
  engine::Image& fill = AddBarFill(fillRect.gameObject(), fillColor, fillSize.y);
  fill.SetFillAmount(0);
  return {track.gameObject(), fill};
}

engine::Text& AddText(engine::GameObject& object, const std::string& text, float fontSize,
                      engine::HorizontalAlign align, const std::string& traceName) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetTraceName(traceName);
  label.SetFontSize(fontSize);
  label.SetAlignment(align, engine::VerticalAlign::Middle);
  label.SetColor(Palette::kText);
  label.SetShadow(true);
  if (!text.empty()) label.SetText(text);
  return label;
}

engine::Text& AddCaption(engine::GameObject& parent, const std::string& text, float fontSize, float offsetY) {
  engine::RectTransform& rect = AddFullRect(parent, parent.name() + " Caption");
  // The anchors stay stretched, so this shifts the whole box without resizing it; a positive
  // offset moves the caption up.
  rect.SetAnchoredPosition({0, offsetY});
  return AddText(rect.gameObject(), text, fontSize);
}

engine::Button& AddButton(engine::GameObject& object, const std::string& handlerName, std::function<void()> handler) {
  auto& button = object.AddComponent<engine::Button>();
  // The button keeps the handler, so whatever it captures by reference must live as long as the
  // button can be clicked.
  button.AddListener(handlerName, std::move(handler));
  return button;
}

}  // namespace brelloq::views
