#ifdef BRELLOQ_HAS_DESKTOP

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

// A private copy of the PNG reader, for the reference picture.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "TestPaths.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/network/AdCardOverlay.h"
#include "platform/ads/network/TestAdNetwork.h"
#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/sdl/DesktopLoop.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleTextures.h"
#include "platform/render/FrameSource.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/frame/InterfaceBatches.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/CoreFixture.h"
#include "support/TowerScene.h"

namespace engine {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// A canvas whose only content is a plain colour over the whole screen.
void AddDim(World& world, Color color) {
  GameObject& canvas = world.CreateGameObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& dim = world.CreateGameObject("Dim", &canvas);
  RectTransform& rect = dim.AddComponent<RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  dim.AddComponent<Image>().SetColor(color);
}

void AddLabel(World& world, const std::string& text) {
  GameObject& canvas = world.CreateGameObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& label = world.CreateGameObject("Label", &canvas);
  RectTransform& rect = label.AddComponent<RectTransform>();
  rect.SetAnchorMin({0.5f, 1.0f});
  rect.SetAnchorMax({0.5f, 1.0f});
  rect.SetSizeDelta({900, 200});
  rect.SetAnchoredPosition({0, -220});
  Text& words = label.AddComponent<Text>();
  words.SetFontSize(150);
  words.SetShadow(true);
  words.SetText(text);
}

class DesktopTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; run under xvfb-run";
    ASSERT_EQ(loop.Open(*world, WindowOptions()), "");
  }

  static DesktopOptions WindowOptions() {
    DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    return options;
  }

  void TearDown() override {
    owned.reset();  // before the world, whose render hook it clears
    world.reset();
  }

  std::vector<std::uint8_t> ReadFrame() {
    FrameSource& frame = loop.frameSource();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frame.Width() * frame.Height() * 3));
    EXPECT_TRUE(frame.ReadRgb(0, 0, frame.Width(), frame.Height(), rgb.data()));
    return rgb;
  }

  // Keeps a picture for a person to look at when BRELLOQ_SHOTS names a folder.
  void KeepShot(const std::string& name) {
    const char* folder = std::getenv("BRELLOQ_SHOTS");
    if (folder == nullptr) return;
    EXPECT_TRUE(loop.CaptureScreenshotPng((std::filesystem::path(folder) / name).string()));
  }

  // Lets the window's own first events (shown, exposed, focus) arrive and be handled, so they
  // cannot land among the events a test pushes. False when the window never got the focus
  // (another program's window holds it).
  bool Settle() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    for (int i = 0; i < 300 && SDL_GetKeyboardFocus() != window; ++i) {
      SDL_Delay(10);
      if (!loop.PumpEvents()) return false;
    }
    SDL_Delay(20);
    return loop.PumpEvents() && SDL_GetKeyboardFocus() == window;
  }

  static void PushMouse(std::uint32_t type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  static void PushFinger(std::uint32_t type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
  }

  static void PushWindowEvent(std::uint8_t what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&event);
  }

  // Asks for the window's new size and handles events until the screen follows it (for a second
  // at most: the caller checks that it did).
  void ResizeWindow(int width, int height) {
    Settle();
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), width, height);
    for (int i = 0; i < 200 && world->screen().width != width; ++i) {
      SDL_Delay(5);
      if (!loop.PumpEvents()) return;
    }
  }

  // Pumps the pushed events and runs a frame, so the world's input has latched them.
  void Step() {
    ASSERT_TRUE(loop.PumpEvents());
    world->Frame(0);
  }

  std::unique_ptr<DesktopLoop> owned = std::make_unique<DesktopLoop>();
  DesktopLoop& loop = *owned;
};

