#pragma once

#include "platform/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brelloq {
struct TopBarColors;
}

namespace brelloq::views {

// The playing view's top bar in the level's colours: the level look hands them over at each
// level start, and they stay until the next.
class TopBarLook : public engine::Component {
 public:
  engine::Image* currentFill = nullptr;
  engine::Text* currentText = nullptr;
  engine::Image* nextFill = nullptr;
  engine::Text* nextText = nullptr;
  engine::Image* track = nullptr;
  engine::Image* progress = nullptr;

  void Apply(const TopBarColors& colors);
};

}  // namespace brelloq::views
