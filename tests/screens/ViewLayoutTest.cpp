#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "content/ColorContrast.h"
#include "platform/ui/Button.h"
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
  for (const engine::Transform* child : object.transform().children()) {
    if (child->gameObject().activeSelf()) take(DrawnBox(child->gameObject(), font));
  }
  return box;
}

bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
  constexpr float kSlack = 0.01f;  // canvas units of rounding
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const engine::UiRect& r) {
  std::ostringstream out;
  out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
  return out.str();
}

// A window, in pixels, with the insets a notch or the system's bars take from it.
struct Shape {
  const char* name;
  glm::ivec2 size;
  engine::World::SafeInsets insets{};
};

// Phones from 9:21 to 9:16 (one with a notch and a home bar), a 3:4 tablet, a square window, and
// landscape windows up to 16:9 (one a phone on its side, its notch on the left).
const Shape kShapes[] = {
    {"9:21 phone", {1080, 2520}},
    {"notched phone", {1170, 2532}, {.left = 0, .top = 141, .right = 0, .bottom = 102}},
    {"9:16 phone", {1080, 1920}},
    {"small 9:16 phone", {360, 640}},
    {"9:20 phone", {720, 1600}},
    {"3:4 tablet", {1536, 2048}},
    {"square window", {1000, 1000}},
    {"16:9 window", {1280, 720}},
    {"wide window", {1920, 1080}},
    {"phone on its side", {2532, 1170}, {.left = 141, .top = 0, .right = 141, .bottom = 63}},
};

struct Slide {
  std::string name;
  engine::RectTransform* rect;
  glm::vec2 hidden;
  glm::vec2 shown;
  // Where the hidden place lies off the screen. The end card's lines meet in the middle from
  // either side, and the revive offer keeps together in the middle of a wide window, so they start
  // their slides partly on the screen (the card's lines even on a phone); they rest at their
  // hidden places only while their view is hidden.
  enum class Off { Always, OnPhones, Never } off = Off::Always;
};

class ViewLayoutTest : public ScreensTest {
 protected:
  void UseShape(const Shape& shape) {
    world->screen() = {shape.size.x, shape.size.y};
    world->safeInsets() = shape.insets;
  }

  engine::Canvas& Canvas() const { return *views->GetComponent<engine::Canvas>(); }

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
    for (std::size_t i = slides.size() - 4; i < slides.size(); ++i) {
      slides[i].off = i + 2 < slides.size() ? Slide::Off::OnPhones : Slide::Off::Never;
    }
    add("home button", EndGame().homeButtonViewTrans, -150, 30);
    engine::RectTransform* bar = Playing().topBarTrans;
    slides.push_back({"top bar", bar, {bar->anchoredPosition().x, 150}, {bar->anchoredPosition().x, 0}});
    return slides;
  }

  // Everything a view can show at once: slides in place, pop-ups at full size, the meter on.
  void ShowEverything() {
    for (const Slide& slide : Slides()) slide.rect->SetAnchoredPosition(slide.shown);
    for (engine::RectTransform* pop : {Home().tapToPlayTextTrans, Revive().closeReviveViewButtonTrans,
                                       EndGame().tapToNextLevelTextTrans, EndGame().tapToReplayTextTrans}) {
      pop->SetLocalScale({1, 1, 1});
    }
    Playing().immortalModeTimeCountView->SetActive(true);
    EndGame().tapToReplayTextTrans->gameObject().SetActive(false);
  }

  // The views one at a time, the in-game ones with their parent shown.
  std::vector<engine::GameObject*> Views() const {
    return {&Home().gameObject(), &Loading().gameObject(), &Playing().gameObject(), &Revive().gameObject(),
            &EndGame().gameObject()};
  }

  void ShowOnly(engine::GameObject* view) {
    for (engine::GameObject* other : Views()) other->SetActive(other == view);
    Ingame().gameObject().SetActive(view != &Home().gameObject() && view != &Loading().gameObject());
  }

  static bool InSafeArea(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
      const auto* rect = t->gameObject().GetComponent<engine::RectTransform>();
      if (rect && rect->fitsSafeArea()) return true;
    }
    return false;
  }

  template <class Visit>
  static void ForEachActive(engine::GameObject& object, Visit&& visit) {
    visit(object);
    for (const engine::Transform* child : object.transform().children()) {
      if (child->gameObject().activeSelf()) ForEachActive(child->gameObject(), visit);
    }
  }
};

