/*
 * Filters a share's files, traces what remains and hands it to the platform's Present, in that
 * order.
 */
#include "platform/system/ShareSheet.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/io/Log.h"
#include "platform/io/Trace.h"

namespace engine {

namespace {

// Opens the file as well, since a regular file can still deny reading. The error_code keeps a
// failed lookup from throwing.
bool IsReadableFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && std::ifstream(path, std::ios::binary).is_open();
}

}  // namespace

void ShareSheet::Share(const ShareRequest& request) {
  ShareRequest checked{{}, request.subject, request.text};
  Trace::Fields paths = Trace::Fields::array();
  for (const ShareFile& file : request.files) {
    if (!IsReadableFile(file.path)) {
      log_.Line("Share: error: skipping missing or unreadable file \"" + file.path + "\"");
      continue;
    }
    checked.files.push_back(file);
    paths.push_back(file.path);
  }
  if (trace_) trace_->Emit("share", {{"subject", checked.subject}, {"text", checked.text}, {"files", paths}});
  // Reached even when every file was skipped, so Present can get an empty list.
  Present(checked);
}

}  // namespace engine
