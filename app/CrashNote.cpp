#include "CrashNote.h"

#include <csignal>
#include <cstring>

#include <unistd.h>

namespace brelloq::app {

namespace {

// Made before any crash: a signal handler may only write what is ready.
char note[4096];
std::size_t noteLength = 0;

void OnFatalSignal(int signal) {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, note, noteLength);
  // The handler was installed to run once: the signal now ends the process as usual.
  std::raise(signal);
}

}  // namespace

void SayWhereTheRecordingIsOnCrash(const std::string& recordingPath) {
  const std::string text = "brelloq: the game crashed; the recording of this run is kept in " + recordingPath + "\n";
  noteLength = std::min(text.size(), sizeof note);
  std::memcpy(note, text.data(), noteLength);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
}

}  // namespace brelloq::app
