#pragma once

#include <string>

#include "platform/io/PrefsStorage.h"

namespace engine {

// The preferences document (the same JSON as the desktop's prefs.json) in the page's localStorage
// under one key. A write is durable when setItem returns: the browser keeps localStorage itself.
// A browser that refuses storage (storage turned off, some private modes) reads as empty and
// fails every write with the browser's reason, so the game plays from defaults.
class LocalStoragePrefs final : public PrefsStorage {
 public:
  static constexpr const char* kKey = "brelloq.prefs";

  ReadResult Read() override;
  std::string Write(const std::string& text) override;
  // Moves the document to the key `brelloq.prefs.damaged`.
  SetAsideResult SetAside() override;
  std::string Describe() const override;
};

}  // namespace engine
