/*
 * Recolours the top bar's six parts in one call; all six pointers must be set first, as none is
 * checked for null.
 */
#include "content/views/TopBarLook.h"

#include "content/LevelPalette.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brelloq::views {

void TopBarLook::Apply(const TopBarColors& colors) {
  currentFill->SetColor(colors.current);
  currentText->SetColor(colors.currentText);
  nextFill->SetColor(colors.next);
  nextText->SetColor(colors.nextText);
  track->SetColor(colors.track);
  progress->SetColor(colors.progress);
}

}  // namespace brelloq::views