// Multisampled, as on a phone's GPU (the virtual display's software rasteriser would go without):
// the frame is resolved before it is read.
TEST_F(DesktopTest, DrawsTheTowerIntoAFrameOfTheWindowsSize) {
  DesktopOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.multisample = Multisample::On;
  ASSERT_EQ(loop.Open(*world, options), "");
  testing::BuildTower(*world, 12);
  AddLabel(*world, "LEVEL 7");
  world->Frame(0);
  KeepShot("tower.png");

  FrameSource& frame = loop.frameSource();
  EXPECT_EQ(frame.Width(), world->screen().width);
  EXPECT_EQ(frame.Height(), world->screen().height);
  EXPECT_GE(frame.Width(), kWidth);  // drawable pixels: more than the window units on a high-DPI screen
  EXPECT_GE(frame.Height(), kHeight);

  const std::vector<std::uint8_t> rgb = ReadFrame();
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    colours.insert(static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]));
  }
  EXPECT_GT(colours.size(), 100u) << "the frame is (nearly) one flat colour";
}

// A known frame against the picture kept beside this test. After an intended change of the look,
// run once with BRELLOQ_UPDATE_REFERENCE=1 to write the new picture, and look at it.
TEST_F(DesktopTest, KnownFrameMatchesTheReferencePicture) {
  const std::string reference = std::string(BRELLOQ_SOURCE_DIR) + "/tests/desktop/reference/tower-270x480.png";
  DesktopOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.multisample = Multisample::Off;  // the same edges on every rasteriser
  ASSERT_EQ(loop.Open(*world, options), "");
  if (world->screen().width != kWidth) GTEST_SKIP() << "a high-DPI screen draws more pixels than the reference has";
  testing::BuildTower(*world, 12);
  AddLabel(*world, "LEVEL 7");
  world->Frame(0);
  if (std::getenv("BRELLOQ_UPDATE_REFERENCE") != nullptr) {
    ASSERT_TRUE(loop.CaptureScreenshotPng(reference));
  }

  int width = 0;
  int height = 0;
  int channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> expected(stbi_load(reference.c_str(), &width, &height, &channels, 3),
                                                     stbi_image_free);
  ASSERT_NE(expected, nullptr) << "cannot read " << reference;
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
  const std::vector<std::uint8_t> actual = ReadFrame();
  // Drivers may round an edge pixel differently: a few pixels may differ a lot, most barely. A
  // changed digit of the label is already too much.
  std::size_t farPixels = 0;
  double total = 0;
  for (std::size_t i = 0; i < actual.size(); i += 3) {
    int largest = 0;
    for (std::size_t channel = i; channel < i + 3; ++channel) {
      const int difference = std::abs(static_cast<int>(actual[channel]) - static_cast<int>(expected.get()[channel]));
      total += difference;
      largest = std::max(largest, difference);
    }
    if (largest > 24) ++farPixels;
  }
  const std::size_t pixels = actual.size() / 3;
  EXPECT_LT(total / static_cast<double>(actual.size()), 1.0);
  EXPECT_LT(farPixels, pixels / 500) << farPixels << " of " << pixels << " pixels differ";
}

TEST_F(DesktopTest, BackgroundGradientRunsFromBottomColourToTopColour) {
  testing::BuildTower(*world, 0);
  world->Frame(0);
  const std::vector<std::uint8_t> rgb = ReadFrame();
  const int width = loop.frameSource().Width();
  const int height = loop.frameSource().Height();
  const auto pixel = [&](int x, int y) { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; };
  // Top row first: near the top the warm top colour, near the bottom the purple bottom colour.
  const std::uint8_t* top = pixel(width / 2, 1);
  const std::uint8_t* bottom = pixel(width / 2, height - 2);
  EXPECT_NEAR(top[0], 250, 4);
  EXPECT_NEAR(top[2], 115, 4);
  EXPECT_NEAR(bottom[0], 92, 4);
  EXPECT_NEAR(bottom[2], 140, 4);
}

