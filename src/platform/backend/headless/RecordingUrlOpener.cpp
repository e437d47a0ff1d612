/*
 * Appends each launched address to the list that Opened returns.
 */
#include "platform/backend/headless/RecordingUrlOpener.h"

namespace engine {

void RecordingUrlOpener::Launch(const std::string& url) { opened_.push_back(url); }

}  // namespace engine
