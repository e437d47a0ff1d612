/*
 * Carries small questions and notices between the game and its page: each function passes its text
 * to JavaScript as a C string, which is decoded there during the call, so nothing is kept on
 * either side.
 */
#include "platform/backend/web/WebPage.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

namespace engine::web {

namespace {

// Only the exact value 1 counts: `?trace=1` gives 1, while `?trace=true`, a bare `?trace` or no
// such name gives 0. Of a repeated name, the first value decides.
EM_JS(int, brelloq_query_flag, (const char* name), {
  return new URLSearchParams(window.location.search).get(UTF8ToString(name)) === "1" ? 1 : 0;
});

// The page's hooks (index.html); a page without them is left alone.
EM_JS(void, brelloq_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, brelloq_mark_start_step, (const char* name), { performance.mark(UTF8ToString(name)); });

EM_JS(void, brelloq_show_failure, (const char* message), {
  if (Module.onFailure) Module.onFailure(UTF8ToString(message));
});

// Malloc'd, or null for none.
EM_JS(char*, brelloq_ad_client, (), { return Module.brelloqAdClient ? allocateUTF8(Module.brelloqAdClient) : 0; });

}  // namespace

bool QueryFlag(const std::string& name) { return brelloq_query_flag(name.c_str()) != 0; }

void NotifyFirstFrame() { brelloq_first_frame(); }

void MarkStartStep(const char* name) { brelloq_mark_start_step(name); }

void ShowFailure(const std::string& message) { brelloq_show_failure(message.c_str()); }

std::string AdClient() {
  char* client = brelloq_ad_client();
  if (!client) return {};
  // Copied before the free below, since the string must own its text once the malloc'd buffer is
  // gone.
  std::string text(client);
  std::free(client);
  return text;
}

}  // namespace engine::web
