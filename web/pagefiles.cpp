#include "pagefiles.h"

#include <algorithm>
#include <cerrno>
#include <map>

namespace velkaro {
namespace {

// The module's files, one set for its whole life as a process has one
// folder of files.
std::map<std::string, ByteBuffer, std::less<>>& Files() {
  static std::map<std::string, ByteBuffer, std::less<>> files;
  return files;
}

bool IsCurrentFolder(const std::string& path) {
  return path.empty() || path == "." || path == "./";
}

}  // namespace

std::byte* PageFileRoom(const std::string& name, std::size_t size) {
  ByteBuffer& bytes = Files()[name];
  bytes.assign(size, std::byte{0});
  return bytes.data();
}

PathKind KindOfPath(const std::string& path, bool /*followLink*/) {
  if (IsCurrentFolder(path)) return PathKind::Folder;
  return Files().contains(path) ? PathKind::File : PathKind::Missing;
}

int ReadWholeFile(const std::string& name, std::uint64_t limit, ByteBuffer& bytes,
                  std::size_t headSize, ReadExtent extent) {
  bytes.clear();
  if (IsCurrentFolder(name)) return EISDIR;
  const auto file = Files().find(name);
  if (file == Files().end()) return ENOENT;
  const ByteBuffer& held = file->second;
  std::uint64_t wanted = held.size();
  if (extent) {
    const std::size_t head = std::min(headSize, held.size());
    wanted = extent(held.size(), std::span(held.data(), head));
  }
  if (wanted > limit) return EFBIG;
  const auto end = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, held.size()));
  bytes.assign(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(end));
  return 0;
}

}  // namespace velkaro