// Fog fades a mesh into the backdrop behind it: past the fog's end the tower is gone into the
// gradient, and with the fog beyond it the tower shows as before. The fog is worked out per
// vertex, so the pillar's long sides keep a faint trace of it.
TEST_F(DesktopTest, FogFadesMeshesIntoTheBackdropBehindThem) {
  testing::BuildTower(*world, 0);
  world->Frame(0);
  const std::vector<std::uint8_t> backdrop = ReadFrame();
  const auto meanDifference = [&](const std::vector<std::uint8_t>& frame) {
    double total = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) total += std::abs(frame[i] - backdrop[i]);
    return total / static_cast<double>(frame.size());
  };

  DesktopOptions sameSize;
  sameSize.width = kWidth;
  sameSize.height = kHeight;
  auto towerWorld = std::make_unique<World>(Options());
  ASSERT_EQ(loop.Open(*towerWorld, sameSize), "");
  world = std::move(towerWorld);
  testing::BuildTower(*world, 12);
  auto& settings = world->System<RenderSettings>();
  settings.fog = true;
  settings.fogStartDistance = 0.5f;
  settings.fogEndDistance = 1.0f;  // nearer than anything the camera sees
  world->Frame(0);
  EXPECT_LT(meanDifference(ReadFrame()), 5.0);

  settings.fogStartDistance = 900;
  settings.fogEndDistance = 1000;
  world->Frame(0);
  EXPECT_GT(meanDifference(ReadFrame()), 12.0);
}

// A dim over the whole screen is mixed into the scene by the passes that draw it (the backdrop,
// opaque and blended meshes, the sprite lying on the top ring) instead of drawn as a layer of its
// own: the picture is the one the layer would give, to the rounding of a pixel's 8-bit value.
TEST_F(DesktopTest, FoldedDimDrawsThePictureADimLayerWould) {
  testing::BuildTower(*world, 12);
  AddDim(*world, {0.05f, 0.03f, 0.12f, 0.6f});
  GlRenderer renderer(0);  // in the window's context, straight into its framebuffer
  renderer.Render(*world);
  const std::vector<std::uint8_t> folded = ReadFrame();
  FramePacket layered = renderer.lastPacket();
  ASSERT_GT(layered.view.tint.a, 0.5f) << "the dim was not folded";
  ASSERT_TRUE(layered.interfaceLayers.empty());

  UiQuad dim;
  dim.rect = {{0, 0}, {1, 1}};
  dim.visible = dim.rect;
  dim.color = {0.05f, 0.03f, 0.12f, 0.6f};
  layered.view.tint = glm::vec4(0.0f);
  AddInterfaceLayer(std::vector<UiQuad>{dim}, {1, 1}, Counted::Yes, layered);
  renderer.Draw(layered);
  const std::vector<std::uint8_t> drawn = ReadFrame();
  int largest = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) largest = std::max(largest, std::abs(drawn[i] - folded[i]));
  EXPECT_LE(largest, 2);
}

// With no camera (the loading view), a background that fills the screen is the clear: no layer is
// drawn for it, and the picture is the one blending it over the black clear would give.
TEST_F(DesktopTest, ScreenFillingBackgroundWithNoSceneIsTheClear) {
  struct Case {
    Color background;
    std::array<int, 3> pixel;
  };
  AddDim(*world, {});
  GlRenderer renderer(0);
  for (const Case& test :
       {Case{{0.2f, 0.4f, 0.6f, 1.0f}, {51, 102, 153}}, Case{{0.2f, 0.4f, 0.6f, 0.5f}, {26, 51, 77}}}) {
    world->FindObjectOfType<Image>()->SetColor(test.background);
    renderer.Render(*world);
    EXPECT_TRUE(renderer.lastPacket().interfaceLayers.empty());
    const std::vector<std::uint8_t> frame = ReadFrame();
    int largest = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) largest = std::max(largest, std::abs(frame[i] - test.pixel[i % 3]));
    EXPECT_LE(largest, 1) << "alpha " << test.background.a;
  }
}

