// The preferences store saves its whole document on every write: one save of N keys should cost
// time in proportion to N. Read the ns per key (the rate counter) across sizes: it stays flat
// when the save is linear.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/io/Log.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Trace.h"

namespace {

// Keeps the document in memory, so the benchmark measures the store and not the disk.
class MemoryStorage final : public engine::PrefsStorage {
 public:
  explicit MemoryStorage(std::string document) : document_(std::move(document)) {}
  ReadResult Read() override { return {document_, {}}; }
  std::string Write(const std::string& text) override {
    benchmark::DoNotOptimize(text.data());
    return {};
  }
  SetAsideResult SetAside() override { return {}; }
  std::string Describe() const override { return "memory"; }

 private:
  std::string document_;
};

// {"key0": 0, "key1": 1, ...}
std::string DocumentOf(int keys) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i) text.append(i ? ",\"key" : "\"key").append(std::to_string(i)).append("\":0");
  return text + "}";
}

void BM_PrefsSaveOfManyKeys(benchmark::State& state) {
  engine::Log log;
  engine::Trace trace;
  const int keys = static_cast<int>(state.range(0));
  engine::PlayerPrefs prefs(std::make_unique<MemoryStorage>(DocumentOf(keys)), log, trace);
  for (auto _ : state) prefs.SetInt("key0", 1);  // one save of the whole document
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_PrefsSaveOfManyKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
