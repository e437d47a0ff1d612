/*
 * Turns a JSON array of pointer steps into a checked, time-ordered list and plays it into the
 * world's input as game time passes. Parsing is all or nothing: the first bad step empties the
 * list and becomes the error. The player depends on the sorting, since it holds one index into the
 * list and never looks back. A tap or click spans two BeforeFrame calls, the press in one and the
 * release in the next, with pendingRelease_ carrying the position between them.
 */
#include "InputScript.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace brelloq::app {

namespace {

constexpr double kMaxCoordinate = 100000;

const char* ActionName(ScriptStep::Action action) {
  switch (action) {
    case ScriptStep::Action::Press: return "press";
    case ScriptStep::Action::Release: return "release";
    case ScriptStep::Action::Tap: return "tap";
    case ScriptStep::Action::Click: return "click";
  }
  return "tap";
}

std::string ParseStep(const nlohmann::json& json, ScriptStep& step) {
  if (!json.is_object()) return "is not an object";
  for (const auto& [key, value] : json.items()) {
    (void)value;
    // Unknown fields are refused because x, y and target are optional: a misspelt one would
    // otherwise leave the default in place without a word.
    if (key != "at" && key != "do" && key != "x" && key != "y" && key != "target") return "has an unknown field \"" + key + "\"";
  }
  if (!json.contains("at") || !json["at"].is_number() || json["at"].get<double>() < 0) {
    return "needs \"at\": a number of seconds, 0 or more";
  }
  step.at = json["at"].get<double>();
  if (!json.contains("do") || !json["do"].is_string()) return "needs \"do\": press, release, tap or click";
  const std::string action = json["do"].get<std::string>();
  if (action == "press") step.action = ScriptStep::Action::Press;
  else if (action == "release") step.action = ScriptStep::Action::Release;
  else if (action == "tap") step.action = ScriptStep::Action::Tap;
  else if (action == "click") step.action = ScriptStep::Action::Click;
  else return "has \"do\": \"" + action + "\", expected press, release, tap or click";
  // Each axis may be left out on its own and then keeps the default of ScriptStep, 540 for x or
  // 960 for y.
  for (const char* axis : {"x", "y"}) {
    if (!json.contains(axis)) continue;
    if (!json[axis].is_number()) return std::string("has a non-numeric \"") + axis + "\"";
    // Canvas units: a few screens either way at most (and always a float).
    const double value = json[axis].get<double>();
    // Written as "not within" rather than "beyond", so that a NaN would be refused as well.
    if (!(std::fabs(value) <= kMaxCoordinate)) return std::string("has \"") + axis + "\" beyond the screen";
    (axis[0] == 'x' ? step.position.x : step.position.y) = static_cast<float>(value);
  }
  if (json.contains("target")) {
    if (!json["target"].is_string()) return "has a non-text \"target\"";
    step.target = json["target"].get<std::string>();
  }
  // Only a click needs a target. The other actions may carry one, but Run does not use it for
  // them.
  if (step.action == ScriptStep::Action::Click && step.target.find('.') == std::string::npos) {
    return "is a click without a \"target\" of the form Class.Handler";
  }
  return {};
}

}  // namespace

ScriptLoadResult ParseInputScript(const std::string& jsonText) {
  ScriptLoadResult result;
  // With exceptions turned off, bad text comes back as a discarded value instead of a throw.
  const auto json = nlohmann::json::parse(jsonText, nullptr, false);
  if (json.is_discarded()) {
    result.error = "is not valid JSON";
    return result;
  }
  if (!json.is_array()) {
    result.error = "must be a JSON array of steps";
    return result;
  }
  for (std::size_t i = 0; i < json.size(); ++i) {
    ScriptStep step;
    if (const std::string problem = ParseStep(json[i], step); !problem.empty()) {
      // The number counts from 0 in the order of the file, since sorting comes only after every
      // step has parsed.
      result.error = "step " + std::to_string(i) + " " + problem;
      result.steps.clear();
      return result;
    }
    result.steps.push_back(step);
  }
  // Steps run in time order; equal times keep the order they were written in.
  std::stable_sort(result.steps.begin(), result.steps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  return result;
}

ScriptLoadResult LoadInputScript(const std::string& path) {
  std::string error;
  const auto bytes = engine::Files::ReadAllBytes(path, &error);
  if (!bytes) return {{}, "input script " + path + " " + error};
  ScriptLoadResult result = ParseInputScript(std::string(bytes->begin(), bytes->end()));
  if (!result.error.empty()) result.error = "input script " + path + ": " + result.error;
  return result;
}

void InputScriptPlayer::BeforeFrame(engine::World& world) {
  // The release goes first, so the press has been held for one frame before any new step starts.
  // Two taps due at the same time thus take turns: the second presses in the call that releases
  // the first.
  if (pendingRelease_) {
    world.input().Release(*pendingRelease_);
    pendingRelease_.reset();
  }
  // A step is due once the game time of the frames run so far has reached it.
  while (next_ < steps_.size() && steps_[next_].at <= world.time().time + 1e-9) {
    // The index moves on before the step runs, so a click that finds no button is skipped and not
    // tried again.
    Run(world, steps_[next_++]);
    if (pendingRelease_) break;  // the release of a tap takes the next frame
  }
}

void InputScriptPlayer::Run(engine::World& world, const ScriptStep& step) {
  // Steps are in canvas units. On a screen 540 pixels wide, against the canvas width of 1080, the
  // scale is 0.5 and the position 540, 960 becomes pixel 270, 480. Height plays no part.
  const float scale = static_cast<float>(world.screen().width) / engine::Canvas::kReferenceWidth;
  glm::vec2 screen = step.position * scale;
  if (step.action == ScriptStep::Action::Click) {
    const auto centre = world.System<engine::EventSystem>().FindButton(step.target);
    if (!centre) {
      world.log().Line("input script: no active button runs " + step.target + " at " + std::to_string(step.at) +
                       " s; step missed");
      return;
    }
    // The button's centre replaces the step's own position and is already in screen pixels, so it
    // is not scaled.
    screen = *centre;
  }
  // Divided back to canvas units, so traces can be compared across window sizes. A missed click
  // has returned by now and leaves no input event.
  world.trace().Emit("input", {{"do", ActionName(step.action)}, {"x", screen.x / scale}, {"y", screen.y / scale}});
  switch (step.action) {
    case ScriptStep::Action::Press:
      world.input().Press(screen);
      break;
    case ScriptStep::Action::Release:
      world.input().Release(screen);
      break;
    case ScriptStep::Action::Tap:
    case ScriptStep::Action::Click:
      world.input().Press(screen);
      pendingRelease_ = screen;
      break;
  }
}

}  // namespace brelloq::app