// Round shapes leave out their clear corners, and nothing they colour: the picture is the one
// their whole quads give, on a canvas scaled as the game's is (the smoothing of the edge reaches
// past the line that touches it at 45 degrees).
TEST_F(DesktopTest, RoundShapesWithoutTheirCornersDrawThePictureWholeQuadsWould) {
  struct Shape {
    UiQuadKind kind;
    UiRect rect;
    float radius;
    Color color;
  };
  const Shape shapes[] = {{UiQuadKind::RoundedRect, {{100, 600}, {980, 1100}}, 48, {0.1f, 0.05f, 0.3f, 0.85f}},
                          {UiQuadKind::RoundedRect, {{240, 700}, {840, 830}}, 65, {0.1f, 0.7f, 0.3f, 1.0f}},
                          {UiQuadKind::Circle, {{60, 1300}, {330, 1570}}, 0, {1.0f, 0.25f, 0.5f, 1.0f}},
                          {UiQuadKind::Circle, {{500, 1000}, {1000, 1200}}, 0, {0.9f, 0.9f, 0.2f, 0.6f}}};
  const glm::vec2 canvas{1080, 1920};  // four canvas units a pixel
  FramePacket cut;
  cut.view.viewport = {kWidth, kHeight};
  FramePacket whole = cut;
  std::vector<UiQuad> quads;
  for (const Shape& shape : shapes) {
    UiQuad& quad = quads.emplace_back();
    quad.kind = shape.kind;
    quad.rect = quad.visible = shape.rect;
    quad.cornerRadius = shape.radius;
    quad.color = shape.color;
    const glm::vec2 half = shape.rect.size() * 0.5f;
    const glm::vec4 form(
        half, shape.radius,
        static_cast<float>(shape.kind == UiQuadKind::Circle ? InterfaceShape::Circle : InterfaceShape::RoundedRect));
    const auto at = [&](glm::vec2 point) {
      return InterfaceVertex{point, {0, 0}, shape.color.ToVec4(), point - shape.rect.center(), form};
    };
    const glm::vec2 lo = shape.rect.min, hi = shape.rect.max;
    const std::size_t first = whole.interfaceVertices.size();
    whole.interfaceVertices.insert(whole.interfaceVertices.end(),
                                   {at(lo), at({hi.x, lo.y}), at(hi), at(lo), at(hi), at({lo.x, hi.y})});
    whole.interfaceBatches.push_back({InterfaceTexture::None, nullptr, first, 6});
  }
  whole.interfaceLayers.push_back({canvas, 0, whole.interfaceBatches.size()});
  AddInterfaceLayer(quads, canvas, Counted::Yes, cut);
  ASSERT_GT(cut.interfaceVertices.size(), whole.interfaceVertices.size()) << "no corner was left out";

  GlRenderer renderer(0);
  renderer.Draw(whole);
  const std::vector<std::uint8_t> expected = ReadFrame();
  renderer.Draw(cut);
  const std::vector<std::uint8_t> drawn = ReadFrame();
  int largest = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) largest = std::max(largest, std::abs(drawn[i] - expected[i]));
  EXPECT_LE(largest, 1);
}

// Programs are only asked for when made: a fault in our own shader sources comes out at the
// first check or use, with the driver's log, and keeps coming out.
TEST_F(DesktopTest, ShaderProgramFaultsComeOutAtTheFirstCheckWithTheDriversLog) {
  constexpr const char* kVertex = "out vec3 vColor;\nvoid main() { vColor = vec3(1.0); gl_Position = vec4(0.0); }\n";
  constexpr const char* kFragment = "in vec3 vColor;\nout vec4 color;\nvoid main() { color = vec4(vColor, 1.0); }\n";
  struct ProgramCase {
    const char* vertex;
    const char* fragment;
    const char* failure;  // what the message starts with; null for none
  };
  const ProgramCase cases[] = {
      {kVertex, kFragment, nullptr},
      {"void main() { gl_Position = undeclared; }\n", kFragment, "shader probe (vertex) does not compile: "},
      {kVertex, "out vec4 color;\nvoid main() { color = vec4(1.0) }\n", "shader probe (fragment) does not compile: "},
      // Each compiles alone; the fragment shader reads what the vertex shader never writes.
      {kVertex, "in vec2 vMissing;\nout vec4 color;\nvoid main() { color = vec4(vMissing, 0.0, 1.0); }\n",
       "shader program probe does not link: "},
  };
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.fragment);
    GlProgram program("probe", c.vertex, c.fragment);
    if (c.failure == nullptr) {
      EXPECT_NO_THROW(program.Use());
      continue;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        program.Check();
        ADD_FAILURE() << "no failure";
      } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()).rfind(c.failure, 0), 0u) << failure.what();
      }
    }
    EXPECT_THROW(program.Use(), std::runtime_error);
  }
}

