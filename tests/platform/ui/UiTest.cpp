/*
 * Drives the UI through a world: tests build canvases, rectangles, buttons and texts, feed presses
 * and releases as input, step frames, and read back rectangles, clicks, selection, trace events
 * and the draw list. Elements are placed in canvas units with y growing upwards, while input takes
 * screen pixels with y growing downwards, so Drag converts its points first. Clicks and selection
 * are checked after a frame has been stepped, since that is when the input is handled.
 */
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "support/CoreFixture.h"
#include "support/TraceLines.h"

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UiRect; elsewhere a failed comparison would not print the rectangle this way.
void PrintTo(const UiRect& rect, std::ostream* out) {
  *out << "(" << rect.min.x << ", " << rect.min.y << ")-(" << rect.max.x << ", " << rect.max.y << ")";
}

namespace testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds small UI trees in the world it inherits. Siblings made later lie on top of earlier ones,
// which the tests on overlapping buttons count on.
class UiTest : public WorldTest {
 protected:
  Canvas& MakeCanvas(int sortOrder = 0) {
    Canvas& canvas = world->CreateGameObject("canvas").AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
  }

  // A rectangle anchored at its parent's centre.
  RectTransform& MakeRect(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    GameObject& object = world->CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }

  // A button with an image that records its clicks under its name, handler "Test.<name>".
  Button& MakeButton(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    GameObject& object = MakeRect(parent, name, position, size).gameObject();
    // The image is what a press hits: with its raycast target off, the button lets the press
    // through.
    object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    button.AddListener("Test." + name, [this, name] { clicks.push_back(name); });
    return button;
  }

  // Press and release in two frames, at points given in canvas units of `canvas`.
  void Drag(const Canvas& canvas, glm::vec2 from, glm::vec2 to) {
    world->input().Press(canvas.CanvasToScreen(from));
    Frames(1);
    world->input().Release(canvas.CanvasToScreen(to));
    Frames(1);
  }

  EventSystem& events() { return world->System<EventSystem>(); }

  std::vector<std::string> clicks;
};

TEST_F(UiTest, FillAmountIsStoredClampedToZeroOne) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    float set;
    float read;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {kInf, 1}, {-kInf, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  Image& image = world->CreateGameObject("img").AddComponent<Image>();
  // Not-a-number reads back as 0. Both comparisons of a simple clamp are false for it, so it would
  // slip through one that does not treat it apart.
  for (const auto& c : cases) {
    image.SetFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.read) << "set " << c.set;
  }
}

TEST_F(UiTest, CanvasMatchesWidthAndHiddenPositionsStayOffScreenAtAnyPortraitAspect) {
  // At 720 x 1600 the scale is 720 / 1080 = 2/3, so the canvas is 1600 / (2/3) = 2400 units tall.
  const struct {
    int width, height;
    float canvasHeight;
  } screens[] = {{1080, 1920, 1920}, {720, 1600, 2400}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    world->screen() = {screen.width, screen.height};
    Canvas& canvas = MakeCanvas();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), screen.width / 1080.0f);
    EXPECT_FLOAT_EQ(canvas.CanvasSize().x, 1080);
    EXPECT_FLOAT_EQ(canvas.CanvasSize().y, screen.canvasHeight);
    const UiRect onScreen{{0, 0}, canvas.CanvasSize()};

    // The centre lies at x = 540, so the left one ends at 540 - 700 + 150 = -10 and the right one
    // starts at 540 + 700 - 150 = 1090, both outside 0 to 1080.
    RectTransform& left = MakeRect(canvas.gameObject(), "left", {-700, 0}, {300, 100});
    RectTransform& right = MakeRect(canvas.gameObject(), "right", {700, 0}, {300, 100});
    EXPECT_LT(left.CanvasRect().max.x, 0);
    EXPECT_GT(right.CanvasRect().min.x, 1080);
    left.SetAnchoredPosition({0, 0});
    const float middle = screen.canvasHeight / 2;
    EXPECT_EQ(left.CanvasRect(), (UiRect{{390, middle - 50}, {690, middle + 50}}));

    // A bar stretched along the top edge, hanging from it.
    RectTransform& bar = MakeRect(canvas.gameObject(), "bar", {0, 0}, {0, 150});
    // With the anchors spread over the full width, the size delta adds to the parent's width: 1080
    // + 0. In height the anchors coincide, so 150 is the height itself, and the pivot at the top
    // makes the bar hang down.
    bar.SetAnchorMin({0, 1});
    bar.SetAnchorMax({1, 1});
    bar.SetPivot({0.5f, 1});
    EXPECT_EQ(bar.CanvasRect(), (UiRect{{0, screen.canvasHeight - 150}, {1080, screen.canvasHeight}}));
    EXPECT_TRUE(onScreen.Contains(bar.CanvasRect().center()));
    EXPECT_FLOAT_EQ(canvas.CanvasToScreen(bar.CanvasRect().max).y, 0);
    bar.SetAnchoredPosition({0, 150});
    EXPECT_GE(bar.CanvasRect().min.y, screen.canvasHeight);
    world->Destroy(canvas.gameObject());
  }
}

