#pragma once

#include <string>

namespace engine {

class Log;
class Trace;

// Opens a web address with the system's default handler. Only http and https addresses are
// opened; anything else is refused with a log line. Every address opened is traced as `url`.
class UrlOpener {
 public:
  UrlOpener(Log& log, Trace* trace) : log_(log), trace_(trace) {}
  virtual ~UrlOpener() = default;
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  void OpenURL(const std::string& url);

 protected:
  Log& log_;

 private:
  // Hands an address that passed the checks to the system; must not block the frame.
  virtual void Launch(const std::string& url) = 0;

  Trace* trace_;  // may be null
};

}  // namespace engine