// Counting fragments leaves the picture as it is, and counts what each pass writes: the backdrop
// covers every pixel once, the pillar and the label add their own over it.
TEST_F(DesktopTest, FragmentCountsGiveEachPassesPixelsAndLeaveThePictureAlone) {
  testing::BuildTower(*world, 0);
  AddLabel(*world, "LEVEL 7");
  GlRenderer counting(0);
  if (!counting.CountFragments()) GTEST_SKIP() << "this driver cannot read a stencil buffer back";
  world->Frame(0);
  const std::vector<std::uint8_t> drawn = ReadFrame();
  counting.Render(*world);
  const std::vector<std::uint8_t> counted = ReadFrame();
  ASSERT_EQ(counted.size(), drawn.size());
  int largest = 0;  // the counting target keeps an alpha channel the window may not: blends may round apart
  for (std::size_t i = 0; i < drawn.size(); ++i) largest = std::max(largest, std::abs(counted[i] - drawn[i]));
  EXPECT_LE(largest, 1);

  const FragmentCounts& counts = counting.lastFragments();
  const std::int64_t pixels = std::int64_t{world->screen().width} * world->screen().height;
  const std::int64_t pillar = counts.Of(RenderPass::Opaque);
  EXPECT_GT(pillar, pixels / 100);
  EXPECT_LT(pillar, pixels / 2);
  EXPECT_EQ(counts.Of(RenderPass::Backdrop), pixels);
  EXPECT_GT(counts.Of(RenderPass::Interface), 0);
  EXPECT_EQ(counts.Of(RenderPass::Particles), 0);
}

// The engine's own particle pictures are worked out per pixel instead of read: one large
// particle of each, drawn both ways over the same frame, gives the same picture (the square's
// texels round its edge aside: the read one clamps to half cover there, the worked out one fades
// to none).
TEST_F(DesktopTest, WorkedOutParticleSpritesDrawWhatTheirTexturesWould) {
  testing::BuildTower(*world, 0);
  GlRenderer renderer(0);
  renderer.Render(*world);
  const struct {
    ParticleSprite sprite;
    std::shared_ptr<const Texture> texture;
    double mostApart;  // share of the particle's pixels that may differ
  } cases[] = {{ParticleSprite::SoftBlob, SoftBlobTexture(), 0.01},
               {ParticleSprite::Square, SquareTexture(), 4.0 / kParticleTextureSize}};
  for (const auto& [sprite, texture, mostApart] : cases) {
    FramePacket packet = renderer.lastPacket();
    packet.particles.push_back({{0.0f, 2.0f, 8.0f, 4.0f}, {1.0f, 0.5f, 0.2f, 0.9f}, 0.4f});
    packet.particleBatches.push_back({sprite, nullptr, ParticleBlend::Alpha, ParticleBillboard::View, 0, 1, 0});
    renderer.Draw(packet);
    const std::vector<std::uint8_t> workedOut = ReadFrame();
    packet.particleBatches.back().sprite = ParticleSprite::Texture;
    packet.particleBatches.back().texture = texture.get();
    renderer.Draw(packet);
    const std::vector<std::uint8_t> read = ReadFrame();
    std::size_t changed = 0;  // by the particle at all
    std::size_t apart = 0;
    const std::vector<std::uint8_t> without = (renderer.Render(*world), ReadFrame());
    for (std::size_t i = 0; i < read.size(); ++i) {
      if (read[i] != without[i]) ++changed;
      if (std::abs(read[i] - workedOut[i]) > 6) ++apart;
    }
    EXPECT_GT(changed, read.size() / 20) << "the particle is not in view";
    EXPECT_LT(static_cast<double>(apart), mostApart * static_cast<double>(changed)) << static_cast<int>(sprite);
  }
}