// Wider than 9:16 the canvas is 1920 units tall and as wide as the aspect makes it; an empty
// screen keeps the reference.
TEST_F(UiTest, CanvasFitsTheReferenceByItsSmallerSide) {
  const struct {
    int width, height;
    glm::vec2 canvas;
  } screens[] = {{1280, 720, {1280 * 1920 / 720.0f, 1920}},
                 {1536, 2048, {1440, 1920}},
                 {1000, 1000, {1920, 1920}},
                 {0, 0, {1080, 1920}}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    world->screen() = {screen.width, screen.height};
    Canvas& canvas = MakeCanvas();
    // For 1280 x 720 the scale is 720 / 1920 = 0.375 and the width 1280 / 0.375 = 3413.33 units,
    // hence the tolerance.
    EXPECT_NEAR(canvas.CanvasSize().x, screen.canvas.x, 1e-3f);
    EXPECT_NEAR(canvas.CanvasSize().y, screen.canvas.y, 1e-3f);
    if (screen.width > 0) {
      EXPECT_FLOAT_EQ(canvas.ScaleFactor(), screen.height / 1920.0f);
    }
    EXPECT_EQ(canvas.SafeArea(), (UiRect{{0, 0}, canvas.CanvasSize()}));
    world->Destroy(canvas.gameObject());
  }
}

// The safe area is the canvas less the insets, in canvas units; an element that fits it ignores
// its own anchors, and what it holds lays out inside it. Insets that cross leave nothing.
TEST_F(UiTest, SafeAreaTakesTheInsetsAndElementsFittingItLayOutInside) {
  world->screen() = {1170, 2532};  // 1080 x 2337.2 canvas units
  world->safeInsets() = {.left = 0, .top = 117, .right = 0, .bottom = 39};
  Canvas& canvas = MakeCanvas();
  const float unit = 1170 / 1080.0f;
  // The insets are divided by the scale 1170 / 1080 = 1.0833: 39 pixels become 36 units and 117
  // become 108. The bottom one raises the lower edge and the top one comes off the height, since y
  // grows upwards.
  const UiRect safe{{0, 36}, {1080, 2532 / unit - 108}};
  EXPECT_NEAR(canvas.SafeArea().min.y, safe.min.y, 1e-3f);
  EXPECT_NEAR(canvas.SafeArea().max.y, safe.max.y, 1e-3f);
  RectTransform& frame = MakeRect(canvas.gameObject(), "frame", {300, 300}, {10, 10});
  frame.SetFitSafeArea(true);
  EXPECT_EQ(frame.CanvasRect(), canvas.SafeArea());
  RectTransform& corner = MakeRect(frame.gameObject(), "corner", {0, 0}, {100, 100});
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  corner.SetPivot({1, 1});
  // Anchored and pivoted at the top right, the corner touches its parent's top right, which here
  // is that of the safe area and not of the canvas.
  EXPECT_EQ(corner.CanvasRect().max, canvas.SafeArea().max);

  // 700 + 700 pixels exceed the 1170 of the screen; the width stops at 0 instead of turning
  // negative. The same canvas gives the new area at once, with no frame stepped.
  world->safeInsets() = {.left = 700, .top = 0, .right = 700, .bottom = 0};
  EXPECT_EQ(canvas.SafeArea().size().x, 0);
}

TEST_F(UiTest, LocalScaleScalesTheElementAndItsChildrenAboutThePivot) {
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = MakeRect(canvas.gameObject(), "panel", {0, 0}, {400, 200});
  panel.SetPivot({0, 0});  // bottom-left corner at the canvas centre (540, 960)
  RectTransform& child = MakeRect(panel.gameObject(), "child", {100, 0}, {100, 100});
  panel.SetLocalScale({0.5f, 0.5f, 0});
  // Half of 400 x 200, measured from the pivot. For the child, 540 + (790 - 540) / 2 = 665 and 960
  // + (1010 - 960) / 2 = 985.
  EXPECT_EQ(panel.CanvasRect(), (UiRect{{540, 960}, {740, 1060}}));
  // Unscaled the child would span (790, 1010)-(890, 1110); halved about the panel's corner.
  EXPECT_EQ(child.CanvasRect(), (UiRect{{665, 985}, {715, 1035}}));
}

