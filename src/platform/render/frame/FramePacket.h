#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/particles/ParticleModules.h"
#include "platform/render/DrawStats.h"

namespace engine {

class Component;
class Mesh;
class Shader;
class Texture;
struct FontAtlas;

// A frame as the CPU makes it, for any backend to draw: every draw in order with the data it
// uploads, already culled, sorted, grouped and counted. A backend only uploads and draws it, so
// the headless build makes the very draws the window shows. Pointers (meshes, shaders, textures,
// the font atlas, the source components) stay valid until the world changes, i.e. for the frame.
//
// Drawn in this order: a clear to `view.clearColor` (none under a backdrop), the backdrop, opaque
// runs, transparent runs, trails, particles, overlay runs (depth tested against nothing drawn
// before them), then the interface layers.

// The camera, the light and the fog of the frame, shared by the passes.
struct FrameView {
  glm::ivec2 viewport{0};  // pixels; nothing is drawn while either side is 0
  bool hasCamera = false;  // false: only the clear and the interface
  Color clearColor = Color::Black();
  bool hasBackdrop = false;  // a "Gradient/Vertical" backdrop stands in for the clear
  Color backdropTop;         // its "_TopColor" x "_Color", at the top edge of the screen
  Color backdropBottom;      // ... and its "_BottomColor" x "_Color" at the bottom edge
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
  glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
  glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
  glm::vec3 sunColor{1.0f};                   // colour x intensity
  glm::vec3 ambient{0.35f};
  // Fog: its amount is (view depth - start) x perDistance, clamped to [0, 1] (perDistance 0: none),
  // towards the backdrop's colour at that height of the screen.
  float fogStart = 0;
  float fogPerDistance = 0;
  // The interface's full-screen dims, mixed into every scene pixel by the passes that draw it
  // (ScreenTint), and into the clear: rgb the colour, a its amount (0: none). Additive draws only
  // darken by it. With no camera, a view's screen-filling background is one.
  glm::vec4 tint{0.0f};
};

// What a draw needs from a material, compared by value: materials that look the same batch
// together even when they are separate objects (every level start makes one per ring group).
struct DrawLook {
  const Shader* shader = nullptr;
  Color color;
  Color emission;
  const Texture* texture = nullptr;  // null: white
  bool backFaces = false;            // the mesh's back faces instead of its front ones: an outline

  auto Key() const {
    return std::tuple(shader, texture, backFaces, color.r, color.g, color.b, color.a, emission.r, emission.g,
                      emission.b);
  }
  bool operator==(const DrawLook& other) const { return Key() == other.Key(); }
};

// What each drawn copy of a mesh carries to the GPU, laid out for one shared instance buffer.
struct DrawInstance {
  glm::mat4 model{1.0f};
  glm::vec4 tint{1.0f};  // straight RGBA multiplied into the material's colour
};

// One mesh to draw once this frame.
struct DrawItem {
  const Mesh* mesh = nullptr;  // the level of detail chosen for this frame
  DrawLook look;
  DrawInstance instance;
  int queue = 0;                      // the material's render queue, Transparent at least if it blends
  int sortingOrder = 0;               // sprites: higher draws later among transparent things
  float depth = 0;                    // distance along the camera's view axis, world units
  const Component* source = nullptr;  // the renderer that asked for it
};

// Items [first, first + count) of one mesh and look: one instanced draw.
struct MeshRun {
  std::size_t first = 0;
  std::size_t count = 0;
};

struct ParticleQuad {
  glm::vec4 centreAndSize;  // world position, side in world units
  glm::vec4 color;          // straight RGBA
  float rotationRadians = 0;
};

// What a particle quad shows: the engine's own soft blob or square (SoftBlobTexture,
// SquareTexture) worked out from the quad's coordinates, for a texture read is the dearest thing
// a software rasteriser does for a pixel; any other picture read from its texture.
enum class ParticleSprite { SoftBlob, Square, Texture };

// One system's live particles: one instanced draw of four-corner quads.
struct ParticleBatch {
  ParticleSprite sprite = ParticleSprite::SoftBlob;
  const Texture* texture = nullptr;  // Texture only
  ParticleBlend blend = ParticleBlend::Alpha;
  ParticleBillboard billboard = ParticleBillboard::View;
  std::size_t first = 0;  // into FramePacket::particles
  std::size_t count = 0;
  float depth = 0;  // of the system's object along the view axis, world units
};

struct TrailVertex {
  glm::vec3 position;  // world
  glm::vec2 uv;
  glm::vec4 color;  // straight RGBA, by the point's age
};

// One trail: a triangle strip of two vertices per point, tinted by its material's colour.
struct TrailStrip {
  Color tint = Color::White();
  const Texture* texture = nullptr;  // null: white
  bool additive = false;             // else alpha blended
  std::size_t first = 0;             // into FramePacket::trailVertices
  std::size_t count = 0;
};

struct InterfaceVertex {
  glm::vec2 position;  // canvas units
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec2 local;  // from the shape's centre, canvas units
  glm::vec4 shape;  // half width, half height, corner radius, kind (InterfaceShape)
};

// The shape numbers the interface's vertices carry in shape.w.
enum class InterfaceShape { Plain = 0, RoundedRect = 1, Circle = 2, Image = 3, Glyph = 4 };

// Which texture an interface draw samples: none (shapes, drawn by their signed distance), the font
// atlas, or an image.
enum class InterfaceTexture { None, FontAtlas, Image };

// Neighbouring quads that sample the same texture: one draw of triangles.
struct InterfaceBatch {
  InterfaceTexture source = InterfaceTexture::None;
  const Texture* image = nullptr;  // Image only
  std::size_t first = 0;           // into FramePacket::interfaceVertices
  std::size_t count = 0;           // vertices, three per triangle
};

// A list of quads over its own canvas, which covers the viewport (origin bottom left, y up).
struct InterfaceLayer {
  glm::vec2 canvasSize{0.0f};
  std::size_t firstBatch = 0;  // into FramePacket::interfaceBatches
  std::size_t batchCount = 0;
};

struct FramePacket {
  FrameView view;

  std::vector<DrawItem> items;  // opaque items first, then transparent ones, then overlays
  std::vector<MeshRun> opaqueRuns;
  std::vector<MeshRun> transparentRuns;
  std::vector<MeshRun> overlayRuns;  // RenderQueue::Overlay and up: over the whole scene

  std::vector<TrailVertex> trailVertices;
  std::vector<TrailStrip> trails;

  std::vector<ParticleQuad> particles;
  std::vector<ParticleBatch> particleBatches;  // back to front

  std::vector<InterfaceVertex> interfaceVertices;
  std::vector<InterfaceBatch> interfaceBatches;
  std::vector<InterfaceLayer> interfaceLayers;
  const FontAtlas* fontAtlas = nullptr;  // what FontAtlas batches sample; set with the first layer

  // The draws above, counted as they are made (layers added uncounted, the stats panel, aside).
  DrawStats stats;

  // Empties every list, keeping their storage for the next frame.
  void Clear();
};

}  // namespace engine
