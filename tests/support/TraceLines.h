#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/Log.h"
#include "platform/io/Trace.h"

namespace engine::testing {

// The events of a trace file, one JSON object per line, optionally only those named `ev`.
inline std::vector<nlohmann::json> ReadTrace(const std::string& path, const std::string& ev = {}) {
  std::vector<nlohmann::json> events;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json event = nlohmann::json::parse(line);
    if (ev.empty() || event["ev"] == ev) events.push_back(std::move(event));
  }
  return events;
}

// A quiet log whose lines land in a trace written to `path`: what the platform services report to.
struct TracedLog {
  explicit TracedLog(const std::string& path) {
    trace.Open(path);
    log.SetQuiet(true);
    log.SetTrace(&trace);
  }

  Trace trace;
  Log log;
};

}  // namespace engine::testing
