// The preferences store on any stored document: it loads it or sets it aside, and saves again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/io/Log.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Trace.h"

namespace {

// Keeps the stored document in memory: Read hands back the fuzz input until a Write replaces it,
// so the storage itself touches no disk.
class FuzzStorage final : public engine::PrefsStorage {
 public:
  explicit FuzzStorage(std::string document) : document_(std::move(document)) {}
  ReadResult Read() override { return {document_, {}}; }
  std::string Write(const std::string& text) override {
    document_ = text;
    return {};
  }
  // Reports a fixed name and moves nothing, so document_ keeps its bytes until the next Write.
  SetAsideResult SetAside() override { return {"aside", {}}; }
  std::string Describe() const override { return "fuzz"; }

 private:
  std::string document_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log;
  log.SetQuiet(true);
  engine::Trace trace;
  engine::PlayerPrefs prefs(std::make_unique<FuzzStorage>(std::string(reinterpret_cast<const char*>(data), size)), log,
                            trace);
  // The old value is read before the new one is stored; with no saved level the default 1 applies
  // and 2 is written.
  prefs.SetInt("VORNAK_SAVED_LEVEL", prefs.GetInt("VORNAK_SAVED_LEVEL", 1) + 1);
  prefs.SetString("name", prefs.GetString("name"));
  return 0;
}
