#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/report/LevelStats.h"

namespace brelloq {

// The report as a page a designer opens offline: one file, inline SVG and CSS, no script. It
// draws every player's completion rate across the levels with its 95% interval, the median time
// to clear each level, where the deaths happen, and the summary of `report`.
std::string ReportHtml(const std::vector<PlayerStats>& players, const nlohmann::ordered_json& report);

}  // namespace brelloq
