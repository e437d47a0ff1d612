/*
 * Walks the argument list once: each option is looked up in kOptions, and its read function pulls
 * its values through OptionValues, which holds the position and the first error. Readers return
 * nothing; the loop ends because Done() sees the error. Rules between options are tested after the
 * loop, so the order of options does not matter to them. HelpText and OptionNames walk the same
 * table as the parser. Once an error is set the Options may be half filled, so look at the error
 * before using them.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "gameplay/level/LevelRange.h"
#include "tools/autoplay/PlayerProfile.h"

namespace brelloq::app {

namespace {

// std::to_string writes six decimals, so the trailing zeros go first and then a bare point:
// 600.000000 becomes "600." and then "600", while 0.333333 stays whole. The point is what keeps
// the zeros of 600 itself from being stripped.
std::string FormatNumber(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// NaN and the infinities are refused here, for every floating-point option: a NaN compares false
// with both bounds and would pass any range check.
bool ParseFiniteDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so the whole text counts as a number only
  // if it stopped at the end: "5s" is refused.
  return end == text.c_str() + text.size() && std::isfinite(out);
}

// from_chars accepts no leading blank or plus sign and reports overflow through ec. The end check
// refuses leftovers, but by then `out` is written: "12x" returns false with 12 in it, so use `out`
// only on true.
bool ParseInt(std::string_view text, long long& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "A<sep>B" as two whole numbers.
bool ParseIntPair(const std::string& text, char separator, long long& a, long long& b) {
  // The first separator splits the text, so "1-5-9" gives "1" and "5-9", and the second part then
  // fails as a number. A missing side is empty text, which fails as well.
  const auto at = text.find(separator);
  if (at == std::string::npos) return false;
  const std::string_view all(text);
  return ParseInt(all.substr(0, at), a) && ParseInt(all.substr(at + 1), b);
}

// Only the help text uses the group; parsing ignores it.
enum class Group { Running, Report, Ads, Window, About };

struct GroupHeading {
  Group group;
  std::string_view heading;  // empty: the options follow the previous group after a blank line
};

constexpr GroupHeading kGroups[] = {
    {Group::Running, "Running:"},
    {Group::Report, "Balance report (with --headless --autoplay):"},
    {Group::Ads, "Test ad network (a local stand-in for the phone's ad SDK):"},
    {Group::Window, "Desktop window:"},
    {Group::About, ""},
};

// Reads the values of the option being parsed, remembering the first problem.
class OptionValues {
 public:
  explicit OptionValues(const std::vector<std::string>& args) : args_(args) {}

  // An error ends the walk as surely as the last argument does, which is how a failing reader
  // stops the loop in ParseCommandLine.
  bool Done() const { return index_ >= args_.size() || !error_.empty(); }
  // Has no bounds check, so call it only while Done() is false. The reference is to option_, which
  // the next call overwrites.
  const std::string& NextOption() {
    option_ = args_[index_++];
    return option_;
  }
  const std::string& error() const { return error_; }

  // Fails with "<option> <problem>".
  void Fail(const std::string& problem) { FailLine(option_ + " " + problem); }
  // The first problem is kept and later ones are dropped, so a reader may go on after a failure
  // without hiding the message that matters.
  void FailLine(const std::string& line) {
    if (error_.empty()) error_ = line;
  }

  // Takes the next argument as it stands, even one that starts with dashes. Running out of
  // arguments is the only failure, and it returns empty text.
  std::string Text() {
    if (index_ >= args_.size()) {
      Fail("needs a value");
      return {};
    }
    return args_[index_++];
  }

  double Number(double min, double max) {
    const std::string text = Text();
    double value = 0;
    // The value may be missing, or an earlier value of the same option may have failed; that
    // message stands and there is nothing to parse.
    if (!error_.empty()) return 0;
    if (!ParseFiniteDouble(text, value) || value < min || value > max) {
      Fail("expects a number from " + FormatNumber(min) + " to " + FormatNumber(max) + ", not \"" + text + "\"");
      return 0;
    }
    return value;
  }

  // Both bounds are included. long long holds the full 0 to 4294967295 that --seed allows, so the
  // range is checked before the caller narrows the value.
  long long Integer(long long min, long long max) {
    const std::string text = Text();
    long long value = 0;
    if (!error_.empty()) return 0;
    if (!ParseInt(text, value) || value < min || value > max) {
      Fail("expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not \"" + text +
           "\"");
      return 0;
    }
    return value;
  }

  // Every value up to the next option; at least one.
  std::vector<std::string> Texts() {
    // Two dashes end the list, not one: a "-h" after --merge is taken as another file name.
    std::vector<std::string> texts;
    while (index_ < args_.size() && !args_[index_].starts_with("--")) texts.push_back(args_[index_++]);
    if (texts.empty()) Fail("needs a value");
    return texts;
  }

  // One of the given words.
  std::string Choice(std::initializer_list<std::string_view> words, const std::string& wording) {
    // `words` is what is accepted and `wording` is only how the message lists it, so the two have
    // to be changed together.
    std::string text = Text();
    if (!error_.empty()) return {};
    for (const auto word : words) {
      if (text == word) return text;
    }
    Fail("expects " + wording + ", not \"" + text + "\"");
    return {};
  }

 private:
  // A reference, not a copy: the argument vector must outlive this object.
  const std::vector<std::string>& args_;
  // The next argument not yet taken, whether it turns out to be an option or a value.
  std::size_t index_ = 0;
  std::string option_;  // the option whose values are being read
  std::string error_;
};

using V = OptionValues;

// "1<between>499", as the help shows the levels.
std::string LevelSpan(std::string_view between) {
  return std::to_string(kFirstLevel) + std::string(between) + std::to_string(kLastLevel);
}

// The dash is the separator, so "5-5" is one level and a negative bound cannot be written. A
// missing value arrives here as empty text and fails a second time, but the first message is kept.
// The fields are assigned even after a failure and mean nothing then.
void ReadLevelRange(V& in, Options& o) {
  const std::string text = in.Text();
  long long first = 0, last = 0;
  if (!ParseIntPair(text, '-', first, last) || first < kFirstLevel || last > kLastLevel || first > last) {
    in.Fail("expects A-B with " + std::to_string(kFirstLevel) + " <= A <= B <= " + std::to_string(kLastLevel) +
            ", not \"" + text + "\"");
  }
  o.firstLevel = static_cast<int>(first);
  o.lastLevel = static_cast<int>(last);
}

// "640x480" splits at the small x; a capital X is not a separator. The limits are tested on the
// long long values, before they are narrowed to int.
void ReadWindowSize(V& in, Options& o) {
  const std::string text = in.Text();
  long long w = 0, h = 0;
  if (!ParseIntPair(text, 'x', w, h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
    in.Fail("expects WIDTHxHEIGHT in pixels (64 to 8192), not \"" + text + "\"");
  }
  o.windowWidth = static_cast<int>(w);
  o.windowHeight = static_cast<int>(h);
}

// No separate test for N is needed at the low end: K >= 1 and K <= N together refuse "1/0".
void ReadShard(V& in, Options& o) {
  const std::string text = in.Text();
  long long shard = 0, shards = 0;
  if (!ParseIntPair(text, '/', shard, shards) || shard < 1 || shards > 100000 || shard > shards) {
    in.Fail("expects K/N with 1 <= K <= N <= 100000, not \"" + text + "\"");
  }
  o.shard = static_cast<int>(shard);
  o.shards = static_cast<int>(shards);
}

// An empty name passes and leaves the default choice of player. That also covers a missing value,
// for which Text() has already set the error.
void ReadPlayer(V& in, Options& o) {
  o.player = in.Text();
  if (!o.player.empty() && !FindPlayerProfile(o.player)) {
    in.Fail("expects one of " + PlayerProfileNames() + ", not \"" + o.player + "\"");
  }
}

struct Option {
  std::string_view name;
  std::string_view values;  // the values' names as --help shows them; empty for a switch
  std::string help;
  Group group;
  // A plain function pointer, so the lambdas in the table cannot capture anything; all they work
  // on comes in through the two parameters.
  void (*read)(V&, Options&);
};

// Every option, in the order --help lists them. Adding an option is adding one entry here (and its
// field to Options).
const Option kOptions[] = {
    {"--headless", "", "no window and no sound device (tests, replays, simulation)", Group::Running,
     [](V&, Options& o) { o.headless = true; }},
    {"--fixed-dt", "SECONDS", "every frame lasts exactly SECONDS (reproducible; never sleeps)", Group::Running,
     [](V& in, Options& o) { o.fixedDeltaTime = static_cast<float>(in.Number(0.0001, 1.0 / 3.0)); }},
    {"--seed", "N", "seed of the shared random source (default: from the clock)", Group::Running,
     [](V& in, Options& o) { o.seed = static_cast<std::uint32_t>(in.Integer(0, 4294967295LL)); }},
    {"--seconds", "S", "stop after S seconds of game time", Group::Running,
     [](V& in, Options& o) { o.seconds = in.Number(0, 1e7); }},
    {"--data-dir", "DIR", "persistent data folder (default $XDG_DATA_HOME/brelloq)", Group::Running,
     [](V& in, Options& o) { o.dataDir = in.Text(); }},
    {"--content-dir", "DIR", "folder of the game's content files (default: beside the program)", Group::Running,
     [](V& in, Options& o) { o.contentDir = in.Text(); }},
    {"--start-scene", "NAME", "open Home (default), Loading or Ingame", Group::Running,
     [](V& in, Options& o) {
       o.startScene = in.Choice({"Home", "Loading", "Ingame"}, "Home, Loading or Ingame");
     }},
    {"--level", "N", "testing mode: play level N (" + LevelSpan(" to ") + "), store nothing", Group::Running,
     [](V& in, Options& o) { o.level = static_cast<int>(in.Integer(kFirstLevel, kLastLevel)); }},
    {"--script", "FILE", "input script: a JSON array of {\"at\",\"do\",\"x\",\"y\",\"target\"} steps", Group::Running,
     [](V& in, Options& o) { o.scriptPath = in.Text(); }},
    {"--trace", "FILE", "write the run's trace (JSON Lines) to FILE", Group::Running,
     [](V& in, Options& o) { o.tracePath = in.Text(); }},
    {"--replay", "FILE", "play a recording (DATA/recordings/) headless, exactly as it was played", Group::Running,
     [](V& in, Options& o) {
       o.replayPath = in.Text();
       // Set here so that the rules after the loop see a replay as headless, which makes
       // --screenshot-at beside --replay an error.
       o.headless = true;
     }},
    {"--autoplay", "", "the game plays itself through the pointer", Group::Running,
     [](V&, Options& o) { o.autoplay = true; }},
    {"--player", "NAME", "who --autoplay plays as: expert, average, novice, holder, perfect (default)",
     Group::Running, ReadPlayer},
    {"--check-content", "", "validate every content file and exit (0 when all is well)", Group::Running,
     [](V&, Options& o) { o.checkContent = true; }},

    {"--report", "FILE", "play levels, write a JSON report to FILE and an HTML page beside it", Group::Report,
     [](V& in, Options& o) { o.reportPath = in.Text(); }},
    {"--levels", "A-B", "levels to play (default " + LevelSpan("-") + ")", Group::Report, ReadLevelRange},
    {"--attempts", "K", "attempts per level (default 1)", Group::Report,
     [](V& in, Options& o) { o.attempts = static_cast<int>(in.Integer(1, 100000)); }},
    {"--jobs", "N", "parallel attempts (default: every core)", Group::Report,
     [](V& in, Options& o) { o.jobs = static_cast<int>(in.Integer(1, 1024)); }},
    {"--shard", "K/N", "play the K-th of N slices of the attempts; write them for --merge", Group::Report, ReadShard},
    {"--merge", "A.json B.json ...", "join the shards' files into the report --report names", Group::Report,
     [](V& in, Options& o) { o.mergePaths = in.Texts(); }},

    {"--ad-latency", "SECONDS", "time an ad takes to load (default 1)", Group::Ads,
     [](V& in, Options& o) { o.adLatency = in.Number(0, 600); }},
    {"--ad-fill", "P", "probability 0..1 that a load fills (default 1)", Group::Ads,
     [](V& in, Options& o) { o.adFill = in.Number(0, 1); }},
    {"--ad-length", "SECONDS", "length of a rewarded video (default 5)", Group::Ads,
     [](V& in, Options& o) { o.adLength = in.Number(0, 600); }},
    {"--ad-viewer", "watch|close", "headless viewer: watch to the end, or close early (default watch)", Group::Ads,
     [](V& in, Options& o) {
       o.adViewer = in.Choice({"watch", "close"}, "watch or close");
     }},

    {"--window", "WxH", "window size in pixels (default 540x960)", Group::Window, ReadWindowSize},
    {"--fullscreen", "", "fill the screen", Group::Window, [](V&, Options& o) { o.fullscreen = true; }},
    {"--stats", "", "vsync off, an overlay, and a stats line each second", Group::Window,
     [](V&, Options& o) { o.stats = true; }},
    {"--screenshot-at", "S PATH", "write the frame drawn at game time S to PATH (PNG)", Group::Window,
     [](V& in, Options& o) {
       // Two values in a fixed order, time and then path. If the time is bad, Text() still takes
       // an argument, but the error already ends the parse.
       o.screenshotAt = in.Number(0, 1e7);
       o.screenshotPath = in.Text();
     }},

    {"--version", "", "print the version", Group::About, [](V&, Options& o) { o.version = true; }},
    {"--help", "", "this text (also -h)", Group::About, [](V&, Options& o) { o.help = true; }},
};

// Names match exactly: there are no abbreviations and no --name=value form. The short -h is turned
// into --help here and has no entry of its own, so OptionNames does not list it. Returns null for
// an unknown name.
const Option* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  // The readers write through this reference straight into the result that is returned.
  Options& o = result.options;
  OptionValues in(args);
  while (!in.Done()) {
    // Refers to the name kept inside `in`, which stays the same while the option's reader takes
    // its values.
    const std::string& arg = in.NextOption();
    const Option* option = FindOption(arg);
    if (!option) {
      in.FailLine("unknown option \"" + arg + "\" (see --help)");
      break;
    }
    option->read(in, o);
  }
  // The rules between options use FailLine because Fail would put the last option read in front of
  // the message. Each is tried only while there is no error yet, so a bad value is reported before
  // a bad combination.
  if (in.error().empty() && !o.mergePaths.empty() && o.reportPath.empty()) in.FailLine("--merge needs --report");
  // A report is filled either by playing or by joining shards, so --report with --merge passes
  // without --autoplay.
  if (in.error().empty() && !o.reportPath.empty() && !o.autoplay && o.mergePaths.empty()) {
    in.FailLine("--report needs --autoplay");
  }
  if (in.error().empty() && !o.replayPath.empty() && (!o.scriptPath.empty() || o.autoplay)) {
    in.FailLine("--replay plays the recording's own input: no --script or --autoplay beside it");
  }
  if (in.error().empty() && o.headless && !o.screenshotPath.empty()) {
    in.FailLine("--screenshot-at needs the window: it draws nothing under --headless");
  }
  result.error = in.error();
  return result;
}

std::vector<std::string> OptionNames() {
  std::vector<std::string> names;
  for (const Option& option : kOptions) names.emplace_back(option.name);
  return names;
}

std::string HelpText() {
  constexpr std::size_t kHelpColumn = 24;  // where the descriptions start, after two spaces
  std::string text =
      "Usage: brelloq [options]\n\n"
      "Brelloq: hold the screen to smash down through the turning tower; mind the dark slices.\n";
  // Groups print in the order of kGroups, and options within a group in table order. A new Group
  // value needs a row in kGroups too, or its options would parse but not show in the help.
  for (const auto& [group, heading] : kGroups) {
    text += "\n";
    if (!heading.empty()) text += std::string(heading) + "\n";
    for (const Option& option : kOptions) {
      if (option.group != group) continue;
      std::string usage(option.name);
      if (!option.values.empty()) usage.append(" ").append(option.values);
      // Pads to the column but leaves at least one space: "--fixed-dt SECONDS" has 18 characters
      // and gets 6 spaces, while the 25 characters of the --merge usage get one and push their
      // description to the right.
      usage.resize(std::max(usage.size() + 1, kHelpColumn), ' ');
      text.append("  ").append(usage).append(option.help).append("\n");
    }
  }
  return text;
}

}  // namespace brelloq::app
