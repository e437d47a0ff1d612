/*
 * Runs AudioClips against real WAV files in a temporary folder. Each test writes a clip to disk or
 * leaves it out, asks for it by base name and checks the pointer, the samples and the error text
 * kept for that name. The log feeds a trace file that is read back, so a test can count how often
 * a failed load was reported.
 */
#include "platform/audio/AudioClips.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/Log.h"
#include "platform/io/Trace.h"
#include "support/CoreFixture.h"
#include "support/TraceLines.h"

namespace engine {
namespace {

class AudioClipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(trace_.Open(dir_.File("trace.jsonl")));
    log_.SetTrace(&trace_);
    log_.SetQuiet(true);
  }

  void WriteClip(const std::string& name, const AudioClip& clip) const {
    const auto bytes = clip.EncodeWav();
    // The stream is a temporary, so the file is flushed and closed when this statement ends, and a
    // Get on the next line finds it complete.
    std::ofstream(dir_.File(name + ".wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Declared first and so destroyed last, after the trace that has a file open in this folder.
  testing::TempDir dir_;
  Trace trace_;
  Log log_;
};

TEST_F(AudioClipsTest, LoadsByBaseNameOnceAndKeepsTheClip) {
  WriteClip("button", AudioClip("button", 1, 44100, {5, 6, 7}));
  AudioClips clips(dir_.str(), &log_);
  const AudioClip* first = clips.Get("button");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "button");
  EXPECT_EQ(first->Samples(), (std::vector<std::int16_t>{5, 6, 7}));
  // Cached: the file is not read again, and the reference stays the same.
  std::filesystem::remove(dir_.File("button.wav"));
  EXPECT_EQ(clips.Get("button"), first);
}

TEST_F(AudioClipsTest, AMissingClipIsLoggedOnceNamingItsFile) {
  AudioClips clips(dir_.str(), &log_);
  EXPECT_EQ(clips.Get("jump"), nullptr);
  EXPECT_EQ(clips.Get("jump"), nullptr);
  const std::string path = dir_.File("jump.wav");
  EXPECT_NE(clips.Error("jump").find(path), std::string::npos) << clips.Error("jump");
  const auto logged = testing::ReadTrace(dir_.File("trace.jsonl"), "log");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0]["line"], clips.Error("jump"));
  // A name nobody asked for has no error, so an empty string does not mean that the clip is
  // loaded.
  EXPECT_EQ(clips.Error("button"), "");
}

TEST_F(AudioClipsTest, DeferredClipsAreSilentStandInsUntilLoadedInPlace) {
  AudioClips clips(dir_.str(), &log_);
  clips.DeferLoading();
  const AudioClip* button = clips.Get("button");
  const AudioClip* jump = clips.Get("jump");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(button->FrameCount(), 0u);
  // Kept to show that loading in place gives the clip a new id while its address stays the same.
  const auto standInId = button->Id();

  // The files come after the clips were handed out; one of them never does.
  WriteClip("button", AudioClip("button", 1, 22050, {5, 6, 7}));
  clips.LoadDeferred();
  EXPECT_EQ(clips.Get("button"), button);
  EXPECT_EQ(button->Samples(), (std::vector<std::int16_t>{5, 6, 7}));
  EXPECT_EQ(button->SampleRate(), 22050);
  EXPECT_NE(button->Id(), standInId);
  EXPECT_EQ(jump->FrameCount(), 0u);
  EXPECT_NE(clips.Error("jump").find(dir_.File("jump.wav")), std::string::npos) << clips.Error("jump");
  // Only "jump" has failed so far. The count is taken before "other" is asked for below.
  EXPECT_EQ(testing::ReadTrace(dir_.File("trace.jsonl"), "log").size(), 1u);
  // Loading is back to normal: a new name is read at once.
  EXPECT_EQ(clips.Get("other"), nullptr);
}

}  // namespace
}  // namespace engine
