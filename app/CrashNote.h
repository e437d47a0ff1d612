#pragma once

#include <string>

namespace brelloq::app {

// From now on a fatal signal (a crash, an abort) prints one line saying that the run's recording
// is kept at `recordingPath`, then ends the process as the signal would have.
void SayWhereTheRecordingIsOnCrash(const std::string& recordingPath);

}  // namespace brelloq::app
