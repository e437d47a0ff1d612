#include "platform/io/Files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string ErrnoText() { return std::strerror(errno); }

// Closes its file descriptor when it goes.
struct Descriptor {
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  // Closes now; false when the close reports an error.
  bool Close() {
    const bool ok = fd < 0 || ::close(fd) == 0;
    fd = -1;
    return ok;
  }
  int fd;
};

// Creates a temporary file beside `path` under a fresh name no one can guess (mkostemp: O_CREAT |
// O_EXCL), not following a link planted there; readable as the final file will be.
int CreateTemporaryBeside(const std::string& path, std::string& temporary) {
  temporary = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) ::fchmod(fd, 0644);
  return fd;
}

}  // namespace

std::string Files::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsAbsolute(xdg)) return Combine(xdg, "brelloq");
  if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return Combine(home, ".local/share/brelloq");
  if (const passwd* account = ::getpwuid(::getuid()); account && IsAbsolute(account->pw_dir)) {
    return Combine(account->pw_dir, ".local/share/brelloq");
  }
  return {};
}

Files::Files(std::string dataDir) : dataDir_(dataDir.empty() ? DefaultDataDir() : std::move(dataDir)) {
  std::error_code ignored;
  if (!dataDir_.empty()) fs::create_directories(dataDir_, ignored);
}

std::string Files::Combine(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

bool Files::IsInsideDataFolder(const std::string& path) const {
  if (dataDir_.empty()) return false;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(dataDir_, ec);
  const fs::path target = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto [rootEnd, targetIt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  return rootEnd == root.end() && targetIt != target.end();
}

std::string Files::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) const {
  if (!IsInsideDataFolder(path)) return "refusing to write outside the data folder: " + path;
  return ReplaceFile(path, bytes);
}

std::string Files::ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::string temporary;
  Descriptor file(CreateTemporaryBeside(path, temporary));
  if (file.fd < 0) return "cannot create a temporary file beside " + path + ": " + ErrnoText();
  const auto fail = [&](const std::string& what) {
    const std::string message = what + ": " + ErrnoText();
    file.Close();
    ::unlink(temporary.c_str());
    return message;
  };
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write " + temporary);
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(file.fd) != 0 || !file.Close()) return fail("cannot write " + temporary);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace " + path);
  return {};
}

std::string Files::WriteAllText(const std::string& path, std::string_view text) const {
  return WriteAllBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path, std::string* error) {
  const auto fail = [&](std::string why) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Not blocking: opening a FIFO would otherwise wait for a writer before it can be refused.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0) return fail(errno == ENOENT ? "does not exist" : "cannot be opened: " + ErrnoText());
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail("is not a regular file");
  const std::string tooLarge = "is larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB";
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxReadBytes) return fail(tooLarge);

  // One read of the whole file (the music alone is 4 MB), then on to its end should it have grown:
  // past the size it had, through a small probe, so that finding the end zeroes no spare room
  // (a world reads its few bytes of preferences at every start).
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled > kMaxReadBytes) return fail(tooLarge);
    std::array<std::uint8_t, 4096> probe;
    const bool full = filled == bytes.size();
    std::uint8_t* into = full ? probe.data() : bytes.data() + filled;
    const std::size_t room = full ? probe.size() : bytes.size() - filled;
    const ssize_t n = ::read(file.fd, into, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot be read: " + ErrnoText());
    if (n == 0) break;
    if (full) bytes.insert(bytes.end(), into, into + n);
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace engine
