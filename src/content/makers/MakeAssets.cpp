// brelloq_make_assets: makes the generated content at build time. Usage: brelloq_make_assets OUT_DIR

#include <cstdio>
#include <string>

#include "content/makers/AudioMaker.h"
#include "content/makers/IconMaker.h"

namespace {

struct Maker {
  const char* what;
  bool (*make)(const std::string& outDir);
};

// One line per kind of generated content.
constexpr Maker kMakers[] = {
    {"audio clips", brelloq::MakeAudioClips},
    {"web app icons", brelloq::MakeWebIcons},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argc > 0 ? argv[0] : "brelloq_make_assets");
    return 2;
  }
  const std::string outDir = argv[1];
  bool ok = true;
  for (const Maker& maker : kMakers) {
    if (!maker.make(outDir)) {
      std::fprintf(stderr, "brelloq_make_assets: could not make the %s\n", maker.what);
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
