#include "platform/backend/web/WebPage.h"

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

EM_JS(int, brelloq_query_flag, (const char* name), {
  return new URLSearchParams(window.location.search).get(UTF8ToString(name)) === "1" ? 1 : 0;
});

// The page's hooks (index.html); a page without them is left alone.
EM_JS(void, brelloq_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, brelloq_show_failure, (const char* message), {
  if (Module.onFailure) Module.onFailure(UTF8ToString(message));
});

}  // namespace

bool QueryFlag(const std::string& name) { return brelloq_query_flag(name.c_str()) != 0; }

void NotifyFirstFrame() { brelloq_first_frame(); }

void ShowFailure(const std::string& message) { brelloq_show_failure(message.c_str()); }

}  // namespace engine::web
