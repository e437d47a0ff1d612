#pragma once

#include <string>

namespace brelloq {

// Paints the app's icon (the first level's tower: a ball over a stack of rings with a dark slice,
// on the level's sky gradient) into `<outDir>/icons/icon-<size>.png` for every size the web app
// manifest lists. Full bleed, with the tower inside the middle 80%, so launchers may mask it to
// any shape. Errors go to standard error; returns false if any icon could not be written.
bool MakeWebIcons(const std::string& outDir);

}  // namespace brelloq
