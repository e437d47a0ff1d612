/*
 * Passes the address as a C string to JavaScript, which decodes it from the heap before opening
 * the tab.
 */
#include "platform/backend/web/WebUrlOpener.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

EM_JS(void, brelloq_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

}  // namespace

void WebUrlOpener::Launch(const std::string& url) { brelloq_open_tab(url.c_str()); }

}  // namespace engine
