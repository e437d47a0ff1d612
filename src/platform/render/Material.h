#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/BlockPool.h"
#include "platform/core/Color.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace engine {

// A shader with its colour values and main texture. Renderers share materials through
// shared_ptr, so a colour change shows on everything drawn with that material; copying a
// material makes an independent one. A material lives as long as anything holds it.
class Material {
 public:
  static constexpr const char* kMainColor = "_Color";

  // In pooled blocks, as its colours: effects make materials of their own in play.
  static std::shared_ptr<Material> Create(const Shader& shader) {
    return std::allocate_shared<Material>(BlockAllocator<Material>(), shader);
  }

  // Starts with the shader's colour properties at their initial values.
  explicit Material(const Shader& shader);

  const Shader& shader() const { return *shader_; }
  BlendMode blendMode() const { return shader_->blendMode(); }
  // The shader's queue unless the material was moved to another (SetRenderQueue).
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
  // Draws this material in another queue: RenderQueue::Overlay puts it over the whole scene. A
  // negative value goes back to the shader's.
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // The main colour, the property "_Color".
  Color color() const { return GetColor(kMainColor); }
  void SetColor(Color color) { SetColor(kMainColor, color); }

  // Named colours ("_TopColor"). Setting a name the shader does not use stores it anyway, as
  // engines do; reading a name never set gives transparent black.
  void SetColor(const std::string& name, Color color) { colors_[name] = color; }
  Color GetColor(const std::string& name) const;
  using Colors =
      std::map<std::string, Color, std::less<std::string>, BlockAllocator<std::pair<const std::string, Color>>>;
  const Colors& colors() const { return colors_; }

  // A dark line round what the material draws, so it reads against anything of its own colour:
  // the mesh drawn again just before it, `width` times its size larger about its box's centre,
  // back faces only, in the material's colour times `shade`. None while width is 0.
  struct Outline {
    float width = 0;
    float shade = 0;
  };
  const Outline& outline() const { return outline_; }
  void SetOutline(Outline outline) { outline_ = outline; }

  // Null: the renderer samples opaque white.
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

  std::string name;

 private:
  void AddMissingColors();

  const Shader* shader_;
  int renderQueue_ = -1;
  Outline outline_;
  Colors colors_;
  std::shared_ptr<Texture> mainTexture_;
};

}  // namespace engine
