/*
 * Builds the balance report as one HTML page by appending strings. ReportHtml makes one Axes from
 * the settings' level range and hands it to each chart, so a level has the same x in all of them;
 * TimeChart and DeathMap keep the levels but set their own top value. The charts are drawn from
 * the PlayerStats, while the summary table and the list of breaks are read from the report's JSON,
 * so both arguments must describe the same run. Player names go through Escape before they enter
 * the markup.
 */
#include "tools/report/ReportHtml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace brelloq {

namespace {

// Chart area, in SVG units.
constexpr double kWidth = 960;
constexpr double kHeight = 300;
// The margins hold the value and level labels, and leave 888 by 252 units for the plot itself.
constexpr double kLeft = 56;
constexpr double kRight = 16;
constexpr double kTop = 14;
constexpr double kBottom = 34;
constexpr int kRingsPerDeathRow = 10;

// There is one decimal even for whole numbers, so 30 becomes "30.0"; Frame relies on this when it
// shortens its labels.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Fit for element text and for attributes in double quotes, the kind this page writes.
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A player outside the map is drawn in grey.
std::string ColourOf(const std::string& player) {
  static const std::map<std::string, std::string> colours = {
      {"expert", "#1f6fb4"}, {"average", "#1e9e4a"}, {"novice", "#e8780c"}, {"holder", "#c8283a"}};
  const auto it = colours.find(player);
  return it != colours.end() ? it->second : "#666666";
}

// Maps levels to x and a value range to y.
struct Axes {
  int firstLevel;
  int lastLevel;
  double top;  // the value at the top of the chart; the bottom is 0