TEST_F(DesktopTest, ResizedWindowResizesTheScreenAndTheFrame) {
  testing::BuildTower(*world, 4);
  ResizeWindow(300, 520);
  ASSERT_EQ(world->screen().width, 300);
  EXPECT_EQ(world->screen().height, 520);
  world->Frame(0);
  EXPECT_EQ(loop.frameSource().Width(), 300);
  EXPECT_EQ(loop.frameSource().Height(), 520);
  EXPECT_EQ(ReadFrame().size(), std::size_t{300 * 520 * 3});
}

// The frame as a device copy hands it over (a screenshot's way), turned into top-first RGB.
std::vector<std::uint8_t> UprightRgb(const FramePixels& pixels) {
  std::vector<std::uint8_t> rgb;
  const std::size_t red = pixels.blueFirst ? 2 : 0;
  for (int row = 0; row < pixels.height; ++row) {
    const int stored = pixels.bottomUp ? pixels.height - 1 - row : row;
    const std::uint8_t* from = pixels.bytes.data() + static_cast<std::size_t>(stored) * pixels.width * pixels.channels;
    for (int x = 0; x < pixels.width; ++x, from += pixels.channels) {
      rgb.insert(rgb.end(), {from[red], from[1], from[2 - red]});
    }
  }
  return rgb;
}

// The copy is laid out as the window is where the device allows (a plain memory copy for a
// software rasteriser): whatever the layout, it holds the pixels the window shows, also once the
// window's size has changed and the copy's texture is made anew.
TEST_F(DesktopTest, DeviceCopyOfTheFrameHoldsThePixelsTheWindowShows) {
  testing::BuildTower(*world, 6);
  AddLabel(*world, "LEVEL 3");
  const auto expectCopyMatchesWindow = [&] {
    world->Frame(0);
    std::optional<FramePixels> copy = loop.frameSource().StartFrameRead()->Take(true);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->width, loop.frameSource().Width());
    EXPECT_EQ(copy->height, loop.frameSource().Height());
    EXPECT_TRUE(UprightRgb(*copy) == ReadFrame()) << "the copy differs from the window";
  };
  expectCopyMatchesWindow();
  ResizeWindow(300, 520);
  ASSERT_EQ(world->screen().width, 300);
  expectCopyMatchesWindow();
}

// A read comes in a band of rows at a time over the next frames, and all of them are of the frame
// it was started at, though the window has shown others since.
TEST_F(DesktopTest, ReadCollectedOverFramesIsOfTheFrameItWasStartedAt) {
  testing::BuildTower(*world, 6);
  AddLabel(*world, "LEVEL 3");
  world->Frame(0);
  const std::vector<std::uint8_t> started = ReadFrame();
  std::unique_ptr<FrameRead> read = loop.frameSource().StartFrameRead();
  AddDim(*world, Color(0.1f, 0.6f, 0.2f, 0.7f));
  std::optional<FramePixels> copy;
  int takes = 0;
  for (; !copy && takes < 100; ++takes) {
    world->Frame(0);
    copy = read->Take(false);
  }
  ASSERT_TRUE(copy.has_value());
  EXPECT_GT(takes, 1) << "the whole frame was read at once";
  EXPECT_TRUE(ReadFrame() != started) << "the window should show another frame by now";
  EXPECT_TRUE(UprightRgb(*copy) == started) << "the copy mixes in a later frame";
}

TEST_F(DesktopTest, FrameReadRefusesRectanglesOutsideTheFrame) {
  testing::BuildTower(*world, 2);
  world->Frame(0);
  FrameSource& frame = loop.frameSource();
  std::vector<std::uint8_t> rgb(16 * 16 * 3, 7);
  EXPECT_FALSE(frame.ReadRgb(frame.Width() - 8, 0, 16, 16, rgb.data()));
  EXPECT_EQ(rgb.front(), 7);
  EXPECT_TRUE(frame.ReadRgb(frame.Width() - 16, frame.Height() - 16, 16, 16, rgb.data()));
}

