#include "platform/backend/web/WebShareSheet.h"

#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include "platform/io/Files.h"
#include "platform/io/Log.h"

namespace engine {

namespace {

enum class Outcome { Sent = 0, TextOnly = 1, NoShareSheet = 2 };

std::string MimeTypeOf(const ShareFile& file) {
  if (!file.mimeType.empty()) return file.mimeType;
  const std::string_view path = file.path;
  if (path.ends_with(".png")) return "image/png";
  if (path.ends_with(".jpg") || path.ends_with(".jpeg")) return "image/jpeg";
  if (path.ends_with(".txt")) return "text/plain";
  return "application/octet-stream";
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files of the next share, gathered one by one (their bytes are copied out of the heap).
EM_JS(void, brelloq_share_clear, (), { Module.brelloqShareFiles = []; });

EM_JS(void, brelloq_share_add_file, (const char* name, const char* type, const std::uint8_t* bytes, int size), {
  const copy = HEAPU8.slice(bytes, bytes + size);
  Module.brelloqShareFiles.push(new File([copy], UTF8ToString(name), {type: UTF8ToString(type)}));
});

// Returns an Outcome; a later refusal by the browser comes back through brelloq_share_failed.
EM_JS(int, brelloq_share_send, (const char* title, const char* text, Log* log), {
  const files = Module.brelloqShareFiles;
  Module.brelloqShareFiles = [];
  if (!navigator.share) return 2;
  const data = {title: UTF8ToString(title), text: UTF8ToString(text)};
  let outcome = 0;
  if (files.length > 0) {
    if (navigator.canShare && navigator.canShare({files: files})) {
      data.files = files;
    } else {
      outcome = 1;
    }
  }
  navigator.share(data).catch((e) => {
    // The player closing the sheet is an AbortError: nothing went wrong.
    if (e.name === "AbortError") return;
    const reason = allocateUTF8(e.name + (e.message ? ": " + e.message : ""));
    _brelloq_share_failed(log, reason);
    _free(reason);
  });
  return outcome;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brelloq_share_failed(Log* log, const char* reason) {
  log->Line(std::string("Share: the browser did not open its share sheet: ") + reason);
}

void WebShareSheet::Present(const ShareRequest& request) {
  brelloq_share_clear();
  for (const ShareFile& file : request.files) {
    // The base class has just read it; a file that vanished since is simply left out.
    const auto bytes = Files::ReadAllBytes(file.path);
    if (!bytes) continue;
    brelloq_share_add_file(BaseName(file.path).c_str(), MimeTypeOf(file).c_str(), bytes->data(), static_cast<int>(bytes->size()));
  }
  switch (static_cast<Outcome>(brelloq_share_send(request.subject.c_str(), request.text.c_str(), &log_))) {
    case Outcome::Sent:
      return;
    case Outcome::TextOnly:
      log_.Line("Share: this browser cannot share files; sharing the text without the picture");
      return;
    case Outcome::NoShareSheet:
      log_.Line("Share: this browser has no share sheet (no navigator.share); nothing was shared");
      return;
  }
}

}  // namespace engine
