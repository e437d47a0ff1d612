#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brelloq {

// The loading view: a running text (written by the scene loader) and a bar that fills to 0.99 in
// half a second while the target scene is about to load.
class LoadingViewController : public engine::Component {
 public:
  // --- authored ---
  engine::Text* loadingTxt = nullptr;
  engine::Image* loadingSlider = nullptr;  // progress = fill amount

  // Empties the bar and runs CRFillLoadingSlider.
  void OnShow();
  void SetLoadingText(std::string text);
  // Has the scene loader load its target 0.6 s from now, and fills the bar meanwhile.
  engine::Task CRFillLoadingSlider();
};

}  // namespace brelloq