TEST_F(DesktopTest, LeftButtonIsThePrimaryPointerInDrawablePixels) {
  Settle();
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Step();
  EXPECT_TRUE(world->input().GetPointerDown());
  EXPECT_EQ(world->input().pointerPosition(), glm::vec2(100, 200));  // no high-DPI scale under Xvfb

  PushMouse(SDL_MOUSEBUTTONUP, 110, 210);
  Step();
  EXPECT_TRUE(world->input().GetPointerUp());
  EXPECT_FALSE(world->input().GetPointer());
}

// The first finger down holds the pointer until it lifts; others are ignored meanwhile.
TEST_F(DesktopTest, FirstTouchIsThePrimaryPointerUntilItLifts) {
  Settle();
  const glm::vec2 screen(static_cast<float>(world->screen().width), static_cast<float>(world->screen().height));
  PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);
  Step();
  EXPECT_TRUE(world->input().GetPointerDown());
  EXPECT_EQ(world->input().pointerPosition(), screen * glm::vec2(0.5f, 0.25f));

  PushFinger(SDL_FINGERUP, 8, 0.1f, 0.9f);
  Step();
  EXPECT_TRUE(world->input().GetPointer()) << "the second finger let go of a pointer it never held";

  PushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  Step();
  EXPECT_TRUE(world->input().GetPointerUp());
}

// Losing the focus stops time and lets go of a held button, whose release would never arrive.
TEST_F(DesktopTest, LosingFocusPausesAndReleasesTheHeldPointer) {
  if (!Settle()) GTEST_SKIP() << "another window holds the focus";
  ASSERT_FALSE(loop.paused());
  PushMouse(SDL_MOUSEBUTTONDOWN, 50, 60);
  Step();
  ASSERT_TRUE(world->input().GetPointer());

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(loop.PumpEvents());
  EXPECT_TRUE(loop.paused());

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step();
  EXPECT_FALSE(loop.paused());
  EXPECT_TRUE(world->input().GetPointerUp());
  EXPECT_FALSE(world->input().GetPointer());
}

TEST_F(DesktopTest, AdCardTakesThePointerAndItsCloseControlClosesTheAd) {
  TestAdNetwork::Settings settings;
  settings.latencySeconds = 0.1;
  TestAdNetwork network(settings, nullptr);
  loop.SetAdNetwork(&network);
  auto slot = std::make_shared<AdSlot>(AdFormat::RewardedVideo, "test-rewarded-unit");
  network.Load(slot, slot->adUnitId);
  network.AdvanceTo(0.5);
  network.Show(slot);
  ASSERT_TRUE(network.IsShowing());
  testing::BuildTower(*world, 4);
  Settle();

  PushMouse(SDL_MOUSEBUTTONDOWN, kWidth / 2, kHeight / 2);
  PushMouse(SDL_MOUSEBUTTONUP, kWidth / 2, kHeight / 2);
  Step();
  KeepShot("ad-card.png");
  EXPECT_FALSE(world->input().GetPointerDown()) << "the game saw a press on the ad";
  EXPECT_TRUE(network.CanClose());

  const std::optional<glm::vec2> close = loop.adCard().CloseControlAt({world->screen().width, world->screen().height});
  ASSERT_TRUE(close.has_value());
  PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(close->x), static_cast<int>(close->y));
  Step();
  EXPECT_FALSE(world->input().GetPointerDown());
  EXPECT_FALSE(network.CanClose()) << "the close control did not close the ad";
}

// Runs with or without a display: it takes the display away for the length of the call.
TEST(DesktopWithoutDisplay, OpenSaysSoInOneLineAndSuggestsHeadless) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display != nullptr ? display : "";
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0') GTEST_SKIP() << "SDL_VIDEODRIVER picks a driver on purpose";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  testing::TempDir dir;
  WorldOptions options;
  options.dataDir = dir.str();
  options.quietLog = true;
  World world(options);
  DesktopLoop loop;
  const std::string error = loop.Open(world, {});
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);

  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace engine

#endif  // BRELLOQ_HAS_DESKTOP