TEST_F(UiTest, PressSelectsTheTopmostButtonAndAMissClearsTheSelection) {
  Canvas& canvas = MakeCanvas();
  const glm::vec2 centre = canvas.CanvasSize() * 0.5f;
  Button& below = MakeButton(canvas.gameObject(), "below", {0, 0}, {200, 200});
  Button& above = MakeButton(canvas.gameObject(), "above", {50, 0}, {200, 200});

  // About the centre, the buttons span -100 to 100 and -50 to 150 in x, so 50 lies in both and the
  // later sibling takes the press. Further down, -80 lies in the lower one alone.
  Drag(canvas, centre + glm::vec2{50, 0}, centre + glm::vec2{50, 0});
  EXPECT_EQ(events().currentSelectedGameObject(), &above.gameObject());
  EXPECT_THAT(clicks, ElementsAre("above"));

  Drag(canvas, centre - glm::vec2{80, 0}, centre - glm::vec2{80, 0});
  EXPECT_EQ(events().currentSelectedGameObject(), &below.gameObject());

  Drag(canvas, {10, 10}, {10, 10});
  EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
  EXPECT_THAT(clicks, ElementsAre("above", "below"));
}

TEST_F(UiTest, PressOnOneButtonAndReleaseOverAnotherClicksNothing) {
  Canvas& canvas = MakeCanvas();
  Button& a = MakeButton(canvas.gameObject(), "a", {-300, 0}, {200, 200});
  MakeButton(canvas.gameObject(), "b", {300, 0}, {200, 200});
  const glm::vec2 centre = canvas.CanvasSize() * 0.5f;

  // A click needs press and release over the same button, while the press alone selects, so the
  // first button stays selected without having been clicked.
  Drag(canvas, centre - glm::vec2{300, 0}, centre + glm::vec2{300, 0});
  EXPECT_THAT(clicks, IsEmpty());
  EXPECT_EQ(events().currentSelectedGameObject(), &a.gameObject());
  EXPECT_FALSE(a.IsPressed());
}

TEST_F(UiTest, OnlyHittableButtonsTakeThePress) {
  Canvas& canvas = MakeCanvas();
  const glm::vec2 centre = canvas.CanvasSize() * 0.5f;
  Button& under = MakeButton(canvas.gameObject(), "under", {0, 0}, {200, 200});
  Button& over = MakeButton(canvas.gameObject(), "over", {0, 0}, {200, 200});
  // Four ways to take a button out of play, each undone by passing false. A blocked button lets
  // the press fall through to the one beneath instead of swallowing it.
  const std::vector<void (*)(Button&, bool)> blockers = {
      [](Button& b, bool on) { b.gameObject().SetActive(!on); },
      [](Button& b, bool on) { b.SetInteractable(!on); },
      [](Button& b, bool on) { b.GetComponent<Image>()->SetRaycastTarget(!on); },
      [](Button& b, bool on) { b.GetComponent<RectTransform>()->SetLocalScale(glm::vec3{on ? 0.0f : 1.0f}); },
  };
  for (std::size_t i = 0; i < blockers.size(); ++i) {
    SCOPED_TRACE(i);
    blockers[i](over, true);
    Drag(canvas, centre, centre);
    EXPECT_EQ(events().currentSelectedGameObject(), &under.gameObject());
    blockers[i](over, false);
  }
  EXPECT_THAT(clicks, ElementsAre("under", "under", "under", "under"));
}

TEST_F(UiTest, HigherSortOrderCanvasIsOnTopWhateverItsCreationOrder) {
  // The front canvas is made first, so a rule based on creation order would put the other one on
  // top and the test would fail.
  Canvas& front = MakeCanvas(1);
  Canvas& back = MakeCanvas(0);
  MakeButton(front.gameObject(), "front", {0, 0}, {200, 200});
  MakeButton(back.gameObject(), "back", {0, 0}, {200, 200});
  const glm::vec2 centre = back.CanvasSize() * 0.5f;
  Drag(back, centre, centre);
  EXPECT_THAT(clicks, ElementsAre("front"));
  // Draw order runs from the bottom up, so the canvas that gets the press comes last.
  EXPECT_THAT(events().CanvasesInDrawOrder(), ElementsAre(&back, &front));
}