  double X(int level) const {
    // At least 1, so that a report of a single level does not divide by zero. For levels 1 to 101,
    // level 51 lies halfway, at 56 + 0.5 * 888 = 500.
    const double span = std::max(1, lastLevel - firstLevel);
    return kLeft + (level - firstLevel) / span * (kWidth - kLeft - kRight);
  }
  // SVG's y grows downwards, hence the 1 - value / top: 0 lands at y 266 and the top value at y
  // 14. The top must not be 0.
  double Y(double value) const { return kTop + (1 - value / top) * (kHeight - kTop - kBottom); }
};

// A level step for the x axis's ticks that gives about ten of them.
int TickStep(int levels) {
  // The first step that fits wins, in whole division: 60 levels give 60, 30, 12 and then 6, so the
  // step is 10.
  for (const int step : {1, 2, 5, 10, 20, 25, 50, 100}) {
    if (levels / step <= 10) return step;
  }
  return 100;
}

// Each chart starts its body with this frame, because SVG paints in document order and the data
// has to lie over the grid lines.
std::string Frame(const Axes& axes, const std::vector<double>& marks, const std::string& unit) {
  std::string svg;
  for (const double mark : marks) {
    svg += "<line class=\"grid\" x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kWidth - kRight) + "\" y1=\"" +
           Number(axes.Y(mark)) + "\" y2=\"" + Number(axes.Y(mark)) + "\"/>";
    // Cuts the ".0" that Number adds, so 25.0 is shown as 25. The marks must be whole numbers, or
    // the label would lose their fraction.
    svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + Number(axes.Y(mark) + 4) + "\" text-anchor=\"end\">" +
           Number(mark).substr(0, Number(mark).size() - 2) + unit + "</text>";
  }
  const int step = TickStep(axes.lastLevel - axes.firstLevel + 1);
  for (int level = axes.firstLevel; level <= axes.lastLevel; ++level) {
    // Ticks fall on multiples of the step, and the first level gets one whatever its number:
    // levels 1 to 60 show 1, 10, 20 and so on up to 60.
    if (level % step != 0 && level != axes.firstLevel) continue;
    svg += "<text x=\"" + Number(axes.X(level)) + "\" y=\"" + Number(kHeight - kBottom + 16) +
           "\" text-anchor=\"middle\">" + std::to_string(level) + "</text>";
  }
  svg +=
      "<text x=\"" + Number(kWidth - kRight) + "\" y=\"" + Number(kHeight - 4) + "\" text-anchor=\"end\">level</text>";
  return svg;
}

std::string Svg(const std::string& label, const std::string& body) {
  return "<svg viewBox=\"0 0 " + Number(kWidth) + " " + Number(kHeight) +
         "\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"" + label + "\">" + body + "</svg>\n";
}

std::string Legend(const std::vector<PlayerStats>& players) {
  std::string html = "<p class=\"legend\">";
  for (const PlayerStats& stats : players) {
    html += "<span><i style=\"background:" + ColourOf(stats.player) + "\"></i>" + Escape(stats.player) + "</span>";
  }
  return html + "</p>\n";
}

std::string DifficultyChart(const std::vector<PlayerStats>& players, const Axes& axes) {
  std::string body = Frame(axes, {0, 25, 50, 75, 100}, "%");
  for (const PlayerStats& stats : players) {
    std::string upper, lower, points;
    for (const LevelStats& level : stats.levels) {
      const auto [low, high] = CompletionInterval(level.completions, level.attempts);
      const std::string x = Number(axes.X(level.level));
      upper += x + "," + Number(axes.Y(100 * high)) + " ";
      // The lower ends are put in front, so they run from right to left. Upper followed by lower
      // then goes once round the band; in level order the outline would cross itself.
      lower = x + "," + Number(axes.Y(100 * low)) + " " + lower;
      points += x + "," + Number(axes.Y(100 * level.CompletionRate())) + " ";
    }
    const std::string colour = ColourOf(stats.player);
    body += "<polygon class=\"interval\" fill=\"" + colour + "\" points=\"" + upper + lower + "\"/>";
    body += "<polyline class=\"curve\" data-player=\"" + Escape(stats.player) + "\" stroke=\"" + colour +
            "\" points=\"" + points + "\"/>";
  }
  return Svg("completion rate per level", body);
}

std::string TimeChart(const std::vector<PlayerStats>& players, const Axes& levels) {
  // Starts at 60 so that the band of 15 to 60 s fits the chart even when the medians are all
  // shorter.
  double longest = 60;
  for (const PlayerStats& stats : players) {
    for (const LevelStats& level : stats.levels) longest = std::max(longest, level.MedianTimeToComplete().value_or(0));
  }
  // The top is rounded up to a multiple of 30: a longest median of 95 s gives ceil(3.17) * 30 =
  // 120.
  const Axes axes{levels.firstLevel, levels.lastLevel, std::ceil(longest / 30) * 30};
  std::vector<double> marks;
  // Marks are 30 s apart up to a top of 240 s and 60 s apart beyond it, which keeps the labels
  // from crowding.
  for (double mark = 0; mark <= axes.top; mark += axes.top > 240 ? 60 : 30) marks.push_back(mark);
  std::string body = Frame(axes, marks, " s");
  // A rect's y is its upper edge, and larger values lie higher, so it starts at 60 s and reaches
  // down to 15 s.
  body += "<rect class=\"target\" x=\"" + Number(kLeft) + "\" width=\"" + Number(kWidth - kLeft - kRight) + "\" y=\"" +
          Number(axes.Y(60)) + "\" height=\"" + Number(axes.Y(15) - axes.Y(60)) + "\"/>";
  for (const PlayerStats& stats : players) {
    std::string path;
    bool drawing = false;
    for (const LevelStats& level : stats.levels) {
      const std::optional<double> median = level.MedianTimeToComplete();
      // A level without a clear has no median. The path breaks there and restarts with a move,
      // instead of bridging the gap with a line: medians at levels 1, 2 and 4 give M, L, M.
      if (!median) {
        drawing = false;
        continue;
      }
      path += drawing ? 'L' : 'M';
      path += Number(axes.X(level.level)) + "," + Number(axes.Y(*median)) + " ";
      drawing = true;
    }
    if (path.empty()) continue;
    body += "<path class=\"time\" data-player=\"" + Escape(stats.player) + "\" stroke=\"" + ColourOf(stats.player) +
            "\" d=\"" + path + "\"/>";
  }
  return Svg("median time to clear per level", body);
}

// Deaths by level and by ring from the top, in rows of ten rings; darker is a larger share of
// the level's attempts.
std::string DeathMap(const PlayerStats& stats, const Axes& levels) {
  int deepest = 0;
  for (const LevelStats& level : stats.levels) {
    // The map is sorted by ring, so its last key is the deepest.
    if (!level.deathsByRing.empty()) deepest = std::max(deepest, level.deathsByRing.rbegin()->first);
  }
  // There is at least one row, even without deaths. A deepest ring of 37 gives 37 / 10 + 1 = 4
  // rows, for rings 0 to 39.
  const int rows = deepest / kRingsPerDeathRow + 1;
  // Axes counts up from the bottom but rings count from the top, so the cells below use top minus
  // ring. With a top of 40, row 0 hangs from value 40 and row 3 from value 10.
  const Axes axes{levels.firstLevel, levels.lastLevel, static_cast<double>(rows * kRingsPerDeathRow)};
  std::vector<double> marks;
  const int markStep = rows > 10 ? 50 : 10;
  for (int ring = 0; ring <= rows * kRingsPerDeathRow; ring += markStep) marks.push_back(ring);
  std::string body = Frame(axes, marks, "");
  // The distance between two neighbouring levels, but at least one unit, so that cells stay
  // visible when the levels are many.
  const double cellWidth = std::max(1.0, axes.X(levels.firstLevel + 1) - axes.X(levels.firstLevel));
  const double cellHeight = axes.Y(0) - axes.Y(kRingsPerDeathRow);
  const std::string colour = ColourOf(stats.player);
  for (const LevelStats& level : stats.levels) {
    std::map<int, int> byRow;
    for (const auto& [ring, deaths] : level.deathsByRing) byRow[ring / kRingsPerDeathRow] += deaths;
    for (const auto& [row, deaths] : byRow) {
      // A level with a death has at least one attempt, since Add counts both, so this does not
      // divide by zero.
      const double share = static_cast<double>(deaths) / level.attempts;
      // Ring 0 at the top, as in the tower.
      body += "<rect x=\"" + Number(axes.X(level.level) - cellWidth / 2) + "\" y=\"" +
              Number(axes.Y(axes.top - row * kRingsPerDeathRow)) + "\" width=\"" + Number(cellWidth) + "\" height=\"" +
              Number(cellHeight) + "\" fill=\"" + colour + "\" fill-opacity=\"" + Number(0.15 + 0.85 * share) +
              "\"><title>level " + std::to_string(level.level) + ", rings " + std::to_string(row * kRingsPerDeathRow) +
              "-" + std::to_string(row * kRingsPerDeathRow + 9) + ": " + std::to_string(deaths) + " of " +
              std::to_string(level.attempts) + "</title></rect>";
    }
  }
  body += "<text x=\"" + Number(kLeft + 4) + "\" y=\"" + Number(kTop + 12) + "\">ring from the top</text>";
  return Svg("deaths of " + Escape(stats.player) + " by level and ring", body);
}

std::string SummaryTable(const nlohmann::ordered_json& report) {
  std::string html =
      "<table><tr><th>player</th><th>attempts</th><th>completed</th><th>deaths</th><th>stuck</th>"
      "<th>mean time to clear</th><th>immortal</th><th>never completed</th></tr>\n";
  for (const auto& player : report["players"]) {
    const auto& s = player["summary"];
    char row[512];
    // The strings behind the c_str() calls are temporaries that live until the end of this
    // statement, so the pointers hold during the call. Each get names the type its format letter
    // expects; the two have to change together.
    std::snprintf(
        row, sizeof row,
        "<tr><td>%s</td><td>%d</td><td>%.1f%%</td><td>%d</td><td>%d</td><td>%s</td><td>%.1f%%</td><td>%zu "
        "levels</td></tr>\n",
        Escape(player["player"].get<std::string>()).c_str(), s["attempts"].get<int>(),
        100 * s["completionRate"].get<double>(), s["deaths"].get<int>(), s["timeouts"].get<int>(),
        s["meanTimeToComplete"].is_null() ? "-" : (Number(s["meanTimeToComplete"].get<double>()) + " s").c_str(),
        100 * s["immortalShare"].get<double>(), s["levelsNeverCompleted"].size());
    html += row;
  }
  return html + "</table>\n";
}

std::string BreaksList(const nlohmann::ordered_json& report) {
  // Leaves out the heading when there are no breaks, and makes the [0] below valid. The first
  // entry can name the player for the whole list, as ReportJson takes all breaks from one player.
  if (report["curveBreaks"].empty()) return {};
  std::string html = "<h2>Where the " + Escape(report["curveBreaks"][0]["player"].get<std::string>()) +
                     " curve breaks most</h2>\n<ol>";
  for (const auto& b : report["curveBreaks"]) {
    char item[160];
    std::snprintf(item, sizeof item, "<li>level %d: %.0f%% completed against %.0f%% around it</li>",
                  b["level"].get<int>(), 100 * b["completionRate"].get<double>(), 100 * b["neighbours"].get<double>());
    html += item;
  }
  return html + "</ol>\n";
}

}  // namespace

