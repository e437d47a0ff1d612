/*
 * Draws runs of mesh instances with four programs: lit or unlit, each with or without a texture.
 * Upload must come before Draw, because it lays the instances out in item order and each run finds
 * its own by the index of its first item. For each run, Draw chooses the program, sets blending,
 * culling and material, binds the mesh and issues one instanced call. The current program is
 * remembered between the runs of one Draw, so the view's uniforms are sent again only when the
 * program changes.
 */
#include "platform/backend/gl/GlMeshPass.h"

#include <initializer_list>
#include <memory>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl/GlInstance.h"
#include "platform/backend/gl/GlMeshCache.h"
#include "platform/backend/gl/GlScreenTint.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"

namespace engine {

namespace {

// Untextured materials, most of the scene, get their whole colour per vertex: their fragments
// only interpolate it, which is what a software rasteriser can afford over a phone's screen.
// Textured ones take the material colour and the texture per fragment.

// Shared by both programs: where the vertex lies and what colours it.
constexpr const char* kVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec2 uFog;  // start distance, amount per unit of distance (0: no fog)
uniform vec3 uFogTop;
uniform vec3 uFogBottom;
uniform vec4 uTint;  // the screen's dim: colour, amount (0: none)
out vec2 vUv;
out vec4 vColor;
#ifdef TEXTURED
out vec4 vFog;
#endif
vec4 VertexColor() {
#ifdef TEXTURED
  return aColor * aTint;
#else
  return uColor * aColor * aTint;
#endif
}
// The fog over the vertex: the backdrop's colour at its height on the screen, and how much of it
// covers the vertex at its distance; then the screen's dim over that. Untextured colours take
// both here; textured ones pass the fog on. Per vertex is per pixel for the tower's small faces;
// a long face fogs as its ends do.
vec4 Fogged(vec4 color, vec4 clip) {
  float amount = clamp((clip.w - uFog.x) * uFog.y, 0.0, 1.0);
  vec3 backdrop = mix(uFogBottom, uFogTop, clip.y / clip.w * 0.5 + 0.5);
#ifdef TEXTURED
  vFog = vec4(backdrop, amount);
  return color;
#else
  return vec4(mix(mix(color.rgb, backdrop, amount), uTint.rgb, uTint.a), color.a);
#endif
}
)";

// The sun's light and the shine over a base colour, never past white.
constexpr const char* kShade = R"(
vec4 Shade(vec4 base, vec3 light, vec3 shine) {
  return vec4(min(base.rgb * light + shine * (0.5 + 0.5 * base.rgb), vec3(1.0)), base.a);
}
)";

// gl_Position is written before the colour because Fogged takes the distance and the height on the
// screen from it.
constexpr const char* kUnlitVertexShader = R"(
void main() {
  vUv = vec2(aUv.x, 1.0 - aUv.y);  // textures are stored top row first
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
  vColor = Fogged(VertexColor(), gl_Position);
}
)";

// Lit per vertex: the tower's faces are flat, so this matches per-pixel lighting there.
constexpr const char* kLitVertexShader = R"(
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
#ifdef TEXTURED
out vec3 vLight;
out vec3 vShine;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // A scale of 0 along an axis (a fading ring flattened to nothing) leaves no normal to light.
  vec3 turned = mat3(aModel) * aNormal;
  vec3 n = dot(turned, turned) > 1e-12 ? normalize(turned) : vec3(0.0, 1.0, 0.0);
  vec3 toLight = -uSunDirection;
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  float sun = max(dot(n, toLight), 0.0);
  // Sky above, ground below: upward faces get a little more of the ambient light.
  vec3 ambient = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
  // Scaled so that the brightest a face can be lit shows the material's own colour: colours never
  // wash out towards white, and faces turned from the sun shade softly, never below the emission.
  vec3 brightest = max(uAmbient * 1.15 + uEmission + uSunColor, vec3(1.0));
  vec3 light = max((ambient + uEmission + uSunColor * sun) / brightest, uEmission);
  // Polish: a soft highlight of the sun and a faint rim that lifts edges off the backdrop.
  float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 24.0) * 0.25;
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.10;
  vec3 shine = highlight * uSunColor + vec3(rim);
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  gl_Position = uViewProjection * world;
#ifdef TEXTURED
  vColor = Fogged(VertexColor(), gl_Position);
  vLight = light;
  vShine = shine;
#else
  vColor = Fogged(Shade(VertexColor(), light, shine), gl_Position);
#endif
}
)";

// Untextured programs take just vColor, which already holds material, fog and dim. The vertex
// shader still writes vUv for them; an output that no fragment shader reads is allowed.
constexpr const char* kFragmentInputs = R"(
in vec4 vColor;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUv;
in vec4 vFog;
uniform vec4 uColor;
uniform vec4 uTint;
uniform sampler2D uMainTex;
vec4 TexturedColor() { return uColor * vColor * texture(uMainTex, vUv); }
vec4 Fogged(vec4 color) { return vec4(mix(mix(color.rgb, vFog.rgb, vFog.a), uTint.rgb, uTint.a), color.a); }
#endif
)";

