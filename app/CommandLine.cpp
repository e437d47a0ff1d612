#include "CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace brelloq::app {

namespace {

bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

bool ParseInt(const std::string& text, long long& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Reads option values one at a time, remembering the first problem.
class Reader {
 public:
  Reader(const std::vector<std::string>& args) : args_(args) {}

  bool Done() const { return index_ >= args_.size() || !error_.empty(); }
  const std::string& Next() { return args_[index_++]; }
  const std::string& error() const { return error_; }
  void Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
  }

  std::string Text(const std::string& option) {
    if (index_ >= args_.size()) {
      Fail(option + " needs a value");
      return {};
    }
    return args_[index_++];
  }

  double Number(const std::string& option, double min, double max) {
    const std::string text = Text(option);
    double value = 0;
    if (!error_.empty()) return 0;
    if (!ParseDouble(text, value) || value < min || value > max) {
      Fail(option + " expects a number from " + Format(min) + " to " + Format(max) + ", not \"" + text + "\"");
    }
    return value;
  }

  long long Integer(const std::string& option, long long min, long long max) {
    const std::string text = Text(option);
    long long value = 0;
    if (!error_.empty()) return 0;
    if (!ParseInt(text, value) || value < min || value > max) {
      Fail(option + " expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", not \"" + text + "\"");
    }
    return value;
  }

 private:
  static std::string Format(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const std::vector<std::string>& args_;
  std::size_t index_ = 0;
  std::string error_;
};

void ParseRange(Reader& in, Options& o) {
  const std::string text = in.Text("--levels");
  const auto dash = text.find('-');
  long long first = 0, last = 0;
  const bool ok = dash != std::string::npos && ParseInt(text.substr(0, dash), first) &&
                  ParseInt(text.substr(dash + 1), last) && first >= 1 && last <= 499 && first <= last;
  if (!ok) in.Fail("--levels expects A-B with 1 <= A <= B <= 499, not \"" + text + "\"");
  o.firstLevel = static_cast<int>(first);
  o.lastLevel = static_cast<int>(last);
}

void ParseWindow(Reader& in, Options& o) {
  const std::string text = in.Text("--window");
  const auto x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h) || w < 64 ||
      h < 64 || w > 8192 || h > 8192) {
    in.Fail("--window expects WIDTHxHEIGHT in pixels (64 to 8192), not \"" + text + "\"");
  }
  o.windowWidth = static_cast<int>(w);
  o.windowHeight = static_cast<int>(h);
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  Reader in(args);
  const std::map<std::string, std::function<void()>> options = {
      {"--help", [&] { o.help = true; }},
      {"-h", [&] { o.help = true; }},
      {"--version", [&] { o.version = true; }},
      {"--headless", [&] { o.headless = true; }},
      {"--check-content", [&] { o.checkContent = true; }},
      {"--autoplay", [&] { o.autoplay = true; }},
      {"--fullscreen", [&] { o.fullscreen = true; }},
      {"--stats", [&] { o.stats = true; }},
      {"--fixed-dt", [&] { o.fixedDeltaTime = static_cast<float>(in.Number("--fixed-dt", 0.0001, 1.0 / 3.0)); }},
      {"--seed", [&] { o.seed = static_cast<std::uint32_t>(in.Integer("--seed", 0, 4294967295LL)); }},
      {"--seconds", [&] { o.seconds = in.Number("--seconds", 0, 1e7); }},
      {"--data-dir", [&] { o.dataDir = in.Text("--data-dir"); }},
      {"--content-dir", [&] { o.contentDir = in.Text("--content-dir"); }},
      {"--script", [&] { o.scriptPath = in.Text("--script"); }},
      {"--trace", [&] { o.tracePath = in.Text("--trace"); }},
      {"--start-scene", [&] { o.startScene = in.Text("--start-scene"); }},
      {"--level", [&] { o.level = static_cast<int>(in.Integer("--level", 1, 499)); }},
      {"--ad-latency", [&] { o.adLatency = in.Number("--ad-latency", 0, 600); }},
      {"--ad-fill", [&] { o.adFill = in.Number("--ad-fill", 0, 1); }},
      {"--ad-length", [&] { o.adLength = in.Number("--ad-length", 0, 600); }},
      {"--ad-viewer",
       [&] {
         o.adViewer = in.Text("--ad-viewer");
         if (o.adViewer != "watch" && o.adViewer != "close") {
           in.Fail("--ad-viewer expects watch or close, not \"" + o.adViewer + "\"");
         }
       }},
      {"--report", [&] { o.reportPath = in.Text("--report"); }},
      {"--levels", [&] { ParseRange(in, o); }},
      {"--attempts", [&] { o.attempts = static_cast<int>(in.Integer("--attempts", 1, 100000)); }},
      {"--jobs", [&] { o.jobs = static_cast<int>(in.Integer("--jobs", 1, 1024)); }},
      {"--window", [&] { ParseWindow(in, o); }},
      {"--screenshot-at",
       [&] {
         o.screenshotAt = in.Number("--screenshot-at", 0, 1e7);
         o.screenshotPath = in.Text("--screenshot-at");
       }},
  };
  while (!in.Done()) {
    const std::string arg = in.Next();
    const auto option = options.find(arg);
    if (option == options.end()) {
      in.Fail("unknown option \"" + arg + "\" (see --help)");
      break;
    }
    option->second();
  }
  if (in.error().empty() && o.startScene != "Home" && o.startScene != "Loading" && o.startScene != "Ingame") {
    in.Fail("--start-scene expects Home, Loading or Ingame, not \"" + o.startScene + "\"");
  }
  if (in.error().empty() && !o.reportPath.empty() && !o.autoplay) in.Fail("--report needs --autoplay");
  result.error = in.error();
  return result;
}

std::string HelpText() {
  return R"(Usage: brelloq [options]

Brelloq: hold the screen to smash down through the turning tower; mind the dark slices.

Running:
  --headless              no window and no sound device (tests, replays, simulation)
  --fixed-dt SECONDS      every frame lasts exactly SECONDS (reproducible; never sleeps)
  --seed N                seed of the shared random source (default: from the clock)
  --seconds S             stop after S seconds of game time
  --data-dir DIR          persistent data folder (default $XDG_DATA_HOME/brelloq)
  --content-dir DIR       folder of the game's content files (default: beside the program)
  --start-scene NAME      open Home (default), Loading or Ingame
  --level N               testing mode: play level N (1 to 499), store nothing
  --script FILE           input script: a JSON array of {"at","do","x","y","target"} steps
  --trace FILE            write the run's trace (JSON Lines) to FILE
  --autoplay              the game plays itself through the pointer
  --check-content         validate every content file and exit (0 when all is well)

Balance report (with --headless --autoplay):
  --report FILE           play levels and write a JSON report to FILE
  --levels A-B            levels to play (default 1-499)
  --attempts K            attempts per level (default 1)
  --jobs N                parallel attempts (default: every core)

Test ad network (a local stand-in for the phone's ad SDK):
  --ad-latency SECONDS    time an ad takes to load (default 1)
  --ad-fill P             probability 0..1 that a load fills (default 1)
  --ad-length SECONDS     length of a rewarded video (default 5)
  --ad-viewer watch|close headless viewer: watch to the end, or close early (default watch)

Desktop window:
  --window WxH            window size in pixels (default 540x960)
  --fullscreen            fill the screen
  --stats                 vsync off, an overlay, and a stats line each second
  --screenshot-at S PATH  write the frame drawn at game time S to PATH (PNG)

  --version               print the version
  --help                  this text
)";
}

}  // namespace brelloq::app