std::string ReportHtml(const std::vector<PlayerStats>& players, const nlohmann::ordered_json& report) {
  // The settings must hold each key read below, because operator[] on a const JSON object requires
  // the key to exist.
  const auto& settings = report["settings"];
  // The top of 100 is for the percentages of DifficultyChart; the other charts take only the level
  // range from here.
  const Axes levels{settings["firstLevel"].get<int>(), settings["lastLevel"].get<int>(), 100};
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Brelloq balance report</title>\n"
      "<style>\nbody{font:14px/1.4 sans-serif;margin:24px auto;max-width:1000px;color:#222}\n"
      "svg{width:100%;height:auto;background:#fafafa;border:1px solid #ddd}\n"
      "svg text{font:11px sans-serif;fill:#555}\n.grid{stroke:#ddd}\n"
      ".curve,.time{fill:none;stroke-width:1.6}\n.interval{fill-opacity:.14;stroke:none}\n"
      ".target{fill:#1e9e4a;fill-opacity:.07}\n"
      ".legend span{margin-right:18px}.legend i{display:inline-block;width:12px;height:12px;margin-right:5px;"
      "vertical-align:-1px}\ntable{border-collapse:collapse}td,th{padding:3px 10px;border-bottom:1px solid #ddd;"
      "text-align:right}td:first-child,th:first-child{text-align:left}\n</style>\n</head>\n<body>\n"
      "<h1>Brelloq balance report</h1>\n";
  char line[256];
  std::snprintf(line, sizeof line,
                "<p>Levels %d to %d, %d attempts per level and player, seed %u, frames of %.4f s.</p>\n",
                levels.firstLevel, levels.lastLevel, settings["attemptsPerLevel"].get<int>(),
                settings["seed"].get<std::uint32_t>(), settings["fixedDeltaTime"].get<double>());
  html += line;
  html += SummaryTable(report);
  html += "<h2>Difficulty: completion rate per level, with its 95% interval</h2>\n" + Legend(players);
  html += DifficultyChart(players, levels);
  html += BreaksList(report);
  html += "<h2>Median time to clear a level (the band is 15 to 60 s)</h2>\n" + Legend(players);
  html += TimeChart(players, levels);
  html += "<h2>Where the deaths happen</h2>\n";
  for (const PlayerStats& stats : players) {
    const bool died =
        std::any_of(stats.levels.begin(), stats.levels.end(), [](const LevelStats& level) { return level.deaths > 0; });
    // Without a death the map would be an empty grid, so the player is passed over.
    if (!died) continue;
    html += "<h3>" + Escape(stats.player) + "</h3>\n" + DeathMap(stats, levels);
  }
  return html + "</body>\n</html>\n";
}

}  // namespace brelloq