// Textured colours go through the same order as the vertex path: light and shine, then fog, then
// the screen's dim. Shade caps at white before the fog is mixed in. A base of 0.8 with light 1 and
// shine 0.2 gives 0.8 + 0.2 * (0.5 + 0.4) = 0.98.
constexpr const char* kLitFragmentShader = R"(
#ifdef TEXTURED
in vec3 vLight;
in vec3 vShine;
#endif
void main() {
#ifdef TEXTURED
  fragColor = Fogged(Shade(TexturedColor(), vLight, vShine));
#else
  fragColor = vColor;
#endif
}
)";

constexpr const char* kUnlitFragmentShader = R"(
void main() {
#ifdef TEXTURED
  fragColor = Fogged(TexturedColor());
#else
  fragColor = vColor;
#endif
}
)";

// The define has to stand before the parts that test it, and the parts keep their order because
// GLSL needs a function declared before its use: Shade before the main that calls it.
std::string Source(bool textured, std::initializer_list<const char*> parts) {
  std::string source = textured ? "#define TEXTURED\n" : "";
  for (const char* part : parts) source += part;
  return source;
}

glm::vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }

// A negative location means the program has no such uniform, as with the sun in an unlit one, and
// the value is skipped.
void SetVec3(GLint location, glm::vec3 value) {
  if (location >= 0) glUniform3fv(location, 1, glm::value_ptr(value));
}

}  // namespace

// The order here is the index VariantFor computes: unlit, unlit textured, lit, lit textured.
// Changing one without the other would draw with the wrong program.
GlMeshPass::GlMeshPass(GlMeshCache& meshes, GlTextureCache& textures, GLuint instanceBuffer)
    : meshes_(meshes),
      textures_(textures),
      instanceBuffer_(instanceBuffer),
      variants_{MakeVariant(false, false), MakeVariant(false, true), MakeVariant(true, false),
                MakeVariant(true, true)} {}

std::unique_ptr<GlMeshPass::Variant> GlMeshPass::MakeVariant(bool lit, bool textured) {
  // Both stages get the same textured flag, or the fragment shader would ask for inputs such as
  // vFog that the vertex shader does not write.
  const std::string vertex = Source(textured, {kVertexInputs, kShade, lit ? kLitVertexShader : kUnlitVertexShader});
  const std::string fragment =
      Source(textured, {kFragmentInputs, kShade, lit ? kLitFragmentShader : kUnlitFragmentShader});
  return std::make_unique<Variant>(std::string(lit ? "lit" : "unlit") + (textured ? " textured" : "") + " mesh", vertex,
                                   fragment);
}

void GlMeshPass::CheckPrograms() {
  for (const std::unique_ptr<Variant>& variant : variants_) variant->Check();
}

void GlMeshPass::CheckProgramsFor(const FramePacket& packet) {
  for (const std::vector<MeshRun>* runs : {&packet.opaqueRuns, &packet.transparentRuns, &packet.overlayRuns}) {
    // The first item stands for its run, as in DrawRun, so this waits for the programs these runs
    // will draw with and no others.
    for (const MeshRun& run : *runs) VariantFor(packet.items[run.first].look).Check();
  }
}

GlMeshPass::Variant& GlMeshPass::VariantFor(const DrawLook& look) {
  // Every other shading model, sprites included, is unlit. A lit look with a texture gives 2 + 1 =
  // 3, the last variant.
  const bool lit = look.shader->model() == ShadingModel::SelfIlluminDiffuse;
  return *variants_[(lit ? 2 : 0) + (look.texture != nullptr ? 1 : 0)];
}

// Looked up once per program, since locations differ between programs. Names a variant does not
// declare are expected here, which is why the setters test for a negative location.
GlMeshPass::Uniforms GlMeshPass::Uniforms::Find(GlProgram& program) {
  Uniforms uniforms;
  uniforms.viewProjection = program.Uniform("uViewProjection");
  uniforms.color = program.Uniform("uColor");
  uniforms.mainTexture = program.Uniform("uMainTex");
  uniforms.emission = program.Uniform("uEmission");
  uniforms.sunDirection = program.Uniform("uSunDirection");
  uniforms.sunColor = program.Uniform("uSunColor");
  uniforms.ambient = program.Uniform("uAmbient");
  uniforms.cameraPosition = program.Uniform("uCameraPosition");
  uniforms.fog = program.Uniform("uFog");
  uniforms.fogTop = program.Uniform("uFogTop");
  uniforms.fogBottom = program.Uniform("uFogBottom");
  uniforms.tint = program.Uniform("uTint");
  return uniforms;
}

