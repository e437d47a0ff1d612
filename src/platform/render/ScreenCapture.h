#pragma once

#include <string>

#include "platform/render/FrameSource.h"
#include "platform/render/Texture2D.h"

namespace engine {

class Files;
class Log;
class Trace;

// Encodes `texture` as PNG and writes it atomically to `path` (inside the data folder), replacing
// any earlier file. On success traces `screenshot` with the path and size; a failure is one log
// line. Returns whether the file was written.
bool WriteScreenshotPng(const Files& files, Log& log, Trace* trace, const std::string& path, const Texture2D& texture);

}  // namespace engine
