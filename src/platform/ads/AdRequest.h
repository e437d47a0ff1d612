#pragma once

namespace engine {

// A request for one ad: the default request, no targeting and no options.
struct AdRequest {};

}  // namespace engine
