#include "platform/io/Files.h"
#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Combine(xdg, "brelloq");
  if (const char* home = std::getenv("HOME"); home && *home) return Files::Combine(home, ".local/share/brelloq");
  return "brelloq-data";
}

}  // namespace

Files::Files(std::string dataDir) : dataDir_(dataDir.empty() ? DefaultDataDir() : std::move(dataDir)) {
  std::error_code ignored;
  fs::create_directories(dataDir_, ignored);
}

std::string Files::Combine(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

bool Files::IsInsideDataFolder(const std::string& path) const {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(dataDir_, ec);
  const fs::path target = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto [rootEnd, targetIt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  return rootEnd == root.end() && targetIt != target.end();
}

std::string Files::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) const {
  if (!IsInsideDataFolder(path)) return "refusing to write outside the data folder: " + path;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temporary;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      ::close(fd);
      ::unlink(temporary.c_str());
      return "cannot write " + temporary;
    }
    written += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return "cannot replace " + path;
  }
  return {};
}

std::string Files::WriteAllText(const std::string& path, std::string_view text) const {
  return WriteAllBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // One read of the whole file: the content (the music alone is 4 MB) is read at start-up.
  const std::streamoff size = in.seekg(0, std::ios::end).tellg();
  in.seekg(0);
  if (size >= 0 && in) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
  }
  // A stream with no size (a pipe): byte by byte to its end.
  in.clear();
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace engine
