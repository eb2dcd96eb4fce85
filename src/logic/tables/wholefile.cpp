#include "tables/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace velkaro {
namespace {

struct Descriptor {
  int fd;
  ~Descriptor() { ::close(fd); }
};

// Fills bytes[from, to) from the file; stops early at its end. Returns the
// errno of a failed read, else 0, with `to` set to where the bytes end.
int ReadInto(int fd, ByteBuffer& bytes, std::size_t from, std::size_t& to) {
  while (from < to) {
    const ssize_t n = ::read(fd, bytes.data() + from, to - from);
    if (n > 0) {
      from += static_cast<std::size_t>(n);
    } else if (n == 0) {
      to = from;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

}  // namespace

int ReadWholeFile(const std::string& name, std::uint64_t limit, ByteBuffer& bytes,
                  std::size_t headSize, ReadExtent extent) {
  bytes.clear();
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  const Descriptor open{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EACCES;
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);

  std::size_t headEnd = 0;
  std::uint64_t wanted = fileSize;
  if (extent) {
    headEnd = static_cast<std::size_t>(std::min<std::uint64_t>(headSize, fileSize));
    bytes.resize(headEnd);
    if (const int error = ReadInto(fd, bytes, 0, headEnd)) return error;
    bytes.resize(headEnd);
    wanted = extent(fileSize, bytes);
  }
  if (wanted > limit) return EFBIG;
  // A file that shrinks meanwhile ends sooner; one that grows is read no
  // further than its size said.
  std::size_t end = static_cast<std::size_t>(wanted);
  if (end > headEnd) {
    bytes.resize(end);
    if (const int error = ReadInto(fd, bytes, headEnd, end)) return error;
  }
  bytes.resize(end);
  return 0;
}

PathKind KindOfPath(const std::string& path, bool followLink) {
  struct stat st {};
  if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
    return PathKind::Missing;
  if (S_ISREG(st.st_mode)) return PathKind::File;
  return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Other;
}

}  // namespace velkaro