// Whatever the window's shape, every image and text a view shows lies inside the visible safe
// area, its backdrops aside, and no two of its buttons overlap (the home screen's whole-screen
// play button lies under the others by design).
TEST_F(ViewLayoutTest, EveryElementIsInsideTheSafeAreaAndNoButtonsOverlapAtEveryWindowShape) {
  const engine::Font& font = engine::Font::Default(world->log());
  ASSERT_TRUE(font.IsLoaded());
  for (const Shape& shape : kShapes) {
    UseShape(shape);
    const engine::UiRect safe = Canvas().SafeArea();
    const engine::UiRect whole{{0, 0}, Canvas().CanvasSize()};
    for (engine::GameObject* view : Views()) {
      ShowOnly(view);
      ShowEverything();
      std::vector<std::pair<std::string, engine::UiRect>> buttons;
      ForEachActive(*view, [&](engine::GameObject& object) {
        if (object.GetComponent<engine::Image>() || object.GetComponent<engine::Text>()) {
          const engine::UiRect drawn = DrawnBox(object, font);
          // Outside the safe area only backdrops, and they cover the whole screen.
          const engine::UiRect& frame = InSafeArea(object) ? safe : whole;
          const bool fits = InSafeArea(object) ? Inside(drawn, safe) : drawn == whole;
          EXPECT_TRUE(fits) << object.name() << " on the " << shape.name << " at " << Describe(drawn) << " in "
                            << Describe(frame);
        }
        const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
        if (object.GetComponent<engine::Button>() && rect && rect->CanvasRect() != whole) {
          buttons.emplace_back(object.name(), rect->CanvasRect());
        }
      });
      for (std::size_t a = 0; a < buttons.size(); ++a) {
        for (std::size_t b = a + 1; b < buttons.size(); ++b) {
          EXPECT_FALSE(Overlap(buttons[a].second, buttons[b].second))
              << buttons[a].first << " and " << buttons[b].first << " on the " << shape.name;
        }
      }
    }
  }
}

// What slides lies off the safe area at its hidden place (off the screen too where there are no
// insets), so nothing peeks in from an edge: everything on a portrait phone, and on wider windows
// all but what meets in the middle.
TEST_F(ViewLayoutTest, HiddenPlacesAreOffTheSafeAreaAtEveryWindowShape) {
  const engine::Font& font = engine::Font::Default(world->log());
  ASSERT_TRUE(font.IsLoaded());
  for (const Shape& shape : kShapes) {
    UseShape(shape);
    const engine::UiRect safe = Canvas().SafeArea();
    const bool phone = Canvas().CanvasSize().x <= engine::Canvas::kReferenceWidth;
    for (const Slide& slide : Slides()) {
      if (slide.off == Slide::Off::Never || (slide.off == Slide::Off::OnPhones && !phone)) continue;
      slide.rect->SetAnchoredPosition(slide.hidden);
      const engine::UiRect hidden = DrawnBox(slide.rect->gameObject(), font);
      EXPECT_FALSE(Overlap(hidden, safe)) << slide.name << " on the " << shape.name << " at " << Describe(hidden);
      slide.rect->SetAnchoredPosition(slide.shown);
    }
  }
}

// Level numbers 1 to 499 (and 500, the circle after level 499) fit inside the top bar's circles:
// the corners of the digits' box stay within the coloured fill, clear of its white rim.
TEST_F(ViewLayoutTest, LevelNumbersFitTheirCircles) {
  const engine::Font& font = engine::Font::Default(world->log());
  ASSERT_TRUE(font.IsLoaded());
  for (engine::Text* label : {Playing().currentLevelTxt, Playing().nextLevelTxt}) {
    const engine::GameObject& fill = label->transform().parent()->gameObject();
    const engine::UiRect circle = engine::RectTransform::PlacementOf(fill).CanvasRect();
    const float radius = 0.5f * circle.size().x;
    for (const char* number : {"1", "10", "99", "188", "499", "500"}) {
      const glm::vec2 half{0.5f * font.MeasureText(number, label->fontSize()).x, 0.5f * font.Ascent(label->fontSize())};
      EXPECT_LT(std::hypot(half.x, half.y), radius - 4) << number << " in " << fill.name();
    }
  }
}

// Every text drawn on an opaque fill of the views (a button, a pill, a circle, the card) reads on
// it with a contrast of 3:1 or more; texts over the play have their own shade or are checked
// against the level table's colours.
TEST_F(ViewLayoutTest, TextsOnFillsKeepTheirContrast) {
  for (engine::GameObject* view : Views()) {
    ShowOnly(view);
    ForEachActive(*view, [&](engine::GameObject& object) {
      const auto* text = object.GetComponent<engine::Text>();
      if (!text) return;
      for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* fill = t->gameObject().GetComponent<engine::Image>();
        if (!fill) continue;
        if (fill->color().a >= 0.9f) {
          EXPECT_GE(ContrastRatio(text->color(), fill->color()), kMinimumContrast)
              << object.name() << " on " << t->gameObject().name();
        }
        break;
      }
    });
  }
  // The end view's lines sit on the card beside them, in the colours the view gives the result.
  const engine::GameObject* card = nullptr;
  ForEachActive(EndGame().gameObject(), [&](engine::GameObject& object) {
    if (object.name() == "Result Card") card = &object;
  });
  ASSERT_NE(card, nullptr);
  const engine::Color fill = card->GetComponent<engine::Image>()->color();
  for (const engine::Color line : {engine::Color(0, 1, 0), engine::Color(1, 0, 0), EndGame().nextLevelTxt->color()}) {
    EXPECT_GE(ContrastRatio(line, fill), kMinimumContrast) << line.r << " " << line.g << " " << line.b;
  }
}

}  // namespace
}  // namespace brelloq::testing
