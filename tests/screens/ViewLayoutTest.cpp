#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"

namespace brelloq::testing {
namespace {

// What an element and everything below it draw, in canvas units: image rectangles and the boxes
// of the text lines (which may stick out of their rectangles), shadows included.
engine::UiRect DrawnBox(const engine::GameObject& object, const engine::Font& font) {
  const engine::UiPlacement placement = engine::RectTransform::PlacementOf(object);
  engine::UiRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  const auto take = [&box](const engine::UiRect& r) { box = {glm::min(box.min, r.min), glm::max(box.max, r.max)}; };
  if (object.GetComponent<engine::Image>()) take(placement.CanvasRect());
  if (const auto* text = object.GetComponent<engine::Text>()) {
    const float width = font.MeasureText(text->text(), text->fontSize()).x + 0.05f * text->fontSize();
    const engine::UiRect rect = placement.rect;
    float left = rect.center().x - 0.5f * width;
    if (text->horizontalAlign() == engine::HorizontalAlign::Left) left = rect.min.x;
    if (text->horizontalAlign() == engine::HorizontalAlign::Right) left = rect.max.x - width;
    take(placement.ToCanvas(engine::UiRect{{left, rect.min.y}, {left + width, rect.max.y}}));
  }
  for (const engine::Transform* child : object.transform().children()) take(DrawnBox(child->gameObject(), font));
  return box;
}

struct Slide {
  std::string name;
  engine::RectTransform* rect;
  glm::vec2 hidden;
  glm::vec2 shown;
};

class ViewLayoutTest : public ScreensTest {
 protected:
  // Every element that slides, at its two places, with its longest text.
  std::vector<Slide> Slides() {
    Home().currentLevelTxt->SetText("LEVEL: 499");
    Revive().reviveCountTxt->SetText("5");
    EndGame().levelResultTxt->SetText("LEVEL COMPLETED !");
    EndGame().nextLevelTxt->SetText("NEXT LEVEL: 499");
    const auto y = [](const engine::RectTransform* rect) { return rect->anchoredPosition().y; };
    std::vector<Slide> slides;
    const auto add = [&](std::string name, engine::RectTransform* rect, float hiddenX, float shownX) {
      slides.push_back({std::move(name), rect, {hiddenX, y(rect)}, {shownX, y(rect)}});
    };
    add("title", Home().gameNameTrans, -700, 0);
    add("level line", Home().currentLevelTxtTrans, -600, 0);
    add("setting button", Home().settingButtonViewTrans, -150, 0);
    add("sound toggle", Home().soundButtonsTrans, -150, 0);
    add("music toggle", Home().musicButtonsTrans, -150, 0);
    add("rate button", Home().rateAppButtonViewTrans, -150, 0);
    add("revive count", &RectOf(*Revive().reviveCountTxt), -500, 0);
    add("revive button", Revive().reviveButtonTrans, 500, 0);
    add("result line", &RectOf(*EndGame().levelResultTxt), -700, 0);
    add("next level line", &RectOf(*EndGame().nextLevelTxt), 700, 0);
    add("home button", EndGame().homeButtonViewTrans, -150, 30);
    engine::RectTransform* bar = Playing().topBarTrans;
    slides.push_back({"top bar", bar, {bar->anchoredPosition().x, 150}, {bar->anchoredPosition().x, 0}});
    return slides;
  }
};

// The canvas is 1080 wide whatever the screen; only its height follows the aspect.
TEST_F(ViewLayoutTest, ShownPlacesAreOnTheScreenAndHiddenOnesOffItAtEveryPortraitAspect) {
  const engine::Font& font = engine::Font::Default(world->log());
  ASSERT_TRUE(font.IsLoaded());
  const glm::ivec2 screens[] = {{1080, 1920}, {1080, 2400}, {720, 1600}, {1536, 2048}};
  for (const glm::ivec2 screen : screens) {
    world->screen() = {screen.x, screen.y};
    const glm::vec2 canvas = views->GetComponent<engine::Canvas>()->CanvasSize();
    for (const Slide& slide : Slides()) {
      const std::string where = slide.name + " on " + std::to_string(screen.x) + "x" + std::to_string(screen.y);
      slide.rect->SetAnchoredPosition(slide.shown);
      const engine::UiRect shown = DrawnBox(slide.rect->gameObject(), font);
      EXPECT_TRUE(shown.min.x >= 0 && shown.min.y >= 0 && shown.max.x <= canvas.x && shown.max.y <= canvas.y) << where;
      slide.rect->SetAnchoredPosition(slide.hidden);
      const engine::UiRect hidden = DrawnBox(slide.rect->gameObject(), font);
      EXPECT_TRUE(hidden.max.x <= 0 || hidden.min.x >= canvas.x || hidden.min.y >= canvas.y) << where;
    }
  }
}

}  // namespace
}  // namespace brelloq::testing