TEST_F(UiTest, FindButtonGivesTheScreenCentreOfTheActiveButtonSoAPressThereClicksIt) {
  world->screen() = {720, 1600};
  Canvas& canvas = MakeCanvas();
  Button& play = MakeButton(canvas.gameObject(), "PlayBtn", {-200, 300}, {300, 120});

  const auto at = events().FindButton("Test.PlayBtn");
  ASSERT_TRUE(at.has_value());
  // The scale is 2/3 and the canvas 2400 units tall, so the button's centre (340, 1500) maps to x
  // = 226.67 and y = 1600 - 1000 = 600 pixels from the top.
  EXPECT_FLOAT_EQ(at->x, (540 - 200) * (720 / 1080.0f));
  EXPECT_FLOAT_EQ(at->y, 1600 - (1200 + 300) * (720 / 1080.0f));
  world->input().Press(*at);
  // Both events fall into the same frame and still make a click.
  world->input().Release(*at);
  Frames(1);
  EXPECT_THAT(clicks, ElementsAre("PlayBtn"));

  EXPECT_FALSE(events().FindButton("Test.Missing").has_value());
  play.gameObject().SetActive(false);
  EXPECT_FALSE(events().FindButton("Test.PlayBtn").has_value());
}

TEST_F(UiTest, EverySetTextEmitsATextEventEvenWithTheSameValue) {
  const std::string path = dir.File("trace.jsonl");
  ASSERT_TRUE(world->trace().Open(path));
  Text& text = world->CreateGameObject("loading").AddComponent<Text>();
  text.SetTraceName("LoadingViewController.loadingTxt");
  text.SetText("LOADING.");
  text.SetText("LOADING.");
  text.SetText("LOADING..");
  // Without a trace name the event carries the name of the game object.
  Text& unnamed = world->CreateGameObject("levelLabel").AddComponent<Text>();
  unnamed.SetText("LEVEL: 1");

  std::vector<std::string> seen;
  for (const auto& event : ReadTrace(path, "text")) {
    seen.push_back(event["object"].get<std::string>() + "=" + event["text"].get<std::string>());
  }
  EXPECT_THAT(seen, ElementsAre("LoadingViewController.loadingTxt=LOADING.",
                                "LoadingViewController.loadingTxt=LOADING.",
                                "LoadingViewController.loadingTxt=LOADING..", "levelLabel=LEVEL: 1"));
  EXPECT_EQ(text.text(), "LOADING..");
}

// Positive, growing with every character and with the size.
void ExpectMeasuresMonotonically(const Font& font) {
  float previous = 0;
  // Each text begins with the one before it, so an equal width would mean the added characters
  // measured nothing.
  for (const std::string text : {"L", "LE", "LEV", "LEVEL: 12", "LEVEL: 123"}) {
    const glm::vec2 size = font.MeasureText(text, 60);
    EXPECT_GT(size.x, previous) << text;
    EXPECT_GT(size.y, 0) << text;
    previous = size.x;
  }
  EXPECT_GT(font.MeasureText("LEVEL", 120).x, font.MeasureText("LEVEL", 60).x);
  EXPECT_EQ(font.MeasureText("", 60).x, 0);
}

TEST_F(UiTest, TextMeasuresPositiveAndGrowingWithTheInterfaceFont) {
  const Font& font = Font::Default(world->log());
  ASSERT_TRUE(font.IsLoaded()) << "fonts-dejavu-core provides " << Font::kDefaultPath;
  ExpectMeasuresMonotonically(font);
  // Em-sized: a line of bold capitals is roughly 0.7 to 0.8 em per letter.
  const float perLetter = font.MeasureText("BRELLOQ", 100).x / 7;
  // Seven letters at size 100: the bounds of 0.6 and 0.9 em leave room around the usual width, yet
  // catch a size that is not taken as the em.
  EXPECT_GT(perLetter, 60);
  EXPECT_LT(perLetter, 90);
  // One element per texel of a square atlas. The first factor is widened so that the product is
  // computed in std::size_t.
  EXPECT_EQ(font.Atlas().pixels.size(), std::size_t{Font::kAtlasSize} * Font::kAtlasSize);
}

