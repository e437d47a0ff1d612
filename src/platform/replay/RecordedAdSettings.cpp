/*
 * Flattens a test ad network's settings into one JSON object; any viewer other than Close is
 * written as "watch".
 */
#include "platform/replay/RecordedAdSettings.h"

namespace engine {

nlohmann::json RecordedAdSettings(const TestAdNetwork::Settings& ads) {
  return {{"adLatency", ads.latencySeconds},
          {"adFill", ads.fill},
          {"adLength", ads.adLengthSeconds},
          {"adViewer", ads.viewer == TestAdNetwork::Viewer::Close ? "close" : "watch"}};
}

}  // namespace engine
