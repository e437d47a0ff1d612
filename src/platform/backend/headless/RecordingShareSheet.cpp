/*
 * Appends each presented request to the list that Shared returns.
 */
#include "platform/backend/headless/RecordingShareSheet.h"

namespace engine {

void RecordingShareSheet::Present(const ShareRequest& request) { shared_.push_back(request); }

}  // namespace engine