void GlMeshPass::Upload(const FramePacket& packet) {
  // Clearing keeps the vector's memory, so a scene of steady size does not allocate each frame.
  // Instance i belongs to packet.items[i], which DrawRun counts on.
  instances_.clear();
  for (const DrawItem& item : packet.items) instances_.push_back(item.instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame: the driver need not wait for last frame's draws to finish.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(DrawInstance)), instances_.data(),
               GL_STREAM_DRAW);
}

void GlMeshPass::Draw(const FramePacket& packet, const std::vector<MeshRun>& runs, std::int64_t frame) {
  // Forgetting the program makes the first run bind it and send the view's uniforms again: other
  // passes may have changed the program since, and the packet may hold a new view.
  current_ = nullptr;
  for (const MeshRun& run : runs) DrawRun(packet, run, frame);
  // Unbound so that later attribute or index buffer calls cannot alter the last mesh's vertex
  // array. Depth writes and the polygon offset are put back too, while culling and blending stay
  // as the last run left them.
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

void GlMeshPass::DrawRun(const FramePacket& packet, const MeshRun& run, std::int64_t frame) {
  // The whole run is drawn with this item's look and mesh, so its items may differ only in their
  // instance data.
  const DrawItem& first = packet.items[run.first];
  const DrawLook& look = first.look;
  // Comes before the uniforms below: it sets currentUniforms_, and glUniform calls write to the
  // program in use.
  UseProgramFor(look, packet.view);
  ApplyState(look);

  const Uniforms& uniforms = *currentUniforms_;
  const Color& color = look.color;
  // Material values are sent for every run, because two runs can share a program and still differ
  // in colour or emission. The tint is among them as it depends on the blend mode.
  if (uniforms.color >= 0) glUniform4f(uniforms.color, color.r, color.g, color.b, color.a);
  SetVec3(uniforms.emission, {look.emission.r, look.emission.g, look.emission.b});
  SetTint(uniforms.tint, packet.view.tint, look.shader->blendMode() == BlendMode::Additive);
  if (look.texture != nullptr) {
    // Unit 0 is the one uMainTex is set to in UseProgramFor.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(look.texture, frame));
  }

  // Bind leaves the mesh's vertex array bound, and the pointers set below are stored in it, so it
  // has to come first. An upload inside it can also leave the mesh's vertex buffer on
  // GL_ARRAY_BUFFER, hence the bind of the instance buffer after it.
  const GlMeshCache::Entry& mesh = meshes_.Bind(*first.mesh, frame);
  if (mesh.indexCount == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // GLES 3.0 has no draw call with a first instance, so the pointers move instead. For a run
  // starting at item 12 they begin 12 * sizeof(DrawInstance) bytes in, and the draw's instance 0
  // reads items[12].
  PointInstanceAttributes(run.first * sizeof(DrawInstance));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, static_cast<GLsizei>(run.count));
}

void GlMeshPass::UseProgramFor(const DrawLook& look, const FrameView& view) {
  Variant& variant = VariantFor(look);
  // Uniform values stay with their program, so what was sent at the last switch still holds for
  // this Draw.
  if (current_ == &variant) return;
  current_ = &variant;
  const Uniforms& uniforms = variant.Use();
  currentUniforms_ = &uniforms;
  glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  if (uniforms.mainTexture >= 0) glUniform1i(uniforms.mainTexture, 0);
  SetVec3(uniforms.sunDirection, view.sunDirection);
  SetVec3(uniforms.sunColor, view.sunColor);
  SetVec3(uniforms.ambient, view.ambient);
  SetVec3(uniforms.cameraPosition, view.cameraPosition);
  // With a start of 20 and 0.05 per unit, a vertex at distance 30 is covered by (30 - 20) * 0.05 =
  // 0.5; from 40 on, the fog hides it fully.
  if (uniforms.fog >= 0) glUniform2f(uniforms.fog, view.fogStart, view.fogPerDistance);
  SetVec3(uniforms.fogTop, Rgb(view.backdropTop));
  SetVec3(uniforms.fogBottom, Rgb(view.backdropBottom));
}

// Sets each of these states one way or the other for every run, so nothing carries over from the
// run before.
void GlMeshPass::ApplyState(const DrawLook& look) {
  const Shader& shader = *look.shader;
  // backFaces wins over twoSided: front faces are then culled and just the back ones drawn, even
  // for a two-sided shader.
  if (shader.twoSided() && !look.backFaces) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(look.backFaces ? GL_FRONT : GL_BACK);
  }
  switch (shader.blendMode()) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::AlphaBlend:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces test depth but do not write it, so one drawn early cannot hide another
      // that is drawn later behind it.
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Light is added on top and the alpha already there is kept: 0.4 at alpha 0.5 over 0.5 gives
      // 0.2 + 0.5 = 0.7.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
  if (shader.model() == ShadingModel::Sprite) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull sprites towards the viewer in depth, so one lying flat on a surface
    // wins the depth test instead of flickering against it.
    glPolygonOffset(-1.0f, -4.0f);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
}

}  // namespace engine