TEST_F(UiTest, MissingFontFileIsLoggedAndTextStillMeasures) {
  const std::string path = dir.File("trace.jsonl");
  ASSERT_TRUE(world->trace().Open(path));
  const Font font(dir.File("no-such-font.ttf"), world->log());

  EXPECT_FALSE(font.IsLoaded());
  // Text still gets widths without a font, so code that depends on them keeps working, but there
  // are no glyphs to draw and the atlas is empty.
  ExpectMeasuresMonotonically(font);
  EXPECT_THAT(font.LayoutText("LEVEL", 60), IsEmpty());
  EXPECT_EQ(font.Atlas().width, 0);
  const auto logs = ReadTrace(path, "log");
  // One line for the failed load; the measuring and layout that follow it add none.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_THAT(logs[0].dump(), ::testing::HasSubstr("no-such-font.ttf"));
}

TEST_F(UiTest, DrawListFollowsHierarchyOrderWithFillTintAndCentredText) {
  Canvas& canvas = MakeCanvas();
  const glm::vec2 centre = canvas.CanvasSize() * 0.5f;
  RectTransform& bar = MakeRect(canvas.gameObject(), "bar", {0, 0}, {400, 40});
  Image& barImage = bar.gameObject().AddComponent<Image>();
  barImage.SetFillMethod(FillMethod::Horizontal);
  barImage.SetFillAmount(0.25f);
  barImage.SetSprite(ImageSprite::RoundedRect);
  barImage.SetCornerRadius(50);
  // Inactive, so it must leave no quad; an extra one would shift the indices used below.
  RectTransform& hidden = MakeRect(canvas.gameObject(), "hidden", {0, 0}, {10, 10});
  hidden.gameObject().AddComponent<Image>();
  hidden.gameObject().SetActive(false);
  Text& label = MakeRect(canvas.gameObject(), "label", {0, 300}, {600, 100}).gameObject().AddComponent<Text>();
  label.SetText("LEVEL");
  label.SetShadow(true);
  Button& button = MakeButton(canvas.gameObject(), "button", {0, -300}, {200, 200});
  button.GetComponent<Image>()->SetColor({0.5f, 1, 1, 1});
  world->input().Press(canvas.CanvasToScreen(centre + glm::vec2{0, -300}));
  Frames(1);

  UiDrawList list;
  list.Build(events());
  EXPECT_EQ(list.canvasSize(), canvas.CanvasSize());
  const auto& quads = list.quads();
  // Index 0 is the bar, 1 to 5 the shadow of the five letters, 6 to 10 the letters themselves and
  // 11 the button.
  ASSERT_EQ(quads.size(), 1 + 2 * 5 + 1u);  // bar, shadow and text glyphs, button

  EXPECT_EQ(quads[0].kind, UiQuadKind::RoundedRect);
  EXPECT_EQ(quads[0].rect, bar.CanvasRect());
  // The rect keeps the full 400 units, and the visible part is 0.25 of it.
  EXPECT_FLOAT_EQ(quads[0].visible.size().x, 100);
  EXPECT_FLOAT_EQ(quads[0].cornerRadius, 20);  // half the bar's height

  // The shadow glyphs come first, dark and offset down and right.
  EXPECT_EQ(quads[1].kind, UiQuadKind::Glyph);
  EXPECT_EQ(quads[1].color.r, 0);
  EXPECT_GT(quads[1].rect.min.x, quads[6].rect.min.x);
  EXPECT_LT(quads[1].rect.min.y, quads[6].rect.min.y);
  // The text's ink is centred in its rectangle, to within the side bearings.
  const float inkLeft = quads[6].rect.min.x;
  const float inkRight = quads[10].rect.max.x;
  EXPECT_NEAR((inkLeft + inkRight) / 2, centre.x, 6);
  EXPECT_GT(quads[6].rect.max.y, centre.y + 300);
  EXPECT_LT(quads[6].rect.min.y, centre.y + 300);
  EXPECT_GT(quads[6].uvAtMax.y, quads[6].uvAtMin.y);  // v grows upwards, as for textures

  // A held button multiplies its image's colour by 0.78, giving 0.39 for red, and leaves alpha
  // alone.
  EXPECT_EQ(quads[11].color, (Color{0.5f * 0.78f, 0.78f, 0.78f, 1}));
  // A release away from the button ends the press too. The list is built again afterwards to pick
  // up the untinted colour.
  world->input().Release({0, 0});
  Frames(1);
  list.Build(events());
  EXPECT_EQ(list.quads().back().color, (Color{0.5f, 1, 1, 1}));
}

}  // namespace
}  // namespace testing
}  // namespace engine
